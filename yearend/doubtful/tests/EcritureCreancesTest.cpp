// The doubtful receivables' entry on a real dossier (exercise 2024, revision at its end in "OD", accounts of eight
// characters): the lines of each kind of receivable from a small table of customer lines, the provision pair once
// per customer, a line after the exercise counted nowhere, a group that does not balance refused, and the entry
// generated from the selections and replaced by a second run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/doubtful/EcritureCreances.h"

namespace kel {
namespace {

// One customer line of the work table, with its customer's receivable.
struct TLigne {
  // Goes into TIER_CODE and is also appended to "4110000" for CPT_CODE, so only one digit keeps
  // the account at eight characters; SetUp creates customers 1 and 2.
  int Tier;
  TDateTime Date;
  // TTC is signed: a negative amount stands for a payment or a credit note. The rates are
  // percentages, 20 meaning 20 %.
  double TTC, Taux, TxProvNM1, TxProv;
  const char* TvaCode;
  // In the cases below, Type 1 goes with the uncollectible receivables and 0 with the others.
  // TypeNM1 0 means doubtful in the previous exercise; 1 and 2 do not.
  int Type, TypeNM1;
  bool Vir416, ExtrDout;
  const char *Cpt, *CptReprise;
  // The closing provision less the opening one gives the provision pair: 350 - 100 = 250 to add,
  // 300 - 300 = 0 and no line.
  double ProvOuv, ProvClot;
};

// Gives each test a dossier with two customers, the general accounts, three VAT rates and the
// account settings, but no receivable: a test either fills the work table directly or inserts
// selections and runs the whole generation.
class EcritureCreances : public TDossierOuvertMagasinTest {
protected:
  EcritureCreances() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Leaves SetUp only, the test body still runs; hence the ASSERT_TRUE(Ouvert()) that opens each
    // test.
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (int t : {1, 2}) {
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"4110000%d\", \"Client %d\", FALSE, \"C\")", t, t));
      Compta(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"4110000%d\", \"Client %d\")", t, t, t));
      Compta(Format("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"4110000%d\", \"O\")", t));
    }
    for (const char* c : {"41600000", "49100000", "68170000", "78170000", "65400000", "44571200"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"%s\", \"Compte\", FALSE, \"G\")", c));
    // The pair holds an int, so 5.5 cannot be carried there: the insert writes "5.5" for T55 and
    // ignores its 55.
    for (const auto& [code, taux] : std::vector<std::pair<const char*, int>>{{"T10", 10}, {"T20", 20}, {"T55", 55}})
      Compta(Format("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"%s\", \"Taux\", %s, \"44571200\")", code,
                    std::string(code) == "T55" ? "5.5" : std::to_string(taux)));
    // The rows above were inserted by direct SQL, so these table objects are refreshed before the
    // code under test uses them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableTVA()});
    Rev("INSERT INTO CREANCE_PARAM_COMPTE (CPC_CLIENT_DOUTEUX, CPC_PROVISION, CPC_PERTE, CPC_DOTATION, CPC_REPRISE, CPC_TVA) VALUES "
        "(\"416\", \"491\", \"654\", \"6817\", \"7817\", \"44571\")");
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // The work table holding exactly these lines.
  static void Tableau(const std::vector<TLigne>& Lignes) {
    // Rebuilding the table removes the rows of the previous case. The test that calls this inserts
    // no selection, so the rebuilt table has no row of its own.
    GenererTableTmpCreance("", "");
    const KELValSQL& l = KELValSQLJet::Instance();
    for (const TLigne& x : Lignes)
      KELBdd::ExecuterSQL(
          DataModuleBDDCommun().DatabaseTEMP(),
          Format("INSERT INTO TMP_TABLEAU_CREANCE (DATE_ECR, MTT_TTC, TX_TVA, CRE_TYPE_NM1, CPT_CODE, TIER_CODE, TX_PROV_NM1, TX_PROV, "
                 "TVA_CODE, CRE_EXTR_DOUT, CRE_CPT, CRE_TYPE, CRE_CPT_DOTATION, CRE_CPT_REPRISE, CRE_PROV_CLOT, CRE_PROV_OUV, "
                 "CRE_VIR_416, CPT_TVA) VALUES (%s, %s, %s, %d, \"4110000%d\", %d, %s, %s, \"%s\", %s, \"%s\", %d, \"\", \"%s\", %s, "
                 "%s, %s, \"44571200\")",
                 l.DateHeure(x.Date), l.Reel(x.TTC), l.Reel(x.Taux), x.TypeNM1, x.Tier, x.Tier, l.Reel(x.TxProvNM1), l.Reel(x.TxProv),
                 x.TvaCode, l.Booleen(x.ExtrDout), x.Cpt, x.Type, x.CptReprise, l.Reel(x.ProvClot), l.Reel(x.ProvOuv),
                 l.Booleen(x.Vir416)));
  }
  // Flattens each line to "account|debit|credit|label" in the order received, so a comparison
  // checks the order of the lines as well as their content.
  static std::vector<std::string> Lignes() {
    std::vector<std::string> r;
    for (const TLigneEcritureCreance& l : LignesEcritureCreances())
      r.push_back(l.Compte + "|" + KELValSQL::Monnaie(l.Debit) + "|" + KELValSQL::Monnaie(l.Credit) + "|" + l.Libelle);
    return r;
  }
};

TEST_P(EcritureCreances, LignesDeChaqueSorteDeCreance) {
  ASSERT_TRUE(Ouvert());
  // One date inside the exercise, one before it and one after it; the date decides whether a line
  // is a transfer of the year, an earlier receivable or ignored.
  const TDateTime N = EncodeDate(2024, 6, 1), NM1 = EncodeDate(2023, 6, 1), NP1 = EncodeDate(2025, 2, 1);
  struct TCas {
    const char* Nom;
    std::vector<TLigne> Lignes;
    std::vector<std::string> Attendu;
  };
  // Second case: the payment of 1500 exceeds the receivable of 1200, so the reversal stops at
  // 1200. Third: customer 1 has two lines but a single pair of 250. Fourth: one group of three
  // lines per rate, 1200 / 1.20 = 1000 plus 200 of VAT, then 105.5 / 1.055 = 100 plus 5.5. Fifth:
  // the row names 78100001, yet the credit goes to 78170000, the "7817" of the settings brought to
  // eight characters.
  const std::vector<TCas> cas = {
      {"virement au 416 d'une facture de l'exercice",
       {{1, N, 1200, 20, 0, 50, "T20", 0, 1, true, false, "41600000", "", 0, 0}},
       {"41600000|1200|0|Virement de 41100001", "41100001|0|1200|Virement à 41600000"}},
      {"règlement de l'exercice plus grand que la créance",
       {{1, NM1, 1200, 20, 50, 0, "T20", 0, 1, true, false, "41600000", "", 0, 0},
        {1, N, -1500, 20, 0, 0, "T20", 0, 1, true, false, "41600000", "", 0, 0}},
       {"41100001|1200|0|Reprise de 41600000", "41600000|0|1200|Reprise sur régl. 41100001"}},
      {"sans le 416 : la dotation une fois, sur le plus petit code ; provision inchangée : rien",
       {{1, N, 1100, 10, 0, 50, "T20", 0, 1, false, false, "", "", 100, 350},
        {1, N, 1200, 20, 0, 50, "T10", 0, 1, false, false, "", "", 100, 350},
        {2, N, 1200, 20, 0, 50, "T20", 0, 1, false, false, "", "", 300, 300}},
       {"68170000|250|0|Dot. prov. 41100001", "49100000|0|250|Dot. prov. 41100001"}},
      {"irrécouvrable non douteuse en N-1, factures antérieures",
       {{1, NM1, 1200, 20, 0, 0, "T20", 1, 2, false, false, "65400000", "", 0, 0},
        {1, NM1, 105.5, 5.5, 0, 0, "T55", 1, 2, false, false, "65400000", "", 0, 0}},
       {"65400000|1000|0|Cré.Irr. Client 1 20%", "44571200|200|0|Cré.Irr. Client 1 20%", "41100001|0|1200|Cré.Irr. Client 1 20%",
        "65400000|100|0|Cré.Irr. Client 1 5,5%", "44571200|5.5|0|Cré.Irr. Client 1 5,5%",
        "41100001|0|105.5|Cré.Irr. Client 1 5,5%"}},
      {"irrécouvrable douteuse en N-1 : reprise sur le compte du paramétrage",
       {{1, NM1, 1200, 20, 50, 0, "T20", 1, 0, false, false, "65400000", "78100001", 500, 0}},
       {"65400000|1000|0|Cré.Irr. 20% Client 1", "44571200|200|0|Cré.Irr. 20% Client 1", "41100001|0|1200|Cré.Irr. 20% Client 1",
        "49100000|500|0|Cré.Irr. Client 1", "78170000|0|500|Cré.Irr. Client 1"}},
      {"une ligne après la fin de l'exercice ne compte nulle part",
       {{1, NP1, 1200, 20, 0, 50, "T20", 0, 1, true, false, "41600000", "", 0, 0}},
       {}},
  };
  for (const TCas& c : cas) {
    Tableau(c.Lignes);
    EXPECT_EQ(Lignes(), c.Attendu) << c.Nom;
  }

  // Credit notes whose amounts excluding VAT cancel out: the group does not balance, nothing is given.
  Tableau({{1, N, -0.10, 20, 0, 50, "T20", 1, 0, false, false, "65400000", "", 0, 0},
           {1, N, 0.09, 20, 0, 50, "T20", 1, 0, false, false, "65400000", "", 0, 0}});
  // At 20 %, -0.10 gives -0.08 excluding VAT and 0.09 gives 0.08: they add up to 0 while the
  // totals including VAT leave -0.01.
  try {
    LignesEcritureCreances();
    ADD_FAILURE() << "groupe déséquilibré accepté";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("ne sont pas équilibrées"), std::string::npos) << e.what();
  }
}

TEST_P(EcritureCreances, EcritureGenereeEtRemplacee) {
  ASSERT_TRUE(Ouvert());
  // The provision pair expected below is 600, the closing 600 less the opening 0, and not the 500
  // that 50 % of the line's 1000 would give: the amounts stored on the receivable decide.
  Rev("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_VIR_416) VALUES (1, "
      "\"41600000\", 0, 1, 0, 600, TRUE)");
  Rev("INSERT INTO LE_SUPPL (TIER_CODE, LES_DATE, LES_PIECE, LES_LIB, LES_MTT_TTC, LES_MTT_HT, LES_TX_TVA, TVA_CODE, LES_CREANCE, "
      "LES_TX_PROV) VALUES (1, DATESERIAL(2024, 5, 10), \"F9\", \"Facture\", 1200, 1000, \"20\", \"T20\", \"Vrai\", \"50\")");
  // Sorting by LE_CODE reads the lines in the order of their codes, and the reference restricts
  // the query to the generated entry.
  const std::string lignes =
      "SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE "
      "WHERE E.ECR_REF = \"ORI_RCDO\" ORDER BY L.LE_CODE";
  const std::vector<std::string> attendu{"41600000|1200|0|Virement de 41100001", "41100001|0|1200|Virement à 41600000",
                                         "68170000|600|0|Dot. prov. 41100001", "49100000|0|600|Dot. prov. 41100001"};
  // The second pass finds the entry of the first. If it were added to instead of replaced, the
  // query would return eight lines and two entries.
  for (int passage = 0; passage < 2; ++passage) {
    std::vector<std::string> attentes;
    std::unique_ptr<TORIGenRetour> r;
    {
      // The inner block destroys the recorder before its vector is filtered and read; r is
      // declared outside so that the result outlives it.
      test::TTextesAttenteNotes notes(attentes);
      r = GenererEcritureCreances("41100001", "41100002", true, true);
    }
    // The lines are built under their wait window, which names each customer's account in turn.
    std::erase_if(attentes, [](const std::string& t) { return t.rfind("Génération des écritures du tiers... / ", 0) != 0; });
    // Only texts starting with this window's title were kept. Customer 2 is within the bounds but
    // has no receivable, so its account must not appear.
    EXPECT_EQ(attentes, (std::vector<std::string>{"Génération des écritures du tiers... / Traitement en cours...",
                                                  "Génération des écritures du tiers... / Traitement du compte 41100001"}))
        << passage;
    // Fatal on purpose: r is dereferenced on the next line.
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Generee);
    EXPECT_EQ(LignesRequete(lignes, "DB_D_COMPTA"), attendu) << passage;
    EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RCDO\"", "DB_D_COMPTA"),
              std::vector<std::string>{"False|OD"});
  }
  // A group that does not balance: the error, and the entry left as it was.
  Rev("DELETE FROM LE_SUPPL");
  // Turns the only receivable into an uncollectible one that was doubtful in the previous
  // exercise, the kind refused in the test above.
  Rev("UPDATE CREANCE SET CRE_TYPE = 1, CRE_TYPE_NM1 = 0, CRE_CPT = \"65400000\"");
  // Kept as text so that the amounts reach the SQL exactly as written; both lines store 0
  // excluding VAT, against a total of -0.01 including it.
  for (const char* ttc : {"-0.10", "0.09"})
    Rev(Format("INSERT INTO LE_SUPPL (TIER_CODE, LES_DATE, LES_MTT_TTC, LES_MTT_HT, LES_TX_TVA, TVA_CODE, LES_CREANCE, LES_TX_PROV) "
               "VALUES (1, DATESERIAL(2024, 5, 10), %s, 0, \"20\", \"T20\", \"Vrai\", \"50\")",
               ttc));
  // The refusal must not cost the user the existing entry: the query that follows still finds the
  // four lines of the second pass.
  EXPECT_THROW(GenererEcritureCreances("41100001", "41100002", true, true), EGestion);
  EXPECT_EQ(LignesRequete(lignes, "DB_D_COMPTA"), attendu);
}

// The TEST_P bodies are only patterns: without an instantiation of the fixture, none of them would
// run.
KEL_INSTANCIER_MAGASINS(EcritureCreances);

}  // namespace
}  // namespace kel
