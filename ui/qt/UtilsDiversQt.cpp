// The window functions of the general utility unit (see UtilsDiversQt.h).
#include "ui/qt/UtilsDiversQt.h"

#include <QContextMenuEvent>

#include <algorithm>

#include "foundation/KELFormater.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

void AfficherMontant(QWidget* Controle, bool AfficherZero, Currency Montant) {
  if (Controle == nullptr) return;
  const std::string texte = KELFormater::Nombre(Montant, AfficherZero ? ktcMonnetaire : ktcMonnetaireSansZero);
  Controle->setProperty("text", QString::fromStdString(texte));
  const QColor couleur = CouleurQt(Montant < Currency() ? KELUtilsTheme::ObtenirCouleurMontantNegatif()
                                                        : KELUtilsTheme::ObtenirCouleurMontantPositif());
  QPalette palette = Controle->palette();
  palette.setColor(QPalette::WindowText, couleur);
  palette.setColor(QPalette::Text, couleur);
  palette.setColor(QPalette::ButtonText, couleur);
  Controle->setPalette(palette);
}

bool ControleInaccessible(const QWidget* Controle) {
  if (Controle == nullptr) return false;
  for (const QWidget* w = Controle; w != nullptr; w = w->parentWidget())
    if (w->isHidden() || !w->isEnabled()) return true;
  return false;
}

int IndexDansTableau(const QObject* Composant, const std::vector<const QObject*>& Tableau) {
  const auto pos = std::find(Tableau.begin(), Tableau.end(), Composant);
  return pos == Tableau.end() ? -1 : static_cast<int>(pos - Tableau.begin());
}

TCBoutonListe::TCBoutonListe(QWidget* Parent) : QPushButton(Parent) {
  // Queued: the menu drops after every handler of the normal click has run.
  connect(this, &QPushButton::clicked, this,
          [this] {
            if (PopupMenu == nullptr) return;
            if (AfficherMenu)
              AfficherMenu(*PopupMenu, PositionMenu());
            else
              PopupMenu->exec(PositionMenu());
          },
          Qt::QueuedConnection);
}

QPoint TCBoutonListe::PositionMenu() const { return mapToGlobal(QPoint(0, height())); }

void TCBoutonListe::contextMenuEvent(QContextMenuEvent* Event) { Event->accept(); }

}  // namespace kel
