// The rules of the disposals entry: what the disposals list and its editor check and write on the table
// CESSION of the fixed-asset database (alias DB_D_IMMO).
//
// Guarantees:
//   - ControlerSortie runs the editor's checks in their order and shows their messages; it writes nothing;
//   - an asset without quantity or without value is refused with a French message wherever a disposal would
//     divide by it (a quantity for a disposal by value, a value for a disposal by quantity);
//   - EnregistrerSortie writes one disposal row that passed the checks, then keeps the investment-deduction
//     shares and the company-vehicle tax record in step;
//   - PurgerSortiesIncompletes deletes the incomplete rows of every asset (the list does it on closing).
// Values reach SQL as parameters. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "assets/maintenance/OutilsMaintenance.h"
#include "foundation/KELTypes.h"

namespace kel {

// What the disposal windows read of an asset.
struct TImmoSortie {
  std::string ImNum, Lib, Npci, ImStruct;
  char Monnaie = 'E';
  TDateTime Date = 0;
  Currency Valeur;
  // IM_QTE rounded to the amount decimals.
  Currency Quantite;
  bool Structure = true;
  int32_t CodeVehicule = 0;
};

// The asset; EGestion "Erreur l'immobilisation "%s" n'existe pas !" when it is not stored.
TImmoSortie LireImmoSortie(const std::string& ImNum);

// What the editor holds: the disposal (CeNum -1 for a new one), its kind "Q", "V", "P" (' ' none chosen),
// the amount typed, the date (0: not a valid date) and the other columns of the row (TypeCession "V" or "M",
// ' ' none chosen).
struct TSaisieSortie {
  int32_t CeNum = -1;
  char Code = ' ';
  Currency Montant;
  TDateTime Date = 0;
  char MonnaieCession = 'E';
  char MonnaieVente = 'E';
  Currency ValeurVente;
  char TypeCession = 'V';
  bool AmortirAnneeSortie = false;
};

enum TChampSortie { csAucun, csDate, csMontant, csType };

struct TControleSortie {
  bool Accepte = false;
  // The field that receives the focus after a refusal.
  TChampSortie Focus = csAucun;
  // The value taken out and the value left before it, in the asset's currency.
  Currency Valeur, Restant;
  // The quantity taken out (CE_DEJ_CED).
  Currency Quantite;
};

// "Création impossible !" (with its second line) when nothing is left to take out; true otherwise.
bool CreationSortiePossible(const std::string& ImNum);
// The amount the editor proposes for a new disposal: the quantity left after every disposal.
Currency MontantPropose(const std::string& ImNum);

// The quantity a disposal takes out (QuantiteSortie): the amount for "Q", the asset's quantity in
// proportion of the value (converted into the asset's currency) for "V", of the percentage for "P", 0 with
// no kind. The divisor must not be 0 (ControlerSortie refuses that first).
Currency QuantiteSortie(const TImmoSortie& Immo, const TSaisieSortie& Saisie);

// The checks of OK, with their messages (first the kind of disposal and the sale or scrapping, both to be
// chosen); Question answers the one about a date after the exercise.
TControleSortie ControlerSortie(const TImmoSortie& Immo, const TSaisieSortie& Saisie, const TQuestion& Question);

// Writes the disposal that passed the checks (inserted, or CeNum changed) and answers its CE_NUM; then the
// investment-deduction shares of the asset when the collaborator has "RDPI", and, for the year-end
// assistants, the vehicle's first exit date when the disposal takes out all that is left.
int32_t EnregistrerSortie(const TImmoSortie& Immo, const TSaisieSortie& Saisie, const TControleSortie& Controle);

// False, after the warning, for a component whose structure has been taken out completely.
bool SuppressionSortiePossible(const TImmoSortie& Immo);
// Deletes the disposal (after SuppressionSortiePossible and the user's confirmation), then the shares.
void SupprimerSortie(const TImmoSortie& Immo, int32_t CeNum);

// Deletes every incomplete disposal row of the dossier (no quantity, date, amount or currency); the number of
// rows deleted.
int32_t PurgerSortiesIncompletes();

// The grid's words: "Quantité", "Valeur", "Pourcentage" or "N/R"; "Vente", "Mise au rebut" or "N/R".
std::string LibelleModeSortie(const std::string& Code);
std::string LibelleTypeSortie(const std::string& Code);

}  // namespace kel
