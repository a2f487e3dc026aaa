// The detail print of the fiscal result 2058-A read back from its PDF (pdftotext): a box's lines with its totals
// and the rate shares of box XA, the headers of the totals, box WG gone under another taxation letter than "S",
// the no-data message of an empty table; and the registered edition run whole over a real dossier, the form
// loaded and its table filled.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille.h"

namespace kel {
namespace {

class EditionDetailIS : public TFormulaire2058ATest {
protected:
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
  }
  ~EditionDetailIS() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void TableEdition() {
    KELBdd::DetruireTableTemp("DB_TEMP", "TMP_ED_IS");
    SqlTemp("CREATE TABLE TMP_ED_IS (CODE_ED_IS COUNTER, ORDRE INTEGER, IS_REF TEXT (3), CPT_CODE TEXT (13), CPT_LIB "
            "TEXT (128), N DOUBLE, MT_SAISIE DOUBLE, IS_LIB TEXT (128), IS_CODE_EC TEXT(16))");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  static void SqlTemp(const std::string& Requete) { KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), Requete); }
  static void Ligne(const std::string& Ref, const std::string& Compte, const std::string& Lib, const std::string& N,
                    const std::string& Saisi, const std::string& LibCase) {
    SqlTemp(Format("INSERT INTO TMP_ED_IS (ORDRE, IS_REF, CPT_CODE, CPT_LIB, N, MT_SAISIE, IS_LIB) VALUES (0, %s, %s, %s, "
                   "%s, %s, %s)",
                   L(Ref), L(Compte), L(Lib), N.empty() ? "NULL" : N, Saisi.empty() ? "NULL" : Saisi, L(LibCase)));
  }
  static void Imposition(const std::string& Lettre) {
    DataModuleBDDCommun().EnregDossier().DOS_IMP = Lettre[0];
  }
  std::string Texte(TFormEditionDetailISFeuille& E) {
    const std::string pdf = Chemin("detail_is.pdf");
    ExporterQuickRepPDF(E.Rapport(), pdf);
    return test::TextePDF(pdf);
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(EditionDetailIS, CasesTotauxEtPartsXA) {
  ASSERT_TRUE(Ouvert());
  TableEdition();
  Ligne("WA", "", "", "10000", "", "Libellé BENEFICE");
  Ligne("WG", "635110", "Taxe sur les véhicules", "80", "", "Taxes voitures");
  Ligne("XA", "", "Filiale A", "", "1000", "Sociétés mères");
  Ligne("XA", "", "Filiale B", "", "2000", "Sociétés mères");
  Ligne("XA", "761000", "Filiale C", "500", "", "Sociétés mères");
  Ligne("XI", "", "", "0", "", "Bénéfice avant déficits");
  Ligne("XN", "", "", "6610", "", "Résultat fiscal");
  LigneIS("XA", "", "Filiale A", "1000", "", "1");
  LigneIS("XA", "", "Filiale B", "2000", "", "5");
  LigneIS("XA", "", "Filiale C", "500", "", "0");
  for (const auto& [lettre, wg] : {std::pair{"R", false}, {"S", true}}) {
    SCOPED_TRACE(lettre);
    Imposition(lettre);
    TFormEditionDetailISFeuille e;
    ASSERT_TRUE(e.LancerEdition(diNeant));
    const std::string t = Texte(e);
    for (const char* attendu : {"Edition du détail du résultat fiscal 2058-A", "N° Compte", "Montant saisi / retenu",
                                "Bénéfice comptable de l'exercice", "Filiale A", "761000", "Total XA", "Résultat fiscal"})
      EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
    // 1 000 + 2 000 + 500 retained, less 1 % of 1 000 and 5 % of 2 000.
    EXPECT_NE(t.find("- 110,00 = 3 390,00"), std::string::npos) << t;
    EXPECT_NE(t.find("3 500,00"), std::string::npos) << t;
    // XI at 0 prints no header; the totals print no footer.
    EXPECT_EQ(t.find("Bénéfice avant déficits"), std::string::npos) << t;
    EXPECT_EQ(t.find("Total WA"), std::string::npos) << t;
    EXPECT_EQ(t.find("Taxe sur les véhicules") != std::string::npos, wg) << t;
    EXPECT_EQ(t.find("Total WG") != std::string::npos, wg) << t;
  }
  EXPECT_TRUE(Reponses->Messages.empty());
}

TEST_P(EditionDetailIS, TableVide) {
  ASSERT_TRUE(Ouvert());
  TableEdition();
  TFormEditionDetailISFeuille e;
  EXPECT_FALSE(e.LancerEdition(diNeant));
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_FALSE(e.LancerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

// The registered edition over the dossier's own balances (none: every amount 0) and an entered box.
TEST_P(EditionDetailIS, EditionEnregistree) {
  ASSERT_TRUE(Ouvert());
  EnregistrerEditionsIS();
  Saisi("BIC_2058A_WO", "250");
  LigneIS("WO", "", "Plus-value de fusion", "250");
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRDetail_IS_2058A");
  ASSERT_NE(iqr, nullptr);
  iqr->Preparer();
  iqr->Executer();
  EXPECT_GE(iqr->NbPagesEdition(), 1);
  auto* e = static_cast<TIQRDetail_IS_2058A*>(iqr.get())->Fiche();
  ASSERT_NE(e, nullptr);
  const std::string t = Texte(*e);
  for (const char* attendu : {"Plus-value de fusion", "Total WO", "250,00", "Bénéfice comptable de l'exercice", "Total 1"})
    EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
  iqr->Liberer();
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_RF_XNXO'"), V{"250"});
}

KEL_INSTANCIER_MAGASINS(EditionDetailIS);

}  // namespace
}  // namespace kel
