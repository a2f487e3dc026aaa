/*
 * Gives callers the open dossier's table ready for look-ups: the load mode is changed only while
 * the table is closed, and a closed table is opened last.
 */
#include "dossier/TableExtraComptable.h"

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"

namespace kel {

TKELTable& TableExtraComptableComplete() {
  TKELTable* t = DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  if (t == nullptr) throw EGestion("Dossier de comptabilité non ouvert !");
  if (t->ModeChargement() != mcComplet) {
    const bool ouverte = t->Active();
    if (ouverte) t->Close();
    t->SetModeChargement(mcComplet);
    if (ouverte) t->Open();
  }
  if (!t->Active()) t->Open();
  return *t;
}

}  // namespace kel
