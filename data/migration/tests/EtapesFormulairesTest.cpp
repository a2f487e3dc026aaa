// The steps of the tax forms 2036 and 2072 and of the files beside the bases, run through a one-line update
// script on the accounting base of the dossier "1 D1", its detail files and the year's models written by
// each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "booklet/FichierDetail.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELZip.h"

using namespace kel;

namespace {

class EtapesFormulaires : public TEspaceDossierCompta {
protected:
  explicit EtapesFormulaires(const std::string& Profil = "BIC") : TEspaceDossierCompta(Profil) {
    ParametrageCommun().RepEtat = Chemin("etats");
  }
  ~EtapesFormulaires() override { ParametrageCommun().RepEtat.clear(); }
  std::string Codes(const std::string& Colonne = "EC_CODE") {
    return SQLFichier(Compta, "SELECT " + Colonne + " FROM EXTRA_COMPTABLE ORDER BY EC_CODE");
  }
  std::string Detail(const std::string& Nom) { return Chemin("dossiers/1 D1/" + Nom); }
  std::vector<std::string> Lignes(const std::string& Nom) { return LireFichierDetail(Detail(Nom)).Lignes; }
  void EcrireDetail(const std::string& Nom, const std::string& Texte) {
    Ecrire("dossiers/1 D1/" + Nom, pagescode::VersANSI(Texte));
  }
};

class FormulairesSCI : public EtapesFormulaires {
protected:
  FormulairesSCI() : EtapesFormulaires("SCI") {}
};

// ---- Form 2036 ------------------------------------------------------------------------------------------

TEST_F(EtapesFormulaires, DetailsDuFormulaire2036) {
  // Nothing on line 1 of the first numbered page: no file, whatever the other lines hold.
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES "
                     "('S362311', 0, 'Premier', NULL), ('S365101', 0, NULL, 5)");
  LancerCompta("TMaj2036DET");
  EXPECT_FALSE(std::filesystem::exists(Detail("20362_DET2-1_2010.det")));
  EXPECT_FALSE(std::filesystem::exists(Detail("20363_DET1-1_2010.det")));

  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES "
                     "('36°0012311', 0, 'Martin', NULL), ('36°0012312', 0, 'IS', NULL), ('36°0012314', 0, NULL, 1200.5), "
                     "('36°0012317', 0, 'Gérant', NULL), ('36°0012318', 0, '1 rue Haute', NULL), "
                     "('36°0022335', 1, NULL, 9), ('36°0062383', 0, NULL, 0), "
                     "('36°0015101', 0, NULL, 10), ('36°0015123', 0, NULL, 2.25), ('36°0065823', 0, NULL, 7)");
  LancerCompta("TMaj2036DET");
  EXPECT_EQ(Erreurs(), "");
  const std::vector<std::string> repartition = Lignes("20362_DET2-1_2010.det");
  ASSERT_EQ(repartition.size(), 4u);
  EXPECT_EQ(repartition[0].rfind("Merci d'utiliser le bouton Saisie du détail de la répartition du résultat, en "
                                 "interaction du cerfa 2036 #(N° Associé) NUM TEXT(3);",
                                 0),
            0u);
  EXPECT_EQ(repartition[0].substr(repartition[0].size() - 38), "(Plus-value à long terme) -PV DOUBLE;");
  EXPECT_EQ(repartition[1], "1;Premier;;;;;;;;0;0;0;0");
  EXPECT_EQ(repartition[2], "9;Martin;Gérant;;1 rue Haute;;;;IS;0;1200,5;0;0");
  EXPECT_EQ(repartition[3], "56;;;;;;;;;0;0;0;0");
  // Written in the ANSI code page, lines ended by CRLF.
  EXPECT_NE(Lire(Detail("20362_DET2-1_2010.det")).find("9;Martin;G\xE9rant;;1 rue Haute;;;;IS;0;1200,5;0;0\r\n"),
            std::string::npos);
  const std::string zeros = ";0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0";
  EXPECT_EQ(Lignes("20363_DET1-1_2010.det"),
            (std::vector<std::string>{
                "Merci d'utiliser le bouton Saisie du détail des dépenses, en interaction du cerfa 2036 #(Rbst exo TVA) "
                "TVA TEXT(1)!X;(N° Associé) NUM TEXT(3);(Achats) -AC DOUBLE;(Salaires) -SAL DOUBLE;(Charges sociales) "
                "-CH DOUBLE;(Taxes foncières) -TAX DOUBLE;(Taxes sur salaires) -TAS DOUBLE;(Autres impôts) -POT "
                "DOUBLE;(Loyers) -LOY DOUBLE;(Location) -LOC DOUBLE;(Entretien) -ENT DOUBLE;(Personnel) -PERS "
                "DOUBLE;(Matériel) -MAT DOUBLE;(Chauffage) -CHA DOUBLE;(Honoraires) -HON DOUBLE;(Assurances) -ASS "
                "DOUBLE;(Vehicules) -VEH DOUBLE;(Autres frais de déplacement) -DEP DOUBLE;(Frais de réception) -REC "
                "DOUBLE;(Fournitures) -FOU DOUBLE;(Frais d'actes) -ACT DOUBLE;(Cotisations) -COT DOUBLE;(Autres frais "
                "de gestion) -GES DOUBLE;(Frais financiers) -FIN DOUBLE;(Amortissements) -AMO DOUBLE;",
                ";1;5" + zeros + ";0", ";9;10" + zeros + ";2,25", ";56;0" + zeros + ";7"}));

  // An existing file is never written again; the other one still is when it is missing.
  std::filesystem::remove(Detail("20363_DET1-1_2010.det"));
  SQLFichier(Compta, "UPDATE EXTRA_COMPTABLE SET EC_LIB = 'Durand' WHERE EC_CODE = '36°0012311'");
  LancerCompta("TMaj2036DET");
  EXPECT_EQ(Lignes("20362_DET2-1_2010.det"), repartition);
  EXPECT_EQ(Lignes("20363_DET1-1_2010.det").size(), 4u);
}

TEST_F(EtapesFormulaires, Formulaire2036AuFormat2012) {
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES "
                     "('3623113', 0, 'A1', NULL), ('S362311', 0, 'Nom 1', NULL), ('3623310', 0, NULL, 30), "
                     "('36241', 0, 'x', NULL), ('S365207', 0, NULL, 8), ('36°0523XX', 0, 'vieux', NULL), "
                     "('36°05N1', 0, '1', NULL), ('365NBPAGE', 0, NULL, 4), "
                     "('S362213', 0, NULL, 4), ('S3622D8', 0, 'd', NULL), ('S3622E61', 0, NULL, 6)");
  LancerCompta("TMajRecup2036_2012");
  EXPECT_EQ(Erreurs(), "");
  // The old codes of the pages stay; the codes of the 2012 layout left by an earlier release go first.
  const std::string attendu =
      "3623113:A1|3623310:30.0|36241:x|365NBPAGE:1.0|36°012213:4.0|36°0122D8:d|36°0122E61:6.0|36°0122E62:0.0|"
      "36°012311:Nom 1|36°0123113:A1|36°0123310:30.0|36°01241:x|36°015207:8.0|36°01N1:1|S362213:4.0|S3622D8:d|"
      "S362311:Nom 1|S365207:8.0";
  EXPECT_EQ(Codes("EC_CODE || ':' || IFNULL(EC_LIB, EC_V0)"), attendu);
  // Converted already: a second run changes nothing.
  LancerCompta("TMajRecup2036_2012");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(Codes("EC_CODE || ':' || IFNULL(EC_LIB, EC_V0)"), attendu);
}

// ---- Form 2072 ------------------------------------------------------------------------------------------

TEST_F(EtapesFormulaires, Formulaire2072AuFormat2011) {
  SQLFichier(Compta,
             "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0, EC_REPRISE) VALUES "
             // Read in code order: "SCI_PARTS_NP_A°AB" (no number, yet it takes 01), then partner 01 under its
             // usufruct (02) and its full ownership (03), converted twice; its first share row gives both PART01.
             "('SSCIIA°0103', 0, NULL, 100, 0), ('SCI_PARTS_US_A°01', 0, NULL, 50, 0), "
             "('SSCIIA°01NOM', 0, 'Martin', 0, 0), ('SSCIIA°01CP', 0, '75001', 0, 0), "
             "('SSCIIA°01NUV', 0, NULL, 12.7, 0), ('SSCIIA°01TYV', 0, ' rue ', 0, 0), "
             "('SSCIIA°01LIV', 0, 'Haute ', 0, -1), ('SSCIIA°01XYZ', 0, 'ignoré', 0, 0), "
             "('SCI_PARTS_NP_A°AB', 0, NULL, 5, 0), "
             // Partner 02 of the second kind: its name is a denomination; its address a street name alone.
             "('SSCIIA°0203S', 0, NULL, 10, 0), ('SSCIIA°02NOM', 0, 'SCI Nord', 0, 0), "
             "('SSCIIA°02LIV', 0, 'Grand-Place', 0, 0), ('SSCIIA°0303S', 0, NULL, 0, 0), "
             // Buildings.
             "('SCIP2013B', 0, NULL, 1500, -1), ('SSCI17', 0, 'dix-sept', 0, 0), ('SSCIP2014', 0, NULL, 0, 0)");
  LancerCompta("TMajRecup2072_2011");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT EC_CODE || '=' || IFNULL(EC_LIB, '') || '/' || EC_V0 || '/' || (EC_REPRISE <> 0) "
                               "FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA%' ORDER BY EC_CODE"),
            "72CA1°01R01=/1500.0/1|72CA1°12D12=dix-sept/0.0/0|"
            "72CA21°02ADR=12 rue Haute/0.0/1|72CA21°02CODP=75001/0.0/0|72CA21°02CP=75001/0.0/0|"
            "72CA21°02NOM=Martin/0.0/0|72CA21°02PART01=/50.0/0|72CA21°02VOIE=12 rue Haute/0.0/1|"
            "72CA21°03ADR=12 rue Haute/0.0/1|72CA21°03CODP=75001/0.0/0|72CA21°03CP=75001/0.0/0|"
            "72CA21°03NOM=Martin/0.0/0|72CA21°03PART01=/50.0/0|72CA21°03VOIE=12 rue Haute/0.0/1|"
            "72CA81°01ADR=Grand-Place/0.0/0|72CA81°01DEN=SCI Nord/0.0/0|72CA81°01PART01=/10.0/0|"
            "72CA81°01VOIE=Grand-Place/0.0/0");
  // Converted already: a second run stops at once.
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SSCIP3500', 0, 4)");
  LancerCompta("TMajRecup2072_2011");
  EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA1°04%'"), "0");
}

TEST_F(EtapesFormulaires, BatimentsSansAssocieConvertisAChaquePassage) {
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SSCIP31225', 0, 3)");
  LancerCompta("TMajRecup2072_2011");
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SSCIP3146', 0, 4)");
  LancerCompta("TMajRecup2072_2011");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT EC_CODE || '=' || EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA%' ORDER BY EC_CODE"),
            "72CA1°11D26=3.0|72CA1°12D07=4.0");
}

TEST_F(FormulairesSCI, RegimeFiscalDeLaSCI) {
  const auto regime = [&] { return SQLFichier(Commun, "SELECT IFNULL(DOS_REG_FISC, 'nul') FROM DOSSIER"); };
  const struct {
    const char* Codes;
    const char* Regime;
  } cas[] = {{"", "RS"},
             {"('72CA2172C', 0, 'X')", "RN"},
             {"('72CA2172C', 0, ' ')", "RS"},
             {"('72CA2172C', 0, ''), ('72CA81°01NOM', 0, 'a')", "RN"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Codes);
    SQLFichier(Compta, std::string("DELETE FROM EXTRA_COMPTABLE;") +
                           (*c.Codes ? std::string("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ") + c.Codes
                                     : std::string()));
    LancerCompta("TMajRFSCI");
    EXPECT_EQ(regime(), c.Regime);
  }
  // Another profile: nothing written, even with the form's codes.
  SQLFichier(Commun, "UPDATE DOSSIER SET PR_CODE = 'BIC', DOS_REG_FISC = NULL");
  LancerCompta("TMajRFSCI");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(regime(), "nul");
}

TEST_F(EtapesFormulaires, Details2072ApresLeursModeles) {
  const std::string modele = "Aide#(Numéro) NUM TEXT(3);(Nom) NOM TEXT(20);(Part) -PART DOUBLE;(Neuf) NEUF TEXT(2);|(Récup.) TR";
  Ecrire("etats/2011/2072C4_DET2-1.det", pagescode::VersANSI(modele + "\r\n"));
  Ecrire("etats/2011/2072S3_DET1-1.det", pagescode::VersANSI(modele + "\r\n"));
  Ecrire("etats/2011/2072S3_DET2-1.det", pagescode::VersANSI(modele + "\r\n"));
  // Same header and data already as the model: left as it is, byte for byte.
  const std::string conforme = modele + "\r\n1;A;5;x;\r\n";
  EcrireDetail("2072C4_DET2-1_2011.det", conforme);
  // Old layout, its data by its own header: a column of the model missing, two of the file unknown to the model.
  EcrireDetail("2072S3_DET1-1_2011.det", "Vieux#(Nom) NOM TEXT(20);(Numéro) NUM TEXT(3);(Ancien) OLD TEXT(1);(Part) -PART DOUBLE;"
                                         "(Autre) AUT TEXT(1)\r\nDupont;1;z;50;q\r\nDurand;2\r\n");
  // Its data match neither the model nor its own header: an error, and the files after it are left.
  EcrireDetail("2072C4_DET1-1_2011.det", "Autre#(Nom) NOM TEXT(20)\r\na;b;c\r\n");
  Ecrire("etats/2011/2072C4_DET1-1.det", pagescode::VersANSI(modele + "\r\n"));
  EcrireDetail("2072S3_DET2-1_2011.det", "Vieux#(Nom) NOM TEXT(20)\r\nx\r\n");
  LancerCompta("TMaj2072DET");
  EXPECT_NE(Erreurs().find("Le fichier \"" + Detail("2072C4_DET1-1_2011.det") +
                           "\" comporte trop de différence pour être mis à jour !"),
            std::string::npos);
  EXPECT_EQ(Lire(Detail("2072C4_DET2-1_2011.det")), pagescode::VersANSI(conforme));
  EXPECT_EQ(Lignes("2072S3_DET2-1_2011.det")[0], "Vieux#(Nom) NOM TEXT(20)");

  // A header that differs over data that count as many fields as the model: the model's header, every data
  // line copied as it is.
  EcrireDetail("2072C4_DET1-1_2011.det", "Vieux#(Numéro) NUM TEXT(3);(Adresse) ADR TEXT(20);(Part) -PART DOUBLE;"
                                         "(Neuf) NEUF TEXT(2)\r\n1;12 rue Haute;5;x\r\n2;Grand-Place;;\r\n");
  LancerCompta("TMaj2072DET");
  EXPECT_EQ(Lignes("2072C4_DET1-1_2011.det"),
            (std::vector<std::string>{modele, "1;12 rue Haute;5;x", "2;Grand-Place;;"}));
  EXPECT_EQ(Lignes("2072S3_DET1-1_2011.det"), (std::vector<std::string>{modele, "1;Dupont;50;;", "2;Durand;;;"}));
  EXPECT_EQ(Lignes("2072S3_DET2-1_2011.det"), (std::vector<std::string>{modele, ";x;;;"}));
  // Laid out once, a file stays as it is on a second run; without its year's model a file is not touched.
  const std::string avant = Lire(Detail("2072S3_DET1-1_2011.det"));
  std::filesystem::remove(Chemin("etats/2011/2072C4_DET2-1.det"));
  EcrireDetail("2072C4_DET2-1_2011.det", "Vieux#(Nom) NOM TEXT(20)\r\nx\r\n");
  EcrireDetail("2072S3_DET2-1_2011.det", "");
  LancerCompta("TMaj2072DET");
  EXPECT_EQ(Lire(Detail("2072S3_DET1-1_2011.det")), avant);
  EXPECT_EQ(Lignes("2072S3_DET2-1_2011.det"), (std::vector<std::string>{modele}));
  EXPECT_EQ(Lignes("2072C4_DET2-1_2011.det")[0], "Vieux#(Nom) NOM TEXT(20)");
}

// ---- Definition lines, archive and menus ------------------------------------------------------------------

TEST_F(EtapesFormulaires, LignesDeDefinitionDesDetails) {
  EcrireDetail("2072C3_DET1-1_2017.det", "");
  EcrireDetail("2072s3_det1-1_2016.DET", "Ancienne\r\n1;rue;;\r\n2;place;;\r\n");
  EcrireDetail("2083M4_DET1-1_2015.det", "Ancienne\r\n");
  EcrireDetail("2083M4_DET1-1_2019.det", "Ancienne\r\n1;2\r\n");
  EcrireDetail("2033B_DET2-1_2019.det", "AUT-Réintégrations diverses;entête\r\nAUT-Réintégrations diverses;10\r\n"
                                        "AUT-Réintégrations diverses bis;20\r\nAUT-Réintégrations diverses\r\nAutre;30\r\n");
  LancerCompta("TMajChangeNomChamp2072C3_DET");
  LancerCompta("TMajGestionMotsReserves_DET");
  LancerCompta("TMaj2033B_DET2_1");
  EXPECT_EQ(Erreurs(), "");
  const std::vector<std::string> c3 = Lignes("2072C3_DET1-1_2017.det");
  ASSERT_EQ(c3.size(), 1u);
  EXPECT_NE(c3[0].find("#(Immeuble N°I-) NUM TEXT(3);(Adresse  au 1er janvier de l'année)"), std::string::npos);
  EXPECT_NE(c3[0].find("DED TEXT (90)!@db_c_plaqvr$edi_rf5$edi_lib;(Déduction amortissement)"), std::string::npos);
  EXPECT_TRUE(c3[0].ends_with("|(Récup.) TRecup2072DetailIM"));
  const std::vector<std::string> s3 = Lignes("2072s3_det1-1_2016.DET");
  ASSERT_EQ(s3.size(), 3u);
  EXPECT_NE(s3[0].find("(Adresse au 1er janvier de l'année) ADR TEXT (80)"), std::string::npos);
  EXPECT_EQ(std::vector<std::string>(s3.begin() + 1, s3.end()), (std::vector<std::string>{"1;rue;;", "2;place;;"}));
  EXPECT_EQ(Lignes("2083M4_DET1-1_2015.det"), (std::vector<std::string>{"Ancienne"}));
  const std::vector<std::string> m4 = Lignes("2083M4_DET1-1_2019.det");
  EXPECT_TRUE(m4[0].starts_with("Merci d'utiliser le bouton Liste Informations investissements réalisés"));
  EXPECT_TRUE(m4[0].ends_with("(Montant de la base éligible) -MB DOUBLE;"));
  EXPECT_EQ(m4[1], "1;2");
  EXPECT_EQ(Lignes("2033B_DET2-1_2019.det"), (std::vector<std::string>{"AUT-Réintégrations diverses bis;20", "Autre;30"}));
  EXPECT_FALSE(std::filesystem::exists(Detail("2083M3_DET1-1_2016.det")));
}

TEST_F(EtapesFormulaires, CopieDeSecuriteArchiveeEtMenusDeplaces) {
  Ecrire("dossiers/1 D1/D_COMPTA.AOK", "copie");
  LancerCompta("TMajSauvegarderAOK");
  EXPECT_EQ(Erreurs(), "");
  {
    TEncryptedZipFile zip;
    zip.Open(Chemin("dossiers/1 D1/D_COMPTA.SAVKEL"), zmRead);
    std::string attendu = Chemin("dossiers/1 D1/D_COMPTA.AOK").substr(1);
    ASSERT_EQ(zip.FileNames(), (std::vector<std::string>{attendu}));
    const std::vector<uint8_t> contenu = zip.Read(0);
    EXPECT_EQ(std::string(contenu.begin(), contenu.end()), "copie");
  }
  // An archive already there is kept.
  Ecrire("dossiers/1 D1/D_COMPTA.SAVKEL", "ancienne");
  LancerCompta("TMajSauvegarderAOK");
  EXPECT_EQ(Lire(Chemin("dossiers/1 D1/D_COMPTA.SAVKEL")), "ancienne");

  Ecrire("prog/complementcompta.kel", "menu compta");
  Ecrire("prog/ComplementPaie.kel", "menu paie du programme");
  Ecrire("commun/ComplementPaie.kel", "menu paie");
  LancerCompta("TMajMenuComplementaire");
  EXPECT_EQ(Lire(Chemin("commun/complementcompta.kel")), "menu compta");
  EXPECT_FALSE(std::filesystem::exists(Chemin("prog/complementcompta.kel")));
  EXPECT_EQ(Lire(Chemin("commun/ComplementPaie.kel")), "menu paie");
  EXPECT_TRUE(std::filesystem::exists(Chemin("prog/ComplementPaie.kel")));
  // Nothing left to move: the failed moves are ignored.
  std::filesystem::remove(Chemin("commun/complementcompta.kel"));
  LancerCompta("TMajMenuComplementaire");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_FALSE(std::filesystem::exists(Chemin("commun/complementcompta.kel")));
}

// The commons folder is often on another volume than the programs (a server share): the menu file is moved
// all the same, copied there and taken away from the programs folder.
TEST_F(EtapesFormulaires, MenuDeplaceVersUnRepertoireCommunSurUnAutreVolume) {
  namespace fs = std::filesystem;
  const fs::path ailleurs = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path commun = ailleurs / ("commun-" + fs::path(Chemin("")).parent_path().filename().string());
  fs::create_directories(commun);
  const std::string repCommun = ParametrageCommun().RepCommun;
  Ecrire("prog/complementcompta.kel", "menu compta");
  ParametrageCommun().RepCommun = commun.string();
  LancerCompta("TMajMenuComplementaire");
  ParametrageCommun().RepCommun = repCommun;
  const std::string deplace = Lire((commun / "complementcompta.kel").string());
  std::error_code ec;
  fs::remove_all(commun, ec);
  EXPECT_EQ(deplace, "menu compta");
  EXPECT_FALSE(fs::exists(Chemin("prog/complementcompta.kel")));
  EXPECT_EQ(Erreurs(), "");
}

}  // namespace
