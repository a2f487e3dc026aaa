// Where the integration moves the basket documents: the platform's deposit service in company-access mode
// (against an HTTPS platform in the process), else the review window's deposit link; the refusals of each
// name the basket document and carry the reason given.
#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "dossier/web/IntegrationWeb.h"
#include "dossier/web/IntegrationWebFenetres.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "data/remote/web/TWebPostService.h"

namespace kel {
namespace {

using test::TRequetePlateforme;

class DepotDocumentsWeb : public TEspaceTest {
protected:
  DepotDocumentsWeb() {
    const std::string url = "/URLIPRAXOVA=https://localhost:" + std::to_string(Plateforme.Port()) + "/comptabilite/";
    std::vector<const char*> argv{"programme", url.c_str(), "/UUID=session-1", "/CNX=cx"};
    KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
  }
  ~DepotDocumentsWeb() override { DataModuleBDDCommun().SetModeAccesClient(false); }

  void Repondre(int Statut, const std::string& Corps) {
    Plateforme.Repondre = [=](const TRequetePlateforme&, httplib::Response& r) {
      r.status = Statut;
      r.set_content(Corps, "application/json");
    };
  }
  // The message of the EGestion the move raises, empty when it went through.
  static std::string Refus(IDepotDocumentsWeb& Depot, int64_t Numero) {
    try {
      Depot.TransfererEnGed(Numero, 7, EncodeDate(2025, 3, 14), "Facture.pdf");
    } catch (const EGestion& e) {
      return e.what();
    }
    return "";
  }

  test::TPlateformeWebTest Plateforme;
};

class TLienFactice : public ILienIVarko {
public:
  int32_t Resultat = 0;
  int32_t TransfertDocumentEnGed(int64_t, int32_t, TDateTime, const std::string&) override { return Resultat; }
  std::string MessageErreurComplet() const override { return "Document introuvable dans la panière"; }
};

TEST_F(DepotDocumentsWeb, AccesEntrepriseParLeServiceDeLaPlateforme) {
  DataModuleBDDCommun().SetModeAccesClient(true);
  TLienFactice lien;  // not used in this mode
  lien.Resultat = 999;
  auto depot = CreerDepotDocumentsWeb(&lien);

  Repondre(200, "812");
  int32_t id = 0;
  EXPECT_NO_THROW(id = depot->TransfererEnGed(55, 7, EncodeDate(2025, 3, 14), "Facture.pdf"));
  EXPECT_EQ(id, 812);
  ASSERT_EQ(Plateforme.Requetes().size(), 1u);
  EXPECT_TRUE(Plateforme.Derniere().Chemin.ends_with("/panieres/documents/55/transferer")) << Plateforme.Derniere().Chemin;

  // A refusal: the platform's answer as it came, after the basket number (no comma in this form).
  Repondre(400, R"({"Message":"Plan de classement inconnu"})");
  EXPECT_EQ(Refus(*depot, 56),
            R"(Erreur lors du transfert du document dans la GED (DocID = 56) {"Message":"Plan de classement inconnu"})");
  Repondre(400, "");
  EXPECT_EQ(Refus(*depot, 57), "Erreur lors du transfert du document dans la GED (DocID = 57)");
  // A server failure is no refusal: the client's own error goes up as it is.
  Repondre(500, "panne");
  EXPECT_THROW(depot->TransfererEnGed(58, 7, EncodeDate(2025, 3, 14), "Facture.pdf"), EWebPostService);
}

TEST_F(DepotDocumentsWeb, HorsAccesEntrepriseParLeLienDeLaFenetre) {
  TLienFactice lien;
  auto depot = CreerDepotDocumentsWeb(&lien);
  const struct {
    int32_t Resultat;
    const char* Attendu;
  } cas[] = {
      {0, "Erreur lors du transfert du document dans la GED (DocID = 55), Document introuvable dans la panière"},
      {-1, "Erreur lors du transfert du document dans la GED (DocID = 55), Document introuvable dans la panière"},
      {31, ""},
  };
  for (const auto& c : cas) {
    lien.Resultat = c.Resultat;
    EXPECT_EQ(Refus(*depot, 55), c.Attendu) << c.Resultat;
  }
  EXPECT_TRUE(Plateforme.Requetes().empty());

  // Without a link every move is refused, none reaches the platform.
  auto sansLien = CreerDepotDocumentsWeb(nullptr);
  EXPECT_NE(Refus(*sansLien, 58).find("(DocID = 58), "), std::string::npos);
  EXPECT_TRUE(Plateforme.Requetes().empty());
}

}  // namespace
}  // namespace kel
