// The year-end assistants' list button and menu (see the header).
#include "entries/forms/qt/MenuOffresORI.h"

#include <QStyle>

namespace kel {

// Walks the table in menu order but stores each action under its own row, so the result is indexed
// by row whatever the display order. AfficherOffresORIMenu reads an action at each row without a
// null test, so OrdreMenuORI has to give every row once.
std::vector<QAction*> CreerItemsOffresORI(QMenu* Menu, QObject* Contexte, const std::function<void(int32_t Rang)>& Acceder) {
  std::vector<QAction*> items(NbOffresORI, nullptr);
  for (const int32_t rang : OrdreMenuORI()) {
    const TLigneTableORI& ligne = TableOffresORI()[static_cast<size_t>(rang)];
    QAction* a = Menu->addAction(QString::fromUtf8(ligne.Libelle));
    a->setObjectName(ligne.MenuItem);
    a->setVisible(false);
    items[static_cast<size_t>(rang)] = a;
    // The row and the callback are copied into the lambda, as both are gone by the time of the
    // click; Contexte as receiver ends the connection when it is destroyed.
    QObject::connect(a, &QAction::triggered, Contexte, [Acceder, rang] { Acceder(rang); });
  }
  return items;
}

bool AfficherOffresORIMenu(QPushButton* Bouton, QMenu* Menu, const std::vector<QAction*>& Items,
                           const std::array<TOffreORI, NbOffresORI>& Offres, bool Actif, QObject* Contexte,
                           const std::function<void(int32_t Rang, const std::string& Compte, int32_t Position)>& AccederCompte) {
  Bouton->setText(Actif ? "&DAZ" : "Liste des DAZ");
  Bouton->setProperty("Tag", Actif ? 1 : 0);
  // The glyph stands on the left in account mode, on the right in list mode.
  Bouton->setIcon(Bouton->style()->standardIcon(Actif ? QStyle::SP_ArrowRight : QStyle::SP_FileDialogListView));
  Bouton->setLayoutDirection(Actif ? Qt::LeftToRight : Qt::RightToLeft);
  bool visible = false;
  for (int32_t rang = 0; rang < NbOffresORI; ++rang) {
    const TOffreORI& o = Offres[static_cast<size_t>(rang)];
    QAction* a = Items[static_cast<size_t>(rang)];
    // The sub-menu may be the one whose item is being handled: freed once back in the event loop.
    if (QMenu* ancien = a->menu()) {
      a->setMenu(static_cast<QMenu*>(nullptr));
      ancien->deleteLater();
    }
    if (!o.Comptes.empty()) {
      auto* sous = new QMenu(Menu);
      for (size_t i = 0; i < o.Comptes.size(); ++i) {
        QAction* s = sous->addAction(QString::fromStdString(o.Comptes[i]));
        // Comptes and Occurrences run in parallel: the occurrence at i belongs to the account at
        // i, so the second must be at least as long as the first.
        s->setData(o.Occurrences[i]);
        const std::string compte = o.Comptes[i];
        const int32_t position = o.Occurrences[i];
        QObject::connect(s, &QAction::triggered, Contexte,
                         [AccederCompte, rang, compte, position] { AccederCompte(rang, compte, position); });
      }
      a->setMenu(sous);
    }
    a->setToolTip(QString::fromStdString(o.Hint));
    a->setVisible(o.Visible);
    a->setData(1);
    // Only a visible row in account mode gets image 2 and the arrow. Otherwise -1 and an empty
    // icon wipe what an earlier call left on the same action.
    a->setProperty("ImageIndex", o.Visible && Actif ? 2 : -1);
    a->setIcon(o.Visible && Actif ? Bouton->style()->standardIcon(QStyle::SP_ArrowRight) : QIcon());
    visible = visible || o.Visible;
  }
  Bouton->setEnabled(visible);
  return visible;
}

}  // namespace kel
