// Speed and memory of the IN file writer: N entries of three lines (charge, VAT, supplier) and their three
// accounts through TTrfEnIn, beside a plain write of the very same bytes (the file it produced, read back
// and written again line by line through an ofstream). Prints lines per second of each, their ratio, and
// the peak resident memory of the writer's run (VmHWM of /proc/self/status, reset before it starts) above
// the resident size it started from: the writer holds every record of the transfer, so that peak grows
// with N.
// Usage: trfenin_bench [entries] (default 100000); the files go to $TMPDIR (default /tmp) and are removed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/MesuresBench.h"
#include "foundation/Format.h"
#include "integration/interchange/U_TrfEnIN.h"

namespace {

using namespace kel;
using namespace kel::bench;
namespace fs = std::filesystem;

class TTrfEnInBench : public TTrfEnIn {
public:
  explicit TTrfEnInBench(int Nb) : TTrfEnIn(TStringList{"AC"}), FNb(Nb) {}
  bool Traitement() override {
    for (const char* cpt : {"601000", "445660", "FDUPONT"}) {
      auto c = std::make_unique<TListeVarIN4>();
      c->INP_CPT = cpt;
      c->INP_NOM = std::string("Compte ") + cpt;
      ListeEnreg4.push_back(std::move(c));
    }
    ListeEnreg2.reserve(static_cast<size_t>(FNb) * 3);
    for (int i = 0; i < FNb; ++i) {
      const std::string dat = Format("24%02d%02d", 1 + i % 12, 1 + i % 28);
      const std::string pie = Format("%05d", i % 100000);
      const std::string ht = Format("%d,%02d", 100 + i % 9000, i % 100);
      const std::string tva = Format("%d,%02d", 20 + i % 1800, i % 100);
      const std::string ttc = Format("%d,%02d", 120 + i % 9000 + i % 1800, (2 * (i % 100)) % 100);
      struct { const char* cpt; const char* dc; const std::string& mt; } lignes[] = {
          {"601000", "0", ht}, {"445660", "0", tva}, {"FDUPONT", "1", ttc}};
      for (const auto& l : lignes) {
        auto e = std::make_unique<TListeVarIN2>();
        e->FINT_DAT = dat;
        e->FINT_JAL = "AC";
        e->FINT_PIE = pie;
        e->FINT_LIB = "Facture fournisseur n° " + pie;
        e->FINT_CPT = l.cpt;
        e->FINT_DC = l.dc;
        e->FINT_MT = l.mt;
        e->FINT_ECH = dat;
        ListeEnreg2.push_back(std::move(e));
      }
    }
    return true;
  }

private:
  int FNb;
};

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path racine = EspaceBench("trfenin_bench");
  double ecriture = 0, brut = 0;
  long avant = 0, pic = 0;
  size_t lignes = 0, octets = 0;
  try {
    TTrfEnInBench t(nb);
    t.NomFichier = (racine / "1D1").string();
    RemettreAZeroPic();
    avant = MemoireKo("VmRSS");
    auto debut = std::chrono::steady_clock::now();
    t.Executer();
    ecriture = Secondes(debut);
    pic = MemoireKo("VmHWM");
    if (!t.Erreurs.empty()) std::fprintf(stderr, "%zu erreurs, dont : %s\n", t.Erreurs.size(), t.Erreurs[0].c_str());

    std::vector<std::string> contenu;
    {
      std::ifstream f(racine / "1D1in", std::ios::binary);
      std::string l;
      while (std::getline(f, l)) {
        octets += l.size() + 1;
        contenu.push_back(std::move(l) + "\n");
      }
    }
    lignes = contenu.size();
    debut = std::chrono::steady_clock::now();
    {
      std::ofstream f(racine / "BRUT", std::ios::binary);
      for (const std::string& l : contenu) f.write(l.data(), static_cast<std::streamsize>(l.size()));
    }
    brut = Secondes(debut);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  fs::remove_all(racine);
  std::printf("%d écritures de 3 lignes (%zu lignes, %zu Ko)\n", nb, lignes, octets / 1024);
  std::printf("  TTrfEnIn                  : %10.0f lignes/s (%.2f s)\n", lignes / ecriture, ecriture);
  std::printf("  écriture brute des octets : %10.0f lignes/s (%.2f s)\n", lignes / brut, brut);
  std::printf("  rapport                   : %10.1f fois plus lent\n", ecriture / brut);
  std::printf("  mémoire de l'écriture     : pic %ld Ko au-dessus de %ld Ko\n", pic - avant, avant);
  return 0;
}
