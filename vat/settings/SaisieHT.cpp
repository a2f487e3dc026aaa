// The split of a return line by VAT code (see SaisieHT.h).
#include "vat/settings/SaisieHT.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "vat/common/LignesCerfaTVA.h"

namespace kel {

namespace {

// Adds up the split of a return line by VAT code, held in TMP_SAISIE_HT, and the entries behind a
// line, held in TMP_DETAIL_GEN_TVA. For each table, one function builds the condition that picks
// the rows and another reads and sums them. The functions only read, on the base the caller gives.
std::string LitSaisie(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

Currency MontantSaisie(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

}  // namespace

bool LigneSaisieParRepartition(TColDed ColDed, TTypeTVA Type) {
  return ColDed == TColDed::cdCollectee && (Type == TTypeTVA::ttvaCA12 || Type == TTypeTVA::ttvaCA12A);
}

// Collected CA12 and CA12A lines are found by REF_REPART, the others by REF.
std::string FiltreSaisieHT(const std::string& Ligne, TColDed ColDed, TTypeTVA Type) {
  return (LigneSaisieParRepartition(ColDed, Type) ? "REF_REPART = " : "REF = ") + LitSaisie(Ligne);
}

Currency TotalSaisieHT(TKELDataBase& Base, const std::string& Ligne, TColDed ColDed, TTypeTVA Type) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, "SELECT MT_SAISIE, MT_CALC FROM TMP_SAISIE_HT WHERE " + FiltreSaisieHT(Ligne, ColDed, Type), true);
  Currency total;
  // A typed amount replaces the calculated one, even when it is zero; only NULL falls back to
  // MT_CALC. Rows (NULL, 100) and (40, 100) give 140.
  for (q->First(); !q->Eof(); q->Next())
    total += q->Fields()[0]->IsNull() ? MontantSaisie(*q->Fields()[1]) : MontantSaisie(*q->Fields()[0]);
  return total;
}

bool CodeSaisieHTExiste(TKELDataBase& Base, const std::string& Ligne, const std::string& CodeTVA, TDateTime DateTaux) {
  std::string clause = "WHERE REF = " + LitSaisie(Ligne) + " AND TVA_CODE = " + LitSaisie(CodeTVA) + " AND ";
  // An open rate may be stored as NULL or as day 0, 30 December 1899, so both are accepted.
  if (std::floor(DateTaux) == 0) {
    clause += "(DATE_TAUX IS NULL OR DATE_TAUX = DATESERIAL(1899, 12, 30))";
  } else {
    clause += "DATE_TAUX = " + KELValSQLJet::Instance().LaDate(DateTaux);
  }
  return KELBdd::ExisteClause(Base, "TMP_SAISIE_HT", clause);
}

// A and the corrections are rounded separately: to the nearest unit, 100.4 and 0.4 give 100 + 0,
// not 101.
Currency TDetailEcrituresTVA::Resultat(Currency DejaDeclare) const {
  return Currency::DepuisEntier(KELFormater::Arrondi(A)) - DejaDeclare + Currency::DepuisEntier(KELFormater::Arrondi(C1 + C2));
}

std::string ClauseDetailEcrituresTVA(const std::string& Ligne, const std::string& CodeTVA, TTypeTVA Type) {
  std::string operations;
  LignesCerfaOperations(operations, Type);
  // A line among the operations is matched on REF_HT, any other on REF_TVA; an empty CodeTVA keeps
  // every code.
  std::string clause = (ReferenceDansListe(Ligne, operations) ? "(REF_HT = " : "(REF_TVA = ") + LitSaisie(Ligne) + ")";
  if (!CodeTVA.empty()) clause += " AND (TVA_CODE = " + LitSaisie(CodeTVA) + ")";
  return clause;
}

TDetailEcrituresTVA CalculerDetailEcrituresTVA(TKELDataBase& Base, const std::string& Ligne, const std::string& CodeTVA,
                                               TTypeTVA Type) {
  TDetailEcrituresTVA d;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, "SELECT CPT_CODE, PIECE, DEBIT, CREDIT, MONTANT FROM TMP_DETAIL_GEN_TVA WHERE " +
                ClauseDetailEcrituresTVA(Ligne, CodeTVA, Type),
      true);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = q->Fields()[0]->AsString(), piece = q->Fields()[1]->AsString();
    // These two pseudo-accounts hold corrections, kept out of Debit, Credit and A. Their DEBIT
    // goes to C1 for piece "D" and C2 for "F"; another piece adds nothing.
    const bool correction = compte == "***CORRECTION" || compte == "***DUS";
    if (correction && piece == "D") d.C1 += MontantSaisie(*q->Fields()[2]);
    else if (correction && piece == "F") d.C2 += MontantSaisie(*q->Fields()[2]);
    else if (!correction) {
      d.Debit += MontantSaisie(*q->Fields()[2]);
      d.Credit += MontantSaisie(*q->Fields()[3]);
      d.A += MontantSaisie(*q->Fields()[4]);
    }
  }
  return d;
}

}  // namespace kel
