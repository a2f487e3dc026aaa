// The dividend distribution window and its partner selection offscreen on a real dossier: the payment date of
// another distribution refused and put back, the decision date giving the payment date, the ICC day and the rate
// checked, the locks of a call from the result allocation; the lines with their computed amounts, forcing to zero
// and deleting; the retrieval through the selection; the allocation window's distribution button.
#include <QLineEdit>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "yearend/partners/qt/F_DistribDividendeDetail.h"
#include "yearend/partners/qt/F_EditionDividende.h"
#include "edi/qt/F_EDIPAYE.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/partners/CalculDividende2777.h"
#include "yearend/partners/EDIPaiement2777.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_SelectionAssocies.h"
#include "yearend/partners/qt/tests/DossierAffectationTest.h"
#include "yearend/partners/tests/Mises2777Test.h"
#include "dossier/U_UtilsGestionParametrage.h"

namespace kel {
namespace {

class NoteFormesDiv : public IExecuteurModal {
 public:
  std::vector<std::string> Formes;
  std::function<int(const std::string& Nom)> Action;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return Action ? Action(Forme.NomForme()) : mrCancel;
  }
};

class FenetresDistribution : public test::TDossierAffectationTest {
 protected:
  void SetUp() override {
    test::TDossierAffectationTest::SetUp();
    if (!Ouvert()) return;
    Associe(1, "MARTIN", "Jean", false, 40);
    Associe(2, "SOCIETE B", "", true, 60);
  }
  void TearDown() override {
    KELModal::DefinirExecuteur(nullptr);
    test::TDossierAffectationTest::TearDown();
  }
  static void Associe(int Code, const char* Rs, const char* Prenom, bool Morale, int Parts) {
    Compta(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_PRENOM, ASS_NUM_CPT, ASS_MORALE, ASS_NBPART, ASS_RETENU, ASS_RETENU_AUTRE, "
                  "ASS_PFU, ASS_PFU_ICC, ASS_EXO_CSG_CRDS, ASS_INFO_RSI) VALUES (%d, '%s', '%s', '4551000%d', %s, %d, 0, 0, TRUE, FALSE, "
                  "FALSE, 0)",
                  Code, Rs, Prenom, Code, Morale ? "TRUE" : "FALSE", Parts));
  }
  static void Distribution(int Code, const std::string& Decision, const std::string& Paiement, int Montant, int Parts) {
    Compta(Format("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT, DIV_MONTANT, DIV_NBPART, DIV_PRVT_SOCIAUX) VALUES (%d, "
                  "%s, %s, %d, %d, 17.2)",
                  Code, Decision, Paiement, Montant, Parts));
  }
  static void Ligne(int Ld, int Div, int Ass, int Parts) {
    Compta(Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, LD_MT_ICC_SAISI, "
                  "LD_MT_RSI, LD_MT_RSI_SAISI, LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, ASS_INFO_RSI) VALUES (%d, %d, %d, 0, %d, 0, 0, 0, 0, "
                  "0, FALSE, FALSE, FALSE, 0)",
                  Ld, Div, Ass, Parts));
  }
  static std::string D(int A, int M, int J) { return KELValSQLJet::Instance().LaDate(EncodeDate(A, M, J)); }
  static std::string Champ(const char* Requete) {
    const std::vector<std::string> v = LignesRequete(Requete, "DB_D_COMPTA");
    return v.empty() ? std::string() : v.front();
  }
  static std::vector<std::string> Grille(const QTableWidget* G) {
    std::vector<std::string> v;
    for (int r = 0; r < G->rowCount(); ++r) {
      std::string l;
      for (int c = 0; c < G->columnCount(); ++c) l += (c ? "|" : "") + G->item(r, c)->text().toStdString();
      v.push_back(l);
    }
    return v;
  }
};

// The dates: another distribution's payment date refused and put back, the date it had accepted again; a new
// payment date giving the ICC day; the decision date giving the payment date unless another distribution is paid
// on it; an ICC day outside the month and a rate above 100 refused; the locks of a call from the allocation.
TEST_P(FenetresDistribution, Dates) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 100);
  Distribution(2, D(2025, 6, 30), D(2025, 7, 10), 500, 100);
  Compta("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION) VALUES (3, NULL)");
  TFormDistribDividendeDetail f;
  f.Preparer(1, true);
  EXPECT_EQ(f.windowTitle().toStdString(), "Distribution des dividendes du 30/04/2025");
  EXPECT_FALSE(f.MaskEditDecision->isEnabled());
  EXPECT_FALSE(f.EditMontant->isEnabled());
  f.MaskEditPaiement->setText("10/07/2025");
  EXPECT_FALSE(f.SortiePaiement());
  EXPECT_EQ(Messages->Messages.back(), "Il existe déjà une distribution de dividendes avec cette date de paiement !");
  EXPECT_EQ(f.MaskEditPaiement->text().toStdString(), "15/05/2025");
  EXPECT_TRUE(f.SortiePaiement());
  f.MaskEditPaiement->setText("20/05/2025");
  EXPECT_TRUE(f.SortiePaiement());
  EXPECT_EQ(f.EditJourICC->text().toStdString(), "20");
  EXPECT_EQ(Champ("SELECT DIV_PAIEMENT FROM DIVIDENDE WHERE DIV_CODE = 1"), "20/05/2025");
  // The ICC date is stored when its day is left.
  EXPECT_TRUE(f.SortieJourICC());
  EXPECT_EQ(Champ("SELECT DIV_PAIEMENT_ICC FROM DIVIDENDE WHERE DIV_CODE = 1"), "20/05/2025");
  f.EditJourICC->setText("32");
  EXPECT_FALSE(f.SortieJourICC());
  EXPECT_EQ(Messages->Messages.back(), "Date non valide !");
  f.EditTaux->setText("101");
  EXPECT_FALSE(f.SortieTaux());
  EXPECT_EQ(Messages->Messages.back(), "Le taux des prélèvements sociaux ne peut pas dépasser 100%");

  TFormDistribDividendeDetail n;
  n.Preparer(3, false);
  EXPECT_EQ(n.windowTitle().toStdString(), "Distribution des dividendes");
  EXPECT_TRUE(n.MaskEditDecision->isEnabled());
  EXPECT_EQ(Messages->Messages.back(), "Veuillez renseigner le nombre de parts !");
  n.MaskEditDecision->clear();
  EXPECT_FALSE(n.SortieDecision());
  EXPECT_EQ(Messages->Messages.back(), "La date de décision doit être renseignée !");
  // Another distribution is paid on 10/07/2025: the payment date stays empty.
  n.MaskEditDecision->setText("10/07/2025");
  EXPECT_TRUE(n.SortieDecision());
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM DIVIDENDE WHERE DIV_CODE = 3 AND DIV_PAIEMENT IS NULL"), "1");
  n.MaskEditDecision->setText("01/08/2025");
  EXPECT_TRUE(n.SortieDecision());
  EXPECT_EQ(n.MaskEditPaiement->text().toStdString(), "01/08/2025");
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM DIVIDENDE WHERE DIV_CODE = 3 AND DIV_PAIEMENT = DIV_DECISION"), "1");
}

// Driven as a user: the payment date left unchanged by Tab, then Escape, stores no ICC date (the stored one stays);
// in the grid a letter typed is not taken, a point is the decimal comma.
TEST_P(FenetresDistribution, SaisiesAuClavier) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 100);
  Compta("UPDATE DIVIDENDE SET DIV_PAIEMENT_ICC = " + D(2024, 12, 31) + " WHERE DIV_CODE = 1");
  Ligne(1, 1, 1, 40);
  Ligne(2, 1, 2, 60);
  Compta("UPDATE LIGNE_DIVIDENDE SET LD_MT_SAISI = 450 WHERE LD_CODE = 1");
  TFormDistribDividendeDetail f;
  f.Preparer(1, false);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // The decision date emptied by the keyboard and left, then the payment date: each its message, the focus kept,
  // the stored dates unchanged.
  for (QLineEdit* e : {f.MaskEditDecision, f.MaskEditPaiement}) {
    const QString avant = e->text();
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    Messages->Messages.clear();
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(Messages->Messages, std::vector<std::string>{e == f.MaskEditDecision ? "La date de décision doit être renseignée !"
                                                                                   : "La date de paiement doit être renseignée !"});
    EXPECT_EQ(QApplication::focusWidget(), e);
    e->setText(avant);
  }
  EXPECT_EQ(Champ("SELECT DIV_DECISION FROM DIVIDENDE WHERE DIV_CODE = 1"), "30/04/2025");
  EXPECT_EQ(Champ("SELECT DIV_PAIEMENT FROM DIVIDENDE WHERE DIV_CODE = 1"), "15/05/2025");
  f.MaskEditPaiement->setFocus();
  QTest::keyClick(f.MaskEditPaiement, Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(Champ("SELECT DIV_PAIEMENT_ICC FROM DIVIDENDE WHERE DIV_CODE = 1"), "31/12/2024");

  f.Preparer(1, false);
  f.show();
  const auto cellule = [&f] { return f.Grille->item(0, TFormDistribDividendeDetail::colDivSaisi); };
  const auto taper = [&](const QString& Texte) {
    QTableWidgetItem* saisi = cellule();
    f.Grille->setCurrentItem(saisi);
    f.Grille->editItem(saisi);
    auto* e = f.Grille->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, Texte);
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  taper("45O");
  EXPECT_EQ(Champ("SELECT LD_MT_SAISI FROM LIGNE_DIVIDENDE WHERE LD_CODE = 1"), "45");
  taper("450.5");
  EXPECT_EQ(Champ("SELECT LD_MT_SAISI FROM LIGNE_DIVIDENDE WHERE LD_CODE = 1"), "450,5");
  // A value that is no amount (pasted) is refused and the stored one shown again.
  Messages->Messages.clear();
  cellule()->setText("4x5");
  ASSERT_FALSE(Messages->Messages.empty());
  EXPECT_EQ(Messages->Messages.back(), "Le montant saisi n'est pas correct !");
  EXPECT_EQ(Champ("SELECT LD_MT_SAISI FROM LIGNE_DIVIDENDE WHERE LD_CODE = 1"), "450,5");
  EXPECT_EQ(cellule()->text().toStdString(), "450,50");
}

// The lines: names, shares and computed dividends; a forced dividend loses its entry, leaves "Total attribué " and
// turns the line green; a deleted partner leaves the totals.
TEST_P(FenetresDistribution, LignesForcageEtSuppression) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 100);
  Ligne(1, 1, 1, 40);
  Ligne(2, 1, 2, 60);
  Compta("UPDATE LIGNE_DIVIDENDE SET LD_MT_SAISI = 450 WHERE LD_CODE = 1");
  TFormDistribDividendeDetail f;
  f.Preparer(1, false);
  EXPECT_TRUE(f.ImageCalculSSI->isHidden());
  EXPECT_EQ(Grille(f.Grille), (std::vector<std::string>{"MARTIN Jean|40|400,00|450,00|0,00|0,00|0,00|0,00|450,00",
                                                        "SOCIETE B|60|600,00|0,00|0,00|0,00|0,00|0,00|0,00"}));
  EXPECT_EQ(f.LabelTotalParts->text().toStdString(), "100");
  EXPECT_EQ(f.LabelEcartParts->text().toStdString(), "0");
  EXPECT_EQ(f.LabelTotalAttribue->Montant(), Currency::DepuisEntier(1050));
  EXPECT_EQ(f.LabelEcartMontant->Montant(), Currency::DepuisEntier(-50));
  f.Grille->setCurrentCell(0, 0);
  EXPECT_EQ(f.ActionsForcer[0]->text().toStdString(), "Forcer le dividende à 0");
  f.ActionsForcer[0]->trigger();
  EXPECT_EQ(Champ("SELECT LD_MT_SAISI FROM LIGNE_DIVIDENDE WHERE LD_CODE = 1"), "0");
  EXPECT_EQ(f.LabelTotalAttribue->Montant(), Currency::DepuisEntier(600));
  EXPECT_EQ(f.Grille->item(0, 2)->text().toStdString(), "0,00");
  EXPECT_NE(f.Grille->item(0, 3)->background().color(), f.Grille->item(1, 3)->background().color());
  // The legend shows the forced lines' colour and says what it means; the help explains forcing and entering.
  EXPECT_EQ(f.LabelLegendeForce->text(), QString::fromUtf8("Montant forcé à zéro"));
  EXPECT_EQ(f.LabelLegendeForce->palette().color(QPalette::Window), f.Grille->item(0, 3)->background().color());
  EXPECT_EQ(f.LabelLegendeForce->toolTip(), QString::fromUtf8("Les lignes ayant leur montant forcé à 0 apparaissent sur un fond vert"));
  EXPECT_TRUE(f.LabelAideLignes->toolTip().startsWith(QString::fromUtf8("Montant forcé à zéro : il est possible de \"forcer\"")));
  EXPECT_EQ(f.ActionsForcer[0]->text().toStdString(), "Ne plus forcer le dividende à 0");
  f.ActionsForcer[0]->trigger();
  EXPECT_EQ(f.LabelTotalAttribue->Montant(), Currency::DepuisEntier(1000));
  // An entered dividend typed in the grid.
  f.Grille->item(1, TFormDistribDividendeDetail::colDivSaisi)->setText("550");
  EXPECT_EQ(Champ("SELECT LD_MT_SAISI FROM LIGNE_DIVIDENDE WHERE LD_CODE = 2"), "550");
  EXPECT_EQ(f.LabelTotalAttribue->Montant(), Currency::DepuisEntier(950));
  EXPECT_FALSE(f.BtnCalculSSI->isHidden());
  EXPECT_FALSE(f.ImageCalculSSI->isHidden());
  f.BtnCalculSSI->click();
  EXPECT_TRUE(f.BtnCalculSSI->isHidden());
  EXPECT_TRUE(f.ImageCalculSSI->isHidden());
  f.Grille->setCurrentCell(1, 0);
  Messages->Reponse = mrNo;
  f.BtnSupprimer->click();
  EXPECT_EQ(f.Grille->rowCount(), 2);
  Messages->Reponse = mrYes;
  f.BtnSupprimer->click();
  EXPECT_EQ(Messages->Messages.back(), "Etes-vous sûr de vouloir supprimer cet associé ? ");
  EXPECT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.LabelTotalParts->text().toStdString(), "40");
  EXPECT_EQ(f.LabelEcartParts->text().toStdString(), "60");
}

// The retrieval, refused without a valid ICC date: the selection lists the partners not in the distribution, all ticked; "&Ok" after unticking one
// brings the other alone; "&Fermer" brings none; with everyone in, "Il n'y a aucun associé à récupérer !".
TEST_P(FenetresDistribution, RecuperationParLaSelection) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 100);
  TFormDistribDividendeDetail f;
  // Without an ICC date nothing is offered.
  f.Preparer(1, false);
  Messages->Messages.clear();
  f.BtnRecup->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Veuillez saisir une date d'écriture des ICC valide !"});
  EXPECT_EQ(f.Grille->rowCount(), 0);
  Compta("UPDATE DIVIDENDE SET DIV_PAIEMENT_ICC = DIV_PAIEMENT WHERE DIV_CODE = 1");
  f.Preparer(1, false);
  auto formes = std::make_shared<NoteFormesDiv>();
  int passe = 0;
  formes->Action = [&](const std::string&) {
    TFormSelectionAssocies& s = *f.SelectionAssocies;
    s.show();
    ++passe;
    if (passe == 1) {
      EXPECT_EQ(s.AdvColumnGridAss->rowCount(), 2);
      EXPECT_EQ(s.AdvColumnGridAss->item(0, 1)->text().toStdString(), "MARTIN Jean");
      EXPECT_EQ(s.AdvColumnGridAss->item(1, 1)->text().toStdString(), "SOCIETE B");
      EXPECT_EQ(s.XPBitBtnSelect->text().toStdString(), "Désélectionner tous");
      EXPECT_EQ(s.AdvColumnGridAss->item(1, 0)->checkState(), Qt::Checked);
      // Up and Down move through the rows, Space goes to the next one; typing changes nothing.
      s.AdvColumnGridAss->setCurrentCell(1, 1);
      QTest::keyClick(s.AdvColumnGridAss, Qt::Key_Up);
      EXPECT_EQ(s.AdvColumnGridAss->currentRow(), 0);
      QTest::keyClick(s.AdvColumnGridAss, Qt::Key_S);
      EXPECT_EQ(s.AdvColumnGridAss->currentRow(), 0);
      QTest::keyClick(s.AdvColumnGridAss, Qt::Key_Space);
      EXPECT_EQ(s.AdvColumnGridAss->currentRow(), 1);
      QTest::keyClick(s.AdvColumnGridAss, Qt::Key_Space);
      EXPECT_EQ(s.AdvColumnGridAss->currentRow(), 1);
      EXPECT_EQ(s.AdvColumnGridAss->item(1, 1)->text().toStdString(), "SOCIETE B");
      EXPECT_EQ(s.AdvColumnGridAss->item(1, 0)->checkState(), Qt::Checked);
      s.AdvColumnGridAss->item(1, 0)->setCheckState(Qt::Unchecked);
      s.BitBtnOk->click();
      return mrOk;
    }
    EXPECT_EQ(s.AdvColumnGridAss->rowCount(), 1);
    EXPECT_EQ(s.AdvColumnGridAss->item(0, 1)->text().toStdString(), "SOCIETE B");
    if (passe == 2) {
      s.BitBtnFermer->click();
      return mrCancel;
    }
    s.BitBtnOk->click();
    return mrOk;
  };
  KELModal::DefinirExecuteur(formes);
  std::vector<std::string> attentes;
  {
    test::TTextesAttenteNotes notes(attentes);
    f.BtnRecup->click();
  }
  // The retrieval in its wait window, the SSI parts recomputed in theirs.
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...", "Patientez / Traitement des associés...",
                                                "Patientez / Traitement des icc...", "Patientez / Traitement en cours...",
                                                "Patientez / Calcul du montant RSI..."}));
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_DIVIDENDE WHERE DIV_CODE = 1 AND ASS_CODE = 1"), "1");
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_DIVIDENDE WHERE DIV_CODE = 1"), "1");
  EXPECT_EQ(f.Grille->rowCount(), 1);
  f.BtnRecup->click();
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_DIVIDENDE WHERE DIV_CODE = 1"), "1");
  f.BtnRecup->click();
  EXPECT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(passe, 3);
  Messages->Messages.clear();
  f.BtnRecup->click();
  EXPECT_EQ(passe, 3);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Il n'y a aucun associé à récupérer !"});
}

// From the allocation: the distribution of the decision date made with the dividends to distribute and shown
// locked; its total attributed follows the shares.
TEST_P(FenetresDistribution, DepuisLAffectation) {
  ASSERT_TRUE(Ouvert());
  Parametres(D(2025, 4, 30));
  EcrireExtraComptableAR("AR_DIVIDENDE_A_DISTRIB", 0, false, 0, Currency::DepuisEntier(400));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  TFormAR_AffectationResultat a;
  a.Preparer();
  auto formes = std::make_shared<NoteFormesDiv>();
  bool verrouille = false;
  std::string titre;
  formes->Action = [&](const std::string&) {
    verrouille = !a.DistribDividende->MaskEditDecision->isEnabled() && !a.DistribDividende->EditMontant->isEnabled();
    titre = a.DistribDividende->windowTitle().toStdString();
    return mrOk;
  };
  KELModal::DefinirExecuteur(formes);
  a.DistribuerDividendes();
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormDistribDividendeDetail"});
  EXPECT_TRUE(verrouille);
  EXPECT_EQ(titre, "Distribution des dividendes du 30/04/2025");
  EXPECT_EQ(Champ("SELECT DIV_MONTANT FROM DIVIDENDE"), "400");
  EXPECT_EQ(LignesRequete("SELECT AR_REF, AR_MT_SAIS FROM AFFECT_RESULTAT", "DB_D_REVISION"), std::vector<std::string>{"AR12|400"});
  // A second call finds the same distribution.
  a.DistribuerDividendes();
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM DIVIDENDE"), "1");
}

// The print read back from its PDF: the usufructuary's block right after its bare owner's although its own name
// sorts first, a line of gross 0 not forced printing nothing and taking no ordinal, no dividend rate from 2018, the
// totals; a gap of 1 share prints no gap line, a gap of 2 does; the comment under its title. "Editions..." refuses
// a distribution without shares.
TEST_P(FenetresDistribution, EditionDistribution) {
  ASSERT_TRUE(Ouvert());
  Associe(3, "ZORRO", "Zoé", false, 0);
  Compta("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, ASS_CODE, USU_CODE_ORIG, USU_NOM, USU_PRENOM, USU_MORALE, USU_NBPART, "
         "USU_RETENU, USU_RETENU_AUTRE, USU_PFU, USU_PFU_ICC, USU_EXO_CSG_CRDS, USU_INFO_RSI) VALUES (7, 1, 0, 0, 'DURAND', 'Paul', "
         "FALSE, 10, 0, 0, TRUE, FALSE, FALSE, 0)");
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 101);
  Ligne(1, 1, 1, 30);
  Ligne(2, 1, 2, 60);
  Ligne(3, 1, 3, 0);
  Compta("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, LD_MT_ICC_SAISI, "
         "LD_MT_RSI, LD_MT_RSI_SAISI, LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, ASS_INFO_RSI) VALUES (4, 1, 1, 7, 10, 0, 0, 0, 0, 0, FALSE, "
         "FALSE, FALSE, 0)");
  const auto texte = [](TFormEditionDividende& E) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("div" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(E.Rapport(), pdf);
    std::string t;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    std::filesystem::remove(pdf);
    return t;
  };
  {
    TFormEditionDividende e;
    ASSERT_TRUE(e.Charger(1));
    ASSERT_EQ(e.Etat().Blocs.size(), 3u);
    const std::string t = texte(e);
    test::DatePiedSelonReglage(e.Rapport(), [&e, &texte](TQuickRep&) { return texte(e); });
    EXPECT_NE(t.find("Distribution des dividendes décidée le 30/04/2025"), std::string::npos) << t;
    EXPECT_NE(t.find("Date de mise en paiement 15/05/2025"), std::string::npos) << t;
    EXPECT_EQ(t.find("abattement"), std::string::npos) << t;
    const size_t martin = t.find("1 . MARTIN Jean"), durand = t.find("2 . DURAND Paul"), societe = t.find("3 . SOCIETE B");
    EXPECT_NE(martin, std::string::npos) << t;
    EXPECT_LT(martin, durand) << t;
    EXPECT_LT(durand, societe) << t;
    EXPECT_EQ(t.find("ZORRO"), std::string::npos) << t;
    EXPECT_EQ(t.find("% 12,80%"), std::string::npos) << t;
    EXPECT_NE(t.find("12,80%"), std::string::npos) << t;
    EXPECT_NE(t.find("Totaux"), std::string::npos) << t;
    EXPECT_EQ(t.find("Ecart de titres"), std::string::npos) << t;
    EXPECT_EQ(t.find("Commentaire"), std::string::npos) << t;
  }
  Compta("UPDATE DIVIDENDE SET DIV_NBPART = 102, DIV_COMMENTAIRE = '{\\rtf1\\ansi Acompte de mai\\par}' WHERE DIV_CODE = 1");
  {
    TFormEditionDividende e;
    ASSERT_TRUE(e.Charger(1));
    const std::string t = texte(e);
    EXPECT_NE(t.find("Ecart de titres 102 - 100 = 2"), std::string::npos) << t;
    EXPECT_NE(t.find("Commentaire"), std::string::npos) << t;
    EXPECT_NE(t.find("Acompte de mai"), std::string::npos) << t;
    EXPECT_EQ(t.find("rtf1"), std::string::npos) << t;
  }
  TFormDistribDividendeDetail f;
  std::vector<int32_t> editions;
  f.PrevisualiserEdition = [&](int32_t Code) { editions.push_back(Code); };
  f.Preparer(1, false);
  EXPECT_TRUE(f.BtnEditions->isEnabled());
  f.ActionEditionDistribution->trigger();
  EXPECT_EQ(editions, std::vector<int32_t>{1});
  f.EditNbPart->setText("0");
  f.SortieNbPart();
  f.ActionEditionDistribution->trigger();
  EXPECT_EQ(Messages->Messages.back(), "Le nombre total de parts ou actions est nul");
  EXPECT_EQ(editions.size(), 1u);
}

// The 2777: before any generation the entries and the EDI button are disabled; the generation asks, writes the
// header boxes and enables them; a payment of 15/09/2018 shows the entry after 31/08/2018 alone, which previews the
// short form "2777A" until the full form's box exists, then the full form "2777C"; the short form previewed from
// the other entry removes that box. The EDI payment: a SIREN with letters refused first; else "RCM" and the total
// of "_TOTAL_QR1", or of "_TOTAL_QR2" without it.
TEST_P(FenetresDistribution, Declaration2777EtPaiementEDI) {
  ASSERT_TRUE(Ouvert());
  // The layouts of both forms' pages, in the statement layouts' folder of the case.
  struct TRepEtat {
    std::string Avant = ParametrageCommun().RepEtat;
    ~TRepEtat() { ParametrageCommun().RepEtat = Avant; }
  } repEtat;
  ParametrageCommun().RepEtat = Chemin("etats");
  test::EcrireMises2777(Chemin("etats"), {"2777A_P1", "2777A_P2", "2777A_P3"}, {"N;#_SAISIE", "N;#_BASE_REVENUS"});
  test::EcrireMises2777(Chemin("etats"), {"2777C_P1", "2777C_P2", "2777C_P3", "2777C_P4", "2777C_P5", "2777C_P6"}, {"N;#_SAISIE"});
  Distribution(1, D(2024, 9, 10), D(2024, 9, 15), 1000, 100);
  Ligne(1, 1, 1, 40);
  Ligne(2, 1, 2, 60);
  TFormDistribDividendeDetail f;
  std::vector<std::vector<std::string>> apercus;
  f.MontrerApercu = [&](TPrevisualisation& A) { apercus.push_back(A.NomEtats()); };
  std::vector<std::string> edi;
  f.MontrerEDIPAYE = [&](TFormEDIPAYE& E) {
    edi.push_back(E.TypGen + "|" + E.Cerfa2777 + "|" + E.DateGen + "|" + E.DateFin + "|" + std::to_string(E.APayer.EnDouble()));
  };
  f.Preparer(1, false);
  EXPECT_FALSE(f.ActionCerfa2777Avant->isVisible());
  EXPECT_FALSE(f.ActionCerfa2777D->isVisible());
  EXPECT_TRUE(f.ActionCerfa2777Apres->isVisible());
  EXPECT_FALSE(f.ActionCerfa2777Apres->isEnabled());
  EXPECT_FALSE(f.BtnEDI->isEnabled());
  Messages->Reponse = mrCancel;
  f.BtnGeneration2777->click();
  EXPECT_EQ(Messages->Messages.back(), "Voulez-vous générer la déclaration 2777 pour la date de paiement renseignée ?");
  EXPECT_EQ(NombreValeursRCM(EncodeDate(2024, 9, 15)), 0);
  Messages->Reponse = mrOk;
  f.BtnGeneration2777->click();
  EXPECT_EQ(Messages->Messages.back(), "Génération terminée !");
  EXPECT_GT(NombreValeursRCM(EncodeDate(2024, 9, 15)), 0);
  EXPECT_TRUE(f.ActionCerfa2777Apres->isEnabled());
  // A second generation asks to overwrite.
  Messages->Reponse = mrCancel;
  f.BtnGeneration2777->click();
  EXPECT_EQ(Messages->Messages.back().rfind("Il existe déjà une génération 2777 pour la date de paiement renseignée.", 0), 0u);
  Messages->Reponse = mrYes;

  f.ActionCerfa2777Apres->trigger();
  ASSERT_EQ(apercus.size(), 1u);
  EXPECT_EQ(apercus[0], (std::vector<std::string>{"2777 page 1", "2777 page 2", "2777 page 3"}));
  EXPECT_TRUE(f.Notice2777D);
  EXPECT_EQ(f.Previsualisation2777().ListeEtats().front().find("2777A_P1.vre;DB_D_COMPTA;RCM_CERFA") != std::string::npos, true)
      << f.Previsualisation2777().ListeEtats().front();
  EcrireValeurRCM("15/09/2024_2777_COMPLET", "", Currency::DepuisEntier(1));
  f.ActionCerfa2777Apres->trigger();
  ASSERT_EQ(apercus.size(), 2u);
  EXPECT_EQ(apercus[1].size(), 6u);
  EXPECT_FALSE(f.Notice2777D);
  EXPECT_NE(f.Previsualisation2777().ListeEtats().front().find("2777C_P1.vre"), std::string::npos);

  // EDI: enabled once a total box exists; the second total when the first is missing.
  EXPECT_FALSE(f.BtnEDI->isEnabled());
  EcrireValeurRCM("15/09/2024_TOTAL_QR2", "", Currency::DepuisEntier(250));
  f.RafraichirMenus2777();
  EXPECT_TRUE(f.BtnEDI->isEnabled());
  f.BtnEDI->click();
  EcrireValeurRCM("15/09/2024_TOTAL_QR1", "", Currency::DepuisEntier(300));
  f.BtnEDI->click();
  EXPECT_EQ(edi, (std::vector<std::string>{"RCM|2777|15/09/2024|31/12/2024|250.000000", "RCM|2777|15/09/2024|31/12/2024|300.000000"}));
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_SIREN = '12345678A'");
  Messages->Messages.clear();
  f.BtnEDI->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !"});
  EXPECT_EQ(edi.size(), 2u);
}

// The real preview of a payment on 15/09/2024: the short form titled for the document store, its button "2777
// version complète" (No keeps the short form; Yes reloads the preview on screen with the six full pages and
// hides the button); a button of the pages runs its instructions.
TEST_P(FenetresDistribution, Apercu2777VersionComplete) {
  ASSERT_TRUE(Ouvert());
  struct TRepEtat {
    std::string Avant = ParametrageCommun().RepEtat;
    ~TRepEtat() { ParametrageCommun().RepEtat = Avant; }
  } repEtat;
  ParametrageCommun().RepEtat = Chemin("etats");
  test::EcrireMises2777(Chemin("etats"), {"2777A_P1", "2777A_P2", "2777A_P3"}, {"N;#_SAISIE"});
  test::EcrireMises2777(Chemin("etats"), {"2777C_P1", "2777C_P2", "2777C_P3", "2777C_P4", "2777C_P5", "2777C_P6"}, {"N;#_SAISIE"});
  Distribution(1, D(2024, 9, 10), D(2024, 9, 15), 1000, 100);
  Ligne(1, 1, 1, 40);
  Ligne(2, 1, 2, 60);
  TFormDistribDividendeDetail f;
  f.Preparer(1, false);
  Messages->Reponse = mrOk;
  f.BtnGeneration2777->click();
  ASSERT_EQ(Messages->Messages.back(), "Génération terminée !");
  TPrevisualisation& p = f.Previsualisation2777();
  EXPECT_EQ(p.Moniteur().FenetreFDP, &f.ModificationFDP());
  auto formes = std::make_shared<NoteFormesDiv>();
  std::vector<std::string> vus;
  formes->Action = [&](const std::string& Nom) {
    if (Nom != "FormPrev") return mrCancel;
    TFormPrev& m = p.Moniteur();
    QPushButton* b = p.BitBtnAvance(1);
    vus.push_back(p.TitreEtatGED() + "|" + std::to_string(m.NomEtats.size()) + "|" + (b->isHidden() ? "-" : b->text().toStdString()) +
                  "|" + b->toolTip().toStdString());
    m.show();
    Messages->Reponse = mrNo;
    b->click();
    EXPECT_EQ(Messages->Messages.back().rfind("Avertissement : Si nécessité d'indiquer d'autres revenus", 0), 0u);
    EXPECT_EQ(m.NomEtats.size(), 3u);
    Messages->Reponse = mrYes;
    b->click();
    vus.push_back(p.TitreEtatGED() + "|" + std::to_string(m.NomEtats.size()) + "|" + (b->isHidden() ? "-" : b->text().toStdString()));
    m.hide();
    return mrOk;
  };
  KELModal::DefinirExecuteur(formes);
  f.ActionCerfa2777Apres->trigger();
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormPrev"});
  EXPECT_EQ(vus, (std::vector<std::string>{"Cerfa 2777 au 15/09/2024|3|2777 version complète|Version complète du CERFA 2777",
                                           "Cerfa 2777 au 15/09/2024|6|-"}));
  EXPECT_FALSE(f.Notice2777D);
  // The full form is now the entry's default.
  EXPECT_TRUE(FormeComplete2777(EncodeDate(2024, 9, 15)));

  TCBouton bouton;
  bouton.Instructions = "@AFFICHER(Notice 2777)";
  Messages->Messages.clear();
  f.ModificationFDP().Feuille().SurClickBoutons(bouton);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Notice 2777"});
}

// The entries of a payment on or before 31/08/2018: "CERFA 2777" and "CERFA 2777D ".
TEST_P(FenetresDistribution, Entrees2777Avant2018) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2018, 5, 10), D(2018, 5, 15), 1000, 100);
  TFormDistribDividendeDetail f;
  f.Preparer(1, false);
  EXPECT_TRUE(f.ActionCerfa2777Avant->isVisible());
  EXPECT_TRUE(f.ActionCerfa2777D->isVisible());
  EXPECT_FALSE(f.ActionCerfa2777Apres->isVisible());
}

// The foreign-company panel shows once a line's beneficiary has a withholding rate; its amounts are stored.
TEST_P(FenetresDistribution, PanneauSocieteEtrangere) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 100);
  Ligne(1, 1, 1, 40);
  Ligne(2, 1, 2, 60);
  {
    TFormDistribDividendeDetail f;
    f.Preparer(1, false);
    EXPECT_TRUE(f.PanelRetenue->isHidden());
  }
  Compta("UPDATE ASSOCIE SET ASS_RETENU_AUTRE = 1, ASS_RETTX_AUTRE = 30 WHERE ASS_CODE = 2");
  TFormDistribDividendeDetail f;
  f.Preparer(1, false);
  EXPECT_FALSE(f.PanelRetenue->isHidden());
  f.EditsSociete[2]->setText("250");
  f.SortieMontantSociete(2);
  EXPECT_EQ(Champ("SELECT DIV_IS_DU FROM DIVIDENDE WHERE DIV_CODE = 1"), "250");
  TFormDistribDividendeDetail g;
  g.Preparer(1, false);
  EXPECT_EQ(g.EditsSociete[2]->Montant(), Currency::DepuisEntier(250));
}

// "&Commentaire...": the editor on the distribution's comment; the text written there stored.
TEST_P(FenetresDistribution, Commentaire) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 100);
  TFormDistribDividendeDetail f;
  f.Preparer(1, false);
  auto formes = std::make_shared<NoteFormesDiv>();
  std::string titre;
  formes->Action = [&](const std::string&) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<TFormEditeurRTFEtendu*>(w)) {
        titre = e->windowTitle().toStdString();
        e->SetTexteRTF("{\\rtf1\\ansi Versement en deux fois\\par}");
      }
    return mrOk;
  };
  KELModal::DefinirExecuteur(formes);
  f.BtnCommentaire->click();
  EXPECT_EQ(titre, "Commentaire distribution des dividendes");
  EXPECT_NE(Champ("SELECT DIV_COMMENTAIRE FROM DIVIDENDE WHERE DIV_CODE = 1").find("Versement en deux fois"), std::string::npos);
}

// "&Associés...": closed without the right "CGAS"; with it the partners assistant opens, and a partner's shares
// changed there reach the line and the shares totals once it is closed.
TEST_P(FenetresDistribution, AssistantDesAssocies) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 100);
  Ligne(1, 1, 1, 40);
  Ligne(2, 1, 2, 60);
  {
    TFormDistribDividendeDetail sans;
    sans.Preparer(1, false);
    EXPECT_FALSE(sans.BtnAssocies->isEnabled());
  }
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CGAS'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CGAS')");
  ChargerSecuritesEnMemoire();
  TFormDistribDividendeDetail f;
  f.Preparer(1, false);
  ASSERT_TRUE(f.BtnAssocies->isEnabled());
  auto formes = std::make_shared<NoteFormesDiv>();
  int lignesAssistant = -1;
  formes->Action = [&](const std::string& Nom) {
    if (Nom != "FormAssocie") return mrCancel;
    auto* a = f.findChild<TFormAssocie*>();
    if (a == nullptr) return mrCancel;
    a->show();
    lignesAssistant = a->DBGridAssocie->rowCount();
    // What the partner card stores.
    Compta("UPDATE ASSOCIE SET ASS_NBPART = 30 WHERE ASS_CODE = 1");
    a->hide();
    return mrOk;
  };
  KELModal::DefinirExecuteur(formes);
  f.BtnAssocies->click();
  KELModal::DefinirExecuteur(nullptr);
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CGAS'");
  ChargerSecuritesEnMemoire();
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormAssocie"});
  EXPECT_EQ(lignesAssistant, 2);
  EXPECT_EQ(f.Grille->item(0, TFormDistribDividendeDetail::colNbPart)->text().toStdString(), "30");
  EXPECT_EQ(Champ("SELECT LD_NBPART FROM LIGNE_DIVIDENDE WHERE LD_CODE = 1"), "30");
  EXPECT_EQ(f.LabelTotalParts->text().toStdString(), "90");
  EXPECT_EQ(f.LabelEcartParts->text().toStdString(), "10");
}

// A firm working with the firm-client database keeps the number of shares closed, drawn on the info background;
// Ctrl+F2 opens it, and the next distribution shown is closed again. Without that database it is open.
TEST_P(FenetresDistribution, NombreDePartsEtBaseClient) {
  ASSERT_TRUE(Ouvert());
  Distribution(1, D(2025, 4, 30), D(2025, 5, 15), 1000, 100);
  {
    TFormDistribDividendeDetail libre;
    libre.Preparer(1, false);
    EXPECT_TRUE(libre.EditNbPart->isEnabled());
  }
  TEnregCabinet& cabinet = DataModuleBDDCommun().EnregCabinet();
  const char quib = cabinet.CAB_QUIB_CLIENT;
  const std::string serveur = ParametrageCommun().QuibClientSQLServeur;
  struct TRemise {
    TEnregCabinet& C;
    char Q;
    std::string S;
    ~TRemise() {
      C.CAB_QUIB_CLIENT = Q;
      ParametrageCommun().QuibClientSQLServeur = S;
    }
  } remise{cabinet, quib, serveur};
  cabinet.CAB_QUIB_CLIENT = 'O';
  ParametrageCommun().QuibClientSQLServeur = "srvquib";
  TFormDistribDividendeDetail f;
  f.Preparer(1, false);
  EXPECT_FALSE(f.EditNbPart->isEnabled());
  EXPECT_EQ(f.EditNbPart->palette().color(QPalette::Base), f.EditNbPart->palette().color(QPalette::ToolTipBase));
  QTest::keyClick(&f, Qt::Key_F2);
  EXPECT_FALSE(f.EditNbPart->isEnabled());
  QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(f.EditNbPart->isEnabled());
  EXPECT_EQ(f.EditNbPart->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
  // Still open after a totals refresh.
  f.EditNbPart->setText("120");
  f.SortieNbPart();
  EXPECT_TRUE(f.EditNbPart->isEnabled());
  EXPECT_EQ(Champ("SELECT DIV_NBPART FROM DIVIDENDE WHERE DIV_CODE = 1"), "120");
  f.Preparer(1, false);
  EXPECT_FALSE(f.EditNbPart->isEnabled());
}

KEL_INSTANCIER_MAGASINS(FenetresDistribution);

}  // namespace
}  // namespace kel
