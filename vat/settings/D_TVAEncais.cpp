// The rate lookup of the VAT-on-receipts windows (see D_TVAEncais.h).
#include "vat/settings/D_TVAEncais.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"

namespace kel {

// Loads the rate rows into memory when the object is built or refreshed, then answers lookups from
// that list without going back to the database, so a changed rate is seen only after the next
// Rafraichir. The row filter at the end uses no loaded data.
TDataModuleTVAEncais::TDataModuleTVAEncais() { Rafraichir(); }

void TDataModuleTVAEncais::Rafraichir() {
  FLignes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT TVA.TVA_CODE, TVA.TVA_DATE_VALIDITE, TVA.TVA_TAUX FROM TVA ORDER BY TVA_CODE, TVA_DATE_VALIDITE DESC;");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigne l;
    l.Code = q->Fields()[0]->AsString();
    // A NULL end date becomes 0, the mark of an open row that ChercherTauxTVA tests for.
    l.Fin = q->Fields()[1]->IsNull() ? 0 : std::floor(q->Fields()[1]->AsDateTime());
    l.Taux = q->Fields()[2]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[2]->AsFloat());
    FLignes.push_back(std::move(l));
  }
}

bool TDataModuleTVAEncais::ChercherTauxTVA(const std::string& TvaCode, TDateTime DateEcr, Currency& TxTVA) const {
  TxTVA = Currency();
  if (TvaCode.empty()) return false;
  const TDateTime date = std::floor(DateEcr);
  const TLigne* datee = nullptr;
  const TLigne* ouverte = nullptr;
  // With rows ending on day 10 and day 20, a date of 15 keeps the second and a date of 10 the
  // first; at 25 neither fits and the open row, if there is one, gives the rate.
  for (const TLigne& l : FLignes) {
    if (l.Code != TvaCode) continue;
    if (l.Fin == 0) ouverte = &l;
    else if (l.Fin >= date && (datee == nullptr || l.Fin < datee->Fin)) datee = &l;
  }
  const TLigne* retenue = datee != nullptr ? datee : ouverte;
  if (retenue == nullptr) return false;
  TxTVA = retenue->Taux;
  return true;
}

bool LigneTVAChoixVisible(TDateTime Fin, TDateTime DebutExercice, bool AfficherAnciens) {
  return AfficherAnciens || std::floor(Fin) == 0 || std::floor(Fin) >= std::floor(DebutExercice);
}

}  // namespace kel
