// The generic interface windows offscreen on a real dossier (firm "1", dossier "D1"): the erase window's two
// groups and its refusal of a missing choice, the run window laid out from a given path, the question that
// stops the import, and a whole import through the erase window into the dossier.
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "integration/generique/qt/F_InterfGenerique.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Answers every question Yes and keeps the texts.
class TOui : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    return Boutons == mbOKSeul ? static_cast<int>(mrOk) : static_cast<int>(mrYes);
  }
  std::vector<std::string> Messages;
};

class FenetresInterfaceGenerique : public TDossierOuvertTest {
protected:
  FenetresInterfaceGenerique() : TDossierOuvertTest(true) {}
  ~FenetresInterfaceGenerique() override { KelMessageDlg::DefinirDialogue(nullptr); }

  // An entries interface of the dossier: ";" separated, journal, date, piece, account, label, debit, credit.
  static void AjouterInterfaceEcritures() {
    Sql("INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP) VALUES ('ECR', 'Ecritures', 0, 1, "
        "'P')");
    Sql("INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, IE_PIECE_POS, IE_CPT_POS, "
        "IE_INT_POS, IE_DEB_POS, IE_CRE_POS, IE_TRI) VALUES (1, 1, 2, 'JJ/MM/AAAA', 3, 4, 5, 6, 7, True)");
  }
  std::string FichierEcritures() {
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExercice(), a, m, j);
    const std::string date = Format("%.2d/%.2d/%d", j, m, a);
    return Ecrire("ecritures.csv", "AC;" + date + ";F1;601000;Achat;100,50;0\r\nAC;" + date +
                                       ";F1;401000;Achat;0;100,50\r\n");
  }

  TFormInterfGenEffacement Effacement;
};

TEST_F(FenetresInterfaceGenerique, LEffacementDemandeLesDeuxChoix) {
  EXPECT_EQ(Effacement.windowTitle(), "Effacement des données");
  EXPECT_EQ(Effacement.RadioGroupEffN->title(), " Exercice en cours (N et N+1) ");
  Effacement.Logique.ChoixAnterieurs = TEffacementGenerique::NePasEffacer;
  Effacement.Logique.AnterieursActif = false;
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(Effacement.RadioGroupEffAnterieurs->isEnabled());
    EXPECT_TRUE(Effacement.RadioEffAnterieurs[1]->isChecked());
    EXPECT_FALSE(Effacement.RadioEffN[0]->isChecked() || Effacement.RadioEffN[1]->isChecked());
    QTest::mouseClick(Effacement.BitBtnContinuer, Qt::LeftButton);  // no choice for N: the window stays
    EXPECT_TRUE(Effacement.isVisible());
    Effacement.RadioEffN[1]->setChecked(true);
    test::SauverImage(Effacement, "FormInterfGenEffacement");
    QTest::mouseClick(Effacement.BitBtnContinuer, Qt::LeftButton);
  });
  EXPECT_EQ(Effacement.ShowModal(), mrOk);
  EXPECT_EQ(Messages, std::vector<std::string>{TEffacementGenerique::MessageParametres});
  EXPECT_TRUE(Effacement.Logique.RienEffacer());
}

TEST_F(FenetresInterfaceGenerique, SansInterfaceLaFenetreNeSAffichePas) {
  TFormInterfGeneriqueExec f(Effacement);
  EXPECT_EQ(f.AfficherFeuille(Chemin("x.txt")), mrCancel);
  EXPECT_EQ(Messages, std::vector<std::string>{TInterfaceGeneriqueExec::MessageAucuneInterface});
}

// Under a sink the import question is never answered Yes: nothing is converted, the window stays open and
// "&Fermer" (its cancel key) closes it with OK.
TEST_F(FenetresInterfaceGenerique, UnCheminDonneEtLaQuestionSansReponse) {
  AjouterInterfaceEcritures();
  const std::string fichier = FichierEcritures();
  TFormInterfGeneriqueExec f(Effacement);
  EXPECT_EQ(f.windowTitle(), "Interface générique");
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.EditFichierBalance->text().toStdString(), fichier);
    EXPECT_EQ(f.EditFichierJournaux->text().toStdString(), fichier);
    EXPECT_EQ(f.PageControlFichiers->currentWidget(), f.TabSheetJournaux);
    EXPECT_EQ(f.LabelNomInterface->text(), "Ecritures");
    EXPECT_EQ(f.LabelCommentaire->toolTip(), "Aucun commentaire sur cet import");
    EXPECT_EQ(f.CheckBoxLongueurJournaux->toolTip().toStdString(), TFormInterfGeneriqueExec::HintLongueur());
    test::SauverImage(f, "FormInterfGeneriqueExec");
    // The reprise date's mask shows blanks where nothing is typed.
    f.MaskEditDateReprise->clear();
    EXPECT_EQ(f.MaskEditDateReprise->displayText(), "  /  /    ");
    QTest::mouseClick(f.BitBtnImporter, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);  // "&Fermer"
  });
  EXPECT_EQ(f.AfficherFeuille(fichier), mrOk);
  EXPECT_EQ(Messages, std::vector<std::string>{TInterfaceGeneriqueExec::MessageConfirmation});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
}

// "..." opens the record chooser over the interfaces, its search typed in upper case; the one found and kept
// becomes the window's interface.
TEST_F(FenetresInterfaceGenerique, ChoixDUneAutreInterfaceParSonCode) {
  AjouterInterfaceEcritures();
  Sql("INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_TYPE_SEP) VALUES ('VEN2', 'Ventes', 0, 2, 'P')");
  Sql("INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, IE_PIECE_POS, IE_CPT_POS, "
      "IE_INT_POS, IE_DEB_POS, IE_CRE_POS, IE_TRI) VALUES (2, 1, 2, 'JJ/MM/AAAA', 3, 4, 5, 6, 7, True)");
  const std::string fichier = FichierEcritures();
  // The chooser runs modal as the program runs it.
  InstallerExecuteurModalQt();
  struct TSansExecuteur {
    ~TSansExecuteur() { KELModal::DefinirExecuteur(nullptr); }
  } sansExecuteur;
  TFormInterfGeneriqueExec f(Effacement);
  std::string titre, rubrique, tape;
  QStringList colonnes;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.LabelNomInterface->text(), "Ecritures");
    test::QuandModal([&](QWidget* w) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(choix, nullptr);
      titre = choix->windowTitle().toStdString();
      rubrique = choix->GroupBoxNomChamp->title().toStdString();
      for (int i = 0; i < choix->DBGrid->model()->columnCount(); ++i)
        colonnes << choix->DBGrid->model()->headerData(i, Qt::Horizontal).toString();
      ASSERT_TRUE(test::DonnerFocus(choix->EditIdent));
      choix->EditIdent->selectAll();
      QTest::keyClicks(choix->EditIdent, "ven");
      tape = choix->EditIdent->text().toStdString();
      EXPECT_EQ(choix->DataSetGrille()->FieldByName("INT_CODE").AsString(), "VEN2");
      QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.XPBitBtnSelectInterface, Qt::LeftButton);
    EXPECT_EQ(f.LabelNomInterface->text(), "Ventes");
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  EXPECT_EQ(f.AfficherFeuille(fichier), mrOk);
  EXPECT_EQ(titre, "Sélection");
  EXPECT_EQ(rubrique, "Code");
  EXPECT_EQ(tape, "VEN");
  EXPECT_EQ(colonnes.join("|").toStdString(), "Code|Libellé|Origine");
}

TEST_F(FenetresInterfaceGenerique, UnImportParLaFenetreDEffacement) {
  AjouterInterfaceEcritures();
  const std::string fichier = FichierEcritures();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto oui = std::make_shared<TOui>();
  KelMessageDlg::DefinirDialogue(oui);
  TFormInterfGeneriqueExec f(Effacement);
  test::QuandModal([&](QWidget*) {
    // The erase window comes next: "Ne pas effacer" for N (the prior exercises are set and disabled).
    test::QuandModal([&](QWidget* w) {
      EXPECT_EQ(w, &Effacement);
      Effacement.RadioEffN[1]->setChecked(true);
      QTest::mouseClick(Effacement.BitBtnContinuer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnImporter, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(fichier), mrOk);
  EXPECT_EQ(oui->Messages.front(), TInterfaceGeneriqueExec::MessageConfirmation);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace kel
