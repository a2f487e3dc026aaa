/*
 * Holds the preview's position as a document index from 0 and a page from 1. Changing document
 * goes through AllerDocument, which sets both together; steps and the page field within a document
 * change the page alone.
 */
#include "reports/U_PrevisuGen.h"

#include <algorithm>

#include "foundation/Conversions.h"

namespace kel {

namespace {
// A missing callback or a count below 1 gives one page, so the range used to clamp FPage is never
// reversed.
int PagesDe(const TNavigationPrevisuGen& N, int Document) {
  return N.NombrePages ? std::max(1, N.NombrePages(Document)) : 1;
}
}  // namespace

void TNavigationPrevisuGen::AllerDocument(int Document, bool Derniere) {
  FDocument = std::clamp(Document, 0, std::max(0, NombreDocuments - 1));
  FPage = Derniere ? PagesDe(*this, FDocument) : 1;
}

void TNavigationPrevisuGen::Premier() { AllerDocument(0); }

void TNavigationPrevisuGen::Dernier() { AllerDocument(NombreDocuments - 1, true); }

void TNavigationPrevisuGen::Precedent() {
  if (FPage > 1) --FPage;
  else if (FDocument > 0) AllerDocument(FDocument - 1, true);
}

void TNavigationPrevisuGen::Suivant() {
  if (FPage < PagesDe(*this, FDocument)) ++FPage;
  else if (FDocument + 1 < NombreDocuments) AllerDocument(FDocument + 1);
}

bool TNavigationPrevisuGen::ValiderPage(const std::string& Texte) {
  int32_t n = 0;
  if (!TryStrToInt(Trim(Texte), n)) {
    FPage = 1;
    return false;
  }
  FPage = std::clamp(n, 1, PagesDe(*this, FDocument));
  return true;
}

bool TNavigationPrevisuGen::ValiderDocument(const std::string& Texte) {
  int32_t n = 0;
  if (!TryStrToInt(Trim(Texte), n)) return false;
  AllerDocument(std::clamp(n, 1, std::max(1, NombreDocuments)) - 1);
  return true;
}

int TNavigationPrevisuGen::ZoomSouris(int Zoom, bool Avant) {
  // The step follows the clamp, so results run from 20 to 210: 250 forward gives 210, not 260.
  const int z = std::clamp(Zoom, 30, 200);
  return Avant ? z + 10 : z - 10;
}

}  // namespace kel
