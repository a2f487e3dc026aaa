// The CFONB 120 import on the open firm's commons: statements filed with their memo, merged per account and
// per month, refused when present twice or already filed, bad records costing their statement only, the
// lines added to an open statement, a second run that files nothing new, and the copy of the statements filed
// into a local replica of the commons to the commons of origin.
#include <gtest/gtest.h>

#include <filesystem>

#include "accounting/bank/AjoutETEBAC.h"
#include "accounting/bank/BureauReleves.h"
#include "accounting/bank/D_KELBank.h"
#include "data/U_KELDAL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELFichier.h"
#include "foundation/KELZip.h"
#include "foundation/PagesCode.h"

namespace kel {
namespace {

// A CFONB amount of Centimes on 14 characters, the sign in the last one.
std::string Montant(int64_t Centimes) {
  const char* positifs = "{ABCDEFGHI";
  const char* negatifs = "}JKLMNOPQR";
  const int64_t a = Centimes < 0 ? -Centimes : Centimes;
  return Format("%013lld", static_cast<long long>(a / 10)) + (Centimes < 0 ? negatifs : positifs)[a % 10];
}

std::string Cadrer(std::string Texte, size_t Longueur) {
  Texte.resize(Longueur, ' ');
  return Texte;
}

// One record: the account at its places, then the fields of its kind.
std::string Enreg(const std::string& Code, const std::string& Compte, const std::string& Date, int64_t Centimes,
                  const std::string& CodeOpe = "05", const std::string& Libelle = "", const std::string& Numero = "0000000",
                  const std::string& Reference = "") {
  std::string r(120, ' ');
  r.replace(0, 2, Code);
  r.replace(2, 5, "30003");
  r.replace(11, 5, "01234");
  r.replace(21, 11, Compte);
  r.replace(32, 2, Code == "04" ? CodeOpe : "  ");
  r.replace(34, 6, Date);
  if (Code == "04") {
    r.replace(42, 6, Date);
    r.replace(48, 31, Cadrer(Libelle, 31));
    r.replace(81, 7, Numero);
  }
  r.replace(90, 14, Montant(Centimes));
  r.replace(104, 16, Cadrer(Reference, 16));
  return r;
}

std::string Complement(const std::string& Qualifiant, const std::string& Texte) {
  std::string r(120, ' ');
  r.replace(0, 2, "05");
  r.replace(45, 3, Qualifiant);
  r.replace(48, 70, Cadrer(Texte, 70));
  return r;
}

const std::string CompteA = "00012345678";

class ImportCFONB : public TDossierOuvertTest {
protected:
  ImportCFONB() {
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
    Sql("UPDATE DOSSIER SET DOS_APPLI = \"C\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_ETAB, BQE_GUICHET, BQE_CPT, JNL_CODE) VALUES (1, \"1\", "
        "\"D1\", \"30003\", \"01234\", \"" + CompteA + "\", \"BQ\")",
        "DB_C_COMMUN");
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
  }
  ~ImportCFONB() override { DataModuleKELBank().FormIntErreurs().Liste().Vider(); }

  std::string Fichier(const std::string& Nom, const std::vector<std::string>& Lignes, const std::string& Fin = "\r\n") {
    std::string texte;
    for (const std::string& l : Lignes) texte += l + Fin;
    return Ecrire(Nom, texte);
  }
  static void Importer(const std::string& Chemin, bool AjoutLigne = false, TTypeRecup Type = trTousReleves,
                       bool Scinder = false) {
    DataModuleKELBank().AjoutReleve(Chemin, AjoutLigne, Type, Scinder, nullptr);
  }
  static std::vector<std::string> Releves() {
    return Lignes("SELECT CAB_CODE, DOS_CODE, KEL_JNL, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_AVANC FROM KEL_BANQUE "
                  "ORDER BY KEL_CODE",
                  "DB_C_COMPTA");
  }
  static std::vector<std::string> Memo(int Code = 0) {
    const std::string clause = Code == 0 ? "" : Format(" WHERE KEL_CODE = %d", Code);
    std::vector<std::string> memos = Lignes("SELECT KEL_CONTENU FROM KEL_BANQUE" + clause + " ORDER BY KEL_CODE", "DB_C_COMPTA");
    return memos.empty() ? memos : LignesMemo(memos[0]);
  }
  static const TStringList& Erreurs() { return DataModuleKELBank().FormIntErreurs().Liste().Lignes(); }

  std::vector<std::string> UnReleve() const {
    return {Enreg("01", CompteA, "010324", 100000),
            Enreg("04", CompteA, "020324", -2550, "01", "CB CARREFOUR", "0000042", "R1"),
            Complement("LIB", "ACHAT DU 01/03"),
            Enreg("04", CompteA, "050324", 12040, "05", "VIR DUPONT"),
            Enreg("07", CompteA, "310324", 109490)};
  }
};

TEST_F(ImportCFONB, UnReleveDeuxLignes) {
  Importer(Fichier("r.txt", UnReleve()));
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|01/03/2024|31/03/2024|1000|1094,9|-1"});
  EXPECT_EQ(Memo(), (std::vector<std::string>{"01;020324;020324;CB CARREFOUR;0000042; ; ;25,5;0;R1;ACHAT DU 01/03",
                                              "05;050324;050324;VIR DUPONT;; ; ;0;120,4;;"}));
  EXPECT_TRUE(Erreurs().empty());
  EXPECT_FALSE(std::filesystem::exists(KELChemin::GetCheminTempUtilisateur() + "/r.txt"));

  // The same file again: refused, naming the firm and dossier that hold it, and nothing new is filed.
  Importer(Chemin("r.txt"));
  EXPECT_EQ(Releves().size(), 1u);
  EXPECT_EQ(Erreurs(), TStringList{"(REJ) Le relevé 30003 01234 00012345678 du 1/3/2024 est déjà présent  dans le "
                                   "cabinet 1 - dossier : D1 !"});
}

TEST_F(ImportCFONB, FichierSansSautsDeLigneEtCompteInconnu) {
  std::vector<std::string> l = UnReleve();
  for (std::string& r : l) r.replace(21, 11, "99999999999");
  Importer(Fichier("flux.txt", l, ""));
  EXPECT_EQ(Releves(), std::vector<std::string>{"?|???||01/03/2024|31/03/2024|1000|1094,9|-1"});
  EXPECT_EQ(Erreurs(), TStringList{"(AVE) Le numéro de compte bancaire 30003 01234 99999999999 n'est affecté à aucun dossier !"});
  // Only the statements of known accounts are taken for the dossier kinds.
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Importer(Chemin("flux.txt"), false, trDossierConnu);
  EXPECT_TRUE(Releves().empty());
  // The same single line ended by a line break is the same stream.
  std::string flux;
  for (const std::string& r : l) flux += r;
  Importer(Ecrire("flux2.txt", flux + "\r\n"));
  EXPECT_EQ(Releves(), std::vector<std::string>{"?|???||01/03/2024|31/03/2024|1000|1094,9|-1"});
}

TEST_F(ImportCFONB, ReleveQuotidiensFusionnesOuScindesParMois) {
  const std::vector<std::string> jour1 = {Enreg("01", CompteA, "010324", 100000), Enreg("04", CompteA, "010324", 1000),
                                          Enreg("07", CompteA, "010324", 101000)};
  const std::vector<std::string> jour2 = {Enreg("01", CompteA, "020324", 101000), Enreg("04", CompteA, "020324", 2000),
                                          Enreg("07", CompteA, "020324", 103000)};
  const std::vector<std::string> avril = {Enreg("01", CompteA, "010424", 103000), Enreg("04", CompteA, "020424", 3000),
                                          Enreg("07", CompteA, "020424", 106000)};
  std::vector<std::string> tout = {"NOM_FIC_ORIGINE=/banque/j1.txt"};
  tout.insert(tout.end(), jour1.begin(), jour1.end());
  tout.push_back("NOM_FIC_ORIGINE=/banque/j2.txt");
  tout.insert(tout.end(), jour2.begin(), jour2.end());
  Importer(Fichier("mars.txt", tout));
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|01/03/2024|02/03/2024|1000|1030|-1"});
  EXPECT_EQ(Memo().size(), 2u);
  EXPECT_EQ(Lignes("SELECT KEL_NOMFIC FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{"/banque/j2.txt"});

  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Importer(Chemin("mars.txt"), false, trTousReleves, true);
  EXPECT_EQ(Releves().size(), 1u);

  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  tout.insert(tout.end(), avril.begin(), avril.end());
  Importer(Fichier("deuxmois.txt", tout), false, trTousReleves, true);
  EXPECT_EQ(Releves(), (std::vector<std::string>{"1|D1|BQ|01/03/2024|02/03/2024|1000|1030|-1",
                                                 "1|D1|BQ|01/04/2024|02/04/2024|1030|1060|-1"}));
}

TEST_F(ImportCFONB, SoldePresentDeuxFoisEtEnregistrementIllisible) {
  std::vector<std::string> l = UnReleve();
  std::vector<std::string> deux = l;
  deux.insert(deux.end(), l.begin(), l.end());
  // A statement of another account with an operation whose date does not convert: that operation (and its
  // complement) alone is lost, the statement is filed with its other operation.
  const std::string compteB = "00000000002";
  deux.push_back(Enreg("01", compteB, "010324", 0));
  deux.push_back(Enreg("04", compteB, "3X0324", 500));
  deux.push_back(Complement("LIB", "PERDU AVEC SON OPERATION"));
  deux.push_back(Enreg("04", compteB, "020324", 700, "05", "GARDEE"));
  deux.push_back(Enreg("07", compteB, "310324", 1200));
  deux.push_back(Enreg("01", "00000000003", "010324", 0));
  deux.push_back(Enreg("04", "00000000003", "020324", 700));
  deux.push_back(Enreg("07", "00000000003", "310324", 700));
  Importer(Fichier("double.txt", deux));
  EXPECT_EQ(Lignes("SELECT KEL_BQCPT FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{compteB, "00000000003", CompteA}));
  EXPECT_EQ(Memo(1), std::vector<std::string>{"05;020324;020324;GARDEE;; ; ;0;7;;"});
  EXPECT_EQ(Memo(3).size(), 2u);
  EXPECT_EQ(Erreurs(), (TStringList{"(REJ) Ligne 6 - Le relevé 30003 01234 00012345678 du 1/3/2024 est présent plusieurs fois dans les fichiers !",
                                    "(REJ) Ligne 12 - '3X0324' n'est pas une date correcte : opération non importée",
                                    "(AVE) Le numéro de compte bancaire 30003 01234 00000000002 n'est affecté à aucun dossier !",
                                    "(ANO) Le détail du relevé 30003 01234 00000000002 du 1/3/2024 au 31/3/2024 ne correspond pas aux soldes !",
                                    "(AVE) Le numéro de compte bancaire 30003 01234 00000000003 n'est affecté à aucun dossier !"}));
}

// An operation belongs to the statement it stands in, whatever bank or branch code it carries (a bank's
// transfer between its codes); one of another account number, or outside any statement, is refused under its
// own line. The file has LF line ends and its records lost their trailing blanks.
TEST_F(ImportCFONB, OperationDUnAutreCodeBanqueDansSonReleve) {
  std::vector<std::string> l = {Enreg("01", CompteA, "010324", 100000),
                                Enreg("04", CompteA, "020324", -2550, "01", "CB AUTRE GUICHET"),
                                Complement("LIB", "DETAIL"),
                                Complement("LC2", "SUITE"),
                                Enreg("04", CompteA, "050324", 12040, "05", "VIR DUPONT"),
                                Enreg("04", "00000000077", "060324", 1000, "05", "AUTRE COMPTE"),
                                Enreg("07", CompteA, "310324", 109490),
                                Enreg("04", CompteA, "010424", 500, "05", "APRES LE RELEVE")};
  l[1].replace(2, 5, "10278");
  l[1].replace(11, 5, "00001");
  l[6].replace(2, 5, "10278");
  for (std::string& r : l)
    while (r.back() == ' ') r.pop_back();
  Importer(Fichier("guichets.txt", l, "\n"));
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|01/03/2024|31/03/2024|1000|1094,9|-1"});
  EXPECT_EQ(Memo(), (std::vector<std::string>{"01;020324;020324;CB AUTRE GUICHET;; ; ;25,5;0;;DETAILSUITE",
                                              "05;050324;050324;VIR DUPONT;; ; ;0;120,4;;"}));
  EXPECT_EQ(Erreurs(), (TStringList{"(REJ) Ligne 6 - Opération du compte 00000000077 dans le relevé du compte 00012345678 : non importée",
                                    "(REJ) Ligne 8 - Opération du compte 00012345678 hors de tout relevé (sans ancien solde) : non importée"}));
}

// A statement without its new balance files nothing and is said once under its old balance's line: cut at the
// end of a file, or with a new balance cut short; a statement present twice and cut short no longer hides the
// statement after it, and a statement cut short then sent again whole is taken.
TEST_F(ImportCFONB, ReleveCoupeAvantSonNouveauSolde) {
  const std::string compteB = "00000000002", compteC = "00000000003";
  std::vector<std::string> l = UnReleve();
  l.push_back(Enreg("01", CompteA, "010324", 100000));
  l.push_back(Enreg("04", CompteA, "020324", -2550));
  l.push_back(Enreg("01", compteC, "010324", 0));
  l.push_back(Enreg("04", compteC, "020324", 700));
  l.push_back(Enreg("07", compteC, "310324", 700));
  l.push_back(Enreg("01", compteB, "010424", 0));
  l.push_back(Enreg("04", compteB, "020424", 100));
  l.push_back(Enreg("07", compteB, "300424", 100).substr(0, 60));
  l.push_back(Enreg("01", compteB, "010524", 100));
  l.push_back(Enreg("04", compteB, "020524", 100));
  // The statement cut short sent again whole: taken.
  l.push_back(Enreg("01", compteB, "010524", 100));
  l.push_back(Enreg("04", compteB, "020524", 100));
  l.push_back(Enreg("07", compteB, "310524", 200));
  Importer(Fichier("coupe.txt", l));
  EXPECT_EQ(Lignes("SELECT KEL_BQCPT, KEL_PERD, KEL_SLDF FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{compteB + "|01/05/2024|2", compteC + "|01/03/2024|7", CompteA + "|01/03/2024|1094,9"}));
  EXPECT_EQ(Erreurs(), (TStringList{"(REJ) Ligne 6 - Le relevé 30003 01234 00012345678 du 1/3/2024 est présent plusieurs fois dans les fichiers !",
                                    "(REJ) Ligne 13 - '' n'est pas une valeur numérique correcte : nouveau solde illisible",
                                    "(REJ) Ligne 11 - Le relevé 30003 01234 00000000002 du 1/4/2024 n'a pas de nouveau solde "
                                    "(enregistrement 07) : relevé non importé !",
                                    "(REJ) Ligne 14 - Le relevé 30003 01234 00000000002 du 1/5/2024 n'a pas de nouveau solde "
                                    "(enregistrement 07) : relevé non importé !",
                                    "(AVE) Le numéro de compte bancaire 30003 01234 00000000002 n'est affecté à aucun dossier !",
                                    "(AVE) Le numéro de compte bancaire 30003 01234 00000000003 n'est affecté à aucun dossier !"}));
}

// Two statements of one account across the turn of the century merge into one ending with the later one.
TEST_F(ImportCFONB, FusionEntre1999Et2000) {
  Importer(Fichier("siecle.txt", {Enreg("01", CompteA, "151299", 100000), Enreg("04", CompteA, "201299", 1000),
                                  Enreg("07", CompteA, "311299", 101000), Enreg("01", CompteA, "311299", 101000),
                                  Enreg("04", CompteA, "100100", 2000), Enreg("07", CompteA, "150100", 103000)}));
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|15/12/1999|15/01/2000|1000|1030|-1"});
  EXPECT_EQ(Memo().size(), 2u);
  EXPECT_TRUE(Erreurs().empty());
}

TEST_F(ImportCFONB, LibelleParDefautSoldesIncoherentsEtAnnee80) {
  Sql("DELETE FROM KEL_BANQUE_LIB", "DB_C_COMPTA");
  Sql("INSERT INTO KEL_BANQUE_LIB (KEL_BQ_CODE, KEL_BQ_LIB) VALUES (\"05\", \"Virement reçu\")", "DB_C_COMPTA");
  Importer(Fichier("lib.txt", {Enreg("01", CompteA, "311280", 0), Enreg("04", CompteA, "311280", 1000, "05", "; ;"),
                               Enreg("07", CompteA, "311280", 5000)}));
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|31/12/1980|31/12/1980|0|50|-1"});
  EXPECT_EQ(Memo(), std::vector<std::string>{"05;311280;311280;Virement reçu;; ; ;0;10;;"});
  EXPECT_EQ(Erreurs(), TStringList{"(ANO) Le détail du relevé 30003 01234 00012345678 du 31/12/1980 au 31/12/1980 ne "
                                   "correspond pas aux soldes !"});
}

TEST_F(ImportCFONB, AjoutLigneAuReleveOuvert) {
  const std::vector<std::string> d = {Enreg("01", CompteA, "100324", 100000), Enreg("04", CompteA, "110324", 1000, "05", "A"),
                                      Enreg("07", CompteA, "150324", 101000)};
  Importer(Fichier("d.txt", d), true);
  EXPECT_EQ(Memo(), std::vector<std::string>{"$05;110324;110324;A;; ; ;0;10;;"});
  // A later file widens the period on both sides and appends its lines with "$".
  const std::vector<std::string> e = {Enreg("01", CompteA, "010324", 90000), Enreg("04", CompteA, "200324", -500, "01", "B"),
                                      Enreg("07", CompteA, "310324", 100500)};
  Importer(Fichier("e.txt", e), true);
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|01/03/2024|31/03/2024|900|1005|-1"});
  EXPECT_EQ(Memo(), (std::vector<std::string>{"$05;110324;110324;A;; ; ;0;10;;", "$01;200324;200324;B;; ; ;5;0;;"}));
  // Both files again: nothing is appended twice.
  DataModuleKELBank().FormIntErreurs().Liste().Vider();
  Importer(Chemin("e.txt"), true);
  Importer(Chemin("d.txt"), true);
  EXPECT_EQ(Memo().size(), 2u);
  EXPECT_EQ(Erreurs().size(), 2u);
  // Two open statements of the account: nothing filed, one rejection naming them.
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_TRANSFERT) VALUES (7, "
      "\"1\", \"D9\", \"30003\", \"01234\", \"" + CompteA + "\", 0)",
      "DB_C_COMPTA");
  DataModuleKELBank().FormIntErreurs().Liste().Vider();
  Importer(Fichier("f.txt", {Enreg("01", CompteA, "010424", 0), Enreg("04", CompteA, "020424", 100),
                             Enreg("07", CompteA, "300424", 100)}), true);
  EXPECT_EQ(Erreurs(), TStringList{"(REJ) Ligne 1 - Le relevé 30003 01234 00012345678 déjà présent sur le(s) dossier(s) suivant : \r\n"
                                   "      Cabinet : 1 - Dossier : D1\r\n      Cabinet : 1 - Dossier : D9\r\n"});
  EXPECT_EQ(Memo().size(), 2u);
}

TEST_F(ImportCFONB, FichierTropCourtSansEffet) {
  Importer(Fichier("court.txt", {"NOM_FIC_ORIGINE=x", Enreg("01", CompteA, "010324", 0), Enreg("07", CompteA, "310324", 0)}));
  EXPECT_TRUE(Releves().empty());
  EXPECT_TRUE(Erreurs().empty());
  // Two lines holding an operation: a statement cut short, said.
  Importer(Fichier("court2.txt", {Enreg("01", CompteA, "010324", 0), Enreg("04", CompteA, "020324", 500)}));
  EXPECT_TRUE(Releves().empty());
  EXPECT_EQ(Erreurs(), TStringList{"(REJ) Ligne 1 - Le relevé 30003 01234 00012345678 du 1/3/2024 n'a pas de nouveau solde "
                                   "(enregistrement 07) : relevé non importé !"});
}


// A forged file whose operations add up beyond the currency's range: its statement alone is refused.
TEST_F(ImportCFONB, TotalHorsLimites) {
  std::vector<std::string> l = {Enreg("01", "00000000009", "010324", 0)};
  for (int i = 0; i < 1000; ++i) l.push_back(Enreg("04", "00000000009", "020324", 99999999999999LL));
  l.push_back(Enreg("07", "00000000009", "310324", 0));
  const std::vector<std::string> bon = UnReleve();
  l.insert(l.end(), bon.begin(), bon.end());
  Importer(Fichier("enorme.txt", l));
  EXPECT_EQ(Lignes("SELECT KEL_BQCPT FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{CompteA});
  EXPECT_EQ(Erreurs(), TStringList{"(REJ) Ligne 1 - Le relevé 30003 01234 00000000009 du 1/3/2024 : total des opérations hors limites !"});
}

// The file window's run: a plain file and a zip holding another day of the same account, joined and merged
// into one statement; a file of 240-character lines joined as two records a line.
TEST_F(ImportCFONB, FichiersEtArchiveJointsPuisImportes) {
  const std::vector<std::string> jour1 = {Enreg("01", CompteA, "010324", 100000), Enreg("04", CompteA, "010324", 1000),
                                          Enreg("07", CompteA, "010324", 101000)};
  const std::vector<std::string> jour2 = {Enreg("01", CompteA, "020324", 101000), Enreg("04", CompteA, "020324", 2000),
                                          Enreg("07", CompteA, "020324", 103000)};
  const std::string plat = Fichier("j1.txt", jour1);
  std::string texte2;
  for (const std::string& r : jour2) texte2 += r + "\r\n";
  const std::vector<uint8_t> zip = KELZip::ArchiverEnMemoire("j2.dat", texte2);
  const std::string archive = Ecrire("j2.zip", std::string(zip.begin(), zip.end()));
  IntegrerFichiersCFONB({plat, archive}, false, trTousReleves, false, 0, 0, nullptr);
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|01/03/2024|02/03/2024|1000|1030|-1"});
  EXPECT_FALSE(std::filesystem::exists(KELChemin::GetCheminTempUtilisateur() + "/KELBanqueConcat.dat"));

  // A bad line of the second file is named by its line in that file, not in the joined input.
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  const std::string mauvais = Fichier("j3.txt", {Enreg("01", CompteA, "030324", 101000), Enreg("04", CompteA, "0X0324", 1),
                                                 Enreg("04", CompteA, "030324", 3000), Enreg("07", CompteA, "030324", 104000)});
  IntegrerFichiersCFONB({plat, mauvais}, false, trTousReleves, false, 0, 0, nullptr);
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|01/03/2024|03/03/2024|1000|1040|-1"});
  EXPECT_EQ(Erreurs(), TStringList{"(REJ) Ligne 2 - '0X0324' n'est pas une date correcte : opération non importée"});
  DataModuleKELBank().FormIntErreurs().Liste().Vider();

  const std::string double240 = Fichier("double.txt", {jour1[0] + jour1[1], jour1[2]});
  JoindreFichiersCFONB({double240}, Chemin("joint.dat"), nullptr);
  EXPECT_EQ(Lire(Chemin("joint.dat")),
            "NOM_FIC_ORIGINE=" + double240 + "\r\n" + jour1[0] + "\r\n" + jour1[1] + "\r\n" + jour1[2] + "\r\n");
  EXPECT_THROW(JoindreFichiersCFONB({Chemin("absent.txt")}, Chemin("joint.dat"), nullptr), EGestion);
}

// A megabyte of letters inside a label makes one record too long, not records read from its pieces (their
// amount zone, all "A", would read 111 111 111 111,11): refused by its line, with its complement; the statement
// keeps its other operation. Whether the file is imported as it is or joined first by the file window.
TEST_F(ImportCFONB, EnregistrementTropLongRefuseParSaLigne) {
  std::vector<std::string> l = UnReleve();
  l[1].insert(60, std::string(1 << 20, 'A'));
  const std::string f = Fichier("long.txt", l);
  const std::string rejet = Format("(REJ) Ligne 2 - Enregistrement de %d caractères au lieu de 120 : opération non importée",
                                   static_cast<int>(l[1].size()));
  const TStringList attendues = {rejet, "(ANO) Le détail du relevé 30003 01234 00012345678 du 1/3/2024 au 31/3/2024 ne "
                                        "correspond pas aux soldes !"};
  for (const bool joint : {false, true}) {
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
    if (joint)
      IntegrerFichiersCFONB({f}, false, trTousReleves, false, 0, 0, nullptr);
    else
      Importer(f);
    EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|01/03/2024|31/03/2024|1000|1094,9|-1"}) << joint;
    EXPECT_EQ(Memo(), std::vector<std::string>{"05;050324;050324;VIR DUPONT;; ; ;0;120,4;;"}) << joint;
    EXPECT_EQ(Erreurs(), attendues) << joint;
  }
}

// Whatever its line breaks and end marks, a file that holds a statement files it on every road: the import
// itself, the statement desk's reception folder and the file window (its files joined first); a file that holds
// none files nothing and says nothing.
TEST_F(ImportCFONB, MemeReleveParToutesLesRoutes) {
  const std::vector<std::string> jour1 = {Enreg("01", CompteA, "010324", 100000), Enreg("04", CompteA, "010324", 1000),
                                          Enreg("07", CompteA, "010324", 101000)};
  const std::vector<std::string> jour2 = {Enreg("01", CompteA, "020324", 101000), Enreg("04", CompteA, "020324", 2000),
                                          Enreg("07", CompteA, "020324", 103000)};
  auto joints = [](const std::vector<std::string>& L, const std::string& Sep) {
    std::string t;
    for (const std::string& r : L) t += r + Sep;
    return t;
  };
  const std::string unJour = "1|D1|BQ|01/03/2024|01/03/2024|1000|1010|-1", deuxJours = "1|D1|BQ|01/03/2024|02/03/2024|1000|1030|-1";
  struct TCas {
    const char* Nom;
    std::string Contenu;
    std::string Releve;  // empty: nothing filed
  };
  const std::vector<TCas> cas = {
      {"vide", "", ""},
      {"blancs", "   \r\n \r\n\r\n", ""},
      {"fin de fichier seule", "\x1a", ""},
      {"un ancien solde seul", jour1[0] + "\r\n", ""},
      {"un ancien solde et sa fin de fichier", jour1[0] + "\r\n\x1a", ""},
      {"lignes CR LF et fin de fichier", joints(jour1, "\r\n") + "\x1a", unJour},
      {"lignes CR seul", joints(jour1, "\r"), unJour},
      {"lignes CR seul sans le dernier", jour1[0] + "\r" + jour1[1] + "\r" + jour1[2], unJour},
      {"sans sauts de ligne", joints(jour1, ""), unJour},
      {"sans sauts de ligne, CR LF et fin de fichier", joints(jour1, "") + "\r\n\x1a", unJour},
      {"sans sauts de ligne, LF et fin de fichier", joints(jour1, "") + "\n\x1a", unJour},
      {"deux lignes de relevés joints", joints(jour1, "") + "\r\n" + joints(jour2, "") + "\r\n", deuxJours},
      {"deux lignes de relevés joints, CR seul", joints(jour1, "") + "\r" + joints(jour2, ""), deuxJours},
      {"marque UTF-8, lignes CR LF", "\xEF\xBB\xBF" + joints(jour1, "\r\n"), unJour},
      {"marque UTF-8, sans sauts de ligne", "\xEF\xBB\xBF" + joints(jour1, ""), unJour},
  };
  const std::string reception = Chemin("reception");
  for (const TCas& c : cas)
    for (const char* route : {"import", "bureau", "fenetre"}) {
      SCOPED_TRACE(std::string(c.Nom) + " / " + route);
      Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
      DataModuleKELBank().FormIntErreurs().Liste().Vider();
      const std::string f = Ecrire("cas.dat", c.Contenu);
      if (std::string(route) == "import") {
        Importer(f);
      } else if (std::string(route) == "bureau") {
        std::filesystem::remove_all(reception);
        std::filesystem::create_directories(reception);
        std::filesystem::copy_file(f, reception + "/RELEVE.dat");
        IntegrerRepertoireReception(reception, false);
      } else {
        IntegrerFichiersCFONB({f}, false, trTousReleves, false, 0, 0, nullptr);
      }
      EXPECT_EQ(Releves(), c.Releve.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Releve});
      EXPECT_TRUE(Erreurs().empty()) << Erreurs().front();
    }
}

// A file written in UTF-8 behind its byte-order mark keeps its first record and reads its accented labels at
// their places; a record of a kind CFONB does not know is named by its line, never passed over.
TEST_F(ImportCFONB, MarqueUTF8EtEnregistrementInconnu) {
  std::vector<std::string> l = UnReleve();
  l[3] = Enreg("04", CompteA, "050324", 12040, "05", pagescode::VersANSI("VIR CAFÉ DÛ"));
  l.insert(l.begin() + 2, "03" + std::string(118, ' '));
  std::string ansi;
  for (const std::string& r : l) ansi += r + "\r\n";
  Importer(Ecrire("utf8.txt", "\xEF\xBB\xBF" + pagescode::DepuisANSI(ansi)));
  EXPECT_EQ(Releves(), std::vector<std::string>{"1|D1|BQ|01/03/2024|31/03/2024|1000|1094,9|-1"});
  EXPECT_EQ(Memo(), (std::vector<std::string>{"01;020324;020324;CB CARREFOUR;0000042; ; ;25,5;0;R1;ACHAT DU 01/03",
                                              "05;050324;050324;VIR CAFÉ DÛ;; ; ;0;120,4;;"}));
  EXPECT_EQ(Erreurs(), TStringList{"(REJ) Ligne 3 - Enregistrement de type \"03\" inconnu : non importé"});
}

// The commons of origin of a replica: a second real base beside the one in use.
class ImportCFONBReplique : public ImportCFONB {
protected:
  ImportCFONBReplique() : FRepCommun(ParametrageCommun().RepCommun) {
    std::filesystem::create_directories(Chemin("origine/Replicas/RCommun"));
    CreerBaseDepuisStructureCopie((RepertoireStructuresSources() / "DB_C_COMPTA.STRUCT").string(), Chemin("origine/C_COMPTA.MDB"));
    ParametrageCommun().RepCommun = Chemin("origine") + "/Replicas/RCommun";
  }
  ~ImportCFONBReplique() override { ParametrageCommun().RepCommun = FRepCommun; }
  static std::vector<std::string> Origine(const std::string& Requete) {
    TKELDataBase base;
    OuvrirBaseCommunsOrigine(base, "C_COMPTA.MDB");
    std::vector<std::string> r;
    if (Requete.rfind("SELECT", 0) == 0) r = Lignes(Requete, "DB_COMMUN_ORIGINE");
    else KELBdd::ExecuterSQL(base, Requete);
    base.Close();
    return r;
  }

private:
  std::string FRepCommun;
};

TEST_F(ImportCFONBReplique, RelevesCopiesALOrigine) {
  ASSERT_TRUE(CommunsRepliques());
  // The origin holds a statement of its own: the copy takes the next code there, which the local row keeps.
  Origine("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE) VALUES (7, \"9\", \"X\")");
  Importer(Fichier("r.txt", UnReleve()));
  EXPECT_EQ(Lignes("SELECT KEL_CODE, KEL_CODE_REPLICA FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{"1|8"});
  const std::string colonnes = "CAB_CODE, DOS_CODE, KEL_JNL, KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_AVANC, KEL_CONTENU";
  const std::vector<std::string> local = Lignes("SELECT " + colonnes + " FROM KEL_BANQUE", "DB_C_COMPTA");
  EXPECT_EQ(Origine("SELECT KEL_CODE, KEL_CODE_REPLICA FROM KEL_BANQUE ORDER BY KEL_CODE"),
            (std::vector<std::string>{"7|", "8|"}));
  EXPECT_EQ(Origine("SELECT " + colonnes + " FROM KEL_BANQUE WHERE KEL_CODE = 8"), local);
  // A second run files nothing, so copies nothing.
  Importer(Chemin("r.txt"));
  EXPECT_EQ(Origine("SELECT COUNT(*) FROM KEL_BANQUE"), std::vector<std::string>{"2"});
  // Lines added to the open statement: its copy follows it, rather than a second copy.
  Importer(Fichier("avril.txt", {Enreg("01", CompteA, "310324", 109490), Enreg("04", CompteA, "020424", 1000),
                                 Enreg("07", CompteA, "020424", 109590)}),
           true);
  ASSERT_EQ(Memo(1).size(), 3u);
  EXPECT_EQ(Origine("SELECT COUNT(*) FROM KEL_BANQUE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Origine("SELECT " + colonnes + " FROM KEL_BANQUE WHERE KEL_CODE = 8"),
            Lignes("SELECT " + colonnes + " FROM KEL_BANQUE", "DB_C_COMPTA"));
  EXPECT_EQ(Lignes("SELECT KEL_CODE_REPLICA FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{"8"});
}

}  // namespace
}  // namespace kel
