// The AI assistant's booklet turned into text: a PDF printed under the ".txt" name replaced by the first
// line and its pages' text, a PDF with another name leaving a ".txt" beside it and going, and a PDF without
// any text left as it is.
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "booklet/qt/U_PlaquetteTexteIA.h"
#include "reports/U_EditionTableau.h"
#include "reports/qt/U_QuickRepQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

std::string Octets(const fs::path& Fichier) {
  std::ifstream f(Fichier, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class PlaquetteTexteIA : public ::testing::Test {
protected:
  PlaquetteTexteIA() : Dossier(fs::temp_directory_path() / ("kel_plaquette_ia_" + std::to_string(getpid()))) {
    fs::create_directories(Dossier);
  }
  ~PlaquetteTexteIA() override { fs::remove_all(Dossier); }
  // A print of two pages of rows, or a page holding a frame and no text (an image-only booklet).
  void Imprimer(const fs::path& Fichier, bool AvecTexte) {
    if (!AvecTexte) {
      QPdfWriter pdf(QString::fromStdString(Fichier.string()));
      QPainter p(&pdf);
      p.drawRect(100, 100, 2000, 1000);
      return;
    }
    TEditionTableau e;
    e.Colonnes = {{"Compte", 30, false}, {"Solde", 30, true}};
    e.Titre = "Bilan actif";
    for (int i = 0; i < 70; ++i) e.Lignes.push_back({"Ligne " + std::to_string(i), "1,00"});
    ExporterQuickRepPDF(*CreerEditionTableau(e), Fichier.string());
  }
  fs::path Dossier;
};

TEST_F(PlaquetteTexteIA, PDFRemplaceParSonTexte) {
  const fs::path txt = Dossier / "PlaquetteIA.txt";
  Imprimer(txt, true);
  ASSERT_EQ(Octets(txt).substr(0, 4), "%PDF");
  const std::string entete = "Ce dossier possède une date d'exercice allant du 01/01/2024 au 31/12/2024\r\n";
  EXPECT_TRUE(ConvertirPlaquetteEnTexte(txt.string(), entete));
  const std::string texte = Octets(txt);
  EXPECT_EQ(texte.substr(0, entete.size()), entete);
  EXPECT_NE(texte.find("Bilan actif"), std::string::npos);
  EXPECT_NE(texte.find("Ligne 0"), std::string::npos);
  EXPECT_NE(texte.find("Ligne 69"), std::string::npos);
  EXPECT_EQ(texte.find("%PDF"), std::string::npos);
  EXPECT_FALSE(fs::exists(Dossier / "PlaquetteIA.txt.tmp"));

  // Under a PDF name: the text beside it, the PDF gone.
  const fs::path pdf = Dossier / "Plaquette.pdf";
  Imprimer(pdf, true);
  EXPECT_TRUE(ConvertirPlaquetteEnTexte(pdf.string(), entete));
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_NE(Octets(Dossier / "Plaquette.txt").find("Ligne 69"), std::string::npos);
}

TEST_F(PlaquetteTexteIA, PDFSansTexteLaisseEnPlace) {
  const fs::path txt = Dossier / "PlaquetteIA.txt";
  Imprimer(txt, false);
  const std::string avant = Octets(txt);
  ASSERT_EQ(avant.substr(0, 4), "%PDF");
  EXPECT_FALSE(ConvertirPlaquetteEnTexte(txt.string(), "Entête\r\n"));
  EXPECT_TRUE(Octets(txt) == avant);
  // A file that is no PDF at all: no text either.
  std::ofstream(Dossier / "faux.pdf") << "rien";
  EXPECT_FALSE(ConvertirPlaquetteEnTexte((Dossier / "faux.pdf").string(), ""));
  EXPECT_TRUE(fs::exists(Dossier / "faux.pdf"));
}

}  // namespace
}  // namespace kel
