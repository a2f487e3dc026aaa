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
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_FormatVRE.h"
#include "reports/U_ImpressionVRE.h"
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

// A band layout saved as the editor saves it, over the dossier's accounts: a detail band holding one merge field
// of that code, the comment file named in its header.
std::string EcrireMiseEnPage(const std::string& Fichier, const std::string& Champ, const std::string& Commentaire) {
  TListeBandes bandes;
  auto* bande = new TCBande;
  bande->SetTypeBande(tbDetail);
  bande->SetBounds({20, 20, 768, 40});
  bandes.Ajoute(bande, true);
  auto* rubrique = new TCRubrique;
  rubrique->SetCode(Champ);
  rubrique->TypeChamp = 0;
  rubrique->SetBounds({40, 20, 300, 35});
  bande->ComposantsEnfants().Ajoute(rubrique);
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(taNormal);
  h.DefinirFichierCom(Commentaire);
  h.DefinirAlias("DB_D_COMPTA");
  h.DefinirTable("COMPTE");
  EnregistrerFeuilleVRE(Fichier, h, bandes, {});
  bande->ComposantsEnfants().ToutEffacer();
  delete rubrique;
  bandes.DetruireComposants();
  return Fichier;
}

std::vector<std::string> CodesRubriques(TImpressionVRE& E) {
  std::vector<std::string> r;
  for (int i = 1; i <= E.Composants().NbComposants(); ++i)
    if (auto* c = dynamic_cast<TCRubrique*>(E.Composants().LComposant(i))) r.push_back(c->Code());
  return r;
}

// The preview's loading hooks on layouts that load: the firm's style file given to every statement once it
// exists; the comment file the layout names read from the dossier folder when a copy is there, else from the
// layouts folder, else beside the layout; the beneficiary layout numbered in the order of the list, a load past
// the list's end left unnumbered.
TEST_P(QuestionnaireLCBFenetre, ChargementDesEtatsDeLApercu) {
  namespace fs = std::filesystem;
  const fs::path etats(ParametrageCommun().RepEtat), dossier(RepDossierCompta());
  fs::create_directories(etats / "Style");
  fs::create_directories(etats / "autres");
  const std::string beneficiaire = EcrireMiseEnPage((etats / "LCB_BEN#.vre").string(), "Q#", "note.rtf");
  const std::string autre = EcrireMiseEnPage((etats / "autres" / "LCB_PP.vre").string(), "Q#", "absente.rtf");
  std::ofstream(etats / "note.rtf") << "{\\rtf1 standard}";
  TFormBalance& f = Ouvrir();
  f.CreerApercuBalance();
  TFormPrev& m = f.Previsualisation->Moniteur();
  m.AfficherProgression = false;
  const auto charger = [&] {
    m.ListeEtats = {beneficiaire, autre, beneficiaire, beneficiaire};
    m.NomEtats = m.ListeEtats;
    f.ListeBeneficiaire = {"1", "5"};
    f.IndiceBeneficiaire = 0;
    return m.ChargerLesEtats();
  };
  ASSERT_TRUE(charger());
  TListeImpressionVRE& l = m.ListeImpressionVRE();
  ASSERT_EQ(l.Count(), 4);
  const struct {
    const char* Code;
    fs::path Commentaires;
  } attendus[] = {{"Q°001", etats}, {"Q#", etats / "autres"}, {"Q°005", etats}, {"Q#", etats}};
  for (int i = 0; i < 4; ++i) {
    TImpressionVRE& e = *l.Elements(i).IVRE;
    EXPECT_EQ(CodesRubriques(e), std::vector<std::string>{attendus[i].Code}) << i;
    EXPECT_EQ(fs::path(e.Header().CheminCom()), attendus[i].Commentaires) << i;
    EXPECT_EQ(e.FichierStyle, "") << i;
  }
  EXPECT_EQ(f.IndiceBeneficiaire, 2);

  // The dossier's copy of the comment file and the firm's style.
  std::ofstream(dossier / "note.rtf") << "{\\rtf1 dossier}";
  const std::string style = EcrireMiseEnPage((etats / "Style" / "STYLEKEL.VRE").string(), "STYLE", "");
  ASSERT_TRUE(charger());
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(fs::path(l.Elements(0).IVRE->Header().CheminCom()), dossier);
  EXPECT_EQ(fs::path(l.Elements(1).IVRE->Header().CheminCom()), etats / "autres");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l.Elements(i).IVRE->FichierStyle, style) << i;
  EXPECT_EQ(CodesRubriques(*l.Elements(2).IVRE), std::vector<std::string>{"Q°005"});
  l.ToutSupprimer(true);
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
