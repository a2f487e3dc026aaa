// The corporate-tax form previews' shared parts (see FeuilleCerfaIS.h).
#include "yearend/corporatetax/qt/FeuilleCerfaIS.h"

#include "foundation/KelMessageDlg.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "yearend/corporatetax/addbacks/PagesCerfaIS.h"

namespace kel {

// Supplies the form previews with a detail editor that only warns and reports no change, the
// grouping codes of a page, and labels cleaned of their editor mark.
bool TSansEditeurDetailIS::AfficherFeuille(bool) {
  KelMessageDlg::Afficher("La modification détaillée n'est pas disponible !", mtWarning, mbOKSeul);
  return false;
}

void AjouterRegroupementsPageIS(const std::string& Page, std::vector<std::string>& Codes) {
  TStringList rubriques;
  ListerRubriquesEtat(Page, rubriques, false);
  for (const std::string& r : rubriques) {
    const size_t pv = r.find(';');
    // "A;B" gives "B"; an entry without ";" is taken whole. Codes is appended to, duplicates
    // included.
    Codes.push_back((pv == std::string::npos ? r : r.substr(pv + 1)).substr(0, 255));
  }
}

void RetirerMarquesEditeurIS(TFormPrev& M) {
  for (int d = 0; d < M.ListeImpressionVRE().Count(); ++d) {
    TListeComposants& cs = M.ListeImpressionVRE().Elements(d).IVRE->Composants();
    // Components are numbered from 1, unlike the pages above; the cast skips those that are not
    // labels.
    for (int k = 1; k <= cs.NbComposants(); ++k)
      if (auto* l = dynamic_cast<TCXLabel*>(cs.LComposant(k)); l != nullptr && l->Caption.find("#EDITEUR") != std::string::npos)
        l->Caption = RetirerMarqueEditeur(l->Caption);
  }
}

}  // namespace kel
