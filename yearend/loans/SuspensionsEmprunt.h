// The rules of a loan's payment suspensions, without their windows: the months a suspension may start in, the
// overlap of two suspensions (their whole spans), and the start after the first payment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/loans/Emprunt.h"

namespace kel {

// The months of the payments of the loan's periodicity from the month of its first payment, as two digits in
// order ("01" to "12" for a monthly loan).
std::vector<std::string> MoisProposesSuspension(int32_t Periodicite, TDateTime PremierVersement);

// A suspension of Nb payments from the first day of Mois/Annee covers Nb periods of MoisParPeriode months; two
// overlap when one of their spans meets the other, one enclosing the other included.
bool SuspensionsSeChevauchent(const TSuspension& A, const TSuspension& B, int32_t MoisParPeriode);
// The first suspension of Autres (another code than Suspension's) that overlaps it; null when none.
const TSuspension* SuspensionChevauchee(const TSuspension& Suspension, const std::vector<TSuspension>& Autres,
                                        int32_t MoisParPeriode);
// Every suspension starts after the month of the first payment (true without first payment date).
bool SuspensionsApresPremierVersement(const std::vector<TSuspension>& Suspensions, TDateTime PremierVersement);

// The loan's suspensions by year and month.
std::vector<TSuspension> LireSuspensions(const std::string& Numero);
enum TControleSuspension : uint8_t {
  tcsValide,           // posted
  tcsAnnulee,          // no month, year or payments: cancelled without a word
  tcsChevauchement,    // cancelled after "La suspension est sur une période déjà suspendue !"
};
TControleSuspension ControlerSuspension(const TSuspension& Suspension, const std::vector<TSuspension>& Autres,
                                        int32_t MoisParPeriode);
// Writes the loan's suspension (a new one numbered after the table's highest code when Code is 0); its code.
int32_t EnregistrerSuspension(const std::string& Numero, const TSuspension& Suspension);
void SupprimerSuspension(int32_t Code);
// The message that keeps the suspensions' window open; empty when it may close.
std::string ControlerFermetureSuspensions(const std::vector<TSuspension>& Suspensions, TDateTime PremierVersement);

// One suspension asked of a loan in a batch.
struct TDemandeSuspension {
  std::string Numero;
  TDateTime PremierVersement = 0;
  int32_t Periodicite = 0;
  TSuspension Suspension;  // Annee, Mois (0 when not chosen), Nb_Echeances, Assurance, Commission, Option
};

// The loans a batch may suspend: every loan with a first payment date, by number, each asked for one payment
// with its insurance and commission, month not chosen.
std::vector<TDemandeSuspension> EmpruntsSuspensionEnLot();
// One line per failed request (its first failed rule), each beginning "Emprunt N° " and the loan number.
std::vector<std::string> ControlerSuspensionsEnLot(const std::vector<TDemandeSuspension>& Demandes);
// Writes every request (all or none), then builds each loan's schedule again. No request: the warning and false;
// any failed request: the error list, nothing written and false.
bool EnregistrerSuspensionsEnLot(const std::vector<TDemandeSuspension>& Demandes);

}  // namespace kel
