// The balance control window offscreen over a compared result: the verdict and advice, the filter on the
// accounts with a difference framed while unfiltered, the masses shown on request, the totals, and the print
// of the differences on the report-edition base read back from its PDF.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/web/qt/F_ControlRecupWeb.h"
#include "dossier/web/qt/F_EditionControlRecupWeb.h"

namespace kel {
namespace {

TControleRecupWeb ControleAvecEcarts() {
  TControleRecupWeb controle;
  controle.Comparer({{"411", "Clients", 150, 0}, {"706", "Ventes", 0, 150}},
                    {{"411", "Clients", 120, 0}, {"706", "Ventes", 0, 150}, {"467", "Web seul", 0, 30}});
  return controle;
}

// The red pixels of the grid's viewport on the horizontal line y, between x0 and x1.
int PixelsRouges(QTableWidget& Grille, int y, int x0, int x1) {
  const QImage image = Grille.viewport()->grab().toImage();
  int n = 0;
  for (int x = x0; x < x1; ++x)
    if (image.pixelColor(x, y) == QColor(Qt::red)) ++n;
  return n;
}

// Runs each form given to it: records what the window under the preview shows at that moment.
class TExecuteurApercu : public IExecuteurModal {
public:
  explicit TExecuteurApercu(TFormControlRecupWeb& Fenetre) : FFenetre(Fenetre) {}
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    PendantFiltre = FFenetre.CheckEcarts->isChecked();
    PendantGrilleActive = FFenetre.Grille->isEnabled();
    PendantLignes = FFenetre.Grille->rowCount();
    PendantLignesTable = FFenetre.kbmMemTableCtrl.RecordCount();
    PendantControlesTable = FFenetre.kbmMemTableCtrl.ControlsDisabled();
    return 2;
  }
  std::vector<std::string> Formes;
  bool PendantFiltre = false, PendantGrilleActive = true, PendantControlesTable = false;
  int PendantLignes = -1, PendantLignesTable = -1;

private:
  TFormControlRecupWeb& FFenetre;
};

TEST(FenetreControlRecupWeb, EcartsFiltresPuisTousLesComptes) {
  TControleRecupWeb controle = ControleAvecEcarts();
  TFormControlRecupWeb f(controle);
  EXPECT_EQ(f.windowTitle().toStdString(), "Contrôle de l'intégration i-Praxova");
  EXPECT_EQ(f.LabelMessage->text().toStdString(), "Le contrôle a décelé des écarts.");
  EXPECT_FALSE(f.LabelConseil->isHidden());
  EXPECT_TRUE(f.CheckEcarts->isChecked());
  EXPECT_TRUE(f.CheckEcarts->isEnabled());
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(0, 0)->text(), "411");
  EXPECT_EQ(f.Grille->item(1, 1)->text(), "Web seul");
  EXPECT_EQ(f.Grille->item(0, 4)->text(), "30,00");
  EXPECT_TRUE(f.Grille->isColumnHidden(5));
  EXPECT_EQ(f.GrilleTotaux->item(0, 0)->text(), "150,00");
  EXPECT_EQ(f.GrilleTotaux->item(2, 2)->text(), "60,00");

  f.CheckMasses->setChecked(true);
  EXPECT_FALSE(f.Grille->isColumnHidden(5));
  EXPECT_EQ(f.Grille->columnWidth(6), 115);
  f.CheckEcarts->setChecked(false);
  EXPECT_EQ(f.Grille->rowCount(), 3);
  EXPECT_FALSE(f.CheckEcarts->isEnabled());
  test::SauverImage(f, "FormControlRecupWeb");

  // Unfiltered, the rows with a balance difference (411 and 467, not 706) are framed in red.
  f.resize(1400, 600);
  f.show();
  QApplication::processEvents();
  const int largeur = f.Grille->columnViewportPosition(10) + f.Grille->columnWidth(10);
  for (int r = 0; r < 3; ++r) {
    const int haut = f.Grille->rowViewportPosition(r);
    const int bas = haut + f.Grille->rowHeight(r) - 2;  // above the grid line
    const bool cadre = f.Grille->item(r, 0)->text() != "706";
    EXPECT_EQ(PixelsRouges(*f.Grille, haut, 0, largeur) > largeur / 2, cadre) << r;
    EXPECT_EQ(PixelsRouges(*f.Grille, bas, 0, largeur) > largeur / 2, cadre) << r;
  }
  // The left edge on the first column, the right one on the last visible column.
  const int milieu = f.Grille->rowViewportPosition(0) + f.Grille->rowHeight(0) / 2;
  const QImage image = f.Grille->viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(0, milieu), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(largeur - 2, milieu), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(f.Grille->columnViewportPosition(1), milieu), QColor(Qt::red));
  f.hide();
}

TEST(FenetreControlRecupWeb, AucunEcart) {
  TControleRecupWeb controle;
  controle.Comparer({{"411", "Clients", 10, 0}}, {{"411", "Clients", 10, 0}});
  TFormControlRecupWeb f(controle);
  EXPECT_EQ(f.LabelMessage->text().toStdString(), "Le contrôle n'a décelé aucun écart.");
  EXPECT_TRUE(f.LabelConseil->isHidden());
  EXPECT_FALSE(f.CheckEcarts->isChecked());
  EXPECT_FALSE(f.CheckEcarts->isEnabled());
  EXPECT_EQ(f.Grille->rowCount(), 1);
  EXPECT_FALSE(f.BitBtnEdition->isEnabled());
}

// The settings and the open firm as the editions read them, without commons: the firm named, no dossier.
struct TContexteEditionTest {
  TContexteEdition Avant = ContexteEdition();
  TContexteEditionTest() {
    TContexteEdition& c = ContexteEdition();
    c.DossierOuvert = [] { return false; };
    c.RaisonSocialeCabinet = [] { return std::string("Cabinet Test"); };
    c.AfficherDateEdition = [] { return true; };
    c.AccesClient = [] { return false; };
    c.AccesCollabComptaEntWeb = [] { return false; };
    c.TypeProgrammeGED = [] { return 0; };
    c.CleChoixImpression = [] { return std::string(); };
    c.NomDocument = [](TMasqueDocument&, const std::string& f, const std::string& t) { return t + " (" + f + ")"; };
  }
  ~TContexteEditionTest() { ContexteEdition() = Avant; }
};

// The output of a command (pdftotext, pdfinfo) run on a file.
std::string Sortie(const std::string& Commande) {
  std::string texte;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen((Commande + " 2>/dev/null").c_str(), "r"), pclose);
  std::array<char, 4096> t;
  size_t n;
  while (f && (n = fread(t.data(), 1, t.size(), f.get())) > 0) texte.append(t.data(), n);
  return texte;
}

// The text of the PDF's pages, page by page (pdftotext parts them with a form feed), each run of blanks as one.
std::vector<std::string> PagesPDF(const std::string& Fichier) {
  std::string texte;
  for (char c : Sortie("pdftotext -layout '" + Fichier + "' -"))
    if (c != ' ' || texte.empty() || texte.back() != ' ') texte += c;
  std::vector<std::string> pages;
  size_t debut = 0;
  for (size_t p = texte.find('\f'); p != std::string::npos; p = texte.find('\f', debut = p + 1))
    pages.push_back(texte.substr(debut, p - debut));
  return pages;
}

// The tops (points from the top of the page) of the words equal to Mot, as pdftotext -bbox places them.
std::vector<double> HautsDuMot(const std::string& Fichier, const std::string& Mot) {
  const std::string boites = Sortie("pdftotext -bbox '" + Fichier + "' -");
  std::vector<double> hauts;
  const std::string fin = ">" + Mot + "</word>";
  for (size_t p = boites.find(fin); p != std::string::npos; p = boites.find(fin, p + 1)) {
    const size_t debut = boites.rfind("<word", p);
    const size_t y = boites.find("yMin=\"", debut);
    if (debut == std::string::npos || y == std::string::npos || y > p) continue;
    hauts.push_back(std::stod(boites.substr(y + 6)));
  }
  return hauts;
}

// The print of the window's comparison table on the report-edition base: only the accounts with a balance
// difference (the table's filter), one A4 portrait page, the date and time in the header and again at the
// foot beside the page number, the column totals and the table of the masses of both sides.
TEST(FenetreControlRecupWeb, EditionDesSeulsComptesEnEcart) {
  TControleRecupWeb controle;
  // 411 differs in balance, 512 only in its masses (not printed), 467 is found only on the web.
  controle.Comparer({{"411", "Clients", 150, 0}, {"512", "Banque", 80, 20}, {"706", "Ventes", 0, 150}},
                    {{"411", "Clients", 120.5, 0}, {"512", "Banque", 70, 10}, {"706", "Ventes", 0, 150},
                     {"467", "Web seul", 0, 30}});
  TContexteEditionTest contexte;
  TFormControlRecupWeb f(controle);
  ASSERT_TRUE(f.kbmMemTableCtrl.Filtered());
  TFormEditionControlRecupWeb edition;
  EXPECT_EQ(edition.windowTitle().toStdString(), "Contrôle de l'intégration iVolta");
  EXPECT_EQ(edition.FctCode, "TDOS");
  edition.SetKbmMemTableCtrl(&f.kbmMemTableCtrl);
  EXPECT_EQ(edition.Rapport().DataSet, &f.kbmMemTableCtrl);
  const std::string pdf = (std::filesystem::temp_directory_path() / "controle-recup-web.pdf").string();
  for (int passe = 0; passe < 2; ++passe) {  // a second layout starts its totals again
    SCOPED_TRACE(passe);
    ExporterQuickRepPDF(edition.Rapport(), pdf);
    // One A4 page, upright.
    const std::string infos = Sortie("pdfinfo '" + pdf + "'");
    const size_t nombre = infos.find("Pages:"), taille = infos.find("Page size:");
    ASSERT_NE(nombre, std::string::npos) << infos;
    ASSERT_NE(taille, std::string::npos) << infos;
    EXPECT_EQ(std::stoi(infos.substr(nombre + 6)), 1);
    double largeur = 0, hauteur = 0;
    ASSERT_EQ(std::sscanf(infos.c_str() + taille + 10, "%lf x %lf", &largeur, &hauteur), 2) << infos;
    EXPECT_NEAR(largeur, 595, 2);
    EXPECT_NEAR(hauteur, 842, 2);
    const std::vector<std::string> pages = PagesPDF(pdf);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* attendu :
         {"Contrôle de l'intégration i-Praxova", "KEL Compta i-Volta", "Compte Intitulé Solde Solde Ecart",
          "411 Clients 150,00 120,50 29,50", "467 Web seul 0,00 -30,00 30,00", "Totaux 150,00 90,50 59,50",
          "KEL Compta i-Volta Ecarts", "Total débit 150,00 120,50 29,50", "Total crédit 0,00 30,00 -30,00",
          "Solde 150,00 90,50 59,50", "Cabinet Test", "Page - 1"})
      EXPECT_NE(pages[0].find(attendu), std::string::npos) << attendu << "\n" << pages[0];
    for (const char* absent : {"Banque", "Ventes"}) EXPECT_EQ(pages[0].find(absent), std::string::npos) << absent;
    EXPECT_EQ(edition.Totaux().Ecart, Currency::DepuisDouble(59.5));
    // The edition date: once at the top of the page, once at its foot.
    const std::vector<double> dates = HautsDuMot(pdf, DateToStr(Now()));
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_LT(dates[0], 60);
    EXPECT_GT(dates[1], 780);
  }
  std::filesystem::remove(pdf);
}

TEST(FenetreControlRecupWeb, EditionFiltreLeTempsDeLApercuPuisRendLaGrille) {
  TContexteEditionTest contexte;
  TControleRecupWeb controle = ControleAvecEcarts();
  TFormControlRecupWeb f(controle);
  f.CheckEcarts->setChecked(false);
  ASSERT_EQ(f.Grille->rowCount(), 3);
  auto executeur = std::make_shared<TExecuteurApercu>(f);
  KELModal::DefinirExecuteur(executeur);
  ASSERT_TRUE(f.BitBtnEdition->isEnabled());
  f.BitBtnEdition->click();
  KELModal::DefinirExecuteur(nullptr);
  ASSERT_EQ(executeur->Formes.size(), 1u);
  EXPECT_TRUE(executeur->PendantFiltre);
  EXPECT_FALSE(executeur->PendantGrilleActive);
  EXPECT_EQ(executeur->PendantLignes, 2);
  EXPECT_EQ(executeur->PendantLignesTable, 2);
  EXPECT_TRUE(executeur->PendantControlesTable);
  // Back as it was: unfiltered, the box disabled, every account shown.
  EXPECT_FALSE(f.kbmMemTableCtrl.Filtered());
  EXPECT_FALSE(f.kbmMemTableCtrl.ControlsDisabled());
  EXPECT_EQ(f.kbmMemTableCtrl.RecordCount(), 3);
  EXPECT_FALSE(f.CheckEcarts->isChecked());
  EXPECT_FALSE(f.CheckEcarts->isEnabled());
  EXPECT_TRUE(f.Grille->isEnabled());
  EXPECT_EQ(f.Grille->rowCount(), 3);
}

}  // namespace
}  // namespace kel
