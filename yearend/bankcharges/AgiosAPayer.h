// One accrued bank charge of the "Agios à payer" assistant as its entry window reads and writes it, without
// windows: overdraft interest ("ID") or bank services ("SB"), its three accounts, label, amount, VAT rate, VAT and
// total; the defaults of a new one, the checks of OK and the row of AGIOS it is stored in. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

enum TTypeAgio { taInteret, taService };

struct TAgio {
  int32_t Code = 0;  // 0: a new one
  TTypeAgio Type = taInteret;
  std::string CptBQ, LibCptBQ, LibEcr, CptDeb, CptTVA;
  Currency HT, Taux, TVA, TTC;
  // Read only: checked for the entry, and the amounts of the exercise before (never written here).
  bool Transfert = false;
  Currency HTNM1, TVANM1, TTCNM1;
};

// "ID" or "SB".
const char* CodeTypeAgio(TTypeAgio Type);
// The row of that code; Code 0 when there is none.
TAgio LireAgio(int32_t Code);
// A new one of the kind: prefilled from an entry line when Compte is not blank (label, account and its label,
// amount and rate), else labelled "Agios à payer" with the rate of the last row stored in the current mode; the
// regularisation and VAT accounts from the assistant's parameters when the dossier has them.
TAgio NouvelAgio(TTypeAgio Type, const std::string& Compte = std::string(), const std::string& Libelle = std::string(),
                 Currency Montant = Currency(), Currency Taux = Currency());
// VAT = rate x HT / 100 and TTC = HT + VAT, both rounded.
void CalculerAgio(TAgio& A);
// The failing points of OK in order, each with its field ("CptBQ", "CptTVA", "CptDeb", "LibEcr", "Taux").
std::vector<std::pair<std::string, std::string>> PointsAgio(const TAgio& A);
// "Avant de valider veuillez vérifier le ou les points suivants :\r" and the points, each after the first preceded
// by "\r".
std::string MessagePointsAgio(const std::vector<std::pair<std::string, std::string>>& Points);
// Stores the row (a new one takes the next code), to be booked when its HT is not 0, in the current mode; its code.
int32_t EnregistrerAgio(const TAgio& A);
// The assistant's parameter as stored (the root the choosers offer); empty where the dossier has none.
std::string RacineParametreAgio(const char* Colonne);
// The distinct accounts charged by the rows of the kind.
std::vector<std::string> ComptesUtilisesAgio(TTypeAgio Type);

// ---- The assistant's list, its entry and its print: always the rows of the current side (AG_REV_NP1 as the
// revision date lies after the exercise end or not).
constexpr const char* ReferenceAgios = "ORI_RAGI";
constexpr const char* FctCodeAgios = "RAGI";
// The rows of the kind, by code.
std::vector<TAgio> ListeAgios(TTypeAgio Type);
// The sums of the kind's rows, checked or not.
struct TTotauxAgios {
  Currency HT, TVA, TTC;
};
TTotauxAgios TotauxAgios(TTypeAgio Type);
// The side holds a row (both kinds); a row of the kind is checked.
bool AgiosSaisis();
bool AgiosCoches(TTypeAgio Type);
void SupprimerAgio(int32_t Code);
void InverserSelectionAgio(int32_t Code);
// The date of the N-1 amounts: the end of exercise N-1, else the exercise end less one year.
TDateTime DateAgiosNM1();
// The entry "ORI_RAGI" at the revision date, reversed on the next exercise, on the revision journal: per row of
// both kinds (interest first, then by charged account) the HT debited on the charged account, the VAT on the VAT
// account, the TTC credited on the regularisation account with its annex; zero amounts give no line. Only the
// checked rows for the entry itself, every row for the reconciliation. Progression, when given, is told each line.
void PreparerEcritureAgios(TGenererEcritureAssistant& Gen, bool SeulementCoches, const std::function<void()>& Progression = {});
// The number of lines a build will write at most (three per row counted).
int32_t EtapesEcritureAgios(bool SeulementCoches);
// The unattended run: the checked rows' entry generated without preview (an entry without line when none is
// checked: the result is the generator's).
std::unique_ptr<TORIGenRetour> GenererEcritureAgiosAuto(bool SaisieAnaAuto);
// The print "Intérêts de découvert" or "Services bancaires": the rows by regularisation account then charged
// account, each account's totals with the checked and unchecked ones when both hold an amount, the grand total;
// nothing of the exercise before on N+1. False when the kind has no row.
bool EditionAgios(TTypeAgio Type, TEditionTableau& E);

}  // namespace kel
