// An engine for the tests of the data-access layer: it keeps no database, records every statement it
// receives (after its dialect's adaptation) so that tests can check the generated SQL to the character,
// returns the rows a test gives it to the next SELECT, and behaves in write blocks as the engine it
// stands for: "MySQL" buffers the block's statements and sends them in batches (Lots), "Jet" and
// "SQLite" run each statement at once and only mark the block.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/TKELDAL.h"
#include "data/TKELTamponBloc.h"

namespace kel {

// The engine classes registered when it was made, put back when it goes: a test that registers its own
// engines (whose constructors often point into the test's frame) leaves the process's real ones to the
// tests that follow.
class TMoteursEnregistresGardes {
public:
  TMoteursEnregistresGardes() {
    for (TGenreMoteur genre : kGenres) FAvant.emplace_back(genre, TTypeMoteurKEL::Enregistree(genre));
  }
  ~TMoteursEnregistresGardes() {
    for (auto& [genre, fabrique] : FAvant) TTypeMoteurKEL::Enregistrer(genre, std::move(fabrique));
  }
  TMoteursEnregistresGardes(const TMoteursEnregistresGardes&) = delete;
  TMoteursEnregistresGardes& operator=(const TMoteursEnregistresGardes&) = delete;

private:
  static constexpr TGenreMoteur kGenres[] = {gmJet, gmMySQL, gmSQLite, gmWebService};
  std::vector<std::pair<TGenreMoteur, TTypeMoteurKEL::TFabrique>> FAvant;
};

class TMoteurTest : public TKELDAL {
public:
  using TLigne = std::vector<std::pair<std::string, std::string>>;

  explicit TMoteurTest(std::string NomMoteur = "Jet") : FNomMoteur(std::move(NomMoteur)) {}

  // What the engine received and did.
  TStringList Instructions;
  std::vector<std::string> Lots;
  std::vector<size_t> TaillesLots;
  TConfigurationMoteur Configuration;
  int NbOuvertures = 0;
  int NbFermetures = 0;
  TKELTamponBloc Tampon;
  // Year, month and day last given to FormaterDateHeure.
  int DerniereAnnee = -1, DernierMois = -1, DernierJour = -1;

  // Set by the tests.
  bool EchouerOuverture = false;
  bool EchouerDebutBloc = false;     // a block that cannot begin (its file locked elsewhere)
  bool EchouerFinBloc = false;       // a block whose writes cannot be kept
  std::vector<TLigne> Lignes;        // rows of the next SELECT
  TStringList ResultatsServeur;      // lines of the server-level Executer

  std::string NomMoteur() const override { return FNomMoteur; }
#include "data/TKELDALOperations.h"
  void AnnulerBlocTransactionnel() override;
  void Rafraichir() override {}
  int32_t NbEnregFindKey(TKELDataSet&) override { return 0; }

private:
  // A write: buffered during a "MySQL" block, recorded at once otherwise.
  void Ecrire(const std::string& Requete);
  void EnvoyerBloc();

  std::string FNomMoteur;
};

}  // namespace kel
