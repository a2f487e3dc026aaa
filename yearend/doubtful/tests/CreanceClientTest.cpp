// The doubtful receivable of one customer on a real dossier (exercise 2024), three customers: the lines loaded
// (the assistant's own entries, lines after the exercise and other customers' selections), the defaults of a new
// receivable, the totals and provisions, the irrecoverable selection, and the save, refused or failing without
// losing the stored receivable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/doubtful/CreanceClient.h"

namespace kel {
namespace {

Currency Mt(double M) { return Currency::DepuisDouble(M); }

const TParamCompteCreances Param{"41600000", "49100000", "65410000", "68174000", "78174000", "44571000"};

class CreanceClient : public TDossierOuvertMagasinTest {
protected:
  CreanceClient() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, \"44571200\")");
    // The reference account of the second customer carries a VAT code, the first's none.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"41100000\", \"Clients\", TRUE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, TVA_CODE) VALUES (\"41190000\", \"Clients TVA\", TRUE, \"T20\")");
    for (int t : {1, 2, 3}) {
      const std::string compte = Format("4110000%d", t);
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_COMPTE_REF) VALUES (\"%s\", \"Client %d\", FALSE, "
                 "\"C\", \"%s\")",
                 compte, t, t == 2 ? "41190000" : "41100000"));
      Sql(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"%s\", \"Client %d\")", t, compte, t));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"%s\", \"N\")", compte));
    }
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 1)");
    struct TLigne {
      int Le, Ecr, Annee, Mois;
      const char *Ref, *Compte, *Let;
      double Debit, Credit;
    };
    for (const TLigne& l : std::vector<TLigne>{{10, 1, 2024, 3, "F1", "41100001", "", 1200, 0},
                                               {11, 2, 2024, 4, "F2", "41100001", "AA", 600, 0},
                                               {12, 3, 2024, 6, "ORI_RCDO", "41100001", "", 0, 500},  // the assistant's own
                                               {13, 4, 2025, 2, "F3", "41100001", "", 300, 0},        // after the exercise
                                               {14, 5, 2024, 5, "F4", "41100001", "", 240, 0},        // the third's
                                               {20, 6, 2024, 5, "F5", "41100002", "", 1200, 0},
                                               {21, 7, 2024, 7, "F6", "41100002", "AB", 120, 0}}) {
      Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"VT\", %d, %d, \"%s\")", l.Ecr,
                 l.Annee, l.Mois, l.Ref));
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_LET) VALUES "
                 "(%d, %d, \"%s\", 15, \"Facture %d\", %s, %s, \"%s\")",
                 l.Le, l.Ecr, l.Compte, l.Le, FloatToStrSQL(l.Debit), FloatToStrSQL(l.Credit), l.Let));
    }
    Sql("INSERT INTO CREANCE_MOTIF (CRM_NUMERO, CRM_LIB) VALUES (2, \"Litige\")", "DB_C_REVISION");
    Sql("INSERT INTO CREANCE_MOTIF (CRM_NUMERO, CRM_LIB) VALUES (1, \"Retard\")", "DB_C_REVISION");
    Sql("INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1) VALUES (3, 0, 2)", "DB_D_REVISION");
    Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT) VALUES (14, 3, TRUE, 240)", "DB_D_REVISION");
    CreerTableTmpCreanceClient();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias) { return LignesRequete(Requete, Alias); }
  static void Temp(const std::string& Requete) { KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), Requete); }
  static std::string FloatToStrSQL(double V) { return std::to_string(static_cast<long long>(V)); }
  // The stored receivable of the first customer: a line selected at 50 %, a supplementary line of N-1 at 100 %.
  static void CreanceStockee() {
    Sql("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_MOTIF, CRE_VIR_416, DAA_ID) VALUES (1, "
        "\"41100000\", 0, 0, 300, 2, TRUE, 77)",
        "DB_D_REVISION");
    Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_TVA, TVA_CODE, LEC_TX_PROV) VALUES (10, 1, "
        "TRUE, 1000, \"20\", \"T20\", \"50\")",
        "DB_D_REVISION");
    Sql("INSERT INTO LE_SUPPL (TIER_CODE, LES_DATE, LES_PIECE, LES_LIB, LES_MTT_TTC, LES_MTT_HT, LES_CREANCE, LES_TX_PROV, "
        "LES_ORIGINE) VALUES (1, DATESERIAL(2023, 12, 31), \"P-S1\", \"Reliquat\", 240, 200, \"Vrai\", \"100\", 1)",
        "DB_D_REVISION");
  }
  static std::vector<std::string> Table() {
    return Lignes("SELECT LE_TYPE, LE_CODE, JNL_CODE, MTT_TTC, TX_TVA, MTT_HT, LE_CREANCE, TX_PROV, TMP_AFFECT FROM TMP_CREANCE "
                  "ORDER BY DATE_ECR, LE_CODE",
                  "DB_TEMP");
  }
  static std::vector<std::string> Stockee(int Tiers) {
    std::vector<std::string> r = Lignes(
        Format("SELECT CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_CLOT, CRE_PROV_OUV, CRE_MOTIF, CRE_VIR_416, DAA_ID FROM CREANCE "
               "WHERE TIER_CODE = %d",
               Tiers),
        "DB_D_REVISION");
    for (const std::string& l : Lignes(Format("SELECT LE_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_PROV FROM LE_CREANCE WHERE TIER_CODE "
                                              "= %d ORDER BY LE_CODE",
                                              Tiers),
                                       "DB_D_REVISION"))
      r.push_back("E " + l);
    for (const std::string& l : Lignes(Format("SELECT LES_LIB, LES_MTT_HT, LES_CREANCE, LES_TX_PROV, LES_ORIGINE FROM LE_SUPPL WHERE "
                                              "TIER_CODE = %d",
                                              Tiers),
                                       "DB_D_REVISION"))
      r.push_back("S " + l);
    return r;
  }
};

TEST_P(CreanceClient, NouveauClientEtSesLignes) {
  ASSERT_TRUE(Ouvert());
  const TCreanceClient c = ChargerCreanceClient(2, Param);
  EXPECT_EQ(c.Compte, "41100002");
  EXPECT_EQ(c.Type, 0);
  EXPECT_EQ(c.TypeNM1, 0);
  EXPECT_FALSE(c.Vir416);
  EXPECT_EQ(c.Cpt, "");
  EXPECT_EQ(c.CptDotation, "68174000");
  EXPECT_EQ(c.CptReprise, "78174000");
  EXPECT_EQ(c.Motif, 1);
  EXPECT_EQ(c.MotifLib, "Retard");
  // The reference account's code gives the rate and the amount before VAT.
  ChargerEcrituresCreanceClient(2);
  EXPECT_EQ(Table(), (std::vector<std::string>{"E|20|VT|1200|20|1000|False|0|True", "E|21|VT|120|20|100|False|0|True"}));
  EnregistrerCreanceClient(c);
  // Saved with N-1 "none" as 2; the unlettered line keeps its rate unselected, the lettered one leaves nothing.
  EXPECT_EQ(Stockee(2), (std::vector<std::string>{"|0|2|0|0|1|False|", "E 20|False|1000|0"}));

  // The first customer: no code on its reference account, rate 0 and the amount as it is; its own entries, the
  // line after the exercise and no other; the line selected for the third shown but not its own.
  ChargerEcrituresCreanceClient(1);
  EXPECT_EQ(Table(), (std::vector<std::string>{"E|10|VT|1200|0|1200|False|0|True", "E|11|VT|600|0|600|False|0|True",
                                               "E|14|VT|240|0|240|False|0|False"}));
  SelectionnerIrrecouvrable();
  EnregistrerCreanceClient(ChargerCreanceClient(1, Param));
  EXPECT_EQ(Stockee(1), (std::vector<std::string>{"|0|2|0|0|1|False|", "E 10|True|1200|0", "E 11|True|600|0"}));
  EXPECT_EQ(Stockee(3), (std::vector<std::string>{"|0|2|||||", "E 14|True|240|"}));
}

TEST_P(CreanceClient, ReceivableStockeeEtProvisions) {
  ASSERT_TRUE(Ouvert());
  CreanceStockee();
  TCreanceClient c = ChargerCreanceClient(1, Param);
  // A stored account outside 416 shows the parameter's; the stored N-1 doubtful, motive, 416 and file id.
  EXPECT_EQ(c.Cpt, "41600000");
  EXPECT_EQ(c.TypeNM1, 1);
  EXPECT_EQ(c.Motif, 2);
  EXPECT_TRUE(c.Vir416);
  ASSERT_TRUE(c.DaaId.has_value());
  EXPECT_EQ(*c.DaaId, 77);
  ChargerEcrituresCreanceClient(1);
  EXPECT_EQ(Table(), (std::vector<std::string>{"S|" + Lignes("SELECT LES_CODE FROM LE_SUPPL", "DB_D_REVISION")[0] +
                                                   "|#N-1|240||200|True|100|True",
                                               "E|10|VT|1200|20|1000|True|50|True", "E|11|VT|600|0|600|False|0|True",
                                               "E|14|VT|240|0|240|False|0|False"}));
  TTotauxCreance t = CalculerTotauxCreance(c.ProvOuv, c.Type);
  EXPECT_EQ(t.HTSelection, Mt(1200));
  EXPECT_EQ(t.TTCSelection, Mt(1440));
  EXPECT_EQ(t.HTTout, Mt(2040));
  EXPECT_EQ(t.TTCTout, Mt(2280));
  EXPECT_EQ(t.Provision, Mt(700));
  EXPECT_EQ(t.TauxPondere, Mt(58.33));
  EXPECT_TRUE(t.EstDotation);
  EXPECT_EQ(t.Dotation, Mt(400));
  EXPECT_EQ(t.Reprise, Mt(0));

  // A negative sum of the lines' provisions gives none: the opening provision is reversed.
  Temp("UPDATE TMP_CREANCE SET MTT_HT = -3000 WHERE LE_CODE = 10");
  t = CalculerTotauxCreance(c.ProvOuv, c.Type);
  EXPECT_EQ(t.Provision, Mt(0));
  EXPECT_EQ(t.ProvCloture, Mt(0));
  EXPECT_FALSE(t.EstDotation);
  EXPECT_EQ(t.Reprise, Mt(300));
  Temp("UPDATE TMP_CREANCE SET MTT_HT = 1000 WHERE LE_CODE = 10");

  // Irrecoverable: every line the filter shows, the third's excepted, at rate 0; the hidden line untouched.
  SelectionnerIrrecouvrable([](int32_t LeCode, const std::string& LeType) { return !(LeType == "E" && LeCode == 11); });
  EXPECT_EQ(Table()[1], "E|10|VT|1200|20|1000|True|0|True");
  EXPECT_EQ(Table()[2], "E|11|VT|600|0|600|False|0|True");
  EXPECT_EQ(Table()[3], "E|14|VT|240|0|240|False|0|False");
  c.Type = 1;
  c.Cpt = CompteCreanceSelonType(c.Cpt, c.Type, Param);
  EXPECT_EQ(c.Cpt, "65410000");
  t = CalculerTotauxCreance(c.ProvOuv, c.Type);
  EXPECT_EQ(t.ProvCloture, Mt(0));
  EXPECT_EQ(t.Reprise, Mt(300));
  EXPECT_EQ(CompteCreanceSelonType("65411000", 1, Param), "65411000");
  EXPECT_EQ(CompteCreanceSelonType("41610000", 0, Param), "41610000");
}

TEST_P(CreanceClient, EnregistrementRefuseOuEchoueGardeLaCreance) {
  ASSERT_TRUE(Ouvert());
  CreanceStockee();
  ChargerEcrituresCreanceClient(1);
  TCreanceClient c = ChargerCreanceClient(1, Param);
  // Saved as loaded: the same receivable, read back alike a second time.
  EnregistrerCreanceClient(c);
  const std::vector<std::string> apres{"41600000|0|0|700|300|2|True|77", "E 10|True|1000|50", "S Reliquat|200|1|100|1"};
  EXPECT_EQ(Stockee(1), apres);
  ChargerEcrituresCreanceClient(1);
  EnregistrerCreanceClient(ChargerCreanceClient(1, Param));
  EXPECT_EQ(Stockee(1), apres);

  // Amounts stored beyond the currency's decimals come back as they were when the lines still show them.
  Sql("UPDATE LE_CREANCE SET LEC_MTT_HT = 1000.333333 WHERE TIER_CODE = 1", "DB_D_REVISION");
  Sql("UPDATE LE_SUPPL SET LES_MTT_TTC = 240.000012, LES_MTT_HT = 199.999999 WHERE TIER_CODE = 1", "DB_D_REVISION");
  ChargerEcrituresCreanceClient(1);
  EnregistrerCreanceClient(ChargerCreanceClient(1, Param));
  EXPECT_EQ(Lignes("SELECT LEC_MTT_HT FROM LE_CREANCE WHERE TIER_CODE = 1", "DB_D_REVISION"), std::vector<std::string>{"1000,333333"});
  EXPECT_EQ(Lignes("SELECT LES_MTT_TTC, LES_MTT_HT FROM LE_SUPPL WHERE TIER_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"240,000012|199,999999"});
  Sql("UPDATE LE_CREANCE SET LEC_MTT_HT = 1000 WHERE TIER_CODE = 1", "DB_D_REVISION");
  Sql("UPDATE LE_SUPPL SET LES_MTT_TTC = 240, LES_MTT_HT = 200 WHERE TIER_CODE = 1", "DB_D_REVISION");
  ChargerEcrituresCreanceClient(1);
  c = ChargerCreanceClient(1, Param);
  EnregistrerCreanceClient(c);
  ASSERT_EQ(Stockee(1), apres);

  c.TypeNM1 = 5;
  try {
    EnregistrerCreanceClient(c);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le type créance est invalide! (5)");
  }
  EXPECT_EQ(Stockee(1), apres);

  if (GetParam() != TMagasin::SQLite) return;  // the refusing trigger is written for SQLite
  c.TypeNM1 = 0;
  Sql("CREATE TRIGGER REFUS_SUPPL BEFORE INSERT ON LE_SUPPL BEGIN SELECT RAISE(ABORT, 'refus'); END", "DB_D_REVISION");
  EXPECT_ANY_THROW(EnregistrerCreanceClient(c));
  Sql("DROP TRIGGER REFUS_SUPPL", "DB_D_REVISION");
  EXPECT_EQ(Stockee(1), apres);
}

KEL_INSTANCIER_MAGASINS(CreanceClient);

}  // namespace
}  // namespace kel
