// A test's client component: a maker whose service objects are the test's own doubles of the component's
// classes (each overriding the members the test needs), installed for one test and removed after it,
// with the links' process-wide marks reset at both ends as at a process start.
#pragma once

#include <functional>
#include <memory>

#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"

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

  TFabriqueQuibTest();
  ~TFabriqueQuibTest() override;

  template <class T> static std::shared_ptr<T> Creer(const Createur<T>& c) { return c ? c() : nullptr; }
  std::shared_ptr<KELQuibClientCOM::KELConnexion> CreerKELConnexion() override;
  std::shared_ptr<KELQuibClientCOM::KELDossierClient> CreerKELDossierClient() override;
  std::shared_ptr<KELQuibClientCOM::KELiVarko> CreerKELiVarko() override;
  std::shared_ptr<KELQuibClientCOM::KELAvancement> CreerKELAvancement() override;
  std::shared_ptr<KELQuibClientCOM::KELGed> CreerKELGed() override;
  std::shared_ptr<KELQuibClientCOM::KELProduction> CreerKELProduction() override;
  std::shared_ptr<KELQuibClientCOM::KELUtils> CreerKELUtils() override;
  std::shared_ptr<KELQuibClientCOM::KELOutilsSql> CreerKELOutilsSql() override;
  std::shared_ptr<KELQuibClientCOM::KELJafo> CreerKELJafo() override;
  std::shared_ptr<KELQuibClientCOM::KELPIC> CreerKELPIC() override;
  std::shared_ptr<KELQuibClientCOM::KELQonto> CreerKELQonto() override;
  std::shared_ptr<KELQuibClientCOM::KELSycomore> CreerKELSycomore() override;
  std::shared_ptr<KELQuibClientCOM::KELWSAspOne> CreerKELWSAspOne() override;
  std::shared_ptr<KELQuibClientCOM::KELERP> CreerKELERP() override;
  std::shared_ptr<KELQuibClientCOM::KELRoxa> CreerKELRoxa() override;
  std::shared_ptr<KELQuibClientCOM::Tiers> CreerTiers() override;
  std::shared_ptr<KELQuibClientCOM::QuibKELPaie> CreerQuibKELPaie() override;
  std::shared_ptr<KELQuibClientCOM::KELPaie> CreerKELPaie() override;
};

// Installs a maker for the lifetime of the object (a test fixture's member).
class TComposantQuibTest {
public:
  TComposantQuibTest();
  ~TComposantQuibTest();
  TComposantQuibTest(const TComposantQuibTest&) = delete;
  TComposantQuibTest& operator=(const TComposantQuibTest&) = delete;

  // The same service object for every link made.
  template <class T> void Servir(TFabriqueQuibTest::Createur<T> TFabriqueQuibTest::*Champ, std::shared_ptr<T> Objet) {
    (*Fabrique).*Champ = [Objet] { return Objet; };
  }

  std::shared_ptr<TFabriqueQuibTest> Fabrique;
};

}  // namespace kel::test
