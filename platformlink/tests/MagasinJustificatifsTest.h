// The document store of the prints with documents as a test sees it on the desktop: the client component's store
// double (the file of each document number, the dossier codes it was given, the numbers asked), served by the
// component's maker with the firm's client component on and its server set, all put back at the end.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel::test {

class TGedJustificatifsTest : public KELQuibClientCOM::KELGed {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string& Code) override {
    Codes.push_back(Code);
    return Accepte;
  }
  std::string getDocument(const std::string& DaaId) override {
    Demandes.push_back(DaaId);
    auto i = Documents.find(DaaId);
    return i == Documents.end() ? std::string() : i->second;
  }
  bool Accepte = true;
  std::map<std::string, std::string> Documents;
  std::vector<std::string> Codes, Demandes;
};

// For one test's lifetime (the dossier open).
class TMagasinJustificatifsTest {
public:
  TMagasinJustificatifsTest()
      : FServeur(ParametrageCommun().QuibClientSQLServeur),
        FQuib(DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT),
        FAdrCode(DataModuleBDDCommun().EnregDossier().ADR_CODE) {
    FComposant.Servir(&TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(Ged));
    ParametrageCommun().QuibClientSQLServeur = "srv";
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  }
  ~TMagasinJustificatifsTest() {
    ParametrageCommun().QuibClientSQLServeur = FServeur;
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = FQuib;
    DataModuleBDDCommun().EnregDossier().ADR_CODE = FAdrCode;
  }
  TMagasinJustificatifsTest(const TMagasinJustificatifsTest&) = delete;
  TMagasinJustificatifsTest& operator=(const TMagasinJustificatifsTest&) = delete;

  std::shared_ptr<TGedJustificatifsTest> Ged = std::make_shared<TGedJustificatifsTest>();

private:
  TComposantQuibTest FComposant;
  std::string FServeur;
  char FQuib;
  std::string FAdrCode;
};

}  // namespace kel::test
