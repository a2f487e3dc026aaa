// The recipients import on a real installation (the accounting commons of firm "1"): one file holding new
// recipients, a known one, a repeated code, the refused types and empty codes, quoted values holding ";",
// and texts that would break a statement pasted as it stands; the same file in UTF-8; a missing file; the
// window's remembered file and OK button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/FichierIN.h"
#include "foundation/KELRegistre.h"
#include "foundation/PagesCode.h"
#include "integration/U_IntDestinataire.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class TIntDestinataire : public TDossierOuvertTest {
protected:
  // Writes the lines (program text) in the given encoding, CR LF after each.
  std::string EcrireFichier(const std::vector<std::string>& Lignes, bool EnUTF8 = false) {
    const std::string chemin = Chemin("INTDEST.txt");
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    for (const std::string& l : Lignes) f << (EnUTF8 ? l : pagescode::VersANSI(l)) << "\r\n";
    return chemin;
  }
  static std::vector<std::string> Destinataires() {
    return Lignes("SELECT DEST_CODE, DEST_LIB, DEST_SIREN, DEST_VILLE, DEST_CP, DEST_TYPE, DEST_PAYS, DEST_EMAIL, "
                  "DEST_AGR_OGA FROM DESTINATAIRE ORDER BY DEST_CODE",
                  "DB_C_COMPTA");
  }
};

const std::vector<std::string> kFichier = {
    "BQ1;Banque Un;123456789;00012;12;rue de la Paix;;Paris;75001;BQE;France;;30004;EDI;1;0102030405;;bq1@banque.fr;",
    "BQ1;Banque en double;;;;;;;;BQE",
    "CONNU;Déjà là;;;;;;;;CAC",
    "\"IMP 1\";\"Impôts; service des entreprises\";;;;\"rue; de Lyon\";;Lyon;69001;\"SIE\";France;;;;;;;;\"OGA;1\"",
    "\"IMP 2\";\"Impôts; SIE\";;;;\"rue; de Lyon\";;Lyon;69001;\"SIE\";France;;;;;;;;\"OGA;1\"",
    "DG1;Direction générale;;;;;;;;DGI",
    "XX1;Type inconnu;;;;;;;;ZZZ",
    "YY1;Sans type",
    ";Sans code;;;;;;;;BQE",
    "",
    "OB1;O'Brien \"Fils\" & Cie;;;;;;Saint-Étienne;42000;OGA",
    "INJ;Du\"); DROP TABLE \"X;;;;;;;;CEC",
};

const std::vector<std::string> kAttendu = {
    "BQ1|Banque Un|123456789|Paris|75001|BQE|France|bq1@banque.fr|",
    "CONNU|Ancien||||CAC|||",
    "IMP_2|Impôts, SIE||Lyon|69001|SIE|France||OGA,1",
    "INJ|Du\"), DROP TABLE \"X||||CEC|||",
    "OB1|O'Brien \"Fils\" & Cie||Saint-Étienne|42000|OGA|||",
};

TEST_F(TIntDestinataire, ImporterUnFichier) {
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_TYPE) VALUES ('CONNU', 'Ancien', 'CAC')", "DB_C_COMPTA");
  TListeErreurs erreurs;
  erreurs.Ajouter("Ligne d'une étape précédente");
  TFormIntDestinataire().Importer(EcrireFichier(kFichier), erreurs);

  EXPECT_EQ(erreurs.Lignes(), (TStringList{"Ligne d'une étape précédente", "Destinataire \"BQ1\" déjà existant",
                                           "Destinataire \"CONNU\" déjà existant",
                                           "Destinataire \"IMP_1\" : la valeur de DEST_LIB dépasse 30 caractères",
                                           "Destinataire \"DG1\" de type \"DGI\" ignoré",
                                           "Destinataire \"XX1\" de type \"ZZZ\" inconnu",
                                           "Destinataire \"YY1\" de type \"\" inconnu",
                                           "Le code destinataire ne peut être vide !",
                                           "Le code destinataire ne peut être vide !"}));
  EXPECT_EQ(Destinataires(), kAttendu);
  // Every column takes its field, none shifted by the quoted ";".
  EXPECT_EQ(Lignes("SELECT DEST_NIC, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_NUM_GTC, DEST_CODE_BANQUE, "
                   "DEST_SUPPORT_ENVOI, DEST_TYPE_ENVOI, DEST_TEL, DEST_FAX FROM DESTINATAIRE WHERE DEST_CODE = 'BQ1'",
                   "DB_C_COMPTA"),
            std::vector<std::string>{"00012|12|rue de la Paix|||30004|EDI|1|0102030405|"});
  EXPECT_EQ(Lignes("SELECT DEST_NOM_VOIE FROM DESTINATAIRE WHERE DEST_CODE = 'IMP_2'", "DB_C_COMPTA"),
            std::vector<std::string>{"rue, de Lyon"});
}

// One stray byte costs one line at most: a NUL reads as a blank, a line cut by a lone CR is one refused line
// and the next ones are imported, and a line with a value longer than its column is refused, never stored cut
// (two long codes cut to the same ten characters would become one recipient).
TEST_F(TIntDestinataire, OctetParasiteCouteUneLigne) {
  const std::string chemin = Chemin("INTDEST.txt");
  std::ofstream(chemin, std::ios::binary | std::ios::trunc)
      << std::string("SIE1;SI") + '\0' + "E Lyon 3;;;;;;Lyon;69003;SIE\r\n" << "BQ2;Ban\rque;;;;;;;;BQE\r\n"
      << "OGA1;" << std::string(1 << 20, 'N') << ";;;;;;;;OGA\r\n"
      << "CODETROPLONG;Code long;;;;;;;;CAC\r\n" << "CODETROPLONGUE;Autre code;;;;;;;;CAC\r\n";
  TListeErreurs erreurs;
  TFormIntDestinataire().Importer(chemin, erreurs);
  EXPECT_EQ(erreurs.Lignes(), (TStringList{std::string("Ligne 2 : ") + MessageCRIsole,
                                           "Destinataire \"OGA1\" : la valeur de DEST_LIB dépasse 30 caractères",
                                           "Destinataire \"CODETROPLONG\" : le code dépasse 10 caractères",
                                           "Destinataire \"CODETROPLONGUE\" : le code dépasse 10 caractères"}));
  EXPECT_EQ(Lignes("SELECT DEST_CODE, DEST_LIB FROM DESTINATAIRE ORDER BY DEST_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"SIE1|SI E Lyon 3"}));
}

// Texts that read like a date, a time or a number are stored as they stand in the file, never as the store's
// own date or number form.
TEST_F(TIntDestinataire, TextesGardesTelsQuels) {
  TListeErreurs erreurs;
  TFormIntDestinataire().Importer(
      EcrireFichier({"DAT1;01/02/2024 10:00:00;;;;;31/12/2023;;;BQE", "DAT2;1,50;;;;;10:00;;;CAC", "DAT3;01/02/2024;;;;;0012;;;OGA"}),
      erreurs);
  EXPECT_TRUE(erreurs.EstVide());
  EXPECT_EQ(Lignes("SELECT DEST_CODE, DEST_LIB, DEST_CPLT FROM DESTINATAIRE ORDER BY DEST_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"DAT1|01/02/2024 10:00:00|31/12/2023", "DAT2|1,50|10:00", "DAT3|01/02/2024|0012"}));
  // An empty field is stored as an empty text, not as NULL.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DESTINATAIRE WHERE DEST_TEL = '' AND DEST_EMAIL = ''", "DB_C_COMPTA"),
            std::vector<std::string>{"3"});
}

TEST_F(TIntDestinataire, FichierEnUTF8) {
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_TYPE) VALUES ('CONNU', 'Ancien', 'CAC')", "DB_C_COMPTA");
  TListeErreurs erreurs;
  TFormIntDestinataire().Importer(EcrireFichier(kFichier, true), erreurs);
  EXPECT_EQ(Destinataires(), kAttendu);
}

TEST_F(TIntDestinataire, FichierAbsent) {
  TListeErreurs erreurs;
  EXPECT_THROW(TFormIntDestinataire().Importer(Chemin("absent/INTDEST.txt"), erreurs), EFOpenError);
  EXPECT_TRUE(erreurs.EstVide());
}

TEST_F(TIntDestinataire, FenetreRetientLeFichier) {
  {
    TFormIntDestinataire fenetre;
    EXPECT_EQ(fenetre.EditFichier(), "C:\\");
    EXPECT_FALSE(fenetre.OKActif());
    fenetre.SetEditFichier(EcrireFichier({"BQ2;Banque Deux;;;;;;;;BQE"}));
    EXPECT_TRUE(fenetre.OKActif());
    fenetre.XPBitBtnOKClick();
    EXPECT_TRUE(fenetre.FormIntErreurs().Liste().EstVide());
    // A second OK lists this import's lines only.
    fenetre.XPBitBtnOKClick();
    EXPECT_EQ(fenetre.FormIntErreurs().Liste().Lignes(), TStringList{"Destinataire \"BQ2\" déjà existant"});
  }
  EXPECT_EQ(TFormIntDestinataire().EditFichier(), Chemin("INTDEST.txt"));
}

}  // namespace
}  // namespace kel
