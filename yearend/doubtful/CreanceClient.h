// The doubtful receivable of one customer, without windows: its lines loaded into the work table TMP_CREANCE of
// DB_TEMP (the lines of its account in the books up to the end of the exercise, the assistant's own entries left
// out, and its supplementary lines), its receivable (type in N and N-1, accounts, provisions, motive), the totals
// and provisions worked out from the table, the irrecoverable selection, and the save that rewrites the stored
// receivable and its lines in one write block. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/KELTypes.h"
#include "yearend/doubtful/Creances.h"

namespace kel {

inline constexpr const char* NomTableTmpCreanceClient = "TMP_CREANCE";

// The receivable panel of a customer. Type: 0 "Douteuse", 1 "Irrécouvrable"; TypeNM1: 0 "Aucune", 1 "Douteuse".
struct TCreanceClient {
  int32_t TierCode = 0;
  std::string Compte, RaisonSociale;
  int32_t Type = 0, TypeNM1 = 0;
  std::string Cpt, CptDotation, CptReprise;
  Currency ProvOuv;
  bool Vir416 = false, ExtrDout = false;
  int32_t Motif = -1;  // CRM_NUMERO, -1 without motive
  std::string MotifLib;
  // Kept across the rewrite of the row.
  std::optional<int32_t> DaaId;
  bool DocInclusDa = false;
};

struct TTotauxCreance {
  Currency HTSelection, TTCSelection, HTTout, TTCTout, Provision, TauxPondere;
  Currency ProvCloture, Dotation, Reprise;
  bool EstDotation = true;  // the difference is an allowance (else a reversal)
};

// (Re)creates TMP_CREANCE empty.
void CreerTableTmpCreanceClient();
// The customer's lines into TMP_CREANCE (emptied first); the account is the third party's.
void ChargerEcrituresCreanceClient(int32_t TierCode);
// The receivable of the customer as stored, or the defaults of a customer without one.
TCreanceClient ChargerCreanceClient(int32_t TierCode, const TParamCompteCreances& Param);
// The receivable account the type calls for: the one given when it fits the type ("416..." for "Douteuse",
// "6541..." for "Irrécouvrable"), else the parameter's.
std::string CompteCreanceSelonType(const std::string& Compte, int32_t Type, const TParamCompteCreances& Param);
// The totals of every line of TMP_CREANCE, and the provisions from the opening provision.
TTotauxCreance CalculerTotauxCreance(Currency ProvOuv, int32_t Type);
// Every line that Filtre lets through (every line without one) and that is not another customer's becomes
// selected at the provision rate 0; other lines are left as they are.
void SelectionnerIrrecouvrable(const std::function<bool(int32_t LeCode, const std::string& LeType)>& Filtre = nullptr);
// Rewrites the customer's CREANCE row, its LE_CREANCE and LE_SUPPL rows from TMP_CREANCE; EGestion "Le type
// créance est invalide! (%d)" for a type N-1 index other than 0 and 1, before anything is written. A failure
// leaves the stored receivable as it was.
void EnregistrerCreanceClient(const TCreanceClient& Creance);

// The document of the customer's receivable as stored (DAA_ID -1 and no annual file without a row or a link).
struct TDocumentCreance {
  int32_t DaaId = -1;
  bool InclusDA = false;
};
TDocumentCreance DocumentCreanceClient(int32_t TierCode);
// Writes the document and its annual-file flag on the customer's receivable (nothing without a row: the window
// keeps them for the save that creates it).
void EcrireDocumentCreanceClient(int32_t TierCode, const TDocumentCreance& Document);

}  // namespace kel
