// The list's own work on a leasing contract, without its window: renumbering and copying a contract with the
// rows that hang on it, and deleting it with its leased assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

struct TLigneListeCreditBail {
  std::string Numero, Compte, Organisme, Objet;
  // 0 when not entered.
  TDateTime DateOrg = 0, DateRachat = 0;
  int32_t DaaId = -1;
  bool Cocher = false;
};

// The contracts of the type by number; with MasquerTermines those ended on or before the revision date left
// out (a contract without an end date stays).
std::vector<TLigneListeCreditBail> ChargerListeCreditBail(TTypeFinancement Type, bool MasquerTermines);
int32_t CompterCreditBailCoches(TTypeFinancement Type);
void BasculerCocheCreditBail(const std::string& Numero);
// An entry whose reference begins with the type's year-end reference ("ORI_RCRB" or "ORI_RLOF") is stored.
bool EcrituresCreditBailExistent(TTypeFinancement Type);
// Every generated entry and annex of the type's assistant; false when nothing was deleted.
bool SupprimerEcrituresCreditBail(TTypeFinancement Type);

bool CreditBailExiste(const std::string& Numero);
// The contract with its schedule, other elements, vehicle and second asset under the new number, the old
// number gone; all or nothing. EGestion "Ce numero existe déjà!" when the new number is taken.
void ModifierNumeroCreditBail(const std::string& Ancien, const std::string& Nouveau);
// A copy under the new number with its own schedule, elements, vehicle and second asset rows, but no leased
// asset; all or nothing. The same errors as the renumbering.
void DupliquerCreditBail(const std::string& Ancien, const std::string& Nouveau);
// The contract with its schedule, vehicle and second-asset rows, then its leased assets from the open
// fixed-asset register.
void SupprimerCreditBail(const std::string& Numero);

// The contract's link to a vehicle of the vehicle records, its own vehicle rows replaced; all or nothing.
// EGestion "Ce véhicule est déjà utilisé par un autre crédit bail." when another contract carries it.
void LierVehiculeCreditBail(const std::string& Numero, int32_t TvtsCode);
// The link and the contract's own vehicle rows gone; the vehicle records keep the vehicle.
void DelierVehiculeCreditBail(const std::string& Numero);
// The contract's linked document (CB_DAA_ID; -1: none), read and stored alone.
int32_t DocumentCreditBail(const std::string& Numero);
void EnregistrerDocumentCreditBail(const std::string& Numero, int32_t DaaId);
// The contracts not ended at the revision date (no end date, or one after it) as a condition on CREDIT_BAIL: those
// ChargerListeCreditBail keeps with MasquerTermines.
std::string ConditionCreditBailNonTermine();
// What the stored options no longer keep: the second-asset rows without two assets, the vehicle rows and link
// without a passenger car, the VAT rate without recoverable VAT.
void AppliquerOptionsCreditBail(const std::string& Numero);
// A contract of two distinct assets given its second-asset row when it has none, as the kind is applied on showing
// it; true when the row was added.
bool AjouterBiensDistinctsCreditBail(const std::string& Numero);

}  // namespace kel
