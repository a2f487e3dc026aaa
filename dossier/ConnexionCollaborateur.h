// Collaborator login, SQL system account and company access: what the commons speak to the suite's client
// component for. The component's login window chooses the collaborator and the firm-client database, and
// hands out the SQL system account with which the program reaches every MySQL server of the firm; the
// company-access mode lets a client company (not the firm) work on its own dossier.
//
// The component does not exist on this machine: CreerDialogueQuibClient makes no link object, and each
// operation then answers as it does for an absent component (the login succeeds without changing anything,
// CompteSysteme raises its message, TesterServeurQuib reports and answers false). A component maker
// installed with DefinirFabriqueComposantQuib answers as the component would.
//
// The login values live in one object of the process (ConnexionCollaborateur), created on first use and
// used on the main thread only; the connected collaborator and the company-access flag themselves are held
// by the commons data module. The system account is fetched at most once per process and never traced.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dossier/U_UtilsGestionInitBDD.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

class TKELDataBase;

// A new connection link of the component (through the factory, not silent), null when the component is
// absent. The caller owns it.
std::unique_ptr<TIConnexion> CreerConnexionQuib();

// Gives the links with the component what they read of this layer (TServicesLiensQuib): the company-access
// mode and the client-component setting of the loaded commons, the stored settings of the connected
// collaborator. The management unit's start-up (DemarrerUtilsGestion) calls it; its end empties them.
void InstallerServicesLiensQuib();

// The pass phrase the component requires before it hands out the system account: the installation's setting
// "PhraseCompteSysteme" of "Software\VELTA-ROMIS\Installation" (the machine's settings), empty when it is not
// given or blank (there is none built in). Never traced.
std::string PhraseCompteSysteme();
// Why the system account cannot be asked for without it: the setting to give, named.
std::string MessagePhraseCompteSystemeAbsente();

class TConnexionCollaborateur {
public:
  // AccesCollabComptaEntWeb comes from the switch "/ACCES_COLLAB_ZIR".
  TConnexionCollaborateur();
  ~TConnexionCollaborateur();
  TConnexionCollaborateur(const TConnexionCollaborateur&) = delete;
  TConnexionCollaborateur& operator=(const TConnexionCollaborateur&) = delete;

  // ---- Held values --------------------------------------------------------------------------------------
  bool ServeurQuibAccessible() const { return FServeurQuibAccessible; }
  bool ConnexionCollaborateurViaQuib() const { return FConnexionCollaborateurViaQuib; }
  bool ConnexionFenetreQuibAuto() const { return FConnexionFenetreQuibAuto; }
  // A collaborator of the firm works inside the company's access.
  bool AccesCollabComptaEntWeb() const { return FAccesCollabComptaEntWeb; }
  void SetAccesCollabComptaEntWeb(bool Valeur) { FAccesCollabComptaEntWeb = Valeur; }
  const std::string& CodeDossierAccesClient() const { return FCodeDossierAccesClient; }
  void SetCodeDossierAccesClient(const std::string& Valeur) { FCodeDossierAccesClient = Valeur; }
  // Firm and dossier codes of the production link given by the caller, checked by VerifierAccesClient.
  const std::string& CodeCabProdDeQuibClient() const { return FCodeCabProdDeQuibClient; }
  void SetCodeCabProdDeQuibClient(const std::string& Valeur) { FCodeCabProdDeQuibClient = Valeur; }
  const std::string& CodeDosProdDeQuibClient() const { return FCodeDosProdDeQuibClient; }
  void SetCodeDosProdDeQuibClient(const std::string& Valeur) { FCodeDosProdDeQuibClient = Valeur; }
  // The company-access password (what MotDePasseCollaborateur answers in that mode).
  const std::string& MDPAccesClient() const { return FMDPAccesClient; }
  void SetMDPAccesClient(const std::string& Valeur) { FMDPAccesClient = Valeur; }
  // Company-access mode without a collaborator of the firm.
  bool AccesClientComptaEntWeb() const;

  // ---- Operations -----------------------------------------------------------------------------------------
  // Logs a collaborator in through the component. True without a component (nothing changed); false when
  // the login is refused or its window cancelled. On success the configuration's firm-client server and
  // base, the collaborator of the commons and the switches "/UTIL=", "/PASSCRYPTE=", "/SERVER=", "/BASE="
  // take the login's values, and the system account is fetched (when the pass phrase is set; otherwise
  // CompteSysteme says so when the account is needed).
  bool ConnecterCollaborateurViaQUIB(const std::string& Utilisateur, const std::string& MotDePasse,
                                     const std::string& Serveur, const std::string& Base);
  // The held account; else "/UTIL_SQL=" and "/MDPC_SQL=" when both are given; else the component's,
  // fetched once. EGestion "Impossible de dialoguer avec Praxova pour récupérer le compte système !"
  // without a reachable component, "Erreur lors de la récupération du compte système !\r\n" + the
  // failure's message when it refuses, or MessagePhraseCompteSystemeAbsente when the pass phrase is not set.
  TCompteSysteme CompteSysteme();
  // The firm-client database, connected on first use (ConnecterBaseClientQuib).
  TKELDataBase& _MySQLDataBaseDB_QUIB_CLIENT();
  // Connects the firm-client database when it is not connected; EGestion with the Part's texts when the
  // server is not configured or the connection fails.
  void ConnecterBaseClientQuib();
  void FermerCommunMySQL();
  // False when no server is configured; otherwise the component's reachability answer, its failure texts
  // (or the missing component) written to the report channel. Kept in ServeurQuibAccessible.
  bool TesterServeurQuib();
  // Registers the program's version with the component (the suite's accounting or payroll program, for a
  // firm that works with the client-database component).
  void DeclarerVersionProduit();
  // The component's enciphered connection text for sibling programs ("-CONNEXION="); empty without it.
  std::string ObtenirChaineConnexionCryptee(const std::string& CodeCollaborateur, const std::string& MotDePasseCrypte,
                                            const std::string& Serveur, const std::string& Base,
                                            const std::string& CodeDossier = "");
  // Resolves the company's dossier from its client id (CabCode and DosCode are filled), turns
  // company-access mode on and answers 1. Every refusal is EGestion with the Part's texts.
  int32_t VerifierAccesClient(const std::string& AdrCode, std::string& DosCode, std::string& CabCode);

private:
  bool FServeurQuibAccessible = false;
  bool FConnexionCollaborateurViaQuib = false;
  bool FConnexionFenetreQuibAuto = true;
  bool FAccesCollabComptaEntWeb = false;
  std::string FCodeDossierAccesClient;
  std::string FCodeCabProdDeQuibClient;
  std::string FCodeDosProdDeQuibClient;
  std::string FMDPAccesClient;
  TCompteSysteme FCompteSysteme;
  std::unique_ptr<TKELDataBase> FMySQLDataBaseDB_QUIB_CLIENT;
};

// The login values of the process, created on first call.
TConnexionCollaborateur& ConnexionCollaborateur();
// Forgets the login values of the process (collaborator, company access, system account), as a new process
// starts without them; the next call of ConnexionCollaborateur creates them anew.
void OublierConnexionCollaborateur();

// A server text "host[:port]" split: the host up to the first ":", and the rest, trimmed, as the port when
// it is a number (else an empty port: the engine's default).
void SeparerServeurSQL(const std::string& Serveur, std::string& Hote, std::string& Port);

// What a run without an operator requires of "/UTIL=" (the batch program calls it before opening the
// commons): when COLLABORATEUR of the commons ("DB_C_COMMUN") holds rows, ColCode must name one of them,
// else EGestion "Le paramètre /UTIL= doit désigner un collaborateur des communs !" (empty code) or
// "Collaborateur "%s" inconnu des communs !". With no collaborator at all every code is accepted.
void VerifierCollaborateurSansOperateur(const std::string& ColCode);

}  // namespace kel
