// The document-management button that windows put next to a record (TBoutonGED) and the window it opens to
// add documents to the store or pick stored ones for linking (TFormAjoutDocumentGED), on Qt 6 Widgets. Their
// rules (menu table, selection table, filing and linking runs, result lines) live in
// platformlink/U_AjoutDocumentGED.h; these classes place them on widgets and wire the owner's events.
//
// The button holds the id of the document linked to its owner's current record (-1: none); the owner keeps
// it current through SurAvantPopup and stores the links the button reports through the other events.
// Main thread only.
#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>

#include "data/memtable/MemTable.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/SVGIconImageCollection.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/UtilsDiversQt.h"
#include "ui/qt/XPBoutonsQt.h"

namespace kel {

class TKELTable;

// ---- The add-and-link window ------------------------------------------------------------------------------------
class TFormAjoutDocumentGED : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAjoutDocumentGED(QWidget* Parent = nullptr);
  ~TFormAjoutDocumentGED() override;

  // Stores the caller's plan code and node, prepares the filing button and shows the window modally: true
  // when it closes with OK.
  bool AfficherFeuille(const std::string& _FctCode, const std::string& _ArbogedCh, int32_t _ArbogedId);

  TExerciceGED ExerciceGED() const;
  // Selects that choice when the list holds it.
  void SetExerciceGED(TExerciceGED Valeur);

  // ---- Fields the caller sets before AfficherFeuille, and the results ----
  std::string FFctCode;
  std::string FArbogedCh;
  int32_t FArbogedId = -1;
  std::string FCriteres;
  int32_t FDaaId = -1;
  int32_t SaveDaaId = -1;
  bool RecupDocEcrVersCpt = false;
  bool FGestionAjoutDocDA = false;
  bool FVerifExercice = false;
  bool FAjouterUnSeulDoc = true;
  bool FAvecExtension = false;
  TStringList FListeSelectionDoc;
  // Whether this run files automatically (set by AfficherFeuille).
  bool ArchivageAutomatique() const { return FAuto; }

  // The file chooser (several existing files, every file); replaced by tests.
  std::function<QStringList(QWidget* Parent)> ChoisirFichiers;

  // ---- Controls ----
  QGroupBox* GroupBoxAction;
  QRadioButton* RadioButtonScannerDoc;
  QRadioButton* RadioButtonAjouterDoc;
  QRadioButton* RadioButtonModele;
  QRadioButton* RadioButtonDocDansGed;
  QGroupBox* RadioGroupModele;
  QRadioButton* RadioButtonModeleModele;
  QRadioButton* RadioButtonModeleLettre;
  TXPBitBtn* XPBitBtnSelection;
  TDBGrid* DBGridSelectionDoc;
  QMenu* PopupMenuGrille;
  QAction* MenuItemSupprimerLigne;
  QAction* MenuItemAjouterDA;
  QLabel* LabelExercice;
  QComboBox* ComboBoxExercice;
  TXPBitBtn* XPBitBtnLier;
  TXPBitBtn* BitBtnGED;
  TCBoutonListe* CBoutonListeGED;
  QMenu* PopupMenuGED;
  QAction* MenuItemArchivageAuto;
  QAction* MenuItemArchivageManuel;
  TXPBitBtn* BitBtnAnnuler;

  TSelectionDocumentsGED& Selection() { return FSelection; }
  TActionAjoutGED ActionEnCours() const;

  // ---- Handlers (public for the owner's and the tests' use, as the form resource wires them) ----
  void RadioButtonAjouterDocClick(QRadioButton* Sender);
  void XPBitBtnSelectionClick();
  void BitBtnGEDClick();
  void MenuItemArchivageAutoClick();
  void MenuItemArchivageManuelClick();
  void XPBitBtnLierClick();
  void DataSourceSELECTION_DOCDataChange();
  void DBGridSelectionDocDblClick(int Colonne);
  void MenuItemAjouterDAClick();
  void MenuItemSupprimerLigneClick();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void FormShow();
  void CreerTableSelection();
  void LancerArchivage(TChoixArchivageGED Choix);
  bool ConfirmerChangementAction();
  void AppliquerLectureSeule();
  void ActualiserGrille();
  void AjouterLigne(const std::string& Fichier, const std::string& Document, int32_t DaaId,
                    const std::string& ArbogedCh);

  TSelectionDocumentsGED FSelection;
  TDataSource DataSourceSELECTION_DOC;
  QRadioButton* RadioButtonActionEnCours = nullptr;
  QButtonGroup* FGroupeActions;
  bool FAuto = false;
  bool FPremierAffichage = true;
};

// ---- The button ----------------------------------------------------------------------------------------------
class TBoutonGED : public TCBoutonListe {
  Q_OBJECT
public:
  explicit TBoutonGED(QWidget* Parent = nullptr);
  ~TBoutonGED() override;

  // 'B' or 'P'; anything else is kept as '\0'.
  char JnlType() const { return FJnlType; }
  void SetJnlType(char Valeur) { FJnlType = NormaliserJnlType(Valeur); }
  std::string FctCode;
  int32_t DaaId() const { return FDaaId; }
  void SetDaaId(int32_t Valeur);
  bool DocInclusDa = false;
  TMenus Menus = TousLesMenusGED();
  TExerciceGED ExerciceGED = tegN;
  bool VerifExercice = false;
  bool ClasserSurNP1 = false;
  std::string Criteres;

  // ---- The owner's events ----
  std::function<void(QObject* Sender, int32_t& DaaId)> SurSupprimerLien;
  std::function<void(int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh)> SurAvantPopup;
  std::function<void(int32_t DaaId)> SurApresLierDoc;
  std::function<void(int32_t DaaId)> SurCollerDoc;
  std::function<void(const TStringList& LstSelectionDoc)> SurApresAjouterDoc;
  std::function<void(const TStringList& LstSelectionDoc)> SurApresLiesListeDoc;
  std::function<void(bool SuppressionOK, int32_t DaaId)> SurApresSupprimerDoc;
  std::function<void()> SurAvantShow;
  std::function<void()> SurApresClose;

  bool GedAutorisee() const { return FGedAutorisee; }
  QMenu* PopupMenuGED() const { return FPopupMenuGED; }
  QAction* MenuItemOuvrirDoc;
  QAction* MenuItemAjouterDoc;
  QAction* MenuItemSep1;
  QAction* MenuItemLierDoc;
  QAction* MenuItemSupprimerLien;
  QAction* MenuItemSupprimerDoc;
  QAction* MenuItemSep2;
  QAction* MenuItemCollerDoc;
  QAction* MenuItemSep3;
  QAction* MenuItemOuvrirGED;
  QAction* MenuItemLierDocEcrCpt;
  bool GestionAjoutDA = false;
  bool AjoutUnSeulDoc = true;
  bool TraitementEnCours() const { return FTraitementEnCours; }
  // The window's result list; meaningful during the events that follow a run of the window.
  const TStringList& ListeSelectDoc() const { return FListeSelectDoc; }
  std::string Compte;
  bool AvecExtention = false;
  bool DocumentExistant = false;
  // The window of the current action, while it exists (during SurAvantShow and the events after it).
  TFormAjoutDocumentGED* FenetreEnCours() const { return FFenetre; }

  // Enabled only when the store may be used.
  void SetEnabled(bool Valeur);
  // The image named "Doc_Ged" of the button's image list becomes its picture.
  void ChargerIcone();
  // Prepares the button's own menu (owners call it before showing the menu themselves).
  void PopupMenuGEDPopup();
  // Prepares an owner's own menu items with the button's state; any item may be null.
  void DefinirVisibiliteMenus(QMenu* PopupMenu, QAction* OuvrirDoc, QAction* LierDoc, QAction* SupprLien,
                              QAction* OuvrirGED, QAction* AjouterAuDA);
  // The image list of the menu: 0 open, 1 add, 2 link, 3 remove link, 4 open the store, 5 delete, 6 paste,
  // 7 add to / 8 remove from the annual file.
  const TVirtualImageList& Images() const { return *FImages; }

private:
  void OuvrirDoc();
  void AjouterDoc();
  void LierDoc();
  void SupprimerLien();
  void SupprimerDoc();
  void CollerDoc();
  void OuvrirGED();
  void LierDocCompte();
  std::optional<int32_t> LireDocumentCopie() const;
  QIcon Icone(int Index) const;
  // Runs the window for one use; true on OK. The window lives until Apres has run.
  bool ExecuterFenetre(TUsageAjoutGED Usage, const std::function<void(TFormAjoutDocumentGED&)>& Preparer,
                       const std::function<void(TFormAjoutDocumentGED&)>& Apres);

  char FJnlType = '\0';
  int32_t FDaaId = -1;
  bool FGedAutorisee = false;
  bool FTraitementEnCours = false;
  int32_t FArbogedId = -1;
  std::string FArbogedCh;
  TStringList FListeSelectDoc;
  QMenu* FPopupMenuGED;
  std::unique_ptr<TVirtualImageList> FImages;
  TFormAjoutDocumentGED* FFenetre = nullptr;
  std::string FNomImage = "Doc_Ged";
};

}  // namespace kel
