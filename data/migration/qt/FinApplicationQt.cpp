// The end request of a program with windows (see FinApplicationQt.h).
#include "data/migration/qt/FinApplicationQt.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "data/migration/TMiseAJourBase.h"

namespace kel {

void InstallerFinApplicationQt() {
  DefinirDemandeFinApplication([] {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    // Queued: the request comes while a base is being opened, before or inside the main loop; the loop ends
    // once it handles it, whatever the opening does meanwhile.
    QMetaObject::invokeMethod(application, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
  });
}

}  // namespace kel
