// The due-date schedule's selection window offscreen on a small dossier: the side and account it opens on, the
// interval checks, the intervals kept per dossier after a column run, the dossier without due-date management,
// and what it hands the print form of each layout.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectEditionEcheancier.h"
#include "accounting/ledgers/qt/IQREcheancier.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/AttentesNotees.h"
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
  // Letters are refused by the interval edits; emptying one is refused at once, and again when it is left.
  QTest::mouseClick(g->RadioButtonEdCol, Qt::LeftButton);
  g->EditCol[1]->setFocus(), g->EditCol[1]->selectAll();
  QTRY_VERIFY_WITH_TIMEOUT(g->EditCol[1]->hasFocus(), 5000);
  QTest::keyClicks(g->EditCol[1], "a2");
  EXPECT_EQ(g->EditCol[1]->text(), "2");
  Messages.clear();
  QTest::keyClick(g->EditCol[1], Qt::Key_Backspace);
  EXPECT_EQ(Messages, V{"Veuillez saisir un nombre !"});
  EXPECT_TRUE(test::AttendreFocus(g->EditCol[1]));
  QFocusEvent sortie(QEvent::FocusOut);
  QApplication::sendEvent(g->EditCol[1], &sortie);
  EXPECT_EQ(Messages, (V{"Veuillez saisir un nombre !", "Veuillez saisir un nombre !"}));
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
  // A grouping code the dossier does not hold, typed in capitals whatever the keys.
  f->CheckBoxRegroup->click();
  QTest::keyClicks(f->EditDebRegr, "xX");
  EXPECT_EQ(f->EditDebRegr->text(), "XX");
  Messages.clear();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"Le code regroupement début n'existe pas !"});
  Parametre("PAR_ECH", "N");
  Messages.clear();
  f->EditDebRegr->clear();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"La gestion de l'échéancier n'est pas activée sur ce dossier !"});
}

// An end bound that lost its side's letter (pasted, or typed past the key rule) is made a root of the side: the
// range no longer runs into the suppliers.
TEST_P(FenetreEcheancier, BorneDeFinRacineDuCote) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"FLEROY\", \"Leroy\", \"F\", FALSE)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
      "(2, 1, 2, 5, \"FLEROY\", 0, 120, \"Achat\")");
  auto f = Fenetre();
  f->EditRacineFinC->setText("ZZZ");
  ASSERT_TRUE(f->Apercu()) << (Messages.empty() ? "" : Messages.front());
  EXPECT_EQ(f->EditRacineFinC->text(), "CZZZ");
  EXPECT_EQ(f->EditionLignes().Edition.FinCpt, "CZZZ");
  auto comptes = KELBdd::CreerRequete("DB_TEMP", "SELECT DISTINCT CPT_CODE FROM TMP_ECHEANCE");
  V lus;
  for (comptes->First(); !comptes->Eof(); comptes->Next()) lus.push_back(comptes->FieldByName("CPT_CODE").AsString());
  EXPECT_EQ(lus, V{"CDUPONT"});
  // Validating the edit: the letter in front, or put upright; a bound of the side and an empty one stay.
  const struct {
    bool Clients;
    const char* Saisi;
    const char* Attendu;
  } cas[] = {{false, "100", "F100"}, {false, "fzz", "Fzz"}, {false, "CDUPONT", "FCDUPONT"}, {true, "Cz", "Cz"}, {true, "", ""}};
  for (const auto& c : cas) {
    if (f->CheckBoxC->isChecked() != c.Clients) (c.Clients ? f->CheckBoxC : f->CheckBoxF)->click();
    QLineEdit* fin = c.Clients ? f->EditRacineFinC : f->EditRacineFinF;
    fin->setFocus();
    fin->setText(c.Saisi);
    QTest::keyClick(fin, Qt::Key_Return);
    EXPECT_EQ(fin->text(), c.Attendu) << c.Saisi;
  }
}

// Both layouts build their table under the wait window; a failed build is shown there, and then nothing is
// previewed nor said to be empty.
TEST_P(FenetreEcheancier, ChargementSousAttente) {
  V attentes;
  const test::TTextesAttenteNotes notees(attentes);
  auto f = Fenetre();
  ASSERT_TRUE(f->Apercu());
  QTest::mouseClick(f->RadioButtonEdCol, Qt::LeftButton);
  ASSERT_TRUE(f->Apercu());
  EXPECT_EQ(attentes, V(2, "Chargement des échéances... / Traitement en cours..."));
  EXPECT_EQ(Sorties, (V{"QuickRepEditionEcheancier", "QuickRepEditionEcheancierCol"}));
  Sql("UPDATE ECRITURE SET ECR_MON = \"Z\"");
  Sql("INSERT INTO ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (1, 1, " +
      KELValSQLJet::Instance().LaDate(EncodeDate(2023, 4, 5)) + ", 120)");
  Messages.clear();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"Monnaie \"Z\" non gérée !"});
  EXPECT_EQ(Sorties.size(), 2u);
  EXPECT_EQ(attentes.size(), 3u);
}

}  // namespace

namespace {

// The chooser's rows, then the row to take by its code.
void Choisir(V& Proposes, const std::string& Champ, const std::string& Code) {
  test::QuandModal([&Proposes, Champ, Code](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    TMemTable& t = *c->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) Proposes.push_back(t.FieldByName(Champ).AsString());
    ASSERT_TRUE(t.Locate(Champ, {Variant(Code)}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
}

TEST_P(FenetreEcheancier, ChoixDesBornesEtNomDuDocument) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"C411\", \"Collectif\", \"C\", TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"CMARTIN\", \"Martin\", \"C\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"FLEROY\", \"Leroy\", \"F\", FALSE)");
  Sql("UPDATE COMPTE SET CPT_REGROUP_EC = NULL");
  Sql("DELETE FROM REGROUPEMENT");
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"NORD\", \"Nord\")");
  // The choosers run on the screen, ended by the test.
  InstallerExecuteurModalQt();
  struct TFin {
    ~TFin() { KELModal::DefinirExecuteur(nullptr); }
  } fin;
  auto f = Fenetre();
  // The customer side's accounts that are not collective.
  V proposes;
  Choisir(proposes, "CPT_CODE", "CDUPONT");
  f->BitBtnRacineFinC->click();
  EXPECT_EQ(proposes, (V{"CDUPONT", "CMARTIN"}));
  EXPECT_EQ(f->EditRacineFinC->text(), "CDUPONT");
  EXPECT_FALSE(f->BitBtnRacineDebF->isEnabled());
  // A grouping code, after the accounts' null codes were made empty.
  EXPECT_FALSE(f->BitBtnDebRegr->isEnabled());
  f->CheckBoxRegroup->click();
  proposes.clear();
  Choisir(proposes, "REG_CODE", "NORD");
  f->BitBtnFinRegr->click();
  EXPECT_EQ(f->EditFinRegr->text(), "NORD");
  EXPECT_EQ(KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS N FROM COMPTE WHERE CPT_REGROUP_EC IS NULL")->FieldByName("N").AsInteger(), 0);
  f->CheckBoxRegroup->click();

  // Printing names the document from the filing plan's mask, with the window's codes.
  TContexteEdition& contexte = ContexteEdition();
  const auto avant = contexte.NomDocument;
  V codes;
  contexte.NomDocument = [&codes](TMasqueDocument& Masque, const std::string& FctCode, const std::string& Titre) {
    codes = Masque.ListeCodeValeur();
    return FctCode + " " + Titre + " CDUPONT";
  };
  const bool imprime = f->Imprimer();
  contexte.NomDocument = avant;
  ASSERT_TRUE(imprime);
  EXPECT_EQ(f->EditionLignes().Edition.QuickRep().ReportTitle, std::string(TEditionEcheancier::FctCode) + " Edition de l'échéancier CDUPONT");
  EXPECT_NE(std::find(codes.begin(), codes.end(), "[CPT_FIN]=CDUPONT"), codes.end()) << codes.size();
  EXPECT_NE(std::find(codes.begin(), codes.end(), "[DATE_DEB]=01/01/2023"), codes.end());
}

}  // namespace
