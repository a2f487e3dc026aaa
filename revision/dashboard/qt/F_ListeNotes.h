// "Edition des notes de révision": the print TFormListeNotes (function code "CENT", A4 portrait) over the blocks
// of revision/dashboard/EditionListeNotes.h, its chooser TFormChoixListeNote ("Edition des notes des comptes":
// by account or by cycle, the exercise or revision date, the accounts, categories and statuses, the display
// options; the check, the data prepared under its wait window, preview or print) and the registered editions
// TIQRListeNoteCycle (its parameter "start|end|no cycle note|only accounts with notes") and TIQRListeNoteCompte.
// Qt 6 Widgets, main thread, dossier and commons open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "revision/dashboard/EditionListeNotes.h"
#include "revision/dashboard/ListeNotes.h"
#include "revision/qt/IQRRevision.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormListeNotes : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormListeNotes(QWidget* Parent = nullptr);
  ~TFormListeNotes() override;

  TOptionsListeNotes Options;
  std::string RequeteNOTE;
  std::set<std::string> ListeCompte;
  // The main query's record filter: on at creation, off for a preview from the chooser.
  bool Filtre = true;
  // Reads the blocks; diNeant: whether there are some. Otherwise the information "Il n'y a aucune donnée à
  // imprimer pour cette sélection." without any, else the preview. AffichageNoteCycle back to true after.
  bool LancerEdition(TDestinationImpression TypeLancement);
  // The blocks read (what the report prints).
  bool Charger();
  const std::vector<TBlocListeNotes>& Blocs() const { return FBlocs; }
  TQuickRep& QuickRep() { return QuickRepListeNotes; }

  TQuickRep QuickRepListeNotes;

private:
  void Construire();
  const TBlocListeNotes& Bloc() const;
  std::vector<TBlocListeNotes> FBlocs;
  long FIndex = -1;
  TQRLabel *FTitre = nullptr, *FPeriode = nullptr, *FMonnaie = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
  std::array<TQRLoopBand*, 6> FBoucles{};
};

class TFormChoixListeNote : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixListeNote(QWidget* Parent = nullptr);
  ~TFormChoixListeNote() override;

  struct TGenre {
    QGroupBox* Groupe = nullptr;
    QCheckBox* Coche = nullptr;
    QRadioButton *Borne = nullptr, *Liste = nullptr;
    QLabel *LabelDebut = nullptr, *LabelFin = nullptr;
    QLineEdit *Debut = nullptr, *Fin = nullptr;
    QPushButton *BoutonDebut = nullptr, *BoutonFin = nullptr;
    QPlainTextEdit* Memo = nullptr;
    std::vector<std::string> Comptes;
  };
  std::array<TGenre, 3> Genres;
  QRadioButton *RadioComptes, *RadioCycles;
  QGroupBox* GroupBoxCycles;
  QLineEdit *EditCycleDebut, *EditCycleFin, *EditDate, *EditCategorie, *EditStatut;
  QPushButton *BitBtnCycleDebut, *BitBtnCycleFin;
  QLabel* LabelDate;
  QComboBox *ComboBoxExercice, *ComboBoxComptes;
  QCheckBox *CheckSeparation, *CheckTotal, *CheckUniquementSuspens, *CheckNonMouvementes, *CheckSansInventaire, *CheckDocuments,
      *CheckNotesClient, *CheckSansCollab, *CheckSansDate;
  QPushButton *BitBtnCategorie, *BitBtnStatut, *BitBtnApercu, *BitBtnImprimer, *BitBtnFermer;

  int ExerciceEnCours = 0;
  bool ParCycle = true;
  bool SpecifCatSta = false;
  bool AfficherNoteCycle = true;
  int PeriodeExercice = 0;

  // The controls back to the opening state (done at each showing).
  void Initialiser();
  void ModeClick();
  void CocheClick(int Genre);
  void TypeSelectionClick(int Genre);
  void ExerciceChange();
  void ComptesChange();
  void ChoisirStatuts();
  void ChoisirCategories();
  void ChoisirListe(int Genre);
  // The start "...": an account of the kind into the start edit. The end "...": the same for the end edit in
  // "Borne", the accounts picked in "Liste".
  void BoutonDebutClick(int Genre);
  void BoutonFinClick(int Genre);
  void ChoisirCycle(QLineEdit& Edit);
  // The print's document-name mask given the selection's bounds, dates and title.
  void RenseignerMasqueDocument();
  // The selection as the controls hold it.
  TSelectionListeNotes Selection() const;
  // The check: its warning and the focus on its control; false when refused (PeriodeExercice set otherwise).
  bool ControlerSelection(TSelectionListeNotes& S);
  // TMP_NOTE_BALANCE, its columns and rows, the print's main query, options and account list.
  void PreparerDonnees(const TSelectionListeNotes& S);
  // The selection checked and its data prepared: the print; null when the check refused it or the preparation was
  // abandoned.
  TFormListeNotes* EditionPreparee();
  // "&Aperçu..." and "&Imprimer"; false when nothing was shown or printed.
  bool Apercu();
  bool Imprimer();
  TFormListeNotes& Edition();

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  TOptionsListeNotes OptionsEdition(const TSelectionListeNotes& S) const;
};

// The print of the notes lists and its chooser shared by the program and the registered editions.
TFormListeNotes& FormListeNotes();
TFormChoixListeNote& FormChoixListeNote();

class TIQRListeNotes : public TIQRRevision {
public:
  TIQRListeNotes(std::string Classe, bool ParCycle, std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override { return FClasse; }
  void Preparer() override;
  // The pages, then the notes' list shows the cycle's notes again.
  void Executer() override;
  std::string TitreEdition() const override;
  TQuickRep& QuickRep() const;

protected:
  TQuickRep* RapportPrepare() const override { return &QuickRep(); }

private:
  std::string FClasse;
  bool FParCycle;
};

}  // namespace kel
