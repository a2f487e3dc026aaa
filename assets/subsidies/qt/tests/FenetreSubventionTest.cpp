// The subsidy card offscreen on a real dossier (Jet files and the SQLite engine), driven by QTest keys and clicks
// on its widgets: a subsidy created from an asset of class 27 (the exercise prefilled, its release plan written
// on closing without the change message, rebuilt with it after the amount changed), a creation left before an
// asset was chosen (nothing stored), the account roots and duration refused on saving, the document button, and
// the analytic page's sections and key checked and stored.
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/qt/MenuGEDFiche.h"

#include "assets/card/qt/tests/OutilsFenetresImmoTest.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "dossier/DataModuleBDDCompta.h"
#include "accounting/PlanComptable.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using namespace test_immo;

class TFenetreSubventionTest : public TMaintenanceTest {
protected:
  TFenetreSubventionTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~TFenetreSubventionTest() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  void SetUp() override {
    TMaintenanceTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM SUB_PARAM_COMPTE");
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) "
                                         "VALUES ('139', '777', FALSE)");
    for (const char* c : {"13100000", "13900000", "19100000", "77700000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('") + c +
                                             "', 'Compte', 'G')");
  }
  // The number typed in the add window, then the card's own steps once it is the active window again.
  static void Creer(const char* Code, std::function<void(TFormSaisieSubventionEquipement&)> Carte) {
    test::QuandModalDe<TFormAjoutEnreg>([Code, Carte](TFormAjoutEnreg& a) {
      a.MaskEditClePrimaire->setText(Code);
      test::QuandModalDe<TFormSaisieSubventionEquipement>([Carte](TFormSaisieSubventionEquipement& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        Carte(f);
      });
      QTest::mouseClick(a.BitBtnOK, Qt::LeftButton);
    });
  }
  // A stored linear subsidy of asset A1 over five years from 01/03/2024.
  static void SubventionS0() {
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM, SUB_MONTANT, SUB_AMORTISSEMENT, "
                                         "SUB_DATE_DEB_REPRISE, SUB_DUREE, SUB_TAUX, CPT_SUBVENTION, CPT_CAPITAUX, "
                                         "CPT_PRODUIT) VALUES ('S0', 'A1', 500, 'L', DATESERIAL(2024, 3, 1), 5, 20, "
                                         "'13100000', '13900000', '77700000')");
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(TFenetreSubventionTest, CreationDepuisUneImmobilisationFinanciere) {
  ASSERT_TRUE(Ouvert());
  Actif("F1", {{"IM_NPCI", "27100000"}, {"IM_LIB", "Titres"}});
  TFormSaisieSubventionEquipement f;
  f.FSaisieImmo = true;
  f.FNumImmo = "F1";
  f.FLibelle = "Titres";
  Creer("SUB1", [this](TFormSaisieSubventionEquipement& f) {
    EXPECT_FALSE(f.SortirSansEnregistrer());
    EXPECT_EQ(f.EditAnnees->text() + f.EditMois->text(), "0100");
    EXPECT_EQ(f.DBEditDateDebut->text(), "01/01/2024");
    EXPECT_EQ(f.LabelDateFin->text(), "31/12/2024");
    EXPECT_FALSE(f.GroupBoxAmortissement->isVisible());
    EXPECT_EQ(f.DBEditSUB_OBJET->text(), "Titres");
    EXPECT_EQ(f.EditsComptes[1]->text(), "13900000");
    EXPECT_EQ(f.EditsComptes[2]->text(), "77700000");
    // A subsidy account outside its root, then the amount missing, are refused on closing.
    test::Taper(f.EditsComptes[0], "19100000", f.DBEditSUB_OBJET);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages.back(), "Le montant de la subvention doit être supérieur à zéro !");
    test::Taper(f.DBEditMontant, "1000", f.DBEditSUB_OBJET);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages.back(), "Compte subvention (131). Racine de compte invalide !");
    EXPECT_TRUE(f.isVisible());
    test::Taper(f.EditsComptes[0], "13100000", f.DBEditSUB_OBJET);
    Operateur->Messages.clear();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(""), "SUB1");
  EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages[0];
  EXPECT_EQ(Lignes("SELECT IM_NUM, SUB_MONTANT, SUB_DUREE, CPT_SUBVENTION, CPT_CAPITAUX, CPT_PRODUIT, SUB_DATE_FIN_REPRISE "
                   "FROM SUB_EQUIP", "DB_D_REVISION"),
            std::vector<std::string>{"F1|1000|1|13100000|13900000|77700000|31/12/2024"});
  EXPECT_EQ(Lignes("SELECT SUE_ANNEE, SUE_MONTANT FROM SUB_ETAL WHERE SUB_CODE = 'SUB1'", "DB_D_REVISION"),
            std::vector<std::string>{"2024|1000"});
  // Shown again: the group stays hidden; the amount changed, the plan is rebuilt after the message.
  TFormSaisieSubventionEquipement g;
  test::QuandModalDe<TFormSaisieSubventionEquipement>([](TFormSaisieSubventionEquipement& g) {
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    EXPECT_FALSE(g.GroupBoxAmortissement->isVisible());
    test::Taper(g.DBEditMontant, "1200", g.DBEditSUB_OBJET);
    QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(g.AfficherFeuille("SUB1"), "SUB1");
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Les données ont changé et l'étalement sera recalculé !"});
  EXPECT_EQ(Lignes("SELECT SUE_ANNEE, SUE_MONTANT FROM SUB_ETAL WHERE SUB_CODE = 'SUB1'", "DB_D_REVISION"),
            std::vector<std::string>{"2024|1200"});
}

TEST_P(TFenetreSubventionTest, CreationSansImmobilisationAbandonnee) {
  ASSERT_TRUE(Ouvert());
  TFormSaisieSubventionEquipement f;
  Creer("SUB2", [this](TFormSaisieSubventionEquipement& f) {
    EXPECT_TRUE(f.SortirSansEnregistrer());
    // No, the card stays; Yes, the creation goes.
    Operateur->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(""), "");
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{
                                     "Aucune immobilisation sélectionnée, la subvention ne sera pas sauvegardée, voulez-vous quitter ?",
                                     "Aucune immobilisation sélectionnée, la subvention ne sera pas sauvegardée, voulez-vous quitter ?"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM SUB_EQUIP", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

// "&Edition" on an incomplete creation: refused, nothing opened; without the print window installed, no button.
TEST_P(TFenetreSubventionTest, EditionRefuseeSurUneCreationIncomplete) {
  ASSERT_TRUE(Ouvert());
  EXPECT_FALSE(TFormSaisieSubventionEquipement().BitBtnEdition->isVisibleTo(nullptr));
  int ouvertures = 0;
  DefinirEditionSubvention([&ouvertures](QWidget*, int, const std::string&) { ++ouvertures; });
  TFormSaisieSubventionEquipement f;
  Creer("SUB2", [](TFormSaisieSubventionEquipement& f) {
    EXPECT_TRUE(f.BitBtnEdition->isVisible());
    f.ActionsEdition[3]->trigger();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(""), "");
  DefinirEditionSubvention(nullptr);
  EXPECT_EQ(ouvertures, 0);
  EXPECT_EQ(Operateur->Messages.front(), "Edition impossible, création de fiche incomplète !");
}

// A creation from a journal entry on a subsidy account takes its date, label, account and amount; no search while
// it has no asset. A stored subsidy shows its coefficient only when declining, and the grant date typed warns.
TEST_P(TFenetreSubventionTest, CreationDepuisUneEcritureEtRecherche) {
  ASSERT_TRUE(Ouvert());
  Actif("A1", {{"IM_DATE", VarDate{EncodeDate(2024, 3, 1)}}});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('21540000', 'Matériel', 'G')");
  SubventionS0();
  {
    TFormSaisieSubventionEquipement f;
    f.FSaisieComptable = true;
    f.FDate = EncodeDate(2024, 3, 15);
    f.FLibelle = "Subvention région";
    f.FCompte = "13100000";
    f.FMontant = C(5000);
    Creer("S9", [this](TFormSaisieSubventionEquipement& f) {
      TKELTable& t = f.TableSUB_EQUIP();
      EXPECT_EQ(t.FieldByName("SUB_DATE_OCTROI").AsString(), "15/03/2024");
      EXPECT_EQ(t.FieldByName("SUB_DATE_VERSEMENT").AsString(), "15/03/2024");
      EXPECT_EQ(t.FieldByName("SUB_OBJET").AsString(), "Subvention région");
      EXPECT_EQ(t.FieldByName("SUB_MONTANT").AsCurrency(), C(5000));
      EXPECT_EQ(f.EditsComptes[0]->text(), "13100000");
      // The information icons name each field's root.
      EXPECT_EQ(f.InfosComptes[0]->toolTip().toStdString(), "Compte subvention racine 131");
      EXPECT_EQ(f.InfosComptes[2]->toolTip().toStdString(), "Compte produit racine 777");
      QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
      EXPECT_EQ(Operateur->Messages.back(), "Recherche impossible, création de fiche incomplète !");
      // An account the dossier lacks and nobody creates is not kept; the chooser offers those of the root.
      test::Taper(f.EditsComptes[0], "13199999", f.DBEditSUB_OBJET);
      EXPECT_EQ(f.EditsComptes[0]->text(), "");
      test::QuandModal([](QWidget* w) {
        auto* c = qobject_cast<TFormChoixEnreg*>(w);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->DataSetGrille(), nullptr);
        EXPECT_EQ(c->DataSetGrille()->RecordCount(), 1);
        c->CliquerOK();
      });
      QTest::mouseClick(f.BitBtnChoixComptes[0], Qt::LeftButton);
      EXPECT_EQ(f.EditsComptes[0]->text(), "13100000");
      EXPECT_EQ(f.LabelsComptes[0]->text(), "Compte");
      // Confirmed in the account window, a missing account is kept, its category its first character.
      std::vector<std::string> proposes;
      TModifCompte::DefinirFenetreCompte([&proposes](TModifCompte& Modif, TModifCompte::TOnglet) {
        proposes.push_back(Modif.FTableCompte->FieldByName("CPT_CODE").AsString() + "|" +
                           Modif.FTableCompte->FieldByName("CPT_CATEG").AsString());
        Modif.FTableCompte->Post();
        return true;
      });
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      test::Taper(f.EditsComptes[1], "13950000", f.DBEditSUB_OBJET);
      TModifCompte::DefinirFenetreCompte(nullptr);
      EXPECT_EQ(proposes, std::vector<std::string>{"13950000|1"});
      EXPECT_EQ(f.EditsComptes[1]->text(), "13950000");
      EXPECT_EQ(Lignes("SELECT CPT_CATEG FROM COMPTE WHERE CPT_CODE = '13950000'", "DB_D_COMPTA"),
                std::vector<std::string>{"1"});
      // The asset chosen: the card is complete, the entry's label kept, the asset's plan taken.
      test::QuandModal([](QWidget* w) {
        auto* c = qobject_cast<TFormChoixEnreg*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->windowTitle(), QString::fromUtf8("Sélection immobilisation"));
        c->EditIdent->selectAll();
        QTest::keyClicks(c->EditIdent, "A1");
        c->CliquerOK();
      });
      QTest::mouseClick(f.BitBtnChoixImmo, Qt::LeftButton);
      EXPECT_FALSE(f.SortirSansEnregistrer());
      EXPECT_EQ(t.FieldByName("IM_NUM").AsString(), "A1");
      EXPECT_EQ(f.LabelImmo->text(), "Machine");
      EXPECT_EQ(f.LabelCptImmo->text(), "21540000");
      EXPECT_EQ(f.LabelLibCptImmo->text().toStdString(), "Matériel");
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    EXPECT_EQ(f.AfficherFeuille(""), "S9");
    EXPECT_FALSE(f.FSaisieComptable);
    EXPECT_EQ(Lignes("SELECT IM_NUM, SUB_OBJET, SUB_MONTANT, CPT_SUBVENTION, SUB_DUREE FROM SUB_EQUIP WHERE SUB_CODE = 'S9'",
                     "DB_D_REVISION"),
              std::vector<std::string>{"A1|Subvention région|5000|13100000|5"});
  }
  TFormSaisieSubventionEquipement f;
  test::QuandModalDe<TFormSaisieSubventionEquipement>([this, &f](TFormSaisieSubventionEquipement&) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_FALSE(f.DBEditCoeff->isVisible());
    QList<QRadioButton*> modes = f.DBRadioGroupMode->findChildren<QRadioButton*>();
    QTest::mouseClick(modes[1], Qt::LeftButton, {}, QPoint(6, modes[1]->height() / 2));
    EXPECT_TRUE(f.DBEditCoeff->isVisible());
    // The rate of the mode just chosen: declining over five years from 2024.
    EXPECT_EQ(f.TableSUB_EQUIP().FieldByName("SUB_COEFF").AsCurrency(), C(1.75));
    EXPECT_EQ(f.TableSUB_EQUIP().FieldByName("SUB_TAUX").AsCurrency(), C(35));
    test::Taper(f.DBEditDateOctroi, "01/06/2024", f.DBEditSUB_ORGANISME);
    EXPECT_EQ(Operateur->Messages.back(), "Attention ! La date d'octroi est supérieure à la date de début de reprise.");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille("S0"), "S0");
}

TEST_P(TFenetreSubventionTest, DureeNulleRefusee) {
  ASSERT_TRUE(Ouvert());
  Actif("M1", {{"IM_FIS_MODE", "M"}});
  TFormSaisieSubventionEquipement f;
  f.FSaisieImmo = true;
  f.FNumImmo = "M1";
  Creer("SUB3", [this](TFormSaisieSubventionEquipement& f) {
    EXPECT_EQ(f.EditAnnees->text() + f.EditMois->text(), "0000");
    test::Taper(f.EditsComptes[0], "13100000", f.DBEditSUB_OBJET);
    test::Taper(f.DBEditMontant, "500", f.DBEditSUB_OBJET);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages.back(), "La durée doit être supérieure à zéro !");
    EXPECT_TRUE(f.isVisible());
    // Two years in straight line: the rate follows and the card closes.
    test::Taper(f.EditAnnees, "2", f.DBEditSUB_OBJET);
    EXPECT_EQ(f.EditAnnees->text(), "02");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(""), "SUB3");
  EXPECT_EQ(Lignes("SELECT SUB_DUREE, SUB_TAUX, SUB_DATE_FIN_REPRISE FROM SUB_EQUIP", "DB_D_REVISION"),
            std::vector<std::string>{"2|50|31/12/2025"});
}

// What the keyboard lets through: the object and the body at most 40 characters, the years and months digits and
// "." only.
TEST_P(TFenetreSubventionTest, SaisieLimiteeAuClavier) {
  ASSERT_TRUE(Ouvert());
  Actif("M2", {{"IM_FIS_MODE", "M"}});
  TFormSaisieSubventionEquipement f;
  f.FSaisieImmo = true;
  f.FNumImmo = "M2";
  Creer("SUB4", [](TFormSaisieSubventionEquipement& f) {
    for (QLineEdit* e : {static_cast<QLineEdit*>(f.DBEditSUB_OBJET), static_cast<QLineEdit*>(f.DBEditSUB_ORGANISME)}) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString(45, 'x'));
      EXPECT_EQ(e->text().toStdString(), std::string(40, 'x')) << e->objectName().toStdString();
    }
    for (QLineEdit* e : {f.EditAnnees, f.EditMois}) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, "a-3");
      EXPECT_EQ(e->text().toStdString(), "3") << e->objectName().toStdString();
    }
    test::Taper(f.EditsComptes[0], "13100000", f.DBEditSUB_OBJET);
    test::Taper(f.DBEditMontant, "500", f.DBEditSUB_OBJET);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(""), "SUB4");
  EXPECT_EQ(Lignes("SELECT SUB_OBJET, SUB_ORGANISME, SUB_DUREE FROM SUB_EQUIP", "DB_D_REVISION"),
            std::vector<std::string>{std::string(40, 'x') + "|" + std::string(40, 'x') + "|3,25"});
}

// The document button: a document linked through the store's window goes into the subsidy, its image then shows
// and opens it, the annual-file item toggles; the link taken away also takes it out of the annual file.
TEST_P(TFenetreSubventionTest, DocumentDeLaSubvention) {
  ASSERT_TRUE(Ouvert());
  Actif("A1", {{"IM_DATE", VarDate{EncodeDate(2024, 3, 1)}}});
  SubventionS0();
  std::vector<int32_t> ouverts;
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&ouverts](int32_t DaaId) { ouverts.push_back(DaaId); };
  DefinirServicesDocumentsGED(ged);
  const auto lien = [] { return Lignes("SELECT DAA_ID, DOC_INCLUS_DA FROM SUB_EQUIP", "DB_D_REVISION"); };
  {
    TFormSaisieSubventionEquipement f;
    test::QuandModalDe<TFormSaisieSubventionEquipement>([](TFormSaisieSubventionEquipement& f) {
      emit f.DocumentGED->Menu->aboutToShow();
      EXPECT_EQ(f.BoutonGED->Criteres, FormaterCriteresGED("DAZ-SubEquip", "S0"));
      EXPECT_FALSE(f.DocumentGED->MenuItemAjouterDA->isEnabled());
      EXPECT_FALSE(f.ImageDocument->isVisible());
      test::QuandModalDe<TFormAjoutDocumentGED>([](TFormAjoutDocumentGED& g) {
        g.FDaaId = 55;
        g.done(mrOk);
      });
      f.DocumentGED->MenuItemLierDoc->trigger();
      EXPECT_TRUE(f.ImageDocument->isVisible());
      QTest::mouseDClick(f.ImageDocument, Qt::LeftButton);
      emit f.DocumentGED->Menu->aboutToShow();
      f.DocumentGED->MenuItemAjouterDA->trigger();
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    EXPECT_EQ(f.AfficherFeuille("S0"), "S0");
  }
  EXPECT_EQ(ouverts, std::vector<int32_t>{55});
  EXPECT_EQ(lien(), std::vector<std::string>{"55|True"});
  {
    TFormSaisieSubventionEquipement f;
    test::QuandModalDe<TFormSaisieSubventionEquipement>([](TFormSaisieSubventionEquipement& f) {
      EXPECT_TRUE(f.ImageDocument->isVisible());
      emit f.DocumentGED->Menu->aboutToShow();
      EXPECT_EQ(f.DocumentGED->MenuItemAjouterDA->text(), "Retirer du dossier annuel");
      f.DocumentGED->MenuItemSupprimerLien->trigger();
      EXPECT_FALSE(f.ImageDocument->isVisible());
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    EXPECT_EQ(f.AfficherFeuille("S0"), "S0");
  }
  DefinirServicesDocumentsGED({});
  EXPECT_EQ(lien(), std::vector<std::string>{"-1|False"});
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
}

// The analytic page: hidden without analytic accounting (the comment's page then shows); with two hierarchical
// levels it shows the subsidy's sections under the level names, refuses a chain that does not exist (the user
// may not create it) or lacks a level, stores an existing chain; the key chosen is stored in place of the
// sections; a subsidy created from an asset takes the asset's sections.
TEST_P(TFenetreSubventionTest, AnalytiqueDeLaSubvention) {
  ASSERT_TRUE(Ouvert());
  Actif("A1", {{"IM_DATE", VarDate{EncodeDate(2024, 3, 1)}}, {"SEC_N1", "A"}, {"SEC_N2", "B"}});
  SubventionS0();
  const auto ouvrir = [](const std::function<void(TFormSaisieSubventionEquipement&)>& Action) {
    TFormSaisieSubventionEquipement f;
    test::QuandModalDe<TFormSaisieSubventionEquipement>([&Action](TFormSaisieSubventionEquipement& f) {
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      Action(f);
      if (f.isVisible()) QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    EXPECT_EQ(f.AfficherFeuille("S0"), "S0");
  };
  const auto stockee = [] { return Lignes("SELECT SEC_N1, SEC_N2, SEC_N3, CR_CODE FROM SUB_EQUIP", "DB_D_REVISION"); };
  {
    // The loading runs in its wait window.
    std::vector<std::string> attentes;
    TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
    ouvrir([](TFormSaisieSubventionEquipement& f) {
      EXPECT_FALSE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.OngletAnalytique)));
      EXPECT_EQ(f.PageControl->currentWidget(), f.OngletCommentaire);
    });
    TAttente::DefinirFabrique(nullptr);
    ASSERT_FALSE(attentes.empty());
    EXPECT_EQ(attentes.front(), "Patientez / Chargement...");
  }
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_NIV_ANA").SetAsInteger(2);
  p.FieldByName("PAR_ANA_NON_HIERARCHIQUE").SetAsBoolean(false);
  p.FieldByName("PAR_ANA_LIB_N2").SetAsString("Atelier");
  p.Post();
  for (const char* s : {"('A', '', '', 'Centre A')", "('A', 'B', '', 'Atelier B')"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ") + s);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES ('K1', 'Clé ventes', TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableSECTION_ANA()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE SUB_EQUIP SET SEC_N1 = 'A', SEC_N2 = 'X'");
  ouvrir([this](TFormSaisieSubventionEquipement& f) {
    TFrameSaisieAnaOri& a = *f.FrameAnalytique;
    EXPECT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.OngletAnalytique)));
    EXPECT_EQ(f.PageControl->currentWidget(), f.OngletAnalytique);
    EXPECT_TRUE(a.RadioSections->isChecked());
    EXPECT_EQ(a.EditSEC[0]->text() + "/" + a.EditSEC[1]->text(), "A/X");
    EXPECT_FALSE(a.EditSEC[2]->isVisible());
    EXPECT_EQ(a.LabelsNiveaux[1]->text(), "Atelier");
    // Entering the frame puts the subsidy in edit; the chain A/C does not exist and may not be created.
    EXPECT_EQ(f.TableSUB_EQUIP().State(), dsBrowse);
    a.EditSEC[1]->setFocus();
    EXPECT_EQ(f.TableSUB_EQUIP().State(), dsEdit);
    a.EditSEC[1]->selectAll();
    QTest::keyClicks(a.EditSEC[1], "c");
    EXPECT_EQ(a.EditSEC[1]->text(), "C");
    EXPECT_EQ(f.TableSUB_EQUIP().State(), dsEdit);
    Operateur->Messages.clear();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Operateur->Messages,
              std::vector<std::string>{"La chaine de section A / C /  n'existe pas. Vos droits ne vous permettent pas de la créer"});
    EXPECT_EQ(a.EditSEC[0]->text() + a.EditSEC[1]->text(), "");
    // One level missing of the two.
    QTest::keyClicks(a.EditSEC[0], "a");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Operateur->Messages.back(), "Tous les niveaux doivent être précisés !");
    QTest::keyClicks(a.EditSEC[1], "b");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(stockee(), std::vector<std::string>{"A|B||"});
  ouvrir([](TFormSaisieSubventionEquipement& f) {
    TFrameSaisieAnaOri& a = *f.FrameAnalytique;
    a.RadioCle->click();
    EXPECT_FALSE(a.PanelSections->isVisible());
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      c->EditIdent->selectAll();
      QTest::keyClicks(c->EditIdent, "K1");
      c->CliquerOK();
    });
    a.BitBtnChoixCle->click();
    EXPECT_EQ(a.LabelCR_CODE->text().toStdString(), "Clé ventes");
  });
  EXPECT_EQ(stockee(), std::vector<std::string>{"|||K1"});
  ouvrir([](TFormSaisieSubventionEquipement& f) {
    EXPECT_TRUE(f.FrameAnalytique->RadioCle->isChecked());
    EXPECT_EQ(f.FrameAnalytique->EditCR_CODE->text(), "K1");
  });
  // Created from the asset: its sections.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM SUB_EQUIP");
  TFormSaisieSubventionEquipement f;
  f.FSaisieImmo = true;
  f.FNumImmo = "A1";
  f.FLibelle = "Presse";
  Creer("SUB4", [](TFormSaisieSubventionEquipement& f) {
    EXPECT_EQ(f.FrameAnalytique->EditSEC[0]->text() + "/" + f.FrameAnalytique->EditSEC[1]->text(), "A/B");
    test::Taper(f.EditsComptes[0], "13100000", f.DBEditSUB_OBJET);
    test::Taper(f.DBEditMontant, "500", f.DBEditSUB_OBJET);
    test::Taper(f.EditAnnees, "5", f.DBEditSUB_OBJET);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(""), "SUB4");
  EXPECT_EQ(stockee(), std::vector<std::string>{"A|B||"});
}

KEL_INSTANCIER_MAGASINS(TFenetreSubventionTest);

}  // namespace
}  // namespace kel
