// The entry-mask chooser (see the header).
#include "entries/windows/qt/F_ChoixMasques.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QSignalBlocker>

#include "entries/windows/EcrituresTypes.h"
#include "entries/windows/MasquesSaisie.h"
#include "entries/windows/qt/F_EcritureType.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

TFormChoixMasques::TFormChoixMasques(QWidget* Parent) : TFormChoixEnreg(Parent) {
  setObjectName("FormChoixMasques");
  setWindowTitle("Choix du masque de saisie");
  BitBtnOK->setText("Sélecti&onner");
  auto* boutons = new QHBoxLayout;
  BitBtnAjouter = new QPushButton("&Ajouter", this);
  BitBtnModifier = new QPushButton("&Modifier", this);
  BitBtnSupprimer = new QPushButton("&Supprimer", this);
  boutons->addWidget(BitBtnAjouter);
  boutons->addWidget(BitBtnModifier);
  boutons->addWidget(BitBtnSupprimer);
  boutons->addStretch();
  if (auto* l = qobject_cast<QBoxLayout*>(layout())) l->addLayout(boutons);
  PremierEnreg = false;
  // Code goes in and out: empty asks for a new mask, and on OK it receives the code from the form.
  // It is copied before the return because the form is local and ends with the call. Any result
  // other than mrOk leaves it unchanged.
  EditerMasque = [this](std::string& Code) {
    TFormEcritureType f(this);
    f.SetNivParam(TNiveauParametrage::tnpDossier);
    f.CodeMasque = Code;
    if (f.AfficherFeuilleMasques() != mrOk) return false;
    Code = f.CodeMasque;
    return true;
  };
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { BitBtnAjouterClick(); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { BitBtnModifierClick(); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { BitBtnSupprimerClick(); });
  // Whatever empties or fills the list (the word filter, a refresh), the row's buttons follow it.
  connect(DBGrid->Modele(), &TModeleDataSet::DataSetChange, this, [this] { ActualiserBoutons(); });
}

void TFormChoixMasques::showEvent(QShowEvent* Event) {
  TFormChoixEnreg::showEvent(Event);
  ActualiserBoutons();
}

// A missing dataset counts as an empty list. BitBtnAjouter is not in the loop, so a first mask can
// still be created from an empty list.
void TFormChoixMasques::ActualiserBoutons() {
  const bool lignes = DataSetGrille() && !DataSetGrille()->IsEmpty();
  for (QPushButton* b : {BitBtnModifier, BitBtnSupprimer, BitBtnOK}) b->setEnabled(lignes);
}

// Code is taken by value because EditerMasque may change it: "" comes back as the code of the mask
// created. The search text is emptied before Locate, so that a filter left in place does not hide
// the row being looked for. A cancelled edit returns before anything is touched.
void TFormChoixMasques::Editer(std::string Code) {
  if (!EditerMasque || !EditerMasque(Code)) return;
  FCodeMasque = Code;
  Rafraichir();
  EditIdent->setText("");
  if (DataSetGrille()) DataSetGrille()->Locate("ET_CODE", {Variant(Code)}, 0);
  ActualiserBoutons();
}

void TFormChoixMasques::BitBtnAjouterClick() {
  if (!CompteParametrableExiste()) {
    KelMessageDlg::Afficher("Aucun compte paramétrable trouvé!", mtError, mbOKSeul);
    return;
  }
  Editer("");
}

void TFormChoixMasques::BitBtnModifierClick() {
  if (!DataSetGrille() || DataSetGrille()->IsEmpty()) return;
  const std::string code = DataSetGrille()->FieldByName("ET_CODE").AsString();
  // An empty code is what BitBtnAjouterClick passes to create a mask, so a row without one must
  // not get through to Editer.
  if (!code.empty()) Editer(code);
}

void TFormChoixMasques::BitBtnSupprimerClick() {
  if (!DataSetGrille() || DataSetGrille()->IsEmpty()) return;
  const std::string code = DataSetGrille()->FieldByName("ET_CODE").AsString();
  const std::string libelle = DataSetGrille()->FieldByName("ET_LIB").AsString();
  if (KelMessageDlg::Afficher("Etes-vous sûr de supprimer le masque \"" + libelle + "\" ?", mtWarning, mbYesNo) != mrYes)
    return;
  // The second question comes up only when accounts use the mask. Any answer but Yes to either
  // question leaves the mask in place.
  if (MasqueAffecteAComptes(code) &&
      KelMessageDlg::Afficher("Des comptes sont affectés à ce masque. Continuer ? ", mtWarning, mbYesNo) != mrYes)
    return;
  SupprimerMasqueSaisie(code);
  Rafraichir();
  ActualiserBoutons();
}

// The code is read before the base class closes the window. After a cancel FCodeMasque keeps its
// earlier value, which may be the one Editer set.
void TFormChoixMasques::done(int Resultat) {
  // However the choice ends with OK (the button, Enter, a double click), the code of the row is kept.
  if (Resultat == mrOk && DataSetGrille() && !DataSetGrille()->IsEmpty())
    FCodeMasque = DataSetGrille()->FieldByName("ET_CODE").AsString();
  // The search text goes with the window (opened again, the chooser starts from an empty search); the list stays
  // where the choice left it.
  {
    // clear() would otherwise emit textChanged and could set off the search. The block ends with
    // the braces, before the base class runs.
    const QSignalBlocker silence(EditIdent);
    EditIdent->clear();
  }
  TFormChoixEnreg::done(Resultat);
}

void TFormChoixMasques::BitBtnSelectionnerClick() {
  // With no row to choose, the click does nothing and the window stays open.
  if (!DataSetGrille() || DataSetGrille()->IsEmpty()) return;
  FCodeMasque = DataSetGrille()->FieldByName("ET_CODE").AsString();
  CliquerOK();
}

}  // namespace kel
