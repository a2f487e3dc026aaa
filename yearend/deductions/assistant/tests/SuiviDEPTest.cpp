// The DEP follow-up: the add-backs' message as a table (savings at, under and above half of what is not yet
// reported, the N-1 line, the ten-year line from 2029 on); then on a real dossier (Jet files and SQLite engine)
// the rows made for the exercise's years, a DEP closed after ten years, the ten-year balance, the entry rules,
// the savings and the choice stored in DEP_INFO, and the print's row order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "yearend/deductions/assistant/SuiviDEP.h"

namespace kel {
namespace {

Currency D(double v) { return Currency::DepuisDouble(v); }
bool Contient(const std::string& Texte, const std::string& Morceau) { return Texte.find(Morceau) != std::string::npos; }

TEST(TexteReintegrationDEP, CasDEpargne) {
  TTotauxDEP t;
  t.NonRapporte = D(10000);
  t.UtiliseExercice = D(1500);
  const struct {
    double Epargne;
    bool Due;
    double Reint;
    const char* Ligne;
  } cas[] = {
      {5000, true, 0, "inférieur à 50% du montant non encore rapporté, reintégration de 0,00"},
      {0, true, 10000, "inférieur à 50% du montant non encore rapporté, reintégration de 10 000,00"},
      {5000.01, false, 0, "supérieur à 50% du montant non encore rapporté, pas de reintégration"},
  };
  for (const auto& c : cas) {
    const TReintegrationDEP r = TexteReintegrationDEP(t, 2024, false, D(c.Epargne), Currency(), Currency());
    EXPECT_EQ(r.Due, c.Due) << c.Epargne;
    EXPECT_EQ(r.Epargne, D(c.Reint)) << c.Epargne;
    EXPECT_EQ(r.Texte.rfind("Montant utilisé à reintégrer sur N : 1 500,00", 0), 0u) << r.Texte;
    EXPECT_TRUE(Contient(r.Texte, std::string("\r\nLe montant de l'épargne est ") + c.Ligne)) << r.Texte;
    EXPECT_EQ(r.Detail.empty(), !c.Due);
  }
  EXPECT_TRUE(Contient(TexteReintegrationDEP(t, 2024, false, D(2000), Currency(), Currency()).Detail,
                       "Réintégration de la déduction - Détail du calcul pour 2024\r\n\r\nMontant non encore rapporté (10 000,00"));
  // N-1, N+1, and the ten-year balance only from 2029.
  const TReintegrationDEP nm1 = TexteReintegrationDEP(t, 2028, true, D(9000), D(250), D(300));
  EXPECT_EQ(nm1.Texte.rfind("Montant utilisé à reintégrer sur N+1", 0), 0u);
  EXPECT_TRUE(Contient(nm1.Texte, "\r\nMontant N-1 à réintégrer : 250,00"));
  EXPECT_FALSE(Contient(nm1.Texte, "Le solde de la DEP"));
  EXPECT_TRUE(Contient(TexteReintegrationDEP(t, 2029, false, D(9000), Currency(), D(300)).Texte,
                       "\r\nLe solde de la DEP de 2019 est à réintégrer pour un montant de 300,00"));
}

class TSuiviDEPTest : public TDossierOuvertMagasinTest {
protected:
  TSuiviDEPTest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_D_REVISION"); }
  static std::vector<std::string> Annees() { return Lignes("SELECT DEP_ANNEE_CONST FROM DEP ORDER BY DEP_ANNEE_CONST"); }
  static std::vector<std::string> De(int32_t A, int32_t B) {
    std::vector<std::string> r;
    for (int32_t a = A; a <= B; ++a) r.push_back(std::to_string(a));
    return r;
  }
  TSuiviDEP s;
};

TEST_P(TSuiviDEPTest, LignesDesAnneesEtSoldeADixAns) {
  ASSERT_TRUE(Ouvert());
  // 2019: nothing made, the tab disabled, the totals shown.
  s.Initialiser(2019, 2019);
  EXPECT_FALSE(s.Actif);
  EXPECT_TRUE(Annees().empty());
  EXPECT_EQ(s.Reintegration.Texte.rfind("Montant utilisé à reintégrer sur N", 0), 0u);
  for (int passe = 0; passe < 2; ++passe) {
    s.Initialiser(2024, 2024);
    EXPECT_EQ(Annees(), De(2019, 2023)) << passe;
  }
  Sql("UPDATE DEP SET DEP_MT = 1000, DEP_SOLDE_DEB_EXE = 800, DEP_MT_UTIL = 100, DEP_MT_UTIL_NM1 = 40, DEP_SOLDE_FIN_EXE = 700 "
      "WHERE DEP_ANNEE_CONST = 2020");
  s.Initialiser(2030, 2030);
  EXPECT_EQ(Annees(), De(2019, 2025));
  EXPECT_EQ(s.MontantDEPReint10Ans, D(700));
  EXPECT_EQ(s.MontantDEPNm1, D(40));
  EXPECT_EQ(s.MontantDEPUtilEnCours, D(100));
  EXPECT_EQ(s.Totaux.Constitue, D(1000));
  EXPECT_EQ(s.Totaux.Utilise, D(300));
  EXPECT_EQ(s.Totaux.NonRapporte, D(700));
  EXPECT_TRUE(Contient(s.Reintegration.Texte, "Le solde de la DEP de 2020 est à réintégrer pour un montant de 700,00"));
  // 2019 is closed from an exercise starting in 2030, 2020 is not.
  EXPECT_TRUE(s.Cloturee(2019));
  EXPECT_FALSE(s.Cloturee(2020));
  EXPECT_EQ(s.ControlerEdition(2019, true), "La DEP 2019 ne peut plus être utilisée sur l'année 2030");
  EXPECT_EQ(s.EnregistrerLigne(2019, D(10), D(0), D(0)), "La DEP 2019 ne peut plus être utilisée sur l'année 2030");
  // The ten-year balance follows the posted row.
  EXPECT_EQ(s.EnregistrerLigne(2020, D(1000), D(800), D(500)), "");
  EXPECT_EQ(s.MontantDEPReint10Ans, D(300));
  EXPECT_EQ(Lignes("SELECT DEP_SOLDE_FIN_EXE FROM DEP WHERE DEP_ANNEE_CONST = 2020"), std::vector<std::string>{"300"});
}

TEST_P(TSuiviDEPTest, SaisiesEpargneEtEdition) {
  ASSERT_TRUE(Ouvert());
  s.Initialiser(2024, 2024);
  // Before an edit: the amount first, the start balance before the amount used.
  EXPECT_EQ(s.ControlerEdition(2021, false), "Veuillez renseigner un montant de DEP avant la saisie du solde de début d'exercice");
  EXPECT_EQ(s.ControlerEdition(2021, true), "Veuillez renseigner un montant de DEP avant la saisie du montant utilisé");
  Sql("UPDATE DEP SET DEP_MT = 5000 WHERE DEP_ANNEE_CONST = 2021");
  EXPECT_EQ(s.ControlerEdition(2021, true), "Veuillez renseigner un montant de solde début avant la saisie du montant utilisé");
  EXPECT_EQ(s.ControlerEdition(2021, false), "");
  // Before a post: the start balance within the amount, the amount used within the start balance.
  EXPECT_EQ(s.EnregistrerLigne(2021, D(5000), D(6000), D(0)), "Le solde de début d'exercice ne peut pas être supérieur au montant de la déduction");
  EXPECT_EQ(s.EnregistrerLigne(2021, D(5000), D(4000), D(4500)), "Le montant utilisé ne peut être supérieur au solde de début d'exercice");
  EXPECT_EQ(Lignes("SELECT DEP_SOLDE_DEB_EXE, DEP_MT_UTIL FROM DEP WHERE DEP_ANNEE_CONST = 2021"), std::vector<std::string>{"0|0"});
  EXPECT_EQ(s.EnregistrerLigne(2021, D(5000), D(4000), D(1000)), "");
  EXPECT_EQ(s.Totaux.NonRapporte, D(3000));
  EXPECT_EQ(s.MontantDEPEpargneAReint, D(3000));
  // The savings and the choice stored in DEP_INFO; the savings-level add-back follows at once.
  s.ModifierEpargne(D(1500));
  EXPECT_EQ(s.MontantDEPEpargneAReint, Currency());
  EXPECT_TRUE(s.Reintegration.Due);
  s.ModifierEpargne(D(1000));
  EXPECT_EQ(s.MontantDEPEpargneAReint, D(1000));
  s.ModifierReportNP1(true);
  EXPECT_EQ(s.Reintegration.Texte.rfind("Montant utilisé à reintégrer sur N+1 : 1 000,00", 0), 0u);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DEP_INFO"), std::vector<std::string>{"1"});
  TSuiviDEP relu;
  relu.Initialiser(2024, 2024);
  EXPECT_TRUE(relu.ReportNP1);
  EXPECT_EQ(relu.EpargneFin, D(1000));
  // The print: ascending for the annual file, descending for a preview.
  EXPECT_EQ(LignesEditionDEP(true).front().Annee, 2019);
  EXPECT_EQ(LignesEditionDEP(false).front().Annee, 2023);
  EXPECT_EQ(LignesEditionDEP(false).size(), 5u);
}

KEL_INSTANCIER_MAGASINS(TSuiviDEPTest);

}  // namespace
}  // namespace kel
