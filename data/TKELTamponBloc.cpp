// Batches of a write block.
#include "data/TKELTamponBloc.h"

#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// Hands the front of the statement buffer to a sender as one batch. The text sender is wrapped in
// a lambda that joins the statements with line breaks, so both kinds of sender share the same
// cutting and failure handling. Statements leave the buffer before the sender runs; when it
// raises, those after the failing one return to the front and the exception goes on to the caller.
void TKELTamponBloc::EnvoyerBloc(const TEnvoi& Envoi) {
  EnvoyerBlocInstructions([&](const std::vector<std::string>& Instructions, size_t& NbAppliquees) {
    std::string texte;
    for (const std::string& instruction : Instructions) texte += instruction + "\n";
    Envoi(texte, Instructions.size(), NbAppliquees);
  });
}

void TKELTamponBloc::EnvoyerBlocInstructions(const TEnvoiInstructions& Envoi) {
  std::vector<std::string> lot;
  size_t longueurLot = 0;  // characters of the batch text so far, line breaks included
  const size_t limite = std::min(FInstructions.size(), MaxInstructions);
  while (lot.size() < limite) {
    const size_t longueur = utf8::Longueur(FInstructions.front());
    if (longueurLot + longueur > MaxCaracteres && !lot.empty()) break;
    std::string instruction = Trim(FInstructions.front());
    if (instruction.empty() || instruction.back() != ';') instruction += ';';
    longueurLot += utf8::Longueur(instruction) + 1;
    lot.push_back(std::move(instruction));
    FInstructions.pop_front();
  }
  if (lot.empty()) return;
  size_t appliquees = 0;
  try {
    Envoi(lot, appliquees);
  } catch (...) {
    // The failing statement is the one after those applied; the ones after it were never run.
    const size_t reprises = appliquees + 1 < lot.size() ? lot.size() - appliquees - 1 : 0;
    // Pushing from last to first keeps the order: with 5 statements and 2 applied, lot[4] then
    // lot[3] go back, and lot[2], which failed, is dropped.
    for (size_t i = lot.size(); i-- > lot.size() - reprises;) FInstructions.push_front(lot[i]);
    try {
      KELLog::Signaler(
          Format("Envoi d'un lot interrompu : %d instruction(s) appliquée(s) sur %d, %d remise(s) en attente.",
                 static_cast<int>(appliquees), static_cast<int>(lot.size()), static_cast<int>(reprises)));
    } catch (...) {
    }
    throw;
  }
}

void TKELTamponBloc::EnvoyerTout(const TEnvoi& Envoi) {
  while (!FInstructions.empty()) EnvoyerBloc(Envoi);
}

}  // namespace kel
