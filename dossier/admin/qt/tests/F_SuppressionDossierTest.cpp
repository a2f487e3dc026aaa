// The deletion of a dossier offscreen on real commons: the confirmation dialog ("oui" upper-cased, the choice
// offered when the dossier also holds payroll data), and the sequence: the firm's own dossier refused before
// the password, the password box cancelled silently or a wrong password refused, a declined reference warning
// keeping the dossier, and a whole deletion confirmed through the dialog.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/SecuriteDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "dossier/admin/qt/F_SuppressionDossier.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

class SuppressionDossier : public TDossierOuvertTest {
protected:
  SuppressionDossier() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES ('1', 'D2', 'Deux', '')", "DB_C_COMMUN");
  }
  ~SuppressionDossier() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static bool Existe(const std::string& Code) {
    return !Lignes("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = '" + Code + "'", "DB_C_COMMUN").empty();
  }
  // The confirmation answered as the function says.
  TSuppressionDossierRetour Confirmer(const std::string&) {
    ++Confirmations;
    return Retour;
  }
  std::function<TSuppressionDossierRetour(const std::string&)> Confirmation() {
    return [this](const std::string& c) { return Confirmer(c); };
  }
  TIssueSuppressionDossier Supprimer(const std::string& Code, bool Reference) {
    return SupprimerDossierDepuisFiche("1", Code, Reference, Confirmation(),
                                       [this](const std::string& Titre, const std::string& Invite, std::string& MotDePasse) {
                                         Invites.push_back(Titre + " | " + Invite);
                                         if (!MotSaisi) return false;
                                         MotDePasse = *MotSaisi;
                                         return true;
                                       });
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  std::vector<std::string> Invites;
  std::optional<std::string> MotSaisi;
  TSuppressionDossierRetour Retour = sdrSupprDossier;
  int Confirmations = 0;
};

TEST_F(SuppressionDossier, DialogueOuiEtChoixDesDonnees) {
  TFormSuppressionDossier f;
  f.Preparer("D2");  // no other application's data
  f.show();
  EXPECT_TRUE(f.PanelPortee->isHidden());
  EXPECT_EQ(f.EditConfirmation->text(), "NON");
  EXPECT_FALSE(f.BtnSuppression->isEnabled());
  f.EditConfirmation->selectAll();
  QTest::keyClicks(f.EditConfirmation, "oui");
  EXPECT_EQ(f.EditConfirmation->text(), "OUI");
  EXPECT_TRUE(f.BtnSuppression->isEnabled());
  EXPECT_EQ(f.Retour(mrOk), sdrSupprDossier);
  EXPECT_EQ(f.Retour(mrCancel), sdrSupprAbandonnee);
  QTest::keyClick(f.EditConfirmation, Qt::Key_Backspace);
  EXPECT_FALSE(f.BtnSuppression->isEnabled());

  Sql("UPDATE DOSSIER SET DOS_APPLI = 'CP' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  TFormSuppressionDossier g;
  g.Preparer("D2");
  g.show();
  ASSERT_FALSE(g.PanelPortee->isHidden());
  EXPECT_NE(g.LabelPortee->text().toStdString().find("des données de paie, que"), std::string::npos);
  g.EditConfirmation->selectAll();
  QTest::keyClicks(g.EditConfirmation, "OUI");
  EXPECT_FALSE(g.BtnSuppression->isEnabled());  // no choice made yet
  QTest::mouseClick(g.RadioConserver, Qt::LeftButton, {}, QPoint(8, g.RadioConserver->height() / 2));  // on the button itself
  EXPECT_TRUE(g.BtnSuppression->isEnabled());
  EXPECT_EQ(g.Retour(mrOk), sdrSupprDonneesAppli);
  EXPECT_EQ(DonneesAutreAppli({aCompta, aImmo}, {aPaie}), std::optional<TTypeAppli>(aCompta));
  EXPECT_EQ(DonneesAutreAppli({aImmo}, {aPaie}), std::optional<TTypeAppli>(aImmo));
  EXPECT_EQ(DonneesAutreAppli({aPaie}, {aORI}), std::nullopt);
}

TEST_F(SuppressionDossier, DossierDuCabinetRefuseAvantLeMotDePasse) {
  ParametreCabinet("CAB_DOS_CODE", Variant("D1"));
  Sql("UPDATE DOSSIER SET DOS_MDP = '" + BrouillerMotDePasse("SECRET", CleMotDePasseDossier, false) + "' WHERE DOS_CODE = 'D1'",
      "DB_C_COMMUN");
  EXPECT_EQ(Supprimer("D1", false), TIssueSuppressionDossier::Refusee);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Suppression impossible car le dossier correspond au code dossier du cabinet !"});
  EXPECT_TRUE(Invites.empty());
  EXPECT_EQ(Confirmations, 0);
  EXPECT_TRUE(Existe("D1"));
}

TEST_F(SuppressionDossier, MotDePasseAnnuleOuFaux) {
  Sql("UPDATE DOSSIER SET DOS_MDP = '" + BrouillerMotDePasse("SECRET", CleMotDePasseDossier, false) + "' WHERE DOS_CODE = 'D2'",
      "DB_C_COMMUN");
  EXPECT_EQ(Supprimer("D2", false), TIssueSuppressionDossier::Abandonnee);
  EXPECT_EQ(Invites, std::vector<std::string>{"Mot de passe | Veuillez saisir le mot de passe du dossier"});
  EXPECT_TRUE(Reponses->Messages.empty());  // cancelled: silent
  MotSaisi = "autre";
  EXPECT_EQ(Supprimer("D2", false), TIssueSuppressionDossier::Refusee);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Mot de passe incorrect !"});
  EXPECT_EQ(Confirmations, 0);
  MotSaisi = "secret";  // typed in lower case: upper-cased before the comparison
  Retour = sdrSupprAbandonnee;
  EXPECT_EQ(Supprimer("D2", false), TIssueSuppressionDossier::Abandonnee);
  EXPECT_EQ(Confirmations, 1);
  EXPECT_TRUE(Existe("D2"));
}

// The deletion asks the payroll lock question again: declined there, the deletion is refused with its message.
TEST_F(SuppressionDossier, QuestionDeLaPaieRefuseeALaSuppression) {
  ParametrageCommun().RepPaie = Chemin("paie");
  Sql("UPDATE DOSSIER SET DOS_APPLI = 'P' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  Ecrire("paie/" + NomRepertoireDossier("1", "D2") + "/AUTRE.ldb", "");
  Reponses->Reponses = {mrYes, mrNo};
  EXPECT_EQ(Supprimer("D2", false), TIssueSuppressionDossier::Refusee);
  ASSERT_EQ(Reponses->Messages.size(), 3u);
  EXPECT_EQ(Reponses->Messages.back(),
            "Suppression impossible car le dossier semble verrouillé par un autre utilisateur en paie");
  EXPECT_TRUE(Existe("D2"));
}

TEST_F(SuppressionDossier, ReferenceDeclineePuisSuppressionParLeDialogue) {
  Sql("UPDATE DOSSIER SET DOS_DOSSIER_REF = True WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_CODE_REF) VALUES ('1', 'D3', 'D2')", "DB_C_COMMUN");
  Reponses->Reponses = {mrNo};
  EXPECT_EQ(Supprimer("D2", true), TIssueSuppressionDossier::ReferenceDeclinee);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{QuestionReferenceDossier});
  EXPECT_TRUE(Existe("D2"));
  EXPECT_EQ(Lignes("SELECT DOS_CODE_REF FROM DOSSIER WHERE DOS_CODE = 'D3'", "DB_C_COMMUN").at(0), "D2");

  // Through the dialog: "OUI" typed and "Suppression" clicked once it runs (the work before it may turn the
  // event loop already).
  QTimer attente;
  int essais = 0;
  bool vu = false;
  QObject::connect(&attente, &QTimer::timeout, [&] {
    TFormSuppressionDossier* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TFormSuppressionDossier*>(w); d != nullptr && d->isVisible() && d->isModal()) f = d;
    if (f == nullptr) return;
    if (++essais > 200) {  // never hang the program: give up and fail
      f->reject();
      return;
    }
    // The keys themselves are the test above; here the dialog's answer travels back through the deletion.
    f->EditConfirmation->setText("OUI");
    if (!f->PanelPortee->isHidden()) f->RadioSupprimer->setChecked(true);
    emit f->EditConfirmation->textEdited("OUI");
    vu = f->BtnSuppression->isEnabled();
    if (vu) f->BtnSuppression->click();
  });
  attente.start(10);
  EXPECT_EQ(TFormSuppressionDossier::SupprimerDossier("1", "D2", true), TIssueSuppressionDossier::Supprimee);
  EXPECT_TRUE(vu);
  EXPECT_FALSE(Existe("D2"));
  EXPECT_EQ(Lignes("SELECT DOS_CODE_REF FROM DOSSIER WHERE DOS_CODE = 'D3'", "DB_C_COMMUN").at(0), "");  // the inheritance gone
}

}  // namespace
