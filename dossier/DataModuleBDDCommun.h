// The commons data module: the one object of the process that owns the connections to the firm-wide
// commons database (DB_C_COMMUN) and the private temporary database (DB_TEMP), the commons tables, and the
// held values every feature reads through the context functions: the open firm, the open dossier, the
// connected collaborator and the company-access mode.
//
// Guarantees: one instance per process (DataModuleBDDCommun), created on first use and freed at process
// end; everything runs on the main thread. The temporary database is a working copy private to the
// process: its number (0 to 9) is taken under an advisory lock held until the process ends, so that two
// processes of one user never share or delete each other's copy.
//
// A run without an operator never waits: where the module would tell the application to terminate it
// shows its message (the run report) and raises EFinProcessus with exit code 1; the progress window of the
// opening becomes progress lines. The login values and the system account are held by
// ConnexionCollaborateur.h, the rights in memory by DroitsCollaborateur.h; the services of parts not built
// here are reached through TServicesCommun, each with the behaviour of the absent peer by default.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;
class TKELTable;
class TAttente;
class TMemTable;

// The CABINET row of the open firm.
struct TEnregCabinet {
  char CAB_TYPE = '\0';
  char CAB_QUIB_CLIENT = '\0';
  bool CAB_WS_ENVOI = false;
  bool CAB_VISEUR_CONV = false;
  std::string CAB_RS, CAB_NUM_VOIE, CAB_NAT_VOIE, CAB_HAMEAU, CAB_CPLT, CAB_POSTAL, CAB_BUREAU, CAB_TEL,
      CAB_FAX, CAB_EXPERT, CAB_SIREN, CAB_NIC, CAB_FRP, CAB_NUM_EMET, CAB_ENVOIMAIL_EMET,
      CAB_ENVOIMAIL_EMET_PAIE, CAB_PAYS, CAB_ADR_EMAIL;
  std::string CAB_CODE;
  std::string CAB_DISTRI_ETRANGER, CAB_WS_CPT_UTIL_PAIE;
};

// The DOSSIER row of the open dossier; a dossier is open exactly when DOS_CODE is not empty.
struct TEnregDossier {
  std::string DOS_CODE, CAB_CODE;
  std::string DOS_RS, DOS_SIREN, DOS_REG_FISC, DOS_REG, PR_CODE, DOS_TITRE, DOS_PRENOM, ADR_CODE, TIER_REGL,
      DOS_PAYS, DOS_IMPLANTATION, DOS_ASSOCIE, DOS_ADR_EMAIL, DOS_ADR_EMAIL_PAIE, DOS_GRP_MERE, DOS_TEL,
      DOS_TEL2, DOS_TYPE_AU, DOS_REG_AU;
  TDateTime DOS_DEB_EX0 = 0;
  TDateTime DOS_FIN_EX0 = 0;
  char DOS_MON_EX0 = '\0';
  char DOS_IMP = ' ';
  char DOS_GRP_TYPE = ' ';
  bool DOS_PUBLI_WEB = false, DOS_PUBLI_WEB_PAIE = false, DOS_MORALE = false, DOS_ETRANGER = false,
       DOS_TENUE = false, DOS_IMPOSITION_FR = false, DOS_GRP_NON_INTEGRE_FISC = false,
       DOS_ETA_PRINCIPAL = false, DOS_MIGRE_KELPAIE = false;
  int32_t DOS_BLOQUE_PAIE = 0, DOS_BLOQUE = 0, BQE_CODE = 0, DOS_JOUR_ECHEANCE_TVA = 0;
};

// ---- Program-wide PDF output settings -------------------------------------------------------------------
// Written by the commons opening from the firm's protection choice; read by every PDF the program writes.
enum TModePDFA : uint8_t { pdfaAucun, pdfa3B };
struct TParametresPDF {
  std::string MotDePasseProprietaire;
  // The owner password of the shared PDF printer.
  std::string MotDePasseImprimantePDF;
  // Encryption flags: what the reader may do, and whether the file itself is enciphered.
  bool AutoriserImpression = true;
  bool AutoriserCopie = true;
  bool AutoriserFormulaires = true;
  bool ChiffrementFichier = true;
  TModePDFA ModePDFA = pdfaAucun;
  int CleBits = 40;
  // Why the firm's protection cannot be given (it asks for one and no owner password is known): a PDF
  // writer refuses an enciphered file while it is set, rather than write one anyone may change.
  std::string ErreurProtection;
};
// The settings, made on first use: printing, copying and forms allowed, the file enciphered unless
// "/CRYPTER-" is given, PDF/A off, 40-bit key, the default owner password.
TParametresPDF& ParametresPDF();
// The installation's default owner password: the setting "MotDePasseProprietairePDF" of
// "Software\VELTA-ROMIS\Installation" (the machine's settings), empty when it is not given (there is none
// built in). Never traced.
std::string MotDePasseProprietairePDFDefaut();

// The alias of the database holding the stamps table TAMPON ("DB_C_COMMUN" once the commons open).
std::string& BaseTampons();

// ---- Services of parts not built here --------------------------------------------------------------------
struct TServicesCommun {
  // The configuration dialog (default: none, there is no operator to fill it).
  std::function<void()> ExecuterConfiguration;
};
// The web management service of the client component, through a link connected with the collaborator's stored
// settings: whether it is configured for the firm (false without the component or when the link cannot connect).
bool ServiceGestionWebActif();

// Replaces the services (empty members take their defaults).
void DefinirServicesCommun(TServicesCommun Services);
// The services in force (members left empty take their defaults).
TServicesCommun ServicesCommunEnCours();

class TDataModuleBDDCommun {
public:
  TDataModuleBDDCommun();
  ~TDataModuleBDDCommun();
  TDataModuleBDDCommun(const TDataModuleBDDCommun&) = delete;
  TDataModuleBDDCommun& operator=(const TDataModuleBDDCommun&) = delete;

  // ---- Held values (read by the context functions) --------------------------------------------------------
  TEnregCabinet& EnregCabinet() { return FEnregCabinet; }
  TEnregDossier& EnregDossier() { return FEnregDossier; }
  const std::string& Collaborateur() const { return FCollaborateur; }
  void SetCollaborateur(const std::string& Valeur) { FCollaborateur = Valeur; }
  bool ModeAccesClient() const { return FModeAccesClient; }
  void SetModeAccesClient(bool Valeur) { FModeAccesClient = Valeur; }
  // The load-balancing mode of the commons (the session codes then keep the "@" after the computer name);
  // off: no installation sets it yet.
  bool GestionLoadBalancing() const { return FGestionLoadBalancing; }
  void SetGestionLoadBalancing(bool Valeur) { FGestionLoadBalancing = Valeur; }

  // ---- Other state (see the operations that set them) ---------------------------------------------------
  // File of the temporary database when it is imposed (empty: a numbered working copy).
  const std::string& BaseTemp() const { return FBaseTemp; }
  void SetBaseTemp(const std::string& Valeur) { FBaseTemp = Valeur; }
  // Rows of COLLABORATEUR, counted at opening.
  int32_t NbCollaborateurs() const { return FNbCollaborateurs; }
  void SetNbCollaborateurs(int32_t Valeur) { FNbCollaborateurs = Valeur; }
  // Every commons table opened at the first attempt in the last opening.
  bool CommunValide() const { return FCommunValide; }
  // Open without the progress window.
  bool ModeSilencieux() const { return FModeSilencieux; }
  void SetModeSilencieux(bool Valeur) { FModeSilencieux = Valeur; }
  // A table that fails to open is not reported (and not retried).
  bool ModeMasque() const { return FModeMasque; }
  void SetModeMasque(bool Valeur) { FModeMasque = Valeur; }
  // PAR_GENECR_LOCAL, read at opening (the setter serves the tests, which switch it on an open dossier).
  bool GenerationEcritureLocale() const { return FGenerationEcritureLocale; }
  void SetGenerationEcritureLocale(bool Valeur) { FGenerationEcritureLocale = Valeur; }
  bool VerifierJafoActif() const { return FVerifierJafoActif; }
  void SetVerifierJafoActif(bool Valeur) { FVerifierJafoActif = Valeur; }
  // User id on the web platform, set by other parts (-1: none).
  int32_t WebUserId() const { return FWebUserId; }
  void SetWebUserId(int32_t Valeur) { FWebUserId = Valeur; }
  bool MereAssujetti() const { return FMereAssujetti; }
  void SetMereAssujetti(bool Valeur) { FMereAssujetti = Valeur; }

  // ---- Components ---------------------------------------------------------------------------------------
  TKELDataBase& DatabaseC_COMMUN() const;
  TKELDataBase& DatabaseTEMP() const;
  TAttente& AttenteOuvrirCommun() const;
  // The reference-chart roots of the open dossier (the rights in memory belong to DroitsCollaborateur.h).
  TMemTable& kbmMemTableRACINE_REFERENCE() const;
  TMemTable& kbmMemTableRACINE_REFERENCE_NPC() const;

  // ---- Commons tables (created with the module, opened by the commons opening) ----------------------------
  TKELTable* TableDOSSIER() const;
  TKELTable* TableCABINET() const;
  TKELTable* TablePLAN_CLASSEMENT() const;
  TKELTable* TableDOSSIER_COLLABORATEUR_SECURITE() const;
  TKELTable* TableDOSSIER_SECU_EVOLUTION() const;
  TKELTable* TableIDENTITE() const;
  TKELTable* TableCOLLABORATEUR() const;
  TKELTable* TablePARITES_JOUR() const;
  TKELTable* TableINST_FONCTION() const;
  TKELTable* TableFONCTION() const;
  TKELTable* TableSECURITE_FONCTION() const;
  TKELTable* TablePLAN_REFERENCE() const;
  TKELTable* TableMENU_COMPLEMENTAIRE() const;
  TKELTable* TableFONCTION_DESACTIVER() const;

  // ---- Configuration, connection, opening and closing -----------------------------------------------------
  // Reads the start-up configuration. A bad "/CONFIG:" number or an unknown environment is shown as an
  // error box, then EFinProcessus (exit code 1). With no configuration file, no environment recorded and
  // no configuration dialog installed, EGestion naming the switch "/FICHIERCONFIG=".
  void Parametrer();
  // Connects DB_C_COMMUN and DB_TEMP. Failures of the temporary database: error box, then EFinProcessus.
  void InitialiserCommun();
  // Chooses, copies and connects the temporary database.
  void ConnexionDBTemp();
  // Opens the commons for a firm, a collaborator and an application set; AttenteOuverture may be null.
  // Raises EGestion "Code cabinet "%s" introuvable !" for an unknown firm, and when a table cannot be opened.
  void OuvrirCommunGeneral(const std::string& CabCode, const std::string& ColCode, const TAppli& Appli,
                           TAttente* AttenteOuverture);
  void AttenteOuvrirCommunSurTraitement(TAttente* Sender);
  void OuvrirTablesCommun(TAttente* Attente);
  // Closes the commons and deletes the temporary file (kept with "/NONRAZTEMP").
  void FermerCommun();
  void RafraichirDBTemp();
  // File of the temporary database, from its engine (Jet or SQLite); empty for any other.
  std::string RecupererSourceDBTemp() const;
  // File of the temporary database when it has an engine, else empty.
  std::string ObtenirFicBaseTemp() const;
  void AjouterPlanClassement(const std::string& FoncCode);
  // EGestion "Code de plan de classement "%s" introuvable !" when the row is missing.
  void ModifierPlanClassement(const std::string& FoncCode, const std::string& ArbogedCh, int32_t ArbogedID,
                              bool PcModeAuto);
  // COLLABORATEUR holds the row "ADMIN".
  bool AdminExiste();

  // Active-window tracking, installed by the opening when PAR_UTILISATION lies less than one day back; the
  // window library calls SuivreFenetreActive at each change of the active window.
  bool SuiviFenetreActiveInstalle() const { return FSuiviFenetreActive; }
  void SuivreFenetreActive(const std::string& Legende, const std::string& NomComposant, bool FenetreAttente);

  // ---- Firm and dossier context ---------------------------------------------------------------------------
  // EGestion "Code cabinet "%s" introuvable !".
  void InitialiserCabinet(const std::string& CabCode);
  // EGestion "Dossier "%s%s" non trouvé !" (firm and dossier codes side by side).
  void InitialiserDossier(const std::string& DosCode, bool MajTitre);
  void ReinitialiserDossier();
  void ChargerKbmMemTableRACINE_REFERENCE();
  int32_t NbRacineReference() const { return FNbRacineReference; }
  int32_t NbRacineReferenceNPC() const { return FNbRacineReferenceNPC; }

private:
  struct TDonnees;
  // One commons table opening, with its one retry on a recreated table.
  void OuvrirTable(std::unique_ptr<TKELTable>& Table, TAttente* Attente);
  void OuvrirUneFois(TKELTable& Table, TAttente* Attente);

  std::unique_ptr<TDonnees> D;
  TEnregCabinet FEnregCabinet;
  TEnregDossier FEnregDossier;
  std::string FCollaborateur;
  bool FModeAccesClient = false;
  bool FGestionLoadBalancing = false;
  std::string FBaseTemp;
  int32_t FNbCollaborateurs = 0;
  bool FCommunValide = false;
  bool FModeSilencieux = false;
  bool FModeMasque = false;
  bool FGenerationEcritureLocale = false;
  bool FVerifierJafoActif = false;
  int32_t FWebUserId = -1;
  bool FMereAssujetti = false;
  bool FSuiviFenetreActive = false;
  int32_t FNbRacineReference = 0;
  int32_t FNbRacineReferenceNPC = 0;
};

// The user part of the temporary database's name: the user name with every blank removed, "LOCAL" when
// nothing is left.
std::string UtilisateurBaseTemp(const std::string& NomUtilisateur);

// The unique commons data module of the process, created on first call.
TDataModuleBDDCommun& DataModuleBDDCommun();
// The module exists (a reader that must not create it: nothing is loaded when it does not).
bool DataModuleBDDCommunCree();
// Closes the commons of the process's data module and frees it with its settings and tables, as the
// program's end does (the collaborator rights loaded in memory included); the next call of
// DataModuleBDDCommun creates a new one. The modules built on it are
// freed first: LibererModulesDonnees (ModulesAnnexes.h) frees them all in that order.
void LibererDataModuleBDDCommun();

}  // namespace kel
