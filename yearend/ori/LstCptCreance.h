// The doubtful-receivable accounts of the open dossier as the revision windows show them: the revision trial
// balance fills the list when the year-end assistants are installed and lends it to the ledger frames it opens,
// which paint those accounts' label in the doubtful colour. The list belongs to whoever filled it. Codes are
// compared without regard to letter case.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace kel {

class TLstCptCreance {
public:
  TLstCptCreance() = default;
  explicit TLstCptCreance(const std::set<std::string>& Comptes) {
    for (const std::string& c : Comptes) Ajouter(c);
  }
  void Ajouter(const std::string& Compte) { FComptes.insert(Majuscules(Compte)); }
  void Vider() { FComptes.clear(); }
  // The account is in the list.
  bool CompteDeCreance(const std::string& Compte) const { return FComptes.count(Majuscules(Compte)) > 0; }

private:
  static std::string Majuscules(std::string Compte) {
    for (char& c : Compte)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Compte;
  }
  std::set<std::string> FComptes;
};

}  // namespace kel
