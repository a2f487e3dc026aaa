// The booklet data module on a firm's installation: the delivered base's per-user copy and the firm's own
// base of the radical the user's settings name, a grouping looked up in the firm's base before the delivered
// one (a repeat index read as "#"), the bases opened by the first lookup, and a missing personal base shown as
// a warning while the delivered groupings stay readable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/migration/TMiseAJourBase.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/KELRegistre.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class DataModulePlaquette : public TDossierOuvertTest {
protected:
  DataModulePlaquette() {
    ParametrageCommun().RepEtat = Chemin("etats");
    // The booklet bases are not part of the common installation.
    for (const char* nom : {"DB_C_PLAQVR.STRUCT", "DB_C_PLAQPERS.STRUCT"})
      GenererBaseLivree((RepertoireStructuresSources() / nom).string(), Chemin("prog/Base"));
    CreerBasePersonnelle("C_PLAQPERS.MDB");
  }
  ~DataModulePlaquette() override {
    LibererDataModuleBDDPlaq();
    DefinirOuverturesCommuns({});
    DefinirServicesOuverture({});
  }

  void CreerBasePersonnelle(const std::string& Nom) {
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), Chemin("commun/" + Nom));
  }
  // Rows written into both bases once they are open, then the grouping tables brought up to date.
  static void Regroupements(const std::string& Standard, const std::string& Personnel) {
    TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
    if (!Standard.empty()) KELBdd::ExecuterSQL("DB_C_PLAQVR", Standard);
    if (!Personnel.empty()) KELBdd::ExecuterSQL("DB_C_PLAQPERS", Personnel);
    for (TKELTable* t : {plaq.TableRegroupementVR(), plaq.TableRegroupementPERS()})
      if (t->Active()) KELBdd::RafraichirTables({t});
  }
  static std::string Trouve(const std::string& Code) {
    TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement(Code);
    if (t == nullptr) return "aucune";
    const std::string base = t == DataModuleBDDPlaq().TableRegroupementPERS() ? "PERS:" : "VR:";
    return base + t->FieldByName("REG_CODE").AsString() + ":" + t->FieldByName("REG_STAT").AsString();
  }
};

TEST_F(DataModulePlaquette, LaBaseDuCabinetAvantLaBaseLivree) {
  // The first lookup opens the bases, the radical written into the user's settings.
  EXPECT_EQ(Trouve("ABSENT"), "aucune");
  EXPECT_EQ(DataModuleBDDPlaq().Radical(), "PERS");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\MRVPlaquette", "Radical"), "PERS");
  EXPECT_TRUE(fs::is_directory(Chemin("etats/PERS")));

  Regroupements(
      "INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('CA', 'STAT_VR'), ('RES', ''), ('BILAN#', 'B#')",
      "INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('CA', 'STAT_PERS')");
  const std::pair<const char*, const char*> cas[] = {
      {"CA", "PERS:CA:STAT_PERS"}, {"RES", "VR:RES:"},     {"BILAN°002", "VR:BILAN#:B#"},
      {"BILAN#", "VR:BILAN#:B#"},  {"BILAN", "aucune"}};
  for (const auto& [code, attendu] : cas) EXPECT_EQ(Trouve(code), attendu) << code;

  // Without the firm's row the delivered one shows again.
  Regroupements("", "DELETE FROM REGROUPEMENT WHERE REG_CODE = 'CA'");
  EXPECT_EQ(Trouve("CA"), "VR:CA:STAT_VR");
}

// Statements and controls are looked up like the groupings, the firm's row first; a detail statement is one
// the user types only when the base that holds it computes none of its rows (no grouping of level 0).
TEST_F(DataModulePlaquette, EtatsEtControlesDuCabinetPuisLivres) {
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  plaq.OuvrirCommun(false);
  KELBdd::ExecuterSQL("DB_C_PLAQVR",
                      "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_DETAIL) VALUES ('2050', 'Bilan VR', FALSE), "
                      "('AN', 'Annexe', TRUE), ('DET', 'Détail calculé', TRUE), ('PERSO', 'Livré', TRUE)");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU) VALUES "
                                     "('DET', 'CA', 0), ('AN', 'CA', 2), ('PERSO', 'CA', 0)");
  KELBdd::ExecuterSQL("DB_C_PLAQPERS", "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_DETAIL) VALUES ('2050', "
                                       "'Bilan du cabinet', FALSE), ('PERSO', 'Du cabinet', TRUE)");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO CONTROLE (CON_CODE, CON_MSG) VALUES ('C1', 'Livré'), ('C2', 'Livré')");
  KELBdd::ExecuterSQL("DB_C_PLAQPERS", "INSERT INTO CONTROLE (CON_CODE, CON_MSG) VALUES ('C1', 'Cabinet')");
  KELBdd::RafraichirTables({plaq.TableEtatVR(), plaq.TableEtatPERS(), plaq.TableControleVR(), plaq.TableControlePERS()});

  EXPECT_EQ(plaq.TrouverTableEtat("2050"), plaq.TableEtatPERS());
  EXPECT_EQ(plaq.TableEtatPERS()->FieldByName("ETA_LIB").AsString(), "Bilan du cabinet");
  EXPECT_EQ(plaq.TrouverTableEtat("AN"), plaq.TableEtatVR());
  EXPECT_EQ(plaq.TrouverTableEtat("ABSENT"), nullptr);
  EXPECT_EQ(plaq.TrouverTableControle("C1"), plaq.TableControlePERS());
  EXPECT_EQ(plaq.TableControlePERS()->FieldByName("CON_MSG").AsString(), "Cabinet");
  EXPECT_EQ(plaq.TrouverTableControle("C2"), plaq.TableControleVR());

  const std::pair<const char*, bool> modifiables[] = {
      {"AN", true}, {"DET", false}, {"2050", false}, {"ABSENT", false},
      // The firm's own statement has no computed row in its own base.
      {"PERSO", true}, {"X' OR '1'='1", false}};
  for (const auto& [code, attendu] : modifiables) EXPECT_EQ(plaq.EtatDetailModifiable(code), attendu) << code;

  // The firm's row gone, the delivered one shows again.
  KELBdd::ExecuterSQL("DB_C_PLAQPERS", "DELETE FROM ETAT WHERE ETA_CODE = '2050'");
  KELBdd::RafraichirTables({plaq.TableEtatPERS()});
  EXPECT_EQ(plaq.TrouverTableEtat("2050"), plaq.TableEtatVR());

  TMemTable perso, standard;
  plaq.ChargerTablesEtats(perso, standard);
  EXPECT_EQ(perso.RecordCount(), 1);
  EXPECT_EQ(standard.RecordCount(), 4);
  ASSERT_TRUE(standard.FindKey({Variant("DET")}));
  EXPECT_EQ(standard.FieldByName("ETA_LIB").AsString(), "Détail calculé");
  EXPECT_EQ(plaq.RepertoirePlaquettePerso(), Chemin("etats/PERS"));
}

// The firm's base keeps its statements' dependants together: a statement deleted takes its groupings and
// chain rows with it.
TEST_F(DataModulePlaquette, RelationsDeLaBasePersonnelle) {
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  plaq.OuvrirCommun(false);
  KELBdd::ExecuterSQL("DB_C_PLAQPERS", "INSERT INTO ETAT (ETA_CODE) VALUES ('A1'), ('A2')");
  KELBdd::ExecuterSQL("DB_C_PLAQPERS", "INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU) VALUES "
                                       "('A1', 'CA', 2), ('A2', 'CA', 2)");
  KELBdd::RafraichirTables({plaq.TableEtatPERS()});
  ASSERT_EQ(plaq.TrouverTableEtat("A1"), plaq.TableEtatPERS());
  plaq.TableEtatPERS()->Delete();
  EXPECT_EQ(Lignes("SELECT ETA_CODE FROM ETAT_REGROUPEMENT", "DB_C_PLAQPERS"), (std::vector<std::string>{"A2"}));
}

TEST_F(DataModulePlaquette, RadicalDesReglagesEtCopieLivreeSupprimee) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\MRVPlaquette", "Radical", "CAB2");
  CreerBasePersonnelle("C_PLAQCAB2.MDB");
  DataModuleBDDPlaq().OuvrirCommun(true);
  EXPECT_EQ(DataModuleBDDPlaq().Radical(), "CAB2");
  EXPECT_TRUE(fs::is_directory(Chemin("etats/CAB2")));
  Regroupements("", "INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('X', 'S')");
  EXPECT_EQ(Trouve("X"), "PERS:X:S");

  const std::string copie = CheminBaseLivreePlaq();
  ASSERT_FALSE(copie.empty());
  EXPECT_NE(fs::path(copie).parent_path(), fs::path(Chemin("prog/Base")));
  EXPECT_TRUE(fs::exists(copie));
  DataModuleBDDPlaq().FermerCommun();
  EXPECT_FALSE(fs::exists(copie));
  EXPECT_TRUE(fs::exists(Chemin("prog/Base/C_PLAQVR.DB")));
}

// Installed, the booklet opens with the commons of an application set holding it and its per-user copy goes
// with their closing; the openings and services other modules installed are kept.
TEST_F(DataModulePlaquette, OuvertureEtFermetureAvecLesCommuns) {
  bool paieOuverte = false;
  TOuverturesCommuns o;
  o.OuvrirCommunPaie = [&](TAttente&) { paieOuverte = true; };
  DefinirOuverturesCommuns(o);
  TServicesOuverture services;
  services.MillesimePaie = [] { return std::string("2024"); };
  DefinirServicesOuverture(services);
  InstallerCommunsPlaquette();
  EXPECT_EQ(ServicesOuvertureEnCours().MillesimePaie(), "2024");

  FermerDossierEtCommun(Applis(), false);
  ASSERT_TRUE(CheminBaseLivreePlaq().empty());
  OuvrirCommun("1", "", {aCompta, aPlaq, aPaie});
  EXPECT_TRUE(paieOuverte);
  const std::string copie = CheminBaseLivreePlaq();
  ASSERT_FALSE(copie.empty());
  EXPECT_TRUE(fs::exists(copie));
  EXPECT_EQ(DataModuleBDDPlaq().Radical(), "PERS");
  EXPECT_TRUE(DataModuleBDDPlaq().TableRegroupementVR()->Active());

  FermerCommun({aCompta, aPlaq}, nullptr);
  EXPECT_FALSE(fs::exists(copie));
  EXPECT_FALSE(DataModuleBDDPlaq().DatabaseC_PLAQVR().Connected());

  // Without the booklet in the set, nothing of it is opened.
  OuvrirCommun("1", "", Applis());
  EXPECT_TRUE(CheminBaseLivreePlaq().empty());
  OuvrirDossierGeneral("D1", Applis(), false, false, true, true, true);
}

// A radical whose base the firm does not have: the warning, and the delivered groupings all the same.
TEST_F(DataModulePlaquette, BasePersonnelleAbsente) {
  DataModuleBDDPlaq().OuvrirCommun(false);
  Messages.clear();
  DataModuleBDDPlaq().SetRadical("AUTRE");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Impossible d'accéder au paramétrage personnalisé de plaquette. \r\nVeuillez vérifier "
                              "son paramétrage. (Menu -> Options -> Choix de la base de données personnelle de la "
                              "plaquette)\r\n\r\n",
                              0),
            0u)
      << Messages[0];
  Regroupements("INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('CA', 'S')", "");
  EXPECT_EQ(Trouve("CA"), "VR:CA:S");
}

// A firm's base of the layout before the groupings' carry-over flag is brought up to date before the module
// reads it: with the update runner its groupings carry the flag, unset on the rows it held; without a runner
// it is refused with the warning, and only the delivered groupings are read.
TEST_F(DataModulePlaquette, BasePersonnelleAncienneMiseAJourAvantLecture) {
  struct TFin {
    ~TFin() {
      DefinirMiseAJourBaseInitBDD({});
      DefinirRattrapageStructureWeb({});
    }
  } fin;
  const std::string fichier = Chemin("commun/C_PLAQPERS.MDB");
  for (const bool runner : {false, true}) {
    SCOPED_TRACE(runner);
    LibererDataModuleBDDPlaq();
    if (runner) InstallerMiseAJourBase();
    CreerBaseDepuisStructureCopieEnVersion(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), fichier, 2);
    ExecuterSurFichier(fichier, "ALTER TABLE REGROUPEMENT DROP COLUMN REG_REPRISE");
    ExecuterSurFichier(fichier, "INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('CA', 'STAT_PERS')");
    Messages.clear();
    DataModuleBDDPlaq().OuvrirCommun(false);
    Regroupements("INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT, REG_REPRISE) VALUES ('CA', 'STAT_VR', TRUE)", "");
    TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement("CA");
    ASSERT_NE(t, nullptr);
    if (!runner) {
      ASSERT_EQ(Messages.size(), 1u);
      EXPECT_NE(Messages[0].find("Mise à jour de la base C_PLAQPERS impossible"), std::string::npos) << Messages[0];
      EXPECT_EQ(t, DataModuleBDDPlaq().TableRegroupementVR());
      EXPECT_TRUE(t->FieldByName("REG_REPRISE").AsBoolean());
      continue;
    }
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(LireVersionBase("DB_C_PLAQPERS"), LireVersionDeclaree(NomFichierScriptMAJ("C_PLAQPERS"), "C_PLAQ"));
    ASSERT_EQ(t, DataModuleBDDPlaq().TableRegroupementPERS());
    EXPECT_EQ(t->FieldByName("REG_STAT").AsString(), "STAT_PERS");
    EXPECT_FALSE(t->FieldByName("REG_REPRISE").IsNull());
    EXPECT_FALSE(t->FieldByName("REG_REPRISE").AsBoolean());
  }
}

}  // namespace
}  // namespace kel
