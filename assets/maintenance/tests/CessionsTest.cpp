// The disposal rules on a real dossier on each store: the editor's checks in their order with their messages
// (acquisition date, exercise bounds, francs, too large, a structure with components, an asset without
// quantity or value), the rows written, the creation refused when nothing is left, the closing purge and the
// deletion refused under a structure taken out.
#include <gtest/gtest.h>

#include "assets/maintenance/Cessions.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using namespace test_immo;

class TCessionsTest : public TMaintenanceTest {
protected:
  static TSaisieSortie Saisie(char Code, double Montant, TDateTime Date, char Monnaie = 'E') {
    TSaisieSortie s;
    s.Code = Code;
    s.Montant = C(Montant);
    s.Date = Date;
    s.MonnaieCession = Monnaie;
    return s;
  }
  static void Sortie(const std::string& Numero, char Code, double Montant, TDateTime Date) {
    const TImmoSortie immo = LireImmoSortie(Numero);
    const TSaisieSortie s = Saisie(Code, Montant, Date);
    const TControleSortie c = ControlerSortie(immo, s, [](const std::string&) { return true; });
    ASSERT_TRUE(c.Accepte) << Numero;
    EnregistrerSortie(immo, s, c);
  }
};

TEST_P(TCessionsTest, ControlesDeLaSortie) {
  Actif("A1", {{"IM_DATE", VarDate{EncodeDate(2024, 3, 15)}}, {"IM_QTE", 4.0}, {"IM_VAL", 1000.0},
               {"IM_STRUCT_TYPE", true}});
  const TImmoSortie a1 = LireImmoSortie("A1");
  const struct {
    const char* Cas;
    TSaisieSortie Saisie;
    bool Accepte;
    TChampSortie Focus;
    double Valeur, Quantite;
    const char* Message;
  } cas[] = {
      {"le jour de l'acquisition", Saisie('Q', 1, EncodeDate(2024, 3, 15)), true, csAucun, 250, 1, nullptr},
      {"la veille", Saisie('Q', 1, EncodeDate(2024, 3, 14)), false, csDate, 0, 0,
       "La date saisie est antérieure à la date d'acquisition de l'immobilisation.\r\nVeuillez la modifier."},
      {"sans date", Saisie('Q', 1, 0), false, csDate, 0, 0, "La date de sortie doit être renseignée."},
      {"100 %", Saisie('P', 100, EncodeDate(2024, 6, 1)), true, csAucun, 1000, 4, nullptr},
      {"en valeur", Saisie('V', 500, EncodeDate(2024, 6, 1)), true, csAucun, 500, 2, nullptr},
      // 6 559.57 francs are 1 000 euros: the whole asset, before the check against what is left.
      {"en francs", Saisie('V', 6559.57, EncodeDate(2024, 6, 1), 'F'), true, csAucun, 1000, 4, nullptr},
      {"trop de quantité", Saisie('Q', 5, EncodeDate(2024, 6, 1)), false, csMontant, 1250, 0,
       "Par rapport à la valeur d'actifs restant à sortir, la quantité saisie est trop grande. Veuillez la "
       "modifier.\r\nSolution préconisée: Modifier la sortie de façon à l'effectuer en valeur pour la valeur "
       "d'actif restant à sortir."},
      // Without its kind, the disposal would take out nothing and go with the list's closing; without sale or
      // scrapping chosen, a kind the user did not give would be stored.
      {"sans type de sortie", Saisie(' ', 1, EncodeDate(2024, 6, 1)), false, csType, 0, 0,
       "Veuillez choisir le type de sortie : quantité, valeur ou pourcentage."},
      {"ni vente ni rebut", [] {
         TSaisieSortie s = Saisie('Q', 1, EncodeDate(2024, 6, 1));
         s.TypeCession = ' ';
         return s;
       }(), false, csType, 0, 0, "Veuillez indiquer s'il s'agit d'une vente ou d'une mise au rebut."},
      {"trop de pourcentage", Saisie('P', 100.01, EncodeDate(2024, 6, 1)), false, csMontant, 1000.1, 0,
       "Par rapport à la valeur d'actifs restant à sortir, le pourcentage saisi est trop grand. Veuillez le "
       "modifier.\r\nSolution préconisée: Modifier la sortie de façon à l'effectuer en valeur pour la valeur "
       "d'actif restant à sortir."},
  };
  for (const auto& c : cas) {
    Messages.clear();
    const TControleSortie r = ControlerSortie(a1, c.Saisie, Repondre());
    EXPECT_EQ(r.Accepte, c.Accepte) << c.Cas;
    EXPECT_EQ(r.Focus, c.Focus) << c.Cas;
    if (c.Valeur != 0) EXPECT_EQ(r.Valeur, C(c.Valeur)) << c.Cas;
    if (c.Accepte) EXPECT_EQ(r.Quantite, C(c.Quantite)) << c.Cas;
    if (c.Message == nullptr) {
      EXPECT_TRUE(Messages.empty()) << c.Cas;
    } else {
      ASSERT_EQ(Messages.size(), 1u) << c.Cas;
      EXPECT_EQ(Messages[0], c.Message) << c.Cas;
    }
  }
  // After the end of the exercise: the user's answer decides.
  Reponses = {false, true};
  const TSaisieSortie apres = Saisie('Q', 1, EncodeDate(2025, 2, 1));
  EXPECT_EQ(ControlerSortie(a1, apres, Repondre()).Focus, csDate);
  EXPECT_TRUE(ControlerSortie(a1, apres, Repondre()).Accepte);
  ASSERT_EQ(Questions.size(), 2u);
  EXPECT_EQ(Questions[0], "La date Saisie est postérieure à la date de fin d'exercice.\r\nEtes-vous sûr?");
  // Before the start of the exercise: refused, and the later checks still speak.
  Actif("A0", {{"IM_DATE", VarDate{EncodeDate(2023, 5, 1)}}, {"IM_QTE", 1.0}, {"IM_VAL", 100.0}});
  Messages.clear();
  const TControleSortie avant = ControlerSortie(LireImmoSortie("A0"), Saisie('Q', 2, EncodeDate(2023, 12, 31)), Repondre());
  EXPECT_FALSE(avant.Accepte);
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "La date saisie ne peut être antérieure à la date de début d'exercice !");
  EXPECT_NE(Messages[1].find("la quantité saisie est trop grande"), std::string::npos);
}

TEST_P(TCessionsTest, StructureEtImmobilisationSansQuantiteNiValeur) {
  // A head with a component still held cannot be taken out completely; a part of it can.
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 1.0}, {"IM_VAL", 800.0}});
  Actif("K1", {{"IM_STRUCT", "S1"}, {"IM_STRUCT_TYPE", false}, {"IM_QTE", 1.0}, {"IM_VAL", 200.0}});
  const TImmoSortie s1 = LireImmoSortie("S1");
  EXPECT_FALSE(ControlerSortie(s1, Saisie('P', 100, EncodeDate(2024, 6, 1)), Repondre()).Accepte);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Impossible de sortir complètement une immobilisation comportant des composants");
  EXPECT_TRUE(ControlerSortie(s1, Saisie('P', 50, EncodeDate(2024, 6, 1)), Repondre()).Accepte);
  // No quantity or no value: refused in French where the disposal would divide by it, no crash.
  Actif("Z1", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 0.0}, {"IM_VAL", 100.0}});
  Actif("Z2", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 3.0}, {"IM_VAL", 0.0}});
  Messages.clear();
  const TControleSortie z1 = ControlerSortie(LireImmoSortie("Z1"), Saisie('Q', 1, EncodeDate(2024, 6, 1)), Repondre());
  const TControleSortie z2 = ControlerSortie(LireImmoSortie("Z2"), Saisie('V', 10, EncodeDate(2024, 6, 1)), Repondre());
  EXPECT_FALSE(z1.Accepte || z2.Accepte);
  EXPECT_EQ(z1.Focus, csMontant);
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "La quantité de l'immobilisation est nulle : la sortie ne peut pas être calculée.");
  EXPECT_EQ(Messages[1], "La valeur de l'immobilisation est nulle : la sortie ne peut pas être calculée.");
  EXPECT_THROW(LireImmoSortie("ZZ"), EGestion);
}

TEST_P(TCessionsTest, EcritureCreationPurgeEtSuppression) {
  Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 4.0}, {"IM_VAL", 1000.0}});
  EXPECT_EQ(MontantPropose("A1"), C(4));
  Sortie("A1", 'V', 250, EncodeDate(2024, 5, 2));
  EXPECT_EQ(Lignes("SELECT CE_CODE, CE_CESSION, CE_DEJ_CED, CE_TYPE_CESSION FROM CESSION WHERE IM_NUM = 'A1'"),
            (std::vector<std::string>{"V|250|1|V"}));
  EXPECT_TRUE(CreationSortiePossible("A1"));
  Sortie("A1", 'Q', 3, EncodeDate(2024, 6, 2));
  Messages.clear();
  EXPECT_FALSE(CreationSortiePossible("A1"));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Création impossible !\r\n(quantité restante = 0)");
  // A change of a disposal is checked without itself: 4 of 4 once the first one is not counted.
  const TImmoSortie a1 = LireImmoSortie("A1");
  TSaisieSortie changee = Saisie('Q', 1, EncodeDate(2024, 6, 2));
  changee.CeNum = std::stoi(Lignes("SELECT CE_NUM FROM CESSION WHERE IM_NUM = 'A1' AND CE_CODE = 'Q'")[0]);
  const TControleSortie c = ControlerSortie(a1, changee, Repondre());
  ASSERT_TRUE(c.Accepte);
  EXPECT_EQ(EnregistrerSortie(a1, changee, c), changee.CeNum);
  EXPECT_EQ(Lignes("SELECT CE_DEJ_CED FROM CESSION WHERE IM_NUM = 'A1' ORDER BY CE_NUM"),
            (std::vector<std::string>{"1", "1"}));
  // Closing the list: every incomplete row of every asset goes (no date, no quantity, no currency), the complete
  // ones stay, and so does one that records an exit without its kind of exit nor its mode, as an IM file gives.
  Actif("B1", {{"IM_STRUCT_TYPE", true}});
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED) VALUES ('B1', 'Q', 1, 1)");
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_DATE, CE_MON_VAL_VENT, CE_MON_CESSION, "
      "CE_TYPE_CESSION) VALUES ('B1', 'Q', 0, 0, DATESERIAL(2024, 7, 1), 'E', 'E', 'V')");
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_DATE, CE_MON_CESSION, CE_TYPE_CESSION) VALUES "
      "('B1', 'Q', 1, 1, DATESERIAL(2024, 7, 1), 'E', 'V')");
  Sql("INSERT INTO CESSION (IM_NUM, CE_CESSION, CE_DEJ_CED, CE_DATE, CE_MON_VAL_VENT, CE_MON_CESSION) VALUES "
      "('A1', 1, 1, DATESERIAL(2024, 7, 1), 'F', 'F')");
  EXPECT_EQ(PurgerSortiesIncompletes(), 3);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION"), (std::vector<std::string>{"3"}));
  EXPECT_EQ(PurgerSortiesIncompletes(), 0);
  // A component's disposal stays while its structure is out completely.
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 1.0}});
  Actif("K1", {{"IM_STRUCT", "S1"}, {"IM_STRUCT_TYPE", false}, {"IM_QTE", 1.0}});
  Sortie("K1", 'Q', 1, EncodeDate(2024, 6, 1));
  Sortie("S1", 'Q', 1, EncodeDate(2024, 6, 1));
  const TImmoSortie k1 = LireImmoSortie("K1");
  Messages.clear();
  EXPECT_FALSE(SuppressionSortiePossible(k1));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Impossible de supprimer une sortie d'un composant dont la structure est elle même sortie "
                         "complètement");
  EXPECT_TRUE(SuppressionSortiePossible(LireImmoSortie("S1")));
  SupprimerSortie(LireImmoSortie("S1"), std::stoi(Lignes("SELECT CE_NUM FROM CESSION WHERE IM_NUM = 'S1'")[0]));
  EXPECT_TRUE(SuppressionSortiePossible(k1));
  // A vehicle taken out completely gets its first exit date on its tax record.
  Actif("V1", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 1.0}, {"TVTS_CODE", 7}});
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS (TVTS_CODE) VALUES (7)");
  Sortie("V1", 'P', 100, EncodeDate(2024, 9, 3));
  EXPECT_EQ(Lignes("SELECT TVTS_SOR1 FROM TVTS WHERE TVTS_CODE = 7", "DB_D_REVISION")[0].substr(0, 10), "03/09/2024");
  EXPECT_EQ(LibelleModeSortie("P") + LibelleModeSortie("") + LibelleTypeSortie("M"), "PourcentageN/RMise au rebut");
}

KEL_INSTANCIER_MAGASINS(TCessionsTest);

}  // namespace
}  // namespace kel
