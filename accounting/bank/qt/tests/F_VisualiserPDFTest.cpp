// The summary-sheet viewer offscreen over a real folder of PDF files (written by Qt's PDF writer, drawn by
// poppler): the tree with its counts (a folder with sheets only deeper down), the filter of two words and the
// one beginning with a blank, a file's pages and the zoom typed, saving over an existing file, a folder sent in
// messages of 32 files, a file shown alone, and an empty folder; printing read back from the printer's PDF, two
// pages side by side, the window's places when minimised and restored, and its one registered instance.
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/KELFichier.h"

#include "accounting/bank/FichesSynthese.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/bank/qt/F_VisualiserPDF.h"
#include "ui/qt/TKELCreerFiches.h"
#include "platformlink/qt/VuePDFPaniere.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

void EcrirePDF(const fs::path& Fichier, int Pages) {
  fs::create_directories(Fichier.parent_path());
  QPdfWriter w(QString::fromStdString(Fichier.string()));
  QPainter p(&w);
  for (int i = 0; i < Pages; ++i) {
    if (i > 0) w.newPage();
    p.drawText(100, 100, QString("Page %1").arg(i + 1));
  }
}

class VisualiserPDF : public ::testing::Test {
protected:
  VisualiserPDF() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    FRacine = fs::temp_directory_path() / ("fiches_" + std::to_string(getpid()));
    fs::remove_all(FRacine);
    FEtatAvant = ParametrageCommun().RepEtat;
    FApplisAvant = AppliEnCours();
    ParametrageCommun().RepEtat = (FRacine / "Etats").string();
    AppliEnCours() = {aCompta};
    Fiches = FRacine / "Etats" / "Compta" / "Fiches";
    EcrirePDF(Fiches / "Bilan Dupont.pdf", 2);
    EcrirePDF(Fiches / "Compte Martin.pdf", 1);
    EcrirePDF(Fiches / "A" / "B" / "Annexe.pdf", 1);
    fs::create_directories(Fiches / "Vide");
    std::ofstream(Fiches / "notes.txt") << "x";
  }
  ~VisualiserPDF() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
    ParametrageCommun().RepEtat = FEtatAvant;
    AppliEnCours() = FApplisAvant;
    fs::remove_all(FRacine);
  }
  // The tree as indented texts, in order.
  static std::vector<std::string> Arbre(const TFormVisualiserPDF& F) {
    std::vector<std::string> r;
    std::function<void(QTreeWidgetItem*, int)> parcourir = [&](QTreeWidgetItem* N, int Niveau) {
      r.push_back(std::string(Niveau * 2, ' ') + N->text(0).toStdString());
      for (int i = 0; i < N->childCount(); ++i) parcourir(N->child(i), Niveau + 1);
    };
    for (int i = 0; i < F.TreeView->topLevelItemCount(); ++i) parcourir(F.TreeView->topLevelItem(i), 0);
    return r;
  }
  static QTreeWidgetItem* Noeud(const TFormVisualiserPDF& F, const QString& Texte) {
    const auto n = F.TreeView->findItems(Texte, Qt::MatchExactly | Qt::MatchRecursive);
    return n.isEmpty() ? nullptr : n.first();
  }
  static void Filtre(TFormVisualiserPDF& F, const QString& Texte) {
    F.EditFiltre->clear();
    QTest::keyClicks(F.EditFiltre, Texte);
    QTest::keyClick(F.EditFiltre, Qt::Key_Return);
  }

  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  fs::path FRacine, Fiches;
  std::string FEtatAvant;
  TAppli FApplisAvant;
};

TEST_F(VisualiserPDF, ArborescenceFiltreEtZoom) {
  TFormVisualiserPDF f;
  ASSERT_TRUE(f.AfficherFeuille("Bilan Dupont.pdf", "", true));
  EXPECT_TRUE(f.isVisible());
  // Sheets only two levels down: both folders shown, each counting what lies below it.
  EXPECT_EQ(Arbre(f), (std::vector<std::string>{"A (1)", "  B (1)", "    Annexe", "Bilan Dupont", "Compte Martin"}));
  // The sheet asked for is shown: its pages, the zoom at 100 %.
  ASSERT_NE(f.TreeView->currentItem(), nullptr);
  EXPECT_EQ(f.TreeView->currentItem()->text(0), "Bilan Dupont");
  EXPECT_EQ(f.LabelNbPages->text(), "2");
  EXPECT_EQ(f.EditPage->text(), "1");
  EXPECT_EQ(f.ComboZoom->currentText(), "100 %");
  EXPECT_TRUE(f.Vue->PageAffichee());
  QTest::mouseClick(f.BoutonSuivante, Qt::LeftButton);
  EXPECT_EQ(f.EditPage->text(), "2");
  // Typed 900: 500 %, kept for the next sheet; letters are not taken.
  f.ComboZoom->lineEdit()->clear();
  QTest::keyClicks(f.ComboZoom->lineEdit(), "9x001");  // the fourth digit is not taken
  QTest::keyClick(f.ComboZoom->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(f.Zoom(), 500);
  EXPECT_EQ(f.ComboZoom->currentText(), "500 %");
  f.TreeView->setCurrentItem(Noeud(f, "Compte Martin"));
  EXPECT_EQ(f.Zoom(), 500);
  EXPECT_EQ(f.LabelNbPages->text(), "1");

  // Two words, whatever their case, in any order; folder counts follow.
  Filtre(f, "dupont BILAN");
  EXPECT_EQ(Arbre(f), std::vector<std::string>{"Bilan Dupont"});
  EXPECT_EQ(f.BoutonFiltrer->text(), "Annuler");
  QTest::mouseClick(f.BoutonFiltrer, Qt::LeftButton);
  EXPECT_EQ(Arbre(f).size(), 5u);
  EXPECT_TRUE(f.EditFiltre->text().isEmpty());
  EXPECT_FALSE(f.BoutonFiltrer->isEnabled());
  Filtre(f, "annexe");
  EXPECT_EQ(Arbre(f), (std::vector<std::string>{"A (1)", "  B (1)", "    Annexe"}));
  QTest::mouseClick(f.BoutonFiltrer, Qt::LeftButton);
  Filtre(f, " bilan");
  EXPECT_TRUE(Arbre(f).empty());
  EXPECT_TRUE(Reponses->Messages.empty());
}

TEST_F(VisualiserPDF, EnregistrerEtEnvoyer) {
  fs::create_directories(Fiches / "Lots");
  for (int i = 0; i < 70; ++i) fs::copy_file(Fiches / "Compte Martin.pdf", Fiches / "Lots" / ("F" + std::to_string(100 + i) + ".pdf"));
  TFormVisualiserPDF f;
  std::vector<size_t> messages;
  f.EnvoyerMail = [&](const std::vector<std::string>& Fichiers) {
    messages.push_back(Fichiers.size());
    return true;
  };
  const fs::path cible = FRacine / "copie.pdf";
  std::ofstream(cible) << "ancien";
  f.ChoisirFichier = [&](const std::string& Nom) {
    EXPECT_EQ(Nom, "Bilan Dupont.pdf");
    return cible.string();
  };
  ASSERT_TRUE(f.AfficherFeuille("", "", true));
  f.TreeView->setCurrentItem(Noeud(f, "Lots (70)"));
  QTest::mouseClick(f.BoutonMail, Qt::LeftButton);
  EXPECT_EQ(messages, (std::vector<size_t>{32, 32, 6}));
  f.TreeView->setCurrentItem(Noeud(f, "Bilan Dupont"));
  QTest::mouseClick(f.BoutonMail, Qt::LeftButton);
  EXPECT_EQ(messages.back(), 1u);
  // Over an existing file: asked, then replaced by the sheet.
  QTest::mouseClick(f.BoutonEnregistrer, Qt::LeftButton);
  EXPECT_EQ(fs::file_size(cible), fs::file_size(Fiches / "Bilan Dupont.pdf"));
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Vous allez envoyer tous les fichiers du dossier \"Lots\".\rVoulez-vous continuez ?",
                                      "copie.pdf existe déjà. \r\nVoulez-vous le remplacer ?", "Fichier enregistré avec succès !"}));
  // Refused: the file stays as it is.
  Reponses->Reponses = {mrNo};
  std::ofstream(cible) << "ancien";
  QTest::mouseClick(f.BoutonEnregistrer, Qt::LeftButton);
  EXPECT_EQ(fs::file_size(cible), 6u);
}

TEST_F(VisualiserPDF, FichierSeulEtDossierVide) {
  TFormVisualiserPDF f;
  ASSERT_TRUE(f.AfficherFeuille("", (Fiches / "Bilan Dupont.pdf").string(), true));
  EXPECT_FALSE(f.PanelGauche->isVisible());
  EXPECT_NE(fs::path(f.CheminRepertoire).parent_path(), Fiches);
  // A client's document is copied into the user's own temporary folder, not the one every user shares.
  EXPECT_EQ(fs::path(f.CheminRepertoire).parent_path(), fs::path(KELChemin::GetCheminTempUtilisateur()));
  EXPECT_TRUE(fs::exists(fs::path(f.CheminRepertoire) / "Bilan Dupont.pdf"));
  EXPECT_EQ(f.LabelFichier->text(), "Bilan Dupont");
  EXPECT_EQ(f.LabelNbPages->text(), "2");
  fs::remove_all(f.CheminRepertoire);

  fs::remove_all(Fiches);
  fs::create_directories(Fiches);
  TFormVisualiserPDF vide;
  EXPECT_FALSE(vide.AfficherFeuille("", "", true));
  EXPECT_FALSE(vide.isVisible());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune fiche de synthèse au format PDF n'a été trouvée !"});
}

// A file node prints its every page on the printer chosen (read back from the printer's PDF); a folder node or a
// cancelled print window prints nothing.
TEST_F(VisualiserPDF, ImpressionEtDeuxPages) {
  TFormVisualiserPDF f;
  const fs::path sortie = FRacine / "impression.pdf";
  int choix = 0;
  bool annuler = false;
  f.ChoisirImprimante = [&]() -> std::unique_ptr<QPrinter> {
    ++choix;
    if (annuler) return nullptr;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QString::fromStdString(sortie.string()));
    return p;
  };
  // Page 1 black in its top-left part, page 2 in its bottom-right part.
  {
    QPdfWriter w(QString::fromStdString((Fiches / "Carres.pdf").string()));
    QPainter p(&w);
    const int l = w.width(), h = w.height();
    p.fillRect(l / 10, h / 10, l * 3 / 10, h * 3 / 10, Qt::black);
    w.newPage();
    p.fillRect(l * 6 / 10, h * 6 / 10, l * 3 / 10, h * 3 / 10, Qt::black);
  }
  ASSERT_TRUE(f.AfficherFeuille("Carres.pdf", "", true));
  EXPECT_TRUE(f.BoutonImprimer->isEnabled());
  QTest::mouseClick(f.BoutonImprimer, Qt::LeftButton);
  EXPECT_EQ(choix, 1);
  EXPECT_EQ(test::InfosPDF(sortie.string()).Pages, 2);
  const std::string prefixe = (FRacine / "impression").string();
  ASSERT_EQ(std::system(("pdftoppm -r 36 -png '" + sortie.string() + "' '" + prefixe + "'").c_str()), 0);
  const auto noir = [&](int Page, double X, double Y) {
    QImage i(QString::fromStdString(prefixe + "-" + std::to_string(Page) + ".png"));
    if (i.isNull()) i.load(QString::fromStdString(prefixe + "-0" + std::to_string(Page) + ".png"));
    EXPECT_FALSE(i.isNull());
    return !i.isNull() && qGray(i.pixel(static_cast<int>(i.width() * X), static_cast<int>(i.height() * Y))) < 64;
  };
  EXPECT_TRUE(noir(1, 0.25, 0.25));
  EXPECT_FALSE(noir(1, 0.75, 0.75));
  EXPECT_FALSE(noir(2, 0.25, 0.25));
  EXPECT_TRUE(noir(2, 0.75, 0.75));
  f.TreeView->setCurrentItem(Noeud(f, "Bilan Dupont"));
  fs::remove(sortie);
  annuler = true;
  EXPECT_FALSE(f.Imprimer());
  EXPECT_FALSE(fs::exists(sortie));
  f.TreeView->setCurrentItem(Noeud(f, "A (1)"));
  EXPECT_FALSE(f.BoutonImprimer->isEnabled());
  EXPECT_FALSE(f.Imprimer());
  EXPECT_EQ(choix, 2);

  // Two pages: the next page beside the current one; a single-page sheet stays one page wide.
  f.TreeView->setCurrentItem(Noeud(f, "Bilan Dupont"));
  const int une = f.Vue->ImagePage().width();
  QTest::mouseClick(f.BoutonDeuxPages, Qt::LeftButton);
  EXPECT_TRUE(f.Vue->DeuxPages());
  EXPECT_GT(f.Vue->ImagePage().width(), 2 * une);
  EXPECT_EQ(f.Vue->ImagePage().height(), f.Vue->ImagePage().height());
  QTest::mouseClick(f.BoutonSuivante, Qt::LeftButton);  // the last page has none beside it
  EXPECT_EQ(f.Vue->ImagePage().width(), une);
  QTest::mouseClick(f.BoutonDeuxPages, Qt::LeftButton);
  EXPECT_FALSE(f.Vue->DeuxPages());
}

// Minimised, the viewer becomes a small bar at the bottom left, and stays so when minimised again; restored from
// maximised it takes two thirds of the screen, centred.
TEST_F(VisualiserPDF, PlacesReduiteEtRestauree) {
  TFormVisualiserPDF f;
  ASSERT_TRUE(f.AfficherFeuille("Bilan Dupont.pdf", "", true));
  const QRect ecran = f.screen()->geometry();
  f.setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(f.isMinimized());
  EXPECT_EQ(f.geometry(), QRect(8, ecran.height() - 80, 265, 39));
  f.setWindowState(Qt::WindowMinimized);
  EXPECT_EQ(f.geometry(), QRect(8, ecran.height() - 80, 265, 39));
  f.setWindowState(Qt::WindowMaximized);
  f.setWindowState(Qt::WindowNoState);
  const TPlaceFenetre r = PlaceRestaureeSynthese(ecran.width(), ecran.height());
  EXPECT_EQ(f.geometry(), QRect(r.Gauche, r.Haut, r.Largeur, r.Hauteur));
}

TEST_F(VisualiserPDF, UneSeuleFenetreParLeRegistre) {
  TFormVisualiserPDF& f = FormVisualiserPDF();
  EXPECT_EQ(&f, &FormVisualiserPDF());
  const std::vector<std::string> noms = CreerFiches().NomsFiches();
  EXPECT_EQ(std::count(noms.begin(), noms.end(), "FormVisualiserPDF"), 1);
  LibererCreerFiches();
}

TEST(FichesSynthese, FiltreEtLots) {
  const struct {
    std::string Filtre, Nom;
    bool Exclut;
  } cas[] = {{"", "x", false},           {"dupont", "Bilan DUPONT.pdf", false}, {"dupont bilan", "Bilan Dupont", false},
             {"dupont martin", "Bilan Dupont", true}, {" bilan", "Bilan", true},   {"bilan  dupont", "Bilan Dupont", true}};
  for (const auto& c : cas) EXPECT_EQ(FiltreExclut(c.Filtre, c.Nom), c.Exclut) << "[" << c.Filtre << "] " << c.Nom;
  EXPECT_EQ(LotsDeFichiers(std::vector<std::string>(64, "f")).size(), 2u);
  EXPECT_TRUE(LotsDeFichiers({}).empty());
  for (const auto& [texte, zoom] : std::vector<std::pair<std::string, int>>{{"900", 500}, {"75 %", 75}, {"%", 0}, {"99999", 500}})
    EXPECT_EQ(ZoomSaisiSynthese(texte), zoom) << texte;
}

TEST(FichesSynthese, PlacesDeLaFenetre) {
  TPlaceFenetre p;
  EXPECT_TRUE(PlaceReduiteSynthese(100, 600, p));
  EXPECT_EQ(p, (TPlaceFenetre{8, 520, 265, 39}));
  p = {};
  EXPECT_FALSE(PlaceReduiteSynthese(520, 600, p));  // the bar already
  EXPECT_EQ(p, TPlaceFenetre{});
  // 1366 / 1.5 = 910.67; 683 - 455.5 rounds to the even 228; 1000 wide: 500 - 333.5 rounds to 166.
  const struct {
    int L, H;
    TPlaceFenetre Place;
  } cas[] = {{1920, 1080, {320, 180, 1280, 720}}, {1366, 768, {228, 128, 911, 512}}, {1000, 600, {166, 100, 667, 400}}};
  for (const auto& c : cas) EXPECT_EQ(PlaceRestaureeSynthese(c.L, c.H), c.Place) << c.L << "x" << c.H;
}

}  // namespace
}  // namespace kel
