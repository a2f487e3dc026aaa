// The analytic revision window offscreen on a real dossier (firm "1", dossier "D1", exercise 2024), driven
// by its widgets: the sections listed with their balances, the revision and supervision marks set and
// removed by key with the progress texts, a section's postings transferred from the window, a dossier
// without sections; and the ledger page of a section, with its entry and split grids, the section navigator,
// the entry viewer, the label change, the amount search and the posting's document; period N ended at a
// revision date inside the exercise.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/qt/F_GrandLivreAna.h"
#include "accounting/analytic/qt/F_RevAnalytique.h"
#include "accounting/analytic/qt/F_TransfertAna.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/tests/NavigateurPaniereTest.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresRevAna : public TDossierOuvertTest {
protected:
  FenetresRevAna() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Parametre("PAR_NIV_ANA", 1);
    DataModuleBDDCommun().SetCollaborateur("JD");
    for (const auto& [s, lib] : {std::pair{"A", "Agence"}, {"B", "Bureau"}, {"C", "Chantier"}})
      Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"%s\", \"\", \"\", \"%s\")", s, lib));
    Ligne(1, 2024, 2, 100);
    Ligne(2, 2025, 3, 15);
    Ana(1, "A", 60);
    Ana(1, "B", 40);
    Ana(2, "A", 10);
  }
  ~FenetresRevAna() override {
    DataModuleBDDCommun().SetCollaborateur("");
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
  }
  static void Ligne(int Code, int Annee, int Mois, double D) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"OD\", %d, %d, "
               "\"E\")",
               Code, Annee, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, %d, 1, \"601000\", 5, %g, 0)",
               Code, Code, D));
  }
  static void Ana(int LeCode, const char* N1, double D) {
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (%d, \"%s\", "
               "\"\", \"\", %g, 0)",
               LeCode, N1, D));
  }
  // Each row's "code|label|mark|collab|superv|debit|balance|N+1".
  static std::vector<std::string> Grille(const TFormRevAna& f) {
    std::vector<std::string> t;
    for (int r = 0; r < f.DBAdvGridSection->rowCount(); ++r) {
      std::string l;
      for (int c : {TFormRevAna::colN1, TFormRevAna::colLib, TFormRevAna::colRev, TFormRevAna::colCollab,
                    TFormRevAna::colSuperv, TFormRevAna::colDebit, TFormRevAna::colSolde, TFormRevAna::colSoldeNp1})
        l += (l.empty() ? "" : "|") + f.DBAdvGridSection->item(r, c)->text().toStdString();
      t.push_back(l);
    }
    return t;
  }
  // The ledger page of the list's first section, by Enter on the grid.
  static void OuvrirGrandLivre(TFormRevAna& f) {
    f.DBAdvGridSection->selectRow(0);
    QTest::keyClick(f.DBAdvGridSection, Qt::Key_Return);
  }
  static std::string Avancement(const TFormRevAna& f) {
    return f.KelProgressBarRevision->text().toStdString() + " " + f.LabelPourcentRevision->text().toStdString() +
           " / " + f.KelProgressBarSuperv->text().toStdString() + " " + f.LabelPourcentSuperv->text().toStdString();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetresRevAna, MarquesParToucheEtTransfert) {
  TFormRevAna f;
  const std::string moi = "JD";
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    EXPECT_EQ(f.windowTitle().toStdString(), "Révision analytique - " + RepertoireDossierEnCours() + " " + NomDossier() +
                                                 " - Exercice du 01/01/2024 au 31/12/2024");
    // A's posting after the exercise is its N+1 balance; C has none up to the end and is not listed.
    EXPECT_EQ(Grille(f), (std::vector<std::string>{"A|Agence||||60,00|60,00|10,00", "B|Bureau||||40,00|40,00|0,00"}));
    EXPECT_EQ(Avancement(f), "0 section révisée sur 2 (0%) / 0 section supervisée sur 2 (0%)");
    EXPECT_TRUE(f.DBAdvGridSection->isColumnHidden(TFormRevAna::colN2));
    // R marks the current section and moves to the next; S on a section not revised is refused.
    f.DBAdvGridSection->selectRow(0);
    QTest::keyClick(f.DBAdvGridSection, Qt::Key_R);
    EXPECT_EQ(f.DBAdvGridSection->currentRow(), 1);
    QTest::keyClick(f.DBAdvGridSection, Qt::Key_S);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La section n'a pas été révisée !"});
    f.DBAdvGridSection->selectRow(0);
    QTest::keyClick(f.DBAdvGridSection, Qt::Key_S);
    EXPECT_EQ(Grille(f)[0], "A|Agence|\u2714\u2714|" + moi + "|" + moi + "|60,00|60,00|10,00");
    EXPECT_EQ(Avancement(f), "1 section révisée sur 2 (50%) / 1 section supervisée sur 2 (50%)");
    // Shift+R removes the revision and the supervision with it.
    f.DBAdvGridSection->selectRow(0);
    QTest::keyClick(f.DBAdvGridSection, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(Grille(f)[0], "A|Agence||||60,00|60,00|10,00");
    EXPECT_EQ(Avancement(f), "0 section révisée sur 2 (0%) / 0 section supervisée sur 2 (0%)");
    EXPECT_TRUE(LignesRequete("SELECT SECR_N1 FROM SECTION_ANA_REV").empty());
    // Ctrl+T moves the current section's postings; the list reloaded, the destination current.
    f.DBAdvGridSection->selectRow(0);
    QTest::keyClick(f.DBAdvGridSection, Qt::Key_R);
    f.DBAdvGridSection->selectRow(0);
    test::QuandModal([](QWidget* t) {
      auto* transfert = qobject_cast<TFormTransfertAna*>(t);
      ASSERT_NE(transfert, nullptr);
      EXPECT_EQ(transfert->CodesOrigine[0]->text(), "A");
      transfert->EditNiv1Dest->setText("C");
      QTest::mouseClick(transfert->XPBitBtnValider, Qt::LeftButton);
    });
    QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(Grille(f), (std::vector<std::string>{"B|Bureau||||40,00|40,00|0,00", "C|Chantier||||60,00|60,00|10,00"}));
    EXPECT_EQ(f.DBAdvGridSection->currentRow(), 1);
    EXPECT_EQ(Avancement(f), "0 section révisée sur 2 (0%) / 0 section supervisée sur 2 (0%)");
    // A sort on the balance, descending on the second click.
    f.TrierColonne(TFormRevAna::colSolde);
    f.TrierColonne(TFormRevAna::colSolde);
    EXPECT_EQ(Grille(f)[0], "C|Chantier||||60,00|60,00|10,00");
    EXPECT_TRUE(f.DBAdvGridSection->horizontalHeaderItem(TFormRevAna::colSolde)->font().bold());
    // "Rv." wider while it is the sorted column only.
    const int etroite = f.DBAdvGridSection->columnWidth(TFormRevAna::colRev);
    f.TrierColonne(TFormRevAna::colRev);
    EXPECT_EQ(f.DBAdvGridSection->columnWidth(TFormRevAna::colRev), 50);
    EXPECT_LT(etroite, 50);
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  EXPECT_EQ(LignesRequete("SELECT ANA_N1 FROM ANALYTIQUE ORDER BY ANA_N1"), (std::vector<std::string>{"B", "C", "C"}));
}

TEST_F(FenetresRevAna, ModeGrandLivre) {
  if (LignesRequete("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = \"OD\"").empty())
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"OD\", \"Divers\", \"O\")");
  Parametre("PAR_DEB_EX1", VarDate{EncodeDate(2023, 1, 1)});
  Parametre("PAR_FIN_EX1", VarDate{EncodeDate(2023, 12, 31)});
  Ligne(3, 2024, 1, 20);
  Ana(3, "A", 20);
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (1, \"OD\", 2023, 6)");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, CPT_CODE, HLE_JOUR) VALUES (1, 1, \"601000\", 30)");
  Sql("INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_N2, HANA_N3, HANA_DEB_PIV, HANA_CRE_PIV) VALUES (1, \"A\", "
      "\"\", \"\", 7, 0)");
  const auto mouvements = [](const TFormRevAna& f) {
    std::vector<std::string> t;
    for (int r = 0; r < f.DBGridMouvement->rowCount(); ++r)
      t.push_back(f.DBGridMouvement->item(r, TFormRevAna::glDate)->text().toStdString() + "|" +
                  f.DBGridMouvement->item(r, TFormRevAna::glDebit)->text().toStdString() + "|" +
                  f.DBGridMouvement->item(r, TFormRevAna::glSolde)->text().toStdString());
    return t;
  };
  const auto soldes = [](const TFormRevAna& f, int Ligne) {
    std::string t;
    for (int c = 0; c < 4; ++c) t += (c ? "|" : "") + f.StringGridSoldes->item(Ligne, c)->text().toStdString();
    return t;
  };
  TFormRevAna f;
  test::QuandModal([&](QWidget*) {
    OuvrirGrandLivre(f);
    ASSERT_EQ(f.PageControl->currentIndex(), 1);
    EXPECT_EQ(mouvements(f), (std::vector<std::string>{"05/01/2024|20,00|20,00", "05/02/2024|60,00|80,00"}));
    EXPECT_EQ(soldes(f, 0), "Période|Débit|Crédit|Solde");
    EXPECT_EQ(soldes(f, 1), "N|80,00|0,00|80,00");
    EXPECT_EQ(soldes(f, 2), "N-1|7,00|0,00|7,00");
    EXPECT_EQ(soldes(f, 5), "N-4|0,00|0,00|0,00");
    EXPECT_TRUE(f.BitBtnTransfertImputation->isEnabled());
    EXPECT_TRUE(f.DBGridMouvement->isColumnHidden(TFormRevAna::glDevise));
    // "Edition GL..." from the ledger page: the ledger's selection starts on the section shown.
    test::QuandModal([](QWidget* w) {
      auto* gl = qobject_cast<TFormGrandLivreAna*>(w);
      ASSERT_NE(gl, nullptr);
      EXPECT_EQ(gl->FrameSection->AnaN1() + "|" + gl->FrameSection->AnaN2(), "A|");
      gl->done(mrCancel);
    });
    QTest::mouseClick(f.BitBtnEditionGL, Qt::LeftButton);
    // Sorted on the debit, descending on the second click; a refresh walks that order.
    QTest::mouseClick(f.DBGridMouvement->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.DBGridMouvement->horizontalHeader()->sectionViewportPosition(TFormRevAna::glDebit) + 5, 5));
    f.TrierMouvements(TFormRevAna::glDebit);
    EXPECT_EQ(f.DBGridMouvement->horizontalHeaderItem(TFormRevAna::glDebit)->text(), "Débit <");
    EXPECT_EQ(f.DBGridMouvement->horizontalHeaderItem(TFormRevAna::glDate)->text(), "Date");
    f.RafraichirModeGL();
    EXPECT_EQ(mouvements(f), (std::vector<std::string>{"05/02/2024|60,00|60,00", "05/01/2024|20,00|80,00"}));
    // N-1: the archived posting, every action disabled, "Avancé" unticked.
    f.CheckBoxAvance->click();
    ASSERT_TRUE(f.CheckBoxAvance->isChecked());
    f.ComboBoxPeriode->setCurrentIndex(1);
    f.RafraichirModeGL();
    EXPECT_EQ(mouvements(f), std::vector<std::string>{"30/06/2023|7,00|7,00"});
    for (QWidget* w : std::initializer_list<QWidget*>{f.BitBtnTransfertImputation, f.BitBtnTrfNotes, f.BitBtnNotes,
                                                      f.BitBtnVisuEcr, f.BitBtnModifLib, f.BitBtnRechEcriture,
                                                      f.CheckBoxAvance})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " " << w->property("text").toString().toStdString();
    EXPECT_FALSE(f.CheckBoxAvance->isChecked());
    EXPECT_FALSE(f.PanelAvance->isVisible());
    f.ComboBoxPeriode->setCurrentIndex(0);
    f.RafraichirModeGL();
    // The current posting into its account's notes, then moved to B: A keeps the other one and stays shown.
    f.DBGridMouvement->selectRow(0);
    QTest::mouseClick(f.BitBtnTrfNotes, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Transfert terminé !"});
    EXPECT_EQ(LignesRequete("SELECT CPT_CODE, NCC_COL FROM NOTES_CAL_COMPTE"), std::vector<std::string>{"601000|JD"});
    test::QuandModal([](QWidget* t) {
      auto* transfert = qobject_cast<TFormTransfertAna*>(t);
      ASSERT_NE(transfert, nullptr);
      EXPECT_EQ(transfert->windowTitle(), "Transfert d'imputation analytique");
      transfert->EditNiv1Dest->setText("B");
      QTest::mouseClick(transfert->XPBitBtnValider, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnTransfertImputation, Qt::LeftButton);
    EXPECT_EQ(mouvements(f), std::vector<std::string>{"05/01/2024|20,00|20,00"});
    EXPECT_EQ(f.DBAdvGridSection->item(f.DBAdvGridSection->currentRow(), TFormRevAna::colN1)->text(), "A");
    // Escape goes back to the balance page, then closes.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  EXPECT_EQ(LignesRequete("SELECT LE_CODE, ANA_N1 FROM ANALYTIQUE ORDER BY LE_CODE, ANA_N1"),
            (std::vector<std::string>{"1|B", "1|B", "2|A", "3|A"}));
}

// A revision date inside the exercise ends period N there: the balances grid shows that date in place of "N",
// and the section's postings and balance of N stop at it. A revision date at the exercise end, before its
// start or empty leaves "N" and every posting of the exercise.
TEST_F(FenetresRevAna, DateDeFinDeLaPeriodeN) {
  if (LignesRequete("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = \"OD\"").empty())
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"OD\", \"Divers\", \"O\")");
  Ligne(3, 2024, 9, 25);
  Ana(3, "A", 25);
  const struct {
    VarDate Revision;
    const char* Periode;
    std::vector<std::string> Mouvements;
    const char* SoldeN;
  } cas[] = {
      {VarDate{EncodeDate(2024, 6, 30)}, "30/06/2024", {"05/02/2024|60,00"}, "60,00"},
      {VarDate{EncodeDate(2024, 12, 31)}, "N", {"05/02/2024|60,00", "05/09/2024|25,00"}, "85,00"},
      {VarDate{EncodeDate(2023, 12, 31)}, "N", {"05/02/2024|60,00", "05/09/2024|25,00"}, "85,00"},
      {VarDate{0}, "N", {"05/02/2024|60,00", "05/09/2024|25,00"}, "85,00"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Periode + std::string(" ") + DateToStr(c.Revision.Valeur));
    Parametre("PAR_REV_DATE", c.Revision);
    TFormRevAna f;
    test::QuandModal([&](QWidget*) {
      OuvrirGrandLivre(f);
      ASSERT_EQ(f.PageControl->currentIndex(), 1);
      ASSERT_EQ(f.DBAdvGridSection->item(f.DBAdvGridSection->currentRow(), TFormRevAna::colN1)->text(), "A");
      std::vector<std::string> mouvements;
      for (int r = 0; r < f.DBGridMouvement->rowCount(); ++r)
        mouvements.push_back(f.DBGridMouvement->item(r, TFormRevAna::glDate)->text().toStdString() + "|" +
                             f.DBGridMouvement->item(r, TFormRevAna::glDebit)->text().toStdString());
      EXPECT_EQ(mouvements, c.Mouvements);
      EXPECT_EQ(f.StringGridSoldes->item(1, 0)->text().toStdString(), c.Periode);
      EXPECT_EQ(f.StringGridSoldes->item(1, 1)->text().toStdString(), c.SoldeN);
      EXPECT_EQ(f.StringGridSoldes->item(2, 0)->text().toStdString(), "N-1");
      QTest::keyClick(&f, Qt::Key_Escape);
      QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  }
}

// "N&otes...": the note of the posting's entry (of its line but in a piece journal); the account's notes
// only once a notes window is registered, opened on the posting's account and period N, the page read again
// on the same posting afterwards.
TEST_F(FenetresRevAna, NotesDeCompteEtDePiece) {
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = \"OD\"");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"OD\", \"Divers\", \"P\")");
  Ligne(3, 2024, 1, 20);
  Ana(3, "A", 20);
  Sql("UPDATE LIGNE_ECRITURE SET CPT_CODE = \"622000\" WHERE LE_CODE = 1");
  std::vector<std::string> ouvertes;
  const auto noter = [&ouvertes](QWidget* w) {
    ouvertes.push_back(w->windowTitle().toStdString());
    w->close();
  };
  for (const bool installee : {false, true}) {
    SCOPED_TRACE(installee ? "fenêtre de notes enregistrée" : "sans fenêtre de notes");
    std::vector<std::string> notes;
    TFormRevAna* fenetre = nullptr;
    if (installee)
      DefinirNotesCompteRevAna([&](const std::string& Compte, int Exercice) {
        notes.push_back(Compte + "|" + std::to_string(Exercice) + "|" +
                        std::to_string(fenetre->DBGridMouvement->currentRow()));
        // Meanwhile a posting dated before it is keyed elsewhere.
        Ligne(4, 2024, 1, 5);
        Ana(4, "A", 5);
      });
    TFormRevAna f;
    fenetre = &f;
    ouvertes.clear();
    test::QuandModal([&](QWidget*) {
      OuvrirGrandLivre(f);
      ASSERT_EQ(f.DBGridMouvement->rowCount(), 2);
      EXPECT_TRUE(f.BitBtnNotes->isEnabled());
      EXPECT_TRUE(f.ActionNotesPiece->isEnabled());
      EXPECT_EQ(f.ActionNotesCompte->isEnabled(), installee);
      f.DBGridMouvement->selectRow(1);
      f.ActionNotesCompte->trigger();
      EXPECT_EQ(f.DBGridMouvement->rowCount(), installee ? 3 : 2);
      EXPECT_EQ(f.DBGridMouvement->currentRow(), installee ? 2 : 1);
      test::QuandModal(noter);
      f.ActionNotesPiece->trigger();
      Sql("UPDATE JOURNAL SET JNL_TYPE = \"O\" WHERE JNL_CODE = \"OD\"");
      f.RafraichirModeGL();
      f.DBGridMouvement->selectRow(1);
      test::QuandModal(noter);
      f.ActionNotesPiece->trigger();
      Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\" WHERE JNL_CODE = \"OD\"");
      QTest::keyClick(&f, Qt::Key_Escape);
      QTest::keyClick(&f, Qt::Key_Escape);
    });
    f.AfficherFeuille();
    DefinirNotesCompteRevAna(nullptr);
    LibererCreerFiches();
    EXPECT_EQ(notes, installee ? std::vector<std::string>{"622000|0|1"} : std::vector<std::string>{});
    EXPECT_EQ(ouvertes, (std::vector<std::string>{"Note de la pièce", "Note de la ligne d'écriture"}));
  }
}

// The ledger's "Facture" column follows the dossier's invoice numbering, read again at each opening.
TEST_F(FenetresRevAna, ColonneFactureSelonNumerotation) {
  if (LignesRequete("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = \"OD\"").empty())
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"OD\", \"Divers\", \"O\")");
  Sql("UPDATE LIGNE_ECRITURE SET LE_FACTURE = \"F12\" WHERE LE_CODE = 1");
  TFormRevAna f;
  for (const auto& [numerotation, visible] : {std::pair{"O", true}, {"N", false}, {"O", true}}) {
    Parametre("PAR_NUM_FACT", std::string(numerotation));
    test::QuandModal([&](QWidget*) {
      OuvrirGrandLivre(f);
      EXPECT_EQ(f.PageControl->currentIndex(), 1);
      EXPECT_EQ(f.DBGridMouvement->isColumnHidden(TFormRevAna::glFacture), !visible) << numerotation;
      EXPECT_EQ(f.DBGridMouvement->rowCount(), 1);
      if (f.DBGridMouvement->rowCount() > 0)
        EXPECT_EQ(f.DBGridMouvement->item(0, TFormRevAna::glFacture)->text(), "F12");
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille();
  }
}

// F10 opens the entry form on the revision journal; the list is read again afterwards, the section kept
// current while it is listed, else the refusal.
TEST_F(FenetresRevAna, SaisieDesEcritures) {
  if (LignesRequete("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = \"OD\"").empty())
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"OD\", \"Divers\", \"O\")");
  Parametre("PAR_REV_JNL", std::string("OD"));
  {
    TFormRevAna sans;
    test::QuandModal([&](QWidget*) {
      EXPECT_FALSE(sans.ActionSaisieEcritures->isVisible());
      EXPECT_TRUE(sans.BitBtnSaisieEcr->isHidden());
      QTest::keyClick(sans.DBAdvGridSection, Qt::Key_F10);
      QTest::keyClick(&sans, Qt::Key_Escape);
    });
    sans.AfficherFeuille();
  }
  std::vector<std::string> journaux;
  int saisie = 0;
  DefinirSaisieEcrituresRevAna([&](const std::string& Journal) {
    journaux.push_back(Journal);
    // The first entry keyed gives a new section listed before B; the second takes B's postings away.
    // From the ledger page, the third keys a posting for A, the fourth takes A's away.
    switch (++saisie) {
      case 1:
        Sql("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"0\", \"\", \"\", \"Zéro\")");
        Ligne(3, 2024, 1, 7);
        Ana(3, "0", 7);
        break;
      case 2: Sql("DELETE FROM ANALYTIQUE WHERE ANA_N1 = \"B\""); break;
      case 3:
        Ligne(4, 2024, 4, 9);
        Ana(4, "A", 9);
        break;
      default: Sql("DELETE FROM ANALYTIQUE WHERE ANA_N1 = \"A\"");
    }
  });
  TFormRevAna f;
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.ActionSaisieEcritures->isVisible());
    EXPECT_FALSE(f.BitBtnSaisieEcr->isHidden());
    f.DBAdvGridSection->selectRow(1);
    QTest::keyClick(f.DBAdvGridSection, Qt::Key_F10);
    ASSERT_EQ(f.DBAdvGridSection->rowCount(), 3);
    EXPECT_EQ(f.DBAdvGridSection->currentRow(), 2);
    EXPECT_EQ(f.DBAdvGridSection->item(2, TFormRevAna::colN1)->text(), "B");
    EXPECT_TRUE(Reponses->Messages.empty());
    f.ActionSaisieEcritures->trigger();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La section n'existe pas !"});
    ASSERT_EQ(f.DBAdvGridSection->rowCount(), 2);
    // "S&aisie ecr..." of the ledger page: back on the section's postings, the new one among them.
    f.DBAdvGridSection->selectRow(1);
    QTest::keyClick(f.DBAdvGridSection, Qt::Key_Return);
    ASSERT_EQ(f.PageControl->currentIndex(), 1);
    const int avant = f.DBGridMouvement->rowCount();
    ASSERT_GT(avant, 0);
    QTest::mouseClick(f.BitBtnSaisieEcr, Qt::LeftButton);
    EXPECT_EQ(f.PageControl->currentIndex(), 1);
    EXPECT_EQ(f.LabelsCodes[0]->text().toStdString(), "Niveau 1 : A");
    EXPECT_EQ(f.DBGridMouvement->rowCount(), avant + 1);
    // The section emptied: the refusal, and the list page.
    QTest::mouseClick(f.BitBtnSaisieEcr, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.size(), 2u);
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_EQ(f.DBAdvGridSection->rowCount(), 1);
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  f.AfficherFeuille();
  DefinirSaisieEcrituresRevAna(nullptr);
  EXPECT_EQ(journaux, (std::vector<std::string>{"OD", "OD", "OD", "OD"}));
}

// "Avancé": the whole entry of the current posting on its own line, the split of the line under the cursor;
// the navigator walks the sections; a posting in another currency than the dossier's shows it in red.
TEST_F(FenetresRevAna, AvanceNavigateurEtDevises) {
  if (LignesRequete("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = \"OD\"").empty())
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"OD\", \"Divers\", \"O\")");
  Parametre("PAR_MULTI_DEVISE", true);
  const std::string dossier(1, MonnaieDossier());
  Sql("UPDATE ECRITURE SET ECR_MON = \"" + dossier + "\"");
  // Entry 1 gets its counterpart line (no split); entry 3, earlier, is in another currency.
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
      "VALUES (5, 1, 2, \"401000\", 5, \"Fournisseur\", 0, 100)");
  Ligne(3, 2024, 1, 20);
  Sql("UPDATE ECRITURE SET ECR_MON = \"" + std::string(dossier == "D" ? "E" : "D") + "\" WHERE ECR_CODE = 3");
  Ana(3, "A", 20);
  const auto colonne = [](QTableWidget* g, int c) {
    std::vector<std::string> t;
    for (int r = 0; r < g->rowCount(); ++r) t.push_back(g->item(r, c)->text().toStdString());
    return t;
  };
  TFormRevAna f;
  test::QuandModal([&](QWidget*) {
    OuvrirGrandLivre(f);
    ASSERT_EQ(f.PageControl->currentIndex(), 1);
    EXPECT_FALSE(f.BitBtnPositionnement->isVisible());
    ASSERT_EQ(f.DBGridMouvement->rowCount(), 2);
    EXPECT_FALSE(f.DBGridMouvement->isColumnHidden(TFormRevAna::glDevise));
    EXPECT_EQ(f.DBGridMouvement->item(0, TFormRevAna::glDevise)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(f.DBGridMouvement->item(1, TFormRevAna::glDevise)->foreground().color(), QColor(Qt::darkGreen));
    EXPECT_FALSE(f.PanelAvance->isVisible());
    f.CheckBoxAvance->click();
    ASSERT_TRUE(f.PanelAvance->isVisible());
    EXPECT_EQ(colonne(f.DBGridEcriture, TFormRevAna::ecCompte), std::vector<std::string>{"601000"});
    // Entry 1: both lines, the posting's own line current, its split over A and B beside it.
    f.DBGridMouvement->selectRow(1);
    EXPECT_EQ(colonne(f.DBGridEcriture, TFormRevAna::ecCompte), (std::vector<std::string>{"601000", "401000"}));
    EXPECT_EQ(colonne(f.DBGridEcriture, TFormRevAna::ecDate), (std::vector<std::string>{"05/02/2024", "05/02/2024"}));
    EXPECT_EQ(colonne(f.DBGridEcriture, TFormRevAna::ecCredit), (std::vector<std::string>{"0,00", "100,00"}));
    EXPECT_EQ(f.DBGridEcriture->currentRow(), 0);
    EXPECT_EQ(colonne(f.DBGridVentilAna, 0), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(colonne(f.DBGridVentilAna, 4), (std::vector<std::string>{"60,00", "40,00"}));
    EXPECT_NE(f.DBGridVentilAna->item(1, 3)->text().toStdString().find("Bureau"), std::string::npos);
    EXPECT_EQ(f.DBGridVentilAna->horizontalHeaderItem(0)->text(), "Niveau 1");
    EXPECT_TRUE(f.DBGridVentilAna->isColumnHidden(1));
    f.DBGridEcriture->selectRow(1);
    EXPECT_EQ(f.DBGridVentilAna->rowCount(), 0);
    // The navigator: next is B (its one posting, its entry read), next again stays on the last, first is A.
    QTest::mouseClick(f.BitBtnSectionSuivante, Qt::LeftButton);
    EXPECT_EQ(f.LabelsCodes[0]->text().toStdString(), "Niveau 1 : B");
    EXPECT_EQ(f.DBGridMouvement->rowCount(), 1);
    EXPECT_EQ(colonne(f.DBGridVentilAna, 0), (std::vector<std::string>{"A", "B"}));
    QTest::mouseClick(f.BitBtnSectionDerniere, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnSectionSuivante, Qt::LeftButton);
    EXPECT_EQ(f.LabelsCodes[0]->text().toStdString(), "Niveau 1 : B");
    QTest::mouseClick(f.BitBtnSectionPremiere, Qt::LeftButton);
    EXPECT_EQ(f.LabelsCodes[0]->text().toStdString(), "Niveau 1 : A");
    EXPECT_EQ(f.DBGridMouvement->rowCount(), 2);
    // Leaving the page unticks "Avancé".
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.CheckBoxAvance->isChecked());
    EXPECT_TRUE(f.BitBtnPositionnement->isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  f.AfficherFeuille();
}

// The entry viewer on the posting's line, the label change on the posting (the whole entry offered but on a
// slip journal), and the amount search on its amount: each comes back on the section's postings.
TEST_F(FenetresRevAna, VisuLibelleEtRecherche) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"OD\", \"Divers\", \"O\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"BQ\", \"Banque\", \"B\")");
  Sql("UPDATE LIGNE_ECRITURE SET LE_LIB = \"Achat\" WHERE LE_CODE = 1");
  Ligne(3, 2024, 1, 20);
  Sql("UPDATE ECRITURE SET JNL_CODE = \"BQ\" WHERE ECR_CODE = 3");
  Ana(3, "A", 20);
  TFormRevAna f;
  test::QuandModal([&](QWidget*) {
    OuvrirGrandLivre(f);
    ASSERT_EQ(f.DBGridMouvement->rowCount(), 2);
    f.DBGridMouvement->selectRow(1);
    int vue = 0;
    test::QuandModal([&](QWidget* w) {
      auto* visu = qobject_cast<TFormVisuEcr*>(w);
      ASSERT_NE(visu, nullptr);
      vue = visu->LeCode();
      visu->close();
    });
    QTest::mouseClick(f.BitBtnVisuEcr, Qt::LeftButton);
    EXPECT_EQ(vue, 1);
    EXPECT_EQ(f.DBGridMouvement->currentRow(), 1);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
    // The label of entry 1's posting, the whole entry offered; the page read again on it.
    bool entiere = false;
    test::QuandModal([&](QWidget* w) {
      auto* lib = qobject_cast<TFormModifLibelle*>(w);
      ASSERT_NE(lib, nullptr);
      EXPECT_EQ(lib->EditLibelle->text(), "Achat");
      entiere = lib->CheckToutesLignes->isEnabled();
      lib->EditLibelle->setText("Loyer");
      QTest::mouseClick(lib->BtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnModifLib, Qt::LeftButton);
    EXPECT_TRUE(entiere);
    EXPECT_EQ(LignesRequete("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE LE_CODE = 1"), std::vector<std::string>{"Loyer"});
    EXPECT_EQ(f.DBGridMouvement->currentRow(), 1);
    EXPECT_EQ(f.DBGridMouvement->item(1, TFormRevAna::glLibelle)->text(), "Loyer");
    // A slip journal's posting: the line alone; cancelled, nothing written.
    f.DBGridMouvement->selectRow(0);
    test::QuandModal([&](QWidget* w) {
      auto* lib = qobject_cast<TFormModifLibelle*>(w);
      ASSERT_NE(lib, nullptr);
      entiere = lib->CheckToutesLignes->isEnabled();
      lib->EditLibelle->setText("Autre");
      QTest::mouseClick(lib->BtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnModifLib, Qt::LeftButton);
    EXPECT_FALSE(entiere);
    EXPECT_EQ(LignesRequete("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE LE_CODE = 3"), std::vector<std::string>{""});
    // The amount search on the current posting's amount; the section shown again.
    f.DBGridMouvement->selectRow(1);
    std::string somme;
    test::QuandModal([&](QWidget* w) {
      auto* s = qobject_cast<TFormSelectionSomme*>(w);
      ASSERT_NE(s, nullptr);
      somme = KELFormater::Nombre(s->EditSomme->Montant(), ktcMonnetaire);
      QTest::mouseClick(s->BtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnRechEcriture, Qt::LeftButton);
    EXPECT_EQ(somme, "60,00");
    EXPECT_EQ(f.PageControl->currentIndex(), 1);
    EXPECT_EQ(f.LabelsCodes[0]->text().toStdString(), "Niveau 1 : A");
    EXPECT_EQ(f.DBGridMouvement->rowCount(), 2);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

// The posting's document: a slip journal's from its line, another's from the entry; the button opens it,
// "Voir facture..." shows it in the navigator while down; a company's access has no navigator.
TEST_F(FenetresRevAna, DocumentDeLImputation) {
  std::vector<int32_t> ouverts;
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&](int32_t DaaId) { ouverts.push_back(DaaId); };
  DefinirServicesDocumentsGED(ged);
  TNavigateurPaniereTest navigateur;
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"OD\", \"Divers\", \"O\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES (\"BQ\", \"Banque\", \"B\")");
  Sql("UPDATE ECRITURE SET ECR_GED = \"GED;7\" WHERE ECR_CODE = 1");
  Sql("UPDATE LIGNE_ECRITURE SET LE_GED = \"GED;8\" WHERE LE_CODE = 1");
  Ligne(3, 2024, 1, 20);
  Sql("UPDATE ECRITURE SET JNL_CODE = \"BQ\", ECR_GED = \"GED;9\" WHERE ECR_CODE = 3");
  Sql("UPDATE LIGNE_ECRITURE SET LE_GED = \"GED;10\" WHERE LE_CODE = 3");
  Ana(3, "A", 20);
  Ligne(4, 2024, 3, 5);
  Ana(4, "A", 5);
  {
    TFormRevAna f;
    test::QuandModal([&](QWidget*) {
      OuvrirGrandLivre(f);
      ASSERT_EQ(f.DBGridMouvement->rowCount(), 3);
      EXPECT_FALSE(f.BoutonGED->isHidden());
      EXPECT_FALSE(f.BitBtnVoirFacture->isHidden());
      const std::vector<std::pair<int, int32_t>> attendus = {{0, 10}, {1, 7}};
      for (const auto& [ligne, daa] : attendus) {
        f.DBGridMouvement->selectRow(ligne);
        EXPECT_EQ(f.DBGridMouvement->item(ligne, TFormRevAna::glGed)->text(), "*");
        EXPECT_TRUE(f.BoutonGED->isEnabled()) << ligne;
        EXPECT_EQ(f.BoutonGED->DaaId(), daa) << ligne;
      }
      f.BoutonGED->PopupMenuGEDPopup();
      f.BoutonGED->MenuItemOuvrirDoc->trigger();
      EXPECT_EQ(ouverts, std::vector<int32_t>{7});
      QTest::mouseClick(f.BitBtnVoirFacture, Qt::LeftButton);
      EXPECT_TRUE(f.BitBtnVoirFacture->isChecked());
      QTest::mouseClick(f.BitBtnVoirFacture, Qt::LeftButton);
      // No document on the last posting: neither is offered.
      f.DBGridMouvement->selectRow(2);
      EXPECT_FALSE(f.BoutonGED->isEnabled());
      EXPECT_FALSE(f.BitBtnVoirFacture->isEnabled());
      // A navigator that cannot start leaves the button up.
      navigateur.Demarre = false;
      f.DBGridMouvement->selectRow(0);
      QTest::mouseClick(f.BitBtnVoirFacture, Qt::LeftButton);
      EXPECT_FALSE(f.BitBtnVoirFacture->isChecked());
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille();
    std::vector<int32_t> vus;
    for (const auto& m : navigateur.Messages)
      if (m.Message == WM_PANIERE_COMMANDE && m.WParam == cpModeVisualisateur) vus.push_back(m.LParam);
    EXPECT_EQ(vus, std::vector<int32_t>{7});
    // Up again, the navigator was asked to close; the second launch is the one that could not start.
    const std::vector<uint32_t> codes = navigateur.Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<uint32_t>(cpFermer)), codes.end());
    EXPECT_EQ(navigateur.Lancements, 2);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de dialoguer avec la panière !"});
    DataModuleBDDCommun().SetModeAccesClient(true);
    test::QuandModal([&](QWidget*) {
      EXPECT_FALSE(f.BoutonGED->isHidden());
      EXPECT_TRUE(f.BitBtnVoirFacture->isHidden());
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille();
    DataModuleBDDCommun().SetModeAccesClient(false);
  }
  DefinirServicesDocumentsGED({});
}

TEST_F(FenetresRevAna, SansSection) {
  Sql("DELETE FROM ANALYTIQUE");
  TFormRevAna f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.DBAdvGridSection->rowCount(), 0);
    EXPECT_EQ(Avancement(f), "0 section révisée sur 0 (0%) / 0 section supervisée sur 0 (0%)");
    EXPECT_FALSE(f.ActionRevision->isEnabled());
    EXPECT_FALSE(f.BitBtnTransfert->isEnabled());
    EXPECT_FALSE(f.BitBtnPositionnement->isEnabled());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

}  // namespace
}  // namespace kel
