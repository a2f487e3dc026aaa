// The CVAE forms on a real dossier: the instalments paid read from the 1329-AC store around 750, the keys of the
// 1329-DEF with and without a filing column and for a new layout year, the liquidation date of a stopped
// activity, the EDI payment's amount, the parent's SIREN in both stores, the establishments of the 1330-CVAE and
// the write-back of a changed field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/U_KELQuery.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/log/EGestion.h"
#include "yearend/cet/AcomptesCVAE.h"
#include "yearend/cet/DeclarationsCVAE.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class DeclarationsCVAE : public TDossierCET {
protected:
  static void Cle(const char* Table, const std::string& Code, double Valeur, const std::string& Texte = "") {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", std::string("INSERT INTO ") + Table + " (CFE_CODE, CFE_TEXTE, CFE_VALEUR) VALUES (:C, :T, :V)", false);
    q->ParamByName("C").SetAsString(Code);
    q->ParamByName("T").SetAsString(Texte);
    q->ParamByName("V").SetAsCurrency(Currency::DepuisDouble(Valeur));
    q->ExecSQL();
  }
  static std::string Texte(const std::string& Code) { return TMagasinFormulaireCET(Table1329DEF).LireTexte(Code); }
  static Currency Valeur(const std::string& Code) { return TMagasinFormulaireCET(Table1329DEF).LireValeur(Code); }
  void Pages1329DEF(int Annee) {
    Page(Annee, "1329DEF1", {"TEXTE;DATE_LIQUIDATION", "TEXTE;DATE", "TEXTE;TA_EXO", "TEXTE;TEL", "N;CA", "N;CA_PDE",
                             "N;COTIS", "N;ACPTES_VERSES", "N;FRAIS_ACP_VERS", "N;ACPTES_PAYES", "N;TA_ACP_PAY",
                             "N;FRAIS_ACP_PAY", "N;CVAE_DUE"});
    Page(Annee, "1329DEF2", {});
    Page(Annee, "1329DEF3", {});
  }
};

// Instalments of 750 or more count, with their fees and their additional tax (total less instalment, fees and
// complementary contribution).
TEST_P(DeclarationsCVAE, AcomptesVersesDu1329AC) {
  ASSERT_TRUE(Ouvert());
  Cle("CFE_1329", "15/06/2025_ACPTE_VERSER", 749.99);
  Cle("CFE_1329", "15/06/2025_FRAIS", 7);
  Cle("CFE_1329", "15/09/2025_ACPTE_VERSER", 750);
  Cle("CFE_1329", "15/09/2025_FRAIS", 10.4);
  Cle("CFE_1329", "15/09/2025_TOTAL", 800.6);
  Cle("CFE_1329", "15/09/2025_GEST_TXADD", 1);
  Cle("CFE_1329", "15/09/2024_ACPTE_VERSER", 5000);  // another year
  const TAcomptesVersesCVAE t = CumulerAcomptes1329AC("2025");
  EXPECT_EQ(t.Acomptes, Currency::DepuisEntier(750));
  EXPECT_EQ(t.Frais, Currency::DepuisEntier(10));
  EXPECT_EQ(t.ContribComplementaire, Currency());
  EXPECT_EQ(t.TaxeAdd, Currency::DepuisDouble(40.6));  // 800.6 - 750 - 10
  Cle("CFE_1329", "15/09/2025_O", 20.5);
  EXPECT_EQ(CumulerAcomptes1329AC("2025").TaxeAdd, Currency::DepuisDouble(19.6));  // less R(20.5) = 21
  EXPECT_EQ(CumulerAcomptes1329AC("2026").Acomptes, Currency());
}

// The keys of the filing column; a liquidation date of another year zeroes the paid instalments, one of the
// same year keeps them; without a filing column the amounts stay as stored.
TEST_P(DeclarationsCVAE, Cles1329DEF) {
  ASSERT_TRUE(Ouvert());
  Pages1329DEF(2025);
  Cle("CFE_1329", "15/06/2025_ACPTE_VERSER", 1000);
  TEntreesCVAE e;
  TCalculCVAE c;
  e.Colonnes[1].CA = Currency::DepuisDouble(999999.6);
  c.Colonnes[1].CARef = Currency::DepuisEntier(1000000);
  c.Colonnes[1].Cotisation = Currency::DepuisEntier(-3);
  TDonnees1329DEF d;
  d.MillesimeLiasse = 2025;
  d.AnneeDepot = "2025";
  d.ColonneDepot = 1;
  d.FinN = D(31, 12, 2025);
  TMagasinFormulaireCET m(Table1329DEF);
  m.CreerCles(kel::Pages1329DEF(2025).at(0));
  for (const char* k : {"ACPTES_PAYES", "TA_ACP_PAY", "FRAIS_ACP_PAY"}) m.EcrireValeur(k, Currency::DepuisEntier(7));
  m.EcrireTexte("DATE_LIQUIDATION", "03/05/2024");
  Ecrire1329DEF(d, e, c);
  EXPECT_EQ(Texte("DATE_LIQUIDATION"), "03/05/2025");
  EXPECT_EQ(Texte("TA_EXO"), "X");
  EXPECT_EQ(Valeur("CA"), Currency::DepuisEntier(1000000));
  EXPECT_EQ(Valeur("CA_PDE"), Currency());  // R(999,999.6) equals the reference
  EXPECT_EQ(Valeur("COTIS"), Currency());
  EXPECT_EQ(Valeur("ACPTES_VERSES"), Currency::DepuisEntier(1000));
  for (const char* k : {"ACPTES_PAYES", "TA_ACP_PAY", "FRAIS_ACP_PAY"}) EXPECT_EQ(Valeur(k), Currency()) << k;
  // The same year again: the paid instalments typed on the pages stay.
  m.EcrireValeur("ACPTES_PAYES", Currency::DepuisEntier(7));
  Ecrire1329DEF(d, e, c);
  EXPECT_EQ(Valeur("ACPTES_PAYES"), Currency::DepuisEntier(7));
  // No filing column: the amounts kept, the date and the liquidation date written; a stopped activity files 60
  // days after the end of the exercise.
  m.EcrireValeur("CA", Currency::DepuisEntier(5));
  m.EcrireTexte("DATE_LIQUIDATION", "");
  m.EcrireValeur("ACPTES_VERSES", Currency::DepuisEntier(6));
  d.ColonneDepot = -1;
  d.ArretActivite = true;
  Ecrire1329DEF(d, e, c);
  EXPECT_EQ(Texte("DATE_LIQUIDATION"), "01/03/2026");
  EXPECT_EQ(Valeur("CA"), Currency::DepuisEntier(5));
  EXPECT_EQ(Valeur("ACPTES_VERSES"), Currency::DepuisEntier(6));
  EXPECT_EQ(Valeur("ACPTES_PAYES"), Currency::DepuisEntier(7));
  EXPECT_EQ(Texte("DATE"), DateToStr(Now()));
  // A key none of the pages holds is never created.
  EXPECT_FALSE(m.Existe("CC"));
}

TEST_P(DeclarationsCVAE, PaiementEDIEtSirenMere) {
  ASSERT_TRUE(Ouvert());
  try {
    Paiement1329DEF(D(31, 12, 2025));
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Clé de fusion \"CVAE_DUE\" non trouvé !");
  }
  Cle(Table1329DEF, "CVAE_DUE", 1234);
  TPaiement1329DEF p = Paiement1329DEF(D(31, 12, 2025));
  EXPECT_EQ(p.APayer, Currency::DepuisEntier(1234));
  EXPECT_EQ(p.DateGen, "");
  EXPECT_EQ(p.DateFin, "31/12/2025");
  Cle(Table1329DEF, "DATE_LIQUIDATION", 0, "03/05/2026");
  EXPECT_EQ(Paiement1329DEF(D(31, 12, 2025)).DateGen, "03/05/2026");
  EnregistrerSirenMereCVAE("552100554");
  for (const char* t : {"CFE_1329", "CFE_1329DEF"})
    EXPECT_EQ(LignesRev(Format("SELECT CFE_TEXTE FROM %s WHERE CFE_CODE = 'SIREN_MERE'", t)), Liste{"552100554"}) << t;
}

// Five establishments a page, in code order, as texts of period 0.
TEST_P(DeclarationsCVAE, Etablissements1330) {
  ASSERT_TRUE(Ouvert());
  for (int i = 1; i <= 6; ++i)
    Rev(Format("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_NIC, CET_POSTAL, CET_BUREAU) VALUES ('E%d', '0001%d', '6900%d', 'Ville %d')",
               i, i, i, i));
  TGenererEcritureAssistant g;
  g.CreerTableTemporaire();
  EXPECT_EQ(AjouterEtablissements1330CVAE(g), 6);
  EXPECT_EQ(g.NombreExtraComptable(), 18);
  const Liste lignes = LignesRequete("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM TMP_AS_ECRITURE_GENERE ORDER BY EC_CODE", "DB_TEMP");
  ASSERT_EQ(lignes.size(), 18u);
  EXPECT_EQ(lignes[0], "CVAE°001_COM1|0|Ville 1|0");
  EXPECT_EQ(lignes[5], "CVAE°001_DPT1|0|69|0");
  EXPECT_EQ(lignes[10], "CVAE°001_NIC1|0|00011|0");
  EXPECT_EQ(lignes[15], "CVAE°002_COM1|0|Ville 6|0");
}

// A changed field: its grouping must have been computed; the value goes to its extra-accounting code, the row's
// other values emptied, whether the row is new or already there.
TEST_P(DeclarationsCVAE, ChampModifieEcritEnExtraComptable) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "CREATE TABLE TMP_CVAE_ETAT (REG_CODE VARCHAR(32), EXTRA_COMPTABLE VARCHAR(32), N FLOAT, TEXTE VARCHAR(255))");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO TMP_CVAE_ETAT (REG_CODE, EXTRA_COMPTABLE) VALUES ('VA_E', 'SVAE'), ('CALC', '')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('SVAE')");
  try {
    EnregistrerChampModifieCVAE("TMP_CVAE_ETAT", "ABSENT", 0, false, "", Currency());
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Regroupement \"ABSENT\" non calculé !");
  }
  EXPECT_FALSE(EnregistrerChampModifieCVAE("TMP_CVAE_ETAT", "CALC", 0, false, "", Currency::DepuisEntier(1)));
  EXPECT_TRUE(EnregistrerChampModifieCVAE("TMP_CVAE_ETAT", "VA_E", 6, false, "", Currency::DepuisDouble(1500.25)));
  const auto ligne = [] {
    return LignesRequete("SELECT EC_MOIS, EC_V0, EC_V1, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SVAE'");
  };
  EXPECT_EQ(ligne(), Liste{"6|1500,25||"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SVAE' AND EC_V1 IS NULL AND EC_V10 IS NULL"), Liste{"1"});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V1 = 3, EC_V10 = 4 WHERE EC_CODE = 'SVAE'");
  EnregistrerChampModifieCVAE("TMP_CVAE_ETAT", "VA_E", 6, false, "", Currency::DepuisEntier(200));
  EXPECT_EQ(ligne(), Liste{"6|200||"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SVAE' AND EC_V10 IS NULL"), Liste{"1"});
  // A text field: the label written, every value emptied.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V1 = 3 WHERE EC_CODE = 'SVAE'");
  EnregistrerChampModifieCVAE("TMP_CVAE_ETAT", "VA_E", 6, true, "Note", Currency());
  EXPECT_EQ(ligne(), Liste{"6|||Note"});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('SVAE')");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DROP TABLE TMP_CVAE_ETAT");
}

// A changed 1330-CVAE field: its row's text and amount under its code, month 0; a key not computed refused.
TEST_P(DeclarationsCVAE, Ligne1330EnExtraComptable) {
  ASSERT_TRUE(Ouvert());
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_CVAE_1330 (REG_CODE VARCHAR(32), EXTRA_COMPTABLE VARCHAR(32), N FLOAT, TEXTE VARCHAR(255))");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_CVAE_1330 (REG_CODE, EXTRA_COMPTABLE, N, TEXTE) VALUES ('CVAE°002_NIC1', 'CVAE°002_NIC1', 3, '00042')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CVAE°002_NIC1'");
  EXPECT_THROW(EnregistrerLigne1330CVAE("CVAE°003_NIC1"), EGestion);
  EXPECT_TRUE(EnregistrerLigne1330CVAE("CVAE°002_NIC1"));
  const auto ligne = [] {
    return LignesRequete("SELECT EC_MOIS, EC_LIB, EC_V0, EC_V1, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CVAE°002_NIC1'");
  };
  EXPECT_EQ(ligne(), Liste{"0|00042|3||"});
  // Written again over a row holding other values: they are emptied.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V1 = 7, EC_V10 = 8 WHERE EC_CODE = 'CVAE°002_NIC1'");
  EXPECT_TRUE(EnregistrerLigne1330CVAE("CVAE°002_NIC1"));
  EXPECT_EQ(ligne(), Liste{"0|00042|3||"});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CVAE°002_NIC1'");
  KELBdd::ExecuterSQL(temp, "DROP TABLE TMP_CVAE_1330");
}

KEL_INSTANCIER_MAGASINS(DeclarationsCVAE);

}  // namespace
}  // namespace kel
