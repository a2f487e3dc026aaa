// The purchase accounts assigned to one stock account (COMPTE_STOCK: CPT_CODE the stock account, STK_CPT_AFF a
// purchase account assigned to it) without windows: the candidates (accounts beginning 60, not 603) with the
// stock accounts each is assigned to, the filter of the boxes and of a root, the ticks, and the differences
// written back (additions in one write block, removals in batches of at most 150 codes in another). Nothing
// is written before Enregistrer. Codes reach SQL as literals. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"

namespace kel {

class TAffectationCompteStock {
public:
  // The progress of a long step: its text, the position reached and the number of steps.
  using TProgression = std::function<void(const std::string& Texte, int Position, int Maximum)>;

  explicit TAffectationCompteStock(std::string CompteStock);

  const std::string& CompteStock() const { return FCompteStock; }
  // The candidates: CPT_SELECT (ticked now), CPT_CODE, CPT_LIB, CPT_AFFECTATION (the stock accounts the
  // candidate is assigned to, joined with ";"), CPT_AFFECTER (ticked when loaded); primary key CPT_CODE.
  TMemTable Candidats;
  // The whole of COMPTE_STOCK, indexed on STK_CPT_AFF.
  TMemTable Liens;

  // Reads COMPTE_STOCK and the candidates again; a candidate is ticked when assigned to the stock account.
  // The default filter is then applied, and switched off when it leaves no row.
  void Charger(const TProgression& Progression = {});
  // The rows shown: with both boxes every candidate; with the ticked ones only those assigned nowhere or to
  // this stock account; with the assigned ones only those not ticked when loaded; with neither those not
  // ticked when loaded and assigned nowhere. A root keeps the codes that begin with it.
  void AppliquerFiltre(bool AfficherCoches, bool AfficherAffectes, const std::string& Racine);
  // Ticks or unticks each of the rows (the current one when none is given).
  void Basculer(const std::vector<TBookmark>& Lignes);

  struct TDifferences {
    std::vector<std::string> Ajouts, Retraits;
  };
  // Ticked now and not when loaded: to add; the reverse: to remove (the filter is switched off).
  TDifferences Differences();
  // The statements that remove the links of the codes from the stock account, 150 codes at most each.
  static std::vector<std::string> RequetesRetrait(const std::string& CompteStock, const std::vector<std::string>& Codes);
  // Writes the differences: additions in one write block of the dossier database, then removals in another.
  void Enregistrer(const TProgression& Progression = {});

private:
  std::string FCompteStock;
};

}  // namespace kel
