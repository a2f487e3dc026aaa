// The contract form's rules: the date cascade from the origin date, the end date from the duration, the date
// checks in their order, an other element's checks and the completeness check listing every missing point.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Conversions.h"
#include "yearend/leasing/ControleCreditBail.h"

namespace kel {
namespace {

// Takes day, month, year, the order in which the cases read, and turns it round for EncodeDate.
TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }

// A monthly contract of 36 rents from 15/03/2024 on the 5th, its dates as the cascade leaves them.
TSaisieCreditBail Saisie() {
  TSaisieCreditBail s;
  s.Compte = "61220000";
  s.Periodicite = 0;
  s.Duree = 36;
  s.JourEch = 5;
  s.DateOrg = D(15, 3, 2024);
  // The completeness test starts from this contract and expects it accepted as it stands, so a
  // missing rent here would add a point to its list.
  s.MtOrg = s.Redevance = s.Loyer = Currency::DepuisDouble(100);
  // Fills the end date 15/03/2027, the second due date 05/04/2024 and the first period's end
  // 04/04/2024. EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
  // that returns a value.
  EXPECT_TRUE(RecalculerDepuisDuree(s).Accepte());
  return s;
}

TEST(ControleCreditBail, CascadeDesDates) {
  struct TCas {
    TDateTime Origine;
    int32_t Periodicite, Duree, Jour;
    TDateTime Rachat, Ech2, PerFin;
  };
  // In these rows the first period ends the day before the second due date or the day before one
  // full period from the origin, whichever comes first. With day 31 from 15/01/2025, the due date
  // is capped to 28/02/2025 but the period still ends on 14/02/2025. Periodicity 1 counts three
  // months a rent: 8 rents give 24 months, hence 15/01/2026.
  const TCas cas[] = {
      {D(15, 3, 2024), 0, 36, 5, D(15, 3, 2027), D(5, 4, 2024), D(4, 4, 2024)},
      {D(15, 3, 2024), 0, 36, 15, D(15, 3, 2027), D(15, 4, 2024), D(14, 4, 2024)},
      {D(15, 1, 2025), 0, 36, 31, D(15, 1, 2028), D(28, 2, 2025), D(14, 2, 2025)},
      {D(15, 1, 2024), 1, 8, 15, D(15, 1, 2026), D(15, 4, 2024), D(14, 4, 2024)},
      // One rent: the due day's date after the end date gives way to one period later.
      {D(15, 1, 2024), 0, 1, 31, D(15, 2, 2024), D(15, 2, 2024), D(14, 2, 2024)},
  };
  for (const TCas& k : cas) {
    SCOPED_TRACE(k.Jour);
    TSaisieCreditBail s;
    s.Periodicite = k.Periodicite;
    s.Duree = k.Duree;
    s.JourEch = k.Jour;
    s.DateOrg = k.Origine;
    ASSERT_TRUE(RecalculerDepuisDuree(s).Accepte());
    EXPECT_EQ(s.DateRachat, k.Rachat);
    EXPECT_EQ(s.DateEch1, k.Origine);
    EXPECT_EQ(s.PerDeb, k.Origine);
    EXPECT_EQ(s.DateEch2, k.Ech2);
    EXPECT_EQ(s.PerFin, k.PerFin);
    // What the cascade leaves must pass the date checks untouched. The single rent has its second
    // due date equal to the end date, 15/02/2024, so equality is accepted.
    EXPECT_TRUE(ControlerDates(s).Accepte()) << ControlerDates(s).Message;
  }
  // No periodicity: the end date stays the origin date.
  EXPECT_EQ(CalculerDateFin(-1, 8, D(15, 1, 2024)), D(15, 1, 2024));
  // CalculerDateFin takes a duration of 0 and adds nothing; the refusal belongs to
  // RecalculerDepuisDuree.
  EXPECT_EQ(CalculerDateFin(0, 0, D(15, 1, 2024)), D(15, 1, 2024));
}

// A due day that forms no date, or a duration of 0: refused and no date touched.
TEST(ControleCreditBail, JourOuDureeInvalideNeChangeAucuneDate) {
  for (int32_t jour : {0, 32, -1}) {
    TSaisieCreditBail s = Saisie();
    const TSaisieCreditBail avant = s;
    s.JourEch = jour;
    // The origin moves too, so a cascade that ran despite the bad day would give an end date of
    // 01/01/2028 and be noticed.
    s.DateOrg = D(1, 1, 2025);
    TResultatControle r = RecalculerDepuisDuree(s);
    EXPECT_EQ(r.Message, " - Le jour de l'échéance n'est pas valide.");
    EXPECT_EQ(r.Champ, tccJourEch);
    EXPECT_EQ(s.DateRachat, avant.DateRachat);
    EXPECT_EQ(s.DateEch2, avant.DateEch2);
    EXPECT_EQ(s.PerFin, avant.PerFin);
  }
  TSaisieCreditBail s = Saisie();
  s.Duree = 0;
  TResultatControle r = RecalculerDepuisDuree(s);
  EXPECT_EQ(r.Message, "La durée de la location financière ne peux être égale à 0");
  EXPECT_EQ(r.Champ, tccDuree);
  // The origin is unchanged here, but 0 rents would have brought the end date back to 15/03/2024.
  EXPECT_EQ(s.DateRachat, D(15, 3, 2027));
}

TEST(ControleCreditBail, ControlesDesDatesDansLeurOrdre) {
  struct TCas {
    const char* Nom;
    // A lambda without capture converts to this plain function pointer, so each row carries its
    // own change to a valid contract.
    void (*Changer)(TSaisieCreditBail&);
    TTypeFinancement Type;
    std::string Message;
    TChampCreditBail Champ;
  };
  // Some rows break two rules, and the message expected fixes which check answers first. In
  // "premiere apres deuxieme" the second due date becomes 14/03/2024, before the first due date
  // and also before the period's end of 04/04/2024: the due dates are reported, not the period. An
  // empty end date likewise reports the origin check, although the second due date is then after
  // it.
  const TCas cas[] = {
      {"rachat vide", [](TSaisieCreditBail& s) { s.DateRachat = 0; }, tfCreditBail,
       "La date de rachat est inférieure à la date d'origine.", tccDateRachat},
      {"un jour de plus", [](TSaisieCreditBail& s) { s.DateRachat += 1; }, tfLocationFinanciere,
       "La différence de mois entre votre date d'origine et votre date de fin de contrat ne correspond pas avec la durée !",
       tccDuree},
      {"sans origine", [](TSaisieCreditBail& s) { s.DateOrg = 0; s.DateRachat += 1; s.DateEch1 = 0; s.PerDeb = 0; },
       tfCreditBail, "", tccAucun},
      {"premiere avant origine", [](TSaisieCreditBail& s) { s.DateEch1 -= 1; }, tfCreditBail,
       "La date de première échéance est inférieure à la date d'origine", tccDateEch1},
      {"deuxieme apres rachat", [](TSaisieCreditBail& s) { s.DateEch2 = s.DateRachat + 1; }, tfCreditBail,
       "La date de deuxième échéance est supérieure à la date de fin de rachat ", tccDateEch2},
      {"premiere apres deuxieme", [](TSaisieCreditBail& s) { s.DateEch2 = s.DateEch1 - 1; s.DateEch1 = s.DateOrg; },
       tfCreditBail, "La date de première échéance est supérieure à la date de deuxième échéance.", tccDateEch2},
      {"periode inversee", [](TSaisieCreditBail& s) { s.PerFin = s.PerDeb - 1; }, tfCreditBail,
       "La date de début de la période est supérieur à la date de fin de la période.", tccPerFin},
      {"periode apres deuxieme", [](TSaisieCreditBail& s) { s.PerFin = s.DateEch2 + 1; }, tfCreditBail,
       "La date de fin de la période est supérieure à la date de deuxième échéance.", tccPerFin},
  };
  for (const TCas& k : cas) {
    SCOPED_TRACE(k.Nom);
    TSaisieCreditBail s = Saisie();
    s.Type = k.Type;
    k.Changer(s);
    const TResultatControle r = ControlerDates(s);
    EXPECT_EQ(r.Message, k.Message);
    EXPECT_EQ(r.Champ, k.Champ);
  }
}

TEST(ControleCreditBail, AutreElement) {
  const Currency zero, un = Currency::DepuisDouble(1), moins = Currency::DepuisDouble(-1);
  // Colonne counts from 0 in argument order, and a label made of a space counts as empty.
  EXPECT_EQ(ControlerAutreElement(" ", "615", zero, un, zero).Colonne, 0);
  EXPECT_EQ(ControlerAutreElement("Entretien", "", zero, un, zero).Colonne, 1);
  EXPECT_EQ(ControlerAutreElement("Entretien", "615", moins, un, zero).Colonne, 2);
  const TResultatControle r = ControlerAutreElement("Entretien", "615", zero, zero, zero);
  EXPECT_EQ(r.Message, "Dans \"Autres éléments\", au moins un des deux montants doit être renseigné !");
  // With both amounts at zero, the column given is that of the first one.
  EXPECT_EQ(r.Colonne, 3);
  EXPECT_TRUE(ControlerAutreElement("Entretien", "615", zero, zero, un).Accepte());
}

TEST(ControleCreditBail, PointsManquantsListesEnsemble) {
  EXPECT_TRUE(ControlerCaracteristiques(Saisie()).Accepte());
  TSaisieCreditBail s = Saisie();
  // The type changes while the account stays 61220000, which is enough to break the rule on its
  // root.
  s.Type = tfLocationFinanciere;
  s.Loyer = Currency();
  s.Monnaie = "";
  s.JourEch = 40;
  const TResultatControle r = ControlerCaracteristiques(s);
  // The points come in the order of the checks, not of the changes above, and each ends with a
  // carriage return, the last included.
  EXPECT_EQ(r.Message,
            "Avant de continuer veuillez vérifier le ou les points suivants: \r"
            " - La racine du compte de la location financière doit être 613.\r"
            " - Le jour de l'échéance n'est pas valide.\r"
            " - La monnaie n'est pas renseignée.\r"
            " - La valeur du loyer n'est pas renseignée.\r");
  // The message lists all the points but Champ holds only the first, so correcting the account
  // moves it to the due day.
  EXPECT_EQ(r.Champ, tccCompte);
  s.Compte = "61300000";
  EXPECT_EQ(ControlerCaracteristiques(s).Champ, tccJourEch);
}

TEST(ControleCreditBail, AssuranceDesParametresEnregistreeVide) {
  // The account is compared without its surrounding spaces. One equal to the settings is stored
  // empty, which leaves the contract to fall back on the settings.
  EXPECT_EQ(CompteAssuranceAEnregistrer(" 61610000 ", "61610000"), "");
  EXPECT_EQ(CompteAssuranceAEnregistrer("61620000", "61610000"), "61620000");
}

}  // namespace
}  // namespace kel
