// The Qt wait form (see TFormAttente.h).
#include "ui/qt/TFormAttente.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {
TAttente* VerifierProprietaire(TAttente* Proprietaire) {
  if (!Proprietaire)
    throw Exception("TFormAttente.FormCreate() : Le propriétaire de la classe doit être un composant TAttente");
  return Proprietaire;
}
}  // namespace

TFormAttente::TFormAttente(TAttente* Proprietaire) : FProprietaire(VerifierProprietaire(Proprietaire)) {
  setObjectName("FormAttente");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setMaximumSize(329, 153);
  auto* principal = new QVBoxLayout(this);
  Panel = new QFrame(this);
  Panel->setObjectName("Panel");
  auto* haut = new QVBoxLayout(Panel);
  LabelAttente = new QLabel("Traitement en cours...", Panel);
  LabelAttente->setObjectName("LabelAttente");
  LabelAttente->setWordWrap(true);
  LabelAttente->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  KelProgressBar = new TKELProgressBar(Panel);
  KelProgressBar->setObjectName("KelProgressBar");
  KelProgressBar->setMinimumWidth(300);
  haut->addWidget(LabelAttente);
  haut->addWidget(KelProgressBar);
  PanelBoutonAnnuler = new QFrame(this);
  PanelBoutonAnnuler->setObjectName("PanelBoutonAnnuler");
  auto* bas = new QHBoxLayout(PanelBoutonAnnuler);
  XPBitBtnAnnuler = new QPushButton("&Annuler", PanelBoutonAnnuler);
  XPBitBtnAnnuler->setObjectName("XPBitBtnAnnuler");
  bas->addStretch();
  bas->addWidget(XPBitBtnAnnuler);
  bas->addStretch();
  principal->addWidget(Panel);
  principal->addWidget(PanelBoutonAnnuler);
  principal->setSizeConstraint(QLayout::SetFixedSize);
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] { Annuler(); });
  ApresCreation();
}

void TFormAttente::AppliquerTitre(const std::string& Titre) { setWindowTitle(QString::fromStdString(Titre)); }
void TFormAttente::AppliquerTexte(const std::string& Texte) { LabelAttente->setText(QString::fromStdString(Texte)); }
void TFormAttente::AppliquerPosition(int Position) { KelProgressBar->SetPosition(Position); }

void TFormAttente::AppliquerValeurMax(int ValeurMax) {
  KelProgressBar->SetMax(ValeurMax);
  KelProgressBar->setVisible(ValeurMax > 0);
}

void TFormAttente::AppliquerBoutonAnnuler(bool Afficher) {
  PanelBoutonAnnuler->setVisible(Afficher);
  adjustSize();
}

void TFormAttente::Rafraichir() {
  if (isVisible()) QCoreApplication::processEvents();
}

// The wait form is run by exec() itself, not by the modal runner: a queued or batch answer would skip
// the work, and the work is the reason the form exists.
void TFormAttente::ExecuterModal() { exec(); }

void TFormAttente::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  // The activation may not come (offscreen, a window manager that refuses focus): the work starts anyway.
  QPointer<TFormAttente> form(this);
  QTimer::singleShot(0, this, [form] {
    if (form) form->Activate();
  });
}

void TFormAttente::Activate() {
  TFicheMacro::Activate();
  if (FTraitementEnCours || FLance) return;
  FLance = true;
  FTraitementEnCours = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  repaint();
  bool erreur = false;
  try {
    erreur = FProprietaire->LancerTraitement(FProprietaire);
  } catch (...) {
    // Not of the exception family: it goes on, the form still closes.
    QApplication::restoreOverrideCursor();
    FTraitementEnCours = false;
    FermerAvecResultat(mrCancel);
    throw;
  }
  QApplication::restoreOverrideCursor();
  FTraitementEnCours = false;
  FErreur = erreur;
  FermerAvecResultat(mrCancel);
}

void TFormAttente::Annuler() {
  const bool enCours = FTraitementEnCours;
  FTraitementEnCours = false;
  FTraitementAnnule = true;
  FEventAnnuler = true;
  // The modal run ends when control comes back to it: a running work reads the flag and returns, and the
  // form, still showing its progress meanwhile, closes itself then.
  if (!enCours) done(mrCancel);
}

void TFormAttente::reject() {
  if (PanelBoutonAnnuler->isVisible()) Annuler();
}

void InstallerFormAttenteQt() {
  TAttente::DefinirFabrique([](TAttente& Proprietaire) -> std::unique_ptr<IFormAttente> {
    return std::make_unique<TFormAttente>(&Proprietaire);
  });
}

}  // namespace kel
