// The document-basket viewer: the basket's documents in a tree, the chosen one read as PDF, its comment, and
// the page and document operations of its tool bar and context menu. The rules live in
// platformlink/U_VisuPaniere.h; this window wires them to its controls.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>

#include "platformlink/U_KELPaniere.h"
#include "platformlink/U_VisuPaniere.h"
#include "ui/qt/TFicheBDD.h"
#include "platformlink/qt/VuePDFPaniere.h"

namespace kel {

// A forward declaration is enough because this header only holds a pointer to the class; a source
// file that creates or calls it needs the full definition.
class TFormAjouterDocIVarko;
class TFormRenommerDocument;

using TCallBackFermerture = std::function<void()>;
using TCallBackChangementDocument = std::function<void()>;
using TCallBackAfficherOrdreFenetres = std::function<void()>;
using TCallBackChangementLibelle = std::function<void()>;

// Owns its basket model through FKELPaniere and leaves the PDF pages, zoom and rotations to the
// Vue control. Members are destroyed before the QWidget base deletes any remaining child controls,
// so code reacting to a child's destruction must not rely on the fields below.
class TFormVisuPanierePDF : public TFicheBDD {
  Q_OBJECT
public:
  // With a null Parent no other widget deletes this window, so its creator must arrange its end of
  // life.
  explicit TFormVisuPanierePDF(QWidget* Parent = nullptr);
  ~TFormVisuPanierePDF() override;

  // Opens the window over the model given (owned from now on) or a new one.
  void AfficherFeuille(const TArrayTypePaniere& TypesPaniere, TCallBackFermerture CallBackFermerture,
                       TModeAffichage ModeAffichage, bool ModeKELFact,
                       std::unique_ptr<TKELPaniere> KELPaniereExt = nullptr);

  // ---- Properties ----
  int64_t DocIDAVisu() const { return FDocIDAVisu; }
  // Only stores the id: the setter neither selects nor draws a document, so it has to be set
  // before the code that reads it runs.
  void SetDocIDAVisu(int64_t Valeur) { FDocIDAVisu = Valeur; }
  int IdPlanClassement() const { return FIdPlanClassement; }
  bool BloquerFermeture() const { return FBloquerFermeture; }
  void SetBloquerFermeture(bool Valeur);
  int GarderZoom() const { return FGarderZoom; }
  // Lends the model without giving it up. The pointer is null until a model is held, and it
  // dangles once closing frees the model or another one replaces it, so callers must neither
  // delete it nor keep it.
  TKELPaniere* KELPaniere() const { return FKELPaniere.get(); }
  // These three callbacks start empty, and calling an empty std::function throws
  // std::bad_function_call, so each needs a test before the call.
  TCallBackChangementDocument CallBackChangementDocument;
  TCallBackAfficherOrdreFenetres CallBackAfficherOrdreFenetres;
  TCallBackChangementLibelle CallBackChangementLibelle;
  // The save dialog (the target chosen for a proposed name; empty: cancelled) and the classification
  // chooser; replaced by the tests.
  std::function<std::string(const std::string& NomPropose)> ChoisirFichierEnregistrement;
  TChoixPlanClassement ChoisirPlanClassement;

  // ---- Documents ----
  int32_t Archiver(int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom, bool ReChargerListeDoc);
  int64_t DocIdSelectionne(TSelectionDocument SelectionDoc) const;
  int ObtenirIndexDepuisDocID(int64_t DocId) const;
  std::string NomDocEnCours() const;
  std::string CommentaireDocEnCours() const;
  TDocument* InfosDocEnCours() const;
  int32_t TypeDocEnCours() const;
  TTypeFamilleIVarko FamilleDocEnCours() const;
  void RechargerListeDocument();
  // Forwards to RechargerListeDocument, so a change in that method's behaviour applies to callers
  // of both names.
  void RafraichirTousLesDocuments() { RechargerListeDocument(); }
  void ChargerListeBoxDoc();
  bool DocumentPremierePage() const;
  void AffecterPlanClassement(int IdentifiantPlanClassement, const std::string& LibellePlanClassement);
  void DesactiverActions();
  void ActiverActions();
  void LibererDoc(int64_t DocID);
  void ReserverDoc(int64_t DocID);
  void EnregistrerCommentaire();
  bool EstDocumentEnCoursDeConsultation() const;

  // ---- Navigation ----
  void DocumentSuivant();
  void DocumentPrecedent();
  void PremierDocument();
  void DernierDocument();
  void PageSuivante();
  void PagePrecedente();
  void PremierePage();
  void DernierePage();
  void HautDocument();
  void BasDocument();
  void HautDansDocument();
  void BasDansDocument();
  void GaucheDansDocument();
  void DroiteDansDocument();
  void Zoomer(bool Plus);
  // The window's keys (Key set to 0 and true when used).
  bool GestionTouches(int& Key, Qt::KeyboardModifiers Shift);

  // ---- Operations ----
  void SupprimerPageEnCours();
  void DecouperApresPageEnCours();
  void DecouperEtRemplacerDocumentAvecROXA();
  void DecouperParIA();
  void EnregistrerSous(const std::string& Fichier);
  void ChangerTypeDocument(int32_t IdType);
  void RenommerDocumentEnCours();
  void ConcatenerSelection();
  void ClasserDansGED();
  void SupprimerDocument();
  void AjouterDocuments();

  // ---- Controls ----
  QWidget* PanelListe;
  QLabel* LabelTitreListe;
  QPushButton *BoutonAjouter, *BoutonRafraichir, *BoutonMasquerListe;
  QCheckBox *CheckBoxMasquerOCR, *CheckBoxAfficherPrisEnCompte;
  QComboBox* ComboBoxType;
  QToolButton* BoutonTri;
  QMenu* MenuTri;
  QAction *ActionRecents, *ActionAnciens, *ActionAZ, *ActionZA;
  QTreeWidget* TreeViewDoc;
  QLabel *LabelCompteur, *LabelSelection;
  QGroupBox* GroupeCommentaire;
  QPlainTextEdit* MemoCommentaire;
  QPushButton* BoutonEnregistrerCommentaire;
  QWidget* PanelAfficherListe;
  QPushButton* BoutonAfficherListe;
  QWidget* PanelClassement;
  QLabel* LabelClassement;
  QWidget* PanelOutilsPage;
  QToolButton *BoutonPivoter, *BoutonSupprimerPage, *BoutonDecouperApres, *BoutonDecouperFactures, *BoutonDecouperIA;
  QToolButton *BoutonPremierePage, *BoutonPagePrecedente, *BoutonPageSuivante, *BoutonDernierePage;
  QLineEdit* EditPage;
  QLabel* LabelNbPages;
  QToolButton *BoutonZoomArriere, *BoutonZoomAvant, *BoutonTailleReelle;
  QComboBox* ComboZoom;
  // Holds the working copy of the pages, counted from 0 by PageCourante and AllerPage, while
  // Pages() gives source numbers from 1. After page 2 of a three-page file is deleted, Pages() is
  // {1, 3} and index 1 means source page 3.
  TVuePDFPaniere* Vue;
  QPushButton *BoutonValider, *BoutonFermer;
  QMenu* MenuContextuel;
  QAction *ActionRafraichir, *ActionIVarko, *ActionEnregistrerSous, *ActionRenommer, *ActionClasser,
      *ActionSupprimer, *ActionConcatener;
  // This pointer and FormAjouter start null, so they can be tested for existence. The control
  // pointers above have no initial value and must not be read, even for a null test, before they
  // are assigned.
  QMenu* MenuType = nullptr;
  TFormAjouterDocIVarko* FormAjouter = nullptr;

protected:
  // In a Qt dialog, accept() and reject() reach done() without a close event, so a closing rule
  // placed in closeEvent alone would miss those routes.
  void closeEvent(QCloseEvent* Event) override;
  void done(int Resultat) override;
  // Receives events only from objects on which this window was installed as a filter. Returning
  // true stops the event there, so events that are not handled must go on to the base class.
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  // Overrides a hook of the base form, not Qt's keyPressEvent.
  void KeyDown(QKeyEvent* Event) override;

private:
  void Construire();
  bool PeutFermer();
  // What closing does once per opening: the stored values, the comment, the model freed, the callback.
  void TerminerFermeture();
  void Attendre(const std::string& Texte, const std::function<void()>& Travail);
  // Travail run with the window, its list and its menu inactive, made active again however it ends.
  void SansSaisie(const std::function<void()>& Travail);
  void ChargerTypesDocument();
  void ChargerDocumentsDuType();
  void ChargerListe(bool Afficher);
  void ChargementSimple();
  void AfficherDocument(int64_t DocId);
  void SelectionnerSeul(QTreeWidgetItem* Item);
  void SelectionChangee();
  void MajEtatSelection();
  void GererActivationsConditionellesControlesViewer();
  void AppliquerZoom();
  void ZoomerA(int Zoom);
  // The view emits no signal when its zoom changes, so a zoom display must be refreshed by whoever
  // changes the zoom.
  void MontrerZoom();
  void ChoisirOrdre(TOrdreTri Ordre);
  void MasquerListe(bool Masquer);
  void ChoisirClassement();
  void OperationDecoupage(TOperationPagePaniere Operation);
  // The view's PageChangee carries an index from 0, so a number shown to the user is Page + 1. The
  // view emits it on opening a file and on a real page change, but not from SupprimerPage or
  // Fermer; page counts need their own refresh after those.
  void SurPageChangee(int Page);
  void AfficherMenu(QWidget* Source, const QPoint& Position);
  QTreeWidgetItem* Noeud(int64_t DocId) const;
  // Static, so it cannot read the window's fields: the id has to be obtainable from the item
  // itself.
  static int64_t IdNoeud(const QTreeWidgetItem* Item);
  int32_t IdTypeSelectionne() const;
  bool FiltreSurTous() const;

  // Stays -1 until SetDocIDAVisu or the window's own code gives it a value.
  int64_t FDocIDAVisu = -1;
  // Declared before FKELPaniere and therefore destroyed after it; nothing in the cache's
  // destruction may need the model.
  TCacheListeDocumentPaniere CacheListeDocument;
  // Separate from the view's own zoom, which starts at 100. The 75 has no effect on the drawing
  // until it is passed to Vue->DefinirZoom, which also keeps the value between 10 and ZoomMaxVisu.
  int FGarderZoom = 75;
  int FIdPlanClassement = -1;
  // Distinct from FDocIDAVisu: SetDocIDAVisu leaves this id as it was.
  int64_t DocIdEnEdition = -1;
  bool FBloquerFermeture = false;
  bool DossierEstNIVO = false;
  bool ActiverF5 = false;
  bool FermetureEnCours = false;
  bool FChargement = false;  // the tree's change handler detached
  bool FMenuActif = true;
  bool FFermee = false;
  TCallBackFermerture FCallBackFermerture;
  // Sole owner of the model: assigning another one deletes the previous model at once, along with
  // whatever KELPaniere() had lent out.
  std::unique_ptr<TKELPaniere> FKELPaniere;
  TArrayTypePaniere FLesTypeDePaniere;
  TModeAffichage FModeAffichage = maDefaut;
  TOrdreTri OrdreTri = otRecent;
  QSplitter* FSeparateur = nullptr;
};

}  // namespace kel
