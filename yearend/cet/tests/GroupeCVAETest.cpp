// "CA Groupe" on a real dossier: the two refusals change nothing; a member company whose parent cannot be opened
// gets the error with its own dossier open again and its stored group turnover kept; a member without parent code
// and a dossier of no group store nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "dossier/context/ContexteDossier.h"
#include "reports/LiaisonExcel.h"
#include "yearend/cet/GroupeCVAE.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class GroupeCVAE : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Rev("INSERT INTO CET_CVAE (CVAE_CAGR_N1) VALUES (123)");
  }
  void TearDown() override {
    if (Ouvert()) Mere("");
    TDossierCET::TearDown();
  }
  static void Mere(const std::string& Code) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_GRP_MERE = '%s' WHERE CAB_CODE = '%s' AND DOS_CODE = '%s'", Code,
                                              CodeCabinetEnCours(), CodeDossierEnCours()));
  }
  static Liste CAGroupe() { return LignesRev("SELECT CVAE_CAGR_N1 FROM CET_CVAE"); }
};

TEST_P(GroupeCVAE, RefusSansRienChanger) {
  ASSERT_TRUE(Ouvert());
  Groupe('F');
  Mere("NOPE");
  std::string m, l;
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_FALSE(RecupererCAGroupeCVAE(false, m, l));
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(m.rfind("Impossible de récupérer le chiffe d'affaire du groupe en ", 0), 0u) << m;
  EXPECT_FALSE(RecupererCAGroupeCVAE(true, m, l));
  EXPECT_EQ(m, "Impossible de récupérer le chiffe d'affaire du groupe depuis le contrôle des travaux d'inventaire.");
  EXPECT_EQ(CAGroupe(), Liste{"123"});
}

TEST_P(GroupeCVAE, MereQuiNeSOuvrePas) {
  ASSERT_TRUE(Ouvert());
  const std::string propre = CodeDossierEnCours();
  Groupe('F');
  Mere("NOPE");
  EXPECT_EQ(LireCodeDossierMere(), "NOPE");
  std::string m, l;
  EXPECT_FALSE(RecupererCAGroupeCVAE(false, m, l));
  EXPECT_FALSE(m.empty());
  EXPECT_EQ(CodeDossierEnCours(), propre);
  EXPECT_TRUE(DossierOuvert());
  EXPECT_EQ(CAGroupe(), Liste{"123"});
  EXPECT_TRUE(LignesRev("SELECT CFE_CODE FROM CFE_1329").empty());
}

TEST_P(GroupeCVAE, SansMereNiGroupe) {
  ASSERT_TRUE(Ouvert());
  std::string m, l;
  Groupe('F');
  EXPECT_EQ(LireCodeDossierMere(), "");
  EXPECT_TRUE(RecupererCAGroupeCVAE(false, m, l));
  Groupe(' ');
  Mere("NOPE");
  EXPECT_TRUE(RecupererCAGroupeCVAE(false, m, l));
  EXPECT_EQ(m, "");
  EXPECT_EQ(CAGroupe(), Liste{"123"});
}

// A parent without tax consolidation brings its member-companies list up to date first (CVAE only, the form year
// of "2050-1", the end of N); the list's error is handed on and the turnover still stored. An integrated parent
// opens no list.
TEST_P(GroupeCVAE, MereNonIntegreeListeDesSocietes) {
  ASSERT_TRUE(Ouvert());
  const TServicesLancementsPlaquette avant = LancementsPlaquette();
  struct TAppel {
    std::string Dossier;
    int32_t Millesime;
    bool SeuleCVAE;
    TDateTime Fin;
  };
  std::vector<TAppel> appels;
  TServicesLancementsPlaquette s = avant;
  s.GestionSocietesMembres = [&appels](const std::string& Dossier, int32_t Millesime, bool SeuleCVAE, TDateTime Fin) {
    appels.push_back({Dossier, Millesime, SeuleCVAE, Fin});
    throw std::runtime_error("Liste indisponible");
  };
  DefinirLancementsPlaquette(s);
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); },
                          GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite);
  DataModuleBDDPlaq().OuvrirCommun(false);
  TDataModuleBDDPlaq& b = DataModuleBDDPlaq();
  KELBdd::ExecuterSQL(b.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                            "VALUES ('CVAE_CA_REF_GR', '4567', 'CVAE_CH_GR', 'CA groupe', FALSE)");
  KELBdd::RafraichirTables({b.TableRegroupementVR(), b.TableRegroupementPERS()});
  Groupe('M');
  auto& d = DataModuleBDDCommun().EnregDossier();
  const bool nonIntegre = d.DOS_GRP_NON_INTEGRE_FISC;
  std::string m, l;
  d.DOS_GRP_NON_INTEGRE_FISC = false;
  const bool integre = RecupererCAGroupeCVAE(false, m, l);
  const size_t appelsIntegre = appels.size();
  d.DOS_GRP_NON_INTEGRE_FISC = true;
  Rev("UPDATE CET_CVAE SET CVAE_CAGR_N1 = 123");
  const bool nonIntegreFait = RecupererCAGroupeCVAE(false, m, l);
  d.DOS_GRP_NON_INTEGRE_FISC = nonIntegre;
  Groupe(' ');
  DefinirLancementsPlaquette(avant);
  LibererDataModuleBDDPlaq();

  EXPECT_TRUE(integre);
  EXPECT_EQ(appelsIntegre, 0u);
  EXPECT_TRUE(nonIntegreFait);
  EXPECT_EQ(m, "");
  EXPECT_EQ(l, "Liste indisponible");
  ASSERT_EQ(appels.size(), 1u);
  EXPECT_EQ(appels[0].Dossier, CodeDossierEnCours());
  EXPECT_EQ(appels[0].Millesime, MillesimeEtats("2050-1"));
  EXPECT_TRUE(appels[0].SeuleCVAE);
  EXPECT_EQ(appels[0].Fin, FinExercice());
  // The recovery went on: the group turnover computed and stored over the old one.
  EXPECT_EQ(CAGroupe(), Liste{"4567"});
}

// A member company whose record names its parent dossier: the group turnover computed in the parent (its SIREN
// read there), the own dossier open again, then the parent's SIREN in both 1329 stores, the turnover in
// CVAE_CAGR_N1 and the extra-accounting value of "CVAE_CH_GR" (month 0: the revision date is the exercise end).
TEST_P(GroupeCVAE, FilialeAvecSaMere) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite) GTEST_SKIP() << "a second dossier is laid on the files only";
  const std::string propre = CodeDossierEnCours();
  const std::string cab = CodeCabinetEnCours();
  // The parent "M1": a copy of the own record under its own code and SIREN, its files laid from the delivered base.
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", Format("SELECT * FROM DOSSIER WHERE CAB_CODE = '%s' AND DOS_CODE = '%s'", cab, propre));
    q->First();
    ASSERT_FALSE(q->Eof());
    std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "");
    t->Append();
    for (const auto& champ : q->Fields())
      if (!champ->IsNull()) t->FieldByName(champ->FieldName()).SetValue(champ->Value());
    t->FieldByName("DOS_CODE").SetAsString("M1");
    t->FieldByName("DOS_SIREN").SetAsString("987654321");
    t->FieldByName("DOS_GRP_TYPE").SetAsString("M");
    t->Post();
  }
  if (GetParam() == TMagasin::SQLite) {
    std::filesystem::create_directories(Chemin("dossiers/1M1"));
    for (const char* nom : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"})
      std::filesystem::copy_file(Chemin(std::string("prog/Base/") + nom), Chemin(std::string("dossiers/1M1/") + nom));
  }
  KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_GRP_TYPE = 'F', DOS_SIREN = '111222333' WHERE CAB_CODE = '%s' AND "
                                            "DOS_CODE = '%s'",
                                            cab, propre));
  Groupe('F');
  Mere("M1");
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
  DataModuleBDDPlaq().OuvrirCommun(false);
  TDataModuleBDDPlaq& b = DataModuleBDDPlaq();
  for (const char* sql : {"INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) VALUES ('CVAE_CA_REF_GR', "
                          "'4567', 'CVAE_CA_REF_GR', 'CA groupe', FALSE)",
                          "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) VALUES ('CVAE_CH_GR', "
                          "'0', 'CVAE_CH_GR', 'CA groupe saisi', FALSE)"})
    KELBdd::ExecuterSQL(b.DatabaseC_PLAQVR(), sql);
  KELBdd::RafraichirTables({b.TableRegroupementVR(), b.TableRegroupementPERS()});
  std::string m, l;
  const bool fait = RecupererCAGroupeCVAE(false, m, l);
  const std::string ouvert = CodeDossierEnCours();
  LibererDataModuleBDDPlaq();

  EXPECT_TRUE(fait) << m;
  EXPECT_EQ(m, "");
  EXPECT_EQ(ouvert, propre);
  EXPECT_TRUE(DossierOuvert());
  EXPECT_EQ(CAGroupe(), Liste{"4567"});
  for (const char* table : {"CFE_1329", "CFE_1329DEF"})
    EXPECT_EQ(LignesRev(Format("SELECT CFE_TEXTE FROM %s WHERE CFE_CODE = 'SIREN_MERE'", table)), Liste{"987654321"}) << table;
  EXPECT_EQ(LignesRequete("SELECT EC_MOIS, EC_V0, EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CVAE_CH_GR'", "DB_D_COMPTA"),
            Liste{"0|4567|"});
}

KEL_INSTANCIER_MAGASINS(GroupeCVAE);

}  // namespace
}  // namespace kel
