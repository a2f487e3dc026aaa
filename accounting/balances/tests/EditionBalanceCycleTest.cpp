// The prints of the balance by cycle on a small dossier (exercise 2024, N-1 2023), on the stores of each
// program, read back from their PDF: the plain edition with the opening balance taken out of the movements and
// the balance on its side, the opening-balance layout, the cumulative columns hidden, the supervision column,
// the summary's management title, and the recapitulations with their zero balances.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "accounting/balances/D_EditionBalanceCycle.h"
#include "accounting/balances/E_EditionBalanceCycle.h"
#include "accounting/balances/E_EditionBalanceCycleVar.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class EditionBalanceCycle : public TDossierOuvertMagasinTest {
protected:
  EditionBalanceCycle() {
    if (!Ouvert()) return;
    Parametre("PAR_LONG_CPT", Variant(int32_t(6)));
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    DataModuleBDDCompta().ResultatAJour = false;
    Sql("DELETE FROM JOURNAL");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('AN', 'AN', 0, 'O')");
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    for (const char* c : {"A", "B", "C"}) Sql(Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('%s', 'Cycle %s')", c, c), "DB_C_COMPTA");
    Compte("512000", "A", "5000", "3000", "800");
    Compte("512100", "A", "200", "200", "300");
    Compte("512200", "A", "2000", "1000", "");
    Compte("606000", "B", "1500", "0", "");
    Compte("706000", "B", "0", "265.44", "");
    Compte("445660", "C", "100", "0", "");
    Compte("445710", "C", "0", "100", "");
    Ouverture("512000", "1000");
    Ouverture("512200", "1000");
    // A supervisor's mark on a settled account only: the column's values stay blank.
    Sql("UPDATE BALANCE SET COL_CODE_REV = 'JD', COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '512100'");
    TParametresEditionBalCycle& p = DataModuleBalanceCycle().ParametresEdition;
    p = TParametresEditionBalCycle();
    p.PeriodeBalanceCyc = {TPeriode{DateCyc("01/01/2024"), DateCyc("31/12/2024")}, TPeriode{DateCyc("01/01/2023"), DateCyc("31/12/2023")}};
    p.PeriodeBal = p.PeriodeBalanceCyc;
    p.ANouveau = true;
  }
  ~EditionBalanceCycle() override { DataModuleBalanceCycle().ParametresEdition = TParametresEditionBalCycle(); }

  static TDateTime DateCyc(const char* Texte) { return StrToDate(Texte); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Compte(const char* Code, const char* Cycle, const char* DebN, const char* CreN, const char* DebNM1) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('%s', 'Lib %s', 'G', FALSE, 'N')", Code, Code));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES ('%s', 'G', '%s', %s, %s, "
               "'N')",
               Code, Cycle, DebN, CreN));
    // N-1 as the December 2023 archive, a credit when negative.
    if (*DebNM1 == '-')
      Sql(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES ('%s', "
                 "12, 2023, 0, %s, 0, %s)",
                 Code, DebNM1 + 1, DebNM1 + 1));
    else if (*DebNM1)
      Sql(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES ('%s', "
                 "12, 2023, %s, 0, %s, 0)",
                 Code, DebNM1, DebNM1));
  }
  void Ouverture(const char* Compte, const char* Debit) {
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, 'AN', 2024, 1)", Numero));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
               "LE_CRE_ORG) VALUES (%d, %d, 1, '%s', 1, %s, 0, %s, 0)",
               Numero, Numero, Compte, Debit, Debit));
  }
  // The report's text as pdftotext lays it out, every run of blanks made one blank.
  std::string Texte(TQuickRep& Rapport) {
    const std::string pdf = Chemin("cycle.pdf");
    ExporterQuickRepPDF(Rapport, pdf);
    return std::regex_replace(test::TextePDF(pdf), std::regex("(\\xC2\\xA0| )+"), " ");
  }
  static std::string Ligne(const std::string& Page, const std::string& Texte) {
    const size_t p = Page.find(Texte);
    if (p == std::string::npos) return std::string();
    const size_t debut = Page.rfind('\n', p) + 1;
    return Page.substr(debut, Page.find('\n', p) - debut);
  }
  static std::string LigneSuivante(const std::string& Page, const std::string& Texte) {
    const size_t p = Page.find(Texte);
    if (p == std::string::npos) return std::string();
    size_t debut = Page.find('\n', p) + 1;
    while (debut < Page.size() && Page[debut] == ' ') ++debut;
    return Page.substr(debut, Page.find('\n', debut) - debut);
  }

  int Numero = 0;
};

TEST_P(EditionBalanceCycle, EditionSimpleEtAvecLesAN) {
  ASSERT_TRUE(DataModuleBalanceCycle().ExecuterBalanceCycle());
  TFormEditionBalanceCycle& f = FormEditionBalanceCycle();
  std::string t = Texte(f.QuickRepEditionBalanceCycle());
  EXPECT_NE(t.find("Balance par cycle"), std::string::npos) << t;
  EXPECT_NE(t.find("Du 01/01/2024 au 31/12/2024"), std::string::npos);
  EXPECT_NE(t.find("Sld 31/12/2024"), std::string::npos);
  EXPECT_NE(t.find("Sld 31/12/2023"), std::string::npos);
  // Cumulative debit and credit without the opening entry, the balance on its side, N-1.
  EXPECT_EQ(Ligne(t, "512000"), "512000 Lib 512000 4 000,00 3 000,00 2 000,00 800,00");
  // Equal movements: no balance N, its N-1 still printed; the supervisor's mark of a settled account not shown.
  EXPECT_EQ(Ligne(t, "512100"), "512100 Lib 512100 JD 200,00 200,00 300,00");
  EXPECT_EQ(t.find("SUP"), std::string::npos);
  EXPECT_NE(t.find("Sup."), std::string::npos);
  // Movements equal once the opening entry is out, yet a balance of 1 000: it is printed.
  EXPECT_EQ(Ligne(t, "512200"), "512200 Lib 512200 1 000,00 1 000,00 1 000,00");
  EXPECT_EQ(Ligne(t, "Total Cycle A"), "Total Cycle A Cycle A 5 200,00 4 200,00 3 000,00 1 100,00");
  EXPECT_EQ(LigneSuivante(t, "Total Cycle A"), "3 000,00");
  // A cycle whose balance is zero: nothing on the second line of its footer.
  EXPECT_EQ(Ligne(t, "Total Cycle C"), "Total Cycle C Cycle C 100,00 100,00 100,00 100,00");
  EXPECT_EQ(LigneSuivante(t, "Total Cycle C").find_first_of("0123456789"), std::string::npos) << LigneSuivante(t, "Total Cycle C");
  EXPECT_NE(t.find("Total Gestion - Perte 1 234,56"), std::string::npos) << t;
  EXPECT_LT(t.find("Total Bilan"), t.find("Total Gestion - Perte"));
  EXPECT_LT(t.find("Total Gestion - Perte"), t.find("Total Cumulé"));

  t = Texte(f.QuickRepEditionBalanceCycle_());
  EXPECT_EQ(Ligne(t, "512000"), "512000 Lib 512000 1 000,00 4 000,00 3 000,00 2 000,00 800,00");
  EXPECT_EQ(Ligne(t, "Total Cycle A"), "Total Cycle A Cycle A 2 000,00 5 200,00 4 200,00 3 000,00 1 100,00");
  // Without N-2 dates, its title is the end of N two years before.
  EXPECT_NE(t.find("Sld 31/12/2022"), std::string::npos);

  // The cumulative columns hidden; a profit instead of a loss; the N-1 title without N-1 dates.
  TParametresEditionBalCycle& p = DataModuleBalanceCycle().ParametresEdition;
  p.AffColCum = false;
  p.PeriodeBalanceCyc[1] = TPeriode{};
  Sql("UPDATE BALANCE SET BAL_CRE_N = 2734.56 WHERE CPT_CODE = '706000'");
  DataModuleBDDCompta().ResultatAJour = false;
  ASSERT_TRUE(DataModuleBalanceCycle().ExecuterBalanceCycle());
  t = Texte(f.QuickRepEditionBalanceCycle());
  EXPECT_EQ(t.find("Débit Crédit"), std::string::npos);
  EXPECT_NE(t.find("Sup. Débiteur Créditeur"), std::string::npos) << t;
  EXPECT_EQ(Ligne(t, "512000"), "512000 Lib 512000 2 000,00");
  EXPECT_NE(t.find("Total Gestion - Bénéfice 1 234,56"), std::string::npos) << t;
  EXPECT_NE(t.find("Sld 31/12/2023"), std::string::npos);
}

// One line per cycle: the balance columns print their zeros, the label comes from the cycles' table, the
// management title breaks its line.
TEST_P(EditionBalanceCycle, Recapitulations) {
  ASSERT_TRUE(DataModuleBalanceCycle().ExecuterBalanceCycle());
  TFormRecapBalanceCycle& f = FormRecapBalanceCycle();
  std::string t = Texte(f.QuickRepRecapBalanceCycle());
  EXPECT_NE(t.find("Récapitulation de l'édition de la balance par cycle"), std::string::npos) << t;
  EXPECT_EQ(Ligne(t, "Total Cycle C"), "Total Cycle C Cycle C 100,00 100,00 100,00 100,00 0,00");
  EXPECT_EQ(LigneSuivante(t, "Total Cycle C"), "0,00");
  EXPECT_EQ(Ligne(t, "Total Cycle A"), "Total Cycle A Cycle A 5 200,00 4 200,00 3 000,00 0,00 1 100,00");
  EXPECT_LT(t.find("Total Balance"), t.find("Total Bilan"));
  EXPECT_LT(t.find("Total Bilan"), t.find("Total Gestion"));
  EXPECT_EQ(LigneSuivante(t, "Total Gestion").find("Perte 1 234,56"), 0u) << LigneSuivante(t, "Total Gestion");

  t = Texte(f.QuickRepRecapBalanceCycle_());
  EXPECT_EQ(Ligne(t, "Total Cycle C"), "Total Cycle C 0,00 100,00 100,00 0,00 0,00 0,00");
  EXPECT_EQ(LigneSuivante(t, "Total Cycle C"), "Cycle C");
}

// A revenue growing from 100 to 150: +50 and 50 % by account, -50 in the recap and the summary; a rise past
// 1000 % is "N/S"; without N-1, no percentage.
TEST_P(EditionBalanceCycle, Variations) {
  Sql("DELETE FROM BALANCE WHERE CYC_CODE = 'B'");
  Compte("707000", "B", "0", "150", "-100");
  Compte("708000", "B", "0", "500", "-10");
  DataModuleBDDCompta().ResultatAJour = false;
  TParametresEditionBalCycle& p = DataModuleBalanceCycle().ParametresEdition;
  p.ANouveau = false;
  ASSERT_TRUE(DataModuleBalanceCycle().ExecuterBalanceCycle());
  std::string t = Texte(FormEditionBalanceCycleVarNm1().QuickRepEditionBalanceCycleVar());
  EXPECT_EQ(Ligne(t, "707000"), "707000 Lib 707000 -150,00 -100,00 50,00 50,00") << t;
  EXPECT_EQ(Ligne(t, "708000"), "708000 Lib 708000 -500,00 -10,00 490,00 N/S");
  EXPECT_EQ(Ligne(t, "512200"), "512200 Lib 512200 1 000,00 1 000,00");
  // The cycle's footer compares by its last account's rules.
  EXPECT_EQ(Ligne(t, "Total Cycle B"), "Total Cycle B Cycle B -650,00 -110,00 540,00 490,91");
  EXPECT_NE(Ligne(t, "Total Gestion").find("-650,00 -110,00 -540,00 490,91"), std::string::npos) << Ligne(t, "Total Gestion");
  EXPECT_NE(t.find("Total Gestion - Bénéfice 650,00"), std::string::npos);

  t = Texte(FormRecapBalanceCycleVarNm1().QuickRepRecapBalanceCycleVar());
  EXPECT_EQ(Ligne(t, "Total Cycle B"), "Total Cycle B Cycle B -650,00 -110,00 -540,00 490,91");
  EXPECT_EQ(Ligne(t, "Total Cycle C"), "Total Cycle C Cycle C 0,00 0,00");
  EXPECT_LT(t.find("Total Balance"), t.find("Total Bilan"));

  t = Texte(FormEditionBalanceCycleVarNm1Nm2().QuickRepEditionBalanceCycleVar());
  EXPECT_NE(t.find("Sld 31/12/2022"), std::string::npos);
  EXPECT_EQ(Ligne(t, "707000"), "707000 Lib 707000 -150,00 -100,00 50,00 150,00");
  t = Texte(FormRecapBalanceCycleVarNm1Nm2().QuickRepRecapBalanceCycleVar());
  EXPECT_EQ(Ligne(t, "Total Cycle B"), "Total Cycle B Cycle B -650,00 -110,00 -540,00 0,00 -650,00");
}

KEL_INSTANCIER_MAGASINS(EditionBalanceCycle);

}  // namespace
}  // namespace kel
