// The automatic generators of the accrual assistants (see GenerateursORI.h).
#include "yearend/framework/qt/GenerateursORI.h"

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "yearend/periodic/CadreChargePeriodique.h"
#include "yearend/periodic/ListeChargesPeriodiques.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGECPER::Generer(TTypePeriodique TypePerEnvoyee) {
  auto retour = std::make_unique<TORIGenRetour>(true);
  // As the accounts' list does when it opens: items whose line is gone or moved, or whose regularisation account
  // no longer exists, put right; the list's accounts no longer in the chart dropped.
  ReparerListeChargesPeriodiques(TypePerEnvoyee);
  std::vector<std::string> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CPT_CODE FROM CHARGE_LISTE ORDER BY CPT_CODE");
    for (; !q->Eof(); q->Next()) {
      const std::string compte = Trim(q->FieldByName("CPT_CODE").AsString());
      if (!compte.empty() && ModeComptePeriodique(compte) == TypePerEnvoyee) comptes.push_back(compte);
    }
  }
  if (comptes.empty()) {
    retour->ListMsgGen->push_back("Il n'y a pas d'écriture à générer !");
    return retour;
  }
  // The two frames of the side are loaded for the accounts reached: after the exercise's end, their items ended
  // within it are deselected and generate nothing.
  for (TTypeChargePeriodique t : TypePerEnvoyee == tpCharge ? std::vector{tcpChargeConstateAvance, tcpChargeAPayer}
                                                            : std::vector{tcpProduitConstateAvance, tcpProduitRecevoir})
    DeselectionnerElementsTermines(t);
  const int32_t code = TypePerEnvoyee == tpCharge ? coChargePeriodique : coProduitPeriodique;
  for (const std::string& compte : comptes) {
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CHARGE_LISTE SET CLST_COCHER = TRUE WHERE CPT_CODE = " +
                                             KELValSQLJet::Instance().Texte(compte));
    std::unique_ptr<TORIGenRetour> r = GenererEcrituresChargePeriodique(compte, compte, false, true, true, code);
    if (!r) continue;
    if (r->ListMsgGen)
      for (const std::string& m : *r->ListMsgGen) retour->ListMsgGen->push_back(m);
    if (r->Generee) {
      retour->Generee = true;
      retour->GenerationEcriture = true;
    }
  }
  return retour;
}

std::unique_ptr<TORIGenRetour> TOGECCA::Generer(TTypeConstateAvance Mode) {
  std::unique_ptr<TORIGenRetour> r = GenererEcritureConstateAvance(Mode, false, true, SaisieAnaAuto(), true);
  // Generated, or refused with its reason (an item without regularisation account).
  if (r && (r->Generee || (r->ListMsgGen && !r->ListMsgGen->empty()))) return r;
  auto vide = std::make_unique<TORIGenRetour>(true);
  vide->ListMsgGen->push_back("Il n'y a pas d'écriture à générer !");
  return vide;
}

}  // namespace kel
