/*
 * Reads and stores the entry layout and the four entry labels of the periodic items, at dossier
 * level with the firm's values as fallback. Types, ColonnesLib and the label arrays share one
 * order, and a position in one means the same kind in the others. Writing first makes sure the
 * dossier has a parameter row, then stores the layout and the labels.
 */
#include "yearend/periodic/ParamComptesCharges.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

namespace {
// The order must match ColonnesLib and the arrays of TParamComptesCharges: index 1 is the prepaid
// charge in all of them. A change in one place alone would store labels under the wrong kind.
constexpr std::array<TTypeChargePeriodique, 4> Types{tcpChargeAPayer, tcpChargeConstateAvance, tcpProduitRecevoir,
                                                     tcpProduitConstateAvance};
constexpr std::array<const char*, 4> ColonnesLib{"CPC_CAP_LIB", "CPC_CCA_LIB", "CPC_PAR_LIB", "CPC_PCA_LIB"};
TFiltreCabinet FiltreNPCCharges() { return TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}; }
}  // namespace

TParamComptesCharges LireParamComptesCharges() {
  TParamComptesCharges p;
  p.NiveauCabinet = LireValeurCabinetEntier("CHARGE_PARAM_COMPTE", "CPC_TYPE_GEN_ECR", nullptr, FiltreNPCCharges());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT CPC_TYPE_GEN_ECR, CPC_CAP_LIB, CPC_CCA_LIB, CPC_PAR_LIB, CPC_PCA_LIB FROM CHARGE_PARAM_COMPTE");
  if (!q->Eof() && !q->FieldByName("CPC_TYPE_GEN_ECR").IsNull()) {
    const int32_t v = q->FieldByName("CPC_TYPE_GEN_ECR").AsInteger();
    // A null or out-of-range value keeps the default 2, the firm's level: a stored 1 gives 1, a
    // stored 7 gives 2.
    if (v >= 0 && v <= 2) p.NiveauDossier = v;
  }
  for (size_t i = 0; i < Types.size(); ++i) {
    p.LibellesCabinet[i] = Trim(LireValeurCabinetTexte("CHARGE_PARAM_COMPTE", ColonnesLib[i], nullptr, FiltreNPCCharges()));
    const std::string dossier = q->Eof() ? std::string() : Trim(q->FieldByName(ColonnesLib[i]).AsString());
    // A blank dossier label counts as none, so the firm's label is shown.
    p.Libelles[i] = dossier.empty() ? p.LibellesCabinet[i] : dossier;
  }
  return p;
}

void EcrireParamComptesCharges(int32_t NiveauDossier, const std::array<std::string, 4>& Libelles) {
  // The labels are updates of the dossier's row: a dossier without one gets it first, or they would be lost.
  bool sansLigne = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM CHARGE_PARAM_COMPTE");
    sansLigne = q->FieldByName("NB").AsInteger() == 0;
  }
  if (sansLigne) KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE) VALUES (1)");
  // Any value other than 0 and 1 is stored as not set, so 2 hands the choice back to the firm's
  // level.
  EcrireTypeGenEcrPeriodique(NiveauDossier == 0 ? tgeCentralise : NiveauDossier == 1 ? tgeDetaille : tgeIndefinie);
  for (size_t i = 0; i < Types.size(); ++i) EcrireLibelleRegulPeriodique(Types[i], Trim(Libelles[i]), "");
}

}  // namespace kel
