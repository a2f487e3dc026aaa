// Small helpers the booklet rules share (see OutilsPlaquette.h).
#include "booklet/engine/OutilsPlaquette.h"

#include "dossier/DataModuleBDDCommun.h"

namespace kel::plaquette {

std::vector<std::string> Decouper(const std::string& Texte, char Separateur) {
  std::vector<std::string> r;
  // debut is the start of the part being read. The closing push_back adds what follows the last
  // separator even when it is empty, so "a;" gives "a" and "" and the result holds at least one
  // part.
  size_t debut = 0;
  for (size_t p; (p = Texte.find(Separateur, debut)) != std::string::npos; debut = p + 1)
    r.push_back(Texte.substr(debut, p - debut));
  r.push_back(Texte.substr(debut));
  return r;
}

std::string Joindre(const std::string& Repertoire, const std::string& Nom) {
  if (Repertoire.empty()) return Nom;
  // A final backslash counts as a separator too, so a Windows folder gets no second one.
  const char fin = Repertoire.back();
  return Repertoire + (fin == '/' || fin == '\\' ? "" : "/") + Nom;
}

TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }

}  // namespace kel::plaquette
