// Six helpers the entry forms share (the standard entry form, the invoice-style frame, the grid entry, the free
// fields window, the deposit slips): a line label built from a label mask, a label already used in the exercise,
// the dossier's free fields that apply to a line, the VAT split of a settlement line, an account's balance and
// whether the balance table holds the account. Class operations only. Texts reach SQL as
// literals. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class IGenererEcriture;

class UtilsSaisie {
public:
  UtilsSaisie() = delete;

  // The trimmed mask with every "[PIECE]", "[REF_PIECE]", "[CPT_LIB]" and "[DATE]" (the short date) replaced,
  // tags matched with their case; an empty mask gives CptLib. A non-empty mask and an impossible date raise the
  // date conversion error.
  static std::string ConstruireLibelle(const std::string& MasqueL, const std::string& NumPiece, const std::string& RefPiece,
                                       const std::string& CptLib, uint16_t Jour, uint16_t Mois, uint16_t Annee);
  // A stored line of another entry than EcrCode carries exactly that label within the exercise of the date.
  static bool LibelleExiste(const std::string& Libelle, TDateTime DateEcriture, int32_t EcrCode);
  // The free field (1, 2, or -1 for either) applies to lines of the account in the journal.
  static bool GestionChampsLibre(const std::string& Journal, const std::string& CptCode, int32_t NumChampLibre);
  // The VAT split window of line NumLgn (payments for a supplier or supplier advance account, receipts
  // otherwise), then the stored lettering read back into the line; the window's answer (false without it).
  static bool AppelerTVAEncaisseDecaisse(const std::string& Compte, int32_t NumLgn, IGenererEcriture& GenEcr,
                                         bool RazTmpTVAEncais, bool ValiderAuto);
  // After line Rang of an entry is typed: the VAT split of a settlement whose account asks for one, made at once
  // from the reference account's VAT code where the dossier splits automatically, else in the split window.
  // Monnaie is the entry's currency letter; Annee and Mois its period.
  static void RepartirTVAReglementLigne(IGenererEcriture& GenEcr, int32_t Rang, char Monnaie, int32_t NatureJournal,
                                        int32_t Annee, int32_t Mois, bool RazTmpTVAEncais);
  // Debit minus credit of the account in the dossier's balance, for N and for N+1 (both zero without its row);
  // false when the balance has no row for it.
  static bool SoldeBalance(const std::string& Compte, Currency& SoldeN, Currency& SoldeNP1);
  // The dossier's balance table (the accounting module's, read at opening) holds a row for the account; a table
  // that lacks it is read again once, as an account may have got its first movement since.
  static bool CompteEnBalance(const std::string& Compte);
};

}  // namespace kel
