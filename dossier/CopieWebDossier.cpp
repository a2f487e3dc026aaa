// The web copies of the dossier and of the accounting commons, and the small lookups of the accounting
// data module (see CopieWebDossier.h).
#include "dossier/CopieWebDossier.h"

#include <cctype>
#include <memory>
#include <set>
#include <utility>

#include "data/KELBdd.h"
#include "data/KELFichierStruct.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/memtable/MemTable.h"
#include "data/relations/U_RelationsLedgora.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/OutilsDossierInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// Opens, prepares and closes the web copies of a dossier and of the accounting commons, and
// answers small lookups on the accounting data. TDonneesWeb holds the state that the data module's
// methods share through W: both database objects and two in-memory tables.
// OuvrirCopieWebALOuverture drives the opening through OuvrirDossierMySQL, which hands over to an
// installed service or calls OuvrirBaseDossierWeb; only then can the flag and the client functions
// be read from the copy. FermerDossierMySQL resets the dossier's part and FermerCommunWeb closes
// the commons.
struct TDataModuleBDDCompta::TDonneesWeb {
  TKELDataBase DossierWeb;
  TKELDataBase CommunWeb;
  TMemTable FonctionAccesClient;
  TMemTable CategorieNote;
};

// The delete stands here because TDonneesWeb is a complete type at this point; deleting through a
// mere forward declaration would not run the destructors of its members.
void TDataModuleBDDCompta::TLibererDonneesWeb::operator()(TDonneesWeb* Donnees) const { delete Donnees; }

// The caller owns the object returned. Only the names are set here; the engines are created at
// opening, when the server settings are read.
TDataModuleBDDCompta::TDonneesWeb* TDataModuleBDDCompta::CreerDonneesWeb() {
  auto* w = new TDonneesWeb();
  w->DossierWeb.SetName("MySQLDataBaseDB_D_COMPTA");
  w->CommunWeb.SetName("MySQLDatabaseDB_C_COMPTA");
  return w;
}

namespace {

using outils_dossier::NomPlateforme;

// The engine class of a web copy: MySQL when the commons are held in files, else that of Adresse.
TTypeMoteurKEL TypeMoteurWeb(const std::string& Adresse) {
  // The test is on the address of the commons whatever Adresse holds: with the commons in files,
  // Adresse is not even looked at.
  if (TKELDataBase::ObtenirTypeMoteur(ParametrageCommun().AdrSrvDonnees).Genre() == gmJet)
    return TTypeMoteurKEL::MySQL();
  return TKELDataBase::ObtenirTypeMoteur(Adresse);
}

// The web copy is only reachable in company-access mode or when the component said its server answers.
bool CopieWebAccessible() {
  return DataModuleBDDCommun().ModeAccesClient() || ConnexionCollaborateur().ServeurQuibAccessible();
}

// The tables of the structure file that the schema does not have yet are created, in one request.
void CreerTablesManquantesWeb(TKELMoteurMySQL& Moteur, const TKELDataBase& Base, const std::string& Schema) {
  TMySQLDatabase& connexion = Moteur.MySQLDataBase();
  // Table names are upper-cased on both sides of the comparison, so "Tiers" in the structure file
  // matches "TIERS" on the server and is not created a second time.
  std::set<std::string> presentes;
  for (const auto& ligne :
       connexion.Ouvrir("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = '" +
                        connexion.Echapper(Schema) + "'").Lignes)
    presentes.insert(UpperCase(ligne[0].value_or("")));
  std::string script;
  TContenuStruct contenu;
  KELFichierStruct::LireFichier(dal::Joindre(Base.RepertoireStructure(), Base.NomFichierStruct()), contenu);
  // Only whole tables are added. A table that exists with other columns is left as it is; such
  // differences belong to the catch-up installed through DefinirRattrapageStructureWeb.
  for (const std::string& table : contenu.Tables) {
    if (presentes.count(UpperCase(table)) != 0) continue;
    for (const std::string& l : GenererScriptStructureMySQL(contenu, Schema, false, table, "")) script += l + "\n";
  }
  // When the schema already has every table the script stays empty, and no request is sent.
  if (!script.empty()) connexion.Executer(script);
}

// The same for a copy reached through the accounting service: the schema read and each missing table made through
// the database's own engine, which hands the statements to the service's server.
void CreerTablesManquantesWebService(TKELDataBase& Base) {
  std::set<std::string> presentes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           Base, "SELECT TABLE_NAME AS NOM FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = DATABASE()");
       !q->Eof(); q->Next())
    presentes.insert(UpperCase(q->FieldByName("NOM").AsString()));
  TContenuStruct contenu;
  KELFichierStruct::LireFichier(dal::Joindre(Base.RepertoireStructure(), Base.NomFichierStruct()), contenu);
  for (const std::string& table : contenu.Tables) {
    if (presentes.count(UpperCase(table)) != 0) continue;
    std::string creation;
    for (const std::string& l : GenererScriptStructureMySQL(contenu, Base.DatabaseName(), false, table, "")) {
      // The generated script can contain lines that create or select a schema. They are dropped,
      // since the connection already has its own, the one DATABASE() named above. The test uses a
      // trimmed, upper-cased copy, while the line kept is the generated one.
      const std::string ligne = UpperCase(Trim(l));
      if (ligne.rfind("USE ", 0) != 0 && ligne.rfind("CREATE DATABASE", 0) != 0) creation += l + "\n";
    }
    // Each table goes in its own request, so when one fails the tables before it have already been
    // sent.
    KELBdd::ExecuterSQL(Base, Trim(creation));
  }
}

// A static inside the function is built at the first call, so the installer does not depend on the
// initialisation order of other units. It stays empty until something is installed, and callers
// must test it.
std::function<void(TKELDataBase&)>& RattrapageStructureWeb() {
  static std::function<void(TKELDataBase&)> rattrapage;
  return rattrapage;
}

std::string NomProduitCompta() {
  return DataModuleBDDCommun().ModeAccesClient() ? ParametrageCommun().NomProduitEntreprise : std::string("Ledgora");
}

}  // namespace

// ---- Functions ---------------------------------------------------------------------------------------------------

bool DossierWebConnecte(bool IgnorerPublication) {
  if (!DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA().Connected()) return false;
  if (IgnorerPublication) return true;
  int32_t mode = 0;
  // An empty parameter counts as mode 0, and text that is not a number counts as publication mode:
  // "" and "0" give true, "1" and "abc" give false.
  const std::string valeur =
      Trim(TableContexte(TablesDossier().PARAMETRE).FieldByName("PAR_MODE_PUBLICATION_IVOLTE").AsString());
  return valeur.empty() || (TryStrToInt(valeur, mode) && mode == 0);
}

bool ControleComptesActif() {
  TMemTable& cabinet = TableContexte(TablesDossier().CABINET_PARAMETRE);
  if (!DossierOuvert()) return cabinet.FieldByName("CAB_CTRL_CPT").AsBoolean();
  const std::string valeur = TableContexte(TablesDossier().PARAMETRE).FieldByName("PAR_CTRL_CPT").AsString();
  if (valeur == "C") return cabinet.FieldByName("CAB_CTRL_CPT").AsBoolean();
  // An empty value or another letter, "N" for instance, turns the control off without asking the
  // firm. The emptiness test comes before the first character is read.
  return !valeur.empty() && valeur[0] == 'O';
}

TProgrammeSuite ProgrammeSuite(const std::string& Executable) {
  const std::string exe = LowerCase(Executable);
  // This name is recognised anywhere in the file name, while the two below must match in full,
  // extension included: "zozivedid" without ".exe" gives Autre.
  if (exe.find("merav") != std::string::npos) return TProgrammeSuite::Integration;
  if (exe == "zozivedid.exe") return TProgrammeSuite::Compta;
  if (exe == "mrvpaie.exe") return TProgrammeSuite::Paie;
  return TProgrammeSuite::Autre;
}

namespace {
TProgrammeSuite& ProgrammeSuiteDefini() {
  static TProgrammeSuite programme = TProgrammeSuite::Autre;
  return programme;
}
}  // namespace

TProgrammeSuite ProgrammeSuiteEnCours() { return ProgrammeSuiteDefini(); }
void DefinirProgrammeSuiteEnCours(TProgrammeSuite Programme) { ProgrammeSuiteDefini() = Programme; }

void DefinirRattrapageStructureWeb(std::function<void(TKELDataBase&)> Rattrapage) {
  RattrapageStructureWeb() = std::move(Rattrapage);
}

bool OuvrirBaseDossierWeb(TKELDataBase& Base, bool Connecter, bool MettreAJourStructure, bool AfficherErreur) {
  const TParametrageCommun& p = ParametrageCommun();
  bool resultat = false;
  if (CopieWebAccessible()) {
    try {
      // The base is closed before its name and engine are replaced, as it may still be open on a
      // previous dossier.
      Base.Close();
      // Code "AB12" gives "d_ab12", while "AB-1" gives "d_ab-1", which the loop refuses because of
      // the hyphen. The cast to unsigned char is needed there: std::isalnum is undefined for a
      // negative char, such as a byte of an accented letter.
      const std::string nom = LowerCase("d_" + CodeDossierEnCours());
      // The name becomes a schema name in the engine's own statements.
      for (const char c : nom)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
          throw EGestion(Format("Nom de base de données \"%s\" incorrect !", nom));
      Base.SetDatabaseName(nom);
      Base.CreerMoteur(TypeMoteurWeb(p.AdrSrvDossiers));
      TKELDAL* moteur = Base.Moteur();
      // Statements reach the copy in the Jet dialect unchanged: its session reads "\" as a character.
      moteur->SetGestionCaractereEchappement(false);
      TConfigurationMoteur config;
      config.NomBase = nom;
      // The cast decides the rest of the opening: non-null means a direct MySQL server with host
      // and port, null means the accounting service reached by its address. The same pointer later
      // picks the way tables are created.
      auto* mysql = dynamic_cast<TKELMoteurMySQL*>(moteur);
      if (mysql != nullptr) {
        ConfigurerServeurMySQL(config, Trim(p.SrvSQLIVolte));
        KELLog::Ecrire("OuvrirBaseDossierWeb",
                       Format("Préparation de la connexion à la base de données MySQL: serveur=\"%s\" port=\"%d\" "
                              "base=\"%s\"",
                              config.Serveur.value_or(""), config.Port.value_or(3306), nom));
      } else {
        config.Url = p.AdrSrvDonnees;
        config.TypeService = p.TypeService;
      }
      moteur->Configurer(config);
      Base.SetRepertoireStructure(RepertoireBase());
      Base.SetNomFichierStruct("DB_D_IVOLTA.STRUCT");
      // Without Connecter the base is left configured and closed, and the result is still true.
      // True therefore means prepared, not connected; callers that need the connection test
      // Connected().
      if (Connecter) {
        Base.Open();
        // On the web data server or behind the accounting service alike.
        if (MettreAJourStructure) {
          if (mysql != nullptr)
            CreerTablesManquantesWeb(*mysql, Base, nom);
          else
            CreerTablesManquantesWebService(Base);
          // Runs after the table creation, so that the catch-up finds the tables of the structure
          // file in place. Calling an empty std::function would throw and turn a good opening into
          // a failed one, hence the test.
          if (RattrapageStructureWeb()) RattrapageStructureWeb()(Base);
        }
      }
      if (mysql != nullptr)
        KELLog::Ecrire("OuvrirBaseDossierWeb",
                       Format("Fin de la préparation de la connexion à la base de données MySQL: serveur=\"%s\" "
                              "port=\"%d\" base=\"%s\" OUVERTURE=%s",
                              config.Serveur.value_or(""), config.Port.value_or(3306), nom,
                              KELValSQLJet::Instance().Booleen(Base.Connected())));
      resultat = true;
    } catch (const std::exception& e) {
      // The close has its own try: a second error here must not leave the handler, nor replace the
      // first one, which is the one shown to the user.
      try {
        Base.Close();
      } catch (...) {
      }
      if (AfficherErreur)
        KelMessageDlg::Afficher(
            Format("Erreur lors de la connexion à la base de données du dossier accessible sur le web !\r\nNous "
                   "vous invitons à vérifier les noms du serveur et de la base MySQL dans le menu \r\nConfiguration "
                   "des applications / Onglet %s.\r\n\r\n(%s)",
                   NomPlateforme, MessageException(e)),
            mtError, mbOKSeul);
      resultat = false;
    }
  }
  // Reached both when the copy is not accessible and after an error. With AfficherErreur an error
  // thus shows two boxes in turn, an inaccessible copy only this one.
  if (AfficherErreur && !resultat)
    KelMessageDlg::Afficher("ATTENTION !!!\r\n" + NomProduitCompta() +
                                " ne peut plus se connecter au dossier sous i-Praxova,\r\nles données ne seront plus "
                                "synchronisées.\r\nLe dossier va être fermé !",
                            mtWarning, mbOKSeul);
  return resultat;
}

bool OuvrirCopieWebALOuverture() {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  if (!DataModuleBDDCommun().EnregDossier().DOS_PUBLI_WEB || KELMacro::MacroEnCours()) return true;
  const TProgrammeSuite programme = ProgrammeSuiteEnCours();
  // Integration and payroll only open the copy, and their result is that of the opening. The
  // accounting program goes on with the steps below, as does any program in a development
  // environment.
  if (programme != TProgrammeSuite::Compta && !KELSysteme::EstEnvironnementDeveloppementActif()) {
    // The suite's other programs leave the web copy alone here.
    if (programme == TProgrammeSuite::Autre) return true;
    return compta.OuvrirDossierMySQL(true);
  }
  if (!compta.OuvrirDossierMySQL(true)) return false;
  // With either parameter the copy is open, but the flag, the client functions and the integration
  // are skipped.
  if (KELParametre::Existe("/SAISIEPANIERE") || KELParametre::Existe("/KELFACT")) return true;
  if (DossierWebConnecte(true)) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(compta.MySQLDataBaseDB_D_COMPTA(), "SELECT PAR_IVOLTA FROM PARAMETRE");
    // SetParIVolta also writes to the copy, here the value just read. When PARAMETRE has no row
    // the flag becomes false.
    compta.SetParIVolta(!q->IsEmpty() && q->FieldByName("PAR_IVOLTA").AsInteger() != 0);
  }
  if (DataModuleBDDCommun().ModeAccesClient()) {
    compta.ChargerFonctionsAccesClient();
    // The flag must have been read by now. In company-access mode a dossier flagged for i-Volta
    // stops the opening unless the connection grants that access.
    if (compta.ParIVolta() && !ConnexionCollaborateur().AccesCollabComptaEntWeb()) {
      KelMessageDlg::Afficher(
          "Ce dossier a été publié pour i-Volta ! \r\nVeuillez-vous rapprocher de votre cabinet si toutefois vous "
          "souhaitez utiliser i-Volta.\r\n\r\nL'application va se fermer !",
          mtWarning, mbOKSeul);
      return false;
    }
  }
  // Integration runs only if this check returns false. Its own result is not used, so an
  // integration that returns false does not fail the opening.
  if (!TConnexionDossier::VerifierUtilisateursConnectes(false, true, CodeCabinetEnCours(), CodeDossierEnCours(), false,
                                                       false))
    compta.IntegrerDonneesIVolta(false);
  return true;
}

// ---- Methods of the accounting data module --------------------------------------------------------------------------

TKELDataBase& TDataModuleBDDCompta::MySQLDataBaseDB_D_COMPTA() const { return W->DossierWeb; }
TMemTable& TDataModuleBDDCompta::kbmMemTableFonctionAccesClient() const { return W->FonctionAccesClient; }
TMemTable& TDataModuleBDDCompta::kbmMemTableCATEGORIE_NOTE() const { return W->CategorieNote; }

bool TDataModuleBDDCompta::OuvrirDossierMySQL(bool ConnecterBase) {
  // Historic hook: a peer that owns the web copy answers in its place.
  if (TServicesCompta services = ServicesComptaEnCours(); services.OuvrirDossierMySQL)
    return services.OuvrirDossierMySQL(ConnecterBase);
  if (!KELBdd::ExisteValeur("DB_C_COMMUN", "COLLABORATEUR", "COL_CODE", std::string("ADMIN"))) {
    KelMessageDlg::Afficher(Format("Vous devez créer le code collaborateur \"%s\" pour vous connecter à la base %s !",
                                   "ADMIN", NomPlateforme),
                            mtWarning, mbOKSeul);
    return false;
  }
  TKELDataBase& web = W->DossierWeb;
  const bool resultat = OuvrirBaseDossierWeb(web, ConnecterBase, true, true);
  // The connection is tested as well because OuvrirBaseDossierWeb also returns true for a base it
  // only prepared.
  if (resultat && web.Connected()) TIntegritesIVOLTE::Create(web);
  return resultat;
}

void TDataModuleBDDCompta::FermerDossierMySQL() {
  TKELDataBase& web = W->DossierWeb;
  if (web.Connected()) {
    web.Close();
    web.SetDatabaseName("");
  }
  W->FonctionAccesClient.Close();
  // The member is set directly, so only the flag in memory is reset and PAR_IVOLTA in the copy
  // keeps its value.
  FParIVolta = false;
}

// An open base is returned at once; otherwise each call tries again. When the schema does not
// exist the base comes back configured but closed, without an exception, so callers must test
// Connected(). An error during the attempt is raised as EGestion.
TKELDataBase& TDataModuleBDDCompta::_MySQLDatabaseDB_C_COMPTA() {
  TKELDataBase& base = W->CommunWeb;
  if (base.Connected()) return base;
  const TParametrageCommun& p = ParametrageCommun();
  try {
    const TTypeMoteurKEL type = TypeMoteurWeb(p.AdrSrvDonnees);
    base.Close();
    base.SetDatabaseName("C_COMPTA");
    base.CreerMoteur(type);
    TConfigurationMoteur config;
    config.NomBase = "C_COMPTA";
    if (type.Genre() == gmMySQL) {
      ConfigurerServeurMySQL(config, Trim(p.SrvSQLIVolte));
    } else {
      config.Url = p.AdrSrvDonnees;
      config.TypeService = p.TypeService;
    }
    base.Moteur()->Configurer(config);
    base.SetRepertoireStructure(RepertoireBase());
    base.SetNomFichierStruct("DB_C_IVOLTA.STRUCT");
    // The schema is looked for from the server's catalogue, where no schema need be selected.
    if (auto* mysql = dynamic_cast<TKELMoteurMySQL*>(base.Moteur())) {
      // A second, local connection asks the catalogue, with the host, port and credentials the
      // engine holds after Configurer. The main base is opened only once the schema is known to
      // exist.
      TMySQLDatabase catalogue;
      catalogue.SetHost(mysql->Host());
      catalogue.SetPort(mysql->Port());
      catalogue.SetUserName(mysql->NomUtilisateur());
      catalogue.SetUserPassword(mysql->MotDePasse());
      if (catalogue.Ouvrir("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = 'C_COMPTA'")
              .Lignes.empty())
        return base;
    } else if (!base.Moteur()->BaseDeDonneesExiste("C_COMPTA")) {
      return base;
    }
    base.Open();
  } catch (const std::exception& e) {
    std::string message =
        "Erreur lors de la connexion à la base de données de %0:s !\r\n\r\nNous vous invitons à vérifier les noms "
        "du serveur et de la base MySQL dans le menu Configuration des applications / Onglet %0:s ainsi que les mots "
        "de passe des administrateurs de %0:s et de Praxova qui doivent être identiques.\r\n\r\n(%1:s)";
    // The error text is inserted last, so that a "%0:s" occurring inside it is shown as it stands.
    message = StringReplace(message, "%0:s", NomPlateforme, true);
    throw EGestion(StringReplace(message, "%1:s", MessageException(e), true));
  }
  return base;
}

void TDataModuleBDDCompta::FermerCommunWeb() {
  if (W->CommunWeb.Connected()) W->CommunWeb.Close();
}

void TDataModuleBDDCompta::ChargerFonctionsAccesClient() {
  TKELDataBase& web = W->DossierWeb;
  std::string requete = "SELECT FONC_CODE FROM FONCTION";
  const int32_t utilisateur = DataModuleBDDCommun().WebUserId();
  // Both queries return a single FONC_CODE column, so the table and its index have the same shape
  // either way. The user's own list replaces the general one only when it has at least one row.
  if (utilisateur != -1) {
    const std::string droits = Format(
        "SELECT WUSERDRT_CODE AS FONC_CODE FROM WUSER_DROIT WHERE (WUSER_ID = %d) AND (WUSERDRT_I_TYPE = 1)", utilisateur);
    if (KELBdd::CompterNbEnregRequete(web, droits) > 0) requete = droits;
  }
  TMemTable& table = W->FonctionAccesClient;
  table.Close();
  ChargerTableMemoire(table, web.DatabaseName(), requete, false);
  // The in-memory table is reused at each load and may already have its index, which is therefore
  // defined only if absent. It must exist before it is selected by name below.
  if (table.IndexDefs().IndexOf("PrimaryKey") < 0)
    table.AddIndex("PrimaryKey", "FONC_CODE", static_cast<TIndexOptions>(ixPrimary | ixUnique | ixCaseInsensitive));
  table.UpdateIndexes();
  table.SetIndexName("PrimaryKey");
}

// The flag in memory changes even without a connection. With one, the UPDATE has no WHERE and sets
// every row of PARAMETRE, in publication mode too, since that mode is ignored here.
void TDataModuleBDDCompta::SetParIVolta(bool Valeur) {
  FParIVolta = Valeur;
  if (DossierWebConnecte(true))
    KELBdd::ExecuterSQL(W->DossierWeb, Format("UPDATE PARAMETRE SET PAR_IVOLTA = %d", Valeur ? 1 : 0));
}

bool TDataModuleBDDCompta::IntegrerDonneesIVolta(bool PForcerIntegration) {
  const TServicesCompta services = ServicesComptaEnCours();
  // With no service installed the call is skipped and the result is false.
  return services.IntegrerDonneesIVolta && services.IntegrerDonneesIVolta(PForcerIntegration);
}

// ---- Document-store nodes, journal dates, notes -------------------------------------------------------------------

namespace {
// The search moves the module's own journal table to the record found, and callers read their
// field from there. An unknown code raises an error, so no field is read from another journal.
TKELTable& JournalArboged(TKELTable& Journal, const std::string& JnlCode) {
  if (!Journal.FindKey({Variant(JnlCode)})) throw EGestion(Format("Journal \"%s\" introuvable !", JnlCode));
  return Journal;
}
// The suffix completes a column name: nature 2 gives ARBOGED_CH_VE or ARBOGED_ID_VE. For other
// natures the null makes callers return an empty string or -1 without touching the firm's table.
const char* SuffixeNature(int32_t NatureJnl) {
  if (NatureJnl == 1) return "_AC";
  if (NatureJnl == 2) return "_VE";
  return nullptr;
}
TKELTable& CabinetArboged(TKELTable& Cabinet) {
  const std::string code = CodeCabinetEnCours();
  // The search is skipped when the table already stands on the current firm. An empty table is
  // tested first and goes straight to the search.
  if (Cabinet.IsEmpty() || Cabinet.FieldByName("CAB_CODE").AsString() != code)
    if (!Cabinet.Locate("CAB_CODE", {Variant(code)}, {})) throw EGestion(Format("Cabinet \"%s\" introuvable !", code));
  return Cabinet;
}
}  // namespace

std::string TDataModuleBDDCompta::ArbogedChJournal(const std::string& JnlCode) {
  return JournalArboged(*TableJOURNAL(), JnlCode).FieldByName("ARBOGED_CH").AsString();
}

int32_t TDataModuleBDDCompta::ArbogedIdJournal(const std::string& JnlCode) {
  return JournalArboged(*TableJOURNAL(), JnlCode).FieldByName("ARBOGED_ID").AsInteger();
}

std::string TDataModuleBDDCompta::ArbogedCHNature(int32_t NatureJnl) {
  const char* suffixe = SuffixeNature(NatureJnl);
  if (suffixe == nullptr) return std::string();
  return CabinetArboged(*TableCABINET_PARAMETRE()).FieldByName(std::string("ARBOGED_CH") + suffixe).AsString();
}

int32_t TDataModuleBDDCompta::ArbogedIDNature(int32_t NatureJnl) {
  const char* suffixe = SuffixeNature(NatureJnl);
  if (suffixe == nullptr) return -1;
  return CabinetArboged(*TableCABINET_PARAMETRE()).FieldByName(std::string("ARBOGED_ID") + suffixe).AsInteger();
}

int32_t TDataModuleBDDCompta::ArbogedIDNature(const std::string& JnlCode) {
  // The journal's nature selects the firm's node: an unknown code raises an error, a nature other
  // than 1 or 2 gives -1.
  return ArbogedIDNature(JournalArboged(*TableJOURNAL(), JnlCode).FieldByName("JNL_NATURE").AsInteger());
}

void TDataModuleBDDCompta::CalculerDateJnl(bool Activer) {
  TKELTable& journal = *TableJOURNAL();
  if (!Activer) {
    journal.OnCalcFields = nullptr;
    return;
  }
  // The handler captures nothing and works on the table it is given, so it does not depend on the
  // lifetime of this call.
  journal.OnCalcFields = [](TMemTable& J) {
    const int32_t mois = J.FieldByName("JNL_DER_MOIS").AsInteger();
    // Month 3 of 2024 is shown as "03/2024". Month 0 means there is no last month, and the text is
    // left empty.
    J.FieldByName("JNL_DATE").SetAsString(
        mois != 0 ? Format("%.2d/%.4d", mois, J.FieldByName("JNL_DER_ANNEE").AsInteger()) : std::string());
    const TDateTime bloque = J.FieldByName("JNL_DATE_BLOQ").AsDateTime();
    J.FieldByName("DATE_BLOCAGE").SetAsString(bloque != 0 ? DateToStr(bloque) : std::string());
  };
}

void TDataModuleBDDCompta::ChargerCategorieNotes() {
  TMemTable& table = W->CategorieNote;
  table.Close();
  ChargerTableMemoire(table, "DB_C_COMPTA", "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE", false);
  // These two categories are added in memory after the rows read from CATEGORIE_NOTE; nothing is
  // written to the database.
  for (const auto& [code, libelle] : {std::pair{"NC", "Note de compte"}, std::pair{"NCC", "Note de calcul"}}) {
    table.Append();
    table.FieldByName("CN_CODE").SetAsString(code);
    table.FieldByName("CN_LIB").SetAsString(libelle);
    table.Post();
  }
}

// Notes are kept in call order, duplicates included.
void TDataModuleBDDCompta::AjouterNoteACopier(const std::string& Note) { FListeNoteCopier.push_back(Note); }

}  // namespace kel
