// The generated guide on a real dossier with both guide databases: the prerequisites, the selection of the
// starting questions (status prefix, account root with the "C" customers of "411", the turnover's absolute
// value, the level), a chapter without question, the follow-up chains of an answer (a first follow-up that
// fails its criteria, "yes" changed to "no", the same answer again, "Sans objet"), the answers of N-1 carried
// over with both chains of "S", the update that never duplicates, and a removal of more than 100 follow-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "revision/guide/GenerationGuide.h"
#include "revision/guide/GuideRevision.h"

namespace kel {
namespace {

class TMessagesGeneration : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

class GenerationGuide : public TDossierOuvertTest {
protected:
  GenerationGuide() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"})
      for (const char* t : {"QUESTION_LETTRE", "QUESTION", "CHAPITRE"}) Sql(Format("DELETE FROM %s", t), base);
    Sql("DELETE FROM GUIDE_REVISION", "DB_D_REVISION");
    Sql("DELETE FROM GENERATION", "DB_D_REVISION");
    Sql("DELETE FROM BALANCE");
    Sql("DELETE FROM LIGNE_ECRITURE");
    Statut("SARL");
    G.Selection.Niveau = 1;
  }
  ~GenerationGuide() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{});
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  static void Statut(const std::string& Sta) {
    Sql("UPDATE DOSSIER SET STA_CODE = " + KELValSQLJet::Instance().Texte(Sta) + " WHERE DOS_CODE = " +
            KELValSQLJet::Instance().Texte(CodeDossierEnCours()),
        "DB_C_COMMUN");
  }
  struct TDef {
    std::string Que{}, Cpt{}, Sta{};
    std::vector<std::string> Oui{}, Non{};
    double Ca = 0;
    std::string Cyc = "A";
  };
  static void Question(const char* Base, const std::string& Cha, const TDef& D) {
    const KELValSQL& s = KELValSQLJet::Instance();
    std::string colonnes = "CHA_CODE, QUE_CODE, QUE_CPT, QUE_STA, QUE_CYC, QUE_NBS, QUE_CA, QUE_NCO";
    std::string valeurs = s.Texte(Cha) + ", " + s.Texte(D.Que) + ", " + s.Texte(D.Cpt) + ", " + s.Texte(D.Sta) + ", " +
                          s.Texte(D.Cyc) + ", 0, " + s.Reel(static_cast<long double>(D.Ca)) + ", 5";
    for (std::size_t i = 0; i < D.Oui.size(); ++i) colonnes += Format(", QUE_OSU%d", int(i + 1)), valeurs += ", " + s.Texte(D.Oui[i]);
    for (std::size_t i = 0; i < D.Non.size(); ++i) colonnes += Format(", QUE_NSU%d", int(i + 1)), valeurs += ", " + s.Texte(D.Non[i]);
    Sql("INSERT INTO QUESTION (" + colonnes + ") VALUES (" + valeurs + ")", Base);
  }
  // The rows of the current exercise's guide: question, parent's question (or "-"), visa, order.
  static std::vector<std::string> Guide() {
    return Lignes(Format("SELECT G.QUE_CODE, IIF(P.QUE_CODE IS NULL, '-', P.QUE_CODE), G.GR_VISA, G.GR_ORDRE FROM "
                         "GUIDE_REVISION AS G LEFT JOIN GUIDE_REVISION AS P ON P.GR_CODE = G.GR_CODE_ANT WHERE G.GEN_CODE = "
                         "%d ORDER BY G.GR_ORDRE, G.QUE_CODE",
                         CodeGenerationGuide(FinExercice())),
                  "DB_D_REVISION");
  }
  static int32_t Code(const std::string& Que) {
    return std::stoi(Lignes("SELECT MAX(GR_CODE) FROM GUIDE_REVISION WHERE QUE_CODE = '" + Que + "'", "DB_D_REVISION").at(0));
  }
  void Generer(std::vector<std::string> Chapitres) {
    ASSERT_TRUE(G.VerifierPrerequis());
    G.Selection.Chapitres = std::move(Chapitres);
    G.Generer();
  }
  std::shared_ptr<TMessagesGeneration> Dialogue = std::make_shared<TMessagesGeneration>();
  TGenerationGuide G;
};

TEST_F(GenerationGuide, SelectionDesQuestionsDeDepart) {
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES ('C0001')");
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES ('401000')");
  // Turnover: credit 200 - debit 1500 on "70" accounts, 1300 in absolute value; the "60" line does not count.
  Sql("INSERT INTO LIGNE_ECRITURE (CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES ('706000', 1500, 200)");
  Sql("INSERT INTO LIGNE_ECRITURE (CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES ('601000', 0, 9000)");
  const TDef defs[] = {
      {"Q01", "", "SA", {"Q09"}},     // status prefix of "SARL": kept; its follow-up Q09 starts no chain
      {"Q02", "401", "EI"},           // another status, even with accounts under its root
      {"Q03", "411"},                 // "411" finds the "C" customers
      {"Q04", "512"},                 // no account under the root
      {"Q05", "", "", {}, {}, 1300},  // the turnover reached
      {"Q06", "", "", {}, {}, 1301},  // not reached
      {"Q09"},
  };
  for (const TDef& d : defs) Question("DB_C_GRVR", "A", d);
  Generer({"B", "A"});
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Le guide \"B\" ne comporte pas de question pour le niveau sélectionné"});
  Dialogue->Messages.clear();
  ASSERT_EQ(Guide().size(), 3u);
  // By cycle, account root, then code; each a starting row numbered from its code.
  EXPECT_EQ(Lignes("SELECT QUE_CODE, GR_CODE_ANT, GR_VISA, GR_ORDRE = GR_CODE * 1000, GR_CYC FROM GUIDE_REVISION ORDER BY "
                   "GR_CODE",
                   "DB_D_REVISION"),
            (std::vector<std::string>{"Q01|0|R|1|A", "Q05|0|R|1|A", "Q03|0|R|1|A"}));
  EXPECT_EQ(G.NbQuestionsGuide(), 3);
  EXPECT_FALSE(GuideRevisionTermine(0));  // the new rows wait for an answer
  EXPECT_EQ(G.NbSal, 0);
  EXPECT_EQ(G.StatutDos, "SARL");

  // The level chosen above every question's: nothing for the chapter.
  Sql("DELETE FROM GUIDE_REVISION", "DB_D_REVISION");
  G.Selection.Niveau = 6;
  Generer({"A"});
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Le guide \"A\" ne comporte pas de question pour le niveau sélectionné"});
  Dialogue->Messages.clear();
  EXPECT_EQ(G.NbQuestionsGuide(), 0);
}

TEST_F(GenerationGuide, Prerequis) {
  Statut("");
  EXPECT_FALSE(G.VerifierPrerequis());
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Le statut n'est pas renseigné !"});
  Dialogue->Messages.clear();
  Sql("UPDATE DOSSIER SET DOS_CODE = 'AUTRE' WHERE DOS_CODE = " + KELValSQLJet::Instance().Texte(CodeDossierEnCours()),
      "DB_C_COMMUN");
  EXPECT_THROW(
      try { G.VerifierPrerequis(); } catch (const EGestion& e) {
        EXPECT_EQ(e.Message(), "Dossier non trouvé !");
        throw;
      },
      EGestion);
}

// The connected collaborator's level read from the commons; a level not set (-1, as a collaborator added before
// the column has it) stops the generation.
TEST_F(GenerationGuide, NiveauDuCollaborateur) {
  Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB, COL_NIV) VALUES ('JD', 'Jeanne', 3)", "DB_C_COMMUN");
  Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('PM', 'Paul')", "DB_C_COMMUN");
  const std::string avant = DataModuleBDDCommun().Collaborateur();
  DataModuleBDDCommun().SetCollaborateur("JD");
  EXPECT_TRUE(G.VerifierPrerequis());
  EXPECT_EQ(G.NiveauCollaborateur, 3);
  DataModuleBDDCommun().SetCollaborateur("PM");
  EXPECT_FALSE(G.VerifierPrerequis());
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Le niveau du collaborateur n'est pas renseigné !"});
  Dialogue->Messages.clear();
  DataModuleBDDCommun().SetCollaborateur(avant);
}

TEST_F(GenerationGuide, SuitesDesReponses) {
  // Q1: "yes" brings Q2 (restricted to another status: never in) then Q3 (with its own "yes" chain Q4); "no"
  // brings Q5.
  Question("DB_C_GRVR", "A", {"Q1", "", "", {"Q2", "Q3"}, {"Q5"}});
  Question("DB_C_GRVR", "A", {"Q2", "", "EI"});
  Question("DB_C_GRVR", "A", {"Q3", "", "", {"Q4"}});
  Question("DB_C_GRVR", "A", {"Q4"});
  Question("DB_C_GRPERS", "A", {"Q5", "", "", {}, {}, 0, "B"});
  Question("DB_C_GRVR", "A", {"Q5", "", "EI"});  // the personal definition is the one applied
  Generer({"A"});
  const int32_t q1 = Code("Q1");
  EXPECT_EQ(Guide(), std::vector<std::string>{Format("Q1|-|R|%d", q1 * 1000)});

  G.EnregistrerVisa(q1, 'O', true);
  EXPECT_TRUE(G.bQuestOuiNon);
  EXPECT_EQ(G.AjouterSuites('O', "A", "Q1", q1, CodeGenerationGuide(FinExercice()), false, false), "");  // no first
  const int32_t q3 = Code("Q3");
  G.EnregistrerVisa(q3, 'O', false);
  const std::vector<std::string> oui{Format("Q1|-|O|%d", q1 * 1000), Format("Q3|Q1|O|%d", q1 * 1000 + 1),
                                     Format("Q4|Q3|R|%d", q1 * 1000 + 2)};
  EXPECT_EQ(Guide(), oui);
  // The same answer again keeps the chain and its answers.
  G.EnregistrerVisa(q1, 'O', false);
  EXPECT_EQ(Guide(), oui);
  EXPECT_EQ(Code("Q3"), q3);

  // "yes" to "no": the whole sub-tree goes, then the "no" chain.
  G.EnregistrerVisa(q1, 'N', false);
  EXPECT_EQ(Guide(), (std::vector<std::string>{Format("Q1|-|N|%d", q1 * 1000), Format("Q5|Q1|R|%d", q1 * 1000 + 1)}));
  EXPECT_EQ(Lignes("SELECT GR_CYC FROM GUIDE_REVISION WHERE QUE_CODE = 'Q5'", "DB_D_REVISION"), std::vector<std::string>{"B"});
  // "Sans objet" removes the follow-ups and brings none.
  G.EnregistrerVisa(q1, 'S', false);
  EXPECT_EQ(Guide(), std::vector<std::string>{Format("Q1|-|S|%d", q1 * 1000)});
  EXPECT_EQ(Lignes("SELECT COL_CODE FROM GUIDE_REVISION", "DB_D_REVISION"), std::vector<std::string>{CodeCollaborateur()});
}

TEST_F(GenerationGuide, ReprisesDeNMoins1EtMiseAJour) {
  const KELValSQL& s = KELValSQLJet::Instance();
  Parametre("PAR_DEB_EX1", VarDate{DebutExerciceNPlus(-1)});
  Parametre("PAR_FIN_EX1", VarDate{FinExerciceNPlus(-1)});
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + s.LaDate(FinExerciceNMoins(1)) + ", 1)", "DB_D_REVISION");
  const int32_t n1 = CodeGenerationGuideNMoins(1);
  const std::string reponse = "{\\rtf1 l'\\'e9cart \"X\" * 100 %\\par}";
  Sql(Format("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE, GR_VISA, GR_REPONSE) VALUES (%d, 'A', 'Q1', 'S', ", n1) +
          s.Texte(reponse + "\r\n") + ")",
      "DB_D_REVISION");
  Sql(Format("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE, GR_VISA) VALUES (%d, 'A', 'Q6', 'R')", n1), "DB_D_REVISION");
  Question("DB_C_GRVR", "A", {"Q1", "", "", {"Q2"}, {"Q3"}});
  Question("DB_C_GRVR", "A", {"Q2"});
  Question("DB_C_GRVR", "A", {"Q3"});
  Question("DB_C_GRVR", "A", {"Q6"});
  G.Selection.RecuperationNM1 = true;
  Generer({"A"});
  const int32_t gen = CodeGenerationGuide(FinExercice());
  const int32_t q1 = Code("Q1"), q6 = Code("Q6");
  // "S" carried over brings both chains, numbered with their block; an unanswered N-1 row carries nothing.
  const std::vector<std::string> attendu{Format("Q1|-|S|%d", q1 * 1000), Format("Q2|Q1|R|%d", q1 * 1000 + 1),
                                         Format("Q3|Q1|R|%d", q1 * 1000 + 2), Format("Q6|-|R|%d", q6 * 1000)};
  EXPECT_EQ(Guide(), attendu);
  // The answer as it was, its line end dropped.
  EXPECT_EQ(Lignes(Format("SELECT GR_REPONSE FROM GUIDE_REVISION WHERE GR_CODE = %d", q1), "DB_D_REVISION"),
            std::vector<std::string>{reponse});

  // The update keeps the answers and never duplicates a question already there; a new question comes in.
  Sql(Format("DELETE FROM GUIDE_REVISION WHERE GEN_CODE = %d", n1), "DB_D_REVISION");
  Question("DB_C_GRPERS", "A", {"Q7"});
  G.bMajGuideRev = true;
  Generer({"A"});
  EXPECT_EQ(Lignes(Format("SELECT QUE_CODE, GR_VISA FROM GUIDE_REVISION WHERE GEN_CODE = %d ORDER BY QUE_CODE", gen),
                   "DB_D_REVISION"),
            (std::vector<std::string>{"Q1|S", "Q2|R", "Q3|R", "Q6|R", "Q7|R"}));
}

TEST_F(GenerationGuide, SuppressionDePlusDeCentSuites) {
  Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 1)",
      "DB_D_REVISION");
  const int32_t gen = CodeGenerationGuide(FinExercice());
  const auto ligne = [&](const std::string& Que, int32_t Parent) {
    Sql(Format("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE, GR_CODE_ANT) VALUES (%d, 'A', '%s', %d)", gen, Que.c_str(),
               Parent),
        "DB_D_REVISION");
    return Code(Que);
  };
  const int32_t racine = ligne("R0", 0), autre = ligne("R1", 0);
  ligne("X1", autre);
  int32_t parent = racine;
  for (int i = 0; i < 150; ++i) {
    const int32_t c = ligne(Format("S%03d", i), parent);
    if (i % 10 == 0) parent = c;  // some depth as well
  }
  G.SupprimerSuites(racine);
  EXPECT_EQ(Lignes("SELECT QUE_CODE FROM GUIDE_REVISION ORDER BY QUE_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"R0", "R1", "X1"}));
  EXPECT_FALSE(DataModuleBDDGuideRev().DatabaseD_REVISION().Moteur()->BlocTransactionnelActif());
}

}  // namespace
}  // namespace kel
