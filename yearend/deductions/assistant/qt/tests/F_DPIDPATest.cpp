// The deductions window on a real dossier (exercise 2024, booklet bases with the results' groupings; Jet files and
// SQLite engine), with the real rules: the N+1 refusal, the figures shown, the hidden tabs and the DEP tab of
// 2024, a deduction above the maximum refused, the shares grid without a deleted asset and the deletion of its
// last line, the cycle note left once on hiding.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <filesystem>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/deductions/assistant/qt/F_DPIDPA.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/KELModal.h"
#include "yearend/deductions/assistant/qt/F_DPISaisiePartsSociales.h"
#include "yearend/deductions/assistant/qt/F_ListeElementsDPIDPA.h"
#include "yearend/deductions/assistant/qt/F_ParamDPIDPA.h"
#include "yearend/deductions/assistant/qt/IQRDPIDPA.h"
#include "reports/qt/U_QuickRepQt.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// A cell editor open in the grid.
bool EditeurOuvert(QTableWidget* G) {
  for (QLineEdit* e : G->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) return true;
  return false;
}

class FenetreDPIDPA : public TDossierOuvertMagasinTest {
protected:
  FenetreDPIDPA() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    // Each case starts as the program's first opening of the assistant.
    PremiereOuvertureDPIStock() = true;
    FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
    Revision(EncodeDate(2024, 12, 31));
    Sql("DELETE FROM DPI_DPA_PARAM", "DB_C_REVISION");
    Sql("INSERT INTO DPI_DPA_PARAM (DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX) VALUES (150000, 4)", "DB_C_REVISION");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)", "DB_D_COMPTA");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
    DataModuleBDDPlaq().OuvrirCommun(false);
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    for (const auto& [code, formule] : {std::pair<const char*, const char*>{"RES_FISC_AV", "30000"}, {"AGB_XJ", "0"}})
      KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                                       "REG_NON_CONVERT) VALUES ('%s', '%s', '', 'Résultat', FALSE)",
                                                       code, formule));
    KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    ReinitialiserTableORI();
    if (!Ouvert()) return;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = FRegime;
    LibererDataModuleBDDPlaq();
  }
  static void Revision(TDateTime Date) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Sql(const std::string& Requete, const std::string& Alias) { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias) { return LignesRequete(Requete, Alias); }
  std::shared_ptr<test::TDialogueReponses> Messages;
  std::string FRegime;
};

TEST_P(FenetreDPIDPA, RefusEnRevisionNPlus1) {
  ASSERT_TRUE(Ouvert());
  Revision(EncodeDate(2025, 3, 31));
  TFormDPIDPA f;
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"DAZ non disponible en révision N+1.\r\nLa gestion de l'DAZ demande la "
                                                         "clôture de l'exercice."});
  EXPECT_FALSE(f.isVisible());
}

// "Montant": the base and ceiling beside the maximum, and the professional savings' figures typed and stored on
// leaving them (the bank sum, both stock costs, the receivables, the comment); the results' captions name the end
// of period 0; "Plafond majoré" shows its result, annual amount and cumulative margin.
TEST_P(FenetreDPIDPA, EpargneProfessionnelleEtLegendes) {
  ASSERT_TRUE(Ouvert());
  TFormDPIDPA f;
  f.PreparerAffichage();
  f.show();
  const auto legende = [](QLabel* Champ) {
    auto* forme = qobject_cast<QFormLayout*>(Champ->parentWidget()->layout());
    auto* l = forme ? qobject_cast<QLabel*>(forme->labelForField(Champ)) : nullptr;
    return l ? l->text().toStdString() : std::string();
  };
  EXPECT_EQ(legende(f.LblResultat1), "Résultat fiscal 12/2024");
  EXPECT_EQ(legende(f.LblResultat2), "Résultat fiscal 12/2024");
  EXPECT_EQ(legende(f.LblResultatMajore), "Résultat fiscal 12/2024");
  // The hints of where a result comes from (regime "RN" or another) and of the cumulative margin.
  const bool rn = RegimeFiscalDossier() == "RN";
  EXPECT_EQ(f.LblResultat1->toolTip().toStdString(), rn ? "Case XB du 2151, ou saisie forcée" : "Case FS du 2139B, ou saisie forcée");
  EXPECT_EQ(f.LblResultat2->toolTip().toStdString(),
            rn ? "Case XB moins case XJ du 2151, ou saisie forcée" : "Case FS du 2139B moins case e du 2139, ou saisie forcée");
  EXPECT_EQ(f.LblMarge->toolTip().toStdString().rfind("Différence entre la valeur ", 0), 0u);
  // The annual amount's hint: the schedule in force (2024's).
  EXPECT_EQ(f.LblMontantAnnuel->toolTip().toStdString(),
            "Valeur annuelle déterminée selon le montant du bénéfice imposable de l'exercice. Si la durée de l'exercice est différente de 12 "
            "mois, application d'un calcul prorata temporis selon la durée de l'exercice en mois.\r\nBarème de calcul :\r\nBénéfice < 32 608"
            "   valeur annuelle = bénéfice\r\n32 608 =< Bénéfice <   60 385  valeur annuelle = 32 608 + [30% x (Bénéfice - 32 608)]\r\n"
            "60 385 =< Bénéfice <   90 579  valeur annuelle = 40 942 + [20% x (Bénéfice - 60 385)]\r\n90 579 =< Bénéfice < 120 771"
            "  valeur annuelle = 46 979 + [10% x (Bénéfice - 90 579)]\r\nBénéfice >= 120 771  valeur annuelle = 50 000");
  EXPECT_NE(f.LblCumuleMajore->toolTip().toStdString().find("multiplié  par le nombre d'associés (avec une limite maximum de "), std::string::npos);
  // A list holding elements shows its mark with their number; an empty one none.
  {
    auto* marque = f.findChild<QLabel*>(QString("Marque%1").arg(static_cast<int>(tedPlafMajMtCum)));
    ASSERT_NE(marque, nullptr);
    EXPECT_TRUE(marque->isHidden());
  }
  // The majored annual amount's hint: band by band and number of partners, two partners in the second band from 2024.
  const std::string majore = f.LblMontantAnnuelMajore->toolTip().toStdString();
  EXPECT_EQ(majore.rfind("Valeur annuelle déterminée selon le montant du bénéfice de l'exercice et selon le nombre d'associés à retenir "
                         "dans la limite de 4.", 0), 0u) << majore;
  for (const char* ligne : {"32 608 =< Bénéfice <   60 385  et associé 1, valeur annuelle = 32 608 + [30% x (Bénéfice - 32 608)]",
                            "60 385 =< Bénéfice <   90 579  et associé 2, valeur annuelle = (40 942 x2) + [40% x (Bénéfice - 60 385)]",
                            "90 579 =< Bénéfice <   120 771  et associé >2, valeur annuelle =  bénéfice",
                            "Bénéfice >= 120 771 et associé 4, valeur annuelle = (50 000 x4)"})
    EXPECT_NE(majore.find(ligne), std::string::npos) << ligne;
  EXPECT_EQ(f.LblAssietteMontant->text().toStdString().rfind("30 000,00", 0), 0u) << f.LblAssietteMontant->text().toStdString();
  EXPECT_EQ(f.LblPlafondMontant->text(), f.LblPlafondExercice->text());
  f.Onglets->setCurrentWidget(f.PageMontant);
  const auto taper = [](QLineEdit* E, const char* Texte) {
    E->selectAll();
    QTest::keyClicks(E, Texte);
    emit E->editingFinished();
  };
  taper(f.EditSommeBancaire, "1234,5");
  taper(f.EditStockFourrage, "200");
  taper(f.EditStockProdAnim, "300.25");
  taper(f.EditCreances, "50");
  f.MemoCommentaire->setFocus();
  QTest::keyClicks(f.MemoCommentaire, "Epargne");
  QFocusEvent sortie(QEvent::FocusOut);
  QApplication::sendEvent(f.MemoCommentaire, &sortie);
  EXPECT_EQ(Lignes("SELECT DS_SOMME_BANCAIRE, DS_MT_CT_STOCK_FOURRAGE, DS_MT_CT_STOCK_PROD_ANIM, DS_CREANCES, DS_MT_COMMENTAIRE FROM "
                   "DPI_STOCK WHERE DS_INDICE_EXERCICE = 0",
                   "DB_D_REVISION"),
            std::vector<std::string>{"1234,5|200|300,25|50|Epargne"});
  // Shown again from the store at the next opening.
  TFormDPIDPA g;
  g.PreparerAffichage();
  EXPECT_EQ(g.EditStockProdAnim->text().toStdString(), "300,25");
  EXPECT_EQ(g.MemoCommentaire->toPlainText().toStdString(), "Epargne");
}

TEST_P(FenetreDPIDPA, OngletsMontantsPartsEtNote) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI) VALUES (\"P1\", \"Coop A\", 1500, 1, \"26100000\")", "DB_D_IMMO");
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI) VALUES (\"P2\", \"Coop B\", 800, 1, \"26100000\")", "DB_D_IMMO");
  for (const char* n : {"P1", "GONE", "P2"})
    Sql(Format("INSERT INTO DPI_PARTS_SOC (IM_NUM) VALUES (\"%s\")", n), "DB_D_REVISION");
  DefinirCyclesORI(static_cast<int32_t>(coDPIDPA), "Q");
  Sql("DELETE FROM NOTES_CYCLE", "DB_D_COMPTA");
  TFormDPIDPA f;
  f.PreparerAffichage();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Déduction pour épargne/suivi DPI au 31/12/2024");
  EXPECT_EQ(f.LblAssiette->text().toStdString().rfind("30 000,00", 0), 0u) << f.LblAssiette->text().toStdString();
  EXPECT_EQ(f.LblMaximum->text().toStdString().rfind("30 000,00", 0), 0u);
  // 30 000 is below P1 of 2024: no calculation shown.
  EXPECT_TRUE(f.LblCalcul->isHidden());
  EXPECT_EQ(f.LblMaximum->toolTip().toStdString().rfind("Valeur la plus faible entre 30 000,00", 0), 0u);
  EXPECT_FALSE(f.Onglets->isTabVisible(f.Onglets->indexOf(f.PageDPA)));
  EXPECT_FALSE(f.OngletsPlafond->isTabVisible(f.OngletsPlafond->indexOf(f.PageComplementDPA)));
  EXPECT_TRUE(f.Onglets->isTabVisible(f.Onglets->indexOf(f.PageDEP)));
  EXPECT_EQ(f.GrilleDEP->rowCount(), 5);
  EXPECT_EQ(f.GrilleStocks->rowCount(), 6);
  // Passing over the savings percentage never typed (0) asks nothing and stores nothing.
  f.Onglets->setCurrentWidget(f.PageMontant);
  const size_t avant = Messages->Messages.size();
  emit f.EditPourcentage->editingFinished();
  EXPECT_EQ(Messages->Messages.size(), avant);
  // A percentage typed out of bounds is refused.
  f.EditPourcentage->selectAll();
  QTest::keyClicks(f.EditPourcentage, "40");
  emit f.EditPourcentage->editingFinished();
  ASSERT_EQ(Messages->Messages.size(), avant + 1);
  EXPECT_EQ(Messages->Messages.back(), "Veuillez saisir un pourcentage entre 50% et 100%");
  // A deduction above the maximum typed: refused, the stored one kept.
  f.EditDeduction->setFocus();
  f.EditDeduction->selectAll();
  QTest::keyClicks(f.EditDeduction, "45000");
  QTest::keyClick(f.EditDeduction, Qt::Key_Return);
  ASSERT_FALSE(Messages->Messages.empty());
  EXPECT_EQ(Messages->Messages.back().rfind("Le montant de la déduction saisi ne peut excéder 30 000,00", 0), 0u);
  EXPECT_EQ(Lignes("SELECT DI_MT_DEP FROM DEP_INFO", "DB_D_REVISION"), std::vector<std::string>{"30000"});
  f.EditDeduction->selectAll();
  QTest::keyClicks(f.EditDeduction, "12000");
  QTest::keyClick(f.EditDeduction, Qt::Key_Return);
  EXPECT_EQ(Lignes("SELECT DI_MT_DEP FROM DEP_INFO", "DB_D_REVISION"), std::vector<std::string>{"12000"});
  // The shares: the deleted asset's line absent; deleting the last line moves to the one before.
  ASSERT_EQ(f.GrilleParts->rowCount(), 2);
  EXPECT_EQ(f.GrilleParts->item(1, 0)->text().toStdString(), "P2");
  EXPECT_EQ(f.GrilleParts->currentRow(), 1);
  QTest::mouseClick(f.BtnSupprimerPart, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Etes-vous sûr de vouloir supprimer l’immobilisation P2 Coop B ?");
  ASSERT_EQ(f.GrilleParts->rowCount(), 1);
  EXPECT_EQ(f.GrilleParts->currentRow(), 0);
  EXPECT_EQ(Lignes("SELECT IM_NUM FROM DPI_PARTS_SOC ORDER BY IM_NUM", "DB_D_REVISION"), (std::vector<std::string>{"GONE", "P1"}));
  // Closing a dossier with DPI stocks leaves the cycle's note, once.
  Sql("UPDATE DPI_STOCK SET DS_MT_STK_FIN = 100 WHERE DS_INDICE_EXERCICE = 0", "DB_D_REVISION");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  f.show();
  f.hide();
  EXPECT_EQ(Lignes("SELECT CYC_CODE, NOTE_CYCLE_N FROM NOTES_CYCLE", "DB_D_COMPTA"),
            std::vector<std::string>{"Q|Le dossier comporte une DPI/DPA"});
}

// The settings window: the firm's values shown and stored as their marks, the partners' edit held within its
// bounds, a dossier value stored as itself.
TEST_P(FenetreDPIDPA, Parametres) {
  ASSERT_TRUE(Ouvert());
  {
    TFormParamDPIDPA p;
    p.show();
    EXPECT_EQ(p.EditMtCumule->text().toStdString(), "150 000,00");
    EXPECT_EQ(p.EditNbAssocies->text().toStdString(), "4");
    QTest::mouseClick(p.BtnFermer, Qt::LeftButton);
  }
  EXPECT_EQ(Lignes("SELECT DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX FROM DPI_DPA_PARAM", "DB_D_REVISION"), std::vector<std::string>{"|-1"});
  {
    TFormParamDPIDPA p;
    p.show();
    p.EditNbAssocies->clear();
    QTest::keyClicks(p.EditNbAssocies, "40000");
    EXPECT_EQ(p.EditNbAssocies->text().toStdString(), "32767");
    // A fraction typed is dropped, the whole part kept.
    for (const char* fraction : {"12.5", "12,75"}) {
      p.EditNbAssocies->clear();
      QTest::keyClicks(p.EditNbAssocies, fraction);
      EXPECT_EQ(p.EditNbAssocies->text().toStdString(), "12") << fraction;
    }
    p.EditNbAssocies->clear();
    QTest::keyClicks(p.EditNbAssocies, "3");
    // The up-down: its arrows and the Up and Down keys, within 0 .. 32767.
    QTest::mouseClick(p.BtnPlus, Qt::LeftButton);
    EXPECT_EQ(p.EditNbAssocies->text().toStdString(), "4");
    QTest::keyClick(p.EditNbAssocies, Qt::Key_Down);
    QTest::keyClick(p.EditNbAssocies, Qt::Key_Down);
    EXPECT_EQ(p.EditNbAssocies->text().toStdString(), "2");
    QTest::keyClick(p.EditNbAssocies, Qt::Key_Up);
    QTest::mouseClick(p.BtnMoins, Qt::LeftButton);
    QTest::mouseClick(p.BtnPlus, Qt::LeftButton);
    EXPECT_EQ(p.EditNbAssocies->text().toStdString(), "3");
    p.EditMtCumule->setText("90000");
    QTest::mouseClick(p.BtnFermer, Qt::LeftButton);
  }
  EXPECT_EQ(Lignes("SELECT DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX FROM DPI_DPA_PARAM", "DB_D_REVISION"), std::vector<std::string>{"90000|3"});
  // A ceiling typed is stored as typed by Escape too.
  {
    TFormParamDPIDPA p;
    p.show();
    p.EditMtCumule->setText("12345,67");
    QTest::keyClick(p.EditMtCumule, Qt::Key_Escape);
  }
  EXPECT_EQ(Lignes("SELECT DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX FROM DPI_DPA_PARAM", "DB_D_REVISION"), std::vector<std::string>{"12345,67|3"});
  {
    TFormParamDPIDPA p;
    p.show();
    QTest::mouseClick(p.BtnRetablir, Qt::LeftButton);
    QTest::mouseClick(p.BtnFermer, Qt::LeftButton);
  }
  EXPECT_EQ(Lignes("SELECT DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX FROM DPI_DPA_PARAM", "DB_D_REVISION"), std::vector<std::string>{"|-1"});
}

// The deduction and the stock follow-up printed for the annual file, prepared without a window, read back from
// their PDFs: the deduction's maximum, the N row's DPI columns blank whatever they hold.
TEST_P(FenetreDPIDPA, EditionsSansFenetre) {
  ASSERT_TRUE(Ouvert());
  EnregistrerEditionsDPIDPA();
  const auto texte = [](TIntegrationQR& I) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("idpi" + std::to_string(getpid()) + ".pdf")).string();
    std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(static_cast<TIQREditionTableauDPI&>(I).Edition());
    ExporterQuickRepPDF(*rapport, pdf);
    std::string t;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    std::filesystem::remove(pdf);
    return t;
  };
  std::unique_ptr<TIntegrationQR> deduction = CreerClasseIntegrationQR("TIQRDPIDPA");
  ASSERT_NE(deduction, nullptr);
  deduction->Preparer();
  deduction->Executer();
  EXPECT_GT(deduction->NbPagesEdition(), 0);
  const std::string d = texte(*deduction);
  EXPECT_NE(d.find("Montant de la déduction DEP au 31/12/2024"), std::string::npos) << d;
  EXPECT_NE(d.find("Montant maximum de la déduction 30 000,00"), std::string::npos) << d;
  Sql("UPDATE DPI_STOCK SET DS_PART_DPI_STOCK = 777 WHERE DS_INDICE_EXERCICE = 0", "DB_D_REVISION");
  std::unique_ptr<TIntegrationQR> stocks = CreerClasseIntegrationQR("TIQRDPIStock");
  stocks->Preparer();
  stocks->Executer();
  const std::string s = texte(*stocks);
  EXPECT_NE(s.find("DPI Stocks - Suivi et affectation au 31/12/2024"), std::string::npos) << s;
  EXPECT_NE(s.find("2024"), std::string::npos) << s;
  EXPECT_EQ(s.find("777"), std::string::npos) << s;
  EXPECT_NE(s.find("Affectation des DPI des 5 exercices antérieurs"), std::string::npos) << s;
  EXPECT_NE(s.find("Montant affecté 0,00"), std::string::npos) << s;
  EXPECT_GT(stocks->NbPagesEdition(), 0);
  std::unique_ptr<TIntegrationQR> dpa = CreerClasseIntegrationQR("TIQRDPA");
  ASSERT_NE(dpa, nullptr);
  EXPECT_EQ(dpa->TitreEdition(), "DPI/DPA - Edition de la Déduction pour aléas");
  dpa->Preparer();
  dpa->Executer();
  EXPECT_GT(dpa->NbPagesEdition(), 0);
  const std::string a = texte(*dpa);
  EXPECT_NE(a.find("Déduction pour aléas au 31/12/2024"), std::string::npos) << a;
  EXPECT_NE(a.find("Intérêts à déduire 0,00"), std::string::npos) << a;
}

// The elements list of a kind, opened by the window's "...": rows typed and posted by Enter, the two refusals, a
// blank row of 0 dropped at closing; the base recomputed.
// Stored elements the list shows to the cent (1 500,3333) stay as stored when the window is closed untouched,
// also after Enter on them; a label typed writes that element alone.
TEST_P(FenetreDPIDPA, ElementsNonModifiesGardes) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('RES1', 'Ventes', 1500.3333)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('RES1', 'Achats', -300.1234)");
  const auto stock = [] { return Lignes("SELECT DPI_DPA_LIB, DPI_DPA_MT FROM DPI_DPA ORDER BY DPI_DPA_CODE", "DB_D_REVISION"); };
  const std::vector<std::string> avant = stock();
  {
    TFormListeElementsDPIDPA l(tedResultat1, "Résultat");
    l.show();
    ASSERT_EQ(l.Grille->rowCount(), 2);
    l.Grille->setCurrentCell(0, TFormListeElementsDPIDPA::colMontant);
    QTest::keyClick(&l, Qt::Key_Return);
    QTest::mouseClick(l.BtnFermer, Qt::LeftButton);
    EXPECT_FALSE(l.isVisible());
  }
  EXPECT_EQ(stock(), avant);
  TFormListeElementsDPIDPA l(tedResultat1, "Résultat");
  l.show();
  l.Grille->item(1, TFormListeElementsDPIDPA::colLibelle)->setText("Charges");
  QTest::mouseClick(l.BtnFermer, Qt::LeftButton);
  const std::vector<std::string> apres = stock();
  ASSERT_EQ(apres.size(), 2u);
  EXPECT_EQ(apres[0], avant[0]);
  EXPECT_EQ(apres[1].substr(0, 8), "Charges|");
}

TEST_P(FenetreDPIDPA, ListeDesElements) {
  ASSERT_TRUE(Ouvert());
  TFormListeElementsDPIDPA l(tedAssExclure, "Eléments à exclure");
  l.show();
  QTest::mouseClick(l.BtnAjouter, Qt::LeftButton);
  l.Grille->item(0, TFormListeElementsDPIDPA::colLibelle)->setText("Plus-value");
  l.Grille->setCurrentCell(0, TFormListeElementsDPIDPA::colMontant);
  QTest::keyClick(&l, Qt::Key_Return);
  EXPECT_EQ(Messages->Messages.back(), "Vous n'avez pas saisi de montant, impossible de valider la saisie de la ligne.");
  l.Grille->item(0, TFormListeElementsDPIDPA::colMontant)->setText("2000.5");
  EXPECT_EQ(l.Grille->item(0, TFormListeElementsDPIDPA::colMontant)->text().toStdString(), "2000,5");
  l.Grille->setCurrentCell(0, TFormListeElementsDPIDPA::colMontant);
  QTest::keyClick(&l, Qt::Key_Return);
  EXPECT_EQ(Lignes("SELECT DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT FROM DPI_DPA", "DB_D_REVISION"),
            std::vector<std::string>{"ASSE|Plus-value|2000,5"});
  QTest::mouseClick(l.BtnAjouter, Qt::LeftButton);
  l.Grille->item(1, TFormListeElementsDPIDPA::colMontant)->setText("30");
  QTest::mouseClick(l.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(l.isVisible());
  EXPECT_EQ(Messages->Messages.back(), "Vous n'avez pas saisi de libellé, impossible de valider la saisie de la ligne.");
  l.Grille->item(1, TFormListeElementsDPIDPA::colMontant)->setText("0");
  QTest::mouseClick(l.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(l.isVisible());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_DPA", "DB_D_REVISION"), std::vector<std::string>{"1"});
  // Through the window: the base less the element.
  TFormDPIDPA f;
  f.PreparerAffichage();
  EXPECT_EQ(f.LblAssiette->text().toStdString().rfind("27 999,50", 0), 0u) << f.LblAssiette->text().toStdString();
  // Beside its button, the list's mark with the number of its elements.
  auto* marque = f.findChild<QLabel*>(QString("Marque%1").arg(static_cast<int>(tedAssExclure)));
  ASSERT_NE(marque, nullptr);
  EXPECT_FALSE(marque->isHidden());
  EXPECT_EQ(marque->toolTip().toStdString(), "1 éléments");
}

// The list typed as a user types it: the label, Enter, the amount with its ".", Enter: the element is stored with
// the amount just typed; Enter again on a row not being changed moves to the next row's label.
TEST_P(FenetreDPIDPA, ListeDesElementsAuClavier) {
  ASSERT_TRUE(Ouvert());
  TFormListeElementsDPIDPA l(tedAssExclure, "Eléments à exclure");
  l.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
  QTest::mouseClick(l.BtnAjouter, Qt::LeftButton);
  l.Grille->setFocus();
  ASSERT_EQ(l.Grille->currentColumn(), TFormListeElementsDPIDPA::colLibelle);
  QTest::keyClick(l.Grille, 'P');
  QTest::keyClicks(QApplication::focusWidget(), "lus-value");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The grid hands the typed cell over on its next turns.
  ASSERT_TRUE(QTest::qWaitFor([&l] { return l.Grille->currentColumn() == TFormListeElementsDPIDPA::colMontant; }, 2000));
  QTest::keyClick(l.Grille, Qt::Key_2);
  QTest::keyClicks(QApplication::focusWidget(), "000.5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  (void)QTest::qWaitFor([this] { return !Lignes("SELECT DPI_DPA_CODE FROM DPI_DPA", "DB_D_REVISION").empty() || !Messages->Messages.empty(); }, 2000);
  EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages.back();
  EXPECT_EQ(Lignes("SELECT DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT FROM DPI_DPA", "DB_D_REVISION"),
            std::vector<std::string>{"ASSE|Plus-value|2000,5"});
  EXPECT_EQ(l.LblTotal->text().toStdString().rfind("Total 2 000,50", 0), 0u) << l.LblTotal->text().toStdString();
  // Nothing being changed: Enter goes to the next row's label (the first after the last).
  QTest::keyClick(l.Grille, Qt::Key_Return);
  EXPECT_EQ(l.Grille->currentRow(), 0);
  EXPECT_EQ(l.Grille->currentColumn(), TFormListeElementsDPIDPA::colLibelle);
}

// The DEP tab: the amount used before the DEP's amount refused, then a row typed and stored with its end balance;
// the choice of N+1 and the savings stored; the number of partners of a GAEC stored from its up-down.
TEST_P(FenetreDPIDPA, OngletDEPEtAssocies) {
  ASSERT_TRUE(Ouvert());
  TFormDPIDPA f;
  f.PreparerAffichage();
  f.show();
  ASSERT_EQ(f.GrilleDEP->rowCount(), 5);
  // The tab's groups, under their captions.
  std::vector<std::string> groupes;
  for (QGroupBox* g : f.PageDEP->findChildren<QGroupBox*>()) groupes.push_back(g->title().toStdString());
  for (const char* t : {"Cumul depuis 2019", "Réintégration fiscale du montant utilisé", "Réintégration fisacle pour niveau d'épargne"})
    EXPECT_NE(std::find(groupes.begin(), groupes.end(), t), groupes.end()) << t;
  EXPECT_FALSE(f.GrilleDEP->item(0, 4)->flags() & Qt::ItemIsEditable);
  // The amount used of a DEP without its amount is refused as soon as its edit starts: no editor opens.
  f.GrilleDEP->setFocus();
  f.GrilleDEP->setCurrentCell(1, 3);
  QTest::keyClick(f.GrilleDEP, Qt::Key_1);
  ASSERT_FALSE(Messages->Messages.empty());
  EXPECT_EQ(Messages->Messages.back(), "Veuillez renseigner un montant de DEP avant la saisie du montant utilisé");
  EXPECT_FALSE(EditeurOuvert(f.GrilleDEP));
  f.GrilleDEP->item(1, 3)->setText("100");
  EXPECT_EQ(Messages->Messages.back(), "Veuillez renseigner un montant de DEP avant la saisie du montant utilisé");
  EXPECT_EQ(Lignes("SELECT DEP_MT_UTIL FROM DEP WHERE DEP_ANNEE_CONST = 2020", "DB_D_REVISION"), std::vector<std::string>{"0"});
  f.GrilleDEP->item(1, 1)->setText("5000");
  f.GrilleDEP->item(1, 2)->setText("4000");
  f.GrilleDEP->item(1, 3)->setText("1500");
  EXPECT_EQ(Lignes("SELECT DEP_MT, DEP_SOLDE_DEB_EXE, DEP_MT_UTIL, DEP_SOLDE_FIN_EXE FROM DEP WHERE DEP_ANNEE_CONST = 2020", "DB_D_REVISION"),
            std::vector<std::string>{"5000|4000|1500|2500"});
  f.GrilleDEP->item(1, 3)->setText("4500");
  EXPECT_EQ(Messages->Messages.back(), "Le montant utilisé ne peut être supérieur au solde de début d'exercice");
  EXPECT_EQ(f.GrilleDEP->item(1, 3)->text().toStdString().rfind("1 500,00", 0), 0u);
  f.ComboReintegration->setCurrentIndex(1);
  f.EditEpargneDEP->setFocus();
  f.EditEpargneDEP->selectAll();
  QTest::keyClicks(f.EditEpargneDEP, "1000");
  QTest::keyClick(f.EditEpargneDEP, Qt::Key_Return);
  EXPECT_EQ(Lignes("SELECT DI_REPORT_NP1, DI_MT_EPARGNE FROM DEP_INFO", "DB_D_REVISION").size(), 1u);
  EXPECT_NE(f.LblMessageDEP->text().toStdString().find("sur N+1"), std::string::npos);
  EXPECT_NE(f.LblMessageDEP->text().toStdString().find("reintégration de 500,00"), std::string::npos) << f.LblMessageDEP->text().toStdString();
  // A GAEC's partners.
  const char imposition = DataModuleBDDCommun().EnregDossier().DOS_IMP;
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  f.Deduction.FormeJuridique = "GAEC";
  f.Deduction.Recalculer();
  f.Afficher();
  EXPECT_TRUE(f.SpinNbAssocies->isEnabled());
  f.SpinNbAssocies->setValue(2);
  EXPECT_EQ(Lignes("SELECT DPI_DPA_MT FROM DPI_DPA WHERE DPI_DPA_TYPE = 'PMNA'", "DB_D_REVISION"), std::vector<std::string>{"2"});
  EXPECT_EQ(f.Deduction.NbAssocies, 2);
  DataModuleBDDCommun().EnregDossier().DOS_IMP = imposition;
}

// A DEP row typed at the keyboard as a user does: each amount posted by the Tab or the Enter that leaves its cell,
// the cursor and the next cell's editor where they were; Tab into the start balance of a DEP without its amount
// says why and opens no editor.
TEST_P(FenetreDPIDPA, OngletDEPAuClavier) {
  ASSERT_TRUE(Ouvert());
  TFormDPIDPA f;
  f.PreparerAffichage();
  f.show();
  f.Onglets->setCurrentWidget(f.PageDEP);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.GrilleDEP->setFocus();
  f.GrilleDEP->setCurrentCell(1, 1);
  const auto taper = [](const char* Texte) {
    for (const char* c = Texte; *c != 0; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  };
  taper("5000");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(f.GrilleDEP->currentRow(), 1);
  EXPECT_EQ(f.GrilleDEP->currentColumn(), 2);
  EXPECT_TRUE(EditeurOuvert(f.GrilleDEP));
  taper("4000");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(f.GrilleDEP->currentColumn(), 3);
  taper("1500");
  // The editor posts Enter's value once back in the event loop.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  for (int i = 0; i < 100 && EditeurOuvert(f.GrilleDEP); ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Lignes("SELECT DEP_MT, DEP_SOLDE_DEB_EXE, DEP_MT_UTIL, DEP_SOLDE_FIN_EXE FROM DEP WHERE DEP_ANNEE_CONST = 2020", "DB_D_REVISION"),
            std::vector<std::string>{"5000|4000|1500|2500"});
  EXPECT_EQ(f.GrilleDEP->item(1, 4)->text().toStdString().rfind("2 500,00", 0), 0u);
  EXPECT_TRUE(Messages->Messages.empty());
  f.GrilleDEP->setCurrentCell(2, 1);
  taper("0");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Veuillez renseigner un montant de DEP avant la saisie du solde de début d'exercice"});
  EXPECT_FALSE(EditeurOuvert(f.GrilleDEP));
  // A key refused on the amount used stays on its row: it is not a search of the column's "1 500,00".
  f.GrilleDEP->setCurrentCell(2, 3);
  QTest::keyClick(f.GrilleDEP, Qt::Key_1);
  EXPECT_EQ(Messages->Messages.back(), "Veuillez renseigner un montant de DEP avant la saisie du montant utilisé");
  EXPECT_EQ(f.GrilleDEP->currentRow(), 2);
  EXPECT_FALSE(EditeurOuvert(f.GrilleDEP));
}

// The DEP tab's titles of the exercise, its totals since 2019, and a DEP no longer usable (2013 + 11 <= 2024):
// its amounts on grey, not editable, its message when its columns are entered.
TEST_P(FenetreDPIDPA, OngletDEPTotauxEtDEPCloturee) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO DEP (DEP_ANNEE_CONST, DEP_MT, DEP_SOLDE_DEB_EXE, DEP_MT_UTIL, DEP_MT_UTIL_NM1, DEP_SOLDE_FIN_EXE) VALUES "
      "(2013, 800, 300, 0, 0, 300)",
      "DB_D_REVISION");
  TFormDPIDPA f;
  f.PreparerAffichage();
  f.show();
  EXPECT_EQ(f.GrilleDEP->horizontalHeaderItem(2)->text(), QString::fromUtf8("Solde début 01/2024"));
  EXPECT_EQ(f.GrilleDEP->horizontalHeaderItem(4)->text(), QString::fromUtf8("Solde fin 12/2024"));
  EXPECT_EQ(f.LblAnneeDEP->text(), QString::fromUtf8("Année : 2024"));
  f.GrilleDEP->item(2, 1)->setText("5000");
  f.GrilleDEP->item(2, 2)->setText("4000");
  f.GrilleDEP->item(2, 3)->setText("1500");
  EXPECT_EQ(f.LblTotalDEP->text().toStdString(), "5 800,00");
  EXPECT_EQ(f.LblTotalUtiliseDEP->text().toStdString(), "3 000,00");
  EXPECT_EQ(f.LblNonRapporteDEP->text().toStdString(), "2 800,00");
  // No savings against 2 800 not yet reported: the savings-level add-back is due, its detail beside the message.
  EXPECT_FALSE(f.ContexteDetailDEP->isHidden());
  EXPECT_FALSE(f.ContexteDetailDEP->toolTip().isEmpty());
  f.EditEpargneDEP->setFocus();
  f.EditEpargneDEP->selectAll();
  QTest::keyClicks(f.EditEpargneDEP, "2000");
  QTest::keyClick(f.EditEpargneDEP, Qt::Key_Return);
  EXPECT_TRUE(f.ContexteDetailDEP->isHidden());
  ASSERT_EQ(f.GrilleDEP->item(0, 0)->text(), "2013");
  EXPECT_FALSE(f.GrilleDEP->item(0, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(f.GrilleDEP->item(0, 3)->background().color(), QColor(0xE6, 0xE6, 0xE6));
  EXPECT_NE(f.GrilleDEP->item(1, 3)->background().color(), QColor(0xE6, 0xE6, 0xE6));
  f.GrilleDEP->setCurrentCell(0, 1);
  Messages->Messages.clear();
  f.GrilleDEP->setCurrentCell(0, 2);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"La DEP 2013 ne peut plus être utilisée sur l'année 2024"});
  f.GrilleDEP->setCurrentCell(1, 2);
  EXPECT_EQ(Messages->Messages.size(), 1u);
  // Starting an edit of it by the keyboard says the same and opens no editor, whatever key starts it.
  f.GrilleDEP->setFocus();
  for (Qt::Key k : {Qt::Key_5, Qt::Key_F2}) {
    f.GrilleDEP->setCurrentCell(0, 3);
    Messages->Messages.clear();
    QTest::keyClick(f.GrilleDEP, k);
    EXPECT_EQ(Messages->Messages, std::vector<std::string>{"La DEP 2013 ne peut plus être utilisée sur l'année 2024"}) << k;
    EXPECT_FALSE(EditeurOuvert(f.GrilleDEP)) << k;
  }
}

// The DPI stocks tab: N's stocks typed on the allocations' first line, the N-1 DPI allocated to N's variation
// (above it refused), an older exercise edited only after its question; the N-5 fate's message.
TEST_P(FenetreDPIDPA, OngletDPIStocks) {
  ASSERT_TRUE(Ouvert());
  TFormDPIDPA f;
  f.PreparerAffichage();
  f.show();
  ASSERT_EQ(f.GrilleAffectation->rowCount(), 5);
  // Both grids under their captions.
  const auto titre = [](QWidget* G) {
    auto* g = qobject_cast<QGroupBox*>(G->parentWidget());
    return g ? g->title().toStdString() : std::string();
  };
  EXPECT_EQ(titre(f.GrilleStocks), "Suivi des DPI affectées à la variation des stocks à rotation lente");
  EXPECT_EQ(titre(f.GrilleAffectation), "Affectation des DPI des 5 exercices antérieurs");
  // The history amounts under the years of N-1 and N-6.
  EXPECT_EQ(f.LblVarCumNm1->text().toStdString(), "Variation cumulée du stock 2023");
  EXPECT_EQ(f.LblDPIAcqNm6->text().toStdString(), "DPI 2018 acquise");
  // The upper balance columns dated by the current exercise.
  EXPECT_EQ(f.GrilleStocks->horizontalHeaderItem(6)->text().toStdString(), "Solde début 01/2024");
  EXPECT_EQ(f.GrilleStocks->horizontalHeaderItem(7)->text().toStdString(), "Solde fin 12/2024");
  EXPECT_EQ(f.GrilleAffectation->item(0, 4)->text().toStdString(), "2023");
  f.GrilleAffectation->item(0, 2)->setText("1000");
  f.GrilleAffectation->item(0, 5)->setText("600");
  EXPECT_EQ(Lignes("SELECT DS_MT_STK_FIN FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0", "DB_D_REVISION"), std::vector<std::string>{"1000"});
  EXPECT_EQ(Lignes("SELECT DS_PART_DPI_STOCK FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 1", "DB_D_REVISION"), std::vector<std::string>{"600"});
  f.GrilleAffectation->item(0, 7)->setText("1200");
  EXPECT_EQ(Messages->Messages.back().rfind("Le nouveau montant affecté (1 200,00) ne peut excéder le montant de la variation (1 000,00)", 0), 0u)
      << Messages->Messages.back();
  f.GrilleAffectation->item(0, 7)->setText("400");
  EXPECT_EQ(f.Stocks.MontantAffecte(std::stoi(Lignes("SELECT DS_CODE FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0", "DB_D_REVISION").at(0))),
            Currency::DepuisEntier(400));
  EXPECT_EQ(f.GrilleAffectation->item(0, 8)->text().toStdString().rfind("200,00", 0), 0u) << f.GrilleAffectation->item(0, 8)->text().toStdString();
  // The upper grid's DPI balances: N-1's 600 used for 400 by N; the N row's stay blank.
  ASSERT_EQ(f.GrilleStocks->columnCount(), 9);
  std::vector<std::string> titres, n1, n;
  for (int c = 6; c < 9; ++c) {
    titres.push_back(f.GrilleStocks->horizontalHeaderItem(c)->text().toStdString());
    n1.push_back(f.GrilleStocks->item(1, c)->text().toStdString());
    n.push_back(f.GrilleStocks->item(0, c)->text().toStdString());
  }
  EXPECT_EQ(titres, (std::vector<std::string>{"Solde début 01/2024", "Solde fin 12/2024", "Cumul DPI Utilisée"}));
  EXPECT_EQ(n1, (std::vector<std::string>{"600,00", "200,00", "400,00"}));
  EXPECT_EQ(n, (std::vector<std::string>{"", "", ""}));
  // N-1 selected: the question, answered No, changes nothing.
  Messages->Reponse = mrNo;
  f.GrilleStocks->setCurrentCell(1, 0);
  f.GrilleAffectation->item(0, 2)->setText("999");
  EXPECT_EQ(Messages->Messages.back(), "Vous allez modifier une valeur pour l'exercice 2023. Etes-vous sûr ?");
  EXPECT_EQ(Lignes("SELECT DS_MT_STK_FIN FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 1", "DB_D_REVISION"), std::vector<std::string>{""});
  // The N-5 DPI entered, below N's variation: acquired.
  Messages->Reponse = mrYes;
  f.GrilleStocks->setCurrentCell(4, 0);
  f.GrilleAffectation->item(0, 5)->setText("300");
  EXPECT_FALSE(f.LblMessageDPIStock->isHidden());
  EXPECT_NE(f.LblMessageDPIStock->text().toStdString().find("La DPI de l'exercice N-5 (2019) est acquise en totalité pour son montant de 300,00"),
            std::string::npos)
      << f.LblMessageDPIStock->text().toStdString();
  // Tab goes from cell to cell open to entry, from a cell's editor too, and leaves the grid after the last one;
  // Shift+Tab leaves it before the first.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Onglets->setCurrentWidget(f.PageStocks);
  f.GrilleStocks->setCurrentCell(0, 0);
  f.GrilleAffectation->setFocus();
  f.GrilleAffectation->setCurrentCell(0, 2);
  QTest::keyClick(f.GrilleAffectation, Qt::Key_Tab);
  ASSERT_NE(f.GrilleAffectation->currentItem(), nullptr);
  EXPECT_GT(f.GrilleAffectation->currentColumn(), 3);
  EXPECT_TRUE(f.GrilleAffectation->currentItem()->flags() & Qt::ItemIsEditable);
  f.GrilleAffectation->setCurrentCell(1, 7);
  QTest::keyClick(f.GrilleAffectation, Qt::Key_0);
  ASSERT_NE(QApplication::focusWidget(), f.GrilleAffectation);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(f.GrilleAffectation->currentRow(), 2);
  EXPECT_EQ(f.GrilleAffectation->currentColumn(), 7);
  f.GrilleAffectation->setFocus();
  f.GrilleAffectation->setCurrentCell(f.GrilleAffectation->rowCount() - 1, 7);
  QTest::keyClick(f.GrilleAffectation, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), f.GrilleAffectation);
  f.GrilleAffectation->setFocus();
  f.GrilleAffectation->setCurrentCell(0, 1);
  QTest::keyClick(f.GrilleAffectation, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_NE(QApplication::focusWidget(), f.GrilleAffectation);
}

// The shares entry window: no financial asset available, its warning; a new share for the chosen asset, its base
// typed and its ten reintegrations shown on two pairs of five rows; the window's grid filled again on it.
TEST_P(FenetreDPIDPA, SaisieDesPartsSociales) {
  ASSERT_TRUE(Ouvert());
  TFormDPISaisiePartsSociales vide;
  EXPECT_EQ(vide.AfficherFeuille(0), 0);
  EXPECT_EQ(Messages->Messages.back(), "Il n'y a pas d'immobilisation financière disponible.");
  Sql(Format("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI, IM_DATE) VALUES (\"F1\", \"Coop F\", 2000, 1, "
             "\"26100000\", %s)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2023, 6, 15))),
      "DB_D_IMMO");
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI) VALUES (\"M1\", \"Machine\", 9000, 1, \"21540000\")", "DB_D_IMMO");
  // The chooser and the window both closed with OK.
  KELModal::AjouterReponse(1);
  KELModal::AjouterReponse(1);
  TFormDPISaisiePartsSociales s;
  const int32_t code = s.AfficherFeuille(0);
  EXPECT_NE(code, 0);
  EXPECT_EQ(s.ImNum, "F1");
  s.EditBase->setText("1000.07");
  s.Recalculer();
  EXPECT_EQ(s.Grille->item(0, 0)->text().toStdString(), "2024");
  EXPECT_EQ(s.Grille->item(0, 1)->text().toStdString(), "100,01");
  EXPECT_EQ(s.Grille->item(0, 2)->text().toStdString(), "2029");
  EXPECT_EQ(s.Grille->item(4, 2)->text().toStdString(), "2033");
  EXPECT_EQ(Lignes(Format("SELECT DPS_MONTANT FROM DPI_PARTS_SOC WHERE DPS_CODE = %d", code), "DB_D_REVISION"),
            std::vector<std::string>{"1000,07"});
  // The cancel key closes as "&Fermer": the base typed recomputed and the share's code given back.
  s.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  s.EditBase->setFocus();
  s.EditBase->setText("500");
  QTest::keyClick(s.EditBase, Qt::Key_Escape);
  EXPECT_EQ(s.result(), QDialog::Accepted);
  EXPECT_EQ(Lignes(Format("SELECT DPS_MONTANT FROM DPI_PARTS_SOC WHERE DPS_CODE = %d", code), "DB_D_REVISION"),
            std::vector<std::string>{"500"});
  EXPECT_EQ(s.Grille->item(0, 1)->text().toStdString(), "50,00");
  // Only the machine is left, which is no financial asset: nothing to add.
  TFormDPISaisiePartsSociales encore;
  EXPECT_EQ(encore.AfficherFeuille(0), 0);
  EXPECT_EQ(Messages->Messages.back(), "Il n'y a pas d'immobilisation financière disponible.");
  KELModal::ViderReponses();
}

// "&Editions...": the DPI stock entry enabled once the dossier has DPI stocks, the shares' ones with a shares
// line; a preview of each print made, the DEP follow-up without rows only its information.
TEST_P(FenetreDPIDPA, MenuDesEditions) {
  ASSERT_TRUE(Ouvert());
  TFormDPIDPA f;
  f.PreparerAffichage();
  f.PreparerMenuEditions();
  const auto active = [&f](TFormDPIDPA::TEdition E) {
    for (QAction* a : f.MenuEditions->actions())
      if (a->data().toInt() == E) return a->isEnabled();
    return false;
  };
  EXPECT_FALSE(active(TFormDPIDPA::edDPIStock));
  EXPECT_FALSE(active(TFormDPIDPA::edPlanEtalement));
  EXPECT_TRUE(active(TFormDPIDPA::edDeduction));
  Sql("UPDATE DPI_STOCK SET DS_MT_STK_FIN = 100 WHERE DS_INDICE_EXERCICE = 2", "DB_D_REVISION");
  f.PreparerMenuEditions();
  EXPECT_TRUE(active(TFormDPIDPA::edDPIStock));
  // Each preview is closed as soon as it runs, and counted.
  std::vector<std::string> apercus;
  QTimer fermeture;
  QObject::connect(&fermeture, &QTimer::timeout, [&apercus] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      apercus.push_back(d->metaObject()->className());
      d->reject();
    }
  });
  fermeture.start(20);
  f.Editer(TFormDPIDPA::edDeduction);
  f.Editer(TFormDPIDPA::edDPIStock);
  // The DEP rows of 2019 .. 2023 were made at the preparation: the follow-up previews too.
  f.Editer(TFormDPIDPA::edSuiviDEP);
  Sql("DELETE FROM DEP", "DB_D_REVISION");
  f.Editer(TFormDPIDPA::edSuiviDEP);
  fermeture.stop();
  EXPECT_EQ(apercus.size(), 3u);
  EXPECT_EQ(Messages->Messages.back(), "Il n'y a aucune donnée à imprimer");
}

// The three statements over the DPI stock groupings, listed after the stock follow-up and enabled with it: the
// statement's groupings computed into TMP_REGROUP_DPISTOCK, the statement previewed over that table under its title
// with its dynamic fields filled; a missing layout refused with its message before anything is written.
TEST_P(FenetreDPIDPA, EtatsDesStocksDPI) {
  ASSERT_TRUE(Ouvert());
  const std::string repEtat = ParametrageCommun().RepEtat;
  struct TRetour {
    std::string Rep;
    ~TRetour() { ParametrageCommun().RepEtat = Rep; }
  } retour{repEtat};
  ParametrageCommun().RepEtat = Chemin("etats");
  std::filesystem::create_directories(Chemin("etats"));
  {
    TListeBandes bandes;
    auto* b = new TCBande;
    b->SetTypeBande(tbFDP);
    b->SetBounds({20, 20, 768, 1098});
    bandes.Ajoute(b, true);
    auto* d = new TCDyna;
    d->SetCode("CAB_NOM");
    d->TypeChamp = 0;
    d->SetBounds({40, 40, 600, 60});
    b->ComposantsEnfants().Ajoute(d);
    auto* r = new TCRubrique;
    r->SetCode("N;DPI_GRP");
    r->SetBounds({40, 80, 600, 100});
    b->ComposantsEnfants().Ajoute(r);
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(taNormal);
    EnregistrerFeuilleVRE(Chemin("etats") + "/AGB_DPI.vre", h, bandes, {});
    b->ComposantsEnfants().ToutEffacer();
    delete d;
    delete r;
    bandes.DetruireComposants();
  }
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  KELBdd::ExecuterSQL(plaq.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                                "VALUES ('DPI_GRP', '4321', '', 'DPI', FALSE)");
  KELBdd::RafraichirTables({plaq.TableRegroupementVR(), plaq.TableRegroupementPERS()});

  TFormDPIDPA f;
  f.PreparerAffichage();
  Sql("UPDATE DPI_STOCK SET DS_MT_STK_FIN = 100 WHERE DS_INDICE_EXERCICE = 2", "DB_D_REVISION");
  f.PreparerMenuEditions();
  std::vector<std::string> entrees;
  for (QAction* a : f.MenuEditions->actions())
    if (a->data().toInt() >= TFormDPIDPA::edDPIExercice) entrees.push_back(a->text().toStdString() + (a->isEnabled() ? "" : " (inactif)"));
  EXPECT_EQ(entrees, (std::vector<std::string>{"Variations de stocks à rotation lente - par exercice...",
                                               "Variations de stocks à rotation lente - sur 5 exercices...",
                                               "Récapitulatif des déductions pour investissements..."}));
  int apercus = 0;
  std::string source, titre, cabinet;
  f.SortirEtat = [&](TPrevisualisation& P) {
    ++apercus;
    source = P.ListeEtats().at(0);
    titre = P.NomEtats().at(0);
    ASSERT_TRUE(P.ChargerLesEtats());
    P.CalculerEtats();
    TListeComposants& c = P.LDescEtats(0)->Composants();
    for (int i = 1; i <= c.NbComposants(); ++i)
      if (auto* d = dynamic_cast<TCDyna*>(c.LComposant(i)); d != nullptr && d->Code() == "CAB_NOM") cabinet = d->EnChaine();
  };
  f.Editer(TFormDPIDPA::edDPIRecap);
  EXPECT_EQ(apercus, 1);
  EXPECT_EQ(source, Chemin("etats") + "/AGB_DPI.vre;DB_TEMP;TMP_REGROUP_DPISTOCK");
  EXPECT_EQ(titre, "Recapitulatif");
  EXPECT_EQ(cabinet, RaisonSocialeCabinet());
  EXPECT_EQ(LignesRequete("SELECT REG_CODE, N FROM TMP_REGROUP_DPISTOCK", "DB_TEMP"), std::vector<std::string>{"DPI_GRP|4321"});
  // The DPI stock values were written first; changed since, their question answered Cancel stops the statement.
  EXPECT_FALSE(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'DPI_AN'", "DB_D_COMPTA").empty());
  EXPECT_EQ(f.Stocks.ModifierStock(0, false, "2000"), "");
  Messages->Reponse = mrCancel;
  f.Editer(TFormDPIDPA::edDPIRecap);
  Messages->Reponse = mrYes;
  EXPECT_EQ(apercus, 1);
  EXPECT_EQ(Messages->Messages.back(), "Des modifications ont été apportées.\r\nVoulez-vous créer les données extra-comptables ?");

  const size_t messages = Messages->Messages.size();
  f.Editer(TFormDPIDPA::edDPICinq);
  EXPECT_EQ(apercus, 1);
  ASSERT_EQ(Messages->Messages.size(), messages + 1);
  EXPECT_NE(Messages->Messages.back().find("AGB_DPI_CINQ.vre\" introuvable !"), std::string::npos) << Messages->Messages.back();

  std::string v = "x";
  EXPECT_TRUE(ChampEtatDPIStock("DATE_FIN_N", v));
  EXPECT_EQ(v, "31/12/2024");
  EXPECT_TRUE(ChampEtatDPIStock("MISSION", v));
  EXPECT_EQ(v, "");
  EXPECT_TRUE(ChampEtatDPIStock("NOM_DOSSIER", v));
  EXPECT_EQ(v, NomDossier());
  EXPECT_FALSE(ChampEtatDPIStock("TITRE", v));
}

// The shares window's navigator in asset order, the share left recomputed with its typed base before the move, the
// ends staying put; "&Chercher..." shows the share chosen.
TEST_P(FenetreDPIDPA, NavigationDesPartsSociales) {
  ASSERT_TRUE(Ouvert());
  for (const char* num : {"F2", "F1", "F3"}) {
    Sql(Format("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI, IM_DATE) VALUES (\"%s\", \"Coop %s\", 2000, 1, "
               "\"26100000\", %s)",
               num, num, KELValSQLJet::Instance().LaDate(EncodeDate(2023, 6, 15))),
        "DB_D_IMMO");
    Sql(Format("INSERT INTO DPI_PARTS_SOC (IM_NUM) VALUES (\"%s\")", num), "DB_D_REVISION");
  }
  const auto code = [](const char* Num) {
    return std::stoi(Lignes(Format("SELECT DPS_CODE FROM DPI_PARTS_SOC WHERE IM_NUM = '%s'", Num), "DB_D_REVISION").at(0));
  };
  KELModal::AjouterReponse(1);
  TFormDPISaisiePartsSociales s;
  EXPECT_EQ(s.AfficherFeuille(code("F2")), code("F2"));
  const struct {
    QPushButton* Bouton;
    const char* Attendu;
  } pas[] = {{s.BtnSuivant, "F3"}, {s.BtnSuivant, "F3"}, {s.BtnPremier, "F1"}, {s.BtnPrecedent, "F1"}, {s.BtnSuivant, "F2"}};
  for (const auto& p : pas) {
    p.Bouton->click();
    EXPECT_EQ(s.ImNum, p.Attendu) << p.Bouton->objectName().toStdString();
    EXPECT_EQ(s.LblImmo->text().toStdString(), p.Attendu);
  }
  EXPECT_EQ(s.windowTitle().toStdString(), "Réintégrations immobilisation F2 - Coop F2");
  s.EditBase->setText("500");
  s.BtnDernier->click();
  EXPECT_EQ(s.ImNum, "F3");
  EXPECT_EQ(Lignes("SELECT DPS_MONTANT FROM DPI_PARTS_SOC WHERE IM_NUM = 'F2'", "DB_D_REVISION"), std::vector<std::string>{"500"});
  EXPECT_EQ(Lignes(Format("SELECT DPSD_MONTANT FROM DPI_PARTS_SOC_DETAIL WHERE DPS_CODE = %d AND DPSD_ANNEE = 2024", code("F2")),
                   "DB_D_REVISION"),
            std::vector<std::string>{"50"});
  // The chooser closed with OK on its first row, the oldest share.
  KELModal::AjouterReponse(1);
  s.BtnChercher->click();
  EXPECT_EQ(s.DpsCode, code("F2"));
  KELModal::ViderReponses();
}

// The N-1 DPI on line 0 of N's allocations ("DPI Stocks Totale") is open to entry only when it was never entered at
// the program's first opening; a later window, or a first opening with it entered, keeps it closed, a change
// put back as stored; N-1 selected, line 0 (the DPI of N-2) stays open.
TEST_P(FenetreDPIDPA, VerrouDeLaDPIDeNMoins1) {
  ASSERT_TRUE(Ouvert());
  const auto dpiNm1 = [] { return Lignes("SELECT DS_PART_DPI_STOCK FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 1", "DB_D_REVISION"); };
  const auto ouverte = [](TFormDPIDPA& F) { return (F.GrilleAffectation->item(0, 5)->flags() & Qt::ItemIsEditable) != 0; };
  TFormDPIDPA premiere;
  premiere.PreparerAffichage();
  ASSERT_GT(premiere.GrilleAffectation->rowCount(), 0);
  EXPECT_TRUE(ouverte(premiere));
  premiere.GrilleAffectation->item(0, 5)->setText("100");
  EXPECT_EQ(dpiNm1(), std::vector<std::string>{"100"});

  TFormDPIDPA seconde;
  seconde.PreparerAffichage();
  EXPECT_FALSE(ouverte(seconde));
  seconde.GrilleAffectation->item(0, 5)->setText("50");
  EXPECT_EQ(dpiNm1(), std::vector<std::string>{"100"});
  EXPECT_EQ(seconde.GrilleAffectation->item(0, 5)->text().toStdString().rfind("100,00", 0), 0u);

  PremiereOuvertureDPIStock() = true;
  TFormDPIDPA saisie;
  saisie.PreparerAffichage();
  saisie.show();
  EXPECT_FALSE(ouverte(saisie));
  saisie.GrilleStocks->setCurrentCell(1, 0);
  EXPECT_TRUE(ouverte(saisie));
}

// The document button: its menu, the store's criteria with N's DPI stock row; a link of 0 or more kept as "GED", a
// negative one ignored; the annual-file item turning "GEDD" over; the link taken away after its question (No keeps
// it), which also takes the document out of the annual file.
TEST_P(FenetreDPIDPA, DocumentDeLAssistant) {
  ASSERT_TRUE(Ouvert());
  const auto elements = [] {
    return Lignes("SELECT DPI_DPA_TYPE, DPI_DPA_MT FROM DPI_DPA WHERE DPI_DPA_TYPE IN ('GED', 'GEDD') ORDER BY DPI_DPA_TYPE",
                  "DB_D_REVISION");
  };
  TFormDPIDPA f;
  f.PreparerAffichage();
  std::vector<std::string> menu;
  for (QAction* a : f.MenuGED->actions()) menu.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(menu, (std::vector<std::string>{"Ouvrir le document", "Lier un document...", "Supprimer le lien avec le document",
                                            "Ouvrir KEL GED", "-", "Ajouter au dossier annuel"}));
  f.PreparerMenuGED();
  EXPECT_EQ(f.BoutonGED->Criteres,
            "Appli=Comptabilité;Origine=DPI-DPA;Valeur=" + Lignes("SELECT DS_CODE FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0", "DB_D_REVISION").at(0));
  f.BoutonGED->SurApresLierDoc(12);
  f.BoutonGED->SurApresLierDoc(-1);
  EXPECT_EQ(elements(), std::vector<std::string>{"GED|12"});
  EXPECT_EQ(ValeurElementGEDDPIDPA(), 12);
  f.MenuItemAjouterDA->trigger();
  EXPECT_TRUE(GEDDocInclusDPIDPA());
  f.MenuItemAjouterDA->trigger();
  EXPECT_FALSE(GEDDocInclusDPIDPA());
  f.MenuItemAjouterDA->trigger();
  int32_t id = 12;
  Messages->Reponse = mrNo;
  f.BoutonGED->SurSupprimerLien(nullptr, id);
  EXPECT_EQ(id, 12);
  EXPECT_EQ(elements(), (std::vector<std::string>{"GED|12", "GEDD|1"}));
  Messages->Reponse = mrYes;
  f.BoutonGED->SurSupprimerLien(nullptr, id);
  EXPECT_EQ(Messages->Messages.back(), "Etes-vous sûr ?");
  EXPECT_EQ(id, -1);
  EXPECT_EQ(elements(), (std::vector<std::string>{"GED|-1", "GEDD|0"}));
}

// F7 and F8 move the exercise of the DPI stock tab (its allocations following) and the line of the shares tab; on
// another tab they move nothing.
TEST_P(FenetreDPIDPA, ToucheDeDeplacement) {
  ASSERT_TRUE(Ouvert());
  for (const char* num : {"F1", "F2"}) {
    Sql(Format("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI, IM_DATE) VALUES (\"%s\", \"Coop\", 2000, 1, "
               "\"26100000\", %s)",
               num, KELValSQLJet::Instance().LaDate(EncodeDate(2023, 6, 15))),
        "DB_D_IMMO");
    Sql(Format("INSERT INTO DPI_PARTS_SOC (IM_NUM) VALUES (\"%s\")", num), "DB_D_REVISION");
  }
  TFormDPIDPA f;
  f.PreparerAffichage();
  f.show();
  const int lignesStocks = f.GrilleStocks->rowCount();
  ASSERT_GT(lignesStocks, 2);
  f.GrilleStocks->setCurrentCell(0, 0);
  f.Onglets->setCurrentWidget(f.PageMontant);
  QTest::keyClick(&f, Qt::Key_F8);
  EXPECT_EQ(f.GrilleStocks->currentRow(), 0);
  f.Onglets->setCurrentWidget(f.PageStocks);
  QTest::keyClick(f.GrilleStocks, Qt::Key_F8);
  EXPECT_EQ(f.GrilleStocks->currentRow(), 1);
  EXPECT_EQ(f.GrilleAffectation->item(0, 0)->text().toStdString(), "2023");
  QTest::keyClick(f.GrilleStocks, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(f.GrilleStocks->currentRow(), lignesStocks - 1);
  QTest::keyClick(f.GrilleStocks, Qt::Key_F7);
  EXPECT_EQ(f.GrilleStocks->currentRow(), lignesStocks - 2);
  QTest::keyClick(f.GrilleStocks, Qt::Key_F7, Qt::ShiftModifier);
  EXPECT_EQ(f.GrilleStocks->currentRow(), 0);
  f.Onglets->setCurrentWidget(f.PageParts);
  ASSERT_EQ(f.GrilleParts->rowCount(), 2);
  f.GrilleParts->setCurrentCell(1, 0);
  QTest::keyClick(f.GrilleParts, Qt::Key_F7);
  EXPECT_EQ(f.GrilleParts->currentRow(), 0);
  QTest::keyClick(f.GrilleParts, Qt::Key_F7);
  EXPECT_EQ(f.GrilleParts->currentRow(), 0);
}

KEL_INSTANCIER_MAGASINS(FenetreDPIDPA);

}  // namespace
}  // namespace kel
