// The account window offscreen on a real dossier (Jet files): a new account opened through TModifCompte, the
// entry engine's row in edit state, the OK button, the checks of OK that keep the window open (collective,
// existing code, a renamed account with validated entries, a missing grouping code answered Yes), the storing
// (renamed account, category of the balance rows, analytics given up), the VAT tab by account, the forced
// amounts of a customer, a lettered account; the record navigator, the post's note, the currency; the pictures
// of its tabs.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "accounting/PlanComptable.h"
#include "assets/card/qt/CadreCompteImmoQt.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/EditCompte.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "accounting/qt/F_GestionRegroupementPC.h"
#include "accounting/qt/F_ModifCompte.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

class FenetreCompte : public TDossierOuvertTest {
protected:
  FenetreCompte() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    Droits({"CCCC", "CCCF", "CCCG"});
  }
  // The rights the commons know (anyone holds them while the commons have no collaborator).
  static void Droits(const std::vector<std::string>& Codes) {
    for (const std::string& c : Codes) {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = '" + c + "'", "DB_C_COMMUN");
      Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + c + "')", "DB_C_COMMUN");
    }
    ChargerSecuritesEnMemoire();
  }
  ~FenetreCompte() override {
    TModifCompte::DefinirFenetreCompte(nullptr);
    DefinirCadreCompteImmo(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static void Compte(const std::string& Code, const std::string& Libelle, const std::string& Autres = "",
                     const std::string& Valeurs = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_LETTRABLE%s) VALUES (\"%s\", \"%s\", \"%c\", FALSE, "
               "\"N\"%s)",
               Autres, Code, Libelle, TypeCompte(Code), Valeurs));
    Rafraichir(Compta().TableCOMPTE());
  }
  // The window on the stored account Code, in edit state as the chart's modify command leaves it.
  std::unique_ptr<TFormModifCompte> Modifier(const std::string& Code) {
    TKELTable& t = *Compta().TableCOMPTE();
    Rafraichir(&t);
    EXPECT_TRUE(t.FindKey({Variant(Code)}));
    t.Edit();
    return Ouvrir();
  }
  std::unique_ptr<TFormModifCompte> Creer(const std::string& Code) {
    TKELTable& t = *Compta().TableCOMPTE();
    t.Append();
    t.FieldByName("CPT_CODE").SetAsString(Code);
    return Ouvrir();
  }
  std::unique_ptr<TFormModifCompte> Ouvrir() {
    auto f = std::make_unique<TFormModifCompte>();
    test::FixerApparence(*f);
    f->SetTableCOMPTE(Compta().TableCOMPTE());
    f->Preparer();
    f->show();
    return f;
  }
  // The code typed and its edit left.
  static void Taper(TFormModifCompte& f, const std::string& Code) {
    f.EditCode->setFocus();
    f.EntreeCode();
    f.EditCode->SetTexte(Code);
    f.SortieCode();
  }
  static void Libelle(TFormModifCompte& f, const std::string& Texte) {
    f.EditLibelle->clear();
    QTest::keyClicks(f.EditLibelle, QString::fromStdString(Texte));
  }
  // OK pressed: the window closed with OK (1), stayed open (0) or closed cancelled (2).
  static int Ok(TFormModifCompte& f) {
    f.CliquerOK();
    if (f.isVisible()) return 0;
    return f.result() == QDialog::Accepted ? 1 : 2;
  }
  std::string Dernier() const { return Operateur->Messages.empty() ? std::string() : Operateur->Messages.back(); }
  static std::string Colonne(const std::string& Code, const std::string& Colonne) {
    const auto l = Lignes("SELECT " + Colonne + " FROM COMPTE WHERE CPT_CODE = \"" + Code + "\"");
    return l.empty() ? "absent" : l[0];
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

// ---- Entry point, creation and modification ----------------------------------------------------------------------

TEST_F(FenetreCompte, CreationParLePointDEntree) {
  InstallerFenetreCompteQt();
  TKELTable& t = *Compta().TableCOMPTE();
  t.Append();
  t.FieldByName("CPT_CODE").SetAsString("4010000");
  std::string titre, lettrable;
  bool okActif = true;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormModifCompte*>(w);
    ASSERT_NE(f, nullptr);
    titre = f->windowTitle().toStdString();
    lettrable = f->ComboLettrable->currentText().toStdString();
    // OK stays disabled while the label is blank or only spaces.
    f->EditLibelle->clear();
    QTest::keyClicks(f->EditLibelle, "   ");
    okActif = f->BitBtnOK->isEnabled();
    Libelle(*f, "Fournisseurs divers");
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    if (f->isVisible()) {
      ADD_FAILURE() << "OK n'a pas fermé : " << Dernier() << " / actif " << f->BitBtnOK->isEnabled();
      f->reject();
    }
  });
  TModifCompte modif;
  modif.FTableCompte = &t;
  EXPECT_TRUE(modif.Executer(TModifCompte::ongletCompte));
  EXPECT_EQ(titre, "Création de compte");
  EXPECT_EQ(lettrable, "Oui");
  EXPECT_FALSE(okActif);
  EXPECT_EQ(modif.CptCode(), "4010000");
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_LIB, CPT_CATEG, CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = \"4010000\""),
            std::vector<std::string>{"4010000|Fournisseurs divers|G|O"});

  // Cancelled: the appended row goes.
  t.Append();
  t.FieldByName("CPT_CODE").SetAsString("6060000");
  test::QuandModal([](QWidget* w) { QTest::mouseClick(qobject_cast<TFormModifCompte*>(w)->BitBtnAnnuler, Qt::LeftButton); });
  EXPECT_FALSE(modif.Executer(TModifCompte::ongletCompte));
  EXPECT_EQ(Colonne("6060000", "CPT_CODE"), "absent");
}

// Given the caller's window, the account window opens centred on it.
TEST_F(FenetreCompte, CentreeSurLaFenetreDeLAppelant) {
  InstallerFenetreCompteQt();
  QWidget appelant;
  appelant.setGeometry(120, 80, 700, 500);
  appelant.show();
  TKELTable& t = *Compta().TableCOMPTE();
  t.Append();
  t.FieldByName("CPT_CODE").SetAsString("6070000");
  QRect vue;
  test::QuandModal([&vue](QWidget* w) {
    vue = w->geometry();
    QTest::mouseClick(qobject_cast<TFormModifCompte*>(w)->BitBtnAnnuler, Qt::LeftButton);
  });
  TModifCompte modif;
  modif.FTableCompte = &t;
  modif.FCentrerSur = &appelant;
  EXPECT_FALSE(modif.Executer(TModifCompte::ongletCompte));
  // A few pixels of slack: the layout may still settle the width once shown.
  EXPECT_LE(std::abs(vue.center().x() - appelant.geometry().center().x()), 8) << vue.x() << " " << vue.width();
}

// A "*" typed while the code is empty is dropped, in the code edit as in the other controls; once a code is
// there, it is typed.
TEST_F(FenetreCompte, EtoileSansCodeIgnoree) {
  auto f = Creer("");
  for (QLineEdit* e : {static_cast<QLineEdit*>(f->EditCode), f->EditLibelle}) {
    ASSERT_TRUE(test::DonnerFocus(e));
    QTest::keyClicks(e, "*");
    EXPECT_EQ(e->text().toStdString(), "") << e->objectName().toStdString();
  }
  ASSERT_TRUE(test::DonnerFocus(f->EditCode));
  QTest::keyClicks(f->EditCode, "6061");
  ASSERT_TRUE(test::DonnerFocus(f->EditLibelle));
  f->EditLibelle->clear();
  QTest::keyClicks(f->EditLibelle, "Eau*");
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Eau*");
  f->reject();
}

TEST_F(FenetreCompte, LigneDuMoteurEnModification) {
  Compte("CDUPONT", "Dupont");
  TKELTable& t = *Compta().TableCOMPTE();
  ASSERT_TRUE(t.FindKey({Variant("CDUPONT")}));
  t.Edit();
  auto f = std::make_unique<TFormModifCompte>();
  f->SetTableCOMPTE(&t);
  f->SetModifNum(false);
  f->Preparer();
  f->show();
  EXPECT_EQ(f->windowTitle().toStdString(), "Modification du compte n° CDUPONT");
  EXPECT_FALSE(f->EditCode->isEnabled());
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Dupont");
  Libelle(*f, "Dupont SA");
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Colonne("CDUPONT", "CPT_LIB"), "Dupont SA");
}

// ---- Checks of OK ------------------------------------------------------------------------------------------------

TEST_F(FenetreCompte, CollectifsCompatiblesOuNon) {
  // Account, collective, accepted.
  for (const auto& [code, collectif, accepte] : std::vector<std::tuple<std::string, std::string, bool>>{
           {"CDUPONT", "41 Clients", true}, {"CMARTIN", "40 Fournisseurs", false}, {"5121", "512 Banques", true},
           {"5122", "411 Clients", false}}) {
    Compte(code, "Compte " + code, ", CPT_CPT_COL", ", \"" + collectif + "\"");
    auto f = Modifier(code);
    EXPECT_EQ(Ok(*f), accepte ? 1 : 0) << code;
    if (!accepte) {
      EXPECT_EQ(Dernier(), "Le collectif n'est pas compatible avec le compte !");
      EXPECT_EQ(f->Onglets->currentWidget(), f->TabCompte);
      f->reject();
    }
  }
}

TEST_F(FenetreCompte, CodeDejaExistantLaFenetreResteOuverte) {
  Compte("606000", "Fournitures");
  auto f = Creer("");
  Taper(*f, "606000");
  Libelle(*f, "Doublon");
  EXPECT_EQ(Ok(*f), 0);
  EXPECT_EQ(Dernier(), "Le compte indiqué existe déjà !");
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(Colonne("606000", "CPT_LIB"), "Fournitures");
  f->reject();
  EXPECT_EQ(Compta().TableCOMPTE()->State(), dsBrowse);
}

TEST_F(FenetreCompte, RenommageSelonLesEcritures) {
  Compte("606100", "Validé");
  Compte("606200", "Brouillard");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_DATE_VAL) VALUES (1, \"AC\", 45000)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_DATE_VAL) VALUES (2, \"AC\", 0)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE) VALUES (1, 1, \"606100\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE) VALUES (2, 2, \"606200\")");
  auto f = Modifier("606100");
  Taper(*f, "606110");
  EXPECT_EQ(Ok(*f), 0);
  EXPECT_EQ(Dernier(), "Impossible de modifier un compte possédant des écritures validées ou historisées !");
  f->reject();
  EXPECT_EQ(Colonne("606110", "CPT_LIB"), "absent");

  auto g = Modifier("606200");
  Taper(*g, "606210");
  EXPECT_EQ(Ok(*g), 1);
  EXPECT_EQ(Colonne("606210", "CPT_LIB"), "Brouillard");
  EXPECT_EQ(Colonne("606200", "CPT_LIB"), "absent");
}

TEST_F(FenetreCompte, CategorieDesSoldesSuitLeCode) {
  Compte("411DUPONT", "Dupont");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (\"CDUPONT\", \"G\", 10, 0)");
  auto f = Modifier("411DUPONT");
  Taper(*f, "CDUPONT");
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Colonne("CDUPONT", "CPT_CATEG"), "C");
  EXPECT_EQ(Lignes("SELECT CPT_CATEG FROM BALANCE WHERE CPT_CODE = \"CDUPONT\""), std::vector<std::string>{"C"});
}

TEST_F(FenetreCompte, RegroupementAbsentCreeParLaGestion) {
  Compte("310000", "Stock");
  auto f = Modifier("310000");
  f->EditRegroupement->setFocus();
  QTest::keyClicks(f->EditRegroupement, "st ock");
  EXPECT_EQ(f->EditRegroupement->text().toStdString(), "ST_OCK");
  // No: the window stays on the grouping code.
  Operateur->Reponses = {mrNo};
  EXPECT_EQ(Ok(*f), 0);
  EXPECT_EQ(Dernier(), "Le code regroupement saisi n'existe pas !\r\nVoulez-vous le créer ?");
  // Yes: the grouping codes' window opens with the code to add; closed without adding, the account is stored.
  std::string codeAjout;
  test::QuandModal([&](QWidget* w) {
    auto* g = qobject_cast<TFormGestionRegroupementPC*>(w);
    ASSERT_NE(g, nullptr);
    codeAjout = g->FCodeAjout;
    g->reject();
  });
  Operateur->Reponses = {mrYes};
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(codeAjout, "ST_OCK");
  EXPECT_EQ(Colonne("310000", "CPT_REGROUP_EC"), "ST_OCK");
}

// ---- Tabs -------------------------------------------------------------------------------------------------------

TEST_F(FenetreCompte, OngletTVASelonLeCompte) {
  Compte("607000", "Marchandises");
  Compte("FDUPONT", "Dupont");
  auto f = Modifier("607000");
  f->Onglets->setCurrentWidget(f->TabTVA);
  EXPECT_FALSE(f->GroupCompteHT->isVisible());
  EXPECT_TRUE(f->GroupCodeTVA->isVisible());
  EXPECT_FALSE(f->ComboCA3->isVisible());
  EXPECT_FALSE(f->ComboCA12->isVisible());
  EXPECT_TRUE(test::ConformeALaReference(*f, "FormModifCompte-TVA"));
  // Reverse charge shows the return boxes.
  QTest::mouseClick(f->CheckIntraComm, Qt::LeftButton, {}, QPoint(6, f->CheckIntraComm->height() / 2));
  EXPECT_TRUE(f->ComboCA3->isVisible());
  EXPECT_TRUE(f->ComboCA12->isVisible());
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Colonne("607000", "CPT_INTRA_COMM"), "True");

  auto g = Modifier("FDUPONT");
  g->Onglets->setCurrentWidget(g->TabTVA);
  EXPECT_TRUE(g->GroupCompteHT->isVisible());
  EXPECT_FALSE(g->GroupCodeTVA->isVisible());
  // A VAT code that does not exist is refused on OK.
  g->reject();
  auto h = Modifier("607000");
  h->Onglets->setCurrentWidget(h->TabTVA);
  h->EditCodeTVA->setText("ZZ");
  EXPECT_EQ(Ok(*h), 0);
  EXPECT_EQ(Dernier(), "Le code TVA n'existe pas !");
  EXPECT_EQ(h->Onglets->currentWidget(), h->TabTVA);
  h->reject();
}

// A mask chooser given by the caller is the one the mask's "..." opens, from the account's mask; the mask chosen
// there is shown with its label.
TEST_F(FenetreCompte, MasqueParLeChoixDonne) {
  Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES (\"Z1\", \"Taux 1\", 20), (\"Z2\", \"Taux 2\", 10)");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (\"M1\", \"Masque achats\", TRUE), "
      "(\"M2\", \"Masque frais\", TRUE)");
  Compte("FDUPONT", "Dupont", ", CPT_ECR_TYPE", ", \"M1\"");
  auto f = Modifier("FDUPONT");
  std::string propose;
  f->FicheModifMasques = [&propose](std::string& Code) {
    propose = Code;
    Code = "M2";
    return true;
  };
  f->ChoisirMasque();
  EXPECT_EQ(propose, "M1");
  EXPECT_EQ(f->LabelMasque->text().toStdString(), "Masque frais");
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Colonne("FDUPONT", "CPT_ECR_TYPE"), "M2");
}

// Each "..." of the window opens its chooser with the column titles of its list (the search box takes the searched
// column's title); the budget sections' chooser opens at all.
TEST_F(FenetreCompte, TitresDesChoix) {
  Parametre("PAR_MULTI_DEVISE", true);
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Droits({"CBGT"});
  Sql("INSERT INTO BUDGET (BS_CODE, BU_ANNEE, BU_CPT, BU_MOIS, BU_MT) VALUES (\"S1\", 2026, \"607000\", 1, 10)");
  Compte("607000", "Marchandises", ", CPT_ANA", ", \"O\"");
  auto f = Modifier("607000");
  struct Cas {
    QPushButton* Bouton;
    const char* Attendu;
  };
  for (const Cas& c : {Cas{f->BtnCle, "Code: Code Libellé"}, Cas{f->BtnBudget, "Code: Code Libellé"},
                       Cas{f->BtnDevise, "Code: Code Libellé Code ISO"},
                       Cas{f->BtnCompteHT, "Numéro: Numéro Libellé Code TVA du HT"},
                       Cas{f->BtnCodeTVA, "Code TVA: Code TVA Libellé"},
                       Cas{f->BtnCollectif, "N° de compte: N° de compte Libellé"},
                       Cas{f->BtnPlanEcheance, "Code: Code Libellé"},
                       Cas{f->BtnRegroupement, "Regroupement: Regroupement Libellé"}}) {
    std::string vu;
    test::QuandModal([&vu](QWidget* w) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(choix, nullptr);
      vu = choix->GroupBoxNomChamp->title().toStdString() + ":";
      const QAbstractItemModel& m = *choix->DBGrid->model();
      for (int i = 0; i < m.columnCount(); ++i)
        if (!choix->DBGrid->isColumnHidden(i)) {
          // The sorted column's heading carries the sort mark.
          QString titre = m.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
          if (titre.endsWith(" >")) titre.chop(2);
          vu += " " + titre.toStdString();
        }
      choix->CliquerAnnuler();
    });
    Operateur->Messages.clear();
    c.Bouton->click();
    EXPECT_EQ(vu, c.Attendu) << c.Bouton->objectName().toStdString();
    EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages.front();
  }
  f->reject();
}

TEST_F(FenetreCompte, OngletCompte) {
  Compte("4011000", "Fournisseurs");
  auto f = Modifier("4011000");
  f->Onglets->setCurrentWidget(f->TabCompte);
  f->ComboLettrable->setCurrentIndex(0);
  f->ChangerLettrable();
  EXPECT_TRUE(f->CheckDetailRAN->isVisible());
  EXPECT_TRUE(test::ConformeALaReference(*f, "FormModifCompte-Compte"));
  f->reject();
  // A lettered account cannot be made not letterable.
  Compte("4012000", "Lettré", ", CPT_DER_LET", ", \"AB\"");
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"O\" WHERE CPT_CODE = \"4012000\"");
  auto g = Modifier("4012000");
  g->ComboLettrable->setCurrentIndex(1);
  g->ChangerLettrable();
  EXPECT_EQ(Dernier(), "Opération impossible : des écritures de ce compte sont lettrées !");
  EXPECT_EQ(g->ComboLettrable->currentText().toStdString(), "Oui");
  g->reject();
  auto h = Creer("");
  Taper(*h, "6061");
  EXPECT_TRUE(h->CheckDetailRAN->isHidden());
  EXPECT_FALSE(h->EditRadical->isHidden());  // general accounts only
  h->reject();
  // A fees account of a dossier keeping receipts and expenses: the DAS2 box and its help marker.
  Parametre("PAR_DEPENSES_RECETTES", true);
  Compte("6226000", "Honoraires");
  auto k = Modifier("6226000");
  k->Onglets->setCurrentWidget(k->TabCompte);
  EXPECT_TRUE(k->CheckDAS2->isVisible());
  EXPECT_TRUE(k->MarqueDAS2->isVisible());
  EXPECT_EQ(k->MarqueDAS2->toolTip().toStdString(),
            "L'activation de ce compte pour la DAS2 permet de l'ajouter dans les fiches tiers. Cette fiche tiers pourra être "
            "ajoutée dans l'DAZ DAS2 et les coordonnées d'adresse et de SIRET reportées sur l'imprimé déclaratif DAS2.");
  k->reject();
  auto m = Modifier("4011000");
  EXPECT_TRUE(m->MarqueDAS2->isHidden());
  m->reject();
}

// The several-excluding-VAT-accounts button stores the account first, then its mode chosen there is stored
// on OK.
TEST_F(FenetreCompte, PlusieursComptesHT) {
  Parametre("PAR_GESTION_MULTI_HT", true);
  Compte("FDUPONT", "Dupont", ", CPT_HT_AUTO", ", TRUE");
  auto f = Modifier("FDUPONT");
  f->Onglets->setCurrentWidget(f->TabTVA);
  ASSERT_TRUE(f->BtnMultiHT->isVisible());
  EXPECT_EQ(f->BtnMultiHT->toolTip().toStdString(), "Multi hors-taxe pour la saisie comptable (aucun compte)");
  Libelle(*f, "Dupont SARL");
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* a = qobject_cast<TFormAutreCompteHT*>(w);
    ASSERT_NE(a, nullptr);
    vu = true;
    a->RadioManuel->setChecked(true);
    a->reject();
  });
  QTest::mouseClick(f->BtnMultiHT, Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Colonne("FDUPONT", "CPT_LIB"), "Dupont SARL");  // stored before the window opened
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Colonne("FDUPONT", "CPT_HT_AUTO"), "False");
}

TEST_F(FenetreCompte, UnitesDesQuantites) {
  Parametre("PAR_QTE", true);
  Compte("601000", "Matières", ", CPT_QTE", ", \"O\"");
  Compte("CDUPONT", "Dupont");
  auto c = Modifier("CDUPONT");
  EXPECT_FALSE(c->Onglets->isTabVisible(c->Onglets->indexOf(c->TabQuantite)));
  c->reject();
  // No unit in the dossier: the first grid says so.
  auto v = Modifier("601000");
  ASSERT_TRUE(v->Onglets->isTabVisible(v->Onglets->indexOf(v->TabQuantite)));
  ASSERT_EQ(v->GrilleUnites1->rowCount(), 1);
  EXPECT_EQ(v->GrilleUnites1->item(0, 1)->text().toStdString(), "Aucune unité disponible.");
  v->reject();

  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB) VALUES (\"H\", \"Heure\")");
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB) VALUES (\"KG\", \"Kilo\")");
  Sql("INSERT INTO UNITE_COMPTE (CPT_CODE, UN_CODE, UC_NUM_QTE) VALUES (\"601000\", \"H\", 1)");
  auto f = Modifier("601000");
  ASSERT_EQ(f->GrilleUnites1->rowCount(), 3);
  EXPECT_EQ(f->GrilleUnites1->item(1, 0)->text().toStdString(), "Y");  // H, stored for the first quantity
  EXPECT_EQ(f->GrilleUnites2->item(1, 0)->text().toStdString(), "N");
  // The same unit for both quantities is refused.
  f->BasculerUnite(2, 1);
  EXPECT_EQ(Dernier(), "Impossible de sélectionner la même unité pour les deux quantités !");
  EXPECT_EQ(f->GrilleUnites2->item(1, 0)->text().toStdString(), "N");
  // The space bar walks down the units, not past the last.
  f->GrilleUnites1->setFocus();
  f->GrilleUnites1->setCurrentCell(1, 1);
  QTest::keyClick(f->GrilleUnites1, Qt::Key_Space);
  EXPECT_EQ(f->GrilleUnites1->currentRow(), 2);
  QTest::keyClick(f->GrilleUnites1, Qt::Key_Space);
  EXPECT_EQ(f->GrilleUnites1->currentRow(), 2);
  EXPECT_EQ(f->GrilleUnites1->item(2, 0)->text().toStdString(), "N");
  f->BasculerUnite(1, 1);  // H unticked
  f->BasculerUnite(1, 2);  // KG first quantity
  f->BasculerUnite(2, 1);  // H second quantity
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Lignes("SELECT UN_CODE, UC_NUM_QTE FROM UNITE_COMPTE WHERE CPT_CODE = \"601000\" ORDER BY UC_NUM_QTE"),
            (std::vector<std::string>{"KG|1", "H|2"}));
  // Quantities given up: no unit left.
  auto g = Modifier("601000");
  QTest::mouseClick(g->RadioQteNon, Qt::LeftButton, {}, QPoint(6, g->RadioQteNon->height() / 2));
  EXPECT_FALSE(g->GrilleUnites1->isVisibleTo(g.get()));
  EXPECT_EQ(Ok(*g), 1);
  EXPECT_EQ(Colonne("601000", "CPT_QTE"), "N");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM UNITE_COMPTE"), std::vector<std::string>{"0"});
}

TEST_F(FenetreCompte, RelancePosteEtChampsLibres) {
  // Reminders: a customer in a dossier that manages them; level 0 shows "1", "Sans relance" stores 10.
  Compte("CDUPONT", "Dupont");
  Compte("FDUPONT", "Dupont");
  auto s = Modifier("FDUPONT");
  EXPECT_FALSE(s->Onglets->isTabVisible(s->Onglets->indexOf(s->TabRelance)));
  s->reject();
  Parametre("PAR_REL_DOSSIER", true);
  auto c = Modifier("CDUPONT");
  ASSERT_TRUE(c->Onglets->isTabVisible(c->Onglets->indexOf(c->TabRelance)));
  EXPECT_EQ(c->ComboNiveauRelance->currentText().toStdString(), "1");
  c->ComboNiveauRelance->setCurrentIndex(9);
  c->SortieNiveauRelance();
  c->ComboNiveauRelance->setEditText("12");
  c->SortieNiveauRelance();
  EXPECT_EQ(Dernier(), "Niveau \"12\" incorrect");
  EXPECT_EQ(c->ComboNiveauRelance->currentIndex(), 0);
  // Digits are typed, any other character means no reminder.
  c->ComboNiveauRelance->lineEdit()->clear();
  QTest::keyClicks(c->ComboNiveauRelance->lineEdit(), "3");
  EXPECT_EQ(c->ComboNiveauRelance->currentText().toStdString(), "3");
  QTest::keyClicks(c->ComboNiveauRelance->lineEdit(), "x");
  EXPECT_EQ(c->ComboNiveauRelance->currentText().toStdString(), "Sans relance");
  c->SortieNiveauRelance();
  EXPECT_EQ(Ok(*c), 1);
  EXPECT_EQ(Colonne("CDUPONT", "CPT_NIV_REL"), "10");

  // The post of a reference-chart category: forbidding entry clears its label and hides the tab.
  Sql("INSERT INTO CATEGORIE (PR_CODE, CAT_LIB, CAT_RACINES) VALUES (\"" + PlanReferenceDossier() + "\", \"Charges\", \"60;61\")",
      "DB_C_COMPTA");
  Compte("606000", "Fournitures", ", CPT_POSTE_LIB", ", \"Fournitures\"");
  auto p = Modifier("606000");
  ASSERT_TRUE(p->Onglets->isTabVisible(p->Onglets->indexOf(p->TabPoste)));
  EXPECT_EQ(p->EditPosteLib->text().toStdString(), "Fournitures");
  QTest::mouseClick(p->CheckInterdit, Qt::LeftButton, {}, QPoint(6, p->CheckInterdit->height() / 2));
  EXPECT_FALSE(p->Onglets->isTabVisible(p->Onglets->indexOf(p->TabPoste)));
  EXPECT_EQ(Ok(*p), 1);
  EXPECT_EQ(Colonne("606000", "CPT_POSTE_LIB"), "");
  EXPECT_EQ(Colonne("606000", "CPT_INTERDIT_SAISIE"), "True");

  // Free fields: unticking field 1 of an account without entries asks nothing and erases nothing.
  Sql("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = \"O\", PS_CHAMP_LIBRE1_TYPE_CPT = \"C\", PS_CHAMP_LIBRE1_NATURE = \"T\"");
  Rafraichir(Compta().TablePARAMETRE_SAISIE());
  Compte("622000", "Honoraires", ", CPT_CH_LIBRE1", ", TRUE");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_CHAMP_LIBRE1) VALUES (9, 1, \"622000\", \"Dossier X\")");
  auto l = Modifier("622000");
  ASSERT_TRUE(l->Onglets->isTabVisible(l->Onglets->indexOf(l->TabChampsLibres)));
  EXPECT_EQ(l->LabelNature1->text().toStdString(), "Nature du champ : Texte");
  EXPECT_TRUE(l->CheckChampLibre1->isChecked());
  const size_t avant = Operateur->Messages.size();
  l->CheckChampLibre1->setChecked(false);
  l->CliquerChampLibre(1);
  EXPECT_EQ(Operateur->Messages.size(), avant);
  EXPECT_TRUE(l->RadioChampsNon->isChecked());
  EXPECT_EQ(Ok(*l), 1);
  EXPECT_EQ(Colonne("622000", "CPT_CH_LIBRE1"), "False");
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE WHERE LE_CODE = 9"), std::vector<std::string>{"Dossier X"});
  // With entries: the question, and Yes erases the field's values on OK.
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE, CPT_ACT = \"O\" WHERE CPT_CODE = \"622000\"");
  auto m = Modifier("622000");
  Operateur->Reponses = {mrYes};
  m->CheckChampLibre1->setChecked(false);
  m->CliquerChampLibre(1);
  EXPECT_EQ(Dernier().rfind("ATTENTION ! Vous allez désactiver la gestion du champ libre 1 pour ce compte. ", 0), 0u);
  EXPECT_EQ(Ok(*m), 1);
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE WHERE LE_CODE = 9"), std::vector<std::string>{""});
}

// The reminder threshold is an amount edit: "1500.50" reads as "1500,50", a letter is stopped at the key, and the
// threshold typed back as the edit shows it (to the cent) keeps the decimals the row held.
TEST_F(FenetreCompte, SeuilDeRelanceLuCommeUnMontant) {
  Parametre("PAR_REL_DOSSIER", true);
  Compte("CDUPONT", "Dupont", ", CPT_SEUIL_REL", ", 150.4567");
  const auto taper = [](TFormModifCompte& f, const char* Texte) {
    f.Onglets->setCurrentWidget(f.TabRelance);
    f.EditSeuilRelance->setFocus();
    f.EditSeuilRelance->selectAll();
    QTest::keyClicks(f.EditSeuilRelance, Texte);
  };
  auto a = Modifier("CDUPONT");
  EXPECT_EQ(a->EditSeuilRelance->text().toStdString(), "150,46");
  taper(*a, "150,46");
  EXPECT_EQ(Ok(*a), 1);
  EXPECT_EQ(Colonne("CDUPONT", "CPT_SEUIL_REL"), "150,4567");
  for (const auto& [tape, stocke] : {std::pair{"1500.50", "1500,5"}, std::pair{"1500,50", "1500,5"}, std::pair{"45O", "45"}}) {
    auto f = Modifier("CDUPONT");
    taper(*f, tape);
    EXPECT_EQ(f->EditSeuilRelance->text().contains('O'), false) << tape;
    EXPECT_EQ(Ok(*f), 1) << tape;
    EXPECT_EQ(Colonne("CDUPONT", "CPT_SEUIL_REL"), stocke) << tape;
  }
}

// The navigator stores the account shown before moving, stays when a check fails, and carries nothing over:
// free fields given up on one account are not erased on the next.
TEST_F(FenetreCompte, NavigationEntreLesComptes) {
  Compte("6021001", "Un");
  Compte("6021002", "Deux");
  Compte("6021003", "Trois");
  auto c = Creer("");
  EXPECT_TRUE(c->Navigateur->isHidden());
  c->reject();
  auto f = Modifier("6021002");
  ASSERT_TRUE(f->Navigateur->isVisible());
  Libelle(*f, "Deux bis");
  QTest::keyClick(f->EditLibelle, Qt::Key_F8);
  EXPECT_EQ(Colonne("6021002", "CPT_LIB"), "Deux bis");
  EXPECT_EQ(f->EditCode->Texte(), "6021003");
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Trois");
  EXPECT_EQ(f->windowTitle().toStdString(), "Modification du compte n° 6021003");
  // A VAT code that does not exist keeps the window on the account.
  f->Onglets->setCurrentWidget(f->TabTVA);
  f->EditCodeTVA->setText("ZZ");
  QTest::mouseClick(f->BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Dernier(), "Le code TVA n'existe pas !");
  EXPECT_EQ(f->EditCode->Texte(), "6021003");
  f->EditCodeTVA->clear();
  QTest::mouseClick(f->BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Deux bis");
  f->reject();

  Sql("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = \"O\", PS_CHAMP_LIBRE1_TYPE_CPT = \"C\", PS_CHAMP_LIBRE1_NATURE = \"T\"");
  Rafraichir(Compta().TablePARAMETRE_SAISIE());
  Compte("6221001", "Abandonné", ", CPT_CH_LIBRE1, CPT_ACT", ", TRUE, \"O\"");
  Compte("6221002", "Jamais concerné", ", CPT_CH_LIBRE1, CPT_ACT", ", FALSE, \"O\"");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_CHAMP_LIBRE1) VALUES (11, 1, \"6221001\", \"Effacer\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_CHAMP_LIBRE1) VALUES (12, 1, \"6221002\", \"Garder\")");
  auto g = Modifier("6221001");
  Operateur->Reponses = {mrYes};
  g->CheckChampLibre1->setChecked(false);
  g->CliquerChampLibre(1);
  QTest::mouseClick(g->BtnSuivant, Qt::LeftButton);
  ASSERT_EQ(g->EditCode->Texte(), "6221002");
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE WHERE LE_CODE = 11"), std::vector<std::string>{""});
  EXPECT_EQ(Ok(*g), 1);
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE WHERE LE_CODE = 12"), std::vector<std::string>{"Garder"});
}

// The post's explanatory note: shown, changed or added on OK; forbidding entry deletes it on OK only.
TEST_F(FenetreCompte, NoteExplicativeDuPoste) {
  Sql("INSERT INTO CATEGORIE (PR_CODE, CAT_LIB, CAT_RACINES) VALUES (\"" + PlanReferenceDossier() + "\", \"Achats\", \"60\")",
      "DB_C_COMPTA");
  Compte("6061001", "Fournitures", ", CPT_POSTE_LIB", ", \"Fournitures\"");
  Compte("6062001", "Petit matériel", ", CPT_POSTE_LIB", ", \"Matériel\"");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_NOTE) VALUES (50, \"6061001\", 1, \"Ancienne\")");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_NOTE) VALUES (51, \"6061001\", 0, \"Note de révision\")");
  const auto notes = [](const std::string& Code) {
    return Lignes("SELECT NC_CODE, NC_TYP, NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = \"" + Code + "\" ORDER BY NC_CODE");
  };
  auto f = Modifier("6061001");
  ASSERT_TRUE(f->Onglets->isTabVisible(f->Onglets->indexOf(f->TabPoste)));
  EXPECT_EQ(f->MemoNotePoste->toPlainText().toStdString(), "Ancienne");
  f->MemoNotePoste->setPlainText("Ligne 1\nLigne 2");
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(notes("6061001"), (std::vector<std::string>{"50|1|Ligne 1\r\nLigne 2", "51|0|Note de révision"}));
  // Dated today, read back as a date by the store.
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT NC_DATE FROM NOTES_COMPTE WHERE NC_CODE = 50");
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(DateToStr(q->FieldByName("NC_DATE").AsDateTime()), DateToStr(Now()));
  }

  auto g = Modifier("6062001");
  EXPECT_TRUE(g->MemoNotePoste->toPlainText().isEmpty());
  QTest::keyClicks(g->MemoNotePoste, "Nouvelle");
  EXPECT_EQ(Ok(*g), 1);
  EXPECT_EQ(notes("6062001"), std::vector<std::string>{"52|1|Nouvelle"});

  // Entry forbidden, then the window cancelled: the note stays; with OK it goes, the other notes stay.
  auto h = Modifier("6061001");
  QTest::mouseClick(h->CheckInterdit, Qt::LeftButton, {}, QPoint(6, h->CheckInterdit->height() / 2));
  h->reject();
  EXPECT_EQ(notes("6061001").size(), 2u);
  auto k = Modifier("6061001");
  QTest::mouseClick(k->CheckInterdit, Qt::LeftButton, {}, QPoint(6, k->CheckInterdit->height() / 2));
  EXPECT_EQ(Ok(*k), 1);
  EXPECT_EQ(notes("6061001"), std::vector<std::string>{"51|0|Note de révision"});
}

TEST_F(FenetreCompte, DeviseDuCompte) {
  Parametre("PAR_MULTI_DEVISE", true);
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB, PARITES_ISO) VALUES (\"D\", \"Dollar\", \"USD\")", "DB_C_COMMUN");
  Compte("5124001", "Banque US");
  auto f = Modifier("5124001");
  ASSERT_TRUE(f->GroupDevise->isVisible());
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    c->EditIdent->selectAll();
    QTest::keyClicks(c->EditIdent, "D");
    c->CliquerOK();
  });
  QTest::mouseClick(f->BtnDevise, Qt::LeftButton);
  EXPECT_EQ(f->EditDevise->text().toStdString(), "D");
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Colonne("5124001", "CPT_MON"), "D");
  auto g = Modifier("5124001");
  QTest::mouseClick(g->BtnAucuneDevise, Qt::LeftButton);
  EXPECT_EQ(Ok(*g), 1);
  EXPECT_EQ(Colonne("5124001", "CPT_MON"), "");
}

// What the window asks of the fixed-asset frame.
class TCadreImmoDouble : public ICadreCompteImmo {
public:
  TCadreImmoDouble(QWidget* Parent, std::vector<std::string>& Appels) : FWidget(new QWidget(Parent)), FAppels(Appels) {}
  QWidget* Widget() override { return FWidget; }
  void Positionner(const std::string& Compte) override { FAppels.push_back("Positionner " + Compte); }
  void Valider() override { FAppels.push_back("Valider"); }
  void Annuler() override { FAppels.push_back("Annuler"); }

private:
  QWidget* FWidget;
  std::vector<std::string>& FAppels;
};

class TConnexionNivo : public test::TConnexionFausse {
public:
  bool Nivo = true;
  bool isDossierExiste(const std::string&) override { return true; }
  bool IsNivo(const std::string&) override { return Nivo; }
};

// The "Immobilisation" tab: a fixed-asset account, fixed assets generated from invoices and the progress
// service on, and a frame registered; the frame's defaults stored on OK only.
TEST_F(FenetreCompte, OngletImmobilisation) {
  test::TComposantQuibTest quib;
  auto connexion = std::make_shared<TConnexionNivo>();
  quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KELQuibClientCOM::KELConnexion>(connexion));
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  const std::string serveur = ParametrageCommun().QuibClientSQLServeur, adresse = commun.EnregDossier().ADR_CODE;
  const char quibClient = commun.EnregCabinet().CAB_QUIB_CLIENT;
  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  commun.EnregCabinet().CAB_QUIB_CLIENT = 'O';
  commun.EnregDossier().ADR_CODE = "A1";
  Compte("2154001", "Matériel");
  Compte("6063001", "Fournitures");
  std::vector<std::string> appels;
  DefinirCadreCompteImmo([&appels](QWidget* Parent) { return std::make_unique<TCadreImmoDouble>(Parent, appels); });
  const auto visible = [](TFormModifCompte& f) { return f.Onglets->isTabVisible(f.Onglets->indexOf(f.TabImmo)); };
  // Option, progress service, code, tab shown.
  for (const auto& [option, service, code, montre] : std::vector<std::tuple<bool, bool, std::string, bool>>{
           {true, true, "2154001", true}, {false, true, "2154001", false}, {true, false, "2154001", false},
           {true, true, "6063001", false}}) {
    Sql(std::string("UPDATE PARAMETRE_COMPTA SET PAR_NIVO_GENAUTO_IMMO = \"") + (option ? "O" : "N") + "\"");
    connexion->Nivo = service;
    auto f = Modifier(code);
    EXPECT_EQ(visible(*f), montre) << code << " " << option << service;
    f->reject();
  }
  appels.clear();
  auto f = Modifier("2154001");
  ASSERT_FALSE(appels.empty());
  EXPECT_EQ(appels.front(), "Positionner 2154001");
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(appels.back(), "Valider");
  auto g = Modifier("2154001");
  g->reject();
  EXPECT_EQ(appels.back(), "Annuler");
  // No frame registered: no tab.
  DefinirCadreCompteImmo(nullptr);
  auto h = Modifier("2154001");
  EXPECT_FALSE(visible(*h));
  h->reject();

  // The fixed-asset windows' frame: the account's defaults row is kept on OK, not on cancel.
  InstallerCadreCompteImmoQt();
  const auto lignes = [] { return Lignes("SELECT COUNT(*) FROM PARAM_COMPTE_IMMO WHERE CPT_CODE = \"2154001\""); };
  auto k = Modifier("2154001");
  ASSERT_TRUE(visible(*k));
  k->reject();
  EXPECT_EQ(lignes(), std::vector<std::string>{"0"});
  auto m = Modifier("2154001");
  EXPECT_EQ(Ok(*m), 1);
  EXPECT_EQ(lignes(), std::vector<std::string>{"1"});

  ParametrageCommun().QuibClientSQLServeur = serveur;
  commun.EnregCabinet().CAB_QUIB_CLIENT = quibClient;
  commun.EnregDossier().ADR_CODE = adresse;
}

TEST_F(FenetreCompte, MontantsForcesDUnClient) {
  Compte("CDUPONT", "Dupont");
  Sql("INSERT INTO CLT_MT_FORCE (CMF_CPT) VALUES (\"CDUPONT\")");
  auto f = Modifier("CDUPONT");
  Taper(*f, "CDURAND");
  EXPECT_EQ(f->EditCode->Texte(), "CDUPONT");
  EXPECT_EQ(Dernier(), "Le compte client a un (des) montant(s) forcé(s) de renseigné(s). \r\nPour modifier le compte, vous "
                       "devez supprimer ces montants dans les prélèvements clients !");
  f->reject();
}

TEST_F(FenetreCompte, AnalytiqueAbandonnee) {
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Compte("606300", "Analytique", ", CPT_ANA", ", \"O\"");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE) VALUES (7, 1, \"606300\")");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE) VALUES (7)");
  auto f = Modifier("606300");
  ASSERT_FALSE(f->GroupAnalytique->isHidden());
  // No: the box stays ticked and nothing is erased.
  Operateur->Reponses = {mrNo};
  f->CheckAnalytique->setChecked(false);
  f->CliquerAnalytique();
  EXPECT_TRUE(f->CheckAnalytique->isChecked());
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"1"});
  // Yes: OK erases the account's splits.
  auto g = Modifier("606300");
  Operateur->Reponses = {mrYes};
  g->CheckAnalytique->setChecked(false);
  g->CliquerAnalytique();
  std::vector<std::string> attentes;
  {
    const test::TTextesAttenteNotes notees(attentes);
    EXPECT_EQ(Ok(*g), 1);
  }
  EXPECT_EQ(Colonne("606300", "CPT_ANA"), "N");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"0"});
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Suppression de l'anlaytique sur le compte 606300"});
}

// The account as displayed stays the reference of OK when the code edit is entered and left on the way: the
// analytics given up before it (answered Yes) are still erased on OK.
TEST_F(FenetreCompte, PassageParLeCodeGardeLeCompteAffiche) {
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Compte("606300", "Analytique", ", CPT_ANA", ", \"O\"");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE) VALUES (7, 1, \"606300\")");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE) VALUES (7)");
  auto f = Modifier("606300");
  Operateur->Reponses = {mrYes};
  f->Onglets->setCurrentWidget(f->TabAnaBud);
  ASSERT_TRUE(test::DonnerFocus(f->CheckAnalytique));
  QTest::mouseClick(f->CheckAnalytique, Qt::LeftButton);
  ASSERT_FALSE(f->CheckAnalytique->isChecked());
  f->Onglets->setCurrentWidget(f->TabCompte);
  ASSERT_TRUE(test::DonnerFocus(f->EditCode));
  QTest::keyClick(f->EditCode, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), f->EditCode);
  EXPECT_EQ(Ok(*f), 1);
  EXPECT_EQ(Colonne("606300", "CPT_ANA"), "N");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"0"});
}

// A substitution root outside the reference chart keeps the window on it: the button pressed to leave the root
// does nothing, Annuler included; a root of the chart is stored by OK.
TEST_F(FenetreCompte, RadicalHorsDuPlanDeReference) {
  const std::string plan = KELValSQLJet::Instance().Texte(PlanReferenceDossier());
  for (const char* t : {"RACINE_REFERENCE", "RACINE_REFERENCE_NPC"}) {
    Sql(std::string("DELETE FROM ") + t, "DB_C_COMMUN");
    for (const char* r : {"60", "70"})
      Sql(Format("INSERT INTO %s (RR_CODE, PR_CODE, RR_RAC) VALUES ('R%s', %s, '%s')", t, r, plan, r), "DB_C_COMMUN");
  }
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  Compte("6021002", "Deux");
  auto f = Modifier("6021002");
  f->activateWindow();
  f->Onglets->setCurrentWidget(f->TabCompte);
  f->EditRadical->setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(f->EditRadical->hasFocus(), 5000);
  QTest::keyClicks(f->EditRadical, "99");
  for (QPushButton* b : {f->BitBtnAnnuler, f->BitBtnOK}) {
    Operateur->Messages.clear();
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible()) << b->objectName().toStdString();
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le radical assimilé ne fait pas partie du plan de référence !"});
    EXPECT_TRUE(test::AttendreFocus(f->EditRadical));
    QTest::keyClick(f->EditRadical, Qt::Key_Backspace);
    QTest::keyClicks(f->EditRadical, "9");
  }
  f->EditRadical->clear();
  QTest::keyClicks(f->EditRadical, "60");
  QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_EQ(Colonne("6021002", "CPT_ASSIMILE"), "60");
  // A press whose release the warning's box took does not swallow the next click (the root emptied first: a root
  // outside the chart refuses every leaving).
  auto g = Modifier("6021002");
  g->activateWindow();
  g->Onglets->setCurrentWidget(g->TabCompte);
  g->EditRadical->setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(g->EditRadical->hasFocus(), 5000);
  g->EditRadical->clear();
  QTest::keyClicks(g->EditRadical, "99");
  QTest::mousePress(g->BitBtnAnnuler, Qt::LeftButton);
  EXPECT_TRUE(test::AttendreFocus(g->EditRadical));
  QTest::keyClick(g->EditRadical, Qt::Key_Backspace);
  QTest::keyClick(g->EditRadical, Qt::Key_Backspace);
  QTest::mouseClick(g->BitBtnAnnuler, Qt::LeftButton);
  EXPECT_FALSE(g->isVisible());
  // Each leaving of the root is refused, changed or not; Escape still closes the window, storing nothing.
  auto h = Modifier("6021002");
  h->activateWindow();
  h->Onglets->setCurrentWidget(h->TabCompte);
  h->EditRadical->setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(h->EditRadical->hasFocus(), 5000);
  h->EditRadical->clear();
  QTest::keyClicks(h->EditRadical, "99");
  for (int fois = 1; fois <= 2; ++fois) {
    Operateur->Messages.clear();
    QTest::keyClick(h->EditRadical, Qt::Key_Tab);
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le radical assimilé ne fait pas partie du plan de référence !"})
        << fois;
    EXPECT_TRUE(test::AttendreFocus(h->EditRadical)) << fois;
  }
  QTest::keyClick(h->EditRadical, Qt::Key_Escape);
  EXPECT_FALSE(h->isVisible());
  EXPECT_EQ(Colonne("6021002", "CPT_ASSIMILE"), "60");
}

}  // namespace
}  // namespace kel
