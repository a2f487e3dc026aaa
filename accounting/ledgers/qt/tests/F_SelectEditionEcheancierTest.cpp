// The due-date schedule's selection window offscreen on a small dossier: the side and account it opens on, the
// interval checks, the intervals kept per dossier after a column run, the dossier without due-date management,
// and what it hands the print form of each layout.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectEditionEcheancier.h"
#include "accounting/ledgers/qt/IQREcheancier.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreEcheancier : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL", "ECHEANCE", "INFOS_FENETRE"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VT\", \"Ventes\", 2, \"V\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"CDUPONT\", \"Dupont\", \"C\", FALSE)");
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"VT\", 2023, 3, \"E\")");
    Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
        "(1, 1, 1, 5, \"CDUPONT\", 120, 0, \"Vente\")");
    Parametre("PAR_ECH", "O");
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    LibererCreerFiches();
    test::RetirerFenetresQt();
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Parametre(const char* Colonne, const char* Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Colonne).SetAsString(Valeur);
    t.Post();
  }
  std::unique_ptr<TFormSelectEditionEcheancier> Fenetre(bool Clients = true, const std::string& Compte = "") {
    auto f = std::make_unique<TFormSelectEditionEcheancier>();
    f->PanneauCollaborateurs = [] { return false; };
    f->DroitFournisseurs = [this] { return Droit; };
    f->Sortir = [this](TQuickRep& Rapport, bool) { Sorties.push_back(Rapport.Name); };
    f->AfficherClient = Clients, f->CompteAffiche = Compte;
    f->show();
    QApplication::setActiveWindow(f.get());
    f->CheckBoxDate->click();
    f->MaskEditDateDeb->setText("01/01/2023"), f->MaskEditDateFin->setText("31/12/2023");
    return f;
  }
  V Messages, Sorties;
  bool Droit = true;
};

KEL_INSTANCIER_MAGASINS(FenetreEcheancier);

TEST_P(FenetreEcheancier, CoteEtCompteAOuvrir) {
  auto f = Fenetre(true, "FLEROY");
  EXPECT_EQ(f->windowTitle(), "Sélection pour l'édition de l'échéancier");
  EXPECT_TRUE(f->CheckBoxF->isChecked() && !f->CheckBoxC->isChecked());
  EXPECT_EQ(f->EditRacineDebF->text(), "FLEROY");
  EXPECT_EQ(f->EditRacineFinF->text(), "FLEROY");
  EXPECT_TRUE(f->EditRacineDebC->text().isEmpty());
  // Without the right, the customer side, fixed.
  Droit = false;
  auto g = Fenetre(false);
  EXPECT_TRUE(g->CheckBoxC->isChecked());
  EXPECT_FALSE(g->CheckBoxC->isEnabled() || g->CheckBoxF->isEnabled());
}

TEST_P(FenetreEcheancier, IntervallesControlesEtGardes) {
  auto f = Fenetre();
  QTest::mouseClick(f->RadioButtonEdCol, Qt::LeftButton);
  EXPECT_TRUE(f->EditCol[1]->isEnabled());
  f->EditCol[2]->setText("20");
  f->BitBtnAnnuler->setFocus();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"L'intervalle est incohérent !"});
  EXPECT_TRUE(f->EditCol[2]->hasFocus());
  const char* valeurs[5] = {"0", "15", "45", "90", "180"};
  for (int k = 0; k < 5; ++k) f->EditCol[k]->setText(valeurs[k]);
  Messages.clear();
  ASSERT_TRUE(f->Apercu()) << (Messages.empty() ? "" : Messages.front());
  EXPECT_EQ(Sorties, V{"QuickRepEditionEcheancierCol"});
  EXPECT_EQ(f->EditionColonnes().Edition.FinCol4, 180);
  EXPECT_TRUE(f->EditionColonnes().Edition.EditCol);
  // The next opening shows them, and the registered edition reads them.
  f.reset();
  auto g = Fenetre();
  EXPECT_EQ(g->EditCol[4]->text(), "180");
  EXPECT_EQ(g->LabelColDeb[0]->text(), "16");
  TEditionEcheancierCol col;
  col.RecupIntervalles();
  EXPECT_EQ(col.FinCol1, 15);
  // Letters are refused by the interval edits; leaving one empty is refused.
  QTest::mouseClick(g->RadioButtonEdCol, Qt::LeftButton);
  g->EditCol[1]->setFocus(), g->EditCol[1]->selectAll();
  QTest::keyClicks(g->EditCol[1], "a2");
  EXPECT_EQ(g->EditCol[1]->text(), "2");
  g->EditCol[1]->clear();
  Messages.clear();
  QFocusEvent sortie(QEvent::FocusOut);
  QApplication::sendEvent(g->EditCol[1], &sortie);
  EXPECT_EQ(Messages, V{"Veuillez saisir un nombre !"});
}

TEST_P(FenetreEcheancier, LignesSansGestionOuSansEcheance) {
  auto f = Fenetre();
  f->CheckBoxTriTiers->click();
  ASSERT_TRUE(f->Apercu());
  EXPECT_EQ(Sorties, V{"QuickRepEditionEcheancier"});
  EXPECT_TRUE(f->EditionLignes().Edition.TriTiers);
  EXPECT_EQ(f->EditionLignes().Edition.DebutCpt, "C");
  Sql("DELETE FROM LIGNE_ECRITURE");
  Messages.clear();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"Aucune échéance à éditer !"});
  // A grouping code the dossier does not hold.
  f->CheckBoxRegroup->click();
  f->EditDebRegr->setText("XX");
  Messages.clear();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"Le code regroupement début n'existe pas !"});
  Parametre("PAR_ECH", "N");
  Messages.clear();
  f->EditDebRegr->clear();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"La gestion de l'échéancier n'est pas activée sur ce dossier !"});
}

}  // namespace
