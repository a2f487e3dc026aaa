// The official pages of a VAT return in its three previews (the form, the 3519 refund request, the TIC annex):
// which pages each kind of return shows, where their layouts are found (the statements folder's sub-folder of
// the year, else of the year before, a page missing there one more year back, then its plain layout), the boxes they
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
// A total the layout computes, carried into TMP_REGROUP: Code is the computed field's code ("REPORT=" taken
// out, the column HT or TVA, ";", the box), the row appended when the box has none; another column is left.
void ReporterCalculTVA(const std::string& Code, double Valeur);
// A CA3 return whose refund request (3519) asks another amount than its credit line ("26", or "G26" of the
// group return, the latter read last).
bool RemboursementDifferentTVA(const TContexteDeclarationTVA& Contexte);
// A refund request of a computed return: the signatory's name and quality and the town ("3519_NOM",
// "3519_QUA", "VILLE") of the three latest lines among the stored rows (instalments included) of the same kind
// of taxable person dated before the return's month, written into their boxes, amounts untouched.
void CopierSignataireRemboursementTVA(const TContexteDeclarationTVA& Contexte);
// The same for the month given, among the rows of that kind of taxable person (-1: of any kind).
void CopierSignataireRemboursementTVA(int32_t Annee, int32_t Mois, int32_t Assujetti);
// The return's row (its year, month, group flag and kind; not an instalment) marked as printed.
void MarquerDeclarationEditeeTVA(const TContexteDeclarationTVA& Contexte);

}  // namespace kel
