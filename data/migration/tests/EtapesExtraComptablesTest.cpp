// The detail files read and written in their encoding, and the steps on the extra-accounting values and
// detail files of the dossier "1 D1" (accounting base made from the structure file, commons holding the
// dossier row).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/U_KELDAL.h"
#include "data/migration/EtapesExtraComptables.h"
#include "booklet/FichierDetail.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

// Each test seeds the EXTRA_COMPTABLE table or writes detail files in the folder "1 D1", runs one
// migration step through Lancer, then compares codes, lines or raw bytes with the expected result.
// Steps are often run twice, because a second pass over converted data must change nothing. The
// fixture builds the commons with its dossier row first, opens it through the shared data module,
// then creates the accounting base whose path every step receives.
class EtapesExtraComptables : public TEspaceMiseAJour {
protected:
  EtapesExtraComptables() {
    EcrireStructure("C_COMMUN");
    EcrireStructure("D_COMPTA");
    const std::string commun = CreerBase("C_COMMUN", 2);
    SQLFichier(commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE) VALUES ('1', 'D1', 'BIC')");
    InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), commun, false);
    Compta = CreerBase("D_COMPTA", 3);
  }
  // The data module's database is not owned by the fixture, so it is closed here; otherwise it
  // would stay open on this test's commons file.
  ~EtapesExtraComptables() override { DataModuleBDDCommun().DatabaseC_COMMUN().Close(); }
  template <typename Etape>
  void Lancer() {
    // A new step object for each call: on a second run, only the base and the files can tell the
    // step that its work is done.
    Etape etape;
    etape.Param = Compta;
    etape.Executer();
  }
  std::string Codes() { return SQLFichier(Compta, "SELECT EC_CODE FROM EXTRA_COMPTABLE ORDER BY EC_CODE"); }
  std::string Fichiers() {
    std::string noms;
    std::vector<std::string> v;
    // Directory order is unspecified, hence the sort below. Names containing "_COM", such as
    // D_COMPTA, are left out so that the base does not show in the lists. Folders are listed like
    // files.
    for (const auto& e : std::filesystem::directory_iterator(Chemin("dossiers/1 D1")))
      if (e.path().filename().string().find("_COM") == std::string::npos) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    for (const std::string& n : v) noms += (noms.empty() ? "" : "|") + n;
    return noms;
  }
  std::string Compta;
};

TEST_F(EtapesExtraComptables, FichierDetailDansSonEncodage) {
  // The inputs mix CRLF with a lone LF, and the last two lack a final line end; all must give the
  // same three lines. The UTF-16 text needs its explicit length of 30 bytes because it holds zero
  // bytes, and its literal is split before "1" because "\0" followed by "1" would be read as a
  // single octal escape.
  const struct {
    std::string Octets;
    TEncodageDetail Encodage;
  } cas[] = {
      {"T\xE9te\r\nA;1\nB;2\r\n", TEncodageDetail::Ansi},
      {"\xEF\xBB\xBFT\xC3\xA9te\r\nA;1\r\nB;2", TEncodageDetail::Utf8},
      {std::string("\xFF\xFET\0\xE9\0t\0e\0\r\0\n\0A\0;\0" "1\0\r\0\n\0B\0;\0" "2\0", 30), TEncodageDetail::Utf16LE},
  };
  const std::string chemin = Chemin("dossiers/1 D1/essai.det");
  for (const auto& c : cas) {
    Ecrire("dossiers/1 D1/essai.det", c.Octets);
    TFichierDetail f = LireFichierDetail(chemin);
    EXPECT_EQ(f.Encodage, c.Encodage);
    ASSERT_EQ(f.Lignes, (std::vector<std::string>{"Téte", "A;1", "B;2"}));
    // A character outside ASCII, so that saving has to convert it back to the file's own encoding.
    f.Lignes[2] = "B;°";
    EcrireFichierDetail(chemin, f);
    const TFichierDetail relu = LireFichierDetail(chemin);
    EXPECT_EQ(relu.Encodage, c.Encodage);
    EXPECT_EQ(relu.Lignes, (std::vector<std::string>{"Téte", "A;1", "B;°"}));
  }
  // The file left by the last case is the UTF-16 one: 2 bytes of byte order mark, then 2 for each
  // of "T", "é" and "t", makes 8.
  EXPECT_EQ(Lire(chemin).substr(0, 8), std::string("\xFF\xFET\0\xE9\0t\0", 8));
  // Lone LF line ends come back as CRLF even when no line was edited.
  Ecrire("dossiers/1 D1/essai.det", "T\xE9te\nA;1\n");
  EcrireFichierDetail(chemin, LireFichierDetail(chemin));
  EXPECT_EQ(Lire(chemin), "T\xE9te\r\nA;1\r\n");
  EXPECT_EQ(Fichiers(), "essai.det");
  // A place that cannot take the file: an error, and nothing left beside it.
  std::filesystem::create_directories(Chemin("dossiers/1 D1/occupe.det/x"));
  // The target is a folder that is not empty, so a file cannot take its place.
  EXPECT_THROW(EcrireFichierDetail(Chemin("dossiers/1 D1/occupe.det"), LireFichierDetail(chemin)), EGestion);
  EXPECT_EQ(Fichiers(), "essai.det|occupe.det");
  EXPECT_THROW(LireFichierDetail(Chemin("dossiers/1 D1/absent.det")), EGestion);
}

TEST_F(EtapesExtraComptables, ColonnesDeTauxDesDetailsOG) {
  const std::string entete = "Aide#(Libellé) LIB TEXT(50);(Taux) AUT1 DOUBLE;(Taux 2) AUT2 DOUBLE;(Montant) MT DOUBLE|(Récup.) TRecup";
  // Rows of four, three and one fields, and one whose first field is empty, to show where the new
  // values go when a row is short.
  Ecrire("dossiers/1 D1/OGBIC03_DET4-1_2014.det",
         pagescode::VersANSI(entete + "\r\nLoyer;100;5;7\r\nLoyer;100;5\r\n;100;5;7\r\nSeul\r\n"));
  // The case of the name and extension differs from the other files, yet the step must find it.
  Ecrire("dossiers/1 D1/ogbnc05_det2_2014.DET", pagescode::VersANSI(entete + "\r\nA;1;2;3\r\n"));
  Ecrire("dossiers/1 D1/OGBIC03_DET4-1_2015.det", pagescode::VersANSI(entete + "\r\nA;1;2;3\r\n"));
  Lancer<TMajOG_DET>();
  const std::string nouvelle = "Aide#(Libellé) LIB TEXT(50);(Taux) AUT1 DOUBLE;(Taux 2) AUT2 DOUBLE;(Taux n°6) AUT3 "
                               "DOUBLE;(Taux n°7) AUT4 DOUBLE;(Montant) MT DOUBLE|(Récup.) TRecup";
  // The two zeros go in after the third field: "Loyer;100;5;7" becomes "Loyer;100;5;0;0;7". "Seul"
  // is first padded with empty fields up to the third, giving "Seul;;;0;0"; a missing last amount
  // is not added.
  EXPECT_EQ(LireFichierDetail(Chemin("dossiers/1 D1/OGBIC03_DET4-1_2014.det")).Lignes,
            (std::vector<std::string>{nouvelle, "Loyer;100;5;0;0;7", "Loyer;100;5;0;0", ";100;5;0;0;7", "Seul;;;0;0"}));
  EXPECT_EQ(LireFichierDetail(Chemin("dossiers/1 D1/ogbnc05_det2_2014.DET")).Lignes,
            (std::vector<std::string>{nouvelle, "A;1;2;0;0;3"}));
  // Another year is not a detail file of the step; a second run finds the columns there.
  EXPECT_EQ(LireFichierDetail(Chemin("dossiers/1 D1/OGBIC03_DET4-1_2015.det")).Lignes[1], "A;1;2;3");
  Lancer<TMajOG_DET>();
  EXPECT_EQ(LireFichierDetail(Chemin("dossiers/1 D1/ogbnc05_det2_2014.DET")).Lignes,
            (std::vector<std::string>{nouvelle, "A;1;2;0;0;3"}));
}

TEST_F(EtapesExtraComptables, IndicesAUnChiffreDePlus) {
  // "X°1" must become "X°01", a code another row holds until it becomes "X°001" itself; both rows
  // must survive. In "B°1°2" only the first index grows.
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS) VALUES ('A15°01X', 0), ('X°1', 0), ('X°01', 0), "
                     "('B°1°2', 0), ('SANS', 0)");
  Ecrire("dossiers/1 D1/2072°01_DET1.det", "x");
  Ecrire("dossiers/1 D1/AUTRE°1.txt", "x");
  Lancer<TMajFormatIndice>();
  EXPECT_EQ(Codes(), "A15°001X|B°01°2|SANS|VERSION#164|X°001|X°01");
  EXPECT_EQ(Fichiers(), "2072°001_DET1.det|AUTRE°1.txt");
  // The marker stops a second run.
  Lancer<TMajFormatIndice>();
  EXPECT_EQ(Codes(), "A15°001X|B°01°2|SANS|VERSION#164|X°001|X°01");
  EXPECT_EQ(Fichiers(), "2072°001_DET1.det|AUTRE°1.txt");

  // This also deletes the marker row left by the previous step.
  SQLFichier(Compta, "DELETE FROM EXTRA_COMPTABLE; INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS) VALUES "
                     "('A15°01', 0), ('A15°2', 0), ('B°1', 0)");
  Lancer<TMajFormatIndiceA15>();
  // Only the A15 codes gain a digit, and "B°1" stays. No marker row is added, yet the second run
  // must not lengthen "A15°001" again.
  EXPECT_EQ(Codes(), "A15°001|A15°02|B°1");
  Lancer<TMajFormatIndiceA15>();
  EXPECT_EQ(Codes(), "A15°001|A15°02|B°1");
}

TEST_F(EtapesExtraComptables, Formulaire2902) {
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('S2902107', 0, 5), "
                     "('S290217', 0, 6), ('S290218', 0, 7)");
  Lancer<TMaj2902>();
  // "S2902107" becomes "S2902°001A7", its "10" turned into "A", while "S290217" keeps "17" after
  // the new index and "S290218" is not converted. The converted codes sort last because "°" is
  // encoded above the ASCII digits.
  const std::string attendu = "2902NBPAGE:1.0|S290218:7.0|S2902°00117:6.0|S2902°001A7:5.0";
  EXPECT_EQ(SQLFichier(Compta, "SELECT EC_CODE || ':' || EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE"), attendu);
  Lancer<TMaj2902>();
  EXPECT_EQ(SQLFichier(Compta, "SELECT EC_CODE || ':' || EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE"), attendu);
}

TEST_F(EtapesExtraComptables, CreditsDImpot2069RCI) {
  SQLFichier(Compta, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES "
                     "('RCI_REP_101', 0, 'CIR recherche', NULL), ('RCI_REP_301', 0, NULL, 1200.5),"
                     "('RCI_REP_103', 0, 'CIR encore', NULL), ('RCI_REP_303', 0, NULL, 99),"
                     "('RCI_RES_102', 0, 'ZZZ autre', NULL), ('RCI_RES_302', 0, NULL, 7),"
                     "('RCI_RES_120', 0, 'MEC mécénat', NULL), ('RCI_RES_320', 0, NULL, 300),"
                     "('RCI_RES_105', 0, 'FAM', NULL)");
  Lancer<TMajRecup2069RCI_2016>();
  // "ZZZ" is in neither group and moves no counter; the second "CIR" line is not copied; a missing amount is 0.
  const std::string attendu = "RCI_DIS_101:MEC mécénat:NULL:0|RCI_DIS_301::300.0:0|RCI_OBL_101:CIR recherche:NULL:0|"
                              "RCI_OBL_102:FAM:NULL:0|RCI_OBL_301::1200.5:0|RCI_OBL_302::0.0:0";
  // Concatenating a NULL in SQL gives NULL for the whole row, so both columns go through IFNULL.
  // The text 'NULL' keeps an absent amount distinct from a stored 0.0.
  const std::string requete = "SELECT EC_CODE || ':' || IFNULL(EC_LIB, '') || ':' || IFNULL(EC_V0, 'NULL') || ':' || EC_MOIS FROM "
                              "EXTRA_COMPTABLE WHERE EC_CODE LIKE 'RCI_OBL%' OR EC_CODE LIKE 'RCI_DIS%' ORDER BY EC_CODE";
  EXPECT_EQ(SQLFichier(Compta, requete), attendu);
  // The new lines stop a second run.
  Lancer<TMajRecup2069RCI_2016>();
  EXPECT_EQ(SQLFichier(Compta, requete), attendu);
}

TEST_F(EtapesExtraComptables, EntetesDesDetails2017) {
  // One file has an old heading above a data line, the other is empty: the first line is replaced
  // and the data kept, while the empty file receives just the heading.
  Ecrire("dossiers/1 D1/2053_DET1-1_2017.det", "Ancienne\r\nCharge;10;0\r\n");
  Ecrire("dossiers/1 D1/2035A_DET2-1_2017.det", "");
  Lancer<TMaj2053DET>();
  Lancer<TMaj2035A>();
  // Raw bytes are compared here, so the ANSI encoding and the CRLF line ends are checked along
  // with the text.
  EXPECT_EQ(Lire(Chemin("dossiers/1 D1/2053_DET1-1_2017.det")),
            pagescode::VersANSI("Merci d'utiliser le bouton Détail des produits et charges exceptionnels,en interaction du "
                                "cerfa 2053#(Libellé) LIBELLE TEXT(90);(Charges exceptionnelles) CE DOUBLE;(Produits "
                                "exceptionnels) PE DOUBLE|(Récup. détail) TRecup2053Detail;(Récup. solde) "
                                "TRecup2053Soldes\r\nCharge;10;0\r\n"));
  EXPECT_EQ(Lire(Chemin("dossiers/1 D1/2035A_DET2-1_2017.det")),
            pagescode::VersANSI("Merci d'utiliser le bouton BP, en interaction du cerfa 2035A#(Libellé) LIBELLE "
                                "TEXT(120);(Montant) MONTANT DOUBLE|(Récup.) TRecup2035ADET2\r\n"));
  EXPECT_EQ(Fichiers(), "2035A_DET2-1_2017.det|2053_DET1-1_2017.det");
}

}  // namespace
