// The regeneration warning and the treasury journal chooser (see F_AvertGenTVA.h).
#include "vat/qt/F_AvertGenTVA.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Builds and runs two modal windows, a yes-or-no warning and a list of journals, which share the
// button row and the centring below. For each, a static entry creates the window on the stack,
// runs it modally and turns the result code into the caller's answer before the window is
// destroyed. The constructor only lays out and connects the controls; showEvent puts them in their
// starting state, so what depends on the database is read at display time. The buttons close
// through done with mrOk or mrCancel, and only mrOk counts as acceptance.
QHBoxLayout* Boutons(QPushButton* Premier, QPushButton* Second) {
  auto* l = new QHBoxLayout;
  l->addStretch();
  l->addWidget(Premier);
  l->addWidget(Second);
  return l;
}

// In the middle of the screen, wherever the caller stands.
void CentrerSurEcran(QWidget& Fenetre) {
  // Without a screen the window stays where it is. On an available area of 1920 x 1040 with a
  // window of 400 x 200, the centres (959,519) and (199,99) give a top-left corner at (760,420).
  if (const QScreen* e = Fenetre.screen()) Fenetre.move(e->availableGeometry().center() - Fenetre.rect().center());
}

}  // namespace

TFormAvertGenTVA::TFormAvertGenTVA(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormAvertGenTVA");
  setWindowTitle("Avertissement");
  auto* principal = new QVBoxLayout(this);
  for (const char* texte : {"ATTENTION ! il existe déjà une déclaration à la date",
                            "indiquée. Si vous continuez, les informations de", "cette déclaration seront perdues !"}) {
    auto* l = new QLabel(QString::fromUtf8(texte), this);
    l->setStyleSheet("font-weight: bold; color: maroon;");
    principal->addWidget(l);
  }
  CheckBoxConfirm = new QCheckBox("Cochez ici pour pouvoir regénérer la déclaration", this);
  CheckBoxConfirm->setObjectName("CheckBoxConfirm");
  principal->addWidget(CheckBoxConfirm);
  BitBtnRegenerer = new QPushButton("&Regénérer", this);
  BitBtnRegenerer->setObjectName("BitBtnRegenerer");
  BitBtnRegenerer->setDefault(true);
  BitBtnModifier = new QPushButton("&Modifier", this);
  BitBtnModifier->setObjectName("BitBtnModifier");
  principal->addLayout(Boutons(BitBtnRegenerer, BitBtnModifier));
  connect(CheckBoxConfirm, &QCheckBox::toggled, BitBtnRegenerer, &QPushButton::setEnabled);
  connect(BitBtnRegenerer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { done(mrCancel); });
  setFixedSize(sizeHint());
  ApresCreation();
}

void TFormAvertGenTVA::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window;
  // resetting then would lose a tick already made.
  if (Event->spontaneous()) return;
  CentrerSurEcran(*this);
  CheckBoxConfirm->setChecked(false);
  // Disabled explicitly because toggled is emitted only on a change: clearing a box that is
  // already clear would leave the button enabled.
  BitBtnRegenerer->setEnabled(false);
  CheckBoxConfirm->setFocus();
}

TReponseExistantTVA TFormAvertGenTVA::Demander(QWidget* Parent) {
  TFormAvertGenTVA f(Parent);
  // Whatever is not mrOk becomes Modifier, so the stored figures are given up only on an explicit
  // acceptance.
  return ExecuterModal(f) == mrOk ? TReponseExistantTVA::Regenerer : TReponseExistantTVA::Modifier;
}

TFormChoixJournal::TFormChoixJournal(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormChoixJournal");
  setWindowTitle("Code journal");
  auto* principal = new QVBoxLayout(this);
  ComboBoxJL = new QComboBox(this);
  ComboBoxJL->setObjectName("ComboBoxJL");
  // The codes in bold on light yellow, as the program's choice lists of codes.
  ComboBoxJL->setStyleSheet(QString("QComboBox { font-weight: bold; background-color: %1; }").arg(CouleurQt(8454143).name()));
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelJournal");
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(ComboBoxJL);
  ligne->addWidget(LabelLibelle, 1);
  principal->addLayout(ligne);
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOk");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  principal->addLayout(Boutons(BitBtnOK, BitBtnAnnuler));
  // Also runs while the list is being filled, since the first code added to an empty combo becomes
  // the current one; the label is thus set before the user chooses.
  connect(ComboBoxJL, &QComboBox::currentTextChanged, this,
          [this](const QString& Code) { LabelLibelle->setText(QString::fromStdString(LibelleJournal(Code.toStdString()))); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  setFixedSize(sizeHint());
  ApresCreation();
}

void TFormChoixJournal::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  if (Event->spontaneous()) return;
  CentrerSurEcran(*this);
  // Emptied before the query, so that showing the same window again does not list the codes twice.
  ComboBoxJL->clear();
  LabelLibelle->clear();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE (JNL_NATURE = 3) ORDER BY JNL_CODE");
  for (q->First(); !q->Eof(); q->Next()) ComboBoxJL->addItem(QString::fromStdString(q->Fields()[0]->AsString()));
  if (ComboBoxJL->count() > 0) ComboBoxJL->setCurrentIndex(0);
  ComboBoxJL->setFocus();
}

std::string TFormChoixJournal::Choisir(QWidget* Parent) {
  TFormChoixJournal f(Parent);
  // An OK on an empty list gives an empty string too, so the caller has one case to test for "no
  // journal".
  return ExecuterModal(f) == mrOk ? f.ComboBoxJL->currentText().toStdString() : std::string();
}

}  // namespace kel
