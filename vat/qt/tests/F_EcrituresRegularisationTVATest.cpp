// The windows of the self-assessed VAT entries and of the accounts kept inclusive of tax, offscreen on the file
// stores with the revision bases (the transfer journal and the TTC roots are VAT transfer settings): the periods
// proposed from the assistant, the refusals before any selection, and a run whose entries, once generated from
// the preview, mark their sources.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_GenEcrCptTenusTTC.h"
#include "vat/qt/F_ParamCompteTVA.h"
#include "vat/qt/F_TVAGenerationEcrIC.h"

namespace kel {
namespace {

// Runs two VAT entry windows against a small ledger seeded in SetUp, on each store the suite is
// instantiated for. Two purchases, one per window, are written by plain SQL in the first month of
// the exercise, and the VAT settings are rewritten between clicks to move a window from one
// refusal to the next. Each window hands its generated lines to the callback built by Generer,
// which copies them to Apercu and then generates the entries. The tests compare Apercu with the
// expected amounts and read ECR_REF back to see which source entry was marked. Refusals arrive in
// Messages, which keeps growing until a test clears it.
class FenetresEcrituresTVA : public TDossierOuvertMagasinTest {
protected:
  FenetresEcrituresTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    InstallerExecuteurModalQt();
    // The day is decoded because DecodeDate asks for it, then dropped: periods are handled as
    // month and year.
    int j = 0;
    DecodeDate(DebutExercice(), FAnnee, FMois, j);
  }
  ~FenetresEcrituresTVA() override { test::RetirerFenetresQt(); }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Divers\", 5)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CPT_DEDUCTIBLE) VALUES (\"T20\", 20, \"44520000\", "
        "\"44566000\")");
    // Fields are account, VAT code, intra-community flag and reference account. 60710000 carries
    // the flag and a rate but no reference account; 62510000 has neither flag nor rate and points
    // to 62500000, which holds the T20 code. These differences decide which window takes which
    // purchase.
    for (const char* c : {"60710000|T20|TRUE|", "62510000||FALSE|62500000", "62500000|T20|FALSE|", "40100000||FALSE|",
                          "44520000||FALSE|", "44566000||FALSE|"}) {
      std::vector<std::string> v;
      std::string s = c;
      // Each pass cuts the text before a bar and erases it with the bar; what remains after the
      // last bar is pushed separately. So "60710000|T20|TRUE|" gives four fields, the last one
      // empty, and v[3] exists for every account.
      for (size_t p; (p = s.find('|')) != std::string::npos; s.erase(0, p + 1)) v.push_back(s.substr(0, p));
      v.push_back(s);
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, TVA_CODE, CPT_INTRA_COMM, CPT_COMPTE_REF) VALUES "
                 "(\"%s\", \"Compte\", \"G\", FALSE, \"%s\", %s, \"%s\")",
                 v[0], v[1], v[2], v[3]));
    }
    // The amounts give round VAT at 20%: 1000 before tax bears 200, and 120 with tax splits into
    // 100 and 20.
    Ecriture(1, "60710000", 1000);
    Ecriture(2, "62510000", 120);
    // The rows above were inserted by SQL, not through these tables, so the tables are refreshed
    // before a window is opened.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL(),
                              DataModuleBDDCompta().TableTVA()});
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  void Ecriture(int Code, const char* Compte, double Montant) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"AC\", %d, %d, \"E\")", Code,
               FAnnee, FMois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
               "LE_CRE_ORG, LE_LET_PARTIEL, LE_LIB) VALUES (%d, %d, 1, 3, \"%s\", %.2f, 0, %.2f, 0, FALSE, \"Achat\")",
               Code * 10 + 1, Code, Compte, Montant, Montant));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
               "LE_CRE_ORG, LE_LET_PARTIEL, LE_LIB) VALUES (%d, %d, 2, 3, \"40100000\", 0, %.2f, 0, %.2f, FALSE, \"Achat\")",
               Code * 10 + 2, Code, Montant, Montant));
  }
  // Deletes before inserting so that PARAM_TVA holds one row, whatever an earlier call left. The
  // table is in the revision base, hence the explicit alias. Several roots are given in one
  // string, separated by CR LF.
  static void Parametres(const std::string& Journal, const std::string& Racines) {
    Sql("DELETE FROM PARAM_TVA", "DB_D_REVISION");
    Sql("INSERT INTO PARAM_TVA (JNL_CODE, TP_RAC_TTC) VALUES (\"" + Journal + "\", \"" + Racines + "\")", "DB_D_REVISION");
  }
  static std::string Reference(int Ecriture) {
    const std::vector<std::string> r = LignesRequete(Format("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = %d", Ecriture));
    // "absente" tells a missing entry from one whose reference is empty, so a check for "" also
    // proves that the entry is still there.
    return r.empty() ? "absente" : r.front();
  }
  // The preview answered by generating: the pending lines "account debit credit" are kept.
  std::function<void(TGenererEcritureAssistant&)> Generer() {
    // The callback captures the fixture and writes to Apercu, so it must not outlive the test.
    return [this](TGenererEcritureAssistant& G) {
      // Each row becomes one string, such as "44566000 200.0 0.0", and the order by TMP_CODE lets
      // the tests compare the whole list, order included.
      Apercu = LignesRequete("SELECT CPT_CODE & \" \" & LE_DEB_ORG & \" \" & LE_CRE_ORG FROM " + G.NomTableTmp() +
                                 " WHERE CPT_CODE <> \"\" ORDER BY TMP_CODE",
                             "DB_TEMP");
      G.AfficherMessageTermine = false;
      // A failed ASSERT returns from this lambda only, so the transfer is not flagged when
      // generation gives no result.
      ASSERT_NE(G.GenererSansPrevisualisation(false), nullptr);
      G.SetTransfert(true);
    };
  }
  static void Saisir(QLineEdit* Zone, const char* Texte) {
    Zone->setFocus();
    Zone->selectAll();
    // Home drops the selection and puts the cursor on the first position, so the digits fill the
    // field from its start. They are typed without the slash: 132024 stands for 13/2024.
    QTest::keyClick(Zone, Qt::Key_Home);
    QTest::keyClicks(Zone, Texte);
  }
  std::vector<std::string> Apercu;
  int FAnnee = 0, FMois = 0;
};

TEST_P(FenetresEcrituresTVA, AutoliquidationDepuisLAssistant) {
  if (!Ouvert()) GTEST_SKIP();
  TFormAssistantTVA assistant;
  // The handler is set before the action is triggered, because the modal window runs inside
  // trigger() and control returns here only once it is closed.
  test::QuandModal([this](QWidget* w) {
    auto* ic = qobject_cast<TFormTVAGenerationEcrIC*>(w);
    ASSERT_NE(ic, nullptr);
    // From the exercise's first month to the next period to declare.
    EXPECT_EQ(ic->MaskEditMoisAnneeDeb->text().toStdString(), Format("%.2d/%.4d", FMois, FAnnee));
    EXPECT_EQ(ic->MaskEditMoisAnneeFin->text().toStdString(), Format("%.2d/%.4d", ic->FMM, ic->FAn));
    EXPECT_EQ(ic->windowTitle().toStdString(), "Ecriture TVA autoliquidation");
    ic->done(mrCancel);
  });
  assistant.MenuItemEcritureIntraComm->trigger();
  // The VAT accounts settings, from "&Paramètres...".
  bool parametres = false;
  test::QuandModal([&parametres](QWidget* w) {
    parametres = qobject_cast<TFormParamCompteTVA*>(w) != nullptr;
    static_cast<QDialog*>(w)->done(mrCancel);
  });
  QTest::mouseClick(assistant.BitBtnParametre, Qt::LeftButton);
  EXPECT_TRUE(parametres);

  TFormTVAGenerationEcrIC f;
  // With the period to declare set to the exercise's first month, start and end fall in the same
  // month, the one holding both purchases.
  f.FMM = static_cast<uint16_t>(FMois);
  f.FAn = static_cast<uint16_t>(FAnnee);
  f.Previsualiser = Generer();
  f.show();
  Saisir(f.MaskEditMoisAnneeDeb, "132024");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Veuillez saisir une date correcte (MM/AAAA) !"});
  EXPECT_EQ(f.focusWidget(), f.MaskEditMoisAnneeDeb);
  // Puts the proposed dates back in place of 13/2024; otherwise the next click would stop at the
  // date check again and not reach the journal check.
  f.FormShow();
  // No transfer journal: said, and the window closes.
  Messages.clear();
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Veuillez paramètrer un code journal !"});
  EXPECT_FALSE(f.isVisible());
  // A journal is enough for this window: the empty list of TTC roots does not stop it.
  Parametres("OD", "");
  f.show();
  Messages.clear();
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  // 20% of the 1000 on 60710000 is 200, credited to the collected account and debited to the
  // deductible one, so the two lines cancel out. Entry 2 adds nothing, its account not being
  // flagged intra-community.
  EXPECT_EQ(Apercu, (std::vector<std::string>{"44520000 0.0 200.0", "44566000 200.0 0.0"}));
  // For an exercise starting in January 2024 the mark reads ">ORI_RTVA_IC01_2024".
  EXPECT_EQ(Reference(1), Format(">ORI_RTVA_IC%.2d_%.4d", FMois, FAnnee));
  EXPECT_EQ(Reference(2), "");
  f.close();
}

TEST_P(FenetresEcrituresTVA, ComptesTenusEnTTC) {
  if (!Ouvert()) GTEST_SKIP();
  TFormGenEcrCptTenusTTC f;
  f.Previsualiser = Generer();
  f.show();
  // Centralised entries are dated at the month's end only.
  f.CheckBoxJourEcr->setChecked(true);
  QTest::mouseClick(f.CheckBoxCentraliser, Qt::LeftButton);
  EXPECT_FALSE(f.CheckBoxJourEcr->isChecked());
  EXPECT_FALSE(f.CheckBoxJourEcr->isEnabled());
  QTest::mouseClick(f.CheckBoxCentraliser, Qt::LeftButton);
  EXPECT_TRUE(f.CheckBoxJourEcr->isEnabled());

  // Month and year without the slash, 012024 for January 2024.
  const std::string periode = Format("%.2d%.4d", FMois, FAnnee);
  Saisir(f.MaskEditDateDeb, periode.c_str());
  Saisir(f.MaskEditDateFin, "002024");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  Saisir(f.MaskEditDateFin, periode.c_str());
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  // Messages is not cleared between these clicks, so the single comparison below also fixes the
  // order of the checks: dates, journal, roots, then entries found. Each step repairs just the
  // setting refused before it.
  Parametres("OD", "");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  // No seeded account begins with 6259, so the settings are accepted and the search comes back
  // empty.
  Parametres("OD", "6259");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Une des dates indiquée est incorrecte !",
                                                "Le journal dans les paramètres de TVA n'est pas renseigné correctement !",
                                                "Aucune racine de compte tenus en TTC n'a été définie !",
                                                "Aucune écriture trouvée pour les comptes tenus en TTC paramétrés !"}));
  EXPECT_TRUE(Apercu.empty());
  // 6071 selects 60710000, which has no reference account, and 6251 selects 62510000, which has
  // one: one line in error and one that can be processed.
  Parametres("OD", "6071\r\n6251");
  // The line on an account without pre-tax account is listed; cancelled, nothing is previewed.
  std::vector<std::string> erreurs;
  f.AfficherErreurs = [&erreurs](const std::vector<std::string>& Lignes) {
    erreurs = Lignes;
    return false;
  };
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(erreurs, std::vector<std::string>{"Le compte de TTC \"60710000\" n'a pas de HT associé !"});
  EXPECT_TRUE(Apercu.empty());
  // Answering true carries on with the valid lines, leaving out the one in error.
  f.AfficherErreurs = [](const std::vector<std::string>&) { return true; };
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  // 62510000 is cleared of its 120, split as 120 / 1.20 = 100 to its reference account 62500000
  // and 20 to the deductible account. The rate comes from 62500000, as 62510000 has no VAT code.
  EXPECT_EQ(Apercu, (std::vector<std::string>{"62510000 0.0 120.0", "62500000 100.0 0.0", "44566000 20.0 0.0"}));
  EXPECT_EQ(Reference(2), Format(">ORI_RTVA_TTC%.2d_%.4d", FMois, FAnnee));
  // The entry listed as an error stays unmarked.
  EXPECT_EQ(Reference(1), "");
  f.close();
}

KEL_INSTANCIER_MAGASINS(FenetresEcrituresTVA);

}  // namespace
}  // namespace kel
