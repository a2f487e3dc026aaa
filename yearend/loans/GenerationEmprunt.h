// The year-end entries of the ticked loans, without windows: the check of the dossier's account settings, and
// the entries of one month's due dates (one entry per due day, every loan due that day in it) written into the
// assistants' generation back-end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/loans/ParamCompteEmprunt.h"

namespace kel {

class TAttente;
class TCleValeur;
class TChoixEcriture;
class TGenererEcritureAssistant;

// The reference of the due-date entries of a month.
std::string ReferenceEcheancesEmprunt(int32_t Mois, int32_t Annee);

// The settings that are no account code or that the dossier's reference chart refuses, one "label ("value")"
// line each (the prepaid-charges account after the fees'); empty when every one is right.
std::vector<std::string> ControlerParametrageComptes(const TParamCompte& Param);

// One due date of one loan, its amounts in the loan's currency.
struct TEcheanceEmprunt {
  std::string Numero;
  char Monnaie = 'E';
  Currency Echeance, Interets, Assurance, Frais, Commission;
  std::string SecN1, SecN2, SecN3, CrCode;
};

// The lines of one due date into the entry in progress, on the loan's effective accounts Comptes (its own
// account CompteEmprunt, padded to the dossier's length by the caller): fees, interest, insurance, commission,
// capital on the debit, the instalment on the credit; a component the instalment does not carry is left out.
void AjouterLignesEcheance(TGenererEcritureAssistant& Gen, const TParamCompte& Comptes,
                           const std::string& CompteEmprunt, int32_t Jour, const TEcheanceEmprunt& E);

// The entries of the ticked loans' due dates of that month (between the exercise start and FinPeriode) on
// Journal, one per due day. Returns the number of entries started.
int32_t GenererEcheancesMois(TGenererEcritureAssistant& Gen, const TParamCompte& ParamDossier, int32_t Annee,
                             int32_t Mois, const std::string& Journal, TDateTime FinPeriode);

// The reference of the entry of the accrued or prepaid interest, insurance and commissions.
inline constexpr const char* ReferenceCourusEmprunt = "ORI_REMP_NONECHU";

// The months of the choice: each due date with an instalment of the ticked loans from the exercise start to the
// end of the choice period, with the entry its month has already ("ORI_REMP_%.2d_%d", -1 when none) and the break
// on the first date after the revision date.
void ChargerEcheancesEmprunt(TChoixEcriture& Choix);

// The entry at the revision date (reversed, on the revision journal) of the interest, insurance and commissions
// not yet due of the ticked loans: accrued for a loan paid in arrears, prepaid for one paid in advance. Attente,
// when given, shows each loan. Returns whether the entry was started.
bool GenererCourusNonEchusEmprunt(TGenererEcritureAssistant& Gen, const TParamCompte& ParamDossier,
                                  TAttente* Attente);

// The codes of the annexes' extra-accounting values of the dossier's chart (the agricultural chart's own under
// the "RN" and "RS" tax regimes), the guaranteed debts' last.
std::vector<std::string> CodesExtraComptablesEmprunt();
// The ticked loans' values under those codes (period N); returns the codes written.
std::vector<std::string> GenererExtraComptablesEmprunt(TGenererEcritureAssistant& Gen);

// One loans run on the choice and the generation back-end given (both outlive it): its callbacks fill the
// choice's months and write the due-date entries, the accrued or prepaid entry and the extra-accounting values.
// The entries already posted under a reference written again are kept until the new ones are in: the caller
// deletes them after the transfer (SupprimerEcrituresRemplacees).
class TGenerationEmprunt {
public:
  TGenerationEmprunt(TChoixEcriture& Choix, TGenererEcritureAssistant& Gen);
  TGenerationEmprunt(const TGenerationEmprunt&) = delete;
  TGenerationEmprunt& operator=(const TGenerationEmprunt&) = delete;

  // The dossier's account settings of the run (the firm's where the dossier has none).
  TParamCompte ParamCompteDossier;
  // The codes of the posted entries the run replaces, in order (the months to create, then the accrued entry),
  // and of those of the months to delete.
  std::vector<int32_t> ListeEntierEcrParRefCreer, ListeEntierEcrParRefSupprimer;

  // The checks of a start, each ending it (false) with its window or question: the dossier's account settings
  // (the error list), the ticked loans finished before the exercise or not started by the revision date (a
  // question; "Non" ends it), the ticked loans' own accounts (the error list); with SansEmprunt off, a dossier
  // without loan. Then the settings and callbacks of the choice (Preparer).
  bool Demarrer(bool SansEmprunt);
  // Gives the choice its tables, journal and callbacks (the settings as they are).
  void Preparer();
  // The months of the choice table in year and month order: "Créer" writes the month, "Supprimer" deletes its
  // entries at once.
  void GenererEcheances();
  void GenererCourusNonEchus();
  void GenererExtraComptables();
  // After the transfer: each replaced entry deleted.
  // Attente, when given, shows "Mise à jour des écritures. <code>" for each entry deleted.
  void SupprimerEcrituresRemplacees(TAttente* Attente = nullptr);

private:
  TChoixEcriture& Choix;
  TGenererEcritureAssistant& Gen;
};

// The ticked loans finished before the exercise or not started by the revision date, asked about ("Voulez vous
// continuer ?"); true when there is none or the answer is Yes. The generation's starts and the prints run it.
bool ControlerEmpruntsHorsPeriode();

// The drawdowns of every loan (ticked or not: its initial drawdown and its further ones) by loan account, for
// the reconciliation to deduct from the balance: those from the exercise start to the revision date (N), those
// up to the end of exercise N-1 (NMx), those after the revision date up to the end of exercise N+1 (NP1).
void CalculerDeblocagesBalance(TCleValeur& N, TCleValeur& NMx, TCleValeur& NP1);

// The codes of the posted entries with that reference.
std::vector<int32_t> EcrituresParReference(const std::string& Reference);

}  // namespace kel
