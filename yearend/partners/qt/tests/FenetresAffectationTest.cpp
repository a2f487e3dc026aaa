// The result-allocation windows offscreen on a real dossier with the booklet bases and the real grouping engines:
// the allocation window's loading, colours and totals, its decision date and dividends, the legal-reserve question
// on closing and the entry with its deletion; the detail screen with the accounts of its formula and the
// add-account window; the settings window's account boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <unistd.h>

#include <filesystem>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "yearend/partners/qt/F_AR_AjouterCompte.h"
#include "yearend/partners/qt/F_AR_EcranDetail.h"
#include "yearend/partners/qt/F_AR_EditionDetail.h"
#include "yearend/partners/qt/F_AR_Parametrage.h"
#include "yearend/partners/qt/F_EditionAsCapitalSocial.h"
#include "yearend/partners/qt/tests/DossierAffectationTest.h"

namespace kel {
namespace {

using test::L;

// The modal runs noted by form name, each running Action on the form shown.
class NoteFormesAR : public IExecuteurModal {
 public:
  std::vector<std::string> Formes;
  std::function<void(const std::string& Nom)> Action;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    if (Action) Action(Forme.NomForme());
    return mrOk;
  }
};

class FenetresAR : public test::TDossierAffectationTest {
 protected:
  void TearDown() override {
    KELModal::DefinirExecuteur(nullptr);
    test::TDossierAffectationTest::TearDown();
  }
  static std::string Montant(const TLabelMonnaie* L) { return std::to_string(L->Montant().EnDouble()); }
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT AR_REF, AR_CPT, AR_MT_SAIS FROM AFFECT_RESULTAT ORDER BY AR_REF, AR_CPT", "DB_D_REVISION");
  }
  static std::vector<std::string> Grille(const QTableWidget* G) {
    std::vector<std::string> v;
    for (int r = 0; r < G->rowCount(); ++r)
      v.push_back(G->item(r, 0)->text().toStdString() + "|" + G->item(r, 1)->text().toStdString() + "|" +
                  G->item(r, 3)->text().toStdString());
    return v;
  }
  static bool Rouge(const QWidget* W) { return W->autoFillBackground() && W->palette().color(QPalette::Window) == QColor(Qt::red); }
  // The worked figure's entered amounts: legal reserve 50 on 1061, optional reserves 100, dividends 400.
  static void FigureType() {
    EcrireExtraComptableAR("AR_RESERVE_LEGAL", 0, false, 0, Currency::DepuisEntier(50));
    EcrireExtraComptableAR("AR_RESERVE_FALC", 0, false, 0, Currency::DepuisEntier(100));
    EcrireExtraComptableAR("AR_DIVIDENDE_A_DISTRIB", 0, false, 0, Currency::DepuisEntier(400));
    AjouterAffectResultat("AR4", "10610000", "Réserve légale", Currency::DepuisEntier(50));
    AjouterAffectResultat("AR10", "10680000", "Réserves facultatives", Currency::DepuisEntier(100));
    AjouterAffectResultat("AR12", "", "", Currency::DepuisEntier(400));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  }
  static const std::string& Decision() {
    static const std::string d = KELValSQLJet::Instance().LaDate(EncodeDate(2025, 4, 30));
    return d;
  }
};

// Loaded through the real grouping engine: the entered rows on yellow over their computed amounts, the totals, the
// result's label; an entered amount whose saved lines total otherwise turns red and is counted.
TEST_P(FenetresAR, ChargementCouleursEtTotaux) {
  ASSERT_TRUE(Ouvert());
  Parametres(Decision());
  FigureType();
  {
    TFormAR_AffectationResultat f;
    f.Preparer();
    EXPECT_EQ(f.MaskEditDateDecision->text().toStdString(), "30/04/2025");
    EXPECT_EQ(f.Libelles[2]->text().toStdString(), "Résultat de l'exercice 2024 (bénéfice)");
    EXPECT_EQ(f.Libelles[3]->text().toStdString(), "RESULTAT A REPARTIR (bénéfice)");
    EXPECT_EQ(Montant(f.LabelsCalcules[2]), "1000.000000");
    EXPECT_FALSE(f.LabelsSaisis[4]->isHidden());
    EXPECT_TRUE(f.LabelsCalcules[4]->isHidden());
    EXPECT_EQ(Montant(f.LabelsSaisis[4]), "50.000000");
    EXPECT_EQ(f.LabelsSaisis[4]->palette().color(QPalette::Window), QColor(255, 255, 0));
    // Nothing entered: the computed amount (0) shows.
    EXPECT_TRUE(f.LabelsSaisis[5]->isHidden());
    EXPECT_EQ(Montant(f.LabelsCalcules[5]), "0.000000");
    EXPECT_EQ(Montant(f.LabelsCalcules[7]), "950.000000");
    EXPECT_EQ(Montant(f.LabelsCalcules[14]), "450.000000");
    EXPECT_EQ(f.EditMonnaieDistribADiv->Montant(), Currency::DepuisEntier(400));
    EXPECT_EQ(Montant(f.LabelDividendesDistribues), "400.000000");
    EXPECT_EQ(f.NbSomVerif(), 0);
    EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages.front();
  }
  // A line of 90 under the optional reserves entered as 100, and a saved line of 20 under the statutory
  // reserves that nothing was entered for: two sums to check.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE AFFECT_RESULTAT SET AR_MT_SAIS = 90 WHERE AR_REF = 'AR10'");
  AjouterAffectResultat("AR5", "10630000", "", Currency::DepuisEntier(20));
  TFormAR_AffectationResultat f;
  f.Preparer();
  EXPECT_EQ(f.NbSomVerif(), 2);
  EXPECT_TRUE(Rouge(f.LabelsSaisis[10]));
  EXPECT_TRUE(Rouge(f.LabelsCalcules[5]));
  EXPECT_FALSE(Rouge(f.LabelsSaisis[4]));
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Pensez à vérifier 2 somme(s) !"});
}

// The decision date left: refused dates keep what is stored; one within the exercise reads N-1 and the year
// before; one after the end asks to initialise the entered amounts (Yes empties them).
TEST_P(FenetresAR, DateDeDecision) {
  ASSERT_TRUE(Ouvert());
  Parametres(Decision());
  FigureType();
  TFormAR_AffectationResultat f;
  f.Preparer();
  struct TCas {
    const char* Saisie;
    bool Accepte;
    const char* Message;
  };
  for (const TCas& c : {TCas{"31/02/2025", false, "La date de décision saisie est incorrecte !"},
                        TCas{"01/01/2026", false, "La date de décision saisie n'est pas comprise dans l'exercice ou sur N+1 !"},
                        TCas{"31/12/2023", false, "La date de décision saisie n'est pas comprise dans l'exercice ou sur N+1 !"}}) {
    SCOPED_TRACE(c.Saisie);
    Messages->Messages.clear();
    f.MaskEditDateDecision->setText(c.Saisie);
    EXPECT_EQ(f.SortieDateDecision(), c.Accepte);
    EXPECT_EQ(Messages->Messages, std::vector<std::string>{c.Message});
    TDateTime d = 0;
    std::string j;
    LireParametresAR(d, j);
    EXPECT_EQ(d, EncodeDate(2025, 4, 30));
  }
  // Within the exercise: no question, the entered amounts kept, the result of the year before.
  Messages->Messages.clear();
  f.MaskEditDateDecision->setText("30/06/2024");
  EXPECT_TRUE(f.SortieDateDecision());
  EXPECT_TRUE(Messages->Messages.empty());
  EXPECT_EQ(f.AnneeResultat(), "2023");
  // The dossier keeps no earlier exercise: the N-1 result is 0.
  EXPECT_EQ(f.Libelles[2]->text().toStdString(), "Résultat de l'exercice 2023 (perte)");
  EXPECT_EQ(Lignes().size(), 3u);
  EXPECT_TRUE(f.XPBitBtnEcriture->isEnabled());
  // After the end: the question, answered No, keeps them; answered Yes, empties them.
  Messages->Reponse = mrNo;
  f.MaskEditDateDecision->setText("15/05/2025");
  EXPECT_TRUE(f.SortieDateDecision());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Voulez-vous initialiser les montants saisis ?"});
  EXPECT_EQ(Lignes().size(), 3u);
  Messages->Reponse = mrYes;
  f.MaskEditDateDecision->setText("30/04/2025");
  EXPECT_TRUE(f.SortieDateDecision());
  EXPECT_TRUE(Lignes().empty());
  EXPECT_EQ(f.AnneeResultat(), "2024");
  EXPECT_TRUE(f.LabelsSaisis[4]->isHidden());
  EXPECT_EQ(Montant(f.LabelsCalcules[14]), "1000.000000");
  // A date typed in part and left by the keyboard: refused with its message, the field keeps the focus, nothing stored.
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.MaskEditDateDecision->setFocus();
  f.MaskEditDateDecision->selectAll();
  QTest::keyClick(f.MaskEditDateDecision, Qt::Key_Delete);
  QTest::keyClicks(f.MaskEditDateDecision, "3");
  Messages->Messages.clear();
  QTest::keyClick(f.MaskEditDateDecision, Qt::Key_Tab);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"La date de décision saisie est incorrecte !"});
  EXPECT_EQ(QApplication::focusWidget(), f.MaskEditDateDecision);
  TDateTime d = 0;
  std::string j;
  LireParametresAR(d, j);
  EXPECT_EQ(d, EncodeDate(2025, 4, 30));
  f.hide();
}

// The dividends to distribute left: their "AR12" line and entered value, 0 leaving no line but a 0 value;
// with nothing else entered the new carry-forward is the distributable profit.
TEST_P(FenetresAR, DividendesADistribuer) {
  ASSERT_TRUE(Ouvert());
  Parametres(Decision());
  TFormAR_AffectationResultat f;
  f.Preparer();
  EXPECT_EQ(f.Montants().Calcule[14], f.Montants().Calcule[7]);
  f.EditMonnaieDistribADiv->setText("400");
  f.SortieDividendes();
  EXPECT_EQ(Lignes(), std::vector<std::string>{"AR12||400"});
  EXPECT_EQ(Montant(f.LabelsCalcules[14]), "600.000000");
  EXPECT_EQ(Montant(f.LabelDividendesDistribues), "400.000000");
  f.EditMonnaieDistribADiv->setText("0");
  f.SortieDividendes();
  EXPECT_TRUE(Lignes().empty());
  EXPECT_EQ(LireValeurRegroupement("AR_DIVIDENDE_A_DISTRIB"), Currency());
  EXPECT_EQ(Montant(f.LabelsCalcules[14]), "1000.000000");
}

// Closing: a legal reserve left at 0 while the 1061 balance is under 10 % of the capital asks (No keeps the
// window open); with a legal reserve entered nothing is asked. Without the capital grouping the check fails
// with its error and the window stays.
TEST_P(FenetresAR, FermetureEtReserveLegale) {
  ASSERT_TRUE(Ouvert());
  Parametres(Decision());
  Regroupement("AR_CAPITAL_SOCIAL", "10000");
  {
    TFormAR_AffectationResultat f;
    f.Preparer();
    Messages->Reponse = mrNo;
    EXPECT_FALSE(f.ControlerReserveLegale());
    ASSERT_EQ(Messages->Messages.size(), 1u);
    EXPECT_NE(Messages->Messages[0].find("n'atteint pas 10% du capital social"), std::string::npos);
    EXPECT_NE(Messages->Messages[0].find("1 000,00 > 0,00"), std::string::npos) << Messages->Messages[0];
  }
  Messages->Messages.clear();
  EcrireExtraComptableAR("AR_RESERVE_LEGAL", 0, false, 0, Currency::DepuisEntier(50));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  {
    TFormAR_AffectationResultat f;
    f.Preparer();
    EXPECT_TRUE(f.ControlerReserveLegale());
    EXPECT_TRUE(Messages->Messages.empty());
  }
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = 'AR_CAPITAL_SOCIAL'");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  TFormAR_AffectationResultat f;
  f.Preparer();
  f.show();
  Messages->Messages.clear();
  f.BitBtnFermer->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Regroupement \"AR_CAPITAL_SOCIAL\" non trouvé !"});
  EXPECT_TRUE(f.isVisible());
}

// The entry from the window: refused without journal; generated with the worked figure without a distribution
// recorded (the preview's acceptance standing for the preview: the dividends balance on the rounding account), the
// entry buttons then enabled, and deleted on its questions although decided after the exercise end.
TEST_P(FenetresAR, EcritureEtSuppression) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO AR_PARAM (AR_DATE_ECR, AR_JNL, AR_RESULT_EX_BEN, AR_RAN_CRE) VALUES (" + Decision() + ", '', '120', '110')");
  FigureType();
  TFormAR_AffectationResultat f;
  bool genere = false;
  f.TraiterEcriture = [&](bool Creer, TGenererEcritureAssistant& Gen) {
    EXPECT_TRUE(Creer);
    EXPECT_EQ(Gen.SousTitre, "Affectation du résultat");
    genere = Gen.GenererAutoOuMessage(true, false, "")->Generee;
  };
  f.Preparer();
  EXPECT_FALSE(f.XPBitBtnVisuEcr->isEnabled());
  f.MenuItemCreationEcriture->trigger();
  EXPECT_EQ(Messages->Messages.back(), "Le journal d'OD n'est pas renseigné. Veuillez le renseigner dans le bouton \"Paramètres\" !");
  EXPECT_FALSE(genere);
  EcrireJournalAR("OD");
  f.MenuItemCreationEcriture->trigger();
  ASSERT_TRUE(genere);
  EXPECT_EQ(LignesRequete("SELECT LIGNE_ECRITURE.CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON "
                          "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE ECR_REF = 'ORI_RAFR2024' ORDER BY LIGNE_ECRITURE.CPT_CODE",
                          "DB_D_COMPTA"),
            (std::vector<std::string>{"10610000|0|50", "10680000|0|100", "11000000|0|450", "12000000|1000|0", "75800000|0|400"}));
  EXPECT_TRUE(f.XPBitBtnVisuEcr->isEnabled());
  EXPECT_TRUE(f.XPBitBtnSuppEcr->isEnabled());
  Messages->Messages.clear();
  f.XPBitBtnSuppEcr->click();
  EXPECT_EQ(Messages->Messages,
            (std::vector<std::string>{"Etes-vous sûr de vouloir supprimer cette écriture ?",
                                      "Confirmez-vous la suppression de toutes les écritures comptables de cet assistant ?",
                                      "L'écriture a été supprimée !"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_RAFR2024'", "DB_D_COMPTA"), std::vector<std::string>{"0"});
  EXPECT_FALSE(f.XPBitBtnSuppEcr->isEnabled());
  Messages->Messages.clear();
  f.SupprimerEcriture();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Il n'y a aucune écriture à supprimer !"});
}

// The detail screen of the legal reserve over "F[1061...]+F[1063...]": every chart account under the prefixes,
// those undeletable; the add-account window refusing 4011 and an account listed, accepting one of the range;
// closing saves the lines with an amount and their total as the row's entered value, so that the added account
// without amount is gone at the next opening. Opened from the allocation window's row button.
TEST_P(FenetresAR, EcranDetailEtAjoutCompte) {
  ASSERT_TRUE(Ouvert());
  Parametres(Decision());
  Regroupement("AR_RESERVE_LEGAL", "F[1061...]+F[1063...]");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('10611000', 'Réserve légale bis', FALSE)");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('10630000', 'Réserves statutaires', FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TFormAR_AffectationResultat f;
  f.Preparer();
  auto formes = std::make_shared<NoteFormesAR>();
  TFormAR_EcranDetail& d = *f.EcranDetail;
  int passe = 0;
  formes->Action = [&](const std::string& Nom) {
    if (Nom == "FormAR_AjouterCompte") {
      TFormAR_AjouterCompte& a = *d.AjoutCompte;
      a.show();
      EXPECT_EQ(a.windowTitle().toStdString(), "Ajout d'un compte pour Libellé AR_RESERVE_LEGAL");
      a.EditCompte->setText("40110000");
      a.BitBtnOk->click();
      EXPECT_EQ(Messages->Messages.back(), "La saisie du compte \"40110000\" n'est pas autorisée !");
      a.EditCompte->setText("10610000");
      a.BitBtnOk->click();
      EXPECT_EQ(Messages->Messages.back(), "Le compte \"10610000\" est déjà présent !");
      a.EditCompte->setText("10619000");
      a.EditLibelle->setText("Ajouté");
      a.BitBtnOk->click();
      return;
    }
    if (Nom != "FormAR_EcranDetail") return;
    ++passe;
    d.show();
    EXPECT_FALSE(d.PanelDetail->isHidden());
    EXPECT_TRUE(d.Grille->isColumnHidden(TFormAR_EcranDetail::colCalcule));
    if (passe == 1) {
      EXPECT_EQ(Grille(d.Grille), (std::vector<std::string>{"10610000|Compte 10610000|", "10611000|Réserve légale bis|",
                                                            "10630000|Réserves statutaires|"}));
      d.Grille->setCurrentCell(0, 1);
      EXPECT_FALSE(d.XPBitBtnSuppLgn->isEnabled());
      QTest::keyClick(d.Grille, Qt::Key_Delete, Qt::ControlModifier);
      EXPECT_EQ(Messages->Messages.back(), "Impossible de supprimer un compte comptable actif !");
      d.BitBtnAjoutCptVE->click();
      ASSERT_EQ(d.Grille->rowCount(), 4);
      EXPECT_EQ(d.Grille->item(2, 0)->text().toStdString(), "10619000");
      d.Grille->setCurrentCell(2, 1);
      EXPECT_TRUE(d.XPBitBtnSuppLgn->isEnabled());
      d.Grille->item(0, TFormAR_EcranDetail::colSaisi)->setText("50.5");
      EXPECT_EQ(d.LabelTotalSaisi->Montant(), Currency::DepuisDouble(50.5));
      d.MemoCommentaire->setPlainText("Dotation de l'exercice");
    } else {
      EXPECT_EQ(Grille(d.Grille), (std::vector<std::string>{"10610000|Compte 10610000|50,50", "10611000|Réserve légale bis|",
                                                            "10630000|Réserves statutaires|"}));
      EXPECT_EQ(d.MemoCommentaire->toPlainText().toStdString(), "Dotation de l'exercice");
      // Enter: the account to the label, the label (also from its editor) to the entered amount, which stays.
      d.Grille->setCurrentCell(1, TFormAR_EcranDetail::colCompte);
      QTest::keyClick(d.Grille, Qt::Key_Return);
      EXPECT_EQ(d.Grille->currentColumn(), TFormAR_EcranDetail::colIntitule);
      d.Grille->editItem(d.Grille->item(1, TFormAR_EcranDetail::colIntitule));
      auto* editeur = d.Grille->viewport()->findChild<QLineEdit*>();
      ASSERT_NE(editeur, nullptr);
      editeur->setText(QString::fromUtf8("Réserve légale ter"));
      QTest::keyClick(editeur, Qt::Key_Return);
      EXPECT_EQ(d.Grille->currentColumn(), TFormAR_EcranDetail::colSaisi);
      EXPECT_EQ(d.Grille->currentRow(), 1);
      EXPECT_EQ(d.Grille->item(1, TFormAR_EcranDetail::colIntitule)->text().toStdString(), "Réserve légale ter");
      QTest::keyClick(d.Grille, Qt::Key_Enter);
      EXPECT_EQ(d.Grille->currentColumn(), TFormAR_EcranDetail::colSaisi);
      EXPECT_EQ(d.Grille->currentRow(), 1);
      d.Grille->item(0, TFormAR_EcranDetail::colSaisi)->setText("");
    }
    d.BitBtnFermer->click();
  };
  KELModal::DefinirExecuteur(formes);
  f.BoutonsLignes[4]->click();
  EXPECT_EQ(formes->Formes, (std::vector<std::string>{"FormAR_EcranDetail", "FormAR_AjouterCompte"}));
  EXPECT_EQ(Lignes(), std::vector<std::string>{"AR4|10610000|50,5"});
  EXPECT_EQ(LireValeurRegroupement("AR_RESERVE_LEGAL"), Currency::DepuisDouble(50.5));
  EXPECT_FALSE(f.LabelsSaisis[4]->isHidden());
  EXPECT_EQ(Montant(f.LabelsCalcules[14]), "949.500000");
  // The second opening: nothing entered any more, the row back to its computed 0 and an empty entered value.
  f.BoutonsLignes[4]->click();
  EXPECT_EQ(passe, 2);
  EXPECT_TRUE(Lignes().empty());
  EXPECT_EQ(LireValeurRegroupement("AR_RESERVE_LEGAL"), MontantNonRenseigne);
  EXPECT_TRUE(f.LabelsSaisis[4]->isHidden());
  EXPECT_EQ(Montant(f.LabelsCalcules[14]), "1000.000000");
}

// A row computed only shows its comment alone; the comment row is made the first time.
TEST_P(FenetresAR, EcranDetailCommentaireSeul) {
  ASSERT_TRUE(Ouvert());
  Parametres(Decision());
  TFormAR_AffectationResultat f;
  f.Preparer();
  auto formes = std::make_shared<NoteFormesAR>();
  formes->Action = [&](const std::string&) {
    f.EcranDetail->show();
    EXPECT_TRUE(f.EcranDetail->PanelDetail->isHidden());
    f.EcranDetail->MemoCommentaire->setPlainText("Bénéfice de l'exercice");
    f.EcranDetail->BitBtnFermer->click();
  };
  KELModal::DefinirExecuteur(formes);
  f.BoutonsLignes[2]->click();
  EXPECT_EQ(LignesRequete("SELECT ARD_REF, ARD_COMMENTAIRE FROM AFFECT_RESULTAT_DET", "DB_D_REVISION"),
            std::vector<std::string>{"AR2|Bénéfice de l'exercice"});
  EXPECT_EQ(Montant(f.LabelsCalcules[2]), "1000.000000");
}

// The settings window: the seven boxes over AR_PARAM loaded on show, a changed account saved on closing and the
// defaults put back by "Rétablir comptes par défaut".
TEST_P(FenetresAR, Parametrage) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM AR_PARAM");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO AR_PARAM (AR_RAN_CRE, AR_RESULT_EX_BEN) VALUES ('110', '120')");
  Parametres(Decision());
  TFormAR_Parametrage p;
  p.show();
  ASSERT_EQ(p.GroupBoxes.size(), 7u);
  EXPECT_EQ(p.EditJournal->text().toStdString(), "OD");
  EXPECT_EQ(p.GroupBoxes[1]->title().toStdString(), "Report à nouveau créditeur ");
  p.GroupBoxes[1]->EditCompte->setText("11010000");
  p.BitBtnFermer->click();
  EXPECT_EQ(LignesRequete("SELECT AR_RAN_CRE FROM AR_PARAM", "DB_D_REVISION"), std::vector<std::string>{"1101"});
  EXPECT_EQ(LireComptesAR().RanCrediteur, "11010000");
  p.show();
  EXPECT_EQ(p.GroupBoxes[1]->EditCompte->text().toStdString(), "11010000");
  p.XPBitBtnCpDefaut->click();
  p.BitBtnFermer->click();
  EXPECT_EQ(LireComptesAR().RanCrediteur, "11000000");
  // The journal chooser offers the miscellaneous-operations journals alone: accepted on its first row, "OD" and
  // not the purchases journal "AA" sorted before it.
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AA', 'Achats', 1)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE AR_PARAM SET AR_JNL = ''");
  p.show();
  EXPECT_EQ(p.EditJournal->text().toStdString(), "");
  KELModal::AjouterReponse(1);
  p.XPBitBtnChoixJnl->click();
  EXPECT_EQ(p.EditJournal->text().toStdString(), "OD");
  EXPECT_EQ(LignesRequete("SELECT AR_JNL FROM AR_PARAM", "DB_D_REVISION"), std::vector<std::string>{"OD"});
  p.BitBtnFermer->click();
}

// The report's text, its runs of blanks as one.
std::string TexteEditionAR(TQuickRep& Rapport) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ar" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  std::string t;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
  std::filesystem::remove(pdf);
  return t;
}

size_t Occurrences(const std::string& T, const std::string& Motif) {
  size_t n = 0;
  for (size_t p = T.find(Motif); p != std::string::npos; p = T.find(Motif, p + 1)) ++n;
  return n;
}

// The detailed print from "&Edition...", read back from its PDF: the result's year and " (bénéfice)", the legal
// reserve's account line, total and comment, three partners' dividend lines and one levies line; a loss prints
// " (perte)" after AR2's year and after AR3. The registered edition prepares the same without window; a computed
// row the booklet lacks stops the filling with its error.
TEST_P(FenetresAR, EditionDetaillee) {
  ASSERT_TRUE(Ouvert());
  Parametres(Decision());
  FigureType();
  Rev("INSERT INTO AFFECT_RESULTAT_DET (ARD_REF, ARD_COMMENTAIRE) VALUES ('AR4', 'Dotation obligatoire')");
  for (int i = 1; i <= 3; ++i)
    Compta(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_NUM_CPT, ASS_MORALE, ASS_NBPART, ASS_RETENU, ASS_RETENU_AUTRE, ASS_PFU, "
                  "ASS_PFU_ICC, ASS_EXO_CSG_CRDS, ASS_INFO_RSI) VALUES (%d, 'ASSOCIE %d', '4551000%d', FALSE, %d, 0, 0, TRUE, FALSE, FALSE, 0)",
                  i, i, i, 10 * i));
  Compta("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT, DIV_MONTANT, DIV_NBPART, DIV_PRVT_SOCIAUX) VALUES (1, " + Decision() +
         ", " + Decision() + ", 600, 60, 17.2)");
  for (int i = 1; i <= 3; ++i)
    Compta(Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, LD_MT_ICC_SAISI, "
                  "LD_MT_RSI, LD_MT_RSI_SAISI, LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, ASS_INFO_RSI) VALUES (%d, 1, %d, 0, %d, 0, 0, 0, 0, 0, "
                  "FALSE, FALSE, FALSE, 0)",
                  i, i, 10 * i));
  {
    TFormAR_AffectationResultat f;
    f.Preparer();
    std::string t;
    f.PrevisualiserEdition = [&](TFormAR_EditionDetail& E) {
      t = TexteEditionAR(E.Rapport());
      test::DatePiedSelonReglage(E.Rapport(), TexteEditionAR);
    };
    std::vector<std::string> attentes;
    {
      // The print's lines are filled in the wait window.
      test::TTextesAttenteNotes notes(attentes);
      f.XPBitBtnEdition->click();
    }
    EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
    EXPECT_NE(t.find("Edition détaillée de l'affectation du résultat 2024"), std::string::npos) << t;
    EXPECT_NE(t.find("Au 30/04/2025"), std::string::npos) << t;
    EXPECT_NE(t.find("Libellé AR_RESULT_EXE 2024 (bénéfice) 1 000,00"), std::string::npos) << t;
    EXPECT_NE(t.find("Libellé AR_RESULT_REP (bénéfice) 1 000,00"), std::string::npos) << t;
    EXPECT_NE(t.find("10610000 Réserve légale 50,00"), std::string::npos) << t;
    const size_t total = t.find("Total Libellé AR_RESERVE_LEGAL 50,00");
    EXPECT_NE(total, std::string::npos) << t;
    EXPECT_LT(total, t.find("Dotation obligatoire")) << t;
    for (const char* c : {"45510001 70,00", "45510002 140,00", "45510003 210,00", "44210000 Compte 44210000 180,00"})
      EXPECT_EQ(Occurrences(t, c), 1u) << c << "\n" << t;
    EXPECT_NE(t.find("Total Libellé AR_DIVIDENDE_A_DISTRIB 600,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("Total Libellé AR_RESULT_EXE"), std::string::npos) << t;
  }
  Regroupement("AR_RESULT_EXE", "-500");
  {
    TFormAR_AffectationResultat f;
    f.Preparer();
    std::string t;
    f.PrevisualiserEdition = [&](TFormAR_EditionDetail& E) { t = TexteEditionAR(E.Rapport()); };
    f.XPBitBtnEdition->click();
    EXPECT_NE(t.find("Libellé AR_RESULT_EXE 2024 (perte)"), std::string::npos) << t;
    EXPECT_NE(t.find("Libellé AR_RESULT_REP (perte)"), std::string::npos) << t;
  }
  EnregistrerEditionsAffectation();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRDetail_AFFECT_RESULT");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_GE(e->NbPagesEdition(), 1);
  e->Liberer();
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = 'AR_RAN'");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  TFormAR_AffectationResultat f;
  f.Preparer();
  bool previsu = false;
  f.PrevisualiserEdition = [&](TFormAR_EditionDetail&) { previsu = true; };
  Messages->Messages.clear();
  f.XPBitBtnEdition->click();
  EXPECT_FALSE(previsu);
  ASSERT_FALSE(Messages->Messages.empty());
  EXPECT_NE(Messages->Messages.back().find("AR_RAN"), std::string::npos) << Messages->Messages.back();
}

// The share-capital annex through its registered edition, without window, read back from its PDF: 100 shares
// issued at 15 give 1 500 and the start line the end number less the issue; with no share at the end the
// nominal values of the start and the end are blank.
TEST_P(FenetresAR, AnnexeCapitalSocial) {
  ASSERT_TRUE(Ouvert());
  for (const auto& [code, formule] : std::vector<std::pair<const char*, const char*>>{
           {"CA13", "1000"}, {"CA21", "100"}, {"CA22", "15"}, {"CA23", "0"}, {"CA24", "0"}, {"CA31", "0"}, {"CA32", "0"},
           {"CAP_SOC_NB_FIN", "200"}, {"CAPITAL_SOCIAL", "2500"}})
    Regroupement(code, formule);
  EnregistrerEditionAnnexeCapital();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREditionAsCapitalSocial");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  auto& edition = *static_cast<TIQREditionAsCapitalSocial&>(*e).Edition();
  const std::string t = TexteEditionAR(edition.Rapport());
  EXPECT_NE(t.find("ANNEXE - Eléments 6.14"), std::string::npos) << t;
  EXPECT_NE(t.find("Du capital social début exercice 100,00 10,0000 1 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Emises pendant l'exercice 100,00 15,0000 1 500,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Du capital social fin d'exercice 200,00 12,5000 2 500,00"), std::string::npos) << t;
  e->Liberer();
  Regroupement("CAP_SOC_NB_FIN", "0");
  Regroupement("CA21", "0");
  TFormEditionAsCapitalSocial f;
  f.LancerEdition(true);
  test::DatePiedSelonReglage(f.Rapport(), TexteEditionAR);
  EXPECT_EQ(f.Lignes()[0].Nominale, "");
  EXPECT_EQ(f.Lignes()[3].Nominale, "");
  EXPECT_EQ(f.Lignes()[3].Montant, "2 500,00");
}

KEL_INSTANCIER_MAGASINS(FenetresAR);

}  // namespace
}  // namespace kel
