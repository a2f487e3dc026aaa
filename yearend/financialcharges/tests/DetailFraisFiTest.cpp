// The detail of a category of the financial-charges add-back and its settings on a real dossier (exercise 2024,
// revision 31/12/2024): the store written at closing and applied again, the checks of a manual row, the marks,
// the deduction row, and the settings saved beside the firm's.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/financialcharges/DetailFraisFi.h"

namespace kel {
namespace {

Currency MtFF(double M) { return Currency::DepuisDouble(M); }

class DetailFraisFi : public TDossierOuvertMagasinTest {
protected:
  DetailFraisFi() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
    DataModuleBDDCompta().MAJParametres();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"BQ\", 3)");
    for (const char* c : {"108000", "108100", "512000", "661000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Rev("DELETE FROM FRAISFI");
    Rev("DELETE FROM FRAISFI_PARAM");
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM FRAISFI_PARAM");
    // The firm's row of the former chart; the dossier has none.
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO FRAISFI_PARAM (FRAISFI_FRAIS_RAC, FRAISFI_EXPL_RAC, FRAISFI_EXPL_TYP, FRAISFI_BANQ_RAC, FRAISFI_BANQ_TYP, "
                        "FRAISFI_EMPR_RAC, FRAISFI_EMPR_TYP, FRAISFI_UTIL_NPC) VALUES (\"661\", \"108\", 0, \"512\", 0, \"164\", 0, FALSE)");
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static int32_t Ligne(int M, int J, const char* Cpt, double Deb, double Cre) {
    static int32_t code = 4000;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"BQ\", 2024, %d, \"\")", code, M));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                  "(%d, %d, 0, %d, \"%s\", \"Ligne\", %s, %s)",
                  code, code, J, Cpt, KELValSQL::Double(Deb), KELValSQL::Double(Cre)));
    return code;
  }
  static std::vector<std::string> Stock() {
    return LignesRequete("SELECT FRAISFI_TYP, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, LE_CODE, FRAISFI_REC_MENS FROM FRAISFI "
                         "ORDER BY FRAISFI_TYP, CPT_CODE, LE_CODE",
                         "DB_D_REVISION");
  }
  static TLigneFraisFi* Rang(TCalculFraisFinanciers& F, int32_t LeCode) {
    for (TLigneFraisFi& l : F.Lignes)
      if (l.LeCode == LeCode && l.Typ == 'E') return &l;
    return nullptr;
  }
};

// Exclusions on two accounts and a manual row survive the closing and the next preparation; the rows the store
// holds for another category on the same account, and the deduction, are left alone.
TEST_P(DetailFraisFi, LeStockALaFermeture) {
  ASSERT_TRUE(Ouvert());
  const int32_t a = Ligne(3, 1, "108000", 100, 0), b = Ligne(4, 1, "108100", 200, 0);
  Ligne(5, 1, "108100", 0, 30);
  Rev(Format("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, FRAISFI_REC_MENS) "
             "VALUES (\"B\", %s, \"108000\", \"Autre\", 5, 0, 0, 0)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1))));
  EnregistrerDeductionFraisFi(MtFF(0));
  TCalculFraisFinanciers f;
  f.Preparer();
  const std::vector<TCompteFraisFi> comptes = ComptesDetailFraisFi('E', false);
  ASSERT_EQ(comptes.size(), 2u);
  EXPECT_EQ(comptes[1].Code, "108100");
  EXPECT_EQ(SoldeComptesFraisFi(f.Lignes, 'E', "108100", "108100"), MtFF(170));
  ASSERT_TRUE(InverserSelectionFraisFi(f.Lignes, Rang(f, a)->Code));
  ASSERT_TRUE(InverserSelectionFraisFi(f.Lignes, Rang(f, b)->Code));
  TLigneFraisFi m;
  m.Typ = 'E';
  m.Cpt = "108000";
  m.Date = EncodeDate(2024, 8, 15);
  m.Lib = "Apport manuel";
  m.Deb = MtFF(40);
  const int32_t manuelle = f.AjouterLigne(m);
  EXPECT_FALSE(InverserSelectionFraisFi(f.Lignes, manuelle));  // a manual row is never marked
  EXPECT_EQ(SoldeComptesFraisFi(f.Lignes, 'E', "", "zzzzzzzzzzzzzz"), MtFF(10));  // 40 manual - 30
  EnregistrerStockFraisFi('E', comptes, f.Lignes);
  EXPECT_EQ(Stock(), (std::vector<std::string>{"A|||0|0|1", "B|108000|Autre|5|0|0", "E|108000|Apport manuel|40|0|0",
                                               Format("E|108000|Ligne|100|%d|0", a), Format("E|108100|Ligne|200|%d|0", b)}));
  // A second closing as it is rewrites the same rows, once.
  EnregistrerStockFraisFi('E', comptes, f.Lignes);
  EXPECT_EQ(Stock().size(), 5u);
  TCalculFraisFinanciers g;
  g.Preparer();
  EXPECT_EQ(Rang(g, a)->Sel, "S");
  EXPECT_EQ(Rang(g, b)->Sel, "S");
  EXPECT_EQ(SoldeComptesFraisFi(g.Lignes, 'E', "", "zzzzzzzzzzzzzz"), MtFF(10));
  // Everything unmarked again: the store keeps the manual row only.
  for (const TCompteFraisFi& c : comptes) SelectionnerTousFraisFi(g.Lignes, 'E', c.Code);
  EnregistrerStockFraisFi('E', comptes, g.Lignes);
  EXPECT_EQ(Stock(), (std::vector<std::string>{"A|||0|0|1", "B|108000|Autre|5|0|0", "E|108000|Apport manuel|40|0|0"}));
  // "&Désélect.Tous" marks the rows from the accounting and leaves the manual one counted.
  DeselectionnerTousFraisFi(g.Lignes, 'E', "108000");
  EXPECT_EQ(SoldeComptesFraisFi(g.Lignes, 'E', "108000", "108000"), MtFF(40));
}

TEST_P(DetailFraisFi, ControleDUneLigne) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    int Methode;
    TDateTime Date;
    double Deb, Cre;
    const char *Message, *Colonne;
  };
  for (const TCas& c : {TCas{0, EncodeDate(2023, 12, 31), 10, 0, "Date inférieur à la période début !", "Date"},
                        TCas{0, EncodeDate(2024, 1, 1), 10, 0, "", ""},
                        TCas{0, EncodeDate(2025, 1, 1), 10, 0, "Date supérieur à la période fin !", "Date"},
                        TCas{0, EncodeDate(2024, 5, 1), 10, 5, "Montant débit ou crédit à renseigner !", "Debit"},
                        TCas{0, EncodeDate(2024, 5, 1), 0, 0, "Montant non renseigné !", "Debit"},
                        TCas{1, EncodeDate(2023, 12, 31), 10, 5, "", ""},
                        TCas{1, EncodeDate(2024, 5, 1), 0, 0, "Montant non renseigné !", "Debit"}}) {
    TLigneFraisFi l;
    l.Date = c.Date;
    l.Deb = MtFF(c.Deb);
    l.Cre = MtFF(c.Cre);
    std::string colonne = "?";
    EXPECT_EQ(ControlerLigneFraisFi(l, c.Methode, &colonne), c.Message) << c.Methode << " " << DateToStr(c.Date);
    EXPECT_EQ(colonne, c.Colonne);
  }
  EXPECT_EQ(FinDeMoisFraisFi(EncodeDate(2024, 3, 12)), EncodeDate(2024, 3, 31));
  EXPECT_EQ(FinDeMoisFraisFi(EncodeDate(2024, 2, 1)), EncodeDate(2024, 2, 29));
}

TEST_P(DetailFraisFi, Deduction) {
  ASSERT_TRUE(Ouvert());
  EnregistrerDeductionFraisFi(MtFF(0));
  EXPECT_EQ(Stock(), std::vector<std::string>{"A|||0|0|1"});
  EnregistrerDeductionFraisFi(MtFF(150.5));
  EXPECT_EQ(Stock(), std::vector<std::string>{"A|||150,5|0|1"});
  EXPECT_EQ(ADeduire(), MtFF(150.5));
}

// Roots equal to the firm's stored empty, the firm's method -1; a change of method empties that category's store
// only (the deduction and the other categories kept); a change of roots alone deletes nothing.
TEST_P(DetailFraisFi, Parametres) {
  ASSERT_TRUE(Ouvert());
  const TParamFraisFi p = LireParamFraisFi(false);
  EXPECT_EQ(p[0].RacinesCabinet, "108");
  EXPECT_EQ(p[0].Racines(), "108");
  EXPECT_EQ(p[0].MethodeDossier, -1);
  for (const char* typ : {"E", "B", "P"})
    Rev(Format("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, FRAISFI_REC_MENS) "
               "VALUES (\"%s\", %s, \"108000\", \"Manuelle\", 5, 0, 0, 0)",
               typ, KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1))));
  EnregistrerDeductionFraisFi(MtFF(20));
  // Roots changed for E and for the charges (two lines), the rest as the firm's.
  EnregistrerParamFraisFi(false, {" 108 ", "512", "164", "661\r\n627"}, {0, 0, 0, 0});
  EXPECT_EQ(LignesRequete("SELECT FRAISFI_EXPL_RAC, FRAISFI_BANQ_RAC, FRAISFI_FRAIS_RAC, FRAISFI_EXPL_TYP, FRAISFI_BANQ_TYP FROM FRAISFI_PARAM",
                          "DB_D_REVISION"),
            std::vector<std::string>{"||661\r\n627|-1|-1"});
  EXPECT_EQ(RacinesFraisFi('F', false), "661\r\n627");
  EXPECT_EQ(Stock().size(), 4u);
  // E to monthly, B to the firm's method explicitly: E's store goes, the others stay.
  EnregistrerParamFraisFi(false, {"108", "512", "164", "661"}, {1, 0, 0, 0});
  EXPECT_EQ(LignesRequete("SELECT FRAISFI_EXPL_TYP, FRAISFI_BANQ_TYP, FRAISFI_EMPR_TYP, FRAISFI_FRAIS_RAC FROM FRAISFI_PARAM", "DB_D_REVISION"),
            std::vector<std::string>{"1|-1|-1|"});
  EXPECT_EQ(MethodeFraisFi('E', false), 1);
  EXPECT_EQ(Stock(), (std::vector<std::string>{"A|||20|0|1", "B|108000|Manuelle|5|0|0", "P|108000|Manuelle|5|0|0"}));
  // Back to the firm's method: -1 stored.
  EnregistrerParamFraisFi(false, {"108", "512", "164", "661"}, {0, 0, 0, 0});
  EXPECT_EQ(LireParamFraisFi(false)[0].MethodeDossier, -1);
}

KEL_INSTANCIER_MAGASINS(DetailFraisFi);

}  // namespace
}  // namespace kel
