// The analytic revision window "Révision analytique": on its "Mode balance" page the sections with live
// postings up to the revised period's end, their balances of N, N-1, N-2 and N+1 and their revision and
// supervision marks (RevisionAnalytique.h), the progress of both, the transfer of a section's postings, the
// change of a section's split, the search of a section and the analytic editions; on its "Mode grand-livre"
// page the postings of the current section over N or an archived exercise with their running balance, the
// section's balances of N to N-4, and for N the transfer of a posting, the marks, the copy of a posting
// into its account's computed notes and the notes of its entry and account. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/RevisionAnalytique.h"

namespace kel {

class TFormBalanceAna;
class TFormGrandLivreAna;
class TFormEditionCleRepart;
class TFormEditionSectionAna;
class TFormEditionSectionAnaNonHierarchique;
class TFormSelectionSomme;
class TBoutonGED;
class TPaniere;

// The entry form of the dossier's entry mode (the grid or the journal form) opened on a journal with no entry
// selected, returning once the user has closed it. The entry forms stand above this library: the windows'
// start-up fills it; until then "Saisie des écritures..." is not offered.
using TSaisieEcrituresRevAna = std::function<void(const std::string& Journal)>;
void DefinirSaisieEcrituresRevAna(TSaisieEcrituresRevAna Saisie);
bool SaisieEcrituresRevAnaInstallee();

// The notes window of an account on an exercise (0: N, k: N-k, the period list's index), returning once the
// user has closed it. The account notes windows stand above this library: the windows' start-up fills it; until
// then "Notes de compte..." stays disabled.
using TNotesCompteRevAna = std::function<void(const std::string& Compte, int Exercice)>;
void DefinirNotesCompteRevAna(TNotesCompteRevAna Notes);
bool NotesCompteRevAnaInstallees();

class TFormRevAna : public QDialog {
  Q_OBJECT
public:
  explicit TFormRevAna(QWidget* Parent = nullptr);
  ~TFormRevAna() override;

  // Everything loaded again, then the window shown modally.
  int AfficherFeuille();

  // The grid's columns.
  enum TColonne {
    colIndicateur, colN1, colN2, colN3, colLib, colRev, colCollab, colSuperv, colDebit, colCredit, colSolde,
    colSoldeNm1, colSoldeNm2, colSoldeNp1, colCode, NbColonnes
  };

  QTabWidget* PageControl;
  QWidget *TabSheetBalance, *TabSheetGrandLivre;
  QProgressBar *KelProgressBarRevision, *KelProgressBarSuperv;
  QLabel *LabelPourcentRevision, *LabelPourcentSuperv;
  QPushButton* BitBtnTransfert;
  QTableWidget* DBAdvGridSection;
  QMenu* PopupMenuSection;
  QAction *ActionRevision, *ActionSupervision, *ActionModeGrandLivre, *ActionEditionBalance, *ActionEditionGrandLivre,
      *ActionVentilation, *ActionSaisieEcritures;
  QPushButton *BitBtnEditions, *BitBtnPositionnement, *BitBtnFermer;
  QMenu* PopupMenuEditions;
  QAction *ActionEditionSections, *ActionEditionCles;

  // The ledger page.
  enum TColonneGL {
    glDate, glJournal, glPiece, glFacture, glCompte, glLibelle, glDebit, glCredit, glGed, glSolde, glDevise, glTaux,
    glDebitOrg, glCreditOrg, NbColonnesGL
  };
  std::array<QLabel*, 3> LabelsCodes;
  QLabel* LabelLibelleSection;
  QComboBox* ComboBoxPeriode;
  QTableWidget *StringGridSoldes, *DBGridMouvement;
  QPushButton *BitBtnSaisieEcr, *BitBtnTransfertImputation, *BitBtnReviserSection, *BitBtnSuperviser, *BitBtnTrfNotes, *BitBtnNotes,
      *BitBtnEditionGL, *BitBtnVisuEcr, *BitBtnModifLib, *BitBtnRechEcriture, *BitBtnVoirFacture;
  TBoutonGED* BoutonGED;
  // The menu of "N&otes...".
  QMenu* PopupMenuNotes;
  QAction *ActionNotesCompte, *ActionNotesPiece;
  // The navigator on the section list: first, previous, next, last.
  QPushButton *BitBtnSectionPremiere, *BitBtnSectionPrecedente, *BitBtnSectionSuivante, *BitBtnSectionDerniere;
  // "Avancé": the entry of the current posting and the split of the entry line under the cursor.
  enum TColonneEcr {
    ecDate, ecJournal, ecPiece, ecFacture, ecCompte, ecLibelle, ecDebit, ecCredit, ecDevise, ecDebitOrg, ecCreditOrg,
    NbColonnesEcr
  };
  QCheckBox* CheckBoxAvance;
  QWidget* PanelAvance;
  QTableWidget *DBGridEcriture, *DBGridVentilAna;
  std::vector<TMouvementRevAna> Mouvements;
  std::vector<TLigneEcritureRevAna> LignesEcriture;
  std::vector<TVentilationRevAna> Ventilation;
  int CodeEcriture = 0;
  int Periode = 0;
  int ChampTri = glDate;
  bool TriDescendantGL = false;

  // The ledger page on the current section, period N.
  void AfficherModeGrandLivre();
  // The postings of the shown section over the chosen period, the balances, the actions enabled for N.
  void RafraichirModeGL();
  void ActiverBoutonsModeGL(bool Actif);
  void TrierMouvements(int Colonne);
  void TransfertImputation();
  void TransfererNotes();
  // The notes of the current posting's account; afterwards the page read again on the posting.
  void OuvrirNotesCompte();
  // The note of the current posting's entry (a slip journal's: of its line).
  void OuvrirNotePiece();
  // The entry of the current posting in the viewer; afterwards the list read again and the posting current.
  void VoirEcritureMouvement();
  // The label of the current posting (or of its whole entry) changed; the page read again on the posting.
  void ModifierLibelle();
  // The amount search on the current posting's amount; afterwards the list and the page read again.
  void RechercherEcriture();
  // The document navigator on the current posting's document while the button is down.
  void VoirFacture(bool Enfonce);
  // The lines of the current posting's entry, read again only when the entry changed.
  void ChargerLignesEcriture();
  // The section list moved by the navigator (-2 first, -1 previous, 1 next, 2 last); the page follows it.
  void NaviguerSection(int Sens);

  TDateTime DateFinN = 0;
  bool MultiDevise = false;
  int NivAna = 1;
  bool AnaHierarchique = true;
  std::string LibNiv1, LibNiv2, LibNiv3;
  TListeSectionsRevAna Liste;

  // The section list loaded again in the wait window; the current row kept by its codes when still listed.
  void ChargerSections();
  void BasculerRevision(bool Marquer);
  void BasculerSupervision(bool Marquer);
  void MettreAJourAvancement();
  void TransfertSection();
  void ModifierVentilation();
  void Positionnement();
  void EditionBalance();
  void EditionGrandLivre();
  // On the ledger page, the shown section's codes joined by "/"; empty on the balance page.
  std::string SectionDuGrandLivre() const;
  // The entry form on the revision journal; afterwards the list is loaded again and the kept section current.
  // False when no section was current or the kept one is no longer listed.
  bool OuvrirSaisieEcritures();
  // The row of the section of these codes down to the deepest level given; -1 when none.
  int PositionnerSection(const std::string& N1, const std::string& N2, const std::string& N3) const;
  // The row of exactly these codes; -1 when not listed.
  int LigneSection(const std::string& N1, const std::string& N2, const std::string& N3) const;
  // The grid sorted on a column: ascending when newly chosen, else the other way.
  void TrierColonne(int Colonne);

protected:
  void showEvent(QShowEvent* Evenement) override;
  void keyPressEvent(QKeyEvent* Evenement) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void done(int Resultat) override;

private:
  void FormShow();
  void RemplirGrille();
  void SuivanteApresMarque(int Ligne);
  void AfficherSoldesPeriodes();
  void RemplirMouvements();
  void AppliquerTriMouvements();
  int MouvementCourant() const;
  void ApresDeplacementMouvement();
  void RemplirVentilation();
  // The page read again on the current period, then on the posting of this entry line when still listed.
  void RafraichirSurMouvement(int ECode);
  // The section of these codes made current again; false, with the refusal, when it is no longer listed.
  bool RetrouverSection(const std::string& N1, const std::string& N2, const std::string& N3);
  void ActiverCommandes();
  int LigneCourante() const;

  TPeriodesAnterieuresAna FAnterieures;
  bool FEnOuverture = false;
  int FColonneTri = colN1;
  bool FTriDescendant = false;
  std::unique_ptr<TFormBalanceAna> FBalance;
  std::unique_ptr<TFormGrandLivreAna> FGrandLivre;
  std::unique_ptr<TFormEditionSectionAna> FEditionSections;
  std::unique_ptr<TFormEditionSectionAnaNonHierarchique> FEditionSectionsNonHierarchique;
  std::unique_ptr<TFormEditionCleRepart> FEditionCles;
  std::unique_ptr<TFormSelectionSomme> FRechercheSomme;
  std::unique_ptr<TPaniere> VoirFactures;
};

}  // namespace kel
