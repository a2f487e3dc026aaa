// The leasing generator of the mass generation offscreen on the real choice window and engine: the months and the
// year-end entry confirmed in the window are generated without preview, a second run replaces them instead of
// doubling them, and a type without ticked contract generates nothing.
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
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/leasing/CreditBail.h"
#include "yearend/leasing/qt/GenerateurCreditBail.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"

namespace kel {
namespace {

// Builds in its constructor a dossier reviewed on 31/12/2024 holding one ticked contract, CB1,
// with its schedule computed, so each test starts from the same books. The tests then take the
// generator through Preparer and Generer, and judge the result by querying the stored entries
// rather than by what the generator reports alone. The constructor returns early when the dossier
// cannot be opened, hence the check on Ouvert() that must come first in each test.
class GenerateurCreditBail : public TDossierOuvertMagasinTest {
protected:
  GenerateurCreditBail() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"CB\", \"Crédit-bail\")");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"61220000", "61600000", "40100000", "48600000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The journals and accounts above were inserted by direct SQL, so the dossier's table objects
    // are refreshed before anything looks a code up through them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Rev("INSERT INTO CB_PARAM_COMPTE (CBP_ASSUR, CBP_CCA, CBP_FOUR_CB) VALUES (\"61600000\", \"48600000\", \"40100000\")");
    Rev("INSERT INTO CB_PARAM_ECR (JNL_CODE) VALUES (\"CB\")");
    // Twelve monthly rents due on the 15th from 15/03/2024 (100, then 300), insurance 7 then 5.
    const KELValSQL& v = KELValSQLJet::Instance();
    // This contract is only a calculator: from the periodicity and the first due date it works out
    // the dates that the INSERT below reads from it.
    TCreditBail c;
    c.Cb_Periodicite = tpMensuelle;
    c.Cb_Date_Ech_1 = EncodeDate(2024, 3, 15);
    c.CalculerPeriodePremiereEcheance();
    // The total of 3400 is the first rent of 100 plus 11 x 300. The contract's account is the
    // short "6122", while its entries are expected on 61220000, in line with the account length of
    // 8 set above.
    Rev(Format("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_OBJET, CB_PERIODICITE, CB_DUREE, "
               "CB_JOUR_ECH, CB_DATE_ECH_1, CB_DATE_ECH_2, CB_DATE_PER_ECH_DEB, CB_DATE_PER_ECH_FIN, CB_REDEVANCE, "
               "CB_LOYER, CB_MT_ORG, CB_MT_RACHAT, CB_TX_TVA, CB_TVA_RECUP, CB_COCHER, CB_MONNAIE, CB_DEUX_BIENS, "
               "CB_VOIT_TOUR, CB_MT_ASSUR_1, CB_MT_ASSUR_2) VALUES (\"CB1\", 0, \"6122\", \"Tracteur\", 0, 12, 15, %s, "
               "%s, %s, %s, 3400, 100, 3000, 50, 20, FALSE, TRUE, \"E\", FALSE, FALSE, 7, 5)",
               v.LaDate(c.Cb_Date_Ech_1), v.LaDate(c.Cb_Date_Ech_2), v.LaDate(c.Cb_Date_Per_Ech_Deb),
               v.LaDate(c.Cb_Date_Per_Ech_Fin)));
    // The contract is reached by its code, so its row must be inserted before the schedule is
    // calculated.
    TCreditBail contrat;
    contrat.SetNumeroCreditBail("CB1");
    contrat.Echeancier().Calculer();
  }
  ~GenerateurCreditBail() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // "code reference number of lines" of the stored entries.
  static std::vector<std::string> Ecritures() {
    // The inner join leaves out an entry without lines. The entry code comes first in the text
    // because SansCode cuts at the first space.
    return LignesRequete("SELECT ECRITURE.ECR_CODE & \" \" & ECR_REF & \" \" & COUNT(LE_CODE) FROM ECRITURE INNER "
                         "JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE GROUP BY "
                         "ECRITURE.ECR_CODE, ECR_REF ORDER BY ECRITURE.ECR_CODE");
  }
  // Drops the entry code, which changes from one run to the next, so that both runs compare with
  // one expected list. A line without a space is kept whole, since npos + 1 wraps to 0.
  static std::vector<std::string> SansCode(const std::vector<std::string>& Lignes) {
    std::vector<std::string> r;
    for (const std::string& l : Lignes) r.push_back(l.substr(l.find(' ') + 1));
    return r;
  }
  // Initialised here, hence before the constructor body hands it to the message dialog.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(GenerateurCreditBail, ChoixConfirmeGenerePuisRemplace) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> attendues;
  // The rents of January and February 2025 fall after the revision date, so only ten of the twelve
  // give an entry, from "ORI_RCRB_03_2024 3" to "ORI_RCRB_12_2024 3".
  for (int m = 3; m <= 12; ++m) attendues.push_back(Format("ORI_RCRB_%.2d_%d 3", m, 2024));
  // The December rent covers 15/12 to 14/01: its prepaid part, against the rent and the insurance.
  attendues.push_back("ORI_RCRB 3");
  std::vector<std::string> premier;
  for (int passage = 0; passage < 2; ++passage) {
    SCOPED_TRACE(passage);
    TOGECBLF gen(false);
    // The answer has to be registered before Preparer, which opens the window modally and does not
    // return until it is closed.
    test::QuandModal([](QWidget* w) {
      auto* p = qobject_cast<TFormAsChoixEcriture*>(w);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->windowTitle(), QString::fromUtf8("DAZ Crédit-bail / Choix des écritures à générer"));
      EXPECT_EQ(p->GroupBoxFinAnnee->title(), QString::fromUtf8("Charges constatées d'avance et à payer"));
      EXPECT_EQ(p->DBGridChoixEcriture->rowCount(), 10);
      EXPECT_EQ(p->EditJournal->text(), "CB");
      p->CheckBoxExtraComptable->setChecked(false);
      QTest::mouseClick(p->BitBtnCreerPourTous, Qt::LeftButton);
      QTest::mouseClick(p->BitBtnCreerEcriture, Qt::LeftButton);
    });
    ASSERT_TRUE(gen.Preparer("7", tfCreditBail));
    std::unique_ptr<TORIGenRetour> r = gen.Generer();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Generee);
    const std::vector<std::string> e = Ecritures();
    // The whole list is compared on both passes: 11 entries each time, where doubling would give
    // 22 on the second.
    EXPECT_EQ(SansCode(e), attendues);
    // The second run's entries are new ones; the first run's are gone.
    if (passage == 1)
      for (const std::string& l : premier) EXPECT_EQ(std::find(e.begin(), e.end(), l), e.end()) << l;
    // Kept with the codes, since the references and line counts are the same in both runs and only
    // the code tells a new entry from an old one.
    premier = e;
  }
  // The December rent of 300 covers 31 days, 14 of them after 31/12: 300 x 14 / 31 = 135,48
  // credited to the rent account.
  EXPECT_EQ(LignesRequete("SELECT LE_CRE_PIV FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                          "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"ORI_RCRB\" AND CPT_CODE = \"61220000\""),
            std::vector<std::string>{"135,48"});
}

TEST_P(GenerateurCreditBail, SansContratCocheRienAGenerer) {
  ASSERT_TRUE(Ouvert());
  // The other type has no contract; this one none ticked.
  for (TTypeFinancement type : {tfLocationFinanciere, tfCreditBail}) {
    // CB1 is still ticked during the first pass, which shows that a ticked contract of one type
    // does not count for the other. It is unticked only for the pass on its own type.
    if (type == tfCreditBail) Rev("UPDATE CREDIT_BAIL SET CB_COCHER = FALSE");
    TOGECBLF gen(false);
    EXPECT_FALSE(gen.Preparer("7", type));
    // Generer is called even though Preparer returned false: it must still give a result, carrying
    // the message that there is nothing to generate.
    std::unique_ptr<TORIGenRetour> r = gen.Generer();
    ASSERT_NE(r->ListMsgGen, nullptr);
    EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  }
  EXPECT_TRUE(Ecritures().empty());
}

KEL_INSTANCIER_MAGASINS(GenerateurCreditBail);

}  // namespace
}  // namespace kel
