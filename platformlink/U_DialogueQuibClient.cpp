// The concrete links' stored-settings connection and the progress feed's helpers.
#include "platformlink/U_DialogueQuibClient.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/KELBdd.h"
#include "data/remote/web/TWebPostService.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELNombres.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "foundation/startup/U_UtilsDiversHerites.h"

namespace kel {

// The creation test must come first: until the common data module exists the answer is false, and
// the module is not touched.
bool ModeAccesClientQuib() { return DataModuleBDDCommunCree() && DataModuleBDDCommun().ModeAccesClient(); }

// These links all hand themselves to the same ConnecterParametres, so a change there affects every
// one of them; TLiaisonSycomore below connects differently.
bool TDossierClient::Connecter() { return ConnecterParametres(*this); }
bool TIVarkoQuib::Connecter() { return ConnecterParametres(*this); }
bool TRecupKELGed::Connecter() { return ConnecterParametres(*this); }
bool TAvancementQuibClient::Connecter() { return ConnecterParametres(*this); }
bool TPIC::Connecter() { return ConnecterParametres(*this); }
bool TQonto::Connecter() { return ConnecterParametres(*this); }
bool TKELUtils::Connecter() { return ConnecterParametres(*this); }
bool TLiaisonJAFO::Connecter() { return ConnecterParametres(*this); }

std::string TLiaisonSycomore::HoteSycomore() {
  // The host is read from the current user's settings at each call, so it can differ between users
  // of one workstation.
  return KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreGlobale() + "\\Sycomore", "Hote");
}

bool TLiaisonSycomore::Connecter() {
  return TLiaisonSycomoreBase::Connecter(HoteSycomore() + "/sycomore/connexion.xhtml?error=1", "", "");
}

// ---- Deposit basket ----------------------------------------------------------------------------------------

TIVarkoQuib::TIVarkoQuib()
    : TIVarkoQuibBase(TSansComposant{}) {
  // In client access mode no deposit is created, and transfers go through the web service instead.
  if (!ModeAccesClientQuib()) CreerDepot();
}

int32_t TIVarkoQuib::TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, double DateDoc, const std::string& Nom,
                                            const std::string& CheminDocument) {
  // A transfer with a file path has no web route, so client access mode is refused with -1, like
  // bad arguments. An identifier of 0 is accepted, a date of 0 is not.
  if (DocID < 0 || ArbogedID < 0 || DateDoc <= 0 || ModeAccesClientQuib()) return -1;
  return TransfertDocumentEnGedBase(DocID, ArbogedID, DateDoc, Nom, &CheminDocument);
}

int32_t TIVarkoQuib::TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, double DateDoc, const std::string& Nom) {
  // The arguments are checked before the route is chosen, so both routes refuse the same input.
  if (DocID < 0 || ArbogedID < 0 || DateDoc <= 0) return -1;
  if (ModeAccesClientQuib()) return TransfertDocumentEnGedWeb(DocID, ArbogedID, DateDoc, Nom);
  // The null pointer tells the base method that no file path was given.
  return TransfertDocumentEnGedBase(DocID, ArbogedID, DateDoc, Nom, nullptr);
}

int32_t TIVarkoQuib::TransfertDocumentEnGedWeb(int64_t DocID, int32_t ArbogedID, double DateDoc,
                                               const std::string& Nom) {
  TWebPostService service;
  TParametresServeurWeb parametres;
  ParametrerServeurWeb(parametres);
  // Each added header starts with its own CR LF, so the text never ends with a blank line. UUID is
  // sent in all cases, CNX only when the program was given that parameter.
  std::string entete = parametres.Header + "\r\nUUID: " + KELParametre::Lire("/UUID=");
  if (KELParametre::Existe("/CNX=")) entete += "\r\nCNX: " + KELParametre::Lire("/CNX=");
  service.SetHeader(entete);
  service.SetModeHttps(parametres.ModeHttps);
  // A port of 0 means none was configured, and the service then keeps its own.
  if (parametres.Port != 0) service.SetPort(parametres.Port);
  service.SetServer(parametres.Server);
  service.SetAction("iPraxova/api/v1/panieres/documents/" + std::to_string(DocID) + "/transferer");
  service.SetMethode(TMethode::POST);
  // Milliseconds since 1970-01-01 00:00 (day 25569 of the date-times).
  const long long ms = std::llround((DateDoc - 25569.0) * 86400000.0);
  // The ordered variant keeps the fields in the order they are added here; the plain json type
  // would sort them by name.
  nlohmann::ordered_json corps;
  corps["IdArboged"] = ArbogedID;
  // A DateDoc of 25570.5 is 1.5 days after the origin and gives "/Date(129600000)/". Rounding
  // rather than truncating matters, as the floating-point product may fall just below the whole
  // millisecond. No time zone shift is applied.
  corps["DateEcriture"] = "/Date(" + std::to_string(ms) + ")/";
  corps["NomDocument"] = Nom;
  // Nom must be valid UTF-8: dump throws on other bytes, and this happens outside the try below,
  // so that error is not turned into EGestion.
  service.SetBody(corps.dump());
  try {
    service.Execute();
  } catch (const std::exception& e) {
    // The service's own message is preferred; the exception's text is used only when the service
    // left none.
    throw EGestion(!service.KELError().empty() ? service.KELError() : std::string(e.what()));
  }
  int32_t n = 0;
  // The reply is expected to be a bare number: "42" gives 42, while an empty or textual reply
  // gives -1, the same value as refused arguments.
  return TryStrToInt(Trim(service.PostResult()), n) ? n : -1;
}

int32_t TIVarkoQuib::NombreDocumentDisponibleACVE(const std::string& AdrCodeEnCours) {
  // The connection must succeed before the file code is set. A failure of either gives 0, which
  // the caller cannot tell from an empty basket.
  if (!Connecter() || !DefinirCodeDossier(AdrCodeEnCours, "")) return 0;
  int32_t n = 0;
  // Purchases and sales are both walked, type by type, and only documents neither reserved nor
  // already taken into account are counted.
  for (TypeFacture genre : {tfAchat, tfVente})
    for (const TypeIVarko& t : Types(genre))
      for (const TypeInfoDociVarko& d : RecupererDocuments(t.Id, false, false))
        if (!d.Reserve && !d.PrisEnCompte) ++n;
  return n;
}

// ---- Singletons --------------------------------------------------------------------------------------------

namespace {

template <class T> std::unique_ptr<T>& Instance() {
  // Each type T gets its own static slot. Returning the pointer by reference lets creation and
  // release act on that same slot.
  static std::unique_ptr<T> instance;
  return instance;
}

template <class T> T& InstanceVerifiee() {
  std::unique_ptr<T>& instance = Instance<T>();
  if (!instance) {
    try {
      // The slot is assigned only once construction has succeeded, so after a failure it stays
      // null and the next call tries again.
      instance = std::make_unique<T>();
    } catch (const std::exception& e) {
      // The message names the class through T::NomClasse, which each type used with this template
      // must provide.
      throw EKELException(std::string(T::NomClasse) + ".GetInstance()", "Echec d'instanciation de l'objet", e, true, 0);
    }
  }
  return *instance;
}

}  // namespace

TKELOutils& TKELOutils::GetInstance() { return InstanceVerifiee<TKELOutils>(); }
// References obtained earlier from GetInstance become invalid here; the next GetInstance builds a
// new object.
void TKELOutils::LibererInstance() { Instance<TKELOutils>().reset(); }

TKELWSASPOne& TKELWSASPOne::GetInstance() {
  std::unique_ptr<TKELWSASPOne>& instance = Instance<TKELWSASPOne>();
  // Unlike InstanceVerifiee, this lets a constructor's exception through unchanged, without the
  // EKELException wrapping.
  if (!instance) instance = std::make_unique<TKELWSASPOne>();
  return *instance;
}
void TKELWSASPOne::LiberationInstance() { Instance<TKELWSASPOne>().reset(); }
std::string TKELWSASPOne::DeposerDocument(const std::string& NomEnvoi, TTeleProcedureWSAspOne TeleProcedure,
                                          const std::string& CheminFichier, bool EnvoiReel) {
  // The procedure is passed on as its number, so the ordinal values of TTeleProcedureWSAspOne
  // matter and must not be rearranged.
  return TKELWSASPOneBase::DeposerDocument(NomEnvoi, static_cast<int32_t>(TeleProcedure), CheminFichier, EnvoiReel);
}

TQuibClientKELPaie& TQuibClientKELPaie::GetInstance() { return InstanceVerifiee<TQuibClientKELPaie>(); }
void TQuibClientKELPaie::LibererInstance() { Instance<TQuibClientKELPaie>().reset(); }
TQuibClientKELPaie& InstanceQuibClientKELPaie() { return TQuibClientKELPaie::GetInstance(); }
// Both arguments are ignored, and false tells the caller that no trace file was assigned.
bool TQuibClientKELPaie::AffecterFichierTraces(const std::string&, bool) { return false; }
std::string TQuibClientKELPaie::ObtenirUtilisateur() { return ParametresConnexionQuib().Utilisateur; }
std::string TQuibClientKELPaie::ObtenirMotDePasse() {
  // The connection settings hold the password encrypted; it is decrypted at each call and not kept
  // in this object.
  return DecrypterMotDePasse(ParametresConnexionQuib().MotDePasseCrypte, CleMotDePasseCollaborateur);
}
std::string TQuibClientKELPaie::ObtenirServeur() { return ParametresConnexionQuib().Serveur; }
std::string TQuibClientKELPaie::ObtenirBase() { return ParametresConnexionQuib().Base; }
std::string TQuibClientKELPaie::ObtenirIdentifiantDossier() { return IdentifiantDossierGED(); }

std::string TQuibClientKELPaie::GetCodeCabinet(const std::string& AdrCode) {
  if (AdrCode.empty()) return {};
  try {
    // The link is created for this one lookup and released on return, whatever the outcome.
    std::unique_ptr<TIConnexion> lien = CreerDialogueQuibClient<TIConnexion>(false);
    // The tests run from cheapest to dearest, each needing the one before: a link, a reachable
    // server, then an open connection. A failure here gives an empty code, not an exception.
    if (!lien || !lien->MySqlAccessible() || !lien->Connecter()) return {};
    const TypeIDossier dossier = lien->GetDossier(AdrCode);
    // A dossier may have no company attached, hence the test before its code is read.
    return dossier.Societe ? dossier.Societe->Code : std::string();
  } catch (const std::exception& e) {
    // Exceptions raised during the lookup all reach the caller as EConnexionQuib, so an empty
    // result and a broken exchange stay distinct.
    throw EConnexionQuib(std::string("Erreur lors de la communication avec Praxova ! ") + e.what());
  }
}

TQuibClientAncienISolda& TQuibClientAncienISolda::GetInstance() { return InstanceVerifiee<TQuibClientAncienISolda>(); }
void TQuibClientAncienISolda::LibererInstance() { Instance<TQuibClientAncienISolda>().reset(); }
std::string TQuibClientAncienISolda::ObtenirUtilisateur() { return ParametresConnexionQuib().Utilisateur; }
std::string TQuibClientAncienISolda::ObtenirMotDePasse() {
  return DecrypterMotDePasse(ParametresConnexionQuib().MotDePasseCrypte, CleMotDePasseCollaborateur);
}
std::string TQuibClientAncienISolda::ObtenirServeur() { return ParametresConnexionQuib().Serveur; }
std::string TQuibClientAncienISolda::ObtenirBase() { return ParametresConnexionQuib().Base; }
std::string TQuibClientAncienISolda::ObtenirIdentifiantDossier() { return IdentifiantDossierGED(); }

// ---- Progress feed ------------------------------------------------------------------------------------------

bool SuiviAvancementActif() {
  // An open dossier is required before its record is read on the next line.
  if (!CabinetAvecClientQuib("") || !DossierOuvert()) return false;
  if (Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE).empty()) return false;
  // Payroll and accounting each keep their own setting, so the database follows the running
  // program.
  const std::string alias = AppliEnCours().count(aPaie) > 0 ? "DB_C_PAIE" : "DB_C_COMPTA";
  auto requete = KELBdd::CreerRequete(alias, "SELECT PAR_AVANCEMENT FROM PARAMETRAGE");
  // The setting is a text column ("1", "-1", "O" or "True" as the suite's programs write a flag), and on a
  // server commons whatever its own structure made it: read as the text it holds, never as a Boolean field.
  if (requete->Eof()) return false;
  // Only the first row counts; an empty table has already answered false.
  const TField& avancement = requete->FieldByName("PAR_AVANCEMENT");
  return !avancement.IsNull() && TexteDrapeauVrai(avancement.AsString());
}

namespace {
// Pads to at least two characters: 7 gives "07", 12 stays "12".
std::string DeuxChiffres(int32_t Valeur) {
  const std::string s = std::to_string(Valeur);
  return s.size() < 2 ? "0" + s : s;
}
}  // namespace

std::string FormaterAAAAMMJJ(int32_t Annee, int32_t Mois, int32_t Jour) {
  // 2024, 3, 7 gives "20240307". The padding keeps the text order equal to the date order for
  // four-digit years; the year itself is not padded.
  return std::to_string(Annee) + DeuxChiffres(Mois) + DeuxChiffres(Jour);
}

// 2024 and 3 give "202403".
std::string FormaterAAAAMM(int32_t Annee, int32_t Mois) { return std::to_string(Annee) + DeuxChiffres(Mois); }

int32_t EtatSuiviAvancement(const std::string& Niveau) {
  // The match is exact: a lowercase letter, an empty text or any other level gives 0.
  if (Niveau == "A") return 1;
  if (Niveau == "P") return 2;
  if (Niveau == "T") return 3;
  return 0;
}

}  // namespace kel
