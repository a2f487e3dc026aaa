// The year-end adjustment assistants as the entry forms open them: by code (the assistant's own window), or for a
// line of the entry being built (its window prefilled from that line; a line index outside the entry does nothing),
// or for the whole entry (a question per line that concerns the assistant). The assistants install their
// implementation at start-up; until then every call opens nothing, so the forms can offer them in any program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"

namespace kel {

class TGenererEcriture;

// Ligne ToutesLignesORI: the whole entry. Nature of NonParv: "FAR", "AAR", "FAE" or "AAE".
constexpr int32_t ToutesLignesORI = -1;
class TAppelORI {
public:
  virtual ~TAppelORI() = default;
  virtual void LancerAssistant(TCodeORI /*Code*/) {}
  virtual void Immobilisations(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  // The whole entry's fixed-asset questions, the numbers of the assets created added to Crees (an assistant that
  // does not tell them adds none).
  virtual void ImmobilisationsCreees(TGenererEcriture& Gen, std::vector<std::string>& /*Crees*/) {
    Immobilisations(Gen, ToutesLignesORI);
  }
  virtual void Repartition(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/, int32_t /*LigneTiers*/) {}
  virtual void Subvention(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void Emprunt(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void CreditBail(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void LocFin(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void Agio(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void ChMixte(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void NonParv(const std::string& /*Nature*/, TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void VMP(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  // The periodic charges or products of a line the periodic assistants follow, Saisie as the line is posted.
  virtual void Periodique(TGenererEcriture& /*Gen*/, int32_t /*Ligne*/, bool /*Saisie*/) {}
};

// The installed assistants (never null: one that opens nothing until an implementation is installed).
TAppelORI& AppelORI();
// Installs the assistants; null puts back the one that opens nothing.
void DefinirAppelORI(std::shared_ptr<TAppelORI> Appel);
// Opens a year-end assistant by its code.
inline void LancerAssistantORI(TCodeORI Code) { AppelORI().LancerAssistant(Code); }

}  // namespace kel
