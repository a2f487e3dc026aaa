// The recovery window offscreen, with a stand-in "VORASTIN.exe" in the program folder that writes its
// arguments one a line: the dates typed, the dossier and the file passed as separate arguments; an incomplete
// date keeps the button disabled; a missing or running program is refused with the window kept open.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payroll/qt/F_RecuperationROREvuv.h"

namespace kel {
namespace {

class FenetreRecuperationROREvuv : public TEspaceTest {
protected:
  FenetreRecuperationROREvuv() : FAvant(DataModuleBDDCommun().EnregDossier()), FCabinet(DataModuleBDDCommun().EnregCabinet()) {
    InstallerExecuteurModalQt();
    DataModuleBDDCommun().EnregCabinet().CAB_CODE = "1";
    DataModuleBDDCommun().EnregDossier().DOS_CODE = "D 1";
    ParametrageCommun().RepProgramme = Chemin("prog");
    ParametrageCommun().RepCompta = Chemin("compta");
  }
  ~FenetreRecuperationROREvuv() override {
    test::RetirerFenetresQt();
    DataModuleBDDCommun().EnregDossier() = FAvant;
    DataModuleBDDCommun().EnregCabinet() = FCabinet;
  }
  // The stand-in: its arguments into "arguments.txt".
  void Programme() {
    const std::string p = Ecrire("prog/VORASTIN.exe", "#!/bin/sh\nfor a in \"$@\"; do "
                                                      "printf '%s\\n' \"$a\"; done > '" + Chemin("arguments.txt") + "'\n");
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
  }
  static void Taper(QLineEdit* Edit, const char* Texte) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Texte);
  }

private:
  TEnregDossier FAvant;
  TEnregCabinet FCabinet;
};

TEST_F(FenetreRecuperationROREvuv, DatesEtArgumentsDuProgramme) {
  Programme();
  TFormRecuperationROREvuv f;
  EXPECT_EQ(f.windowTitle().toStdString(), "Récupération ORIs salaire");
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    EXPECT_FALSE(f.BtnRecuperer->isEnabled());
    Taper(f.EditDateDebut, "01042024");
    Taper(f.EditDateFin, "310325");
    EXPECT_FALSE(f.BtnRecuperer->isEnabled());
    QTest::keyClick(f.BtnRecuperer, Qt::Key_Return);
    EXPECT_FALSE(std::filesystem::exists(Chemin("arguments.txt")));
    Taper(f.EditDateFin, "31132025");
    EXPECT_FALSE(f.BtnRecuperer->isEnabled());
    Taper(f.EditDateFin, "31032025");
    EXPECT_TRUE(f.BtnRecuperer->isEnabled());
    QTest::mouseClick(f.BtnRecuperer, Qt::LeftButton);
  });
  EXPECT_EQ(ExecuterModal(f), mrOk);
  EXPECT_EQ(Lire(Chemin("arguments.txt")), "/DATEDEB=20240401\n/DATEFIN=20250331\n/DOSSIER=D 1\n/FICHIER=" +
                                               Chemin("compta") + "/1D 1/D 1_ROREVUV.csv\n");
  // The report shows the command line as run, the program and the file in double quotes.
  EXPECT_NE(Rapport().find("Exécution de \"" + Chemin("prog/VORASTIN.exe") + "\" /DATEDEB=20240401 /DATEFIN=20250331 /DOSSIER=D 1 "
                           "/FICHIER=\"" + Chemin("compta") + "/1D 1/D 1_ROREVUV.csv\""),
            std::string::npos)
      << Rapport();
  EXPECT_TRUE(Messages.empty());
}

// A start after the end is passed on as it is.
TEST_F(FenetreRecuperationROREvuv, DebutApresLaFin) {
  Programme();
  TFormRecuperationROREvuv f;
  test::QuandModal([&](QWidget*) {
    Taper(f.EditDateDebut, "01052025");
    Taper(f.EditDateFin, "01012024");
    QTest::mouseClick(f.BtnRecuperer, Qt::LeftButton);
  });
  EXPECT_EQ(ExecuterModal(f), mrOk);
  EXPECT_EQ(Lire(Chemin("arguments.txt")).substr(0, 36), "/DATEDEB=20250501\n/DATEFIN=20240101\n");
}

TEST_F(FenetreRecuperationROREvuv, ProgrammeAbsentOuDejaLance) {
  const auto essai = [&] {
    Messages.clear();
    TFormRecuperationROREvuv f;
    bool ouverte = false;
    test::QuandModal([&](QWidget*) {
      Taper(f.EditDateDebut, "01042024");
      Taper(f.EditDateFin, "31032025");
      EXPECT_TRUE(f.BtnRecuperer->isEnabled());
      QTest::mouseClick(f.BtnRecuperer, Qt::LeftButton);
      ouverte = f.isVisible();
      f.BtnAnnuler->click();
    });
    EXPECT_EQ(ExecuterModal(f), mrCancel);
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(Messages, std::vector<std::string>{"Programme non trouvé ou déjà en cours d'exécution !"});
  };
  essai();
  // Running: a program of that name (the process list names the executable, not a script's).
  const std::string programme = Chemin("prog/VORASTIN.exe");
  std::filesystem::copy_file("/bin/sleep", programme);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(programme.c_str(), programme.c_str(), "60", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 200 && !KELSysteme::EstProcessusActif("VORASTIN.exe"); ++i) QTest::qWait(10);
  essai();
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(Rapport().find("Exécution de"), std::string::npos);
}

}  // namespace
}  // namespace kel
