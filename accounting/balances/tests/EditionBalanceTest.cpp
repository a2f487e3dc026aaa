// The master sheet on a small dossier (exercise 2024, N-1 2023), on the stores of each program, its print read
// back from the PDF: the blocks and their footers in each cycle, the page break between the balance-sheet and
// the management accounts with the cycle's heading repeated, the blank percentages, the cycle's marks and note,
// the options' filter, and the catalogue's parameter text.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "accounting/balances/E_EditionBalance.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

TDateTime DateFM(const char* Texte) { return StrToDate(Texte); }

class FeuilleMaitresse : public TDossierOuvertMagasinTest {
protected:
  FeuilleMaitresse() {
    if (!Ouvert()) return;
    Parametre("PAR_LONG_CPT", Variant(int32_t(6)));
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Compta().ResultatAJour = false;
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    Sql("DELETE FROM CYCLE_VAL_SURV");
    Sql("DELETE FROM NOTES_CYCLE");
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    for (const char* c : {"A", "B"}) Sql(Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('%s', 'Cycle %s')", c, c), "DB_C_COMPTA");
    Compte("CDUPONT", "C", "A", "100", "0", "");
    Compte("512000", "G", "A", "1000", "0", "800");
    Compte("512100", "G", "A", "300", "0", "");
    Compte("606000", "G", "A", "50", "0", "100");
    Compte("101000", "G", "B", "0", "500", "-500");
    Sql("UPDATE BALANCE SET BAL_REV = 'R', COL_CODE_REV = 'JD', COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '512000'");
    // 512100 has no review status: its status becomes "-", its reviewer's mark stays empty.
    Sql("UPDATE BALANCE SET BAL_REV = NULL WHERE CPT_CODE = '512100'");
    Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_DATE_VAL, CYC_CODE_SURV) VALUES ('A', 'JD', " +
        KELValSQLJet::Instance().LaDate(DateFM("15/01/2025")) + ", '')");
    Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('A', '{\\rtf1 Rapprochement fait\\par}')");
    TFormEditionBalance& f = Fiche;
    f.FPeriodeBalance = {TPeriode{DateFM("01/01/2024"), DateFM("31/12/2024")}, TPeriode{DateFM("01/01/2023"), DateFM("31/12/2023")}};
    f.FCollectifFrs = true;
  }

  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  // An account with its N balance in BALANCE and, when given, its N-1 balance as the December 2023 archive.
  static void Compte(const std::string& Code, const std::string& Categ, const std::string& Cycle, const char* DebN,
                     const char* CreN, const std::string& SoldeNM1) {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (" + L(Code) + ", " + L("Lib " + Code) +
        ", " + L(Categ) + ", FALSE, 'N')");
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES (%s, %s, %s, %s, %s, "
               "'N')",
               L(Code).c_str(), L(Categ).c_str(), L(Cycle).c_str(), DebN, CreN));
    if (SoldeNM1.empty()) return;
    const bool debit = SoldeNM1[0] != '-';
    const std::string m = debit ? SoldeNM1 : SoldeNM1.substr(1);
    Sql(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (%s, "
               "12, 2023, %s, %s, %s, %s)",
               L(Code).c_str(), debit ? m.c_str() : "0", debit ? "0" : m.c_str(), debit ? m.c_str() : "0",
               debit ? "0" : m.c_str()));
  }
  // The print's pages as pdftotext lays them out, every run of blanks made one blank.
  std::vector<std::string> Pages() {
    const std::string pdf = Chemin("fm.pdf");
    ExporterQuickRepPDF(Fiche.QuickRepEditionBALANCE(), pdf);
    std::vector<std::string> pages = test::PagesPDF(pdf);
    for (std::string& p : pages) p = std::regex_replace(p, std::regex("[ \\xA0]+|\\xC2\\xA0"), " ");
    return pages;
  }
  // The line of a page holding Texte ("" when none).
  static std::string Ligne(const std::string& Page, const std::string& Texte) {
    const size_t p = Page.find(Texte);
    if (p == std::string::npos) return std::string();
    const size_t debut = Page.rfind('\n', p);
    return Page.substr(debut == std::string::npos ? 0 : debut + 1, Page.find('\n', p) - (debut == std::string::npos ? 0 : debut + 1));
  }
  static int Compter(const std::string& Page, const std::string& Texte) {
    int n = 0;
    for (size_t p = Page.find(Texte); p != std::string::npos; p = Page.find(Texte, p + 1)) ++n;
    return n;
  }

  TFormEditionBalance Fiche;
};

TEST_P(FeuilleMaitresse, CyclesBlocsEtTotaux) {
  TFormEditionBalance& f = Fiche;
  f.FNoteCycle = true;
  ASSERT_TRUE(f.PreparerBalanceFM());
  EXPECT_EQ(f.NombreLignes(), 5);
  std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  EXPECT_NE(p.find("Feuille Maîtresse"), std::string::npos) << p;
  EXPECT_NE(p.find("Sld du 01/01/2023"), std::string::npos) << p;
  EXPECT_NE(p.find("Val. JD 15/01/2025"), std::string::npos) << p;
  EXPECT_EQ(p.find("Surval."), std::string::npos);
  EXPECT_NE(p.find("Rapprochement fait"), std::string::npos);
  // The customer sorts first in its cycle, in a management block of its own; then the balance-sheet and
  // management blocks of cycle A; cycle B has only a balance-sheet block.
  const std::vector<std::string> ordre = {"CDUPONT", "Total Gestion", "512000", "512100", "Total sous-classe 51", "Total Bilan",
                                          "606000", "Total sous-classe 60", "Total Gestion", "Total Cycle A Cycle A",
                                          "Cycle B", "101000", "Total Bilan", "Total Cycle B"};
  size_t position = 0;
  for (const std::string& t : ordre) {
    const size_t trouve = p.find(t, position);
    ASSERT_NE(trouve, std::string::npos) << t << " after " << position << "\n" << p;
    position = trouve + t.size();
  }
  EXPECT_EQ(Compter(p, "Total Gestion"), 2);
  EXPECT_EQ(Compter(p, "Total Bilan"), 2);
  // Balance N, N-1, difference, percentage (blank without N-1), review marks.
  EXPECT_NE(Ligne(p, "512000").find("1 000,00 800,00 200,00 25,00"), std::string::npos) << Ligne(p, "512000");
  EXPECT_NE(Ligne(p, "512000").find("JD SUP"), std::string::npos);
  EXPECT_EQ(Ligne(p, "512100"), "512100 Lib 512100 300,00 300,00");
  EXPECT_NE(Ligne(p, "Total sous-classe 51").find("1 300,00 800,00 500,00 62,50"), std::string::npos);
  EXPECT_NE(Ligne(p, "606000").find("50,00 100,00 -50,00 -50,00"), std::string::npos) << Ligne(p, "606000");
  EXPECT_NE(Ligne(p, "Total Cycle A").find("1 450,00 900,00 550,00 61,11"), std::string::npos) << Ligne(p, "Total Cycle A");
  // No difference and a percentage of 0: both blank.
  EXPECT_EQ(Ligne(p, "101000"), "101000 Lib 101000 -500,00 -500,00");
}

// A period 0 in N+1 prints the cycle's N+1 validation and supervision, each with its date (the dates are shared
// by N and N+1).
TEST_P(FeuilleMaitresse, MarquesDuCycleEnNPlus1) {
  Sql("UPDATE CYCLE_VAL_SURV SET CYC_CODE_VAL_NP1 = 'RN', CYC_CODE_SURV_NP1 = 'SN', CYC_DATE_VAL = " +
      KELValSQLJet::Instance().LaDate(DateFM("20/02/2025")) +
      ", CYC_DATE_SURV = " + KELValSQLJet::Instance().LaDate(DateFM("21/02/2025")) + " WHERE CYC_CODE = 'A'");
  TFormEditionBalance& f = Fiche;
  f.FPeriodeBalance = {TPeriode{DateFM("01/01/2025"), DateFM("31/12/2025")}, TPeriode{DateFM("01/01/2024"), DateFM("31/12/2024")}};
  ASSERT_TRUE(f.PreparerBalanceFM());
  std::vector<std::string> pages = Pages();
  ASSERT_FALSE(pages.empty());
  const std::string& p = pages[0];
  EXPECT_NE(Ligne(p, "Cycle A Cycle A").find("Val. RN 20/02/2025"), std::string::npos) << p;
  EXPECT_NE(Ligne(p, "Cycle A Cycle A").find("Surval. SN 21/02/2025"), std::string::npos) << p;
  EXPECT_EQ(p.find("Val. JD"), std::string::npos);
}

// With the page break, the management accounts of cycle A start a new page under the cycle's heading again;
// cycle B, whose header comes after the break, follows on that page.
TEST_P(FeuilleMaitresse, SautDePageEntreBilanEtGestion) {
  TFormEditionBalance& f = Fiche;
  f.FSautPageCycle = true;
  ASSERT_TRUE(f.PreparerBalanceFM());
  std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Total Bilan"), std::string::npos);
  EXPECT_EQ(pages[0].find("606000"), std::string::npos);
  EXPECT_NE(pages[1].find("Cycle A Cycle A"), std::string::npos) << pages[1];
  EXPECT_LT(pages[1].find("Cycle A Cycle A"), pages[1].find("606000"));
  EXPECT_NE(pages[1].find("101000"), std::string::npos);
  EXPECT_NE(pages[1].find("Page - 2"), std::string::npos);
}

// The options keep rows in SQL; a second preparation in the same process rebuilds the table.
TEST_P(FeuilleMaitresse, FiltreDesOptions) {
  TFormEditionBalance& f = Fiche;
  struct TCas {
    const char *Debut, *Fin;
    TCptSoldeFM Solde;
    bool NonRevise, NonMouv;
    int Lignes;
  };
  // 512000 is the only reviewed account; every row moved in N; the quote stays inside the literal.
  for (const TCas& c : {TCas{"#", "", TNonSoldeFM, false, false, 5}, {"B", "B", TNonSoldeFM, false, false, 1},
                        {"A", "A", TNonSoldeFM, true, false, 3}, {"A'", "Z", TNonSoldeFM, false, false, 1},
                        {"#", "", TSoldeNFM, false, true, 5}}) {
    f.FCycleDebut = c.Debut, f.FCycleFin = c.Fin, f.FCompteSoldeFM = c.Solde, f.FCompteNonRevise = c.NonRevise;
    f.FExclureCompteNonMouv = c.NonMouv;
    EXPECT_EQ(f.PreparerBalanceFM(), c.Lignes > 0) << c.Debut;
    EXPECT_EQ(f.NombreLignes(), c.Lignes) << c.Debut;
  }
  // Settled in N, still a balance in N-1.
  Sql("UPDATE BALANCE SET BAL_CRE_N = 1000 WHERE CPT_CODE = '512000'");
  Compta().ResultatAJour = false;
  f.FCycleDebut = "#";
  f.FExclureCompteNonMouv = false;
  f.FCompteSoldeFM = TSoldeNFM;
  ASSERT_TRUE(f.PreparerBalanceFM());
  EXPECT_EQ(f.NombreLignes(), 4);
  f.FCompteSoldeFM = TSoldeNN1FM;
  EXPECT_EQ(f.NombreLignes(), 5);

  f.FCycleDebut = "X", f.FCycleFin = "Z";
  EXPECT_FALSE(f.PreparerBalanceFM());
  TQRPageList pages;
  EXPECT_EQ(PreparerQuickRep(f.QuickRepEditionBALANCE(), pages), 0);
}

// "A|D|TRUE|x|FALSE|TRUE": cycles A to D with page breaks, customers and suppliers detailed, no general
// collectives; the current exercise up to the revision date against N-1.
TEST_P(FeuilleMaitresse, TexteDuCatalogue) {
  TFormEditionBalance& f = Fiche;
  f.FNoteCycle = f.FCompteNonRevise = true;
  f.FCompteSoldeFM = TSoldeNN1FM;
  f.PreparerCatalogue("A|D|TRUE|x|FALSE|TRUE");
  EXPECT_EQ(f.FCycleDebut + f.FCycleFin, "AD");
  EXPECT_TRUE(f.FSautPageCycle);
  EXPECT_FALSE(f.FCollectifGnx);
  EXPECT_TRUE(f.FCollectifFrs);
  EXPECT_FALSE(f.FNoteCycle || f.FCompteNonRevise);
  EXPECT_EQ(f.FCompteSoldeFM, TNonSoldeFM);
  EXPECT_EQ(f.FPeriodeBalance[0].Deb, DebutExercice());
  EXPECT_EQ(f.FPeriodeBalance[0].Fin, DateRevision());
  EXPECT_EQ(f.FPeriodeBalance[1].Fin, DateFM("31/12/2023"));
  EXPECT_EQ(f.FPeriodeBalance[2].Deb, 0);
  EXPECT_EQ(f.NombreLignes(), 5);

  struct TCas {
    const char* Texte;
    const char* Cycles;
    bool Saut, Gnx, Frs;
  };
  for (const TCas& c : {TCas{"", "#", false, false, false}, {"AB|D|TRUE", "#", true, false, false},
                        {"A|D|true|x|TRUE|TRUE|TRUE", "AD", false, true, false}, {"B|B|FALSE|x|TRUE|FALSE", "BB", false, true, false}}) {
    f.PreparerCatalogue(c.Texte);
    EXPECT_EQ(f.FCycleDebut + f.FCycleFin, c.Cycles) << c.Texte;
    EXPECT_EQ(f.FSautPageCycle, c.Saut) << c.Texte;
    EXPECT_EQ(f.FCollectifGnx, c.Gnx) << c.Texte;
    EXPECT_EQ(f.FCollectifFrs, c.Frs) << c.Texte;
  }
  // Cycle B alone.
  EXPECT_EQ(f.NombreLignes(), 1);
}

KEL_INSTANCIER_MAGASINS(FeuilleMaitresse);

}  // namespace
}  // namespace kel
