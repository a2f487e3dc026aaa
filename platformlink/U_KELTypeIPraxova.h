// The objects the web platform's JSON answers are read into, member by member (letter case ignored).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/KELTypes.h"

namespace kel {

// The answer of the authentication and of the dossier binding.
struct KELIPraxovaAuthentification {
  std::string UUID;
  nlohmann::json VariablesSession;
  std::string DOSSCOMPTA;
  // Raises EConvertError when the text is not a JSON object.
  static KELIPraxovaAuthentification Lire(const std::string& Json);
};

// The platform's reading of a basket invoice.
struct TKELIPraxovaRoxaFacture {
  std::string Emails;
  int32_t Telephone = 0;
  std::string Siren, TVAIntracommunautaire, Piece, TypePaiement, Date, Tiers;
  bool Avoir = false;
  std::vector<int32_t> MontantHT, TVA, Taux;
  Currency MontantTTC;
  std::string DateEcheance;
  static std::unique_ptr<TKELIPraxovaRoxaFacture> Lire(const std::string& Json);
};

// The answer of an invoice-status posting.
struct KELIPraxovaResultatEnvoiStatutFacture {
  bool Succes = false;
  std::string MessageResultat;
  static std::unique_ptr<KELIPraxovaResultatEnvoiStatutFacture> Lire(const std::string& Json);
};

// The member of a JSON object whose name matches without regard to case, or null.
const nlohmann::json* MembreJSONSansCasse(const nlohmann::json& Objet, const std::string& Nom);

}  // namespace kel
