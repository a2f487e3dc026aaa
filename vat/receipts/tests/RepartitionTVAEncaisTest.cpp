// The split of settlement lines over VAT codes on a real dossier (a CA3 dossier): a customer receipt on a
// pre-tax account on receipts, the same on debits, an intra-community supplier payment and its receipt twin, a
// non-taxable code, a code closed before the payment, an advance account; a failed write that keeps the line's
// old rows; the queue of an entry being generated; the settlement amount and the need for a split.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {
namespace {

Currency E(double v) { return Currency::DepuisDouble(v); }

class RepartitionTVA : public TDossierOuvertTest {
protected:
  RepartitionTVA() {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"445710\", \"08\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CA3_DED) VALUES (\"TD\", 20, \"445660\", \"20\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE) VALUES (\"EXO\", 0, \"ONI\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_DEDUCTIBLE, TVA_CA3_DED) VALUES (\"VIEUX\", 19.6, "
        "DATESERIAL(2013, 12, 31), \"445660\", \"20\")");
    Compte("706000", "G", "", "E", "TN", "A1");
    Compte("604000", "G", "", "E", "TD", "B2");
    Compte("604100", "G", "", "E", "EXO", "");
    Compte("604200", "G", "", "E", "VIEUX", "");
    Compte("C001", "C", "706000", "E");
    Compte("F001", "F", "604000", "E");
    Compte("F002", "F", "604100", "E");
    Compte("F003", "F", "604200", "E");
    Compte("419100", "G", "", "E", "TN", "A1");
    Compte("512000", "G", "", "D");
    Sql("UPDATE COMPTE SET CPT_INTRA_COMM = TRUE WHERE CPT_CODE = \"F001\"");
    Rafraichir(Compte().TableCOMPTE());
    Rafraichir(Compte().TableTVA());
  }
  static TDataModuleBDDCompta& Compte() { return Compta(); }
  static void Compte(const std::string& Code, const std::string& Categ, const std::string& Ref, const std::string& Type,
                     const std::string& CodeTVA = "", const std::string& Ca3 = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) "
               "VALUES (\"%s\", \"Compte %s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", FALSE)",
               Code, Code, Categ, Ref, Type, CodeTVA, Ca3));
  }
  static std::vector<std::string> Encaissements() {
    return Lignes("SELECT LTE_OP, TVA_CODE, LTE_MT, LE_CODE, YEAR(LTE_DATE_TAUX) FROM LIGNE_TVA_ENCAISSEMENT ORDER BY LTE_OP");
  }
  static std::vector<std::string> Decaissements() {
    return Lignes("SELECT LTD_OP, TVA_CODE, LTD_MT, LE_CODE, LTD_OP_IC FROM LIGNE_TVA_DECAISSEMENT ORDER BY LTD_OP");
  }
};

TEST_F(RepartitionTVA, ReglementsClients) {
  EnregistrerRepartitionTVAAuto("C001", 10, 2024, 3, 15, Currency(), E(1200));
  EXPECT_EQ(Encaissements(), std::vector<std::string>{"A1|TN|1200|10|1899"});
  // The pre-tax account on debits: no split, and the stored one goes.
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"D\" WHERE CPT_CODE = \"706000\"");
  EnregistrerRepartitionTVAAuto("C001", 10, 2024, 3, 15, Currency(), E(1200));
  EXPECT_TRUE(Encaissements().empty());
  // An advance account: nothing proposed, its payment rows go.
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LE_CODE, LTD_OP, TVA_CODE, LTD_MT) VALUES (11, \"20\", \"TD\", 5)");
  InitialiserRepartitionTVA("419100", 11, 2024, 3, 15, E(50), Currency());
  EXPECT_TRUE(LireTableTVARepart().empty());
  EnregistrerRepartitionTVAAuto("419100", 11, 2024, 3, 15, E(50), Currency());
  EXPECT_TRUE(Decaissements().empty());
}

TEST_F(RepartitionTVA, ReglementsFournisseurs) {
  // Intra-community: the payment row on the code's deductible line, its intra-community line, and the receipt twin.
  EnregistrerRepartitionTVAAuto("F001", 20, 2024, 3, 15, E(300), Currency());
  EXPECT_EQ(Decaissements(), std::vector<std::string>{"20|TD|300|20|B2"});
  EXPECT_EQ(Encaissements(), std::vector<std::string>{"B2|TD|300|20|1899"});
  // A non-taxable code without lines goes to line "20"; a code closed before the payment gives nothing.
  EnregistrerRepartitionTVAAuto("F002", 21, 2024, 3, 15, E(80), Currency());
  EXPECT_EQ(Lignes("SELECT LTD_OP, TVA_CODE FROM LIGNE_TVA_DECAISSEMENT WHERE LE_CODE = 21"), std::vector<std::string>{"20|EXO"});
  EnregistrerRepartitionTVAAuto("F003", 22, 2024, 3, 15, E(80), Currency());
  EXPECT_TRUE(Lignes("SELECT LTD_OP FROM LIGNE_TVA_DECAISSEMENT WHERE LE_CODE = 22").empty());
}

// A write that fails leaves the line with the split it had.
TEST_F(RepartitionTVA, EchecDEcritureGardeLAncienneRepartition) {
  EnregistrerRepartitionTVAAuto("C001", 10, 2024, 3, 15, Currency(), E(1200));
  ASSERT_EQ(Encaissements().size(), 1u);
  // Another line holds the very row the new split would write, under a unique index: the insert fails after the
  // line's old row was deleted.
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LE_CODE, LTE_OP, TVA_CODE, LTE_MT) VALUES (99, \"A1\", \"TN\", 900)");
  Sql("CREATE UNIQUE INDEX UNIQUE_REPART ON LIGNE_TVA_ENCAISSEMENT (LTE_OP, TVA_CODE, LTE_MT)");
  EXPECT_ANY_THROW(EnregistrerRepartitionTVAAuto("C001", 10, 2024, 3, 15, Currency(), E(900)));
  EXPECT_EQ(Lignes("SELECT LE_CODE, LTE_MT FROM LIGNE_TVA_ENCAISSEMENT ORDER BY LE_CODE"),
            (std::vector<std::string>{"10|1200", "99|900"}));
}

// Through an entry being generated: the split is queued and written by the generator with its line.
TEST_F(RepartitionTVA, FileDuGenerateur) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  Rafraichir(Compta().TableJOURNAL());
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "BQ", false, "REG", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(15, "P1", "", "Règlement", E(1200), Currency(), "512000", "", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(15, "P1", "", "Règlement", Currency(), E(1200), "C001", "", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  const int32_t ligne = g.LLignes(1).LE_CODE;
  Sql(Format("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LE_CODE, LTE_OP, TVA_CODE, LTE_MT) VALUES (%d, \"X\", \"TN\", 1)", ligne));
  AjouterRepartitionTVAAuto(g, 1);
  // The generator stores a split without rate date as an empty date.
  EXPECT_EQ(Encaissements(), std::vector<std::string>{Format("A1|TN|1200|%d|", ligne)});
}

TEST_F(RepartitionTVA, MontantsEtBesoin) {
  EXPECT_EQ(MontantReglementTVA("C001", 'E', Currency(), E(500), 0), E(-500));
  EXPECT_EQ(MontantReglementTVA("F001", 'E', E(300), Currency(), 0), E(-300));
  EXPECT_EQ(MontantReglementTVA("419100", 'E', E(100), Currency(), 0), E(100));

  Parametre("PAR_SAISIE_ENC_CLIENT", Variant(true));
  Parametre("PAR_SAISIE_ENC_FOURN", Variant(false));
  EXPECT_TRUE(RepartitionTVAEncaissementRequise("E", "C001", "E", "706000", 3, false));
  EXPECT_TRUE(RepartitionTVAEncaissementRequise("E", "419100", "E", "", 3, false));
  EXPECT_FALSE(RepartitionTVAEncaissementRequise("E", "C001", "D", "706000", 3, false));
  EXPECT_FALSE(RepartitionTVAEncaissementRequise("E", "C001", "E", "706000", 2, false));
  EXPECT_FALSE(RepartitionTVAEncaissementRequise("E", "F001", "E", "604000", 3, false));
  Parametre("PAR_SAISIE_ENC_FOURN", Variant(true));
  EXPECT_TRUE(RepartitionTVAEncaissementRequise("E", "F001", "E", "604000", 3, false));
  EXPECT_FALSE(RepartitionTVAAutomatique());
  Parametre("PAR_REP_AUTO", Variant(true));
  EXPECT_TRUE(RepartitionTVAAutomatique());

  const std::vector<std::string> liste = {"A1 - Ventes", "a2 - autres", "08 - Taux normal"};
  EXPECT_EQ(IndiceOperation(liste, "a1"), 0);
  EXPECT_EQ(IndiceOperation(liste, "a2"), -1);
  EXPECT_EQ(LibelleOperation(liste, "ZZ"), "ZZ");
  EXPECT_EQ(CodeOperation("A 1 - Ventes - x"), "A1");
}

}  // namespace
}  // namespace kel
