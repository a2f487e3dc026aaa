// The chart grid editor's rules: which cell applies to which account under the dossier's settings, the
// shown texts, the Tab move, the tab filter; and on a real dossier the removals of analytic splits in
// batches, of free-field texts, and the copy of fixed-asset defaults.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/GrillePlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// Calls the grid's rules with a context built in memory, then runs the functions that read or
// write tables on an opened dossier. The rule tests start from Contexte() and change a setting on
// a copy, so a different answer for the same account comes from that setting. The dossier tests
// insert rows by SQL, call the function and read the tables back; two of them also check the
// generated SQL text. The roots set here matter to the lock cases: 445660 falls under the first
// entry, 606400 under the second, 607100 under the third, and 606100 under none.
TContexteGrillePC Contexte() {
  TContexteGrillePC c;
  c.Racines = {"445;4457", "6064", "6071"};
  c.NiveauxAna = 2;
  c.Ana6 = true;
  c.TypesChampLibre1 = "C";
  c.TypesChampLibre2 = "PB";
  return c;
}

TEST(GrillePlanComptable, CellulesSelonLeCompte) {
  const TContexteGrillePC c = Contexte();
  // Differs from c by the due-date flag alone. 401100 is tried under both contexts, so its cell
  // going from locked to unlocked can only come from that flag.
  TContexteGrillePC echeances = c;
  echeances.GestionEcheances = true;
  TContexteGrillePC immo = c;
  immo.ImmoAuto = true;
  // One expected answer. Ctx points to one of the three contexts above, which must stay alive
  // until the loop ends; Intra is the account's reverse-charge state, passed apart from the
  // context because it belongs to the account.
  struct Cas {
    std::string Code;
    int Colonne;
    bool Intra;
    const TContexteGrillePC* Ctx;
    bool Bloquee;
  };
  // The free-field rows read the context's letters: "C" opens field 1 to 606100 but not to 706000,
  // and "PB" opens field 2 to 706000 and 512000 but not to the customer. A new kind letter needs a
  // row on each side, one locked and one unlocked.
  for (const Cas& k : std::vector<Cas>{
           // A customer: pre-tax account and multi pre-tax, never VAT code, CA3 or CA12; a mask.
           {"CDUPONT", gpcCompteHT, false, &c, false},
           {"CDUPONT", gpcMultiHT, false, &c, false},
           {"CDUPONT", gpcCodeTVA, false, &c, true},
           {"CDUPONT", gpcCA3, false, &c, true},
           {"CDUPONT", gpcCA12, false, &c, true},
           {"CDUPONT", gpcMasque, false, &c, false},
           {"CDUPONT", gpcTypeTVA, false, &c, false},
           // A class 6 expense: CA3/CA12 locked unless reverse charged, an investment or under franchise.
           {"606100", gpcCA3, false, &c, true},
           {"606100", gpcCA12, true, &c, false},
           {"606400", gpcCA3, false, &c, false},
           {"607100", gpcCA12, false, &c, false},
           {"606100", gpcCodeTVA, false, &c, false},
           {"606100", gpcCompteHT, false, &c, true},
           {"606100", gpcMultiHT, false, &c, true},
           {"706000", gpcCA3, false, &c, false},
           // A tax-inclusive root: pre-tax account but no VAT code, type or reverse charge.
           {"445660", gpcCompteHT, false, &c, false},
           {"445660", gpcCodeTVA, false, &c, true},
           {"445660", gpcIntraComm, false, &c, true},
           // An account without VAT settings: every VAT cell locked.
           {"512000", gpcTypeTVA, false, &c, true},
           {"512000", gpcCodeTVA, false, &c, true},
           {"419100", gpcTypeTVA, false, &c, false},
           {"488600", gpcCodeTVA, false, &c, false},
           // Due dates: third parties and 401/411 with due-date management only; a bank never.
           {"401100", gpcPlanEch, false, &c, true},
           {"401100", gpcPlanEch, false, &echeances, false},
           {"FMARTIN", gpcPlanEch, false, &echeances, false},
           {"512000", gpcPlanEch, false, &echeances, true},
           // Depreciation modes: roots 20 to 27 with automatic fixed assets; 28 never.
           {"218300", gpcModeEco, false, &c, true},
           {"218300", gpcModeEco, false, &immo, false},
           {"218300", gpcModeFis, false, &immo, false},
           {"281830", gpcModeFis, false, &immo, true},
           // Analytic by class; free fields by the kind letters.
           {"606100", gpcAnalytique, false, &c, false},
           {"706000", gpcCleRepartition, false, &c, true},
           {"606100", gpcChampLibre1, false, &c, false},
           {"706000", gpcChampLibre1, false, &c, true},
           {"706000", gpcChampLibre2, false, &c, false},
           {"512000", gpcChampLibre2, false, &c, false},
           {"CDUPONT", gpcChampLibre2, false, &c, true},
           // Never locked.
           {"CDUPONT", gpcRegroupement, false, &c, false},
           {"512000", gpcRadical, false, &c, false},
       })
    EXPECT_EQ(ColonneBloqueePC(k.Code, k.Colonne, k.Intra, *k.Ctx), k.Bloquee) << k.Code << " " << k.Colonne;
  // Ana6 is still true in this copy, yet the cell locks: with zero analytic levels the class
  // setting no longer counts.
  TContexteGrillePC sansAna = c;
  sansAna.NiveauxAna = 0;
  EXPECT_TRUE(ColonneBloqueePC("606100", gpcAnalytique, false, sansAna));
  // A column number outside the grid must raise EGestion. Answering true or false would hide a
  // wrong index in the caller.
  EXPECT_THROW(ColonneBloqueePC("606100", 31, false, c), EGestion);
  EXPECT_THROW(ColonneBloqueePC("606100", -1, false, c), EGestion);
}

TEST(GrillePlanComptable, LargeursSelonLOngletEtLeDossier) {
  // Not const, unlike in the lock test, because a flag is switched on halfway to compare widths
  // before and after.
  TContexteGrillePC c = Contexte();
  // Width 0 is how a column is hidden. The same column can change with the tab: the multi pre-tax
  // one is 0 on the general accounts and 20 on the customers, while the VAT code is 110 on the
  // general accounts and 0 on the suppliers.
  EXPECT_EQ(LargeurColonnePC(gpcMultiHT, ogGeneraux, c), 0);
  EXPECT_EQ(LargeurColonnePC(gpcMultiHT, ogClients, c), 20);
  EXPECT_EQ(LargeurColonnePC(gpcCodeTVA, ogFournisseurs, c), 0);
  EXPECT_EQ(LargeurColonnePC(gpcCodeTVA, ogGeneraux, c), 110);
  EXPECT_EQ(LargeurColonnePC(gpcJnlCentr, ogGeneraux, c), 0);
  EXPECT_EQ(LargeurColonnePC(gpcDevise, ogGeneraux, c), 0);
  EXPECT_EQ(LargeurColonnePC(gpcCleRepartition, ogGeneraux, c), 80);
  // The context already has the letter "C" for this field, but the width stays 0 until ChampLibre1
  // is set. The letters decide which accounts may use the cell, the flag whether the column is
  // shown.
  EXPECT_EQ(LargeurColonnePC(gpcChampLibre1, ogGeneraux, c), 0);
  c.ChampLibre1 = true;
  EXPECT_EQ(LargeurColonnePC(gpcChampLibre1, ogGeneraux, c), 80);
  // Field 2 has its own flag, still off, so showing field 1 must not bring it along.
  EXPECT_EQ(LargeurColonnePC(gpcChampLibre2, ogGeneraux, c), 0);
  EXPECT_EQ(LargeurColonnePC(gpcChampsLibres, ogClients, c), 0);
}

TEST(GrillePlanComptable, TextesEtFiltre) {
  // A code outside the list, such as "X", is shown like an empty one, as "R - Aucun", so
  // unexpected stored data still gives a readable cell.
  for (const auto& [stocke, affiche] : std::vector<std::pair<std::string, std::string>>{
           {"*", "* - Tous"}, {"T", "T - Trésorerie"}, {"V", "V - Ventes"}, {"", "R - Aucun"}, {"X", "R - Aucun"}})
    EXPECT_EQ(JournalCentraAffiche(stocke), affiche);
  // The way back from shown text to stored code. Empty text is stored as "R", the code that the
  // display gives to an empty value.
  EXPECT_EQ(JournalCentraStocke("T - Trésorerie"), "T");
  EXPECT_EQ(JournalCentraStocke(""), "R");
  EXPECT_EQ(ModeAmortissementAffiche("M"), "Unité d'oeuvre");
  EXPECT_EQ(ModeAmortissementAffiche(""), "Non amort.");
  // The code is what stands before the first " - ", with blanks trimmed, so a label with a dash of
  // its own does not disturb it. Text without that separator gives an empty code, even when it
  // looks like one.
  EXPECT_EQ(CodeMasqueAffiche(" ACH - Achats - divers"), "ACH");
  EXPECT_EQ(CodeMasqueAffiche("ACH"), "");
  EXPECT_EQ(LignesCA3Grille().size(), 25u);
  EXPECT_EQ(LignesCA12Grille().size(), 39u);
  // An empty root adds no condition on CPT_CODE; the filter then keeps the whole category apart
  // from collective accounts.
  EXPECT_EQ(FiltreCategoriePC('C', ""), "(CPT_COL = 'False') AND (CPT_CATEG = 'C')");
  // The root stays one literal whatever it holds.
  EXPECT_EQ(FiltreCategoriePC('G', "6' OR 'a'='a"),
            "(CPT_COL = 'False') AND (CPT_CATEG = 'G') AND (CPT_CODE = '6'' OR ''a''=''a*')");
  // For a general account the proposals follow the root: 411100 gets the 4111 collective and not
  // the 4011 one. The next two lines cover a collective account, which is offered nothing, not
  // even itself, and a customer, who is offered "41 CLI".
  EXPECT_EQ(CollectifsProposes("411100", {"4111 Coll", "4011 F"}), std::vector<std::string>{"4111 Coll"});
  EXPECT_TRUE(CollectifsProposes("41 CLI", {"41 CLI", "4111 Coll"}).empty());
  EXPECT_EQ(CollectifsProposes("CDUPONT", {"41 CLI"}), std::vector<std::string>{"41 CLI"});
  EXPECT_TRUE(CollectifDeLOnglet(ogClients, "41 CLI"));
  // The prefix alone is not a collective account; something must follow "41 ".
  EXPECT_FALSE(CollectifDeLOnglet(ogClients, "41 "));
  EXPECT_FALSE(CollectifDeLOnglet(ogGeneraux, "40 FOU"));
  EXPECT_TRUE(CompteHTDeLOnglet(ogFournisseurs, "218300"));
  EXPECT_FALSE(CompteHTDeLOnglet(ogClients, "606100"));
  // The question shows Oui or Non whichever way the value is written, "O" or "Faux" here. Taking
  // accounts out of analytic management gets a text of its own, since it removes more than a
  // setting.
  EXPECT_EQ(QuestionAppliquerSelection(gpcLettrable, "O"), "Voulez-vous affecter la valeur \"Oui\" à la sélection en-cours ?");
  EXPECT_EQ(QuestionAppliquerSelection(gpcIntraComm, "Faux"), "Voulez-vous affecter la valeur \"Non\" à la sélection en-cours ?");
  EXPECT_NE(QuestionAppliquerSelection(gpcAnalytique, "N").find("retirer des comptes de la gestion analytique"), std::string::npos);
}

TEST(GrillePlanComptable, Tabulation) {
  // Unlocked: columns 3, 9 and 30 of row 0; 3 of row 1.
  const auto accessible = [](int l, int c) { return c == 3 || (l == 0 && (c == 9 || c == 30)); };
  // Arguments are the starting row and column, then the number of rows; the predicate receives row
  // then column. The search begins after the starting cell, so column 3 leads to 9 and not back to
  // 3.
  EXPECT_EQ(CelluleTabulation(0, 3, 2, accessible), (TCelluleGrille{0, 9}));
  EXPECT_EQ(CelluleTabulation(0, 9, 2, accessible), (TCelluleGrille{0, 30}));
  // From column 30 there is no answer although cell (1, 3) is unlocked, so callers must handle
  // nullopt.
  EXPECT_EQ(CelluleTabulation(0, 30, 2, accessible), std::nullopt);
  // On the last row, with nothing further unlocked, the move ends on the cell it started from.
  EXPECT_EQ(CelluleTabulation(1, 3, 2, accessible), (TCelluleGrille{1, 3}));
  // Starting at column 10 with nothing left on row 0, the search goes on to the next row and finds
  // column 4.
  EXPECT_EQ(CelluleTabulation(0, 10, 2, [](int l, int c) { return l == 1 && c == 4; }), (TCelluleGrille{1, 4}));
}

class GrillePlanComptableDossier : public TDossierOuvertTest {
protected:
  // Adds an entry line and an analytic split under the same LE_CODE, so a test can see one removed
  // and the other kept. An empty Champ1 is stored as NULL, not as an empty text.
  static void Ligne(int Code, const std::string& Compte, const std::string& Champ1 = "") {
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE, LE_CHAMP_LIBRE1) VALUES (%d, \"%s\", %s)", Code, Compte,
               Champ1.empty() ? std::string("NULL") : "\"" + Champ1 + "\""));
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_DEB) VALUES (%d, 10)", Code));
  }
};

TEST_F(GrillePlanComptableDossier, AnalytiqueSupprimeeParLotsDeDix) {
  std::vector<std::string> codes;
  // Gives accounts 600000 to 600024. Twenty-five is not a multiple of ten, so the last batch is a
  // short one.
  for (int i = 0; i < 25; ++i) {
    codes.push_back(Format("6%05d", i));
    Ligne(1000 + i, codes.back());
  }
  // An account outside the list, whose split must survive.
  Ligne(2000, "706000");
  const std::vector<std::string> requetes = RequetesSuppressionAnalytique(codes);
  // Batches of 10, 10 and 5: the third runs from 600020 to 600024. 600019 closes the second, so
  // finding it in the third would mean a batch boundary off by one.
  ASSERT_EQ(requetes.size(), 3u);
  EXPECT_NE(requetes[2].find("\"600024\""), std::string::npos);
  EXPECT_EQ(requetes[2].find("\"600019\""), std::string::npos);
  SupprimerAnalytiqueComptes(codes);
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM ANALYTIQUE"), std::vector<std::string>{"2000"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"26"});
}

TEST_F(GrillePlanComptableDossier, ChampLibreVideSurLeCompteSeul) {
  Ligne(1, "606100", "A");
  Ligne(2, "606200", "B");
  // The history row has both fields filled, to show that clearing field 1 reaches the history and
  // leaves "K" in field 2.
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (CPT_CODE, HLE_CHAMP_LIBRE1, HLE_CHAMP_LIBRE2) VALUES (\"606100\", \"H\", \"K\")");
  ViderChampLibreCompte("606100", 1);
  EXPECT_EQ(Lignes("SELECT LE_CODE, LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"1|", "2|B"}));
  EXPECT_EQ(Lignes("SELECT HLE_CHAMP_LIBRE1, HLE_CHAMP_LIBRE2 FROM HISTO_LIGNE_ECRITURE"), std::vector<std::string>{"|K"});
}

TEST_F(GrillePlanComptableDossier, ModesAmortissementCopies) {
  Sql("INSERT INTO PARAM_COMPTE_IMMO (CPT_CODE, PCI_ECO_MODE, PCI_ECO_DUREE, PCI_FIS_MODE) VALUES (\"218300\", \"L\", 5, \"D\")");
  Sql("INSERT INTO PARAM_COMPTE_IMMO (CPT_CODE, PCI_ECO_MODE, PCI_FIS_MODE) VALUES (\"215400\", \"D\", \"L\")");
  // The source 205000 has no settings row yet, so nothing can be copied: the answer is false and
  // the target keeps its "D".
  EXPECT_FALSE(CopierModeAmortissement("205000", "ECO", {"215400"}));
  EXPECT_EQ(Lignes("SELECT PCI_ECO_MODE FROM PARAM_COMPTE_IMMO WHERE CPT_CODE = \"215400\""), std::vector<std::string>{"D"});
  // The list mixes a target with a row, the source itself and an account without one. 215400 is
  // updated, 218300 stays the same, and a row is created for 205000 with its fiscal mode left
  // empty.
  EXPECT_TRUE(CopierModeAmortissement("218300", "ECO", {"215400", "218300", "205000"}));
  // The economic kind only; the fiscal mode of 215400 stays.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, PCI_ECO_MODE, PCI_ECO_DUREE, PCI_FIS_MODE FROM PARAM_COMPTE_IMMO ORDER BY CPT_CODE"),
            (std::vector<std::string>{"205000|L|5|", "215400|L|5|L", "218300|L|5|D"}));
}

// The web copy's update carries the posted values: Booleans as 0 or 1, texts as literals with their quotes doubled.
TEST_F(GrillePlanComptableDossier, MiseAJourDeLaCopieWeb) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_INTRA_COMM, CPT_JNL_CENTR) VALUES (\"606100\", "
      "\"L'eau \"\"x\"\"\", \"G\", FALSE, TRUE, \"T\")");
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", true, mcComplet);
  // The request is built from the table's current row, so the key must be found first; ASSERT
  // stops the test here if it is not.
  ASSERT_TRUE(t->FindKey({Variant(std::string("606100"))}));
  const std::string sql = RequeteSynchroCompteWeb(*t);
  // rfind from position 0 compared with 0 means "starts with". The stored label is L'eau "x": its
  // double quotes are doubled in the literal and its apostrophe is left as it is.
  EXPECT_EQ(sql.rfind("UPDATE COMPTE SET CPT_COL = 0, CPT_LIB = \"L'eau \"\"x\"\"\", CPT_CATEG = \"G\", ", 0), 0u) << sql;
  EXPECT_NE(sql.find("CPT_INTRA_COMM = 1, "), std::string::npos);
  EXPECT_NE(sql.find("CPT_JNL_CENTR = \"T\", "), std::string::npos);
  EXPECT_NE(sql.find(" WHERE CPT_CODE = \"606100\""), std::string::npos);
}

}  // namespace
}  // namespace kel
