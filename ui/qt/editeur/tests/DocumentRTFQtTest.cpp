#include "ui/qt/editeur/DocumentRTFQt.h"

#include <QTextCursor>
#include <QTextTable>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kel {
namespace {

std::string LireRTF(const std::string& nom) {
  std::ifstream f(std::string(KEL_DOSSIER_RTF) + "/" + nom, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Through the editor's document: the visible text and the structure stay, and a second pass writes the
// same bytes (the editor compares these texts to know whether a document changed).
TEST(DocumentRTFQt, AllerRetourParQTextDocument) {
  for (const char* nom : {"simple.rtf", "signets_champs.rtf", "tableau.rtf", "libreoffice.rtf"}) {
    SCOPED_TRACE(nom);
    const TDocumentRTF source = LireDocumentRTF(LireRTF(nom));
    QTextDocument d1;
    RemplirDocumentQt(d1, source);
    const std::string rtf1 = TexteRTFDeQt(d1);
    QTextDocument d2;
    ChargerTexteRTFQt(d2, rtf1);
    EXPECT_EQ(rtf1, TexteRTFDeQt(d2));
    const TDocumentRTF relu = LireDocumentRTF(rtf1);
    EXPECT_EQ(relu.TexteVisible(), source.TexteVisible());
    EXPECT_EQ(relu.Signets(), source.Signets());
  }
}

// Paragraph borders go through the editor's document whole; a page field stays a field (an object drawn with
// its page), its last result as read while the document is not laid out in pages, its page's number once it is.
TEST(DocumentRTFQt, BorduresEtChampsDePage) {
  const TDocumentRTF source = LireDocumentRTF(
      "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\pard\\brdrl\\brdrs\\brdrw20\\brdrr\\brdrs\\brdrw20\\brsp60"
      "\\brdrcf1 Cadre\\par\\pard Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} / {\\field{\\*\\fldinst NUMPAGES}"
      "{\\fldrslt 9}}\\par}");
  QTextDocument d;
  RemplirDocumentQt(d, source);
  TDocumentRTF relu = DocumentRTFDeQt(d);
  ASSERT_EQ(relu.Blocs.size(), 2u);
  EXPECT_EQ(relu.Blocs[0].Paragraphe.Bordures, source.Blocs[0].Paragraphe.Bordures);
  EXPECT_EQ(relu.Blocs[0].Paragraphe.Bordures.Couleur, 0x0000FF);
  EXPECT_EQ(relu.Blocs[1], source.Blocs[1]);
  EXPECT_EQ(d.toPlainText().count(QChar::ObjectReplacementCharacter), 2);
  d.setPageSize(QSizeF(400, 300));
  relu = DocumentRTFDeQt(d);
  std::string resultats;
  for (const TSegmentRTF& s : relu.Blocs[1].Paragraphe.Segments)
    if (s.Type == TTypeSegmentRTF::Champ) resultats += s.Instruction + "=" + s.Texte + ";";
  EXPECT_EQ(resultats, "PAGE=1;NUMPAGES=1;");
}

TEST(DocumentRTFQt, TableauxPagesEtListes) {
  const TDocumentRTF source = LireDocumentRTF(LireRTF("tableau.rtf"));
  QTextDocument d;
  RemplirDocumentQt(d, source);
  const TDocumentRTF relu = DocumentRTFDeQt(d);
  ASSERT_EQ(relu.Blocs.size(), 3u);
  // Cells, right edges, merged cells, borders, row heights and cell paragraphs come back as read.
  EXPECT_EQ(relu.Blocs[1], source.Blocs[1]);

  const TDocumentRTF simple = LireDocumentRTF(LireRTF("simple.rtf"));
  QTextDocument ds;
  RemplirDocumentQt(ds, simple);
  const TDocumentRTF s2 = DocumentRTFDeQt(ds);
  ASSERT_EQ(s2.Blocs.size(), simple.Blocs.size());
  for (size_t i = 0; i < simple.Blocs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s2.Blocs[i].Paragraphe.Liste, simple.Blocs[i].Paragraphe.Liste);
    EXPECT_EQ(s2.Blocs[i].Paragraphe.Alignement, simple.Blocs[i].Paragraphe.Alignement);
    EXPECT_EQ(s2.Blocs[i].Paragraphe.RetraitGauche, simple.Blocs[i].Paragraphe.RetraitGauche);
    EXPECT_EQ(s2.Blocs[i].Paragraphe.TexteBrut(), simple.Blocs[i].Paragraphe.TexteBrut());
  }
}

TEST(DocumentRTFQt, TexteCacheGardeEnRTFMaisJamaisImprime) {
  QTextDocument d;
  ChargerTexteRTFQt(d, LireRTF("signets_champs.rtf"));
  // The hidden bookmark name stays hidden ("\v") in what is written.
  const std::string rtf = TexteRTFDeQt(d);
  EXPECT_NE(rtf.find("{\\*\\bkmkstart ECART_3}{\\f0\\fs20\\v  ECART_3 }{\\*\\bkmkend ECART_3}"), std::string::npos) << rtf;
  // Shown, it takes back its size and colour.
  QTextCursor c(&d);
  int debut = 0, fin = 0;
  ASSERT_TRUE(PositionSignet(d, "ECART_3", debut, fin));
  c.setPosition(debut + 1);
  QTextCharFormat f = c.charFormat();
  EXPECT_TRUE(f.boolProperty(ProprieteCache));
  DefinirCache(f, false);
  EXPECT_DOUBLE_EQ(f.fontPointSize(), 10.0);
  EXPECT_FALSE(f.hasProperty(ProprieteCache));
  const TDocumentRTF imprime = DocumentImprime(d);
  EXPECT_TRUE(imprime.Signets().empty());
  EXPECT_EQ(imprime.TexteVisible().find("ECART_3"), std::string::npos);
  EXPECT_NE(imprime.TexteVisible().find("Solde au [DATE_FIN] écart 3"), std::string::npos);
}

TEST(DocumentRTFQt, TexteIllisibleNeChangeRien) {
  QTextDocument d;
  ChargerTexteRTFQt(d, "{\\rtf1 gardé\\par}");
  const std::string avant = TexteRTFDeQt(d);
  EXPECT_ANY_THROW(ChargerTexteRTFQt(d, "{\\rtf1 {\\b cassé\\par}"));
  EXPECT_EQ(TexteRTFDeQt(d), avant);
  QTextDocument vide;
  EXPECT_TRUE(DocumentRTFDeQt(vide).Blocs.empty());
}

}  // namespace
}  // namespace kel
