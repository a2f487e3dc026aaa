// The free fields' settings window offscreen on a real dossier: the stored settings shown, the class and kind
// boxes locked by the values already entered, the decimals shown for an amount only, "Tous" and its two kinds
// stored "A" once "Vente" is unticked, a missing name keeping the window open on its edit, the accounts checked
// under their wait window, field 1 kept while field 2 is set, the deletion window's "OUI", and the deletion of
// field 2 alone.
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/admin/qt/F_ParamDossierChampsLibres.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

class ParamChampsLibres : public TDossierOuvertTest {
protected:
  ParamChampsLibres() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
    Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (1, 2024, 3, 'AC')");
  }
  ~ParamChampsLibres() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  void Stocker(const std::string& Sets) {
    Sql("UPDATE PARAMETRE_SAISIE SET " + Sets);
    Rafraichir(Compta().TablePARAMETRE_SAISIE());
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(ParamChampsLibres, VerrousEtEnregistrement) {
  Stocker("PS_CHAMP_LIBRE1_GESTION = 'O', PS_CHAMP_LIBRE1_NOM = 'Chantier', PS_CHAMP_LIBRE1_NATURE = 'T', PS_CHAMP_LIBRE1_TYPE_CPT = 'C', "
          "PS_CHAMP_LIBRE1_NAT_JNX = 'T'");
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_CHAMP_LIBRE1) VALUES (1, '606000', 'X')");
  TFormParamDossierChampsLibres f;
  f.Preparer();
  f.show();
  auto& c = f.Champs[0];
  EXPECT_TRUE(c.Gestion->isChecked());
  EXPECT_FALSE(c.Gestion->isEnabled());
  EXPECT_EQ(c.Nom->text().toStdString(), "Chantier");
  EXPECT_TRUE(c.Charges->isChecked());
  EXPECT_FALSE(c.Charges->isEnabled());
  EXPECT_TRUE(c.Produits->isEnabled());
  // Stored "T": every kind ticked, and stays "T" below.
  EXPECT_TRUE(c.Tous->isChecked() && c.Achat->isChecked() && c.Vente->isChecked());
  EXPECT_FALSE(c.Achat->isEnabled());
  EXPECT_TRUE(c.Vente->isEnabled());
  EXPECT_FALSE(c.NbDec->isVisibleTo(&f));
  EXPECT_TRUE(f.Champs[1].Gestion->isEnabled());
  EXPECT_FALSE(f.Champs[1].Nom->isEnabled());

  // Field 2 set: field 1 cannot be taken out; "Montant" shows the decimals.
  Cliquer(f.Champs[1].Gestion);
  ASSERT_TRUE(f.Champs[1].Nom->isEnabled());
  f.Champs[1].Nature->setCurrentIndex(1);
  f.GererAffichage(false, false);
  EXPECT_TRUE(f.Champs[1].NbDec->isVisibleTo(&f));
  f.Champs[1].NbDec->setCurrentIndex(2);
  f.Champs[1].Produits->setChecked(true);
  // "Vente" unticked: "Tous" goes, "A" stored.
  Cliquer(f.Champs[1].Vente);
  EXPECT_FALSE(f.Champs[1].Tous->isChecked());
  // No name for field 2: the close is refused.
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Donnée manquante lors de la saisie : \"Nom\" (Champ libre 2)");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.focusWidget(), f.Champs[1].Nom);
  QTest::keyClicks(f.Champs[1].Nom, "Lot");
  std::vector<std::string> attentes;
  {
    const test::TTextesAttenteNotes notees(attentes);
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  }
  EXPECT_FALSE(f.isVisible());
  // The accounts' flags are checked under the wait window.
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Vérification des comptes paramétrés en cours..."});
  EXPECT_EQ(Lignes("SELECT PS_CHAMP_LIBRE1_NOM, PS_CHAMP_LIBRE1_NAT_JNX, PS_CHAMP_LIBRE2_GESTION, PS_CHAMP_LIBRE2_NOM, "
                   "PS_CHAMP_LIBRE2_NATURE, PS_CHAMP_LIBRE2_NB_DEC, PS_CHAMP_LIBRE2_TYPE_CPT, PS_CHAMP_LIBRE2_NAT_JNX FROM PARAMETRE_SAISIE"),
            std::vector<std::string>{"Chantier|T|O|Lot|M|4|P|A"});
}

TEST_F(ParamChampsLibres, ChampUnGardeAvecLeDeux) {
  Stocker("PS_CHAMP_LIBRE1_GESTION = 'O', PS_CHAMP_LIBRE1_NOM = 'Un', PS_CHAMP_LIBRE1_NATURE = 'T', PS_CHAMP_LIBRE1_TYPE_CPT = 'C', "
          "PS_CHAMP_LIBRE1_NAT_JNX = 'T', PS_CHAMP_LIBRE2_GESTION = 'O', PS_CHAMP_LIBRE2_NOM = 'Deux', PS_CHAMP_LIBRE2_NATURE = 'T', "
          "PS_CHAMP_LIBRE2_TYPE_CPT = 'C', PS_CHAMP_LIBRE2_NAT_JNX = 'T'");
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2) VALUES (1, '401000', 'X', 'Y')");
  Sql("DELETE FROM LIGNE_ECRITURE");
  TFormParamDossierChampsLibres f;
  f.Preparer();
  f.show();
  Cliquer(f.Champs[0].Gestion);
  EXPECT_EQ(Reponses->Messages.back(), "ATTENTION! Annulation impossible, \"Champ libre 2\" est paramétré");
  EXPECT_TRUE(f.Champs[0].Gestion->isChecked());

  // The deletion window: "Suppression" only once "OUI" is typed.
  TFormSuppressionChampsLibres s;
  s.Preparer(true);
  s.show();
  EXPECT_FALSE(s.BtnSuppression->isEnabled());
  s.EditConfirmation->clear();
  QTest::keyClicks(s.EditConfirmation, "oui");
  EXPECT_EQ(s.EditConfirmation->text().toStdString(), "OUI");
  EXPECT_TRUE(s.BtnSuppression->isEnabled());
  Cliquer(s.RadioChamp2);
  QTest::mouseClick(s.BtnSuppression, Qt::LeftButton);
  EXPECT_EQ(s.result(), mrOk);
  EXPECT_FALSE(s.TousSupprimer());

  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2) VALUES (1, '401000', 'X', 'Y')");
  f.DemanderSuppression = [](bool ChampLibre2) {
    EXPECT_TRUE(ChampLibre2);
    return std::make_pair(static_cast<int>(mrOk), false);
  };
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_TRUE(f.Champs[0].Gestion->isChecked());
  EXPECT_FALSE(f.Champs[1].Gestion->isChecked());
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE"), std::vector<std::string>{"X|"});
  EXPECT_EQ(Lignes("SELECT PS_CHAMP_LIBRE1_GESTION, PS_CHAMP_LIBRE2_GESTION FROM PARAMETRE_SAISIE"), std::vector<std::string>{"O|N"});
  f.close();
}

}  // namespace
