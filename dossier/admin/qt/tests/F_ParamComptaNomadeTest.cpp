// The read-only window of a directory set: every field read-only with the set's value, the document-management
// choice disabled on the suite's store for ProgrammeGed 2, the file field's caption, "&Fermer".
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/U_EnvironnementKELRepertoires.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/admin/qt/F_ParamComptaNomade.h"

using namespace kel;

TEST(ParamComptaNomade, JeuEnLectureSeule) {
  TConfigRep c;
  c.WinCommun = "/srv/commun";
  c.DocoraBase = "quib_client";
  c.ProgrammeGed = 2;
  TFormParamComptaNomade f(c);
  EXPECT_EQ(f.windowTitle().toStdString(), "Paramètres de connexion");
  ASSERT_EQ(f.Champs.size(), 11u);
  for (const auto& [libelle, edit] : f.Champs) EXPECT_TRUE(edit->isReadOnly()) << libelle;
  EXPECT_EQ(f.Champs.at("Communs")->text().toStdString(), "/srv/commun");
  EXPECT_EQ(f.Champs.at("Nom de la base Praxova")->text().toStdString(), "quib_client");
  EXPECT_EQ(f.ComboGED->currentText().toStdString(), "KEL GED");
  EXPECT_FALSE(f.ComboGED->isEnabled());
  EXPECT_EQ(f.LabelFichier->text().toStdString(),
            NomApplication().empty() ? "Fichier de connexion" : "Fichier de configuration");
  QTimer::singleShot(0, [&] { QTest::mouseClick(f.BtnFermer, Qt::LeftButton); });
  EXPECT_EQ(f.exec(), QDialog::Accepted);
}
