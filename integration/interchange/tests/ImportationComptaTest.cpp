// The accounting importer on a real dossier (firm "1", dossier "D1", exercise 2024 in euros): the code
// conversions, the records of the pass before the entries and of the main loop checked in the dossier
// afterwards (texts holding quotes, semicolons and SQL included), the refusals that leave the file untouched,
// a line error in the report, and an entry without journal reported (a pass error that ends the import runs on
// every store in ImportationMagasinsTest.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/ExpressionReguliere.h"
#include "foundation/KELZip.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/interchange/tests/ImportationTestOutils.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Fits the narrowest text field it is written to (30 characters).
const std::string Injection = "Du\"; DROP TABLE COMPTE;--'";

class TImportationCompta : public TDossierOuvertTest {
protected:
  TImportationCompta() {
    Parametre("PAR_LONG_CPT", 6);
    ParametreCabinet("CAB_CPT09", "1");
  }

  std::string EcrireFichier(const std::vector<std::string>& Lignes) {
    const std::string chemin = Chemin("in/1D1in");
    fs::create_directories(Chemin("in"));
    TEcrivainIN ecrivain(chemin, false);
    for (const std::string& l : Lignes) ecrivain.EcrireLigne(l);
    ecrivain.Fermer();
    return chemin;
  }
  // Imports the lines into the open dossier; the importer stays for the checks.
  TImportationComptaVelta& Importer(const std::vector<std::string>& Lignes) {
    Imp.SetFichier(EcrireFichier(Lignes));
    Imp.SetErreurs(&Erreurs);
    Imp.Executer();
    return Imp;
  }
  bool Contient(const std::string& Texte) const { return ListeContient(Erreurs, Texte); }
  std::string ListeTexte() const { return TexteListe(Erreurs); }

  TImportationComptaVelta Imp;
  TListeErreurs Erreurs;
};

// ---- Conversions -------------------------------------------------------------------------------------------

TEST_F(TImportationCompta, ConvertirCompte) {
  struct TCas {
    std::string Cpt09, Fichier, Attendu, Erreur;
  };
  const TCas cas[] = {
      {"1", "401000", "401000", ""},
      {"1", "G40100000", "401000", ""},
      {"1", "G40100012", "40100012", ""},
      {"1", "G401", "401000", ""},
      {"1", "G40", "40", ""},
      {"1", "G41", "41", ""},
      {"1", "G000", "G000", "Type de compte non géré (G000) !"},
      {"1", "Z12", "Z12", "Type de compte non géré (Z12) !"},
      {"1", "", "", "Ligne 0 : N° de compte non renseigné !"},
      {"1", "0DUPONT", "C0DUPONT", ""},
      {"1", "9DUPONT", "F9DUPONT", ""},
      {"2", "0DUPONT", "F0DUPONT", ""},
      {"C", "0DUPONT", "CDUPONT", ""},
      {"C", "9DUPONT", "FDUPONT", ""},
      {"F", "0DUPONT", "FDUPONT", ""},
      {"Z", "0DUPONT", "0DUPONT", ""},
      {"1", " cdupont ", "CDUPONT", ""},
      {"1", "XATTENTE", "XATTENTE", ""},
  };
  for (const TCas& c : cas) {
    ParametreCabinet("CAB_CPT09", c.Cpt09);
    std::string erreur, code;
    Imp.ConvertirCompte(c.Fichier, erreur, code);
    EXPECT_EQ(code, c.Attendu) << c.Fichier;
    EXPECT_EQ(erreur, c.Erreur) << c.Fichier;
  }
  EXPECT_EQ(Imp.ListeErreurs(), (TStringList{"Ligne 0 : Ajout automatique du type de compte G401000"}));

  // Without the firm's choice a "0" or "9" code cannot be converted.
  ParametreCabinet("CAB_CPT09", "");
  std::string erreur, code;
  Imp.ConvertirCompte("0DUPONT", erreur, code);
  EXPECT_FALSE(erreur.empty());
}

TEST_F(TImportationCompta, ConvertirCompteRenommeLesCodesIrreguliers) {
  std::string erreur, code;
  Imp.ConvertirCompte("GAB12", erreur, code);
  EXPECT_EQ(code, "471AB12");
  EXPECT_EQ(Imp.ListeAvertissements(),
            TStringList{"Le compte général \"AB12\" n'était pas conforme et a été renommé en \"471AB12\""});

  Imp.ConvertirCompte("CDUP/ONT", erreur, code);
  EXPECT_EQ(code, "CDUP_ONT");
  EXPECT_EQ(Imp.ListeErreurs(),
            TStringList{"Ligne 0: Le compte 'CDUP/ONT' contenait des caractères illégaux, il a été renommé 'CDUP_ONT'"});
}

TEST(TImportationComptaCodes, DecoderMontantEtNormaliserCodeImport) {
  EXPECT_EQ(TImportationComptaVelta::DecoderMontant("0000012p"), "-00000120");
  EXPECT_EQ(TImportationComptaVelta::DecoderMontant(""), "0");
  EXPECT_EQ(TImportationComptaVelta::DecoderMontant("   "), "0");
  EXPECT_EQ(TImportationComptaVelta::DecoderMontant("-15"), "-15");
  EXPECT_EQ(TImportationComptaVelta::DecoderMontant("12,5"), "12,5");

  struct TCas {
    std::string Code, Attendu;
    bool Complet;
  };
  for (const TCas& c : {TCas{"..", "..", true}, TCas{"vt", "VT", true}, TCas{"A_1", "A_1", true},
                        TCas{"V-T*", "VT", false}, TCas{"é#", "", false}}) {
    std::string code = c.Code;
    EXPECT_EQ(TImportationComptaVelta::NormaliserCodeImport(code), c.Complet) << c.Code;
    EXPECT_EQ(code, c.Attendu) << c.Code;
  }
}

// ---- Records of the pass before ------------------------------------------------------------------------------

// A journal code of which no character is allowed renames to nothing: the journal is not taken, and an entry on it
// is refused, never stored under an empty journal.
TEST_F(TImportationCompta, CodeJournalSansCaracterePermis) {
  Importer({Enreg(lit7, {{"INJ_NUM", std::string("!?")}, {"INJ_NOM", std::string("Rien")}}), "1",
            LigneEcritureIN("!?", 5, "G411000", 1000, 0), LigneEcritureIN("!?", 5, "G706000", 1000, 1), "3"});
  EXPECT_TRUE(Contient("Le code journal !? est invalide : aucun de ses caractères n'est permis, le journal n'est pas "
                       "repris."))
      << ListeTexte();
  EXPECT_NE(ListeTexte().find("Le code journal !? est invalide : aucun de ses caractères n'est permis, l'écriture n'est "
                              "pas reprise."),
            std::string::npos)
      << ListeTexte();
  EXPECT_EQ(ListeTexte().find("renommé en \n"), std::string::npos) << ListeTexte();
  EXPECT_TRUE(Lignes("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = '' OR JNL_CODE IS NULL").empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
}

TEST_F(TImportationCompta, JournauxComptesEtNotes) {
  Importer({
      Enreg(lit7, {{"INJ_NUM", std::string("vt!")}, {"INJ_NOM", Injection}, {"INJ_NAT", std::string("2")},
                   {"INJ_TTVA", int64_t{2000}}, {"INJ_DDS", std::string("202403")}, {"INJ_TYS", std::string("B")}}),
      Enreg(lit4, {{"INP_CPT", std::string("G401000")}, {"INP_NOM", Injection}, {"INP_LET", std::string("1")},
                   {"INP_CEN", int64_t{1}}, {"INP_REV", std::string("O")}}),
      Enreg(lit4, {{"INP_CPT", std::string("XIGNORE")}, {"INP_NOM", std::string("ignoré")}}),
      Enreg(lit4, {{"INP_CPT", std::string("9DUPONT")}, {"INP_NOM", std::string("Dupont")},
                   {"INP_CPT_COL", std::string("G401")}}),
      Enreg(litN, {{"INN_CPT", std::string("G401000")}, {"INN_ORD", int64_t{1}}, {"INN_TXT", std::string("Première")}}),
      Enreg(litN, {{"INN_CPT", std::string("G401000")}, {"INN_ORD", int64_t{2}}, {"INN_TXT", std::string("Seconde; \"x\"")}}),
  });
  EXPECT_TRUE(Contient("Le code journal vt! est invalide et à été renommé en VT")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT JNL_LIB, JNL_NATURE, JNL_TVA, JNL_DER_ANNEE, JNL_DER_MOIS, JNL_TYPE FROM JOURNAL WHERE "
                   "JNL_CODE = 'VT'"),
            std::vector<std::string>{Injection + "|2|20|2024|3|B"});
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_CATEG, CPT_LETTRABLE, CPT_JNL_CENTR FROM COMPTE WHERE CPT_CODE = '401000'"),
            std::vector<std::string>{Injection + "|G|O|A"});
  EXPECT_EQ(Lignes("SELECT CPT_NOTA FROM COMPTE WHERE CPT_CODE = '401000'"),
            std::vector<std::string>{"Première\r\nSeconde; \"x\""});
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE LIKE 'X%'").empty());
  // The supplier account and the collective account it names (converted without fitting to the length),
  // created on the way.
  EXPECT_EQ(Lignes("SELECT CPT_CPT_COL, CPT_CATEG FROM COMPTE WHERE CPT_CODE = 'F9DUPONT'"),
            std::vector<std::string>{"401|F"});
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '401' AND CPT_COL = TRUE"),
            std::vector<std::string>{"Compte collectif créé automatiquement : 401"});
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_FALSE(fs::exists(Chemin("in/1D1in.ERR")));
  EXPECT_EQ(fs::file_size(Chemin("in/1D1in")), 0u);
}

TEST_F(TImportationCompta, BalancesArchiveesEtValeursExtraComptables) {
  Importer({
      // N-1 and N-4 balances of an account: the exercises 1 to 4 are defined one year apart.
      Enreg(lit4, {{"INP_CPT", std::string("G512000")}, {"INP_NOM", std::string("Banque")},
                   {"CUM7", int64_t{12345}}, {"CUM_NM4_D", int64_t{500}}}),
      // A date of the extra-accounting table: 15 June 2023 written ddmmyyyy in whole units.
      Enreg(lit4, {{"INP_CPT", std::string("S65PP03NAI")}, {"CUM3", int64_t{1506202300}}}),
      // Two archived balances of the same month and account: the second wins.
      Enreg(lit8, {{"INB_AA", int64_t{2023}}, {"INB_MM", int64_t{6}}, {"INB_NUM", std::string("G606000")},
                   {"INB_DEB", int64_t{100}}, {"INB_CRE", int64_t{0}}, {"INB_MON", std::string("E")}}),
      Enreg(lit8, {{"INB_AA", int64_t{2023}}, {"INB_MM", int64_t{6}}, {"INB_NUM", std::string("G606000")},
                   {"INB_DEB", int64_t{200}}, {"INB_CRE", int64_t{0}}, {"INB_MON", std::string("E")}}),
      // A bank line: "2" makes the amount a negative debit, its counterpart a negative credit on 471.
      Enreg(lit9, {{"INR_JL", std::string("BQ")}, {"INR_DAT", EncodeDate(2024, 3, 15)}, {"INR_COMPTE", std::string("G512000")},
                   {"INR_DC", int64_t{2}}, {"INR_MTO", int64_t{15000}}, {"INR_LIB", std::string("Chèque \"n°1\"; --")},
                   {"INR_DEVISE", std::string("E")}, {"INR_TAUX", int64_t{0}}, {"INR_RAPDOR", EncodeDate(2024, 4, 1)}}),
  });
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT ARC_ANNEE, ARC_MOIS, ARC_DEB_CUM, ARC_CRE_CUM FROM ARCHIVAGE WHERE CPT_CODE = '512000' ORDER "
                   "BY ARC_ANNEE DESC"),
            (std::vector<std::string>{"2023|12|123,45|0", "2020|12|5|0"}));
  TKELTable& parametre = *Compta().TablePARAMETRE();
  Rafraichir(&parametre);
  EXPECT_EQ(parametre.FieldByName("PAR_FIN_EX4").AsDateTime(), EncodeDate(2020, 12, 31));
  EXPECT_EQ(parametre.FieldByName("PAR_DEB_EX2").AsDateTime(), EncodeDate(2022, 1, 1));
  EXPECT_EQ(Lignes("SELECT ARC_DEB FROM ARCHIVAGE WHERE CPT_CODE = '606000'"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S65PP03NAI'"),
            std::vector<std::string>{FloatToStr(EncodeDate(2023, 6, 15))});
  EXPECT_EQ(Lignes("SELECT HLE_LIB, CPT_CODE, HLE_DEB_ORG, HLE_CRE_ORG, HLE_JOUR FROM HISTO_LIGNE_ECRITURE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"Chèque \"n°1\"; --|471|0|-150|15", "Chèque \"n°1\"; --|512000|-150|0|15"}));
  EXPECT_EQ(Lignes("SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = 'BQ'"), std::vector<std::string>{"3"});
}

// A NUL inside a text of the file: a literal cut at it would lose its closing quote, the next text's opening
// quote would close it, and that text would run as SQL on the dossier. The NUL is read as a blank and both
// texts are stored as written.
TEST_F(TImportationCompta, NulDansUnTexteNeDevientPasDuSQL) {
  using namespace std::string_literals;
  const std::string injection = ",0,0,0,0,0,1,411,0,1);DROP TABLE ECRITURE;--";
  const auto ligne = [&](int64_t Sens) {
    return Enreg(lit9, {{"INR_JL", "BQ"s}, {"INR_DAT", EncodeDate(2024, 3, 15)}, {"INR_COMPTE", "G512000"s},
                        {"INR_DC", Sens}, {"INR_MTO", int64_t{15000}}, {"INR_PIE", "X\0Y"s}, {"INR_LIB2", injection},
                        {"INR_DEVISE", "E"s}, {"INR_TAUX", int64_t{0}}});
  };
  Importer({ligne(0), ligne(1)});
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT HLE_PIECE, HLE_LIB, CPT_CODE, HLE_DEB_ORG, HLE_CRE_ORG FROM HISTO_LIGNE_ECRITURE ORDER BY "
                   "HLE_CODE"),
            (std::vector<std::string>{"X Y|" + injection + "|512000|150|0", "X Y|" + injection + "|471|0|150",
                                      "X Y|" + injection + "|512000|0|150", "X Y|" + injection + "|471|150|0"}));
}

// An account the dossier has already: its centralisation, its lettering flag and, without the label's recovery,
// its label stay; the lettering number gives its code. A note line whose text ends with a number is a
// calculation line: the first replaces the account's calculation, the next is appended after a TAB.
TEST_F(TImportationCompta, CompteExistantEtLignesDeCalcul) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_JNL_CENTR, CPT_LETTRABLE, CPT_CALCUL) "
      "VALUES ('512000', 'Banque maison', 'G', FALSE, 'T', 'N', 'ancien')");
  Rafraichir(Compta().TableCOMPTE());
  Imp.SetRepriseLibelle(false);
  // The number right-aligned in characters 46 to 59 of the text, its sign in the 60th.
  const auto calcul = [](int64_t Ordre, const std::string& Libelle, const std::string& Nombre, char Signe) {
    std::string texte = Libelle;
    texte.resize(45, ' ');
    texte += std::string(14 - Nombre.size(), ' ') + Nombre + Signe;
    return Enreg(litN, {{"INN_CPT", std::string("G512000")}, {"INN_ORD", Ordre}, {"INN_TXT", texte}});
  };
  Importer({
      Enreg(lit4, {{"INP_CPT", std::string("G512000")}, {"INP_NOM", std::string("Banque du fichier")},
                   {"INP_CEN", int64_t{1}}, {"INP_LET", std::string("1")}, {"INP_NLET", int64_t{25}}}),
      calcul(1, "Loyer", "1 200.50", ' '),
      calcul(2, "Avoir", "30.25", '-'),
  });
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_JNL_CENTR, CPT_LETTRABLE, CPT_DER_LET, CPT_CALCUL, CPT_NOTA FROM COMPTE WHERE "
                   "CPT_CODE = '512000'"),
            std::vector<std::string>{"Banque maison|T|N|B|01\tLoyer\t1200,5\t1200,5\t02\tAvoir\t-30,25\t-30,25|"});
}

TEST_F(TImportationCompta, SectionsEtClesDeRepartition) {
  Importer({
      Enreg(litA, {{"A_STYP", std::string("S")}, {"A_N1", std::string("ADM")}, {"A_LIB", std::string("Administration")}}),
      Enreg(litA, {{"A_STYP", std::string("C")}, {"A_CODE", std::string("K1")}, {"A_LIB", std::string("Clé")},
                   {"A_AUTO", std::string("O")}}),
      Enreg(litA, {{"A_STYP", std::string("L")}, {"A_CODE", std::string("K1")}, {"A_N1", std::string("ADM")},
                   {"A_TAUX", int64_t{3333}}}),
      Enreg(litA, {{"A_STYP", std::string("C")}, {"A_CODE", std::string("K1")}, {"A_LIB", std::string("Clé")},
                   {"A_AUTO", std::string("o")}}),
      Enreg(litA, {{"A_STYP", std::string("L")}, {"A_CODE", std::string("K1")}, {"A_N1", std::string("ADM")},
                   {"A_TAUX", int64_t{6667}}}),
      Enreg(litA, {{"A_STYP", std::string("C")}, {"A_CODE", std::string("K2")}, {"A_AUTO", std::string("O")}}),
      Enreg(litA, {{"A_STYP", std::string("L")}, {"A_CODE", std::string("K2")}, {"A_TAUX", int64_t{5000}}}),
  });
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT SEC_LIB FROM SECTION_ANA WHERE SEC_N1 = 'ADM'"), std::vector<std::string>{"Administration"});
  // The key met twice keeps the lines of both records, each numbered from 0; 33.33 + 66.67 = 100: automatic.
  // (Inserting the key again would break its primary key: its row is updated instead.)
  EXPECT_EQ(Lignes("SELECT LR_ORDRE, LR_REPARTITION FROM LIGNE_REPARTITION WHERE CR_CODE = 'K1' ORDER BY LR_REPARTITION"),
            (std::vector<std::string>{"0|33,33", "0|66,67"}));
  EXPECT_EQ(Lignes("SELECT CR_AUTO FROM CLE_REPARTITION WHERE CR_CODE = 'K1'"), std::vector<std::string>{"True"});
  // A key whose lines do not reach 100 is no longer automatic.
  EXPECT_EQ(Lignes("SELECT CR_AUTO FROM CLE_REPARTITION WHERE CR_CODE = 'K2'"), std::vector<std::string>{"False"});
}

TEST_F(TImportationCompta, PurgesAvantLImport) {
  Sql("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (2024, 3, 'VT')");
  Sql("INSERT INTO ARCHIVAGE (ARC_ANNEE, ARC_MOIS, CPT_CODE) VALUES (2022, 12, '512000')");
  Sql("INSERT INTO HISTO_ECRITURE (HE_ANNEE, HE_MOIS, JNL_CODE) VALUES (2022, 5, 'VT')");
  Imp.SetEffacementMouvements(true);
  Importer({"V8", "V9"});
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  for (const char* table : {"ECRITURE", "ARCHIVAGE", "HISTO_ECRITURE"})
    EXPECT_EQ(Lignes(std::string("SELECT COUNT(*) FROM ") + table), std::vector<std::string>{"0"}) << table;
}

TEST_F(TImportationCompta, ArchiveDesNotesDeComptes) {
  // Account notes in a file ending "_1.txt", calculation notes in any other; fields separated by "£¤".
  const std::string notes = Ecrire("zip/1D1in_1.txt", pagescode::VersANSI(
      "G401000£¤Ligne un--CRLF--ligne \"deux\"; --£¤COL£¤15/03/2024£¤30/12/1899£¤1£¤0£¤True£¤ZZ£¤2£¤2024\r\n"
      "G999999£¤Compte absent£¤£¤£¤£¤0£¤0£¤0£¤£¤0£¤2024\r\n"));
  const std::string calculs = Ecrire("zip/1D1in_2.txt", pagescode::VersANSI(
      "G401000£¤ORI£¤31/12/2024£¤Texte£¤1+1£¤COL£¤£¤£¤0£¤0£¤0£¤ZZ£¤2024£¤1\r\n"));
  fs::create_directories(Chemin("in"));
  KELZip::ArchiverFichiers(Chemin("in/1D1in_Notes.zip"), {notes, calculs});
  Imp.SetDemandeRepriseNotesCPT(true);
  Importer({Enreg(lit4, {{"INP_CPT", std::string("G401000")}, {"INP_NOM", std::string("Fournisseurs")}})});

  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, NC_NOTE, NC_COL, NC_PER, NC_REG, NC_CAT, NC_TYP FROM NOTES_COMPTE"),
            std::vector<std::string>{"401000|Ligne un\r\nligne \"deux\"; --|COL|True|True|ZZ|2"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, NCC_ORI, NCC_FORMULE, NCC_JS FROM NOTES_CAL_COMPTE"),
            std::vector<std::string>{"401000|ORI|1+1|True"});
  EXPECT_EQ(Lignes("SELECT CN_LIB FROM CATEGORIE_NOTE WHERE CN_CODE = 'ZZ'", "DB_C_COMPTA"),
            std::vector<std::string>{"Catégorie ZZ"});
  EXPECT_TRUE(Contient("Ajout de 1 note de compte"));
  EXPECT_TRUE(Contient("Ajout de 1 note de calcul"));
  EXPECT_TRUE(Contient("Création de 1 catégorie de note inexistante suite à l'import"));
  EXPECT_FALSE(fs::exists(Chemin("tmp/ImportNotes")));
}

TEST_F(TImportationCompta, ArchiveDesNotesAbsente) {
  Imp.SetDemandeRepriseNotesCPT(true);
  Importer({Enreg(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}})});
  EXPECT_TRUE(Contient("Le fichier \"" + Chemin("in/1D1in") + "_Notes.zip\"  n'a pas été trouvé")) << ListeTexte();
  EXPECT_FALSE(Contient("Import interrompu"));
}

// ---- Records of the main loop ----------------------------------------------------------------------------------

TEST_F(TImportationCompta, TiersBanquesRegroupementsEtUnites) {
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES ('C0DUPONT', 'Dupont')");
  const auto banque = [](const std::string& cpt) {
    return Enreg(litB, {{"INQ_LIB", Injection}, {"INQ_ETA", std::string("30004")}, {"INQ_GUI", std::string("00001")},
                        {"INQ_CPT", cpt}, {"INQ_JLT", std::string("bq")}});
  };
  Importer({
      Enreg(litT, {{"INTIE_RS", std::string("Dupont")}, {"INTIE_CPT_CODE", std::string("C0DUPONT")},
                   {"INTIE_TEL", std::string("01'02")}}),
      Enreg(litI, {{"INI_LIB", Injection}, {"INI_DOM", std::string("Paris")}, {"INI_ETA", std::string("30004")},
                   {"INI_IBAN", std::string("FR76")}, {"INI_DEF", std::string("O")}, {"INI_DATE_RUM", EncodeDate(2024, 2, 1)}}),
      Enreg(litT, {{"INTIE_RS", std::string("Martin")}, {"INTIE_CPT_CODE", std::string("C0MARTIN")}}),
      banque("123"),
      banque("123"),
      Enreg(litR, {{"INR_CODE", std::string("R1")}, {"INR_LIB", Injection}}),
      Enreg(litR, {{"INR_CODE", std::string("R1")}, {"INR_LIB", std::string("Doublon")}}),
      Enreg(litQ, {{"INQTE_CODE", std::string("KG")}, {"INQTE_LIB", std::string("Kilo")}, {"INQTE_DEC", int64_t{2}}}),
      "BAP ignorée",
  });
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_TRUE(Contient("Mise à jour de 1 tiers")) << ListeTexte();
  EXPECT_TRUE(Contient("Ajout de 1 tiers"));
  EXPECT_TRUE(Contient("Ajout de 1 banques de tiers"));
  EXPECT_EQ(Lignes("SELECT TIER_RS, TIER_TEL, TIER_REGL FROM TIERS ORDER BY TIER_RS"),
            (std::vector<std::string>{"Dupont|01'02|R", "Martin||R"}));
  EXPECT_EQ(Lignes("SELECT B.BQE_LIB, B.BQE_REGL FROM BANQUE B INNER JOIN TIERS T ON T.BQE_CODE = B.BQE_CODE"),
            std::vector<std::string>{Injection + "|R"});
  EXPECT_EQ(Lignes("SELECT BQE_LIB, JNL_CODE FROM BANQUE WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{Injection + "|BQ"});
  EXPECT_EQ(Lignes("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT"), std::vector<std::string>{"R1|" + Injection});
  EXPECT_EQ(Lignes("SELECT UN_CODE, UN_LIB, UN_DEC FROM UNITE"), std::vector<std::string>{"KG|Kilo|2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE IN ('C0DUPONT', 'C0MARTIN')"), std::vector<std::string>{"2"});
}

// A third party of an account is found again by its name or its SIREN; two that both lack a SIREN are not the
// same one for that: the one of the file is added beside the dossier's.
TEST_F(TImportationCompta, TiersSansSirenNonConfondus) {
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_TEL) VALUES ('C0DIVERS', 'Durand', '0102')");
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_SIREN) VALUES ('C0DIVERS', 'Petit', '123456789')");
  Importer({
      Enreg(litT, {{"INTIE_RS", std::string("Leroy")}, {"INTIE_CPT_CODE", std::string("C0DIVERS")}}),
      Enreg(litT, {{"INTIE_RS", std::string("Petit SA")}, {"INTIE_CPT_CODE", std::string("C0DIVERS")},
                   {"INTIE_SIREN", std::string("123456789")}}),
  });
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT TIER_RS, TIER_TEL, TIER_SIREN FROM TIERS ORDER BY TIER_RS"),
            (std::vector<std::string>{"Durand|0102|", "Leroy||", "Petit SA||123456789"}));
  EXPECT_TRUE(Contient("Ajout de 1 tiers")) << ListeTexte();
  EXPECT_TRUE(Contient("Mise à jour de 1 tiers")) << ListeTexte();
}

// A person of the file is the dossier's one only when both the name and the first name are the same: people who
// share only one of them keep their own records.
TEST_F(TImportationCompta, TiersParNomEtPrenom) {
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_PRENOM, TIER_TEL) VALUES ('C0PERS', 'Durand', 'Paul', '0102')");
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_PRENOM, TIER_TEL) VALUES ('C0PERS', 'Martin', 'Anne', '0304')");
  const auto personne = [](const char* nom, const char* prenom, const char* tel) {
    return Enreg(litT, {{"INTIE_RS", std::string(nom)}, {"INTIE_PRENOM", std::string(prenom)},
                        {"INTIE_CPT_CODE", std::string("C0PERS")}, {"INTIE_TEL", std::string(tel)}});
  };
  Importer({personne("Durand", "Marie", "11"), personne("Leroy", "Paul", "22"), personne("Martin", "Anne", "33")});
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT TIER_RS, TIER_PRENOM, TIER_TEL FROM TIERS ORDER BY TIER_RS, TIER_PRENOM"),
            (std::vector<std::string>{"Durand|Marie|11", "Durand|Paul|0102", "Leroy|Paul|22", "Martin|Anne|33"}));
  EXPECT_TRUE(Contient("Ajout de 2 tiers")) << ListeTexte();
  EXPECT_TRUE(Contient("Mise à jour de 1 tiers")) << ListeTexte();
}

// Accounts of a third party given by their IBAN alone are told apart by it: two stay two, and the same file read
// again updates them rather than adding them once more.
TEST_F(TImportationCompta, BanquesDeTiersParIBANSeul) {
  const std::vector<std::string> fichier = {
      Enreg(litT, {{"INTIE_RS", std::string("Dupont")}, {"INTIE_CPT_CODE", std::string("C0DUPONT")}}),
      Enreg(litI, {{"INI_LIB", std::string("Compte belge")}, {"INI_IBAN", std::string("BE71096123456769")}}),
      Enreg(litI, {{"INI_LIB", std::string("Compte allemand")}, {"INI_IBAN", std::string("DE89370400440532013000")}}),
  };
  Importer(fichier);
  Importer(fichier);
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT B.BQE_LIB, B.BQE_IBAN FROM BANQUE B INNER JOIN TIERS T ON T.TIER_CODE = B.TIER_CODE "
                   "ORDER BY B.BQE_IBAN"),
            (std::vector<std::string>{"Compte belge|BE71096123456769", "Compte allemand|DE89370400440532013000"}));
  EXPECT_TRUE(Contient("Mise à jour de 2 banques de tiers")) << ListeTexte();
}

// A dossier's bank given by its IBAN alone is known by it: one the dossier has is not added again, another one is
// (by empty numbers, every such bank of the file would have been taken for the first).
TEST_F(TImportationCompta, BanquesDuDossierParIBANSeul) {
  Sql("INSERT INTO BANQUE (BQE_CODE, BQE_LIB, BQE_IBAN, CAB_CODE, DOS_CODE) VALUES (90, 'Belge', 'BE71096123456769', '" +
          CodeCabinetEnCours() + "', '" + CodeDossierEnCours() + "')",
      "DB_C_COMMUN");
  const auto banque = [](const char* Libelle, const char* Iban) {
    return Enreg(litB, {{"INQ_LIB", std::string(Libelle)}, {"INQ_IBAN", std::string(Iban)}});
  };
  Importer({banque("Belge", "BE71096123456769"), banque("Allemande", "DE89370400440532013000"),
            banque("Allemande", "DE89370400440532013000")});
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT BQE_LIB, BQE_IBAN FROM BANQUE WHERE DOS_CODE = '" + CodeDossierEnCours() +
                       "' ORDER BY BQE_IBAN",
                   "DB_C_COMMUN"),
            (std::vector<std::string>{"Belge|BE71096123456769", "Allemande|DE89370400440532013000"}));
}

TEST_F(TImportationCompta, EnregistrementDossier) {
  const auto dossier = [](const std::string& code, const std::string& cana) {
    return Enreg(lit6, {{"IND_NUM", std::string("D1")}, {"IND_DOS_CODE", code}, {"IND_NOM_RS", Injection},
                        {"IND_SIR", std::string("12345678900012")}, {"IND_DEX", EncodeDate(2024, 1, 1)},
                        {"IND_FEX", EncodeDate(2024, 12, 31)}, {"IND_CANA", cana},
                        {"IND_NON_HIERARCHIQUE", std::string("O")}, {"IND_QTE", std::string("O")},
                        {"IND_JAL", std::string("od")}});
  };
  Importer({dossier("D1", "2"), dossier("D1", "3")});
  EXPECT_FALSE(Contient("Import interrompu")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT DOS_RS, DOS_SIREN, DOS_NIC, DOS_MON_EX0, DOS_IMP FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{Injection + "|123456789|00012|E|S"});
  TKELTable& parametre = *Compta().TablePARAMETRE();
  Rafraichir(&parametre);
  // Two levels from the first record; the second record leaves them as they are.
  EXPECT_EQ(parametre.FieldByName("PAR_NIV_ANA").AsInteger(), 2);
  EXPECT_TRUE(parametre.FieldByName("PAR_ANA_NON_HIERARCHIQUE").AsBoolean());
  EXPECT_TRUE(parametre.FieldByName("PAR_QTE").AsBoolean());
  EXPECT_EQ(parametre.FieldByName("PAR_REV_JNL").AsString(), "OD");
  EXPECT_EQ(Imp.Analytique().NbNivAna, 2);
  EXPECT_EQ(DataModuleBDDCommun().EnregDossier().DOS_RS, Injection);
}

// The dossier record's values by their own rules: a zero date, a deviation account without its "G", the marks read
// as "O", a person unless "N", the non-hierarchical analytics only from two levels, the entry settings by type.
TEST_F(TImportationCompta, EnregistrementDossierValeursParChamp) {
  std::string ligne = Enreg(lit6, {{"IND_NUM", std::string("D1")}, {"IND_DOS_CODE", std::string("D1")},
                         {"IND_DEX", EncodeDate(2024, 1, 1)}, {"IND_FEX", EncodeDate(2024, 12, 31)},
                         {"IND_FEX1", EncodeDate(2023, 12, 31)},
                         {"IND_CPTDEB", std::string("G658000")}, {"IND_CPTCRE", std::string("G")},
                         {"IND_LUMO", std::string("O")}, {"IND_MORALE", std::string(" ")},
                         {"IND_CANA", std::string("1")}, {"IND_NON_HIERARCHIQUE", std::string("O")},
                         {"IND_DECL_2258", std::string("O")}, {"IND_CHAMP_LIBRE1_GESTION", std::string("O")},
                         {"IND_CHAMP_LIBRE1_NB_DEC", int64_t{2}}, {"IND_CHAMP_LIBRE1_NOM", std::string("Chantier")}});
  ligne.replace(ConstruirePositions(COMPTA_ENREG_TYPE_6).at("IND_DEX1").Debut - 1, 8, "00000000");
  Importer({ligne});
  EXPECT_FALSE(Contient("Impossible")) << ListeTexte();
  TKELTable& parametre = *Compta().TablePARAMETRE();
  Rafraichir(&parametre);
  EXPECT_EQ(parametre.FieldByName("PAR_DEB_EX1").AsDateTime(), 0.0);
  EXPECT_EQ(parametre.FieldByName("PAR_FIN_EX1").AsDateTime(), EncodeDate(2023, 12, 31));
  EXPECT_EQ(parametre.FieldByName("PAR_CPT_ECART_DEB").AsString(), "658000");
  EXPECT_EQ(parametre.FieldByName("PAR_CPT_ECART_CRE").AsString(), "G");
  EXPECT_EQ(parametre.FieldByName("PAR_NIV_ANA").AsInteger(), 1);
  EXPECT_FALSE(parametre.FieldByName("PAR_ANA_NON_HIERARCHIQUE").AsBoolean());
  // The revision date left at zero takes the exercise end.
  EXPECT_EQ(parametre.FieldByName("PAR_REV_DATE").AsDateTime(), EncodeDate(2024, 12, 31));
  TKELTable& saisie = *Compta().TablePARAMETRE_SAISIE();
  Rafraichir(&saisie);
  EXPECT_EQ(saisie.FieldByName("PS_CHAMP_LIBRE1_GESTION").AsString(), "O");
  EXPECT_EQ(saisie.FieldByName("PS_CHAMP_LIBRE1_NB_DEC").AsInteger(), 2);
  EXPECT_EQ(saisie.FieldByName("PS_CHAMP_LIBRE1_NOM").AsString(), "Chantier");
  EXPECT_EQ(Lignes("SELECT DOS_LUMO, DOS_MORALE, DOS_DECL_2258 FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{"True|True|True"});
}

// A dossier record whose parameters cannot be written leaves the dossier as it was, its commons row included, and
// says so for its line.
TEST_F(TImportationCompta, EnregistrementDossierRefuseNeChangeRien) {
  const std::string avant = Lignes("SELECT DOS_RS, DOS_SIREN FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN").at(0);
  TKELTable& parametre = *Compta().TablePARAMETRE();
  parametre.BeforePost = [](TMemTable&) { throw EGestion("Paramètres verrouillés"); };
  Importer({Enreg(lit6, {{"IND_NUM", std::string("D1")}, {"IND_DOS_CODE", std::string("D1")},
                         {"IND_NOM_RS", std::string("Nouveau nom")}, {"IND_SIR", std::string("12345678900012")},
                         {"IND_QTE", std::string("O")}})});
  parametre.BeforePost = nullptr;
  EXPECT_TRUE(Contient("Impossible de reprendre le dossier !")) << ListeTexte();
  EXPECT_EQ(Lignes("SELECT DOS_RS, DOS_SIREN FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{avant});
  EXPECT_EQ(DataModuleBDDCommun().EnregDossier().DOS_RS + "|" + DataModuleBDDCommun().EnregDossier().DOS_SIREN, avant);
}

TEST_F(TImportationCompta, ObservationsEtEcrituresNonImportees) {
  Importer({"1", std::string("2") + std::string(40, ' '), "O Première ligne", "O Seconde", "O Troisième"});
  EXPECT_EQ(Lignes("SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{"Première ligne\r\nSeconde\r\nTroisième"});
  // The entry without a journal is reported, never silently skipped; the report says no line was handled.
  EXPECT_TRUE(Contient("ligne 2: Le code journal ne peut être une chaîne vide !")) << ListeTexte();
  EXPECT_TRUE(Contient("Aucune ligne n'a été traitée"));
  EXPECT_TRUE(Contient("Compte rendu d'importation"));
}

// An observation ended by an empty line at the end of the file is stored all the same; one that follows an
// observation already stored starts anew, without the line break of a continuation.
TEST_F(TImportationCompta, ObservationsSuccessivesEtLigneVideFinale) {
  struct TCas {
    std::string Contenu;
    std::string Attendu;
  };
  for (const TCas& cas : {TCas{"O Premiere\r\nO Seconde\r\n\r\n", "Premiere\r\nSeconde"},
                          TCas{"O Ancienne\r\n1\r\nO Nouvelle\r\nO Suite\r\n", "Nouvelle\r\nSuite"}}) {
    Sql("UPDATE DOSSIER SET DOS_OBS = NULL WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
    TImportationComptaVelta imp;
    imp.SetFichier(Ecrire("in/1D1in", cas.Contenu));
    imp.SetErreurs(&Erreurs);
    imp.Executer();
    EXPECT_EQ(Lignes("SELECT DOS_OBS FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
              std::vector<std::string>{cas.Attendu})
        << cas.Contenu << "\n" << ListeTexte();
  }
}

// The last piece numbers the entry reader collects raise those of the journals after the run; here a line
// "P<journal> <piece>" stands for an entry.
class TImportationPieces : public TImportationComptaVelta {
protected:
  void RecupererLigne(std::string& Ligne) override {
    if (Ligne[0] == 'P') DerPiece[Ligne.substr(1, 2)] = Ligne.substr(4);
    else TImportationComptaVelta::RecupererLigne(Ligne);
  }
};

TEST_F(TImportationCompta, DernieresPiecesDesJournaux) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_DER_PIECE) VALUES ('VT', 'F0010')");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_DER_PIECE) VALUES ('AC', 'A0900')");
  Rafraichir(Compta().TableJOURNAL());
  TImportationPieces imp;
  imp.SetFichier(EcrireFichier({"PVT F0012", "PAC A0100"}));
  imp.SetErreurs(&Erreurs);
  imp.Executer();
  EXPECT_EQ(Lignes("SELECT JNL_CODE, JNL_DER_PIECE FROM JOURNAL ORDER BY JNL_CODE"),
            (std::vector<std::string>{"AC|A0900", "VT|F0012"}));

  TImportationPieces absent;
  absent.SetFichier(EcrireFichier({"PZZ 1"}));
  absent.SetErreurs(&Erreurs);
  absent.Executer();
  EXPECT_TRUE(Contient("Import interrompu (ligne 1) : Journal \"ZZ\" non trouvé !")) << ListeTexte();
}

// ---- Refusals and errors -------------------------------------------------------------------------------------------

// A dossier record naming another dossier than the open one: that dossier is added to the commons, the open one
// closed and the named one opened; the file goes into it and the dossier closed keeps what it held.
TEST_F(TImportationCompta, DossierDUnAutreDossierOuvertEtImporte) {
  const std::string ligne = Enreg(lit6, {{"IND_NUM", std::string("D2")}, {"IND_DOS_CODE", std::string("D2")},
                                         {"IND_NOM_RS", std::string("Autre")}, {"IND_DEX", EncodeDate(2024, 1, 1)},
                                         {"IND_FEX", EncodeDate(2024, 12, 31)}});
  // The entries deleted before the import are those of the file's dossier, not of the one open before it.
  Sql("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (2024, 3, 'VT')");
  Imp.SetEffacementMouvements(true);
  Importer({ligne, Enreg(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}})});
  EXPECT_FALSE(Imp.ImportRefuse()) << ListeTexte();
  EXPECT_EQ(CodeDossierEnCours(), "D2") << ListeTexte();
  EXPECT_EQ(Lignes("SELECT DOS_RS FROM DOSSIER WHERE CAB_CODE = '1' AND DOS_CODE = 'D2'", "DB_C_COMMUN"),
            std::vector<std::string>{"Autre"});
  EXPECT_EQ(Lignes("SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"Achats"});
  EXPECT_TRUE(Contient("Compte rendu d'importation")) << ListeTexte();
  // The dossier closed has no such journal.
  FermerDossierGeneral(Applis(), false);
  OuvrirDossierGeneral("D1", Applis(), true, false, true, false, false);
  EXPECT_TRUE(Lignes("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = 'AC'").empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN").size(), 1u);
}

TEST_F(TImportationCompta, ImportSansLaFonctionTRSTRefuse) {
  Sql("INSERT INTO COLLABORATEUR (COL_CODE, CAB_CODE) VALUES ('COL1', '1')", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES ('COL1', '1', '', "
      "'LECT')",
      "DB_C_COMMUN");
  DataModuleBDDCommun().SetNbCollaborateurs(1);
  DataModuleBDDCommun().SetCollaborateur("COL1");
  ChargerSecuritesEnMemoire();
  // The entries the caller asked to delete stay: nothing is imported.
  Sql("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (2024, 3, 'VT')");
  Imp.SetEffacementMouvements(true);
  // No dossier record: the right holds for every import.
  Importer({Enreg(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}})});
  EXPECT_TRUE(Imp.ImportRefuse());
  EXPECT_EQ(Erreurs.Lignes(), TStringList{"Impossible d'importer le dossier, vous n'avez pas la fonction TRST !"});
  EXPECT_TRUE(Lignes("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = 'AC'").empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_GT(fs::file_size(Chemin("in/1D1in")), 0u);
}

// Without a caller's list the importer's messages stay in its own error window, which the pass after the lines
// then shows.
TEST_F(TImportationCompta, SansListeLaFenetreDErreursDeLImportateurEstMontree) {
  struct TExecuteurTemoin : IExecuteurModal {
    std::vector<std::string> Formes;
    int Executer(IFormeModale& Forme) override {
      Formes.push_back(Forme.NomForme());
      return mrOk;
    }
  };
  auto executeur = std::make_shared<TExecuteurTemoin>();
  KELModal::DefinirExecuteur(executeur);
  Imp.SetFichier(EcrireFichier({Enreg(lit7, {{"INJ_NUM", std::string("vt!")}, {"INJ_NOM", std::string("Ventes")}})}));
  Imp.Executer();
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(Imp.FormIntErreurs().Liste().Lignes(),
            TStringList{"Le code journal vt! est invalide et à été renommé en VT"});
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormIntErreurs"});
}

TEST_F(TImportationCompta, ImportAvecUnAutreUtilisateurConnecteRefuse) {
  Sql("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE) VALUES ('autre@poste¤1', NOW())");
  Sql("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (2024, 3, 'VT')");
  Imp.SetEffacementMouvements(true);
  Importer({Enreg(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}})});
  EXPECT_TRUE(Imp.ImportRefuse());
  // The refusal, then when that session stops counting should its program be stopped (killed, or on another
  // workstation).
  ASSERT_EQ(Erreurs.Lignes().size(), 2u) << ListeTexte();
  EXPECT_EQ(Erreurs.Lignes()[0], "Impossible d'importer le dossier, un autre utilisateur est connecté sur ce dossier !");
  const TExpressionReguliere echeance(
      "La session \"autre@poste¤1\" s'est manifestée pour la dernière fois à (\\d\\d:\\d\\d:\\d\\d) : si son "
      "programme ne s'exécute plus, elle ne compte plus à partir de (\\d\\d:\\d\\d:\\d\\d)\\.");
  TCorrespondance m;
  ASSERT_TRUE(echeance.Correspond(Erreurs.Lignes()[1], m)) << Erreurs.Lignes()[1];
  const auto secondes = [](const std::string& t) {
    return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 + std::stoi(t.substr(6, 2));
  };
  EXPECT_EQ((secondes(m[2]) - secondes(m[1]) + 86400) % 86400, 136);
  // The other user's entries are not deleted under them.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_GT(fs::file_size(Chemin("in/1D1in")), 0u);
}

TEST_F(TImportationCompta, ErreurDUneLigneDansLeCompteRendu) {
  std::string mauvaise = Enreg(litQ, {{"INQTE_CODE", std::string("L")}, {"INQTE_LIB", std::string("Litre")},
                                      {"INQTE_DEC", int64_t{2}}});
  const TPositionLigne limite = ConstruirePositions(COMPTA_ENREG_TYPE_Q).at("INQTE_MINQTE");
  mauvaise.replace(limite.Debut - 1, 3, "abc");
  Importer({
      Enreg(litQ, {{"INQTE_CODE", std::string("KG")}, {"INQTE_LIB", std::string("Kilo")}, {"INQTE_DEC", int64_t{2}}}),
      mauvaise,
  });
  // The line is skipped and reported under its heading; the rest of the file is imported.
  EXPECT_TRUE(Contient("Erreur constatée (ligne ignorée):")) << ListeTexte();
  EXPECT_TRUE(Contient("ligne 2: ")) << ListeTexte();
  EXPECT_FALSE(Contient("Import interrompu"));
  EXPECT_EQ(Lignes("SELECT UN_CODE FROM UNITE"), std::vector<std::string>{"KG"});
  EXPECT_TRUE(fs::exists(Chemin("in/1D1in.ERR")));
}

// The end of the process met while a record writes (the accounting service lost, its retries spent) is no
// error of that record: neither the dossier record's "Impossible de reprendre le dossier !" nor the account
// record's warning on its collective account. The import stops at that line and says why; nothing after it
// is read.
TEST_F(TImportationCompta, FinDuTraitementPendantUnEnregistrementInterromptLImport) {
  const std::string fin = "Impossible d'établir la communication avec le serveur !\r\n\r\nL'application va se fermer !";
  struct Cas {
    const char* nom;
    TKELTable* table;
    std::string ligne;
    const char* message;  // what the record made of it before
  } cas[] = {
      {"dossier", Compta().TablePARAMETRE(),
       Enreg(lit6, {{"IND_NUM", std::string("D1")}, {"IND_DOS_CODE", std::string("D1")},
                    {"IND_QTE", std::string("O")}}),
       "Impossible de reprendre le dossier"},
      {"compte", Compta().TableCOLLECTIF(),
       Enreg(lit4, {{"INP_CPT", std::string("9DUPONT")}, {"INP_NOM", std::string("Dupont")},
                    {"INP_CPT_COL", std::string("G401")}}),
       "Le collectif rattaché"},
  };
  for (const Cas& c : cas) {
    Erreurs.Vider();
    c.table->BeforePost = [&](TMemTable&) { throw EFinProcessus(fin, 1); };
    Importer({c.ligne, Enreg(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}})});
    c.table->BeforePost = nullptr;
    EXPECT_TRUE(Imp.FinProcessus() != nullptr) << c.nom;
    EXPECT_TRUE(Contient("Import interrompu (ligne 1) : Impossible d'établir la communication avec le serveur !"))
        << c.nom << "\n" << ListeTexte();
    EXPECT_FALSE(Contient(c.message)) << c.nom << "\n" << ListeTexte();
    EXPECT_TRUE(Lignes("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = 'AC'").empty()) << c.nom;
  }
}

// The import ends by starting the balance control of a module exit, which the dossier's closing waits for.
TEST_F(TImportationCompta, ControleBalanceLanceEnFinDImport) {
  Compta().DesequilibreBalanceOuverture = true;
  Importer({Enreg(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}})});
  EXPECT_TRUE(KELControleBalanceGL::ControleEnCours());
  FermerDossierGeneral({aCompta}, false);
  EXPECT_FALSE(KELControleBalanceGL::ControleEnCours());
}

}  // namespace
}  // namespace kel
