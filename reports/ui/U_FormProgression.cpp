/*
 * Runs a job behind a modal progress window. ExecuterModal opens the window's event loop, the
 * first show event queues the job, and the window accepts itself when the job returns. Meanwhile
 * the Appliquer methods change the title, text and bar, and TraiterMessages lets clicks through.
 * Cancelling only raises a flag on the sheet, so the job decides when it stops.
 */
#include "reports/ui/U_FormProgression.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/KELFormes.h"

namespace kel {

TFormProgression::TFormProgression(TFeuilleProgression& Feuille) : QDialog(nullptr), FFeuille(Feuille) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* disposition = new QVBoxLayout(this);
  auto* panneau = new QWidget(this);
  auto* haut = new QVBoxLayout(panneau);
  FTexte = new QLabel(panneau);
  FBarre = new TKELProgressBar(panneau);
  FBarre->setMinimumSize(300, 18);
  haut->addWidget(FTexte);
  haut->addWidget(FBarre);
  disposition->addWidget(panneau);
  FPanneauAnnuler = new QWidget(this);
  auto* bas = new QHBoxLayout(FPanneauAnnuler);
  FAnnuler = new QPushButton(QString::fromUtf8("&Annuler"), FPanneauAnnuler);
  bas->addStretch();
  bas->addWidget(FAnnuler);
  disposition->addWidget(FPanneauAnnuler);
  // Only a request: the window stays up until LancerTraitement returns.
  connect(FAnnuler, &QPushButton::clicked, this, [this] { FFeuille.Annuler = true; });
  // The colour given on the command line ("/COULEUR"; black means none) for both panels.
  if (const int couleur = CouleurPanneau(); couleur != 0) {
    for (QWidget* w : {panneau, FPanneauAnnuler}) {
      w->setAutoFillBackground(true);
      QPalette p = w->palette();
      p.setColor(QPalette::Window, CouleurQt(couleur));
      w->setPalette(p);
    }
  }
}

void TFormProgression::AppliquerTitre(const std::string& Titre) { setWindowTitle(QString::fromStdString(Titre)); }
void TFormProgression::AppliquerTexte(const std::string& Texte) { FTexte->setText(QString::fromStdString(Texte)); }
void TFormProgression::AppliquerValeurMaxi(int ValeurMaxi) { FBarre->SetMax(ValeurMaxi); }
void TFormProgression::AppliquerValeur(int Valeur) { FBarre->SetPosition(Valeur); }
void TFormProgression::AppliquerBoutonAnnuler(bool Afficher) { FPanneauAnnuler->setVisible(Afficher); }
// repaint draws at once, whereas update would wait for the event loop that the job is holding up.
void TFormProgression::Rafraichir() { repaint(); }
void TFormProgression::TraiterMessages() { QApplication::processEvents(); }
void TFormProgression::ExecuterModal() { exec(); }

// QDialog::reject is not called, so neither Escape nor a close request ends the modal loop while
// steps run. With the cancel panel hidden, both do nothing.
void TFormProgression::reject() {
  if (!FPanneauAnnuler->isHidden()) FAnnuler->click();
}

void TFormProgression::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FActive) return;
  // Set before the job is queued and not reset, so a later show event cannot run the steps twice.
  FActive = true;
  // The steps run once the window is up, then it closes itself.
  QTimer::singleShot(0, this, [this] {
    setCursor(Qt::WaitCursor);
    FFeuille.LancerTraitement();
    unsetCursor();
    accept();
  });
}

void InstallerFormProgression() {
  // The window keeps a reference to f, so the sheet must outlive it.
  TFeuilleProgression::DefinirFabrique(
      [](TFeuilleProgression& f) { return std::unique_ptr<IFormProgression>(std::make_unique<TFormProgression>(f)); });
}

}  // namespace kel
