// The analytic frame of the year-end cards offscreen, on a dossier: a key wins over sections, a key chosen
// without code is no setting, every level in use is asked for, and a flat dossier's missing levels are each
// asked about even after a refusal; a hierarchical dossier's missing chain is named on one line.
#include <QInputDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "dossier/DroitsCollaborateur.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class CadreAnalytiqueORI : public TDossierGenerateur {
protected:
  CadreAnalytiqueORI() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  ~CadreAnalytiqueORI() override {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CPAN'", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static std::string Valeurs(const TFrameSaisieAnaOri& F) {
    return F.FSecN1 + "/" + F.FSecN2 + "/" + F.FSecN3 + "/" + F.FCrCode;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(CadreAnalytiqueORI, UneCleLEmporteSurLesSections) {
  Parametre("PAR_NIV_ANA", 2);
  TFrameSaisieAnaOri f;
  f.Afficher("A", "B", "", "K1");
  EXPECT_TRUE(f.RadioCle->isChecked());
  // The sections of a row with a key are not shown.
  for (const QLineEdit* e : f.EditSEC) EXPECT_TRUE(e->text().isEmpty());
  ASSERT_TRUE(f.VerifierSaisieAna());
  EXPECT_EQ(Valeurs(f), "///K1");
  // The key chosen but left empty: no analytic setting at all.
  f.Afficher("A", "B", "", "");
  f.RadioCle->setChecked(true);
  ASSERT_TRUE(f.VerifierSaisieAna());
  EXPECT_EQ(Valeurs(f), "///");
  EXPECT_TRUE(Reponses->Messages.empty());
}

// The clear buttons empty the sections or the key; without an automatic key in the dossier the key chooser says
// so and does not open, the key staying as it was.
TEST_F(CadreAnalytiqueORI, EffacerEtSansCleAutomatique) {
  Parametre("PAR_NIV_ANA", 2);
  TFrameSaisieAnaOri f;
  int modifications = 0;
  f.OnModification = [&modifications] { ++modifications; };
  f.Afficher("A", "B", "", "");
  QTest::mouseClick(f.BitBtnEffacerSections, Qt::LeftButton);
  for (QLineEdit* e : f.EditSEC) EXPECT_TRUE(e->text().isEmpty());
  EXPECT_GT(modifications, 0);
  EXPECT_EQ(f.BitBtnEffacerSections->toolTip(), QString::fromUtf8("Effacer la sélection"));

  Sql("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"MAN\", \"Manuelle\", FALSE)", "DB_D_COMPTA");
  f.Afficher("", "", "", "K1");
  {
    test::TVeilleModale veille;
    QTest::mouseClick(f.BitBtnChoixCle, Qt::LeftButton);
    EXPECT_FALSE(veille.Vue());
  }
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Aucune clé de répartition automatique présente dans le paramétrage de l'analytique !"});
  EXPECT_EQ(f.EditCR_CODE->text(), "K1");
  QTest::mouseClick(f.BitBtnEffacerCle, Qt::LeftButton);
  EXPECT_TRUE(f.EditCR_CODE->text().isEmpty());
  EXPECT_EQ(f.LabelCR_CODE->text(), QString::fromUtf8("Aucune clé"));
  ASSERT_TRUE(f.VerifierSaisieAna());
  EXPECT_EQ(Valeurs(f), "///");
}

TEST_F(CadreAnalytiqueORI, ChaqueNiveauUtiliseEstDemande) {
  for (bool plat : {false, true}) {
    Parametre("PAR_NIV_ANA", 3);
    Parametre("PAR_ANA_NON_HIERARCHIQUE", plat);
    Reponses->Messages.clear();
    TFrameSaisieAnaOri f;
    f.Afficher("A", "B", "", "");
    EXPECT_FALSE(f.VerifierSaisieAna()) << plat;
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Tous les niveaux doivent être précisés !"}) << plat;
    EXPECT_EQ(Valeurs(f), "///");
  }
}

TEST_F(CadreAnalytiqueORI, DeuxNiveauxManquantsDeuxQuestions) {
  Parametre("PAR_NIV_ANA", 2);
  Parametre("PAR_ANA_NON_HIERARCHIQUE", true);
  // The right to create sections granted.
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CPAN')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFrameSaisieAnaOri f;
  f.Afficher("X", "Y", "", "");
  Reponses->Reponses = {mrNo, mrNo};
  EXPECT_FALSE(f.VerifierSaisieAna());
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"La section X n'existe pas. Voulez-vous la créer ?",
                                                          "La section Y n'existe pas. Voulez-vous la créer ?"}));
  EXPECT_EQ(Valeurs(f), "///");
}

// A hierarchical dossier's missing chain: the three levels on one line, with the right and without it.
TEST_F(CadreAnalytiqueORI, ChaineManquanteSurUneLigne) {
  Parametre("PAR_NIV_ANA", 2);
  Parametre("PAR_ANA_NON_HIERARCHIQUE", false);
  TFrameSaisieAnaOri f;
  f.Afficher("A", "C", "", "");
  EXPECT_FALSE(f.VerifierSaisieAna());
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CPAN')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  f.Afficher("A", "C", "", "");
  Reponses->Reponses = {mrNo};
  EXPECT_FALSE(f.VerifierSaisieAna());
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"La chaine de section A / C /  n'existe pas. Vos droits ne vous permettent pas de la créer",
                                      "La chaine de section A / C /  n'existe pas. Voulez-vous la créer ?"}));
  EXPECT_EQ(Valeurs(f), "///");
}

// Created from the frame, a missing chain asks each missing section its label in turn, under its level's name; a
// flat dossier's level refused is left out of the creation that follows.
TEST_F(CadreAnalytiqueORI, ChaineCreeeNiveauParNiveau) {
  Parametre("PAR_NIV_ANA", 2);
  Parametre("PAR_ANA_NON_HIERARCHIQUE", false);
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CPAN')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  std::vector<std::string> questions;
  const auto repondre = [&questions](const char* Libelle) {
    return [&questions, Libelle](QWidget* w) {
      auto* d = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(d, nullptr);
      questions.push_back(d->windowTitle().toStdString() + "|" + d->labelText().toStdString() + "|" +
                          d->textValue().toStdString());
      d->setTextValue(Libelle);
      d->accept();
    };
  };
  test::QuandModal([&](QWidget* w) {
    test::QuandModal(repondre("Atelier central"));
    repondre("Agence")(w);
  });
  TFrameSaisieAnaOri f;
  f.Afficher("A", "C", "", "");
  Reponses->Reponses = {mrYes};
  EXPECT_TRUE(f.VerifierSaisieAna());
  EXPECT_EQ(questions, (std::vector<std::string>{"Ajout dans Niveau 1|Section A  |A", "Ajout dans Niveau 2|Section A C |A C"}));
  EXPECT_EQ(Lignes("SELECT SEC_N1, SEC_N2, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N1, SEC_N2"),
            (std::vector<std::string>{"A||Agence", "A|C|Atelier central"}));

  // Flat: X refused, Y created alone; no section with an empty code.
  Sql("DELETE FROM SECTION_ANA");
  Parametre("PAR_ANA_NON_HIERARCHIQUE", true);
  questions.clear();
  test::QuandModal(repondre("Vente"));
  f.Afficher("X", "Y", "", "");
  Reponses->Reponses = {mrNo, mrYes};
  EXPECT_FALSE(f.VerifierSaisieAna());
  EXPECT_EQ(questions, std::vector<std::string>{"Ajout dans Niveau 2|Section Y|Y"});
  EXPECT_EQ(Lignes("SELECT SEC_N1, SEC_N2, SEC_LIB FROM SECTION_ANA"), std::vector<std::string>{"|Y|Vente"});
}

}  // namespace
}  // namespace kel
