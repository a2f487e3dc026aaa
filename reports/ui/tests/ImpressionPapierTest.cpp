// Paper read back: the program printer writes its job into a PDF file (print to file, as the print dialog
// offers), on a 300-dpi and a 1200-dpi printer, directly from the layout engine and through the preview's
// print. The file is read with pdfinfo (pages and sizes), pdftotext -bbox (where the words are, within a
// millimetre) and pdftoppm (the size and place of a black square). PDF documents are checked against the
// rule (each page at its size, turned to the sheet), band layouts against the same layout on the PDF printer.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "dossier/context/NomsProgrammes.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/BureautiqueLibreOffice.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/tests/ClasseurAMacros.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/tests/CommandesTest.h"
#include "reports/tests/U_ImpressionVREOutils.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/KELModal.h"

using namespace kel;
using kel::test::SortieCommande;
namespace fs = std::filesystem;

namespace {

constexpr double UnMillimetre = 72 / 25.4;

// The words of a page of a PDF file, each with its boxes in order (points from the page's top-left corner).
std::map<std::string, std::vector<QRectF>> Mots(const std::string& Fichier, int Page) {
  const std::string xml =
      SortieCommande("pdftotext -bbox -f " + std::to_string(Page) + " -l " + std::to_string(Page) + " '" + Fichier + "' -");
  const std::regex mot(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::map<std::string, std::vector<QRectF>> r;
  for (std::sregex_iterator i(xml.begin(), xml.end(), mot), fin; i != fin; ++i)
    r[(*i)[5]].push_back(QRectF(QPointF(std::stod((*i)[1]), std::stod((*i)[2])), QPointF(std::stod((*i)[3]), std::stod((*i)[4]))));
  return r;
}

// The pages' sizes in points, as pdfinfo gives them.
std::vector<QSizeF> TaillesPages(const std::string& Fichier) {
  const std::string info = SortieCommande("pdfinfo -f 1 -l 99 '" + Fichier + "'");
  const std::regex taille(R"(Page +\d+ size: +([0-9.]+) x ([0-9.]+) pts)");
  std::vector<QSizeF> r;
  for (std::sregex_iterator i(info.begin(), info.end(), taille), fin; i != fin; ++i)
    r.emplace_back(std::stod((*i)[1]), std::stod((*i)[2]));
  return r;
}

// The box of the black pixels of a page drawn at Dpi (the tests' texts are coloured: only the squares are black).
QRect Noir(const std::string& Fichier, int Page, int Dpi) {
  const std::string image = Fichier + "-" + std::to_string(Page);
  SortieCommande("pdftoppm -r " + std::to_string(Dpi) + " -png -singlefile -f " + std::to_string(Page) + " -l " +
                 std::to_string(Page) + " '" + Fichier + "' '" + image + "'");
  const QImage im(QString::fromStdString(image + ".png"));
  QRect r;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      const QRgb p = im.pixel(x, y);
      if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40) r |= QRect(x, y, 1, 1);
    }
  return r;
}

bool Proche(const QRectF& a, const QRectF& b, double Tolerance) {
  return std::abs(a.left() - b.left()) <= Tolerance && std::abs(a.top() - b.top()) <= Tolerance &&
         std::abs(a.right() - b.right()) <= Tolerance && std::abs(a.bottom() - b.bottom()) <= Tolerance;
}

std::string Texte(const QRectF& r) {
  return "(" + std::to_string(r.left()) + ", " + std::to_string(r.top()) + ") - (" + std::to_string(r.right()) + ", " +
         std::to_string(r.bottom()) + ")";
}

// A page of a PDF document made by the test: a black square and a word in blue.
struct PageSource {
  QSizeF Taille;
  QRectF Carre;
  QPointF Mot;
  QString Texte;
};

void EcrireDocumentPDF(const std::string& Fichier, const std::vector<PageSource>& Pages) {
  QPdfWriter w(QString::fromStdString(Fichier));
  w.setResolution(72);
  QPainter p;
  for (size_t i = 0; i < Pages.size(); ++i) {
    w.setPageLayout(QPageLayout(QPageSize(Pages[i].Taille, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF()));
    if (i == 0) p.begin(&w);
    else w.newPage();
    p.fillRect(Pages[i].Carre, Qt::black);
    QFont f("Liberation Sans");
    f.setPointSizeF(20);
    p.setFont(f);
    p.setPen(QColor(0, 0, 200));
    p.drawText(Pages[i].Mot, Pages[i].Texte);
  }
  p.end();
}

// A rectangle of a page of Page's size as it comes on a sheet of Feuille's: turned a quarter clockwise when
// their orientations differ, at its size, centred.
QRectF SurLaFeuille(const QRectF& r, const QSizeF& Page, const QSizeF& Feuille) {
  const bool tourner = (Page.width() >= Page.height()) != (Feuille.width() >= Feuille.height());
  const QSizeF taille = tourner ? Page.transposed() : Page;
  const QPointF decalage((Feuille.width() - taille.width()) / 2, (Feuille.height() - taille.height()) / 2);
  const QRectF t = tourner ? QRectF(QPointF(Page.height() - r.bottom(), r.left()), QPointF(Page.height() - r.top(), r.right())) : r;
  return t.translated(decalage);
}

// Band layouts with coloured texts and one black square, saved as layout files.
TCLabel* Label(TCBande* B, const std::string& Caption, TRectVRE R, int32_t Taille, bool AutoSize = true) {
  auto* l = new TCLabel;
  l->Caption = Caption;
  l->AutoSize = AutoSize;
  l->Font = {"Liberation Sans", Taille, 0, 0x00A00000};
  l->SetBounds({R.Left, B->Top() + R.Top, R.Right, B->Top() + R.Bottom});
  B->ComposantsEnfants().Ajoute(l);
  return l;
}

void CarreNoir(TCBande* B, TRectVRE R) {
  auto* c = new TCShape;
  c->SetColor(clBlack);
  c->Brush = {clBlack, bsSolid};
  c->Pen.Couleur = clBlack;
  c->SetBounds({R.Left, B->Top() + R.Top, R.Right, B->Top() + R.Bottom});
  B->ComposantsEnfants().Ajoute(c);
}

TCBande* Bande(TListeBandes& Bandes, TTypeBande Type, TRectVRE R) {
  auto* b = new TCBande;
  b->SetTypeBande(Type);
  b->SetBounds(R);
  Bandes.Ajoute(b, true);
  return b;
}

void Enregistrer(const std::string& Fichier, TListeBandes& Bandes, TTypeAcces Acces, TOrientationImpression Orientation) {
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(Acces);
  h.DefinirOrientation(Orientation);
  EnregistrerFeuilleVRE(Fichier, h, Bandes, {});
  for (int i = 1; i <= Bandes.NbComposants(); ++i) Bandes.LComposant(i)->ComposantsEnfants().DetruireComposants();
  Bandes.DetruireComposants();
}

// A band document over two portrait pages: self-sizing header labels in boxes narrower and wider than their
// text, a detail field per record (a self-sizing field in a wide box), a footer with the square.
std::string GrandLivre(const std::string& Dossier) {
  TListeBandes bandes;
  TCBande* entete = Bande(bandes, tbHautDePage, {20, 20, 768, 100});
  TCBande* detail = Bande(bandes, tbDetail, {20, 20, 768, 42});
  TCBande* pied = Bande(bandes, tbBasDePage, {20, 20, 768, 250});
  Label(entete, "Grand livre général", {40, 10, 100, 40}, 16);
  Label(entete, "Exercice clos le 31/12/2024", {40, 50, 640, 70}, 9);
  auto* code = new TCRubrique;
  code->SetCode("CODE");
  code->TypeChamp = 0;
  code->Font = {"Liberation Mono", 10, 0, 0x00A00000};
  code->SetBounds({60, detail->Top() + 3, 560, detail->Top() + 19});
  detail->ComposantsEnfants().Ajoute(code);
  Label(pied, "Totaux du journal", {300, 20, 700, 40}, 10, false);
  CarreNoir(pied, {40, 10, 240, 210});
  const std::string fichier = Dossier + "/grandlivre.vre";
  Enregistrer(fichier, bandes, taNormal, poPortrait);
  return fichier;
}

// A page-background document in landscape: one band the size of the page.
std::string Annexe(const std::string& Dossier) {
  TListeBandes bandes;
  TCBande* page = Bande(bandes, tbFDP, {20, 20, 1098, 768});
  Label(page, "Annexe", {60, 40, 80, 60}, 14);
  // The fitting goes by whole pixels of font height: a line of 12 points is 16 pixels on the PDF printer and
  // 50 on a 300-dpi printer, no rounding on either side to stretch a long line.
  Label(page, "Tableau des immobilisations et des amortissements", {60, 100, 1000, 130}, 12);
  Label(page, "Montants exprimés en euros", {700, 600, 1000, 620}, 9, false);
  CarreNoir(page, {700, 250, 900, 450});
  const std::string fichier = Dossier + "/annexe.vre";
  Enregistrer(fichier, bandes, taEnreg, poLandscape);
  return fichier;
}

enum TRoute { rDirecte, rPrevisualisation };
const char* NomRoute(TRoute R) { return R == rDirecte ? "directe" : "prévisualisation"; }

class ImpressionPapier : public ::testing::Test {
protected:
  TRepertoireTemporaire Rep;
  std::vector<std::unique_ptr<TMemTable>> Donnees;
  std::string ConfigOrigine = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";

  void SetUp() override {
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    ::setenv("XDG_CONFIG_HOME", Rep.Chemin().c_str(), 1);
    KelMessageDlg::DefinirRedirectionMessages([](const std::string&, TMsgDlgType) {});
    KELModal::ViderReponses();
  }
  void TearDown() override {
    if (ConfigOrigine.empty()) ::unsetenv("XDG_CONFIG_HOME");
    else ::setenv("XDG_CONFIG_HOME", ConfigOrigine.c_str(), 1);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    ImprimanteGlobale().DessinerPagesPDF = false;
    FinaliserImprimantesUI();
  }

  // The program printer writing Fichier at Dpi, A4.
  void Imprimante(const std::string& Fichier, int Dpi) {
    QPrinter& p = ImprimanteGlobale().Printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setResolution(Dpi);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setOutputFileName(QString::fromStdString(Fichier));
  }

  // Rows of CODE for a band document.
  TMemTable* Lignes(int N) {
    std::vector<std::vector<std::string>> l;
    for (int i = 1; i <= N; ++i) l.push_back({"Compte 4110" + std::to_string(i)});
    Donnees.push_back(std::make_unique<TMemTable>());
    test::RemplirDonnees(*Donnees.back(), l);
    return Donnees.back().get();
  }

  // Document printed to Destination (the PDF printer writing Sortie, or the program printer) by the engine.
  void ImprimerDirectement(const std::string& Document, TDestinationImpression Destination, const std::string& Sortie,
                           int NbLignes) {
    TImpressionVRE e;
    e.SetFichierSource(Document);
    e.Charger();
    if (NbLignes > 0) {
      e.SetDonnees(Lignes(NbLignes));
      e.InitialiserSourceDeDonnees();
    }
    e.DestImp = Destination;
    if (Destination == diPDF) ObtenirImprimantePDF(nullptr)->DefinirNomFichier(Sortie);
    e.Imprimer(nullptr, "");
  }

  // The preview's print to paper of one document.
  void ImprimerParLaPrevisualisation(const std::string& Document, int NbLignes) {
    TFormPrev f;
    f.ListeEtats = {Document};
    f.NomEtats = {"Document"};
    f.AfficherProgression = false;
    f.SurApresChargementEtat = [this, NbLignes](TFormPrev& M) {
      if (NbLignes > 0) M.ListeImpressionVRE().Elements(M.NumeroEtat()).IVRE->SetDonnees(Lignes(NbLignes));
    };
    ASSERT_TRUE(f.ChargerLesEtats());
    f.ChoixAutoImpression = {cuiImprimer};
    ASSERT_EQ(f.Imprimer(), riDocImprimes);
  }

  void Imprimer(TRoute Route, const std::string& Document, int NbLignes) {
    if (Route == rDirecte) ImprimerDirectement(Document, diImprimante, "", NbLignes);
    else ImprimerParLaPrevisualisation(Document, NbLignes);
  }
};

const QSizeF A4(595, 842);

// Portrait, landscape and mixed documents; the third page of the mixed one is smaller than the sheet.
const std::vector<std::pair<std::string, std::vector<PageSource>>>& DocumentsPDF() {
  static const std::vector<std::pair<std::string, std::vector<PageSource>>> d = {
      {"portrait", {{A4, {100, 100, 200, 200}, {100, 360}, "Bilan"}, {A4, {300, 500, 200, 200}, {72, 800}, "Annexe"}}},
      {"paysage", {{A4.transposed(), {500, 100, 200, 200}, {100, 360}, "Balance"}}},
      {"mixte",
       {{A4, {100, 100, 200, 200}, {100, 360}, "Bilan"},
        {A4.transposed(), {100, 100, 200, 200}, {400, 200}, "Tableau"},
        {QSizeF(300, 200), {20, 20, 100, 100}, {150, 150}, "Note"}}},
  };
  return d;
}

}  // namespace

// Each page at its size, centred, turned to the job's orientation (that of the first page), its text still
// text; the same on both printers and both roads.
TEST_F(ImpressionPapier, DocumentsPDF) {
  for (const auto& [nom, pages] : DocumentsPDF()) {
    const std::string source = Rep.Chemin() + "/" + nom + ".pdf";
    EcrireDocumentPDF(source, pages);
    const QSizeF feuille = pages[0].Taille.width() >= pages[0].Taille.height() ? A4.transposed() : A4;
    for (const int dpi : {300, 1200})
      for (const TRoute route : {rDirecte, rPrevisualisation}) {
        SCOPED_TRACE(nom + " " + std::to_string(dpi) + " dpi " + NomRoute(route));
        const std::string papier = Rep.Chemin() + "/papier-" + nom + "-" + std::to_string(dpi) + "-" + std::to_string(route) + ".pdf";
        Imprimante(papier, dpi);
        Imprimer(route, source, 0);
        const std::vector<QSizeF> tailles = TaillesPages(papier);
        ASSERT_EQ(tailles.size(), pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
          const int n = static_cast<int>(i) + 1;
          EXPECT_EQ(tailles[i], feuille) << n;
          const QRectF attendu = SurLaFeuille(pages[i].Carre, pages[i].Taille, feuille);
          const QRect carre = Noir(papier, n, 72);
          EXPECT_TRUE(Proche(carre, attendu, 1.5)) << n << " : " << Texte(carre) << " au lieu de " << Texte(attendu);
          const auto motsSource = Mots(source, n);
          const auto motsPapier = Mots(papier, n);
          const std::string mot = pages[i].Texte.toStdString();
          ASSERT_EQ(motsSource.count(mot), 1u);
          ASSERT_EQ(motsPapier.count(mot), 1u) << n << " : le texte n'est plus du texte";
          const QRectF motAttendu = SurLaFeuille(motsSource.at(mot)[0], pages[i].Taille, feuille);
          EXPECT_TRUE(Proche(motsPapier.at(mot)[0], motAttendu, UnMillimetre))
              << n << " : " << Texte(motsPapier.at(mot)[0]) << " au lieu de " << Texte(motAttendu);
        }
      }
  }
}

// For a spooled printer the pages are drawn through the painter, at the same places.
TEST_F(ImpressionPapier, PagesTraceesPourUneFileDImpression) {
  const std::vector<PageSource>& pages = DocumentsPDF()[2].second;
  const std::string source = Rep.Chemin() + "/mixte.pdf";
  EcrireDocumentPDF(source, pages);
  ImprimanteGlobale().DessinerPagesPDF = true;
  for (const int dpi : {300, 1200}) {
    SCOPED_TRACE(dpi);
    const std::string papier = Rep.Chemin() + "/trace-" + std::to_string(dpi) + ".pdf";
    Imprimante(papier, dpi);
    ImprimerDirectement(source, diImprimante, "", 0);
    ASSERT_EQ(TaillesPages(papier), std::vector<QSizeF>(3, A4));
    for (size_t i = 0; i < pages.size(); ++i) {
      // At 144 dpi: twice the points.
      const QRectF attendu = SurLaFeuille(pages[i].Carre, pages[i].Taille, A4);
      const QRect carre = Noir(papier, static_cast<int>(i) + 1, 144);
      const QRectF enPoints(carre.left() / 2.0, carre.top() / 2.0, carre.width() / 2.0, carre.height() / 2.0);
      EXPECT_TRUE(Proche(enPoints, attendu, 1)) << i + 1 << " : " << Texte(enPoints) << " au lieu de " << Texte(attendu);
    }
  }
}

// Band layouts on paper where they are on the PDF printer: every word within a millimetre, the square of the
// same size, on both printers and both roads.
TEST_F(ImpressionPapier, MisesEnPageABandes) {
  struct Cas {
    std::string Nom;
    std::string Document;
    int NbLignes;
    size_t NbPages;
    QSizeF Feuille;
  };
  const Cas cas[] = {{"grand livre", GrandLivre(Rep.Chemin()), 45, 2, A4}, {"annexe", Annexe(Rep.Chemin()), 0, 1, A4.transposed()}};
  for (const Cas& c : cas) {
    const std::string reference = Rep.Chemin() + "/reference.pdf";
    ImprimerDirectement(c.Document, diPDF, reference, c.NbLignes);
    ASSERT_EQ(TaillesPages(reference).size(), c.NbPages) << c.Nom;
    for (const int dpi : {300, 1200})
      for (const TRoute route : {rDirecte, rPrevisualisation}) {
        SCOPED_TRACE(c.Nom + " " + std::to_string(dpi) + " dpi " + NomRoute(route));
        const std::string papier = Rep.Chemin() + "/bandes-" + std::to_string(dpi) + "-" + std::to_string(route) + ".pdf";
        Imprimante(papier, dpi);
        Imprimer(route, c.Document, c.NbLignes);
        EXPECT_EQ(TaillesPages(papier), std::vector<QSizeF>(c.NbPages, c.Feuille));
        for (int n = 1; n <= static_cast<int>(c.NbPages); ++n) {
          const auto attendus = Mots(reference, n);
          const auto lus = Mots(papier, n);
          ASSERT_FALSE(attendus.empty());
          for (const auto& [mot, boites] : attendus) {
            ASSERT_EQ(lus.count(mot), 1u) << mot;
            ASSERT_EQ(lus.at(mot).size(), boites.size()) << mot;
            for (size_t k = 0; k < boites.size(); ++k)
              EXPECT_TRUE(Proche(lus.at(mot)[k], boites[k], UnMillimetre))
                  << n << " " << mot << " : " << Texte(lus.at(mot)[k]) << " au lieu de " << Texte(boites[k]);
          }
        }
        // The square is on the last page: 200 layout units, 200 pixels at 96 dpi on the PDF printer.
        const int derniere = static_cast<int>(c.NbPages);
        const QRect attendu = Noir(reference, derniere, 96);
        EXPECT_NEAR(attendu.width(), 200, 2);
        const QRect carre = Noir(papier, derniere, 96);
        EXPECT_TRUE(Proche(carre, attendu, 96 / 25.4)) << Texte(carre) << " au lieu de " << Texte(attendu);
      }
  }
}

// A recorded page of a report edition is stretched over the printer's page like on any destination, not
// scaled a second time by the printer's resolution.
TEST_F(ImpressionPapier, PageDEditionEtireeSurLaFeuille) {
  QPicture enregistrement;
  {
    QPainter p(&enregistrement);
    p.fillRect(QRect(100, 100, 200, 200), Qt::black);
  }
  enregistrement.setBoundingRect(QRect(0, 0, 794, 1123));
  const TPageQPicture page(enregistrement);
  for (const int dpi : {300, 1200}) {
    const std::string papier = Rep.Chemin() + "/edition-" + std::to_string(dpi) + ".pdf";
    Imprimante(papier, dpi);
    TImprimante& imprimante = ImprimanteGlobale();
    imprimante.BeginDoc(poPortrait, "Balance");
    const TInfosMargesImp m = imprimante.InfosMargesImp();
    page.Dessiner(imprimante.Canevas(), {0, 0, m.Page.Right, m.Page.Bottom});
    imprimante.EndDoc();
    // 200 of 794 units of the page's width over the printer's page width, at 72 dpi.
    const double attendu = 200.0 * m.Page.Right / 794 * 72 / dpi;
    const QRect carre = Noir(papier, 1, 72);
    EXPECT_NEAR(carre.width(), attendu, 1.5) << dpi;
    EXPECT_NEAR(carre.height(), 200.0 * m.Page.Bottom / 1123 * 72 / dpi, 1.5) << dpi;
  }
}

// A workbook that stayed a workbook (its conversion to PDF failed) is printed by the office suite, its macro
// run and unsaved: the printed file is the suite's layout of it, in a job of its own titled for the external
// link, and the spooler is handed back to the program in a new job.
TEST_F(ImpressionPapier, ClasseurImprimeParLaSuite) {
  ASSERT_TRUE(InstallerBureautiqueLibreOffice());
  const auto traiter = TServicesImpressionVRE::TraiterClasseur;
  const auto convertir = TServicesImpressionVRE::ConvertirEnPdf;
  struct TRetour {
    decltype(traiter) Traiter;
    decltype(convertir) Convertir;
    ~TRetour() {
      TServicesImpressionVRE::TraiterClasseur = Traiter;
      TServicesImpressionVRE::ConvertirEnPdf = Convertir;
      DefinirBureautique(nullptr);
    }
  } retour{traiter, convertir};
  // The conversion of the copy (saved) fails; the print of the workbook itself (unsaved) goes to the suite.
  TServicesImpressionVRE::ConvertirEnPdf = [](const std::string&, const std::string&, bool) { return false; };
  TServicesImpressionVRE::TraiterClasseur = [traiter](const std::string& s, const std::vector<TAppelMacro>& m, bool e,
                                                      const std::string& c) { return !e && traiter(s, m, e, c); };
  const std::string ods = Rep.Chemin() + "/bilan.ods";
  ASSERT_EQ(test::EcrireClasseurAMacros(ods), "");
  const std::string papier = Rep.Chemin() + "/papier.pdf";
  Imprimante(papier, 300);
  {
    TImpressionVRE e;
    e.SetFichierSource(ods);
    e.Macro = "Calcul;Bilan;2024";
    e.DestImp = diImprimante;
    e.Imprimer(nullptr, "");
    EXPECT_EQ(e.NbPagesReel(), 1);
  }
  TImprimante& imprimante = ImprimanteGlobale();
  EXPECT_TRUE(imprimante.Printing());
  EXPECT_EQ(imprimante.Title(), TitreApplication() + " (continue après impression état externe)");
  // The new job is not ended here: the file holds the workbook's.
  imprimante.Abort();
  const std::string info = SortieCommande("pdfinfo '" + papier + "'");
  EXPECT_NE(info.find("Title:           Liaison externe"), std::string::npos) << info;
  EXPECT_EQ(TaillesPages(papier), std::vector<QSizeF>{A4});
  const auto mots = Mots(papier, 1);
  EXPECT_EQ(mots.count("Exercice"), 1u);
  EXPECT_EQ(mots.count("[Bilan|2024]"), 1u);
  EXPECT_EQ(SortieCommande("unzip -p '" + ods + "' content.xml").find("2024"), std::string::npos);
  // Without a program-printer job open and outside the spooler's management, no job is left open.
  Imprimante(Rep.Chemin() + "/seul.pdf", 1200);
  {
    TImpressionVRE e;
    e.SetFichierSource(ods);
    e.Macro = "Calcul;Annexe;2025";
    e.GestionSpool = false;
    e.DestImp = diImprimante;
    e.Imprimer(nullptr, "");
  }
  EXPECT_FALSE(imprimante.Printing());
  EXPECT_EQ(Mots(Rep.Chemin() + "/seul.pdf", 1).count("[Annexe|2025]"), 1u);
}
