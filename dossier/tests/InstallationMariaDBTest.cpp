/*
 * Builds a firm's commons and dossier as two schemas on the test server, points the program's
 * parameters at that server, and drops the schemas on destruction. The constructor generates the
 * tables from the structure files, inserts the firm's rows, then writes the configuration and
 * installs the component factory. Schema scripts are cached for the whole process, while
 * FInstallee tells the destructor whether there is anything to undo.
 */
#include "dossier/tests/InstallationMariaDBTest.h"

#include "foundation/Format.h"
#include "structures/PlafondsCO2Legaux.h"

namespace kel {

bool TConnexionMaintenanceMariaDB::ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                                                      const std::string& Adresse) {
  // "hote:3307" gives host "hote" and port 3307. Without a colon, npos makes substr keep the whole
  // text, and the port is set to 0.
  const size_t deuxPoints = Adresse.find(':');
  TMySQLDatabase connexion;
  connexion.SetHost(Adresse.substr(0, deuxPoints));
  connexion.SetPort(deuxPoints == std::string::npos ? 0 : std::atoi(Adresse.c_str() + deuxPoints + 1));
  connexion.SetUserName(Utilisateur);
  connexion.SetUserPassword(MotDePasse);
  try {
    const TResultatMySQL version = connexion.Ouvrir("SELECT VERSION()");
    // MariaDB puts its name in its version string. An empty or NULL answer leaves the flag false,
    // yet the connection still counts as made.
    FMariaDB = !version.Lignes.empty() && version.Lignes[0][0].value_or("").find("MariaDB") != std::string::npos;
    return true;
  } catch (const std::exception& e) {
    // A failed logon is returned as false, with its text kept for errmsg, instead of being thrown
    // to the caller.
    FErreur = e.what();
    return false;
  }
}

std::shared_ptr<KELQuibClientCOM::KELConnexion> TFabriqueMaintenanceMariaDB::CreerKELConnexion() {
  return std::make_shared<TConnexionMaintenanceMariaDB>();
}

TInstallationMariaDB::TInstallationMariaDB(const std::function<std::string(const std::string&)>& Chemin,
                                           const std::function<std::string(const std::string&, const std::string&)>& Ecrire)
    : FSchemaDossier(KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1")) {
  // Leaving here keeps FInstallee false, so the destructor touches neither the server nor the
  // component factory.
  if (!Serveur().Present()) return;
  namespace fs = std::filesystem;
  const fs::path structures = RepertoireStructures();
  TModelesInstallation::CopierBaseLivree(structures.string(), Chemin("prog/Base"));
  fs::create_directories(Chemin("commun"));
  fs::create_directories(Chemin("dossiers"));

  // A schema left by an interrupted run is replaced, never completed.
  Supprimer();
  FInstallee = true;
  // These four structures share one schema, so each needs a version table of its own, named from
  // nom.
  for (const char* nom : {"C_COMMUN", "C_COMPTA", "C_GRPERS", "C_REVISION"})
    CreerSchema(structures / ("DB_" + std::string(nom) + ".STRUCT"), SchemaCommun(), nom);
  for (const char* nom : {"D_COMPTA", "D_IMMO", "D_REVISION"})
    CreerSchema(structures / ("DB_" + std::string(nom) + ".STRUCT"), FSchemaDossier, nom);
  ConnexionBrute(SchemaCommun())
      ->Executer("INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF, CAB_QUIB_CLIENT) "
                 "VALUES ('1', 'C', 'Cabinet Un', 'N', 'N');"
                 "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_DEB_EX0, DOS_FIN_EX0, DOS_MON_EX0, DOS_IMP, "
                 "DOS_APPLI, DOS_MIGRE, DOS_BLOQUE) VALUES ('1', 'D1', 'Dossier Un', '2024-01-01 00:00:00', "
                 "'2024-12-31 00:00:00', 'E', 'S', '', 1, 0);"
                 "INSERT INTO FONCTION (FONC_CODE) VALUES ('TRST')");
  // The legal CO2 caps, as a file installation's commons hold them.
  std::string plafonds;
  // The rows are gathered into one INSERT: only the first tuple goes without a leading comma, and
  // the padding writes 5 January 2024 as '2024-01-05 00:00:00'.
  for (const TPlafondCO2Legal& l : PlafondsCO2Legaux)
    plafonds += Format("%s('%04d-%02d-%02d 00:00:00', %d, %d, 0)", plafonds.empty() ? "" : ", ", l.Annee, l.Mois, l.Jour,
                       l.Taux, l.Montant);
  ConnexionBrute(SchemaCommun())->Executer("INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES " + plafonds);

  const std::string serveur = Serveur().Emplacement();
  const std::string configuration =
      Ecrire("config.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                               "\r\nRepCompta=" + Chemin("dossiers") + "\r\nRepTemporaire=" + Chemin("tmp") +
                               "\r\nAdrSrvDonnees=" + serveur + "\r\nAdrSrvDossiers=" + serveur +
                               "\r\nProgGED=AUCUN\r\n");
  const std::vector<std::string> parametres = {"merav", "/FICHIERCONFIG=" + configuration,
                                               "/UTIL_SQL=" + Serveur().Utilisateur,
                                               "/MDPC_SQL=" + Serveur().MotDePasse};
  // argv only points into the strings of parametres, which must stay unchanged until Construire
  // returns.
  std::vector<const char*> argv;
  for (const std::string& p : parametres) argv.push_back(p.c_str());
  KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
  KELQuibClientCOM::DefinirFabriqueComposantQuib(std::make_shared<TFabriqueMaintenanceMariaDB>());
}

TInstallationMariaDB::~TInstallationMariaDB() {
  if (!FInstallee) return;
  // The factory is removed before the drop, so it goes even when the server no longer answers.
  KELQuibClientCOM::DefinirFabriqueComposantQuib(nullptr);
  try {
    Supprimer();
  } catch (const std::exception&) {
    // A server already gone takes its schemas with it.
  }
}

size_t TInstallationMariaDB::ConnexionsOuvertes(bool AttendreAucune) const {
  size_t nombre = 0;
  // Waiting makes up to 200 readings 50 ms apart, about ten seconds, and stops at the first zero.
  // If sessions remain, the last count is returned.
  for (int essai = 0; essai < (AttendreAucune ? 200 : 1); ++essai) {
    if (essai > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const TResultatMySQL lignes = ConnexionBrute()->Ouvrir(
        "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND DB IN ('" +
        SchemaCommun() + "', '" + FSchemaDossier + "')");
    nombre = lignes.Lignes.empty() ? 0 : std::stoul(lignes.Lignes[0][0].value_or("0"));
    if (nombre == 0) break;
  }
  return nombre;
}

std::string TInstallationMariaDB::ScriptSchema(const std::filesystem::path& Structure, const std::string& Schema,
                                               const std::string& Nom) {
  static std::mutex verrou;
  static std::map<std::string, std::string> scripts;
  // The lock covers the generation as well as the lookup, so two threads cannot fill the same
  // entry together.
  const std::lock_guard<std::mutex> garde(verrou);
  // An empty entry means not made yet: if reading the structure file throws, nothing has been
  // appended and the next call tries again.
  std::string& script = scripts[Structure.string() + '\n' + Schema + '\n' + Nom];
  if (script.empty()) {
    TContenuStruct contenu;
    const int32_t version = KELFichierStruct::LireFichier(Structure.string(), contenu);
    const std::string tableVersion = KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(Nom);
    for (const std::string& l : GenererScriptStructureMySQL(contenu, Schema, false, "", "")) script += l + "\n";
    for (const std::string& l : GenererScriptStructureMySQL(contenu, Schema, false, "VERSION", tableVersion))
      script += l + "\n";
    // The version row comes last because its table must already exist.
    script += "INSERT INTO " + tableVersion + " (VER_NUM) VALUES (" + std::to_string(version) + ");";
  }
  return script;
}

void TInstallationMariaDB::CreerSchema(const std::filesystem::path& Structure, const std::string& Schema,
                                       const std::string& Nom) {
  // The connection is opened without naming a schema, so the script itself has to select the one
  // its unqualified INSERT relies on.
  ConnexionBrute()->Executer(ScriptSchema(Structure, Schema, Nom));
}

void TInstallationMariaDB::Supprimer() const {
  // IF EXISTS lets the same statements serve before the installation, when there may be no schema,
  // and at its end.
  ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + SchemaCommun() + "; DROP DATABASE IF EXISTS " +
                             FSchemaDossier);
}

}  // namespace kel
