// The web platform address (see the header).
#include "dossier/context/AdressePlateformeWeb.h"

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/ExpressionReguliere.h"
#include "foundation/KELChaine.h"
#include "foundation/KELParametre.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Builds the web platform's address and its HTTP client settings from one source string: the
// override parameter, or else the accounting-service address of the commons. Callers strip the
// scheme before PoolApplicationComptabilite, which checks for the accounting path and yields the
// host with its port. The parameter is looked up again on every call, so no address is kept
// between calls. The last function does not depend on the address: it tells whether a firm uses
// the client-file component.
const char* const ParametreURL = "/URLIPRAXOVA";

bool AvecParametreURL() { return KELParametre::Existe(ParametreURL); }

// The accounting-service address of the commons, as configured.
std::string AdresseService() {
  const std::string adresse = ParametrageCommun().AdrSrvDonnees;
  if (LowerCase(adresse).rfind("http", 0) != 0)
    throw EKELException("AdressePlateformeWeb",
                        "Les communs ne sont pas servis par le service de comptabilité : adresse \"" + adresse + "\"");
  return adresse;
}

// The parameter's value when given, else the service address, in lower case.
std::string AdresseSource() { return LowerCase(AvecParametreURL() ? KELParametre::Lire(ParametreURL) : AdresseService()); }

std::string AvecBarreFinale(const std::string& Texte) {
  return !Texte.empty() && Texte.back() == '/' ? Texte : Texte + "/";
}

// Removes the first occurrence of Motif (any case); true when there was one.
bool Retirer(std::string& Texte, const std::string& Motif) {
  // Motif must already be in lower case, since only Texte is folded for the search; the erase
  // works on Texte itself, whose other letters keep their case.
  const size_t p = LowerCase(Texte).find(Motif);
  if (p == std::string::npos) return false;
  Texte.erase(p, Motif.size());
  return true;
}

std::string AvantPremier(const std::string& Texte, const std::string& Motif) {
  const size_t p = Texte.find(Motif);
  return p == std::string::npos ? Texte : Texte.substr(0, p);
}

}  // namespace

std::string PoolApplicationComptabilite(const std::string& URL) {
  // The lookahead demands the accounting path, then the capture stops at the first slash:
  // "Srv:8080/Comptabilite" becomes "srv:8080/comptabilite/" and yields "srv:8080". With a scheme
  // left on, the capture would be "https:".
  static const TExpressionReguliere motif(R"(^(?=.*/comptabilite/)([^/]+))");
  const std::string url = AvecBarreFinale(LowerCase(URL));
  TCorrespondance resultat;
  if (!motif.Cherche(url, resultat))
    throw EGestion("L'url indiqué n'appartient pas au pool d'application de la Comptabilite.");
  return resultat[1];
}

std::string AdressePlateformeWeb() {
  // A given parameter is taken as the whole platform address and skips the pool check.
  if (AvecParametreURL()) return AvecBarreFinale(LowerCase(KELParametre::Lire(ParametreURL)));
  std::string adresse = AdresseService();
  if (!Retirer(adresse, "https://")) Retirer(adresse, "http://");
  return PoolApplicationComptabilite(adresse) + "/iPraxova/";
}

std::string URLPlateformeWeb() {
  std::string u = AvecBarreFinale(AdresseSource());
  const std::string schema = u.substr(0, u.rfind("http://", 0) == 0 ? 7 : 8);
  u.erase(0, schema.size());
  if (!AvecParametreURL()) u = PoolApplicationComptabilite(u) + "/iPraxova/";
  return schema + u;
}

void ParametrerServeurWeb(TParametresServeurWeb& Client) {
  std::string c = AdresseSource();
  Client.Header = "Content-Type: application/json\r\nAccept-Encoding: gzip";
  if (Retirer(c, "https://"))
    Client.ModeHttps = true;
  else
    Retirer(c, "http://");
  const std::string hote = PoolApplicationComptabilite(c);
  std::string port = hote;
  // For "srv:8443" the host is taken off and "8443" is left to convert.
  KELChaine::ExtraireEltSyntaxical(port, ':');
  while (!port.empty() && port.back() == '/') port.pop_back();
  if (!port.empty())
    Client.Port = StrToInt(port);
  else if (Client.ModeHttps)
    Client.Port = 443;
  // An override without "/ipraxova/" names no platform path: its server is then the pool's host, as for
  // the service address.
  if (AvecParametreURL() && c.find("/ipraxova/") != std::string::npos)
    Client.Server = AvantPremier(c, "/ipraxova/");
  else
    Client.Server = AvantPremier(hote, ":");
}

bool CabinetAvecClientQuib(const std::string& CodeCab) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  // Tested first, so that in this mode neither the firm's record nor the settings are read.
  if (commun.ModeAccesClient()) return false;
  std::string valeur;
  if (!CodeCab.empty() && CodeCab != CodeCabinetEnCours())
    valeur = KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE", CodeCab, "CAB_QUIB_CLIENT");
  else
    valeur = std::string(1, commun.EnregCabinet().CAB_QUIB_CLIENT);
  return valeur == "O" && !ParametrageCommun().QuibClientSQLServeur.empty();
}

}  // namespace kel
