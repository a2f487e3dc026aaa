// The state thumbnail (see F_PrevuEtatFenetre.h).
#include "edi/qt/F_PrevuEtatFenetre.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/KELChaine.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

// Renders a layout over a temporary one-row table and shows the picture in a small popup. The
// constructor sizes and places the window, then fills BitMap through CreerImageEtat, so the
// picture is ready before the first paint; a null picture leaves only the pale yellow background.
// Clicks, keys, loss of focus and deactivation all end in close(). LayoutApercuEtat cuts a name at
// its first dot: "ABC.X" gives "ABC", while "BALANC" and "*tiqr1" give an empty string.
std::string LayoutApercuEtat(const std::string& Vre) {
  const std::string nom = Vre.substr(0, Vre.find('.'));
  if (nom == "BALANC" || UpperCase(nom.substr(0, 5)) == "*TIQR") return std::string();
  return nom;
}

QImage TFormPrevuEtatFenetre::CreerImageEtat(const std::string& Fichier) {
  RecreerTableTemp("DB_TEMP", "TMP_PREV",
                   "CREATE TABLE TMP_PREV (VRE_NUM COUNTER, VRE_TYPE TEXT (1), NIVEAU1 TEXT (128), NIVEAU2 TEXT (128));"
                   "CREATE UNIQUE INDEX PrimaryKey ON TMP_PREV (VRE_NUM) WITH PRIMARY");
  // The table is rebuilt on each call, so this insert leaves a single row; VRE_NUM is omitted
  // because the COUNTER column numbers itself.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO TMP_PREV (VRE_TYPE) VALUES ('0')");
  DataModuleBDDCommun().RafraichirDBTemp();
  TImpressionVRE e;
  e.TailleEtiq = 2;
  e.DestImp = diNeant;
  e.SetFichierSource(Fichier);
  e.Charger();
  e.ModifierAccesBDD("DB_TEMP", "TMP_PREV");
  e.InitialiserSourceDeDonnees();
  e.Imprimer(nullptr, "");
  return e.LargeurEtiquette() > 0 ? DerniereEtiquette() : QImage();
}

TFormPrevuEtatFenetre::TFormPrevuEtatFenetre(QWidget* Controle, const std::string& EVre)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FormPrevuEtatFenetre");
  setWindowTitle(QString::fromUtf8("Prévisualisation"));
  // Qt deletes the window once it closes, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(255, 255, 192));
  setPalette(p);
  setAutoFillBackground(true);
  setFont(QFont("Segoe UI"));
  resize(210, 296);
  if (Controle) {
    move(Controle->mapToGlobal(QPoint(Controle->width() / 2, Controle->height() / 2)));
  } else if (QScreen* s = QGuiApplication::primaryScreen()) {
    move(s->geometry().center() - QPoint(105, 148));
  }
  BitMap = CreerImageEtat(EVre);
}

void TFormPrevuEtatFenetre::paintEvent(QPaintEvent*) {
  if (BitMap.isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, BitMap);
}

void TFormPrevuEtatFenetre::keyPressEvent(QKeyEvent* Event) {
  Event->accept();
  close();
}

void TFormPrevuEtatFenetre::mousePressEvent(QMouseEvent*) { close(); }

void TFormPrevuEtatFenetre::focusOutEvent(QFocusEvent*) { close(); }

bool TFormPrevuEtatFenetre::event(QEvent* Event) {
  // close() defers the deletion to the event loop, so QWidget::event still runs on a live object.
  if (Event->type() == QEvent::WindowDeactivate) close();
  return QWidget::event(Event);
}

}  // namespace kel
