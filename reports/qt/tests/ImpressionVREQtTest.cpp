#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TPrinterPrevu.h"
#include "reports/tests/U_ImpressionVREOutils.h"
#include "reports/tests/CommandesTest.h"

using namespace kel;

namespace {

using test::SortieCommande;

}  // namespace

// Engines made with an owner run in worker threads: each prints its PDF through a printer of its own, one
// print at a time through the process-wide lock, and never touches the program-wide PDF printer.
TEST(ImpressionVREQt, QuatreFilsQuatrePDF) {
  InstallerImpressionVREQt();
  TRepertoireTemporaire repertoire;
  const std::string etat = test::EcrireEtat(repertoire.Chemin() + "/etat.vre",
                                            {{tbHautDePage, 78, "Entete"}, {tbDetail, 100, "D"}, {tbBasDePage, 100, "Pied"}});
  TImprimantesGlobales::ImprimantePDFGlobale = nullptr;
  std::vector<std::string> erreurs(4);
  std::vector<std::thread> fils;
  for (int i = 0; i < 4; ++i) {
    fils.emplace_back([&, i] {
      try {
        int proprietaire = 0;
        TImpressionVRE e(&proprietaire);
        e.SetFichierSource(etat);
        e.Charger();
        TMemTable donnees;
        std::vector<std::vector<std::string>> lignes;
        for (int k = 0; k < 12; ++k) lignes.push_back({"Fil" + std::to_string(i) + "Ligne" + std::to_string(k)});
        test::RemplirDonnees(donnees, lignes);
        e.SetDonnees(&donnees);
        e.InitialiserSourceDeDonnees();
        e.DestImp = diPDF;
        e.FichierDestination = repertoire.Chemin() + "/fil" + std::to_string(i) + ".pdf";
        e.Imprimer(nullptr, "");
        if (e.NbPagesReel() != 2) erreurs[static_cast<size_t>(i)] = "pages : " + std::to_string(e.NbPagesReel());
      } catch (const std::exception& ex) {
        erreurs[static_cast<size_t>(i)] = ex.what();
      }
    });
  }
  for (std::thread& f : fils) f.join();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(erreurs[static_cast<size_t>(i)], "") << i;
    const std::string pdf = repertoire.Chemin() + "/fil" + std::to_string(i) + ".pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    const std::string texte = SortieCommande("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(texte.find("Fil" + std::to_string(i) + "Ligne11"), std::string::npos) << texte;
    EXPECT_EQ(texte.find("Fil" + std::to_string((i + 1) % 4)), std::string::npos);
    EXPECT_NE(texte.find("Entete"), std::string::npos);
    EXPECT_EQ(SortieCommande("pdfinfo '" + pdf + "' | grep '^Pages:' | tr -s ' '"), "Pages: 2\n");
  }
}

// The thumbnail of a paginated document: a 4-bit bitmap, so only the sixteen colours, whatever the page holds.
TEST(ImpressionVREQt, EtiquetteEnSeizeCouleurs) {
  InstallerImpressionVREQt();
  InitialiserImprimantesQt();
  TRepertoireTemporaire repertoire;
  const std::string etat = test::EcrireEtat(repertoire.Chemin() + "/etat.vre",
                                            {{tbHautDePage, 78, "Entete", 0x3366CC}, {tbDetail, 100, "D", 0xA0D0F0}});
  TImpressionVRE e;
  e.SetFichierSource(etat);
  e.Charger();
  TMemTable donnees;
  test::RemplirDonnees(donnees, {{"Ligne"}});
  e.SetDonnees(&donnees);
  e.InitialiserSourceDeDonnees();
  e.DestImp = diNeant;
  e.Imprimer(nullptr, "");
  const QImage etiquette = DerniereEtiquette();
  ASSERT_EQ(etiquette.size(), QSize(105, 148));
  ASSERT_EQ(etiquette.format(), QImage::Format_Indexed8);
  EXPECT_EQ(etiquette.colorTable(), PaletteEtiquette());
  ASSERT_EQ(PaletteEtiquette().size(), 16);
  for (int y = 0; y < etiquette.height(); ++y)
    for (int x = 0; x < etiquette.width(); ++x) ASSERT_LT(etiquette.pixelIndex(x, y), 16) << x << "," << y;
  // The black frame, the grey shadow on the right and bottom edges.
  EXPECT_EQ(etiquette.pixel(0, 10), qRgb(0, 0, 0));
  EXPECT_EQ(etiquette.pixel(104, 10), qRgb(0x80, 0x80, 0x80));
  EXPECT_EQ(etiquette.pixel(10, 147), qRgb(0x80, 0x80, 0x80));
}
