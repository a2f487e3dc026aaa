// The open dossier's lettering tolerance (see SeuilLettrage.h).
#include "accounting/lettering/SeuilLettrage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"

namespace kel {

// Prefers the settings table already open: once that table has the column, the dossier is not
// queried, even if the table holds no row.
Currency SeuilLettrageDossier() {
  std::string texte;
  TKELTable* compta = DataModuleBDDCompta().TablePARAMETRE();
  if (compta != nullptr && compta->Active() && compta->FindField("PAR_SEUIL_LET") != nullptr) {
    if (!compta->IsEmpty()) texte = compta->FieldByName("PAR_SEUIL_LET").AsString();
  } else {
    try {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_SEUIL_LET FROM PARAMETRE", false);
      q->Open();
      if (!q->Eof()) texte = q->FieldByName("PAR_SEUIL_LET").AsString();
    } catch (const std::exception&) {
      // The try covers creating, opening and reading the query, so a PARAMETRE without the column
      // ends as a zero tolerance, not as an error in the caller.
      return Currency();
    }
  }
  texte = Trim(texte);
  std::replace(texte.begin(), texte.end(), '.', ',');
  double seuil = 0;
  if (!TryStrToFloat(texte, seuil)) return Currency();
  return Currency::DepuisDouble(seuil);
}

}  // namespace kel
