// The program's application object: what a slot or an event handler raises reaches the handler of unhandled
// exceptions, the stack line first, then the database-opening message or the unexpected-error report, and the
// program goes on.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <stdexcept>

#include "data/memtable/DataSetTypes.h"
#include "dossier/U_ExceptionsNonGerees.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELException.h"

using namespace kel;

namespace {

class ApplicationKEL : public TEspaceTest {};

// A field whose key handler fails.
class TChampEnErreur : public QLineEdit {
protected:
  void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("Touche refusée"); }
};

TEST_F(ApplicationKEL, LesExceptionsDesSlotsEtDesEvenementsVontAuGestionnaire) {
  // The application installed the handler when it was made.
  ASSERT_NE(dynamic_cast<TExceptionsNonGerees*>(TCustomExceptionsNonGerees::GetInstance()), nullptr);
  EXPECT_TRUE(InterceptionExceptionsActive());
  const std::string modele =
      "Une erreur est survenue lors de l'ouverture de la base de donnée %s. \r\nMerci de faire une analyse %s "
      "depuis l'onglet Outils > Utilitaires > Analyse.\r\nSi le problème persiste, veuillez contacter l'assistance.";
  QPushButton bouton("OK");
  TChampEnErreur champ;
  bouton.show();
  champ.show();
  std::function<void()> clic;
  QObject::connect(&bouton, &QPushButton::clicked, [&clic] { clic(); });
  struct TCas {
    const char* Source;
    std::function<void()> Agir;  // what the user does, the failure raised where the source says
    std::string Message;         // what the user is shown, empty for nothing
  };
  // The button pressed with the space bar (a mouse event left by an exception leaves some of Qt's copy of it
  // unfreed, which the leak checker would report).
  const auto cliquer = [&](std::function<void()> f) {
    return [&, f] {
      clic = f;
      QTest::keyClick(&bouton, Qt::Key_Space);
    };
  };
  const TCas cas[] = {
      {"slot d'un bouton", cliquer([] { throw EDatabaseError("Format de base D_COMPTA non reconnu"); }),
       Format(modele.c_str(), "du dossier", "du dossier")},
      {"minuterie de la boucle d'événements",
       [] { QTimer::singleShot(0, [] { throw EDatabaseError("Format de base C_COMMUN non reconnu"); }); },
       Format(modele.c_str(), "des communs", "des communs")},
      {"touche", [&champ] { QTest::keyClick(&champ, Qt::Key_A); }, "Erreur d'application : \"Touche refusée\""},
      {"exception d'un autre type", cliquer([] { throw 42; }),
       "Erreur d'application : \"Exception non gérée d'un type inconnu\""},
      {"abandon silencieux", cliquer([] { throw EAbort("Abandon"); }), ""},
  };
  size_t lignesPile = 0;
  for (const TCas& c : cas) {
    Messages.clear();
    c.Agir();
    if (c.Message.empty()) {
      EXPECT_TRUE(Messages.empty()) << c.Source;
      EXPECT_EQ(Compter(Rapport(), "Pile d'appel : $BASE="), lignesPile) << c.Source;
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.empty(); }, 20000)) << c.Source;
    ASSERT_EQ(Messages.size(), 1u) << c.Source;
    EXPECT_EQ(Messages[0], c.Message) << c.Source;
    // The stack line, written before either branch.
    EXPECT_EQ(Compter(Rapport(), "Pile d'appel : $BASE="), ++lignesPile) << c.Source;
  }
  // The program went on: the button still answers.
  bool clique = false;
  clic = [&clique] { clique = true; };
  QTest::keyClick(&bouton, Qt::Key_Space);
  EXPECT_TRUE(clique);
}

// The report of a failure in a field of a form describes the field, the form that owns it and the form's active
// control.
TEST_F(ApplicationKEL, LeRapportDecritLeChampSaFicheEtSonControleActif) {
  QWidget fiche;
  fiche.setObjectName("FormSaisie");
  auto* libelle = new QLineEdit(&fiche);
  libelle->setObjectName("EditLibelle");
  auto* montant = new TChampEnErreur;
  montant->setParent(&fiche);
  montant->setObjectName("EditMontant");
  auto* disposition = new QVBoxLayout(&fiche);
  disposition->addWidget(libelle);
  disposition->addWidget(montant);
  fiche.show();
  fiche.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fiche));
  montant->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return montant->hasFocus(); }));
  QTest::keyClick(montant, Qt::Key_5);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.empty(); }));
  EXPECT_EQ(Messages[0], "Erreur d'application : \"Touche refusée\"");
  const std::string contexte = Lire(KELChemin::GetCheminTempUtilisateur() + "/erreurapplication.log");
  EXPECT_NE(contexte.find("\r\nSender = EditMontant: QLineEdit\r\nSender.Owner = FormSaisie: QWidget\r\n"
                          "Sender.Owner.ActiveControl = EditMontant: QLineEdit\r\n"),
            std::string::npos)
      << contexte;
}

}  // namespace
