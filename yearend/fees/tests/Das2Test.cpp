// The fees return on each store, on an exercise from 01/07/2024 to 30/06/2025 whose first half-year is archived:
// the declared year, the lines found for each beneficiary (treasury journals only, the archived and current
// halves), the check of the stored rows at the next opening, the VAT-inclusive totals and the seeded cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/fees/Das2.h"

namespace kel {
namespace {

using V = std::vector<std::string>;
Currency Mt(double X) { return Currency::DepuisDouble(X); }

class Das2 : public TDossierOuvertMagasinTest {
protected:
  Das2() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    FDebut = d.DOS_DEB_EX0;
    FFin = d.DOS_FIN_EX0;
    d.DOS_DEB_EX0 = EncodeDate(2024, 7, 1);
    d.DOS_FIN_EX0 = EncodeDate(2025, 6, 30);
    for (const char* t : {"DAS2", "DAS2_DETAIL", "DAS2_PARAM"}) Rev(std::string("DELETE FROM ") + t);
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
    Tiers(1, "F0001", "Avocat Martin");
    Tiers(2, "F0002", "Notaire Durand");
    Tiers(3, "F0001", "Avocat bis");
    Tiers(4, "62260000", "Honoraires divers");
  }
  void TearDown() override {
    if (!Ouvert()) return;
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.DOS_DEB_EX0 = FDebut;
    d.DOS_FIN_EX0 = FFin;
  }
  static void Rev(const std::string& R) { KELBdd::ExecuterSQL("DB_D_REVISION", R); }
  static void Compta(const std::string& R) { KELBdd::ExecuterSQL("DB_D_COMPTA", R); }
  static V LignesRev(const std::string& R) { return LignesRequete(R, "DB_D_REVISION"); }
  static void Tiers(int Code, const char* Compte, const char* Nom) {
    Compta(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"%s\", \"%s\")", Code, Compte, Nom));
  }
  static void Beneficiaire(int Code) {
    Rev(Format("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (%d, \"\", \"Z\", \"Z\", \"Z\")", Code));
  }
  // An entry of one or more lines (account, debit, credit, VAT code), numbered from Code * 10.
  struct TL {
    const char* Compte;
    double Deb, Cre;
    const char* TVA = "";
  };
  static void Ecriture(bool Histo, int Code, const char* Jnl, int A, int M, int J, const std::vector<TL>& L) {
    if (Histo)
      Compta(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (%d, \"%s\", %d, %d)", Code, Jnl, A, M));
    else
      Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"%s\", %d, %d)", Code, Jnl, A, M));
    for (size_t i = 0; i < L.size(); ++i) {
      const std::string tva = *L[i].TVA ? Format("\"%s\"", L[i].TVA) : std::string("NULL");
      Compta(Format(Histo ? "INSERT INTO HISTO_LIGNE_ECRITURE (HE_CODE, HLE_CODE, HLE_ORDRE, CPT_CODE, HLE_JOUR, HLE_LIB, HLE_DEB_PIV, HLE_CRE_PIV, "
                            "TVA_CODE) VALUES (%d, %d, %d, \"%s\", %d, \"Ligne\", %s, %s, %s)"
                          : "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, TVA_CODE) "
                            "VALUES (%d, %d, %d, \"%s\", %d, \"Ligne\", %s, %s, %s)",
                    Code, Code * 10 + static_cast<int>(i), static_cast<int>(i + 1), L[i].Compte, J, FloatToStrSQL(L[i].Deb).c_str(),
                    FloatToStrSQL(L[i].Cre).c_str(), tva.c_str()));
    }
  }
  static std::string FloatToStrSQL(double X) { return Format("%.4f", X); }
  static void Parametre(const char* Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static V Detail() {
    return LignesRev("SELECT TIER_CODE, LE_CODE, HLE_CODE, DAS2_D_NAT FROM DAS2_DETAIL ORDER BY TIER_CODE, HLE_CODE, LE_CODE");
  }
  TDateTime FDebut = 0, FFin = 0;
};

// The ledger of the tests: treasury lines on F0001 in both halves of 2024, one before the year, one in 2025 and one
// in a purchase journal; the same scan, whichever period, never finds the purchase line.
TEST_P(Das2, PeriodesEtRecherche) {
  if (!Ouvert()) GTEST_SKIP();
  Ecriture(true, 1, "BQ", 2024, 3, 10, {{"F0001", 100, 0}});
  Ecriture(true, 2, "BQ", 2023, 12, 20, {{"F0001", 70, 0}});
  Ecriture(false, 3, "BQ", 2024, 9, 15, {{"F0001", 300, 0}});
  Ecriture(false, 4, "AC", 2024, 9, 16, {{"F0001", 50, 0}});
  Ecriture(false, 5, "BQ", 2025, 1, 10, {{"F0001", 40, 0}});
  Ecriture(false, 6, "BQ", 2024, 10, 1, {{"F0001", 0, 25}});
  Beneficiaire(1);
  Beneficiaire(2);

  TDas2 d;
  d.Ouvrir();
  EXPECT_EQ(d.Titre(), "DAS2 pour l'exercice 2024");
  EXPECT_EQ(d.Perdeb(), EncodeDate(2024, 1, 1));
  EXPECT_EQ(d.Perfin(), EncodeDate(2024, 12, 31));
  EXPECT_EQ(LignesRev("SELECT DAS2_PARAM_TYP FROM DAS2_PARAM"), V{"0"});
  EXPECT_EQ(Detail(), (V{"1|30|0|H", "1|60|0|H", "1|0|10|H"}));
  // The refund reduces the total.
  EXPECT_EQ(d.CalculerTotalDetail(1, ""), Mt(375));
  const std::vector<TBeneficiaireDas2> b = d.Beneficiaires();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].Compte + "|" + b[0].RaisonSociale, "F0001|Avocat Martin");
  EXPECT_EQ(b[0].Montant, Mt(375));
  EXPECT_EQ(b[1].Montant, Currency());

  // A second opening adds nothing; a nature the user changed stays.
  Rev("UPDATE DAS2_DETAIL SET DAS2_D_NAT = \"C\" WHERE LE_CODE = 30");
  d.Ouvrir();
  EXPECT_EQ(Detail(), (V{"1|30|0|C", "1|60|0|H", "1|0|10|H"}));

  // The next calendar year: no archived lines, the 2024 rows dropped, the line of January 2025 found.
  Rev("UPDATE DAS2_PARAM SET DAS2_PARAM_TYP = 1");
  d.Ouvrir();
  EXPECT_EQ(d.Titre(), "DAS2 pour l'exercice 2025");
  EXPECT_TRUE(d.LignesHisto().empty());
  EXPECT_EQ(Detail(), (V{"1|50|0|H"}));
}

// At the next opening: a line moved to another card's account leaves its beneficiary and joins the other; a line
// already attached is never added to a second card of its account; manual lines outside the year go.
TEST_P(Das2, VerificationDesLignesStockees) {
  if (!Ouvert()) GTEST_SKIP();
  Ecriture(false, 3, "BQ", 2024, 9, 15, {{"F0001", 300, 0}});
  Ecriture(false, 4, "BQ", 2024, 9, 20, {{"F0001", 80, 0}});
  Beneficiaire(1);
  Beneficiaire(2);
  Beneficiaire(3);
  Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES (2, \"\", 0, 0, \"H\", "
      "DATESERIAL(2023, 12, 31), 10)");
  Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES (2, \"\", 0, 0, \"H\", "
      "DATESERIAL(2024, 12, 31), 15)");
  TDas2 d;
  d.Ouvrir();
  EXPECT_EQ(Detail(), (V{"1|30|0|H", "1|40|0|H", "2|0|0|H"}));
  EXPECT_EQ(d.CalculerTotalDetail(2, ""), Mt(15));

  Compta("UPDATE LIGNE_ECRITURE SET CPT_CODE = \"F0002\" WHERE LE_CODE = 40");
  d.Ouvrir();
  EXPECT_EQ(Detail(), (V{"1|30|0|H", "2|0|0|H", "2|40|0|H"}));

  // A line that leaves the treasury journals loses its row and is not found again.
  Compta("UPDATE ECRITURE SET JNL_CODE = \"AC\" WHERE ECR_CODE = 3");
  d.Ouvrir();
  EXPECT_EQ(Detail(), (V{"2|0|0|H", "2|40|0|H"}));
}

// The VAT-inclusive amount on a charge account: the line's code "NON_AFFECTE" keeps it, no code anywhere takes the
// deductible VAT of the next line; a supplier account is never converted; a line without nature is left out.
TEST_P(Das2, MontantsTTC) {
  if (!Ouvert()) GTEST_SKIP();
  Ecriture(false, 1, "BQ", 2024, 9, 1, {{"62260000", 100, 0, "NON_AFFECTE"}, {"44566000", 20, 0}});
  Ecriture(false, 2, "BQ", 2024, 9, 2, {{"62260000", 100, 0}, {"44566000", 20, 0}, {"51200000", 0, 120}});
  Ecriture(false, 3, "BQ", 2024, 9, 3, {{"62260000", 0, 50}, {"44566000", 0, 10}});
  Ecriture(false, 4, "BQ", 2024, 9, 4, {{"62260000", 30, 0}});
  Ecriture(false, 5, "BQ", 2024, 9, 5, {{"F0001", 100, 0}, {"44566000", 20, 0}});
  // A rate of the line's code, of the account's code; the account's "NON_AFFECTE" before the next line's VAT.
  Compta("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"D55\", 5.5)");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, TVA_CODE) VALUES (\"62270000\", \"Actes\", FALSE, \"D55\")");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, TVA_CODE) VALUES (\"62280000\", \"Divers\", FALSE, \"NON_AFFECTE\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA(), DataModuleBDDCompta().TableCOMPTE()});
  Ecriture(false, 6, "BQ", 2024, 9, 6, {{"62290000", 100.10, 0, "D55"}});
  Ecriture(false, 7, "BQ", 2024, 9, 7, {{"62270000", 200, 0}});
  Ecriture(false, 8, "BQ", 2024, 9, 8, {{"62280000", 100, 0}, {"44566000", 20, 0}});
  Beneficiaire(4);
  Beneficiaire(1);
  TDas2 d;
  d.Ouvrir();
  ASSERT_NE(d.LigneN(10), nullptr);
  const struct {
    int32_t Ligne;
    double Attendu;
  } cas[] = {{10, 100}, {20, 120}, {30, 60}, {40, 30}, {50, 100}, {60, 105.61}, {70, 211}, {80, 100}};
  for (const auto& c : cas) {
    const TLigneDas2* l = d.LigneN(c.Ligne);
    ASSERT_NE(l, nullptr) << c.Ligne;
    EXPECT_EQ(d.MontantTTC(*l, false, l->Debit != Currency() ? l->Debit : l->Credit), Mt(c.Attendu)) << c.Ligne;
  }
  EXPECT_EQ(d.CalculerTotalDetail(4, ""), Mt(100 + 120 - 60 + 30));
  Rev("UPDATE DAS2_DETAIL SET DAS2_D_NAT = \" \" WHERE LE_CODE = 40");
  EXPECT_EQ(d.CalculerTotalDetail(4, ""), Mt(100 + 120 - 60));
  Rev("UPDATE DAS2 SET DAS2_AN_MT = 5, DAS2_IND_MT = 6, DAS2_RET_MT = 7, DAS2_TVA_MT = 1000 WHERE TIER_CODE = 4");
  EXPECT_EQ(d.Beneficiaires()[1].Montant, Mt(160 + 18));
  EXPECT_EQ(d.CalculerTotalDetail(1, ""), Mt(100));
}

// The firm's own dossier's card under its display name, and the adviser's seeded from the recipient of the dossier
// settings, a quote in their names kept; a second opening updates the cards without adding one; a recipient on an
// account outside "F" seeds nothing.
TEST_P(Das2, CartesInitialisees) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM DESTINATAIRE WHERE DEST_CODE IN (\"7\", \"8\")");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_CPT_CODE, DEST_VILLE, DEST_CP) VALUES (\"7\", "
                                     "\"Cabinet d'Expertise O'Brien\", \"FEXPERT\", \"Lyon\", \"69001\")");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_CPT_CODE) VALUES (\"8\", \"Centre\", \"40100000\")");
  Parametre("PAR_ID_CONSEIL", Variant(int32_t{7}));
  Parametre("PAR_ID_OGA", Variant(int32_t{8}));
  // The firm's own dossier, under its display name.
  const std::string cabinet = CodeCabinetEnCours();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, CPT_CODE, DOS_BUREAU, DOS_SIREN) VALUES (\"" + cabinet +
                                         "\", \"CABD\", \"L'Atelier d'Audit\", \"FCABINET\", \"Nantes\", \"111222333\")");
  ASSERT_EQ(KELBdd::CompterNbEnregRequete("DB_C_COMPTA", "SELECT CAB_CODE FROM CABINET_PARAMETRE WHERE CAB_CODE = \"" + cabinet + "\""), 1);
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE CABINET_PARAMETRE SET CAB_DOS_CODE = \"CABD\" WHERE CAB_CODE = \"" + cabinet + "\"");
  const std::string nom = NomDossierCode(cabinet, "CABD");
  ASSERT_NE(nom.find("L'Atelier d'Audit"), std::string::npos);
  TDas2 d;
  d.Ouvrir();
  d.Ouvrir();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE CABINET_PARAMETRE SET CAB_DOS_CODE = NULL WHERE CAB_CODE = \"" + cabinet + "\"");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM DOSSIER WHERE DOS_CODE = \"CABD\"");
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, TIER_RS, TIER_BUREAU, TIER_SIREN FROM TIERS WHERE CPT_CODE = \"FCABINET\""),
            V{"FCABINET|" + Trim(nom.substr(0, 30)) + "|Nantes|111222333"});
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, TIER_RS, TIER_BUREAU, TIER_POSTAL FROM TIERS WHERE CPT_CODE IN (\"FEXPERT\", \"40100000\")"),
            V{"FEXPERT|Cabinet d'Expertise O'Brien|Lyon|69001"});
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CPT_CATEG, CPT_LIB, CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE IN (\"FEXPERT\", \"40100000\")"),
            V{"FEXPERT|F|Cabinet d'Expertise O'Brien|O"});
}

// "&Ajouter..." offers the dossier's supplier cards, the charge accounts only in a receipts-and-expenses dossier,
// and the firm's cards whose account the chart has without a dossier card; a card created elsewhere is added when
// its account has a root. A beneficiary removed then added again is scanned again as fees.
TEST_P(Das2, AjoutEtSuppression) {
  if (!Ouvert()) GTEST_SKIP();
  Tiers(5, "51200000", "Banque");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM TIERS WHERE TIER_CODE IN (8, 9)");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (8, \"F0001\", \"Cabinet sur F0001\")");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (9, \"F0009\", \"Cabinet sur F0009\")");
  Ecriture(false, 3, "BQ", 2024, 9, 15, {{"F0001", 300, 0}});
  Beneficiaire(2);
  const auto candidats = [](const TDas2& D) {
    std::string r;
    for (const TBeneficiaireDas2& b : D.Candidats()) r += std::to_string(b.TierCode) + b.TierCom + " ";
    return r;
  };
  TDas2 d;
  d.Ouvrir();
  EXPECT_EQ(candidats(d), "1 3 ");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"F0009\", \"F0009\", FALSE)");
  Parametre("PAR_DEPENSES_RECETTES", Variant(true));
  d.Ouvrir();
  EXPECT_EQ(candidats(d), "1 3 4 9C ");

  EXPECT_FALSE(d.AjouterBeneficiaire(5, ""));
  EXPECT_TRUE(d.AjouterBeneficiaire(1, ""));
  EXPECT_TRUE(d.AjouterBeneficiaire(1, ""));
  EXPECT_EQ(LignesRev("SELECT TIER_CODE, TIER_COM, DAS2_AN_NAT FROM DAS2 ORDER BY TIER_CODE"), (V{"1||Z", "2||Z"}));
  EXPECT_EQ(Detail(), V{"1|30|0|H"});
  Rev("UPDATE DAS2_DETAIL SET DAS2_D_NAT = \"C\"");
  TDas2::SupprimerBeneficiaire(1, "");
  EXPECT_EQ(LignesRev("SELECT TIER_CODE FROM DAS2"), V{"2"});
  EXPECT_TRUE(Detail().empty());
  EXPECT_TRUE(d.AjouterBeneficiaire(1, ""));
  EXPECT_EQ(Detail(), V{"1|30|0|H"});
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM TIERS WHERE TIER_CODE IN (8, 9)");
}

// Stored amounts summed by beneficiary and nature: fees of 50 and -60 block; the refund moved to commissions of 70
// lifts it; moved to no nature it blocks again, the rows of no nature being summed too.
TEST_P(Das2, SommesNegatives) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_TRUE(TDas2::SommesNaturePositives());
  for (const char* r : {"(1, \"\", \"H\", 50)", "(1, \"\", \"H\", -60)", "(1, \"\", \"C\", 70)", "(1, \"C\", \"H\", 60)"})
    Rev(std::string("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, DAS2_D_NAT, DAS2_D_MT) VALUES ") + r);
  EXPECT_FALSE(TDas2::SommesNaturePositives());
  Rev("UPDATE DAS2_DETAIL SET DAS2_D_NAT = \"C\" WHERE DAS2_D_MT < 0");
  EXPECT_TRUE(TDas2::SommesNaturePositives());
  Rev("UPDATE DAS2_DETAIL SET DAS2_D_NAT = \" \" WHERE DAS2_D_MT < 0");
  EXPECT_FALSE(TDas2::SommesNaturePositives());
}

KEL_INSTANCIER_MAGASINS(Das2);

}  // namespace
}  // namespace kel
