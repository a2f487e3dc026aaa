// The connected-users window on commons made from their structure file: what the update runner shows when
// a firm base is held, the sort by column title, the load-balancing mode and an empty list.
#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAProposDetailsConnexions.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

// Creates a commons base from its structure, stores three sessions in it and checks the window
// that lists them. The fixture works on the program-wide data module, so its destructor has to
// undo what the constructor and the tests changed there. One test reaches the window through the
// failed-update call and checks it inside a modal callback; the others show it directly as a local
// object. Colonne and Titres flatten the grid into one string, so a whole column or header row is
// compared at once.
class FenetreDetailsConnexions : public TEspaceMiseAJour {
protected:
  FenetreDetailsConnexions() : Commun(DataModuleBDDCommun().DatabaseC_COMMUN()) {
    EcrireStructure("C_COMMUN");
    InitBDD(&Commun, CreerBase("C_COMMUN", 1), false);
    // The logins are inserted in alphabetical order, but the dates run carole 1 May, alice 2 May,
    // bob 3 May, so a sort by date visibly moves the rows. Two sessions carry C and one carries P,
    // which makes a filter by program visible too.
    for (const char* ligne : {"\"PC1@alice\", \"C\", DATESERIAL(2024,5,2) + TIMESERIAL(8,30,0)",
                              "\"PC2@bob\", \"P\", DATESERIAL(2024,5,3) + TIMESERIAL(9,0,5)",
                              "\"PC3@carole\", \"C\", DATESERIAL(2024,5,1) + TIMESERIAL(17,45,0)"})
      KELBdd::ExecuterSQL(Commun, std::string("INSERT INTO UTILISATEUR (UTI_CODE, UTI_APPLI, UTI_DATE_HEURE) VALUES (") +
                                      ligne + ")");
    InstallerExecuteurModalQt();
    InstallerFenetreDetailsConnexionsQt();
  }
  // Commun is a reference into the data module and outlives the fixture, so it is closed here,
  // after the forms and windows are gone. The load-balancing flag goes back to false, or a later
  // test would start in that mode.
  ~FenetreDetailsConnexions() override {
    LibererCreerFiches();
    test::RetirerFenetresQt();
    Commun.Close();
    DataModuleBDDCommun().SetGestionLoadBalancing(false);
  }
  // Joins the cells from top to bottom with a bar between them, so an empty grid gives an empty
  // string. Each row must hold an item in the column, since item() returns null where none was
  // set.
  static std::string Colonne(const TFormAProposDetailsConnexions& Fiche, int Colonne) {
    std::string texte;
    for (int ligne = 0; ligne < Fiche.DBGridDetailsConnexions->rowCount(); ++ligne)
      texte += (ligne ? "|" : "") + Fiche.DBGridDetailsConnexions->item(ligne, Colonne)->text().toStdString();
    return texte;
  }
  // Adds "(gras)" after a bold title. The ">" seen in the expected strings is part of the title
  // text itself and marks the sorted column.
  static std::string Titres(const TFormAProposDetailsConnexions& Fiche) {
    std::string texte;
    for (int c = 0; c < 4; ++c) {
      const QTableWidgetItem* titre = Fiche.DBGridDetailsConnexions->horizontalHeaderItem(c);
      texte += (c ? "|" : "") + titre->text().toStdString() + (titre->font().bold() ? "(gras)" : "");
    }
    return texte;
  }
  TKELDataBase& Commun;
};

TEST_F(FenetreDetailsConnexions, MiseAJourImpossibleDUneBaseDePaie) {
  // A failed ASSERT in the callback leaves only the lambda. This flag, set after the cast check,
  // proves that the expected window really opened.
  bool vue = false;
  test::QuandModal([&](QWidget* w) {
    auto* fiche = qobject_cast<TFormAProposDetailsConnexions*>(w);
    ASSERT_NE(fiche, nullptr);
    vue = true;
    EXPECT_EQ(fiche->windowTitle().toStdString(), "Détail connexions");
    EXPECT_EQ(fiche->minimumSize(), fiche->maximumSize()) << "a dialog border is not sizeable";
    EXPECT_TRUE(fiche->PanelHaut->isVisible());
    EXPECT_EQ(fiche->LabelMaj1->text().toStdString(), "Mise à jour de la base de données (C_PAIE2024) impossible !");
    EXPECT_EQ(fiche->LabelMaj3->text().toStdString(), "Paylora - Liaison Excel");
    EXPECT_FALSE(fiche->LabelLoadBalancing->isVisible());
    // Only the payroll program's sessions.
    EXPECT_EQ(Colonne(*fiche, 0) + "," + Colonne(*fiche, 1) + "," + Colonne(*fiche, 2) + "," + Colonne(*fiche, 3),
              "bob,PC2,03/05/2024 - 09:00:05,Paylora");
    EXPECT_EQ(fiche->EditNombreUtilisateurs->text().toStdString(), "1");
    EXPECT_EQ(Titres(*fiche), "Login Windows>(gras)|Poste|Date connexion|Application");
    test::SauverImage(*fiche, "FormAProposDetailsConnexions");
    // Closes the modal window so that the call below can return.
    QTest::keyClick(fiche, Qt::Key_Escape);
  });
  AfficherConnexionsMajImpossible("C_PAIE2024");
  EXPECT_TRUE(vue);
  // Without the window, the texts go to the messages; here the window showed them.
  EXPECT_TRUE(Messages.empty());
}

TEST_F(FenetreDetailsConnexions, TriParColonneEtRafraichissement) {
  TFormAProposDetailsConnexions fiche;
  fiche.show();
  EXPECT_FALSE(fiche.PanelHaut->isVisible());
  EXPECT_EQ(Colonne(fiche, 0), "alice|bob|carole");
  EXPECT_EQ(fiche.EditNombreUtilisateurs->text().toStdString(), "3");

  // Section positions are relative to the header's viewport, so the click is sent there, 5 pixels
  // inside the date column.
  QTest::mouseClick(fiche.DBGridDetailsConnexions->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(fiche.DBGridDetailsConnexions->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
  EXPECT_EQ(Titres(fiche), "Login Windows|Poste|Date connexion>(gras)|Application");
  EXPECT_EQ(Colonne(fiche, 0), "carole|alice|bob");
  fiche.DBGridDetailsConnexionsTitleClick(3);
  EXPECT_EQ(Colonne(fiche, 3), "KEL Compta|KEL Compta|Paylora");

  // Refreshed in the order in force; the last session gone, the list is empty and counts 0.
  KELBdd::ExecuterSQL(Commun, "DELETE FROM UTILISATEUR WHERE UTI_APPLI = \"C\"");
  QTest::mouseClick(fiche.XPBitBtnRafraichir, Qt::LeftButton);
  EXPECT_EQ(Colonne(fiche, 0), "bob");
  KELBdd::ExecuterSQL(Commun, "DELETE FROM UTILISATEUR");
  fiche.XPBitBtnRafraichirClick();
  EXPECT_EQ(fiche.DBGridDetailsConnexions->rowCount(), 0);
  EXPECT_EQ(fiche.EditNombreUtilisateurs->text().toStdString(), "0");
  QTest::mouseClick(fiche.XPBitBtnFermer, Qt::LeftButton);
  EXPECT_FALSE(fiche.isVisible());
}

TEST_F(FenetreDetailsConnexions, ModeLoadBalancing) {
  DataModuleBDDCommun().SetGestionLoadBalancing(true);
  TFormAProposDetailsConnexions fiche;
  fiche.SetModeMajBase(true);
  fiche.SetNomBase("C_COMMUN");
  fiche.show();
  EXPECT_TRUE(fiche.LabelLoadBalancing->isVisible());
  EXPECT_EQ(fiche.LabelMaj3->text().toStdString(), "KEL Compta - Paylora - Liaison Excel");
  fiche.DBGridDetailsConnexionsTitleClick(1);
  // In this mode the station keeps its separator: PC1@alice gives "PC1@", whereas the first test
  // reads "PC2" for PC2@bob.
  EXPECT_EQ(Colonne(fiche, 1), "PC1@|PC2@|PC3@");
  EXPECT_EQ(fiche.EditNombreUtilisateurs->text().toStdString(), "3");
}

}  // namespace
