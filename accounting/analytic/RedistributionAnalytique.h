// The redistribution of the analytic rows of one origin section: the rows booked on it, for the entry lines of
// the accounts chosen within a period, are replaced by one row per target section of a new distribution in
// percentages, plus a remainder row on the technical section "#RAR" when the rounded shares of a column do
// not add up to the origin amount. Everything is computed in memory before anything is written; the save
// deletes the origin rows and writes the new ones in one store transaction, so that a failure half-way
// leaves the origin rows in place. Every typed code reaches SQL as a text literal. Main thread only; no
// window (the redistribution window shows it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/analytic/RepartitionAnalytique.h"
#include "foundation/KELTypes.h"

namespace kel {

// One target section of the new distribution and its percentage.
struct TPartRedistribution {
  std::string N1, N2, N3;
  double Pourcentage = 0;
};

// An account group: checked, and its bounds.
struct TGroupeComptesRedistribution {
  bool Coche = false;
  std::string Debut, Fin;
};

struct TCriteresRedistribution {
  std::string Niv1, Niv2, Niv3;  // the origin section
  TGroupeComptesRedistribution Charges, Produits, Bilan;
  bool FiltreDate = false;
  std::string DateDebut, DateFin;  // as typed, "dd/mm/yyyy"
  std::vector<TPartRedistribution> Repartition;
};

// An analytic row of the origin section with its entry line and account.
struct TLigneAnaOrigine {
  int32_t AnaCode = 0, LeCode = 0;
  std::string N1, N2, N3;
  Currency DebOrg, DebPiv, CreOrg, CrePiv;
  std::string CptCode, CptLib;
  TDateTime LaDate = 0;
  std::string LePiece, LeLib;
  Currency LeDebPiv, LeCrePiv;
};

// A row of the new distribution for an origin row (Reste: the "#RAR" remainder row).
struct TLigneAnaNouvelle {
  int32_t LeCode = 0;
  std::string N1, N2, N3;
  Currency DebOrg, DebPiv, CreOrg, CrePiv;
  std::string CptCode, CptLib;
  TDateTime LaDate = 0;
  bool Reste = false;
};

// 100 less the sum of the percentages, to four decimals. "&Valider" is offered only at exactly 0, adding a
// section or a key only above 0.
double ResteARepartir(const std::vector<TPartRedistribution>& Repartition);

// The key's lines (sections and percentage) in their stored order.
std::vector<TPartCle> LignesCleRedistribution(const std::string& Cle);
// A key spread over what is left: each key line appended with its percentage times the remainder / 100,
// rounded to two decimals. False, and nothing added, when a key line's section is in the distribution
// already (the caller shows MessageCleDejaUtilisee).
bool AppliquerCleRedistribution(const std::vector<TPartCle>& Cle, std::vector<TPartRedistribution>& Repartition);
extern const char* const MessageCleDejaUtilisee;

// The first check that fails, as its warning; empty when the run may start. Reads the dossier for the origin
// section (SECTION_ANA for a hierarchical dossier, the sections present in ANALYTIQUE otherwise) and the
// exercise dates.
std::string VerifierCriteresRedistribution(const TCriteresRedistribution& Criteres);

// The period read: the two dates with the date filter, else the start of exercise N to the end of N+1, cut
// into calendar months (first and last day of each, the first and last ones cut at the period's bounds).
std::vector<std::pair<TDateTime, TDateTime>> MoisRedistribution(const TCriteresRedistribution& Criteres);
// The condition on COMPTE.CPT_CODE of the checked groups, joined by OR; the balance-sheet group skips classes
// 6 and 7 when its bounds run across them.
std::string ConditionComptesRedistribution(const TCriteresRedistribution& Criteres);
// The statement of one month.
std::string RequeteMoisRedistribution(const TCriteresRedistribution& Criteres, TDateTime Debut, TDateTime Fin);

// The origin rows, one statement per month, by account, day and line.
std::vector<TLigneAnaOrigine> LireLignesOrigine(const TCriteresRedistribution& Criteres);

// The sections of the remainder row: "#RAR" on each level, created in SECTION_ANA when missing ("Reste à
// répartir", as many levels as the dossier keeps).
struct TSectionReste {
  std::string N1, N2, N3;
};
TSectionReste SectionResteARepartir();

// The new rows of the origin rows: per origin row, one row per distribution row in its order, each column's
// share the origin amount times the percentage (two decimals) / 100, rounded to the money; then the remainder
// row when a column's shares miss its origin amount. Reste gives the "#RAR" sections, asked at most once.
std::vector<TLigneAnaNouvelle> CalculerRedistribution(const std::vector<TLigneAnaOrigine>& Origine,
                                                      const std::vector<TPartRedistribution>& Repartition,
                                                      const std::function<TSectionReste()>& Reste);

// The save: the origin section's revision marks cleared, the origin rows deleted and the new rows written, in
// one store transaction undone on any failure (which reaches the caller). Avancer (may be empty) runs once
// per row deleted or written.
void EnregistrerRedistribution(const std::vector<TLigneAnaOrigine>& Origine,
                               const std::vector<TLigneAnaNouvelle>& Nouvelles, const std::function<void()>& Avancer);

}  // namespace kel
