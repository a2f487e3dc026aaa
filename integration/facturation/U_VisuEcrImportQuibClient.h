// The preview of an invoicing export's entries (TFormVisuEcrImportQuibClient) without its pixels: one tab per
// year, month and journal, the rows that begin a new piece, the count of pieces, and the two answers
// "&Intégrer" and "&Refuser" with their questions. The Qt window (integration/facturation/qt) draws it; the table is
// the import window's (U_ImportLUMO.h), which owns it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "integration/facturation/U_ImportLUMO.h"

namespace kel {

class TVisuEcrImportQuibClient {
public:
  struct TOnglet {
    std::string Libelle;  // month + "/20" + year + " " + journal
    std::string An, Mois, Jal;
  };

  explicit TVisuEcrImportQuibClient(std::vector<TLigneApercu>& Table) : FkbmMemTableVisu(Table) {}

  bool FRecupAuto = false;
  bool FUtilQuibClient = false;
  int FModeIntegration = 0;  // 0 "Bordereau", 1 "Pièce", 2 "Param. journal"
  bool FCentraBordereaux = false;

  // On show: the tabs (sorted by year/month journal), the piece breaks, the label of the piece count.
  void Initialiser();
  const std::vector<TOnglet>& Onglets() const { return FOnglets; }
  // Rows that begin a new piece: their ID + "§" + their PIECE.
  const TStringList& ListeRuptureTrait() const { return FListeRuptureTrait; }
  bool DebutDePiece(int32_t ID) const;
  // "%d Pièces à intégrer".
  std::string LabelNbPiece() const { return FLabelNbPiece; }
  // The rows of a tab (the table filtered on its journal, year and month), in table order.
  std::vector<const TLigneApercu*> LignesOnglet(size_t Onglet) const;

  // "&Intégrer": the question, then mrOk or mrCancel (an automatic recovery checks the journals' block dates).
  int Integrer();
  // "&Refuser": the question; yes moves the dossier's "*.trs" files to ".REFTRS" and gives mrCancel; no gives
  // mrNone (the window stays open).
  int Refuser();

private:
  std::vector<TLigneApercu>& FkbmMemTableVisu;
  std::vector<TOnglet> FOnglets;
  TStringList FListeRuptureTrait;
  std::string FLabelNbPiece;
};

}  // namespace kel
