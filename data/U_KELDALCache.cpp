// TKELDataBase: write blocks, the synchronisation mirror and the record cache.
//
// A write block frames the engine's own grouping and, on the engines that have one, a level of the store
// transaction: ended, what it wrote is kept; cancelled (or left by an exception through TBlocEcriture), it
// is undone, and the datasets and the record cache that showed it forget it. The mirror is a second database object, owned by the engine while the mirror block lasts. The
// record cache keeps, per table name (letter case ignored), a memory table holding a copy of every row a
// table dataset loaded; writes through the layer keep it in step, anything else drops it.
#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "data/KELBdd.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// The lock of the databases' lists of datasets (U_KELDAL.cpp).
std::recursive_mutex& VerrouDataSetsDesBases();

namespace {

std::vector<TKELDataSet*> CopieSousVerrou(const std::vector<TKELDataSet*>& Liste) {
  std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
  return Liste;
}

bool ContientSousVerrou(const std::vector<TKELDataSet*>& Liste, TKELDataSet* DataSet) {
  std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
  return std::find(Liste.begin(), Liste.end(), DataSet) != Liste.end();
}

[[noreturn]] void ErreurIntrouvable(const std::string& Table) {
  throw TKELDALException::CreateFmt(
      "Enregistrement introuvable dans la table \"%s\" du cache !\n"
      "L'enregistrement peut avoir été modifié/supprimé !",
      Table);
}

}  // namespace

void TLibererTableCache::operator()(TMemTable* Table) const { delete Table; }

// ---- Write blocks --------------------------------------------------------------------------------------

void TKELDataBase::DebutBlocTransactionnel(bool IgnorerRecupChampAuto) {
  if (FMoteur == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur est relié à la base de données \"%s\" !", FDatabaseName);
  }
  if (!FConnected) SetConnected(true);
  // A begin refused (a block already open) leaves the open block's rule for auto-increment values as it was.
  const bool avant = FMoteur->ChampAutoAIgnorer;
  FMoteur->ChampAutoAIgnorer = IgnorerRecupChampAuto;
  try {
    FMoteur->DebutBlocTransactionnel();
  } catch (...) {
    FMoteur->ChampAutoAIgnorer = avant;
    throw;
  }
}

void TKELDataBase::FinBlocTransactionnel() { TerminerBloc(true); }

void TKELDataBase::AnnulerBlocTransactionnel() { TerminerBloc(false); }

void TKELDataBase::TerminerBloc(bool Valider) {
  if (FMoteur == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur est relié à la base de données \"%s\" !", FDatabaseName);
  }
  TKELDAL* moteur = FMoteur;
  try {
    if (Valider) moteur->FinBlocTransactionnel();
    else moteur->AnnulerBlocTransactionnel();
  } catch (...) {
    moteur->ChampAutoAIgnorer = false;
    throw;
  }
  moteur->ChampAutoAIgnorer = false;
}

namespace {

// Whether an upper-cased statement names an upper-cased table name as a word.
bool NommeMot(const std::string& Texte, const std::string& Nom) {
  auto lettre = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t p = Texte.find(Nom); p != std::string::npos; p = Texte.find(Nom, p + 1)) {
    const size_t fin = p + Nom.size();
    if ((p == 0 || !lettre(Texte[p - 1])) && (fin >= Texte.size() || !lettre(Texte[fin]))) return true;
  }
  return false;
}

// Whether a statement names one of the tables as a word.
bool NommeTable(const std::string& Requete, const std::vector<std::string>& Tables) {
  const std::string texte = AnsiUpperCase(Requete);
  return std::any_of(Tables.begin(), Tables.end(),
                     [&](const std::string& t) { return NommeMot(texte, AnsiUpperCase(t)); });
}

}  // namespace

void TKELDataBase::OublierEcrituresAnnulees(bool Toutes, const std::vector<std::string>& Tables, bool Fermer) {
  if (Toutes) {
    ViderCache();
  } else {
    for (const std::string& table : Tables) {
      const int position = PositionCache(table);
      if (position >= 0) FListeTableIndexEnCache.erase(FListeTableIndexEnCache.begin() + position);
    }
  }
  // Reading a dataset again may open or close others (its details): the list is walked from a copy.
  const std::vector<TKELDataSet*> datasets = CopieSousVerrou(FListeKELDataSetRelie);
  for (TKELDataSet* dataset : datasets) {
    if (!ContientSousVerrou(FListeKELDataSetRelie, dataset)) continue;
    try {
      if (!dataset->Active()) continue;
      // A query is judged by its text: one over several tables has no single table name to give, and asking
      // for it would throw and close a query that shows none of the tables written.
      bool montre = Toutes;
      if (!montre) {
        if (const auto* requete = dynamic_cast<const TKELQuery*>(dataset)) {
          montre = NommeTable(requete->SQLTexte(), Tables);
        } else {
          const std::string table = dataset->NomTable(false);
          for (const std::string& t : Tables) montre = montre || dal::MemeTexte(t, table);
        }
      }
      if (!montre) continue;
      if (dataset->State() == dsInsert || dataset->State() == dsEdit) dataset->Cancel();
      if (Fermer) dataset->Close();
      else dataset->Refresh();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TKELDataBase.OublierEcrituresAnnulees", MessageException(e));
      try {
        dataset->Close();
      } catch (const std::exception&) {
        // A dataset that cannot even close is left as it is: the next reading of it fails.
      }
    }
  }
}

void TKELDataBase::FermerDataSetsTables(const std::vector<std::string>& Tables) {
  if (Tables.empty()) return;
  // Closing a dataset may close others (its details): the list is walked from a copy.
  const std::vector<TKELDataSet*> datasets = CopieSousVerrou(FListeKELDataSetRelie);
  for (TKELDataSet* dataset : datasets) {
    if (!ContientSousVerrou(FListeKELDataSetRelie, dataset)) continue;
    bool montre = false;
    if (const auto* requete = dynamic_cast<const TKELQuery*>(dataset)) {
      montre = NommeTable(requete->SQLTexte(), Tables);
    } else {
      try {
        const std::string table = dataset->NomTable(false);
        for (const std::string& t : Tables) montre = montre || dal::MemeTexte(t, table);
      } catch (const std::exception&) {
        montre = true;  // a dataset that cannot say its table is closed, as any dataset was before
      }
    }
    if (!montre) continue;
    if (dataset->Active()) dataset->Close();
    // Closing removes the dataset; one that stays (closed, or refusing to leave) is removed here.
    RetirerKELDataSet(dataset);
  }
}

// ---- Synchronisation mirror ------------------------------------------------------------------------------

void TKELDataBase::DebutBlocSynchronisation(const std::string& CheminBase, const std::string& MdpBase,
                                            const std::string& CheminStruct, const std::string& FichierStruct) {
  if (dal::TrouverFichier(CheminBase).empty()) return;
  // Checked before a new mirror replaces the active one, whose buffered copies would otherwise be lost.
  if (FMoteur != nullptr && FMoteur->NomMoteur() == "MySQL" && FMoteur->BlocSynchronisationActif()) {
    throw TKELDALException("Le bloc de synchronisation est déjà actif !");
  }
  try {
    if (FMoteur == nullptr) throw TKELDALException("Aucun moteur");
    const std::string fichier = dal::ExtraireNomFichier(CheminBase);
    const std::string nom = fichier.substr(0, fichier.find('.')) + "_SYNCHRO";
    FMoteur->DefinirKELDatabaseSynchro(
        KELBdd::CreerConnexion(CheminBase, nom, true, MdpBase, CheminStruct, FichierStruct, ""));
  } catch (const std::exception& e) {
    KELLog::Ecrire("TKELDataBase.DebutBlocSynchronisation", MessageException(e));
    throw TKELDALException("Impossible de créer la base de synchronisation !");
  }
  try {
    FMoteur->ActiverBlocSynchronisation();
  } catch (...) {
    // No mirror block: the mirror is let go, its file with it.
    FMoteur->DefinirKELDatabaseSynchro(nullptr);
    throw;
  }
}

void TKELDataBase::FinBlocSynchronisation() {
  if (FMoteur == nullptr) return;
  try {
    FMoteur->DesactiverBlocSynchronisation();
  } catch (...) {
    // The mirror's copies could not be kept: the mirror goes all the same, its file with it.
    FMoteur->DefinirKELDatabaseSynchro(nullptr);
    throw;
  }
  FMoteur->DefinirKELDatabaseSynchro(nullptr);
}

// ---- Record cache --------------------------------------------------------------------------------------

bool TKELDataBase::AutoriserCache(const std::string& Table) const {
  return !FTablesPasMettreEnCache.Contient("*") && !FTablesPasMettreEnCache.Contient(Table);
}

namespace {

// An entry's upper-cased name against a name of plain ASCII, its letters folded as they are read: the order
// of std::string's comparison (bytes taken unsigned), without the upper-case copy.
int ComparerNomAscii(const std::string& Entree, const std::string& Nom) {
  const size_t n = std::min(Entree.size(), Nom.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(Nom[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    const unsigned char e = static_cast<unsigned char>(Entree[i]);
    if (e != c) return e < c ? -1 : 1;
  }
  return Entree.size() < Nom.size() ? -1 : (Entree.size() > Nom.size() ? 1 : 0);
}

}  // namespace

int TKELDataBase::PositionCache(const std::string& Table) const {
  // The entries hold their names upper-cased already. A name of plain ASCII (the tables' own) is folded as it
  // is compared; any other goes through the upper-case copy, whose accented letters fold too.
  const bool ascii =
      std::all_of(Table.begin(), Table.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    auto it = std::lower_bound(
        FListeTableIndexEnCache.begin(), FListeTableIndexEnCache.end(), Table,
        [](const auto& entree, const std::string& nom) { return ComparerNomAscii(entree.first, nom) < 0; });
    if (it == FListeTableIndexEnCache.end() || ComparerNomAscii(it->first, Table) != 0) return -1;
    return static_cast<int>(it - FListeTableIndexEnCache.begin());
  }
  const std::string cle = AnsiUpperCase(Table);
  auto it = std::lower_bound(FListeTableIndexEnCache.begin(), FListeTableIndexEnCache.end(), cle,
                             [](const auto& entree, const std::string& c) { return entree.first < c; });
  if (it == FListeTableIndexEnCache.end() || it->first != cle) return -1;
  return static_cast<int>(it - FListeTableIndexEnCache.begin());
}

bool TKELDataBase::TableIndexEnCache(const std::string& Table, int& Index) {
  const int position = PositionCache(Table);
  if (position < 0) return false;
  if (!FListeTableIndexEnCache[position].second->Active()) {
    FListeTableIndexEnCache.erase(FListeTableIndexEnCache.begin() + position);
    return false;
  }
  Index = position;
  return true;
}

TMemTable& TKELDataBase::ObtenirTableIndexEnCache(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FListeTableIndexEnCache.size())) {
    throw ERangeError(Format("Index de liste hors limites (%d)", Index));
  }
  return *FListeTableIndexEnCache[Index].second;
}

void TKELDataBase::AjouterTableIndexEnCache(TKELDataSet& DataSet, const TStringList& ListeIndex,
                                            const std::string& ChampsClePrimaire) {
  const std::string table = DataSet.NomTable(false);
  std::unique_ptr<TMemTable, TLibererTableCache> cache(new TMemTable());
  cache->SetName("TableCache" + table);
  cache->SetPerformance(mtpfSmall);
  for (const std::string& nom : ListeIndex) {
    const TField* source = DataSet.FindField(nom);
    if (source == nullptr) continue;
    CreerChamp(*cache, source->DataType(), source->DisplayLabel(), source->FieldName(), source->Size(), true, false);
  }
  // Searched on the key, not checked on it: the database holds the keys, and an entry whose row a statement
  // deleted behind the cache must not refuse the new row that takes its key.
  cache->AddIndex("PrimaryKey", ChampsClePrimaire, 0);
  cache->SetIndexName("PrimaryKey");
  cache->SetIgnorerAjoutValeurParDefaut(true);
  cache->Open();
  cache->LoadFromDataSet(DataSet, 0);

  const int position = PositionCache(table);
  if (position >= 0) {
    FListeTableIndexEnCache[position].second = std::move(cache);
    return;
  }
  std::string cle = AnsiUpperCase(table);
  auto it = std::lower_bound(FListeTableIndexEnCache.begin(), FListeTableIndexEnCache.end(), cle,
                             [](const auto& entree, const std::string& c) { return entree.first < c; });
  FListeTableIndexEnCache.emplace(it, std::move(cle), std::move(cache));
}

void TKELDataBase::AjouterEnregTableEnCache(TKELDataSet& DataSet) {
  int position = -1;
  if (!TableIndexEnCache(DataSet.NomTable(false), position)) return;
  TMemTable& cache = ObtenirTableIndexEnCache(position);
  cache.Append();
  for (const auto& champ : cache.Fields()) {
    if (const TField* source = DataSet.FindField(champ->FieldName())) champ->SetValue(source->Value());
  }
  cache.Post();
}

void TKELDataBase::AjouterEnregTableEnCache(TKELDataSet& DataSet, const TValeursChamps& ArrayValeurChamps) {
  int position = -1;
  if (!TableIndexEnCache(DataSet.NomTable(false), position)) return;
  TMemTable& cache = ObtenirTableIndexEnCache(position);
  cache.Append();
  for (const auto& champ : cache.Fields()) {
    const TField* source = DataSet.FindField(champ->FieldName());
    if (source == nullptr || source->Index() >= static_cast<int>(ArrayValeurChamps.size())) continue;
    champ->SetValue(ArrayValeurChamps[source->Index()]);
  }
  cache.Post();
}

TMemTable& TKELDataBase::TableCacheOuErreur(const std::string& Table, const TStringList& ValeurClePrimaire) {
  // Only called once the table is known to be cached.
  TMemTable& cache = ObtenirTableIndexEnCache(PositionCache(Table));
  if (!LocaliserParCle(cache, ValeurClePrimaire)) ErreurIntrouvable(Table);
  return cache;
}

void TKELDataBase::ModifierEnregTableEnCache(TKELDataSet& DataSet, const TStringList& ValeurClePrimaire) {
  const std::string table = DataSet.NomTable(false);
  int position = -1;
  if (!TableIndexEnCache(table, position)) return;
  TMemTable& cache = TableCacheOuErreur(table, ValeurClePrimaire);
  cache.Edit();
  for (const auto& champ : cache.Fields()) {
    if (const TField* source = DataSet.FindField(champ->FieldName())) champ->SetValue(source->Value());
  }
  cache.Post();
}

void TKELDataBase::SupprimerEnregTableEnCache(const std::string& Table, const TStringList& ValeurClePrimaire) {
  int position = -1;
  if (!TableIndexEnCache(Table, position)) return;
  TableCacheOuErreur(Table, ValeurClePrimaire).Delete();
}

void TKELDataBase::VerifierEnregCacheExiste(const std::string& Table, const TStringList& ValeurClePrimaire) {
  int position = -1;
  if (!TableIndexEnCache(Table, position)) return;
  TableCacheOuErreur(Table, ValeurClePrimaire);
}

void TKELDataBase::SupprimerTableIndexEnCache(const std::string& Tables) {
  std::string reste = Tables;
  while (!reste.empty()) {
    const int position = PositionCache(Trim(KELChaine::ExtraireEltSyntaxical(reste, ',')));
    if (position >= 0) FListeTableIndexEnCache.erase(FListeTableIndexEnCache.begin() + position);
  }
}

void TKELDataBase::ViderCache() { FListeTableIndexEnCache.clear(); }

void TKELDataBase::OublierTablesEcritesEnCache(const std::string& Requete) {
  if (FListeTableIndexEnCache.empty()) return;
  size_t p = 0;
  while (p < Requete.size() && (static_cast<unsigned char>(Requete[p]) <= ' ' || Requete[p] == '(')) ++p;
  size_t fin = p;
  while (fin < Requete.size() && std::isalpha(static_cast<unsigned char>(Requete[fin]))) ++fin;
  const std::string ordre = UpperCase(Requete.substr(p, fin - p));
  if (ordre == "SELECT" || ordre == "SHOW") return;
  // The entries hold their names upper-cased.
  const std::string texte = AnsiUpperCase(Requete);
  std::erase_if(FListeTableIndexEnCache, [&](const auto& entree) { return NommeMot(texte, entree.first); });
}

bool TKELDataBase::LocaliserParCle(TMemTable& Table, const TStringList& Valeurs) {
  if (Valeurs.empty() || Valeurs.size() > 4) {
    throw TKELDALException::CreateFmt(
        "La recherche d'enregistrement dépasse la limite de champs pour la clé primaire (%s)!",
        std::to_string(Valeurs.size()));
  }
  std::string champsIndex = Table.IndexFieldNames();
  std::vector<Variant> cle;
  for (const std::string& valeur : Valeurs) {
    const TField* champ = Table.FindField(Trim(KELChaine::ExtraireEltSyntaxical(champsIndex, ';')));
    std::string texte = valeur;
    if (champ != nullptr && champ->DataType() == ftBoolean) {
      if (UpperCase(texte) == "VRAI") texte = "TRUE";
      else if (UpperCase(texte) == "FAUX") texte = "FALSE";
    }
    cle.emplace_back(texte);
  }
  return Table.FindKey(cle);
}

}  // namespace kel
