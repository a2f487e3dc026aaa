// The CVAE provision entry on a real dossier (exercise 2024, journal "OD"), generated without preview as the mass
// generation does: the three checks, the lines of the accrued and of the prepaid charge with their annexes, a
// second run replacing the first, a revision date two civil years before the end (column 2 only), the former
// reference's entries viewed first and deleted after a transfer and by the deletion.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/cet/EcrituresCVAE.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;

// Each test works on the dossier opened by the base fixture. SetUp adds a journal, accounts and
// parameters, and the helpers set the revision, build a provision, run the generation and read the
// booked lines back as text. Tests begin by asserting Ouvert() because SetUp returns early on a
// closed dossier, leaving Dialogue null and nothing seeded.
class EcrituresCVAE : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    KelMessageDlg::DefinirDialogue(Dialogue);
    // Removing any "OD" journal first keeps the insert from meeting an existing row and fixes its
    // nature at 5.
    Compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'OD'");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
    for (const char* c : {"63510000", "44860000", "48600000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte', FALSE)", c));
    // The rows above were written by direct SQL, so the table objects are refreshed to see them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    // These are account roots, shorter than the accounts created above: "4486" is booked on
    // 44860000 and "486" on 48600000.
    Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_PARAM_IMPOT_TP, CET_PARAM_CHARGE_A_PAYER, CET_PARAM_CHARGE_CONST_AVANCE) "
        "VALUES (FALSE, '6351', '4486', '486')");
    Revision(D(31, 12, 2024), "OD");
  }
  // The dialogue is global to the process, so it is detached here, even when SetUp returned early,
  // and does not reach the next test.
  ~EcrituresCVAE() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // A Date of 0 clears the field instead of storing day zero, which is how a test simulates a
  // revision date never entered.
  static void Revision(TDateTime Date, const std::string& Journal) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    if (Date == 0)
      p.FieldByName("PAR_REV_DATE").Clear();
    else
      p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    p.Post();
  }
  // The first column is Annee and the second the year before. Provision(300, 0, 0, 150) is thus
  // 300 to pay for 2024 and 150 prepaid for 2023.
  static TProvisionCVAE Provision(double PayerN, double AvanceN, double PayerN1, double AvanceN1, int Annee = 2024) {
    TProvisionCVAE p;
    p.Annees = {Annee, Annee - 1};
    p.ChargePayer = {C(PayerN), C(PayerN1)};
    p.ChargeConstAva = {C(AvanceN), C(AvanceN1)};
    return p;
  }
  static std::unique_ptr<TORIGenRetour> Generer(const TProvisionCVAE& P, std::string& Message) {
    TOptionsGenerationCVAE o;
    o.GenAuto = true;
    return GenererEcritureCVAE(P, o, Message);
  }
  // Ordering by LE_CODE makes the result comparable to a fixed list, each line being its columns
  // joined by "|".
  static std::vector<std::string> Lignes(const char* Ref = "ORI_CVAE") {
    return LignesRequete(Format("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                                "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = '%s' ORDER BY L.LE_CODE",
                                Ref));
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(EcrituresCVAE, Controles) {
  ASSERT_TRUE(Ouvert());
  std::string m;
  EXPECT_EQ(Generer(Provision(0, 0, 0, 0), m), nullptr);
  EXPECT_EQ(m, "Il n'y a pas d'écriture à générer !");
  Revision(0, "OD");
  // The amount of 10 gets past the check for an empty provision, so the missing date is what
  // refuses.
  Generer(Provision(0, 0, 0, 10), m);
  EXPECT_EQ(m, "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  Revision(D(31, 12, 2024), "");
  Generer(Provision(10, 0, 0, 0), m);
  EXPECT_EQ(m, "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  EXPECT_TRUE(Dialogue->Messages.empty());  // no window in the mass generation
  EXPECT_TRUE(Lignes().empty());
  // Interactive: the warning.
  TOptionsGenerationCVAE o;
  // Options left at their defaults send the refusal to the dialogue. The list was still empty just
  // before, so a size of 1 counts this call alone.
  GenererEcritureCVAE(Provision(0, 0, 0, 0), o, m);
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Dialogue->Messages[0], "Il n'y a pas d'écriture à générer !");
}

TEST_P(EcrituresCVAE, ChargeAPayerEtConstateeDAvanceRemplacees) {
  ASSERT_TRUE(Ouvert());
  std::string m;
  for (int passage = 0; passage < 2; ++passage) {
    // The amount to pay goes from 300 to 301 on the second pass, so a first entry left in place
    // would show. The two zero amounts give no line.
    std::unique_ptr<TORIGenRetour> r = Generer(Provision(300 + passage, 0, 0, 150), m);
    ASSERT_TRUE(r) << m;
    EXPECT_TRUE(r->Generee);
    // The accrued charge debits 6351 and credits 4486, while the prepaid one credits 6351 and
    // debits 486. Each label takes the year of its own column.
    EXPECT_EQ(Lignes(), (std::vector<std::string>{Format("63510000|%d|0|CVAE 2024 à payer", 300 + passage),
                                                  Format("44860000|0|%d|CVAE 2024 à payer", 300 + passage),
                                                  "48600000|150|0|CVAE 2023 constatée d'avance",
                                                  "63510000|0|150|CVAE 2023 constatée d'avance"}))
        << passage;
    // A single row shows that both charges share one entry, placed in the month of the revision
    // date.
    EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE ECR_REF = 'ORI_CVAE'"),
              std::vector<std::string>{"True|OD|2024|12"});
  }
  EXPECT_GT(EcritureAVisualiserCVAE(), 0);
  // One annex for each of the two charges; 4 would mean that the second pass had added to the
  // first.
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), std::vector<std::string>{"2"});
}

TEST_P(EcrituresCVAE, RevisionDeuxAnneesCivilesAvantLaFin) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 10, 2023), D(31, 3, 2025));
  Revision(D(31, 12, 2023), "OD");
  std::string m;
  // The columns are 2025 and 2024 and the revision falls in 2023, so the 500 of 2025 gives no line
  // and only the 80 of 2024 is booked.
  ASSERT_TRUE(Generer(Provision(500, 0, 0, 80, 2025), m)) << m;
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"48600000|80|0|CVAE 2024 constatée d'avance", "63510000|0|80|CVAE 2024 constatée d'avance"}));
}

TEST_P(EcrituresCVAE, AncienneReferenceVueDAbordEtSupprimee) {
  ASSERT_TRUE(Ouvert());
  // The fixed code 9001 lets the test recognise this entry in the value returned by
  // EcritureAVisualiserCVAE.
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (9001, 'OD', 2024, 12, 'ORI_CFE_CVAE')");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
         "VALUES (9001, 9001, '63510000', 31, 5, 0, 'Ancienne CVAE')");
  EXPECT_EQ(EcritureAVisualiserCVAE(), 9001);
  EXPECT_TRUE(EcrituresCVAEExistent());
  std::string m;
  Generer(Provision(10, 0, 0, 0), m);
  Generer(Provision(20, 0, 0, 0), m);  // a replacement is a transfer
  EXPECT_TRUE(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'ORI_CFE_CVAE'").empty());
  // Two lines are one debit and one credit, so only the last generation remains.
  EXPECT_EQ(Lignes().size(), 2u);
  SupprimerEcrituresCVAE();
  // The pattern matches both ORI_CVAE and ORI_CFE_CVAE, so one query covers the two references.
  EXPECT_TRUE(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF LIKE 'ORI_%CVAE'").empty());
  EXPECT_FALSE(EcrituresCVAEExistent());
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), std::vector<std::string>{"0"});
}

// A TEST_P runs only once instantiated; this line supplies the stores.
KEL_INSTANCIER_MAGASINS(EcrituresCVAE);

}  // namespace
}  // namespace kel
