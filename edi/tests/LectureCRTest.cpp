// The reader of the answers to a filing, on report files written the way the portals, the tax administration
// and the management centres write them (one line, Latin-1), with the rejection labels of a real booklet base.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/LectureCR.h"
#include "edi/tests/RapportsEDITest.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELException.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

using namespace test;

namespace fs = std::filesystem;

// Adds a base of rejection labels to the open dossier, and gives the tests a way to write a report
// and read it back into FListe and FInfo.
class LectureCR : public TDossierOuvertTest {
protected:
  void SetUp() override {
    // The label base is generated from its structure file and stays open for the whole test under
    // the alias DB_C_PLAQVR, the name the SQL statements below use to reach it.
    const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
    FPlaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
    // The run of F characters is a placeholder: in the partner's report the label comes out as
    // "Zone absente du formulaire EEG".
    Sql("INSERT INTO REJET_TDFC (RT_CODE, RT_TABLE, RT_TYPE_EDI, RT_MILLESIME, RT_LIBELLE) VALUES "
        "(\"E01\", \"LIS1\", \"T\", 2025, \"Zone absente du formulaire FFFFFFFFFF\")",
        "DB_C_PLAQVR");
    // Same code and list as the row above but another family, so a lookup that ignored the family
    // could return the wrong label. Its year, 2024, also serves the test of the administration's
    // receipt.
    Sql("INSERT INTO REJET_TDFC (RT_CODE, RT_TABLE, RT_TYPE_EDI, RT_MILLESIME, RT_LIBELLE) VALUES "
        "(\"E01\", \"LIS1\", \"F\", 2024, \"Autre famille\")",
        "DB_C_PLAQVR");
  }
  void TearDown() override {
    if (FPlaq) FPlaq->Close();
  }

  // Nom may contain a subfolder, which is created first. Binary mode and the conversion keep the
  // bytes as a portal would deliver them, with one byte per accented letter.
  std::string Fichier(const std::string& Nom, const std::string& Texte) {
    const std::string chemin = Chemin("recep/" + Nom);
    fs::create_directories(fs::path(chemin).parent_path());
    std::ofstream(chemin, std::ios::binary) << pagescode::VersANSI(Texte);
    return chemin;
  }

  // The list is emptied first, so its size afterwards counts the messages of this file alone.
  // FInfo is not reset here: its flags are right after a second file only because LireFichierCR
  // sets them again.
  std::string Lire(const std::string& Chemin) {
    FListe.clear();
    std::string message;
    LireFichierCR(Chemin, message, FListe, FInfo);
    return message;
  }

  TListeCRTDFC FListe;
  TRenseignementCR FInfo;

private:
  std::unique_ptr<TKELDataBase> FPlaq;
};

TEST_F(LectureCR, AccuseDuPartenaireLignesNiveauEtVerrou) {
  const std::string chemin =
      Fichier("cr_tva.edi", Enveloppe("98765432100019", "PED-TDT-CR-TV01", "TR01", MessagePartenaire, "1"));
  // For an accepted report the message is the recipient's SIRET, not an empty string; callers tell
  // failure from success by this text.
  EXPECT_EQ(Lire(chemin), "12345678900012");
  // The lock file, named after the report with the extension .blk, must be gone once reading ends.
  EXPECT_FALSE(fs::exists(Chemin("recep/cr_tva.blk")));
  ASSERT_EQ(FListe.size(), 1u);
  const TCRTDFC& m = *FListe[0];
  EXPECT_EQ(m.TypeCRTDFC, 'T');
  EXPECT_EQ(FInfo.TypeFichierEDICr, tgeEDITVA);
  EXPECT_FALSE(FInfo.TypeARS);
  EXPECT_EQ(m.NumerOrig, "INFENT0001");
  EXPECT_EQ(m.TypeEmetteur, "PED");
  EXPECT_EQ(m.IdentEmet, "*");
  // An anomaly after a rejection leaves the message rejected.
  EXPECT_EQ(m.NiveauRejet, "T");
  EXPECT_EQ(m.CodeDossier, "1 D1");
  EXPECT_EQ(FInfo.CabDossCR, "1 D1");
  EXPECT_DOUBLE_EQ(m.DateReceptCR, EncodeDate(2025, 3, 6));
  EXPECT_DOUBLE_EQ(m.HeureReceptCR, EncodeTime(14, 30, 0, 0));
  // The receipt of the deposit holds day and time in one value, whereas the report's own date and
  // time are kept in two fields.
  EXPECT_DOUBLE_EQ(m.DateReceptDepot, EncodeDate(2025, 3, 6) + EncodeTime(10, 15, 0, 0));
  // The order of the lines is part of the contract, blank ones included. The label line exists
  // because code E01 of list LIS1 is found for family T.
  EXPECT_EQ(m.ListeErreurs,
            (TStringList{"",
                         "Le fichier \"cr_tva.edi\" a été envoyé en échange test  par le partenaire EDI n° SIRET : "
                         "\"98765432100019\" le 06/03/2025 à 14h30 sous le numéro d'interchange \"REF0001\" au récepteur "
                         "n° SIRET : \"12345678900012\".",
                         "Déclaration générée le 05/03/2025",
                         "Déclaration reçue le 06/03/2025 à 10h15",
                         "",
                         "Déclaration expédiée par \"PORTAIL EDI\" N° SIRET : \"98765432100019\"",
                         "     demeurant à l'adresse \"1 RUE X 75001 PARIS FR\"",
                         "Compte-rendu destinée à \"CABINET UN\" N° SIRET : \"12345678900012\"",
                         "     demeurant à l'adresse 2 AV Y 69001 LYON FR",
                         "Numéro interne : 1 D1",
                         "",
                         "La déclaration comporte une erreur élémentaire globale :",
                         " - Texte un",
                         "   Texte deux: suite",
                         "   Code erreur \"E01\" de la liste \"LIS1\"",
                         "   Zone absente du formulaire EEG",
                         "   Message illisible - erreur syntaxique",
                         "",
                         "",
                         "   anomalie dans le détail du message",
                         ""}));
}

TEST_F(LectureCR, RecepisseDeLaDGIZoneIdentificationEtRejet) {
  const std::string corps =
      "UNH+1+CRTDFC:D:96A:UN'RFF+ACW:INFENT0002'NAD+MS+1::107++DGI_EDI_TDFC'"
      "NAD+FR+1::107++DGI_EDI_TDFC'"
      "SEQ++1'GIS+1:RDE:2+X+F-IDENTIF 2500010002AANAD'CCI+++LIS2'CAV+R10:1:2:DET'"
      "SEQ++2'GIS+1:RDE:2+X+2033A     0000000000AAMOA'CCI+++LIS2'CAV+R10:1:2:DET'"
      "SEQ++3'GIS+1:RFL:2+X+DEC'CCI+++L'CAV+X:1:2:FRM'UNT+9+1'";
  // Family F now has the years 2023 and 2024, while family T has 2025. The expected 2024 proves
  // that the greatest year is sought within the report's own family.
  Sql("INSERT INTO REJET_TDFC (RT_CODE, RT_TABLE, RT_TYPE_EDI, RT_MILLESIME) VALUES (\"Z\", \"Z\", \"F\", 2023)",
      "DB_C_PLAQVR");
  EXPECT_EQ(Lire(Fichier("ars.edi", Enveloppe("DGI_EDI_TDFC", "DGI-PED-CR-TD01", "FR01", corps))), "12345678900012");
  ASSERT_EQ(FListe.size(), 1u);
  const TCRTDFC& m = *FListe[0];
  // This flag separates a receipt sent by the administration from a partner's report, for which it
  // stays false.
  EXPECT_TRUE(FInfo.TypeARS);
  EXPECT_EQ(m.TypeCRTDFC, 'F');
  EXPECT_EQ(m.IdentEmet, "DGI");
  EXPECT_EQ(m.NiveauRejet, "T");
  const TStringList attendu{
      "L'expéditeur est la DGI",
      "L'émetteur initial est la DGI",
      "",
      "Certaines erreurs sont décelées :",
      " - sur le formulaire F-IDENTIF du millésime 2025 dans la donnée AA (Désignation du déclarant)  à la 2éme ligne "
      "du 1éme tableau :",
      // A zone without year takes the greatest year of the family's labels.
      " - sur le formulaire 2033A du millésime 2024 dans la donnée AA :",
      "La déclaration est rejetée",
      " - le formulaire \"DEC\" est rejeté"};
  // The first two lines are left out of the comparison because the second is the long sentence on
  // the interchange, which is checked by fragment below.
  EXPECT_EQ(TStringList(m.ListeErreurs.begin() + 2, m.ListeErreurs.end()), attendu);
  EXPECT_NE(m.ListeErreurs[1].find(" par la DGI le 06/03/2025 à 14h30 "), std::string::npos);
}

TEST_F(LectureCR, AttestationDuCentreDeGestion) {
  // The zones have the same layout as in a receipt, but here the data code decides the output: BJ
  // with its date segment gives the joining date, and DA with its characteristic gives the visa
  // flag.
  const std::string corps =
      "UNH+1+ATTOGA:D:96A:UN'DTM+242:20250305:102'RFF+AWR:INFENT0003'NAD+MR+123++CAB'RFF+ACD:1 D1'"
      "SEQ++1'IND+ZZ+F-IDENTIF 2500000000AANAD'"
      "NAD+DT+12345678900012:5++SOCIETE UN+1 RUE A:BAT B:ETG 2:PORTE 3+PARIS++75001+FR'"
      "SEQ++2'IND+ZZ+ATTESTATAA2500000000BJDTM'DTM+ZZZ:20240101:102'"
      "SEQ++3'IND+ZZ+ATTESTATAA2500000000DACCI'CCI+++L'CAV+O:1:2'UNT+12+1'";
  // An attestation returns a sentence where a report would return the recipient's SIRET, so the
  // text must not be taken for an identifier.
  EXPECT_EQ(Lire(Fichier("att.edi", Enveloppe("98765432100019", "PED-CAB-IN-TD001", "FD01", corps))),
            "Le fichier comporte une attestation d'adhésion en provenance d'un OG.");
  ASSERT_EQ(FListe.size(), 1u);
  const TCRTDFC& m = *FListe[0];
  EXPECT_EQ(m.TypeCRTDFC, 'A');
  EXPECT_EQ(m.TypeEmetteur, "OGA");
  EXPECT_EQ(m.NumerOrig, "INFENT0003");
  EXPECT_EQ(FInfo.CabDossCR, "1 D1");
  // An attestation produces KEY=value lines instead of prose. The four street components separated
  // by colons in the address segment become ATTDOSADR1 to ATTDOSADR4.
  EXPECT_EQ(m.ListeErreurs,
            (TStringList{"ATTDATEGEN=05/03/2025", "ATTCODEDOS=1 D1", "ATTDOSSIRET=12345678900012", "ATTDOSRS=SOCIETE UN",
                         "ATTDOSADR1=1 RUE A", "ATTDOSADR2=BAT B", "ATTDOSADR3=ETG 2", "ATTDOSADR4=PORTE 3",
                         "ATTDOSVILLE=PARIS", "ATTDOSCP=75001", "ATTDOSPAYS=FR", "ATTDOSDATEADH=01/01/2024",
                         "ATTVISAOBLIG=O"}));
}

TEST_F(LectureCR, EnveloppesQuiNeSontPasDesComptesRendus) {
  const std::string msg = "UNH+1+X'RFF+ACW:N1'UNT+3+1'";
  const std::string pasEDI = "Erreur : le fichier n'est pas au format EDI !";
  // The cases vary one part of the envelope at a time. Cutting nine characters removes the UNA
  // segment, which is three letters and six service characters. The register case is refused with
  // the same text as a file that is not EDI, yet sets its flag, so the flag has to be looked at as
  // well. In the AUTACK case the second group also contains a message, and it is not counted.
  const struct {
    const char* Nom;
    std::string Texte;
    std::string Message;
    size_t Messages;
    bool RCS, Reponse;
  } cas[] = {
      {"sans UNA", Enveloppe("S", "PED-TDT-CR-TV01", "TR01", msg).substr(9), pasEDI, 0, false, false},
      {"syntaxe UNOA", Enveloppe("S", "PED-TDT-CR-TV01", "TR01", msg, "", "UNOA:3"), pasEDI, 0, false, false},
      {"syntaxe UNOL", Enveloppe("S", "PED-TDT-CR-TV01", "TR01", msg, "", "UNOL:3"), "12345678900012", 1, false, false},
      {"référence inconnue", Enveloppe("S", "XYZ-01", "TR01", msg), pasEDI, 0, false, false},
      {"registre", Enveloppe("S", "DGI-PED-RCS01", "TR01", msg), pasEDI, 0, true, false},
      {"réponse", Enveloppe("S", "DGI-PED-REP01", "RR01", msg), "12345678900012", 1, false, true},
      {"groupe inconnu", Enveloppe("S", "PED-TDT-CR-TV01", "ZZ01", msg),
       "Erreur : Le fichier n'est pas un compte rendu de traitement !", 0, false, false},
      {"AUTACK", Enveloppe("S", "PED-TDT-CR-TV01", "TR01", msg) + "UNG+AUTACK+S+D+250306:1430+G2+UN+4:1:TR01'" + msg,
       "12345678900012", 1, false, false},
  };
  // The same file name is rewritten for each case, so the loop also depends on the reader leaving
  // no lock behind and on flags set by one case being cleared in the next.
  for (const auto& c : cas) {
    EXPECT_EQ(Lire(Fichier("f.edi", c.Texte)), c.Message) << c.Nom;
    EXPECT_EQ(FListe.size(), c.Messages) << c.Nom;
    EXPECT_EQ(FInfo.TypeRCS, c.RCS) << c.Nom;
    EXPECT_EQ(FInfo.TypeEDI_REPONSE, c.Reponse) << c.Nom;
  }
  // FListe still holds the last case of the table here, the AUTACK one, whose first group makes it
  // a report of kind T.
  EXPECT_EQ(FListe[0]->TypeCRTDFC, 'T');
  // The group reference RR01 is what turns an otherwise identical message into a reply, kind R.
  Lire(Fichier("f.edi", Enveloppe("S", "DGI-PED-REP01", "RR01", msg)));
  EXPECT_EQ(FListe[0]->TypeCRTDFC, 'R');
}

TEST_F(LectureCR, VerrouImpossibleEtDateIllisible) {
  const std::string texte = Enveloppe("S", "PED-TDT-CR-TV01", "TR01", MessagePartenaire);
  const std::string chemin = Fichier("bloque.edi", texte);
  // A lock that cannot be removed: the file is left unread and whole.
  fs::create_directories(Chemin("recep/bloque.blk/occupe"));
  // The lock path is a directory with content, which a plain file removal cannot delete. The
  // answer is the same as for a file that is not EDI, so the message alone does not reveal a
  // locked report.
  EXPECT_EQ(Lire(chemin), "Erreur : le fichier n'est pas au format EDI !");
  EXPECT_TRUE(FListe.empty());
  // The size is compared with the converted text, since the UTF-8 source is longer wherever it has
  // accented letters.
  EXPECT_EQ(fs::file_size(chemin), pagescode::VersANSI(texte).size());

  // The month is written "AB", so the date cannot be converted.
  const std::string illisible = Fichier("date.edi", Enveloppe("S", "PED-TDT-CR-TV01", "TR01",
                                                              "UNH+1+X'DTM+242:2025AB05:102'UNT+3+1'"));
  // The conversion error reaches the caller instead of becoming a message, but the lock is still
  // released on the way out, as the next check shows.
  EXPECT_THROW(Lire(illisible), EConvertError);
  EXPECT_FALSE(fs::exists(Chemin("recep/date.blk")));

  // A report that is itself named ".blk" is not taken for its own lock.
  const std::string nommeBlk = Fichier("rapport.blk", texte);
  // Replacing the extension of "rapport.blk" by .blk gives the same path, so clearing a stale lock
  // without comparing names would delete the report itself.
  EXPECT_EQ(Lire(nommeBlk), "12345678900012");
  EXPECT_TRUE(fs::exists(nommeBlk));
}

TEST_F(LectureCR, MotifRetrouveDansLeDossierDeReception) {
  // The report lies in a subfolder and has ".CLU" added to its name, while the search below is
  // given the bare filing name; both differences must be tolerated.
  Fichier("2025/1 D1032025-1407DGI.TVA.CLU",
          Enveloppe("98765432100019", "PED-TDT-CR-TV01", "TR01", MessagePartenaire));
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_RECEP = \"" + Chemin("recep") + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  const std::string texte = LireMotifCR("1 D1032025-1407DGI.TVA");
  // Searching backwards from position 0 makes this a test of the beginning: the original number
  // comes first, then the report's lines joined by CR LF.
  EXPECT_EQ(texte.rfind("\r\nN° Orig : INFENT0001\r\n\r\nLe fichier ", 0), 0u) << texte;
  EXPECT_NE(texte.find("\r\n   anomalie dans le détail du message\r\n"), std::string::npos);
  // A filing without a report gives an empty text, not an exception.
  EXPECT_EQ(LireMotifCR("AUTRE.TVA"), "");
}

TEST(DesechapperTexteEDI, FormesLibereesRendues) {
  const struct {
    const char* Texte;
    const char* Attendu;
  } cas[] = {{"l?'apostrophe", "l'apostrophe"}, {"a?+b?:c", "a+b:c"}, {"???:", "?:"}, {"A::::3B", "A B"}, {"", ""}};
  for (const auto& c : cas) EXPECT_EQ(DesechapperTexteEDI(c.Texte), c.Attendu) << c.Texte;
}

}  // namespace
}  // namespace kel
