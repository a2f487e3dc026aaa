// The windows of the assistant generator offscreen on a real dossier (firm "1", dossier "D1"): the print
// preview "Edition des journaux" with its two buttons, its generation question when closed and its report, the
// balance level with its boxes and comment, down to the ledger and entry levels; the journals' edition on pages.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/ui/tests/ServicesEditionNotes.h"
#include "reports/qt/U_QuickRepQt.h"
#include "entries/assistants/qt/FenetresAssistants.h"
#include "structures/U_BaseLivree.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Drives the windows through their own widgets and prints, then checks what reached the dossier,
// the messages and the text of the PDF pages. The fixture fills a generator with two pending
// entries, one on each side of the revision date; tests open its preview or load the
// reconciliation levels from its temporary table. A modal window blocks its caller, so the
// callback that inspects and closes it is queued before the click or call that opens it. Questions
// go to the fixture's message list until a test asks for the operator with scripted answers. Hooks
// and services set by a test are global and must be taken down again.
Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }

class FenetresAssistants : public TDossierOuvertTest {
protected:
  // The accounts and the journal are inserted by SQL, not through the table objects, so those
  // tables are refreshed before the generator looks anything up. Both accounts are non-collective,
  // which lets the pending entries be generated; a test that needs a refusal adds a collective one
  // itself.
  FenetresAssistants() {
    for (const auto& [code, lib] : std::vector<std::pair<const char*, const char*>>{
             {"411000", "Clients"}, {"607000", "Achats"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', '%s', 'G', FALSE)", code, lib));
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OD', 'Opérations diverses', 4, 'O')");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableCOLLECTIF(), Compta().TableJOURNAL()});
    // The revision date splits the fixture's data: the entry of 30/06/2024 falls on or before it,
    // the one of 01/07/2024 after it. Column titles such as "Ori Sld. >30/06/2024" and the row of
    // the ledger's green line follow from this value.
    TKELTable& parametre = *Compta().TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
    parametre.Post();
    G.MultiEcriture = true;
    G.SetFctCode("RFAR");
    G.SetTitreRapprochement("Factures");
    // Two balanced entries, each opened by InitEcriture and then filled by two lines: June with
    // 100 debited to 411000 and credited to 607000, July with 50 the same way. Tests count on
    // this: two entries stored by a generation, and two months in the ledger of 411000.
    for (const auto& [mois, jour, montant] : std::vector<std::tuple<int, int, double>>{{6, 30, 100}, {7, 1, 50}}) {
      G.InitEcriture(2024, mois, 'E', "OD", false, "ORI_FAR");
      G.AjouterLigne(jour, "", "Charge", Euros(montant), Currency(), "411000", "", 0, "", "", -1);
      G.AjouterLigne(jour, "", "Charge", Currency(), Euros(montant), "607000", "", 0, "", "", -1);
    }
  }
  // The installed windows and the message dialog are global, so they are removed even for tests
  // that never set them; a leftover dialog would otherwise answer the questions of the next test.
  ~FenetresAssistants() override {
    RetirerFenetresAssistants();
    KelMessageDlg::DefinirDialogue(nullptr);
  }

  // The questions go to an operator from now on (no longer to Messages).
  std::shared_ptr<test::TOperateurReponses> Operateur() {
    // The redirection to the fixture's list has to go, or the questions would not reach the
    // dialog. The operator is shared between the dialog and the caller, so a test can change
    // Reponses between two clicks and read back the messages shown. From here on the fixture's
    // Messages says nothing about these questions.
    auto operateur = std::make_shared<test::TOperateurReponses>();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(operateur);
    return operateur;
  }
  // The entries the generator stored in the dossier.
  static int EcrituresGenerees() {
    // Counts in the dossier itself rather than asking the generator, so a test sees whether a
    // generation really wrote its entries and not just that a flag changed.
    return static_cast<int>(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE ECR_EIC = -1").size());
  }
  // Runs Action on the print preview "Edition des journaux" as soon as it shows, with its form.
  static void QuandPrevisualisation(std::function<void(TFormPrevisuGen&, TFormEditionAsEcritureGenere&)> Action,
                                    bool& Montree) {
    // The caller checks this flag once the modal call has returned. Without it, a preview that
    // never showed would leave the checks in Action unrun and the test would still pass. It is
    // held by reference and must outlive the modal call.
    Montree = false;
    test::QuandModal([Action, &Montree](QWidget* w) {
      auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
      // The edition form is reached as the parent of the preview, so this also proves that the
      // preview was opened by that form. A window of another kind gives a null preview, which is
      // tested before its parent is asked for.
      auto* f = previsu ? qobject_cast<TFormEditionAsEcritureGenere*>(previsu->parentWidget()) : nullptr;
      if (f == nullptr) {
        ADD_FAILURE() << "pas la prévisualisation de l'édition des journaux";
        // A preview with the wrong parent is still closed, because the modal loop would otherwise
        // go on waiting and hang the test instead of failing it.
        if (previsu) previsu->reject();
        return;
      }
      Montree = true;
      Action(*previsu, *f);
    });
  }

  // A cell that was given no item reads as empty text, so a comparison with "" holds both for a
  // missing item and for a blank one.
  static QString Cellule(QTableWidget* Grille, int Ligne, int Colonne) {
    return Grille->item(Ligne, Colonne) == nullptr ? QString() : Grille->item(Ligne, Colonne)->text();
  }

  // This generator has no table number and works on TMP_AS_ECRITURE_GENERE, where one numbered "2"
  // works on TMP_AS_ECRITURE_GENERE2. Tests that need a second generator give it a number, which
  // keeps its pending rows apart from these.
  TGenererEcritureAssistant G;
};

// The preview is the report-edition base's, under the assistant's function code, with the generation and
// export buttons only, over the generator's table read through "ORDRE_CODE".
TEST_F(FenetresAssistants, PrevisualisationSurLaBaseDesEditions) {
  InstallerFenetresAssistants();
  bool montree = false;
  QuandPrevisualisation(
      [](TFormPrevisuGen& Previsu, TFormEditionAsEcritureGenere& Form) {
        EXPECT_EQ(Form.FctCode, "RFAR");
        EXPECT_EQ(Previsu.QuickRepActif(), Form.QuickRep());
        EXPECT_GT(Previsu.NombrePages(), 0);
        EXPECT_EQ(Previsu.BoutonUtilisateur(1)->toolTip(), "Génération d'écritures");
        EXPECT_EQ(Previsu.BoutonUtilisateur(2)->toolTip(), "Exportation du fichier format IN");
        // Of the five user buttons, 1 and 2 must be shown and 3 to 5 hidden. isHidden reads the
        // button's own state, so the result does not depend on whether its parents are on screen.
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(Previsu.BoutonUtilisateur(n)->isHidden(), n > 2) << n;
        const TKELTable& table = Form.Edition().TableEdition();
        EXPECT_TRUE(table.Active());
        EXPECT_EQ(table.TableName(), "TMP_AS_ECRITURE_GENERE");
        EXPECT_EQ(table.IndexName(), "ORDRE_CODE");
        test::SauverImage(Previsu, "FormEditionAsEcritureGenere");
        // Closes the modal window, which lets Previsualiser return. As nothing has been
        // transferred, it also sets off the generation question checked after the call.
        Previsu.reject();
      },
      montree);
  // Emptied just before the preview so that the exact comparison below covers only what closing it
  // asks.
  Messages.clear();
  G.Previsualiser();
  EXPECT_TRUE(montree);
  // Closing without a generation asks for one; without an operator the answer is not Yes.
  EXPECT_EQ(Messages, std::vector<std::string>{"Voulez-vous générer les écritures comptables ?"});
  EXPECT_EQ(EcrituresGenerees(), 0);
  // Declining leaves the pending content in place. The count is 2, matching the two accounts used,
  // although both appear in June and again in July.
  EXPECT_EQ(G.NombreEcrCentralise(), 2);

  // Nothing pending: the warning, and no preview.
  TGenererEcritureAssistant vide;
  // No entry is started on this generator, so its temporary table is created explicitly; the
  // preview then finds an existing but empty table.
  vide.SetNumeroTableTmp("8");
  vide.CreerTableTemporaire();
  bool appelee = false;
  // Replaces the hook set by the installation with one that only records the call. That shows the
  // empty case stops before a window is asked for, rather than opening one and closing it.
  AfficherEditionEcrituresAssistant = [&](TEditionEcrituresAssistant&) { appelee = true; };
  Messages.clear();
  vide.Previsualiser();
  EXPECT_FALSE(appelee);
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
}

// Button 1 asks before generating (No: nothing; Yes: the entries stored, and closing asks no more); button 2
// exports the pending entries to the file the user names.
TEST_F(FenetresAssistants, BoutonsGenerationEtExportation) {
  InstallerFenetresAssistants();
  const std::string fichier = Chemin("export/D1IN");
  std::filesystem::create_directories(Chemin("export"));
  int demandes = 0;
  // Set after InstallerFenetresAssistants, which puts its own file-save window behind this hook;
  // in the other order that window would replace this function and wait for a user. The counter
  // shows that the path is asked once for one export.
  ChoisirFichierIN = [&] {
    ++demandes;
    return fichier;
  };
  auto operateur = Operateur();
  bool montree = false;
  QuandPrevisualisation(
      [&](TFormPrevisuGen& Previsu, TFormEditionAsEcritureGenere&) {
        // The answers are replaced before each click, as button 1 asks its question every time. No
        // must leave the dossier and the transfer flag untouched, so the same preview can then
        // generate with Yes.
        operateur->Reponses = {mrNo};
        Previsu.BoutonUtilisateur(1)->click();
        EXPECT_EQ(EcrituresGenerees(), 0);
        EXPECT_FALSE(G.Transfert());
        operateur->Reponses = {mrYes};
        Previsu.BoutonUtilisateur(1)->click();
        EXPECT_EQ(EcrituresGenerees(), 2);
        EXPECT_TRUE(G.Transfert());
        EXPECT_EQ(operateur->Messages.back(), "Génération des écritures terminée.");
        // The export runs after the generation and still finds account 411000 in its file: a
        // transfer does not empty the pending entries.
        Previsu.BoutonUtilisateur(2)->click();
        EXPECT_EQ(demandes, 1);
        EXPECT_NE(Lire(fichier).find("411000"), std::string::npos);
        // Drops the messages of the two clicks, so whatever is left after the close comes from the
        // close alone. With the transfer flag set, that must be nothing.
        operateur->Messages.clear();
        Previsu.reject();
      },
      montree);
  G.Previsualiser();
  EXPECT_TRUE(montree);
  // Generated: closing asks nothing.
  EXPECT_EQ(operateur->Messages, std::vector<std::string>{});
  EXPECT_EQ(EcrituresGenerees(), 2);
}

// A generation that the inner generator stops ("Traitement interrompu !", a line on a collective account) is
// reported; the preview stays open.
TEST_F(FenetresAssistants, GenerationInterrompueSignaleeDansLaPrevisualisation) {
  // The only difference from the fixture's accounts is CPT_COL at TRUE, which makes 401000
  // collective. AjouterLigne accepts such a line, as the assertions below require, and the refusal
  // comes later, during the generation.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('401000', 'Fournisseurs', 'G', TRUE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableCOLLECTIF()});
  TGenererEcritureAssistant g;
  g.SetNumeroTableTmp("4");
  g.InitEcriture(2024, 6, 'E', "OD", false, "ORI_FAR");
  ASSERT_TRUE(g.AjouterLigne(30, "", "Charge", Euros(10), Currency(), "607000", "", 0, "", "", -1));
  ASSERT_TRUE(g.AjouterLigne(30, "", "Charge", Currency(), Euros(10), "401000", "", 0, "", "", -1));
  InstallerFenetresAssistants();
  auto operateur = Operateur();
  bool montree = false;
  QuandPrevisualisation(
      [&](TFormPrevisuGen& Previsu, TFormEditionAsEcritureGenere&) {
        // One Yes starts the generation, which then stops by itself. Three things must hold
        // afterwards: the preview is still open, the generator is not marked as transferred, and
        // the interruption is the last message shown.
        operateur->Reponses = {mrYes};
        Previsu.BoutonUtilisateur(1)->click();
        EXPECT_TRUE(Previsu.isVisible());
        EXPECT_FALSE(g.Transfert());
        ASSERT_FALSE(operateur->Messages.empty());
        EXPECT_EQ(operateur->Messages.back(), "Traitement interrompu !");
        // The stopped generation left the transfer flag unset, so closing asks its question again
        // and needs an answer of its own. No ends the preview without a second attempt.
        operateur->Reponses = {mrNo};
        Previsu.reject();
      },
      montree);
  g.Previsualiser();
  EXPECT_TRUE(montree);
  // No entry at all remains, not even the debit on the ordinary account 607000, so an interrupted
  // generation does not leave half an entry behind.
  EXPECT_EQ(EcrituresGenerees(), 0);
}

// Closing the preview while nothing was transferred asks the question of the pending content; Yes generates.
TEST_F(FenetresAssistants, FermetureSansTransfertProposeLaGeneration) {
  InstallerFenetresAssistants();
  TGenererEcritureAssistant extra;
  // This generator holds a single extra-accounting value and no entry, which is what changes the
  // wording of the question. Its table is created by hand because InitEcriture is not called.
  extra.SetNumeroTableTmp("3");
  extra.CreerTableTemporaire();
  extra._AjouterExtraComptable("EFF", 0, 0, Euros(4), "Effectif", false, false);
  // The last two fields are totals found in the dossier after the case has run, not what the case
  // adds. Fin is null when the answer is No, since no generation runs and no closing message is
  // expected.
  struct TCas {
    TGenererEcritureAssistant* Generateur;
    int Reponse;
    const char* Question;
    const char* Fin;  // the end of the generation
    int Ecritures;
    int ExtraComptables;
  };
  // The cases share one dossier and their order matters. Each generator is refused before it is
  // accepted, because after a transfer closing asks nothing. The third case stores the
  // extra-accounting value, so the fourth still expects 1 of them beside its own 2 entries.
  const TCas cas[] = {{&G, mrNo, "Voulez-vous générer les écritures comptables ?", nullptr, 0, 0},
                      {&extra, mrNo, "Voulez-vous générer les extra-comptables ?", nullptr, 0, 0},
                      {&extra, mrYes, "Voulez-vous générer les extra-comptables ?",
                       "Génération des extra-comptables terminée.", 0, 1},
                      {&G, mrYes, "Voulez-vous générer les écritures comptables ?", "Génération des écritures terminée.",
                       2, 1}};
  auto operateur = Operateur();
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Question + std::string(c.Reponse == mrYes ? " Oui" : " Non"));
    bool montree = false;
    QuandPrevisualisation(
        [&](TFormPrevisuGen& Previsu, TFormEditionAsEcritureGenere&) {
          operateur->Messages.clear();
          operateur->Reponses = {c.Reponse};
          Previsu.reject();
        },
        montree);
    c.Generateur->Previsualiser();
    EXPECT_TRUE(montree);
    // Builds the exact list of messages: the question alone for No, the question followed by the
    // end message for Yes. An extra or repeated question would therefore fail the comparison.
    std::vector<std::string> attendus{c.Question};
    if (c.Fin != nullptr) attendus.push_back(c.Fin);
    EXPECT_EQ(operateur->Messages, attendus);
    EXPECT_EQ(c.Generateur->Transfert(), c.Reponse == mrYes);
    EXPECT_EQ(EcrituresGenerees(), c.Ecritures);
    EXPECT_EQ(static_cast<int>(Lignes("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EFF'").size()),
              c.ExtraComptables);
  }
}

// The report of the preview, prepared again on each print: headings, the entry with its columns, the
// centralisation by account without netting the sides and its totals, the extra-accounting row whose blank
// label is the statement grouping's; only the generator's own table; the generator marked as not transferred
// by each print; the grouping table read on first need and freed with the table when the preview closes.
TEST_F(FenetresAssistants, EditionDesJournauxDeLaPrevisualisation) {
  // The statement groupings live in a separate database, so one is built from its structure file
  // and connected here. The connection has to stay open while the report is prepared, because the
  // label of the extra-accounting row is read from it.
  const std::string plaq = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  std::unique_ptr<TKELDataBase> plaquette =
      KELBdd::CreerConnexion(plaq, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  // The row is matched on REG_STAT, not on REG_CODE: the pending value has code "EFF", and this
  // grouping has "EFF" in REG_STAT but "EFF1" as its own code.
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT, REG_LIB) VALUES ('EFF1', 'EFF', 'Effectif moyen')", "DB_C_PLAQVR");
  TGenererEcritureAssistant g;
  g.SetNumeroTableTmp("2");
  g.MultiEcriture = true;
  g.SetFctCode("RFAR");
  g.SousTitre = "Factures à recevoir";
  g.DateEdition = EncodeDate(2024, 3, 31);
  g.InitEcriture(2024, 3, 'E', "OD", false, "ORI_FAR");
  // The four lines balance at 100: debits of 60 and 40, credits of 30 and 70. Account 411000 is
  // used on both sides on purpose. A centralisation that netted it would show 70, where the report
  // must show 100 in debit and 30 in credit.
  for (const auto& [libelle, debit, credit, compte] : std::vector<std::tuple<const char*, double, double, const char*>>{
           {"Premier", 60, 0, "411000"}, {"Second", 40, 0, "411000"}, {"Avoir", 0, 30, "411000"}, {"Achat", 0, 70, "607000"}})
    ASSERT_TRUE(g.AjouterLigne(5, "", "", libelle, Euros(debit), Euros(credit), compte, "", 0, ""));
  // The label is left empty so that the printed one has to come from the grouping inserted above,
  // "Effectif moyen".
  g._AjouterExtraComptable("EFF", 0, 0, Euros(4), "", false, false);

  std::vector<std::string> pages;
  bool vue = false;
  // The hook is filled by the test instead of the installed windows, so the form can be built here
  // and the edition looked at again once the preview has closed, while both still exist.
  AfficherEditionEcrituresAssistant = [&](TEditionEcrituresAssistant& Edition) {
    TFormEditionAsEcritureGenere form(Edition);
    bool montree = false;
    QuandPrevisualisation(
        [&](TFormPrevisuGen& Previsu, TFormEditionAsEcritureGenere& Form) {
          EXPECT_EQ(Form.Edition().TableEdition().TableName(), "TMP_AS_ECRITURE_GENERE2");
          EXPECT_NE(Form.Edition().kbmMemTableExtraComptable(), nullptr);
          // Generated meanwhile, then printed: not transferred again.
          g.SetTransfert(true);
          // Exporting counts as a print and prepares the edition again, which clears the flag set
          // just before. A later close would then ask for the generation once more, as the pending
          // content may have changed since.
          ExporterQuickRepPDF(*Previsu.QuickRepActif(), Chemin("journaux-previsu.pdf"));
          EXPECT_FALSE(g.Transfert());
          pages = test::PagesPDF(Chemin("journaux-previsu.pdf"));
          // The groups come in print order: the entry at 0, its centralisation at 1, the
          // extra-accounting values at 2. A zero amount is an empty string, as in the debit cell
          // of 607000.
          const std::vector<TGroupeEdition>& groupes = Form.Edition().Groupes();
          ASSERT_EQ(groupes.size(), 3u);
          EXPECT_EQ(groupes[1].Lignes, (std::vector<std::vector<std::string>>{{"411000", "100,00", "30,00"},
                                                                              {"607000", "", "70,00"}}));
          EXPECT_EQ(groupes[1].TotalDebit, Euros(100));
          EXPECT_EQ(groupes[1].TotalCredit, Euros(100));
          // The print has just cleared the flag. Setting it again lets the preview close without
          // its generation question.
          g.SetTransfert(true);
          Previsu.reject();
        },
        montree);
    form.PrevisualiserEdition();
    vue = montree;
    // Checked inside the hook, right after PrevisualiserEdition returns, since the edition is only
    // handed over for the length of this call. The table must be closed and the grouping table
    // gone although the form still exists.
    EXPECT_FALSE(Edition.TableEdition().Active());
    EXPECT_EQ(Edition.kbmMemTableExtraComptable(), nullptr);
  };
  g.Previsualiser();
  ASSERT_TRUE(vue);
  // Two prints of the same pending content: the centralisation rows replaced, not added.
  EXPECT_EQ(g.NombreEcrCentralise(), 2);
  // Three groups make two pages: the centralisation stays under its entry on the first, and the
  // extra-accounting values start the second.
  ASSERT_EQ(pages.size(), 2u);
  const std::string dossier = Trim(Format("%s - %s", RepertoireDossierEnCours(), NomDossier()));
  for (const std::string& page : pages) {
    for (const std::string& attendu : {RaisonSocialeCabinet(), dossier, std::string("Factures à recevoir"),
                                       std::string("Au 31/03/2024"), "Exprimé en " + LibelleMonnaie(MonnaieDossier())})
      EXPECT_NE(page.find(attendu), std::string::npos) << attendu << "\n" << page;
    // Counted rather than searched for, so a heading printed twice on a page would also fail.
    EXPECT_EQ(Compter(page, "Edition provisoire"), 1u) << page;
  }
  const std::string& ecritures = pages[0];
  for (const char* attendu : {"OD - Opérations diverses", "MARS 2024", "Jour", "Pièce", "Libellé écriture", "Intitulé",
                              "Lett.", "Premier", "Clients", "60,00", "**** Centralisation ****"})
    EXPECT_NE(ecritures.find(attendu), std::string::npos) << attendu << "\n" << ecritures;
  // The fixture's own generator's lines (the table without number) are not this preview's.
  EXPECT_EQ(ecritures.find("JUIN 2024"), std::string::npos) << ecritures;
  EXPECT_EQ(ecritures.find("Charge"), std::string::npos) << ecritures;
  // Returns the whole text line that starts with Debut, or an empty string. In "a\n411000 x\nb"
  // the match is at 1 and the next line break at 10, so 10 - 1 - 1 = 8 characters are taken from
  // position 2: "411000 x". The leading line break keeps an account inside an entry's line from
  // matching, but also means that the first line of the page cannot be found.
  const auto ligne = [&ecritures](const std::string& Debut) {
    const size_t p = ecritures.find("\n" + Debut);
    return p == std::string::npos ? std::string() : ecritures.substr(p + 1, ecritures.find('\n', p + 1) - p - 1);
  };
  // Splitting on blanks makes the comparison independent of column spacing. An empty column
  // disappears too: 607000 gives only the account and "70,00", so the side of that amount is
  // proved by the group rows checked earlier, not here.
  const auto mots = [](const std::string& Texte) {
    std::vector<std::string> m;
    std::istringstream flux(Texte);
    for (std::string mot; flux >> mot;) m.push_back(mot);
    return m;
  };
  // The entry's own lines begin with their day; the centralisation's with the account.
  EXPECT_EQ(mots(ligne("411000")), (std::vector<std::string>{"411000", "100,00", "30,00"})) << ecritures;
  EXPECT_EQ(mots(ligne("607000")), (std::vector<std::string>{"607000", "70,00"})) << ecritures;
  EXPECT_EQ(mots(ligne("Total")), (std::vector<std::string>{"Total", "100,00", "100,00"})) << ecritures;
  for (const char* attendu : {"Données extra-comptables", "**** EXTRA-COMPTABLE ****", "Code", "Mois", "N-2", "EFF",
                              "Effectif moyen", "4,00"})
    EXPECT_NE(pages[1].find(attendu), std::string::npos) << attendu << "\n" << pages[1];
  plaquette->Close();
}

TEST_F(FenetresAssistants, RapprochementDesTroisNiveaux) {
  TRapprochementBalance r(G.NomTableTmp());
  r.Titre = "Factures";
  r.FctCode = "RFAR";
  r.Charger();
  // The level given is the deepest one the user may reach. With nroEcriture the detail button is
  // offered; the second window at the end of this test is built with nroBalance and must not have
  // it.
  TFormAsRapprochementBalance f(r, nroEcriture);
  EXPECT_EQ(f.windowTitle(), "Factures - Niveau balance au 30/06/2024");
  EXPECT_GE(f.minimumWidth(), 1105);
  // This window is never shown in the test, so isVisible would be false for each of its widgets.
  // isVisibleTo asks whether the button would appear if the window did.
  EXPECT_TRUE(f.BoutonDetail->isVisibleTo(&f));
  EXPECT_EQ(f.Grille->horizontalHeaderItem(2)->text(), "Bal. Sld. 30/06/2024");
  EXPECT_EQ(f.Grille->horizontalHeaderItem(7)->text(), "Ori Sld. >30/06/2024");
  ASSERT_EQ(f.Grille->rowCount(), 1);  // balance-sheet accounts only
  EXPECT_EQ(Cellule(f.Grille, 0, 0), "411000");
  // The box filters the grid at once, without loading again: unchecking it adds 607000 to the
  // balance-sheet account 411000.
  f.CaseBilan->setChecked(false);
  EXPECT_EQ(f.Grille->rowCount(), 2);
  test::SauverImage(f, "FormAsRapprochementBalance");
  // A row has to be current before the comment and the detail are opened, as both concern the
  // account of that row.
  f.Grille->selectRow(0);

  // The comment, written in the rich-text editor and stored as rich text; opened again it shows it, and
  // closed untouched it stores nothing. A comment stored as plain text opens as such.
  InstallerExecuteurModalQt();
  // Holds the text the editor showed on opening, read before anything is written to it.
  std::string vu;
  // Opens the editor through the button, notes its text, writes Ecrire if there is any, and closes
  // it. An empty Ecrire stands for a user who only looks. The noted text is cleared first, so an
  // editor that failed to open cannot pass on the text of the previous call.
  const auto commentaire = [&](const std::string& Ecrire) {
    vu.clear();
    test::QuandModal([&, Ecrire](QWidget* w) {
      auto* e = qobject_cast<TFormEditeurRTFEtendu*>(w);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->windowTitle(), "Commentaire - Factures - Niveau balance au 30/06/2024");
      EXPECT_EQ(e->ModeUtilisation, TModeUtilisation::tmuSansFichier);
      vu = e->WPRichText->toPlainText().toStdString();
      if (!Ecrire.empty()) e->SetTexteRTF(Ecrire);
      e->close();
    });
    QTest::mouseClick(f.BoutonCommentaire, Qt::LeftButton);
  };
  commentaire("{\\rtf1\\ansi Vu par le r\\'e9viseur\\par}");
  // The editor may write its rich text differently from what it was given, so the stored form is
  // kept here as the reference and only its plain text is compared: \'e9 is read as "é", and the
  // end of paragraph is trimmed.
  const std::string stocke = r.LireCommentaire();
  EXPECT_NE(stocke.find("\\rtf"), std::string::npos) << stocke;
  EXPECT_EQ(Trim(RTFEnTexte(stocke)), "Vu par le réviseur");
  commentaire("");
  EXPECT_EQ(vu, "Vu par le réviseur");
  // Compared as raw text: an untouched close must not even store the same words under a new
  // formatting. The plain "Vu" below makes the same point, since saving it would turn it into rich
  // text.
  EXPECT_EQ(r.LireCommentaire(), stocke);
  r.EcrireCommentaire("Vu");
  commentaire("");
  EXPECT_EQ(vu, "Vu");
  EXPECT_EQ(r.LireCommentaire(), "Vu");
  KELModal::DefinirExecuteur(nullptr);

  // Ledger, then entries of the month.
  bool ecritures = false;
  // Two modal windows are nested here. This callback is queued before the detail button is
  // clicked, and it queues the next one before clicking the button of the ledger. The inner
  // callback closes the entries and then the ledger, so both loops end and the first click
  // returns.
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
      // The ledger is that of 411000, yet both lines of the June entry are listed: this level
      // shows whole entries that touch the account, not just its own lines.
      EXPECT_EQ(e->Grille->rowCount(), 2);
      EXPECT_EQ(Cellule(e->Grille, 0, 0), "30/06/2024");
      e->accept();
      livre->accept();
    });
    QTest::mouseClick(livre->BoutonVisu, Qt::LeftButton);
  });
  QTest::mouseClick(f.BoutonDetail, Qt::LeftButton);
  EXPECT_TRUE(ecritures);

  // At the balance level only, no detail.
  TFormAsRapprochementBalance seul(r, nroBalance);
  EXPECT_FALSE(seul.BoutonDetail->isVisibleTo(&seul));
}

// "&Grand Livre": unchecked at the opening; checked, the booked lines of the current account under the grid,
// by date, following the row.
TEST_F(FenetresAssistants, GrandLivreSousLaBalance) {
  // The code of the new entry comes back from the insert and ties the lines below to it. This is
  // an entry already booked in the dossier, unlike the pending ones of the generator.
  const int32_t code = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) VALUES (2024, 3, "
                     "'E', 'OD', 'R', FALSE)",
      true);
  // The two lines on 411000 are inserted with day 20 before day 5. The grid must show day 5 first,
  // which insertion order alone would not give.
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
  // Brings 607000 into the grid, so that there is a second row to move to later.
  f.CaseBilan->setChecked(false);
  f.Grille->setCurrentCell(0, 0);
  ASSERT_EQ(f.CompteCourant(), "411000");
  f.CaseGrandLivre->setChecked(true);
  EXPECT_TRUE(f.GrilleGrandLivre->isVisibleTo(&f));
  ASSERT_EQ(f.GrilleGrandLivre->rowCount(), 2);
  EXPECT_EQ(f.GrilleGrandLivre->horizontalHeaderItem(0)->text(), "Journal");
  EXPECT_EQ(f.GrilleGrandLivre->horizontalHeaderItem(3)->text(), "Libellé");
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 0, 1), "05/03/2024");
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 0, 3), "Première");
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 1, 3), "Deuxième");
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 1, 4), QString::fromStdString(KELFormater::Nombre(Euros(30), ktcMonnetaireSansZero)));
  // The row changes while the box stays checked, and the lower grid must follow: one line for
  // 607000. Its debit is zero and shows as an empty cell, where 411000 showed 30 in the same
  // column.
  f.Grille->setCurrentCell(1, 0);
  ASSERT_EQ(f.CompteCourant(), "607000");
  ASSERT_EQ(f.GrilleGrandLivre->rowCount(), 1);
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 0, 0), "OD");
  EXPECT_EQ(Cellule(f.GrilleGrandLivre, 0, 4), "");
  f.CaseGrandLivre->setChecked(false);
  EXPECT_FALSE(f.GrilleGrandLivre->isVisibleTo(&f));
}

// "N&otes..." and the grid's pop-up menu "Notes...": the notes of an account of the chart, the information
// message for an account the generation has still to create.
TEST_F(FenetresAssistants, NotesDuCompte) {
  // 467100 is not among the accounts of the dossier; it exists only in this pending entry. That is
  // the case where no note can be opened before the generation has run.
  G.InitEcriture(2024, 6, 'E', "OD", false, "ORI_FAR");
  G.AjouterLigne(30, "", "Nouveau", Euros(5), Currency(), "467100", "", 0, "", "", -1);
  G.AjouterLigne(30, "", "Nouveau", Currency(), Euros(5), "607000", "", 0, "", "", -1);
  // Stands in for the note service and records the accounts asked for, so each way of opening
  // notes can be counted without a window.
  struct TNotes : IOuvrirNoteCompte {
    void OuvrirNoteCompte(const std::string& Compte) override { Comptes.push_back(Compte); }
    std::vector<std::string> Comptes;
  };
  const auto notes = std::make_shared<TNotes>();
  DefinirOuvrirNoteCompte(notes);
  TRapprochementBalance r(G.NomTableTmp());
  r.Titre = "Factures";
  r.Charger();
  TFormAsRapprochementBalance f(r, nroBalance);
  // The window is really shown here because the position of a grid row, needed for the pop-up
  // menu, depends on a finished layout.
  f.show();
  QApplication::processEvents();
  // 607000 is hidden by the balance-sheet filter, which is on at opening; 467100 is listed
  // although the chart does not have it yet.
  ASSERT_EQ(f.Grille->rowCount(), 2);
  ASSERT_EQ(Cellule(f.Grille, 0, 0), "411000");
  ASSERT_EQ(Cellule(f.Grille, 1, 0), "467100");
  // The pop-up menu, as the right button opens it.
  const auto parLeMenu = [&] {
    // Queued before the menu is asked for, because the menu holds the caller while it is open; the
    // timer then fires and finds it as the active pop-up. Closing it after the action lets the
    // caller go on.
    QTimer::singleShot(0, [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      ASSERT_EQ(menu->actions().size(), 1);
      EXPECT_EQ(menu->actions()[0]->text(), "Notes...");
      menu->actions()[0]->trigger();
      menu->close();
    });
    // The signal is emitted directly, with the centre of the current row in viewport coordinates,
    // so the menu opens over the row whose account is expected.
    emit f.Grille->customContextMenuRequested(f.Grille->visualItemRect(f.Grille->item(f.Grille->currentRow(), 0)).center());
  };
  f.Grille->setCurrentCell(0, 0);
  QTest::mouseClick(f.BoutonNotes, Qt::LeftButton);
  parLeMenu();
  // One call from the button and one from the menu, both for the same account.
  EXPECT_EQ(notes->Comptes, (std::vector<std::string>{"411000", "411000"}));
  EXPECT_EQ(Messages, std::vector<std::string>{});
  f.Grille->setCurrentCell(1, 0);
  parLeMenu();
  QTest::mouseClick(f.BoutonNotes, Qt::LeftButton);
  // The count has not moved: for the missing account neither way reaches the note service, and
  // each gives its own message.
  EXPECT_EQ(notes->Comptes.size(), 2u);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Veuillez générer l'écriture avant d'accéder aux notes sur ce compte.",
                                                "Veuillez générer l'écriture avant d'accéder aux notes sur ce compte."}));
  f.hide();
  // The service is global, so it is taken out before the next test, which would otherwise go on
  // filling this recorder.
  DefinirOuvrirNoteCompte(nullptr);
}

// The balance and ledger levels load behind the wait window, which names each account, then each month.
TEST_F(FenetresAssistants, ChargementDesNiveauxDerriereLAttente) {
  // Declared outside the block because the object that notes the wait texts writes into it and
  // must be gone first.
  std::vector<std::string> textes;
  {
    test::TTextesAttenteNotes attentes(textes);
    TRapprochementBalance r(G.NomTableTmp());
    r.Charger();
    // 607000 is named although the window hides it by default: loading goes through both accounts,
    // and the balance-sheet filter only applies to the display.
    EXPECT_EQ(textes, (std::vector<std::string>{"Patientez / Chargement en cours", "Patientez / Chargement en cours 411000",
                                                "Patientez / Chargement en cours 607000"}));
    textes.clear();
    TRapprochementGrandLivre livre(G.NomTableTmp());
    // The account must be set before loading, as it decides which months are read. The texts then
    // name 6/2024 and 7/2024, the two months of the fixture.
    livre.CptCode = "411000";
    livre.Charger();
    EXPECT_EQ(textes, (std::vector<std::string>{"Patientez / Chargement en cours",
                                                "Patientez / Chargement en cours, 6/2024",
                                                "Patientez / Chargement en cours, 7/2024"}));
  }
}

// The groups are written by hand, so this checks the page layout alone, without the generator or
// its table. Four groups give three pages, because the centralisation does not start one of its
// own.
TEST_F(FenetresAssistants, EditionDesJournauxEnPages) {
  TGroupeEdition e1{TGenreGroupeEdition::Ecriture, "OD - Opérations diverses", "JUIN 2024", "",
                    {"Jour", "Pièce", "Libellé écriture", "Compte", "Intitulé", "Débit", "Crédit", "Lett."},
                    {{"30", "2406-RFAR-000001", "Charge", "411000", "Clients", "100,00", "", ""},
                     {"30", "2406-RFAR-000001", "Charge", "607000", "Achats", "", "100,00", ""}},
                    {},
                    {}};
  TGroupeEdition e2 = e1;
  e2.MoisAnnee = "JUILLET 2024";
  e2.Lignes = {{"01", "2407-RFAR-000001", "Charge juillet", "411000", "Clients", "50,00", "", ""}};
  // The totals are given by the group, not added up from its rows when printing; 150 is the sum of
  // the 100 and 50 of the two entries.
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
  const std::vector<std::string> pages = test::PagesPDF(pdf);
  // Each entry and the extra-accounting values on their own page; the centralisation follows the last entry.
  ASSERT_EQ(pages.size(), 3u);
  for (const std::string& page : pages)
    for (const char* attendu : {"Cabinet Durand", "D1 - Boulangerie Martin", "Edition provisoire"})
      EXPECT_NE(page.find(attendu), std::string::npos) << attendu << "\n" << page;
  EXPECT_NE(pages[0].find("JUIN 2024"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("2406-RFAR-000001"), std::string::npos) << pages[0];
  // The absence matters as much as the presence: it shows that July was pushed to a new page
  // rather than printed under June.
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
  // Sixty rows do not fit on one landscape page. The numbered labels let the test tell whether the
  // last row was carried over.
  for (int i = 0; i < 60; ++i)
    e.Lignes.push_back({"30", "2406-RFAR-000001", Format("Ligne %d", i), "411000", "Clients", "1,00", "", ""});
  auto rapport = CreerEditionJournaux({"Cabinet Durand"}, {e});
  const std::string pdf = Chemin("journaux-suite.pdf");
  ExporterQuickRepPDF(*rapport, pdf);
  const std::vector<std::string> pages = test::PagesPDF(pdf);
  // Only a minimum is required, since the exact number of pages depends on row heights and fonts.
  ASSERT_GE(pages.size(), 2u);
  for (const std::string& page : pages)
    for (const char* attendu : {"OD - Opérations diverses", "JUIN 2024", "Pièce", "Libellé écriture"})
      EXPECT_NE(page.find(attendu), std::string::npos) << attendu << "\n" << page;
  // Once on the group's first page.
  EXPECT_EQ(pages[0].find("JUIN 2024"), pages[0].rfind("JUIN 2024")) << pages[0];
  // The last row must be printed after the break, so repeating the headings does not cost any
  // rows.
  EXPECT_NE(pages.back().find("Ligne 59"), std::string::npos);
}

TEST_F(FenetresAssistants, EditionsDuRapprochement) {
  TRapprochementBalance r(G.NomTableTmp());
  r.Titre = "Factures";
  r.FctCode = "RFAR";
  r.Charger();
  // The comment is rich text: its text is printed, paragraph after paragraph.
  r.EcrireCommentaire("{\\rtf1\\ansi Vu par le r\\'e9viseur\\par Sans r\\'e9serve\\par}");
  // The report is built straight from the loaded level, without a window or a print form. The
  // comment is stored beforehand so that it is part of the edition.
  auto balance = CreerEditionTableau(EditionRapprochementBalance(r, r.Titre));
  ExporterQuickRepPDF(*balance, Chemin("balance.pdf"));
  std::vector<std::string> pages = test::PagesPDF(Chemin("balance.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  for (const char* attendu : {"Factures", " - ", "Soldes 30/06/2024", "Soldes >30/06/2024", "Balance", "Ecart",
                              "411000", "Clients", "Total", "Nota Dans cette édition le calcul de la balance",
                              "Commentaire Vu par le réviseur", "Sans réserve", "Page - 1"})
    EXPECT_NE(pages[0].find(attendu), std::string::npos) << attendu << "\n" << pages[0];
  // The codes of the rich text must not reach the paper, only the two paragraphs it contains.
  EXPECT_EQ(pages[0].find("rtf1"), std::string::npos) << pages[0];
  // Balance-sheet accounts only, as on the window.
  EXPECT_EQ(pages[0].find("607000"), std::string::npos);

  TRapprochementGrandLivre livre(G.NomTableTmp());
  livre.Titre = "Factures";
  livre.CodeFct = "RFAR";
  livre.CptCode = "411000";
  livre.Charger();
  auto grandLivre = CreerEditionTableau(EditionRapprochementGrandLivre(livre, livre.Titre));
  ExporterQuickRepPDF(*grandLivre, Chemin("grand-livre.pdf"));
  pages = test::PagesPDF(Chemin("grand-livre.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  for (const char* attendu : {"Compte 411000 Clients", "Mois", "Juin 2024", "Juillet 2024", "Total", "Nota "})
    EXPECT_NE(pages[0].find(attendu), std::string::npos) << attendu << "\n" << pages[0];
}

// A pixel of the grid as drawn (the window shown offscreen).
QColor Pixel(QTableWidget* Grille, int Ligne, int DecalageY) {
  // The position is taken in viewport coordinates, hence the grab of the viewport and not of the
  // whole grid. The point lies 10 pixels inside column 1; an offset of 1 reads the line at the top
  // of a row, half the row height reads its background.
  const QImage image = Grille->viewport()->grab().toImage();
  return image.pixelColor(Grille->columnViewportPosition(1) + 10, Grille->rowViewportPosition(Ligne) + DecalageY);
}

// The ledger level: the green line on top of the first month after the revision date (30/06/2024), the
// months after the exercise end (31/12/2024) on their own background unless selected.
TEST_F(FenetresAssistants, GrandLivreLigneVerteEtMoisApresLExercice) {
  // January 2025 lies after the exercise end and gives the ledger a third row. The rows are then
  // June at 0, July at 1 and January at 2, and the first month after 30/06/2024 is row 1.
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
  // The hint has its text even while the panel stays hidden.
  EXPECT_EQ(f.PanelContexte->toolTip().toStdString(),
            "L’activation de l’option pour la comptabilisation sur le compte d’emprunt, amène - après "
            "comptabilisation de l’OD et de la trésorerie - une présentation d’écart représentant le coût de "
            "l’emprunt. ");
  // Pixels can only be read once the grid has been laid out and drawn, so the window gets a size
  // and is shown first.
  f.resize(700, 400);
  f.show();
  QApplication::processEvents();
  // Both the selection and the current cell are removed, because the selection's colour would
  // cover the backgrounds about to be read.
  f.Grille->clearSelection();
  f.Grille->setCurrentCell(-1, -1);
  EXPECT_EQ(Pixel(f.Grille, 1, 1), QColor(Qt::green));
  EXPECT_NE(Pixel(f.Grille, 0, 1), QColor(Qt::green));
  EXPECT_NE(Pixel(f.Grille, 2, 1), QColor(Qt::green));
  // The middle of the row keeps clear of the line drawn at its top, so only the background is
  // read.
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
  // Adds a second June entry, so the month holds two entries of two lines each: four rows with two
  // entry starts to tell apart.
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
  const int32_t premiere = f.NumEcr();
  // Zero means that no row is current; with it, the comparisons below would prove nothing.
  ASSERT_NE(premiere, 0);
  const int milieu = f.Grille->rowHeight(0) / 2;
  for (int l = 0; l < 4; ++l) {
    const TLigneRapprochementEcriture& ligne = ecritures.Lignes()[static_cast<size_t>(l)];
    // Comparing two truth values checks both directions: a first row must have the black line, and
    // any other row must not.
    EXPECT_EQ(Pixel(f.Grille, l, 1) == QColor(Qt::black), ligne.DebutEcriture) << l;
    if (l > 0) {  // the selected row keeps the selection's colour
      EXPECT_EQ(Pixel(f.Grille, l, milieu) == TFormAsRapprochementEcriture::CouleurEcritureChoisie,
                ligne.NumEcr == premiere)
          << l;
    }
  }
  // The last row belongs to the other entry. Row 0 is no longer selected and its entry no longer
  // chosen, so it must have lost the highlight.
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
  // The real geometry is read back instead of reusing the requested numbers, since a window may be
  // placed or sized differently from what was asked.
  const QRect geometrie = f.geometry();
  // Hiding is what writes the place and size, so the stored values are read only after it.
  f.hide();
  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER,
                                      "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormAsRapprochementBalance", valeurs));
  // The values are looked up by name, whatever their order in the key. A missing one reads as 0
  // and fails the comparison.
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
  // Records what is filed instead of filing it. The service and the edition context are both
  // global; the context is copied before it is changed and put back at the end.
  auto ged = std::make_shared<TServicesGEDNote>();
  DefinirServicesEditionGED(ged);
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().TypeProgrammeGED = [] { return 2; };
  TRapprochementBalance r(G.NomTableTmp());
  r.FctCode = "RFAR";
  r.Charger();
  {
    TFormEditionAsRapprochementBalance edition;
    EXPECT_EQ(edition.TitreEdition(), "Rapprochement comptabilité/O.R.I.");
    edition.Preparer(r);
    // The report exists only once Preparer has run. This level has no title of its own, so the
    // form's default one must reach the report.
    ASSERT_NE(edition.QuickRep(), nullptr);
    EXPECT_EQ(edition.FctCode, "RFAR");
    EXPECT_EQ(edition.QuickRep()->ReportTitle, "Rapprochement comptabilité/O.R.I.");
    // Set after the report was prepared, the title must change on the existing report too. The
    // filing below then uses the new one.
    edition.SetTitreEdition("Factures à recevoir");
    EXPECT_EQ(edition.QuickRep()->ReportTitle, "Factures à recevoir");
    std::string dossier;
    // The label is looked for by name in the first band. If it is missing, the text stays empty
    // and the comparison fails.
    for (const auto& e : edition.QuickRep()->Bandes().front()->Elements())
      if (auto* l = dynamic_cast<TQRLabel*>(e.get()); l && l->Name == "QRLabelNomDossier") dossier = l->Caption;
    EXPECT_EQ(dossier, Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()));
    ExporterQuickRepPDF(*edition.QuickRep(), Chemin("balance-base.pdf"));
    const std::vector<std::string> pages = test::PagesPDF(Chemin("balance-base.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(RaisonSocialeCabinet()), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find(LibellePeriodeTraitement()), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Exprimé en " + LibelleMonnaie(MonnaieDossier())), std::string::npos) << pages[0];
    TFormPrevisuGen previsu;
    // Checked before the call because calling an empty handler would throw. The filing must carry
    // the function code, the path as given and the current title; the path is only passed along as
    // text.
    ASSERT_TRUE(edition.SurGEDClick);
    edition.SurGEDClick(previsu, "/tmp/rapprochement.pdf", TChoixUtilImpression(), false);
    ASSERT_EQ(ged->Lignes.size(), 1u);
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
    // The marked row is July, the first month after the revision date, as in the ledger window.
    EXPECT_EQ(edition.Edition().LigneMarquee, 1);
  }
  // "&Edition" of the balance level opens the print's preview.
  bool montree = false;
  // The window builds its own print from the same level, which still has no title. The default
  // must show again: the title set on the earlier form belonged to that form alone.
  test::QuandModal([&](QWidget* w) {
    auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
    ASSERT_NE(previsu, nullptr);
    montree = true;
    ASSERT_NE(previsu->QuickRepActif(), nullptr);
    EXPECT_EQ(previsu->QuickRepActif()->ReportTitle, "Rapprochement comptabilité/O.R.I.");
    previsu->reject();
  });
  TFormAsRapprochementBalance f(r, nroBalance);
  QTest::mouseClick(f.BoutonEdition, Qt::LeftButton);
  EXPECT_TRUE(montree);
  // Puts back the context saved at the start, so that later tests do not inherit the function set
  // here.
  ContexteEdition() = avant;
  DefinirServicesEditionGED(nullptr);
}

}  // namespace
}  // namespace kel
