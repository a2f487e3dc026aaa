/*
 * Prints small band documents and checks what comes out, reading the PDFs back with pdftotext and
 * pdfinfo. Each test writes its .vre file into a temporary folder, loads it into an engine,
 * attaches a TMemTable, prepares the data source, sets the destination and prints, in that order.
 * What is compared is the page count held by the engine, the text of the PDF, or the thumbnail
 * left by the last print.
 */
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
  // With the program-wide printer set to null, a thread that reached for it would find no printer
  // instead of quietly sharing one with the others.
  TImprimantesGlobales::ImprimantePDFGlobale = nullptr;
  // One slot per thread, sized before the threads start, so the vector never reallocates under
  // them and no lock is needed. An empty string means success.
  std::vector<std::string> erreurs(4);
  std::vector<std::thread> fils;
  for (int i = 0; i < 4; ++i) {
    // i is captured by value because the loop goes on changing it. The rest is captured by
    // reference, which holds because the threads are joined before these locals go out of scope.
    // The try block matters too: an exception leaving a std::thread would end the whole program.
    fils.emplace_back([&, i] {
      try {
        int proprietaire = 0;
        // The address of the local serves as a non-null owner; its value is not used by the test.
        TImpressionVRE e(&proprietaire);
        e.SetFichierSource(etat);
        e.Charger();
        TMemTable donnees;
        std::vector<std::vector<std::string>> lignes;
        // The twelve detail rows of 100, with a header of 78 and a footer of 100, are expected to
        // run on to a second page, which is the count checked after the print. The thread number
        // in the text tells the four files apart.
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
  // Joining first guarantees that the error slots and the PDF files are finished before they are
  // read.
  for (std::thread& f : fils) f.join();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(erreurs[static_cast<size_t>(i)], "") << i;
    const std::string pdf = repertoire.Chemin() + "/fil" + std::to_string(i) + ".pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    const std::string texte = SortieCommande("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(texte.find("Fil" + std::to_string(i) + "Ligne11"), std::string::npos) << texte;
    // Looks for a neighbour's text: file 0 must not contain "Fil1", and file 3 wraps round to
    // "Fil0". A hit would mean that two prints had mixed.
    EXPECT_EQ(texte.find("Fil" + std::to_string((i + 1) % 4)), std::string::npos);
    EXPECT_NE(texte.find("Entete"), std::string::npos);
    // pdfinfo pads its columns, and tr -s squeezes the run of blanks to one, so the whole line can
    // be compared exactly.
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
  // No destination file is set for this print, yet it must still leave a thumbnail for
  // DerniereEtiquette to return.
  e.DestImp = diNeant;
  e.Imprimer(nullptr, "");
  const QImage etiquette = DerniereEtiquette();
  ASSERT_EQ(etiquette.size(), QSize(105, 148));
  // QImage has no 4-bit format, so the bitmap is held at one byte per pixel and the limit of
  // sixteen colours is checked on the indices. The format has to be asserted first, as pixelIndex
  // needs an indexed image.
  ASSERT_EQ(etiquette.format(), QImage::Format_Indexed8);
  EXPECT_EQ(etiquette.colorTable(), PaletteEtiquette());
  ASSERT_EQ(PaletteEtiquette().size(), 16);
  // An ASSERT stops at the first bad pixel; an EXPECT could report up to 105 x 148 = 15540
  // failures.
  for (int y = 0; y < etiquette.height(); ++y)
    for (int x = 0; x < etiquette.width(); ++x) ASSERT_LT(etiquette.pixelIndex(x, y), 16) << x << "," << y;
  // The black frame, the grey shadow on the right and bottom edges.
  EXPECT_EQ(etiquette.pixel(0, 10), qRgb(0, 0, 0));
  // The image is 105 by 148, so x = 104 is the last column and y = 147 the last row.
  EXPECT_EQ(etiquette.pixel(104, 10), qRgb(0x80, 0x80, 0x80));
  EXPECT_EQ(etiquette.pixel(10, 147), qRgb(0x80, 0x80, 0x80));
}

// A page-background document over a keyed table (the booklet's groupings): with record access each field
// reads the row of its merge key, on one page; with normal access the keys are cleared and every row gets a
// page of its own, where each field reads that page's row.
TEST(ImpressionVREQt, ChampsAClefDUnFondDePage) {
  InstallerImpressionVREQt();
  TRepertoireTemporaire repertoire;
  TMemTable donnees;
  donnees.FieldDefs().Add("CODE", ftString, 20);
  donnees.FieldDefs().Add("N", ftString, 20);
  donnees.Open();
  // CODE is the key that the fields of the page look up: "N;CA" asks for N in the row whose CODE
  // is "CA".
  donnees.SetIndexFieldNames("CODE");
  for (const auto& [code, n] : {std::pair{"CA", "CinqCents"}, std::pair{"RES", "MoinsCinquante"}}) {
    donnees.Append();
    donnees.FieldByName("CODE").SetAsString(code);
    donnees.FieldByName("N").SetAsString(n);
    donnees.Post();
  }
  struct Cas {
    TTypeAcces Acces;
    std::vector<std::string> Pages;  // each page's text, the two fields in order
  };
  const Cas cas[] = {{taEnreg, {"Chiffre CinqCents Resultat MoinsCinquante"}},
                     {taNormal, {"Chiffre CinqCents Resultat CinqCents", "Chiffre MoinsCinquante Resultat MoinsCinquante"}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Acces == taEnreg ? "taEnreg" : "taNormal");
    TListeBandes bandes;
    auto* b = new TCBande;
    b->SetTypeBande(tbFDP);
    b->SetBounds({20, 20, 768, 1098});
    bandes.Ajoute(b, true);
    // ajouter captures y by reference, so each component lands at the current height: the tops are
    // 40, 70, 100 and 130, which also gives the order of the words expected from the PDF.
    int y = 40;
    auto ajouter = [&](TCComposant* Composant) {
      Composant->SetBounds({40, y, 300, y + 20});
      b->ComposantsEnfants().Ajoute(Composant);
    };
    for (const auto& [titre, code] : {std::pair{"Chiffre", "N;CA"}, std::pair{"Resultat", "N;RES"}}) {
      auto* l = new TCLabel;
      l->Caption = titre;
      ajouter(l);
      y += 30;
      auto* r = new TCRubrique;
      r->SetCode(code);
      r->TypeChamp = 0;
      ajouter(r);
      y += 30;
    }
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(c.Acces);
    const std::string fichier = repertoire.Chemin() + "/fond.vre";
    EnregistrerFeuilleVRE(fichier, h, bandes, {});
    // This is the last use of b. It has to come before the list holding the band is destroyed on
    // the next line.
    b->ComposantsEnfants().DetruireComposants();
    bandes.DetruireComposants();

    int proprietaire = 0;
    TImpressionVRE e(&proprietaire);
    e.SetFichierSource(fichier);
    e.Charger();
    // The table is shared by both cases, so the cursor is put back on the first row; the appends,
    // and then the first print, may have left it elsewhere.
    donnees.First();
    e.SetDonnees(&donnees);
    e.InitialiserSourceDeDonnees();
    e.DestImp = diPDF;
    e.FichierDestination = repertoire.Chemin() + "/fond.pdf";
    e.Imprimer(nullptr, "");
    ASSERT_EQ(e.NbPagesReel(), static_cast<int>(c.Pages.size()));
    for (size_t p = 0; p < c.Pages.size(); ++p) {
      const std::string n = std::to_string(p + 1);
      std::string texte = SortieCommande("pdftotext -f " + n + " -l " + n + " '" + e.FichierDestination + "' - 2>/dev/null");
      // Flattens the layout before comparing: line ends and the form feed closing a page become
      // blanks, runs of blanks shrink to one and trailing ones go. "Chiffre\nCinqCents\n\f"
      // becomes "Chiffre CinqCents".
      for (char& ch : texte)
        if (ch == '\n' || ch == '\f') ch = ' ';
      while (texte.find("  ") != std::string::npos) texte.replace(texte.find("  "), 2, " ");
      while (!texte.empty() && texte.back() == ' ') texte.pop_back();
      EXPECT_EQ(texte, c.Pages[p]) << "page " << n;
    }
  }
}
