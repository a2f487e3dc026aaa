// The windows of the assistant generator offscreen on a real dossier (firm "1", dossier "D1"): the preview
// and its generation question when closed, the balance level with its boxes and comment, down to the ledger
// and entry levels; the journals' edition on pages.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "dossier/context/ContexteDossier.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/ui/tests/ServicesEditionNotes.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/assistants/FenetresAssistants.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Drives the assistant windows offscreen and checks what they show against a small accounting
// dossier. The fixture prepares two accounts, one journal, a revision date of 30/06/2024 and two
// generated entries, 100 in June and 50 in July, on which the expected rows rest. A modal window
// blocks its caller, so a test registers a handler with QuandModal before the call or click that
// opens it, and the handler closes the window. Prints are exported to PDF and read back as text
// page by page, while lines and backgrounds are checked by sampling pixels of the drawn grid.
Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }

class FenetresAssistants : public TDossierOuvertTest {
protected:
  FenetresAssistants() {
    // One account on each side of the balance-sheet filter: 411000 stays when the window is
    // limited to balance-sheet accounts, 607000 disappears.
    for (const auto& [code, lib] : std::vector<std::pair<const char*, const char*>>{
             {"411000", "Clients"}, {"607000", "Achats"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', '%s', 'G', FALSE)", code, lib));
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OD', 'Opérations diverses', 4, 'O')");
    // The rows above were inserted by direct SQL, so the table objects are refreshed to take them
    // in before the generator uses them.
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableCOLLECTIF(), Compta().TableJOURNAL()});
    TKELTable& parametre = *Compta().TablePARAMETRE();
    parametre.Edit();
    // The date falls between the two generated entries: June is the last month up to the revision,
    // July the first one after it.
    parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
    parametre.Post();
    G.MultiEcriture = true;
    G.SetFctCode("RFAR");
    G.SetTitreRapprochement("Factures");
    // Two balanced entries, each debiting 411000 and crediting 607000: 100 on 30 June and 50 on 1
    // July. The ledger of 411000 thus has two months, one on each side of the revision date.
    for (const auto& [mois, jour, montant] : std::vector<std::tuple<int, int, double>>{{6, 30, 100}, {7, 1, 50}}) {
      G.InitEcriture(2024, mois, 'E', "OD", false, "ORI_FAR");
      G.AjouterLigne(jour, "", "Charge", Euros(montant), Currency(), "411000", "", 0, "", "", -1);
      G.AjouterLigne(jour, "", "Charge", Currency(), Euros(montant), "607000", "", 0, "", "", -1);
    }
  }
  // The callbacks are global, so they are cleared after each test and do not carry over into the
  // next one.
  ~FenetresAssistants() override { RetirerFenetresAssistants(); }

  // A cell without an item reads as empty, so an expected "" does not tell a missing cell from a
  // blank one.
  static QString Cellule(QTableWidget* Grille, int Ligne, int Colonne) {
    return Grille->item(Ligne, Colonne) == nullptr ? QString() : Grille->item(Ligne, Colonne)->text();
  }

  // The reconciliation models of the tests are built on its temporary table, through
  // NomTableTmp().
  TGenererEcritureAssistant G;
};

TEST_F(FenetresAssistants, PrevisualisationEtQuestionALaFermeture) {
  InstallerFenetresAssistants();
  // Shows that the handler really ran; otherwise the checks inside it would be skipped and the
  // test would still pass.
  bool montree = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormEditionAsEcritureGenere*>(w);
    // Inside a lambda a failed ASSERT leaves only the lambda, not the test.
    ASSERT_NE(f, nullptr);
    montree = true;
    EXPECT_EQ(f->windowTitle(), "Edition des journaux");
    EXPECT_EQ(f->BoutonGenerer->toolTip(), "Génération d'écritures");
    EXPECT_EQ(f->BoutonExporter->toolTip(), "Exportation du fichier format IN");
    EXPECT_EQ(Cellule(f->Grille, 0, 0), "OD - Opérations diverses");
    EXPECT_EQ(Cellule(f->Grille, 0, 1), "JUIN 2024");
    test::SauverImage(*f, "FormEditionAsEcritureGenere");
    // Closing this way sends the close event, and with it the generation question checked below.
    f->close();
  });
  // Emptied just before the preview, so that the list compared below holds only what the preview
  // and its closing produced.
  Messages.clear();
  G.Previsualiser();
  EXPECT_TRUE(montree);
  // Closing without a generation asks for one; without an operator the answer is not Yes.
  EXPECT_EQ(Messages, std::vector<std::string>{"Voulez-vous générer les écritures comptables ?"});
  EXPECT_EQ(G.NombreEcrCentralise(), 2);
}

TEST_F(FenetresAssistants, RapprochementDesTroisNiveaux) {
  // The model is loaded and given to the window directly, so this test needs no installed
  // callbacks.
  TRapprochementBalance r(G.NomTableTmp());
  r.Titre = "Factures";
  r.FctCode = "RFAR";
  r.Charger();
  TFormAsRapprochementBalance f(r, nroEcriture);
  EXPECT_EQ(f.windowTitle(), "Factures - Niveau balance au 30/06/2024");
  EXPECT_GE(f.minimumWidth(), 1105);
  // The window is never shown here, so isVisible() would be false for all its children;
  // isVisibleTo tells whether the button would appear with its window.
  EXPECT_TRUE(f.BoutonDetail->isVisibleTo(&f));
  EXPECT_EQ(f.Grille->horizontalHeaderItem(2)->text(), "Bal. Sld. 30/06/2024");
  EXPECT_EQ(f.Grille->horizontalHeaderItem(7)->text(), "Ori Sld. >30/06/2024");
  ASSERT_EQ(f.Grille->rowCount(), 1);  // balance-sheet accounts only
  EXPECT_EQ(Cellule(f.Grille, 0, 0), "411000");
  // Toggling the box refills the grid at once: 607000 joins 411000 and the count goes from one row
  // to two.
  f.CaseBilan->setChecked(false);
  EXPECT_EQ(f.Grille->rowCount(), 2);
  test::SauverImage(f, "FormAsRapprochementBalance");
  // The detail opens on the current account, so the row of 411000 is selected explicitly before
  // the clicks.
  f.Grille->selectRow(0);

  // The comment, typed and stored.
  test::QuandModal([&](QWidget* w) {
    auto* texte = w->findChild<QPlainTextEdit*>();
    ASSERT_NE(texte, nullptr);
    EXPECT_EQ(w->windowTitle(), "Commentaire - Factures - Niveau balance au 30/06/2024");
    texte->setPlainText("Vu");
    // Accepting stands for OK, the one path on which the text is written to the model; the check
    // after the click reads it back from there.
    qobject_cast<QDialog*>(w)->accept();
  });
  QTest::mouseClick(f.BoutonCommentaire, Qt::LeftButton);
  EXPECT_EQ(r.LireCommentaire(), "Vu");

  // Ledger, then entries of the month.
  bool ecritures = false;
  // The handlers are nested because the windows are: the click on BoutonVisu blocks inside the
  // ledger's handler, so the handler for the entry window has to be registered before that click.
  test::QuandModal([&](QWidget* w) {
    auto* livre = qobject_cast<TFormAsRapprochementGrandLivre*>(w);
    ASSERT_NE(livre, nullptr);
    EXPECT_EQ(livre->LabelCompte->text(), "411000 Clients");
    ASSERT_EQ(livre->Grille->rowCount(), 2);
    EXPECT_EQ(Cellule(livre->Grille, 0, 0), "Juin 2024");
    livre->Grille->selectRow(0);
    test::QuandModal([&](QWidget* w2) {
      auto* e = qobject_cast<TFormAsRapprochementEcriture*>(w2);
      if (e == nullptr) return;
      ecritures = true;
      // Both lines of the June entry are listed, the counterpart on 607000 included, although the
      // level was opened for 411000.
      EXPECT_EQ(e->Grille->rowCount(), 2);
      EXPECT_EQ(Cellule(e->Grille, 0, 0), "30/06/2024");
      e->accept();
      // Closes the ledger as well, so that both nested loops end and the first click returns.
      livre->accept();
    });
    QTest::mouseClick(livre->BoutonVisu, Qt::LeftButton);
  });
  QTest::mouseClick(f.BoutonDetail, Qt::LeftButton);
  // Fails if the entry window was never reached, a case in which the inner handler merely returns.
  EXPECT_TRUE(ecritures);

  // At the balance level only, no detail.
  TFormAsRapprochementBalance seul(r, nroBalance);
  EXPECT_FALSE(seul.BoutonDetail->isVisibleTo(&seul));
}

// "&Grand Livre": unchecked at the opening; checked, the booked lines of the current account under the grid,
// by date, following the row.
TEST_F(FenetresAssistants, GrandLivreSousLaBalance) {
  // The call returns the key of the new entry, which the three lines below need as their ECR_CODE.
  const int32_t code = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) VALUES (2024, 3, "
                     "'E', 'OD', 'R', FALSE)",
      true);
  // The line of the 20th is inserted before that of the 5th, so the order found on screen can only
  // come from a sort by date. The entry balances: 30 + 10 in debit against 40 in credit.
  for (const auto& [compte, jour, d, c, lib] : std::vector<std::tuple<const char*, int, int, int, const char*>>{
           {"411000", 20, 30, 0, "Deuxième"}, {"411000", 5, 10, 0, "Première"}, {"607000", 5, 0, 40, "Achat"}})
    Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_PIECE, LE_DEB_PIV, "
               "LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG, LE_TAUX) VALUES (%d, %d, 0, '%s', '%s', 'P1', %d, %d, %d, %d, 1)",
               code, jour, compte, lib, d, c, d, c));
  TRapprochementBalance r(G.NomTableTmp());
  r.Titre = "Factures";
  r.FctCode = "RFAR";
  r.Charger();
  TFormAsRapprochementBalance f(r, nroBalance);
  EXPECT_FALSE(f.CaseGrandLivre->isChecked());
  EXPECT_FALSE(f.GrilleGrandLivre->isVisibleTo(&f));
  // Brings 607000 into the balance grid, since the second half of the test moves to that row.
  f.CaseBilan->setChecked(false);
  f.Grille->setCurrentCell(0, 0);
  ASSERT_EQ(f.CompteCourant(), "411000");
  f.CaseGrandLivre->setChecked(true);
  EXPECT_TRUE(f.GrilleGrandLivre->isVisibleTo(&f));
  ASSERT_EQ(f.GrilleGrandLivre->rowCount(), 2);
  EXPECT_EQ(f.GrilleGrandLivre->horizontalHeaderItem(0)->text(), "Journal");
  EXPECT_EQ(f.GrilleGrandLivre->horizontalHeaderItem(3)->text(), "Libellé");
  // Day 5 of the entry's month 3 of 2024, although this line was inserted second.
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 0, 1), "05/03/2024");
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 0, 3), "Première");
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 1, 3), "Deuxième");
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 1, 4), QString::fromStdString(KELFormater::Nombre(Euros(30), ktcMonnetaireSansZero)));
  // Moving to another row while the box is checked has to refill the lower grid without any other
  // action.
  f.Grille->setCurrentCell(1, 0);
  ASSERT_EQ(f.CompteCourant(), "607000");
  ASSERT_EQ(f.GrilleGrandLivre->rowCount(), 1);
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 0, 0), "OD");
  // The line has 0 in debit and 40 in credit; a zero amount is shown as an empty cell.
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 0, 4), "");
  f.CaseGrandLivre->setChecked(false);
  EXPECT_FALSE(f.GrilleGrandLivre->isVisibleTo(&f));
}

// The text of the PDF's pages, page by page (pdftotext parts them with a form feed).
std::vector<std::string> PagesPDF(const std::string& Fichier) {
  std::string texte;
  // The pipe is closed by pclose whichever way the function is left. If the tool cannot run, its
  // message is discarded and the text stays empty, so no pages come back and the callers' page
  // counts fail.
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftotext -layout '" + Fichier + "' - 2>/dev/null").c_str(), "r"),
                                          pclose);
  std::array<char, 4096> t;
  size_t n;
  while (f && (n = fread(t.data(), 1, t.size(), f.get())) > 0) texte.append(t.data(), n);
  std::vector<std::string> pages;
  size_t debut = 0;
  // The step moves debut past the form feed just found, then searches from there. "A\fB\f" gives
  // "A" from 0 to 1, then "B" from 2 to 3, and stops with debut at 4. Text after the last form
  // feed is not kept, and a text without any form feed gives no page.
  for (size_t p = texte.find('\f'); p != std::string::npos; p = texte.find('\f', debut = p + 1))
    pages.push_back(texte.substr(debut, p - debut));
  return pages;
}

TEST_F(FenetresAssistants, EditionDesJournauxEnPages) {
  // The groups are written by hand, so this test checks the layout on pages without depending on
  // the generator's figures.
  TGroupeEdition e1{TGenreGroupeEdition::Ecriture, "OD - Opérations diverses", "JUIN 2024", "",
                    {"Jour", "Pièce", "Libellé écriture", "Compte", "Intitulé", "Débit", "Crédit", "Lett."},
                    {{"30", "2406-RFAR-000001", "Charge", "411000", "Clients", "100,00", "", ""},
                     {"30", "2406-RFAR-000001", "Charge", "607000", "Achats", "", "100,00", ""}},
                    {},
                    {}};
  // A copy that changes only the month and the rows: same journal and same headings, so a page
  // break between the two comes from the group and not from a new journal.
  TGroupeEdition e2 = e1;
  e2.MoisAnnee = "JUILLET 2024";
  e2.Lignes = {{"01", "2407-RFAR-000001", "Charge juillet", "411000", "Clients", "50,00", "", ""}};
  // Sums the two entries above by account: 100 + 50 gives 150 on each side.
  TGroupeEdition centralisation{TGenreGroupeEdition::Centralisation, "OD - Opérations diverses", "",
                                "**** Centralisation ****", {"Compte", "Débit", "Crédit"},
                                {{"411000", "150,00", ""}, {"607000", "", "150,00"}},
                                Euros(150),
                                Euros(150)};
  TGroupeEdition extra{TGenreGroupeEdition::ExtraComptable, "Données extra-comptables", "",
                       "**** EXTRA-COMPTABLE ****", {"Code", "Mois", "Intitulé", "N", "N-1", "N-2"},
                       {{"EFF", "12", "Effectif", "4,00", "3,00", ""}},
                       {},
                       {}};
  auto rapport = CreerEditionJournaux(
      {"Cabinet Durand", " D1 - Boulangerie Martin ", "Factures à recevoir", "Au 30/06/2024"},
      {e1, e2, centralisation, extra});
  const std::string pdf = Chemin("journaux.pdf");
  ExporterQuickRepPDF(*rapport, pdf);
  const std::vector<std::string> pages = PagesPDF(pdf);
  // Each entry and the extra-accounting values on their own page; the centralisation follows the last entry.
  ASSERT_EQ(pages.size(), 3u);
  for (const std::string& page : pages)
    for (const char* attendu : {"Cabinet Durand", "D1 - Boulangerie Martin", "Edition provisoire"})
      EXPECT_NE(page.find(attendu), std::string::npos) << attendu << "\n" << page;
  EXPECT_NE(pages[0].find("JUIN 2024"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("2406-RFAR-000001"), std::string::npos) << pages[0];
  // The absence counts as much as the presence: July on the first page would mean that the second
  // entry had not started a page of its own.
  EXPECT_EQ(pages[0].find("JUILLET 2024"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Charge juillet"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("**** Centralisation ****"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Total"), std::string::npos) << pages[1];
  EXPECT_NE(pages[2].find("**** EXTRA-COMPTABLE ****"), std::string::npos) << pages[2];
  EXPECT_NE(pages[2].find("Effectif"), std::string::npos) << pages[2];
  EXPECT_NE(pages[2].find("Page - 3"), std::string::npos) << pages[2];
}

// An entry too long for one page: the next page starts with its journal, month and column headings again.
TEST_F(FenetresAssistants, EditionDesJournauxGroupeSurDeuxPages) {
  TGroupeEdition e{TGenreGroupeEdition::Ecriture, "OD - Opérations diverses", "JUIN 2024", "",
                   {"Jour", "Pièce", "Libellé écriture", "Compte", "Intitulé", "Débit", "Crédit", "Lett."},
                   {},
                   {},
                   {}};
  // Sixty numbered rows overflow one landscape page, and the numbers make it possible to check
  // that the last one was printed.
  for (int i = 0; i < 60; ++i)
    e.Lignes.push_back({"30", "2406-RFAR-000001", Format("Ligne %d", i), "411000", "Clients", "1,00", "", ""});
  auto rapport = CreerEditionJournaux({"Cabinet Durand"}, {e});
  const std::string pdf = Chemin("journaux-suite.pdf");
  ExporterQuickRepPDF(*rapport, pdf);
  const std::vector<std::string> pages = PagesPDF(pdf);
  ASSERT_GE(pages.size(), 2u);
  for (const std::string& page : pages)
    for (const char* attendu : {"OD - Opérations diverses", "JUIN 2024", "Pièce", "Libellé écriture"})
      EXPECT_NE(page.find(attendu), std::string::npos) << attendu << "\n" << page;
  // Once on the group's first page.
  EXPECT_EQ(pages[0].find("JUIN 2024"), pages[0].rfind("JUIN 2024")) << pages[0];
  // The last row must be on the last page, which shows that the break lost nothing at the end.
  EXPECT_NE(pages.back().find("Ligne 59"), std::string::npos);
}

TEST_F(FenetresAssistants, EditionsDuRapprochement) {
  TRapprochementBalance r(G.NomTableTmp());
  r.Titre = "Factures";
  r.FctCode = "RFAR";
  r.Charger();
  // The comment is stored through the model, and the print is expected to find it again and place
  // it among its notes.
  r.EcrireCommentaire("Vu par le réviseur");
  auto balance = CreerEditionTableau(EditionRapprochementBalance(r, r.Titre));
  ExporterQuickRepPDF(*balance, Chemin("balance.pdf"));
  std::vector<std::string> pages = PagesPDF(Chemin("balance.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  for (const char* attendu : {"Factures", " - ", "Soldes 30/06/2024", "Soldes >30/06/2024", "Balance", "Ecart",
                              "411000", "Clients", "Total", "Nota Dans cette édition le calcul de la balance",
                              "Commentaire Vu par le réviseur", "Page - 1"})
    EXPECT_NE(pages[0].find(attendu), std::string::npos) << attendu << "\n" << pages[0];
  // Balance-sheet accounts only, as on the window; without the ignore flag, no note.
  EXPECT_EQ(pages[0].find("607000"), std::string::npos);
  // Both sources of notes are switched off, the ignore flag here and the comment on the next line,
  // so the list must be empty.
  r.Ignorer = false;
  r.EcrireCommentaire("");
  EXPECT_TRUE(EditionRapprochementBalance(r, "").Notes.empty());
  // An empty title falls back on the default one.
  EXPECT_EQ(EditionRapprochementBalance(r, "").Titre, "Rapprochement comptabilité/O.R.I.");

  TRapprochementGrandLivre livre(G.NomTableTmp());
  livre.Titre = "Factures";
  livre.CodeFct = "RFAR";
  livre.CptCode = "411000";
  livre.Charger();
  const TEditionTableau e = EditionRapprochementGrandLivre(livre, livre.Titre);
  ASSERT_EQ(e.Lignes.size(), 2u);
  // One total per column of the ledger, the first holding the word "Total" under the months.
  EXPECT_EQ(e.Totaux.size(), 4u);
  EXPECT_EQ(e.Totaux[0], "Total");
  // The first month after the revision date (30/06/2024) is marked.
  EXPECT_EQ(livre.PeriodeDateRevision(), "Juillet 2024");
  // The index counts from zero: row 0 is June 2024 and row 1 is July 2024.
  EXPECT_EQ(e.LigneMarquee, 1);
  auto grandLivre = CreerEditionTableau(e);
  ExporterQuickRepPDF(*grandLivre, Chemin("grand-livre.pdf"));
  pages = PagesPDF(Chemin("grand-livre.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  for (const char* attendu : {"Compte 411000 Clients", "Mois", "Juin 2024", "Juillet 2024", "Total", "Nota "})
    EXPECT_NE(pages[0].find(attendu), std::string::npos) << attendu << "\n" << pages[0];
}

// A pixel of the grid as drawn (the window shown offscreen).
QColor Pixel(QTableWidget* Grille, int Ligne, int DecalageY) {
  // Samples ten pixels inside column 1, at DecalageY below the top of the row. An offset of 1
  // falls on a line drawn along the top edge, half the row height on the background.
  const QImage image = Grille->viewport()->grab().toImage();
  return image.pixelColor(Grille->columnViewportPosition(1) + 10, Grille->rowViewportPosition(Ligne) + DecalageY);
}

// The ledger level: the green line on top of the first month after the revision date (30/06/2024), the
// months after the exercise end (31/12/2024) on their own background unless selected.
TEST_F(FenetresAssistants, GrandLivreLigneVerteEtMoisApresLExercice) {
  // Adds a third month to the fixture's two, beyond the exercise end: row 0 is June 2024, row 1
  // July 2024 and row 2 January 2025.
  G.InitEcriture(2025, 1, 'E', "OD", false, "ORI_FAR");
  G.AjouterLigne(15, "", "Charge N+1", Euros(20), Currency(), "411000", "", 0, "", "", -1);
  G.AjouterLigne(15, "", "Charge N+1", Currency(), Euros(20), "607000", "", 0, "", "", -1);
  TRapprochementGrandLivre livre(G.NomTableTmp());
  livre.Titre = "Factures";
  livre.CodeFct = "RFAR";
  livre.CptCode = "411000";
  livre.Charger();
  TFormAsRapprochementGrandLivre f(livre, nroEcriture, G.NomTableTmp());
  ASSERT_EQ(f.Grille->rowCount(), 3);
  EXPECT_EQ(f.LigneDateRevision(), 1);
  // The loan-account hint is for "REMP" only.
  EXPECT_FALSE(f.PanelContexte->isVisibleTo(&f));
  EXPECT_EQ(f.PanelContexte->toolTip().toStdString(),
            "L’activation de l’option pour la comptabilisation sur le compte d’emprunt, amène - après "
            "comptabilisation de l’OD et de la trésorerie - une présentation d’écart représentant le coût de "
            "l’emprunt. ");
  f.resize(700, 400);
  f.show();
  // Lets the pending show and layout events run, so that row positions and pixels are those of the
  // displayed window.
  QApplication::processEvents();
  f.Grille->clearSelection();
  // The constructor selects the first row, and a selection would cover the background to be
  // measured; both the selection and the current cell are therefore removed.
  f.Grille->setCurrentCell(-1, -1);
  EXPECT_EQ(Pixel(f.Grille, 1, 1), QColor(Qt::green));
  // The rows on either side are tested as well, so that a line drawn on every row would fail.
  EXPECT_NE(Pixel(f.Grille, 0, 1), QColor(Qt::green));
  EXPECT_NE(Pixel(f.Grille, 2, 1), QColor(Qt::green));
  const int milieu = f.Grille->rowHeight(2) / 2;
  EXPECT_EQ(Pixel(f.Grille, 2, milieu), TFormAsRapprochementGrandLivre::CouleurApresExercice);
  EXPECT_NE(Pixel(f.Grille, 0, milieu), TFormAsRapprochementGrandLivre::CouleurApresExercice);
  // Selected, the month after the exercise takes the selection's colour.
  f.Grille->selectRow(2);
  EXPECT_NE(Pixel(f.Grille, 2, milieu), TFormAsRapprochementGrandLivre::CouleurApresExercice);
  test::SauverImage(f, "FormAsRapprochementGrandLivre");
  f.hide();
}

// The entry level: a black line on top of each entry's first row, the rows of the selected row's entry lit.
TEST_F(FenetresAssistants, EcrituresTraitEtEcritureChoisie) {
  // A second June entry beside the fixture's: two entries of two lines each make the four rows
  // expected below.
  G.InitEcriture(2024, 6, 'E', "OD", false, "ORI_FAR");
  G.AjouterLigne(12, "", "Autre", Euros(5), Currency(), "411000", "", 0, "", "", -1);
  G.AjouterLigne(12, "", "Autre", Currency(), Euros(5), "607000", "", 0, "", "", -1);
  TRapprochementEcriture ecritures(G.NomTableTmp());
  ecritures.Titre = "Factures";
  ecritures.Charger(2024, 6, "411000");
  TFormAsRapprochementEcriture f(ecritures);
  ASSERT_EQ(f.Grille->rowCount(), 4);
  f.resize(700, 400);
  f.show();
  QApplication::processEvents();
  f.Grille->setCurrentCell(0, 0);
  // The entry number of the row just made current, used below to tell its rows from those of the
  // other entry.
  const int32_t premiere = f.NumEcr();
  ASSERT_NE(premiere, 0);
  const int milieu = f.Grille->rowHeight(0) / 2;
  for (int l = 0; l < 4; ++l) {
    const TLigneRapprochementEcriture& ligne = ecritures.Lignes()[static_cast<size_t>(l)];
    // Comparing the two booleans checks both directions: a line where an entry starts, and none on
    // its other rows.
    EXPECT_EQ(Pixel(f.Grille, l, 1) == QColor(Qt::black), ligne.DebutEcriture) << l;
    if (l > 0)  // the selected row keeps the selection's colour
      EXPECT_EQ(Pixel(f.Grille, l, milieu) == TFormAsRapprochementEcriture::CouleurEcritureChoisie,
                ligne.NumEcr == premiere)
          << l;
  }
  // Row 3 belongs to the other entry, so the current number changes and the colour must leave row
  // 0.
  f.Grille->setCurrentCell(3, 0);
  EXPECT_NE(f.NumEcr(), premiere);
  EXPECT_EQ(Pixel(f.Grille, 0, milieu) == TFormAsRapprochementEcriture::CouleurEcritureChoisie, false);
  f.hide();
}

// The balance level keeps its place and size when hidden, under the windows' common key.
TEST_F(FenetresAssistants, PositionDeLaBalanceMemorisee) {
  TRapprochementBalance r(G.NomTableTmp());
  r.Charger();
  TFormAsRapprochementBalance f(r, nroBalance);
  EXPECT_EQ(f.RacineBaseRegistre(), "Software\\VELTA-ROMIS\\Global\\Fenetres");
  f.show();
  QApplication::processEvents();
  f.setGeometry(30, 40, 1150, 420);
  // Read back after the move instead of reusing the requested numbers, so the comparison holds
  // even if the platform adjusted the window.
  const QRect geometrie = f.geometry();
  // Hiding is what triggers the saving, so the stored values can be read only after this line.
  f.hide();
  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER,
                                      "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormAsRapprochementBalance", valeurs));
  // Indexed by name, so the test does not depend on the order in which the values are listed.
  std::map<std::string, int32_t> lues;
  for (const TValeurRegistre& v : valeurs) lues[v.Nom] = v.Valeur;
  EXPECT_EQ(lues["Left"], geometrie.left());
  EXPECT_EQ(lues["Top"], geometrie.top());
  EXPECT_EQ(lues["Width"], geometrie.width());
  EXPECT_EQ(lues["Height"], geometrie.height());
}

// The prints of both levels on the report-edition base: the header frames, the title set through the
// print's setter, and the filing under the assistant's function code.
TEST_F(FenetresAssistants, EditionsDuRapprochementSurLaBaseDesEditions) {
  auto ged = std::make_shared<TServicesGEDNote>();
  DefinirServicesEditionGED(ged);
  // The edition context is shared, so a copy is taken before the change below and put back at the
  // end for the tests that follow.
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().TypeProgrammeGED = [] { return 2; };
  TRapprochementBalance r(G.NomTableTmp());
  r.FctCode = "RFAR";
  r.Charger();
  {
    TFormEditionAsRapprochementBalance edition;
    EXPECT_EQ(edition.TitreEdition(), "Rapprochement comptabilité/O.R.I.");
    edition.Preparer(r);
    ASSERT_NE(edition.QuickRep(), nullptr);
    EXPECT_EQ(edition.FctCode, "RFAR");
    EXPECT_EQ(edition.QuickRep()->ReportTitle, "Rapprochement comptabilité/O.R.I.");
    // The title is changed after Preparer on purpose: it has to reach the report already built,
    // not just the next one.
    edition.SetTitreEdition("Factures à recevoir");
    EXPECT_EQ(edition.QuickRep()->ReportTitle, "Factures à recevoir");
    std::string dossier;
    // Looks for the label by name among the elements of the first band. If it is not there,
    // dossier stays empty and the comparison below fails.
    for (const auto& e : edition.QuickRep()->Bandes().front()->Elements())
      if (auto* l = dynamic_cast<TQRLabel*>(e.get()); l && l->Name == "QRLabelNomDossier") dossier = l->Caption;
    EXPECT_EQ(dossier, Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()));
    ExporterQuickRepPDF(*edition.QuickRep(), Chemin("balance-base.pdf"));
    const std::vector<std::string> pages = PagesPDF(Chemin("balance-base.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(RaisonSocialeCabinet()), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find(LibellePeriodeTraitement()), std::string::npos) << pages[0];
    TFormPrevisuGen previsu;
    ASSERT_TRUE(edition.SurGEDClick);
    // Calls the preview's filing handler directly, without showing the preview.
    edition.SurGEDClick(previsu, "/tmp/rapprochement.pdf", TChoixUtilImpression(), false);
    ASSERT_EQ(ged->Lignes.size(), 1u);
    // The record carries the function code, the path and the title set last, not the default one.
    EXPECT_EQ(ged->Lignes[0], "RFAR|/tmp/rapprochement.pdf;Factures à recevoir;0");
  }
  {
    TRapprochementGrandLivre livre(G.NomTableTmp());
    livre.Titre = "Factures";
    livre.CodeFct = "RFAR";
    livre.CptCode = "411000";
    livre.Charger();
    TFormEditionAsRapprochementGrandLivre edition;
    edition.Preparer(livre);
    EXPECT_EQ(edition.FctCode, "RFAR");
    EXPECT_EQ(edition.QuickRep()->ReportTitle, "Factures");
    // The mark survives the passage through the edition class: row 1, July 2024, as in the
    // ledger's own table.
    EXPECT_EQ(edition.Edition().LigneMarquee, 1);
  }
  // "&Edition" of the balance level opens the print's preview.
  bool montree = false;
  test::QuandModal([&](QWidget* w) {
    auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
    ASSERT_NE(previsu, nullptr);
    montree = true;
    ASSERT_NE(previsu->QuickRepActif(), nullptr);
    EXPECT_EQ(previsu->QuickRepActif()->ReportTitle, "Rapprochement comptabilité/O.R.I.");
    // Closes the preview so that the click on BoutonEdition can return.
    previsu->reject();
  });
  TFormAsRapprochementBalance f(r, nroBalance);
  QTest::mouseClick(f.BoutonEdition, Qt::LeftButton);
  EXPECT_TRUE(montree);
  ContexteEdition() = avant;
  // Removes the recording service, which would otherwise remain installed for later tests.
  DefinirServicesEditionGED(nullptr);
}

}  // namespace
}  // namespace kel
