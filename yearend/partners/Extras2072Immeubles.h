// The building cells of the 2072 annex 1 ("72CA1°" and the building's index on three digits, then a suffix): what a
// building writes there, the accounts reference it keeps when its index changes, and the deletion of one
// building's cells. Run on the open dossier (DB_D_COMPTA), the code lists on the booklet base and the commons.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kel {

// One extra-accounting value of the annex (month 0): its text, and its amount when it has one.
struct TCelluleExtra {
  std::string Code, Texte;
  double Montant = 0;
  bool AvecMontant = false;
  bool operator==(const TCelluleExtra&) const = default;
};

// The code of a building cell: "72CA1°", the index on three digits and the suffix.
std::string CodeCelluleImmeuble(int32_t Index, const std::string& Suffixe);
// Number and street: the number, a blank and the trimmed street, or the street alone when the number is 0.
std::string FormaterAdresse(int32_t Numero, const std::string& Voie);

// The index each building had in the annex before a generation, by building key (its "IMMCOD" cell).
std::map<int32_t, int32_t> IndexImmeublesExistants();
// The accounts reference of a building written at Index: kept when set, else Index; the former index when the
// building was written under another one (IndexAnterieur, -1 for none). Stored on the building, and returned.
int32_t ReferenceComptableImmeuble(int32_t CodeImmeuble, int32_t Index, int32_t IndexAnterieur);
// The cells of the building written at Index, in the annex order, "RANG" last (the stored accounts reference on
// at least two digits). Empty when the building is not in the register.
std::vector<TCelluleExtra> CellulesImmeuble2072(int32_t CodeImmeuble, int32_t Index);
// The building list annex: with six buildings or fewer, the "72CA11" cells (suffix and position on two digits) of
// each building in key order; none with seven or more, which go to the annex's detail file instead.
std::vector<TCelluleExtra> CellulesListeImmeubles();
// The free-title annex: with six third parties of TIERS_JG or fewer, the "72C" cells (suffix and position on two
// digits) of each in code order, "NIT" holding the ranks of the buildings it enjoys (Rangs by building key; the
// register's ranks when not given); none with seven or more.
std::vector<TCelluleExtra> CellulesTitreGratuit();
std::vector<TCelluleExtra> CellulesTitreGratuit(const std::map<int32_t, int32_t>& Rangs);

// One row of an annex's detail file: its position and its values by column name.
struct TLigneDetail2072 {
  int32_t Position = 0;
  std::vector<std::pair<std::string, std::string>> Valeurs;
  bool operator==(const TLigneDetail2072&) const = default;
};
// The rows of "2072C3_DET1-1": every building in key order (the country as its stored code).
std::vector<TLigneDetail2072> LignesDetailListeImmeubles();
// The rows of "2072C3_DET2-1": every third party of TIERS_JG in code order, "NUM" the ranks of its buildings.
std::vector<TLigneDetail2072> LignesDetailTitreGratuit(const std::map<int32_t, int32_t>& Rangs);

// Deletes the cells of the building at Index (not its natures, deductions and key) and the number of buildings
// "72CA1NBPAGE", in one write.
void SupprimerExtrasImmeuble(int32_t Index);

// The 2072 values of every building (CodeImmeuble 0) or of one building (Rang its rank in the annex, -1 when its
// cells are not there: the message box asks whether to add it after the others), with the building list and
// free-title annexes of the current form year and the year before, through the assistants' generator "QGEN"
// and its preview, from which the user confirms their writing. The cells and detail files they replace are
// removed first; when the user does not confirm (or the writing fails), what was removed is put back. True when
// the values were written.
bool GenererExtras2072(int32_t CodeImmeuble, int32_t Rang);

}  // namespace kel
