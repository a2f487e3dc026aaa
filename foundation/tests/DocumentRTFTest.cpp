/*
 * Reads RTF texts into a TDocumentRTF, checks the resulting blocks, segments and formats, and
 * writes them back. Samples come either from kept files, loaded by LireFichierRTF, or from short
 * literals inside the tests. The round trip compares documents after reading and bytes after
 * writing, so reader and writer are held to each other, and unrtf serves as an outside check on
 * the writer. A block is either a paragraph or a table, so tests check sizes and EstTableau before
 * going into the parts.
 */
#include "foundation/DocumentRTF.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, which reads as a document without blocks, so the callers then fail on their own checks.
std::string LireFichierRTF(const std::string& nom) {
  std::ifstream f(std::string(KEL_DOSSIER_RTF) + "/" + nom, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// at() throws on a missing block instead of reading past the end. The result refers into d, which
// has to outlive it.
const TParagrapheRTF& Paragraphe(const TDocumentRTF& d, size_t i) { return d.Blocs.at(i).Paragraphe; }

// Every kept file: read, written, read again gives the same document, and a second writing the same bytes.
TEST(DocumentRTF, AllerRetourDesFichiersGardes) {
  for (const char* nom : {"simple.rtf", "signets_champs.rtf", "tableau.rtf", "libreoffice.rtf"}) {
    SCOPED_TRACE(nom);
    const TDocumentRTF d1 = LireDocumentRTF(LireFichierRTF(nom));
    // Without this check a file read as nothing would pass, since two empty documents are equal.
    ASSERT_FALSE(d1.Blocs.empty());
    const std::string rtf1 = EcrireDocumentRTF(d1);
    const TDocumentRTF d2 = LireDocumentRTF(rtf1);
    EXPECT_EQ(d1, d2);
    // The bytes are compared with our own first writing, not with the file: another program may
    // have written the same document in different words.
    EXPECT_EQ(rtf1, EcrireDocumentRTF(d2));
  }
}

TEST(DocumentRTF, TexteAccentsEtMiseEnForme) {
  const TDocumentRTF d = LireDocumentRTF(LireFichierRTF("simple.rtf"));
  // The size is asserted first because the indexes below go up to 6.
  ASSERT_EQ(d.Blocs.size(), 7u);
  EXPECT_EQ(Paragraphe(d, 0).Alignement, TAlignementRTF::Centre);
  EXPECT_TRUE(Paragraphe(d, 0).Segments.at(0).Format.Gras);
  EXPECT_EQ(Paragraphe(d, 0).Segments.at(0).Format.Police, "Arial");
  // Sizes are in half-points, so 28 is 14 points.
  EXPECT_EQ(Paragraphe(d, 0).Segments.at(0).Format.DemiPoints, 28);
  const TParagrapheRTF& p1 = Paragraphe(d, 1);
  EXPECT_EQ(p1.TexteBrut(), "Montant : 1\u00A0250,00 € – écart constaté sur le compte 401000.");
  EXPECT_EQ(p1.Alignement, TAlignementRTF::Justifie);
  // Indents and spacing are in twips, 1440 to the inch: 567 is about one centimetre. The negative
  // first-line indent below makes that line start to the left of the others.
  EXPECT_EQ(p1.RetraitGauche, 567);
  EXPECT_EQ(p1.RetraitPremiereLigne, -283);
  EXPECT_EQ(p1.EspaceAvant, 120);
  // The account number is looked for by its text because the position of its segment depends on
  // how the reader cuts the paragraph.
  bool rougeSouligne = false;
  for (const TSegmentRTF& s : p1.Segments)
    if (s.Texte == "401000") rougeSouligne = s.Format.Couleur == 0xFF0000 && s.Format.Souligne;
  EXPECT_TRUE(rougeSouligne);
  // A line break stays inside the paragraph as U+2028, while a page break is a form feed at the
  // start of the text that follows, as the last paragraph shows.
  EXPECT_EQ(Paragraphe(d, 2).TexteBrut(), "Deuxième ligne\u2028suite après saut\tfin.");
  EXPECT_EQ(Paragraphe(d, 3).Liste, TListeRTF::Puces);
  EXPECT_EQ(Paragraphe(d, 3).TexteBrut(), "Point un");
  EXPECT_EQ(Paragraphe(d, 4).Liste, TListeRTF::Puces);
  // In RTF a negative line spacing is an exact height, here 240 twips or 12 points, so the sign
  // has to survive reading.
  EXPECT_EQ(Paragraphe(d, 5).Interligne, -240);
  EXPECT_EQ(Paragraphe(d, 5).TexteBrut(), "barré bleu et {accolades} \\ fin");
  EXPECT_EQ(Paragraphe(d, 6).TexteBrut(), "\fNouvelle page");
}

TEST(DocumentRTF, SignetsChampsImagesEtGroupesInconnus) {
  const TDocumentRTF d = LireDocumentRTF(LireFichierRTF("signets_champs.rtf"));
  EXPECT_EQ(d.Signets(), std::vector<std::string>{"ECART_3"});
  const TParagrapheRTF& p0 = Paragraphe(d, 0);
  // The hidden bookmark text is kept, but not shown.
  EXPECT_EQ(p0.TexteBrut(), "Solde au [DATE_FIN] écart 3");
  bool cache = false;
  // TexteBrut leaves the hidden text out, so it has to be looked for in the segments, where it
  // keeps its surrounding blanks.
  for (const TSegmentRTF& s : p0.Segments) cache |= s.Format.Cache && s.Texte == " ECART_3 ";
  EXPECT_TRUE(cache);
  const TParagrapheRTF& p1 = Paragraphe(d, 1);
  std::vector<std::string> instructions;
  for (const TSegmentRTF& s : p1.Segments)
    if (s.Type == TTypeSegmentRTF::Champ) instructions.push_back(s.Instruction);
  EXPECT_EQ(instructions, (std::vector<std::string>{"DATE \\@ \"dd/MM/yyyy\"", "PAGE", "NUMPAGES"}));
  // The text shows the results stored in the file; fields are not computed on reading, so this
  // check does not depend on the day of the run.
  EXPECT_EQ(p1.TexteBrut(), "Imprimé le 18/12/2026 page 1 sur 2");
  const TSegmentRTF& image = Paragraphe(d, 2).Segments.at(0);
  EXPECT_EQ(image.Type, TTypeSegmentRTF::Image);
  EXPECT_EQ(image.TypeImage, "pngblip");
  EXPECT_EQ(image.LargeurImage, 300);
  // Image data stays as hexadecimal text, two digits a byte, so 16 characters cover the first
  // eight bytes.
  EXPECT_EQ(image.DonneesImage.substr(0, 16), "89504e470d0a1a0a");
  EXPECT_EQ(Paragraphe(d, 3).TexteBrut(), "Emoji \U0001F600 et  visible fin");
}

TEST(DocumentRTF, Tableaux) {
  const TDocumentRTF d = LireDocumentRTF(LireFichierRTF("tableau.rtf"));
  ASSERT_EQ(d.Blocs.size(), 3u);
  EXPECT_EQ(Paragraphe(d, 0).TexteBrut(), "Avant le tableau");
  // The table is a single block between the two paragraphs; its rows are in Lignes, and Paragraphe
  // is not used to look into it.
  ASSERT_TRUE(d.Blocs[1].EstTableau());
  const auto& lignes = d.Blocs[1].Lignes;
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].Hauteur, -400);
  ASSERT_EQ(lignes[0].Cellules.size(), 3u);
  EXPECT_TRUE(lignes[0].Cellules[0].Bordures);
  EXPECT_FALSE(lignes[1].Cellules[0].Bordures);
  // A merged cell is still present in the row, marked Fusionnee after the one marked FusionDebut.
  // The row keeps three cells and an index means the same column in both rows.
  EXPECT_TRUE(lignes[0].Cellules[1].FusionDebut);
  EXPECT_TRUE(lignes[0].Cellules[2].Fusionnee);
  // BordDroit is the position of the right edge, not the width of the cell.
  EXPECT_EQ(lignes[0].Cellules[1].BordDroit, 6000);
  EXPECT_EQ(lignes[0].Cellules[1].Paragraphes.at(0).TexteBrut(), "Libellé");
  EXPECT_EQ(lignes[0].Cellules[1].Paragraphes.at(0).Alignement, TAlignementRTF::Centre);
  ASSERT_EQ(lignes[1].Cellules[1].Paragraphes.size(), 2u);
  EXPECT_EQ(lignes[1].Cellules[1].Paragraphes[1].TexteBrut(), "seconde ligne");
  EXPECT_EQ(lignes[1].Cellules[2].Paragraphes.at(0).Alignement, TAlignementRTF::Droite);
  EXPECT_EQ(Paragraphe(d, 2).TexteBrut(), "Après le tableau");
}

TEST(DocumentRTF, FichierDeLibreOffice) {
  const TDocumentRTF d = LireDocumentRTF(LireFichierRTF("libreoffice.rtf"));
  const std::string texte = d.TexteVisible();
  EXPECT_NE(texte.find("Note de synthèse"), std::string::npos);
  EXPECT_NE(texte.find("1 250,00 €"), std::string::npos);
  int puces = 0, numeros = 0, tableaux = 0;
  for (const TBlocRTF& b : d.Blocs) {
    // Each comparison adds 0 or 1. Only the block's own paragraph is looked at, so lists inside
    // table cells would not be counted.
    tableaux += b.EstTableau();
    puces += b.Paragraphe.Liste == TListeRTF::Puces;
    numeros += b.Paragraphe.Liste == TListeRTF::Numeros;
  }
  EXPECT_EQ(puces, 2);
  EXPECT_EQ(numeros, 2);
  EXPECT_EQ(tableaux, 1);
}

TEST(DocumentRTF, TexteBrutEtDocumentVide) {
  // A text that does not start as RTF is taken as plain text. Both kinds of line ending close a
  // paragraph, and the last one does not open a third.
  const TDocumentRTF d = LireDocumentRTF("première ligne\r\nseconde\n");
  ASSERT_EQ(d.Blocs.size(), 2u);
  EXPECT_EQ(d.TexteVisible(), "première ligne\nseconde\n");
  EXPECT_TRUE(LireDocumentRTF("").Blocs.empty());
  EXPECT_TRUE(LireDocumentRTF("{\\rtf1\\ansi }").Blocs.empty());
  // A memo column's trailing NUL character after the document is no text.
  EXPECT_EQ(LireDocumentRTF(std::string("{\\rtf1 a\\par}\0", 14)).TexteVisible(), "a\n");
}

TEST(DocumentRTF, TexteMalFormeRefuseEnFrancais) {
  struct Cas {
    const char* rtf;
    const char* message;
  };
  // In the second text the brace closes only the inner group, so the document itself stays open.
  // The last one shows that real text after the end is refused, unlike a trailing NUL.
  const Cas cas[] = {
      {"{\\rtf1 texte\\par", "Texte RTF incorrect : le document n'est pas fermé."},
      {"{\\rtf1 {\\b gras\\par}", "Texte RTF incorrect : le document n'est pas fermé."},
      {"{\\rtf1 texte}}", "Texte RTF incorrect : une accolade fermante n'ouvre aucun groupe."},
      {"{\\rtf1 texte} suite", "Texte RTF incorrect : du texte suit la fin du document."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.rtf);
    try {
      LireDocumentRTF(c.rtf);
      // ADD_FAILURE notes the failure and goes on, so the remaining cases are still tried; FAIL
      // would leave the test.
      ADD_FAILURE() << "accepté";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(DocumentRTF, EcritureDeterministeEtCaracteres) {
  TDocumentRTF d;
  TBlocRTF b;
  TSegmentRTF s;
  s.Texte = "Écart {1} \\ 12 € — 😀\tfin";
  s.Format.Police = "Arial";
  s.Format.Gras = true;
  s.Format.Couleur = 0x112233;
  b.Paragraphe.Segments.push_back(s);
  d.Blocs.push_back(b);
  const std::string rtf = EcrireDocumentRTF(d);
  EXPECT_EQ(rtf, EcrireDocumentRTF(d));
  // Characters present in code page 1252 are written as one byte, such as \'80 for the euro. The
  // emoji U+1F600 is split into D83D and DE00, written as signed 16-bit numbers: 55357 - 65536 =
  // -10179 and 56832 - 65536 = -8704, each followed by "?" for readers without Unicode. No size
  // was set above, so \fs24 is what an unset one gives.
  EXPECT_NE(rtf.find("{\\f0\\fs24\\b\\cf1 \\'c9cart \\{1\\} \\\\ 12 \\'80 \\'97 \\u-10179?\\u-8704?\\tab fin}"),
            std::string::npos)
      << rtf;
  // 0x112233 splits into 17, 34 and 51. The lone semicolon in front is entry 0, the automatic
  // colour, so the first real colour is \cf1.
  EXPECT_NE(rtf.find("{\\colortbl;\\red17\\green34\\blue51;}"), std::string::npos);
  EXPECT_EQ(LireDocumentRTF(rtf), d);
}

// Tab stops: their kinds, a stop given twice keeping its last kind, a bar tab dropped, and "\pard" clearing
// them for the next paragraph; they come back written and read the same.
TEST(DocumentRTF, Tabulations) {
  const TDocumentRTF d = LireDocumentRTF(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\tqr\\tx5000\\tx1000\\tqdec\\tx3000\\tqc\\tx1000\\tb2000\\tx4000 "
      "a\\tab b\\par\\pard suite\\par}");
  ASSERT_EQ(d.Blocs.size(), 2u);
  // Stops are sorted by position whatever their order in the text. A kind word applies only to the
  // next \tx: 1000 is first a left stop, then \tqc makes it centred, and 4000 has no word before
  // it and so is left.
  const std::vector<TTabulationRTF> attendu{{1000, TTypeTabulationRTF::Centre},
                                            {3000, TTypeTabulationRTF::Decimale},
                                            {4000, TTypeTabulationRTF::Gauche},
                                            {5000, TTypeTabulationRTF::Droite}};
  EXPECT_EQ(Paragraphe(d, 0).Tabulations, attendu);
  EXPECT_TRUE(Paragraphe(d, 1).Tabulations.empty());
  const std::string rtf = EcrireDocumentRTF(d);
  EXPECT_NE(rtf.find("\\pard\\tqc\\tx1000\\tqdec\\tx3000\\tx4000\\tqr\\tx5000 "), std::string::npos) << rtf;
  EXPECT_EQ(LireDocumentRTF(rtf), d);
  EXPECT_EQ(EcrireDocumentRTF(LireDocumentRTF(rtf)), rtf);

  std::vector<TTabulationRTF> v;
  // A negative position is ignored, so the list stays empty.
  AjouterTabulation(v, {-5, TTypeTabulationRTF::Gauche});
  EXPECT_TRUE(v.empty());
}

// Paragraph borders: each side, between paragraphs, "\box" for all four, their width, distance and colour; they
// last until "\pard" and are never taken from the border words of a table cell; written back the same.
TEST(DocumentRTF, BorduresDeParagraphe) {
  const TDocumentRTF d = LireDocumentRTF(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\pard\\brdrt\\brdrs\\brdrw30\\brsp40\\brdrcf1\\brdrb\\brdrs\\brdrw30 encadré haut et bas\\par "
      "toujours\\par"
      "\\pard\\box\\brdrs\\brdrw10\\brdrbtw\\brdrs\\brdrl\\brdrnone tout sauf à gauche\\par"
      "\\pard sans\\par"
      "\\trowd\\clbrdrt\\brdrs\\brdrw99\\cellx2000\\pard\\intbl cellule\\cell\\row"
      "\\pard fin\\par}");
  ASSERT_EQ(d.Blocs.size(), 6u);
  // One width, distance and colour serve the whole paragraph. The bottom border gives neither
  // distance nor colour in the source, which is why the text written further down repeats
  // \brsp40\brdrcf1 for it.
  TBorduresRTF hautBas;
  hautBas.Haut = hautBas.Bas = true;
  hautBas.Largeur = 30;
  hautBas.Espace = 40;
  hautBas.Couleur = 0xFF0000;
  EXPECT_EQ(Paragraphe(d, 0).Bordures, hautBas);
  EXPECT_EQ(Paragraphe(d, 1).Bordures, hautBas);  // until "\pard"
  TBorduresRTF tout;
  // \box turns on the four sides, \brdrbtw adds the line between paragraphs, and \brdrl\brdrnone
  // then takes the left side away. The width of 10 given with \box stays.
  tout.Haut = tout.Bas = tout.Droite = tout.Entre = true;
  tout.Largeur = 10;
  EXPECT_EQ(Paragraphe(d, 2).Bordures, tout);
  EXPECT_TRUE(Paragraphe(d, 3).Bordures.Aucune());
  ASSERT_TRUE(d.Blocs[4].EstTableau());
  // The cell's own border words, with a width of 99, must not reach the paragraph inside it.
  EXPECT_TRUE(d.Blocs[4].Lignes[0].Cellules[0].Paragraphes[0].Bordures.Aucune());
  EXPECT_TRUE(Paragraphe(d, 5).Bordures.Aucune());
  const std::string rtf = EcrireDocumentRTF(d);
  EXPECT_NE(rtf.find("\\brdrt\\brdrs\\brdrw30\\brsp40\\brdrcf1\\brdrb\\brdrs\\brdrw30\\brsp40\\brdrcf1 "),
            std::string::npos)
      << rtf;
  EXPECT_EQ(LireDocumentRTF(rtf), d);
  EXPECT_EQ(EcrireDocumentRTF(LireDocumentRTF(rtf)), rtf);
}

// Debian's unrtf, another reader, reads what we write.
TEST(DocumentRTF, UnrtfRelitNotreSortie) {
  const std::string rtf = EcrireDocumentRTF(LireDocumentRTF(LireFichierRTF("simple.rtf")) );
  // The process number in the name keeps two test runs at the same time from sharing the file.
  const std::filesystem::path fichier =
      std::filesystem::temp_directory_path() / ("kel_unrtf_" + std::to_string(getpid()) + ".rtf");
  {
    // The enclosing braces close the stream, and so flush it, before unrtf opens the file.
    std::ofstream f(fichier, std::ios::binary);
    f << rtf;
  }
  const std::string commande = "unrtf --html " + fichier.string() + " 2>/dev/null";
  std::string sortie;
  if (FILE* p = popen(commande.c_str(), "r")) {
    char tampon[4096];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, p)) > 0) sortie.append(tampon, n);
    pclose(p);
  }
  // The file is removed before the ASSERT below, which leaves the test on failure and would
  // otherwise leave it on disk. A failed popen also ends there, since sortie stays empty.
  std::filesystem::remove(fichier);
  ASSERT_FALSE(sortie.empty()) << "unrtf absent (scripts/dependances.sh l'installe)";
  // Its HTML output names the accented letters and the euro sign.
  EXPECT_NE(sortie.find("Note de r&eacute;vision"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("&eacute;cart"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("&euro;"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("Point deux"), std::string::npos) << sortie;
}

}  // namespace
}  // namespace kel
