// The revision guide's model on a real dossier with both guide databases: the chain checker (self follow-up,
// a loop of two seen from each end, a follow-up after an empty first one, another chapter's code missing, the
// report shown or not), the merge of both guides (personal wins, chains' starts across chapters, first
// follow-ups only), the chapters offered once with the personal title, the earlier answers and the generated
// guide's state; the small text routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "revision/guide/ChapitresGuide.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/RegroupQuestion.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

// Runs the forms as an operator would, through their own modal run.
class TExecuteurDirect : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

class TMessages : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

class GuideRevision : public TDossierOuvertTest {
protected:
  GuideRevision() {
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurDirect>());
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"})
      for (const char* t : {"QUESTION_LETTRE", "QUESTION", "CHAPITRE"}) Sql(Format("DELETE FROM %s", t), base);
    Sql("DELETE FROM GUIDE_REVISION", "DB_D_REVISION");
    Sql("DELETE FROM GENERATION", "DB_D_REVISION");
    TFormIntErreurs::DefinirImpression([this](const std::string& T, const TStringList&) { TitreImprime = T; });
    TFormIntErreurs::DefinirFenetre([this](TFormIntErreurs& f) {
      ++Affichages;
      Titre = f.Caption;
      f.Imprimer();  // the window's print button
      Rapport.assign(f.Liste().Lignes().begin(), f.Liste().Lignes().end());
      return 1;
    });
  }
  ~GuideRevision() override {
    TFormIntErreurs::DefinirFenetre({});
    TFormIntErreurs::DefinirImpression({});
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
    EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{});
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  // A question with its follow-ups after "yes" (Oui) and "no" (Non), empty codes left out of the row.
  static void Question(const char* Base, const std::string& Cha, const std::string& Que, std::vector<std::string> Oui = {},
                       std::vector<std::string> Non = {}, const std::string& Cpt = "") {
    std::string colonnes = "CHA_CODE, QUE_CODE, QUE_CPT", valeurs = "'" + Cha + "', '" + Que + "', '" + Cpt + "'";
    for (std::size_t i = 0; i < Oui.size(); ++i)
      if (!Oui[i].empty()) colonnes += Format(", QUE_OSU%d", static_cast<int>(i + 1)), valeurs += ", '" + Oui[i] + "'";
    for (std::size_t i = 0; i < Non.size(); ++i)
      if (!Non[i].empty()) colonnes += Format(", QUE_NSU%d", static_cast<int>(i + 1)), valeurs += ", '" + Non[i] + "'";
    Sql("INSERT INTO QUESTION (" + colonnes + ") VALUES (" + valeurs + ")", Base);
  }
  std::shared_ptr<TMessages> Dialogue = std::make_shared<TMessages>();
  int Affichages = 0;
  std::string Titre, TitreImprime;
  std::vector<std::string> Rapport;
};

TEST_F(GuideRevision, ControleDesEnchainements) {
  Question("DB_C_GRVR", "C1", "Q1", {"Q1"});
  std::vector<std::string> attendu{"Il y a une boucle dans l'enchaînement des questions suivantes :", "Chapitre: C1 -> Q1 -> Q1"};
  EXPECT_FALSE(ControlerEnchainementQuestions("C1", "", false));
  EXPECT_EQ(Rapport, attendu);
  EXPECT_EQ(Titre, "Chapitre C1. Contrôle de l'enchaînement des questions.");
  EXPECT_EQ(TitreImprime, "Contrôle de l'enchaînement des questions.");  // the chapter is in the caption only

  // Q2 -> Q3 -> Q2, seen from each of them; Q4's follow-up after an empty first one is examined; a code of
  // another chapter is missing here.
  Question("DB_C_GRVR", "C2", "Q2", {"Q3"});
  Question("DB_C_GRVR", "C2", "Q3", {}, {"Q2"});
  Question("DB_C_GRPERS", "C2", "Q4", {"", "Q9"});
  Question("DB_C_GRVR", "C2", "Q5", {"Q1"});
  EXPECT_FALSE(ControlerEnchainementQuestions("C2", "", true));
  // The personal guide's questions come first.
  EXPECT_EQ(Rapport, (std::vector<std::string>{
                         "Chapitre: C2. Question: Q4. La question suite Q9 n'existe pas.",
                         "Il y a une boucle dans l'enchaînement des questions suivantes :", "Chapitre: C2 -> Q2 -> Q3 -> Q2",
                         "Il y a une boucle dans l'enchaînement des questions suivantes :", "Chapitre: C2 -> Q3 -> Q2 -> Q3",
                         "Chapitre: C2. Question: Q5. La question suite Q1 n'existe pas."}));
  EXPECT_EQ(Affichages, 2);

  // One question of the chapter: its own chain only.
  EXPECT_FALSE(ControlerEnchainementQuestions("C2", "Q4", false));
  EXPECT_EQ(Rapport, std::vector<std::string>{"Chapitre: C2. Question: Q4. La question suite Q9 n'existe pas."});
  // The personal definition is the one followed: Q5 mended there leaves no anomaly in that question.
  Question("DB_C_GRPERS", "C2", "Q5", {"Q2"});
  EXPECT_EQ(Affichages, 3);
  TControleEnchainement c;
  c.Chapitre = "C2";
  c.Question = "Q5";
  c.AfficherRapport = false;
  EXPECT_FALSE(c.Executer());  // the loop Q2 -> Q3 is reached from Q5
  EXPECT_EQ(c.Erreurs().size(), 4u);  // examined once per base, with the personal definition each time
  Sql("UPDATE QUESTION SET QUE_NSU1 = '' WHERE QUE_CODE = 'Q3'", "DB_C_GRVR");
  EXPECT_TRUE(ControlerEnchainementQuestions("C2", "Q5", false));
  EXPECT_EQ(Affichages, 4);
  EXPECT_TRUE(ControlerEnchainementQuestions("C2", "Q5", true));
  EXPECT_EQ(Rapport, std::vector<std::string>{"Le contrôle n'a décelé aucune anomalie."});
  EXPECT_EQ(Affichages, 5);
  // The whole guide: the plain caption; C1's loop is still there.
  EXPECT_FALSE(ControlerEnchainementQuestions("", "", false));
  EXPECT_EQ(Titre, "Contrôle de l'enchaînement des questions.");
  EXPECT_EQ(TitreImprime, Titre);
}

TEST_F(GuideRevision, RegroupementDesDeuxGuides) {
  Question("DB_C_GRVR", "A", "Q1", {"Q2"}, {}, "401");
  Question("DB_C_GRPERS", "A", "Q1", {}, {}, "411");
  Question("DB_C_GRVR", "A", "Q2", {"", "Q3"});
  Question("DB_C_GRPERS", "A", "Q2");
  Question("DB_C_GRVR", "B", "Q3", {}, {"Q4"});
  Question("DB_C_GRVR", "B", "Q7");
  TRegroupQuestion r;
  r.InitDepart = true;
  r.Executer();
  EXPECT_EQ(Lignes("SELECT CHA_CODE, QUE_CODE, QUE_CPT, ORIGINE, DEPART, AVEC_SOUS_QUESTION FROM TMP_REGROUP_QUESTION ORDER "
                   "BY CHA_CODE, QUE_CODE",
                   "DB_TEMP"),
            (std::vector<std::string>{"A|Q1|411|DB_C_GRPERS|True|False", "A|Q2||DB_C_GRPERS|True|False",
                                      "B|Q3||DB_C_GRVR|True|True", "B|Q7||DB_C_GRVR|True|False"}));
  // The personal Q1 has no follow-up: nothing names Q2 any more; Q3 -> Q4 clears no row (no Q4). Chains count
  // across chapters: a follow-up Q7 in chapter A clears chapter B's Q7.
  Sql("UPDATE QUESTION SET QUE_OSU2 = 'Q7' WHERE QUE_CODE = 'Q1'", "DB_C_GRPERS");
  r.Executer();
  EXPECT_EQ(Lignes("SELECT QUE_CODE, DEPART, AVEC_SOUS_QUESTION FROM TMP_REGROUP_QUESTION ORDER BY QUE_CODE", "DB_TEMP"),
            (std::vector<std::string>{"Q1|True|False", "Q2|True|False", "Q3|True|True", "Q7|False|False"}));
  // One chapter, without the marking.
  r.Chapitre = "B";
  r.InitDepart = false;
  r.Executer();
  EXPECT_EQ(Lignes("SELECT QUE_CODE, DEPART FROM TMP_REGROUP_QUESTION ORDER BY QUE_CODE", "DB_TEMP"),
            (std::vector<std::string>{"Q3|", "Q7|"}));
}

TEST_F(GuideRevision, ChapitresEtReponsesAnterieures) {
  EXPECT_EQ(ChargerChapitresGuide(), 0);
  Sql("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('A', 'Achats du cabinet')", "DB_C_GRPERS");
  Sql("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('A', 'Achats')", "DB_C_GRVR");
  Sql("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('B', 'Banque')", "DB_C_GRVR");
  EXPECT_EQ(ChargerChapitresGuide(), 2);
  EXPECT_EQ(Lignes("SELECT CHA_CODE, CHA_LIB FROM TMP_GRCHAP ORDER BY CHA_CODE", "DB_TEMP"),
            (std::vector<std::string>{"A|Achats du cabinet", "B|Banque"}));
  TSelectionChapitres s;
  for (const char* c : {"C", "A", "B", "C"}) s.Basculer(c);
  EXPECT_EQ(s.Liste, (std::vector<std::string>{"A", "B"}));

  // Two earlier exercises.
  for (int i = 1; i <= 2; ++i) {
    Parametre(Format("PAR_DEB_EX%d", i), VarDate{EncodeDate(2024 - i, 1, 1)});
    Parametre(Format("PAR_FIN_EX%d", i), VarDate{EncodeDate(2024 - i, 12, 31)});
  }
  EXPECT_EQ(ExercicesAnterieursGuide(), (std::vector<std::string>{"N-1 - 31/12/2023", "N-2 - 31/12/2022"}));
  EXPECT_FALSE(GuideRevisionTermine(1));
  EXPECT_FALSE(GuideRevisionGenere());
  const KELValSQL& sql = KELValSQLJet::Instance();
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + sql.LaDate(EncodeDate(2023, 12, 31)) + ", 1)", "DB_D_REVISION");
  const int32_t gen = CodeGenerationGuideNMoins(1);
  ASSERT_GT(gen, 0);
  EXPECT_EQ(CodeGenerationGuideNMoins(2), -1);
  Sql(Format("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE, GR_VISA, GR_REPONSE) VALUES (%d, 'A', 'Q1', 'O', "
             "'{\\rtf1 Vu\\par}')", gen), "DB_D_REVISION");
  Sql(Format("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE, GR_VISA) VALUES (%d, 'A', 'Q2', 'R')", gen), "DB_D_REVISION");
  EXPECT_FALSE(GuideRevisionTermine(1));
  Sql("UPDATE GUIDE_REVISION SET GR_VISA = 'S' WHERE QUE_CODE = 'Q2'", "DB_D_REVISION");
  EXPECT_TRUE(GuideRevisionTermine(1));
  EXPECT_FALSE(GuideRevisionTermine(0));

  const TReponseAnterieure absente = LireReponseAnterieure(1, "A", "Q9");
  EXPECT_FALSE(absente.Existe);
  const TReponseAnterieure vide = LireReponseAnterieure(1, "A", "Q2");
  EXPECT_TRUE(vide.Existe);
  EXPECT_TRUE(vide.Reponse.empty());
  TReponseAnterieure r = LireReponseAnterieure(1, "A", "Q1");
  EXPECT_EQ(r.Reponse, "{\\rtf1 Vu\\par}");
  EXPECT_FALSE(r.Documents);
  Sql(Format("INSERT INTO DOCUMENT_QUESTION (GR_CODE, DQUE_DATE, DQUE_LIB) VALUES (%d, ", r.GrCode) +
          sql.LaDate(EncodeDate(2023, 12, 31)) + ", 'Facture')", "DB_D_REVISION");
  EXPECT_TRUE(LireReponseAnterieure(1, "A", "Q1").Documents);
  EXPECT_FALSE(LireReponseAnterieure(2, "A", "Q1").Existe);
}

TEST(GuideRevisionTextes, FinsDeLigneEtCouples) {
  const struct {
    const char* Texte;
    std::string Attendu;
  } fins[] = {{"", ""}, {"a\r\n", "a"}, {"a\n\r", "a\n"}, {"a\r", "a"}, {"a\n\n", "a\n"}};
  for (const auto& f : fins) EXPECT_EQ(SupprimerFinDeLigne(f.Texte), f.Attendu) << f.Texte;
  EXPECT_EQ(SupprimerFinDeLigne(std::string("a\r\n\0", 4)), "a");
  const struct {
    const char* Texte;
    char C1, C2;
  } couples[] = {{"A|B", 'A', 'B'}, {"Oui|Non", 'O', 'N'}, {"   ", '\0', '\0'}, {"AB", '\0', '\0'}, {"A|", '\0', '\0'}};
  for (const auto& c : couples) {
    char a = 'x', b = 'x';
    LireCoupleCaracteres(c.Texte, a, b);
    EXPECT_EQ(a, c.C1) << c.Texte;
    EXPECT_EQ(b, c.C2) << c.Texte;
  }
}

}  // namespace
}  // namespace kel
