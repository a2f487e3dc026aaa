/*
 * Checks the decisions behind the rich text editor through free functions, without opening a
 * window. The usage mode determines both the File menu entries and the toolbar configuration
 * string, and the two must agree. Bookmark names are filtered key by key when typed, but cleaned
 * in one go when taken from a selection. The value dialog also works in two stages, a key filter
 * and then a conversion, and the second can refuse what the first let through.
 */
#include "ui/EditeurRTF.h"

#include <gtest/gtest.h>

namespace kel {
namespace {

TEST(EditeurRTF, EntreesDuMenuFichierParMode) {
  struct Cas {
    TModeUtilisation Mode;
    bool Nouveau, Ouvrir, Enregistrer, EnregistrerSous;
  };
  const Cas cas[] = {{TModeUtilisation::tmuVisuSeul, false, false, false, false},
                     {TModeUtilisation::tmuSansFichier, false, false, false, false},
                     {TModeUtilisation::tmuUnFichier, false, false, true, false},
                     {TModeUtilisation::tmuPlusieurFichier, true, true, true, true}};
  for (const Cas& c : cas) {
    const TEntreesFichierEditeur e = EntreesFichierEditeur(c.Mode);
    EXPECT_EQ(e.Nouveau, c.Nouveau);
    EXPECT_EQ(e.Ouvrir, c.Ouvrir);
    EXPECT_EQ(e.Enregistrer, c.Enregistrer);
    EXPECT_EQ(e.EnregistrerSous, c.EnregistrerSous);
    // The file icons (D2 new, D3 open, D4 save) appear exactly where the menu entries do.
    const std::string conf = ConfigurationBarreEditeur(c.Mode);
    EXPECT_EQ(conf.find("D2") != std::string::npos, c.Nouveau);
    EXPECT_EQ(conf.find("D3") != std::string::npos, c.Ouvrir);
    EXPECT_EQ(conf.find("D4") != std::string::npos, c.Enregistrer);
  }
}

TEST(EditeurRTF, NomsDeSignets) {
  std::u32string saisi;
  // A result of 0 means the key is dropped: the accented letters and the hyphen disappear, and the
  // space becomes an underscore.
  for (char32_t c : std::u32string(U"total général-2")) {
    const char32_t r = FiltrerToucheSignet(c);
    if (r) saisi += r;
  }
  EXPECT_EQ(saisi, U"TOTAL_GNRAL2");
  EXPECT_EQ(FiltrerToucheSignet(8), 8u);
  // Unlike typing, a selection keeps its letter without the accent and its inner space; only the
  // ends are trimmed.
  EXPECT_EQ(NomSignetSelection("  écart 3 "), "ECART 3");
  EXPECT_EQ(NomSignetSelection(" \t "), "");
  EXPECT_EQ(ContenuSignet("ECART_3"), " ECART_3 ");
}

TEST(EditeurRTF, CodesEtLargeurs) {
  EXPECT_EQ(NettoyerRemplacementCode("[31]/[12]"), "31/12");
  EXPECT_EQ(LargeursColonnesRequete(3), (std::vector<int32_t>{84, 84, 84}));
  EXPECT_EQ(LargeursColonnesRequete(4), (std::vector<int32_t>{63, 63, 62, 62}));
  EXPECT_EQ(LargeursColonnesRequete(1), (std::vector<int32_t>{254}));
  // Zero columns gives an empty list, not a division by zero.
  EXPECT_TRUE(LargeursColonnesRequete(0).empty());
}

TEST(EditeurRTF, DialogueDeValeur) {
  for (char32_t c : std::u32string(U"0123456789%'\b")) EXPECT_TRUE(ToucheValeurAutorisee(c));
  for (char32_t c : std::u32string(U"a-+ ,.")) EXPECT_FALSE(ToucheValeurAutorisee(c));
  int32_t v = 0;
  EXPECT_TRUE(LireValeurEntiere("120", v));
  EXPECT_EQ(v, 120);
  EXPECT_TRUE(LireValeurEntiere("-300", v));
  EXPECT_EQ(v, -300);
  // The percent sign and the quote can be typed but do not convert, and 99999999999 does not fit
  // in 32 bits. Conversely, -300 converts although the minus key is refused.
  for (const char* t : {"12a", "", "%", "99999999999", "1'0"}) EXPECT_FALSE(LireValeurEntiere(t, v)) << t;
}

}  // namespace
}  // namespace kel
