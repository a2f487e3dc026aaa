// The annual file's layout window offscreen over MODELE_DA: an empty model, the default layouts proposed
// when a box is ticked, a layout chosen in the statements folder kept by its bare name and one elsewhere by
// its full path, an intercalary box without file stored "FAUX", no change writing nothing, and a ticked
// cover page without its "Sommaire" folder giving an empty path.
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "booklet/qt/U_FormModeleDossierAnnuel.h"
#include "data/KELBdd.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The dossier with the revision application, whose commons hold MODELE_DA; the statements folder the test's own.
class ModeleDossierAnnuel : public TDossierOuvertMagasinTest {
protected:
  ModeleDossierAnnuel() : TDossierOuvertMagasinTest({aCompta, aORI}), FRepEtat(ParametrageCommun().RepEtat) {
    ParametrageCommun().RepEtat = Chemin("etats");
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE * FROM MODELE_DA");
  }
  ~ModeleDossierAnnuel() override { ParametrageCommun().RepEtat = FRepEtat; }
  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  std::string FRepEtat;
  static void Fichier(const fs::path& Chemin) {
    fs::create_directories(Chemin.parent_path());
    std::ofstream(Chemin) << "vre";
  }
  static TStringList Lignes() { return LignesModeleDA(); }
  // Shown, acted on, closed.
  static void Montrer(TFormModeleDossierAnnuel& F, const std::function<void()>& Action) {
    F.show();
    QApplication::processEvents();
    Action();
    F.BitBtnFermer->click();
  }
};

TEST_P(ModeleDossierAnnuel, ModeleVideDefautsEtEnregistrement) {
  const fs::path etats = RepertoireEtatsDA();
  Fichier(etats / "Sommaire" / "SommaireVR1.vre");
  Fichier(etats / "Sommaire" / "PageDeGarde.vre");
  Fichier(etats / "IntercalaireDA.vre");
  {
    TFormModeleDossierAnnuel f;
    f.ChargerFiche();
    EXPECT_EQ(f.Modele(), TModeleDossierAnnuel());
    EXPECT_FALSE(f.ComboBoxSommaire->isEnabled());
    for (const std::string& p : {f.PageDeGarde(), f.Sommaire(), f.Intercalaire(), f.IntercalaireGED()}) EXPECT_EQ(p, "");
    // Shown and closed without a change: nothing written, even on an empty table.
    Montrer(f, [] {});
    EXPECT_TRUE(Lignes().empty());
  }
  // MDA_INFO holds 50 characters: a short folder outside the statements folder.
  const std::string ailleurs = "/tmp/kel_da_" + std::to_string(getpid()) + "/Inter.vre";
  Fichier(ailleurs);
  {
    TFormModeleDossierAnnuel f;
    Montrer(f, [&] {
      QTest::keyClick(f.CheckBoxSommaire, Qt::Key_Space);
      EXPECT_TRUE(f.ComboBoxSommaire->isEnabled());
      EXPECT_EQ(f.ComboBoxSommaire->currentText().toStdString(), "SommaireVR1.vre");
      f.CheckBoxIntercal->click();
      EXPECT_EQ(f.EditIntercal->text().toStdString(), "IntercalaireDA.vre");
      // Chosen elsewhere: the full path; the complementary box ticked without a file.
      f.ChoisirFichier = [&](const std::string& Dossier) {
        EXPECT_EQ(Dossier, etats.string());
        return ailleurs;
      };
      f.CheckBoxIntercalDocGED->click();
      EXPECT_EQ(f.EditIntercalDocGED->text().toStdString(), "");
      f.CheckBoxPageGarde->click();
      EXPECT_EQ(f.ComboBoxPageGarde->currentText().toStdString(), "PageDeGarde.vre");
      f.BtnIntercal->click();
      EXPECT_EQ(f.EditIntercal->text().toStdString(), ailleurs);
      // Then back in the statements folder: its bare name.
      f.ChoisirFichier = [&](const std::string& Dossier) {
        EXPECT_EQ(Dossier, fs::path(ailleurs).parent_path().string());
        return (etats / "IntercalaireDA.vre").string();
      };
      f.BtnIntercal->click();
      EXPECT_EQ(f.EditIntercal->text().toStdString(), "IntercalaireDA.vre");
    });
  }
  EXPECT_EQ(Lignes(), (TStringList{"CheckBoxPageGarde=VRAI", "ComboBoxPageGarde=PageDeGarde.vre", "CheckBoxSommaire=VRAI",
                                   "ComboBoxSommaire=SommaireVR1.vre", "CheckBoxIntercal=VRAI",
                                   "EditIntercal=IntercalaireDA.vre", "CheckBoxIntercalDocGED=FAUX",
                                   "EditIntercalDocGED="}));
  // Loaded back without showing, as the annual-file builder does.
  TFormModeleDossierAnnuel lu;
  lu.ChargerFiche();
  EXPECT_EQ(lu.Sommaire(), (etats / "Sommaire" / "SommaireVR1.vre").string());
  EXPECT_EQ(lu.PageDeGarde(), (etats / "Sommaire" / "PageDeGarde.vre").string());
  EXPECT_EQ(lu.Intercalaire(), (etats / "IntercalaireDA.vre").string());
  EXPECT_EQ(lu.IntercalaireGED(), "");
  // A full path stored is returned as it stands; "TRUE" ticks too.
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE * FROM MODELE_DA");
  for (const std::string& l : TStringList{"CheckBoxIntercalDocGED=TRUE", "EditIntercalDocGED=" + ailleurs, "Inconnu=VRAI"})
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO MODELE_DA (MDA_INFO) VALUES (" + L(l) + ")");
  lu.ChargerFiche();
  EXPECT_EQ(lu.IntercalaireGED(), ailleurs);
  EXPECT_EQ(lu.Intercalaire(), "");

  // A path the column cannot hold: refused, the stored model left whole.
  const TStringList avant = Lignes();
  TModeleDossierAnnuel long_;
  long_.CocheIntercalCycle = true;
  long_.ChoixIntercalCycle = Chemin("un/dossier/assez/long/pour/ne/pas/tenir/Intercalaire.vre");
  EXPECT_THROW(EcrireModeleDA(long_), EGestion);
  EXPECT_EQ(Lignes(), avant);
  // From the window: the error, the window still open, nothing stored changed.
  TFormModeleDossierAnnuel f;
  f.show();
  QApplication::processEvents();
  f.EditIntercal->setText(QString::fromStdString(long_.ChoixIntercalCycle));
  f.CheckBoxIntercal->click();
  Messages.clear();
  f.BitBtnFermer->click();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("est trop long pour le modèle du dossier annuel !"), std::string::npos);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Lignes(), avant);
  fs::remove_all(fs::path(ailleurs).parent_path());
}

TEST_P(ModeleDossierAnnuel, SansDossierSommaire) {
  fs::remove_all(fs::path(RepertoireEtatsDA()) / "Sommaire");
  for (const char* l : {"CheckBoxPageGarde=VRAI", "ComboBoxPageGarde=PageDeGarde.vre", "CheckBoxSommaire=VRAI"})
    KELBdd::ExecuterSQL("DB_C_REVISION", std::string("INSERT INTO MODELE_DA (MDA_INFO) VALUES (") + L(l) + ")");
  TFormModeleDossierAnnuel f;
  f.ChargerFiche();
  EXPECT_EQ(f.ComboBoxPageGarde->count(), 0);
  EXPECT_TRUE(f.CheckBoxPageGarde->isChecked());
  // Not the folder followed by a separator.
  EXPECT_EQ(f.PageDeGarde(), "");
  EXPECT_EQ(f.Sommaire(), "");
}

KEL_INSTANCIER_MAGASINS(ModeleDossierAnnuel);

}  // namespace
}  // namespace kel
