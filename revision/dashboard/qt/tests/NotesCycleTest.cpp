// The cycle notes print on a real SQLite dossier: the bounds (one cycle, a range, reversed, quotes kept as text),
// the exercise columns and the chooser's list, the print read back by pdftotext (period of N+1, cycle lines with
// and without a label), the chooser's refusals and messages, and the registered edition.
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "revision/dashboard/NotesCycle.h"
#include "revision/dashboard/qt/F_EditionNoteCycle.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Each test starts from the same three notes on cycles A, B and C. The labels deliberately don't
// match them: Z has a label but no note, C a note but no label, so a lookup that needs both sides
// shows up as a missing or extra cycle.
class NotesCycle : public TDossierOuvertTest {
protected:
  NotesCycle() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    // Reponses is initialised with its declaration, so it already exists here; it answers mrOk to
    // the dialogs and keeps their texts for the tests to compare.
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Sql("DELETE FROM NOTES_CYCLE");
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    for (const char* c : {"\"A\", \"Achats\"", "\"B\", \"Banque\"", "\"Z\", \"Divers\""})
      Sql(std::string("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES (") + c + ")", "DB_C_COMPTA");
    // Only A is filled for several exercises, with a different text in each, so reading the wrong
    // column shows at once. The N+1 note is RTF, to check that the print drops the markup.
    Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N, NOTE_CYCLE_NP1, NOTE_CYCLE_N2) VALUES (\"A\", \"Achats revus\", "
        "\"{\\rtf1\\ansi Achats N+1 \\b gras\\b0\\par}\", \"Deux ans avant\")");
    Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES (\"B\", \"Banque rapprochée\")");
    Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES (\"C\", \"Sans libellé\")");
  }
  // The dialog responder is set outside the fixture and would outlive it, so it is reset here for
  // the next test.
  ~NotesCycle() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Gives the cycle codes left by the last load, in the order they are read back; the tests
  // compare that order too.
  static std::vector<std::string> Cycles() {
    std::vector<std::string> c;
    for (const auto& l : LireTMPNoteCycle()) c.push_back(l.first);
    return c;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(NotesCycle, BornesExercicesEtColonnes) {
  struct Cas {
    int Periode;
    const char *Debut, *Fin;
    std::vector<std::string> Attendus;
  };
  // Bounds compare as text: "1" sorts before the letters, so "1" to "Z" takes every note. A" OR
  // "1"="1 is longer than "A" and sorts after it, so the range ending at "A" is empty. Period 10
  // still lists B and C, which have no N+1 note.
  for (const Cas& c : std::vector<Cas>{{0, "A", "A", {"A"}},
                                       {0, "1", "Z", {"A", "B", "C"}},
                                       {0, "B", "Z", {"B", "C"}},
                                       {0, "Z", "A", {}},
                                       {0, "\"", "\"", {}},
                                       {0, "A\" OR \"1\"=\"1", "A", {}},
                                       {10, "1", "Z", {"A", "B", "C"}}}) {
    // The cases run one after the other on the same dossier, so these two checks also show that a
    // load replaces the rows of the previous one.
    EXPECT_EQ(ChargerNotesCycle(c.Periode, c.Debut, c.Fin), static_cast<int>(c.Attendus.size())) << c.Debut << c.Fin;
    EXPECT_EQ(Cycles(), c.Attendus) << c.Debut << c.Fin;
  }
  ChargerNotesCycle(2, "A", "A");
  EXPECT_EQ(LireTMPNoteCycle().front().second, "Deux ans avant");
  EXPECT_EQ(ColonneNoteCycle(0), "NOTE_CYCLE_N");
  EXPECT_EQ(ColonneNoteCycle(9), "NOTE_CYCLE_N9");
  EXPECT_EQ(ColonneNoteCycle(10), "NOTE_CYCLE_NP1");
  EXPECT_THROW(ColonneNoteCycle(11), EGestion);
  // The list puts N+1 right after N, which shifts the earlier exercises by one: position 2 is code
  // 1 and position 10 is code 9.
  for (const auto& [position, code] : std::vector<std::pair<int, int>>{{0, 0}, {1, 10}, {2, 1}, {10, 9}})
    EXPECT_EQ(CodeExerciceNoteCycle(position), code) << position;
  const std::vector<std::string> exercices = ExercicesNoteCycle();
  ASSERT_GE(exercices.size(), 2u);
  EXPECT_EQ(exercices[0], "N (" + KELFormater::Date(DebutExercice()) + " - " + KELFormater::Date(FinExercice()) + ")");
  EXPECT_EQ(exercices[1], "N+1 (" + KELFormater::Date(DebutExerciceNPlus(1)) + " - " + KELFormater::Date(FinExerciceNPlus(1)) + ")");
  EXPECT_EQ(LigneCycleNoteCycle("A"), "Cycle A - Achats");
  EXPECT_EQ(LigneCycleNoteCycle("C"), "Cycle C");
}

TEST_F(NotesCycle, EditionDeNPlus1EtLibellesDeCycle) {
  TFormEditionNoteCycle e;
  e.PeriodeDeExercice = 10;
  ASSERT_TRUE(e.LancerEdition(diNeant));
  const std::string pdf = Chemin("cycles.pdf");
  ExporterQuickRepPDF(e.QuickRep(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  EXPECT_NE(p.find("Edition des notes de cycle\nDu " + KELFormater::Date(DebutExerciceNPlus(1)) + " au " +
                   KELFormater::Date(FinExerciceNPlus(1)) + "\n"),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("Cycle A - Achats\nAchats N+1 gras\n"), std::string::npos) << p;
  // The N note of A must not appear in an N+1 print.
  EXPECT_EQ(p.find("Achats revus"), std::string::npos) << p;
  // Cycle B has no note of N+1: its line alone; cycle C has no label: its own line, never the previous cycle's.
  EXPECT_NE(p.find("Cycle B - Banque\nCycle C\n"), std::string::npos) << p;
  EXPECT_NE(p.find("Page - 1"), std::string::npos);

  // Nothing to print: the edition's own information.
  e.DebutCycle = "X", e.FinCycle = "Y";
  // No note lies between X and Y, so the edition returns false and leaves one message.
  EXPECT_FALSE(e.LancerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y aucune note de cycle à éditer."});
}

TEST_F(NotesCycle, ChoixEtEditionIntegree) {
  TFormChoixNoteCycle f;
  f.show();
  EXPECT_EQ(f.MaskEditDebut->text().toStdString(), "1");
  EXPECT_EQ(f.MaskEditFin->text().toStdString(), "Z");
  EXPECT_EQ(f.ComboBoxExercice->currentIndex(), 0);
  int apercus = 0;
  // Registered before any preview because the modal window would otherwise wait for a user; the
  // count also proves that the refused preview opened nothing.
  test::QuandModal([&apercus](QWidget* w) {
    ++apercus;
    static_cast<QDialog*>(w)->done(0);
  });
  // "Z" to "A": the preview refuses, the print finds nothing.
  f.MaskEditDebut->setText("Z");
  f.MaskEditFin->setText("A");
  EXPECT_FALSE(f.Apercu());
  EXPECT_FALSE(f.Imprimer());
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Le cycle de début est supérieur au cycle de fin !",
                                                           "Il n'y aucune note de cycle à éditer !"}));
  // "A" to "A" on N+1: previewed, the note of N+1.
  f.MaskEditDebut->setText("A");
  f.ComboBoxExercice->setCurrentIndex(1);
  EXPECT_TRUE(f.Apercu());
  EXPECT_EQ(apercus, 1);
  // Index 1 of the list is N+1, stored as period 10.
  EXPECT_EQ(f.Edition().PeriodeDeExercice, 10);
  EXPECT_EQ(LireTMPNoteCycle(), (std::vector<std::pair<std::string, std::string>>{{"A", "{\\rtf1\\ansi Achats N+1 \\b gras\\b0\\par}"}}));

  TIQRNoteCycle iqr;
  iqr.Preparer();
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 1);
  EXPECT_EQ(iqr.TitreEdition(), "Edition des notes de cycle");
  iqr.Liberer();
  // The same object runs again on an emptied table: it must give zero pages, not keep the earlier
  // count of one.
  Sql("DELETE FROM NOTES_CYCLE");
  iqr.Preparer();
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 0);
}

}  // namespace
}  // namespace kel
