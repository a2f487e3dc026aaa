// Where a finished check shows its error list (see AffichageListeErreurs.h).
#include "ui/AffichageListeErreurs.h"

#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Keeps one program-wide display function and hands error lists to it; with none set, caption and
// lines are joined by CR LF into a single warning box, so a caption with two errors shows three
// lines.
TAffichageListeErreurs& Affichage() {
  static TAffichageListeErreurs affichage;
  return affichage;
}

}  // namespace

void DefinirAffichageListeErreurs(TAffichageListeErreurs Valeur) { Affichage() = std::move(Valeur); }
bool AffichageListeErreursInstalle() { return static_cast<bool>(Affichage()); }

void AfficherListeErreurs(const std::string& Titre, const TListeErreurs& Liste) {
  if (Affichage()) {
    Affichage()(Titre, Liste);
    return;
  }
  std::string texte = Titre;
  for (const std::string& ligne : Liste.Lignes()) texte += "\r\n" + ligne;
  KelMessageDlg::Afficher(texte, mtWarning, mbOKSeul);
}

}  // namespace kel
