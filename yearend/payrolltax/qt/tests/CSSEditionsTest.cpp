// The prints of the solidarity contribution and the continuing training on a real dossier (exercise 2024), read back
// from their PDF by pdftotext: the monthly print's stars and hidden months, the contribution's blank amounts, the
// training print's Part figures, and the empty selections (no page, the message of a direct launch).
#include <unistd.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payrolltax/qt/CSSEditions.h"

namespace kel {
namespace {

class EditionsCSSFC : public TDossierOuvertMagasinTest {
protected:
  EditionsCSSFC() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Revision(EncodeDate(2024, 12, 31));
    // The dossier shows the edition's date and time.
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    p.Post();
  }
  ~EditionsCSSFC() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Revision(TDateTime D) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D);
    p.Post();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // The lines of the print's PDF, each with its blanks folded into one.
  static std::vector<std::string> LignesEdition(const std::string& Classe) {
    std::unique_ptr<TIQREditionTableauCSSFC> e = CreerEditionCSSFC(Classe);
    e->Preparer();
    if (!e->Donnees()) return {};
    std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(e->Edition());
    const std::string pdf = (std::filesystem::temp_directory_path() / ("ecssfc" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(*rapport, pdf);
    const std::string t = test::TextePDF(pdf);
    std::filesystem::remove(pdf);
    std::vector<std::string> lignes;
    std::string l;
    for (char c : t + "\n") {
      if (c == '\n' || c == '\f') {
        std::string plie;
        for (char x : l)
          if (x != ' ' || (!plie.empty() && plie.back() != ' ')) plie += x;
        while (!plie.empty() && plie.back() == ' ') plie.pop_back();
        if (!plie.empty()) lignes.push_back(plie);
        l.clear();
      } else {
        l += c;
      }
    }
    return lignes;
  }
  static std::string Ligne(const std::vector<std::string>& Lignes, const std::string& Debut) {
    for (const std::string& l : Lignes)
      if (l.rfind(Debut, 0) == 0) return l;
    return "absente";
  }
  // The footer line: the firm, today's date, "- " and the time, then "Page - 1".
  static void PiedDePage(const std::vector<std::string>& Lignes) {
    std::string pied;
    for (const std::string& l : Lignes)
      if (l.find("Page - 1") != std::string::npos) pied = l;
    EXPECT_NE(pied.find(DateToStr(Now()) + " - "), std::string::npos) << pied;
  }
  // A solidarity print has no framed header: the date only in the footer, the dossier on a line of its own.
  static void SansCadreEnTete(const std::vector<std::string>& Lignes) {
    int dates = 0;
    for (const std::string& l : Lignes)
      if (l.find(DateToStr(Now())) != std::string::npos) ++dates;
    EXPECT_EQ(dates, 1);
    std::string tout;
    for (const std::string& l : Lignes) tout += l + "\n";
    EXPECT_EQ(Ligne(Lignes, "1D1 - "), "1D1 - Dossier Un") << tout;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// Turnover of the current period with a revision in April: January to April only; a month differing from its
// reference starred, a month of 0 without reference not starred, one without reference but an amount starred.
TEST_P(EditionsCSSFC, ChiffreDAffairesMensuel) {
  ASSERT_TRUE(Ouvert());
  Revision(EncodeDate(2024, 4, 30));
  const double references[4] = {900, 0, 0, 400};
  for (int m : {1, 4}) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO CERFA_TVA (CT_CODE, CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) "
                                              "VALUES (%d, 2024, %d, FALSE, FALSE, 0)",
                                              m, m));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT) VALUES (%d, \"01\", %d)", m,
                                              static_cast<int>(references[m - 1])));
  }
  EXPECT_TRUE(LignesEdition("TIQRCSS_CA_N").empty());
  Rev("INSERT INTO CSS_CA_DEDUCTION (CADE_MOIS, CADE_CA, CADE_PERIODE, CADE_MONTANT) VALUES (1, TRUE, 1, 1000), (2, TRUE, 1, 0), "
      "(3, TRUE, 1, 50), (4, TRUE, 1, 400), (5, TRUE, 1, 7000), (1, FALSE, 1, 3)");
  const std::vector<std::string> l = LignesEdition("TIQRCSS_CA_N");
  EXPECT_NE(Ligne(l, "Edition du chiffre d'affaires 2024"), "absente");
  EXPECT_EQ(Ligne(l, "Janvier"), "Janvier 1 000,00 * 1 000,00");
  EXPECT_EQ(Ligne(l, "Février"), "Février 0,00 1 000,00");
  EXPECT_EQ(Ligne(l, "Mars"), "Mars 50,00 * 1 050,00");
  EXPECT_EQ(Ligne(l, "Avril"), "Avril 400,00 1 450,00");
  EXPECT_EQ(Ligne(l, "Mai"), "absente");
  EXPECT_EQ(Ligne(l, "TOTAL"), "TOTAL 1 450,00");
  EXPECT_NE(Ligne(l, "* pour les montants différents de la comptabilité"), "absente");
  PiedDePage(l);
  SansCadreEnTete(l);
  // The previous column's period has no row: nothing to print, and the direct launch says so.
  EXPECT_TRUE(LignesEdition("TIQRCSS_CA_N_1").empty());
  LancerEditionCSSFC(nullptr, "TIQRCSS_CA_N_1", "Aucune donnée à éditer !");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune donnée à éditer !"});
}

// The contribution: nothing stored, no page and the message; then an empty prorata gives no abatement, an empty
// entered total prints blank and "A payer" comes from the computed total.
TEST_P(EditionsCSSFC, ContributionDesDeuxColonnes) {
  ASSERT_TRUE(Ouvert());
  EXPECT_TRUE(LignesEdition("TIQRContribSocialSolid").empty());
  LancerEditionCSSFC(nullptr, "TIQRContribSocialSolid", "Il n'y a aucune donnée à imprimer pour cette sélection.");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2016, 0.2, 10000000)");
  Rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_CA_N, CSS_DEDUC_N, CSS_CA_N_1, CSS_PRO_ABAT_N_1, CSS_PAYER_N) VALUES (30000000, 2000000, "
      "20000000, 6, 1000)");
  const std::vector<std::string> l = LignesEdition("TIQRContribSocialSolid");
  EXPECT_NE(Ligne(l, "Edition de la contribution sociale de solidarité"), "absente");
  EXPECT_EQ(Ligne(l, "Chiffre d'affaires"), "Chiffre d'affaires 20 000 000,00 30 000 000,00");
  EXPECT_EQ(Ligne(l, "Montant abattement"), "Montant abattement 5 000 000,00");
  EXPECT_EQ(Ligne(l, "Assiette après abattement"), "Assiette après abattement 15 000 000,00 28 000 000,00");
  EXPECT_EQ(Ligne(l, "Total montant contribution saisi"), "Total montant contribution saisi");
  EXPECT_EQ(Ligne(l, "A payer"), "A payer 30 000,00 55 000,00");
  PiedDePage(l);
  SansCadreEnTete(l);
}

// The training print with the window's example: abatement 100,000.00, total after it 100,000.00, gross 1,000.00; the
// previous column's base blank and its amounts 0; a Treasury payment prints no VAT.
TEST_P(EditionsCSSFC, FormationContinue) {
  ASSERT_TRUE(Ouvert());
  EXPECT_TRUE(LignesEdition("TIQRFormationContinue").empty());
  Rev("DELETE FROM FC_PARAM");
  Rev("INSERT INTO FC_PARAM (FCP_TX_N, FCP_TX_TVA_N, FCP_ABAT_N, FCP_LIB_N, FCP_TVA_GEN_ECR) VALUES (1, 20, '2', '0', '1')");
  Rev("INSERT INTO FORMATION_CONTINUE (FC_FPC_N) VALUES (200000)");
  const std::vector<std::string> l = LignesEdition("TIQRFormationContinue");
  EXPECT_NE(Ligne(l, "Formation continue"), "absente");
  EXPECT_EQ(Ligne(l, "Base"), "Base 200 000,00");
  EXPECT_EQ(Ligne(l, "Montant abattement"), "Montant abattement 0,00 100 000,00");
  EXPECT_EQ(Ligne(l, "Total après abattement"), "Total après abattement 0,00 100 000,00");
  EXPECT_EQ(Ligne(l, "Montant brut"), "Montant brut 0,00 1 000,00");
  EXPECT_EQ(Ligne(l, "TVA dû"), "TVA dû 0,00 0,00 0,00 0,00");
  EXPECT_EQ(Ligne(l, "Reste à payer TTC"), "Reste à payer TTC 0,00 0,00");
  PiedDePage(l);
}

KEL_INSTANCIER_MAGASINS(EditionsCSSFC);

}  // namespace
}  // namespace kel
