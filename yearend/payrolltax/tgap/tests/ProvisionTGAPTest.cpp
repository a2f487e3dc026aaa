// The pollution tax's provision lines and their entry on each store: the years the revision period touches, the
// prorated amount, the rows made for new years, the entry of the lines with a provision and what stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/payrolltax/tgap/ProvisionTGAP.h"

namespace kel {
namespace {

// Checks the provision from the rounding of one amount up to the booked entry. The fixture empties
// the provision and account tables before each test, and DateRev moves the revision date, which
// decides the years ChargerProvisionsTGAP returns. Rows are then changed by direct SQL or through
// EnregistrerProvisionsTGAP and read back, so the tests cover what is stored as well as what is
// returned. The entry test goes through the refusals first, then completes the accounts and
// generates.
Currency Mt(double v) { return Currency::DepuisDouble(v); }

// 1000 over 7 months is 583.33 and gives 583; 30 over 1 month is exactly 2.5 and gives 3, which
// pins the rounding of halves; the negative total mirrors the positive one.
TEST(ProvisionTGAP, Prorata) {
  for (const auto& [total, mois, attendu] : {std::tuple{1000.0, 12, 1000.0}, std::tuple{1000.0, 7, 583.0}, std::tuple{1000.0, 0, 0.0},
                                             std::tuple{30.0, 1, 3.0}, std::tuple{-1000.0, 7, -583.0}})
    EXPECT_EQ(CalculerProvisionProrataTGAP(Mt(total), mois), Mt(attendu)) << total << " " << mois;
}

class ProvisionTGAPDossier : public TDossierOuvertMagasinTest {
protected:
  ProvisionTGAPDossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there are no tables to empty; the ASSERT_TRUE(Ouvert()) at the top
    // of each test then reports the failure.
    if (!Ouvert()) return;
    Rev("DELETE FROM TGAP_PROVISION");
    // Both bases are emptied because a dossier value takes precedence over the firm's, so a
    // leftover in either would change the accounts read.
    for (const char* b : {"DB_C_REVISION", "DB_D_REVISION"}) KELBdd::ExecuterSQL(b, "DELETE FROM TGAP_PARAM");
  }
  void TearDown() override {
    // Removes the scripted answers before the base class closes down, so that they do not outlive
    // the test that installed them.
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // Sets the revision date together with the account length and journal the entry needs. The
  // length of 8 is why the root 6354 is later expected as 63540000. MAJParametres comes after
  // Post, once the new values are in the table.
  static void DateRev(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static std::vector<int32_t> Annees(const std::vector<TLigneProvisionTGAP>& Lignes) {
    std::vector<int32_t> r;
    for (const TLigneProvisionTGAP& l : Lignes) r.push_back(l.Annee);
    return r;
  }
};

TEST_P(ProvisionTGAPDossier, AnneesDesLignes) {
  ASSERT_TRUE(Ouvert());
  // The exercise 2024: a revision inside it shows one line; after it, from 2025 up to the revision's year.
  DateRev(EncodeDate(2024, 12, 31));
  std::vector<TLigneProvisionTGAP> lignes = ChargerProvisionsTGAP();
  EXPECT_EQ(Annees(lignes), std::vector<int32_t>{2024});
  EXPECT_EQ(lignes[0].NbMois, 12);
  EXPECT_EQ(lignes[0].Prorata, Currency());
  DateRev(EncodeDate(2026, 2, 1));
  // The first line is 2025, the start of N+1, and no longer 2024, because the revision now falls
  // after the exercise end.
  EXPECT_EQ(Annees(ChargerProvisionsTGAP()), (std::vector<int32_t>{2025, 2026}));
  DateRev(EncodeDate(2027, 1, 15));
  EXPECT_EQ(Annees(ChargerProvisionsTGAP()), (std::vector<int32_t>{2025, 2026, 2027}));
  // Each year its row once, whatever the number of loads.
  EXPECT_EQ(LignesRequete("SELECT TGAP_PROV_CODE FROM TGAP_PROVISION ORDER BY TGAP_PROV_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"2024", "2025", "2026", "2027"}));
  // The revision date is still in 2027, so index 1 is the line of 2026. All three lines are saved,
  // and the second load proves that the values come from the table.
  lignes = ChargerProvisionsTGAP();
  lignes[1].Total = Mt(1000);
  lignes[1].NbMois = 7;
  lignes[1].Prorata = CalculerProvisionProrataTGAP(lignes[1].Total, 7);
  EnregistrerProvisionsTGAP(lignes);
  lignes = ChargerProvisionsTGAP();
  EXPECT_EQ(lignes[1].Total, Mt(1000));
  EXPECT_EQ(lignes[1].NbMois, 7);
  EXPECT_EQ(lignes[1].Prorata, Mt(583));
}

TEST_P(ProvisionTGAPDossier, Ecriture) {
  ASSERT_TRUE(Ouvert());
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  // After the exercise 2024, in N+1 (the entry cannot go beyond it): the line of 2025.
  DateRev(EncodeDate(2025, 3, 15));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
  // These are the roots 6354 and 4486 padded to eight digits, the accounts the entry is to be
  // booked on.
  for (const char* c : {"63540000", "44860000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte %s', FALSE)", c, c));
  // The rows were added by direct SQL, so the already open tables have to be refreshed to show
  // them.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  // Called for its side effect: it inserts the row of 2025, without which the UPDATE below would
  // touch nothing.
  ChargerProvisionsTGAP();
  Rev("UPDATE TGAP_PROVISION SET TGAP_PROV_PRORAT = 0 WHERE TGAP_PROV_CODE = 2025");
  // No account is set at this point either, yet the message about the missing provision is the one
  // reported, being the last check.
  EXPECT_EQ(*GenererEcritureTGAPAuto(false)->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  // The total was never entered, so the 300 booked further down can only come from the stored
  // provision, not from a new calculation.
  Rev("UPDATE TGAP_PROVISION SET TGAP_PROV_PRORAT = 300 WHERE TGAP_PROV_CODE = 2025");

  // The firm's row of the dossier's chart only: the payable account alone is set.
  const bool npc = DossierSousNPC();
  // This row belongs to the other chart and has both accounts. If the filter ignored the chart,
  // 6999 could be picked up and the refusal expected below would not occur.
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO TGAP_PARAM (TGAP_UTIL_NPC, TGAP_PARAM_CHARGE, TGAP_PARAM_APAYER) VALUES (%s, '6999', '4999')",
                                              npc ? "FALSE" : "TRUE"));
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO TGAP_PARAM (TGAP_UTIL_NPC, TGAP_PARAM_APAYER) VALUES (%s, '4486')", npc ? "TRUE" : "FALSE"));
  std::unique_ptr<TORIGenRetour> r = GenererEcritureTGAPAuto(false);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Le compte de charge n'est pas renseigné !"});
  EXPECT_EQ(VerificationEcritureTGAP({}, ChargerProvisionsTGAP()), "Le compte de charge à payer n'est pas renseigné !");
  // A total of 5 with a provision of 0 is still refused: only the prorated amount counts.
  EXPECT_EQ(VerificationEcritureTGAP({}, {TLigneProvisionTGAP{2025, Mt(5), 12, Currency()}}), "Il n'y a pas d'écriture à générer !");

  KELBdd::ExecuterSQL("DB_C_REVISION", Format("UPDATE TGAP_PARAM SET TGAP_PARAM_CHARGE = '6354' WHERE TGAP_UTIL_NPC = %s", npc ? "TRUE" : "FALSE"));
  // Generating twice shows that the second run does not add a second entry: the queries below
  // expect a single ORI_RTAP entry with two lines.
  for (int passe = 0; passe < 2; ++passe) {
    r = GenererEcritureTGAPAuto(false);
    EXPECT_TRUE(r->Generee) << passe << " " << (r->ListMsgGen && !r->ListMsgGen->empty() ? r->ListMsgGen->front() : "")
                            << (dialogue->Messages.empty() ? "" : dialogue->Messages.back());
  }
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT FROM ECRITURE WHERE ECR_REF = 'ORI_RTAP'"), std::vector<std::string>{"True"});
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                          "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = 'ORI_RTAP' ORDER BY LE_CODE"),
            (std::vector<std::string>{"63540000|300|0|TGAP 2025 à payer", "44860000|0|300|TGAP 2025 à payer"}));

  // Three lines of 300, 0 and 200: four lines pending, the line without provision left out.
  TGenererEcritureAssistant gen;
  // The lines are passed in directly, so the years need not match the revision date; 300 and 200
  // give two lines each, hence 4.
  PreparerEcritureTGAP(gen, LireComptesTGAP(), {{2025, Mt(300), 12, Mt(300)}, {2026, Mt(0), 12, Mt(0)}, {2027, Mt(200), 12, Mt(200)}});
  EXPECT_EQ(gen.NombreEcriture(), 4);
}

// The TEST_P cases run only once instantiated, here for each store.
KEL_INSTANCIER_MAGASINS(ProvisionTGAPDossier);

}  // namespace
}  // namespace kel
