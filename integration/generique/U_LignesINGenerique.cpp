// Entry-line composition of the generic conversions (see the header).
#include "integration/generique/U_LignesINGenerique.h"

#include <string_view>
#include <unordered_map>

#include "foundation/Utf8.h"
#include "integration/interchange/U_IntVelta.h"

namespace kel {

namespace {

// The entry-line layout up to INT_LONG_MT, built once.
struct TDispositionLigne {
  std::vector<size_t> Largeurs;
  // By name: the layout's names stay in place for the life of the program.
  std::unordered_map<std::string_view, size_t> Indices;
  TDispositionLigne() {
    for (const TChamp& c : StructureLigneIN(lit2)) {
      Indices.emplace(c.Src, Largeurs.size());
      Largeurs.push_back(static_cast<size_t>(c.Taille));
      if (c.Src == "INT_LONG_MT") break;
    }
  }
};

const TDispositionLigne& Disposition() {
  static const TDispositionLigne d;
  return d;
}

}  // namespace

TLigneEcritureGenerique::TLigneEcritureGenerique() : FValeurs(Disposition().Largeurs.size()) {}

void TLigneEcritureGenerique::Definir(const char* Champ, const std::string& Valeur) {
  const auto& indices = Disposition().Indices;
  const auto it = indices.find(Champ);
  if (it == indices.end()) throw ELigneIN(std::string("Champ inconnu : ") + Champ);
  FValeurs[it->second] = Valeur;
}

std::string TLigneEcritureGenerique::Texte() const {
  const auto& largeurs = Disposition().Largeurs;
  std::string r;
  r.reserve(900);
  // The value's first characters up to the width, then blanks; most fields of a line have no value. A line is
  // made for every entry of a file: no text is made for a field on the way.
  for (size_t i = 0; i < largeurs.size(); ++i) {
    const std::string& v = FValeurs[i];
    const size_t largeur = largeurs[i];
    if (v.empty()) {
      r.append(largeur, ' ');
      continue;
    }
    const size_t octets = utf8::Decalage(v, largeur);
    r.append(v.data(), octets);
    const size_t n = utf8::Longueur(std::string_view(v.data(), octets));
    if (n < largeur) r.append(largeur - n, ' ');
  }
  return r;
}

std::string SupprimerBlancsFin(const std::string& s) {
  size_t n = s.size();
  while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
  return s.substr(0, n);
}

size_t NbCarUtf8(const std::string& s) { return utf8::Longueur(s); }

bool EstMontantNul(const std::string& Chiffres) {
  for (char c : Chiffres)
    if (c != '0' && c != ',' && c != ' ') return false;
  return true;
}

}  // namespace kel
