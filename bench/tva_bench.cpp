// Speed of the VAT rate lookup at a date, the lookup the entry engine and the importers run once per entry line:
// LireTauxTVA on the accounting data module's cached TVA table, beside the same lookup by one query per call
// (the way the lookups went before they read the cached table), over the same lines of a fresh firm's dossier on
// the SQLite engine. Both are run a few times; the best of each is printed with their ratio, and the rates found
// are checked against each other.
// Usage: tva_bench [lines] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is removed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/common/OutilsTVA.h"

namespace {

using namespace kel;
using namespace kel::bench;

constexpr int NbCodes = 20;

struct TLigne {
  std::string Code;
  TDateTime Date;
};

// Twenty codes of three rows each: to 31/03/2000, to 31/12/2013 and without end.
void CreerCodes() {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM TVA");
  for (int i = 0; i < NbCodes; ++i) {
    const std::string code = Format("C%.2d", i);
    for (const auto& [fin, taux] : {std::pair{"DATESERIAL(2000, 3, 31)", 5.5}, {"DATESERIAL(2013, 12, 31)", 19.6}, {"NULL", 20.0}})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_DEDUCTIBLE, "
                                                "TVA_CPT_COLLECTEE) VALUES (\"%s\", %s, %s, \"445660\", \"445710\")",
                                                code, KELValSQL::Monnaie(Currency::DepuisDouble(taux + i)), fin));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
}

// The lookup by one query per call: the rows of the code, the one whose end is the nearest not before the date.
bool TauxParRequete(const std::string& Code, Currency& Taux, TDateTime Date) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_TAUX, TVA_DATE_VALIDITE FROM TVA WHERE TVA_CODE = " + KELValSQLJet::Instance().Texte(Code));
  const double jour = std::floor(Date);
  bool trouve = false;
  double meilleure = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    const TField& date = q->FieldByName("TVA_DATE_VALIDITE");
    const double fin = date.IsNull() || date.AsDateTime() == 0 ? 1e9 : std::floor(date.AsDateTime());
    if (fin < jour || (trouve && fin >= meilleure)) continue;
    trouve = true;
    meilleure = fin;
    Taux = Currency::DepuisDouble(q->FieldByName("TVA_TAUX").AsFloat());
  }
  if (!trouve) Taux = Currency();
  return trouve;
}

template <typename F>
double Mesurer(const std::vector<TLigne>& Lignes, F&& Lookup, double& Somme) {
  const auto debut = std::chrono::steady_clock::now();
  Currency total;
  for (const TLigne& l : Lignes) {
    Currency taux;
    Lookup(l.Code, taux, l.Date);
    total += taux;
  }
  Somme = total.EnDouble();
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path racine = EspaceBench("tva_bench");
  InstallerDossier(racine);
  CreerCodes();
  std::vector<TLigne> lignes;
  lignes.reserve(static_cast<size_t>(nb));
  for (int i = 0; i < nb; ++i)
    lignes.push_back({Format("C%.2d", (i * 7) % (NbCodes + 1)), EncodeDate(1999 + (i % 27), 1 + i % 12, 1 + i % 28)});

  double cache = 1e9, requete = 1e9, sommeCache = 0, sommeRequete = 0;
  for (int essai = 0; essai < 3; ++essai) {
    cache = std::min(cache, Mesurer(lignes, [](const std::string& c, Currency& t, TDateTime d) { return LireTauxTVA(c, t, d); },
                                    sommeCache));
    requete = std::min(requete, Mesurer(lignes, TauxParRequete, sommeRequete));
  }
  std::printf("lignes : %d, codes : %d (3 lignes de TVA chacun, un code absent)\n", nb, NbCodes);
  std::printf("LireTauxTVA sur la table TVA en mémoire : %.3f s\n", cache);
  std::printf("une requête par appel : %.3f s\n", requete);
  std::printf("rapport : %.1f\n", requete / cache);
  if (std::llround(sommeCache * 100) != std::llround(sommeRequete * 100))
    std::printf("taux différents : %.2f / %.2f\n", sommeCache, sommeRequete);

  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}
