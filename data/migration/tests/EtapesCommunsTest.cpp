// The structure steps of the firm-level bases on bases made from the structure files with the old layouts
// (firm code of one character, extra-accounting code of 13), run through the runner by a one-line script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/TMoteurDAO.h"
#include "data/migration/EtapesCommuns.h"
#include "data/migration/TMiseAJourBase.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionInitBDD.h"

using namespace kel;

namespace {

using TLayout = std::vector<std::pair<std::string, std::string>>;

// Gives the indexes in the order the engine lists them, as "Name(column,column)" separated by
// spaces, with ";P" before the closing parenthesis of a primary key. A key on A then B reads
// "PrimaryKey(A,B;P)", so one comparison covers names, column order and the primary mark.
std::string DescriptionIndexEtape(TBaseDAO& Base, const std::string& Table) {
  std::string texte;
  for (const TIndexDAO& i : Base.Indexes(Table)) {
    texte += (texte.empty() ? "" : " ") + i.Nom + "(";
    for (size_t c = 0; c < i.Champs.size(); ++c) texte += (c ? "," : "") + i.Champs[c];
    texte += i.Primaire ? ";P)" : ")";
  }
  return texte;
}

// The firm commons before the widening: a firm code of one character, the indexes the step makes again.
const TLayout CommunCabinetUn = {
    {"CABINET;CAB_CODE;", "CABINET;CAB_CODE;VARCHAR;1;N;O;"},
    {"DOSSIER;CAB_CODE;", "DOSSIER;CAB_CODE;VARCHAR;1;N;O;"},
    {"BANQUE;CAB_CODE;", "BANQUE;CAB_CODE;VARCHAR;1;O;N;"},
    {"DOSSIER_COLLABORATEUR_SECURITE;CAB_CODE;", "DOSSIER_COLLABORATEUR_SECURITE;CAB_CODE;VARCHAR;1;O;N;"},
    {"CABINET;PrimaryKey;", "CABINET;PrimaryKey;P;CAB_CODE;A\nCABINET;CODE_CAB;I;CAB_CODE;A"},
    {"DOSSIER;PrimaryKey;", "DOSSIER;PrimaryKey;P;CAB_CODE;A;DOS_CODE;A\nDOSSIER;CAB_CODE;I;CAB_CODE;A"},
    {"BANQUE;PrimaryKey;", "BANQUE;PrimaryKey;P;BQE_CODE;A\nBANQUE;CAB_CODE;I;CAB_CODE;A"},
    {"DOSSIER_COLLABORATEUR_SECURITE;COL_CAB_DOS;",
     "DOSSIER_COLLABORATEUR_SECURITE;COL_CAB_DOS;I;COL_CODE;A;CAB_CODE;A;DOS_CODE;A\n"
     "DOSSIER_COLLABORATEUR_SECURITE;CAB_CODE;I;CAB_CODE;A"},
};

// The tests that use this fixture write a structure, create a base from it, run one step by its
// class name and read sizes, indexes and rows back from the file. Moteur is a member so that it
// outlives the bases Ouvrir returns, which the tests hold as locals.
class EtapesCommuns : public TEspaceMiseAJour {
protected:
  std::unique_ptr<TBaseDAO> Ouvrir(const std::string& Fichier) { return Moteur.OpenDataBase(Fichier); }
  TMoteurDAO Moteur{"DAO.DBEngine.36"};
};

TEST_F(EtapesCommuns, CodeCabinetDesCommunsElargiPuisSecondPassageSansEffet) {
  // The old layout has to be written before CreerBase, which makes the base from it.
  EcrireStructure("C_COMMUN", CommunCabinetUn);
  const std::string f = CreerBase("C_COMMUN", 1);
  // The rows cover the cases the copy could lose: the same dossier code in two firms, a bank
  // without firm code, a right attached to firm 2 and an outdated control sum.
  SQLFichier(f, "INSERT INTO CABINET (CAB_CODE) VALUES ('1'), ('2');"
                "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE) VALUES ('1', 'D1'), ('2', 'D1');"
                "INSERT INTO BANQUE (BQE_CODE, CAB_CODE) VALUES (1, '2'), (2, NULL);"
                "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE) VALUES ('ADMIN', '2', 'D1');"
                "INSERT INTO CONTROLESECU (SOMME) VALUES ('ancienne')");
  // The checks stand inside the loop, so the second pass, on columns already widened, must leave
  // exactly the same sizes, indexes, relation and rows.
  for (int passage = 0; passage < 2; ++passage) {
    LancerEtapeParScript("C_COMMUN", "C_COMMUN", "TMajCodeCab10Commun");
    // A step's name in the report would mean that it had something to complain about.
    EXPECT_EQ(Rapport().find("TMajCodeCab10Commun"), std::string::npos) << Rapport();
    EXPECT_TRUE(FichiersDeTravail("C_COMMUN").empty());
    // Declared inside the loop so that the base is closed at the end of the pass; a base still
    // open would be held when the runner comes back to it.
    std::unique_ptr<TBaseDAO> base = Ouvrir(f);
    for (const char* table : {"CABINET", "DOSSIER", "BANQUE", "DOSSIER_COLLABORATEUR_SECURITE"}) {
      // The widened column takes the old name, and the former one stays beside it as CAB_CODE_1
      // with its single character.
      EXPECT_EQ(base->TailleChamp(table, "CAB_CODE"), 10) << table;
      EXPECT_EQ(base->TailleChamp(table, "CAB_CODE_1"), 1) << table;
      // Every row keeps its firm code, a missing one stays missing.
      EXPECT_EQ(SQLFichier(f, std::string("SELECT COUNT(*) FROM ") + table +
                                  " WHERE CAB_CODE IS NOT CAB_CODE_1"), "0") << table;
    }
    EXPECT_EQ(DescriptionIndexEtape(*base, "CABINET"), "PrimaryKey(CAB_CODE;P) CODE_CAB(CAB_CODE)");
    EXPECT_EQ(DescriptionIndexEtape(*base, "DOSSIER"), "PrimaryKey(CAB_CODE,DOS_CODE;P) CAB_CODE(CAB_CODE)");
    EXPECT_EQ(DescriptionIndexEtape(*base, "BANQUE"), "PrimaryKey(BQE_CODE;P) CAB_CODE(CAB_CODE)");
    EXPECT_EQ(DescriptionIndexEtape(*base, "DOSSIER_COLLABORATEUR_SECURITE"),
              "PrimaryKey(DCS_AUTO;P) CAB_CODE(CAB_CODE) COL_CAB_DOS(COL_CODE,CAB_CODE,DOS_CODE)");
    std::string relations;
    // Only relations that start from CABINET are gathered. The expected text has one entry, so a
    // second pass that added the relation again would show.
    for (const TRelationDAO& r : base->Relations())
      if (r.Table == "CABINET") relations += r.Nom + ">" + r.TableEtrangere + " ";
    EXPECT_EQ(relations, "CABINETDOSSIER>DOSSIER ");
    // The step makes this column required, which is why a right inserted further on without a firm
    // code depends on a default value.
    EXPECT_TRUE(base->Required("DOSSIER_COLLABORATEUR_SECURITE", "CAB_CODE"));
  }
  // Changing the rights table makes the stored control sum outdated; the step must have replaced
  // 'ancienne' with the current value.
  EXPECT_EQ(SQLFichier(f, "SELECT SOMME FROM CONTROLESECU"), ValeurControleSecurite());
  EXPECT_EQ(SQLFichier(f, "SELECT CAB_CODE || DOS_CODE FROM DOSSIER ORDER BY CAB_CODE"), "1D1|2D1");
  // Ten characters fit; a right without firm code gets "1"; the relation carries a new firm code.
  SQLFichier(f, "INSERT INTO CABINET (CAB_CODE) VALUES ('CABINET010');"
                "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, DOS_CODE) VALUES ('JEAN', 'D2')");
  EXPECT_EQ(SQLFichier(f, "SELECT CAB_CODE FROM DOSSIER_COLLABORATEUR_SECURITE WHERE COL_CODE = 'JEAN'"), "1");
  // Firm 2 is renamed in CABINET alone. The dossier row is not named in the statement, yet must
  // follow it, which gives "1|CABINET002".
  SQLFichier(f, "UPDATE CABINET SET CAB_CODE = 'CABINET002' WHERE CAB_CODE = '2'");
  EXPECT_EQ(SQLFichier(f, "SELECT CAB_CODE FROM DOSSIER WHERE DOS_CODE = 'D1' ORDER BY CAB_CODE"), "1|CABINET002");
}

// A right without firm code cannot take the required column: the safety frame puts the file back whole.
TEST_F(EtapesCommuns, EchecDansLeCadreDeSecuriteRemetLaBase) {
  EcrireStructure("C_COMMUN", CommunCabinetUn);
  const std::string f = CreerBase("C_COMMUN", 1);
  SQLFichier(f, "INSERT INTO CABINET (CAB_CODE) VALUES ('1');"
                "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE) VALUES ('ADMIN', NULL, 'D1')");
  // A script declaring version 2 with one section 2, run on a base at version 1, makes the runner
  // execute this step and nothing else.
  EcrireScript("C_COMMUN", "C_COMMUN=2\n#2\nEXE=TMajCodeCab10Commun\n");
  MettreAJour("C_COMMUN", 1);
  EXPECT_NE(Rapport().find("TExecuterDB.SauvegarderExecuter: Erreur lors de l'exécution de la procédure de mise à jour "
                           "sur le fichier"),
            std::string::npos)
      << Rapport();
  std::unique_ptr<TBaseDAO> base = Ouvrir(f);
  EXPECT_EQ(base->TailleChamp("CABINET", "CAB_CODE"), 1);
  // Looking at the width alone would miss a half-done change: the column added to keep the old
  // code must be gone as well.
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM pragma_table_info('CABINET') WHERE name = 'CAB_CODE_1'"), "0");
  EXPECT_EQ(DescriptionIndexEtape(*base, "CABINET"), "PrimaryKey(CAB_CODE;P) CODE_CAB(CAB_CODE)");
  // After a failure the copy taken before the step stays beside the base.
  EXPECT_TRUE(std::filesystem::exists(Chemin("dossiers/1 D1/C_COMMUN.savscript")));
}

TEST_F(EtapesCommuns, CodeCabinetDesCommunsComptablesEtDePaie) {
  // One case for each base: Layout brings the old structure back, Lignes fills it, Tables names
  // those whose firm code must reach 10 characters, and Index gives the expected result of
  // DescriptionIndexEtape.
  struct TCas {
    const char* Nom;
    const char* Classe;
    std::vector<const char*> Tables;
    TLayout Layout;
    const char* Lignes;
    std::vector<std::pair<const char*, const char*>> Index;
  };
  // GENERATION_DADSU starts with a primary key on GD_CODE alone and must end with one on firm,
  // dossier, year and DADS code. The step therefore replaces that key instead of making the old
  // one again.
  const TCas cas[] = {
      {"C_COMPTA",
       "TMajCodeCab10Compta",
       {"KEL_BANQUE", "CABINET_PARAMETRE", "EDI2561", "GEN_EDI_TDFC"},
       {{"KEL_BANQUE;CAB_CODE;", "KEL_BANQUE;CAB_CODE;VARCHAR;1;O;N;"},
        {"CABINET_PARAMETRE;CAB_CODE;", "CABINET_PARAMETRE;CAB_CODE;VARCHAR;1;N;O;"},
        {"EDI2561;CAB_CODE;", "EDI2561;CAB_CODE;VARCHAR;1;O;N;"},
        {"GEN_EDI_TDFC;CAB_CODE;", "GEN_EDI_TDFC;CAB_CODE;VARCHAR;1;O;N;"},
        {"CABINET_PARAMETRE;PrimaryKey;", "CABINET_PARAMETRE;PrimaryKey;P;CAB_CODE;A\nCABINET_PARAMETRE;CAB_CODE;I;CAB_CODE;A"}},
       "INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES ('7'); INSERT INTO EDI2561 (CAB_CODE, DOS_CODE) VALUES ('7', 'D1');"
       "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE) VALUES (1, '7'); INSERT INTO GEN_EDI_TDFC (GET_NUM, CAB_CODE) VALUES (1, '7')",
       {{"CABINET_PARAMETRE", "PrimaryKey(CAB_CODE;P) CAB_CODE(CAB_CODE)"}}},
      {"C_PAIE",
       "TMajCodeCab10Paie",
       {"CABINET_PARAMETRE", "CONTACT_EMETTEUR", "GENERATION_DADSU"},
       {{"CABINET_PARAMETRE;CAB_CODE;", "CABINET_PARAMETRE;CAB_CODE;VARCHAR;1;N;O;"},
        {"CONTACT_EMETTEUR;CAB_CODE;VARCHAR", "CONTACT_EMETTEUR;CAB_CODE;VARCHAR;1;O;N;"},
        {"GENERATION_DADSU;CAB_CODE;", "GENERATION_DADSU;CAB_CODE;VARCHAR;1;O;N;"},
        {"GENERATION_DADSU;PrimaryKey;", "GENERATION_DADSU;PrimaryKey;P;GD_CODE;A\nGENERATION_DADSU;CAB_CODE;I;CAB_CODE;A"}},
       "INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES ('7'); INSERT INTO CONTACT_EMETTEUR VALUES ('7');"
       "INSERT INTO GENERATION_DADSU (CAB_CODE, DOS_CODE, GD_MILLESIME, GD_DADS_CODE) VALUES ('7', 'D1', 2011, 1)",
       {{"CABINET_PARAMETRE", "PrimaryKey(CAB_CODE;P)"},
        {"CONTACT_EMETTEUR", "CAB_CODE(CAB_CODE)"},
        {"GENERATION_DADSU", "PrimaryKey(CAB_CODE,DOS_CODE,GD_MILLESIME,GD_DADS_CODE;P) CAB_CODE(CAB_CODE)"}}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EcrireStructure(c.Nom, c.Layout);
    const std::string f = CreerBase(c.Nom, 1);
    SQLFichier(f, c.Lignes);
    // On the second pass CAB_CODE_1 already exists; the same expectations show that it is neither
    // added twice nor filled wrongly.
    for (int passage = 0; passage < 2; ++passage) {
      LancerEtapeParScript(c.Nom, c.Nom, c.Classe);
      EXPECT_EQ(Rapport().find(c.Classe), std::string::npos) << Rapport();
      std::unique_ptr<TBaseDAO> base = Ouvrir(f);
      TFichierBrut brut(f);
      for (const char* table : c.Tables) {
        EXPECT_EQ(base->TailleChamp(table, "CAB_CODE"), 10) << table;
        // "7/7" proves that both the new column and the kept one hold the code. In SQL a NULL on
        // either side would make the whole expression NULL, so a lost value cannot pass unnoticed.
        EXPECT_EQ(brut.SQL(std::string("SELECT CAB_CODE || '/' || CAB_CODE_1 FROM ") + table), "7/7") << table;
      }
      for (const auto& [table, index] : c.Index) EXPECT_EQ(DescriptionIndexEtape(*base, table), index) << table;
    }
  }
}

// On a server base the client component makes the structure: the steps leave the file as it is.
TEST_F(EtapesCommuns, SurUneBaseServeurLesEtapesNeFontQueTracer) {
  EcrireStructure("C_COMMUN", CommunCabinetUn);
  const std::string f = CreerBase("C_COMMUN", 1);
  // This database is never opened: its address in DataBaseMAJ_SQL is enough to tell a step that it
  // works for a server. The steps are called directly, without the runner.
  TKELDataBase serveur;
  TMajCodeCab10Commun commun;
  TMajCompacterBase compacter;
  for (TExecuterDB* etape : std::vector<TExecuterDB*>{&commun, &compacter}) {
    etape->DataBaseMAJ_SQL = &serveur;
    etape->Param = f;
    etape->Executer();
  }
  // Width 1 shows that the widening did not happen. The two absent files show that neither the
  // compacting copy nor the safety copy was taken.
  EXPECT_EQ(Ouvrir(f)->TailleChamp("CABINET", "CAB_CODE"), 1);
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1 D1/C_COMMUN.AOK")));
  EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1 D1/C_COMMUN.savscript")));
}

TEST_F(EtapesCommuns, CodeExtraComptableElargiSaufSIlLEstDeja) {
  EcrireStructure("D_COMPTA", {{"EXTRA_COMPTABLE;EC_CODE;VARCHAR", "EXTRA_COMPTABLE;EC_CODE;VARCHAR;13;N;O;"}});
  const std::string f = CreerBase("D_COMPTA", 1);
  // The column that keeps the old code is dropped first, so that finding it afterwards with 13
  // characters is the step's own work. The two rows share a code and differ by month, which the
  // primary key on both columns must still allow.
  SQLFichier(f, "ALTER TABLE EXTRA_COMPTABLE DROP COLUMN EC_CODE_13;"
                "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS) VALUES ('CA_HT_2024', 1), ('CA_HT_2024', 2)");
  LancerEtapeParScript("D_COMPTA", "D_COMPTA", "TCorrigerEccode");
  EXPECT_EQ(Rapport().find("TCorrigerEccode"), std::string::npos) << Rapport();
  {
    // Held in a block of its own so that the base is closed before the file is written to and
    // updated again.
    std::unique_ptr<TBaseDAO> base = Ouvrir(f);
    EXPECT_EQ(base->TailleChamp("EXTRA_COMPTABLE", "EC_CODE"), 32);
    EXPECT_EQ(base->TailleChamp("EXTRA_COMPTABLE", "EC_CODE_13"), 13);
    EXPECT_EQ(DescriptionIndexEtape(*base, "EXTRA_COMPTABLE"), "PrimaryKey(EC_CODE,EC_MOIS;P) EC_CODE(EC_CODE)");
  }
  EXPECT_EQ(SQLFichier(f, "SELECT EC_CODE || '/' || EC_CODE_13 || '/' || EC_MOIS FROM EXTRA_COMPTABLE ORDER BY EC_MOIS"),
            "CA_HT_2024/CA_HT_2024/1|CA_HT_2024/CA_HT_2024/2");
  // A code longer than the former 13 characters must now be accepted.
  SQLFichier(f, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS) VALUES ('CODE_DE_TRENTE_DEUX_CARACTERES_', 1)");

  // Already wide: nothing changes, not even a missing index.
  SQLFichier(f, "DROP INDEX EXTRA_COMPTABLE_EC_CODE");
  LancerEtapeParScript("D_COMPTA", "D_COMPTA", "TCorrigerEccode");
  std::unique_ptr<TBaseDAO> base = Ouvrir(f);
  // EC_CODE is missing from the expected text: finding the column already wide, the step stops
  // before it would make the index again.
  EXPECT_EQ(DescriptionIndexEtape(*base, "EXTRA_COMPTABLE"), "PrimaryKey(EC_CODE,EC_MOIS;P)");
}

TEST_F(EtapesCommuns, CompactageGardeUneCopieAOKRemplacee) {
  EcrireStructure("C_COMPTA");
  const std::string f = CreerBase("C_COMPTA", 1);
  const std::string aok = Chemin("dossiers/1 D1/C_COMPTA.AOK");
  // The earlier copy is plain text and not a base. The query on it after the step can only succeed
  // if the file was replaced.
  Ecrire("dossiers/1 D1/C_COMPTA.AOK", "ancienne copie");
  SQLFichier(f, "INSERT INTO ROXA VALUES ('TTC', 'NET A PAYER')");
  LancerEtapeParScript("C_COMPTA", "C_COMPTA", "TMajCompacterBase");
  EXPECT_EQ(Rapport().find("TMajCompacterBase"), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(aok, "SELECT RO_VALEUR FROM ROXA"), "NET A PAYER");
  // The base itself must come out of the compacting with its row, not only the copy.
  EXPECT_EQ(SQLFichier(f, "SELECT RO_VALEUR FROM ROXA"), "NET A PAYER");
}

// The firm's commons with the reference plan BIC (roots 21, 22, 215, 60) and the accounting commons being
// updated in the dossier folder, with categories already there.
class CategoriesEtPlafonds : public TEspaceDossierCompta {
protected:
  // Root 9 belongs to BNC alone, so a BIC category naming it must be refused. 'Vide' and 'Stocks'
  // are already present to show what happens to a category the data file names again.
  CategoriesEtPlafonds() {
    SQLFichier(Commun, "INSERT INTO PLAN_REFERENCE (PR_CODE, PR_LIB) VALUES ('BIC', 'Plan BIC');"
                       "INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES ('1', 'BIC', '21'), "
                       "('2', 'BIC', '22'), ('3', 'BIC', '215'), ('4', 'BIC', '60'), ('5', 'BNC', '9')");
    // This base in the dossier folder is the one LancerEtapeParScript updates. The steps run by
    // LancerCompta write to CommunCompta, another file.
    Base = CreerBase("C_COMPTA", 7);
    SQLFichier(Base, "INSERT INTO CATEGORIE (CAT_LIB, CAT_RACINES, PR_CODE) VALUES ('Vide', '', 'BIC'), "
                     "('Stocks', '99', 'BIC')");
  }
  // IFNULL makes a missing list of roots readable as "NULL"; without it the whole line would be
  // NULL. "Vide//BIC" therefore means an empty text.
  std::string Categories() {
    return SQLFichier(Base, "SELECT CAT_LIB || '/' || IFNULL(CAT_RACINES, 'NULL') || '/' || PR_CODE FROM CATEGORIE "
                            "ORDER BY CAT_LIB, PR_CODE");
  }
  std::string Base;
};

TEST_F(CategoriesEtPlafonds, CategoriesChargeesAvecLesRacinesConnuesDuPlan) {
  // A root is kept when it equals or begins with one of the plan's: 2154 passes through 215 and
  // 601 through 60, but 6 is shorter than 60 and fails. "Aucune connue" ends with no root and is
  // not added, nor are the lines with an unknown plan or a missing field. Reading starts after the
  // header of @CATEGORIE and ends at the next "@", so "X" and "Apres" are not loaded.
  EcrireDonnees("@AUTRE\r\nX;21;BIC\r\n@CATEGORIE\r\nligne lue sans usage\r\n\r\n; commentaire\r\n"
                "CAT_LIB;CAT_RACINES;PR_CODE\r\n"
                "Immobilisations corporelles;\"21,22\";BIC\r\n"
                "Stocks;2154,9;BIC\r\n"
                "Vide;60;BIC\r\n"
                "Charges \"fixes\" d'exploitation;601,6;BIC\r\n"
                "Aucune connue;9;BIC\r\n"
                "Plan inconnu;60;XXX\r\n"
                "Incomplète;60\r\n"
                "@SUITE\r\nApres;21;BIC\r\n");
  for (int passage = 0; passage < 2; ++passage) {
    LancerEtapeParScript("C_COMPTA", "C_COMPTA", "TMajCategorie");
    EXPECT_EQ(Erreurs(), "");
    // The two existing categories behave differently: the '99' of "Stocks" is replaced by 2154,
    // while "Vide" keeps its empty list although the file proposes 60.
    EXPECT_EQ(Categories(), "Charges \"fixes\" d'exploitation/601/BIC|Immobilisations corporelles/21,22/BIC|"
                            "Stocks/2154/BIC|Vide//BIC");
  }
  const std::string r = Rapport();
  // A refused root is reported with its category and plan, and does not stop the load: "Stocks"
  // still received 2154. Quotes inside a label appear in the message as they are.
  EXPECT_NE(r.find("TMajCategorie : Racine \"9\" non trouvée pour la catégorie \"Stocks\" dans le plan de référence "
                   "\"BIC\""),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("Racine \"6\" non trouvée pour la catégorie \"Charges \"fixes\" d'exploitation\""), std::string::npos);
  EXPECT_NE(r.find("Racine \"9\" non trouvée pour la catégorie \"Aucune connue\""), std::string::npos);
}

TEST_F(CategoriesEtPlafonds, SectionAbsenteOuColonneDouteuse) {
  struct TCas {
    const char* Donnees;
    const char* Message;
  };
  // A section title with nothing after it counts as absent. In the last case the header carries
  // more than a column name, and the step refuses it with that text in the message.
  const TCas cas[] = {
      {"@AUTRE\r\nX;21;BIC\r\n", "Section \"CATEGORIE\" non trouvée !"},
      {"@CATEGORIE\r\n", "Section \"CATEGORIE\" non trouvée !"},
      {"@CATEGORIE\r\n\r\nCAT_LIB;CAT_RACINES) SELECT 1;PR_CODE\r\nNouvelle;21;BIC\r\n",
       "Colonne \"CAT_RACINES) SELECT 1\" invalide dans la section \"CATEGORIE\" !"},
  };
  for (const TCas& c : cas) {
    EcrireDonnees(c.Donnees);
    LancerEtapeParScript("C_COMPTA", "C_COMPTA", "TMajCategorie");
    EXPECT_NE(Erreurs().find(c.Message), std::string::npos) << Rapport();
    // Whatever the error, the two rows present beforehand are unchanged: the old categories are
    // not removed before the data has been accepted.
    EXPECT_EQ(Categories(), "Stocks/99/BIC|Vide//BIC");
  }
}

TEST_F(CategoriesEtPlafonds, PlafondsAjoutesUneSeuleFois) {
  for (int passage = 0; passage < 2; ++passage) {
    LancerCompta("TMajPlafond");
    EXPECT_EQ(Erreurs(), "");
    // The scale has 21 rows; a second pass that appended it again would give 42.
    EXPECT_EQ(SQLFichier(CommunCompta, "SELECT COUNT(*) FROM PLAFOND_CO2"), "21");
  }
  // The inner query sorts the rates before GROUP_CONCAT joins them. Six rates above 100 have six
  // different dates, and their amounts add up to 59400, that is six times 9900.
  EXPECT_EQ(SQLFichier(CommunCompta, "SELECT COUNT(DISTINCT PLC_DATE) || '/' || SUM(PLC_MONTANT) || '/' || "
                                     "GROUP_CONCAT(PLC_TX_CO2) FROM (SELECT * FROM PLAFOND_CO2 WHERE PLC_TX_CO2 > 100 "
                                     "ORDER BY PLC_TX_CO2)"),
            "6/59400/130,135,140,150,155,200");
  // The standard scale only, and the protected row of the caps window among them.
  EXPECT_EQ(SQLFichier(CommunCompta, "SELECT SUM(PLC_WLTP) FROM PLAFOND_CO2"), "0");
  EXPECT_EQ(SQLFichier(CommunCompta, "SELECT COUNT(*) FROM PLAFOND_CO2 WHERE PLC_TX_CO2 = 200 AND PLC_MONTANT = 9900 "
                                     "AND PLC_DATE LIKE '2004-06-01%'"),
            "1");
  // A table holding the 2019 rows only (the third year) gets the other years' rows.
  SQLFichier(CommunCompta, "DELETE FROM PLAFOND_CO2 WHERE PLC_CODE NOT IN (SELECT PLC_CODE FROM PLAFOND_CO2 "
                           "ORDER BY PLC_CODE LIMIT 4 OFFSET 8)");
  // Four rows are left, the ninth to the twelfth by code. The step must bring the 17 others to
  // reach 21; adding the whole scale would give 25.
  LancerCompta("TMajPlafond");
  EXPECT_EQ(SQLFichier(CommunCompta, "SELECT COUNT(*) || '/' || SUM(PLC_TX_CO2 = 140) FROM PLAFOND_CO2"), "21/1");
}

// A firm's accounting commons of the version before the caps, opened by the program: the delivered script's step
// writes the caps into it, once.
TEST_F(CategoriesEtPlafonds, PlafondsEcritsParLeScriptDesCommuns) {
  // The delivered script itself is used, so the test follows it when sections are added; the
  // expected final version is read from the same file.
  const std::string livre = std::string(KEL_STRUCTURES_DIR) + "/DB_C_COMPTA.ver";
  std::ifstream script(livre, std::ios::binary);
  const std::string texte(std::istreambuf_iterator<char>(script), {});
  EcrireScript("C_COMPTA", texte);
  EcrireDonnees("");
  const int32_t declaree = LireVersionDeclaree(livre, "C_COMPTA");
  // The version before the section of the caps' step; the later sections make tables the base already has.
  const size_t etape = texte.find("EXE=TMajPlafond");
  // Without this stop, an absent step would make the next search start from the end of the text
  // and pick an unrelated section.
  ASSERT_NE(etape, std::string::npos);
  // Going back from the step to the nearest line beginning with "#" finds its section; adding 2
  // skips the line feed and the "#", and stoi stops after the digits. If that line were "#57",
  // section would be 57 and the base would be set to version 56.
  const int32_t section = std::stoi(texte.substr(texte.rfind("\n#", etape) + 2));
  // The database is closed before its file is changed directly, and InitBDD opens it again below.
  BaseCommunCompta.Close();
  SQLFichier(CommunCompta, "DELETE FROM PLAFOND_CO2; UPDATE VERSION SET VER_NUM = " + std::to_string(section - 1));
  // Once the updater is installed, opening a base through InitBDD runs the script; the test does
  // not call the runner itself.
  InstallerMiseAJourBase();
  for (int passage = 0; passage < 2; ++passage) {
    // The first opening goes from the version before the caps to the declared one. The second
    // finds the base at that version and must leave the 21 rows alone.
    InitBDD(&BaseCommunCompta, CommunCompta, true);
    EXPECT_EQ(Version(CommunCompta), declaree);
    EXPECT_EQ(SQLFichier(CommunCompta, "SELECT COUNT(*) FROM PLAFOND_CO2"), "21") << Rapport();
  }
}

TEST_F(CategoriesEtPlafonds, MotsDeReconnaissanceLivresDansUneTableVide) {
  // The two file names differ in case and both must be found. The part after the underscore
  // becomes RO_TYPE, and the repeated "NET À PAYER" must give a single row.
  Ecrire("prog/roxa_ttc", pagescode::VersANSI("NET À PAYER\r\nTOTAL TTC\r\nNET À PAYER\r\n"));
  Ecrire("prog/ROXA_HT", pagescode::VersANSI("TOTAL HT\r\n"));
  LancerCompta("TMajRoxa");
  EXPECT_EQ(Erreurs(), "");
  const std::string lecture = "SELECT RO_TYPE || ':' || RO_VALEUR FROM ROXA ORDER BY RO_TYPE, RO_VALEUR";
  EXPECT_EQ(SQLFichier(CommunCompta, lecture), "HT:TOTAL HT|TTC:NET À PAYER|TTC:TOTAL TTC");

  // A table holding rows is left as it is, whatever the files hold.
  SQLFichier(CommunCompta, "DELETE FROM ROXA; INSERT INTO ROXA VALUES ('DATE', 'LE')");
  LancerCompta("TMajRoxa");
  EXPECT_EQ(SQLFichier(CommunCompta, lecture), "DATE:LE");
  // Without the client component the web copy is never reached.
  LancerCompta("TMajRoxaMySQL");
  // The fixture sets no server up, so an attempt to reach one would show among the errors.
  EXPECT_EQ(Erreurs(), "");
}

TEST_F(CategoriesEtPlafonds, FormesJuridiquesConvertiesDansLesCommunsEtLeDossier) {
  // One dossier for each outcome: 12211 and 3 have a new code, 5499 and 0004; 9999 has none and
  // stays; a missing code stays missing.
  SQLFichier(Commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, STA_CODE) VALUES ('1', 'D2', '12211'), "
                     "('1', 'D3', '9999'), ('1', 'D4', '3'), ('1', 'D5', NULL)");
  // Labels are converted only when the whole text is a known one: 'M.' becomes "M", but "M.
  // Martin" is left alone.
  SQLFichier(Compta, "INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, STA_CODE) VALUES ('M1', '122252'), ('M2', '0005');"
                     "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('A', 1, 'ZZZ'), ('B', 1, 'M.'), "
                     "('C', 1, 'M. Martin')");
  // Codes already converted must not be converted again, so 0004 and 5308 have to be the same
  // after the second pass.
  for (int passage = 0; passage < 2; ++passage) {
    LancerCompta("TMajConvStatut");
    LancerCompta("TMajConvLibExtraStatutSocMembres");
    EXPECT_EQ(Erreurs(), "");
    EXPECT_EQ(SQLFichier(Commun, "SELECT DOS_CODE || ':' || IFNULL(STA_CODE, 'NULL') FROM DOSSIER ORDER BY DOS_CODE"),
              "D1:NULL|D2:5499|D3:9999|D4:0004|D5:NULL");
    EXPECT_EQ(SQLFichier(Compta, "SELECT STA_CODE FROM LISTE_SOCIETE_MEMBRE ORDER BY DOS_CODE"), "5308|0005");
    // 'ZZZ' becomes "AUTR", the code for the remaining cases, while the person's name in the third
    // label is untouched.
    EXPECT_EQ(SQLFichier(Compta, "SELECT EC_LIB FROM EXTRA_COMPTABLE ORDER BY EC_CODE"), "AUTR|M|M. Martin");
  }
}

// Adds the helpers for the AGR chart: Racines inserts reference roots given as a list of SQL
// values, and Agr reads the chart back, so that a test states its roots before and after the step.
class RacinesAgricoles : public CategoriesEtPlafonds {
protected:
  void Racines(const std::string& Valeurs) {
    SQLFichier(Commun, "INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC, RR_LIB) VALUES " + Valeurs);
  }
  // The condition goes into the query as written, so "1 = 1" lists the whole chart. Roots are
  // sorted as text, which puts 70914 before 748.
  std::string Agr(const std::string& Condition) {
    return SQLFichier(Commun, "SELECT RR_RAC || '=' || IFNULL(RR_LIB, '') FROM RACINE_REFERENCE WHERE PR_CODE = 'AGR' AND " +
                                  Condition + " ORDER BY RR_RAC");
  }
};

TEST_F(RacinesAgricoles, AnciensLibellesRacinesRetireesEtNouvellesAjoutees) {
  // Roots 217 and 708 carry old labels to be replaced, and 241 a label of the firm's own to be
  // kept. Roots 207, 701 and 7091 are to be removed. The two BIC rows repeat 207 and 217 to show
  // that the step looks at the chart and not at the root alone.
  Racines("('A1', 'AGR', '217', 'Amélioration du fonds'), ('A2', 'AGR', '708', 'Produits activités annexex'), "
          "('A3', 'AGR', '241', 'Mes reproducteurs'), ('A4', 'AGR', '207', 'Fonds'), ('A5', 'AGR', '701', 'Ventes'), "
          "('A6', 'AGR', '7091', 'RRR'), ('B1', 'BIC', '207', 'Fonds'), ('B2', 'BIC', '217', 'Amélioration du fonds')");
  for (int passage = 0; passage < 2; ++passage) {
    LancerCompta("TMajRacineRefAGR");
    EXPECT_EQ(Erreurs(), "");
    EXPECT_EQ(Agr("RR_RAC IN ('217', '241', '708', '207', '701', '7091')"),
              "217=Améliorations des sols et des milieux|241=Mes reproducteurs|708=Produits activités annexes");
    // Of the six roots given, three are removed and three kept; 34 new ones bring the chart to 37.
    // The same count on the second pass means that none was added twice.
    EXPECT_EQ(SQLFichier(Commun, "SELECT COUNT(*) FROM RACINE_REFERENCE WHERE PR_CODE = 'AGR'"), "37");
    EXPECT_EQ(Agr("RR_RAC IN ('2070', '748', '70914')"),
              "2070=Fonds commercial|70914=RRR animaux|748=Autres subventions d'exploitation");
    // Another chart is not touched.
    EXPECT_EQ(SQLFichier(Commun, "SELECT RR_RAC || '=' || RR_LIB FROM RACINE_REFERENCE WHERE RR_CODE LIKE 'B%' ORDER BY RR_RAC"),
              "207=Fonds|217=Amélioration du fonds");
  }
}

// A chart already holding "2070" and without "207" keeps its roots, even the ones the deletion names.
TEST_F(RacinesAgricoles, ChartDejaAJourInchangee) {
  Racines("('A1', 'AGR', '2070', 'Fonds du cabinet'), ('A2', 'AGR', '701', 'Ventes')");
  LancerCompta("TMajRacineRefAGR");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(Agr("1 = 1"), "2070=Fonds du cabinet|701=Ventes");
}

// The firm's revision commons beside the others, for the new-chart steps.
class NouveauPlan : public CategoriesEtPlafonds {
protected:
  // The steps are not given this path: they find the base by its place beside the other commons.
  NouveauPlan() {
    Revision = Chemin("commun/C_REVISION.MDB");
    CreerBaseDepuisStructureCopie(StructureLivree("C_REVISION"), Revision);
  }
  std::string Revision;
};

TEST_F(NouveauPlan, UneLigneDuNouveauPlanParAssistant) {
  // The new-chart row of VMP_PARAM holds 'ancien' so that it can be seen to be replaced. The three
  // other tables have a classic row only.
  SQLFichier(Revision,
             "INSERT INTO VMP_PARAM (VP_UTIL_NPC, VP_PROVISION, VP_DOTATION, VP_REPRISE, VP_PRODUIT) VALUES "
             "(0, '590', '6866', '7866', '767'), (1, 'ancien', NULL, NULL, NULL);"
             "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_EMP_ETAB_CREDIT, EPC_UTIL_CPT_EMP) VALUES (0, '164', 1);"
             "INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_PARAM_IMPOT_TP, CET_TAUX_PLAF) VALUES (0, '63511', 1.5);"
             "INSERT INTO FRAISFI_PARAM (FRAISFI_UTIL_NPC, FRAISFI_EXPL_RAC, FRAISFI_EXPL_TYP) VALUES (0, '627', 2)");
  for (int passage = 0; passage < 2; ++passage) {
    LancerCompta("TMajORI_NPC");
    EXPECT_EQ(Erreurs(), "");
    TFichierBrut revision(Revision);
    // The flag column separates the two charts. Each table must hold exactly one new-chart row
    // after each pass, including the tables the test put nothing into.
    for (const auto& [table, drapeau] : std::vector<std::pair<std::string, std::string>>{
             {"VMP_PARAM", "VP_UTIL_NPC"}, {"EMPRUNT_PARAM_COMPTE", "EPC_UTIL_NPC"}, {"PROVCP_CPT", "PROVCP_UTIL_NPC"},
             {"REM_A_PAYER_CPT", "REM_UTIL_NPC"}, {"RTTCOMP_CPT", "RTTCOMP_UTIL_NPC"}, {"TVTS_PARAM", "TVTS_UTIL_NPC"},
             {"TF_PARAM", "TFP_UTIL_NPC"}, {"TGAP_PARAM", "TGAP_UTIL_NPC"}, {"TVVI_PARAM", "TVVI_UTIL_NPC"},
             {"CHARGE_PARAM_COMPTE", "CPC_UTIL_NPC"}, {"CET_PARAM", "CET_UTIL_NPC"}, {"TIC_PARAM", "TIC_UTIL_NPC"},
             {"FRAISFI_PARAM", "FRAISFI_UTIL_NPC"}, {"SUB_PARAM_COMPTE", "SPC_UTIL_NPC"}})
      EXPECT_EQ(revision.SQL("SELECT COUNT(*) FROM " + table + " WHERE " + drapeau + " <> 0"), "1") << table;
  }
  TFichierBrut revision(Revision);
  // The new row starts from the classic one: 590, 6866 and 7866 are carried over, 767 becomes
  // 7673, and the charge account 6673 is added.
  EXPECT_EQ(revision.SQL("SELECT VP_PROVISION || '/' || VP_DOTATION || '/' || VP_REPRISE || '/' || VP_PRODUIT || "
                         "'/' || VP_CHARGE FROM VMP_PARAM WHERE VP_UTIL_NPC <> 0"),
            "590/6866/7866/7673/6673");
  // The classic row is only read from: its product account is still 767.
  EXPECT_EQ(revision.SQL("SELECT VP_PRODUIT FROM VMP_PARAM WHERE VP_UTIL_NPC = 0"), "767");
  // The flag is compared with 0 because only its truth matters, not the number it is stored as.
  // 164 and the flag are copied, and 1648 comes from the step.
  EXPECT_EQ(revision.SQL("SELECT EPC_EMP_ETAB_CREDIT || '/' || (EPC_UTIL_CPT_EMP <> 0) || '/' || EPC_INT_ETAB_CREDIT "
                         "FROM EMPRUNT_PARAM_COMPTE WHERE EPC_UTIL_NPC <> 0"),
            "164/1/1648");
  // The decimal rate must come across as 1.5, neither rounded nor cut at the separator.
  EXPECT_EQ(revision.SQL("SELECT CET_PARAM_IMPOT_TP || '/' || CET_TAUX_PLAF || '/' || CET_PARAM_DEGREV_IMPOT FROM "
                         "CET_PARAM WHERE CET_UTIL_NPC <> 0"),
            "63511/1.5/7584");
  // Type 2 is copied from the classic row, while the bank's type and root, absent there, are set
  // to 0 and 512.
  EXPECT_EQ(revision.SQL("SELECT FRAISFI_EXPL_TYP || '/' || FRAISFI_BANQ_TYP || '/' || FRAISFI_BANQ_RAC FROM "
                         "FRAISFI_PARAM WHERE FRAISFI_UTIL_NPC <> 0"),
            "2/0/512");
  // Without classic row: empty accounts beside the new chart's own.
  EXPECT_EQ(revision.SQL("SELECT '[' || TIC_PARAM_CPT_CHARGE || ']/' || TIC_PARAM_CPT_CHARGE_APAYER FROM TIC_PARAM"),
            "[]/44812");
}

TEST_F(NouveauPlan, RacinesDeLaTaxeDApprentissageEtDuNouveauPlan) {
  // The three rows differ only by the sequence of roots. 6312 becomes 6333 only where 6335 follows
  // it on the next line; alone, or after 6335, it stays.
  SQLFichier(Revision, "INSERT INTO TA_PARAM (TAP_RAC_CHG) VALUES ('6312' || char(13, 10) || '6335'), ('6312'), "
                       "('6335' || char(13, 10) || '6312')");
  LancerCompta("TMajTaxeApprentissageNPC");
  EXPECT_EQ(Erreurs(), "");
  // The line breaks are shown as "+" and the rows are read in insertion order, so each result
  // faces its input.
  EXPECT_EQ(SQLFichier(Revision, "SELECT replace(TAP_RAC_CHG, char(13, 10), '+') FROM TA_PARAM ORDER BY rowid"),
            "6333+6335|6312|6335+6312");

  SQLFichier(Commun, "INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC, RR_LIB) VALUES ('X1', 'BIC', '401', 'F'), "
                     "('X2', 'BNC', '512', 'Banque'), ('X3', 'AGR', '31', 'Appros')");
  // The AGR and BNC roots are copied as they are, and the BIC root 401 is not. The second expected
  // text has each copied root twice: this step adds its rows at every run, unlike most steps here.
  // Rows without a label are left out of the comparison.
  for (const char* attendu : {"AGR:31:Appros|BNC:512:Banque", "AGR:31:Appros|AGR:31:Appros|BNC:512:Banque|BNC:512:Banque"}) {
    LancerCompta("TMajRacineReferenceNPC");
    EXPECT_EQ(Erreurs(), "");
    EXPECT_EQ(SQLFichier(Commun, "SELECT PR_CODE || ':' || RR_RAC || ':' || RR_LIB FROM RACINE_REFERENCE_NPC WHERE RR_LIB "
                                 "IS NOT NULL ORDER BY PR_CODE, RR_RAC"),
              attendu);
  }
}

TEST_F(NouveauPlan, DossierDuPlanNotarialSansNouveauPlan) {
  SQLFichier(Compta, "UPDATE PARAMETRE_COMPTA SET PAR_UTIL_NPC = 1; INSERT INTO PARAMETRE_COMPTA (PAR_UTIL_NPC) VALUES (1);"
                     "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS) VALUES ('ANC202206', 1), ('AUTRE', 1)");
  // The BIC case comes first because it must change nothing: the flag and the ANC202206 row are
  // then still there for the notarial case.
  for (const char* plan : {"BIC", "NOT"}) {
    DataModuleBDDCommun().EnregDossier().PR_CODE = plan;
    LancerCompta("TMajDesactiverNPCDossierNOT");
    EXPECT_EQ(Erreurs(), "");
    // For plan "NOT" the new-chart flag is cleared and ANC202206 deleted, while the unrelated code
    // AUTRE is kept.
    const bool notarial = std::string(plan) == "NOT";
    EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) FROM PARAMETRE_COMPTA WHERE PAR_UTIL_NPC <> 0"), notarial ? "0" : "1") << plan;
    EXPECT_EQ(SQLFichier(Compta, "SELECT GROUP_CONCAT(EC_CODE) FROM (SELECT EC_CODE FROM EXTRA_COMPTABLE ORDER BY EC_CODE)"),
              notarial ? "AUTRE" : "ANC202206,AUTRE");
  }
  // The dossier record is shared by the tests of the process; a plan left at "NOT" would change
  // the steps run later.
  DataModuleBDDCommun().EnregDossier().PR_CODE.clear();
}

TEST_F(CategoriesEtPlafonds, MenusComplementairesDuRepertoireCommun) {
  // Only the payroll menu: positions from 1, payroll entries; blank lines at the end lose nothing.
  Ecrire("commun/complementpaie.kel", pagescode::VersANSI("#Calculatrice=calc.exe\r\n\r\n  \"Bloc-notes\" = \"notepad.exe\"\r\n"
                                                          "Sans commande\r\nÉtats=etats.exe /p=1\r\n\r\n  \r\n"));
  Ecrire("commun/Jet.kel", "x");
  Ecrire("commun/accessvr.kel", "x");
  for (int passage = 0; passage < 2; ++passage) {
    // The menu step runs before the step that deletes .kel files, so the menu file is read first.
    LancerCompta("TMajMenuComplementaireNivCommun");
    LancerCompta("TMajSupprFicKEL");
    EXPECT_EQ(Erreurs(), "");
    // Each line is cut at its first "=", so "etats.exe /p=1" stays whole; a line without "=" gets
    // an empty command, and spaces and quotes around the parts are removed. A leading "#" makes
    // the entry inactive: "00" for Calculatrice against "10" for the others, the second digit
    // being the accounting mark.
    EXPECT_EQ(SQLFichier(Commun, "SELECT MCOMP_ORDRE || '|' || MCOMP_LIBELLE || '|' || MCOMP_COMMANDE || '|' || "
                                 "(MCOMP_ACTIF <> 0) || (MCOMP_COMPTA <> 0) FROM MENU_COMPLEMENTAIRE ORDER BY MCOMP_ORDRE"),
              "1|Calculatrice|calc.exe|00|2|Bloc-notes|notepad.exe|10|3|Sans commande||10|4|États|etats.exe /p=1|10");
  }
  // The deletion does not take every .kel file: the payroll menu file must remain, since its
  // entries are loaded again below.
  EXPECT_FALSE(std::filesystem::exists(Chemin("commun/Jet.kel")));
  EXPECT_FALSE(std::filesystem::exists(Chemin("commun/accessvr.kel")));

  // Both files, accounting first; a commons already holding entries is left as it is.
  SQLFichier(Commun, "DELETE FROM MENU_COMPLEMENTAIRE");
  Ecrire("commun/complementcompta.kel", pagescode::VersANSI("Balance=bal.exe\r\n"));
  LancerCompta("TMajMenuComplementaireNivCommun");
  // Sorting by MCOMP_CODE gives the order of insertion, the accounting entry and then the payroll
  // ones. Positions restart at 1 for each file, hence "1Balance1" followed by "1Calculatrice0",
  // where the last digit is the accounting mark.
  EXPECT_EQ(SQLFichier(Commun, "SELECT MCOMP_ORDRE || MCOMP_LIBELLE || (MCOMP_COMPTA <> 0) FROM MENU_COMPLEMENTAIRE ORDER BY "
                               "MCOMP_CODE"),
            "1Balance1|1Calculatrice0|2Bloc-notes0|3Sans commande0|4États0");
}

}  // namespace
