// The rules of the building register (table IMMEUBLE of the dossier) that the building card applies: the limit of
// 200 buildings, the reference of a new building, the checks before a building is stored, and the deletion of a
// building with its free-enjoyment holders and its place in the interposed entities' lists. The functions that
// read or write run on the open dossier (DB_D_COMPTA).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kel {

// The most buildings a dossier holds.
inline constexpr int32_t NbMaxImmeubles = 200;

// Adding is possible while the register holds fewer than NbMaxImmeubles buildings.
bool AjoutImmeublePossible();
// The reference of a new building: from the last building's (in key order), raised by 1 while a building has it;
// 1 for the first building.
int32_t ProchaineReferenceImmeuble();

// The first building of an empty register, with the dossier's address (number, street, complement, postal code,
// town; left empty when the dossier cannot be read) and the reference 1. Its key, 0 when the register is not empty.
int32_t CreerPremierImmeuble();

// A refusal of the building card: the message and the column of the box to focus; Restaurer: the reference goes
// back to the one it had when the box was entered.
struct TControleImmeuble {
  std::string Message, Champ;
  bool Restaurer = false;
  bool Valide() const { return Message.empty(); }
};

// What the card has typed for a building, as the checks read it.
struct TSaisieImmeuble {
  int32_t Code = 0;                 // IMM_CODE of the building (0 while new)
  std::optional<int32_t> Reference;  // IMM_REF, none when the box is empty
  int32_t ReferenceInitiale = 0;     // IMM_REF when the box was entered
  std::string Voie, CodePostal, Ville;
  std::string NatureTVVI = "0", NatureB, UniteSurface;
  double Surface = 0;
};

// The reference check: passes when unchanged; else refused when another building has it, when empty (both
// restoring the initial reference) and when 0.
TControleImmeuble ControlerReferenceImmeuble(const TSaisieImmeuble& Saisie);
// The checks before a building is stored, in the card's order: the address, then in the TVVI context the
// nature, the surface, the unit of unbuilt property and the reference.
TControleImmeuble ControlerSaisieImmeuble(const TSaisieImmeuble& Saisie, bool AppelTVVI);

// The list of building references of an interposed entity ("1;5;12;") without Reference; the others keep their
// order, each followed by ";".
std::string RetirerReferenceImmeuble(const std::string& Liste, int32_t Reference);
// Deletes the building, its free-enjoyment holders and its reference from every entity's list, in one write.
void SupprimerImmeuble(int32_t CodeImmeuble);

// The ranks of the buildings in the 2072 annex 1, by building key: the index of the building cells whose "IMMCOD"
// cell holds the key, else the building's reference.
std::map<int32_t, int32_t> RangsImmeubles();
// The rank of a building, -1 when it is not in the register.
int32_t ObtenirRangImmeuble(int32_t CodeImmeuble);

// One holder of the free enjoyment of a building: "A" a partner, "U" a usufructuary, "T" a third party, and its code.
struct TLienImmeuble {
  char Nature = 'A';
  int32_t Code = 0;
};
// An entity that may enjoy a building free of charge: a partner, a usufructuary of its own (not a partner's) or a
// third party, and whether it enjoys the building now.
struct TEntiteImmeuble {
  char Nature = 'A';
  int32_t Code = 0;
  std::string Nom, Prenom;
  bool Lie = false;
};
// The label of a nature in the selection ("Associé", "Usufruit", "Tiers").
std::string LibelleNatureEntite(char Nature);
// Every partner, then every usufructuary of its own, then every third party, each by code, with its link to the
// building.
std::vector<TEntiteImmeuble> EntitesJouissanceGratuite(int32_t CodeImmeuble);
// Deletes a third party of TIERS_JG with its building links (nature "T"), in one write.
void SupprimerTiersJG(int32_t CodeTiers);
// The label of a third party's title: the code upper-cased without accents ("sté" finds "STE") in EDI_TFJ (legal
// form) for a legal person, in EDI_TITRE (civility) otherwise; empty when unknown.
std::string LibelleTitreTiers(const std::string& Code, bool Morale);
// The INSEE wording of a legal form (EDI_TFJ.EDI_LIB_INSEE), the code read as above; empty when it is unknown.
std::string LibelleInseeFormeJuridique(const std::string& Code);
// Replaces the building's free-enjoyment holders by Liens, in one write: the rows of the holders kept are left as
// they are.
void EnregistrerLiensImmeuble(int32_t CodeImmeuble, const std::vector<TLienImmeuble>& Liens);

// Building cells ("72CA1°" and the index) are among the dossier's extra-accounting values.
bool ExtrasImmeublesPresents();
// Rebuilds the buildings of an empty register from the building cells, one building per index: address, postal
// code, complement, acquisition during the year, number of premises, country, town and the codes of the natures
// and deductions whose labels the cells hold. The number of buildings made; nothing when the register is not
// empty.
int32_t RecupererImmeublesDepuisExtras();

}  // namespace kel
