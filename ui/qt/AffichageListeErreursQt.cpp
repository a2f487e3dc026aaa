// The error-list window as the place where finished checks show their lists (see AffichageListeErreursQt.h).
#include "ui/qt/AffichageListeErreursQt.h"

#include "ui/AffichageListeErreurs.h"
#include "ui/qt/TFormErreurs.h"

namespace kel {

void InstallerAffichageListeErreursQt() {
  DefinirAffichageListeErreurs([](const std::string& Titre, const TListeErreurs& Liste) {
    TFormErreurs fenetre;
    fenetre.setWindowTitle(QString::fromStdString(Titre));
    fenetre.Liste().Vider();
    for (const std::string& ligne : Liste.Lignes()) fenetre.Liste().Ajouter(ligne);
    fenetre.AfficherFeuille();
  });
}

}  // namespace kel
