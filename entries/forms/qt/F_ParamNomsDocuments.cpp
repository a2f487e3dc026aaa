// The naming masks window (see the header).
#include "entries/forms/qt/F_ParamNomsDocuments.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "entries/forms/ParamNomsDocuments.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"

namespace kel {

// The masks live only in the two edit fields. The caller fills them with the setters, runs
// AfficherFeuille and reads them back with the getters, so closing by either button stores nothing
// here.
TFormParamNomsPieces::TFormParamNomsPieces(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormParamNomsPieces");
  setWindowTitle("Paramétrage du nommage des pièces");
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout();
  grille->addWidget(new QLabel("Nom de la pièce :", this), 0, 0);
  EditMasquePiece = new QLineEdit(this);
  // QLineEdit applies this limit to setText as well as to typing, so a longer mask given to
  // SetMasquePiece or built from the menu is cut at LongueurMasquePiece.
  EditMasquePiece->setMaxLength(LongueurMasquePiece);
  grille->addWidget(EditMasquePiece, 0, 1);
  BtnChamps = new QPushButton("+", this);
  BtnChamps->setToolTip("Ajouter des champs pour nommer la pièce");
  // Without this, a push button in a dialog can become the default one when it gets the focus, and
  // Enter would press it instead of BtnValider.
  BtnChamps->setAutoDefault(false);
  MenuChamps = new QMenu(BtnChamps);
  for (const TChampMasque& c : ChampsMasquePiece()) {
    // The action runs long after the loop has ended, so the tag is copied into a string that the
    // lambda captures by value.
    const std::string balise = c.Balise;
    MenuChamps->addAction(QString::fromUtf8(c.Libelle), this, [this, balise] {
      EditMasquePiece->setText(QString::fromStdString(AjouterChampMasque(EditMasquePiece->text().toStdString(), balise)));
      EditMasquePiece->setFocus();
    });
  }
  BtnChamps->setMenu(MenuChamps);
  grille->addWidget(BtnChamps, 0, 2);
  grille->addWidget(new QLabel("Format de la date :", this), 1, 0);
  ComboMasqueDate = new QComboBox(this);
  ComboMasqueDate->setEditable(true);
  for (const char* m : MasquesDateProposes()) ComboMasqueDate->addItem(m);
  // lineEdit() returns null while the combo is not editable, so setEditable(true) has to come
  // first.
  ComboMasqueDate->lineEdit()->setMaxLength(LongueurMasqueDate);
  grille->addWidget(ComboMasqueDate, 1, 1);
  principal->addLayout(grille);
  auto* bas = new QHBoxLayout();
  BtnRecuperer = new QPushButton("Récupérer...", this);
  BtnRecuperer->setToolTip("Récupération du paramétrage commun");
  BtnRecuperer->setAutoDefault(false);
  BtnValider = new QPushButton("&Valider", this);
  BtnAnnuler = new QPushButton("&Annuler", this);
  BtnValider->setDefault(true);
  BtnAnnuler->setAutoDefault(false);
  bas->addWidget(BtnRecuperer);
  bas->addStretch(1);
  bas->addWidget(BtnValider);
  bas->addWidget(BtnAnnuler);
  principal->addLayout(bas);
  connect(BtnRecuperer, &QPushButton::clicked, this, [this] { RecupererCommun(); });
  connect(BtnValider, &QPushButton::clicked, this, [this] { accept(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

std::string TFormParamNomsPieces::MasquePiece() const { return Trim(EditMasquePiece->text().toStdString()); }
void TFormParamNomsPieces::SetMasquePiece(const std::string& Valeur) { EditMasquePiece->setText(QString::fromStdString(Valeur)); }
std::string TFormParamNomsPieces::MasqueDate() const { return Trim(ComboMasqueDate->currentText().toStdString()); }
void TFormParamNomsPieces::SetMasqueDate(const std::string& Valeur) {
  // setEditText accepts a format that is not among the proposed ones; choosing by index would lose
  // it.
  ComboMasqueDate->setEditText(QString::fromStdString(Valeur));
}

void TFormParamNomsPieces::RecupererCommun() {
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir récupérer le paramétrage du niveau commun ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  std::string piece, date;
  // The strings start empty and both fields are overwritten, so a mask left empty by
  // LireMasquesCabinet clears its field.
  LireMasquesCabinet(piece, date);
  SetMasquePiece(piece);
  SetMasqueDate(date);
}

bool TFormParamNomsPieces::AfficherFeuille(bool NivCommun) {
  // Set at each call, since the same window object can be shown for one level and then for the
  // other.
  BtnRecuperer->setVisible(NivCommun);
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme) == QDialog::Accepted;
}

}  // namespace kel
