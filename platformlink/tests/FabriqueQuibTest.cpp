/*
 * Routes each request for a component service object to the function a test stored in the matching
 * field, through the shared Creer template; a field left empty yields a null pointer.
 * TComposantQuibTest makes one such maker, installs it for the whole process and withdraws it on
 * destruction, so links must be made while it is alive to reach the test's doubles. As the maker
 * and the marks are process-wide, two of these objects must not overlap: the first one destroyed
 * would remove the maker the other relies on.
 */
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel::test {

TFabriqueQuibTest::TFabriqueQuibTest() = default;
TFabriqueQuibTest::~TFabriqueQuibTest() = default;

// The field is read at each call, so a test may set or replace it after the maker is installed,
// and the next object requested follows the change.
std::shared_ptr<KELQuibClientCOM::KELConnexion> TFabriqueQuibTest::CreerKELConnexion() { return Creer(Connexion); }
std::shared_ptr<KELQuibClientCOM::KELDossierClient> TFabriqueQuibTest::CreerKELDossierClient() { return Creer(DossierClient); }
std::shared_ptr<KELQuibClientCOM::KELiVarko> TFabriqueQuibTest::CreerKELiVarko() { return Creer(IVarko); }
std::shared_ptr<KELQuibClientCOM::KELAvancement> TFabriqueQuibTest::CreerKELAvancement() { return Creer(Avancement); }
std::shared_ptr<KELQuibClientCOM::KELGed> TFabriqueQuibTest::CreerKELGed() { return Creer(Ged); }
std::shared_ptr<KELQuibClientCOM::KELProduction> TFabriqueQuibTest::CreerKELProduction() { return Creer(Production); }
std::shared_ptr<KELQuibClientCOM::KELUtils> TFabriqueQuibTest::CreerKELUtils() { return Creer(Utils); }
std::shared_ptr<KELQuibClientCOM::KELOutilsSql> TFabriqueQuibTest::CreerKELOutilsSql() { return Creer(OutilsSql); }
std::shared_ptr<KELQuibClientCOM::KELJafo> TFabriqueQuibTest::CreerKELJafo() { return Creer(Jafo); }
std::shared_ptr<KELQuibClientCOM::KELPIC> TFabriqueQuibTest::CreerKELPIC() { return Creer(PIC); }
std::shared_ptr<KELQuibClientCOM::KELQonto> TFabriqueQuibTest::CreerKELQonto() { return Creer(Qonto); }
std::shared_ptr<KELQuibClientCOM::KELSycomore> TFabriqueQuibTest::CreerKELSycomore() { return Creer(Sycomore); }
std::shared_ptr<KELQuibClientCOM::KELWSAspOne> TFabriqueQuibTest::CreerKELWSAspOne() { return Creer(WSAspOne); }
std::shared_ptr<KELQuibClientCOM::KELERP> TFabriqueQuibTest::CreerKELERP() { return Creer(ERP); }
std::shared_ptr<KELQuibClientCOM::KELRoxa> TFabriqueQuibTest::CreerKELRoxa() { return Creer(Roxa); }
std::shared_ptr<KELQuibClientCOM::Tiers> TFabriqueQuibTest::CreerTiers() { return Creer(Tiers); }
std::shared_ptr<KELQuibClientCOM::QuibKELPaie> TFabriqueQuibTest::CreerQuibKELPaie() { return Creer(QuibPaie); }
std::shared_ptr<KELQuibClientCOM::KELPaie> TFabriqueQuibTest::CreerKELPaie() { return Creer(Paie); }

TComposantQuibTest::TComposantQuibTest() : Fabrique(std::make_shared<TFabriqueQuibTest>()) {
  TDialogueQuibClient::ReinitialiserEtatProcessus();
  KELQuibClientCOM::DefinirFabriqueComposantQuib(Fabrique);
}

// Members are destroyed after this body, so Fabrique still owns the maker while it is being
// withdrawn. The marks are reset last, so that the next test inherits none from this one.
TComposantQuibTest::~TComposantQuibTest() {
  KELQuibClientCOM::DefinirFabriqueComposantQuib(nullptr);
  TDialogueQuibClient::ReinitialiserEtatProcessus();
}

}  // namespace kel::test
