// The new-environment dialog offscreen, typed with QTest keys: the checks in their order with the focus on the
// failing field, the program-specific folder shown locked and not checked.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/tests/OutilsDossierTest.h"
#include "dossier/admin/qt/F_AjoutEnvironnement.h"

using namespace kel;

namespace {

class AjoutEnvironnement : public TEspaceTest {
protected:
  // Shows the dialog, lets Saisir type into it, presses "&Ok" and closes it if it stays open.
  int Executer(TFormAjoutEnvironnement& f, const std::function<void()>& Saisir) {
    QTimer::singleShot(0, [&] {
      Saisir();
      QTest::mouseClick(f.BtnOk, Qt::LeftButton);
      if (f.isVisible()) {
        Focus = f.focusWidget();
        f.reject();
      }
    });
    return f.ShowModal();
  }
  QWidget* Focus = nullptr;
};

TEST_F(AjoutEnvironnement, ControlesDansLeurOrdre) {
  TFormAjoutEnvironnement f;
  f.show();
  EXPECT_EQ(Executer(f, [&] { QTest::keyClicks(f.EditNom, "Recette"); }), QDialog::Rejected);
  EXPECT_EQ(Messages, std::vector<std::string>{"Tous les champs doivent être renseignés !"});
  EXPECT_EQ(Focus, f.EditRacine);

  Messages.clear();
  EXPECT_EQ(Executer(f, [&] {
              QTest::keyClicks(f.EditNom, "Recette");
              QTest::keyClicks(f.EditRacine, "Donnees");
            }),
            QDialog::Rejected);
  EXPECT_EQ(Messages, std::vector<std::string>{"Le chemin spécifié n'est pas valide (Donnees) !"});
  EXPECT_EQ(Focus, f.EditRacine);

  Messages.clear();
  EXPECT_EQ(Executer(f, [&] {
              EXPECT_EQ(f.EditNom->text(), "");  // emptied at each showing
              QTest::keyClicks(f.EditNom, "Recette");
              QTest::keyClicks(f.EditRacine, "/srv/donnees");
              QTest::keyClicks(f.EditProgrammes, "/opt/exe");
            }),
            QDialog::Accepted);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(f.RacineDonnees(), "/srv/donnees");
}

TEST_F(AjoutEnvironnement, RepertoireSpecifiqueNonControle) {
  TFormAjoutEnvironnement f;
  f.EstRepSpecProgrammesAffiche = true;
  EXPECT_EQ(Executer(f, [&] {
              QTest::keyClicks(f.EditNom, "Recette");
              QTest::keyClicks(f.EditRacine, "/srv");
            }),
            QDialog::Accepted);
  EXPECT_FALSE(f.EditProgrammes->isEnabled());
  EXPECT_EQ(f.LabelProgrammes->text().toStdString(), "Répertoire spécifique des programmes");
}

}  // namespace
