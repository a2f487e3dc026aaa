// The preview window and component against the real layout engine, page recorders and PDF printer: the
// PDFs are read back with poppler's and qpdf's tools.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest/QTest>
#include <QCheckBox>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolButton>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "dossier/DataModuleBDDCommun.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/EGestion.h"
#include "reports/U_FormatVRE.h"
#include "reports/U_Tampons.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TPrinterPrevu.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/tests/BaseTamponsTest.h"
#include "reports/tests/U_ImpressionVREOutils.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/TPreview.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormChoixEtats.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "reports/tests/CommandesTest.h"
#include "ui/KELModal.h"

using namespace kel;
using kel::test::SortieCommande;
namespace fs = std::filesystem;

namespace {

int CodeCommande(const std::string& Commande) {
  const int r = std::system((Commande + " >/dev/null 2>&1").c_str());
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// A band layout: a header band with the title and the document-wide page number, a detail band with the
// CODE column.
std::string EcrireEtatTitre(const std::string& Fichier, const std::string& Titre, TOrientationImpression Orientation) {
  TListeBandes bandes;
  std::vector<std::unique_ptr<TCComposant>> enfants;
  for (auto [type, hauteur] : {std::pair{tbHautDePage, 40}, std::pair{tbDetail, 20}}) {
    auto* b = new TCBande;
    b->SetTypeBande(type);
    b->SetBounds({20, 20, 768, 20 + hauteur});
    bandes.Ajoute(b, true);
  }
  auto* label = new TCLabel;
  label->Caption = Titre;
  label->AutoSize = false;
  label->SetBounds({40, bandes.LComposant(1)->Top(), 400, bandes.LComposant(1)->Top() + 20});
  bandes.LComposant(1)->ComposantsEnfants().Ajoute(label);
  enfants.emplace_back(label);
  auto* page = new TCSysteme;
  page->SetCode("PAGE(G)");
  page->TypeChamp = 0;
  page->SetBounds({600, bandes.LComposant(1)->Top(), 700, bandes.LComposant(1)->Top() + 20});
  bandes.LComposant(1)->ComposantsEnfants().Ajoute(page);
  enfants.emplace_back(page);
  auto* code = new TCRubrique;
  code->SetCode("CODE");
  code->TypeChamp = 0;
  code->SetBounds({40, bandes.LComposant(2)->Top(), 300, bandes.LComposant(2)->Top() + 15});
  bandes.LComposant(2)->ComposantsEnfants().Ajoute(code);
  enfants.emplace_back(code);
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(taNormal);
  h.DefinirOrientation(Orientation);
  EnregistrerFeuilleVRE(Fichier, h, bandes, {});
  for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
  return Fichier;
}

class Previsualisation : public ::testing::Test {
protected:
  TRepertoireTemporaire Rep;
  std::vector<std::string> Messages;
  std::vector<std::unique_ptr<TMemTable>> Donnees;
  TParametresPDF ProtectionOrigine = ParametresPDF();
  std::function<std::vector<std::string>()> ImprimantesOrigine = TFormChoixEtats::ListerImprimantes;
  std::function<bool(const std::string&, const TPoliceCanevas*)> EditeurOrigine = TFormPrev::EditerCommentaire;
  std::string ConfigOrigine = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  std::string CheminOrigine = std::getenv("PATH") ? std::getenv("PATH") : "";
  std::string Bilan, Annexe;

  void SetUp() override {
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    ::setenv("XDG_CONFIG_HOME", Rep.Chemin().c_str(), 1);
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    KELModal::ViderReponses();
    TServicesSortieEtats::Reinitialiser();
    ParametresPDF().ChiffrementFichier = true;
    ParametresPDF().ModePDFA = pdfaAucun;
    Bilan = EcrireEtatTitre(Rep.Chemin() + "/bilan.vre", "Bilan actif", poPortrait);
    Annexe = EcrireEtatTitre(Rep.Chemin() + "/annexe.vre", "Annexe légale", poLandscape);
    ObtenirImprimantePDF(nullptr)->DefinirNomFichier(Rep.Chemin() + "/etats.pdf");
    ObtenirImprimantePDF(nullptr)->DefinirMotDePasseUtilisateur("");
  }
  void TearDown() override {
    TFormChoixEtats::ListerImprimantes = ImprimantesOrigine;
    TFormPrev::EditerCommentaire = EditeurOrigine;
    if (ConfigOrigine.empty()) ::unsetenv("XDG_CONFIG_HOME");
    else ::setenv("XDG_CONFIG_HOME", ConfigOrigine.c_str(), 1);
    ::setenv("PATH", CheminOrigine.c_str(), 1);
    KELMacro::Liberer();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    KELModal::ViderReponses();
    TServicesSortieEtats::Reinitialiser();
    ParametresPDF() = ProtectionOrigine;
    ObtenirImprimantePDF(nullptr)->DefinirMotDePasseUtilisateur("");
    FinaliserImprimantesUI();
  }
  // Each loaded document reads Lignes rows of its own.
  void Alimenter(TFormPrev& F, std::vector<int> Lignes) {
    F.SurApresChargementEtat = [this, Lignes](TFormPrev& M) {
      const int n = Lignes.at(static_cast<size_t>(M.NumeroEtat()));
      std::vector<std::vector<std::string>> l;
      for (int i = 1; i <= n; ++i) l.push_back({"Compte " + std::to_string(i)});
      Donnees.push_back(std::make_unique<TMemTable>());
      test::RemplirDonnees(*Donnees.back(), l);
      M.ListeImpressionVRE().Elements(M.NumeroEtat()).IVRE->SetDonnees(Donnees.back().get());
    };
  }
  void Lister(TFormPrev& F) {
    F.ListeEtats = {Bilan, Annexe};
    F.NomEtats = {"Bilan", "Annexe"};
    F.AfficherProgression = false;
  }
  static std::vector<std::string> Signets(const std::string& Fichier, const std::string& MotDePasse = "") {
    QPDF pdf;
    pdf.processFile(Fichier.c_str(), MotDePasse.empty() ? nullptr : MotDePasse.c_str());
    QPDFOutlineDocumentHelper plan(pdf);
    std::vector<std::string> r;
    for (auto& o : plan.getTopLevelOutlines()) r.push_back(o.getTitle());
    return r;
  }
};

}  // namespace

TEST_F(Previsualisation, PaginationNavigationEtSaisies) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {3, 120});
  ASSERT_TRUE(f.ChargerLesEtats());
  // The pagination renders for no screen: the window's bar stays out of it.
  f.KelProgressBar->setMaximum(0);
  EXPECT_EQ(f.Paginer(false), riDocImprimes);
  EXPECT_TRUE(f.PaginationEffectuee);
  EXPECT_EQ(f.KelProgressBar->maximum(), 0);
  const int pagesAnnexe = f.NbPages(1);
  ASSERT_GT(pagesAnnexe, 1);
  EXPECT_EQ(f.NbPages(0), 1);
  EXPECT_EQ(f.NumeroPage(1), 2);
  EXPECT_THROW(f.NumeroPage(2), EMoteurImpression);
  EXPECT_FALSE(f.Etiquette(0).isNull());
  EXPECT_FALSE(f.Etiquette(1).isNull());
  // Shown after pagination: the thumbnail panel, one cell per document, a click on one selects it.
  f.show();
  EXPECT_FALSE(f.PanelGauche->isHidden());
  ASSERT_NE(f.DrawGridEtiquette->item(0, 0), nullptr);
  EXPECT_EQ(f.DrawGridEtiquette->item(0, 0)->text().toStdString(), "1 - 1 page(s)");
  EXPECT_FALSE(f.DrawGridEtiquette->grab().isNull());
  const int colonnes = f.DrawGridEtiquette->columnCount();
  f.SelectionVignette(1 % colonnes, 1 / colonnes);
  EXPECT_EQ(f.NumeroEtat(), 1);
  // The documents tab widens the panel a column at a time, folds it back at four, and opens it again.
  std::vector<int> largeurs;
  for (int clic = 0; clic < 5 && (largeurs.empty() || largeurs.back() != 31); ++clic) {
    f.ClicOngletDocuments();
    QCoreApplication::processEvents();
    largeurs.push_back(f.PanelGauche->width());
  }
  ASSERT_GE(largeurs.size(), 2u);
  EXPECT_EQ(largeurs.front(), 170 + 111);
  EXPECT_EQ(largeurs.back(), 31);
  EXPECT_TRUE(std::is_sorted(largeurs.begin(), largeurs.end() - 1));
  f.ClicOngletDocuments();
  QCoreApplication::processEvents();
  EXPECT_EQ(f.PanelGauche->width(), 170);
  f.hide();

  // A rendering for the screen drives the bar over the document's rows, and hides it when done.
  ASSERT_TRUE(f.SelectionnerEtat(1, true));
  EXPECT_EQ(f.KelProgressBar->maximum(), 120);
  EXPECT_TRUE(f.KelProgressBar->isHidden());
  EXPECT_EQ(f.EditNbDoc->text().toStdString(), "2");
  f.EditPage->setText("250");
  f.ValiderEditPage();
  EXPECT_EQ(f.EditPage->text().toInt(), pagesAnnexe);
  EXPECT_EQ(f.Preview().PageNumber(), pagesAnnexe);
  // The last page of the last document: Next stays.
  f.PageSuivante();
  EXPECT_EQ(f.NumeroEtat(), 1);
  EXPECT_EQ(f.Preview().PageNumber(), pagesAnnexe);
  f.EditPage->setText("1.5");
  f.ValiderEditPage();
  EXPECT_EQ(f.EditPage->text().toStdString(), "1");
  EXPECT_EQ(Messages, std::vector<std::string>{"Entier incorrect !"});
  f.EditNbDoc->setText("");
  f.ValiderEditNbDoc();
  EXPECT_EQ(f.EditNbDoc->text().toStdString(), "2");
  // Page 1 of the second document: Previous goes to the last page of the first one.
  f.PagePrecedente();
  EXPECT_EQ(f.NumeroEtat(), 0);
  f.PremierEtat();
  f.PagePrecedente();
  EXPECT_EQ(f.NumeroEtat(), 0);
  EXPECT_EQ(f.Preview().PageNumber(), 1);
  f.DernierEtat();
  EXPECT_EQ(f.NumeroEtat(), 1);
  EXPECT_EQ(f.Preview().PageNumber(), pagesAnnexe);

  // Unticking a document: it takes no number, and with the pagination box the others skip it.
  int selection = -1;
  f.SurSelectionEtat = [&](TFormPrev&, int n) { selection = n; };
  f.SelectionnerEtat(0, true);
  f.CheckBoxConserver->click();
  EXPECT_EQ(selection, 0);
  EXPECT_FALSE(f.ListeImpressionVRE().ImprimerEtat(0));
  EXPECT_EQ(f.NumeroPage(0), 0);
  EXPECT_EQ(f.NumeroPage(1), 2);
  f.FormChoixEtats().CheckBoxPaginerSelection->setChecked(true);
  EXPECT_EQ(f.NumeroPage(1), 1);
  // The print button with outputs fixed in advance and no document ticked.
  f.ChoixAutoImpression = {cuiPDF};
  f.CheckBoxConserver->setChecked(false);
  f.SelectionnerEtat(1, true);
  f.CheckBoxConserver->click();
  f.ClicImprimer();
  EXPECT_EQ(Messages.back(), "Aucun document n'a été sélectionné !");

  // The page takes the keyboard when the mouse passes over it, except during a review.
  f.show();
  QApplication::setActiveWindow(&f);
  for (const bool revision : {true, false}) {
    f.EstEnRevision = revision;
    f.EditPage->setFocus();
    QMouseEvent passage(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Preview().PageZoom(), &passage);
    EXPECT_EQ(f.Preview().hasFocus(), !revision) << revision;
  }
  f.hide();
}

// The user widens the thumbnail panel by dragging its splitter: the grid takes a second column; dragged back
// to the far left, the panel stops at its folded width.
TEST_F(Previsualisation, SeparateurDuPanneauDesVignettes) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {3, 3});
  ASSERT_TRUE(f.ChargerLesEtats());
  ASSERT_EQ(f.Paginer(false), riDocImprimes);
  f.resize(900, 600);
  f.show();
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  auto* separateur = f.findChild<QSplitter*>("Splitter");
  ASSERT_NE(separateur, nullptr);
  EXPECT_EQ(f.PanelGauche->width(), 170);
  EXPECT_EQ(f.DrawGridEtiquette->columnCount(), 1);
  QWidget* poignee = separateur->handle(1);
  ASSERT_NE(poignee, nullptr);
  ASSERT_TRUE(poignee->isVisible());
  auto glisser = [&](int Dx) {
    const QPoint depart = poignee->rect().center();
    QTest::mousePress(poignee, Qt::LeftButton, Qt::NoModifier, depart);
    QTest::mouseMove(poignee, depart + QPoint(Dx, 0));
    QTest::mouseRelease(poignee, Qt::LeftButton, Qt::NoModifier, depart + QPoint(Dx, 0));
  };
  glisser(120);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.DrawGridEtiquette->columnCount() == 2; }, 2000));
  EXPECT_EQ(f.DrawGridEtiquette->rowCount(), 1);
  EXPECT_GT(f.PanelGauche->width(), 170 + 100);
  glisser(-800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.PanelGauche->width() == 31; }, 2000));
  EXPECT_EQ(f.DrawGridEtiquette->columnCount(), 1);
  // From folded, a click on the documents tab opens the panel again.
  f.ClicOngletDocuments();
  EXPECT_EQ(f.PanelGauche->width(), 170);
  f.hide();
}

// A click on a thumbnail shows that document from its first page; a click on the thumbnail already chosen
// leaves the page shown and its number as they are.
TEST_F(Previsualisation, VignetteChoisieALaSouris) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {3, 120});
  ASSERT_TRUE(f.ChargerLesEtats());
  ASSERT_EQ(f.Paginer(false), riDocImprimes);
  ASSERT_TRUE(f.SelectionnerEtat(0, true));
  f.resize(900, 700);
  f.show();
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  ASSERT_EQ(f.DrawGridEtiquette->columnCount(), 1);
  auto cliquer = [&](int Ligne) {
    const QRect r = f.DrawGridEtiquette->visualRect(f.DrawGridEtiquette->model()->index(Ligne, 0));
    QTest::mouseClick(f.DrawGridEtiquette->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  };
  cliquer(1);
  EXPECT_EQ(f.NumeroEtat(), 1);
  EXPECT_EQ(f.EditPage->text().toStdString(), "1");
  f.PageSuivante();
  ASSERT_EQ(f.Preview().PageNumber(), 2);
  cliquer(1);
  EXPECT_EQ(f.NumeroEtat(), 1);
  EXPECT_EQ(f.EditPage->text().toStdString(), "2");
  EXPECT_EQ(f.Preview().PageNumber(), 2);
  cliquer(0);
  EXPECT_EQ(f.NumeroEtat(), 0);
  EXPECT_EQ(f.EditNbDoc->text().toStdString(), "1");
  EXPECT_EQ(f.EditPage->text().toStdString(), "1");
  f.hide();
}

// Choosing another document says "Chargement en cours..." on the status bar before the rendering starts, and
// clears it once the layout document is shown.
TEST_F(Previsualisation, ChargementAnnonceAvantLeRendu) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {3, 3});
  ASSERT_TRUE(f.ChargerLesEtats());
  ASSERT_TRUE(f.SelectionnerEtat(0, true));
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  struct TPeintures : QObject {
    std::vector<std::string> Textes;
    bool eventFilter(QObject* O, QEvent* E) override {
      if (E->type() == QEvent::Paint) Textes.push_back(static_cast<QLabel*>(O)->text().toStdString());
      return false;
    }
  } peintures;
  f.StatusBar->installEventFilter(&peintures);
  std::vector<std::string> avantRendu;
  f.SurAvantImprimerEtat = [&](TFormPrev&) { avantRendu = peintures.Textes; };
  ASSERT_TRUE(f.SelectionnerEtat(1, false));
  EXPECT_NE(std::find(avantRendu.begin(), avantRendu.end(), "Chargement en cours..."), avantRendu.end());
  EXPECT_EQ(f.StatusBar->text().toStdString(), "");
  f.StatusBar->removeEventFilter(&peintures);
  f.hide();
}

// Around a page smaller than the view, the view is grey.
TEST_F(Previsualisation, FondGrisAutourDeLaPage) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {3, 3});
  ASSERT_TRUE(f.ChargerLesEtats());
  ASSERT_TRUE(f.SelectionnerEtat(0, true));
  f.resize(900, 600);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Preview().SetZoom(10);
  QCoreApplication::processEvents();
  const QImage vue = f.Preview().viewport()->grab().toImage();
  ASSERT_FALSE(vue.isNull());
  EXPECT_EQ(vue.pixelColor(2, 2), QColor(128, 128, 128));
  EXPECT_EQ(vue.pixelColor(vue.width() - 3, vue.height() - 3), QColor(128, 128, 128));
  f.hide();
}

TEST_F(Previsualisation, RienACharger) {
  TFormPrev f;
  f.AfficherProgression = false;
  EXPECT_FALSE(f.ChargerLesEtats());
  try {
    f.ClicImprimer();
    FAIL();
  } catch (const EMoteurImpression& e) {
    EXPECT_EQ(e.CodeErreur(), ceRienAImprimer);
  }
  // Without an operator the selection dialog answers Cancel: no output.
  Lister(f);
  Alimenter(f, {2, 2});
  ASSERT_TRUE(f.ChargerLesEtats());
  fs::remove(Rep.Chemin() + "/etats.pdf");
  EXPECT_EQ(f.Imprimer(), riRienAImprimer);
  EXPECT_FALSE(fs::exists(Rep.Chemin() + "/etats.pdf"));
  // A refresh loads the documents again and shows the first one.
  f.SelectionnerEtat(1, true);
  TImpressionVRE* avant = f.ListeImpressionVRE().Elements(0).IVRE;
  f.RafraichirEtats();
  EXPECT_EQ(f.ListeImpressionVRE().Count(), 2);
  EXPECT_NE(f.ListeImpressionVRE().Elements(0).IVRE, avant);
  EXPECT_EQ(f.NumeroEtat(), 0);
  EXPECT_EQ(f.StaticTextNbDoc->text().toStdString(), "2");
}

TEST_F(Previsualisation, UnPDFPourUnePageEnPortraitEtUneEnPaysage) {
  TPrevisualisation p;
  p.SetAfficherProgression(false);
  p.Pagination = true;
  p.AjouterEtat("Bilan", Bilan);
  p.AjouterEtat("Annexe", Annexe + ";DB_TEMP;TMP_REGROUP");
  Alimenter(p.Moniteur(), {3, 3});
  p.Moniteur().SurApresChargementEtat = [suivant = p.Moniteur().SurApresChargementEtat](TFormPrev& M) {
    suivant(M);
    // The alias and table of the entry are the document's data access.
    if (M.NumeroEtat() == 1) {
      EXPECT_EQ(M.ListeImpressionVRE().Elements(1).IVRE->Header().Table(), "TMP_REGROUP");
    }
  };
  std::vector<std::string> mots;
  p.Moniteur().SurDefinirMotDePasse = [&](TFormPrev&, const std::string& Fichier, std::string&) { mots.push_back(Fichier); };
  EXPECT_EQ(p.ImprimerPDF(false), riDocImprimes);
  EXPECT_TRUE(p.ChoixAutoImpression().Vide());
  EXPECT_EQ(mots, std::vector<std::string>{"etats.pdf"});
  const std::string fichier = Rep.Chemin() + "/etats.pdf";
  const std::string info = SortieCommande("pdfinfo -f 1 -l 2 '" + fichier + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  595.5 x 843 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  843 x 595.5 pts"), std::string::npos) << info;
  EXPECT_EQ(Signets(fichier), (std::vector<std::string>{"Bilan", "Annexe"}));
  const std::string texte = SortieCommande("pdftotext '" + fichier + "' -");
  EXPECT_NE(texte.find("Bilan actif"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Annexe légale"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Compte 3"), std::string::npos) << texte;
  // Paginated first, the document-wide page numbers run on from one document to the next.
  EXPECT_NE(SortieCommande("pdftotext -f 1 -l 1 '" + fichier + "' -").find("\n1\n"), std::string::npos);
  EXPECT_NE(SortieCommande("pdftotext -f 2 -l 2 '" + fichier + "' -").find("\n2\n"), std::string::npos);
  // The firm's protection without password: enciphered, opened without one.
  EXPECT_EQ(CodeCommande("qpdf --requires-password '" + fichier + "'"), 3);
  // Not paginated, each document counts from its own first page (never from 0).
  p.Pagination = false;
  EXPECT_EQ(p.ImprimerPDF(false), riDocImprimes);
  EXPECT_NE(SortieCommande("pdftotext -f 1 -l 1 '" + fichier + "' -").find("\n1\n"), std::string::npos);
  EXPECT_NE(SortieCommande("pdftotext -f 2 -l 2 '" + fichier + "' -").find("\n1\n"), std::string::npos);
  mots.clear();

  // A password given by the caller; then a firm on PDF/A, which a password takes out of PDF/A.
  p.Moniteur().SurDefinirMotDePasse = [](TFormPrev&, const std::string&, std::string& m) { m = "  secret "; };
  EXPECT_EQ(p.ImprimerPDF(false), riDocImprimes);
  EXPECT_EQ(CodeCommande("qpdf --requires-password '" + fichier + "'"), 0);
  EXPECT_EQ(CodeCommande("qpdf --password=secret --check '" + fichier + "'"), 0);
  EXPECT_EQ(Signets(fichier, "secret").size(), 2u);
  ParametresPDF().ModePDFA = pdfa3B;
  EXPECT_EQ(p.ImprimerPDF(false), riDocImprimes);
  EXPECT_EQ(CodeCommande("qpdf --requires-password '" + fichier + "'"), 0);
  p.Moniteur().SurDefinirMotDePasse = nullptr;
  EXPECT_EQ(p.ImprimerPDF(false), riDocImprimes);
  EXPECT_EQ(CodeCommande("qpdf --requires-password '" + fichier + "'"), 2);
  EXPECT_NE(SortieCommande("pdfinfo -meta '" + fichier + "'").find("pdfaid:part"), std::string::npos);
  EXPECT_EQ(CodeCommande("qpdf --check '" + fichier + "'"), 0);
  QPDF archive;
  archive.processFile(fichier.c_str());
  EXPECT_FALSE(archive.isEncrypted());
  ASSERT_TRUE(archive.getRoot().getKey("/OutputIntents").isArray());
  EXPECT_EQ(archive.getRoot().getKey("/OutputIntents").getArrayItem(0).getKey("/S").getName(), "/GTS_PDFA1");
  EXPECT_EQ(Signets(fichier).size(), 2u);
}

TEST_F(Previsualisation, DocumentsDissociesDansExportPDF) {
  const fs::path dossier = fs::path(KELChemin::GetCheminTempUtilisateur()) / "ExportPDF";
  fs::create_directories(dossier);
  std::ofstream(dossier / "ancien.pdf") << "x";
  TPrevisualisation p;
  p.SetAfficherProgression(false);
  p.AjouterEtat("Comptes/Bilan", Bilan);
  p.AjouterEtat("Annexe", Annexe);
  Alimenter(p.Moniteur(), {3, 3, 3, 3});
  std::vector<std::string> mots;
  p.Moniteur().SurDefinirMotDePasse = [&](TFormPrev&, const std::string& Fichier, std::string&) { mots.push_back(Fichier); };
  for (int passe = 0; passe < 2; ++passe) {  // a second run over the files of the first
    EXPECT_EQ(p.ImprimerPDF(true), riDocImprimes);
    std::vector<std::string> fichiers;
    for (const auto& f : fs::directory_iterator(dossier)) fichiers.push_back(f.path().filename().string());
    std::sort(fichiers.begin(), fichiers.end());
    EXPECT_EQ(fichiers, (std::vector<std::string>{"1-Bilan.pdf", "2-Annexe.pdf"}));
    EXPECT_NE(SortieCommande("pdfinfo '" + (dossier / "2-Annexe.pdf").string() + "'").find("Pages:           1"), std::string::npos);
    EXPECT_NE(SortieCommande("pdftotext '" + (dossier / "1-Bilan.pdf").string() + "' -").find("Bilan actif"), std::string::npos);
  }
  // The output's own file first, then each document's.
  EXPECT_EQ(mots, (std::vector<std::string>{"defaut.pdf", "1-Bilan.pdf", "2-Annexe.pdf", "defaut.pdf", "1-Bilan.pdf",
                                            "2-Annexe.pdf"}));
  EXPECT_FALSE(p.Moniteur().DissocierLesDocumentsPDF);
}

TEST_F(Previsualisation, SortiesDansLOrdreEtPapierEnDeuxTravaux) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {2, 2, 2, 2, 2, 2});
  TImprimante& papier = ImprimanteGlobale();
  papier.Printer().setOutputFormat(QPrinter::PdfFormat);
  papier.Printer().setOutputFileName(QString::fromStdString(Rep.Chemin() + "/papier.pdf"));
  std::vector<std::string> passes;
  f.SurAvantImprimerLesEtats = [&](TFormPrev&, TDestinationImpression d) {
    passes.push_back(std::to_string(d) + (d == diPDF ? " " + NomDuChemin(ObtenirImprimantePDF(nullptr)->NomFichier()) : ""));
  };
  std::vector<std::string> courriers;
  TServicesSortieEtats::EnvoyerMAPI = [&](const std::string& a, const std::string& s, const std::string& c,
                                          const std::vector<std::string>& pj) {
    courriers.push_back(a + "|" + s + "|" + (c.rfind("Edition générée le ", 0) == 0 ? "corps" : c) + "|" +
                        NomDuChemin(pj.at(0)));
    return true;
  };
  f.AdresseEMailDest = "compta@exemple.fr";
  f.TitreEtat = "Bilan: 2024";
  ASSERT_TRUE(f.ChargerLesEtats());
  f.ChoixAutoImpression = {cuiPDF, cuiEMail, cuiImprimer};
  EXPECT_EQ(f.Imprimer(), riDocImprimes);
  EXPECT_EQ(passes, (std::vector<std::string>{"1", "6 Bilan 2024.pdf", "6 Bilan 2024.pdf"}));
  EXPECT_EQ(courriers, std::vector<std::string>{"compta@exemple.fr|Transfert d'une édition par e-mail|corps|Bilan 2024.pdf"});
  // The landscape document ended the portrait job and opened a second one.
  EXPECT_EQ(papier.Title(), "Bilan: 2024 (changement d'orientation)");
  // The file printed to holds the last job: the landscape document, on its landscape sheet.
  const std::string sortie = Rep.Chemin() + "/papier.pdf";
  const std::string info = SortieCommande("pdfinfo '" + sortie + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;
  EXPECT_NE(SortieCommande("pdftotext '" + sortie + "' -").find("Annexe légale"), std::string::npos);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(f.ListeImpressionVRE().Elements(i).IVRE->DestImp, diPrevu);

  // A title with an extension: the mail's file takes ".pdf" in its place.
  f.TitreEtat = "Balance 2024.doc";
  f.ChoixAutoImpression = {cuiEMail};
  EXPECT_EQ(f.Imprimer(), riDocImprimes);
  EXPECT_EQ(courriers.back(), "compta@exemple.fr|Transfert d'une édition par e-mail|corps|Balance 2024.pdf");
  courriers.pop_back();
  // An empty title: "Document.PDF"; a handler that turns the destination to nothing skips the output.
  f.TitreEtat = "";
  f.ChoixAutoImpression = {cuiEMail};
  const std::string document = KELChemin::GetCheminTempUtilisateur() + "/Document.PDF";
  fs::remove(document);
  EXPECT_EQ(f.Imprimer(), riDocImprimes);
  EXPECT_TRUE(fs::exists(document));
  fs::remove(document);
  f.SurApresChoixEtats = [](TFormPrev&, TDestinationImpression& d, const TChoixUtilImpression&) { d = diNeant; };
  EXPECT_EQ(f.Imprimer(), riRienAImprimer);
  EXPECT_FALSE(fs::exists(document));
  EXPECT_EQ(courriers.size(), 2u);

  // A blank title: the print job takes the application's title.
  const TAppli applis = AppliEnCours();
  AppliEnCours() = {aCompta};
  MettreAJourTitreApplication();
  ASSERT_EQ(TitreApplication(), "Aucun dossier ouvert");
  f.SurApresChoixEtats = nullptr;
  f.TitreEtat = "  ";
  f.ChoixAutoImpression = {cuiImprimer};
  EXPECT_EQ(f.Imprimer(), riDocImprimes);
  EXPECT_EQ(papier.Title(), "Aucun dossier ouvert (changement d'orientation)");
  AppliEnCours() = applis;
}

namespace {

// The operator of the selection dialog: ticks the boxes the test asks for, then "Générer".
class OperateurChoix : public IExecuteurModal {
public:
  explicit OperateurChoix(std::function<void()> Action) : FAction(std::move(Action)) {}
  int Executer(IFormeModale& Forme) override {
    if (Forme.NomForme() != "FormChoixEtats") return mrCancel;
    FAction();
    return mrOk;
  }

private:
  std::function<void()> FAction;
};

}  // namespace

TEST_F(Previsualisation, ScellementCourrielEtMotDePasseDepuisLeDialogue) {
  const fs::path bin = fs::path(Rep.Chemin()) / "bin";
  fs::create_directories(bin);
  {
    std::ofstream s(bin / "xdg-email");
    s << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << Rep.Chemin() << "/arguments\"\n"
      << "while [ $# -gt 0 ]; do if [ \"$1\" = --attach ]; then cp \"$2\" \"" << Rep.Chemin() << "/recu.pdf\"; fi; shift; done\n";
  }
  fs::permissions(bin / "xdg-email", fs::perms::owner_all);
  ::setenv("PATH", (bin.string() + ":" + CheminOrigine).c_str(), 1);
  // The system mail client as the mail hand-off runs it: an argument list.
  TServicesSortieEtats::EnvoyerMAPI = [](const std::string& a, const std::string& s, const std::string& c,
                                         const std::vector<std::string>& pj) {
    std::vector<std::string> args{"xdg-email", "--subject", s, "--body", c};
    for (const std::string& f : pj) args.insert(args.end(), {"--attach", f});
    args.push_back(a);
    return KELExecuter::ExecDOS(args, false) == 0;
  };
  std::vector<std::string> sceaux;
  TServicesSortieEtats::SignovaInstalle = [] { return true; };
  TServicesSortieEtats::CertifierDocument = [&](const std::string& f, const std::string& proprietaire, const std::string& m) {
    sceaux.push_back(NomDuChemin(f) + "|" + m + "|" + (proprietaire == ParametresPDF().MotDePasseProprietaire ? "p" : "?"));
    return true;
  };
  TFormPrev f;
  Lister(f);
  Alimenter(f, {2, 2, 2, 2});
  f.TitreEtat = "Liasse";
  f.AdresseEMailDest = "client@exemple.fr";
  ASSERT_TRUE(f.ChargerLesEtats());
  TFormChoixEtats& d = f.FormChoixEtats();
  const std::string choisi = Rep.Chemin() + "/choisi.pdf";
  KELModal::DefinirExecuteur(std::make_shared<OperateurChoix>([&] {
    d.CheckBoxMail->setChecked(true);
    d.CheckBoxPdf->setChecked(true);
    d.EditCheminNomPDF->setText(QString::fromStdString(choisi));
    ASSERT_TRUE(d.CheckBoxCertifier->isEnabled());
    d.CheckBoxCertifier->setChecked(true);
    d.EditMDP->setText("secret");
    d.Generer();
  }));
  EXPECT_EQ(f.Imprimer(), riDocImprimes);
  EXPECT_EQ(sceaux, (std::vector<std::string>{"choisi.pdf|secret|p", "choisi.pdf|secret|p"}));
  const std::string arguments = SortieCommande("cat '" + Rep.Chemin() + "/arguments'");
  EXPECT_EQ(arguments.find("--subject\nTransfert d'une édition par e-mail\n--body\nEdition générée le "), 0u) << arguments;
  EXPECT_NE(arguments.find("\nclient@exemple.fr\n"), std::string::npos) << arguments;
  // The mail got the PDF (enciphered with the password typed), and the PDF output wrote the file chosen.
  EXPECT_EQ(CodeCommande("qpdf --password=secret --check '" + Rep.Chemin() + "/recu.pdf'"), 0);
  EXPECT_EQ(CodeCommande("qpdf --requires-password '" + choisi + "'"), 0);
  EXPECT_EQ(f.TitreEtat, "choisi");

  // A seal that fails stops the request: no mail, no later output.
  TServicesSortieEtats::CertifierDocument = [](const std::string&, const std::string&, const std::string&) -> bool {
    throw EGestion("Le scellement a échoué.");
  };
  fs::remove(Rep.Chemin() + "/arguments");
  fs::remove(choisi);
  std::vector<TDestinationImpression> passes;
  f.SurAvantImprimerLesEtats = [&](TFormPrev&, TDestinationImpression dest) { passes.push_back(dest); };
  EXPECT_THROW(f.Imprimer(), EGestion);
  EXPECT_EQ(passes.size(), 1u);
  EXPECT_FALSE(fs::exists(Rep.Chemin() + "/arguments"));
  EXPECT_FALSE(fs::exists(choisi));
}

namespace {

// The firm's TAMPON table on a SQLite file, under the alias the stamps are read from.
class PrevisualisationTampons : public Previsualisation {
protected:
  TKELDataBase Base;
  std::string AliasOrigine = BaseTampons();
  void SetUp() override {
    Previsualisation::SetUp();
    const std::string fichier = Rep.Chemin() + "/COMMUN.DB";
    test::OuvrirBaseTamponsTest(Base, Rep, fichier, "BaseTamponsPrev", "DB_TAMP_PREV");
    EcrireBrut(fichier, "INSERT INTO TAMPON VALUES ('#COPIE', 'Duplicata', 0, 'Liberation Sans', 255, 'B', 30, 0,0,0,0,1, 0, 0)");
    BaseTampons() = "DB_TAMP_PREV";
  }
  void TearDown() override {
    BaseTampons() = AliasOrigine;
    KelMessageDlg::DefinirDialogue(nullptr);
    Previsualisation::TearDown();
  }
};

// Answers No to every question, keeping its text.
struct DialogueNon : IDialogueStandard {
  std::vector<std::string> Questions;
  int Executer(const std::string& m, TMsgDlgType, TMsgDlgButtons, int) override {
    Questions.push_back(m);
    return mrNo;
  }
};

}  // namespace

TEST_F(PrevisualisationTampons, FiligraneTemporaireEtFichierExistant) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {2, 2, 2, 2});
  ASSERT_TRUE(f.ChargerLesEtats());
  TFormChoixEtats& d = f.FormChoixEtats();
  const std::string choisi = Rep.Chemin() + "/choisi.pdf";
  KELModal::DefinirExecuteur(std::make_shared<OperateurChoix>([&] {
    d.CheckBoxPdf->setChecked(true);
    d.EditCheminNomPDF->setText(QString::fromStdString(choisi));
    d.SetTampon("#COPIE");
    d.Generer();
  }));
  int tamponsPendant = 0;
  f.SurApresImprimerEtat = [&](TFormPrev& M) {
    for (int i = 1; i <= M.ListeImpressionVRE().Elements(M.NumeroEtat()).IVRE->Composants().NbComposants(); ++i)
      tamponsPendant += dynamic_cast<TCTampon*>(M.ListeImpressionVRE().Elements(M.NumeroEtat()).IVRE->Composants().LComposant(i)) ? 1 : 0;
  };
  EXPECT_EQ(f.Imprimer(), riDocImprimes);
  EXPECT_EQ(tamponsPendant, 2);
  EXPECT_NE(SortieCommande("pdftotext '" + choisi + "' -").find("Duplicata"), std::string::npos);
  // None is left on the documents afterwards.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(RetirerTampons(*f.ListeImpressionVRE().Elements(i).IVRE, true));

  // The file exists: refusing to replace it produces nothing.
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto non = std::make_shared<DialogueNon>();
  KelMessageDlg::DefinirDialogue(non);
  const auto date = fs::last_write_time(choisi);
  tamponsPendant = 0;
  EXPECT_EQ(f.Imprimer(), riRienAImprimer);
  EXPECT_EQ(non->Questions, std::vector<std::string>{"Le fichier \"" + choisi + "\" existe déjà !\r\nVoulez-vous le remplacer ?"});
  EXPECT_EQ(fs::last_write_time(choisi), date);
  EXPECT_EQ(tamponsPendant, 0);
}

TEST_F(Previsualisation, TroisCopiesSurPapier) {
  TFormChoixEtats::ListerImprimantes = [] { return std::vector<std::string>{"Comptabilite"}; };
  TFormPrev f;
  Lister(f);
  Alimenter(f, {2, 2});
  TImprimante& papier = ImprimanteGlobale();
  papier.Printer().setOutputFormat(QPrinter::PdfFormat);
  papier.Printer().setOutputFileName(QString::fromStdString(Rep.Chemin() + "/papier.pdf"));
  ASSERT_TRUE(f.ChargerLesEtats());
  TFormChoixEtats& d = f.FormChoixEtats();
  KELModal::DefinirExecuteur(std::make_shared<OperateurChoix>([&] {
    ASSERT_TRUE(d.CheckBoxImprimer->isEnabled());
    d.CheckBoxImprimer->setChecked(true);
    d.EditNbCopies->setText("3");
    d.Generer();
  }));
  std::vector<std::string> textes;
  f.SurAvantImprimerEtat = [&](TFormPrev& M) { textes.push_back(M.TexteOrgProgression); };
  EXPECT_EQ(f.Imprimer(), riDocImprimes);
  EXPECT_EQ(textes, (std::vector<std::string>{"Impression en cours (1/3)...", "Impression en cours (1/3)...",
                                              "Impression en cours (2/3)...", "Impression en cours (2/3)...",
                                              "Impression en cours (3/3)...", "Impression en cours (3/3)..."}));
  // Each copy is printed whole; the file printed to holds the last job, the landscape document's page.
  const std::string sortie = Rep.Chemin() + "/papier.pdf";
  EXPECT_NE(SortieCommande("pdfinfo '" + sortie + "'").find("Pages:           1"), std::string::npos);
  const std::string texte = SortieCommande("pdftotext '" + sortie + "' -");
  EXPECT_NE(texte.find("Annexe légale"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Compte 2"), std::string::npos) << texte;
}

TEST_F(Previsualisation, ComposantClassementEtProprietes) {
  const TAppli applis = AppliEnCours();
  AppliEnCours() = {aCompta};
  {
    TPrevisualisation p;
    EXPECT_FALSE(p.Moniteur().SurAppelGED());
    EXPECT_FALSE(p.Moniteur().FormChoixEtats().CheckBoxGed->isEnabled());
    EXPECT_EQ(p.Moniteur().FormChoixEtats().CheminEtats(), "Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixEtats");
    p.SetChoixDesEtats(false);
    EXPECT_EQ(p.ChoixAutoImpression(), TChoixUtilImpression{cuiImprimer});
    EXPECT_FALSE(p.ChoixDesEtats());
    p.SetChoixDesEtats(true);
    EXPECT_TRUE(p.ChoixAutoImpression().Vide());
    p.SetPaginerPremierEtat(true);
    EXPECT_FALSE(p.PaginerPremierEtat());
    p.SetZoom(-1);
    EXPECT_GT(p.Zoom(), 0);
    EXPECT_EQ(p.WindowState(), Qt::WindowNoState);
    p.SetWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(p.Moniteur().windowState().testFlag(Qt::WindowMaximized));
    p.SetWindowState(Qt::WindowNoState);
    // Without an operator the preview window answers at once.
    p.SetAfficherProgression(false);
    p.AjouterEtat("Bilan", Bilan);
    Alimenter(p.Moniteur(), {2});
    EXPECT_TRUE(p.Previsualiser());
  }
  AppliEnCours() = {aPaie};
  TServicesSortieEtats::TypeProgrammeGED = [] { return 1; };
  // The selection dialog's document-store options are the edition base form's, tested with it.
  const auto configurerOrigine = TPrevisualisation::ConfigurerOptionsGED;
  TPrevisualisation::ConfigurerOptionsGED = [](const std::string&, QCheckBox*, QRadioButton*, QGroupBox*, QRadioButton*) {};
  std::vector<std::string> classes;
  TServicesSortieEtats::ArchiverDocumentGED = [&](const std::string& Fct, const std::vector<std::string>& Docs, int,
                                                  const TChoixUtilImpression& Choix, double, bool) {
    classes.push_back(Fct + "|" + Docs.at(0) + "|" + (Choix == TChoixUtilImpression{cuiGEDAuto} ? "auto" : "?"));
    return 42;
  };
  {
    TPrevisualisation p;
    EXPECT_EQ(p.Moniteur().FormChoixEtats().CheminEtats(), "Software\\VELTA-ROMIS\\MRVPaie\\ChoixEtats");
    EXPECT_TRUE(p.Moniteur().FormChoixEtats().CheckBoxGed->isEnabled());
    p.SetAfficherProgression(false);
    p.AjouterEtat("Bilan", Bilan);
    Alimenter(p.Moniteur(), {2});
    p.ETitreEtatGED("Grand livre");
    p.ChoixAutoImpression() = {cuiGEDAuto};
    EXPECT_EQ(p.Imprimer(), riDocImprimes);
    EXPECT_EQ(classes, std::vector<std::string>{"|" + KELChemin::GetCheminTempUtilisateur() + "/GED.PDF;Grand livre;0|auto"});
    EXPECT_EQ(p.DaaID(), 42);
  }
  // A dossier the firm-client database holds without address: no filing; a failing read stops the creation.
  const std::function<bool()> sansAdresse = TPrevisualisation::DossierSansAdresseGED;
  TPrevisualisation::DossierSansAdresseGED = [] { return true; };
  {
    TPrevisualisation p;
    EXPECT_FALSE(p.Moniteur().SurAppelGED());
  }
  TPrevisualisation::DossierSansAdresseGED = []() -> bool { throw std::runtime_error("base injoignable"); };
  try {
    TPrevisualisation p;
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Erreur lors de la communication avec Praxova ! base injoignable");
  }
  TPrevisualisation::DossierSansAdresseGED = sansAdresse;
  TPrevisualisation::ConfigurerOptionsGED = configurerOrigine;
  AppliEnCours() = applis;
}

TEST_F(PrevisualisationTampons, FiligraneDuMenuEtDrapeauDImpression) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {2, 2, 2, 2});
  ASSERT_TRUE(f.ChargerLesEtats());
  ASSERT_TRUE(f.SelectionnerEtat(1, true));
  std::vector<std::string> codes;
  f.SurSelectionTampon = [&](const std::string& Code, bool& Selection) {
    codes.push_back(Code);
    Selection = Code.empty();
  };
  auto tampons = [&](int i) {
    int n = 0;
    TImpressionVRE& e = *f.ListeImpressionVRE().Elements(i).IVRE;
    for (int c = 1; c <= e.Composants().NbComposants(); ++c) n += dynamic_cast<TCTampon*>(e.Composants().LComposant(c)) ? 1 : 0;
    return n;
  };
  f.ChoisirFiligrane("#COPIE");
  EXPECT_EQ(tampons(1), 1);
  EXPECT_EQ(tampons(0), 0);
  EXPECT_FALSE(f.ListeImpressionVRE().ImprimerEtat(1));
  EXPECT_FALSE(f.CheckBoxConserver->isChecked());
  f.RetirerFiligranes();
  EXPECT_EQ(tampons(1), 0);
  EXPECT_TRUE(f.ListeImpressionVRE().ImprimerEtat(1));
  EXPECT_EQ(codes, (std::vector<std::string>{"#COPIE", ""}));
  // A code the table does not hold lays nothing.
  EXPECT_FALSE(f.DeposerTampon(0, "INCONNU", false));
}

namespace {

// A one-page form whose field CODE may be filled in (or only shown).
std::string EcrireFormulaireFDP(const std::string& Fichier, bool Modifiable) {
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  auto* r = new TCRubrique;
  r->SetCode("CODE");
  r->TypeChamp = ktcAlphaNum;
  r->NiveauTab = Modifiable ? ntModif : ntDispo;
  r->SetBounds({60, 60, 160, 80});
  fond->ComposantsEnfants().Ajoute(r);
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
  return Fichier;
}

// The filling sheet's operator: notes which document it was opened on and leaves it as told.
class OperateurFDP : public IExecuteurModal {
public:
  OperateurFDP(TFormPrev& F, TModificationFDP& M, std::vector<TDirection> Sorties) : FF(F), FM(M), FSorties(std::move(Sorties)) {}
  std::vector<int> Etats;
  std::vector<bool> FichierPresent;
  int Executer(IFormeModale&) override {
    Etats.push_back(FF.NumeroEtat());
    FichierPresent.push_back(fs::exists(FF.ListeImpressionVRE().Elements(FF.NumeroEtat()).IVRE->FichierDestination + ".vre1"));
    FM.Feuille().Direction = Etats.size() <= FSorties.size() ? FSorties[Etats.size() - 1] : dAucune;
    return mrCancel;
  }

private:
  TFormPrev& FF;
  TModificationFDP& FM;
  std::vector<TDirection> FSorties;
};

}  // namespace

TEST_F(Previsualisation, ModeInteractionDUnFormulaireAuSuivantAccessible) {
  TModificationFDP fdp;
  TFormPrev f;
  f.FenetreFDP = &fdp;
  f.ModeInteraction = true;
  f.AfficherProgression = false;
  f.ListeEtats = {EcrireFormulaireFDP(Rep.Chemin() + "/f1.vre", true), EcrireFormulaireFDP(Rep.Chemin() + "/f2.vre", false),
                  EcrireFormulaireFDP(Rep.Chemin() + "/f3.vre", true)};
  f.NomEtats = {"F1", "F2", "F3"};
  Alimenter(f, {1, 1, 1});
  std::vector<int> apres;
  f.SurApresInteraction = [&](TFormPrev&, int n) { apres.push_back(n); };
  auto operateur = std::make_shared<OperateurFDP>(f, fdp, std::vector<TDirection>{dSuivant, dSuivant});
  KELModal::DefinirExecuteur(operateur);
  ASSERT_TRUE(f.ChargerLesEtats());
  f.Previsualiser();
  EXPECT_FALSE(f.isVisible());
  QCoreApplication::processEvents();
  // The second form shows nothing to fill in: the chain goes to the third, then ends at the list's end.
  EXPECT_EQ(operateur->Etats, (std::vector<int>{0, 2}));
  EXPECT_EQ(operateur->FichierPresent, (std::vector<bool>{true, true}));
  EXPECT_EQ(apres, (std::vector<int>{0, 2}));
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(fs::exists(f.ListeImpressionVRE().Elements(i).IVRE->FichierDestination + ".vre1"));
  // A document of no kind the window fills in.
  TFormPrev g;
  g.AfficherProgression = false;
  g.ListeEtats = {Bilan};
  Alimenter(g, {1});
  ASSERT_TRUE(g.ChargerLesEtats());
  g.SelectionnerEtat(0, true);
  EXPECT_FALSE(g.ToolButtonInteraction->isEnabled());
  EXPECT_THROW(g.Interaction(), EMoteurImpression);
}

TEST_F(Previsualisation, CommentaireEtDocumentParDefaut) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {1, 1, 1, 1, 1, 1, 1, 1});
  ASSERT_TRUE(f.ChargerLesEtats());
  ASSERT_TRUE(f.SelectionnerEtat(0, true));
  EXPECT_FALSE(f.ToolButtonCommentaires->isEnabled());  // no comment file in the header
  // The caller's events move the comment file; the editor's answer says whether the text changed.
  std::vector<std::string> ouverts;
  TFormPrev::EditerCommentaire = [&](const std::string& Fichier, const TPoliceCanevas*) {
    ouverts.push_back(Fichier);
    return true;
  };
  f.SurAvantModifCommentaire = [&](TFormPrev&, std::string& Rep, std::string& Fichier) {
    Rep = this->Rep.Chemin();
    Fichier = "note.rtf";
  };
  bool enregistre = false;
  f.SurApresModifCommentaire = [&](TFormPrev&, bool E, std::string&, std::string& Fichier) {
    enregistre = E;
    Fichier = "note2.rtf";
  };
  f.ModifierCommentaire();
  EXPECT_EQ(ouverts, std::vector<std::string>{Rep.Chemin() + "/note.rtf"});
  EXPECT_TRUE(enregistre);
  EXPECT_EQ(f.ListeImpressionVRE().Elements(0).IVRE->Header().FichierCom(), "note2.rtf");
  // Without an editor the edit fails as the print engine's comment error, naming the file.
  TFormPrev::EditerCommentaire = EditeurOrigine;
  try {
    f.ModifierCommentaire();
    ADD_FAILURE();
  } catch (const EMoteurImpression& e) {
    EXPECT_EQ(e.CodeErreur(), ceErreurCommentaires);
    EXPECT_NE(std::string(e.what()).find("note.rtf"), std::string::npos) << e.what();
  }
  // From the key and the button the failure is said to the user.
  f.ToolButtonCommentaires->setEnabled(true);
  for (const bool touche : {true, false}) {
    Messages.clear();
    if (touche) QTest::keyClick(&f, Qt::Key_F3);
    else f.ToolButtonCommentaires->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("note.rtf"), std::string::npos) << Messages[0];
  }

  // Shown: the "return to" panel only for a default document other than the first.
  f.NomEtatParDefaut = "BILAN";
  f.show();
  EXPECT_TRUE(f.PanelDernierEtat->isHidden());
  f.hide();
  f.NomEtatParDefaut = "annexe";
  f.show();
  EXPECT_FALSE(f.PanelDernierEtat->isHidden());
  EXPECT_EQ(f.LabelNomDerEtat->text().toStdString(), "annexe");
  f.hide();
  f.PositionnementAutomatique = true;
  f.show();
  EXPECT_EQ(f.NumeroEtat(), 1);
  EXPECT_TRUE(f.PanelDernierEtat->isHidden());
  f.hide();
}

TEST_F(Previsualisation, CheminDeLaMacroEtBoutonImprimer) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {1, 1, 1, 1});
  ASSERT_TRUE(f.ChargerLesEtats());
  f.TitreEtat = "Bilan: 2024";
  f.ChoixAutoImpression = {cuiPDF};
  fs::create_directories(Rep.Chemin() + "/macro");
  // The macro's path keeps its folders; the title goes in as a file name.
  KELMacro::DefinirLignes({"IMPRIMERPDF " + Rep.Chemin() + "/macro/#TITREETAT.pdf;", "ATTENDRE 1"});
  EXPECT_EQ(f.Imprimer(), riDocImprimes);
  EXPECT_EQ(KELMacro::IndexLigne(), 1);
  KELMacro::Liberer();
  EXPECT_TRUE(fs::exists(Rep.Chemin() + "/macro/Bilan 2024.pdf"));
  // The caller's handler may cancel the print button; otherwise the document shown is shown again.
  bool continuer = false;
  f.SurClickBoutonImprimer = [&](TFormPrev&, bool& Continuer) { Continuer = continuer; };
  int passes = 0;
  f.SurAvantImprimerLesEtats = [&](TFormPrev&, TDestinationImpression) { ++passes; };
  f.SelectionnerEtat(1, true);
  f.ClicImprimer();
  EXPECT_EQ(passes, 0);
  continuer = true;
  f.ClicImprimer();
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(f.NumeroEtat(), 1);
  EXPECT_EQ(f.ListeImpressionVRE().Elements(1).IVRE->DestImp, diPrevu);
}

namespace {

// A one-page PDF holding Texte, as the office suite's conversion would write it.
bool EcrirePDFTexte(const std::string& Cible, const std::string& Texte) {
  QPdfWriter w(QString::fromStdString(Cible));
  QPainter p(&w);
  p.drawText(200, 400, QString::fromStdString(Texte));
  return p.end();
}

}  // namespace

// The fit button's menu: fit the width, 150 %, 200 %; the wheel moves the page by its delta.
TEST_F(Previsualisation, MenuDAjustementEtMolette) {
  TFormPrev f;
  auto* ajuster = f.findChild<QToolButton*>("ToolButtonAjuster");
  ASSERT_NE(ajuster, nullptr);
  ASSERT_NE(ajuster->menu(), nullptr);
  std::vector<std::string> libelles;
  for (QAction* a : ajuster->menu()->actions()) libelles.push_back(a->text().toStdString());
  EXPECT_EQ(libelles, (std::vector<std::string>{"&Automatique", "&Minimum", "&Maximum"}));
  ajuster->menu()->actions()[2]->trigger();
  EXPECT_EQ(f.Preview().Zoom(), 200);
  ajuster->menu()->actions()[1]->trigger();
  EXPECT_EQ(f.Preview().Zoom(), 150);
  f.resize(700, 450);
  f.show();
  QScrollBar* v = f.Preview().verticalScrollBar();
  ASSERT_GT(v->maximum(), 240);
  v->setValue(0);
  QWheelEvent molette(QPointF(50, 50), f.Preview().viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.Preview().viewport(), &molette);
  EXPECT_EQ(v->value(), 240);
  f.hide();
}

// Interaction on a spreadsheet: the workbook opened in the office suite until the user closes it, then its PDF
// made again and shown; on a word-processor document: the document opened, the question, then converted again.
// Without a suite that opens it: the interaction's error.
TEST_F(Previsualisation, InteractionDUnClasseurEtDUnDocument) {
  const auto conversion = TServicesImpressionVRE::ConvertirEnPdf;
  const auto edition = TServicesImpressionVRE::EditerDocument;
  struct TRetour {
    decltype(conversion) C;
    decltype(edition) E;
    ~TRetour() {
      TServicesImpressionVRE::ConvertirEnPdf = C;
      TServicesImpressionVRE::EditerDocument = E;
    }
  } retour{conversion, edition};
  int version = 0;
  std::vector<std::string> convertis, edites;
  TServicesImpressionVRE::ConvertirEnPdf = [&](const std::string& Source, const std::string& Cible, bool) {
    convertis.push_back(fs::path(Source).filename().string());
    return EcrirePDFTexte(Cible, "Version " + std::to_string(++version));
  };
  TServicesImpressionVRE::EditerDocument = [&](const std::string& Fichier, bool Attendre) {
    edites.push_back(fs::path(Fichier).filename().string() + (Attendre ? "|attendu" : "|lancé"));
    return true;
  };
  const std::string classeur = Rep.Chemin() + "/calcul.xlsx";
  const std::string texte = Rep.Chemin() + "/lettre.docx";
  std::ofstream(classeur) << "classeur";
  std::ofstream(texte) << "document";
  TFormPrev f;
  f.AfficherProgression = false;
  f.ListeEtats = {classeur, texte};
  f.NomEtats = {"Calcul", "Lettre"};
  ASSERT_TRUE(f.ChargerLesEtats());
  ASSERT_TRUE(f.SelectionnerEtat(0, true));
  ASSERT_TRUE(f.ToolButtonInteraction->isEnabled());
  TImpressionVRE& e = *f.ListeImpressionVRE().Elements(0).IVRE;
  const std::string premier = e.FichierExcelEnPdf;
  ASSERT_FALSE(premier.empty());
  QTest::keyClick(&f, Qt::Key_F2);
  EXPECT_EQ(edites, std::vector<std::string>{"calcul.xlsx|attendu"});
  EXPECT_EQ(convertis, (std::vector<std::string>{"calcul.xlsx", "calcul.xlsx"}));
  EXPECT_NE(e.FichierExcelEnPdf, premier);
  EXPECT_EQ(e.FichierSource(), classeur);
  EXPECT_NE(SortieCommande("pdftotext " + e.FichierExcelEnPdf + " -").find("Version 2"), std::string::npos);

  ASSERT_TRUE(f.SelectionnerEtat(1, true));
  TImpressionVRE& d = *f.ListeImpressionVRE().Elements(1).IVRE;
  ASSERT_TRUE(f.ToolButtonInteraction->isEnabled());
  f.Interaction();
  EXPECT_EQ(edites, (std::vector<std::string>{"calcul.xlsx|attendu", "lettre.docx|lancé"}));
  EXPECT_EQ(Messages, std::vector<std::string>{"Cliquez sur OK pour rafraichir l'aperçu."});
  EXPECT_EQ(convertis, (std::vector<std::string>{"calcul.xlsx", "calcul.xlsx", "lettre.docx", "lettre.docx"}));
  EXPECT_NE(SortieCommande("pdftotext " + d.FichierWordEnPdf + " -").find("Version 4"), std::string::npos);

  TServicesImpressionVRE::EditerDocument = [](const std::string&, bool) { return false; };
  try {
    f.Interaction();
    ADD_FAILURE();
  } catch (const EMoteurImpression& x) {
    EXPECT_EQ(x.CodeErreur(), ceInteractionImpossible);
  }
  // From the key and the button the refusal is said to the user and the preview stays.
  for (const bool touche : {true, false}) {
    Messages.clear();
    if (touche) QTest::keyClick(&f, Qt::Key_F2);
    else f.ToolButtonInteraction->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("lettre.docx"), std::string::npos) << Messages[0];
    EXPECT_TRUE(f.ToolButtonInteraction->isEnabled());
  }
}

// The window sees the keys before its controls: with the focus in the page box or on the thumbnails, the scroll
// keys move the page and never the caret or the cell, F8 turns one page only, and the keypad's Enter validates.
TEST_F(Previsualisation, ClavierVuParLaFenetreAvantSesControles) {
  TFormPrev f;
  Lister(f);
  Alimenter(f, {3, 120});
  ASSERT_TRUE(f.ChargerLesEtats());
  ASSERT_EQ(f.Paginer(false), riDocImprimes);
  ASSERT_TRUE(f.SelectionnerEtat(1, true));
  const int pages = f.ListeImpressionVRE().Elements(1).IVRE->NbPagesReel();
  ASSERT_GT(pages, 3);
  f.resize(700, 450);
  f.show();
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QScrollBar* v = f.Preview().verticalScrollBar();
  ASSERT_GT(v->maximum(), 4 * v->singleStep());
  f.EditPage->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditPage->hasFocus(); }, 2000));
  v->setValue(0);
  QTest::keyClick(f.EditPage, Qt::Key_PageDown);
  EXPECT_EQ(v->value(), 4 * v->singleStep());
  QTest::keyClick(f.EditPage, Qt::Key_End);
  EXPECT_EQ(v->value(), v->maximum());
  EXPECT_EQ(f.EditPage->text().toStdString(), "1");
  QTest::keyClick(f.EditPage, Qt::Key_F8);
  EXPECT_EQ(f.Preview().PageNumber(), 2);
  EXPECT_EQ(f.EditPage->text().toStdString(), "2");
  // A digit stays with the box; the scroll key after it still moves the page.
  QTest::keyClick(f.EditPage, Qt::Key_5);
  EXPECT_EQ(f.EditPage->text().toStdString(), "25");
  QTest::keyClick(f.EditPage, Qt::Key_Home);
  EXPECT_EQ(v->value(), 0);
  f.EditPage->setText("2");
  f.EditPage->setText("3");
  QTest::keyClick(f.EditPage, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(f.Preview().PageNumber(), 3);
  f.DrawGridEtiquette->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.DrawGridEtiquette->hasFocus(); }, 2000));
  QTest::keyClick(f.DrawGridEtiquette, Qt::Key_Home);
  EXPECT_EQ(v->value(), 0);
  QTest::keyClick(f.DrawGridEtiquette, Qt::Key_Left);
  EXPECT_EQ(f.NumeroEtat(), 1);
  // Escape closes the window from the thumbnails too.
  QTest::keyClick(f.DrawGridEtiquette, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}
