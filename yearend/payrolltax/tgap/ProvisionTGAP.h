// The pollution tax's provision of the revision period: up to three lines, one per calendar year the period
// touches, each with its yearly total, the months of the year in the period and the prorated amount, kept in
// TGAP_PROVISION (DB_D_REVISION, one row per year); and the accrued-charge entry "ORI_RTAP" of the shown lines,
// generated without preview by the automatic generation of the year-end control.
//
// Main thread, a dossier open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;
class TORIGenRetour;

inline constexpr const char* ReferenceEcrTGAP = "ORI_RTAP";

struct TLigneProvisionTGAP {
  int32_t Annee = 0;
  Currency Total;
  int32_t NbMois = 12;
  Currency Prorata;
};

// Months x total / 12, rounded half away from zero to a whole unit.
Currency CalculerProvisionProrataTGAP(Currency Total, int32_t NbMois);

// The calendar years of the shown lines: from the start of exercise N+1 after the exercise end (else of N) up to
// the revision date's year, three at most.
std::vector<int32_t> AnneesProvisionTGAP();
// The shown lines as stored; a year without row gets one (total 0, 12 months, provision 0).
std::vector<TLigneProvisionTGAP> ChargerProvisionsTGAP();
// The lines stored back (total, months, provision) for the years that have a row.
void EnregistrerProvisionsTGAP(const std::vector<TLigneProvisionTGAP>& Lignes);

// The charge and payable accounts (TGAP_PARAM, dossier over firm on the dossier's chart), padded; "" when not set.
struct TComptesTGAP {
  std::string Charge, APayer;
};
TComptesTGAP LireComptesTGAP();
// The roots of the charge (APayer false) or payable accounts: the firm's of the row of the dossier's chart, the
// dossier's over it; the dossier's written empty when equal to the firm's.
std::string RacinesCabinetTGAP(bool APayer);
std::string RacinesDossierTGAP(bool APayer);
void EnregistrerRacinesTGAP(bool APayer, const std::string& Racines);

// Why the entry cannot be made, "" when it can: the charge account, the payable account (the later message wins),
// then no line with a provision.
std::string VerificationEcritureTGAP(const TComptesTGAP& Comptes, const std::vector<TLigneProvisionTGAP>& Lignes);
// The pending entry: for each line whose provision is not 0, a debit on the charge account and a credit with the
// annex on the payable account, labelled "TGAP <year> à payer ".
void PreparerEcritureTGAP(TGenererEcritureAssistant& Gen, const TComptesTGAP& Comptes, const std::vector<TLigneProvisionTGAP>& Lignes);
// The automatic generation; the caller owns the result.
std::unique_ptr<TORIGenRetour> GenererEcritureTGAPAuto(bool SaisieAnaAuto);

}  // namespace kel
