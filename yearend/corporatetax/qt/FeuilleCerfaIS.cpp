// The corporate-tax form previews' shared parts (see FeuilleCerfaIS.h).
#include "yearend/corporatetax/qt/FeuilleCerfaIS.h"

#include "foundation/KelMessageDlg.h"
#include "reports/U_ChargerVRE.h"

namespace kel {

bool TSansEditeurDetailIS::AfficherFeuille(bool) {
  KelMessageDlg::Afficher("La modification détaillée n'est pas disponible !", mtWarning, mbOKSeul);
  return false;
}

void AjouterRegroupementsPageIS(const std::string& Page, std::vector<std::string>& Codes) {
  TStringList rubriques;
  ListerRubriquesEtat(Page, rubriques, false);
  for (const std::string& r : rubriques) {
    const size_t pv = r.find(';');
    Codes.push_back((pv == std::string::npos ? r : r.substr(pv + 1)).substr(0, 255));
  }
}

}  // namespace kel
