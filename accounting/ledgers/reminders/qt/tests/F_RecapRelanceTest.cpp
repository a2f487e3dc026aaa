// "Récapitulation des relances" offscreen on a real dossier: the accounts of the selection ticked, a tick written
// into the work table at once, the detail opened from its column, the letters of the ticked accounts only with
// their follow-up written once per print and the level shown again, and the layout road stopping on a missing file.
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/PlanComptableListe.h"
#include "accounting/ledgers/reminders/GEDRelance.h"
#include "accounting/ledgers/reminders/qt/F_AnnotationsRelances.h"
#include "accounting/ledgers/reminders/qt/F_EnregRelance.h"
#include "accounting/ledgers/reminders/qt/F_ErreursRelance.h"
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"
#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MasqueDocument.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/DocumentRTF.h"
#include "foundation/KELFichier.h"
#include "foundation/tests/EnvironnementTest.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "reports/U_KELMail.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/ServeurSMTPTest.h"
#include "reports/tests/U_ImpressionVREOutils.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/ui/U_Previsualisation.h"
#include "reports/U_ChoixImpression.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

// Fixture for the recap window: CDUPONT at level 0 owes 100 and CMARTIN at level 1 owes 40, and
// both start ticked. Each test acts on the shown window F, then checks the result in three places:
// the grid, the work table TMP_RELANCE and the follow-up notes in NOTES_TIERS. Rows follow the
// account code, so row 0 is CDUPONT and row 1 is CMARTIN.
class FenetreRecapRelance : public TRelanceTest {
protected:
  void SetUp() override {
    TRelanceTest::SetUp();
    // The SQL below needs an open dossier, so the set-up stops here when the base class did not
    // open one.
    if (!Ouvert()) return;
    // This setting decides which road the letters take. Tests of the layout letters write a .VRE
    // name into it; the others receive the letters as a TQuickRep through F.Apercu.
    Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = ''");
    Client("CDUPONT", "Dupont", 0);
    Client("CMARTIN", "Martin", 1);
    Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0, "FAC1"}, {"CMARTIN", 10, 40, 0, "FAC2"}});
    // A fixed clock, given to the window as well further down, so that what is due does not depend
    // on the day the tests run.
    Sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
    Sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), Sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
    // Must come after the entries are written and before Remplir: the selection is worked out from
    // the entries here, and the window is then filled from it. A test that adds an entry later has
    // to run both again.
    Sel.VerificationComptes();
    F.Maintenant = Sel.Maintenant;
    F.Remplir(Sel);
    F.show();
    // Clic works from the on-screen position of the cells, so no test may start before the window
    // is really exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  }
  // Clicks the centre of a cell with the mouse. The event goes to the viewport, which is the
  // widget that receives a table's mouse events and the one visualItemRect measures from. The
  // tests use column 0 for the tick, 6 for the annotation and 7 for the detail.
  void Clic(int Ligne, int Colonne) {
    QTableWidget* g = F.AdvColumnGrid;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(Ligne, Colonne)).center());
  }
  // Reads the ticks from the work table rather than from the grid, so a test can tell whether a
  // click was really stored. It gives one string per table row, the trimmed code followed by + or
  // -, for example "CDUPONT-". An account with several rows in the table would appear several
  // times.
  static std::vector<std::string> Selection() {
    std::vector<std::string> lu;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT CPT_CODE, CPT_SELECT FROM TMP_RELANCE ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(Trim(q->FieldByName("CPT_CODE").AsString()) + (q->FieldByName("CPT_SELECT").AsBoolean() ? "+" : "-"));
    return lu;
  }
  // Toggles a check box or picks a radio button with the space bar, which needs no screen
  // position. On a check box a second press undoes the first.
  static void Appuyer(QWidget* W) { QTest::keyClick(W, Qt::Key_Space); }
  std::string Txt(int R, int C) const { return F.AdvColumnGrid->item(R, C)->text().toStdString(); }
  // Declared before the window, so it is destroyed after it.
  TSelectionRelance Sel;
  TFormRecapRelance F;
};

// TEST_P bodies run only for a fixture that is instantiated, which is why the mail fixture further
// down has a line of its own.
KEL_INSTANCIER_MAGASINS(FenetreRecapRelance);

// One scenario in sequence: each step starts from the ticks the previous one left. CDUPONT stays
// unticked from the first click until everything is unticked, then ticked again, with the two
// buttons.
TEST_P(FenetreRecapRelance, CochesDetailEtAucunCompte) {
  EXPECT_EQ(F.windowTitle().toStdString(), "Récapitulation des relances");
  ASSERT_EQ(F.AdvColumnGrid->rowCount(), 2);
  EXPECT_EQ(Txt(0, 2), "CDUPONT");
  EXPECT_EQ(Txt(0, 4), "100,00");
  EXPECT_EQ(Txt(1, 5), "40,00");
  EXPECT_EQ(F.AdvColumnGrid->item(1, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT+", "CMARTIN+"}));
  // A click on the box unticks that account only, in the work table at once.
  Clic(0, 0);
  EXPECT_EQ(F.AdvColumnGrid->item(0, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT-", "CMARTIN+"}));
  // The space bar moves to the next account and ticks nothing; other keys change nothing.
  F.AdvColumnGrid->setCurrentCell(0, 5);
  QTest::keyClick(F.AdvColumnGrid, Qt::Key_Space);
  EXPECT_EQ(F.AdvColumnGrid->currentRow(), 1);
  // The first press went from row 0 to row 1. This one starts on the last row, and the current row
  // is expected to stay 1 instead of wrapping round.
  QTest::keyClick(F.AdvColumnGrid, Qt::Key_Space);
  QTest::keyClicks(F.AdvColumnGrid, "x");
  EXPECT_EQ(F.AdvColumnGrid->currentRow(), 1);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT-", "CMARTIN+"}));
  // Column "Détail" opens the detail on the row's account.
  std::string detail;
  // The callback has to be set before the click. The click opens a modal window and does not
  // return until that window closes, so the callback runs in between and must close it itself, or
  // the test would hang.
  test::QuandModal([&detail](QWidget* W) {
    detail = W->windowTitle().toStdString();
    // findChild returns the first line edit it meets, which is expected to hold the account code.
    // That gives the title followed by "CMARTIN".
    if (auto* e = W->findChild<QLineEdit*>()) detail += " " + e->text().toStdString();
    W->close();
  });
  Clic(1, 7);
  EXPECT_EQ(detail, "Détail relance client CMARTIN");
  // Nothing ticked: a warning and no letter.
  int apercus = 0;
  // Takes the place of the preview and only counts, so a letter or recap that reached this point
  // in spite of the warning would show up in the count.
  F.Apercu = [&apercus](TQuickRep&) { ++apercus; };
  QTest::mouseClick(F.BitBtnDeselectTout, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT-", "CMARTIN-"}));
  QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  QTest::mouseClick(F.BitBtnRecapRelances, Qt::LeftButton);
  // One warning per button: the first comes from the letters, the second from the printed recap.
  EXPECT_EQ(Messages, (std::vector<std::string>{"Aucun compte n'est sélectionné.", "Aucun compte n'est sélectionné."}));
  EXPECT_EQ(apercus, 0);
  QTest::mouseClick(F.BitBtnSelectTout, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT+", "CMARTIN+"}));
  EXPECT_TRUE(F.VerifCheck());
}

// On the grid, Tab leaves it and Escape is "&Fermer": the window closes, the grid emptied.
TEST_P(FenetreRecapRelance, TabulationEtEchapDepuisLaGrille) {
  F.AdvColumnGrid->setFocus();
  // A Qt table normally uses Tab to go from cell to cell, so losing the focus here shows that the
  // grid gives the key up to the window.
  QTest::keyClick(F.AdvColumnGrid, Qt::Key_Tab);
  EXPECT_FALSE(F.AdvColumnGrid->hasFocus());
  // Tab has just taken the focus away; it is given back so that Escape is again pressed from the
  // grid.
  F.AdvColumnGrid->setFocus();
  QTest::keyClick(F.AdvColumnGrid, Qt::Key_Escape);
  EXPECT_FALSE(F.isVisible());
  EXPECT_EQ(F.AdvColumnGrid->rowCount(), 0);
}

TEST_P(FenetreRecapRelance, LettresDesComptesCochesEtSuivi) {
  const std::string pdf = Chemin("recap.pdf");
  // Printed twice from one preview: the follow-up is written once.
  F.Apercu = [&pdf](TQuickRep& R) {
    ExporterQuickRepPDF(R, pdf);
    ExporterQuickRepPDF(R, pdf);
  };
  // Unticks CDUPONT, so CMARTIN alone should get a letter, a note and a new level.
  Clic(0, 0);
  QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  EXPECT_TRUE(Messages.empty());
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_NE(pages[0].find("Martin"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("Dupont"), std::string::npos) << pages[0];
  // The note keeps the level the letter was sent at, 1, and the amount claimed, 40. The grid then
  // shows 2 for the same account, the level of its next letter.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, NT_NIVEAU, NT_MONTANT FROM NOTES_TIERS"), std::vector<std::string>{"CMARTIN|1|40"});
  // The window gives the letters the picture of a line with documents in the store.
  EXPECT_EQ(F.Lettres().ImageGED.substr(1, 3), "PNG");
  // The level moved up is shown again; an account whose level is 0 shows 1 once reloaded.
  EXPECT_EQ(Txt(1, 1), "2");
  // CDUPONT was unticked and had no letter, so its level moves from 0 to 1 by this reload alone.
  // The query below checks that the work table got the 1 as well as the grid.
  F.VerifCompte("CDUPONT");
  EXPECT_EQ(Txt(0, 1), "1");
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT NIV_REL FROM TMP_RELANCE WHERE CPT_CODE = " + T("CDUPONT"));
  EXPECT_EQ(q->FieldByName("NIV_REL").AsInteger(), 1);
}

// The letters printed from their preview, then filed in the document store there: the notes of their follow-up
// take the filed document's id.
TEST_P(FenetreRecapRelance, LettresClasseesDansLaGED) {
  // A document store that accepts whatever it is given and answers with the same id, 42, which the
  // test then looks for in the notes.
  struct TGedNote : IServicesEditionGED {
    int ArchiverDocumentGED(const std::string&, const std::string&, int, const TChoixUtilImpression&, TDateTime, bool) override {
      return 42;
    }
    std::string CheminClassement(const std::string&) override { return ""; }
    bool DossierClasse() override { return true; }
  };
  // The edition context is shared by the whole program. It is copied here and put back before the
  // expectations, so the replaced functions do not reach the next test.
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().TypeProgrammeGED = [] { return 2; };
  ContexteEdition().DateGed = [](TMasqueDocument&, const std::string&) { return TDateTime(0); };
  DefinirServicesEditionGED(std::make_shared<TGedNote>());
  // The final query reads the whole table, so it must hold only the notes written by this run.
  Sql("DELETE FROM NOTES_TIERS");
  const std::string pdf = Chemin("lettres.pdf");
  bool classee = false;
  test::QuandModal([&](QWidget* W) {
    // The preview is recognised by its type and its parent's type. With any other window, or
    // without a filing handler, the block is skipped, classee stays false and the expectation
    // after the run fails, while the window is still closed.
    auto* edition = dynamic_cast<TFicheBDDEdition*>(W->parentWidget());
    auto* previsu = dynamic_cast<TFormPrevisuGen*>(W);
    if (edition != nullptr && previsu != nullptr && edition->SurGEDClick) {
      // The order matters: printing writes the follow-up notes, and filing then puts the
      // document's id into them. Filing first would find no note to complete.
      ExporterQuickRepPDF(F.Lettres().QuickRep(), pdf);
      edition->SurGEDClick(*previsu, pdf, {cuiGEDAuto}, false);
      classee = true;
    }
    W->close();
  });
  QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  ContexteEdition() = avant;
  DefinirServicesEditionGED(nullptr);
  EXPECT_TRUE(classee);
  // Both accounts were ticked and their letters form one print, filed as one document, so the two
  // notes carry the same id.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, DAA_ID FROM NOTES_TIERS ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|42", "CMARTIN|42"}));
}

TEST_P(FenetreRecapRelance, RecapImprimeeAuDessusDuMinimum) {
  // Martin's balance equals the minimum: left out of the print.
  Sel.MontantMinimal = Currency::DepuisEntier(40);
  Sel.Parametres.Modes = "CTV";
  // SetUp filled the window before the minimum and the payment modes were set, so it has to be
  // filled again to take them into account.
  F.Remplir(Sel);
  const std::string pdf = Chemin("recap.pdf");
  F.Apercu = [&pdf](TQuickRep& R) { ExporterQuickRepPDF(R, pdf); };
  QTest::mouseClick(F.BitBtnRecapRelances, Qt::LeftButton);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1U);
  // The total is 100,00 and not 140,00: an account left out by the minimum does not count in the
  // sum either. The heading repeats the period and the payment modes of the selection.
  for (const std::string& mot : {"Récapitulation des relances", "Du 01/01/2024 au 31/12/2024", "Mode de règlement : Traite, Chèque, Virement",
                                 "CDUPONT Dupont", "100,00 €", "Total 100,00 €"})
    EXPECT_NE(pages[0].find(mot), std::string::npos) << mot << "\n" << pages[0];
  EXPECT_EQ(pages[0].find("CMARTIN"), std::string::npos) << pages[0];
  // The footer: the firm, the date and time, the page.
  ASSERT_FALSE(RaisonSocialeCabinet().empty());
  // The footer's date is compared with the real clock, not with the fixed one given to the window.
  for (const std::string& mot : {RaisonSocialeCabinet(), DateToStr(Now()) + " - ", std::string("Page - 1")})
    EXPECT_NE(pages[0].find(mot), std::string::npos) << mot << "\n" << pages[0];
  // Only Martin ticked: nothing above the minimum to print.
  Clic(0, 0);
  // The PDF of the first print is removed, so that finding no file afterwards proves that the
  // second click printed nothing.
  std::filesystem::remove(pdf);
  QTest::mouseClick(F.BitBtnRecapRelances, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Les renseignements tiers pour le(s) compte(s) sélectionnés étant absents, \ril est impossible d'éditer."});
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_P(FenetreRecapRelance, AnnotationEditeeDeuxFoisPuisVidee) {
  // Opens the annotation of row 0, replaces its whole text and returns the window's title, which
  // names the account. The text is selected first so that a second call replaces the first one's
  // words instead of adding to them.
  auto annoter = [this](const std::string& Texte) {
    std::string titre;
    test::QuandModal([&titre, Texte](QWidget* W) {
      titre = W->windowTitle().toStdString();
      auto* e = W->findChild<QTextEdit*>();
      e->selectAll();
      // Typing an empty string would send no key and leave the old text in place, so emptying the
      // annotation needs the Delete key.
      if (Texte.empty()) QTest::keyClick(e, Qt::Key_Delete);
      else QTest::keyClicks(e, QString::fromStdString(Texte));
      for (QPushButton* b : W->findChildren<QPushButton*>()) QTest::mouseClick(b, Qt::LeftButton);
    });
    Clic(0, 6);
    return titre;
  };
  // Tells for each row of the work table whether its annotation contains "Appel". The column holds
  // rich text, so it is turned into plain text before the search, which keeps the markup out of
  // the comparison.
  auto annotations = [] {
    std::vector<std::string> lu;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT CPT_CODE, ANNOT_RELANCE FROM TMP_RELANCE ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(Trim(q->FieldByName("CPT_CODE").AsString()) + (RTFEnTexte(q->FieldByName("ANNOT_RELANCE").AsString()).find("Appel") !=
                                                                          std::string::npos
                                                                      ? "+"
                                                                      : "-"));
    return lu;
  };
  // A second entry gives CDUPONT two rows in the work table, though the annotation belongs to the
  // account. The expectations below want both rows written and later both emptied: "CDUPONT+"
  // twice, then "CDUPONT-" twice.
  Ecriture(2, "VT", 2024, 4, {{"CDUPONT", 10, 5, 0, "FAC9"}});
  Sel.VerificationComptes();
  F.Remplir(Sel);
  EXPECT_EQ(annoter("Appel du 15"), "Annotations pour le compte \"CDUPONT\"");
  EXPECT_EQ(annoter("Appel du 20"), "Annotations pour le compte \"CDUPONT\"");
  // Two edits leave one element, because the annotations are kept by account: the second text
  // takes the place of the first.
  ASSERT_EQ(F.Lettres().ListeAnnotations.size(), 1U);
  EXPECT_EQ(RTFEnTexte(F.Lettres().RecupererAnnotationRelance("CDUPONT")).find("Appel du 15"), std::string::npos);
  EXPECT_NE(RTFEnTexte(F.Lettres().RecupererAnnotationRelance("CDUPONT")).find("Appel du 20"), std::string::npos);
  EXPECT_EQ(annotations(), (std::vector<std::string>{"CDUPONT+", "CDUPONT+", "CMARTIN-"}));
  annoter("");
  EXPECT_EQ(annotations(), (std::vector<std::string>{"CDUPONT-", "CDUPONT-", "CMARTIN-"}));
  EXPECT_EQ(F.Lettres().RecupererAnnotationRelance("CDUPONT"), "");
}

// The annotation's toolbar: size and colour of the selection, bullets and the paragraph's level are what the
// stored rich text keeps; the toolbar shows the text under the cursor again, and bullets come off with a second click.
TEST_P(FenetreRecapRelance, BarreOutilsDeLAnnotation) {
  // Reads the stored annotation back as a parsed document. Only the first row found is read, which
  // is enough here since CDUPONT has a single entry.
  auto annotation = [] {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                        "SELECT ANNOT_RELANCE FROM TMP_RELANCE WHERE CPT_CODE = 'CDUPONT'");
    return LireDocumentRTF(q->FieldByName("ANNOT_RELANCE").AsString());
  };
  // Clicks the closing button by its caption, so that no other push button of the window acts on
  // the text that has just been formatted.
  auto fermer = [](QWidget* W) {
    for (QPushButton* b : W->findChildren<QPushButton*>())
      if (b->text() == "&Fermer") QTest::mouseClick(b, Qt::LeftButton);
  };
  test::QuandModal([&fermer](QWidget* W) {
    auto& a = *static_cast<TFormAnnotationsRelances*>(W);
    QTest::keyClicks(a.DBWPRichTextAnnotation, "Appel urgent");
    a.DBWPRichTextAnnotation->selectAll();
    // End picks the last entry of a drop-down list: size 36 here and "Gris" on the next line. The
    // text must still be selected at this point, since both apply to the selection.
    QTest::keyClick(a.ComboBoxTaille, Qt::Key_End);
    QTest::keyClick(a.ComboBoxCouleur, Qt::Key_End);
    // Bullets on, two levels deeper, one level back: the paragraph ends one level in, which is the
    // left indent of 360 expected below.
    for (QAction* action : {a.ActionPuces, a.ActionNiveauSuivant, a.ActionNiveauSuivant, a.ActionNiveauPrecedent})
      QTest::mouseClick(a.BarreOutils->widgetForAction(action), Qt::LeftButton);
    fermer(W);
  });
  Clic(0, 6);
  TDocumentRTF d = annotation();
  ASSERT_EQ(d.Blocs.size(), 1U);
  // p refers to a block inside d, so it must not be used once d is read again further down.
  const TParagrapheRTF& p = d.Blocs[0].Paragraphe;
  EXPECT_EQ(p.TexteBrut(), "Appel urgent");
  EXPECT_EQ(p.Liste, TListeRTF::Puces);
  EXPECT_EQ(p.RetraitGauche, 360);
  ASSERT_FALSE(p.Segments.empty());
  // The size is counted in half-points: the 36 chosen in the list is stored as 72.
  EXPECT_EQ(p.Segments[0].Format.DemiPoints, 72);
  EXPECT_EQ(p.Segments[0].Format.Couleur, 0x808080);
  std::string taille, couleur;
  test::QuandModal([&](QWidget* W) {
    auto& a = *static_cast<TFormAnnotationsRelances*>(W);
    // Moving the cursor makes the toolbar take the size and colour of the text it lands in. The
    // two lists are read after that, and their values come from the reopened annotation.
    QTest::keyClick(a.DBWPRichTextAnnotation, Qt::Key_End);
    taille = a.ComboBoxTaille->currentText().toStdString();
    couleur = a.ComboBoxCouleur->currentText().toStdString();
    // The annotation was stored with bullets, so this click takes them off. The text itself must
    // come through unchanged.
    QTest::mouseClick(a.BarreOutils->widgetForAction(a.ActionPuces), Qt::LeftButton);
    fermer(W);
  });
  Clic(0, 6);
  EXPECT_EQ(taille, "36");
  EXPECT_EQ(couleur, "Gris");
  d = annotation();
  ASSERT_EQ(d.Blocs.size(), 1U);
  EXPECT_EQ(d.Blocs[0].Paragraphe.Liste, TListeRTF::Aucune);
  EXPECT_EQ(d.Blocs[0].Paragraphe.TexteBrut(), "Appel urgent");
}

// A layout letter prints, in its comment zone, the texts of the account's level with their tags and the annotation
// typed for that account only.
TEST_P(FenetreRecapRelance, TextesEtAnnotationDansLaZoneDeCommentaire) {
  InstallerRessourcesQt();
  const std::filesystem::path rep = std::filesystem::path(Chemin("etats_cmt"));
  std::filesystem::create_directories(rep);
  // The layouts folder is a setting shared by the whole program: its value is kept here and put
  // back at the end.
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = rep.string();
  // Two layouts are needed, one for the first page and one for the continuation pages. The
  // dossier's setting names only the P1 file; the P2 file is found from that name.
  for (const char* f : {"RELANCE_P1.VRE", "RELANCE_P2.VRE"}) test::EcrireEtat((rep / f).string(), {{tbHautDePage, 80, "Lettre de relance"}});
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = 'RELANCE_P1.VRE'");
  // The two accounts start at different levels, 0 and 1, so levels 1 and 2 get the same texts and
  // each letter finds one.
  for (int niveau : {1, 2})
    Sql(Format("INSERT INTO LETTRE (LET_CODE, LET_LIB, LET_TXT_HAUT, LET_TXT_BAS) VALUES (%d, 'Rappel', "
               "'Nous attendons [SOLDE] de [COMPTE]', 'Salutations distinguees')", niveau));
  // Put straight into the list the letters read from, without going through the annotation window,
  // and for CMARTIN alone.
  F.Lettres().ListeAnnotations["CMARTIN"] = "{\\rtf1\\ansi Vu au salon\\par}";
  const std::string pdf = Chemin("lettres.pdf");
  ASSERT_TRUE(F.LettreVREEnPDF(TRelances().EditerRelancesVRE(), pdf));
  const std::string t = test::TextePDF(pdf);
  const size_t martin = t.find("Nous attendons 40,00 € de CMARTIN");
  ASSERT_NE(t.find("Nous attendons 100,00 € de CDUPONT"), std::string::npos) << t;
  ASSERT_NE(martin, std::string::npos) << t;
  // The same position from both ends means the annotation occurs once in the whole PDF. The next
  // two checks place it after the opening text of CMARTIN's letter and before the last closing
  // text, so inside that letter.
  EXPECT_EQ(t.find("Vu au salon"), t.rfind("Vu au salon")) << t;
  EXPECT_GT(t.find("Vu au salon"), martin) << t;
  EXPECT_GT(t.rfind("Salutations distinguees"), t.find("Vu au salon")) << t;
  ParametrageCommun().RepEtat = repEtat;
}

// The store as the letters read it: one PDF document and one text document, and whether it answers.
class TGEDDouble : public IGEDRelance {
public:
  explicit TGEDDouble(const std::filesystem::path& Rep) : Rep(Rep) {}
  // Answers as the test asks, which lets the same double play a store that cannot be reached.
  bool Connecter() override { return Connecte; }
  // Id 11 gives a one-page PDF, id 12 a text file, and other ids an empty path. Each request is
  // noted before the answer is chosen, so Demandes also shows whether a document was looked for
  // more than once.
  std::string TrouverDocument(int32_t DaaId) override {
    Demandes.push_back(DaaId);
    if (DaaId == 12) {
      std::ofstream((Rep / "note.txt").string()) << "Note du dossier";
      return (Rep / "note.txt").string();
    }
    if (DaaId != 11) return {};
    const std::string f = (Rep / "facture.pdf").string();
    QPdfWriter w(QString::fromStdString(f));
    // The painter is declared after the writer, so it is destroyed first and ends the drawing
    // before the writer goes. The PDF is therefore complete by the time the caller gets its path.
    QPainter p(&w);
    p.drawText(QPointF(200, 400), "Facture jointe");
    return f;
  }
  bool ChoisirPlanClassement(std::string&, int32_t&) override { return false; }
  int32_t Archiver(const std::string&, const std::string&, int32_t, const std::string&, const std::string&) override { return -1; }
  std::filesystem::path Rep;
  bool Connecte = true;
  std::vector<int32_t> Demandes;
};

// The PDF documents linked to the entries follow the letter of the first account that has them, once in a print;
// other documents, a store that does not answer or the option off give the letters alone.
TEST_P(FenetreRecapRelance, DocumentsLiesJointsApresLaLettre) {
  InstallerRessourcesQt();
  // The window gives the preview its PDF reader when nothing did before.
  TServicesImpressionVRE::OuvrirPDF = nullptr;
  const std::filesystem::path rep = std::filesystem::path(Chemin("etats_ged"));
  std::filesystem::create_directories(rep);
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = rep.string();
  for (const char* f : {"RELANCE_P1.VRE", "RELANCE_P2.VRE"}) test::EcrireEtat((rep / f).string(), {{tbHautDePage, 80, "Lettre de relance"}});
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = 'RELANCE_P1.VRE'");
  // Points to the last store created. The window owns the store through the unique_ptr it
  // receives; this pointer is only there to read what was asked of it.
  TGEDDouble* ged = nullptr;
  bool connecte = true;
  // The connecte variable is taken by reference, so changing it between two prints changes how the
  // next store answers.
  F.CreerGED = [&] {
    auto g = std::make_unique<TGEDDouble>(rep);
    g->Connecte = connecte;
    ged = g.get();
    return g;
  };
  auto temp = [](const std::string& Requete) { KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), Requete); };
  const std::string pdf = Chemin("lettres.pdf");
  // Uses EXPECT rather than ASSERT because the lambda returns a value, and ASSERT can only be used
  // where nothing is returned.
  auto imprimer = [&] {
    EXPECT_TRUE(F.LettreVREEnPDF(TRelances().EditerRelancesVRE(), pdf));
    return test::PagesPDF(pdf);
  };
  F.DocumentGED = true;
  // Both accounts now refer to document 11. Three pages are expected: CDUPONT's letter, the
  // invoice, then CMARTIN's letter alone, with one request made to the store for the whole print.
  temp("UPDATE TMP_RELANCE SET ECR_GED = 'GED;11'");
  std::vector<std::string> pages = imprimer();
  ASSERT_EQ(pages.size(), 3U);
  EXPECT_NE(pages[1].find("Facture jointe"), std::string::npos) << pages[1];
  EXPECT_EQ(pages[2].find("Facture jointe"), std::string::npos) << pages[2];
  EXPECT_EQ(ged->Demandes, std::vector<int32_t>{11});
  // False here, where the last letter went out without a document, and true in the next print,
  // where the last letter has one.
  EXPECT_FALSE(F.CompteAvecDocLie());
  // The entry's reference first, else the line's; a text document is not appended.
  temp("UPDATE TMP_RELANCE SET ECR_GED = '', LE_GED = 'GED;12' WHERE CPT_CODE = 'CDUPONT'");
  // CMARTIN still refers to document 11, and CDUPONT's text document adds no page, so the invoice
  // now comes third, after CMARTIN's letter.
  pages = imprimer();
  ASSERT_EQ(pages.size(), 3U);
  EXPECT_EQ(pages[0].find("Note du dossier"), std::string::npos);
  EXPECT_NE(pages[2].find("Facture jointe"), std::string::npos) << pages[2];
  EXPECT_TRUE(F.CompteAvecDocLie());
  connecte = false;
  EXPECT_EQ(imprimer().size(), 2U);
  EXPECT_FALSE(F.CompteAvecDocLie());
  connecte = true;
  F.DocumentGED = false;
  // Reset so that a store created during the next print would be noticed: with the option off,
  // none may be asked for.
  ged = nullptr;
  EXPECT_EQ(imprimer().size(), 2U);
  EXPECT_EQ(ged, nullptr);
  ParametrageCommun().RepEtat = repEtat;
}

// The letters' header takes the dossier's values for its tags; the prints' document names take the criteria.
TEST_P(FenetreRecapRelance, EnTeteEtNomDesDocuments) {
  Sql("UPDATE DOSSIER SET DOS_ENTETE = 'Cabinet [CODE_DOSSIER] [INCONNU]' WHERE CAB_CODE = " + T(CodeCabinetEnCours()) +
          " AND DOS_CODE = " + T(CodeDossierEnCours()),
      "DB_C_COMMUN");
  // A known tag takes its value, and a tag without one stays in the text as written, brackets
  // included.
  EXPECT_EQ(F.EnteteDossier(), "Cabinet " + ValeurChampDynamique("CODE_DOSSIER") + " [INCONNU]");
  F.PreparerLettres();
  EXPECT_EQ(F.Lettres().Entete, F.EnteteDossier());
  // This table is in the common database, not in the dossier, so a row for the function may
  // already exist. It is removed before the insert, and again at the end of the test.
  Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'CERE'", "DB_C_COMMUN");
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, PC_MASQUE) VALUES ('CERE', "
      "'Relances [CPT_DEB]-[CPT_FIN] [REG_DEB] [DATE_DEB] [DATE_FIN] [MONT_MIN_REL]')",
      "DB_C_COMMUN");
  Sel.Parametres.ChoixComptes = ccBorne, Sel.Parametres.CompteDeb = "CA", Sel.Parametres.CompteFin = "CN";
  Sel.Parametres.RegroupDeb = "R1";
  Sel.MontantMinimal = Currency::DepuisDouble(15);
  F.Remplir(Sel);
  TMasqueDocument m;
  F.ChargerCodeMasque(m);
  // Each tag of the mask takes a criterion of the selection: accounts CA to CN, grouping R1, the
  // two dates, then the minimum 15 written as 15,00.
  EXPECT_EQ(m.NomDocument("CERE", "Relances", false), "Relances CA-CN R1 01/01/2024 31/12/2024 15,00");
  Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'CERE'", "DB_C_COMMUN");
}

// The layout letters printed from their preview, then filed in the document store there: the notes of their
// follow-up take the filed document's id.
TEST_P(FenetreRecapRelance, LettresDeMiseEnPageClasseesDansLaGED) {
  const std::filesystem::path rep = std::filesystem::path(Chemin("etats_ged"));
  std::filesystem::create_directories(rep);
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = rep.string();
  for (const char* f : {"RELANCE_P1.VRE", "RELANCE_P2.VRE"}) test::EcrireEtat((rep / f).string(), {{tbHautDePage, 80, "Lettre de relance"}});
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = 'RELANCE_P1.VRE'");
  Sql("DELETE FROM NOTES_TIERS");
  // These three functions are static and shared by the whole program. They are kept here and put
  // back right after the click, before the expectations.
  const auto typeGed = TServicesSortieEtats::TypeProgrammeGED;
  const auto archiver = TServicesSortieEtats::ArchiverDocumentGED;
  const auto sansAdresse = TPrevisualisation::DossierSansAdresseGED;
  TServicesSortieEtats::TypeProgrammeGED = [] { return 2; };
  TServicesSortieEtats::ArchiverDocumentGED = [](const std::string&, const std::vector<std::string>&, int, const TChoixUtilImpression&,
                                                 double, bool) { return 43; };
  TPrevisualisation::DossierSansAdresseGED = [] { return false; };
  bool classee = false;
  // An ASSERT that fails in here leaves only the lambda, not the test. That is why classee is set
  // on the last line and checked after the run.
  F.ApercuVRE = [&classee](TPrevisualisation& P) {
    TFormPrev& m = P.Moniteur();
    ASSERT_TRUE(m.SurApresImprimerLesEtats);
    // Plays the end of a real print, which writes the follow-up notes. The filing call comes next
    // and gives them id 43; it needs the notes to be there already.
    m.SurApresImprimerLesEtats(m, diImprimante);
    ASSERT_TRUE(m.SurAppelGED());
    m.SurAppelGED()("lettres.pdf", {cuiGEDAuto}, false, false);
    classee = true;
  };
  QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  TServicesSortieEtats::TypeProgrammeGED = typeGed;
  TServicesSortieEtats::ArchiverDocumentGED = archiver;
  TPrevisualisation::DossierSansAdresseGED = sansAdresse;
  ParametrageCommun().RepEtat = repEtat;
  EXPECT_TRUE(classee);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, DAA_ID FROM NOTES_TIERS ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|43", "CMARTIN|43"}));
}

TEST_P(FenetreRecapRelance, FichierDeMiseEnPageAbsent) {
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = 'ABSENT_P1.VRE'");
  // One counter for both previews: a missing layout must not open the layout preview, nor fall
  // back on the TQuickRep letters.
  int apercus = 0;
  F.ApercuVRE = [&apercus](TPrevisualisation&) { ++apercus; };
  F.Apercu = [&apercus](TQuickRep&) { ++apercus; };
  QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  // The setting names one file but two messages come, because the continuation layout
  // ABSENT_P2.VRE, derived from that name, is checked as well.
  ASSERT_EQ(Messages.size(), 2U);
  EXPECT_EQ(Messages[0].rfind("Fichier de relance : ", 0), 0U) << Messages[0];
  EXPECT_NE(Messages[0].find("ABSENT_P1.VRE introuvable.\nVeuillez vérifier le paramétrage des textes de relances."), std::string::npos);
  EXPECT_NE(Messages[1].find("ABSENT_P2.VRE introuvable."), std::string::npos) << Messages[1];
  EXPECT_EQ(apercus, 0);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM NOTES_TIERS"), std::vector<std::string>{"0"});
}

// The desktop mail client: what it was given, the attachment as it stood, and whether the user sent it.
class TMessagerieDouble : public IMessagerie {
public:
  // Reports no office suite client, so the mails go to the desktop client below.
  bool ClientSuiteDisponible() override { return false; }
  bool EnvoyerParClientSuite(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override {
    return false;
  }
  bool EnvoyerParClientBureau(const std::string& Adresse, const std::string& Sujet, const std::string& Corps,
                              const std::vector<std::string>& Fichiers) override {
    // The attachment is read during the call because the file is deleted once the run is over. Its
    // first four bytes are enough to recognise a PDF. Without an attachment nothing is read, and
    // those bytes are not used.
    std::ifstream f(Fichiers.empty() ? std::string() : Fichiers[0], std::ios::binary);
    std::string debut(4, '\0');
    f.read(debut.data(), 4);
    Recus.push_back(Adresse + "|" + Sujet + "|" + Corps + "|" +
                    (Fichiers.empty() ? "" : std::filesystem::path(Fichiers[0]).filename().string() + "|" + debut));
    Fichiers_.insert(Fichiers_.end(), Fichiers.begin(), Fichiers.end());
    if (!Fichiers.empty()) Textes.push_back(test::TextePDF(Fichiers[0]));
    // False stands for an e-mail the user closed without sending. It has already been noted in
    // Recus at this point, so Recus lists the mails that were offered, not just those that were
    // sent.
    return Adresse != Refuse;
  }
  std::vector<std::string> Recus, Fichiers_, Textes;
  std::string Refuse;
};

// Three accounts that differ by their e-mail address: CDUPONT has one from the start, CDURAND gets
// one after the selection is made, CMARTIN has none. In the grid they are rows 0, 1 and 2.
class FenetreRecapRelanceMail : public FenetreRecapRelance {
protected:
  void SetUp() override {
    // Calls the base set-up and skips the one of FenetreRecapRelance, which would already write
    // its own two accounts and fill the window with them.
    TRelanceTest::SetUp();
    if (!Ouvert()) return;
    Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = ''");
    Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'CERT'", "DB_C_COMMUN");
    Sql("DELETE FROM LETTRE_COMMUN WHERE LET_CODE = 1", "DB_C_COMMUN");
    // The body uses the balance in both spellings, #SOLDE and [SOLDE]. For CDUPONT it becomes
    // "Compte CDUPONT : 100,00 € = 100,00 €".
    Sql("INSERT INTO LETTRE_COMMUN (LET_CODE, LET_LIB, LET_TXT_HAUT, LET_TXT_BAS, LET_TXT_MAIL) VALUES (1, 'Rappel', 'Haut', 'Bas', "
        "'Compte [COMPTE] : #SOLDE = [SOLDE]')",
        "DB_C_COMMUN");
    Client("CDUPONT", "Dupont", 1, 0, "-", "", "dupont@exemple.fr");
    Client("CDURAND", "Durand");
    Client("CMARTIN", "Martin");
    Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0, "FAC1"}, {"CDURAND", 10, 70, 0, "FAC2"}, {"CMARTIN", 10, 40, 0, "FAC3"}});
    Sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
    Sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), Sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
    Sel.VerificationComptes();
    // Durand's address is typed after the selection: the run finds it again.
    Sql("UPDATE TIERS SET TIER_ADR_EMAIL_RELANCE = 'durand@exemple.fr' WHERE CPT_CODE = 'CDURAND'");
    F.Maintenant = Sel.Maintenant;
    F.Remplir(Sel);
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    // The mail client is set for the whole program, which is why TearDown takes it out again.
    DefinirMessagerie(Double);
  }
  void TearDown() override {
    DefinirMessagerie(nullptr);
    FenetreRecapRelance::TearDown();
  }
  // The ticks as the grid shows them, row by row. Compared with Selection(), it shows that the
  // grid and the work table agree.
  std::vector<bool> Coches() const {
    std::vector<bool> c;
    for (int r = 0; r < F.AdvColumnGrid->rowCount(); ++r) c.push_back(F.AdvColumnGrid->item(r, 0)->checkState() == Qt::Checked);
    return c;
  }
  std::shared_ptr<TMessagerieDouble> Double = std::make_shared<TMessagerieDouble>();
};

KEL_INSTANCIER_MAGASINS(FenetreRecapRelanceMail);

TEST_P(FenetreRecapRelanceMail, SansAdresseResteCocheEtNonEnvoyeSansSuivi) {
  // Durand's e-mail is closed without being sent.
  Double->Refuse = "durand@exemple.fr";
  // Martin has no address: the errors window lists him; closed with "&Fermer", nothing is sent.
  std::string liste;
  // Row 0 is the only line expected. Column 0 holds the account, padded with blanks to a fixed
  // width, and column 2 the reason.
  test::QuandModal([&liste](QWidget* W) {
    auto* g = W->findChild<QTableWidget*>();
    liste = W->windowTitle().toStdString() + "|" + g->item(0, 0)->text().toStdString() + "|" + g->item(0, 2)->text().toStdString();
    for (QPushButton* b : W->findChildren<QPushButton*>())
      if (b->text() == "&Fermer") QTest::mouseClick(b, Qt::LeftButton);
  });
  QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
  EXPECT_EQ(liste, "Gestion par fiches tiers|CMARTIN             |E-mail non renseigné");
  // Closing the list cancels the whole run: even CDUPONT, whose address is known, gets nothing,
  // and the ticks are left as they were.
  EXPECT_TRUE(Double->Recus.empty());
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT+", "CDURAND+", "CMARTIN+"}));
  // "&Continuer": the others are mailed.
  test::QuandModal([](QWidget* W) {
    for (QPushButton* b : W->findChildren<QPushButton*>())
      if (b->text() == "&Continuer") QTest::mouseClick(b, Qt::LeftButton);
  });
  std::vector<std::string> attentes;
  // Notes the texts of the waiting window. The factory is taken out right after the click because
  // it writes into a local vector.
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
  TAttente::DefinirFabrique(nullptr);
  // CMARTIN goes through the loop like the others, although no mail is made for it.
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...", "Patientez / Traitement du compte \"CDUPONT\"...",
                                                "Patientez / Traitement du compte \"CDURAND\"...", "Patientez / Traitement du compte \"CMARTIN\"...",
                                                "Patientez / Mise à jour des informations de comptes..."}));
  EXPECT_EQ(Messages, std::vector<std::string>{"Seuls les comptes dont l'adresse e-mail a été renseignée recevront un mail. "});
  // Each line holds the address, the subject, the body, the attachment's name and its first bytes.
  // CDURAND's mail was prepared in full and offered before it was closed.
  EXPECT_EQ(Double->Recus, (std::vector<std::string>{"dupont@exemple.fr|Relance|Compte CDUPONT : 100,00 € = 100,00 €|Relance CDUPONT.pdf|%PDF",
                                                     "durand@exemple.fr|Relance|Compte CDURAND : 70,00 € = 70,00 €|Relance CDURAND.pdf|%PDF"}));
  for (const std::string& f : Double->Fichiers_) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  ASSERT_EQ(F.ErreursMail().size(), 1U);
  EXPECT_EQ(F.ErreursMail()[0].Compte, "CMARTIN             ");
  EXPECT_EQ(F.ErreursMail()[0].Motif, "E-mail non renseigné");
  // Only the sent e-mail has its follow-up; only the account without address stays ticked for the post.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, NT_NIVEAU FROM NOTES_TIERS"), std::vector<std::string>{"CDUPONT|1"});
  // Only a mail that was sent moves the level: CDUPONT goes from 1 to 2, while CDURAND stays at 1
  // and has no note.
  EXPECT_EQ(Txt(0, 1), "2");
  EXPECT_EQ(Txt(1, 1), "1");
  EXPECT_EQ(Coches(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT-", "CDURAND-", "CMARTIN+"}));
  // The address found stays in the work table for the next run.
  Double->Recus.clear();
  Double->Refuse.clear();
  // The first run left CMARTIN alone ticked. These two clicks tick CDURAND and untick CMARTIN, so
  // one mail is expected and no account without an address remains to open the errors window.
  Clic(1, 0);
  Clic(2, 0);
  QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
  ASSERT_EQ(Double->Recus.size(), 1U);
  EXPECT_EQ(Double->Recus[0].rfind("durand@exemple.fr|", 0), 0U);
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM NOTES_TIERS ORDER BY CPT_CODE"), (std::vector<std::string>{"CDUPONT", "CDURAND"}));
}

TEST_P(FenetreRecapRelanceMail, LettresDeMiseEnPageJointesEnPDF) {
  // The dossier's own layout letter, its first and continuation pages, with the customer's name.
  const std::filesystem::path rep = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / "etats_relance";
  std::filesystem::create_directories(rep);
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = rep.string();
  // Owns the extra component. The layouts are written with a pointer to this vector, so it has to
  // live until both files are made, and both then print the customer's name.
  std::vector<std::unique_ptr<TCComposant>> autres;
  auto* nom = new TCChampDynamique;
  nom->SetCode("DESIGNATION_TIERS");
  nom->TypeChamp = 0;
  nom->SetBounds({40, 50, 400, 62});
  autres.emplace_back(nom);
  // Both pages get the name field, so the name is printed whichever layout a page uses.
  for (const char* f : {"RELANCE_P1.VRE", "RELANCE_P2.VRE"})
    test::EcrireEtat((rep / f).string(), {{tbHautDePage, 80, "Lettre de relance"}}, taNormal, "", &autres);
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = 'RELANCE_P1.VRE'");
  test::QuandModal([](QWidget* W) {
    for (QPushButton* b : W->findChildren<QPushButton*>())
      if (b->text() == "&Continuer") QTest::mouseClick(b, Qt::LeftButton);
  });
  QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
  ASSERT_EQ(Double->Recus.size(), 2U);
  EXPECT_EQ(Double->Recus[0], "dupont@exemple.fr|Relance|Compte CDUPONT : 100,00 € = 100,00 €|Relance CDUPONT.pdf|%PDF");
  ASSERT_EQ(Double->Textes.size(), 2U);
  EXPECT_NE(Double->Textes[0].find("Lettre de relance"), std::string::npos) << Double->Textes[0];
  EXPECT_NE(Double->Textes[0].find("Dupont"), std::string::npos) << Double->Textes[0];
  EXPECT_NE(Double->Textes[1].find("Durand"), std::string::npos) << Double->Textes[1];
  for (const std::string& f : Double->Fichiers_) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / "defaut.pdf"));
  // The unshown print writes no follow-up of its own: one note per e-mail sent.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM NOTES_TIERS ORDER BY CPT_CODE"), (std::vector<std::string>{"CDUPONT", "CDURAND"}));
  // CMARTIN, the account without an address, is the only one still ticked, so the folder run below
  // makes one letter, his.
  EXPECT_EQ(Coches(), (std::vector<bool>{false, false, true}));
  // With the documents option, a letter saved to a folder comes from the same layouts.
  const std::filesystem::path config = std::filesystem::path(Chemin("config")), dossier = std::filesystem::path(Chemin("lettres"));
  std::filesystem::create_directories(config);
  std::filesystem::create_directories(dossier);
  // XDG_CONFIG_HOME is where per-user settings live on Linux. Pointing it at a folder of this test
  // keeps what the saving window remembers out of the user's own settings.
  TEnvironnementGarde environnement{"XDG_CONFIG_HOME"};
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  F.DocumentGED = true;
  F.Enreg().AfficherCompteRendu = [](const std::vector<std::string>&) {};
  // F.Enreg() is the very window that opens, so the callback uses it directly and needs no search
  // for its controls. Generating closes it, which lets the click below return.
  test::QuandModal([&](QWidget*) {
    TFormEnregRelance& e = F.Enreg();
    Appuyer(e.CheckBoxRepertoire);
    e.EditCheminRepertoire->setText(QString::fromStdString(dossier.string()));
    QTest::mouseClick(e.BitBtnGenerer, Qt::LeftButton);
  });
  QTest::mouseClick(F.BitBtnEnregTiers, Qt::LeftButton);
  const std::string martin = test::TextePDF((dossier / "Relance CMARTIN.pdf").string());
  EXPECT_NE(martin.find("Lettre de relance"), std::string::npos) << martin;
  EXPECT_NE(martin.find("Martin"), std::string::npos) << martin;
  ParametrageCommun().RepEtat = repEtat;
  std::filesystem::remove_all(rep);
}

// A layout letter followed by the documents of its entries goes out under a name that says so; the others keep
// the plain name.
TEST_P(FenetreRecapRelanceMail, PiecesLieesDansLeNomDeLaPieceJointe) {
  InstallerRessourcesQt();
  TServicesImpressionVRE::OuvrirPDF = nullptr;
  const std::filesystem::path rep = std::filesystem::path(Chemin("etats_ged"));
  std::filesystem::create_directories(rep);
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = rep.string();
  for (const char* f : {"RELANCE_P1.VRE", "RELANCE_P2.VRE"}) test::EcrireEtat((rep / f).string(), {{tbHautDePage, 80, "Lettre de relance"}});
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = 'RELANCE_P1.VRE'");
  F.CreerGED = [&rep] { return std::make_unique<TGEDDouble>(rep); };
  F.DocumentGED = true;
  // Only CDUPONT's entry is linked to a document, so the two mails of the same run can be
  // compared: one name with the addition, one without.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_RELANCE SET ECR_GED = 'GED;11' WHERE CPT_CODE = 'CDUPONT'");
  test::QuandModal([](QWidget* W) {
    for (QPushButton* b : W->findChildren<QPushButton*>())
      if (b->text() == "&Continuer") QTest::mouseClick(b, Qt::LeftButton);
  });
  QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
  ParametrageCommun().RepEtat = repEtat;
  ASSERT_EQ(Double->Recus.size(), 2U);
  // The addition follows the account code directly, with no space between them. The attachment's
  // text also has to contain the invoice, so the name and the content agree.
  EXPECT_NE(Double->Recus[0].find("|Relance CDUPONTAvec pièces liées.pdf|%PDF"), std::string::npos) << Double->Recus[0];
  EXPECT_NE(Double->Textes[0].find("Facture jointe"), std::string::npos) << Double->Textes[0];
  EXPECT_NE(Double->Recus[1].find("|Relance CDURAND.pdf|%PDF"), std::string::npos) << Double->Recus[1];
  for (const std::string& f : Double->Fichiers_) EXPECT_FALSE(std::filesystem::exists(f)) << f;
}

TEST_P(FenetreRecapRelanceMail, TiersRenseigneDepuisLaListeDesErreurs) {
  // Without the third-party rights "&Tiers" is disabled.
  bool actif = true;
  test::QuandModal([&actif](QWidget* W) {
    actif = static_cast<TFormErreurRelance*>(W)->BitBtnTiers->isEnabled();
    W->close();
  });
  for (const char* f : {"CTIM", "CTIE"}) Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + f + "'", "DB_C_COMMUN");
  // The rights are read from memory, so removing the rows has no effect until they are loaded
  // again. The same holds when they are put back below.
  ChargerSecuritesEnMemoire();
  QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
  EXPECT_FALSE(actif);
  EXPECT_TRUE(Double->Recus.empty());
  // With them, the card opens on Martin's dossier third party, where his address is typed: his row goes and,
  // the list empty, the run goes on for all three.
  for (const char* f : {"CTIM", "CTIE"}) Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + f + "')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  std::vector<bool> cartes;
  // Two ways to open a card: the first receives an id and tells whether the third party is the
  // dossier's own, the second notes false. The expected list, a single true, shows that the first
  // was used, once, for a dossier third party. Writing the address in SQL stands for the user
  // typing it.
  DefinirFicheTiersCompte({[&cartes](int32_t, bool Dossier) {
                             cartes.push_back(Dossier);
                             Sql("UPDATE TIERS SET TIER_ADR_EMAIL_RELANCE = 'martin@exemple.fr' WHERE CPT_CODE = 'CMARTIN'");
                           },
                           [&cartes](const std::string&, const std::string&, bool) { cartes.push_back(false); }});
  bool fermee = false;
  test::QuandModal([&fermee](QWidget* W) {
    auto* e = static_cast<TFormErreurRelance*>(W);
    QTest::mouseClick(e->BitBtnTiers, Qt::LeftButton);
    // With its only row gone the window is expected to close by itself. If it does not, it is
    // closed here so that the run can end and the expectation can report it.
    fermee = !e->isVisible();
    if (!fermee) W->close();
  });
  QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
  // The two functions refer to a local vector, so they must not stay in place after the test.
  DefinirFicheTiersCompte({});
  EXPECT_EQ(cartes, std::vector<bool>{true});
  EXPECT_TRUE(fermee);
  ASSERT_EQ(Double->Recus.size(), 3U);
  EXPECT_EQ(Double->Recus[2].rfind("martin@exemple.fr|", 0), 0U);
}

TEST_P(FenetreRecapRelanceMail, MailAutoParLeServeurDeLUtilisateur) {
  const std::filesystem::path config = std::filesystem::path(Chemin("config"));
  std::filesystem::create_directories(config);
  TEnvironnementGarde environnement{"XDG_CONFIG_HOME"};
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // The local mail server uses a test certificate. Its authority has to be made known, or the
  // encrypted connection would be refused; the setting is emptied again after the run.
  TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
  test::TServeurSMTPTest serveur("support@kel.test", "Mdp7ecret2024");
  TKELMail::EnregistrerParametresSMTP({"localhost", serveur.Port(), "support@kel.test", "Mdp7ecret2024"});
  // CDUPONT alone stays ticked. It has an address, so no errors window opens and the run needs no
  // answer.
  Clic(1, 0);
  Clic(2, 0);
  Appuyer(F.CheckBoxMailAuto);
  QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
  TWebPostService::DefinirFichierCAParDefaut("");
  // With the automatic mode ticked, the mail goes straight to the server and the desktop client is
  // not called.
  EXPECT_TRUE(Double->Recus.empty());
  const std::vector<test::TMessageSMTP> m = serveur.Messages();
  ASSERT_EQ(m.size(), 1U);
  EXPECT_EQ(m[0].Pour, std::vector<std::string>{"dupont@exemple.fr"});
  EXPECT_NE(m[0].Donnees.find("Subject: Relance"), std::string::npos);
  EXPECT_NE(m[0].Donnees.find("Relance%20CDUPONT.pdf"), std::string::npos);
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM NOTES_TIERS"), std::vector<std::string>{"CDUPONT"});
}

TEST_P(FenetreRecapRelanceMail, MailAutoRefuseResteCocheEtSignale) {
  const std::filesystem::path config = std::filesystem::path(Chemin("config"));
  std::filesystem::create_directories(config);
  TEnvironnementGarde environnement{"XDG_CONFIG_HOME"};
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
  const char* const prefixe = "Une erreur est survenue lors de l'envoi du mail sur le compte \"%s\" : \n";
  // One way of failing and what must be left behind: the recipients reached, the notes, the ticks
  // in the form Selection() gives, and the accounts reported, in the order of the messages.
  struct Cas {
    const char* Nom;
    bool ServeurAbsent;
    std::vector<std::string> Envoyes, Notes, SelectionApres;
    std::vector<std::string> ComptesEnErreur;
  };
  const Cas cas[] = {
      {"destinataire refusé", false, {"dupont@exemple.fr"}, {"CDUPONT"}, {"CDUPONT-", "CDURAND+", "CMARTIN-"}, {"CDURAND"}},
      {"serveur injoignable", true, {}, {}, {"CDUPONT+", "CDURAND+", "CMARTIN-"}, {"CDUPONT", "CDURAND"}},
  };
  // CMARTIN has no address and is unticked for both cases, so the errors window does not come into
  // play.
  Clic(2, 0);
  Appuyer(F.CheckBoxMailAuto);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM NOTES_TIERS");
    Messages.clear();
    test::TServeurSMTPTest serveur("support@kel.test", "Mdp7ecret2024");
    serveur.RefuserDestinataire("durand@exemple.fr");
    // In the second case the port is one where nothing listens. The server is still created, and
    // its empty list of messages confirms that nothing arrived.
    TKELMail::EnregistrerParametresSMTP({"localhost", c.ServeurAbsent ? test::PortFerme() : serveur.Port(), "support@kel.test",
                                         "Mdp7ecret2024"});
    QTest::mouseClick(F.ButtonEnvoiMail, Qt::LeftButton);
    std::vector<std::string> envoyes;
    for (const test::TMessageSMTP& m : serveur.Messages()) envoyes.insert(envoyes.end(), m.Pour.begin(), m.Pour.end());
    EXPECT_EQ(envoyes, c.Envoyes);
    // Each account whose letter did not go is told with the server's reason, has no follow-up, and stays
    // ticked in the grid and the work table.
    ASSERT_EQ(Messages.size(), c.ComptesEnErreur.size());
    for (size_t i = 0; i < Messages.size(); ++i) {
      const std::string debut = Format(prefixe, c.ComptesEnErreur[i]);
      EXPECT_EQ(Messages[i].rfind(debut, 0), 0U) << Messages[i];
      // The message must go on after the fixed beginning, by more than five characters, so that an
      // account is not reported without a reason.
      EXPECT_GT(Messages[i].size(), debut.size() + 5) << Messages[i];
      // 550 is the SMTP code for a refused recipient; it appears only when a server was there to
      // answer.
      if (!c.ServeurAbsent) EXPECT_NE(Messages[i].find("550"), std::string::npos) << Messages[i];
    }
    EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM NOTES_TIERS ORDER BY CPT_CODE"), c.Notes);
    EXPECT_EQ(Selection(), c.SelectionApres);
    std::vector<bool> coches;
    for (const std::string& s : c.SelectionApres) coches.push_back(s.back() == '+');
    EXPECT_EQ(Coches(), coches);
    // Sending unticked CDUPONT, so it needs a click before the next case. When the server is
    // missing it is still ticked, and a click would untick it.
    if (!c.ServeurAbsent) Clic(0, 0);  // Dupont ticked again for the next case
  }
  TWebPostService::DefinirFichierCAParDefaut("");
}

TEST_P(FenetreRecapRelanceMail, FichiersParTiersDansUnRepertoire) {
  const std::filesystem::path config = std::filesystem::path(Chemin("config")), dossier = std::filesystem::path(Chemin("lettres"));
  std::filesystem::create_directories(config);
  std::filesystem::create_directories(dossier);
  TEnvironnementGarde environnement{"XDG_CONFIG_HOME"};
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // A letter already saved for Durand: without an answer it is kept.
  std::ofstream(dossier / "Relance CDURAND.pdf") << "ancienne";
  std::vector<std::string> rendu;
  F.Enreg().AfficherCompteRendu = [&rendu](const std::vector<std::string>& L) { rendu = L; };
  bool generer = true;
  test::QuandModal([&](QWidget*) {
    TFormEnregRelance& e = F.Enreg();
    // The button is read before any destination is chosen: it must be disabled until the folder
    // box is ticked.
    generer = e.BitBtnGenerer->isEnabled();
    Appuyer(e.CheckBoxRepertoire);
    e.EditCheminRepertoire->setText(QString::fromStdString(dossier.string()));
    QTest::mouseClick(e.BitBtnGenerer, Qt::LeftButton);
  });
  QTest::mouseClick(F.BitBtnEnregTiers, Qt::LeftButton);
  EXPECT_FALSE(generer);
  EXPECT_FALSE(F.Enreg().isVisible());
  ASSERT_EQ(Messages.size(), 1U);
  EXPECT_EQ(Messages[0], "Le fichier \"Relance CDURAND.pdf\" existe déjà.\r\nVoulez-vous le remplacer ?");
  // The letter that was not replaced counts as not processed. The wording follows the number: "2
  // relances traitées" but "1 relance non traitée".
  EXPECT_EQ(rendu, (std::vector<std::string>{"Compte rendu de génération :", "",
                                              "Relances enregistrées au format PDF dans le répertoire : " + dossier.string(),
                                              "2 relances traitées.", "1 relance non traitée, dont :", "CDURAND"}));
  for (const char* c : {"CDUPONT", "CMARTIN"}) {
    const std::vector<std::string> pages = test::PagesMotsPDF((dossier / (std::string("Relance ") + c + ".pdf")).string());
    ASSERT_EQ(pages.size(), 1U) << c;
    EXPECT_NE(pages[0].find(c == std::string("CDUPONT") ? "Dupont" : "Martin"), std::string::npos) << pages[0];
  }
  std::ifstream ancien(dossier / "Relance CDURAND.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ancien), {}), "ancienne");
  // The letter kept from before brings no note for CDURAND: the follow-up is written for the
  // letters saved in this run only.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM NOTES_TIERS ORDER BY CPT_CODE"), (std::vector<std::string>{"CDUPONT", "CMARTIN"}));
  EXPECT_EQ(Txt(2, 1), "2");
  // The folder is remembered for the next opening.
  std::string repris;
  test::QuandModal([&](QWidget* W) {
    repris = F.Enreg().EditCheminRepertoire->text().toStdString();
    W->close();
  });
  QTest::mouseClick(F.BitBtnEnregTiers, Qt::LeftButton);
  EXPECT_EQ(repris, dossier.string());
}

// The store as the saving window files into it: what it was given, an id per filing.
class TGEDClassement : public IGEDRelance {
public:
  bool Connecter() override { return true; }
  std::string TrouverDocument(int32_t) override { return {}; }
  // Plays the user choosing a place in the store. An empty Choix stands for a choice given up;
  // otherwise the path is returned with id 88.
  bool ChoisirPlanClassement(std::string& Chemin, int32_t& Id) override {
    if (Choix.empty()) return false;
    Chemin = Choix, Id = 88;
    return true;
  }
  // Notes each filing with the client dossier, address code, node id, path, file name and first
  // bytes, and does so even when the store then refuses. A refusal is answered by -1, an
  // acceptance by the next id.
  int32_t Archiver(const std::string& DosCode, const std::string& AdrCode, int32_t Id, const std::string& Chemin,
                   const std::string& Fichier) override {
    std::ifstream f(Fichier, std::ios::binary);
    std::string debut(4, '\0');
    f.read(debut.data(), 4);
    Classes->push_back(DosCode + "|" + AdrCode + "|" + std::to_string(Id) + "|" + Chemin + "|" +
                      std::filesystem::path(Fichier).filename().string() + "|" + debut);
    return Refuse ? -1 : ++Dernier;
  }
  std::string Choix;
  // Outlives the store, which the window frees after its run.
  std::vector<std::string>* Classes = nullptr;
  // Shared by the stores because each run creates a new one. The test sets it back to 500, so the
  // first document filed gets 501.
  inline static int32_t Dernier = 500;
  bool Refuse = false;
};

// In the firm's own dossier each letter is filed in the store of the client dossier its account stands for, and its
// note links that document; an account of no client dossier or of several is reported; the root is refused. The
// store controls are not offered in another dossier.
TEST_P(FenetreRecapRelanceMail, LettresClasseesDansLaGEDDesDossiersClients) {
  const std::filesystem::path config = std::filesystem::path(Chemin("config")), dossier = std::filesystem::path(Chemin("lettres"));
  std::filesystem::create_directories(config);
  std::filesystem::create_directories(dossier);
  TEnvironnementGarde environnement{"XDG_CONFIG_HOME"};
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const std::string cab = T(CodeCabinetEnCours());
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE IN ('CLI1', 'CLI2', 'CLI3', 'CLI4')", "DB_C_COMMUN");
  // CDUPONT and CMARTIN each stand for one client dossier. CDURAND stands for two, CLI3 and CLI4,
  // so no single store can be chosen for its letter. The opening bracket of each text is dropped
  // where it is joined to the firm's code.
  for (const char* d : {"('CLI1', 'CDUPONT', 'A1')", "('CLI2', 'CMARTIN', 'A2')", "('CLI3', 'CDURAND', 'A3')", "('CLI4', 'CDURAND', 'A4')"})
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, CPT_CODE, ADR_CODE) VALUES (" + cab + ", " + std::string(d).substr(1), "DB_C_COMMUN");
  Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'CERT'", "DB_C_COMMUN");
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) VALUES ('CERT', 'Racine', 0, TRUE)", "DB_C_COMMUN");
  Sql("DELETE FROM NOTES_TIERS");
  std::vector<std::string> classes;
  TGEDClassement::Dernier = 500;
  F.CreerGED = [&classes] {
    auto g = std::make_unique<TGEDClassement>();
    g->Classes = &classes;
    return g;
  };
  TFormEnregRelance& e = F.Enreg();
  bool cabinet = false;
  // Taken by reference: the same window is first opened as an ordinary dossier and then, once the
  // variable is true, as the firm's own.
  e.DossierCabinet = [&cabinet] { return cabinet; };
  std::vector<std::string> rendu;
  e.AfficherCompteRendu = [&rendu](const std::vector<std::string>& L) { rendu = L; };
  bool offert = true;
  test::QuandModal([&](QWidget* W) {
    offert = e.CheckBoxGed->isVisible();
    W->close();
  });
  QTest::mouseClick(F.BitBtnEnregTiers, Qt::LeftButton);
  EXPECT_FALSE(offert);
  cabinet = true;
  // The root refused, the window stays; the plan's node then takes the letters, the folder not ticked.
  bool resteOuverte = false;
  test::QuandModal([&](QWidget*) {
    Appuyer(e.CheckBoxGed);
    QTest::mouseClick(e.BitBtnGenerer, Qt::LeftButton);
    resteOuverte = e.isVisible();
    // The plan is changed while the window is open, and the next click already files under node
    // 77. The plan is therefore read at each click, not when the window opens.
    Sql("UPDATE PLAN_CLASSEMENT SET ARBOGED_CH = 'Relances', ARBOGED_ID = 77 WHERE FONC_CODE = 'CERT'", "DB_C_COMMUN");
    QTest::mouseClick(e.BitBtnGenerer, Qt::LeftButton);
  });
  QTest::mouseClick(F.BitBtnEnregTiers, Qt::LeftButton);
  EXPECT_TRUE(resteOuverte);
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible de sauvegarder un fichier dans la racine de la GED\r\nMerci de modifier le plan de "
                                               "classement pour la fonction CERT."});
  // The letters go to CLI1 and CLI2 with their own address codes. CDURAND is missing from the list
  // because its letter was never offered to the store.
  EXPECT_EQ(classes, (std::vector<std::string>{"CLI1|A1|77|Relances|Relance CDUPONT.pdf|%PDF", "CLI2|A2|77|Relances|Relance CMARTIN.pdf|%PDF"}));
  EXPECT_EQ(rendu, (std::vector<std::string>{"Compte rendu de génération :", "", "Relances classées dans la GED : Relances", "2 relances traitées.",
                                              "1 relance non traitée, dont :", "CDURAND", ""}));
  // Each note its own document; the letter filed nowhere has none.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, DAA_ID FROM NOTES_TIERS ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|501", "CMARTIN|502"}));
  // Both ways, "Manuel": the store refusing a letter leaves it saved in the folder, reported as not filed.
  Clic(0, 0), Clic(0, 0);
  // The earlier run changed the ticks. Only the rows found unticked are clicked, since a click on
  // a ticked one would take it out of the next run.
  for (int r = 0; r < 3; ++r)
    if (F.AdvColumnGrid->item(r, 0)->checkState() != Qt::Checked) Clic(r, 0);
  Sql("DELETE FROM NOTES_TIERS");
  rendu.clear();
  test::QuandModal([&](QWidget*) {
    Appuyer(e.CheckBoxGed);
    Appuyer(e.RadioButtonManuel);
    Appuyer(e.CheckBoxRepertoire);
    e.EditCheminRepertoire->setText(QString::fromStdString(dossier.string()));
    QTest::mouseClick(e.BitBtnGenerer, Qt::LeftButton);
  });
  classes.clear();
  // Replaces the store for the third run: the user picks "Clients/Relances" and the store refuses
  // what it is given. The list was emptied just before, so it shows this run's attempts only.
  F.CreerGED = [&classes] {
    auto g = std::make_unique<TGEDClassement>();
    g->Choix = "Clients/Relances", g->Refuse = true, g->Classes = &classes;
    return g;
  };
  QTest::mouseClick(F.BitBtnEnregTiers, Qt::LeftButton);
  // Two attempts, for CDUPONT and CMARTIN. Both were refused, yet both had been passed to the
  // store.
  EXPECT_EQ(classes.size(), 2U);
  // The two destinations are counted apart. The store reports 0 of 3, the two refused letters plus
  // CDURAND's, while the folder reports 3 of 3.
  EXPECT_EQ(rendu, (std::vector<std::string>{"Compte rendu de génération :", "", "Relances classées dans la GED : Clients/Relances",
                                              "0 relance traitée.", "3 relances non traitées, dont :", "CDUPONT; CDURAND; CMARTIN", "",
                                              "Relances enregistrées au format PDF dans le répertoire : " + dossier.string(),
                                              "3 relances traitées.", "0 relance non traitée, dont :", ""}));
  // Saving to the folder is enough for a letter to have its follow-up, so the three accounts have
  // a note even though nothing was filed.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM NOTES_TIERS ORDER BY CPT_CODE"), (std::vector<std::string>{"CDUPONT", "CDURAND", "CMARTIN"}));
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE IN ('CLI1', 'CLI2', 'CLI3', 'CLI4')", "DB_C_COMMUN");
}

}  // namespace
