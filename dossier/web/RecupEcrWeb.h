// The review of the work done in the dossier's web copy before it is integrated, without its window: what
// the window loads (the web entries not integrated yet, journal by journal, with their balance and task
// state; the chart-of-accounts operations; the bank-statement allocations copied into the temporary table
// TMP_RECUP_KEL_BANQUE; the deletions decided on the web with their refusal codes), the rules the window's
// commands apply (selection, tasks, deposit-service links, operations included or excluded, bank accounts,
// deletions accepted or refused) and the checks of "&Intégrer". Its result is the set of lists that the
// integration engine applies once the window closed with OK.
//
// Everything is read from the web copy and the open dossier; the only writes are the client tasks (and their
// deletion), the reopening of bank-statement tasks ("Retransmettre"), the task of an unbalanced web dossier
// written on OK, and the temporary bank table: all immediate. Web texts reach statements only as parameters
// or through table objects, never inside the statement's text. Main thread, dossier and its web copy open.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TIVarkoQuib;
class TKELDataBase;

// One line of a web entry, as the entry grid shows it.
struct TLigneEcrWeb {
  int32_t ECR_CODE = 0;
  int32_t ECR_ANNEE = 0;
  int32_t ECR_MOIS = 0;
  int32_t LE_JOUR = 0;
  int32_t LE_CODE = 0;
  std::string JNL_CODE;
  std::string LE_PIECE;
  std::string CPT_CODE;
  std::string TVA_CODE;
  std::string LE_LIB;
  Currency LE_DEB_PIV;
  Currency LE_CRE_PIV;
  bool ECR_EXT = false;
  std::string LE_LET;
  int32_t LE_LETP1 = 0;
  TDateTime LE_DATE = 0;  // 0 when the server could not build it
  std::string LE_GED;
  std::string ECR_GED;
  std::string ECR_NOTE;
  int32_t TMP_GED = 0;  // kind of document link: 2 for a deposit-service basket (journals of type "P" only)

  // LE_LET followed by "*" when LE_LETP1 is set.
  std::string LE_LET_AFF() const;
  // The short date, empty without a date.
  std::string LE_DATE_AFF() const;
};

struct TLigneAnalytiqueWeb {
  int32_t LE_CODE = 0;
  std::string ANA_N1, ANA_N2, ANA_N3;
  std::string SEC_LIB;
  Currency ANA_MONTANT;  // ANA_DEB_PIV + ANA_CRE_PIV
};

// One chart-of-accounts operation of the tree, and the group of one function code.
struct TOperationSynchro {
  std::string SE_COMMENTAIRE;  // the whole text, the reference of ListeRef
  std::string Caption;         // "Compte : " and the text after the first "§" between double quotes
  bool Incluse = true;
};
struct TGroupeOperationsSynchro {
  std::string SE_FONC_CODE;
  std::string Caption;
  bool Inclus = true;
  std::vector<TOperationSynchro> Operations;
};

// A web account beside its local counterpart, for the account panel.
struct TCompteWebCompare {
  bool Trouve = false;       // the web account exists
  bool LocalTrouve = false;  // a local account of the same code exists
  std::string CPT_CODE, CPT_LIB, TVA_CODE, CPT_COMPTE_REF, CPT_REGROUP_EC, Centralisation, Lettrable, CPT_NIV_REL;
  bool NiveauRelanceVisible = false;  // client or supplier account
  // Per value, the client changed it (differs from the local account).
  bool LibModifie = false, TvaModifie = false, CompteRefModifie = false, RegroupModifie = false,
       CentralisationModifie = false, LettrableModifie = false, NiveauRelanceModifie = false;
};

// One row of TMP_RECUP_KEL_BANQUE, the data of the bank grid.
struct TLigneBanqueRecup {
  int32_t TMP_KEL_CODE = 0;
  int32_t KEL_LI_CODE = 0;
  TDateTime KEL_DATE = 0;  // 0 on a statement header
  std::string KEL_LIB, KEL_LIBCPLT, KEL_PIECE, KEL_NOTE, KEL_CPT, KEL_LI_GED;
  double KEL_CRE = 0, KEL_DEB = 0;
  bool KEL_VENTILE = false;
  int32_t KEL_CODE = 0;
};

// One line of a local entry whose deletion was decided on the web.
struct TLigneSupEcr {
  std::string JNL_CODE, JNL_LIB, JNL_TYPE;
  int32_t JNL_NATURE = 0;
  TDateTime JNL_DATE_BLOQ = 0;
  int32_t ECR_CODE = 0, ECR_ANNEE = 0, ECR_MOIS = 0;
  std::string ECR_COL_BLOQUE;
  int32_t LE_CODE = 0, LE_JOUR = 0, LE_ORDRE = 0;
  std::string LE_LIB;
  Currency LE_DEB_PIV, LE_CRE_PIV;
  std::string CPT_CODE, LE_PIECE, TVA_CODE;
  bool ECR_EXT = false;
  std::string REF_GED;
  std::string LE_LET_AFF;
  TDateTime DateEcr = 0;
  int32_t ErreurEcriture = 0;  // refusal code, 0 when the deletion is allowed
  bool DebutEcr = false;
};

// The window's pages, for the commands that depend on the page shown.
enum class TPageRecupEcrWeb { Journaux, Comptes, Banque, Suppression, Autres };

class TRecupEcrWeb {
 public:
  TRecupEcrWeb();
  ~TRecupEcrWeb();
  TRecupEcrWeb(const TRecupEcrWeb&) = delete;
  TRecupEcrWeb& operator=(const TRecupEcrWeb&) = delete;

  static constexpr const char* Caption = "Intégration des données i-Praxova";

  // ---- Result (read by the integration engine after OK) ----
  std::set<int32_t> ListeEcr;             // web entries to integrate
  std::set<std::string> ListeRef;         // "CPLC" operations to replay
  std::set<int32_t> ListeSupEcrCoche;     // local entries whose web deletion is applied
  std::set<int32_t> ListeSupEcrNonCoche;  // local entries whose web deletion is cancelled (filled on OK)
  std::set<int32_t> ListeSupIVarko;       // web entries integrated without their document link
  bool RecupTextRelance() const { return FRecupTextRelance; }
  // Also shows the panel of its box when true (the window reads PanneauRelanceVisible).
  void SetRecupTextRelance(bool Valeur);
  bool PanneauRelanceVisible() const { return FPanneauRelance; }
  // The box of the "Autres opérations" page as the user sets it: the panel is left as it is.
  void CocherRecupTextRelance(bool Valeur) { FRecupTextRelance = Valeur; }

  // The deposit-service link, created and connected on first read outside company-access mode; null when
  // it cannot be had ("Impossible de se connecter a iVarko !" shown on a failed connection).
  TIVarkoQuib* IVarko();
  void LibererIVarko();

  // ---- Showing ----
  // Recreates the temporary bank table, clears the lists, loads everything under the wait window, then
  // shows the window (the installed one); true when it closed with OK. Without a window: a report line and
  // false.
  bool AfficherFeuille();
  // The part before the loading: temporary table recreated, lists cleared.
  void PreparerChargement();
  // The loading (the wait window's work); Attente gets the step texts when given.
  void Charger(TAttente* Attente = nullptr);

  // ---- Loaded data ----
  const std::vector<std::pair<std::string, std::string>>& Journaux() const { return FJournaux; }  // code, type
  const std::set<int32_t>& ListeTache() const { return FListeTache; }
  const std::set<int32_t>& ListeEcrDesequilibree() const { return FListeEcrDesequilibree; }
  const std::set<int32_t>& ListeEcrTache() const { return FListeEcrTache; }
  const std::set<int32_t>& ListeRuptureTrait() const { return FListeRuptureTrait; }
  const std::string& TexteAutresOperations() const { return FTexteAutres; }
  bool Superviseur() const { return FSuperviseur; }
  bool DeplacerParEcriture() const { return FDeplacerParEcriture; }

  // The lines of one journal (made current): the block label, the lines in display order, the entry breaks
  // and the balance of each entry. "Journal "%s" non trouvé !" for a journal the dossier lacks, EGestion
  // "Code journal "%s" non trouvé lors de l'intégration !" for one the loading did not list.
  void ChargerEcrituresJournal(const std::string& JnlCode);
  const std::string& JournalCourant() const { return FJournalCourant; }
  std::string TypeJournalCharge(const std::string& JnlCode) const;
  const std::vector<TLigneEcrWeb>& Lignes() const { return FLignes; }
  TDateTime DateBlocageCourante() const { return FDateBlocage; }
  // "Date de blocage du journal %s", empty when the journal is not blocked.
  std::string IndiceBlocage() const;
  // The analytic lines of an entry line.
  std::vector<TLigneAnalytiqueWeb> AnalytiqueLigne(int32_t LeCode) const;

  std::vector<TGroupeOperationsSynchro>& Operations() { return FOperations; }
  // The account panel of an operation: the account after the first "§" read on the web, compared.
  TCompteWebCompare AfficherCompteWeb(const std::string& SE_COMMENTAIRE) const;
  // The operation's text begins with "C": the panel shows an account.
  static bool OperationSurCompte(const std::string& SE_COMMENTAIRE);

  const std::map<int32_t, std::string>& OperationsBanque() const { return FOperationsBanque; }
  std::vector<TLigneBanqueRecup> LignesBanque() const;

  const std::vector<TLigneSupEcr>& Suppressions() const { return FSuppressions; }
  bool OngletSuppressionVisible() const { return FOngletSuppression; }

  // ---- Entries (selection) ----
  // Toggles each entry in turn (an entry given twice is toggled twice); warnings for the refused ones.
  void BasculerSelectionEcriture(const std::vector<int32_t>& Ecritures);
  bool EcritureIntegrable(int32_t EcrCode);
  std::string MessageLongueurComptes() const;
  const std::set<std::string>& LstLongCpt() const { return FLstLongCpt; }
  // Every integrable entry of the current journal selected.
  void SelectionnerJournal();
  // The button: SelectionnerJournal and a warning when accounts of wrong length were met.
  void SelectionnerJournalAvecMessage();
  void DeselectionnerJournal();
  void DeselectionnerTout() { ListeEcr.clear(); }
  // "&Tâche client..." visible for the entry under the cursor.
  bool TacheClientVisible(int32_t EcrCode) const;

  // From row Ligne of rows whose entries are Ecritures, the first row of the next entry (Avant: the last row
  // of the entry before); stops at the end or beginning of the rows. -1 without rows.
  static int32_t EcritureVoisine(const std::vector<int32_t>& Ecritures, int32_t Ligne, bool Avant);

  // ---- Tasks, notes, documents ----
  // The task dialog for the page (entry 0 outside the journals page); true when saved.
  bool TacheClient(TPageRecupEcrWeb Page, int32_t EcrCode);
  // After the question: the task of the entry deleted on both sides.
  void SupprimerTache(int32_t EcrCode);
  static std::string TexteNote(const std::string& ECR_NOTE);
  static bool NoteNonVide(const std::string& ECR_NOTE);
  // The basket number of a line's entry; -1 after the warning on an invalid reference.
  int64_t DocumentIVarkoEcriture(const TLigneEcrWeb& Ligne);
  // The file of the entry's basket document, empty when none came back.
  std::string ExtraireDocumentIVarko(const TLigneEcrWeb& Ligne);
  void SupprimerLienIVarko(int32_t EcrCode);  // after the question
  void RetablirLienIVarko(int32_t EcrCode);   // after the question

  // ---- Chart-of-accounts operations ----
  void RecupererTout(size_t Groupe);  // after the question
  void ExclureTout(size_t Groupe);    // after the question
  void RecupererUne(size_t Groupe, size_t Operation);
  void ExclureUne(size_t Groupe, size_t Operation);

  // ---- Bank lines ----
  // The account cell of the row can be edited (KEL_VENTILE false).
  bool CompteBanqueModifiable(int32_t TmpKelCode) const;
  // The account accepted (a local account) is written into the temporary table; false when refused.
  bool ValiderCompteBanque(int32_t TmpKelCode, const std::string& Compte);
  // After the question: the request sent back to the client.
  void Retransmettre();

  // ---- Deletions ----
  static std::string LibelleErreurSuppression(int32_t Code);
  // Toggles the deletion of a local entry; with Message, the refusal is shown. True when the list changed.
  bool BasculerSuppression(int32_t EcrCode, bool Message);
  std::string AfficherEtatSuppression(int32_t EcrCode) const;

  // ---- "&Intégrer" ----
  bool ControlerPlansClassement();
  // The blocked journals holding a selected entry, each once in code order.
  std::vector<std::string> JournauxBloques();
  std::string TexteConfirmation() const;
  // The checks, the question, the task of an unbalanced dossier; true when the window may close with OK.
  bool Valider();

 private:
  void ControlerEquilibreEcriture(int32_t EcrCode);
  void ChargerTaches();
  void ChargerJournaux();
  void ChargerModificationsComptes();
  void ChargerReleves();
  void RemplirTableBanque();
  void ChargerSuppressions();
  int32_t ErreurSuppression(const TLigneSupEcr& Premiere, TDateTime EcrDateVal);
  void CreerTableTemporaire();
  void SupprimerTableTemporaire();
  void AffecterEtatOperations(size_t Groupe, bool Inclure);
  TKELDataBase& Web() const;

  std::vector<std::pair<std::string, std::string>> FJournaux;
  std::set<int32_t> FListeTache, FListeEcrDesequilibree, FListeEcrTache, FListeRuptureTrait;
  std::set<std::string> FLstLongCpt;
  std::string FTexteAutres;
  bool FSuperviseur = false;
  bool FDeplacerParEcriture = false;
  bool FRecupTextRelance = false;
  bool FPanneauRelance = false;
  std::string FJournalCourant;
  TDateTime FDateBlocage = 0;
  std::vector<TLigneEcrWeb> FLignes;
  std::vector<TLigneAnalytiqueWeb> FAnalytique;
  std::vector<TGroupeOperationsSynchro> FOperations;
  std::map<int32_t, std::string> FOperationsBanque;
  std::vector<TLigneSupEcr> FSuppressions;
  bool FOngletSuppression = false;
  std::unique_ptr<TIVarkoQuib> FIVarko;
};

// The window: runs the review over the loaded logic; true when it closed with OK (dossier_web_qt installs it;
// empty to remove it).
using TFenetreRevueRecupEcrWeb = std::function<bool(TRecupEcrWeb&)>;
void DefinirFenetreRevueRecupEcrWeb(TFenetreRevueRecupEcrWeb Fenetre);
bool FenetreRevueRecupEcrWebInstallee();

class IFenetreRecupEcrWeb;
// The review as the integration of the web work sees it: one review logic per run, made when the window is
// shown and freed (its temporary bank table dropped) when the run releases the deposit link, after the bank
// allocations were read. Installed with the review window.
IFenetreRecupEcrWeb* FenetreRecupEcrWebRevue();

}  // namespace kel
