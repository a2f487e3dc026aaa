// The firm's bank-statement desk (TFormKELBanque, "Intégration des relevés bancaires") on Qt 6 Widgets: the
// statements of one dossier at a time (the open one, one chosen in the dossier filter, or those no dossier owns
// yet) in a grid the user ticks and sorts by its titles, and the commands that open a statement for allocation
// under a hold, assign, re-balance, delete, mark as transferred, transfer, merge (ticked, between two dates, by
// month) and import. In reconciliation mode it is the statement chooser of the bank reconciliation: the chosen
// statement's code, last day and closing balance are handed back. The rules live without windows in
// accounting/bank/BureauReleves.h; the window is made once through the form registry (FormKELBanque()).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounting/bank/BureauReleves.h"
#include "accounting/bank/ExportKELBanque.h"
#include "foundation/KELTypes.h"
#include "ui/FormIntErreurs.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormKELBanqueSaisie;
class TFormKELBanqueSelectTransf;
class TFormKELBanqueChSolde;

class TFormKELBanque : public TFicheBDD {
  Q_OBJECT
public:
  // The grid's columns, in order.
  enum TColonne {
    cSelect, cCab, cDos, cBqeLib, cBqeCpt, cJnl, cPerd, cPerf, cSldd, cSldf, cAvanc, cTransfert, cTache, cNomFic, cUtilisateur,
    cCode, cNombre
  };

  explicit TFormKELBanque(QWidget* Parent = nullptr);
  ~TFormKELBanque() override;

  // ---- Reconciliation mode (set before showing; read after an OK) ----
  bool FRapprochement = false, FSelectionReleveRapp = false;
  std::string FJournalTresorerie;
  int32_t FCodeReleve = -1;
  std::string FDateFinReleve;
  Currency FSoldeFinReleve;

  // ---- State ----
  bool AfficherNonAffectes = false, ToutAutoriser = false;
  std::string CabFiltre;
  int ColumnTri = -1;
  bool TriDescendant = true;  // the sort of the clicked title (the period start, descending, at first)
  TSelectionReleves Selection;
  std::set<int32_t> Taches;
  std::vector<TReleveBureau> Releves;  // the rows shown, in their order
  TBanquesCabinet Banques;
  TFormIntErreurs Erreurs;
  TComptabilisationAuto ComptaAuto;

  // The dossier chooser of the filter and of the assignment (firm, dossier): true with a choice. Default: the
  // record chooser "Sélection" over the dossiers the user may see.
  std::function<bool(bool AvecNonAffecte, std::string& Cab, std::string& Dos)> ChoisirDossier;

  // The JeDeclare portal's statement files of the period fetched into the reception folder. Default: the
  // portal reader under the publisher name of the installation (EditeurJeDeclare) and the software "Ledgora".
  std::function<void(TDateTime Debut, TDateTime Fin, bool NonRecuperes)> LireJeDeclare;
  // Retrieval through a web service (0: JeDeclare, 1: Sycomore), then the reception folder's files added.
  void RecupererParService(int Service);
  // The import windows of the "&Ajouter" menu, then the list reloaded.
  void Importer(int Format);
  void Parametrer();
  // At the showing, for a dossier on the bank-account service: its movements not yet integrated offered.
  void OffrirServiceBancaire();

  // Releases a basket document the lines of a deleted statement held. Default: through the basket of the
  // client-platform component, made on first need, when the firm works with it.
  std::function<void(int64_t DocId)> LibererDocumentPaniere;

  // ---- Operations ----
  void ChargerGrille(bool Rafraichir);
  void ActualiserBoutons();
  const TSelectionReleves& ObtenirRelevesSelectionnes();
  // The selected statements, unless there is none (MsgAucun shown) or the selection has the mark Refus
  // (MessageRefus shown).
  std::optional<TSelectionReleves> SelectionAdmise(bool TSelectionReleves::*Refus, const char* MessageRefus);
  void CocherTous(bool Cocher);
  void ChargerJournaux();
  bool ControlerDroitsDossier(const std::string& Dossier);
  void ComptabiliserRelevesEnAttente();
  // The current row (-1 for none) and its statement.
  int LigneCourante() const;
  const TReleveBureau* ReleveCourant() const;

  // ---- Commands ----
  void Modifier();
  void Selectionner();
  void AffecterDossier();
  void ChangerSoldes();
  void Supprimer();
  void MarquerTransfere();
  void Transferer();
  void TransfererFichier(TFormatExportKELBanque Format);
  void Fusionner();
  void FusionnerEntreDeuxDates();
  void FusionParMois();
  void AffectationAutomatique();
  // "Bqes. Dossiers...": the bank record of the current statement's account in the open dossier.
  void BanqueDossier();
  // "Contrôle des comptes bancaires dupliqués...": the accounts several dossiers hold, on request.
  void ControlerComptesDupliques();
  // At the first showing with a dossier open: the dossier's IBANs other dossiers hold too.
  void ControlerComptesDupliquesDossier();
  // "Relevé de la banque...": the ticked statements in one preview (each dossier's rights checked), else the
  // current one.
  void ImprimerReleves();
  // Allocates and validates every statement of the dossier not validated yet, then the posting pass.
  void VentilationAutomatique();
  // The right button released on a cell (the "Tâche" column: request removal, else hold release).
  void ClicDroit(int Ligne, int Colonne);
  void TitreClique(int Colonne);

  // ---- Controls ----
  QTableWidget* DBGridKELBanque;
  QPushButton *XPBitBtnFermer, *XPBitBtnSelectionTous, *XPBitBtnDeselectionTous, *CBoutonListeTransfert, *CBoutonListeEdition,
      *XPBitBtnSelectionner, *CBoutonListeOutils, *XPBitBtnModif, *XPBitBtnChDos, *CBoutonListeParametre, *CBoutonListeAjout,
      *XPBitBtnChSolde, *XPBitBtnSupprimer, *XPBitBtnFusionner, *XPBitBtnFusionMois, *XPBitBtnBqeDossier;
  QGroupBox* RadioGroupTrf;
  QRadioButton *RadioUniquementTransferes, *RadioEviterTransferes, *RadioTous;
  QCheckBox* CheckBoxEnCours;
  QLabel* LabelJnl;
  QComboBox* ComboBoxJnl;
  QGroupBox* GroupBoxFiltreDos;
  QPushButton *XPBitBtnChoixFiltreDos, *XPBitBtnEffacerDos;
  QLineEdit* EditFiltreDos;
  QMenu *PopupMenuFiche, *MenuEditions, *MenuOutils, *MenuAjout, *MenuTransfert;
  QAction *ActionModifier, *ActionSupprimer, *ActionAffecter, *ActionChangerSoldes, *ActionFusionDates, *ActionMarquerTransfere,
      *ActionSelectionTous, *ActionDeselectionTous;
  QAction* ActionEditionReleve;
  QAction *ActionEditionNonAffectes, *ActionEditionCheques, *ActionAffectationAuto, *ActionVentilationAuto, *ActionDoublons;
  QAction *ActionRecupJedeclare, *ActionRecupSycomore, *ActionCFONB, *ActionOFX, *ActionQIF, *ActionTexte;

protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void AfficherGrille();
  void TrierReleves();
  void AppliquerEtat(const TEtatCommandes& Etat);
  void CocherEnCours(bool Coche);
  void EffacerFiltreDossier();
  void ChoisirFiltreDossier(bool DepuisCase);
  bool ChoisirDossierDefaut(bool AvecNonAffecte, std::string& Cab, std::string& Dos);
  void ChargerDossiersAutorises();
  void MontrerRapport(const std::string& Caption);
  std::string Filtre() const;
  void Recharger();  // reload, focus, states

  std::vector<std::string> FDosAutorises;
  bool FDosAutorisesCharges = false;
  bool FAfficherDoublonsDossier = true, FAfficherAffecterDossiers = false;
  int FJournalSuspendu = 0;
  TFormKELBanqueSaisie* FSaisie = nullptr;
  TFormKELBanqueSelectTransf* FSelectTransf = nullptr;
  TFormKELBanqueChSolde* FChSolde = nullptr;
};

// The dossier bank record window ("Gestion de banque") on bank BqeCode of the dossier, in modify mode; true when
// it was saved. It belongs to the administration windows, which stand above the desk: the program's window
// start-up fills it.
using TGestionBanqueDossier = std::function<bool(const std::string& Cab, const std::string& Dos, int32_t BqeCode)>;
void DefinirGestionBanqueDossier(TGestionBanqueDossier Gestion);
bool GestionBanqueDossierInstallee();
// "Bqes. Dossiers..." of the desk and of the entry window: the dossier bank matching statement Releve opened in
// modify mode (a warning when the dossier has none); true when it was saved.
bool OuvrirBanqueDossierDuReleve(int32_t Releve, const std::string& Cab, const std::string& Dos);

// The publisher name the portal reader gives with the software name (a setting of the installation).
std::string& EditeurJeDeclare();

// The desk of the program (made on first use through the form registry).
TFormKELBanque& FormKELBanque();

}  // namespace kel
