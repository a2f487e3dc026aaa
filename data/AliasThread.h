// Aliases resolved, for the calling thread only, to database objects of its own: a worker that has its own
// connection to a dossier file runs code that names the dossier's alias, and that code reads through the
// worker's connection. TKELDataBase::ChercherDataBase looks here before the registry. The objects stay owned by
// whoever made them; the association must end before they are freed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kel {

class TKELDataBase;

// Alias resolved to Base on this thread (an association already made for the alias is replaced).
void AssocierAliasThread(const std::string& Alias, TKELDataBase* Base);
// The alias resolved through the registry again on this thread.
void DissocierAliasThread(const std::string& Alias);
// The object this thread resolves the alias to; null when it has no association for it.
TKELDataBase* BaseAliasThread(const std::string& Alias);

// The associations of a scope, ended with it.
class TAliasThread {
public:
  TAliasThread(std::vector<std::pair<std::string, TKELDataBase*>> Associations) : FAssociations(std::move(Associations)) {
    for (const auto& [alias, base] : FAssociations) AssocierAliasThread(alias, base);
  }
  ~TAliasThread() {
    for (const auto& [alias, base] : FAssociations) DissocierAliasThread(alias);
  }
  TAliasThread(const TAliasThread&) = delete;
  TAliasThread& operator=(const TAliasThread&) = delete;

private:
  std::vector<std::pair<std::string, TKELDataBase*>> FAssociations;
};

}  // namespace kel
