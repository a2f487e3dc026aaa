// The firm's accounting parameters window offscreen on real commons: the threshold refused at closing only
// while automatic posting is ticked (above 100 always), the question on turning it on, "A&nnuler" dropping
// the typed values while the closing steps still store the mask and the bank switches, the EDI call bringing
// its address forward, and the OGA fields of a firm that is no OGA.
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/qt/F_ParamNomsDocuments.h"
#include "entries/forms/qt/F_ParamSaisie.h"
#include "dossier/admin/qt/F_ParamCabinet.h"
#include "accounting/qt/F_Compte.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

class ParamCabinetFenetre : public TDossierOuvertTest {
protected:
  ParamCabinetFenetre() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("DELETE FROM PARAMETRES_APPLICATION", "DB_C_COMMUN");
    Sql("INSERT INTO PARAMETRES_APPLICATION (PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT) VALUES (FALSE, FALSE)", "DB_C_COMMUN");
  }
  ~ParamCabinetFenetre() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static std::string Cab(const std::string& Colonnes) {
    return Lignes("SELECT " + Colonnes + " FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA").at(0);
  }
  static void Saisir(QLineEdit* Edit, const QString& Texte) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Texte);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(ParamCabinetFenetre, SeuilEtComptabilisationAutomatique) {
  ParametreCabinet("CAB_COMPTA_AUTO_RELEVE", Variant(false));
  ParametreCabinet("CAB_COMPTA_POURCENTAGE_AUTO", Variant(int32_t(74)));
  TFormParamCabinet f;
  f.show();
  EXPECT_FALSE(f.EditSeuil->isEnabled());
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);  // disabled: 74 does not block
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(Reponses->Messages.empty());

  f.show();
  f.Case("CAB_COMPTA_AUTO_RELEVE")->click();
  EXPECT_TRUE(f.EditSeuil->isEnabled());
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages.back(), "Le seuil d'intégration automatique doit être compris entre 75% et 100%");
  Saisir(f.EditSeuil, "80");
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());  // No keeps the window and the box ticked
  EXPECT_TRUE(f.Case("CAB_COMPTA_AUTO_RELEVE")->isChecked());
  EXPECT_EQ(Reponses->Messages.back(),
            "Attention, vous allez activer la comptabilisation automatique des relevés bancaires, êtes-vous sur ? ");
  Saisir(f.EditCompteVentil, "471");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Cab("CAB_COMPTA_AUTO_RELEVE, CAB_COMPTA_POURCENTAGE_AUTO, CPT_CODE_VENTIL_AUTO"), "True|80|471");

  // Above 100 blocks even with automatic posting off.
  ParametreCabinet("CAB_COMPTA_AUTO_RELEVE", Variant(false));
  ParametreCabinet("CAB_COMPTA_POURCENTAGE_AUTO", Variant(int32_t(101)));
  f.show();
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  f.Case("CAB_COMPTA_AUTO_RELEVE")->click();
  Saisir(f.EditSeuil, "90");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Cab("CAB_COMPTA_AUTO_RELEVE, CAB_COMPTA_POURCENTAGE_AUTO"), "True|90");
}

// A threshold typed with a letter ("45O") is refused as a threshold, never as a conversion: the letter is not typed,
// leaving the field says the threshold's message and gives it the focus back, the stored value untouched; the
// window then closes on it.
// The threshold takes no minus sign: "-90" typed gives 90, which is kept.
TEST_F(ParamCabinetFenetre, SeuilSansSigneMoins) {
  ParametreCabinet("CAB_COMPTA_AUTO_RELEVE", Variant(true));
  ParametreCabinet("CAB_COMPTA_POURCENTAGE_AUTO", Variant(int32_t(80)));
  TFormParamCabinet f;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  Saisir(f.EditSeuil, "-90");
  EXPECT_EQ(f.EditSeuil->text().toStdString(), "90");
  f.EditCompteVentil->setFocus();
  EXPECT_TRUE(Reponses->Messages.empty());
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Cab("CAB_COMPTA_POURCENTAGE_AUTO"), "90");
}

TEST_F(ParamCabinetFenetre, SeuilTapeAvecUneLettre) {
  ParametreCabinet("CAB_COMPTA_AUTO_RELEVE", Variant(true));
  ParametreCabinet("CAB_COMPTA_POURCENTAGE_AUTO", Variant(int32_t(80)));
  TFormParamCabinet f;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_TRUE(f.EditSeuil->isEnabled());
  Saisir(f.EditSeuil, "45O");
  EXPECT_EQ(f.EditSeuil->text().toStdString(), "45");
  f.EditCompteVentil->setFocus();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le seuil d'intégration automatique doit être compris entre 75% et 100%"});
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.focusWidget(), f.EditSeuil);
  EXPECT_EQ(f.EditSeuil->text().toStdString(), "80");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Cab("CAB_COMPTA_POURCENTAGE_AUTO"), "80");
}

TEST_F(ParamCabinetFenetre, AnnulerGardeLesEtapesDeFermeture) {
  ParametreCabinet("CAB_LA1", Variant(std::string("Ancien")));
  ParametreCabinet("CAB_SIGNE", Variant(false));
  TFormParamCabinet f;
  f.show();
  EXPECT_TRUE(f.RadioNonSigne->isChecked());
  // The plan's removal is stored at once (with the record as it then stands); what is typed after it is dropped.
  f.BtnSupprimerPlan.at("_VE")->click();
  Saisir(f.Edit("CAB_LA1"), "Nouveau");
  f.RadioSigne->click();
  f.EditMasqueLibelle->setFocus();
  QTest::keyClicks(f.EditMasqueLibelle, " [PIECE] [DATE] ");
  f.CheckBqAffect->click();
  QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(Cab("CAB_LA1, CAB_SIGNE, CAB_MASQ_LIBELLE, ARBOGED_ID_VE"), "Ancien|F|[PIECE] [DATE]|-1");
  EXPECT_EQ(Lignes("SELECT PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT FROM PARAMETRES_APPLICATION", "DB_C_COMMUN").at(0),
            "False|True");

  // "&Fermer" keeps the typed values and the certification, in the words the EDI filings read ("True" signed).
  f.show();
  Saisir(f.Edit("CAB_LA1"), "Nouveau");
  f.RadioSigne->click();
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Cab("CAB_LA1, CAB_SIGNE"), "Nouveau|True");
  f.show();
  EXPECT_TRUE(f.RadioSigne->isChecked());
  f.RadioNonSigne->click();
  f.BtnFermer->click();
  EXPECT_EQ(Cab("CAB_SIGNE"), "False");
}

TEST_F(ParamCabinetFenetre, AppelEDIEtGroupeOGA) {
  Sql("UPDATE CABINET SET CAB_TYPE = 'E' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  TFormParamCabinet f;
  f.AppelEDIPAYE = true;
  f.show();
  EXPECT_EQ(f.Onglets->currentWidget(), f.OngletTeletransmission);
  EXPECT_EQ(f.focusWidget(), f.Edit("CAB_EMAIL_EDIPAYE"));
  EXPECT_FALSE(f.GroupeOGA->isVisible());
  QTest::keyClicks(f.Edit("CAB_EMAIL_EDIPAYE"), "edi@cabinet.fr");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.AppelEDIPAYE);
  EXPECT_EQ(Cab("CAB_EMAIL_EDIPAYE"), "edi@cabinet.fr");

  Sql("UPDATE CABINET SET CAB_TYPE = 'O' WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  f.show();
  EXPECT_TRUE(f.GroupeOGA->isVisible());
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
}

// The account of the lines left unallocated chosen in the chart (enabled with automatic posting) and posted at
// once; the piece-naming masks stored trimmed; the column settings opened at firm level.
TEST_F(ParamCabinetFenetre, CompteDuPlanNommageEtColonnes) {
  InstallerExecuteurModalQt();
  for (const char* droit : {"CPLC", "CPCC"}) {  // the chart, and its general accounts
    Sql(Format("DELETE FROM FONCTION WHERE FONC_CODE = '%s'", droit), "DB_C_COMMUN");
    Sql(Format("INSERT INTO FONCTION (FONC_CODE) VALUES ('%s')", droit), "DB_C_COMMUN");
  }
  ChargerSecuritesEnMemoire();
  for (const char* c : {"471000", "512000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('%s', 'Compte %s', 'G', FALSE, 'O')", c, c));
  ParametreCabinet("CAB_COMPTA_AUTO_RELEVE", Variant(false));
  ParametreCabinet("CAB_COMPTA_POURCENTAGE_AUTO", Variant(int32_t(80)));
  TFormParamCabinet f;
  f.show();
  EXPECT_FALSE(f.BtnCompteVentil->isEnabled());
  f.Case("CAB_COMPTA_AUTO_RELEVE")->click();
  ASSERT_TRUE(f.BtnCompteVentil->isEnabled());
  test::QuandModal([](QWidget* w) {
    auto* plan = qobject_cast<TFormCompte*>(w);
    ASSERT_NE(plan, nullptr);
    plan->AllerA("471000");
    QTest::mouseClick(plan->BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnCompteVentil, Qt::LeftButton);
  EXPECT_EQ(f.EditCompteVentil->text(), "471000");
  EXPECT_EQ(Cab("CAB_COMPTA_AUTO_RELEVE, CPT_CODE_VENTIL_AUTO"), "True|471000");

  test::QuandModal([](QWidget* w) {
    auto* noms = qobject_cast<TFormParamNomsPieces*>(w);
    ASSERT_NE(noms, nullptr);
    EXPECT_FALSE(noms->BtnRecuperer->isVisibleTo(noms));  // the firm level has no level above
    noms->EditMasquePiece->setText("  [PIECE]-[DATE]  ");
    noms->ComboMasqueDate->setEditText(" AAAAMMJJ ");
    QTest::mouseClick(noms->BtnValider, Qt::LeftButton);
  });
  f.BtnNommagePieces->click();
  EXPECT_EQ(Cab("CAB_MASQ_PIECE, CAB_MASQ_DATE"), "[PIECE]-[DATE]|AAAAMMJJ");
  EXPECT_EQ(f.Edit("CAB_MASQ_PIECE")->toolTip(), "[PIECE]-[DATE]");

  std::string journal = "?";
  test::QuandModal([&](QWidget* w) {
    auto* colonnes = qobject_cast<TFormParamSaisie*>(w);
    ASSERT_NE(colonnes, nullptr);
    journal = colonnes->Param().JnlCode();
    QTest::mouseClick(colonnes->BtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnColonnes, Qt::LeftButton);
  EXPECT_EQ(journal, "");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  test::RetirerFenetresQt();
  LibererFormCompte();
  KELModal::DefinirExecuteur(nullptr);
}

}  // namespace
