// The loans' due-date entries on a real dossier (exercise 2024, revision on 31/12/2024, accounts of six
// characters): the check of the account settings, and one month's entries read back from the generation
// back-end's pending lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/loans/ChoixEcriture.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/GenerationEmprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;
using test_emprunt::D;

// Opens a dossier for each test, fills the loan and schedule tables by SQL, runs the generation
// functions and compares the rows they leave in the assistant's temporary table, or in the ledger
// itself, with literal text. SetUp fixes the revision date, the account length and the journals
// that the expected rows rely on. The static helpers insert loans and schedule lines, supply a
// complete set of accounts and read the pending rows back. Dialogue answers the questions the code
// asks, through a handler shared by the whole program, so the destructor has to remove it.
class GenerationEmprunt : public TDossierOuvertMagasinTest {
protected:
  GenerationEmprunt() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // A dossier that did not open leaves the tables unusable, so the set-up stops here and the
    // ASSERT_TRUE(Ouvert()) at the head of each test reports the failure.
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    // Six characters is what turns the short accounts of the tests into the expected ones: a loan
    // on "1641" is posted on "164100".
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    // EM receives the monthly due-date entries and OD, named above as the revision journal, the
    // year-end ones. The rows are inserted behind the back of the open JOURNAL table, hence the
    // refresh that follows.
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"EM\", \"Emprunts\")");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  ~GenerationEmprunt() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // A set that passes the check as it stands, with a different account in each field, so that a
  // posting on the wrong setting shows up in the expected rows. Tests that need a bad or special
  // setting change their own copy.
  static TParamCompte Param() {
    TParamCompte p;
    p.Epc_Emp_Etab_Credit = "164000";
    p.Epc_Emp_Etab_Autre = "168000";
    p.Epc_Emp_Echus = "167000";
    p.Epc_CCA = "486000";
    p.Epc_Int_Charge = "661100";
    p.Epc_Int_Etab_Credit = "168840";
    p.Epc_Int_Etab_Autre = "168850";
    p.Epc_Assur_Prime = "616000";
    p.Epc_Assur_Etab_Credit = "168860";
    p.Epc_Assur_Etab_Autre = "168870";
    p.Epc_Frais_Dossier = "627000";
    p.Epc_Com = "627100";
    p.Epc_Com_Etab_Credit = "168880";
    p.Epc_Com_Etab_Autre = "168890";
    return p;
  }
  // Coche is the tick that brings a loan into the generation. A non-zero Frais also sets
  // EMP_FRAIS_PREM_ECHEANCE, which puts the fees in the first instalment: B's 20 is part of its
  // first 500, not added to it.
  static void Emprunt(const std::string& Numero, const std::string& Compte, bool Coche, double Frais = 0) {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_DATE_DEBLOC, EMP_QUAL_PRET, "
               "EMP_MT_FRAIS, EMP_FRAIS_PREM_ECHEANCE, EMP_COCHER) VALUES (%s, %s, \"E\", 10000, %s, 0, %s, %s, %s)",
               l.Texte(Numero), l.Texte(Compte), l.LaDate(D(1, 1, 2024)), KELValSQL::Monnaie(C(Frais)),
               l.Booleen(Frais != 0), l.Booleen(Coche)));
  }
  // Echeance is the whole instalment and the other amounts are its components. The capital is not
  // stored here; the generation has to find it by difference.
  static void Echeance(int Code, const std::string& Numero, int Ligne, TDateTime Date, double Echeance, double Interets,
                       double Assurance = 0, double Commission = 0) {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE, AM_DATE, AM_MT_ECHEANCE, AM_MT_INT, "
               "AM_MT_ASSUR, AM_MT_COM) VALUES (%d, %s, %d, 0, %s, %s, %s, %s, %s)",
               Code, l.Texte(Numero), Ligne, l.LaDate(Date), KELValSQL::Monnaie(C(Echeance)),
               KELValSQL::Monnaie(C(Interets)), KELValSQL::Monnaie(C(Assurance)), KELValSQL::Monnaie(C(Commission))));
  }
  // "entry reference day account debit credit label" of the pending lines, in the order they were added.
  static std::vector<std::string> EnAttente(const TGenererEcritureAssistant& G) {
    // The filter on CPT_CODE drops the rows of the temporary table that carry no account, and
    // TMP_CODE gives the order of insertion. Joining the columns into one string lets a whole
    // entry be compared at once.
    return LignesRequete("SELECT NUM_ECR & \" \" & ECR_REF & \" \" & LE_JOUR & \" \" & CPT_CODE & \" \" & LE_DEB_ORG & "
                         "\" \" & LE_CRE_ORG & \" \" & LE_LIB FROM " + G.NomTableTmp() +
                             " WHERE CPT_CODE <> \"\" ORDER BY TMP_CODE",
                         "DB_TEMP");
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(GenerationEmprunt, ParametrageDesComptesControle) {
  ASSERT_TRUE(Ouvert());
  EXPECT_TRUE(ControlerParametrageComptes(Param()).empty());
  TParamCompte p = Param();
  // The faults are set in another order than the one expected back: the list follows the order of
  // the settings, not that of the mistakes. An empty account, "X486" and the single digit "6" are
  // refused, while "F401" is accepted, so a leading letter is not a fault in itself.
  p.Epc_Com = "";
  p.Epc_CCA = "X486";
  p.Epc_Frais_Dossier = "6";
  p.Epc_Emp_Echus = "F401";
  EXPECT_EQ(ControlerParametrageComptes(p), (std::vector<std::string>{
                                               "Frais de dossier (\"6\")",
                                               "Charges constatées d'avance (\"X486\")",
                                               "Commissions (sur échéances) (\"\")",
                                           }));
}

TEST_P(GenerationEmprunt, UneEcritureParJourDEcheanceDuMois) {
  ASSERT_TRUE(Ouvert());
  Emprunt("A", "1641", true);
  Emprunt("B", "1642", true, 20);
  Emprunt("C", "1643", true);
  Emprunt("D", "1644", false);
  Emprunt("E", "1645", true, 5);
  // A: interest only; B: its first payment with the fees; C: an insurance paid apart; E: no capital, its fees
  // and every other component in the instalment; D: not ticked. April's line of A and a line with no instalment stay out.
  Echeance(1, "A", 3, D(5, 3, 2024), 100, 100);
  // B splits its 500 into 20 of fees, 40 of interest and 10 of insurance, which leaves 500 - 20 -
  // 40 - 10 = 430 of capital on its own account 164200.
  Echeance(2, "B", 1, D(5, 3, 2024), 500, 40, 10);
  // The instalment of 60 is used up by the interest, so the insurance of 15 cannot be part of it.
  // The expected entry balances at 60 and has no row for the 15.
  Echeance(3, "C", 2, D(20, 3, 2024), 60, 60, 15);
  Echeance(4, "D", 1, D(5, 3, 2024), 70, 10);
  // 5 + 60 + 30 + 10 = 105, so nothing is left for the capital and no capital row is expected.
  Echeance(5, "E", 1, D(20, 3, 2024), 105, 60, 30, 10);
  Echeance(6, "A", 4, D(5, 4, 2024), 100, 100);
  // Were this line not skipped, 31 March would add a third entry to the two expected below.
  Echeance(7, "C", 3, D(31, 3, 2024), 0, 0);

  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.CreerTableTemporaire();
  // The result counts entries, not loans or instalments: A and B share the 5th, C and E the 20th,
  // which makes two.
  EXPECT_EQ(GenererEcheancesMois(g, Param(), 2024, 3, "EM", D(31, 12, 2024)), 2);
  const std::vector<std::string> lignes = EnAttente(g);
  ASSERT_FALSE(lignes.empty());
  // Entry numbers are given out by the assistant, so they are read from the first and last rows
  // instead of being written in the expected text. The ASSERT above keeps front and back access
  // off an empty vector.
  const std::string e1 = lignes[0].substr(0, lignes[0].find(' '));
  const std::string e2 = lignes.back().substr(0, lignes.back().find(' '));
  EXPECT_NE(e1, e2);
  const auto l = [](const std::string& Ecr, const std::string& Reste) { return Ecr + " ORI_REMP_03_2024 " + Reste; };
  EXPECT_EQ(lignes, (std::vector<std::string>{
                        l(e1, "5 661100 100.0 0.0 Intérêts des emprunts A"),
                        l(e1, "5 167000 0.0 100.0 Emprunts échus - Echéance A"),
                        l(e1, "5 627000 20.0 0.0 Frais de dossier B"),
                        l(e1, "5 661100 40.0 0.0 Intérêts des emprunts B"),
                        l(e1, "5 616000 10.0 0.0 Assurances des emprunts B"),
                        l(e1, "5 164200 430.0 0.0 Emprunts échus - Capital B"),
                        l(e1, "5 167000 0.0 500.0 Emprunts échus - Echéance B"),
                        l(e2, "20 661100 60.0 0.0 Intérêts des emprunts C"),
                        l(e2, "20 167000 0.0 60.0 Emprunts échus - Echéance C"),
                        l(e2, "20 627000 5.0 0.0 Frais de dossier E"),
                        l(e2, "20 661100 60.0 0.0 Intérêts des emprunts E"),
                        l(e2, "20 616000 30.0 0.0 Assurances des emprunts E"),
                        l(e2, "20 627100 10.0 0.0 Commissions des emprunts E"),
                        l(e2, "20 167000 0.0 105.0 Emprunts échus - Echéance E"),
                    }));

  // The instalment on the loan's own account when the settings say so; a month without due date: no entry.
  TParamCompte p = Param();
  // With this setting the credit leaves 167000 for the account of the loan, here 1641 brought to
  // six characters.
  p.Epc_Util_Cpt_Emp = true;
  // Creating the table again discards the rows of March. Without it they would still be pending,
  // and the empty result expected for May could not hold.
  g.CreerTableTemporaire();
  EXPECT_EQ(GenererEcheancesMois(g, p, 2024, 4, "EM", D(31, 12, 2024)), 1);
  // Cuts off the entry number up to the first space, since its value is not known in advance.
  EXPECT_EQ(EnAttente(g).back().substr(EnAttente(g).back().find(' ') + 1),
            "ORI_REMP_04_2024 5 164100 0.0 100.0 Emprunts échus - Echéance A");
  g.CreerTableTemporaire();
  EXPECT_EQ(GenererEcheancesMois(g, p, 2024, 5, "EM", D(31, 12, 2024)), 0);
  EXPECT_TRUE(EnAttente(g).empty());
}

TEST_P(GenerationEmprunt, MoisProposesAuChoix) {
  ASSERT_TRUE(Ouvert());
  Emprunt("A", "1641", true);
  Emprunt("D", "1644", false);
  // This date falls before the exercise, so December 2023 must not be proposed.
  Echeance(1, "A", 1, D(5, 12, 2023), 100, 10);
  Echeance(2, "A", 2, D(5, 3, 2024), 100, 10);
  // A second due date in March: the month must still come out as a single period.
  Echeance(3, "A", 3, D(20, 3, 2024), 100, 10);
  // A zero instalment gives nothing to post, so April stays out of the choice.
  Echeance(4, "A", 4, D(5, 4, 2024), 0, 0);
  Echeance(5, "A", 5, D(5, 1, 2025), 100, 10);
  Echeance(6, "A", 6, D(5, 2, 2025), 100, 10);
  // D is not ticked, so its June instalment must not bring up a month.
  Echeance(7, "D", 1, D(5, 6, 2024), 100, 10);
  // An entry already in the ledger under the month's reference. Its code, 31, must come back in
  // the period's EcrCode, where a month without an entry shows -1.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) "
                                     "VALUES (31, \"ORI_REMP_03_2024\", \"EM\", 2024, 3, \"E\")");
  TChoixEcriture choix("TMP_EMPRUNT_CHOIX_ECR", "EMPRUNT_PARAM_ECR");
  // The periods come from this handler, so it has to be in place before ChargerPeriode is called.
  // It captures choix by reference, which holds because both live in this test.
  choix.AttenteChargement.SurTraitement = [&choix](TAttente*) { ChargerEcheancesEmprunt(choix); };
  // "month/year entry break", the next exercise's dates with or without.
  const auto mois = [&choix] {
    std::vector<std::string> r;
    for (const TPeriodeChoix& p : choix.Periodes())
      r.push_back(Format("%.2d/%d %d %d", p.Mois, p.Annee, p.EcrCode, p.RuptureExercice ? 1 : 0));
    return r;
  };
  ASSERT_TRUE(choix.ChargerPeriode());
  EXPECT_EQ(mois(), (std::vector<std::string>{"03/2024 31 0"}));
  // Loading a second time on the same object must replace the periods, not add to them: March
  // appears once. The break flag is set on January 2025, the first month of the next exercise, and
  // not again on February.
  choix.CocheInclureNP1 = true;
  ASSERT_TRUE(choix.ChargerPeriode());
  EXPECT_EQ(mois(), (std::vector<std::string>{"03/2024 31 0", "01/2025 -1 1", "02/2025 -1 0"}));
}

TEST_P(GenerationEmprunt, CourusNonEchusEtChargesConstateesDAvance) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  // Two loans drawn on 15/10/2024, paid monthly on the 15th at 6 % with 1 % of insurance: R in arrears, V in
  // advance (from another lender, its own interest account); N not ticked.
  for (const char* numero : {"R", "V", "N"}) {
    // V differs from R by three columns: paid in advance, a lender of the other kind, and 661200
    // as its interest account. R leaves that account empty and so falls back on the 661100 of the
    // settings.
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_MT_DEBLOC, EMP_DATE_DEBLOC, "
               "EMP_DATE_PREM_VERS, EMP_DUREE, EMP_JOUR_ECH, EMP_PERIODICITE, EMP_MODE_CALC, EMP_TX_INT, EMP_TX_ASSUR, "
               "EMP_ECHOIR, EMP_QUAL_PRET, EMP_CPT_INT_CHARGE, EMP_COCHER) VALUES (%s, \"1641\", \"E\", 12000, 12000, %s, "
               "%s, 12, 15, 0, 0, 6, 1, %s, %d, %s, %s)",
               l.Texte(numero), l.LaDate(D(15, 10, 2024)), l.LaDate(D(15, 11, 2024)),
               l.Booleen(std::string(numero) == "V"), std::string(numero) == "V" ? 1 : 0,
               l.Texte(std::string(numero) == "V" ? "661200" : ""), l.Booleen(std::string(numero) != "N")));
    TEmprunt e;
    e.SetNumeroEmprunt(numero);
    // The schedule is calculated for N as well, so that its absence from the result can come from
    // the missing tick alone and not from a lack of lines.
    e.Tableau().Calculer(true);
  }
  // The expected amounts come from the loan's own calculation, on a fresh object that reads the
  // saved schedule back. This test therefore checks which amount goes to which account, side and
  // label, not the accrual formulas. The choice between the two calculations follows Emp_Echoir,
  // as the postings below do.
  const auto montants = [](const std::string& Numero) {
    TEmprunt e;
    e.SetNumeroEmprunt(Numero);
    e.Tableau().ChargerTout();
    return e.Emp_Echoir ? e.CalculerCCA() : e.CalculerCouruNonEchu(0, tpcFin);
  };
  const TCouruNonEchu r = montants("R"), v = montants("V");
  // With amounts of zero the comparison further down would prove little, so the test stops here if
  // the interest of R or the insurance of V is not positive.
  ASSERT_GT(r.InteretNonEchu, Currency());
  ASSERT_GT(v.AssuranceNonEchu, Currency());
  const auto m = [](Currency C) { return Format("%s", KELValSQL::Double(C.EnDouble())); };

  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.CreerTableTemporaire();
  TAttente attente;
  EXPECT_TRUE(GenererCourusNonEchusEmprunt(g, Param(), &attente));
  // The progress moves once for each ticked loan, R and V; N does not count.
  EXPECT_EQ(attente.Position(), 2);
  const std::vector<std::string> lignes = LignesRequete(
      "SELECT ECR_REF & \" \" & JNL_CODE & \" \" & LE_JOUR & \" \" & CPT_CODE & \" \" & LE_DEB_ORG & "
      "\" \" & LE_CRE_ORG & \" \" & LE_LIB FROM " + g.NomTableTmp() + " WHERE CPT_CODE <> \"\" ORDER BY TMP_CODE",
      "DB_TEMP");
  // Two loans, two components (interest and insurance) and two sides make 8 rows. No commission
  // rate was given, so no commission row is expected.
  ASSERT_EQ(lignes.size(), 8u) << ::testing::PrintToString(lignes);
  // Reversed, on the revision journal, dated on the revision day.
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_TEMP", "SELECT TMP_CODE FROM " + g.NomTableTmp() +
                                                         " WHERE CPT_CODE <> \"\" AND ECR_EXT = TRUE AND ECR_ANNEE = 2024 "
                                                         "AND ECR_MOIS = 12"),
            8);
  // R owes a cost not yet due: the charge is debited and the lender's accrued account credited. V
  // has paid ahead: 486000 is debited and the charge credited back, on 661200 for its interest but
  // on the common 616000 for its insurance.
  const std::string t = "ORI_REMP_NONECHU OD 31 ";
  EXPECT_EQ(lignes, (std::vector<std::string>{
                        t + "661100 " + m(r.InteretNonEchu) + " 0.0 Intérêts courus non échus",
                        t + "168840 0.0 " + m(r.InteretNonEchu) + " Intérêts C.N.E. R",
                        t + "616000 " + m(r.AssuranceNonEchu) + " 0.0 Assurances courues non échues",
                        t + "168860 0.0 " + m(r.AssuranceNonEchu) + " Assurances C.N.E. R",
                        t + "486000 " + m(v.InteretNonEchu) + " 0.0 CCA Intérêts des emprunts",
                        t + "661200 0.0 " + m(v.InteretNonEchu) + " CCA Intérêts des emprunts",
                        t + "486000 " + m(v.AssuranceNonEchu) + " 0.0 CCA Assurances des emprunts",
                        t + "616000 0.0 " + m(v.AssuranceNonEchu) + " CCA Assurances des emprunts",
                    }));

  // Nothing to accrue: no entry.
  Rev("UPDATE EMPRUNT SET EMP_COCHER = FALSE");
  g.CreerTableTemporaire();
  // The waiting indicator is optional: a null pointer is accepted. False means that no entry was
  // prepared, which the count below confirms.
  EXPECT_FALSE(GenererCourusNonEchusEmprunt(g, Param(), nullptr));
  EXPECT_EQ(g.NombreEcritureAGenerer(), 0);
}

TEST_P(GenerationEmprunt, ExtraComptablesDesEmpruntsCoches) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  // 10 000 from a credit institution drawn on 1/1/2024, guaranteed, repaid by five yearly 2 000 from 31/12/2024;
  // another loan not ticked.
  for (const char* numero : {"G", "N"}) {
    // At a rate of 0 each instalment is pure capital, which keeps the figures easy to follow. The
    // first one falls on the closing day itself and counts as repaid in the exercise: 10000 - 2000
    // = 8000 still due. Of that, 2000 falls due in 2025, within one year, and the three
    // instalments of 2026 to 2028 make the 6000 under SVH3.
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_MT_DEBLOC, EMP_DATE_DEBLOC, "
               "EMP_DATE_PREM_VERS, EMP_DUREE, EMP_JOUR_ECH, EMP_PERIODICITE, EMP_MODE_CALC, EMP_TX_INT, EMP_QUAL_PRET, "
               "EMP_SURETE, EMP_COCHER) VALUES (%s, \"1641\", \"E\", 10000, 10000, %s, %s, 5, 31, 3, 0, 0, 0, TRUE, %s)",
               l.Texte(numero), l.LaDate(D(1, 1, 2024)), l.LaDate(D(31, 12, 2024)),
               l.Booleen(std::string(numero) == "G")));
    TEmprunt e;
    e.SetNumeroEmprunt(numero);
    e.Tableau().Calculer(true);
  }
  // These values share the temporary table with the entries and are told apart by TYPE_EDITION.
  const auto valeurs = [](const TGenererEcritureAssistant& G) {
    return LignesRequete("SELECT EC_CODE, EC_V0, EC_LIB FROM " + G.NomTableTmp() +
                             " WHERE TYPE_EDITION = 'EXTRA_COMPTABLE' ORDER BY TMP_CODE",
                         "DB_TEMP");
  };
  TGenererEcritureAssistant g;
  g.CreerTableTemporaire();
  // The function returns the codes it handled, in the order of the list, including those whose
  // value is 0.
  EXPECT_EQ(GenererExtraComptablesEmprunt(g), CodesExtraComptablesEmprunt());
  EXPECT_EQ(valeurs(g),
            (std::vector<std::string>{
                "SVG3|0|Emprunts et dettes établissements de crédit de 2 à 5 ans. 1 an maximum à l'origine.",
                "SVG4|0|Emprunts et dettes établissements de crédit à plus de 5 ans. 1 an maximum à l'origine.",
                "SVH3|6000|Emprunts et dettes établissements de crédit de 2 à 5 ans. Plus d'1 an à l'origine.",
                "SVH4|0|Emprunts et dettes établissements de crédit à plus de 5 ans. Plus d'1 an à l'origine.",
                "SVJ|10000|Emprunts souscrits en cours d'exercice",
                "SVK|2000|Emprunts remboursés en cours d'exercice",
                "S8A3|0|Emprunt et dettes financières divers. A plus d'1 an et 5 ans au plus",
                "S8A4|0|Emprunt et dettes financières divers. A plus de 5 ans",
                "S315L1C0|0|Emprunts",
                "S315L1C1|0|",
                "S315L1C2|0|",
                "S315L1C3|10000|Emprunts. Dettes garanties. Montant début",
                "S315L1C4|8000|Emprunts. Dettes garanties. Montant au 31/12/2024",
            }));

  // The agricultural chart has codes of its own under the normal and simplified regimes only.
  TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  // The record is held by reference and belongs to the shared data module, so the changes below
  // reach all code that reads it. The two values are kept here and put back at the end; the EXPECT
  // checks in between do not leave the test early.
  const std::string plan = dossier.PR_CODE, regime = dossier.DOS_REG_FISC;
  dossier.PR_CODE = "AGR";
  for (const char* r : {"RN", "RS", "MI"}) {
    dossier.DOS_REG_FISC = r;
    const std::vector<std::string> codes = CodesExtraComptablesEmprunt();
    // Positions follow the list expected above: 2 is SVH3 and 7 is S8A4. They become SVD3 and SVE4
    // under RN and RS, while MI keeps the general codes and position 12 is the same under all
    // three.
    EXPECT_EQ(codes[2], std::string(r) == "MI" ? "SVH3" : "SVD3") << r;
    EXPECT_EQ(codes[7], std::string(r) == "MI" ? "S8A4" : "SVE4") << r;
    EXPECT_EQ(codes[12], "S315L1C4") << r;
  }
  dossier.PR_CODE = plan;
  dossier.DOS_REG_FISC = regime;
}

// A month generated again replaces its entry once the new one is in, never doubles it; "Supprimer" deletes it.
TEST_P(GenerationEmprunt, UnMoisRegenereRemplaceSonEcriture) {
  ASSERT_TRUE(Ouvert());
  // This test goes as far as LIGNE_ECRITURE, so the two accounts its entry uses are first put in
  // COMPTE.
  for (const char* c : {"661100", "167000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", "
                                              "FALSE)", c, c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Emprunt("A", "1641", true);
  Echeance(1, "A", 1, D(5, 3, 2024), 100, 100);
  const std::string reference = "ORI_REMP_03_2024";
  // One complete run, with a fresh choice and assistant each time. Run is built from references to
  // Choix and Gen, so it must stay declared after them: members are built in this order and
  // destroyed in reverse.
  struct TPassage {
    TGenererEcritureAssistant Gen;
    TChoixEcriture Choix{"TMP_EMPRUNT_CHOIX_ECR", "EMPRUNT_PARAM_ECR"};
    TGenerationEmprunt Run{Choix, Gen};
    explicit TPassage(TActionChoisie Action) {
      Gen.MultiEcriture = true;
      Gen.CreerTableTemporaire();
      Run.Preparer();
      // The accounts are given directly, after Preparer, because this test inserts no
      // EMPRUNT_PARAM_COMPTE row to read them from.
      Run.ParamCompteDossier = Param();
      Choix.SetJnlCodeEch("EM");
      // Year-end entries and extra-accounting values are switched off, which leaves the entry of
      // March as the sole thing to generate.
      Choix.CocheEcritureFinAnnee = Choix.CocheExtraComptable = false;
      EXPECT_TRUE(Choix.ChargerPeriode());
      // The action is set on a month of the loaded list, so it has to come after ChargerPeriode
      // and before GenererEcriture, which carries it out.
      Choix.ChoisirAction(2024, 3, Action);
      EXPECT_TRUE(Choix.GenererEcriture());
    }
  };
  std::vector<int32_t> precedentes;
  for (int passage = 0; passage < 2; ++passage) {
    SCOPED_TRACE(passage);
    TPassage p(tacCreer);
    // The entries to replace are noted when the choice is carried out, before the new one is
    // written: none on the first pass, the entry of the first pass on the second.
    EXPECT_EQ(p.Run.ListeEntierEcrParRefCreer, precedentes);
    ASSERT_TRUE(p.Gen.GenererSansPrevisualisation(false)->Generee);
    // The old entry stays until the new one is in.
    EXPECT_EQ(EcrituresParReference(reference).size(), precedentes.size() + 1);
    // Called after the new entry is written: the second pass goes from two entries under the
    // reference back to one. Deleting first would leave the month without an entry if the
    // generation failed.
    p.Run.SupprimerEcrituresRemplacees();
    const std::vector<int32_t> restantes = EcrituresParReference(reference);
    ASSERT_EQ(restantes.size(), 1u);
    // The count alone would also be right if the old entry had been kept and the new one deleted;
    // different codes show that the new one survived.
    if (!precedentes.empty()) EXPECT_NE(restantes, precedentes);
    precedentes = restantes;
  }
  // Two rows in the whole table after two passes: the rows of the replaced entry went with it.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"167000|0|100", "661100|100|0"}));
  // Deletion is complete once the constructor has called GenererEcriture. Nothing is pending
  // afterwards, so neither a generation nor SupprimerEcrituresRemplacees has to follow.
  TPassage suppression(tacSupprimer);
  EXPECT_EQ(suppression.Run.ListeEntierEcrParRefSupprimer, precedentes);
  EXPECT_TRUE(EcrituresParReference(reference).empty());
  EXPECT_EQ(suppression.Gen.NombreEcritureAGenerer(), 0);
}

// The checks of a start: the settings, then the loans outside the period (a question), then the loans' accounts.
TEST_P(GenerationEmprunt, ControlesDuDemarrage) {
  ASSERT_TRUE(Ouvert());
  // Runs a modal form directly in the calling thread, so that the error list reaches the
  // replacement window set below.
  struct TExecuteurDirect : IExecuteurModal {
    int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
  };
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurDirect>());
  std::vector<std::vector<std::string>> listes;
  // Stands in for the error window: it copies the rows into listes and closes with mrOk. The
  // number of lists therefore tells how many times an error window was shown.
  TFormIntErreurs::DefinirFenetre([&listes](TFormIntErreurs& f) {
    EXPECT_EQ(f.Caption, "Contrôle du paramétrage des comptes d'emprunt");
    EXPECT_FALSE(f.BoutonContinuer);
    listes.emplace_back(f.Liste().Lignes().begin(), f.Liste().Lignes().end());
    return static_cast<int>(mrOk);
  });
  // Removes both global hooks even when an ASSERT leaves the test early. It is declared after
  // listes and so destroyed before it, which keeps the window handler from outliving the vector it
  // refers to.
  struct TRetirer {
    ~TRetirer() {
      TFormIntErreurs::DefinirFenetre({});
      KELModal::DefinirExecuteur(nullptr);
    }
  } retirer;
  const TParamCompte p = Param();
  // Two settings are wrong, X486 and Y627. The messages below show them as X48600 and Y62700,
  // completed to the six characters of the dossier.
  Rev(Format("INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_EMP_ETAB_CREDIT, EPC_EMP_ETAB_AUTRE, EPC_EMP_ECHUS, EPC_CCA, "
             "EPC_INT_CHARGE, EPC_INT_ETAB_CREDIT, EPC_INT_ETAB_AUTRE, EPC_ASSUR_PRIME, EPC_ASSUR_ETAB_CREDIT, "
             "EPC_ASSUR_ETAB_AUTRE, EPC_FRAIS_DOSSIER, EPC_COM, EPC_COM_ETAB_CREDIT, EPC_COM_ETAB_AUTRE) VALUES (\"%s\", "
             "\"%s\", \"%s\", \"X486\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"Y627\", \"%s\", \"%s\")",
             p.Epc_Emp_Etab_Credit, p.Epc_Emp_Etab_Autre, p.Epc_Emp_Echus, p.Epc_Int_Charge, p.Epc_Int_Etab_Credit,
             p.Epc_Int_Etab_Autre, p.Epc_Assur_Prime, p.Epc_Assur_Etab_Credit, p.Epc_Assur_Etab_Autre,
             p.Epc_Frais_Dossier, p.Epc_Com_Etab_Credit, p.Epc_Com_Etab_Autre));
  Rev("INSERT INTO EMPRUNT_PARAM_ECR (JNL_CODE) VALUES (\"EM\")");
  // Finished in 2023, and a loan whose own interest account is no account.
  Emprunt("T", "1641", true);
  Echeance(1, "T", 0, D(1, 1, 2023), 0, 0);
  // The last instalment of T is in June 2023, before the exercise opens, which makes it a finished
  // loan. F runs to June 2025 and so raises no question about its period.
  Echeance(2, "T", 1, D(5, 6, 2023), 100, 0);
  Emprunt("F", "1642", true);
  // A fault on the loan itself, not in the settings: it must come to light in the last check and
  // not in the first.
  Rev("UPDATE EMPRUNT SET EMP_CPT_INT_CHARGE = \"Z66\" WHERE EMP_NUMERO = \"F\"");
  Echeance(3, "F", 0, D(1, 1, 2024), 0, 0);
  Echeance(4, "F", 1, D(5, 6, 2025), 100, 0);

  TGenererEcritureAssistant g;
  TChoixEcriture choix("TMP_EMPRUNT_CHOIX_ECR", "EMPRUNT_PARAM_ECR");
  TGenerationEmprunt run(choix, g);
  // The start ends at the settings: the single list holds their two faults and says nothing of F's
  // account.
  EXPECT_FALSE(run.Demarrer(true));
  ASSERT_EQ(listes.size(), 1u);
  EXPECT_EQ(listes[0], (std::vector<std::string>{
                           "Attention le paramétrage du ou des comptes ci-dessous est incorrect.",
                           "Veuillez vérifier le paramétrage des comptes d'emprunt.",
                           "Au niveau cabinet: Menu Fichier -> Paramétrage -> Paramétrage des DAZ et du dossier annuel.",
                           "Au niveau dossier: bouton \"Paramètres\"",
                           "Au niveau du plan de référence: Le compte est-il autorisé ?",
                           "Charges constatées d'avance (\"X48600\")",
                           "Commissions (sur échéances) (\"Y62700\")",
                       }));

  // The finished loan: "Non" ends the start, "Oui" goes on to the loans' own accounts.
  Rev("UPDATE EMPRUNT_PARAM_COMPTE SET EPC_CCA = \"486000\", EPC_COM = \"627100\"");
  Dialogue = test::RepondreAuxQuestions(mrNo);
  // The same run object is started again and sees the corrected settings, so they are read from
  // the database at each start. "Non" stops before the loans' accounts, and the number of lists
  // stays at 1.
  EXPECT_FALSE(run.Demarrer(true));
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_NE(Dialogue->Messages[0].find(" - Les emprunts suivants sont terminés: \r\nT: terminé au "), std::string::npos)
      << Dialogue->Messages[0];
  EXPECT_EQ(Dialogue->Messages[0].find("pas encore commencés"), std::string::npos);
  EXPECT_EQ(listes.size(), 1u);
  // A new handler is installed because the answer changes; its messages also start from empty.
  Dialogue = test::RepondreAuxQuestions(mrYes);
  EXPECT_FALSE(run.Demarrer(true));
  ASSERT_EQ(listes.size(), 2u);
  EXPECT_EQ(listes[1], (std::vector<std::string>{
                           "Attention le paramétrage du ou des comptes ci-dessous est incorrect au niveau de l'emprunt.",
                           "Veuillez vérifier le paramétrage du compte d'emprunt F. au niveaudu plan de référence : le "
                           "compte est-il autorisé ?\r\n",
                           "Charges d'intérêt (\"Z66\")",
                       }));

  // Everything right: the choice gets the run's journal and the codes of the dossier's chart.
  Rev("UPDATE EMPRUNT SET EMP_CPT_INT_CHARGE = \"\", EMP_COCHER = FALSE WHERE EMP_NUMERO = \"F\"");
  Rev("UPDATE EMPRUNT SET EMP_COCHER = FALSE WHERE EMP_NUMERO = \"T\"");
  EXPECT_TRUE(run.Demarrer(true));
  EXPECT_EQ(listes.size(), 2u);
  EXPECT_EQ(choix.JnlCodeEch(), "EM");
  // The start also hands the list of extra-accounting codes to the choice, so the caller need not
  // set it.
  EXPECT_EQ(choix.FListeExtraComptable, CodesExtraComptablesEmprunt());
  EXPECT_EQ(run.ParamCompteDossier.Epc_CCA, "486000");
}

// TEST_P bodies run only once instantiated; this line does it for the database stores the fixture
// takes as its parameter.
KEL_INSTANCIER_MAGASINS(GenerationEmprunt);

}  // namespace
}  // namespace kel
