// The Qt progress windows (see TFormBarresProgression.h).
#include "ui/qt/TFormBarresProgression.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"

namespace kel {

// Builds a dialog with a caption and a bar for each progress channel, and runs the component's
// work from inside the dialog's own modal loop. ExecuterModal rearms FLance and enters exec(); the
// first modal show event then queues LancerTraitement. The work is called on this thread, so the
// setters for texts and bar values pump events through Rafraichir to keep the window painted.
// After the work and the error report, a local guard queues done(), which ends exec().
TFormBarresProgression::TFormBarresProgression(TBarresProgression& Composant) : FComposant(Composant) {
  bool triple = Composant.NombreBarres() == 3;
  static const char* const Noms2[] = {"Haut", "Bas"};
  static const char* const Noms3[] = {"Haut", "Milieu", "Bas"};
  // Any count but 3 takes the two-name table, and the loop reads one name per bar, so the
  // component must have two or three bars.
  const char* const* noms = triple ? Noms3 : Noms2;
  setObjectName(triple ? "FormTripleBarreProgression" : "FormDoubleBarreProgression");
  setWindowTitle(triple ? "Fenêtre de triple barre de progression" : "Fenêtre de double barre de progression");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* principal = new QVBoxLayout(this);
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel");
  principal->addWidget(panel);
  auto* dansPanel = new QVBoxLayout(panel);
  auto* groupe = new QGroupBox(panel);
  groupe->setObjectName("GroupBox");
  dansPanel->addWidget(groupe);
  auto* grille = new QGridLayout(groupe);
  for (int i = 0; i < Composant.NombreBarres(); ++i) {
    auto* label = new QLabel(groupe);
    label->setObjectName(QString("Label") + noms[i]);
    // Bar i takes two grid rows, texts on 2i and the bar on 2i + 1: the third (i = 2) has rows 4
    // and 5.
    grille->addWidget(label, 2 * i, 0);
    Labels.push_back(label);
    if (triple) {
      auto* ind = new QLabel(groupe);
      ind->setObjectName(QString("LabelInd") + noms[i]);
      ind->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grille->addWidget(ind, 2 * i, 1);
      LabelsInd.push_back(ind);
    }
    auto* barre = new TKELProgressBar(groupe);
    barre->setObjectName(QString("ProgressBarre") + noms[i]);
    barre->SetMax(0);
    barre->SetPosition(0);
    barre->setMinimumWidth(360);
    grille->addWidget(barre, 2 * i + 1, 0, 1, 2);
    Barres.push_back(barre);
  }
}

void TFormBarresProgression::Rafraichir() {
  if (isVisible()) QCoreApplication::processEvents();
}

void TFormBarresProgression::AppliquerTitre(const std::string& Titre) {
  setWindowTitle(QString::fromStdString(Titre));
  Rafraichir();
}

void TFormBarresProgression::AppliquerIntitule(int Barre, const std::string& Texte) {
  Labels.at(Barre)->setText(QString::fromStdString(Texte));
  Rafraichir();
}

void TFormBarresProgression::AppliquerIndicateur(int Barre, const std::string& Texte) {
  // Two-bar windows have no indicator labels; without this test, at() on the empty vector would
  // throw.
  if (LabelsInd.empty()) return;
  LabelsInd.at(Barre)->setText(QString::fromStdString(Texte));
  Rafraichir();
}

void TFormBarresProgression::AppliquerMax(int Barre, int Valeur) {
  Barres.at(Barre)->SetMax(Valeur);
  Rafraichir();
}

void TFormBarresProgression::AppliquerPosition(int Barre, int Valeur) {
  Barres.at(Barre)->SetPosition(Valeur);
  Rafraichir();
}

void TFormBarresProgression::AppliquerVisible(bool Visible) { setVisible(Visible); }

// Run by exec() itself, not by the modal runner: an answer queued there would skip the work.
void TFormBarresProgression::ExecuterModal() {
  FLance = false;
  exec();
}

void TFormBarresProgression::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // exec() makes the dialog modal before showing it; a plain show through AppliquerVisible does
  // not, and starts nothing. FLance keeps a second show event of the same run from starting the
  // work again.
  if (FLance || !isModal()) return;
  FLance = true;
  QPointer<TFormBarresProgression> form(this);
  QTimer::singleShot(0, this, [form] {
    if (!form) return;
    // The destructor also runs when an exception unwinds the lambda, so the close is queued then
    // too. done() is called directly because reject() does nothing here.
    struct Fermeture {
      QPointer<TFormBarresProgression> f;
      ~Fermeture() {
        if (f) QTimer::singleShot(0, f, [g = f] { if (g) g->done(mrCancel); });
      }
    } fermeture{form};
    form->FComposant.LancerTraitement();
    // Reported while the window is still up; it closes once the report has been acknowledged.
    form->FComposant.SignalerErreur();
  });
}

void InstallerFenetresBarresQt() {
  TBarresProgression::DefinirFabrique([](TBarresProgression& c) -> std::unique_ptr<IFenetreBarresProgression> {
    return std::make_unique<TFormBarresProgression>(c);
  });
}

}  // namespace kel
