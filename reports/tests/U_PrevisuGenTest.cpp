// The generic preview's moves through a list of documents, its number fields and its zoom steps.
#include "reports/U_PrevisuGen.h"

#include <gtest/gtest.h>

namespace kel {
namespace {

TEST(PrevisuGen, NavigationDansUneListe) {
  TNavigationPrevisuGen n;
  n.NombreDocuments = 3;
  n.NombrePages = [](int d) { return std::vector<int>{2, 3, 1}[static_cast<size_t>(d)]; };
  n.AllerDocument(0);
  n.Suivant();
  EXPECT_EQ(std::make_pair(n.Document(), n.Page()), std::make_pair(0, 2));
  n.Suivant();  // last page of document 1: page 1 of document 2
  EXPECT_EQ(std::make_pair(n.Document(), n.Page()), std::make_pair(1, 1));
  n.Precedent();  // its page 1: the last page of document 1
  EXPECT_EQ(std::make_pair(n.Document(), n.Page()), std::make_pair(0, 2));
  n.Dernier();
  EXPECT_EQ(std::make_pair(n.Document(), n.Page()), std::make_pair(2, 1));
  n.Suivant();  // nothing after the end
  EXPECT_EQ(std::make_pair(n.Document(), n.Page()), std::make_pair(2, 1));
  n.Premier();
  n.Precedent();
  EXPECT_EQ(std::make_pair(n.Document(), n.Page()), std::make_pair(0, 1));

  struct Cas {
    const char* Texte;
    bool Valide;
    int Document;
  } documents[] = {{"9", true, 2}, {"0", true, 0}, {"2", true, 1}, {"x", false, 1}};
  for (const Cas& c : documents) {
    SCOPED_TRACE(c.Texte);
    EXPECT_EQ(n.ValiderDocument(c.Texte), c.Valide);
    EXPECT_EQ(n.Document(), c.Document);
  }
  struct CasPage {
    const char* Texte;
    bool Valide;
    int Page;
  } pages[] = {{"0", true, 1}, {"999", true, 3}, {"-4", true, 1}, {"2", true, 2}, {"deux", false, 1}};
  for (const CasPage& c : pages) {
    SCOPED_TRACE(c.Texte);
    EXPECT_EQ(n.ValiderPage(c.Texte), c.Valide);
    EXPECT_EQ(n.Page(), c.Page);
  }
}

TEST(PrevisuGen, PasDeZoom) {
  EXPECT_EQ(TNavigationPrevisuGen::ZoomAvant(190), 200);
  EXPECT_EQ(TNavigationPrevisuGen::ZoomAvant(200), 200);
  EXPECT_EQ(TNavigationPrevisuGen::ZoomArriere(40), 30);
  EXPECT_EQ(TNavigationPrevisuGen::ZoomArriere(30), 30);
  // The mouse reaches 20 and 210.
  EXPECT_EQ(TNavigationPrevisuGen::ZoomSouris(30, false), 20);
  EXPECT_EQ(TNavigationPrevisuGen::ZoomSouris(20, false), 20);
  EXPECT_EQ(TNavigationPrevisuGen::ZoomSouris(200, true), 210);
  EXPECT_EQ(TNavigationPrevisuGen::ZoomSouris(210, true), 210);
}

}  // namespace
}  // namespace kel
