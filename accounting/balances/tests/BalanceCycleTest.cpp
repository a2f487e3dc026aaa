// The trial balance by review cycle on a small dossier (exercise 2024), on the stores of each program: the cycle
// range with its totals, the opening balances taken out of the period's movements, the groups of the totals,
// customers and suppliers detailed or folded into their collectives, the review marks and their "-" default,
// the supervision column, and a second run in the same process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/balances/D_EditionBalanceCycle.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class BalanceCycle : public TDossierOuvertMagasinTest {
protected:
  BalanceCycle() {
    if (!Ouvert()) return;
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_LONG_CPT").SetValue(Variant(int32_t(6)));
    t.Post();
    Compta().ResultatAJour = false;
    Sql("DELETE FROM JOURNAL");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('AN', 'AN', 0, 'O')");
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    for (const char* c : {"A", "B", "C", "D", "E"})
      Sql(Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('%s', 'Cycle %s')", c, c), "DB_C_COMPTA");
    Module = std::make_unique<TDataModuleBalanceCycle>();
    Module->ParametresEdition.PeriodeBalanceCyc = {TPeriode{StrToDate("01/01/2024"), StrToDate("31/12/2024")}};
  }

  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  static void Compte(const std::string& Code, const std::string& Categ, const std::string& Cycle, const char* DebN,
                     const char* CreN, const std::string& Collectif = "") {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_CPT_COL, CPT_ACT) VALUES (" + L(Code) + ", " +
        L("Lib " + Code) + ", " + L(Categ) + ", FALSE, " + (Collectif.empty() ? "NULL" : L(Collectif)) + ", 'N')");
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_REV) VALUES (%s, %s, %s, %s, %s, "
               "'N')",
               L(Code).c_str(), L(Categ).c_str(), L(Cycle).c_str(), DebN, CreN));
  }
  void Ouverture(const std::string& Compte, const char* Debit, const char* Credit) {
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, 'AN', 2024, 1)", Numero));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_DEB_ORG, LE_CRE_ORG) VALUES (%d, %d, 1, %s, 1, %s, %s, %s, %s)",
               Numero, Numero, L(Compte).c_str(), Debit, Credit, Debit, Credit));
  }
  // "cycle categ code rev/colrev/sup solde0 soldeAN cyclib" of each kept row.
  V Rangs() const {
    V r;
    for (const TLigneBalCyc& l : Module->TableBalanceEdition())
      r.push_back(l.CYC_CODE + " " + l.CPT_CATEG + " " + l.CPT_CODE + " " + l.BAL_REV + "/" + l.COL_CODE_REV + "/" +
                  l.COL_CODE_SUP + " " + CurrToStr(l.SOLDE_PER[0]) + " " + CurrToStr(l.SOLDE_AN) + " " + l.CYC_LIB);
    return r;
  }
  V Cumuls() const {
    V r;
    for (const TCumulCycle& c : Module->TableCumulsCycle())
      r.push_back(c.CYCLE + " " + c.CATEG + " " + CurrToStr(c.CUM_DEB) + "/" + CurrToStr(c.CUM_CRE) + " " +
                  CurrToStr(c.SOL_DEB) + "/" + CurrToStr(c.SOL_CRE) + " " + CurrToStr(c.SOL_AN));
    return r;
  }

  std::unique_ptr<TDataModuleBalanceCycle> Module;
  int Numero = 0;
};

TEST_P(BalanceCycle, PlageDeCyclesOuverturesEtGroupes) {
  Compte("101000", "G", "A", "0", "50");
  Compte("512000", "G", "B", "1000", "0");
  Compte("512100", "G", "B", "5", "5");
  Compte("FALPHA", "F", "C", "0", "25");
  Compte("606000", "G", "D", "30", "0");
  Compte("801000", "G", "D", "5", "0");
  Compte("901000", "G", "D", "0", "2");
  Compte("706000", "G", "D", "0", "200");
  Compte("CDUPONT", "C", "E", "100", "0");
  Sql("UPDATE BALANCE SET BAL_REV = 'R', COL_CODE_REV = 'JD', COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '512100'");
  Sql("UPDATE BALANCE SET BAL_REV = NULL WHERE CPT_CODE = '606000'");
  // 512000's only movement is its opening entry.
  Ouverture("512000", "1000", "0");
  TParametresEditionBalCycle& p = Module->ParametresEdition;
  p.CycDebut = "B";
  p.CycFin = "D";
  p.ANouveau = true;
  ASSERT_TRUE(Module->ExecuterBalanceCycle());
  EXPECT_EQ(Rangs(), (V{
                         "B G 512000 N// 1000 1000 Cycle B",
                         "B G 512100 R/JD/SUP 0 0 Cycle B",
                         "C F FALPHA N// -25 0 Cycle C",
                         "D G 606000 -/-/ 30 0 Cycle D",
                         "D G 706000 N// -200 0 Cycle D",
                         "D G 801000 N// 5 0 Cycle D",
                         "D G 901000 N// -2 0 Cycle D",
                     }));
  EXPECT_EQ(Cumuls(), (V{"B G 5/5 1000/0 1000", "C F 0/25 0/25 0", "D G 35/202 35/202 0"}));
  const TTableauCumulsCycle& t = Module->TableauCumuls();
  // Group 0: 512000, 512100 and the supplier; group 1: classes 6 to 9.
  EXPECT_EQ(t[0], Currency::DepuisEntier(5));
  EXPECT_EQ(t[2], Currency::DepuisEntier(1000));
  EXPECT_EQ(t[3], Currency::DepuisEntier(25));
  EXPECT_EQ(t[6], Currency::DepuisEntier(1000));
  EXPECT_EQ(t[8 + 2], Currency::DepuisEntier(35));
  EXPECT_EQ(t[8 + 3], Currency::DepuisEntier(202));
  EXPECT_EQ(t[16 + 3], Currency::DepuisEntier(227));
  // The only supervised account is settled in N.
  EXPECT_FALSE(Module->AfficherVisaSup());

  // All cycles, settled accounts dropped, unreviewed only; the supervised account now has a balance.
  Sql("UPDATE BALANCE SET BAL_DEB_N = 9 WHERE CPT_CODE = '512100'");
  Compta().ResultatAJour = false;
  p.CycDebut = "#";
  p.ANouveau = false;
  ASSERT_TRUE(Module->ExecuterBalanceCycle());
  EXPECT_TRUE(Module->AfficherVisaSup());
  p.SoldeCompteCyc = TSoldeNCyc;
  p.CompteNonRevise = true;
  EXPECT_EQ(Module->TableBalanceEdition().size(), 8u);
  EXPECT_FALSE(Module->AfficherVisaSup());
  // The second run left no opening balance behind.
  EXPECT_EQ(Rangs().at(1), "B G 512000 N// 1000 0 Cycle B");

  // Nothing left by the filter: false, and the totals emptied.
  p.CycDebut = "X";
  p.CycFin = "Z";
  EXPECT_FALSE(Module->ExecuterBalanceCycle());
  EXPECT_TRUE(Module->TableCumulsCycle().empty());
  EXPECT_EQ(Module->TableauCumuls()[16], Currency());
}

// Customers and suppliers folded into their collectives: no "C" or "F" row, the collectives "41" and "40" of the
// accounts without one carry their amounts, and, having no BALANCE row (a NULL status), get the "-" marks.
TEST_P(BalanceCycle, CollectifsDesTiers) {
  Compte("CDUPONT", "C", "E", "100", "0");
  Compte("CMARTIN", "C", "E", "40", "0", "411000");
  Compte("FALPHA", "F", "C", "0", "25");
  Compte("411000", "G", "E", "0", "0");
  TParametresEditionBalCycle& p = Module->ParametresEdition;
  p.CollectifFrsCyc = true;
  ASSERT_TRUE(Module->ExecuterBalanceCycle());
  // The cycle of 40 and 41 comes from their root; a cycle missing from CYCLE has an empty label.
  EXPECT_EQ(Rangs(), (V{"E G 411000 N// 40 0 Cycle E", "K G 40 -/-/ -25 0 ", "K G 41 -/-/ 100 0 "}));

  p.CollectifFrsCyc = false;
  ASSERT_TRUE(Module->ExecuterBalanceCycle());
  EXPECT_EQ(Rangs(), (V{"C F FALPHA N// -25 0 Cycle C", "E C CDUPONT N// 100 0 Cycle E",
                        "E C CMARTIN N// 40 0 Cycle E"}));
}

// The temporary database of a dossier opened after the module was made has no cycle totals table: the run makes
// it again rather than failing.
TEST_P(BalanceCycle, TableDesCumulsRefaite) {
  Compte("512000", "G", "B", "10", "0");
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_CUMULSCYCLE");
  ASSERT_TRUE(Module->ExecuterBalanceCycle());
  EXPECT_EQ(Cumuls(), (V{"B G 10/0 10/0 0"}));
}

KEL_INSTANCIER_MAGASINS(BalanceCycle);

}  // namespace
}  // namespace kel
