// The preview window ("Prévisualisation") behind the preview component: it loads the listed documents into
// layout engines, renders one at a time into the preview recorder, shows its pages, moves between pages and
// documents, zooms, lays watermarks, and produces the outputs the user or the caller chose — paper, PDF,
// document store, e-mail — in a fixed order, one pass over the documents per output.
//
// What leaves the window for the signing tool, the mail client or the document store goes through the hooks
// of TServicesSortieEtats (reports/U_ChoixImpression.h) or the caller's handlers.
#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/evaluator/TEvaluateur.h"
#include "reports/U_ChoixImpression.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/KELInfosFenetre.h"
#include "ui/qt/TFicheBDD.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabBar;
class QTableWidget;
class QToolButton;
class QWidget;

namespace kel {

class TFormPrev;
class TFormChoixEtats;
class TModificationFDP;
class TPreview;
class TCChampDynamique;

using TPrevEvnt = std::function<void(TFormPrev& Moniteur)>;
using TPrevImpEvnt = std::function<void(TFormPrev& Moniteur, TDestinationImpression Destination)>;
using TPrevApresChoixEvnt =
    std::function<void(TFormPrev& Moniteur, TDestinationImpression& Destination, const TChoixUtilImpression& Choix)>;
using TPrevEvaluerEvnt = std::function<void(TFormPrev& Moniteur, TCChampDynamique& Composant)>;
using TPrevClickBoutonImprimerEvnt = std::function<void(TFormPrev& Moniteur, bool& Continuer)>;
using TPrevSelectionEtatEvnt = std::function<void(TFormPrev& Moniteur, int NumEtat)>;
using TPrevSelectionTamponEvnt = std::function<void(const std::string& Tampon, bool& SelectionEtat)>;
using TPrevDefinirMotDePasse = std::function<void(TFormPrev& Moniteur, const std::string& Fichier, std::string& MotDePasse)>;
using TPrevAppelGEDEvnt = std::function<void(const std::string& Fichier, const TChoixUtilImpression& Choix,
                                             bool FichierCertifie, bool AfficherMessage)>;
using TPrevAppelMailEvnt = std::function<void(const std::string& EMail, const std::string& Fichier)>;
using TPrevAvantModifCommentaireEvnt = std::function<void(TFormPrev& Moniteur, std::string& Rep, std::string& Fichier)>;
using TPrevApresModifCommentaireEvnt =
    std::function<void(TFormPrev& Moniteur, bool Enregistre, std::string& Rep, std::string& Fichier)>;

class TFormPrev : public TFicheBDD {
public:
  explicit TFormPrev(QWidget* Parent = nullptr);
  ~TFormPrev() override;

  // ---- State ----
  std::vector<std::string> ListeEtats;
  std::vector<std::string> NomEtats;
  TListeImpressionVRE& ListeImpressionVRE() { return FListeImpressionVRE; }
  int NumeroEtat() const { return FNumeroEtat; }
  int NumPremierEtatPagine = 0;
  TChoixUtilImpression ChoixAutoImpression;
  bool RetirerIQRVide = false;
  bool ModeInteraction = false;
  bool AutoriserFiligrane() const { return FAutoriserFiligrane; }
  void SetAutoriserFiligrane(bool Valeur);
  bool DissocierLesDocumentsPDF = false;
  bool PositionnementAutomatique = false;
  bool EstEnRevision = false;
  bool AfficherMessage = false;
  bool AfficherProgression = true;
  bool PaginationEffectuee = false;
  std::string AdresseEMailDest;
  std::string FichierStyleGlobal;
  std::string TitreEtat;
  std::string RepertoirePDF;
  std::string TexteOrgProgression;
  std::string NomEtatParDefaut;
  TFormChoixEtats& FormChoixEtats() { return *FFormChoixEtats; }
  // The page-background filling window of the interaction on layout documents; not owned.
  TModificationFDP* FenetreFDP = nullptr;
  TPreview& Preview() { return *FPreview; }

  // ---- Events ----
  TPrevApresChoixEvnt SurApresChoixEtats;
  TPrevImpEvnt SurAvantImprimerLesEtats;
  TPrevImpEvnt SurApresImprimerLesEtats;
  TPrevEvnt SurAvantImprimerEtat;
  TPrevEvnt SurApresImprimerEtat;
  TPrevEvaluerEvnt SurEvaluerDynas;
  TSurErreurConversionEvnt SurRefsNonTrouvees;
  TPrevEvnt SurApresChargement;
  TPrevEvnt SurAvantChargementEtat;
  TPrevEvnt SurApresChargementEtat;
  TPrevClickBoutonImprimerEvnt SurClickBoutonImprimer;
  TPrevEvnt SurApresPagination;
  TPrevSelectionEtatEvnt SurSelectionEtat;
  TPrevSelectionTamponEvnt SurSelectionTampon;
  TPrevAvantModifCommentaireEvnt SurAvantModifCommentaire;
  TPrevApresModifCommentaireEvnt SurApresModifCommentaire;
  TPrevSelectionEtatEvnt SurAvantInteraction;
  TPrevSelectionEtatEvnt SurApresInteraction;
  TPrevDefinirMotDePasse SurDefinirMotDePasse;
  const TPrevAppelGEDEvnt& SurAppelGED() const { return FSurAppelGED; }
  // Also enables the dialog's filing box and its two buttons exactly when a handler is set.
  void SetSurAppelGED(TPrevAppelGEDEvnt Valeur);
  TPrevAppelMailEvnt SurAppelMail;

  // ---- Loading and showing ----
  bool ChargerLesEtats();
  void ViderListeEtats();
  void Previsualiser();
  void Afficher();
  bool SelectionnerEtat(int Index, bool Forcer);
  int NumeroPage(int NumeroDoc) const;
  int NbPages(int NumeroDoc) const;
  void CalculerEtats();
  void RafraichirApercu();
  void RafraichirEtats();
  int IndexEtatParDefaut() const;
  // Extra button Index (1 to 8), else none.
  QPushButton* BitBtnAvance(int Index) const;

  // ---- Navigation ----
  void PageSuivante();
  void PagePrecedente();
  void PremierEtat();
  void DernierEtat();
  void ValiderEditNbDoc();
  void ValiderEditPage();
  void ZoomAvant();
  void ZoomArriere();
  void DisposerVignettes(bool Forcer);
  // A click on the documents tab: the left panel opens, widens by a column, or folds back.
  void ClicOngletDocuments();
  void SelectionVignette(int Colonne, int Ligne);
  void Interaction();
  // The comment text of the document shown, in the comment editor.
  void ModifierCommentaire();
  // The comment editor: edits the rich-text file Fichier modally, its whole text in Police when given; true when
  // the text changed. The program's rich-text editor installs itself here; without it the edit is refused.
  static std::function<bool(const std::string& Fichier, const TPoliceCanevas* Police)> EditerCommentaire;
  // The watermark menu: a stamp laid on the current document as a lasting one, or all lasting ones removed.
  void ChoisirFiligrane(const std::string& Code);
  void RetirerFiligranes();
  // Lays the stamp TamCode on document Index (every ticked place); false when the code is unknown.
  bool DeposerTampon(int Index, const std::string& TamCode, bool TamponTemp);

  // ---- Outputs ----
  void ClicImprimer();
  TResultatImpression Imprimer();
  TResultatImpression Paginer(bool AfficherProgression);
  TResultatImpression GenererSortie(const TChoixUtilImpression& Choix, bool Certifier, bool DepuisDialogue);
  TResultatImpression ImprimerLesEtats(TDestinationImpression Destination, bool AfficherProgression);
  void ImprimerEtatSelectionne(int N);
  void PaginerEtat(int N);
  void DefinirMotDePassePDF(const std::string& MotDePasse);
  // The file the associated program opens after a PDF output ("Ouvrir le fichier après génération").
  static std::function<void(const std::string& Fichier)> OuvrirFichier;

  // Controls under their names, for the tests.
  QLineEdit* EditNbDoc = nullptr;
  QLabel* StaticTextNbDoc = nullptr;
  QLineEdit* EditPage = nullptr;
  QLabel* StaticTextNbPages = nullptr;
  QComboBox* ComboBoxDoc = nullptr;
  QCheckBox* CheckBoxConserver = nullptr;
  QToolButton* ToolButtonImprimer = nullptr;
  QToolButton* ToolButtonInteraction = nullptr;
  QToolButton* ToolButtonCommentaires = nullptr;
  QToolButton* ToolButtonTampon = nullptr;
  QLabel* StatusBar = nullptr;
  // Hidden until a screen rendering or the refresh after an interaction drives it.
  QProgressBar* KelProgressBar = nullptr;
  QWidget* PanelGauche = nullptr;
  QSplitter* Splitter = nullptr;
  QTabBar* TabDocuments = nullptr;
  QTableWidget* DrawGridEtiquette = nullptr;
  QWidget* PanelDernierEtat = nullptr;
  QLabel* LabelNomDerEtat = nullptr;
  QWidget* PanelAvance = nullptr;
  QWidget* PanelCommande = nullptr;

protected:
  void keyPressEvent(QKeyEvent* Evenement) override;
  void showEvent(QShowEvent* Evenement) override;
  // Takes the screen and place chosen when the window was shown, then plays the macro step.
  void Activate() override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  // The window's keys; true when the key stays with the window.
  bool TraiterTouche(QKeyEvent* Evenement);
  void ChargerEtat(int Index);
  void InteractionFDP();
  void ApresInteraction();
  void OuvrirTravail(TImpressionVRE& Etat);
  std::string TitreTravail() const;
  void MontrerBoutonsAvances();
  void RemplirComboDoc();
  void MajVignettes();
public:
  // The thumbnail of document Index; a null image before its pagination.
  QImage Etiquette(int Index) const;

private:
  void ClicConserver();
  std::vector<TPaginationEtat> Pagination() const;
  TImpressionVRE& Etat(int Index) const { return *FListeImpressionVRE.Elements(Index).IVRE; }
  void AllerPage(int Page);
  friend class TDessinVignette;

  TListeImpressionVRE FListeImpressionVRE;
  int FNumeroEtat = 0;
  bool FAutoriserFiligrane = true;
  int FColonnesVignettes = 0;
  TPrevAppelGEDEvnt FSurAppelGED;
  std::unique_ptr<TFormChoixEtats> FFormChoixEtats;
  TPreview* FPreview = nullptr;
  // KelProgressBar as the engines see it: what each document drives while it renders for the screen.
  std::unique_ptr<IBarreProgression> FBarreProgression;
  TFormMultiEcrans FFormMultiEcrans;
  std::vector<QPushButton*> FBoutonsAvances;
  // Each document's thumbnail, taken when it is paginated.
  std::vector<QImage> FEtiquettes;
  bool FMajSelection = false;
  // The last key the window saw before the control that had the focus; not owned.
  const QEvent* FToucheVue = nullptr;
};

}  // namespace kel
