/*
 * Checks the binary report format: the bytes of each record kind, conversion of older versions,
 * damaged input, and saving to disk. A document is a signature with a version byte, a fixed-size
 * header, then records, each one a kind byte followed by a body whose size depends on the kind.
 * TousLesEnregistrements supplies one sample per kind with the bytes expected in it, and the
 * layout, round-trip and damage tests all draw on it. Offsets in those checks count from the body,
 * so code that reads a whole record adds 1. Tests that touch the disk work in the DossierTemp
 * folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELZip.h"
#include "reports/U_FormatVRE.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

using Octets = std::vector<uint8_t>;

// Reads four bytes, lowest first. The top byte is widened to unsigned before the shift, since a
// value of 128 or more shifted by 24 does not fit an int; -45 is stored as D3 FF FF FF. `at`
// throws on a record that is too short.
int32_t Entier(const Octets& o, size_t p) {
  return static_cast<int32_t>(o.at(p) | (o.at(p + 1) << 8) | (o.at(p + 2) << 16) | (static_cast<uint32_t>(o.at(p + 3)) << 24));
}
// A string[N] as stored: its length byte and text bytes (CP1252).
std::string Chaine(const Octets& o, size_t p) { return std::string(o.begin() + p + 1, o.begin() + p + 1 + o.at(p)); }

TBlocPolice Police() { return {5, "Arial", 9, 0x00445566}; }
// Nearly every value differs from the others, so a field written at the wrong offset shows up in
// the checks.
TBlocLabel Label() {
  TBlocLabel b;
  b.Rect = {11, 12, 113, 44};
  b.Caption = "Légende";
  b.Transparent = true;
  b.AutoSize = false;
  b.Color = 0x00112233;
  b.Police = Police();
  b.Alignement = 2;
  b.AncreStyle = esTexte2;
  return b;
}
// 486 bytes when stored: the label block (322), the code (1 + 128), the type (1), the mask (1 +
// 32) and the tab level (1).
TBlocChamp Champ() {
  TBlocChamp c;
  c.Label = Label();
  c.Code = "CODE_X";
  c.TypeChamp = 7;
  c.FormatPerso = "# ##0,00";
  c.NiveauTab = ntModif;
  return c;
}
// 31 bytes when stored; the style is the last one, at offset 30.
TBlocForme Forme() { return {{1, 2, 301, 402}, 6, 3, 0x00778899, 4, 0x00AABBCC, esForme3}; }
// 90 bytes when stored; the name starts at 25 with its length byte, followed by room for 64
// characters.
TBlocBande Bande() { return {{0, 100, 748, 160}, 0x00010203, 3, 77, "Détail"}; }

// Checks of one record's bytes: offsets relative to the body (after the kind byte).
struct Verif {
  size_t off;
  enum { I32, U8, TXT } type;
  int64_t valeur = 0;
  std::string texte;
};
// A signed 32-bit value expected at o.
Verif I(size_t o, int64_t v) { return {o, Verif::I32, v, {}}; }
// A single byte expected at o.
Verif B(size_t o, int64_t v) { return {o, Verif::U8, v, {}}; }
// A length-prefixed string expected at o, given in CP1252 bytes: "é" is written \xE9.
Verif T(size_t o, std::string t) { return {o, Verif::TXT, 0, std::move(t)}; }

// The checks of a label block at p.
std::vector<Verif> VerifsLabel(size_t p, bool alignement = true) {
  // The caption takes 256 bytes from 16, which puts the next field at 272; the font name takes 33
  // from 279, which puts the size at 312.
  std::vector<Verif> v = {I(p + 0, 11), I(p + 4, 12), I(p + 8, 113), I(p + 12, 44), T(p + 16, "L\xE9gende"),
                          B(p + 272, 1), B(p + 273, 0), I(p + 274, 0x00112233), B(p + 278, 5), T(p + 279, "Arial"),
                          I(p + 312, 9), I(p + 316, 0x00445566)};
  // Left out for the rotated label, whose angle is stored at 320 in place of the alignment and
  // style.
  if (alignement) {
    v.push_back(B(p + 320, 2));
    v.push_back(B(p + 321, esTexte2));
  }
  return v;
}
std::vector<Verif> VerifsChamp(size_t p) {
  // A field starts with a complete label block, so its own data begins at 322.
  auto v = VerifsLabel(p);
  v.insert(v.end(), {T(p + 322, "CODE_X"), B(p + 451, 7), T(p + 452, "# ##0,00"), B(p + 485, ntModif)});
  return v;
}
std::vector<Verif> VerifsForme(size_t p) {
  return {I(p, 1), I(p + 4, 2), I(p + 8, 301), I(p + 12, 402), B(p + 16, 6), I(p + 17, 3), I(p + 21, 0x00778899),
          B(p + 25, 4), I(p + 26, 0x00AABBCC), B(p + 30, esForme3)};
}
std::vector<Verif> VerifsBande(size_t p) {
  return {I(p, 0), I(p + 4, 100), I(p + 8, 748), I(p + 12, 160), I(p + 16, 0x00010203), B(p + 20, 3), I(p + 21, 77),
          T(p + 25, "D\xE9tail")};
}
// Appends the lists in the order given. The first is taken by value, so the caller's list is not
// changed.
template <typename... V> std::vector<Verif> Joindre(std::vector<Verif> a, V... autres) {
  (a.insert(a.end(), autres.begin(), autres.end()), ...);
  return a;
}

struct CasEnreg {
  TTypeEnreg type;
  TCorpsVRE corps;
  std::vector<Verif> verifs;
};

std::vector<CasEnreg> TousLesEnregistrements() {
  TCorpsXLabel x{Label(), -45, esTitre1};
  // The rotated label stores the label block without its alignment and style.
  x.Label.Alignement = 0;
  // The round-trip test compares whole records, and a value that is not stored could not come
  // back.
  x.Label.AncreStyle = esAucun;
  TCorpsRubrique rub{Champ(), 30};
  TCorpsRupture rup{Bande(), true, false, "COMPTE"};
  // The formula has no length byte: its text starts directly at 487, and a zero follows when it is
  // shorter than its 512 bytes. The 7 characters of "[A]+[B]" end at 493, with the zero at 494.
  TCorpsCalcul calc{Champ(), tcDifference, "[A]+[B]"};
  // The series text also goes without a length byte: 8 characters from 286 to 293, then a zero.
  TCorpsChart chart{{5, 6, 205, 306}, 15, 0x00121212, 0x00343434, "Ventes", esTitre, true, "S1;1;2;3"};
  // The short label has room for 64 caption characters instead of 255, so what follows the caption
  // moves up from 272 to 81.
  TCorpsLabelCourt court{Label()};
  // A full calculation body of 999 bytes, then the name in 65 more.
  TCorpsCalculDyna cdyn{calc, "FUSION"};
  // The shape fills 0 to 30, the font starts at 31, and the two 255-character strings start at 73
  // and 329.
  TCorpsCommentaire com{Forme(), Police(), "/rep/com", "note.rtf", 1};
  TCorpsBouton bouton{{7, 8, 107, 38}, "Ouvrir", "EXECUTER(X)", esTitre4};
  TCorpsOle ole{{9, 10, 209, 110}, "classeur.xlsx", esTexte5, true};
  TCorpsImage image{{3, 4, 53, 54}, "logo.png", esFDP, true};
  // In the order of the kind numbers, from 1 to 17.
  return {
      {teLabel, Label(), VerifsLabel(0)},
      {teShape, Forme(), VerifsForme(0)},
      {teImage, image, {I(0, 3), I(12, 54), T(16, "logo.png"), B(272, esFDP), B(273, 1)}},
      {teXLabel, x, Joindre(VerifsLabel(0, false), std::vector<Verif>{I(320, -45), B(324, esTitre1)})},
      {teBande, Bande(), VerifsBande(0)},
      {teRubrique, rub, Joindre(VerifsChamp(0), std::vector<Verif>{B(486, 30)})},
      {teRupture, rup, Joindre(VerifsBande(0), std::vector<Verif>{B(90, 1), B(91, 0), T(92, "COMPTE")})},
      {teCalcul, calc, Joindre(VerifsChamp(0), std::vector<Verif>{B(486, tcDifference), B(487, '['), B(493, ']'), B(494, 0)})},
      {teChart, chart,
       {I(0, 5), I(12, 306), I(16, 15), I(20, 0x00121212), I(24, 0x00343434), T(28, "Ventes"), B(284, esTitre),
        B(285, 1), B(286, 'S'), B(293, '3'), B(294, 0)}},
      {teSysteme, Champ(), VerifsChamp(0)},
      {teLabelCourt, court,
       {I(0, 11), I(12, 44), T(16, "L\xE9gende"), B(81, 1), B(82, 0), I(83, 0x00112233), B(87, 5), T(88, "Arial"),
        I(121, 9), I(125, 0x00445566), B(129, 2), B(130, esTexte2)}},
      {teCalculDyna, cdyn, Joindre(VerifsChamp(0), std::vector<Verif>{B(486, tcDifference), B(487, '['), T(999, "FUSION")})},
      {teDyna, Champ(), VerifsChamp(0)},
      {teCommentaire, com,
       Joindre(VerifsForme(0), std::vector<Verif>{B(31, 5), T(32, "Arial"), I(65, 9), I(69, 0x00445566),
                                                  T(73, "/rep/com"), T(329, "note.rtf"), B(585, 1)})},
      {teLigneDer, Forme(), VerifsForme(0)},
      {teBouton, bouton, {I(0, 7), I(12, 38), T(16, "Ouvrir"), T(81, "EXECUTER(X)"), B(337, esTitre4)}},
      {teOle, ole, {I(0, 9), I(12, 110), T(16, "classeur.xlsx"), B(272, esTexte5), B(273, 0), B(274, 1)}},
  };
}

// The result starts with the kind byte; the body begins at index 1.
Octets Enregistrer(const TEnregVRE& R) {
  EcrivainOctets E;
  EcrireEnregVRE(E, R);
  return E.Donnees();
}

class DossierTemp : public ::testing::Test {
protected:
  fs::path dossier;
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "vre_test.XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, which is why it gets the string's own buffer. A
    // failed ASSERT in SetUp keeps the test body from running without a folder.
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier = modele;
  }
  void TearDown() override { fs::remove_all(dossier); }
  static Octets LireOctets(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // The stream closes on return, so the bytes are on disk before the next call reads the file.
  static void EcrireOctets(const fs::path& p, const Octets& o) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
  }
};

// One band, one label and two fields that can be indexed. The line break inside the formula is
// there for the index test.
std::vector<TEnregVRE> PageSimple() {
  std::vector<TEnregVRE> r;
  r.push_back({teBande, Bande()});
  r.push_back({teLabel, Label()});
  r.push_back({teRubrique, TCorpsRubrique{Champ(), 12}});
  r.push_back({teCalcul, TCorpsCalcul{Champ(), tcSomme, "[A]\r\n+[B]"}});
  return r;
}

}  // namespace

TEST(FormatVRE, OctetsDeChaqueTypeAuxPositionsDeLaTable) {
  for (const CasEnreg& c : TousLesEnregistrements()) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Octets o = Enregistrer({c.type, c.corps});
    // The size is asserted before the fields, since `at` would throw on a record that is too
    // short.
    ASSERT_EQ(o.size(), 1 + TailleCorpsVRE(c.type));
    EXPECT_EQ(o[0], c.type);
    for (const Verif& v : c.verifs) {
      SCOPED_TRACE(v.off);
      switch (v.type) {
        case Verif::I32: EXPECT_EQ(Entier(o, 1 + v.off), v.valeur); break;
        case Verif::U8: EXPECT_EQ(o.at(1 + v.off), v.valeur); break;
        case Verif::TXT: EXPECT_EQ(Chaine(o, 1 + v.off), v.texte); break;
      }
    }
  }
  // Indexed by kind; 0 is not a record kind. The sizes add up from the blocks: 487 = 486 + 1 for a
  // data field, 999 = 487 + 512 for a calculation.
  const size_t tailles[] = {0, 322, 31, 274, 325, 90, 487, 221, 999, 4382, 486, 131, 1064, 486, 586, 31, 338, 275};
  for (int t = 0; t <= teOle; ++t) EXPECT_EQ(TailleCorpsVRE(static_cast<TTypeEnreg>(t)), tailles[t]) << t;
}

TEST(FormatVRE, EcrireLireEcrireIdentique) {
  for (const CasEnreg& c : TousLesEnregistrements()) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const TEnregVRE r{c.type, c.corps};
    const Octets o = Enregistrer(r);
    // The reader gets the body only; kind and version are passed separately. Version 13 is the one
    // EcrireEnteteFichierVRE writes.
    LecteurOctets L(o.data() + 1, o.size() - 1);
    const TEnregVRE relu = LireEnregVRE(c.type, 13, L);
    // The whole body must be consumed, or the next record in a file would be read from the wrong
    // place.
    EXPECT_TRUE(L.Fin());
    EXPECT_EQ(relu, r);
    // Comparing the bytes as well catches a difference that == on the records might not see.
    EXPECT_EQ(Enregistrer(relu), o);
  }
}

TEST(FormatVRE, EnteteEtChainesCourtes) {
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirAlias("COMPTA");
  h.DefinirTable("ECRITURE");
  h.DefinirOrientation(poLandscape);
  h.DefinirTailleGrille(0x1234);
  EcrivainOctets E;
  EcrireEnteteFichierVRE(E, h);
  const Octets& o = E.Donnees();
  // 5 bytes of signature and version, then a header of 1522 bytes.
  ASSERT_EQ(o.size(), 1527u);
  // The signature is stored like a short string, with its length 3 in front; the version follows
  // as one byte.
  EXPECT_EQ(Octets(o.begin(), o.begin() + 5), (Octets{3, 'V', 'R', 'E', 13}));
  EXPECT_EQ(o[5 + 0], taEnreg);
  EXPECT_EQ(Chaine(o, 5 + 2), "Sans titre");
  EXPECT_EQ(Chaine(o, 5 + 67), "Auteur inconnu");
  EXPECT_EQ(Chaine(o, 5 + 453), "COMPTA");
  EXPECT_EQ(Chaine(o, 5 + 709), "ECRITURE");
  EXPECT_EQ(o[5 + 1519], 1);
  // The grid step is a 16-bit value, low byte first: 0x1234 is stored as 34 12.
  EXPECT_EQ(o[5 + 1520], 0x34);
  EXPECT_EQ(o[5 + 1521], 0x12);
  // The unused tail of a short string is zero.
  for (size_t p = 5 + 2 + 1 + 10; p < 5 + 67; ++p) EXPECT_EQ(o[p], 0) << p;
  // A length byte beyond its field takes the field's bytes only.
  TEnregHeader abime;
  abime.Octets[67] = 200;
  std::fill(abime.Octets.begin() + 68, abime.Octets.begin() + 132, 'a');
  // The author field holds 64 characters; taking 200 would run on into the fields behind it.
  EXPECT_EQ(abime.Auteur(), std::string(64, 'a'));
}

TEST(FormatVRE, TextesTropLongsCoupesOuRefuses) {
  // Refused over 255 characters, then cut to the field: band name, break field, button caption.
  TBlocBande b = Bande();
  b.Nom = std::string(80, 'n');
  const Octets o = Enregistrer({teBande, b});
  // Up to 255 characters, a name too long for its 64-character field is cut without an error.
  EXPECT_EQ(Chaine(o, 1 + 25), std::string(64, 'n'));
  b.Nom = std::string(256, 'n');
  EXPECT_THROW(Enregistrer({teBande, b}), EInOutError);
  // A caption of 256 characters cannot be written; a short label's is cut to 64 without failing.
  TBlocLabel l = Label();
  l.Caption = std::string(255, 'c');
  EXPECT_NO_THROW(Enregistrer({teLabel, l}));
  l.Caption = std::string(256, 'c');
  EXPECT_THROW(Enregistrer({teLabel, l}), EInOutError);
  // The same 256 characters that a plain label refuses are accepted here.
  const Octets court = Enregistrer({teLabelCourt, TCorpsLabelCourt{l}});
  EXPECT_EQ(Chaine(court, 1 + 16), std::string(64, 'c'));
  // Characters count, not bytes: 255 "é" fit a 255-character field.
  std::string e255;
  for (int i = 0; i < 255; ++i) e255 += "é";
  l.Caption = e255;
  // In UTF-8 this caption is 510 bytes, but it is stored as 255 CP1252 bytes and fills the field
  // exactly.
  EXPECT_EQ(Chaine(Enregistrer({teLabel, l}), 1 + 16), std::string(255, '\xE9'));
}

TEST(FormatVRE, FormuleDe512CaracteresEtEuro) {
  TCorpsCalcul c{Champ(), tcSomme, std::string(512, 'A')};
  const Octets o = Enregistrer({teCalcul, c});
  // 1 + 487 + 512 = 1000.
  EXPECT_EQ(o.size(), 1000u);  // no terminator after a full formula
  LecteurOctets L(o.data() + 1, o.size() - 1);
  // With no zero to stop at, the reader has to end at the width of the field.
  EXPECT_EQ(std::get<TCorpsCalcul>(LireEnregVRE(teCalcul, 13, L).Corps).Regle, std::string(512, 'A'));
  c.Regle = std::string(513, 'A');
  // A formula one character too long is refused, never cut as a name is.
  EXPECT_THROW(Enregistrer({teCalcul, c}), EInOutError);
  // The formula goes through CP1252 both ways: the euro sign comes back; a character CP1252 lacks fails.
  c.Regle = "[A]*2€";
  const Octets euro = Enregistrer({teCalcul, c});
  // The euro sign is the sixth character, so index 5 of the formula; CP1252 stores it as the
  // single byte 80.
  EXPECT_EQ(euro.at(1 + 487 + 5), 0x80);
  LecteurOctets Le(euro.data() + 1, euro.size() - 1);
  EXPECT_EQ(std::get<TCorpsCalcul>(LireEnregVRE(teCalcul, 13, Le).Corps).Regle, "[A]*2€");
  c.Regle = "[A]→[B]";
  EXPECT_THROW(Enregistrer({teCalcul, c}), EInOutError);
}

TEST(FormatVRE, TypeChampRenumeroteSelonLaVersion) {
  struct Cas {
    uint8_t type;
    int version;
    int attendu;  // -1: refused
  };
  // Versions decide which steps a type goes through: 12 from version 9 still takes the last step
  // to 13, while from version 10 it stays 12. That last step leaves 11 alone.
  const Cas cas[] = {
      {6, 5, 13},  // 7, 8, 12, 13
      {8, 5, -1},  // reaches 10 before the renumbering
      {0, 5, 0},  {1, 5, 1},  {2, 8, 8},  {4, 8, 9},  {5, 8, 10}, {7, 8, 11},
      {8, 8, 13},  // 12, then 13 by the last step
      {9, 8, 14}, {3, 8, 3},  {6, 8, 6},  {10, 8, -1}, {12, 9, 13}, {11, 9, 11}, {12, 10, 12},
      {5, 6, 10},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.type) + " v" + std::to_string(c.version));
    if (c.attendu < 0) {
      // A type with no counterpart is an error, not a default value.
      EXPECT_THROW(ConvertirTypeChamp(c.type, c.version), EMoteurImpression);
    } else {
      EXPECT_EQ(ConvertirTypeChamp(c.type, c.version), c.attendu);
    }
  }
}

// The old bodies are put together by hand because EcrireEnregVRE takes no version. The reader
// receives them without a kind byte.
TEST(FormatVRE, CorpsAnciensConvertis) {
  // Version 4 band (25 bytes): no name.
  EcrivainOctets b;
  b.Rect({0, 0, 748, 50});
  b.Couleur(0x00FFFFFF);
  b.Octet(2);
  b.Entier32(9);
  LecteurOctets Lb(b.Donnees());
  const TBlocBande bande = std::get<TBlocBande>(LireEnregVRE(teBande, 4, Lb).Corps);
  // Reading 25 bytes and no more: a version 4 band ends after its number, where the current one
  // goes on with the name.
  EXPECT_TRUE(Lb.Fin());
  EXPECT_EQ(bande.Nom, "");
  EXPECT_EQ(bande.CodeEnreg, 9);

  // Version 5 comment (592 bytes): one unused byte after the shape, two after the font.
  EcrivainOctets c;
  c.Rect({1, 2, 3, 4});
  c.Zeros(15);
  // The filler bytes are EE rather than zero, so a reader that took one for data would get visibly
  // wrong values.
  c.Octet(0xEE);  // unused
  c.Octet(1);
  c.Chaine(32, "Times New Roman", mcCouper);
  c.Entier32(12);
  c.Couleur(0x0000FF);
  c.Octet(0xEE);
  c.Octet(0xEE);  // unused 74-75
  c.Chaine(255, "/chemin", mcCouper);
  c.Chaine(255, "texte.rtf", mcCouper);
  c.Octet(2);
  c.Zeros(3);
  // 31 + 1 for the shape, 42 + 2 for the font, 256 + 256 for the two strings, then 1 + 3.
  ASSERT_EQ(c.Donnees().size(), 592u);
  LecteurOctets Lc(c.Donnees());
  const auto com = std::get<TCorpsCommentaire>(LireEnregVRE(teCommentaire, 5, Lc).Corps);
  EXPECT_TRUE(Lc.Fin());
  EXPECT_EQ(com.Police.Nom, "Times New Roman");
  EXPECT_EQ(com.Police.Taille, 12);
  EXPECT_EQ(com.Chemin, "/chemin");
  EXPECT_EQ(com.Fichier, "texte.rtf");
  EXPECT_EQ(com.Alignement, 2);

  // Version 7 image (273 bytes): no style, transparent.
  EcrivainOctets i;
  i.Rect({1, 2, 3, 4});
  i.Chaine(255, "a.bmp", mcCouper);
  i.Octet(0xEE);
  LecteurOctets Li(i.Donnees());
  const auto img = std::get<TCorpsImage>(LireEnregVRE(teImage, 7, Li).Corps);
  // The last byte, EE, must not be taken for a style.
  EXPECT_EQ(img.AncreStyle, esAucun);
  EXPECT_TRUE(img.Transparence);

  // Version 9 calculation (966 bytes): no custom mask; the type is renumbered.
  EcrivainOctets k;
  TBlocChamp ch = Champ();
  // The label block has the same layout in version 9, so the current writer can produce it once
  // its kind byte is removed.
  EcrireEnregVRE(k, {teLabel, ch.Label});
  k.Donnees().erase(k.Donnees().begin());  // the kind byte
  k.Chaine(128, "TOTAL", mcCouper);
  // The type follows the code directly, then come the tab level and the calculation: 322 + 129 + 3
  // + 512 = 966.
  k.Octet(2);
  k.Octet(ntInter);
  k.Octet(tcSomme);
  k.TexteFixe(512, "[X]");
  LecteurOctets Lk(k.Donnees());
  const auto calc = std::get<TCorpsCalcul>(LireEnregVRE(teCalcul, 9, Lk).Corps);
  EXPECT_TRUE(Lk.Fin());
  EXPECT_EQ(calc.Champ.Code, "TOTAL");
  EXPECT_EQ(calc.Champ.TypeChamp, 2);  // version 9 is past the renumbering of step 3
  EXPECT_EQ(calc.Champ.FormatPerso, "");
  EXPECT_EQ(calc.Champ.NiveauTab, ntInter);
  EXPECT_EQ(calc.Regle, "[X]");
}

TEST(FormatVRE, SignatureEtVersions) {
  const Octets vide = EcrireDocumentVRE(TEnregHeader::Nouveau(), {});
  EXPECT_EQ(vide.size(), 1527u);
  EXPECT_EQ(LireDocumentVRE(vide, "v").Enregistrements.size(), 0u);

  // Gives the engine's error code, or -1 when the document loads. Another kind of exception passes
  // through and fails the test.
  auto code = [](const Octets& o) {
    try {
      LireDocumentVRE(o, "x.vre");
    } catch (const EMoteurImpression& e) {
      return static_cast<int>(e.CodeErreur());
    }
    return -1;
  };
  // Cut before the version byte: reported as a bad format, the same as a wrong letter or an empty
  // file.
  EXPECT_EQ(code(Octets{3, 'V', 'R', 'E'}), ceMauvaisFormat);
  EXPECT_EQ(code(Octets{3, 'V', 'R', 'X', 13}), ceMauvaisFormat);
  EXPECT_EQ(code(Octets{}), ceMauvaisFormat);

  // Version 14: the header loads, the first record fails as damaged; with no record the file loads.
  Octets v14 = vide;
  v14[4] = 14;
  EXPECT_NO_THROW(LireDocumentVRE(v14, "x"));
  v14.push_back(teLabel);
  // A full label body, so the record is refused for its version and not for its length.
  v14.resize(v14.size() + 322);
  EXPECT_EQ(code(v14), ceFichierEndommage);

  // Unknown kind, kind 0, a truncated body: damaged.
  for (uint8_t t : {uint8_t{0}, uint8_t{18}, uint8_t{255}}) {
    // 18 is the first number past the last kind, 17.
    Octets o = vide;
    o.push_back(t);
    EXPECT_EQ(code(o), ceFichierEndommage) << static_cast<int>(t);
  }
  Octets court = EcrireDocumentVRE(TEnregHeader::Nouveau(), {{teLabel, Label()}});
  court.pop_back();
  EXPECT_EQ(code(court), ceFichierEndommage);
  // A header that ends early is the platform's input/output error.
  EXPECT_THROW(LireDocumentVRE(Octets(vide.begin(), vide.begin() + 100), "x"), EInOutError);
}

TEST(FormatVRE, FichierVersion4) {
  // Signature, version 4, the 1523-byte header with an int32 grid step, a version-4 band.
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirNomEtat("Ancien");
  EcrivainOctets E;
  for (uint8_t o : std::initializer_list<uint8_t>{3, 'V', 'R', 'E', 4}) E.Octet(o);
  // The first 1477 header bytes are the same as in the current layout.
  E.Donnees().insert(E.Donnees().end(), h.Octets.begin(), h.Octets.begin() + 1477);
  E.Zeros(42);
  E.Octet(1);  // would read as landscape in the current layout
  E.Zeros(1);
  E.Donnees().resize(E.Donnees().size() - 2);
  // The step starts at 1477 + 42 = 1519 in the header and takes four bytes, which gives the 1523
  // checked next.
  E.Entier32(8);
  ASSERT_EQ(E.Donnees().size(), 5u + 1523u);
  E.Octet(teBande);
  E.Rect({0, 0, 748, 2});
  E.Couleur(0);
  E.Octet(1);
  E.Entier32(0);
  const TDocumentVRE d = LireDocumentVRE(E.Donnees(), "v4");
  EXPECT_EQ(d.Version, 4);
  EXPECT_EQ(d.Header.NomEtat(), "Ancien");
  EXPECT_EQ(d.Header.TailleGrille(), 8);
  // The current header keeps its orientation at 1519. Here that byte is the low byte of the step,
  // 8, and must not be read as an orientation.
  EXPECT_EQ(d.Header.Orientation(), poPortrait);
  ASSERT_EQ(d.Enregistrements.size(), 1u);
  EXPECT_EQ(std::get<TBlocBande>(d.Enregistrements[0].Corps).Nom, "");
  // A component under 5 units high is heightened to 5.
  EXPECT_EQ(d.Enregistrements[0].Rect(), (TRectVRE{0, 0, 748, 5}));
  // An old grid step that does not fit a Word fails the load.
  Octets grand = E.Donnees();
  // The third byte of the step counts 65536, so 8 becomes 65544, above the 65535 a 16-bit Word can
  // hold.
  grand[5 + 1519 + 2] = 1;  // 65544
  EXPECT_THROW(LireDocumentVRE(grand, "v4"), ERangeError);
}

TEST(FormatVRE, AucunOctetAbimeNePlante) {
  // Every byte of a sample flipped, and every length of it, ends in a document or in a clear error.
  std::vector<TEnregVRE> r;
  // Without the chart the sample is 4383 bytes shorter; the loop below parses nearly all of it
  // once per byte.
  for (const CasEnreg& c : TousLesEnregistrements())
    if (c.type != teChart) r.push_back({c.type, c.corps});
  const Octets echantillon = EcrireDocumentVRE(TEnregHeader::Nouveau(), r);
  size_t documents = 0;
  for (size_t p = 0; p < echantillon.size(); ++p) {
    {
      Octets o = echantillon;
      // Inverts all eight bits of one byte and leaves the rest of the sample intact.
      o[p] ^= 0xFF;
      try {
        // What the reader accepts is written again, so a damaged value that gets through must not
        // upset the writer either. Only Exception and its descendants count as clear errors;
        // others end the test as a failure.
        const TDocumentVRE d = LireDocumentVRE(o, "x");
        (void)EcrireDocumentVRE(d.Header, d.Enregistrements);
        ++documents;
      } catch (const Exception&) {
      }
    }
  }
  // Lengths are tried 7 bytes apart. The outcome is not checked, since a cut that falls exactly
  // between two records still leaves a valid document.
  for (size_t n = 0; n < echantillon.size(); n += 7) {
    try {
      LireDocumentVRE(Octets(echantillon.begin(), echantillon.begin() + static_cast<std::ptrdiff_t>(n)), "x");
    } catch (const Exception&) {
    }
  }
  // A reader that refused everything would otherwise pass.
  EXPECT_GT(documents, 0u);
}

TEST_F(DossierTemp, EnregistrerEtRelireAvecIndex) {
  const std::string chemin = (dossier / "bilan.vre").string();
  // The first option compresses the file, the second writes the .idx file beside it.
  EnregistrerFichierVRE(chemin, TEnregHeader::Nouveau(), PageSimple(), {false, true});
  const TDocumentVRE d = LireFichierVRE(chemin);
  EXPECT_EQ(d.Enregistrements, PageSimple());
  std::ifstream idx(dossier / "bilan.idx", std::ios::binary);
  const std::string texte((std::istreambuf_iterator<char>(idx)), std::istreambuf_iterator<char>());
  // One CRLF-ended line per field; the band and the label have none. The line break inside the
  // formula is removed, so a calculation stays on one line.
  EXPECT_EQ(texte, "TCRUBRIQUE=CODE_X\r\nTCCALCUL=CODE_X=[A]+[B]\r\n");
  // No index without the option, with two bands, or with no indexed component; the former one goes.
  auto deuxBandes = PageSimple();
  deuxBandes.push_back({teBande, Bande()});
  EnregistrerFichierVRE(chemin, TEnregHeader::Nouveau(), deuxBandes, {false, true});
  EXPECT_FALSE(fs::exists(dossier / "bilan.idx"));
  // Puts the index back, so that the next save has one to remove.
  EnregistrerFichierVRE(chemin, TEnregHeader::Nouveau(), PageSimple(), {false, true});
  EnregistrerFichierVRE(chemin, TEnregHeader::Nouveau(), {{teBande, Bande()}, {teLabel, Label()}}, {false, true});
  EXPECT_FALSE(fs::exists(dossier / "bilan.idx"));
  // A plain dynamic field writes kind 13 without an index line.
  TEnregVRE dyn{teDyna, Champ()};
  // The third value alone turns the index line off; the kind written is still teDyna.
  TEnregVRE simple{teDyna, Champ(), false};
  EXPECT_EQ(LigneIndexVRE(dyn), "TCDYNA=CODE_X");
  EXPECT_EQ(LigneIndexVRE(simple), "");
  EXPECT_EQ(LigneIndexVRE({teOle, TCorpsOle{{}, "doc.docx"}}), "TCOLE=doc.docx");
}

TEST_F(DossierTemp, EchecDEnregistrementGardeLAncienFichier) {
  const fs::path chemin = dossier / "etat.vre";
  EnregistrerFichierVRE(chemin.string(), TEnregHeader::Nouveau(), PageSimple(), {false, true});
  const Octets avant = LireOctets(chemin);
  auto mauvais = PageSimple();
  // Record 1 is the label, and a caption of 256 characters makes the writer throw after the band
  // has been handled.
  std::get<TBlocLabel>(mauvais[1].Corps).Caption = std::string(256, 'x');
  try {
    EnregistrerFichierVRE(chemin.string(), TEnregHeader::Nouveau(), mauvais, {false, true});
    FAIL();
  } catch (const EMoteurImpression& e) {
    // The writer's EInOutError reaches the caller as the engine's own error, with the path in its
    // message.
    EXPECT_EQ(e.CodeErreur(), ceEcritureImpossible);
    EXPECT_EQ(e.Message(), "Ecriture du fichier impossible (" + chemin.string() + ") !");
  }
  // Byte for byte the earlier document: a failed save must not touch it.
  EXPECT_EQ(LireOctets(chemin), avant);
  EXPECT_TRUE(fs::exists(dossier / "etat.idx"));
  // Nothing left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 2);
  // A folder that does not exist.
  EXPECT_THROW(EnregistrerFichierVRE((dossier / "absent" / "x.vre").string(), TEnregHeader::Nouveau(), {}, {}),
               EMoteurImpression);
}

TEST_F(DossierTemp, EnregistrementCompresse) {
  const fs::path chemin = dossier / "etat.vre";
  // The target exists and is not a report, so the save has to replace a file whose content it
  // could not read.
  EcrireOctets(chemin, Octets{'a', 'n', 'c', 'i', 'e', 'n'});
  EnregistrerFichierVRE(chemin.string(), TEnregHeader::Nouveau(), PageSimple(), {true, false});
  EXPECT_FALSE(fs::exists(dossier / "etat.sav"));
  TEncryptedZipFile zip;
  zip.Open(chemin.string(), zmRead);
  ASSERT_EQ(zip.FileCount(), 1);
  // The entry carries the file name without its folder.
  EXPECT_EQ(zip.FileInfo(0).FileName, "etat.vre");
  // Unpacked, the entry is the same document an uncompressed save would write.
  EXPECT_EQ(zip.Read(0), EcrireDocumentVRE(TEnregHeader::Nouveau(), PageSimple()));
  // The archive is alone in the folder; no index was asked for.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);
}

TEST_F(DossierTemp, FichiersDePageSontDesEtats) {
  TIVFImprimante ivf;
  // -1 until a document has been started.
  EXPECT_EQ(ivf.NbPages, -1);
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirNomEtat("Pages");
  const std::string nom = (dossier / "etat").string();
  // The name goes without extension; each page becomes a file of its own, with .vre and the page
  // number added.
  ivf.DebutDocument(nom, h);
  ivf.Imprimer({teLabel, Label()});
  // What is printed from here on goes to the second file.
  ivf.NouvellePage();
  ivf.Imprimer({teShape, Forme()});
  ivf.Imprimer({teLabel, Label()});
  ivf.FinDocument();
  // The first page counts too: one NouvellePage makes two pages.
  EXPECT_EQ(ivf.NbPages, 2);
  const TDocumentVRE p1 = LireFichierVRE((dossier / "etat.vre1").string());
  const TDocumentVRE p2 = LireFichierVRE((dossier / "etat.vre2").string());
  EXPECT_EQ(p1.Header, h);
  // The header is repeated in each page file, so a page can be loaded on its own.
  EXPECT_EQ(p2.Header, h);
  ASSERT_EQ(p1.Enregistrements.size(), 1u);
  ASSERT_EQ(p2.Enregistrements.size(), 2u);
  EXPECT_EQ(p2.Enregistrements[0].Type, teShape);
  // A page file that cannot be created is the platform's error, unchanged.
  EXPECT_THROW(ivf.DebutDocument((dossier / "absent" / "etat").string(), h), EFOpenError);
}

TEST_F(DossierTemp, FichierAbsentOuIllisible) {
  try {
    LireFichierVRE((dossier / "absent.vre").string());
    FAIL();
  } catch (const EMoteurImpression& e) {
    // A missing file is reported as one that cannot be opened, not as a bad format.
    EXPECT_EQ(e.CodeErreur(), ceOuvertureImpossible);
  }
}
