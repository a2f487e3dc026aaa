// The third parties list without windows: the customers, suppliers or fees-return suppliers (accounts "6") of the
// open dossier, by a range or a list of accounts, customers further by reminder level and settlement mode; the
// band report prints one card per third party (address, contact, company codes, the customer's reminder settings)
// with one line per bank holding an IBAN. Main thread; no Qt here.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kel {

class TKELQuery;
class TQuickRep;

enum class TTypeTiers { Clients, Fournisseurs, FournisseursDAS2 };

class TEditionTiers {
public:
  TEditionTiers();
  ~TEditionTiers();
  TEditionTiers(const TEditionTiers&) = delete;
  TEditionTiers& operator=(const TEditionTiers&) = delete;

  static constexpr const char* FctCode = "CTIE";
  // The settlement letters in the order of the selection's boxes ("Aucun" to "Acompte").
  static constexpr const char Reglements[10] = "RPLCETBVA";

  TTypeTiers Type = TTypeTiers::Clients;
  bool Borne = true;
  std::string Deb, Fin;
  std::vector<std::string> Liste;  // the accounts of the list mode
  int NiveauRelance = 0;           // 0 every level, 1 to 9, 10 "Ne pas relancer" (customers)
  bool ReglementTous = true;
  std::array<bool, 9> ReglementCoches{true, true, true, true, true, true, true, true, true};

  // The kind's defaults: range mode over its default range (for fees-return suppliers, their first and last
  // account).
  void RafraichirTypeTiers();
  // Builds and opens the query; false when the range is inverted ("Inversion de sens de sélection !") or when
  // there is no row ("Aucun enregistrement pour ces critères !"), the messages only when Message.
  bool PreparerEdition(bool Message = true);
  const std::string& Requete() const { return FRequete; }
  TQuickRep& QuickRep();

private:
  struct TRapport;
  void ConstruireRapport();
  std::string FRequete, FNivRelance, FClientTypePrelev;
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
