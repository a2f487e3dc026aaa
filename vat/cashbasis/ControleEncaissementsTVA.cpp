// The settlements still to split over VAT codes (see ControleEncaissementsTVA.h).
#include "vat/cashbasis/ControleEncaissementsTVA.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {

// Adds to the caller's set without clearing it, so that two calls build the union of two tables.
// Null codes are left out in the SQL because they name no line.
void LireLignesVentilees(const char* Table, std::unordered_set<int32_t>& Codes) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", std::string("SELECT DISTINCT LE_CODE FROM ") + Table + " WHERE LE_CODE IS NOT NULL");
  for (q->First(); !q->Eof(); q->Next()) Codes.insert(q->FieldByName("LE_CODE").AsInteger());
}

// A null amount counts as zero.
Currency MontantControle(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

}  // namespace

// The split lines are read first into one set and the settlements are filtered against it in
// memory, which takes three queries in all instead of one per line. A line found in either table
// counts as split, whichever side its account belongs to.
std::vector<TEncaissementSansVentilation> LireEncaissementsSansVentilation() {
  std::unordered_set<int32_t> ventilees;
  LireLignesVentilees("LIGNE_TVA_ENCAISSEMENT", ventilees);
  LireLignesVentilees("LIGNE_TVA_DECAISSEMENT", ventilees);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT COMPTE.CPT_CODE, CPT_LIB, ECR_ANNEE, ECR_MOIS, LE_JOUR, ECRITURE.JNL_CODE, LE_PIECE, LE_LIB, LE_DEB_PIV, "
      "LE_CRE_PIV, LIGNE_ECRITURE.LE_CODE FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN (COMPTE INNER JOIN LIGNE_ECRITURE "
      "ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = "
      "ECRITURE.JNL_CODE WHERE ((CPT_CATEG = \"C\") OR (CPT_CATEG = \"F\")) AND (CPT_TYPE_TVA = \"E\") AND "
      "(JNL_NATURE = 3)");
  std::vector<TEncaissementSansVentilation> lignes;
  for (q->First(); !q->Eof(); q->Next()) {
    // One split row is enough to drop the line, even if the split covers only part of its amount.
    if (ventilees.count(q->FieldByName("LE_CODE").AsInteger()) != 0) continue;
    TEncaissementSansVentilation l;
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.LibelleCompte = q->FieldByName("CPT_LIB").AsString();
    // A day out of its month costs that line its date only.
    TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                  q->FieldByName("LE_JOUR").AsInteger(), l.Date);
    l.Journal = q->FieldByName("JNL_CODE").AsString();
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.Debit = MontantControle(q->FieldByName("LE_DEB_PIV"));
    l.Credit = MontantControle(q->FieldByName("LE_CRE_PIV"));
    lignes.push_back(std::move(l));
  }
  // The query sets no order, so this sort alone decides it. The piece is compared as text, "10"
  // before "9", and lines equal on all five fields come in no fixed order.
  std::sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Compte, a.Journal, a.Date, a.Piece, a.Libelle) < std::tie(b.Compte, b.Journal, b.Date, b.Piece, b.Libelle);
  });
  return lignes;
}

}  // namespace kel
