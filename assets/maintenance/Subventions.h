// The selections and figures of the investment-subsidy prints (SUB_EQUIP and SUB_ETAL of the revision base
// DB_D_REVISION, the assets of DB_D_IMMO): the list, the characteristics sheet and the follow-up of the take-back
// into income (earlier years, share of the period, cumulative amount, remainder).
//
// A range applies only when both its bounds are given; bounds are inclusive; values reach SQL as parameters.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TSubvention {
  std::string Code, Objet, Organisme, CptSubvention, CptCapitaux, CptProduit, ImNum, Mode, Commentaire;
  Currency Montant, Coeff, Taux;
  double Duree = 0;
  TDateTime Octroi = 0, Versement = 0, DebutReprise = 0, FinReprise = 0;
  bool CreditBail = false;
  // The asset's label and account, empty when the asset is not stored.
  std::string ImLib, ImNpci;
  bool ImmoTrouvee = false;
};

struct TSelectionListeSubventions {
  bool TriParCompte = false, Cedees = false, Acquises = false;
  std::string CodeDeb, CodeFin, CptDeb, CptFin;
};
// The subsidies of the list, in account then number order when sorted by account, else number order.
std::vector<TSubvention> SubventionsListe(const TSelectionListeSubventions& Selection);

// The subsidies of the characteristics sheet, in number order.
std::vector<TSubvention> SubventionsCaracteristiques(const std::string& CodeDeb, const std::string& CodeFin);

struct TSelectionSuiviSubventions {
  bool TriParCompte = false;
  std::string CptDeb, CptFin;
  // Take-back start range; 0 not set.
  TDateTime DateDeb = 0, DateFin = 0;
};

struct TSuiviSubvention {
  Currency Anterieurs, Reprise, Cumul, Reste;
};

struct TLigneSuiviSubvention {
  TSubvention Subvention;
  TSuiviSubvention Suivi;
};

// The subsidies still taken back in the exercise, with their follow-up figures, ordered by the asset's
// account, asset and number when sorted by account, else by asset and number.
std::vector<TLigneSuiviSubvention> SubventionsSuivi(const TSelectionSuiviSubventions& Selection);

// The take-back rows of a subsidy.
struct TEtalementSubvention {
  int32_t Annee = 0;
  Currency Montant;
};
// Every subsidy's take-back rows, by number, in year order.
std::map<std::string, std::vector<TEtalementSubvention>> EtalementsSubventions();
// The subsidies of the spreading plan: those still taken back at the exercise's start (end of take-back on or
// after it), within the code and account ranges; in account then number order when sorted by account, else
// number order. The disposed and acquired flags of the selection do not apply.
std::vector<TSubvention> SubventionsPlanEtalement(const TSelectionListeSubventions& Selection);
// The first day of the period followed: the day after the exercise's end when the revision date lies after
// it, else the exercise's start.
TDateTime DebutPeriodeSuivi(TDateTime DebutEx, TDateTime FinEx, TDateTime Revision);
// The follow-up figures of a subsidy for the exercise DebutEx .. FinEx at the revision date.
TSuiviSubvention CalculerSuiviSubvention(Currency Montant, const std::vector<TEtalementSubvention>& Etalement,
                                         TDateTime DebutEx, TDateTime FinEx, TDateTime Revision);

}  // namespace kel
