// The interposed legal entities of section IV of the form 2746 (ENTITE), without windows: the reference a new
// entity gets, the checks of an entity and of its reference, the buildings ticked from the entity's list and the
// list written back (at most ten), and the declaration years an entity appears in. Main thread, dossier open.
#pragma once

#include <string>
#include <vector>

namespace kel {

constexpr int MaxImmeublesEntiteTVVI = 10;

// The reference of the last row (key order), raised while a stored row has it; 1 on an empty table.
int ReferenceNouvelleEntiteTVVI();

// The values of an entity the checks read.
struct TEntiteTVVI {
  std::string RaisonSociale, Titre, Voie, CodePostal, Ville;
};
// The first missing value's refusal and its field, in the window's order; empty when complete.
struct TRefusEntiteTVVI {
  std::string Message, Champ;
  explicit operator bool() const { return !Message.empty(); }
};
TRefusEntiteTVVI ControlerEntiteTVVI(const TEntiteTVVI& E);
// A changed reference: taken by another entity (Code: the entity's key, -1 for a new one), empty (Vide) or 0.
// Restaurer tells whether the previous reference is put back.
struct TRefusReferenceTVVI {
  std::string Message;
  bool Restaurer = false;
  explicit operator bool() const { return !Message.empty(); }
};
TRefusReferenceTVVI ControlerReferenceEntiteTVVI(bool Vide, int Reference, int ReferencePrecedente, int Code);

// The buildings of the dossier in key order, each ticked when the stored list names it (in any order: a list
// the user wrote "7;3;" ticks both); beyond ten ticks the rest stay unticked.
struct TImmeubleSelectionTVVI {
  int Reference = 0;
  std::string Nature, Ville;
  bool Coche = false;
};
std::vector<TImmeubleSelectionTVVI> SelectionImmeublesTVVI(const std::string& ListeStockee);
// A tick asked on a row: refused with "La séléction maximum de 10 immeubles est atteinte !" when ten are ticked.
std::string CocherImmeubleTVVI(std::vector<TImmeubleSelectionTVVI>& Selection, size_t Ligne, bool Coche);
// The list written back: each ticked reference followed by ";", in the buildings' order.
std::string ListeImmeublesTVVI(const std::vector<TImmeubleSelectionTVVI>& Selection);

// The years of the declarations whose section IV holds the entity ("2023;2024"), each once.
std::string AnneesDeclarationEntiteTVVI(int Reference);

}  // namespace kel
