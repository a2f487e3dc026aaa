// The end request of the program with windows: another process holds the update lock of a base the program
// opens; once its holder is named, the application's main loop ends.
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "data/migration/qt/FinApplicationQt.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"

namespace kel {
namespace {

class FinApplication : public TEspaceMiseAJour {};

TEST_F(FinApplication, VerrouTenuFinitLaBoucleDuProgramme) {
  EcrireStructure("D_IMMO");
  const std::string base = CreerBase("D_IMMO", 1);
  Ecrire("dossiers/1 D1/D_IMMO.UTL", "ALICE\r\n");
  // Held as a running update holds it: another open file, locked.
  const int fd = ::open(Chemin("dossiers/1 D1/D_IMMO.MAJ").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

  InstallerFinApplicationQt();
  QTimer::singleShot(0, [&] { ControlerVerrouMAJ(base); });
  // Fails the case instead of hanging it when the loop is never asked to end.
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  DefinirDemandeFinApplication(nullptr);
  ::close(fd);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("par l'utilisateur \"ALICE\"."), std::string::npos) << Messages[0];
}

}  // namespace
}  // namespace kel
