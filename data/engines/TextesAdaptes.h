// Statement texts an engine rewrote, kept by the text it was given. Not locked: the engine holds its own lock
// around it.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace kel {

// The rewriting of a text depends on the text alone, so it runs once for a text that comes again; at Taille texts
// kept, the whole store is let go before the next one goes in.
class TTextesAdaptes {
public:
  explicit TTextesAdaptes(size_t Taille) : FTaille(Taille) {}

  // The kept text for Recu, else Adapter(Recu), kept.
  template <class F>
  std::string Obtenir(const std::string& Recu, F&& Adapter) {
    if (auto it = FTextes.find(Recu); it != FTextes.end()) return it->second;
    std::string texte = Adapter(Recu);
    if (FTextes.size() >= FTaille) FTextes.clear();
    FTextes.emplace(Recu, texte);
    return texte;
  }

private:
  size_t FTaille;
  std::unordered_map<std::string, std::string> FTextes;
};

}  // namespace kel
