// The due-date schedule's work table on a small dossier, on the stores of each program: the "E" rows of the
// due dates in the range and the "R" rows of the lines without any, the open-line rule, the effective payment
// letter with the dossier bank's letter and the mode filter, the account list in blocks, and the collaborator's
// portfolio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/Echeancier.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "reports/U_QuickRep.h"
#include "reports/tests/PagesEnregistrees.h"
#include <fstream>
#include <iterator>
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

// Builds a small accounting dossier through SQL and checks what two due-date editions make of it:
// the work table, the printed texts and drawing calls, and the CSV bytes. Ligne writes an entry
// with one line and returns its code, which Echeance needs to attach due dates, so the line comes
// first. A test then sets the selection fields and either fills the work table and reads it
// through Table, or loads the edition before laying it out or exporting it. The derived fixtures
// add a desktop folder and a second customer, then their own data or the column edition.
class Echeancier : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    // Expected results are exact row counts and totals, so rows already in these tables would
    // break them. The tests add back just the rows they need.
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL", "ECHEANCE", "TIERS", "BANQUE"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VT\", \"Ventes\", 2, \"V\")");
    // The first letter of the code doubles as the account category: CDUPONT gets "C" and FLEROY
    // gets "F".
    for (const char* c : {"CDUPONT", "FLEROY"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"%c\", FALSE)", c, c, c[0]));
    Edition.DateDeb = "01/01/2023", Edition.DateFin = "31/03/2023";
    // The upper bound pads the prefix with "z" so that codes beginning with "C" sort inside the
    // range and FLEROY stays out of it.
    Edition.DebutCpt = "C", Edition.FinCpt = "Czzzzzzzzzzzz";
  }
  static void Sql(const std::string& Requete, const char* Base = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Base, Requete); }
  static std::string D(TDateTime Date) { return KELValSQLJet::Instance().LaDate(Date); }
  // Writes one entry holding exactly one line, both under the same new code, and returns that code
  // for Echeance. Extra adds columns as "COLUMN=value" pairs separated by "; ". The values go into
  // the SQL as written, so the caller must quote texts and pass dates through D.
  int Ligne(const std::string& Compte, TDateTime Date, double Debit, double Credit, const std::string& Lib, const std::string& Extra = "") {
    int a = 0, m = 0, j = 0;
    DecodeDate(Date, a, m, j);
    ++FCode;
    // Year and month are stored on the entry, and the line keeps just the day. The line's date
    // therefore exists only through the join of the two rows.
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"VT\", %d, %d, \"E\")", FCode, a, m));
    std::string colonnes, valeurs;
    // Takes one pair per turn and cuts it at its first "=". With LE_LET="AA"; LE_DATE_LET=x,
    // colonnes becomes ", LE_LET, LE_DATE_LET" and valeurs ", "AA", x". The leading commas let
    // both strings follow the last fixed column and value, and an empty Extra adds nothing. A
    // value containing "; " would be cut in two.
    for (std::string e = Extra; !e.empty();) {
      const size_t fin = e.find("; ");
      const std::string paire = e.substr(0, fin);
      e = fin == std::string::npos ? "" : e.substr(fin + 2);
      colonnes += ", " + paire.substr(0, paire.find('=')), valeurs += ", " + paire.substr(paire.find('=') + 1);
    }
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB%s) VALUES "
               "(%d, %d, 1, %d, %s, %s, %s, %s%s)",
               colonnes, FCode, FCode, j, KELValSQLJet::Instance().Texte(Compte), KELValSQL::Double(Debit), KELValSQL::Double(Credit),
               KELValSQLJet::Instance().Texte(Lib), valeurs));
    return FCode;
  }
  // LeCode must come from Ligne. The amount is not compared with the line's, so a test splitting a
  // line keeps the sum right itself. An empty Regl leaves the letter to be decided by the edition.
  void Echeance(int LeCode, TDateTime Date, double Montant, const std::string& Regl = "") {
    Sql(Format("INSERT INTO ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE, ECH_MONTANT, ECH_REGL) VALUES (%d, %d, %s, %s, %s)", ++FEch, LeCode, D(Date),
               KELValSQL::Double(Montant), KELValSQLJet::Instance().Texte(Regl)));
  }
  // TMP_ECHEANCE in its reading order: "kind due-date account label amount letter".
  V Table() const {
    V lu;
    // The sort order is asked of the edition, so rows are compared in the sequence its current
    // TriTiers setting gives. Amounts are read back without decimals, which is why the tests use
    // whole amounts.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_ECHEANCE ORDER BY " + Edition.OrdreLecture());
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(q->FieldByName("CODE_LIG").AsString() + " " + DateToStr(q->FieldByName("ECH_DATE").AsDateTime()) + " " +
                   Trim(q->FieldByName("CPT_CODE").AsString()) + " " + q->FieldByName("LE_LIB").AsString() + " " +
                   FloatToStrFixe(q->FieldByName("ECH_MONTANT").AsFloat(), 0) + " " + q->FieldByName("ECH_REGL").AsString());
    return lu;
  }
  TEditionEcheancier Edition;
  // GoogleTest builds a new fixture for each test, so codes restart at 1 each time. FCode also
  // remains readable after a call as the code of the last line written.
  int FCode = 0, FEch = 0;
};

// TEST_P bodies run only once their suite is instantiated, and a derived fixture counts as a suite
// of its own. Hence one such line per fixture that has tests, and none for EcheancierImprime,
// which only serves as a base.
KEL_INSTANCIER_MAGASINS(Echeancier);

TEST(ModesDePaiement, LettresDansLesDeuxSens) {
  // The position in the string is the mode's number, so "V" at index 1 is mode 1. Changing the
  // order here changes the expected mapping in both directions.
  const char* lettres = "RVXTCPLEOB";
  for (int m = 0; m <= 9; ++m) {
    EXPECT_EQ(LettreModePaiement(m), lettres[m]) << m;
    EXPECT_EQ(ModePaiementDeLettre(lettres[m]), m) << lettres[m];
  }
  // Numbers on either side of 0 to 9 fall back to 'R', and an unknown letter falls back to
  // mpAucun.
  EXPECT_EQ(LettreModePaiement(10), 'R');
  EXPECT_EQ(LettreModePaiement(-1), 'R');
  EXPECT_EQ(ModePaiementDeLettre('Z'), mpAucun);
}

TEST_P(Echeancier, LignesOuvertesEtEcheancesDeLaPeriode) {
  const int deux = Ligne("CDUPONT", EncodeDate(2023, 1, 10), 300, 0, "Deux echeances");
  Echeance(deux, EncodeDate(2023, 2, 10), 100);
  Echeance(deux, EncodeDate(2023, 3, 10), 200);
  // This line has a due date, but after the end of the range. It must give no "E" row, and no "R"
  // row either, since "R" rows are for lines without any due date.
  Echeance(Ligne("CDUPONT", EncodeDate(2023, 1, 12), 70, 0, "Echeance hors"), EncodeDate(2023, 5, 1), 70);
  Ligne("CDUPONT", EncodeDate(2023, 2, 5), 40, 0, "Sans echeance");
  // LE_ANC takes the place of the entry date for a line without due dates. Here it moves a
  // February line out to 15/04, and on the next line it brings a December 2022 entry in at 15/03.
  Ligne("CDUPONT", EncodeDate(2023, 2, 6), 45, 0, "Anc hors", "LE_ANC=" + D(EncodeDate(2023, 4, 15)));
  Ligne("CDUPONT", EncodeDate(2022, 12, 6), 46, 0, "Anc dedans", "LE_ANC=" + D(EncodeDate(2023, 3, 15)));
  Ligne("CDUPONT", EncodeDate(2023, 2, 7), 0, 80, "Reglement");
  // The two lettering dates sit on either side of the range's end, 31/03. A line lettered on that
  // day is closed and left out, while one lettered on 01/04 was still open at the end of the range
  // and stays.
  Ligne("CDUPONT", EncodeDate(2023, 2, 8), 11, 0, "Lettree", "LE_LET=\"AA\"; LE_DATE_LET=" + D(EncodeDate(2023, 3, 31)));
  Ligne("CDUPONT", EncodeDate(2023, 2, 9), 12, 0, "Lettree apres", "LE_LET=\"AB\"; LE_DATE_LET=" + D(EncodeDate(2023, 4, 1)));
  Ligne("CDUPONT", EncodeDate(2023, 2, 10), 13, 0, "Partielle",
        "LE_LET=\"AC\"; LE_DATE_LET=" + D(EncodeDate(2023, 2, 20)) + "; LE_LET_PARTIEL=TRUE");
  // Six rows: two due dates of the first line, plus "Sans echeance", "Anc dedans", "Reglement" and
  // "Lettree apres". The credit of 80 comes out as -80, because a customer edition counts debits
  // as positive.
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 6);
  const V attendu{"R 05/02/2023 CDUPONT Sans echeance 40 R", "R 07/02/2023 CDUPONT Reglement -80 R",
                  "R 09/02/2023 CDUPONT Lettree apres 12 R", "E 10/02/2023 CDUPONT Deux echeances 100 R",
                  "E 10/03/2023 CDUPONT Deux echeances 200 R", "R 15/03/2023 CDUPONT Anc dedans 46 R"};
  EXPECT_EQ(Table(), attendu);
  // Partial lettering on request; a second run rebuilds the table.
  Edition.LettragePartiel = true;
  // The seventh row is "Partielle". Getting 7 and not 13 shows that the rows of the first run were
  // dropped.
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 7);
  // Sorted by third party, the account leads.
  Edition.TriTiers = true;
  EXPECT_EQ(Edition.OrdreLecture(), "CPT_CODE, ECH_DATE, DATE_ECR, NUM_LIG");
  // Nothing to select: the table is there and empty.
  Edition.DebutCpt.clear();
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 0);
  EXPECT_TRUE(Table().empty());
}

TEST_P(Echeancier, LettreDeReglementEtFiltreDesModes) {
  // On the supplier side the sign turns round: the purchases below are credits and appear as
  // positive amounts.
  Edition.EchClient = false;
  Edition.DebutCpt = "F", Edition.FinCpt = "Fzzzzzzzzzzzz";
  Sql("INSERT INTO BANQUE (BQE_CODE, BQE_REGL) VALUES (3, \"R\")");
  Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, BQE_CODE) VALUES (1, \"FLEROY\", 3)");
  const int achat = Ligne("FLEROY", EncodeDate(2023, 1, 10), 0, 90, "Achat");
  Echeance(achat, EncodeDate(2023, 2, 10), 90, "R");
  // The due date carries no letter of its own, so the "C" expected below comes from the line's
  // LE_REGL.
  const int cheque = Ligne("FLEROY", EncodeDate(2023, 1, 11), 0, 30, "Cheque", "LE_REGL=\"C\"");
  Echeance(cheque, EncodeDate(2023, 2, 11), 30, "");
  // No bank for the dossier: the third party's "R" stays.
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 2);
  EXPECT_EQ(Table(), (V{"E 10/02/2023 FLEROY Achat 90 R", "E 11/02/2023 FLEROY Cheque 30 C"}));
  // The dossier's bank says "V".
  Sql("DELETE FROM BANQUE WHERE BQE_CODE = 9", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, BQE_REGL) VALUES (9, \"V\")", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 9 WHERE CAB_CODE = " + KELValSQLJet::Instance().Texte(CodeCabinetEnCours()) +
          " AND DOS_CODE = " + KELValSQLJet::Instance().Texte(CodeDossierEnCours()),
      "DB_C_COMMUN");
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 2);
  EXPECT_EQ(Table()[0], "E 10/02/2023 FLEROY Achat 90 V");
  // Only the transfers: the cheque goes.
  Edition.ModePaiement = true, Edition.ModesDePaiement = ModeDansEnsemble(mpVirement);
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 1);
  EXPECT_EQ(Table(), V{"E 10/02/2023 FLEROY Achat 90 V"});
  // Only "R": the effective "V" is not kept.
  Edition.ModesDePaiement = ModeDansEnsemble(mpAucun);
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 0);
}

TEST_P(Echeancier, ListeParBlocsEtPortefeuille) {
  // Creates C000 to C119 with one open line each. The expected 120 rows mean that no account is
  // lost or read twice where one block of the list ends and the next begins.
  for (int i = 0; i < 120; ++i) {
    const std::string c = Format("C%03d", i);
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Client\", \"C\", FALSE)", c));
    Ligne(c, EncodeDate(2023, 3, 1), 1, 0, "L");
    Edition.ListeComptes.push_back(c);
  }
  // With no starting account the selection rests on ListeComptes alone. In the first test the same
  // empty start with an empty list selected nothing.
  Edition.DebutCpt.clear();
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 120);
  // Without the client component the portfolio is empty: nothing.
  Edition.GestionCollabQuib = true, Edition.TypeCollab = 1, Edition.CodeCollab = "JD";
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 0);
  // The callback supplies the collaborator's accounts, and the result is their overlap with the
  // list: one account of the 120, so one row.
  Edition.PortefeuilleCollaborateur = [](int, const std::string&) { return std::set<std::string>{"C007"}; };
  EXPECT_EQ(Edition.CreerTableTemporaire(false), 1);
}

// ---- The schedule by line --------------------------------------------------------------------------------------------

// The prints' fixtures: the spreadsheet files on a desktop of the test's own, a second customer account.
class EcheancierImprime : public Echeancier {
protected:
  void SetUp() override {
    Echeancier::SetUp();
    // The return in the base SetUp leaves only that function, so each level has to test Ouvert()
    // again before it touches the database.
    if (!Ouvert()) return;
    // The export looks up the desktop folder in this file. Pointing it at a folder of the test
    // keeps the spreadsheet files off the user's real desktop.
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"CMARTIN\", \"Martin\", \"C\", FALSE)");
  }
};

class EcheancierParLigne : public EcheancierImprime {
protected:
  void SetUp() override {
    EcheancierImprime::SetUp();
    if (!Ouvert()) return;
    // The 350 is split into 100 and 50 on 10/02 and 200 on 10/03. Two due dates on one day and
    // account exercise the blanked repeat columns, and CMARTIN's 30 on 10/02 separates account
    // totals from due-date totals.
    const int a = Ligne("CDUPONT", EncodeDate(2023, 1, 10), 350, 0, "Facture A", "LE_PIECE=\"P1\"");
    Echeance(a, EncodeDate(2023, 2, 10), 100);
    Echeance(a, EncodeDate(2023, 2, 10), 50);
    Echeance(a, EncodeDate(2023, 3, 10), 200);
    Echeance(Ligne("CMARTIN", EncodeDate(2023, 1, 11), 30, 0, "Facture B"), EncodeDate(2023, 2, 10), 30);
    // Loads the edition so that the tests can print or export at once. A fatal failure in SetUp
    // makes GoogleTest skip the test body.
    ASSERT_TRUE(Lignes.ChargementEdition());
  }
  test::TTextesEdition Textes() { return test::TextesDe(Lignes.QuickRep()); }
  // Another name for the inherited Edition, not a second one: what the base SetUp selected applies
  // here too.
  TEditionEcheancier& Lignes = Edition;
};

KEL_INSTANCIER_MAGASINS(EcheancierParLigne);

TEST_P(EcheancierParLigne, ImpressionParEcheanceEtParTiers) {
  Lignes.DebutCpt = "C", Lignes.FinCpt = "Czzzzzzzzzzzz";
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_TRUE(t.Contient(0, "Edition échéancier clients"));
  // The first line of a day and account shows the date and the third party, the second not.
  EXPECT_EQ(t.Apres(0, "10/02/2023", 3), (V{"Compte CDUPONT", "10/01/2023", "P1"}));
  // CDUPONT has one total per due date, and the first one found is that of 10/02: 100 + 50. Adding
  // CMARTIN's 30 gives the 180 of the day, and the 200 of 10/03 brings the general total to 380.
  EXPECT_EQ(t.Apres(0, "Total du compte CDUPONT Compte CDUPONT", 1), V{"150,00"});
  EXPECT_EQ(t.Apres(0, "Total du compte CMARTIN Martin", 1), V{"30,00"});
  EXPECT_EQ(t.Apres(0, "Total échéance du 10/02/2023", 1), V{"180,00"});
  EXPECT_EQ(t.Apres(0, "Total échéance du 10/03/2023", 1), V{"200,00"});
  // The whole part of a TDateTime is the day, so floor drops the time before the date is written.
  EXPECT_EQ(t.Apres(0, "Total général au " + DateToStr(std::floor(Now())), 1), V{"380,00"});
  // The due-date total of the outer group is in regular text, the account totals inside it in bold.
  struct TGras : TQRExportFilter {
    std::map<std::string, bool> Gras;
    void Start(double, double, const TQRPolice&) override {}
    void NewPage() override {}
    void TextOut(double, double, const TQRPolice& Police, uint32_t, TQRAlignement, const std::string& Texte) override {
      Gras.emplace(Texte, Police.Gras);
    }
    void EndPage() override {}
    void Finish() override {}
  } gras;
  TQRPageList pages;
  Lignes.QuickRep().Preparer(pages, &gras);
  EXPECT_FALSE(gras.Gras.at("Total échéance du 10/02/2023"));
  EXPECT_TRUE(gras.Gras.at("Total du compte CMARTIN Martin"));
  // By third party: the due-date totals inside the account.
  Lignes.TriTiers = true;
  // The grouping changes with the sort, so the edition is loaded again before it is laid out.
  ASSERT_TRUE(Lignes.ChargementEdition());
  const test::TTextesEdition u = Textes();
  EXPECT_TRUE(u.Contient(0, "Edition triée par tiers"));
  // Nested in the account, the due-date total covers CDUPONT alone: 150, where the outer group
  // gave 180. The label in this layout has two spaces before the date, and the search text must
  // keep them.
  EXPECT_EQ(u.Apres(0, "Total échéance du  10/02/2023", 1), V{"150,00"});
  EXPECT_EQ(u.Apres(0, "Total du compte CDUPONT Compte CDUPONT", 1), V{"350,00"});
  // Due-date totals only.
  Lignes.TriTiers = false, Lignes.Totalisation = true, Lignes.QueEch = true;
  ASSERT_TRUE(Lignes.ChargementEdition());
  const test::TTextesEdition v = Textes();
  EXPECT_FALSE(v.Contient(0, "Facture A"));
  EXPECT_FALSE(v.Contient(0, "CDUPONT Compte CDUPONT"));
  EXPECT_EQ(v.Apres(0, "Total échéance du 10/02/2023", 1), V{"180,00"});
}

TEST_P(EcheancierParLigne, FichierDuTableur) {
  const std::string fichier = Lignes.ExporterCSV();
  ASSERT_FALSE(fichier.empty());
  // Binary mode keeps the \r\n pairs as they are on platforms that translate line ends, so the
  // comparison covers the real bytes.
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets(std::istreambuf_iterator<char>(f), {});
  const std::string aujourdhui = DateToStr(std::floor(Now()));
  // The accented letters are single bytes, not UTF-8. The literals are cut after some escapes
  // because a hexadecimal escape takes in all the hex digits that follow: "\xC9ch" would swallow
  // the "c". As in the print, the second row of the same day and account leaves date and third
  // party empty.
  EXPECT_EQ(octets, "Edition \xC9" "ch\xE9" "ancier clients\r\n"
                    "Date d'\xE9" "ch\xE9" "ance;Tiers;Date de saisie;Pi\xE8" "ce;Libell\xE9;Montant;Compte;R\xE8glement\r\n"
                    "10/02/2023;Compte CDUPONT;10/01/2023;P1;Facture A;100;CDUPONT;R\r\n"
                    ";;10/01/2023;P1;Facture A;50;CDUPONT;R\r\n"
                    ";Totaux du compteCDUPONT Compte CDUPONT;;;;150;;\r\n"
                    "10/02/2023;Martin;11/01/2023;;Facture B;30;CMARTIN;R\r\n"
                    ";Totaux du compteCMARTIN Martin;;;;30;;\r\n"
                    ";Total \xE9" "ch\xE9" "ance du 10/02/2023;;;;180;;\r\n"
                    "10/03/2023;Compte CDUPONT;10/01/2023;P1;Facture A;200;CDUPONT;R\r\n"
                    ";Totaux du compteCDUPONT Compte CDUPONT;;;;200;;\r\n"
                    ";Total \xE9" "ch\xE9" "ance du 10/03/2023;;;;200;;\r\n"
                    ";Totaux g\xE9" "n\xE9raux au " + aujourdhui + ";;;;380;;\r\n");
}

// ---- The schedule by ageing columns ----------------------------------------------------------------------------------

class EcheancierColonnes : public EcheancierImprime {
protected:
  void SetUp() override {
    EcheancierImprime::SetUp();
    if (!Ouvert()) return;
    // The ages are counted from DateDeb, so the range covers the whole year to let due dates reach
    // the last column.
    Col.DateDeb = "01/01/2023", Col.DateFin = "31/12/2023";
    Col.DebutCpt = "C", Col.FinCpt = "Czzzzzzzzzzzz";
  }
  test::TTextesEdition Textes() { return test::TextesDe(Col.QuickRep()); }
  TEditionEcheancierCol Col;
};

KEL_INSTANCIER_MAGASINS(EcheancierColonnes);

TEST_P(EcheancierColonnes, ColonnesDepuisLeDebutEtIntervallesGardes) {
  struct TCas {
    // Ages in days from 01/01: 31/01 is 30 and still in column 1, 01/02 is 31 and opens column 2,
    // 01/05 is 120 and ends column 4, 02/05 is 121 and falls in column 5. The start day itself has
    // age 0 and belongs to column 1.
    int Mois, Jour, Colonne;
  } cas[] = {{1, 31, 1}, {2, 1, 2}, {5, 1, 4}, {5, 2, 5}, {1, 1, 1}};
  for (const TCas& c : cas) EXPECT_EQ(Col.Colonne(EncodeDate(2023, c.Mois, c.Jour)), c.Colonne) << c.Mois << "/" << c.Jour;
  Col.DebCol1 = 5;
  // With the first column starting at 5 days, 05/01 has an age of 4 and belongs to no column,
  // which is returned as 0. The next day has an age of 5 and is in column 1.
  EXPECT_EQ(Col.Colonne(EncodeDate(2023, 1, 5)), 0);
  EXPECT_EQ(Col.Colonne(EncodeDate(2023, 1, 6)), 1);
  EXPECT_EQ(Col.LibellesColonnes()[4], "121 jours et plus");
  // The intervals the selection window saved, other names passed over.
  for (const char* info : {"EditDebCol1 = 2", "EditFinCol1 = 15", "EditFinCol4=200", "CheckBoxRegroup = x"})
    Sql(std::string("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES (\"FormSelectEditionEcheancier\", \"") + info + "\")");
  Col.RecupIntervalles();
  // FinCol2 and FinCol3 have no saved row and keep 60 and 90, while the saved 2 replaces the 5 set
  // above. Names are read with or without spaces around "=".
  EXPECT_EQ(std::vector<int>({Col.DebCol1, Col.FinCol1, Col.FinCol2, Col.FinCol3, Col.FinCol4}), std::vector<int>({2, 15, 60, 90, 200}));
  // A saved interval that is no number stops the edition with the conversion error.
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES (\"FormSelectEditionEcheancier\", \"EditFinCol2 = x1\")");
  try {
    Col.RecupIntervalles();
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x1' n'est pas une valeur entière correcte");
  }
}

// The account totals on their band and column colours with a line above the separator; in totals only, white,
// the separator's side lines instead; the column shapes of the summary hidden.
TEST_P(EcheancierColonnes, FondsEtTraitsDesTotaux) {
  Echeance(Ligne("CDUPONT", EncodeDate(2023, 1, 10), 100, 0, "Facture A"), EncodeDate(2023, 1, 31), 100);
  Echeance(Ligne("CMARTIN", EncodeDate(2023, 1, 11), 30, 0, "Facture B"), EncodeDate(2023, 2, 1), 30);
  ASSERT_TRUE(Col.ChargementEdition());
  // Lays the report out anew on each call and returns the drawing calls of its single page as
  // texts, so the same data can be compared before and after a change of Totalisation.
  const auto dessin = [this] {
    test::PagesEnregistrees p;
    Col.QuickRep().Preparer(p);
    EXPECT_EQ(p.Pages.size(), 1u);
    return p.Pages.empty() ? V{} : p.Pages[0].Appels;
  };
  const auto nombre = [](const V& Appels, const std::function<bool(const std::string&)>& Test) {
    return std::count_if(Appels.begin(), Appels.end(), Test);
  };
  const auto egal = [](const char* Texte) { return [Texte](const std::string& a) { return a == Texte; }; };
  // A line drawn from its two ends: horizontal across the page, or vertical.
  const auto ligne = [](bool Horizontale) {
    return [Horizontale](const std::string& a) {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      // Calls that are not lines do not match the pattern and are not counted. The minimum width
      // of 600 keeps short horizontal strokes out of the count.
      if (std::sscanf(a.c_str(), "ligne %d,%d %d,%d", &x1, &y1, &x2, &y2) != 4) return false;
      return Horizontale ? y1 == y2 && x2 - x1 > 600 : x1 == x2;
    };
  };
  const V detail = dessin();
  EXPECT_EQ(nombre(detail, egal("brosse fefcfa 0")), 2);            // the two accounts' bands
  // Five columns for each of the two accounts plus five for the summary: 15 fills.
  EXPECT_EQ(nombre(detail, egal("brosse fdf9f4 0")), 2 * 5 + 5);    // their columns and the summary's
  const auto traitsDetail = nombre(detail, ligne(true));
  const auto cotesDetail = nombre(detail, ligne(false));
  Col.Totalisation = true;
  const V totaux = dessin();
  EXPECT_EQ(nombre(totaux, egal("brosse fefcfa 0")) + nombre(totaux, egal("brosse fdf9f4 0")), 0);
  // Each account's one band and five columns are now white, hence 2 * 6.
  EXPECT_EQ(nombre(totaux, egal("brosse ffffff 0")), 2 * 6);
  // Counted as differences from the detailed print, so that lines common to both layouts cancel
  // out: one horizontal line fewer and two vertical ones more per account.
  EXPECT_EQ(traitsDetail - nombre(totaux, ligne(true)), 2);
  EXPECT_EQ(nombre(totaux, ligne(false)) - cotesDetail, 2 * 2);
}

TEST_P(EcheancierColonnes, ImpressionEtFichier) {
  Echeance(Ligne("CDUPONT", EncodeDate(2023, 1, 10), 300, 0, "Facture A"), EncodeDate(2023, 1, 31), 100);
  // FCode still holds the code of "Facture A" here. The call must stay ahead of the next Ligne,
  // which would move the due date to another line.
  Echeance(FCode, EncodeDate(2023, 5, 2), 200);
  Echeance(Ligne("CMARTIN", EncodeDate(2023, 1, 11), 30, 0, "Facture B"), EncodeDate(2023, 2, 1), 30);
  ASSERT_TRUE(Col.ChargementEdition());
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_TRUE(t.Contient(0, "Edition en colonnes"));
  EXPECT_TRUE(t.Contient(0, "de 31 à 60 jours"));
  // The 200 due on 02/05 has an age of 121 days and lands in the fifth column. The print leaves a
  // zero amount blank, whereas the file further down writes it as 0.
  EXPECT_EQ(t.Apres(0, "Totaux du compte", 5), (V{"100,00", "", "", "", "200,00"}));
  EXPECT_EQ(t.Apres(0, "Totaux généraux au " + DateToStr(std::floor(Now())), 5), (V{"100,00", "30,00", "", "", "200,00"}));
  // Totals only: one line per account.
  Col.Totalisation = true;
  // Laid out without another load: Totalisation acts on the print, not on the rows already read.
  const test::TTextesEdition u = Textes();
  EXPECT_FALSE(u.Contient(0, "Facture A"));
  EXPECT_EQ(u.Apres(0, "Martin", 5), (V{"", "30,00", "", "", ""}));
  // Set back before the export because the expected file contains the detail lines.
  Col.Totalisation = false;
  const std::string fichier = Col.ExporterCSV();
  ASSERT_FALSE(fichier.empty());
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets(std::istreambuf_iterator<char>(f), {});
  EXPECT_EQ(octets, "Edition \xC9" "ch\xE9" "ancier cleints (colonnes)\r\n"
                    "Date d'\xE9" "ch\xE9" "ance;Date de saisie;Pi\xE8" "ce;Libell\xE9;de 0 \xE0 30 jours;de 31 \xE0 60 jours;de 61 \xE0 90 "
                    "jours;de 91 \xE0 120 jours;121 jours et plus\r\n"
                    "CDUPONT;Compte CDUPONT;;;;;;;\r\n"
                    "31/01/2023;10/01/2023;;Facture A;100;0;0;0;0\r\n"
                    "02/05/2023;10/01/2023;;Facture A;0;0;0;0;200\r\n"
                    ";;;Totaux du compte;100;0;0;0;200\r\n"
                    "CMARTIN;Martin;;;;;;;\r\n"
                    "01/02/2023;11/01/2023;;Facture B;0;30;0;0;0\r\n"
                    ";;;Totaux du compte;0;30;0;0;0\r\n"
                    ";;;Totaux g\xE9" "n\xE9raux au " + DateToStr(std::floor(Now())) + ";100;30;0;0;200\r\n");
}

}  // namespace
