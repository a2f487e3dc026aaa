// The loan's formulas by themselves (payment, rate, duration, nominal) and the lists of a schedule's lines.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;
using test_emprunt::D;

TEST(FormulesEmprunt, EcheanceConstante) {
  TEmprunt e;
  EXPECT_EQ(e.CalculerRemboursementEcheance(C(120000), 0, 120, 12), C(1000));
  EXPECT_EQ(e.CalculerRemboursementEcheance(C(100000), 0.06, 60, 12), C(1933.2802));
  EXPECT_EQ(e.CalculerRemboursementEcheance(C(100000), 0.06, 0, 12), Currency());
  EXPECT_EQ(e.CalculerRemboursementEcheance(C(100000), 0.06, 60, 0), Currency());
  // Paid in advance: the payment in arrears discounted by one period, at every rate.
  for (double taux : {0.01, 0.06, 0.155}) {
    e.Emp_Echoir = false;
    const double terme = e.CalculerRemboursementEcheance(C(50000), taux, 84, 12).EnDouble();
    e.Emp_Echoir = true;
    EXPECT_NEAR(e.CalculerRemboursementEcheance(C(50000), taux, 84, 12).EnDouble(), terme / (1 + taux / 12), 0.0001)
        << taux;
  }
  // Without arguments: the three rates together on the loan's own values.
  TEmprunt f;
  f.Emp_Mt_Nominal = C(100000);
  f.Emp_Duree = 20;
  f.Emp_Periodicite = tpTrimestrielle;
  f.Emp_Tx_Int = C(4);
  f.Emp_Tx_Assur = C(1.5);
  f.Emp_Tx_Com = C(0.5);
  EXPECT_EQ(f.CalculerRemboursementEcheance(), f.CalculerRemboursementEcheance(C(100000), 0.06, 20, 4));
  EXPECT_EQ(f.NbRemboursementAn(), 4);
  EXPECT_NEAR(f.CalculerTauxPeriodiqueInteret(), 1, 1e-12);
  EXPECT_NEAR(f.CalculerTauxEquivalentInteret(), 4.060401, 1e-6);
}

TEST(FormulesEmprunt, TauxDureeEtNominalRetrouves) {
  TEmprunt e;
  EXPECT_NEAR(e.CalculerTauxAnnuel(C(100000), C(1933.28), 60, 12), 0.06, 0.0001);
  // Beyond 100 % a year, or below the payment at no rate: not found.
  EXPECT_EQ(e.CalculerTauxAnnuel(C(100000), C(60000), 12, 12), 0);
  EXPECT_EQ(e.CalculerTauxAnnuel(C(100000), C(10), 12, 12), 0);
  e.Emp_Mt_Nominal = C(100000);
  e.Emp_Mt_Vers_Const = C(1933.28);
  e.Emp_Duree = 60;
  EXPECT_NEAR(e.CalculerTauxAnnuel(), 0.06, 0.0001);

  struct TCas {
    double Nominal, Echeance, Taux;
    int32_t Nb, Duree;
  };
  for (const TCas& c : std::vector<TCas>{
           {100000, 1933.29, 0.06, 12, 60},
           {100000, 1933.27, 0.06, 12, 61},
           // Less than the interest of a period: never amortised within 1200 payments.
           {100000, 400, 0.06, 12, 0},
           // A start already at 1200 payments.
           {1200000, 1000, 0.0001, 12, 0},
           {100000, 1933.28, 0, 12, 0},
           {0, 1933.28, 0.06, 12, 0},
           {100000, 0, 0.06, 12, 0},
           {100000, 1933.28, 0.06, 0, 0},
       })
    EXPECT_EQ(e.CalculerDuree(C(c.Nominal), C(c.Echeance), C(c.Taux), c.Nb), c.Duree) << c.Nominal << " " << c.Echeance;

  EXPECT_NEAR(e.CalculerMontantNominal(C(1933.28), C(0.06), 60, 12).EnDouble(), 100000, 0.01);
  EXPECT_EQ(e.CalculerMontantNominal(C(1933.28), Currency(), 60, 12), Currency());
}

TEST(ListesEmprunt, LectureHorsLimitesEtComparaison) {
  TListeAmort l;
  TLigneAmort a;
  a.Am_Mt_Int = C(5);
  l.Ajouter(a);
  EXPECT_EQ(l.Lire(1).Am_Mt_Int, Currency());
  EXPECT_EQ(l.Lire(-1).Am_Type, teaAmortissement);
  a.Am_Mt_Int = C(7);
  l.Modifier(a);
  EXPECT_EQ(l.Lire(0).Am_Mt_Int, C(7));
  a.Am_Numero = 1;
  EXPECT_THROW(l.Modifier(a), EGestion);

  TListeDeblocage x, y;
  x.Ajouter(TDeblocage{1, D(1, 2, 2024), C(10), torEcheance});
  y.Ajouter(TDeblocage{1, D(1, 2, 2024), C(10), torDuree});
  EXPECT_FALSE(x.Egale(y));
  EXPECT_THROW(x.Lire(1), EGestion);
}

}  // namespace
}  // namespace kel
