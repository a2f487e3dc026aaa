// The routines the year-end assistants share: the day prorata of a period seen from a reference date, the
// periodicities, the transfer of a tax form's computed cells into an assistant's key-value table, the test that
// an assistant's stored entry is validated, the reset of the accrual assistants' amounts when a new review period
// starts, and a few small helpers. Free functions; nothing here keeps state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"
#include "reports/RemplacerDieseEtats.h"

namespace kel {

class TCChampDynamique;
class TCComposant;
class TKELTable;
class TListeImpressionVRE;

enum TPeriodicite : uint8_t { tpMensuelle, tpTrimestrielle, tpSemestrielle, tpAnnuelle };
enum TSousTotal : uint8_t { tstAnneeCivile, tstExercice };
// The nature of a periodic item (stored as its ordinal).
enum TTypeChargePeriodique : uint8_t {
  tcpChargeConstateAvance = 0,
  tcpChargeAPayer = 1,
  tcpAucun = 2,
  tcpProduitConstateAvance = 3,
  tcpProduitRecevoir = 4,
};

// A fraction of days, both terms whole numbers of days.
struct TProrata {
  Currency Dividende;
  Currency Diviseur;
};

// The share of the period Deb..Fin (both days included) seen from Reference: a prepaid item takes the days after
// the reference, an accrued one the days up to and including it; a reference on or after the end counts as after.
// Both dates 0 give 0/0 whatever the nature; EGestion "Type de charge non géré !" for a nature out of the list.
TProrata CalculerProrata(int32_t Nature, TDateTime Deb, TDateTime Fin, TDateTime Reference);
TProrata CalculerProrataRevision(int32_t Nature, TDateTime Deb, TDateTime Fin);
// The same for an item posted on DateEcriture: a prepaid item posted after the reference defers nothing
// (0/the period's days, 0/0 without dates).
TProrata CalculerProrataEcriture(int32_t Nature, TDateTime Deb, TDateTime Fin, TDateTime Reference,
                                 TDateTime DateEcriture);
// Montant x Dividende / Diviseur rounded to the dossier's amounts; 0 when the divisor is not positive.
Currency AppliquerProrata(const TProrata& Prorata, Currency Montant);
// "273/365".
std::string LibelleProrata(const TProrata& Prorata);
// 0 when Echeance <= D < Fin; 1 when Deb <= D < Echeance; 2 otherwise.
int32_t PositionDateEcheance(TDateTime Deb, TDateTime Fin, TDateTime Echeance, TDateTime D);
Currency CalculerPourcentage(Currency Montant, Currency Taux);

// 12, 4, 2, 1 / 1, 3, 6, 12 / the labels; 0 or a neutral text for a value out of the list.
int32_t NbPeriodesAn(int32_t Periodicite);
int32_t NbMoisParPeriodicite(int32_t Periodicite);
std::string LibellePeriodicite(int32_t Periodicite);
std::string LibelleDureePeriodicite(int32_t Periodicite);
// "E" gives the euro sign (UTF-8); any other character comes back as given.
std::string CaractereMonnaie(char Caractere);
// The root followed by "z" up to 12 characters: the upper bound of the accounts that begin with it.
std::string CompteFinRacine(const std::string& Racine);
// The account is marked revised in the dossier's balance; EGestion when the balance has no such account.
bool CompteRevise(const std::string& Compte);
// The account does not exist yet, is not empty, and the collaborator may create one of its category.
bool PeutCreerCompte(const std::string& Compte);
// An assistant's line on an account the chart lacks, carrying analytic data (SecN1 or CrCode not empty): when the
// collaborator may create the account (PeutCreerCompte), it is appended to the chart with the category of its first
// letter ("C", "F", else "G") and shown in the account window, kept only when that window is confirmed. True when
// the account was offered.
bool ProposerCreationCompteAnalytique(const std::string& Compte, const std::string& SecN1, const std::string& CrCode);

// The assistant's entry of that reference, on the side of the exercise end the revision works on, is validated;
// with FiltreMois, only an entry of a month on that side of the exercise end's month counts.
bool EcritureORIValidee(const std::string& Reference, bool FiltreMois);
// Condition + " AND (Colonne = <the revision is after the exercise end>)", written for a memory-table filter or as
// a Jet literal.
std::string AjouterFiltreRevNP1(const std::string& Condition, const std::string& Colonne, bool FiltreMemoire);
// The year suffixes of a levy assistant's two columns, put after a base column name ending in "_N": exercises N
// and N+1 ("" and "P1") when the revision is after the exercise end, else N-1 and N ("_1" and "").
struct TSuffixesColonnes {
  std::string Precedent;
  std::string EnCours;
};
TSuffixesColonnes SuffixesDeuxColonnesORI();
// The dossier's print setting of the assistants, the firm's when the dossier's is "C".
std::string LireParametreEditionORI();

// A computed cell coded "REPORT=<value column>;<key>" (or "REPORT=<key>;<value column>": the part naming a column
// of Table is the column) stores its value, rounded to a whole number, in the row of that key of Table (whose
// index is on ColonneCle), a row appended when the key is missing; a value unchanged leaves the row alone. Every
// "#" of the code becomes Suffixe when one is given. A cell coded otherwise does nothing. EnregistrerReportNA:
// the same for "REPORNA=", the value rounded to the amounts and always written.
void EnregistrerReport(TCChampDynamique& Cellule, TKELTable& Table, const std::string& ColonneCle,
                       const std::string& Suffixe);
void EnregistrerReportNA(TCChampDynamique& Cellule, TKELTable& Table, const std::string& ColonneCle,
                         const std::string& Suffixe);

// Each component of each document loaded in a preview, Document being the document's position in the list.
void PourChaqueComposantEtats(TListeImpressionVRE& Liste,
                              const std::function<void(TCComposant& Composant, int Document)>& Action);
// A dynamic field of a tax form's page filled from the dossier: its exercises' periods and its currency.
void RemplirChampDossierORI(TCChampDynamique& Champ);

// The resets of the accrual assistants' amounts at the start of a review period, the rows of the next exercise
// kept. A failure is logged with the reset's title and shown in an error box; it does not stop the others.
void InitialiserChargesConstateesAvance();
void InitialiserFacturesEtAvoirs();
void InitialiserAgiosAPayer();
void InitialiserStocks();

// What an assistant's entry needs from the dossier's settings: "La date de révision n'est pas renseignée :
// "Fichier", "Dossier", "Paramètre" !" without a revision date, then the same for the revision journal ("Le journal
// de révision n'est pas renseigné : ..."); empty when both are set.
std::string RefusParametresRevision();

// The longest list of account roots the assistants' VARCHAR(13) columns hold.
inline constexpr int32_t LongueurListeRacines = 13;
// EGestion "La liste des racines dépasse les %d caractères de la zone %s !" when the list does not fit the
// column Zone; a list is never cut.
void ControlerListeRacines(const std::string& Liste, const std::string& Zone,
                           int32_t Longueur = LongueurListeRacines);

}  // namespace kel
