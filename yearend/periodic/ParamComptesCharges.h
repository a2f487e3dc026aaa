// The account parameters of the charge assistants without windows: the firm's and the dossier's entry layout
// of the periodic items and the labels of their centralised entries per kind, as the parameters window shows
// them and stores them. The four regularisation accounts are TCompteParamORI's (yearend/framework). Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kel {

// The four kinds in the window's order: to pay, prepaid charge, to receive, prepaid product.
struct TParamComptesCharges {
  int32_t NiveauCabinet = -1;   // 0 "Centralisées", 1 "Détaillées", else none
  int32_t NiveauDossier = 2;    // 0, 1, or 2 "Niveau cabinet"
  std::array<std::string, 4> LibellesCabinet;  // trimmed
  std::array<std::string, 4> Libelles;         // the dossier's, the firm's when it has none; trimmed
};
TParamComptesCharges LireParamComptesCharges();
// Stores the layout (the firm's one stored as not set) and the four labels, trimmed (one equal to the firm's
// stored as NULL).
void EcrireParamComptesCharges(int32_t NiveauDossier, const std::array<std::string, 4>& Libelles);

}  // namespace kel
