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
  std::vector<TLigne> Lignes;        // rows of the next SELECT
  TStringList ResultatsServeur;      // lines of the server-level Executer

  std::string NomMoteur() const override { return FNomMoteur; }
  int32_t Executer(const std::string& Requete) override;
  int32_t Executer(const std::string& Requete, TStringList& Liste) override;
  void AdapterRequete(std::string& Requete) override;
  void ChargerResultat(TKELDataSet& DataSet, bool CreerChampsPersistants) override;
  std::string FormaterDateHeure(uint16_t Annee, uint16_t Mois, uint16_t Jour, TDateTime DateHeure) override;
  void DebutBlocTransactionnel() override;
  void FinBlocTransactionnel() override;
  void AnnulerBlocTransactionnel() override;
  void Rafraichir() override {}
  void OuvrirConnexion() override;
  void FermerConnexion() override;
  void CreerTable(bool AjouterIndex, TMemTable& Source, TKELDataSet& Destination) override;
  void DetruireTable(TKELDataSet& DataSet) override;
  void OuvrirTable(TKELDataSet& DataSet) override;
  void ViderTable(const std::string& Table) override;
  void Ajouter(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) override;
  void Modifier(TKELDataSet& DataSet, const std::string& ChampsModifies, const TStringList& ChampsClePrimaireModifies,
                const TValeursChamps& ModifiesValeurChamps) override;
  void Supprimer(TKELDataSet& DataSet) override;
  void EnvoyerRequete(const std::string& Requete) override;
  void EnvoyerRequeteParametree(const TKELQueryInfos& QueryInfos) override;
  void ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants,
                   bool ForcerAdapterRequete, bool ForcerSynchrone, bool ForcerEnvoi) override;
  int32_t ExecuterSQLInsert(TKELDataSet& DataSet, const std::string& Requete, bool RenvoyerAutoInc) override;
  TMemTable* ObtenirDataSetReference(TKELDataSet&, const std::string&) override { return nullptr; }
  bool BaseDeDonneesExiste(const std::string&) override { return true; }
  void ObtenirListeTables(TStringList& Liste) override { Liste.push_back("TABLE_MOTEUR"); }
  void RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                             const TValeursChamps& ValeursCle) override;
  void RecupererEnregistrements(TKELDataSet& DataSet, TMemTable& Reference, const std::string& ChampsClePrimaire,
                                const TStringList& ValeurClesPrimaires) override;
  bool ChargerEnregistrement(TKELDataSet&, const std::string&, const TValeursChamps&) override { return false; }
  Variant ObtenirValeurChamp(TKELDataSet&, TMemTable&, int32_t, int32_t) override { return Variant(); }
  int32_t NbEnregFindKey(TKELDataSet&) override { return 0; }
  void Configurer(const TConfigurationMoteur& Valeur) override { Configuration = Valeur; }

private:
  // A write: buffered during a "MySQL" block, recorded at once otherwise.
  void Ecrire(const std::string& Requete);
  void EnvoyerBloc();

  std::string FNomMoteur;
};

}  // namespace kel
