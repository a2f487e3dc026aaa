// The structure tables of a database: where the structure file is found, what the lookups answer, and
// the structure changes the engines make.
#include "data/tests/OutilsTest.h"

#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

using TStructure = TBaseTest;

TEST_F(TStructure, Recherches) {
  EXPECT_TRUE(Base.StructureTableExiste("compte"));
  EXPECT_FALSE(Base.StructureTableExiste("ABSENTE"));
  EXPECT_TRUE(Base.StructureChampExiste("cpt_lib", "Compte"));
  EXPECT_FALSE(Base.StructureChampExiste("ECR_ID", "COMPTE"));

  EXPECT_EQ(Base.ObtenirTypeChamp("COMPTE", "CPT_NOTE"), ftWideMemo);
  EXPECT_EQ(Base.ObtenirTypeChamp("ecriture", "ecr_date"), ftDateTime);
  try {
    Base.ObtenirTypeChamp("COMPTE", "Absent");
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Absent: type de champ non trouvé !");
  }
  TFieldType type = ftUnknown;
  int32_t taille = -1;
  EXPECT_TRUE(Base.RenseignerInfosChamp("COMPTE", "CPT_LIB", type, taille));
  EXPECT_EQ(type, ftString);
  EXPECT_EQ(taille, 50);
  EXPECT_FALSE(Base.RenseignerInfosChamp("COMPTE", "ABSENT", type, taille));

  EXPECT_FALSE(Base.ChaineVideAutorisee("COMPTE", "CPT_CODE"));
  EXPECT_TRUE(Base.ChaineVideAutorisee("COMPTE", "CPT_LIB"));
  EXPECT_TRUE(Base.NullInterdit("COMPTE", "CPT_CODE"));
  EXPECT_FALSE(Base.NullInterdit("COMPTE", "CPT_LIB"));
  EXPECT_TRUE(Base.ChaineVideAutorisee("COMPTE", "ABSENT"));
  EXPECT_TRUE(Base.NullInterdit("COMPTE", "ABSENT"));

  EXPECT_EQ(Base.ObtenirChampAutoInc("ecriture"), "ECR_ID");
  EXPECT_EQ(Base.ObtenirChampAutoInc("COMPTE"), "");
  EXPECT_EQ(Base.ObtenirIndexClePrimaire("COMPTE"), "PK_COMPTE");
  EXPECT_EQ(Base.ObtenirChampsClePrimaire("COMPTE"), "CPT_CODE;ANNEE");
  EXPECT_EQ(Base.ObtenirChampsClePrimaire("JOURNAL"), "");
  EXPECT_TRUE(Base.ExisteIndexUnique("COMPTE"));
  EXPECT_FALSE(Base.ExisteIndexUnique("ECRITURE"));
}

TEST_F(TStructure, ChampClePrimaireSurLesColonnesDeLaCle) {
  EXPECT_TRUE(Base.ChampClePrimaire("COMPTE", "CPT_CODE"));
  EXPECT_TRUE(Base.ChampClePrimaire("COMPTE", "annee"));
  // CODE is a column of its own, not a part of CPT_CODE.
  EXPECT_FALSE(Base.ChampClePrimaire("COMPTE", "CODE"));
  EXPECT_FALSE(Base.ChampClePrimaire("JOURNAL", "JNL_CODE"));
}

TEST_F(TStructure, ChampBoolean) {
  EXPECT_TRUE(Base.ChampBoolean("ECR_LETTRE"));
  EXPECT_FALSE(Base.ChampBoolean("ecr_lettre"));  // the name is compared with its case
  EXPECT_FALSE(Base.ChampBoolean("ABSENT"));
  EXPECT_FALSE(Base.ChampBoolean("CPT_LIB"));
  // Declared BOOLEAN in COMPTE and INTEGER in JOURNAL: reported, and not Boolean.
  TRepertoireTemporaire rep;
  ASSERT_TRUE(KELLog::CreerFichierLog(rep.Chemin(), "rapport.rpt"));
  EXPECT_FALSE(Base.ChampBoolean("CPT_ACTIF"));
  const TStringList lignes = KELFichierStruct::LireLignesFichier(rep.Chemin() + "/rapport.rpt");
  EXPECT_NE(lignes.back().find("Champ \"CPT_ACTIF\" peut être de plusieurs types !"), std::string::npos);
  KELLog::Finaliser();
}

TEST_F(TStructure, ChangementsDeStructure) {
  Base.AjouterStructureTable("nouvelle", "Colonne", 12, ftString, true, false);
  Base.AjouterStructureTable("NOUVELLE", "MONTANT", 0, ftBCD, false, true);
  EXPECT_THROW(Base.AjouterStructureTable("NOUVELLE", "X", 0, ftCurrency, true, true), TKELDALException);
  const std::vector<TLigneStructChamp> lignes = Base.LignesStructure();
  const TLigneStructChamp& colonne = lignes[lignes.size() - 2];
  EXPECT_EQ(colonne.Table, "NOUVELLE");
  EXPECT_EQ(colonne.Champ, "Colonne");  // as given
  EXPECT_EQ(colonne.Type, "VARCHAR");
  EXPECT_EQ(colonne.Taille, "12");
  EXPECT_EQ(colonne.VideAutorise, "O");
  EXPECT_EQ(colonne.NullInterdit, "N");
  EXPECT_GT(colonne.Ordre, lignes[lignes.size() - 3].Ordre);
  EXPECT_EQ(lignes.back().Type, "DECIMAL");
  EXPECT_TRUE(Base.StructureChampExiste("MONTANT", "NOUVELLE"));

  Base.AjouterStructureIndex("nouvelle", "PK_NOUVELLE", "P", "A;", "MONTANT");
  EXPECT_EQ(Base.ObtenirChampsClePrimaire("NOUVELLE"), "MONTANT");

  // Deletion compares the name as given.
  Base.SupprimerStructureTable("nouvelle");
  EXPECT_TRUE(Base.StructureTableExiste("NOUVELLE"));
  Base.SupprimerStructureTable("NOUVELLE");
  EXPECT_FALSE(Base.StructureTableExiste("NOUVELLE"));
  EXPECT_TRUE(Base.StructureChampExiste("CPT_LIB", "COMPTE"));
  Base.SupprimerStructureIndex("NOUVELLE");
  EXPECT_EQ(Base.ObtenirIndexClePrimaire("NOUVELLE"), "");
}

// Databases opened on the same structure file share its rows: the changes of one are its own, and one
// opened afterwards, or reopened, reads the file as it stands.
TEST_F(TStructure, ChangementsPropresALaBase) {
  TKELDataBase autre;
  autre.SetDatabaseName("TEST");
  autre.SetRepertoireStructure(RepertoireStructuresTest());
  autre.SetMoteur(Moteur);
  autre.Open();
  const size_t lignes = autre.LignesStructure().size();
  const size_t index = autre.LignesIndex().size();

  Base.AjouterStructureTable("NOUVELLE", "COLONNE", 12, ftString, true, false);
  Base.AjouterStructureIndex("NOUVELLE", "PK_NOUVELLE", "P", "A;", "COLONNE");
  Base.SupprimerStructureTable("COMPTE");
  Base.SupprimerStructureIndex("COMPTE");
  EXPECT_FALSE(Base.StructureTableExiste("COMPTE"));
  EXPECT_EQ(Base.ObtenirChampsClePrimaire("NOUVELLE"), "COLONNE");

  EXPECT_FALSE(autre.StructureTableExiste("NOUVELLE"));
  EXPECT_TRUE(autre.StructureChampExiste("CPT_LIB", "COMPTE"));
  EXPECT_EQ(autre.ObtenirChampsClePrimaire("COMPTE"), "CPT_CODE;ANNEE");
  EXPECT_EQ(autre.ObtenirChampsClePrimaire("NOUVELLE"), "");
  EXPECT_EQ(autre.LignesStructure().size(), lignes);
  EXPECT_EQ(autre.LignesIndex().size(), index);

  // The other database's own change, after the first one's, copies the rows as read.
  autre.AjouterStructureTable("AUTRE", "CHAMP", 5, ftString, true, false);
  EXPECT_TRUE(autre.StructureTableExiste("COMPTE"));
  EXPECT_FALSE(Base.StructureTableExiste("AUTRE"));

  TKELDataBase troisieme;
  troisieme.SetDatabaseName("TEST");
  troisieme.SetRepertoireStructure(RepertoireStructuresTest());
  troisieme.SetMoteur(Moteur);
  troisieme.Open();
  EXPECT_TRUE(troisieme.StructureTableExiste("COMPTE"));
  EXPECT_FALSE(troisieme.StructureTableExiste("NOUVELLE"));
  EXPECT_FALSE(troisieme.StructureTableExiste("AUTRE"));
  EXPECT_EQ(troisieme.ObtenirChampAutoInc("ECRITURE"), "ECR_ID");

  Base.Close();
  Base.Open();
  EXPECT_TRUE(Base.StructureChampExiste("CPT_LIB", "COMPTE"));
  EXPECT_FALSE(Base.StructureTableExiste("NOUVELLE"));
}

TEST(TKELDataBaseStructure, FichierAbsent) {
  TRepertoireTemporaire rep;
  TMoteurTest moteur;
  TKELDataBase base;
  base.SetDatabaseName("SANS_STRUCTURE");
  base.SetRepertoireStructure(rep.Chemin());
  base.SetMoteur(&moteur);
  base.Open();
  EXPECT_TRUE(base.Connected());
  EXPECT_EQ(base.NumVersionFichierStruct(), -1);
  EXPECT_FALSE(base.StructureTableExiste("COMPTE"));
  EXPECT_TRUE(base.ChaineVideAutorisee("COMPTE", "CPT_CODE"));
  EXPECT_TRUE(base.NullInterdit("COMPTE", "CPT_CODE"));
}

TEST(TKELDataBaseStructure, NomDuFichier) {
  TKELDataBase base;
  base.SetDatabaseName("C:\\dossiers\\base.mdb");
  EXPECT_EQ(base.NomFichierStruct(), "DB_base.STRUCT");
  base.SetDatabaseName("compta_0001");
  EXPECT_EQ(base.NomFichierStruct(), "compta_0001.STRUCT");
  base.SetNomFichierStruct("  struct_x  ");
  EXPECT_EQ(base.NomFichierStruct(), "struct_x.STRUCT");
  base.SetNomFichierStruct("autre.txt");
  EXPECT_EQ(base.NomFichierStruct(), "autre.txt");
}

TEST(TKELDataBaseStructure, RechercheDuFichier) {
  TRepertoireTemporaire rep;
  rep.Ecrire("DB_struct_x.STRUCT", "#STRUCTURE VERSION: 5\nT;C;INTEGER;0;O;N;\n");
  rep.Ecrire("struct_y", "#STRUCTURE VERSION: 6\n");
  rep.Ecrire("DB_COMPTA_0001.STRUCT", "#STRUCTURE VERSION: 7\n");
  TMoteurTest moteur, moteurY, moteurZ;

  // No file of the stored name: "DB_" is put in front.
  TKELDataBase x;
  x.SetDatabaseName("X");
  x.SetRepertoireStructure(rep.Chemin());
  x.SetNomFichierStruct("struct_x");
  x.SetMoteur(&moteur);
  x.Open();
  EXPECT_EQ(x.NomFichierStruct(), "DB_struct_x.STRUCT");
  EXPECT_EQ(x.NumVersionFichierStruct(), 5);

  // A file of exactly the stored name is used as it is.
  TKELDataBase y;
  y.SetDatabaseName("Y");
  y.SetRepertoireStructure(rep.Chemin());
  y.SetNomFichierStruct("struct_y");
  y.SetMoteur(&moteurY);
  y.Open();
  EXPECT_EQ(y.NumVersionFichierStruct(), 6);

  // The name made from the alias; the file is found whatever its letter case.
  TKELDataBase z;
  z.SetDatabaseName("compta_0001");
  z.SetRepertoireStructure(rep.Chemin());
  z.SetMoteur(&moteurZ);
  z.Open();
  EXPECT_EQ(z.NomFichierStruct(), "DB_compta_0001.STRUCT");
  EXPECT_EQ(z.NumVersionFichierStruct(), 7);
}

// A key line without columns: the opening raises and leaves the database closed, each lookup reads the file again
// and raises as well, and once the file is mended the next opening takes it (nothing of the refused content was
// kept for the databases opened on that file).
TEST(TKELDataBaseStructure, LigneDeCleRefusee) {
  TRepertoireTemporaire rep;
  const std::string mauvaise = "#STRUCTURE VERSION: 4\nT;C;INTEGER;0;O;N;\n#INDEX\nT;PK;P;C;A\nT;IX;P\n";
  rep.Ecrire("DB_MAUVAISE.STRUCT", mauvaise);
  TMoteurTest moteur;
  TKELDataBase base;
  base.SetDatabaseName("MAUVAISE");
  base.SetRepertoireStructure(rep.Chemin());
  base.SetMoteur(&moteur);
  for (int fois = 0; fois < 2; ++fois) {
    EXPECT_THROW(base.Open(), TKELDALException);
    EXPECT_FALSE(base.Connected());
    EXPECT_THROW(base.StructureChampExiste("C", "T"), TKELDALException);
  }
  rep.Ecrire("DB_MAUVAISE.STRUCT", "#STRUCTURE VERSION: 5\nT;C;INTEGER;0;O;N;\nT;D;INTEGER;0;O;N;\n#INDEX\nT;PK;P;C;A\n");
  base.Open();
  EXPECT_EQ(base.NumVersionFichierStruct(), 5);
  EXPECT_TRUE(base.StructureChampExiste("D", "T"));
  EXPECT_EQ(base.ObtenirChampsClePrimaire("T"), "C");
}

TEST(TKELDataBaseStructure, LectureSurBaseFermee) {
  TKELDataBase base;
  base.SetDatabaseName("TEST");
  base.SetRepertoireStructure(RepertoireStructuresTest());
  EXPECT_FALSE(base.Connected());
  EXPECT_EQ(base.ObtenirChampsClePrimaire("ECRITURE"), "ECR_ID");
  EXPECT_FALSE(base.Connected());
}

}  // namespace
}  // namespace kel
