// The search of the entries booked after the revision date that the invoices and credit notes assistant copies
// lines from, and the checks of one line typed in its entry window; no windows. The found lines are kept in
// memory by the search window. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/invoices/FactureAvoir.h"

namespace kel {

class TAttente;

// Adds to Liste the codes of the entries having at least one line that matches every active criterion (a journal
// by its code when NatureJournal < 0, else by nature; the accounts when both bounds are given; the dates from
// DateDebut, up to DateFin when not 0; the amounts on either side), neither already there nor in Exclure; Liste
// sorted. True when Liste is not empty afterwards. Typed texts reach the SQL only as quoted literals.
bool ChercherEcrituresAssistant(std::vector<int32_t>& Liste, const std::vector<int32_t>& Exclure, bool FiltreJournal,
                                int32_t NatureJournal, const std::string& Journal, bool FiltreCompte,
                                const std::string& CompteDebut, const std::string& CompteFin, bool FiltreDate,
                                TDateTime DateDebut, TDateTime DateFin, bool FiltreValeur, Currency ValMini, Currency ValMaxi);

// The criteria of the search window.
struct TCriteresRechercheFacture {
  int32_t NatureJournal = 1;  // 1 purchases, 2 sales
  bool TousJournaux = true;
  std::string Journal;
  bool ParComptes = true;
  std::string CompteDebut, CompteFin;
  bool ParDate = false;
  TDateTime DateDebut = 0, DateFin = 0;
  bool ParValeur = false;
  Currency ValMini, ValMaxi;
};
// The criteria checked against the revision date: EGestion with the window's message and Champ set to the field
// to focus ("Journal", "DateDebut", "DateFin", "ValMaxi").
void ControlerCriteresFacture(const TCriteresRechercheFacture& C, TDateTime DateRevision, std::string& Champ);
// The codes of the entries found: by the typed accounts, or else on the third-party accounts of the journal
// nature ("F" or "C") and on "401" or "411"; dates from the day after the revision date without the date option.
std::vector<int32_t> ChercherEcrituresFacture(const TCriteresRechercheFacture& C, TDateTime DateRevision,
                                              const std::vector<int32_t>& Exclure);

// One line of an entry found, the whole entry listed.
struct TLigneEcritureTrouvee {
  int32_t LeCode = 0, EcrCode = 0, Ordre = 0;
  std::string Journal, Piece, Compte, Libelle, Ged;
  TDateTime Date = 0;
  Currency Debit, Credit;
  char Monnaie = 'E';
  bool Coche = false;
};
// With a wait window, one step per entry.
std::vector<TLigneEcritureTrouvee> LignesEcrituresTrouvees(const std::vector<int32_t>& Ecritures, TAttente* Attente = nullptr);
// The number of entries having a line dated after the revision date (the search's wait window's maximum).
int32_t NombreEcrituresApresRevision(TDateTime DateRevision);

// The entries (ECR_CODE > 0) the lines of the nature already come from (AutreNature false), or those of the other
// natures' lines, in the current mode.
std::vector<int32_t> EcrituresUtiliseesFacture(const std::string& Nature, bool AutreNature);
// The journals of a nature (code, label), in code order.
std::vector<std::pair<std::string, std::string>> JournauxDeNatureFacture(int32_t NatureJournal);

// ---- The line typed in the entry window -------------------------------------------------------------------------

struct TSaisieLigneFacture {
  std::string CptHT, CptTVA, CptTTC, Libelle;
  Currency HT, Taux, TVA;
  bool AutoriserHTZero = false;
};
// The failing points in their order, each with the field to focus ("CptHT", "CptTVA", "CptTTC", "Libelle", "HT",
// "Taux"). The VAT may not exceed the HT amount in absolute value, so a credit line (HT -100, VAT -20) passes.
std::vector<std::pair<std::string, std::string>> PointsLigneFacture(const TSaisieLigneFacture& S);
// The one warning of those points: "Avant de valider veuillez vérifier le ou les points suivants :\r" and each
// point on its own line.
std::string MessagePointsLigneFacture(const std::vector<std::pair<std::string, std::string>>& Points);

// The VAT codes of a rate (code, rate), read with the rate as a number.
std::vector<std::pair<std::string, Currency>> CodesTVADuTaux(Currency Taux);
// The rates the chooser offers (valid at Jour or without end): code, label, rate, validity date.
struct TTauxTVAChoix {
  std::string Code, Libelle;
  Currency Taux;
  TDateTime DateValidite = 0;
};
std::vector<TTauxTVAChoix> TauxTVAChoix(TDateTime Jour);

}  // namespace kel
