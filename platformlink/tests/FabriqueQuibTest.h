// A test's client component: a maker whose service objects are the test's own doubles of the component's
// classes (each overriding the members the test needs), installed for one test and removed after it,
// with the links' process-wide marks reset at both ends as at a process start.
#pragma once

#include <functional>
#include <memory>

#include "platformlink/KELQuibClientCOM.h"
#include "platformlink/U_DialogueQuibClientCrossTalk.h"

namespace kel::test {

struct TFabriqueQuibTest : KELQuibClientCOM::TFabriqueComposantQuib {
  template <class T> using Createur = std::function<std::shared_ptr<T>()>;
  Createur<KELQuibClientCOM::KELConnexion> Connexion;
  Createur<KELQuibClientCOM::KELDossierClient> DossierClient;
  Createur<KELQuibClientCOM::KELiVarko> IVarko;
  Createur<KELQuibClientCOM::KELAvancement> Avancement;
  Createur<KELQuibClientCOM::KELGed> Ged;
  Createur<KELQuibClientCOM::KELProduction> Production;
  Createur<KELQuibClientCOM::KELUtils> Utils;
  Createur<KELQuibClientCOM::KELOutilsSql> OutilsSql;
  Createur<KELQuibClientCOM::KELJafo> Jafo;
  Createur<KELQuibClientCOM::KELPIC> PIC;
  Createur<KELQuibClientCOM::KELQonto> Qonto;
  Createur<KELQuibClientCOM::KELSycomore> Sycomore;
  Createur<KELQuibClientCOM::KELWSAspOne> WSAspOne;
  Createur<KELQuibClientCOM::KELERP> ERP;
  Createur<KELQuibClientCOM::KELRoxa> Roxa;
  Createur<KELQuibClientCOM::Tiers> Tiers;
  Createur<KELQuibClientCOM::QuibKELPaie> QuibPaie;
  Createur<KELQuibClientCOM::KELPaie> Paie;

  template <class T> static std::shared_ptr<T> Creer(const Createur<T>& c) { return c ? c() : nullptr; }
  std::shared_ptr<KELQuibClientCOM::KELConnexion> CreerKELConnexion() override { return Creer(Connexion); }
  std::shared_ptr<KELQuibClientCOM::KELDossierClient> CreerKELDossierClient() override { return Creer(DossierClient); }
  std::shared_ptr<KELQuibClientCOM::KELiVarko> CreerKELiVarko() override { return Creer(IVarko); }
  std::shared_ptr<KELQuibClientCOM::KELAvancement> CreerKELAvancement() override { return Creer(Avancement); }
  std::shared_ptr<KELQuibClientCOM::KELGed> CreerKELGed() override { return Creer(Ged); }
  std::shared_ptr<KELQuibClientCOM::KELProduction> CreerKELProduction() override { return Creer(Production); }
  std::shared_ptr<KELQuibClientCOM::KELUtils> CreerKELUtils() override { return Creer(Utils); }
  std::shared_ptr<KELQuibClientCOM::KELOutilsSql> CreerKELOutilsSql() override { return Creer(OutilsSql); }
  std::shared_ptr<KELQuibClientCOM::KELJafo> CreerKELJafo() override { return Creer(Jafo); }
  std::shared_ptr<KELQuibClientCOM::KELPIC> CreerKELPIC() override { return Creer(PIC); }
  std::shared_ptr<KELQuibClientCOM::KELQonto> CreerKELQonto() override { return Creer(Qonto); }
  std::shared_ptr<KELQuibClientCOM::KELSycomore> CreerKELSycomore() override { return Creer(Sycomore); }
  std::shared_ptr<KELQuibClientCOM::KELWSAspOne> CreerKELWSAspOne() override { return Creer(WSAspOne); }
  std::shared_ptr<KELQuibClientCOM::KELERP> CreerKELERP() override { return Creer(ERP); }
  std::shared_ptr<KELQuibClientCOM::KELRoxa> CreerKELRoxa() override { return Creer(Roxa); }
  std::shared_ptr<KELQuibClientCOM::Tiers> CreerTiers() override { return Creer(Tiers); }
  std::shared_ptr<KELQuibClientCOM::QuibKELPaie> CreerQuibKELPaie() override { return Creer(QuibPaie); }
  std::shared_ptr<KELQuibClientCOM::KELPaie> CreerKELPaie() override { return Creer(Paie); }
};

// Installs a maker for the lifetime of the object (a test fixture's member).
class TComposantQuibTest {
public:
  TComposantQuibTest() : Fabrique(std::make_shared<TFabriqueQuibTest>()) {
    TDialogueQuibClient::ReinitialiserEtatProcessus();
    KELQuibClientCOM::DefinirFabriqueComposantQuib(Fabrique);
  }
  ~TComposantQuibTest() {
    KELQuibClientCOM::DefinirFabriqueComposantQuib(nullptr);
    TDialogueQuibClient::ReinitialiserEtatProcessus();
  }
  TComposantQuibTest(const TComposantQuibTest&) = delete;
  TComposantQuibTest& operator=(const TComposantQuibTest&) = delete;

  // The same service object for every link made.
  template <class T> void Servir(TFabriqueQuibTest::Createur<T> TFabriqueQuibTest::*Champ, std::shared_ptr<T> Objet) {
    (*Fabrique).*Champ = [Objet] { return Objet; };
  }

  std::shared_ptr<TFabriqueQuibTest> Fabrique;
};

}  // namespace kel::test
