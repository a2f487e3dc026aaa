/*
 * Runs the comment component with the Qt rich text: an RTF file is loaded, its bracketed codes are
 * replaced through a callback, and the text is drawn by whole pages or in successive blocks. The
 * fixture installs the Qt resources before each test and resets the text factory after it. When
 * drawing, LgnDebut tells the caller whether text remains: it is 0 once the end is reached.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QTextBlock>

#include <filesystem>
#include <fstream>

#include "reports/U_Commentaire.h"
#include "reports/qt/CanevasQPainter.h"
#include "reports/qt/TexteRicheQt.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

class Commentaires : public ::testing::Test {
protected:
  fs::path dossier;
  void SetUp() override {
    InstallerRessourcesQt();
    std::string modele = (fs::temp_directory_path() / "commentaire_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier = modele;
  }
  void TearDown() override {
    fs::remove_all(dossier);
    // The factory is global, so it is reset to keep one test from affecting the next.
    DefinirFabriqueTexteRiche(nullptr);
  }
  void Ecrire(const std::string& nom, const std::string& rtf) { std::ofstream(dossier / nom, std::ios::binary) << rtf; }
};

}  // namespace

TEST_F(Commentaires, FichierAbsentCreeVide) {
  TCCommentaire c;
  c.Chemin = dossier.string();
  c.Fichier = "note.rtf";
  c.ChargerFichierRTF();
  std::ifstream f(dossier / "note.rtf", std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(contenu, RTFCommentaireVide);
  EXPECT_EQ(c.Rendu()->Texte(), "");
  // An empty comment counts no page at all, not one blank page.
  EXPECT_EQ(c.Rendu()->NbPages(), 0);
}

TEST_F(Commentaires, RTFEtCodesRemplaces) {
  Ecrire("lettre.rtf",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\pard\\qc\\f0\\fs24 "
         "Madame \\b [NOM]\\b0 ,\\par\\ql Votre solde : \\cf1 [SOLDE#RN]\\cf0  \\'e0 ce jour [[x]].\\par\\par  }");
  TCCommentaire c;
  c.Chemin = dossier.string();
  c.Fichier = "lettre.rtf";
  // The value given for NOM has brackets of its own, to show that they do not reach the text.
  c.SurCodeCommentaire = [](TCChampDynamique& d) { d.SetEnChaine(d.Code() == "NOM" ? "[Durand]" : "?"); };
  c.ChargerFichierRTF();
  // Brackets of a value are removed; trailing blanks and empty paragraphs go.
  const std::string texte = c.Rendu()->Texte();
  EXPECT_EQ(texte.substr(0, 14), "Madame Durand,");
  EXPECT_NE(texte.find("Votre solde : #CHAMP"), std::string::npos) << texte;
  EXPECT_NE(texte.find("à ce jour"), std::string::npos) << texte;
  EXPECT_EQ(texte.back(), '.');
  // The cast relies on InstallerRessourcesQt having installed the Qt text; with another factory it
  // would be invalid.
  auto& doc = static_cast<TTexteRicheQt*>(c.Rendu())->Document();
  // The mask drops any vertical flag, leaving the horizontal alignment set by \qc here and by \ql
  // in the next paragraph.
  EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(doc.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(Commentaires, PagesCompletesEtSuiteDesLignes) {
  std::string rtf = "{\\rtf1\\ansi\\fs20 ";
  for (int i = 1; i <= 120; ++i) rtf += "Ligne " + std::to_string(i) + "\\par ";
  rtf += "}";
  Ecrire("long.rtf", rtf);
  TCCommentaire c;
  c.Chemin = dossier.string();
  c.Fichier = "long.rtf";
  c.SetBounds({0, 0, 300, 800});
  c.ChargerFichierRTF();
  QImage image(400, 900, QImage::Format_RGB32);
  QPainter painter(&image);
  TCanevasQPainter canevas(&painter);
  // One page of text per printed page: more pages after page 1 and 2, none after the last.
  c.SetPageComplete(true);
  c.SetContour(0);
  const int pages = c.Rendu()->NbPages();
  ASSERT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    c.NumeroDePageLocal = page;
    c.DessinerForme(canevas, {0, 0, 300, 800}, diPDF);
    // 1 asks for another page and 0 ends the comment, so with 3 pages the values are 1, 1, 0.
    EXPECT_EQ(c.LgnDebut, page < pages ? 1 : 0) << page;
  }
  // Line by line: a small block takes the text in several goes and ends at 0.
  TCCommentaire bloc;
  bloc.Chemin = dossier.string();
  bloc.Fichier = "long.rtf";
  bloc.SetBounds({0, 0, 300, 200});
  bloc.ChargerFichierRTF();
  int passages = 0;
  // -1 differs from the first position reached, so the check in the loop holds on its first turn.
  int precedent = -1;
  do {
    bloc.DessinerForme(canevas, {0, 0, 300, 200}, diPDF);
    // Each pass must move on; a position that stays the same would print the same lines again.
    EXPECT_NE(bloc.LgnDebut, precedent);
    precedent = bloc.LgnDebut;
    ++passages;
  } while (bloc.LgnDebut != 0 && passages < 100);
  EXPECT_GT(passages, 3);
  // The loop also stops at 100 passes, so a text that never ends fails here instead of hanging the
  // test.
  EXPECT_LT(passages, 100);
  painter.end();
}
