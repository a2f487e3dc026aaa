// Posting speed of the synchronised entry generator beside the direct one on the same input: balanced supplier
// invoices of three lines (charge, VAT, supplier), a due date on the supplier line and the charge split over two
// analytic sections, each generator into the dossier of a fresh firm installation of its own, on each store
// asked: the SQLite engine, and in a build with the tests' accounting service (KEL_TESTS) the dossier on a
// throwaway local MariaDB server reached through that service over gRPC (h2c) or JSON (HTTPS, enciphered
// bodies), the service forwarding to the server. The synchronised generator works as the accounting importer
// drives it: multi-entry mode, the lot since the last hand-over given to a background mapper every N entries
// (Synchroniser(true, 0, true)), the rest handed over at the end and waited for, the mapper's calls for this
// thread served meanwhile. Both timings end with a read of the dossier once the last entry is posted (over the
// service it waits for the writes still queued), so when the last row is in the dossier; the stored entries,
// lines, due dates and analytic rows of both dossiers are counted and must agree, and in each the balance must
// carry the amounts of its lines. Prints entries per second of each, their ratio, the processor time of the
// process (over the service it includes the service, which runs in the process, not the MariaDB server) and,
// over the service, the calls it received per entry.
// Each generator on each store runs in a process of its own (nothing process-wide shared, the direct
// generator's entry tables gone before the other one starts). For the service the bench starts the server
// with scripts/mariadb-test-start.sh and stops it at the end, also on failure.
// Usage: generateur_local_bench [entries] [entries per hand-over] [stores] (defaults 100000 and 30000, the
// importer's; stores a list separated by commas of SQLite, gRPC and JSON, by default SQLite, and gRPC in a
// build with the service); the workspace goes to $TMPDIR (default /tmp) and is removed at the end.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/DossierBench.h"
#include "bench/GenerateurBench.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/OuvertureDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Format.h"
#ifdef KEL_STOCKAGE_WS
#include "bench/ServeurBench.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "dossier/tests/InstallationServiceTest.h"
#endif

namespace {

using namespace kel;
using namespace kel::bench;

// What is read of each dossier once posted: the rows of the tables written, and the amounts of the lines and
// of the balance (debits and credits, in cents), which agree when no balance movement was lost.
struct TCompte {
  const char* Nom;
  const char* Requete;
  bool Montant;
};
constexpr std::array<TCompte, 6> Comptes = {{
    {"ECRITURE", "SELECT COUNT(*) AS NB FROM ECRITURE", false},
    {"LIGNE_ECRITURE", "SELECT COUNT(*) AS NB FROM LIGNE_ECRITURE", false},
    {"ECHEANCE", "SELECT COUNT(*) AS NB FROM ECHEANCE", false},
    {"ANALYTIQUE", "SELECT COUNT(*) AS NB FROM ANALYTIQUE", false},
    {"lignes (cts)", "SELECT SUM(LE_DEB_PIV) + SUM(LE_CRE_PIV) AS NB FROM LIGNE_ECRITURE", true},
    {"balance (cts)", "SELECT SUM(BAL_DEB_N) + SUM(BAL_CRE_N) AS NB FROM BALANCE", true},
}};
constexpr size_t CompteLignes = 4, CompteBalance = 5;

struct TMesure {
  double Duree = 0, Processeur = 0;
  std::array<long long, Comptes.size()> Lignes{};
  // Over the service: the calls it received while posting, all of them and the write blocks among them.
  long long Appels = -1, Blocs = -1;
};

// A count or an amount of the open dossier, read through its own connection.
long long LireDossier(const TCompte& Compte) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete("DB_D_COMPTA", Compte.Requete);
  const TField& valeur = requete->FieldByName("NB");
  return Compte.Montant ? std::llround(valeur.AsFloat() * 100) : valeur.AsInteger();
}

// The posting (timed) in the open dossier, the rows counted, the dossier closed.
template <typename FPoster>
TMesure MesurerDossierOuvert(FPoster Poster) {
  TMesure m;
  const double cpu = TempsProcesseur();
  m.Duree = Poster();
  m.Processeur = TempsProcesseur() - cpu;
  for (size_t i = 0; i < Comptes.size(); ++i) m.Lignes[i] = LireDossier(Comptes[i]);
  FermerDossierEtCommun({aCompta}, false);
  return m;
}

#ifdef KEL_STOCKAGE_WS
// The calls the tests' service received so far: all of them, and the write blocks.
std::pair<long long, long long> AppelsRecus(TServiceComptabiliteTest& Service) {
  long long tous = 0;
  for (const char* methode : {"ExecuterRequeteSelect", "ExecuterRequeteInsert", "ExecuterRequeteUpdate",
                              "ExecuterRequeteDelete", "ExecuterRequete", "Executer", "BlocTransactionnel",
                              "OuvrirConnexion", "FermerConnexion", "Existe"})
    tous += Service.AppelsRecus(methode);
  return {tous, Service.AppelsRecus("BlocTransactionnel")};
}

// Empties the log of calls of the tests' service every second while it lives: the log keeps every call with
// its statements, and a long run must measure the service, not its log.
class TVideurJournal {
public:
  explicit TVideurJournal(TServiceComptabiliteTest& Service)
      : FThread([this, &Service] {
          std::unique_lock<std::mutex> v(FVerrou);
          while (!FSignal.wait_for(v, std::chrono::seconds(1), [this] { return FFin; })) Service.ViderJournal();
        }) {}
  ~TVideurJournal() {
    {
      std::lock_guard<std::mutex> v(FVerrou);
      FFin = true;
    }
    FSignal.notify_all();
    FThread.join();
  }

private:
  std::mutex FVerrou;
  std::condition_variable FSignal;
  bool FFin = false;
  std::thread FThread;
};

// The posting on the service as above, with the calls it received while posting.
template <typename FPoster>
TMesure MesurerSurService(TServiceComptabiliteTest& Service, FPoster Poster) {
  TVideurJournal videur(Service);
  const auto avant = AppelsRecus(Service);
  std::pair<long long, long long> apres;
  TMesure m = MesurerDossierOuvert([&] {
    const double duree = Poster();
    apres = AppelsRecus(Service);
    return duree;
  });
  m.Appels = apres.first - avant.first;
  m.Blocs = apres.second - avant.second;
  return m;
}
#endif

double ParGenerateurDirect(int NbEcritures) {
  TGenererEcriture generateur;
  return Generer(generateur, NbEcritures, true, {}, [] { LireDossier(Comptes[0]); });
}

// As the importer: hand-overs every ParLot entries, the last lot at the end, then the wait for every mapper
// (which serves the calls they queued for this thread and raises a mapper's failure).
double ParGenerateurSynchronise(int NbEcritures, int ParLot) {
  TGenererEcritureLocale generateur(TModeGenerationEcriture::tmgeMultiEcriture);
  generateur.SetFaireSynchronisation(false);
  return Generer(
      generateur, NbEcritures, true,
      [&](int Rang) {
        if (Rang % ParLot == 0) generateur.Synchroniser(true, 0, true);
      },
      [&] {
        generateur.Synchroniser(true, 0, false);
        generateur.ObtenirEcrCodeDistant(0);
        LireDossier(Comptes[0]);
      });
}

bool SurService(const std::string& Magasin) { return Magasin != "SQLite"; }

std::string Libelle(const std::string& Magasin) {
  return SurService(Magasin) ? "dossier sur un serveur MariaDB local servi par le service de comptabilité des tests (" +
                                   Magasin + ")"
                             : "dossier sur SQLite";
}

// One generator on one store in this process, in the workspace Racine; the measure goes to the file Resultat.
int MesurerForme(const fs::path& Racine, const std::string& Magasin, const std::string& Generateur, int Nb,
                 int ParLot, const std::string& Resultat) {
  const auto poster = [&] {
    return Generateur == "direct" ? ParGenerateurDirect(Nb) : ParGenerateurSynchronise(Nb, ParLot);
  };
  TMesure m;
  try {
    if (!SurService(Magasin)) {
      InstallerGenerateur(Racine, true);
      m = MesurerDossierOuvert(poster);
    } else {
#ifdef KEL_STOCKAGE_WS
      PreparerEnvironnement(Racine);
      TInstallationMariaDB installation(CheminDans(Racine), EcrireDans(Racine));
      if (!installation.Present()) {
        std::fprintf(stderr, "serveur MariaDB absent\n");
        return 1;
      }
      // Stopped before the installation drops its schemas.
      TInstallationService service(Magasin == "gRPC", installation, CheminDans(Racine), EcrireDans(Racine));
      OuvrirCabinetEtDossier();
      PreparerGenerateur(true);
      m = MesurerSurService(service.Service(), poster);
#else
      std::fprintf(stderr, "%s : programme construit sans le service de comptabilité des tests (KEL_TESTS)\n",
                   Magasin.c_str());
      return 2;
#endif
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s, générateur %s : échec : %s\n", Magasin.c_str(), Generateur.c_str(), e.what());
    return 1;
  }
  std::ofstream sortie(Resultat);
  sortie << m.Duree << " " << m.Processeur << " " << m.Appels << " " << m.Blocs;
  for (long long n : m.Lignes) sortie << " " << n;
  sortie << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int parLot = argc > 2 ? std::atoi(argv[2]) : 30000;
#ifdef KEL_STOCKAGE_WS
  const std::string parDefaut = "SQLite,gRPC";
#else
  const std::string parDefaut = "SQLite";
#endif
  std::vector<std::string> magasins;
  {
    std::istringstream liste(argc > 3 ? argv[3] : parDefaut);
    for (std::string m; std::getline(liste, m, ',');) magasins.push_back(m);
  }
  bool valide = nb > 0 && parLot > 0 && !magasins.empty();
  for (const std::string& m : magasins) valide = valide && (m == "SQLite" || m == "gRPC" || m == "JSON");
  if (!valide) {
    std::fprintf(stderr, "usage : generateur_local_bench [écritures] [écritures par remise] [SQLite,gRPC,JSON]\n");
    return 2;
  }
  // One form, run by the bench in a process of its own: store, generator, workspace and result file.
  if (argc > 6) return MesurerForme(argv[5], argv[3], argv[4], nb, parLot, argv[6]);

  const fs::path racine = EspaceBench("generateur_local_bench");
  bool service = false;
  for (const std::string& m : magasins) service = service || SurService(m);
  const std::string env = (racine / "mariadb.env").string();
#ifdef KEL_STOCKAGE_WS
  if (service) {
    if (!DemarrerServeurBenchService(env)) {
      fs::remove_all(racine);
      return 1;
    }
  }
#endif
  int code = 0;
  std::vector<std::array<TMesure, 2>> mesures(magasins.size());
  for (size_t i = 0; i < magasins.size() && code == 0; ++i) {
    const char* generateurs[] = {"direct", "synchronise"};
    for (size_t g = 0; g < 2 && code == 0; ++g) {
      const std::string nom = magasins[i] + "_" + generateurs[g];
      const std::string resultat = (racine / ("resultat_" + nom)).string();
      code = RelancerBench({"generateur_local_bench", std::to_string(nb), std::to_string(parLot), magasins[i],
                            generateurs[g], (racine / nom).string(), resultat});
      TMesure& m = mesures[i][g];
      {
        std::ifstream lu(resultat);
        lu >> m.Duree >> m.Processeur >> m.Appels >> m.Blocs;
        for (long long& n : m.Lignes) lu >> n;
        if (code == 0 && !lu) code = 1;
      }
      // A dossier of 100,000 entries weighs some hundred megabytes: each goes once measured.
      fs::remove_all(racine / nom);
    }
  }
#ifdef KEL_STOCKAGE_WS
  if (service && !ArreterServeurBench(env)) code = 1;
#endif
  fs::remove_all(racine);
  if (code != 0) return code;

  std::printf("%d écritures de 3 lignes avec échéance et ventilation analytique\n", nb);
  bool egal = true, balance = true;
  for (size_t i = 0; i < magasins.size(); ++i) {
    const TMesure& direct = mesures[i][0];
    const TMesure& synchronise = mesures[i][1];
    std::printf("%s\n", Libelle(magasins[i]).c_str());
    const double rDirect = nb / direct.Duree, rSynchronise = nb / synchronise.Duree;
    std::printf("  générateur direct                        : %10.0f écritures/s (%.2f s, processeur %.2f s)\n",
                rDirect, direct.Duree, direct.Processeur);
    std::printf("  générateur synchronisé (remise / %6d) : %10.0f écritures/s (%.2f s, processeur %.2f s)\n", parLot,
                rSynchronise, synchronise.Duree, synchronise.Processeur);
    std::printf("  synchronisé / direct                     : %10.1f %%\n", 100.0 * rSynchronise / rDirect);
    if (direct.Appels >= 0)
      std::printf("  appels au service par écriture           : direct %.1f, synchronisé %.1f (dont %.2f blocs)\n",
                  static_cast<double>(direct.Appels) / nb, static_cast<double>(synchronise.Appels) / nb,
                  static_cast<double>(synchronise.Blocs) / nb);
    for (size_t t = 0; t < Comptes.size(); ++t) {
      std::printf("  %-15s direct %11lld, synchronisé %11lld\n", Comptes[t].Nom, direct.Lignes[t],
                  synchronise.Lignes[t]);
      egal = egal && direct.Lignes[t] == synchronise.Lignes[t] && direct.Lignes[t] > 0;
    }
    for (const TMesure* m : {&direct, &synchronise})
      balance = balance && m->Lignes[CompteLignes] == m->Lignes[CompteBalance];
  }
  if (!egal) std::fprintf(stderr, "les deux dossiers diffèrent : la mesure ne porte pas sur le même travail\n");
  if (!balance) std::fprintf(stderr, "la balance d'un dossier ne reprend pas ses lignes\n");
  return egal && balance ? 0 : 1;
}
