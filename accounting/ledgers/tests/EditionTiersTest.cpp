// The third parties list on a small dossier, on the stores of each program: the range refused when inverted, the
// list mode with nothing chosen, the reminder level "Ne pas relancer" and the settlement boxes, one card per third
// party with one line per bank holding an IBAN (the default one marked), the customer's settlement text empty for
// V, a fees-return supplier's card without company codes, and a supplier's bank paying as the dossier's own bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/EditionTiers.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/CommandesTest.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class EditionTiers : public TDossierOuvertMagasinTest {
protected:
  EditionTiers() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"TIERS", "BANQUE", "COMPTE"}) Sql(std::string("DELETE FROM ") + t);
    // code, account, title, name, settlement, reminder level, default bank
    for (const auto& [code, cpt, titre, rs, regl, niv, bqe] :
         {std::tuple{1, "C0001", "M.", "Dupont", "V", 10, 11}, {2, "C0002", "", "Martin", "C", 2, 0}, {3, "F0001", "", "Fourni", "", 0, 31},
          {4, "601000", "", "Avocat", "", 0, 0}}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_NIV_REL) VALUES (\"%s\", \"%s\", \"C\", FALSE, %d)", cpt, rs, niv));
      Sql(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_TITRE, TIER_RS, TIER_REGL, BQE_CODE, TIER_SIREN) VALUES (%d, \"%s\", \"%s\", \"%s\", "
                 "\"%s\", %d, \"123456789\")",
                 code, cpt, titre, rs, regl, bqe));
    }
    // bank, third party, label, IBAN, settlement
    for (const auto& [bqe, tiers, lib, iban, regl] : {std::tuple{11, 1, "Banque A", "FR76A", "R"}, {12, 1, "Banque B", "FR76B", "R"},
                                                      {13, 1, "Banque C", "", "R"}, {31, 3, "Banque F", "FR76F", "C"},
                                                      {32, 3, "Banque G", "FR76G", "R"}})
      Sql(Format("INSERT INTO BANQUE (BQE_CODE, TIER_CODE, BQE_LIB, BQE_DOM, BQE_IBAN, BQE_REGL) VALUES (%d, %d, \"%s\", \"Paris\", \"%s\", \"%s\")",
                 bqe, tiers, lib, iban, regl));
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }
  TEditionTiers Edition;
  V Messages;
};

KEL_INSTANCIER_MAGASINS(EditionTiers);

TEST_P(EditionTiers, CriteresDeSelection) {
  Edition.Deb = "C0002", Edition.Fin = "C0001";
  EXPECT_FALSE(Edition.PreparerEdition());
  Edition.Borne = false;
  EXPECT_FALSE(Edition.PreparerEdition());
  EXPECT_EQ(Messages, (V{"Inversion de sens de sélection !", "Aucun enregistrement pour ces critères !"}));
  Edition.Liste = {"C0002"};
  ASSERT_TRUE(Edition.PreparerEdition());
  EXPECT_EQ(Textes().Apres(0, "C0002", 1), V{"Martin"});
  // "Ne pas relancer": only Dupont; a settlement box alone: only Martin; no box at all: no settlement condition.
  Edition.RafraichirTypeTiers();
  Edition.NiveauRelance = 10;
  ASSERT_TRUE(Edition.PreparerEdition());
  test::TTextesEdition t = Textes();
  EXPECT_TRUE(t.Contient(0, "Niveau de relance Ne pas relancer"));
  EXPECT_FALSE(t.Contient(0, "C0002"));
  Edition.NiveauRelance = 0, Edition.ReglementTous = false;
  Edition.ReglementCoches.fill(false);
  Edition.ReglementCoches[3] = true;  // Chèque
  ASSERT_TRUE(Edition.PreparerEdition());
  t = Textes();
  EXPECT_TRUE(t.Contient(0, "C0002"));
  EXPECT_FALSE(t.Contient(0, "C0001"));
  EXPECT_TRUE(t.Contient(0, "Chèque"));
  Edition.ReglementCoches.fill(false);
  ASSERT_TRUE(Edition.PreparerEdition());
  EXPECT_EQ(Edition.Requete().find("TIER_REGL"), std::string::npos);
}

// The frames of the card last printed: blue's width and height, white's width and height (0 when hidden), the
// card's height.
std::vector<double> Cadres(TQuickRep& Rapport) {
  for (const auto& b : Rapport.Bandes()) {
    if (b->Name != "QRGroupTiers") continue;
    const auto* bleu = dynamic_cast<const TQRShape*>(b->Trouver("QRShapeCadreBleu"));
    const auto* blanc = dynamic_cast<const TQRShape*>(b->Trouver("QRShapeCadreBlanc"));
    if (bleu == nullptr || blanc == nullptr) return {};
    return {bleu->Width, bleu->Height, blanc->Enabled ? blanc->Width : 0, blanc->Enabled ? blanc->Height : 0, b->Height};
  }
  return {};
}

// "bank: mark" of each bank line printed, the mark being the default bank's picture shown or not.
std::vector<std::string> MarquesBanques(TQuickRep& Rapport) {
  std::vector<std::string> marques;
  for (const auto& b : Rapport.Bandes()) {
    if (b->Name != "QRBandDetail") continue;
    TQRCustomBand& d = *b;
    const auto* image = dynamic_cast<const TQRImage*>(d.Trouver("QRImageBanqueDefaut"));
    const auto* banque = dynamic_cast<const TQRLabel*>(d.Trouver("QRLabelLigneBanque0"));
    if (image == nullptr || banque == nullptr) return {"pas d'image"};
    const auto avant = d.BeforePrint;
    d.BeforePrint = [&, avant](TQRCustomBand& Bande, bool& Imprimer) {
      avant(Bande, Imprimer);
      if (Imprimer) marques.push_back(banque->Caption + ": " + (image->Enabled && !image->Picture.empty() ? "défaut" : "-"));
    };
    test::TextesDe(Rapport);
    d.BeforePrint = avant;
  }
  // The banks of one third party come in the store's order.
  std::sort(marques.begin(), marques.end());
  return marques;
}

TEST_P(EditionTiers, CartesEtBanques) {
  ASSERT_TRUE(Edition.PreparerEdition());
  // The lines of the customers' banks holding an IBAN, the default one carrying its picture.
  EXPECT_EQ(MarquesBanques(Edition.QuickRep()), (V{"Banque A: défaut", "Banque B: -"}));
  test::TTextesEdition t = Textes();
  // The last customer has no bank: the short card, its two frames side by side of one size.
  EXPECT_EQ(Cadres(Edition.QuickRep()), (std::vector<double>{94, 35.5, 94, 35.5, 40}));
  ASSERT_EQ(t.Pages.size(), 1u);
  EXPECT_EQ(t.Apres(0, "C0001", 1), V{"M. Dupont"});
  // Two lines for the banks with an IBAN; none for the bank without.
  EXPECT_EQ(t.Apres(0, "Banque A", 2), (V{"Paris", "FR76A"}));
  EXPECT_TRUE(t.Contient(0, "Banque B"));
  EXPECT_FALSE(t.Contient(0, "Banque C"));
  EXPECT_TRUE(t.Contient(0, "Mode de règlement"));  // V has no text on the card
  EXPECT_TRUE(t.Contient(0, "Mode de règlement Chèque"));
  EXPECT_TRUE(t.Contient(0, "Code SIREN 123456789"));
  // Suppliers: the bank's settlement; fees-return suppliers: their own range, no company codes.
  Edition.Type = TTypeTiers::Fournisseurs;
  Edition.RafraichirTypeTiers();
  ASSERT_TRUE(Edition.PreparerEdition());
  t = Textes();
  EXPECT_EQ(t.Apres(0, "FR76F", 1), V{"Lettre chèque"});
  // A bank with an IBAN: the taller card and frames, room for "Informations bancaires ".
  EXPECT_EQ(Cadres(Edition.QuickRep()), (std::vector<double>{94, 41.5, 94, 41.5, 47}));
  EXPECT_FALSE(t.Contient(0, "Niveau de relance :"));
  Edition.Type = TTypeTiers::FournisseursDAS2;
  Edition.RafraichirTypeTiers();
  EXPECT_EQ(Edition.Deb + " " + Edition.Fin, "601000 601000");
  ASSERT_TRUE(Edition.PreparerEdition());
  t = Textes();
  EXPECT_TRUE(t.Contient(0, "Avocat"));
  EXPECT_FALSE(t.Contient(0, "Code SIREN 123456789"));
  // No company codes: the white frame hidden with them, the blue one across the card.
  EXPECT_EQ(Cadres(Edition.QuickRep()), (std::vector<double>{190, 35.5, 0, 0, 40}));
}

}  // namespace

namespace {

// A supplier's bank set to "R" pays as the dossier's own bank of the commons does: nothing while the dossier has
// no bank, then its settlement, read again at each print.
TEST_P(EditionTiers, ReglementDeLaBanqueDuDossier) {
  Edition.Type = TTypeTiers::Fournisseurs;
  Edition.RafraichirTypeTiers();
  ASSERT_TRUE(Edition.PreparerEdition());
  const auto lignes = [this] {
    const std::string pdf = Chemin("tiers.pdf");
    ExporterQuickRepPDF(Edition.QuickRep(), pdf);
    const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    V banques;
    for (const std::string& p : pages)
      for (size_t d = 0, f; (f = p.find('\n', d)) != std::string::npos; d = f + 1)
        if (p.compare(d, 7, "Banque ") == 0) banques.push_back(p.substr(d, f - d));
    // The banks of one third party come in the store's order.
    std::sort(banques.begin(), banques.end());
    // The default bank's picture, once: the supplier has one default bank.
    std::istringstream images(test::SortieCommande("pdfimages -list '" + pdf + "' 2>/dev/null"));
    int n = 0;
    for (std::string ligne; std::getline(images, ligne);) {
      int page = 0;
      if (std::sscanf(ligne.c_str(), "%d", &page) == 1 && page >= 1) ++n;
    }
    banques.push_back(Format("%d image(s)", n));
    return banques;
  };
  EXPECT_EQ(lignes(), (V{"Banque F Paris FR76F Lettre chèque", "Banque G Paris FR76G", "1 image(s)"}));
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_REGL) VALUES (7, '1', 'D1', 'Dossier', 'T')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 7 WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'", "DB_C_COMMUN");
  EXPECT_EQ(lignes(), (V{"Banque F Paris FR76F Lettre chèque", "Banque G Paris FR76G Lettre traite", "1 image(s)"}));
}

}  // namespace
