// The per-employee windows on a real dossier: the paid-leave provision recomputed from the salary and the days as
// they are typed (a salary of 0 leaving it), "&Fermer" storing the row with PROVCP_TX_PERS from the rates; the
// compensatory rest's provision from salary x (RTT + compensatory days) / 22 in mode 0 once the field is left, the
// stored one back when the salary is typed back as stored, a provision typed by hand kept through a walk over the
// fields. The navigator stores the row shown and moves in name order without computing the rows it reaches.
#include <gtest/gtest.h>

#include <QPushButton>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"
#include "yearend/payrollassistants/qt/tests/OutilsFenetresPaieTest.h"

namespace kel {
namespace {

class FenetresSalarie : public TDossierOuvertMagasinTest {
protected:
  FenetresSalarie() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"PROVCP_SAL", "PROVCP_CPT", "RTTCOMP_SAL", "RTTCOMP_CPT"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_CPT (PROVCP_GEST_CALC) VALUES (0)");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RTTCOMP_CPT (RTTCOMP_GEST_CALC) VALUES (0)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
};

TEST_P(FenetresSalarie, ProvisionsRecalculees) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PROV) VALUES ('#00001', 'DURAND', 77)");
  TFormASProvCPSalarie cp;
  EXPECT_FALSE(cp.Preparer("INCONNU"));
  ASSERT_TRUE(cp.Preparer("#00001"));
  EXPECT_EQ(cp.LibelleProvision->text().toStdString(), "Prov. CP (31/12/2024)");
  test::Activer(cp);
  test::Taper(cp.Droits, "4", false);
  EXPECT_EQ(cp.Provision->Montant(), Currency::DepuisEntier(77));
  test::Taper(cp.Salaire, "2200", false);
  EXPECT_EQ(cp.Provision->Montant(), Currency::DepuisEntier(400));
  test::Taper(cp.TauxCF, "5");
  EXPECT_FALSE(cp.FModeModif);
  cp.BtnFermer->click();
  EXPECT_TRUE(cp.FModeModif);
  EXPECT_EQ(LignesRequete("SELECT PROVCP_SALAIRE, PROVCP_DROITS, PROVCP_PROV, PROVCP_TAUX_CF, PROVCP_TX_PERS FROM PROVCP_SAL", "DB_D_REVISION"),
            std::vector<std::string>{"2200|4|400|5|True"});

  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_SALAIRE, RTTCOMP_SALAIRE_BASE) VALUES "
                                       "('#1', 'MARTIN', 1000, 7)");
  TFormASRTTCompSalarie rtt;
  ASSERT_TRUE(rtt.Preparer("#1"));
  test::Activer(rtt);
  // A provision typed by hand stays through a walk over the fields; the salary changed then typed back as stored
  // gives the stored provision back.
  test::Taper(rtt.Provision, "8");
  test::ParcourirTab(rtt);
  EXPECT_EQ(rtt.Provision->Montant(), Currency::DepuisEntier(8));
  test::Taper(rtt.Droits, "1");
  EXPECT_EQ(rtt.Provision->Montant(), Currency::DepuisDouble(45.4545));
  test::Taper(rtt.Droits, "0");
  EXPECT_EQ(rtt.Provision->Montant(), Currency::DepuisEntier(7));
  test::Taper(rtt.Salaire, "2200");
  test::Taper(rtt.Droits, "3");
  test::Taper(rtt.Droits2, "2");
  EXPECT_EQ(rtt.Provision->Montant(), Currency::DepuisEntier(500));
  rtt.BtnFermer->click();
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_SALAIRE, RTTCOMP_DROITS_RTT, RTTCOMP_DROITS_COMP, RTTCOMP_SALAIRE_BASE FROM RTTCOMP_SAL", "DB_D_REVISION"),
            std::vector<std::string>{"2200|3|2|500"});
}

TEST_P(FenetresSalarie, Navigateur) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_SALAIRE, PROVCP_DROITS, PROVCP_PROV) VALUES "
                                       "('C', 'ARNAUD', 2200, 2, 9), ('A', 'MARTIN', 0, 0, 0), ('B', 'DURAND', 2200, 4, 7)");
  TFormASProvCPSalarie cp;
  ASSERT_TRUE(cp.Preparer("B"));
  test::Activer(cp);
  test::Taper(cp.Salaire, "1100", false);
  EXPECT_EQ(cp.Provision->Montant(), Currency::DepuisEntier(200));
  const struct {
    QPushButton* Bouton;
    const char* Code;
    const char* Nom;
  } pas[] = {{cp.BtnSuivant, "A", "MARTIN"}, {cp.BtnSuivant, "A", "MARTIN"}, {cp.BtnPremier, "C", "ARNAUD"},
             {cp.BtnPrecedent, "C", "ARNAUD"}, {cp.BtnDernier, "A", "MARTIN"}, {cp.BtnPrecedent, "B", "DURAND"}};
  for (const auto& p : pas) {
    p.Bouton->click();
    EXPECT_EQ(cp.Code(), p.Code);
    EXPECT_EQ(cp.Nom->text().toStdString(), p.Nom);
  }
  // The row left was stored, those passed over were not recomputed.
  EXPECT_EQ(cp.Salaire->Montant(), Currency::DepuisEntier(1100));
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CODE_SAL, PROVCP_SALAIRE, PROVCP_PROV FROM PROVCP_SAL ORDER BY PROVCP_CODE_SAL", "DB_D_REVISION"),
            (std::vector<std::string>{"A|0|0", "B|1100|200", "C|2200|9"}));

  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL) VALUES ('#1', 'MARTIN'), ('#2', 'BLANC')");
  TFormASRTTCompSalarie rtt;
  ASSERT_TRUE(rtt.Preparer("#1"));
  rtt.BtnPremier->click();
  EXPECT_EQ(rtt.Code(), "#2");
  EXPECT_EQ(rtt.Nom->text().toStdString(), "BLANC");
}

KEL_INSTANCIER_MAGASINS(FenetresSalarie);

}  // namespace
}  // namespace kel
