// The schema update runner (see TMiseAJourBase.h).
#include "data/migration/TMiseAJourBase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "data/KELBdd.h"
#include "data/KELBddJet.h"
#include "data/KELDALOutils.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/U_KELQuery.h"
#include "data/engines/KELAdaptationSQL.h"
#include "data/engines/KELAdoBdd.h"
#include "data/migration/DetailsConnexions.h"
#include "data/migration/EtapesMiseAJour.h"
#include "data/migration/CopieWebStructure.h"
#include "data/migration/TExecuterDB.h"
#include "data/relations/TBlocEcriture.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// A table renamed within one base. Script lines written with the old name are turned to the new
// one by RemplacerTablesRenommees, but only once the new table is there.
struct TTableRenommee {
  const char* NomBase;
  const char* AncienNomTable;
  const char* NouveauNomTable;
};
constexpr TTableRenommee TablesRenommees[] = {
    {"D_COMPTA", "PARAMETRE", "PARAMETRE_COMPTA"},
    {"D_PAIE", "PARAMETRE", "PARAMETRE_PAIE"},
};

// Reads a count or a version number whatever type the store gives back: 12.9 gives 12, the text
// "12" gives 12, and null or unreadable text gives 0.
int64_t EntierDeVariant(const Variant& Valeur) {
  if (Valeur.Est<int64_t>()) return Valeur.Lire<int64_t>();
  if (Valeur.Est<double>()) return static_cast<int64_t>(Valeur.Lire<double>());
  int32_t n = 0;
  if (Valeur.Est<std::string>() && TryStrToInt(Valeur.Lire<std::string>(), n)) return n;
  return 0;
}

// Searching backwards from position 0 can only match at the start, so the rest of the text is not
// scanned. Case matters.
bool CommencePar(const std::string& Texte, const std::string& Debut) { return Texte.rfind(Debut, 0) == 0; }

// The values of an INSERT's list, split at the commas outside their quotes.
std::vector<std::string> DecouperLitteraux(const std::string& Liste) {
  std::vector<std::string> valeurs;
  // The quote that opened the current literal, or 0 outside one. Only the same character closes
  // it, so 1, "l'an, 2", 'x' gives three values.
  char guillemet = 0;
  size_t debut = 0;
  for (size_t i = 0; i < Liste.size(); ++i) {
    const char c = Liste[i];
    if (guillemet != 0) {
      if (c == guillemet) guillemet = 0;
    } else if (c == '"' || c == '\'') {
      guillemet = c;
    } else if (c == ',') {
      valeurs.push_back(Trim(Liste.substr(debut, i - debut)));
      debut = i + 1;
    }
  }
  // The last value has no comma after it. An empty list therefore gives one empty value, not none.
  valeurs.push_back(Trim(Liste.substr(debut)));
  return valeurs;
}

// Throws on a missing file, so that an absent script or data file stops the update instead of
// passing for an empty one.
std::vector<std::string> LignesFichier(const std::string& Fichier) {
  if (!KELFichier::Existe(Fichier)) throw EGestion(Format("Fichier \"%s\" introuvable !", Fichier));
  std::vector<std::string> lignes;
  for (const std::string& l : KELFichier::DecouperLignes(KELFichier::LireFichier(Fichier))) lignes.push_back(l);
  return lignes;
}

// The folder of a path, synced so that a rename or a deletion in it outlives a power cut.
void SynchroniserRepertoire(const std::string& Chemin) {
  // A bare file name has no parent path; the current folder is synced then.
  const std::string repertoire = fs::path(Chemin).parent_path().string();
  const int fd = ::open(repertoire.empty() ? "." : repertoire.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: a folder that cannot be opened is let pass, whereas SynchroniserFichier throws.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Failure throws here, because the caller renames the file next and relies on its contents being
// on disk.
void SynchroniserFichier(const std::string& Chemin) {
  const int fd = ::open(Chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EGestion(Format("Fichier \"%s\" illisible !", Chemin));
  // The result is kept until the descriptor is closed, so the throw below does not leak it.
  const int code = ::fsync(fd);
  ::close(fd);
  if (code != 0) throw EGestion(Format("Écriture du fichier \"%s\" impossible !", Chemin));
}

// The error_code form keeps a missing file or a refused deletion from throwing, which matters in
// the TNettoyage destructors that call this.
void SupprimerFichier(const std::string& Chemin) {
  std::error_code ec;
  fs::remove(Chemin, ec);
}

// The exclusive advisory lock of a running update on "<base>.MAJ". The file is deleted before the lock is
// let go, so another process may have locked a file nobody sees any more: a lock is only kept once the
// locked file is the one the path names.
class TVerrouMAJ {
public:
  ~TVerrouMAJ() { Relacher(); }
  // False when another process holds it (or the file cannot be made).
  bool Prendre(const std::string& Chemin) {
    bool tenuAilleurs = false;
    const int fd = VerrouillerFichierExclusif(Chemin, 0666, tenuAilleurs);
    if (fd < 0) return false;
    FDescripteur = fd;
    FChemin = Chemin;
    return true;
  }
  // May be called twice, by TNettoyage and then by the destructor: the descriptor set to -1 makes
  // the second call do nothing.
  void Relacher() {
    if (FDescripteur < 0) return;
    ::unlink(FChemin.c_str());
    ::close(FDescripteur);
    FDescripteur = -1;
  }

private:
  int FDescripteur = -1;
  std::string FChemin;
};

std::string NomVerrou(const std::string& CheminBase, const char* Extension) {
  return KELFichier::ExtraireNomSansExtension(CheminBase) + Extension;
}

// The name other users will see as the holder of the update. A failure to get the collaborator's
// code is swallowed and the computer's name used, so that it cannot stop the update.
std::string Titulaire() {
  std::string code;
  try {
    code = CodeCollaborateur();
  } catch (const std::exception&) {
  }
  return code.empty() ? KELSysteme::ObtenirNomOrdinateur() : code;
}

// The holder is the first line of the .UTL file. It is written with "\r\n" and getline leaves the
// '\r', hence the removal; a missing file just gives an empty name in the message.
std::string MessageVerrou(const std::string& CheminBase) {
  std::string titulaire;
  std::ifstream utl(NomVerrou(CheminBase, ".UTL"));
  std::getline(utl, titulaire);
  if (!titulaire.empty() && titulaire.back() == '\r') titulaire.pop_back();
  return "Une procédure de mise à jour des bases de données est effectuée par l'utilisateur \"" + titulaire +
         "\". Veuillez patienter quelques minutes avant de retourner dans le programme.";
}

// DemanderFinApplication can return normally, so code after this call must not count on the
// program having ended.
void SignalerVerrouTenu(const std::string& CheminBase) {
  KelMessageDlg::Afficher(MessageVerrou(CheminBase), mtInformation, mbOKSeul);
  DemanderFinApplication();
}

// Demande stays empty until a handler is installed. Demandee goes from false to true and nothing
// sets it back.
struct TEtatFinApplication {
  std::function<void()> Demande;
  bool Demandee = false;
};
// Built on first use, so a handler can be installed even during static initialisation.
TEtatFinApplication& EtatFinApplication() {
  static TEtatFinApplication etat;
  return etat;
}

}  // namespace

// Gives at least one element, which lets callers read the first without a test: "A;;B" gives "A",
// "" and "B", and an empty text gives one empty element. Quotes are not considered here.
std::vector<std::string> DecouperScript(const std::string& Texte, char Separateur) {
  std::vector<std::string> elements;
  size_t debut = 0;
  for (size_t p = Texte.find(Separateur); p != std::string::npos; p = Texte.find(Separateur, debut)) {
    elements.push_back(Texte.substr(debut, p - debut));
    debut = p + 1;
  }
  elements.push_back(Texte.substr(debut));
  return elements;
}

// ---- End request and lock check ------------------------------------------------------------------------------

void DefinirDemandeFinApplication(std::function<void()> Demande) { EtatFinApplication().Demande = std::move(Demande); }

// Three outcomes: an installed handler is called; without one, a run whose messages are redirected
// is ended by an exception; otherwise only the flag is set and the caller goes on.
void DemanderFinApplication() {
  TEtatFinApplication& etat = EtatFinApplication();
  // Set before the handler or the exception, so that code run by either already sees the request.
  etat.Demandee = true;
  if (etat.Demande) {
    etat.Demande();
  } else if (KelMessageDlg::RedirectionInstallee()) {
    throw EFinProcessus("Une procédure de mise à jour des bases de données est en cours : fin du traitement.", 1);
  }
}

bool FinApplicationDemandee() { return EtatFinApplication().Demandee; }

bool DemandeFinApplicationInstallee() { return static_cast<bool>(EtatFinApplication().Demande); }

// The file alone proves nothing, since a killed process leaves it behind. The system drops a flock
// when its holder ends, so a non-blocking attempt tells a running update from a leftover.
void ControlerVerrouMAJ(const std::string& CheminBase) {
  const std::string maj = NomVerrou(CheminBase, ".MAJ");
  // Opened without O_CREAT: the check must not create the very file that announces an update.
  const int fd = ::open(maj.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  // Nobody holds it: the trace of a run cut short.
  if (libre) ::unlink(maj.c_str());
  ::close(fd);
  if (!libre) SignalerVerrouTenu(CheminBase);
}

// Returns true only when Travail has run. A .MAJ file found at the start gives false even if it
// was a leftover: the check deletes it and a later call can go ahead.
bool ExecuterSousVerrouMAJ(const std::string& CheminBase, const std::function<void()>& Travail) {
  const std::string maj = NomVerrou(CheminBase, ".MAJ");
  if (KELFichier::Existe(maj)) {
    ControlerVerrouMAJ(CheminBase);
    return false;
  }
  TVerrouMAJ verrou;
  if (!verrou.Prendre(maj)) {
    // Prendre answers false both for a lock held elsewhere and for a file that cannot be made; the
    // presence of the file tells the two apart.
    if (KELFichier::Existe(maj)) {
      SignalerVerrouTenu(CheminBase);
      return false;
    }
    throw EGestion(Format("Création du fichier \"%s\" impossible !", maj));
  }
  const std::string utl = NomVerrou(CheminBase, ".UTL");
  // Runs on a normal exit and when Travail throws. The .UTL file goes before the lock, otherwise
  // it could be the name written by the next holder that gets deleted.
  struct TNettoyage {
    TVerrouMAJ& Verrou;
    std::string Utl;
    ~TNettoyage() {
      SupprimerFichier(Utl);
      Verrou.Relacher();
    }
  } nettoyage{verrou, utl};
  {
    // The inner block closes the stream, so the holder's name is in the file before the work
    // starts. Truncation drops a name left by an earlier run.
    std::ofstream flux(utl, std::ios::trunc);
    flux << Titulaire() << "\r\n";
  }
  Travail();
  return true;
}

// ---- The runner ------------------------------------------------------------------------------------------------

TMiseAJourBase::TMiseAJourBase() : FAttente("AttenteMiseAJourBase") {
  // The script runs as the work of the waiting window, started by FAttente.Executer(). The lambda
  // keeps this, so the object must not move while FAttente can call it.
  FAttente.SurTraitement = [this](TAttente*) { ExecuterScript(); };
}

TMiseAJourBase::~TMiseAJourBase() { DeconnecterDB(); }

// Upper case matters: the tests on the first letter 'D' and on the prefixes "D_" and "C_" are
// case-sensitive.
void TMiseAJourBase::SetBase(const std::string& Valeur) {
  FBase = UpperCase(Valeur);
  FNomBase = NomScriptMAJ(FBase);
}

// Prefers the .MDB file, then the .DB one, each found whatever its case. When neither exists the
// .MDB path is returned all the same, so the result is never empty and does not prove that a file
// is there.
std::string TMiseAJourBase::CheminBase() const {
  const std::string mdb = RepBase + "/" + FBase + ".MDB";
  const std::string trouve = KELFichier::TrouverSansCasse(mdb);
  if (KELFichier::Existe(trouve)) return trouve;
  const std::string db = KELFichier::TrouverSansCasse(RepBase + "/" + FBase + ".DB");
  return KELFichier::Existe(db) ? db : mdb;
}

int32_t TMiseAJourBase::DerniereVersion(const std::string& FichierScript) const {
  return DerniereVersion(FichierScript, FNomBase);
}

int32_t TMiseAJourBase::DerniereVersion(const std::string& FichierScript, const std::string& PNomBase) {
  return LireVersionDeclaree(FichierScript, PNomBase);
}

// The script is looked up without the "DB_" prefix, while the version is read under the name as
// given: DB_C_COMMUN is compared with the script of C_COMMUN. The test is equality, so a base at
// 12 with a script ending at 11 gives false.
bool TMiseAJourBase::VerifierVersionBaseAJour(const std::string& PNomBase) {
  std::string nom = UpperCase(PNomBase);
  if (CommencePar(nom, "DB_")) nom = nom.substr(3);
  return LireVersionBase(PNomBase) == DerniereVersion(NomFichierScriptMAJ(nom), NomScriptMAJ(nom));
}

// The engine is made once and kept; each call replaces the connection. ExecuterScript,
// EcrireVersion and TraitementCmdExec rely on this to get the file back after closing it.
void TMiseAJourBase::OuvrirDAO() {
  if (!FDBEngine) FDBEngine = KELBddJet::CreerMoteur();
  FDB = FDBEngine->OpenDataBase(CheminBase());
}

void TMiseAJourBase::ConnexionDB() {
  // The first letter picks the setting: D_PAIE depends on ServeurSQLDossiers, C_COMMUN on
  // ServeurSQLCommuns. An empty setting means the base is a file.
  FUtilisationBaseSQL = !(!FBase.empty() && FBase[0] == 'D' ? ServeurSQLDossiers : ServeurSQLCommuns).empty();
  if (SurServeur()) {
    FDataBaseMAJ_SQL.reset();
    // Kept in a local until connected, so a failure on the way leaves the member empty rather than
    // holding a half-prepared connection.
    auto base = std::make_unique<TKELDataBase>();
    base->SetDatabaseName("DB_MAJ_BASE_SQL");
    std::string serveur = ServeurSQLCommuns;
    if (!FBase.empty() && FBase[0] == 'D' && !ServeurSQLDossiers.empty()) serveur = ServeurSQLDossiers;
    base->CreerMoteur(TKELDataBase::ObtenirTypeMoteur(serveur));
    if (ParametrageCommun().AdrSrvDonnees.empty()) ParametrageCommun().AdrSrvDonnees = ServeurSQLCommuns;
    std::string cabinet = CodeCabinetEnCours();
    std::string dossier = CodeDossierEnCours();
    if (dossier.empty()) {
      // With no current dossier, cabinet and dossier come from the last folder of RepBase:
      // "C:\bases\X1\" becomes "C:/bases/X1", then "X1". Trailing slashes must go first, or that
      // last element would be empty.
      std::string rep = StringReplace(RepBase, "\\", "/", rfReplaceAll);
      while (!rep.empty() && rep.back() == '/') rep.pop_back();
      SeparerPremierElement(rep.substr(rep.find_last_of('/') + 1), cabinet, dossier);
    }
    InitBDD(base.get(), CheminBase(), false, "", cabinet, dossier);
    base->SetConnected(true);
    FDataBaseMAJ_SQL = std::move(base);
  }
  // The file's connection that made the safety copy serves the script: the store reads the file's
  // definitions once for both.
  if (!SurServeur() && !FDB) OuvrirDAO();
}

// The connection goes before the engine that opened it. Calling this with nothing open is
// harmless.
void TMiseAJourBase::DeconnecterDB() {
  FDB.reset();
  FDBEngine.reset();
  FDataBaseMAJ_SQL.reset();
}

// Without a connection the answer is false, which makes RemplacerTablesRenommees keep the former
// name.
bool TMiseAJourBase::TableExiste(const std::string& Table) {
  if (SurServeur()) return FDataBaseMAJ_SQL && FDataBaseMAJ_SQL->StructureTableExiste(Table);
  if (!FDB) return false;
  for (const std::string& t : FDB->TableDefs())
    if (dal::MemeTexte(t, Table)) return true;
  return false;
}

// The separator is a space for SQL commands and ';' for DAO ones. Asking for it on both sides
// keeps PARAMETRE from matching inside PARAMETRE_COMPTA: in D_PAIE, "INSERT INTO PARAMETRE ("
// becomes "INSERT INTO PARAMETRE_PAIE (".
std::string TMiseAJourBase::RemplacerTablesRenommees(const std::string& Commande, const std::string& Separateur) {
  std::string resultat = Commande;
  for (const TTableRenommee& t : TablesRenommees) {
    const std::string nomBase = t.NomBase;
    // D_COMPTA must match exactly, while any base whose name begins with D_PAIE takes the payroll
    // entry.
    const bool concernee = nomBase == "D_COMPTA" ? FBase == "D_COMPTA" : CommencePar(FBase, nomBase);
    if (!concernee) continue;
    const std::string ancien = Separateur + t.AncienNomTable + Separateur;
    // The text first: the base's list of tables is read only for a command that names the former table.
    if (Commande.find("RENOMMER_TABLE") != std::string::npos || Commande.find(ancien) == std::string::npos ||
        !TableExiste(t.NouveauNomTable))
      continue;
    // Cannot miss: resultat still equals Commande, where the old name was found just above, and
    // the loop ends after one replacement.
    const size_t position = UpperCase(resultat).find(UpperCase(ancien));
    resultat.replace(position, ancien.size(), Separateur + t.NouveauNomTable + Separateur);
    break;
  }
  return resultat;
}

// Reports and returns: the script goes on after a failed SQL, DAO or EXE command, and the new
// version is still written at the end. Only an exception left to rise abandons the update.
void TMiseAJourBase::SignalerErreurCommande(const std::string& Message, const std::string& Commande) {
  const std::string ligne = Commande.empty() ? Message : Message + " -> " + Commande;
  KELLog::Signaler(ligne);
  // A batch run reports it in its run report too, as a warning naming the base.
  if (KelMessageDlg::RedirectionInstallee())
    KelMessageDlg::Afficher(Format("Mise à jour de la base %s : %s", FBase, ligne), mtWarning, mbOKSeul);
}

// Looks for the header of the first section to apply: at version 12 the line must read "#13" once
// trimmed. On return Position is that header's index, so the commands start on the next line.
void TMiseAJourBase::ChercherVersion(const std::vector<std::string>& Lignes, size_t& Position) {
  const std::string entete = "#" + std::to_string(CurrVer + 1);
  for (Position = 0; Position < Lignes.size(); ++Position)
    if (UpperCase(Trim(Lignes[Position])) == entete) return;
  throw EGestion(Format("La version \"%d\" de la section \"%s\" est introuvable !", CurrVer + 1, FNomBase));
}

// Applies in file order each section after the current version. Exceptions go up to Executer,
// which puts a file base back from its copy; the version is written last, so a run that throws on
// the way never records it.
void TMiseAJourBase::ExecuterScript() {
  const std::vector<std::string> lignes = LignesFichier(FScript);
  size_t position = 0;
  // Searched before connecting, so a script without the wanted section fails before any command is
  // run.
  ChercherVersion(lignes, position);
  try {
    ConnexionDB();
    FVerEnCoursLecture = CurrVer + 1;
    // No stop at the next header: from version 12, with sections up to 15, this loop runs 13, 14
    // and 15.
    for (size_t i = position + 1; i < lignes.size(); ++i) {
      const std::string lue = Trim(lignes[i]);
      if (lue.empty() || lue[0] == ';') continue;
      if (lue[0] == '#') {
        int32_t version = 0;
        // Keeps the number of the section being read, which TraitementCmdExec compares with the
        // last version. A header without a readable number leaves the former value.
        if (TryStrToInt(Trim(lue.substr(1, 255)), version)) FVerEnCoursLecture = version;
        continue;
      }
      // Lets the four-character test below accept a spaced command: "SQL = X" becomes "SQL= X",
      // then "SQL=X". The rest of the line is changed too, so "A = 1" becomes "A=1".
      std::string commande = StringReplace(lue, " =", "=", rfReplaceAll);
      commande = StringReplace(commande, "= ", "=", rfReplaceAll);
      KELAdaptationSQL::RemplacerConditionNull(commande);
      commande = Trim(commande);
      if (commande.empty() || commande[0] == ';') continue;
      const std::string type = commande.substr(0, 4);
      const std::string argument = commande.size() > 4 ? commande.substr(4) : std::string();
      if (type == "MAJ=") {
        TraitementCmdCPY(argument, true);
      } else if (type == "CHG=") {
        TraitementCmdCPY(argument, false);
      } else if (type == "SQL=") {
        const std::string ordre = UpperCase(argument.substr(0, argument.find(' ')));
        // On a server only commands that change rows are run; an ALTER or a CREATE from the script
        // is passed over there.
        if (!SurServeur() || ordre == "INSERT" || ordre == "UPDATE" || ordre == "DELETE") TraitementCmdSQL(argument);
      } else if (type == "DAO=") {
        if (!SurServeur()) {
          TraitementCmdDAO(argument);
        } else {
          // On a server, of the DAO commands only a field's renaming has an effect, and it becomes
          // a copy of values between two columns.
          const std::vector<std::string> elements = DecouperScript(argument, ';');
          if (elements[0] == "RENOMMER" && elements.size() >= 4) RenommerChampSQL(elements[1], elements[2], elements[3]);
        }
      } else if (type == "FCT=") {
        TraitementCmdFCT(argument);
      } else if (type == "EXE=") {
        TraitementCmdExec(argument);
      } else {
        // An unknown type throws instead of being reported: the whole update is abandoned, not
        // just this line.
        throw EGestion(Format("Type de commande de script erronnée \"%s\" !", argument));
      }
    }
    EcrireVersion();
  } catch (...) {
    // The file must be let go before Executer renames the safety copy over it.
    FDB.reset();
    throw;
  }
  FDB.reset();
}

// Deleting before inserting leaves a single row in the version table. The number is the last one
// the script declares, not that of the last section read.
void TMiseAJourBase::EcrireVersion() {
  if (SurServeur()) {
    const std::string table = KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(fs::path(CheminBase()).filename().string());
    FDataBaseMAJ_SQL->Moteur()->EnvoyerRequete(Format("DELETE * FROM %s", table));
    FDataBaseMAJ_SQL->Moteur()->EnvoyerRequete(Format("INSERT INTO %s (VER_NUM) VALUES (%d)", table, FDerVer));
    return;
  }
  // The connection may be closed at this point, so it is reopened on demand.
  if (!FDB) OuvrirDAO();
  FDB->Execute("DELETE * FROM VERSION");
  FDB->Execute(Format("INSERT INTO VERSION (VER_NUM) VALUES (%d)", FDerVer));
}

void TMiseAJourBase::TraitementCmdSQL(const std::string& Commande) {
  std::string requete = RemplacerTablesRenommees(Commande, " ");
  // FCT commands write to C_COMMUN through a connection of their own. The first SQL command after
  // one that added a function starts on a fresh connection; the flag avoids reconnecting for the
  // others.
  if (FFonctionAjoutee) {
    DeconnecterDB();
    ConnexionDB();
    FFonctionAjoutee = false;
  }
  try {
    if (SurServeur()) {
      FDataBaseMAJ_SQL->Moteur()->EnvoyerRequete(requete);
    } else {
      KELAdaptationSQL::RemplacerConcat(requete);
      FDB->Execute(requete);
    }
  } catch (const std::exception& e) {
    // The message carries the command as the script has it, before the table's name was replaced,
    // so that it can be found in the script.
    SignalerErreurCommande(MessageException(e), "SQL=" + Commande);
  }
}

// An unknown keyword throws and abandons the update. A known command that fails, or lacks an
// element, is only reported and the script goes on.
void TMiseAJourBase::TraitementCmdDAO(const std::string& Commande) {
  const std::string commande = RemplacerTablesRenommees(Commande, ";");
  const std::vector<std::string> e = DecouperScript(commande, ';');
  const std::string& motCle = e[0];
  if (motCle != "RENOMMER" && motCle != "RENOMMER_TABLE" && motCle != "MODIFIER" && motCle != "RELATION_CASCADE")
    throw EGestion(Format("Commande de script non connue \"%s\" !", motCle));
  // Checked access to the elements: inside the try below, its exception becomes a report naming
  // the full command.
  const auto element = [&](size_t i) -> std::string {
    if (i >= e.size()) throw EGestion(Format("Commande de script incomplète \"%s\" !", Commande));
    return e[i];
  };
  try {
    if (motCle == "RENOMMER") {
      // The new name is the rest of the line.
      size_t debut = 0;
      // Passes three separators: in "RENOMMER;T;OLD;A;B" it stops on "A;B", so the new name may
      // hold a ';'. With too few separators npos + 1 wraps to 0, and element(3) throws before the
      // position is used.
      for (int i = 0; i < 3; ++i) debut = commande.find(';', debut) + 1;
      element(3);
      FDB->RenameField(element(1), element(2), commande.substr(debut));
    } else if (motCle == "RENOMMER_TABLE") {
      FDB->RenameTable(element(1), element(2));
    } else if (motCle == "MODIFIER") {
      size_t debut = 0;
      // Passes the keyword, the table and the field, leaving the default value and the flag:
      // MODIFIER;T;C;"a;b";VRAI leaves "a;b";VRAI.
      for (int i = 0; i < 3; ++i) {
        debut = commande.find(';', debut);
        if (debut == std::string::npos) throw EGestion(Format("Commande de script incomplète \"%s\" !", Commande));
        ++debut;
      }
      std::string reste = commande.substr(debut);
      std::string defaut;
      // A quoted default may hold a ';', so it ends at its closing quote and keeps both quotes.
      // With "a;b";VRAI the closing quote is at 4 and the rest starts at 6, after the quote and
      // the separator. An unclosed quote takes all the rest and leaves no flag.
      if (!reste.empty() && reste[0] == '"') {
        const size_t fermant = reste.find('"', 1);
        defaut = reste.substr(0, fermant == std::string::npos ? std::string::npos : fermant + 1);
        reste = fermant == std::string::npos || fermant + 2 > reste.size() ? std::string() : reste.substr(fermant + 2);
      } else {
        const size_t pv = reste.find(';');
        defaut = reste.substr(0, pv);
        reste = pv == std::string::npos ? std::string() : reste.substr(pv + 1);
      }
      // Even an empty rest gives one element, so reading the first is valid; a missing flag counts
      // as false.
      const std::vector<std::string> drapeaux = DecouperScript(reste, ';');
      FDB->ModifierChamp(element(1), element(2), defaut, UpperCase(Trim(drapeaux[0])) == "VRAI");
    } else {
      TRelationDAO relation;
      relation.Nom = element(1);
      relation.Table = element(2);
      relation.TableEtrangere = element(3);
      // Fields come in pairs, one for each table, from the fifth element on. With seven elements
      // only 4 and 5 form a pair; the lone last one is ignored.
      for (size_t i = 4; i + 1 < e.size(); i += 2) relation.Champs.emplace_back(e[i], e[i + 1]);
      FDB->CreateRelation(relation);
    }
  } catch (const std::exception& ex) {
    SignalerErreurCommande(MessageException(ex), "DAO=" + Commande);
  }
  // Done after a failure as well: the next command works on a newly opened base, not on
  // definitions read before the change.
  DeconnecterDB();
  ConnexionDB();
}

// On a server both columns must exist already. The old values are copied to the new column and the
// old column is left in place.
void TMiseAJourBase::RenommerChampSQL(const std::string& Table, const std::string& AncienChamp,
                                      const std::string& NouveauChamp) {
  try {
    if (!KELBdd::ExisteTable(*FDataBaseMAJ_SQL, Table)) {
      SignalerErreurCommande("La table " + Table + " est introuvable", "");
      return;
    }
    for (const std::string& champ : {AncienChamp, NouveauChamp}) {
      if (!KELBdd::ExisteChamp(*FDataBaseMAJ_SQL, Table, champ)) {
        SignalerErreurCommande("Le champ " + champ + " est introuvable dans la table " + Table, "");
        return;
      }
    }
    // DEFAULT() yields one value per row of the table, so an empty table gives no row at all; the
    // UPDATE below then has nothing to change.
    std::unique_ptr<TKELQuery> defaut = KELBdd::CreerRequete(
        *FDataBaseMAJ_SQL, Format("SELECT DEFAULT(%s) AS ValeurDefaut FROM %s", NouveauChamp, Table));
    std::string valeur = defaut->Eof() ? std::string() : defaut->FieldByName("ValeurDefaut").AsString();
    // Frees the query before the UPDATE goes through the same connection.
    defaut.reset();
    if (valeur.empty()) valeur = "\"\"";
    else valeur = EntreGuillemetsDoubles(valeur);
    // Only rows still holding the default are filled, which protects values already entered. With
    // a default of 0 the command is UPDATE T SET NEW = OLD WHERE (NEW = "0").
    FDataBaseMAJ_SQL->Moteur()->EnvoyerRequete(
        Format("UPDATE %s SET %s = %s WHERE (%s = %s)", Table, NouveauChamp, AncienChamp, NouveauChamp, valeur));
  } catch (const std::exception& e) {
    SignalerErreurCommande(MessageException(e), "");
  }
}

// Expects one character and a level of one or two digits, then a code and a label:
// "N12;CODE;Label" gives level 12. The first character is required but its value is not used. A
// malformed command abandons the update.
void TMiseAJourBase::TraitementCmdFCT(const std::string& Commande) {
  const std::vector<std::string> e = DecouperScript(Commande, ';');
  if (e[0].size() < 2 || e[0].size() > 3 || e.size() < 3) {
    const size_t pv = Commande.find(';');
    throw EGestion(Format("Commande FCT paramètre incorrect (%s) !",
                          pv == std::string::npos ? std::string() : Commande.substr(pv + 1)));
  }
  // The functions live in C_COMMUN whatever base is being updated, hence a temporary connection
  // apart from the script's own.
  auto commun = std::make_unique<TKELDataBase>();
  commun->SetDatabaseName("DB_C_COMMUN_TEMP");
  commun->CreerMoteur(TKELDataBase::ObtenirTypeMoteur(ParametrageCommun().AdrSrvDonnees));
  InitBDD(commun.get(), RepBase + "/C_COMMUN.MDB", false);
  const int32_t niveau = StrToInt(e[0].substr(1));
  const auto ajouter = [&](const std::string& Table, int32_t Niveau) {
    const std::string code = EntreGuillemetsDoubles(e[1]);
    const std::string libelle = EntreGuillemetsDoubles(e[2]);
    {
      // A code already in the table is left as it is, so running the section again adds no
      // duplicate and does not raise the reconnection flag.
      std::unique_ptr<TKELQuery> existe =
          KELBdd::CreerRequete(*commun, Format("SELECT FONC_CODE FROM %s WHERE FONC_CODE = %s", Table, code));
      if (!existe->Eof()) return;
    }
    // Level 0 stands for no level: the row is inserted without the level columns, as is done for
    // FONCTION.
    if (Niveau != 0) {
      try {
        KELBdd::ExecuterSQL(*commun, Format("INSERT INTO %s(FONC_CODE, FONC_LIB, NIV_CODE, NIV_ANC_CODE) VALUES(%s, %s, %d, %d)",
                                            Table, code, libelle, Niveau, Niveau));
      } catch (const std::exception&) {
        // Commons whose table has no former level yet.
        KELBdd::ExecuterSQL(*commun, Format("INSERT INTO %s(FONC_CODE, FONC_LIB, NIV_CODE) VALUES(%s, %s, %d)", Table,
                                            code, libelle, Niveau));
      }
    } else {
      KELBdd::ExecuterSQL(*commun, Format("INSERT INTO %s(FONC_CODE, FONC_LIB) VALUES(%s, %s)", Table, code, libelle));
    }
    FFonctionAjoutee = true;
  };
  ajouter("INST_FONCTION", niveau);
  ajouter("FONCTION", 0);
  commun->Close();
}

// Runs the update step whose class the script names. Most failures are reported and the script
// goes on; the two exception types caught first are passed on and abandon the update.
void TMiseAJourBase::TraitementCmdExec(const std::string& NomClasse) {
  const std::string nom = UpperCase(Trim(NomClasse));
  bool reouvrir = false;
  if (nom == "TCOMPACTERDATABASE" || nom == "TMAJCOMPACTERBASE") {
    // The full compaction runs once, in the script's last section.
    if (nom == "TCOMPACTERDATABASE" && FVerEnCoursLecture != FDerVer) return;
    // Compaction works on the file itself, so the script's connection is closed first and reopened
    // at the end.
    FDB.reset();
    reouvrir = true;
  }
  try {
    std::unique_ptr<TExecuter> etape = TExecuter::Creer(Trim(NomClasse));
    if (!etape) {
      SignalerErreurCommande(Format("TraitementCmdExec : Classe non trouvée \"%s\"", NomClasse), "");
    } else {
      // The step borrows the engine and connections for the length of Executer(). It gets the
      // address of the FDB holder, not just the base, so it can close or replace the connection
      // itself; this is why the base is reopened afterwards.
      if (auto* etapeDB = dynamic_cast<TExecuterDB*>(etape.get())) {
        etapeDB->DBEngine = FDBEngine.get();
        etapeDB->DefinirEmplacementDB(&FDB);
        etapeDB->DBMdp = Mdp;
        etapeDB->Donnees = Donnees;
        etapeDB->DataBaseMAJ_SQL = FDataBaseMAJ_SQL.get();
        reouvrir = true;
      }
      etape->Param = CheminBase();
      etape->Executer();
    }
  } catch (const EErreurMajSecuCol10& e) {
    // Closed before the exception leaves, so that the file can be restored. This handler must stay
    // ahead of the std::exception one, which would only report the error.
    FDB.reset();
    KELLog::Signaler(e.Message());
    throw EErreurMajSecuCol10(e.Message());
  } catch (const EFinProcessus&) {
    // A step that ends the program ends the update too: the base is put back as it was before it.
    FDB.reset();
    throw;
  } catch (const std::exception& e) {
    SignalerErreurCommande(MessageException(e), "EXE=" + NomClasse);
  }
  if (reouvrir && !SurServeur()) OuvrirDAO();
}

// Applies one "@TABLE" section of the data file: after the header come an unused line, the column
// line, then the rows up to the next "@". ModeCPY inserts the rows; otherwise each line replaces
// one value by another in a single column.
void TMiseAJourBase::TraitementCmdCPY(const std::string& Param, bool ModeCPY) {
  const std::string texteAttente = FAttente.Texte();
  const std::vector<std::string> lignes = LignesFichier(Donnees);
  size_t entete = 0;
  while (entete < lignes.size() && UpperCase(Trim(lignes[entete])) != "@" + Param) ++entete;
  if (entete >= lignes.size()) throw EGestion(Format("Section \"%s\" non trouvée !", Param));

  // The key of the table, to leave alone the rows a run cut short has inserted already.
  std::vector<std::string> cle;
  // The key is read at most once, on the first row to insert, so a CHG command never asks for it.
  bool cleLue = false;
  const auto lireCle = [&] {
    cleLue = true;
    try {
      if (SurServeur()) {
        for (const std::string& c : DecouperScript(FDataBaseMAJ_SQL->ObtenirChampsClePrimaire(Param), ';'))
          if (!Trim(c).empty()) cle.push_back(Trim(c));
      } else {
        // Only the primary index counts. A table without one leaves the key empty, and its rows
        // are then inserted without a check.
        for (const TIndexDAO& i : FDB->Indexes(Param))
          if (i.Primaire) cle = i.Champs;
      }
    } catch (const std::exception&) {
      // No table of that name: the insertion itself reports it.
      cle.clear();
    }
  };
  // Answers false whenever it cannot decide: no key, a number of values unlike that of the
  // columns, or a key column missing from the list. The insertion is then tried and settles the
  // matter.
  const auto dejaPresente = [&](const std::vector<std::string>& Colonnes, const std::vector<std::string>& Valeurs) {
    if (!cleLue) lireCle();
    if (cle.empty() || Colonnes.size() != Valeurs.size()) return false;
    std::string condition;
    for (const std::string& c : cle) {
      size_t i = 0;
      while (i < Colonnes.size() && !dal::MemeTexte(Colonnes[i], c)) ++i;
      if (i == Colonnes.size()) return false;
      // The literals go in as the file has them, quotes included: for key ID, LANG and row
      // 5,"FR","x" the condition is ID = 5 AND LANG = "FR".
      condition += (condition.empty() ? "" : " AND ") + c + " = " + Valeurs[i];
    }
    const std::string requete = Format("SELECT COUNT(*) AS N FROM %s WHERE %s", Param, condition);
    if (SurServeur()) {
      std::unique_ptr<TKELQuery> lecture = KELBdd::CreerRequete(*FDataBaseMAJ_SQL, requete);
      return lecture->FieldByName("N").AsInteger() > 0;
    }
    const TRecordsetDAO lignesTrouvees = FDB->OpenRecordset(requete);
    return !lignesTrouvees.Lignes.empty() && EntierDeVariant(lignesTrouvees.Lignes[0][0]) > 0;
  };

  // Kept when the lines are run, undone when a failure leaves.
  std::optional<TBlocEcriture> bloc;
  // Only a server needs the block: a file base is put back from its safety copy instead.
  if (SurServeur()) bloc.emplace(TBlocEcriture::SurBase(*FDataBaseMAJ_SQL, false, true));
  std::string colonnes;
  std::vector<std::string> listeColonnes;
  const size_t suivante = entete + 1;  // read and not used
  if (suivante < lignes.size() && !CommencePar(Trim(lignes[suivante]), "@")) {
    for (size_t k = suivante + 1; k < lignes.size(); ++k) {
      const std::string ligne = Trim(lignes[k]);
      if (CommencePar(ligne, "@")) break;
      if (ligne.empty() || ligne[0] == ';') continue;
      // The first useful line names the columns. "ID;LIB" becomes "ID,LIB" for an insertion; for a
      // replacement the line is the single column to change.
      if (colonnes.empty()) {
        colonnes = ModeCPY ? StringReplace(ligne, ";", ",", rfReplaceAll) : ligne;
        for (const std::string& c : DecouperScript(colonnes, ',')) listeColonnes.push_back(Trim(c));
        continue;
      }
      std::string requete;
      if (ModeCPY) {
        const std::string valeurs = StringReplace(ligne, ";", ",", rfReplaceAll);
        if (dejaPresente(listeColonnes, DecouperLitteraux(valeurs))) continue;
        requete = Format("INSERT INTO %s (%s) VALUES (%s)", Param, colonnes, valeurs);
      } else {
        // The first space parts the old value from the new: "12 Main road" sets "Main road" where
        // the column holds "12". The old value therefore cannot contain a space, and a line
        // without one sets an empty value.
        const size_t blanc = ligne.find(' ');
        const std::string ancien = ligne.substr(0, blanc);
        const std::string nouveau = blanc == std::string::npos ? std::string() : ligne.substr(blanc + 1);
        requete = Format("UPDATE %s SET %s = %s WHERE %s = %s", Param, colonnes, EntreGuillemetsDoubles(nouveau),
                         colonnes, EntreGuillemetsDoubles(ancien));
      }
      // Not caught here, unlike the errors of an SQL command: one refused row abandons the whole
      // update.
      if (SurServeur())
        FDataBaseMAJ_SQL->Moteur()->EnvoyerRequete(requete);
      else
        FDB->Execute(requete);
      FAttente.SetTexte("Lecture des données: " + ligne);
    }
  }
  // Without this call the block would undo the section's rows on leaving, so it must follow the
  // last of them.
  if (bloc) bloc->Terminer();
  FAttente.SetTexte(texteAttente);
}

// ---- Executer ---------------------------------------------------------------------------------------------------

namespace {

// The presence of this copy marks an unfinished update: it is made before the first command and
// deleted after the last, and Executer restores it when it finds one.
std::string NomCopieSecurite(const std::string& CheminBase) { return KELFichier::ExtraireNomSansExtension(CheminBase) + ".SAVMAJ"; }

// The whole file copied beside it under a temporary name, synced, then renamed: a copy that exists is
// complete. Through the store (the rows an earlier program left in its log are in the copy too): Base, the
// connection Moteur opens on the file here, which the script then runs on.
void CreerCopieSecurite(const std::string& CheminBase, TMoteurDAO& Moteur, std::unique_ptr<TBaseDAO>& Base) {
  const std::string copie = NomCopieSecurite(CheminBase);
  const std::string temporaire = copie + ".tmp";
  std::error_code ec;
  fs::remove(temporaire, ec);
  try {
    // Assigned to the caller's pointer at once, so after a failure the caller still has the
    // connection to close.
    Base = Moteur.OpenDataBase(CheminBase);
    Base->CopyTo(temporaire);
  } catch (const std::exception& e) {
    fs::remove(temporaire, ec);
    throw EGestion(Format("Copie de sécurité de la base \"%s\" impossible : %s", CheminBase, MessageException(e)));
  }
  // Must come before the rename: otherwise a power cut could leave the final name on incomplete
  // contents, to be restored later as if whole.
  SynchroniserFichier(temporaire);
  fs::rename(temporaire, copie, ec);
  if (ec) {
    SupprimerFichier(temporaire);
    throw EGestion(Format("Copie de sécurité de la base \"%s\" impossible : %s", CheminBase, ec.message()));
  }
  SynchroniserRepertoire(copie);
}

// The copy put back over the base; the store's log files of the interrupted run go first, so that they are
// never played into the restored file.
void RetablirCopieSecurite(const std::string& CheminBase) {
  for (const char* journal : {"-wal", "-shm", "-journal"}) SupprimerFichier(CheminBase + journal);
  std::error_code ec;
  // The rename also uses up the copy, so once it has succeeded the next run finds nothing to
  // restore.
  fs::rename(NomCopieSecurite(CheminBase), CheminBase, ec);
  if (ec) throw EGestion(Format("Restauration de la base \"%s\" impossible : %s", CheminBase, ec.message()));
  SynchroniserRepertoire(CheminBase);
}

// Opens the file with an engine of its own, closed on return. MAX gives a row even for an empty
// table; its null is read as version 0.
int32_t LireVersionFichier(const std::string& CheminBase) {
  TMoteurDAO moteur("DAO.DBEngine.36");
  std::unique_ptr<TBaseDAO> base = moteur.OpenDataBase(CheminBase);
  const TRecordsetDAO version = base->OpenRecordset("SELECT MAX(VER_NUM) AS V FROM VERSION");
  int32_t numero = 0;
  if (!version.Lignes.empty()) numero = static_cast<int32_t>(EntierDeVariant(version.Lignes[0][0]));
  return numero;
}

}  // namespace

// Takes the lock, puts back a base left half updated, makes the safety copy, runs the script, then
// deletes the copy. On failure a file base returns to its former state and the exception goes on
// to the caller. On a server there is no copy: commands already sent stay.
void TMiseAJourBase::Executer() {
  FUtilisationBaseSQL = !(!FBase.empty() && FBase[0] == 'D' ? ServeurSQLDossiers : ServeurSQLCommuns).empty();
  if (SurServeur()) {
    TParametrageCommun& parametrage = ParametrageCommun();
    if (parametrage.AdrSrvDonnees.empty()) parametrage.AdrSrvDonnees = ServeurSQLCommuns;
    if (parametrage.AdrSrvDossiers.empty()) parametrage.AdrSrvDossiers = ServeurSQLDossiers;
  }
  FScript = NomFichierScriptMAJ(FBase);
  const std::string chemin = CheminBase();
  if (!SurServeur()) ControlerVerrouMAJ(chemin);
  FDerVer = DerniereVersion(FScript);
  // A copy found here means a run was cut short, so the version given by the caller may come from
  // a half-updated file. The restoration must take place even when that version looks current.
  const bool copieTrouvee = !SurServeur() && KELFichier::Existe(NomCopieSecurite(chemin));
  if (FDerVer <= CurrVer && !copieTrouvee) return;
  // Lets the caller give up its own hold on the base before the test for other users and the copy.
  if (LibererBase) LibererBase();

  if (!SurServeur() && TVerrouLdb::EstVerrouille(chemin)) {
    // Another program has the file open: it is opened at its old version.
    if (CommencePar(FBase, "D_"))
      KELLog::Signaler(Format("Mise à jour de la base (%s) impossible, présence du fichier (%s)...", LowerCase(FBase),
                              LowerCase(TVerrouLdb::NomFichier(chemin))));
    else if (CommencePar(FBase, "C_"))
      AfficherConnexionsMajImpossible(FBase);
    return;
  }
  TVerrouMAJ verrou;
  const std::string maj = NomVerrou(chemin, ".MAJ");
  const std::string utl = NomVerrou(chemin, ".UTL");
  if (!verrou.Prendre(maj)) {
    // Taken by another program since the check, or not writable: never run without it on a file base.
    if (KELFichier::Existe(maj)) {
      SignalerVerrouTenu(chemin);
      return;
    }
    if (!SurServeur()) throw EGestion(Format("Création du fichier \"%s\" impossible !", maj));
  }
  // Leaves on each exit, exceptions included, and after the catch blocks: the lock is still held
  // while the base is being restored.
  struct TNettoyage {
    TVerrouMAJ& Verrou;
    std::string Utl;
    ~TNettoyage() {
      SupprimerFichier(Utl);
      Verrou.Relacher();
    }
  } nettoyage{verrou, utl};
  {
    std::ofstream flux(utl, std::ios::trunc);
    flux << Titulaire() << "\r\n";
  }

  if (!SurServeur()) {
    // Looked at again now that the lock is held, since another process may have finished in
    // between. Restoring must precede the new copy, which would otherwise overwrite the good one
    // with the half-updated file.
    if (KELFichier::Existe(NomCopieSecurite(chemin))) {
      RetablirCopieSecurite(chemin);
      KELLog::Signaler(Format("Mise à jour de la base (%s) interrompue : la base est remise dans son état d'avant la "
                              "mise à jour (%s)",
                              LowerCase(FBase), LowerCase(NomCopieSecurite(chemin))));
      // The restored file can be older than the version the caller read, and the script must start
      // from the section that follows the real one.
      CurrVer = LireVersionFichier(chemin);
    }
    // The restored base may already be at the last version; the run then stops without a copy or a
    // script.
    if (FDerVer <= CurrVer) return;
    if (!FDBEngine) FDBEngine = KELBddJet::CreerMoteur();
    try {
      CreerCopieSecurite(chemin, *FDBEngine, FDB);
    } catch (...) {
      // Closes whatever the failed copy had opened. The base itself needs no restoring, as no
      // command has run yet.
      DeconnecterDB();
      throw;
    }
  }
  FAttente.SetTexte(Format("Mise à jour (%s)...", LowerCase(FBase)));
  try {
    FAttente.Executer();
  } catch (...) {
    // Connections must be closed first: the restoration deletes the store's log files and replaces
    // the base's file.
    DeconnecterDB();
    if (!SurServeur()) {
      RetablirCopieSecurite(chemin);
      KELLog::Signaler(Format("Mise à jour de la base (%s) abandonnée : la base est remise dans son état d'avant la "
                              "mise à jour",
                              LowerCase(FBase)));
    }
    throw;
  }
  DeconnecterDB();
  if (!SurServeur()) {
    // This deletion is what makes the update final, so it comes only after the connections are
    // closed.
    SupprimerFichier(NomCopieSecurite(chemin));
    // Without the sync, a power cut could bring the copy back and the next run would undo a
    // finished update.
    SynchroniserRepertoire(chemin);
  }
}

// ---- Installation --------------------------------------------------------------------------------------------

void ExecuterMiseAJourBase(const TParametresMiseAJourBase& Parametres) {
  // A new runner for each call; its destructor closes the connections if Executer throws.
  TMiseAJourBase maj;
  maj.SetBase(Parametres.Base);
  maj.Donnees = Parametres.Donnees;
  maj.CurrVer = Parametres.CurrVer;
  maj.RepBase = Parametres.RepBase;
  maj.Mdp = Parametres.Mdp;
  maj.ServeurSQLCommuns = Parametres.ServeurSQLCommuns;
  maj.ServeurSQLDossiers = Parametres.ServeurSQLDossiers;
  maj.LibererBase = Parametres.LibererBase;
  maj.Executer();
}

// Registers the steps that EXE commands create by class name, and gives this module's functions to
// the hooks that other modules call. To be called before the first update.
void InstallerMiseAJourBase() {
  EnregistrerEtapesMiseAJour();
  DefinirMiseAJourBaseInitBDD(ExecuterMiseAJourBase);
  DefinirRattrapageStructureWeb(MettreAJourStructureMySQL);
  DefinirVerrouMajCommunPaie(ExecuterSousVerrouMAJ);
}

}  // namespace kel
