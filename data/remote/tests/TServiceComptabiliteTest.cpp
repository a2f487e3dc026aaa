// The tests' accounting service: a generic grpc++ callback service that decodes each request with the
// generated classes and answers from SQLite files.
#include "data/remote/tests/TServiceComptabiliteTest.h"

#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/security/server_credentials.h>
#include <mysql.h>
#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "KELServiceComptabilite.pb.h"
#include "data/KELFichierStruct.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/engines/TLiteConnection.h"
#include "data/remote/KELConversionsGRPC.h"
#include "data/remote/web/tests/PortRetenu.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

std::string DossierTemporaireService(const char* prefixe) {
  static std::atomic<int> compteur{0};
  auto d = fs::temp_directory_path() /
           (std::string(prefixe) + std::to_string(::getpid()) + "_" + std::to_string(++compteur));
  fs::create_directories(d);
  return d.string();
}

std::string LireTout(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Commande(const std::string& ligne) {
  if (std::system((ligne + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("échec de : " + ligne);
}

// TIMESTAMP('y-m-d h:m:s') of the MySQL dialect, for the statements a "MySQL" server receives: the ISO text
// SQLite compares with the stored dates.
void TimestampMySQL(sqlite3_context* ctx, int, sqlite3_value** args) {
  const unsigned char* t = sqlite3_value_text(args[0]);
  int a = 0, mo = 0, j = 0, h = 0, mi = 0, s = 0;
  if (t == nullptr || std::sscanf(reinterpret_cast<const char*>(t), "%d-%d-%d %d:%d:%d", &a, &mo, &j, &h, &mi, &s) < 3) {
    sqlite3_result_null(ctx);
    return;
  }
  char texte[32];
  std::snprintf(texte, sizeof texte, "%04d-%02d-%02d %02d:%02d:%02d", a, mo, j, h, mi, s);
  sqlite3_result_text(ctx, texte, -1, SQLITE_TRANSIENT);
}

// The structure files' name of a column's declared type, and its size ("VARCHAR(10)" gives VARCHAR, 10).
std::pair<std::string, int> TypeStructure(const char* Declare) {
  std::string t = Declare ? Declare : "";
  int taille = 0;
  const size_t p = t.find('(');
  if (p != std::string::npos) {
    taille = std::atoi(t.c_str() + p + 1);
    t = t.substr(0, p);
  }
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (t == "BIT" || t == "BOOLEAN") return {"BOOLEAN", 0};
  if (t == "TEXT" || t.empty()) return {"MEMO", 0};
  if (t == "DATETIME" || t == "DATE" || t == "TIMESTAMP") return {"TIMESTAMP", 0};
  if (t == "REAL" || t == "DOUBLE" || t == "FLOAT") return {"FLOAT", 0};
  if (t == "INT") return {"INTEGER", 0};
  return {t, taille};
}

// A database name as a schema name of the forwarding mode: letters, digits and "_" only, so that no name a
// request carries can leave the identifier.
std::string SchemaSur(const std::string& Nom) {
  std::string n;
  for (char c : Nom)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') n += c;
  return n;
}

// An SQL failure, answered as status 13.
struct ERequete : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

TCertificatsTest::TCertificatsTest() : FDossier(DossierTemporaireService("kel_ac_")) {
  const std::string d = FDossier;
  const std::string cle = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
  Commande("openssl req -x509 " + cle + " -days 2 -subj /CN=kel-test-ca -keyout " + d + "/ac.key -out " + d + "/ac.pem");
  Commande("openssl req -x509 " + cle + " -days 2 -subj /CN=kel-autre-ca -keyout " + d + "/autre-ac.key -out " + d +
           "/autre-ac.pem");
  Commande("openssl req " + cle + " -subj /CN=localhost -keyout " + d + "/serveur.key -out " + d + "/serveur.csr");
  std::ofstream(d + "/ext.cnf") << "subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n";
  Commande("openssl x509 -req -in " + d + "/serveur.csr -CA " + d + "/ac.pem -CAkey " + d + "/ac.key -CAcreateserial -days 2 -extfile " +
           d + "/ext.cnf -out " + d + "/serveur.pem");
  std::ofstream(d + "/ext-autre.cnf") << "subjectAltName=DNS:autre.invalid\nextendedKeyUsage=serverAuth\n";
  Commande("openssl x509 -req -in " + d + "/serveur.csr -CA " + d + "/ac.pem -CAkey " + d + "/ac.key -CAcreateserial -days 2 -extfile " +
           d + "/ext-autre.cnf -out " + d + "/autre-nom.pem");
}

TCertificatsTest::~TCertificatsTest() {
  std::error_code ec;
  fs::remove_all(FDossier, ec);
}

struct TServiceComptabiliteTest::TImpl : public grpc::CallbackGenericService {
  TOptions Options;
  std::string Dossier;
  std::unique_ptr<grpc::Server> Serveur;
  int Port = 0;
  test::TPortRetenu PortRetenu;  // from the stop on
  std::atomic<bool> Arrete{false};  // the in-process calls find the service gone too

  // False when the server was stopped already.
  bool Arreter() {
    Arrete = true;
    if (!Serveur) return false;
    Serveur->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(2));
    Serveur->Wait();
    Serveur.reset();
    return true;
  }

  struct TReglage {
    int Code = 0;
    std::string Message;
    int Fois = 0;
    int DelaiMs = 0;
    bool Brute = false;
    std::string Octets;
    bool Gzip = false;
  };
  mutable std::mutex Verrou;  // settings and log
  // Wakes the calls held by a delay when the settings are removed (Generation counts the removals).
  std::condition_variable FinDelais;
  uint64_t Generation = 0;
  std::map<std::string, TReglage> Reglages;
  std::vector<TAppelRecu> JournalAppels;
  std::map<std::string, int> Recus;  // calls per method, counted on arrival
  std::function<void(const std::string&)> RappelArrivee;

  std::mutex VerrouBases;  // the SQLite connections
  std::map<std::string, std::unique_ptr<TLiteConnection>> Bases;
  std::string DerniereBase;

  // Forwarding mode: one connection per schema; the schemas this service made (dropped with it).
  std::map<std::string, std::unique_ptr<TMySQLDatabase>> BasesMySQL;
  std::set<std::string> SchemasCrees;

  bool Transfert() const { return Options.MySQL.has_value(); }

  std::string Schema(const std::string& nom) {
    std::string n = nom.empty() ? DerniereBase : nom;
    if (n.empty()) n = "DEFAUT";
    DerniereBase = n;
    const std::string schema = SchemaDe(n);
    if (schema.empty()) throw ERequete("nom de base invalide : " + n);
    return schema;
  }

  std::string SchemaDe(const std::string& nom) const {
    for (const auto& [base, schema] : Options.MySQL->Schemas)
      if (strcasecmp(base.c_str(), nom.c_str()) == 0) return SchemaSur(schema);
    return SchemaSur(Options.MySQL->Prefixe + nom);
  }

  std::unique_ptr<TMySQLDatabase> ConnexionMySQL(const std::string& schema) const {
    auto c = std::make_unique<TMySQLDatabase>();
    c->SetHost(Options.MySQL->Hote);
    c->SetPort(Options.MySQL->Port);
    c->SetUserName(Options.MySQL->Utilisateur);
    c->SetUserPassword(Options.MySQL->MotDePasse);
    c->SetDatabaseName(schema);
    return c;
  }

  TMySQLDatabase& BaseMySQL(const std::string& nom) {
    const std::string schema = Schema(nom);
    auto& b = BasesMySQL[schema];
    if (!b) {
      b = ConnexionMySQL(schema);
      try {
        b->Connect();
      } catch (const std::exception& e) {
        BasesMySQL.erase(schema);
        throw ERequete(e.what());
      }
    }
    return *b;
  }

  void CreerSchemaMySQL(const std::string& nom) {
    const std::string schema = Schema(nom);
    if (SchemasCrees.count(schema)) return;
    ConnexionMySQL("")->Executer("CREATE DATABASE IF NOT EXISTS `" + schema + "`");
    if (!Options.MySQL->Prefixe.empty()) SchemasCrees.insert(schema);
  }

  void SupprimerSchemasMySQL() {
    BasesMySQL.clear();
    for (const auto& schema : SchemasCrees) {
      try {
        ConnexionMySQL("")->Executer("DROP DATABASE IF EXISTS `" + schema + "`");
      } catch (const std::exception&) {
        // A server already gone keeps nothing to drop.
      }
    }
    SchemasCrees.clear();
  }

  bool Existe(const std::string& nom) {
    if (!Transfert()) return fs::exists(Dossier + "/" + nom + ".db");
    const std::string schema = SchemaDe(nom);
    return !ConnexionMySQL("")
                ->Ouvrir("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + schema + "'")
                .Lignes.empty();
  }

  // The forwarding mode's statements: a server error is an SQL failure.
  int32_t ExecuterMySQL(const std::string& nom, const std::string& sql, uint64_t* dernierId = nullptr) {
    try {
      return static_cast<int32_t>(BaseMySQL(nom).Executer(sql, dernierId));
    } catch (const ERequete&) {
      throw;
    } catch (const std::exception& e) {
      throw ERequete(e.what());
    }
  }

  pb::TResultatSelect SelectMySQL(const std::string& nom, const std::string& sql, bool proprietes) {
    TResultatMySQL res;
    try {
      res = BaseMySQL(nom).Ouvrir(sql);
    } catch (const ERequete&) {
      throw;
    } catch (const std::exception& e) {
      throw ERequete(e.what());
    }
    pb::TResultatSelect r;
    for (const auto& c : res.Colonnes) {
      r.add_champ(c.Nom);
      if (proprietes) {
        auto* p = r.add_proprietes();
        // A BIT column is a boolean of the structure files ("BOOLEAN"), as the SQLite side names it too; the
        // client builds its field from this name, and a large integer would read back as "1"/"0".
        std::string type = "VARCHAR";
        try {
          type = c.TypeServeur == MYSQL_TYPE_BIT ? "BOOLEAN" : KELFichierStruct::NomTypeChamp(c.TypeChamp);
        } catch (const std::exception&) {
        }
        p->set_datatype(type);
        p->set_displaylabel(c.Nom);
        p->set_fieldname(c.Nom);
        p->set_size(type == "VARCHAR" ? c.Taille : 0);
        p->set_required(false);
      }
    }
    for (const auto& l : res.Lignes) {
      auto* ligne = r.add_listevaleurs();
      for (const auto& v : l) ligne->add_valeurs(v.value_or(""));
    }
    return r;
  }

  TLiteConnection& Base(const std::string& nom) {
    std::string n = nom.empty() ? DerniereBase : nom;
    if (n.empty()) n = "DEFAUT";
    auto& b = Bases[n];
    if (!b) {
      b = std::make_unique<TLiteConnection>();
      b->SetDatabase(Dossier + "/" + n + ".db");
      b->Connect();
      if (Options.TypeMoteur == TTypeMoteur::MySQL) {
        sqlite3_create_function(b->Handle(), "TIMESTAMP", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                TimestampMySQL, nullptr, nullptr);
      }
    }
    DerniereBase = n;
    return *b;
  }

  int32_t Executer(const std::string& nom, const std::string& sql) {
    if (Transfert()) return ExecuterMySQL(nom, sql);
    try {
      auto& b = Base(nom);
      if (Options.TypeMoteur == TTypeMoteur::MySQL) {
        b.ExecuterInstruction(sql);
        return sqlite3_changes(b.Handle());
      }
      return TKELMoteurJet::ExecuterTexteJet(b, sql);
    } catch (const std::exception& e) {
      throw ERequete(e.what());
    }
  }

  pb::TResultatSelect Select(const std::string& nom, const std::string& sql, bool proprietes) {
    if (Transfert()) return SelectMySQL(nom, sql, proprietes);
    auto& b = Base(nom);
    std::string texte = sql;
    if (Options.TypeMoteur != TTypeMoteur::MySQL) TKELMoteurJet::AdapterStockage(texte);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(b.Handle(), texte.c_str(), -1, &st, nullptr) != SQLITE_OK)
      throw ERequete(sqlite3_errmsg(b.Handle()));
    pb::TResultatSelect r;
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
      r.add_champ(sqlite3_column_name(st, i));
      if (proprietes) {
        auto* p = r.add_proprietes();
        const auto [type, taille] = TypeStructure(sqlite3_column_decltype(st, i));
        p->set_datatype(type);
        p->set_displaylabel(sqlite3_column_name(st, i));
        p->set_fieldname(sqlite3_column_name(st, i));
        p->set_size(taille);
        p->set_required(false);
      }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      auto* ligne = r.add_listevaleurs();
      for (int i = 0; i < n; ++i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        ligne->add_valeurs(t ? reinterpret_cast<const char*>(t) : "");
      }
    }
    std::string erreur = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(b.Handle());
    sqlite3_finalize(st);
    if (!erreur.empty()) throw ERequete(erreur);
    return r;
  }

  std::string DossierDe(const std::string& nomDossier) {
    std::string n;
    for (char c : nomDossier)
      if (c != '\\' && c != '/' && c != '.') n += c;
    auto d = fs::path(Dossier) / "fichiers" / n;
    fs::create_directories(d);
    return d.string();
  }

  static std::string NomSur(const std::string& nom) {
    std::string n;
    for (char c : nom)
      if (c != '\\' && c != '/') n += c;
    return n == ".." ? std::string("_") : n;
  }

  // The answer's bytes; ERequete for an SQL error.
  std::string Traiter(const std::string& methode, const std::string& octets, TAppelRecu& appel) {
    std::lock_guard<std::mutex> v(VerrouBases);
    auto lire = [&](google::protobuf::Message& m) {
      if (!m.ParseFromString(octets)) throw std::invalid_argument("requête illisible");
    };
    auto param = [&](const pb::TParametresConnexion& p) { DepuisProto(p, appel.ParamConnexion); };
    if (methode == "OuvrirConnexion") {
      pb::TOuvertureConnexionParam m;
      lire(m);
      param(m.paramconnexion());
      if (Transfert())
        BaseMySQL(m.ouvertureconnexion().bdd().nombdd());
      else
        Base(m.ouvertureconnexion().bdd().nombdd());
      pb::TMoteur r;
      r.set_typemoteur(static_cast<pb::TTypeMoteur>(Options.TypeMoteur));
      r.set_nomtypemoteur(Options.TypeMoteur == TTypeMoteur::MySQL ? "MySQL" : "KEL");
      r.set_message("");
      return r.SerializeAsString();
    }
    if (methode == "FermerConnexion") {
      pb::TParametresConnexion m;
      lire(m);
      param(m);
      return std::string();
    }
    if (methode == "Existe") {
      pb::TBaseParam m;
      lire(m);
      param(m.paramconnexion());
      pb::TResultatExiste r;
      r.set_resultat(Existe(m.base().nombdd()));
      return r.SerializeAsString();
    }
    if (methode == "ExecuterRequeteSelect" || methode == "RecupererTempsTransmission") {
      pb::TRequeteSelectBDDParam m;
      lire(m);
      param(m.parametresconnexion());
      const auto& q = m.requeteselectbdd().requete();
      appel.Requetes.push_back(q.requete());
      auto debut = std::chrono::steady_clock::now();
      auto r = Select(q.bdd().nombdd(), q.requete(), m.requeteselectbdd().renvoyerinfoschamps());
      if (methode == "ExecuterRequeteSelect") return r.SerializeAsString();
      pb::TTempsTransmission t;
      t.set_tpstransmission(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::steady_clock::now() - debut)
                                                      .count()) +
                            1);
      return t.SerializeAsString();
    }
    if (methode == "Executer" || methode == "ExecuterRequete" || methode == "ExecuterRequeteDelete" ||
        methode == "ExecuterRequeteUpdate" || methode == "ExecuterRequeteInsert") {
      pb::TRequeteBDDParam m;
      lire(m);
      param(m.paramconnexion());
      const auto& q = m.requete();
      appel.Requetes.push_back(q.requete());
      uint64_t dernierId = 0;
      int32_t n = Transfert() ? ExecuterMySQL(q.bdd().nombdd(), q.requete(), &dernierId)
                              : Executer(q.bdd().nombdd(), q.requete());
      if (methode == "Executer") {
        pb::TResultatExecution r;
        r.set_resultat(n);
        return r.SerializeAsString();
      }
      if (methode == "ExecuterRequeteInsert") {
        pb::TResultatInsert r;
        r.set_resultat(Transfert() ? static_cast<int32_t>(dernierId)
                                   : static_cast<int32_t>(sqlite3_last_insert_rowid(Base(q.bdd().nombdd()).Handle())));
        return r.SerializeAsString();
      }
      return std::string();
    }
    if (methode == "BlocTransactionnel") {
      pb::TBlocTransactionnelParam m;
      lire(m);
      param(m.paramconnexion());
      const auto& liste = m.listeblocdetransaction().listebloctransac();
      std::string nom = liste.empty() ? std::string() : liste[0].requete().bdd().nombdd();
      for (const auto& o : liste)
        appel.Requetes.push_back(std::string(pb::TTypeOrdre_Name(o.ordre())) + ":" + o.requete().requete());
      if (Transfert()) {
        // One block, one transaction: a failing order leaves none of the block's writes.
        TMySQLDatabase& b = BaseMySQL(nom);
        ExecuterMySQL(nom, "START TRANSACTION");
        try {
          for (const auto& o : liste) ExecuterMySQL(o.requete().bdd().nombdd(), o.requete().requete());
          ExecuterMySQL(nom, "COMMIT");
        } catch (...) {
          try {
            b.Executer("ROLLBACK");
          } catch (const std::exception&) {
          }
          throw;
        }
        return std::string();
      }
      try {
        Base(nom).Transaction([&] {
          for (const auto& o : liste) Executer(o.requete().bdd().nombdd(), o.requete().requete());
        });
      } catch (const std::exception& e) {
        throw ERequete(e.what());
      }
      return std::string();
    }
    if (methode == "SynchroFermetureDossier") {
      pb::TFermetureDossierParam m;
      lire(m);
      param(m.paramconnexion());
      const auto& f = m.fermeturedossier();
      const std::string d = DossierDe(f.nomdossier());
      if (!f.contenufichier().nomfichier().empty())
        std::ofstream(d + "/" + NomSur(f.contenufichier().nomfichier()), std::ios::binary)
            << f.contenufichier().contenufichier();
      for (const auto& s : f.fichierssupprimes()) fs::remove(d + "/" + NomSur(s));
      return std::string();
    }
    if (methode == "SynchroOuvertureDossier") {
      pb::TOuvertureDossierParam m;
      lire(m);
      param(m.parametresconnexion());
      const auto& o = m.ouverturedossier();
      const std::string d = DossierDe(o.nomdossier());
      pb::TResultatsSynchroOuvertureDossier r;
      std::set<std::string> connus;
      for (const auto& i : o.infosfichiers()) {
        const std::string chemin = d + "/" + NomSur(i.nomfichier());
        connus.insert(NomSur(i.nomfichier()));
        if (!fs::exists(chemin)) r.add_fichiersnontrouves(i.nomfichier());
      }
      for (const auto& e : fs::directory_iterator(d))
        if (!connus.count(e.path().filename().string())) r.add_fichiersarecuperer(e.path().filename().string());
      return r.SerializeAsString();
    }
    if (methode == "SynchroRecuperationFichier") {
      pb::TContenueFichierParam m;
      lire(m);
      param(m.paramconnexion());
      const auto& c = m.contenufichier();
      pb::TContenuFichier r;
      r.mutable_bdd()->CopyFrom(c.bdd());
      r.set_nomdossier(c.nomdossier());
      r.set_nomfichier(c.nomfichier());
      std::string chemin = DossierDe(c.nomdossier()) + "/" + NomSur(c.nomfichier());
      // Without a dossier name (the engine sends the database only) the file is looked for in every dossier.
      if (c.nomdossier().empty() && !fs::exists(chemin)) {
        for (const auto& d : fs::directory_iterator(fs::path(Dossier) / "fichiers")) {
          if (d.is_directory() && fs::exists(d.path() / NomSur(c.nomfichier()))) {
            chemin = (d.path() / NomSur(c.nomfichier())).string();
            break;
          }
        }
      }
      r.set_contenufichier(LireTout(chemin));
      return r.SerializeAsString();
    }
    throw std::out_of_range("méthode inconnue : " + methode);
  }

  class TReacteur : public grpc::ServerGenericBidiReactor {
  public:
    TReacteur(TImpl& Service, grpc::GenericCallbackServerContext* Contexte) : FService(Service), FContexte(Contexte) {
      StartRead(&FRequete);
    }
    void OnReadDone(bool ok) override {
      if (!ok) {
        Finish(grpc::Status(grpc::StatusCode::INTERNAL, "aucune requête"));
        return;
      }
      grpc::Status statut = FService.Repondre(*FContexte, FRequete, FReponse);
      if (statut.ok())
        StartWriteAndFinish(&FReponse, grpc::WriteOptions(), statut);
      else
        Finish(statut);
    }
    void OnDone() override { delete this; }

  private:
    TImpl& FService;
    grpc::GenericCallbackServerContext* FContexte;
    grpc::ByteBuffer FRequete, FReponse;
  };

  grpc::ServerGenericBidiReactor* CreateReactor(grpc::GenericCallbackServerContext* ctx) override {
    return new TReacteur(*this, ctx);
  }

  grpc::Status Repondre(grpc::GenericCallbackServerContext& ctx, grpc::ByteBuffer& requete,
                        grpc::ByteBuffer& reponse) {
    TAppelRecu appel;
    appel.Chemin = ctx.method();
    for (const auto& [cle, valeur] : ctx.client_metadata()) {
      std::string c(cle.data(), cle.size());
      if (c == "authorization") appel.Autorisation.assign(valeur.data(), valeur.size());
      if (c == "user-agent") appel.UserAgent.assign(valeur.data(), valeur.size());
    }
    std::string octets;
    std::vector<grpc::Slice> tranches;
    if (requete.Dump(&tranches).ok())
      for (const auto& t : tranches) octets.append(reinterpret_cast<const char*>(t.begin()), t.size());
    bool gzip = false;
    const TReponseDirecte r = Servir(std::move(appel), octets, &gzip);
    if (gzip) ctx.set_compression_algorithm(GRPC_COMPRESS_GZIP);
    grpc::Slice tranche(r.Octets);
    reponse = grpc::ByteBuffer(&tranche, 1);
    return r.Code == 0 ? grpc::Status::OK : grpc::Status(static_cast<grpc::StatusCode>(r.Code), r.Message);
  }

  // One call, whichever way it came (its path in appel.Chemin): the method's settings, its delay, the
  // answer or the status, and the log.
  TReponseDirecte Servir(TAppelRecu appel, const std::string& octets, bool* gzip) {
    appel.Methode = appel.Chemin.substr(appel.Chemin.rfind('/') + 1);
    TReglage reglage;
    uint64_t generation = 0;
    {
      std::lock_guard<std::mutex> v(Verrou);
      generation = Generation;
      ++Recus[appel.Methode];
      auto it = Reglages.find(appel.Methode);
      if (it != Reglages.end()) {
        reglage = it->second;
        if (it->second.Code != 0 && it->second.Fois > 0 && --it->second.Fois == 0) it->second.Code = 0;
      }
    }
    *gzip = reglage.Gzip;
    std::function<void(const std::string&)> rappel;
    {
      std::lock_guard<std::mutex> v(Verrou);
      rappel = RappelArrivee;
    }
    if (rappel) rappel(appel.Methode);
    if (reglage.DelaiMs > 0) {
      std::unique_lock<std::mutex> v(Verrou);
      FinDelais.wait_for(v, std::chrono::milliseconds(reglage.DelaiMs), [&] { return Generation != generation; });
    }

    TReponseDirecte r;
    try {
      r.Octets = Traiter(appel.Methode, octets, appel);
    } catch (const ERequete& e) {
      r.Code = static_cast<int>(grpc::StatusCode::INTERNAL);
      r.Message = std::string("Requête en erreur : ") + e.what();
    } catch (const std::exception& e) {
      r.Code = static_cast<int>(grpc::StatusCode::UNIMPLEMENTED);
      r.Message = e.what();
    }
    if (reglage.Code != 0) {
      r.Code = reglage.Code;
      r.Message = reglage.Message;
    }
    if (reglage.Brute) r.Octets = reglage.Octets;
    {
      std::lock_guard<std::mutex> v(Verrou);
      JournalAppels.push_back(std::move(appel));
    }
    return r;
  }
};

TServiceComptabiliteTest::TServiceComptabiliteTest(TOptions Options) : FImpl(std::make_unique<TImpl>()) {
  if (Options.MySQL) Options.TypeMoteur = TTypeMoteur::MySQL;
  FImpl->Options = Options;
  FImpl->Dossier = DossierTemporaireService("kel_service_");
  std::shared_ptr<grpc::ServerCredentials> identite;
  if (Options.Certificats) {
    grpc::SslServerCredentialsOptions ssl;
    ssl.pem_key_cert_pairs.push_back(
        {LireTout(Options.Certificats->FichierCle()),
         LireTout(Options.CertificatAutreNom ? Options.Certificats->FichierCertificatAutreNom()
                                             : Options.Certificats->FichierCertificat())});
    identite = grpc::SslServerCredentials(ssl);
  } else {
    identite = grpc::InsecureServerCredentials();
  }
  grpc::ServerBuilder b;
  b.AddListeningPort("127.0.0.1:" + std::to_string(Options.Port), identite, &FImpl->Port);
  b.RegisterCallbackGenericService(FImpl.get());
  b.SetMaxReceiveMessageSize(-1);
  b.SetMaxSendMessageSize(-1);
  FImpl->Serveur = b.BuildAndStart();
  if (!FImpl->Serveur || FImpl->Port == 0) throw std::runtime_error("le service de test ne démarre pas");
}

TServiceComptabiliteTest::~TServiceComptabiliteTest() {
  FImpl->Arreter();
  {
    std::lock_guard<std::mutex> v(FImpl->VerrouBases);
    FImpl->Bases.clear();
    if (FImpl->Transfert()) FImpl->SupprimerSchemasMySQL();
  }
  std::error_code ec;
  fs::remove_all(FImpl->Dossier, ec);
}

int TServiceComptabiliteTest::Port() const { return FImpl->Port; }

std::string TServiceComptabiliteTest::Adresse(const std::string& Chemin) const {
  return (FImpl->Options.Certificats ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(FImpl->Port) +
         Chemin;
}

void TServiceComptabiliteTest::Arreter() {
  if (!FImpl->Arreter()) return;
  FImpl->PortRetenu = test::TPortRetenu::ApresArret(FImpl->Port);
}

TServiceComptabiliteTest::TReponseDirecte TServiceComptabiliteTest::AppelerDirectement(const std::string& Chemin,
                                                                                      const std::string& Octets) {
  if (FImpl->Arrete) return TReponseDirecte{-1, std::string(), std::string()};
  TAppelRecu appel;
  appel.Chemin = Chemin;
  bool gzip = false;
  return FImpl->Servir(std::move(appel), Octets, &gzip);
}

void TServiceComptabiliteTest::DefinirStatut(const std::string& Methode, int Code, const std::string& Message,
                                             int Fois) {
  std::lock_guard<std::mutex> v(FImpl->Verrou);
  auto& r = FImpl->Reglages[Methode];
  r.Code = Code;
  r.Message = Message;
  r.Fois = Fois;
}

void TServiceComptabiliteTest::SurArrivee(std::function<void(const std::string& Methode)> Rappel) {
  std::lock_guard<std::mutex> v(FImpl->Verrou);
  FImpl->RappelArrivee = std::move(Rappel);
}

void TServiceComptabiliteTest::DefinirDelai(const std::string& Methode, int Ms) {
  std::lock_guard<std::mutex> v(FImpl->Verrou);
  FImpl->Reglages[Methode].DelaiMs = Ms;
}

void TServiceComptabiliteTest::DefinirReponseBrute(const std::string& Methode, const std::string& Octets) {
  std::lock_guard<std::mutex> v(FImpl->Verrou);
  FImpl->Reglages[Methode].Brute = true;
  FImpl->Reglages[Methode].Octets = Octets;
}

void TServiceComptabiliteTest::DefinirCompression(const std::string& Methode) {
  std::lock_guard<std::mutex> v(FImpl->Verrou);
  FImpl->Reglages[Methode].Gzip = true;
}

void TServiceComptabiliteTest::RetirerReglages() {
  {
    std::lock_guard<std::mutex> v(FImpl->Verrou);
    FImpl->Reglages.clear();
    ++FImpl->Generation;
  }
  FImpl->FinDelais.notify_all();
}

std::vector<TAppelRecu> TServiceComptabiliteTest::Journal() const {
  std::lock_guard<std::mutex> v(FImpl->Verrou);
  return FImpl->JournalAppels;
}

int TServiceComptabiliteTest::AppelsRecus(const std::string& Methode) const {
  std::lock_guard<std::mutex> v(FImpl->Verrou);
  auto it = FImpl->Recus.find(Methode);
  return it == FImpl->Recus.end() ? 0 : it->second;
}

void TServiceComptabiliteTest::ViderJournal() {
  std::lock_guard<std::mutex> v(FImpl->Verrou);
  FImpl->JournalAppels.clear();
}

void TServiceComptabiliteTest::ExecuterLocalement(const std::string& NomBDD, const std::string& Requete) {
  std::lock_guard<std::mutex> v(FImpl->VerrouBases);
  if (FImpl->Transfert()) {
    FImpl->CreerSchemaMySQL(NomBDD);
    FImpl->BaseMySQL(NomBDD).Executer(Requete);
    return;
  }
  FImpl->Base(NomBDD).ExecuterTexte(Requete);
}

std::string TServiceComptabiliteTest::DossierFichiers() const { return FImpl->Dossier + "/fichiers"; }

}  // namespace kel
