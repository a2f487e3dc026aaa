// The domestic consumption taxes windows offscreen on each store, over form pages written here for the test (a
// few cells each, in a reports folder of the test's own): the year gate, a quarterly generation's cells, list row,
// pages and next period, the periodicity locked; a later year generated on the previous year's pages after the
// question; the provision row of a quarter at the revision date and its saving; the deletion of a declaration; the
// settings window's journals of nature 4 and its row.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_FormatVRE.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "yearend/tic/TIC.h"
#include "yearend/tic/qt/F_AsTIC.h"

namespace kel {
namespace {

TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency Mt(double V) { return Currency::DepuisDouble(V); }

// A form page holding one data field per code ("#" standing for the declaration).
void EcrirePage(const std::string& Fichier, const std::vector<std::string>& Codes) {
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  int32_t y = 40;
  for (const std::string& c : Codes) {
    auto* r = new TCRubrique;
    r->SetCode("TIC_CERFA;" + c);
    r->SetBounds({40, y, 200, y + 16});
    fond->ComposantsEnfants().Ajoute(r);
    y += 20;
  }
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
}

// A form page with one computed cell of the given code and formula.
void EcrirePageCalcul(const std::string& Fichier, const std::string& Code, const std::string& Regle) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  TListeBandes bandes;
  auto* b = new TCBande;
  b->SetTypeBande(tbDetail);
  b->Nom = "Page";
  b->SetBounds({20, 20, 768, 400});
  bandes.Ajoute(b, true);
  auto* calcul = new TCCalcul;
  calcul->SetCode(Code);
  calcul->SetRegle(Regle);
  calcul->SetBounds({40, 40, 200, 50});
  std::vector<std::unique_ptr<TCComposant>> enfants;
  b->ComposantsEnfants().Ajoute(calcul);
  enfants.emplace_back(calcul);
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  b->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
}

// The pages loaded as the preview loads them, each computed cell computed.
void CalculerPages(TPrevisualisation& P) {
  ASSERT_TRUE(P.ChargerLesEtats());
  for (int d = 0; d < P.Moniteur().ListeImpressionVRE().Count(); ++d) {
    TListeComposants& composants = P.Moniteur().ListeImpressionVRE().Elements(d).IVRE->Composants();
    for (int c = 1; c <= composants.NbComposants(); ++c)
      if (auto* k = dynamic_cast<TCCalcul*>(composants.LComposant(c))) k->Calculer(true);
  }
}

class FenetresTIC : public TDossierOuvertMagasinTest {
protected:
  FenetresTIC() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Avant = DataModuleBDDCommun().EnregDossier();
    RepAvant = ParametrageCommun().RepEtat;
    Rep = (std::filesystem::temp_directory_path() / ("etats_tic" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(Rep);
    ParametrageCommun().RepEtat = Rep;
    EcrirePage(Rep + "/2024/2040TIC1.VRE", {"#_TIC_DEBUT", "#_TIC_FIN", "#_COCHE_E", "#_COCHE_GN"});
    EcrirePage(Rep + "/2024/2040TIC2.VRE", {"#_TIC_APAYER", "#_TICFE_RBST"});
    EcrirePageCalcul(Rep + "/2024/2040TIC3.VRE", "REPORT=TIC_VALEUR;#_TIC_APAYER", "300");
    EcrirePage(Rep + "/2024/2040TIC4.VRE", {});
    InstallerExecuteurModalQt();
    for (const char* t : {"TIC_GEN", "TIC_CERFA", "TIC_PARAM"}) Rev(Format("DELETE FROM %s", t));
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM TIC_PARAM");
    Rev("INSERT INTO TIC_PARAM (TIC_PARAM_PERI_ELECT, TIC_PARAM_PERI_GAZ) VALUES (TRUE, FALSE)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM JOURNAL WHERE JNL_CODE IN ('OD', 'ODT', 'VT')");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'Révision', 5)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('ODT', 'Opérations', 4)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('VT', 'Ventes', 1)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    Exercice(D(1, 1, 2024), D(31, 12, 2024), D(31, 5, 2024));
    Reponses = test::RepondreAuxQuestions(mrYes);
  }
  void TearDown() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Ouvert()) {
      DataModuleBDDCommun().EnregDossier() = Avant;
      ParametrageCommun().RepEtat = RepAvant;
      std::filesystem::remove_all(Rep);
    }
  }
  static void Exercice(TDateTime Debut, TDateTime Fin, TDateTime Revision) {
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = Debut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = Fin;
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(Revision);
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static std::vector<std::string> LignesRev(const std::string& Sql) { return LignesRequete(Sql, "DB_D_REVISION"); }
  static std::string Texte(const std::string& Code) {
    const std::vector<std::string> l = LignesRev("SELECT TIC_TEXTE FROM TIC_CERFA WHERE TIC_CODE = '" + Code + "'");
    return l.empty() ? "<absent>" : l.front();
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
  std::string Rep, RepAvant;
  TEnregDossier Avant;
};

// An exercise ending in 2022 revised in 2022 is refused; one revised in 2023 opens.
TEST_P(FenetresTIC, PorteDesAnnees) {
  if (!Ouvert()) GTEST_SKIP();
  Exercice(D(1, 1, 2022), D(31, 12, 2022), D(31, 12, 2022));
  TFormAsTIC f;
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La déclaration des TIC n'est pas accessible pour un exercice antérieur à 2023."});
  Exercice(D(1, 1, 2022), D(31, 12, 2022), D(31, 3, 2023));
  bool vu = false;
  test::QuandModal([&](QWidget*) {
    vu = true;
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_TRUE(vu);
}

// Quarterly "Juin" generated on the 2024 pages: the pages' cells made under "202406" with the period and the
// scope of the settings, the amount to pay computed by a page written back, the row listed, the four pages previewed, the next period proposed and the periodicity
// locked; a second generation asks first. The provision of June at a revision date of 31 May: "/ 3 mois", two
// months of 300 are 200, saved on closing.
TEST_P(FenetresTIC, GenerationTrimestrielleEtProvision) {
  if (!Ouvert()) GTEST_SKIP();
  TFormAsTIC f;
  std::vector<std::vector<std::string>> apercus;
  f.MontrerApercu = [&](TPrevisualisation& P) {
    apercus.push_back(P.NomEtats());
    // The pages' formulas: their "REPORT=" cell writes the amount to pay.
    CalculerPages(P);
  };
  f.Preparer();
  EXPECT_EQ(f.windowTitle().toStdString(), "Taxes Intérieures de Consommation (TIC) au 31/05/2024");
  EXPECT_EQ(f.ComboBoxAnnee->currentText().toStdString(), "2024");
  EXPECT_EQ(f.ComboBoxPeriodicite->currentText().toStdString(), "Trimestrielle");
  EXPECT_TRUE(f.ComboBoxPeriodicite->isEnabled());
  f.ComboBoxPeriode->setCurrentIndex(1);
  EXPECT_EQ(f.ComboBoxPeriode->currentText().toStdString(), "Juin");
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  ASSERT_EQ(apercus.size(), 1u);
  EXPECT_EQ(apercus[0], (std::vector<std::string>{"2040TIC1", "2040TIC2", "2040TIC3", "2040TIC4"}));
  EXPECT_NE(f.Previsualisation().ListeEtats().at(1).find("/2024/2040TIC2.VRE;DB_D_REVISION;TIC_CERFA"), std::string::npos);
  EXPECT_EQ(Texte("202406_TIC_DEBUT"), "01/04/2024");
  EXPECT_EQ(Texte("202406_TIC_FIN"), "30/06/2024");
  EXPECT_EQ(Texte("202406_COCHE_E"), "X");
  EXPECT_EQ(Texte("202406_COCHE_GN"), "");
  EXPECT_NE(Texte("202406_DATE_GENERATION"), "<absent>");
  EXPECT_EQ(LignesRev("SELECT TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE FROM TIC_GEN"), std::vector<std::string>{"2024|6|T"});
  ASSERT_EQ(f.DBGrid->rowCount(), 1);
  EXPECT_EQ(f.DBGrid->item(0, 0)->text().toStdString(), "06/2024");
  EXPECT_EQ(f.DBGrid->item(0, 1)->text().toStdString(), "300,00");
  EXPECT_EQ(f.ComboBoxPeriode->currentText().toStdString(), "Septembre");
  EXPECT_FALSE(f.ComboBoxPeriodicite->isEnabled());

  ASSERT_TRUE(f.PanelProvision[1]->isVisibleTo(&f));
  EXPECT_FALSE(f.PanelProvision[0]->isVisibleTo(&f));
  EXPECT_EQ(f.LabelMois[1]->text().toStdString(), "/ 3 mois");
  EXPECT_EQ(f.LabelProvision[1]->text().toStdString(), "Provision 2024");
  f.SpinMois[1]->setValue(2);
  EXPECT_EQ(f.EditResultat[1]->Montant(), Mt(200));
  // Emptied, the months edit counts 0 once left.
  f.SpinMois[1]->findChild<QLineEdit*>()->clear();
  QTest::keyClick(f.SpinMois[1], Qt::Key_Return);
  EXPECT_EQ(f.SpinMois[1]->value(), 0);
  EXPECT_EQ(f.EditResultat[1]->Montant(), Currency());
  f.SpinMois[1]->setValue(2);
  EXPECT_TRUE(f.CBoutonListeEcriture->isEnabled());
  EXPECT_FALSE(f.BitBtnVisuEcr->isEnabled());
  {
    // The entry work runs in the wait window.
    std::vector<std::string> attentes;
    test::TTextesAttenteNotes notees(attentes);
    f.MenuItemRapprochement->trigger();
    EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  }
  Reponses->Messages.clear();

  Reponses->Reponse = mrNo;
  f.PopupModifier->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Attention il existe déjà une déclaration au 06/2024.\r\nEtes-vous sûr de vouloir regénérer ?"});
  EXPECT_EQ(apercus.size(), 1u);

  test::QuandModal([&](QWidget*) { QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton); });
  ExecuterModal(f);
  EXPECT_EQ(LignesRev("SELECT TIC_GEN_PRORATA_MOIS, TIC_GEN_PRORATA_PROVISION FROM TIC_GEN"), std::vector<std::string>{"2|200"});
}

// A 2025 exercise with only the 2024 pages: the question, then the cells of the 2024 pages under "202512"
// (annual); "&Supprimer" asks, then takes the declaration's row and its cells only.
TEST_P(FenetresTIC, FormulaireDeLAnneePrecedenteEtSuppression) {
  if (!Ouvert()) GTEST_SKIP();
  Exercice(D(1, 1, 2025), D(31, 12, 2025), D(31, 12, 2025));
  Rev("INSERT INTO TIC_CERFA (TIC_CODE, TIC_TEXTE) VALUES ('202412_TIC_FIN', '31/12/2024')");
  TFormAsTIC f;
  f.MontrerApercu = [](TPrevisualisation& P) { CalculerPages(P); };
  f.Preparer();
  EXPECT_EQ(f.ComboBoxAnnee->currentText().toStdString(), "2025");
  f.ComboBoxPeriodicite->setCurrentIndex(2);
  f.ComboBoxPeriodiciteChange();
  EXPECT_EQ(f.ComboBoxPeriode->currentText().toStdString(), "Décembre");
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le formulaire 2040-TIC au titre de l'année  2025 n'est pas encore disponible.\r\n"
                                                         "Voulez-vous utiliser celui de l'année précédente ?"});
  EXPECT_EQ(Texte("202512_TIC_DEBUT"), "01/01/2025");
  EXPECT_EQ(Texte("202512_TIC_APAYER"), "");
  EXPECT_EQ(LignesRev("SELECT TIC_VALEUR FROM TIC_CERFA WHERE TIC_CODE = '202512_TIC_APAYER'"), std::vector<std::string>{"300"});
  EXPECT_EQ(LignesRev("SELECT TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE FROM TIC_GEN"), std::vector<std::string>{"2025|12|A"});

  Reponses->Messages.clear();
  Reponses->Reponse = mrNo;
  f.PopupSupprimer->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Voulez-vous réellement supprimer la déclaration de 12/2025?"});
  EXPECT_EQ(f.DBGrid->rowCount(), 1);
  Reponses->Reponse = mrYes;
  f.PopupSupprimer->trigger();
  EXPECT_EQ(f.DBGrid->rowCount(), 0);
  EXPECT_TRUE(LignesRev("SELECT * FROM TIC_GEN").empty());
  EXPECT_EQ(LignesRev("SELECT TIC_CODE FROM TIC_CERFA"), std::vector<std::string>{"202412_TIC_FIN"});
  EXPECT_TRUE(f.ComboBoxPeriodicite->isEnabled());
}

// "S&uppr écr." goes through the deletion's checks: a validated entry of the row is offered its reversal and, on
// No, stays with its annex row; once no longer validated, both go.
TEST_P(FenetresTIC, SuppressionDeLEcritureParSesControles) {
  if (!Ouvert()) GTEST_SKIP();
  TFormAsTIC f;
  f.MontrerApercu = [](TPrevisualisation& P) { CalculerPages(P); };
  f.Preparer();
  f.ComboBoxPeriode->setCurrentIndex(1);
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  ASSERT_EQ(f.DBGrid->rowCount(), 1);
  const std::string ref = ReferenceEcrTIC(2024, 6);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('63540000', 'Taxes', FALSE)");
  const int ecr = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA",
      "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT, ECR_DATE_VAL, ECR_COL_VAL) VALUES (2024, 5, 'E', "
      "'OD', '" + ref + "', FALSE, DATESERIAL(2024, 5, 31), 'AB')",
      true);
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, "
                                            "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES (%d, 31, 0, '63540000', 'TIC', 0, 0, 0, 0, 1)",
                                            ecr));
  Rev("INSERT INTO CENTRAL_ANNEXE_ORI (CAO_LIB, CODE_ORI, ECR_REF, CAO_NP1) VALUES ('TIC', " + std::to_string(static_cast<int>(coTIC)) +
      ", '" + ref + "', FALSE)");
  const auto nombre = [&](const std::string& Base, const std::string& Table) {
    return LignesRequete("SELECT COUNT(*) FROM " + Table + " WHERE ECR_REF = '" + ref + "'", Base);
  };
  f.MajBoutons();
  ASSERT_TRUE(f.BitBtnSuppEcr->isEnabled());
  Reponses->Messages.clear();
  Reponses->Reponse = mrNo;
  QTest::mouseClick(f.BitBtnSuppEcr, Qt::LeftButton);
  EXPECT_EQ(nombre("DB_D_COMPTA", "ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(nombre("DB_D_REVISION", "CENTRAL_ANNEXE_ORI"), std::vector<std::string>{"1"});
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Cette écriture a été validée, souhaitez-vous l'extourner ?");
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ECRITURE SET ECR_DATE_VAL = NULL, ECR_COL_VAL = '' WHERE ECR_CODE = %d", ecr));
  QTest::mouseClick(f.BitBtnSuppEcr, Qt::LeftButton);
  EXPECT_EQ(nombre("DB_D_COMPTA", "ECRITURE"), std::vector<std::string>{"0"});
  EXPECT_EQ(nombre("DB_D_REVISION", "CENTRAL_ANNEXE_ORI"), std::vector<std::string>{"0"});
  EXPECT_FALSE(f.BitBtnSuppEcr->isEnabled());
}

// The settings: the dossier's scope shown, only the journals of nature 4 offered, "&Ok" storing the scope and the
// chosen journal.
TEST_P(FenetresTIC, Parametres) {
  if (!Ouvert()) GTEST_SKIP();
  TFormAsTICParam p;
  bool vu = false;
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(p.CheckBoxElect->isChecked());
    EXPECT_FALSE(p.CheckBoxGaz->isChecked());
    test::QuandModalDe<TFormChoixEnreg>([&](TFormChoixEnreg& c) {
      vu = true;
      EXPECT_EQ(c.DataSetGrille()->RecordCount(), 1);
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(p.BitBtnChoixJournal, Qt::LeftButton);
    EXPECT_EQ(p.DBEditJournal->text().toStdString(), "ODT");
    p.CheckBoxCharbon->setChecked(true);
    QTest::mouseClick(p.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(p.ShowModal(), mrOk);
  EXPECT_TRUE(vu);
  EXPECT_EQ(LignesRev("SELECT TIC_PARAM_PERI_ELECT, TIC_PARAM_PERI_GAZ, TIC_PARAM_PERI_CHARBON, TIC_PARAM_JNL FROM TIC_PARAM"),
            std::vector<std::string>{"True|False|True|ODT"});
}

KEL_INSTANCIER_MAGASINS(FenetresTIC);

}  // namespace
}  // namespace kel
