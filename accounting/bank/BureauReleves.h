// The rules of the firm's bank-statement desk, without windows: the statement list of one dossier (its SQL, its
// sort, the bank label of each row from the firm's banks), the enabling of the desk's commands, the ticked
// statements and what they forbid, the holds taken on a statement while it is allocated and the pending
// information requests, the automatic posting of allocated statements, the merging of statements (ticked, or
// per account and month), the control of duplicated statement lines, deletion, the transfer mark and the
// automatic assignment of unassigned statements.
//
// Guarantees:
//   - values typed or read from the store reach SQL as quoted literals or parameters;
//   - a hold is always read fresh from the database, never from the list; a hold under the user's own
//     identity (host name, "@", user name) does not block its owner;
//   - a merge runs in write blocks on DB_C_COMPTA and DB_D_COMPTA: the kept statement is stored before the
//     absorbed ones are deleted, and a failure leaves every statement as it was;
//   - a month group never holds more codes than fit in 1024 characters of whole codes; the others form the
//     next group of the same account and month.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// ---- Holds and requests --------------------------------------------------------------------------------------

// The identity a hold is taken under: the host name, "@" and the user name.
std::string IdentiteBureauReleves();
// A hold that blocks the user: not empty and not the user's own identity.
bool VerrouEtranger(const std::string& Detenteur);
// KEL_UTI_CODE of the statement, read now; empty when free or when there is no such statement.
std::string LireUtilisateurReleve(int32_t Code);
// Statement code -> holder, for the listed statements that are held (by anyone).
std::map<int32_t, std::string> ChargerRelevesUtilises(const std::vector<int32_t>& Codes);
// Takes (own identity, now) or releases the hold of a statement.
void PoserVerrouReleve(int32_t Code, bool Poser);
// The statements of the open dossier with a pending information request (TACHE rows with KEL_CODE > 0).
std::set<int32_t> ChargerTaches();
// Removes a statement's request: TACHE of the dossier, then, when the dossier has a second database, its
// TACHE, KEL_BANQUE_INFO, KEL_BANQUE_VENTILE and SYNCHRO_ENREG rows.
void SupprimerDemandeInformation(int32_t Code);

// ---- The list --------------------------------------------------------------------------------------------------

enum TVisuTransfert { vtUniquementTransferes, vtEviterTransferes, vtTous };

struct TFiltreBureau {
  TVisuTransfert Transfert = vtEviterTransferes;
  std::string Cabinet, Dossier;  // an empty dossier matches no statement
  std::string Journal;           // empty: every journal
  int ColonneTri = -1;           // grid column of the last clicked title
};

// The ORDER BY list of a sort column (grid columns counted from 0: tick, firm, dossier, bank, account...).
std::string ChampTriBureau(int Colonne);
// The list's query on DB_C_COMPTA.
std::string RequeteBureau(const TFiltreBureau& Filtre);

// One bank account of the open firm's accounting dossiers (commons' BANQUE).
struct TBanqueCabinet {
  std::string Ban, Gui, Cpt, Dos, Cab, Lib, Iban;
};

class TBanquesCabinet {
public:
  // One row per account of the firm's dossiers that have the accounting application (the first dossier
  // holding it).
  void Charger(const std::string& Cabinet);
  const TBanqueCabinet* Trouver(const std::string& Ban, const std::string& Gui, const std::string& Cpt) const;
  const TBanqueCabinet* TrouverDossier(const std::string& Ban, const std::string& Gui, const std::string& Cpt,
                                       const std::string& Cab, const std::string& Dos) const;
  const TBanqueCabinet* TrouverIBAN(const std::string& Iban, const std::string& Dos, const std::string& Cab) const;
  void Ajouter(const TBanqueCabinet& Banque) { FBanques.push_back(Banque); }
  const std::vector<TBanqueCabinet>& Banques() const { return FBanques; }

private:
  std::vector<TBanqueCabinet> FBanques;
};

// One statement as the desk lists it.
struct TReleveBureau {
  int32_t Code = 0;
  std::string Dos, Cab, Ban, Gui, Cpt, Jnl, NomFic, Iban, Utilisateur;
  TDateTime Perd = 0, Perf = 0, Transfert = 0;
  Currency Sldd, Sldf;
  int32_t Avanc = -1;  // -1 when null
  std::string BqeLib, BqeCpt;
  bool Select = false;
  bool Valide() const { return Avanc != -1; }
  bool Transfere() const { return static_cast<int64_t>(Transfert) != 0; }
};

// The rows of the filter in the query's order, each with its bank label: the firm bank of its account, else
// (IBAN given) the bank of the same IBAN, dossier and firm, else empty.
std::vector<TReleveBureau> ChargerRelevesBureau(const TFiltreBureau& Filtre, const TBanquesCabinet& Banques);

// ---- Commands ----------------------------------------------------------------------------------------------------

enum TCommandeBureau {
  cbSelectionTous, cbDeselectionTous, cbModifier, cbEditionNonAffectes, cbEditionCheques, cbTransferer, cbParametrage,
  cbFusionner, cbFusionMois, cbOutils, cbSelectionner, cbDossierEnCours, cbSupprimer, cbEditions, cbAffecterDossier,
  cbChangerSoldes, cbMarquerTransfere, cbFusionDates, cbBqeDossier, cbRecupJedeclare, cbRecupSycomore, cbFiltreDossier,
  cbNombre
};

struct TContexteCommandes {
  bool Rapprochement = false, LigneCourante = false, DossierOuvert = false, DroitTPRB = false, DroitTDBQ = false,
       DroitCRRJ = false, CommunsReplique = false, ModeAccesClient = false, DossierEnCoursCoche = true;
};

struct TEtatCommandes {
  bool Visible[cbNombre];
  bool Actif[cbNombre];
};

TEtatCommandes ActualiserBoutons(const TContexteCommandes& C);

// The ticked statements and what they hold.
struct TSelectionReleves {
  std::vector<int32_t> Codes;
  std::vector<std::string> Dossiers;
  bool PasOKpourSupp = false;  // one belongs to another assigned dossier
  bool AutreReleve = false;    // one is not of the open dossier (unassigned included)
  bool DejaVentil = false;     // one is validated
};
TSelectionReleves ObtenirRelevesSelectionnes(const std::vector<TReleveBureau>& Releves, const std::string& DossierOuvert);

// ---- Automatic posting -------------------------------------------------------------------------------------------

class TComptabilisationAuto {
public:
  // The question asked before the first posting of a pass; Yes answers true. Default: the message box.
  std::function<bool()> Confirmer;
  // Transfers the queue (statement codes, suspense account, silent). Default: TExportKELBanque.
  std::function<void(const std::vector<int32_t>&, const std::string&, bool)> Transferer;

  std::vector<int32_t> FListeRelevesAtransferer;
  std::string CompteAttente;
  bool StopTransfertReleves = false;
  bool ConfirmationComptabilisationAuto = false;

  // Queues the statement when its percentage is strictly above the dossier's (or the firm's) minimum.
  void ComptabilisationReleve(int32_t CodeRel, int32_t Pourcent, bool Silencieuse);
  // Transfers the queue and empties it.
  void TransfertReleve(bool Silence);
  // The pass over the listed statements not transferred; the first one that qualifies is asked, the next
  // ones are queued silently, a No stops the pass.
  void ComptabiliserRelevesEnAttente(const std::vector<TReleveBureau>& Releves);
};

// ---- Merging -----------------------------------------------------------------------------------------------------

// The refusal text of a merge of the ticked statements, empty when it may go.
std::string ControlerFusion(const std::vector<int32_t>& Codes, const std::set<int32_t>& Taches, const std::string& Cab,
                            const std::string& Dos);
// Merges the statements into the first one (the others are deleted). Validated: the others' lines move into
// the kept statement after its highest batch, a statement without lines has its content marked "$", and the
// progress is computed again. The number of statements merged.
int32_t FusionnerReleves(const std::vector<int32_t>& Codes, bool Valide);
// Share of allocated lines (an account, ignored, or no amount), truncated; -1 without lines.
int32_t CalculerAvancementReleve(int32_t Code);

struct TGroupeMois {
  std::string Ban, Gui, Cpt;
  TDateTime Mois = 0;  // first day
  bool Valide = false;
  std::vector<int32_t> Codes;
};
// The month groups of the dossier's statements that may merge: not transferred, not held, without request,
// first and last day in one month; by account, month and validated flag.
std::vector<TGroupeMois> RegrouperRelevesParMois(const std::string& Cab, const std::string& Dos,
                                                 const std::set<int32_t>& Taches);
// Merges every group and returns the report lines ("Aucun relevé fusionné" when there is no group).
std::vector<std::string> FusionnerParMois(const std::string& Cab, const std::string& Dos, const std::set<int32_t>& Taches);

// ---- Maintenance -------------------------------------------------------------------------------------------------

// Deletes the exact copies of a statement line and moves the other lines found at a taken position to the
// end of their batch; the report of the moved lines (empty when none moved).
std::vector<std::string> ControlerDoublonsLignes(const std::string& Dossier);
// Deletes the statements that have neither request nor foreign hold (lines first); the report lines of the
// statements kept ("* Relevé du compte ... *"). The basket documents ("PANIERE;" references) the deleted lines
// held are handed to LibererDocument once the deletion is stored, so a failed deletion keeps them reserved.
// Attente, when given, moves one step per statement.
std::vector<std::string> SupprimerReleves(const std::vector<int32_t>& Codes, const std::set<int32_t>& Taches,
                                          const std::function<void(int64_t DocId)>& LibererDocument = {},
                                          TAttente* Attente = nullptr);
// Gives the ticked statements (none validated) to the target dossier: the current owner's password asked once
// per dossier (three tries, a cancel or a third failure skips its statements), an account missing from the
// target asked and then created there ("Banque - " + bank + " " + branch + " " + account), a statement of the
// same account, first day and opening balance already in the target refused. The number assigned.
int32_t AffecterReleves(const std::vector<int32_t>& Codes, const std::string& Cab, const std::string& Dos,
                        TBanquesCabinet& Banques);
// Bank accounts (bank, branch, account) held by several dossiers of the commons, all firms: their number, and
// the detail report: one "Etablissement: ..." line per account followed by one line per dossier holding it.
int32_t CompterComptesDupliques();
std::vector<std::string> DetailComptesDupliques();
// The open dossier's IBANs that other dossiers hold too: the report ("IBAN: ..." then one line per dossier
// holding it), empty when none.
std::vector<std::string> ComptesDupliquesDossier(const std::string& Cab, const std::string& Dos);
// Deletes the dossier's statement lines whose statement is not one of the dossier's any more.
void PurgerLignesOrphelines(const std::string& Cab, const std::string& Dos);
// Dates KEL_TRANSFERT of the statement with today.
void MarquerCommeTransfere(int32_t Code);
// Gives every statement of an account held by a firm bank that bank's dossier; the number of accounts done.
// Progression, when given, hears (0, number of accounts) first, then (accounts done, number of accounts).
int32_t AffecterRelevesNonAffectes(const TBanquesCabinet& Banques,
                                   const std::function<void(int Position, int Maximum)>& Progression = {});

// ---- Import and retrieval ---------------------------------------------------------------------------------------

// A CFONB statement file: its first line begins with "01" and its third character is a digit.
bool EstFichierReleveCFONB(const std::string& Fichier);
// Moves a processed statement file into "Historique/RELEVE/<year>_<month of the file's date>" under its folder,
// named "#" + the year, month, day, hour and minute of Maintenant + "-" + its name (a name already archived is
// never overwritten: "_2", "_3"... after the name's stem); the source is deleted only once copied. The new path;
// EGestion, in French, when the folder, the copy or the deletion fails.
std::string ArchiverFichierReleve(const std::string& Fichier, TDateTime Maintenant);
std::string ArchiverFichierReleve(const std::string& Fichier);
// The reception folder's "*.dat" files, then its "*.RLV" files: each CFONB one is added to the store and
// archived. The number of files added; Ajoutes counts them as they are, so that after a failure it still
// holds the files added before it.
int32_t IntegrerRepertoireReception(const std::string& Repertoire, bool AjoutLigne);
int32_t IntegrerRepertoireReception(const std::string& Repertoire, bool AjoutLigne, int32_t& Ajoutes);
// The first day of the bank-account service's retrieval for the dossier: the day after its latest statement
// end, else the first day of the month two months before Aujourdhui's.
TDateTime DebutPeriodeService(const std::string& Dossier, TDateTime Aujourdhui);
struct TMouvementQonto;
// One statement per account of the movements (in their order), assigned to the open dossier with the journal
// of the dossier's bank of that account. The number of statements written.
int32_t EnregistrerMouvementsService(const std::vector<TMouvementQonto>& Mouvements);

// The first opening of the desk in a day for the open firm: CAB_DER_CTRL_KELBANQ set to now, stale holds
// released. False (and nothing done) when the day was already controlled.
struct TControleQuotidien {
  bool Fait = false;
  bool AfficherDoublons = false, AfficherAffecterDossiers = false;
};
TControleQuotidien ControleQuotidienBureau();

}  // namespace kel
