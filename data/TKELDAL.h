// The abstract database engine: the interface every engine implements (Jet, MySQL, SQLite, the remote
// accounting service) and the toolbox they share. The toolbox turns a dataset's rows into SQL (SELECT,
// INSERT, UPDATE, DELETE, detail and key-list SELECTs), renders field values as SQL literals under the
// structure file's NULL rules, reads text values back into fields, quotes names per engine and applies the
// generic rewrites of a statement written in the Jet dialect.
//
// An engine is linked to at most one database object (TKELDataBase::SetMoteur) and receives its work from
// that object, from the datasets and from the procedural API. It is used from the thread that owns its
// database; the base holds no lock. Engines are created through their class reference (TTypeMoteurKEL) and
// configured by TKELDataBase::CreerMoteur; an engine class that is not built yet cannot be created.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/TKELDALException.h"
#include "foundation/KELTypes.h"

namespace kel {

class TField;
class TMemTable;
class TKELDataBase;
class TKELDataSet;
class TKELDAL;

// The values of a row, one element per field.
using TValeursChamps = std::vector<Variant>;

// One parameter of a parameterised statement.
struct TChampValeur {
  std::string Parametre;
  std::string Champ;
  Variant Valeur;
};

// A parameterised statement as the engines receive it from the table dataset and the SQL builder.
struct TKELQueryInfos {
  std::string Chaine;
  std::vector<TChampValeur> ChampsValeurs;
  TStringList Tables;
};

// Time-out classes of the remote service's calls: 10, 30, 60 and 90 seconds.
enum TTimeOut { tmCourt, tmNormal, tmLong, tmTresLong };

// The engine classes the layer tells apart.
enum TGenreMoteur { gmJet, gmMySQL, gmSQLite, gmWebService };

// What TKELDataBase::CreerMoteur gives a new engine, chosen by the engine's class: each engine applies the
// items it receives and leaves its own defaults for the others.
struct TConfigurationMoteur {
  std::optional<std::string> MotDePasse;
  std::optional<std::string> Source;         // Jet and SQLite: the database file
  std::optional<std::string> Serveur;        // MySQL: the host
  std::optional<int32_t> Port;               // MySQL: absent keeps the engine's default port
  std::optional<std::string> NomBase;        // MySQL, SQLite, remote service: the database name
  std::optional<std::string> Utilisateur;    // MySQL
  std::optional<std::string> Url;            // remote service
  std::optional<std::string> BaseReference;  // remote service
  std::optional<int32_t> TypeService;        // remote service: 0 JSON, 1 gRPC (the "Service" setting)
  std::optional<bool> AffichageErreurConnexion;  // remote service
  std::optional<bool> NomBaseRenomme;            // remote service: the name is not the database's own
};

// The class reference of an engine (TTypeMoteurKEL): which class, and how to create one.
// Engine classes register their constructor once (Enregistrer); an unregistered class raises a clear
// TKELDALException when an engine of it is to be created.
class TTypeMoteurKEL {
public:
  using TFabrique = std::function<std::unique_ptr<TKELDAL>()>;

  TTypeMoteurKEL() = default;  // no class
  TTypeMoteurKEL(TGenreMoteur Genre, TFabrique Fabrique)
      : FGenre(Genre), FFabrique(std::move(Fabrique)), FAssigne(true) {}

  // The registered class of each kind (its constructor may still be missing).
  static TTypeMoteurKEL Jet() { return DeGenre(gmJet); }
  static TTypeMoteurKEL MySQL() { return DeGenre(gmMySQL); }
  static TTypeMoteurKEL SQLite() { return DeGenre(gmSQLite); }
  static TTypeMoteurKEL WebService() { return DeGenre(gmWebService); }
  static TTypeMoteurKEL DeGenre(TGenreMoteur Genre);
  // Registers the constructor of a kind's engine class (process-wide, replaces an earlier one).
  static void Enregistrer(TGenreMoteur Genre, TFabrique Fabrique);
  // The constructor registered for a kind (empty when none): what one that replaces it for a while puts back.
  static TFabrique Enregistree(TGenreMoteur Genre);

  bool Assigne() const { return FAssigne; }
  TGenreMoteur Genre() const { return FGenre; }
  // "TKELMoteurJet", "TKELMoteurMySQL", "TKELMoteurSQLite" or "TKELMoteurWebService".
  std::string NomClasse() const;
  // A new engine of the class, without owner; "Le moteur "%s" n'est pas disponible dans cette version !"
  // when the class has no constructor.
  std::unique_ptr<TKELDAL> Creer() const;

  bool operator==(const TTypeMoteurKEL& Autre) const { return FAssigne == Autre.FAssigne && FGenre == Autre.FGenre; }

private:
  TGenreMoteur FGenre = gmJet;
  TFabrique FFabrique;
  bool FAssigne = false;
};

// What the layer asks of the remote service engine beside the abstract operations.
class IKELMoteurWebService {
public:
  virtual ~IKELMoteurWebService() = default;
  virtual bool GetConnecte() const = 0;
  // True when the database behind the service is a MySQL one; raises "La base de données n'est pas
  // connectée !" when the engine is not connected.
  virtual bool GetBaseMySQL() const = 0;
  virtual std::string NomBaseDeDonnees() const = 0;
  // Sends a statement exactly as given, without the engine's dialect rules (the SQL builder's texts).
  // The remote engine implements it; the default is the abstract call's error.
  virtual void EnvoyerRequeteSansAdaptation(const std::string&) { throw EAbstractError("Erreur abstraite"); }
  // The dossier files kept by the service (the remote engine implements them; the defaults are the abstract
  // call's error). Contents are UTF-8 texts; RecevoirFichier gives them as the service sent them (Base64
  // lines of their UTF-8 bytes), or nothing when the file could not be fetched (the user has been warned):
  // an empty text is a file the service holds empty. File lists are names each followed by ";".
  virtual std::string ObtenirFichiersModifies(const std::string&, const TStringList&, const TStringList&,
                                              const std::vector<std::string>&, std::string&) {
    throw EAbstractError("Erreur abstraite");
  }
  virtual std::optional<std::string> RecevoirFichier(const std::string&) { throw EAbstractError("Erreur abstraite"); }
  virtual void EnvoyerFichiers(const std::string&, const std::string&, const std::string&, const std::string&) {
    throw EAbstractError("Erreur abstraite");
  }
  // Sends what is queued, then ends the session the service keeps for this workstation (when the firm's
  // commons close). The remote engine implements it; the default is the abstract call's error.
  virtual void FermerConnexionService() { throw EAbstractError("Erreur abstraite"); }
};

// The first row of a SELECT read without a dataset: the result's column names and that row's values, as the
// engine returns them (texts keep their trailing blanks). Trouve is false when the statement gave no row.
struct TEnregistrementLu {
  bool Trouve = false;
  std::vector<std::string> Colonnes;
  std::vector<Variant> Valeurs;
  // The value of the column of that name (ASCII letter case ignored); Null when no row or no such column.
  const Variant& Valeur(const std::string& Colonne) const;
};

class TKELDAL {
public:
  TKELDAL();
  virtual ~TKELDAL();
  TKELDAL(const TKELDAL&) = delete;
  TKELDAL& operator=(const TKELDAL&) = delete;

  // Component name (used in messages).
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Valeur) { FName = Valeur; }

  int32_t NbEnregLecture() const { return FNbEnregLecture; }
  void SetNbEnregLecture(int32_t Valeur) { FNbEnregLecture = Valeur; }
  bool GestionCaractereEchappement() const { return FGestionCaractereEchappement; }
  void SetGestionCaractereEchappement(bool Valeur) { FGestionCaractereEchappement = Valeur; }
  bool BlocTransactionnelActif() const { return FBlocTransactionnelActif; }
  bool BlocSynchronisationActif() const { return FBlocSynchronisationActif; }
  bool RequeteDejaAdaptee() const { return FRequeteDejaAdaptee; }
  void SetRequeteDejaAdaptee(bool Valeur) { FRequeteDejaAdaptee = Valeur; }

  // The linked database (set by TKELDataBase::SetMoteur), null when none.
  TKELDataBase* KELDataBaseReliee() const { return FKELDataBaseReliee; }
  // The synchronisation mirror, null when none; owned by the engine while it is set.
  TKELDataBase* KELDatabaseSynchro() const { return FKELDatabaseSynchro.get(); }

  // Inside the current write block, inserted rows need not return their auto-increment value.
  bool ChampAutoAIgnorer = false;
  // The write in progress was already copied to the mirror.
  bool SynchroEffectuee = false;

  // ---- Operations every engine implements -----------------------------------------------------------
  virtual int32_t Executer(const std::string& Requete) = 0;
  virtual int32_t Executer(const std::string& Requete, TStringList& Liste) = 0;
  virtual void AdapterRequete(std::string& Requete) = 0;
  virtual void ChargerResultat(TKELDataSet& DataSet, bool CreerChampsPersistants) = 0;
  // Base: KELAdaptationSQL::RemplacerConditionNull.
  virtual void AdapterRequeteGeneree(std::string& Requete);
  // True when AdapterRequeteGeneree and NomParametreReference depend on their arguments only, never on the
  // engine's state (connection, server kind): the partial-loading SELECT of a table is then made once for
  // every engine of the class. An engine overriding either of them says again what holds for it.
  virtual bool AdaptationSansEtat() const { return false; }
  // The literal of a text column's value, Litteral being its Jet literal. Base: Litteral. The engines whose
  // storage step writes a date-time text in their date form keep a text column's text as it is given.
  virtual std::string LitteralTexteColonne(const std::string& Valeur, const std::string& Litteral) const;
  // Year, month and day all 0 mean a time of day without date.
  virtual std::string FormaterDateHeure(uint16_t Annee, uint16_t Mois, uint16_t Jour, TDateTime DateHeure) = 0;
  virtual void DebutBlocTransactionnel() = 0;
  virtual void FinBlocTransactionnel() = 0;
  // Ends the write block without keeping what it holds: the writes it held back are dropped and, on the
  // engines whose block is a store transaction, what it wrote is undone (as AnnulerTransactionEcriture).
  // Base: the block's level undone and the block ended.
  virtual void AnnulerBlocTransactionnel();
  // "Jet", "MySQL", "SQLite" or "WS".
  virtual std::string NomMoteur() const = 0;
  virtual void Rafraichir() = 0;
  virtual void OuvrirConnexion() = 0;
  virtual void FermerConnexion() = 0;
  virtual void CreerTable(bool AjouterIndex, TMemTable& Source, TKELDataSet& Destination) = 0;
  virtual void DetruireTable(TKELDataSet& DataSet) = 0;
  virtual void OuvrirTable(TKELDataSet& DataSet) = 0;
  virtual void ViderTable(const std::string& Table) = 0;
  // ValeurChamps null: the dataset's current values.
  virtual void Ajouter(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) = 0;
  virtual void Modifier(TKELDataSet& DataSet, const std::string& ChampsModifies,
                        const TStringList& ChampsClePrimaireModifies, const TValeursChamps& ModifiesValeurChamps) = 0;
  // Ajouter's insert of the row Rangee of the dataset (one value a field, NULL where the row has none) on the
  // engine's bound way, the dataset left as it is: AutoInc gets the row's auto-increment number (0 without
  // such a field). Avant runs once the way is known to take the row, before the engine traces its insert.
  // False, with nothing written and Avant not run, where Ajouter would take another way (the trace on, a write
  // block, a value the bound way does not take) and on an engine without that way.
  virtual bool AjouterRangee(TKELDataSet& /*DataSet*/, const TValeursChamps& /*Rangee*/, int32_t& /*AutoInc*/,
                             const std::function<void()>& /*Avant*/) {
    return false;
  }
  virtual void Supprimer(TKELDataSet& DataSet) = 0;
  virtual void EnvoyerRequete(const std::string& Requete) = 0;
  virtual void EnvoyerRequeteParametree(const TKELQueryInfos& QueryInfos) = 0;
  virtual void ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants,
                           bool ForcerAdapterRequete, bool ForcerSynchrone, bool ForcerEnvoi) = 0;
  virtual int32_t ExecuterSQLInsert(TKELDataSet& DataSet, const std::string& Requete, bool RenvoyerAutoInc) = 0;
  // Null when the engine cannot load partially; the engine keeps ownership.
  virtual TMemTable* ObtenirDataSetReference(TKELDataSet& DataSet, const std::string& ChampsClePrimaire) = 0;
  virtual bool BaseDeDonneesExiste(const std::string& NomBase) = 0;
  virtual void ObtenirListeTables(TStringList& Liste) = 0;
  virtual void RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                                     const TValeursChamps& ValeursCle) = 0;
  virtual void RecupererEnregistrements(TKELDataSet& DataSet, TMemTable& Reference,
                                        const std::string& ChampsClePrimaire,
                                        const TStringList& ValeurClesPrimaires) = 0;
  virtual bool ChargerEnregistrement(TKELDataSet& DataSet, const std::string& ChampsIndex,
                                     const TValeursChamps& KeyValues) = 0;
  virtual Variant ObtenirValeurChamp(TKELDataSet& DataSet, TMemTable& Reference, int32_t NoKELDataSetChamp,
                                     int32_t NoDataSetChamp) = 0;
  virtual int32_t NbEnregFindKey(TKELDataSet& Table) = 0;

  // Applies what CreerMoteur chose for the engine's class.
  virtual void Configurer(const TConfigurationMoteur& Configuration) = 0;
  // A MySQL engine takes the server connection of another MySQL engine, so that both use one connection.
  // Base: refused (only the MySQL engine shares its connection).
  virtual void PartagerConnexion(TKELDAL& Reference);
  // Reads the first row of a SELECT written in the Jet dialect straight from the engine, through the same
  // rewriting a query's opening applies, without building a dataset (a one-row read by key costs a statement
  // step, not a dataset with its fields). False when the engine offers no such reading: the caller then opens
  // a query. Base: false.
  virtual bool LireEnregistrement(const std::string& Requete, TEnregistrementLu& Ligne);
  // Every row of such a SELECT read the same way, each handed to Ligne (its values in the order of the
  // selected columns) in the order the statement gives them: a long read without a dataset. False, with
  // nothing read, when the engine offers no such reading. Base: false.
  using TLecteurLignes = std::function<void(const std::vector<Variant>& Valeurs)>;
  virtual bool LireEnregistrements(const std::string& Requete, const TLecteurLignes& Ligne);
  // ExecuterSQLInsert of a plain "INSERT INTO T (C1,...) VALUES (L1,...)" of literals of the common dialect,
  // without a dataset: on the engines that keep such a statement prepared for its table and columns and bind
  // its literals (the SQLite file engines), storing the row its text stores. Table receives T, AutoInc the
  // new row's value of T's auto-increment column when RenvoyerAutoInc. False when the engine has no such way
  // or the statement is not of that form (nothing is then written): the caller runs it through a query.
  // Base: false.
  virtual bool InsererSansDataSet(const std::string& /*Requete*/, bool /*RenvoyerAutoInc*/, std::string& /*Table*/,
                                  int32_t& /*AutoInc*/) {
    return false;
  }
  // The same for that statement given by its parts, its text never written nor read: Table and Colonnes as it
  // names them, one literal of the common dialect per column. The same row stored, the same refusals (false,
  // nothing written). Base: false.
  virtual bool InsererPartiesSansDataSet(const std::string& /*Table*/, const std::vector<const char*>& /*Colonnes*/,
                                         const std::vector<std::string>& /*Litteraux*/, bool /*RenvoyerAutoInc*/,
                                         int32_t& /*AutoInc*/) {
    return false;
  }
  // The writes an open write block holds back for its next send, and the most one send takes: 0 and 0 on the
  // engines whose block writes each statement as it comes. The remote service's engine over a MySQL server
  // sends its block in calls of OrdresParEnvoiBloc orders: a writer of many rows keeps one block open around
  // them and ends it after whole units of its own (an import, after whole entries), each call then holding
  // whole units.
  virtual size_t OrdresBlocEnAttente() const { return 0; }
  virtual size_t OrdresParEnvoiBloc() const { return 0; }
  // The orders of write blocks the server took since the engine was made (what was sent before a failure
  // stays: the writer knows which of its orders are stored), and whether the open block lost orders to a
  // failed send (its later orders are dropped): 0 and false on the engines above.
  virtual size_t OrdresBlocEnvoyes() const { return 0; }
  virtual bool BlocEnEchec() const { return false; }
  // ---- Store transactions ------------------------------------------------------------------------------
  // A store transaction in levels. DebutTransactionEcriture opens the transaction, or inside one already
  // open on the engine (a write block's included) a savepoint of it, and answers true; false when the
  // engine has none to offer (TransactionEcritureDisponible), and then there is nothing to end. Each level
  // opened is ended once, the inner ones first: FinTransactionEcriture keeps what the innermost level wrote
  // (committed when it is the outer one, else part of the level around it); AnnulerTransactionEcriture
  // undoes it alone, the levels around it going on. A level whose end fails is undone, and the failure
  // raised. After an undo, the datasets open on the linked database over a table the level wrote are read
  // again (closed when that fails) and the record cache of those tables is dropped, so that nothing held
  // in memory shows a row the store no longer has. TTransactionEcriture (data/TTransactionEcriture.h) holds
  // a level for a scope: undone unless validated.
  virtual bool TransactionEcritureDisponible() const { return false; }
  bool DebutTransactionEcriture();
  void FinTransactionEcriture();
  void AnnulerTransactionEcriture();
  // The levels open, the write block's included.
  size_t NiveauxTransactionEcriture() const { return FNiveaux.size(); }
  // The innermost level's own number, never given twice in the process, by any engine (0: none open), and
  // the end of that level (with the levels opened inside it) by its number: nothing when it has ended
  // already (with a level around it, or with its connection), so that one who keeps a level across calls
  // never ends another's, even on an engine made again in the place of a closed one.
  uint64_t NumeroTransactionEcriture() const { return FNiveaux.empty() ? 0 : FNiveaux.back().Numero; }
  void TerminerTransactionEcriture(uint64_t Numero, bool Valider);
  // Action runs once what is written so far is committed: at once when no level is open, else when the
  // outer level commits; it is dropped when a level it was given in is undone. For work on another
  // connection of the store (a worker's), which would wait on the locks of this one's transaction.
  void ApresValidation(std::function<void()> Action);
  // What the engines note of each write while a level is open: the table written (by name, or read from the
  // statement; a statement whose table cannot be told counts for every table).
  void NoterEcriture(const std::string& Table);
  void NoterEcritureRequete(const std::string& Requete);
  // The table an INSERT, REPLACE, UPDATE or DELETE statement writes, or a CREATE, ALTER or DROP TABLE
  // names (brackets, back quotes, double quotes and a schema removed); "" when the statement writes no
  // rows (a SELECT); "*" when the table cannot be told.
  static std::string TableEcrite(const std::string& Requete);

  // ---- Toolbox -----------------------------------------------------------------------------------
  // The text without its trailing blanks and control characters (every byte up to the space).
  static std::string SansBlancsFinaux(const std::string& Texte);
  // Writes a text value into a field by the field's type ("NULL" clears it).
  static void AttribuerValeurChamp(TField& Champ, const std::string& Valeur);
  // SQL literal of a value for a field, under the structure file's NULL rules.
  std::string ValeurChamp(TField& F, const std::string& Valeur, bool GererCaractereEchap);
  std::string RecupererValeurChamp(TField& F, bool GererCaractereEchap);
  std::string ValeurVariant(TField& F, const Variant& Valeur, bool GererCaractereEchap);
  // Names between back quotes for MySQL (or a remote engine over MySQL), else between brackets.
  std::string NomTableMotReserve(const std::string& NomTable) const;
  std::string NomChampMotReserve(const std::string& NomChamp) const;

  std::string ConstruireRequeteSelect(TKELDataSet& DataSet, const std::string& ChampsARemplir, bool Adapter);
  std::string ConstruireRequeteDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                                      const TValeursChamps& ValeursCle);
  std::string ConstruireRequeteRecuperation(TKELDataSet& DataSet, const std::string& ChampsClePrimaire,
                                            const TStringList& ValeurClesPrimaires);
  // The SELECT of partial loading: NbEnregLecture() groups "(K1=:P AND K2=:P)" joined by OR, each parameter
  // named by NomParametreReference; through AdapterRequeteGeneree.
  std::string ConstruireRequeteReference(TKELDataSet& DataSet, const std::string& ChampsClePrimaire);
  // The SELECT of the one row whose fields ChampsIndex (";"-separated) hold KeyValues, "K1=<literal> AND ...";
  // through AdapterRequeteGeneree when Adapter (an engine whose reading adapts by itself passes false).
  std::string ConstruireRequeteCle(TKELDataSet& DataSet, const std::string& ChampsIndex,
                                   const TValeursChamps& KeyValues, bool Adapter);
  std::string ConstruireRequeteInsert(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps);
  // The columns of the dataset's INSERT in order (names quoted by NomChampMotReserve, the auto-increment
  // column left out unless forced) with the literal of each value (from ValeurChamps when given, else from
  // the fields); stops at the first column Ajouter refuses and then answers false.
  bool ParcourirValeursInsert(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps,
                              const std::function<bool(const std::string& Colonne, const std::string& Litteral)>& Ajouter);
  // One value of that INSERT in the form its literal stands for, taken without writing the literal's text
  // (and an engine without reading it back): NULL; an integer (the Booleans' TRUE and FALSE are 1 and 0); the
  // number a literal of digits writes, as those digits ("-12.5", "100"); a text. Any other value comes as
  // its literal itself (a date, whose literal is the engine's own FormaterDateHeure; a value the rules below
  // do not take without the text).
  struct TValeurInsertion {
    enum class TSorte : uint8_t { Litteral, Null, Entier, Nombre, Texte };
    TSorte Sorte = TSorte::Litteral;
    int64_t Entier = 0;
    std::string Texte;      // Nombre: the digits; Litteral: the literal; Texte: the text when Vue is unset
    std::string_view Vue;   // Texte: the text, read in the row's own value (a dataset's row)
    // A Texte's text: the view when one was set, else the text held.
    std::string_view TexteVu() const { return Vue.data() != nullptr ? Vue : std::string_view(Texte); }
  };
  // What an engine keeps beside a plan of these rows for its own way of writing them (its statements, the
  // values of the last row): made by the engine, freed with the plan.
  struct TLiaisonInsertion {
    virtual ~TLiaisonInsertion() = default;
  };
  // A row of that INSERT: its column list ("C1,C2,...", names through NomChampMotReserve) and one value per
  // column.
  struct TLigneInsertion {
    std::string Colonnes;
    std::vector<TValeurInsertion> Valeurs;
    std::unique_ptr<TLiaisonInsertion> Liaison;
  };
  // InsererPartiesSansDataSet with each column's value given as the TValeurInsertion of its literal (that
  // literal neither written nor read): the same row stored, the same refusals. Base: false.
  virtual bool InsererValeursSansDataSet(const std::string& /*Table*/, const std::vector<const char*>& /*Colonnes*/,
                                         const std::vector<TValeurInsertion>& /*Valeurs*/, bool /*RenvoyerAutoInc*/,
                                         int32_t& /*AutoInc*/) {
    return false;
  }
  // ParcourirValeursInsert's columns and values for the row ValeurChamps gives, each value standing for
  // exactly the literal ValeurVariant writes for it (the same NULL rules of the structure file, the same
  // digits, the same text). The columns and each field's rules are read once per dataset and kept until its
  // fields, its table or the database's structure change (with the engine's Liaison); the row is valid until
  // the next call, and its texts while ValeurChamps stays as it is.
  TLigneInsertion& ValeursInsertion(TKELDataSet& DataSet, const TValeursChamps& ValeurChamps);
  // The digits of an amount's literal, as the text way writes them: the amount's text (CurrToStr) read back as
  // a real and that real written with 15 significant digits. An amount of 15 significant digits or fewer is a
  // decimal every real of 15 digits gives back unchanged, so its digits are the amount's own, "." as mark and
  // no trailing zeros; false for a longer one.
  static bool ChiffresMonnaie(Currency Montant, std::string& Chiffres);
  std::string ConstruireRequeteUpdate(TKELDataSet& DataSet, const std::string& ChampsModifies,
                                      const TValeursChamps& ValeurChamps, const TStringList& ChampsClePrimaireModifies);
  std::string ConstruireRequeteDelete(TKELDataSet& DataSet);
  void EnvoyerRequeteInsert(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps);
  void EnvoyerRequeteUpdate(TKELDataSet& DataSet, const std::string& ChampsModifies,
                            const TValeursChamps& ValeurChamps, const TStringList& ChampsClePrimaireModifies);
  void EnvoyerRequeteDelete(TKELDataSet& DataSet);
  void RemplirChamps(TKELDataSet& DataSet, const std::string& ChampsARemplir);
  // ChargerResultat with the dataset prepared (events off, no master, no index maintenance, writable).
  void AlimenterDataSet(TKELDataSet& DataSet, bool CreerChampsPersistants);

  // Marks the write block; "Bloc transactionnel est déjà actif !" when one is open.
  void ActiverBlocTransactionnel();
  void AdapterRequeteJet(std::string& Requete);
  void AdapterRequeteSQLite(std::string& Requete);
  void AdapterRequeteMySQL(std::string& Requete, bool TraduireJet);

  // Synchronisation mirror (effective for a MySQL engine only).
  void ActiverBlocSynchronisation();
  void DesactiverBlocSynchronisation();
  // Gives the engine its mirror (null frees the current one).
  void DefinirKELDatabaseSynchro(std::unique_ptr<TKELDataBase> Miroir);

protected:
  // Set by an engine's AjouterRangee around its reading of the row (ValeursInsertion): the values come from a
  // row given by position, not from the dataset's row being edited, so the NULL rule of an empty text takes the
  // given value for the field's, and a value that only the text way writes (ValeurVariant, which reads the
  // field) sets FRangeeRefusee: the row then goes through the dataset.
  bool FRangeeHorsTampon = false;
  bool FRangeeRefusee = false;
  // Clears the block mark (engines call it when their block ends).
  void DesactiverBlocTransactionnel() { FBlocTransactionnelActif = false; }
  // The write block as a level of the store transaction (engines whose block is one): opened after the
  // block's mark, ended with the block (kept or undone, the levels inside it with it).
  void OuvrirTransactionBloc();
  void TerminerTransactionBloc(bool Valider);
  // The same with the block's mark: set, then the level opened (the mark cleared when it cannot be); the
  // level ended, then the mark cleared, on every way out.
  void OuvrirBlocEtTransaction();
  void FermerBlocEtTransaction(bool Valider);
  // The write block's level (its number; 0: the block holds none).
  uint64_t NiveauBloc() const { return FNiveauBloc; }
  // What an engine with a store transaction does for its levels, numbered from 1 (the transaction) in the
  // order opened: open level Niveau (false when it cannot), keep or undo levels Niveau and above at once.
  virtual bool OuvrirNiveauTransaction(size_t Niveau);
  virtual void ValiderNiveauTransaction(size_t Niveau);
  virtual void AnnulerNiveauTransaction(size_t Niveau);
  // The connection goes away with levels open (the store undoes them): the bookkeeping of every level is
  // dropped, the datasets over the tables they wrote closed when Fermer, else read again.
  void AbandonnerNiveaux(bool Fermer);
  // The same without a word to the database (the engine is being destroyed).
  void OublierNiveaux() {
    FNiveaux.clear();
    FNiveauBloc = 0;
  }

  // ---- What the engines do the same way ------------------------------------------------------------------
  // The database an operation on the dataset works for: the dataset's, else the linked one; null when none.
  TKELDataBase* Base(TKELDataSet* DataSet) const;
  // The name of key field Champ's parameter in group Groupe (from 1) of the reference statement; base: the
  // field's name, then the number ("CODE1").
  virtual std::string NomParametreReference(const std::string& Champ, int32_t Groupe) const;
  // Walks the keys RecupererEnregistrements receives (an entry per row, its values separated by "£¤"): for
  // each row and key field, in order, Definir gets the parameter's name (NomParametreReference), the
  // dataset's field (null when absent) and the value's text (empty when the entry holds fewer values).
  void ParcourirClesReference(
      TKELDataSet& DataSet, const std::string& ChampsClePrimaire, const TStringList& ValeurClesPrimaires,
      const std::function<void(const std::string& Parametre, const TField* Champ, const std::string& Texte)>& Definir);
  // The statement ExecuterSQL runs: Requete through AdapterRequete when the dataset is a query that is not
  // live, or when Forcer; a statement the rules changed is traced under Trace.
  std::string RequeteAExecuter(TKELDataSet& DataSet, const std::string& Requete, bool Forcer, const std::string& Trace);
  // The text a query's opening gives the engine's storage step for Requete: RequeteAExecuter's rules, forced as
  // for a query, then AdapterRequeteGeneree (the engines' one-row reads, LireEnregistrement).
  std::string RequeteOuvertureQuery(const std::string& Requete);
  // Keeps Reference as the dataset's reference dataset, in place of a former one (freed), and returns it.
  template <typename TPointeur>
  static auto GarderReference(std::vector<std::pair<TKELDataSet*, TPointeur>>& References, TKELDataSet& DataSet,
                              std::type_identity_t<TPointeur> Reference) {
    auto* resultat = Reference.get();
    for (auto& [dataSet, existante] : References) {
      if (dataSet == &DataSet) {
        existante = std::move(Reference);
        return resultat;
      }
    }
    References.emplace_back(&DataSet, std::move(Reference));
    return resultat;
  }
  // The reference dataset as the engine's own class; a dataset that this engine did not make raises
  // RefuserReference.
  template <typename TReference>
  TReference& ReferenceDuMoteur(TKELDataSet& DataSet, TMemTable& Reference) const {
    auto* reference = dynamic_cast<TReference*>(&Reference);
    if (reference == nullptr) RefuserReference(DataSet);
    return *reference;
  }
  // "Le jeu de données de référence de la table "%s" n'a pas été créé par le moteur %s !" (NomMoteur).
  [[noreturn]] void RefuserReference(TKELDataSet& DataSet) const;
  // Runs Copier, which appends rows to a detail dataset, with the dataset open and writable; its read-only
  // flag is given back whatever happens.
  static void RemplirTableDetail(TKELDataSet& DataSet, const std::function<void()>& Copier);
  // Runs Ajouter, which appends read rows to the dataset, with auto-increment numbering, versioning and
  // default values off; they are restored, and a row left half-added is cancelled, whatever happens.
  static void AjouterLignesLues(TKELDataSet& DataSet, const std::function<void()>& Ajouter);
  // Gives back, once, a lock the caller holds when the scope ends, however it ends (an engine's shared
  // statement keeps its lock from its taking to the end of its run).
  template <typename TVerrou>
  struct TRenduVerrou {
    TVerrou& Verrou;
    ~TRenduVerrou() {
      if (Verrou.owns_lock()) Verrou.unlock();
    }
  };

private:
  friend class TKELDataBase;

  // What ValeursInsertion keeps of a dataset: each column's field, its place among the dataset's fields, and
  // whether it belongs to the table's key and may hold an empty text (the structure file's rules).
  struct TColonneInsertion {
    TField* Champ = nullptr;
    size_t Position = 0;
    std::string Nom;
    bool Cle = false;
    bool VideAutorise = true;
    // The last date-time the column took as a literal and that literal (the same date comes row after row), the
    // last real it took and its digits.
    bool DateConnue = false;
    double Date = 0;
    std::string LitteralDate;
    bool ReelConnu = false;
    double Reel = 0;
    std::string ChiffresReel;
  };
  struct TPlanInsertion {
    const TKELDataSet* DataSet = nullptr;
    TKELDataBase* Base = nullptr;
    uint64_t VersionStructure = 0;
    uint64_t EmpreinteChamps = 0;  // the stamp of the dataset's list of fields the columns were checked under
    std::string Table;
    size_t NbChamps = 0;
    std::string ChampAutoInc;
    bool AutoIncForce = false;
    bool TextesLitteraux = false;  // texts take the literal way (MySQL's escaped form)
    std::vector<TColonneInsertion> Colonnes;
    TLigneInsertion Ligne;
  };
  // The plan of the dataset, made again when it no longer matches it.
  TPlanInsertion& PlanInsertion(TKELDataSet& DataSet);
  bool PlanValable(TPlanInsertion& Plan, TKELDataSet& DataSet, TKELDataBase* Base, const std::string& Table);
  void ValeurInsertion(TColonneInsertion& Colonne, const Variant& Valeur, bool TextesLitteraux,
                       TValeurInsertion& Sortie);

  // One level of the store transaction: what it wrote and what waits for its commit.
  struct TNiveauEcriture {
    uint64_t Numero = 0;
    bool Toutes = false;
    std::vector<std::string> Tables;
    std::vector<std::function<void()>> ApresValidation;
  };
  // Ends levels Niveau and above: kept (their bookkeeping goes to the level below, their waiting actions run
  // when none remains) or undone (their datasets read again, their actions dropped).
  void TerminerNiveaux(size_t Niveau, bool Valider);
  // The datasets and the record cache of what undone levels wrote.
  void OublierEcritures(const TNiveauEcriture& Niveau, bool Fermer);

  bool EstMoteurMySQL() const;
  // The key condition of an UPDATE (Valeurs given) or a DELETE (current values).
  std::string ConditionCle(TKELDataSet& DataSet, const TValeursChamps* Valeurs,
                           const TStringList* ChampsClePrimaireModifies);

  std::string FName;
  int32_t FNbEnregLecture = 0;
  bool FGestionCaractereEchappement = true;
  TKELDataBase* FKELDataBaseReliee = nullptr;
  std::unique_ptr<TKELDataBase> FKELDatabaseSynchro;
  bool FBlocTransactionnelActif = false;
  bool FBlocSynchronisationActif = false;
  bool FRequeteDejaAdaptee = false;
  std::vector<TNiveauEcriture> FNiveaux;
  uint64_t FNiveauBloc = 0;
  // ValeursInsertion's plans, the latest used first (an import writes a handful of tables in turn).
  std::vector<std::unique_ptr<TPlanInsertion>> FPlansInsertion;
};

}  // namespace kel
