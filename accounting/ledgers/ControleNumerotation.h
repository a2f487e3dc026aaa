// The piece-number control without windows: the dossier's entry lines checked for three kinds of repeated piece
// numbers (an entry of a piece-mode journal holding several pieces, one piece in several entries of one nature,
// one piece on several lines of slip-mode journals of one nature) and for breaks in the numbering of sales and
// purchases, followed per nature across journals in the text order of the pieces. The anomalies land in the work
// tables TMP_ANOMALIES_PIECES and TMP_ANOMALIES_PIECES_SEQUENCAGE of the temporary database; the print copies
// both into TMP_ERREURS and lists them journal by journal. Main thread; no Qt here.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kel {

class TAttente;
class TQuickRep;

// Journal natures as a set: bit n stands for nature n (0 "À nouveau", 1 purchases, 2 sales, 3 treasury, 4 and 5
// miscellaneous), as the entry windows count them.
using TNaturesControle = unsigned;
inline constexpr TNaturesControle NatureControle(int Nature) { return 1u << Nature; }

// The next piece number under the two options of the numbering rule: Numerique ("9" wraps to "0" rather than
// going on to "A") and Lettres ("Z" wraps to "0" rather than "A"); empty for an empty piece.
std::string SuccesseurPiece(const std::string& Piece, bool Numerique, bool Lettres);
// "JNL_NATURE IN (1, 2)" for the natures chosen; EGestion "Aucune nature de journal sélectionnée !" for none.
std::string ConditionNaturesControle(TNaturesControle Natures);

class TControlePieces {
public:
  static constexpr int AnoPlusieursPieces = 1, AnoPieceDansPlusieursEcritures = 2, AnoLignesBordereau = 3;
  static const char* Legende(int Type);  // empty outside 1 to 3

  // The entries of piece-mode anomalies are read back in lists of this many codes.
  size_t TailleListe = 1000;
  int CompteurAnomaliePiece = 0;

  // Drops and creates both work tables.
  void CreerTables();
  // A run over the natures chosen: both tables emptied and refilled. False with "Aucune anomalie trouvée." when
  // nothing is found. With a wait window, each search and each loading names itself there (the caller names the
  // run, "Recherche d'anomalies..."), and the search of piece-mode entries counts its rows.
  bool Executer(TNaturesControle Natures, TAttente* Attente = nullptr);
  // The journal codes of the anomalies, once each in order of first appearance (the redundancies by piece and
  // date, then the numbering breaks).
  std::vector<std::string> Journaux() const;

private:
  struct TEtat;
  bool FTablesCreees = false;
  void ChargerListeAnomalies(TNaturesControle Natures, TEtat& Etat, TAttente* Attente);
  void ChargerPiecesEcritures(const std::vector<int>& Ecritures, TEtat& Etat);
  void CopierBordereaux(TEtat& Etat);
};

// The print of the anomalies, one page per journal: redundancy rows first, then the numbering breaks.
class TEditionControlRedondancePiece {
public:
  TEditionControlRedondancePiece();
  ~TEditionControlRedondancePiece();
  TEditionControlRedondancePiece(const TEditionControlRedondancePiece&) = delete;
  TEditionControlRedondancePiece& operator=(const TEditionControlRedondancePiece&) = delete;

  // Refills TMP_ERREURS from both anomaly tables (every journal).
  bool AfficherFeuille();
  TQuickRep& QuickRep();

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
