// On a real dossier (exercise 2024, revision on 31/12/2024, accounts of six characters): the loan accounts from
// the firm's row of the dossier's chart, the dossier's and the loan's over them; the totals of the ticked loans
// (one in francs), the guaranteed debts, the renumbering of a loan with its rows and the last-payment check.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/AgregatsEmprunt.h"
#include "yearend/loans/ParamCompteEmprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;
using test_emprunt::D;

// Checks the loan account settings, the loan totals, the renumbering and the last-payment check
// against an open dossier, comparing results with rows written by SQL. SetUp fixes the revision
// date and the account length that the expected values depend on. Tests then write rows through
// Rev, or a loan with its stored schedule through Emprunt, call the function under test, and read
// back its outputs or the tables through Compter. Two databases are involved: the dossier's
// DB_D_REVISION and the firm's DB_C_REVISION, whose EMPRUNT_PARAM_COMPTE rows the destructor
// removes.
class ParamEtAgregatsEmprunt : public TDossierOuvertMagasinTest {
protected:
  ParamEtAgregatsEmprunt() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier the PARAMETRE row is left alone; each test then stops at its own
    // ASSERT_TRUE(Ouvert()).
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    Parametre(false);
  }
  // This body runs before the base class's destructor, so the firm's rows are deleted while the
  // fixture's base part still exists.
  ~ParamEtAgregatsEmprunt() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Ouvert()) KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM EMPRUNT_PARAM_COMPTE");
  }
  // Static and callable again in the middle of a test, which is how the accounts test moves to the
  // 2025 chart. The length of 6 is what turns a firm account such as "6611" into "661100".
  static void Parametre(bool NPC) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
    p.FieldByName("PAR_UTIL_NPC").SetAsBoolean(NPC);
    p.Post();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // Works for any table with an EMP_NUMERO column, so the same count serves the loan row and the
  // rows that hang on it.
  static int Compter(const std::string& Table, const std::string& Numero) {
    return KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT EMP_NUMERO FROM " + Table + " WHERE EMP_NUMERO = " +
                                                              KELValSQLJet::Instance().Texte(Numero));
  }
  // A yearly loan drawn on 1/1/2024, paid on 31/12 from 2024 over five years at no interest, ticked, its schedule
  // stored.
  static void Emprunt(const std::string& Numero, double Nominal, const char* Monnaie, int Qualite, bool Surete,
                      bool Coche = true) {
    const KELValSQL& l = KELValSQLJet::Instance();
    // Nominal and first drawdown are the same amount, so the loan is fully drawn at the start. At
    // no interest each of the five payments is a fifth of it: 10 000 gives 2 000 a year.
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_MT_DEBLOC, EMP_DATE_DEBLOC, "
               "EMP_DATE_PREM_VERS, EMP_DUREE, EMP_JOUR_ECH, EMP_PERIODICITE, EMP_MODE_CALC, EMP_TX_INT, EMP_QUAL_PRET, "
               "EMP_SURETE, EMP_COCHER) VALUES (%s, \"%s\", %s, %s, %s, %s, 5, 31, 3, 0, 0, %d, %s, %s)",
               l.Texte(Numero), Monnaie, KELValSQL::Monnaie(C(Nominal)), KELValSQL::Monnaie(C(Nominal)),
               l.LaDate(D(1, 1, 2024)), l.LaDate(D(31, 12, 2024)), Qualite, l.Booleen(Surete), l.Booleen(Coche)));
    TEmprunt e;
    e.SetNumeroEmprunt(Numero);
    e.Tableau().Calculer(true);
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(ParamEtAgregatsEmprunt, ComptesDuCabinetDuDossierEtDeLEmprunt) {
  ASSERT_TRUE(Ouvert());
  // One firm row for each value of EPC_UTIL_NPC. They differ in every account they share and in
  // EPC_UTIL_CPT_EMP, so a result shows which row was read.
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_EMP_ETAB_CREDIT, EPC_EMP_ETAB_AUTRE, EPC_CCA, "
                      "EPC_INT_CHARGE, EPC_COM, EPC_UTIL_CPT_EMP) VALUES (FALSE, \"164\", \"168\", \"486\", \"6611\", "
                      "\"627\", TRUE)");
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_EMP_ETAB_CREDIT, EPC_INT_CHARGE, "
                      "EPC_UTIL_CPT_EMP) VALUES (TRUE, \"1641\", \"6612\", FALSE)");
  // No dossier row: the firm's row of the chart.
  TParamCompte p;
  ChargerParamCompteEmprunt(nullptr, nullptr, p);
  EXPECT_EQ(p.Epc_Emp_Etab_Autre, "168000");
  EXPECT_EQ(p.Epc_Int_Charge, "661100");
  EXPECT_EQ(p.Epc_CCA, "486000");
  // A column the firm's row leaves unset stays empty and is not padded with zeros.
  EXPECT_EQ(p.Epc_Frais_Dossier, "");
  EXPECT_TRUE(p.Epc_Util_Cpt_Emp);
  // The empty string means the dossier has no setting of its own, as distinct from "0", an
  // explicit no, further down.
  EXPECT_EQ(LireUtiliserCompteEmpruntDossier(), "");

  // The dossier's own value, and its "Non" over the firm's yes.
  Rev("INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_INT_CHARGE, EPC_UTIL_CPT_EMP) VALUES (\"6615\", FALSE)");
  ChargerParamCompteEmprunt(nullptr, nullptr, p);
  EXPECT_EQ(p.Epc_Int_Charge, "661500");
  EXPECT_EQ(p.Epc_CCA, "486000");
  EXPECT_FALSE(p.Epc_Util_Cpt_Emp);
  EXPECT_EQ(LireUtiliserCompteEmpruntDossier(), "0");

  // Under the 2025 chart the other firm row supplies the defaults.
  Parametre(true);
  {
    // A chart that may follow the 2025 one, given back on the way out.
    struct TPlan {
      std::string& Plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
      const std::string Ancien = Plan;
      ~TPlan() { Plan = Ancien; }
    } plan;
    plan.Plan = "BIC";
    ASSERT_TRUE(DossierSousNPC());
    // The dossier's 6615 would otherwise still win over the firm's 6612 and hide which firm row
    // was chosen.
    Rev("DELETE FROM EMPRUNT_PARAM_COMPTE");
    ChargerParamCompteEmprunt(nullptr, nullptr, p);
    EXPECT_EQ(p.Epc_Int_Charge, "661200");
    // The row for the 2025 chart has no such account, and the other row's 168 is not borrowed to
    // fill the gap.
    EXPECT_EQ(p.Epc_Emp_Etab_Autre, "");
    EXPECT_FALSE(UtiliserCompteEmprunt());
  }

  // A loan's own accounts, for that loan only; another lender never keeps the credit-institution account.
  TParamCompte base;
  base.Epc_Emp_Etab_Credit = "164000";
  base.Epc_Emp_Etab_Autre = "168000";
  base.Epc_Int_Charge = "661100";
  base.Epc_Com = "627000";
  TParamCompte r;
  // An empty argument keeps the base account, a filled one replaces it: interest becomes 661800
  // while the commission stays 627000. The result goes to r, and base must come out unchanged
  // because it serves the other loans.
  AppliquerComptesEmprunt(tqpEtablissementAutre, "", "", "", "", "", "661800", base, r);
  EXPECT_EQ(r.Epc_Emp_Etab_Credit, "");
  EXPECT_EQ(r.Epc_Emp_Etab_Autre, "168000");
  EXPECT_EQ(r.Epc_Int_Charge, "661800");
  EXPECT_EQ(r.Epc_Com, "627000");
  EXPECT_EQ(base.Epc_Int_Charge, "661100");
  // r still holds the previous loan's accounts. Its 168000 must be cleared for a credit
  // institution, so the result cannot depend on what r held before.
  AppliquerComptesEmprunt(tqpEtablissementCredit, "164500", "", "627100", "", "", "", base, r);
  EXPECT_EQ(r.Epc_Emp_Etab_Credit, "164500");
  EXPECT_EQ(r.Epc_Emp_Etab_Autre, "");
  EXPECT_EQ(r.Epc_Com, "627100");

  Rev("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_CPT_INT_CHARGE, EMP_QUAL_PRET) VALUES (\"L1\", \"164500\", \"661800\", 1)");
  TParamCompteEmprunt c;
  LireComptesEmprunt("L1", c);
  EXPECT_EQ(c.Emp_Cpt, "164500");
  EXPECT_EQ(c.Emp_Int_Charge, "661800");
  EXPECT_EQ(c.EMp_Qual_Pret, tqpEtablissementAutre);
}

TEST_P(ParamEtAgregatsEmprunt, TotauxDesEmpruntsCochesEtDettesGaranties) {
  ASSERT_TRUE(Ouvert());
  Emprunt("BANQUE", 10000, "E", tqpEtablissementCredit, true);
  // 10 000 euros in francs, from another lender.
  Emprunt("FRANCS", 65595.70, "F", tqpEtablissementAutre, false);
  // Unticked but guaranteed: its 50 000 would show in both the totals and the guaranteed debts if
  // the tick were ignored.
  Emprunt("DECOCHE", 50000, "E", tqpEtablissementCredit, true, false);
  std::array<Currency, 8> t;
  // Starting from 1 proves that each slot is written, including those expected to be zero.
  t.fill(C(1));
  // Each ticked loan counts for 10 000, the second after conversion at 6.55957 francs to the euro.
  // The 20 000 drawn and 4 000 repaid cover both loans, whereas each 6 000 is a single loan's 3 x
  // 2 000.
  CalculerEcheancesExtraComptables(t);
  // Due 2026 to 2028 (2 000 a year), nothing beyond five years; drawn and repaid in 2024.
  EXPECT_EQ(t, (std::array<Currency, 8>{Currency(), Currency(), C(6000), Currency(), C(20000), C(4000), C(6000),
                                        Currency()}));
  // The second and third labels start filled to show that they are emptied when there is no such
  // line.
  std::string l1, l2 = "x", l3 = "y";
  Currency m1, m2;
  CalculerDettesGaranties(l1, l2, l3, m1, m2);
  EXPECT_EQ(l1, "Emprunts");
  EXPECT_EQ(l2 + l3, "");
  EXPECT_EQ(m1, C(10000));
  // Only BANQUE is both ticked and guaranteed; its payment of 31/12/2024 is already deducted at
  // the revision date: 10 000 - 2 000.
  EXPECT_EQ(m2, C(8000));
}

TEST_P(ParamEtAgregatsEmprunt, RenumerotationAvecToutesSesLignes) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  Emprunt("ANCIEN", 10000, "E", tqpEtablissementCredit, true);
  // These rows are added after the schedule was stored, so its six lines do not reflect them. They
  // are here to be carried over to the new number.
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (4, \"ANCIEN\", %s, 1500.25)",
             l.LaDate(D(1, 6, 2024))));
  Rev(Format("INSERT INTO REMBOURSEMENT (REM_CODE, EMP_NUMERO, REM_DATE, REM_MT, REM_OPTION) VALUES (\"7\", \"ANCIEN\", "
             "%s, 500, 1)",
             l.LaDate(D(1, 9, 2024))));
  Rev("INSERT INTO SUSPENSION (SUS_CODE, EMP_NUMERO, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH) VALUES (2, \"ANCIEN\", 2025, \"03\", 1)");
  // Serves both as the number already taken and as a bystander whose six schedule lines must
  // survive each renumbering.
  Emprunt("AUTRE", 5000, "E", tqpEtablissementCredit, false);

  // A number already taken: refused, nothing changed.
  EXPECT_THROW(ModifierNumeroEmprunt("ANCIEN", "AUTRE"), EGestion);
  EXPECT_EQ(Compter("EMPRUNT", "ANCIEN"), 1);
  EXPECT_EQ(Compter("AMORTISSEMENT", "AUTRE"), 6);

  ModifierNumeroEmprunt("ANCIEN", "NOUVEAU");
  for (const char* table : {"EMPRUNT", "AMORTISSEMENT", "DEBLOCAGE", "REMBOURSEMENT", "SUSPENSION"})
    EXPECT_EQ(Compter(table, "ANCIEN"), 0) << table;
  EXPECT_EQ(Compter("AMORTISSEMENT", "NOUVEAU"), 6);
  EXPECT_EQ(Compter("AMORTISSEMENT", "AUTRE"), 6);
  TEmprunt e;
  // Reading through a new TEmprunt checks the contents of the moved rows, which the counts above
  // cannot show.
  e.SetNumeroEmprunt("NOUVEAU");
  EXPECT_EQ(e.Emp_Mt_Nominal, C(10000));
  EXPECT_TRUE(e.Emp_Surete);
  e.Tableau().ChargerTout();
  ASSERT_EQ(e.Tableau().ListeDeblocage.Count(), 1);
  EXPECT_EQ(e.Tableau().ListeDeblocage.Lire(0).Montant, C(1500.25));
  EXPECT_EQ(e.Tableau().ListeDeblocage.Lire(0).Date, D(1, 6, 2024));
  ASSERT_EQ(e.Tableau().ListeRemboursement.Count(), 1);
  EXPECT_EQ(e.Tableau().ListeRemboursement.Lire(0).Option, torEcheance);
  ASSERT_EQ(e.Tableau().ListeSuspension.Count(), 1);
  EXPECT_EQ(e.Tableau().ListeSuspension.Lire(0).Mois, 3);
  EXPECT_EQ(e.Tableau().Liste().Count(), 6);
  EXPECT_EQ(e.Tableau().Liste()[5].ResteDu, Currency());
  // The schedule's keys stay unique.
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT DISTINCT AM_CODE FROM AMORTISSEMENT"), 12);

  // A failure on the last table: no copy is left and the loan keeps its number and rows.
  Rev("DROP TABLE SUSPENSION");
  EXPECT_ANY_THROW(ModifierNumeroEmprunt("NOUVEAU", "ECHEC"));
  for (const char* table : {"EMPRUNT", "AMORTISSEMENT", "DEBLOCAGE", "REMBOURSEMENT"})
    EXPECT_EQ(Compter(table, "ECHEC"), 0) << table;
  EXPECT_EQ(Compter("EMPRUNT", "NOUVEAU"), 1);
  EXPECT_EQ(Compter("AMORTISSEMENT", "NOUVEAU"), 6);
}

TEST_P(ParamEtAgregatsEmprunt, ControleDesDernieresEcheances) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    std::vector<std::array<double, 2>> Lignes;  // payment and interest of lines 1, 2...
    int32_t Type;
    bool Normale;
  };
  TEmprunt e;
  // Under type 0 a payment of 200 after 100 passes, but 300 after 100 and 100 after 300 both fail.
  // Two payments of 100 whose interest goes from 10 to 80 pass under type 0 and fail under types 1
  // and 2: less interest, they fall from 90 to 20. A single payment passes, none at all fails.
  for (const TCas& c : std::vector<TCas>{
           {{{100, 10}, {300, 10}}, 0, false},
           {{{100, 10}, {200, 10}}, 0, true},
           {{{300, 10}, {100, 10}}, 0, false},
           {{{100, 10}}, 0, true},
           {{}, 0, false},
           {{}, 2, false},
           {{{100, 10}, {100, 80}}, 1, false},
           {{{100, 10}, {100, 80}}, 0, true},
           {{{100, 10}, {100, 80}}, 2, false},
           {{{100, 10}}, 2, true},
           {{{100, 10}, {120, 10}}, 3, false},
       }) {
    // Each case reuses the number "C" and the keys from 1, so the previous case's lines must go
    // first.
    Rev("DELETE FROM AMORTISSEMENT");
    int32_t n = 0;
    Rev("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE, AM_MT_ECHEANCE) VALUES (1, \"C\", 0, 0, 0)");
    for (const auto& l : c.Lignes) {
      ++n;
      Rev(Format("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE, AM_MT_ECHEANCE, AM_MT_INT, "
                 "AM_MT_ASSUR, AM_MT_COM) VALUES (%d, \"C\", %d, 0, %s, %s, 0, 0)",
                 n + 1, n, KELValSQL::Monnaie(C(l[0])), KELValSQL::Monnaie(C(l[1]))));
    }
    EXPECT_EQ(DerniereEcheanceNormale("C", c.Type, e), c.Normale) << c.Lignes.size() << " lignes, type " << c.Type;
  }
}

// TEST_P bodies run only for the parameters their fixture is instantiated with, so a new
// parameterised fixture needs its own line like this one.
KEL_INSTANCIER_MAGASINS(ParamEtAgregatsEmprunt);

}  // namespace
}  // namespace kel
