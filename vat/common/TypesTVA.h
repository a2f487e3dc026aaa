// The types of the VAT subsystem that its neighbours share (the entry engine's VAT splits among them): form
// type, VAT nature and side, receipts or payments, the taxable person's place in a group, the small code and
// total tables and the VAT transfer settings records. Declarations only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The dossier's VAT return form: monthly or quarterly (CA3), annual simplified (CA12), annual agricultural
// (CA12A). As an argument, ttvaNull stands for the open dossier's own form type.
enum class TTypeTVA : uint8_t { ttvaCA3 = 0, ttvaCA12 = 1, ttvaCA12A = 2, ttvaNull = 3 };
// VAT due on debits (invoicing) or on receipts (settlement).
enum class TNatureTVA : uint8_t { ntDebit = 0, ntEncaissement = 1 };
// The VAT side an analysis covers; the ordinals 1 and 2 are the side numbers (1 collected, 2 deductible).
enum class TColDed : uint8_t { cdAucun = 0, cdCollectee = 1, cdDeductible = 2, cdCollecteeEtDeductible = 3 };
// Customer receipts or supplier payments of cash-basis VAT.
enum class TTypeTVAEncaissDecaiss : uint8_t { tedEncaissement = 0, tedDecaissement = 1 };
// How the instalment form is opened.
enum class TModeOuvertureAcompte : uint8_t { moAcompteGeneration = 0, moAcompteInteraction = 1 };
// The dossier's place in a single-taxable-person group, stored as 0..3 in CT_ASSUJETTI.
enum class TTypeTVAAssujetti : uint8_t { ttaNonConcerne = 0, ttaMembre = 1, tta3310A = 2, ttaUnique = 3 };

// A (VAT code, rate) pair.
struct TCodeTauxTVA {
  std::string Code;
  Currency Taux;
};
// Twenty entries indexed 1 to 20, as the rate columns of the VAT control screens.
class TListeCodeTVA {
public:
  static constexpr int32_t Taille = 20;
  TCodeTauxTVA& operator[](int32_t Indice) { return FElements.at(static_cast<size_t>(Indice - 1)); }
  const TCodeTauxTVA& operator[](int32_t Indice) const { return FElements.at(static_cast<size_t>(Indice - 1)); }

private:
  std::array<TCodeTauxTVA, Taille> FElements{};
};
// Totals parallel to a TListeCodeTVA, indexed 1 to 20.
class TTotauxTVA {
public:
  Currency& operator[](int32_t Indice) { return FElements.at(static_cast<size_t>(Indice - 1)); }
  const Currency& operator[](int32_t Indice) const { return FElements.at(static_cast<size_t>(Indice - 1)); }

private:
  std::array<Currency, TListeCodeTVA::Taille> FElements{};
};
// A form box code and its label.
struct TChampCA3CA12 {
  std::string Code;
  std::string Libelle;
};
// The firm's VAT transfer settings (its PARAM_TVA row), and the dossier's with its journal.
struct TEnregParamTVACommun {
  std::string TP_CPT_A_PAYER, TP_CPT_A_REPORTER, TP_RAC_TTC, TP_CPT_ANT_DED, TP_RAC_INV6, TP_CPT_DEMANDE_REMB,
      TP_CPT_TAXES_ASSIMILES, TP_CPT_ACOMPTES, TP_CPT_AJOUTER, TP_CPT_IMPUTER, TP_RAC_ACH_FRAN;
};
struct TEnregParamTVADossier : TEnregParamTVACommun {
  std::string JNL_CODE;
};

}  // namespace kel
