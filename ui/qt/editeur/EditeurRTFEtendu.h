// The extended rich-text editor window: a QTextEdit on a QTextDocument read and written through the
// foundation's RTF document, with its menus, toolbars, bookmarks, tables, page setup, preview and printing,
// used on an RTF file or on an RTF text the caller takes back. Callers choose a usage mode, plug extra
// commands into "Outils" (TOutilsEditeurRTF) and may give a comment-code handler for printing and preview.
//
// Printing and preview work on a copy of the document (hidden runs left out, comment codes replaced), so
// the document shown keeps its text, bookmarks and cursor; both go page by page with their page numbers and
// paragraph borders (PagesRTFQt.h). A file is saved beside itself under a temporary name and renamed over the
// old one: a failed save leaves the file whole.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

#include <functional>
#include <memory>
#include <string>

#include "ui/EditeurRTF.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/editeur/OutilsEditeurRTF.h"
#include "ui/qt/editeur/ZoneTexteRTF.h"

namespace kel {

class TFormEditeurRTFEtendu;
class TKELTable;
class TRegle;
class TRegleVerticale;

// A command plugged into the editor's "Outils" menu.
class TOutilsEditeurRTF {
public:
  virtual ~TOutilsEditeurRTF() = default;
  std::string Libelle;
  bool Persistant = false;  // the entry survives the closing of the window
  virtual void Executer(TFormEditeurRTFEtendu& Sender) = 0;
};

// The menu entry of a tool; it owns the tool.
class TMenuItemEditeurRTF : public QAction {
  Q_OBJECT
public:
  TMenuItemEditeurRTF(TOutilsEditeurRTF* Outil, QObject* Parent);
  TOutilsEditeurRTF* Outil() const { return FOutil.get(); }

private:
  std::unique_ptr<TOutilsEditeurRTF> FOutil;
};

class TFormEditeurRTFEtendu : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormEditeurRTFEtendu(QWidget* Parent = nullptr);
  ~TFormEditeurRTFEtendu() override;

  // ---- Properties ----
  std::string TexteRTF() const;
  // Loads an RTF text (a text that does not read raises EConvertError, the document unchanged).
  void SetTexteRTF(const std::string& Valeur);
  const std::string& Document() const { return FDocument; }
  void SetDocument(const std::string& Valeur) { OuvrirFichier(Valeur); }
  bool DocModifie = false;
  TModeUtilisation ModeUtilisation = TModeUtilisation::tmuUnFichier;
  std::function<void(TFormEditeurRTFEtendu&)> SurFermetureFenetre;
  bool EstVide() const;
  bool SupprimerMenuOutils = true;
  TCodeCommentaireRTFEvnt SurCodeCommentaire;
  bool TexteRTFCorrecte = true;

  // ---- Review notes ----
  // Recipient-note mode: the automatic synthesis of the notes the recipient receives, above its note.
  bool AfficherNoteAuto = false;
  bool ParamNoteCalcul = false;  // the calculation notes join the synthesis
  std::string CodeDestinataire;
  // 0 N, 10 N+1, 1 to 9 the past exercises (read only).
  int ExerciceAfficher = 0;
  // Cycle-note mode: the note of CycleEnCours for the exercise chosen in ComboBoxExercices.
  bool AfficherNoteCycle = false;
  std::string CycleEnCours;
  TKELTable* TableNOTECYCLE = nullptr;
  TKELTable* TableCYCLE = nullptr;
  TKELTable* TableCYCLE_VAL_SURV = nullptr;
  bool FonctionRSUPAutoriser = false;  // the user holds the supervision right
  // Loads the cycle's note of the exercise into the document. Errors are logged and raised.
  void ChargerNoteCycle(int Exercice, const std::string& Cycle);
  // Stores the shown cycle note (N or N+1) and withdraws the cycle's marks of that exercise.
  void EnregistrerNoteCycle();
  // The exercise list's choice of an entry (0 N, 1 N+1, k >= 2 the past exercise k - 1).
  void ChangerExercice(int Entree);
  // Rebuilds the automatic synthesis of the shown exercise.
  void ChargerNotesAuto();
  // The synthesis followed by the note, as one rich text.
  std::string ChargerNoteAutoWPRichtText() const;

  // ---- Operations ----
  void AjouterOutil(TOutilsEditeurRTF* Outil);
  void SupprimerOutil(TOutilsEditeurRTF* Outil);
  void OuvrirFichier(const std::string& NomFic);
  // Names the file a new document is saved to, without reading it.
  void NommerDocument(const std::string& Nom);
  void EnregistrerFichier(const std::string& Nom);
  bool DemanderEnregistrement();
  void Imprimer();
  void Apercu();
  void InsererSautDePage();
  void InsererChamp(const std::string& Instruction);
  void LargeurColonne();
  void HauteurLigne();
  void FractionnerTableauCourant();
  void InsererTableau(int Lignes, int Colonnes);
  void MettreAJourEtats();
  int Zoom() const { return FZoom; }
  void SetZoom(int Valeur);
  static int NombreEditeursVisibles();
  // The close query and the closing steps: the result is OK when the question saved the document.
  void done(int Resultat) override;

  // ---- Dialogs the tests answer (the platform's by default) ----
  // Save-as: the chosen file, empty when cancelled.
  static std::function<std::string(QWidget* Parent, const std::string& Dossier)> DialogueEnregistrerSous;
  // Open: the chosen file, empty when cancelled.
  static std::function<std::string(QWidget* Parent)> DialogueOuvrir;
  // Shows the preview of a printed document.
  static std::function<void(QWidget* Parent, QTextDocument& Imprime)> DialogueApercu;
  // Whether a printer is installed; the print dialog then prints, false when cancelled.
  static std::function<bool()> ImprimanteInstallee;
  static std::function<bool(QWidget* Parent, QTextDocument& Imprime)> DialogueImprimer;

  // ---- Controls ----
  QMenuBar* MenuBar = nullptr;
  QMenu* MenuFichier = nullptr;
  QMenu* MenuInsertion = nullptr;
  QMenu* MenuFormat = nullptr;
  QMenu* MenuTableau = nullptr;
  QMenu* MenuSignets = nullptr;
  QMenu* MenuOptions = nullptr;
  QMenu* MenuOutils = nullptr;
  QMenu* MenuAide = nullptr;
  QAction *ActionNouveau = nullptr, *ActionOuvrir = nullptr, *ActionEnregistrer = nullptr,
          *ActionEnregistrerSous = nullptr, *ActionMiseEnPage = nullptr, *ActionApercu = nullptr,
          *ActionImprimer = nullptr, *ActionQuitter = nullptr;
  QAction *ActionGestionSignets = nullptr, *ActionCreerSignet = nullptr, *ActionAfficherSignets = nullptr;
  QAction *ActionInsererColonne = nullptr, *ActionInsererLigne = nullptr, *ActionSupprimerTableau = nullptr,
          *ActionSupprimerColonne = nullptr, *ActionSupprimerLigne = nullptr, *ActionFractionner = nullptr,
          *ActionFusionner = nullptr, *ActionLargeurColonne = nullptr, *ActionHauteurLigne = nullptr;
  QAction *ActionCopier = nullptr, *ActionCouper = nullptr, *ActionColler = nullptr;
  QToolBar* BarreOutils1 = nullptr;
  QToolBar* BarreOutils2 = nullptr;
  // The document, laid out in pages of its page setup.
  TZoneTexteRTF* WPRichText = nullptr;
  TRegle* RegleHorizontale = nullptr;        // over WPRichText
  TRegleVerticale* RegleVerticale = nullptr;  // beside it
  // The toolbar's paragraph borders: each side, all, none, between the paragraphs, round them.
  QAction *ActionBordureHaut = nullptr, *ActionBordureBas = nullptr, *ActionBordureGauche = nullptr,
          *ActionBordureDroite = nullptr, *ActionBorduresToutes = nullptr, *ActionBorduresAucune = nullptr,
          *ActionBorduresInterieures = nullptr, *ActionBorduresExterieures = nullptr;
  QWidget* PanelNoteAuto = nullptr;
  QTextEdit* WPRichTextAuto = nullptr;
  QTextEdit* WPRichTextTotal = nullptr;  // the printed document, never shown
  QWidget* PanelExercice = nullptr;
  QComboBox* ComboBoxExercices = nullptr;
  QLabel* LabelAttention = nullptr;
  QStatusBar* StatusBar = nullptr;
  // The context menu as it stands after the last opening.
  QMenu* MenuContextuel = nullptr;
  void PreparerMenuContextuel();

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  std::string FDocument;
  std::string FTexteOrigine;
  int FZoom = 100;
  bool FFermetureAcceptee = false;
  int FEntreeExercice = 0;

  void CreerMenus();
  void InitialiserDocument();
  void InitialiserMiseEnPage();
  void AfficherMenus(bool Visible);
  void AppliquerMode();
  void AfficherZoom();
  void PreparerImpression();
  void AppliquerExercice();
  void ChoisirImage();
};

}  // namespace kel
