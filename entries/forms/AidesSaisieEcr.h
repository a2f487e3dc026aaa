// The keying helps of the standard entry form as plain rules, kept apart from the form so that they are checked
// by tables: the VAT codes offered at a line's date, the amount excluding tax proposed on the first base line,
// the double quotes taken out of a piece or invoice number, the counterpart rules of a journal and the gross
// counterpart of a treasury entry. No store is read here; the form (SaisieEcrStandard.h) gives the rows.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One row of the VAT table as the code list reads it (Validite 0: valid without limit).
struct TLigneCodeTVA {
  std::string Code, Libelle;
  TDateTime Validite = 0;
};

// The codes offered at Date, the rows taken in their order: each code once, with the label of its first row still
// valid at the date (validity on or after it, or none); a code whose rows have all expired is not offered.
void CodesTVAValides(const std::vector<TLigneCodeTVA>& Lignes, TDateTime Date, std::vector<std::string>& Codes,
                     std::vector<std::string>& Libelles);

// The amount excluding tax proposed on the first base line of an entry whose balance (debit minus credit) is
// Solde: the balance itself on an intra-community account, else the balance over (1 + rate), rounded; reversed on
// an account beginning with "765" or "665". A negative result goes to the debit side.
Currency MontantHTPropose(Currency Solde, Currency Taux, bool IntraCommunautaire, const std::string& Compte);

// The VAT account that follows a base line on the account Compte: the deductible one, except for accounts beginning
// "654", "665", "7" (but "765") or "4887", which take the collected one; "ONI" (not taxable) gives none.
std::string CompteTVASelonCompteHT(const std::string& Compte, const std::string& Deductible, const std::string& Collecte);

// The text without its double quotes.
std::string SansGuillemets(const std::string& Texte);

// The counterpart rule of a journal (JNL_CONTR_AUTO): what runs after each line, what F8 does.
enum TRegleContrepartie : char {
  rcAucune = 'N',          // no counterpart at all
  rcAutomatique = 'O',     // after each line, on the frequent account 0
  rcCompteDemande = 'C',   // after each line, on an account asked each time
  rcManuelle = 'M',        // F8, on the frequent account 0
  rcTresorerieBrute = 'G'  // F8 in a treasury journal: gross lines on the frequent account 0, then posted
};
// An unknown or empty letter is taken as no counterpart.
TRegleContrepartie RegleContrepartie(const std::string& Lettre);
// The warning F8 gives under a rule that has no manual counterpart; empty when F8 goes on.
std::string RefusContrepartieManuelle(TRegleContrepartie Regle);

// The gross counterpart of a treasury entry on its treasury account: D, the debits of the other accounts less the
// credits already on the treasury account; C, their credits less its debits. The treasury entry then receives a
// debit of C and a credit of D rather than one net line.
struct TMouvementLigne {
  std::string Compte;
  Currency Debit, Credit;
};
void SommesContrepartieBrute(const std::vector<TMouvementLigne>& Lignes, const std::string& CompteTresorerie,
                             Currency& D, Currency& C);

}  // namespace kel
