// The account notes window on Qt 6 Widgets: the text notes and the computed notes of an account for a chosen
// exercise (N, N+1, and the past exercises N-1... when the account has notes on them, read-only), added, changed
// and deleted in an edit panel with category, status and done mark (and the formula of a computed note, whose
// value and the total are shown; both hidden from a company working in its own web access); its client note
// (shown on a dossier kept through the company access or in client-access mode) and, for a customer or
// supplier account, the follow-up of that third party, each saved when the window closes (an emptied memo
// deletes its row); the recipients' tabs of its base (not in client-access mode). One shared modal window
// ("FormNotesCompte"), or up to 50 modeless copies side by side ("FormNotesCompte_1"...). Main thread, dossier
// open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "revision/NotesCompte.h"
#include "revision/qt/FicheNotesCompte.h"
#include "revision/qt/FrameNote.h"

namespace kel {

// Opens or brings forward the notes window of the account on the exercise offset (0 N, 1 to 9 N-1 to N-9, 10
// N+1): a multi-window copy already open on the account is refreshed and brought to the front; otherwise a new
// copy (MultiFenetre) or the shared window, shown modal (centred on Centrer when given). Errors: "Impossible
// d'ouvrir une note sans compte !" for no account, "Compte "%s" non trouvé !" for an account the chart lacks;
// fifty copies open: the warning, and nothing opens.
void OuvrirNoteCompte(const std::string& Compte, int ExerciceNote = 0, bool MultiFenetre = false, QWidget* Centrer = nullptr);
// True when a multi-window copy of the account is open and visible.
bool NoteCompteOuverte(const std::string& Compte);
// Closes the first multi-window copy of the account; true when it closed one.
bool FermerNoteCompte(const std::string& Compte);
// Closes every multi-window copy.
void FermerNotesCompteMultiFenetrage();
int NbNotesCompteVisibles();

// One tab of notes of the window, also embeddable elsewhere: the text notes (Calcul false) or the computed notes
// (with the formula's value and the total) of the account and offset, listed in a grid (a text of more lines
// than 3 in the notes window, 2 elsewhere, cut with " [...]") and edited one at a time in the panel below it. Its
// context menu copies, cuts and pastes the selected notes through the process-wide buffer (also between the two
// kinds), copies them to N from another exercise, deletes one or all of them, exports the list to a CSV file on
// the desktop and sends them to a recipient's or the cycle's note (TFrameNote).
class TCadreNotesCompte : public TFrameNote {
  Q_OBJECT
public:
  TCadreNotesCompte(bool Calcul, QWidget* Parent = nullptr);

  const bool Calcul;
  QTableWidget* GridNotes;
  QPushButton *BitBtnAjouter, *BitBtnModifier, *BitBtnSupprimer;
  QLabel* StaticTextTOTAL = nullptr;  // computed notes only
  QWidget* PanelEdition;
  QPlainTextEdit* MemoTexte;
  QLineEdit* MemoFormule = nullptr;  // computed notes only
  QLineEdit* EditCalculatrice = nullptr;  // over the formula after F12
  QComboBox* ComboBoxCategorie;
  QRadioButton *RadioAucun, *RadioSuspens, *RadioPermanente;
  QCheckBox* CheckBoxTerminee;
  QPushButton *BitBtnValider, *BitBtnAnnuler;
  QAction *MenuSupprimerTout, *MenuExporter;

  // Shows the notes of the account and offset (the edit panel closed).
  void ConnecterCompte(const std::string& Compte, int Exercice);
  void ChargerCategories(const std::vector<std::pair<std::string, std::string>>& Categories);
  const std::vector<TNoteTexteCompte>& Notes() const { return FNotes; }
  bool EnEdition() const { return FCodeEdite >= 0; }
  bool TexteVide() const;
  const char* MessageTexteVide() const;

  void AjouterNote();
  void ModifierNote();
  void SupprimerNote();
  // Saves the note of the edit panel: true when written. A blank text refuses with a warning when Bouton
  // (the "&Valider" button), and otherwise drops the edit. Otherwise a new or changed note asks "Une note de
  // compte est déjà en cours de modification, voulez-vous enregistrer cette note avant de continuer ?": Yes
  // saves, No drops the edit, Cancel goes on editing (NoteEchap); an unchanged note asks nothing.
  bool ValiderNote(bool Bouton);
  bool Valider() override { return ValiderNote(false); }
  void AnnulerNote();
  // A click on the "Terminée" cell of a note in suspense or permanent turns its done mark over, whatever the
  // exercise.
  void CliquerCellule(int Ligne, int Colonne);

  // A click on the category or status cell of a note of N or N+1 edits it in place: the choice is written at
  // once (ChangerCategorieNote, ChangerStatutNote).
  void EditerEnPlace(int Ligne, int Colonne);
  // A click on the title of the text, category, status or done column sorts by it, descending first ("<"),
  // then ascending (">").
  void Trier(int Colonne);
  // The calculator's Enter: the expression's value (empty taken as 0) rounded to cents becomes the formula;
  // "Erreur de syntaxe dans la formule de calcul !" and "0" when it cannot be computed.
  bool Calculer();

  // The selected notes, or the current one (with a text) when none is selected.
  std::vector<TNoteTexteCompte> NotesSelectionnees() const;
  // Fills the copy buffer with them (revision/CopieNotesCompte.h) and returns it.
  const std::vector<std::string>& CopierNotesSelectionnees(bool Couper = false);
  void CollerNotes();
  void CopierSurN();
  // The context "Supprimer" (the current note, after its question) and "Supprimer toutes les notes...".
  void SupprimerNoteCourante();
  void SupprimerToutesLesNotes();
  // "Exporter sous Excel": the notes as a CSV file on the desktop, handed to the desktop opener; false when
  // there is no note (the error said) or nothing was written.
  bool ExporterNotes();

  std::string TexteLigneNote() const override;
  std::string LibelleStatutNote() const override;
  std::string LireInfoNote(const std::string& Code) override;
  // The first Lignes lines of a text, the last of them followed by " [...]" when the text has more.
  static std::string TexteCourt(const std::string& Texte, int Lignes);
  // The icon of an open point in suspense (icon 407 of the theme's working set) or of an open permanent note
  // (408), the program's own picture where the set lacks it; none for a done note or one without status.
  static QIcon IconeStatut(const TNoteTexteCompte& Note);

protected:
  void ConnecterNote() override;
  void DeconnecterNote() override;
  void AutoriserSaisieNote(bool Autoriser) override;
  void CommandeAnnuler() override {}
  void CommandeCouper() override { CopierNotesSelectionnees(true); }
  void CommandeCopier() override { CopierNotesSelectionnees(false); }
  void CommandeColler() override { CollerNotes(); }
  void CommandeSupprimer() override { SupprimerNoteCourante(); }
  void CommandeToutSelectionner() override { GridNotes->selectAll(); }
  bool CopieSurNPossible() const override { return true; }
  void CommandeCopierSurN() override { CopierSurN(); }
  void PreparerCodeNote() override;
  void MenuPrepare() override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool Modifiable() const { return Exercice() == 0 || Exercice() == 10; }
  int ColonneCategorie() const { return Calcul ? 2 : 1; }
  int ColonneIcone() const { return ColonneCategorie() + 1; }
  std::string LibelleCategorie(const std::string& Code) const;
  const TNoteTexteCompte* NoteCourante() const;
  void Charger();
  // The note of that row in the edit panel (nothing when its category is unknown).
  void ChargerNoteEditee(int Ligne);
  // Another row chosen while a note is being edited.
  void ChangerLigne(int Ligne, int Precedente);
  // The notes in the order of the sorted column, when there is one.
  void TrierNotes();
  void Afficher();
  void MajBoutons();

  int FHauteurLigne = 0;  // the grid's default row height, before the factor
  int FCodeEdite = -1;  // -1 panel closed, 0 adding, otherwise the note's key
  std::string FTexteInitial;  // the text of the note edited when it was opened
  bool FChangementLigne = false;
  int FCourante = -1;   // the note LireInfoNote chose, else the grid's current row
  bool FCollesOuSupprimees = false;
  bool FCategoriesChargees = false;
  int FColonneTri = -1;
  bool FTriCroissant = false;
  std::vector<TNoteTexteCompte> FNotes;
  std::vector<std::pair<std::string, std::string>> FCategories;
};

// The text notes frame and the computed notes frame.
class TFrameNoteCpt : public TCadreNotesCompte {
  Q_OBJECT
public:
  explicit TFrameNoteCpt(QWidget* Parent = nullptr) : TCadreNotesCompte(false, Parent) {}
};
class TFrameNoteCalcul : public TCadreNotesCompte {
  Q_OBJECT
public:
  explicit TFrameNoteCalcul(QWidget* Parent = nullptr) : TCadreNotesCompte(true, Parent) {}
  // The total of the values shown, "#CALCUL" when one of them cannot be computed.
  std::string CalculerTotal() const { return TotalNotesCalcul(Notes()); }
};

class TFormNotesCompte : public TFicheNotesCompte {
  Q_OBJECT
public:
  explicit TFormNotesCompte(QWidget* Parent = nullptr);

  const std::string& CptCode() const { return FCptCode; }
  void SetCptCode(const std::string& Valeur) { FCptCode = Valeur; }
  int IndiceMF = 0;
  bool ModeMultiFenetrage = false;
  // The exercise offset shown.
  int Exercice() const { return FExercice; }
  // Reloads the notes and the memos of the account (pending edits saved first).
  void Rafraichir();

  QTabWidget* PageControlNotes;
  QWidget *TabSheetNoteClient, *TabSheetSuiviTiers;
  TFrameNoteCpt* FrameNoteCpt;
  TFrameNoteCalcul* FrameNoteCalcul;
  QPlainTextEdit *MemoNoteClient, *MemoSuiviTiers;
  QTabBar* TabControlDestinataires;
  // Whether the account's notes are printed with its ledger (CPT_NOTE_IMPGL), and only its unlettered entries
  // (CPT_NOTE_LET, for a letterable account): shown for N and N+1, written to the account when the window closes.
  QCheckBox *CheckBoxImprimerGL, *CheckBoxNonLettrees;
  QLabel* LabelAideNonLettrees;
  QComboBox* ComboBoxExercice;
  QLabel* LabelAnterieur;
  QPushButton* BitBtnFermer;

  // The offsets of the exercise list's items.
  const std::vector<int>& ExercicesListe() const { return FExercices; }

protected:
  void showEvent(QShowEvent* Event) override;
  // N and N+1: Ctrl+Alt+A adds a note in the active notes tab, Ctrl+Alt+M opens its current note, Ctrl+Alt+S
  // deletes it.
  void keyPressEvent(QKeyEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void RemplirExercices();
  void ChoisirExercice(int Index);
  void MajOnglets();
  TCadreNotesCompte* CadreActif() const;

  void MajCasesGL();
  void CocherImprimerGL(bool Coche);
  void EnregistrerCasesGL();

  std::string FCptCode;
  int FExercice = 0;
  bool FCharge = false;
  bool FNoteClientVisible = false;
  bool FLettrable = false, FImpGLStocke = false, FLetStocke = false;
  bool FDossierLibre = true;  // not partly locked
  std::vector<int> FExercices;
};

}  // namespace kel
