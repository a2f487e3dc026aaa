// The loading of the 1327 forms on a real dossier with its booklet bases and page layouts of its own: the grouping of
// a computed page stored under its code and copied to the year's key, a "TP_" head not computed, the keys of every
// page made with "#" as "KEL" + year, the 112 establishments of the 1327-CET (the 113th not written), the SIRET of an
// establishment without SIREN, the months key of a "BNA" chart, the cap figures and the dates; the 11 establishments
// of the 1327-S-CET; the preview's order.
#include <gtest/gtest.h>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "yearend/cet/Chargement1327CET.h"
#include "yearend/cet/FormulairesCET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class Chargement1327 : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); },
                            GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite);
    DataModuleBDDPlaq().OuvrirCommun(false);
    TDataModuleBDDPlaq& b = DataModuleBDDPlaq();
    KELBdd::ExecuterSQL(b.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                              "VALUES ('TP_VTS_MARCH', '1500', 'TP_VTS_MARCH', 'Ventes', FALSE), "
                                              "('NON_CALCULE', '700', 'NON_CALCULE', 'Autre', FALSE)");
    KELBdd::RafraichirTables({b.TableRegroupementVR(), b.TableRegroupementPERS()});
    Rev("DELETE FROM CFE_1327");
    Exercice(D(1, 1, 2024), D(31, 12, 2024));
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BNA";
  }
  void TearDown() override {
    LibererDataModuleBDDPlaq();
    TDossierCET::TearDown();
  }
  static std::string Texte(const std::string& Cle) { return TMagasinFormulaireCET(Table1327).LireTexte(Cle); }
  static Currency Valeur(const std::string& Cle) { return TMagasinFormulaireCET(Table1327).LireValeur(Cle); }
  static void Etablissements(int Nombre) {
    for (int i = 1; i <= Nombre; ++i)
      Rev(Format("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_SIREN, CET_NIC, CET_POSTAL, CET_PVA_ROLE_N) VALUES ('E%03d', %s, "
                 "'%05d', '69001', %d)",
                 i, i == 1 ? "''" : "'123456789'", i == 1 ? 12 : i, i));
  }
};

TEST_P(Chargement1327, DeclarationCETEtSesEtablissements) {
  ASSERT_TRUE(Ouvert());
  Etablissements(113);
  Page(2022, "1327CET1", {"VALEUR;#_MT_CVAE", "VALEUR;#_CADRE_D", "TEXTE;#_DATE_DEB", "TEXTE;#_SIRET1", "TEXTE;#_SIRET112",
                          "TEXTE;#_SIRET113", "VALEUR;#_MT_COTIS2", "VALEUR;#_NB_MOIS_EX_BNC", "VALEUR;#_TP_VTS_MARCH", "VALEUR;#_COTMINI"});
  Page(2022, "1327CET2", {"VALEUR;TP_VTS_MARCH", "TP_AUTRE;NON_CALCULE"});
  for (const char* p : {"1327CET3", "1327CET4", "1327CET5", "1327CET6", "1327CET7", "1327CET8"}) Page(2022, p, {});
  TDemande1327 d;
  d.Millesime = 2022;
  d.Annee = "2024";
  d.TotalCVAE = C(2700);
  d.VADouzeMois = C(1200000);
  d.MoisVA = 6;
  EXPECT_FALSE(Existe1327CotisMini());
  Charger1327(d);
  EXPECT_TRUE(Existe1327CotisMini());
  EXPECT_EQ(Valeur("TP_VTS_MARCH"), C(1500));
  EXPECT_EQ(Valeur("KEL2024_TP_VTS_MARCH"), C(1500));
  EXPECT_EQ(Valeur("NON_CALCULE"), C(0));  // its row made, its grouping not computed
  EXPECT_EQ(Valeur("KEL2024_MT_CVAE"), C(2700));
  EXPECT_EQ(Valeur("KEL2024_CADRE_D"), C(1200000));
  EXPECT_EQ(Valeur("KEL2024_NB_MOIS_EX_BNC"), C(6));
  EXPECT_EQ(Texte("KEL2024_DATE_DEB"), "01/01/2024");
  EXPECT_EQ(Texte("KEL2024_SIRET1"), " 00012");
  EXPECT_EQ(Texte("KEL2024_SIRET112"), "12345678900112");
  EXPECT_EQ(Texte("KEL2024_SIRET113"), "");
  EXPECT_EQ(Valeur("KEL2024_MT_COTIS2"), C(2));
  // A second load on the data there: the same values, no key twice.
  Charger1327(d);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CFE_1327 WHERE CFE_CODE = 'KEL2024_SIRET1'"), Liste{"1"});
  EXPECT_EQ(Texte("KEL2024_SIRET1"), " 00012");

  const auto apercu = Apercu1327(d);
  Liste noms;
  for (const auto& [nom, etat] : apercu) noms.push_back(nom);
  EXPECT_EQ(noms, (Liste{"1327CET1", "1327CET2", "1327CET5", "1327CET7", "1327CET3", "1327CET4", "1327CET6", "1327CET8"}));
  EXPECT_EQ(apercu[0].second, FichierPage1327(2022, "1327CET1") + ";DB_D_REVISION;CFE_1327");
  EXPECT_EQ(QuestionDonnees1327("1327-CET"),
            "ATTENTION, des données ont été trouvées pour la déclaration 1327-CET ! Continuer sans les mettre à jour ? \n"
            "(Oui : ne pas  mettre à jour et continuer, Non : mettre à jour et continuer, Annuler: ne rien faire)");
}

TEST_P(Chargement1327, DeclarationSCETOnzeEtablissements) {
  ASSERT_TRUE(Ouvert());
  Etablissements(12);
  Page(2024, "1327SCET1", {"TEXTE;#_SIRET11", "TEXTE;#_SIRET12", "TEXTE;#_DATE"});
  Page(2024, "1327SCET2", {});
  Page(2024, "1327SCET3", {});
  TDemande1327 d;
  d.CET = false;
  d.Millesime = 2024;
  d.Annee = "2024";
  Charger1327(d);
  EXPECT_EQ(Texte("KEL2024_SIRET11"), "12345678900011");
  EXPECT_EQ(Texte("KEL2024_SIRET12"), "");
  EXPECT_EQ(Texte("KEL2024_DATE"), DateToStr(Now()));
  EXPECT_EQ(Apercu1327(d).size(), 3u);
}

KEL_INSTANCIER_MAGASINS(Chargement1327);

}  // namespace
}  // namespace kel
