// The manual plans, the account transfers and the grouping and section codes on a real dossier on each store:
// what is left to spread and the closing question, the years refused, the past years locked, the units
// derived from an allowance with the later years rebuilt; the account of origin across transfers and the
// warning on the other accounts; the code typed, a duplicate refused, a used code deleted with its assets
// moved to "0000", and an empty edition range.
#include <gtest/gtest.h>

#include "assets/maintenance/PlanManuel.h"
#include "assets/maintenance/RegroupementsSections.h"
#include "assets/maintenance/Virements.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"

namespace kel {
namespace {

using namespace test_immo;

class TPlansVirementsCodesTest : public TMaintenanceTest {
protected:
  static std::string Immo(const std::string& Numero, const std::string& Colonnes) {
    const std::vector<std::string> l = Lignes("SELECT " + Colonnes + " FROM IMMOBILISATIONS WHERE IM_NUM = '" + Numero + "'");
    return l.empty() ? "absente" : l[0];
  }
};

TEST_P(TPlansVirementsCodesTest, ResteAVentilerEtAnnees) {
  Actif("M1", {{"IM_ECO_MODE", "M"}, {"IM_UO_ECO", "ANNUITES"}, {"IM_ECO_BASE", 1000.0}, {"IM_ECO_AMPRA", 400.0}});
  for (int an : {2023, 2024, 2025, 2026}) ASSERT_TRUE(AjouterAnneePlan(std::to_string(an), "M1", feEco));
  const TImmoPlan m1 = LireImmoPlan("M1", feEco);
  EXPECT_EQ(m1.Mode, tuoAnnuite);
  EnregistrerLignePlan(m1, feEco, 2023, Currency(), C(999), false);
  EnregistrerLignePlan(m1, feEco, 2024, Currency(), C(200), false);
  EnregistrerLignePlan(m1, feEco, 2025, Currency(), C(200), false);
  EnregistrerLignePlan(m1, feEco, 2026, Currency(), C(150), false);
  // The year before the current one does not count.
  const TTotauxPlan t = CalculerTotauxPlan(m1, feEco, 2024);
  EXPECT_EQ(t.Dotations, C(950));
  EXPECT_EQ(t.ResteBase, C(50));
  Reponses = {false, true};
  EXPECT_FALSE(FermeturePlanPossible(t, Repondre()));
  EXPECT_TRUE(FermeturePlanPossible(t, Repondre()));
  EXPECT_EQ(Questions[0], "Le total des dotations n'est pas égal à la base d'amortissement ! Etes vous sûr de vouloir fermer ?");
  EXPECT_EQ(AnneeProposee("M1", feEco), 2027);
  EXPECT_EQ(AnneeProposee("M1", feFis), 2024);
  Messages.clear();
  for (const char* annee : {"1899", "199", "20a4", "2501", "2025"}) EXPECT_FALSE(AjouterAnneePlan(annee, "M1", feEco)) << annee;
  EXPECT_EQ(Messages, (std::vector<std::string>{"L'année doit être supérieure à 1900 ",
                                                "L'année saisie est incorrecte (elle doit être composées de 4 caractères numériques)",
                                                "L'année saisie est incorrecte (elle doit être composées de 4 caractères numériques)",
                                                "L'année doit être inférieure à 2500 ", "L'année 2025 à dèja été saisie "}));
  EXPECT_FALSE(LignePlanModifiable(2023, 2024, false));
  EXPECT_TRUE(LignePlanModifiable(2023, 2024, true) && LignePlanModifiable(2024, 2024, false));
  // The last year shown goes; an empty plan says so.
  ASSERT_TRUE(SupprimerDerniereAnnee("M1", feEco, false, 2024));
  EXPECT_EQ(Lignes("SELECT MAX(IMM_AN) FROM IMMO_MANUELLES"), (std::vector<std::string>{"2025"}));
  Messages.clear();
  EXPECT_FALSE(SupprimerDerniereAnnee("M1", feFis, true, 2024));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Plan d'amortissement vide !"}));
  // "Calculer" over rows already there asks first.
  Reponses = {false};
  Messages.clear();
  EXPECT_FALSE(CalculerPlan("M1", feEco, Repondre()));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Opération abandonnée !"}));
}

TEST_P(TPlansVirementsCodesTest, UnitesDepuisLaDotation) {
  EXPECT_EQ(UnitesDepuisDotation(C(100), C(1000), C(5000)), C(500));
  EXPECT_EQ(UnitesDepuisDotation(C(100), Currency(), C(5000)), Currency());
  Actif("U1", {{"IM_ECO_MODE", "M"}, {"IM_UO_ECO", "PIECES"}, {"IM_ECO_BASE", 1000.0}, {"IM_TOTAL_UO_ECO", 5000.0},
               {"IM_ANNUEL_UO_ECO", 1000.0}, {"IM_UO_AUTO_ECO", true}, {"IM_ECO_DATE", VarDate{EncodeDate(2024, 1, 1)}}});
  const TImmoPlan u1 = LireImmoPlan("U1", feEco);
  ASSERT_EQ(u1.Mode, tuoUnite);
  EnregistrerLignePlan(u1, feEco, 2024, Currency(), C(100), true);
  const std::vector<std::string> plan = Lignes("SELECT IMM_AN, IMM_MT_UO, IMM_DOT FROM IMMO_MANUELLES ORDER BY IMM_AN");
  ASSERT_GE(plan.size(), 2u);
  EXPECT_EQ(plan[0], "2024|500|100");
  // The later years carry the units on from it.
  EXPECT_EQ(plan[1], "2025|500|100");
}

TEST_P(TPlansVirementsCodesTest, VirementsDePosteAPoste) {
  Actif("V1", {{"IM_NPCI", "2154"}});
  const struct {
    const char *Destination, *Attendu;
  } etapes[] = {{"2182", "2182|2154"}, {"2183", "2183|2154"}, {"2154", "2154|"}, {"2154", "2154|"}};
  for (const auto& e : etapes) {
    ASSERT_TRUE(EnregistrerVirement("V1", e.Destination));
    EXPECT_EQ(Immo("V1", "IM_NPCI, IM_CPT_VIR"), e.Attendu) << e.Destination;
  }
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(EnregistrerVirement("V1", " "));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Vous devez sélectionner un compte !"}));
  // Other accounts set: the warning, then the transfer.
  Actif("V2", {{"IM_NPCI", "2154"}, {"IM_NPCA", "2815"}, {"IM_NPCD", "6811"}});
  Messages.clear();
  ASSERT_TRUE(EnregistrerVirement("V2", "2182"));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Il existe un paramétrage \r\r - au niveau amortissement (Compte \"2815\")\r"
                                                " - au niveau dotation (Compte \"6811\")\r\rVeuillez en vérifier la pertinence !"}));
  EXPECT_EQ(MessageParametrageComptes("", "6751", "", ""),
            "Il existe un paramétrage\r\r - au niveau sortie (Compte \"6751\")\r\rVeuillez en vérifier la pertinence !");
}

TEST_P(TPlansVirementsCodesTest, RegroupementsEtSections) {
  std::string code;
  for (char c : std::string("ab c")) code += CaractereCode(c);
  EXPECT_EQ(code, "AB_C");
  Sql("INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('0000', 'Défaut')");
  Sql("INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('R1', 'Bâtiments')");
  Sql("INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES ('S1', 'Atelier')");
  for (const char* n : {"A1", "A2", "A3"}) Actif(n, {{"IM_REG", "R1"}});
  Actif("A4", {{"IM_REG", "R2"}});
  EXPECT_TRUE(ControlerNouveauCode(ersRegroupement, "R2"));
  EXPECT_FALSE(ControlerNouveauCode(ersRegroupement, "R1"));
  EXPECT_FALSE(ControlerNouveauCode(ersSection, " "));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Code déjà existant, veuillez modifier votre saisie.",
                                                "Opération annulée, la saisie d'un code section est obligatoire"}));
  Messages.clear();
  EXPECT_FALSE(SupprimerCode(ersRegroupement, "0000", Repondre()));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Impossible de supprimer le code '0000' (valeur par défaut)."}));
  // Used by three assets: No keeps all, Yes moves them to "0000" and deletes the code.
  Reponses = {false, true};
  EXPECT_FALSE(SupprimerCode(ersRegroupement, "R1", Repondre()));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS WHERE IM_REG = 'R1'"), (std::vector<std::string>{"3"}));
  EXPECT_TRUE(SupprimerCode(ersRegroupement, "R1", Repondre()));
  EXPECT_EQ(Questions[0], "Des immobilisations sont liées à ce code regroupement, \rvoulez vous réelement le supprimer ?");
  EXPECT_EQ(Lignes("SELECT IM_NUM FROM IMMOBILISATIONS WHERE IM_REG = '0000' ORDER BY IM_NUM"),
            (std::vector<std::string>{"A1", "A2", "A3"}));
  EXPECT_EQ(Lignes("SELECT CODE_REG FROM REGROUPEMENT_IMMO"), (std::vector<std::string>{"0000"}));
  // A section no asset carries goes without a question.
  EXPECT_TRUE(SupprimerCode(ersSection, "S1", Repondre()));
  EXPECT_EQ(Questions.size(), 2u);
  // The edition's range.
  EXPECT_EQ(CodesAEditer(ersRegroupement, "0000", "ZZZZ").size(), 1u);
  Messages.clear();
  EXPECT_TRUE(CodesAEditer(ersRegroupement, "A", "B").empty());
  EXPECT_EQ(Messages, (std::vector<std::string>{"Il n'y a aucune donnée à éditer !"}));
}

KEL_INSTANCIER_MAGASINS(TPlansVirementsCodesTest);

}  // namespace
}  // namespace kel
