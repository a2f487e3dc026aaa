// The commons data module: configuration, connection of the commons and of the temporary database, the
// opening of the commons tables with their one retry, the firm and dossier records, and the closing.
//
// The temporary database: ten numbered working copies per user let ten processes of one user run side by
// side. On Linux a file held open can still be deleted, so the number is chosen under an advisory lock
// (flock) on a lock file beside the copy, taken without waiting and held until the process ends; a copy
// whose lock another process holds is never touched. Lock files are left in place: deleting one while
// another process waits to lock it would let two processes hold "the" lock of one number.
#include "dossier/DataModuleBDDCommun.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/KELListesDonnees.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/memtable/MemTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "data/relations/U_RelationsCommuns.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

namespace fs = std::filesystem;
using dal::Joindre;

using outils_dossier::AliasCommun;
const char* const MethodeOuverture = "AttenteOuvrirCommunSurTraitement";

// ---- Services -----------------------------------------------------------------------------------------------

TServicesCommun& ServicesCommun() {
  // Made at the first call, one for the process. DefinirServicesCommun replaces the whole set, so
  // a member left empty in the new value is empty afterwards; ServicesCommunEnCours hands out a
  // copy.
  static TServicesCommun services;
  return services;
}

// ---- Small rules --------------------------------------------------------------------------------------------

// The first character of a column read without fallback: an empty value stops the reading.
char PremierCaractere(TKELTable& Table, const std::string& Champ) {
  const std::string valeur = Table.FieldByName(Champ).AsString();
  if (valeur.empty()) throw ERangeError(Format("La valeur du champ %s est vide !", Champ));
  return valeur[0];
}

// For columns that may be empty: InitialiserCabinet gives '\0' for CAB_QUIB_CLIENT and
// InitialiserDossier a blank for DOS_GRP_TYPE, where PremierCaractere would raise.
char PremierCaractereOu(TKELTable& Table, const std::string& Champ, char Defaut) {
  const std::string valeur = Table.FieldByName(Champ).AsString();
  return valeur.empty() ? Defaut : valeur[0];
}

// The working copy and the files its engine may leave beside it.
void SupprimerCopie(const std::string& Fichier) {
  // Errors go into ec and are not raised: a missing file is the ordinary case. ConnexionDBTemp
  // looks afterwards whether the copy is really gone.
  std::error_code ec;
  // SQLite's side files go too: a journal left beside a fresh copy of the same name could be
  // replayed into it.
  for (const char* suffixe : {"-wal", "-shm", "-journal"}) fs::remove(Fichier + suffixe, ec);
  fs::remove(Fichier, ec);
}

// The columns of the DOSSIER table, in the order of its persistent fields.
const TStringList& ChampsDOSSIER() {
  static const TStringList champs = {
      "CAB_CODE", "DOS_CODE", "DOS_RS", "DOS_DEB_EX0", "DOS_FIN_EX0", "DOS_MON_EX0", "DOS_APPLI", "DOS_IMP",
      "DOS_CDI", "DOS_INSP", "DOS_REG_FISC", "DOS_ADR_EMAIL", "DOS_GRP_TYPE", "DOS_REG", "PR_CODE",
      "DOS_GRP_MERE", "DOS_ARRET_ACTIVITE", "DOS_MAJADR", "DOS_PUBLI_WEB_PAIE", "DOS_PUBLI_WEB",
      "DOS_GRP_SORTIE", "DOS_GRP_NON_INTEGRE_FISC", "CPT_CODE", "DOS_MORALE", "DOS_TITRE", "DOS_PRENOM",
      "ADR_CODE", "DOS_MDP", "DOS_ADR_EMAIL_PAIE", "DOS_BLOQUE_PAIE", "DOS_MIGRE", "DOS_LIBERE_COMPTA",
      "DOS_DECL_2258", "DOS_SIREN_AU", "DOS_CEE_AU", "DOS_STA_AU", "DOS_JOUR_ECHEANCE_TVA", "DOS_MIGRE_KELPAIE",
      "DOS_SIREN", "DOS_BLOQUE", "DOS_NAT_VOIE", "DOS_NUM_VOIE", "DOS_HAMEAU", "DOS_CPLT", "DOS_POSTAL",
      "DOS_BUREAU", "DOS_TEL", "DOS_TEL2", "DOS_FAX", "DOS_AFF_OBS", "DOS_OBS", "DOS_NB_SAL", "DOS_NIC",
      "DOS_CEE", "DOS_INSEE", "BQE_CODE", "TIER_REGL", "DOS_PAYS", "DOS_ETRANGER", "DOS_IMPLANTATION",
      "DOS_TAILLE_PIED", "DOS_ASSOCIE", "DOS_FRP", "DOS_NAF", "STA_CODE", "DOS_TENUE", "DOS_PROFESSION",
      "DOS_IMPOSITION_FR", "DOS_ICS", "DOS_DAT_SORTIE", "DOS_FORCER_CAB_CODE", "DOS_LIBERE_PAIE", "DOS_TYPE_AU",
      "DOS_AU", "DOS_SORTIE_AU", "DOS_REG_AU", "DOS_ETA_PRINCIPAL"};
  return champs;
}

// Loads reference-chart roots from a statement on the commons: unique key on RR_CODE, current order RR_RAC.
void ChargerRacines(TMemTable& Table, const std::string& Requete) {
  ChargerTableMemoire(Table, AliasCommun, Requete, false);
  // The table may still bear the indexes of the dossier loaded before; they are dropped so that
  // AddIndex does not meet its own names. RR_RAC is made without ixUnique: several rows may share
  // one RR_RAC.
  for (const char* index : {"PrimaryKey", "RR_RAC"})
    if (Table.IndexDefs().IndexOf(index) >= 0) Table.DeleteIndex(index);
  Table.AddIndex("PrimaryKey", "RR_CODE", ixUnique);
  Table.AddIndex("RR_RAC", "RR_RAC", 0);
  Table.UpdateIndexes();
  Table.SetIndexName("RR_RAC");
}

}  // namespace

std::string UtilisateurBaseTemp(const std::string& NomUtilisateur) {
  // The name becomes part of a file name in ConnexionDBTemp: "POSTE 01" gives "POSTE01", and a
  // name that is empty or made of blanks gives "LOCAL".
  const std::string nom = StringReplace(NomUtilisateur, " ", "", rfReplaceAll);
  return nom.empty() ? "LOCAL" : nom;
}

namespace {
// The component's web management service link, made by the links' factory under its class name.
class TLienGestionWeb : public TLiaisonJAFOBase {
public:
  static constexpr const char* NomClasse = "TLiaisonJAFO";
};
}  // namespace

bool ServiceGestionWebActif() {
  std::unique_ptr<TLienGestionWeb> lien = CreerDialogueQuibClient<TLienGestionWeb>(false);
  // The three conditions are asked in this order: no link made means no, and the service is
  // questioned only after ConnecterParametres has succeeded.
  return lien && ConnecterParametres(*lien) && lien->VerifierJafoActif();
}

void DefinirServicesCommun(TServicesCommun Valeur) { ServicesCommun() = std::move(Valeur); }
TServicesCommun ServicesCommunEnCours() { return ServicesCommun(); }

TParametresPDF& ParametresPDF() {
  // The lambda runs once, at the first call. "/CRYPTER-" on the command line turns encryption off
  // in these starting values; OuvrirCommunGeneral then overwrites them with the firm's settings.
  static TParametresPDF parametres = [] {
    TParametresPDF p;
    p.ChiffrementFichier = !KELParametre::Existe("/CRYPTER-");
    p.MotDePasseProprietaire = MotDePasseProprietairePDFDefaut();
    return p;
  }();
  return parametres;
}

std::string MotDePasseProprietairePDFDefaut() {
  return KELRegistre::Lire(HKEY_LOCAL_MACHINE, "Software\\VELTA-ROMIS\\Installation", "MotDePasseProprietairePDF");
}

std::string& BaseTampons() {
  static std::string alias;
  return alias;
}

// ---- Components -----------------------------------------------------------------------------------------------

struct TDataModuleBDDCommun::TDonnees {
  // One commons table of the module: its field, its table, index and load mode as declared.
  struct TDeclaration {
    // The strings and the mode stay beside the table because OuvrirTable destroys it and makes it
    // again from them.
    std::unique_ptr<TKELTable> Table;
    std::string Nom, NomTable, Index;
    TKELModeChargement Mode = mcPartiel;
  };

  TDonnees() : AttenteOuvrirCommun("AttenteOuvrirCommun") {}
  ~TDonnees() {
    // The tables go before the databases they are open on.
    Tables.clear();
    // A lock file goes with its lock, so that nothing of the run stays in the temporary folder.
    for (const auto& [fichier, descripteur] : Verrous) {
      ::unlink(fichier.c_str());
      ::close(descripteur);
    }
  }

  // Takes the lock of a numbered working copy without waiting; false when another process holds it. A lock
  // file that cannot be made (no such folder) does not stop the choice: the copy itself fails then.
  bool PrendreVerrou(const std::string& Copie) {
    const std::string fichier = Copie + ".lck";
    // flock belongs to one opening of the file: opening it a second time in this process would be
    // refused by our own lock. A number already held therefore answers true at once, as when the
    // commons are reopened after FermerCommun.
    if (Verrous.count(fichier) != 0) return true;
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // hold the lock after this process has ended.
    const int descripteur = ::open(fichier.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descripteur < 0) return true;
    if (::flock(descripteur, LOCK_EX | LOCK_NB) != 0) {
      ::close(descripteur);
      return false;
    }
    // The holder before removes its file with its lock: a lock taken on a file no longer there is none.
    struct stat ouvert {}, present {};
    // Example: the holder unlinks the file after we opened it, and a third process makes a new one
    // and locks it. Our lock is then on a file without a name; its inode or device differs from
    // the file now at the path, or nothing is at the path, and the number is refused.
    if (::fstat(descripteur, &ouvert) != 0 || ::stat(fichier.c_str(), &present) != 0 || ouvert.st_ino != present.st_ino ||
        ouvert.st_dev != present.st_dev) {
      ::close(descripteur);
      return false;
    }
    // The descriptor stays open in Verrous: closing it would release the lock.
    Verrous.emplace(fichier, descripteur);
    return true;
  }
  // The file is removed while the lock is still held. Closing first would let another process lock
  // the file and then lose it to our unlink.
  void RendreVerrou(const std::string& Copie) {
    const auto it = Verrous.find(Copie + ".lck");
    if (it == Verrous.end()) return;
    ::unlink(it->first.c_str());
    ::close(it->second);
    Verrous.erase(it);
  }

  // The reference points into Tables, which grows in the constructor alone, so it stays valid
  // while the module lives.
  TDeclaration& Declaration(const std::string& NomTable) {
    for (TDeclaration& d : Tables)
      if (d.NomTable == NomTable) return d;
    throw EGestion(Format("Table \"%s\" non déclarée dans les communs !", NomTable));
  }
  // The pointer is good until OuvrirTable makes the table again after a failed opening. Code that
  // opens tables therefore takes it after the opening, as OuvrirTablesCommun does for
  // COLLABORATEUR.
  TKELTable* Table(const std::string& NomTable) { return Declaration(NomTable).Table.get(); }

  TKELDataBase DatabaseC_COMMUN;
  TKELDataBase DatabaseTEMP;
  TAttente AttenteOuvrirCommun;
  TMemTable MemRACINE_REFERENCE, MemRACINE_REFERENCE_NPC;
  std::vector<TDeclaration> Tables;
  std::map<std::string, int> Verrous;
};

TDataModuleBDDCommun::TDataModuleBDDCommun() : D(std::make_unique<TDonnees>()) {
  // The accounting purges of the data layer read the open dossier's exercise and where it is held.
  TServicesDossierCompta compta;
  // The lambdas capture nothing of the module: the dossier base is looked up by name at each call.
  // A base not found, or one with an engine other than MySQL, answers false; a closed dossier
  // raises.
  compta.DossierExisteSurServeur = [] {
    if (!DossierOuvert()) throw EGestion("La récupération du moteur est impossible lorsque le dossier est fermé !");
    const TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_D_COMPTA");
    return base != nullptr && dynamic_cast<const TKELMoteurMySQL*>(base->Moteur()) != nullptr;
  };
  compta.DebutExercice = [] { return DebutExercice(); };
  compta.FinExercice = [] { return FinExercice(); };
  KELRelationsCompta::DefinirServicesDossier(compta);

  // Loaded: the databases, then the tables on the commons alias.
  D->DatabaseC_COMMUN.SetName("DatabaseC_COMMUN");
  D->DatabaseC_COMMUN.SetDatabaseName(AliasCommun);
  D->DatabaseC_COMMUN.SetTablesChargeesEnComplet(
      {"CABINET", "COLLABORATEUR", "CONTROLESECU", "EDI_PAYS", "FONCTION", "IDENTITE", "IMPRIMANTE", "INST_FONCTION",
       "LETTRE_COMMUN", "LIGNE_MODELE_MULTI_TR", "MODELE_MULTI_TR", "PARAMETRES_APPLICATION", "PARITE", "PARITES",
       "PARITES_JOUR", "PLAN_CLASSEMENT", "PLAN_REFERENCE", "SECURITE", "STATUT", "SYNCHRONISATION", "TAMPON",
       "UTILISATEUR", "VERSION"});
  D->DatabaseTEMP.SetName("DatabaseTEMP");
  D->DatabaseTEMP.SetDatabaseName("DB_TEMP");

  const std::tuple<const char*, const char*, TKELModeChargement> tables[] = {
      {"PLAN_CLASSEMENT", "PrimaryKey", mcPartiel},
      {"DOSSIER", "PrimaryKey", mcRecherche},
      {"DOSSIER_COLLABORATEUR_SECURITE", "COL_CAB_DOS", mcComplet},
      {"DOSSIER_SECU_EVOLUTION", "PrimaryKey", mcComplet},
      {"CABINET", "PrimaryKey", mcPartiel},
      {"IDENTITE", "PrimaryKey", mcPartiel},
      {"COLLABORATEUR", "PrimaryKey", mcPartiel},
      {"PARITES_JOUR", "PrimaryKey", mcPartiel},
      {"INST_FONCTION", "PrimaryKey", mcPartiel},
      {"FONCTION", "PrimaryKey", mcComplet},
      {"SECURITE_FONCTION", "PrimaryKey", mcComplet},
      {"PLAN_REFERENCE", "PrimaryKey", mcPartiel},
      {"MENU_COMPLEMENTAIRE", "MCOMP_ORDRE", mcPartiel},
      {"FONCTION_DESACTIVER", "PrimaryKey", mcPartiel}};
  for (const auto& [table, index, mode] : tables) {
    TDonnees::TDeclaration d;
    // CABINET becomes the component TableCABINET. OuvrirTable gives the same name to a table it
    // makes again.
    d.Nom = std::string("Table") + table;
    d.NomTable = table;
    d.Index = index;
    d.Mode = mode;
    d.Table = KELBdd::CreerTable(AliasCommun, table, index, false, mode);
    d.Table->SetName(d.Nom);
    D->Tables.push_back(std::move(d));
  }
  TableDOSSIER()->SetChampsPersistants(ChampsDOSSIER());

  D->AttenteOuvrirCommun.SetTitre("Patientez...");
  D->AttenteOuvrirCommun.SetTexte("Ouverture des communs...");
  D->AttenteOuvrirCommun.SetValeurMax(10);
  D->AttenteOuvrirCommun.SetPosition(0);
  // The window belongs to D and so goes with the module: the captured pointer is valid whenever
  // the window runs.
  D->AttenteOuvrirCommun.SurTraitement = [this](TAttente* Sender) { AttenteOuvrirCommunSurTraitement(Sender); };

  D->MemRACINE_REFERENCE.SetName("kbmMemTableRACINE_REFERENCE");
  D->MemRACINE_REFERENCE_NPC.SetName("kbmMemTableRACINE_REFERENCE_NPC");
}

// Defined here, where TDonnees is complete, because the unique_ptr that holds it needs the full
// type to destroy it.
TDataModuleBDDCommun::~TDataModuleBDDCommun() = default;

TKELDataBase& TDataModuleBDDCommun::DatabaseC_COMMUN() const { return D->DatabaseC_COMMUN; }
TKELDataBase& TDataModuleBDDCommun::DatabaseTEMP() const { return D->DatabaseTEMP; }
TAttente& TDataModuleBDDCommun::AttenteOuvrirCommun() const { return D->AttenteOuvrirCommun; }
TMemTable& TDataModuleBDDCommun::kbmMemTableRACINE_REFERENCE() const { return D->MemRACINE_REFERENCE; }
TMemTable& TDataModuleBDDCommun::kbmMemTableRACINE_REFERENCE_NPC() const { return D->MemRACINE_REFERENCE_NPC; }

TKELTable* TDataModuleBDDCommun::TableDOSSIER() const { return D->Table("DOSSIER"); }
TKELTable* TDataModuleBDDCommun::TableCABINET() const { return D->Table("CABINET"); }
TKELTable* TDataModuleBDDCommun::TablePLAN_CLASSEMENT() const { return D->Table("PLAN_CLASSEMENT"); }
TKELTable* TDataModuleBDDCommun::TableDOSSIER_COLLABORATEUR_SECURITE() const {
  return D->Table("DOSSIER_COLLABORATEUR_SECURITE");
}
TKELTable* TDataModuleBDDCommun::TableDOSSIER_SECU_EVOLUTION() const { return D->Table("DOSSIER_SECU_EVOLUTION"); }
TKELTable* TDataModuleBDDCommun::TableIDENTITE() const { return D->Table("IDENTITE"); }
TKELTable* TDataModuleBDDCommun::TableCOLLABORATEUR() const { return D->Table("COLLABORATEUR"); }
TKELTable* TDataModuleBDDCommun::TablePARITES_JOUR() const { return D->Table("PARITES_JOUR"); }
TKELTable* TDataModuleBDDCommun::TableINST_FONCTION() const { return D->Table("INST_FONCTION"); }
TKELTable* TDataModuleBDDCommun::TableFONCTION() const { return D->Table("FONCTION"); }
TKELTable* TDataModuleBDDCommun::TableSECURITE_FONCTION() const { return D->Table("SECURITE_FONCTION"); }
TKELTable* TDataModuleBDDCommun::TablePLAN_REFERENCE() const { return D->Table("PLAN_REFERENCE"); }
TKELTable* TDataModuleBDDCommun::TableMENU_COMPLEMENTAIRE() const { return D->Table("MENU_COMPLEMENTAIRE"); }
TKELTable* TDataModuleBDDCommun::TableFONCTION_DESACTIVER() const { return D->Table("FONCTION_DESACTIVER"); }

// ---- Configuration --------------------------------------------------------------------------------------------

void TDataModuleBDDCommun::Parametrer() {
  // A configuration file, named on the command line or found at its default place, settles the
  // matter: the registry, the environments and "/CONFIG:" are then not looked at here.
  const bool avecFichier = KELParametre::Existe("/FICHIERCONFIG=") || KELFichier::Existe(FichierAutoConfig());
  if (!avecFichier) {
    TEnvironnementKEL& environnements = TEnvironnementKEL::GetInstance();
    // Neither a registry configuration nor a default environment (-1). Three ways out are
    // considered in order: the environment described on the command line, the Excel link program's
    // fixed configuration, the configuration window. When none applies the run stops with a
    // message.
    if (!ConfigurationRegistreExiste() && environnements.ObtenirNumeroEnvParDefaut(false) == -1) {
      if (KELParametre::Existe("/CONFIG:") && KELParametre::Existe("/SERVER=") && KELParametre::Existe("/BASE=")) {
        // An environment that comes back with a number is enough and nothing is asked; an empty
        // Numero opens the configuration window, if the program gave one.
        const TKELEnvironnement env = environnements.RecupererEnvironnement(KELParametre::Lire("/CONFIG:", ':'));
        if (env.Numero.empty() && ServicesCommun().ExecuterConfiguration) ServicesCommun().ExecuterConfiguration();
      } else if (KELSysteme::ObtenirNomExecutable() == "kelliaisonexcel.exe") {
        KELParametre::ToutSupprimerEtAjouter("/CONFIG:0");
        ConnexionCollaborateur().ConnecterCollaborateurViaQUIB("", "", "", "");
      } else if (ServicesCommun().ExecuterConfiguration) {
        ServicesCommun().ExecuterConfiguration();
      } else {
        // No configuration window to fall back on (a run without operator): the environment lookup would
        // fail on the number "-1", which tells nobody what to give.
        throw EGestion(Format("Aucune configuration trouvée : indiquez le fichier de configuration par "
                              "\"/FICHIERCONFIG=\" (ou placez \"autoconfig.kel\" à côté du programme \"%s\") !",
                              KELSysteme::ObtenirNomExecutable()));
      }
    } else if (KELParametre::Existe("/CONFIG:")) {
      try {
        const std::string numero = KELParametre::Lire("/CONFIG:", ':');
        int32_t n = 0;
        // A text such as "A1" is refused here with a message that quotes it; a number goes on to
        // RecupererEnvironnement, whose failure takes the same way out through the catch below.
        if (!TryStrToInt(numero, n))
          throw EGestion(Format("Le numéro de configuration indiqué est incorrect (\"%s\") !", numero));
        environnements.RecupererEnvironnement(numero);
      } catch (const std::exception& e) {
        // Without an operator nobody is left to close the application: the run ends with exit code 1.
        const std::string message = MessageException(e);
        KelMessageDlg::Afficher(message, mtError, mbOKSeul);
        throw EFinProcessus(message, 1);
      }
    }
  }
  ChargerParametrageCommun();
  // Tested after ChargerParametrageCommun because AccesEntreprise is read from the common
  // settings. The mode can be turned on here; one already on is left alone.
  if (!FModeAccesClient && (ParametrageCommun().AccesEntreprise || KELParametre::Existe("/URLIPRAXOVA")))
    FModeAccesClient = true;
}

void TDataModuleBDDCommun::InitialiserCommun() {
  // The order matters: the settings Parametrer loads, AdrSrvDonnees and RepCommun above all,
  // decide the engine and the folders used below.
  InterpreterParametreConnexion();
  Parametrer();
  TParametrageCommun& p = ParametrageCommun();

  const TTypeMoteurKEL typeCommun = TKELDataBase::ObtenirTypeMoteur(p.AdrSrvDonnees);
  const bool communsMySQL = typeCommun.Genre() == gmMySQL;
  D->DatabaseC_COMMUN.CreerMoteur(typeCommun);
  D->DatabaseC_COMMUN.SetNomTableVersion(communsMySQL ? KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(AliasCommun)
                                                      : std::string("VERSION"));

  const TAppli& appli = AppliEnCours();
  // SQLite unless the pay program runs without the Excel link, or the given base ends in .MDB in
  // any case of letters. The engine has to exist before ConnexionDBTemp opens a file with it.
  const bool tempJet = (appli.count(aPaie) != 0 && appli.count(aLiaisonExcel) == 0) ||
                       UpperCase(FBaseTemp).ends_with(".MDB");
  D->DatabaseTEMP.CreerMoteur(tempJet ? TTypeMoteurKEL::Jet() : TTypeMoteurKEL::SQLite());

  if (KELSysteme::ObtenirNomExecutable() == "zozivedid.exe") {
    const std::string fichier = KELFichier::TrouverSansCasse(Joindre(p.RepCommun, "KELAccesDistants.kel"));
    const std::string utilisateur = KELParametre::Lire("/UTIL=");
    // Both are needed: the list file in the commons folder and a user given by "/UTIL="; the name
    // has to equal a whole trimmed line, capitals included.
    bool liste = false;
    if (KELFichier::Existe(fichier) && !utilisateur.empty())
      for (const std::string& ligne : KELFichierStruct::LireLignesFichier(fichier))
        if (Trim(ligne) == utilisateur) liste = true;
    if (liste) {
      // The old folder is kept, since both new paths derive from it: "X/Commun" gives
      // "X/Commun/Replicas/RCommun" for the commons and "X/Commun/Base" for "/REPBASE=", unless
      // that parameter was given. The change comes before InitBDDFichier, which receives the
      // commons path in the new folder.
      const std::string ancien = p.RepCommun;
      p.RepCommun = Joindre(ancien, "Replicas/RCommun");
      if (!KELParametre::Existe("/REPBASE")) KELParametre::Ajouter("/REPBASE=", Joindre(ancien, "Base"));
    }
  }

  ConnexionDBTemp();
  InitBDDFichier(&D->DatabaseC_COMMUN, Joindre(p.RepCommun, "C_COMMUN.MDB"));

  const std::string fichierLocal = KELFichier::TrouverSansCasse(Joindre(p.RepCommun, "C_COMMUN.MDB"));
  if (communsMySQL && KELFichier::Existe(fichierLocal)) {
    // The commons live on the server here and the local file is secondary: it is opened through a
    // database of its own and closed again, and a failure is logged, if the log is on, without
    // stopping the opening.
    try {
      TKELDataBase locale;
      locale.SetName("DB_C_COMMUN_ACCESS");
      locale.SetDatabaseName("DB_C_COMMUN_ACCESS");
      locale.CreerMoteur(TTypeMoteurKEL::Jet());
      InitBDDFichier(&locale, fichierLocal);
      locale.Close();
    } catch (const std::exception& e) {
      if (KELLog::EstActive()) KELLog::Ecrire("Erreur de mise à jour de la base de synchro", MessageException(e));
    }
  }

  if (D->DatabaseC_COMMUN.AutoriserGestionRelations()) TIntegritesC_COMMUN::Create(D->DatabaseC_COMMUN);

  if (communsMySQL) {
    const TCompteSysteme compte = ConnexionCollaborateur().CompteSysteme();
    // Checked with the system account once the commons are initialised; a server that does not
    // pass ends the run with exit code 1.
    if (!KELGestionBddSQL::ConnexionMariaDB(compte.Utilisateur, compte.MotDePasse, p.AdrSrvDonnees)) {
      const std::string message =
          "Le système de gestion de base de données du serveur des communs doit être en MariaDB !";
      KelMessageDlg::Afficher(message, mtError, mbOKSeul);
      throw EFinProcessus(message, 1);
    }
  }

  // Readers after this point get the code in capitals: "/DOSSIER=ab12" reads as "AB12".
  if (KELParametre::Existe("/DOSSIER="))
    KELParametre::Remplacer("/DOSSIER=", UpperCase(KELParametre::Lire("/DOSSIER=")));
}

void TDataModuleBDDCommun::ConnexionDBTemp() {
  const bool paie = AppliEnCours().count(aPaie) != 0;
  // A base already named in FBaseTemp is opened as it is: no number, no lock and no copying from
  // the model.
  if (!FBaseTemp.empty()) {
    KELLog::Signaler(Format("Connexion au temporaires : \"%s\"", FBaseTemp));
    InitBDD(&D->DatabaseTEMP, FBaseTemp, false);
    return;
  }

  std::string fichier;
  try {
    const std::string utilisateur = UtilisateurBaseTemp(KELSysteme::ObtenirNomUtilisateur());
    const std::string repertoire = ParametrageCommun().RepTemporaire;
    // With user POSTE01 and number 3: "TEMP(POSTE01_3).DB", or "TEMP(POSTE01_3).MDB" for pay.
    auto copie = [&](int Numero) {
      return Joindre(repertoire, Format(paie ? "TEMP(%s_%d).MDB" : "TEMP(%s_%d).DB", utilisateur, Numero));
    };
    if (KELParametre::Existe("/NONRAZTEMP")) {
      // The copy kept by an earlier run is used again; the lock is taken when free, never waited for.
      fichier = copie(0);
      D->PrendreVerrou(fichier);
    } else {
      // Takes the first number whose lock is free and whose old copy can be deleted. The lock
      // comes before the deletion: without it the file removed could be the base another process
      // is working in.
      for (int numero = 0; numero <= 9 && fichier.empty(); ++numero) {
        const std::string chemin = copie(numero);
        if (!D->PrendreVerrou(chemin)) continue;
        SupprimerCopie(chemin);
        // The copy survived its deletion, so it cannot be replaced: its lock is given back and the
        // next number is tried.
        if (KELFichier::Existe(chemin))
          D->RendreVerrou(chemin);
        else
          fichier = chemin;
      }
      if (fichier.empty())
        throw EGestion(Format("Les %d bases de données temporaires sont utilisées par d'autres traitements !", 10));
    }

    // After a deletion the file is absent and is copied from the model; under "/NONRAZTEMP" a copy
    // from an earlier run is found here and kept with its contents.
    if (!KELFichier::Existe(fichier)) {
      const std::string base = KELFichier::TrouverSansCasse(RepertoireBase());
      if (!dal::RepertoireExiste(base)) throw EGestion(Format("Répertoire \"Base\" introuvable !\r\n\"%s\"", base));
      const std::string source = KELFichier::TrouverSansCasse(Joindre(base, paie ? "TEMP.MDB" : "TEMP.DB"));
      if (!KELFichier::Existe(source))
        throw EGestion(Format("Fichier source de base de données temporaire introuvable !\r\n\"%s\"", source));
      std::error_code ec;
      // With copy_options::none an existing target is an error and is not overwritten; the failure
      // comes back as false with ec filled, and the EGestion raised here is caught just below.
      if (!fs::copy_file(source, fichier, fs::copy_options::none, ec))
        throw EGestion(Format("Impossible de copier la base de données dans le répertoire temporaire !\r\nCopie de "
                              "\"%s\" vers \"%s\"",
                              source, fichier));
      // The copy holds the run's work: the user's alone, as its folder.
      fs::permissions(fichier, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
  } catch (const EGestion& e) {
    const std::string message =
        "Erreur lors de la connexion de l'application à la base de données temporaire.\r\n\r\n" +
        std::string(e.what()) + "\r\n\r\nL'application va se fermer.";
    KelMessageDlg::Afficher(message, mtError, mbOKSeul);
    // The message has been shown; EFinProcessus carries it with exit code 1. An error of InitBDD
    // below is outside this try and goes to the caller as it is.
    throw EFinProcessus(message, 1);
  }
  KELLog::Signaler(Format("Connexion au temporaires : \"%s\"", fichier));
  InitBDD(&D->DatabaseTEMP, fichier, false);
}

// ---- Opening ---------------------------------------------------------------------------------------------------

void TDataModuleBDDCommun::OuvrirCommunGeneral(const std::string& CabCode, const std::string& ColCode,
                                               const TAppli& Appli, TAttente* AttenteOuverture) {
  // Both are set before the opening because OuvrirTablesCommun reads them: CAB_CODE to load the
  // firm, FCollaborateur for its log.
  FCollaborateur = ColCode;
  FEnregCabinet.CAB_CODE = CabCode;
  // With the caller's window, or with none in silent mode, the tables are opened directly.
  // Otherwise the module's own window runs and reaches the same method through its callback.
  if (AttenteOuverture != nullptr || FModeSilencieux)
    OuvrirTablesCommun(AttenteOuverture);
  else
    D->AttenteOuvrirCommun.Executer();

  AppliEnCours() = Appli;
  MettreAJourTitreApplication();

  TKELTable* menu = TableMENU_COMPLEMENTAIRE();
  // The memory table's filter reads a Boolean from a quoted word, not from the bare Jet keyword.
  menu->SetFilter(Format("MCOMP_COMPTA = %s", KELValSQLJet::Instance().Booleen(Appli.count(aCompta) != 0)));
  menu->SetFiltered(true);

  TConnexionCommun::ConnecterUtilisateur();

  TKELTable* cabinet = TableCABINET();
  // FindKey also places the cursor on the firm's row, from which the PDF columns below are read.
  if (!cabinet->FindKey({Variant(CabCode)})) throw EGestion(Format("Code cabinet \"%s\" introuvable !", CabCode));
  TParametresPDF& pdf = ParametresPDF();
  const std::string protection = cabinet->FieldByName("CAB_PROTEGER_PDF").AsString();
  pdf.ErreurProtection.clear();
  if (protection == "P") {
    const std::string motDePasse = cabinet->FieldByName("CAB_MDP_PDF").AsString();
    pdf.MotDePasseProprietaire = motDePasse.empty() ? MotDePasseProprietairePDFDefaut() : motDePasse;
    // With no password at the firm nor on the machine the opening still goes on: the reason is
    // left in ErreurProtection, which was emptied above so that no message of an earlier firm
    // remains.
    if (pdf.MotDePasseProprietaire.empty())
      pdf.ErreurProtection = Format(
          "Les PDF du cabinet \"%s\" sont protégés, mais aucun mot de passe propriétaire n'est donné : renseignez la "
          "clé PDF du cabinet ou la valeur \"MotDePasseProprietairePDF\" de la clé "
          "\"Software\\VELTA-ROMIS\\Installation\" des paramètres de la machine.",
          CabCode);
    pdf.ChiffrementFichier = true;
    // PDF/A forbids encryption, so a protected firm has no PDF/A mode.
    pdf.ModePDFA = pdfaAucun;
    pdf.CleBits = 128;
  } else {
    pdf.MotDePasseProprietaire.clear();
    pdf.MotDePasseImprimantePDF.clear();
    pdf.ChiffrementFichier = false;
    // An empty column stops the opening with ERangeError. 'A' selects PDF/A-3b and 'N' none;
    // another letter leaves the mode as it stood.
    const char mode = PremierCaractere(*cabinet, "CAB_PROTEGER_PDF");
    if (mode == 'A')
      pdf.ModePDFA = pdfa3B;
    else if (mode == 'N')
      pdf.ModePDFA = pdfaAucun;
    pdf.CleBits = 40;
  }
}

void TDataModuleBDDCommun::AttenteOuvrirCommunSurTraitement(TAttente* Sender) { OuvrirTablesCommun(Sender); }

void TDataModuleBDDCommun::OuvrirTablesCommun(TAttente* Attente) {
  if (Attente != nullptr) {
    Attente->SetPosition(0);
    Attente->SetValeurMax(11);
  }
  FCommunValide = true;
  KELLog::Ecrire(MethodeOuverture, "InitialiserCommun");
  // A commons base already connected is not initialised again: a second call goes straight to the
  // tables.
  if (!D->DatabaseC_COMMUN.Connected()) InitialiserCommun();
  BaseTampons() = AliasCommun;
  KELLog::Ecrire(MethodeOuverture, "ConnexionUtilisateur");

  // CABINET opens before the others because InitialiserCabinet looks up the firm in it. The server
  // test stands between the two: InitialiserCabinet asks ConnexionCollaborateur whether that
  // server is reachable before it keeps CAB_QUIB_CLIENT at 'O'.
  OuvrirTable(D->Declaration("CABINET").Table, Attente);
  if (!FModeAccesClient) ConnexionCollaborateur().TesterServeurQuib();
  InitialiserCabinet(FEnregCabinet.CAB_CODE);

  for (const char* table : {"DOSSIER", "PLAN_CLASSEMENT", "PARITES_JOUR", "IDENTITE", "COLLABORATEUR",
                            "DOSSIER_COLLABORATEUR_SECURITE", "DOSSIER_SECU_EVOLUTION", "SECURITE_FONCTION",
                            "FONCTION", "PLAN_REFERENCE", "MENU_COMPLEMENTAIRE", "FONCTION_DESACTIVER"}) {
    OuvrirTable(D->Declaration(table).Table, Attente);
    if (std::string(table) == "COLLABORATEUR") {
      TKELTable* collaborateurs = TableCOLLABORATEUR();
      // In masked mode a failed opening leaves the table closed without raising; the count is then
      // 0.
      FNbCollaborateurs = collaborateurs->Active() ? KELBdd::CompterNbEnregTable(*collaborateurs) : 0;
    }
  }

  ConnexionCollaborateur().DeclarerVersionProduit();
  if (FModeAccesClient) OuvrirTable(D->Declaration("INST_FONCTION").Table, Attente);

  FGenerationEcritureLocale = false;
  std::unique_ptr<TKELQuery> parametres =
      KELBdd::CreerRequete(AliasCommun, "SELECT PAR_UTILISATION, PAR_GENECR_LOCAL FROM PARAMETRES_APPLICATION");
  if (!parametres->IsEmpty()) {
    FGenerationEcritureLocale = parametres->FieldByName("PAR_GENECR_LOCAL").AsBoolean();
    const TField& utilisation = parametres->FieldByName("PAR_UTILISATION");
    // Dates count in days: a stamp of yesterday 15:00 read today at 10:00 is 19/24, about 0.79,
    // and turns the window tracking on; from 24 hours on the flag is left as it was.
    if (!utilisation.IsNull() && Now() - utilisation.AsDateTime() < 1) FSuiviFenetreActive = true;
  }
  parametres.reset();

  kel::ChargerSecuritesEnMemoire();

  if (KELSysteme::ObtenirNomExecutable() == "zozivedid.exe") {
    if (CabinetAvecClientQuib(std::string())) {
      KELLog::Ecrire(MethodeOuverture, Format("Connexion à la base \"%s\" avec le collaborateur \"%s\"",
                                              ParametrageCommun().QuibClientSQLBase, FCollaborateur));
      // The service is asked here for a firm that CabinetAvecClientQuib accepts; in client access
      // mode the line below sets true whatever the answer.
      FVerifierJafoActif = ServiceGestionWebActif();
    }
    if (FModeAccesClient) FVerifierJafoActif = true;
    // The interactive program works with the web management link once the service answers for the firm.
    DefinirLiaisonJafoActive(FVerifierJafoActif);
  }

  if (Attente != nullptr) {
    Attente->SetPosition(0);
    Attente->SetValeurMax(0);
  }
}

void TDataModuleBDDCommun::OuvrirUneFois(TKELTable& Table, TAttente* Attente) {
  if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
  KELLog::Ecrire("Ouvrir", Table.Name() + "/" + Table.TableName());
  try {
    Table.FastOpen();
  } catch (const std::exception& e) {
    const std::string message = MessageException(e);
    KELLog::Ecrire("TDataModuleBDDCommun.AttenteOuvrirCommunSurTraitement", message);
    // The flag drops in both modes. In masked mode nothing is raised, so OuvrirTable does not
    // retry and the table stays closed; otherwise the EGestion is what starts the retry.
    FCommunValide = false;
    if (!FModeMasque)
      throw EGestion(Format("Un problème est survenu lors de l'ouverture de la table %s %s %s", Table.TableName(),
                            "\r\n", message));
  }
}

// Takes the owning pointer itself, not the table, because a table that failed is replaced in its
// slot. A retry advances the bar by one more step.
void TDataModuleBDDCommun::OuvrirTable(std::unique_ptr<TKELTable>& Table, TAttente* Attente) {
  try {
    OuvrirUneFois(*Table, Attente);
  } catch (const EGestion&) {
    // Once: the table is made again, partially loaded, and a second failure goes to the caller.
    const TDonnees::TDeclaration& d = D->Declaration(Table->TableName());
    // Destroyed before the new one is made, so the two do not coexist under one component name. d
    // was looked up first, since the search needs the old table's name.
    Table.reset();
    Table = KELBdd::CreerTable(AliasCommun, d.NomTable, d.Index, false, mcPartiel);
    Table->SetName(d.Nom);
    OuvrirUneFois(*Table, Attente);
  }
}

// ---- Active-window tracking -----------------------------------------------------------------------------------

void TDataModuleBDDCommun::SuivreFenetreActive(const std::string& Legende, const std::string& NomComposant,
                                               bool FenetreAttente) {
  if (!FSuiviFenetreActive) return;
  const TAppli& appli = AppliEnCours();
  // Accounting wins when both programs are in the set; with neither, nothing is written.
  const char* lettre = appli.count(aCompta) != 0 ? "C" : appli.count(aPaie) != 0 ? "P" : nullptr;
  if (lettre == nullptr || Legende.empty()) return;
  const KELValSQL& sql = KELValSQLJet::Instance();
  // A wait window raises the flag and leaves the caption and name last written; an ordinary window
  // writes both and lowers the flag.
  const std::string affectation =
      FenetreAttente ? std::string("UTI_TRAIT_EN_COURS = TRUE")
                     : Format("UTI_FICHE = %s, UTI_NOM_FICHE = %s, UTI_TRAIT_EN_COURS = FALSE", sql.Texte(Legende),
                              sql.Texte(NomComposant));
  KELBdd::ExecuterSQL(AliasCommun,
                      Format("UPDATE UTILISATEUR SET %s WHERE UTI_CODE = %s AND UTI_APPLI = %s", affectation,
                             sql.Texte(TConnexionUtilisateur::NomConnexion()), sql.Texte(lettre)));
}

// ---- Closing and the temporary database ---------------------------------------------------------------------

void TDataModuleBDDCommun::FermerCommun() {
  ConnexionCollaborateur().FermerCommunMySQL();
  // The user is signed off while the commons base is still open; it is closed further down.
  TConnexionCommun::DeConnecterUtilisateur();
  // The service keeps a session for this workstation until it is told the commons are closed. Its failure
  // ends the program, once the commons are closed here all the same.
  std::exception_ptr echecService;
  if (auto* service = dynamic_cast<IKELMoteurWebService*>(D->DatabaseC_COMMUN.Moteur())) {
    try {
      service->FermerConnexionService();
    } catch (...) {
      echecService = std::current_exception();
    }
  }
  // The path comes from the engine and is read before the bases are closed; the file itself is
  // deleted after, when the connection no longer holds it.
  const std::string temporaire = ObtenirFicBaseTemp();
  D->DatabaseC_COMMUN.Close();
  D->DatabaseTEMP.Close();
  // The lock stays in Verrous until the module is destroyed, so the number remains this process's
  // own between a closing and a new opening.
  if (!KELParametre::Existe("/NONRAZTEMP") && !temporaire.empty()) SupprimerCopie(temporaire);
  AppliEnCours().clear();
  FEnregCabinet.CAB_CODE.clear();
  if (echecService) std::rethrow_exception(echecService);
}

void TDataModuleBDDCommun::RafraichirDBTemp() {
  // The Jet or SQLite engine refreshes itself (its connection opened again, the tables its statements made or
  // changed read again): a disconnection of the database would close every table open on it, forget the tables
  // declared to it and undo a write block in progress there.
  TKELDAL* moteur = D->DatabaseTEMP.Moteur();
  // dynamic_cast gives null for a null engine as well, so a base without an engine, closed, or
  // with another engine takes the general refresh.
  if (D->DatabaseTEMP.Connected() && (dynamic_cast<TKELMoteurJet*>(moteur) != nullptr ||
                                      dynamic_cast<TKELMoteurSQLite*>(moteur) != nullptr)) {
    KELLog::Ecrire("RafraichirDBTemp", D->DatabaseTEMP.DatabaseName());
    moteur->Rafraichir();
  } else {
    KELBdd::RafraichirDataBase(D->DatabaseTEMP);
  }
  TKELTable::OuvrirTablesAncrees();
}

std::string TDataModuleBDDCommun::RecupererSourceDBTemp() const {
  TKELDAL* moteur = D->DatabaseTEMP.Moteur();
  // FermerCommun deletes the file this names; an engine that is neither Jet nor SQLite gives an
  // empty text and nothing is deleted.
  if (const auto* jet = dynamic_cast<const TKELMoteurJet*>(moteur)) return jet->Source();
  if (const auto* lite = dynamic_cast<const TKELMoteurSQLite*>(moteur)) return lite->Source();
  return std::string();
}

std::string TDataModuleBDDCommun::ObtenirFicBaseTemp() const {
  return D->DatabaseTEMP.Moteur() != nullptr ? RecupererSourceDBTemp() : std::string();
}

// ---- Filing plan and administrator -----------------------------------------------------------------------------

void TDataModuleBDDCommun::AjouterPlanClassement(const std::string& FoncCode) {
  TKELTable& table = *TablePLAN_CLASSEMENT();
  // A code already filed is left untouched: calling twice makes one row.
  if (table.FindKey({Variant(FoncCode)})) return;
  KELBdd::AjouterEnreg(table);
  table.FieldByName("FONC_CODE").SetAsString(FoncCode);
  KELBdd::ValiderOuAnnulerEnreg(table);
}

void TDataModuleBDDCommun::ModifierPlanClassement(const std::string& FoncCode, const std::string& ArbogedCh,
                                                  int32_t ArbogedID, bool PcModeAuto) {
  TKELTable& table = *TablePLAN_CLASSEMENT();
  // Here a missing row is an error, unlike in AjouterPlanClassement; when found, it is the row the
  // edit below applies to.
  if (!table.FindKey({Variant(FoncCode)}))
    throw EGestion(Format("Code de plan de classement \"%s\" introuvable !", FoncCode));
  KELBdd::EditerEnreg(table);
  table.FieldByName("ARBOGED_CH").SetAsString(ArbogedCh);
  table.FieldByName("ARBOGED_ID").SetAsInteger(ArbogedID);
  table.FieldByName("PC_MODE_AUTO").SetAsBoolean(PcModeAuto);
  KELBdd::ValiderOuAnnulerEnreg(table);
}

bool TDataModuleBDDCommun::AdminExiste() {
  return KELBdd::ExisteValeur(AliasCommun, "COLLABORATEUR", "COL_CODE", std::string("ADMIN"));
}

// ---- Firm and dossier records ---------------------------------------------------------------------------------

void TDataModuleBDDCommun::InitialiserCabinet(const std::string& CabCode) {
  TKELTable& t = *TableCABINET();
  // Looked up before the record is touched: an unknown code leaves FEnregCabinet as it was.
  if (!t.FindKey({Variant(CabCode)})) throw EGestion(Format("Code cabinet \"%s\" introuvable !", CabCode));
  TEnregCabinet& c = FEnregCabinet;
  c.CAB_CODE = CabCode;
  c.CAB_TYPE = PremierCaractere(t, "CAB_TYPE");
  c.CAB_QUIB_CLIENT = PremierCaractereOu(t, "CAB_QUIB_CLIENT", '\0');
  c.CAB_WS_ENVOI = t.FieldByName("CAB_WS_ENVOI").AsBoolean();
  c.CAB_VISEUR_CONV = t.FieldByName("CAB_VISEUR_CONV").AsBoolean();
  // Each pair ties a member of the record to its column; a new text column is one more line here.
  const std::pair<std::string*, const char*> textes[] = {
      {&c.CAB_RS, "CAB_RS"},
      {&c.CAB_NUM_VOIE, "CAB_NUM_VOIE"},
      {&c.CAB_NAT_VOIE, "CAB_NAT_VOIE"},
      {&c.CAB_HAMEAU, "CAB_HAMEAU"},
      {&c.CAB_CPLT, "CAB_CPLT"},
      {&c.CAB_POSTAL, "CAB_POSTAL"},
      {&c.CAB_BUREAU, "CAB_BUREAU"},
      {&c.CAB_TEL, "CAB_TEL"},
      {&c.CAB_FAX, "CAB_FAX"},
      {&c.CAB_EXPERT, "CAB_EXPERT"},
      {&c.CAB_SIREN, "CAB_SIREN"},
      {&c.CAB_NIC, "CAB_NIC"},
      {&c.CAB_FRP, "CAB_FRP"},
      {&c.CAB_NUM_EMET, "CAB_NUM_EMET"},
      {&c.CAB_ENVOIMAIL_EMET, "CAB_ENVOIMAIL_EMET"},
      {&c.CAB_ENVOIMAIL_EMET_PAIE, "CAB_ENVOIMAIL_EMET_PAIE"},
      {&c.CAB_PAYS, "CAB_PAYS"},
      {&c.CAB_ADR_EMAIL, "CAB_ADR_EMAIL"},
      {&c.CAB_DISTRI_ETRANGER, "CAB_DISTRI_ETRANGER"},
      {&c.CAB_WS_CPT_UTIL_PAIE, "CAB_WS_CPT_UTIL_PAIE"}};
  for (const auto& [valeur, champ] : textes) *valeur = t.FieldByName(champ).AsString();
  // 'O' is lowered to 'N' in memory when the server cannot be reached; the CABINET row keeps its
  // value. Other values do not question the server.
  if (c.CAB_QUIB_CLIENT == 'O' && !ConnexionCollaborateur().ServeurQuibAccessible()) c.CAB_QUIB_CLIENT = 'N';
}

void TDataModuleBDDCommun::InitialiserDossier(const std::string& DosCode, bool MajTitre) {
  TEnregDossier& d = FEnregDossier;
  // The firm comes from FEnregCabinet, so the firm has to be set first: the DOSSIER key is the
  // pair of firm and dossier codes.
  d.CAB_CODE = FEnregCabinet.CAB_CODE;
  d.DOS_CODE = DosCode;
  TKELTable& t = *TableDOSSIER();
  if (!t.FindKey({Variant(d.CAB_CODE), Variant(DosCode)}))
    throw EGestion(Format("Dossier \"%s%s\" non trouvé !", d.CAB_CODE, DosCode));
  auto texte = [&t](const char* Champ) { return t.FieldByName(Champ).AsString(); };
  auto booleen = [&t](const char* Champ) { return t.FieldByName(Champ).AsBoolean(); };
  auto entier = [&t](const char* Champ) { return t.FieldByName(Champ).AsInteger(); };

  d.DOS_RS = texte("DOS_RS");
  d.DOS_DEB_EX0 = t.FieldByName("DOS_DEB_EX0").AsDateTime();
  d.DOS_FIN_EX0 = t.FieldByName("DOS_FIN_EX0").AsDateTime();
  // DOS_MON_EX0 and DOS_IMP must be filled, an empty one raises ERangeError; DOS_GRP_TYPE may be
  // empty and then becomes a blank.
  d.DOS_MON_EX0 = PremierCaractere(t, "DOS_MON_EX0");
  d.DOS_IMP = PremierCaractere(t, "DOS_IMP");
  d.DOS_GRP_TYPE = PremierCaractereOu(t, "DOS_GRP_TYPE", ' ');
  d.DOS_GRP_MERE = texte("DOS_GRP_MERE");
  d.DOS_REG_FISC = texte("DOS_REG_FISC");
  d.DOS_REG = texte("DOS_REG");
  d.PR_CODE = texte("PR_CODE");
  // Called once DOS_CODE and PR_CODE are in the record, because it reads both: the first says a
  // dossier is open, the second selects the roots.
  ChargerKbmMemTableRACINE_REFERENCE();
  d.DOS_PUBLI_WEB = booleen("DOS_PUBLI_WEB");
  d.DOS_PUBLI_WEB_PAIE = booleen("DOS_PUBLI_WEB_PAIE");
  d.DOS_TENUE = booleen("DOS_TENUE");
  d.DOS_MORALE = booleen("DOS_MORALE");
  d.DOS_TITRE = texte("DOS_TITRE");
  d.DOS_PRENOM = texte("DOS_PRENOM");
  d.ADR_CODE = texte("ADR_CODE");
  d.DOS_BLOQUE = entier("DOS_BLOQUE");
  d.DOS_BLOQUE_PAIE = entier("DOS_BLOQUE_PAIE");
  d.DOS_SIREN = texte("DOS_SIREN");
  d.BQE_CODE = entier("BQE_CODE");
  d.TIER_REGL = texte("TIER_REGL");
  d.DOS_PAYS = texte("DOS_PAYS");
  d.DOS_ETRANGER = booleen("DOS_ETRANGER");
  d.DOS_IMPOSITION_FR = booleen("DOS_IMPOSITION_FR");
  d.DOS_IMPLANTATION = texte("DOS_IMPLANTATION");
  d.DOS_ASSOCIE = texte("DOS_ASSOCIE");
  d.DOS_ADR_EMAIL = texte("DOS_ADR_EMAIL");
  d.DOS_ADR_EMAIL_PAIE = texte("DOS_ADR_EMAIL_PAIE");
  d.DOS_GRP_NON_INTEGRE_FISC = booleen("DOS_GRP_NON_INTEGRE_FISC");
  d.DOS_TEL = texte("DOS_TEL");
  d.DOS_TEL2 = texte("DOS_TEL2");
  d.DOS_TYPE_AU = texte("DOS_TYPE_AU");
  d.DOS_REG_AU = texte("DOS_REG_AU");
  d.DOS_JOUR_ECHEANCE_TVA = entier("DOS_JOUR_ECHEANCE_TVA");
  d.DOS_ETA_PRINCIPAL = booleen("DOS_ETA_PRINCIPAL");
  d.DOS_MIGRE_KELPAIE = booleen("DOS_MIGRE_KELPAIE");
  if (MajTitre) MettreAJourTitreApplication();
}

void TDataModuleBDDCommun::ReinitialiserDossier() {
  TEnregDossier& d = FEnregDossier;
  // Only the members below are reset; the others keep the last dossier's values until
  // InitialiserDossier runs again.
  d.DOS_CODE.clear();
  d.DOS_DEB_EX0 = 0;
  d.DOS_FIN_EX0 = 0;
  d.DOS_MON_EX0 = '\0';
  d.DOS_IMP = ' ';
  d.PR_CODE.clear();
  // With DOS_CODE now empty this call empties the two tables, zeroes their counters and loads
  // nothing.
  ChargerKbmMemTableRACINE_REFERENCE();
  MettreAJourTitreApplication();
}

void TDataModuleBDDCommun::ChargerKbmMemTableRACINE_REFERENCE() {
  TMemTable* tables[] = {&D->MemRACINE_REFERENCE, &D->MemRACINE_REFERENCE_NPC};
  for (TMemTable* table : tables)
    if (table->Active()) table->EmptyTable();
  FNbRacineReference = 0;
  FNbRacineReferenceNPC = 0;
  if (FEnregDossier.DOS_CODE.empty()) return;
  const std::string code = KELValSQLJet::Instance().Texte(FEnregDossier.PR_CODE);
  const std::pair<const char*, int32_t*> sources[] = {{"RACINE_REFERENCE", &FNbRacineReference},
                                                     {"RACINE_REFERENCE_NPC", &FNbRacineReferenceNPC}};
  // The two arrays go together by position: tables[0] with RACINE_REFERENCE and its counter,
  // tables[1] with the NPC pair. A change of order in one needs the same change in the other.
  for (size_t i = 0; i < 2; ++i) {
    ChargerRacines(*tables[i], Format("SELECT * FROM %s WHERE (PR_CODE = %s)", sources[i].first, code));
    *sources[i].second = tables[i]->RecordCount();
  }
}

namespace {
// Held outside the statics: the exit handler registered at its first creation frees it before the statics
// it uses (the database registry, made while it was built) are destroyed, and the modules made after it,
// which share its connections, go before it.
std::unique_ptr<TDataModuleBDDCommun>& InstanceDataModuleBDDCommun() {
  static auto* const instance = new std::unique_ptr<TDataModuleBDDCommun>();
  return *instance;
}
}  // namespace

TDataModuleBDDCommun& DataModuleBDDCommun() {
  std::unique_ptr<TDataModuleBDDCommun>& instance = InstanceDataModuleBDDCommun();
  if (!instance) {
    instance = std::make_unique<TDataModuleBDDCommun>();
    // The static makes the registration happen once for the process, even when
    // LibererDataModuleBDDCommun has freed the module and a later call makes a new one; the
    // handler frees whichever is there at exit.
    static const int fin = std::atexit([] { InstanceDataModuleBDDCommun().reset(); });
    (void)fin;
  }
  return *instance;
}

// Asks without making: DataModuleBDDCommun() would create the module just to answer.
bool DataModuleBDDCommunCree() { return InstanceDataModuleBDDCommun() != nullptr; }

void LibererDataModuleBDDCommun() {
  std::unique_ptr<TDataModuleBDDCommun>& instance = InstanceDataModuleBDDCommun();
  if (!instance) return;
  // The closing works through the module's own bases, hence before the reset; a module with
  // neither base connected is destroyed without it.
  if (instance->DatabaseC_COMMUN().Connected() || instance->DatabaseTEMP().Connected()) instance->FermerCommun();
  instance.reset();
  // The rights its openings loaded in memory go with it.
  TSecuritesCommun& securites = SecuritesCommun();
  // These tables belong to SecuritesCommun, not to the module, so destroying the module does not
  // close them.
  for (TMemTable* table : {&securites.kbmMemTableFONCTION, &securites.kbmMemTableSECURITE_FONCTION,
                           &securites.kbmMemTableDOSSIER_COLLABORATEUR_SECURITE,
                           &securites.KbmMemTableDOSSIER_SECU_EVOLUTION})
    if (table->Active()) table->Close();
}

}  // namespace kel
