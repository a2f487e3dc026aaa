// Collaborator rights: whether a collaborator may use a function of the suite (a function code such as
// "TOUV", "TRST", "TSVG") on a dossier or a firm, whether he may open a dossier at all, and the reading of
// his profile, his password and the functions' labels. About every feature asks AutoriserFonction or
// AutoriserFonctionDossier before it offers itself.
//
// The rights tables of the commons ("DB_C_COMMUN") are read into memory copies when the commons open
// (ChargerSecuritesEnMemoire, which the commons data module calls) and again after a dossier's rights rows
// are deleted; rights changed by another process are not seen until then. The answers themselves are never
// cached. Guarantees: a function code the commons do not know is refused to everybody; a function switched
// off for the firm is refused even to "ADMI"; a collaborator without any profile row makes every check
// raise EGestion; a firm row wins over a "*" row, a dossier row over both. A firm whose commons hold no
// collaborator checks no profile (a run without an operator first checks its collaborator code:
// VerifierCollaborateurSansOperateur, ConnexionCollaborateur.h).
//
// Main thread only; the memory copies are read without locks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/memtable/MemTable.h"
#include "dossier/U_UtilsGestionParametrage.h"

namespace kel {

// True for a function code of the year-end assistants' catalogue.
bool EstFonctionAssistantORI(const std::string& FoncCode);

// The memory copies of the rights tables, owned by this unit (one object per process). Each table is closed
// until the first ChargerSecuritesEnMemoire. The functions switched off (FONCTION_DESACTIVER), the functions
// of the company access (INST_FONCTION) and the count of collaborators are the commons data module's: a
// closed table there counts as holding no function.
class TSecuritesCommun {
public:
  TSecuritesCommun();
  TSecuritesCommun(const TSecuritesCommun&) = delete;
  TSecuritesCommun& operator=(const TSecuritesCommun&) = delete;

  // FONCTION, index "PrimaryKey" on FONC_CODE.
  TMemTable kbmMemTableFONCTION;
  // SECURITE_FONCTION, index "PrimaryKey" on "SECU_CODE;FONC_CODE".
  TMemTable kbmMemTableSECURITE_FONCTION;
  // DOSSIER_COLLABORATEUR_SECURITE (COL_CODE trimmed), index "COL_DOS" on "COL_CODE;CAB_CODE;DOS_CODE".
  TMemTable kbmMemTableDOSSIER_COLLABORATEUR_SECURITE;
  // DOSSIER_SECU_EVOLUTION, index "SECU_EVO_DOS" on "CAB_CODE;DOS_CODE;SECU_CODE".
  TMemTable KbmMemTableDOSSIER_SECU_EVOLUTION;
};

TSecuritesCommun& SecuritesCommun();

// What the rights ask of the web copy. Defaults: DossierWebConnecte(false) of CopieWebDossier.h and the
// accounting module's kbmMemTableFonctionAccesClient (FONC_CODE); a test may answer in their place.
struct TServicesDroits {
  std::function<bool()> DossierWebConnecte;
  std::function<TMemTable*()> TableFonctionAccesClient;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesDroits(TServicesDroits Services);

// Loads the memory copies from "DB_C_COMMUN" (each emptied, loaded, indexed, its index made current). The
// commons data module runs it when the commons open; the dossier deletion runs it again after deleting
// rights rows. Failures of the layer propagate.
void ChargerSecuritesEnMemoire();

// The applications installed for the firm: those whose main function code the commons' FONCTION table holds
// ("CSAI" accounting and booklet, "ISAI" fixed assets, "PCBU" payroll, "RGUI" or "RTVA" the year-end
// assistants, aORI). Read from "DB_C_COMMUN" at each call; its failures propagate.
TAppli ApplisInstallees();

// "ADMI" grants everything; otherwise the profile must list the function and not be "RIEN".
bool ProfilAutoriseFonction(const std::string& Profil, const std::string& FoncCode);

// Whether the collaborator may use the function on the dossier (DosCode empty: at firm level) of the firm.
bool AutoriserFonctionCabinet(const std::string& ColCode, const std::string& FoncCode, const std::string& DosCode,
                              const std::string& CabCode);
// The same for the open firm.
bool AutoriserFonctionDossier(const std::string& ColCode, const std::string& FoncCode, const std::string& DosCode);
// The connected collaborator on the open dossier. "TOUV" is refused with EGestion while the program runs
// under its development tools (a debugger attached): AutoriserVoirListeDossiers is its entry point.
bool AutoriserFonction(const std::string& FoncCode);
// The connected collaborator with no dossier.
bool AutoriserFonctionSansDossier(const std::string& FoncCode);
// The right to see the list of dossiers ("TOUV").
bool AutoriserVoirListeDossiers();
// Whether the collaborator may open the dossier of the open firm (profile not "RIEN"; in company-access
// mode only the company's dossier).
bool AutoriserAccesDossier(const std::string& ColCode, const std::string& DosCode);

// The collaborator's profile at firm level: CabCode " " means the open firm, ColCode empty the connected
// collaborator; empty when none.
std::string LireSecuriteCollaborateur(const std::string& CabCode, const std::string& ColCode);
// The connected collaborator's COL_MDP as stored (the company-access password in that mode); empty when
// his row is missing.
std::string MotDePasseCollaborateur();
// FONC_LIB of the function; empty for an empty or unknown code.
std::string LibelleFonction(const std::string& FoncCode);

// The installation's security check value (9 characters) that CONTROLESECU.SOMME holds and the schema
// migration's security control expects (nine digits); a setting, "314159265" unless changed.
std::string& ValeurControleSecurite();
// Rewrites the security control row of the commons database of that alias with the check value.
void ReinitialiserControleSecurite(const std::string& Alias);

}  // namespace kel
