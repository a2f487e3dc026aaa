// The ledger lines of a comparison line of the reciprocal accounts, side by side: the open dossier's account (the
// current list) and the parallel account (the parallel list, archived lines first when the parallel exercise
// starts after the open one's), their display filter and running balances, the manual ticking with its search of
// the opposite line, the three automatic matching modes, the ticked balance and the recording of the ticks into the
// working line. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/reciprocal/Comparaisons.h"

namespace kel {

struct TEcritureGL {
  int32_t HleCode = 0;  // archived line of the parallel dossier
  int32_t LeCode = 0;   // current entry line
  TDateTime Date = 0;
  std::string Jnl, Piece, Lib;
  Currency Debit, Credit;
  bool Point = false;
  int32_t JnlNature = 0;
  std::optional<Currency> SoldeCum;  // empty on carry-forward lines
  Currency SoldeCumAN;
  bool EstReport() const { return JnlNature == 0; }
};

// The radio group "Affichage " and the box "Afficher les lignes de report à nouveau".
enum TAffichageEcritures { aeToutes, aeNonPointees, aePointees };
struct TFiltreEcritures {
  TAffichageEcritures Affichage = aeToutes;
  bool AvecReports = true;
  bool Visible(const TEcritureGL& E) const;
};
// The filter text of both lists: "", "JNL_NATURE <> 0", "E_POINT = Faux" ... as the grids apply it.
std::string FiltreAffichageEcritures(TAffichageEcritures Affichage, bool AvecReports);

enum TTypePointage { tpAucun, tpNumeroPiece, tpMontantUnPourUn, tpMemeMontantMemeDate };
enum TCleTriEcritures { ctDate, ctJnl, ctPiece, ctLib, ctDebit, ctCredit };

class TPointageEcritures {
public:
  explicit TPointageEcritures(TComparaisonComptes& Comparaison) : FComparaison(Comparaison) {}

  // Loads both lists for the working line (its parallel dossier opened first) and recomputes the ticked balance.
  void Charger(const TLigneComparaison& Ligne);
  // The manual tick of a line (index in its list): inverted, and for a current line with the search on, the
  // first opposite parallel line set likewise; without one "Aucun montant trouvé !" is shown and the tick undone
  // (false).
  bool PointerManuellement(bool Parallele, size_t Index, bool RechercheAutomatique);
  // The automatic matching; false (after its message) when no mode is chosen.
  bool PointerAutomatiquement(TTypePointage Type);
  // "Tout retirer", after its question; false when the answer is No.
  bool ToutRetirer();
  // Records the ticks into the working line and posts it.
  void EnregistrerPointage(TLigneComparaison& Ligne);
  // The question asked when ticks are pending and the user leaves the line: Yes records, No reloads the lists from
  // the ticks last recorded. Nothing asked when none is pending.
  void ConfirmerPointage(TLigneComparaison& Ligne);

  Currency CalculerSoldePointage();
  static void Trier(std::vector<TEcritureGL>& Liste, TCleTriEcritures Cle);
  // The clipboard text of a list within the filter.
  std::string TexteCopie(const std::vector<TEcritureGL>& Liste) const;

  std::vector<TEcritureGL> Courant, Parallele;
  TFiltreEcritures Filtre;
  bool ModifFaite = false;
  Currency SoldePointe;
  TDateTime FinExercicePara = 0;

private:
  TComparaisonComptes& FComparaison;
  bool PointerEcritureOpposee(bool Etat, const TEcritureGL& Ligne);
};

}  // namespace kel
