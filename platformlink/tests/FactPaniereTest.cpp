// What the program does around the component's recognition module: the VAT rates it feeds,
// the files of the recognition folder in the Windows code page, and the Factur-X XML taken out of a PDF made
// here with qpdf.
#include "platformlink/U_FactPaniere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/EcritureTypes.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/RoxaFauxTest.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;
namespace fs = std::filesystem;

using test::TRoxaFaux;

// The basket: document 5 is Factur-X, extracted into the folder given; the others are not.
class TDepotFacturX : public KQ::KELiVarko {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string&) override { return true; }
  std::shared_ptr<KQ::KELInfoDociVarko> getInfoDocument(const std::string& Id) override {
    Lus.push_back(Id);
    auto i = std::make_shared<KQ::KELInfoDociVarko>();
    i->id = Id;
    i->facturX = Id == "5";
    return i;
  }
  std::string getDocument(const std::string& Id, const std::string&) override {
    const std::string chemin = Dossier + "/doc" + Id + ".pdf";
    std::ofstream(chemin) << "pdf";
    return chemin;
  }
  std::string Dossier;
  std::vector<std::string> Lus;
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
    Quib.Fabrique->Tiers = [] { return std::make_shared<KQ::Tiers>(); };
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
    // No keyword in the firm's table: the rates only, the built-in ones.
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

// Each kind of the firm's keywords goes to its own call of the module; an unknown kind is skipped.
TEST_F(ModuleReconnaissance, MotsDuCabinet) {
  const struct {
    const char* Type;
    const char* Mot;
  } mots[] = {{"AVOIR", "Avoir n°"}, {"DATE", "Date"},       {"PIECE", "Facture"}, {"HT", "Total HT"},
              {"TTC", "Net à payer"}, {"TVA", "Montant TVA"}, {"SEPFACT", "Page 1/"}, {"AUTRE", "ignoré"}};
  for (const auto& m : mots)
    Sql(Format("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES (\"%s\", \"%s\")", m.Type, m.Mot), "DB_C_COMPTA");
  TFactPaniere f;
  std::vector<std::string> appels;
  for (const std::string& a : Roxa->Appels)
    if (a.rfind("TAUX ", 0) != 0) appels.push_back(a);
  std::sort(appels.begin(), appels.end());
  EXPECT_EQ(appels, (std::vector<std::string>{"AVOIR Avoir n°", "DATE Date", "HT Total HT", "PIECE Facture",
                                              "SEPFACT Page 1/", "TTC Net à payer", "TVA Montant TVA"}));
  Sql("DELETE FROM ROXA", "DB_C_COMPTA");
}

// The suppliers of the firm and of the dossier, the dossier itself left out: one object per supplier with
// each zone learned on its invoices and the model of its next piece (its latest invoice number); the
// lookups by SIREN and intra-community number; the zones the module learned stored back in the row's base.
TEST_F(ModuleReconnaissance, TiersEtZonesApprises) {
  DataModuleBDDCommun().EnregDossier().DOS_SIREN = "999888777";
  Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_SIREN, TIER_CEE, TIER_TEL) "
      "VALUES (1, \"FDUPONT\", \"Dupont\", \"123456789\", \"FR11123456789\", \"0102030405\")");
  Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_SIREN) VALUES (2, \"FSOI\", \"Nous\", \"999888777\")");
  Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_SIREN) VALUES (3, \"CMARTIN\", \"Martin\", \"555666777\")");
  Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_SIREN) VALUES (7, \"FREFUS\", \"Refus\", \"111222333\")");
  Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_SIREN, TIER_CEE) "
      "VALUES (4, \"FCABINET\", \"Fournisseur du cabinet\", \"444555666\", \"FR99444555666\")", "DB_C_COMPTA");
  Sql("INSERT INTO RECO_TIERS (RECO_TYPE, RECO_TAUX, RECO_LEFT, RECO_RIGHT, RECO_TOP, RECO_BOTTOM, TIER_CODE) "
      "VALUES (\"TTC\", 0, 10, 30, 20, 40, 1)");
  Sql("INSERT INTO RECO_TIERS (RECO_TYPE, RECO_TAUX, RECO_LEFT, RECO_RIGHT, RECO_TOP, RECO_BOTTOM, TIER_CODE) "
      "VALUES (\"TVA\", 5.5, 1, 3, 2, 4, 1)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE) VALUES (\"HA\", 1)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE) VALUES (1, \"HA\")");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE) VALUES (2, \"HA\")");
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_PIECE, LE_FACTURE) VALUES (1, \"FDUPONT\", \"P1\", \"F-0001\")");
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_PIECE, LE_FACTURE) VALUES (2, \"FDUPONT\", \"P2\", \"F-0002\")");

  TFactPaniere f;
  std::map<std::string, std::shared_ptr<KQ::Tiers>> recus;
  for (const auto& t : Roxa->TiersRecus) recus[t->Compte] = t;
  ASSERT_EQ(recus.size(), 3u);  // FCABINET, FDUPONT, FREFUS (refused by the module, traced)
  const KQ::Tiers& dupont = *recus.at("FDUPONT");
  EXPECT_EQ(dupont.Nom, "Dupont");
  EXPECT_EQ(dupont.Telephone, "0102030405");
  ASSERT_EQ(dupont.Zones.size(), 2u);
  std::vector<std::string> zones;
  for (const KQ::KELZoneTiers& z : dupont.Zones)
    zones.push_back(Format("%s %d %g %g %g %g", z.Type, z.Taux, z.Left, z.Top, z.Right, z.Bottom));
  std::sort(zones.begin(), zones.end());
  EXPECT_EQ(zones, (std::vector<std::string>{"TTC 0 10 20 30 40", "TVA 550 1 2 3 4"}));
  EXPECT_EQ(dupont.TauxTVA, std::vector<int32_t>{550});
  ASSERT_TRUE(dupont.Intelligence);
  EXPECT_EQ(dupont.Intelligence->ModeleNumeroPiece, "F-0002");
  EXPECT_FALSE(recus.at("FCABINET")->Intelligence);
  EXPECT_TRUE(f.TiersExiste("FCABINET"));
  EXPECT_FALSE(f.TiersExiste("FSOI"));

  f.Siren().Text = "444555666";
  EXPECT_EQ(f.TiersSelonSiren(), "FCABINET");
  f.Intracom().Text = "FR11123456789";
  EXPECT_EQ(f.TiersSelonIntracom(), "FDUPONT");
  f.Siren().Text = "000000000";
  EXPECT_EQ(f.TiersSelonSiren(), "");

  // Customers replace the suppliers; asked again without forcing, nothing is reloaded.
  f.ChargerTiers('C', false);
  ASSERT_EQ(Roxa->TiersRecus.size(), 1u);
  EXPECT_EQ(Roxa->TiersRecus[0]->Compte, "CMARTIN");
  Roxa->TiersRecus.clear();
  f.ChargerTiers('C', false);
  EXPECT_TRUE(Roxa->TiersRecus.empty());
  f.ChargerTiers('F', false);

  // What the module learned replaces the zones of the recognised third party, in its own base.
  Roxa->Appris = std::make_shared<KQ::KELApprentissageTiers>();
  Roxa->Appris->Date = std::make_shared<KQ::KELPosition>(KQ::KELPosition{"", 5, 7, 6, 8, 1});
  f.SetNomCompte("FDUPONT");
  f.EnregInfosTiers();
  EXPECT_EQ(Lignes("SELECT RECO_TYPE, RECO_LEFT, RECO_RIGHT, RECO_TOP, RECO_BOTTOM FROM RECO_TIERS WHERE TIER_CODE = 1"),
            std::vector<std::string>{"DATE|5|7|6|8"});
  f.SetNomCompte("FCABINET");
  f.EnregInfosTiers();
  EXPECT_EQ(Lignes("SELECT RECO_TYPE FROM RECO_TIERS WHERE TIER_CODE = 4", "DB_C_COMPTA"), std::vector<std::string>{"DATE"});
  // An account not offered: nothing stored.
  f.SetNomCompte("FINCONNU");
  f.EnregInfosTiers();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM RECO_TIERS WHERE TIER_CODE = 1"), std::vector<std::string>{"1"});
  Sql("DELETE FROM TIERS", "DB_C_COMPTA");
  Sql("DELETE FROM RECO_TIERS", "DB_C_COMPTA");
}

// A change of basket document reads its Factur-X flag and extracts the PDF of a Factur-X one, the previous
// extracted PDF deleted; the same number reads nothing; a PDF managed by the caller is left alone.
TEST_F(ModuleReconnaissance, DocumentDuPanier) {
  auto depot = std::make_shared<TDepotFacturX>();
  depot->Dossier = Chemin("tmp");
  Quib.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KQ::KELiVarko>(depot));
  TFactPaniere f;
  f.ENumDoc(5);
  EXPECT_TRUE(f.FacturX());
  EXPECT_EQ(f.CheminPDF(), depot->Dossier + "/doc5.pdf");
  f.ENumDoc(5);
  EXPECT_EQ(depot->Lus, std::vector<std::string>{"5"});
  f.ENumDoc(6);
  EXPECT_FALSE(f.FacturX());
  EXPECT_EQ(f.CheminPDF(), "");
  EXPECT_FALSE(fs::exists(depot->Dossier + "/doc5.pdf"));
  f.SetModeSW(true);
  f.SetCheminPDF(depot->Dossier + "/appelant.pdf");
  f.ENumDoc(5);
  EXPECT_TRUE(f.FacturX());
  EXPECT_EQ(f.CheminPDF(), depot->Dossier + "/appelant.pdf");
}

std::shared_ptr<KQ::KELPosition> PositionLue(const std::string& Texte, int32_t Gauche = 1) {
  return std::make_shared<KQ::KELPosition>(KQ::KELPosition{Texte, Gauche, Gauche + 10, 5, 15, 1});
}

// The reading copied into the model: the dossier's own SIREN and telephone skipped, the account upper-cased
// and cut, the total of a credit note positive, six bases read into the four of the model; what the model
// already holds is kept.
TEST_F(ModuleReconnaissance, LectureDuModule) {
  DataModuleBDDCommun().EnregDossier().DOS_SIREN = " 999888777 ";
  DataModuleBDDCommun().EnregDossier().DOS_TEL = "01 02 03 04 05";
  auto lue = std::make_shared<KQ::KELFacture>();
  lue->NomCompte = PositionLue("fournisseur-très-long");
  lue->Piece = PositionLue("F-77");
  lue->TTC = PositionLue("-12000", 40);
  lue->avoir = true;
  lue->equilibre = true;
  lue->Sirens = {*PositionLue("999888777"), *PositionLue("123456789012", 20)};
  lue->Telephones = {*PositionLue("0102030405"), *PositionLue("0611223344", 30)};
  lue->TVAIntracomms = {*PositionLue("FR11123456789")};
  for (int i = 0; i < 6; ++i) {
    auto l = std::make_shared<KQ::KELMontantHT>();
    l->HT = PositionLue(std::to_string((i + 1) * 1000));
    l->TVA = PositionLue(std::to_string((i + 1) * 200));
    l->taux = 2000;
    lue->MontantsHT.push_back(l);
  }
  TFactPaniere f;
  f.SetNumPageEnCours(2);
  f.Piece().Text = "DEJA";
  ASSERT_TRUE(f.RecupererInfosDLL(false, lue));
  EXPECT_EQ(f.NomCompte().Text, "FOURNISSEUR-T");
  EXPECT_EQ(f.NomCompte().Page, 2);
  EXPECT_EQ(f.Piece().Text, "DEJA");
  EXPECT_EQ(f.Date().Text, "0");
  EXPECT_EQ(f.Siren().Text, "123456789");
  EXPECT_EQ(f.Siren().Left, 20);
  EXPECT_EQ(f.Telephone().Text, "0611223344");
  EXPECT_EQ(f.Intracom().Text, "FR11123456789");
  EXPECT_EQ(f.MontantTTC().Montant, Currency::DepuisEntier(120));
  EXPECT_EQ(f.MontantTTC().Left, 40);
  EXPECT_TRUE(f.Avoir());
  EXPECT_TRUE(f.EcrEquilibre());
  EXPECT_EQ(f.TypeFacture(), -1);
  EXPECT_EQ(f.NbHorsTaxe(), 6);
  EXPECT_EQ(f.LMontantHT(3).Montant, Currency::DepuisEntier(40));
  EXPECT_EQ(f.LMontantTVA(3).Montant, Currency::DepuisEntier(8));
  EXPECT_EQ(f.LMontantHT(3).Taux, Currency::DepuisEntier(20));
  EXPECT_EQ(f.LMontantHT(3).Page, 2);

  // Without an account read, the account's zone is the SIREN's when it lies on the current page.
  TFactPaniere g;
  g.SetNumPageEnCours(1);
  lue->NomCompte.reset();
  ASSERT_TRUE(g.RecupererInfosDLL(false, lue));
  EXPECT_EQ(g.NomCompte().Text, "");
  EXPECT_EQ(g.NomCompte().Left, 20);
}

// The user's corrections sent to the module: zones marked on the page, values typed in entry lines (amounts
// in cents, the rate of the VAT code in hundredths of a percent), a typed date.
TEST_F(ModuleReconnaissance, CorrectionsEnvoyeesAuModule) {
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"R\", 5.5)");
  TFactPaniere f;
  Roxa->Appels.clear();
  const TKELPosition zone{"", 1, 3, 2, 4, 1};
  f.Date().Text = "07/03/2025";
  f.Piece().Text = "F-1";
  f.MajDonnees(epHT, zone, "R");
  f.MajDonnees(epHT, zone, "");  // no code: nothing sent
  f.MajDonnees(epTTC, zone, "");
  f.MajDonnees(epPiece, zone, "");
  EXPECT_EQ(f.Piece().Text, "");
  f.MajDonnees(epDate, zone, "");
  EXPECT_EQ(f.Date().Text, "0");
  TLigneEcriture l;
  l.LE_CRE_ORG = Currency::DepuisDouble(123.45);
  l.TVA_CODE = "N";
  l.LE_PIECE = "P9";
  f.MajDonneesSaisie(epHT, l, "");
  f.MajDonneesSaisie(epPiece, l, "");
  l.LE_FACTURE = "FA-9";
  f.MajDonneesSaisie(epPiece, l, "");
  l.LE_CRE_ORG = Currency();
  l.LE_DEB_ORG = Currency::DepuisDouble(24.69);
  f.MajDonneesSaisie(epTVA, l, "R");
  f.MajDonneesSaisie(epDate, l, "");  // nothing sent
  f.MajDateSaisie("07/03/2025");
  EXPECT_EQ(Roxa->Appels, (std::vector<std::string>{"HT_XY 550 1 2 3 4", "TTC_XY 1 2 3 4", "PIECE_XY 1 2 3 4",
                                                    "DATE_XY 1 2 3 4", "HT= 2000 12345", "PIECE= P9", "PIECE= FA-9",
                                                    "TVA= 550 2469", "DATE= 07032025"}));
}

TEST_F(ModuleReconnaissance, FichiersDuDossierDeReconnaissance) {
  TFactPaniere f;
  // A description left in the machine's shared temporary folder (another user's, or one planted there) is not
  // this user's document: it is never read.
  const std::string partage = KELChemin::GetCheminTemp() + "/PRAXOVA/ROXA";
  ASSERT_NE(RepertoireROXA(), partage);
  fs::create_directories(partage);
  std::ofstream(partage + "/INFO.INI", std::ios::binary) << "COMMENTAIRE=autre\r\nNOM FICHIER=autre.pdf\r\n";
  fs::remove_all(RepertoireROXA());
  f.LireFichierINFO();
  EXPECT_EQ(f.CommentaireDoc(), "");
  EXPECT_EQ(f.NomDoc(), "");
  fs::remove_all(KELChemin::GetCheminTemp() + "/PRAXOVA");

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
