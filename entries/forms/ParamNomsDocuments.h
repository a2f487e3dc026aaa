// The naming masks of the documents filed from the basket: a name mask of literal text and tags, and a date
// mask ("JJ", "MM", "AAAA"), set for the firm (CABINET_PARAMETRE.CAB_MASQ_PIECE, CAB_MASQ_DATE) and for each
// journal (JOURNAL.JNL_MASQ_PIECE, JNL_MASQ_DATE, each empty one taking the firm's). The names themselves are
// built by the document filing (ConstruireNomDocument, platformlink/NomDocumentJournal.h) only. This is the
// naming window's content without its widgets. Main thread.
#pragma once

#include <array>
#include <string>

namespace kel {

struct TChampMasque {
  const char* Libelle;  // the menu's caption
  const char* Balise;   // the tag
};
// The ten tags the menu offers, in its order.
const std::array<TChampMasque, 10>& ChampsMasquePiece();
// The date masks the combo proposes (the first one empty).
const std::array<const char*, 7>& MasquesDateProposes();

inline constexpr int LongueurMasquePiece = 128;
inline constexpr int LongueurMasqueDate = 20;

// A blank and the tag appended to the mask, which is then trimmed as the window reads it.
std::string AjouterChampMasque(const std::string& Masque, const std::string& Balise);
// The open firm's two masks (DB_C_COMPTA); both empty without the firm's row.
void LireMasquesCabinet(std::string& MasquePiece, std::string& MasqueDate);

}  // namespace kel
