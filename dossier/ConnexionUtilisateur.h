// Sessions of connected users: one row of UTILISATEUR per working process, in the commons ("DB_C_COMMUN":
// one row per computer, user and application) and in the open dossier's accounting database ("DB_D_COMPTA":
// one numbered row per process that has the dossier open, with the journal it enters on). Other processes
// read these rows before a backup, a restore or an entry on a journal that somebody else works on. A row
// counts as connected for 135 seconds after its time stamp; rows older than 12 hours are purged whenever a
// process registers. While a process holds a dossier session it also holds a lock on a file of the user's
// temporary folder named after the firm, the dossier and the session (the system lets it go with the
// process, however it ends): a row whose file is there and free is the session of an ended process of this
// workstation, and counts no longer.
//
// Statements are written in the Jet dialect; their date arithmetic has a second form for MySQL databases
// (also behind the remote service), chosen by the engine of the database the statement runs on. Every value
// goes into them as an escaped literal.
//
// Guarantees: the dossier session operations never raise (their failures are traced as the failure's class
// name, " | " and its message); the connection check ignores a failing query. Class operations only, on the
// main thread; the two process-wide values below belong to it. The check-then-insert of the commons and the
// numbering of dossier codes are not atomic between processes (two processes registering at the same moment
// may compute the same number).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELListes.h"
#include "ui/D_Theme.h"  // TKELInfosUtilisateur

namespace kel {

// What a dossier session is entering on; stored as its ordinal in UTI_MODULE.
enum TUtiModule : uint8_t { tumSaisieLibre = 0, tumSaisieEcr = 1, tumSaisieEcrGrille = 2 };

// The applications a commons session is registered for (the running application kinds).
using TListeAppli = TTypeAppli;

constexpr int32_t DelaiConnexionSecondes = 135;
constexpr int32_t AgePurgeConnexionHeures = 12;
constexpr int32_t LongueurUTI_CODEDefaut = 30;
constexpr size_t LongueurNomOrdinateurConnexion = 15;
// Prefix of the sessions of company-access users without a collaborator of the firm.
inline constexpr const char* MarqueurAccesEntreprise = "#AC";

// This process's UTI_CODE in the open dossier (set by TConnexionDossier::ConnecterUtilisateur).
std::string& CodeSessionDossier();
// The codes found by the last VerifierUtilisateursConnectes, each preceded by "\r\n" (company-access codes
// left out).
std::string& ListeUtilisateursConnectes();

class TConnexionUtilisateur {
public:
  TConnexionUtilisateur() = delete;

  // The session code of this user on this computer: computer name (first 15 characters; "#AC" in company
  // access without a collaborator of the firm), "@", user name, cut to the length of the commons' UTI_CODE
  // and trimmed.
  static std::string NomConnexion();
  // The composition of NomConnexion from its parts (Longueur: the column's length).
  static std::string ComposerNomConnexion(const std::string& Ordinateur, const std::string& Utilisateur,
                                          bool AccesEntreprise, int32_t Longueur);
  // The declared length of the commons' UTI_CODE (MySQL: the server's catalogue; Jet: the commons file, read
  // on the commons' connection while it is open, or RepCommun/C_COMMUN.MDB before the commons have an
  // engine); 30 otherwise.
  static int32_t LongueurUTI_CODE();

  // The connected collaborator's identity for the windows: code, current environment's label (40
  // characters at most, then "..."), and initials taken from COL_LIB of the commons' COLLABORATEUR row.
  static TKELInfosUtilisateur RecupererInfosUtilisateur();
};

class TConnexionCommun : public TConnexionUtilisateur {
public:
  // Purges the commons' rows older than 12 hours, then registers this session for the application when
  // it has no row yet. Always true.
  static bool ConnexionUtilisateur(TListeAppli Appli);
  // Deletes this session's rows of the application ("C" and "O" for aCompta).
  static void DeconnexionUtilisateur(TListeAppli Appli);
  // Only in the suite's interactive accounting or payroll program: the two operations above for the
  // running application set (accounting or year-end assistants: aCompta; else payroll: aPaie).
  static void ConnecterUtilisateur();
  static void DeConnecterUtilisateur();
};

class TConnexionDossier : public TConnexionUtilisateur {
public:
  // Purges the dossier's old rows, takes the next free numbered code (CodeSessionDossier) and inserts it.
  static void ConnecterUtilisateur();
  // Deletes the row of CodeSessionDossier / of the given code.
  static void DeConnecterUtilisateur();
  static void DeConnecterUtilisateur(const std::string& NomUtilisateur);
  // NomConnexion + "¤" + (highest number of the dossier's rows of that prefix and of Pris, the codes other
  // processes are registering, + 1), fitted to UTI_CODE.
  static std::string GenererUTI_CODEAvecNumero(const TStringList& Pris = {});
  // The numbering from the codes found: the number of a code is the text after its last "¤" (0 when none
  // or not a number; empty codes skipped). Too long: the part before "@" is cut so that the rest stays
  // whole; EGestion "Format de code utilisateur invalide" when the code has no "@" or "¤", or "¤" before "@".
  static std::string ComposerUTI_CODEAvecNumero(const std::string& Nom, const TStringList& CodesExistants,
                                                int32_t Longueur);
  // Refreshes this process's time stamp (inserting its row when missing).
  static void MAJConnexion();
  // True when another session (or any, with EstControleUtilisateurEnCours) of the dossier refreshed its
  // row within 135 seconds; fills ListeUtilisateursConnectes. A closed dossier (DossierOuvert false) is
  // read through a private connection to its D_COMPTA.MDB. With AfficherErreur, the sessions found are
  // reported and shown as a warning. A session of a process of this workstation that has ended (its row
  // left behind because the program was killed, or its deletion failed, a full disk among the causes) is
  // no connected session: its row is deleted.
  static bool VerifierUtilisateursConnectes(bool AfficherErreur, bool DossierOuvert, const std::string& CodeCabinet,
                                            const std::string& CodeDossier, bool EstControleUtilisateurEnCours,
                                            bool ControlerModeAccesClient);
  // After a check that found connected sessions: when the last active of them stops counting if its program
  // no longer runs, as a sentence naming it; empty when the check found none.
  static std::string EcheanceUtilisateursConnectes();
  // The file whose lock a process holds while it has that session of the firm's dossier (in the user's own
  // temporary folder, named from the three codes).
  static std::string FichierVerrouSession(const std::string& CodeCabinet, const std::string& CodeDossier,
                                          const std::string& Code);
  // Runs that start together on one dossier to import into it: the import goes to the one that takes the
  // dossier's import (its lock is the batch program's), the others are refused. With Attente, each session this
  // process opens from then on is marked, before its row is written, as waiting for the dossier's import: a
  // mark (a file of the user's temporary folder, held locked) that lives until the session ends or the run
  // calls this with false, which drops the marks of its sessions (it has imported: it waits no more).
  static void AttendreImport(bool Attente);
  // While this process holds the dossier's import (ImportTenu), its checks of the connected sessions leave out
  // the sessions marked as waiting for it: a run refused because this one imports, or that will be, is no
  // reason to refuse this one. A session of another user or workstation is never seen marked.
  static void DefinirImportTenu(bool ImportTenu);
  // The file of a session's waiting mark (beside its lock file).
  static std::string FichierAttenteImport(const std::string& CodeCabinet, const std::string& CodeDossier,
                                          const std::string& Code);
  // Every other session of the dossier (no time window): code -> "2" for company access, "1" otherwise;
  // null when there is none or the query fails.
  static std::unique_ptr<TCleValeur> RecupererListeUtilisateursConnectes();
  // True when a company-access session refreshed its row within 135 seconds.
  static bool RecupererUtilisateursEntrepriseConnecte();
};

class TConnexionJournal : public TConnexionDossier {
public:
  // Warns (without stopping) when another connected session enters on the same sub-module, then marks
  // this session with the module and sub-module.
  static void ConnecterUtilisateurJournal(TUtiModule Module, const std::string& SousModule);
  static void DeConnecterUtilisateurJournal();
};

}  // namespace kel
