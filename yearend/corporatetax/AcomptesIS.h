// The date and rate rules of corporate tax shared by the computation, the instalment forms and the reduced-rate
// window: the instalment calendar of an exercise, the total of the instalments of the current exercise (from
// the key/value store IS_BDX of the revision base), the rate scale of an exercise, the split of the profit
// between the reduced normal rate and the full normal rate, the reduced-rate ceiling and its prorating, and
// the check of the dossier's rates against the firm's. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The corporate-tax scale of the year an exercise starts in.
enum class TBaremeCalculIS { tbc2016, tbc2017, tbc2018, tbc2019, tbc2020, tbc2021, tbcAPartir2022 };

// Due date of instalment Numero (1 .. 8) of the exercise starting DebutExercice (0: the current exercise's
// start) as "dd/mm/yyyy"; Decalage shifts the years of instalments 1 to 4 only. "--/--/----" outside 1 .. 8.
std::string DateAcompteIS(int32_t Numero, int32_t Decalage, TDateTime DebutExercice);

// The value of key Cle of IS_BDX, column Champ ("IB_VALEUR"), as a number; 0 when the key or its value is
// missing. EGestion "Valeur non numérique pour la clé %s : %s" for a value that is no number.
double LireValeurTableIS(const std::string& Cle, const std::string& Champ = "IB_VALEUR");
// Whether the IB_VALEUR of both keys are equal at four decimals (a missing key counts as 0).
bool ValeursTableISIdentiques(const std::string& Cle1, const std::string& Cle2);
// Base × rate / 100 rounded to the cent (a missing key counts as 0).
Currency MontantBaseTaux(const std::string& CleBase, const std::string& CleTaux, const std::string& Champ = "IB_VALEUR");
// The total, in whole euros, of the instalments of the current exercise: for each instalment due before the
// first instalment of the next exercise, the amount paid when entered and not above the amount due, else the
// amount due.
double TotalAcomptesExercice();

TBaremeCalculIS BaremeCalculISAnnee(int32_t Annee);
// The scale of the exercise Date belongs to for instalments: that of the next exercise once its first
// instalment is due, else the current one's.
TBaremeCalculIS BaremeCalculISDate(TDateTime Date);
TBaremeCalculIS BaremeCalculISDossier();

// The split of the profit taxable at normal rates: the part at the reduced normal rate and the part at the
// full normal rate, with both rates, for the scale Bareme (the dossier's rates when it is the dossier's
// scale, else the firm's); DateFin not 0 prorates the thresholds to the exercise's length.
struct TRepartitionIS {
  Currency BaseTauxNormalReduit, BaseTauxPlein;
  double TauxPlein = 0, TauxNormalReduit = 0;
};
TRepartitionIS RepartirBeneficeTaux(TBaremeCalculIS Bareme, TDateTime DateFin, Currency Base10, Currency BaseTauxReduit,
                                    Currency Resultat);

// The reduced-rate profit ceiling in euros: 42500 or 38120 (see the source).
int32_t PlafondTauxReduit(bool Anticipe, TDateTime DateFin);
// Montant prorated to the length of Debut .. Fin in months of 30 days (both ends included, a month's last day
// counting as its 30th), whole euros; a count of 365 or 366 days leaves it unchanged.
Currency PlafondProrataExercice(TDateTime Fin, TDateTime Debut, Currency Montant);

// Appends to Message the line of one rate that differs at two decimals (the message's heading first).
void AjouterEcartTaux(const std::string& Nom, Currency TauxDossier, Currency TauxCommun, std::string& Message);
// Whether a rate of the dossier's CALCUL_IMPOT differs from the firm's; Message: the differences.
bool ControlerTauxIS(std::string& Message);
// Copies the firm's rates compared by ControlerTauxIS into the dossier's row (appended when missing).
void MettreAJourTauxIS();

// This year when Aujourdhui is on or after JourMois ("dd/mm/") of this year, else last year.
int32_t AnneeLiasse(const std::string& JourMois, TDateTime Aujourdhui);

}  // namespace kel
