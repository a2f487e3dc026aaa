// The grid entry form as the reconciliation's "&Saisie..." opens it (see InstallationRapprochementQt.h). Kept
// apart: the grid form's headers and the print's do not go together in one unit.
#include <QCoreApplication>
#include <QKeyEvent>

#include "accounting/reconciliation/qt/InstallationRapprochementQt.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "ui/qt/KELFormes.h"

namespace kel {

void SaisirEnGrilleRapp(const std::string& Journal) {
  TFormSaisieEcrGrille f;
  f.AfficherFeuille();
  // Shown again modally below: a window shown modeless under the modal reconciliation window would take no input.
  f.hide();
  f.EditJournal->setText(QString::fromStdString(Journal));
  // The journal confirmed as the user's Enter does: its check, then the month and year proposed.
  QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(f.EditJournal, &entree);
  ExecuterModal(f);
}

}  // namespace kel
