// The revision window's anti-money-laundering questionnaire offscreen on the small dossier of the workspace's tests
// with the booklet bases installed: the entry only with the right "QGEN"; the chain's statements previewed (no
// two-page questionnaire without its first code, the beneficiary pages 01, 02 and 05 numbered 1, 2, 5, codes outside
// the questionnaire passed over); the birth dates copied to the months once the preview is closed. The preview's
// comment files: a standard one copied for its editing and removed when the editor closes unsaved, kept when saved;
// its dynamic fields.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "revision/workspace/qt/F_Balance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"
#include "ui/KELModal.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class QuestionnaireLCBFenetre : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
    DataModuleBDDPlaq().OuvrirCommun(false);
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'QGEN'", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  void TearDown() override {
    F.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    if (Ouvert()) {
      LibererDataModuleBDDPlaq();
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'QGEN'", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
    TDossierBalanceTest::TearDown();
  }
  TFormBalance& Ouvrir() {
    F = std::make_unique<TFormBalance>();
    F->show();
    return *F;
  }
  static void Qgen() {
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('QGEN')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::unique_ptr<TFormBalance> F;
};

TEST_P(QuestionnaireLCBFenetre, EtatsDeLaChaineEtDatesDeNaissance) {
  int ordre = 0;
  for (const char* c : {"LCB_QTR2", "LCB_BEN01", "AUTRE", "LCB_PP", "LCB_BEN02"}) {
    ++ordre;
    Sql(Format("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (%d, %d, 'A_EXEMPLE', '%s')", ordre, ordre, c),
        "DB_C_PLAQVR");
  }
  std::filesystem::create_directories(ParametrageCommun().RepEtat);
  for (const char* e : {"LCB_QTR2", "LCB_BEN01", "LCB_BEN02", "LCB_BEN05", "LCB_PP", "AUTRE"}) {
    // Bare layouts: an empty file and its fields' index, one repeatable field on the beneficiary pages.
    const std::filesystem::path vre = std::filesystem::path(ParametrageCommun().RepEtat) / (std::string(e) + ".vre");
    std::ofstream(vre).flush();
    std::ofstream(std::filesystem::path(vre).replace_extension(".idx"), std::ios::binary)
        << (std::string(e).compare(0, 7, "LCB_BEN") == 0 ? "TCRUBRIQUE=1;Q#\r\n" : "");
    Sql(Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES ('%s', 'Page %s', '%s.vre')", e, e, e), "DB_C_PLAQVR");
  }
  Sql("DELETE FROM EXTRA_COMPTABLE");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('LCB_BEN02DTNAISS', 0, '12/03/1970', 19700312)");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('LCB_BEN02DTNAISS', 4, 'avril', 1)");

  // Without the right: no entry, nothing done.
  TFormBalance& f = Ouvrir();
  f.PopupMenuBalancePopup();
  EXPECT_FALSE(f.MenuItemAntiBlanchiment->isVisible());
  f.MenuItemAntiBlanchimentClick();
  EXPECT_EQ(f.Previsualisation, nullptr);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM EXTRA_COMPTABLE"), std::vector<std::string>{"2"});

  Qgen();
  f.PopupMenuBalancePopup();
  EXPECT_TRUE(f.MenuItemAntiBlanchiment->isVisible());
  EXPECT_EQ(f.MenuItemAntiBlanchiment->text().toStdString(), "Lutte anti-blanchiment - Questionnaire...");
  test::QuandModalDe<TFormPrev>([](TFormPrev& p) { p.close(); });
  try {
    f.MenuItemAntiBlanchimentClick();
  } catch (const std::exception&) {
    // The groupings of these bare layouts are not in the booklet base: the computation stops before the preview;
    // the birth dates are copied all the same.
  }
  ASSERT_NE(f.Previsualisation, nullptr);
  EXPECT_EQ(f.Previsualisation->NomEtats(),
            (std::vector<std::string>{"Page LCB_BEN01", "Page LCB_BEN02", "Page LCB_BEN05", "Page LCB_PP"}));
  EXPECT_EQ(f.Previsualisation->ListeEtats().front(),
            (std::filesystem::path(ParametrageCommun().RepEtat) / "LCB_BEN01.vre").string() + ";DB_TEMP;TMP_REGROUP");
  EXPECT_EQ(f.ListeBeneficiaire, (std::vector<std::string>{"1", "2", "5"}));
  // Each beneficiary page's groupings registered under its number.
  EXPECT_EQ(f.GenES->FListeRegroup, (TStringList{"Q°001", "Q°002", "Q°005"}));
  // Months 1 to 12 carry the birth date, carried over; April keeps its own text.
  const std::vector<std::string> mois =
      LignesRequete("SELECT EC_MOIS, EC_LIB, EC_V0, EC_REPRISE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'LCB_BEN02DTNAISS' ORDER BY EC_MOIS");
  ASSERT_EQ(mois.size(), 13u);
  EXPECT_EQ(mois[1], "1|12/03/1970|19700312|True");
  EXPECT_EQ(mois[4], "4|avril|19700312|True");
  EXPECT_EQ(mois[12], "12|12/03/1970|19700312|True");
}

TEST_P(QuestionnaireLCBFenetre, CommentairesEtChampsDynamiquesDeLApercu) {
  namespace fs = std::filesystem;
  const fs::path etats(ParametrageCommun().RepEtat), dossier(RepDossierCompta());
  fs::create_directories(etats);
  std::ofstream(etats / "note.rtf") << "standard";
  TFormBalance& f = Ouvrir();
  f.CreerApercuBalance();
  TFormPrev& m = f.Previsualisation->Moniteur();
  for (bool enregistre : {false, true}) {
    std::string rep = etats.string(), fichier = "note.rtf";
    Reponses->Messages.clear();
    m.SurAvantModifCommentaire(m, rep, fichier);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Si vous enregistrez le document, il sera personnalisé pour le dossier en cours."});
    EXPECT_EQ(fs::path(rep), dossier);
    EXPECT_TRUE(fs::exists(dossier / "note.rtf"));
    m.SurApresModifCommentaire(m, enregistre, rep, fichier);
    // Unsaved: the copy goes and the standard file is read again; saved: the dossier keeps its own.
    EXPECT_EQ(fs::exists(dossier / "note.rtf"), enregistre) << enregistre;
    EXPECT_EQ(fs::path(rep), enregistre ? dossier : etats) << enregistre;
  }
  // The dossier's own copy is edited in place, without a message.
  std::string rep = dossier.string(), fichier = "note.rtf";
  Reponses->Messages.clear();
  m.SurAvantModifCommentaire(m, rep, fichier);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_FALSE(f.FichierCommentaireTmp);

  // The dynamic fields: "MISSION" always empty, "MILLESIME" the forms' year.
  for (const char* code : {"MISSION", "MILLESIME"}) {
    TCChampDynamique c;
    c.SetCode(code);
    c.SetEnChaine("x");
    m.SurEvaluerDynas(m, c);
    EXPECT_EQ(c.EnChaine(), std::string(code) == "MISSION" ? std::string() : std::to_string(MillesimeEtats("2050-1"))) << code;
  }
}

// The tax-compliance review: its six pages of the newest forms' year; Ctrl+Q is the questionnaire's key, with the
// right only.
TEST_P(QuestionnaireLCBFenetre, ExamenDeConformiteFiscaleEtTouches) {
  namespace fs = std::filesystem;
  const fs::path annee = fs::path(ParametrageCommun().RepEtat) / std::to_string(MillesimeEtats("2050-1"));
  fs::create_directories(annee);
  for (int k = 1; k <= 6; ++k) {
    std::ofstream(annee / Format("3030%d-1.vre", k)).flush();
    std::ofstream(annee / Format("3030%d-1.idx", k)).flush();
  }
  TFormBalance& f = Ouvrir();
  test::QuandModalDe<TFormPrev>([](TFormPrev& p) { p.close(); });
  try {
    f.MenuItemExamenConformiteClick();
  } catch (const std::exception&) {
    // Bare layouts cannot be shown.
  }
  ASSERT_NE(f.Previsualisation, nullptr);
  ASSERT_EQ(f.Previsualisation->NomEtats().size(), 6u);
  EXPECT_EQ(f.Previsualisation->NomEtats()[5], "Examen de conformité fiscale (ECF) / Page 6");
  EXPECT_EQ(f.Previsualisation->ListeEtats()[0], (annee / "30301-1.vre").string() + ";DB_TEMP;TMP_REGROUP");

  // Ctrl+Q without "QGEN": nothing; with it, the questionnaire (an empty chain previews nothing).
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(f.Previsualisation->NomEtats().size(), 6u);
  Qgen();
  test::QuandModalDe<TFormPrev>([](TFormPrev& p) { p.close(); });
  try {
    QTest::keyClick(f.DBGridBALANCE, Qt::Key_Q, Qt::ControlModifier);
  } catch (const std::exception&) {
  }
  EXPECT_TRUE(f.Previsualisation->NomEtats().empty());
}

KEL_INSTANCIER_MAGASINS(QuestionnaireLCBFenetre);

}  // namespace
}  // namespace kel
