// The prints of the balance by account on a small dossier (exercise 2024, N-1 2023), on the stores of each
// program, read back from their PDF: customers, suppliers and general accounts each from a new page under their
// title, the balance on its side, the sub-class and class totals, the management title, empty zeros, the
// opening-balance layout, the variation editions, the VAT sub-totals' groups and a balance without summary.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "accounting/balances/D_EditionBalanceCompte.h"
#include "accounting/balances/E_EditionBalanceCompte.h"
#include "accounting/balances/E_RecapBalanceCompte.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Writes nine accounts to an open dossier by SQL, has the shared balance module compute them, then
// exports the report forms to PDF and compares the text read back. The settings sit in the module
// that DataModuleBalanceCompte() returns, so a test changes them there, calls ExecuterBalanceCpt
// and only then asks a form for its report. Some settings are changed after the computation and
// still show in the next print, with no second run. Pages turns a report into one string per page,
// and Ligne and LigneSuivante pick out the printed lines to compare.
class EditionBalanceCompte : public TDossierOuvertMagasinTest {
protected:
  EditionBalanceCompte() {
    // Without an open dossier nothing is written, but the destructor still runs and resets the
    // settings.
    if (!Ouvert()) return;
    Parametre("PAR_LONG_CPT", Variant(int32_t(6)));
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    // Cleared here before the inserts, and again in the variations test after its own SQL updates,
    // ahead of the next computation.
    DataModuleBDDCompta().ResultatAJour = false;
    // The tables are emptied so that the totals expected below come from these nine accounts
    // alone.
    Sql("DELETE FROM JOURNAL");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('AN', 'AN', 0, 'O')");
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    Compte("CDUPONT", "C", "100", "0", "");
    Compte("CMARTIN", "C", "0", "250", "");
    Compte("FALPHA", "F", "0", "25", "");
    // The last argument is signed: -400 is stored as a 400 credit in the December 2023 archive.
    Compte("101000", "G", "0", "500", "-400");
    // Equal debit and credit: the case of an account with movements but no balance to print.
    Compte("512000", "G", "80", "80", "");
    Compte("601000", "G", "1000", "0", "");
    Compte("602000", "G", "500", "0", "");
    // The cents make the result easy to recognise: 1000 + 500 + 34.56 of expenses less 300 of
    // revenue is the loss of 1 234,56 searched for in the prints.
    Compte("611000", "G", "34.56", "0", "");
    Compte("706000", "G", "0", "300", "");
    TParametresEditionBalCpt& p = DataModuleBalanceCompte().FParametresEdition;
    // Defaults first, then the load, which comes after the PARAMETRE writes above, and the periods
    // last so that nothing loaded replaces them.
    p = TParametresEditionBalCpt();
    p.ChargementParametres();
    // Index 0 is N and index 1 is N-1; the first test blanks index 1.
    p.PeriodeBalCpt = {TPeriode{DateCpt("01/01/2024"), DateCpt("31/12/2024")}, TPeriode{DateCpt("01/01/2023"), DateCpt("31/12/2023")}};
  }
  // The module outlives the fixture, so options such as TVADE or ANouveau would otherwise stay set
  // for whatever uses it next in the process.
  ~EditionBalanceCompte() override { DataModuleBalanceCompte().FParametresEdition = TParametresEditionBalCpt(); }

  static TDateTime DateCpt(const char* Texte) { return StrToDate(Texte); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  // An account with its N balance in BALANCE and its N-1 balance, a credit when negative, as the December
  // 2023 archive.
  static void Compte(const char* Code, const char* Categ, const char* DebN, const char* CreN, const char* SoldeNM1,
                     const char* Collectif = "") {
    // An empty Collectif must become a bare NULL, not a quoted text. The string made by the inner
    // Format lives until the end of the whole statement, so its c_str() stays valid during the
    // call. Texts are put between quotes as they are, so a code must not contain one. Every
    // account gets VAT type 'D', hence a single kind of VAT sub-total in the last test.
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_CPT_COL, CPT_TYPE_TVA, CPT_ACT) VALUES ('%s', "
               "'Lib %s', '%s', FALSE, %s, 'D', 'N')",
               Code, Code, Categ, *Collectif ? Format("'%s'", Collectif).c_str() : "NULL"));
    // The amounts go in as SQL numbers, so they are written with a point: "34.56", not "34,56".
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES ('%s', '%s', %s, %s, 'N')", Code,
               Categ, DebN, CreN));
    // No N-1 text means no archive row at all, which is how CDUPONT comes to print without an N-1
    // amount.
    if (!*SoldeNM1) return;
    const bool credit = *SoldeNM1 == '-';
    // Skips the sign: "-400" gives credit = true and m = "400", so the row below gets debit 0 and
    // credit 400, in the month's columns and the cumulative ones alike.
    const char* m = credit ? SoldeNM1 + 1 : SoldeNM1;
    Sql(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES ('%s', "
               "12, 2023, %s, %s, %s, %s)",
               Code, credit ? "0" : m, credit ? m : "0", credit ? "0" : m, credit ? m : "0"));
  }
  // Each call exports to the same path, so the text is read back at once and returned by value.
  std::vector<std::string> Pages(TQuickRep& Rapport) {
    const std::string pdf = Chemin("compte.pdf");
    ExporterQuickRepPDF(Rapport, pdf);
    std::vector<std::string> pages = test::PagesPDF(pdf);
    // Columns and thousands may be separated by ordinary or no-break spaces; each run becomes one
    // space, so an expected line can be typed plainly. Both bytes of the UTF-8 no-break space are
    // matched together, because A0 alone also ends letters such as "à". Line breaks are kept, as
    // Ligne and LigneSuivante depend on them.
    for (std::string& p : pages) p = std::regex_replace(p, std::regex("(\\xC2\\xA0| )+"), " ");
    return pages;
  }
  // Pages are joined in order, so a search by position can run on across a page break.
  static std::string Tout(const std::vector<std::string>& Pages) {
    std::string t;
    for (const std::string& p : Pages) t += p;
    return t;
  }
  // Returns the whole line holding the first occurrence of Texte, without its leading spaces. A
  // missing text gives an empty string, so the comparison fails instead of reading out of range.
  static std::string Ligne(const std::string& Page, const std::string& Texte) {
    const size_t p = Page.find(Texte);
    if (p == std::string::npos) return std::string();
    // On the first line rfind returns npos, and npos + 1 wraps to 0, the start of the page.
    size_t debut = Page.rfind('\n', p) + 1;
    while (Page[debut] == ' ') ++debut;
    return Page.substr(debut, Page.find('\n', p) - debut);
  }
  // Reads the line below the one holding Texte: totals print their movements on one line and their
  // net balance on the next.
  static std::string LigneSuivante(const std::string& Page, const std::string& Texte) {
    const size_t p = Page.find(Texte);
    if (p == std::string::npos) return std::string();
    size_t debut = Page.find('\n', p) + 1;
    while (debut < Page.size() && Page[debut] == ' ') ++debut;
    return Page.substr(debut, Page.find('\n', debut) - debut);
  }
};

TEST_P(EditionBalanceCompte, PagesTitresEtTotaux) {
  TParametresEditionBalCpt& p = DataModuleBalanceCompte().FParametresEdition;
  p.TotalSSClasse = true;
  // Blank N-1 dates, to check the date the column title falls back on.
  p.PeriodeBalCpt[1] = TPeriode{};
  ASSERT_TRUE(DataModuleBalanceCompte().ExecuterBalanceCpt());
  const std::vector<std::string> pages = Pages(FormEditionBalanceCompte().QuickRepEditionBalanceCompte());
  // Must stop the test on failure, since pages[0] to pages[2] are indexed below.
  ASSERT_EQ(pages.size(), 3u) << Tout(pages);
  EXPECT_NE(pages[0].find("Balance des comptes clients"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Balance des comptes fournisseurs"), std::string::npos) << pages[1];
  EXPECT_NE(pages[2].find("Balance des comptes généraux"), std::string::npos) << pages[2];
  // Without N-1 dates, the end of N a year before.
  EXPECT_NE(pages[0].find("Sld 31/12/2023"), std::string::npos);
  // A credit balance under "Créditeur"; equal movements print no balance; a zero never prints.
  EXPECT_EQ(Ligne(pages[0], "CMARTIN"), "CMARTIN Lib CMARTIN 250,00 250,00");
  // 80 - 80 leaves nothing, so only the two movements follow the label.
  EXPECT_EQ(Ligne(pages[2], "512000"), "512000 Lib 512000 80,00 80,00");
  // The leading space matters: "80,00" and "250,00" both contain "0,00".
  EXPECT_EQ(Tout(pages).find(" 0,00"), std::string::npos);
  EXPECT_NE(pages[0].find("Total Clients"), std::string::npos);
  EXPECT_EQ(pages[0].find("Total sous-classe"), std::string::npos);
  EXPECT_NE(pages[1].find("Total Fournisseurs"), std::string::npos);
  // Classes of general accounts on one page; the sub-classes 60 then 61 before the class 6 total.
  const std::string& g = pages[2];
  // Each search starts just after the previous match, so the loop checks the order of the labels
  // and not only their presence.
  size_t position = 0;
  for (const char* t : {"101000", "Total Classe 1", "512000", "Total sous-classe 51", "Total Classe 5", "601000", "602000",
                        "Total sous-classe 60", "611000", "Total sous-classe 61", "Total Classe 6", "706000", "Total Classe 7",
                        "Total Bilan", "Total Gestion - Perte 1 234,56", "Total Cumulé"}) {
    const size_t trouve = g.find(t, position);
    // An assertion that stops here is needed: going on with npos + 1 would restart the search at
    // the top of the page.
    ASSERT_NE(trouve, std::string::npos) << t << "\n" << g;
    position = trouve + 1;
  }
  // 601000 and 602000 add up to 1000 + 500 with no credit, so the movements, the balances and the
  // net amount below are all 1 500,00.
  EXPECT_EQ(Ligne(g, "Total sous-classe 60"), "Total sous-classe 60 1 500,00 1 500,00");
  EXPECT_EQ(LigneSuivante(g, "Total sous-classe 60"), "1 500,00");

  // The recap: customers, suppliers, then the general classes; the whole first; the management title on two lines.
  const std::string recap = Tout(Pages(FormRecapBalanceCompte().QuickRepRecapBalanceCompte()));
  position = 0;
  for (const char* t : {"Récapitulation de la Balance", "Total Clients", "Total Fournisseurs", "Total Classe 1", "Total Classe 5",
                        "Total Classe 6", "Total Classe 7", "Total Balance", "Total Bilan", "Total Gestion"}) {
    const size_t trouve = recap.find(t, position);
    ASSERT_NE(trouve, std::string::npos) << t << "\n" << recap;
    position = trouve + 1;
  }
  // Equal balances: nothing on the second line.
  EXPECT_EQ(Ligne(recap, "Total Classe 5"), "Total Classe 5 80,00 80,00");
  // Looking for any digit catches an amount in whichever column it might print.
  EXPECT_EQ(LigneSuivante(recap, "Total Classe 5").find_first_of("0123456789"), std::string::npos);
  // Position 0 means that the second line begins with the result; the variation recap checked next
  // keeps it on the title's line.
  EXPECT_EQ(LigneSuivante(recap, "Total Gestion").find("Perte 1 234,56"), 0u) << LigneSuivante(recap, "Total Gestion");
  EXPECT_NE(Tout(Pages(FormRecapBalanceCompteVarNm1().QuickRepRecapBalanceCompte())).find("Total Gestion - Perte 1 234,56"),
            std::string::npos);

  // Customers and suppliers only: no summary.
  p.CategorieBalance = tcbClientFournisseur;
  // The category changed after the computation and there is no new run: the reports read it when
  // they print.
  EXPECT_EQ(Tout(Pages(FormEditionBalanceCompte().QuickRepEditionBalanceCompte())).find("Total Bilan"), std::string::npos);
  EXPECT_EQ(Tout(Pages(FormRecapBalanceCompte().QuickRepRecapBalanceCompte())).find("Total Bilan"), std::string::npos);
}

TEST_P(EditionBalanceCompte, SoldesANouveauEtVariations) {
  // These totals include the opening entry inserted next, 1000 of the 5000 debit.
  Sql("UPDATE BALANCE SET BAL_DEB_N = 5000, BAL_CRE_N = 3000 WHERE CPT_CODE = '512000'");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, 'AN', 2024, 1)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
      "LE_CRE_ORG) VALUES (1, 1, 1, '512000', 1, 1000, 0, 1000, 0)");
  DataModuleBDDCompta().ResultatAJour = false;
  TParametresEditionBalCpt& p = DataModuleBalanceCompte().FParametresEdition;
  p.ANouveau = true;
  ASSERT_TRUE(DataModuleBalanceCompte().ExecuterBalanceCpt());
  std::string t = Tout(Pages(FormEditionBalanceCompte().QuickRepEditionBalanceCompte_()));
  // The opening 1 000 is taken out of the debit, 5000 - 1000 = 4 000, and the balance is 1000 +
  // 4000 - 3000 = 2 000.
  EXPECT_EQ(Ligne(t, "512000"), "512000 Lib 512000 1 000,00 4 000,00 3 000,00 2 000,00") << t;
  EXPECT_NE(t.find("Sld 31/12/2022"), std::string::npos);
  t = Tout(Pages(FormRecapBalanceCompte().QuickRepRecapBalanceCompte_()));
  // 512000 is the only account of class 5, so the class total repeats its amounts.
  EXPECT_EQ(Ligne(t, "Total Classe 5"), "Total Classe 5 1 000,00 4 000,00 3 000,00 2 000,00") << t;

  // Revenue from -100 to -150 alone among the management accounts.
  Sql("DELETE FROM BALANCE WHERE CPT_CODE LIKE '6%'");
  Sql("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES ('706000', 12, "
      "2023, 0, 100, 0, 100)");
  Sql("UPDATE BALANCE SET BAL_CRE_N = 150 WHERE CPT_CODE = '706000'");
  DataModuleBDDCompta().ResultatAJour = false;
  p.ANouveau = false;
  ASSERT_TRUE(DataModuleBalanceCompte().ExecuterBalanceCpt());
  t = Tout(Pages(FormEditionBalanceCompteVarNm1().QuickRepEditionBalanceCompte()));
  // A management account's row shows a rise in revenue as positive: from -100 to -150 is +50,00,
  // or 50 % of 100.
  EXPECT_EQ(Ligne(t, "706000"), "706000 Lib 706000 -150,00 -100,00 50,00 50,00") << t;
  // No N-1: the variation, no percentage.
  EXPECT_EQ(Ligne(t, "CDUPONT"), "CDUPONT Lib CDUPONT 100,00 100,00");
  // The total line takes the plain difference instead: -150 - (-100) = -50, and -50 / -100 gives
  // 50 %.
  EXPECT_EQ(Ligne(t, "Total Gestion - Bénéfice 150,00"), "Total Gestion - Bénéfice 150,00 -150,00 -100,00 -50,00 50,00");
  // A balance sheet account keeps the sign of the difference in both columns: -500 - (-400) =
  // -100, which over 400 is -25 %.
  EXPECT_EQ(Ligne(t, "101000"), "101000 Lib 101000 -500,00 -400,00 -100,00 -25,00");
  t = Tout(Pages(FormEditionBalanceCompteVarNm1Nm2().QuickRepEditionBalanceCompte()));
  // There is no N-2 amount, so the last figure is the whole 150 of N set against nothing, with the
  // sign turned as in the N-1 variation.
  EXPECT_EQ(Ligne(t, "706000"), "706000 Lib 706000 -150,00 -100,00 50,00 150,00");
  // The recaps compare by plain difference.
  t = Tout(Pages(FormRecapBalanceCompteVarNm1().QuickRepRecapBalanceCompte()));
  EXPECT_EQ(Ligne(t, "Total Classe 7"), "Total Classe 7 -150,00 -100,00 -50,00 50,00") << t;
  t = Tout(Pages(FormRecapBalanceCompteVarNm1Nm2().QuickRepRecapBalanceCompte()));
  // Same accounts without the change of sign: -50 against N-1 and -150 against an empty N-2.
  EXPECT_EQ(Ligne(t, "Total Classe 7"), "Total Classe 7 -150,00 -100,00 -50,00 -150,00");
}

// The collaborator's restriction titles every recap alike, the variation ones included.
TEST_P(EditionBalanceCompte, TitreDesRecapsDuCollaborateur) {
  TParametresEditionBalCpt& p = DataModuleBalanceCompte().FParametresEdition;
  ASSERT_TRUE(DataModuleBalanceCompte().ExecuterBalanceCpt());
  // Set after the computation: here the restriction only affects the title, not the rows already
  // built.
  p.GestionCollabQuibRecap = true;
  p.LibelleCollabRecap = "C01-Dupont";
  for (TQuickRep* r : {&FormRecapBalanceCompte().QuickRepRecapBalanceCompte(), &FormRecapBalanceCompte().QuickRepRecapBalanceCompte_(),
                       &FormRecapBalanceCompteVarNm1().QuickRepRecapBalanceCompte(),
                       &FormRecapBalanceCompteVarNm1Nm2().QuickRepRecapBalanceCompte()}) {
    const std::string t = Tout(Pages(*r));
    EXPECT_NE(t.find("Récapitulation de la Balance - (C01-Dupont)"), std::string::npos) << r->Name << t;
  }
  p.GestionCollabQuibRecap = false;
  // With the restriction off, this recap returns to its own wording, which differs from that of
  // the plain recap.
  EXPECT_NE(Tout(Pages(FormRecapBalanceCompteVarNm1().QuickRepRecapBalanceCompte())).find("Récapitulation de l'édition de la balance"),
            std::string::npos);
}

// With the VAT split, the customers' group closes on its total, their sub-total lines on the collective's, and
// the suppliers start a new page after that group; one customers' total whatever their codes' second letter.
TEST_P(EditionBalanceCompte, SousTotauxDeTVA) {
  TParametresEditionBalCpt& p = DataModuleBalanceCompte().FParametresEdition;
  p.TVADE = true;
  ASSERT_TRUE(DataModuleBalanceCompte().ExecuterBalanceCpt());
  const std::vector<std::string> pages = Pages(FormEditionBalanceCompte().QuickRepEditionBalanceCompte());
  const std::string tout = Tout(pages);
  size_t clients = 0;
  while (clients < pages.size() && pages[clients].find("CDUPONT") == std::string::npos) ++clients;
  // The customers' page is searched for, not assumed to be the first; the test must stop here if
  // it is absent, as the index would be out of range.
  ASSERT_LT(clients, pages.size()) << tout;
  const std::string& c = pages[clients];
  size_t position = 0;
  // (The collectives the chart lacks come first, as general rows; the label's hyphen is a soft one.)
  for (const char* t : {"CDUPONT", "CMARTIN", "Total Clients", "Ss total", "TVA sur les débits", "Total Collectifs Clients"}) {
    const size_t trouve = c.find(t, position);
    ASSERT_NE(trouve, std::string::npos) << t << "\n" << c;
    position = trouve + 1;
  }
  // CDUPONT and CMARTIN differ from their second letter on, so a second total would mean that the
  // group had been cut between them. "Total Collectifs Clients" does not match this text.
  EXPECT_EQ(c.find("Total Clients", c.find("Total Clients") + 1), std::string::npos);
  EXPECT_EQ(c.find("FALPHA"), std::string::npos);
  ASSERT_LT(clients + 1, pages.size());
  EXPECT_NE(pages[clients + 1].find("Balance des comptes fournisseurs"), std::string::npos) << pages[clients + 1];
  EXPECT_NE(pages[clients + 1].find("Total Fournisseurs"), std::string::npos);
}

// TEST_P bodies run only for the parameters of an instantiation, so the fixture has to be named
// here.
KEL_INSTANCIER_MAGASINS(EditionBalanceCompte);

}  // namespace
}  // namespace kel
