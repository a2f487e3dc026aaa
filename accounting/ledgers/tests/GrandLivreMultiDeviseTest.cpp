// The multi-currency general ledger and its recapitulation on a small dossier, on the stores of each program:
// the filter (categories left out, lettering, one currency, the simulated carry-forward only in a ledger starting
// the day after the exercise, archived entries), the print read back (one currency group per currency with its own
// running balance, the rate, the lettering marks, totals carrying euros only), the recapitulation's work table
// (customers, suppliers and class-4 accounts in one line per currency) and its print (average rate, class and
// grand totals), and the selection's transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/GrandLivreMultiDevise.h"
#include "accounting/ledgers/SelectionGrandLivre.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

// Fixture shared by the tests below: SetUp replaces the dossier's accounts, entries and journals
// with two entries and six lines whose totals can be worked out by hand, then gives the ledger and
// the recapitulation the same bounds and dates. Each test changes only the parameters it is about
// before running one or both.
class GrandLivreMultiDevise : public TDossierOuvertMagasinTest {
protected:
  GrandLivreMultiDevise() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there is no database to fill, so nothing below may run.
    if (!Ouvert()) return;
    // The messages are collected instead of being shown, so a test can compare them. The lambda
    // holds this fixture's address, hence its removal in TearDown.
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    // The HISTO_ tables are emptied too, because ExerciceArchive puts its own archived rows there
    // and expects exact totals.
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "JOURNAL"})
      Sql(std::string("DELETE FROM ") + t);
    // Currencies are in the common database, not in the dossier's, hence the second alias. Only
    // the dollar is put back; the tests take the euro's label from LibelleDeviseGLMultiDevise.
    Sql("DELETE FROM PARITES", "DB_C_COMMUN");
    Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB, PARITES_ISO) VALUES (\"D\", \"Dollar US\", \"USD\")", "DB_C_COMMUN");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"Divers\", 4, \"P\")");
    // One customer, one supplier and two general accounts. Only the first element spells out
    // std::pair; the braces after it take their type from it.
    for (const auto& [code, categ] : {std::pair{"CDUPONT", "C"}, {"FMARTIN", "F"}, {"411000", "G"}, {"512000", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"%s\", FALSE)", code, code, categ));
    // Must come before the first call of Ecriture, which takes A and M as its default year and
    // month.
    DecodeDate(DebutExercice(), A, M, J);
    // entry, currency, reference
    Ecriture(1, "E", "");
    Ecriture(2, "D", "");
    // account, entry, day, origin debit, origin credit, euro debit, euro credit, rate, lettering, in N+1, partial
    Ligne("512000", 1, 3, 100, 0, 100, 0, 1, "", false, false);
    // 50 dollars at 0.9 make 45 euros. This line is both lettered in N+1 and partially lettered,
    // which prints as "AA*p" and lets the lettering choices be told apart.
    Ligne("512000", 2, 4, 50, 0, 45, 0, 0.9, "AA", true, true);
    // The rate is stored as 0 although the euro amount is filled in: the print must leave the rate
    // empty and still count the 18 euros.
    Ligne("512000", 2, 5, 0, 20, 0, 18, 0, "", false, false);
    Ligne("CDUPONT", 1, 3, 30, 0, 30, 0, 1, "BB", false, false);
    Ligne("FMARTIN", 1, 3, 0, 10, 0, 10, 1, "", false, false);
    Ligne("411000", 1, 3, 5, 0, 5, 0, 1, "", false, false);
    TFourchettes f;
    FourchettesParDefaut(f);
    // The two editions keep separate parameters, so both are filled; a test that changes one
    // leaves the other as it was.
    for (auto* P : {&Edition.Parametres, &Recap.Parametres}) {
      // The default ranges are indexed by category: 0 for customers, 1 for suppliers, 2 for
      // general accounts.
      P->CptClientDeb = f[0].Deb, P->CptClientFin = f[0].Fin, P->CptFournisseurDeb = f[1].Deb, P->CptFournisseurFin = f[1].Fin;
      P->CptGenerauxDeb = f[2].Deb, P->CptGenerauxFin = f[2].Fin;
      P->DateDeb = DateToStr(DebutExercice()), P->DateFin = DateToStr(FinExercice());
    }
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  // Inserts an entry header, without lines. A year or month of 0 stands for the first month of the
  // exercise. With Archive the header goes to HISTO_ECRITURE, and Ref is not stored.
  void Ecriture(int Code, const char* Mon, const char* Ref, int Annee = 0, int Mois = 0, bool Archive = false) {
    const int a = Annee ? Annee : A, m = Mois ? Mois : M;
    Sql(Archive ? Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_MON) VALUES (%d, \"OD\", %d, %d, \"%s\")", Code, a, m, Mon)
                : Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF) VALUES (%d, \"OD\", %d, %d, \"%s\", \"%s\")",
                         Code, a, m, Mon, Ref));
  }
  // Inserts one line of entry Ecr. Only the day is given, since the year and month are those of
  // the entry, which must therefore be in the matching table: Archive has to be the same in both
  // calls.
  void Ligne(const char* Cpt, int Ecr, int Jour, double DOrg, double COrg, double DPiv, double CPiv, double Taux, const char* Let, bool P1,
             bool Partiel, bool Archive = false) {
    auto m = [](double v) { return KELValSQL::Monnaie(Currency::DepuisDouble(v)); };
    const std::string p = Archive ? "HLE_" : "LE_";
    // Current and archived lines have the same columns under another prefix, so one statement
    // serves both. FloatToStrFixe writes a decimal comma, which SQL would read as a separator
    // between values: 0.9 gives "0,90000", then "0.90000".
    Sql(Format("INSERT INTO %s (%s%s, CPT_CODE, %sJOUR, %sDEB_ORG, %sCRE_ORG, %sDEB_PIV, %sCRE_PIV, %sTAUX, %sLET, %sLETP1, %sLET_PARTIEL) "
               "VALUES (%d, \"%s\", %d, %s, %s, %s, %s, %s, \"%s\", %s, %s)",
               Archive ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE", Archive ? "HE_CODE" : "ECR_CODE", "", p, p, p, p, p, p, p, p, p, Ecr, Cpt,
               Jour, m(DOrg), m(COrg), m(DPiv), m(CPiv), FloatToStrFixe(Taux, 5).replace(FloatToStrFixe(Taux, 5).find(','), 1, "."), Let,
               P1 ? "TRUE" : "FALSE", Partiel ? "TRUE" : "FALSE"));
  }
  test::TTextesEdition Textes(TQuickRep& Rapport) { return test::TextesDe(Rapport); }
  // Reads back the work table left by the last run of Recap, one text per row: class and currency,
  // euro debit and credit, origin debit and credit, euro balance. "5D 45 18 50 20 27" is class 5
  // in dollars. Amounts are written without decimals, which loses nothing here as every amount is
  // whole.
  static V Recapitulation() {
    V lu;
    // The sort makes the row order predictable, so the tests can compare whole lists.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_RECAP_MD ORDER BY CLASSE, MONNAIE");
    auto m = [&](const char* n) { return FloatToStrFixe(q->FieldByName(n).AsFloat(), 0); };
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(q->FieldByName("CLASSE").AsString() + q->FieldByName("MONNAIE").AsString() + " " + m("DEBIT") + " " + m("CREDIT") + " " +
                   m("DEBITORG") + " " + m("CREDITORG") + " " + m("SOLDE_PIV"));
    return lu;
  }

  int A = 0, M = 0, J = 0;
  TEditionGrandLivreMultiDevise Edition;
  TRecapGrandLivreMultiDevise Recap;
  V Messages;
};

KEL_INSTANCIER_MAGASINS(GrandLivreMultiDevise);

TEST_P(GrandLivreMultiDevise, GroupesParDeviseEtTotaux) {
  ASSERT_TRUE(Edition.AfficherFeuille());
  const test::TTextesEdition t = Textes(Edition.QuickRep());
  // Customers, suppliers, general accounts: one page each.
  ASSERT_EQ(t.Pages.size(), 3u);
  EXPECT_TRUE(t.Contient(0, "Edition des grands-livres multidevises Clients"));
  EXPECT_TRUE(t.Contient(0, "Du " + Edition.Parametres.DateDeb + "  au " + Edition.Parametres.DateFin));
  EXPECT_TRUE(t.Contient(0, "Solde euro"));
  EXPECT_TRUE(t.Contient(2, "Compte n° 512000 Compte 512000"));
  // Euros then dollars, each with its running balances; the zero rate left empty; "*p" after the code.
  EXPECT_TRUE(t.Contient(2, "E - " + LibelleDeviseGLMultiDevise("E")));
  EXPECT_TRUE(t.Contient(2, "D - Dollar US"));
  const V& generaux = t.Pages[2];
  // Account 411000 is printed before this one on the same page and has a euro total with the same
  // caption, so the search for the total starts from the header of 512000. If the header is
  // missing, the second search also ends at end() and the assertion stops the test.
  const auto compte512 = std::find(generaux.begin(), generaux.end(), "Compte n° 512000 Compte 512000");
  const auto totalEuros = std::find(compte512, generaux.end(), "Total E - " + LibelleDeviseGLMultiDevise("E"));
  ASSERT_NE(totalEuros, generaux.end());
  // Origin debit, credit and balance, then the same three in euros. A zero credit is printed as an
  // empty text.
  EXPECT_EQ(V(totalEuros + 1, totalEuros + 7), (V{"100,00", "", "100,00", "100,00", "", "100,00"}));
  const std::string d4 = DateToStr(EncodeDate(A, M, 4)), d5 = DateToStr(EncodeDate(A, M, 5));
  EXPECT_EQ(t.Apres(2, d4, 12), (V{"", "OD", "", "50,00", "", "50,00", "D", "0,90000", "45,00", "AA*p", "", "45,00"}));
  // The balances run on from the line before within the currency: 50 - 20 = 30 dollars and 45 - 18
  // = 27 euros. The 100 euros of the first group are not carried into them.
  EXPECT_EQ(t.Apres(2, d5, 12), (V{"", "OD", "", "", "20,00", "30,00", "D", "", "", "", "18,00", "27,00"}));
  EXPECT_EQ(t.Apres(2, "Total D - Dollar US", 6), (V{"50,00", "20,00", "30,00", "45,00", "18,00", "27,00"}));
  // The account adds euros only.
  EXPECT_EQ(t.Apres(2, "Total du compte 512000", 3), (V{"145,00", "18,00", "127,00"}));
  // The 145 euros of 512000 (100 + 45) plus the 5 of 411000.
  EXPECT_EQ(t.Apres(2, "Total des comptes Généraux", 3), (V{"150,00", "18,00", "132,00"}));
  EXPECT_EQ(Edition.QuickRep().ReportTitle, "Edition des grands-livres multidevises Du " + Edition.Parametres.DateDeb + "  au " + Edition.Parametres.DateFin);
}

TEST_P(GrandLivreMultiDevise, Filtre) {
  // Runs the ledger again with the current parameters and returns the account codes in print
  // order, or an empty list when the run finds nothing. The code is what stands between the prefix
  // and the next space: "Compte n° 512000 Compte 512000" gives "512000".
  auto lignes = [&] {
    V l;
    if (!Edition.AfficherFeuille()) return l;
    const test::TTextesEdition t = Textes(Edition.QuickRep());
    for (const auto& p : t.Pages)
      for (const std::string& x : p)
        if (const std::string n = "Compte n° "; x.rfind(n, 0) == 0) l.push_back(x.substr(n.size(), x.find(' ', n.size()) - n.size()));
    return l;
  };
  // Suppliers not edited: empty bounds take none.
  Edition.Parametres.CptFournisseurDeb = Edition.Parametres.CptFournisseurFin = "";
  EXPECT_EQ(lignes(), (V{"CDUPONT", "411000", "512000"}));
  // Lettered lines left out: the dollar debit is lettered in N+1, so only "Non" drops it; CDUPONT's line goes.
  Edition.Parametres.ChoixLettrage = dsNon;
  EXPECT_EQ(lignes(), (V{"411000", "512000"}));
  // The general accounts are now on page 0, as a category without lines takes no page. Only the
  // unlettered euro debit of 100 is left; the 45 euros lettered "AA" are gone.
  EXPECT_EQ(Textes(Edition.QuickRep()).Apres(0, "Total du compte 512000", 1), V{"100,00"});
  Edition.Parametres.ChoixLettrage = dsNonLetSaufACheval;
  EXPECT_EQ(lignes(), (V{"411000", "512000"}));
  // The "AA" line is back because it is lettered in N+1: 100 + 45. CDUPONT's "BB" line, lettered
  // within the exercise, stays out.
  EXPECT_EQ(Textes(Edition.QuickRep()).Apres(0, "Total du compte 512000", 1), V{"145,00"});
  // One currency: no header line, its footer still there; the title names it.
  Edition.Parametres.ChoixLettrage = dsNNplus1;
  // Suppliers are selected again, yet FMARTIN has euros only, so the dollar ledger below still has
  // a single page.
  Edition.Parametres.CptFournisseurDeb = "F", Edition.Parametres.CptFournisseurFin = "Fzzzzzzzzzzzz";
  Edition.Parametres.Devise = "D";
  ASSERT_TRUE(Edition.AfficherFeuille());
  test::TTextesEdition t = Textes(Edition.QuickRep());
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_FALSE(t.Contient(0, "D - Dollar US"));
  EXPECT_TRUE(t.Contient(0, "Total D - Dollar US"));
  EXPECT_TRUE(t.Contient(0, "Grands-livres multidevises Généraux (Dollar US)"));
  // A simulated carry-forward on the day after the exercise: only in a ledger that starts that day.
  Edition.Parametres.Devise.clear();
  int a, m, j;
  DecodeDate(FinExercice() + 1, a, m, j);
  // The reference "SIMU_REP" is what marks the entry as a simulated carry-forward.
  Ecriture(3, "E", "SIMU_REP", a, m);
  Ligne("512000", 3, j, 7, 0, 7, 0, 1, "", false, false);
  // The end is moved past the exercise so that the simulated entry lies inside the period.
  // Otherwise the dates alone would exclude it and the next check would prove nothing.
  Edition.Parametres.DateFin = DateToStr(FinExercice() + 40);
  ASSERT_TRUE(Edition.AfficherFeuille());
  // 145 and not 152: the 7 euros of the simulated entry are left out.
  EXPECT_EQ(Textes(Edition.QuickRep()).Apres(2, "Total du compte 512000", 1), V{"145,00"});
  Edition.Parametres.DateDeb = DateToStr(FinExercice() + 1);
  ASSERT_TRUE(Edition.AfficherFeuille());
  EXPECT_EQ(Textes(Edition.QuickRep()).Apres(0, "Total du compte 512000", 1), V{"7,00"});
  // Nothing: the message.
  Edition.Parametres.DateDeb = Edition.Parametres.DateFin = DateToStr(FinExercice() + 100);
  EXPECT_FALSE(Edition.AfficherFeuille());
  // The list covers the whole test, so this also checks that none of the earlier runs gave a
  // message.
  EXPECT_EQ(Messages, V{"Grand-livre multidevise : il n'y a aucune donnée à éditer !"});
}

TEST_P(GrandLivreMultiDevise, ExerciceArchive) {
  // Same month, one year earlier, in the history tables only.
  Ecriture(20, "E", "", A - 1, M, true);
  Ligne("512000", 20, 2, 9, 0, 9, 0, 1, "CC", false, true, true);
  Ligne("512000", 20, 3, 4, 0, 4, 0, 1, "DD", false, false, true);
  for (auto* P : {&Edition.Parametres, &Recap.Parametres}) {
    // The twelve months that end on the eve of the current exercise.
    P->DateDeb = DateToStr(IncMonth(DebutExercice(), -12)), P->DateFin = DateToStr(DebutExercice() - 1);
    P->ChoixLettrage = dsSaufPartiel;
  }
  // Partially lettered kept, fully lettered left out, the current entries never read.
  ASSERT_TRUE(Edition.AfficherFeuille());
  // 9 and not 13: the line of 4 lettered "DD" is left out, the partial one of 9 is kept.
  EXPECT_EQ(Textes(Edition.QuickRep()).Apres(0, "Total du compte 512000", 3), (V{"9,00", "", "9,00"}));
  Recap.AfficherFeuille();
  // The recapitulation applies the same lettering choice and also reads the archive.
  EXPECT_EQ(Recapitulation(), V{"5E 9 0 9 0 9"});
}

TEST_P(GrandLivreMultiDevise, RecapitulationParClasseEtDevise) {
  Recap.AfficherFeuille();
  // Class 4 joins three accounts of different categories: debit 30 from CDUPONT and 5 from 411000,
  // credit 10 from FMARTIN. Class 5 has one row per currency, dollars first because of the sort.
  EXPECT_EQ(Recapitulation(), (V{"4E 35 10 35 10 25", "5D 45 18 50 20 27", "5E 100 0 100 0 100"}));
  const test::TTextesEdition t = Textes(Recap.QuickRep());
  ASSERT_EQ(t.Pages.size(), 1u);
  for (const std::string& entete : {std::string("Récapitulation des grands-livres multidevises"),
                                    "Du " + Recap.Parametres.DateDeb + " au " + Recap.Parametres.DateFin, std::string("Taux moyen")})
    EXPECT_TRUE(t.Contient(0, entete)) << entete;
  const std::string euros = "Total E - " + LibelleDeviseGLMultiDevise("E");
  EXPECT_EQ(t.Apres(0, "Classe 4", 8), (V{euros, "35,00", "10,00", "25,00", "1,00000", "35,00", "10,00", "25,00"}));
  // The average rate comes out at 0.9 (45 / 50, as well as 18 / 20 and 27 / 30) although the
  // credit line is stored with a rate of 0.
  EXPECT_EQ(t.Apres(0, "Total D - Dollar US", 7), (V{"50,00", "20,00", "30,00", "0,90000", "45,00", "18,00", "27,00"}));
  EXPECT_EQ(t.Apres(0, "Total Classe 5", 3), (V{"145,00", "18,00", "127,00"}));
  // The three rows of the work table added in euros: 35 + 45 + 100 = 180 and 10 + 18 = 28.
  EXPECT_EQ(t.Apres(0, "Total Grand-Livre ", 3), (V{"180,00", "28,00", "152,00"}));
  // One currency: no grand total.
  Recap.Parametres.Devise = "D";
  Recap.AfficherFeuille();
  // The euro rows of the first run are gone, so each run starts its work table afresh.
  EXPECT_EQ(Recapitulation(), V{"5D 45 18 50 20 27"});
  EXPECT_FALSE(Textes(Recap.QuickRep()).Contient(0, "Total Grand-Livre "));
}

TEST_P(GrandLivreMultiDevise, TransmissionDeLaSelection) {
  TChoixSelectionGL c;
  c.Clients = {true, false, "C", "Czzz", {}, {}};
  // Not selected, but with bounds filled in: the transfer must drop them, since empty bounds are
  // how the edition leaves a category out.
  c.Fournisseurs = {false, false, "F", "Fzzz", {}, {}};
  c.Generaux = {true, false, "1", "999", {}, {}};
  c.DateDeb = "01/01/2024", c.DateFin = "31/12/2024";
  c.Langue = 2;
  TParametresGLMultiDevise p;
  // Pairs each position in the lettering list with the choice it must give. The same p is used for
  // every call, so each one has to overwrite the value before it.
  for (const auto& [item, lettrage] : {std::pair{0, dsNonLetSaufACheval}, {1, dsNNplus1}, {2, dsNon}, {3, dsSaufPartiel}}) {
    TransmettreParametresGLMultiDevise(c, item, "D - Dollar US", p);
    EXPECT_EQ(p.ChoixLettrage, lettrage);
  }
  // Only the code in front of the label is kept from the list's text "D - Dollar US".
  EXPECT_EQ(p.Devise, "D");
  EXPECT_EQ(p.CptClientFin, "Czzz");
  EXPECT_EQ(p.CptFournisseurDeb + p.CptFournisseurFin, "");
  EXPECT_EQ(p.Langue, 2);
  TransmettreParametresGLMultiDevise(c, 1, "Toutes", p);
  // "Toutes" must clear the "D" left by the earlier calls; an empty currency means all of them.
  EXPECT_EQ(p.Devise, "");
  EXPECT_EQ(CategorieCompteGLMultiDevise("FMARTIN"), 'F');
  // A category other than customer, supplier or general: the last check expects an exception for
  // it rather than a default letter.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"890000\", \"Situation\", \"S\", FALSE)");
  EXPECT_EQ(CategorieCompteGLMultiDevise("512000"), 'G');
  EXPECT_THROW(CategorieCompteGLMultiDevise("890000"), EGestion);
}

}  // namespace
