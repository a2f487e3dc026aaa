// What the entry engine and the importers use of the VAT returns: the account roots that carry a VAT rule
// (advances, services), whether VAT on receipts or payments is in use in the dossier, and the dossier's
// kind of VAT return. The dossier settings are read from the open dossier's PARAMETRE (lent by the
// accounting data module) and its regime from the commons' dossier record at each call. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "dossier/context/ParametresDossier.h"
#include "foundation/KELCodes.h"

namespace kel {

// The dossier's kind of VAT return.
enum class TTypeTVA : uint8_t { ttvaCA3 = 0, ttvaCA12 = 1, ttvaCA12A = 2, ttvaNull = 3 };

// Advances from customers (4191...), advances to suppliers (4091...).
bool EstCompteAcompteClient(const std::string& Compte);
bool EstCompteAcompteFournisseur(const std::string& Compte);
// Service revenue (EstComptePrestations, foundation/KELCodes.h): roots 704, 706, 7094, 7096, 44589. Service
// purchase: roots 604, 61, 62.
bool EstCompteAchatPrestations(const std::string& Compte);

// At least one active customer (C...) / supplier (F...) account of the dossier has VAT type "E" (VAT on
// receipts): CPT_ACT "O" and CPT_TYPE_TVA "E" in COMPTE of "DB_D_COMPTA".
bool ExisteClientTVAEncaissement();
bool ExisteFournisseurTVAEncaissement();

// The dossier options PAR_SAISIE_ENC_CLIENT (SaisieEncaissementsClients, dossier/context/ParametresDossier.h)
// and PAR_SAISIE_ENC_FOURN (Booleans).
bool SaisieDecaissementsFournisseurs();

// From the open dossier's VAT regime DOS_REG (trimmed): "ST" ttvaCA12, "AST" or "ADT" ttvaCA12A, any other
// ttvaCA3.
TTypeTVA TypeTVADossier();

}  // namespace kel
