// Value comparison and sorted orders of the memory table (the ordering rule is stated in
// MemTableInterne.h). An order is a sorted vector of record addresses; see TOrdre for how it is kept.
#include <algorithm>
#include <cmath>

#include "data/memtable/MemTableInterne.h"
#include "foundation/Format.h"

namespace kel::memtable {

namespace {

// Numeric reading of the kinds that compare numerically; false for texts.
bool Numerique(const Variant& v, long double& n) {
  const auto& c = v.Valeur();
  if (auto p = std::get_if<int64_t>(&c)) { n = static_cast<long double>(*p); return true; }
  if (auto p = std::get_if<double>(&c)) { n = *p; return true; }
  if (auto p = std::get_if<Currency>(&c)) { n = static_cast<long double>(p->Brut()) / Currency::Echelle; return true; }
  if (auto p = std::get_if<VarDate>(&c)) { n = p->Valeur; return true; }
  if (auto p = std::get_if<bool>(&c)) { n = *p ? 1 : 0; return true; }
  return false;
}

template <typename T> int Signe(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

}  // namespace

// Unassigned and Null are the first two alternatives of a Variant.
static_assert(std::is_same_v<std::variant_alternative_t<0, Variant::Contenu>, std::monostate> &&
              std::is_same_v<std::variant_alternative_t<1, Variant::Contenu>, VarNull>);
bool EstNul(const Variant& v) { return v.Valeur().index() <= 1; }

int ComparerTextes(std::string_view a, std::string_view b, bool sansCasse) {
  if (!sansCasse) {
    const int r = a.compare(b);  // byte order (unsigned), as the UTF-8 code point order
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - ('a' - 'A'));
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - ('a' - 'A'));
    if (x != y) return x < y ? -1 : 1;
  }
  return Signe(a.size(), b.size());
}

bool CommencePar(std::string_view texte, std::string_view prefixe, bool sansCasse) {
  return texte.size() >= prefixe.size() && ComparerTextes(texte.substr(0, prefixe.size()), prefixe, sansCasse) == 0;
}

int ComparerValeurs(const Variant& a, const Variant& b, bool sansCasse) {
  const bool na = EstNul(a), nb = EstNul(b);
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  const auto& ca = a.Valeur();
  const auto& cb = b.Valeur();
  if (ca.index() == cb.index()) {
    // The common case (two values of one field): no conversion.
    if (auto p = std::get_if<std::string>(&ca)) return ComparerTextes(*p, std::get<std::string>(cb), sansCasse);
    if (auto p = std::get_if<int64_t>(&ca)) return Signe(*p, std::get<int64_t>(cb));
    if (auto p = std::get_if<Currency>(&ca)) return Signe(*p, std::get<Currency>(cb));
  }
  long double x, y;
  const bool nx = Numerique(a, x), ny = Numerique(b, y);
  if (nx && ny) return Signe(x, y);
  if (!nx && !ny) return ComparerTextes(std::get<std::string>(ca), std::get<std::string>(cb), sansCasse);
  // A number against a text: numbers first, a stable if arbitrary rule (never met through typed fields).
  return nx ? -1 : 1;
}

bool SansNoms(const std::string& liste) {
  for (const char c : liste)
    if (c != ';' && static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

std::vector<std::string> DecouperNoms(const std::string& liste) {
  std::vector<std::string> noms;
  size_t debut = 0;
  while (debut <= liste.size()) {
    size_t fin = liste.find(';', debut);
    if (fin == std::string::npos) fin = liste.size();
    size_t i = debut, j = fin;
    while (i < j && static_cast<unsigned char>(liste[i]) <= ' ') ++i;
    while (j > i && static_cast<unsigned char>(liste[j - 1]) <= ' ') --j;
    if (j > i) noms.emplace_back(liste.substr(i, j - i));
    debut = fin + 1;
  }
  return noms;
}

std::string SeparerModificateurs(const std::string& Liste, std::vector<std::string>& Descendants) {
  std::string champs;
  for (std::string nom : DecouperNoms(Liste)) {
    const size_t deuxPoints = nom.find(':');
    if (deuxPoints != std::string::npos) {
      std::string modificateur = nom.substr(deuxPoints + 1);
      nom.erase(deuxPoints);
      while (!nom.empty() && static_cast<unsigned char>(nom.back()) <= ' ') nom.pop_back();
      while (!modificateur.empty() && static_cast<unsigned char>(modificateur.front()) <= ' ')
        modificateur.erase(modificateur.begin());
      if (modificateur != "D" && modificateur != "d")
        throw EDatabaseError(Format("Modificateur de champ d'index inconnu : '%s'", nom + ":" + modificateur));
      Descendants.push_back(nom);
    }
    if (!champs.empty()) champs += ';';
    champs += nom;
  }
  return champs;
}

bool MemeNom(std::string_view a, std::string_view b) {
  // A name is mostly written in the case it was declared in: equal bytes answer without folding.
  return a.size() == b.size() && (a == b || ComparerTextes(a, b, true) == 0);
}

bool GenreTexte(TFieldType t) {
  switch (t) {
    case ftString: case ftWideString: case ftFixedChar: case ftMemo: case ftWideMemo: case ftFmtMemo:
      return true;
    default:
      return false;
  }
}

// ---- TStock ------------------------------------------------------------------------------------------

TEnregistrement* TStock::Nouveau(uint64_t identifiant) {
  TEnregistrement* e;
  if (!FLibres.empty()) {
    e = FLibres.back();
    FLibres.pop_back();
  } else {
    if (FBlocs.empty() || FUtilises == TailleDuBloc(FBlocs.size() - 1)) {
      const size_t taille = TailleDuBloc(FBlocs.size());
      FBlocs.push_back(std::make_unique<TEnregistrement[]>(taille));
      TEnregistrement* debut = FBlocs.back().get();
      const TDebutBloc entree{reinterpret_cast<uintptr_t>(debut), debut, taille};
      FDebuts.insert(std::upper_bound(FDebuts.begin(), FDebuts.end(), entree,
                                      [](const TDebutBloc& a, const TDebutBloc& b) { return a.Adresse < b.Adresse; }),
                     entree);
      FUtilises = 0;
    }
    e = FBlocs.back().get() + FUtilises++;
  }
  e->Vivant = true;
  e->Identifiant = identifiant;
  e->Tag = 0;
  e->Rang = 0;
  e->Statut = usUnmodified;
  e->Origine.reset();
  ++FVivants;
  return e;
}

void TStock::Liberer(TEnregistrement* e) {
  e->Vivant = false;
  std::vector<Variant>().swap(e->Valeurs);
  e->Origine.reset();
  FLibres.push_back(e);
  --FVivants;
}

bool TStock::Contient(const TEnregistrement* e) const {
  // Compared as addresses, never as pointers into a block they may not belong to.
  const uintptr_t a = reinterpret_cast<uintptr_t>(e);
  auto it = std::upper_bound(FDebuts.begin(), FDebuts.end(), a,
                             [](uintptr_t x, const TDebutBloc& b) { return x < b.Adresse; });
  if (it == FDebuts.begin()) return false;
  --it;
  const uintptr_t decalage = a - it->Adresse;
  if (decalage >= it->Taille * sizeof(TEnregistrement) || decalage % sizeof(TEnregistrement) != 0) return false;
  return it->Bloc[decalage / sizeof(TEnregistrement)].Vivant;
}

void TStock::Collecter(std::vector<TEnregistrement*>& sortie) const {
  sortie.reserve(sortie.size() + FVivants);
  for (size_t b = 0; b < FBlocs.size(); ++b) {
    const size_t n = b + 1 == FBlocs.size() ? FUtilises : TailleDuBloc(b);
    for (size_t i = 0; i < n; ++i)
      if (FBlocs[b][i].Vivant) sortie.push_back(&FBlocs[b][i]);
  }
}

void TStock::Vider() {
  FBlocs.clear();
  FDebuts.clear();
  FLibres.clear();
  FUtilises = 0;
  FVivants = 0;
}

// ---- TOrdre ------------------------------------------------------------------------------------------

bool TOrdre::PorteSur(int position) const {
  return std::any_of(FCles.begin(), FCles.end(), [&](const TCleChamp& c) { return c.Position == position; });
}

int TOrdre::Comparer(const TEnregistrement* a, const TEnregistrement* b) const {
  for (const TCleChamp& c : FCles) {
    int r = ComparerValeurs(a->Valeurs[c.Position], b->Valeurs[c.Position], c.SansCasse);
    if (r != 0) return c.Descendant ? -r : r;
  }
  return Signe(a->Rang, b->Rang);
}

int TOrdre::ComparerCle(const TEnregistrement* e, const std::vector<Variant>& valeurs, size_t n) const {
  for (size_t i = 0; i < n; ++i) {
    const TCleChamp& c = FCles[i];
    int r = ComparerValeurs(e->Valeurs[c.Position], valeurs[i], c.SansCasse);
    if (r != 0) return c.Descendant ? -r : r;
  }
  return 0;
}

// Sorting works on entries that carry a copy of the first key value beside the record address: most
// comparisons then read one contiguous array instead of two scattered blocks per record, which is what a
// sort of a hundred thousand records spends its time on. Equal first values fall back on the full order.
namespace {

struct TEntree {
  TEnregistrement* E;
  union {
    int64_t Entier;
    double Reel;
  };
  std::string_view Texte;
  int Genre;  // 0 NULL, 1 integer (amounts as their raw value, Booleans as 0/1), 2 real (dates too), 3 text
};

TEntree Entree(TEnregistrement* e, int position) {
  TEntree r;
  r.E = e;
  r.Entier = 0;
  r.Genre = 0;
  if (position < 0) return r;
  const auto& c = e->Valeurs[static_cast<size_t>(position)].Valeur();
  if (auto p = std::get_if<int64_t>(&c)) { r.Genre = 1; r.Entier = *p; }
  else if (auto p = std::get_if<std::string>(&c)) { r.Genre = 3; r.Texte = *p; }
  else if (auto p = std::get_if<Currency>(&c)) { r.Genre = 1; r.Entier = p->Brut(); }
  else if (auto p = std::get_if<double>(&c)) { r.Genre = 2; r.Reel = *p; }
  else if (auto p = std::get_if<VarDate>(&c)) { r.Genre = 2; r.Reel = p->Valeur; }
  else if (auto p = std::get_if<bool>(&c)) { r.Genre = 1; r.Entier = *p ? 1 : 0; }
  return r;
}

}  // namespace

void TOrdre::Trier(std::vector<TEnregistrement*>& lignes) const {
  const int position = FCles.empty() ? -1 : FCles.front().Position;
  const bool descendant = !FCles.empty() && FCles.front().Descendant;
  const bool sansCasse = !FCles.empty() && FCles.front().SansCasse;
  std::vector<TEntree> entrees;
  entrees.reserve(lignes.size());
  for (TEnregistrement* e : lignes) entrees.push_back(Entree(e, position));
  std::sort(entrees.begin(), entrees.end(), [&](const TEntree& a, const TEntree& b) {
    int r = 0;
    if (a.Genre != b.Genre) {
      if (a.Genre == 0 || b.Genre == 0) r = a.Genre == 0 ? -1 : 1;
      else return Comparer(a.E, b.E) < 0;
    } else if (a.Genre == 1) {
      r = Signe(a.Entier, b.Entier);
    } else if (a.Genre == 2) {
      r = Signe(a.Reel, b.Reel);
    } else if (a.Genre == 3) {
      r = ComparerTextes(a.Texte, b.Texte, sansCasse);
    }
    if (r != 0) return (descendant ? -r : r) < 0;
    return Comparer(a.E, b.E) < 0;
  });
  for (size_t i = 0; i < entrees.size(); ++i) lignes[i] = entrees[i].E;
}

size_t TOrdre::Place(const std::vector<TEnregistrement*>& lignes, const TEnregistrement* e) const {
  auto it = std::lower_bound(lignes.begin(), lignes.end(), e,
                             [this](const TEnregistrement* a, const TEnregistrement* b) { return Comparer(a, b) < 0; });
  return static_cast<size_t>(it - lignes.begin());
}

const std::vector<TEnregistrement*>& TOrdre::Lignes(const TStock& stock) {
  if (!FConstruit) {
    FTries.clear();
    stock.Collecter(FTries);
    Trier(FTries);
    FAttente.clear();
    FConstruit = true;
  } else if (!FAttente.empty()) {
    Fusionner();
  }
  return FTries;
}

const TEnregistrement* TOrdre::AutreAvecCle(const std::vector<Variant>& valeurs, const TEnregistrement* exclu,
                                           const TStock& stock) {
  // The pending records are merged once they outnumber the square root of the sorted ones, so that a run of
  // records posted out of order costs neither a merge nor a long scan per record.
  if (!FConstruit || FAttente.size() * FAttente.size() > FTries.size() + 64) Lignes(stock);
  const size_t n = FCles.size();
  auto it = std::partition_point(FTries.begin(), FTries.end(),
                                 [&](const TEnregistrement* e) { return ComparerCle(e, valeurs, n) < 0; });
  for (; it != FTries.end() && ComparerCle(*it, valeurs, n) == 0; ++it)
    if (*it != exclu) return *it;
  for (const TEnregistrement* e : FAttente)
    if (e != exclu && ComparerCle(e, valeurs, n) == 0) return e;
  return nullptr;
}

void TOrdre::Fusionner() {
  auto inferieur = [this](const TEnregistrement* a, const TEnregistrement* b) { return Comparer(a, b) < 0; };
  if (FAttente.size() < 8) {
    for (TEnregistrement* e : FAttente) FTries.insert(std::upper_bound(FTries.begin(), FTries.end(), e, inferieur), e);
  } else {
    // A batch (the detail rows of one master, say) finds its places by binary search and the sorted rows
    // are shifted in one backward pass: comparisons grow with the batch, not with the whole table.
    Trier(FAttente);
    std::vector<size_t> places(FAttente.size());
    auto debut = FTries.begin();
    for (size_t i = 0; i < FAttente.size(); ++i) {
      debut = std::upper_bound(debut, FTries.end(), FAttente[i], inferieur);
      places[i] = static_cast<size_t>(debut - FTries.begin());
    }
    size_t fin = FTries.size();
    FTries.resize(FTries.size() + FAttente.size());
    for (size_t i = FAttente.size(); i-- > 0;) {
      const auto source = FTries.begin();
      std::move_backward(source + static_cast<std::ptrdiff_t>(places[i]), source + static_cast<std::ptrdiff_t>(fin),
                         source + static_cast<std::ptrdiff_t>(fin + i + 1));
      FTries[places[i] + i] = FAttente[i];
      fin = places[i];
    }
  }
  FAttente.clear();
}

void TOrdre::Ajouter(TEnregistrement* e) {
  if (!FConstruit) return;
  if (!Maintenu) {
    Invalider();
  } else if (FAttente.empty() && (FTries.empty() || Comparer(FTries.back(), e) < 0)) {
    FTries.push_back(e);
  } else {
    FAttente.push_back(e);
  }
}

void TOrdre::Retirer(TEnregistrement* e) {
  if (!FConstruit) return;
  if (!Maintenu) {
    Invalider();
    return;
  }
  if (!FAttente.empty()) {
    auto it = std::find(FAttente.begin(), FAttente.end(), e);
    if (it != FAttente.end()) {
      FAttente.erase(it);
      return;
    }
    Fusionner();
  }
  const size_t p = Place(FTries, e);
  if (p < FTries.size() && FTries[p] == e) {
    FTries.erase(FTries.begin() + static_cast<std::ptrdiff_t>(p));
  } else {
    // The record's keys changed behind the order's back: start again from the stored records.
    Invalider();
  }
}

void TOrdre::Invalider() {
  FConstruit = false;
  FTries.clear();
  FAttente.clear();
}

}  // namespace kel::memtable
