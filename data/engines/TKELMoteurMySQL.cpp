// TKELMoteurMySQL: properties and connection object, the shared statement and its lock, statement routing,
// writes and write blocks, server-level statements, table lists and date literals. Loading rows, key-based
// loading and the parameterised statements are in TKELMoteurMySQLLecture.cpp; the connection itself in
// TKELMoteurMySQLConnexion.cpp.
#include "data/engines/TKELMoteurMySQL.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "data/KELBdd.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/KELAdaptationSQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

// Makes the linker keep this unit, whose static registration nobody else refers to (see CMakeLists.txt).
extern "C" {
int kel_moteur_mysql_enregistre = 0;
}

namespace kel {

namespace {

const char* const SeparateurValeurs = "\xC2\xA3\xC2\xA4";  // "£¤"

// Engines register themselves: a server location gets this engine from TTypeMoteurKEL::MySQL().
const bool EnregistreMySQL = [] {
  TTypeMoteurKEL::Enregistrer(gmMySQL, [] { return std::make_unique<TKELMoteurMySQL>(); });
  kel_moteur_mysql_enregistre = 1;
  return true;
}();

// True when Texte holds Motif (ASCII capitals) in any letter case.
bool ContientSansCasse(std::string_view Texte, std::string_view Motif) {
  const auto majuscule = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (size_t i = 0; i + Motif.size() <= Texte.size(); ++i) {
    size_t k = 0;
    while (k < Motif.size() && majuscule(Texte[i + k]) == Motif[k]) ++k;
    if (k == Motif.size()) return true;
  }
  return false;
}

// True when Texte begins with Motif (in capitals) in any letter case.
bool CommenceSansCasse(std::string_view Texte, std::string_view Motif) {
  return Texte.size() >= Motif.size() && ContientSansCasse(Texte.substr(0, Motif.size()), Motif);
}

// The table a DROP TABLE statement names (back quotes, brackets and IF EXISTS removed); empty when none.
std::string TableDuDropMySQL(const std::string& Requete) {
  const std::string majuscules = UpperCase(Requete);
  const size_t p = majuscules.find(" TABLE ");
  if (p == std::string::npos) return std::string();
  std::string reste = Trim(Requete.substr(p + 7));
  if (UpperCase(reste).starts_with("IF EXISTS ")) reste = Trim(reste.substr(10));
  std::string nom = reste.substr(0, reste.find_first_of(" ;,\t\r\n"));
  if (nom.size() >= 2 && ((nom.front() == '`' && nom.back() == '`') || (nom.front() == '[' && nom.back() == ']'))) {
    nom = nom.substr(1, nom.size() - 2);
  }
  return nom;
}

}  // namespace

// ---- Lifecycle and properties -------------------------------------------------------------------------

TKELMoteurMySQL::TKELMoteurMySQL() {
  (void)EnregistreMySQL;
  SetNbEnregLecture(50);
  ChampAutoAIgnorer = false;
}

TKELMoteurMySQL::~TKELMoteurMySQL() {
  // The close undoes the levels left open; the database may be going away already.
  OublierNiveaux();
  // The close reports statements still buffered (its exception writes the report line); the report must
  // not escape the destruction.
  try {
    FermerConnexion();
  } catch (const std::exception& e) {
    try {
      KELLog::Ecrire("TKELMoteurMySQL.Destroy", MessageException(e));
    } catch (...) {
    }
  }
  FReferences.clear();
}

void TKELMoteurMySQL::SetNomUtilisateur(const std::string& Valeur) {
  FNomUtilisateur = Valeur;
  if (FMySQLDataBase) FMySQLDataBase->SetUserName(Valeur);
}

void TKELMoteurMySQL::SetMotDePasse(const std::string& Valeur) {
  FMotDePasse = Valeur;
  if (FMySQLDataBase) FMySQLDataBase->SetUserPassword(Valeur);
}

void TKELMoteurMySQL::SetNomBaseDeDonnees(const std::string& Valeur) {
  FNomBaseDeDonnees = Valeur;
  if (FMySQLDataBase) FMySQLDataBase->SetDatabaseName(Valeur);
}

void TKELMoteurMySQL::SetHost(const std::string& Valeur) {
  FHost = Valeur;
  if (FMySQLDataBase) FMySQLDataBase->SetHost(Valeur);
}

void TKELMoteurMySQL::SetPort(int32_t Valeur) {
  FPort = Valeur == 0 ? 3306 : Valeur;
  if (FMySQLDataBase) FMySQLDataBase->SetPort(FPort);
}

void TKELMoteurMySQL::Configurer(const TConfigurationMoteur& Configuration) {
  if (Configuration.MotDePasse) SetMotDePasse(*Configuration.MotDePasse);
  if (Configuration.Serveur) SetHost(*Configuration.Serveur);
  if (Configuration.Port) SetPort(*Configuration.Port);
  if (Configuration.NomBase) SetNomBaseDeDonnees(*Configuration.NomBase);
  if (Configuration.Utilisateur) SetNomUtilisateur(*Configuration.Utilisateur);
}

void TKELMoteurMySQL::PartagerConnexion(TKELDAL& Reference) {
  auto* autre = dynamic_cast<TKELMoteurMySQL*>(&Reference);
  if (autre == nullptr || autre == this) return TKELDAL::PartagerConnexion(Reference);
  autre->MySQLDataBase();
  FermerConnexion();
  FMySQLDataBase = autre->FMySQLDataBase;
  Createur = false;
  FNomUtilisateur = FMySQLDataBase->UserName();
  FMotDePasse = FMySQLDataBase->UserPassword();
  FHost = FMySQLDataBase->Host();
  FPort = FMySQLDataBase->Port();
  FNomBaseDeDonnees = FMySQLDataBase->DatabaseName();
}

// ---- Connection object and shared statement ---------------------------------------------------------------

TMySQLDatabase& TKELMoteurMySQL::MySQLDataBase() {
  // Without the translation of backslashes in literals, the session must not read them as escapes.
  if (FMySQLDataBase && FMySQLDataBase->DatabaseName() == FNomBaseDeDonnees) {
    if (!GestionCaractereEchappement()) FMySQLDataBase->SetSessionSansEchappement(true);
    return *FMySQLDataBase;
  }
  auto connexion = std::make_shared<TMySQLDatabase>();
  connexion->SetSessionSansEchappement(!GestionCaractereEchappement());
  connexion->SetUserName(FNomUtilisateur);
  connexion->SetUserPassword(FMotDePasse);
  connexion->SetHost(FHost);
  connexion->SetPort(FPort);
  connexion->SetDatabaseName(FNomBaseDeDonnees);
  FMySQLDataBase = std::move(connexion);
  Createur = true;
  return *FMySQLDataBase;
}

std::string& TKELMoteurMySQL::ObtenirRequeteMySQL(TVerrou& Verrou) {
  Verrou = TVerrou(MySQLDataBase().Section());
  return FMySQLQuery;
}

uint64_t TKELMoteurMySQL::ExecuterRequeteMySQL(TVerrou& Verrou) {
  TRenduVerrou<TVerrou> rendu{Verrou};
  uint64_t id = 0;
  MySQLDataBase().Executer(FMySQLQuery, &id);
  FDernierIdInsere = id;
  return id;
}

void TKELMoteurMySQL::OuvrirConnexion() {
  if (!FMySQLDataBase) {
    MySQLDataBase().Connect();
    FMySQLQuery.clear();
    return;
  }
  if (FMySQLDataBase->Connected()) FermerConnexion();
}

void TKELMoteurMySQL::FermerConnexion() {
  FMySQLQuery.clear();
  FMoteursTables.clear();
  FTexteCommandeServeur.clear();
  MappageCommand.clear();
  // The levels left open are undone: by the server when the session ends, here when it stays open for an
  // engine that shares it. What the buffer still holds belonged to them: it is dropped, and reported below.
  size_t abandonnees = 0;
  if (!FNiveauxServeur.empty()) {
    const TNiveauServeur premier = FNiveauxServeur.front();
    FNiveauxServeur.clear();
    FIndexNiveauBloc = 0;
    FNiveauEchec = 0;
    AbandonnerNiveaux(true);
    abandonnees = ListeTransactions.Count();
    const bool envoye = !premier.Tampon || !ListeTransactions.Retenue(premier.Position);
    ListeTransactions.Vider();
    if (BlocTransactionnelActif()) {
      FBlocEnEchec = true;
      FNbAbandonnees += abandonnees;
    }
    if (FMySQLDataBase) {
      if (envoye && !Createur) {
        try {
          Annuler(*FMySQLDataBase, premier.Numero);
        } catch (const std::exception& e) {
          KELLog::Ecrire("TKELMoteurMySQL.FermerConnexion", MessageException(e));
        }
      }
      FMySQLDataBase->FermerNiveau(premier.Numero);
    }
  }
  if (Createur && FMySQLDataBase) {
    // The creator's release ends the server session, as freeing the object would: engines sharing it keep
    // the object alive and connect again on their next use, so a closed database leaves no session behind.
    FMySQLDataBase->Disconnect();
    FMySQLDataBase.reset();
    Createur = false;
  }
  if (abandonnees > 0 || !ListeTransactions.Vide()) {
    const std::string nom = KELDataBaseReliee() != nullptr ? KELDataBaseReliee()->DatabaseName() : Name();
    throw TKELDALException::CreateFmt("%s - %d transactions n'ont pas été envoyées au serveur de données !", nom,
                                      static_cast<int>(abandonnees + ListeTransactions.Count()));
  }
}

void TKELMoteurMySQL::Rafraichir() {
  // Not inside a write block or a level of the store transaction: a new session would lose what the block
  // sent so far and commit the rest alone. The session sees a changed catalogue by itself.
  if (!FMySQLDataBase || BlocTransactionnelActif() || NiveauxTransactionEcriture() > 0) return;
  FMySQLDataBase->Disconnect();
  FMySQLDataBase->Connect();
}

// ---- Adaptation -------------------------------------------------------------------------------------------

void TKELMoteurMySQL::AdapterRequete(std::string& Requete) {
  RemplacerConcatenationJet(Requete);
  AdapterRequeteMySQL(Requete, true);
}

void TKELMoteurMySQL::RemplacerConcatenationJet(std::string& Requete) { Jet2MySQL::RemplacerEsperluette(Requete); }

void TKELMoteurMySQL::AdapterRequeteGeneree(std::string& Requete) {
  Requete = Trim(Requete);
  // The conditions on NULL have nothing to rewrite in a statement without WHERE: a row's INSERT of a write
  // block is sent as it was generated.
  if (!CommenceSansCasse(Requete, "INSERT ") || ContientSansCasse(Requete, "WHERE"))
    TKELDAL::AdapterRequeteGeneree(Requete);
  Jet2MySQL::RetirerCrochets(Requete);
  // Outside literals only: a value written into the statement keeps its text. A statement without "=" (an
  // INSERT of a write block, mostly) has nothing to replace.
  if (Requete.find('=') != std::string::npos) {
    Requete = KELChaine::RemplacerHorsChaines(Requete, TStringList{"= FALSE", "=FALSE"}, "= 0");
    Requete = KELChaine::RemplacerHorsChaines(Requete, TStringList{"= TRUE", "=TRUE"}, "= 1");
  }
  if (ContientSansCasse(Requete, "DATESERIAL(") || ContientSansCasse(Requete, "DATEVALUE(")) {
    Jet2MySQL::RemplacerDateSerial(Requete);
  }
}

std::string TKELMoteurMySQL::FormaterDateHeure(uint16_t Annee, uint16_t Mois, uint16_t Jour, TDateTime DateHeure) {
  int h = 0, mi = 0, s = 0, ms = 0;
  DecodeTime(DateHeure, h, mi, s, ms);
  const bool dateNulle = Annee == 0 && Mois == 0 && Jour == 0;
  if (dateNulle && h == 0 && mi == 0 && s == 0) return "DATE(0-0-0)";
  // Written by hand: a write block formats two or three of these per row.
  std::string r;
  r.reserve(40);
  auto nombre = [&r](int Valeur, char Apres) {
    char tampon[16];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, Valeur).ptr;
    r.append(tampon, fin);
    if (Apres != 0) r += Apres;
  };
  if (dateNulle) {
    r = "'0-0-0 ";
  } else {
    r = "TIMESTAMP('";
    nombre(Annee, '-');
    nombre(Mois, '-');
    nombre(Jour, ' ');
  }
  nombre(h, ':');
  nombre(mi, ':');
  nombre(s, 0);
  r += dateNulle ? "'" : "')";
  return r;
}

// ---- Refused operations ------------------------------------------------------------------------------------

void TKELMoteurMySQL::CreerTable(bool, TMemTable&, TKELDataSet& Destination) {
  throw TKELDALException::CreateFmt("Création de la table \"%s\" impossible : le moteur MySQL ne crée pas de table !",
                                    Destination.NomTable(false));
}

// ---- Statement routing -------------------------------------------------------------------------------------

void TKELMoteurMySQL::Miroir(const std::function<void(TKELDAL&)>& Envoi) {
  TKELDataBase* miroir = KELDatabaseSynchro();
  if (miroir == nullptr || miroir->Moteur() == nullptr) return;
  try {
    Envoi(*miroir->Moteur());
  } catch (const std::exception& e) {
    KELLog::Signaler(std::string("Erreur de synchronisation : ").append(MessageException(e)));
  }
}

void TKELMoteurMySQL::ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants,
                                  bool ForcerAdapterRequete, bool, bool) {
  TVerrou verrou;
  std::string& requete = ObtenirRequeteMySQL(verrou);
  KELLog::Ecrire("TKELMoteurMySQL.ExecuterSQL", Trim(Requete));
  const std::string ordre = KELBdd::ExtraireOrdre(Requete);
  if (ordre.empty()) throw ERangeError("Erreur de vérification d'étendue : la requête est vide !");

  if (BlocSynchronisationActif() && ordre != "SELECT" && ordre != "SHOW" && !SynchroEffectuee) {
    Miroir([&](TKELDAL& m) { m.EnvoyerRequete(Requete); });
  }
  SynchroEffectuee = false;

  requete = RequeteAExecuter(DataSet, Requete, ForcerAdapterRequete, "TKELMoteurMySQL.ExecuterSQL (adaptée au moteur)");

  if (ordre == "SELECT" || ordre == "SHOW") {
    AlimenterDataSet(DataSet, CreerChampsPersistants);
    return;
  }
  NoterEcritureRequete(requete);
  const std::string& champAutoInc = DataSet.ChampAutoInc();
  TField* autoInc = ordre == "INSERT" && DataSet.Active() && !champAutoInc.empty() && !DataSet.ChampAutoIncForce()
                        ? DataSet.FindField(champAutoInc)
                        : nullptr;
  if (BlocTransactionnelActif()) {
    if (autoInc != nullptr && !ChampAutoAIgnorer) {
      throw TKELDALException("Impossible d'obtenir un champ auto-incrémenté quand le bloc transactionnel est actif !");
    }
    ListeTransactions.Ajouter(requete);
    verrou.unlock();
    if (ListeTransactions.Plein()) EnvoyerBloc();
    return;
  }
  if (ordre == "INSERT") {
    const uint64_t id = ExecuterRequeteMySQL(verrou);
    // Only a row being written takes the value (a dataset at rest is not changed behind its back).
    if (autoInc != nullptr && (DataSet.State() == dsInsert || DataSet.State() == dsEdit)) {
      autoInc->SetAsInteger(static_cast<int32_t>(id));
    }
  } else if (ordre == "UPDATE" || ordre == "DELETE") {
    ExecuterRequeteMySQL(verrou);
  } else if (ordre == "DROP" && requete.find(" TABLE ") != std::string::npos) {
    verrou.unlock();
    // The table the statement names is dropped, never the dataset's own table in its place.
    const std::string table = TableDuDropMySQL(requete);
    if (table.empty()) throw TKELDALException("Ordre SQL non reconnu !");
    KELLog::Ecrire("TKELMoteurMySQL.DetruireTable");
    DetruireTableNommee(table, Base(&DataSet));
  } else {
    throw TKELDALException("Ordre SQL non reconnu !");
  }
}

int32_t TKELMoteurMySQL::ExecuterSQLInsert(TKELDataSet& DataSet, const std::string& Requete, bool RenvoyerAutoInc) {
  KELLog::Ecrire("TKELMoteurMySQL.ExecuterSQLInsert", Requete);
  if (RenvoyerAutoInc && BlocTransactionnelActif()) {
    throw TKELDALException("Impossible d'obtenir un champ auto-incrémenté quand le bloc transactionnel est actif !");
  }
  TVerrou verrou(MySQLDataBase().Section());
  ExecuterSQL(DataSet, Requete, false, false, false, false);
  if (!RenvoyerAutoInc) return -1;
  // The connection's own last value, read under the connection's lock: no other insert comes between.
  const uint64_t id = FDernierIdInsere;
  return static_cast<int32_t>(id);
}

// ---- Tables -------------------------------------------------------------------------------------------------

bool TKELMoteurMySQL::TableExiste(const std::string& Table) {
  const TResultatMySQL r = MySQLDataBase().Ouvrir(
      // A schema named with capitals (the server keeps its case) is found as well as a lower-case one: a
      // table taken for missing would make DROP TABLE report success and leave it in place.
      "SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE LOWER(TABLE_SCHEMA) = " +
      LitteralTexte(LowerCase(MySQLDataBase().DatabaseName())) + " AND TABLE_NAME = " + LitteralTexte(Table));
  return !r.Lignes.empty() && r.Lignes[0][0] && *r.Lignes[0][0] != "0";
}

void TKELMoteurMySQL::DetruireTableNommee(const std::string& Table, TKELDataBase* Base) {
  FMoteursTables.erase(Table);
  NoterEcriture(Table);
  if (!TableExiste(Table)) return;
  std::string nom = Table;
  TVerrou verrou;
  ObtenirRequeteMySQL(verrou) = std::string("DROP TABLE `").append(StringReplace(nom, "`", "``", true)).append("`");
  ExecuterRequeteMySQL(verrou);
  if (Base != nullptr) Base->SupprimerTableIndexEnCache(Table);
}

void TKELMoteurMySQL::DetruireTable(TKELDataSet& DataSet) {
  KELLog::Ecrire("TKELMoteurMySQL.DetruireTable");
  DetruireTableNommee(DataSet.NomTable(false), Base(&DataSet));
}

void TKELMoteurMySQL::OuvrirTable(TKELDataSet& DataSet) {
  KELLog::Ecrire("TKELMoteurMySQL.OuvrirTable");
  ExecuterSQL(DataSet, ConstruireRequeteSelect(DataSet, "", true), false, false, false, false);
}

void TKELMoteurMySQL::ViderTable(const std::string& Table) {
  NoterEcriture(Table);
  TVerrou verrou;
  ObtenirRequeteMySQL(verrou) = Format("DELETE FROM %s", Table);
  ExecuterRequeteMySQL(verrou);
}

void TKELMoteurMySQL::ObtenirListeTables(TStringList& Liste) {
  const TResultatMySQL r =
      // A Linux server keeps the schema's letter case ("compta_D1"): the name is compared without it.
      MySQLDataBase().Ouvrir("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE LOWER(TABLE_SCHEMA) = " +
                             LitteralTexte(LowerCase(MySQLDataBase().DatabaseName())));
  for (const auto& ligne : r.Lignes) Liste.push_back(ligne[0].value_or(""));
}

std::string TKELMoteurMySQL::LitteralTexte(const std::string& Texte) {
  return std::string("'").append(MySQLDataBase().Echapper(Texte)).append("'");
}

// ---- Writing rows ----------------------------------------------------------------------------------------------

void TKELMoteurMySQL::Ajouter(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  KELLog::Ecrire("TKELMoteurMySQL.Ajouter");
  if (BlocSynchronisationActif()) {
    Miroir([&](TKELDAL& m) { m.EnvoyerRequeteInsert(DataSet, ValeurChamps); });
    SynchroEffectuee = true;
  }
  ExecuterSQL(DataSet, ConstruireRequeteInsert(DataSet, ValeurChamps), false, false, false, false);
}

void TKELMoteurMySQL::Modifier(TKELDataSet& DataSet, const std::string& ChampsModifies,
                               const TStringList& ChampsClePrimaireModifies, const TValeursChamps& ModifiesValeurChamps) {
  KELLog::Ecrire("TKELMoteurMySQL.Modifier");
  if (BlocSynchronisationActif()) {
    Miroir([&](TKELDAL& m) {
      m.EnvoyerRequeteUpdate(DataSet, ChampsModifies, ModifiesValeurChamps, ChampsClePrimaireModifies);
    });
    SynchroEffectuee = true;
  }
  ExecuterSQL(DataSet, ConstruireRequeteUpdate(DataSet, ChampsModifies, ModifiesValeurChamps, ChampsClePrimaireModifies),
              false, false, false, false);
}

void TKELMoteurMySQL::Supprimer(TKELDataSet& DataSet) {
  KELLog::Ecrire("TKELMoteurMySQL.Supprimer");
  if (BlocSynchronisationActif()) {
    Miroir([&](TKELDAL& m) { m.EnvoyerRequeteDelete(DataSet); });
    SynchroEffectuee = true;
  }
  ExecuterSQL(DataSet, ConstruireRequeteDelete(DataSet), false, false, false, false);
}

void TKELMoteurMySQL::EnvoyerRequete(const std::string& Requete) {
  KELLog::Ecrire("TKELMoteurMySQL.EnvoyerRequete", Requete);
  if (BlocSynchronisationActif()) Miroir([&](TKELDAL& m) { m.EnvoyerRequete(Requete); });
  std::string requete = Requete;
  AdapterRequete(requete);
  NoterEcritureRequete(requete);
  if (BlocTransactionnelActif()) {
    ListeTransactions.Ajouter(requete);
    return;
  }
  MySQLDataBase().Executer(requete);
}

void TKELMoteurMySQL::EnvoyerRequeteSansAdaptation(const std::string& Requete) {
  KELLog::Ecrire("TKELMoteurMySQL.EnvoyerRequete", Requete);
  if (BlocSynchronisationActif()) Miroir([&](TKELDAL& m) { m.EnvoyerRequete(Requete); });
  std::string requete = Requete;
  if (!RequeteDejaAdaptee()) AdapterRequeteMySQL(requete, false);
  NoterEcritureRequete(requete);
  if (BlocTransactionnelActif()) {
    ListeTransactions.Ajouter(requete);
    return;
  }
  MySQLDataBase().Executer(requete);
}

// ---- Store transaction and write blocks --------------------------------------------------------------------

namespace {

std::string PointDeSauvegarde(size_t Numero) { return "kel_niveau_" + std::to_string(Numero); }

// Ends a session level on every way out.
struct TFinNiveauSession {
  TMySQLDatabase& Connexion;
  size_t Numero;
  ~TFinNiveauSession() { Connexion.FermerNiveau(Numero); }
};

}  // namespace

bool TKELMoteurMySQL::OuvrirNiveauTransaction(size_t Niveau) {
  TMySQLDatabase& connexion = MySQLDataBase();
  TVerrou verrou(connexion.Section());
  const size_t numero = connexion.OuvrirNiveau();
  TNiveauServeur niveau;
  niveau.Numero = numero;
  const std::string texte = numero == 1 ? std::string("START TRANSACTION") : "SAVEPOINT " + PointDeSauvegarde(numero);
  try {
    if (numero > 1 && BlocTransactionnelActif()) {
      // In the block's order: the savepoint comes after the statements the block holds. The transaction
      // itself begins at once (before the block holds anything), so that a batch stays 300 statements of the
      // callers.
      niveau.Tampon = true;
      niveau.Position = ListeTransactions.Position();
      ListeTransactions.Ajouter(texte);
    } else {
      connexion.Executer(texte);
    }
  } catch (...) {
    connexion.FermerNiveau(numero);
    throw;
  }
  FNiveauxServeur.resize(Niveau - 1);
  FNiveauxServeur.push_back(niveau);
  return true;
}

void TKELMoteurMySQL::ValiderNiveauTransaction(size_t Niveau) {
  if (Niveau == 0 || Niveau > FNiveauxServeur.size()) return;
  TMySQLDatabase& connexion = MySQLDataBase();
  TVerrou verrou(connexion.Section());
  const TNiveauServeur niveau = FNiveauxServeur[Niveau - 1];
  const bool perdue = connexion.TransactionPerdue();
  const bool annule = FNiveauEchec != 0 && Niveau >= FNiveauEchec;
  if (perdue || annule) {
    FNiveauxServeur.resize(Niveau - 1);
    if (Niveau <= FNiveauEchec) FNiveauEchec = 0;
    const TFinNiveauSession fin{connexion, niveau.Numero};
    // The session's own error when it was lost.
    connexion.VerifierTransaction();
    throw TKELDALException("Transaction interrompue par une erreur : rien de ce qu'elle a écrit n'a été gardé !");
  }
  // A savepoint kept is part of the level around it: nothing to tell the server.
  if (niveau.Numero == 1) {
    // The commit goes after what the block still holds; a failure there leaves the level to undo.
    while (!ListeTransactions.Vide() && !FBlocEnEchec) EnvoyerBloc();
    if (FBlocEnEchec) throw TKELDALException("Transaction interrompue par une erreur : rien de ce qu'elle a écrit n'a été gardé !");
    connexion.Executer("COMMIT");
  }
  FNiveauxServeur.resize(Niveau - 1);
  connexion.FermerNiveau(niveau.Numero);
}

void TKELMoteurMySQL::AnnulerNiveauTransaction(size_t Niveau) {
  if (Niveau == 0 || Niveau > FNiveauxServeur.size()) return;
  TMySQLDatabase& connexion = MySQLDataBase();
  TVerrou verrou(connexion.Section());
  const TNiveauServeur niveau = FNiveauxServeur[Niveau - 1];
  FNiveauxServeur.resize(Niveau - 1);
  const bool dejaAnnule = connexion.TransactionPerdue() || (FNiveauEchec != 0 && Niveau >= FNiveauEchec);
  if (Niveau <= FNiveauEchec) FNiveauEchec = 0;
  const TFinNiveauSession fin{connexion, niveau.Numero};
  if (dejaAnnule) return;
  // A level whose statement never left the buffer: what it wrote is the buffer's end, dropped unsent.
  if (niveau.Tampon && ListeTransactions.Retenue(niveau.Position)) {
    ListeTransactions.TronquerA(niveau.Position);
    return;
  }
  // What the buffer holds came after the level's beginning: it goes with it.
  if (niveau.Tampon) ListeTransactions.Vider();
  Annuler(connexion, niveau.Numero);
}

void TKELMoteurMySQL::Annuler(TMySQLDatabase& Connexion, size_t Numero) {
  const std::string texte = Numero == 1 ? std::string("ROLLBACK") : "ROLLBACK TO SAVEPOINT " + PointDeSauvegarde(Numero);
  if (Connexion.ExecuterSurSession(texte) == 0) return;
  // ER_WARNING_NOT_COMPLETE_ROLLBACK: a table without transactions keeps what was written to it.
  const TResultatMySQL avertissements = Connexion.Ouvrir("SHOW WARNINGS");
  for (const auto& ligne : avertissements.Lignes) {
    if (ligne.size() > 1 && ligne[1].value_or("") == "1196") {
      KELLog::Signaler("Annulation incomplète : des tables sans transactions (MyISAM) de la base de données gardent "
                       "des écritures annulées. La mise à jour de la structure les convertit en InnoDB.");
      return;
    }
  }
}

void TKELMoteurMySQL::AnnulerBlocSurServeur() {
  if (FIndexNiveauBloc == 0 || FIndexNiveauBloc > FNiveauxServeur.size() || FNiveauEchec != 0) return;
  const TNiveauServeur niveau = FNiveauxServeur[FIndexNiveauBloc - 1];
  FNiveauEchec = FIndexNiveauBloc;
  try {
    Annuler(MySQLDataBase(), niveau.Numero);
  } catch (const std::exception& e) {
    // A savepoint the failing batch did not reach yet, or a session gone with its transaction: nothing of
    // the block is left on the server either way.
    KELLog::Ecrire("TKELMoteurMySQL.AnnulerBloc", MessageException(e));
  }
}

void TKELMoteurMySQL::DebutBlocTransactionnel() {
  KELLog::Ecrire("TKELMoteurMySQL.DebutBlocTransactionnel");
  OuvrirBlocEtTransaction();
  FIndexNiveauBloc = NiveauBloc() != 0 ? NiveauxTransactionEcriture() : 0;
}

// Once a batch of a block has failed, nothing more of that block is sent and what it wrote is undone: its
// other statements were written after the failing one (a cascade's parent row after its dependants, say),
// and sending them, now or in a later block, would apply them without what they relied on. They are dropped
// with a report line, and the end of the block raises, so the failure is seen even by a caller that went
// on writing after the error.
void TKELMoteurMySQL::FinBlocTransactionnel() {
  KELLog::Ecrire("TKELMoteurMySQL.FinBlocTransactionnel");
  try {
    while (!ListeTransactions.Vide()) EnvoyerBloc();
    if (FBlocEnEchec) {
      throw TKELDALException::CreateFmt(
          "Bloc d'écritures interrompu par une erreur : rien du bloc n'a été gardé, %d instruction(s) non "
          "envoyée(s) au serveur de données !",
          static_cast<int>(FNbAbandonnees));
    }
    TerminerTransactionBloc(true);
  } catch (...) {
    ListeTransactions.Vider();
    FBlocEnEchec = false;
    FNbAbandonnees = 0;
    try {
      TerminerTransactionBloc(false);
    } catch (const std::exception& e) {
      KELLog::Ecrire("TKELMoteurMySQL.FinBlocTransactionnel", MessageException(e));
    }
    FIndexNiveauBloc = 0;
    DesactiverBlocTransactionnel();
    throw;
  }
  FIndexNiveauBloc = 0;
  DesactiverBlocTransactionnel();
}

void TKELMoteurMySQL::AnnulerBlocTransactionnel() {
  KELLog::Ecrire("TKELMoteurMySQL.AnnulerBlocTransactionnel");
  std::exception_ptr erreur;
  try {
    TerminerTransactionBloc(false);
  } catch (...) {
    erreur = std::current_exception();
  }
  ListeTransactions.Vider();
  FBlocEnEchec = false;
  FNbAbandonnees = 0;
  FIndexNiveauBloc = 0;
  DesactiverBlocTransactionnel();
  if (erreur) std::rethrow_exception(erreur);
}

void TKELMoteurMySQL::AbandonnerResteBloc() {
  const size_t abandonnees = ListeTransactions.Count();
  if (abandonnees == 0) return;
  ListeTransactions.Vider();
  FNbAbandonnees += abandonnees;
  KELLog::Signaler(Format("Bloc d'écritures abandonné après une erreur : %d instruction(s) non envoyée(s).",
                          static_cast<int>(abandonnees)));
}

void TKELMoteurMySQL::EnvoyerBloc() {
  KELLog::Ecrire("TKELMoteurMySQL.EnvoyerBloc");
  if (FBlocEnEchec) {
    AbandonnerResteBloc();
    return;
  }
  TMySQLDatabase& connexion = MySQLDataBase();
  TVerrou verrou(connexion.Section());
  try {
    ListeTransactions.EnvoyerBlocInstructions(
        [&](const std::vector<std::string>& Instructions, size_t& NbAppliquees) {
          EnvoyerLot(connexion, Instructions, NbAppliquees);
        });
  } catch (...) {
    if (BlocTransactionnelActif()) {
      FBlocEnEchec = true;
      AbandonnerResteBloc();
      AnnulerBlocSurServeur();
    }
    throw;
  }
}

// ---- Server-level statements ---------------------------------------------------------------------------------

template <typename F> auto TKELMoteurMySQL::SansSchema(F f) -> decltype(f(std::declval<TMySQLDatabase&>())) {
  // A short connection of its own: the engine's connection keeps its schema and its state.
  TMySQLDatabase serveur;
  serveur.SetUserName(FNomUtilisateur);
  serveur.SetUserPassword(FMotDePasse);
  serveur.SetHost(FHost);
  serveur.SetPort(FPort);
  return f(serveur);
}

int32_t TKELMoteurMySQL::Executer(const std::string& Requete) {
  KELLog::Ecrire("TKELMoteurMySQL.Executer", Requete);
  std::string requete = Requete;
  AdapterRequete(requete);
  return SansSchema([&](TMySQLDatabase& c) { return static_cast<int32_t>(c.Executer(requete)); });
}

int32_t TKELMoteurMySQL::Executer(const std::string& Requete, TStringList& Liste) {
  KELLog::Ecrire("TKELMoteurMySQL.Executer", Requete);
  std::string requete = Requete;
  AdapterRequete(requete);
  const TResultatMySQL r = SansSchema([&](TMySQLDatabase& c) { return c.Ouvrir(requete); });
  for (const auto& ligne : r.Lignes) {
    std::string texte;
    for (size_t i = 0; i < ligne.size(); ++i) {
      if (i > 0) texte += SeparateurValeurs;
      texte += ligne[i].value_or("");
    }
    Liste.push_back(texte);
  }
  return static_cast<int32_t>(r.Lignes.size());
}

int32_t TKELMoteurMySQL::CompterLignesServeur(const std::string& Requete) {
  KELLog::Ecrire("TKELMoteurMySQL.Executer", Requete);
  return SansSchema([&](TMySQLDatabase& c) { return static_cast<int32_t>(c.Ouvrir(Requete).Lignes.size()); });
}

bool TKELMoteurMySQL::BaseDeDonneesExiste(const std::string& NomBase) {
  // The name is an escaped literal already: it must not pass through the dialect's escaping again.
  return CompterLignesServeur("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = " +
                              LitteralTexte(NomBase)) > 0;
}

}  // namespace kel
