// The steps of the booklet and tax-form models on a dossier accounting base of the folder "1 D1" made from
// the structure file, with the commons holding the dossier row and the delivered booklet base holding the
// statement labels; the firm steps on files of the commons folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/migration/EtapesModeles.h"
#include "booklet/SelectionsModele.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "structures/U_BaseLivree.h"

using namespace kel;

namespace {

// gtest builds a new fixture object per test, so changes one test makes to its bases do not reach
// the next. A step receives just the path of the accounting base and has to reach the rest itself:
// the dossier row through the connected commons, the labels through the open booklet connection.
// SQLFichier hands rows back joined by "|", which is how the expected strings are to be read.
class EtapesModeles : public TEspaceMiseAJour {
protected:
  EtapesModeles() {
    EcrireStructure("C_COMMUN");
    EcrireStructure("D_COMPTA");
    Commun = CreerBase("C_COMMUN", 2);
    // The codes '1' and 'D1' agree with the folder name "1 D1". Without this row a model step
    // stops with "non trouvé". PR_CODE 'AGR' is what makes the 2013 step lay out the OGBA pages;
    // another test changes it to 'IS' and gets none.
    SQLFichier(Commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE) VALUES ('1', 'D1', 'AGR')");
    InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), Commun, false);
    Compta = CreerBase("D_COMPTA", 3);
    const std::string plaq =
        GenererBaseLivree(std::string(KEL_STRUCTURES_DIR) + "/DB_C_PLAQVR.STRUCT", Chemin("plaq"));
    // These four codes are the ones with a label in this base. A looked-up code without a row here
    // comes out as "?", and several expected strings depend on that, so a label added here can
    // change them.
    SQLFichier(plaq, "INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('C2072C8', 'Annexe 8'), ('C2072C5', 'Annexe 5'), "
                     "('OGBA00', 'OG page 0'), ('C2072C9', 'Annexe 9')");
    Plaquette = KELBdd::CreerConnexion(plaq, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  }
  // The commons connection belongs to the data module and not to the fixture, so it has to be
  // closed by hand before another test opens it on a new file. Plaquette is tested first because
  // one test has already closed and reset it.
  ~EtapesModeles() override {
    if (Plaquette) Plaquette->Close();
    DataModuleBDDCommun().DatabaseC_COMMUN().Close();
  }
  void Lignes(const std::string& Valeurs) {
    SQLFichier(Compta, "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES " + Valeurs);
  }
  // The order by IM_CODE shows the order of lines in the model, which differs from the position
  // stored inside each SELECTION line. Tests can therefore check the two separately.
  std::string Modele(int Mod) {
    return SQLFichier(Compta, "SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = " + std::to_string(Mod) +
                                  " ORDER BY IM_CODE");
  }
  // Runs a step directly, without script or version check, so the same step can be repeated on one
  // base and its exception reaches the test.
  template <typename Etape>
  void Lancer() {
    Etape etape;
    etape.Param = Compta;
    etape.Executer();
  }
  std::string Commun, Compta;
  std::unique_ptr<TKELDataBase> Plaquette;
};

TEST(SelectionsModele, ChampsDeLaLigne) {
  // The position is the fifth field counted by semicolons. An empty field and a line that ends too
  // early both give "0", so the caller gets a number in these cases too.
  EXPECT_EQ(PositionSelection("SELECTION=X;Lib;-1;-1;7;;Vrai"), "7");
  EXPECT_EQ(PositionSelection("SELECTION=X;Lib;-1;-1;;;Vrai"), "0");
  EXPECT_EQ(PositionSelection("SELECTION=X;Lib"), "0");
  EXPECT_EQ(CodeSelection("SELECTION=C2072CA1_I°12_p3;Lib;x=y"), "C2072CA1_I°12_p3");
  // LigneSelection writes the full tail of the line. Steps that rebuild a line therefore also
  // normalise a short one or one ending in "Faux".
  EXPECT_EQ(LigneSelection("C", "L", "3"), "SELECTION=C;L;-1;-1;3;;Vrai;;;Vrai");
}

TEST_F(EtapesModeles, Formulaire2079CIOPRenumeroteParScript) {
  // Model 1 holds a page with the prefix "C2079CIOP2_", an unrelated TITRE line and gaps in the
  // positions (4, 5, 9). Model 2 has no such page but still receives the new ones, so one old page
  // in the base is enough to have both models reworked.
  Lignes("(1, 1, 'SELECTION=C2079CIOP1;Page 1;-1;-1;4;;Vrai;;;Vrai'), (2, 1, 'SELECTION=C2079CIOP2_A;Ancienne;-1;-1;5'),"
         "(3, 1, 'TITRE=gardé'), (4, 1, 'SELECTION=C2079CIOPANN;Annexe;x;y;9;;Faux'),"
         "(5, 2, 'SELECTION=C2079CIOP1;Seule;-1;-1;0;;Vrai;;;Vrai')");
  // One line of the script, as the release delivers it.
  EcrireScript("D_COMPTA", "D_COMPTA=4\n#4\nEXE=TMajInfosModele2079CIOP\n");
  MettreAJour("D_COMPTA", 3);
  EXPECT_EQ(Rapport().find("->"), std::string::npos) << Rapport();
  const std::string p3 = "SELECTION=C2079CIOPP3;2079CIOP - Ct d'impôt IOM secteur productif Page 2;-1;-1;";
  const std::string soc = "SELECTION=C2079CIOPP3_DET1;2079CIOP - Détail liste des sociétés;-1;-1;";
  const std::string ass = "SELECTION=C2079CIOPP3_DET2;2079CIOP - Détail liste des associés;-1;-1;";
  // Positions restart at 0 and ignore the stored values: 4 becomes 0, the annex goes from 9 to 1,
  // and the three added pages take 2, 3 and 4. TITRE, third at first, now comes first because the
  // selection lines end up with higher IM_CODE values.
  const std::string attendu1 = "TITRE=gardé|SELECTION=C2079CIOP1;Page 1;-1;-1;0;;Vrai;;;Vrai|"
                               "SELECTION=C2079CIOPANN;Annexe;-1;-1;1;;Vrai;;;Vrai|" +
                               p3 + "2;;Vrai;;;Vrai|" + soc + "3;;Vrai;;;Vrai|" + ass + "4;;Vrai;;;Vrai";
  const std::string attendu2 = "SELECTION=C2079CIOP1;Seule;-1;-1;0;;Vrai;;;Vrai|" + p3 + "1;;Vrai;;;Vrai|" + soc +
                               "2;;Vrai;;;Vrai|" + ass + "3;;Vrai;;;Vrai";
  EXPECT_EQ(Modele(1), attendu1);
  EXPECT_EQ(Modele(2), attendu2);
  // No page "C2079CIOP2_" any more: a second run changes nothing.
  Lancer<TMajInfosModele2079CIOP>();
  EXPECT_EQ(Modele(1), attendu1);
  EXPECT_EQ(Modele(2), attendu2);
}

TEST_F(EtapesModeles, CodesEtatsDuDossierEtDuCabinet) {
  Lignes("(1, 1, 'SELECTION=AGB_TSIG;Soldes;-1;-1;0;;Vrai;;;Vrai')");
  // Only the code between "SELECTION=" and the first semicolon changes; label, position and tail
  // stay as they were.
  Lancer<TMajRemplacerEtaCodeInfosModeleDossier>();
  EXPECT_EQ(Modele(1), "SELECTION=BA_TSIG;Soldes;-1;-1;0;;Vrai;;;Vrai");

  EcrireStructure("C_COMPTA");
  const std::string cabinet = Chemin("commun/C_COMPTA.MDB");
  std::filesystem::create_directories(Chemin("commun"));
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), cabinet);
  // The label of 80 characters checks that a long line survives the replacement uncut while the
  // code itself changes length.
  SQLFichier(cabinet, "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES "
                      "(1, 3, 'SELECTION=ASS_ESMS_CONTRIB;" + std::string(80, 'C') + ";-1;-1;2;;Vrai;;;Vrai')");
  // Param still names the dossier base, so the step has to find the firm's file in the commons
  // folder on its own.
  Lancer<TMajRemplacerEtaCodeInfosModeleCommun>();
  EXPECT_EQ(SQLFichier(cabinet, "SELECT IM_INFO FROM INFOS_MODELE"),
            "SELECTION=OSBL_CVN;" + std::string(80, 'C') + ";-1;-1;2;;Vrai;;;Vrai");
}

TEST_F(EtapesModeles, CodesEtatsDesMisesEnPagePersonnelles) {
  EcrireStructure("C_PLAQPERS");
  const std::string pers = Chemin("commun/C_PLAQPERS.MDB");
  std::filesystem::create_directories(Chemin("commun"));
  CreerBaseDepuisStructureCopie(StructureLivree("C_PLAQPERS"), pers);
  // AGB_RES is the special case: one old statement becomes two, BA_CR1 and BA_CR2. Sequence A has
  // it in the middle, and sequence B has it last with a gap in the order values (1, then 5).
  SQLFichier(pers, "INSERT INTO ETAT_REGROUPEMENT (ER_ORDRE, ETA_CODE) VALUES (1, 'AGB_RES'), (2, 'AGB_CC');"
                   "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES "
                   "(1, 'A', 'AGB_ACT', 1), (2, 'A', 'AGB_RES', 2), (3, 'A', 'AUTRE', 3),"
                   "(4, 'B', 'ASS_ESMS_CONTRIB', 1), (5, 'B', 'AGB_RES', 5)");
  Lancer<TMajChangerEtaCodePlaqPers>();
  // In a grouping AGB_RES simply becomes BA_CR1; no BA_CR2 row is added here.
  EXPECT_EQ(SQLFichier(pers, "SELECT ETA_CODE FROM ETAT_REGROUPEMENT ORDER BY ER_ORDRE"), "BA_CR1|BA_CC");
  // BA_CR1 takes the old place and BA_CR2 goes to the end of its own sequence, at the highest
  // order plus one: 3 + 1 = 4 in A and 5 + 1 = 6 in B. Rows already there keep their order values.
  EXPECT_EQ(SQLFichier(pers, "SELECT ENC_CODE || ':' || EE_ORDRE || ':' || ETA_CODE FROM ETAT_ENCHAINEMENT "
                             "ORDER BY ENC_CODE, EE_ORDRE"),
            "A:1:BA_ACT|A:2:BA_CR1|A:3:AUTRE|A:4:BA_CR2|B:1:OSBL_CVN|B:5:BA_CR1|B:6:BA_CR2");
}

TEST_F(EtapesModeles, AncienDetail2072C10) {
  const std::string fichier = Chemin("dossiers/1 D1/2072C10_DET1-1_2021.det");
  // The file goes only when its second line is exactly 38 semicolons, with either line ending. The
  // cases with 37 and 39 fix the count, and the last one shows that the same text on the first
  // line does not qualify.
  const struct {
    std::string Contenu;
    bool Supprime;
  } cas[] = {
      {"entete\r\n" + std::string(38, ';') + "\r\nsuite\r\n", true},
      {"entete\n" + std::string(38, ';') + "\n", true},
      {"entete\r\n" + std::string(37, ';') + "\r\n", false},
      {"entete\r\n" + std::string(39, ';') + "\r\n", false},
      {std::string(38, ';') + "\r\n", false},
  };
  for (const auto& c : cas) {
    // The file is written again for each case because the previous one may have deleted it.
    Ecrire("dossiers/1 D1/2072C10_DET1-1_2021.det", c.Contenu);
    Lancer<TMajSupp2072C10>();
    EXPECT_EQ(!std::filesystem::exists(fichier), c.Supprime) << c.Contenu;
  }
  // With the file gone the step must simply pass; an exception here would fail the test.
  std::filesystem::remove(fichier);
  Lancer<TMajSupp2072C10>();
}

TEST_F(EtapesModeles, Model2013PagesOGEtAnnexes2072) {
  // In model 2 the new C8 detail gets position 8, which is the 7 of the last remaining line plus
  // one. It follows neither the highest position (8, which would give 9) nor the removed
  // C2072C6_DET3 line (9, which would give 10).
  Lignes("(1, 1, 'SELECTION=OGBA01;Ancienne;-1;-1;3;;Vrai;;;Vrai'), (2, 1, 'SELECTION=OGBA02;Ancienne;-1;-1;4'),"
         "(3, 2, 'SELECTION=C2072C4_DET2;Ancien 4;-1;-1;6;;Vrai;;;Vrai'),"
         "(4, 2, 'SELECTION=C2072C4_DET2;Second;-1;-1;8;;Vrai;;;Vrai'),"
         "(5, 2, 'SELECTION=C2072C5;Périmé;-1;-1;7;;Faux;x;y;Faux'), (6, 2, 'SELECTION=C2072C6_DET3;x;-1;-1;9')");
  Lancer<TMajModel2013>();
  // An AGR dossier: the 22 pages from position 1 ("OGBA03_DET1" fifth and last), labels from the statements.
  const std::string og = Modele(1);
  EXPECT_EQ(og.substr(0, og.find('|')), "SELECTION=OGBA00;OG page 0;-1;-1;1;;Vrai;;;Vrai");
  EXPECT_NE(og.find("SELECTION=OGBA03_DET1;?;-1;-1;5;;Vrai;;;Vrai|"), std::string::npos) << og;
  EXPECT_EQ(og.substr(og.rfind('|') + 1), "SELECTION=OGBA03_DET1;?;-1;-1;22;;Vrai;;;Vrai");
  // 21 separators mean 22 lines, so the two old OGBA lines were replaced and not kept beside the
  // new pages.
  EXPECT_EQ(std::count(og.begin(), og.end(), '|'), 21);
  // Only the first 2072 C4 detail becomes C8; the C8 detail follows the last selection line.
  EXPECT_EQ(Modele(2), "SELECTION=C2072C8;Annexe 8;-1;-1;6;;Vrai;;;Vrai|"
                       "SELECTION=C2072C4_DET2;Second;-1;-1;8;;Vrai;;;Vrai|"
                       "SELECTION=C2072C5;Annexe 5;-1;-1;7;;Vrai;;;Vrai|"
                       "SELECTION=C2072C8_DET1;?;-1;-1;8;;Vrai;;;Vrai");
}

TEST_F(EtapesModeles, Model2013RegimeSansPagesOG) {
  SQLFichier(Commun, "UPDATE DOSSIER SET PR_CODE = 'IS'");
  Lignes("(1, 1, 'TITRE=x'), (2, 1, 'SELECTION=OGBIC01;Ancienne;-1;-1;3;;Vrai;;;Vrai')");
  Lancer<TMajModel2013>();
  // The old OG page is removed even though this regime gets no new ones, and a line that is not a
  // selection is left alone.
  EXPECT_EQ(Modele(1), "TITRE=x");
}

TEST_F(EtapesModeles, Model2014AjouteAChaquePassage) {
  // Model 1 has the C8 detail and gains a C2072C9 line on each run, at the last position plus one:
  // 3, then 4. Model 2 lacks that detail and just has its C2072C5 line rebuilt with the current
  // label.
  Lignes("(1, 1, 'SELECTION=C2072C8_DET1;Détail;-1;-1;2;;Vrai;;;Vrai'), (2, 2, 'SELECTION=C2072C5;Ancien;-1;-1;4')");
  Lancer<TMajModel2014>();
  Lancer<TMajModel2014>();
  EXPECT_EQ(Modele(1), "SELECTION=C2072C8_DET1;Détail;-1;-1;2;;Vrai;;;Vrai|SELECTION=C2072C9;Annexe 9;-1;-1;3;;Vrai;;;Vrai|"
                       "SELECTION=C2072C9;Annexe 9;-1;-1;4;;Vrai;;;Vrai");
  EXPECT_EQ(Modele(2), "SELECTION=C2072C5;Annexe 5;-1;-1;4;;Vrai;;;Vrai");
}

// Nothing holds the booklet base's alias (the update runs before any booklet window): the delivered base of
// the Base folder gives the labels, and the alias is free again after the step.
TEST_F(EtapesModeles, LibellesDeLaPlaquetteLivreeSansConnexion) {
  Plaquette->Close();
  Plaquette.reset();
  // The accounting program keeps its per-user copies of the delivered bases.
  struct TAppliGarde {
    // AppliEnCours returns a reference to shared state. Restoring it in a destructor also covers
    // an exception thrown by the step, so later tests do not run as the accounting program.
    TAppli Avant = AppliEnCours();
    ~TAppliGarde() { AppliEnCours() = Avant; }
  } garde;
  AppliEnCours() = TAppli{aCompta};
  const std::string livree =
      GenererBaseLivree(std::string(KEL_STRUCTURES_DIR) + "/DB_C_PLAQVR.STRUCT", Chemin("prog/Base"));
  // This label exists only in the base under prog/Base, not in the fixture's one, so finding it in
  // the result proves which file was read. C2065TER_MERE has no row and becomes "?".
  SQLFichier(livree, "INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('C2065TER3', 'Annexe 2065 ter n°3')");
  Lignes("(1, 1, 'SELECTION=C2065TER3;Ancien;-1;-1;2'), (2, 1, 'SELECTION=C2065TER_MERE;Ancien;-1;-1;3')");
  Lancer<TMajModel2015>();
  EXPECT_EQ(Modele(1), "SELECTION=C2065TER3;Annexe 2065 ter n°3;-1;-1;2;;Vrai;;;Vrai|"
                       "SELECTION=C2065TER_MERE;?;-1;-1;3;;Vrai;;;Vrai");
  const TKELDataBase* alias = TKELDataBase::ChercherDataBase("DB_C_PLAQVR");
  // The alias may stay registered as long as it is not connected; an open one would stand in the
  // way of the next connection under that name.
  EXPECT_TRUE(alias == nullptr || !alias->Connected());
}

TEST_F(EtapesModeles, Model2016LibellesEtPagesSupprimees) {
  // The cut to nine applies to characters, not bytes: "Numéro SI" is nine characters but ten bytes
  // in UTF-8. The SIRET row with two digits after the degree sign keeps its full label, while the
  // one with three is cut.
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_LIB) VALUES ('72CA81°123SIRET', 'Numéro SIRET long'),"
                     "('72CA81°12SIRET', 'Numéro SIRET long'), ('72CA2°001L7X', 'Libellé très long')");
  // The S1 pages with "°123" and with "12" are both removed, but the one with "1234" stays, which
  // bounds the pattern. C2072CA1_I12_p3 is kept and rebuilt, and C2079FCEM1 survives until the
  // April step.
  Lignes("(1, 1, 'SELECTION=C2072SA1_I°123_P2;x;-1;-1;1'), (2, 1, 'SELECTION=C2072SA1_I12_P2;x;-1;-1;2'),"
         "(3, 1, 'SELECTION=C2072CA1_I12_p3;Vieux;-1;-1;3;;Faux'), (4, 1, 'SELECTION=C2072S6;x;-1;-1;4'),"
         "(5, 1, 'SELECTION=C2079FCEM1;x;-1;-1;5'), (6, 1, 'SELECTION=C2072SA1_I1234_P2;gardée;-1;-1;6')");
  Lancer<TMajModel2016>();
  EXPECT_EQ(SQLFichier(Compta, "SELECT EC_LIB FROM EXTRA_COMPTABLE ORDER BY EC_CODE"),
            "Libellé t|Numéro SI|Numéro SIRET long");
  EXPECT_EQ(Modele(1), "SELECTION=C2072CA1_I12_p3;?;-1;-1;3;;Vrai;;;Vrai|SELECTION=C2079FCEM1;x;-1;-1;5|"
                       "SELECTION=C2072SA1_I1234_P2;gardée;-1;-1;6");
  Lancer<TMajModel042016>();
  EXPECT_EQ(Modele(1), "SELECTION=C2072CA1_I12_p3;?;-1;-1;3;;Vrai;;;Vrai|SELECTION=C2072SA1_I1234_P2;gardée;-1;-1;6");
}

TEST_F(EtapesModeles, DossierInconnuDesCommuns) {
  SQLFichier(Commun, "DELETE FROM DOSSIER");
  Lignes("(1, 1, 'SELECTION=OGBA01;x;-1;-1;3')");
  // The dossier lookup must fail before anything is written, which is why the model is read again
  // after the exception.
  try {
    Lancer<TMajModel042016>();
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("non trouvé"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Modele(1), "SELECTION=OGBA01;x;-1;-1;3");
}

}  // namespace
