// The statement entry rules on a real dossier: the first allocation and the pending "$" lines, the save that
// renumbers line groups, the progress, the checks before a post and what follows a post (marks, balancing
// lines, VAT split, hand-offs), deleting and ignoring lines.
#include <gtest/gtest.h>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/OutilsBanque.h"
#include "accounting/bank/SaisieReleve.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

// Builds one memo line as the statement stores it: eleven fields split by semicolons, dates as
// day, month and two-digit year ("050324" is 5 March 2024). Debit and credit are the eighth and
// ninth fields; the voucher (fifth) and the complementary label (eleventh) stay empty. Nothing is
// escaped, so a label must not hold a semicolon.
std::string LigneMemo(const std::string& Date, const std::string& Libelle, const std::string& Debit, const std::string& Credit) {
  return "05;" + Date + ";" + Date + ";" + Libelle + ";;;;" + Debit + ";" + Credit + ";;";
}

Currency Eur(int64_t Valeur) { return Currency::DepuisEntier(Valeur); }

std::vector<std::string> Champs(const std::string& Texte) {
  // Starts with one empty field and opens another at each bar, so empty fields count:
  // "30003|01234|00012345678|" gives four, the last empty, and callers can index v[3] without a
  // test.
  std::vector<std::string> r(1);
  for (char c : Texte)
    if (c == '|') r.emplace_back();
    else r.back() += c;
  return r;
}

class SaisieReleve : public TDossierOuvertTest {
protected:
  // Sets a known state in the order the code needs: rows are rewritten by direct SQL first, then
  // the tables and rules held by the data module are loaded again. Loading before the deletes
  // would bring back the rules of an earlier test.
  SaisieReleve() {
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_PARAM", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_PARAM");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", 20, \"445660\", \"445710\")");
    Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"706000\", \"606000\", \"627000\", \"218300\", \"512000\")");
    const std::pair<const char*, const char*> comptes[] = {
        {"706000", "T20"}, {"606000", "T20"}, {"627000", ""}, {"218300", ""}, {"512000", ""}};
    for (const auto& [code, tva] : comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE) VALUES "
                 "(\"%s\", \"Compte %s\", \"%s\", FALSE, FALSE, FALSE)",
                 code, code, tva));
    TDataModuleBDDCompta& c = Compta();
    // TVA and COMPTE were changed behind the data module's back; the refresh makes the new VAT
    // rate and accounts visible to lookups that go through its tables.
    KELBdd::RafraichirTables({c.TableTVA(), c.TableCOMPTE()});
    // The UPDATE on the next line changes nothing in an empty table, so a row is inserted first
    // when there is none.
    if (Lignes("SELECT COUNT(*) FROM PARAMETRE") == std::vector<std::string>{"0"}) Sql("INSERT INTO PARAMETRE (PAR_AUTO_VENTIL) VALUES (\"\")");
    Sql("UPDATE PARAMETRE SET PAR_AUTO_VENTIL = \"\", PAR_APPRENTISSAGE = \"\"");
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
    // The data module outlives each test: the rules and the learned labels of the tests before are dropped.
    DataModuleKELBank().SetVentilationMultiple(false);
    DataModuleKELBank().ChargerParametrageKELBank(true);
    DataModuleKELBank().ConstruireKbmRechRel(0);
  }
  ~SaisieReleve() override { DataModuleKELBank().FormIntErreurs().Liste().Vider(); }

  // Inserts one statement for March 2024, opening balance 1000 and closing balance 900, with
  // journal "BQ" and a progress of -1. It only inserts: a test that reuses a code must delete the
  // earlier row itself.
  static void Releve(int Code, const std::vector<std::string>& Memo) {
    std::string texte;
    for (const std::string& l : Memo) texte += l + "\r\n";
    // Values go in as parameters because a label may contain double quotes, which would end a
    // literal in the SQL text.
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, "
                                  "KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU, KEL_TRANSFERT, KEL_AVANC) VALUES (:CODE, "
                                  "\"1\", \"D1\", \"30003\", \"01234\", \"00012345678\", \"BQ\", :PERD, :PERF, 1000, 900, :MEMO, "
                                  "0, -1)",
                                  false);
    q->ParamByName("CODE").SetAsInteger(Code);
    q->ParamByName("PERD").SetAsDateTime(EncodeDate(2024, 3, 1));
    q->ParamByName("PERF").SetAsDateTime(EncodeDate(2024, 3, 31));
    q->ParamByName("MEMO").SetAsString(texte);
    q->ExecSQL();
  }
  // The stored lines of a statement: group.order|account|date|modified nature|debit|credit|note.
  static std::vector<std::string> Stockees(int Code) {
    return Lignes(Format("SELECT KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_CPT, KEL_LI_DAT, KEL_LI_NATM, KEL_LI_DEBM, KEL_LI_CREM, "
                         "KEL_LI_NOTE FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = %d ORDER BY KEL_LI_LOT, KEL_LI_ORDRE",
                         Code));
  }
  // The work table: group.order account nature debit/credit.
  static std::vector<std::string> Travail(const TSaisieReleve& S) {
    // The lines come in the work table's own order, which follows the dates and not the group
    // numbers. An empty account leaves two spaces in a row, as in "0.1  A 40/0".
    std::vector<std::string> r;
    for (const TLigneTravail& l : S.Lignes())
      r.push_back(Format("%d.%d %s %s %s/%s", l.Lot, l.Ord, l.Cpt, l.NatM, MontantMemo(l.DebM), MontantMemo(l.CreM)));
    return r;
  }
  static TLigneTravail Lue(const TSaisieReleve& S, int Lot, int Ord) {
    TLigneTravail l;
    // A missing line fails the test but does not stop it: the caller then goes on with a default
    // line, so later failures may only be consequences of this one.
    EXPECT_TRUE(S.LireLigne(Lot, Ord, l));
    return l;
  }
  // A statement with one expense of 100 and one receipt of 120, opened for entry.
  void Ouvrir(TSaisieReleve& S) {
    // The expense becomes group 0 and the receipt group 1, both without account and marked "O",
    // since the fixture leaves no rule that could allocate them. Tests count on these numbers.
    Releve(1, {LigneMemo("050324", "FRAIS", "100", "0"), LigneMemo("060324", "VENTE", "0", "120")});
    S.ReleveEnCours = 1;
    S.Preparer();
  }
};

// Records the hand-offs a post makes.
class TRelaisDouble : public IRelaisSaisieReleve {
public:
  // Kept in call order, so that one comparison checks which hand-offs were made, their values and
  // their sequence, and also that no other took place.
  std::vector<std::string> Appels;
  bool Autorise(const std::string&) override { return true; }
  void GestionVMPSaisieComptable(const std::string& Cpt, const std::string&, int32_t, Currency, Currency Debit, TDateTime,
                                 const std::string&) override {
    Appels.push_back("VMP " + Cpt + " " + MontantMemo(Debit));
  }
  void OuvrirSaisieImmobilisation(const std::string& Cpt, const std::string&, const std::string&, int32_t IdExterne,
                                  Currency MontantTVA, Currency Base, TDateTime) override {
    Appels.push_back(Format("IMMO %s %d %s %s", Cpt, IdExterne, MontantMemo(MontantTVA), MontantMemo(Base)));
  }
  bool EstComptePeriodique(const std::string&, const std::string& Cpt) override { return Cpt == "627000"; }
  // The returned 42 stands for the code of the created periodic entry; a test finds it again in
  // the line's CperCode.
  int32_t Periodique(int32_t Annee, int32_t Mois, bool, const TLignePeriodique& L, int32_t) override {
    Appels.push_back(Format("PERIODIQUE %d/%d %d %s", Mois, Annee, L.Jour, MontantMemo(L.DebOrg)));
    return 42;
  }
};

TEST(SaisieReleveCalculs, AvancementEtRemplacement) {
  const struct {
    int Ventilees, Total, Attendu;
  } avancements[] = {{3, 4, 75}, {2, 3, 66}, {0, 0, -1}, {0, 5, 0}, {4, 4, 100}};
  // The percentage is cut, not rounded: 2 of 3 gives 66. With no line at all the result is -1, the
  // same value that a statement never opened carries in these tests, so an empty statement differs
  // from one where nothing is allocated (0).
  for (const auto& a : avancements) EXPECT_EQ(PourcentageAvancement(a.Ventilees, a.Total), a.Attendu) << a.Ventilees << "/" << a.Total;

  const struct {
    std::string Texte, Cherche, Remplacement;
    bool Casse, Tout;
    int Nombre;
    std::string Resultat;
  } remplacements[] = {
      {"$$VIR $A", "$", "", true, true, 3, "VIR A"},
      {"abcABC", "b", "x", false, true, 2, "axcAxC"},
      {"abcABC", "b", "x", true, false, 1, "axcABC"},
      {"aaa", "a", "aa", true, true, 3, "aaaaaa"},  // searches again after the inserted text
      {"abc", "", "x", true, true, 0, "abc"},
      {"abc", "b", "b", true, true, 0, "abc"},
  };
  for (const auto& r : remplacements) {
    std::string t = r.Texte;
    // The text is changed in place and the number of replacements returned, hence the copy in t.
    // Going on behind the inserted text is what lets "a" replaced by "aa" end after three steps.
    // An empty search text, or a replacement equal to it, changes nothing and counts 0.
    EXPECT_EQ(RemplacerTexte(t, r.Cherche, r.Casse, r.Tout, r.Remplacement), r.Nombre) << r.Texte;
    EXPECT_EQ(t, r.Resultat) << r.Texte;
  }
}

TEST_F(SaisieReleve, PremiereOuvertureAutomatiqueStockeLignesEtEntete) {
  Releve(1, {LigneMemo("050324", "FRAIS", "100", "0"), LigneMemo("060324", "VENTE", "0", "120")});
  TSaisieReleve s;
  s.ReleveEnCours = 1;
  s.ReleveAuto = true;
  s.Journal = "";
  // In automatic mode Preparer alone stores the lines and the header, with no call to Enregistrer.
  // The empty journal is filled from the statement's own "BQ" and the progress goes from -1 to 0,
  // as neither line has an account.
  s.Preparer();
  EXPECT_EQ(Stockees(1).size(), 2u);
  EXPECT_EQ(s.CalculerAvancement(), 0);
  EXPECT_EQ(Lignes("SELECT KEL_AVANC, KEL_JNL FROM KEL_BANQUE WHERE KEL_CODE = 1", "DB_C_COMPTA"), std::vector<std::string>{"0|BQ"});
  // A second automatic run finds the lines stored and allocates nothing again.
  s.Preparer();
  EXPECT_EQ(Stockees(1).size(), 2u);
}

// The header of a statement without journal, from the dossier's banks, its treasury journals and its 512
// accounts. The statement's numbers are 30003 / 01234 / 00012345678.
TEST_F(SaisieReleve, EnteteSansJournalTrouveParLaBanqueOuLeSeul512) {
  // Each case gives the dossier's banks, journals and 512 accounts and the header expected from
  // them. A stored journal wins; next comes the bank with the statement's numbers, if it names a
  // journal; next, with at most one bank, the single treasury journal (nature 3) on a 512 account;
  // last, the single 512 account, which gives an account but no journal.
  struct TCas {
    const char* Nom;
    std::vector<std::string> Banques;   // etab|guichet|compte|journal
    std::vector<std::string> Journaux;  // code|nature|counterpart
    std::vector<std::string> Comptes512;
    const char* JournalStocke;
    const char* Attendu;  // journal|bank account
  };
  // In the third case CA is a treasury journal on 530000 and OD has a 512 counterpart but nature
  // 4, so BQ alone qualifies. With two journals that qualify, or two banks that do not match, the
  // choice would be arbitrary and the header stays empty.
  const TCas cas[] = {
      {"la banque aux memes numeros donne son journal", {"30003|01234|00099999999|BQ1", "30003|01234|00012345678|BQ2"},
       {"BQ1|3|512100", "BQ2|3|512200"}, {"512100", "512200"}, "", "BQ2|512200"},
      {"une banque sans numero de journal ne compte pas", {"30003|01234|00012345678|"}, {"BQ|3|512000"}, {"512000"}, "", "BQ|512000"},
      {"une seule banque qui ne correspond pas: le seul journal sur 512", {"11111|22222|33333333333|BQ9"},
       {"BQ|3|512000", "CA|3|530000", "OD|4|512300"}, {"512000"}, "", "BQ|512000"},
      {"deux journaux sur 512: rien", {"11111|22222|33333333333|BQ9"}, {"BQ|3|512000", "BQ2|3|512100"}, {"512000", "512100"}, "", "|"},
      {"deux banques: pas de regle du seul 512", {"11111|22222|33333333333|BQ9", "44444|22222|33333333333|BQ8"},
       {"BQ|3|512000"}, {"512000"}, "", "|"},
      {"sans banque ni journal: le seul compte 512", {}, {"BQ|3|514000"}, {"512000"}, "", "|512000"},
      {"le seul compte 512 deja contrepartie d'un journal", {}, {"OD|4|512000"}, {"512000"}, "", "|"},
      {"un journal stocke garde sa place", {"30003|01234|00012345678|BQ2"}, {"BQ|3|512000", "BQ2|3|512200"}, {"512000"}, "BQ",
       "BQ|512000"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
    Sql("DELETE FROM JOURNAL");
    // The range takes every account that begins with 512, such as 512100, along with 512000 from
    // the fixture, which would otherwise count in the "single account" cases.
    Sql("DELETE FROM COMPTE WHERE CPT_CODE >= \"512\" AND CPT_CODE < \"513\"");
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    int code = 0;
    for (const std::string& b : c.Banques) {
      const std::vector<std::string> v = Champs(b);
      Sql(Format("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, JNL_CODE) VALUES "
                 "(%d, \"%s\", \"%s\", \"Banque\", \"%s\", \"%s\", \"%s\", \"%s\")",
                 ++code, CodeCabinetEnCours(), CodeDossierEnCours(), v[0], v[1], v[2], v[3]),
          "DB_C_COMMUN");
    }
    for (const std::string& j : c.Journaux) {
      const std::vector<std::string> v = Champs(j);
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"%s\", \"%s\", %s, \"%s\")", v[0], v[0], v[1],
                 v[2]));
    }
    for (const std::string& cpt : c.Comptes512)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE) VALUES (\"%s\", \"Banque\", "
                 "FALSE, FALSE, FALSE)",
                 cpt));
    Releve(1, {LigneMemo("050324", "FRAIS", "100", "0")});
    // The helper stores "BQ" as journal; it is replaced by the journal of the case, and the bank
    // account is emptied so that the loading has to find it.
    Sql(Format("UPDATE KEL_BANQUE SET KEL_JNL = \"%s\", KEL_CPT = \"\"", c.JournalStocke), "DB_C_COMPTA");
    TSaisieReleve s;
    s.ReleveEnCours = 1;
    // Only the header is loaded here: finding the journal and the account does not depend on
    // allocating the lines.
    s.ChargerEntete();
    EXPECT_EQ(s.Journal + "|" + s.CompteBanque, c.Attendu);
  }
}

TEST_F(SaisieReleve, LignesEnAttenteVentileesSeulesAuDessusDuPlusGrandLot) {
  // Statement 2 exists only to hold group 7. New groups are numbered above the highest of the
  // whole dossier and not of the statement, so the two pending lines of statement 1 become 8 and
  // 9.
  Releve(2, {});
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_DAT, KEL_LI_NATM) VALUES (2, 7, 0, "
      "\"AUTRE\", DATESERIAL(2024, 3, 1), \"O\")");
  // With a line already stored, this is not a first opening: the unmarked "FRAIS" line of the memo
  // is not allocated again, only the lines that begin with "$" are.
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_DAT, KEL_LI_NATM, KEL_LI_DEBM) "
      "VALUES (1, 0, 0, \"FRAIS\", DATESERIAL(2024, 3, 5), \"O\", 100)");
  Releve(1, {LigneMemo("050324", "FRAIS", "100", "0"), "$$" + LigneMemo("070324", "NOUVEAU", "5", "0"), "$" + LigneMemo("080324", "AUTRE$", "0", "6")});
  TSaisieReleve s;
  s.ReleveEnCours = 1;
  s.Preparer();
  EXPECT_EQ(Lignes("SELECT KEL_LI_LOT, KEL_LI_LIB FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 ORDER BY KEL_LI_LOT"),
            (std::vector<std::string>{"0|FRAIS", "8|NOUVEAU", "9|AUTRE"}));
  const std::vector<std::string> memo = Lignes("SELECT KEL_CONTENU FROM KEL_BANQUE WHERE KEL_CODE = 1", "DB_C_COMPTA");
  ASSERT_EQ(memo.size(), 1u);
  // The marks are taken out of the memo once the lines are stored, or the next opening would
  // allocate them a second time. The "$" at the end of "AUTRE$" goes too, in the memo as in the
  // label.
  EXPECT_EQ(memo[0].find('$'), std::string::npos);
  EXPECT_EQ(s.Lignes().size(), 3u);
  // Opened again: nothing pending, nothing added.
  TSaisieReleve t;
  t.ReleveEnCours = 1;
  t.Preparer();
  EXPECT_EQ(t.Lignes().size(), 3u);
}

TEST_F(SaisieReleve, EnregistrerRenumeroteEnOrdreDeDateEtVideLaNoteVentilee) {
  TSaisieReleve s;
  Ouvrir(s);
  // The receipt is noted, the expense gets a line added by the user with no statement date.
  TLigneTravail vente = Lue(s, 1, 0);
  vente.Note = NoteLigneVentilee;
  vente.Cpt = "706000";
  // The three flags after the line say, in order, that the line is new, that the VAT split and the
  // assistants should run, and that its date should be carried to the whole group.
  ASSERT_FALSE(s.Poster(vente, false, false, false).Refus);
  TLigneTravail ajout = s.NouvelleLigne();
  EXPECT_EQ(ajout.Lot, 2);
  // A new line takes the next free group, here 2 after 0 and 1, and is proposed with the date of
  // the receipt, 6 March.
  EXPECT_EQ(ajout.DatM, EncodeDate(2024, 3, 6));
  ajout.DatM = EncodeDate(2024, 3, 2);
  ajout.Cpt = "627000";
  ajout.LibM = "Frais";
  ajout.DebM = Eur(3);
  ASSERT_FALSE(s.Poster(ajout, true, false, false).Refus);
  s.Enregistrer();
  // Saving numbers the groups again by date: the added line of 2 March becomes 0, the expense 1
  // and the receipt 2. The date read here is the statement's; the user's line has none, so the
  // zero date 30/12/1899 is stored. The receipt's note is emptied.
  EXPECT_EQ(Stockees(1), (std::vector<std::string>{"0|0|627000|30/12/1899|S|3|0|", "1|0||05/03/2024|O|100|0|",
                                                    "2|0|706000|06/03/2024|O|0|120|"}));
  // Two of the three lines have an account: 200 / 3, cut to 66.
  EXPECT_EQ(s.CalculerAvancement(), 66);
  // Saved again, nothing doubles.
  s.Enregistrer();
  EXPECT_EQ(Stockees(1).size(), 3u);
}

TEST_F(SaisieReleve, ControlesAvantValidation) {
  TSaisieReleve s;
  Ouvrir(s);
  TLigneTravail base = s.NouvelleLigne();
  base.LibM = "Achat";
  base.DebM = Eur(10);
  // Refus and Message are separate results: a date outside the statement's period gives a message
  // but lets the post go on, whereas a missing or double amount refuses it. A missing label
  // refuses only a line typed by the user; a non-zero MtOri marks a line of the statement, which
  // may go without.
  const struct {
    const char* Cas;
    std::function<void(TLigneTravail&)> Changer;
    bool Refus;
    std::string Message;
  } cas[] = {
      {"correcte", [](TLigneTravail&) {}, false, ""},
      {"avant la période", [](TLigneTravail& l) { l.DatM = EncodeDate(2024, 2, 1); }, false, "Date inférieure à la période début du relevé !"},
      {"après la période", [](TLigneTravail& l) { l.DatM = EncodeDate(2024, 4, 1); }, false, "Date supérieure à la période fin du relevé !"},
      {"deux montants", [](TLigneTravail& l) { l.CreM = Eur(1); }, true, "Dépense ou recette ?"},
      {"compte sans montant", [](TLigneTravail& l) { l.DebM = Currency(); l.Cpt = "627000"; }, true, "Montant non renseigné !"},
      {"sans libellé", [](TLigneTravail& l) { l.LibM = ""; }, true, "Libellé non renseigné !"},
      {"sans montant", [](TLigneTravail& l) { l.DebM = Currency(); }, true, "Montant non renseigné !"},
      {"ligne du relevé sans libellé", [](TLigneTravail& l) { l.LibM = ""; l.MtOri = Eur(-10); }, false, ""},
  };
  for (const auto& c : cas) {
    // Each case changes its own copy of a valid line, so that one difference at a time explains
    // the result.
    TLigneTravail l = base;
    c.Changer(l);
    const TControleLigne r = s.ControlerLigne(l, true);
    EXPECT_EQ(r.Refus, c.Refus) << c.Cas;
    EXPECT_EQ(r.Message, c.Message) << c.Cas;
  }
  // A refused post writes nothing.
  TLigneTravail l = base;
  l.CreM = Eur(1);
  EXPECT_TRUE(s.Poster(l, true, false, false).Refus);
  EXPECT_EQ(s.Lignes().size(), 2u);
}

TEST_F(SaisieReleve, MontantChangeEquilibreLeLotEtSuppressionLeRend) {
  TSaisieReleve s;
  Ouvrir(s);
  TLigneTravail frais = Lue(s, 0, 0);
  frais.DebM = Eur(60);
  frais.Cpt = "627000";
  s.Poster(frais, false, false, false);
  EXPECT_TRUE(s.StopperDeplacement);
  EXPECT_EQ(Travail(s), (std::vector<std::string>{"0.0 627000 M 60/0", "0.1  A 40/0", "1.0  O 0/120"}));
  // Putting the statement's amount back keeps the mark "M".
  frais = Lue(s, 0, 0);
  // Order 0 is the statement's own line and cannot be deleted. Deleting the balancing line gives
  // its 40 back to it: 60 + 40 = 100.
  EXPECT_EQ(s.Supprimer(0, 0), "Vous ne pouvez pas supprimer une ligne d'origine !");
  EXPECT_EQ(s.Supprimer(0, 1), "");
  EXPECT_EQ(Travail(s), (std::vector<std::string>{"0.0 627000 M 100/0", "1.0  O 0/120"}));
  // Final balance: 1000 at the start, minus 100, plus 120, gives 1020. The gap is measured against
  // the closing balance of 900 stored with the statement: 1020 - 900 = 120.
  EXPECT_EQ(s.CalculerTotaux().SoldeFinal, Eur(1020));
  EXPECT_EQ(s.CalculerTotaux().Ecart, Eur(120));
}

TEST_F(SaisieReleve, VentilationTVA) {
  TSaisieReleve s;
  Ouvrir(s);
  // A receipt of 120 put on a sales account at 20 %: 100 net and 20 on the collected account, the group balanced.
  TLigneTravail vente = Lue(s, 1, 0);
  vente.Cpt = "706000";
  s.Poster(vente, false, true, false);
  // The amount of a statement line includes the VAT: 120 / 1.20 = 100 net and 20 of tax, so the
  // group still makes 120.
  EXPECT_EQ(Travail(s), (std::vector<std::string>{"0.0  O 100/0", "1.0 706000 M 0/100", "1.1 445710 A 0/20"}));
  // A line typed by the user keeps its net amount and gets its VAT; with no statement amount, no balancing line.
  TLigneTravail achat = s.NouvelleLigne();
  achat.Cpt = "606000";
  achat.LibM = "Achat";
  achat.DebM = Eur(100);
  s.Poster(achat, true, true, false);
  TLigneTravail tva;
  // For a typed line the 100 is taken as net and the tax comes on top: 100 x 20 % = 20. An expense
  // uses the deductible account 445660, where the receipt above used the collected one.
  ASSERT_TRUE(s.LireLigne(2, 1, tva));
  EXPECT_EQ(tva.Cpt, "445660");
  EXPECT_EQ(tva.DebM, Eur(20));
  EXPECT_EQ(Lue(s, 2, 0).DebM, Eur(100));
  EXPECT_FALSE(s.LireLigne(2, 2, tva));
}

TEST_F(SaisieReleve, IgnorerDeuxFoisRendLaMarque) {
  TSaisieReleve s;
  Ouvrir(s);
  TLigneTravail vente = Lue(s, 1, 0);
  vente.Cpt = "706000";
  s.Poster(vente, false, true, false);
  ASSERT_EQ(s.Lignes().size(), 3u);
  EXPECT_EQ(s.Ignorer(1, 1), "Seules les lignes d'origines peuvent être ignorées !");
  EXPECT_EQ(s.Ignorer(1, 0), "");
  EXPECT_EQ(Travail(s), (std::vector<std::string>{"0.0  O 100/0", "1.0  I 0/120"}));
  EXPECT_EQ(s.CalculerTotaux().TotalRecettes, Currency());
  EXPECT_EQ(s.Ignorer(1, 0), "");
  // The second call lifts the mark "I" but does not bring the split back: the line returns to "O",
  // not to the "M" it had before it was ignored.
  EXPECT_EQ(Lue(s, 1, 0).NatM, "O");  // the mark given at allocation
}

TEST_F(SaisieReleve, DatePropageeEtSuivant) {
  TSaisieReleve s;
  Ouvrir(s);
  TLigneTravail frais = Lue(s, 0, 0);
  frais.DebM = Eur(60);
  s.Poster(frais, false, false, false);
  frais = Lue(s, 0, 0);
  frais.DatM = EncodeDate(2024, 3, 9);
  // The last flag carries the new date to the other lines of the group, so 0.1 moves to 9 March
  // with 0.0.
  s.Poster(frais, false, false, true);
  EXPECT_EQ(Lue(s, 0, 1).DatM, EncodeDate(2024, 3, 9));
  // F4: from the first line, the next one without account; from the last, the last stays.
  int lot = -1, ord = -1;
  // Since group 0 now bears 9 March, the table's order is 1.0, 0.0, 0.1. From 1.0 the next line
  // without account is therefore 0.0, and 0.1 is the last one.
  ASSERT_TRUE(s.Suivant(1, 0, lot, ord));
  EXPECT_EQ(Format("%d.%d", lot, ord), "0.0");
  ASSERT_TRUE(s.Suivant(0, 1, lot, ord));
  EXPECT_EQ(Format("%d.%d", lot, ord), "0.1");
}

TEST_F(SaisieReleve, PassagesAuxAssistants) {
  TSaisieReleve s;
  TRelaisDouble relais;
  s.Relais = &relais;
  Ouvrir(s);
  TLigneTravail frais = Lue(s, 0, 0);
  frais.Cpt = "218300";
  // 218300 sends the line to the fixed asset assistant. The call gets -1 as external number, no
  // VAT since the account has no VAT code, and the whole 100 as base.
  s.Poster(frais, false, true, false);
  EXPECT_TRUE(s.StopperDeplacement);
  // The line is read again before the second post, so that anything the first one changed in the
  // work table is not overwritten with old values.
  frais = Lue(s, 0, 0);
  frais.Cpt = "627000";
  s.Poster(frais, false, true, false);
  EXPECT_EQ(relais.Appels, (std::vector<std::string>{"IMMO 218300 -1 0 100", "PERIODIQUE 3/2024 5 100"}));
  // The code returned by the periodic assistant is written back to the line, which links the two.
  EXPECT_EQ(Lue(s, 0, 0).CperCode, 42);
}

TEST_F(SaisieReleve, EnregistrementEchoueGardeLesLignesStockees) {
  TSaisieReleve s;
  Ouvrir(s);
  s.Enregistrer();
  const std::vector<std::string> avant = Stockees(1);
  ASSERT_EQ(avant.size(), 2u);
  // The second line's insert refused by the store (a label the dossier holds unique): the save fails whole and
  // the lines stored before stay.
  Sql("CREATE UNIQUE INDEX TEST_LIBM ON KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LIBM)");
  TLigneTravail vente = Lue(s, 1, 0);
  // Both lines now have the same label in the same statement, which the unique index refuses. The
  // new lines can only be kept or dropped together, so the rows read back must equal those of the
  // first save.
  vente.LibM = Lue(s, 0, 0).LibM;
  vente.Cpt = "706000";
  s.Poster(vente, false, false, false);
  EXPECT_ANY_THROW(s.Enregistrer());
  EXPECT_EQ(Stockees(1), avant);
  // The index would outlive the test and refuse any later statement with two equal labels. The
  // checks above do not stop the test when they fail, so the drop is still reached.
  Sql("DROP INDEX TEST_LIBM ON KEL_BANQUE_LIGNE");
}

TEST(SaisieReleveCalculs, MotifApprentissageCorrespondASonLibelle) {
  const std::string long60(60, 'A');
  // The pattern is the label trimmed, cut to 48 characters and put between two stars, 50 in all.
  // Characters with a meaning in a mask (#, *, ?, [) are put in brackets to stand for themselves,
  // and each then takes three places.
  const struct {
    std::string Libelle, Motif;
  } cas[] = {
      {"  VIR SEPA DUPONT  ", "*VIR SEPA DUPONT*"},
      {"CB \"LE BON\" 12:30", "*CB \"LE BON\" 12:30*"},  // quote and colon kept as they are
      {"PRLV #12 *REF? [X]", "*PRLV [#]12 [*]REF[?] [[]X]*"},
      {long60, "*" + std::string(48, 'A') + "*"},
      {std::string(47, 'B') + " CDE", "*" + std::string(47, 'B') + "*"},  // cut at 48, then trimmed
      {std::string(47, 'A') + "ÉCHÉANCE", "*" + std::string(47, 'A') + "É*"},  // 48 characters, the accent whole
      // The brackets keep to the column's 50 characters: the last characters give way.
      {std::string(46, 'C') + "??D", "*" + std::string(46, 'C') + "*"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(MotifApprentissage(c.Libelle), c.Motif) << c.Libelle;
    EXPECT_TRUE(CorrespondMasque(c.Libelle + " ", c.Motif)) << c.Libelle;
  }
  // Without the brackets "#" would accept any digit and "*" any text, and this other label would
  // match the rule.
  EXPECT_FALSE(CorrespondMasque("PRLV 112 XREF? [X]", MotifApprentissage("PRLV #12 *REF? [X]")));
}

TEST_F(SaisieReleve, AjouterAuxParametresUneFoisEtReaffectationDesLignesNonAffectees) {
  const std::string libelle = "CB \"LE BON\" 12:30";
  Releve(1, {LigneMemo("050324", libelle, "15", "0"), LigneMemo("060324", libelle, "15", "0"),
             LigneMemo("070324", "VENTE", "0", "120")});
  TSaisieReleve s;
  s.ReleveEnCours = 1;
  s.Preparer();
  ASSERT_EQ(s.Lignes().size(), 3u);
  // A rule without an account would allocate nothing, so a line must have received one before it
  // can be taught.
  EXPECT_EQ(s.AjouterAuxParametres(0, 0), "Ajout impossible! Numéro de compte non renseigné !");
  TLigneTravail vente = Lue(s, 2, 0);
  vente.Cpt = "706000";
  s.Poster(vente, false, false, false);
  TLigneTravail cb = Lue(s, 0, 0);
  cb.Cpt = "627000";
  s.Poster(cb, false, false, false);
  EXPECT_EQ(s.AjouterAuxParametres(0, 0), "");
  // Teaching the same line twice succeeds both times but leaves a single row, as the next check
  // shows.
  EXPECT_EQ(s.AjouterAuxParametres(0, 0), "");
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_LIB, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC FROM KEL_BANQUE_PARAM"),
            std::vector<std::string>{"*" + libelle + "*|627000|"});
  // The taught rule allocates the second line, alone re-allocated: the allocated groups keep their numbers, the
  // new one comes above the highest.
  DataModuleKELBank().ChargerParametrageKELBank(true);
  s.ReaffecterNonAffectees();
  // Group 1 had no account: it is removed and allocated again by the taught rule as group 3, above
  // the highest number, 2. It stands between 0 and 2 because the order follows the dates.
  EXPECT_EQ(Travail(s), (std::vector<std::string>{"0.0 627000 O 15/0", "3.0 627000 O 15/0", "2.0 706000 O 0/120"}));
  // MtOri keeps the statement's amount with its sign, negative for an expense, and is rebuilt from
  // the memo with the date.
  EXPECT_EQ(Lue(s, 3, 0).MtOri, Eur(-15));
  EXPECT_EQ(Lue(s, 3, 0).DatM, EncodeDate(2024, 3, 6));
  // Nothing unallocated: nothing moves.
  s.ReaffecterNonAffectees();
  EXPECT_EQ(Travail(s).size(), 3u);

  // With expenses and receipts accounts, the rule is taught on that column.
  Sql("DELETE FROM KEL_BANQUE_PARAM");
  // This setting changes the column that receives the account: KEL_PARAM_CPT stays empty and
  // 627000 goes to KEL_PARAM_CPT_DEP_REC. It is put back right after the call.
  Parametre("PAR_DEPENSES_RECETTES", Variant(true));
  EXPECT_EQ(s.AjouterAuxParametres(0, 0), "");
  Parametre("PAR_DEPENSES_RECETTES", Variant(false));
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_LIB, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC FROM KEL_BANQUE_PARAM"),
            std::vector<std::string>{"*" + libelle + "*||627000"});
}

TEST_F(SaisieReleve, DoublonsEtIgnorerJusquAUneDate) {
  Releve(1, {LigneMemo("050324", "FRAIS", "10", "0"), LigneMemo("050324", "FRAIS", "10", "0"), LigneMemo("050324", "FRAIS", "10", "0"),
             LigneMemo("060324", "FRAIS", "10", "0"), LigneMemo("080324", "VENTE", "0", "5")});
  TSaisieReleve s;
  s.ReleveEnCours = 1;
  s.Preparer();
  // Counts the sets of equal lines, not the lines: the three of 5 March make one. The line of 6
  // March has the same label and amount but another date, so it is no duplicate.
  EXPECT_EQ(s.CompterDoublons(), 1);
  s.IgnorerDoublons();
  // The first line of the set stays and the two others are ignored. Ignored lines leave the
  // comparison, so the count falls to 0.
  EXPECT_EQ(Travail(s), (std::vector<std::string>{"0.0  O 10/0", "1.0  I 10/0", "2.0  I 10/0", "3.0  O 10/0", "4.0  O 0/5"}));
  EXPECT_EQ(s.CompterDoublons(), 0);

  // Up to 6 March: the statement line's own values come back; a line typed by the user stays.
  TLigneTravail frais = Lue(s, 3, 0);
  frais.LibM = "Modifié";
  frais.DebM = Eur(4);
  // Changing 10 to 4 also adds a balancing line of 6 to group 3; the ignoring below must remove it
  // as well as restore the amount and the label.
  s.Poster(frais, false, false, false);
  TLigneTravail ajout = s.NouvelleLigne();
  ajout.DatM = EncodeDate(2024, 3, 5);
  ajout.LibM = "Typée";
  ajout.DebM = Eur(1);
  s.Poster(ajout, true, false, false);
  s.IgnorerJusquA(EncodeDate(2024, 3, 6));
  // The limit includes its own day: the line of 6 March is ignored, the one of 8 March is not.
  // Groups 1 and 2 were ignored already and stay so, where a second call to Ignorer would have
  // lifted the mark. The typed line, group 5, keeps its "S".
  EXPECT_EQ(Travail(s), (std::vector<std::string>{"0.0  I 10/0", "1.0  I 10/0", "2.0  I 10/0", "5.0  S 1/0", "3.0  I 10/0",
                                                  "4.0  O 0/5"}));
  EXPECT_EQ(Lue(s, 3, 0).LibM, "FRAIS");
}

TEST_F(SaisieReleve, OutilsDeLibelleEtCopie) {
  // The last field is the complementary label that the tools below work on: it repeats the label
  // for the first line, contains a tab for the second and is empty for the third.
  Releve(1, {"05;050324;050324;VIR DUPONT;P1;;;10;0;;VIR DUPONT LOYER", "05;060324;060324;PRLV EDF;;;;0;5;;FACTURE\tMARS",
             "05;070324;070324;Vir dupont;;;;3;0;;"});
  TSaisieReleve s;
  s.ReleveEnCours = 1;
  s.Preparer();
  const auto libelles = [&] {
    std::vector<std::string> r;
    for (const TLigneTravail& l : s.Lignes()) r.push_back(l.LibM);
    return r;
  };
  // Search only, whole label only: case counts unless it is not respected.
  TRechercheLibelles r;
  // Without the replace action the call only returns the labels as they would become; the work
  // table stays as it is, which the comparison with libelles() proves.
  r.ActionRemplacer = false;
  r.MotEntierUniquement = true;
  r.TextARechercher = "VIR DUPONT";
  r.TextARemplacer = "X";
  r.AvecCasse = true;
  EXPECT_EQ(s.RechercherRemplacer(r), std::vector<std::string>{"X"});
  r.AvecCasse = false;
  EXPECT_EQ(s.RechercherRemplacer(r).size(), 2u);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"VIR DUPONT", "PRLV EDF", "Vir dupont"}));
  // Replacing inside labels, asked each time: the refused one stays.
  r = TRechercheLibelles();
  // The options were just reset, so the search ignores case and looks inside labels: "dupont"
  // finds both "DUPONT" and "Dupont", and the rest of each label is kept.
  r.AvecConfirmation = true;
  r.TextARechercher = "dupont";
  r.TextARemplacer = "MARTIN";
  std::vector<std::string> demandes;
  s.RechercherRemplacer(r, [&](const std::string& Ancien, const std::string& Nouveau) {
    demandes.push_back(Ancien + ">" + Nouveau);
    // Accepts the first question and refuses the second. The refusal concerns that label alone and
    // does not undo the one already replaced.
    return demandes.size() == 1;
  });
  EXPECT_EQ(demandes, (std::vector<std::string>{"VIR DUPONT>VIR MARTIN", "Vir dupont>Vir MARTIN"}));
  EXPECT_EQ(libelles(), (std::vector<std::string>{"VIR MARTIN", "PRLV EDF", "Vir dupont"}));

  EXPECT_EQ(s.AjouterLibelleComplementaire(1, 0), "");
  EXPECT_EQ(Lue(s, 1, 0).LibM, "PRLV EDF FACTURE\tMARS");
  EXPECT_EQ(s.RemplacerParLibelleComplementaire(2, 0), "");  // an empty complement leaves the label
  EXPECT_EQ(Lue(s, 2, 0).LibM, "Vir dupont");
  EXPECT_EQ(s.Ignorer(2, 0), "");
  EXPECT_EQ(s.AjouterLibelleComplementaire(2, 0), "Impossible de modifier une ligne ignorée!");
  EXPECT_EQ(s.RemplacerParLibelleComplementaire(2, 0), "Impossible de modifier une ligne ignorée !");
  s.RemplacerTousParLibellesComplementaires();
  // The replacement of all lines passes over the third one, which is ignored and has no
  // complement. Unlike the single-line calls it returns no message for it.
  EXPECT_EQ(libelles(), (std::vector<std::string>{"VIR DUPONT LOYER", "FACTURE\tMARS", "Vir dupont"}));
  // Every complement appended, the label's own text taken out of it first.
  s.AjouterTousLibellesComplementaires();
  // Label and complement are equal here, so nothing is left to append and the text is not doubled.
  EXPECT_EQ(Lue(s, 0, 0).LibM, "VIR DUPONT LOYER");
  EXPECT_EQ(Lue(s, 1, 0).LibM, "FACTURE\tMARS");

  TLigneTravail l = Lue(s, 0, 0);
  l.Cpt = "627000";
  s.Poster(l, false, false, false);
  s.Journal = "BQ";
  s.CompteBanque = "512000";
  const std::vector<TLigneTravail> lignes = s.Lignes();
  // The tab inside the label becomes a space, or pasting the text into columns would break the
  // line. A zero amount is left blank, and the statement column carries the signed amount: 5 for a
  // receipt, -10 for an expense.
  EXPECT_EQ(s.TexteReleve(false, {lignes[1]}),
            "Journal;Compte bancaire;Date;Pièce;Compte;Libellé;Dépense;Recette;Relevé;Libellé complémentaire\r\n"
            "BQ;512000;06/03/2024;;;FACTURE MARS;;5;5;FACTURE MARS");
  // With the first argument true, a column with the account's title, read from the chart of
  // accounts, is added after the account number.
  EXPECT_EQ(s.TexteReleve(true, {lignes[0]}),
            "Journal;Compte bancaire;Date;Pièce;Compte;intitulé;Libellé;Dépense;Recette;Relevé;Libellé complémentaire\r\n"
            "BQ;512000;05/03/2024;P1;627000;Compte 627000;VIR DUPONT LOYER;10;;-10;VIR DUPONT LOYER");
}

}  // namespace

namespace {
// Records the basket calls, "R5" for a reservation of document 5, "L5" for its release.
class TPaniereDouble : public IPaniereReleve {
public:
  std::vector<std::string> Appels;
  void ReserverDoc(int64_t DocID) override { Appels.push_back("R" + std::to_string(DocID)); }
  void LibererDoc(int64_t DocID) override { Appels.push_back("L" + std::to_string(DocID)); }
};
}  // namespace

TEST_F(SaisieReleve, ReservationsDuPanierAnnuleesOuValidees) {
  Releve(1, {LigneMemo("050324", "FRAIS", "100", "0"), LigneMemo("060324", "VENTE", "0", "120")});
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_DAT, KEL_LI_DATM, KEL_LI_NATM, "
      "KEL_LI_DEBM, KEL_LI_GED) VALUES (1, 0, 0, \"FRAIS\", DATESERIAL(2024, 3, 5), DATESERIAL(2024, 3, 5), \"O\", 100, "
      "\"PANIERE;5\")");
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIB, KEL_LI_DAT, KEL_LI_DATM, KEL_LI_NATM, "
      "KEL_LI_CPT, KEL_LI_CREM, KEL_LI_GED) VALUES (1, 1, 0, \"VENTE\", DATESERIAL(2024, 3, 6), DATESERIAL(2024, 3, 6), \"O\", "
      "\"706000\", 120, \"PANIERE;6\")");
  TPaniereDouble paniere;
  TSaisieReleve s;
  s.Paniere = &paniere;
  s.ReleveEnCours = 1;
  s.Preparer();
  // The origin documents are those the stored lines held at opening; cancelling returns to this
  // set.
  ASSERT_EQ(s.ListeDocOrigine(), (std::set<std::string>{"5", "6"}));

  // Cancelling gives back the released origin document and releases the new one; the lists end empty.
  s.ReserverDocPaniere(7);
  s.LibererDocPaniere(5);
  s.LibererDocPaniere(7);
  s.ReserverDocPaniere(7);
  // Document 7 was reserved, released and reserved again: it ends in the reserved list alone,
  // because each call takes the number out of the opposite list.
  EXPECT_EQ(s.ListeReserve(), std::set<std::string>{"7"});
  EXPECT_EQ(s.ListeLibere(), std::set<std::string>{"5"});
  paniere.Appels.clear();
  s.AnnulerReservations();
  // Cancelling does the opposite of each list: 5, released, is reserved again and 7, newly
  // reserved, is released.
  EXPECT_EQ(paniere.Appels, (std::vector<std::string>{"R5", "L7"}));
  EXPECT_TRUE(s.ListeReserve().empty() && s.ListeLibere().empty());

  // Before a complete re-allocation every document held goes back, each once; cancelling then reserves the
  // origin ones again but not the new one.
  s.ReserverDocPaniere(8);
  paniere.Appels.clear();
  s.LibererTousDocuments();
  // The documents reserved since the opening go first, then the origin ones.
  EXPECT_EQ(paniere.Appels, (std::vector<std::string>{"L8", "L5", "L6"}));
  EXPECT_EQ(s.ListeLibere(), (std::set<std::string>{"5", "6", "8"}));
  EXPECT_TRUE(s.ListeReserve().empty());
  paniere.Appels.clear();
  s.AnnulerReservations();
  // Document 8 is in the released list but was not held at the opening, so it is not reserved
  // again.
  EXPECT_EQ(paniere.Appels, (std::vector<std::string>{"R5", "R6"}));

  // Saving commits: the lists empty, the origin documents are those written, and cancelling undoes nothing.
  s.ReserverDocPaniere(9);
  s.Enregistrer();
  EXPECT_TRUE(s.ListeReserve().empty() && s.ListeLibere().empty());
  // Document 9 was reserved but no line holds it, so it is not part of the new origin set, which
  // is read from the lines written.
  EXPECT_EQ(s.ListeDocOrigine(), (std::set<std::string>{"5", "6"}));
  paniere.Appels.clear();
  s.AnnulerReservations();
  EXPECT_TRUE(paniere.Appels.empty());

  // Re-allocating the lines without account releases their documents through the basket.
  s.ReaffecterNonAffectees();
  EXPECT_EQ(paniere.Appels, std::vector<std::string>{"L5"});
  EXPECT_EQ(s.ListeLibere(), std::set<std::string>{"5"});

  // A complete re-allocation releases first.
  paniere.Appels.clear();
  // Brings document 5 back after the partial re-allocation; the calls are then cleared so that
  // only the releases of the complete one are compared.
  s.AnnulerReservations();
  paniere.Appels.clear();
  s.ReaffecterTout();
  EXPECT_EQ(paniere.Appels, (std::vector<std::string>{"L5", "L6"}));
}

// Linking a document reserves it and marks the line "P"; removing the link releases a basket document only;
// an ignored line or one that has a document takes no link. Saving writes the link with the line.
TEST_F(SaisieReleve, LienDUnDocumentDuPanier) {
  TPaniereDouble paniere;
  TSaisieReleve s;
  s.Paniere = &paniere;
  Ouvrir(s);
  ASSERT_TRUE(s.LierDocumentPaniere(0, 0, 5));
  EXPECT_EQ(Lue(s, 0, 0).Ged, "PANIERE;5");
  EXPECT_EQ(Lue(s, 0, 0).CodeGed, "P");
  EXPECT_FALSE(s.LierDocumentPaniere(0, 0, 6));  // already linked
  ASSERT_TRUE(s.Ignorer(1, 0).empty());
  EXPECT_FALSE(s.LierDocumentPaniere(1, 0, 6));
  EXPECT_FALSE(s.LierDocumentPaniere(9, 0, 6));
  // The three refused links, on a line already linked, an ignored line and a group that does not
  // exist, never reached the basket: a refusal comes before any reservation.
  EXPECT_EQ(paniere.Appels, std::vector<std::string>{"R5"});
  s.Enregistrer();
  EXPECT_EQ(Lignes("SELECT KEL_LI_GED FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 ORDER BY KEL_LI_LOT"),
            (std::vector<std::string>{"PANIERE;5", ""}));
  // Saving makes document 5 an origin document, so releasing it later can still be cancelled.
  EXPECT_EQ(s.ListeDocOrigine(), std::set<std::string>{"5"});

  ASSERT_TRUE(s.SupprimerLienDocument(0, 0));
  EXPECT_EQ(Lue(s, 0, 0).Ged, "");
  EXPECT_EQ(Lue(s, 0, 0).CodeGed, "");
  EXPECT_FALSE(s.SupprimerLienDocument(0, 0));
  // A stored document's link goes without a basket call.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_KEL SET TMP_GED = \"GED;9\" WHERE TMP_LOT = 0");
  // The prefix decides: "GED;9" does not name a basket document, so the link is emptied and the
  // list of calls stays the same.
  ASSERT_TRUE(s.SupprimerLienDocument(0, 0));
  EXPECT_EQ(paniere.Appels, (std::vector<std::string>{"R5", "L5"}));
  // Cancelling gives document 5 back to the line's statement.
  paniere.Appels.clear();
  s.AnnulerReservations();
  EXPECT_EQ(paniere.Appels, std::vector<std::string>{"R5"});
  // Ignoring a line that holds a basket document gives the document back: no line holds it any more.
  ASSERT_TRUE(s.LierDocumentPaniere(0, 0, 7));
  // Drops the reservation of 7 just recorded, so that only the release made by Ignorer is
  // compared.
  paniere.Appels.clear();
  ASSERT_TRUE(s.Ignorer(0, 0).empty());
  EXPECT_EQ(Lue(s, 0, 0).Ged, "");
  EXPECT_EQ(paniere.Appels, std::vector<std::string>{"L7"});
  // Only 7 is there: the earlier release of 5 left the list when it was cancelled.
  EXPECT_EQ(s.ListeLibere(), std::set<std::string>{"7"});
}

}  // namespace kel
