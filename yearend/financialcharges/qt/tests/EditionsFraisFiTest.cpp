// The financial-charges add-back's prints on a real dossier, read back from their PDF: the owner's detail over 365
// days (its "Montant moyen" the main window's average, the rows left out absent), the charges' running balance, the
// formula on an empty working table, and the five registered classes prepared without a window.
#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/financialcharges/DetailFraisFi.h"
#include "yearend/financialcharges/EditionFraisFi.h"
#include "yearend/financialcharges/qt/EditionsFraisFi.h"

namespace kel {
namespace {

class EditionsFraisFi : public TDossierOuvertMagasinTest {
protected:
  EditionsFraisFi() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TableTravailFraisFi().Lignes.clear();
    EnregistrerEditionsFraisFi();
    // 365 days: from 01/01/2024 to the revision date 30/12/2024.
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 30));
    p.Post();
    DataModuleBDDCompta().MAJParametres();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"BQ\", 3)");
    for (const char* c : {"108000", "164000", "661000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    for (const char* t : {"FRAISFI", "FRAISFI_PARAM"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM FRAISFI_PARAM");
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO FRAISFI_PARAM (FRAISFI_FRAIS_RAC, FRAISFI_EXPL_RAC, FRAISFI_EXPL_TYP, FRAISFI_BANQ_RAC, FRAISFI_BANQ_TYP, "
                        "FRAISFI_EMPR_RAC, FRAISFI_EMPR_TYP, FRAISFI_UTIL_NPC) VALUES (\"661\", \"108\", 0, \"519\", 0, \"164\", 0, FALSE)");
  }
  ~EditionsFraisFi() override { TableTravailFraisFi().Lignes.clear(); }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static int32_t Ligne(int M, int J, const char* Cpt, double Deb, double Cre) {
    static int32_t code = 6000;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"BQ\", 2024, %d, \"\")", code, M));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                  "(%d, %d, 0, %d, \"%s\", \"Ligne %d\", %s, %s)",
                  code, code, J, Cpt, code, KELValSQL::Double(Deb), KELValSQL::Double(Cre)));
    return code;
  }
  // The print's lines, read from its PDF.
  static std::vector<std::string> LignesPDF(TEditionTableau E) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("fraisfi" + std::to_string(getpid()) + ".pdf")).string();
    std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(std::move(E));
    ExporterQuickRepPDF(*rapport, pdf);
    std::vector<std::string> lignes;
    for (const std::string& page : test::PagesMotsPDF(pdf)) {
      std::stringstream texte(page);
      for (std::string l; std::getline(texte, l);) lignes.push_back(l);
    }
    std::filesystem::remove(pdf);
    return lignes;
  }
  static bool Contient(const std::vector<std::string>& Lignes, const std::string& Texte) {
    for (const std::string& l : Lignes)
      if (l.find(Texte) != std::string::npos) return true;
    return false;
  }
};

TEST_P(EditionsFraisFi, DetailEtFormule) {
  ASSERT_TRUE(Ouvert());
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  // The formula on a working table never prepared: zero amounts.
  std::vector<std::string> l = LignesPDF(EditionFormuleFraisFi(TableTravailFraisFi()));
  EXPECT_TRUE(Contient(l, "Formule de calcul des frais financiers"));
  EXPECT_TRUE(Contient(l, "Montant à réintégrer 0,00"));
  Ligne(6, 30, "108000", 1000, 0);  // 184 days to 31/12
  const int32_t exclue = Ligne(9, 1, "108000", 777, 0);
  Ligne(3, 1, "661000", 300, 0);
  Ligne(5, 1, "661000", 0, 50);
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, "
                                              "LE_CODE, FRAISFI_REC_MENS) VALUES (\"E\", %s, \"108000\", \"\", 0, 0, %d, 0)",
                                              KELValSQLJet::Instance().LaDate(EncodeDate(2024, 9, 1)), exclue));
  EnregistrerDeductionFraisFi(Currency::DepuisDouble(100));
  TCalculFraisFinanciers& calcul = TableTravailFraisFi();
  calcul.Preparer();
  l = LignesPDF(EditionDetailFraisFi(calcul, 'E'));
  EXPECT_TRUE(Contient(l, "Détail du calcul de la moyenne des comptes de l'exploitant"));
  EXPECT_TRUE(Contient(l, "Pour la période du 01/01/2024 au 30/12/2024"));
  EXPECT_TRUE(Contient(l, "30/06/2024 108000"));
  EXPECT_TRUE(Contient(l, "184 184 000"));
  EXPECT_FALSE(Contient(l, "777,00"));  // the row left out
  EXPECT_TRUE(Contient(l, "Total des montants 184 000"));
  EXPECT_TRUE(Contient(l, "/ Nombre total de jours 365"));
  EXPECT_TRUE(Contient(l, "- Report A.N. négatif 100,00"));
  EXPECT_TRUE(Contient(l, "Montant moyen 404,1096"));
  // The foot of the page: the firm, the date and time of the print, the page.
  const std::string aujourdhui = DateToStr(std::trunc(Now()));
  EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& L) {
    return L.find(aujourdhui + " - ") != std::string::npos && L.find("Page - 1") != std::string::npos;
  })) << "pied sans date ni heure";
  EXPECT_EQ(calcul.CalculerReintegration().Expl, Currency::DepuisDouble(404.1096));
  // The charges: a running balance, no days.
  l = LignesPDF(EditionDetailFraisFi(calcul, 'F'));
  EXPECT_TRUE(Contient(l, "01/05/2024 661000"));
  EXPECT_TRUE(Contient(l, "50,00 250,00"));
  EXPECT_FALSE(Contient(l, "Nb.J"));
  EXPECT_FALSE(Contient(l, "Montant moyen"));
  // One print of the five, each under its title.
  l = LignesPDF(EditionEnsembleFraisFi(calcul));
  for (const char* titre : {"Formule de calcul des frais financiers", "Détail des frais financiers",
                            "Détail du calcul de la moyenne des comptes d'emprunts"})
    EXPECT_TRUE(Contient(l, titre)) << titre;
}

// The five classes prepare without a window from the working table as it is.
TEST_P(EditionsFraisFi, ClassesEnregistrees) {
  ASSERT_TRUE(Ouvert());
  Ligne(6, 30, "108000", 1000, 0);
  Ligne(3, 1, "661000", 300, 0);
  TableTravailFraisFi().Preparer();
  for (const char* c : {"TIQRAsFraisFiFormule", "TIQRAsFraisFiFrais", "TIQRAsFraisFiExpl", "TIQRAsFraisFiEmpr", "TIQRAsFraisFiBanq"}) {
    std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR(c);
    ASSERT_NE(iqr, nullptr) << c;
    iqr->Preparer();
    iqr->Executer();
    EXPECT_GT(iqr->NbPagesEdition(), 0) << c;
    iqr->Liberer();
  }
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRAsFraisFiExpl");
  iqr->Preparer();
  EXPECT_EQ(static_cast<TIQREditionTableau&>(*iqr).Edition().Lignes.size(), 5u);  // the row and the four closing lines
}

KEL_INSTANCIER_MAGASINS(EditionsFraisFi);

}  // namespace
}  // namespace kel
