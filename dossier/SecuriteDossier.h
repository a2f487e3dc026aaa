// Dossier password and database security: the password a firm may put on a dossier (DOSSIER.DOS_MDP of the
// commons, scrambled), asked at most once per process before the dossier's databases open (InitBDDDossier,
// the guarded road to InitBDD for a dossier database); the copy of that password kept in each dossier
// database's parameter table (PAR_MDP) and the firm and dossier each database belongs to (PAR_CABDOS), so
// that a database carried elsewhere or copied under another dossier is recognised; and the carrying of a
// changed password into the databases.
//
// Guarantees: a typed password is kept only in this unit's list of typed passwords (process-wide, only
// growing) and is never written to a trace, a report or a database. Without an operator (no password
// dialog installed, as in a batch run) the password question answers false, so a protected dossier is not
// connected. Every value placed in a statement is an escaped SQL literal.
//
// Linux stand-in: the Jet files are stored without encryption, and the store refuses to open a file with a
// password rather than pretend to protect it. The fixed Jet password of protected dossiers is therefore
// never given to the engine: the dossier files open without it, ChangerMDPBaseJet only checks that the file
// opens, and the protection rests on the dossier password check, PAR_MDP and PAR_CABDOS.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELCryptage.h"

namespace kel {

class TKELDataBase;
class TKELTable;

// The key byte of the scrambled dossier passwords (DOS_MDP, PAR_MDP) and of the dossier links (PAR_CABDOS).
constexpr uint8_t CleMotDePasseDossier = 0x4D;
// The key byte of the firm's scrambled portal passwords (CAB_WS_MDP_UTIL, CAB_WS_MDP_UTIL_PAIE,
// CAB_WS_ASPONE_MDP, CAB_WS_SYCO_MDP_UTIL, CAB_NE_MDP) and of its VAT-collection account (CAB_MDP_SCRAP, whose
// reader already took the collaborator key): every reader and writer of these columns uses it.
constexpr uint8_t CleMotDePasseCabinet = CleMotDePasseCollaborateur;

// The fixed Jet database password the platform put on the D_COMPTA.MDB and D_PAIE* files of protected
// dossiers (a setting of the installation, "MOTLEX5084" unless changed); unused by a store without
// encryption (see above).
std::string& MotDePasseJetDossier();

// The password dialog (typed characters hidden, at most 255 characters): caption, prompt and the typed text;
// false when cancelled. Programs with an operator install one; without it every question answers false.
using TSaisieMotDePasse =
    std::function<bool(const std::string& Titre, const std::string& Invite, std::string& MotDePasse)>;
// Installs the dialog (an empty function removes it).
void DefinirSaisieMotDePasse(TSaisieMotDePasse Saisie);
// Asks through the installed dialog; false without one.
bool DemanderMotDePasse(const std::string& Titre, const std::string& Invite, std::string& MotDePasse);
// Forgets the dossier passwords entered so far in the process: each protected dossier asks again.
void OublierMotsDePasseSaisis();
// Forgets the password entered for one dossier, whose password has just been changed here: its next opening
// asks for the new one instead of refusing the one typed before.
void OublierMotDePasseSaisi(const std::string& CabCode, const std::string& DosCode);

// ---- Lookups in the commons (EGestion "Dossier "%s" non trouvé !" with the dossier's folder name) ---------
// The trimmed MDP equals the descrambled DOS_MDP.
bool VerifierMDPDossier(const std::string& CabCode, const std::string& DosCode, const std::string& MDP);
// DOS_MDP as stored (scrambled).
std::string LireMDPDossier(const std::string& CabCode, const std::string& DosCode);
bool DossierAvecMDP(const std::string& CabCode, const std::string& DosCode);

// Asks for the password at most 3 times ("Mot de passe incorrect !  3 essais maximum !" after a wrong
// one); true once the upper-cased typed text is right, which joins the list of typed passwords.
bool SaisirMDPDossier(const std::string& CabCode, const std::string& DosCode);

// The guarded opening of a dossier database: checks the codes, the commons and the dossier password (asked
// once per process and dossier), then connects Base on Fichier through InitBDD. False when the password was
// refused (nothing connected); EGestion "Erreur "Sécurité Dossier" : ..." for missing codes, closed commons,
// an unknown dossier or a password that no longer matches.
bool InitBDDDossier(const std::string& CabCode, const std::string& DosCode, TKELDataBase* Base,
                    const std::string& Fichier, bool MettreAJour);

// ---- Carrying a password change (AncienMDP and NouveauMDP scrambled as in DOS_MDP, empty for none) -----------
// Sets or removes the fixed Jet password of a file; a file that cannot be opened raises.
void ChangerMDPBaseJet(const std::string& Fichier, const std::string& AncienMDP, const std::string& NouveauMDP);
// Writes PAR_MDP into a Jet file of the dossier (inserting the parameter row when there is none, adding the
// column when it is missing); true when a row was written. A PAR_MDP holding neither password is left alone
// (false) unless the column had to be added; a file that cannot be opened answers false.
bool TransfererMDPDossierDansBDD(const std::string& FichierMDB, const std::string& AncienMDP,
                                 const std::string& NouveauMDP);
// Writes PAR_MDP into the dossier's schema "compta_<dossier>" (the code as written) on the dossiers' server,
// with the SQL system account.
void TransfererMDPDossierDansBaseMariaDB(const std::string& CodeDossier, const std::string& NouveauMDP);

// ---- The parameter row of an open dossier database (its table dataset) ----------------------------------------
// Fills PAR_CABDOS with the scrambled open firm and dossier codes when it is empty.
void LierBaseAuDossier(TKELTable& TablePARAMETRE, const std::string& DosCode);
// True when PAR_CABDOS is empty or names the open firm and this dossier; otherwise a warning and false (the
// caller closes the dossier).
bool VerifierLiaisonBaseDossier(TKELTable& TablePARAMETRE, const std::string& DosCode);
// True when PAR_MDP agrees with DOS_MDP (or cannot be read); otherwise a warning and false.
bool VerifierMDPDossierBDD(TKELTable& TablePARAMETRE, const std::string& DosCode);

}  // namespace kel
