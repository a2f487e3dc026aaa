// See MenuGEDFiche.h.
#include "platformlink/qt/MenuGEDFiche.h"

#include "foundation/KelMessageDlg.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"

namespace kel {

// Builds the button and a separate menu whose first four items forward to the button's own, while
// the callbacks set on the button write its results into the record. The record is not read here:
// FLien.Table is asked again at each use, so the card may open or move its table afterwards.
TMenuGEDFiche::TMenuGEDFiche(QWidget* Parent, const std::string& FctCode, TLienDocumentFiche Lien)
    : QObject(Parent), FLien(std::move(Lien)) {
  Bouton = new TBoutonGED(Parent);
  Bouton->setObjectName("BoutonGED");
  Bouton->FctCode = FctCode;
  Bouton->ExerciceGED = tegN;
  Bouton->VerifExercice = false;
  // Pasting has no item in the menu built below; its result arrives through SurCollerDoc.
  Bouton->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmOuvrirGED, lmCollerDoc};
  Menu = new QMenu(Parent);
  Menu->setObjectName("PopupMenuGED");
  MenuItemOuvrirDoc = Menu->addAction("Ouvrir le document");
  MenuItemLierDoc = Menu->addAction("Lier un document...");
  MenuItemSupprimerLien = Menu->addAction("Supprimer le lien avec ce document");
  MenuItemOuvrirGED = Menu->addAction("Ouvrir KEL GED");
  Menu->addSeparator();
  MenuItemAjouterDA = Menu->addAction("Ajouter au dossier annuel");
  Bouton->PopupMenu = Menu;
  // Works out the id, the annual-file label and the search criteria again at each opening, since
  // the card may show another record by then. Without a document DaaId is -1 and the annual-file
  // item is greyed; 0 still counts as a document.
  Bouton->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    DaaId = DocumentLie();
    TMemTable* t = Fiche();
    const bool inclus = t != nullptr && t->FieldByName(FLien.ChampInclus).AsBoolean();
    MenuItemAjouterDA->setText(inclus ? "Retirer du dossier annuel" : "Ajouter au dossier annuel");
    MenuItemAjouterDA->setEnabled(DaaId >= 0);
    Bouton->Criteres = FormaterCriteresGED(FLien.Origine, FLien.Cle ? FLien.Cle() : std::string());
  };
  Bouton->SurApresLierDoc = [this](int32_t DaaId) { Lier(DaaId); };
  Bouton->SurCollerDoc = [this](int32_t DaaId) { Lier(DaaId); };
  // The question comes before EnEdition, so answering no leaves the row out of edit mode. DaaId is
  // a reference: the -1 goes back to the button, matching what the row now holds.
  Bouton->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    TMemTable* t = Fiche();
    if (t == nullptr || KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
    FLien.EnEdition();
    t->FieldByName(FLien.ChampDocument).SetAsInteger(-1);
    t->FieldByName(FLien.ChampInclus).SetAsBoolean(false);
    DaaId = -1;
    if (FLien.ApresChangement) FLien.ApresChangement();
  };
  // aboutToShow fires before Qt draws the menu, so the states set by Preparer are in place when it
  // appears.
  connect(Menu, &QMenu::aboutToShow, this, [this] { ExecuterActionFenetre([this] { Preparer(); }); });
  // The action pointer is copied into the lambda (b = bouton) because the loop's variables end
  // with each turn.
  for (auto [propre, bouton] : {std::pair{MenuItemOuvrirDoc, Bouton->MenuItemOuvrirDoc},
                                std::pair{MenuItemLierDoc, Bouton->MenuItemLierDoc},
                                std::pair{MenuItemSupprimerLien, Bouton->MenuItemSupprimerLien},
                                std::pair{MenuItemOuvrirGED, Bouton->MenuItemOuvrirGED}})
    connect(propre, &QAction::triggered, this, [b = bouton] { ExecuterActionFenetre([b] { b->trigger(); }); });
  // Only the flag moves here, so ApresChangement is not called; the item's label follows at the
  // next opening, when SurAvantPopup reads the flag again.
  connect(MenuItemAjouterDA, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] {
      TMemTable* t = Fiche();
      if (t == nullptr) return;
      FLien.EnEdition();
      TField& inclus = t->FieldByName(FLien.ChampInclus);
      inclus.SetAsBoolean(!inclus.AsBoolean());
    });
  });
}

// Gives the table only when it has a row to work on, else null, which the callers must test. An
// empty table in dsInsert passes: the record being entered is not counted in it yet.
TMemTable* TMenuGEDFiche::Fiche() const {
  TMemTable* t = FLien.Table ? FLien.Table() : nullptr;
  return t != nullptr && t->Active() && (!t->IsEmpty() || t->State() == dsInsert) ? t : nullptr;
}

// A null column, a stored -1 and the lack of a record all read as -1, so callers need only test
// for >= 0.
int32_t TMenuGEDFiche::DocumentLie() const {
  TMemTable* t = Fiche();
  if (t == nullptr) return -1;
  const TField& id = t->FieldByName(FLien.ChampDocument);
  return id.IsNull() ? -1 : id.AsInteger();
}

// A negative id means that nothing was chosen: the row is then neither put in edit mode nor
// written. ApresChangement comes last, once the new id is in the row; the annual-file flag is left
// as it was.
void TMenuGEDFiche::Lier(int32_t DaaId) {
  TMemTable* t = Fiche();
  if (DaaId < 0 || t == nullptr) return;
  FLien.EnEdition();
  t->FieldByName(FLien.ChampDocument).SetAsInteger(DaaId);
  if (FLien.ApresChangement) FLien.ApresChangement();
}

// Preparer runs first because the menu may not have been opened on this record yet, and the item's
// enabled state would then belong to another one.
void TMenuGEDFiche::OuvrirDocument() {
  Preparer();
  if (MenuItemOuvrirDoc->isEnabled()) MenuItemOuvrirDoc->trigger();
}

// The button receives the record's id and flag before it is asked to set the items' states, so
// that it does not work from the previous record. Without access to the store, nothing is touched.
void TMenuGEDFiche::Preparer() {
  if (!Bouton->GedAutorisee()) return;
  TMemTable* t = Fiche();
  Bouton->SetDaaId(DocumentLie());
  Bouton->DocInclusDa = t != nullptr && t->FieldByName(FLien.ChampInclus).AsBoolean();
  Bouton->DefinirVisibiliteMenus(Menu, MenuItemOuvrirDoc, MenuItemLierDoc, MenuItemSupprimerLien, MenuItemOuvrirGED,
                                 MenuItemAjouterDA);
  Bouton->PopupMenuGEDPopup();
}

}  // namespace kel
