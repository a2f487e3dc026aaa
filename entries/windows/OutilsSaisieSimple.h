// Free routines of the simple entry that the model, the controller, the posting and the windows share: the next
// piece number, the due-date arithmetic of a payment plan line, the split of a signed amount into debit and
// credit, the account prefixes that decide VAT and sign, the French month names of the bank/cash month lists,
// and the colour of an account's type. Nothing here reads the dossier.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/Couleurs.h"

namespace kel {

class TMemTable;

// A payment plan line (the entry engine has its own TEcheance, a due date of a line): days added to the reference date, then the end of that month when FinDeMois, then the
// day of month Jour (0: none).
struct TEcheancePlan {
  int32_t Delai = 0;
  int32_t Jour = 0;
  bool FinDeMois = false;
};

// Index 1 to 12 ("Janvier" .. "Décembre"); index 0 is empty.
extern const std::array<std::string, 13> NomsMois;

// The trailing digits (at most 8) plus one, their width kept: FA0099 gives FA0100, A99 gives A100. A piece
// that begins with a space or ends with no digit is returned unchanged.
std::string IncrementerPiece(const std::string& Piece);

// The reference date plus Delai days; with FinDeMois the last day of that month; with Jour, that day: later in
// the same month when it is still to come (passing into the next month when this one is shorter), else that
// day of the next month, reduced to its length.
TDateTime CalculerDateEcheance(const TEcheancePlan& Echeance, TDateTime DateReference);

// |Montant| on the debit side when AuDebit and the amount is 0 or more, or when not AuDebit and it is
// negative; otherwise on the credit side.
void RepartirDebitCredit(Currency Montant, bool AuDebit, Currency& Debit, Currency& Credit);

// 665 and 765: no VAT, signed the other way.
bool EstCompteEscompte(const std::string& CodeCompte);
// 467, 471 to 475, 4096 and 4196: no VAT.
bool EstCompteSansTVA(const std::string& CodeCompte);
// Begins with one of the non-empty prefixes.
bool CommencePar(const std::string& Texte, const std::vector<std::string>& Prefixes);
// An empty prefix matches every text.
bool CommenceParUn(const std::string& Texte, const std::string& Prefixe);

// 1 to 12, the name matched exactly; any other text raises Exception "Mois inexistant!".
int32_t NumeroMois(const std::string& NomMois);
// Empty once spaces and control characters are trimmed.
bool EstVide(const std::string& Texte);
// The field's amount; 0 when its text is empty.
Currency LireMontant(TMemTable& DataSet, const std::string& NomChamp);
// Customer ("C") blue, supplier ("F") green, any other letter the window-text colour.
TColor CouleurTypeCompte(char TypeCompte);

// Colour of an enabled edit of the simple entry (light blue); a disabled one takes the button face.
inline constexpr TColor CouleurSaisieActive = 0xF8E4D8;

}  // namespace kel
