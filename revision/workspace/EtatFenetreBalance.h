// The saved state of the revision window without its widgets: the AVANCEMENT row written at closing (one row,
// updated or inserted) and the order of the balance grid's movable columns kept per user ("ColonnesID").
// Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kel {

// The window's state at closing.
struct TEtatAvancement {
  std::string CycCode, CptCode, Collectif;
  int32_t DateBal = 1;  // 1 closing date, 2 revision date
  int32_t ComboSolde = 0, ComboRev = 0, ComboSuper = 0, GedFiltre = 0;
  bool CptNonMouv = false, Avance = false, GrQuest = false, Totalisation = false, MasquerOri = false,
       CptSuspens = false, Lettrage = false, ArreterDateRev = false, ComparerFinEx = false, EvitCycNonMouv = false;
};

inline const char* const MessageCycleVide = "Le champ 'AVANCEMENT.CYC_CODE' ne peut pas être une chaîne vide";

// Writes the row (every row of AVANCEMENT updated when there is one, else one inserted) with the columns the
// dossier's table has; booleans as Jet literals, texts quoted. An empty cycle writes nothing and sends the
// information report MessageCycleVide through Informer; false then.
bool SauverAvancement(const TEtatAvancement& E, const std::function<void(const std::string&)>& Informer);

// "Masquer les DAZ non utilisés" as the open revision window shows it: the window gives its reader for its
// lifetime (empty while it is not shown) and takes it back when it goes, only its own.
void DefinirLectureMasquerORI(const void* Fenetre, std::function<std::optional<bool>()> Lecture);
void RetirerLectureMasquerORI(const void* Fenetre);
// The option of the open revision window; without one, the saved AVANCEMENT.AVA_MASQUER_ORI (false when none).
bool OptionMasquerORI();

// The default order of the movable columns' ids.
inline const char* const ColonnesIDDefaut = "4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;";
// The ids of the movable columns (4 .. Dernier) in their shown order: the saved ones first (unknown or repeated
// ids ignored), then those it omits in design order.
std::vector<int32_t> OrdreColonnes(const std::string& Sauvegarde, int32_t Dernier = 20);

}  // namespace kel
