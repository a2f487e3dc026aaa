// The leasing list offscreen on a real dossier (revision on 31/12/2024): one type's contracts with the ended
// ones hidden on demand, its settings window, the tick, renumbering and deletion; its entry run through the real
// choice and preview, whose second pass replaces the entries; its reconciliation; and closing without contract.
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
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"
#include "yearend/leasing/qt/F_AsListeCreditBail.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"

namespace kel {
namespace {

class FenetreListeCreditBail : public TDossierOuvertMagasinTest {
protected:
  FenetreListeCreditBail() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"CB\", \"Crédit-bail\")");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"612200", "401000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Rev("INSERT INTO CB_PARAM_COMPTE (CBP_FOUR_CB) VALUES (\"401000\")");
    Rev("INSERT INTO CB_PARAM_ECR (JNL_CODE) VALUES (\"CB\")");
  }
  ~FenetreListeCreditBail() override {
    AfficherEditionEcrituresAssistant = nullptr;
    AfficherRapprochementBalance = nullptr;
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // A ticked contract with one rent of 100 due on 5/3/2024; DateFin 0: no end date.
  static void Contrat(const std::string& Code, TTypeFinancement Type, TDateTime DateFin) {
    const KELValSQL& v = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_ORG, CB_OBJET, CB_DATE_RACHAT, "
               "CB_COCHER, CB_MONNAIE, CB_DEUX_BIENS, CB_VOIT_TOUR) VALUES (%s, %d, \"6122\", \"Banque\", %s, %s, "
               "TRUE, \"E\", FALSE, FALSE)",
               v.Texte(Code), static_cast<int>(Type), v.Texte("Objet " + Code), DateFin == 0 ? "NULL" : v.LaDate(DateFin)));
    Rev(Format("INSERT INTO CB_ECHEANCIER (CB_CODE, CBE_NUMERO, CBE_DATE, CBE_PER_DEB, CBE_PER_FIN, CBE_MT_LOYER, "
               "CBE_MT_ASSUR, CBE_MT_ELEM, CBE_MT_TVA_ELEM, CBE_MT_TVA_LOYER, CBE_TYPE) VALUES (%s, 1, %s, %s, %s, 100, 0, "
               "0, 0, 0, 0)",
               v.Texte(Code), v.LaDate(EncodeDate(2024, 3, 5)), v.LaDate(EncodeDate(2024, 3, 5)),
               v.LaDate(EncodeDate(2024, 4, 4))));
  }
  static std::vector<std::string> Colonne(const TFormAsListeCreditBail& F, int Colonne) {
    std::vector<std::string> r;
    for (int i = 0; i < F.DBGridListe->rowCount(); ++i) r.push_back(F.DBGridListe->item(i, Colonne)->text().toStdString());
    return r;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetreListeCreditBail, ContratsDuTypeEtActionsDeLaListe) {
  ASSERT_TRUE(Ouvert());
  Contrat("LF1", tfLocationFinanciere, EncodeDate(2024, 6, 30));
  Contrat("LF2", tfLocationFinanciere, 0);
  Contrat("CB1", tfCreditBail, 0);
  bool parametres = false;
  test::QuandModalDe<TFormAsListeCreditBail>([&](TFormAsListeCreditBail& f) {
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Liste des locations financières au 31/12/2024"));
    EXPECT_EQ(f.DBGridListe->horizontalHeaderItem(TFormAsListeCreditBail::colDateRachat)->text(), "Date fin");
    EXPECT_EQ(f.BitBtnSupprimer->text(), QString::fromUtf8("&Supprimer locations..."));
    EXPECT_EQ(Colonne(f, TFormAsListeCreditBail::colNumero), (std::vector<std::string>{"LF1", "LF2"}));
    EXPECT_EQ(Colonne(f, TFormAsListeCreditBail::colDateRachat), (std::vector<std::string>{"30/06/2024", ""}));
    // Ended on or before the revision date: hidden; no end date: kept.
    f.CheckBoxTermine->setChecked(true);
    EXPECT_EQ(Colonne(f, TFormAsListeCreditBail::colNumero), std::vector<std::string>{"LF2"});
    f.CheckBoxTermine->setChecked(false);
    // The search by object, case ignored.
    f.RadioObjet->setChecked(true);
    f.EditRechercher->setText("objet lf2");
    EXPECT_EQ(f.NumeroCourant(), "LF2");

    // "&Edition": the lists under the type's own item; the ticked-only list of the list's own type previewed.
    EXPECT_EQ(f.MenuItemListeCreditBail->title(), QString::fromUtf8("Liste des locations financières"));
    EXPECT_EQ(f.MenuItemListeCreditBail->actions(), (QList<QAction*>{f.ActionListeTous, f.ActionListeSelection}));
    bool apercu = false;
    test::QuandModalDe<TFormPrevisuGen>([&apercu](TFormPrevisuGen& p) {
      apercu = true;
      p.reject();
    });
    f.ActionListeSelection->trigger();
    EXPECT_TRUE(apercu);
    // The control of the external charges of the accrual assistants: nothing followed in this dossier.
    const size_t messages = Reponses->Messages.size();
    f.ActionControleChargesExternes->trigger();
    EXPECT_GT(Reponses->Messages.size(), messages);

    // The type's settings window.
    test::QuandModalDe<TFormAsCreditBailParamCompte>([&parametres](TFormAsCreditBailParamCompte& p) {
      parametres = true;
      EXPECT_EQ(p.windowTitle(), QString::fromUtf8("Paramétrage des comptes des locations financières"));
      QTest::mouseClick(p.BitBtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnParametre, Qt::LeftButton);

    // Space unticks LF2; "Créer les écritures..." follows the ticks.
    QTest::keyClick(f.DBGridListe, Qt::Key_Space);
    EXPECT_EQ(Colonne(f, TFormAsListeCreditBail::colCoche), (std::vector<std::string>{"X", ""}));
    EXPECT_TRUE(f.BitBtnCreer->isEnabled());
    // The buttons brought up to date, the search is back on the contract number.
    EXPECT_TRUE(f.RadioNumero->isChecked());

    // A number the other type holds is taken too; a free one renumbers.
    f.DemanderNumero = [](const std::string&, std::string& N) {
      N = "CB1";
      return true;
    };
    f.DBGridListe->setCurrentCell(1, 0);
    f.ActionModifierNumero->trigger();
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "Ce numero existe déjà!");
    f.DemanderNumero = [](const std::string&, std::string& N) {
      N = "LF3";
      return true;
    };
    f.ActionModifierNumero->trigger();
    EXPECT_EQ(Colonne(f, TFormAsListeCreditBail::colNumero), (std::vector<std::string>{"LF1", "LF3"}));
    EXPECT_EQ(f.NumeroCourant(), "LF3");

    // Deleting asks the type's question; No keeps the contract, Yes deletes it.
    Reponses->Reponses = {mrNo, mrYes};
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(),
              "Etes-vous sûr de vouloir supprimer l'ensemble des données de cette location financière ?");
    EXPECT_EQ(f.DBGridListe->rowCount(), 2);
    QTest::keyClick(f.DBGridListe, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.DBGridListe->rowCount(), 2);
    QTest::keyClick(f.DBGridListe, Qt::Key_Delete);
    EXPECT_EQ(Colonne(f, TFormAsListeCreditBail::colNumero), std::vector<std::string>{"LF1"});
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsListeCreditBail liste(tfLocationFinanciere);
  liste.AfficherFeuille();
  EXPECT_TRUE(parametres);
  EXPECT_EQ(LignesRequete("SELECT CB_CODE FROM CREDIT_BAIL ORDER BY CB_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"CB1", "LF1"}));
  EXPECT_EQ(LignesRequete("SELECT CB_CODE FROM CB_ECHEANCIER ORDER BY CB_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"CB1", "LF1"}));
}

// "Créer les écritures..." on the real choice and preview: the month's entry written; a second run writes a new
// one and deletes the first only then. "Rapprochement..." holds the same entry pending under the type's title.
TEST_P(FenetreListeCreditBail, CreerLesEcrituresRemplaceLeMoisEtRapprochement) {
  ASSERT_TRUE(Ouvert());
  Contrat("CB1", tfCreditBail, 0);
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  std::vector<std::string> premiers;
  for (int passage = 0; passage < 2; ++passage) {
    SCOPED_TRACE(passage);
    Reponses->Reponses = {mrYes};
    test::QuandModalDe<TFormAsListeCreditBail>([](TFormAsListeCreditBail& f) {
      test::QuandModalDe<TFormAsChoixEcriture>([](TFormAsChoixEcriture& c) {
        ASSERT_EQ(c.DBGridChoixEcriture->rowCount(), 1);
        c.CheckBoxEcritureFinAnnee->setChecked(false);
        c.CheckBoxExtraComptable->setChecked(false);
        QTest::mouseClick(c.BitBtnCreerPourTous, Qt::LeftButton);
        QTest::mouseClick(c.BitBtnCreerEcriture, Qt::LeftButton);
      });
      QTest::mouseClick(f.BitBtnCreer, Qt::LeftButton);
      EXPECT_TRUE(f.BitBtnSupprimerEcriture->isEnabled());
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    TFormAsListeCreditBail liste(tfCreditBail);
    liste.AfficherFeuille();
    const std::vector<std::string> e = LignesRequete(
        "SELECT ECRITURE.ECR_CODE, ECR_REF, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
        "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE ORDER BY ECRITURE.ECR_CODE, CPT_CODE",
        "DB_D_COMPTA");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NE(e[0].find("|ORI_RCRB_03_2024|401000|0|100"), std::string::npos) << e[0];
    EXPECT_NE(e[1].find("|ORI_RCRB_03_2024|612200|100|0"), std::string::npos) << e[1];
    if (passage == 1) EXPECT_NE(e, premiers);
    premiers = e;
  }

  std::string titre;
  std::vector<std::string> comptes;
  AfficherRapprochementBalance = [&](TRapprochementBalance& R, TNiveauRapprochementOri) {
    titre = R.Titre;
    R.Charger();
    for (const TLigneRapprochementBalance& b : R.Lignes())
      if (b.OriSoldeN != Currency()) comptes.push_back(b.Compte + "|" + CurrToStr(b.OriSoldeN));
  };
  test::QuandModalDe<TFormAsListeCreditBail>([](TFormAsListeCreditBail& f) {
    QTest::mouseClick(f.BitBtnRapprochement, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsListeCreditBail liste(tfCreditBail);
  liste.AfficherFeuille();
  EXPECT_EQ(titre, "Rapprochement comptabilité/crédits-bails");
  EXPECT_EQ(comptes, std::vector<std::string>{"401000|-100"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"1"});
}

// The choice confirmed with nothing to create: the choice says there is nothing for its selection, then the list
// that there is no entry to generate.
TEST_P(FenetreListeCreditBail, RienAGenerer) {
  ASSERT_TRUE(Ouvert());
  Contrat("CB1", tfCreditBail, 0);
  test::QuandModalDe<TFormAsListeCreditBail>([](TFormAsListeCreditBail& f) {
    test::QuandModalDe<TFormAsChoixEcriture>([](TFormAsChoixEcriture& c) {
      c.CheckBoxEcritureFinAnnee->setChecked(false);
      c.CheckBoxExtraComptable->setChecked(false);
      QTest::mouseClick(c.BitBtnRienPourTous, Qt::LeftButton);
      QTest::mouseClick(c.BitBtnCreerEcriture, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnCreer, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  Reponses->Reponses = {mrYes};
  TFormAsListeCreditBail liste(tfCreditBail);
  liste.AfficherFeuille();
  ASSERT_GE(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[Reponses->Messages.size() - 2], "Il n'y a aucune donnée à générer pour cette sélection !");
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a pas d'écritures à générer !");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"0"});
}

// "&Ajouter locations..." asks the number and opens the contract form on the new contract of the list's type;
// Enter opens the current one.
TEST_P(FenetreListeCreditBail, AjouterEtModifierParLaFiche) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> fiches;
  test::QuandModalDe<TFormAsListeCreditBail>([&fiches](TFormAsListeCreditBail& f) {
    EXPECT_FALSE(f.BitBtnModifier->isEnabled());
    test::QuandModalDe<TFormAjoutEnreg>([&fiches](TFormAjoutEnreg& d) {
      d.MaskEditClePrimaire->setText("LF9");
      test::QuandModalDe<TFormAsCreditBail>([&fiches](TFormAsCreditBail& c) {
        fiches.push_back(c.NumeroCreditBail());
        c.EditObjet->setText("Copieur");
        QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
      });
      QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(Colonne(f, TFormAsListeCreditBail::colObjet), std::vector<std::string>{"Copieur"});
    test::QuandModalDe<TFormAsCreditBail>([&fiches](TFormAsCreditBail& c) {
      fiches.push_back(c.EditObjet->text().toStdString());
      QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    });
    QTest::keyClick(f.DBGridListe, Qt::Key_Return);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  // Leaving the form without schedule: "Non" to the question.
  Reponses->Reponses = {mrNo, mrNo};
  TFormAsListeCreditBail liste(tfLocationFinanciere);
  liste.AfficherFeuille();
  EXPECT_EQ(fiches, (std::vector<std::string>{"LF9", "Copieur"}));
  EXPECT_EQ(LignesRequete("SELECT CB_CODE & '|' & CB_TYPE_FINANCEMENT FROM CREDIT_BAIL", "DB_D_REVISION"),
            std::vector<std::string>{"LF9|1"});
}

// The contract form opened from the list moves among the list's contracts: with "Masquer les contrats terminés"
// ticked, those ended at the revision date are passed over; a contract without end date is not ended.
TEST_P(FenetreListeCreditBail, NavigationSelonLeFiltreDeLaListe) {
  ASSERT_TRUE(Ouvert());
  Contrat("CB1", tfCreditBail, EncodeDate(2024, 6, 30));
  Contrat("CB2", tfCreditBail, 0);
  Contrat("CB3", tfCreditBail, EncodeDate(2025, 6, 30));
  Contrat("CB4", tfCreditBail, EncodeDate(2024, 12, 31));
  std::vector<std::string> vus;
  test::QuandModalDe<TFormAsListeCreditBail>([&vus](TFormAsListeCreditBail& f) {
    for (bool masquer : {true, false}) {
      f.CheckBoxTermine->setChecked(masquer);
      vus.push_back(std::to_string(f.DBGridListe->rowCount()));
      f.DBGridListe->setCurrentCell(1, 0);
      test::QuandModalDe<TFormAsCreditBail>([&vus](TFormAsCreditBail& c) {
        vus.push_back(c.NumeroCreditBail());
        for (TDBNavigator::TBouton b : {TDBNavigator::nbFirst, TDBNavigator::nbLast}) {
          QTest::mouseClick(c.Navigateur->Bouton(b), Qt::LeftButton);
          vus.push_back(c.NumeroCreditBail());
        }
        QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
      });
      QTest::mouseClick(f.BitBtnModifier, Qt::LeftButton);
    }
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsListeCreditBail liste(tfCreditBail);
  liste.AfficherFeuille();
  EXPECT_EQ(vus, (std::vector<std::string>{"2", "CB3", "CB2", "CB3", "4", "CB2", "CB1", "CB4"}));
}

// With no contract of the type left, closing offers to delete the type's entries: Yes deletes them, and only them.
TEST_P(FenetreListeCreditBail, FermetureSansContratSupprimeLesEcritures) {
  ASSERT_TRUE(Ouvert());
  Contrat("LF1", tfLocationFinanciere, 0);
  Compta("INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (9, \"ORI_RCRB_03_2024\", "
         "\"CB\", 2024, 3)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (10, \"ORI_RLOF_03_2024\", "
         "\"CB\", 2024, 3)");
  Reponses->Reponses = {mrYes, mrYes, mrYes};
  test::QuandModalDe<TFormAsListeCreditBail>([](TFormAsListeCreditBail& f) {
    EXPECT_FALSE(f.BitBtnSupprimer->isEnabled());
    EXPECT_TRUE(f.BitBtnSupprimerEcriture->isEnabled());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsListeCreditBail liste(tfCreditBail);
  liste.AfficherFeuille();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages[0],
            "Cet assistant ne comporte plus d'élément. Voulez-vous supprimer ses écritures comptables ?");
  EXPECT_EQ(LignesRequete("SELECT ECR_REF FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"ORI_RLOF_03_2024"});
}

KEL_INSTANCIER_MAGASINS(FenetreListeCreditBail);

}  // namespace
}  // namespace kel
