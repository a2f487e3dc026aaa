// The unexpected-error report. An exception that reaches the program's handler is either an expected one,
// shown to the user as a plain error, or an unexpected one, shown as "Erreur d'application : "%s"" and
// reported to the suite's web platform: a description of the configuration, the machine, the windows, the
// cached trace, the processes, the call stack and the program's report file, packed into a JSON document,
// enciphered (AES-128, the pass phrase of the web services) and posted over HTTPS. Other parts send an
// information alert (a message without an exception) or the report of an exception they caught.
//
// What the report reads of the program around it comes through two small interfaces: the dossier library
// installs the context (configuration, firm, dossier, collaborator), the windows library the lists of
// forms; without them those parts are empty. The post goes through IPosteErreurInattendue; the default one
// has no HTTP client and no host, so the report stays on this machine and one trace line says so, as it does
// when the pass phrase setting of the web services is not given.
//
// Files: "erreurapplication.log" and "stacktraceapplication.log", and the ".tmp" copies through which
// every attached file is rewritten in UTF-8, go into the user's own temporary folder (0700,
// KELChemin::GetCheminTempUtilisateur), never a folder shared with other users. The program's report file
// is converted through its copy only: the program goes on appending to it in its own code page.
//
// Guarantees: EnvoyerInformation and EnvoyerErreur may be called from any thread; a process-wide lock
// lets one report be built and posted at a time. Posting never raises. AfficherFeuille runs on the main
// thread. The context is written to the report file at construction, so an alert leaves its trace there
// even when the post fails.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

enum TTypeAlerteErreurInattendue : int32_t { taeiErreur = 0, taeiInformation = 1 };

// One attached file: 0 for the call-stack file, 1 for the others; Data is the Base64 (76-character lines
// joined by CR LF) of a zip archive holding the file.
struct TFichierErreurInattendue {
  int32_t TypeFichier = 1;
  std::string Nom;
  std::string Data;
};

// The document sent; its JSON members are the field names with a lower-case first letter, in this order.
struct TInformationsErreurInattendue {
  int32_t TypeAlerte = taeiErreur;
  std::string Programme;
  std::string Version;
  std::string NomCabinet;
  std::string Origine;
  std::string CodeDossier;
  std::string MessageErreur;
  std::string Collaborateur;
  std::vector<TFichierErreurInattendue> ListeFichiers;

  std::string VersJSON() const;
};

// What the report asks of the program's configuration and session; every answer may be empty.
class IContexteErreurInattendue {
public:
  struct TConfiguration {
    std::string Nom, RepProgrammes, RepCommuns, RepCompta, RepPaie, RepEtats, RepImages, RepTemporaire,
        RepTransfert, RepQuadrex, Serveur, Base;
  };
  virtual ~IContexteErreurInattendue() = default;
  virtual TConfiguration Configuration() const { return {}; }
  // Client-access (web) mode; its user identifier in decimal is then the collaborator.
  virtual bool ModeClientAcces() const { return false; }
  virtual bool CabinetEnCours() const { return false; }
  virtual std::string CodeCabinet() const { return {}; }
  // Company name of the current firm.
  virtual std::string NomCabinet() const { return {}; }
  virtual bool DossierOuvert() const { return false; }
  virtual std::string CodeDossier() const { return {}; }
  // The collaborator (or, in client-access mode, the web user identifier); empty: the system user name.
  virtual std::string Collaborateur() const { return {}; }
  virtual bool SessionDistante() const { return false; }
  // The system version code of the platform table (99: any later system).
  virtual int VersionSysteme() const { return 99; }
};

// The windows of the program, from the windows library.
class IFenetresErreurInattendue {
public:
  virtual ~IFenetresErreurInattendue() = default;
  // Names of the visible forms, by index.
  virtual std::vector<std::string> FenetresVisibles() const = 0;
  // Names of the forms recorded by the form registry, by index; may raise.
  virtual std::vector<std::string> FichesCreees() const = 0;
};

// The post of the report: the address and the body, the answer's status code and text. Raises on a
// transport failure.
class IPosteErreurInattendue {
public:
  struct TReponse {
    int Statut = 0;
    std::string Texte;
  };
  virtual ~IPosteErreurInattendue() = default;
  virtual TReponse Poster(const std::string& Adresse, const std::string& Corps) = 0;
};

// The object in whose event an exception arose, as the report describes it: "nil" for none; for a
// component its name, ": " and its class name; for any other object its class name. A component's owner
// is described too, and when that owner is a form (or a frame: the sender's parent form) its active control.
struct TEmetteur {
  std::string NomClasse;
  bool EstComposant = false;
  std::string Nom;
  const TEmetteur* Owner = nullptr;
  enum TGenre { Objet, Fiche, Cadre } Genre = Objet;
  const TEmetteur* ControleActif = nullptr;  // of a form
  const TEmetteur* FicheParente = nullptr;   // of a control placed on a form
};

// The settings of the post (per-user settings under "Software\VELTA-ROMIS\Global\ErreursInattendues"): the
// platform's host and the internal test host have no built-in value.
std::string HotePlateformeErreurs();
std::string HoteTestErreurs();

class TErreurInattendue {
public:
  // An information report.
  explicit TErreurInattendue(const std::string& Message);
  // An error report for E (not owned: it must outlive the report).
  explicit TErreurInattendue(const std::exception& E);
  ~TErreurInattendue();

  void AjouterSender(const TEmetteur* Sender);
  // Writes the context file and, for an error, the call-stack file, builds the document and posts it.
  // True when the platform answered "200".
  bool Envoyer();

  static void EnvoyerInformation(const std::string& Message);
  static void EnvoyerErreur(const std::exception& E);
  // Shows E to the user (the message of an expected error, or "Erreur d'application : "%s"" and then the
  // report of an unexpected one). The handler of unhandled exceptions is detached while it is shown.
  static void AfficherFeuille(const TEmetteur* Sender, const std::exception& E);

  // True when E is an expected error (the message alone is shown, nothing is sent); Message receives
  // the message to show, completed for the file and database errors.
  static bool EstErreurAttendue(const TEmetteur* Sender, const std::exception& E, std::string& Message);
  static std::string DecrireObjet(const TEmetteur* Objet);
  // The platform name of a system version code.
  static std::string NomVersionSysteme(int Code);

  const TStringList& Informations() const { return FInformations; }
  const TInformationsErreurInattendue& Document() const { return FDocument; }

  // Installs the interfaces (null: back to the defaults).
  static void DefinirContexte(std::shared_ptr<IContexteErreurInattendue> Contexte);
  static void DefinirFenetres(std::shared_ptr<IFenetresErreurInattendue> Fenetres);
  static bool FenetresInstallees();
  static void DefinirPoste(std::shared_ptr<IPosteErreurInattendue> Poste);
  // The handler's attachment (TExceptionsNonGerees in the dossier library): AfficherFeuille detaches it
  // while its message is up and attaches it again afterwards.
  static void DefinirAttachementGestionnaire(std::function<void(bool)> Attacher);

private:
  void Rassembler();
  std::string EcrireFichierContexte();
  std::string EcrireFichierPile();

  std::string FMessageAlerte;
  const std::exception* FEx = nullptr;
  // The stack of FEx, taken when the report is made: exceptions raised and caught afterwards on the thread
  // (while the context is gathered or the message is up) must not give theirs in its place.
  TPileAppel FPile;
  const TEmetteur* FSender = nullptr;
  TTypeAlerteErreurInattendue FType;
  TInformationsErreurInattendue FDocument;
  TStringList FInformations;
};

// The post of the document: address "https://" + host + "/apierreursinattendues" + action
// "/ErreurInattendue" (the test host for a pre-release build or a run under a debugger), body the
// EncrypterAES128Url text of the JSON between double quotes.
class TWebServiceErreurInattendue {
public:
  // True when the status code is 200; otherwise the trace line "WebServiceInattendue" "Erreur lors de
  // l'envoi de l'erreur inattendue, message : %s" and false. Never raises.
  bool EnvoyerErreurInattendue(const std::string& Json);
  static std::string Adresse();
};

// Helpers of the attached files, exposed for their tests.
namespace erreur_inattendue {
// The file's text rewritten as UTF-8 with a byte-order mark: read as UTF-8 when it is UTF-8 (or carries a
// mark), else as the ANSI code page, else as ISO-8859-1.
std::string EnUTF8AvecBOM(const std::string& Octets);
// Base64 in lines of 76 characters joined by CR LF.
std::string Base64EnLignes(const std::vector<uint8_t>& Octets);
}  // namespace erreur_inattendue

}  // namespace kel
