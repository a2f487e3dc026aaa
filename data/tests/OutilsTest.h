// Shared pieces of the data-layer tests: a temporary folder per test, a table dataset over one table, and
// a database named TEST on the test engine, reading the test structure file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/tests/TMoteurTest.h"
#include "foundation/log/U_KELException.h"

namespace kel {

inline std::string RepertoireStructuresTest() { return KEL_DATA_TESTS_DIR "/structures"; }

// The message of what Action raises, in the common form; "<aucune erreur>" when it raises nothing.
std::string Erreur(const std::function<void()>& Action);

// A folder of its own, removed at the end of the test.
class TRepertoireTemporaire {
public:
  TRepertoireTemporaire();
  ~TRepertoireTemporaire();
  std::string Chemin() const { return FChemin.string(); }
  std::string Ecrire(const std::string& Nom, const std::string& Contenu) const;

private:
  std::filesystem::path FChemin;
};

// A table dataset reduced to its table name, on the database TEST unless told otherwise. Once opened
// through OuvrirDepuisMoteur, every opening (a refresh reopens) joins the database's open datasets and
// reads the whole table from the engine.
class TDataSetTest : public TKELDataSet {
public:
  explicit TDataSetTest(std::string Table, const std::string& Alias = "TEST") : FTable(std::move(Table)) {
    SetDatabaseName(Alias);
  }
  std::string NomTable(bool) override { return FTable; }
  std::string ClassName() const override { return "TKELTable"; }
  void OuvrirDepuisMoteur() {
    FChargerALOuverture = true;
    Open();
  }
  // The fields were made on opening: closing removes them.
  void MarquerChampsCreesALOuverture() { SetChampsPersistantsExiste(false); }
  // A refresh finds the row by all its columns, as a query dataset does, instead of by its key.
  bool CommeUneRequete = false;

protected:
  std::string ChampsRechercheRafraichissement() override {
    return CommeUneRequete ? TKELDataSet::ChampsRechercheRafraichissement() : ChampsClePrimaire();
  }
  void DoAfterOpen() override {
    TKELDataSet::DoAfterOpen();
    if (!FChargerALOuverture) return;
    DataBase()->AjouterKELDataSetRelie(this);
    DataBase()->Moteur()->OuvrirTable(*this);
  }

private:
  std::string FTable;
  bool FChargerALOuverture = false;
};

// The database TEST on a test engine, its structure read from the test structure file.
class TBaseTest : public ::testing::Test {
protected:
  explicit TBaseTest(const std::string& NomMoteur = "Jet") {
    auto moteur = std::make_unique<TMoteurTest>(NomMoteur);
    Moteur = moteur.get();
    FMoteur = std::move(moteur);
    Base.SetName("BaseTest");
    Base.SetDatabaseName("TEST");
    Base.SetRepertoireStructure(RepertoireStructuresTest());
    Base.SetMoteur(Moteur);
    Base.Open();
  }

  // First made, last gone: the engines a test registers go before the database they served.
  TMoteursEnregistresGardes FMoteursGardes;
  std::unique_ptr<TMoteurTest> FMoteur;
  TMoteurTest* Moteur = nullptr;
  TKELDataBase Base;
};

}  // namespace kel
