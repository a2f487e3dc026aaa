// The rules every hand-entry screen applies to the entry it keys (the standard entry form, the invoice-style
// frame, the grid entry): which journal, dossier or firm setting decides a behaviour, the account and amounts to
// propose after a line, the questions asked before a stored line is changed or deleted, the assistants and side
// windows offered for a line, and the swap of the debit and credit of a stored entry (TInverserDC).
//
// Free functions over the entry generator that holds the entry being keyed (IGenererEcriture) and the current
// row of the journal table; they keep no state. Settings are read where they live at the moment of the call:
// the journal row, the dossier's settings (dossier/context/ParametresDossier.h) and the firm's row of the
// accounting data module. A setting whose deciding value is empty raises EGestion naming its column: no default
// is ever assumed. The windows they open go through FenetresSaisie (entries/forms/FenetresSaisie.h); a window that
// is not installed is not offered. Amounts are compared exactly. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "entries/forms/NatureJournal.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class IGenererEcriture;
class TAttente;
class TGenererEcriture;
class TKELTable;
class TMemTable;
struct TLigneEcriture;

// ---- Settings of a journal (journal "D" defers to the dossier, dossier "C" to the firm) ----------------------
// JNL_GESTION_TVA: "O" true, "D" the dossier's Boolean PAR_GESTION_TVA, any other letter false.
bool GestionTVAJournal(const TMemTable& Journal);
// JNL_RAZ_LIB / PAR_RAZ_LIB / CAB_RAZ_LIB: true when the deciding letter is "O".
bool RazLibJournal(const TMemTable& Journal);
// JNL_RAZ_NUM_CPT / PAR_RAZ_NUM_CPT / CAB_RAZ_NUM_CPT.
bool RazNumCptJournal(const TMemTable& Journal);
// The deciding letter of JNL_DUP_INT / PAR_DUP_INT / CAB_DUP_INT ("O" customers and suppliers, "N", "T" all).
char DupIntJournal(const TMemTable& Journal);
// The deciding letter of JNL_AUTO_DUP_LIB / PAR_AUTO_DUP_LIB / CAB_AUTO_DUP_LIB.
char AutoDupLibJournal(const TMemTable& Journal);
// JNL_RECH_CPT: "O" true, "D" the dossier's Boolean PAR_RECH_CPT, any other letter (or none) false: the
// account field's incremental search, by label too, with its drop-down list.
bool RechercheCompteJournal(const TMemTable& Journal);
// JNL_QTE: "O" true, "D" the dossier's quantities setting, any other letter false.
bool GestionQuantiteJournal(const TMemTable& Journal);
// PAR_SAISIE_LIBELLE_KELFACT / CAB_SAISIE_LIBELLE_KELFACT: true when the deciding letter is "O".
bool SaisieLibelleKELFact();

// ---- Other journal tests ----------------------------------------------------------------------------------------
// A treasury journal whose counterpart rule is "G".
bool ContrepartieTresorerieAuto(const TMemTable& Journal);
// The entry has a line, and its totals differ or the journal is a treasury journal.
bool EcritureAEquilibrer(const IGenererEcriture& GenEcr, const TMemTable& Journal, Currency TotalDebit,
                         Currency TotalCredit);
// The journal has a VAT account and a rate above 0. Otherwise the warning, the journal master on the journal
// (when installed), the journal table refreshed and back on the journal, and the same test again.
bool ControlerTVAJournal(TKELTable& Journal, const void* FormAppel);
// JNL_LIB_CONTR with every "[JOUR]" replaced by the day (a number, EConvertError otherwise), "[MOIS]" by the
// entry's month on two digits and "[ANNEE]" by its year.
void LibelleContrepartieJournal(const IGenererEcriture& GenEcr, const TMemTable& Journal, const std::string& Jour,
                                std::string& Libelle);
// The month's length, or the exercise's end day when the month is the end's month and the end comes before the
// month's last day (unless the entry's first line is dated after that end day).
int32_t DernierJourSaisissable(const IGenererEcriture& GenEcr, int32_t Mois, int32_t Annee);
// 'D', 'C' or '\0' (none): the first of the 16 roots that begins the account decides, for natures 1 to 3.
char SensParDefautCompte(const std::string& Compte, int32_t NatureJournal);
// The amounts of the line that would balance the entry (both 0 for a balanced entry).
void MontantEquilibrage(const IGenererEcriture& GenEcr, Currency& Debit, Currency& Credit);
// The amount in the dossier's currency (unchanged when Monnaie is it); EGestion "Monnaie "%s" non gérée !" when no
// rate is known.
Currency ConvertirMontantDevise(char Monnaie, Currency Montant, TDateTime DateTaux);

// ---- Side windows of a line ------------------------------------------------------------------------------------
bool SaisirEcheances(int32_t NumLgn, IGenererEcriture& GenEcr, bool AfficherReglement, TDateTime DateEcheance);
bool SaisirQuantites(int32_t NumLgn, IGenererEcriture& GenEcr);
bool SaisirAnalytique(IGenererEcriture& GenEcr, int32_t IndexLgn, bool SynchronisationAFaire);

// ---- VAT on receipts and payments of a settlement line (treasury journals) --------------------------------------
// The invoice selection for line NumLgn of the entry; false outside a treasury journal, without the window, for
// an entry without line ("Il est essentiel que la saisie de la ligne soit complète !") or a wrong date ("Date
// incorrecte !"). On true the out values take the window's answers.
bool SaisirTVAEncaissLigne(const TMemTable& Journal, int32_t NumLgn, IGenererEcriture& GenEcr, Currency& Solde,
                           bool& FaireLettrage, std::string& NumPiece, std::string& Libelle, const void* FormAppel,
                           std::string& LetPartielCode);
// The same for a settlement line being typed.
bool SaisirTVAEncaissDate(const TMemTable& Journal, int32_t Annee, int32_t Mois, int32_t Jour, char Monnaie,
                          const std::string& CptCode, Currency& Solde, bool& FaireLettrage, std::string& NumPiece,
                          std::string& Libelle, const void* FormAppel, std::string& LetPartielCode);
// Letters the stored line with the invoices last chosen, then reads its lettering back.
void LettrerLigneTVAEncais(int32_t NumLgn, IGenererEcriture& GenEcr, const std::string& LettrePartiel);
// LE_LET, LE_LETP1, LE_LET_PARTIEL of the stored line copied into the generator's line (one row found only).
void RelireLettrageLigne(int32_t NumLgn, IGenererEcriture& GenEcr);

// ---- Proposals after a line ---------------------------------------------------------------------------------------
// The account and amounts of the line to propose after line NumLgn (-1: the last line, the entry then unbalanced);
// Compte empty when there is none. EGestion "Saisie TVA : compte "%s" non trouvé !" for a customer or supplier
// account missing from TableCompte.
void CalculerLigneTVA(const IGenererEcriture& GenEcr, const TMemTable& Journal, TMemTable& TableCompte,
                      std::string& Compte, Currency& Debit, Currency& Credit, int32_t NumLgn, bool AjusterSolde);
// After a fixed-asset line: the question, then the fixed-asset window prefilled (when installed).
void ProposerSaisieImmobilisation(int32_t NumLgn, const IGenererEcriture& GenEcr, const void* FormAppel);
// After a 4886/4887 line: the question, then the spreading window prefilled (when installed).
void ProposerRepartition488(const IGenererEcriture& GenEcr, const TMemTable& Journal, const void* FormAppel);
void SaisirImmobilisation(const std::string& Compte, const std::string& Libelle, const std::string& LibelleFournisseur,
                          int32_t DaaId, Currency MontantTVA, Currency MontantHT, TDateTime DateImmo);

// ---- Year-end assistant hints for an account -------------------------------------------------------------------------
bool CompteEligibleAssistant(const TMemTable& Journal, const std::string& Fonction, const std::string& Classe,
                             const std::string& Compte);
// Whether the account is one of the revision base's periodic charges or products (CHARGE_LISTE).
bool CompteSuiviChargesPeriodiques(const std::string& Compte);
bool CompteChargeListe(const TMemTable& Journal, const std::string& Compte);
bool CompteDansChargeListe(const TMemTable& Journal, TMemTable& TableChargeListe, const std::string& Compte);
bool CompteHorsTableAssistant(const TMemTable& Journal, TMemTable& TableRef, const std::string& Classe,
                              const std::string& Fonction, const std::string& Compte);
bool ProposerVMP(const TMemTable& Journal, const std::string& Compte, char Mode);
// The periodic charges or products assistant opened on line Ligne of G, an entry of the journal row Journal, when the
// line's account is one it follows (CompteChargeListe, the revision base open) and the year-end assistants are linked
// to the dossier (PAR_LIAISON_ORI off); MontantNonModifiable goes to the assistant. True when it was opened.
bool ProposerPeriodiqueLigne(IGenererEcriture& G, int32_t Ligne, const TMemTable& Journal, bool MontantNonModifiable);

// ---- Questions before a stored line is changed or deleted (any answer but Yes: false) ---------------------------
bool ConfirmerModifLigne(const TLigneEcriture& Ligne, const void* FormAppel);
bool ConfirmerSuppressionLigne(const TLigneEcriture& Ligne, const void* FormAppel);

// ---- Swap of the debit and credit of a stored entry ----------------------------------------------------------------
// Every line rewritten with its debit and credit exchanged, its due dates negated, its analytic sides exchanged
// and its VAT-on-receipts and payments rows negated, inside a wait window. The direct generator stores each line
// as it is changed; no check of the whole entry follows. The line checks' codes that a swap is bound to raise
// (the third-party sides, VAT above the base) are ignored; any other goes to the generator's default handler and
// stops the swap. The lines are swapped in one level of the store: a refused line or a failed statement leaves
// the entry as it was (Executer then raises the silent EAbort).
class TInverserDC {
public:
  TInverserDC();
  ~TInverserDC();
  TInverserDC(const TInverserDC&) = delete;
  TInverserDC& operator=(const TInverserDC&) = delete;

  int32_t FEcrCode = -1;
  // Nothing for a negative code.
  void Executer();

private:
  void Traiter(TAttente* Sender);
  std::unique_ptr<TAttente> FAttente;
  std::unique_ptr<TGenererEcriture> GenererEcriture;
};
void InverserDCEcriture(int32_t EcrCode);

// The swap of TInverserDC on the entry a generator holds (the entry form's own): each line, its due dates, its
// stored analytic rows and its VAT-on-receipts and payments rows, in one level of the store. A refused line
// (EAbort "Opération abandonnée") or a failed statement undoes what was stored and gives the generator's lines,
// due dates and analytic splits back as they were. Sender (may be null) follows one step per line.
void InverserLignesEcriture(TGenererEcriture& GenEcr, TAttente* Sender);
// The stored analytic rows of a line with their debit and credit exchanged (read, then written row by row: an
// UPDATE swapping two columns in place is not read alike by every store).
void InverserAnalytiqueLigne(int32_t LeCode);
// The line checks' codes an entry with its sides swapped (a swap, a credit note) is bound to raise: the
// third-party sides of the journal's nature, and VAT above the base.
bool ErreurSensInverse(TErreurEcriture Erreur);

}  // namespace kel
