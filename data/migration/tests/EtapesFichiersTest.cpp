// The update steps on files: through the runner for the compaction (which runs in the script's last
// section only), directly for the clean-up steps, on folders of the test's own.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/migration/EtapesFichiers.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"

using namespace kel;

namespace {

class EtapesFichiers : public TEspaceMiseAJour {
protected:
  EtapesFichiers() {
    ParametrageCommun().RepEtat = Chemin("etats");
    ParametrageCommun().RepProgramme = Chemin("prog");
  }
  bool Existe(const std::string& Relatif) const { return std::filesystem::exists(Chemin(Relatif)); }
};

TEST_F(EtapesFichiers, CompactageDansLaDerniereSectionSeulementMemeDossierProtege) {
  EcrireStructure("C_COMMUN");
  EcrireStructure("D_IMMO");
  const std::string fichierCommun = CreerBase("C_COMMUN", 1);
  SQLFichier(fichierCommun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_MDP) VALUES ('1', 'D1', 'XYZ')");
  // The commons as the program opens them: the data module's database.
  TKELDataBase& commun = DataModuleBDDCommun().DatabaseC_COMMUN();
  InitBDD(&commun, fichierCommun, false);
  struct TFermeture {
    TKELDataBase& Base;
    ~TFermeture() { Base.Close(); }
  } fermeture{commun};
  const std::string immo = CreerBase("D_IMMO", 1);

  EcrireScript("D_IMMO", "D_IMMO=3\n#2\nEXE=TCompacterDatabase\n#3\nSQL=DELETE FROM SECTION\n");
  MettreAJour("D_IMMO", 1);
  EXPECT_EQ(Rapport().find("Compactage de la base"), std::string::npos);
  EXPECT_FALSE(Existe("dossiers/1 D1/D_IMMO.AOK"));

  SQLFichier(immo, "UPDATE VERSION SET VER_NUM = 1; INSERT INTO SECTION VALUES ('S', 'gardée')");
  EcrireScript("D_IMMO", "D_IMMO=3\n#2\nSQL=DELETE FROM SECTION\n#3\nEXE=tcompacterdatabase\n"
                         "SQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"APRES\")\n");
  MettreAJour("D_IMMO", 1);
  EXPECT_NE(Rapport().find("Compactage de la base"), std::string::npos) << Rapport();
  EXPECT_TRUE(Existe("dossiers/1 D1/D_IMMO.AOK"));
  // The runner's database was opened again after the step: the next line ran.
  EXPECT_EQ(SQLFichier(immo, "SELECT CODE_SEC FROM SECTION"), "APRES");
  EXPECT_EQ(Version(immo), 3);

  // A folder that names no dossier of the commons: reported, and the script goes on.
  SQLFichier(fichierCommun, "DELETE FROM DOSSIER");
  SQLFichier(immo, "UPDATE VERSION SET VER_NUM = 2");
  MettreAJour("D_IMMO", 2);
  EXPECT_NE(Rapport().find("non trouvé ! -> EXE=tcompacterdatabase"), std::string::npos) << Rapport();
  EXPECT_EQ(Version(immo), 3);
}

TEST_F(EtapesFichiers, NettoyageDuRepertoireDesProgrammes) {
  Ecrire("prog/MRVSaisie.bpl", "x");
  Ecrire("prog/mrvconvnumlet.dll", "x");
  Ecrire("prog/merav", "le programme");
  TNettoyerRepExe etape;
  etape.Executer();
  EXPECT_FALSE(Existe("prog/MRVSaisie.bpl"));
  EXPECT_FALSE(Existe("prog/mrvconvnumlet.dll"));
  EXPECT_TRUE(Existe("prog/merav"));
  const std::string rapport = Rapport();
  EXPECT_EQ(Compter(rapport, "Impossible d'effacer \""), 39u);
  EXPECT_NE(rapport.find("Impossible d'effacer \"" + Chemin("prog/MRVIFB.exe") + "\" !"), std::string::npos);

  // Nothing left: one line per file, nothing deleted.
  etape.Executer();
  EXPECT_EQ(Compter(Rapport(), "Impossible d'effacer \""), 39u + 41u);
}

TEST_F(EtapesFichiers, MisesEnPlaceDesFichiersDeDetail) {
  Ecrire("etats/Paie/Solde_Tout_Compte/Solde_Tout_Compte_Detail.cmt", "x");
  TMajSupFdpage sup;
  sup.Executer();
  EXPECT_FALSE(Existe("etats/Paie/Solde_Tout_Compte/Solde_Tout_Compte_Detail.cmt"));

  Ecrire("etats/2008/OG56_DET3-1.det", "modele");
  Ecrire("etats/2008/OG56_DET3-1.VRE", "etat");
  Ecrire("dossiers/1 D1/OG56_DET2-1_2008.det", "ancien");
  TMajVreOG56 og56;
  og56.Param = Chemin("dossiers/1 D1/D_COMPTA.MDB");
  og56.Executer();
  EXPECT_FALSE(Existe("etats/2008/OG56_DET3-1.det"));
  EXPECT_FALSE(Existe("etats/2008/OG56_DET3-1.VRE"));
  // Without the new detail file the old one stays.
  EXPECT_EQ(Lire(Chemin("dossiers/1 D1/OG56_DET2-1_2008.det")), "ancien");
  Ecrire("dossiers/1 D1/OG56_DET3-1_2008.det", "nouveau");
  og56.Executer();
  EXPECT_EQ(Lire(Chemin("dossiers/1 D1/OG56_DET2-1_2008.det")), "nouveau");
  EXPECT_FALSE(Existe("dossiers/1 D1/OG56_DET3-1_2008.det"));
}

}  // namespace
