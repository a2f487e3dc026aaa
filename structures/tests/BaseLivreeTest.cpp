// The delivered databases made from structure files: the right file for each structure, tables with their
// keys, the VERSION row, and a template that the database initialisation then opens at that version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELFichierCache.h"
#include "data/KELFichierStruct.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/log/EGestion.h"
#include "structures/U_BaseLivree.h"

using namespace kel;

namespace {

TEST(NomBaseLivree, SelonLaStructure) {
  const std::pair<const char*, const char*> cas[] = {
      {"/x/DB_TEMP.STRUCT", "TEMP.DB"},       {"DB_C_GRVR.STRUCT", "C_GRVR.DB"},
      {"DB_C_PLAQVR.STRUCT", "C_PLAQVR.DB"},  {"DB_C_PAIEVR.STRUCT", "C_PAIEVR.MDB"},
      {"DB_D_COMPTA.STRUCT", "D_COMPTA.MDB"}, {"DB_C_COMMUN.STRUCT", ""},
      {"AUTRE.STRUCT", ""}};
  for (const auto& [structure, base] : cas) EXPECT_EQ(NomBaseLivree(structure), base) << structure;
}

class BaseLivree : public TEspaceTest {};

TEST_F(BaseLivree, ModeleDeDossierOuvertParInitBDD) {
  const std::string structure = Ecrire("sources/DB_D_ESSAI.STRUCT",
                                       "#STRUCTURE VERSION: 27\n"
                                       "VERSION;VER_NUM;INTEGER;0;O;N;\n"
                                       "JOURNAL;JNL_CODE;VARCHAR;3;N;O;\n"
                                       "JOURNAL;JNL_LIB;VARCHAR;30;O;N;\n"
                                       "JOURNAL;JNL_DATE;DATE;0;O;N;\n"
                                       "#INDEX\n"
                                       "JOURNAL;PK_JOURNAL;P;JNL_CODE;A\n"
                                       "JOURNAL;IX_JNL_LIB;I;JNL_LIB;A\n"
                                       "#TABLES\n"
                                       "VERSION\n"
                                       "JOURNAL\n");
  const std::string base = Chemin("prog/Base");
  EXPECT_EQ(GenererBaseLivree(structure, base), base + "/D_ESSAI.MDB");
  // Made again from scratch: the same result, no duplicated VERSION row.
  GenererBaseLivree(structure, base);
  EXPECT_TRUE(std::filesystem::exists(base + "/DB_D_ESSAI.STRUCT"));

  // The template as the dossier opening uses it: copied into the dossier folder, then initialised.
  const std::string fichier = Chemin("dossiers/DEMO/D_ESSAI.MDB");
  std::filesystem::create_directories(Chemin("dossiers/DEMO"));
  std::filesystem::copy_file(base + "/D_ESSAI.MDB", fichier);
  ParametrageCommun().RepProgramme = Chemin("prog");
  TKELDataBase dossier;
  dossier.SetName("DB_D_ESSAI");
  dossier.SetDatabaseName("DB_D_ESSAI");
  InitBDD(&dossier, fichier, true, "", "1", "DEMO");
  ASSERT_TRUE(dossier.Connected());
  EXPECT_EQ(dossier.NumVersionFichierStruct(), 27);
  EXPECT_EQ(LireVersionBase("DB_D_ESSAI"), 27);
  KELBdd::ExecuterSQL(dossier, "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES ('AC', 'Achats')");
  EXPECT_ANY_THROW(KELBdd::ExecuterSQL(dossier, "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES ('AC', 'Double')"));
  EXPECT_TRUE(Messages.empty());
}

TEST_F(BaseLivree, BasesSQLiteEtStructuresSansBase) {
  const std::string base = Chemin("Base");
  const std::string guide = Ecrire("sources/DB_C_GRVR.STRUCT",
                                   "#STRUCTURE VERSION: 3\nVERSION;VER_NUM;INTEGER;0;O;N;\n"
                                   "CHAPITRE;CH_CODE;AUTOINC;0;N;O;\n#INDEX\nCHAPITRE;PK_CHAPITRE;P;CH_CODE;A\n");
  EXPECT_EQ(GenererBaseLivree(guide, base), base + "/C_GRVR.DB");
  std::unique_ptr<TKELDataBase> lecture = KELBdd::CreerConnexion(base + "/C_GRVR.DB", "LECTURE", true, "", base,
                                                                  "DB_C_GRVR.STRUCT");
  EXPECT_EQ(LireVersionBase("LECTURE"), 3);
  lecture->Close();

  EXPECT_EQ(GenererBaseLivree(Ecrire("sources/DB_C_COMMUN.STRUCT", "#STRUCTURE VERSION: 9\n"), base), "");
  EXPECT_TRUE(std::filesystem::exists(base + "/DB_C_COMMUN.STRUCT"));
  EXPECT_FALSE(std::filesystem::exists(base + "/C_COMMUN.MDB"));
}

// The delivered payroll reference base carries its rubric caches, written from its rows: every column of
// RUBRIQUE and LIGNE_RUBRIQUE in table order, rows by rubric (and line order), NULL and the characters that
// would break a line escaped; what the payroll library reads back is what the base holds.
TEST_F(BaseLivree, CachesDesRubriquesEcritsDepuisLaBaseDeReference) {
  const std::string base = Chemin("Base");
  const auto creer = [](const std::string& Structure, const std::string& Fichier) {
    CreerBaseDepuisStructure(Structure, Fichier);
    ExecuterSurFichier(Fichier, "INSERT INTO RUBRIQUE (RUB_CODE, RUB_LIB, RUB_FORMULE, RUB_IMPRIMER, RUB_TYPE_CHARGE) VALUES "
                                "(300, 'Prime\tannuelle', 'F1[100]\\2', 1, '3'), (12, 'Salaire', NULL, 0, '')");
    ExecuterSurFichier(Fichier, "INSERT INTO LIGNE_RUBRIQUE (RUB_CODE, LR_ORDRE, LR_OPE, LR_NOTE) VALUES "
                                "(300, 2, '+', 'deux' || char(10) || 'lignes'), (300, 1, '-', NULL), (12, 1, '*', '')");
  };
  GenererBaseLivree(std::string(KEL_STRUCTURES_DIR) + "/DB_C_PAIEVR.STRUCT", base, creer);

  EXPECT_EQ(Lire(base + "/CacheRUBRIQUE.KEL"),
            "RUB_CODE\tRUB_CONTEXTE\tRUB_FORMULE\tRUB_IMPRIMER\tRUB_IMPRIMER_GRAS\tRUB_LIB\tRUB_MOTS_CLES\t"
            "RUB_SAI_BASE_PAT\tRUB_SAI_BASE_SAL\tRUB_SAI_MT_PAT\tRUB_SAI_MT_SAL\tRUB_SAI_TAUX_PAT\tRUB_SAI_TAUX_SAL\t"
            "RUB_SAI_TYPE\tRUB_TYPE_CHARGE\n"
            "12\t\\N\t\\N\t0\t\\N\tSalaire\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\n"
            "300\t\\N\tF1[100]\\\\2\t1\t\\N\tPrime\\tannuelle\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t3\n");
  const std::vector<TLigneLue> rubriques = LireCacheTable(base + "/CacheRUBRIQUE.KEL");
  ASSERT_EQ(rubriques.size(), 2u);
  EXPECT_EQ(rubriques[1].at("RUB_LIB").Texte, "Prime\tannuelle");
  EXPECT_EQ(rubriques[1].at("RUB_FORMULE").Texte, "F1[100]\\2");
  EXPECT_EQ(rubriques[1].at("RUB_IMPRIMER").Texte, "1");
  EXPECT_TRUE(rubriques[0].at("RUB_FORMULE").Nul);
  EXPECT_FALSE(rubriques[0].at("RUB_TYPE_CHARGE").Nul);
  EXPECT_EQ(rubriques[0].at("RUB_TYPE_CHARGE").Texte, "");

  std::string lignes;
  for (const TLigneLue& l : LireCacheTable(base + "/CacheLIGNE_RUBRIQUE.KEL"))
    lignes += l.at("RUB_CODE").Texte + ":" + l.at("LR_ORDRE").Texte + l.at("LR_OPE").Texte + ":" +
              (l.at("LR_NOTE").Nul ? "NULL" : l.at("LR_NOTE").Texte) + ";";
  EXPECT_EQ(lignes, "12:1*:;300:1-:NULL;300:2+:deux\nlignes;");

  // Made again from a base without rows: each cache is its header alone, read as no row.
  GenererBaseLivree(std::string(KEL_STRUCTURES_DIR) + "/DB_C_PAIEVR.STRUCT", base);
  EXPECT_TRUE(LireCacheTable(base + "/CacheRUBRIQUE.KEL").empty());
  EXPECT_EQ(Lire(base + "/CacheLIGNE_RUBRIQUE.KEL"),
            "LR_CODE\tLR_E1\tLR_E2\tLR_E3\tLR_F1\tLR_F2\tLR_F3\tLR_NOTE\tLR_OPE\tLR_ORDRE\tLR_R1\tLR_R2\tLR_R3\t"
            "RUB_CODE\n");
}

// A one-column cache keeps the row of an empty value; elsewhere a blank line is no row, and a row with too few
// values is refused.
TEST_F(BaseLivree, LignesVidesDUnCache) {
  std::vector<TLigneLue> lignes = LireCacheTable(Ecrire("une.KEL", "RUB_LIB\n\nSalaire\n\\N\n"));
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_FALSE(lignes[0].at("RUB_LIB").Nul);
  EXPECT_EQ(lignes[0].at("RUB_LIB").Texte, "");
  EXPECT_EQ(lignes[1].at("RUB_LIB").Texte, "Salaire");
  EXPECT_TRUE(lignes[2].at("RUB_LIB").Nul);
  EXPECT_EQ(LireCacheTable(Ecrire("deux.KEL", "RUB_CODE\tRUB_LIB\n\n12\tSalaire\r\n")).size(), 1u);
  EXPECT_THROW(LireCacheTable(Ecrire("court.KEL", "RUB_CODE\tRUB_LIB\n12\n")), EGestion);
}

// The Base folder the build makes holds both caches beside the reference base.
TEST(StructuresDuProgramme, BaseDuBuildAvecLesCachesDesRubriques) {
  const std::filesystem::path base(KEL_BASE_LIVREE_DIR);
  ASSERT_TRUE(std::filesystem::exists(base / "C_PAIEVR.MDB"));
  for (const char* cache : {"CacheRUBRIQUE.KEL", "CacheLIGNE_RUBRIQUE.KEL"}) {
    ASSERT_TRUE(std::filesystem::exists(base / cache)) << cache;
    EXPECT_NO_THROW(LireCacheTable((base / cache).string())) << cache;
  }
  std::ifstream rubriques(base / "CacheRUBRIQUE.KEL", std::ios::binary);
  std::string entete;
  std::getline(rubriques, entete);
  EXPECT_EQ(entete.substr(0, 22), "RUB_CODE\tRUB_CONTEXTE\t");
}

// A base made from its structure file carries the structure's version, and the update runner compares it with
// the version its script declares: two changes merged into one version number, or a version raised in one file
// only, would send every new base through steps already in its structure.
TEST(StructuresDuProgramme, LaStructureEtSonScriptDeclarentLaMemeVersion) {
  int scripts = 0;
  for (const auto& e : std::filesystem::directory_iterator(KEL_STRUCTURES_DIR)) {
    if (e.path().extension() != ".STRUCT") continue;
    const std::string nom = e.path().stem().string().substr(3);  // "DB_" left out
    // The script the runner reads for the base: the firms' own booklet bases share "DB_C_PLAQ.ver".
    const std::filesystem::path script = e.path().parent_path() / ("DB_" + NomScriptMAJ(nom) + ".ver");
    if (!std::filesystem::exists(script)) continue;
    TContenuStruct contenu;
    const int32_t structure = KELFichierStruct::Lire(KELFichierStruct::LireLignesFichier(e.path().string()), contenu);
    EXPECT_EQ(structure, LireVersionDeclaree(script.string(), NomScriptMAJ(nom))) << e.path().filename();
    ++scripts;
  }
  EXPECT_GT(scripts, 0);
  // The delivered Base folder carries that script beside the personal booklet structure.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KEL_BASE_LIVREE_DIR) / "DB_C_PLAQ.ver"));
}

}  // namespace
