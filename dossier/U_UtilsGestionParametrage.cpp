// The start-up configuration: the settings, the two sources that fill them, and the folder functions that
// depend on them.
//
// Path rule of configuration values (ResoudreCheminRelatif), P being the program's folder:
//   ""                      -> ""
//   ".", "./", ".\"         -> P + "/"
//   "./x", ".\x"            -> P + "/" + x
//   "..", "../", "..\"      -> parent of P (no trailing separator)
//   "../x", "..\x"          -> parent of P + "/" + x
//   anything else           -> unchanged
// The rest x has its "\" turned into "/", since it is joined to a Linux folder.
#include "dossier/U_UtilsGestionParametrage.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_EnvironnementKELRepertoires.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/EOSError.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/AideEnLigne.h"

template class std::set<kel::TTypeAppli>;

namespace kel {

namespace {

const char* const MethodeTraceParametrage = "ChargerParametrageCommun";

using outils_dossier::NomFichier;
using outils_dossier::RepertoireExiste;


std::string JoindreChemin(const std::string& Repertoire, const std::string& Nom) {
  if (Repertoire.empty() || Repertoire.back() == '/' || Repertoire.back() == '\\') return Repertoire + Nom;
  return Repertoire + "/" + Nom;
}

// The file's lines: UTF-8 as they are, any other bytes read in the ANSI code page. A missing file raises
// EFOpenError here, as an unreadable one does in LireFichier.
TStringList LireLignes(const std::string& Fichier) {
  const std::string chemin = KELFichier::TrouverSansCasse(Fichier);
  if (!KELFichier::Existe(chemin))
    throw EFOpenError(EKELException::ComposerMessage(
        MethodeTraceParametrage, Format("Impossible d'ouvrir le fichier \"%s\" (fichier introuvable) !", Fichier), 0));
  std::string texte = KELFichier::LireFichier(chemin);
  if (KELFichier::EstFichierUTF8(chemin)) {
    std::ifstream flux(chemin, std::ios::binary);
    texte.assign(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
    if (texte.rfind("\xEF\xBB\xBF", 0) == 0) texte.erase(0, 3);
  }
  return KELFichier::DecouperLignes(texte);
}

// "autoconfig.kel": each line deciphered, the line as read kept when its deciphered form has no value
// after "=" (plain lines) or when it cannot be deciphered; an input/output error becomes a general error.
void DechiffrerLignes(TStringList& Lignes) {
  for (std::string& ligne : Lignes) {
    std::string dechiffree;
    try {
      dechiffree = CryptageAES::Decrypter(PhraseConfiguration(), ligne);
    } catch (const EInOutError& e) {
      throw EDivers(e.Message(), false);
    } catch (const std::exception&) {
      continue;
    }
    const size_t egal = dechiffree.find('=');
    if (egal != std::string::npos && egal + 1 < dechiffree.size()) ligne = dechiffree;
  }
}

// The name=value lines of a configuration file; names compared without case, the first line of a name
// counts.
class TValeursConfiguration {
public:
  explicit TValeursConfiguration(const TStringList& Lignes) {
    for (const std::string& ligne : Lignes) {
      const size_t egal = ligne.find('=');
      if (egal == std::string::npos) continue;
      FLignes.emplace_back(UpperCase(Trim(ligne.substr(0, egal))), ligne.substr(egal + 1));
    }
  }
  // The value as written; empty when the name is absent.
  std::string Brute(const std::string& Nom) const {
    const std::string cle = UpperCase(Nom);
    for (const auto& [nom, valeur] : FLignes)
      if (nom == cle) return valeur;
    return std::string();
  }
  std::string Valeur(const std::string& Nom) const { return Trim(Brute(Nom)); }
  std::string Chemin(const std::string& Nom) const { return ResoudreCheminRelatif(Valeur(Nom)); }

private:
  std::vector<std::pair<std::string, std::string>> FLignes;
};

// A whole number as written, else 0.
int32_t EntierOuZero(const std::string& Texte) {
  int32_t valeur = 0;
  const char* fin = Texte.data() + Texte.size();
  const auto [ptr, ec] = std::from_chars(Texte.data(), fin, valeur);
  return ec == std::errc() && ptr == fin ? valeur : 0;
}

// The query parameters CNX, UUID and TRACER of the commons address against the parameter line.
void ReconcilierAdresse(std::string& Adresse) {
  const bool requete = Adresse.find('?') != std::string::npos;
  auto parametre = [&](const char* nom) { return requete ? LireParametreURL(Adresse, nom) : std::string(); };
  const std::string cnx = parametre("CNX");
  const std::string uuid = parametre("UUID");
  const std::string tracer = parametre("TRACER");

  if (!KELParametre::Existe("/CNX=")) {
    if (!cnx.empty()) KELParametre::Ajouter("/CNX=", cnx);
  } else if (cnx.empty()) {
    Adresse += "?cnx=" + KELParametre::Lire("/CNX=");
  }
  // "&" once the address carries a CNX parameter, else "?".
  auto separateur = [&]() -> std::string {
    return Adresse.find('?') != std::string::npos && !LireParametreURL(Adresse, "CNX").empty() ? "&" : "?";
  };
  if (!KELParametre::Existe("/UUID=")) {
    if (!uuid.empty()) KELParametre::Ajouter("/UUID=", uuid);
  } else if (uuid.empty()) {
    Adresse += separateur() + "UUID=" + KELParametre::Lire("/UUID=");
  }
  if (!KELParametre::Existe("/TRACER")) {
    if (!tracer.empty()) {
      KELParametre::Ajouter("/TRACER" + tracer);
      KELLog::Activer();
    }
  } else if (tracer.empty() && !Trim(Adresse).empty()) {
    // An empty address means commons held in files: a parameter would make it look like a server's.
    Adresse += separateur() + "LOG=1";
  }
  if (Adresse.find("LOG=1") != std::string::npos) {
    const std::string message = KELLog::AfficherMessageTracer(LowerCase(KELSysteme::ObtenirNomExecutable()));
    if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
  }
}

void LireFichierConfiguration(const std::string& Fichier) {
  if (KELSysteme::EstEnvironnementDeveloppementActif())
    KelMessageDlg::Afficher(Format("Utilisation du fichier \"%s\" !", "autoconfig.kel"), mtWarning, mbOKSeul);
  TStringList lignes = LireLignes(Fichier);
  if (NomFichier(Fichier) == "autoconfig.kel") DechiffrerLignes(lignes);
  const TValeursConfiguration config(lignes);

  TParametrageCommun& p = ParametrageCommun();
  p.RepProgramme = config.Chemin("RepProgramme");
  p.RepCommun = config.Chemin("RepCommun");
  p.AdrSrvDonnees = config.Chemin("AdrSrvDonnees");
  p.AdrSrvDossiers = config.Chemin("AdrSrvDossiers");
  ReconcilierAdresse(p.AdrSrvDonnees);
  p.RepEtat = config.Chemin("RepEtat");
  p.RepCheminImages = config.Chemin("RepImages");
  p.RepCompta = config.Chemin("RepCompta");
  p.RepPaie = config.Chemin("RepPaie");
  p.RepTransfert = config.Chemin("Reptransfert");
  p.RepTrelvo = config.Chemin("RepTrelvo");
  // The name an exported directory set gives the scan folder.
  if (p.RepTrelvo.empty()) p.RepTrelvo = config.Chemin("RepTresquin");
  p.QuibClientSQLServeur = config.Chemin("QuibClientSQLServeur");
  p.QuibClientSQLBase = config.Chemin("QuibClientSqlBase");
  p.SrvSQLSuite = config.Valeur("SrvSQLSuite");
  p.BaseSuite = config.Valeur("BaseSuite");
  p.RepTemporaire = config.Chemin("RepTemporaire");
  if (p.RepTemporaire.empty()) p.RepTemporaire = KELChemin::GetCheminTempUtilisateur();
  const std::string ged = UpperCase(config.Valeur("ProgGED"));
  if (ged.empty() || ged == "DOCORA")
    ProgrammeGED() = 2;
  else if (ged == "AUCUN")
    ProgrammeGED() = 0;
  p.AccesEntreprise = UpperCase(config.Valeur("Acces")) == "ENTREPRISE";
  p.ImageFond = config.Chemin("ImageFond");
  const std::string produit = config.Valeur("NomProduitEntreprise");
  p.NomProduitEntreprise = produit.empty() ? TParametrageCommun{}.NomProduitEntreprise : produit;
  p.TypeService = EntierOuZero(config.Brute("Service"));
  const int32_t ecritures = EntierOuZero(config.Brute("ImportEcrituresParTransaction"));
  p.ImportEcrituresParTransaction = ecritures >= 1 && ecritures <= 10000 ? ecritures : 0;
}

// Ends the process through the main block after the error box.
[[noreturn]] void ArreterProcessus(const std::string& Message) {
  KelMessageDlg::Afficher(Message, mtError, mbOKSeul);
  throw EFinProcessus(Message, 1);
}

// Set while a run without an operator loads the configuration: the default environment's lookup then shows
// nothing (its failure reaches the caller as the missing environment's error).
bool& ChargementSansOperateur() {
  static bool sansOperateur = false;
  return sansOperateur;
}

std::string NumeroEnvironnement() {
  if (KELParametre::Existe("/CONFIG:")) return KELParametre::Lire("/CONFIG:", ':');
  return std::to_string(TEnvironnementKEL::GetInstance().ObtenirNumeroEnvParDefaut(!ChargementSansOperateur()));
}

void AppliquerEnvironnement(const TKELEnvironnement& env) {
  TParametrageCommun& p = ParametrageCommun();
  p.LibelleEnvironnement = env.Libelle;
  p.RepTemporaire = Trim(env.WinTemporaire).empty() ? KELChemin::GetCheminTempUtilisateur() : env.WinTemporaire;
  p.RepProgramme = RepertoireExecutablesSuite();
  if (p.RepProgramme.empty()) p.RepProgramme = env.WinProgramme;
  if (p.RepProgramme.empty())
    p.RepProgramme = KELRegistre::Lire(HKEY_CURRENT_USER,
                                       CleRegistreGlobale() + "\\Repertoires" + KELParametre::Lire("/CONFIG:", ':'),
                                       "WinProgramme");
  if (p.RepCommun.empty()) p.RepCommun = env.WinCommun;
  if (p.RepEtat.empty()) p.RepEtat = KELSysteme::EstExecutionMSIX() ? JoindreChemin(RepertoireExecutablesSuite(), "Etats") : env.VedOvavo;
  if (p.RepCompta.empty()) p.RepCompta = env.WinLedra;
  if (p.RepPaie.empty()) p.RepPaie = env.RudIded;
  if (p.QuibClientSQLServeur.empty()) p.QuibClientSQLServeur = env.DocoraServeur;
  if (p.QuibClientSQLBase.empty()) p.QuibClientSQLBase = env.DocoraBase;
  p.RepCheminImages = env.WinImages;
  p.ImageFond = env.ImageDeFond;
  p.RepTransfert = env.WinTransfert;
  p.RepTrelvo = env.WinTresquin;
  p.SrvSQLIVolte = env.SrvSQLIVolte;
  p.SrvSQLSuite = env.SrvSQLSuite;
  p.BaseSuite = env.BaseSuite;
  p.VerifierMiseAJour = env.VerifierMiseAJour;
  const TAppli& appli = AppliEnCours();
  if (appli == TAppli{aPaie} || appli == TAppli{aPaie, aLiaisonExcel}) {
    p.AdrSrvDonnees.clear();
    p.AdrSrvDossiers.clear();
  } else {
    p.AdrSrvDonnees = env.SrvSQLCommuns;
    p.AdrSrvDossiers = env.SrvSQLDossiers;
  }
}

void LireEnvironnement() {
  TEnvironnementKEL& environnements = TEnvironnementKEL::GetInstance();
  const std::string numero = NumeroEnvironnement();
  // No default environment: asking the list for "-1" would look for it (and warn) a second time.
  if (numero == "-1") throw EGestion(Format("L'environnement \"%s\" demandé n'existe pas !", numero));
  TKELEnvironnement env = environnements.RecupererEnvironnement(numero);
  // The environment a program of the suite was last started with becomes the default one.
  if (KELParametre::Existe("/CONFIG:") && environnements.Existe(numero))
    TConfigRep::DefinirEnvironnementParDefaut(StrToInt(numero));
  AppliquerEnvironnement(env);
  TParametrageCommun& p = ParametrageCommun();

  if (env.JsonConfig.empty() && KELSysteme::EstExecutionMSIX())
    ArreterProcessus(
        "Le lancement du programme est impossible car la configuration est incomplète !\r\nVeuillez accéder à la "
        "gestion des environnements pour déployer l'environnement.\r\nL'application va se terminer.");
  if (p.RepCheminImages.empty() && KELSysteme::EstExecutionMSIX())
    p.RepCheminImages = JoindreChemin(std::filesystem::path(p.RepCompta).parent_path().string(), "Etats/Bmp");

  const std::string fichierSQL = JoindreChemin(p.RepCommun, "EnvironnementSQL.kel");
  if (AppliEnCours().count(aPaie) == 0 && !p.RepCommun.empty() && KELFichier::Existe(fichierSQL)) {
    const TValeursConfiguration config(LireLignes(fichierSQL));
    if (env.Numero.empty()) env = environnements.RecupererEnvironnement(NumeroEnvironnement());
    TKELEnvironnement copieQuib;
    if (environnements.EstExisteDansQuib(env.Numero, copieQuib) &&
        (copieQuib.SrvSQLCommuns.empty() || copieQuib.SrvSQLDossiers.empty())) {
      p.AdrSrvDonnees = config.Brute("WinAdrSrvDonnees");
      p.AdrSrvDossiers = config.Brute("WinAdrSrvDossiers");
      env.SrvSQLCommuns = p.AdrSrvDonnees;
      env.SrvSQLDossiers = p.AdrSrvDossiers;
      environnements.AffecterEnvironnementQUIB(env, false, !copieQuib.JsonConfig.empty());
    }
  }

  if (KELParametre::Existe("/CNX=")) p.AdrSrvDonnees += "?cnx=" + KELParametre::Lire("/CNX=");

  const TInstallationProduction& production = InstallationProduction();
  if (KELSysteme::EstEnvironnementDeveloppementActif() &&
      ((!production.Serveur.empty() && LowerCase(p.QuibClientSQLServeur) == LowerCase(production.Serveur)) ||
       (!production.Base.empty() && LowerCase(p.QuibClientSQLBase) == LowerCase(production.Base))))
    ArreterProcessus(Format("Attention vous utilisez le serveur \"%s\" et/ou la base \"%s\" en développement !\r\n"
                            "L'application va se terminer.",
                            p.QuibClientSQLServeur, p.QuibClientSQLBase));

  KELLog::Ecrire(MethodeTraceParametrage, "QuibClientSQLServeur : " + p.QuibClientSQLServeur);
  KELLog::Ecrire(MethodeTraceParametrage, "QuibClientSQLBase : " + p.QuibClientSQLBase);
  const std::pair<const char*, const std::string*> repertoires[] = {
      {"RepTemporaire : ", &p.RepTemporaire}, {"RepProgramme : ", &p.RepProgramme},
      {"RepCommun : ", &p.RepCommun},         {"RepEtat : ", &p.RepEtat},
      {"RepCheminImages : ", &p.RepCheminImages}, {"RepCompta : ", &p.RepCompta},
      {"RepPaie : ", &p.RepPaie},             {"RepTransfert : ", &p.RepTransfert}};
  for (const auto& [libelle, repertoire] : repertoires) {
    KELLog::Ecrire(MethodeTraceParametrage, libelle + *repertoire);
    if (DossierACreer(*repertoire)) {
      std::error_code ec;
      std::filesystem::create_directories(KELFichier::NormaliserSeparateurs(*repertoire), ec);
    }
  }
}

// The update program of the suite, for the suite's two main executables.
void LancerMiseAJour() {
  std::string exe = LowerCase(KELSysteme::ObtenirNomExecutable());
  std::erase(exe, '"');
  const bool compta = exe == "zozivedid.exe" && !KELParametre::Existe("/SAISIEPANIERE") && !KELParametre::Existe("/KELFACT");
  if (!compta && exe != "mrvpaie.exe") return;
  KELExecuter::ExecWin({JoindreChemin(ParametrageCommun().RepProgramme, "mrvmajweb.exe"),
                        "/PROG=\"" + KELSysteme::ObtenirCheminExecutable() + "\""},
                       false, true, SW_SHOWNORMAL);
}

}  // namespace

TAppli& AppliEnCours() {
  static TAppli appli;
  return appli;
}

TParametrageCommun& ParametrageCommun() {
  static TParametrageCommun parametrage;
  return parametrage;
}

void ViderParametrageCommun() { ParametrageCommun() = TParametrageCommun(); }

uint8_t& ProgrammeGED() {
  static uint8_t type = 0;
  return type;
}

std::string& PhraseConfiguration() {
  static std::string phrase = "KLM_SELF_SETUPX";
  return phrase;
}

TInstallationProduction& InstallationProduction() {
  static TInstallationProduction production;
  return production;
}

void ChargerParametrageCommun() {
  std::string fichier = KELParametre::Lire("/FICHIERCONFIG=");
  if (fichier.empty() && KELFichier::Existe(FichierAutoConfig())) {
    fichier = FichierAutoConfig();
    KELParametre::Ajouter("/FICHIERCONFIG=", fichier);
  }
  if (!fichier.empty())
    LireFichierConfiguration(fichier);
  else
    LireEnvironnement();

  TParametrageCommun& p = ParametrageCommun();
  if (p.AdrSrvDossiers.empty()) p.AdrSrvDossiers = p.AdrSrvDonnees;
  // The program's helps on the reference files of the programs folder, each made once.
  const bool compta = LowerCase(KELSysteme::ObtenirNomExecutable()) == "zozivedid.exe";
  const std::string aide =
      KELFichier::TrouverSansCasse(JoindreChemin(p.RepProgramme, compta ? "MRVAide.zen" : "MRVAide.cor"));
  if (!p.RepProgramme.empty() && AideEnLigneProgramme() == nullptr && KELFichier::Existe(aide))
    DefinirAideEnLigneProgramme(std::make_unique<TAideEnLigne>(aide, compta));
  const std::string contexte = KELFichier::TrouverSansCasse(JoindreChemin(p.RepProgramme, "MRVAide.ctx"));
  if (!p.RepProgramme.empty() && AideContextuelleProgramme() == nullptr && KELFichier::Existe(contexte))
    DefinirAideContextuelleProgramme(std::make_unique<TAideContextuelle>(contexte));
  if (p.VerifierMiseAJour) LancerMiseAJour();
  AfficherImageFond();
}

TResultatConfiguration ChargerParametrageCommunSansOperateur() {
  TResultatConfiguration resultat;
  struct TSansOperateur {
    TSansOperateur() { ChargementSansOperateur() = true; }
    ~TSansOperateur() { ChargementSansOperateur() = false; }
  };
  try {
    TSansOperateur sansOperateur;
    ChargerParametrageCommun();
  } catch (const std::exception& e) {
    resultat.CodeSortie = 1;
    resultat.Message = "Chargement de la configuration impossible : " + MessageException(e);
    try {
      KELLog::Signaler(resultat.Message);
    } catch (const std::exception&) {
      // The report channel failing must not hide the failure: the caller still has the message.
    }
  }
  return resultat;
}

bool ConfigurationRegistreExiste() {
  return !KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreGlobale() + "\\Repertoires", "Libelle").empty();
}

std::string FichierAutoConfig() { return JoindreChemin(RepertoireExecutable(), "autoconfig.kel"); }

std::string RepertoireBase() {
  if (KELParametre::Existe("/REPBASE=")) return KELParametre::Lire("/REPBASE=");
  const TParametrageCommun& p = ParametrageCommun();
  const std::string base = JoindreChemin(p.RepProgramme, "Base");
  if (!p.RepProgramme.empty() && RepertoireExiste(KELFichier::TrouverSansCasse(base))) return base;
  return JoindreChemin(p.RepCommun, "Base");
}

std::string RepertoireAppDataUtilisateur(bool Creer) {
  const char* sousDossier = nullptr;
  if (AppliEnCours().count(aCompta) != 0)
    sousDossier = "PRAXOVA/Ledgora";
  else if (AppliEnCours().count(aPaie) != 0)
    sousDossier = "PRAXOVA/Paylora";
  else
    throw EGestion("Stockage \"AppData\\Roaming\" non autorisé pour cette application !");

  std::string donnees;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    donnees = xdg;
  } else {
    const char* home = std::getenv("HOME");
    donnees = std::string(home != nullptr ? home : "") + "/.local/share";
  }
  const std::string repertoire = JoindreChemin(donnees, sousDossier);
  if (Creer) {
    std::error_code ec;
    std::filesystem::create_directories(repertoire, ec);
    if (ec && !RepertoireExiste(repertoire))
      throw EGestion(Format("Impossible de créer le répertoire \"%s\" !", repertoire));
  }
  return repertoire;
}

bool CommunsSansServeur() { return Trim(ParametrageCommun().AdrSrvDonnees).empty(); }

bool CommunsRepliques() {
  if (!CommunsSansServeur()) return false;
  const std::string repertoire = StringReplace(UpperCase(ParametrageCommun().RepCommun), "\\", "/", rfReplaceAll);
  return repertoire.find("/REPLICAS/") != std::string::npos;
}

void ExecuterSQLCommunsEtOrigine(const std::string& Base, const std::string& Requete, bool OrigineSeulement) {
  if (!OrigineSeulement) KELBdd::ExecuterSQL(Base, Requete);
  if (!CommunsRepliques()) return;
  std::string fichier;
  if (UpperCase(Base) == "DB_C_COMMUN") fichier = "C_COMMUN.MDB";
  else if (UpperCase(Base) == "DB_C_COMPTA") fichier = "C_COMPTA.MDB";
  else return;
  TKELDataBase base;
  OuvrirBaseCommunsOrigine(base, fichier);
  KELBdd::ExecuterSQL(base, Requete);
  base.Close();
}

void OuvrirBaseCommunsOrigine(TKELDataBase& Base, const std::string& Fichier) {
  // The replica lives in "<commons>/Replicas/RCommun": 17 characters.
  const std::string& replique = ParametrageCommun().RepCommun;
  const std::string origine = replique.substr(0, replique.size() >= 17 ? replique.size() - 17 : 0);
  Base.SetName("DB_COMMUN_ORIGINE");
  Base.SetDatabaseName("DB_COMMUN_ORIGINE");
  Base.CreerMoteur(TTypeMoteurKEL::Jet());
  InitBDDFichier(&Base, JoindreChemin(origine, Fichier));
}

bool DossierACreer(const std::string& Chemin) { return !Chemin.empty() && CommunsSansServeur(); }

std::string ResoudreCheminRelatif(const std::string& Chemin) {
  if (Chemin.empty()) return Chemin;
  const std::string programme = RepertoireExecutable();
  if (Chemin == "." || Chemin == "./" || Chemin == ".\\") return programme + "/";
  const std::string parent = std::filesystem::path(programme).parent_path().string();
  if (Chemin == ".." || Chemin == "../" || Chemin == "..\\") return parent;
  if (Chemin.size() > 2 && (Chemin.rfind("../", 0) == 0 || Chemin.rfind("..\\", 0) == 0))
    return parent + KELFichier::NormaliserSeparateurs(Chemin.substr(2));
  if (Chemin.size() > 2 && (Chemin.rfind("./", 0) == 0 || Chemin.rfind(".\\", 0) == 0))
    return programme + KELFichier::NormaliserSeparateurs(Chemin.substr(1));
  return Chemin;
}

}  // namespace kel
