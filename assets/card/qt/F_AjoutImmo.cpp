// The number dialog of a new asset (see F_AjoutImmo.h).
#include "assets/card/qt/F_AjoutImmo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "assets/card/SaisieImmobilisations.h"
#include "assets/card/qt/OutilsFicheImmoQt.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ToucheCodeQt.h"

namespace kel {

using namespace ficheimmoqt;

// Asks for the number of a new asset and starts its row in the shared table. AfficherFeuille
// clears the result, proposes a number and runs the dialog; the Ok click runs Valider, whose
// result both closes the dialog and stays in FResultat for the caller. A blank or taken number
// therefore ends the dialog like a cancel, with no row added. Valider appends the row and sets its
// number but does not post it, so the caller goes on with the shared table.
TFormAjoutImmo::TFormAjoutImmo(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAjoutImmo");
  setWindowTitle(QString::fromUtf8("Ajout d'une immobilisation"));
  MaskEditClePrimaire = new QLineEdit(this);
  MaskEditClePrimaire->setObjectName("MaskEditClePrimaire");
  MaskEditClePrimaire->setMaxLength(6);
  MaskEditClePrimaire->installEventFilter(this);
  CheckBoxBoucle = new QCheckBox(QString::fromUtf8("Création des immobilisations en boucle"), this);
  CheckBoxBoucle->setObjectName("CheckBoxBoucle");
  CheckBoxBoucle->setToolTip(QString::fromUtf8(
      "Cette option permet de proposer en boucle la création d'immobilisation à la fermeture du formulaire de "
      "saisie des immobilisations."));
  BitBtnOk = new QPushButton("&Ok", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(MaskEditClePrimaire, &QLineEdit::textChanged, this,
          [this](const QString& t) { BitBtnOk->setEnabled(!t.trimmed().isEmpty()); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    Executer([this] {
      FResultat = Valider();
      done(FResultat ? mrOk : mrCancel);
    });
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel(QString::fromUtf8("Numéro de l'immobilisation :"), this));
  principal->addWidget(MaskEditClePrimaire);
  principal->addWidget(CheckBoxBoucle);
  principal->addLayout(boutons);
  BitBtnOk->setEnabled(false);
}

bool TFormAjoutImmo::AfficherFeuille(const std::string& NumeroImmo, bool ChoixMultiple) {
  FResultat = false;
  MaskEditClePrimaire->setText(QString::fromStdString(NumeroImmo));
  // setText emits textChanged only when the text differs, so proposing the same number twice would
  // leave the button as the last run had it.
  BitBtnOk->setEnabled(!MaskEditClePrimaire->text().trimmed().isEmpty());
  CheckBoxBoucle->setEnabled(ChoixMultiple);
  if (ChoixMultiple) CheckBoxBoucle->setChecked(false);
  MaskEditClePrimaire->setFocus();
  MaskEditClePrimaire->selectAll();
  ExecuterModal(*this);
  // A checked box counts only with a row added. In a loop already running the box is disabled but
  // keeps its check, so each accepted number reports the loop again and a cancel ends it.
  FModeBoucle = FResultat && CheckBoxBoucle->isChecked();
  return FResultat;
}

bool TFormAjoutImmo::Valider() {
  const std::string numero = MaskEditClePrimaire->text().toStdString();
  if (Trim(numero).empty()) return false;
  if (NumeroImmoExiste(numero)) {
    KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
    return false;
  }
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  // The number can only be written once the table holds a new row, hence the append first.
  KELBdd::AjouterEnreg(t);
  t.FieldByName("IM_NUM").SetAsString(numero);
  return true;
}

bool TFormAjoutImmo::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == MaskEditClePrimaire && FiltrerToucheCode(*MaskEditClePrimaire, Event)) return true;
  return TKELForm::eventFilter(Objet, Event);
}

}  // namespace kel
