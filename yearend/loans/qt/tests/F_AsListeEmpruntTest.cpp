// The loan form and the loan list offscreen on a real dossier (revision on 31/12/2024): a new loan prefilled
// from an entry, refused while a rate or its characteristics are wrong, then scheduled; a change of mode; the
// list's amounts, keys, renumbering, copy and deletion; and its entry run, whose second pass replaces the
// month's entry.
#include <QApplication>
#include <QRegularExpression>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <cmath>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/KELBdd.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/U_EditionTableau.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/KELListes.h"
#include "yearend/loans/GenerationEmprunt.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/PressePapier.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/loans/qt/F_AsEmprunt.h"
#include "accounting/qt/F_Compte.h"
#include "dossier/DroitsCollaborateur.h"
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "yearend/loans/qt/F_AsDeblocageMultiple.h"
#include "yearend/loans/EtatsEmprunt.h"
#include "yearend/loans/qt/F_AsListeEmprunt.h"
#include "yearend/loans/qt/F_EditionAsEmpruntEtats.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "yearend/loans/qt/F_AsSuspensLotEmprunt.h"
#include "ui/FormIntErreurs.h"
#include "yearend/loans/qt/F_AsTableauAmortissement.h"

namespace kel {
namespace {

class FenetresEmprunts : public TDossierOuvertMagasinTest {
protected:
  FenetresEmprunts() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"EM\", \"Emprunts\")");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
    p.Post();
    for (const char* c : {"661100", "167000", "164100"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Rev("INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_EMP_ETAB_CREDIT, EPC_EMP_ETAB_AUTRE, EPC_EMP_ECHUS, EPC_CCA, "
        "EPC_INT_CHARGE, EPC_INT_ETAB_CREDIT, EPC_INT_ETAB_AUTRE, EPC_ASSUR_PRIME, EPC_ASSUR_ETAB_CREDIT, "
        "EPC_ASSUR_ETAB_AUTRE, EPC_FRAIS_DOSSIER, EPC_COM, EPC_COM_ETAB_CREDIT, EPC_COM_ETAB_AUTRE) VALUES (\"164\", "
        "\"168\", \"167\", \"486\", \"6611\", \"16884\", \"16885\", \"616\", \"16886\", \"16887\", \"627\", \"6271\", "
        "\"16888\", \"16889\")");
    Rev("INSERT INTO EMPRUNT_PARAM_ECR (JNL_CODE) VALUES (\"EM\")");
    // A, ticked, paid 100 of interest on 5/3/2024.
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_DATE_DEBLOC, EMP_QUAL_PRET, "
               "EMP_COCHER, EMP_NOM_PRET, EMP_OBJET, EMP_DAA_ID) VALUES (\"A\", \"164100\", \"E\", 10000, %s, 0, TRUE, "
               "\"Banque\", \"Camion\", -1)",
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, 1, 1))));
    Rev(Format("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE, AM_DATE, AM_MT_ECHEANCE, AM_MT_INT) "
               "VALUES (1, \"A\", 1, 0, %s, 100, 100)",
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 5))));
  }
  ~FenetresEmprunts() override {
    AfficherEditionEcrituresAssistant = nullptr;
    AfficherRapprochementBalance = nullptr;
    LibererFormCompte();
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static std::vector<std::string> Rv(const std::string& Sql) { return LignesRequete(Sql, "DB_D_REVISION"); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// The number asked first (typed as a code), the entry's values taken; the form cannot be left with a rate
// above 100 nor without the characteristics its schedule needs; once they are there, the schedule is built.
TEST_P(FenetresEmprunts, NouvelEmpruntPrerempliPuisPlanifie) {
  ASSERT_TRUE(Ouvert());
  bool vue = false;
  int tableau = 0;
  test::QuandModalDe<TFormAjoutEnreg>([&](TFormAjoutEnreg& d) {
    QTest::keyClicks(d.MaskEditClePrimaire, "p 2");
    EXPECT_EQ(d.MaskEditClePrimaire->text(), "P_2");
    test::QuandModalDe<TFormAsEmprunt>([&](TFormAsEmprunt& f) {
      vue = true;
      EXPECT_EQ(f.EditCompteCPT->text(), "164100");
      EXPECT_EQ(f.LibellesComptes[0]->text(), "Compte 164100");
      EXPECT_EQ(f.EditObjet->text(), QString::fromUtf8("Prêt camion"));
      EXPECT_EQ(f.EditNominal->Montant(), Currency::DepuisEntier(12000));
      EXPECT_EQ(f.EditMtDebloc->Montant(), Currency::DepuisEntier(12000));
      EXPECT_EQ(f.EditDateDebloc->text(), "01/01/2024");
      EXPECT_EQ(f.LabelDuree->text(), QString::fromUtf8("Durée en mois :"));
      EXPECT_EQ(f.Onglets->currentIndex(), 0);

      f.EditTauxInt->SetMontant(Currency::DepuisDouble(100.01));
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
      ASSERT_TRUE(f.isVisible());
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le taux d'intérêts doit être compris entre 0 et 100 !"});
      EXPECT_EQ(f.Onglets->currentIndex(), 1);

      // 100 passes the save; the schedule's check does not: no duration, day or first payment.
      f.EditTauxInt->SetMontant(Currency::DepuisEntier(100));
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
      ASSERT_TRUE(f.isVisible());
      ASSERT_EQ(Reponses->Messages.size(), 2u);
      EXPECT_EQ(Reponses->Messages[1],
                "Avant de valider veuillez vérifier le ou les points suivant :\r\n\r\n  - La durée doit être supérieure à "
                "0\r\n  - Le jour de l'échéance doit doit être compris entre 1 et 31. \r\n  - La date de premier "
                "versement doit être supérieure ou égale à la date de déblocage.");
      EXPECT_EQ(Rv("SELECT COUNT(*) FROM AMORTISSEMENT WHERE EMP_NUMERO = \"P_2\""), std::vector<std::string>{"0"});

      // The first payment on the drawdown date.
      f.EditTauxInt->SetMontant(Currency::DepuisEntier(6));
      f.EditDatePremVers->setText("01/01/2024");
      f.EditDuree->setText("12");
      f.EditJourEch->setText("1");
      // Left, the loan opens its schedule, built.
      test::QuandModalDe<TFormAsTableauAmortissement>([&tableau](TFormAsTableauAmortissement& t) {
        tableau = t.DBGridAmort->rowCount();
        QTest::mouseClick(t.BitBtnFermer, Qt::LeftButton);
      });
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
      EXPECT_FALSE(f.isVisible());
    });
    QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
  });
  SaisirEmpruntPrerempli("164100", "Prêt camion", EncodeDate(2024, 1, 1), Currency::DepuisEntier(12000));
  EXPECT_TRUE(vue);
  EXPECT_GE(tableau, 12);
  EXPECT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Rv("SELECT CPT_CODE, EMP_OBJET, EMP_TX_INT, EMP_DUREE, EMP_JOUR_ECH, EMP_MT_VERS_CONST FROM EMPRUNT WHERE "
               "EMP_NUMERO = \"P_2\""),
            std::vector<std::string>{"164100|Prêt camion|6|12|1|1032,7972"});
  EXPECT_EQ(Rv("SELECT COUNT(*) FROM AMORTISSEMENT WHERE EMP_NUMERO = \"P_2\" AND AM_MT_ECHEANCE <> 0"),
            std::vector<std::string>{"12"});
  // A number already used is refused by the add dialog.
  Reponses->Messages.clear();
  test::QuandModalDe<TFormAjoutEnreg>([](TFormAjoutEnreg& d) {
    QTest::keyClicks(d.MaskEditClePrimaire, "A");
    QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
  });
  TFormAsEmprunt f;
  EXPECT_EQ(f.AfficherFeuille(""), "");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Code déjà existant !"});
}

// "Saisie libre" keeps no instalment; a changed loan with a schedule asks before building it again.
TEST_P(FenetresEmprunts, SaisieLibreSansEcheance) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE EMPRUNT SET EMP_MT_VERS_CONST = 250, EMP_DUREE = 12, EMP_JOUR_ECH = 5, EMP_DATE_PREM_VERS = EMP_DATE_DEBLOC");
  // The right to the chart of accounts.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')");
  ChargerSecuritesEnMemoire();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (const char* npc : {"TRUE", "FALSE"})
    KELBdd::ExecuterSQL("DB_C_REVISION", std::string("INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_UTIL_NPC, EPC_EMP_ETAB_CREDIT, "
                                                     "EPC_INT_CHARGE) VALUES (") + npc + ", '1640 ', '66116')");
  Reponses->Reponses = {mrNo};
  bool vue = false;
  test::QuandModalDe<TFormAsEmprunt>([&](TFormAsEmprunt& f) {
    vue = true;
    EXPECT_EQ(f.Onglets->currentIndex(), 1);
    EXPECT_TRUE(f.GroupBoxAnalytique->isHidden());
    // The firm's and the dossier's accounts beside the loan's own.
    EXPECT_EQ(f.LabelsCommun[0]->text(), "1640");
    EXPECT_EQ(f.LabelsCommun[3]->text(), "66116");
    EXPECT_EQ(f.LabelsDossier[3]->text(), "661100");
    EXPECT_EQ(f.LabelsDossier[1]->text(), "168000");
    // The interest account's chooser opens; closed on no line, it leaves the loan's account as it was.
    bool choix = false;
    f.EditCompteChInt->setText("661100");
    test::QuandModalDe<TFormCompte>([&choix](TFormCompte& c) {
      choix = true;
      c.accept();
    });
    f.BoutonsComptes[2]->click();
    EXPECT_TRUE(choix);
    EXPECT_EQ(f.EditCompteChInt->text(), "661100");
    EXPECT_EQ(f.LibellesComptes[2]->text(), "Compte 661100");
    // Another lender kind takes the dossier's loan account of that kind.
    f.ComboQualPret->setCurrentIndex(1);
    EXPECT_EQ(f.EditCompteCPT->text(), "168000");
    EXPECT_TRUE(f.EditVersConst->isVisibleTo(&f));
    f.ComboModeCalc->setCurrentIndex(2);
    EXPECT_FALSE(f.EditVersConst->isVisibleTo(&f));
    EXPECT_EQ(f.LabelTotalEcheance->text(), "0,00");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsEmprunt f;
  EXPECT_EQ(f.AfficherFeuille("A"), "A");
  EXPECT_TRUE(vue);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Les caractéristiques de l'emprunt ont été modifiées. \rVoulez-vous "
                                                         "recalculer le tableau d'amortissement ?"});
  EXPECT_EQ(Rv("SELECT EMP_MODE_CALC, EMP_MT_VERS_CONST, EMP_QUAL_PRET, CPT_CODE, EMP_CPT_INT_CHARGE FROM EMPRUNT"),
            std::vector<std::string>{"2|0|1|168000|661100"});
  // Answered No: the stored schedule is kept.
  EXPECT_EQ(Rv("SELECT COUNT(*) FROM AMORTISSEMENT"), std::vector<std::string>{"1"});

  // A number the dossier does not hold.
  Reponses->Messages.clear();
  EXPECT_EQ(f.AfficherFeuille("Z"), "");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"L'emprunt n'est pas présent dans la base !"});
}

// Passing through the characteristics keeps the instalment as stored, and closing then asks nothing; a nominal typed
// and left recomputes it, and closing asks about the schedule.
TEST_P(FenetresEmprunts, EcheanceRecalculeeSurChangementSeulement) {
  ASSERT_TRUE(Ouvert());
  // Drawn at once: leaving the nominal leaves the drawdown as it is.
  Rev("UPDATE EMPRUNT SET EMP_MT_VERS_CONST = 250, EMP_DUREE = 12, EMP_JOUR_ECH = 5, EMP_DATE_PREM_VERS = EMP_DATE_DEBLOC, "
      "EMP_MT_DEBLOC = 10000");
  Reponses->Reponses = {mrNo};
  for (const char* nominal : {"", "6000"}) {
    SCOPED_TRACE(nominal);
    const bool tape = *nominal != 0;
    Reponses->Messages.clear();
    test::QuandModalDe<TFormAsEmprunt>([&](TFormAsEmprunt& f) {
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      for (QWidget* w : std::initializer_list<QWidget*>{f.EditTauxInt, f.EditNominal, f.EditDuree, f.EditNominal}) w->setFocus();
      f.EditNominal->selectAll();
      QTest::keyClicks(f.EditNominal, nominal);
      f.EditDuree->setFocus();
      EXPECT_EQ(f.EditVersConst->Montant() == Currency::DepuisEntier(250), !tape);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    TFormAsEmprunt f;
    EXPECT_EQ(f.AfficherFeuille("A"), "A");
    EXPECT_EQ(Rv("SELECT EMP_MT_VERS_CONST = 250 FROM EMPRUNT"), Rv(std::string("SELECT ") + (tape ? "FALSE" : "TRUE") + " FROM EMPRUNT"));
    EXPECT_EQ(Reponses->Messages.size(), tape ? 1u : 0u);
  }
}

// A rate and its fixed amount exclude each other: typing in one, even a 0, sets the other to 0, and a fixed amount
// typed clears the rate's equivalent; what is left is stored.
TEST_P(FenetresEmprunts, TauxEtMontantFixeSExcluent) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE EMPRUNT SET EMP_MT_VERS_CONST = 250, EMP_DUREE = 12, EMP_JOUR_ECH = 5, EMP_DATE_PREM_VERS = EMP_DATE_DEBLOC, "
      "EMP_TX_ASSUR = 0, EMP_MT_ASSUR_FIXE = 20, EMP_TX_COM = 1, EMP_MT_COM = 0");
  Reponses->Reponses = {mrNo};
  test::QuandModalDe<TFormAsEmprunt>([&](TFormAsEmprunt& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Onglets->setCurrentIndex(1);
    EXPECT_EQ(f.EditAssurFixe->Montant(), Currency::DepuisEntier(20));
    f.EditTauxAssur->setFocus();
    f.EditTauxAssur->selectAll();
    QTest::keyClicks(f.EditTauxAssur, "0");
    EXPECT_EQ(f.EditAssurFixe->Montant(), Currency());
    ASSERT_FALSE(f.LabelTauxEqCom->text().isEmpty());
    // The equivalent rate with its four decimals behind the decimal comma.
    EXPECT_TRUE(f.LabelTauxEqCom->text().contains(QRegularExpression("^-?[0-9]+,[0-9]{4} %$"))) << f.LabelTauxEqCom->text().toStdString();
    f.EditComFixe->setFocus();
    f.EditComFixe->selectAll();
    QTest::keyClicks(f.EditComFixe, "3");
    EXPECT_EQ(f.EditTauxCom->Montant(), Currency());
    EXPECT_TRUE(f.LabelTauxEqCom->text().isEmpty());
    f.EditDuree->setFocus();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsEmprunt f;
  EXPECT_EQ(f.AfficherFeuille("A"), "A");
  EXPECT_EQ(Rv("SELECT EMP_TX_ASSUR, EMP_MT_ASSUR_FIXE, EMP_TX_COM, EMP_MT_COM FROM EMPRUNT"),
            std::vector<std::string>{"0|0|0|3"});
}

// "Ajouter au dossier annuel" of the grid's pop-up: only for a loan with a linked document; it puts the loan's
// document into the annual file (the list's "DA" column), then reads "Retirer du dossier annuel" and takes it out.
TEST_P(FenetresEmprunts, DocumentDansLeDossierAnnuel) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MT_NOMINAL, EMP_DATE_DEBLOC, EMP_COCHER, EMP_DAA_ID) VALUES (\"B\", "
             "\"164100\", 500, %s, FALSE, 7)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1))));
  const auto stocke = [] { return LignesRequete("SELECT EMP_NUMERO, DOC_INCLUS_DA FROM EMPRUNT ORDER BY EMP_NUMERO", "DB_D_REVISION"); };
  const std::vector<std::string> avant = stocke();
  bool vue = false;
  test::QuandModalDe<TFormAsListeEmprunt>([&](TFormAsListeEmprunt& f) {
    vue = true;
    QTableWidget& g = *f.DBGridListe;
    ASSERT_EQ(g.rowCount(), 2);
    const auto menu = [&](int Ligne) {
      g.setCurrentCell(Ligne, 0);
      emit g.customContextMenuRequested(QPoint(1, 1));
      f.PopupMenuGrille->hide();
      return f.ActionDossierAnnuel->isEnabled() ? f.ActionDossierAnnuel->text().toStdString() : std::string("-");
    };
    // A has no linked document.
    EXPECT_EQ(menu(0), "-");
    EXPECT_EQ(menu(1), "Ajouter au dossier annuel");
    f.ActionDossierAnnuel->trigger();
    EXPECT_EQ(g.item(1, TFormAsListeEmprunt::colDossierAnnuel)->text().toStdString(), "DA");
    EXPECT_EQ(stocke().back(), "B|True");
    EXPECT_EQ(menu(1), "Retirer du dossier annuel");
    f.ActionDossierAnnuel->trigger();
    EXPECT_EQ(g.item(1, TFormAsListeEmprunt::colDossierAnnuel)->text().toStdString(), "");
    EXPECT_EQ(stocke().back(), "B|False");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsListeEmprunt liste;
  liste.AfficherFeuille();
  EXPECT_TRUE(vue);
  EXPECT_EQ(stocke().front(), avant.front());
}

TEST_P(FenetresEmprunts, ListeDesEmprunts) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MT_NOMINAL, EMP_DATE_DEBLOC, EMP_COCHER) VALUES (\"B\", "
             "\"164100\", 500, %s, FALSE)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1))));
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES (\"164100\", 0, 9000)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (9, \"ORI_REMP_03_2024\", "
         "\"EM\", 2024, 3)");
  bool vue = false;
  test::QuandModalDe<TFormAsListeEmprunt>([&](TFormAsListeEmprunt& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Liste des emprunts au 31/12/2024");
    QTableWidget& g = *f.DBGridListe;
    ASSERT_EQ(g.rowCount(), 2);
    const auto cellule = [&g](int R, int C) { return g.item(R, C)->text().toStdString(); };
    EXPECT_EQ(cellule(0, TFormAsListeEmprunt::colNumero), "A");
    EXPECT_EQ(cellule(0, TFormAsListeEmprunt::colPreteur), "Banque");
    EXPECT_EQ(cellule(0, TFormAsListeEmprunt::colSolde), "-9 000,00");
    EXPECT_EQ(cellule(0, TFormAsListeEmprunt::colCoche), "X");
    EXPECT_EQ(cellule(1, TFormAsListeEmprunt::colCoche), "");
    EXPECT_TRUE(f.BitBtnCreer->isEnabled());
    EXPECT_TRUE(f.BitBtnSupprEcr->isEnabled());

    // The schedule print after its choice: the calendar years asked, every loan printed in the preview.
    std::string titre;
    test::QuandModalDe<TFormAsEmpruntSelectEdition>([&titre](TFormAsEmpruntSelectEdition& c) {
      EXPECT_TRUE(c.RadioEuros->isChecked());
      c.RadioAnneeCivile->setChecked(true);
      test::QuandModalDe<TFormPrevisuGen>([&titre](TFormPrevisuGen& p) {
        if (p.QuickRepActif()) titre = p.QuickRepActif()->ReportTitle;
        p.reject();
      });
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    // A loan outside the period is asked about first.
    Reponses->Reponses = {mrYes};
    f.ActionTableauAmortissement->trigger();
    EXPECT_EQ(titre, "Emprunts - Taleau d'amortissements");

    // Space unticks A and moves to B; nothing ticked, no run.
    g.setCurrentCell(0, 0);
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(cellule(0, TFormAsListeEmprunt::colCoche), "");
    EXPECT_FALSE(f.BitBtnCreer->isEnabled());

    // Renumbering to a number taken; then B to C, and a copy of C as D.
    g.setCurrentCell(1, 0);
    std::string reponse = "A";
    f.DemanderNumero = [&reponse](const std::string&, std::string& Nouveau) {
      Nouveau = reponse;
      return true;
    };
    f.ActionModifierNumero->trigger();
    EXPECT_EQ(Reponses->Messages.back(), "Cet emprunt existe déjà!");
    reponse = "C";
    f.ActionModifierNumero->trigger();
    EXPECT_EQ(f.NumeroCourant(), "C");
    reponse = "D";
    f.ActionDupliquer->trigger();
    EXPECT_EQ(f.NumeroCourant(), "D");
    EXPECT_EQ(g.rowCount(), 3);

    // Ctrl+Delete does nothing; Delete asks, and Yes deletes A with its schedule.
    g.setCurrentCell(0, 0);
    const size_t questions = Reponses->Messages.size();
    QTest::keyClick(&g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Reponses->Messages.size(), questions);
    Reponses->Reponses = {mrYes};
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer l'ensemble des données de cet emprunt ?");
    EXPECT_EQ(g.rowCount(), 2);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsListeEmprunt liste;
  liste.AfficherFeuille();
  EXPECT_TRUE(vue);
  EXPECT_EQ(Rv("SELECT EMP_NUMERO, EMP_MT_NOMINAL FROM EMPRUNT ORDER BY EMP_NUMERO"),
            (std::vector<std::string>{"C|500", "D|500"}));
  EXPECT_EQ(Rv("SELECT COUNT(*) FROM AMORTISSEMENT"), std::vector<std::string>{"0"});
  // Loans are left: closing asked nothing of the entries.
  EXPECT_EQ(LignesRequete("SELECT ECR_REF FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"ORI_REMP_03_2024"});
}

// With no loan left, closing offers to delete the loans' entries.
TEST_P(FenetresEmprunts, FermetureSansEmpruntSupprimeLesEcritures) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM AMORTISSEMENT");
  Rev("DELETE FROM EMPRUNT");
  Compta("INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (9, \"ORI_REMP_03_2024\", "
         "\"EM\", 2024, 3)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (10, \"ORI_RCHP_613\", "
         "\"EM\", 2024, 3)");
  Reponses->Reponses = {mrYes, mrYes};
  test::QuandModalDe<TFormAsListeEmprunt>([this](TFormAsListeEmprunt& f) {
    EXPECT_FALSE(f.BitBtnModifier->isEnabled());
    Reponses->Reponses = {mrOk, mrYes, mrYes};
    QTest::mouseClick(f.BitBtnSuspensionLot, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsListeEmprunt liste;
  liste.AfficherFeuille();
  ASSERT_GE(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[0], "Suspension impossible ! Aucun emprunt n'est présent sur ce dossier !");
  EXPECT_EQ(Reponses->Messages[1],
            "Cet assistant ne comporte plus d'élément. Voulez-vous supprimer ses écritures comptables ?");
  EXPECT_EQ(LignesRequete("SELECT ECR_REF FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"ORI_RCHP_613"});
}

// "Créer les écritures..." on the real choice and preview: the month's entry written; a second run writes a new
// entry for the month and deletes the first only then, its wait window naming the entry deleted.
TEST_P(FenetresEmprunts, CreerLesEcrituresRemplaceLeMois) {
  ASSERT_TRUE(Ouvert());
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  std::vector<std::string> premiers;
  for (int passage = 0; passage < 2; ++passage) {
    SCOPED_TRACE(passage);
    Reponses->Reponses = {mrYes};
    test::QuandModalDe<TFormAsListeEmprunt>([](TFormAsListeEmprunt& f) {
      test::QuandModalDe<TFormAsChoixEcriture>([](TFormAsChoixEcriture& c) {
        ASSERT_EQ(c.DBGridChoixEcriture->rowCount(), 1);
        c.CheckBoxEcritureFinAnnee->setChecked(false);
        c.CheckBoxExtraComptable->setChecked(false);
        QTest::mouseClick(c.BitBtnCreerPourTous, Qt::LeftButton);
        QTest::mouseClick(c.BitBtnCreerEcriture, Qt::LeftButton);
      });
      QTest::mouseClick(f.BitBtnCreer, Qt::LeftButton);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    std::vector<std::string> attentes;
    {
      const test::TTextesAttenteNotes notes(attentes);
      TFormAsListeEmprunt liste;
      liste.AfficherFeuille();
    }
    const std::vector<std::string> e = LignesRequete(
        "SELECT ECRITURE.ECR_CODE, ECR_REF, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
        "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE ORDER BY ECRITURE.ECR_CODE, CPT_CODE",
        "DB_D_COMPTA");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NE(e[0].find("|ORI_REMP_03_2024|167000|0|100"), std::string::npos) << e[0];
    EXPECT_NE(e[1].find("|ORI_REMP_03_2024|661100|100|0"), std::string::npos) << e[1];
    std::vector<std::string> miseAJour;
    for (const std::string& a : attentes)
      if (a.find("Mise à jour des écritures.") != std::string::npos) miseAJour.push_back(a.substr(a.find("Mise à jour")));
    if (passage == 1) {
      EXPECT_NE(e, premiers);
      EXPECT_EQ(miseAJour, std::vector<std::string>{"Mise à jour des écritures. " + premiers[0].substr(0, premiers[0].find('|'))});
    } else {
      EXPECT_TRUE(miseAJour.empty());
    }
    premiers = e;
  }
}

// A value typed in the schedule is kept and carried down the following lines with the cascade, on that line only
// without it; a text that is no number changes nothing; "&Calculer" builds the schedule again.
TEST_P(FenetresEmprunts, TableauModifieEnCascade) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("UPDATE EMPRUNT SET EMP_MT_NOMINAL = 12000, EMP_MT_DEBLOC = 12000, EMP_DATE_PREM_VERS = %s, EMP_DUREE = 12, "
             "EMP_JOUR_ECH = 1, EMP_TX_INT = 6, EMP_MODE_CALC = 0, EMP_PERIODICITE = 0",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 2, 1))));
  // The loan list print and the loan sheet write the rates with the decimal comma.
  const TEditionTableau liste = ListeDesEmprunts("A", "A", false);
  ASSERT_EQ(liste.Lignes.size(), 1u);
  EXPECT_EQ(liste.Lignes[0][5], "6,0000");
  bool tauxFiche = false;
  for (const std::vector<std::string>& l : CaracteristiquesEmprunts("A", "A").Lignes)
    if (!l.empty() && l[0] == "Intérêts") tauxFiche = l.size() > 1 && l[1].rfind("6,0000 / ", 0) == 0;
  EXPECT_TRUE(tauxFiche);
  // No schedule stored: the window builds it.
  Rev("DELETE FROM AMORTISSEMENT");
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  bool vue = false;
  test::QuandModalDe<TFormAsTableauAmortissement>([&](TFormAsTableauAmortissement& t) {
    vue = true;
    QTableWidget& g = *t.DBGridAmort;
    const auto texte = [&g](int R, int C) { return g.item(R, C)->text().toStdString(); };
    int premiere = -1;
    for (int r = 0; r < g.rowCount() && premiere < 0; ++r)
      if (texte(r, TFormAsTableauAmortissement::colNumero) == "1") premiere = r;
    ASSERT_GE(premiere, 0);
    ASSERT_EQ(g.rowCount(), premiere + 12);
    EXPECT_EQ(texte(premiere, TFormAsTableauAmortissement::colTxInt), "0,5000");
    // No insurance, no other element: their zeros are drawn as nothing.
    for (int c : {TFormAsTableauAmortissement::colTxAssur, TFormAsTableauAmortissement::colMtAssur,
                  TFormAsTableauAmortissement::colAutre})
      EXPECT_EQ(texte(premiere, c), "") << c;
    EXPECT_EQ(t.LabelsTotaux[7]->text().toStdString(), "12 000,00");
    EXPECT_FALSE(g.item(premiere, TFormAsTableauAmortissement::colDate)->flags() & Qt::ItemIsEditable);

    // With the cascade: from line 6 on, at 1 % a month.
    const int six = premiere + 5;
    g.item(six, TFormAsTableauAmortissement::colTxInt)->setText("1.00");
    for (int r : {six, six + 1, premiere + 11}) EXPECT_EQ(texte(r, TFormAsTableauAmortissement::colTxInt), "1,0000") << r;
    EXPECT_EQ(texte(six - 1, TFormAsTableauAmortissement::colTxInt), "0,5000");
    EXPECT_TRUE(g.item(six + 1, TFormAsTableauAmortissement::colTxInt)->font().bold());
    // A letter e and a second separator are refused.
    for (const char* refuse : {"1e1", "1,2,5", "abc"}) {
      g.item(six, TFormAsTableauAmortissement::colTxInt)->setText(refuse);
      EXPECT_EQ(texte(six, TFormAsTableauAmortissement::colTxInt), "1,0000") << refuse;
    }
    // Typed in its cell, a letter is refused at the key: the cell never shows what it does not store.
    g.editItem(g.item(premiere + 4, TFormAsTableauAmortissement::colTxInt));
    auto* editeur = g.viewport()->findChild<QLineEdit*>("EditValeurTableau");
    ASSERT_NE(editeur, nullptr);
    editeur->selectAll();
    QTest::keyClicks(editeur, "0x,7");
    EXPECT_EQ(editeur->text(), "0,7");
    QTest::keyClick(editeur, Qt::Key_Escape);
    QApplication::processEvents();
    // Without it: line 3's rate alone, typed with the decimal comma.
    t.CheckBoxCascade->setChecked(false);
    g.item(premiere + 2, TFormAsTableauAmortissement::colTxInt)->setText("0,25");
    EXPECT_EQ(texte(premiere + 2, TFormAsTableauAmortissement::colTxInt), "0,2500");
    EXPECT_EQ(texte(premiere + 3, TFormAsTableauAmortissement::colTxInt), "0,5000");

    // The menu puts the loan's own periodic rate back on line 3; it is offered on rate cells only.
    g.setCurrentCell(premiere + 2, TFormAsTableauAmortissement::colMtInt);
    t.PreparerMenu();
    EXPECT_FALSE(t.MenuItemAppliquerTauxInterets->isEnabled());
    g.setCurrentCell(premiere + 2, TFormAsTableauAmortissement::colTxInt);
    t.PreparerMenu();
    ASSERT_TRUE(t.MenuItemAppliquerTauxInterets->isEnabled());
    EXPECT_FALSE(t.MenuItemAppliquerTauxEnCours->isVisible());
    t.MenuItemAppliquerTauxInterets->trigger();
    EXPECT_EQ(texte(premiere + 2, TFormAsTableauAmortissement::colTxInt), "0,5000");
    // The rate in force carried down with the cascade.
    t.CheckBoxCascade->setChecked(true);
    g.setCurrentCell(six, TFormAsTableauAmortissement::colTxInt);
    t.PreparerMenu();
    EXPECT_EQ(t.MenuItemAppliquerTauxEnCours->text(), "Appliquer le taux en cours (1,0000)");
    // A rate typed shows the line's capital and remaining due in bold; the first line of the schedule is
    // underlined from above, the second is not.
    EXPECT_TRUE(g.item(six, TFormAsTableauAmortissement::colCapital)->font().bold());
    EXPECT_TRUE(g.item(six, TFormAsTableauAmortissement::colRestantDu)->font().bold());
    EXPECT_FALSE(g.item(six, TFormAsTableauAmortissement::colAutre)->font().bold());
    EXPECT_TRUE(g.item(0, TFormAsTableauAmortissement::colTxInt)->data(Qt::UserRole + 1).toBool());
    EXPECT_FALSE(g.item(premiere + 1, TFormAsTableauAmortissement::colTxInt)->data(Qt::UserRole + 1).toBool());
    // Enter goes on to the next value, from the commission to the next line's payment.
    g.setFocus();
    g.setCurrentCell(six, TFormAsTableauAmortissement::colEcheance);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(g.currentColumn(), TFormAsTableauAmortissement::colTxInt);
    g.setCurrentCell(six, TFormAsTableauAmortissement::colMtCom);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(g.currentRow(), six + 1);
    EXPECT_EQ(g.currentColumn(), TFormAsTableauAmortissement::colEcheance);
    // A last payment far from the others (as an older schedule may hold it): leaving asks, No stays.
    Rev("UPDATE AMORTISSEMENT SET AM_MT_ECHEANCE = AM_MT_ECHEANCE / 3 WHERE AM_NUMERO = 12");
    t.Charger();
    Reponses->Messages.clear();
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(t.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Attention, la dernière échéance du tableau d'amortissement est "
                                                           "anormale.\r\nÊtes-vous sûr de vouloir sortir du tableau ?"});
    // "&Calculer" asks first: No changes nothing; Yes builds the schedule again, every value typed lost.
    Reponses->Messages.clear();
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(t.BitBtnCalculer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Attention le tableau d'amortissement va être calculé. \r\nToutes "
                                                           "les saisies manuelles faites sur ce tableau vont être "
                                                           "réinitialisées.\r\nVoulez-vous continuer ?"});
    EXPECT_EQ(texte(six, TFormAsTableauAmortissement::colTxInt), "1,0000");
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(t.BitBtnCalculer, Qt::LeftButton);
    EXPECT_EQ(texte(six, TFormAsTableauAmortissement::colTxInt), "0,5000");
    EXPECT_EQ(texte(premiere + 2, TFormAsTableauAmortissement::colTxInt), "0,5000");
    EXPECT_FALSE(g.item(six + 1, TFormAsTableauAmortissement::colTxInt)->font().bold());
    EXPECT_FALSE(g.item(six, TFormAsTableauAmortissement::colCapital)->font().bold());
    // An interest above the payment leaves a negative capital: the window cannot be left, by any way.
    g.item(premiere + 2, TFormAsTableauAmortissement::colMtInt)->setText("5000");
    Reponses->Messages.clear();
    QTest::mouseClick(t.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(t.isVisible());
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_TRUE(t.isVisible());
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages[0], "Attention à votre saisie !\r\nIl ne peut y avoir de ligne avec un capital remboursé négatif !");
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(t.BitBtnCalculer, Qt::LeftButton);
    QTest::mouseClick(t.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(t.isVisible());
  });
  TFormAsTableauAmortissement t;
  t.AfficherFeuille(e, false);
  EXPECT_TRUE(vue);
}

// A drawdown date typed digit by digit in its cell: the dd/mm/yyyy mask puts the slashes, the row is stored.
TEST_P(FenetresEmprunts, DateDeDeblocageTapeeChiffreParChiffre) {
  ASSERT_TRUE(Ouvert());
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  test::QuandModalDe<TFormAsDeblocageMultiple>([](TFormAsDeblocageMultiple& f) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    const int r = f.DBAdvGrid->rowCount() - 1;
    f.DBAdvGrid->editItem(f.DBAdvGrid->item(r, TFormAsDeblocageMultiple::colDate));
    auto* editeur = f.DBAdvGrid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    editeur->home(false);
    QTest::keyClicks(editeur, "01032024");
    QTest::keyClick(editeur, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.DBAdvGrid->item(0, TFormAsDeblocageMultiple::colDate)->text(), "01/03/2024");
    // A "." typed in the amount becomes the decimal comma.
    f.DBAdvGrid->setCurrentCell(0, TFormAsDeblocageMultiple::colMontant);
    f.DBAdvGrid->editItem(f.DBAdvGrid->item(0, TFormAsDeblocageMultiple::colMontant));
    auto* montant = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(montant, nullptr);
    montant->selectAll();
    QTest::keyClicks(montant, "2500.5");
    EXPECT_EQ(montant->text().toStdString(), "2500,5");
    QTest::keyClick(montant, Qt::Key_Return);
    QApplication::processEvents();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDeblocageMultiple d;
  d.AfficherFeuille(taDeblocage, e);
  EXPECT_EQ(Rv("SELECT DEB_MT FROM DEBLOCAGE WHERE EMP_NUMERO = \"A\""), std::vector<std::string>{"2500,5"});
}

// "&Ajouter" by its key: the new row's date and amount typed at once on the keyboard, as a user goes on.
TEST_P(FenetresEmprunts, AjouterPuisSaisieAuClavier) {
  ASSERT_TRUE(Ouvert());
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  test::QuandModalDe<TFormAsDeblocageMultiple>([](TFormAsDeblocageMultiple& f) {
    ASSERT_TRUE(test::DonnerFocus(f.BitBtnFermer));
    QTest::keyClick(&f, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.DBAdvGrid->rowCount() == 1; }, 5000));
    EXPECT_EQ(f.DBAdvGrid->currentColumn(), TFormAsDeblocageMultiple::colDate);
    ASSERT_TRUE(test::AttendreFocus(f.DBAdvGrid));
    QTest::keyClick(f.DBAdvGrid, Qt::Key_F2);
    QWidget* date = QApplication::focusWidget();
    ASSERT_NE(date, nullptr);
    QTest::keyClicks(date, "01032024");
    QTest::keyClick(date, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "1500.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.LabelMonnaieTotal->text().toStdString(), "1 500,50");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDeblocageMultiple d;
  d.AfficherFeuille(taDeblocage, e);
  EXPECT_EQ(Rv("SELECT DEB_MT FROM DEBLOCAGE WHERE EMP_NUMERO = \"A\""), std::vector<std::string>{"1500,5"});
}

// The window closed from its title bar while an amount is being typed: the amount typed is stored.
TEST_P(FenetresEmprunts, FermetureAvecMontantEnCoursDeSaisie) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (1, \"A\", %s, 6000)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 1)).c_str()));
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  test::QuandModalDe<TFormAsDeblocageMultiple>([](TFormAsDeblocageMultiple& f) {
    f.DBAdvGrid->setCurrentCell(0, TFormAsDeblocageMultiple::colMontant);
    ASSERT_TRUE(test::DonnerFocus(f.DBAdvGrid));
    QTest::keyClick(f.DBAdvGrid, Qt::Key_F2);
    auto* montant = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(montant, nullptr);
    montant->selectAll();
    QTest::keyClicks(montant, "7000");
    f.close();
  });
  TFormAsDeblocageMultiple d;
  d.AfficherFeuille(taDeblocage, e);
  EXPECT_EQ(Rv("SELECT DEB_MT FROM DEBLOCAGE WHERE EMP_NUMERO = \"A\""), std::vector<std::string>{"7000"});
}

// A loan kept in francs: its drawdowns printed in the dossier's euros, its total the sum of the amounts shown; a range
// without any drawdown prints nothing.
TEST_P(FenetresEmprunts, DeblocagesEnFrancsConvertis) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_OBJET) VALUES (\"F\", \"F\", 100000, \"Four\")");
  for (const auto& [code, mois, montant] : {std::tuple{1, 3, 1000}, {2, 4, 2000}})
    Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (%d, \"F\", %s, %d)", code,
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, mois, 1)).c_str(), montant));
  const TEditionTableau edition = EtatDeblocagesEmprunts("F", "F", taDeblocage);
  EXPECT_EQ(edition.Lignes, (std::vector<std::vector<std::string>>{
                                {"01/03/2024", "152,45"}, {"01/04/2024", "304,90"}, {"Total", "457,35"}}));
  EXPECT_EQ(edition.Titre, "Déblocages multiples");
  EXPECT_EQ(edition.EnTetes.back(), "Exprimé en euros");
  EXPECT_FALSE(ImprimerEtatEmprunt(nullptr, eeDeblocageMultiple, "A", "A"));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

// Drawdowns of A (10 000 from 1/1/2024): a row with 0 is dropped, a date taken refused, a sum above the nominal
// or a date before the initial drawdown keeps the window open; a repayment may share the date of another loan's.
TEST_P(FenetresEmprunts, DeblocagesEtRemboursements) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("INSERT INTO REMBOURSEMENT (REM_CODE, EMP_NUMERO, REM_DATE, REM_MT, REM_OPTION) VALUES (1, \"B\", %s, 50, 0)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 1))));
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  const auto saisir = [](TFormAsDeblocageMultiple& f, const char* Date, const char* Montant) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    const int r = f.DBAdvGrid->rowCount() - 1;
    f.DBAdvGrid->item(r, TFormAsDeblocageMultiple::colDate)->setText(Date);
    f.DBAdvGrid->item(r, TFormAsDeblocageMultiple::colMontant)->setText(Montant);
  };
  bool vue = false;
  test::QuandModalDe<TFormAsDeblocageMultiple>([&](TFormAsDeblocageMultiple& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Déblocages multiples"));
    EXPECT_TRUE(f.DBAdvGrid->isColumnHidden(TFormAsDeblocageMultiple::colOption));
    saisir(f, "01/03/2024", "0");
    saisir(f, "01/03/2024", "6000");
    EXPECT_EQ(f.DBAdvGrid->rowCount(), 1);
    saisir(f, "01/03/2024", "100");
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Cette date existe déjà. Vous ne pouvez pas l'ajouter !"});
    EXPECT_EQ(f.DBAdvGrid->rowCount(), 1);
    saisir(f, "01/04/2024", "5000,50");
    EXPECT_EQ(f.LabelMonnaieTotal->text().toStdString(), "11 000,50");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "La somme des déblocages multiples ne doit pas être supérieure au montant nominal.");
    f.DBAdvGrid->item(1, TFormAsDeblocageMultiple::colMontant)->setText("4000");
    f.DBAdvGrid->item(0, TFormAsDeblocageMultiple::colDate)->setText("31/12/2023");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(),
              "Les dates des déblocages multiples ne doivent pas être antérieures à la date de déblocage initial.");
    f.DBAdvGrid->item(0, TFormAsDeblocageMultiple::colDate)->setText("01/03/2024");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  TFormAsDeblocageMultiple d;
  d.AfficherFeuille(taDeblocage, e);
  EXPECT_TRUE(vue);
  EXPECT_EQ(Rv("SELECT DEB_MT FROM DEBLOCAGE WHERE EMP_NUMERO = \"A\" ORDER BY DEB_DATE"),
            (std::vector<std::string>{"6000", "4000"}));
  // Their print: the loan's group, its rows and total.
  const TEditionTableau edition = EtatDeblocagesEmprunts("A", "A", taDeblocage);
  ASSERT_EQ(edition.GroupesLignes.size(), 1u);
  EXPECT_EQ(edition.GroupesLignes[0].EnTete[0], "Emprunt A - Camion");
  EXPECT_EQ(edition.Lignes, (std::vector<std::vector<std::string>>{
                                {"01/03/2024", "6 000,00"}, {"01/04/2024", "4 000,00"}, {"Total", "10 000,00"}}));

  vue = false;
  test::QuandModalDe<TFormAsDeblocageMultiple>([&](TFormAsDeblocageMultiple& f) {
    vue = true;
    EXPECT_FALSE(f.DBAdvGrid->isColumnHidden(TFormAsDeblocageMultiple::colOption));
    saisir(f, "01/03/2024", "500");
    ASSERT_EQ(f.DBAdvGrid->rowCount(), 1);
    auto* option = qobject_cast<QComboBox*>(f.DBAdvGrid->cellWidget(0, TFormAsDeblocageMultiple::colOption));
    ASSERT_NE(option, nullptr);
    option->setCurrentIndex(2);
    // "&Edition": this loan's repayments previewed.
    std::string titre;
    test::QuandModalDe<TFormPrevisuGen>([&titre](TFormPrevisuGen& p) {
      if (p.QuickRepActif()) titre = p.QuickRepActif()->ReportTitle;
      p.reject();
    });
    QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
    EXPECT_EQ(titre, "Remboursements anticipés");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDeblocageMultiple r;
  r.AfficherFeuille(taRemboursement, e);
  EXPECT_TRUE(vue);
  EXPECT_EQ(Rv("SELECT EMP_NUMERO, REM_MT, REM_OPTION FROM REMBOURSEMENT ORDER BY EMP_NUMERO"),
            (std::vector<std::string>{"A|500|2", "B|50|0"}));
}

// The number of suspended payments typed in its spin editor: a letter is refused at the key, the row is stored.
TEST_P(FenetresEmprunts, NombreDEcheancesSuspenduesTape) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("UPDATE EMPRUNT SET EMP_DATE_PREM_VERS = %s, EMP_PERIODICITE = 0",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 2, 1))));
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  test::QuandModalDe<TFormAsSuspensEcheance>([](TFormAsSuspensEcheance& f) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    QTableWidget& g = *f.DBAdvGridSuspension;
    const int r = g.rowCount() - 1;
    auto* mois = qobject_cast<QComboBox*>(g.cellWidget(r, TFormAsSuspensEcheance::colMois));
    mois->setCurrentIndex(mois->findText("04"));
    g.editItem(g.item(r, TFormAsSuspensEcheance::colNombre));
    auto* nombre = g.viewport()->findChild<QSpinBox*>();
    ASSERT_NE(nombre, nullptr);
    nombre->selectAll();
    QTest::keyClicks(nombre, "x2");
    QTest::keyClick(nombre, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.item(0, TFormAsSuspensEcheance::colNombre)->text(), "2");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsSuspensEcheance s;
  s.AfficherFeuille(e);
  EXPECT_EQ(Rv("SELECT SUS_MOIS, SUS_NB_ECH FROM SUSPENSION WHERE EMP_NUMERO = \"A\""), std::vector<std::string>{"04|2"});
}

// The suspensions window closed from its title bar while the number is being typed: the row is stored with it.
TEST_P(FenetresEmprunts, SuspensionFermeeEnCoursDeSaisie) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("UPDATE EMPRUNT SET EMP_DATE_PREM_VERS = %s, EMP_PERIODICITE = 0",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 2, 1)).c_str()));
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  test::QuandModalDe<TFormAsSuspensEcheance>([](TFormAsSuspensEcheance& f) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    QTableWidget& g = *f.DBAdvGridSuspension;
    const int r = g.rowCount() - 1;
    auto* mois = qobject_cast<QComboBox*>(g.cellWidget(r, TFormAsSuspensEcheance::colMois));
    mois->setCurrentIndex(mois->findText("04"));
    g.editItem(g.item(r, TFormAsSuspensEcheance::colNombre));
    auto* nombre = g.viewport()->findChild<QSpinBox*>();
    ASSERT_NE(nombre, nullptr);
    nombre->selectAll();
    QTest::keyClicks(nombre, "2");
    f.close();
  });
  TFormAsSuspensEcheance s;
  s.AfficherFeuille(e);
  EXPECT_EQ(Rv("SELECT SUS_MOIS, SUS_NB_ECH FROM SUSPENSION WHERE EMP_NUMERO = \"A\""), std::vector<std::string>{"04|2"});
}

// "&Edition" by its key while the number is being typed: the button takes the focus as a click would, so the row is
// posted before the print reads the loan's suspensions.
TEST_P(FenetresEmprunts, SuspensionImprimeeAuClavierEnCoursDeSaisie) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("UPDATE EMPRUNT SET EMP_DATE_PREM_VERS = %s, EMP_PERIODICITE = 0",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 2, 1)).c_str()));
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  std::string titre;
  test::QuandModalDe<TFormAsSuspensEcheance>([&titre](TFormAsSuspensEcheance& f) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    QTableWidget& g = *f.DBAdvGridSuspension;
    const int r = g.rowCount() - 1;
    auto* mois = qobject_cast<QComboBox*>(g.cellWidget(r, TFormAsSuspensEcheance::colMois));
    mois->setCurrentIndex(mois->findText("04"));
    g.setCurrentCell(r, TFormAsSuspensEcheance::colNombre);
    ASSERT_TRUE(test::DonnerFocus(&g));
    QTest::keyClick(&g, Qt::Key_F2);
    auto* nombre = g.viewport()->findChild<QSpinBox*>();
    ASSERT_NE(nombre, nullptr);
    ASSERT_TRUE(test::AttendreFocus(nombre));
    nombre->selectAll();
    QTest::keyClicks(nombre, "2");
    test::QuandModalDe<TFormPrevisuGen>([&titre](TFormPrevisuGen& p) {
      if (p.QuickRepActif()) titre = p.QuickRepActif()->ReportTitle;
      p.reject();
    });
    QTest::keyClick(&f, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&titre] { return !titre.empty(); }, 5000));
    EXPECT_EQ(f.focusWidget(), f.BitBtnEdition);
    EXPECT_EQ(g.rowCount(), 1);
    f.close();
  });
  TFormAsSuspensEcheance s;
  s.AfficherFeuille(e);
  EXPECT_EQ(titre, "Suspension d'échéances");
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages[0];
  EXPECT_EQ(Rv("SELECT SUS_MOIS, SUS_NB_ECH FROM SUSPENSION WHERE EMP_NUMERO = \"A\""), std::vector<std::string>{"04|2"});
}

// "&Ajouter" by its key: the new suspension's year is the current cell and the grid has the focus to type it.
TEST_P(FenetresEmprunts, SuspensionAjouteeAuClavier) {
  ASSERT_TRUE(Ouvert());
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  test::QuandModalDe<TFormAsSuspensEcheance>([](TFormAsSuspensEcheance& f) {
    ASSERT_TRUE(test::DonnerFocus(f.BitBtnFermer));
    const int avant = f.DBAdvGridSuspension->rowCount();
    QTest::keyClick(&f, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&f, avant] { return f.DBAdvGridSuspension->rowCount() == avant + 1; }, 5000));
    EXPECT_EQ(f.DBAdvGridSuspension->currentColumn(), TFormAsSuspensEcheance::colAnnee);
    EXPECT_TRUE(test::AttendreFocus(f.DBAdvGridSuspension));
    f.close();
  });
  TFormAsSuspensEcheance s;
  s.AfficherFeuille(e);
}

// A loan print read back from its PDF: the foot of the page carries the firm, the date and time of the print, the page.
TEST_P(FenetresEmprunts, PiedDesEditionsAvecDateEtHeure) {
  ASSERT_TRUE(Ouvert());
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  Rev("INSERT INTO SUSPENSION (SUS_CODE, EMP_NUMERO, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, SUS_COMMISSION, SUS_OPTION) "
      "VALUES (1, \"A\", 2024, \"04\", 2, TRUE, FALSE, 0)");
  TEditionTableau e = EtatSuspensionsEmprunts("A", "A");
  ASSERT_FALSE(e.Lignes.empty());
  const std::string pdf =
      (std::filesystem::temp_directory_path() / ("suspensions" + std::to_string(getpid()) + ".pdf")).string();
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(std::move(e));
  ExporterQuickRepPDF(*rapport, pdf);
  std::string texte;
  for (const std::string& page : test::PagesMotsPDF(pdf)) texte += page;
  std::filesystem::remove(pdf);
  ASSERT_NE(texte.find("Suspension de l'échéance"), std::string::npos) << texte;
  const std::string aujourdhui = DateToStr(std::trunc(Now()));
  std::stringstream lignes(texte);
  bool pied = false;
  for (std::string l; std::getline(lignes, l);)
    pied = pied || (l.find(aujourdhui + " - ") != std::string::npos && l.find("Page - 1") != std::string::npos);
  EXPECT_TRUE(pied) << texte;
}

// Suspensions of a monthly loan first paid on 1/2/2024: three payments from March; May overlaps, an enclosing one
// too; June does not; one in the month of the first payment keeps the window open.
TEST_P(FenetresEmprunts, SuspensionsDuPret) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("UPDATE EMPRUNT SET EMP_DATE_PREM_VERS = %s, EMP_PERIODICITE = 0",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 2, 1))));
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  const auto saisir = [](TFormAsSuspensEcheance& f, const char* Mois, const char* Nombre) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    QTableWidget& g = *f.DBAdvGridSuspension;
    const int r = g.rowCount() - 1;
    EXPECT_EQ(g.item(r, TFormAsSuspensEcheance::colAnnee)->text(), "2024");
    auto* mois = qobject_cast<QComboBox*>(g.cellWidget(r, TFormAsSuspensEcheance::colMois));
    mois->setCurrentIndex(mois->findText(Mois));
    g.item(r, TFormAsSuspensEcheance::colNombre)->setText(Nombre);
  };
  bool vue = false;
  test::QuandModalDe<TFormAsSuspensEcheance>([&](TFormAsSuspensEcheance& f) {
    vue = true;
    saisir(f, "03", "3");
    saisir(f, "05", "1");
    saisir(f, "02", "6");
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>(2, "La suspension est sur une période déjà suspendue !"));
    saisir(f, "06", "1");
    saisir(f, "07", "0");
    saisir(f, "02", "1");
    EXPECT_EQ(f.DBAdvGridSuspension->rowCount(), 3);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(),
              "Les dates des suspensions d'échéances doivent être supérieures à la date du premier versement !");
    f.DBAdvGridSuspension->setCurrentCell(0, 0);
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  TFormAsSuspensEcheance d;
  d.AfficherFeuille(e);
  EXPECT_TRUE(vue);
  EXPECT_EQ(Rv("SELECT SUS_ANNEE, SUS_MOIS, SUS_NB_ECH FROM SUSPENSION ORDER BY SUS_MOIS"),
            (std::vector<std::string>{"2024|03|3", "2024|06|1"}));
  EXPECT_EQ(EtatSuspensionsEmprunts("A", "A").Lignes,
            (std::vector<std::vector<std::string>>{{"03/2024", "3", "", "", "Suspension de l'échéance"},
                                                   {"06/2024", "1", "", "", "Suspension de l'échéance"}}));
}

// The batch: loans without first payment left out; none ticked refused; any wrong line lists every failure and
// writes nothing; then every suspension written and each schedule built.
TEST_P(FenetresEmprunts, SuspensionEnLot) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  for (const auto& [numero, premier, periodicite] :
       {std::tuple{"B", EncodeDate(2024, 11, 15), 1}, std::tuple{"C", EncodeDate(2024, 2, 1), 0}})
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_MT_DEBLOC, EMP_DATE_DEBLOC, "
               "EMP_DATE_PREM_VERS, EMP_DUREE, EMP_JOUR_ECH, EMP_PERIODICITE, EMP_MODE_CALC, EMP_TX_INT) VALUES (%s, "
               "\"E\", 12000, 12000, %s, %s, 12, %d, %d, 0, 6)",
               l.Texte(numero), l.LaDate(EncodeDate(2024, 1, 1)), l.LaDate(premier), periodicite == 1 ? 15 : 1, periodicite));
  std::vector<std::string> erreurs;
  TFormIntErreurs::DefinirFenetre([&erreurs](TFormIntErreurs& f) {
    erreurs.assign(f.Liste().Lignes().begin(), f.Liste().Lignes().end());
    return static_cast<int>(mrOk);
  });
  bool vue = false;
  test::QuandModalDe<TFormAsSuspensLotEmprunt>([&](TFormAsSuspensLotEmprunt& f) {
    vue = true;
    ASSERT_EQ(f.GrilleEmprunts->rowCount(), 2);
    EXPECT_EQ(f.GrilleEmprunts->item(0, 0)->text(), "B");
    QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous devez au minimum choisir un emprunt !"});
    EXPECT_EQ(f.Pages->currentIndex(), 0);
    QTest::mouseClick(f.BitBtnToutSelectionner, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
    ASSERT_EQ(f.Pages->currentIndex(), 1);
    QTableWidget& g = *f.GrilleSuspensions;
    auto* moisB = qobject_cast<QComboBox*>(g.cellWidget(0, TFormAsSuspensLotEmprunt::colMois));
    QStringList offerts;
    for (int i = 0; i < moisB->count(); ++i) offerts << moisB->itemText(i);
    EXPECT_EQ(offerts, (QStringList{"", "02", "05", "08", "11"}));
    // The year and the number of payments are typed in their editors, digits only.
    g.editItem(g.item(0, TFormAsSuspensLotEmprunt::colAnnee));
    auto* annee = g.viewport()->findChild<QLineEdit*>("EditAnnee");
    ASSERT_NE(annee, nullptr);
    QTest::keyClicks(annee, "2x025");
    QTest::keyClick(annee, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.item(0, TFormAsSuspensLotEmprunt::colAnnee)->text(), "2025");
    g.editItem(g.item(0, TFormAsSuspensLotEmprunt::colNombre));
    auto* nombre = g.viewport()->findChild<QSpinBox*>();
    ASSERT_NE(nombre, nullptr);
    nombre->selectAll();
    QTest::keyClicks(nombre, "x2");
    QTest::keyClick(nombre, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g.item(0, TFormAsSuspensLotEmprunt::colNombre)->text(), "2");
    moisB->setCurrentIndex(moisB->findText("02"));
    auto* moisC = qobject_cast<QComboBox*>(g.cellWidget(1, TFormAsSuspensLotEmprunt::colMois));
    g.item(1, TFormAsSuspensLotEmprunt::colAnnee)->setText("2024");
    moisC->setCurrentIndex(moisC->findText("02"));
    QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
    EXPECT_EQ(erreurs, std::vector<std::string>{"Emprunt N° C : La date de suspension doit être supérieure à la date du "
                                                "premier versement."});
    EXPECT_EQ(Rv("SELECT COUNT(*) FROM SUSPENSION"), std::vector<std::string>{"0"});
    moisC->setCurrentIndex(moisC->findText("04"));
    QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  TFormAsSuspensLotEmprunt s;
  s.AfficherFeuille();
  TFormIntErreurs::DefinirFenetre({});
  EXPECT_TRUE(vue);
  EXPECT_EQ(Rv("SELECT EMP_NUMERO, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH FROM SUSPENSION ORDER BY EMP_NUMERO"),
            (std::vector<std::string>{"B|2025|02|2", "C|2024|04|1"}));
  // C's schedule built again: its April 2024 payment repays no capital.
  TEmprunt c;
  c.SetNumeroEmprunt("C");
  c.Tableau().ChargerTout();
  bool avril = false;
  for (int32_t i = 0; i < c.Tableau().Liste().Count(); ++i)
    if (c.Tableau().Liste()[i].Am_Date == EncodeDate(2024, 4, 1)) {
      avril = true;
      EXPECT_EQ(c.Tableau().Liste()[i].Am_Mt_Capital_Remb, Currency());
    }
  EXPECT_TRUE(avril);
}

// "Rapprochement...": the month's due date held pending (nothing written) and reconciled under its title; the
// drawdowns to deduct by loan account and period: the exercise's, the previous exercises', the next one's.
TEST_P(FenetresEmprunts, RapprochementDesEcheances) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  Rev("UPDATE EMPRUNT SET EMP_MT_DEBLOC = 10000");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_FIN_EX1").SetAsDateTime(EncodeDate(2023, 12, 31));
  p.Post();
  for (const auto& [code, date, montant] : {std::tuple{1, EncodeDate(2023, 6, 1), 300}, std::tuple{2, EncodeDate(2025, 3, 1), 500},
                                            std::tuple{3, EncodeDate(2026, 3, 1), 700}})
    Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (%d, 'A', %s, %d)", code, l.LaDate(date),
               montant));
  TCleValeur n, nmx, np1;
  CalculerDeblocagesBalance(n, nmx, np1);
  EXPECT_EQ(n.ValeurCleCurrency("164100"), Currency::DepuisEntier(10000));
  EXPECT_EQ(nmx.ValeurCleCurrency("164100"), Currency::DepuisEntier(300));
  EXPECT_EQ(np1.ValeurCleCurrency("164100"), Currency::DepuisEntier(500));

  std::string titre;
  std::vector<std::string> comptes;
  AfficherRapprochementBalance = [&](TRapprochementBalance& R, TNiveauRapprochementOri) {
    titre = R.Titre;
    R.Charger();
    for (const TLigneRapprochementBalance& b : R.Lignes())
      if (b.OriSoldeN != Currency()) comptes.push_back(b.Compte + "|" + CurrToStr(b.OriSoldeN));
  };
  test::QuandModalDe<TFormAsListeEmprunt>([](TFormAsListeEmprunt& f) {
    ASSERT_TRUE(f.BitBtnRapprochement->isEnabled());
    QTest::mouseClick(f.BitBtnRapprochement, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsListeEmprunt liste;
  liste.AfficherFeuille();
  EXPECT_EQ(titre, "Rapprochement comptabilité/emprunts");
  // The balance level holds the balance-sheet account of the pending entry.
  EXPECT_EQ(comptes, std::vector<std::string>{"167000|-100"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"0"});
}

// With analytic accounting the loan's sections are typed on the form: a chain that does not exist keeps the form
// open, nothing saved; a right one is stored with the loan.
TEST_P(FenetresEmprunts, AnalytiqueDuPret) {
  ASSERT_TRUE(Ouvert());
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_NIV_ANA").SetAsInteger(2);
  p.FieldByName("PAR_ANA_NON_HIERARCHIQUE").SetAsBoolean(false);
  p.Post();
  for (const char* s : {"('A', '', '', 'Centre A')", "('A', 'B', '', 'Atelier B')"})
    Compta(std::string("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ") + s);
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableSECTION_ANA()});
  bool vue = false;
  test::QuandModalDe<TFormAsEmprunt>([&](TFormAsEmprunt& f) {
    vue = true;
    ASSERT_FALSE(f.GroupBoxAnalytique->isHidden());
    TFrameSaisieAnaOri& a = *f.FrameAnalytique;
    a.EditSEC[0]->setText("A");
    a.EditSEC[1]->setText("X");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "Saisie analytique incorrecte !");
    EXPECT_EQ(Rv("SELECT SEC_N1 FROM EMPRUNT"), std::vector<std::string>{""});
    a.EditSEC[0]->setText("A");
    a.EditSEC[1]->setText("B");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  TFormAsEmprunt f;
  EXPECT_EQ(f.AfficherFeuille("A"), "A");
  EXPECT_TRUE(vue);
  EXPECT_EQ(Rv("SELECT SEC_N1, SEC_N2, CR_CODE FROM EMPRUNT"), std::vector<std::string>{"A|B|"});
}

// The navigator and "&Chercher..." move through the dossier's loans; leaving one saves it, and a loan whose
// schedule cannot be built yet stays shown until it can, then its schedule is built on the way out.
// The loan's document button ("REMP"), shown when the store is allowed: the loan's criteria and account before its
// menu; a document linked, then one pasted from the store, stored at once; the link taken away after the question
// (kept on No); moving to another loan shows its own document.
TEST_P(FenetresEmprunts, DocumentDuPret) {
  ASSERT_TRUE(Ouvert());
  {
    TFormAsEmprunt sans;
    EXPECT_FALSE(sans.BoutonGED->isVisibleTo(&sans));
  }
  Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_DATE_DEBLOC, EMP_QUAL_PRET, EMP_DAA_ID) "
             "VALUES (\"B\", \"164100\", \"E\", 500, %s, 0, 7)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 1, 1))));
  Rev(Format("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_TYPE, AM_DATE, AM_MT_ECHEANCE, AM_MT_INT) "
             "VALUES (2, \"B\", 1, 0, %s, 100, 10)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 5))));
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  DefinirServicesDocumentsGED(ged);
  struct TRetour {
    ~TRetour() {
      DefinirServicesDocumentsGED({});
      KELPressePapier::DefinirTexte("");
    }
  } retour;
  const auto liens = [] { return Rv("SELECT EMP_NUMERO, EMP_DAA_ID FROM EMPRUNT ORDER BY EMP_NUMERO"); };
  bool vue = false;
  test::QuandModalDe<TFormAsEmprunt>([&](TFormAsEmprunt& f) {
    vue = true;
    ASSERT_TRUE(f.BoutonGED->isVisible());
    EXPECT_EQ(f.BoutonGED->FctCode, "REMP");
    EXPECT_EQ(f.BoutonGED->DaaId(), -1);
    f.BoutonGED->PopupMenuGEDPopup();
    EXPECT_EQ(f.BoutonGED->Criteres, FormaterCriteresGED("DAZ-Emprunt", "A"));
    EXPECT_EQ(f.BoutonGED->Compte, "164100");
    EXPECT_FALSE(f.BoutonGED->MenuItemOuvrirDoc->isVisible() && f.BoutonGED->MenuItemOuvrirDoc->isEnabled());
    f.BoutonGED->SurApresLierDoc(12);
    EXPECT_EQ(liens(), (std::vector<std::string>{"A|12", "B|7"}));
    KELPressePapier::DefinirTexte("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML><ACTION>COPIER"
                                  "<RETOUR>OK</RETOUR><DAA_ID>8</DAA_ID></ACTION>");
    f.BoutonGED->PopupMenuGEDPopup();
    f.BoutonGED->MenuItemCollerDoc->trigger();
    EXPECT_EQ(liens(), (std::vector<std::string>{"A|8", "B|7"}));
    EXPECT_EQ(f.BoutonGED->DaaId(), 8);
    Reponses->Reponses = {mrNo, mrYes};
    f.BoutonGED->PopupMenuGEDPopup();
    f.BoutonGED->MenuItemSupprimerLien->trigger();
    EXPECT_EQ(liens(), (std::vector<std::string>{"A|8", "B|7"}));
    f.BoutonGED->MenuItemSupprimerLien->trigger();
    EXPECT_EQ(liens(), (std::vector<std::string>{"A|-1", "B|7"}));
    EXPECT_EQ(f.BoutonGED->DaaId(), -1);
    EXPECT_EQ(Reponses->Messages, (std::vector<std::string>(2, "Etes-vous sûr de vouloir supprimer ce lien ?")));
    QTest::mouseClick(f.Navigateur->Bouton(TDBNavigator::nbNext), Qt::LeftButton);
    EXPECT_EQ(f.EditNumero->text(), "B");
    EXPECT_EQ(f.BoutonGED->DaaId(), 7);
    f.BoutonGED->PopupMenuGEDPopup();
    EXPECT_EQ(f.BoutonGED->Criteres, FormaterCriteresGED("DAZ-Emprunt", "B"));
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsEmprunt f;
  f.AfficherFeuille("A");
  EXPECT_TRUE(vue);
  EXPECT_EQ(liens(), (std::vector<std::string>{"A|-1", "B|7"}));
}

TEST_P(FenetresEmprunts, NavigationEntreLesEmprunts) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_MT_DEBLOC, EMP_DATE_DEBLOC, "
             "EMP_QUAL_PRET, EMP_NOM_PRET, EMP_OBJET, EMP_DAA_ID) VALUES (\"B\", \"164100\", \"E\", 5000, 5000, %s, 0, "
             "\"Caisse\", \"Four\", -1)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 1, 1))));
  const std::string refus = "Avant de valider veuillez vérifier le ou les points suivant :";
  const auto choisirA = [] {
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
      EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Sélection"));
      EXPECT_EQ(c.DataSetGrille()->RecordCount(), 2);
      c.DataSetGrille()->First();
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
  };
  bool vue = false, tableau = false;
  test::QuandModalDe<TFormAsEmprunt>([&](TFormAsEmprunt& f) {
    vue = true;
    EXPECT_EQ(f.BitBtnChercher->toolTip(), "Chercher un emprunt");
    EXPECT_FALSE(f.Navigateur->Bouton(TDBNavigator::nbInsert)->isVisibleTo(&f));
    f.EditObjet->setText("Camion neuf");
    QTest::mouseClick(f.Navigateur->Bouton(TDBNavigator::nbNext), Qt::LeftButton);
    EXPECT_EQ(f.EditNumero->text(), "B");
    EXPECT_EQ(f.EditObjet->text(), "Four");
    EXPECT_EQ(Rv("SELECT EMP_OBJET FROM EMPRUNT WHERE EMP_NUMERO = \"A\""), std::vector<std::string>{"Camion neuf"});
    EXPECT_TRUE(Reponses->Messages.empty());
    // B has no schedule and lacks what one needs: neither the navigator nor the chooser leaves it.
    QTest::mouseClick(f.Navigateur->Bouton(TDBNavigator::nbPrior), Qt::LeftButton);
    EXPECT_EQ(f.EditNumero->text(), "B");
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_EQ(Reponses->Messages[0].substr(0, refus.size()), refus);
    choisirA();
    QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
    EXPECT_EQ(f.EditNumero->text(), "B");
    EXPECT_EQ(Reponses->Messages.size(), 2u);
    // Completed, B leaves for the loan chosen, its schedule built first.
    f.EditTauxInt->SetMontant(Currency::DepuisEntier(5));
    f.EditDatePremVers->setText("01/02/2024");
    f.EditDuree->setText("12");
    f.EditJourEch->setText("1");
    test::QuandModalDe<TFormAsTableauAmortissement>([&tableau](TFormAsTableauAmortissement& t) {
      tableau = t.StaticTextContrat->text() == "B";
      QTest::mouseClick(t.BitBtnFermer, Qt::LeftButton);
    });
    choisirA();
    QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
    EXPECT_EQ(f.EditNumero->text(), "A");
    EXPECT_EQ(f.EditObjet->text(), "Camion neuf");
    EXPECT_EQ(Reponses->Messages.size(), 2u);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  TFormAsEmprunt f;
  EXPECT_EQ(f.AfficherFeuille("A"), "A");
  EXPECT_TRUE(vue);
  EXPECT_TRUE(tableau);
  EXPECT_EQ(Rv("SELECT EMP_DUREE, EMP_JOUR_ECH FROM EMPRUNT WHERE EMP_NUMERO = \"B\""), std::vector<std::string>{"12|1"});
  EXPECT_EQ(Rv("SELECT COUNT(*) FROM AMORTISSEMENT WHERE EMP_NUMERO = \"B\" AND AM_MT_ECHEANCE <> 0"),
            std::vector<std::string>{"12"});
}

// A double-click on a line carrying fees or a drawdown tells what its "Autre" is made of; an ordinary line
// shows nothing.
TEST_P(FenetresEmprunts, TableauAutresElements) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("UPDATE EMPRUNT SET EMP_MT_DEBLOC = 8000, EMP_DATE_PREM_VERS = %s, EMP_DUREE = 12, EMP_JOUR_ECH = 1, "
             "EMP_TX_INT = 6, EMP_MT_FRAIS = 150, EMP_FRAIS_PREM_ECHEANCE = TRUE, EMP_MODE_CALC = 0, EMP_PERIODICITE = 0, EMP_MT_VERS_CONST = 850",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 2, 1))));
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (1, \"A\", %s, 2000)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1))));
  TEmprunt e;
  e.SetNumeroEmprunt("A");
  e.Tableau().ChargerDeblocage();
  std::vector<std::string> textes;
  int ordinaires = 0;
  test::QuandModalDe<TFormAsTableauAmortissement>([&](TFormAsTableauAmortissement& t) {
    t.show();
    for (int r = 0; r < t.DBGridAmort->rowCount(); ++r) {
      const QString autre = t.DBGridAmort->item(r, TFormAsTableauAmortissement::colAutre)->text();
      const bool vide = autre.isEmpty() || autre == "0,00";
      if (vide && ordinaires > 0) continue;
      t.DBGridAmort->scrollToItem(t.DBGridAmort->item(r, 1));
      const QPoint p = t.DBGridAmort->visualItemRect(t.DBGridAmort->item(r, 1)).center();
      QTest::mouseDClick(t.DBGridAmort->viewport(), Qt::LeftButton, Qt::NoModifier, p);
      std::vector<TFormHintFenetre*> infos;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<TFormHintFenetre*>(w); h && h->isVisible()) infos.push_back(h);
      if (vide) {
        ++ordinaires;
        EXPECT_TRUE(infos.empty());
      } else {
        EXPECT_EQ(infos.size(), 1u);
        if (!infos.empty()) textes.push_back(infos[0]->MemoHint->toPlainText().toStdString());
      }
      for (TFormHintFenetre* h : infos) delete h;
    }
    QTest::mouseClick(t.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsTableauAmortissement t;
  t.AfficherFeuille(e, true);
  EXPECT_EQ(ordinaires, 1);
  EXPECT_EQ(textes, (std::vector<std::string>{"Les autres éléments sont constitués de : \n  - Frais de dossier : 150,00€.\n",
                                              "Les autres éléments sont constitués de : \n  - Déblocage multiple : 2 000,00€.\n"}));
}

// The cells' backgrounds: the date and the capital, other and remaining due columns, never typed, in grey, and so
// the payment of a constant-capital loan and the rate of a fixed insurance or commission; the other cells of a line
// carrying fees or a drawdown in green, of an ordinary line in the cells' own colour.
TEST_P(FenetresEmprunts, TableauCouleursDesCellules) {
  ASSERT_TRUE(Ouvert());
  using T = TFormAsTableauAmortissement;
  const QColor gris = CouleurQt(CouleurGrise()), vert = CouleurQt(CouleurVerte()),
               normal = CouleurQt(KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clWindow));
  struct TCas {
    const char* Reglage;
    std::vector<int> Grises;
  };
  for (const TCas& k :
       {TCas{"EMP_MODE_CALC = 0, EMP_MT_VERS_CONST = 850, EMP_MT_ASSUR_FIXE = 0, EMP_MT_COM = 0",
             {T::colDate, T::colCapital, T::colAutre, T::colRestantDu}},
        TCas{"EMP_MODE_CALC = 1, EMP_MT_ASSUR_FIXE = 5, EMP_MT_COM = 3",
             {T::colDate, T::colEcheance, T::colTxAssur, T::colTxCom, T::colCapital, T::colAutre, T::colRestantDu}}}) {
    Rev(Format("UPDATE EMPRUNT SET EMP_MT_DEBLOC = 8000, EMP_DATE_PREM_VERS = %s, EMP_DUREE = 12, EMP_JOUR_ECH = 1, "
               "EMP_TX_INT = 6, EMP_MT_FRAIS = 150, EMP_FRAIS_PREM_ECHEANCE = TRUE, EMP_PERIODICITE = 0, %s",
               KELValSQLJet::Instance().LaDate(EncodeDate(2024, 2, 1)), k.Reglage));
    Rev("DELETE FROM AMORTISSEMENT");
    TEmprunt e;
    e.SetNumeroEmprunt("A");
    std::vector<std::string> fonds;
    test::QuandModalDe<T>([&](T& t) {
      for (int r = 0; r < t.DBGridAmort->rowCount(); ++r) {
        const bool evenement = r == 1;  // the first payment carries the fees
        std::string ligne;
        for (int c = 0; c < T::NbColonnes; ++c) {
          const QColor fond = t.DBGridAmort->item(r, c)->background().color();
          const bool grise = std::find(k.Grises.begin(), k.Grises.end(), c) != k.Grises.end();
          if (fond != (grise ? gris : evenement ? vert : normal)) ligne += Format(" %d", c);
        }
        if (!ligne.empty()) fonds.push_back(Format("ligne %d :", r) + ligne);
      }
      QTest::mouseClick(t.BitBtnFermer, Qt::LeftButton);
    });
    T().AfficherFeuille(e, true);
    EXPECT_EQ(fonds, std::vector<std::string>{}) << k.Reglage;
  }
}

// A check that fails on the drawdowns or the early repayments sends the focus to the button that opens them.
TEST_P(FenetresEmprunts, DeblocagesEtRemboursementsTropEleves) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("UPDATE EMPRUNT SET EMP_MT_DEBLOC = 9000, EMP_DUREE = 12, EMP_JOUR_ECH = 5, EMP_DATE_PREM_VERS = %s",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 5))));
  Rev(Format("INSERT INTO DEBLOCAGE (DEB_CODE, EMP_NUMERO, DEB_DATE, DEB_MT) VALUES (1, \"A\", %s, 2000)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1))));
  std::vector<std::string> focus;
  const auto amortir = [&focus] {
    test::QuandModalDe<TFormAsEmprunt>([&focus](TFormAsEmprunt& f) {
      QTest::mouseClick(f.BitBtnAmortis, Qt::LeftButton);
      focus.push_back(f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    TFormAsEmprunt f;
    f.AfficherFeuille("A");
  };
  amortir();
  Rev("DELETE FROM DEBLOCAGE");
  Rev("INSERT INTO REMBOURSEMENT (REM_CODE, EMP_NUMERO, REM_DATE, REM_MT, REM_OPTION) VALUES (1, \"A\", " +
      KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1)) + ", 20000, 0)");
  amortir();
  ASSERT_GE(Reponses->Messages.size(), 2u);
  EXPECT_NE(Reponses->Messages[0].find("  - La somme des déblocages multiples et du déblocage initial ne doit pas être "
                                       "supérieure au montant nominal."),
            std::string::npos);
  EXPECT_NE(Reponses->Messages[1].find("  - La somme des remboursements anticipés ne doit pas être supérieure au montant "
                                       "emprunté."),
            std::string::npos);
  EXPECT_EQ(focus, (std::vector<std::string>{"BitBtnDeblocages", "BitBtnRemboursements"}));
}

// "&Editions" lists the prints in their order, each statement's item under its own text.
TEST_P(FenetresEmprunts, MenuDesEditionsDansSonOrdre) {
  ASSERT_TRUE(Ouvert());
  TFormAsListeEmprunt f;
  std::vector<std::string> textes;
  for (QAction* a : f.MenuEditions->actions()) textes.push_back(a->text().toStdString());
  EXPECT_EQ(textes, (std::vector<std::string>{"Etat des garanties",
                                              "Couru non échu (terme échu)",
                                              "Charges constatées d'avance (terme à échoir)",
                                              "Non couru non échu",
                                              "Mouvements de l'exercice",
                                              "Etat des échéances des emprunts",
                                              "Justification des intérêts des emprunts",
                                              "Justification des assurances sur emprunts",
                                              "Justification des commissions sur emprunts",
                                              "Etat prévisionnel des emprunts",
                                              "Récapitulatif B4 (intérêts et capital)",
                                              "Liste des emprunts (sans les comptes)",
                                              "Liste des emprunts (avec les comptes)",
                                              "Caractéristiques des emprunts",
                                              "Déblocages multiples",
                                              "Remboursements anticipés",
                                              "Suspensions d'échéances",
                                              "Tableau d'amortissement"}));
  ASSERT_EQ(f.ActionsEtats.size(), 12u);
  EXPECT_EQ(f.ActionsEtats[eeEtatGarantie]->text().toStdString(), "Etat des garanties");
  EXPECT_EQ(f.ActionsEtats[eeCouruNonEchu]->text().toStdString(), "Couru non échu (terme échu)");
}

KEL_INSTANCIER_MAGASINS(FenetresEmprunts);

struct TLigneSansCopie {
  std::string Numero;
};
// A list of the shared frame whose renumbering and copy leave no contract under the new number (a contract
// removed meanwhile): the list raises the error it is given, or stays where it is when it has none.
class TListeSansCopie : public TFormAsListeContratsDe<TLigneSansCopie> {
public:
  TListeSansCopie(const char* NonTrouveRenumerotation, const char* NonTrouveCopie)
      : TFormAsListeContratsDe({"ListeSansCopie", {"N°"}, {}, "&Ajouter", "&Modifier", "&Supprimer", "Modifier le numéro",
                                "Dupliquer", "CreditBail", "Ce numero existe déjà!", "AttenteModifier", "AttenteDupliquer",
                                [](const std::string& N) { return N == "C1"; }, [](const std::string&) {},
                                [](const std::string&, const std::string&) {}, [](const std::string&, const std::string&) {},
                                NonTrouveRenumerotation, NonTrouveCopie},
                               nullptr) {
    Rafraichir();
  }
  void Supprimer() override {}
  void Generer() override {}
  void Rapprocher() override {}

protected:
  void ChargerContrats() override { FLignes = {{"C1"}}; }
  std::vector<std::string> CellulesContrat(int Ligne) const override { return {NumeroContrat(Ligne)}; }
  void ActualiserBoutons() override {}
  std::string SaisirContrat(const std::string& Numero) override { return Numero; }
};

TEST(ListeContrats, NouveauNumeroIntrouvableApresRenumerotationOuCopie) {
  auto reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  {
    TListeSansCopie f("Impossible de trouver le numéro du bien !", "Impossible de trouver le bien !");
    f.DemanderNumero = [](const std::string&, std::string& N) {
      N = "C2";
      return true;
    };
    f.ActionModifierNumero->trigger();
    EXPECT_EQ(reponses->Messages, std::vector<std::string>{"Impossible de trouver le numéro du bien !"});
    f.ActionDupliquer->trigger();
    EXPECT_EQ(reponses->Messages.back(), "Impossible de trouver le bien !");
    EXPECT_EQ(f.NumeroCourant(), "C1");
  }
  // Without an error of its own (the loans' list), the operation is abandoned without a word.
  reponses->Messages.clear();
  TListeSansCopie f(nullptr, nullptr);
  f.DemanderNumero = [](const std::string&, std::string& N) {
    N = "C2";
    return true;
  };
  f.ActionModifierNumero->trigger();
  f.ActionDupliquer->trigger();
  EXPECT_TRUE(reponses->Messages.empty());
  EXPECT_EQ(f.NumeroCourant(), "C1");
  KelMessageDlg::DefinirDialogue(nullptr);
}

}  // namespace
}  // namespace kel
