// The CO2 caps of passenger vehicles (see PlafondCO2.h).
#include "assets/card/PlafondCO2.h"

#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"

namespace kel {

// Gives the caps table its rules: a filter text that selects one scale, a test for the protected
// row, and a check of the edited row that ends with a query for duplicates among the stored caps.
// The check only returns a code and shows nothing; a separate function turns that code into the
// message.
std::string FiltrePlafondCO2(bool WLTP) { return WLTP ? "PLC_WLTP = 'True'" : "PLC_WLTP = 'False'"; }

// The time part of the date is ignored, while rate and cap must match exactly.
bool LignePlafondCO2Protegee(TDateTime Date, double Taux, double Montant) {
  return Taux == 200 && Montant == 9900 && std::floor(Date) == EncodeDate(2004, 6, 1);
}

TControlePlafondCO2 ControlerLignePlafondCO2(TMemTable& Table, bool WLTP) {
  const double taux = Table.FieldByName("PLC_TX_CO2").AsFloat();
  const double montant = Table.FieldByName("PLC_MONTANT").AsFloat();
  if (taux == 0) return cpcTauxManquant;
  if (montant == 0) return cpcMontantManquant;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      "SELECT PLC_CODE FROM PLAFOND_CO2 WHERE PLC_DATE = :DATE AND PLC_TX_CO2 = :TAUX AND PLC_CODE <> :CODE "
      "AND PLC_WLTP = :WLTP",
      false);
  // The time part is dropped, as the query compares the whole date value for equality.
  q->ParamByName("DATE").SetAsDateTime(std::floor(Table.FieldByName("PLC_DATE").AsDateTime()));
  q->ParamByName("TAUX").SetAsFloat(taux);
  // A row being added has no code yet: a comparison with an empty code would match nothing.
  const TField& code = Table.FieldByName("PLC_CODE");
  q->ParamByName("CODE").SetAsInteger(code.IsNull() ? -1 : code.AsInteger());
  q->ParamByName("WLTP").SetAsBoolean(WLTP);
  q->Open();
  return q->IsEmpty() ? cpcValide : cpcDoublon;
}

std::string MessageControlePlafondCO2(TControlePlafondCO2 Controle) {
  switch (Controle) {
    // Both missing values share one message; the code still tells the caller which one is absent.
    case cpcTauxManquant:
    case cpcMontantManquant:
      return "Impossible d'ajouter un enregistrement vide ou incomplet !";
    case cpcDoublon:
      return "Un enregistrement existant utilise déjà cette date et ce taux de CO2 !";
    case cpcValide:
      break;
  }
  return {};
}

}  // namespace kel
