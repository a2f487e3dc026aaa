// The assistant generator on a real dossier (firm "1", dossier "D1", exercise 2024 in euros), once per store:
// the Jet files with the temporary database on the Jet engine too, the SQLite engine, or the MariaDB server
// of the test run (those cases run in the server tests' program). Pending lines go to the temporary tables
// of "DB_TEMP"; the generation stores them through the direct generator; the export writes them to an
// interchange file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

// The inserts that prepare a case and the queries of Dossier() reach the dossier's books through
// this name. The other databases are named in place: "DB_TEMP" holds the pending lines,
// "DB_D_REVISION" the annexes and loans, "DB_C_COMMUN" and "DB_C_REVISION" what is kept outside
// the dossier.
constexpr const char* Compta = "DB_D_COMPTA";
Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }


// Each case runs on a freshly opened dossier of the store given by GetParam(). The constructor
// installs the store, opens the commons and then the dossier, and adds the accounts and journals;
// SetUp turns a failed opening into a test failure; the destructor closes everything and takes
// back the shared hooks. A case then fills the pending table through the assistant, generates or
// previews, and compares rows read back by Temp() and Dossier().
class TGenererEcritureAssistantTest : public TEspaceTest, public ::testing::WithParamInterface<TMagasin> {
protected:
  // The order counts: the store's files first, then the temporary database's path, then the
  // commons, then the dossier, and only then the inserts, which need the dossier's database open.
  TGenererEcritureAssistantTest() {
    Installation = std::make_unique<TInstallationMagasin>(
        GetParam(), [this](const std::string& r) { return Chemin(r); },
        [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
    // The constructor can only return here, because googletest's fatal assertions do not work in a
    // constructor. FOuvert stays false and SetUp reports the reason.
    if (!Installation->Present()) return;
    TDataModuleBDDCommun& commun = DataModuleBDDCommun();
    commun.SetModeSilencieux(true);
    commun.InitialiserCommun();
    if (GetParam() == TMagasin::Jet) {
      // The temporary database as a Jet file: a copy of the delivered one under a ".MDB" name.
      const std::string jet = Chemin("tmp/TEMPJET.MDB");
      // std::filesystem::copy_file without options throws when the target exists, so nothing else
      // may create this name under "tmp" before the fixture does.
      std::filesystem::copy_file(std::filesystem::path(RepertoireBase()) / "TEMP.DB", jet);
      commun.SetBaseTemp(jet);
    }
    OuvrirCommun("1", "", Applis);
    OuvrirDossierGeneral("D1", Applis, false, false, true, true, true);
    // Set only after both openings returned without an exception; SetUp reads it, so an opening
    // that was skipped cannot let a case run on a closed dossier.
    FOuvert = true;
    // Accounts the cases share. Category "G" or "C" matters for sorting, since the "C" account
    // comes first in the centralisations. CPT_COL is FALSE for all six: a case that needs a line
    // to be refused adds 401000 itself with TRUE.
    for (const auto& [code, lib, categ] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"607000", "Achats", "G"}, {"408100", "Fournisseurs FNP", "G"}, {"445660", "TVA", "G"},
             {"411000", "Clients", "G"}, {"706000", "Prestations", "G"}, {"C0001", "Client Un", "C"}})
      KELBdd::ExecuterSQL(Compta, Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', '%s', '%s', FALSE)",
                                         code, lib, categ));
    // The third column is the journal's nature and the fourth its last piece. SI has nature 5, the
    // one a reversal entry requires, while OD with nature 4 is refused for it. VT starts at
    // FA000123, so its next automatic piece is FA000124.
    for (const auto& [code, nature, piece] : std::vector<std::tuple<const char*, int, const char*>>{
             {"OD", 4, ""}, {"SI", 5, ""}, {"VT", 2, "FA000123"}})
      KELBdd::ExecuterSQL(Compta, Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE) "
                                         "VALUES ('%s', 'Journal %s', %d, 'O', '%s')",
                                         code, code, nature, piece));
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    // The rows above went in by SQL, behind the tables that the data module already holds open;
    // they are refreshed so that lookups of accounts and journals find them. Cases that insert
    // accounts or change journals do the same.
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});
  }
  // Runs after the constructor and before the case body. A fatal failure here keeps the body from
  // running, so no case works on a store that is not there.
  void SetUp() override {
    ASSERT_TRUE(Installation->Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
    ASSERT_TRUE(FOuvert);
  }
  // Runs after every case, also when an assertion ended it early, so the hooks and settings that
  // outlive the fixture are put back here rather than at the end of a case.
  ~TGenererEcritureAssistantTest() override {
    // The export case sets this hook to a lambda that refers to one of its local variables. That
    // variable is gone by now, so the hook must not survive into the next case.
    ChoisirFichierIN = nullptr;
    // An exception leaving a destructor ends the whole test program, so a failed closing is
    // swallowed and the remaining cases still run.
    try {
      FermerDossierEtCommun(Applis, false);
    } catch (...) {
    }
    DataModuleBDDCommun().SetBaseTemp("");
    DefinirServicesCompta({});
  }

  // Both helpers return one string per row, the columns joined by "|", which lets a whole result
  // be compared with a list of strings. Amounts come with a decimal comma and booleans as "True"
  // or "False". The SQL is written in the Jet dialect for every store, for instance LIKE 'REF*' or
  // DATESERIAL.
  static std::vector<std::string> Temp(const std::string& Requete) { return LignesRequete(Requete, "DB_TEMP"); }
  static std::vector<std::string> Dossier(const std::string& Requete) { return LignesRequete(Requete, Compta); }

  // A balanced entry of two lines.
  static void EcritureSimple(TGenererEcritureAssistant& G, int32_t Mois, const std::string& Reference, double Montant,
                             const std::string& Journal = "OD") {
    // The day is 10 in both lines. Cases about closed periods depend on it: with month 6 the entry
    // falls on 10/06/2024, the very date one of them uses for the definitive edition.
    G.InitEcriture(2024, Mois, 'E', Journal, false, Reference);
    // A failed ASSERT only returns from this helper, not from the case that called it; the case
    // goes on with an incomplete entry and its later checks fail too.
    ASSERT_TRUE(G.AjouterLigne(10, "", "Charge", Euros(Montant), Currency(), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(G.AjouterLigne(10, "", "Charge", Currency(), Euros(Montant), "408100", "", 0, "", "", -1));
  }

  // The same set serves the opening and the closing, so what was opened is what gets closed.
  const TAppli Applis = {aCompta, aImmo, aORI};
  // Members are destroyed after the destructor's body, so the installed store is still there while
  // the dossier and the commons are being closed.
  std::unique_ptr<TInstallationMagasin> Installation;
  bool FOuvert = false;
};

// A piece left blank is built from the entry: two digits of the year, the month, four characters
// following the "_" of the reference, and a counter. For December 2024 and "ORI_RFAR_2024" this
// gives 2412-RFAR-000001.
TEST_P(TGenererEcritureAssistantTest, LignesEnAttenteEtPieceDeLaReference) {
  TGenererEcritureAssistant g;
  g.InitEcriture(2024, 12, 'E', "OD", false, "ORI_RFAR_2024");
  ASSERT_TRUE(g.AjouterLigne(31, "", "Loyer #3 : \"solde\"", Euros(100), Currency(), "607000", "", 0, "", "", -1));
  // A piece of a single blank counts as no piece: the line gets the same generated number as the
  // one before it, not a new one, because the number belongs to the entry.
  ASSERT_TRUE(g.AjouterLigne(31, " ", "Loyer", Currency(), Euros(100), "C0001", "", 0, "", "", -1));
  EXPECT_EQ(g.NombreEcriture(), 2);
  EXPECT_EQ(g.NombreEcritureAGenerer(), 2);
  // The quotes around "solde" became blanks, hence the two blanks after the colon, and the one at
  // the end was trimmed. "#" and ":" stay. The last column is the -1 passed as the final argument
  // of AjouterLigne.
  EXPECT_EQ(Temp("SELECT NUM_ECR, LE_PIECE, LE_LIB, CPT_CATEG, TYPE_EDITION, ORDRE_EDITION, LE_DEB_PIV, LE_TAUX, "
                 "ECR_CODE_OLD, LE_ORIGINE FROM TMP_AS_ECRITURE_GENERE ORDER BY TMP_CODE"),
            (std::vector<std::string>{"1|2412-RFAR-000001|Loyer #3 :  solde|G|DETAIL|1|100|1|1|-1",
                                      "1|2412-RFAR-000001|Loyer|C|DETAIL|1|0|1|1|-1"}));

  // The counter continues the dossier's pieces of the same prefix.
  KELBdd::ExecuterSQL(Compta, "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (900, 2024, 12, 'OD')");
  // The piece is stored with counter 7 under the same prefix, so the next generated one must be 8,
  // although the assistant itself has only issued 1.
  KELBdd::ExecuterSQL(Compta, "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_PIECE, CPT_CODE) VALUES (900, 1, "
                              "'2412-RFAR-000007', '607000')");
  g.InitEcriture(2024, 12, 'E', "OD", false, "ORI_RFAR_2024");
  // Only the first line of the new entry is added here, since the piece is already fixed at that
  // point; no balance is required until the generation.
  ASSERT_TRUE(g.AjouterLigne(1, "", "Loyer", Euros(5), Currency(), "607000", "", 0, "", "", -1));
  // Single-entry mode: the first entry's lines are gone.
  EXPECT_EQ(Temp("SELECT NUM_ECR, LE_PIECE FROM TMP_AS_ECRITURE_GENERE"),
            std::vector<std::string>{"1|2412-RFAR-000008"});

  // A quote in the prefix is searched for as it stands (the piece's quote then becomes a blank, as every
  // piece's does).
  KELBdd::ExecuterSQL(Compta, "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_PIECE, CPT_CODE) VALUES (900, 2, "
                              "'2412-R\"A*-000004', '607000')");
  g.InitEcriture(2024, 12, 'E', "OD", false, "ORI_R\"A*");
  // Counter 5 proves that the stored 2412-R"A*-000004 was found. Had the quote or the star upset
  // the search, the counter would not have followed 4. The star is a wildcard in Jet patterns and
  // must match only itself here.
  ASSERT_TRUE(g.AjouterLigne(1, "", "Loyer", Euros(5), Currency(), "607000", "", 0, "", "", -1));
  EXPECT_EQ(Temp("SELECT LE_PIECE FROM TMP_AS_ECRITURE_GENERE"), std::vector<std::string>{"2412-R A*-000005"});

  // No "_" in the reference: four blanks in the prefix.
  g.InitEcriture(2024, 3, 'E', "OD", false, "LIBRE");
  ASSERT_TRUE(g.AjouterLigne(1, "", "X", Euros(5), Currency(), "607000", "", 0, "", "", -1));
  EXPECT_EQ(Temp("SELECT LE_PIECE FROM TMP_AS_ECRITURE_GENERE"), std::vector<std::string>{"2403-    -000001"});
}

// InitEcriture throws on bad parameters, whereas AjouterLigne warns and returns false. Callers
// therefore need a try around the first and a look at the result of the second.
TEST_P(TGenererEcritureAssistantTest, RefusDesParametres) {
  TGenererEcritureAssistant g;
  // One bad value at a time: a year just below the lowest accepted one, months on both sides of 1
  // to 12, and no journal. The other values stay valid, so each refusal has a single cause.
  for (const auto& [annee, mois, journal] : std::vector<std::tuple<int, int, std::string>>{
           {1898, 1, "OD"}, {2024, 0, "OD"}, {2024, 13, "OD"}, {2024, 1, ""}}) {
    try {
      g.InitEcriture(annee, mois, 'E', journal, false, "R");
      // Reached only if InitEcriture did not throw. ADD_FAILURE records it without leaving the
      // loop, so the other combinations are still tried.
      ADD_FAILURE() << annee << "/" << mois << "/" << journal;
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()),
                Format("Erreur lors de l'initialisation de l'écriture ! \rUn des paramètres suivants est erroné : \r"
                       " - Année = %d\r - Mois = %d\r - Monnaie = E\r - Journal = %s.",
                       annee, mois, journal));
    }
  }
  // The lowest year accepted is 1899, one above the refused 1898, and December is the highest
  // month. Together with the loop above this fixes both limits.
  EXPECT_NO_THROW(g.InitEcriture(1899, 12, 'E', "OD", false, "R"));
  // A reversal entry asks for a journal of nature 5.
  EXPECT_NO_THROW(g.InitEcriture(2024, 12, 'E', "SI", true, "R"));
  try {
    g.InitEcriture(2024, 12, 'E', "OD", true, "R");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()),
              "Erreur lors de l'initialisation de l'écriture ! \rPour créer une écriture extournable la nature du "
              "journal (OD - Journal OD) doit être : \"Op. diverses (Situ/Inv)\".");
  }

  // Bad lines: a warning each, nothing written.
  g.InitEcriture(2023, 2, 'E', "OD", false, "R");
  Messages.clear();
  const std::vector<std::string>& messages = Messages;
  // The five refusals in turn: debit and credit both filled, both zero, day 0, a day the month
  // does not have, and no account. Exactly one of the two amounts must be non-zero.
  for (const auto& [jour, debit, credit, compte] : std::vector<std::tuple<int, double, double, std::string>>{
           {1, 10, 10, "607000"}, {1, 0, 0, "607000"}, {0, 10, 0, "607000"}, {29, 10, 0, "607000"}, {1, 10, 0, ""}})
    EXPECT_FALSE(g.AjouterLigne(jour, "P", "L", Euros(debit), Euros(credit), compte, "", 0, "", "", -1)) << jour;
  EXPECT_EQ(g.NombreEcritureAGenerer(), 0);
  // Fatal on purpose, since the next check reads messages[0], which would not exist if no warning
  // had come.
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0], "Erreur lors de l'ajout d'une ligne d'écriture ! \rUn des paramètres suivants est erroné : "
                         "\r - Jour = 1\r - Débit = 10\r - Crédit = 10\r - Compte = 607000\rCette ligne sera ignorée.");
  // After five refused lines the entry is still usable: a refused line leaves the initialised
  // entry as it was, and the next valid one is accepted.
  EXPECT_TRUE(g.AjouterLigne(28, "P", "L", Euros(10), Currency(), "607000", "", 0, "", "", -1));
}

// With automatic pieces on, the journal's numbering wins over the piece given by the caller: "X"
// is passed for both entries and appears in neither.
TEST_P(TGenererEcritureAssistantTest, PiecesAutomatiquesDuJournal) {
  TGenererEcritureAssistant g;
  g.SetGererPieceAuto(true);
  // Without this flag the second InitEcriture would drop the lines of the first entry, and the two
  // consecutive numbers could not be seen side by side.
  g.MultiEcriture = true;
  g.InitEcriture(2024, 5, 'E', "VT", false, "R");
  ASSERT_TRUE(g.AjouterLigne(1, "X", "L", Euros(1), Currency(), "411000", "", 0, "", "", -1));
  // Nothing has been generated between the two entries, yet the second gets FA000125 and not
  // FA000124 again. Pending entries of one run must not share a number.
  g.InitEcriture(2024, 5, 'E', "VT", false, "R");
  ASSERT_TRUE(g.AjouterLigne(1, "X", "L", Euros(1), Currency(), "411000", "", 0, "", "", -1));
  EXPECT_EQ(Temp("SELECT NUM_ECR, LE_PIECE FROM TMP_AS_ECRITURE_GENERE ORDER BY TMP_CODE"),
            (std::vector<std::string>{"1|FA000124", "2|FA000125"}));

  TGenererEcritureAssistant h;
  h.SetGererPieceAuto(true);
  h.InitEcriture(2024, 5, 'E', "OD", false, "R");
  // The number is known as soon as the entry is initialised, before any line is added. Here it has
  // sixteen digits, 1 padded on the left with zeros.
  EXPECT_EQ(h.PieceAutomatique(), "0000000000000001");
}

// A foreign-currency entry takes the rate of its first line's day for all its lines; the next entry reads it
// again.
TEST_P(TGenererEcritureAssistantTest, TauxDeviseFixeALaPremiereLigne) {
  // Two rates in February 2024: 1.10 from the 1st and 1.20 from the 10th. A line takes the latest
  // rate dated on or before its day, so day 5 reads 1.10 and day 15 would read 1.20. The divisor
  // column receives the inverse of the rate.
  for (const auto& [jour, taux] : std::vector<std::pair<int, double>>{{1, 1.10}, {10, 1.20}})
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, "
                                              "PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) VALUES ('D', "
                                              "DATESERIAL(2024, 2, %d), %s, %s)",
                                              jour, KELValSQL::Double(taux), KELValSQL::Double(1 / taux)));
  KELBdd::RafraichirTables({DataModuleBDDCommun().TablePARITES_JOUR()});
  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.InitEcriture(2024, 2, 'D', "OD", false, "R");
  ASSERT_TRUE(g.AjouterLigne(5, "X", "L", Euros(100), Currency(), "607000", "", 0, "", "", -1));
  // Day 15 alone would give 1.20, that is 120, against a debit of 110 and the entry would no
  // longer balance in euros. Keeping the first line's 1.10 gives 110 on both sides.
  ASSERT_TRUE(g.AjouterLigne(15, "X", "L", Currency(), Euros(100), "408100", "", 0, "", "", -1));
  g.InitEcriture(2024, 2, 'D', "OD", false, "R");
  // A new entry forgets the fixed rate and reads it again for its own first line: day 15 gives
  // 1.20, so 10 becomes 12.
  ASSERT_TRUE(g.AjouterLigne(15, "X", "L", Euros(10), Currency(), "607000", "", 0, "", "", -1));
  EXPECT_EQ(Temp("SELECT NUM_ECR, ECR_MON, LE_DEB_PIV, LE_CRE_PIV, LE_TAUX FROM TMP_AS_ECRITURE_GENERE ORDER BY TMP_CODE"),
            (std::vector<std::string>{"1|D|110|0|1,1", "1|D|0|110|1,1", "2|D|12|0|1,2"}));
}

// Three shares of 100 each come to 33.33 once rounded, 33.3334 included, which makes 99.99. The
// last row takes the missing cent and gets 33.34, so the analytic rows always add up to their
// line.
TEST_P(TGenererEcritureAssistantTest, RepartitionAnalytiqueArrondie) {
  KELBdd::ExecuterSQL(Compta, "INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES "
                              "('K3', 'A', '', '', 33.3333)");
  KELBdd::ExecuterSQL(Compta, "INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES "
                              "('K3', 'B', '', '', 33.3333)");
  KELBdd::ExecuterSQL(Compta, "INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES "
                              "('K3', 'C', '', '', 33.3334)");
  TGenererEcritureAssistant g;
  // Must be on before the line is added and split. It concerns the assistant's pending analytic
  // rows: the inner generator's own analytic flag remains off, as checked further down.
  g.SetGererAnalytique(true);
  g.InitEcriture(2024, 5, 'E', "OD", false, "R");
  ASSERT_TRUE(g.AjouterLigne(1, "X", "L", Euros(100), Currency(), "607000", "", 0, "", "", -1));
  // The split applies to the line just added, so this call has to follow its AjouterLigne. The
  // three sections are left blank because the key K3 supplies them, one row per line of the key.
  g.AjouterAnalytique("", "", "", Euros(100), Currency(), "K3");
  EXPECT_EQ(Temp("SELECT TEA_N1, TEA_DEB, TEA_CRE FROM TMP_AS_ECRITURE_GENERE_ANALYTIQUE ORDER BY TEA_CODE"),
            (std::vector<std::string>{"A|33,33|0", "B|33,33|0", "C|33,34|0"}));
  EXPECT_FALSE(g.Generateur().GetAnalytique());

  // An unknown key: the question's answer without an operator is not Yes, which ends the caller's processing
  // silently.
  EXPECT_THROW(g.AjouterAnalytique("", "", "", Euros(100), Currency(), "ZZ"), EAbort);
}

// Extra-accounting rows share the pending table with the entry lines and are told apart by
// TYPE_EDITION and an edition order of 3, where detail lines have 1.
TEST_P(TGenererEcritureAssistantTest, ExtraComptablesEnAttente) {
  TGenererEcritureAssistant g;
  // No entry is initialised in this case, so the pending table has to be created explicitly before
  // rows are added.
  g.CreerTableTemporaire();
  // The third argument picks the column EC_V0 to EC_V10, so 11 is out of range; on the next line
  // the month 13 is. Both calls are ignored without an exception, and the count stays at 0.
  g._AjouterExtraComptable("EC1", 0, 11, Euros(1), "L", false, false);
  g._AjouterExtraComptable("EC1", 13, 0, Euros(1), "L", false, false);
  EXPECT_EQ(g.NombreExtraComptable(), 0);
  // With the last argument true, an empty label is stored as "ÿ" (the bytes C3 BF in UTF-8). That
  // mark lets the generation tell "erase the stored label" from "no label given".
  g._AjouterExtraComptable("EC1", 0, 0, Euros(12), "", false, true);
  // Same code and month as the call before: the amount goes into the existing row, in EC_V10,
  // instead of opening a new one. The label mark and the carried-over flag of the first call are
  // kept, so the flag reads False although true is passed here.
  g._AjouterExtraComptable("EC1", 0, 10, Euros(3), "", true, false);
  EXPECT_EQ(Temp("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_REPRISE, EC_V0, EC_V10, TYPE_EDITION, ORDRE_EDITION FROM "
                 "TMP_AS_ECRITURE_GENERE"),
            std::vector<std::string>{"EC1|0|\xC3\xBF|False|12|3|EXTRA_COMPTABLE|3"});
  // This form fills all eleven amounts at once and always opens its own row: the code EC1 and
  // month 0 exist already, and the count still goes to 2.
  g.AjouterExtraComptable("EC1", 0, "Deux", false, Euros(1), {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
  EXPECT_EQ(g.NombreExtraComptable(), 2);
}

// Each pending entry is replaced by a summary with one row per account and side. Account 607000
// gives a debit of 100 + 20 = 120 and a separate credit of 30, not a net 90; with the 90 of C0001
// the summary still balances at 120.
TEST_P(TGenererEcritureAssistantTest, CentralisationDesEcritures) {
  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  for (int i = 0; i < 2; ++i) {
    g.InitEcriture(2024, 3, 'E', "OD", false, "REF");
    ASSERT_TRUE(g.AjouterLigne(5, "", "A", Euros(100), Currency(), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(g.AjouterLigne(6, "", "B", Euros(20), Currency(), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(g.AjouterLigne(6, "", "C", Currency(), Euros(30), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(g.AjouterLigne(6, "", "D", Currency(), Euros(90), "C0001", "", 0, "", "", -1));
  }
  g._AjouterExtraComptable("EC1", 0, 0, Euros(12), "", false, false);
  // #MOIS and #ANNEE in the label become 03 and 2024. The summary is dated on the last day of the
  // month, so the days 5 and 6 of the original lines turn into 31.
  g.CentraliserParEcriture("P1", "TVA #MOIS/#ANNEE");
  // The summaries are numbered 3 and 4, after the entries 1 and 2 they replace, and no detail row
  // of 1 or 2 is left. Within each, the category "C" account comes first, then the debit before
  // the credit.
  EXPECT_EQ(Temp("SELECT NUM_ECR, LE_JOUR, LE_PIECE, LE_LIB, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM "
                 "TMP_AS_ECRITURE_GENERE WHERE TYPE_EDITION = 'DETAIL' ORDER BY TMP_CODE"),
            (std::vector<std::string>{"3|31|P1|TVA 03/2024|C0001|0|90", "3|31|P1|TVA 03/2024|607000|120|0",
                                      "3|31|P1|TVA 03/2024|607000|0|30", "4|31|P1|TVA 03/2024|C0001|0|90",
                                      "4|31|P1|TVA 03/2024|607000|120|0", "4|31|P1|TVA 03/2024|607000|0|30"}));
  // Centralising rewrites entry lines only; the extra-accounting row waiting in the same table
  // must survive it.
  EXPECT_EQ(g.NombreExtraComptable(), 1);
}

// Goes through a full cycle on one assistant: nothing to generate, a first generation, then a
// second one that replaces it. The second part checks what has to be carried over from the
// replaced entry.
TEST_P(TGenererEcritureAssistantTest, GenerationAutomatiqueEtRemplacement) {
  TGenererEcritureAssistant vide;
  vide.CreerTableTemporaire();
  // An empty pending table is not an error: the result says that nothing was generated and carries
  // the text in its message list instead of throwing.
  std::unique_ptr<TORIGenRetour> r = vide.GenererSansPrevisualisation(false);
  ASSERT_NE(r->ListMsgGen, nullptr);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  EXPECT_FALSE(r->Generee || r->GenerationEcriture || r->GenerationExtraComptable);

  TGenererEcritureAssistant g;
  // The number becomes a suffix of the pending table's name, which keeps the rows of several
  // assistants apart.
  g.SetNumeroTableTmp("7");
  g.MultiEcriture = true;
  EcritureSimple(g, 6, "ORI_RFAR_2024", 40);
  g._AjouterExtraComptable("EC9", 0, 0, Euros(7), "Lib", false, false);
  r = g.GenererSansPrevisualisation(false);
  EXPECT_TRUE(r->Generee);
  EXPECT_TRUE(r->GenerationEcriture);
  EXPECT_TRUE(r->GenerationExtraComptable);
  // Holds the dossier code of the entry just stored in euros. Several cases use it to find that
  // entry again, so it has to be read before the next generation overwrites it.
  const int32_t premier = g.NumeroEcritureEuro;
  ASSERT_GT(premier, 0);
  EXPECT_EQ(Dossier(Format("SELECT ECR_EIC, ECR_REF FROM ECRITURE WHERE ECR_CODE = %d", premier)),
            std::vector<std::string>{"-1|ORI_RFAR_2024"});
  // Storing the entry also moves the journal's last piece forward, to the piece generated from the
  // reference.
  EXPECT_EQ(Dossier("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'OD'"),
            std::vector<std::string>{"2406-RFAR-000001"});
  EXPECT_EQ(Dossier("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC9'"),
            std::vector<std::string>{"Lib|7"});
  // Without a window the end of the generation goes to the report.
  EXPECT_NE(Rapport().find("Génération des écritures et des extra-comptables terminée."), std::string::npos);

  // The same assistant again: the earlier entry is replaced; a review mark of an account whose amounts did
  // not change comes back.
  KELBdd::ExecuterSQL(Compta, "UPDATE BALANCE SET COL_CODE_REV = 'AB', BAL_REV = 'O' WHERE CPT_CODE = '607000'");
  KELBdd::ExecuterSQL(Compta, "UPDATE BALANCE SET COL_CODE_REV = 'CD', BAL_REV = 'O' WHERE CPT_CODE = '408100'");
  // In multi-entry mode InitEcriture adds to what is pending. The table has to be emptied here, or
  // the first run's lines would be generated a second time.
  g.CreerTableTemporaire();
  g.InitEcriture(2024, 6, 'E', "OD", false, "ORI_RFAR_2024");
  ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Euros(40), Currency(), "607000", "", 0, "", "", -1));
  ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Currency(), Euros(25), "408100", "", 0, "", "", -1));
  ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Currency(), Euros(15), "411000", "", 0, "", "", -1));
  // "ÿ" empties the stored label.
  g._AjouterExtraComptable("EC9", 0, 1, Euros(2), "", false, true);
  r = g.GenererSansPrevisualisation(false);
  EXPECT_TRUE(r->Generee);
  // One entry and not two: the reference identifies what the earlier run stored, and the new entry
  // took its place.
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_RFAR_2024'"), std::vector<std::string>{"1"});
  EXPECT_EQ(Dossier(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY "
                           "LE_ORDRE",
                           g.NumeroEcritureEuro)),
            (std::vector<std::string>{"607000|40|0", "408100|0|25", "411000|0|15"}));
  EXPECT_EQ(Dossier("SELECT CPT_CODE, COL_CODE_REV, BAL_REV FROM BALANCE WHERE CPT_CODE IN ('607000', '408100') ORDER BY "
                    "CPT_CODE"),
            (std::vector<std::string>{"408100||N", "607000|AB|O"}));
  EXPECT_EQ(Dossier("SELECT EC_LIB, EC_V0, EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC9'"),
            std::vector<std::string>{"|7|2"});
}

// The inner generator's refusals in an automatic run: the table of texts, kept or cleared.
TEST_P(TGenererEcritureAssistantTest, MessagesDeLaGenerationAutomatique) {
  // The declaration order matters for the pointer set below: the list is destroyed before the
  // assistant, which would then hold an address that is no longer valid.
  TGenererEcritureAssistant g;
  std::vector<std::string> messages;
  g.Generateur().ListMsgGen = &messages;
  // The flag says whether the handler resets the code to eeOk. A reset code lets the inner
  // generator carry on as if nothing had happened; one left as it is makes it refuse.
  for (const auto& [code, efface] : std::vector<std::pair<TErreurEcriture, bool>>{
           {eeJnlACptC, true}, {eeDebDifCre, false}, {eeSupN, true}, {eeInfDateEdDef, false}, {eeCptInterdit, false}}) {
    // GestionMsgErreur changes its argument, while the loop's variables are constant, so it works
    // on a copy.
    TErreurEcriture e = code;
    g.GestionMsgErreur(e);
    EXPECT_EQ(e, efface ? eeOk : code) << static_cast<int>(code);
  }
  g.Generateur().ListMsgGen = nullptr;
  // Four texts for five codes: eeCptInterdit stays an error but adds no text of its own here.
  EXPECT_EQ(messages, (std::vector<std::string>{"Compte client dans un journal d'achat!", "Débit différent du crédit !",
                                                "Passage d'écriture en N+1!",
                                                "La date de l'écriture ne peut être inférieure à la date d'édition "
                                                "définitive!"}));
}

// Three pending entries, the second with a line on a collective account: the automatic generation reports
// and goes on with the next entry; the interactive one stops with "Traitement interrompu !" after the first.
TEST_P(TGenererEcritureAssistantTest, LigneRefuseeDansUneEcriture) {
  KELBdd::ExecuterSQL(Compta, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('401000', "
                              "'Fournisseurs', 'G', TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableCOLLECTIF()});
  // Used for both modes so that they face exactly the same pending rows. Only the second entry is
  // bad, which shows at once whether the generation went past it (REF3 stored) or stopped at it.
  const auto preparer = [](TGenererEcritureAssistant& G) {
    G.MultiEcriture = true;
    G.CreerTableTemporaire();
    EcritureSimple(G, 6, "REF1", 10);
    G.InitEcriture(2024, 6, 'E', "OD", false, "REF2");
    ASSERT_TRUE(G.AjouterLigne(10, "", "Charge", Euros(40), Currency(), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(G.AjouterLigne(10, "", "Charge", Currency(), Euros(40), "401000", "", 0, "", "", -1));
    EcritureSimple(G, 6, "REF3", 30);
  };
  {
    TGenererEcritureAssistant g;
    g.GenerationAuto = true;
    preparer(g);
    std::unique_ptr<TORIGenRetour> r = g.GenererSansPrevisualisation(false);
    EXPECT_TRUE(r->Generee);
    ASSERT_NE(r->ListMsgGen, nullptr);
    // One refusal yields two texts. The line on the collective account is refused first; the entry
    // is then left with its debit of 40 alone and fails the balance check as well.
    EXPECT_EQ(*r->ListMsgGen, (std::vector<std::string>{"Saisie d'un collectif interdite !", "Débit différent du crédit !"}));
    EXPECT_EQ(Dossier("SELECT ECR_REF FROM ECRITURE WHERE ECR_REF LIKE 'REF*' ORDER BY ECR_REF"),
              (std::vector<std::string>{"REF1", "REF3"}));
  }
  // The dossier is shared by the two blocks, so the entries of the automatic run have to go before
  // the interactive one, whose expected result is REF1 alone.
  KELBdd::ExecuterSQL(Compta, "DELETE FROM LIGNE_ECRITURE");
  KELBdd::ExecuterSQL(Compta, "DELETE FROM ECRITURE");
  {
    TGenererEcritureAssistant g;
    g.AfficherMessageTermine = false;
    preparer(g);
    try {
      // The exception comes after REF1 was stored, and REF1 is not taken back: an interrupted
      // generation keeps the entries that precede the refused one.
      g.Generer(true);
      ADD_FAILURE() << "génération menée à son terme";
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), "Traitement interrompu !");
    }
    EXPECT_EQ(Dossier("SELECT ECR_REF FROM ECRITURE WHERE ECR_REF LIKE 'REF*' ORDER BY ECR_REF"),
              std::vector<std::string>{"REF1"});
  }
}

// An earlier generation of three entries (REF_A, REF_B, REF_C) replaced by a run whose REF_A is refused by the
// inner generator and which has nothing for REF_C: REF_B is replaced, the earlier REF_A stays whole with its
// balance and no copy among the deleted entries, REF_C stays as well. In an interactive run the refusal stops
// the generation: the entries of the references not reached stay too. A later run that stores everything
// replaces REF_A and deletes REF_C.
TEST_P(TGenererEcritureAssistantTest, EcritureRefuseeGardeLaPrecedente) {
  KELBdd::ExecuterSQL(Compta, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('401000', "
                              "'Fournisseurs', 'G', TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableCOLLECTIF()});
  // Gives the code of the only entry with this reference. With none or several it returns a text
  // such as "(0 écritures)", which can never equal a code, so a missing or doubled entry shows up
  // plainly in the failure message.
  const auto code = [](const char* Reference) {
    const std::vector<std::string> c = Dossier(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = '%s'", Reference));
    return c.size() == 1 ? c[0] : "(" + std::to_string(c.size()) + " écritures)";
  };
  const auto balance607 = [] { return Dossier("SELECT BAL_DEB_N FROM BALANCE WHERE CPT_CODE = '607000'"); };
  for (const bool interactive : {false, true}) {
    SCOPED_TRACE(interactive ? "génération interactive" : "génération automatique");
    // Both modes run in the same dossier, so each pass starts by emptying the entries, the copies
    // of deleted ones and the balances. The balance is reset by SQL and its table then refreshed,
    // otherwise the totals of the previous pass could be counted in.
    KELBdd::ExecuterSQL(Compta, "DELETE FROM LIGNE_ECRITURE");
    KELBdd::ExecuterSQL(Compta, "DELETE FROM ECRITURE");
    KELBdd::ExecuterSQL(Compta, "DELETE FROM ECRITURE_SUPPRIMEE");
    KELBdd::ExecuterSQL(Compta, "UPDATE BALANCE SET BAL_DEB_N = 0, BAL_CRE_N = 0");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableBALANCEBrute()});
    {
      TGenererEcritureAssistant g;
      g.MultiEcriture = true;
      g.CreerTableTemporaire();
      EcritureSimple(g, 6, "REF_A", 40);
      EcritureSimple(g, 6, "REF_B", 10);
      EcritureSimple(g, 6, "REF_C", 5);
      ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
    }
    const std::string a = code("REF_A"), b = code("REF_B"), c = code("REF_C");
    // The starting point: 40 + 10 + 5 = 55 on the debit of 607000. The later balances are read
    // against these three amounts.
    ASSERT_EQ(balance607(), std::vector<std::string>{"55"});

    TGenererEcritureAssistant g;
    g.MultiEcriture = true;
    g.AfficherMessageTermine = false;
    g.GenerationAuto = !interactive;
    // The entries that the run may replace or delete, given by their codes. REF_C is in the list
    // although nothing pending carries its reference, which is what makes it a candidate for
    // deletion.
    g.ListeNumEcr = {a, b, c};
    std::sort(g.ListeNumEcr.begin(), g.ListeNumEcr.end());
    // REF_A comes before REF_B on purpose: in interactive mode the refusal of the first stops the
    // run before the second is reached. There is no pending REF_C. The only thing Refus changes is
    // the credit account of REF_A.
    const auto preparer = [&](bool Refus) {
      g.CreerTableTemporaire();
      g.InitEcriture(2024, 6, 'E', "OD", false, "REF_A");
      ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Euros(45), Currency(), "607000", "", 0, "", "", -1));
      ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Currency(), Euros(45), Refus ? "401000" : "408100", "", 0, "", "",
                                 -1));
      EcritureSimple(g, 6, "REF_B", 12);
    };
    preparer(true);
    if (interactive) {
      try {
        g.Generer(true);
        ADD_FAILURE() << "génération menée à son terme";
      } catch (const EGestion& e) {
        EXPECT_STREQ(e.what(), "Traitement interrompu !");
      }
    } else {
      EXPECT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
    }
    // The same code as before, not merely an entry with the same reference: the earlier REF_A was
    // never deleted and created again.
    EXPECT_EQ(code("REF_A"), a);
    EXPECT_EQ(Dossier("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = " + a +
                      " ORDER BY LE_ORDRE"),
              (std::vector<std::string>{"607000|40|0", "408100|0|40"}));
    EXPECT_EQ(code("REF_C"), c);
    if (interactive) {
      EXPECT_EQ(code("REF_B"), b);
      EXPECT_EQ(balance607(), std::vector<std::string>{"55"});
    } else {
      EXPECT_EQ(Dossier("SELECT LE_DEB_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = " + code("REF_B") +
                        " AND CPT_CODE = '607000'"),
                std::vector<std::string>{"12"});
      // 40 + 12 + 5 = 57: the old REF_A, the new REF_B and the old REF_C. The refused 45 has left
      // no trace in the balance.
      EXPECT_EQ(balance607(), std::vector<std::string>{"57"});
    }
    // Only an entry that was really replaced may leave a copy here. That is REF_B under its old
    // code in the automatic run, and nothing at all in the interactive one.
    EXPECT_EQ(Dossier("SELECT DISTINCT ECR_CODE FROM ECRITURE_SUPPRIMEE"),
              interactive ? std::vector<std::string>{} : std::vector<std::string>{b});

    // Everything stored: REF_A replaced, REF_C, which nothing replaces, deleted.
    g.ListeErreur.reset();
    g.ListeNumEcr = {a, code("REF_B"), c};
    std::sort(g.ListeNumEcr.begin(), g.ListeNumEcr.end());
    g.NumeroEcritureEuro = -1;
    preparer(false);
    g.Generer(true);
    EXPECT_EQ(Dossier("SELECT LE_DEB_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = " + code("REF_A") +
                      " AND CPT_CODE = '607000'"),
              std::vector<std::string>{"45"});
    EXPECT_EQ(code("REF_C"), "(0 écritures)");
    EXPECT_EQ(Dossier("SELECT ECR_REF FROM ECRITURE ORDER BY ECR_REF"), (std::vector<std::string>{"REF_A", "REF_B"}));
    // The total is 57 once more but made up differently: 45 + 12, with REF_A now replaced and the
    // 5 of REF_C gone with its entry.
    EXPECT_EQ(balance607(), std::vector<std::string>{"57"});
  }
}

// A store without transactions (the remote service's, or a file engine that keeps no connection) cannot undo a
// deletion: a replacement the inner generator refuses leaves the earlier entry whole, an accepted one takes its
// place.
TEST_P(TGenererEcritureAssistantTest, RemplacementRefuseSansTransactionGardeLaPrecedente) {
  // The engine behind the accounting database, whose real type decides below whether transactions
  // can be switched off.
  TKELDAL* moteur = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur();
  // Letting go of the kept connection removes transactions from the Jet and SQLite engines. For
  // any other engine neither cast matches, and the call changes nothing.
  const auto sansTransaction = [&](bool Sans) {
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(moteur)) jet->SetConserverConnexion(!Sans);
    else if (auto* lite = dynamic_cast<TKELMoteurSQLite*>(moteur)) lite->SetConserverConnexion(!Sans);
  };
  if (moteur->TransactionEcritureDisponible()) sansTransaction(true);
  // An engine that still offers transactions after the attempt cannot show the behaviour under
  // test, so the case is skipped rather than passed.
  if (moteur->TransactionEcritureDisponible()) GTEST_SKIP() << "ce moteur garde ses transactions";
  // The first generation is made with transactions available, so that only the replacements
  // further down run without them.
  sansTransaction(false);
  KELBdd::ExecuterSQL(Compta, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('401000', "
                              "'Fournisseurs', 'G', TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableCOLLECTIF()});
  {
    TGenererEcritureAssistant g;
    g.CreerTableTemporaire();
    EcritureSimple(g, 6, "REF_A", 40);
    ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
  }
  const std::vector<std::string> a = Dossier("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'REF_A'");
  ASSERT_EQ(a.size(), 1u);
  sansTransaction(true);
  // The refusal has to come first: it must find the original entry and leave it in place for the
  // accepted pass, which replaces it.
  for (const bool refus : {true, false}) {
    SCOPED_TRACE(refus ? "refusée" : "acceptée");
    TGenererEcritureAssistant g;
    g.AfficherMessageTermine = false;
    g.GenerationAuto = true;
    // at(0) throws if the entry has vanished, which ends the case with an error instead of reading
    // past the end of an empty list.
    g.ListeNumEcr = {Dossier("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'REF_A'").at(0)};
    g.CreerTableTemporaire();
    g.InitEcriture(2024, 6, 'E', "OD", false, "REF_A");
    ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Euros(45), Currency(), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Currency(), Euros(45), refus ? "401000" : "408100", "", 0, "", "", -1));
    g.GenererSansPrevisualisation(false);
    // The amount tells the two entries apart: 40 is the earlier one, 45 its replacement. The
    // comparison with a single value also excludes both being present at once.
    EXPECT_EQ(Dossier("SELECT LE_DEB_ORG FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
                      "WHERE ECR_REF = 'REF_A' AND CPT_CODE = '607000'"),
              std::vector<std::string>{refus ? "40" : "45"});
    if (refus) EXPECT_EQ(Dossier("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'REF_A'"), a);
  }
  // The engine goes back to its kept connection before the fixture closes the dossier.
  sansTransaction(false);
}

// With the account control on, an account outside the dossier's reference chart is replaced by 471 padded
// with zeros; the automatic generation says so in its messages and goes on.
TEST_P(TGenererEcritureAssistantTest, CompteHorsPlanDeReferenceRemplacePar471) {
  KELBdd::ExecuterSQL(Compta, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('471000', 'Attente', "
                              "'G', FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  // This switch turns the control on, and the length of 6 gives the substitute its form: 471
  // padded to 471000. That account is created above because the generated line has to find it.
  parametre.FieldByName("PAR_CTRL_CPT").SetAsString("O");
  parametre.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
  parametre.Post();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE * FROM RACINE_REFERENCE");
  int n = 0;
  // An account belongs to the chart when it begins with one of these roots. 607000 matches 60 and
  // the substitute 471000 matches 47, while 899000 matches none and is replaced.
  for (const char* racine : {"40", "47", "60"})
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES ('R%d', "
                                              "'BIC', '%s')",
                                              ++n, racine));
  // The chart's code is set on the open dossier and the roots exist before the in-memory table is
  // loaded; loading earlier would miss them.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();

  TGenererEcritureAssistant g;
  g.InitEcriture(2024, 6, 'E', "OD", false, "REF");
  ASSERT_TRUE(g.AjouterLigne(10, "", "L", Euros(10), Currency(), "607000", "", 0, "", "", -1));
  ASSERT_TRUE(g.AjouterLigne(10, "", "L", Currency(), Euros(10), "899000", "", 0, "", "", -1));
  std::unique_ptr<TORIGenRetour> r = g.GenererSansPrevisualisation(false);
  EXPECT_TRUE(r->Generee);
  ASSERT_NE(r->ListMsgGen, nullptr);
  // The message list holds two sentences and then the accounts concerned, each in quotes. The
  // generation still counts as done, unlike with the refusals of other cases.
  EXPECT_EQ(*r->ListMsgGen, (std::vector<std::string>{
                                "Le ou les comptes ci-dessous ne sont pas présents dans le plan de référence \"BIC\" !",
                                "Ils vont être remplacés par le compte 471000.", "\"899000\""}));
  EXPECT_EQ(Dossier(Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE",
                           g.NumeroEcritureEuro)),
            (std::vector<std::string>{"607000", "471000"}));

  // Generated by hand, the warnings come in the error list with its Continue button: OK replaces and
  // generates, Cancel generates nothing.
  struct TExecuteurDirect : IExecuteurModal {
    int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
  };
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurDirect>());
  for (const int reponse : {int(mrOk), int(mrCancel)}) {
    std::string titre;
    bool continuer = false;
    std::vector<std::string> lignes;
    // Plays the user: it notes what the window would show and returns the button pressed. It
    // refers to variables of this loop pass, so it is removed right after Generer, before they go
    // out of scope.
    TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& F) {
      titre = F.Caption;
      continuer = F.BoutonContinuer;
      lignes = F.Liste().Lignes();
      return reponse;
    });
    TGenererEcritureAssistant h;
    h.AfficherMessageTermine = false;
    // A reference of its own for each answer, so that the entry stored after OK cannot be mistaken
    // for one stored after Cancel.
    const std::string reference = reponse == mrOk ? "REF_OK" : "REF_NON";
    h.InitEcriture(2024, 6, 'E', "OD", false, reference);
    ASSERT_TRUE(h.AjouterLigne(10, "", "L", Euros(10), Currency(), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(h.AjouterLigne(10, "", "L", Currency(), Euros(10), "899000", "", 0, "", "", -1));
    h.Generer(true);
    TFormIntErreurs::DefinirFenetre({});
    EXPECT_EQ(titre, "Avertissements - Voulez-vous continuer ?");
    EXPECT_TRUE(continuer);
    // The same three lines as in the automatic run, followed by an empty one and the question,
    // which only the window adds.
    EXPECT_EQ(lignes, (std::vector<std::string>{
                          "Le ou les comptes ci-dessous ne sont pas présents dans le plan de référence \"BIC\" !",
                          "Ils vont être remplacés par le compte 471000.", "\"899000\"", "", "Voulez-vous continuer ?"}));
    // OK stores the entry with 471000 in place of 899000; Cancel leaves no line under its
    // reference.
    EXPECT_EQ(Dossier("SELECT CPT_CODE FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                      "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = '" + reference + "' ORDER BY LE_ORDRE"),
              (reponse == mrOk ? std::vector<std::string>{"607000", "471000"} : std::vector<std::string>{}));
  }
  KELModal::DefinirExecuteur(nullptr);
}

// A pending entry on a closed period stops the generation before the earlier generation is deleted: a journal
// blocked up to the entry's date, or a definitive edition on that very date. The entries before it are not
// generated either.
TEST_P(TGenererEcritureAssistantTest, PeriodeCloseNeSupprimeRien) {
  // Sets the date up to which the books are definitively edited; 0 clears it. The case below uses
  // the 10th of June, the entry's own day, to show that the limit itself is already closed.
  const auto editionDefinitive = [](TDateTime Date) {
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_ED_DEF").SetAsDateTime(Date);
    parametre.Post();
  };
  const auto journalBloque = [](const char* Date) {
    KELBdd::ExecuterSQL(Compta, std::string("UPDATE JOURNAL SET JNL_DATE_BLOQ = ") + Date + " WHERE JNL_CODE = 'OD'");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  };
  struct TCas {
    std::function<void()> Cloture;
    const char* Message;
  };
  // The two ways to close June, each with the text it must produce. Journal OD is blocked up to
  // the 30th, which covers the entry of the 10th.
  const TCas cas[] = {{[&] { journalBloque("DATESERIAL(2024, 6, 30)"); },
                       "Impossible de générer l'écriture, le journal est bloqué !"},
                      {[&] { editionDefinitive(EncodeDate(2024, 6, 10)); },
                       "Impossible de générer l'écriture car sa date est inférieure à celle de l'édition définitive !"}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Message);
    // Both closures are lifted at the start of each pass. Otherwise the block left by the first
    // case would refuse the generation that prepares the second, or hide the message expected
    // there.
    journalBloque("NULL");
    editionDefinitive(0);
    TGenererEcritureAssistant g;
    EcritureSimple(g, 6, "ORI_RFAR_2024", 40);
    g.GenererSansPrevisualisation(false);
    const int32_t premier = g.NumeroEcritureEuro;
    ASSERT_GT(premier, 0);
    // The period is closed only after the first generation, which needs it open.
    c.Cloture();
    g.GenerationAuto = true;
    g.MultiEcriture = true;
    g.CreerTableTemporaire();
    // A valid entry placed first: July lies after both limits and VT is not blocked. If the check
    // were made entry by entry during the generation, this one would already be stored when the
    // refusal came.
    EcritureSimple(g, 7, "ORI_RFAR_2024", 10, "VT");
    EcritureSimple(g, 6, "ORI_RFAR_2024", 50);
    std::unique_ptr<TORIGenRetour> r = g.GenererSansPrevisualisation(false);
    EXPECT_FALSE(r->Generee);
    ASSERT_NE(g.ListeErreur, nullptr);
    EXPECT_EQ(*g.ListeErreur, std::vector<std::string>{c.Message});
    // The two lines of the earlier entry are intact: the refusal happened before the replacement
    // started deleting.
    EXPECT_EQ(Dossier(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", premier)),
              std::vector<std::string>{"2"});
    // The entry on an open journal and period, before the refused one, is not generated either.
    EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'VT'"), std::vector<std::string>{"0"});
    KELBdd::ExecuterSQL(Compta, "DELETE FROM LIGNE_ECRITURE");
    KELBdd::ExecuterSQL(Compta, "DELETE FROM ECRITURE");
  }
}

// With the account control on, a supervised account of the pending lines refuses the whole generation (the
// revision date covers the entry's month); the earlier generation stays.
TEST_P(TGenererEcritureAssistantTest, CompteSuperviseRefuseLaGeneration) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  // The supervision check needs both settings: the account control on, and a revision date that
  // reaches the entry's month. June is covered by 30/06/2024; July, tried at the end, is not.
  parametre.FieldByName("PAR_CTRL_CPT").SetAsString("O");
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
  parametre.Post();
  TGenererEcritureAssistant g;
  g.GenerationAuto = true;
  EcritureSimple(g, 6, "ORI_RFAR_2024", 40);
  ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
  const int32_t premier = g.NumeroEcritureEuro;
  // The account is put under supervision only now, so the first generation passes and there is an
  // entry to protect.
  KELBdd::ExecuterSQL(Compta, "UPDATE BALANCE SET COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '607000'");
  g.CreerTableTemporaire();
  EcritureSimple(g, 6, "ORI_RFAR_2024", 45);
  std::unique_ptr<TORIGenRetour> r = g.GenererSansPrevisualisation(false);
  EXPECT_FALSE(r->Generee);
  ASSERT_NE(g.ListeErreur, nullptr);
  EXPECT_EQ(*g.ListeErreur,
            std::vector<std::string>{"Vous ne pouvez pas générer cette écriture car un compte est supervisé !"});
  // The query takes in all entries, so this proves two things: the earlier one is still there
  // under its code, and the refused one was not added.
  EXPECT_EQ(Dossier("SELECT ECR_CODE FROM ECRITURE"), std::vector<std::string>{std::to_string(premier)});
  // An entry after the revision date is not concerned.
  g.ListeErreur.reset();
  g.CreerTableTemporaire();
  EcritureSimple(g, 7, "ORI_RFAR_2024", 40);
  EXPECT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
}

// A generation without preview outside an unattended run (a caller's own automatic mode) tells its refusal in
// its result, as the unattended run does in its error list: a blocked journal, a supervised account.
TEST_P(TGenererEcritureAssistantTest, RefusDansLeResultatDeLaGenerationSansPrevisualisation) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  KELBdd::ExecuterSQL(Compta, "UPDATE JOURNAL SET JNL_DATE_BLOQ = DATESERIAL(2024, 6, 30) WHERE JNL_CODE = 'OD'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  // GenerationAuto is left off here, which is the whole difference with the two cases above: the
  // refusal then travels in the returned result, and ListeErreur stays null, as the last check
  // confirms.
  TGenererEcritureAssistant g;
  EcritureSimple(g, 6, "ORI_RFAR_2024", 40);
  std::unique_ptr<TORIGenRetour> r = g.GenererSansPrevisualisation(false);
  EXPECT_FALSE(r->Generee);
  ASSERT_NE(r->ListMsgGen, nullptr);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Impossible de générer l'écriture, le journal est bloqué !"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});

  // The block is lifted and a valid generation made, so that the second refusal, the supervised
  // account, has an earlier entry to leave in place.
  KELBdd::ExecuterSQL(Compta, "UPDATE JOURNAL SET JNL_DATE_BLOQ = NULL WHERE JNL_CODE = 'OD'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  g.CreerTableTemporaire();
  EcritureSimple(g, 6, "ORI_RFAR_2024", 40);
  ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
  parametre.Edit();
  parametre.FieldByName("PAR_CTRL_CPT").SetAsString("O");
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
  parametre.Post();
  KELBdd::ExecuterSQL(Compta, "UPDATE BALANCE SET COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '607000'");
  g.CreerTableTemporaire();
  EcritureSimple(g, 6, "ORI_RFAR_2024", 45);
  r = g.GenererSansPrevisualisation(false);
  EXPECT_FALSE(r->Generee);
  ASSERT_NE(r->ListMsgGen, nullptr);
  EXPECT_EQ(*r->ListMsgGen,
            std::vector<std::string>{"Vous ne pouvez pas générer cette écriture car un compte est supervisé !"});
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(g.ListeErreur, nullptr);
}

// The revision made in the next exercise: the earlier entry dated within the exercise is neither deleted nor
// replaced, the new one is added beside it.
TEST_P(TGenererEcritureAssistantTest, RevisionEnNPlus1GardeLesEcrituresDeN) {
  TGenererEcritureAssistant g;
  EcritureSimple(g, 6, "ORI_RFAR_2024", 40);
  ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
  const int32_t premier = g.NumeroEcritureEuro;
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2025, 3, 31));
  parametre.Post();
  g.CreerTableTemporaire();
  EcritureSimple(g, 6, "ORI_RFAR_2024", 45);
  ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
  // A new code, greater than the first since it comes second in the ordered list below.
  EXPECT_NE(g.NumeroEcritureEuro, premier);
  EXPECT_EQ(Dossier("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'ORI_RFAR_2024' ORDER BY ECR_CODE"),
            (std::vector<std::string>{std::to_string(premier), std::to_string(g.NumeroEcritureEuro)}));
}

// The annexes of a generation: those of the assistant for the period are deleted first, every one of them, or
// with SupAnnexeParRef only those of the pending references; the pending rows are then written.
TEST_P(TGenererEcritureAssistantTest, AnnexesRemplaceesParAssistantOuParReference) {
  for (const bool parReference : {false, true}) {
    SCOPED_TRACE(parReference ? "par référence" : "par assistant");
    // Two earlier annex rows of the same assistant, one per reference. Only REF_A will be pending,
    // so the fate of the REF_B row tells the two deletion modes apart.
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CENTRAL_ANNEXE_ORI");
    for (const char* ref : {"REF_A", "REF_B"})
      KELBdd::ExecuterSQL("DB_D_REVISION",
                          Format("INSERT INTO CENTRAL_ANNEXE_ORI (CAO_LIB, CAO_MT, CODE_ORI, ECR_REF, CAO_NP1) VALUES "
                                 "('Ancienne %s', 1, %d, '%s', FALSE)",
                                 ref, static_cast<int>(coFactureARecevoir), ref));
    TGenererEcritureAssistant g;
    g.SetSupAnnexeParRef(parReference);
    EcritureSimple(g, 6, "REF_A", 40);
    // The annex row takes the reference of the current entry, which is why it follows
    // EcritureSimple. The question mark in the label is dropped before storing: the row reads
    // "Nouvelle REF_A".
    g.AjouterAnnexe("Nouvelle? REF_A", "607000", taoChargeAPayer, coFactureARecevoir, Euros(40), false, 0, 0);
    ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
    // By assistant, both old rows go and only the new one is left. By reference, the old REF_B row
    // survives because no pending entry carries that reference.
    EXPECT_EQ(LignesRequete("SELECT CAO_LIB, CAO_MT, CPT_CODE, ECR_REF FROM CENTRAL_ANNEXE_ORI ORDER BY CAO_CODE",
                            "DB_D_REVISION"),
              parReference ? (std::vector<std::string>{"Ancienne REF_B|1||REF_B", "Nouvelle REF_A|40|607000|REF_A"})
                           : (std::vector<std::string>{"Nouvelle REF_A|40|607000|REF_A"}));
    KELBdd::ExecuterSQL(Compta, "DELETE FROM LIGNE_ECRITURE");
    KELBdd::ExecuterSQL(Compta, "DELETE FROM ECRITURE");
  }
}

// An entry the inner generator refuses gets no annex row, and the one of the earlier entry it leaves standing
// stays: the annexes then go by reference, for the references stored only.
TEST_P(TGenererEcritureAssistantTest, AnnexesDUneEcritureRefusee) {
  KELBdd::ExecuterSQL(Compta, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('401000', "
                              "'Fournisseurs', 'G', TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableCOLLECTIF()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CENTRAL_ANNEXE_ORI");
  for (const char* ref : {"REF_A", "REF_B"})
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO CENTRAL_ANNEXE_ORI (CAO_LIB, CAO_MT, CODE_ORI, ECR_REF, CAO_NP1) VALUES "
                               "('Ancienne %s', 1, %d, '%s', FALSE)",
                               ref, static_cast<int>(coFactureARecevoir), ref));
  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.CreerTableTemporaire();
  // This entry will be refused for its collective account 401000. Its annex row is attached to the
  // very line that causes the refusal, and must vanish with it.
  g.InitEcriture(2024, 6, 'E', "OD", false, "REF_A");
  ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Euros(45), Currency(), "607000", "", 0, "", "", -1));
  ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Currency(), Euros(45), "401000", taoChargeAPayer, coFactureARecevoir,
                             Euros(45), false, 0, 0, "", 0, "", false, ""));
  g.InitEcriture(2024, 6, 'E', "OD", false, "REF_B");
  ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Euros(10), Currency(), "607000", "", 0, "", "", -1));
  ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Currency(), Euros(10), "408100", taoChargeAPayer, coFactureARecevoir,
                             Euros(10), false, 0, 0, "", 0, "", false, ""));
  g.GenererSansPrevisualisation(false);
  EXPECT_EQ(Dossier("SELECT ECR_REF FROM ECRITURE"), std::vector<std::string>{"REF_B"});
  // The default mode would have deleted both old rows. The refusal limits it to stored references:
  // REF_A keeps its old row, and REF_B exchanges its own for one labelled "Charge" after its line.
  EXPECT_EQ(LignesRequete("SELECT CAO_LIB, ECR_REF FROM CENTRAL_ANNEXE_ORI ORDER BY CAO_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"Ancienne REF_A|REF_A", "Charge|REF_B"}));
}

// An accrual line with its annex: the row the booklet's detail recoveries read holds every column as given
// (kind, assistant, account, signed amount, deductible flag, period, reference), N+1 when the revision date
// lies after the exercise end; a line refused (both amounts, a day the month lacks) adds no annex row.
TEST_P(TGenererEcritureAssistantTest, LigneAvecAnnexeEcritToutesSesColonnes) {
  // Reads every column back through typed accessors and builds one string per row, with booleans
  // as 1 or 0, so that a single comparison covers the whole row.
  const auto annexes = [] {
    std::vector<std::string> v;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT CAO_ANNEXE, CODE_ORI, CPT_CODE, CAO_LIB, CAO_MT, CAO_DEDUCT, CAO_DATE_DEB, CAO_DATE_FIN, "
                         "ECR_REF, CAO_NP1 FROM CENTRAL_ANNEXE_ORI ORDER BY CAO_CODE");
    for (; !q->Eof(); q->Next())
      v.push_back(Format("%d|%d|%s|%s|%s|%d|%s|%s|%s|%d", q->FieldByName("CAO_ANNEXE").AsInteger(),
                         q->FieldByName("CODE_ORI").AsInteger(), q->FieldByName("CPT_CODE").AsString(),
                         q->FieldByName("CAO_LIB").AsString(), CurrToStr(q->FieldByName("CAO_MT").AsCurrency()),
                         q->FieldByName("CAO_DEDUCT").AsBoolean() ? 1 : 0,
                         DateToStr(q->FieldByName("CAO_DATE_DEB").AsDateTime()),
                         DateToStr(q->FieldByName("CAO_DATE_FIN").AsDateTime()), q->FieldByName("ECR_REF").AsString(),
                         q->FieldByName("CAO_NP1").AsBoolean() ? 1 : 0));
    return v;
  };
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CENTRAL_ANNEXE_ORI");
  const TDateTime debut = EncodeDate(2024, 10, 1), fin = EncodeDate(2025, 3, 31);
  for (const bool np1 : {false, true}) {
    SCOPED_TRACE(np1 ? "N+1" : "N");
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    parametre.Edit();
    // 31/12/2024 is the last day of the exercise and still counts as N; 31/03/2025 lies after it
    // and counts as N+1.
    parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(np1 ? EncodeDate(2025, 3, 31) : EncodeDate(2024, 12, 31));
    parametre.Post();
    TGenererEcritureAssistant g;
    g.InitEcriture(2024, 12, 'E', "OD", false, "ORI_RCCA");
    EXPECT_FALSE(g.AjouterLigne(31, "", "Double", Euros(1), Euros(1), "486000", taoChargeConstateAvance,
                                coChargeConstateeAvance, Euros(1), false, debut, fin, "", 0, "", false, ""));
    EXPECT_FALSE(g.AjouterLigne(32, "", "Jour", Euros(1), Currency(), "486000", taoChargeConstateAvance,
                                coChargeConstateeAvance, Euros(1), false, debut, fin, "", 0, "", false, ""));
    // The debit is 300.50 but the annex amount is -300.50: the annex keeps its own sign, and is
    // not derived from the side of the line.
    ASSERT_TRUE(g.AjouterLigne(31, "", "Loyer avance", Euros(300.5), Currency(), "486000", taoChargeConstateAvance,
                               coChargeConstateeAvance, Euros(-300.5), true, debut, fin, "", 0, "", false, ""));
    ASSERT_TRUE(g.AjouterLigne(31, "", "Loyer avance", Currency(), Euros(300.5), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
  }
  const std::string deb = DateToStr(debut), f = DateToStr(fin);
  const std::string cca = Format("%d|%d|486000|Loyer avance|%s|1|%s|%s|ORI_RCCA|", static_cast<int>(taoChargeConstateAvance),
                                 static_cast<int>(coChargeConstateeAvance), CurrToStr(Euros(-300.5)), deb, f);
  // Two rows that differ only in the last flag. The second generation deleted the annexes of its
  // own period, N+1, so the row written for N is still there.
  EXPECT_EQ(annexes(), (std::vector<std::string>{cca + "0", cca + "1"}));
}

// An entry refused in an automatic run keeps its stored entry, and with it its stored annex rows; the entries
// stored beside it take their new ones.
TEST_P(TGenererEcritureAssistantTest, EcritureRefuseeGardeSesAnnexes) {
  KELBdd::ExecuterSQL(Compta, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('401000', "
                              "'Fournisseurs', 'G', TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableCOLLECTIF()});
  for (const bool parReference : {false, true}) {
    SCOPED_TRACE(parReference ? "par référence" : "par assistant");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CENTRAL_ANNEXE_ORI");
    for (const char* ref : {"REF_A", "REF_B"})
      KELBdd::ExecuterSQL("DB_D_REVISION",
                          Format("INSERT INTO CENTRAL_ANNEXE_ORI (CAO_LIB, CAO_MT, CODE_ORI, ECR_REF, CAO_NP1) VALUES "
                                 "('Ancienne %s', 1, %d, '%s', FALSE)",
                                 ref, static_cast<int>(coFactureARecevoir), ref));
    TGenererEcritureAssistant g;
    g.MultiEcriture = true;
    g.GenerationAuto = true;
    // Both modes must give the same result here: once an entry has been refused, the old row of
    // REF_A is protected whichever way the annexes are normally deleted.
    g.SetSupAnnexeParRef(parReference);
    g.CreerTableTemporaire();
    // REF_A on a collective account: refused.
    g.InitEcriture(2024, 6, 'E', "OD", false, "REF_A");
    ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Euros(45), Currency(), "607000", "", 0, "", "", -1));
    ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Currency(), Euros(45), "401000", taoChargeAPayer, coFactureARecevoir,
                               Euros(45), false, 0, 0, "", 0, "", false, ""));
    EcritureSimple(g, 6, "REF_B", 12);
    // Follows the lines of REF_B, so the row carries that reference.
    g.AjouterAnnexe("Nouvelle REF_B", "408100", taoChargeAPayer, coFactureARecevoir, Euros(12), false, 0, 0);
    EXPECT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
    EXPECT_EQ(Dossier("SELECT ECR_REF FROM ECRITURE ORDER BY ECR_REF"), std::vector<std::string>{"REF_B"});
    EXPECT_EQ(LignesRequete("SELECT CAO_LIB, ECR_REF FROM CENTRAL_ANNEXE_ORI ORDER BY ECR_REF, CAO_CODE",
                            "DB_D_REVISION"),
              (std::vector<std::string>{"Ancienne REF_A|REF_A", "Nouvelle REF_B|REF_B"}));
    KELBdd::ExecuterSQL(Compta, "DELETE FROM LIGNE_ECRITURE");
    KELBdd::ExecuterSQL(Compta, "DELETE FROM ECRITURE");
  }
}

// Labels reach the dossier's lines and annex rows as they were given, the characters of the Jet patterns
// included; only the quotes of an entry label (blanks) and the question marks of an annex label (removed) go.
TEST_P(TGenererEcritureAssistantTest, LibellesStockesTelsQuels) {
  // Holds "#", "*" and "?", which are wildcards in Jet patterns, together with quotes, a backslash
  // and a colon. The line and its annex get the same text but treat it differently.
  const std::string libelle = "Loyer #3 * ? \"a\" \\ : fin";
  TGenererEcritureAssistant g;
  g.InitEcriture(2024, 6, 'E', "OD", false, "REF_L");
  ASSERT_TRUE(g.AjouterLigne(10, "", libelle, Euros(40), Currency(), "607000", taoChargeAPayer, coFactureARecevoir,
                             Euros(40), false, 0, 0, "", 0, "", false, ""));
  ASSERT_TRUE(g.AjouterLigne(10, "", "Charge", Currency(), Euros(40), "408100", "", 0, "", "", -1));
  ASSERT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
  // In the entry label only the two quotes change, each into a blank, hence the double blanks
  // around the "a". The question mark stays.
  EXPECT_EQ(Dossier(Format("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE",
                           g.NumeroEcritureEuro)),
            (std::vector<std::string>{"Loyer #3 * ?  a  \\ : fin", "Charge"}));
  // In the annex label it is the other way round: the quotes stay, and the question mark is
  // removed without a blank in its place, which leaves two blanks side by side.
  EXPECT_EQ(LignesRequete("SELECT CAO_LIB FROM CENTRAL_ANNEXE_ORI WHERE ECR_REF = 'REF_L'", "DB_D_REVISION"),
            std::vector<std::string>{"Loyer #3 *  \"a\" \\ : fin"});
}

TEST_P(TGenererEcritureAssistantTest, ExportDesEcrituresEnAttente) {
  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  EcritureSimple(g, 6, "ORI_RFAR_2024", 40);
  EcritureSimple(g, 7, "ORI_RFAR_2024", 12.5);
  const std::string fichier = Chemin("tmp/EXPORT.IN");
  g.ExporterIN(fichier);
  // Opened in binary so that the carriage returns reach the check unchanged on every platform.
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(f)), {});
  std::vector<std::string> lignes;
  // Cuts the content at each CR LF. Text after the last pair would not be counted, so the eight
  // records expected are all properly terminated.
  for (size_t debut = 0, p; (p = octets.find("\r\n", debut)) != std::string::npos; debut = p + 2)
    lignes.push_back(octets.substr(debut, p - debut));
  // Four records for each of the two entries: one that opens it, its two lines, and a closing one.
  ASSERT_EQ(lignes.size(), 8u);
  EXPECT_EQ(lignes[0], "1");
  // Fixed columns: 240610 is the 10th of June 2024, the label is padded to 32 characters from
  // column 14, and the category and account start at column 46. The amount ends the part checked,
  // in cents: 4000 for 40.00.
  EXPECT_EQ(lignes[1].substr(0, 72), "200240610     Charge                          G607000      0000000004000");
  EXPECT_EQ(lignes[4], "1");
  // The digit in front of the amount gives the side: 1 for this credit, 0 for the debit checked
  // above. The twelve digits that follow read 1250 cents for 12.50.
  EXPECT_EQ(lignes[6].substr(46, 26), "G408100      1000000001250");
  // Nothing reached the dossier.
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_RFAR_2024'"), std::vector<std::string>{"0"});

  // Without a path and without a window to ask for one, nothing is written.
  std::filesystem::remove(fichier);
  g.ExporterIN("");
  EXPECT_FALSE(std::filesystem::exists(fichier));
  // Stands in for the window that asks for a file. The export calls it only when it got no path,
  // and writes to the path returned.
  ChoisirFichierIN = [&] { return fichier; };
  g.ExporterIN("");
  EXPECT_TRUE(std::filesystem::exists(fichier));
}

// A wait form that runs its work at once and keeps what the work showed: the window's name, its bar's
// maximum, the position reached and every text.
struct TAttenteEnregistree {
  std::string Nom;
  int ValeurMax = 0;
  int Position = 0;
  std::vector<std::string> Textes;
};

// Stands in for the wait window. TAttente obtains it from the factory, calls the Appliquer methods
// as its work advances, and shows it through ExecuterModal, which here runs the work and returns
// when it has ended. All records go to a journal owned by the case, since the form itself is gone
// by the time the checks are made.
class TFormAttenteEnregistree : public IFormAttente {
public:
  // One record per window opened, in order. The other methods write to the last record, so this
  // works for windows opened one after another, not for one opened inside another.
  TFormAttenteEnregistree(TAttente& A, std::vector<TAttenteEnregistree>& Journal) : FAttente(A), FJournal(Journal) {
    FJournal.push_back({A.Name(), 0, 0, {}});
  }
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string& Texte) override { FJournal.back().Textes.push_back(Texte); }
  // Keeps only the latest position, which is enough to check that the bar reached its maximum; the
  // texts, by contrast, are all kept.
  void AppliquerPosition(int Position) override { FJournal.back().Position = Position; }
  void AppliquerValeurMax(int ValeurMax) override { FJournal.back().ValeurMax = ValeurMax; }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  // The work runs in the calling thread before this returns. Its outcome is kept for Erreur(),
  // which TAttente can ask afterwards.
  void ExecuterModal() override { FErreur = FAttente.LancerTraitement(&FAttente); }
  // The work is never cancelled, so every run goes to its end or to its own error.
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<TAttenteEnregistree>& FJournal;
  bool FErreur = false;
};

// The generation runs behind "AttenteGenerer", its bar over the entry lines, the extra-accounting rows and the
// annex rows of the period; the export behind "AttenteExporter", its bar over the entry lines.
TEST_P(TGenererEcritureAssistantTest, FenetresDAttenteDeLaGenerationEtDeLExport) {
  std::vector<TAttenteEnregistree> journal;
  TAttente::DefinirFabrique([&journal](TAttente& A) -> std::unique_ptr<IFormAttente> {
    return std::make_unique<TFormAttenteEnregistree>(A, journal);
  });
  // Removes the factory even when a fatal assertion leaves the case early. It is declared after
  // the journal and so destroyed before it: no window can be made that refers to a journal already
  // gone.
  struct TRetirerFabrique {
    ~TRetirerFabrique() { TAttente::DefinirFabrique(nullptr); }
  } retirer;
  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.AfficherMessageTermine = false;
  EcritureSimple(g, 6, "ORI_RFAR_2024", 40);
  EcritureSimple(g, 7, "ORI_RFAR_2024", 12.5);
  g.AjouterExtraComptable("EC1", 0, "Un", false, Euros(1), {}, {}, {}, {}, {}, {}, {}, {}, {}, {});

  g.ExporterIN(Chemin("tmp/ATTENTE.IN"));
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].Nom, "AttenteExporter");
  // Two entries of two lines make 4. The extra-accounting row is not exported and does not count
  // in this bar.
  EXPECT_EQ(journal[0].ValeurMax, 4);
  EXPECT_EQ(journal[0].Position, 4);
  ASSERT_FALSE(journal[0].Textes.empty());
  EXPECT_EQ(journal[0].Textes.front(), "Traitement en cours...");
  // The texts first name the entry being written, here number 2, and then the account of each
  // line; the last one is therefore the account of the last line.
  EXPECT_NE(std::find(journal[0].Textes.begin(), journal[0].Textes.end(), "Création du fichier In. 2"),
            journal[0].Textes.end());
  EXPECT_EQ(journal[0].Textes.back(), "Création du fichier In. 408100");

  g.Generer(true);
  EXPECT_TRUE(g.Transfert());
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1].Nom, "AttenteGenerer");
  // 4 entry lines and 1 extra-accounting row make 5; there are no annex rows. The bar must end
  // exactly there.
  EXPECT_EQ(journal[1].ValeurMax, 5);
  EXPECT_EQ(journal[1].Position, 5);
  EXPECT_EQ(journal[1].Textes.front(), "Génération des écritures...");
  for (const char* texte : {"Génération des écritures... ", "Génération de l'écriture 607000",
                            "Génération des extra-comptables", "Génération de l'extra-comptable EC1"})
    EXPECT_NE(std::find(journal[1].Textes.begin(), journal[1].Textes.end(), texte), journal[1].Textes.end()) << texte;

  // A generation refused inside the window still reaches its caller as raised, once the window is closed.
  TGenererEcritureAssistant h;
  h.AfficherMessageTermine = false;
  // Debit 40 against credit 30, so the inner generator refuses the entry while the wait window is
  // running.
  h.InitEcriture(2024, 6, 'E', "OD", false, "DESEQ");
  ASSERT_TRUE(h.AjouterLigne(10, "", "Charge", Euros(40), Currency(), "607000", "", 0, "", "", -1));
  ASSERT_TRUE(h.AjouterLigne(10, "", "Charge", Currency(), Euros(30), "408100", "", 0, "", "", -1));
  EXPECT_THROW(h.Generer(true), EGestion);
  EXPECT_EQ(journal.back().Nom, "AttenteGenerer");
}

// With the revision application known to the commons, a generation marks its assistant generated for the
// period; the assistant is the one whose reference the entries carry.
TEST_P(TGenererEcritureAssistantTest, MarqueDeGenerationDeLAssistant) {
  // One control row for N and one for N+1, both with a visa, so that the checks can show which of
  // them the generation touched.
  for (const char* periodeN : {"TRUE", "FALSE"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, "
                                                "COG_COLLAB_VISA) VALUES (%d, %s, 'VIS')",
                                                static_cast<int>(coFactureARecevoir), periodeN));
  TGenererEcritureAssistant g;
  EcritureSimple(g, 6, "ORI_FAR", 40);
  g.GenererSansPrevisualisation(false);
  // Without the application nothing is marked.
  EXPECT_EQ(LignesRequete("SELECT COG_COLLAB_VISA FROM CONTROLE_ORI_GEN ORDER BY COG_PERIODE_N", "DB_D_REVISION"),
            (std::vector<std::string>{"VIS", "VIS"}));

  // The function RGUI is what makes the revision application known; the same generation is then
  // repeated and has an effect this time.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('RGUI', 'Guide de révision')");
  EcritureSimple(g, 6, "ORI_FAR", 40);
  EXPECT_TRUE(g.GenererSansPrevisualisation(false)->Generee);
  // Only the row of period N changes: it receives the collaborator who generated and loses its
  // visa, since what had been approved is no longer what is stored. The N+1 row keeps its visa.
  EXPECT_EQ(LignesRequete("SELECT COG_PERIODE_N, COG_COLLAB_VISA, COG_COLLAB_GEN FROM CONTROLE_ORI_GEN ORDER BY "
                          "COG_PERIODE_N",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"False|VIS|", "True||" + CodeCollaborateur()}));
}

// The preview: centralisation by account without netting the sides, groups in the order of the index, the
// generator's own numbered table only.
TEST_P(TGenererEcritureAssistantTest, PrevisualisationDesJournaux) {
  TGenererEcritureAssistant vide;
  vide.SetNumeroTableTmp("9");
  vide.CreerTableTemporaire();
  Messages.clear();
  vide.Previsualiser();
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});

  // Another generator's pending rows, in the table without number.
  TGenererEcritureAssistant autre;
  // Its amount of 999 would upset every total below if the preview read the wrong table.
  EcritureSimple(autre, 3, "AUTRE", 999);

  TGenererEcritureAssistant g;
  g.SetNumeroTableTmp("5");
  g.MultiEcriture = true;
  g.SousTitre = "Factures non parvenues";
  g.InitEcriture(2024, 3, 'E', "OD", false, "ORI_FAR");
  // Debits of 60 and 40 and a credit of 30 on 411000, and a credit of 70 on C0001. The
  // centralisation must show 100 and 30 for the first account, not a net 70.
  ASSERT_TRUE(g.AjouterLigne(5, "", "", "A", Euros(60), Currency(), "411000", "", 0, ""));
  ASSERT_TRUE(g.AjouterLigne(5, "", "", "B", Euros(40), Currency(), "411000", "", 0, ""));
  ASSERT_TRUE(g.AjouterLigne(5, "", "", "C", Currency(), Euros(30), "411000", "", 0, ""));
  ASSERT_TRUE(g.AjouterLigne(5, "", "", "D", Currency(), Euros(70), "C0001", "", 0, ""));
  g._AjouterExtraComptable("EC1", 0, 0, Euros(12), "Effectif", false, false);
  // The preview calls the hook while it runs, and the hook refers to a local variable, so both
  // live in this function that is called on the spot. The result proves that the edition was
  // really shown.
  const bool appelee = [&] {
    bool vu = false;
    AfficherEditionEcrituresAssistant = [&](TEditionEcrituresAssistant& e) {
      vu = true;
      const std::vector<TGroupeEdition>& groupes = e.Groupes();
      // Three groups in a fixed order: the journal's detail, the centralisation and the
      // extra-accounting rows. Fatal, because the checks that follow index into the list.
      ASSERT_EQ(groupes.size(), 3u);
      EXPECT_EQ(groupes[0].Titre, "OD - Journal OD");
      EXPECT_EQ(groupes[0].MoisAnnee, "MARS 2024");
      EXPECT_EQ(groupes[0].Lignes.size(), 4u);
      EXPECT_EQ(groupes[0].Lignes[0][4], "Clients");
      EXPECT_EQ(groupes[1].TitreGroupe, "**** Centralisation ****");
      // Customers first, sides not netted.
      ASSERT_EQ(groupes[1].Lignes.size(), 2u);
      EXPECT_EQ(groupes[1].Lignes[0][0], "C0001");
      EXPECT_EQ(groupes[1].Lignes[1][0], "411000");
      EXPECT_EQ(groupes[1].TotalDebit, Euros(100));
      EXPECT_EQ(groupes[1].TotalCredit, Euros(100));
      EXPECT_EQ(groupes[2].TitreGroupe, "**** EXTRA-COMPTABLE ****");
      EXPECT_EQ(groupes[2].Lignes[0][2], "Effectif");
      EXPECT_NE(std::find(e.EnTetes().begin(), e.EnTetes().end(), "Factures non parvenues"), e.EnTetes().end());
    };
    g.Previsualiser();
    AfficherEditionEcrituresAssistant = nullptr;
    return vu;
  }();
  EXPECT_TRUE(appelee);
  // A preview alone generates nothing.
  EXPECT_FALSE(g.Transfert());
  EXPECT_EQ(g.NombreEcrCentralise(), 2);
  // The table name ends with the number given above, 5. The centralisation rows are written beside
  // the detail under their own edition type, which is how a later preview can find and replace
  // them.
  EXPECT_EQ(Temp("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM TMP_AS_ECRITURE_GENERE5 WHERE TYPE_EDITION = "
                 "'CENTRALISATION' ORDER BY TMP_CODE"),
            (std::vector<std::string>{"C0001|0|70", "411000|100|30"}));
  // A second preview replaces the centralisation rows.
  g.Previsualiser();
  EXPECT_EQ(g.NombreEcrCentralise(), 2);
  EXPECT_EQ(autre.NombreEcrCentralise(), 0);
}

// Needs no store: the list works in memory. Accounts are merged by code as they are added and
// sorted only on request, so Trier() must come before reading by position.
TEST(TListeCentralisation, CategoriepuisCodeComplete) {
  TListeCentralisation l;
  l.Additionner({"411", Currency::DepuisDouble(1), {}});
  l.Additionner({"F001", {}, Currency::DepuisDouble(2)});
  l.Additionner({"4", Currency::DepuisDouble(3), {}});
  // The second amount on 411 joins the existing row: the count stays at 3. The 0.004 is below a
  // cent and leaves the debit equal to 1, while the credit becomes 5.
  l.Additionner({"411", Currency::DepuisDouble(0.004), Currency::DepuisDouble(5)});
  l.Trier();
  ASSERT_EQ(l.Nombre(), 3);
  // F001, which does not begin with a digit, comes before the numeric accounts; among these, "4"
  // sorts before "411".
  EXPECT_EQ(l.Lire(0).Compte, "F001");
  EXPECT_EQ(l.Lire(1).Compte, "4");
  EXPECT_EQ(l.Lire(2).Compte, "411");
  EXPECT_EQ(l.Lire(2).Debit, Currency::DepuisDouble(1));
  EXPECT_EQ(l.Lire(2).Credit, Currency::DepuisDouble(5));
  // A position outside the list, above or below, returns an empty row instead of failing.
  EXPECT_EQ(l.Lire(3).Compte, "");
  EXPECT_EQ(l.Lire(-1).Debit, Currency());
}

// The reconciliation with the books at its three levels, on the generator's own table.
TEST_P(TGenererEcritureAssistantTest, RapprochementAuxTroisNiveaux) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  // The revision date splits everything that follows: up to and including 30/06/2024 is N, later
  // is N+1. The revision journal SI is needed to recognise the first-day reversal.
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
  parametre.FieldByName("PAR_REV_JNL").SetAsString("SI");
  parametre.Post();
  KELBdd::ExecuterSQL(Compta, "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('AN', 'A nouveaux', "
                              "0, 'O')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  // The books of 411000: carried forward, first-day reversal of the revision journal, a simulation, an
  // ordinary line up to the revision date, and one after it.
  int code = 900;
  // Up to the revision date the books add up to 10 + 3 + 5 + 80 = 98. Of these, 10 (journal AN), 3
  // (journal SI on the first day) and 5 (reference SIMU_1) can be left out, which gives 80. The 7
  // of August belongs to N+1.
  for (const auto& [jnl, ref, mois, jour, debit] : std::vector<std::tuple<const char*, const char*, int, int, int>>{
           {"AN", "", 1, 1, 10}, {"SI", "EXT", 1, 1, 3}, {"OD", "SIMU_1", 4, 10, 5}, {"OD", "", 3, 15, 80},
           {"OD", "", 8, 10, 7}}) {
    ++code;
    KELBdd::ExecuterSQL(Compta, Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF) VALUES "
                                       "(%d, 2024, %d, '%s', '%s')",
                                       code, mois, jnl, ref));
    KELBdd::ExecuterSQL(Compta, Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) "
                                       "VALUES (%d, %d, '411000', %d, 0)",
                                       code, jour, debit));
  }
  TGenererEcritureAssistant g;
  g.SetNumeroTableTmp("3");
  g.MultiEcriture = true;
  g.SetFctCode("RFAR");
  g.SetTitreRapprochement("Factures");
  const auto ecriture = [&](int Mois, int Jour, const std::string& C1, const std::string& C2, double M) {
    g.InitEcriture(2024, Mois, 'E', "OD", false, "ORI_FAR");
    ASSERT_TRUE(g.AjouterLigne(Jour, "", "L", Euros(M), Currency(), C1, "", 0, "", "", -1));
    ASSERT_TRUE(g.AjouterLigne(Jour, "", "L", Currency(), Euros(M), C2, "", 0, "", "", -1));
  };
  ecriture(6, 30, "411000", "607000", 100);  // on the revision date: N
  ecriture(7, 1, "411000", "607000", 50);    // the next day: N+1
  ecriture(6, 15, "706000", "607000", 20);   // not on 411000

  TRapprochementBalance* vu = nullptr;
  // Starts at a level other than the one requested, so the check after the call cannot pass unless
  // the hook was given the level.
  TNiveauRapprochementOri niveau = nroBalance;
  TCleValeur n, nmx, np1;
  // Amounts supplied by the caller on top of the books: 1 for N, 4 for earlier exercises and 2 for
  // N+1. They differ so that each can be recognised in the results.
  n.Ajouter("411000", Euros(1));
  nmx.Ajouter("411000", Euros(4));
  np1.Ajouter("411000", Euros(2));
  // Runs inside Rapprocher. The pointer kept from here is only compared with null afterwards,
  // because the object need not outlive the call.
  AfficherRapprochementBalance = [&](TRapprochementBalance& R, TNiveauRapprochementOri Niveau) {
    niveau = Niveau;
    vu = &R;
    EXPECT_EQ(R.Legende(), "Factures - Niveau balance au 30/06/2024");
    std::vector<TLigneRapprochementBalance> lignes = R.Lignes();
    ASSERT_EQ(lignes.size(), 1u);
    const TLigneRapprochementBalance& l = lignes[0];
    EXPECT_EQ(l.Compte, "411000");
    EXPECT_EQ(l.OriSoldeN, Euros(100));
    EXPECT_EQ(l.OriSoldeNP1, Euros(50));
    EXPECT_EQ(l.SoldeN, Euros(98));
    // 7 booked in August plus the 2 supplied for N+1; against 50 pending this leaves a gap of 41.
    EXPECT_EQ(l.BalSoldeNP1, Euros(9));
    EXPECT_EQ(l.DeltaSoldeNP1, Euros(41));
    // Ignored: carried forward, first-day reversal and simulation out, N minus x not added.
    EXPECT_EQ(R.BalSoldeN(l), Euros(81));
    EXPECT_EQ(R.DeltaSoldeN(l), Euros(19));
    R.Ignorer = false;
    EXPECT_EQ(R.BalSoldeN(l), Euros(103));
    EXPECT_EQ(R.DeltaSoldeN(l), Euros(3));
    EXPECT_EQ(R.BalSoldeNm1(l), Euros(4));
    // A gap is never negative; the class 6 account shows once the balance-sheet filter is off.
    R.BilanUniquement = false;
    // Replaces the vector that l refers to, so l must not be read from here on.
    lignes = R.Lignes();
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[1].Compte, "607000");
    EXPECT_EQ(lignes[2].Compte, "706000");
    // The credits of 100 and 20 dated in June; the 50 of July is in N+1. Nothing is booked on
    // 607000, so the gap is the full 120.
    EXPECT_EQ(lignes[1].OriSoldeN, Euros(-120));
    EXPECT_EQ(R.DeltaSoldeN(lignes[1]), Euros(120));
  };
  g.Rapprocher(nroEcriture, &n, &nmx, &np1, coFactureARecevoir);
  AfficherRapprochementBalance = nullptr;
  EXPECT_NE(vu, nullptr);
  EXPECT_EQ(niveau, nroEcriture);

  TRapprochementGrandLivre livre(g.NomTableTmp());
  livre.CptCode = "411000";
  livre.CodeFct = "RFAR";
  livre.Charger();
  std::vector<std::string> mois;
  for (const TLigneRapprochementGrandLivre& l : livre.Lignes())
    mois.push_back(Format("%s|%s|%s|%s", l.Periode, CurrToStr(l.SoldeCompta), CurrToStr(l.SoldeOri), CurrToStr(l.Ecart())));
  // January and April are listed because the account has booked lines there, but their amounts are
  // 0: the carry-forward, the reversal and the simulation are ignored. Months known to one side
  // only appear with 0 on the other.
  EXPECT_EQ(mois, (std::vector<std::string>{"Janvier 2024|0|0|0", "Mars 2024|80|0|80", "Avril 2024|0|0|0",
                                            "Juin 2024|0|100|100", "Juillet 2024|0|50|50", "Août 2024|7|0|7"}));
  // The month following the revision date, not the month of the date itself.
  EXPECT_EQ(livre.PeriodeDateRevision(), "Juillet 2024");

  TRapprochementEcriture ecritures(g.NomTableTmp());
  // Asks for one month and one account but returns whole entries: the line on 607000 comes along
  // with the one on 411000. The other June entry, on 706000, does not touch the account and is
  // left out.
  ecritures.Charger(2024, 6, "411000");
  ASSERT_EQ(ecritures.Lignes().size(), 2u);
  EXPECT_EQ(ecritures.Lignes()[0].Date, "30/06/2024");
  EXPECT_TRUE(ecritures.Lignes()[0].DebutEcriture);
  EXPECT_EQ(ecritures.Lignes()[1].Compte, "607000");
  EXPECT_FALSE(ecritures.Lignes()[1].DebutEcriture);
  EXPECT_EQ(ecritures.Periode(), "Juin 2024");

  // Another generator's table holds nothing to reconcile.
  TGenererEcritureAssistant autre;
  autre.CreerTableTemporaire();
  Messages.clear();
  autre.Rapprocher(nroBalance, coFactureARecevoir);
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a aucune donnée à rapprocher !"});
}

TEST_P(TGenererEcritureAssistantTest, CommentaireEtNotesDuRapprochement) {
  TRapprochementBalance r;
  r.FctCode = "RFAR";
  EXPECT_EQ(r.LireCommentaire(), "");
  r.EcrireCommentaire("Premier");
  // The comment belongs to the function code and there is one per code: writing again overwrites
  // it, and the table still holds a single row.
  r.EcrireCommentaire("Revu le 2");
  EXPECT_EQ(r.LireCommentaire(), "Revu le 2");
  EXPECT_EQ(Dossier("SELECT COUNT(*) FROM COMMENTAIRE_RAPP"), std::vector<std::string>{"1"});

  struct TNotes : IOuvrirNoteCompte {
    std::vector<std::string> Comptes;
    void OuvrirNoteCompte(const std::string& Compte) override { Comptes.push_back(Compte); }
  };
  auto notes = std::make_shared<TNotes>();
  DefinirOuvrirNoteCompte(notes);
  Messages.clear();
  // Account 999999 is not in the dossier, so a message appears and the notes are not opened. The
  // second call, with an existing account, is passed on to the service.
  r.OuvrirNotes("999999");
  r.OuvrirNotes("607000");
  DefinirOuvrirNoteCompte(nullptr);
  EXPECT_EQ(Messages, std::vector<std::string>{"Veuillez générer l'écriture avant d'accéder aux notes sur ce compte."});
  EXPECT_EQ(notes->Comptes, std::vector<std::string>{"607000"});
}

// The prints of the balance and ledger levels as table editions: header, column titles and their groups, one
// row per account or month, totals summed over the rows shown, the notes of the ignore flag and the comment.
TEST_P(TGenererEcritureAssistantTest, EditionsDuRapprochement) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
  parametre.Post();
  // The books of 411000: 80 in March.
  KELBdd::ExecuterSQL(Compta, "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF) VALUES (901, 2024, "
                              "3, 'OD', '')");
  KELBdd::ExecuterSQL(Compta, "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                              "(901, 15, '411000', 80, 0)");
  TGenererEcritureAssistant g;
  g.SetNumeroTableTmp("4");
  g.MultiEcriture = true;
  // Pending: 100 on the revision date (N), 50 the day after (N+1).
  for (const auto& [mois, jour, montant] : std::vector<std::tuple<int, int, double>>{{6, 30, 100}, {7, 1, 50}}) {
    g.InitEcriture(2024, mois, 'E', "OD", false, "ORI_FAR");
    ASSERT_TRUE(g.AjouterLigne(jour, "", "L", Euros(montant), Currency(), "411000", "", 0, "", "", -1));
    ASSERT_TRUE(g.AjouterLigne(jour, "", "L", Currency(), Euros(montant), "607000", "", 0, "", "", -1));
  }
  const std::vector<std::string> enTetes{"Exprimé en euros", "Situation du 01/01/2024 au 30/06/2024"};
  const std::string dossier = " 1D1 - Dossier Un ";
  const std::string nota =
      "Nota Dans cette édition le calcul de la balance ne prend pas en compte les à nouveaux, les extournes du "
      "journal de révision au premier jour de l'exercice et les écritures de simulation.";
  // Appends "$" to the columns marked as amounts, so that titles and kinds are checked in one
  // comparison.
  const auto titres = [](const TEditionTableau& E) {
    std::vector<std::string> t;
    for (const auto& c : E.Colonnes) t.push_back(c.Titre + (c.Montant ? "$" : ""));
    return t;
  };

  TRapprochementBalance r(g.NomTableTmp());
  r.FctCode = "RFAR";
  r.BilanUniquement = false;
  r.Charger();
  r.EcrireCommentaire(" Vu par le réviseur ");
  TEditionTableau e = EditionRapprochementBalance(r, "Factures");
  EXPECT_EQ(e.Titre, "Factures");
  EXPECT_TRUE(e.Paysage);
  EXPECT_EQ(e.Cabinet, RaisonSocialeCabinet());
  // Keeps the comparison above from passing merely because both names are empty.
  EXPECT_FALSE(e.Cabinet.empty());
  EXPECT_EQ(e.Dossier, dossier);
  EXPECT_EQ(e.EnTetes, enTetes);
  EXPECT_EQ(titres(e), (std::vector<std::string>{"Compte", "Intitulé", "Balance$", "Ori$", "Ecart$", "Balance$", "Ori$",
                                                 "Ecart$", "Balance$"}));
  std::vector<std::string> groupes;
  // Each group is written as title, first column and number of columns. Columns 0 and 1 identify
  // the account, 2 to 4 belong to N, 5 to 7 to N+1 and 8 to N-1.
  for (const auto& gr : e.Groupes) groupes.push_back(Format("%s|%d|%d", gr.Titre, int(gr.Premiere), int(gr.Nombre)));
  // The dossier has no earlier exercise: the balance of N-1 is headed by an empty month and year.
  EXPECT_EQ(groupes, (std::vector<std::string>{"Soldes 30/06/2024|2|3", "Soldes >30/06/2024|5|3", "Soldes 00/0|8|1"}));
  // The gaps are never negative, zeros blank.
  EXPECT_EQ(e.Lignes, (std::vector<std::vector<std::string>>{
                          {"411000", "Clients", "80,00", "100,00", "20,00", "", "50,00", "50,00", ""},
                          {"607000", "Achats", "", "-100,00", "100,00", "", "-50,00", "50,00", ""}}));
  // The pending amounts cancel out, 100 - 100, and are left blank like any zero. The gap column
  // adds the gaps of the rows, 20 + 100 = 120, and is not the difference between the other two
  // totals.
  EXPECT_EQ(e.Totaux, (std::vector<std::string>{"Total", "", "80,00", "", "120,00", "", "", "100,00", ""}));
  // The comment is printed without the blanks that surrounded it when it was written.
  EXPECT_EQ(e.Notes, (std::vector<std::string>{nota, "Commentaire Vu par le réviseur"}));
  EXPECT_EQ(e.LigneMarquee, -1);
  // Balance-sheet accounts only; without the ignore flag nor comment, no note; no title, the default one.
  r.BilanUniquement = true;
  r.Ignorer = false;
  r.EcrireCommentaire("");
  e = EditionRapprochementBalance(r, "");
  EXPECT_EQ(e.Titre, "Rapprochement comptabilité/O.R.I.");
  ASSERT_EQ(e.Lignes.size(), 1u);
  EXPECT_EQ(e.Lignes[0][0], "411000");
  // The totals follow the filter: with 607000 hidden they equal the single row of 411000.
  EXPECT_EQ(e.Totaux, (std::vector<std::string>{"Total", "", "80,00", "100,00", "20,00", "", "50,00", "50,00", ""}));
  EXPECT_TRUE(e.Notes.empty());

  TRapprochementGrandLivre livre(g.NomTableTmp());
  livre.CptCode = "411000";
  livre.CodeFct = "RFAR";
  livre.Charger();
  e = EditionRapprochementGrandLivre(livre, "");
  EXPECT_EQ(e.Titre, "Rapprochement comptabilité/O.R.I.");
  EXPECT_FALSE(e.Paysage);
  EXPECT_EQ(e.Dossier, dossier);
  EXPECT_EQ(e.EnTetes, (std::vector<std::string>{enTetes[0], enTetes[1], "Compte 411000 Clients"}));
  EXPECT_EQ(titres(e), (std::vector<std::string>{"Mois", "Balance$", "Ori$", "Ecart$"}));
  EXPECT_TRUE(e.Groupes.empty());
  EXPECT_EQ(e.Lignes, (std::vector<std::vector<std::string>>{{"Mars 2024", "80,00", "", "80,00"},
                                                             {"Juin 2024", "", "100,00", "100,00"},
                                                             {"Juillet 2024", "", "50,00", "50,00"}}));
  // 80 + 100 + 50 = 230: here too the gaps are added up, month by month.
  EXPECT_EQ(e.Totaux, (std::vector<std::string>{"Total", "80,00", "150,00", "230,00"}));
  // The first month after the revision date is marked.
  EXPECT_EQ(e.LigneMarquee, 2);
  EXPECT_EQ(e.Notes, std::vector<std::string>{nota});
  livre.IgnorerExtourne = false;
  EXPECT_TRUE(EditionRapprochementGrandLivre(livre, "Factures").Notes.empty());
}

// The carried-forward and simulation lines taken out of the balance to the revision date are those it holds:
// the carry-forward of N+1 and a simulation after the revision date stay out of it.
TEST_P(TGenererEcritureAssistantTest, RapprochementDeduitCeQueLaBalanceContient) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
  parametre.Post();
  KELBdd::ExecuterSQL(Compta, "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('AN', 'A nouveaux', "
                              "0, 'O')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  int code = 970;
  // Four lines of which only two are dated up to 30/06/2024. The balance to that date is therefore
  // 10 + 80 = 90, and the 6 of September and the 90 carried into 2025 make 96 for N+1.
  for (const auto& [jnl, ref, annee, mois, debit] : std::vector<std::tuple<const char*, const char*, int, int, int>>{
           {"AN", "", 2024, 1, 10}, {"OD", "", 2024, 3, 80}, {"OD", "SIMU_2", 2024, 9, 6}, {"AN", "", 2025, 1, 90}}) {
    ++code;
    KELBdd::ExecuterSQL(Compta, Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF) VALUES "
                                       "(%d, %d, %d, '%s', '%s')",
                                       code, annee, mois, jnl, ref));
    KELBdd::ExecuterSQL(Compta, Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) "
                                       "VALUES (%d, 1, '411000', %d, 0)",
                                       code, debit));
  }
  TGenererEcritureAssistant g;
  g.SetNumeroTableTmp("6");
  g.MultiEcriture = true;
  g.InitEcriture(2024, 6, 'E', "OD", false, "ORI_FAR");
  ASSERT_TRUE(g.AjouterLigne(30, "", "L", Euros(100), Currency(), "411000", "", 0, "", "", -1));
  ASSERT_TRUE(g.AjouterLigne(30, "", "L", Currency(), Euros(100), "607000", "", 0, "", "", -1));
  TRapprochementBalance r(g.NomTableTmp());
  r.Charger();
  const std::vector<TLigneRapprochementBalance> lignes = r.Lignes();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].SoldeN, Euros(90));
  EXPECT_EQ(lignes[0].BalSoldeNP1, Euros(96));
  // Only the carry-forward of 10 is taken out: 90 - 10 = 80. Taking out the later simulation and
  // carry-forward as well would give 90 - 10 - 6 - 90 = -16.
  EXPECT_EQ(r.BalSoldeN(lignes[0]), Euros(80));
  EXPECT_EQ(r.DeltaSoldeN(lignes[0]), Euros(20));
}

// The loans of the account for "REMP" (exercise 2024, revision on 30/06/2024, N+1 ending on 31/12/2025): the
// repayments join the pending balances of N and N+1, the disbursements the booked months; at the ledger level a
// month's repayment goes with its pending balance only and its disbursement with its booked balance only; a
// disbursement dated before the exercise counts in its first month unless the ignore flag is set.
TEST_P(TGenererEcritureAssistantTest, RapprochementDesEmprunts) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
  parametre.Post();
  const std::string revision = "DB_D_REVISION";
  // Released in November 2023, before the exercise starts. This is the amount that the ledger
  // level puts in January or leaves out, depending on the ignore flag.
  KELBdd::ExecuterSQL(revision, "INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_DATE_DEBLOC, EMP_MT_DEBLOC) VALUES "
                                "('E1', '164000', " + KELValSQLJet::Instance().LaDate(EncodeDate(2023, 11, 15)) +
                                    ", 1000)");
  KELBdd::ExecuterSQL(revision, "INSERT INTO DEBLOCAGE (EMP_NUMERO, DEB_DATE, DEB_MT) VALUES ('E1', " +
                                    KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 10)) + ", 200)");
  // A disbursement in August, a month without booked lines.
  KELBdd::ExecuterSQL(revision, "INSERT INTO DEBLOCAGE (EMP_NUMERO, DEB_DATE, DEB_MT) VALUES ('E1', " +
                                    KELValSQLJet::Instance().LaDate(EncodeDate(2024, 8, 5)) + ", 300)");
  // The first and last repayments lie outside the two periods and must not count: December 2023
  // precedes the exercise, and January 2026 follows the end of N+1. The one of December 2025 is
  // still inside.
  for (const auto& [a, m, j, mt] : std::vector<std::tuple<int, int, int, int>>{
           {2023, 12, 20, 11}, {2024, 1, 20, 11}, {2024, 3, 20, 30}, {2024, 8, 15, 40}, {2025, 12, 10, 1},
           {2026, 1, 10, 99}})
    KELBdd::ExecuterSQL(revision, Format("INSERT INTO REMBOURSEMENT (EMP_NUMERO, REM_DATE, REM_MT) VALUES ('E1', %s, %d)",
                                         KELValSQLJet::Instance().LaDate(EncodeDate(a, m, j)), mt));
  // The books of 164000: -1000 in January, 50 in March.
  int code = 950;
  for (const auto& [mois, debit, credit] : std::vector<std::tuple<int, int, int>>{{1, 0, 1000}, {3, 50, 0}}) {
    ++code;
    KELBdd::ExecuterSQL(Compta, Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF) VALUES "
                                       "(%d, 2024, %d, 'OD', '')",
                                       code, mois));
    KELBdd::ExecuterSQL(Compta, Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) "
                                       "VALUES (%d, 10, '164000', %d, %d)",
                                       code, debit, credit));
  }
  // Pending: -5 in March (N), -7 in August (N+1).
  TGenererEcritureAssistant g;
  g.SetNumeroTableTmp("5");
  g.MultiEcriture = true;
  g.SetFctCode("REMP");
  for (const auto& [mois, montant] : std::vector<std::pair<int, double>>{{3, 5}, {8, 7}}) {
    g.InitEcriture(2024, mois, 'E', "OD", false, "ORI_EMP");
    ASSERT_TRUE(g.AjouterLigne(15, "", "L", Euros(montant), Currency(), "661100", "", 0, "", "", -1));
    ASSERT_TRUE(g.AjouterLigne(15, "", "L", Currency(), Euros(montant), "164000", "", 0, "", "", -1));
  }

  TRapprochementBalance r(g.NomTableTmp());
  r.FctCode = "REMP";
  r.Charger();
  std::vector<TLigneRapprochementBalance> lignes = r.Lignes();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].Compte, "164000");
  EXPECT_EQ(lignes[0].OriSoldeN, Euros(36));   // -5 + 11 + 30
  EXPECT_EQ(lignes[0].OriSoldeNP1, Euros(34)); // -7 + 40 + 1
  // The same pending rows under another function code: the loans no longer take part and only the
  // -5 is left.
  r.FctCode = "RFAR";
  r.Charger();
  EXPECT_EQ(r.Lignes()[0].OriSoldeN, Euros(-5));

  const auto mois = [&](bool Ignorer) {
    TRapprochementGrandLivre livre(g.NomTableTmp());
    livre.CptCode = "164000";
    livre.CodeFct = "REMP";
    livre.IgnorerExtourne = Ignorer;
    livre.Charger();
    std::vector<std::string> m;
    for (const TLigneRapprochementGrandLivre& l : livre.Lignes())
      m.push_back(Format("%s|%s|%s", l.Periode, CurrToStr(l.SoldeCompta), CurrToStr(l.SoldeOri)));
    return m;
  };
  // January: -1000 booked + 1000 released earlier = 0, and its repayment of 11 is not shown
  // because nothing is pending that month. March: 50 + 200 = 250, and -5 + 30 = 25. August: -7 +
  // 40 = 33, while the release of 300 is absent because nothing is booked.
  EXPECT_EQ(mois(false), (std::vector<std::string>{"Janvier 2024|0|0", "Mars 2024|250|25", "Août 2024|0|33"}));
  // With the flag set, only January changes: the earlier release is left out and the booked -1000
  // remains.
  EXPECT_EQ(mois(true), (std::vector<std::string>{"Janvier 2024|-1000|0", "Mars 2024|250|25", "Août 2024|0|33"}));
}

// googletest combines parameters and cases when the program starts, so the case written after this
// line runs on the stores as well.
KEL_INSTANCIER_MAGASINS(TGenererEcritureAssistantTest);

// The loan-account hint of the ledger level: "REMP" only; the dossier's own option when it has one, else the
// firm's default for the dossier's kind of chart.
TEST_P(TGenererEcritureAssistantTest, PanneauContexteDesEmprunts) {
  // One object is asked again after each change of the tables, so the answer has to be read from
  // them every time and not kept from the first call.
  TRapprochementGrandLivre livre;
  livre.CptCode = "411000";
  livre.CodeFct = "REMP";
  // Both option tables are emptied first, so that each answer depends only on the rows added here;
  // with neither of them filled the hint is hidden.
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM EMPRUNT_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM EMPRUNT_PARAM_COMPTE");
  EXPECT_FALSE(livre.PanneauContexteVisible());
  // The default of the other kind of chart does not count.
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_UTIL_CPT_EMP) VALUES (TRUE, TRUE)");
  EXPECT_FALSE(livre.PanneauContexteVisible());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_UTIL_CPT_EMP) VALUES (FALSE, TRUE)");
  EXPECT_TRUE(livre.PanneauContexteVisible());
  // The dossier's own row says no and wins over the firm's yes.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_CPT_EMP) VALUES (FALSE)");
  EXPECT_FALSE(livre.PanneauContexteVisible());
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE EMPRUNT_PARAM_COMPTE SET EPC_UTIL_CPT_EMP = TRUE");
  // With the firm's rows deleted, the dossier's row alone is enough to show the hint.
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM EMPRUNT_PARAM_COMPTE");
  EXPECT_TRUE(livre.PanneauContexteVisible());
  livre.CodeFct = "RFAR";
  EXPECT_FALSE(livre.PanneauContexteVisible());
}

}  // namespace
}  // namespace kel
