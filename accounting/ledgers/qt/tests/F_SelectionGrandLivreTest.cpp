// The general ledger's selection window offscreen on a small dossier: its starting choices and preselections,
// the sort by cycles and the categories it enables, a right refused and what the window falls back to, the
// choosers of its "..." buttons and the key rule of its bound edits, the collaborator panel, and a preview
// whose "Export au format CSV" button writes the spreadsheet file on the desktop.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <cstdlib>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "accounting/ledgers/qt/IQREditionGrandLivre.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/FormIntErreurs.h"
#include "ui/qt/TKELCreerFiches.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/Selection.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCodes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

class ShellTest : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

class FenetreGrandLivre : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    KELShell::Definir(Shell);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_DEB_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 1, 1)}));
    t.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 12, 31)}));
    t.Post();
    Sql("DELETE FROM JOURNAL");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VT\", \"Ventes\", 2, \"V\")");
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    for (const auto& [code, categ] : {std::pair{"CDUPONT", "C"}, {"706000", "G"}}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"%s\", FALSE)", code,
                 code, categ));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE) VALUES (\"%s\", \"%s\", \"4\")", code, categ));
    }
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"VT\", 2024, 3, \"E\")");
    Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
        "(11, 1, 1, 5, \"CDUPONT\", 120, 0, \"Vente\")");
    Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
        "(12, 1, 2, 5, \"706000\", 0, 120, \"Vente\")");
  }
  void TearDown() override {
    // The process's edition form goes with the case.
    LibererCreerFiches();
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  std::shared_ptr<ShellTest> Shell = std::make_shared<ShellTest>();
};

KEL_INSTANCIER_MAGASINS(FenetreGrandLivre);

TEST_P(FenetreGrandLivre, ChoixDeDepartEtTriParCycles) {
  TFormSelectionGrandLivre f;
  EXPECT_EQ(f.windowTitle(), "Edition des grands-livres");
  f.ExerciceEnCours = 1;
  f.CptCode = "CDUPONT";
  f.ChargementParametre(false);
  // N-1 is item 3; the account preselected alone, in both bounds.
  EXPECT_EQ(f.ComboBoxExercice->currentIndex(), 3);
  EXPECT_EQ(f.MaskEditDateDeb->text(), "01/01/2023");
  EXPECT_EQ(f.MaskEditDateFin->text(), "31/12/2023");
  EXPECT_TRUE(f.CheckBoxClient->isChecked());
  EXPECT_FALSE(f.CheckBoxGeneraux->isChecked());
  EXPECT_EQ(f.EditRacineCptFinClient->text(), "CDUPONT");
  EXPECT_TRUE(f.CptCode.empty());
  EXPECT_EQ(f.ComboBoxChoixDernCol->currentText(), "Aucune");
  // The exercises' ends each with its rank.
  ASSERT_GE(f.ComboBoxExercice->count(), 4);
  EXPECT_EQ(f.ComboBoxExercice->itemText(0), "(Date de révision)");
  EXPECT_EQ(f.ComboBoxExercice->itemText(1), "31/12/2025 (N+1)");
  EXPECT_EQ(f.ComboBoxExercice->itemText(2), "31/12/2024 (N)");
  EXPECT_EQ(f.ComboBoxExercice->itemText(3), "31/12/2023 (N-1)");

  // In an intermediate situation the list starts on the revision date, its end date in bold.
  {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    const Variant avant = t.FieldByName("PAR_REV_DATE").Value();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 6, 30)}));
    t.Post();
    TFormSelectionGrandLivre g;
    g.ChargementParametre(false);
    EXPECT_EQ(g.ComboBoxExercice->currentIndex(), 0);
    EXPECT_EQ(g.MaskEditDateFin->text(), "30/06/2024");
    EXPECT_TRUE(g.MaskEditDateFin->font().bold());
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(avant);
    t.Post();
  }

  // The exercise of N, chosen in the list by keys.
  f.ComboBoxExercice->setFocus();
  QTest::keyClick(f.ComboBoxExercice, Qt::Key_Up);
  EXPECT_EQ(f.ComboBoxExercice->currentIndex(), 2);
  EXPECT_EQ(f.MaskEditDateDeb->text(), "01/01/2024");

  // By cycles: the cycles shown, customers and suppliers unchecked and disabled, the collectives on "Avec".
  QTest::mouseClick(f.RadioGroupTri->Bouton(1), Qt::LeftButton);
  EXPECT_FALSE(f.GroupBoxCycle->isHidden());
  EXPECT_TRUE(f.RadioGroupTVA->isHidden());
  EXPECT_FALSE(f.CheckBoxClient->isChecked() || f.CheckBoxClient->isEnabled());
  EXPECT_TRUE(f.CheckBoxGeneraux->isChecked());
  EXPECT_EQ(f.RadioGroupColTiers->ItemIndex(), 0);
  auto typeActif = [&f](char Lettre) {
    return f.findChild<QLabel*>(QString("LabelTypeSelection") + Lettre)->isEnabled();
  };
  EXPECT_TRUE(typeActif('G'));
  EXPECT_FALSE(typeActif('C') || typeActif('F'));
  // By label, the third parties' selection types only; by accounts, all three.
  QTest::mouseClick(f.RadioGroupTri->Bouton(2), Qt::LeftButton);
  EXPECT_TRUE(typeActif('C') && typeActif('F'));
  EXPECT_FALSE(typeActif('G') || f.CheckBoxGeneraux->isEnabled());
  QTest::mouseClick(f.RadioGroupTri->Bouton(0), Qt::LeftButton);
  EXPECT_TRUE(typeActif('C') && typeActif('F') && typeActif('G'));
  QTest::mouseClick(f.RadioGroupTri->Bouton(1), Qt::LeftButton);
  f.EditRacineCptDebGeneraux->setText("401");
  // Without the right, the run is refused and the window falls back to the sort by accounts; "Généraux" is
  // unticked as by its click: its range back to the default, its edits and buttons disabled.
  f.Autorise = [](const std::string&) { return false; };
  EXPECT_FALSE(f.ApercuGL(false));
  EXPECT_EQ(Operateur->Messages.back(),
            "Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez contacter votre administrateur !");
  EXPECT_EQ(f.RadioGroupTri->ItemIndex(), 0);
  EXPECT_FALSE(f.CheckBoxGeneraux->isChecked());
  TFourchettes defaut;
  FourchettesParDefaut(defaut);
  EXPECT_EQ(f.EditRacineCptDebGeneraux->text().toStdString(), defaut[2].Deb);
  EXPECT_EQ(f.EditRacineCptFinGeneraux->text().toStdString(), defaut[2].Fin);
  for (QWidget* w : std::vector<QWidget*>{f.EditRacineCptDebGeneraux, f.EditRacineCptFinGeneraux, f.BoutonDebGeneraux,
                                          f.BoutonFinGeneraux, f.RadioButtonBorneGen, f.RadioButtonListeGen})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

  // A period astride two past exercises, typed in the date edit.
  f.MaskEditDateDeb->selectAll();
  QTest::keyClicks(f.MaskEditDateDeb, "01062023");
  f.MaskEditDateFin->selectAll();
  QTest::keyClicks(f.MaskEditDateFin, "31012024");
  EXPECT_EQ(f.MaskEditDateDeb->text(), "01/06/2023");
  EXPECT_FALSE(f.ApercuGL(false));
  EXPECT_EQ(Operateur->Messages.back(), "L'édition ne peut pas être effectuée à cheval sur deux exercices antérieurs !");

  // Left by Escape as by its closing button: the sort, the lettering and the categories are back as they start,
  // the caller's exercise forgotten.
  f.show();
  QApplication::setActiveWindow(&f);
  QTest::mouseClick(f.RadioGroupTri->Bouton(1), Qt::LeftButton);
  f.RadioGroupLettre->SetItemIndex(2);
  f.ExerciceEnCours = 3;
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.RadioGroupTri->ItemIndex(), 0);
  EXPECT_EQ(f.RadioGroupLettre->Texte(), "Oui");
  EXPECT_TRUE(f.CheckBoxClient->isChecked() && f.CheckBoxFournisseur->isChecked() && f.CheckBoxGeneraux->isChecked());
  EXPECT_EQ(f.ExerciceEnCours, 0);
}

TEST_P(FenetreGrandLivre, OptionsSelonLeModeDAcces) {
  TFormSelectionGrandLivre f;
  f.FormShow();  // what showing it does
  // The note choices follow "Avec notes comptes".
  EXPECT_FALSE(f.EditCatNote->isEnabled());
  QTest::keyClick(f.RadioGroupNote->Bouton(0), Qt::Key_Space);
  EXPECT_EQ(f.RadioGroupNote->ItemIndex(), 0);
  EXPECT_TRUE(f.EditCatNote->isEnabled() && f.EditStatNote->isEnabled());
  f.EditStatNote->setText("PTSUST;");
  QTest::keyClick(f.RadioGroupNote->Bouton(1), Qt::Key_Space);
  EXPECT_TRUE(f.EditStatNote->text().isEmpty());
  // The document names' two boxes in their group, shown in company access only here (no client-database firm).
  EXPECT_EQ(f.GroupBoxDocGED->title().toStdString(), "Avec noms des documents GED");
  EXPECT_EQ(f.CheckBoxDocAnnuel->parentWidget(), f.GroupBoxDocGED);
  EXPECT_EQ(f.CheckBoxDocPermanents->parentWidget(), f.GroupBoxDocGED);
  EXPECT_TRUE(f.GroupBoxDocGED->isHidden());
  // In company access: no documents of the lines, no note choices, no supervised-accounts choice.
  DataModuleBDDCommun().SetModeAccesClient(true);
  f.FormShow();
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_FALSE(f.GroupBoxDocGED->isHidden());
  EXPECT_TRUE(f.CheckBoxDocGedLies->isHidden());
  EXPECT_FALSE(f.CheckBoxDocGedLies->isChecked());
  EXPECT_FALSE(f.EditCatNote->isEnabled() || f.RadioGroupSupervisions->isEnabled());
}

TEST_P(FenetreGrandLivre, ApercuEtFichierTableur) {
  TFormSelectionGrandLivre f;
  f.Autorise = [](const std::string&) { return true; };
  f.DossierSurServeur = [] { return false; };
  f.ChargementParametre(false);
  std::string fichier;
  int pages = 0;
  test::QuandModal([&](QWidget* w) {
    auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
    ASSERT_NE(previsu, nullptr);
    QToolButton* csv = previsu->BoutonUtilisateur(1);
    EXPECT_FALSE(csv->isHidden());
    EXPECT_EQ(csv->toolTip(), "Export au format CSV");
    QTest::mouseClick(csv, Qt::LeftButton);
    pages = previsu->NombrePages();
    w->close();
  });
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(pages, 2);  // customers, then the general accounts on a page of their own
  ASSERT_EQ(Shell->Ouverts.size(), 1u);
  fichier = Shell->Ouverts[0];
  EXPECT_EQ(fichier, Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " Edition des Grands-Livres.csv");
  EXPECT_TRUE(std::filesystem::exists(fichier));
  EXPECT_EQ(f.FormEdition().Edition.DateDeb, "01/01/2024");
  EXPECT_EQ(f.FormEdition().Edition.Choix, ipRien);

  // The firm's filing plan names the ledger, and the recapitulation after it, from the run's bounds.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, PC_MASQUE) VALUES ('CEGL', 'GL [CPT_CLID] [DATE_FIN]')");
  f.EditRacineCptDebClient->setText("CDUPONT");
  QTest::keyClick(f.CheckBoxRecap, Qt::Key_Space);
  test::QuandModal([](QWidget* w) { w->close(); });
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  const std::string titre = f.FormEdition().Edition.QuickRepGrandLivre().ReportTitle;
  EXPECT_EQ(titre.rfind("GL CDUPONT ", 0), 0u) << titre;
  EXPECT_NE(titre.find("2024"), std::string::npos) << titre;
  EXPECT_EQ(f.FormEdition().Recap.QuickRepRecapGrandLivre().ReportTitle, "Récapitulation - " + titre);
}

// The choosers of the "..." buttons: the accounts of the category in range mode, the multi-selection in list
// mode, the cycles (a cancel puts the whole range's end back), the note statuses; the key rule of the bounds.
TEST_P(FenetreGrandLivre, ChoixDesBornesListesCyclesEtNotes) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"CMARTIN\", \"Martin\", \"C\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"FDURAND\", \"Durand\", \"F\", FALSE)");
  Sql("UPDATE COMPTE SET CPT_ACT = \"O\"");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM CYCLE");
  for (const char* c : {"A", "B"})
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('%s', 'Cycle %s', FALSE)", c, c));
  TFormSelectionGrandLivre f;
  f.ChargementParametre(false);
  f.EditRacineCptDebClient->setText("CM");
  std::vector<std::string> codes;
  test::QuandModal([&codes](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    TMemTable& t = *c->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("CPT_CODE").AsString());
    EXPECT_EQ(c->Source->DataSet()->FieldByName("CPT_CODE").AsString(), "CMARTIN");  // on the edit's text
    c->CliquerOK();
  });
  QTest::mouseClick(f.BoutonDebClient, Qt::LeftButton);
  EXPECT_EQ(codes, (std::vector<std::string>{"CDUPONT", "CMARTIN"}));
  EXPECT_EQ(f.EditRacineCptDebClient->text(), "CMARTIN");

  // A customer bound keeps its letter in front whatever is typed at its start; a general bound refuses "C" and "F".
  f.EditRacineCptFinClient->setFocus();
  f.EditRacineCptFinClient->selectAll();
  QTest::keyClicks(f.EditRacineCptFinClient, "DUP");
  EXPECT_EQ(f.EditRacineCptFinClient->text(), "CDUP");
  f.EditRacineCptFinClient->setCursorPosition(0);
  QTest::keyClicks(f.EditRacineCptFinClient, "C");
  EXPECT_EQ(f.EditRacineCptFinClient->text(), "CDUP");
  f.EditRacineCptDebGeneraux->setFocus();
  f.EditRacineCptDebGeneraux->selectAll();
  QTest::keyClicks(f.EditRacineCptDebGeneraux, "cF6");
  EXPECT_EQ(f.EditRacineCptDebGeneraux->text(), "6");

  // List mode: the memo instead of the bounds; the multi-selection's ticks become the SQL list and the memo.
  QTest::mouseClick(f.RadioButtonListeCl, Qt::LeftButton, {}, QPoint(6, f.RadioButtonListeCl->height() / 2));
  EXPECT_TRUE(f.EditRacineCptDebClient->isHidden() || !f.EditRacineCptDebClient->isVisibleTo(&f));
  EXPECT_TRUE(f.MemoCptClients->isVisibleTo(&f));
  test::QuandModal([](QWidget* w) {
    auto* s = qobject_cast<TFormSelectionCompte*>(w);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->NbLignes(), 2);
    s->SetCoche(1, true);
    QTest::mouseClick(s->BtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BoutonFinClient, Qt::LeftButton);
  EXPECT_EQ(f.SqlInClients, " ('CMARTIN') ");
  EXPECT_EQ(f.MemoCptClients->toPlainText(), "CMARTIN;");
  TEditionGrandLivre e;
  CopierSelectionGL(f.Choix(), e, false);
  EXPECT_EQ(e.TypeSelCptCl, dsListeCpt);
  EXPECT_EQ(e.SqlInClients, " ('CMARTIN') ");

  // Cycles: the chosen code; a cancel puts the range's end back.
  QTest::mouseClick(f.RadioGroupTri->Bouton(1), Qt::LeftButton);
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    c->DataSetGrille()->Last();
    c->CliquerOK();
  });
  QTest::keyClick(f.BoutonCycleDeb, Qt::Key_Space);
  EXPECT_EQ(f.MaskEditCycleDeb->text(), "B");
  f.MaskEditCycleFin->setText("A");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    c->CliquerAnnuler();
  });
  QTest::keyClick(f.BoutonCycleFin, Qt::Key_Space);
  EXPECT_EQ(f.MaskEditCycleFin->text(), "Z");

  // Note statuses: the five fixed rows; the ticked codes each followed by ";".
  int lignes = 0;
  std::string titre;
  test::QuandModal([&](QWidget* w) {
    auto* s = qobject_cast<TFormSelectionMultiEnreg*>(w);
    ASSERT_NE(s, nullptr);
    titre = s->windowTitle().toStdString();
    lignes = s->KELStringGrid->Cellules.RowCount() - 1;  // under the titles
    TCellulesGrille& g = s->KELStringGrid->Cellules;
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.Cells(1, r).rfind("PTSUS", 0) == 0) g.SetBooleans(0, r, true);
    QTest::mouseClick(s->XPBitBtnOk, Qt::LeftButton);
  });
  QTest::mouseClick(f.BoutonStatNote, Qt::LeftButton);
  EXPECT_EQ(titre, "Selection des statuts des notes");
  EXPECT_EQ(lignes, 5);
  EXPECT_EQ(f.EditStatNote->text(), "PTSUS;PTSUST;");
}

// The collaborator panel in the firm's own dossier: the platform's levels, a level's collaborators, the
// categories it leaves, and what the edition receives; a platform out of reach leaves the lists empty.
TEST_P(FenetreGrandLivre, PanneauDesCollaborateurs) {
  TFormSelectionGrandLivre f;
  EXPECT_TRUE(f.GroupBoxChoixColl->isHidden());
  f.PanneauCollaborateurs = [] { return true; };
  f.TerminologieCollaborateurs = [](TStringList& Niveaux) {
    Niveaux = {"Aucune sélection", "Associé", "Chef de mission"};
    return true;
  };
  std::vector<int> niveaux;
  f.CollaborateursNiveau = [&niveaux](int Niveau) {
    niveaux.push_back(Niveau);
    return Niveau == 0 ? TStringList{} : TStringList{"C01-Dupont-Jean", "C02-Martin-Anne"};
  };
  f.ChargementParametre(false);
  EXPECT_FALSE(f.GroupBoxChoixColl->isHidden());
  EXPECT_EQ(f.ComboBoxTypeColl->count(), 3);
  EXPECT_TRUE(f.ComboBoxNomColl->isHidden());
  EXPECT_TRUE(f.CheckBoxFournisseur->isChecked() && f.CheckBoxGeneraux->isEnabled());
  f.ComboBoxTypeColl->setFocus();
  QTest::keyClick(f.ComboBoxTypeColl, Qt::Key_Down);
  EXPECT_EQ(niveaux, (std::vector<int>{0, 1}));
  EXPECT_FALSE(f.ComboBoxNomColl->isHidden());
  EXPECT_EQ(f.ComboBoxNomColl->currentText(), "C01-Dupont-Jean");
  EXPECT_FALSE(f.CheckBoxFournisseur->isChecked() || f.CheckBoxFournisseur->isEnabled());
  EXPECT_FALSE(f.CheckBoxGeneraux->isChecked() || f.CheckBoxGeneraux->isEnabled());
  TEditionGrandLivre e;
  CopierSelectionGL(f.Choix(), e, false);
  EXPECT_TRUE(e.GestionCollabQuibGL);
  EXPECT_EQ(e.TypeCollabGL, 1);
  EXPECT_EQ(e.CodeCollabGL, "C01");
  // Back to level 0: every category again, and the edition without a portfolio.
  QTest::keyClick(f.ComboBoxTypeColl, Qt::Key_Up);
  EXPECT_TRUE(f.CheckBoxGeneraux->isChecked() && f.CheckBoxFournisseur->isEnabled());
  CopierSelectionGL(f.Choix(), e, false);
  EXPECT_FALSE(e.GestionCollabQuibGL);

  f.TerminologieCollaborateurs = [](TStringList&) { return false; };
  f.ChargementParametre(false);
  EXPECT_FALSE(f.GroupBoxChoixColl->isHidden());
  EXPECT_EQ(f.ComboBoxTypeColl->count(), 0);
}

// The state and settled icons of the note rows come from the theme's collection through the edition form: an
// open point in suspense gets its own icon, a settled one the plain note's and the settled icon.
TEST_P(FenetreGrandLivre, IconesDesNotesDansLePDF) {
  TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  struct TVidage {
    TSVGIconImageCollection& Icones;
    ~TVidage() { Icones.Vider(); }
  } vidage{icones};
  auto carre = [](const char* Couleur) {
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' fill='") +
           Couleur + "'/></svg>";
  };
  for (int i = 0; i < 406; ++i) ASSERT_TRUE(icones.Ajouter(Format("Autre%d", i), carre("#000000")));
  for (const char* c : {"#ff0000", "#00ff00", "#0000ff", "#ffff00"}) ASSERT_TRUE(icones.Ajouter(c, carre(c)));
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_REG, NC_SUS, NC_PER, NC_EXE, NC_TYP, NC_COL) VALUES "
      "(1, \"CDUPONT\", \"ouvert\", FALSE, TRUE, FALSE, 0, 0, \"\")");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_REG, NC_SUS, NC_PER, NC_EXE, NC_TYP, NC_COL) VALUES "
      "(2, \"CDUPONT\", \"termine\", TRUE, TRUE, FALSE, 0, 0, \"\")");
  TFormEditionGrandLivre f;
  TEditionGrandLivre& e = f.Edition;
  e.SelectionClient = true, e.CptClientDeb = e.CptClientFin = "CDUPONT";
  e.DateDeb = "01/01/2024", e.DateFin = "31/12/2024";
  e.ChoixNote = dsNote;
  e.Choix = ipRien;
  ASSERT_TRUE(e.ExecuterGrandLivre());
  const std::string pdf = Chemin("notes.pdf");
  ExporterQuickRepPDF(e.QuickRepGrandLivre(), pdf);
  const std::string dossier = Chemin("images");
  std::filesystem::create_directories(dossier);
  ASSERT_EQ(std::system(("pdfimages -png '" + pdf + "' '" + dossier + "/i'").c_str()), 0);
  std::multiset<std::string> couleurs;
  for (const QString& n : QDir(QString::fromStdString(dossier)).entryList({"*.png"})) {
    const QImage i(QString::fromStdString(dossier) + "/" + n);
    const QColor c = i.pixelColor(i.width() / 2, i.height() / 2);
    couleurs.insert(std::string(c.red() > 128 ? "R" : "") + (c.green() > 128 ? "V" : "") + (c.blue() > 128 ? "B" : ""));
  }
  // 407 (green) for the open point, 406 (red) and 409 (yellow) for the settled one; no permanent-note icon.
  EXPECT_EQ(couleurs, (std::multiset<std::string>{"R", "RV", "V"}));
  EXPECT_EQ(std::system(("pdftotext '" + pdf + "' - | grep -q 'Réglé'").c_str()) == 0, false);
}

// The registered edition, prepared without any window: over every account of the current exercise by default;
// in documents mode the one account of its parameter text, the window's other choices kept. The document
// preview's engine creates it by name.
TEST_P(FenetreGrandLivre, EditionEnregistreePrepareeSansFenetre) {
  TIQREditionGrandLivre iqr;
  EXPECT_EQ(iqr.Libelle(), "Compta\\Edition Grand livre");
  iqr.Preparer();
  const std::string pdf = Chemin("iqr.pdf");
  ExporterQuickRepPDF(iqr.QuickRep(), pdf);
  std::string t = test::TextePDF(pdf);
  EXPECT_NE(t.find("CDUPONT"), std::string::npos) << t;
  EXPECT_NE(t.find("706000"), std::string::npos);
  EXPECT_NE(t.find("01/01/2024"), std::string::npos);
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 2);  // customers, then the general accounts

  TEditionGrandLivre& e = FormEditionGrandLivre().Edition;
  e.DocGedLie = true;
  e.ChoixModeEdition = dsPage;
  TImpressionVRE moteur;
  moteur.SetFichierSource("*TIQREditionGrandLivre|706000");
  moteur.Charger();
  EXPECT_EQ(moteur.QRPageListVRE()->PageCount(), 1);
  EXPECT_FALSE(moteur.EtatVide());
  ExporterQuickRepPDF(e.QuickRepGrandLivre(), pdf);
  t = test::TextePDF(pdf);
  EXPECT_NE(t.find("706000"), std::string::npos) << t;
  EXPECT_EQ(t.find("CDUPONT"), std::string::npos);
  EXPECT_TRUE(e.CptClientFin.empty());
  // Without an account the register's ledger is the default one, documents mode left on or not.
  iqr.SetParam("");
  iqr.Preparer();
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 2);
}

// The documents run: the print button beside documents mode, the ledger of each account followed by the
// documents of its lines fetched from the store; a file the ledger cannot take costs an error line each, the
// account's ledger pages are still there; a store out of reach stops the run.
TEST_P(FenetreGrandLivre, EditionAvecLesDocumentsDesLignes) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"BQ\", \"Banque\", 3, \"B\")");
  for (const char* c : {"512000", "512100"}) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Banque %s\", \"G\", FALSE)", c, c));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE) VALUES (\"%s\", \"G\", \"5\")", c));
  }
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (2, \"BQ\", 2024, 4, \"E\")");
  int code = 20;
  for (const auto& [compte, ged] : {std::pair{"512000", "GED;7"}, {"512000", "GED;8"}, {"512100", "GED;9"}, {"512100", "GED;10"}}) {
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB, LE_GED) "
               "VALUES (%d, 2, %d, 9, \"%s\", 10, 0, \"Remise\", \"%s\")",
               code, code, compte, ged));
    ++code;
  }
  const std::string facture = Chemin("Facture.pdf");
  {
    QPdfWriter w(QString::fromStdString(facture));
    QPainter p(&w);
    p.drawText(100, 100, "Facture");
  }
  struct TGedTest : IDocumentsGEDGL {
    bool Connecte = true;
    std::string Facture;
    bool Connecter() override { return Connecte; }
    std::string TrouverDocument(int32_t Id) override {
      return Id == 7 ? Facture : Id == 8 ? "/ged/releve.TXT" : Id == 10 ? "/ged/scan" : std::string();
    }
  };
  bool connecte = true;
  TFormSelectionGrandLivre f;
  f.Autorise = [](const std::string&) { return true; };
  f.DossierSurServeur = [] { return false; };
  f.CreerDocumentsGED = [&] {
    auto g = std::make_unique<TGedTest>();
    g->Connecte = connecte, g->Facture = facture;
    return g;
  };
  std::vector<std::string> etats, noms, erreurs;
  int pagesGL = -1;
  bool imprime = false;
  std::string macro, fichierMacro, recalcul;
  f.SortirDocuments = [&](TPrevisualisation& P, bool Imprimer) {
    etats = P.ListeEtats(), noms = P.NomEtats(), imprime = Imprimer;
    // What a workbook gets as the preview loads it: the add-in's opening macro, run when it prints.
    auto* classeur = new TImpressionVRE;
    classeur->SetFichierSource(Chemin("Bilan.xlsx"));
    P.Moniteur().ListeImpressionVRE().Ajouter(classeur, true, true);
    P.Moniteur().SurAvantChargementEtat(P.Moniteur());
    macro = classeur->Macro, fichierMacro = classeur->FichierMacro, recalcul = classeur->MacroForcerCalculExcel;
    EXPECT_EQ(classeur->ExecutionMacro, emImpression);
    ASSERT_TRUE(P.ChargerLesEtats());
    pagesGL = P.LDescEtats(0)->QRPageListVRE()->PageCount();
  };
  f.AfficherErreurs = [&](TFormIntErreurs& E) {
    EXPECT_EQ(E.Caption, "Liste des erreurs constatées");
    erreurs = E.Liste().Lignes();
  };
  f.ChargementParametre(false);
  for (QCheckBox* c : {f.CheckBoxClient, f.CheckBoxFournisseur}) QTest::keyClick(c, Qt::Key_Space);
  f.EditRacineCptDebGeneraux->setText("512000");
  f.EditRacineCptFinGeneraux->setText("512999");
  QTest::keyClick(f.CheckBoxDocGedLies, Qt::Key_Space);
  EXPECT_TRUE(f.BoutonImprimer->isHidden());
  EXPECT_FALSE(f.XPBitBtnImprimerAvecDocGed->isHidden());
  EXPECT_EQ(f.ComboBoxModeEdition->currentText(), "Un compte par page");
  QTest::keyClick(f.XPBitBtnImprimerAvecDocGed, Qt::Key_Space);
  EXPECT_TRUE(imprime);
  EXPECT_EQ(etats, (std::vector<std::string>{"*TIQREditionGrandLivre|512000", facture, "*TIQREditionGrandLivre|512100"}));
  EXPECT_EQ(noms, (std::vector<std::string>{"512000", "Facture.pdf", "512100"}));
  EXPECT_EQ(pagesGL, 1);
  EXPECT_EQ(macro.rfind("Ouvrir;" + CodeCabinetEnCours() + ";" + CodeDossierEnCours() + ";", 0), 0u) << macro;
  EXPECT_EQ(std::filesystem::path(fichierMacro).filename(), "KELLiaison_Excel.xlam");
  EXPECT_EQ(recalcul, "CalcFull");
  EXPECT_EQ(erreurs, (std::vector<std::string>{
                         "Edition du fichier \"releve.TXT\" impossible, les documents au format \".TXT\" ne peuvent être inclus à "
                         "l'édition des grands-livres",
                         "Erreur de récupération du fichier, le fichier référencé sous le code DaaId N°9 n'existe plus dans la GED.",
                         "Edition du document \"scan\" impossible, les documents sans extension ne peuvent être inclus à l'édition "
                         "des grands-livres"}));
  EXPECT_EQ(f.FormEdition().Edition.Choix, ipImpres);
  EXPECT_EQ(f.FormEdition().Edition.ListeCodeCptDaaid, nullptr);

  // The store out of reach: no preview.
  etats.clear();
  connecte = false;
  EXPECT_FALSE(f.ApercuGL(false));
  EXPECT_TRUE(etats.empty());
}

// What the revision screens do without showing the window: an account and a lettering option preselected, the
// preview, then the defaults back; and leaving a date edit checks the date.
TEST_P(FenetreGrandLivre, SansFenetreEtSortieDesDates) {
  TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
  t.Edit();
  t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 6, 30)}));
  t.Post();
  TFormSelectionGrandLivre f;
  f.Autorise = [](const std::string&) { return true; };
  f.DossierSurServeur = [] { return false; };
  f.CptCode = "706000";
  f.ChargementParametre(true);
  f.SetAffichageLettrage(talNon);
  EXPECT_EQ(f.RadioGroupLettre->Texte(), "Non");
  f.SetAffichageLettrage(talNonSaufPartiel);  // not offered without partial lettering: the choice stays
  EXPECT_EQ(f.RadioGroupLettre->Texte(), "Non");
  int pages = 0;
  test::QuandModal([&pages](QWidget* w) {
    auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
    ASSERT_NE(previsu, nullptr);
    pages = previsu->NombrePages();
    w->close();
  });
  EXPECT_TRUE(f.ApercuGL(false));
  EXPECT_EQ(pages, 1);
  const TEditionGrandLivre& e = f.FormEdition().Edition;
  EXPECT_EQ(e.CptGenerauxDeb, "706000");
  EXPECT_FALSE(e.SelectionClient);
  EXPECT_EQ(e.ChoixLettrage, dsNon);
  f.FermetureFenetreGL(true);
  EXPECT_EQ(f.RadioGroupLettre->Texte(), "Oui");
  EXPECT_TRUE(f.CheckBoxClient->isChecked() && f.CheckBoxFournisseur->isChecked() && f.CheckBoxGeneraux->isChecked());

  auto quitter = [](QLineEdit* Edit, const char* Texte) {
    Edit->setText(Texte);
    QFocusEvent sortie(QEvent::FocusOut);
    QApplication::sendEvent(Edit, &sortie);
  };
  Operateur->Messages.clear();
  quitter(f.MaskEditDateFin, "31/13/2024");
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Date incorrecte !"});
  quitter(f.MaskEditDateFin, "30/06/2024");
  EXPECT_TRUE(f.MaskEditDateFin->font().bold());
  quitter(f.MaskEditDateFin, "31/12/2024");
  EXPECT_FALSE(f.MaskEditDateFin->font().bold());
  EXPECT_EQ(Operateur->Messages.size(), 1u);
  // A revision date on the exercise's end is no intermediate situation: that end date stays in normal type.
  t.Edit();
  t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 12, 31)}));
  t.Post();
  quitter(f.MaskEditDateFin, "31/12/2024");
  EXPECT_FALSE(f.MaskEditDateFin->font().bold());
}

}  // namespace
