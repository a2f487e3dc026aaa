// The asset card's record rules (see SaisieImmobilisations.h).
#include "assets/card/SaisieImmobilisations.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"

namespace kel {

Currency ValeurActuelleImmo(Currency Venale, Currency Usage) { return Usage <= Venale ? Venale : Usage; }

bool AppliquerPrereglagesImmo(TMemTable& Immo, const TPrereglagesImmo& P) {
  if (Immo.State() != dsEdit && Immo.State() != dsInsert) return false;
  const bool avoir = P.BaseImmo < Currency();
  const Currency base = avoir ? -P.BaseImmo : P.BaseImmo;
  Immo.FieldByName("IM_NEG").SetAsBoolean(avoir);
  for (const char* c : {"IM_DATE", "IM_ECO_DATE", "IM_FIS_DATE"}) Immo.FieldByName(c).SetAsDateTime(P.DateImmo);
  for (const char* c : {"IM_VAL", "IM_ECO_BASE", "IM_FIS_BASE"}) Immo.FieldByName(c).SetAsCurrency(base);
  Immo.FieldByName("IM_DAA_ID").SetAsInteger(P.DaaID);
  Immo.FieldByName("IM_NPCI").SetAsString(P.CompteImmo);
  Immo.FieldByName("IM_LIB").SetAsString(P.LibelleImmo);
  Immo.FieldByName("IM_TVA").SetAsCurrency(P.MontantTVAImmo);
  Immo.FieldByName("IM_FOUR").SetAsString(P.LibelleFourImmo);
  return true;
}

bool NumeroImmoExiste(const std::string& Numero) {
  TKELTable* t = DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (t && t->Active() && t->State() == dsBrowse) {
    // The key search moves the shared table: the card's row is found again afterwards.
    const TBookmark signet = t->GetBookmark();
    const std::string index = t->IndexName();
    t->SetIndexName("PrimaryKey");
    const bool trouve = t->FindKey({Variant(Numero)});
    t->SetIndexName(index);
    if (!signet.EstVide()) t->GotoBookmark(signet);
    if (trouve) return true;
  }
  return KELBdd::ExisteValeur("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", Numero);
}

}  // namespace kel
