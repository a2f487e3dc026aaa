// The dossier password question of a program with windows: the masked box the windows' framework installs,
// asked again after a wrong password and accepted once the password is typed in any case.
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/SecuriteDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class SaisieMotDePasseQt : public TDossierOuvertTest {
protected:
  SaisieMotDePasseQt() {
    InstallerFenetresQt();
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  ~SaisieMotDePasseQt() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    DefinirSaisieMotDePasse(nullptr);
    OublierMotsDePasseSaisis();
  }

  // Types Texte into the password box shown next and accepts it, noting what the box showed.
  void Repondre(const std::string& Texte) {
    test::QuandModal([this, Texte](QWidget* w) {
      auto* boite = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(boite, nullptr);
      auto* edit = boite->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      Vu.push_back(boite->windowTitle().toStdString() + " | " + boite->labelText().toStdString() + " | " +
                   std::to_string(edit->maxLength()) + (edit->echoMode() == QLineEdit::Password ? " masqué" : " en clair"));
      QTest::keyClicks(edit, QString::fromStdString(Texte));
      boite->accept();
      if (!Suivantes.empty()) {
        const std::string suivante = Suivantes.front();
        Suivantes.erase(Suivantes.begin());
        Repondre(suivante);
      }
    });
  }

  std::vector<std::string> Messages, Vu, Suivantes;
};

TEST_F(SaisieMotDePasseQt, LeMotDePasseDuDossierSeTapeDansUneBoiteMasquee) {
  Sql("UPDATE DOSSIER SET DOS_MDP = '" + BrouillerMotDePasse("SECRET", CleMotDePasseDossier, false) +
          "' WHERE DOS_CODE = 'D1'",
      "DB_C_COMMUN");
  Suivantes = {" secret "};
  Repondre("autre");
  EXPECT_TRUE(SaisirMDPDossier(CodeCabinetEnCours(), "D1"));
  const std::string titre = "Dossier : \"D1\" " + NomDossierCode(CodeCabinetEnCours(), "D1");
  EXPECT_EQ(Vu, (std::vector<std::string>{titre + " | Veuillez saisir le mot de passe du dossier | 255 masqué",
                                          titre + " | Veuillez saisir le mot de passe du dossier | 255 masqué"}));
  EXPECT_EQ(Messages, std::vector<std::string>{"Mot de passe incorrect !  3 essais maximum !"});

  // Cancelled: refused at once.
  OublierMotsDePasseSaisis();
  test::QuandModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  EXPECT_FALSE(SaisirMDPDossier(CodeCabinetEnCours(), "D1"));
}

}  // namespace
}  // namespace kel
