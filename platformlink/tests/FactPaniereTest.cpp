// What the program does around the component's recognition module: the VAT rates it feeds,
// the files of the recognition folder in the Windows code page, and the Factur-X XML taken out of a PDF made
// here with qpdf.
#include "platformlink/U_FactPaniere.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELFichier.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;
namespace fs = std::filesystem;

class TRoxaFaux : public KQ::KELRoxa {
public:
  bool AjouteTauxTVA(const std::string&, const std::string&, const std::string& t) override { return Noter("TAUX " + t); }
  bool Noter(const std::string& a) {
    Appels.push_back(a);
    return true;
  }
  std::vector<std::string> Appels;
};

std::string LireFichierTest(const std::string& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), {});
}

// A PDF whose embedded files are the given (name, content) pairs.
void EcrirePDF(const std::string& Chemin, const std::vector<std::pair<std::string, std::string>>& Pieces) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFEmbeddedFileDocumentHelper aide(pdf);
  for (const auto& [nom, contenu] : Pieces)
    aide.replaceEmbeddedFile(nom, QPDFFileSpecObjectHelper::createFileSpec(
                                      pdf, nom, QPDFEFStreamObjectHelper::createEFStream(pdf, contenu)));
  QPDFWriter w(pdf, Chemin.c_str());
  w.write();
}

class ModuleReconnaissance : public TDossierOuvertTest {
protected:
  ModuleReconnaissance() {
    Quib.Servir(&test::TFabriqueQuibTest::Roxa, std::shared_ptr<KQ::KELRoxa>(Roxa));
    Sql("DELETE FROM TVA");
  }
  test::TComposantQuibTest Quib;
  std::shared_ptr<TRoxaFaux> Roxa = std::make_shared<TRoxaFaux>();
};

TEST_F(ModuleReconnaissance, MotsEtTauxEnvoyes) {
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
  {
    TFactPaniere f;  // one VAT row: the built-in rates only
    ASSERT_TRUE(f.ModeKELFact());
    // No keyword table in these commons: the rates only, the built-in ones.
    EXPECT_EQ(Roxa->Appels, (std::vector<std::string>{"TAUX 550", "TAUX 1000", "TAUX 2000", "TAUX 210", "TAUX 700",
                                                      "TAUX 0"}));
  }
  Roxa->Appels.clear();
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"R\", 5.5)");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"S\", 8.5)");
  TFactPaniere f;
  ASSERT_EQ(Roxa->Appels.size(), 7u);
  EXPECT_EQ(Roxa->Appels.back(), "TAUX 0850");  // 5.5 and 20 were among the built-in rates
}

TEST_F(ModuleReconnaissance, FichiersDuDossierDeReconnaissance) {
  TFactPaniere f;
  fs::create_directories(RepertoireROXA());
  std::ofstream(RepertoireROXA() + "/INFO.INI", std::ios::binary)
      << "COMMENTAIRE=  \xC9t\xE9 2025  \r\nNOM FICHIER=re\xE7u.pdf\r\nTYPE_DOC= HA \r\n";
  f.LireFichierINFO();
  EXPECT_EQ(f.CommentaireDoc(), "Été 2025");
  EXPECT_EQ(f.NomDoc(), "reçu.pdf");
  EXPECT_EQ(f.TypeDoc(), 1);
  EXPECT_FALSE(f.LADDocument());
  std::ofstream(RepertoireROXA() + "/ROXA.MIR") << "x";
  EXPECT_TRUE(f.LADDocument());

  f.SetNomCompte("FÉLIX");
  f.Date().Text = "07/03/2025";
  f.MontantTTC().Montant = Currency::DepuisDouble(120.5);
  f.CreerFichierMOTS();
  EXPECT_EQ(LireFichierTest(RepertoireROXA() + "/MOTS.INI"),
            "[MOTS]\r\n1=DATE\r\n2=TTC\r\n3=COMPTE\r\n4=NOFACT\r\n"
            "[DATE]\r\nValeur=07/03/2025\r\nxDeb=0\r\nyDeb=0\r\nxFin=0\r\nyFin=0\r\nPage=0\r\n"
            "[TTC]\r\nValeur=120,5\r\nxDeb=0\r\nyDeb=0\r\nxFin=0\r\nyFin=0\r\nPage=0\r\n"
            "[COMPTE]\r\nValeur=F\xC9LIX\r\nxDeb=0\r\nyDeb=0\r\nxFin=0\r\nyFin=0\r\nPage=0\r\n"
            "[NOFACT]\r\nValeur=\r\nxDeb=0\r\nyDeb=0\r\nxFin=0\r\nyFin=0\r\nPage=0\r\n");
  f.SetNbHorsTaxe(2);
  f.CreerFichierMOTS();
  const std::string mots = LireFichierTest(RepertoireROXA() + "/MOTS.INI");
  EXPECT_EQ(mots.rfind("[MOTS]\r\n1=DATE\r\n2=TTC\r\n3=COMPTE\r\n4=NOFACT\r\n5=HT1\r\n6=HT2\r\n7=TVA1\r\n8=TVA2\r\n[DATE]", 0), 0u);
  EXPECT_NE(mots.find("[HT2]\r\nValeur=0\r\n"), std::string::npos);
  EXPECT_NE(mots.find("[TVA2]\r\nValeur=0\r\n"), std::string::npos);
}

TEST_F(ModuleReconnaissance, XMLFacturXDuPDF) {
  const std::string dossier = Chemin("tmp");
  const std::string xml = "<?xml version=\"1.0\"?><rsm:CrossIndustryInvoice/>";
  EcrirePDF(dossier + "/fx.pdf", {{"autre.txt", "non"}, {"factur-x.xml", xml}});
  EcrirePDF(dossier + "/simple.pdf", {{"autre.xml", "non"}});
  std::ofstream(dossier + "/faux.pdf") << "pas un PDF";
  EXPECT_EQ(LireFichierTest(ExtraireFacturX(dossier + "/fx.pdf", dossier)), xml);
  EXPECT_EQ(ExtraireFacturX(dossier + "/simple.pdf", dossier + "/sous"), "");
  EXPECT_EQ(ExtraireFacturX(dossier + "/faux.pdf", dossier), "");
  EXPECT_EQ(ExtraireFacturX(dossier + "/absent.pdf", dossier), "");

  TFactPaniere f;
  f.SetCheminPDF(dossier + "/fx.pdf");
  const std::string extrait = f.RecupererFacturX();
  EXPECT_EQ(extrait, KELChemin::GetCheminTempUtilisateur() + "/factur-x.xml");
  EXPECT_EQ(LireFichierTest(extrait), xml);
}

}  // namespace
}  // namespace kel
