// The balance statement 2572 of the corporate income tax, without windows: its statement year and pages, the
// keys of the key/value store IS_BDX that its pages merge (created for a page's fields, written only when
// they exist), the keys of the computation, the dates it carries, and the check before its EDI payment.
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/tax/CalculIS.h"

namespace kel {

// The statement year on Aujourdhui: this year from 2 March on, else the previous one.
int32_t AnneeReleve2572(TDateTime Aujourdhui);
// The layout files of the statement of that year ("2572_P1.VRE", ...).
std::vector<std::string> PagesReleve2572(int32_t Annee);
inline constexpr const char* PageRecap2572 = "2572R.VRE";

// Appends an IS_BDX row for each key that has none.
void InitialiserClesIS_BDX(const std::vector<std::string>& Cles);
// Sets column Colonne ("IB_VALEUR" or "IB_TEXTE") of key Cle when the key exists; otherwise nothing. Whether
// it was written.
bool EcrireCleIS_BDX(const std::string& Cle, const std::string& Colonne, const std::string& Texte);
bool CleExisteIS_BDX(const std::string& Cle);
// IB_TEXTE of the key, empty when it is missing.
std::string LireTexteIS_BDX(const std::string& Cle);
// IB_VALEUR of the key as text, empty when it is missing or has none.
std::string LireValeurTexteIS_BDX(const std::string& Cle);

// The 15th of the fourth month after the exercise end's month, "dd/mm/yyyy".
std::string DateRenvoi2572(TDateTime FinExercice);
// "1" when the exercise ends on 31/12/2021 or 31/12/2022 and at least 367 whole days separate its start and end.
std::string PlusDouzeMoisClos3112(TDateTime Debut, TDateTime Fin);

// Writes the keys of the computation (bases and rates, allowance, contribution, dates, dossier, instalments,
// exemption) for statement year Annee under the scale Bareme.
void EcrireClesCalcul2572(const TDonneesIS& Donnees, const TResultatIS& Resultat, int32_t Annee, TBaremeCalculIS Bareme);
// Writes the five tax-office keys from the firm's recipient of the dossier's PAR_ID_CDI; nothing without one.
void EcrireClesCentreImpots2572();
// After the preview (statement years after 2014): a positive MT_TOT_A_PAYER clears the future-payment keys, a
// positive MT_EXCEDENT the refund keys; a missing key: its message "Champ \"%s\" non trouvé !".
std::string ApresApercu2572(int32_t Annee);

// The 23 credit groupings of the statement, computed into TMP_IS_CREDIT_IMPOT (dropped first) for the exercise start
// and the revision date (the exercise end when none), the forms year.
inline constexpr const char* TableCredits2572 = "TMP_IS_CREDIT_IMPOT";
const std::vector<std::string>& RegroupementsCredits2572();
void CalculerCredits2572();
// A credit grouping's value: the extra-accounting value of its statistic code (column 0, revision month) when set,
// else its computed N; 0 when absent from the table. Calcule: whether the table holds it.
Currency ValeurCredit2572(const std::string& Code, bool* Calcule = nullptr);
// A group parent's credit line (three-letter code): the one extra-accounting row "SC58CG°..26.." whose label begins
// with the code and " -" gives, by its characters 12 and 13 (n), the EC_V0 of its 11 first characters and n + 10;
// 0 when none or several match.
Currency MontantCreditGroupe2572(const std::string& Code);
// Writes the credit keys from the computed groupings (the parent of an integrated group from its lines).
void EcrireClesCredits2572();

// The refusal of the EDI payment for the statement year, or "": an alphanumeric SIREN, a statement of that
// year not computed.
std::string RefusPaiementEDI2572(const std::string& Siren, int32_t Annee);
// The amount to pay of the last statement; EGestion "Clé de fusion \"MT_TOT_A_PAYER\" non trouvé !" without it.
Currency MontantAPayer2572();

}  // namespace kel
