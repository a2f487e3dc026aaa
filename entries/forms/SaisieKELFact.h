// The invoice-style entry's rules without windows: an entry keyed as an invoice reads, line 0 on the third
// party carrying the total including VAT, then each base line followed by its VAT line on a 445 account. The
// rows of the frame's grid are the base lines (each with the VAT amount of the line after it); these rules keep
// the generator's lines in step with a row as it is changed, derive the amounts not typed from the entry's
// balance and the VAT rate, and give the checks run before the entry is validated.
//
// Works on the direct generator the host form owns (the lines are stored as they are made). The journal table
// is positioned on the entry's journal by the caller. Amounts are compared exactly. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class IGenererEcriture;
class TGenererEcriture;
class TGestionCompteurHT;
struct TLigneEcriture;
class TMemTable;
struct TLigneEcrKELFact;

// The third party's total goes on the credit side: a purchase journal (nature 1) without credit note, or a sales
// journal (nature 2) with one.
bool TTCAuCredit(int32_t NatureJournal, bool Avoir);
// The engine's refusals an invoice keyed in the frame is bound to meet and that are accepted without a message
// (a third party on the unusual side, VAT above its base, a date in the next exercise).
bool ErreurAccepteeKELFact(TErreurEcriture Erreur);
// The generator's refusal handling while the frame keys its entry (ModeKELFact): the accepted refusals pass
// silently, every other goes to the generator's default handling; outside frame mode the default handling alone.
// Revision marks are not reset while the frame keys.
void DefinirErreursKELFact(TGenererEcriture& GenEcr, bool ModeKELFact);
// The journals the frame lists, in the journal table's order: the piece-mode purchase and sales journals the frame
// accepts, each with its label followed by its last period " (MM/YYYY)" when it has one.
std::vector<std::pair<std::string, std::string>> ListeJournauxKELFact();
// The entry held has the invoice shape (or no line): line 0 on a customer or supplier account, then lines
// alternating a base account and a VAT account.
bool EcritureCompatibleKELFact(const IGenererEcriture& GenEcr);
// The frame's grid description lines (icons, colours of blocked, validated and web entries, read-only tints).
std::vector<std::string> LignesAffichageKELFact();

// One row of the frame's grid: a base line of the entry.
struct TLigneGrilleKELFact {
  int32_t LE_CODE = -1;  // the base line's code in the generator, -1 before it exists
  int32_t LE_ORDRE = -1;
  std::string CPT_CODE, CPT_LIB, TVA_CODE, LE_LIB;
  Currency LE_DEB_ORG, LE_CRE_ORG;
  Currency MT_TVA;  // the VAT line following the base line, 0 when none

  bool operator==(const TLigneGrilleKELFact&) const = default;
  // Changed since a snapshot: account, VAT code, label or one of the three amounts.
  bool Modifiee(const TLigneGrilleKELFact& Cliche) const;
};

// The grid column being left or edited when a row is applied.
enum class TColonneKELFact { ckCompte, ckCodeTVA, ckLibelle, ckDebit, ckCredit, ckMontantTVA };

class TReglesSaisieKELFact {
public:
  // Journal on the entry's journal row; TableCompte the dossier's chart (labels and VAT codes of accounts).
  TReglesSaisieKELFact(TGenererEcriture& GenEcr, const TMemTable& Journal, TMemTable& TableCompte);

  // "Forcer montant" down: a changed base keeps its VAT line, a typed VAT amount keeps its base.
  bool ForcerMontant = false;
  bool Avoir = false;
  // The generator holds the header of the entry being keyed (set by a host that started or loaded it itself).
  // Until then the lines a generator still holds (those of the entry last validated) are not this entry's.
  bool EnteteOuverte = false;
  // The lines of the entry being keyed.
  int32_t NbLignes() const;

  int32_t NatureJournal() const;
  bool TTCAuCredit() const { return kel::TTCAuCredit(NatureJournal(), Avoir); }

  // Line 0, once: nothing (true) when it exists, the account is empty, the date is not a date or the total is 0.
  // The entry header is started when the generator holds none. The payment mode is "R" unless payment terms apply
  // to the account, then ModeCompte (the account's own mode). False when the generator refuses the line.
  bool CreerLigneTiers(int32_t Annee, int32_t Mois, int32_t Jour, const std::string& Piece, const std::string& Facture,
                       const std::string& Libelle, const std::string& Compte, Currency TTC, int32_t TypeFacture,
                       char ModeCompte);

  // The entry's header in the journal row's journal, once (true when it is open).
  bool InitialiserEcriture(int32_t Annee, int32_t Mois, int32_t TypeFacture);

  // ---- Header zones once the entry exists ----
  // The label typed in the label zone as the lines take it: "*" the account's label; otherwise its masks replaced
  // (the account's label, the invoice number or the piece when there is none, the month and year), cut to LgMax.
  std::string LibelleSaisi(const std::string& Saisi, const std::string& Compte, const std::string& Piece,
                           const std::string& Facture, int32_t Annee, int32_t Mois, int32_t LgMax) const;
  // Every line still bearing line 0's label takes the new one; the old label is kept for F7. True when a line changed.
  bool AppliquerLibelle(const std::string& Libelle);
  std::string LibelleF7;
  // The piece (or invoice number) of every line that differs. True when a line changed.
  bool AppliquerPiece(const std::string& Piece);
  bool AppliquerFacture(const std::string& Facture);
  // A new date: the header's year and month, then the day of every line that differs. True when something changed.
  bool AppliquerDate(int32_t Annee, int32_t Mois, int32_t Jour);
  // The third party account: EGestion "Le compte n'existe pas dans la table" when the chart does not have it (read
  // again once). With lines, line 0 takes it with its payment mode and, when it changed, its label goes into the
  // lines bearing line 0's label. True when line 0 changed.
  bool ModifierCompteTTC(const std::string& Compte, char ModeCompte);
  // The credit note: the stored entry's debits and credits swapped. EstAvoir reads it back from line 0's side.
  void InverserAvoir();
  bool EstAvoir() const;

  // The host's counters of the base accounts used with each third party (none: no proposal, nothing counted).
  TGestionCompteurHT* CompteurHT = nullptr;

  // The rows from the generator's lines: each base line after line 0, its VAT amount taken from the VAT line that
  // follows it. With several base accounts managed (PAR_GESTION_MULTI_HT), empty rows follow for the third
  // party's associated base account and then for the accounts its counters hold, each when no line uses it yet.
  std::vector<TLigneGrilleKELFact> RemplirGrille() const;

  // The row's amount from the entry's balance: the balance itself for an intra-community account, else the base
  // of the balance at the row's VAT rate at the entry date; a negative amount on the debit, otherwise the credit.
  // Nothing when the code has no rate at that date.
  void SolderLigne(TLigneGrilleKELFact& Ligne) const;

  // The row's base line and the VAT line after it deleted; the row keeps no line (LE_CODE -1, no VAT amount).
  void SupprimerLignesRow(TLigneGrilleKELFact& Ligne);

  // Brings the generator in line with the row (Cliche: the row as last written; Colonne: where it is edited).
  // True when a line was added, rewritten or deleted.
  bool ModifierEcriture(TLigneGrilleKELFact& Ligne, const TLigneGrilleKELFact& Cliche, TColonneKELFact Colonne,
                        bool FaireSoldeECR);

  // After a new total on line 0 of an unbalanced entry with exactly one base line: Confirmer asks the question
  // (Yes: true); the base and its VAT line are split again from the total. False when nothing changed.
  bool RecalculerVentilationHT(const std::function<bool()>& Confirmer);

  // At validation, with several base accounts managed: the base (or "46") accounts of the lines counted once
  // each for line 0's account, and the counters stored.
  void EnregistrerCompteurHT();
  // "Calculer montant TTC": |debits - credits| of the lines not on a customer or supplier account.
  Currency MontantTTCCalcule() const;

  // ---- The windows validation opens (those the program installed), before the entry is validated ----
  // The lines of an analytic account without automatic key, and (unless Forcer) without split yet.
  std::vector<int32_t> LignesAnalytiqueASaisir(bool Forcer) const;
  // The due dates of line 0: a journal managing them, and line 0 has none yet (or Forcer).
  bool EcheancierASaisir(bool Forcer) const;
  // The lines of an account with quantities in a journal managing them.
  std::vector<int32_t> LignesQuantiteASaisir() const;
  // The lines whose journal and account call for the free fields.
  std::vector<int32_t> LignesChampsLibresASaisir() const;
  // The analytic windows of those lines (with Forcer, the lines already split too) and the due-date window of
  // line 0 (with Forcer, even when it has due dates), when the program installed them.
  void SaisirAnalytiqueLignes(bool Forcer);
  void SaisirEcheancier(bool Forcer, TDateTime DateEcheance);
  // Each of them in that order (DateEcheance: the recognised due date, 0 when none); then, unless the year-end
  // assistants are unlinked (PAR_LIAISON_ORI), the fixed-asset assistant over the whole entry and the 4886/4887
  // spreading offer, and the periodic charges or products assistant on each line whose account it follows.
  // FormAppel: the caller's window.
  void SaisirFenetresValidation(TDateTime DateEcheance, const void* FormAppel);
  // The numbers of the fixed assets the assistant created during the last SaisirFenetresValidation.
  std::vector<std::string> ImmobilisationsCreees;

  // The refusals before validation, in their order; empty when the entry may be validated.
  std::string ControlerValidation() const;
  // Validates the entry, counts its base accounts (EnregistrerCompteurHT) and records its last piece and period on its journal row (a later period only). The next
  // entry's header is started with its third party line, so that no empty entry is left stored when the keying
  // stops there. False when the generator refuses.
  bool Valider();

  // ---- A recognised document ----
  // The recognised lines (line 0 the third party, then each base with the VAT line it carries) added to the
  // entry: they end at the first line without account or with no amount; line 0 is skipped with
  // IgnorerLigneTiers; an account missing from the chart is created first; each line takes its account's payment
  // mode (ModeCompte), the VAT lines their base's. True when a line was added.
  bool AjouterLignesReconnues(const std::vector<TLigneEcrKELFact>& Lignes, int32_t Jour, const std::string& Piece,
                              const std::string& Facture, const std::string& Libelle, bool IgnorerLigneTiers,
                              const std::function<char(const std::string&)>& ModeCompte);
  // An entry a previous document started and that was never validated (the generator's entry is not the one it
  // validated last, and is stored): cancelled, so that an abandoned invoice leaves nothing behind. True when one was.
  bool AnnulerEcritureAbandonnee();
  // The frame started the entry the generator holds (its header made here) and has not validated it: an entry
  // loaded from the store, or the one just validated, is not. Only such an entry is ever given up by the host.
  bool EcritureEnSaisie() const;
  // That entry, with or without lines, given up (what it stored removed); false, and nothing touched, for any other.
  bool AbandonnerEcritureEnSaisie();
  // The entry the host loaded from the store into the generator becomes the one shown; it is never given up.
  void EcritureChargee() {
    EnteteOuverte = true;
    FEnteteCree = false;
  }
  // The journals validated last in the frame: a purchase journal (nature 1), any other. The journal proposed for
  // the next document: the purchase one for a purchase document (type 1), else the other.
  std::string DernierJournalAC, DernierJournalVE;
  const std::string& JournalDocument(int32_t TypeDoc) const { return TypeDoc == 1 ? DernierJournalAC : DernierJournalVE; }
  // The document the entry is filed with (DaaId <= 0: none): the header's link "GED;<id>" (empty without id), and
  // the fixed assets created while validating it (Immobilisations: their numbers) take the id. False when the
  // generator refuses the header.
  bool LierDocument(int32_t DaaId, const std::vector<std::string>& Immobilisations);
  // IM_DAA_ID of the assets of those numbers, 150 numbers a statement; the number of statements run.
  // The name the entry's document is filed under: the journal's naming masks (the firm's when it has none) with
  // line 0's piece, invoice number, account and its label, the entry's date and currency, line 0's debit minus
  // credit as the total. Empty without lines.
  std::string NomDocumentEcriture() const;
  // The entry's date: line 0's day, the header's month and year.
  TDateTime DateEcriture() const;
  static int32_t LierImmobilisationsDocument(const std::vector<std::string>& Numeros, int32_t DaaId);

  // Index of the generator line with that code, -1 when none.
  int32_t IndexLigne(int32_t LeCode) const;

private:
  bool AppliquerTexte(std::string TLigneEcriture::*Champ, const std::string& Valeur);
  bool TauxTVA(const std::string& CodeTVA, Currency& Taux) const;
  Currency& CoteBase(TLigneGrilleKELFact& Ligne) const;
  bool AjouterLigneHT(TLigneGrilleKELFact& Ligne);
  bool MajLigneHT(int32_t Index, const TLigneGrilleKELFact& Ligne);
  // The VAT line after base line Index; its amount (0: none added).
  Currency AjouterLigneTVA(int32_t Index, const TLigneGrilleKELFact& Ligne);
  Currency RecalculerLigneTVA(int32_t Index, const TLigneGrilleKELFact& Ligne);
  void AppliquerMontantTVA(int32_t Index, TLigneGrilleKELFact& Ligne);

  bool EnteteCreeNonValidee() const;
  bool FEnteteCree = false;  // the header was made by InitialiserEcriture, not yet validated nor given up
  int32_t FCodeCree = 0;     // its code
  TGenererEcriture& FGenEcr;
  const TMemTable& FJournal;
  TMemTable& FTableCompte;
};

}  // namespace kel
