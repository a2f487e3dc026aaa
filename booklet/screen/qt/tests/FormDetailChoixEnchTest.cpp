// The selection detail offscreen from the generation screen's "Avancé...", on an open dossier with the booklet
// bases: the grid's ticks, typed pagination, stamps, menu, intercalary sheet and order on the screen's list;
// the options kept in the model and read by the run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormControles.h"
#include "booklet/qt/U_FormSelectionIQR.h"
#include "booklet/qt/tests/EditionInterneTest.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QStyle>
#include "booklet/screen/qt/tests/ApercuTest.h"
#include "booklet/screen/qt/tests/EcranChoixEnchTest.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_ModelesChoixEnch.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "booklet/screen/qt/U_FormDetailChoixEnch.h"
#include "booklet/screen/qt/U_FormGestionModele.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/Format.h"
#include "booklet/screen/qt/U_FormSelectionEtat.h"
#include <QPlainTextEdit>
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_FormsTampons.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using V = std::vector<std::string>;
namespace fs = std::filesystem;

using test::TEditionInterne;

class FormDetailChoixEnch : public TPlaquetteTest {
protected:
  FormDetailChoixEnch() {
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                        "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                        "('A', 'Actif', '*', '*', '*', '*'), ('B', 'Passif', '*', '*', '*', '*')");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO TAMPON (TAM_CODE, TAM_LIB) VALUES ('#NS', 'Non significatif')");
    RafraichirPlaquette();
    Droit(true);
  }
  ~FormDetailChoixEnch() override {
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Ouvert()) Droit(false);
  }
  // The questions answered with Reponse and kept there, not by the fixture's keeper of messages.
  static std::shared_ptr<test::TDialogueReponses> Repondre(int Reponse) { return test::RepondreAuxQuestions(Reponse); }
  // The right "QGAV" of "Avancé...".
  static void Droit(bool Accorde) { test::Droits({"QGAV"}, Accorde); }
  // The screen with A and B (or A alone) in its list; without a model of its own the list is saved as a dossier
  // model, which "Avancé..." needs.
  static void Ouvrir(TFormChoixEnch& F, bool AvecPassif = true) {
    F.Initialiser();
    F.show();
    int32_t ordre = F.Selection().DernierOrdre();
    F.Selection().BasculerEtatSelection("A", "Actif", true, ordre);
    if (AvecPassif) F.Selection().BasculerEtatSelection("B", "Passif", true, ordre);
    if (F.Modeles().ModeleEnCours == 0 && F.Modeles().ModeleDossier()) F.Modeles().EnregistrerModele(0, "Essai");
    F.Selection().ModeleModifie = false;
  }
  // The grid's rows: the seven columns joined with "|".
  static V Grille(const TFormDetailChoixEnch& D) {
    V l;
    for (int r = 0; r < D.Grille->rowCount(); ++r) {
      std::string s;
      for (int c = 0; c < D.Grille->columnCount(); ++c) s += (c ? "|" : "") + D.Grille->item(r, c)->text().toStdString();
      l.push_back(s);
    }
    return l;
  }
  // A cell typed: F2 opens its editor, the text replaces its value, Enter validates.
  static void Taper(TFormDetailChoixEnch& D, int Ligne, int Colonne, const QString& Texte) {
    D.Grille->setCurrentCell(Ligne, Colonne);
    D.Grille->setFocus();
    QTest::keyClick(D.Grille, Qt::Key_F2);
    auto* editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editeur, nullptr);
    editeur->selectAll();
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Return);
    // The closed editor goes.
    QApplication::processEvents();
  }
  // A double click on a cell (its first click makes it the pressed one).
  static void DoubleClic(TFormDetailChoixEnch& D, int Ligne, int Colonne) {
    const QPoint p = D.Grille->visualItemRect(D.Grille->item(Ligne, Colonne)).center();
    QTest::mouseClick(D.Grille->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(D.Grille->viewport(), Qt::LeftButton, {}, p);
  }
  // The next "Avancé..." window: Action on it, then "&Fermer".
  static void DansLeDetail(std::function<void(TFormDetailChoixEnch&)> Action) {
    test::QuandModal([Action](QWidget* w) {
      auto* d = qobject_cast<TFormDetailChoixEnch*>(w);
      ASSERT_NE(d, nullptr) << w->metaObject()->className();
      Action(*d);
      QTest::mouseClick(d->BitBtnFermer, Qt::LeftButton);
    });
  }
};

// The list in use edited from "Avancé...": ticks by the space bar and the double click, pagination typed (a
// wrong text said, nothing changed), the pagination menu, a stamp, an intercalary sheet moved up; the screen's
// list and model follow. Nothing changed: the model stays unchanged.
TEST_P(FormDetailChoixEnch, ListeEnCoursModifiee) {
  {
    // Without the right, no "Avancé...".
    Droit(false);
    TFormChoixEnch g;
    g.Initialiser();
    EXPECT_TRUE(g.BitBtnAvance->isHidden());
    Droit(true);
  }
  TFormChoixEnch f;
  Ouvrir(f);
  ASSERT_TRUE(f.BitBtnAvance->isVisible());
  ASSERT_TRUE(f.BitBtnAvance->isEnabled());
  V avant, apres, tampon;
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Détail de la sélection");
    avant = Grille(d);
    // Space on "Imp." of A: out of the print and the summary, then B's row.
    d.Grille->setCurrentCell(0, TFormDetailChoixEnch::colImp);
    QTest::keyClick(d.Grille, Qt::Key_Space);
    EXPECT_EQ(d.Grille->currentRow(), 1);
    // A double click on B's "Som.": the label column after.
    DoubleClic(d, 1, TFormDetailChoixEnch::colSom);
    QApplication::processEvents();
    EXPECT_EQ(d.Grille->currentColumn(), TFormDetailChoixEnch::colLibelle);
    Taper(d, 0, TFormDetailChoixEnch::colPage, "3");
    Taper(d, 0, TFormDetailChoixEnch::colNbPages, "x");
    Taper(d, 1, TFormDetailChoixEnch::colLibelle, "Passif net");
    apres = Grille(d);
    // Every pagination out, then B's automatic again.
    d.ActionRetirerToutePagination->trigger();
    d.Grille->setCurrentCell(1, TFormDetailChoixEnch::colPage);
    EXPECT_EQ(d.ActionAutomatique->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    d.ActionAutomatique->trigger();
    // "#NS" chosen for A.
    test::QuandModal([](QWidget* w) {
      auto* c = dynamic_cast<TFormChoixTampon*>(w);
      ASSERT_NE(c, nullptr) << w->metaObject()->className();
      for (int i = 0; i < c->Grille().count(); ++i)
        if (c->Grille().item(i)->data(Qt::UserRole).toString() == "#NS") c->Grille().setCurrentRow(i);
      c->accept();
    });
    DoubleClic(d, 0, TFormDetailChoixEnch::colFiligrane);
    tampon = Grille(d);
    // An intercalary sheet, moved up before B.
    QTest::mouseClick(d.BitBtnIntercalaire, Qt::LeftButton);
    EXPECT_EQ(d.Grille->currentRow(), 2);
    QTest::mouseClick(d.BitBtnMonter, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
  EXPECT_EQ(avant, (V{"X|X|Actif||Auto.|Auto.|", "X|X|Passif||Auto.|Auto.|"}));
  EXPECT_EQ(apres, (V{"||Actif||3|Auto.|", "X||Passif net||Auto.|Auto.|"}));
  EXPECT_EQ(Messages, V{"Pagination incorrecte (x) : un nombre ou \"Auto.\" !"});
  ASSERT_EQ(tampon.size(), 2u);
  EXPECT_EQ(tampon[1], "X||Passif net||Auto.|Auto.|");
  EXPECT_EQ(tampon[0].substr(0, 12), "|X|Actif||0|") << tampon[0];
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_LIB, TES_NB_PAGES FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"),
            (V{"A|Actif|0", "#INTERCAL|Annexes|0", "B|Passif net|-1"}));
  EXPECT_TRUE(f.Selection().ModeleModifie);
  ASSERT_EQ(f.GridSelection->rowCount(), 3);
  EXPECT_EQ(f.GridSelection->item(1, 0)->text().toStdString(), "#INTERCAL");

  // Opened and closed again without a change: the model is not marked.
  f.Selection().ModeleModifie = false;
  bool modifie = true;
  DansLeDetail([&](TFormDetailChoixEnch& d) { EXPECT_EQ(Grille(d).size(), 3u); });
  QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
  modifie = f.FormDetailChoixEnch->ModeleAvanceModifie;
  EXPECT_FALSE(modifie);
  EXPECT_FALSE(f.Selection().ModeleModifie);
}

// "Avancé..." on a screen without a saved model, then on a dossier model deleted since: "Modele introuvable !",
// no window, the screen's list and model as they were.
TEST_P(FormDetailChoixEnch, ModeleDossierIntrouvable) {
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  int32_t ordre = f.Selection().DernierOrdre();
  f.Selection().BasculerEtatSelection("A", "Actif", true, ordre);
  ASSERT_EQ(f.Modeles().ModeleEnCours, 0);
  ASSERT_TRUE(f.BitBtnAvance->isEnabled());
  for (const bool supprime : {false, true}) {
    if (supprime) {
      f.Modeles().EnregistrerModele(0, "Essai");
      ASSERT_NE(f.Modeles().ModeleEnCours, 0);
      Sql(Format("DELETE FROM MODELE WHERE MOD_CODE = %d", f.Modeles().ModeleEnCours));
    }
    f.Selection().ModeleModifie = true;
    Messages.clear();
    test::TVeilleModale veille;
    QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
    EXPECT_FALSE(veille.Vue()) << supprime;
    EXPECT_EQ(Messages, V{"Modele introuvable !"}) << supprime;
    EXPECT_EQ(Lignes("SELECT ETA_CODE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"), V{"A"}) << supprime;
    EXPECT_TRUE(f.Selection().ModeleModifie) << supprime;
  }
}

// The options: each change noted once (a radio choice clicked again notes nothing more), saved in the
// model with the screen's lines and applied again when it is loaded; the run shows the firm's name, every
// amount in cents and the style layout, in the language chosen.
TEST_P(FormDetailChoixEnch, OptionsDuModeleEtDeLaGeneration) {
  const std::string styles = ParametrageCommun().RepEtat + "/Style";
  fs::create_directories(styles);
  for (const char* s : {"Bleu.vre", "Gris.vre"}) std::ofstream(styles + "/" + s) << "x";
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', TRUE, FALSE)");
  TFormChoixEnch f;
  Ouvrir(f);
  V notes;
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    ASSERT_EQ(d.ComboBoxStyle->count(), 2);
    QTest::mouseClick(d.CheckBoxRSCabinet, Qt::LeftButton, {}, QPoint(6, d.CheckBoxRSCabinet->height() / 2));
    for (int i : {1, 2, 2}) d.RadioGroupLangue->button(i)->click();
    d.RadioGroupCts->button(1)->click();
    d.ComboBoxStyle->setCurrentIndex(1);
    emit d.ComboBoxStyle->activated(1);
    notes = d.ListeChangementINFOS_MODELE;
  });
  QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
  EXPECT_EQ(notes, (V{"CheckBoxRSCabinet=TRUE", "RadioGroupLangue=2", "RadioGroupCts=1", "ComboBoxStyle=Gris.vre"}));
  EXPECT_TRUE(f.Selection().ModeleModifie);
  f.FormDetailChoixEnch->RadioGroupLangue->button(2)->setChecked(true);

  // Saved with the model, changed, loaded again.
  f.Modeles().EnregistrerModele(1, "");
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE IM_INFO LIKE 'RadioGroup%' OR IM_INFO LIKE 'CheckBoxRS%' OR "
                   "IM_INFO LIKE '%Style=%' ORDER BY IM_INFO"),
            (V{"CheckBoxRSCabinet=TRUE", "CheckBoxStyle=TRUE", "ComboBoxStyle=Gris.vre", "RadioGroupCts=1", "RadioGroupLangue=2"}));
  TFormDetailChoixEnch& d = *f.FormDetailChoixEnch;
  d.CheckBoxRSCabinet->setChecked(false);
  d.RadioGroupLangue->button(0)->setChecked(true);
  d.ComboBoxStyle->setCurrentIndex(0);
  f.Modeles().ChargerModele(1);
  EXPECT_TRUE(d.RaisonSocialeCabinet());
  EXPECT_TRUE(d.ToutEnCentimes());
  EXPECT_EQ(d.Style(), "Gris");
  EXPECT_EQ(f.OptionsGeneration().Langue, 2);
  // A style is named with its extension, in either case; a bare name selects nothing.
  for (const auto& [valeur, style] : {std::pair{"Bleu", "Gris"}, std::pair{"bleu.VRE", "Bleu"}, std::pair{"Gris.vre", "Gris"}}) {
    EXPECT_TRUE(d.Appliquer("ComboBoxStyle", valeur));
    EXPECT_EQ(d.Style(), style) << valeur;
  }

  // The run: the firm's name, the style, the cents.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE ETAT SET ETA_VRE = 'actif.vre' WHERE ETA_CODE = 'A'");
  RafraichirPlaquette();
  SqlTemp("DELETE FROM TMP_ETATS_SEL WHERE ETA_CODE = 'B'");
  EcrireFond(ParametrageCommun().RepEtat + "/actif.vre", {"Bilan actif"}, {"CAB_NOM"}, {});
  std::string cabinet, style;
  bool centimes = false;
  test::DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    TCChampDynamique champ;
    champ.SetCode("CAB_NOM");
    p->SurEvaluerDynas(*p, champ);
    cabinet = champ.EnChaine();
    style = p->FichierStyleGlobal;
    centimes = p->ListeImpressionVRE().Count() > 0 && p->ListeImpressionVRE().Elements(0).IVRE->TypeChampsVivants() == tcvCts;
  });
  // "Langue 2" without a dictionary: the labels cannot be translated, the run stops there.
  Messages.clear();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(Messages, V{"Aucun dictionnaire de défini, traduction impossible !"});
  EXPECT_TRUE(cabinet.empty());
  d.RadioGroupLangue->button(0)->setChecked(true);
  test::QuandModal([](QWidget* w) {
    auto* c = dynamic_cast<TFormControles*>(w);
    ASSERT_NE(c, nullptr) << w->metaObject()->className();
    c->BitBtnContinuer->click();
  });
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(cabinet, RaisonSocialeCabinet());
  EXPECT_FALSE(cabinet.empty());
  EXPECT_EQ(style, styles + "/Gris.vre");
  EXPECT_TRUE(centimes);
}

// "Etat externe...": the file chosen (none: no row) by its bare name from the statements folder, by its full
// path from elsewhere ("Nom du fichier"'s own chooser); "Etat interne...": the editions chosen, labelled
// without their group, shown as internal; "Etat KEL GED..." without the document store: nothing.
TEST_P(FormDetailChoixEnch, EtatsExternesEtInternes) {
  const std::string etats = ParametrageCommun().RepEtat;
  std::ofstream(etats + "/annexe.pdf") << "%PDF-1.4";
  const std::string ailleurs = Chemin("note.pdf");
  std::ofstream(ailleurs) << "%PDF-1.4";
  new TEditionInterne("Révision\\Journal des transferts");
  struct TVider {
    ~TVider() { ListeIntegrationQR().Vider(); }
  } vider;
  const auto fichier = [](const std::string& Chemin) {
    test::QuandModal([Chemin](QWidget* w) {
      auto* choix = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(choix, nullptr) << w->metaObject()->className();
      if (Chemin.empty()) return choix->reject();
      // Typed in the name field, as a user does: selectFile leaves that field alone while it has the focus, and
      // the window may or may not have given it the focus yet.
      const QFileInfo info(QString::fromStdString(Chemin));
      choix->setDirectory(info.absolutePath());
      auto* nom = choix->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nom, nullptr);
      nom->setText(info.fileName());
      static_cast<QDialog*>(choix)->accept();
      if (choix->isVisible()) {
        ADD_FAILURE() << "le choix de " << Chemin << " n'a pas fermé la fenêtre";
        choix->reject();
      }
    });
  };
  TFormChoixEnch f;
  Ouvrir(f);
  V lignes, filtre;
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    test::QuandModal([&](QWidget* w) {
      auto* choix = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(choix, nullptr) << w->metaObject()->className();
      filtre.push_back(choix->selectedNameFilter().toStdString());
      choix->reject();
    });
    QTest::mouseClick(d.BitBtnEtatExterne, Qt::LeftButton);
    EXPECT_EQ(d.Grille->rowCount(), 2);
    fichier(etats + "/annexe.pdf");
    QTest::mouseClick(d.BitBtnEtatExterne, Qt::LeftButton);
    EXPECT_EQ(d.Grille->currentColumn(), TFormDetailChoixEnch::colFichier);
    lignes.push_back(Grille(d).back());
    fichier(ailleurs);
    DoubleClic(d, 2, TFormDetailChoixEnch::colFichier);
    lignes.push_back(Grille(d).back());
    // Without the document store, "Etat KEL GED..." adds nothing.
    EXPECT_TRUE(d.BitBtnEtatGED->isVisible());
    QTest::mouseClick(d.BitBtnEtatGED, Qt::LeftButton);
    EXPECT_EQ(d.Grille->rowCount(), 3);
    test::QuandModal([](QWidget* w) {
      auto* choix = dynamic_cast<TFormSelectionIQR*>(w);
      ASSERT_NE(choix, nullptr) << w->metaObject()->className();
      const QList<QTreeWidgetItem*> l =
          choix->TreeView->findItems("Journal des transferts", Qt::MatchExactly | Qt::MatchRecursive);
      ASSERT_EQ(l.size(), 1);
      choix->Basculer(l.front());
      choix->BitBtnOK->click();
    });
    QTest::mouseClick(d.BitBtnEtatInterne, Qt::LeftButton);
    lignes.push_back(Grille(d).back());
  });
  QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
  EXPECT_EQ(filtre, V{"Etats PDF (*.pdf)"});
  EXPECT_EQ(lignes, (V{"X|X||annexe.pdf|Auto.|Auto.|", "X|X||" + ailleurs + "|Auto.|Auto.|",
                       "X|X|Journal des transferts|*** Etat interne ***|Auto.|Auto.|"}));
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_CMT FROM TMP_ETATS_SEL WHERE ETA_CODE = '#DIVERS' ORDER BY TES_ORDRE", "DB_TEMP"),
            (V{"#DIVERS|" + ailleurs, "#DIVERS|*TEditionInterne"}));
  EXPECT_EQ(f.GridSelection->rowCount(), 4);
}

// "Etat biblio...": the state selection window offers the states of the base for its filters, those of the
// model ticked and locked; the states ticked there join the list, made again from order 0 with automatic
// pagination and no stamp; "A&nnuler" changes nothing.
TEST_P(FormDetailChoixEnch, EtatsDeLaBibliotheque) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_COMMENTAIRE) VALUES "
                      "('C', 'Résultat', 'R', '*', '*', '*', 'Le compte de résultat')");
  RafraichirPlaquette();
  TFormChoixEnch f;
  Ouvrir(f, false);
  SqlTemp("UPDATE TMP_ETATS_SEL SET TES_PAGE = 3, TAM_CODE = '#NS'");
  std::vector<V> grilles;
  V commentaires;
  const auto grille = [](TFormSelectionEtat& S) {
    V l;
    for (int r = 0; r < S.Grille->rowCount(); ++r)
      l.push_back(S.Grille->item(r, 0)->text().toStdString() + "|" + S.Grille->item(r, 1)->text().toStdString() +
                  ((S.Grille->item(r, 0)->flags() & Qt::ItemIsEnabled) ? "" : "|figé"));
    return l;
  };
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    test::QuandModal([&](QWidget* w) {
      auto* s = dynamic_cast<TFormSelectionEtat*>(w);
      ASSERT_NE(s, nullptr) << w->metaObject()->className();
      EXPECT_EQ(s->windowTitle().toStdString(), "Sélection état");
      // The screen's form year, for the layouts.
      EXPECT_EQ(s->Millesime, f.EditMillesime->text().toInt());
      EXPECT_GT(s->Millesime, 0);
      grilles.push_back(grille(*s));
      // A click on the locked tick changes nothing.
      QTest::mouseClick(s->Grille->viewport(), Qt::LeftButton, {}, s->Grille->visualItemRect(s->Grille->item(0, 0)).center());
      s->RadioGroupImposition->button(1)->click();  // "Société"
      grilles.push_back(grille(*s));
      s->CheckBoxPresents->setChecked(true);
      grilles.push_back(grille(*s));
      s->CheckBoxPresents->setChecked(false);
      s->RadioGroupImposition->button(0)->click();
      // The space bar ticks C; its comment shows.
      s->Grille->setCurrentCell(2, 1);
      commentaires.push_back(s->MemoCommentaire->toPlainText().toStdString());
      QTest::keyClick(s->Grille, Qt::Key_Space);
      grilles.push_back(grille(*s));
      QTest::mouseClick(s->BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(d.BitBtnEtatBiblio, Qt::LeftButton);
    grilles.push_back(Grille(d));
    // Cancelled: the list as it was.
    test::QuandModal([&](QWidget* w) {
      auto* s = dynamic_cast<TFormSelectionEtat*>(w);
      ASSERT_NE(s, nullptr) << w->metaObject()->className();
      grilles.push_back(grille(*s));
      s->Grille->setCurrentCell(1, 1);
      QTest::keyClick(s->Grille, Qt::Key_Space);
      QTest::mouseClick(s->BitBtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(d.BitBtnEtatBiblio, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
  ASSERT_EQ(grilles.size(), 6u);
  EXPECT_EQ(grilles[0], (V{"Y|A|figé", "N|B", "N|C"}));
  EXPECT_EQ(grilles[1], (V{"Y|A|figé", "N|B"}));
  EXPECT_EQ(grilles[2], (V{"Y|A|figé"}));
  EXPECT_EQ(grilles[3], (V{"Y|A|figé", "N|B", "Y|C"}));
  EXPECT_EQ(commentaires, V{"Le compte de résultat"});
  EXPECT_EQ(grilles[4], (V{"X|X|Actif||Auto.|Auto.|", "X|X|Résultat||Auto.|Auto.|"}));
  EXPECT_EQ(grilles[5], (V{"Y|A|figé", "N|B", "Y|C|figé"}));
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_ORDRE, TES_PAGE, TAM_CODE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"),
            (V{"A|0|-1|", "C|1|-1|"}));
  EXPECT_TRUE(f.Selection().ModeleModifie);
  EXPECT_EQ(f.GridSelection->rowCount(), 2);
}

// The state selection window's chains page: the model's state ticked and locked; a chain ticks its states and
// unticks them but the model's; a double click toggles a state; "Recherche" finds a cell or a state; a state
// ticked on both pages is added once, those of the tree after the grid's.
TEST_P(FormDetailChoixEnch, EnchainementsDeLaSelection) {
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_COMMENTAIRE) VALUES "
                          "('C', 'Résultat', '*', '*', '*', '*', 'Le compte de résultat')");
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_EDI = TRUE");
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_EDI = FALSE WHERE ETA_CODE = 'C'");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('E1', 'Bilan')");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES "
                          "(1, 1, 'E1', 'A'), (2, 2, 'E1', 'B'), (3, 3, 'E1', 'C')");
  RafraichirPlaquette();
  TFormChoixEnch f;
  Ouvrir(f, false);
  std::vector<V> arbres;
  V commentaires;
  std::vector<bool> icones;
  const auto arbre = [](TFormSelectionEtat& S) {
    V l;
    for (QTreeWidgetItemIterator it(S.TreeViewEnch); *it; ++it)
      l.push_back(std::string((*it)->parent() ? " " : "") + (*it)->text(0).toStdString() + "|" +
                  ((*it)->checkState(0) == Qt::Checked ? "Y" : "N") + (((*it)->flags() & Qt::ItemIsEnabled) ? "" : "|figé"));
    return l;
  };
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    test::QuandModal([&](QWidget* w) {
      auto* s = dynamic_cast<TFormSelectionEtat*>(w);
      ASSERT_NE(s, nullptr) << w->metaObject()->className();
      // "Recherche" on the grid: the first cell holding the text; B ticked there.
      QTest::keyClicks(s->EditRecherche, "pass");
      EXPECT_EQ(s->Grille->currentRow(), 1);
      EXPECT_EQ(s->Grille->currentColumn(), 2);
      QTest::keyClick(s->Grille, Qt::Key_Space);
      s->EditRecherche->clear();
      s->PagesEtat->setCurrentIndex(1);
      EXPECT_TRUE(s->CheckBoxPresents->isHidden());
      arbres.push_back(arbre(*s));
      // The images as the tree was built (the style's own without the product's icons): a folder for the chain,
      // a ticked transmissible page for A and B, a plain page for C, which is not transmissible.
      {
        const auto icone = [](QTreeWidgetItem* N) { return N->icon(0).pixmap(16, 16).toImage(); };
        const auto standard = [s](QStyle::StandardPixmap P) { return s->style()->standardIcon(P).pixmap(16, 16).toImage(); };
        QTreeWidgetItem* ch = s->TreeViewEnch->topLevelItem(0);
        icones = {icone(ch) == standard(QStyle::SP_DirIcon), icone(ch->child(0)) == standard(QStyle::SP_DialogYesButton),
                  icone(ch->child(1)) == standard(QStyle::SP_DialogYesButton), icone(ch->child(2)) == standard(QStyle::SP_FileIcon),
                  icone(ch->child(2)) != icone(ch->child(1))};
      }
      QTreeWidgetItem* chaine = s->TreeViewEnch->topLevelItem(0);
      chaine->setCheckState(0, Qt::Checked);
      arbres.push_back(arbre(*s));
      chaine->setCheckState(0, Qt::Unchecked);
      arbres.push_back(arbre(*s));
      // A double click on C, found by "Recherche", whose comment shows.
      QTreeWidgetItem* c = chaine->child(2);
      QTest::keyClicks(s->EditRecherche, "SULT");
      EXPECT_EQ(s->TreeViewEnch->currentItem(), c);
      commentaires.push_back(s->MemoCommentaire->toPlainText().toStdString());
      const QPoint p = s->TreeViewEnch->visualItemRect(c).center();
      QTest::mouseClick(s->TreeViewEnch->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(s->TreeViewEnch->viewport(), Qt::LeftButton, {}, p);
      chaine->child(1)->setCheckState(0, Qt::Checked);  // B on both pages
      arbres.push_back(arbre(*s));
      QTest::mouseClick(s->BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(d.BitBtnEtatBiblio, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
  ASSERT_EQ(arbres.size(), 4u);
  EXPECT_EQ(icones, (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(arbres[0], (V{"Bilan|N", " Actif|Y|figé", " Passif|Y", " Résultat|N"}));
  EXPECT_EQ(arbres[1], (V{"Bilan|Y", " Actif|Y|figé", " Passif|Y", " Résultat|Y"}));
  EXPECT_EQ(arbres[2], (V{"Bilan|N", " Actif|Y|figé", " Passif|N", " Résultat|N"}));
  EXPECT_EQ(commentaires, V{"Le compte de résultat"});
  EXPECT_EQ(arbres[3], (V{"Bilan|N", " Actif|Y|figé", " Passif|Y", " Résultat|Y"}));
  EXPECT_EQ(Lignes("SELECT ETA_CODE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"), (V{"A", "B", "C"}));
}

// "Créer ench..." (its right): the code then the label asked, a firm chain made of the list (the library read
// again after the window, the chain in the tree); the same code again refused.
TEST_P(FormDetailChoixEnch, EnchainementCreeDepuisLaListe) {
  const test::TDroitsAccordes droits({"QPCE"});
  const auto saisir = [](const QString& Code, const QString& Libelle) {
    test::QuandModal([Code, Libelle](QWidget* w) {
      auto* b = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(b, nullptr) << w->metaObject()->className();
      EXPECT_EQ(b->windowTitle(), "Ajout");
      if (!Libelle.isEmpty())
        test::QuandModal([Libelle](QWidget* w2) {
          auto* l = qobject_cast<QInputDialog*>(w2);
          ASSERT_NE(l, nullptr) << w2->metaObject()->className();
          EXPECT_EQ(l->windowTitle(), "Libellé");
          l->setTextValue(Libelle);
          l->accept();
        });
      b->setTextValue(Code);
      b->accept();
    });
  };
  TFormChoixEnch f;
  Ouvrir(f);
  bool visible = false;
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    visible = d.BitBtnCreerEnch->isVisible();
    saisir("mien", "Mon enchaînement");
    QTest::mouseClick(d.BitBtnCreerEnch, Qt::LeftButton);
    saisir("MIEN", "");
    QTest::mouseClick(d.BitBtnCreerEnch, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
  EXPECT_TRUE(visible);
  EXPECT_EQ(Messages, V{"Code déjà existant !"});
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDPlaq().DatabaseC_PLAQPERS(),
                                                      "SELECT ETA_CODE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = 'MIEN' ORDER BY EE_ORDRE");
  V lignes;
  for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("ETA_CODE").AsString());
  EXPECT_EQ(lignes, (V{"A", "B"}));
  EXPECT_FALSE(f.TreeViewEnch->findItems("Mon enchaînement", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

// A firm model from the firm models' list. "&Modifier..." loads its characteristics and its lines (a state no
// base has any more left out, an option this window has not kept as it stands); closed unchanged, it asks
// nothing and writes nothing. Changed and saved: the characteristics, the option changed in its own line, the
// list as its selection lines after the other lines. A model just added opens with its first option lines.
TEST_P(FormDetailChoixEnch, ModeleCabinetDeLaListe) {
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_NAF, PR_CODE) VALUES "
      "(1, 'Cabinet', 'S', 'RN', 'T', 'A', '*', 'BIC;')",
      "DB_C_COMPTA");
  for (const char* l : {"CheckBoxRSCabinet=TRUE", "CheckBoxSommaire=TRUE", "SELECTION=A;Actif;-1;-1;0;;Vrai;;;Vrai",
                        "SELECTION=ZZ;Parti;-1;-1;1;;Vrai;;;Vrai", "RadioGroupLangue=2", "SELECTION=B;Passif;3;2;2;;Vrai;#NS;;Faux"})
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 1, l);
  const char* lignes = "SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = %d ORDER BY IM_CODE";
  const V avant = Lignes(Format(lignes, 1), "DB_C_COMPTA");
  auto dialogue = Repondre(mrYes);
  TFormChoixEnch f;
  Ouvrir(f);
  TFormListeModeleCabinet liste;
  liste.FormDetailChoixEnch = f.FormDetailChoixEnch;
  liste.show();
  ASSERT_TRUE(liste.BtnModifier->isEnabled());

  V vu;
  std::vector<int> groupes;
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    vu = Grille(d);
    EXPECT_TRUE(d.PanelCaracteristiques->isVisible());
    EXPECT_FALSE(d.BitBtnCreerEnch->isVisible());
    EXPECT_EQ(d.LabelLibelleModele->text().toStdString(), "Cabinet");
    for (QButtonGroup* g : {d.RadioGroupImposition, d.RadioGroupRegime, d.RadioGroupIntegration, d.RadioGroupOga})
      groupes.push_back(g->checkedId());
    EXPECT_EQ(d.EditTypeDossier->text().toStdString(), "BIC;");
    EXPECT_EQ(d.EditNaf->text().toStdString(), "*");
    EXPECT_TRUE(d.CheckBoxRSCabinet->isChecked());
    EXPECT_EQ(d.RadioGroupLangue->checkedId(), 2);
  });
  QTest::mouseClick(liste.BtnModifier, Qt::LeftButton);
  EXPECT_EQ(vu, (V{"X|X|Actif||Auto.|Auto.|", "X||Passif||3|2|#NS"}));
  EXPECT_EQ(groupes, (std::vector<int>{1, 1, 0, 1}));
  EXPECT_TRUE(dialogue->Messages.empty());
  EXPECT_EQ(Lignes(Format(lignes, 1), "DB_C_COMPTA"), avant);

  // Changed: "Sans" centre, an activity code typed, the firm's name unticked, an intercalary sheet.
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    d.RadioGroupOga->button(2)->click();
    d.EditNaf->selectAll();
    QTest::keyClicks(d.EditNaf, "6920Z;");
    QTest::mouseClick(d.CheckBoxRSCabinet, Qt::LeftButton, {}, QPoint(6, d.CheckBoxRSCabinet->height() / 2));
    QTest::mouseClick(d.BitBtnIntercalaire, Qt::LeftButton);
  });
  QTest::mouseClick(liste.BtnModifier, Qt::LeftButton);
  EXPECT_EQ(dialogue->Messages, V{"Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?"});
  EXPECT_EQ(Lignes("SELECT MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_NAF, PR_CODE FROM MODELE WHERE MOD_CODE = 1",
                   "DB_C_COMPTA"),
            V{"S|RN|T|S|6920Z;|BIC;"});
  EXPECT_EQ(Lignes(Format(lignes, 1), "DB_C_COMPTA"),
            (V{"CheckBoxRSCabinet=FALSE", "CheckBoxSommaire=TRUE", "RadioGroupLangue=2", "SELECTION=A;Actif;-1;-1;0;;Vrai;;;Vrai",
               "SELECTION=B;Passif;3;2;2;;Vrai;#NS;;Faux", "SELECTION=#INTERCAL;Annexes;-1;0;3;;Vrai;;;Vrai"}));

  // Refused at the question: nothing written.
  dialogue->Reponse = mrNo;
  const V sauve = Lignes(Format(lignes, 1), "DB_C_COMPTA");
  DansLeDetail([&](TFormDetailChoixEnch& d) { QTest::mouseClick(d.BitBtnRetirerTout, Qt::LeftButton); });
  QTest::mouseClick(liste.BtnModifier, Qt::LeftButton);
  EXPECT_EQ(Lignes(Format(lignes, 1), "DB_C_COMPTA"), sauve);

  // A model added opens at once with its first lines; closed unchanged, they stay.
  bool ouvert = false;
  test::QuandModal([&](QWidget* w) {
    auto* b = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(b, nullptr) << w->metaObject()->className();
    b->setTextValue("Nouveau");
    DansLeDetail([&](TFormDetailChoixEnch& d) {
      ouvert = d.LabelLibelleModele->text() == "Nouveau" && d.Grille->rowCount() == 0;
    });
    b->accept();
  });
  QTest::mouseClick(liste.BtnAjouter, Qt::LeftButton);
  EXPECT_TRUE(ouvert);
  EXPECT_EQ(Lignes(Format(lignes, 2), "DB_C_COMPTA"),
            (V{"RadioGroupLangue=0", "RadioGroupCts=0", "CheckBoxStyle=FALSE", "CheckBoxSommaire=FALSE",
               "CheckBoxSommaire2=FALSE", "CheckBoxRSCabinet=TRUE"}));
  EXPECT_FALSE(f.FormDetailChoixEnch->NouveauModeleCab);

  // A model gone since: said, the window not shown.
  dialogue->Messages.clear();
  TFormDetailChoixEnch& d = *f.FormDetailChoixEnch;
  d.CodeModele = 99;
  d.ModeleDossier = d.FicheParentChoixEnch = false;
  test::TVeilleModale veille;
  d.Afficher();
  EXPECT_FALSE(veille.Vue());
  EXPECT_EQ(dialogue->Messages, V{"Modele introuvable !"});
}

// A firm model's option clicked twice on the same choice, a layout chosen twice: the choice shown is the one saved.
TEST_P(FormDetailChoixEnch, ChoixRepeteDuModeleCabinet) {
  const std::string sommaires = ParametrageCommun().RepEtat + "/Sommaire";
  fs::create_directories(sommaires);
  for (const char* n : {"Garde.vre", "Table.vre"}) std::ofstream(sommaires + "/" + n) << "x";
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB) VALUES (1, 'Cabinet')", "DB_C_COMPTA");
  for (const char* l : {"RadioGroupLangue=0", "RadioGroupCts=0", "ComboBoxSommaire=GARDE.VRE"})
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 1, l);
  auto dialogue = Repondre(mrYes);
  TFormChoixEnch f;
  Ouvrir(f);
  TFormListeModeleCabinet liste;
  liste.FormDetailChoixEnch = f.FormDetailChoixEnch;
  liste.show();
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    for (int i : {2, 2}) QTest::mouseClick(d.RadioGroupLangue->button(i), Qt::LeftButton);
    for (int i : {1, 1, 0, 1}) QTest::mouseClick(d.RadioGroupCts->button(i), Qt::LeftButton);
    // Chosen, then the same item chosen again from the list.
    d.ComboBoxSommaire->setCurrentIndex(1);
    emit d.ComboBoxSommaire->activated(1);
    emit d.ComboBoxSommaire->activated(1);
  });
  QTest::mouseClick(liste.BtnModifier, Qt::LeftButton);
  EXPECT_EQ(dialogue->Messages, V{"Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?"});
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = 1 ORDER BY IM_CODE", "DB_C_COMPTA"),
            (V{"RadioGroupLangue=2", "RadioGroupCts=1", "ComboBoxSommaire=Table.vre"}));
}

// "Uniquement les états perso." ticked on the screen narrows its tree, not a firm model's list: the model's
// delivered and firm states both show in the detail and both stay in the model saved by Yes.
TEST_P(FormDetailChoixEnch, EtatsPersoSeulsGardentLeModeleCabinet) {
  const test::TDroitsAccordes droits({"QGEP"});
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, "
                                                                "ETA_IF, PR_CODE) VALUES ('P', 'Perso', '*', '*', '*', '*')");
  RafraichirPlaquette();
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB) VALUES (1, 'Cabinet')", "DB_C_COMPTA");
  for (const char* l : {"SELECTION=A;Actif;-1;-1;0;;Vrai;;;Vrai", "SELECTION=P;Perso;-1;-1;1;;Vrai;;;Vrai"})
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 1, l);
  auto dialogue = Repondre(mrYes);
  TFormChoixEnch f;
  Ouvrir(f);
  ASSERT_TRUE(f.CheckBoxEtatsPerso->isVisible());
  QTest::mouseClick(f.CheckBoxEtatsPerso, Qt::LeftButton, {}, QPoint(6, f.CheckBoxEtatsPerso->height() / 2));
  ASSERT_TRUE(f.CheckBoxEtatsPerso->isChecked());
  TFormListeModeleCabinet liste;
  liste.FormDetailChoixEnch = f.FormDetailChoixEnch;
  liste.show();
  V vu;
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    vu = Grille(d);
    d.RadioGroupOga->button(2)->click();
  });
  QTest::mouseClick(liste.BtnModifier, Qt::LeftButton);
  EXPECT_EQ(vu, (V{"X|X|Actif||Auto.|Auto.|", "X|X|Perso||Auto.|Auto.|"}));
  EXPECT_EQ(dialogue->Messages, V{"Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?"});
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = 1 ORDER BY IM_CODE", "DB_C_COMPTA"),
            (V{"SELECTION=A;Actif;-1;-1;0;;Vrai;;;Vrai", "SELECTION=P;Perso;-1;-1;1;;Vrai;;;Vrai"}));
}

// A firm model's cover page and summary layouts: the lists filled from the statements folder's "Sommaire"
// layouts, both boxes unticked until the model's lines tick one (its list enabled with it), the style box
// unticked without a style layout; a box clicked and a layout chosen noted in two lines and saved. The activity
// codes shown trimmed. The screen's own window afterwards: its options as they were, no layouts of its own.
TEST_P(FormDetailChoixEnch, MisesEnPageDuModeleCabinet) {
  const std::string sommaires = ParametrageCommun().RepEtat + "/Sommaire";
  fs::create_directories(sommaires);
  for (const char* n : {"Garde.vre", "Table.vre"}) std::ofstream(sommaires + "/" + n) << "x";
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE) VALUES (1, 'Cabinet', ' 6920Z; ', '*')", "DB_C_COMPTA");
  for (const char* l : {"CheckBoxSommaire=TRUE", "ComboBoxSommaire=TABLE.VRE"})
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 1, l);
  auto dialogue = Repondre(mrYes);
  TFormChoixEnch f;
  Ouvrir(f);
  ASSERT_TRUE(f.FormDetailChoixEnch->CheckBoxStyle->isChecked());
  TFormListeModeleCabinet liste;
  liste.FormDetailChoixEnch = f.FormDetailChoixEnch;
  liste.show();

  V vu, notes;
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    const auto etat = [](QCheckBox* C, QComboBox* L) {
      return std::to_string(C->isChecked()) + L->currentText().toStdString() + std::to_string(L->isEnabled()) +
             std::to_string(L->count());
    };
    vu = {std::to_string(d.PanelSommaires->isVisible()), etat(d.CheckBoxSommaire, d.ComboBoxSommaire),
          etat(d.CheckBoxSommaire2, d.ComboBoxSommaire2), std::to_string(d.CheckBoxStyle->isChecked()),
          d.EditNaf->text().toStdString()};
    QTest::mouseClick(d.CheckBoxSommaire2, Qt::LeftButton, {}, QPoint(6, d.CheckBoxSommaire2->height() / 2));
    vu.push_back(std::to_string(d.ComboBoxSommaire2->isEnabled()));
    d.ComboBoxSommaire2->setCurrentIndex(1);
    emit d.ComboBoxSommaire2->activated(1);
    notes = d.ListeChangementINFOS_MODELE;
  });
  QTest::mouseClick(liste.BtnModifier, Qt::LeftButton);
  EXPECT_EQ(vu, (V{"1", "1Table12", "0Garde02", "0", "6920Z;", "1"}));
  EXPECT_EQ(notes, (V{"CheckBoxSommaire2=TRUE", "ComboBoxSommaire2=Table.vre"}));
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = 1 ORDER BY IM_CODE", "DB_C_COMPTA"),
            (V{"CheckBoxSommaire=TRUE", "ComboBoxSommaire=TABLE.VRE", "CheckBoxSommaire2=TRUE", "ComboBoxSommaire2=Table.vre"}));

  // "Avancé..." on the screen's model: its style box as it was, no cover page or summary of its own.
  bool panneau = true, style = false;
  DansLeDetail([&](TFormDetailChoixEnch& d) {
    panneau = d.PanelSommaires->isVisible();
    style = d.CheckBoxStyle->isChecked();
  });
  QTest::mouseClick(f.BitBtnAvance, Qt::LeftButton);
  EXPECT_FALSE(panneau);
  EXPECT_TRUE(style);
}

// The state selection window's single choice: the plain list alone (no filter panel, no grid or chains page),
// a delivered "x" state and one a firm's state replaces hidden; sorted on the title clicked; "Recherche" from
// the beginning of the sorted column (a text no state begins with moves nothing); the firm's base sorted on the
// code again; the "Filtre" text; a double click keeps the code. "Editeur..." only with its right, on a state
// without layout said; cancelled, false.
TEST_P(FormDetailChoixEnch, ChoixUniqueDeLaSelection) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "UPDATE ETAT SET ETA_LIB = 'Résultat', ETA_COMMENTAIRE = 'Le résultat' WHERE ETA_CODE = 'A'");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                      "('D', 'Capital', '*', '*', '*', '*'), ('E', 'xCaché', '*', '*', '*', '*')");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                      "('B', 'Passif du cabinet', '*', '*', '*', '*'), ('P', 'Perso seul', '*', '*', '*', '*')");
  RafraichirPlaquette();
  TFormChoixEnch f;
  Ouvrir(f);
  TFormSelectionEtat s(f.Bibliotheque().EtatsStandard(), f.Bibliotheque().EtatsPerso(), &f);
  const auto liste = [&s] {
    V l;
    for (int r = 0; r < s.ListeEtats->rowCount(); ++r)
      l.push_back(s.ListeEtats->item(r, 0)->text().toStdString() + "|" + s.ListeEtats->item(r, 1)->text().toStdString());
    return l;
  };
  const auto titres = [&s] {
    return s.ListeEtats->horizontalHeaderItem(0)->text().toStdString() + "|" +
           s.ListeEtats->horizontalHeaderItem(1)->text().toStdString() +
           (s.ListeEtats->horizontalHeaderItem(1)->font().bold() ? "|gras" : "");
  };
  std::vector<V> listes;
  V vus;
  int courant = -1, apres = -1;
  test::QuandModal([&](QWidget*) {
    vus.push_back(std::to_string(s.PagesEtat->isTabVisible(0)) + std::to_string(s.PagesEtat->isTabVisible(1)) +
                  std::to_string(s.RadioGroupImposition->button(0)->isVisible()) + std::to_string(s.ActionEditeur->isVisible()));
    listes.push_back(liste());
    vus.push_back(titres());
    vus.push_back(s.MemoCommentaire->toPlainText().toStdString());
    QTest::mouseClick(s.ListeEtats->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(s.ListeEtats->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    listes.push_back(liste());
    vus.push_back(titres());
    QTest::keyClicks(s.EditRecherche, "r");
    courant = s.ListeEtats->currentRow();
    QTest::keyClicks(s.EditRecherche, "q");
    apres = s.ListeEtats->currentRow();
    s.RadioGroupOrigine->button(1)->click();
    listes.push_back(liste());
    vus.push_back(titres());
    QTest::keyClicks(s.EditFiltre, "SEUL");
    listes.push_back(liste());
    const QPoint p = s.ListeEtats->visualItemRect(s.ListeEtats->item(0, 1)).center();
    QTest::mouseClick(s.ListeEtats->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(s.ListeEtats->viewport(), Qt::LeftButton, {}, p);
    // A missed double click leaves the window open: closed, the case fails.
    if (s.isVisible()) s.reject();
  });
  EXPECT_TRUE(s.AfficherChoixUnique());
  EXPECT_EQ(s.FEtaCode, "P");
  EXPECT_EQ(vus, (V{"0000", "Code>|Libellé", "Le résultat", "Code|Libellé>|gras", "Code>|Libellé"}));
  ASSERT_EQ(listes.size(), 4u);
  EXPECT_EQ(listes[0], (V{"A|Résultat", "D|Capital"}));
  EXPECT_EQ(listes[1], (V{"D|Capital", "A|Résultat"}));
  EXPECT_EQ(courant, 1);
  EXPECT_EQ(apres, 1);
  EXPECT_EQ(listes[2], (V{"B|Passif du cabinet", "P|Perso seul"}));
  EXPECT_EQ(listes[3], V{"P|Perso seul"});

  // With its right: "Editeur..." on a state without layout; then "A&nnuler".
  s.DroitEditeur = true;
  s.EditFiltre->clear();
  bool editeur = false;
  test::QuandModal([&](QWidget*) {
    editeur = s.ActionEditeur->isVisible();
    s.ListeEtats->setCurrentCell(1, 0);
    Messages.clear();
    s.ActionEditeur->trigger();
    QTest::mouseClick(s.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(s.AfficherChoixUnique());
  EXPECT_TRUE(editeur);
  EXPECT_EQ(Messages, V{"Etat non paramétré !"});

  // The multiple choice afterwards has its pages and filters again.
  test::QuandModal([&](QWidget*) {
    editeur = s.PagesEtat->isTabVisible(0) && !s.PagesEtat->isTabVisible(2) && s.RadioGroupImposition->button(0)->isVisible();
    QTest::mouseClick(s.BitBtnAnnuler, Qt::LeftButton);
  });
  s.FSLEtats = {};
  EXPECT_FALSE(s.Afficher());
  EXPECT_TRUE(editeur);
}

KEL_INSTANCIER_MAGASINS(FormDetailChoixEnch);

}  // namespace
}  // namespace kel
