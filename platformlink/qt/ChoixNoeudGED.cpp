// The document-store node picker of the backups (see ChoixNoeudGED.h).
#include "platformlink/qt/ChoixNoeudGED.h"

#include "foundation/KelMessageDlg.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

TChoisirNoeudGED ChoisirNoeudGEDDossier() {
  return [](std::string& Ch, int32_t& Id) { return ChoisirPlanClassementGED(Ch, Id, true); };
}

bool ChoisirNoeudSauvegardeGED(const TChoisirNoeudGED& Choisir, std::string& Ch, int32_t& Id,
                               std::string& Affichage) {
  std::string ch = Ch;
  int32_t id = Id;
  if (!Choisir || !Choisir(ch, id)) return false;
  // A backup filed at the root would be lost among the dossiers' folders.
  if (ch == "Racine") {
    KelMessageDlg::Afficher("Impossible de sauvegarder un fichier dans la racine de la GED !\r\nMerci de choisir un "
                            "des dossiers dans l'arborescence.",
                            mtWarning, mbOKSeul);
    return false;
  }
  Ch = ch;
  Id = id;
  Affichage = FormaterCheminClassement(ch);
  return true;
}

}  // namespace kel
