// The doubtful-receivable accounts of the open dossier as the revision windows show them: the revision trial
// balance fills the list when the year-end assistants are installed and lends it to the ledger frames it opens,
// which paint those accounts' label in the doubtful colour. The list belongs to whoever filled it.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace kel {

class TLstCptCreance {
public:
  TLstCptCreance() = default;
  explicit TLstCptCreance(std::set<std::string> Comptes) : FComptes(std::move(Comptes)) {}
  void Ajouter(const std::string& Compte) { FComptes.insert(Compte); }
  void Vider() { FComptes.clear(); }
  // The account is in the list (its code as the balance writes it).
  bool CompteDeCreance(const std::string& Compte) const { return FComptes.count(Compte) > 0; }

private:
  std::set<std::string> FComptes;
};

}  // namespace kel
