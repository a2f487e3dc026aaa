// The rich-text printable on a recording canvas: runs keep their styles, paragraphs and long lines wrap,
// the height follows the text, and a text that is not well-formed rich text still prints.
#include "reports/U_QRRichText.h"

#include <gtest/gtest.h>

#include "foundation/Format.h"
#include "reports/tests/CanevasEnregistreur.h"

namespace kel {
namespace {

class FiltreStyles : public TQRExportFilter {
public:
  std::vector<std::string> Appels;
  void Start(double, double, const TQRPolice&) override {}
  void NewPage() override {}
  void TextOut(double X, double Y, const TQRPolice& P, uint32_t, TQRAlignement, const std::string& T) override {
    Appels.push_back(Format("%d,%d %s%s%s '%s'", int(X), int(Y), P.Gras ? "G" : "-", P.Italique ? "I" : "-",
                            P.Nom == "Courier New" ? "C" : "", T));
  }
  void EndPage() override {}
  void Finish() override {}
};

struct Impression {
  test::CanevasEnregistreur Canevas;
  FiltreStyles Filtre;
  TQRContexte Contexte{&Canevas, &Filtre, nullptr};
  TQRRichText Texte;
  int32_t Hauteur = 0;
  Impression(const std::string& Rtf, double Largeur) {
    Texte.Width = Largeur;
    Texte.Height = 1;
    Texte.Texte = [Rtf] { return Rtf; };
    Hauteur = Texte.HauteurNecessaire(Contexte);
    Texte.Imprimer(Contexte, 0, 0);
  }
};

TEST(TexteRicheImprime, StylesParagraphesEtRetourALaLigne) {
  // Each character is 10 pixels wide and every line 20 high on this canvas.
  const std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs16 {\\b Nom : }D1.TVA\\par "
                          "{\\i Fichier} {\\f1 BV}\\par\\par un deux trois quatre}";
  Impression large(rtf, 100);
  EXPECT_EQ(large.Filtre.Appels, (std::vector<std::string>{"0,0 G- 'Nom :'", "60,0 -- 'D1.TVA'", "0,20 -I 'Fichier'",
                                                           "80,20 --C 'BV'", "0,60 -- 'un deux trois quatre'"}));
  EXPECT_EQ(large.Hauteur, 80);  // four paragraphs, the third empty
  // 100 pixels (about 26 mm) hold "un deux " and "trois " but not "trois quatre".
  Impression etroit(rtf, 26.5);
  EXPECT_EQ(etroit.Filtre.Appels.back(), "0,120 -- 'quatre'");
  EXPECT_EQ(etroit.Hauteur, 140);
  // A word longer than the width still prints, alone on its line.
  Impression mot("{\\rtf1 anticonstitutionnellement}", 10);
  EXPECT_EQ(mot.Filtre.Appels, (std::vector<std::string>{"0,0 -- 'anticonstitutionnellement'"}));
}

TEST(TexteRicheImprime, MarquesDesListes) {
  // The numbers count on over consecutive numbered paragraphs and start again after another one; a list
  // paragraph's text stands 40 pixels right of its indent, its mark and a blank just before it; a wrapped line
  // goes on under the text, not under the mark.
  const std::string rtf = "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pndec}un\\par\\pard{\\*\\pn\\pnlvlbody\\pndec}deux trois\\par"
                          "\\pard simple\\par\\pard{\\*\\pn\\pnlvlbody\\pndec}quatre\\par\\pard\\li600{\\*\\pn\\pnlvlblt}puce\\par}";
  Impression i(rtf, 26.5);
  EXPECT_EQ(i.Filtre.Appels, (std::vector<std::string>{"10,0 -- '1.'", "40,0 -- 'un'", "10,20 -- '2.'", "40,20 -- 'deux'",
                                                       "40,40 -- 'trois'", "0,60 -- 'simple'", "10,80 -- '1.'",
                                                       "40,80 -- 'quatre'", "60,100 -- '\u2022'", "80,100 -- 'puce'"}));
  // A list as word processors write it: the mark in the hanging first line, the text at the indent.
  Impression suspendu("{\\rtf1\\pard\\fi-300\\li600{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}une deux trois\\par}", 26.5);
  EXPECT_EQ(suspendu.Filtre.Appels, (std::vector<std::string>{"20,0 -- '\u2022'", "40,0 -- 'une'", "40,20 -- 'deux'", "40,40 -- 'trois'"}));
}

TEST(TexteRicheImprime, TexteSimpleOuMalForme) {
  for (const std::string& texte : {std::string("ligne 1\r\nligne 2"), std::string("{\\rtf1 {\\b ligne 1\\par ligne 2}")}) {
    Impression i(texte, 100);
    ASSERT_EQ(i.Filtre.Appels.size(), 2u) << texte;
    EXPECT_EQ(i.Filtre.Appels[1].substr(0, 5), "0,20 ") << texte;
    EXPECT_NE(i.Filtre.Appels[1].find("'ligne 2'"), std::string::npos) << texte;
    EXPECT_EQ(i.Hauteur, 40) << texte;
  }
  Impression vide("", 100);
  EXPECT_TRUE(vide.Filtre.Appels.empty());
  EXPECT_EQ(vide.Hauteur, MmVersPixels(1));
}

}  // namespace
}  // namespace kel
