// The split settlement lines of cash-basis VAT (see DetailEncaisTVA.h).
#include "vat/cashbasis/DetailEncaisTVA.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <memory>
#include <unordered_map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/cashbasis/TVAEncaissements.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// A null amount reads as zero, including a SUM over splits that have no amount.
Currency MontantLu(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

}  // namespace

// Works in three steps: the SQL for the chosen side and filters, the split total of each line over
// its whole life, then one result per split row with its rate and amounts. The two side tables
// differ only by name and column prefix, and the _SPLIT aliases let one reading loop serve both.
std::vector<TLigneDetailEncais> LireDetailEncaisTVA(const TSelectionDetailEncais& Selection) {
  const bool paiements = Selection.Cote == TColDed::cdDeductible;
  const std::string table = paiements ? "LIGNE_TVA_DECAISSEMENT" : "LIGNE_TVA_ENCAISSEMENT";
  const std::string p = paiements ? "LTD_" : "LTE_";
  // The joins are inner ones, so a split whose line, entry, journal or account is missing gives no
  // row. "WHERE 1 = 1" lets each optional filter be added with a plain AND.
  std::string sql =
      "SELECT LIGNE_ECRITURE.LE_CODE, ECRITURE.ECR_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, ECRITURE.JNL_CODE, JNL_LIB, LE_PIECE, LE_LIB, "
      "LE_DEB_PIV, LE_CRE_PIV, LIGNE_ECRITURE.CPT_CODE, CPT_LIB, CPT_INTRA_COMM, " +
      table + ".TVA_CODE, " + p + "OP AS OPERATION_SPLIT, " + p + "MT AS MONTANT_SPLIT, " + p +
      "DATE_TAUX AS DATE_TAUX_SPLIT FROM " + table +
      " INNER JOIN LIGNE_ECRITURE ON LIGNE_ECRITURE.LE_CODE = " + table +
      ".LE_CODE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE INNER JOIN JOURNAL ON "
      "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE INNER JOIN COMPTE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE WHERE 1 = 1";
  // Year and month become one number so that a range can cross a year end: 202311 to 202402 takes
  // November to February. Debut alone switches the filter on.
  if (Selection.Debut != 0)
    sql += Format(" AND (ECR_ANNEE * 100 + ECR_MOIS BETWEEN %d AND %d)", Selection.Debut, Selection.Fin);
  if (!Selection.JournalFin.empty()) {
    const KELValSQL& jet = KELValSQLJet::Instance();
    sql += " AND (ECRITURE.JNL_CODE BETWEEN " + jet.Texte(Selection.JournalDebut) + " AND " + jet.Texte(Selection.JournalFin) + ")";
  }
  // The split's own code comes last, so the splits of one line stay together in a repeatable
  // order.
  sql += " ORDER BY ECRITURE.JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LIGNE_ECRITURE.LE_CODE, " + p + "CODE";

  // The split total of every line of the side, whatever the period, for the unsplit rest.
  std::unordered_map<int32_t, Currency> ventile;
  {
    // The period and journal filters are left out on purpose: with them, splits outside the
    // selection would be missing from the total and the rest would come out too high.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT LE_CODE, SUM(" + p + "MT) AS TOTAL FROM " + table + " WHERE LE_CODE IS NOT NULL GROUP BY LE_CODE");
    for (q->First(); !q->Eof(); q->Next()) ventile[q->FieldByName("LE_CODE").AsInteger()] = MontantLu(q->FieldByName("TOTAL"));
  }
  // Only receipts under the CA3 regime have their operation code converted for the label; the
  // regime is read once, ahead of the loop.
  const bool ca3 = !paiements && TypeTVADossier() == TTypeTVA::ttvaCA3;
  // Rates already read, by VAT code and date, so that many splits at the same code and day cost
  // one lookup.
  std::map<std::pair<std::string, TDateTime>, Currency> taux;
  std::vector<TLigneDetailEncais> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneDetailEncais l;
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
    l.Journal = q->FieldByName("JNL_CODE").AsString();
    l.LibelleJournal = q->FieldByName("JNL_LIB").AsString();
    l.Annee = q->FieldByName("ECR_ANNEE").AsInteger();
    l.Mois = q->FieldByName("ECR_MOIS").AsInteger();
    l.Jour = q->FieldByName("LE_JOUR").AsInteger();
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.LibelleCompte = q->FieldByName("CPT_LIB").AsString();
    l.Debit = MontantLu(q->FieldByName("LE_DEB_PIV"));
    l.Credit = MontantLu(q->FieldByName("LE_CRE_PIV"));
    l.IntraCommunautaire = !q->FieldByName("CPT_INTRA_COMM").IsNull() && q->FieldByName("CPT_INTRA_COMM").AsBoolean();
    const std::string op = q->FieldByName("OPERATION_SPLIT").AsString();
    l.Operation = LibelleLigneCerfa(paiements ? 2 : 1, ca3 ? ConvertirLigneCA3(op) : op);
    l.CodeOperation = op;
    l.CodeTVA = q->FieldByName("TVA_CODE").AsString();
    l.TTC = MontantLu(q->FieldByName("MONTANT_SPLIT"));
    // Without a rate date the rate is the one of the line's day (a day out of its month: the month's first).
    TDateTime date = q->FieldByName("DATE_TAUX_SPLIT").IsNull() ? 0 : std::floor(q->FieldByName("DATE_TAUX_SPLIT").AsDateTime());
    // Stored before the fallback below, so that 0 still tells the caller the split had no rate
    // date of its own.
    l.DateTaux = date;
    // For an entry of April with day 31 the first attempt fails and 1 April is used for the rate.
    if (date == 0 && !TryEncodeDate(l.Annee, l.Mois, l.Jour, date)) TryEncodeDate(l.Annee, l.Mois, 1, date);
    const auto cle = std::make_pair(l.CodeTVA, date);
    auto t = taux.find(cle);
    if (t == taux.end()) {
      Currency lu;
      LireTauxTVA(l.CodeTVA, lu, date);
      t = taux.emplace(cle, lu).first;
    }
    l.Taux = t->second;
    const TMontantsEncDec m = CalculerMontantsEncDec(l.TTC, l.Taux, l.IntraCommunautaire);
    l.MontantFinal = paiements ? m.TVA : m.HT;
    // A line of credit 120 with splits of 50 and 30 leaves 40. That rest is repeated on each of
    // the line's rows, so adding it up over the rows would count it several times.
    l.Solde = l.Debit + l.Credit - ventile[l.LeCode];
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Groups the detail rows in one pass, sorts the groups, then works out the last amount of each.
std::vector<TTotalFinMoisEncais> LireTotFinMoisEncaisTVA(const TSelectionDetailEncais& Selection) {
  std::vector<TTotalFinMoisEncais> totaux;
  // Holds positions in the vector, which stay right while it grows; the sort below makes them
  // stale, so they serve only in this loop.
  std::map<std::tuple<std::string, std::string, Currency, int32_t, int32_t, bool>, size_t> index;
  for (const TLigneDetailEncais& l : LireDetailEncaisTVA(Selection)) {
    // The day, the operation code and the rate date are not in the key, so splits that differ only
    // there add up in one total.
    const auto cle = std::make_tuple(l.Journal, l.CodeTVA, l.Taux, l.Annee, l.Mois, l.IntraCommunautaire);
    auto i = index.find(cle);
    if (i == index.end()) {
      i = index.emplace(cle, totaux.size()).first;
      totaux.push_back({l.Journal, l.LibelleJournal, l.Annee, l.Mois, l.CodeTVA, l.Taux, l.IntraCommunautaire, {}, {}});
    }
    totaux[i->second].TTC += l.TTC;
  }
  // A stable sort is needed: totals alike in these four fields, such as two VAT codes of one
  // month, keep the order in which they were met.
  std::stable_sort(totaux.begin(), totaux.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Journal, a.Annee, a.Mois, a.IntraCommunautaire) < std::tie(b.Journal, b.Annee, b.Mois, b.IntraCommunautaire);
  });
  const bool paiements = Selection.Cote == TColDed::cdDeductible;
  // Computed once the sums are complete: the rate is applied to the month's total, not row by row.
  for (TTotalFinMoisEncais& t : totaux) {
    const TMontantsEncDec m = CalculerMontantsEncDec(t.TTC, t.Taux, t.IntraCommunautaire);
    t.MontantFinal = paiements ? m.TVA : m.HT;
  }
  return totaux;
}

}  // namespace kel
