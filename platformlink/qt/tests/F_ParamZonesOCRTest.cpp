// The recognition keyword settings window offscreen on the open firm's commons: its tabs and grid, a keyword
// typed into the input box, a cancelled box, a deletion from the selected row, and the closing step run once
// whether the window is closed by "&Fermer" or Escape.
#include <QInputDialog>
#include <QTest>

#include <gtest/gtest.h>

#include "data/U_KELTable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/qt/F_ParamZonesOCR.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class TDialogueZones : public IDialogueStandard {
public:
  int Executer(const std::string& message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(message);
    return mrYes;
  }
  std::vector<std::string> Messages;
};

class FenetreParamZonesOCR : public TDossierOuvertTest {
protected:
  FenetreParamZonesOCR() {
    Sql("DELETE FROM ROXA", "DB_C_COMPTA");
    Sql("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('PIECE', 'FACTURE')", "DB_C_COMPTA");
    Sql("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('PIECE', 'NUMERO')", "DB_C_COMPTA");
    Sql("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES ('TTC', 'TOTALTTC')", "DB_C_COMPTA");
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
  }
  ~FenetreParamZonesOCR() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Answers the next input box with the text (or cancels it).
  static void Repondre(const QString& Texte, bool Ok = true) {
    test::QuandModal([Texte, Ok](QWidget* w) {
      auto* d = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->labelText(), QString::fromUtf8("Veuillez saisir le mot clé (en majuscule, sans accent)"));
      d->setTextValue(Texte);
      Ok ? d->accept() : d->reject();
    });
  }
  static QStringList Grille(TDBGrid& g) {
    QStringList r;
    for (int i = 0; i < g.model()->rowCount(); ++i) r << g.model()->index(i, 0).data().toString();
    return r;
  }
  std::shared_ptr<TDialogueZones> Dialogue = std::make_shared<TDialogueZones>();
};

TEST_F(FenetreParamZonesOCR, OngletsAjoutEtSuppression) {
  TFormParamZonesOCR f;
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Paramétrage des détections de zones pour l'OCR facture"));
  ASSERT_EQ(f.TabControl->count(), 7);
  EXPECT_EQ(f.TabControl->tabText(6), QString::fromUtf8("Séparateur"));
  EXPECT_TRUE(f.AideParametrage->toolTip().startsWith("Aide sur le paramétrage : \n\nLes mots clés"));
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.Logique().TypeEnreg(), "PIECE");
  EXPECT_EQ(Grille(*f.DBGrid), (QStringList{"FACTURE", "NUMERO"}));
  EXPECT_EQ(f.DBGrid->columnWidth(0), 405);

  f.TabControl->setCurrentIndex(3);
  EXPECT_EQ(f.Logique().TypeEnreg(), "TTC");
  EXPECT_EQ(Grille(*f.DBGrid), QStringList{"TOTALTTC"});
  Repondre("net à payer");
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Grille(*f.DBGrid), (QStringList{"NETAPAYER", "TOTALTTC"}));
  Repondre("Total TTC");
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  Repondre("ignoré", false);
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Paramètre déjà existant !"});
  EXPECT_EQ(Grille(*f.DBGrid).size(), 2);

  // The selected row is the one deleted.
  f.TabControl->setCurrentIndex(0);
  f.DBGrid->setCurrentIndex(f.DBGrid->model()->index(1, 0));
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages.back(), "Voulez-vous vraiment supprimer le mot clé \"NUMERO\" ?");
  EXPECT_EQ(Grille(*f.DBGrid), QStringList{"FACTURE"});
  EXPECT_EQ(Lignes("SELECT RO_VALEUR FROM ROXA WHERE RO_TYPE = 'PIECE'", "DB_C_COMPTA"),
            std::vector<std::string>{"FACTURE"});
  test::SauverImage(f, "F_ParamZonesOCR");
}

TEST_F(FenetreParamZonesOCR, FermeturePuisEchap) {
  // Without the client component the closing step reaches nothing and says nothing, either way out.
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'N';
  {
    TFormParamZonesOCR f;
    QTimer::singleShot(0, &f, [&f] { QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton); });
    EXPECT_EQ(f.ShowModal(), mrOk);
  }
  {
    TFormParamZonesOCR f;
    QTimer::singleShot(0, &f, [&f] { QTest::keyClick(&f, Qt::Key_Escape); });
    EXPECT_EQ(f.ShowModal(), mrCancel);
  }
  EXPECT_TRUE(Dialogue->Messages.empty());
}

}  // namespace
}  // namespace kel
