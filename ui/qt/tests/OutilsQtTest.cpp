// The window tests' helpers on a busy machine: the focus given to a window shown late is awaited (its window made
// active); a modal window that opens after the wait has ended, that its answer left open, or that opens during an
// answer and is answered by nobody fails the case and is closed, so that the case never sits in its modal loop.
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ui/qt/TFormAttente.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// A dialog with two fields, opened modal; Ouvrir returns once its loop has ended.
struct TDialogueDeuxChamps {
  QDialog Dialogue;
  QLineEdit* Premier = new QLineEdit(&Dialogue);
  QLineEdit* Second = new QLineEdit(&Dialogue);
  TDialogueDeuxChamps() {
    auto* disposition = new QVBoxLayout(&Dialogue);
    disposition->addWidget(Premier);
    disposition->addWidget(Second);
  }
};

// The command under test shows its window while the machine is busy: the answer gives the focus with DonnerFocus,
// which waits for the window to be active, and Tab then moves it where a user's would go.
TEST(OutilsQt, DonnerFocusDansUneFenetreModaleOuverteSurUneMachineChargee) {
  TDialogueDeuxChamps d;
  bool donne = false, premier = false, second = false;
  test::QuandModal([&](QWidget*) {
    donne = test::DonnerFocus(d.Premier);
    premier = d.Premier->hasFocus();
    QTest::keyClick(d.Premier, Qt::Key_Tab);
    second = d.Second->hasFocus();
    d.Dialogue.accept();
  });
  // The busy machine, played: the poll is due before the window is shown (this is no wait for anything).
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(d.Dialogue.exec(), QDialog::Accepted);
  EXPECT_TRUE(donne);
  EXPECT_TRUE(premier);
  EXPECT_TRUE(second);
}

// A window opened after the wait's time has run out: the case fails, and the window is closed instead of holding
// the run in its modal loop.
TEST(OutilsQt, UneFenetreOuverteApresLAttenteFaitEchouerLeCasEtEstFermee) {
  const auto duree = test::detail::DureeAttenteModale();
  test::detail::DureeAttenteModale() = std::chrono::milliseconds(200);
  bool repondue = false, finie = false, fermeeParLaGarde = false;
  int resultat = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        test::QuandModal([&](QWidget* w) {
          repondue = true;
          w->close();
        });
        QTimer::singleShot(600, [&] {
          QDialog d;
          // Had nobody closed it, the case would sit here: the test closes it itself after a while and says so.
          QTimer::singleShot(20000, &d, [&] {
            fermeeParLaGarde = true;
            d.reject();
          });
          resultat = d.exec();
          finie = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return finie; }, 30000));
      },
      "QuandModal : aucune fenêtre modale attendue");
  test::detail::DureeAttenteModale() = duree;
  EXPECT_FALSE(repondue);
  EXPECT_FALSE(fermeeParLaGarde);
  EXPECT_EQ(resultat, QDialog::Rejected);
}

// An answer that leaves its window open (a click the window refused): the case fails and the window is closed.
TEST(OutilsQt, UneFenetreLaisseeOuverteParSaReponseFaitEchouerLeCasEtEstFermee) {
  const auto duree = test::detail::DureeAttenteModale();
  test::detail::DureeAttenteModale() = std::chrono::milliseconds(200);
  bool repondue = false, fermeeParLaGarde = false;
  int resultat = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        QDialog d;
        test::QuandModal([&](QWidget*) { repondue = true; });
        QTimer::singleShot(20000, &d, [&] {
          fermeeParLaGarde = true;
          d.reject();
        });
        resultat = d.exec();
      },
      "fenêtre modale restée ouverte après sa réponse");
  test::detail::DureeAttenteModale() = duree;
  EXPECT_TRUE(repondue);
  EXPECT_FALSE(fermeeParLaGarde);
  EXPECT_EQ(resultat, QDialog::Rejected);
}

// An answer whose click opens one more window than the case awaits: that window fails the case and is closed, and
// the answer goes on.
TEST(OutilsQt, UneFenetreSansReponsePendantUneReponseFaitEchouerLeCasEtEstFermee) {
  const auto duree = test::detail::DureeAttenteModale();
  test::detail::DureeAttenteModale() = std::chrono::milliseconds(200);
  bool fermeeParLaGarde = false;
  int interieur = -1, exterieur = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        QDialog d;
        test::QuandModal([&](QWidget*) {
          QDialog autre;
          QTimer::singleShot(20000, &autre, [&] {
            fermeeParLaGarde = true;
            autre.reject();
          });
          interieur = autre.exec();
          d.accept();
        });
        exterieur = d.exec();
      },
      "fenêtre modale sans réponse pendant une réponse");
  test::detail::DureeAttenteModale() = duree;
  EXPECT_FALSE(fermeeParLaGarde);
  EXPECT_EQ(interieur, QDialog::Rejected);
  EXPECT_EQ(exterieur, QDialog::Accepted);
}

// The focus given to a field of a window shown late is awaited, the window made active first.
TEST(OutilsQt, DonnerFocusAttendLaFenetreActive) {
  TDialogueDeuxChamps d;
  d.Dialogue.show();
  ASSERT_TRUE(test::DonnerFocus(d.Second));
  EXPECT_TRUE(d.Second->hasFocus());
  QTest::keyClick(d.Second, Qt::Key_Backtab);
  EXPECT_TRUE(test::AttendreFocus(d.Premier));
}

// A modal window nobody waits for (the answer meant for it was spent on a window shown before it): the program's
// watch fails the case and ends it, instead of the run sitting in its loop.
TEST(OutilsQt, UneFenetreQuePersonneNAttendFaitEchouerLeCasEtEstFermee) {
  const auto duree = test::detail::DureeAttenteModale();
  test::detail::DureeAttenteModale() = std::chrono::milliseconds(200);
  bool fermeeParLaGarde = false;
  int resultat = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        QDialog d;
        QTimer::singleShot(20000, &d, [&] {
          fermeeParLaGarde = true;
          d.reject();
        });
        resultat = d.exec();
      },
      "fenêtre modale restée sans réponse, fermée");
  test::detail::DureeAttenteModale() = duree;
  EXPECT_FALSE(fermeeParLaGarde);
  EXPECT_EQ(resultat, QDialog::Rejected);
}

// A command that works in the framework's wait window before it opens the window the case awaits: the wait window,
// modal while its work lets the event loop run, is passed over and the answer goes to the awaited window.
TEST(OutilsQt, LaFenetreDAttenteNEstPasLaFenetreAttendue) {
  InstallerFormAttenteQt();
  struct TRetirer {
    ~TRetirer() { TAttente::DefinirFabrique(nullptr); }
  } retirer;
  std::vector<std::string> vues;
  test::QuandModal([&](QWidget* w) {
    vues.push_back(w->metaObject()->className());
    if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && !w->inherits("kel::TFormAttente")) d->accept();
  });
  bool modaleDansLeTravail = false;
  TAttente attente;
  attente.SurTraitement = [&](TAttente*) {
    modaleDansLeTravail = QApplication::activeModalWidget() != nullptr &&
                          QApplication::activeModalWidget()->inherits("kel::TFormAttente");
    // The work lets the events run until a timer armed now has fired: the poll, due sooner, runs meanwhile.
    bool passe = false;
    QTimer::singleShot(30, [&passe] { passe = true; });
    ASSERT_TRUE(QTest::qWaitFor([&passe] { return passe; }, test::DureeAttenteFocusMs));
  };
  attente.Executer();
  EXPECT_TRUE(modaleDansLeTravail);
  QDialog d;
  d.setObjectName("Attendue");
  // An answer given to the wait window instead leaves nothing to answer this one: it is not opened then.
  const int resultat = vues.empty() ? d.exec() : -1;
  EXPECT_EQ(vues, std::vector<std::string>{"QDialog"});
  EXPECT_EQ(resultat, QDialog::Accepted);
}

}  // namespace
}  // namespace kel
