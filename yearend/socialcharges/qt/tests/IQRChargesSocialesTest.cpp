// "Contrôle des charges sociales" printed on a real dossier and read back from its PDF: two controls in the order
// of their roots, a line whose CHSOC_COTIS is unset printed with a zero base and no rates, a root that is no
// account printing a "Solde N-1" of 0, the registered print that leaves the inventory entries out, and the list's
// choice that keeps them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/socialcharges/ChargesSociales.h"
#include "yearend/socialcharges/qt/IQRChargesSociales.h"

namespace kel {
namespace {

class EditionChargesSocialesPDF : public TDossierOuvertTest {
protected:
  EditionChargesSocialesPDF() : TDossierOuvertTest(true) {
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* t : {"CHARGES_SOCIALES", "PARAM_CHARG_SOCIALES", "PARAM_CHARGES_REM"}) Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 12, 31)}));
    // Exercise N-1 in 2023, its balances from the archive.
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    for (const auto& [jnl, nature] : {std::pair{"OD", 1}, {"IN", 5}}) Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", jnl, jnl, nature));
    Ligne(1, "OD", "64510000", 800);
    Ligne(2, "IN", "64510000", 50);
    Ligne(3, "OD", "64530000", 300);
    Ligne(4, "OD", "64100000", 5000);
    for (const auto& [cpt, deb, cre] : {std::tuple{"43100000", 0, 900}, {"64100000", 4000, 0}, {"64510000", 700, 0}}) {
      Sql(Format("INSERT INTO BALANCE (CPT_CODE) VALUES (\"%s\")", cpt));
      Sql(Format("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (12, 2023, \"%s\", %d, %d)", cpt, deb, cre));
    }
    Compta().MAJParametres();
    KELBdd::RafraichirTables({Compta().TableARCHIVAGE(), Compta().TableBALANCE()});
    Rev("INSERT INTO PARAM_CHARG_SOCIALES (PAR_CHSOC_CODE, PAR_CHSOC_CPT43, PAR_CHSOC_CPT645, PAR_CHSOC_LIB) VALUES (1, \"43700000\", \"6453\", \"Retraite\")");
    Rev("INSERT INTO PARAM_CHARG_SOCIALES (PAR_CHSOC_CODE, PAR_CHSOC_CPT43, PAR_CHSOC_CPT645, PAR_CHSOC_LIB) VALUES (2, \"43100000\", \"6451\", \"Urssaf\")");
    Rev("INSERT INTO PARAM_CHARG_SOCIALES (PAR_CHSOC_CODE, PAR_CHSOC_CPT43, PAR_CHSOC_CPT645, PAR_CHSOC_LIB) VALUES (3, \"43800000\", \"6459\", \"Sans lignes\")");
    Rev("INSERT INTO CHARGES_SOCIALES (CHSOC_CODE, PAR_CHSOC_CODE, CHSOC_CODEDUCS, CHSOC_LIB, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG, CHSOC_TAUXP, "
        "CHSOC_MONTANTP) VALUES (1, 1, \"RET\", \"Retraite\", 3000, 10, 300, 6, 180)");
    Rev("INSERT INTO CHARGES_SOCIALES (CHSOC_CODE, PAR_CHSOC_CODE, CHSOC_CODEDUCS, CHSOC_LIB, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG, CHSOC_TAUXP, "
        "CHSOC_MONTANTP, CHSOC_COTIS) VALUES (2, 2, \"MAL\", \"Maladie\", 4000, 20, 800, 13, 520, TRUE)");
    Rev("INSERT INTO PARAM_CHARGES_REM (PAR_CHARGREM_CPT) VALUES (\"64100000\")");
    EnregistrerEditionChargesSociales();
  }
  ~EditionChargesSocialesPDF() override {
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  static void Rev(const std::string& Requete) { Sql(Requete, "DB_D_REVISION"); }
  static void Ligne(int Code, const char* Jnl, const char* Cpt, double Deb) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", 2024, 6, \"\")", Code, Jnl));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
               "(%d, %d, 1, 15, \"%s\", \"L\", %s, 0)",
               Code, Code, Cpt, KELValSQL::Double(Deb).c_str()));
  }
  static std::string Texte(const TEditionTableau& E) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("chsoc" + std::to_string(getpid()) + ".pdf")).string();
    std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(E);
    ExporterQuickRepPDF(*rapport, pdf);
    std::string t;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    std::filesystem::remove(pdf);
    return t;
  }
};

TEST_F(EditionChargesSocialesPDF, ImpressionEnregistreeSansInventaire) {
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRImpressionChargesSociales");
  ASSERT_NE(iqr, nullptr);
  EXPECT_EQ(iqr->TitreEdition(), "Contrôle des charges sociales");
  iqr->Preparer();
  iqr->Executer();
  EXPECT_GT(iqr->NbPagesEdition(), 0);
  const std::string t = Texte(static_cast<TIQRImpressionChargesSociales&>(*iqr).Edition());
  const std::vector<std::string> ratio = static_cast<TIQRImpressionChargesSociales&>(*iqr).Edition().Lignes.back();
  iqr->Liberer();
  EXPECT_NE(t.find("Les soldes N ne tiennent pas compte des écritures d'inventaires"), std::string::npos) << t;
  // The page foot: the firm, the date and time of the print, the page.
  EXPECT_NE(t.find(DateToStr(std::trunc(Now())) + " - "), std::string::npos) << "pied sans date ni heure : " << t;
  // The controls in the order of their roots; the one without lines is not printed.
  const size_t urssaf = t.find("6451 Urssaf"), retraite = t.find("6453 Retraite");
  ASSERT_NE(urssaf, std::string::npos) << t;
  ASSERT_NE(retraite, std::string::npos) << t;
  EXPECT_LT(urssaf, retraite);
  EXPECT_EQ(t.find("Sans lignes"), std::string::npos);
  // CHSOC_COTIS set: base and rates; unset: a zero base and no rates.
  EXPECT_NE(t.find("MAL Maladie 4 000,00 20,00% 800,00 13,00% 520,00"), std::string::npos) << t;
  EXPECT_NE(t.find("RET Retraite 0,00 300,00 180,00"), std::string::npos) << t;
  // The year's balance of the root without the inventory entry; its "Solde N-1" 0, the organisation's read exactly.
  EXPECT_NE(t.find("Solde 0,00 800,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Solde N-1 -900,00 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Ecart -280,00"), std::string::npos) << t;
  // The summary: the root's N-1 is 0 (no BALANCE row for "6451" though 64510000 has 700), the remuneration's read.
  EXPECT_NE(t.find("Charges 1 100,00 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Rémunération 5 000,00 4 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Ratio " + CurrToStr(Currency::DepuisEntier(22)) + " %"), std::string::npos) << t;
  EXPECT_EQ(ratio, (std::vector<std::string>{"", "Ratio", "", "", CurrToStr(Currency::DepuisEntier(22)) + " %", "", CurrToStr(Currency()) + " %"}));
}

TEST_F(EditionChargesSocialesPDF, ChoixDeLaListeAvecInventaireEtRienAImprimer) {
  TEditionTableau e;
  ASSERT_TRUE(EditionChargesSociales(false, e));
  const std::string t = Texte(e);
  EXPECT_NE(t.find("Les soldes N tiennent compte des écritures d'inventaires"), std::string::npos) << t;
  EXPECT_NE(t.find("Solde 0,00 850,00"), std::string::npos) << t;
  Rev("DELETE FROM CHARGES_SOCIALES");
  EXPECT_FALSE(EditionChargesSociales(false, e));
}

}  // namespace
}  // namespace kel
