// The dossier's balance of the BALANC message: built from the dossier's balance with its profit and loss
// lines, an empty one dropped, its codes checked and rewritten (the question and its refusal), then the BALANC
// lines and totals to the byte with the previous result carried to 120 or 129.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "edi/tdfc/BalanceOG.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "foundation/KELValSQL.h"
#include <algorithm>
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

// Answers every question No.
class DialogueNon : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Questions.push_back(Message);
    return mrNo;
  }
  std::vector<std::string> Questions;
};

class BalanceTDFC : public TRunTDFCTest {
protected:
  static void TableBalanc(std::initializer_list<const char*> Lignes) {
    TKELDataBase& t = DataModuleBDDCommun().DatabaseTEMP();
    KELBdd::DetruireTableTemp(t, "TMP_TDFCBALANC");
    KELBdd::ExecuterSQL(t, "CREATE TABLE TMP_TDFCBALANC (CPT_CATEG TEXT (1), CPT_CODE TEXT (27), CPT_LIB TEXT(80), "
                           "DEB_PER0 DOUBLE, CRE_PER0 DOUBLE, SOLDE_PER0 DOUBLE, DEB_PER1 DOUBLE, CRE_PER1 DOUBLE, "
                           "SOLDE_PER1 DOUBLE)");
    for (const char* l : Lignes)
      KELBdd::ExecuterSQL(t, std::string("INSERT INTO TMP_TDFCBALANC VALUES ('G', ") + l + ")");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  static std::vector<std::string> Codes() {
    return Lignes("SELECT CPT_CODE, CPT_LIB FROM TMP_TDFCBALANC ORDER BY CPT_CODE", "DB_TEMP");
  }
  std::vector<std::string> Controles() const {
    std::vector<std::string> r;
    for (const auto& m : G.ListeErreursEDI) r.push_back(m->Etat + "|" + m->LibelleErreur1 + "|" + m->LibelleErreur2);
    return r;
  }
  TStringList MessagesFichier = {"INFENT;A;X", "BCG;B;OBCM"};
};

TEST_F(BalanceTDFC, ConstructionDepuisLeDossier) {
  // An empty balance: the BALANC message is dropped.
  G.PreparerBalanceDossier(MessagesFichier);
  EXPECT_EQ(MessagesFichier, (TStringList{"INFENT;A;X"}));
  EXPECT_EQ(Controles(), (std::vector<std::string>{
                             "Balance OG|La balance n'est pas générée, car elle ne comportait aucun compte mouvementé.|"}));

  // Two accounts: the profit and loss lines are added at the dossier's length; nothing is asked.
  Parametre("PAR_LONG_CPT", Variant(6));
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('401000', 'Fournisseurs', 'N'), ('606000', 'Achats', 'N')");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('401000', 'G', 0, 100), "
      "('606000', 'G', 100, 0)");
  MessagesFichier = {"BCG;B;OBCM"};
  G.ViderErreurs();
  G.PreparerBalanceDossier(MessagesFichier);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"120000|Bénéfice", "129000|Perte", "401000|Fournisseurs", "606000|Achats"}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, DEB_PER0, CRE_PER0 FROM TMP_TDFCBALANC WHERE CPT_CODE = '401000'", "DB_TEMP"),
            (std::vector<std::string>{"401000|0|100"}));
  EXPECT_EQ(MessagesFichier, (TStringList{"BCG;B;OBCM"}));
  EXPECT_TRUE(Messages.empty());
}

TEST_F(BalanceTDFC, CodesIrreguliers) {
  // Letters and unequal lengths: the question, answered Yes by default, then twelve digits everywhere; two codes
  // meeting on one value, the second takes the next; a code too long is cut.
  TableBalanc({"'411000', 'Clients', 1, 0, 1, 0, 0, 0", "'411ABC', 'Client lettres', 2, 0, 2, 0, 0, 0",
               "'5121', 'Banque', 3, 0, 3, 0, 0, 0", "'1200000000000009', 'Long', 4, 0, 4, 0, 0, 0",
               "'129', 'Perte', 0, 0, 0, 0, 0, 0"});
  G.ControlerBalanceDossier(MessagesFichier);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0],
            "Attention ! La balance n'est pas conforme au cahier des charges EDI-TDFC car :\r- certains comptes comportent "
            "des caractères non-numériques.\r- la longueur des comptes généraux n'est pas identique pour tous.\r\rUn "
            "traitement supplémentaire est nécessaire. \rSi vous n'autorisez pas le traitement, la balance sera exclue.\r"
            "Souhaitez-vous continuer ?");
  EXPECT_EQ(Codes(), (std::vector<std::string>{"120000000000|Long", "129000000000|Perte", "411000000000|Clients",
                                              "411000000001|Client lettres", "512100000000|Banque"}));
  EXPECT_EQ(MessagesFichier, (TStringList{"INFENT;A;X", "BCG;B;OBCM"}));

  // Only collective lines irregular: rewritten without question.
  Messages.clear();
  TableBalanc({"'401000', 'F', 0, 0, 0, 0, 0, 0", "'40 FOURN', 'Collectif', 0, 0, 0, 0, 0, 0",
               "'40', 'Total', 0, 0, 0, 0, 0, 0", "'120000', 'B', 0, 0, 0, 0, 0, 0", "'129000', 'P', 0, 0, 0, 0, 0, 0"});
  G.ControlerBalanceDossier(MessagesFichier);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Codes(), (std::vector<std::string>{"120000000000|B", "129000000000|P", "400000000000|Total",
                                              "400000000001|Collectif", "401000000000|F"}));
}

TEST_F(BalanceTDFC, TraitementRefuse) {
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto dialogue = std::make_shared<DialogueNon>();
  KelMessageDlg::DefinirDialogue(dialogue);
  struct Retablir {
    ~Retablir() { KelMessageDlg::DefinirDialogue(nullptr); }
  } retablir;
  TableBalanc({"'401000', 'F', 0, 0, 0, 0, 0, 0", "'5121', 'Banque', 0, 0, 0, 0, 0, 0",
               "'120000', 'B', 0, 0, 0, 0, 0, 0", "'129000', 'P', 0, 0, 0, 0, 0, 0"});
  G.ControlerBalanceDossier(MessagesFichier);
  EXPECT_EQ(dialogue->Questions.size(), 1u);
  EXPECT_EQ(MessagesFichier, (TStringList{"INFENT;A;X"}));
  EXPECT_EQ(Controles(), (std::vector<std::string>{"Balance OG|La balance n'est pas générée, car elle comportait des "
                                                   "erreurs :|- la longueur des comptes généraux n'est pas identique "
                                                   "pour tous."}));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"120000|B", "129000|P", "401000|F", "5121|Banque"})) << "nothing rewritten";
}

TEST_F(BalanceTDFC, MessageBALANC) {
  // A profit of 1 000,00 the year before (credit result): to the period-1 credit of 120; width 8 pads 401; an
  // expense or income account has no opening position.
  TableBalanc({"'10100000', 'Capital', 0, 0, -500, 0, 500, -500", "'12000000', 'Bénéfice', 0, 0, 0, 0, 0, 0",
               "'12900000', 'Perte', 0, 0, 0, 0, 0, 0", "'401', 'Fournisseurs', 300, 800, -300, 100, 300, -200",
               "'60600000', 'Achats', 250, 0, 250, 0, 0, 0", "'70600000', 'Ventes', 0, 0, 0, 0, 1000, -1000"});
  int32_t segments = 0;
  std::string sortie;
  G.GenererBalance(segments, sortie);
  EXPECT_EQ(sortie,
            "LIN+1'MOA+519:500,00:EUR:5:30'MOA+373:500,00:EUR:5:30'MOA+517:500,00:EUR:5:30'CPT+4+10100000:PC:211::Capital'"
            "LIN+2'MOA+519:1000,00:EUR:5:30'MOA+373:1000,00:EUR:5:30'MOA+516:0,00:EUR:5:62'CPT+4+12000000:PC:211::Bénéfice'"
            "LIN+3'MOA+519:200,00:EUR:5:30'MOA+375:300,00:EUR:5:29'MOA+374:600,00:EUR:5:30'MOA+517:300,00:EUR:5:30'"
            "CPT+4+40100000:PC:211::Fournisseurs'"
            "LIN+4'MOA+375:250,00:EUR:5:29'MOA+516:250,00:EUR:5:29'CPT+4+60600000:PC:211::Achats'"
            "LIN+5'MOA+516:0,00:EUR:5:62'CPT+4+70600000:PC:211::Ventes'"
            "EQN+5:11'MOA+522:0,00:EUR:5:62'MOA+523:1700,00:EUR:5:30'MOA+520:250,00:EUR:5:29'MOA+521:800,00:EUR:5:30'");
  EXPECT_EQ(segments, 28);

  // A loss of 500,00 the year before: to the period-1 debit of 129; without 129, 120 takes it.
  TableBalanc({"'12000000', 'Bénéfice', 0, 0, 0, 0, 0, 0", "'12900000', 'Perte', 0, 0, 0, 0, 0, 0",
               "'60600000', 'Achats', 0, 0, 0, 500, 0, 500"});
  segments = 0;
  sortie.clear();
  G.GenererBalance(segments, sortie);
  EXPECT_EQ(sortie.substr(0, sortie.find("LIN+2")), "LIN+1'MOA+518:0,00:EUR:5:62'MOA+516:0,00:EUR:5:62'CPT+4+12000000:PC:211::Bénéfice'");
  EXPECT_NE(sortie.find("LIN+2'MOA+518:500,00:EUR:5:29'MOA+380:500,00:EUR:5:29'MOA+516:0,00:EUR:5:62'CPT+4+12900000"),
            std::string::npos)
      << sortie;
  TableBalanc({"'12000000', 'Bénéfice', 0, 0, 0, 0, 0, 0", "'60600000', 'Achats', 0, 0, 0, 500, 0, 500"});
  sortie.clear();
  G.GenererBalance(segments, sortie);
  EXPECT_EQ(sortie.substr(0, sortie.find("LIN+2")),
            "LIN+1'MOA+518:500,00:EUR:5:29'MOA+380:500,00:EUR:5:29'MOA+516:0,00:EUR:5:62'CPT+4+12000000:PC:211::Bénéfice'");

  // An empty table: the count 0 and the four nil totals.
  TableBalanc({});
  sortie.clear();
  G.GenererBalance(segments, sortie);
  EXPECT_EQ(sortie, "EQN+0:11'MOA+522:0,00:EUR:5:62'MOA+523:0,00:EUR:5:62'MOA+520:0,00:EUR:5:62'MOA+521:0,00:EUR:5:62'");
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The balance by root of the management centres: the root lists, opening positions from the year before,
// second roots by chart, zero roots left out; then its form OG01 in the tax package.
class BalanceOG : public TRunTDFCTest {
protected:
  BalanceOG() {
    Parametre("PAR_DEB_EX1", Variant(EncodeDate(2023, 1, 1)));
    Parametre("PAR_FIN_EX1", Variant(EncodeDate(2023, 12, 31)));
  }
  static std::vector<std::string> Table() {
    DataModuleBDDCompta().MAJParametres();
    ChargementBalanceTMP();
    return Lignes("SELECT CPT_RACINE, CPT_INT, CPT_MVT_DEB, CPT_MVT_CRE, CPT_SOLDE_DEB, CPT_SOLDE_CRE FROM TMP_BAL_OG "
                  "ORDER BY CPT_RACINE",
                  "DB_TEMP");
  }
};

TEST_F(BalanceOG, RacinesEtSoldes) {
  EXPECT_EQ(RacinesBalanceOG("BIC").size(), 51u);
  EXPECT_EQ(RacinesBalanceOG("AGR").size(), 43u);
  EXPECT_EQ(RacinesBalanceOG("BIC").front().first + RacinesBalanceOG("BIC").back().first, "101797");
  EXPECT_EQ(RacinesBalanceOG("AGR").front().first + RacinesBalanceOG("AGR").back().first, "108791");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  test::CompteBalanceOGTest("101000", 250, 80, 100, 30);  // opening debit 70
  test::CompteBalanceOGTest("161000", 10, 0);
  test::CompteBalanceOGTest("164000", 0, 5);
  test::CompteBalanceOGTest("168800", 3, 0);
  test::CompteBalanceOGTest("421000", 0, 0);  // a root whose sums are zero
  test::CompteBalanceOGTest("512000", 50, 50);
  test::CompteBalanceOGTest("606000", 40, 0, 999, 0);  // an expense takes no opening position
  test::CompteBalanceOGTest("999000", 7, 0);           // no root
  EXPECT_EQ(Table(), (std::vector<std::string>{"101|Capital|180|80|170|0", "16|Emprunts|13|5|8|0",
                                               "1688|Intérêts courus|3|0|3|0", "51|Banques et CCP|50|50|0|0",
                                               "606|Achats non stockés mat four|40|0|40|0"}));

  // The form OG01: per root its reference, label and the amounts that are not zero.
  int32_t zones = 0, segments = 0;
  std::string sortie;
  G.GenererBalanceOGA(zones, segments, sortie);
  EXPECT_EQ(sortie.substr(0, sortie.find("SEQ++5'")),
            "SEQ++1'IND++OG01      2500000001AARFF'RFF+ZZZ:101'SEQ++2'IND++OG01      2500000001AEFTX'FTX+ZZZ+++Capital'"
            "SEQ++3'IND++OG01      2500000001ABMOA'MOA+ZZZ:180,00'SEQ++4'IND++OG01      2500000001ACMOA'MOA+ZZZ:80,00'");
  EXPECT_NE(sortie.find("SEQ++5'IND++OG01      2500000001ADMOA'MOA+ZZZ:170,00'SEQ++6'IND++OG01      2500000002AARFF"),
            std::string::npos);
  EXPECT_EQ(zones, 5 * 2 + 3 + 3 + 2 + 2 + 2);
  EXPECT_EQ(segments, zones * 3);

  // No second roots on a BNC dossier.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BNC";
  const std::vector<std::string> bnc = Table();
  EXPECT_EQ(std::count_if(bnc.begin(), bnc.end(), [](const std::string& l) { return l.rfind("1688|", 0) == 0; }), 0);
}

TEST_F(BalanceOG, SecondesRacinesAgricoles) {
  DataModuleBDDCommun().EnregDossier().PR_CODE = "AGR";
  test::CompteBalanceOGTest("241000", 20, 0);
  test::CompteBalanceOGTest("240000", 5, 0);
  EXPECT_EQ(Table(), (std::vector<std::string>{"24|Acquisition d'immo. corporelles|25|0|25|0",
                                               "241|Animaux reproducteurs immobilisé|20|0|20|0"}))
      << "the label cut at 32 characters";
  int32_t zones = 0, segments = 0;
  std::string sortie;
  G.GenererBalanceOGA(zones, segments, sortie);
  EXPECT_EQ(sortie.substr(0, 44), "SEQ++1'IND++OG52      2500000001AARFF'RFF+ZZ");
}

}  // namespace
}  // namespace kel
