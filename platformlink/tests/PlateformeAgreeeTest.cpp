// The approved platform's status rows on a real dossier: a status only rises, an older date never replaces a
// newer one, the filed invoice leaves the basket, failures reach the basket as error codes, and payments are
// notified through the web platform (company access) or the component.
#include "platformlink/U_PlateformeAgreee.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "platformlink/U_KELPaniere.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;
using test::Traces;

class StatutsPA : public TDossierOuvertTest {
protected:
  StatutsPA() {
    // Company access: the basket and the status client talk to the platform.
    const std::string url = "/URLIPRAXOVA=https://localhost:" + std::to_string(Plateforme.Port()) + "/comptabilite/";
    const char* argv[] = {"programme", url.c_str(), "/UUID=s", "/CNX=jeton"};
    KELParametre::Construire(4, argv);
    DataModuleBDDCommun().SetModeAccesClient(true);
  }
  ~StatutsPA() override { DataModuleBDDCommun().SetModeAccesClient(false); }

  test::TComposantQuibTest Quib;
  test::TPlateformeWebTest Plateforme;
};

TEST_F(StatutsPA, LigneDeStatutNeFaitQueMonter) {
  const double mars = EncodeDate(2025, 3, 7) + 0.5, avril = EncodeDate(2025, 4, 1) + 0.25;
  TMajStatutPa::ModifierCreerLigne(0, 0, "", mars, 200, false);  // no platform id: nothing
  TMajStatutPa::ModifierCreerLigne(31, 5, "pic-1", avril, 205, false);
  EXPECT_EQ(Lignes("SELECT ECR_CODE, SP_DAA_ID, SP_STATUT FROM STATUT_PA"), std::vector<std::string>{"5|31|205"});

  // A lower status: the entry and the store id change, the status stays.
  TMajStatutPa::ModifierCreerLigne(32, 6, "pic-1", avril, 201, false);
  EXPECT_EQ(Lignes("SELECT ECR_CODE, SP_DAA_ID, SP_STATUT FROM STATUT_PA"), std::vector<std::string>{"6|32|205"});
  // An earlier date: status and date kept, whatever the status, with the trace line; a store id of 0 kept too.
  TMajStatutPa::ModifierCreerLigne(0, 7, "pic-1", mars, 300, false);
  EXPECT_EQ(Lignes("SELECT ECR_CODE, SP_DAA_ID, SP_STATUT FROM STATUT_PA"), std::vector<std::string>{"7|32|205"});
  EXPECT_NE(Traces().find("Abandon de la mise à jour du statut pour SP_DOC_PIC pic-1 (Date 01/04/2025 06:00:00 >= "
                          "Date 07/03/2025 12:00:00)"),
            std::string::npos)
      << Traces();
  // The same date does not stop the change.
  TMajStatutPa::ModifierCreerLigne(0, 7, "pic-1", avril, 300, false);
  EXPECT_EQ(Lignes("SELECT SP_STATUT FROM STATUT_PA"), std::vector<std::string>{"300"});

  // History entries: their own table and columns.
  TMajStatutPa::ModifierCreerLigne(40, 9, "pic-1", mars, 210, true);
  EXPECT_EQ(Lignes("SELECT HE_CODE, HSP_DAA_ID, HSP_STATUT, HSP_DOC_PIC FROM HISTO_STATUT_PA"),
            std::vector<std::string>{"9|40|210|pic-1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM STATUT_PA"), std::vector<std::string>{"1"});
}

TEST_F(StatutsPA, FactureTraiteeEtRetireeDuPanier) {
  TMajStatutPa maj;
  EXPECT_FALSE(maj.TraiterStatutFacture(TInfoDocPA{}, 10, 5));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM STATUT_PA"), std::vector<std::string>{"0"});

  // The platform data of the document, from the basket.
  Plateforme.RepondreToujours(200, R"({"sUuidPic":"pic-'x","timestpDispo":"2025-03-07T10:00:00Z","iStatutCodePic":"205","idPdoc":"8"})");
  const TInfoDocPA info = maj.RecupererInfosDocument(8);
  ASSERT_TRUE(info.Existe);
  EXPECT_EQ(info.IdPic, "pic-'x");
  EXPECT_EQ(info.DocId, 8);

  // Not filed yet: recorded, left in the basket.
  Plateforme.Oublier();
  Plateforme.RepondreToujours(204, "");
  EXPECT_TRUE(maj.TraiterStatutFacture(info, 0, 5));
  EXPECT_TRUE(Plateforme.Requetes().empty());
  EXPECT_EQ(Lignes("SELECT SP_DOC_PIC, ECR_CODE, SP_DAA_ID, SP_STATUT, SP_DATE FROM STATUT_PA"),
            std::vector<std::string>{"pic-'x|5|0|205|07/03/2025"});
  // Filed: the row keeps its entry when none is given, and the invoice leaves the basket.
  EXPECT_TRUE(maj.TraiterStatutFacture(info, 77, 0));
  EXPECT_EQ(Lignes("SELECT ECR_CODE, SP_DAA_ID FROM STATUT_PA"), std::vector<std::string>{"5|77"});
  ASSERT_EQ(Plateforme.Requetes().size(), 1u);
  EXPECT_EQ(Plateforme.Derniere().Methode, "DELETE");
  EXPECT_EQ(Plateforme.Derniere().Chemin, "/jeton/api/v1/comptabilite/factures-pic/SupprimerDocument/pic-%27x");

  // The removal refused: error 990 on the document, the row kept, the result true.
  Plateforme.Oublier();
  Plateforme.Repondre = [](const test::TRequetePlateforme& q, httplib::Response& r) { r.status = q.Methode == "DELETE" ? 500 : 200; };
  EXPECT_TRUE(maj.TraiterStatutFacture(info, 78, 0));
  auto requetes = Plateforme.Requetes();
  ASSERT_EQ(requetes.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(requetes[1].Corps)["CodeErreur"], 990);
  // The row cannot be written: error 999 and false.
  Plateforme.Oublier();
  Sql("DROP TABLE STATUT_PA");
  EXPECT_FALSE(maj.TraiterStatutFacture(info, 78, 0));
  requetes = Plateforme.Requetes();
  ASSERT_EQ(requetes.size(), 1u);
  EXPECT_EQ(requetes[0].Methode, "PUT");
  EXPECT_EQ(nlohmann::json::parse(requetes[0].Corps)["CodeErreur"], 999);
}

TEST_F(StatutsPA, PaiementsNotifies) {
  Sql("INSERT INTO STATUT_PA (SP_DOC_PIC, ECR_CODE, SP_DAA_ID, SP_STATUT) VALUES (\"pic-1\", 1, 11, 205)");
  Sql("INSERT INTO STATUT_PA (SP_DOC_PIC, ECR_CODE, SP_DAA_ID, SP_STATUT) VALUES (\"pic-2\", 2, 12, 205)");
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_PIECE, LE_FACTURE) VALUES (1, \"P1\", \"F1\")");
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_PIECE, LE_FACTURE) VALUES (2, \"P2\", \"\")");
  Plateforme.Repondre = [](const test::TRequetePlateforme& q, httplib::Response& r) {
    const bool refus = q.Corps.find("pic-2") != std::string::npos;
    r.status = refus ? 400 : 200;
    r.set_content(refus ? R"({"Succes":false,"MessageResultat":"déjà payée"})" : R"({"Succes":true})", "application/json");
  };
  TMajStatutPa maj;
  std::string message = "ancien";
  maj.NotifierPaiementFactureMultiple(nullptr, message);
  EXPECT_EQ(message, "");
  const TStringList conditions{"LIGNE_ECRITURE.ECR_CODE IN (1, 2)"};
  maj.NotifierPaiementFactureMultiple(&conditions, message);
  EXPECT_EQ(message, "\r\nImpossible de mettre à jour le statut de la facture P2 : déjà payée");
  EXPECT_EQ(Lignes("SELECT SP_DOC_PIC, SP_STATUT FROM STATUT_PA ORDER BY SP_DOC_PIC"),
            (std::vector<std::string>{"pic-1|211", "pic-2|205"}));
  maj.NotifierPaiementUnique(2, message);
  EXPECT_EQ(message, "\r\nImpossible de mettre à jour le statut de la facture P2 : déjà payée");
  maj.NotifierPaiementUnique(0, message);
  EXPECT_EQ(message, "");
}

// The component's platform link takes a 32-bit store id only.
class TPICFaux : public KQ::KELPIC {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string&) override { return true; }
  std::string EnvoyerStatutFacture(const std::string&, const std::string& Statut, double, int32_t DaaId,
                                   const std::string&) override {
    Envois.push_back(Statut + "/" + std::to_string(DaaId));
    return "ok";
  }
  std::vector<std::string> Envois;
};

TEST_F(StatutsPA, ComposantEtIdentifiantTropGrand) {
  DataModuleBDDCommun().SetModeAccesClient(false);
  auto pic = std::make_shared<TPICFaux>();
  Quib.Servir(&test::TFabriqueQuibTest::PIC, std::shared_ptr<KQ::KELPIC>(pic));
  TClientPic client;
  std::string message;
  EXPECT_TRUE(client.EnvoyerStatut("pic-1", 12, 5, 211, message));
  EXPECT_EQ(pic->Envois, std::vector<std::string>{"211/12"});
  EXPECT_THROW(client.EnvoyerStatut("pic-1", 2147483648LL, 5, 211, message), ERangeError);
}

}  // namespace
}  // namespace kel
