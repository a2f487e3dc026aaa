// The year-end adjustment assistants as the entry forms open them: by code (the assistant's own window), or for a
// line of the entry being built (its window prefilled from that line; a line index outside the entry does nothing),
// or for the whole entry (a question per line that concerns the assistant). Gen is the generator the form posts
// with, the direct or the synchronised one: with the synchronised one, an item recorded on a line (a securities
// movement, a periodic item) has its line code brought to the server's once the entry is sent. The assistants
// install their implementation at start-up; until then every call opens nothing, so the forms can offer them in
// any program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"

namespace kel {

class IGenererEcriture;

// Ligne ToutesLignesORI: the whole entry. Nature of NonParv: "FAR", "AAR", "FAE" or "AAE".
constexpr int32_t ToutesLignesORI = -1;
class TAppelORI {
public:
  virtual ~TAppelORI() = default;
  // The program's assistants run the launcher's full form below with every cycle and no account.
  virtual void LancerAssistant(TCodeORI /*Code*/) {}
  virtual void Immobilisations(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  // The whole entry's fixed-asset questions, the numbers of the assets created added to Crees (an assistant that
  // does not tell them adds none).
  virtual void ImmobilisationsCreees(IGenererEcriture& Gen, std::vector<std::string>& /*Crees*/) {
    Immobilisations(Gen, ToutesLignesORI);
  }
  virtual void Repartition(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/, int32_t /*LigneTiers*/) {}
  virtual void Subvention(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void Emprunt(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void CreditBail(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void LocFin(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void Agio(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void ChMixte(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void NonParv(const std::string& /*Nature*/, IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  virtual void VMP(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/) {}
  // The periodic charges or products of a line the periodic assistants follow, Saisie as the line is posted.
  virtual void Periodique(IGenererEcriture& /*Gen*/, int32_t /*Ligne*/, bool /*Saisie*/) {}
};

// The installed assistants (never null: one that opens nothing until an implementation is installed).
TAppelORI& AppelORI();
// Installs the assistants; null puts back the one that opens nothing.
void DefinirAppelORI(std::shared_ptr<TAppelORI> Appel);
// Opens a year-end assistant by its code: the short form, through the installed assistants.
inline void LancerAssistantORI(TCodeORI Code) { AppelORI().LancerAssistant(Code); }

// What a launch hands to the opener of its assistant: the cycle (used by the revision guide), the account and
// the flag of the revised accounts (used by the doubtful receivables).
struct TLancementORI {
  TCodeORI Code = coImmobilisation;
  char Cycle = '*';
  std::string CptCode;
  bool EviterCompteRevise = false;
};
using TOuvreurORI = std::function<void(const TLancementORI&)>;
// The subsystem that owns an assistant's windows registers the opener of its code at start-up (an empty
// function removes it); a code without opener opens nothing.
void EnregistrerOuvreurORI(TCodeORI Code, TOuvreurORI Ouvreur);
void RetirerOuvreursORI();
bool OuvreurORIEnregistre(TCodeORI Code);

// The launcher, full form. Every code but coImmobilisation, coTVA, coRappBanque, coLiaisonExcel and coRTSA
// records the collaborator's connection to the year-end assistants in the commons first; whatever the code, that
// connection row is removed when the launcher ends, by an exception too (which goes on to the caller). The
// doubtful receivables and the two property taxes refuse a revision date after the exercise end; the social
// charges control and the salary tax need valid revision settings (whose check gives its own warning). Then the
// code's opener, if any, is run.
void LancerAssistantORI(TCodeORI Code, char Cycle, const std::string& CptCode, bool EviterCompteRevise);
// The same for a code passed as its stored ordinal; an ordinal outside the codes opens nothing.
void LancerAssistantORI(int32_t Ordinal, char Cycle, const std::string& CptCode, bool EviterCompteRevise);

}  // namespace kel
