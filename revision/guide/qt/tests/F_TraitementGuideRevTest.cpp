// The guide processing window offscreen on a real dossier with both guide databases, its chapter selection the real
// one: the first generation, an update that preselects the guide's chapters and level and duplicates nothing,
// "Continuer" that leaves nothing of the former guide, a loop that stops the entry; the visa recorded from the
// workspace's grid (the same "yes" keeps its chain); answering in the window (the first follow-up shown next, "&Oui"
// again bringing the chain back unanswered) and leaving an unvalidated question with linked documents.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/F_SelectionChapitre.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class TraitementGuide : public TDossierOuvertTest {
protected:
  TraitementGuide() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"})
      for (const char* t : {"QUESTION_LETTRE", "QUESTION", "CHAPITRE"}) Sql(Format("DELETE FROM %s", t), base);
    for (const char* t : {"DOCUMENT_QUESTION", "GUIDE_REVISION", "GENERATION"}) Sql(Format("DELETE FROM %s", t), "DB_D_REVISION");
    Sql("UPDATE DOSSIER SET STA_CODE = 'SARL' WHERE DOS_CODE = " + KELValSQLJet::Instance().Texte(CodeDossierEnCours()),
        "DB_C_COMMUN");
    for (const char* c : {"A", "B"}) Sql(Format("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('%s', 'Chapitre %s')", c, c), "DB_C_GRVR");
    Question("A", "Q1", "Q2");
    Question("A", "Q2");
    Question("B", "Q3");
    TFormIntErreurs::DefinirFenetre([this](TFormIntErreurs& e) {
      Rapport.assign(e.Liste().Lignes().begin(), e.Liste().Lignes().end());
      return 1;
    });
  }
  ~TraitementGuide() override {
    TFormIntErreurs::DefinirFenetre({});
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static void Question(const std::string& Cha, const std::string& Que, const std::string& Oui = "") {
    Sql("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_NCO, QUE_NBS, QUE_CA, QUE_OSU1) VALUES ('" + Cha + "', '" + Que +
            "', 5, 0, 0, '" + Oui + "')",
        "DB_C_GRVR");
  }
  static std::vector<std::string> Guide() {
    return Lignes("SELECT GEN_CODE, CHA_CODE, QUE_CODE, GR_VISA FROM GUIDE_REVISION ORDER BY GR_ORDRE, GR_CODE", "DB_D_REVISION");
  }
  static int32_t Code(const std::string& Que) {
    return std::stoi(Lignes("SELECT MAX(GR_CODE) FROM GUIDE_REVISION WHERE QUE_CODE = '" + Que + "'", "DB_D_REVISION").at(0));
  }
  // The chapter selection's answer: the chapters of these rows chosen (none: the preselection kept), then "&Ok".
  void Selection(std::vector<int> Rangs, std::function<void(TFormSelectionChapitre&)> Voir = nullptr) {
    test::QuandModalDe<TFormSelectionChapitre>([Rangs, Voir](TFormSelectionChapitre& f) {
      if (Voir) Voir(f);
      for (int r : Rangs) {
        f.GridChapitres->setCurrentCell(r, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(f.GridChapitres, Qt::Key_Space);
      }
      f.BitBtnOk->click();
    });
  }
  void Choix(bool Continuer) {
    test::QuandModalDe<TFormChoixTraitementGuideRev>([Continuer](TFormChoixTraitementGuideRev& c) {
      (Continuer ? c.BitBtnContinuer : c.BitBtnMiseAJour)->click();
    });
  }
  std::vector<std::string> Rapport;
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(TraitementGuide, GenerationMiseAJourEtRegeneration) {
  TFormTraitementGuideRev f;
  Selection({0});
  f.AfficherFeuille(false);
  const int32_t gen = CodeGenerationGuide(FinExercice());
  const std::string g = Format("%d", gen);
  EXPECT_EQ(Guide(), std::vector<std::string>{g + "|A|Q1|R"});

  // The grid's answers: "yes" brings the chain, the same "yes" again keeps it.
  const int32_t q1 = Code("Q1");
  f.AppelQuestionGuide(q1, 'O', true);
  EXPECT_TRUE(f.Guide.bQuestOuiNon);
  const int32_t q2 = Code("Q2");
  f.AppelQuestionGuide(q1, 'O', true);
  EXPECT_EQ(Guide(), (std::vector<std::string>{g + "|A|Q1|O", g + "|A|Q2|R"}));
  EXPECT_EQ(Code("Q2"), q2);

  // The update: the guide's chapters and level preselected; nothing duplicated, the answer kept.
  Sql(Format("UPDATE GENERATION SET GEN_NIVEAU = 3 WHERE GEN_CODE = %d", gen), "DB_D_REVISION");
  Choix(false);
  bool vu = false;
  Selection({}, [&](TFormSelectionChapitre& s) {
    vu = true;
    EXPECT_EQ(s.FListeChapitre.Liste, std::vector<std::string>{"A"});
    EXPECT_EQ(s.FNivCollab, 3);
  });
  f.AfficherFeuille(false);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Guide(), (std::vector<std::string>{g + "|A|Q1|O", g + "|A|Q2|R"}));

  // "Continuer", confirmed, with chapter B: nothing of the former guide is left.
  Choix(true);
  Reponses->Reponses = {mrYes};
  Selection({1});
  f.AfficherFeuille(false);
  EXPECT_EQ(Guide(), std::vector<std::string>{Format("%d|B|Q3|R", CodeGenerationGuide(FinExercice()))});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM GENERATION", "DB_D_REVISION"), std::vector<std::string>{"1"});
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Êtes-vous sûr de vouloir regénérer le guide de révision ?"});

  // A loop in the chains stops the entry before the choice.
  Reponses->Messages.clear();
  Sql("UPDATE QUESTION SET QUE_OSU1 = 'Q3' WHERE QUE_CODE = 'Q3'", "DB_C_GRVR");
  f.AfficherFeuille(false);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il y a une boucle dans l'enchaînement des questions !\rVeuillez "
                                                         "vérifier dans votre paramétrage."});
  EXPECT_EQ(Rapport.size(), 2u);  // the checker's own list: the loop and its path
  EXPECT_EQ(Guide().size(), 1u);
}

TEST_F(TraitementGuide, ReponsesDansLaFenetre) {
  TFormTraitementGuideRev f;
  Selection({0});
  f.AfficherFeuille(false);
  const int32_t q1 = Code("Q1");

  // "&Oui": the first follow-up is shown next; answering it, the last question, closes the window.
  bool vu = false;
  test::QuandModalDe<TFormTraitementGuideRev>([&](TFormTraitementGuideRev& w) {
    vu = true;
    EXPECT_EQ(w.Compteur(), 1);
    EXPECT_FALSE(w.BitBtnValider->isEnabled());
    w.RadioOui->click();
    w.BitBtnValider->click();
    EXPECT_EQ(w.EditQuestion->text().toStdString(), "Q2");
    EXPECT_EQ(w.Compteur(), 2);
    w.RadioNon->click();
    w.RichEditReponse->setPlainText("Vu avec le client");
    w.BitBtnValider->click();
  });
  f.AppelQuestionGuide(q1, '\0', false);
  EXPECT_TRUE(vu);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT QUE_CODE, GR_VISA FROM GUIDE_REVISION ORDER BY GR_ORDRE", "DB_D_REVISION"),
            (std::vector<std::string>{"Q1|O", "Q2|N"}));
  EXPECT_NE(Lignes("SELECT GR_REPONSE FROM GUIDE_REVISION WHERE QUE_CODE = 'Q2'", "DB_D_REVISION").at(0).find("Vu avec le client"),
            std::string::npos);

  // "&Oui" again brings the chain back unanswered; leaving its follow-up with a visa chosen but not validated asks,
  // "No" keeps the window, "Yes" closes it and deletes the linked documents.
  vu = false;
  test::QuandModalDe<TFormTraitementGuideRev>([&](TFormTraitementGuideRev& w) {
    vu = true;
    EXPECT_TRUE(w.RadioOui->isChecked());
    w.BitBtnValider->click();
    EXPECT_EQ(w.EditQuestion->text().toStdString(), "Q2");
    EXPECT_FALSE(w.RadioNon->isChecked());
    Sql(Format("INSERT INTO DOCUMENT_QUESTION (GR_CODE, DQUE_DATE, DQUE_LIB) VALUES (%d, ", w.Gr_Code()) +
            KELValSQLJet::Instance().LaDate(FinExercice()) + ", 'Facture')",
        "DB_D_REVISION");
    w.RadioSansObjet->click();
    Reponses->Reponses = {mrNo, mrYes};
    w.BitBtnFermer->click();
    EXPECT_TRUE(w.isVisible());
    w.BitBtnFermer->click();
  });
  f.AppelQuestionGuide(q1, '\0', false);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Lignes("SELECT GR_REPONSE FROM GUIDE_REVISION WHERE QUE_CODE = 'Q2'", "DB_D_REVISION"), std::vector<std::string>{""});
  EXPECT_EQ(Lignes("SELECT QUE_CODE, GR_VISA FROM GUIDE_REVISION ORDER BY GR_ORDRE", "DB_D_REVISION"),
            (std::vector<std::string>{"Q1|O", "Q2|R"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DOCUMENT_QUESTION", "DB_D_REVISION"), std::vector<std::string>{"0"});
  const std::string question = "Etes-vous sûr de vouloir sortir sans valider la question ?\r\nAttention ! Des documents sont "
                               "liés à cette question,en quittant sans valider ils seront supprimés.";
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{question, question}));
}

}  // namespace
}  // namespace kel
