// TKELMoteurSQLite: connection, shared statement, statement routing, loading rows, key-based loading and
// auto-increment values. The rewriting rules are in TKELMoteurSQLiteAdaptation.cpp, the tables and the
// structure refresh in TKELMoteurSQLiteStructure.cpp.
#include "data/engines/TKELMoteurSQLite.h"

#include <algorithm>
#include <chrono>

#include <sqlite3.h>

#include "data/KELBdd.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELLog.h"

// Makes the linker keep this unit, whose static registration nobody else refers to (see CMakeLists.txt).
extern "C" {
int kel_moteur_sqlite_enregistre = 0;
}

namespace kel {

std::string RepertoireDLLSQLite;

namespace {

// The row copy keeps one source position per dataset field.
constexpr int32_t NbMaxChampsSQLite = 1024;

// Engines register themselves: a ".DB" database gets this engine from TTypeMoteurKEL::SQLite().
const bool EnregistreSQLite = [] {
  TTypeMoteurKEL::Enregistrer(gmSQLite, [] { return std::make_unique<TKELMoteurSQLite>(); });
  kel_moteur_sqlite_enregistre = 1;
  return true;
}();

bool CommencePar(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// The table a DROP TABLE statement names (brackets, quotes and IF EXISTS removed); empty when none.
std::string TableDuDropSQLite(const std::string& Requete) {
  const std::string majuscules = UpperCase(Requete);
  size_t p = majuscules.find("TABLE");
  if (p == std::string::npos) return std::string();
  std::string reste = Trim(Requete.substr(p + 5));
  if (CommencePar(UpperCase(reste), "IF EXISTS ")) reste = Trim(reste.substr(10));
  const size_t fin = reste.find_first_of(" ;\t\r\n");
  std::string nom = reste.substr(0, fin);
  if (nom.size() >= 2 && ((nom.front() == '[' && nom.back() == ']') || (nom.front() == '"' && nom.back() == '"') ||
                          (nom.front() == '`' && nom.back() == '`'))) {
    nom = nom.substr(1, nom.size() - 2);
  }
  return nom;
}

// The value of a result column for a dataset field: texts of fixed-size columns lose their trailing blanks
// unless the dataset keeps them (the one-blank text stays as it is).
Variant AvecBlancsRetires(TKELDataSet& DataSet, int32_t NoChamp, TFieldType TypeSource, Variant Valeur) {
  const TField& champ = *DataSet.Fields()[NoChamp];
  return TKELMoteurSQLite::ValeurSansBlancsFinaux(
      champ, TypeSource, std::move(Valeur), DataSet.IgnorerTrimRightSurChamp(champ.FieldName()) || DataSet.IgnorerTrimRight());
}

void VerifierNombreChampsSQLite(TMemTable& DataSet) {
  if (DataSet.FieldCount() > NbMaxChampsSQLite) {
    throw TKELDALException::CreateFmt("Le jeu de données a %d champs : le moteur SQLite en lit au plus %d !",
                                      DataSet.FieldCount(), NbMaxChampsSQLite);
  }
}

}  // namespace

// ---- The reference dataset of partial loading ---------------------------------------------------------

// A memory table over one prepared SELECT with 50 groups of key parameters. It keeps the statement text and
// the parameter values, so that it works again on the engine's next connection when the former one was
// closed in between.
class TReferenceSQLite : public TMemTable {
public:
  explicit TReferenceSQLite(std::string Requete) : FSQL(std::move(Requete)) {}

  void EffacerParametres() { FParametres.clear(); }
  void DefinirParametre(const std::string& Nom, const Variant& Valeur) { FParametres.emplace_back(Nom, Valeur); }

  // Prepares the statement on the connection (again when the connection changed).
  TLiteQuery& Requete(TLiteConnection& Connexion) {
    if (!FRequete || FRequete->Orpheline() || FConnexion != &Connexion) {
      FRequete = std::make_unique<TLiteQuery>(Connexion);
      FRequete->SetSQL(FSQL);
      FConnexion = &Connexion;
    }
    return *FRequete;
  }

  // Runs the statement with the current parameter values and holds its rows.
  void Remplir(TLiteConnection& Connexion) {
    TLiteQuery& requete = Requete(Connexion);
    requete.EffacerParametres();
    for (const auto& [nom, valeur] : FParametres) requete.DefinirParametre(nom, valeur);
    requete.Open();
    Close();
    if (FieldCount() == 0) {
      for (int32_t i = 0; i < requete.FieldCount(); ++i) {
        const TColonneLite& c = requete.Colonne(i);
        // Integers as 64-bit fields: SQLite has one integer kind.
        std::unique_ptr<TField> champ = CreerChampParDefaut(c.Type == ftInteger ? ftLargeint : c.Type);
        champ->SetFieldName(c.Nom);
        // No cut: SQLite does not hold texts to their declared size.
        if (c.Type == ftString) champ->SetSize(std::max<int32_t>(c.Taille, 65535));
        Fields().Add(std::move(champ));
      }
    }
    Open();
    for (; !requete.Eof(); requete.Next()) {
      Append();
      for (int32_t i = 0; i < requete.FieldCount() && i < FieldCount(); ++i) Fields()[i]->SetValue(requete.Valeur(i));
      Post();
    }
    First();
    requete.Close();
  }

  // The kind of the result column behind a field.
  TFieldType TypeColonne(int32_t Index) const {
    return FRequete && Index < FRequete->FieldCount() ? FRequete->Colonne(Index).Type : Fields()[Index]->DataType();
  }

private:
  std::string FSQL;
  std::vector<std::pair<std::string, Variant>> FParametres;
  std::unique_ptr<TLiteQuery> FRequete;
  const TLiteConnection* FConnexion = nullptr;
};

// ---- Lifecycle and properties -------------------------------------------------------------------------------

TKELMoteurSQLite::TKELMoteurSQLite() {
  (void)EnregistreSQLite;
  SetNbEnregLecture(50);
  ChampAutoAIgnorer = false;
}

TKELMoteurSQLite::~TKELMoteurSQLite() {
  // The connection undoes what no one ended; the database may be going away already.
  OublierNiveaux();
  FNiveauxConnexion.clear();
  // A connection that refuses to close must not escape the destruction.
  try {
    FermerConnexion();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TKELMoteurSQLite.Destroy", MessageException(e));
  }
  FReferences.clear();
}

void TKELMoteurSQLite::SetSource(const std::string& Valeur) {
  FSource = Valeur;
  FIdsInseresFermes.clear();
  if (FLiteConnection) {
    LibererRequete();
    if (FLiteConnection->Connected()) AbandonnerNiveaux(true);
    FNiveauxConnexion.clear();
    FLiteConnection->Disconnect();
    FLiteConnection->SetPassword(FMotDePasse);
    FLiteConnection->SetDatabase(Valeur);
  }
}

void TKELMoteurSQLite::Configurer(const TConfigurationMoteur& Configuration) {
  if (Configuration.MotDePasse) SetMotDePasse(*Configuration.MotDePasse);
  if (Configuration.Source) SetSource(*Configuration.Source);
  if (Configuration.NomBase) SetNomBaseDeDonnees(*Configuration.NomBase);
}

// ---- Connection and shared statement -------------------------------------------------------------------------

TLiteConnection& TKELMoteurSQLite::ObtenirConnexion() {
  if (!FLiteConnection) {
    FLiteConnection = std::make_unique<TLiteConnection>();
    FLiteConnection->SetPassword(FMotDePasse);
    FLiteConnection->SetDatabase(FSource);
    Createur = true;
  }
  return *FLiteConnection;
}

TLiteQuery& TKELMoteurSQLite::ObtenirRequete(TVerrou& Verrou) {
  if (!FLiteQuery) FLiteQuery = std::make_unique<TLiteQuery>(ObtenirConnexion());
  Verrou = TVerrou(SCTransactionSQLiteEnCours);
  return *FLiteQuery;
}

void TKELMoteurSQLite::ExecuterRequete(TVerrou& Verrou) {
  TRenduVerrou<TVerrou> rendu{Verrou};
  std::string texte = FLiteQuery->SQL();
  NoterEcritureRequete(texte);
  AdapterStockage(texte);
  FLiteQuery->SetSQL(texte);
  FLiteQuery->ExecSQL();
}

void TKELMoteurSQLite::LibererRequete() {
  TVerrou verrou(SCTransactionSQLiteEnCours);
  FLiteQuery.reset();
}

void TKELMoteurSQLite::OuvrirConnexion() {
  if (FLiteConnection && FLiteConnection->Connected()) return;
  FColonnesRowid.clear();
  ObtenirConnexion().Connect();
  LibererRequete();
}

void TKELMoteurSQLite::FermerConnexion() {
  LibererRequete();
  // Closing undoes the levels left open: the datasets that show their writes no longer hold them.
  if (FLiteConnection && FLiteConnection->Connected()) AbandonnerNiveaux(true);
  FNiveauxConnexion.clear();
  if (Createur && FLiteConnection) {
    for (auto& [table, id] : FLiteConnection->IdsInseres()) {
      auto it = std::find_if(FIdsInseresFermes.begin(), FIdsInseresFermes.end(),
                             [&](const auto& Id) { return Id.first == table; });
      if (it != FIdsInseresFermes.end()) it->second = id;
      else FIdsInseresFermes.emplace_back(table, id);
    }
    FLiteConnection.reset();
    Createur = false;
  }
}

// ---- Store transaction --------------------------------------------------------------------------------------

bool TKELMoteurSQLite::OuvrirNiveauTransaction(size_t Niveau) {
  // A connection closed after each statement cannot carry a transaction over several.
  if (!FConserverConnexion) return false;
  TVerrou verrou(SCTransactionSQLiteEnCours);
  if (FLiteQuery) FLiteQuery->Close();
  FNiveauxConnexion.resize(Niveau - 1);
  FNiveauxConnexion.push_back(ObtenirConnexion().OuvrirNiveau());
  return true;
}

void TKELMoteurSQLite::ValiderNiveauTransaction(size_t Niveau) {
  TVerrou verrou(SCTransactionSQLiteEnCours);
  if (Niveau == 0 || Niveau > FNiveauxConnexion.size()) return;
  if (FLiteConnection) FLiteConnection->ValiderNiveau(FNiveauxConnexion[Niveau - 1]);
  FNiveauxConnexion.resize(Niveau - 1);
}

void TKELMoteurSQLite::AnnulerNiveauTransaction(size_t Niveau) {
  TVerrou verrou(SCTransactionSQLiteEnCours);
  if (Niveau == 0 || Niveau > FNiveauxConnexion.size()) return;
  const size_t niveau = FNiveauxConnexion[Niveau - 1];
  FNiveauxConnexion.resize(Niveau - 1);
  if (FLiteQuery) FLiteQuery->Close();
  if (FLiteConnection) FLiteConnection->AnnulerNiveau(niveau);
}

// ---- Operations the engine does not offer -------------------------------------------------------------------

int32_t TKELMoteurSQLite::Executer(const std::string&) {
  throw TKELDALException::CreateFmt("\"%s\" - n'est pas géré par le moteur \"%s\" !", std::string("Executer"),
                                    std::string("TKELMoteurSQLite"));
}

int32_t TKELMoteurSQLite::Executer(const std::string& Requete, TStringList&) { return Executer(Requete); }

void TKELMoteurSQLite::EnvoyerRequeteParametree(const TKELQueryInfos&) { throw EAbstractError("Erreur abstraite"); }

int32_t TKELMoteurSQLite::NbEnregFindKey(TKELDataSet&) { return 1; }

bool TKELMoteurSQLite::BaseDeDonneesExiste(const std::string& NomBase) { return KELFichier::Existe(NomBase); }

void TKELMoteurSQLite::ObtenirListeTables(TStringList& Liste) { ObtenirConnexion().GetTableNames(Liste); }

// ---- Write blocks: a level of the store transaction -------------------------------------------------------------

void TKELMoteurSQLite::DebutBlocTransactionnel() { OuvrirBlocEtTransaction(); }

void TKELMoteurSQLite::FinBlocTransactionnel() { FermerBlocEtTransaction(true); }

// ---- Statement routing ----------------------------------------------------------------------------------------

void TKELMoteurSQLite::ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants,
                                   bool ForcerAdapterRequete, bool, bool) {
  TVerrou verrou;
  TLiteQuery& requete = ObtenirRequete(verrou);
  requete.Close();
  KELLog::Ecrire("TKELMoteurSQLite.ExecuterSQL", Requete);
  const std::string ordre = KELBdd::ExtraireOrdre(Requete);
  // An empty statement is a range error, as the procedural API's reading of orders is.
  if (ordre.empty()) throw ERangeError("Erreur de vérification d'étendue : la requête est vide !");

  const std::string texte =
      RequeteAExecuter(DataSet, Requete, ForcerAdapterRequete, "TKELMoteurSQLite.ExecuterSQL (adaptée au moteur)");
  requete.SetSQL(texte);

  if (ordre == "SELECT") {
    AlimenterDataSet(DataSet, CreerChampsPersistants);
    verrou.unlock();
  } else if (ordre == "UPDATE" || ordre == "DELETE") {
    ExecuterRequete(verrou);
  } else if (ordre == "DROP" && texte.find(" TABLE ") != std::string::npos) {
    verrou.unlock();
    // The table the statement names is dropped (never the dataset's own table in its place).
    const std::string table = TableDuDropSQLite(texte);
    if (table.empty()) {
      TVerrou autre;
      ObtenirRequete(autre).SetSQL(texte);
      ExecuterRequete(autre);
    } else {
      KELLog::Ecrire("TKELMoteurSQLite.DetruireTable");
      DetruireTableNommee(table);
    }
  } else if (ordre == "CREATE" || ordre == "ALTER" || ordre == "DROP") {
    const std::string t = Trim(texte);
    if (CommencePar(t, "CREATE INDEX") || CommencePar(t, "CREATE UNIQUE INDEX")) {
      // The rewriting below builds statements of its own from the caller's one: that one must stand alone.
      if (TLiteConnection::AutreInstructionApres(texte)) {
        verrou.unlock();
        throw ESQLiteError("une seule instruction est admise par requête", SQLITE_MISUSE);
      }
      const TTexteIndex index = AppliquerReglesIndex(texte);
      requete.SetSQL(index.Texte);
      if (index.TableRecreee.empty()) {
        ExecuterRequete(verrou);
      } else {
        // The drop and the new creation stand or fall together: a failed creation keeps the table.
        TLiteConnection& connexion = ObtenirConnexion();
        connexion.Transaction([&] {
          connexion.ExecuterTexte("DROP TABLE " + index.TableRecreee);
          connexion.ExecuterTexte(index.Texte);
        });
        verrou.unlock();
      }
    } else {
      ExecuterRequete(verrou);
    }
    MarquerTableModifiee(DataSet);
  } else if (ordre == "INSERT") {
    ExecuterRequete(verrou);
    NoterAutoIncInsere(DataSet);
  } else {
    verrou.unlock();
    throw TKELDALException("Ordre SQL non reconnu !");
  }
  if (!FConserverConnexion) FermerConnexion();
}

bool TKELMoteurSQLite::LireEnregistrement(const std::string& Requete, TEnregistrementLu& Ligne) {
  KELLog::Ecrire("TKELMoteurSQLite.LireEnregistrement", Requete);
  Ligne = TEnregistrementLu();
  return Lire(Requete, [&](TLiteQuery& Requete_) {
    Requete_.Open();
    if (Requete_.Eof()) return;
    Ligne.Trouve = true;
    for (int32_t i = 0; i < Requete_.FieldCount(); ++i) {
      Ligne.Colonnes.push_back(Requete_.Colonne(i).Nom);
      Ligne.Valeurs.push_back(Requete_.Valeur(i));
    }
  });
}

bool TKELMoteurSQLite::LireEnregistrements(const std::string& Requete, const TLecteurLignes& Ligne) {
  KELLog::Ecrire("TKELMoteurSQLite.LireEnregistrements", Requete);
  return Lire(Requete, [&](TLiteQuery& Requete_) {
    Requete_.Parcourir([&](const std::vector<Variant>& Valeurs) {
      Ligne(Valeurs);
      return true;
    });
  });
}

bool TKELMoteurSQLite::Lire(const std::string& Requete, const std::function<void(TLiteQuery&)>& Lecture) {
  if (KELBdd::ExtraireOrdre(Requete) != "SELECT") return false;
  std::string texte;
  {
    // A worker reads through the same engine as its owner (the revision marks' pass): the kept texts too are
    // the engine lock's.
    TVerrou verrou(SCTransactionSQLiteEnCours);
    // What a query's opening does, then the storage step (CreerSQLiteAlimentation).
    texte = FLecturesAdaptees.Obtenir(Requete, [this](const std::string& t) {
      std::string ouverture = RequeteOuvertureQuery(t);
      AdapterStockage(ouverture);
      return ouverture;
    });
  }
  {
    TVerrou verrou(SCTransactionSQLiteEnCours);
    TLiteQuery requete(ObtenirConnexion());
    requete.SetSQL(texte);
    Lecture(requete);
  }
  if (!FConserverConnexion) FermerConnexion();
  return true;
}

void TKELMoteurSQLite::NoterAutoIncInsere(TKELDataSet& DataSet) {
  const std::string& champ = DataSet.ChampAutoInc();
  if (!champ.empty() && DataSet.Active() && !DataSet.ChampAutoIncForce()) {
    if (TField* f = DataSet.FindField(champ)) f->SetAsInteger(ObtenirDernierAutoInc(champ, DataSet.NomTable(false)));
  }
}

void TKELMoteurSQLite::OuvrirTable(TKELDataSet& DataSet) {
  KELLog::Ecrire("TKELMoteurSQLite.OuvrirTable");
  ExecuterSQL(DataSet, ConstruireRequeteSelect(DataSet, "", true), false, false, false, false);
}

void TKELMoteurSQLite::ViderTable(const std::string& Table) {
  TVerrou verrou;
  ObtenirRequete(verrou).SetSQL(Format("DELETE FROM [%s]", Table));
  ExecuterRequete(verrou);
}

void TKELMoteurSQLite::Ajouter(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  KELLog::Ecrire("TKELMoteurSQLite.Ajouter");
  // With the trace on, the statement's text is written: the text way.
  if (!KELLog::EstActive() && AjouterParGabarit(DataSet, ValeurChamps)) return;
  ExecuterSQL(DataSet, ConstruireRequeteInsert(DataSet, ValeurChamps), false, false, false, false);
}

bool TKELMoteurSQLite::AjouterRangee(TKELDataSet& DataSet, const TValeursChamps& Rangee, int32_t& AutoInc,
                                     const std::function<void()>& Avant) {
  // Ajouter's bound way only: with the trace on, the dataset's post takes the text way.
  if (KELLog::EstActive()) return false;
  // The row read as given, not as the dataset's row being edited (see FRangeeHorsTampon).
  TInsertionLiee* liee = nullptr;
  FRangeeRefusee = false;
  {
    struct THorsTampon {
      bool& Drapeau;
      ~THorsTampon() { Drapeau = false; }
    } horsTampon{FRangeeHorsTampon = true};
    liee = InsertionLiee(*this, DataSet, Rangee, &LitteralInsertLie);
  }
  if (liee == nullptr || FRangeeRefusee) return false;
  if (Avant) Avant();
  KELLog::Ecrire("TKELMoteurSQLite.Ajouter");
  {
    TVerrou verrou(SCTransactionSQLiteEnCours);
    if (FLiteQuery) FLiteQuery->Close();
    NoterEcriture(DataSet.NomTable(false));
    TInsertionLiee::TForme& forme = liee->Formes[liee->Forme];
    if (!ObtenirConnexion().ExecuterGabarit(forme.Garde, forme.Gabarit, liee->Valeurs)) return false;
  }
  const std::string& champ = DataSet.ChampAutoInc();
  AutoInc = champ.empty() ? 0 : ObtenirDernierAutoInc(champ, DataSet.NomTable(false));
  if (!FConserverConnexion) FermerConnexion();
  return true;
}

// The text way builds "iNSERT INTO [T] ([C1],...) VALUES (<literal>,...)", rewrites it whole, turns its
// literals back into values and binds them to a statement kept prepared under the template. Every posted
// row paid for that round trip; here the template and the values come straight from the same literals
// (ConstruireRequeteInsert's fields and ValeurChamp), each literal taken only in a form whose way through the
// rewriting is known (LitteralInsertLie), so the row stored is the one the text stores.
bool TKELMoteurSQLite::GabaritInsert(TKELDAL& Moteur, TKELDataSet& DataSet, const TValeursChamps* ValeurChamps,
                                     TLierLitteral Lier, std::string& Gabarit,
                                     std::vector<TLiteConnection::TLitteral>& Litteraux) {
  // A query that is not live has its statements rewritten by the callers' pipeline as well.
  if (DataSet.ClassName() == "TKELQuery" && !DataSet.RequestLive()) return false;
  if (ValeurChamps != nullptr) {
    const TKELDAL::TLigneInsertion& ligne = Moteur.ValeursInsertion(DataSet, *ValeurChamps);
    if (ligne.Valeurs.empty()) return false;
    // One literal at most a column, a few characters each in the template: no growth on the way.
    Litteraux.reserve(Litteraux.size() + ligne.Valeurs.size());
    Gabarit.clear();
    Gabarit.reserve(ligne.Colonnes.size() + 4 * ligne.Valeurs.size() + 64);
    Gabarit += "INSERT INTO ";
    Gabarit += Moteur.NomTableMotReserve(DataSet.NomTable(false));
    Gabarit += " (";
    Gabarit += ligne.Colonnes;
    Gabarit += ") VALUES (";
    for (size_t k = 0; k < ligne.Valeurs.size(); ++k) {
      if (k > 0) Gabarit += ',';
      if (!ValeurInsertLiee(ligne.Valeurs[k], Lier, Gabarit, Litteraux)) return false;
    }
    Gabarit += ')';
    return true;
  }
  std::string colonnes, valeurs;
  const bool lies = Moteur.ParcourirValeursInsert(
      DataSet, ValeurChamps, [&](const std::string& Colonne, const std::string& Litteral) {
        if (!colonnes.empty()) {
          colonnes += ',';
          valeurs += ',';
        }
        colonnes += Colonne;
        return Lier(Litteral, valeurs, Litteraux);
      });
  if (!lies || colonnes.empty()) return false;
  Gabarit = "INSERT INTO " + Moteur.NomTableMotReserve(DataSet.NomTable(false)) + " (" + colonnes + ") VALUES (" +
            valeurs + ")";
  return true;
}

TKELMoteurSQLite::TInsertionLiee* TKELMoteurSQLite::InsertionLiee(TKELDAL& Moteur, TKELDataSet& DataSet,
                                                                  const TValeursChamps& ValeurChamps,
                                                                  TLierLitteral Lier) {
  using TSorte = TKELDAL::TValeurInsertion::TSorte;
  using TType = TLiteConnection::TLitteral::TType;
  if (DataSet.ClassName() == "TKELQuery" && !DataSet.RequestLive()) return nullptr;
  TKELDAL::TLigneInsertion& ligne = Moteur.ValeursInsertion(DataSet, ValeurChamps);
  const size_t n = ligne.Valeurs.size();
  if (n == 0) return nullptr;
  auto* liee = dynamic_cast<TInsertionLiee*>(ligne.Liaison.get());
  if (liee == nullptr || liee->Lier != Lier) {
    // Made with the plan: its table and columns stay while it does.
    auto nouvelle = std::make_unique<TInsertionLiee>();
    nouvelle->Lier = Lier;
    nouvelle->Debut = "INSERT INTO " + Moteur.NomTableMotReserve(DataSet.NomTable(false)) + " (" + ligne.Colonnes +
                      ") VALUES (";
    nouvelle->Litteraux.resize(n);
    nouvelle->Parties.resize(n);
    liee = nouvelle.get();
    ligne.Liaison = std::move(nouvelle);
  }
  // Each value as ValeurInsertLiee takes it: its part of the template, and the value bound to a "?".
  liee->Valeurs.resize(n);
  size_t nb = 0;
  for (size_t k = 0; k < n; ++k) {
    const TKELDAL::TValeurInsertion& v = ligne.Valeurs[k];
    char& partie = liee->Parties[k];
    TLiteConnection::TValeurLiee& valeur = liee->Valeurs[nb];
    switch (v.Sorte) {
      case TSorte::Null: partie = 'N'; continue;
      case TSorte::Entier: {
        constexpr int64_t Limite = 1000000000000000000LL;
        if (v.Entier <= -Limite || v.Entier >= Limite) return nullptr;
        valeur.Type = TType::Entier;
        valeur.Entier = v.Entier < 0 ? -v.Entier : v.Entier;
        partie = v.Entier < 0 ? '-' : '?';
        break;
      }
      case TSorte::Nombre: {
        bool negatif = false;
        if (!NombreLu(v.Texte, negatif, valeur)) return nullptr;
        partie = negatif ? '-' : '?';
        break;
      }
      case TSorte::Texte: {
        // A text column's value keeps its text, whatever it reads as.
        const std::string_view texte = v.TexteVu();
        std::string date;
        if (!TexteLu(texte, date)) return nullptr;
        valeur.Type = TType::Texte;
        valeur.Texte = texte;
        partie = '?';
        break;
      }
      case TSorte::Litteral: {
        // Lier is a function of the literal alone: what it made of the column's last one serves again.
        TInsertionLiee::TLitteralLu& lu = liee->Litteraux[k];
        if (lu.Partie == 0 || lu.Litteral != v.Texte) {
          std::string gabarit;
          std::vector<TLiteConnection::TLitteral> valeurs;
          lu.Partie = 0;
          lu.Litteral = v.Texte;
          if (!Lier(v.Texte, gabarit, valeurs)) return nullptr;
          if (gabarit == "NULL" && valeurs.empty()) lu.Partie = 'N';
          else if (valeurs.size() != 1) return nullptr;
          else if (gabarit == "?") lu.Partie = '?';
          else if (gabarit == "-?") lu.Partie = '-';
          else if (gabarit == "DATETIME(?)") lu.Partie = 'D';
          else return nullptr;
          if (!valeurs.empty()) lu.Valeur = std::move(valeurs.front());
        }
        partie = lu.Partie;
        if (partie == 'N') continue;
        valeur.Type = lu.Valeur.Type;
        valeur.Entier = lu.Valeur.Entier;
        valeur.Texte = lu.Valeur.Texte;
        break;
      }
    }
    ++nb;
  }
  liee->Valeurs.resize(nb);
  // The row's shape: a template met before keeps its statement.
  auto& formes = liee->Formes;
  size_t f = 0;
  while (f < formes.size() && formes[f].Parties != liee->Parties) ++f;
  if (f == formes.size()) {
    constexpr size_t NbFormes = 8;
    if (formes.size() >= NbFormes) formes.pop_back();
    TInsertionLiee::TForme forme;
    forme.Parties = liee->Parties;
    forme.Gabarit.reserve(liee->Debut.size() + 12 * n + 1);
    forme.Gabarit = liee->Debut;
    for (size_t k = 0; k < n; ++k) {
      if (k > 0) forme.Gabarit += ',';
      switch (liee->Parties[k]) {
        case 'N': forme.Gabarit += "NULL"; break;
        case '-': forme.Gabarit += "-?"; break;
        case 'D': forme.Gabarit += "DATETIME(?)"; break;
        default: forme.Gabarit += '?'; break;
      }
    }
    forme.Gabarit += ')';
    formes.insert(formes.begin(), std::move(forme));
    f = 0;
  }
  liee->Forme = f;
  return liee;
}

bool TKELMoteurSQLite::AjouterParGabarit(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  TInsertionLiee* liee =
      ValeurChamps != nullptr ? InsertionLiee(*this, DataSet, *ValeurChamps, &LitteralInsertLie) : nullptr;
  std::string gabarit;
  std::vector<TLiteConnection::TLitteral> litteraux;
  if (liee == nullptr && !GabaritInsert(*this, DataSet, ValeurChamps, &LitteralInsertLie, gabarit, litteraux))
    return false;
  {
    TVerrou verrou(SCTransactionSQLiteEnCours);
    if (FLiteQuery) FLiteQuery->Close();
    NoterEcriture(DataSet.NomTable(false));
    TLiteConnection& connexion = ObtenirConnexion();
    if (liee != nullptr) {
      TInsertionLiee::TForme& forme = liee->Formes[liee->Forme];
      if (!connexion.ExecuterGabarit(forme.Garde, forme.Gabarit, liee->Valeurs)) return false;
    } else if (!connexion.ExecuterGabarit(gabarit, litteraux)) {
      return false;
    }
  }
  NoterAutoIncInsere(DataSet);
  if (!FConserverConnexion) FermerConnexion();
  return true;
}

void TKELMoteurSQLite::Modifier(TKELDataSet& DataSet, const std::string& ChampsModifies,
                                const TStringList& ChampsClePrimaireModifies, const TValeursChamps& ModifiesValeurChamps) {
  KELLog::Ecrire("TKELMoteurSQLite.Modifier");
  ExecuterSQL(DataSet, ConstruireRequeteUpdate(DataSet, ChampsModifies, ModifiesValeurChamps, ChampsClePrimaireModifies),
              false, false, false, false);
}

void TKELMoteurSQLite::Supprimer(TKELDataSet& DataSet) {
  KELLog::Ecrire("TKELMoteurSQLite.Supprimer");
  ExecuterSQL(DataSet, ConstruireRequeteDelete(DataSet), false, false, false, false);
}

void TKELMoteurSQLite::EnvoyerRequete(const std::string& Requete) {
  // A statement sent straight through the database object is written in the common dialect as well
  // ("DELETE * FROM ..."): it gets the callers' rewriting the alias path gives it, unless the query builder
  // has adapted it already.
  std::string texte = Requete;
  if (!RequeteDejaAdaptee()) AdapterRequete(texte);
  const std::string t = Trim(texte);
  if (CommencePar(t, "CREATE INDEX") || CommencePar(t, "CREATE UNIQUE INDEX")) {
    // Named after its table as on the dataset road: index names are one namespace for the whole file.
    const TTexteIndex index = AppliquerReglesIndex(texte);
    if (!index.TableRecreee.empty()) {
      TVerrou verrou;
      // The drop and the new creation stand or fall together: a failed creation keeps the table. The creation
      // carries the table's other indexes after it, hence a text of several statements.
      TLiteConnection& connexion = ObtenirConnexion();
      connexion.Transaction([&] {
        connexion.ExecuterTexte("DROP TABLE " + index.TableRecreee);
        connexion.ExecuterTexte(index.Texte);
      });
      return;
    }
    texte = index.Texte;
  }
  TVerrou verrou;
  ObtenirRequete(verrou).SetSQL(texte);
  ExecuterRequete(verrou);
}

// ---- Auto-increment values ------------------------------------------------------------------------------------

int64_t TKELMoteurSQLite::DernierIdInsere(const std::string& Table) {
  if (const int64_t id = ObtenirConnexion().DernierIdInsereDans(Table); id != 0) return id;
  for (const auto& [table, id] : FIdsInseresFermes) {
    if (dal::MemeTexte(table, Table)) return id;
  }
  return 0;
}

int32_t TKELMoteurSQLite::ObtenirDernierAutoInc(const std::string& Champ, const std::string& Table) {
  TVerrou verrou;
  TLiteQuery& requete = ObtenirRequete(verrou);
  // The row this engine inserted last into that table, found by its rowid: another connection's insert
  // cannot change it, nor an insert of this one into another table. A table where it inserted nothing, or
  // without rowid, gives the column's greatest value (0 when the table is empty).
  const int64_t id = DernierIdInsere(Table);
  if (id != 0 && ColonneRowid(Champ, Table)) return static_cast<int32_t>(id);
  Variant valeur;
  bool lu = false;
  if (id != 0) {
    try {
      requete.SetSQL(Format("SELECT [%s] AS ID FROM [%s] WHERE rowid = :ID", Champ, Table));
      requete.EffacerParametres();
      requete.DefinirParametre("ID", Variant(id));
      requete.Open();
      lu = !requete.Eof();
      if (lu) valeur = requete.Valeur(0);
    } catch (const ESQLiteError&) {
    }
    requete.Close();
  }
  if (!lu) {
    requete.SetSQL(Format("SELECT MAX([%s]) AS ID FROM [%s]", Champ, Table));
    requete.EffacerParametres();
    requete.Open();
    if (!requete.Eof()) valeur = requete.Valeur(0);
    requete.Close();
  }
  if (valeur.Est<int64_t>()) return static_cast<int32_t>(valeur.Lire<int64_t>());
  if (valeur.Est<double>()) return static_cast<int32_t>(valeur.Lire<double>());
  return 0;
}

bool TKELMoteurSQLite::ColonneRowid(const std::string& Champ, const std::string& Table) {
  const std::string cle = UpperCase(Table) + '\x1F' + UpperCase(Champ);
  for (const auto& [nom, rowid] : FColonnesRowid) {
    if (nom == cle) return rowid;
  }
  TLiteConnection& connexion = ObtenirConnexion();
  TLiteQuery cles(connexion);
  cles.SetSQL("SELECT name, type FROM pragma_table_info(:T) WHERE pk > 0");
  cles.DefinirParametre("T", Variant(Table));
  cles.Open();
  bool rowid = cles.RecordCount() == 1 && cles.Valeur(0).Est<std::string>() && cles.Valeur(1).Est<std::string>() &&
               dal::MemeTexte(cles.Valeur(0).Lire<std::string>(), Champ) &&
               UpperCase(Trim(cles.Valeur(1).Lire<std::string>())) == "INTEGER";
  if (rowid) {
    TLiteQuery table(connexion);
    table.SetSQL("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :T COLLATE NOCASE");
    table.DefinirParametre("T", Variant(Table));
    table.Open();
    rowid = table.Valeur(0).Est<std::string>() &&
            UpperCase(table.Valeur(0).Lire<std::string>()).find("WITHOUT ROWID") == std::string::npos;
  }
  FColonnesRowid.emplace_back(cle, rowid);
  return rowid;
}

int32_t TKELMoteurSQLite::ExecuterSQLInsert(TKELDataSet& DataSet, const std::string& Requete, bool RenvoyerAutoInc) {
  KELLog::Ecrire("TKELMoteurSQLite.ExecuterSQLInsert", Requete);
  // A plain INSERT of literals runs as its template with the literals bound (with the trace on, the text way
  // writes the statement).
  std::string gabarit;
  std::vector<TLiteConnection::TLitteral> litteraux;
  bool lie = !KELLog::EstActive() && GabaritInsertTexte(Requete, &LitteralTexteLie, gabarit, litteraux);
  if (lie) {
    {
      TVerrou verrou(SCTransactionSQLiteEnCours);
      if (FLiteQuery) FLiteQuery->Close();
      // The store transaction's level knows the table written, as the text way's statement tells it.
      NoterEcritureRequete(Requete);
      lie = ObtenirConnexion().ExecuterGabarit(gabarit, litteraux);
    }
    if (lie) {
      NoterAutoIncInsere(DataSet);
      if (!FConserverConnexion) FermerConnexion();
    }
  }
  if (!lie) {
    std::string requete = Requete;
    AdapterRequete(requete);
    ExecuterSQL(DataSet, requete, false, false, false, false);
  }
  if (!RenvoyerAutoInc) return -1;
  const std::string table = DataSet.NomTable(false);
  TKELDataBase* base = Base(&DataSet);
  const std::string champ = base != nullptr ? base->ObtenirChampAutoInc(table) : DataSet.ChampAutoInc();
  return ObtenirDernierAutoInc(champ, table);
}

bool TKELMoteurSQLite::InsererSansDataSet(const std::string& Requete, bool RenvoyerAutoInc, std::string& Table,
                                          int32_t& AutoInc) {
  std::string gabarit;
  std::vector<TLiteConnection::TLitteral> litteraux;
  if (KELLog::EstActive() || !GabaritInsertTexte(Requete, &LitteralTexteLie, gabarit, litteraux)) return false;
  return InsererGabarit(gabarit, litteraux, RenvoyerAutoInc, Table, AutoInc);
}

bool TKELMoteurSQLite::InsererPartiesSansDataSet(const std::string& Table, const std::vector<const char*>& Colonnes,
                                                 const std::vector<std::string>& Litteraux, bool RenvoyerAutoInc,
                                                 int32_t& AutoInc) {
  std::string gabarit, table;
  std::vector<TLiteConnection::TLitteral> litteraux;
  if (KELLog::EstActive() || !GabaritInsertParties(Table, Colonnes, Litteraux, &LitteralTexteLie, gabarit, litteraux))
    return false;
  return InsererGabarit(gabarit, litteraux, RenvoyerAutoInc, table, AutoInc);
}

namespace {

// LitteralTexteLie, the date literal DATESERIAL(y, m, d) of a day other than Jet's zero day taken from its parts,
// as the DATETIME literal the date rule writes is read.
bool ValeurLitteraleSQLiteLiee(const std::string& Litteral, std::string& Gabarit,
                               std::vector<TLiteConnection::TLitteral>& Litteraux) {
  int annee = 0, mois = 0, jour = 0;
  if (!TKELMoteurSQLite::DateSerialLue(Litteral, annee, mois, jour) || (annee == 1899 && mois == 12 && jour == 30))
    return TKELMoteurSQLite::LitteralTexteLie(Litteral, Gabarit, Litteraux);
  TKELMoteurSQLite::MinuitLie(annee, mois, jour, Gabarit, Litteraux);
  return true;
}

}  // namespace

bool TKELMoteurSQLite::InsererValeursSansDataSet(const std::string& Table, const std::vector<const char*>& Colonnes,
                                                 const std::vector<TValeurInsertion>& Valeurs, bool RenvoyerAutoInc,
                                                 int32_t& AutoInc) {
  std::string gabarit, table;
  std::vector<TLiteConnection::TLitteral> litteraux;
  if (KELLog::EstActive() ||
      !GabaritInsertValeurs(Table, Colonnes, Valeurs, &ValeurLitteraleSQLiteLiee, gabarit, litteraux))
    return false;
  return InsererGabarit(gabarit, litteraux, RenvoyerAutoInc, table, AutoInc);
}

bool TKELMoteurSQLite::InsererGabarit(const std::string& Gabarit,
                                      const std::vector<TLiteConnection::TLitteral>& Litteraux, bool RenvoyerAutoInc,
                                      std::string& Table, int32_t& AutoInc) {
  Table = TableDuGabaritInsert(Gabarit);
  std::string champ;
  if (RenvoyerAutoInc) {
    TKELDataBase* base = KELDataBaseReliee();
    if (base != nullptr) champ = base->ObtenirChampAutoInc(Table);
    if (champ.empty()) return false;
  }
  {
    TVerrou verrou(SCTransactionSQLiteEnCours);
    if (FLiteQuery) FLiteQuery->Close();
    // The store transaction's level knows the table written, as the text way's statement tells it.
    NoterEcriture(Table);
    if (!ObtenirConnexion().ExecuterGabarit(Gabarit, Litteraux)) return false;
  }
  AutoInc = RenvoyerAutoInc ? ObtenirDernierAutoInc(champ, Table) : -1;
  if (!FConserverConnexion) FermerConnexion();
  return true;
}

std::string TKELMoteurSQLite::TableDuGabaritInsert(const std::string& Gabarit) {
  // "INSERT INTO [T] (...": the name GabaritInsertTexte wrote between brackets.
  const size_t debut = Gabarit.find('[');
  const size_t fin = Gabarit.find(']', debut);
  return debut == std::string::npos || fin == std::string::npos ? std::string()
                                                                 : Gabarit.substr(debut + 1, fin - debut - 1);
}

// ---- Loading rows ----------------------------------------------------------------------------------------------

void TKELMoteurSQLite::ChargerResultat(TKELDataSet& DataSet, bool CreerChampsPersistants) {
  const std::string texte = FLiteQuery ? FLiteQuery->SQL() : std::string();
  std::unique_ptr<TLiteQuery> requete = CreerSQLiteAlimentation(DataSet, texte, true, CreerChampsPersistants);
  if (!DataSet.Active()) DataSet.Open();
  if (!requete->Bof()) requete->First();
  CopierEnregistrements(requete.get(), &DataSet);
}

std::unique_ptr<TLiteQuery> TKELMoteurSQLite::CreerSQLiteAlimentation(TKELDataSet& DataSet, const std::string& Requete,
                                                                      bool Adapter, bool CreerChamps) {
  TLiteConnection& connexion = ObtenirConnexion();
  std::string texte;
  if (!Adapter) {
    texte = Requete;
    AdapterStockage(texte);
  } else {
    TVerrou verrou(SCTransactionSQLiteEnCours);
    texte = FSelectsAdaptes.Obtenir(Requete, [this](std::string t) {
      AdapterRequeteGeneree(t);
      AdapterStockage(t);
      return t;
    });
  }
  return OuvrirAlimentation(connexion, texte, "TKELMoteurSQLite.CreerSQLiteAlimentation (tps ouverture TLiteQuery)",
                            DataSet, Base(&DataSet), CreerChamps);
}

std::unique_ptr<TLiteQuery> TKELMoteurSQLite::OuvrirAlimentation(TLiteConnection& Connexion, const std::string& Texte,
                                                                 const std::string& Trace, TKELDataSet& DataSet,
                                                                 TKELDataBase* BaseChamps, bool CreerChamps) {
  auto requete = std::make_unique<TLiteQuery>(Connexion);
  requete->SetSQL(Texte);
  const auto debut = std::chrono::steady_clock::now();
  requete->Open();
  if (KELLog::EstActive()) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
    KELLog::Ecrire(Trace, Format("%.2d s %.3d ms", static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)));
  }
  if (CreerChamps) {
    if (BaseChamps == nullptr) {
      throw TKELDALException::CreateFmt("Aucune base de données pour créer les champs de \"%s\" !", DataSet.NomTable(false));
    }
    for (int32_t i = 0; i < requete->FieldCount(); ++i) {
      const TColonneLite& c = requete->Colonne(i);
      BaseChamps->CreerChamp(DataSet, c.Type, c.Nom, c.Nom, c.Taille, true, c.Requis, c.SansValeur);
    }
  }
  return requete;
}

void TKELMoteurSQLite::CopierEnregistrements(TLiteQuery* Query, TKELDataSet* DataSet) {
  if (Query == nullptr || DataSet == nullptr) return;
  VerifierNombreChampsSQLite(*DataSet);
  AjouterLignesLues(*DataSet, [&] {
    std::vector<int32_t> positions;
    const int32_t nbChamps = DataSet->FieldCount();
    for (bool premiere = true; !Query->Eof(); Query->Next(), premiere = false) {
      DataSet->Append();
      if (premiere) {
        positions.assign(static_cast<size_t>(nbChamps), -1);
        for (int32_t i = 0; i < nbChamps; ++i) {
          const TField* champ = DataSet->Fields()[i];
          if (champ->FieldKind() == fkData) positions[static_cast<size_t>(i)] = Query->IndexColonne(champ->FieldName());
        }
      }
      for (int32_t i = 0; i < nbChamps; ++i) {
        const int32_t source = positions[static_cast<size_t>(i)];
        if (source < 0) continue;
        try {
          DataSet->Fields()[i]->SetValue(AvecBlancsRetires(*DataSet, i, Query->Colonne(source).Type, Query->Valeur(source)));
        } catch (const std::exception& e) {
          throw TKELDALException::CreateFmt("Erreur de conversion pour le champ \"%s\"\r\n%s", Query->Colonne(source).Nom,
                                            MessageException(e));
        }
      }
      DataSet->Post();
    }
  });
}

std::unique_ptr<TMemTable> TKELMoteurSQLite::CreerReference(const std::string& Requete) {
  return std::make_unique<TReferenceSQLite>(Requete);
}

void TKELMoteurSQLite::DefinirParametresReference(TMemTable& Reference,
                                                  const std::vector<std::pair<std::string, Variant>>& Parametres) {
  auto& reference = dynamic_cast<TReferenceSQLite&>(Reference);
  reference.EffacerParametres();
  for (const auto& [nom, valeur] : Parametres) reference.DefinirParametre(nom, valeur);
}

void TKELMoteurSQLite::RemplirReference(TMemTable& Reference, TLiteConnection& Connexion) {
  dynamic_cast<TReferenceSQLite&>(Reference).Remplir(Connexion);
}

TFieldType TKELMoteurSQLite::TypeColonneReference(const TMemTable& Reference, int32_t Index) {
  const auto* reference = dynamic_cast<const TReferenceSQLite*>(&Reference);
  return reference != nullptr ? reference->TypeColonne(Index) : Reference.Fields()[Index]->DataType();
}

std::string TKELMoteurSQLite::TableNommeeParDrop(const std::string& Requete) { return TableDuDropSQLite(Requete); }

Variant TKELMoteurSQLite::ValeurSansBlancsFinaux(TKELDataSet& DataSet, int32_t NoChamp, TFieldType TypeSource,
                                                 Variant Valeur) {
  return AvecBlancsRetires(DataSet, NoChamp, TypeSource, std::move(Valeur));
}

Variant TKELMoteurSQLite::ValeurSansBlancsFinaux(const TField& Champ, TFieldType TypeSource, Variant Valeur,
                                                 bool GarderBlancs) {
  if ((TypeSource != ftString && TypeSource != ftWideString) || !Valeur.Est<std::string>()) return Valeur;
  if (Champ.Size() <= 1 || GarderBlancs) return Valeur;
  const std::string& texte = Valeur.Lire<std::string>();
  if (texte == " ") return Valeur;
  return Variant(TKELDAL::SansBlancsFinaux(texte));
}

Variant TKELMoteurSQLite::ObtenirValeurChamp(TKELDataSet& DataSet, TMemTable& Reference, int32_t NoKELDataSetChamp,
                                             int32_t NoDataSetChamp) {
  const TField* source = Reference.Fields()[NoDataSetChamp];
  const auto* reference = dynamic_cast<const TReferenceSQLite*>(&Reference);
  const TFieldType type = reference != nullptr ? reference->TypeColonne(NoDataSetChamp) : source->DataType();
  return AvecBlancsRetires(DataSet, NoKELDataSetChamp, type, source->Value());
}

void TKELMoteurSQLite::RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                                             const TValeursChamps& ValeursCle) {
  std::unique_ptr<TLiteQuery> requete =
      CreerSQLiteAlimentation(DataSet, ConstruireRequeteDetail(DataSet, ChampsCle, ValeursCle), false, false);
  RemplirTableDetail(DataSet, [&] { CopierEnregistrements(requete.get(), &DataSet); });
}

// ---- Key-based loading -----------------------------------------------------------------------------------------

TMemTable* TKELMoteurSQLite::ObtenirDataSetReference(TKELDataSet& DataSet, const std::string& ChampsClePrimaire) {
  const std::string recu = ConstruireRequeteReference(DataSet, ChampsClePrimaire);
  std::string texte;
  {
    TVerrou verrou(SCTransactionSQLiteEnCours);
    texte = FReferencesStockees.Obtenir(recu, [](std::string t) {
      AdapterStockage(t);
      return t;
    });
  }
  auto reference = std::make_unique<TReferenceSQLite>(texte);
  reference->Requete(ObtenirConnexion()).Prepare();
  return GarderReference(FReferences, DataSet, std::move(reference));
}

void TKELMoteurSQLite::RecupererEnregistrements(TKELDataSet& DataSet, TMemTable& Reference,
                                                const std::string& ChampsClePrimaire,
                                                const TStringList& ValeurClesPrimaires) {
  TReferenceSQLite& reference = ReferenceDuMoteur<TReferenceSQLite>(DataSet, Reference);
  TVerrou verrou(SCTransactionSQLiteEnCours);
  reference.Close();
  reference.EffacerParametres();
  ParcourirClesReference(DataSet, ChampsClePrimaire, ValeurClesPrimaires,
                         [&](const std::string& Parametre, const TField* Champ, const std::string& Texte) {
                           reference.DefinirParametre(Parametre, ValeurCleReference(Champ, Texte));
                         });
  reference.Remplir(ObtenirConnexion());
}

Variant TKELMoteurSQLite::ValeurCleReference(const TField* Champ, const std::string& Texte) {
  const TFieldType type = Champ != nullptr ? Champ->DataType() : ftString;
  TDateTime date = 0;
  double reel = 0;
  // Booleans are stored 1 and 0 (the rewriting writes TRUE as 1): VRAI binds as 1.
  if (type == ftBoolean) return Variant(static_cast<int64_t>(UpperCase(Texte) == "VRAI" ? 1 : 0));
  if ((type == ftDate || type == ftDateTime) && TryStrToDateTime(Texte, date)) return Variant(VarDate{date});
  if ((type == ftFloat || type == ftCurrency || type == ftBCD) && TryStrToFloat(Texte, reel)) return Variant(reel);
  return Variant(Texte);
}

bool TKELMoteurSQLite::ChargerEnregistrement(TKELDataSet& DataSet, const std::string& ChampsIndex,
                                             const TValeursChamps& KeyValues) {
  std::string texte = ConstruireRequeteCle(DataSet, ChampsIndex, KeyValues, true);
  TVerrou verrou;
  TLiteQuery& requete = ObtenirRequete(verrou);
  requete.Close();
  AdapterStockage(texte);
  requete.SetSQL(texte);
  requete.Open();
  if (requete.RecordCount() == 0) return false;
  if (requete.RecordCount() > 1) throw TKELDALException("La requête a renvoyé plus qu'un enregistrement !");
  CopierEnregistrements(&requete, &DataSet);
  return true;
}

}  // namespace kel
