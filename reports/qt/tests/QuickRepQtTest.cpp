// The banded edition engine's pages on Qt, written as PDF files, and the plain-text edition laid out on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "data/memtable/MemTable.h"
#include <QImage>
#include <QPainter>

#include "reports/qt/CanevasQPainter.h"
#include "reports/qt/E_QRTexte.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/CommandesTest.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

using test::SortieCommande;

// Gives the line with its line end, such as "Pages: 2\n", so callers must compare with the
// newline. An unreadable file gives no such line and the comparison fails. The path goes between
// single quotes and must not contain one.
std::string PagesPDF(const std::string& Pdf) {
  return SortieCommande("pdfinfo '" + Pdf + "' | grep '^Pages:' | tr -s ' '");
}

// Page counts from 1, as pdftotext does; giving it as both first and last page limits the text to
// that page.
std::string TextePage(const std::string& Pdf, int Page) {
  return SortieCommande("pdftotext -f " + std::to_string(Page) + " -l " + std::to_string(Page) + " '" + Pdf +
                        "' - 2>/dev/null");
}

// Gives each test an empty folder of its own and undoes the installed text edition afterwards.
class QuickRepQt : public ::testing::Test {
protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time apart. Tests of one process
    // reuse the name, which works because TearDown removes the folder.
    FDossier = fs::temp_directory_path() / ("kel_quickrepqt_" + std::to_string(::getpid()));
    fs::create_directories(FDossier);
  }
  void TearDown() override {
    // The edition is held statically, so one installed by a test would otherwise still be there
    // for the next.
    TQRTexte::DefinirEdition(nullptr);
    fs::remove_all(FDossier);
  }
  std::string Chemin(const std::string& Nom) const { return (FDossier / Nom).string(); }
  fs::path FDossier;
};

TEST_F(QuickRepQt, TexteBrutSautDePageEtPageVide) {
  InstallerEditionQRTexteQt();
  // A line holding "#SDP", with or without blanks around it, ends the page: three lines with the
  // mark in the middle give two pages. An empty list still gives one page, with its title and
  // number.
  struct Cas {
    const char* Nom;
    TStringList Lignes;
    int Pages;
  } cas[] = {{"marque", {"Première ligne", "#SDP", "Troisième ligne"}, 2},
             {"marque entourée de blancs", {"Première ligne", "  #SDP ", "Troisième ligne"}, 2},
             {"liste vide", {}, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TQRTexte texte;
    texte.Titre = "Liste des contrôles";
    texte.Donnees = c.Lignes;
    const std::string pdf = Chemin("texte.pdf");
    texte.ExportPDF(pdf);
    ASSERT_EQ(PagesPDF(pdf), "Pages: " + std::to_string(c.Pages) + "\n");
    const std::string p1 = TextePage(pdf, 1);
    EXPECT_NE(p1.find("Liste des contrôles"), std::string::npos) << p1;
    EXPECT_NE(p1.find("Page - 1"), std::string::npos) << p1;
    // The mark is consumed by the page break and must not be printed as text.
    EXPECT_EQ(p1.find("#SDP"), std::string::npos);
    if (c.Pages == 2) {
      EXPECT_NE(p1.find("Première ligne"), std::string::npos);
      EXPECT_EQ(p1.find("Troisième ligne"), std::string::npos);
      const std::string p2 = TextePage(pdf, 2);
      EXPECT_NE(p2.find("Troisième ligne"), std::string::npos) << p2;
      EXPECT_NE(p2.find("Liste des contrôles"), std::string::npos);
      EXPECT_NE(p2.find("Page - 2"), std::string::npos);
    }
  }
}

TEST_F(QuickRepQt, ApercuEtImprimanteParLesCrochetsSinonEtatTexte) {
  InstallerEditionQRTexteQt();
  std::vector<std::string> sorties;
  // Previsualiser() hands back a shared hook that is assigned in place. The lambda holds
  // references to locals of this test, so the hook must be emptied before the test returns.
  TEditionQRTexteQt::Previsualiser() = [&](TQuickRep& r) {
    TQRPageList pages;
    sorties.push_back("apercu " + r.ReportTitle + " " + std::to_string(PreparerQuickRep(r, pages)));
  };
  TEditionQRTexteQt::ImprimerSurImprimante() = [&](TQuickRep& r) { sorties.push_back("papier " + r.ReportTitle); };
  TQRTexte texte;
  texte.Titre = "Aide";
  texte.Donnees = {"a", "#SDP", "b"};
  // With Apercu left at its initial value the edition goes to the preview hook; once it is false
  // the same call goes to the printer hook. The 2 in "apercu Aide 2" is the page count returned by
  // PreparerQuickRep for "a", a page break and "b".
  texte.Imprimer();
  texte.Apercu = false;
  texte.Imprimer();
  EXPECT_EQ(sorties, (std::vector<std::string>{"apercu Aide 2", "papier Aide"}));
  // Without this, a later preview would call a lambda whose captured vector no longer exists.
  TEditionQRTexteQt::Previsualiser() = nullptr;
  TEditionQRTexteQt::ImprimerSurImprimante() = nullptr;
}

TEST_F(QuickRepQt, PDFPortraitOuPaysageEtTexteExporte) {
  for (const bool paysage : {false, true}) {
    TFormQRTexte form;
    form.QuickRep.Page.Orientation = paysage ? TQROrientation::poLandscape : TQROrientation::poPortrait;
    TStringList lignes;
    // 120 lines overflow one page in both orientations. The semicolon is kept in the PDF, unlike
    // in the text export at the end of this test.
    for (int i = 1; i <= 120; ++i) lignes.push_back("Ligne " + std::to_string(i) + "; fin");
    form.Preparer("Journal", lignes);
    int apres = 0;
    form.QuickRep.AfterPrint = [&](TQuickRep&) { ++apres; };
    const std::string pdf = Chemin("journal.pdf");
    ExporterQuickRepPDF(form.QuickRep, pdf);
    // AfterPrint must fire once for the whole export, not once per page. The count is checked here
    // because the report is laid out again below.
    EXPECT_EQ(apres, 1);
    const std::string info = SortieCommande("pdfinfo '" + pdf + "' | grep '^Page size:'");
    EXPECT_NE(info.find(paysage ? "843 x 595.5 pts (A4)" : "595.5 x 843 pts (A4)"), std::string::npos) << info;
    TQRPageList pages;
    const int n = PreparerQuickRep(form.QuickRep, pages);
    EXPECT_GT(n, 1);
    EXPECT_EQ(PagesPDF(pdf), "Pages: " + std::to_string(n) + "\n");
    EXPECT_NE(TextePage(pdf, n).find("Ligne 120; fin"), std::string::npos);
  }
  TFormQRTexte form;
  form.Preparer("Titre", {"a;b", "c"});
  const std::string texte = ExporterQuickRepTexte(form.QuickRep, Chemin("export.csv"));
  // rfind with position 0 is a "starts with" test, leaving whatever follows free. Each value is
  // quoted and followed by a tab, each row ends with CR LF, and the semicolon of "a;b" becomes a
  // blank.
  EXPECT_EQ(texte.rfind("\"Titre\"\t\r\n\"a b\"\t\r\n\"c\"\t\r\n", 0), 0u) << texte;
}

// A report over a dataset, grouped by account with a footer and a child band, written as a PDF: the text read
// back from the PDF is in the order the bands printed; a report with PrintIfEmpty off over an empty dataset
// has no page, and its PDF one blank page.
TEST_F(QuickRepQt, GroupesDUnJeuDeDonneesDansLePDF) {
  TMemTable table;
  table.FieldDefs().Add("CODE", ftString, 10);
  table.FieldDefs().Add("LIB", ftString, 30);
  table.Open();
  // Rows with the same CODE are adjacent, as the group breaks when its expression changes from one
  // row to the next: 401, 401, 512 gives two groups.
  const std::pair<const char*, const char*> lignes[] = {{"401", "Facture Dupont"}, {"401", "Avoir Dupont"},
                                                         {"512", "Virement"}};
  for (const auto& [code, lib] : lignes) {
    table.Append();
    table.FieldByName("CODE").SetAsString(code);
    table.FieldByName("LIB").SetAsString(lib);
    table.Post();
  }
  TQuickRep r;
  r.DataSet = &table;
  // Adds a text to a band. The function is kept and called when the band prints, so it reads the
  // row that is current then, not the one current now.
  auto texte = [](TQRCustomBand& b, std::function<std::string()> f) {
    auto& e = b.Ajouter<TQRExpr>();
    e.Width = 150, e.Height = 6;
    e.Font.Taille = 12;
    e.Expression = std::move(f);
  };
  // The reference is still used after more bands are added, so the report has to keep its bands at
  // fixed addresses.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader);
  groupe.Height = 8;
  groupe.Expression = [&] { return table.FieldByName("CODE").AsString(); };
  texte(groupe, [&] { return "Compte " + table.FieldByName("CODE").AsString(); });
  auto& detail = r.AjouterBande(TQRBandType::rbDetail);
  detail.Height = 8;
  auto& lib = detail.Ajouter<TQRDBText>();
  lib.DataSet = &table, lib.DataField = "LIB", lib.Width = 150, lib.Height = 6, lib.Font.Taille = 12;
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter);
  pied.Height = 8;
  texte(pied, [] { return std::string("Fin de compte"); });
  // Ties the footer to the group. The child band added to the footer next prints right after it,
  // once per group.
  groupe.FooterBand = &pied;
  texte(r.AjouterEnfant(pied), [] { return std::string("Sous le pied"); });
  const std::string pdf = Chemin("groupes.pdf");
  ExporterQuickRepPDF(r, pdf);
  std::string lu = TextePage(pdf, 1);
  std::string lues;
  // Joins the non-empty lines with "|", leaving out the form feed at the end of the page. When the
  // last piece has no line end, fin is set to the size, so debut passes the end and the loop
  // stops.
  for (size_t debut = 0; debut < lu.size();) {
    size_t fin = lu.find('\n', debut);
    if (fin == std::string::npos) fin = lu.size();
    const std::string l = lu.substr(debut, fin - debut);
    if (!l.empty() && l != "\f") lues += l + "|";
    debut = fin + 1;
  }
  EXPECT_EQ(lues, "Compte 401|Facture Dupont|Avoir Dupont|Fin de compte|Sous le pied|Compte 512|Virement|"
                    "Fin de compte|Sous le pied|") << lu;

  table.EmptyTable();
  r.PrintIfEmpty = false;
  TQRPageList pages;
  EXPECT_EQ(PreparerQuickRep(r, pages), 0);
  ExporterQuickRepPDF(r, Chemin("vide.pdf"));
  // qpdf --check exits with 0 only when it has neither an error nor a warning to report, so "ok"
  // vouches for the structure of a PDF made from a report without pages.
  EXPECT_EQ(SortieCommande("qpdf --check '" + Chemin("vide.pdf") + "' >/dev/null 2>&1 && echo ok"), "ok\n");
  EXPECT_EQ(PagesPDF(Chemin("vide.pdf")), "Pages: 1\n");
}

// A recorded page handed to the engine is drawn over a page rectangle at its own scale, however little of the page
// its bands cover: a one-line report is not stretched down the whole page.
TEST_F(QuickRepQt, PageEnregistreeDessineeALaTailleDeLaPage) {
  TQuickRep r;
  auto& detail = r.AjouterBande(TQRBandType::rbTitle);
  detail.Height = 8;
  auto& e = detail.Ajouter<TQRExpr>();
  e.Width = 150, e.Height = 6;
  e.Font.Taille = 12;
  e.Expression = [] { return std::string("Seule ligne"); };
  const std::vector<std::shared_ptr<const IPageEnregistree>> pages = PagesQuickRep(r);
  ASSERT_EQ(pages.size(), 1u);
  // The cast is unchecked and relies on the Qt recording making TPageQPicture objects. The picture
  // is a reference into pages, which must outlive it.
  const QPicture& picture = static_cast<const TPageQPicture&>(*pages[0]).Page();
  TQRPageList liste;
  PreparerQuickRep(r, liste);
  // The second layout serves to obtain the size of the page, used both for the image and for the
  // rectangle given to the engine.
  const QSize taille = liste.Taille(0);
  ASSERT_GT(taille.height(), 0);
  // Draws the same recording in two ways on identical white images: through the engine's canvas
  // over the full page rectangle, or directly at its own scale. If the engine stretched the
  // drawing to fill the page, the pixels would differ. The fill is needed because a new QImage is
  // uninitialised.
  const auto dessin = [&](bool ParLeMoteur) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    if (ParLeMoteur) {
      TCanevasQPainter canevas(&p);
      pages[0]->Dessiner(canevas, TRectVRE{0, 0, taille.width(), taille.height()});
    } else {
      p.drawPicture(0, 0, picture);
    }
    // Painting has to end before the image is returned; the painter would otherwise still be
    // active on it while the return value is made.
    p.end();
    return image;
  };
  EXPECT_TRUE(dessin(true) == dessin(false));
}

}  // namespace
}  // namespace kel
