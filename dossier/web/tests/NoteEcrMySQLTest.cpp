// Client tasks on an open dossier (Jet files) and its web copy on the test run's MariaDB server: one TA_CODE
// on both sides, the existing task edited, the corrected task sent back to the client, the texts that could
// end a literal, and the bank statement published before its task.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "dossier/web/NoteEcr.h"
#include "foundation/KelMessageDlg.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {
namespace {

class TDialogueOui : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Questions.push_back(Message);
    return mrYes;
  }
  std::vector<std::string> Questions;
};

class NoteEcrWeb : public TCopieWebOuverteTest {
protected:
  ~NoteEcrWeb() override {
    DefinirFenetreNoteEcr(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
};

TEST_F(NoteEcrWeb, TacheCreeePuisModifieeSousLeMemeCode) {
  int validations = 0;
  TNoteEcr note;
  EXPECT_FALSE(note.AfficherFeuille("Titre", 15, 0, [&] { ++validations; }, false));
  EXPECT_EQ(validations, 1);
  const int32_t code = note.TaCode;
  ASSERT_GT(code, 0);
  EXPECT_EQ(Lignes("SELECT TA_CODE, ECR_CODE, KEL_CODE, TA_SUJET, TA_CATEGORIE, TA_AVANCEMENT FROM TACHE"),
            (std::vector<std::string>{std::to_string(code) + "|15|0|Ecriture incorrecte|Client|0"}));
  EXPECT_EQ(LireWeb("SELECT ta_code, ecr_code, kel_code, ta_sujet, ta_note, ta_termine, ta_categorie FROM TACHE"),
            (std::vector<std::string>{std::to_string(code) + "|15|0|Ecriture incorrecte||0|Client"}));

  // The same entry again: its task is edited in the window, texts that could end a literal included.
  const std::string texte = R"(l'écart "x" C:\dossier\)";
  DefinirFenetreNoteEcr([&](TNoteEcr& n) {
    EXPECT_EQ(n.TaCode, code);
    EXPECT_TRUE(n.CorrectionVisible);
    EXPECT_FALSE(n.EmailVisible);
    n.Sujet = TNoteEcr::Sujets()[2];
    n.Note = texte;
    n.EnregistrerTache();
    return static_cast<int>(mrOk);
  });
  TNoteEcr autre;
  EXPECT_TRUE(autre.AfficherFeuille("Titre", 15, 0, nullptr, true));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TACHE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT TA_SUJET, TA_NOTE FROM TACHE"),
            std::vector<std::string>{"Numéro de compte erroné|" + texte});
  EXPECT_EQ(LireWeb("SELECT ta_code, ta_sujet, ta_note FROM TACHE"),
            std::vector<std::string>{std::to_string(code) + "|Numéro de compte erroné|" + texte});

  // Both codes 0: a task of the whole dossier, each time a new one.
  TNoteEcr dossier;
  dossier.AfficherFeuille("Titre", 0, 0, nullptr, false);
  EXPECT_NE(dossier.TaCode, code);
  EXPECT_EQ(LireWeb("SELECT ecr_code, kel_code, ta_sujet FROM TACHE WHERE ta_code = " + std::to_string(dossier.TaCode)),
            std::vector<std::string>{"0|0|Ecriture incorrecte"});
}

TEST_F(NoteEcrWeb, EchecDeLaCopieWebNeLaissePasDeTacheLocale) {
  // The web copy refuses the new task: no local task is left that the client would never see, and the OK
  // clicked again writes it on both sides under one code. An edit it refuses is undone here as well.
  Brute->Executer("RENAME TABLE d_d1.TACHE TO d_d1.TACHE_ECARTEE");
  TNoteEcr note;
  EXPECT_ANY_THROW(note.AfficherFeuille("Titre", 15, 0, nullptr, false));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TACHE"), std::vector<std::string>{"0"});
  EXPECT_LT(note.TaCode, 1);
  Brute->Executer("RENAME TABLE d_d1.TACHE_ECARTEE TO d_d1.TACHE");
  note.EnregistrerTache();
  ASSERT_GT(note.TaCode, 0);
  const std::string code = std::to_string(note.TaCode);
  EXPECT_EQ(Lignes("SELECT TA_CODE, ECR_CODE FROM TACHE"), std::vector<std::string>{code + "|15"});
  EXPECT_EQ(LireWeb("SELECT ta_code, ecr_code FROM TACHE"), std::vector<std::string>{code + "|15"});

  // The task edited while the web copy refuses it: the local row keeps what both sides hold.
  Brute->Executer("RENAME TABLE d_d1.TACHE TO d_d1.TACHE_ECARTEE");
  note.Sujet = TNoteEcr::Sujets()[1];
  note.Note = "refusée";
  EXPECT_ANY_THROW(note.EnregistrerTache());
  Brute->Executer("RENAME TABLE d_d1.TACHE_ECARTEE TO d_d1.TACHE");
  EXPECT_EQ(Lignes("SELECT TA_SUJET, TA_NOTE FROM TACHE"), std::vector<std::string>{"Ecriture incorrecte|"});
  EXPECT_EQ(LireWeb("SELECT ta_sujet, ta_note FROM TACHE"), std::vector<std::string>{"Ecriture incorrecte|"});
}

TEST_F(NoteEcrWeb, DemandeDuReleveAvecAdresseDuDossier) {
  // The dossier has an address: the e-mail box is offered, also when the parameter table lacks the column
  // that keeps the last choice, and the request is written with the count of the lines to allocate.
  TKELTable& dossier = *DataModuleBDDCommun().TableDOSSIER();
  ASSERT_TRUE(dossier.FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())}));
  dossier.Edit();
  dossier.FieldByName("DOS_ADR_EMAIL").SetAsString("client@exemple.fr");
  dossier.Post();
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "CREATE TABLE TMP_KEL (TMP_CPT TEXT, TMP_NATM TEXT)");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "INSERT INTO TMP_KEL VALUES ('', 'O'), (NULL, 'O'), ('512000', 'O'), ('', 'N')");
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL) VALUES (31, '1', '2', '3', 'BQ')",
      "DB_C_COMPTA");
  DefinirFenetreNoteEcr([&](TNoteEcr& n) {
    EXPECT_TRUE(n.EmailVisible);
    EXPECT_TRUE(n.EmailActif);
    EXPECT_FALSE(n.CorrectionVisible);
    EXPECT_EQ(n.Sujet, "2 lignes de relevés bancaires non affectées");
    n.EmailClick(true);
    n.EnregistrerTache();
    return static_cast<int>(mrOk);
  });
  TNoteEcr note;
  EXPECT_TRUE(note.AfficherFeuille("Demande d'information complémentaire", 0, 31, nullptr, true));
  EXPECT_EQ(LireWeb("SELECT ecr_code, kel_code, ta_sujet FROM TACHE"),
            std::vector<std::string>{"0|31|2 lignes de relevés bancaires non affectées"});
}

TEST_F(NoteEcrWeb, SujetLongGardeLeMemeTexteDesDeuxCotes) {
  // A subject longer than the task's column is kept alike on both sides, the task written on both.
  TNoteEcr note;
  note.AfficherFeuille("Titre", 15, 0, nullptr, false);
  const size_t taille = 50;
  note.Sujet = std::string(60, 'x');
  note.EnregistrerTache();
  EXPECT_EQ(Lignes("SELECT TA_SUJET FROM TACHE"), std::vector<std::string>{std::string(taille, 'x')});
  EXPECT_EQ(LireWeb("SELECT ta_sujet FROM TACHE"), std::vector<std::string>{std::string(taille, 'x')});
}

TEST_F(NoteEcrWeb, TacheCorrigeeRenvoyeeAuClientSurOui) {
  TNoteEcr note;
  note.AfficherFeuille("Titre", 7, 0, nullptr, false);
  const std::string code = std::to_string(note.TaCode);
  // The client marked it corrected on both sides.
  Sql("UPDATE TACHE SET TA_TERMINE = True WHERE TA_CODE = " + code);
  Brute->Executer("UPDATE d_d1.TACHE SET ta_termine = 1 WHERE ta_code = " + code);

  // Without an operator the question keeps the box as it is.
  TNoteEcr sansOperateur;
  sansOperateur.AfficherFeuille("Titre", 7, 0, nullptr, false);
  EXPECT_TRUE(sansOperateur.Correction);
  EXPECT_EQ(LireWeb("SELECT ta_termine FROM TACHE"), std::vector<std::string>{"1"});

  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto dialogue = std::make_shared<TDialogueOui>();
  KelMessageDlg::DefinirDialogue(dialogue);
  TNoteEcr reouverte;
  reouverte.AfficherFeuille("Titre", 7, 0, nullptr, false);
  EXPECT_EQ(dialogue->Questions,
            std::vector<std::string>{"Voulez-vous que le client soit informé à nouveau de votre remarque ?"});
  EXPECT_FALSE(reouverte.Correction);
  EXPECT_EQ(Lignes("SELECT TA_TERMINE FROM TACHE"), std::vector<std::string>{"False"});
  EXPECT_EQ(LireWeb("SELECT ta_termine FROM TACHE"), std::vector<std::string>{"0"});
}

TEST_F(NoteEcrWeb, ReleveSansLigneNonAffecteePublieSesCoordonneesEtSaTache) {
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_BQRIB, KEL_IBAN, KEL_SWIFT, KEL_JNL) "
      "VALUES (31, \"30004\", \"00123\", \"0001234567\", \"89\", \"FR76'\", \"BNP\\\", \"BQ\")",
      "DB_C_COMPTA");
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LIB, KEL_LI_CPT, KEL_LI_NATM, KEL_LI_CRE, "
      "KEL_LI_DEB) VALUES (1, 31, \"Affectée\", \"512000\", \"O\", 10, 0)");
  Brute->Executer("INSERT INTO d_d1.KEL_BANQUE_INFO (kel_code, kel_lib) VALUES (31, 'ancienne')");

  TNoteEcr note;
  EXPECT_FALSE(note.AfficherFeuille("Demande d'information complémentaire", 0, 31, nullptr, false));
  // No unallocated line: the older published lines stay, the statement's details are rewritten.
  EXPECT_EQ(LireWeb("SELECT kel_lib FROM KEL_BANQUE_INFO"), std::vector<std::string>{"ancienne"});
  EXPECT_EQ(LireWeb("SELECT kel_code, bqr_etab, bqr_guichet, bqr_iban, bqr_swift, bqr_cpt, bqr_rib FROM KEL_BANQUE_RELEVE"),
            std::vector<std::string>{"31|30004|00123|FR76'|BNP\\|0001234567|89"});
  EXPECT_EQ(LireWeb("SELECT ecr_code, kel_code, ta_sujet FROM TACHE"),
            std::vector<std::string>{"0|31|Lignes de relevés bancaires non affectés"});
  EXPECT_NE(note.Note.find("30004 00123 0001234567, relevé du"), std::string::npos) << note.Note;
  EXPECT_NE(note.Note.find("sur journal BQ."), std::string::npos) << note.Note;

  // An unallocated line now: published in place of the older ones.
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LIB, KEL_LI_CPT, KEL_LI_NATM, KEL_LI_CRE, "
      "KEL_LI_DEB, KEL_LI_NOTE) VALUES (2, 31, \"Vir. \"\"Dupont\"\"\", \"\", \"O\", 0, 120.5, \"C:\\\")");
  TNoteEcr encore;
  encore.AfficherFeuille("Demande", 0, 31, nullptr, false);
  EXPECT_EQ(LireWeb("SELECT kel_li_code, kel_code, kel_lib, kel_cre, kel_deb, kel_note FROM KEL_BANQUE_INFO"),
            std::vector<std::string>{"2|31|Vir. \"Dupont\"|0|120.5|C:\\"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM TACHE"), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace kel
