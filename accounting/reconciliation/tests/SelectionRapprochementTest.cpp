// The selection rules of bank reconciliation on a real dossier, once per store: the treasury codes offered,
// the checks of a new statement date, the unreconciliation from a date by approach and the deletion of an
// unfinished reconciliation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/reconciliation/SelectionRapprochement.h"
#include "accounting/reconciliation/tests/DossierRapprochementTest.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {
namespace {

// These tests write journals, entries and statements into a dossier and check what the
// reconciliation functions read, refuse or undo there. The helpers write statements and mark lines
// with direct SQL, so each test starts from a state the tested functions did not build themselves.
// A statement is found by journal or account code and date, then handled by its RBQ_CODE, the same
// code that ties entry lines to it. The parameterized tests run once per store, while the test on
// lists of codes needs no dossier.
class SelectionRapprochement : public TDossierRapprochement {
protected:
  static void Releve(const char* Code, TDateTime Date, double Solde, bool EnCours) {
    Sql(Format("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('%s', %s, %s, %s)", Code,
               KELValSQLJet::Instance().LaDate(Date), KELValSQL::Monnaie(E(Solde)), EnCours ? "TRUE" : "FALSE"));
  }
  // The insert leaves RBQ_CODE to the store, so tests read it back here instead of assuming a
  // number. The statement must already exist: front() on an empty result is undefined behaviour.
  static int32_t CodeReleve(const char* Code, TDateTime Date) {
    return std::stoi(Lignes(Format("SELECT RBQ_CODE FROM RELEVE_BQ WHERE JNL_CPT_CODE = '%s' AND RBQ_DATE = %s", Code,
                                   KELValSQLJet::Instance().LaDate(Date)))
                         .front());
  }
  // Prefix "H" moves the update to HISTO_LIGNE_ECRITURE and its HLE_ columns, while RBQ_CODE has
  // the same name in both tables. Date 0 is written as a plain 0, which gives a line attached to a
  // statement but not yet dated as reconciled.
  static void Rapprocher(int LeCode, TDateTime Date, int32_t RbqCode, const char* Prefixe = "") {
    const std::string p = Prefixe;
    Sql(Format("UPDATE %sLIGNE_ECRITURE SET %sLE_RAPP = %s, RBQ_CODE = %d WHERE %sLE_CODE = %d", p == "H" ? "HISTO_" : "",
               p, Date == 0 ? std::string("0") : KELValSQLJet::Instance().LaDate(Date), RbqCode, p, LeCode));
  }
  // The filter is the production condition itself, so the tests follow its definition of an
  // unreconciled line. The ORDER BY keeps the comparisons independent of the store's row order.
  static std::vector<std::string> NonRapprochees() {
    return Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE " + NonRapprocheeRapp("") + " ORDER BY LE_CODE");
  }
};

TEST_P(SelectionRapprochement, CodesOffertsParApproche) {
  std::vector<std::string> v;
  for (const TCodeTresorerie& c : CodesTresorerie(TApprocheRapp::Journal)) v.push_back(c.Code + "|" + c.Lib);
  EXPECT_EQ(v, (std::vector<std::string>{"BQ|Journal BQ", "CA|Journal CA"}));
  // BQ and CA share their account: one code.
  v.clear();
  for (const TCodeTresorerie& c : CodesTresorerie(TApprocheRapp::Compte)) v.push_back(c.Code + "|" + c.Lib);
  EXPECT_EQ(v, (std::vector<std::string>{"512000|Compte 512000"}));

  EXPECT_EQ(LibelleCodeRapp({"BQ", "Journal BQ"}), "BQ - Journal BQ (aucun rapprochement effectué)");
  Releve("BQ", Jour(31, 3), 0, false);
  EXPECT_EQ(LibelleCodeRapp({"BQ", "Journal BQ"}), "BQ - Journal BQ (31/03/2024)");
  Releve("BQ", Jour(30, 4), 1250.5, true);
  // rfind with position 0 tests only the start of the label, so the formatting of the rest of the
  // amount stays out of the check.
  EXPECT_EQ(LibelleCodeRapp({"BQ", "Journal BQ"}).rfind("BQ - Journal BQ (En cours 30/04/2024 | 1", 0), 0u);
  EXPECT_EQ(SoldeRapp("BQ", Jour(30, 4)), E(1250.5));
  EXPECT_EQ(SoldeRapp("BQ", Jour(1, 4)), Currency());

  // Without journals of nature 3, the mixed approach has nothing to offer either, although account
  // 512000 is still in the chart.
  Sql("DELETE FROM JOURNAL WHERE JNL_NATURE = 3");
  EXPECT_TRUE(CodesTresorerie(TApprocheRapp::Journal).empty());
  EXPECT_TRUE(CodesTresorerie(TApprocheRapp::Mixte).empty());
  EXPECT_EQ(MessageAucunCodeTresorerie(TApprocheRapp::Journal), "Aucun journal de trésorerie !");
}

TEST_P(SelectionRapprochement, DateDUnNouveauRapprochement) {
  using V = TVerdictDateRapp;
  // No statement: the exercise start is accepted, an earlier date refused by the exercise check.
  EXPECT_EQ(ControlerDateNouveauRapp("BQ", DebutExercice()).Nature, V::Accepte);
  EXPECT_EQ(ControlerDateExerciceRapp(DebutExercice() - 1).Nature, V::Refus);
  EXPECT_EQ(ControlerDateExerciceRapp(FinExercice()).Nature, V::Accepte);
  // Both bounds are inclusive: the last day of the exercise is accepted, the next day raises the
  // question, and the last day of N+1 still raises it. One day later the message is the
  // prohibition.
  EXPECT_EQ(ControlerDateExerciceRapp(FinExercice() + 1).Message, "Rapprochement de banque sur N+1. Êtes-vous sûr ?");
  EXPECT_EQ(ControlerDateExerciceRapp(FinExerciceNPlus(1)).Nature, V::Question);
  EXPECT_EQ(ControlerDateExerciceRapp(FinExerciceNPlus(1) + 1).Message, "Rapprochement de banque supérieur à N+1 interdit !");

  Releve("BQ", Jour(31, 3), 100, false);
  Releve("BQ", Jour(30, 4), 200, true);
  // The flag decides whether an unfinished statement counts: false skips 30 April and returns 31
  // March. With no statement at all, the exercise start stands in for the last date.
  EXPECT_EQ(DernierRapp("BQ", false), Jour(31, 3));
  EXPECT_EQ(DernierRapp("BQ", true), Jour(30, 4));
  EXPECT_EQ(DernierRapp("CA", false), DebutExercice());
  const TDernierReleve d = DernierReleve("BQ");
  EXPECT_TRUE(d.EnCours);
  EXPECT_EQ(d.Solde, E(200));
  EXPECT_EQ(DernierReleve("CA").RbqCode, -1);

  EXPECT_EQ(ControlerDateNouveauRapp("BQ", Jour(15, 5)).Nature, V::Accepte);
  const V sur = ControlerDateNouveauRapp("BQ", Jour(30, 4));
  EXPECT_EQ(sur.Nature, V::Question);
  EXPECT_EQ(sur.Message, "Attention, il existe déjà un rapprochement à cette date !\rSouhaitez-vous le compléter ?");
  // A statement exists on 31 March too, yet the answer is a refusal and not the offer to complete
  // it. Only the latest statement can be completed, and the unfinished one of 30 April counts as
  // the latest.
  const V avant = ControlerDateNouveauRapp("BQ", Jour(31, 3));
  EXPECT_EQ(avant.Nature, V::Refus);
  EXPECT_EQ(avant.Message, "Attention la date de dernier rapprochement est le 30/04/2024 !\rIl est impossible d'effectuer "
                           "un rapprochement avec une date inférieure à cette dernière !");
}

TEST_P(SelectionRapprochement, DerapprochementParApproche) {
  // Line codes are the entry number followed by the line's rank: entry 1 gives 11 and 12, and
  // history entry 4 gives 41 and 42.
  Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 300}, {"512000", 300, 0}});
  Ecriture(2, "BQ", Jour(12, 4), {{"401000", 200, 0}, {"512000", 0, 200}});
  Ecriture(3, "VT", Jour(14, 4), {{"512000", 50, 0}, {"706000", 0, 50}});
  Histo(4, "BQ", Jour(14, 12, 2023), {{"401000", 20, 0}, {"512000", 0, 20}});
  Releve("BQ", Jour(31, 3), 300, false);
  Releve("BQ", Jour(30, 4), 100, false);
  const int32_t mars = CodeReleve("BQ", Jour(31, 3)), avril = CodeReleve("BQ", Jour(30, 4));
  for (int l : {11, 12}) Rapprocher(l, Jour(31, 3), mars);
  for (int l : {21, 22, 31, 32}) Rapprocher(l, Jour(30, 4), avril);
  Rapprocher(41, Jour(30, 4), avril, "H");

  // Journal approach: the journal's lines from the date on, its statements from the date on.
  DerapprocherRapp(TApprocheRapp::Journal, "BQ", Jour(30, 4));
  EXPECT_EQ(NonRapprochees(), (std::vector<std::string>{"21", "22"}));
  EXPECT_EQ(Lignes("SELECT HLE_CODE FROM HISTO_LIGNE_ECRITURE WHERE " + NonRapprocheeRapp("H")),
            (std::vector<std::string>{"41", "42"}));
  EXPECT_EQ(Lignes("SELECT RBQ_CODE FROM RELEVE_BQ"), std::vector<std::string>{std::to_string(mars)});
  EXPECT_EQ(Lignes("SELECT RBQ_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = 21"), std::vector<std::string>{""});

  // Account approach: the account's lines only, whatever their journal.
  for (int l : {21, 22}) Rapprocher(l, Jour(30, 4), avril);
  DerapprocherRapp(TApprocheRapp::Compte, "512000", Jour(31, 3));
  EXPECT_EQ(NonRapprochees(), (std::vector<std::string>{"12", "22", "31"}));
  // The March statement is filed under BQ, not under 512000, so it survives even though its date
  // is within the range.
  EXPECT_EQ(Lignes("SELECT JNL_CPT_CODE FROM RELEVE_BQ"), std::vector<std::string>{"BQ"});

  // Mixed: every line of the entries touching the account.
  DerapprocherRapp(TApprocheRapp::Mixte, "512000", Jour(1, 1));
  // The counterparts 11, 21 and 32 now follow, because each of their entries has a line on 512000.
  EXPECT_EQ(NonRapprochees(), (std::vector<std::string>{"11", "12", "21", "22", "31", "32"}));
}

TEST(SelectionRapprochementLots, CinqCentsEcrituresParRequete) {
  std::vector<std::string> codes;
  for (int i = 1; i <= 1200; ++i) codes.push_back(std::to_string(i));
  const std::vector<std::string> l = ListesParLotsRapp(codes, 500);
  // A fatal assertion, since l[2] is read further down.
  ASSERT_EQ(l.size(), 3u);
  std::vector<size_t> tailles;
  // A list of n codes holds n - 1 commas, hence the + 1.
  for (const std::string& s : l) tailles.push_back(std::count(s.begin(), s.end(), ',') + 1);
  EXPECT_EQ(tailles, (std::vector<size_t>{500, 500, 200}));
  EXPECT_EQ(l[2].substr(0, 9), "1001,1002");
}

TEST_P(SelectionRapprochement, SuppressionDuRapprochementEnCours) {
  Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 300}, {"512000", 300, 0}});
  Ecriture(2, "BQ", Jour(12, 3), {{"401000", 200, 0}, {"512000", 0, 200}});
  Releve("BQ", Jour(31, 3), 500, true);
  const int32_t code = CodeReleve("BQ", Jour(31, 3));
  // Attached without a date, the line is only pending, so deleting the statement must also clear
  // its code.
  Rapprocher(11, 0, code);
  SupprimerRappEnCours(code);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT RBQ_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = 11"), std::vector<std::string>{""});

  // A statement completed and saved unfinished: its reconciled line keeps it, as a validated row.
  Releve("BQ", Jour(31, 3), 500, true);
  const int32_t autre = CodeReleve("BQ", Jour(31, 3));
  Rapprocher(11, 0, autre);
  Rapprocher(21, Jour(31, 3), autre);
  SupprimerRappEnCours(autre);
  EXPECT_EQ(Lignes("SELECT RBQ_SOLDE FROM RELEVE_BQ WHERE RBQ_ENCOURS = FALSE"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT LE_CODE, RBQ_CODE FROM LIGNE_ECRITURE WHERE LE_CODE IN (11, 21) ORDER BY LE_CODE"),
            (std::vector<std::string>{"11|", "21|" + std::to_string(autre)}));

  // Both CA statements are unfinished and differ only by date, which shows that being unfinished
  // is not enough to be removed.
  Releve("CA", DateParkingRapp(), 0, true);
  Releve("CA", Jour(31, 3), 0, true);
  SupprimerRelevesParking();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RELEVE_BQ WHERE JNL_CPT_CODE = 'CA'"), std::vector<std::string>{"1"});
}

// A statement's document link, written only on its own row; a row without annual-file mark can be added.
TEST_P(SelectionRapprochement, DocumentDUnReleve) {
  Releve("BQ", Jour(31, 3), 500, false);
  // This second statement is a witness: no call below names it, and the last check verifies that
  // it was left untouched.
  Releve("CA", Jour(31, 3), 10, false);
  const int32_t code = CodeReleve("BQ", Jour(31, 3));
  EXPECT_EQ(RbqCodeRapp("BQ", Jour(31, 3)), code);
  EXPECT_EQ(RbqCodeRapp("BQ", Jour(30, 3)), -1);
  EXPECT_EQ(DocumentReleveRapp(code).DaaId, -1);
  // Document 0 is a real link, so absence must be tested against -1 and not against zero.
  LierDocumentReleveRapp(code, 0);
  EXPECT_EQ(DocumentReleveRapp(code).DaaId, 0);
  LierDocumentReleveRapp(code, 12);
  // The file stores let a row without mark (older rows); the server's column refuses it.
  const bool sansMarque = GetParam() != TMagasin::MariaDB;
  // Both rows lose their mark here, which is why the final check expects NULL for CA on these
  // stores and FALSE on the server.
  if (sansMarque) Sql("UPDATE RELEVE_BQ SET DOC_INCLUS_DA = NULL");
  // A missing mark counts as not included, so the first toggle gives true.
  BasculerDossierAnnuelReleveRapp(code);
  EXPECT_TRUE(DocumentReleveRapp(code).InclusDA);
  BasculerDossierAnnuelReleveRapp(code);
  EXPECT_FALSE(DocumentReleveRapp(code).InclusDA);
  // The mark is set again so that removing the link is seen to reset it along with the document.
  BasculerDossierAnnuelReleveRapp(code);
  SupprimerLienDocumentReleveRapp(code);
  const TDocumentReleveRapp d = DocumentReleveRapp(code);
  EXPECT_EQ(std::pair(d.DaaId, d.InclusDA), std::pair(-1, false));
  EXPECT_EQ(Lignes(std::string("SELECT COUNT(*) FROM RELEVE_BQ WHERE JNL_CPT_CODE = 'CA' AND DAA_ID IS NULL AND DOC_INCLUS_DA ") +
                   (sansMarque ? "IS NULL" : "= FALSE")),
            std::vector<std::string>{"1"});
}

// GoogleTest runs the TEST_P bodies only for an instantiated suite; a new parameterized fixture
// needs its own instantiation.
KEL_INSTANCIER_MAGASINS(SelectionRapprochement);

}  // namespace
}  // namespace kel
