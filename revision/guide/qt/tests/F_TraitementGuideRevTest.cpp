// The guide processing window offscreen on a real dossier with both guide databases, its chapter selection the real
// one: the first generation, an update that preselects the guide's chapters and level and duplicates nothing,
// "Continuer" that leaves nothing of the former guide, a loop that stops the entry; the visa recorded from the
// workspace's grid (the same "yes" keeps its chain); answering in the window (the first follow-up shown next, "&Oui"
// again bringing the chain back unanswered) and leaving an unvalidated question with linked documents.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "revision/qt/F_SelectionChapitre.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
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
    AppelEditeurDestNote().LiberationFiches();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

// What a question shows beside its row: the personal title and statement over the standard ones, the root's label in
// the dossier's chart (else the cycle's), the letter paragraphs of each recipient (the personal text of a paragraph
// first), the tabs marked, the reference library's button, the menu's "Ajout du paragraphe à la note".
TEST_F(TraitementGuide, QuestionEtParagraphesDesDestinataires) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  Sql("DELETE FROM CYCLE WHERE CYC_CODE = 'Z'", "DB_C_COMPTA");
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('Z', 'Cycle Z')", "DB_C_COMPTA");
  Sql("UPDATE QUESTION SET QUE_CYC = 'Z' WHERE QUE_CODE = 'Q2'", "DB_C_GRVR");
  Sql("UPDATE QUESTION SET QUE_TITRE = '{\\rtf1 Titre standard\\par}', QUE_NOTE = '{\\rtf1 Enonce standard\\par}' "
      "WHERE QUE_CODE = 'Q1'",
      "DB_C_GRVR");
  Sql("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_NCO, QUE_NBS, QUE_CA, QUE_OSU1, QUE_TITRE, QUE_NOTE, QUE_CPT) VALUES "
      "('A', 'Q1', 5, 0, 0, 'Q2', '{\\rtf1 Titre du cabinet\\par}', '{\\rtf1 Enonce du cabinet\\par}', '')",
      "DB_C_GRPERS");
  Sql("DELETE FROM RACINE_REFERENCE WHERE RR_RAC = '411'", "DB_C_COMMUN");
  Sql("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC, RR_LIB) VALUES ('R411', " + sql.Texte(PlanReferenceDossier()) +
          ", '411', 'Clients')",
      "DB_C_COMMUN");
  Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
  Sql("DELETE FROM DESTINATAIRE_NOTE");
  for (const char* d : {"EC", "CLI"})
    Sql(Format("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('%s', 'Lib %s')", d, d), "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('EC', '{\\rtf1 Note existante\\par}')");
  for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) Sql("DELETE FROM LETTRE", base);
  for (const char* l : {"EC|L1", "EC|L2", "#REF_BIBLIO|B1"}) {
    const std::string dn = std::string(l).substr(0, std::string(l).find('|')), let = std::string(l).substr(dn.size() + 1);
    Sql("INSERT INTO QUESTION_LETTRE (CHA_CODE, QUE_CODE, DN_CODE, LET_CODE) VALUES ('A', 'Q1', '" + dn + "', '" + let + "')",
        "DB_C_GRVR");
    Sql("INSERT INTO LETTRE (DN_CODE, LET_CODE, LET_TXT) VALUES ('" + dn + "', '" + let + "', '{\\rtf1 Standard " + let + "\\par}')",
        "DB_C_GRVR");
  }
  // L2 is the firm's own text; L3 is named by the question but written nowhere.
  Sql("INSERT INTO LETTRE (DN_CODE, LET_CODE, LET_TXT) VALUES ('EC', 'L2', '{\\rtf1 Cabinet L2\\par}')", "DB_C_GRPERS");
  Sql("INSERT INTO QUESTION_LETTRE (CHA_CODE, QUE_CODE, DN_CODE, LET_CODE) VALUES ('A', 'Q1', 'EC', 'L3')", "DB_C_GRPERS");

  TFormTraitementGuideRev f;
  Selection({0});
  f.AfficherFeuille(false);
  // The root is given once the guide is made (the dossier has no account under it to select the question).
  for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) Sql("UPDATE QUESTION SET QUE_CPT = '411' WHERE QUE_CODE = 'Q1'", base);
  const int32_t q1 = Code("Q1");
  Sql(Format("UPDATE GUIDE_REVISION SET GR_CYC = '' WHERE GR_CODE = %d", q1), "DB_D_REVISION");
  bool vu = false;
  test::QuandModalDe<TFormTraitementGuideRev>([&](TFormTraitementGuideRev& w) {
    vu = true;
    EXPECT_EQ(w.RichEditTitre->toPlainText().toStdString(), "Titre du cabinet");
    EXPECT_EQ(w.RichEditEnonce->toPlainText().toStdString(), "Enonce du cabinet");
    EXPECT_TRUE(w.RichEditEnonce->isReadOnly());
    EXPECT_EQ(w.EditCycle->text().toStdString(), DataModuleBDDCompta().CycleAutres());
    EXPECT_EQ(w.EditCompte->text().toStdString(), "411");
    EXPECT_EQ(w.EditLibelle->text().toStdString(), "Clients");
    // No visa chosen: the answer's tools, "N-x" and the documents are off.
    for (QWidget* b : std::initializer_list<QWidget*>{w.BarreReponse, w.BitBtnNx, w.BitBtnDocGED}) EXPECT_FALSE(b->isEnabled());
    w.RadioOui->click();
    EXPECT_TRUE(w.BitBtnDocGED->isEnabled());

    ASSERT_EQ(w.TabSetDestinataires->count(), 2);
    EXPECT_EQ(w.ListeCodeDN, (std::vector<std::string>{"#REF_BIBLIO", "EC", "CLI"}));
    EXPECT_FALSE(w.TabSetDestinataires->tabIcon(0).isNull());
    EXPECT_TRUE(w.TabSetDestinataires->tabIcon(1).isNull());
    EXPECT_FALSE(w.BitBtnRefBiblio->isHidden());
    EXPECT_EQ(w.InformationDestinataire("EC"), "Standard L1\nCabinet L2");
    EXPECT_EQ(w.InformationDestinataire("CLI"), "Pas de lettre définie");
    // The reference library, read-only; "N-x" on the question's codes.
    std::string biblio;
    test::QuandModalDe<TFormEditeurRTFEtendu>([&](TFormEditeurRTFEtendu& e) {
      biblio = e.WPRichText->toPlainText().toStdString();
      EXPECT_EQ(e.ModeUtilisation, TModeUtilisation::tmuVisuSeul);
      e.reject();
    });
    w.BitBtnRefBiblio->click();
    EXPECT_EQ(biblio, "Standard B1");
    std::string anterieur;
    test::QuandModalDe<TFormVisuAnterieur>([&](TFormVisuAnterieur& v) {
      anterieur = v.FCodeChapitre + "|" + v.FCodeQuestion;
      v.reject();
    });
    w.BitBtnNx->click();
    EXPECT_EQ(anterieur, "A|Q1");

    // The answer typed and closed by Enter: its line alone, no empty line before the paragraphs.
    w.RichEditReponse->setPlainText("Vu avec le client\n");
    w.MenuDestinataire(0);
    w.PopupMenuDestinataire->hide();
    w.ActionAjouterParagraphe->trigger();
    ASSERT_EQ(AppelEditeurDestNote().ListeFiches().size(), 1u);
    EXPECT_EQ(AppelEditeurDestNote().ListeFiches().front()->WPRichText->toPlainText().toStdString(),
              "Note existante\nVu avec le client\nStandard L1\nCabinet L2");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Standard L1\nCabinet L2");
    // The follow-up, without root, shows its cycle's label; without paragraphs, no tab is marked and no library.
    w.BitBtnValider->click();
    EXPECT_EQ(w.EditQuestion->text().toStdString(), "Q2");
    EXPECT_EQ(w.EditLibelle->text().toStdString(), "Cycle Z");
    EXPECT_TRUE(w.TabSetDestinataires->tabIcon(0).isNull());
    EXPECT_TRUE(w.BitBtnRefBiblio->isHidden());
    // A visa chosen then cancelled: the row as stored.
    w.RadioNon->click();
    w.BitBtnAnnuler->click();
    EXPECT_EQ(w.GroupeVisa->checkedButton(), nullptr);
    // The navigation keys.
    const struct {
      Qt::Key Touche;
      Qt::KeyboardModifiers Maj;
      int Compteur;
    } touches[] = {{Qt::Key_F7, Qt::ShiftModifier, 1}, {Qt::Key_F8, Qt::NoModifier, 2}, {Qt::Key_F7, Qt::NoModifier, 1},
                   {Qt::Key_F8, Qt::ShiftModifier, 2}};
    for (const auto& t : touches) {
      QTest::keyClick(&w, t.Touche, t.Maj);
      EXPECT_EQ(w.Compteur(), t.Compteur) << t.Touche;
    }
    w.BitBtnFermer->click();
  });
  f.AppelQuestionGuide(q1, '\0', false);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Lignes("SELECT DN_CODE, LET_CODE, ORIGINE FROM TMP_REGROUP_LETTRE ORDER BY DN_CODE, LET_CODE", "DB_TEMP"),
            (std::vector<std::string>{"#REF_BIBLIO|B1|DB_C_GRVR", "EC|L1|DB_C_GRVR", "EC|L2|DB_C_GRPERS"}));
  // The window's place is kept for the next opening.
  std::vector<TValeurRegistre> place;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormTraitementGuideRev", place));
  const auto largeur = std::find_if(place.begin(), place.end(), [](const TValeurRegistre& v) { return v.Nom == "Width"; });
  ASSERT_NE(largeur, place.end());
  EXPECT_EQ(largeur->Valeur, f.width());
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormTraitementGuideRev");
}

// The year-end assistants' entry: on all cycles it generates the guide without showing the window (its caller
// shows the guide in its own grid); on one cycle with a guide it shows that cycle's questions.
TEST_F(TraitementGuide, EntreeDesAssistants) {
  int montree = 0;
  std::string question;
  test::QuandModalDe<TFormTraitementGuideRev>([&](TFormTraitementGuideRev& g) {
    ++montree;
    question = g.EditQuestion->text().toStdString();
    g.BitBtnFermer->click();
  });
  Selection({0});
  LancerGuideRevision('*');
  EXPECT_TRUE(GuideRevisionGenere());
  EXPECT_EQ(montree, 0);
  LancerGuideRevision('B');
  EXPECT_EQ(montree, 0);  // no question of cycle B: the message only
  EXPECT_EQ(Reponses->Messages.back(), "Aucune question pour le cycle demandé !");
  Sql("UPDATE GUIDE_REVISION SET GR_CYC = 'B'", "DB_D_REVISION");
  LancerGuideRevision('B');
  EXPECT_EQ(montree, 1);
  EXPECT_EQ(question, "Q1");
}

}  // namespace
}  // namespace kel
