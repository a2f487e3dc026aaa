// The analytic revision's figures and marks (see the header).
#include "accounting/analytic/RevisionAnalytique.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <memory>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Reads analytic postings, live and archived, from the dossier database through SQL and turns them
// into balances per section, ledger rows with a running balance, and revision and supervision
// marks. The archived balances are loaded first and handed to the section list, which joins them
// with the later postings and the marks in memory by one shared text key. The two toggles write
// SECTION_ANA_REV, refresh the data module's table, then adjust the same list and its counts, so
// the caller need not load it again. The remaining functions serve one section, posting or entry
// at a time and hold no state between calls.
constexpr const char* AliasRev = "DB_D_COMPTA";
// Text and date literals are all written in the Jet dialect, the same one the statements use when
// they call DATESERIAL.
const KELValSQL& SqlRev() { return KELValSQLJet::Instance(); }

// Gives the date as a DATESERIAL call, so 31 December 2023 becomes DATESERIAL(2023, 12, 31) and no
// regional date format is involved. Any time of day is dropped, which suits comparisons with dates
// built from year, month and day columns.
std::string SerialDate(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

// The clause starts at WHERE without a leading space, so the caller supplies it. The codes are
// compared as the list holds them, untrimmed, unlike the in-memory key of CleSectionRevAna.
std::string ConditionRevision(const TSectionRevAna& s) {
  return "WHERE SECR_N1 = " + SqlRev().Texte(s.N1) + " AND SECR_N2 = " + SqlRev().Texte(s.N2) + " AND SECR_N3 = " +
         SqlRev().Texte(s.N3);
}

// The data module's copy of the marks read again after a statement wrote them.
void RafraichirRevisions() {
  // When the table is absent or not open there is no copy to bring up to date, and the call does
  // nothing.
  TKELTable* t = DataModuleBDDCompta().TableSECTION_ANA_REV();
  if (t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
}

}  // namespace

// Trimming lets codes padded in one table match the same codes in another. The separator keeps
// neighbouring codes apart: "A", "BC" gives "A;BC;" while "AB", "C" gives "AB;C;". Every map in
// this unit that is looked up by section is built with this key, so a change of its form must be
// made here alone.
std::string CleSectionRevAna(const std::string& N1, const std::string& N2, const std::string& N3) {
  return Trim(N1) + ";" + Trim(N2) + ";" + Trim(N3);
}

// With an exercise running from 1 January to 31 December 2024, a revision date of 30 June 2024 is
// returned as it is, while one of 15 November 2023 lies before the start and gives 31 December
// 2024. A date after the exercise end is also accepted.
TDateTime DateFinRevisionAna() {
  const TDateTime r = DateRevision();
  return r >= DebutExercice() && r != FinExercice() ? r : FinExercice();
}

TPeriodesAnterieuresAna ChargerSoldesAnterieursAna() {
  TPeriodesAnterieuresAna soldes;
  // A start of 0 stands for an exercise that does not exist; without N-1 there is nothing to sum
  // and the map stays empty.
  if (DebutExerciceNMoins(1) == 0) return soldes;
  std::string ou;
  // The lower bound only spares reading months older than N-4. With fewer than four previous
  // exercises no filter is set, and the loop below drops the months that belong to none. The bound
  // is the first of the month because the sums are by month, not by day.
  if (DebutExerciceNMoins(4) != 0) {
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExerciceNMoins(4), a, m, j);
    ou = Format("WHERE (DATESERIAL(HE_ANNEE, HE_MOIS, 1) >= DATESERIAL(%d, %d, 1)) ", a, m);
  }
  // The sums come per calendar month rather than per exercise, since an exercise need not follow
  // the calendar year; the loop then assigns each month to its exercise.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRev, "SELECT SUM(HANA_DEB_PIV) AS DEB, SUM(HANA_CRE_PIV) AS CRE, HE_ANNEE, HE_MOIS, HANA_N1, HANA_N2, HANA_N3 "
             "FROM (HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = "
             "HISTO_LIGNE_ECRITURE.HE_CODE) INNER JOIN HISTO_ANALYTIQUE ON HISTO_LIGNE_ECRITURE.HLE_CODE = "
             "HISTO_ANALYTIQUE.HLE_CODE " +
                 ou + "GROUP BY HANA_N1, HANA_N2, HANA_N3, HE_ANNEE, HE_MOIS ORDER BY HE_ANNEE");
  for (q->First(); !q->Eof(); q->Next()) {
    const int annee = q->FieldByName("HE_ANNEE").AsInteger(), mois = q->FieldByName("HE_MOIS").AsInteger();
    TDateTime finMois = 0;
    // The month is checked before DaysInAMonth is asked for its length; a row whose year and month
    // make no date is skipped.
    if (mois < 1 || mois > 12 || !TryEncodeDate(annee, mois, DaysInAMonth(annee, mois), finMois)) continue;
    // The first previous exercise enclosing the month's end; a month in none is left out.
    for (int k = 1; k <= 4; ++k) {
      const TDateTime debut = DebutExerciceNMoins(k);
      // For an N-1 running from 1 July 2022 to 30 June 2023, the row of September 2022 has 30
      // September 2022 as its month end and falls in k = 1, stored at index 0.
      if (debut == 0 || finMois < debut || finMois > FinExerciceNMoins(k)) continue;
      TSoldesAnterieursAna& s = soldes[CleSectionRevAna(q->FieldByName("HANA_N1").AsString(),
                                                         q->FieldByName("HANA_N2").AsString(),
                                                         q->FieldByName("HANA_N3").AsString())];
      // Several months of one exercise land in the same cell, hence the addition; the break that
      // follows keeps a month from being counted in a second exercise.
      s.Debit[k - 1] += Currency::DepuisDouble(q->FieldByName("DEB").AsFloat());
      s.Credit[k - 1] += Currency::DepuisDouble(q->FieldByName("CRE").AsFloat());
      break;
    }
  }
  return soldes;
}

TListeSectionsRevAna ChargerSectionsRevAna(TDateTime DateFinN, const TPeriodesAnterieuresAna& Anterieures) {
  // The shared text stops right after the posting's date expression, so each statement using it
  // must append a comparison and a date before its GROUP BY.
  const std::string jointure =
      " FROM (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) INNER JOIN "
      "ANALYTIQUE ON LIGNE_ECRITURE.LE_CODE = ANALYTIQUE.LE_CODE WHERE DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) ";
  // Debit minus credit, by section, of the live postings dated after the current exercise's end.
  std::map<std::string, Currency> np1;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasRev, "SELECT SUM(ANA_CRE_PIV) AS CREDIT, SUM(ANA_DEB_PIV) AS DEBIT, ANA_N1, ANA_N2, ANA_N3" + jointure + "> " +
                   SerialDate(FinExercice()) + " GROUP BY ANA_N1, ANA_N2, ANA_N3 ORDER BY ANA_N1, ANA_N2, ANA_N3");
    for (q->First(); !q->Eof(); q->Next())
      np1[CleSectionRevAna(q->FieldByName("ANA_N1").AsString(), q->FieldByName("ANA_N2").AsString(),
                           q->FieldByName("ANA_N3").AsString())] =
          Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat()) -
          Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
  }
  struct TMarque {
    std::string Collab, Superv;
  };
  // All marks are read once and looked up by key, which avoids one query per section. If two rows
  // share a key, the later one read replaces the earlier.
  std::map<std::string, TMarque> marques;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(AliasRev, "SELECT SECR_N1, SECR_N2, SECR_N3, SECR_COLL, SECR_SUPERV FROM SECTION_ANA_REV");
    for (q->First(); !q->Eof(); q->Next())
      marques[CleSectionRevAna(q->FieldByName("SECR_N1").AsString(), q->FieldByName("SECR_N2").AsString(),
                               q->FieldByName("SECR_N3").AsString())] = {Trim(q->FieldByName("SECR_COLL").AsString()),
                                                                         Trim(q->FieldByName("SECR_SUPERV").AsString())};
  }
  TListeSectionsRevAna liste;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRev, "SELECT DISTINCT ANA_N1, ANA_N2, ANA_N3, SUM(ANA_DEB_PIV) AS DEBIT, SUM(ANA_CRE_PIV) AS CREDIT" + jointure +
                 "<= " + SerialDate(DateFinN) + " GROUP BY ANA_N1, ANA_N2, ANA_N3");
  // Only sections with a live posting up to DateFinN become rows. A mark on any other section is
  // ignored, so NbRev counts the marked sections listed here, not the rows of SECTION_ANA_REV.
  for (q->First(); !q->Eof(); q->Next()) {
    TSectionRevAna s;
    s.N1 = q->FieldByName("ANA_N1").AsString(), s.N2 = q->FieldByName("ANA_N2").AsString(),
    s.N3 = q->FieldByName("ANA_N3").AsString();
    s.Lib = Trim(LibelleCompletSectionAna(s.N1, s.N2, s.N3, false));
    const std::string cle = CleSectionRevAna(s.N1, s.N2, s.N3);
    if (auto m = marques.find(cle); m != marques.end()) {
      // The row's existence makes the section revised, even when its collaborator code is blank;
      // supervision is counted only when its code is not blank.
      s.Rev = "X", s.CodeCollab = m->second.Collab, s.Superv = m->second.Superv;
      ++liste.NbRev;
      if (!s.Superv.empty()) ++liste.NbSuperv;
    }
    s.Debit = Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat());
    s.Credit = Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
    s.Solde = s.Debit - s.Credit;
    // The list shows N-1 and N-2 only; SoldesPeriodesRevAna reads the other two exercises from the
    // same map.
    if (auto a = Anterieures.find(cle); a != Anterieures.end()) {
      s.SoldeNm1 = a->second.Debit[0] - a->second.Credit[0];
      s.SoldeNm2 = a->second.Debit[1] - a->second.Credit[1];
    }
    if (auto n = np1.find(cle); n != np1.end()) s.SoldeNp1 = n->second;
    liste.Sections.push_back(std::move(s));
  }
  // The grouped statement asks for no order, so the list is sorted here by N1, then N2, then N3.
  // Callers of the two toggles pass an index into this order.
  std::sort(liste.Sections.begin(), liste.Sections.end(), [](const TSectionRevAna& a, const TSectionRevAna& b) {
    return std::tie(a.N1, a.N2, a.N3) < std::tie(b.N1, b.N2, b.N3);
  });
  return liste;
}

void BasculerRevisionAna(TListeSectionsRevAna& Liste, size_t Section, bool Marquer, const std::string& Collab) {
  // An index outside the list throws std::out_of_range before any statement runs.
  TSectionRevAna& s = Liste.Sections.at(Section);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasRev, "SELECT COUNT(*) AS NB FROM SECTION_ANA_REV " + ConditionRevision(s));
  // The database decides whether the mark exists, not the list's Rev, which may have been loaded
  // before another change.
  const bool existe = q->FieldByName("NB").AsInteger() > 0;
  // The counting query is released before the same table is written.
  q.reset();
  if (Marquer) {
    if (existe) return;
    KELBdd::ExecuterSQL(AliasRev, "INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_COLL, SECR_SUPERV) VALUES (" +
                                   SqlRev().Texte(s.N1) + ", " + SqlRev().Texte(s.N2) + ", " + SqlRev().Texte(s.N3) + ", " +
                                   SqlRev().Texte(Collab) + ", '')");
    RafraichirRevisions();
    ++Liste.NbRev;
    s.CodeCollab = Collab, s.Rev = "X";
    return;
  }
  // Without a stored mark there is nothing to remove, and neither the row nor the counts are
  // touched.
  if (!existe) return;
  SupprimerSectionsAnaRevision(s.N1, s.N2, s.N3);
  RafraichirRevisions();
  Liste.NbRev = std::max(0, Liste.NbRev - 1);
  s.CodeCollab.clear(), s.Rev.clear();
  // The supervision goes with the row that carried it, so its count follows. Removing the mark of
  // a supervised section takes counts of 3 revised and 1 supervised to 2 and 0.
  if (!s.Superv.empty()) {
    s.Superv.clear();
    Liste.NbSuperv = std::max(0, Liste.NbSuperv - 1);
  }
}

bool BasculerSupervisionAna(TListeSectionsRevAna& Liste, size_t Section, bool Marquer, const std::string& Collab) {
  TSectionRevAna& s = Liste.Sections.at(Section);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasRev, "SELECT COUNT(*) AS NB FROM SECTION_ANA_REV " + ConditionRevision(s));
  // The supervision code lives in the revision row, so a section without one is refused before
  // anything is written.
  if (q->FieldByName("NB").AsInteger() == 0) return false;
  q.reset();
  // Removing supervision stores an empty code; marking with an empty Collab therefore has the same
  // effect as removing it.
  const std::string code = Marquer ? Collab : std::string();
  KELBdd::ExecuterSQL(AliasRev, "UPDATE SECTION_ANA_REV SET SECR_SUPERV = " + SqlRev().Texte(code) + " " + ConditionRevision(s));
  RafraichirRevisions();
  // The former state is taken before the code is overwritten, because the count moves only when
  // supervision appears or disappears. Replacing one supervisor by another leaves it unchanged.
  const bool avant = !s.Superv.empty();
  s.Superv = code;
  if (!avant && !code.empty()) ++Liste.NbSuperv;
  else if (avant && code.empty()) Liste.NbSuperv = std::max(0, Liste.NbSuperv - 1);
  return true;
}

// The wording follows Nombre alone: 0 and 1 take the singular, as in "0 section révisée sur 10",
// whatever the total.
std::string TexteAvancementAna(int Nombre, int Total, bool Supervision) {
  const char* texte = Nombre > 1 ? (Supervision ? " sections supervisées sur " : " sections révisées sur ")
                                 : (Supervision ? " section supervisée sur " : " section révisée sur ");
  return Format("%d%s%d", Nombre, texte, Total);
}

std::string PourcentageAvancementAna(int Nombre, int Total) {
  // The factor 100.0 makes the division a floating one: 2 of 3 gives 66.67, rounded to "(67%)".
  // The test on Total also avoids a division by zero.
  const int64_t p = Total > 0 ? std::min<int64_t>(100, KELFormater::Arrondi(100.0 * Nombre / Total)) : 0;
  return Format("(%d%%)", static_cast<int>(p));
}

// Both branches give their columns the same names, so a single loop reads live and archived
// postings; a column added to one must be added to the other under the same alias. The inner join
// on JOURNAL leaves out postings whose journal has no record.
std::vector<TMouvementRevAna> ChargerMouvementsRevAna(const std::string& N1, const std::string& N2,
                                                      const std::string& N3, int Periode, TDateTime DateFinN) {
  const bool n = Periode == 0;
  std::string sql;
  if (n) {
    // The live postings have no lower date bound, in line with the section list, so that with the
    // same DateFinN both cover the same dates.
    sql = "SELECT ANA_N1 AS N1, ANA_N2 AS N2, ANA_N3 AS N3, ANALYTIQUE.LE_CODE AS E_CODE, ECRITURE.JNL_CODE, JNL_TYPE, "
          "ECRITURE.ECR_CODE AS EC_CODE, CPT_CODE, LE_PIECE AS PIECE, LE_FACTURE AS FACTURE, LE_TAUX AS TAUX, LE_LIB AS "
          "LIB, LE_JOUR AS JOUR, ECR_MOIS AS MOIS, ECR_ANNEE AS ANNEE, ANA_DEB_PIV AS DEB_PIV, ANA_CRE_PIV AS CRE_PIV, "
          "ANA_DEB_ORG AS DEB_ORG, ANA_CRE_ORG AS CRE_ORG, ECR_MON AS MONNAIE, ECR_GED AS EC_GED, LE_GED AS E_GED FROM "
          "(JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON "
          "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN ANALYTIQUE ON LIGNE_ECRITURE.LE_CODE = ANALYTIQUE.LE_CODE "
          "WHERE DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " +
          SerialDate(DateFinN) + " AND ANA_N1 = " + SqlRev().Texte(N1) + " AND ANA_N2 = " + SqlRev().Texte(N2) +
          " AND ANA_N3 = " + SqlRev().Texte(N3) + " ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR";
  } else {
    // The archived postings are bounded on both sides by the exercise's dates, as the archive
    // tables hold several exercises together.
    sql = "SELECT HANA_N1 AS N1, HANA_N2 AS N2, HANA_N3 AS N3, HISTO_ANALYTIQUE.HLE_CODE AS E_CODE, "
          "HISTO_ECRITURE.JNL_CODE, JNL_TYPE, HISTO_ECRITURE.HE_CODE AS EC_CODE, CPT_CODE, HLE_PIECE AS PIECE, "
          "HLE_FACTURE AS FACTURE, HLE_TAUX AS TAUX, HLE_LIB AS LIB, HLE_JOUR AS JOUR, HE_MOIS AS MOIS, HE_ANNEE AS "
          "ANNEE, HANA_DEB_PIV AS DEB_PIV, HANA_CRE_PIV AS CRE_PIV, HANA_DEB_ORG AS DEB_ORG, HANA_CRE_ORG AS CRE_ORG, "
          "HE_MON AS MONNAIE, HE_GED AS EC_GED, HLE_GED AS E_GED FROM ((JOURNAL INNER JOIN HISTO_ECRITURE ON "
          "JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE) INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = "
          "HISTO_LIGNE_ECRITURE.HE_CODE) INNER JOIN HISTO_ANALYTIQUE ON HISTO_LIGNE_ECRITURE.HLE_CODE = "
          "HISTO_ANALYTIQUE.HLE_CODE WHERE HANA_N1 = " +
          SqlRev().Texte(N1) + " AND HANA_N2 = " + SqlRev().Texte(N2) + " AND HANA_N3 = " + SqlRev().Texte(N3) +
          " AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) >= " + SerialDate(DebutExerciceNMoins(Periode)) +
          " AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) <= " + SerialDate(FinExerciceNMoins(Periode)) +
          " ORDER BY HE_ANNEE, HE_MOIS, HLE_JOUR";
  }
  std::vector<TMouvementRevAna> mouvements;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRev, sql);
  for (q->First(); !q->Eof(); q->Next()) {
    TMouvementRevAna m;
    const auto texte = [&](const char* c) { return q->FieldByName(c).AsString(); };
    const auto montant = [&](const char* c) { return Currency::DepuisDouble(q->FieldByName(c).AsFloat()); };
    m.N1 = texte("N1"), m.N2 = texte("N2"), m.N3 = texte("N3");
    m.ECode = q->FieldByName("E_CODE").AsInteger(), m.EcCode = q->FieldByName("EC_CODE").AsInteger();
    m.Jnl = texte("JNL_CODE"), m.JnlType = texte("JNL_TYPE"), m.Cpt = texte("CPT_CODE"), m.Piece = texte("PIECE");
    m.Facture = texte("FACTURE"), m.Lib = texte("LIB"), m.Monnaie = texte("MONNAIE");
    // Trimmed so that a value made of spaces does not count as a document when Ged is set below.
    m.EcGed = Trim(texte("EC_GED")), m.EGed = Trim(texte("E_GED"));
    m.Taux = q->FieldByName("TAUX").AsFloat();
    m.Mois = q->FieldByName("MOIS").AsInteger(), m.Annee = q->FieldByName("ANNEE").AsInteger();
    TryEncodeDate(m.Annee, m.Mois, q->FieldByName("JOUR").AsInteger(), m.Date);
    m.DebPiv = montant("DEB_PIV"), m.CrePiv = montant("CRE_PIV"), m.DebOrg = montant("DEB_ORG"),
    m.CreOrg = montant("CRE_ORG");
    m.Ged = !m.EcGed.empty() || !m.EGed.empty();
    mouvements.push_back(std::move(m));
  }
  // Runs once all rows are in, because each balance depends on the rows before it in the
  // statement's date order.
  CalculerSoldesMouvementsRevAna(mouvements);
  return mouvements;
}

void CalculerSoldesMouvementsRevAna(std::vector<TMouvementRevAna>& Mouvements) {
  Currency solde;
  // A debit of 100 followed by a credit of 30 gives balances of 100, then 70. The balances must be
  // computed again whenever the list is reordered.
  for (TMouvementRevAna& m : Mouvements) m.Solde = solde = solde + m.DebPiv - m.CrePiv;
}

// The first index is the period, 0 for N and k for N-k, and the second is debit, credit, balance.
// The archived arrays start at N-1, hence the shift from k to k + 1.
std::array<std::array<Currency, 3>, 5> SoldesPeriodesRevAna(const TSectionRevAna& s, const TPeriodesAnterieuresAna& a) {
  std::array<std::array<Currency, 3>, 5> soldes{};
  soldes[0] = {s.Debit, s.Credit, s.Solde};
  if (auto p = a.find(CleSectionRevAna(s.N1, s.N2, s.N3)); p != a.end())
    for (size_t k = 0; k < 4; ++k)
      soldes[k + 1] = {p->second.Debit[k], p->second.Credit[k], p->second.Debit[k] - p->second.Credit[k]};
  return soldes;
}

void TransfererNoteCalculeeRevAna(const TMouvementRevAna& m, const std::string& Collab) {
  const std::string texte = DateToStr(m.Date) + " " + m.Jnl + " " + m.Piece + " " + m.Lib;
  // The key is a plain integer: the next one is taken (no store numbers it by itself on every engine).
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRev, "SELECT MAX(NCC_CODE) AS M FROM NOTES_CAL_COMPTE");
  // MAX over an empty table yields one row holding null, which gives code 1; with a highest code
  // of 41 the note takes 42.
  const int code = q->IsEmpty() || q->FieldByName("M").IsNull() ? 1 : q->FieldByName("M").AsInteger() + 1;
  q.reset();
  // Only the code goes through Format. The texts are joined outside it, so a percent sign in a
  // label cannot be read as a conversion. The amount is debit minus credit, negative for a credit
  // posting, and floor drops the time of day from the note's date.
  KELBdd::ExecuterSQL(AliasRev, "INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_COL, "
                                "NCC_DATE, NCC_EXE) VALUES (" +
                                    Format("%d, ", code) + SqlRev().Texte(m.Cpt) + ", " + SqlRev().Texte(texte) + ", " +
                                    SqlRev().Texte(KELFormater::Nombre(m.DebPiv - m.CrePiv, ktcMonnetaire)) + ", " +
                                    SqlRev().Texte(Collab) + ", " + SqlRev().LaDate(std::floor(Now())) + ", 0)");
}

// An entry code with no lines gives an empty list.
std::vector<TLigneEcritureRevAna> ChargerLignesEcritureRevAna(int EcrCode) {
  std::vector<TLigneEcritureRevAna> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRev, Format("SELECT LE_JOUR, LE_PIECE,LE_LIB, LE_FACTURE, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                       "LE_CRE_ORG, LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d",
                       EcrCode));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneEcritureRevAna l;
    const auto montant = [&](const char* c) { return Currency::DepuisDouble(q->FieldByName(c).AsFloat()); };
    l.LeCode = q->FieldByName("LE_CODE").AsInteger(), l.Jour = q->FieldByName("LE_JOUR").AsInteger();
    l.Piece = q->FieldByName("LE_PIECE").AsString(), l.Lib = q->FieldByName("LE_LIB").AsString();
    l.Facture = q->FieldByName("LE_FACTURE").AsString(), l.Cpt = q->FieldByName("CPT_CODE").AsString();
    l.DebPiv = montant("LE_DEB_PIV"), l.CrePiv = montant("LE_CRE_PIV"), l.DebOrg = montant("LE_DEB_ORG"),
    l.CreOrg = montant("LE_CRE_ORG");
    lignes.push_back(std::move(l));
  }
  // The statement has no order: the lines in key order on every engine, as the entry was keyed.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const TLigneEcritureRevAna& a, const TLigneEcritureRevAna& b) { return a.LeCode < b.LeCode; });
  return lignes;
}

std::vector<TVentilationRevAna> ChargerVentilationLigneRevAna(int LeCode) {
  std::vector<TVentilationRevAna> ventilation;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRev, Format("SELECT ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV FROM ANALYTIQUE WHERE LE_CODE = %d "
                       "ORDER BY ANA_N1, ANA_N2, ANA_N3",
                       LeCode));
  for (q->First(); !q->Eof(); q->Next()) {
    TVentilationRevAna v;
    v.N1 = q->FieldByName("ANA_N1").AsString(), v.N2 = q->FieldByName("ANA_N2").AsString(),
    v.N3 = q->FieldByName("ANA_N3").AsString();
    // The sign shows the side: a debit is positive, a credit negative.
    v.Montant = Currency::DepuisDouble(q->FieldByName("ANA_DEB_PIV").AsFloat()) -
                Currency::DepuisDouble(q->FieldByName("ANA_CRE_PIV").AsFloat());
    ventilation.push_back(std::move(v));
  }
  // The rows are read in full and the query released before the labels are fetched, so the label
  // lookups do not run while it is still open.
  q.reset();
  for (TVentilationRevAna& v : ventilation) v.Lib = LibelleCompletSectionAna(v.N1, v.N2, v.N3, true);
  return ventilation;
}

}  // namespace kel
