// The official pages of a VAT return in its three previews (the form, the 3519 refund request, the TIC annex):
// which pages each kind of return shows, where their layouts are found (the statements folder's sub-folder of
// the year, else of the year before, a page missing there one more year back, then left out), the boxes they
// show (the rows of TMP_REGROUP a computation may fill), the nil-return mark and the check before a print.
// Main thread.
#pragma once

#include <string>
#include <vector>

#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

// A page: the layout file, the entry of the preview's list ("file;DB_TEMP;TMP_REGROUP") and its label.
struct TPageDeclarationTVA {
  std::string Fichier;
  std::string Entree;
  std::string Nom;
};

struct TPagesDeclarationTVA {
  std::vector<TPageDeclarationTVA> Formulaire;
  std::vector<TPageDeclarationTVA> Remboursement;
  std::vector<TPageDeclarationTVA> TIC;
};

// The pages of the return (its form, kind of taxable person, group flag and year).
TPagesDeclarationTVA ChargerListeEtatsDeclaration(const TContexteDeclarationTVA& Contexte);
// The references of the boxes of every page, forms first, then refund and TIC pages, each once.
std::vector<std::string> RubriquesPagesDeclaration(const TPagesDeclarationTVA& Pages);
// "NEANT" ticked exactly when no box of TMP_REGROUP holds an amount.
void MarquerNeantTVA();
// Some box holds a negative VAT (the print asks first).
bool MontantsNegatifsTVA();

}  // namespace kel
