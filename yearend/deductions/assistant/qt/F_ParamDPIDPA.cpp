// The deductions' settings window (see F_ParamDPIDPA.h).
#include "yearend/deductions/assistant/qt/F_ParamDPIDPA.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/RangeeSaisie.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"
#include "yearend/deductions/assistant/ParamDPIDPA.h"
#include "yearend/framework/qt/MontantTexte.h"

namespace kel {

TFormParamDPIDPA::TFormParamDPIDPA(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormParamDPIDPA");
  setWindowTitle(QStringLiteral("Paramétrage des déductions pour investissement/pour aléas"));
  auto* colonne = new QVBoxLayout(this);
  auto* forme = new QFormLayout();
  // An amount edit: figures only (a letter stopped at the key), the calculator key.
  auto* montant = new TEditMonnaie(this);
  montant->SetLongueurMax(15);
  EditMtCumule = montant;
  EditMtCumule->setObjectName("EditMtCumule");
  EditNbAssocies = new QLineEdit(this);
  EditNbAssocies->setObjectName("EditNbAssocies");
  forme->addRow(QStringLiteral("Plafond de montant cumulé"), EditMtCumule);
  BtnPlus = new QToolButton(this);
  BtnPlus->setObjectName("BtnPlusNbAssocies");
  BtnPlus->setArrowType(Qt::UpArrow);
  BtnMoins = new QToolButton(this);
  BtnMoins->setObjectName("BtnMoinsNbAssocies");
  BtnMoins->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {BtnPlus, BtnMoins}) b->setFocusPolicy(Qt::NoFocus);
  auto* associes = new QHBoxLayout();
  associes->addWidget(EditNbAssocies);
  associes->addWidget(BtnPlus);
  associes->addWidget(BtnMoins);
  forme->addRow(QStringLiteral("Nombre d'associés maximum"), associes);
  connect(BtnPlus, &QToolButton::clicked, this, [this] { Incrementer(1); });
  connect(BtnMoins, &QToolButton::clicked, this, [this] { Incrementer(-1); });
  EditNbAssocies->installEventFilter(this);
  colonne->addLayout(forme);
  BtnRetablir = new QPushButton(QStringLiteral("&Rétablir les valeurs par défaut"), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  colonne->addLayout(RangeeBoutons({BtnRetablir}, {BtnFermer}));
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnRetablir, &QPushButton::clicked, this, [this] {
    const TParamDPIDPA c = ParamCabinetDPIDPA();
    static_cast<TEditMonnaie*>(EditMtCumule)->SetMontant(c.MtCumule);
    EditNbAssocies->setText(QString::number(c.NbAssociesMax));
    FMontantRetabli = true;
  });
  // A text put in the edit (cleared, set, stepped) starts a new number.
  connect(EditNbAssocies, &QLineEdit::textChanged, this, [this] { FFraction = false; });
  // The partners' edit keeps a whole number within 0 .. 32767.
  connect(EditNbAssocies, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    if (FAjustement) return;
    FAjustement = true;
    const int64_t n = EntierAjuste(Texte.toStdString(), Currency(), 0, 32767);
    if (Texte != QString::number(n)) EditNbAssocies->setText(QString::number(n));
    FAjustement = false;
  });
  Charger();
}

void TFormParamDPIDPA::Charger() {
  const TParamDPIDPA p = ParamDPIDPA();
  static_cast<TEditMonnaie*>(EditMtCumule)->SetMontant(p.MtCumule);
  EditNbAssocies->setText(QString::number(p.NbAssociesMax));
}

void TFormParamDPIDPA::Incrementer(int Pas) {
  const int64_t n = EntierAjuste(EditNbAssocies->text().toStdString(), Currency(), 0, 32767);
  EditNbAssocies->setText(QString::number(std::clamp<int64_t>(n + Pas, 0, 32767)));
}

bool TFormParamDPIDPA::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == EditNbAssocies && Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    const int k = touche->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down) {
      FFraction = false;
      Incrementer(k == Qt::Key_Up ? 1 : -1);
      return true;
    }
    // A whole number: a decimal separator ends it, and the digits typed after it are dropped with it (12.5
    // leaves 12), until another key is pressed.
    const QString t = touche->text();
    if (t == "." || t == ",") {
      FFraction = true;
      return true;
    }
    if (FFraction && t.size() == 1 && t[0].isDigit()) return true;
    FFraction = false;
  }
  if (Objet == EditNbAssocies && Event->type() == QEvent::FocusOut) FFraction = false;
  return TKELForm::eventFilter(Objet, Event);
}

void TFormParamDPIDPA::done(int Resultat) {
  // The amount typed committed: a text that is no amount is said and the amount shown before is kept.
  auto* montant = static_cast<TEditMonnaie*>(EditMtCumule);
  montant->Valider();
  // An amount left as read (or typed back as shown) is stored as read, to its last digit, by every way out.
  const bool lu = !FMontantRetabli && !montant->MontantChange();
  EnregistrerParamDPIDPA({montant->Montant(),
                          static_cast<int32_t>(EntierAjuste(EditNbAssocies->text().toStdString(), Currency(), 0, 32767))},
                         lu);
  TKELForm::done(Resultat);
}

}  // namespace kel
