// The rules of the code/label list edit without pixels: the display entries, the ordering of the two lists,
// the match filter, the entry matching a typed text and the look-up of a written text or code. Codes and
// labels are parallel lists; a code without label shows alone. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kel {

struct TEntreeListe {
  std::string Code;
  std::string Libelle;  // empty when the labels list is shorter
  void* Data = nullptr;
};

// Letters a to z upper-cased, every other character kept (accented letters compare with their case).
std::string MajusculesAZ(const std::string& Texte);

class TListesCodeLibelle {
public:
  std::vector<std::string> Codes;
  std::vector<std::string> Libelles;
  std::vector<void*> Objets;  // parallel to the codes (null when none)
  bool AfficherCode = true;
  bool AfficherLibelle = true;

  // One display text per code ("code - label", or the code alone), or per label when only labels show.
  std::vector<std::string> ListeAffichage() const;
  // Orders both lists (with their objects) on the codes, or on the labels when only labels show: the key
  // at i greater than the key at j (code-point order) exchanges them. OrdreExterne replaces it when set.
  void Ordonner(const std::function<void(std::vector<std::string>& Cle, std::vector<std::string>& Autre)>& OrdreExterne = {});
  // Entry i is shown for the typed text: with the label search and a text starting with "*", "*" alone
  // shows all, else the rest occurs in label i; otherwise display entry i begins with the text (a to z
  // folded). A label search past the labels list meets an empty label.
  bool Correspond(size_t Index, const std::string& Texte, bool RechercheParLib) const;
  // The label of entry i, empty when the labels list is shorter.
  std::string Libelle(size_t Index) const { return Index < Libelles.size() ? Libelles[Index] : std::string(); }
  // The index of a code, or of a label (letter case ignored as the platform's string lists do); -1.
  int IndexCode(const std::string& Code) const;
  int IndexLibelle(const std::string& Libelle) const;
};

// The shown item matching the typed text when the list does not filter: none for an empty text; the
// selected item when it begins with the text (case counts); else the first that begins with it (a to z
// folded); else -1.
int EntreeCorrespondante(const std::vector<std::string>& Items, int Selection, const std::string& Texte);

}  // namespace kel
