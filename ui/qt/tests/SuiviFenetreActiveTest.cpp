// The active window of the session in the commons: each window activated is written into the session's row
// (caption and name, escaped) once the commons opening found the firm's recent use; the wait window marks the
// work in progress; nothing is written before that nor for a window without caption.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "ui/qt/DialogueQt.h"

namespace kel {
namespace {

class SuiviFenetreActive : public TDossierOuvertTest {
protected:
  SuiviFenetreActive() { InstallerFenetresQt(); }

  // The session's row of the accounting application: caption, name and work mark.
  static std::vector<std::string> Session() {
    return Lignes("SELECT UTI_FICHE, UTI_NOM_FICHE, UTI_TRAIT_EN_COURS FROM UTILISATEUR WHERE UTI_CODE = " +
                      KELValSQLJet::Instance().Texte(TConnexionUtilisateur::NomConnexion()) + " AND UTI_APPLI = 'C'",
                  "DB_C_COMMUN");
  }

  static void Activer(QWidget& Fenetre, const char* Legende, const char* Nom) {
    Fenetre.setWindowTitle(QString::fromUtf8(Legende));
    Fenetre.setObjectName(Nom);
    Fenetre.show();
    Fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
    QApplication::processEvents();
  }
};

TEST_F(SuiviFenetreActive, LaFenetreActiveEstNoteeDansLaSessionDesCommuns) {
  // The session row the interactive program registers at the commons opening.
  Sql("INSERT INTO UTILISATEUR (UTI_CODE, UTI_APPLI, UTI_DATE_HEURE) VALUES (" +
          KELValSQLJet::Instance().Texte(TConnexionUtilisateur::NomConnexion()) + ", 'C', NOW())",
      "DB_C_COMMUN");
  ASSERT_EQ(Session().size(), 1u);
  const std::vector<std::string> avant = Session();
  // Without a recent use of the firm nothing is followed.
  QWidget premiere;
  Activer(premiere, "Plan comptable", "FormPlan");
  EXPECT_EQ(Session(), avant);

  Sql("DELETE FROM PARAMETRES_APPLICATION", "DB_C_COMMUN");
  Sql("INSERT INTO PARAMETRES_APPLICATION (PAR_UTILISATION, PAR_GENECR_LOCAL) VALUES (NOW(), FALSE)", "DB_C_COMMUN");
  DataModuleBDDCommun().OuvrirTablesCommun(nullptr);
  ASSERT_TRUE(DataModuleBDDCommun().SuiviFenetreActiveInstalle());

  QWidget saisie;
  Activer(saisie, "Saisie de l'écriture \"OD\"", "FormSaisie");
  EXPECT_EQ(Session(), std::vector<std::string>{"Saisie de l'écriture \"OD\"|FormSaisie|False"});
  Activer(premiere, "Plan comptable", "FormPlan");
  EXPECT_EQ(Session(), std::vector<std::string>{"Plan comptable|FormPlan|False"});
  // A window without caption leaves the row as it was.
  QWidget muette;
  Activer(muette, "", "FormMuette");
  EXPECT_EQ(Session(), std::vector<std::string>{"Plan comptable|FormPlan|False"});

  // The wait window marks the work in progress, the window last noted kept.
  TAttente attente("AttenteEssai");
  attente.SetTitre("Patientez...");
  std::vector<std::string> pendant;
  attente.SurTraitement = [&](TAttente*) {
    QApplication::processEvents();
    pendant = Session();
  };
  attente.Executer();
  EXPECT_EQ(pendant, std::vector<std::string>{"Plan comptable|FormPlan|True"});
}

}  // namespace
}  // namespace kel
