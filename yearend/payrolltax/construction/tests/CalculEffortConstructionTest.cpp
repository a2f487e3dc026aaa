// The construction effort: a column's computation with its abatement and whole-euro remainder, the column read from
// the dossier (codes, rates dossier over firm) and the amount already paid stored back on each store, the entry's
// pairs and 8/9 value, and the checks before an automatic generation.
#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/payrolltax/construction/CalculEffortConstruction.h"

namespace kel {
namespace {

// Runs the construction effort functions at two levels. The plain tests feed hand-built columns to
// the calculation, entry and check functions and need no base. The fixture's tests open a dossier,
// put rows into the PEC tables by direct SQL, then compare what the functions read, store or book.
// The fixture empties those tables before each test, because a rate, code or base left in either
// the firm's or the dossier's base would change the expected amounts.
Currency Mt(double v) { return Currency::DepuisDouble(v); }

// Expected amounts, step by step: 25 % of 10000 is 2500, leaving 7500, and 0.5 % of that is 37.50;
// 80000 loses 20000, and 0.5 % of 60000 is 300. The total 337.50 falls on a half, hence 338.
TEST(CalculEffortConstruction, Colonne) {
  TColonnePEC c;
  c.Base19 = Mt(10000);
  c.Base89 = Mt(80000);
  c.CodeAbattement = 1;
  c.Taux19 = Mt(0.5);
  c.Taux89 = Mt(0.5);
  TResultatPEC r = CalculerColonnePEC(c);
  EXPECT_EQ(r.TauxAbattement, Mt(25));
  EXPECT_EQ(r.Deduction19, Mt(2500));
  EXPECT_EQ(r.Deduction89, Mt(20000));
  EXPECT_EQ(r.BaseAbattue19, Mt(7500));
  EXPECT_EQ(r.BaseAbattue89, Mt(60000));
  EXPECT_EQ(r.MontantDu19, Mt(37.5));
  EXPECT_EQ(r.MontantDu89, Mt(300));
  EXPECT_EQ(r.TotalMontantDu, Mt(337.5));
  EXPECT_EQ(r.ResteAPayer, 338);

  // The remainder in whole euros, a half away from zero, with the entered total and the amount paid.
  struct Cas {
    TMontantPEC Saisi, Paye;
    int64_t Reste;
  };
  // An entered total takes the place of the computed 337.50, and the rounding comes after the
  // subtraction: 500 - 120.40 = 379.60 gives 380. The negative side shows the half going away from
  // zero: -10.50 gives -11 but -10.49 gives -10.
  for (const Cas& k : {Cas{Mt(500), Mt(120.4), 380}, Cas{std::nullopt, Mt(337.5), 0}, Cas{Mt(100), Mt(110.5), -11},
                       Cas{Mt(100), Mt(110.49), -10}, Cas{Mt(0.5), std::nullopt, 1}, Cas{std::nullopt, Mt(0.5), 337}}) {
    TColonnePEC s = c;
    s.MontantDuSaisi = k.Saisi;
    s.DejaPaye = k.Paye;
    EXPECT_EQ(CalculerColonnePEC(s).ResteAPayer, k.Reste);
  }
  // Codes outside 0 to 3 are no abatement.
  for (const auto& [code, taux] : {std::pair{0, 0}, std::pair{2, 50}, std::pair{3, 75}, std::pair{4, 0}, std::pair{-1, 0}})
    EXPECT_EQ(TauxAbattementPEC(code), Mt(taux)) << code;
  // The unknown code goes through the whole calculation here: with nothing deducted, 10000 gives
  // 50 and 80000 gives 400, so 450.
  c.CodeAbattement = 7;
  EXPECT_EQ(CalculerColonnePEC(c).TotalMontantDu, Mt(450));
}

// The previous column has a zero remainder, so it gives no pair, yet it still counts in the 8/9
// value: 270 due less 300 paid is -30. The current column gives the only pair, and mode 1 selects
// the ChargeSub and BilanSub accounts.
TEST(CalculEffortConstruction, EcritureEtValeurS9K) {
  const TComptesPEC comptes{"63400000", "42860000", "63410000", "42870000"};
  TColonneEcriturePEC precedent{0, Mt(270), Mt(300), mlPasDeDecision, 2024, true};
  TColonneEcriturePEC enCours{338, Currency(), std::nullopt, mlSubventionsRevocables, 2025, true};
  TEcriturePEC e = EcriturePEC(comptes, precedent, enCours);
  ASSERT_TRUE(e.ValeurS9K);
  EXPECT_EQ(*e.ValeurS9K, -30);
  ASSERT_EQ(e.Paires.size(), 1u);
  EXPECT_EQ(e.Paires[0].CompteCharge + "/" + e.Paires[0].CompteBilan, "63410000/42870000");
  EXPECT_EQ(e.Paires[0].Montant, Mt(338));
  // The label ends with a space, which this exact comparison includes; the rows read back from the
  // stored entry further down are expected without it.
  EXPECT_EQ(e.Paires[0].Libelle, "Part. construction 2025 à payer ");

  // Mode 2 adds nothing to the 8/9 value; a negative remainder is booked; a closed column books nothing.
  precedent.ModeLiberatoire = mlSubventionsIrrevocables;
  // Mode 2 shares the accounts of mode 1, so the previous column's pair moves to 63410000. Its -30
  // no longer counts and the current column adds 0, which makes the 8/9 value absent, not zero.
  precedent.ResteAPayer = -11;
  e = EcriturePEC(comptes, precedent, enCours);
  EXPECT_FALSE(e.ValeurS9K);
  ASSERT_EQ(e.Paires.size(), 2u);
  EXPECT_EQ(e.Paires[0].CompteCharge, "63410000");
  EXPECT_EQ(e.Paires[0].Montant, Mt(-11));
  EXPECT_EQ(e.Paires[0].Libelle, "Part. construction 2024 à payer ");
  precedent.ModeLiberatoire = mlPasDeDecision;
  enCours.Ouverte = false;  // its controls disabled
  // The 1000 would bring the 8/9 value to 970 if a closed column still counted; it stays at -30.
  enCours.MontantDu89 = Mt(1000);
  e = EcriturePEC(comptes, precedent, enCours);
  ASSERT_EQ(e.Paires.size(), 1u);
  EXPECT_EQ(e.Paires[0].CompteCharge + "/" + e.Paires[0].CompteBilan, "63400000/42860000");
  EXPECT_EQ(*e.ValeurS9K, -30);

  // One remainder that is not zero is enough to generate, even a negative one. A date of 0 means
  // no revision date.
  EXPECT_EQ(VerificationGenerationPEC(45000, "OD", 0, 0), "Il n'y a pas d'écriture à générer !");
  EXPECT_EQ(VerificationGenerationPEC(45000, "OD", -1, 0), "");
  EXPECT_EQ(VerificationGenerationPEC(45000, "", 5, 0), "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  EXPECT_EQ(VerificationGenerationPEC(0, "OD", 5, 0), "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !");
}

// Each test runs on an opened dossier, once per store given by the instantiation at the end. Tests
// must insert the rates, codes and bases they need, as none remain after SetUp.
class EffortConstructionDossier : public TDossierOuvertMagasinTest {
protected:
  EffortConstructionDossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here does not stop the test body, which is why each test asserts Ouvert() again
    // before touching the bases.
    if (!Ouvert()) return;
    // The rates are emptied in the firm's base as well as the dossier's, since a rate missing from
    // the dossier is taken from the firm.
    for (const char* b : {"DB_C_REVISION", "DB_D_REVISION"}) KELBdd::ExecuterSQL(b, "DELETE FROM PEC_PARAM");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM EFFORT_CONSTRUCTION");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PEC_TAUX");
  }
  void TearDown() override {
    // Removes the dialogue answers before the base class closes down, so that they do not reach
    // the next test.
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  // The revision date, the dossier's 8-character accounts and the revision journal "OD" of nature 5.
  static void DateRev(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  // Inserts the journal "OD" along with the accounts, so one call per test is enough. The rows go
  // in by SQL, past the open tables, hence the refresh at the end.
  static void Comptes(std::initializer_list<const char*> Liste) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
    for (const char* c : Liste)
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte %s', FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  // Gives one "account|debit|credit|label" text per line, in line order, so a comparison also
  // checks the order of the pairs.
  static std::vector<std::string> LignesEcriture(const char* Reference) {
    return LignesRequete(Format("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                                "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = '%s' ORDER BY LE_CODE",
                                Reference));
  }
};

TEST_P(EffortConstructionDossier, ColonneLueEtDejaPaye) {
  ASSERT_TRUE(Ouvert());
  // Called twice to show that an existing row is kept and no second one added; the UPDATE below
  // needs that row.
  PreparerTauxPEC();
  PreparerTauxPEC();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PEC_TAUX", "DB_D_REVISION"), std::vector<std::string>{"1"});
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PEC_TAUX SET PEC_ABAT_NP1 = 1, PEC_LIB_NP1 = 2, PEC_ABAT_N = 3");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PEC_PARAM (PEC_TX19_NP1, PEC_TX89_NP1, PEC_TX19_N) VALUES (0.45, 0.5, 0.4)");
  // Only the 1/9 rate is set in the dossier: 0.5 wins over the firm's 0.45, while the 8/9 rate,
  // empty here, comes from the firm.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PEC_PARAM (PEC_TX19_NP1) VALUES (0.5)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO EFFORT_CONSTRUCTION (PEC_BASE_19_NP1, PEC_BASE_89_NP1, PEC_BASE_19_N) VALUES (10000, 80000, 1)");
  const TColonnePEC c = LireColonnePEC("P1");
  EXPECT_EQ(c.CodeAbattement, 1);
  EXPECT_EQ(c.ModeLiberatoire, mlSubventionsIrrevocables);
  EXPECT_EQ(c.Taux19, Mt(0.5));
  EXPECT_EQ(c.Taux89, Mt(0.5));
  EXPECT_EQ(CalculerColonnePEC(c).ResteAPayer, 338);
  // The empty suffix reads the "_N" columns. The 8/9 base was not inserted and must come back
  // empty, not as 0.
  const TColonnePEC n = LireColonnePEC("");
  EXPECT_EQ(n.CodeAbattement, 3);
  EXPECT_EQ(n.Taux19, Mt(0.4));
  EXPECT_EQ(n.Base19, Mt(1));
  EXPECT_FALSE(n.Base89);

  // A base left as the window shows it, to the cent, keeps its stored decimals.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE EFFORT_CONSTRUCTION SET PEC_BASE_19_N = 10000.333333");
  EnregistrerMontantPEC("PEC_BASE_19_N", "", Mt(10000.33));
  EXPECT_EQ(LignesRequete("SELECT PEC_BASE_19_N FROM EFFORT_CONSTRUCTION", "DB_D_REVISION"), std::vector<std::string>{"10000,333333"});
  EnregistrerMontantPEC("PEC_BASE_19_N", "", Mt(1));

  // Paying exactly the 337.50 due leaves 0. Clearing the amount then gives an empty value again
  // and leaves the bases of the same row as they were.
  EnregistrerDejaPayePEC("P1", Mt(337.5));
  EXPECT_EQ(CalculerColonnePEC(LireColonnePEC("P1")).ResteAPayer, 0);
  EnregistrerDejaPayePEC("P1", std::nullopt);
  EXPECT_FALSE(LireColonnePEC("P1").DejaPaye);
  EXPECT_EQ(LireColonnePEC("P1").Base19, Mt(10000));
}

// The automatic generation inside the exercise: the remainders of both columns booked on the accounts of their
// discharge modes, labelled with the previous and the revision date's years; nothing to book reports it.
TEST_P(EffortConstructionDossier, GenerationAutomatique) {
  ASSERT_TRUE(Ouvert());
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  DateRev(EncodeDate(2024, 12, 31));
  Comptes({"63400000", "42860000", "63410000", "42870000"});
  // The accounts are set here in three or four characters and booked in eight: '634' becomes
  // 63400000, the account length DateRev put in the parameters.
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PEC_PARAM (PEC_TX19_N, PEC_TX89_N, PEC_TX19_N_1, PEC_TX89_N_1, PEC_CHG_NON_SUB, PEC_BIL_NON_SUB, "
                                       "PEC_CHG_SUB, PEC_BIL_SUB) VALUES (0.5, 0.5, 0.5, 0.5, '634', '4286', '6341', '4287')");
  // No base is entered yet, so both remainders are 0 and the generation is refused with its
  // message.
  std::unique_ptr<TORIGenRetour> vide = GenererEcriturePECAuto(false);
  EXPECT_FALSE(vide->Generee);
  EXPECT_EQ(*vide->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});

  // The current column gives 338 after its 25 % abatement; the previous one has no abatement and
  // gives 0.5 % of 2000, that is 10.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO EFFORT_CONSTRUCTION (PEC_BASE_19_N, PEC_BASE_89_N, PEC_BASE_89_N_1) VALUES (10000, 80000, 2000)");
  // This UPDATE needs a row in PEC_TAUX, which SetUp emptied; the refused generation above leaves
  // one, so it must stay before this line.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PEC_TAUX SET PEC_ABAT_N = 1, PEC_LIB_N = 1, PEC_LIB_N_1 = 0");
  const TColonnesDossierPEC colonnes = ColonnesDossierPEC();
  EXPECT_EQ(colonnes.SufPrecedent + "|" + colonnes.SufEnCours, "_1|");
  // The second pass must replace the entry of the first: the count below still finds one.
  for (int passe = 0; passe < 2; ++passe) EXPECT_TRUE(GenererEcriturePECAuto(false)->Generee) << passe;
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_RPEC'"), std::vector<std::string>{"1"});
  EXPECT_EQ(LignesEcriture(ReferenceEcrPEC),
            (std::vector<std::string>{"63400000|10|0|Part. construction 2024 à payer", "42860000|0|10|Part. construction 2024 à payer",
                                      "63410000|338|0|Part. construction 2024 à payer", "42870000|0|338|Part. construction 2024 à payer"}));
}

// The parameter window's rates: above 100 % refused with the edit's message; stored as the dossier's only where
// they differ from the firm's; put back to the firm's only when the dossier has its row.
TEST_P(EffortConstructionDossier, TauxDuParametrage) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(ControleTauxPEC(true, false, Mt(100)), "");
  // The first flag chooses the part (false for 1/9), the second the column (true for the previous
  // year). The limit is compared unrounded, so 100.0001 is refused as well.
  EXPECT_EQ(ControleTauxPEC(false, true, Mt(100.01)), "Le pourcentage saisie dans la case 1/9 de l'année précédante est supérieur à 100%");
  EXPECT_EQ(ControleTauxPEC(true, false, Mt(100.0001)), "Le pourcentage saisie dans la case 8/9 de l'année en cours est supérieur à 100%");

  // With no row in the dossier, going back to the firm's rates must not create one.
  RetablirTauxCabinetPEC("_1", "");
  EXPECT_TRUE(LignesRequete("SELECT * FROM PEC_PARAM", "DB_D_REVISION").empty());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PEC_PARAM (PEC_TX19_NP1, PEC_TX89_NP1) VALUES (0.45, 0.5)");
  // 0.45 equals the firm's rate and is stored empty, read as 'vide' below; 0.55 differs and is
  // stored. Once the dossier's rates are emptied, the 8/9 rate reads 0.5 again.
  EnregistrerTauxPEC("P1", Mt(0.45), Mt(0.55));
  EXPECT_EQ(LignesRequete("SELECT ifnull(PEC_TX19_NP1, 'vide'), PEC_TX89_NP1 FROM PEC_PARAM", "DB_D_REVISION"), std::vector<std::string>{"vide|0,55"});
  EXPECT_EQ(LireColonnePEC("P1").Taux89, Mt(0.55));
  RetablirTauxCabinetPEC("", "P1");
  EXPECT_EQ(LireColonnePEC("P1").Taux89, Mt(0.5));
}

// Supplies the stores to the TEST_P tests above, which have no parameter to run with otherwise.
KEL_INSTANCIER_MAGASINS(EffortConstructionDossier);

}  // namespace
}  // namespace kel
