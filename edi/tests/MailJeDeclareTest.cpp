// The portal's invoice messages: a zip holding the MIME text as the portal library hands it over, its
// attachments cut out and decoded, the PDF copied under the SIRET, message number and kind, the names and SIRETs
// that are refused, the dossier found by SIRET, and the deposit into the basket through a double of the service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/MailJeDeclare.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELZip.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using namespace test;
namespace KQ = KELQuibClientCOM;

std::string Base64(const std::string& Texte) { return CryptageAES::Base64_Encode(std::vector<uint8_t>(Texte.begin(), Texte.end())); }

// A MIME text of two attachments; the PDF's name on the header line or on the next one.
std::string Mime(const std::string& Siret, const std::string& Flux, bool NomLigneSuivante, const std::string& NomPdf = "f.pdf") {
  const std::string xml = Base64("<facture><siret>" + Siret + "</siret><flux>" + Flux + "</flux></facture>");
  const std::string pdf = Base64("%PDF-1.4 facture");
  return "From: portail\r\n\r\n------=_Part_1\r\nContent-Type: text/xml\r\n"
         "Content-Disposition: attachment; filename=desc.xml\r\n\r\n" +
         xml.substr(0, 20) + "\r\n" + xml.substr(20) + "\r\n------=_Part_1\r\nContent-Type: application/pdf\r\n" +
         (NomLigneSuivante ? "Content-Disposition: attachment;\r\n filename=" + NomPdf + "\r\n"
                           : "Content-Disposition: attachment; filename=\"" + NomPdf + "\"\r\n") +
         "\r\n" + pdf + "\r\n------=_Part_1--\r\n";
}

class MessagesFacturesJeDeclare : public TDossierOuvertTest {
protected:
  std::string Zip(const std::string& Nom, const std::string& Mime) {
    fs::create_directories(Chemin("src"));
    fs::create_directories(Chemin("depot"));
    std::ofstream(Chemin("src/pieceJointe.txt"), std::ios::binary) << Mime;
    const std::string zip = Chemin(Nom);
    KELZip::ArchiverFichier(zip, Chemin("src/pieceJointe.txt"));
    return zip;
  }
  std::vector<std::string> Depot() {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(Chemin("depot"))) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(MessagesFacturesJeDeclare, FactureCopieeSousSonSiretEtSonNumero) {
  const struct {
    bool LigneSuivante;
    const char* Flux;
    const char* Nom;
  } cas[] = {{false, "facture_vente", "12345678900012_42_factv.pdf"},
             {true, "facture_vente", "12345678900012_42_factv.pdf"},
             {false, "facture_achat", "12345678900012_42_facta.pdf"}};
  for (const auto& c : cas) {
    fs::remove_all(Chemin("depot"));
    TMailJeDeclare mail;
    const std::string zip = Zip("m.zip", Mime("12345678900012", c.Flux, c.LigneSuivante));
    ASSERT_TRUE(mail.RecupererFactures(zip, Chemin("depot"), "42")) << c.Nom;
    EXPECT_EQ(Depot(), std::vector<std::string>{c.Nom});
    std::ifstream f(Chemin("depot/") + c.Nom, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "%PDF-1.4 facture");
    EXPECT_FALSE(fs::exists(zip));
  }
}

TEST_F(MessagesFacturesJeDeclare, NomsEtSiretRefuses) {
  // A PDF named in capitals is not taken; a SIRET that is not 14 letters or digits names no file.
  const struct {
    std::string Siret, NomPdf;
  } cas[] = {{"12345678900012", "F.PDF"}, {"../../../tmp/x", "f.pdf"}, {"1234", "f.pdf"}};
  for (const auto& c : cas) {
    TMailJeDeclare mail;
    EXPECT_FALSE(mail.RecupererFactures(Zip("m.zip", Mime(c.Siret, "facture_vente", false, c.NomPdf)), Chemin("depot"), "7"))
        << c.Siret << c.NomPdf;
    EXPECT_TRUE(Depot().empty());
  }
  // A name leaving the folder keeps its last component: written beside the MIME text only.
  TMailJeDeclare mail;
  fs::create_directories(Chemin("mime/sous"));
  std::ofstream(Chemin("mime/sous/m.txt"), std::ios::binary) << Mime("12345678900012", "facture_vente", false, "../../evade.pdf");
  mail.Decortiquer(Chemin("mime/sous/m.txt"));
  EXPECT_EQ(mail.NomFicPdf, Chemin("mime/sous/evade.pdf"));
  EXPECT_FALSE(fs::exists(Chemin("evade.pdf")));
  // On a new object as on this one, a zip without the MIME text copies nothing and goes.
  std::ofstream(Chemin("src/autre.txt")) << "x";
  KELZip::ArchiverFichier(Chemin("vide.zip"), Chemin("src/autre.txt"));
  EXPECT_FALSE(mail.RecupererFactures(Chemin("vide.zip"), Chemin("depot"), "8"));
  EXPECT_FALSE(fs::exists(Chemin("vide.zip")));
  EXPECT_FALSE(mail.RecupererFactures(Chemin("absent.zip"), Chemin("depot"), "9"));
  EXPECT_TRUE(Depot().empty());
}

class TDepotFactures : public KQ::KELiVarko {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return Accepte; }
  bool SetCodeDossier(const std::string& Code) override {
    Appels.push_back("dossier " + Code);
    return true;
  }
  std::shared_ptr<KQ::StringArray> getIDTypesFacturesVentes() override { return std::make_shared<KQ::StringArray>(KQ::StringArray{"21"}); }
  std::shared_ptr<KQ::StringArray> getIDTypesFacturesAchats() override { return std::make_shared<KQ::StringArray>(KQ::StringArray{"22"}); }
  std::shared_ptr<KQ::KELTypeiVarko> getType(const std::string& Id) override {
    auto t = std::make_shared<KQ::KELTypeiVarko>();
    t->id = Id;
    return t;
  }
  bool stockDocument(const std::string& Nom, const std::shared_ptr<KQ::KELTypeiVarko>& Type) override {
    Appels.push_back("depot " + fs::path(Nom).filename().string() + " " + Type->id);
    return true;
  }
  std::vector<std::string> Appels;
  bool Accepte = true;
};

TEST_F(MessagesFacturesJeDeclare, DossierParSiretEtDepotDansLaPaniere) {
  Sql("UPDATE DOSSIER SET DOS_SIREN = \"123456789\", DOS_NIC = \"00012\", ADR_CODE = \"A1\" WHERE DOS_CODE = \"D1\"",
      "DB_C_COMMUN");
  EXPECT_EQ(TMailJeDeclare::CodeDossierSiret("12345678900012"), "A1");
  EXPECT_EQ(TMailJeDeclare::CodeDossierSiret("12345678999999"), "A1");
  EXPECT_EQ(TMailJeDeclare::CodeDossierSiret("99999999900012"), "");

  auto depot = std::make_shared<TDepotFactures>();
  TComposantQuibTest quib;
  quib.Servir(&TFabriqueQuibTest::IVarko, std::shared_ptr<KQ::KELiVarko>(depot));
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  TMailJeDeclare mail;
  mail.FNePasAfficherErreur = true;
  EXPECT_TRUE(mail.EnregistrerPieceJointeIVarko("/d/12345678900012_42_factv.pdf", -1));
  EXPECT_TRUE(mail.EnregistrerPieceJointeIVarko("/d/12345678900012_43_facta.pdf", 5));
  EXPECT_EQ(depot->Appels, (std::vector<std::string>{"dossier A1", "depot 12345678900012_42_factv.pdf 21", "dossier A1",
                                                     "depot 12345678900012_43_facta.pdf 5"}));
  // A refused connection: nothing deposited, and the next deposit tries again.
  TMailJeDeclare refuse;
  refuse.FNePasAfficherErreur = true;
  depot->Accepte = false;
  EXPECT_FALSE(refuse.EnregistrerPieceJointeIVarko("/d/12345678900012_44_facta.pdf", -1));
  EXPECT_TRUE(refuse.FConnexionImpossible);
  depot->Accepte = true;
  EXPECT_TRUE(refuse.EnregistrerPieceJointeIVarko("/d/12345678900012_44_facta.pdf", -1));
  EXPECT_EQ(depot->Appels.back(), "depot 12345678900012_44_facta.pdf 22");
}

}  // namespace
}  // namespace kel
