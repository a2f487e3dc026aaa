// The guide's print read back from its PDF on a real dossier with both guide databases: the visa texts, a question
// without title whose visa prints on its statement's line, an unanswered one without visa, a row whose question no
// guide defines left out, a new page at the change of cycle, "(incomplet)" until every question is answered; the
// registered edition's cycles from its parameter (the first and last cycles without one) and its sort from the
// registry; an exercise without guide.
#include <QApplication>

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/PagesEnregistrees.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/qt/F_EditionGuideRevision.h"
#include "revision/guide/qt/F_EditionLettreRevision.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Runs the guide's print form, its registered edition, its selection dialog and the synthesis
// notes edition on an opened dossier, and checks what comes out as PDF text, page counts or
// recorded drawing lines. The fixture opens the guide databases and empties their tables, so a
// test sees just the questions and guide rows it inserts. A test that needs a guide first inserts
// a GENERATION row, reads its code back with CodeGenerationGuide, then attaches rows to that code.
// Rows are read when the edition is prepared, so data and settings must be in place before that
// call and the export comes after it.
class EditionGuide : public TDossierOuvertTest {
protected:
  // The common databases are opened before the dossier's, and the deletes come after both. Tables
  // that carry another table's code are emptied before the table they refer to.
  EditionGuide() {
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"})
      for (const char* t : {"QUESTION_LETTRE", "QUESTION", "CHAPITRE"}) Sql(Format("DELETE FROM %s", t), base);
    for (const char* t : {"DOCUMENT_QUESTION", "GUIDE_REVISION", "GENERATION"}) Sql(Format("DELETE FROM %s", t), "DB_D_REVISION");
  }
  // Closes in the reverse order of the constructor.
  ~EditionGuide() override {
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  // Defines a question of chapter A in the guide database named by Base. Texte supplies the SQL
  // quoting, which is why no quotes surround the values here.
  static void Question(const char* Base, const std::string& Que, const std::string& Cyc, const std::string& Titre,
                      const std::string& Note) {
    const KELValSQL& s = KELValSQLJet::Instance();
    Sql("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_CYC, QUE_TITRE, QUE_NOTE) VALUES ('A', " + s.Texte(Que) + ", " +
            s.Texte(Cyc) + ", " + s.Texte(Titre) + ", " + s.Texte(Note) + ")",
        Base);
  }
  // Adds a guide row to generation Gen. The row has its own cycle, apart from the one in the
  // question's definition, so a test can make the two differ. Ordre is the rank used when the
  // print is sorted by order.
  static void Ligne(int32_t Gen, const std::string& Que, const std::string& Cyc, int Ordre, const std::string& Visa,
                    const std::string& Reponse, const std::string& Col = "JD") {
    const KELValSQL& s = KELValSQLJet::Instance();
    // Only the two integers go through Format. The texts are appended outside it, so a percent
    // sign in an answer cannot be taken for a conversion.
    Sql(Format("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE, GR_CYC, GR_ORDRE, GR_VISA, GR_REPONSE, COL_CODE) VALUES "
               "(%d, 'A', ", Gen) + s.Texte(Que) + ", " + s.Texte(Cyc) + Format(", %d, ", Ordre) + s.Texte(Visa) + ", " +
            s.Texte(Reponse) + ", " + s.Texte(Col) + ")",
        "DB_D_REVISION");
  }
};

// Codes other than O, N and S give no text, "R" (the unanswered state) included.
TEST(EditionGuideTextes, VisasEtPresence) {
  const struct {
    const char* Visa;
    const char* Texte;
  } visas[] = {{"O", "OUI"}, {"N", "NON"}, {"S", "SANS-OBJET"}, {"R", ""}, {"X", ""}, {"", ""}};
  for (const auto& v : visas) EXPECT_EQ(TexteVisaGuide(v.Visa), v.Texte) << v.Visa;
  // The length is given because the string holds a null character: without it the std::string
  // would stop at three characters and the null would go untested.
  EXPECT_FALSE(TexteGuidePresent(std::string(" \r\n\0", 4)));
  EXPECT_TRUE(TexteGuidePresent("a\r\n"));
}

TEST_F(EditionGuide, GuideImprimeParCycle) {
  TFormGREditionGuideRevision f;
  // The range A to Z takes in both cycles used below.
  f.FCycleDeb = "A";
  f.FCycleFin = "Z";
  EXPECT_FALSE(f.PreparerRequete(0));  // no guide for N

  // The generation is dated at the year end, the same date CodeGenerationGuide is given on the
  // next statement. GEN_CODE is not supplied here, hence the read back.
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 1)",
      "DB_D_REVISION");
  const int32_t gen = CodeGenerationGuide(FinExercice());
  // Removed first so that the insert cannot meet an existing cycle B, and so that the label
  // expected on the second page is known.
  Sql("DELETE FROM CYCLE WHERE CYC_CODE = 'B'", "DB_C_COMPTA");
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('B', 'Stocks')", "DB_C_COMPTA");
  // The questions are spread over both guide databases: the print has to find a row's question in
  // either of them.
  Question("DB_C_GRVR", "Q1", "A", "Les achats sont-ils justifiés", "Vérifier les factures");
  Question("DB_C_GRPERS", "Q2", "A", "", "Pointer les avoirs");
  Question("DB_C_GRVR", "Q3", "B", "Le stock est-il inventorié", "");
  Ligne(gen, "Q1", "A", 1000, "O", "Toutes vues");
  Ligne(gen, "Q2", "A", 2000, "S", "");
  // Visa "R" is what makes the whole print incomplete, although the mark is looked for on the
  // first page and this question is on the second.
  Ligne(gen, "Q3", "B", 3000, "R", "", "");
  // Rank 1500 would place this row between Q1 and Q2, so it would show in the middle of the first
  // page if it were kept.
  Ligne(gen, "Q9", "A", 1500, "N", "Sans question");  // defined in neither guide
  ASSERT_TRUE(f.PreparerRequete(0));
  // Four rows were inserted; Q9 is dropped, which leaves Q1, Q2 and Q3.
  ASSERT_EQ(f.Lignes().size(), 3u);
  const std::string pdf = Chemin("guide.pdf");
  ExporterQuickRepPDF(f.QuickRep(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 2u);
  const std::string& a = pages[0];
  EXPECT_NE(a.find("Guide de révision"), std::string::npos) << a;
  EXPECT_NE(a.find("(incomplet)"), std::string::npos) << a;
  EXPECT_NE(a.find("Intitulé Visa Collaborateur"), std::string::npos) << a;
  // One string checks the layout of a full question: title, visa text and collaborator on one
  // line, the statement below, then the answer after its caption.
  EXPECT_NE(a.find("Les achats sont-ils justifiés OUI JD\nVérifier les factures\nRéponse Toutes vues"), std::string::npos) << a;
  // Without title: the visa on the statement's line.
  EXPECT_NE(a.find("Pointer les avoirs SANS-OBJET JD"), std::string::npos) << a;
  EXPECT_EQ(a.find("Sans question"), std::string::npos) << a;
  // Q3 belongs to cycle B, so its title must not appear before the page break.
  EXPECT_EQ(a.find("inventorié"), std::string::npos) << a;
  const std::string& b = pages[1];
  EXPECT_NE(b.find("B - Stocks\n"), std::string::npos) << b;
  EXPECT_NE(b.find("Le stock est-il inventorié\n"), std::string::npos) << b;  // no visa, no collaborator

  // Every question answered: no "(incomplet)"; by question number, Q9 still left out.
  Sql("UPDATE GUIDE_REVISION SET GR_VISA = 'N' WHERE GR_VISA = 'R'", "DB_D_REVISION");
  // The rows in memory date from before the update, so the query has to be prepared again for Q3's
  // new visa to count.
  ASSERT_TRUE(f.PreparerRequete(1));
  ExporterQuickRepPDF(f.QuickRep(), pdf);
  EXPECT_EQ(test::TextePDF(pdf).find("(incomplet)"), std::string::npos);
}

TEST_F(EditionGuide, EditionEnregistree) {
  // The dossier's own cycles are removed so that the first and last are exactly A and C.
  Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
  for (const char* c : {"A", "B", "C"}) Sql(Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('%s', 'Cycle %s')", c, c), "DB_C_COMPTA");
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 1)",
      "DB_D_REVISION");
  const int32_t gen = CodeGenerationGuide(FinExercice());
  Question("DB_C_GRVR", "Q1", "A", "Premier", "");
  // Q2 is defined in cycle C while its guide row below is in cycle A. Both rows are selected by
  // the row's cycle, yet the print takes two pages because the page changes with the question's
  // cycle.
  Question("DB_C_GRVR", "Q2", "C", "Second", "");
  // The ranks run against the question codes (Q2 at 1000, Q1 at 2000), so the two sorts give
  // opposite lists and cannot be confused.
  Ligne(gen, "Q2", "A", 1000, "O", "");
  Ligne(gen, "Q1", "A", 2000, "O", "");
  TIQRGuideRevision iqr;
  // Without the "|" separator the value is not taken as a range, not even as B alone: the edition
  // falls back to A through C.
  iqr.SetParam("B");  // a single cycle: from the first to the last
  iqr.Preparer();
  EXPECT_EQ(iqr.Fiche()->FCycleDeb, "A");
  EXPECT_EQ(iqr.Fiche()->FCycleFin, "C");
  std::vector<std::string> ordre;
  for (const auto& l : iqr.Fiche()->Lignes()) ordre.push_back(l.Question);
  EXPECT_EQ(ordre, (std::vector<std::string>{"Q2", "Q1"}));  // by order
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 2);  // Q1 and Q2 of different cycles
  iqr.Liberer();

  TRegistre r;
  // Stored after the edition object was created and used, so the next preparation must pick up the
  // new sort. The value 1 is the sort by question number, as in PreparerRequete(1).
  r.SetChemin("Software\\VELTA-ROMIS\\ZOZIvedid\\GuidRev");
  r.Charger();
  r.Champ("Tri", 0).SetAsInteger(1);
  r.Enregistrer();
  // Both guide rows are in cycle A, so this range selects nothing, and the run must give zero
  // pages rather than an empty one.
  iqr.SetParam("B|B");
  iqr.Preparer();
  EXPECT_EQ(iqr.Fiche()->FCycleDeb, "B");
  EXPECT_TRUE(iqr.Fiche()->Lignes().empty());
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 0);
  // Prepared again without Liberer in between: the new range must replace the empty selection left
  // by "B|B".
  iqr.SetParam("A|A");
  iqr.Preparer();
  ordre.clear();
  for (const auto& l : iqr.Fiche()->Lignes()) ordre.push_back(l.Question);
  EXPECT_EQ(ordre, (std::vector<std::string>{"Q1", "Q2"}));  // by question number
}

// The cycles must exist before show(), which fills the two edits with the first and last codes and
// their labels.
TEST_F(EditionGuide, SelectionEtFichePreparatoire) {
  InstallerExecuteurModalQt();
  // Answers message boxes with OK and records their texts in Messages, which the checks below
  // compare exactly.
  auto reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirDialogue(reponses);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
  for (const char* c : {"A", "B", "C"}) Sql(Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('%s', 'Cycle %s')", c, c), "DB_C_COMPTA");
  Sql("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('A', 'Achats')", "DB_C_GRVR");
  TFormGRSelEditGuideRevision f;
  f.show();
  EXPECT_EQ(f.MaskEditDebut->text().toStdString(), "A");
  EXPECT_EQ(f.MaskEditFin->text().toStdString(), "C");
  EXPECT_EQ(f.LabelFin->text().toStdString(), "Cycle C");
  EXPECT_TRUE(f.RadioCompte->isChecked());
  // "...": the cycle chosen (the second row) goes into the edit with its label; on one cycle, that cycle alone.
  const auto choisir = [&](QPushButton* Bouton) {
    int lignes = 0;
    test::QuandModalDe<TFormChoixEnreg>([&](TFormChoixEnreg& c) {
      lignes = c.DataSetGrille()->RecordCount();
      c.DataSetGrille()->First();
      c.DataSetGrille()->Next();
      c.BitBtnOK->click();
    });
    Bouton->click();
    return lignes;
  };
  f.MaskEditDebut->setText("A");
  // Cleared so that the label found afterwards can only come from the choice.
  f.LabelDebut->clear();
  EXPECT_EQ(choisir(f.BitBtnCycleDebut), 3);
  EXPECT_EQ(f.MaskEditDebut->text().toStdString(), "B");
  EXPECT_EQ(f.LabelDebut->text().toStdString(), "Cycle B");
  // Limits the chooser to cycle C, hence a count of 1; "*" below lifts the limit.
  f.FCycle = "C";
  EXPECT_EQ(choisir(f.BitBtnCycleFin), 1);
  EXPECT_EQ(f.MaskEditFin->text().toStdString(), "C");
  f.FCycle = "*";
  // The last case is a valid range: it is refused because no generation has been inserted yet. It
  // also leaves A and C in the edits for the successful run further down.
  const struct {
    const char *Debut, *Fin, *Message;
  } refus[] = {{"B", "A", "Les cycles sont inversés !"},
               {"A", "X", "Cycle \"X\" inexistant !"},
               {"A", "C", "Il n'y a pas de guide de révision pour cette sélection."}};
  for (const auto& r : refus) {
    f.MaskEditDebut->setText(r.Debut);
    f.MaskEditFin->setText(r.Fin);
    // Emptied on each turn, so the comparison proves that exactly one message was shown for this
    // case.
    reponses->Messages.clear();
    EXPECT_FALSE(f.Lancer(true)) << r.Message;
    EXPECT_EQ(reponses->Messages, std::vector<std::string>{r.Message});
  }

  // Level 4 is arbitrary but distinctive: it is looked for on the preparatory sheet.
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 4)",
      "DB_D_REVISION");
  Question("DB_C_GRVR", "Q1", "A", "Premier", "");
  Ligne(CodeGenerationGuide(FinExercice()), "Q1", "A", 1000, "O", "");
  std::vector<std::string> etats;
  // Notes the titles of the reports in the preview, then closes it so that Lancer can return. A
  // second preview would add its titles to the same list.
  test::QuandModalDe<TFormPrevisuGen>([&etats](TFormPrevisuGen& p) {
    for (TQuickRep* r : p.ListeQuickReports()) etats.push_back(r->ReportTitle);
    p.reject();
  });
  reponses->Messages.clear();
  EXPECT_TRUE(f.Lancer(true));
  EXPECT_EQ(etats, (std::vector<std::string>{"Fiche préparatoire", "Guide révision"}));  // one preview, the sheet first
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{});

  const std::string pdf = Chemin("fiche.pdf");
  // The sheet is exported after the preview has closed, so it must still hold what Lancer
  // prepared.
  ExporterQuickRepPDF(f.PageGarde().QuickRep(), pdf);
  const std::string t = test::PagesMotsPDF(pdf).at(0);
  EXPECT_NE(t.find("Fiche préparatoire\n"), std::string::npos) << t;
  // The single question has visa "O", so the guide counts as complete.
  EXPECT_EQ(t.find("(incomplet)"), std::string::npos) << t;
  EXPECT_NE(t.find("Niveau du collaborateur 4\n"), std::string::npos) << t;
  // The bounds are those left in the edits by the last refused case.
  EXPECT_NE(t.find("Cycle(s) Du cycle \"A\" Cycle A au cycle \"C\" Cycle C\n"), std::string::npos) << t;
  EXPECT_NE(t.find("Chapitre(s)\nA Achats"), std::string::npos) << t;
  // The dialogue and the modal executor are global, so they are reset for the tests that follow.
  KelMessageDlg::DefinirDialogue(nullptr);
  KELModal::DefinirExecuteur(nullptr);
}

// Two tables share one name: the one in DB_C_COMPTA lists the firm's recipients with their labels,
// the dossier's holds the note texts. A note prints when its code is known to the first and has
// text in the second.
TEST_F(EditionGuide, NotesDeSynthese) {
  Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
  for (const char* d : {"BANQUE", "CLIENT", "VIDE", "ABSENT"})
    Sql(Format("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('%s', 'Destinataire %s')", d, d), "DB_C_COMPTA");
  Sql("DELETE FROM DESTINATAIRE_NOTE");
  // One note is RTF and the next plain text; both must come out as plain words without markup.
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('CLIENT', '{\\rtf1\\ansi Note du client\\par}')");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('BANQUE', 'Note de la banque')");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('VIDE', '')");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE) VALUES ('ABSENT')");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('AUTRE', 'Pas un destinataire du cabinet')");
  TIQRLettreRevision iqr;
  iqr.SetParam("CLIENT\r\nVIDE\r\nAUTRE");  // the empty note and the one the firm does not know are left out
  iqr.Preparer();
  ASSERT_EQ(iqr.Fiche()->Notes().size(), 1u);
  EXPECT_EQ(iqr.Fiche()->Notes()[0].first, "CLIENT");
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 1);
  iqr.Liberer();
  iqr.SetParam("");
  iqr.Preparer();
  const std::string pdf = Chemin("notes.pdf");
  ExporterQuickRepPDF(iqr.Fiche()->QuickRep(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  // One page per recipient, headed by its code, in code order although CLIENT was inserted before
  // BANQUE.
  EXPECT_EQ(pages, (std::vector<std::string>{"BANQUE\nNote de la banque\n", "CLIENT\nNote du client\n"}));
  iqr.Liberer();
  iqr.SetParam("VIDE");
  iqr.Preparer();
  iqr.Executer();
  // A selection left with no printable note gives no page at all.
  EXPECT_EQ(iqr.NbPagesEdition(), 0);
}

// A recipient fed automatically prints its synthesis above its note while the dossier's automatic summary notes are
// on; with the setting off, or for a recipient not fed automatically, the note alone.
TEST_F(EditionGuide, NotesDeSyntheseAutomatiques) {
  Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
  // The test adds this column itself, so it must come before the inserts that name it.
  Sql("ALTER TABLE DESTINATAIRE_NOTE ADD COLUMN DN_ALIM_AUTO BOOLEAN", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB, DN_ALIM_AUTO) VALUES ('CLIENT', 'Client', TRUE)", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB, DN_ALIM_AUTO) VALUES ('BANQUE', 'Banque', FALSE)", "DB_C_COMPTA");
  Sql("DELETE FROM ALIMENTATION_DESTINATAIRE_NOTE", "DB_C_COMPTA");
  // Both recipients get the same feeding row, so DN_ALIM_AUTO is the one thing that can explain a
  // difference between their pages.
  for (const char* d : {"CLIENT", "BANQUE"})
    Sql(Format("INSERT INTO ALIMENTATION_DESTINATAIRE_NOTE (DN_CODE, CN_CODE, ADN_SUS, ADN_SUS_TER, ADN_PER, ADN_PER_TER, "
               "ADN_AUCUN, ADN_CYCLE) VALUES ('%s', 'NC', TRUE, TRUE, TRUE, TRUE, TRUE, 'Q')",
               d),
        "DB_C_COMPTA");
  Sql("DELETE FROM CYCLE WHERE CYC_CODE = 'Q'", "DB_C_COMPTA");
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('Q', 'Tresorerie', FALSE)", "DB_C_COMPTA");
  Sql("DELETE FROM NOTES_CYCLE");
  // The cycle note the synthesis is drawn from: cycle Q is the one named in ADN_CYCLE above.
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('Q', '{\\rtf1 Rapprochement fait\\par}')");
  Sql("DELETE FROM DESTINATAIRE_NOTE");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('CLIENT', '{\\rtf1\\ansi Note du client\\par}')");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('BANQUE', '{\\rtf1\\ansi Note de la banque\\par}')");
  // Builds a new edition on each call, so a changed setting cannot be hidden by state from the
  // previous print. The PDF is already written when Liberer is called, so it can be read
  // afterwards.
  const auto imprimer = [this] {
    TIQRLettreRevision iqr;
    iqr.SetParam("");
    iqr.Preparer();
    const std::string pdf = Chemin("notes-auto.pdf");
    ExporterQuickRepPDF(iqr.Fiche()->QuickRep(), pdf);
    iqr.Liberer();
    return test::PagesMotsPDF(pdf);
  };
  Parametre("PAR_NOTES_SYNTHESE_AUTO", Variant(std::string("O")));
  std::vector<std::string> pages = imprimer();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], "BANQUE\nNote de la banque\n");
  const std::string& client = pages[1];
  const auto cycle = client.find("CYCLE Q - Tresorerie"), note = client.find("Rapprochement fait"),
             base = client.find("Note du client");
  // npos is the largest value, so a missing heading or cycle text already fails one of the "<"
  // tests. The last text has nothing after it to be compared with and needs its own check.
  EXPECT_TRUE(cycle != std::string::npos && cycle < note && note < base && base != std::string::npos) << client;

  Parametre("PAR_NOTES_SYNTHESE_AUTO", Variant(std::string("N")));
  pages = imprimer();
  ASSERT_EQ(pages.size(), 2u);
  // The comparison covers the whole page, so any leftover of the synthesis would fail it.
  EXPECT_EQ(pages[1], "CLIENT\nNote du client\n");
}

// The column rules follow the height each band prints at, and the block's bottom rule lies under its last printed
// band: under a long answer, not across it; under the title when the question has nothing else.
TEST_F(EditionGuide, ReglesDesColonnesEtDuBas) {
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 1)",
      "DB_D_REVISION");
  const int32_t gen = CodeGenerationGuide(FinExercice());
  Question("DB_C_GRVR", "Q1", "A", "Les achats sont-ils justifiés", "Vérifier les factures");
  Question("DB_C_GRVR", "Q2", "A", "Le stock est-il inventorié", "");
  Ligne(gen, "Q1", "A", 1000, "O", "{\\rtf1 Premier point\\par Deuxième point\\par Troisième point\\par Quatrième point\\par}");
  Ligne(gen, "Q2", "A", 2000, "O", "");
  TFormGREditionGuideRevision f;
  f.FCycleDeb = "A";
  f.FCycleFin = "A";
  ASSERT_TRUE(f.PreparerRequete(0));
  // Records the drawing calls instead of writing a PDF, which gives the rules' coordinates.
  test::PagesEnregistrees pages;
  f.QuickRep().Preparer(pages);
  ASSERT_EQ(pages.Pages.size(), 1u);
  struct TTrait {
    int x1, y1, x2, y2;
  };
  std::vector<TTrait> verticaux, horizontaux;
  // A record such as "ligne 10,20 10,60" has equal x values and goes to the vertical rules; any
  // other goes to the horizontal ones.
  for (const std::string& a : pages.Pages[0].Filtrer("ligne ")) {
    TTrait t{};
    ASSERT_EQ(std::sscanf(a.c_str(), "ligne %d,%d %d,%d", &t.x1, &t.y1, &t.x2, &t.y2), 4) << a;
    (t.x1 == t.x2 ? verticaux : horizontaux).push_back(t);
  }
  // Several columns have rules at different x positions. Keeping the leftmost gives one rule per
  // printed band, in drawing order.
  int gauche = verticaux.empty() ? 0 : verticaux.front().x1;
  for (const TTrait& t : verticaux) gauche = std::min(gauche, t.x1);
  std::vector<TTrait> bord;
  for (const TTrait& t : verticaux)
    if (t.x1 == gauche) bord.push_back(t);
  // Q1: title, statement, answer; Q2: title. Each band's rule starts where the one above ends.
  ASSERT_EQ(bord.size(), 4u);
  // Equal ends mean neither a gap nor an overlap between bands, even across the change from Q1 to
  // Q2.
  for (size_t i = 1; i < bord.size(); ++i) EXPECT_EQ(bord[i].y1, bord[i - 1].y2) << i;
  // Index 2 is Q1's answer. Four paragraphs must stretch the band beyond twice 6 mm; a band kept
  // at a fixed height would fail here.
  EXPECT_GT(bord[2].y2 - bord[2].y1, 2 * MmVersPixels(6));  // the answer's four paragraphs
  // One bottom rule per question: under the answer, under Q2's title.
  ASSERT_EQ(horizontaux.size(), 2u);
  // Compared with the end of the answer's own rule, so a line drawn at the band's unstretched
  // height would be caught.
  EXPECT_EQ(horizontaux[0].y1, bord[2].y2);
  EXPECT_EQ(horizontaux[1].y1, bord[3].y2);
}

// An answer longer than a page goes on over the next pages: none of its lines is lost.
TEST_F(EditionGuide, ReponsePlusLongueQuUnePage) {
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 1)",
      "DB_D_REVISION");
  const int32_t gen = CodeGenerationGuide(FinExercice());
  Question("DB_C_GRVR", "Q1", "A", "Les achats sont-ils justifiés", "Vérifier les factures");
  std::string reponse;
  // Numbers are padded to three digits so that no line is the start of another: "Ligne1" would
  // also be found in "Ligne10".
  for (int i = 1; i <= 150; ++i) reponse += Format("Ligne%03d de la reponse\n", i);
  Ligne(gen, "Q1", "A", 1000, "O", reponse);
  TFormGREditionGuideRevision f;
  f.FCycleDeb = "A";
  f.FCycleFin = "Z";
  ASSERT_TRUE(f.PreparerRequete(0));
  const std::string pdf = Chemin("long.pdf");
  ExporterQuickRepPDF(f.QuickRep(), pdf);
  const std::string texte = test::TextePDF(pdf);
  // Every line once, in order, the next pages with their header.
  std::string::size_type apres = 0;
  // Each search starts where the previous line was found, so a line out of order is not found. The
  // second search, from p + 1, catches a line printed again after a page break.
  for (int i = 1; i <= 150; ++i) {
    const std::string ligne = Format("Ligne%03d", i);
    const std::string::size_type p = texte.find(ligne, apres);
    ASSERT_NE(p, std::string::npos) << ligne;
    EXPECT_EQ(texte.find(ligne, p + 1), std::string::npos) << ligne;
    apres = p;
  }
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_GE(pages.size(), 3u);
  // The column headings must be repeated on the continuation pages as well as on the first.
  for (const std::string& page : pages) EXPECT_NE(page.find("Intitulé Visa Collaborateur"), std::string::npos) << page;
}

// A note of synthesis longer than a page goes on over the next pages, each headed by its recipient's code.
TEST_F(EditionGuide, NoteDeSyntheseSurPlusieursPages) {
  Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('BANQUE', 'Banque')", "DB_C_COMPTA");
  Sql("DELETE FROM DESTINATAIRE_NOTE");
  std::string note;
  // The same padded numbering as for the long answer, here to show that no line is lost between
  // pages.
  for (int i = 1; i <= 150; ++i) note += Format("Ligne%03d de la note\n", i);
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('BANQUE', " + KELValSQLJet::Instance().Texte(note) + ")");
  TIQRLettreRevision iqr;
  iqr.SetParam("");
  iqr.Preparer();
  const std::string pdf = Chemin("notes.pdf");
  ExporterQuickRepPDF(iqr.Fiche()->QuickRep(), pdf);
  const std::string texte = test::TextePDF(pdf);
  for (int i = 1; i <= 150; ++i) EXPECT_NE(texte.find(Format("Ligne%03d", i)), std::string::npos) << i;
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_GE(pages.size(), 3u);
  // rfind limited to position 0 tests that the page begins with the code; a code further down does
  // not count. The message is cut to 40 characters to keep a failure readable.
  for (const std::string& page : pages) EXPECT_EQ(page.rfind("BANQUE\n", 0), 0u) << page.substr(0, 40);
  iqr.Liberer();
}

}  // namespace
}  // namespace kel
