// SQL servers and commons setup of an environment.
#include "dossier/admin/ServeursSQL.h"

#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/U_EnvironnementKEL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

fs::path P(const std::string& Chemin) { return fs::path(KELFichier::NormaliserSeparateurs(Chemin)); }

// " srv01 : 3307 " gives "SRV01" and "3307". Without a colon, the whole text is the host and the
// port stays empty, which lets MemeServeur tell a missing port from a typed one.
void Separer(const std::string& Serveur, std::string& Hote, std::string& Port) {
  const std::string s = Trim(Serveur);
  const size_t deuxPoints = s.find(':');
  Hote = UpperCase(Trim(s.substr(0, deuxPoints)));
  Port = deuxPoints == std::string::npos ? std::string() : Trim(s.substr(deuxPoints + 1));
}

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// A missing source is skipped, and a failed copy raises nothing because the error code is not
// passed on. An existing destination is overwritten.
void CopierSiPresent(const fs::path& Source, const fs::path& Destination) {
  std::error_code ec;
  if (fs::is_regular_file(Source, ec)) fs::copy_file(Source, Destination, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

// "srv" and "srv:" both become "srv:3306", and "srv:3307" is kept. Unlike Separer, the host keeps
// its case, since the result is written back into the window's fields.
std::string TServeursSQL::AdresseAvecPort(const std::string& Serveur) {
  std::string hote, port;
  const std::string s = Trim(Serveur);
  const size_t deuxPoints = s.find(':');
  hote = s.substr(0, deuxPoints);
  port = deuxPoints == std::string::npos ? std::string() : s.substr(deuxPoints + 1);
  return hote + ":" + (port.empty() ? "3306" : port);
}

bool TServeursSQL::MemeServeur(const std::string& A, const std::string& B) {
  std::string ha, pa, hb, pb;
  Separer(A, ha, pa);
  Separer(B, hb, pb);
  if (ha != hb) return false;
  // The default port is accepted in both directions: "srv" equals "SRV:3306", but not "srv:3307".
  return pa == pb || (pa.empty() && pb == "3306") || (pb.empty() && pa == "3306");
}

std::string TServeursSQL::RepertoireBase(const std::string& RepProgramme, const std::string& RepCommun) {
  const fs::path programmes = P(RepProgramme) / "Base";
  // The empty name is ruled out because P("") / "Base" would be a relative path, looked up in the
  // current directory. The commons path returned otherwise is not checked for existence.
  if (!RepProgramme.empty() && fs::is_directory(programmes)) return programmes.string();
  return (P(RepCommun) / "Base").string();
}

// An empty name counts as an empty folder, so a caller that is going to write there must test the
// name first, as InitialiserRepertoires does for the commons. A tree of subfolders without a
// single file is empty too.
bool TServeursSQL::RepertoireVide(const std::string& Repertoire) {
  std::error_code ec;
  if (Repertoire.empty() || !fs::is_directory(P(Repertoire), ec)) return true;
  for (const auto& e : fs::recursive_directory_iterator(P(Repertoire), ec))
    if (e.is_regular_file()) return false;
  return true;
}

bool TServeursSQL::InitialiserRepertoires(const TEnvironnementSaisi& Env, bool SansProposerCopie, bool& ProgrammesVides,
                                          bool& EtatsVides) {
  // Both results are set before the first return, so the caller reads false for each when no
  // default environment is usable.
  ProgrammesVides = EtatsVides = false;
  TEnvironnementKEL& environnements = EnvironnementsKEL();
  const TKELEnvironnement defaut =
      environnements.RecupererEnvironnement(std::to_string(environnements.ObtenirNumeroEnvParDefaut(true)));
  if (defaut.Libelle.empty() || defaut.Libelle == LibelleEnvNonDisponible) return false;

  // The specific programs folder, when given, is examined in place of the general one.
  ProgrammesVides = RepertoireVide(Env.RepProgrammeSpecifique.empty() ? Env.RepProgramme : Env.RepProgrammeSpecifique);
  EtatsVides = RepertoireVide(Env.RepEtats);

  if (!Env.RepCommun.empty() && RepertoireVide(Env.RepCommun)) {
    // Same preference as RepertoireBase, applied to the default environment: the programs' Base
    // first, then the commons' Base.
    const fs::path source = fs::is_directory(P(defaut.WinProgramme) / "Base") ? P(defaut.WinProgramme) / "Base"
                                                                              : P(defaut.WinCommun) / "Base";
    const fs::path commun = P(Env.RepCommun);
    std::error_code ec;
    fs::create_directories(commun, ec);
    // The Base folder itself goes into the commons folder, where the commons' Base folder is looked for.
    fs::create_directories(commun / "Base", ec);
    fs::copy(source, commun / "Base", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    // The file bases are laid down only when both server fields are blank; one server named is
    // enough to leave them out.
    if (Trim(Env.SrvCommuns).empty() && Trim(Env.SrvDossiers).empty()) {
      const fs::path communDefaut = P(defaut.WinCommun);
      // The default commons only tells which bases are needed; the copy itself is taken from Base.
      // The new environment thus starts from the delivered bases and not from the default
      // environment's data.
      for (const char* base : {"C_COMMUN.MDB", "C_PAIE.MDB", "C_COMPTA.MDB", "C_REVISION.MDB", "C_GRPERS.MDB", "C_PLAQPERS.MDB"})
        if (fs::exists(communDefaut / base)) CopierSiPresent(source / base, commun / base);
      // These files, in contrast, are taken from the default commons folder itself.
      for (const char* fichier : {"C_DSNKEL.mdb", "C_PaieVR.mdb", "CacheLIGNE_RUBRIQUE.KEL", "CacheRUBRIQUE.KEL", "supplements.inr"})
        CopierSiPresent(communDefaut / fichier, commun / fichier);
    }
  }
  // A package brings its programs and report layouts.
  if (SansProposerCopie || KELSysteme::EstExecutionMSIX() || (!ProgrammesVides && !EtatsVides)) return false;
  // Offering a copy makes sense only if another available environment can serve as its source; the
  // one being entered is excluded by its label.
  for (const TKELEnvironnement& e : environnements.ListeEnvironnements())
    if (e.Libelle != LibelleEnvNonDisponible && e.Libelle != Env.Libelle) return true;
  return false;
}

bool TServeursSQL::CommunsSQLExistent(const std::string& Hote, const std::string& Port, const std::string& Utilisateur,
                                      const std::string& MotDePasse, const std::string& RepBase) {
  // The catalogue's own schema: a session opened on "prod_commun" itself would fail when it is missing.
  std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexionMariaDB("information_schema", Hote, Port, Utilisateur,
                                                                     MotDePasse, RepBase, "DB_C_COMMUN.STRUCT", false);
  auto requete = KELBdd::CreerRequete(*base, "SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = " +
                                                 KELValSQLJet::Instance().Texte(BaseCommunsSQL));
  // MariaDB lists in SCHEMATA only the schemas the account has some right on, so the answer holds
  // for the user given here.
  return requete->RecordCount() > 0;
}

// Runs in stages, each of which can stop the rest: the commons folder and script, the Praxova
// login, the choice of a MariaDB server, then the system account, the address fields and the
// commons database. Env's fields change only after a server has been accepted, so the returns of
// false before that leave them as they were.
bool TServeursSQL::TesterServeurSQL(TEnvironnementSaisi& Env, bool Dossiers) {
  std::string repBase;
  if (!Dossiers) {
    bool programmes = false, etats = false;
    // Called for its effect on the commons folder: with SansProposerCopie true it returns false in
    // every case. It must come before RepertoireBase, which may have to fall back on the Base
    // folder just created.
    InitialiserRepertoires(Env, true, programmes, etats);
    repBase = RepertoireBase(Env.RepProgramme, Env.RepCommun);
    if (!fs::exists(P(repBase) / "prod_commun.ini")) {
      Avertir("Initialisation du serveur SQL des communs impossible ! \r\nVeuillez vérifier le chemin du répertoire "
              "des programmes ainsi que le chemin du répertoire des communs.");
      return false;
    }
  }
  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
  if (!connexion) {
    Avertir("Impossible de dialoguer avec Praxova !");
    return false;
  }
  bool connecte = false;
  std::string erreur;
  // Command-line credentials are tried in order. The first set brings its own server and base and
  // wins if both are present; the second uses the window's server and base. Without a complete
  // set, the user logs in by hand.
  if (KELParametre::Existe("USER=") && KELParametre::Existe("PASSCRYPTE=") && KELParametre::Existe("SERVER=") &&
      KELParametre::Existe("BASE=")) {
    connecte = connexion->Connecter(KELParametre::Lire("USER="),
                                    DebrouillerMotDePasseAuto(KELParametre::Lire("PASSCRYPTE="), CleMotDePasseCollaborateur),
                                    KELParametre::Lire("SERVER="), KELParametre::Lire("BASE="));
  } else if (KELParametre::Existe("/UTIL=") && KELParametre::Existe("/PASSCRYPTE=")) {
    connecte = connexion->Connecter(KELParametre::Lire("/UTIL="),
                                    DebrouillerMotDePasseAuto(KELParametre::Lire("/PASSCRYPTE="), CleMotDePasseCollaborateur),
                                    Env.ServeurPraxova, Env.BasePraxova);
  } else {
    KelMessageDlg::Afficher("Afin d'initialiser la connexion veuillez saisir vos identifiants administrateur de Praxova.",
                            mtInformation, mbOKSeul);
    connecte = connexion->ConnectAvecIHM("", Env.ServeurPraxova, Env.BasePraxova, "Choix collaborateur");
    if (connecte) {
      const std::string serveur = connexion->GetServeur();
      // The login window may return another server than the one it was given, so the result is
      // compared with the window's values. "srv" entered and "SRV:3306" returned count as the
      // same.
      const bool memeServeur = UpperCase(serveur) == UpperCase(Env.ServeurPraxova) ||
                               UpperCase(serveur) == UpperCase(Env.ServeurPraxova + ":3306");
      if (!memeServeur || UpperCase(connexion->GetDatabase()) != UpperCase(Env.BasePraxova)) {
        // A successful login to the wrong place is turned into a failure, with its own message in
        // place of the general one below.
        connecte = false;
        erreur = Format("Erreur de connexion ! Les informations serveur/base sélectionnées sont différentes de celles "
                        "saisies de l'onglet \"%s\"", "Praxova");
      }
    }
  }
  if (!connecte) {
    Avertir(!erreur.empty() ? erreur : "Connexion échouée avec Praxova !");
    return false;
  }
  const std::shared_ptr<KELQuibClientCOM::Collaborateur> collab = connexion->GetCollab();
  // Without a collaborator the code and password are passed empty, while the server and base still
  // come from the connection.
  ConnexionCollaborateur().ConnecterCollaborateurViaQUIB(
      collab ? collab->Code : std::string(),
      collab ? DebrouillerMotDePasseAuto(collab->MotDePasse, CleMotDePasseCollaborateur) : std::string(),
      connexion->GetServeur(), connexion->GetDatabase());

  // A second client object is used for the server's maintenance session, apart from the one that
  // logged the collaborator in.
  std::unique_ptr<TIConnexion> maintenance = CreerDialogueQuibClient<TIConnexion>(true);
  if (!maintenance) {
    Avertir("Impossible de dialoguer avec Praxova !");
    return false;
  }
  // These are references into Env: assigning to them further down changes the window's values
  // directly.
  std::string& champ = Dossiers ? Env.SrvDossiers : Env.SrvCommuns;
  std::string& autre = Dossiers ? Env.SrvCommuns : Env.SrvDossiers;
  const char* titre = Dossiers ? "Choix du serveur des dossiers" : "Choix du serveur des communs";
  bool surMariaDB = false;
  // The window comes back after a server that is not MariaDB, and after a failed attempt that left
  // a server name. It ends on a MariaDB server, or on a failure with no server name, which is
  // taken as giving up.
  for (;;) {
    if (maintenance->ConnectMaintenanceAvecIHM(champ, titre)) {
      if (maintenance->IsMariaDb()) {
        surMariaDB = true;
        break;
      }
      Avertir("Le système de gestion de base de données du serveur doit être en MariaDB !");
      continue;
    }
    if (maintenance->GetServeur().empty()) break;
  }
  if (!surMariaDB) return false;

  const TCompteSysteme compte = ConnexionCollaborateur().CompteSysteme();
  // The account must be created before CommunsSQLExistent is called, since that check logs in with
  // it.
  maintenance->CreerUtilisateur(compte.Utilisateur, compte.MotDePasse);
  const std::string adresse = AdresseAvecPort(maintenance->GetServeur());
  champ = adresse;
  (Dossiers ? Env.TesterDossiersActif : Env.TesterCommunsActif) = false;
  // When both fields name one server, the other takes the same spelling and its test is switched
  // off too: "srv" beside "srv:3306" becomes "srv:3306" in both.
  if (MemeServeur(autre, adresse)) {
    autre = adresse;
    (Dossiers ? Env.TesterCommunsActif : Env.TesterDossiersActif) = false;
  }
  if (Dossiers) return true;

  // AdresseAvecPort always puts a colon in, so the position is valid and both parts can be cut
  // without a test.
  const size_t deuxPoints = adresse.find(':');
  try {
    if (CommunsSQLExistent(adresse.substr(0, deuxPoints), adresse.substr(deuxPoints + 1), compte.Utilisateur,
                           compte.MotDePasse, repBase))
      return true;
  } catch (const std::exception& e) {
    // The answer stays true although the check failed: the account call has been made and the
    // address fields have already changed, and false is kept for the case where nothing was. A
    // failed creation below is handled the same way.
    Avertir(std::string("Erreur lors de la création des communs : ") + e.what());
    return true;
  }
  // Reached only when the schema was not found, so the script is not run over existing commons.
  if (!maintenance->CreerBaseDeDonneesSQL(BaseCommunsSQL, (P(repBase) / "prod_commun.ini").string(),
                                          (P(repBase) / "prod_commun.sql").string()))
    Avertir("Erreur lors de la création des communs : " + maintenance->MessageErreurComplet());
  return true;
}

}  // namespace kel
