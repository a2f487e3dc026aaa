// The collective tabs of the revision balance without their widgets: the tabs "Tous", "Clients",
// "Fournisseurs" and "Autres collectifs" with one sub-tab per collective in use (and "41" / "40" for the
// customers and suppliers without collective), the selection of a collective by name, and the table that gives
// every balance account its collective. Main thread, dossier open.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kel {

inline const char* const OngletTous = "Tous";
inline const char* const OngletClients = "Clients";
inline const char* const OngletFournisseurs = "Fournisseurs";
inline const char* const OngletAutres = "Autres collectifs";

struct TSousOnglet {
  std::string SousOnglet, Onglet;
};
struct TOngletsCollectifs {
  std::vector<std::string> Onglets;
  std::vector<TSousOnglet> SousOnglets;  // in the order added
};
// The tabs of the dossier's balance: collectives with at least one balance account attached, in code order.
TOngletsCollectifs ChargerOngletsCollectifs();

// What selecting a name gives: the tab (the first when absent), its sub-tabs, the selected one (the wanted one,
// else the first) and the collective shown (the sub-tab's text, or the tab's without sub-tabs).
struct TSelectionCollectif {
  int32_t Onglet = 0;
  std::vector<std::string> SousOnglets;
  int32_t SousOnglet = -1;
  std::string CollectifEnCours = OngletTous;
};
// A name other than the four tabs is a collective code: "41..." under "Clients", "40..." under "Fournisseurs",
// any other under "Autres collectifs"; an empty name is "Tous".
TSelectionCollectif SelectionnerCollectif(const TOngletsCollectifs& O, const std::string& Nom);
// The tab a collective (or a tab name) belongs to.
std::string OngletDuCollectif(const std::string& Nom);

// Every non-collective balance account and its collective: its code, "41" for a customer without one, "40" for
// a supplier without one, "Tous" for any other; supervised on N and N+1.
struct TCompteCollectif {
  std::string Collectif;
  bool Superv = false, SupervNP1 = false;
};
std::map<std::string, TCompteCollectif> ChargerComptesCollectifs();

}  // namespace kel
