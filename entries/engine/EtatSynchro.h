// What the synchronised-mode generator and its temporary-code mappers share: a mapper's state and progress,
// and what the generator asks of a mapper it handed entries to.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/log/EGestion.h"

namespace kel {

// The state of one mapper.
enum class TTypeEtatSynchro : uint8_t { ttesTermine = 0, ttesEnCours = 1 };

// A consistent snapshot of a mapper's progress; the empty record (finished, empty text, 0, 0) stands for no
// mapper.
struct TAvancementSynchro {
  TTypeEtatSynchro Etat = TTypeEtatSynchro::ttesTermine;
  std::string Libelle;
  int32_t Avancement = 0;
  int32_t Max = 0;
};

// The failure of a mapper, raised on the generator's side: the rows it was handed are not all in the dossier,
// so a caller that goes on after a failed record (the importer's line loops) stops instead.
class EEchecSynchronisation : public EGestion {
public:
  using EGestion::EGestion;
};

// What the generator asks of a mapper it handed entries to; the generator owns the mappers it registers.
class ISynchroEcritureLocale {
public:
  virtual ~ISynchroEcritureLocale() = default;
  virtual TTypeEtatSynchro Etat() const = 0;
  virtual TAvancementSynchro Avancement() const = 0;
  // Blocks until the mapper has ended (no time-out).
  virtual void AttendreFin() = 0;
  // The server code the mapper gave to a temporary entry code (the code itself when it was not handed over).
  virtual int32_t ObtenirEcrCodeDistant(int32_t EcrCode) = 0;
  // The server code of a line code (the code itself when not mapped).
  virtual int32_t ObtenirLeCodeDistant(int32_t LeCode) { return LeCode; }
  // Raises (EEchecSynchronisation) the failure of an ended mapper once; nothing otherwise.
  virtual void LeverErreur() {}
};

}  // namespace kel
