// The mixed charges on a real dossier (exercise 2024, revision at its end in "OD", accounts of eight characters):
// the amounts of each kind of row, the origin balance without the assistant's own entries, the entry of the
// selected rows replacing the previous one, the next exercise's rows and balances apart, nothing to generate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/mixedcharges/ChargesMixtes.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

class ChargesMixtes : public TDossierOuvertMagasinTest {
protected:
  ChargesMixtes() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Revision(EncodeDate(2024, 12, 31));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"62510000", "62600000", "44566000", "10800000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Rev("INSERT INTO TC_PARAM (TCP_CPT_EXP, TCP_TVA_DEDUC) VALUES (\"108\", \"44566\")");
    // The origin account: 1000 in the exercise, the assistant's own 300 back, 500 in the next exercise.
    Ecriture(1, 2024, 6, "ACH", 1000);
    Ecriture(2, 2024, 11, "ORI_RCHM", -300);
    Ecriture(3, 2025, 2, "ACH", 500);
  }
  ~ChargesMixtes() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Ecriture(int Ecr, int Annee, int Mois, const char* Ref, double Solde) {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", %d, %d, \"%s\")", Ecr,
                  Annee, Mois, Ref));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, "
                  "\"62510000\", 15, %s, %s)",
                  Ecr * 10, Ecr, KELValSQL::Monnaie(C(Solde > 0 ? Solde : 0)), KELValSQL::Monnaie(C(Solde < 0 ? -Solde : 0))));
  }
  // A row: label, type, quantity, unit price, origin, forced base, percentage, rate, forced VAT, credit, selected, N+1.
  static void Charge(const char* Lib, int Type, double Qte, double PU, const char* Ori, double Force, double Pct, double Taux,
                     double TvaForce, const char* Cre, bool Sel = true, bool NP1 = false) {
    static int code = 0;
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO TRANSFERT_CHARGE (TC_CODE, TC_LIB, TC_TYPE_CALCUL, TC_QTE, TC_PU, TC_CPT_ORI, TC_MT_FORCE, TC_POURCENTAGE, "
               "TC_TX_TVA, TC_MT_TVA_FORCE, TC_CPT_CRE, TC_SELECTION, TC_NP1) VALUES (%d, \"%s\", %d, %s, %s, \"%s\", %s, %s, %s, %s, "
               "\"%s\", %s, %s)",
               ++code, Lib, Type, l.Reel(Qte), l.Reel(PU), Ori, l.Reel(Force), l.Reel(Pct), l.Reel(Taux), l.Reel(TvaForce), Cre,
               l.Booleen(Sel), l.Booleen(NP1)));
  }
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_RCHM\" ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(ChargesMixtes, MontantsDUneCharge) {
  ASSERT_TRUE(Ouvert());
  const std::map<std::string, Currency> soldes = SoldesOrigineChargesMixtes();
  EXPECT_EQ(soldes.at("62510000"), C(1000));  // neither its own entries nor the next exercise
  struct TCas {
    TChargeMixte Charge;
    double HT, TVA;
  };
  for (const TCas& c : std::vector<TCas>{
           {{"", "", "62510000", 1, 0, 0, 0, 30, 20, 0}, 300, 60},           // a share of the balance
           {{"", "", "62510000", 1, 0, 0, 200, 30, 20, 0}, 60, 12},          // a forced base wins
           {{"", "", "62600000", 1, 0, 0, 0, 50, 20, 0}, 0, 0},              // no movement: nothing
           {{"", "", "", 0, 3, 33.335, 0, 0, 5.5, 0}, 100.01, 5.5},          // quantity x unit price, rounded
           {{"", "", "", 0, 1, 10, 0, 0, 0, 7.25}, 10, 7.25},                // the forced VAT without rate
           {{"", "", "", 0, 1, 10, 0, 0, 20, 7.25}, 10, 2}}) {               // ... and never with one
    const Currency ht = MontantHTChargeMixte(c.Charge, soldes);
    EXPECT_EQ(ht, C(c.HT)) << c.HT;
    EXPECT_EQ(MontantTVAChargeMixte(c.Charge, ht), C(c.TVA)) << c.HT;
  }
}

TEST_P(ChargesMixtes, EcritureDesChargesSelectionnees) {
  ASSERT_TRUE(Ouvert());
  Charge("CARBURANT", 1, 0, 0, "62510000", 0, 30, 20, 0, "62510000");
  Charge("LOYER", 0, 12, 50, "", 0, 0, 0, 0, "62600000");
  Charge("VIDE", 1, 0, 0, "62600000", 0, 50, 20, 0, "62600000");      // HT 0: no line
  Charge("TVA FORCEE", 1, 0, 0, "62600000", 0, 0, 0, 15, "62600000");  // HT 0, its forced VAT still taken
  Charge("SANS COMPTE", 0, 1, 99, "", 0, 0, 0, 0, "");
  Charge("NON COCHEE", 0, 1, 99, "", 0, 0, 0, 0, "62600000", false);
  Charge("SUIVANTE", 1, 0, 0, "62510000", 0, 10, 20, 0, "62510000", true, true);
  std::string message;
  std::unique_ptr<TORIGenRetour> r = GenererEcritureChargesMixtes(true, true, true, message);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"62510000|0|300|CARBURANT", "62600000|0|600|LOYER", "44566000|0|75|Charges mixtes",
                                                "10800000|975|0|Charges mixtes"}));
  // The previous entry was replaced.
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT FROM ECRITURE WHERE ECR_REF = \"ORI_RCHM\"", "DB_D_COMPTA"), std::vector<std::string>{"False"});

  // After the exercise end: the next exercise's row, on the balance of its own days only.
  Revision(EncodeDate(2025, 3, 31));
  EXPECT_EQ(SoldesOrigineChargesMixtes().at("62510000"), C(500));
  r = GenererEcritureChargesMixtes(true, true, true, message);
  ASSERT_TRUE(r);
  const std::vector<std::string> np1 = LignesRequete(
      "SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE "
      "E.ECR_REF = \"ORI_RCHM\" AND E.ECR_ANNEE = 2025 ORDER BY L.LE_CODE",
      "DB_D_COMPTA");
  EXPECT_EQ(np1, (std::vector<std::string>{"62510000|0|50", "44566000|0|10", "10800000|60|0"}));
}

TEST_P(ChargesMixtes, RienAGenererEtParametresManquants) {
  ASSERT_TRUE(Ouvert());
  std::string message;
  EXPECT_EQ(GenererEcritureChargesMixtes(true, true, true, message), nullptr);
  EXPECT_EQ(message, "Il n'y a pas d'écriture à générer !");
  EXPECT_TRUE(Dialogue->Messages.empty());
  // Interactively the warning; a row whose only amount is a forced VAT gives no line, hence nothing either.
  Charge("TVA FORCEE", 1, 0, 0, "62600000", 0, 0, 0, 15, "62600000");
  message.clear();
  EXPECT_EQ(GenererEcritureChargesMixtes(true, false, false, message), nullptr);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Aucune écriture à générer !"});
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(Lignes().size(), 1u);  // the entry of before, left as it was

  EXPECT_TRUE(VerificationPourGenerationAutomatique(message));
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("");
  p.Post();
  EXPECT_FALSE(VerificationPourGenerationAutomatique(message));
  EXPECT_EQ(message, "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  p.Edit();
  p.FieldByName("PAR_REV_DATE").Clear();
  p.Post();
  EXPECT_FALSE(VerificationPourGenerationAutomatique(message));
  EXPECT_EQ(message, "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !");
}

KEL_INSTANCIER_MAGASINS(ChargesMixtes);

}  // namespace
}  // namespace kel
