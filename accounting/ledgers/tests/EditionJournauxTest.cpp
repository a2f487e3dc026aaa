// The journals print on a small dossier (exercise 2024, its N-1 archived), on the stores of each program: the
// print table and the carry-forward table read back row by row (carried months, centralisation keys, analytic
// sub-rows, validated entries, archived exercises, journal lists), the window's checks, the report read back from
// the texts it lays out (carried-forward row, month and page totals, treasury balance), the CSV file by its bytes
// and the dot-matrix rewrite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/EditionJournaux.h"
#include "accounting/ledgers/JournauxRapport.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

// One entry line as the tests write it. Braces fill it in declaration order, so {"706000", 5, 0,
// 100} is a credit of 100 on day 5, with label "Ligne" and piece "P1" by default. Swapping Debit
// and Credit here would still compile and would invert every entry.
struct TLJ {
  std::string Compte;
  int Jour = 10;
  double Debit = 0, Credit = 0;
  std::string Lib = "Ligne";
  std::string Piece = "P1";
};

// Each test writes its entries with Ecriture or Archive, sets options on Edition, runs Preparer,
// then reads the result back through Table, Reports, Textes or the exported bytes. Edition lives
// for the whole test, so an option set for one run still holds for the next.
class EditionJournaux : public TDossierOuvertMagasinTest {
protected:
  EditionJournaux() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    // user-dirs.dirs is the XDG file that names the desktop folder; code that reads it finds
    // Bureau under the test's own path and not the user's real desktop.
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    // Messages are collected and not shown, so a test can compare their exact text. The callback
    // captures this fixture, which is why TearDown replaces it.
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Sql("DELETE FROM JOURNAL");
    // The first tuple fixes the element type and the bare braces convert to it. The codes are
    // therefore const char*, hence the std::string around code before it is compared with "BQ".
    // Only BQ gets an account, 512000, in JNL_CF0; the treasury tests post their bank lines to
    // that account.
    for (const auto& [code, nature, type] : {std::tuple{"VT", 2, "P"}, {"AC", 1, "B"}, {"BQ", 3, "P"}, {"SI", 5, "P"}, {"AN", 0, "P"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0) VALUES (\"%s\", \"Journal %s\", %d, \"%s\", "
                 "\"%s\")",
                 code, code, nature, type, std::string(code) == "BQ" ? "512000" : ""));
    Sql("DELETE FROM COMPTE");
    // CDURAND is the only customer given a collective account. The expected centralisation rows
    // depend on it: his amounts fall under 411000, those of the other customers under 41.
    for (const auto& [code, lib, categ, col] :
         {std::tuple{"CDUPONT", "Dupont", "C", ""}, {"CMARTIN", "Martin", "C", ""}, {"CDURAND", "Durand", "C", "411000"},
          {"FALPHA", "Alpha", "F", ""}, {"411000", "Clients", "G", ""}, {"512000", "Banque", "G", ""},
          {"606000", "Achats", "G", ""}, {"706000", "Ventes", "G", ""}, {"901000", "Analytique 9", "G", ""}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", \"%s\")", code, lib,
                 categ, col));
    // These two dates make 2023 the exercise N-1, which the archive test and the window's checks
    // rely on.
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Edition.CodeJournalDeb = "", Edition.CodeJournalFin = "ZZZZ";
  }
  // The redirection is dropped first, because its callback points into this object and would
  // dangle once the fixture is destroyed.
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  // Statements are written in the Jet dialect, with double-quoted strings and DATESERIAL, whatever
  // store the test runs on.
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // Goes through the data module's own PARAMETRE table and not through SQL. It edits the current
  // record, so the table must already stand on one, and Post is what writes the change.
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  // Turns an amount into SQL text by way of Currency. The result goes into the statements without
  // quotes around it.
  static std::string Jet(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }
  static void Ecriture(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TLJ>& Lignes, bool Validee = false) {
    // An entry counts as validated when ECR_DATE_VAL holds a date, and as unvalidated when it is
    // NULL.
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_DATE_VAL) VALUES (%d, \"%s\", %d, %d, "
               "\"E\", %s)",
               Code, Jnl, Annee, Mois, Validee ? "DATESERIAL(2024, 6, 1)" : "NULL"));
    int ordre = 0;
    for (const TLJ& l : Lignes) {
      ++ordre;
      // The same amounts go into the _PIV and _ORG columns. Piece and label pass through the
      // dialect's quoting, while the account is placed between quotes as it is and so must hold
      // none.
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_PIECE, LE_LIB) VALUES (%d, %d, %d, %d, \"%s\", %s, %s, %s, %s, %s, %s)",
                 Code * 10 + ordre, Code, ordre, l.Jour, l.Compte, Jet(l.Debit), Jet(l.Credit), Jet(l.Debit), Jet(l.Credit),
                 KELValSQLJet::Instance().Texte(l.Piece), KELValSQLJet::Instance().Texte(l.Lib)));
    }
  }
  // Counterpart of Ecriture for the archived tables, with the same numbering of lines. Here each
  // line repeats the journal code, there is no validation date, and all texts are inserted as they
  // are, so none may contain a double quote.
  static void Archive(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TLJ>& Lignes) {
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_MON) VALUES (%d, \"%s\", %d, %d, \"E\")", Code,
               Jnl, Annee, Mois));
    int ordre = 0;
    for (const TLJ& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, JNL_CODE, HLE_DEB_PIV, "
                 "HLE_CRE_PIV, HLE_PIECE, HLE_LIB) VALUES (%d, %d, %d, %d, \"%s\", \"%s\", %s, %s, \"%s\", \"%s\")",
                 Code * 10 + ordre, Code, ordre, l.Jour, l.Compte, Jnl, Jet(l.Debit), Jet(l.Credit), l.Piece, l.Lib));
    }
  }
  // Dates are given as day/month/year. The assertion inside only leaves this helper: after a
  // failure the calling test goes on. It expects success even when nothing is found; RienAEditer
  // tells that case apart.
  void Preparer(const std::string& Deb, const std::string& Fin) {
    Edition.DateEditionDeb = Deb, Edition.DateEditionFin = Fin;
    Edition.ChoixJ = ipRien;
    ASSERT_TRUE(Edition.ExecuterJournaux());
  }
  // The print table in its order: "journal month kind day account debit credit".
  std::vector<std::string> Table() {
    std::vector<std::string> lu;
    // This is the edition's own table, not a copy, and reading leaves it at its end. "VT 2 R 29 41
    // 20 0" reads as journal VT, February, centralisation row, day 29, key 41, debit 20, credit 0;
    // D marks a detail row and # an analytic sub-row.
    TMemTable& t = Edition.TableJournaux();
    for (t.First(); !t.Eof(); t.Next())
      lu.push_back(Format("%s %d %s %d %s %s %s", t.FieldByName("JNL_CODE").AsString(), t.FieldByName("ECR_MOIS").AsInteger(),
                          t.FieldByName("DETAILREGROUP").AsString(), t.FieldByName("LE_JOUR").AsInteger(),
                          t.FieldByName("CPT_CODE").AsString(), CurrToStr(t.FieldByName("LE_DEB_PIV").AsCurrency()),
                          CurrToStr(t.FieldByName("LE_CRE_PIV").AsCurrency())));
    return lu;
  }
  // One row per journal and month for the lines that precede the period, as "journal month debit
  // credit".
  std::vector<std::string> Reports() {
    std::vector<std::string> lu;
    TMemTable& t = Edition.TableReport();
    for (t.First(); !t.Eof(); t.Next())
      lu.push_back(Format("%s %d %s %s", t.FieldByName("JNL_CODE").AsString(), t.FieldByName("ECR_MOIS").AsInteger(),
                          CurrToStr(t.FieldByName("LE_DEB_PIV").AsCurrency()), CurrToStr(t.FieldByName("LE_CRE_PIV").AsCurrency())));
    return lu;
  }
  // Lays the report out from the tables as they stand, so Preparer must have run first. Pages
  // count from 0 in the result.
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }
  // Binary mode keeps the line ends as written, so CRLF is really compared. A file that cannot be
  // opened reads as empty content.
  static std::string Octets(const std::string& Fichier) {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  TEditionJournaux Edition;
  std::vector<std::string> Messages;
};

KEL_INSTANCIER_MAGASINS(EditionJournaux);

using V = std::vector<std::string>;

// ---- Preparation -----------------------------------------------------------------------------------------------------

TEST_P(EditionJournaux, DebutEnCoursDeMoisReporteLesLignesAnterieuresParMois) {
  // The period starts on 15 February. Entry 1 falls in an earlier month and entry 2 on the eve, so
  // both go to the carry-forward table under their own months; entry 3, on the 15th itself, is
  // printed, which shows that the start day is included.
  Ecriture(1, "VT", 2024, 1, {{"CDUPONT", 5, 100, 0}, {"706000", 5, 0, 100}});
  Ecriture(2, "VT", 2024, 2, {{"CDUPONT", 14, 30, 0}, {"706000", 14, 0, 30}});
  Ecriture(3, "VT", 2024, 2, {{"CMARTIN", 15, 20, 0}, {"CDURAND", 15, 5, 0}, {"706000", 15, 0, 25}});
  Ecriture(4, "AN", 2024, 2, {{"411000", 20, 7, 0}, {"706000", 20, 0, 7}});
  Preparer("15/02/2024", "31/03/2024");
  // Nature 0 (AN) first and without centralisation; the customers without collective gather on "41", the one
  // with a collective account on it; the centralisation rows close their month, on its last day.
  EXPECT_EQ(Table(), (V{"AN 2 D 20 411000 7 0", "AN 2 D 20 706000 0 7", "VT 2 D 15 CMARTIN 20 0", "VT 2 D 15 CDURAND 5 0",
                        "VT 2 D 15 706000 0 25", "VT 2 R 29 41 20 0", "VT 2 R 29 411000 5 0", "VT 2 R 29 706000 0 25"}));
  EXPECT_EQ(Reports(), (V{"VT 1 100 100", "VT 2 30 30"}));

  // "Centralisation seulement": the centralisation rows alone; "Sans centralisation": the details alone.
  Edition.Centralisation = 2;
  // The option acts while the table is being filled, so a new run is needed. The rows of the
  // former run are replaced, not added to.
  Preparer("15/02/2024", "31/03/2024");
  EXPECT_EQ(Table(), (V{"VT 2 R 29 41 20 0", "VT 2 R 29 411000 5 0", "VT 2 R 29 706000 0 25"}));
  Edition.Centralisation = 1;
  Preparer("15/02/2024", "31/03/2024");
  // The eight rows of the first run less the three centralisation rows: two for AN and three for
  // VT.
  EXPECT_EQ(Table().size(), 5u);
}

TEST_P(EditionJournaux, EcrituresValideesEtCentralisationDeToutes) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 5, 100, 0}, {"706000", 5, 0, 100}}, true);
  Ecriture(2, "VT", 2024, 3, {{"CDUPONT", 6, 10, 0}, {"706000", 6, 0, 10}});
  Edition.EcritureValide = teValidees;
  Preparer("01/03/2024", "31/03/2024");
  // The filter applies to the detail rows only. Entry 2 is not validated and has no detail row,
  // yet the centralisation still counts it: 100 + 10 = 110.
  EXPECT_EQ(Table(), (V{"VT 3 D 5 CDUPONT 100 0", "VT 3 D 5 706000 0 100", "VT 3 R 31 41 110 0", "VT 3 R 31 706000 0 110"}));
  Edition.EcritureValide = teNonValidees;
  Preparer("01/03/2024", "31/03/2024");
  EXPECT_EQ(Table().front(), "VT 3 D 6 CDUPONT 10 0");
  // Nothing validated in a month that has only unvalidated entries: the information, no row.
  Edition.EcritureValide = teValidees;
  Sql("UPDATE ECRITURE SET ECR_DATE_VAL = NULL");
  // The exact comparison below must see only the messages of the next run.
  Messages.clear();
  Preparer("01/03/2024", "31/03/2024");
  EXPECT_TRUE(Edition.RienAEditer());
  EXPECT_EQ(Messages, V{"Journaux : il n'y a aucune écriture à éditer !"});
}

TEST_P(EditionJournaux, SousLignesAnalytiquesSaufComptesDeClasse9) {
  Ecriture(1, "AC", 2024, 3, {{"606000", 5, 100, 0}, {"901000", 5, 100, 0}, {"FALPHA", 5, 0, 200}});
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (11, \"A\", \"B\", \"\", 60, 0)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (11, \"Z\", \"\", \"\", 40, 0)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (12, \"A\", \"\", \"\", 100, 0)");
  Edition.AvecAnalytique = true;
  Edition.Centralisation = 1;
  Preparer("01/03/2024", "31/03/2024");
  EXPECT_EQ(Table(), (V{"AC 3 D 5 606000 100 0", "AC 3 D 5 #A/B 60 0", "AC 3 D 5 #Z 40 0", "AC 3 D 5 901000 100 0",
                        "AC 3 D 5 FALPHA 0 200"}));
}

TEST_P(EditionJournaux, ListeDeJournauxEtExerciceArchive) {
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 5, 100, 0}, {"706000", 5, 0, 100}});
  Ecriture(2, "AC", 2024, 3, {{"606000", 5, 40, 0}, {"FALPHA", 5, 0, 40}});
  Archive(3, "VT", 2023, 11, {{"CDUPONT", 3, 9, 0}, {"706000", 3, 0, 9}});
  Edition.Centralisation = 1;
  // From here the list chooses the journals, not the bounds set in SetUp.
  Edition.JnlParBorne = false;
  Edition.JournauxEnListe = JournauxEnListeDepuis({"AC"});
  EXPECT_EQ(Edition.JournauxEnListe, "\"AC\"");
  Preparer("01/03/2024", "31/03/2024");
  EXPECT_EQ(Table(), (V{"AC 3 D 5 606000 40 0", "AC 3 D 5 FALPHA 0 40"}));
  // A code holding a quote stays a value: it selects nothing and changes no statement.
  Edition.JournauxEnListe = JournauxEnListeDepuis({"AC\") OR (1=1"});
  Preparer("01/03/2024", "31/03/2024");
  EXPECT_TRUE(Edition.RienAEditer());
  // A list that is not a list of quoted codes stops the run.
  Edition.JournauxEnListe = "\"AC\") OR (\"1\"=\"1";
  // The dates are set by hand because Preparer asserts success, and a refusal is expected here.
  Edition.DateEditionDeb = "01/03/2024", Edition.DateEditionFin = "31/03/2024";
  EXPECT_FALSE(Edition.ExecuterJournaux());
  // A period of N-1 reads the archived tables.
  Edition.JnlParBorne = true;
  // The malformed list is still in JournauxEnListe but no longer stops the run, since the journals
  // are chosen by bounds again.
  Preparer("01/11/2023", "30/11/2023");
  EXPECT_EQ(Table(), (V{"VT 11 D 3 CDUPONT 9 0", "VT 11 D 3 706000 0 9"}));
}

TEST_P(EditionJournaux, ControlesDeLaFenetre) {
  const TDateTime d = EncodeDate(2024, 1, 1);
  struct TCas {
    // Filled by position: start date, end date, choice by bounds, first journal, last journal,
    // list of journals. The expected message is empty when the input is accepted.
    TSaisieJournaux Saisie;
    std::string Message;
  } cas[] = {
      {{EncodeDate(2023, 3, 1), EncodeDate(2024, 2, 1), true, "", "ZZZZ", ""},
       "L'édition ne peut pas être effectuée à cheval sur deux exercices antérieurs !"},
      {{EncodeDate(2023, 3, 1), EncodeDate(2023, 4, 1), true, "", "ZZZZ", ""}, ""},
      {{d + 40, d + 10, true, "", "ZZZZ", ""}, "La date de début est supérieure à la date de fin !"},
      {{d, d + 10, true, "VT", "AC", ""}, "Le journal de début est supérieur au journal fin !"},
      {{d, d + 10, false, "", "", ""}, "Aucun journal de sélectionné !"},
      {{d, d + 10, false, "", "", "\"VT\""}, ""},
  };
  for (const TCas& c : cas) EXPECT_EQ(ControlerSaisieJournaux(c.Saisie), c.Message) << c.Message;
  // The limit is inclusive: an end on 1 January 2027 still passes, the next day does not.
  EXPECT_FALSE(FinApresNPlus3(EncodeDate(2027, 1, 1)));
  EXPECT_TRUE(FinApresNPlus3(EncodeDate(2027, 1, 2)));
  // The first argument is the month being totalled. A period starting on the 1st gives "Total
  // Mois" for January. Starting on the 15th, it gives "Total Période" for January and also for
  // March, the last month, though March runs to its 31st; February, inside the period, keeps
  // "Total Mois".
  EXPECT_EQ(LibelleTotalMois(1, EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)), "Total Mois");
  EXPECT_EQ(LibelleTotalMois(1, EncodeDate(2024, 1, 15), EncodeDate(2024, 3, 31)), "Total Période");
  EXPECT_EQ(LibelleTotalMois(2, EncodeDate(2024, 1, 15), EncodeDate(2024, 3, 31)), "Total Mois");
  EXPECT_EQ(LibelleTotalMois(3, EncodeDate(2024, 1, 15), EncodeDate(2024, 3, 31)), "Total Période");
}

// ---- Report ------------------------------------------------------------------------------------------------------

TEST_P(EditionJournaux, ReportTotalCumuleEtTotalPage) {
  Ecriture(1, "VT", 2024, 1, {{"CDUPONT", 5, 100, 0}, {"706000", 5, 0, 100}});
  // March runs over two pages.
  for (int i = 0; i < 40; ++i) Ecriture(10 + i, "VT", 2024, 3, {{"CDUPONT", 20, 1, 0}, {"706000", 20, 0, 1}});
  Ecriture(2, "VT", 2024, 4, {{"CDUPONT", 2, 3, 0}, {"706000", 2, 0, 3}});
  Edition.Centralisation = 1;
  // January's only entry is dated the 5th, before the start, so January gives a carried amount of
  // 100 but no page. The three pages are two for March and one for April.
  Preparer("15/01/2024", "30/04/2024");
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 3u);
  // The first page carries January's lines before the 15th; March's first page shows "Total Page", its second
  // the month footer: "Total Cumulé" adds the carried total, "Total Général" shows the same.
  EXPECT_EQ(t.Apres(0, "Report  ", 2), (V{"100,00", "100,00"}));
  EXPECT_TRUE(t.Contient(0, "Total Page "));
  EXPECT_FALSE(t.Contient(1, "Total Page "));
  // How many rows fit on the first page is not fixed here, so only growth is checked. This
  // compares text, not numbers, and holds because both amounts have three digits before the comma.
  EXPECT_GT(t.Apres(1, "Report  ", 1).at(0), "100,00");
  // 100 carried from January plus March's 40 entries of 1.
  EXPECT_EQ(t.Apres(1, "Total Cumulé", 2), (V{"140,00", "140,00"}));
  EXPECT_EQ(t.Apres(1, "Total Mois", 2), (V{"40,00", "40,00"}));
  EXPECT_EQ(t.Apres(1, "Total Général", 2), (V{"140,00", "140,00"}));
  // April's first page carries what March's footer showed; April ends the period on its 30th but the period began
  // on a 15th: "Total Période".
  EXPECT_EQ(t.Apres(2, "Report  ", 2), (V{"140,00", "140,00"}));
  // March's 140 plus April's single entry of 3.
  EXPECT_EQ(t.Apres(2, "Total Cumulé", 2), (V{"143,00", "143,00"}));
  EXPECT_EQ(t.Apres(2, "Total Période", 2), (V{"3,00", "3,00"}));
  EXPECT_TRUE(t.Contient(2, "Page -3"));
  EXPECT_TRUE(t.Contient(0, "VT - Journal VT"));
}

// The running balance follows the other side of the bank's entries: a debit of 120 on the supplier
// lowers it, a credit of 30 on the customer raises it.
TEST_P(EditionJournaux, ControleTresorerieSoldeCourant) {
  // Dated before the period, this entry is not printed but supplies the opening 500.
  Ecriture(1, "BQ", 2024, 1, {{"512000", 3, 500, 0}, {"706000", 3, 0, 500}});
  Ecriture(2, "BQ", 2024, 2, {{"FALPHA", 4, 120, 0, "Reglement"}, {"512000", 4, 0, 120}});
  Ecriture(3, "BQ", 2024, 2, {{"CDUPONT", 9, 0, 30, "Encaissement"}, {"512000", 9, 30, 0}});
  Edition.CtrlCaisse = true;
  Edition.Centralisation = 1;
  Preparer("01/02/2024", "29/02/2024");
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_TRUE(t.Contient(0, "Solde"));
  // From 500 before the period: 500 - 120 after the payment, + 30 after the receipt; the bank's own lines blank.
  EXPECT_TRUE(t.Contient(0, "380,00"));
  EXPECT_TRUE(t.Contient(0, "410,00"));
}

// A period that starts with the exercise: the opening treasury balance is the bank's N-1 balance in the dossier's
// balance (its archive at the end of N-1; no N-1 line is archived here). The centralisation rows print no day.
TEST_P(EditionJournaux, SoldeDeTresorerieDOuvertureEtJourDesCentralisations) {
  Sql("DELETE FROM BALANCE");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG) VALUES (\"512000\", \"G\")");
  // The month's own movements are 0 and only the cumulated columns hold amounts, so an opening
  // balance of 700 can come only from 900 - 200.
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
      "(12, 2023, \"512000\", 0, 0, 900, 200)");
  // N-1 as the dossier's settings now give it.
  DataModuleBDDCompta().MAJParametres();
  Ecriture(1, "BQ", 2024, 1, {{"FALPHA", 4, 120, 0, "Reglement"}, {"512000", 4, 0, 120}});
  Ecriture(2, "VT", 2024, 1, {{"CDUPONT", 6, 10, 0}, {"706000", 6, 0, 10}});
  Edition.CtrlCaisse = true;
  Preparer("01/01/2024", "31/01/2024");
  // VT, of nature 2, comes before BQ, of nature 3, although BQ sorts first by code. This must hold
  // before going on, since the checks below look for the treasury balance on the second page.
  ASSERT_EQ(Table(), (V{"VT 1 D 6 CDUPONT 10 0", "VT 1 D 6 706000 0 10", "VT 1 R 31 41 10 0", "VT 1 R 31 706000 0 10",
                        "BQ 1 D 4 FALPHA 120 0", "BQ 1 D 4 512000 0 120", "BQ 1 R 31 40 120 0", "BQ 1 R 31 512000 0 120"}));
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 2u);
  // 900 - 200 at the end of N-1, then 700 - 120 after the payment.
  EXPECT_TRUE(t.Contient(1, "580,00"));
  for (size_t page = 0; page < 2; ++page) {
    EXPECT_TRUE(t.Contient(page, page == 0 ? "06" : "04"));
    EXPECT_TRUE(t.Contient(page, "***** Centralisation *****"));
    // The centralisation rows do hold day 31 in the table, as the rows above show; it must not
    // reach the page.
    EXPECT_FALSE(t.Contient(page, "31")) << page;
  }
}

// ---- CSV and dot-matrix --------------------------------------------------------------------------------------------

TEST_P(EditionJournaux, ExportCSVParBlocEtReecrit) {
  // The semicolon in the label is the CSV separator, so this field is the one that must come out
  // quoted.
  Ecriture(1, "VT", 2024, 1, {{"CDUPONT", 5, 100, 0, "Vente; Dupont"}, {"706000", 5, 0, 100}});
  Ecriture(2, "VT", 2024, 2, {{"CDUPONT", 7, 10.5, 0}, {"706000", 7, 0, 10.5}});
  Preparer("01/01/2024", "29/02/2024");
  // Written with no spreadsheet application and no desktop opener at all.
  const std::string fichier = Edition.ExporterCSV();
  ASSERT_FALSE(fichier.empty());
  // Accented letters are single bytes, not UTF-8. The literals are cut after some of them because
  // a hexadecimal escape would otherwise swallow following letters such as "ce" or "b". Row
  // amounts have two decimals and totals only those they need: 100 + 10,50 gives 110,5. Only
  // February, the second month, opens with a carried-forward row.
  const std::string attendu =
      "Edition Journaux\r\nJour;Pi\xE8" "ce;Libell\xE9 de l'\xE9" "criture;Compte;Intitul\xE9;D\xE9" "bit;Cr\xE9" "dit\r\n"
      ";;;VT;Janvier 2024\r\n5;P1;\"Vente; Dupont\";CDUPONT;Dupont;100,00;0,00\r\n5;P1;Ligne;706000;Ventes;0,00;100,00\r\n"
      ";;;***** Centralisation *****\r\n;;;41;;100,00;0,00\r\n;;;706000;Ventes;0,00;100,00\r\n"
      ";;;;Total Cumul\xE9;100;100\r\n;;;;Total Mois;100;100\r\n;;;;Total G\xE9n\xE9ral;100;100\r\n"
      ";;;VT;F\xE9vrier 2024\r\n;;;;Report : ;100;100\r\n7;P1;Ligne;CDUPONT;Dupont;10,50;0,00\r\n"
      "7;P1;Ligne;706000;Ventes;0,00;10,50\r\n;;;***** Centralisation *****\r\n;;;41;;10,50;0,00\r\n;;;706000;Ventes;0,00;10,50\r\n"
      ";;;;Total Cumul\xE9;110,5;110,5\r\n;;;;Total Mois;10,5;10,5\r\n;;;;Total G\xE9n\xE9ral;110,5;110,5\r\n";
  EXPECT_EQ(Octets(fichier), attendu);
  // A second export replaces the file whole: neither appended to it nor its heading rows repeated.
  {
    // The filler is longer than the expected content, so a file that was not truncated would keep
    // a tail of x. The inner block closes the stream before the export runs.
    std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
    f << std::string(4000, 'x');
  }
  EXPECT_EQ(Edition.ExporterCSV(), fichier);
  EXPECT_EQ(Octets(fichier), attendu);
}

TEST_P(EditionJournaux, ReecritureMatricielle) {
  const std::string dossier = KELChemin::GetCheminTempUtilisateur();
  // The folder is the user's temporary one, shared between runs. A file left by an interrupted run
  // would make the next check fail, as it expects a refusal when there is no input.
  std::filesystem::remove(dossier + "/JMatSortie.txt");
  EXPECT_FALSE(Edition.ModifEditionJournaux());
  {
    std::ofstream f(dossier + "/JMatSortie.txt", std::ios::binary);
    // One sample of each kind of line. h1 to h6 are recognised by their place after the page line,
    // t2 and t3 by their place after "Total Mois"; "autre" matches nothing and must come out
    // unchanged.
    f << "a;b;Page: 1\r\nh1\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6\r\n05;P1;CDUPONT;x\r\nTotal Page :;1\r\nTotal Mois;1\r\nt2\r\nt3\r\n"
         "Dossier : X\r\n***** Centralisation *****\r\nReport :;1\r\nautre\r\n;;;;;;;;;E\r\n";
  }
  ASSERT_TRUE(Edition.ModifEditionJournaux());
  EXPECT_EQ(Octets(dossier + "/JMatCorrige.txt"),
            "#HDP#GRASa;b;Page: 1\r\n#SDL#S0#GRASh1\r\n#SDL#S1h2\r\n#S2h3\r\n#SDL#S3h4\r\n#S4h5\r\n#S5h6\r\n"
            "#S12" "05;P1;CDUPONT;x\r\n#S7#GRASTotal Page :;1\r\n#S8#GRASTotal Mois;1\r\n#S9#GRASt2\r\n#S10#GRASt3\r\n"
            "#BDPDossier : X\r\n#S11***** Centralisation *****\r\n#S13Report :;1\r\nautre\r\n#DET#COL;;;;;;;;;E\r\n");
  // Both files are removed so that the next store's run starts without them.
  std::filesystem::remove(dossier + "/JMatSortie.txt");
  std::filesystem::remove(dossier + "/JMatCorrige.txt");
}

}  // namespace
