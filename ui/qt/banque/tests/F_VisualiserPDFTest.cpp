// The summary-sheet viewer offscreen over a real folder of PDF files (written by Qt's PDF writer, drawn by
// poppler): the tree with its counts (a folder with sheets only deeper down), the filter of two words and the
// one beginning with a blank, a file's pages and the zoom typed, saving over an existing file, a folder sent in
// messages of 32 files, a file shown alone, and an empty folder.
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

#include "accounting/bank/FichesSynthese.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/banque/F_VisualiserPDF.h"
#include "ui/qt/paniere/VuePDFPaniere.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Writes small real PDF files into a private folder tree and drives the viewer over them through
// its widgets, as a user would. The fixture points the shared settings at that tree and restores
// them afterwards, so a form must be opened while the fixture is alive. Mail and the file chooser
// are replaced by callbacks on the form, and a scripted operator answers questions and keeps the
// messages for comparison. The last test calls the filter, batching and zoom functions directly,
// without a window.
void EcrirePDF(const fs::path& Fichier, int Pages) {
  fs::create_directories(Fichier.parent_path());
  QPdfWriter w(QString::fromStdString(Fichier.string()));
  QPainter p(&w);
  for (int i = 0; i < Pages; ++i) {
    // The writer already starts on a first page, so a new one is asked for from the second
    // onwards; otherwise the count would be one too high.
    if (i > 0) w.newPage();
    p.drawText(100, 100, QString("Page %1").arg(i + 1));
  }
}

class VisualiserPDF : public ::testing::Test {
protected:
  VisualiserPDF() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    // The process number keeps test programs running at the same time out of each other's folder,
    // and removal clears what an earlier run may have left.
    FRacine = fs::temp_directory_path() / ("fiches_" + std::to_string(getpid()));
    fs::remove_all(FRacine);
    // Both settings are shared by the whole program, so their values are saved before being
    // overwritten and put back by the destructor.
    FEtatAvant = ParametrageCommun().RepEtat;
    FApplisAvant = AppliEnCours();
    ParametrageCommun().RepEtat = (FRacine / "Etats").string();
    AppliEnCours() = {aCompta};
    // This path must match the one the viewer derives from RepEtat and the current application.
    Fiches = FRacine / "Etats" / "Compta" / "Fiches";
    EcrirePDF(Fiches / "Bilan Dupont.pdf", 2);
    EcrirePDF(Fiches / "Compte Martin.pdf", 1);
    EcrirePDF(Fiches / "A" / "B" / "Annexe.pdf", 1);
    // The empty folder and the text file are there to be left out: the expected tree shows
    // neither.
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
    // A std::function rather than auto, because the lambda calls itself through the captured name.
    // Each level adds two blanks, so a sheet two folders down starts with four.
    std::function<void(QTreeWidgetItem*, int)> parcourir = [&](QTreeWidgetItem* N, int Niveau) {
      r.push_back(std::string(Niveau * 2, ' ') + N->text(0).toStdString());
      for (int i = 0; i < N->childCount(); ++i) parcourir(N->child(i), Niveau + 1);
    };
    for (int i = 0; i < F.TreeView->topLevelItemCount(); ++i) parcourir(F.TreeView->topLevelItem(i), 0);
    return r;
  }
  // The text must be the whole label, including the count of a folder, as in "Lots (70)". Gives
  // null when nothing matches, and the first match when several do.
  static QTreeWidgetItem* Noeud(const TFormVisualiserPDF& F, const QString& Texte) {
    const auto n = F.TreeView->findItems(Texte, Qt::MatchExactly | Qt::MatchRecursive);
    return n.isEmpty() ? nullptr : n.first();
  }
  // The field is emptied first because typed keys add to its content; Return then applies the
  // filter.
  static void Filtre(TFormVisualiserPDF& F, const QString& Texte) {
    F.EditFiltre->clear();
    QTest::keyClicks(F.EditFiltre, Texte);
    QTest::keyClick(F.EditFiltre, Qt::Key_Return);
  }

  // Answers mrYes unless a test sets other replies.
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
  // The x and the final 1 are refused, which leaves 900, and that is brought down to the ceiling
  // of 500.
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
  // The same button cancels the filter: two folders and three sheets return, the field is emptied
  // and the button is disabled.
  EXPECT_EQ(Arbre(f).size(), 5u);
  EXPECT_TRUE(f.EditFiltre->text().isEmpty());
  EXPECT_FALSE(f.BoutonFiltrer->isEnabled());
  Filtre(f, "annexe");
  // A folder stays as long as a sheet somewhere below it matches, so A and B are kept for Annexe.
  EXPECT_EQ(Arbre(f), (std::vector<std::string>{"A (1)", "  B (1)", "    Annexe"}));
  QTest::mouseClick(f.BoutonFiltrer, Qt::LeftButton);
  // "bilan" alone would match a sheet, but the leading blank makes the filter exclude them all.
  Filtre(f, " bilan");
  EXPECT_TRUE(Arbre(f).empty());
  EXPECT_TRUE(Reponses->Messages.empty());
}

TEST_F(VisualiserPDF, EnregistrerEtEnvoyer) {
  fs::create_directories(Fiches / "Lots");
  // Numbering from 100 gives F100 to F169, seventy distinct names of equal length.
  for (int i = 0; i < 70; ++i) fs::copy_file(Fiches / "Compte Martin.pdf", Fiches / "Lots" / ("F" + std::to_string(100 + i) + ".pdf"));
  TFormVisualiserPDF f;
  std::vector<size_t> messages;
  // Stands in for the mail program and notes the size of each batch; returning true reports
  // success.
  f.EnvoyerMail = [&](const std::vector<std::string>& Fichiers) {
    messages.push_back(Fichiers.size());
    return true;
  };
  const fs::path cible = FRacine / "copie.pdf";
  // The temporary stream closes at the end of the statement, so the old content is on disk before
  // the viewer looks at the file.
  std::ofstream(cible) << "ancien";
  f.ChoisirFichier = [&](const std::string& Nom) {
    EXPECT_EQ(Nom, "Bilan Dupont.pdf");
    return cible.string();
  };
  ASSERT_TRUE(f.AfficherFeuille("", "", true));
  f.TreeView->setCurrentItem(Noeud(f, "Lots (70)"));
  QTest::mouseClick(f.BoutonMail, Qt::LeftButton);
  // 70 files split into two full batches of 32 and a remainder of 6.
  EXPECT_EQ(messages, (std::vector<size_t>{32, 32, 6}));
  f.TreeView->setCurrentItem(Noeud(f, "Bilan Dupont"));
  QTest::mouseClick(f.BoutonMail, Qt::LeftButton);
  EXPECT_EQ(messages.back(), 1u);
  // Over an existing file: asked, then replaced by the sheet.
  QTest::mouseClick(f.BoutonEnregistrer, Qt::LeftButton);
  EXPECT_EQ(fs::file_size(cible), fs::file_size(Fiches / "Bilan Dupont.pdf"));
  // The exact list also shows that sending a single sheet asks nothing: just the folder prompts a
  // confirmation.
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Vous allez envoyer tous les fichiers du dossier \"Lots\".\rVoulez-vous continuez ?",
                                      "copie.pdf existe déjà. \r\nVoulez-vous le remplacer ?", "Fichier enregistré avec succès !"}));
  // Refused: the file stays as it is.
  Reponses->Reponses = {mrNo};
  std::ofstream(cible) << "ancien";
  QTest::mouseClick(f.BoutonEnregistrer, Qt::LeftButton);
  // Six bytes is the length of "ancien", so the refused copy wrote nothing.
  EXPECT_EQ(fs::file_size(cible), 6u);
}

TEST_F(VisualiserPDF, FichierSeulEtDossierVide) {
  TFormVisualiserPDF f;
  ASSERT_TRUE(f.AfficherFeuille("", (Fiches / "Bilan Dupont.pdf").string(), true));
  // A file given by its path is shown without the tree, from a folder other than the one it came
  // from, where a copy under the same name is found.
  EXPECT_FALSE(f.PanelGauche->isVisible());
  EXPECT_NE(fs::path(f.CheminRepertoire).parent_path(), Fiches);
  EXPECT_TRUE(fs::exists(fs::path(f.CheminRepertoire) / "Bilan Dupont.pdf"));
  EXPECT_EQ(f.LabelFichier->text(), "Bilan Dupont");
  EXPECT_EQ(f.LabelNbPages->text(), "2");
  // The folder holding the copy is removed by the test itself, after the checks that need it.
  fs::remove_all(f.CheminRepertoire);

  // The folder is recreated empty, so it exists but has nothing to show; the viewer then refuses
  // to open and gives a single message.
  fs::remove_all(Fiches);
  fs::create_directories(Fiches);
  TFormVisualiserPDF vide;
  EXPECT_FALSE(vide.AfficherFeuille("", "", true));
  EXPECT_FALSE(vide.isVisible());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune fiche de synthèse au format PDF n'a été trouvée !"});
}

TEST(FichesSynthese, FiltreEtLots) {
  // An empty filter excludes nothing, and every word must be found, whatever its case or order. A
  // leading or doubled blank excludes the name even when the words themselves match.
  const struct {
    std::string Filtre, Nom;
    bool Exclut;
  } cas[] = {{"", "x", false},           {"dupont", "Bilan DUPONT.pdf", false}, {"dupont bilan", "Bilan Dupont", false},
             {"dupont martin", "Bilan Dupont", true}, {" bilan", "Bilan", true},   {"bilan  dupont", "Bilan Dupont", true}};
  for (const auto& c : cas) EXPECT_EQ(FiltreExclut(c.Filtre, c.Nom), c.Exclut) << "[" << c.Filtre << "] " << c.Nom;
  // 64 is exactly twice 32, so no empty third batch may follow; an empty list gives no batch at
  // all.
  EXPECT_EQ(LotsDeFichiers(std::vector<std::string>(64, "f")).size(), 2u);
  EXPECT_TRUE(LotsDeFichiers({}).empty());
  // The percent sign is ignored, text without digits gives 0, and large values stop at 500.
  for (const auto& [texte, zoom] : std::vector<std::pair<std::string, int>>{{"900", 500}, {"75 %", 75}, {"%", 0}, {"99999", 500}})
    EXPECT_EQ(ZoomSaisiSynthese(texte), zoom) << texte;
}

}  // namespace
}  // namespace kel
