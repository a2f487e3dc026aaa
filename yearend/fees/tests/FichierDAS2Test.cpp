// The EDI-DAS2 records read back by position: their length whatever the source texts, the cleaning of a name,
// the street number, the whole-euro amounts and totals, the flags, the birth date and the file's counts; then a
// beneficiary read from the open dossier, its rows of one code and origin only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "data/U_KELQuery.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/DeclarationDAS2.h"
#include "yearend/fees/FichierDAS2.h"

namespace kel {
namespace {

Currency Euros(double X) { return Currency::DepuisDouble(X); }

std::vector<std::string> Enregistrements(const std::string& Texte) {
  std::vector<std::string> r;
  size_t debut = 0;
  for (size_t fin; (fin = Texte.find("\r\n", debut)) != std::string::npos; debut = fin + 2) r.push_back(Texte.substr(debut, fin - debut));
  EXPECT_EQ(debut, Texte.size()) << "texte après le dernier CR LF";
  return r;
}
// Positions from 1, both included, in characters.
std::string Zone(const std::string& E, size_t De, size_t A) { return utf8::Milieu(E, De - 1, A - De + 1); }

TDeclarantDAS2 Declarant(const std::string& Nom) {
  TDeclarantDAS2 d;
  d.Siren = "123456789";
  d.Nic = "00012";
  d.Ape = "6920Z";
  d.Nom = FiltrerCaracteresEDI(Nom);
  d.Adresse = AdresseEDI("", "Bâtiment B", "12", "bis avenue des Lilas", "69123", "Lyon", "69001", {{"AVENUE", "AV"}});
  return d;
}

TBeneficiaireDAS2 Beneficiaire(const std::string& Rs, double Honoraires) {
  TBeneficiaireDAS2 b;
  b.Nom = Rs;
  b.RaisonSociale = FiltrerCaracteresEDI(Rs);
  b.Siret = "98765432100019";
  b.Montants[mdHonoraires] = Euros(Honoraires);
  return b;
}

std::string Fichier(const std::vector<TBeneficiaireDAS2>& B, const std::string& NomDeclarant = "Cabinet Dupont",
                    std::vector<std::string>* Erreurs = nullptr) {
  TFichierDAS2 f(Declarant(NomDeclarant), 2024);
  f.EcrireEnreg010();
  f.EcrireEnreg020();
  for (const TBeneficiaireDAS2& b : B) f.EcrireEnreg210(b);
  f.EcrireEnreg300({"Jean Dupont", "0102030405", "jean@cabinet.fr", "111222333"});
  f.EcrireEnreg310();
  if (Erreurs) *Erreurs = f.Erreurs();
  return f.Texte();
}

TEST(FichierDAS2, EnregistrementsEtZones) {
  TBeneficiaireDAS2 longue = Beneficiaire(std::string(70, 'x'), 0);
  const std::vector<std::string> e =
      Enregistrements(Fichier({Beneficiaire("Société d'Études & Cie", 1500.70), longue, Beneficiaire("Trois", 0)}, std::string(60, 'n')));
  ASSERT_EQ(e.size(), 7u);
  const char* codes[] = {"010", "020", "210", "210", "210", "300", "310"};
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(utf8::Longueur(e[i]), 672u) << i;
    EXPECT_EQ(Zone(e[i], 22, 24), codes[i]) << i;
  }
  EXPECT_EQ(Zone(e[0], 1, 24), "123456789000000000000010");
  EXPECT_EQ(Zone(e[1], 1, 24), "123456789000120120244020");
  EXPECT_EQ(Zone(e[0], 48, 97), std::string(50, 'n'));
  EXPECT_EQ(Zone(e[1], 99, 148), std::string(50, 'n'));
  EXPECT_EQ(Zone(e[0], 235, 249), "X12345678900012");
  EXPECT_EQ(Zone(e[0], 131, 134), "0012");
  EXPECT_EQ(Zone(e[0], 135, 135), "B");
  EXPECT_EQ(Zone(e[0], 137, 139), "AV ");
  EXPECT_EQ(Zone(e[0], 288, 292), "0012B");
  EXPECT_EQ(Zone(e[1], 371, 375), "N   N");
  EXPECT_EQ(Zone(e[2], 25, 38), "98765432100019");
  EXPECT_EQ(Trim(Zone(e[2], 89, 138)), "Société d  tudes   Cie");
  EXPECT_EQ(Zone(e[3], 89, 138), std::string(50, 'x'));
  EXPECT_EQ(Zone(e[2], 298, 307), "0000001501");
  EXPECT_EQ(Zone(e[2], 428, 435), "00000000");
  EXPECT_EQ(Zone(e[6], 1, 41), std::string("123456789") + "999999999999" + "310" + "00001" + "000000" + "000003");
  EXPECT_EQ(Zone(e[5], 477, 605).substr(0, 11), "Jean Dupont");
  EXPECT_EQ(Zone(e[5], 597, 605), "111222333");
}

// The street number as four digits; a text that is no integer, or nothing, is "0000"; an INSEE code of four
// characters is "00000".
TEST(FichierDAS2, NumeroDeVoieEtInsee) {
  const struct {
    const char* Numero;
    const char* Attendu;
  } cas[] = {{"12", "0012"}, {"12B", "0000"}, {"", "0000"}, {"12345", "1234"}, {" 7 ", "0007"}};
  for (const auto& c : cas) EXPECT_EQ(AdresseEDI("", "", c.Numero, "", "", "", "", {}).NumeroVoie, c.Attendu) << c.Numero;
  EXPECT_EQ(AdresseEDI("", "", "", "", "6912", "", "", {}).Insee, "00000");
  EXPECT_EQ(AdresseEDI("Hameau", "du Bois", "", "", "69123", "", "", {}).Complement, "Hameau du Bois");
}

// Amounts to the whole euro per record, totals from the unrounded amounts; the flags of the natures; a birth date.
TEST(FichierDAS2, MontantsTotauxEtIndicateurs) {
  TBeneficiaireDAS2 a = Beneficiaire("A", 100.40), b = Beneficiaire("B", 100.40);
  a.NatureAvantage = "V";
  a.Montants[mdAvantages] = Euros(2000.50);
  a.NatureIndemnite = "P";
  a.NatureRetenue = "D";
  a.DateNaissance = EncodeDate(1970, 3, 5);
  b.NatureAvantage = "Z";
  const std::vector<std::string> e = Enregistrements(Fichier({a, b}));
  EXPECT_EQ(Zone(e[2], 298, 307), "0000000100");
  EXPECT_EQ(Zone(e[3], 298, 307), "0000000100");
  EXPECT_EQ(Zone(e[4], 169, 180), "000000000201");
  EXPECT_EQ(Zone(e[5], 186, 197), "000000000201");
  EXPECT_EQ(Zone(e[2], 388, 397), "0000002001");
  EXPECT_EQ(Zone(e[4], 277, 288), "000000002001");
  EXPECT_EQ(Zone(e[2], 408, 417), "  V    P D");
  EXPECT_EQ(Zone(e[3], 408, 417), std::string(10, ' '));
  EXPECT_EQ(Zone(e[2], 428, 435), "05031970");
  EXPECT_EQ(Zone(e[5], 36, 41), "000002");
}

// A negative amount is listed by name once and written as zeros; the record keeps its length.
TEST(FichierDAS2, MontantNegatif) {
  TBeneficiaireDAS2 a = Beneficiaire("Avocat Martin", -10);
  a.Montants[mdCommissions] = Euros(-5);
  std::vector<std::string> erreurs;
  const std::vector<std::string> e = Enregistrements(Fichier({a}, "Cabinet", &erreurs));
  EXPECT_EQ(erreurs, std::vector<std::string>{"Tiers: Avocat Martin montant négatif non déclarable !"});
  EXPECT_EQ(Zone(e[2], 298, 317), std::string(20, '0'));
  EXPECT_EQ(utf8::Longueur(e[2]), 672u);
}

// An amount wider than its ten digits is refused with its beneficiary named, never cut to its last digits; one
// that just fits is written whole. Totals are never cut either.
TEST(FichierDAS2, MontantTropLarge) {
  TBeneficiaireDAS2 a = Beneficiaire("Avocat Martin", 12345678901.0), b = Beneficiaire("Notaire Durand", 9999999999.0);
  std::vector<std::string> erreurs;
  const std::vector<std::string> e = Enregistrements(Fichier({a, b}, "Cabinet", &erreurs));
  EXPECT_EQ(erreurs, std::vector<std::string>{"Tiers: Avocat Martin montant supérieur à 9 999 999 999 non déclarable !"});
  EXPECT_EQ(Zone(e[2], 298, 307), std::string(10, '0'));
  EXPECT_EQ(utf8::Longueur(e[2]), 672u);
  EXPECT_EQ(Zone(e[3], 298, 307), "9999999999");
  TFichierDAS2 f(Declarant("Cabinet"), 2024);
  for (int i = 0; i < 101; ++i) f.EcrireEnreg210(b);
  EXPECT_TRUE(f.Erreurs().empty());
  EXPECT_FALSE(f.TotauxDeclarables());
  EXPECT_THROW(f.EcrireEnreg310(), EGestion);
}

class FichierDAS2Dossier : public TDossierOuvertMagasinTest {
protected:
  FichierDAS2Dossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  // Declared year 2024: a company whose NIC has four characters (3 000.40 of fees) and a natural person at the
  // threshold (2 400.00).
  static void DeuxBeneficiaires() {
    for (const char* t : {"DAS2", "DAS2_DETAIL", "DAS2_PARAM"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_NAF = \"6920Z\", DOS_SIREN = \"123456789\", DOS_NIC = \"00012\" WHERE DOS_CODE = \"" +
                                           CodeDossierEnCours() + "\"");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_SIREN, TIER_NIC) VALUES (1, \"F0001\", \"Sarl Treize\", "
                                       "\"987654321\", \"0001\")");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_PRENOM) VALUES (2, \"F0002\", \"Martin\", \"Jean\")");
    for (int c : {1, 2})
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (%d, \"\", "
                                                  "\"Z\", \"Z\", \"Z\")",
                                                  c));
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES "
                                         "(1, \"\", 0, 0, \"H\", DATESERIAL(2024, 4, 1), 3000.40)");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES "
                                         "(2, \"\", 0, 0, \"H\", DATESERIAL(2024, 4, 1), 2400)");
  }
};

// A firm-wide card and a dossier card of the same code are two beneficiaries: each record sums its own rows only;
// a row without nature is not declared; a natural person.
TEST_P(FichierDAS2Dossier, BeneficiaireDuDossier) {
  if (!Ouvert()) GTEST_SKIP();
  for (const char* t : {"DAS2", "DAS2_DETAIL"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_PRENOM, TIER_NUM_VOIE, TIER_INSEE) VALUES "
                                     "(5, \"F0005\", \"Martin\", \"Jean\", \"3\", \"75056\")");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM TIERS WHERE TIER_CODE = 5");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_SIREN, TIER_NIC) VALUES (5, \"F0005\", \"Sarl Conseil\", "
                                     "\"987654321\", \"00019\")");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT, DAS2_AN_MT) VALUES "
                                       "(5, \"\", \"L\", \"Z\", \"Z\", 12)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (5, \"C\", \"Z\", \"Z\", \"Z\")");
  for (const char* r : {"(5, \"\", 0, 0, \"H\", 100)", "(5, \"\", 0, 0, \" \", 1000)", "(5, \"\", 0, 0, \"J\", 7)", "(5, \"C\", 0, 0, \"H\", 40)",
                        "(5, \"C\", 0, 0, \"X\", 3)"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_MT) VALUES ") + r);
  TDas2 d;
  const TBeneficiaireDAS2 dossier = ChargerBeneficiaireDAS2(d, 5, "", {});
  EXPECT_EQ(dossier.Montants[mdHonoraires], Euros(100));
  EXPECT_EQ(dossier.Montants[mdJetons], Euros(7));
  EXPECT_EQ(dossier.Montants[mdAutres], Currency());
  EXPECT_EQ(dossier.Montants[mdAvantages], Euros(12));
  EXPECT_EQ(dossier.NatureAvantage, "L");
  EXPECT_EQ(dossier.NomFamille + "|" + dossier.Prenom + "|" + dossier.RaisonSociale + "|" + dossier.Siret, "Martin|Jean||");
  EXPECT_EQ(dossier.Adresse.NumeroVoie + dossier.Adresse.Insee, "000375056");
  const TBeneficiaireDAS2 cabinet = ChargerBeneficiaireDAS2(d, 5, "C", {});
  EXPECT_EQ(cabinet.Montants[mdHonoraires], Euros(40));
  EXPECT_EQ(cabinet.Montants[mdAutres], Euros(3));
  EXPECT_EQ(cabinet.RaisonSociale + "|" + cabinet.Siret, "Sarl Conseil|98765432100019");
  const TBeneficiaireDAS2 absent = ChargerBeneficiaireDAS2(d, 99, "", {});
  EXPECT_EQ(absent.Adresse.Insee + "|" + absent.Adresse.NumeroVoie + "|" + absent.RaisonSociale, "00000||");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM TIERS WHERE TIER_CODE = 5");
}

TEST(FichierDAS2, ControleDuSiret) {
  const struct {
    const char* Siret;
    bool Correct;
  } cas[] = {{"98765432100019", true}, {"9876543210001", false}, {"", false}, {"P23ABC78901234", true}, {"X2345678901234", false},
             {"1234567 890123", true}, {"987654321000190", false}};
  for (const auto& c : cas) EXPECT_EQ(SiretDAS2Correct(c.Siret), c.Correct) << c.Siret;
}

// The generation on the open dossier (declared year 2024): a company whose NIC has four characters is listed and
// nothing is built; corrected, the file holds the sender, the declarant, the one beneficiary above 2 400.00 and
// the totals; the support copy ends with one more CR LF and has no byte-order mark.
TEST_P(FichierDAS2Dossier, Generation) {
  if (!Ouvert()) GTEST_SKIP();
  DeuxBeneficiaires();
  TDas2 d;
  d.Ouvrir();
  ASSERT_EQ(d.AnneeDeclaree(), 2024);
  const TCorrespondantDAS2 c{"Jean Dupont", "0102030405", "jean@cabinet.fr", "111222333"};
  TGenerationDAS2 g = GenererTexteDAS2(d, c);
  EXPECT_EQ(g.Erreurs, std::vector<std::string>{"Tiers: Sarl Treize Siret incorrect ou non renseigné ! ligne AF"});
  EXPECT_TRUE(g.Texte.empty());

  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE TIERS SET TIER_NIC = \"00019\" WHERE TIER_CODE = 1");
  g = GenererTexteDAS2(d, c);
  EXPECT_TRUE(g.Erreurs.empty());
  const std::vector<std::string> e = Enregistrements(g.Texte);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(Zone(e[2], 1, 24), "123456789000120120244210");
  EXPECT_EQ(Zone(e[2], 25, 38) + Zone(e[2], 298, 307), "987654321000190000003000");
  EXPECT_EQ(Zone(e[4], 36, 41), "000001");

  const std::string chemin = EcrireFichierSupportDAS2(g.Texte);
  EXPECT_EQ(chemin.substr(chemin.size() - 4), "-SRN");
  std::ifstream f(chemin, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(octets, g.Texte + "\r\n");
  EXPECT_EQ(octets.rfind("\xEF\xBB\xBF", 0), std::string::npos);
  std::filesystem::remove(chemin);
}

// The log of the open firm and dossier: a text with errors, or nothing above the threshold, stores nothing and
// keeps the row already there; a declaration replaces it in one row (twice: still one); the support copy leaves
// the log as it is; a new row the base refuses keeps the old one.
TEST_P(FichierDAS2Dossier, JournalDesDeclarations) {
  if (!Ouvert()) GTEST_SKIP();
  DeuxBeneficiaires();
  const std::string filtre = "CAB_CODE = '" + CodeCabinetEnCours() + "' AND DOS_CODE = '" + CodeDossierEnCours() + "'";
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM EDIDAS2");
  EXPECT_FALSE(DeclarationDAS2Existante());
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO EDIDAS2 (CAB_CODE, DOS_CODE, EDIDAS2_VAL, EDIDAS2_GEN, EDIDAS2_MEMO) VALUES ('" +
                                         CodeCabinetEnCours() + "', '" + CodeDossierEnCours() + "', DATESERIAL(2025, 1, 10), DATESERIAL(2025, 1, 15), 'ancien')");
  ASSERT_TRUE(DeclarationDAS2Existante());
  EXPECT_EQ(QuestionRemplacementDAS2(*DeclarationDAS2Existante()), "La DAS2 a déjà été généré en EDI le 15/01/2025 ! Voulez-vous le remplacer ?");
  const auto memo = [&filtre] { return LignesRequete("SELECT EDIDAS2_MEMO FROM EDIDAS2 WHERE " + filtre, "DB_C_COMPTA"); };
  TDas2 d;
  d.Ouvrir();
  const TCorrespondantDAS2 c{"Jean Dupont", "0102030405", "jean@cabinet.fr", "111222333"};
  TDeclarationDAS2 r = GenererDeclarationDAS2(d, c, EncodeDate(2025, 2, 3), false);
  EXPECT_EQ(r.Erreurs.size(), 1u);
  EXPECT_FALSE(r.Enregistree);
  EXPECT_EQ(memo(), std::vector<std::string>{"ancien"});

  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE DAS2_DETAIL SET DAS2_D_MT = 2400 WHERE TIER_CODE = 1");
  d.Ouvrir();
  r = GenererDeclarationDAS2(d, c, EncodeDate(2025, 2, 3), false);
  EXPECT_TRUE(r.Erreurs.empty());
  EXPECT_FALSE(r.Enregistree);
  EXPECT_EQ(memo(), std::vector<std::string>{"ancien"});

  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE TIERS SET TIER_NIC = \"00019\" WHERE TIER_CODE = 1");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE DAS2_DETAIL SET DAS2_D_MT = 3000.40 WHERE TIER_CODE = 1");
  d.Ouvrir();
  const std::string texte = GenererTexteDAS2(d, c).Texte;
  ASSERT_FALSE(texte.empty());
  for (int fois = 0; fois < 2; ++fois) {
    r = GenererDeclarationDAS2(d, c, EncodeDate(2025, 2, 3), false);
    EXPECT_TRUE(r.Enregistree);
  }
  EXPECT_EQ(LignesRequete("SELECT EDIDAS2_MEMO FROM EDIDAS2", "DB_C_COMPTA"), std::vector<std::string>{texte});
  EXPECT_EQ(LignesRequete("SELECT EDIDAS2_VAL FROM EDIDAS2 WHERE " + filtre, "DB_C_COMPTA").size(), 1u);
  EXPECT_EQ(*DeclarationDAS2Existante(), 0.0);
  EXPECT_EQ(QuestionRemplacementDAS2(0), "La validation de la DAS2 a déjà été effectuée ! Voulez-vous la remplacer ?");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT EDIDAS2_VAL FROM EDIDAS2");
  EXPECT_EQ(DateToStr(q->FieldByName("EDIDAS2_VAL").AsDateTime()), "03/02/2025");

  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE DAS2_DETAIL SET DAS2_D_MT = 3100 WHERE TIER_CODE = 1");
  d.Ouvrir();
  r = GenererDeclarationDAS2(d, c, EncodeDate(2025, 2, 4), true);
  EXPECT_TRUE(r.Enregistree);
  EXPECT_EQ(memo(), std::vector<std::string>{texte});
  std::filesystem::remove(r.Fichier);

  // The new row refused by the base (a log without its text column): the old row is still there. The database
  // server's connection takes no table statements: checked on the file stores.
  q.reset();
  if (GetParam() != TMagasin::MariaDB) {
    KELBdd::ExecuterSQL("DB_C_COMPTA", "DROP TABLE EDIDAS2");
    const std::string table = "CREATE TABLE EDIDAS2 (CAB_CODE VARCHAR(10) NOT NULL, DOS_CODE VARCHAR(10) NOT NULL, EDIDAS2_VAL TIMESTAMP, "
                              "EDIDAS2_GEN TIMESTAMP";
    KELBdd::ExecuterSQL("DB_C_COMPTA", table + ")");
    KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO EDIDAS2 (CAB_CODE, DOS_CODE, EDIDAS2_VAL, EDIDAS2_GEN) VALUES ('" + CodeCabinetEnCours() +
                                           "', '" + CodeDossierEnCours() + "', DATESERIAL(2025, 2, 3), DATESERIAL(1899, 12, 30))");
    EXPECT_ANY_THROW(GenererDeclarationDAS2(d, c, EncodeDate(2025, 2, 4), false));
    EXPECT_EQ(LignesRequete("SELECT CAB_CODE FROM EDIDAS2", "DB_C_COMPTA").size(), 1u);
    q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT EDIDAS2_VAL FROM EDIDAS2");
    EXPECT_EQ(DateToStr(q->FieldByName("EDIDAS2_VAL").AsDateTime()), "03/02/2025");
    q.reset();
    KELBdd::ExecuterSQL("DB_C_COMPTA", "DROP TABLE EDIDAS2");
    KELBdd::ExecuterSQL("DB_C_COMPTA", table + ", EDIDAS2_MEMO MEMO)");
    KELBdd::ExecuterSQL("DB_C_COMPTA", "ALTER TABLE EDIDAS2 ADD CONSTRAINT PrimaryKey PRIMARY KEY (CAB_CODE, DOS_CODE)");
  }
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM EDIDAS2");
}

TEST(FichierDAS2, DateDeDeclaration) {
  const struct {
    const char* Texte;
    bool Valide;
  } cas[] = {{"15/01/2025", true}, {"31/02/2025", false}, {"  /  /    ", false}, {"", false}, {"15/13/2025", false}};
  for (const auto& c : cas) EXPECT_EQ(DateDeclarationDAS2(c.Texte).has_value(), c.Valide) << c.Texte;
  EXPECT_EQ(*DateDeclarationDAS2("15/01/2025"), EncodeDate(2025, 1, 15));
}

KEL_INSTANCIER_MAGASINS(FichierDAS2Dossier);

}  // namespace
}  // namespace kel
