// The general ledger's selection window offscreen on a small dossier: its starting choices and preselections,
// the sort by cycles and the categories it enables, a right refused and what the window falls back to, and a
// preview whose "Export au format CSV" button writes the spreadsheet file on the desktop.
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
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
  // Without the right, the run is refused and the window falls back to the sort by accounts.
  f.Autorise = [](const std::string&) { return false; };
  EXPECT_FALSE(f.ApercuGL(false));
  EXPECT_EQ(Operateur->Messages.back(),
            "Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez contacter votre administrateur !");
  EXPECT_EQ(f.RadioGroupTri->ItemIndex(), 0);
  EXPECT_FALSE(f.CheckBoxGeneraux->isChecked());

  // A period astride two past exercises, typed in the date edit.
  f.MaskEditDateDeb->selectAll();
  QTest::keyClicks(f.MaskEditDateDeb, "01062023");
  f.MaskEditDateFin->selectAll();
  QTest::keyClicks(f.MaskEditDateFin, "31012024");
  EXPECT_EQ(f.MaskEditDateDeb->text(), "01/06/2023");
  EXPECT_FALSE(f.ApercuGL(false));
  EXPECT_EQ(Operateur->Messages.back(), "L'édition ne peut pas être effectuée à cheval sur deux exercices antérieurs !");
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
  // In company access: no documents of the lines, no note choices, no supervised-accounts choice.
  DataModuleBDDCommun().SetModeAccesClient(true);
  f.FormShow();
  DataModuleBDDCommun().SetModeAccesClient(false);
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
}

}  // namespace
