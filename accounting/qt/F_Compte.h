// "Plan comptable" on Qt 6 Widgets: the open dossier's non-collective accounts with their balances of N,
// N-1 and N-2 and the variations between them, the totals of the current account or of a selection below,
// searched by number or label, and the commands of the chart (add, modify, delete, third parties, tools).
// Every window that asks the user for an account opens it in picker mode through AfficherPlanComptable,
// possibly restricted to ranges of codes and a revision cycle: the chosen code and label come back, nothing
// on cancel. One instance per process (FormCompte), created on first use. The windows it opens that live
// above this library (ledger, notes, documents, entry, trial balance) come through TServicesPlanComptable,
// the third party card through OuvrirTiersCompte; a command whose window is not there is hidden. Its computations are
// accounting/PlanComptableListe.h's. Main thread only.
#pragma once

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounting/PlanComptable.h"
#include "accounting/PlanComptableListe.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TCycle;
class TEditRacine;
class TModeleComptes;

// The windows of the chart's commands that live above this library; each optional.
struct TServicesPlanComptable {
  // The account's ledger, shown modally, in line-selection mode and closed by Escape as asked: the entry line
  // chosen there on OK, -1 for none.
  std::function<int32_t(const std::string& Compte, bool SelectionLigne, bool FermerEchap)> GrandLivre;
  // The account's notes.
  std::function<void(const std::string& Compte)> Notes;
  // A new entry (F10).
  std::function<void()> SaisieEcriture;
  // The search of entries by amount in selection mode, the entries opened from its results with the viewer's
  // management as Revision asks: true on OK, with the account of the line the results were left on.
  std::function<bool(bool Revision, std::string& Compte)> RechercheSomme;
  // The trial-balance print of the selected customers, suppliers and general accounts.
  std::function<void(const std::vector<std::string>& Clients, const std::vector<std::string>& Fournisseurs,
                     const std::vector<std::string>& Generaux)>
      EditionBalance;
  // The account's stored documents ("Documents GED par compte"): the account that window ended on.
  std::function<std::string(const std::string& Compte)> Documents;
};
void DefinirServicesPlanComptable(TServicesPlanComptable Services);

class TFormCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCompte(QWidget* Parent = nullptr);
  ~TFormCompte() override;

  bool Selection() const { return FSelection; }
  void SetSelection(bool Valeur);
  // The account to position on when shown; in picker mode, the chosen account after closing.
  std::string CptCode;
  // The code of the list's current row (empty when none).
  std::string CodeComptePC() const;
  // Passed on to the ledger: a line may be chosen there (then the window closes with OK and LeCode holds
  // it), Escape closes it. Both reset when the window closes, as is AfficherBtnGrandLivre (true).
  bool SelectionLigne = false;
  bool FermerEchap = false;
  bool AfficherBtnGrandLivre = true;
  // The entry line chosen in the ledger, -1 when none.
  int32_t LeCode() const { return FLeCode; }

  // Browse mode, shown modally.
  int AfficherFeuille();
  // A picker call on the ranges (Liste: the list form, else Tableau) and cycle: true on OK with the code and
  // label chosen, false (both emptied) otherwise; the warning about the right "CPLC" and false untouched
  // without it.
  bool Choisir(const std::string& CompteChercher, const TFiltreCompte* Tableau, const std::vector<std::string>* Liste,
               char Cycle, std::string& CptSel, std::string& LibCptSel);

  // What the window does when it shows (also run by AfficherFeuille and the picker).
  void Preparer();
  void AppliquerFiltres();
  void RechargerComptes();
  // Sorts by number (column 0) or by label (column 1).
  void Trier(int Colonne);
  // The search of the field of the current sort.
  void Rechercher(const std::string& Texte);
  void AfficherSoldes(bool Recalculer);
  void SelectionnerTous();
  void AllerA(const std::string& Code);
  // Reloads the note markers of the "Note" column.
  void RafraichirListesNote();
  // A multi-window ledger changed entries: the balances and the list read again, unless another window is
  // modal above this one.
  void RafraichirDepuisGrandLivre();
  // A double click in the list (and Space): the choice in picker mode, else the ledger.
  void DoubleClic();
  // The commands.
  void Ajouter();
  void Modifier();
  void Supprimer();
  void CreerTiers();
  void OuvrirTiers();
  void EditionBalance();
  void Documents();
  // "Rec&h. ecr...": the search by amount; with "Sa&isie ecr..." offered, the balances and the list read again and
  // the list on the account found.
  void RechercherSomme();

  int NbLignes() const;
  std::string CodeLigne(int Ligne) const;

  QTableView* DBGridCOMPTE;
  QCheckBox* CheckSoldes;
  QCheckBox* CheckInactifs;
  QCheckBox* CheckAvance;
  QLabel* LabelRech;
  TEditRacine* EditRacine;
  QLineEdit* EditLibelle;
  QTableWidget* StringGridSoldes;
  QLabel* LabelNbComptesSel;
  // Shown while the balances of a multi-selection are summed.
  QProgressBar* ProgressBar;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnModifier;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnGrandLivre;
  QPushButton* BitBtnNotes;
  QPushButton* BitBtnDoc;
  QPushButton* BitBtnSaisie;
  QPushButton* BitBtnRechSomme;
  QPushButton* XPBitBtnEditionBalance;
  QPushButton* XPBitBtnTiers;
  QPushButton* CBoutonListeOutil;
  QPushButton* BitBtnFermer;
  QMenu* MenuOutils;
  QAction* ActionCreationTiers;

  TModifCompte ModifCompte;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  // The label column takes the width the other columns leave (less 50, at least 80); the totals' columns
  // share their grid's width.
  void AjusterColonnes();
  void ChargerComptes();
  void MajBoutonFermer();
  void CumulerSoldesCompte(int Ligne, bool MajBoutons);
  // Traiter(0) to Traiter(Nombre - 1) behind the progress bar, the list's controls disabled meanwhile.
  void AvecProgression(int Nombre, const std::function<void(int)>& Traiter);
  void GererBoutonTiers(const std::string& Code);
  void EcrireTotaux();
  int LigneCourante() const;
  std::vector<int> LignesSelectionnees() const;
  void Visibilites();

  bool FSelection = false;
  bool FAbonneGL = false;
  int32_t FLeCode = -1;
  bool FSupplement = false;
  const TFiltreCompte* FTableau = nullptr;
  const std::vector<std::string>* FListe = nullptr;
  char FCycle = ' ';
  const TCycle* FCycles = nullptr;
  int FTri = 0;
  std::string FCptCodeEnCours;
  std::vector<TLigneCompte> FComptes;
  std::set<std::string> FNonSoldes;
  std::map<std::string, int32_t> FTiers;
  std::set<std::string> FSuspens, FNotes;
  TLstValBalCpt FListeVal;
  TTotauxSoldes FTotaux;
  TModeleComptes* FModele;
};

// The process's one chart window (made on first use) and its release (the tests' reset).
TFormCompte& FormCompte();
void LibererFormCompte();

// The picker: the whole chart, one range, up to 16 ranges, or any number of ranges "lower;upper"; true
// with the chosen code and label on OK.
bool AfficherPlanComptable(const std::string& CompteChercher, std::string& CptSel, std::string& LibCptSel);
bool AfficherPlanComptable(const std::string& CompteChercher, const std::string& CompteDebut, const std::string& CompteFin,
                           std::string& CptSel, std::string& LibCptSel, char Cycle = ' ');
bool AfficherPlanComptable(const std::string& CompteChercher, const TFiltreCompte& Filtre, std::string& CptSel,
                           std::string& LibCptSel, char Cycle = ' ');
bool AfficherPlanComptable(const std::string& CompteChercher, const std::vector<std::string>& Filtre, std::string& CptSel,
                           std::string& LibCptSel, char Cycle = ' ');

}  // namespace kel
