// The rules of the batch disposals ("Sorties en lot des immobilisations"): the assets that still have something
// to dispose of, the checks of an amount typed per asset, the structures ticked without all their components,
// and the CESSION rows written at one global exit date. The window (qt/F_CessionImmo.h) shows these rows and
// calls these rules; nothing is written before EnregistrerCessionsLot. Values reach SQL as parameters. Main
// thread only.
#pragma once

#include <string>
#include <vector>

#include "assets/maintenance/OutilsMaintenance.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// One listed asset and what the user chose for it.
struct TLigneCessionLot {
  bool Coche = false;
  std::string ImNum, Lib, Npci;
  // For a component its structure's number; for a structure with listed components its own number; else empty.
  std::string Structure;
  // The asset's own IM_STRUCT (its structure, or itself).
  std::string ImStruct;
  Currency QteRestante, Valeur, Quantite;
  // "Q", "V" or "P"; the amount as typed, read by that kind.
  char Code = 'Q';
  Currency Montant;
  Currency ValeurVente;
  // 'V' sale, 'M' scrapping.
  char TypeCession = 'V';
  bool Amortir = true;
};

// The assets whose quantity left after every disposal is above 0, in table order, each proposed whole, for a
// sale at its net book value of Date, the current year depreciated. A wait window given counts the assets read.
std::vector<TLigneCessionLot> ChargerCessionsLot(TDateTime Date, TAttente* Attente = nullptr);

// The fiscal net book value of the asset at the date: base less the cumulated depreciation and the year's
// allowance (its second one when the revision lies after the exercise end and it has two); 0 for an asset
// not stored.
Currency ValeurNetteComptable(const std::string& ImNum, TDateTime Date);

// The quantity an amount of that kind takes out of the listed asset: by value amount × remaining ÷ value, by
// percentage remaining × amount ÷ 100, otherwise the amount.
Currency QuantiteEquivalente(const TLigneCessionLot& Ligne, char Code, Currency Montant);

// The checks of the amount typed on a row ("Aucune quantité n'a été saisie" for an empty text); false, after
// the warning, when it is refused.
bool ControlerMontantCessionLot(const TLigneCessionLot& Ligne, const std::string& Texte);

// The global date's checks before the disposal: a valid date, not before the exercise, and, after it, the
// user's Yes.
bool ControlerDateCessionLot(TDateTime Date, const TQuestion& Question);

// The report lines of the ticked structures whose components are not all ticked (empty when there is none).
std::vector<std::string> VerifierStructures(const std::vector<TLigneCessionLot>& Lignes);
// Ticks every component of a ticked structure.
void CocherComposants(std::vector<TLigneCessionLot>& Lignes);

// Writes one CESSION row per ticked row at the date; the number of rows written. A database error ends the
// disposal, the rows written so far kept, and goes up to the caller.
int EnregistrerCessionsLot(const std::vector<TLigneCessionLot>& Lignes, TDateTime Date);

}  // namespace kel
