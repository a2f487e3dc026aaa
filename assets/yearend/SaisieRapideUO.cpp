// The fast entry of the units of production (see SaisieRapideUO.h).
#include "assets/yearend/SaisieRapideUO.h"

#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// One selection for both the list and the existence test, so the two cannot disagree. Returned
// already open. The IS NULL test is needed because in SQL a null unit compared with <> is neither
// true nor false, and such assets would be dropped. Colonnes goes into the SQL text as it is: pass
// fixed column names.
std::unique_ptr<TKELQuery> RequeteUO(const std::string& Colonnes) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      "SELECT " + Colonnes + " FROM IMMOBILISATIONS WHERE IM_ECO_MODE = :MODE AND (IM_UO_ECO IS NULL OR IM_UO_ECO <> "
                             ":ANNUITES) ORDER BY IM_NUM",
      false);
  q->ParamByName("MODE").SetAsString("M");
  q->ParamByName("ANNUITES").SetAsString("ANNUITES");
  q->Open();
  return q;
}

}  // namespace

// The braces fill TLigneUO by position, so the columns must follow the order of its fields.
std::vector<TLigneUO> ChargerLignesUO() {
  std::vector<TLigneUO> lignes;
  std::unique_ptr<TKELQuery> q =
      RequeteUO("IM_NUM, IM_LIB, IM_UO_ECO, IM_TOTAL_UO_ECO, IM_PRAT_UO_ECO, IM_ANNUEL_UO_ECO");
  for (; !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("IM_NUM").AsString(), q->FieldByName("IM_LIB").AsString(),
                      q->FieldByName("IM_UO_ECO").AsString(), q->FieldByName("IM_TOTAL_UO_ECO").AsCurrency(),
                      q->FieldByName("IM_PRAT_UO_ECO").AsCurrency(), q->FieldByName("IM_ANNUEL_UO_ECO").AsCurrency()});
  return lignes;
}

bool ExisteImmoUO() { return !RequeteUO("IM_NUM")->Eof(); }

// Stores the units first, then rebuilds the plans from the stored asset. With the unit "KM" on
// both sides and a non-zero fiscal total, 12,000 goes into both yearly fields; with another fiscal
// unit, the fiscal field keeps its value.
void EnregistrerUO(const std::string& ImNum, Currency AnnuelUoEco) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
  if (!t->FindKey({Variant(ImNum)})) throw EGestion("Immobilisation \"" + ImNum + "\" non trouvée !");
  KELBdd::EditerEnreg(*t);
  t->FieldByName("IM_ANNUEL_UO_ECO").SetAsCurrency(AnnuelUoEco);
  const bool totalFis = t->FieldByName("IM_TOTAL_UO_FIS").AsCurrency() != Currency();
  if (totalFis && t->FieldByName("IM_UO_FIS").AsString() == t->FieldByName("IM_UO_ECO").AsString())
    t->FieldByName("IM_ANNUEL_UO_FIS").SetAsCurrency(AnnuelUoEco);
  KELBdd::ValiderOuAnnulerEnreg(*t);
  // These conditions are read while the table is still on the asset, since it is closed before the
  // plans are rebuilt.
  const bool totalEco = t->FieldByName("IM_TOTAL_UO_ECO").AsCurrency() != Currency();
  const bool fisUO = totalFis && t->FieldByName("IM_FIS_MODE").AsString() == "M";
  t.reset();
  // The plans read the asset back: the module's table sees the units just stored.
  KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
  // A plan without a total number of units is not rebuilt, though its yearly units are stored. The
  // fiscal plan also needs the mode "M"; sharing the economic unit is not required.
  if (totalEco) CalculerPlanUO(ImNum, false, 0, Currency(), true);
  if (fisUO) CalculerPlanUO(ImNum, true, 0, Currency(), true);
}

Currency CalculerFormuleUO(const std::string& Formule) {
  const std::string f = Trim(Formule);
  if (f.empty()) return Currency();
  TEvaluateur e;
  e.SetIgnorerDivParZero(false);
  e.SetFormule(f);
  try {
    return KELFormater::ArrondiMonnetaire(e.Calculer());
  } catch (const std::exception& x) {
    // Puts the trimmed formula in front of the evaluator's own message, so the user sees which
    // text failed.
    throw EGestion("Calcul impossible : " + f + "\r\n" + x.what());
  }
}

}  // namespace kel
