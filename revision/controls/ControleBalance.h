// The balance coherence controls without their windows: the rule set that applies to the open dossier (the
// delivered rules of DB_C_COMPTA's CONTROLE_BAL_VR for its chart, replaced or completed by the firm's
// CONTROLE_BAL_PERS) copied into "TMP_CONT_BAL", the rules evaluated by the booklet's grouping engine into
// "TMP_COHERENCE" over the current period and up to four earlier ones, and the rules whose value for the
// current period is exactly 1 listed in "TMP_SELECT" with the reviewer's visa and note of NOTE_CONTROLE_BAL.
// The window (qt/), the revision dashboard and the prints all run LancementControle; the visas and notes of
// NOTE_CONTROLE_BAL are never deleted here, so they come back for a rule reported again. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TGenerationES;

// The counts of one run.
struct TResultatControleBalance {
  // Reported rules that are blocking, and the others.
  int32_t NbBloquants = 0;
  int32_t NbNonBloquants = 0;
  // The grouping engine's errors: when any, nothing is reported.
  TStringList Erreurs;
  // The engine's progress sheet was cancelled: nothing is reported.
  bool Annule = false;
};

class TControleBalance;

// The two prints of the control, which live above the control window: the simple (Detail false) or detailed
// print of Controle's last run, previewed or printed (Imprimer). Filled by the program at start-up; while it is
// unfilled the window shows no print button.
using TEditionControleBalance = std::function<void(TControleBalance& Controle, bool Detail, bool Imprimer)>;
void DefinirEditionControleBalance(TEditionControleBalance Edition);
const TEditionControleBalance& EditionControleBalance();

class TControleBalance {
public:
  // The engine keeps the individual customer and supplier accounts and writes into "TMP_COHERENCE";
  // AfficherProgression shows its progress sheet.
  explicit TControleBalance(bool AfficherProgression = false);
  ~TControleBalance();

  // The five periods of a run: period 0 from the start of N to DateButoire (0: the revision date), period i of
  // each earlier exercise (at most four) from its start to the last day of the same month i years earlier, or
  // to its end when DateButoire is 0 and the revision date is the end of N. The others empty.
  static TPeriodes CalculerPeriodesControle(TDateTime DateButoire);

  // "TMP_CONT_BAL" dropped and made again with the rules that apply: the delivered ones of level 0 and of the
  // dossier's chart (2 on the 2025 chart, else 1) unless SeulementPersonnalises, then every personal rule,
  // replacing a delivered one of the same code.
  void ChargerJeuControles(bool SeulementPersonnalises);

  // The engine's formula request: CB_FORMULE of the code in "TMP_CONT_BAL" (one trailing NUL removed), the
  // statistic code cleared; false when the code is not a rule, the engine then uses the booklet's grouping.
  bool DemanderFormuleControle(const std::string& RegCode, std::string& RegFormule, std::string& RegStat);

  // One run: the periods, the rule set, "TMP_SELECT" made again and filled with the reported rules and their
  // visa and note flags. The visa counters are reset first.
  TResultatControleBalance LancementControle(TDateTime DateButoire, bool SeulementPersonnalises);

  // The accounts behind one rule of the last run written into "TMP_DETAIL_CONTROLE" (COMPTE, INTITULE, N,
  // [N-1], ...) by a detail statement over this run's period balance, an account reached by several ranges
  // written once. EGestion "Le code %s n'existe pas" for a code not in the rule set.
  void PreparerDetail(const std::string& RegCode);

  // The reported rules with a visa, and all of them.
  int32_t NombreVisa() const { return FNbVisa; }
  int32_t NombreTotalVisa() const { return FNbTotalVisa; }
  // "Visa : <visas>/<reported>"; Complet: every reported rule has its visa.
  std::string TexteVisas() const;
  bool VisasComplets() const { return FNbVisa >= FNbTotalVisa; }

  // The counts text of a run; Rouge: written in red (any blocking rule, or none at all).
  static std::string TexteNombres(int32_t NbBloquants, int32_t NbNonBloquants, bool& Rouge);

  // The note row of a reported rule, made the first time it is selected.
  static void AssurerNoteControle(const std::string& Code);
  // The visa of a reported rule toggled in "TMP_SELECT" and in its note row (made when missing); the counter
  // follows. Returns the new visa. EGestion "Le code %s n'existe pas" for a code not listed.
  bool BasculerVisa(const std::string& Code);
  // The note of a reported rule stored in its note row, its flag in "TMP_SELECT" set from the trimmed text.
  static void EnregistrerNote(const std::string& Code, const std::string& Note);
  // The stored note of a rule, empty when none.
  static std::string LireNote(const std::string& Code);

  TGenerationES& GenerationES() { return *FGenerationES; }

  // How a run's rule-set load is carried out (the window runs it under its wait window); empty: inline.
  std::function<void(const std::function<void()>& Chargement)> SurChargement;

private:
  std::unique_ptr<TGenerationES> FGenerationES;
  int32_t FNbVisa = 0;
  int32_t FNbTotalVisa = 0;
};

}  // namespace kel
