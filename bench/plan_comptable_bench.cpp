// Speed of the chart-of-accounts window on 20,000 accounts with their balances (a SQLite dossier, offscreen):
// showing it (the accounts and balances loaded, filtered and sorted), one search step by number and one by
// label, a switch of sort, and Ctrl+A summing every account, each beside a plain SELECT of the same rows
// through the data layer in the same run. Each is run a few times; the best of each is printed with its ratio.
// Usage: plan_comptable_bench [accounts] (default 20000); the workspace goes to $TMPDIR (default /tmp) and is
// removed.
#include <QApplication>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "accounting/qt/F_Compte.h"
#include "foundation/NombresC.h"

namespace {

using namespace kel;
using namespace kel::bench;

void Remplir(const std::string& Fichier, int Nombre) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* compte = nullptr;
  sqlite3_stmt* solde = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL, CPT_ACT) VALUES (?, ?, ?, 0, 'O')", -1,
                     &compte, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES (?, ?, ?, 0, 0)",
                     -1, &solde, nullptr);
  const char* mots[] = {"Banque", "Achats", "Ventes", "Client", "Fournisseur", "Caisse", "Stock", "Frais"};
  for (int i = 0; i < Nombre; ++i) {
    const std::string code = i % 4 == 0 ? "C" + std::to_string(100000 + i) : std::to_string(40000000 + i * 3);
    const std::string libelle = std::string(mots[i % 8]) + " " + std::to_string(i);
    sqlite3_bind_text(compte, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(compte, 2, i % 4 == 0 ? "C" : "G", -1, SQLITE_STATIC);
    sqlite3_bind_text(compte, 3, libelle.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(compte);
    sqlite3_reset(compte);
    sqlite3_bind_text(solde, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(solde, 2, 100 + i % 977);
    sqlite3_bind_double(solde, 3, 50 + i % 1213);
    sqlite3_step(solde);
    sqlite3_reset(solde);
  }
  sqlite3_finalize(compte);
  sqlite3_finalize(solde);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

double SelectSimple() {
  const auto debut = std::chrono::steady_clock::now();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE");
  long n = 0;
  for (; !q->Eof(); q->Next()) n += static_cast<long>(q->FieldByName("CPT_CODE").AsString().size());
  if (n < 0) std::printf("%ld\n", n);
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 20000;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  GarderNombresC();
  const fs::path racine = EspaceBench("plan_comptable_bench");
  PreparerEnvironnement(racine);
  InstallerCabinetEtDossier(CheminDans(racine), EcrireDans(racine));
  PreparerDossierSurSQLite(CheminDans(racine));
  Remplir((racine / "dossiers/1D1/D_COMPTA.MDB").string(), nb);
  OuvrirCabinetEtDossier();
  // The general accounts are listed with the right to see them.
  for (const char* droit : {"CPCC", "CPLC"}) KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + droit + "')");
  ChargerSecuritesEnMemoire();

  const double base = Meilleur([] { SelectSimple(); });
  TFormCompte& f = FormCompte();
  f.resize(1000, 700);
  f.show();
  const double chargement = Meilleur([&] { f.Preparer(); });
  const double rechercheNumero = Meilleur([&] { f.Rechercher("4003"); });
  const double tri = Meilleur([&] {
    f.Trier(1);
    f.Trier(0);
  });
  f.Trier(1);
  const double rechercheLibelle = Meilleur([&] { f.Rechercher("VENTES 1"); });
  f.Trier(0);
  const double tous = Meilleur([&] { f.SelectionnerTous(); });
  std::printf("comptes : %d, listés %d\n", nb, f.NbLignes());
  std::printf("SELECT simple des comptes : %.3f s\n", base);
  const auto ligne = [base](const char* Nom, double s) { std::printf("%-40s %8.3f s  rapport %6.2f\n", Nom, s, s / base); };
  ligne("affichage (chargement, filtres, tri)", chargement);
  ligne("pas de recherche par numéro", rechercheNumero);
  ligne("pas de recherche par intitulé", rechercheLibelle);
  ligne("changement de tri (aller et retour)", tri);
  ligne("Ctrl+A (totaux de tous les comptes)", tous);
  f.close();
  LibererFormCompte();
  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}
