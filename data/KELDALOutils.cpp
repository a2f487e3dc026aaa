// Locations, case-blind lookups and the sorted text list of the data-access layer.
#include "data/KELDALOutils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel::dal {

namespace {

// Splits and joins file locations, finds files and compares texts without regard to letter case.
// The functions that take a location apart work on its text alone and cut at the last separator
// found here, whereas the existence checks first turn the separators into "/" and then ask the
// file system. Case-blind comparison rests on one upper-cased key, which also orders the sorted
// list, so its insertions and its binary searches must keep using the same key.
size_t DernierSeparateur(const std::string& chemin) { return chemin.find_last_of("/\\:"); }

// Comparison key: letters folded the way the rest of the system folds them.
std::string Cle(const std::string& texte) { return AnsiUpperCase(texte); }

}  // namespace

std::string ExtraireRepertoire(const std::string& chemin) {
  const size_t p = DernierSeparateur(chemin);
  if (p == std::string::npos) return std::string();
  // The root keeps its separator: the folder of "/x.db" is "/", not nothing.
  if (p == 0 && chemin[0] != ':') return chemin.substr(0, 1);
  // For "C:\data\x.db" the last separator is at 7, which gives "C:\data".
  return chemin.substr(0, p);
}

std::string ExtraireNomFichier(const std::string& chemin) {
  const size_t p = DernierSeparateur(chemin);
  return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

std::string ExtraireExtension(const std::string& chemin) {
  const std::string nom = ExtraireNomFichier(chemin);
  // Searching the file name rather than the whole location keeps a dot in a folder from counting:
  // "/a.b/notes" has no extension, and "x.tar.gz" gives ".gz".
  const size_t p = nom.rfind('.');
  return p == std::string::npos ? std::string() : nom.substr(p);
}

std::string NomSansRepertoireNiExtension(const std::string& chemin) {
  const std::string nom = ExtraireNomFichier(chemin);
  const size_t p = nom.rfind('.');
  return p == std::string::npos ? nom : nom.substr(0, p);
}

std::string SansSeparateurFinal(const std::string& chemin) {
  std::string r = chemin;
  while (!r.empty() && (r.back() == '/' || r.back() == '\\')) r.pop_back();
  return r;
}

std::string Joindre(const std::string& repertoire, const std::string& nom) {
  if (repertoire.empty()) return nom;
  // The separator is stripped before one is added, so "/data/" and "/data" give the same result,
  // and the root "/" becomes empty, then "/x.db".
  return SansSeparateurFinal(repertoire) + "/" + nom;
}

std::string CheminLocal(const std::string& chemin) {
  std::string r = chemin;
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

bool RepertoireExiste(const std::string& chemin) {
  if (chemin.empty()) return false;
  std::error_code ec;
  // With an error code the call does not throw for a missing or unreadable location; it returns
  // false.
  return std::filesystem::is_directory(CheminLocal(chemin), ec);
}

std::string TrouverFichier(const std::string& chemin) {
  if (chemin.empty()) return std::string();
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string local = CheminLocal(chemin);
  if (fs::is_regular_file(local, ec)) return local;
  // Only the file name is matched without regard to case; the folder must exist as spelled.
  const std::string repertoire = ExtraireRepertoire(local);
  const std::string nom = Cle(ExtraireNomFichier(local));
  fs::directory_iterator it(repertoire.empty() ? std::string(".") : repertoire, ec);
  // A folder that cannot be opened or read further sets ec and ends the scan. If several names
  // differ only by case, the first one met is returned, in an order the file system decides.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (Cle(it->path().filename().string()) == nom && it->is_regular_file(ec)) {
      return repertoire.empty() ? it->path().filename().string() : it->path().string();
    }
  }
  return std::string();
}

// The list is taken by value because extraction consumes it. The loop stops once nothing remains,
// so a trailing separator adds no empty element: "a;" gives just "a".
TStringList Decouper(std::string Liste, const std::string& Separateur) {
  TStringList elements;
  while (!Liste.empty()) elements.push_back(KELChaine::ExtraireEltSyntaxical(Liste, Separateur));
  return elements;
}

std::string Assembler(const TStringList& Elements, const std::string& Separateur) {
  // Sized once and written in place: the lists of columns of every statement generated pass here.
  size_t taille = Elements.empty() ? 0 : Separateur.size() * (Elements.size() - 1);
  // For "ab" and "c" joined by ", " this makes 2 + 2 + 1 = 5 bytes. The empty list is handled
  // apart above because its size minus one would wrap round.
  for (const std::string& element : Elements) taille += element.size();
  std::string texte;
  texte.reserve(taille);
  for (size_t i = 0; i < Elements.size(); ++i) {
    if (i != 0) texte += Separateur;
    texte += Elements[i];
  }
  return texte;
}

bool MemeTexte(const std::string& a, const std::string& b) {
  // Upper-casing keeps a text's length; plain ASCII (names of columns and tables) is compared in place,
  // anything else through the whole rule.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Unsigned values are needed for the 0x80 test, since a plain char may be negative for
    // accented letters.
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) return Cle(a) == Cle(b);
    if ((x >= 'a' && x <= 'z' ? x - 32 : x) != (y >= 'a' && y <= 'z' ? y - 32 : y)) return false;
  }
  return true;
}

void TListeTriee::Ajouter(const std::string& texte) {
  const std::string cle = Cle(texte);
  auto it = std::lower_bound(FTextes.begin(), FTextes.end(), cle,
                             [](const std::string& t, const std::string& c) { return Cle(t) < c; });
  // An equal key leaves the list as it is, so the first spelling stays: adding "CLIENT" after
  // "Client" changes nothing. Otherwise the iterator is already the place that keeps the order.
  if (it != FTextes.end() && Cle(*it) == cle) return;
  FTextes.insert(it, texte);
}

int TListeTriee::Trouver(const std::string& texte) const {
  const std::string cle = Cle(texte);
  auto it = std::lower_bound(FTextes.begin(), FTextes.end(), cle,
                             [](const std::string& t, const std::string& c) { return Cle(t) < c; });
  // The search gives the place where the text would go even when it is absent, hence the second
  // comparison.
  if (it == FTextes.end() || Cle(*it) != cle) return -1;
  return static_cast<int>(it - FTextes.begin());
}

void TListeTriee::Supprimer(const std::string& texte) {
  const int i = Trouver(texte);
  if (i >= 0) FTextes.erase(FTextes.begin() + i);
}

void TListeTriee::Affecter(const TStringList& textes) {
  FTextes.clear();
  // Going through Ajouter lets the source be unsorted or hold duplicates: "b", "A", "B" become
  // "A", "b".
  for (const std::string& t : textes) Ajouter(t);
}

}  // namespace kel::dal
