// The invoice selection of a settlement: the invoice lines booked on the settlement's account (sales,
// miscellaneous and purchase journals, and opening ones in entry mode) of the current or the prior exercise,
// the ticking of the invoices the settlement pays (a whole entry at a time), the remainder to distribute, the
// preselection of the invoice whose amount is the settlement's, the lettering of the settlement with the ticked
// lines, and the transfer of their VAT into TMP_TVA_REPART (TransfertFacturesTVA.h).
//
// The account reaches SQL as a literal. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "foundation/KELTypes.h"
#include "vat/receipts/TransfertFacturesTVA.h"

namespace kel {

// One invoice line shown (the archived columns under the current names in N-1).
struct TLigneFactureReglement {
  int32_t LeCode = -1, EcrCode = -1, Ordre = 0;
  TDateTime Date = 0;
  std::string Journal, TypeJournal, Piece, Libelle, Lettrage;
  Currency Debit, Credit, DebitOrg, CreditOrg, SoldeCum;
  char Monnaie = '\0';
  bool LettreNPlus1 = false, LettragePartiel = false;
  // "LE_LET", followed by "*" when lettered in the next exercise.
  std::string LettrageAffiche() const { return Lettrage + (LettreNPlus1 && !Lettrage.empty() ? "*" : ""); }
};

class TSelectionFacturesReglement {
public:
  // The settlement: LeCode -1 in entry mode (the line is not stored yet).
  int32_t LeCode = -1;
  TDateTime DateEcr = 0;
  char Monnaie = 'E';
  std::string CptCode;
  Currency Solde;  // MontantReglementTVA of the settlement: negative for a normal settlement
  bool ModeSaisie = false;
  bool GestionMultiReglt = false;

  // What is shown: the prior exercise, the lines up to the settlement date, the fully lettered lines too.
  bool PeriodeN1 = false;
  bool ArreterADate = true;
  bool AfficherLettrees = false;
  // Whether the dossier has a prior exercise (the period can be changed).
  bool PeriodeModifiable() const;

  // The lines of the period, latest first; false when there is none. Charger tries, as the window opens, the
  // fully lettered lines, then the prior exercise, before answering false; Recharger keeps the options.
  bool Charger();
  void Recharger();
  // The sort: a grid column (0 the date, then the journal, piece, label, debit, credit, currency and the original
  // debit and credit; the tick, lettering and balance columns do not sort) and its direction. Charger starts on
  // the date, latest first; Trier on the sort column reverses it, on another one sorts that ascending, and
  // reloads (false for a column that does not sort).
  int ColonneTri = 0;
  bool TriCroissant = false;
  bool Trier(int Colonne);
  static bool ColonneTriable(int Colonne);
  const std::vector<TLigneFactureReglement>& Lignes() const { return FLignes; }

  // Ticks or unticks line Index and the other lines of its entry (the line alone in entry mode on a bank
  // journal); a lettered line stays as it is, but a partly lettered one when partial lettering is allowed.
  void Basculer(size_t Index);
  bool Cochee(size_t Index) const;
  std::set<int32_t>& Cochees() { return PeriodeN1 ? FCocheNM1 : FCocheN; }
  // The ticked lines of the current exercise, whatever the period shown.
  const std::set<int32_t>& CocheesN() const { return FCocheN; }
  // The ticked lines of both exercises given again (the distribution's rows), before Charger.
  void DefinirCochees(std::set<int32_t> N, std::set<int32_t> NM1) {
    FCocheN = std::move(N);
    FCocheNM1 = std::move(NM1);
  }
  // The first line whose amount is the settlement's, ticked when nothing is.
  void Preselectionner();
  // The selection's total on the account's side; the remainder shown (the total in entry mode); the
  // selection's debit-minus-credit balance.
  Currency TotalSelection() const;
  Currency Reste() const;
  Currency SoldeLigneSel() const;

  bool LetPartielAutorise = false;
  bool CompteLettrable() const;
  // The lettering check of the ticked lines: empty when they can be lettered, with the partial code they share.
  std::string ControlerLettrage(std::string& CodePartiel) const;
  // Letters the settlement line with the ticked lines of the current exercise; the code given.
  std::string Lettrer(int32_t LeCodeReglement, const std::string& LettrePartiel);
  // The lines that lettering takes, each with its date: the settlement line and the ticked lines of the current
  // exercise (the grid's date, the settlement's for its own line, else the stored one; a line not found is left out).
  TDictionnaireLeCodeDateLet DatesLettrage(int32_t LeCodeReglement) const;
  void Delettrer(const std::string& Code);

  // Opens the VAT settings when the user asks for them on a payment code without return line; may be empty.
  std::function<void(const std::string& CodeTVA)> OuvrirParametrageTVA;
  // The VAT of the ticked lines into TMP_TVA_REPART; false when abandoned. DerLettrage: the lettering just made.
  // Avancement: called before each entry handled, with the ticked line's code.
  bool Valider(const std::string& DerLettrage, std::string& NumPiece, std::string& Libelle,
               std::function<void(int32_t)> Avancement = {});

private:
  void Lire();
  std::vector<TLigneFactureReglement> FLignes;
  std::set<int32_t> FCocheN, FCocheNM1;
};

}  // namespace kel
