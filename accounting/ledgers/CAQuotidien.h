// The daily turnover without windows: for one month of the open dossier, each day's sales (credit minus debit in
// the dossier's currency of the lines on accounts beginning with "70", every journal), plain or as a running total,
// and the month's print on one page. Main thread; no Qt here.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

// A month typed "MM/AAAA"; false when "01/" followed by it is not a date.
bool LireMoisCA(const std::string& Texte, int& Mois, int& Annee);

struct TCAQuotidien {
  int NbJours = 0;
  std::array<std::optional<Currency>, 31> Jours{};  // empty: nothing shown that day
  std::array<std::optional<Currency>, 31> Cumuls{};  // running totals, from the first day with sales to the month's end
  Currency Total;
  bool Lignes = false;  // some day had a line on the accounts
};

// The month's days; Cumule puts the running totals in Jours.
TCAQuotidien CalculerCAQuotidien(int Mois, int Annee, bool Cumule);

class TEditionCAQuotidien {
public:
  TEditionCAQuotidien();
  ~TEditionCAQuotidien();
  TEditionCAQuotidien(const TEditionCAQuotidien&) = delete;
  TEditionCAQuotidien& operator=(const TEditionCAQuotidien&) = delete;

  static constexpr const char* FctCode = "COG3";
  std::string MoisAnnee;  // "MM/AAAA"
  // Reads the month; false with "Il n'y a aucune donnée à éditer !" (when Message) when it has no sales line, or
  // with "Veuillez saisir une date correcte (MM/AAAA) !" when the month is not one.
  // Message: the month refused, or the one given when it has no sales.
  bool PreparerEdition(bool Message = true, const std::string& SansDonnees = "Il n'y a aucune donnée à éditer !");
  TQuickRep& QuickRep();

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
