/*
 * Builds, orders and searches the entries of a code/label list held as parallel vectors. The two
 * display flags decide both the text shown and the key used for ordering, and the filter tests
 * that same display text unless a label search is asked for. Positions link codes, labels and
 * objects, so whatever moves one has to move the others.
 */
#include "ui/EditListe.h"

#include <utility>

#include "foundation/Conversions.h"

namespace kel {

std::string MajusculesAZ(const std::string& Texte) {
  std::string r = Texte;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::vector<std::string> TListesCodeLibelle::ListeAffichage() const {
  std::vector<std::string> r;
  // With both flags off the result is empty, while Ordonner then still sorts on the codes.
  if (AfficherCode) {
    for (size_t i = 0; i < Codes.size(); ++i)
      r.push_back(AfficherLibelle && i < Libelles.size() ? Codes[i] + " - " + Libelles[i] : Codes[i]);
  } else if (AfficherLibelle) {
    r = Libelles;
  }
  return r;
}

void TListesCodeLibelle::Ordonner(
    const std::function<void(std::vector<std::string>& Cle, std::vector<std::string>& Autre)>& OrdreExterne) {
  const bool parCode = AfficherCode || !AfficherLibelle;
  std::vector<std::string>& cle = parCode ? Codes : Libelles;
  std::vector<std::string>& autre = parCode ? Libelles : Codes;
  if (OrdreExterne) {
    // The external order receives the key list first; Objets is neither passed nor changed.
    OrdreExterne(cle, autre);
    return;
  }
  // Gives each code an object slot before the exchanges, so that objects follow their codes.
  Objets.resize(Codes.size(), nullptr);
  // Exchanges, as the lists always were ordered (a selection order, stable for equal keys).
  for (size_t i = 0; i + 1 < cle.size(); ++i)
    for (size_t j = i + 1; j < cle.size(); ++j)
      if (cle[i] > cle[j]) {
        std::swap(cle[i], cle[j]);
        // Since j is greater than i, testing j alone covers both indexes.
        if (j < autre.size()) std::swap(autre[i], autre[j]);
        if (j < Objets.size()) std::swap(Objets[i], Objets[j]);
      }
}

bool TListesCodeLibelle::Correspond(size_t Index, const std::string& Texte, bool RechercheParLib) const {
  if (RechercheParLib && !Texte.empty() && Texte[0] == '*') {
    if (Texte == "*") return true;
    // "*ban" finds "BAN" anywhere in the label, so "Urban" matches.
    return MajusculesAZ(Libelle(Index)).find(MajusculesAZ(Texte.substr(1))) != std::string::npos;
  }
  const std::vector<std::string> affichage = ListeAffichage();
  if (Index >= affichage.size()) return false;
  return MajusculesAZ(affichage[Index]).rfind(MajusculesAZ(Texte), 0) == 0;
}

namespace {
int IndexSansCasse(const std::vector<std::string>& Liste, const std::string& Valeur) {
  const std::string v = AnsiUpperCase(Valeur);
  for (size_t i = 0; i < Liste.size(); ++i)
    if (AnsiUpperCase(Liste[i]) == v) return static_cast<int>(i);
  return -1;
}
}  // namespace

int TListesCodeLibelle::IndexCode(const std::string& Code) const { return IndexSansCasse(Codes, Code); }
int TListesCodeLibelle::IndexLibelle(const std::string& Libelle) const { return IndexSansCasse(Libelles, Libelle); }

int EntreeCorrespondante(const std::vector<std::string>& Items, int Selection, const std::string& Texte) {
  if (Texte.empty()) return -1;
  // Keeps the selection among entries sharing a prefix: with "Banque" and "Bande", the second
  // selected, "Ban" stays on "Bande", while "ban" fails this test and gives "Banque".
  if (Selection >= 0 && static_cast<size_t>(Selection) < Items.size() && Items[static_cast<size_t>(Selection)].rfind(Texte, 0) == 0)
    return Selection;
  const std::string t = MajusculesAZ(Texte);
  for (size_t i = 0; i < Items.size(); ++i)
    if (MajusculesAZ(Items[i]).rfind(t, 0) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace kel
