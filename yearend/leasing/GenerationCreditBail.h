// The year-end entries of the ticked leasing contracts of one financing type, without windows: the entries of one
// month's due dates (one entry per due day, every contract due that day in it), the entry at the revision date of
// the rents paid in advance or still to be billed (reversed), and the run that the entry choice drives through its
// callbacks, written into the assistants' generation back-end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "foundation/KELTypes.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

class TAttente;
class TChoixEcriture;
class TGenererEcritureAssistant;

// "RCRB" / "RLOF", "ORI_" + that code, and the reference of a month's due-date entries ("ORI_RCRB_03_2024").
std::string CodeORICreditBail(TTypeFinancement Type);
std::string ReferenceORICreditBail(TTypeFinancement Type);
std::string ReferenceORIMoisCreditBail(TTypeFinancement Type, int32_t Mois, int32_t Annee);
TCodeORI CodeORIFinancement(TTypeFinancement Type);
// The choice table (in the temporary database) and the journal table of the due-date entries.
std::string TableChoixCreditBail(TTypeFinancement Type);
std::string TableJournalCreditBail(TTypeFinancement Type);

// One schedule line of a contract, its amounts in the contract's currency.
struct TEcheanceCreditBail {
  int32_t Numero = 0;
  TDateTime Date = 0;
  Currency Loyer, Assurance, Elements, TvaElements, TvaLoyer;
  std::string SecN1, SecN2, SecN3, CrCode;
};

// The lines of one due date of the loaded contract into the entry in progress: rent, its VAT, insurance, the other
// elements (one pair per element, or one "Autres éléments" pair when the line's amounts were typed by hand) on the
// debit, the supplier on the credit; nothing when the line carries nothing.
void AjouterLignesEcheanceCreditBail(TGenererEcritureAssistant& Gen, const TCreditBail& Contrat,
                                     const creditbail::TParamCompte& Param, const TEcheanceCreditBail& E);

// The entries of the ticked contracts' due dates of that month, up to FinPeriode, on Journal; a validated month
// is left alone. Returns the number of entries started.
int32_t GenererEcheancesMoisCreditBail(TGenererEcritureAssistant& Gen, TTypeFinancement Type,
                                       const creditbail::TParamCompte& Param, int32_t Annee, int32_t Mois,
                                       const std::string& Journal, TDateTime FinPeriode);

// The months of the choice: each due date of the ticked contracts from the exercise start to the end of the
// choice period, with the entry its month has already (-1 when none) and the break on the first date after the
// revision date.
void ChargerEcheancesCreditBail(TChoixEcriture& Choix, TTypeFinancement Type);

// The entry at the revision date (reversed, on the revision journal) of the prepaid part of the rents paid in
// advance and of the payable part of the rents not yet billed; nothing when it is validated or no contract has a
// part at that date. Attente, when given, shows each contract. Returns whether the entry was started.
bool GenererChargesFinAnneeCreditBail(TGenererEcritureAssistant& Gen, TTypeFinancement Type,
                                      const creditbail::TParamCompte& Param, TAttente* Attente);

// The ticked contracts whose whole schedule lies outside the exercise (last due date before its start, or first
// one after the revision date) are asked about; true when there is none or the answer is OK.
bool ControlerCreditBailHorsPeriode(TTypeFinancement Type);

// The codes of the type's extra-accounting values, in the order they are written.
std::vector<std::string> CodesExtraComptablesCreditBail(TTypeFinancement Type);

// The codes of the posted entries with that reference; with CoteFinExercice, only those dated on the side of the
// exercise end the revision works on. -1 when there is none.
std::vector<int32_t> ChercherEcrituresParReferenceCreditBail(const std::string& Reference, bool CoteFinExercice);

// One leasing run of a type on the choice and the generation back-end given (both outlive it). The entries
// already posted under a reference written again are kept until the new ones are in: the caller deletes them
// after the transfer (SupprimerEcrituresRemplacees).
class TGenerationCreditBail {
public:
  TGenerationCreditBail(TChoixEcriture& Choix, TGenererEcritureAssistant& Gen, TTypeFinancement Type);
  TGenerationCreditBail(const TGenerationCreditBail&) = delete;
  TGenerationCreditBail& operator=(const TGenerationCreditBail&) = delete;

  TTypeFinancement Type;
  creditbail::TParamCompte ParamCompte;
  std::vector<int32_t> ListeEntierEcrParRefCreer, ListeEntierEcrParRefSuppr;

  // The period check (its question; Cancel ends the start, false), then Preparer.
  bool Demarrer();
  // The settings reloaded; the choice gets its journal, extra-accounting codes, year-end entry and callbacks.
  void Preparer();
  void ChargerEcheances();
  // The months of the choice table in year and month order: "Créer" writes the month, "Supprimer" deletes its
  // entries at once.
  void GenererEcheances();
  void GenererChargesFinAnnee();
  void GenererExtraComptables();
  // After the transfer: each replaced entry deleted, Attente (when given) showing its code.
  void SupprimerEcrituresRemplacees(TAttente* Attente = nullptr);

private:
  TChoixEcriture& Choix;
  TGenererEcritureAssistant& Gen;
};

}  // namespace kel
