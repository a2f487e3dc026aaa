// The year-end assistants (DAZ) the standard entry form offers: the fixed table of the sixteen offers (menu item,
// right, account roots, journal natures where an offer applies to an account, assistant code, caption) and the
// pieces of the menu rebuild that need no store. The form (SaisieEcrStandard.h) decides which are visible.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

struct TLigneTableORI {
  const char* MenuItem;
  const char* Droit;    // function code the collaborator must be granted
  const char* Racines;  // ";"-separated
  const char* Natures;  // JNL_NATURE values, ";"-separated
  TCodeORI Code;        // opened in list mode
  const char* Libelle;
};
constexpr int32_t NbOffresORI = 16;
// Rows referred to by the form.
enum : int32_t {
  oriDAS2 = 0, oriAgios, oriVMP, oriEmprunt, oriFNP, oriImmobilisations, oriANP, oriChargesPeriodiques,
  oriChargesMixtes, oriCreditBail, oriLocationsFinancieres, oriFAE, oriAAE, oriProduitsPeriodiques, oriRepartition,
  oriSubvention
};
const std::array<TLigneTableORI, NbOffresORI>& TableOffresORI();
// The rows in the order of the pop-up menu.
const std::array<int32_t, NbOffresORI>& OrdreMenuORI();
// The ";"-separated values of a table cell.
std::vector<std::string> ValeursORI(const char* Liste);

// What the rebuilt menu shows of one row: visible, the account that made it so (the item's hint), and, with two
// lines or more on its roots, one sub-item per line account (ten at most) with its occurrence among them (1 for
// the first line on that account, 2 for the second...).
struct TOffreORI {
  bool Visible = false;
  // 1 once the menu is rebuilt, 0 after the item itself was chosen: an item chosen is not proposed at posting.
  int32_t Tag = 0;
  std::string Hint;
  std::vector<std::string> Comptes;
  std::vector<int32_t> Occurrences;
};
// The sub-items of the line accounts that made a row visible (none below two).
void SousItemsORI(const std::vector<std::string>& ComptesLignes, TOffreORI& Offre);

// The assistant of an offer row opened on the entry being keyed, as both entry forms hand it over: with an
// account, the Position-th line on it (0 the first; nothing when the entry has none), the securities taking line
// LigneVMP; without, every line examined. The offers of the other rows open nothing here. False when the
// account has no line to open the assistant on.
bool OuvrirAssistantLignesORI(TAppelORI& Appel, IGenererEcriture& G, int32_t Rang, const std::string& Compte,
                              int32_t Position, int32_t LigneVMP);
// The rows whose offer is not made again at posting once their assistant ran from the menu.
inline bool OffreUniqueORI(int32_t Rang) {
  return Rang == oriEmprunt || Rang == oriImmobilisations || Rang == oriRepartition || Rang == oriSubvention;
}

// The values of an entry line for an assistant.
struct TValeurORI {
  std::string Compte, Libelle, CodeTVA, Piece, LibelleCompte;
  Currency Montant;
  TDateTime Date = 0;
  Currency TauxTVA;
  char TypeMontant = 'D';  // 'D' or 'C'
};

// Whether an account is one the periodic charges or products assistant follows (CHARGE_LISTE) and the collaborator
// may use for an entry of the journal of that code (its nature and the assistant's right), as the entry form's
// periodic offer tests it; false while the revision base is closed. The statement entry asks it of each line.
bool CompteChargeListeJournal(const std::string& Journal, const std::string& Compte);

}  // namespace kel
