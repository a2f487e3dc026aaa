// The dossier's quantity units (UNITE: code, label, decimals of the quantities, bounds of the quantities and of
// the unit prices) without windows: the checks of a unit before it is written, the decimals chosen, whether a
// unit is used by entry lines, the mirror of the table in the dossier's web copy, and the move of every entry
// line from one unit to another. The windows of accounting/qt show them. Codes reach SQL as literals.
// Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// Defaults of a new unit: 4 decimals, quantities and unit prices from 0,0001 to 999999,9999.
constexpr int DecimalesUniteDefaut = 4;
inline Currency BorneMinUniteDefaut() { return Currency::DepuisDouble(0.0001); }
inline Currency BorneMaxUniteDefaut() { return Currency::DepuisDouble(999999.9999); }

enum TChampUnite { cuAucun, cuLibelle, cuMinQte, cuMaxQte, cuMinPrix, cuMaxPrix };

struct TUnite {
  std::string Libelle;
  Currency MinQte, MaxQte, MinPrix, MaxPrix;
};

// The first check a unit fails, with its message and the edit it concerns; an empty message when it passes.
struct TRefusUnite {
  std::string Message;
  TChampUnite Champ = cuAucun;
};
TRefusUnite ControlerUnite(const TUnite& Unite);

// The decimals of the radio buttons: 0 when "0" is chosen, else 2 when "2" is, else 4.
int DecimalesChoisies(bool Zero, bool Deux);
// A quantity bound shown with the decimals: a zero becomes 1, 0,01 or 0,0001.
Currency QuantiteSelonDecimales(int Decimales, Currency Valeur);

// An entry line has the unit as its unit or its second unit (LIGNE_ECRITURE.UN_CODE, UN_CODE2).
bool UniteUtilisee(const std::string& Code);

// The web copy's UNITE rewritten from the dossier's (the seven columns) in one write block, when the web copy
// is connected (publication mode not considered) and Modifiee; true when it was written.
bool RecopierUnitesWeb(bool Modifiee);

// The transfer window's state for a source and a destination code: their labels (empty when not found),
// whether the destination has fewer decimals than the source, and whether OK may be pressed.
struct TEtatTransfertUnite {
  std::string LibelleSource, LibelleDestination;
  bool Incompatible = false;
  bool OK = false;
};
TEtatTransfertUnite EtatTransfertUnite(const std::string& Source, const std::string& Destination);
// The question asked before the transfer.
std::string QuestionTransfertUnite(const std::string& Source, const std::string& Destination);
// Every entry line of unit Source gets unit Destination (UN_CODE only, not UN_CODE2), in the dossier and, when
// it is connected, in the web copy; with Historique in the archived lines too.
void TransfererUnite(const std::string& Source, const std::string& Destination, bool Historique);

}  // namespace kel
