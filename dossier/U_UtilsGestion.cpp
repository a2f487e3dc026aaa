// The management unit's start-up: regional settings, workstation checks, native library folders and the
// connection parameter of a parent program. See the header for the Linux stand-ins.
#include "dossier/U_UtilsGestion.h"

#include "dossier/UtilitairesBanque.h"
#include "dossier/UtilitairesSaisie.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "data/engines/TKELMoteurSQLite.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/DemarrageModules.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "ui/TQRTexteGestion.h"

namespace kel {

namespace {

// strftime layout to the class library's notation: %d dd, %e d, %m mm, %Y yyyy, %y yy.
std::string VersNotation(const std::string& strf) {
  std::string r;
  for (size_t i = 0; i < strf.size(); ++i) {
    if (strf[i] != '%' || i + 1 >= strf.size()) {
      r += strf[i];
      continue;
    }
    switch (strf[++i]) {
      case 'd': r += "dd"; break;
      case 'e': r += "d"; break;
      case 'm': r += "mm"; break;
      case 'Y': r += "yyyy"; break;
      case 'y': r += "yy"; break;
      default: r += '%'; r += strf[i];
    }
  }
  return r;
}
}  // namespace

std::string FormatDateCourteUtilisateur() {
  const char* nom = nullptr;
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* v = std::getenv(variable);
    if (v && *v) { nom = v; break; }
  }
  if (!nom) return std::string();
  std::string n = nom;
  if (n == "C" || n == "POSIX" || n.rfind("C.", 0) == 0) return std::string();
  locale_t locale = newlocale(LC_TIME_MASK, n.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return std::string();
  std::string format = VersNotation(nl_langinfo_l(D_FMT, locale));
  freelocale(locale);
  return format;
}

void InitialiserParametresRegionaux() {
  DefinirModeApplicatif(1);

  std::string format = FormatDateCourteUtilisateur();
  if (!format.empty() && format != "dd/mm/yyyy" && format != "m/d/yyyy" && format != "mm/dd/yyyy")
    KelMessageDlg::Afficher(
        "ATTENTION : le format de date courte dans le panneau de configuration/paramètres régionaux doit être "
        "\"jj/mm/aaaa\" pour que l'application fonctionne correctement !",
        mtWarning, mbOKSeul);

  TFormatSettings& reglages = FormatSettings();
  reglages.ShortDateFormat = "dd/mm/yyyy";
  reglages.DateSeparator = '/';
  reglages.DecimalSeparator = ',';
  reglages.ThousandSeparator = ' ';
  reglages.TimeSeparator = ':';
  reglages.CurrencyString.clear();
  reglages.CurrencyFormat = 1;
  reglages.NegCurrFormat = 5;
}

}  // namespace kel

// ---- Process facts, workstation checks, library folders and the connection parameter ------------------

namespace kel {

namespace {

std::string gRepertoireExecutable;
std::string gRepertoireBridgeNET;
uint16_t gToucheParametresCaches = 113;
uint16_t gToucheSupport = 123;
int gInitialisations = 0;

TPosteTravail& Poste() {
  static TPosteTravail poste;
  return poste;
}

using outils_dossier::RepertoireExiste;


bool VariableRenseignee(const char* Nom) {
  const char* v = std::getenv(Nom);
  return v != nullptr && *v != '\0';
}

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

}  // namespace

std::string RepertoireExecutable() {
  if (!gRepertoireExecutable.empty()) return gRepertoireExecutable;
  return std::filesystem::path(KELSysteme::ObtenirCheminExecutable()).parent_path().string();
}

void DefinirRepertoireExecutable(const std::string& Repertoire) {
  gRepertoireExecutable = Repertoire;
  while (gRepertoireExecutable.size() > 1 && gRepertoireExecutable.back() == '/') gRepertoireExecutable.pop_back();
}

std::string RepertoireExecutablesSuite() {
  std::string rep = KELRegistre::Lire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\Production", "RepExe");
  rep.erase(std::remove(rep.begin(), rep.end(), '"'), rep.end());
  return RepertoireValide(rep) ? rep : std::string();
}

bool EstSessionDistante() {
  return VariableRenseignee("SSH_CONNECTION") || VariableRenseignee("SSH_CLIENT") || VariableRenseignee("XRDP_SESSION");
}

void DefinirPosteTravail(TPosteTravail Valeur) { Poste() = std::move(Valeur); }

TStringList LireImprimantesPrintcap(const std::string& Fichier) {
  TStringList imprimantes;
  std::ifstream flux(Fichier);
  std::string ligne;
  while (std::getline(flux, ligne)) {
    ligne = Trim(ligne);
    // Continuation lines of an entry start with ":" (or a blank, trimmed here); comments with "#".
    if (ligne.empty() || ligne[0] == '#' || ligne[0] == ':') continue;
    const std::string nom = ligne.substr(0, ligne.find_first_of("|:"));
    if (!nom.empty()) imprimantes.push_back(nom);
  }
  return imprimantes;
}

uint16_t ToucheParametresCaches() { return gToucheParametresCaches; }
uint16_t ToucheSupport() { return gToucheSupport; }
std::string RepertoireBridgeNET() { return gRepertoireBridgeNET; }

std::string RepertoireLibrairie(uint8_t Kind) {
  const std::string depart = RepertoireExecutable();
  std::string repertoire;
  switch (Kind) {
    case libBridgeNET:
    case libSQLite:
    case libSkia: {
      static const char* const fichiers[] = {"CrossTalkMiddle32.dll", "sqlite3.dll", "", "sk4d.dll"};
      if (KELFichier::Existe(depart + "/" + fichiers[Kind])) repertoire = depart;
      break;
    }
    case libQuibClient:
      if (RepertoireExiste(depart + "/QuibClientCOM"))
        for (const char* sousChemin : {"QuibClientCOM/KELQuibClientCOM.dll", "QuibClientCOM/Ledgora/KELQuibClientCOM.dll",
                                       "QuibClientCOM/Paylora/KELQuibClientCOM.dll"})
          if (KELFichier::Existe(KELFichier::TrouverSansCasse(depart + "/" + sousChemin))) {
            repertoire = depart;
            break;
          }
      break;
    default:
      throw EGestion("Le nom de la librairie n'a pas été identifié !");
  }
  if (repertoire.empty()) repertoire = RepertoireExecutablesSuite();
  if (repertoire.empty())
    repertoire = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreGlobale() + "\\Repertoires", "WinProgramme");
  if (KELLog::EstActive())
    KELLog::Ecrire("U_UtilsGestion.Initialiser()", "DLL chargé depuis le répertoire " + repertoire);
  return repertoire;
}

void InitialiserUtilsGestion() {
  InitialiserParametresRegionaux();
  ViderParametrageCommun();
  // The translations come from the commons' LANGUES table, read when the first text is translated.
  ChargementLangages = std::make_unique<TChargementTableLANGUES>();
  // No .NET bridge exists on Linux: its folder is kept for the callers, and no client assembly is registered.
  gRepertoireBridgeNET = RepertoireLibrairie(libBridgeNET);
  RepertoireDLLSQLite = RepertoireLibrairie(libSQLite);

  const int largeur = Poste().LargeurEcran ? Poste().LargeurEcran() : 0;
  if (largeur > 0 && largeur < 800)
    Avertir("ATTENTION : votre affichage doit être configuré en 800x600 pixels pour que l'application fonctionne "
            "correctement !");

  try {
    const TStringList imprimantes =
        Poste().Imprimantes ? Poste().Imprimantes() : LireImprimantesPrintcap("/run/cups/printcap");
    if (imprimantes.empty()) KELLog::Signaler("Aucune imprimante installée !");
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }

  AppliEnCours().clear();
  gToucheParametresCaches = EstSessionDistante() ? 123 : 113;
  gToucheSupport = EstSessionDistante() ? 113 : 123;
  ++gInitialisations;
}

void FinaliserUtilsGestion() {
  if (gInitialisations == 0) return;
  gInitialisations = 0;
  gRepertoireBridgeNET.clear();
  LibererListeBIC();
  ChargementLangages.reset();
  TEnvironnementKEL::LibererInstance();
}

void InterpreterParametreConnexion() {
  if (!KELParametre::Existe("-CONNEXION")) return;
  std::unique_ptr<TKELERP> liaison = CreerDialogueQuibClient<TKELERP>(false);
  if (!liaison) {
    Avertir("Paramètre de connexion ignoré : le composant client n'est pas disponible !");
    return;
  }
  const std::string valeur = KELParametre::Lire("-CONNEXION", '=');
  TKELChaineCnxAES128 cnx;
  try {
    cnx = KELParametre::Existe("-KELID") ? liaison->DecrypterChaineConnexion(valeur, KELParametre::Lire("-KELID", '='))
                                         : liaison->DecrypterChaineConnexionSansCle(valeur);
  } catch (const std::exception& e) {
    // A link that raises reports its error as one that answers empty: the program starts without the parameter.
    Avertir(MessageException(e));
    return;
  }
  // A text the component could not decipher comes back empty.
  if (cnx.Login.empty() && cnx.MotDePasse.empty() && cnx.Serveur.empty() && cnx.BDD.empty() &&
      cnx.CodeDossier.empty()) {
    Avertir(liaison->MessageErreurComplet());
    return;
  }

  if (!cnx.Login.empty()) KELParametre::AjouterOuRemplacer("/UTIL=", cnx.Login);
  if (!cnx.MotDePasse.empty())
    KELParametre::AjouterOuRemplacer("/PASSCRYPTE=",
                                     BrouillerMotDePasse(cnx.MotDePasse, CleMotDePasseCollaborateur, false));
  if (!cnx.Serveur.empty()) KELParametre::AjouterOuRemplacer("/SERVER=", cnx.Serveur);
  if (!cnx.BDD.empty()) KELParametre::AjouterOuRemplacer("/BASE=", cnx.BDD);

  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(false);
  if (!connexion) return;
  // A connection that raises is a refused one: the parameters above stay, no dossier nor firm is added.
  TypeIDossier dossier;
  try {
    if (!connexion->Connecter(cnx.Login, cnx.MotDePasse, cnx.Serveur, cnx.BDD)) return;
    dossier = connexion->GetDossier(cnx.CodeDossier);
  } catch (const std::exception& e) {
    KELLog::Ecrire("InterpreterParametreConnexion", MessageException(e));
    return;
  }
  if (dossier.Code.empty()) {
    if (!cnx.CodeDossier.empty()) KELParametre::AjouterOuRemplacer("/DOSSIER=", cnx.CodeDossier);
    return;
  }
  const bool paie = KELSysteme::ObtenirNomExecutable() == "mrvpaie.exe";
  KELParametre::AjouterOuRemplacer("/DOSSIER=", paie ? dossier.CodePaie : dossier.CodeCompta);
  const TKELEnvironnement env = connexion->RecupererEnvironnementParDossier(dossier.Code, false);
  if (paie && !env.CodeCabPaie.empty())
    KELParametre::AjouterOuRemplacer("/CABINET=", env.CodeCabPaie);
  else if (!env.CodeCabCompta.empty())
    KELParametre::AjouterOuRemplacer("/CABINET=", env.CodeCabCompta);
  if (!env.Numero.empty()) KELParametre::AjouterOuRemplacer("/CONFIG:", env.Numero, ':');
}

void DemarrerUtilsGestion() {
  InstallerServicesLiensQuib();
  DefinirProgrammeSuiteEnCours(ProgrammeSuite(KELSysteme::ObtenirNomExecutable()));
  // The text-list reports name the open firm and dossier in their header: the firm's company name, the
  // dossier's code and title (DOS_TITRE).
  TQRTexteGestion::DefinirEntete([](std::string& Cabinet, std::string& Dossier) {
    Cabinet = CabinetOuvert() ? RaisonSocialeCabinet() : std::string();
    Dossier = DossierOuvert() ? Format(" %s - %s", CodeDossierEnCours(), TitreDossier()) : std::string();
  });
  TStringList& versions = VersionsStructuresAttendues();
  versions.clear();
  LireInfosVersion("", versions);
  if (!InfosIDE::EstProcessIDE()) InitialiserUtilsGestion();
}

void TerminerUtilsGestion() {
  FinaliserUtilsGestion();
  DefinirProgrammeSuiteEnCours(TProgrammeSuite::Autre);
  VersionsStructuresAttendues().clear();
  DefinirServicesLiensQuib({});
  TQRTexteGestion::DefinirEntete(nullptr);
}

TDemarrageModules& DemarrageGestion() {
  static TDemarrageModules& demarrage = [] () -> TDemarrageModules& {
    TDemarrageModules& d = DemarrageModules();
    d.Enregistrer({30, "U_UtilsGestion", [] { DemarrerUtilsGestion(); }, [] { TerminerUtilsGestion(); }});
    return d;
  }();
  return demarrage;
}

const std::vector<std::pair<std::string, std::string>>& ConversionsStatutsJuridiques() {
  static const std::vector<std::pair<std::string, std::string>> t = {
      {"1", "0005"},      {"11", "1000"},     {"12", "0024"},     {"121", "5202"},    {"1211", "2220"},
      {"1212", "5202"},   {"1213", "6599"},   {"12131", "6540"},  {"121310", "2320"}, {"12132", "6541"},
      {"12133", "6585"},  {"12134", "6589"},  {"12135", "6533"},  {"12136", "6534"},  {"12137", "6598"},
      {"12138", "6597"},  {"12139", "6589"},  {"122", "5499"},    {"1221", "5499"},   {"12211", "5499"},
      {"122111", "5499"}, {"122112", "5499"}, {"12212", "0007"},  {"12213", "5485"},  {"12214", "0023"},
      {"1222", "0014"},   {"12221", "5599"},  {"12222", "5699"},  {"12223", "5710"},  {"122231", "5720"},
      {"122232", "5770"}, {"12224", "5785"},  {"12225", "5306"},  {"122251", "5306"}, {"122252", "5308"},
      {"13", "6220"},     {"14", "2900"},     {"141", "2320"},    {"142", "2120"},    {"15", "3120"},
      {"2", "9220"},      {"21", "9230"},     {"22", "9220"},     {"23", "9300"},     {"3", "0004"}};
  return t;
}

}  // namespace kel
