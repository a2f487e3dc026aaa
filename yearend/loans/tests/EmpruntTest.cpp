// On a real dossier (exercise 2024, revision on 31/12/2024): the queries on hand-made schedules (what remains
// due around a line on the revision date, the maturity split, the accrued interest and the prepaid part) and a
// loan read from its tables.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;
using test_emprunt::D;

class EmpruntDossier : public TDossierOuvertMagasinTest {
protected:
  EmpruntDossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    p.Post();
  }
  ~EmpruntDossier() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }

  struct TLigne {
    TDateTime Date;
    double Interets, Capital, ResteDu;
    TTypeEnregAmortissement Type = teaAmortissement;
  };
  // Lays the lines into the loan's schedule, numbered by position, their millesimes set.
  static void Echeancier(TEmprunt& E, const std::vector<TLigne>& Lignes) {
    TListeAmort& l = E.Tableau().Liste();
    l.ToutSupprimer();
    for (const TLigne& s : Lignes) {
      TLigneAmort a;
      a.Am_Numero = l.Count();
      a.Am_Date = s.Date;
      a.Am_Mt_Int = C(s.Interets);
      a.Am_Mt_Assur = C(s.Interets / 10);
      a.Am_Mt_Capital_Remb = C(s.Capital);
      a.Am_Mt_Echeance = C(s.Interets + s.Interets / 10 + s.Capital);
      a.ResteDu = C(s.ResteDu);
      a.Am_Type = l.Count() == 0 ? teaDeblocage : s.Type;
      if (s.Type == teaRemboursement) a.RembAnticipe = C(s.Capital);
      if (s.Type == teaRemboursement) a.Am_Mt_Capital_Remb = Currency();
      l.Ajouter(a);
    }
    E.Tableau().CalculerMillesimes();
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(EmpruntDossier, RestesDusAutourDeLaDateDeRevision) {
  ASSERT_TRUE(Ouvert());
  TEmprunt e;
  e.Emp_Date_Debloc = D(15, 11, 2023);
  Echeancier(e, {{D(15, 11, 2023), 0, 0, 4000},
                 {D(15, 12, 2023), 15, 1000, 3000},
                 {D(15, 12, 2024), 12, 1000, 2000},
                 {D(20, 12, 2024), 0, 500, 1500, teaRemboursement},
                 {D(31, 12, 2024), 10, 500, 1000},
                 {D(31, 1, 2025), 5, 1000, 0}});
  EXPECT_EQ(e.ChercherEcheance(4).Millesime, 0);
  EXPECT_EQ(e.ChercherEcheance(5).Millesime, 1);
  EXPECT_EQ(e.ChercherEcheance(1).Millesime, -1);
  EXPECT_EQ(e.ResteDuFinExercice(), C(1000));
  EXPECT_EQ(e.ResteDuDebutExercice(), C(3000));
  EXPECT_EQ(e.ResteDuDebutPeriode(D(31, 12, 2024)), C(1500));
  EXPECT_EQ(e.ResteDuFinPeriode(D(31, 12, 2024)), C(1000));
  EXPECT_EQ(e.InteretsEchuExercice(), C(22));
  EXPECT_EQ(e.AssuranceEchuExercice(), C(2.2));
  EXPECT_EQ(e.RembourseDansExercice(), C(2000));
  EXPECT_EQ(e.RembourseDansPeriode(D(1, 12, 2024), D(20, 12, 2024)), C(1500));
  EXPECT_EQ(e.InteretsEchuPeriode(D(15, 12, 2023), D(15, 12, 2024)), C(27));
  EXPECT_EQ(e.SouscritsDansExercice(), Currency());
  EXPECT_EQ(e.RestantDu(9), Currency());
  EXPECT_EQ(e.NumPremEcheanceAmort(), 1);
  EXPECT_TRUE(e.UnAnMaxiOrigine() == false);
  EXPECT_EQ(e.DateFinEmprunt(), D(27, 2, 2025));

  // Drawn during the exercise: nothing due at its start, the drawdown subscribed.
  e.Emp_Date_Debloc = D(1, 1, 2024);
  e.Emp_Mt_Debloc_Initial = C(4000);
  EXPECT_EQ(e.ResteDuDebutExercice(), Currency());
  EXPECT_EQ(e.SouscritsDansExercice(), C(4000));

  // A payment on the revision date is due in the exercise: nothing accrued at its end.
  const TCouruNonEchu c = e.CalculerCouruNonEchu(0, tpcFin);
  EXPECT_EQ(LibelleProrata(c.Prorata), "0/31");
  EXPECT_EQ(c.Interets, C(5));
  EXPECT_EQ(c.InteretNonEchu, Currency());

  std::array<Currency, 4> etat{C(1), C(1), C(1), C(1)};
  e.CalculerEtatEcheance(etat);
  EXPECT_EQ(etat, (std::array<Currency, 4>{C(1000), C(1000), Currency(), Currency()}));
}

TEST_P(EmpruntDossier, EcheancesParMaturite) {
  ASSERT_TRUE(Ouvert());
  TEmprunt e;
  e.Emp_Date_Debloc = D(1, 1, 2024);
  e.Emp_Periodicite = tpAnnuelle;
  std::vector<TLigne> lignes{{D(1, 1, 2024), 0, 0, 8000}};
  double reste = 8000;
  for (int annee = 2024; annee <= 2031; ++annee) lignes.push_back({D(31, 12, annee), 10, 1000, reste -= 1000});
  Echeancier(e, lignes);
  std::array<Currency, 4> etat;
  e.CalculerEtatEcheance(etat);
  // 2025 within a year; 2026 to 2029 (the fifth anniversary included); 2030 and 2031 beyond.
  EXPECT_EQ(etat, (std::array<Currency, 4>{C(7000), C(1000), C(4000), C(2000)}));
  EXPECT_EQ(e.DateFinEmprunt(), D(30, 12, 2032));
  EXPECT_FALSE(e.UnAnMaxiOrigine());
}

TEST_P(EmpruntDossier, CouruNonEchuEtChargesConstateesDAvance) {
  ASSERT_TRUE(Ouvert());
  TEmprunt e;
  e.Emp_Date_Debloc = D(31, 10, 2024);
  // The January payment is suspended: the accrual takes the interest of February's.
  Echeancier(e, {{D(31, 10, 2024), 0, 0, 3000},
                 {D(30, 11, 2024), 10, 0, 3000},
                 {D(31, 1, 2025), 0, 0, 3000},
                 {D(28, 2, 2025), 8, 3000, 0}});
  TCouruNonEchu c = e.CalculerCouruNonEchu(0, tpcFin);
  EXPECT_EQ(LibelleProrata(c.Prorata), "31/62");
  EXPECT_EQ(c.Interets, C(8));
  EXPECT_EQ(c.InteretNonEchu, C(4));
  EXPECT_EQ(c.AssuranceNonEchu, C(0.4));
  // Seen at the start of the next exercise: the same period.
  c = e.CalculerCouruNonEchu(1, tpcDebut);
  EXPECT_EQ(c.InteretNonEchu, C(4));
  // Over a free period there is no search past the suspended payment.
  c = e.CalculerCouruNonEchuPeriode(D(1, 1, 2024), D(31, 12, 2024), tpcFin);
  EXPECT_EQ(LibelleProrata(c.Prorata), "31/62");
  EXPECT_EQ(c.InteretNonEchu, Currency());

  // Last payment before the exercise end: nothing to accrue.
  Echeancier(e, {{D(31, 10, 2024), 0, 0, 3000}, {D(30, 11, 2024), 10, 3000, 0}});
  c = e.CalculerCouruNonEchu(0, tpcFin);
  EXPECT_EQ(c.Interets, Currency());
  EXPECT_EQ(LibelleProrata(c.Prorata), "0/0");
  EXPECT_EQ(e.CalculerCCA().InteretNonEchu, Currency());

  // Paid in advance each quarter: the December payment covers two months of the next exercise.
  e.Emp_Echoir = true;
  Echeancier(e, {{D(1, 9, 2024), 0, 0, 3000},
                 {D(1, 9, 2024), 90, 1000, 2000},
                 {D(1, 12, 2024), 90, 1000, 1000},
                 {D(1, 3, 2025), 90, 1000, 0}});
  c = e.CalculerCCA();
  EXPECT_EQ(LibelleProrata(c.Prorata), "59/90");
  EXPECT_EQ(c.Interets, C(90));
  EXPECT_EQ(c.InteretNonEchu, C(59));
  EXPECT_EQ(c.AssuranceNonEchu, C(5.9));
}

TEST_P(EmpruntDossier, EmpruntLuDansSesTables) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  const std::string numero = "PR'01";
  Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_OBJET, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_MT_DEBLOC, "
             "EMP_DATE_DEBLOC, EMP_DATE_PREM_VERS, EMP_DUREE, EMP_JOUR_ECH, EMP_PERIODICITE, EMP_MODE_CALC, EMP_ECHOIR, "
             "EMP_TX_INT, EMP_MT_VERS_CONST, EMP_CPT_CCA, EMP_QUAL_PRET) VALUES (%s, \"Camion\", \"164000\", \"E\", "
             "100000, 90000, %s, %s, 60, 5, 1, 2, TRUE, 6, 1933.28, \"486\", 1)",
             l.Texte(numero), l.LaDate(D(5, 3, 2024)), l.LaDate(D(5, 6, 2024))));
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (1, %s, %s, 6000.005)",
             l.Texte(numero), l.LaDate(D(5, 4, 2024))));
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (2, %s, %s, 4000)",
             l.Texte(numero), l.LaDate(D(5, 5, 2024))));
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (3, \"AUTRE\", %s, 99)",
             l.LaDate(D(5, 5, 2024))));

  TEmprunt e;
  e.SetNumeroEmprunt(numero);
  EXPECT_EQ(e.Emp_Objet, "Camion");
  EXPECT_EQ(e.Emp_Monnaie, 'E');
  EXPECT_EQ(e.Emp_Periodicite, tpTrimestrielle);
  EXPECT_EQ(e.Emp_Mode_Calc, tmSaisieLibre);
  EXPECT_TRUE(e.TermeAEchoir());
  EXPECT_EQ(e.QualitePreteur(), tqpEtablissementAutre);
  EXPECT_EQ(e.Emp_Mt_Debloc_Initial, C(90000));
  EXPECT_EQ(e.Emp_CCA, "486");
  EXPECT_EQ(e.TotalDeblocageMultiple(), C(10000.01));
  EXPECT_TRUE(e.DeblocageMultiple());
  EXPECT_FALSE(e.RemboursementAnticipe());
  EXPECT_FALSE(e.SuspensionEcheance());
  EXPECT_EQ(e.TotalRemboursementAnticipe(), Currency());
  // No stored schedule: the last payment estimated from the drawdown, 59 quarters later.
  EXPECT_FALSE(e.AmortissementExiste());
  EXPECT_EQ(e.FDateFinAmortPrecedent, D(5, 12, 2038));
  Rev(Format("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE, AM_DATE) VALUES (1, %s, 0, 1, %s)",
             l.Texte(numero), l.LaDate(D(5, 3, 2029))));
  EXPECT_TRUE(e.AmortissementExiste());
  EXPECT_EQ(e.FDateFinAmortPrecedent, D(5, 3, 2029));

  // Unsaved changes: another drawdown in memory, then the same lists.
  TEmprunt modifie;
  modifie.SetNumeroEmprunt(numero);
  modifie.Tableau().ChargerDeblocage();
  EXPECT_TRUE(e.Egale(modifie));
  modifie.Tableau().ListeDeblocage.Ajouter(TDeblocage{9, D(1, 7, 2024), C(1), torAmortissement});
  EXPECT_FALSE(e.Egale(modifie));
  modifie.Tableau().ChargerDeblocage();
  modifie.Emp_Tx_Int = C(6.01);
  EXPECT_FALSE(e.Egale(modifie));

  // An unknown number keeps the fields.
  e.SetNumeroEmprunt("INCONNU");
  EXPECT_EQ(e.Emp_Objet, "Camion");
}

KEL_INSTANCIER_MAGASINS(EmpruntDossier);

}  // namespace
}  // namespace kel
