// Starting the sibling programs (see the header).
#include "dossier/LancementProgrammes.h"

#include <fstream>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/KELShell.h"

namespace kel {

namespace {

using dal::Joindre;

// Calcule tells "not yet computed" from "computed and empty": an empty Valeur is a valid result,
// kept when the firm-client program is not installed.
struct TCacheRepertoireGED {
  bool Calcule = false;
  std::string Valeur;
};
// The static is built at the first call and returned by reference, so what
// RepertoireExecutablesGED writes stays for later calls.
TCacheRepertoireGED& CacheRepertoireGED() {
  static TCacheRepertoireGED c;
  return c;
}

// Works byte by byte, not character by character: letters, digits and "-_.~" pass through, any
// other byte becomes "%" and two hex digits. In UTF-8, "a/é" gives "a%2F%C3%A9". The unsigned char
// matters: a negative value would index outside Chiffres.
std::string EncoderPourcent(const std::string& Texte) {
  static const char* const Chiffres = "0123456789ABCDEF";
  std::string r;
  for (const unsigned char c : Texte) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      // High half first, then low: "/" is 0x2F, so index 2 gives "2" and index 15 gives "F".
      r += Chiffres[c >> 4];
      r += Chiffres[c & 15];
    }
  }
  return r;
}

}  // namespace

std::string PreparerMotDePasseLancement(const std::string& MotDePasseBrouille) {
  // Always the stored scrambled form: a child's arguments can be read by any user of the machine, so the
  // password never travels descrambled, whatever the per-user setting "MDPCrypt" says.
  return "-PASSCRYPTE=" + MotDePasseBrouille;
}

std::string ParametreRepBaseLancement() {
  if (!KELParametre::Existe("/REPBASE")) return std::string();
  return "/REPBASE=" + KELParametre::Lire("/REPBASE");
}

std::string ParametreConnexionLancement(const std::string& CodeDossier) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN",
      "SELECT COL_MDP FROM COLLABORATEUR WHERE COL_CODE = " + KELValSQLJet::Instance().Texte(CodeCollaborateur()));
  // LancerApplication takes this empty text as "no connection switch" and leaves the argument out.
  if (q->IsEmpty()) return std::string();
  std::string motDePasse = q->FieldByName("COL_MDP").AsString();
  std::string serveur = KELParametre::Lire("/SERVER=");
  std::string base = KELParametre::Lire("/BASE=");
  const TParametrageCommun& p = ParametrageCommun();
  // The settings replace server and base together, and only when both are filled. With "/SERVER="
  // given but no "/BASE=", the given server is dropped for the configured pair; if the settings
  // are incomplete, it stays.
  if ((serveur.empty() || base.empty()) && !p.QuibClientSQLServeur.empty() && !p.QuibClientSQLBase.empty()) {
    serveur = p.QuibClientSQLServeur;
    base = p.QuibClientSQLBase;
  }
  // One of the two values is enough: COL_MDP then gives way to the password this process was
  // started with.
  if (!serveur.empty() || !base.empty()) motDePasse = KELParametre::Lire("/PASSCRYPTE=");
  return "-CONNEXION=" +
         ConnexionCollaborateur().ObtenirChaineConnexionCryptee(CodeCollaborateur(), motDePasse, serveur, base, CodeDossier);
}

void LancerApplication(const std::string& CodeDossier, const std::vector<std::string>& Parametres) {
  std::vector<std::string> arguments = {Joindre(ParametrageCommun().RepProgramme, "mrvanalyse.exe"),
                                        "/CABINET=" + CodeCabinetEnCours()};
  const std::string connexion = ParametreConnexionLancement(CodeDossier);
  if (!connexion.empty()) arguments.push_back(connexion);
  arguments.insert(arguments.end(), Parametres.begin(), Parametres.end());
  KELExecuter::ExecDOS(arguments, true, SW_SHOWNORMAL);
}

std::string FichierInstructionsKEL() {
  // In the temporary folder of the settings (the user's own when none is set).
  const std::string& temporaire = ParametrageCommun().RepTemporaire;
  // The name depends only on the open dossier, so a later start for the same dossier replaces the
  // earlier instructions.
  return Joindre(temporaire.empty() ? KELChemin::GetCheminTempUtilisateur() : temporaire,
                 RepertoireDossierEnCours() + ".wd");
}

void LancerExecutionKEL(const TStringList& Instructions) {
  const std::string fichier = FichierInstructionsKEL();
  {
    // Binary mode keeps each "\r\n" exactly as written. A failed open throws nothing here: the
    // stream stays in its failed state, the writes do nothing, and the flush test below reports
    // it. The block closes the file before the executor starts.
    std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
    for (const std::string& ligne : Instructions) f << ligne << "\r\n";
    // The executor is not started on instructions that were not written (a configured folder that is missing).
    if (!f.flush()) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", fichier));
  }
  const TParametrageCommun& p = ParametrageCommun();
  // Read anew at each start; without the firm-client program the executor is looked for beside this program.
  std::string rep = RepertoireExecutablesGED(true);
  if (rep.empty()) rep = p.RepProgramme;
  KELExecuter::ExecWin({Joindre(rep, "KELExecute.exe"), "-USER=" + CodeCollaborateur(),
                        PreparerMotDePasseLancement(MotDePasseCollaborateur()), "-BASE=" + p.QuibClientSQLBase,
                        "-SERVEUR=" + p.QuibClientSQLServeur, "-IN=" + fichier},
                       true, true, SW_SHOW);
}

void OuvrirApercuDocumentPublic(const std::string& IdDocument) {
  // The preview is served by the platform's server itself (scheme and host of its address); nothing is
  // reported when the firm has no platform.
  std::string serveur;
  try {
    serveur = URLPlateformeWeb();
  } catch (const std::exception& e) {
    KELLog::Ecrire("OuvrirApercuDocumentPublic", MessageException(e));
    return;
  }
  const size_t schema = serveur.find("://");
  const size_t chemin = serveur.find('/', schema == std::string::npos ? 0 : schema + 3);
  if (chemin != std::string::npos) serveur.erase(chemin);
  KELShell::Ouvrir(serveur + Format("/cnx/api/v1/ged/documents/public/%s/apercu", EncoderPourcent(IdDocument)));
}

// Rep is filled even when the result is false because the executable is absent, so callers must
// test the result, not Rep.
bool RepertoireClientSQL(std::string& Rep) {
  std::string valeur = Trim(KELRegistre::Lire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST"));
  // Quotes go before the final separators: in a value ending with a backslash and a quote, the
  // loop below would otherwise stop at the quote.
  valeur = StringReplace(valeur, "\"", "", true);
  while (!valeur.empty() && (valeur.back() == '/' || valeur.back() == '\\')) valeur.pop_back();
  Rep = valeur;
  if (Rep.empty()) return false;
  return KELFichier::Existe(Joindre(Rep, ExecutableClientSQL));
}

std::string RepertoireExecutablesGED(bool Recharger) {
  TCacheRepertoireGED& cache = CacheRepertoireGED();
  if (cache.Calcule && !Recharger) return cache.Valeur;
  std::string installation;
  if (RepertoireClientSQL(installation)) {
    // "/REPEXEGED" is read only once the client program is found; without that installation the
    // switch has no effect.
    const std::string force = KELParametre::Lire("/REPEXEGED");
    cache.Valeur = force.empty() ? installation : force;
  } else {
    // On a reload this drops the folder found earlier, if the program has since been removed.
    cache.Valeur.clear();
  }
  cache.Calcule = true;
  return cache.Valeur;
}

}  // namespace kel
