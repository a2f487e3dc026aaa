/*
 * Runs the printer class, its job wrapper and the transfer of print settings against a PDF file
 * written to a temporary directory. The fixture publishes its own printer through a global
 * pointer, so the print functions called with diImprimante draw on it. Results are read from the
 * printer's state and, for the full document, from the finished PDF through the pdfinfo and
 * pdftotext commands. The last test works without the fixture and checks the installation and
 * release of the global printers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "reports/U_Composants.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_UtilsDiversHeritesImpression.h"
#include "reports/tests/CommandesTest.h"

using namespace kel;
using kel::test::SortieCommande;
namespace fs = std::filesystem;

namespace {

// No printer on the machine: the program printer writes a PDF file in place of paper.
class Papier : public ::testing::Test {
protected:
  fs::path dossier;
  TImprimante imprimante;
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "papier_test.XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer; the
    // name is usable as the directory only after this call succeeds.
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier = modele;
    imprimante.Printer().setOutputFormat(QPrinter::PdfFormat);
    imprimante.Printer().setOutputFileName(QString::fromStdString((dossier / "papier.pdf").string()));
    imprimante.Printer().setPageSize(QPageSize(QPageSize::A4));
    TImprimantesGlobales::ImprimanteGlobale = &imprimante;
  }
  void TearDown() override {
    // The global pointer refers to a member of the fixture, so it is cleared before that member is
    // destroyed.
    TImprimantesGlobales::ImprimanteGlobale = nullptr;
    fs::remove_all(dossier);
    // TransfertDesParametres makes this counter answer 1; setting it back to 0 keeps that from
    // reaching later tests.
    KELImpression::CompterImprimantes = [] { return 0; };
  }
};

}  // namespace

TEST_F(Papier, MargesEtImpressionDUnEtat) {
  imprimante.Printer().setPageMargins(QMarginsF(3, 10, 3, 3), QPageLayout::Millimeter);
  ImpDebutDocument(diImprimante, poPortrait, "Bilan 2026");
  EXPECT_TRUE(ImpEnCours(diImprimante));
  EXPECT_EQ(imprimante.Title(), "Bilan 2026");
  // The left strip of 3 mm leaves the rest of 6 mm; the top strip of 10 mm, nothing.
  const TInfosMargesImp m = imprimante.InfosMargesImp();
  QPrinter& p = imprimante.Printer();
  // 6 mm converted to dots, measured from the paper's edge: at 1200 dpi, 1200 * 6 / 25.4 = 283.46,
  // rounded to 283. The printable area already begins OX dots in, so the remaining margin in page
  // coordinates is MX - OX.
  const int32_t MX = static_cast<int32_t>(std::nearbyint(p.resolution() * 6 / 25.4));
  const int32_t OX = static_cast<int32_t>(p.pageRect(QPrinter::DevicePixel).left() - p.paperRect(QPrinter::DevicePixel).left());
  EXPECT_GT(OX, 0);
  EXPECT_EQ(m.Page.Left, MX - OX);
  EXPECT_EQ(m.Page.Top, 0);
  EXPECT_EQ(m.Largeur, m.Page.Right - m.Page.Left);
  // The layout page mapped onto that rectangle: a label at the page's corner prints at its corner.
  TCLabel l;
  l.Caption = "Total général";
  l.Font = {"Arial", 12, 0, clBlack};
  l.SetBounds({0, 0, 200, 20});
  TRectVRE r;
  l.Imprime(diImprimante, r);
  EXPECT_EQ(r.Left, m.Page.Left);
  EXPECT_EQ(r.Top, m.Page.Top);
  ImpNouvellePage(diImprimante);
  ImpFinDocument(diImprimante);
  EXPECT_FALSE(ImpEnCours(diImprimante));
  // The file is inspected only after ImpFinDocument, which completes it. The single
  // ImpNouvellePage call accounts for the second page.
  const std::string info = SortieCommande("pdfinfo '" + (dossier / "papier.pdf").string() + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(SortieCommande("pdftotext '" + (dossier / "papier.pdf").string() + "' -").find("Total général"),
            std::string::npos);
  // A new job on a printing printer aborts the running one first.
  imprimante.BeginDoc(poLandscape, "un");
  imprimante.BeginDoc(poLandscape, "deux");
  EXPECT_TRUE(imprimante.Printing());
  EXPECT_EQ(imprimante.Orientation(), poLandscape);
  imprimante.EndDoc();
}

TEST_F(Papier, EnveloppeRejointLeTravailEnCours) {
  TSpecialPrinterWrapper enveloppe(imprimante);
  imprimante.SetCopies(2);
  imprimante.BeginDoc(poPortrait, "rapport");
  // During a running job the wrapper's request for 5 copies is ignored, and the printer keeps the
  // 2 set before the job began.
  enveloppe.SetCopies(5);
  EXPECT_EQ(imprimante.Copies(), 2);
  enveloppe.BeginDoc();
  EXPECT_FALSE(enveloppe.ImpressionSeparee);
  enveloppe.NewPage();
  // The wrapper joined a job it did not start, so its EndDoc leaves that job open; the printer's
  // own EndDoc closes it.
  enveloppe.EndDoc();
  EXPECT_TRUE(imprimante.Printing());
  imprimante.EndDoc();
  // Alone, the wrapper starts and ends its own job.
  enveloppe.SetCopies(3);
  EXPECT_EQ(imprimante.Copies(), 3);
  enveloppe.BeginDoc();
  EXPECT_TRUE(enveloppe.ImpressionSeparee);
  EXPECT_TRUE(imprimante.Printing());
  enveloppe.EndDoc();
  EXPECT_FALSE(imprimante.Printing());
}

TEST_F(Papier, TransfertDesParametres) {
  QPrinter source(QPrinter::HighResolution), cible(QPrinter::HighResolution);
  // A5, landscape and 4 copies differ from the usual defaults of a new printer, so the checks on
  // the target show that values were really carried over.
  source.setPageSize(QPageSize(QPageSize::A5));
  source.setPageOrientation(QPageLayout::Landscape);
  source.setCopyCount(4);
  KELImpression::TransfererParamImpression(source, cible);
  EXPECT_EQ(cible.pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(cible.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(cible.copyCount(), 4);

  // Without printer the report overloads do nothing.
  TParametresEdition edition;
  KELImpression::TransfererParamImpression(source, edition);
  EXPECT_FALSE(edition.Prepare);
  // The transfer consults this replaceable counter, so the test can simulate an installed printer;
  // the same call now fills the edition and marks it prepared.
  KELImpression::CompterImprimantes = [] { return 1; };
  KELImpression::TransfererParamImpression(source, edition);
  EXPECT_TRUE(edition.Prepare);
  EXPECT_EQ(edition.Copies, 4);

  struct Cas {
    int papier;
    double largeurAttendue;
  };
  // The source width is 150 in both cases: paper code 27 keeps it, while code 9 gives a width of 0
  // in the destination.
  for (const Cas& c : {Cas{27, 150}, Cas{9, 0}}) {
    TParametresEdition src, dst;
    src.Prepare = true;
    src.Imprimante = std::make_unique<TDevMode>(LireDevMode(source));
    src.PaperSize = c.papier;
    src.Width = 150;
    src.Length = 90;
    src.Copies = 2;
    src.FirstPage = 3;
    KELImpression::TransfererParamImpression(src, dst);
    EXPECT_EQ(dst.PaperSize, c.papier);
    EXPECT_EQ(dst.Width, c.largeurAttendue);
    EXPECT_EQ(dst.Copies, 2);
    EXPECT_EQ(dst.FirstPage, 3);
    ASSERT_NE(dst.Imprimante, nullptr);
    // The two copy counts travel separately: the edition's own field holds 2, while the device
    // mode read from the QPrinter still holds 4.
    EXPECT_EQ(dst.Imprimante->Copies, 4);
  }
  // An unprepared source is reported, not raised: the destination stays as it was.
  TParametresEdition nonPrepare, dst;
  EXPECT_NO_THROW(KELImpression::TransfererParamImpression(nonPrepare, dst));
  EXPECT_FALSE(dst.Prepare);
  EXPECT_EQ(DupliquerDevMode(nullptr), nullptr);
}

TEST(ImprimantesGlobales, InstalleesPuisLiberees) {
  InitialiserImprimantesUI();
  EXPECT_EQ(TImprimantesGlobales::ImprimanteGlobale, &ImprimanteGlobale());
  EXPECT_NE(TImprimantesGlobales::PrinterPrevu, nullptr);
  EXPECT_NE(TImprimantesGlobales::ImprimantePDFGlobale, nullptr);
  // Comparing addresses proves that the global wrapper drives the same printer object and not a
  // second one.
  EXPECT_EQ(&EnveloppeImprimanteGlobale().GetPrinter(), &ImprimanteGlobale());
  FinaliserImprimantesUI();
  EXPECT_EQ(TImprimantesGlobales::ImprimanteGlobale, nullptr);
  EXPECT_EQ(TImprimantesGlobales::PrinterPrevu, nullptr);
}
