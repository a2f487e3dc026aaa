// Memory-table speed on a dossier-sized table: 100,000 entry lines (entry number, line, account). Key
// search on the current index and locate through the current index or another one must stay logarithmic;
// loading measures the cost of Append/Post per row with the indexes kept up to date.
#include <benchmark/benchmark.h>

#include <string>

#include "data/memtable/MemTable.h"

using namespace kel;

namespace {

constexpr int NbLignes = 100000;

void Structure(TMemTable& t) {
  t.FieldDefs().Add("ECR", ftInteger);
  t.FieldDefs().Add("LIGNE", ftInteger);
  t.FieldDefs().Add("CPT", ftString, 10);
  t.Open();
  t.AddIndex("PK", "ECR;LIGNE", ixPrimary | ixUnique);
  t.AddIndex("CPT", "CPT;ECR", 0);
  t.SetIndexName("PK");
}

void Remplir(TMemTable& t) {
  TField& ecr = t.FieldByName("ECR");
  TField& ligne = t.FieldByName("LIGNE");
  TField& cpt = t.FieldByName("CPT");
  for (int i = 0; i < NbLignes; ++i) {
    t.Append();
    ecr.SetAsInteger((i * 7919) % NbLignes);
    ligne.SetAsInteger(i % 3);
    cpt.SetAsString("C" + std::to_string(i % 20000));
    t.Post();
  }
  t.First();
}

// One filled table shared by the search benchmarks (built on first use).
TMemTable& Table() {
  static TMemTable* table = [] {
    auto* t = new TMemTable;
    Structure(*t);
    Remplir(*t);
    t->Locate("CPT", {"C1"}, 0);  // builds the second index before timing
    return t;
  }();
  return *table;
}

void BM_FindKey(benchmark::State& state) {
  TMemTable& t = Table();
  t.SetIndexName("PK");
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.FindKey({(i * 31) % NbLignes, i % 3}));
    ++i;
  }
}
BENCHMARK(BM_FindKey);

void BM_LocateIndexCourant(benchmark::State& state) {
  TMemTable& t = Table();
  t.SetIndexName("CPT");
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(t.Locate("CPT", {"C" + std::to_string(i++ % 20000)}, 0));
  t.SetIndexName("PK");
}
BENCHMARK(BM_LocateIndexCourant);

void BM_LocateAutreIndex(benchmark::State& state) {
  TMemTable& t = Table();
  t.SetIndexName("PK");
  int i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(t.Locate("CPT", {"C" + std::to_string(i++ % 20000)}, 0));
}
BENCHMARK(BM_LocateAutreIndex);

void BM_Lookup(benchmark::State& state) {
  TMemTable& t = Table();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(t.Lookup("ECR;LIGNE", {(i++ * 31) % NbLignes, 0}, "CPT"));
}
BENCHMARK(BM_Lookup);

void BM_Chargement(benchmark::State& state) {
  for (auto _ : state) {
    TMemTable t;
    Structure(t);
    Remplir(t);
    benchmark::DoNotOptimize(t.RecordCount());
  }
  state.SetItemsProcessed(state.iterations() * NbLignes);
}
BENCHMARK(BM_Chargement)->Unit(benchmark::kMillisecond);

}  // namespace
