// The loans' generator of the mass generation offscreen on the real choice window and engine: a start that a
// wrong setting ends generates nothing; the months confirmed in the window are generated without preview, and a
// second run replaces the month's entry instead of doubling it.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/loans/qt/GenerateurEmprunts.h"

namespace kel {
namespace {

// Each test starts with one loan whose only schedule row, on 5 March 2024, is 100 of interest.
// That gives a single monthly entry of two lines to expect. The settings, journal and accounts are
// inserted by SQL, and the tests then drive the generator through Preparer and Generer.
class GenerateurEmprunts : public TDossierOuvertMagasinTest {
protected:
  GenerateurEmprunts() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    // Without an open dossier there are no tables to fill; the tests then stop on their own
    // ASSERT_TRUE(Ouvert()).
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    // Accounts are six characters long here, so the roots set below show up padded in the entries:
    // 6611 as 661100, 167 as 167000.
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
    p.Post();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"EM\", \"Emprunts\")");
    for (const char* c : {"661100", "167000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The rows above went in by direct SQL, so the module's already held JOURNAL and COMPTE tables
    // are refreshed to see them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Rev("INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_EMP_ETAB_CREDIT, EPC_EMP_ETAB_AUTRE, EPC_EMP_ECHUS, EPC_CCA, "
        "EPC_INT_CHARGE, EPC_INT_ETAB_CREDIT, EPC_INT_ETAB_AUTRE, EPC_ASSUR_PRIME, EPC_ASSUR_ETAB_CREDIT, "
        "EPC_ASSUR_ETAB_AUTRE, EPC_FRAIS_DOSSIER, EPC_COM, EPC_COM_ETAB_CREDIT, EPC_COM_ETAB_AUTRE) VALUES (\"164\", "
        "\"168\", \"167\", \"486\", \"6611\", \"16884\", \"16885\", \"616\", \"16886\", \"16887\", \"627\", \"6271\", "
        "\"16888\", \"16889\")");
    Rev("INSERT INTO EMPRUNT_PARAM_ECR (JNL_CODE) VALUES (\"EM\")");
    // One loan paid 100 of interest on 5/3/2024.
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_DATE_DEBLOC, EMP_QUAL_PRET, "
               "EMP_COCHER) VALUES (\"A\", \"1641\", \"E\", 10000, %s, 0, TRUE)",
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, 1, 1))));
    // The payment equals its interest, leaving no capital part: the entry is 100 debited to 661100
    // and 100 credited to 167000.
    Rev(Format("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE, AM_DATE, AM_MT_ECHEANCE, AM_MT_INT) "
               "VALUES (1, \"A\", 1, 0, %s, 100, 100)",
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 5))));
  }
  // This body runs before the base class's destructor, so the windows are removed first.
  ~GenerateurEmprunts() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // One string per entry line, its fields joined by "|". Sorting by account within an entry puts
  // 167000 at index 0 and 661100 at index 1. The leading ECR_CODE tells two otherwise identical
  // entries apart.
  static std::vector<std::string> Ecritures() {
    return LignesRequete("SELECT ECRITURE.ECR_CODE, ECR_REF, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM ECRITURE INNER JOIN "
                         "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE ORDER BY ECRITURE.ECR_CODE, "
                         "CPT_CODE");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(GenerateurEmprunts, MoisConfirmesGeneresPuisRemplaces) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> premier;
  for (int passage = 0; passage < 2; ++passage) {
    SCOPED_TRACE(passage);
    TOGELEMP gen(false);
    // Set up before Preparer, which shows the window modally and returns only once these clicks
    // have closed it.
    test::QuandModal([](QWidget* w) {
      auto* p = qobject_cast<TFormAsChoixEcriture*>(w);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->windowTitle(), QString::fromUtf8("Emprunts / Choix des écritures à générer"));
      ASSERT_EQ(p->DBGridChoixEcriture->rowCount(), 1);
      EXPECT_EQ(p->EditJournal->text(), "EM");
      // With the year-end and off-book choices unticked, only the March entry is expected.
      p->CheckBoxEcritureFinAnnee->setChecked(false);
      p->CheckBoxExtraComptable->setChecked(false);
      QTest::mouseClick(p->BitBtnCreerPourTous, Qt::LeftButton);
      QTest::mouseClick(p->BitBtnCreerEcriture, Qt::LeftButton);
    });
    ASSERT_TRUE(gen.Preparer("7"));
    EXPECT_TRUE(gen.EcritureAGenerer);
    std::unique_ptr<TORIGenRetour> r = gen.Generer();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Generee);
    const std::vector<std::string> e = Ecritures();
    // Also checked on the second pass, where an entry added beside the first would give four
    // lines.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NE(e[0].find("|ORI_REMP_03_2024|167000|0|100"), std::string::npos) << e[0];
    EXPECT_NE(e[1].find("|ORI_REMP_03_2024|661100|100|0"), std::string::npos) << e[1];
    // The second run's entry is a new one; the first is gone.
    if (passage == 1) EXPECT_NE(e, premier);
    premier = e;
  }
}

TEST_P(GenerateurEmprunts, ParametrageIncorrectRienAGenerer) {
  ASSERT_TRUE(Ouvert());
  // The March entry never posts to this account, yet one malformed setting is enough for Preparer
  // to refuse.
  Rev("UPDATE EMPRUNT_PARAM_COMPTE SET EPC_CCA = \"X486\"");
  int listes = 0;
  // Stands in for the error window, counting its openings and answering OK.
  TFormIntErreurs::DefinirFenetre([&listes](TFormIntErreurs&) {
    ++listes;
    return static_cast<int>(mrOk);
  });
  TOGELEMP gen(false);
  EXPECT_FALSE(gen.Preparer("7"));
  // The handler is static and holds a reference to the local counter, so it is cleared before the
  // test ends.
  TFormIntErreurs::DefinirFenetre({});
  EXPECT_EQ(listes, 1);
  // Generer can still be called after a refused Preparer: it returns a result carrying the message
  // and writes no entry.
  std::unique_ptr<TORIGenRetour> r = gen.Generer();
  ASSERT_NE(r->ListMsgGen, nullptr);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  EXPECT_TRUE(Ecritures().empty());
}

KEL_INSTANCIER_MAGASINS(GenerateurEmprunts);

}  // namespace
}  // namespace kel
