// The reduced-activity relief rules without a dossier: the three layouts by exercise and revision date, the relief of
// the bases and assessment with its share, no relief for equal bases nor for a base N-1 of 0, the entry wordings and
// what is booked.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "yearend/cet/DegrevementActiviteCET.h"

namespace kel {
namespace {

Currency MontantDA(double M) { return Currency::DepuisDouble(M); }

TEST(RegleDegrevementActivite, DispositionsParExerciceEtRevision) {
  // A civil exercise: year N only, masks 5 and 10.
  TDispositionDegrevAct d = DispositionDegrevAct(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), EncodeDate(2024, 9, 30));
  EXPECT_TRUE(d.MillesimeN);
  EXPECT_FALSE(d.MillesimeN_1);
  EXPECT_EQ(d.LibelleBoxN, "Provision 2024 du 01/01/2024 au 30/09/2024");
  EXPECT_EQ(d.ColonneMasquer, 5);
  EXPECT_EQ(d.ColonneMasquerAvis, 10);
  // 01/07/2023 - 30/06/2024 revised on 31/12/2023: N-1 alone, masks 7 and 11.
  d = DispositionDegrevAct(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30), EncodeDate(2023, 12, 31));
  EXPECT_TRUE(d.MillesimeN_1);
  EXPECT_FALSE(d.MillesimeN);
  EXPECT_EQ(d.LibelleBoxN_1, "Dégrèvement 2023");
  EXPECT_EQ(d.AnneeEcrN_1, "2023");
  EXPECT_EQ(d.ColonneMasquer, 7);
  EXPECT_EQ(d.ColonneMasquerAvis, 11);
  // The same revised on 30/06/2024: both, N-1 whole.
  d = DispositionDegrevAct(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30), EncodeDate(2024, 6, 30));
  EXPECT_TRUE(d.MillesimeN_1 && d.MillesimeN);
  EXPECT_FALSE(d.AffichageProratiserN_1);
  EXPECT_EQ(d.LibelleBoxN_1, "Dégrèvement 2023");
  EXPECT_EQ(d.LibelleBoxN, "Provision 2024 du 01/01/2024 au 30/06/2024");
  EXPECT_EQ(d.ColonneMasquer, 0);
}

TEST(RegleDegrevementActivite, DegrevementEtPart) {
  TCalculDegrevAct c = CalculerDegrevAct(MontantDA(100000), MontantDA(80000), MontantDA(5000), "2023", "2024", "2023", true, 6);
  EXPECT_EQ(c.Montant, MontantDA(1000));
  EXPECT_EQ(c.PartExercice, MontantDA(500));
  EXPECT_EQ(c.Resultat, "La variation (2023 - 2024) est négative, il y a un dégrèvement à calculer.");
  const auto m = [](double V) { return KELFormater::Nombre(MontantDA(V), ktcMonnetaire); };
  EXPECT_EQ(c.Formule, "Montant du dégrèvement au titre de 2023 : " + m(5000) + " - (" + m(5000) + " * " + m(80000) + " / " + m(100000) +
                           ") = " + m(1000));
  // 7 months: 583.33 on the frame, 583.3333 on the print, whose formula has a blank after the year.
  EXPECT_EQ(CalculerDegrevAct(MontantDA(100000), MontantDA(80000), MontantDA(5000), "", "", "", true, 7).PartExercice, MontantDA(583.33));
  c = CalculerDegrevAct(MontantDA(100000), MontantDA(80000), MontantDA(5000), "", "", "2023", true, 7, true);
  EXPECT_EQ(c.PartExercice, MontantDA(583.3333));
  EXPECT_EQ(c.Formule.rfind("Montant du dégrèvement au titre de 2023 " + m(5000) + " - (", 0), 0u) << c.Formule;
  // Not prorated: the whole relief; 0 months: 0.
  EXPECT_EQ(CalculerDegrevAct(MontantDA(100000), MontantDA(80000), MontantDA(5000), "", "", "", false, 0).PartExercice, MontantDA(1000));
  EXPECT_EQ(CalculerDegrevAct(MontantDA(100000), MontantDA(80000), MontantDA(5000), "", "", "", true, 0).PartExercice, MontantDA(0));
  // Equal bases: reported positive, no relief.
  c = CalculerDegrevAct(MontantDA(80000), MontantDA(80000), MontantDA(5000), "2023", "2024", "2023", true, 12);
  EXPECT_EQ(c.Montant, MontantDA(0));
  EXPECT_EQ(c.Resultat, "La variation (2023 - 2024) est positive, il n'y a pas de dégrèvement à calculer.");
  EXPECT_TRUE(c.Formule.empty());
  // A base N-1 of 0 cannot fall: no relief and no division.
  EXPECT_EQ(CalculerDegrevAct(MontantDA(0), MontantDA(0), MontantDA(5000), "", "", "", true, 12).Montant, MontantDA(0));
  // The year of the formula of N-1.
  EXPECT_EQ(AnneeFormuleDegrevActN_1(2024, 2024), "2024");
  EXPECT_EQ(AnneeFormuleDegrevActN_1(2021, 2024), "2023");
  EXPECT_EQ(AnneeFormuleDegrevActN_1(2020, 2024), "");
}

TEST(RegleDegrevementActivite, LibellesEtEcrituresAPasser) {
  EXPECT_EQ(LibelleEcritureDegrevAct(false, "2024"), "Provision CFE 2024 dégrèv. activité ");
  EXPECT_EQ(LibelleEcritureDegrevAct(true, "2024"), "Dégrèv. CFE 2024 réduct. activité ");
  TDispositionDegrevAct deux;
  deux.MillesimeN_1 = deux.MillesimeN = true;
  TReservationDegrevAct r = ReservationDegrevAct(deux, MontantDA(0), MontantDA(0), true);
  EXPECT_EQ(r.Message, "Il n'y a pas d'écriture à générer !");
  r = ReservationDegrevAct(deux, MontantDA(0), MontantDA(500), false);
  EXPECT_FALSE(r.N_1);
  EXPECT_TRUE(r.N);
  EXPECT_FALSE(r.DegrevementN);  // provision wording before the year end
  EXPECT_TRUE(r.AnneeN.empty());
  TDispositionDegrevAct n;
  n.MillesimeN = true;
  n.AnneeEcrN = "2024";
  r = ReservationDegrevAct(n, MontantDA(0), MontantDA(500), true);
  EXPECT_TRUE(r.N && r.DegrevementN);
  EXPECT_EQ(r.AnneeN, "2024");
  EXPECT_EQ(ReservationDegrevAct(n, MontantDA(300), MontantDA(0), true).Message, "Il n'y a pas d'écriture à générer !");
}

}  // namespace
}  // namespace kel
