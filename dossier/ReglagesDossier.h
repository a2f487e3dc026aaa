// The small questions the accounting features ask about the open dossier and its firm: supervised entry,
// bank reconciliation, EDI portals, the payroll dossier that goes with it; and the guards of the dossier's
// web copy (the work the client company did on the web must have been brought back before entries are
// validated; a journal closed to the company stays closed in company-access mode).
//
// The dossier settings read the tables the accounting data module lends (ParametresDossier.h); the firm's
// portal flags read the commons CABINET table, kept on the open firm. Nothing is cached. A setting read
// from an empty letter answers "not active". Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// ---- Dossier and firm settings ----------------------------------------------------------------------------
bool GestionMultiHTActive();          // PAR_GESTION_MULTI_HT
// Trimmed PAR_RAPP_BQ: "J" 1, "C" 0, "M" 2, anything else 1.
int32_t ModeRapprochementBancaire();
int32_t ModePublicationIVolte();      // PAR_MODE_PUBLICATION_IVOLTE
TDateTime DateValeurIVolte();         // PAR_DATE_VALEUR_IVOLTE
// Stores the value date in the dossier parameters and, when the web copy is connected, in the web copy's.
void EcrireDateValeurIVolte(TDateTime D);
// First letter "O" (dossier, "C" deferring to the firm); without an open dossier, the firm's letter. The
// supervised entry, SaisieSuperviseeActive, is the entry context's (ContexteEcritures.h), by the same rule.
bool NotesSyntheseAutoActive();
// PAR_BLOC_REV_SUSPENS "O"; "C": CAB_BLOC_REV_SUSPENS "O" (whole values, letter case kept).
bool BlocageRevisionSuspensActif();
// CAB_DOS_CODE of the firm's parameters: the code of the firm's own dossier.
std::string CodeDossierCabinet();
// PAR_DOS_PAIE of the dossier database, trimmed; the open dossier's code when empty.
std::string CodeDossierPaie();
// PAR_SF_DOS_CODE_UNQ of the accounting commons' PARAMETRAGE: dossier codes are unique across firms.
bool ParametreCodeDossierUnique();
// Document management puts the firm code into the dossier's folder: false when a code is empty; EGestion
// "Code cabinet ou code dossier incorrect(s) !" without the commons DOSSIER row; DOS_FORCER_CAB_CODE "O" true,
// "C" the current environment's setting (read afresh), anything else false.
bool ForcerCodeCabinetGED(const std::string& CodeCab, const std::string& CodeDos);

// ---- EDI portals ---------------------------------------------------------------------------------------------
// The firm readers put the commons CABINET table on the open firm first; EGestion "Code cabinet "%s"
// introuvable !" when the firm has no row.
bool CabinetUtiliseJDC();
bool CabinetUtiliseASPOne();
bool CabinetAvecPortailEDI();
bool CabinetAvecCompteEDI();
bool DossierAvecCompteJDC();
bool DossierAvecCompteASPOne();
// The dossier's own portal account: the user where the two checks above and the dossier settings window
// keep it (the dossier's settings table), the scrambled password from PARAMETRE, the only table that has
// it. Both empty when no dossier is open or the dossier has no account on that portal.
struct TCompteWSDossier {
  std::string Utilisateur, MotDePasse;
};
TCompteWSDossier CompteDossierJDC();
TCompteWSDossier CompteDossierASPOne();

// ---- Web-dossier guards -------------------------------------------------------------------------------------
// Rows of the web copy's synchronisation journal for the function code.
int32_t NbOperationsWebEnAttente(const std::string& CodeFonction);
// True when entries may be validated: no web copy; or a web copy nobody else uses and from which every
// entry before exercise N+1 and every pending operation was brought back (else a warning and false).
bool ControlerValidationDossierWeb();
// In company-access mode without a firm collaborator: the journal exists, is not open on the web product,
// and the web user's functions are loaded (warning when Afficher). False in every other case.
bool JournalInterditAccesEntreprise(const std::string& CodeJournal, bool Afficher);
// The company's own user (company-access mode, no firm collaborator) with its functions loaded: such a user
// sees and keys only the journals open to the company (JNL_IVOLTA).
bool JournauxRestreintsAccesEntreprise();


}  // namespace kel
