// The error-list windows (see TFormErreurs.h).
#include "ui/qt/TFormErreurs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TQRTexteGestion.h"
#include "ui/qt/KELFormes.h"
#include "ui/KELShell.h"

namespace kel {

namespace {
// Shows a list of error lines with buttons to print, continue or close, and turns the user's
// choice into a dialog result. The base class makes the shared widgets; each derived constructor
// adds its own close button, then calls Disposer to lay everything out. Both windows print through
// the one handler kept here for the whole program, or through the text report while none is set.
// TFormErreurs runs modally, except during a macro, when it shows briefly and passes its lines to
// the macro report.
TFormListeErreurs::TImpression& ImpressionEnregistree() {
  static TFormListeErreurs::TImpression impression;
  return impression;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const char* texte) {
  auto* b = new QPushButton(QString::fromUtf8(texte), parent);
  b->setObjectName(nom);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press the focused
  // one. With this off, Enter goes to the default button, BitBtnContinuer.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

// ---- Shared ----------------------------------------------------------------------------------------------------

TFormListeErreurs::TFormListeErreurs(QWidget* Parent) : QDialog(Parent) {
  ListBoxErreurs = new QListWidget(this);
  ListBoxErreurs->setObjectName("ListBoxErreurs");
  // Long lines scroll sideways rather than being cut.
  ListBoxErreurs->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  BitBtnImprimer = Bouton(this, "BitBtnImprimer", "&Imprimer...");
  BitBtnContinuer = Bouton(this, "BitBtnContinuer", "&Continuer");
  BitBtnContinuer->setDefault(true);
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// Called once per window, after the derived class has made its close button: a widget accepts only
// one layout.
void TFormListeErreurs::Disposer(QPushButton* BoutonFermer) {
  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(8, 8, 8, 8);
  principal->addWidget(ListBoxErreurs);
  auto* barre = new QHBoxLayout;
  barre->addWidget(BitBtnImprimer);
  barre->addStretch();
  barre->addWidget(BitBtnContinuer);
  barre->addWidget(BoutonFermer);
  principal->addLayout(barre);
}

// Row n of the widget is line n of FListe; OuvrirLienSelection relies on this to find the link of
// a row.
void TFormListeErreurs::AfficherLignes() {
  ListBoxErreurs->clear();
  for (const std::string& l : FListe.Lignes()) ListBoxErreurs->addItem(QString::fromStdString(l));
}

// Replaces the previous handler; an empty function brings the text report back.
void TFormListeErreurs::DefinirImpression(TImpression Impression) { ImpressionEnregistree() = std::move(Impression); }

void TFormListeErreurs::Imprimer(const std::string& Titre, const std::string& CodeFonction, const TStringList& Lignes) {
  if (ImpressionEnregistree()) {
    ImpressionEnregistree()(Titre, CodeFonction, Lignes);
    return;
  }
  TQRTexteGestion etat;
  etat.Titre = Titre;
  etat.FctCode = CodeFonction;
  etat.Donnees = Lignes;
  etat.Imprimer();
}

// ---- TFormErreurs ----------------------------------------------------------------------------------------------

TFormErreurs::TFormErreurs(QWidget* Parent) : TFormListeErreurs(Parent) {
  setObjectName("FormErreurs");
  setWindowTitle("Contrôles");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  resize(609, 390);
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  Disposer(BitBtnFermer);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ImprimerListe(); });
  connect(ListBoxErreurs, &QListWidget::itemDoubleClicked, this, [this] { OuvrirLienSelection(); });
  SetBoutonContinuer(false);
}

// While the continue button is hidden the user can only close, so a modal AfficherFeuille returns
// false.
void TFormErreurs::SetBoutonContinuer(bool Valeur) {
  BitBtnContinuer->setHidden(!Valeur);
  BitBtnFermer->setText(Valeur ? "A&nnuler" : "&Fermer");
}

bool TFormErreurs::AfficherFeuille() {
  AfficherLignes();
  if (!KELMacro::MacroEnCours()) return ExecuterModal(*this) == mrOk;
  // No modal loop runs during a macro, so repaint() draws the window at once. It is then hidden
  // without done(), which leaves the links in place.
  show();
  repaint();
  bool vide = FListe.ReporterDansCompteRendu();
  KELMacro::AttendreMacro(1000);
  hide();
  return vide;
}

void TFormErreurs::ImprimerListe() {
  if (FListe.EstVide()) {
    AfficherMessage("Aucune information à imprimer !", mtWarning, mbOKSeul);
    return;
  }
  Imprimer(windowTitle().toStdString(), std::string(), FListe.Lignes());
}

void TFormErreurs::OuvrirLienSelection() {
  int ligne = ListBoxErreurs->currentRow();
  // currentRow() is -1 when no row is current.
  if (ligne < 0 || !FListe.ADesLiens()) return;
  std::string lien = FListe.Lien(ligne);
  if (!lien.empty()) KELShell::Ouvrir(lien);
}

// The buttons, Escape and the title bar all end here, since reject() calls this virtual method.
// Links must be supplied again before the window is shown another time.
void TFormErreurs::done(int Resultat) {
  FListe.OublierLiens();
  TFormListeErreurs::done(Resultat);
}

// ---- TFormErreursGen ------------------------------------------------------------------------------------------

TFormErreursGen::TFormErreursGen(QWidget* Parent) : TFormListeErreurs(Parent) {
  setObjectName("FormErreursGen");
  setWindowTitle("Erreurs/Avertissements survenues lors de la génération");
  resize(680, 441);
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  Disposer(BitBtnAnnuler);
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ImprimerListe(); });
}

// ImprimerListe is not virtual, so each window connects the print button to its own version.
void TFormErreursGen::ImprimerListe() { Imprimer("Edition des erreurs", "QGEN", FListe.Lignes()); }

}  // namespace kel
