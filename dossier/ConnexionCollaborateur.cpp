// Collaborator login, SQL system account and company access (see the header). Every value placed in a
// statement goes in as an escaped Jet literal; the system account and the passwords are never written to
// the trace or the report.
#include "dossier/ConnexionCollaborateur.h"

#include <cstdlib>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

using outils_dossier::NomPlateforme;

using outils_dossier::Litteral;

}  // namespace

// Logs a collaborator in through a TIConnexion link, obtains the SQL system account and opens the
// firm-client database with it. The account and the login flags stay in the single
// TConnexionCollaborateur of the process, while the server and base names go to ParametrageCommun,
// where ConnecterBaseClientQuib reads them when it next has to connect. Each operation that talks
// to the component makes its own link and drops it on return. VerifierAccesClient is a separate
// path over the DOSSIER table of the commons: the production codes it compares with must be set
// before it is called.
std::unique_ptr<TIConnexion> CreerConnexionQuib() { return CreerDialogueQuibClient<TIConnexion>(false); }

void InstallerServicesLiensQuib() {
  TServicesLiensQuib s;
  // The creation test comes first, so asking for the mode before the commons data module exists
  // answers false instead of reaching for the module.
  s.ModeAccesClient = [] { return DataModuleBDDCommunCree() && DataModuleBDDCommun().ModeAccesClient(); };
  s.ComposantCabinet = [] {
    return DataModuleBDDCommunCree() ? DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT : '\0';
  };
  s.CabinetAvecClientQuib = [] { return CabinetAvecClientQuib(""); };
  // Filled at each call, so a link sees the collaborator, server and base as the last login left
  // them, not as they were at installation.
  s.ParametresConnexion = [] {
    TParametresConnexionQuib p;
    p.Utilisateur = CodeCollaborateur();
    p.MotDePasseCrypte = MotDePasseCollaborateur();
    p.Serveur = ParametrageCommun().QuibClientSQLServeur;
    p.Base = ParametrageCommun().QuibClientSQLBase;
    return p;
  };
  s.ServeurQuibClient = [] { return ParametrageCommun().QuibClientSQLServeur; };
  DefinirServicesLiensQuib(std::move(s));
}

namespace {
constexpr const char* CleReglagesInstallation = "Software\\VELTA-ROMIS\\Installation";
constexpr const char* ValeurPhraseCompteSysteme = "PhraseCompteSysteme";
}  // namespace

std::string PhraseCompteSysteme() {
  const std::string reglee = KELRegistre::Lire(HKEY_LOCAL_MACHINE, CleReglagesInstallation, ValeurPhraseCompteSysteme);
  // Only the blank test works on a trimmed copy: a phrase with spaces around it is returned with
  // them, while one made of spaces alone becomes empty.
  return Trim(reglee).empty() ? std::string() : reglee;
}

std::string MessagePhraseCompteSystemeAbsente() {
  return Format("La phrase du compte système n'est pas réglée : renseignez la valeur \"%s\" de la clé \"%s\" des "
                "paramètres de la machine.",
                ValeurPhraseCompteSysteme, CleReglagesInstallation);
}

// The switch is read at construction only. SetAccesCollabComptaEntWeb can change the value
// afterwards, and an object created after OublierConnexionCollaborateur reads the switch again.
TConnexionCollaborateur::TConnexionCollaborateur()
    : FAccesCollabComptaEntWeb(KELParametre::Existe("/ACCES_COLLAB_ZIR")) {}

// Defined here because the header only forward-declares TKELDataBase, and the unique_ptr member
// needs the complete type to delete it.
TConnexionCollaborateur::~TConnexionCollaborateur() = default;

namespace {
// Held outside the statics and freed by an exit handler registered at its first creation, as the data
// modules are (its database goes before the registry it is listed in).
std::unique_ptr<TConnexionCollaborateur>& InstanceConnexionCollaborateur() {
  // The holder itself is never deleted, so it can still be reached while the process exits; only
  // the object inside it is freed.
  static auto* const connexion = new std::unique_ptr<TConnexionCollaborateur>();
  return *connexion;
}
}  // namespace

TConnexionCollaborateur& ConnexionCollaborateur() {
  std::unique_ptr<TConnexionCollaborateur>& connexion = InstanceConnexionCollaborateur();
  if (!connexion) {
    connexion = std::make_unique<TConnexionCollaborateur>();
    // The static makes the registration happen once, even when the object is forgotten and created
    // again. The handler frees whatever the holder contains at exit, and resetting an empty holder
    // does nothing.
    static const int fin = std::atexit([] { InstanceConnexionCollaborateur().reset(); });
    (void)fin;
  }
  return *connexion;
}

// A reference obtained earlier from ConnexionCollaborateur dangles after this call, as does one to
// the firm-client database, which the object owns.
void OublierConnexionCollaborateur() { InstanceConnexionCollaborateur().reset(); }

bool TConnexionCollaborateur::AccesClientComptaEntWeb() const {
  return DataModuleBDDCommun().ModeAccesClient() && !FAccesCollabComptaEntWeb;
}

// Tries a direct login when the user, server and base are all given (the password may be empty),
// and otherwise opens the component's window. Nothing shared is written until one of them
// succeeds, apart from FConnexionFenetreQuibAuto, which turns false as soon as the window has been
// used and is not set back here.
bool TConnexionCollaborateur::ConnecterCollaborateurViaQUIB(const std::string& Utilisateur,
                                                            const std::string& MotDePasse, const std::string& Serveur,
                                                            const std::string& Base) {
  std::unique_ptr<TIConnexion> lien = CreerConnexionQuib();
  if (!lien) return true;

  bool connecte;
  if (!Utilisateur.empty() && !Serveur.empty() && !Base.empty()) {
    connecte = lien->Connecter(Utilisateur, MotDePasse, Serveur, Base);
    if (!connecte) {
      KelMessageDlg::Afficher("Une erreur est survenue lors de la connexion à Praxova, veuillez réessayer.", mtWarning,
                              mbOKSeul);
      // The second chance keeps the user, server and base already given, and its answer replaces
      // that of the failed login.
      connecte = lien->ConnectAvecIHM(Utilisateur, Serveur, Base, "Choix collaborateur");
      FConnexionFenetreQuibAuto = false;
    }
  } else {
    // With no user given, the window is offered the code stored in the current user's settings. It
    // is only a proposal: the code kept below comes from the link.
    const std::string propose =
        !Utilisateur.empty() ? Utilisateur
                             : KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Autres", "ColCode");
    connecte = lien->ConnectAvecIHM(propose, Serveur, Base, "Choix collaborateur");
    FConnexionFenetreQuibAuto = false;
  }
  if (!connecte) return false;

  FConnexionCollaborateurViaQuib = true;
  // Read back from the link rather than from the arguments, which may be empty when the window was
  // used.
  const std::string serveur = lien->GetServeur();
  const std::string base = lien->GetDatabase();
  const std::shared_ptr<KELQuibClientCOM::Collaborateur> collab = lien->GetCollab();
  ParametrageCommun().QuibClientSQLServeur = serveur;
  ParametrageCommun().QuibClientSQLBase = base;
  // The link may give no collaborator: the code and the scrambled password are then stored empty,
  // and the login still counts as successful.
  const std::string code = collab ? UpperCase(collab->Code) : std::string();
  KELParametre::AjouterOuRemplacer("/UTIL=", code);
  DataModuleBDDCommun().SetCollaborateur(code);
  // A clear password given on the line must not outlive the login: its entry gives way to the scrambled one.
  if (!MotDePasse.empty() && KELParametre::Existe("/MDPC=")) KELParametre::Supprimer("/MDPC=");
  KELParametre::AjouterOuRemplacer("/PASSCRYPTE=", collab ? collab->MotDePasse : std::string());
  KELParametre::AjouterOuRemplacer("/SERVER=", serveur);
  KELParametre::AjouterOuRemplacer("/BASE=", base);
  // Without the pass phrase the account waits for CompteSysteme, which says what is missing when it is needed.
  const std::string phrase = PhraseCompteSysteme();
  if (phrase.empty()) return true;
  const TKELConnexionSysteme compte = lien->GetCompteKELSys(phrase);
  // Stored without a check: if the login name comes back blank, CompteSysteme does not regard the
  // account as held and looks for it again.
  FCompteSysteme.Utilisateur = compte.Login;
  FCompteSysteme.MotDePasse = compte.Password;
  return true;
}

TCompteSysteme TConnexionCollaborateur::CompteSysteme() {
  // The user name alone tells whether an account is held. One fetched at login therefore wins over
  // the "/UTIL_SQL=" and "/MDPC_SQL=" switches.
  if (!Trim(FCompteSysteme.Utilisateur).empty()) return FCompteSysteme;
  if (KELParametre::Existe("/UTIL_SQL=") && KELParametre::Existe("/MDPC_SQL=")) {
    FCompteSysteme.Utilisateur = KELParametre::Lire("/UTIL_SQL=");
    FCompteSysteme.MotDePasse = KELParametre::Lire("/MDPC_SQL=");
    return FCompteSysteme;
  }
  std::unique_ptr<TIConnexion> lien = CreerConnexionQuib();
  if (!lien || !lien->MySqlAccessible() || !lien->Connecter())
    throw EGestion("Impossible de dialoguer avec Praxova pour récupérer le compte système !");
  const std::string phrase = PhraseCompteSysteme();
  // Tested after the link, so when the component is absent or unreachable, that is reported first,
  // even if the phrase is missing too.
  if (phrase.empty()) throw EGestion("Erreur lors de la récupération du compte système !\r\n" + MessagePhraseCompteSystemeAbsente());
  TKELConnexionSysteme compte;
  try {
    compte = lien->GetCompteKELSys(phrase);
  } catch (const std::exception& e) {
    throw EGestion("Erreur lors de la récupération du compte système !\r\n" + MessageException(e));
  }
  // An account refused comes back empty: logging on with it would only fail later, further from the reason.
  if (Trim(compte.Login).empty())
    throw EGestion("Erreur lors de la récupération du compte système !\r\n" + lien->MessageErreurComplet());
  // Kept only once every check has passed: a failed attempt leaves no account behind, and the next
  // call tries again.
  FCompteSysteme.Utilisateur = compte.Login;
  FCompteSysteme.MotDePasse = compte.Password;
  return FCompteSysteme;
}

// The dereference relies on ConnecterBaseClientQuib either leaving an open database or throwing.
// Do not keep the reference after FermerCommunMySQL, since the next connection replaces the
// object.
TKELDataBase& TConnexionCollaborateur::_MySQLDataBaseDB_QUIB_CLIENT() {
  ConnecterBaseClientQuib();
  return *FMySQLDataBaseDB_QUIB_CLIENT;
}

void TConnexionCollaborateur::ConnecterBaseClientQuib() {
  if (FMySQLDataBaseDB_QUIB_CLIENT && FMySQLDataBaseDB_QUIB_CLIENT->Connected()) return;
  const TParametrageCommun& config = ParametrageCommun();
  if (config.QuibClientSQLServeur.empty())
    throw EGestion(
        "Le nom du serveur MySQL n'est pas configuré  !\r\nPour le paramétrer aller dans Outils / Configuration des "
        "applications - Onglet \"Praxova\"");
  std::string hote, port;
  SeparerServeurSQL(Trim(config.QuibClientSQLServeur), hote, port);
  // The closed connection is destroyed before its successor takes the same name. If the attempt
  // below fails, the member stays null and the next call starts afresh.
  FMySQLDataBaseDB_QUIB_CLIENT.reset();
  try {
    const TCompteSysteme compte = CompteSysteme();
    auto base = KELBdd::CreerConnexionMariaDB(config.QuibClientSQLBase, hote, port, compte.Utilisateur,
                                              compte.MotDePasse, RepertoireBase(), "DB_QUIB_CLIENT.STRUCT", false);
    base->SetName("MySQLDataBaseDB_QUIB_CLIENT");
    base->SetDatabaseName(config.QuibClientSQLBase);
    base->Open();
    // Handed to the member only after Open has succeeded, so a half-made connection is never kept.
    FMySQLDataBaseDB_QUIB_CLIENT = std::move(base);
  } catch (const std::exception& e) {
    throw EGestion(Format(
        "Erreur lors de la connexion à la base de données de %1$s !\r\n\r\nNous vous invitons à vérifier les noms du "
        "serveur et de la base MySQL dans le menu Configuration des applications / Onglet %1$s ainsi que les mots de "
        "passe des administrateurs de %1$s et de Praxova qui doivent être identiques.\r\n\r\n(%2$s)",
        NomPlateforme, MessageException(e)));
  }
}

void TConnexionCollaborateur::FermerCommunMySQL() {
  // Closes without destroying: the object remains until ConnecterBaseClientQuib finds it
  // disconnected and replaces it.
  if (FMySQLDataBaseDB_QUIB_CLIENT) FMySQLDataBaseDB_QUIB_CLIENT->Close();
}

bool TConnexionCollaborateur::TesterServeurQuib() {
  bool resultat = false;
  if (!ParametrageCommun().QuibClientSQLServeur.empty()) {
    std::unique_ptr<TIConnexion> lien = CreerConnexionQuib();
    if (!lien) {
      KELLog::Signaler("Echec d'instanciation de l'objet ConnexionQuib (DLL QuibCOM)");
    } else {
      resultat = lien->MySqlAccessible();
      if (!resultat) {
        KELLog::Signaler("ConnexionQuib.MySqlAccessible(): MessageErreur = " + lien->MessageErreur());
        KELLog::Signaler("ConnexionQuib.MySqlAccessible(): MessageErreurComplet = " + lien->MessageErreurComplet());
      }
    }
  }
  // Written on every path, so a server setting that has since been emptied also clears an earlier
  // true.
  FServeurQuibAccessible = resultat;
  return resultat;
}

void TConnexionCollaborateur::DeclarerVersionProduit() {
  if (!CabinetAvecClientQuib(std::string())) return;
  const std::string exe = KELSysteme::ObtenirNomExecutable();
  int32_t produit = 0;
  // The comparison is exact, and any other program leaves before a link is made.
  if (exe == "zozivedid.exe")
    produit = 1;
  else if (exe == "mrvpaie.exe")
    produit = 2;
  else
    return;
  std::unique_ptr<TIConnexion> lien = CreerConnexionQuib();
  if (!lien || !lien->Connecter()) return;
  TKELEnregVersionFichier v;
  KELVersionFichier::Obtenir(v);
  lien->AjouterVersionProduit(produit, std::to_string(v.Majeure) + "." + std::to_string(v.Mineure) + "." +
                                           std::to_string(v.SousVersion) + "." + std::to_string(v.NumConstr));
}

std::string TConnexionCollaborateur::ObtenirChaineConnexionCryptee(const std::string& CodeCollaborateur,
                                                                   const std::string& MotDePasseCrypte,
                                                                   const std::string& Serveur, const std::string& Base,
                                                                   const std::string& CodeDossier) {
  std::unique_ptr<TKELERP> lien = CreerDialogueQuibClient<TKELERP>(false);
  if (!lien) return {};
  return lien->CrypterChaineConnexion(CodeCollaborateur, MotDePasseCrypte, Serveur, Base, CodeDossier);
}

// The number of DOSSIER rows bearing AdrCode decides the case: one row is checked against the
// production codes, no row lets those codes designate the dossier to link, and several rows are
// narrowed by them. An empty production code sets no constraint. A refusal leaves the mode and
// FCodeDossierAccesClient as they were, though CabCode and DosCode may already have been changed.
int32_t TConnexionCollaborateur::VerifierAccesClient(const std::string& AdrCode, std::string& DosCode,
                                                     std::string& CabCode) {
  CabCode.clear();
  // The text "null" is treated as a missing client id.
  if (AdrCode.empty() || AdrCode == "null") throw EGestion("Dossier n'existe pas dans Quib !");
  const std::string adr = Litteral(AdrCode);
  auto requete = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE, CAB_CODE FROM DOSSIER WHERE ADR_CODE = " + adr);
  const int32_t nb = requete->RecordCount();
  const std::string& cabProd = FCodeCabProdDeQuibClient;
  const std::string& dosProd = FCodeDosProdDeQuibClient;
  const auto plusieurs = [&] {
    return EGestion(
        Format("Plusieurs dossiers sont reliés au même code dossier \"%s\" de %s !", AdrCode, NomPlateforme));
  };
  if (nb == 1) {
    CabCode = requete->FieldByName("CAB_CODE").AsString();
    if (!cabProd.empty() && cabProd != CabCode)
      throw EGestion(Format("Code dossier \"%s\" ne correspond pas au cabinet \"%s\" !", AdrCode, CabCode));
    DosCode = requete->FieldByName("DOS_CODE").AsString();
    if (!dosProd.empty() && dosProd != DosCode)
      throw EGestion(
          Format("Le code dossier en cours \"%s\" ne correspond pas au code de liaison avec la production "
                 "\"%s\" de %s !",
                 DosCode, dosProd, NomPlateforme));
  } else if (nb == 0) {
    const auto nonTrouve = [&] { return EGestion(Format("Code dossier \"%s\" non trouvé !", AdrCode)); };
    // Both codes are needed here, because together they must designate a single row.
    if (cabProd.empty() || dosProd.empty()) throw nonTrouve();
    const std::string cab = Litteral(cabProd), dos = Litteral(dosProd);
    // Counted before the update, so that it is not run when the pair matches no row or several.
    if (KELBdd::CompterNbEnregRequete("DB_C_COMMUN",
                                      "SELECT * FROM DOSSIER WHERE CAB_CODE = " + cab + " AND DOS_CODE = " + dos) != 1)
      throw nonTrouve();
    // Records the link in the commons: the next call with the same client id finds this row
    // directly and takes the first case.
    KELBdd::ExecuterSQL("DB_C_COMMUN",
                        "UPDATE DOSSIER SET ADR_CODE = " + adr + " WHERE CAB_CODE = " + cab + " AND DOS_CODE = " + dos);
    CabCode = cabProd;
    DosCode = dosProd;
  } else {
    // One of the two codes is enough to try: with the firm code alone, the query keeps that firm's
    // rows whatever their dossier code.
    if (cabProd.empty() && dosProd.empty()) throw plusieurs();
    std::string clause;
    if (!cabProd.empty()) clause += "AND (CAB_CODE = " + Litteral(cabProd) + ") ";
    if (!dosProd.empty()) clause += "AND (DOS_CODE = " + Litteral(dosProd) + ")";
    auto etroite = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT CAB_CODE, DOS_CODE FROM DOSSIER WHERE (ADR_CODE = " + adr + ") " + clause);
    // No row left is refused with the same message as several.
    if (etroite->RecordCount() != 1) throw plusieurs();
    CabCode = etroite->FieldByName("CAB_CODE").AsString();
    DosCode = etroite->FieldByName("DOS_CODE").AsString();
  }
  DataModuleBDDCommun().SetModeAccesClient(true);
  FCodeDossierAccesClient = DosCode;
  return 1;
}

// "srv:3307" gives "srv" and "3307"; "srv" alone gives an empty port, as does "srv:abc". The host
// is not trimmed here, so the caller does it. Hote must not be the same string as Serveur, which
// is read again after Hote is written.
void SeparerServeurSQL(const std::string& Serveur, std::string& Hote, std::string& Port) {
  const size_t deuxPoints = Serveur.find(':');
  Hote = Serveur.substr(0, deuxPoints);
  Port.clear();
  int32_t valeur = 0;
  if (deuxPoints != std::string::npos && TryStrToInt(Trim(Serveur.substr(deuxPoints + 1)), valeur))
    Port = std::to_string(valeur);
}

void VerifierCollaborateurSansOperateur(const std::string& ColCode) {
  // Tested before the code itself, so an empty code also passes while the table has no rows.
  if (KELBdd::CompterNbEnregTable("DB_C_COMMUN", "COLLABORATEUR") == 0) return;
  const std::string code = Trim(ColCode);
  if (code.empty()) throw EGestion("Le paramètre /UTIL= doit désigner un collaborateur des communs !");
  if (!KELBdd::ExisteValeur("DB_C_COMMUN", "COLLABORATEUR", "COL_CODE", code))
    throw EGestion(Format("Collaborateur \"%s\" inconnu des communs !", code));
}

}  // namespace kel
