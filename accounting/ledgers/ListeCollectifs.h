// The collective accounts list without windows: for each collective account the customer, supplier or general
// accounts attached to it (a customer or supplier without an explicit collective under "41" or "40"), or in
// summary mode the collective lines only. An account that is itself a collective is never listed as a member.
// Main thread; no Qt here.
#pragma once

#include <memory>
#include <string>

namespace kel {

class TKELQuery;
class TQuickRep;

class TEditionListeCollectif {
public:
  TEditionListeCollectif();
  ~TEditionListeCollectif();
  TEditionListeCollectif(const TEditionListeCollectif&) = delete;
  TEditionListeCollectif& operator=(const TEditionListeCollectif&) = delete;

  static constexpr const char* FctCode = "CCOL";
  bool Clients = true, Fournisseurs = true, Generaux = true, Detaille = true;

  // Opens the list's query; false after "Veuillez sélectionner au moins un collectif !" without category, or
  // without account ("Aucune donnée à éditer !" when Message).
  bool PreparerEdition(bool Message = true);
  TQuickRep& QuickRep();
  // The collective an account is listed under: its own collective, else "41" for a customer and "40" otherwise.
  static std::string CollectifDe(const std::string& Compte, const std::string& CptCptCol);

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TKELQuery> FRequete;
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
