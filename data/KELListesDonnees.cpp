// Statement batches, query rows into record lists, and the table copier (see the header for what each
// guarantees).
#include "data/KELListesDonnees.h"

#include <chrono>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

// ---- TTransaction ------------------------------------------------------------------------------------

TTransaction::TTransaction(TKELDataBase& MySQLDataBase) : Connexion(&MySQLDataBase) {}

// With MaxRequetes at 3, two calls only queue and the third sends all three. Statements below the
// limit wait for an explicit Valider, since destroying the batch sends nothing.
void TTransaction::ExecuterSQL(const std::string& Requete) {
  FRequetes.push_back(Requete);
  if (static_cast<int64_t>(FRequetes.size()) >= MaxRequetes) Valider();
}

void TTransaction::Valider() {
  // The SQLite and Jet-file engines run one statement per text: there each queued statement goes alone, in
  // order, and the queue is emptied in the same way once all went out.
  if (const TKELDAL* moteur = Connexion->Moteur(); moteur != nullptr && moteur->NomMoteur() != "MySQL") {
    // If one fails, those before it have been applied but are still in the queue, so another
    // Valider would run them again; the caller has to drop them first with Annuler.
    for (const std::string& requete : FRequetes) KELBdd::ExecuterSQL(*Connexion, requete);
    FRequetes.clear();
    return;
  }
  std::string bloc;
  int32_t n = 0;
  // The queue is emptied only once every block went out: a failure leaves it whole for Annuler.
  for (const std::string& requete : FRequetes) {
    bloc += requete;
    if (requete.empty() || requete.back() != ';') bloc += ';';
    // Normally the queue holds at most one block; it holds more when MaxRequetes was lowered or an
    // earlier send failed. Five statements with a limit of 2 go out as texts of 2, 2 and 1.
    if (++n >= MaxRequetes) {
      KELBdd::ExecuterSQL(*Connexion, bloc);
      bloc.clear();
      n = 0;
    }
  }
  if (!bloc.empty()) KELBdd::ExecuterSQL(*Connexion, bloc);
  FRequetes.clear();
}

void TTransaction::Annuler(int32_t APartirDe) {
  // Refused before the cast below, which would turn a negative index into a huge one and drop
  // nothing without a word.
  if (APartirDe < 0) throw ERangeError(Format("Index de liste hors limites (%d)", APartirDe));
  if (static_cast<size_t>(APartirDe) < FRequetes.size()) FRequetes.resize(static_cast<size_t>(APartirDe));
}

// ---- Database functions ------------------------------------------------------------------------------

void TransfererDataSetMem(TKELDataSet& Query, TListeEnregistrement& Liste) {
  const auto debut = std::chrono::steady_clock::now();
  for (Query.First(); !Query.Eof(); Query.Next()) {
    TStringList& enreg = Liste.LElements(Liste.Ajouter());
    for (int i = 0; i < Query.FieldCount(); ++i) enreg.push_back(Query.Fields()[i]->AsString());
  }
  if (KELLog::EstActive()) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut);
    // 12345 ms is written "12 s 0345 ms".
    KELLog::Ecrire("TransfererDataSetMem (tps chargement)",
                   Format("%.2d s %.4d ms", static_cast<int>(ms.count() / 1000), static_cast<int>(ms.count() % 1000)));
  }
}

std::unique_ptr<TMemTable> CreerTableMemoire(const std::string& NomBDD, const std::string& Requete,
                                             TCopyOptions Options) {
  auto table = std::make_unique<TMemTable>();
  auto requete = KELBdd::CreerRequete(NomBDD, Requete, true, true, false, false, false);
  table->LoadFromDataSet(*requete, Options | mtcpoStructure);
  return table;
}

std::unique_ptr<TMemTable> CreerTableMemoireIndexee(const std::string& NomBDD, const std::string& Requete,
                                                    TCopyOptions Options, const std::vector<std::string>& NomsIndex,
                                                    const std::vector<std::string>& ChampsIndex,
                                                    const std::vector<TIndexOptions>& OptionsIndex,
                                                    const std::string& IndexActif) {
  if (ChampsIndex.size() != NomsIndex.size()) throw Exception("Le nombre d'index diffère du nombre de champs index !");
  if (OptionsIndex.size() != NomsIndex.size()) {
    throw Exception("Le nombre d'index diffère du nombre d'options d'index !");
  }
  auto table = CreerTableMemoire(NomBDD, Requete, Options);
  // The indexes are defined on the loaded table and then rebuilt by a single UpdateIndexes;
  // IndexActif is selected last, once the index it names exists.
  for (size_t i = 0; i < NomsIndex.size(); ++i) table->AddIndex(NomsIndex[i], ChampsIndex[i], OptionsIndex[i]);
  table->UpdateIndexes();
  if (!IndexActif.empty()) table->SetIndexName(IndexActif);
  return table;
}

void ChargerTableMemoire(TMemTable& Table, const std::string& NomBDD, const std::string& Requete,
                         bool ForcerEnvoiRequete) {
  // Created before the indexes are touched: a query that cannot be created leaves Table as it was.
  auto requete = KELBdd::CreerRequete(NomBDD, Requete, true, true, false, false, ForcerEnvoiRequete);
  // The copy takes the rows as the database holds them: the table's unique definitions (left from an earlier
  // load) refuse none of them, and its orders are sorted once at the end.
  const bool indexes = Table.IndexesEnabled();
  Table.DisableIndexes();
  try {
    Table.LoadFromDataSet(*requete, mtcpoStructure);
  } catch (...) {
    // Re-enabled only when they were enabled on entry, here as on success, so a caller that had
    // turned them off gets the table back in the same state.
    if (indexes) Table.EnableIndexes();
    throw;
  }
  if (indexes) Table.EnableIndexes();
}

bool ChercherCleSurIndex(TMemTable& Table, const std::string& NomIndex, const std::vector<Variant>& Valeurs) {
  // Kept as a copy, since SetIndexName below changes the current index; both ways out restore it.
  const std::string precedent = Table.IndexName();
  bool trouve = false;
  try {
    Table.SetIndexName(NomIndex);
    trouve = Table.FindKey(Valeurs);
  } catch (...) {
    Table.SetIndexName(precedent);
    throw;
  }
  Table.SetIndexName(precedent);
  return trouve;
}

int32_t ObtenirDernierNumero(const std::string& NomBDD, const std::string& Table, const std::string& Champ) {
  auto requete = KELBdd::CreerRequete(NomBDD, Format("SELECT MAX(%s) AS DERNIER FROM %s", Champ, Table));
  // MAX over no rows still returns one row, holding NULL, which AsInteger reads as 0.
  return requete->FieldByName("DERNIER").AsInteger();
}

std::string NomTableParametre(const std::string& Base) {
  if (KELBdd::ExisteTable(Base, "PARAMETRE_COMPTA")) return "PARAMETRE_COMPTA";
  if (KELBdd::ExisteTable(Base, "PARAMETRE_PAIE")) return "PARAMETRE_PAIE";
  return "PARAMETRE";
}

// ---- TCopierTable ------------------------------------------------------------------------------------

TCopierTable::TCopierTable() : FAttente(std::make_unique<TAttente>()) {
  FAttente->SetTexte("Copie de Tables");
  FAttente->SetPosition(0);
  FAttente->SetValeurMax(0);
  // The callback captures this, which stays valid because the copier owns the window and can be
  // neither copied nor moved.
  FAttente->SurTraitement = [this](TAttente*) { Copier(); };
}

// Defined here, where TAttente and TKELTable are complete types: the header only declares them,
// and unique_ptr needs the full type to delete.
TCopierTable::~TCopierTable() = default;

void TCopierTable::Executer() {
  // Its destructor frees both tables on every way out of Executer, including an error while the
  // second one is being opened or during the copy.
  struct Liberation {
    TCopierTable& Copieur;
    ~Liberation() {
      Copieur.TableSrc.reset();
      Copieur.TableDest.reset();
    }
  } liberation{*this};
  TableSrc = KELBdd::CreerTable(FDataBaseSource, FTableSource, "PrimaryKey", true, mcPartiel, false);
  TableDest = KELBdd::CreerTable(FDataBaseDestination, FTableDestination, "PrimaryKey", true, mcPartiel, false);
  if (GestionSansAttente) {
    Copier();
    return;
  }
  FAttente->SetTexte("Chargement de la table");
  FAttente->SetPosition(0);
  FAttente->SetValeurMax(KELBdd::CompterNbEnregTable(*TableSrc) * (TableSrc->FieldCount() - 1));
  // Runs the copy through SurTraitement, which the constructor set to call Copier.
  FAttente->Executer();
}

// Needs both tables open, so it is reached only through Executer, either directly or by way of the
// wait window.
void TCopierTable::Copier() {
  const bool avecAttente = !GestionSansAttente;
  if (avecAttente) FAttente->SetTexte("Début de la copie");
  if (Effacer) TableDest->EmptyTable();
  for (TableSrc->First(); !TableSrc->Eof(); TableSrc->Next()) {
    KELBdd::AjouterEnreg(*TableDest, -1);
    for (int i = 0; i < TableSrc->FieldCount(); ++i) {
      const TField& source = *TableSrc->Fields()[i];
      if (avecAttente) {
        FAttente->SetPosition(FAttente->Position() + 1);
        FAttente->SetTexte("Chargement de la table");
      }
      // A name unknown to the destination gives null and its value is dropped. An auto-increment
      // field is left for the destination to number, so copied rows may get other numbers than in
      // the source. Values travel as text, which lets the two fields differ in type.
      TField* destination = TableDest->FindField(source.FieldName());
      if (destination != nullptr && destination->DataType() != ftAutoInc) destination->SetAsString(source.AsString());
    }
    KELBdd::ValiderOuAnnulerEnreg(*TableDest);
  }
}

void CopierTable(const std::string& DBSource, const std::string& TSource, const std::string& DBDestination,
                 const std::string& TDestination, bool Effacer, bool GestionSansAttente) {
  TCopierTable copieur;
  copieur.SetDBSource(DBSource);
  copieur.SetTSource(TSource);
  copieur.SetDBDestination(DBDestination);
  copieur.SetTDestination(TDestination);
  copieur.Effacer = Effacer;
  copieur.GestionSansAttente = GestionSansAttente;
  // The settings must all be in place by now: Executer reads them to open the tables and to choose
  // between the direct copy and the window.
  copieur.Executer();
}

}  // namespace kel
