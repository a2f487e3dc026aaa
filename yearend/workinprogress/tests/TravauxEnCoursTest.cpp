// The work-in-progress assistant on each store (exercise 2024, revision date 31/12/2024 unless a case moves it
// past the exercise end): the value of an account under each method and the rounding after each line, the values
// of a line and the rate check, the settings' checks and the retrieval, the year-end entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/workinprogress/TravauxEnCours.h"

namespace kel {
namespace {

// Expected amounts become Currency here, so the comparisons below are made between Currency values
// and not against a raw double.
Currency Mt(double V) { return Currency::DepuisDouble(V); }

// Fixture run against each store. A test starts from empty TEC_PARAM and TEC_SAISIE tables, so it
// must insert the settings and lines it needs; accounts, journal and revision date come from
// SetUp.
class TravauxEnCours : public TDossierOuvertMagasinTest {
protected:
  TravauxEnCours() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Leaving SetUp early does not stop the test body, which is why the tests repeat the Ouvert()
    // check and skip themselves.
    if (!Ouvert()) return;
    // Questions raised by the code under test are answered Yes, so that no case waits for a user.
    // TearDown removes this dialogue, otherwise it would stay in place for later tests.
    Messages = test::RepondreAuxQuestions(mrYes);
    Rev("DELETE FROM TEC_PARAM");
    Rev("DELETE FROM TEC_SAISIE");
    DateRev(EncodeDate(2024, 12, 31));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    // 36000000 and 71360000 are not created here. The tests that use them only value the account
    // or give it an amount of 0, so no entry line has to be posted on them.
    for (const char* c : {"33500000", "34000000", "39100000", "71335000", "71340000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The rows above were inserted by SQL, past the table objects, which therefore have to be
    // refreshed before the assistant looks up the journal or the accounts.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // Moves the revision date and also sets the account length to 8 and the revision journal to OD.
  // MAJParametres must come after Post, so that it works from the record just written.
  static void DateRev(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Param(const char* Cpt, const char* Var, const char* Modalite, const char* Methode) {
    Rev(Format("INSERT INTO TEC_PARAM (TEC_CPT, TEC_VAR, TEC_MODALITE, TEC_METHODE) VALUES (\"%s\", \"%s\", \"%s\", \"%s\")", Cpt, Var, Modalite,
               Methode));
  }
  // Suffixe is added to the four value columns but not to TEC_CPT: "" fills the columns of the
  // exercise, "_NP1" those read once the revision date is past its end.
  static void Ligne(const char* Cpt, double Mat, double Mo, double Acompte, double Taux, const char* Suffixe = "") {
    Rev(Format("INSERT INTO TEC_SAISIE (TEC_CPT, TEC_MAT%s, TEC_MO%s, TEC_ACOMPTE%s, TEC_TX_TVA%s) VALUES (\"%s\", %s, %s, %s, %s)", Suffixe,
               Suffixe, Suffixe, Suffixe, Cpt, KELValSQL::Double(Mat).c_str(), KELValSQL::Double(Mo).c_str(), KELValSQL::Double(Acompte).c_str(),
               KELValSQL::Double(Taux).c_str()));
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

// The running total rounded after each line: two deposits of 100 at 20 % give 166.66; a rate of 0 keeps the
// whole deposit; after the exercise end only the "_NP1" columns count.
TEST_P(TravauxEnCours, ValeurDesComptes) {
  if (!Ouvert()) GTEST_SKIP();
  // Each deposit gives 100 / 1.20 = 83.33 after rounding, hence 166.66 for two; rounding only the
  // sum would give 166.67.
  Ligne("33500000", 0, 0, 100, 20);
  Ligne("33500000", 0, 0, 100, 20);
  Ligne("34000000", 50, 40, 0, 0);
  Ligne("34000000", 10, 0, 0, 0);
  Ligne("36000000", 0, 0, 70, 0);
  EXPECT_EQ(CalculerMontantCompte("33500000", "D", "S"), Mt(166.66));
  // The same lines are read in two ways: the detailed real method adds materials and labour, 50 +
  // 40 + 10 = 100, while the global modality takes materials alone, 50 + 10 = 60. The choice comes
  // from the arguments, as TEC_PARAM is empty here.
  EXPECT_EQ(CalculerMontantCompte("34000000", "D", "R"), Mt(100));
  EXPECT_EQ(CalculerMontantCompte("34000000", "G", ""), Mt(60));
  EXPECT_EQ(CalculerMontantCompte("36000000", "D", "S"), Mt(70));
  Ligne("34000000", 7, 0, 0, 0, "_NP1");
  DateRev(EncodeDate(2025, 3, 31));
  EXPECT_EQ(SuffixeAnneeTEC(), "_NP1");
  EXPECT_EQ(CalculerMontantCompte("34000000", "G", ""), Mt(7));
}

TEST_P(TravauxEnCours, ValeursEtControlesDUneLigne) {
  if (!Ouvert()) GTEST_SKIP();
  // The deposit of 120 includes tax at 20 %, so it splits into 100 and 20. The total is 50 + 40 =
  // 90 and the gap is total less deposit before tax, 90 - 100 = -10: it keeps its sign.
  const TValeursLigneTEC v = CalculerValeursLigneTEC(Mt(50), Mt(40), Mt(120), 20);
  EXPECT_EQ(v.MontantTVA, Mt(20));
  EXPECT_EQ(v.TotalHTAcompte, Mt(100));
  EXPECT_EQ(v.Total, Mt(90));
  EXPECT_EQ(v.Ecart, Mt(-10));
  // Both bounds, 0 and 100, are accepted. An empty message means that the rate is valid.
  for (const auto& [taux, refuse] : {std::pair{100.01, true}, {-1.0, true}, {0.0, false}, {100.0, false}})
    EXPECT_EQ(ControlerTauxTEC(taux).empty(), !refuse) << taux;
  // An accepted key comes back in upper case and a refused one as 0. The method key also depends
  // on the modality: under "G" no method applies, so 'r' is refused.
  EXPECT_EQ(ToucheModaliteTEC('g'), 'G');
  EXPECT_EQ(ToucheModaliteTEC('x'), 0);
  EXPECT_EQ(ToucheMethodeTEC('r', "G"), 0);
  EXPECT_EQ(ToucheMethodeTEC('s', "D"), 'S');
  // The expected variation is 713 followed by the account's digits after its leading 3, cut to
  // eight characters: 33500000 gives 713 + 35000.
  EXPECT_EQ(CompteVariationTEC("33500000"), "71335000");
  EXPECT_EQ(CompteVariationTEC("30000000"), "71300000");
}

TEST_P(TravauxEnCours, ParametresEtRecuperation) {
  if (!Ouvert()) GTEST_SKIP();
  Param("34000000", "60340000", "G", "");
  EXPECT_FALSE(RecupererComptesTEC());
  // The retrieval adds 33500000 with its derived variation, leaves 39100000 out, and does not
  // overwrite the existing setting: 34000000 keeps 60340000 instead of 71340000.
  EXPECT_EQ(LignesRequete("SELECT TEC_CPT, TEC_VAR FROM TEC_PARAM ORDER BY TEC_CPT", "DB_D_REVISION"),
            (std::vector<std::string>{"33500000|71335000", "34000000|60340000"}));
  EXPECT_EQ(LignesRequete("SELECT TEC_MODALITE FROM TEC_PARAM WHERE TEC_CPT = \"34000000\"", "DB_D_REVISION"), std::vector<std::string>{"G"});
  struct TCas {
    TParamTEC P;
    // The account being edited, or "" for a new setting. It lets a setting keep its own account
    // without being refused as a duplicate, as the second case shows.
    const char* Cours;
    const char* Message;
  };
  for (const TCas& c : {TCas{{"34000000", "713", "G", ""}, "", "Ce compte de travaux en cours est déjà utilisé !"},
                        TCas{{"34000000", "713", "G", ""}, "34000000", ""},
                        TCas{{"39000000", "713", "G", ""}, "", "Le compte de travaux en cours doit être de type 3 !"},
                        TCas{{"36000000", "601", "G", ""}, "", "Le compte de variation doit être de type \"603\" ou \"713\"!"},
                        TCas{{"36000000", "713", "D", ""}, "", "Pour une modalité de saisie détaillée, vous devez renseigner une méthode !"}}) {
    // The check may modify the setting it receives, so it works on a copy of the constant case.
    TParamTEC p = c.P;
    EXPECT_EQ(ControlerParamTEC(p, c.Cours).Message, c.Message) << c.P.Compte;
  }
  // A global setting has no method: the check accepts it and clears the "R".
  TParamTEC g{"36000000", "713", "G", "R"};
  EXPECT_FALSE(ControlerParamTEC(g, ""));
  EXPECT_EQ(g.Methode, "");
  EXPECT_EQ(ControlerCompteTEC({"34000000", "713", "G", ""}, "").Message, "Ce compte est déja paramétré !");
  EXPECT_EQ(ControlerCompteTEC({"", "1", "G", ""}, "").Colonne, "annuler");
  EXPECT_FALSE(ControlerCompteTEC({"34000000", "60399", "G", ""}, "34000000"));

  Ligne("34000000", 1, 0, 0, 0);
  // Deleting the account removes its entered lines along with its setting; the setting of 33500000
  // must remain.
  SupprimerCompteTEC("34000000");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TEC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_EQ(LignesRequete("SELECT TEC_CPT FROM TEC_PARAM", "DB_D_REVISION"), std::vector<std::string>{"33500000"});
}

// One reversed entry, a debit on the account and a credit on its variation per valued account, by modality; an
// account valued at 0 gives no line; a second run replaces the entry; without lines nothing is generated.
TEST_P(TravauxEnCours, Ecriture) {
  if (!Ouvert()) GTEST_SKIP();
  std::unique_ptr<TORIGenRetour> vide = GenererEcritureTECAuto(false);
  EXPECT_FALSE(vide->Generee);
  EXPECT_EQ(*vide->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  // The variation is given in five characters and is expected in the entry as 71335000, filled up
  // to the account length of 8.
  Param("33500000", "71335", "D", "S");
  Param("34000000", "71340000", "G", "");
  Param("36000000", "71360000", "D", "R");
  Ligne("33500000", 0, 0, 120, 20);
  Ligne("34000000", 250, 0, 0, 0);
  Ligne("36000000", 0, 0, 0, 0);
  // The second pass must leave a single entry. The queries below compare whole result lists, so a
  // leftover from the first pass would make them fail.
  for (int passe = 0; passe < 2; ++passe) {
    std::unique_ptr<TORIGenRetour> r = GenererEcritureTECAuto(false);
    EXPECT_TRUE(r->Generee);
  }
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT FROM ECRITURE WHERE ECR_REF = \"ORI_RTEC\""), std::vector<std::string>{"True"});
  // LE_CODE gives the order of creation: the global account comes before the detailed one,
  // although its number is higher. 33500000 is worth 120 / 1.20 = 100.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                          "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"ORI_RTEC\" ORDER BY LE_CODE"),
            (std::vector<std::string>{"34000000|250|0|Travaux en cours (Globale)", "71340000|0|250|Travaux en cours (Globale)",
                                      "33500000|100|0|Travaux en cours (détaillée simplifiée)",
                                      "71335000|0|100|Travaux en cours (détaillée simplifiée)"}));
}

// The method print: rounded amounts added, the account's and the grand totals; no line, no print; both prints
// with the date and time in their page footer.
TEST_P(TravauxEnCours, Editions) {
  if (!Ouvert()) GTEST_SKIP();
  TEditionTableau e;
  EXPECT_FALSE(EditionMethodeTEC("D", "R", "Saisie en méthode détaillée réelle", tDetReelle, e));
  Param("33500000", "71335000", "D", "R");
  Param("34000000", "71340000", "G", "");
  Ligne("33500000", 50, 40, 120, 20);
  Ligne("33500000", 10, 0, 0, 0);
  Ligne("34000000", 250, 0, 0, 0);
  ASSERT_TRUE(EditionMethodeTEC("D", "R", "Saisie en méthode détaillée réelle", tDetReelle, e));
  EXPECT_EQ(e.Titre, "Travaux en cours (Saisie en méthode détaillée réelle)");
  // The page footer: the firm's name, the page number, the time and the date.
  EXPECT_TRUE(e.PiedDateHeure);
  // Two entered lines plus the account's total row, where the fourth column adds 90 + 10 = 100.
  ASSERT_EQ(e.Lignes.size(), 3u);
  EXPECT_EQ(e.Lignes[0], (std::vector<std::string>{"", "50,00", "40,00", "90,00", "120,00", "20,00", "20,00", "100,00"}));
  EXPECT_EQ(e.Lignes[2][0], "Total compte ");
  EXPECT_EQ(e.Lignes[2][3], "100,00");
  EXPECT_EQ(e.Totaux.at(7), "100,00");
  // The same object is reused, and the exact comparison of Lignes shows that no row of the
  // previous print remains.
  ASSERT_TRUE(EditionMethodeTEC("G", "", "Saisie en méthode globale", tGlobale, e));
  EXPECT_EQ(e.Lignes, (std::vector<std::vector<std::string>>{{"34000000", "Compte 34000000", "250,00"}}));
  e = EditionParamTEC();
  EXPECT_TRUE(e.PiedDateHeure);
  // Only modalities that have a setting form a group, so the simplified one is absent here.
  ASSERT_EQ(e.GroupesLignes.size(), 2u);
  EXPECT_EQ(e.GroupesLignes[0].EnTete.at(0), "Compte(s) paramétré(s) selon la modalité détaillée réelle");
  EXPECT_EQ(e.GroupesLignes[1].EnTete.at(0), "Compte(s) paramétré(s) selon la modalité globale");
}

// Supplies the stores as parameters; without it the TEST_P cases above would have no instance to
// run.
KEL_INSTANCIER_MAGASINS(TravauxEnCours);

}  // namespace
}  // namespace kel
