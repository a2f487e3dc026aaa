// The aged balance's selection window offscreen on a small dossier: its starting choices and the intervals kept
// per dossier after a preview, the interval and bound checks with the focus on the edit at fault, the category
// boxes and the collaborator level, what it hands the edition, and the registered edition made by class name.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/qt/F_SelectEditionBalanceAgee.h"
#include "accounting/ledgers/qt/IQRBalanceAgee.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreBalanceAgee : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL", "ECHEANCE", "INFOS_FENETRE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VT\", \"Ventes\", 2, \"V\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"CDUPONT\", \"Dupont\", \"C\", FALSE)");
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"VT\", 2023, 3, \"E\")");
    Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
        "(1, 1, 1, 5, \"CDUPONT\", 120, 0, \"Vente\")");
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    LibererCreerFiches();
    test::RetirerFenetresQt();
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // A window shown and active, its output kept instead of previewed.
  std::unique_ptr<TFormSelectEditionBalanceAgee> Fenetre() {
    auto f = std::make_unique<TFormSelectEditionBalanceAgee>();
    f->PanneauCollaborateurs = [] { return false; };
    f->Sortir = [this](TQuickRep& Rapport, bool Imprimer) { Sorties.push_back(Rapport.ReportTitle + (Imprimer ? " imprimée" : "")); };
    f->show();
    QApplication::setActiveWindow(f.get());
    f->MaskEditDateDeb->setText("01/01/2023");
    f->MaskEditDateFin->setText("31/03/2023");
    return f;
  }
  static void Saisir(QLineEdit* Edit, const char* Texte) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClicks(Edit, Texte);
  }
  static void Quitter(QWidget* W) {
    QFocusEvent e(QEvent::FocusOut);
    QApplication::sendEvent(W, &e);
  }
  static V Libelles(TFormSelectEditionBalanceAgee& f) {
    V l;
    for (QLabel* c : f.LabelColDeb) l.push_back(c->text().toStdString());
    l.push_back(f.LabelCol5->text().toStdString());
    return l;
  }
  V Messages, Sorties;
};

KEL_INSTANCIER_MAGASINS(FenetreBalanceAgee);

TEST_P(FenetreBalanceAgee, IntervallesParDefautPuisGardesParDossier) {
  auto f = Fenetre();
  EXPECT_EQ(f->windowTitle(), "Edition des balances âgées");
  EXPECT_EQ(f->EditFinCol[3]->text(), "120");
  EXPECT_EQ(Libelles(*f), (V{"0", "31", "61", "91", "Plus de 120"}));
  EXPECT_EQ(f->EditCompteFinC->text(), "Czzzzzzzzzzzz");
  EXPECT_TRUE(f->RadioButtonCompte->isChecked() && f->RadioButtonDetaillee->isChecked());
  // Letters are refused by the interval edits.
  const char* valeurs[4] = {"15", "45", "75", "1a05"};
  for (int k = 0; k < 4; ++k) Saisir(f->EditFinCol[k], valeurs[k]);
  EXPECT_EQ(f->EditFinCol[3]->text(), "105");
  EXPECT_EQ(Libelles(*f), (V{"0", "16", "46", "76", "Plus de 105"}));
  ASSERT_TRUE(f->Apercu());
  EXPECT_EQ(Sorties, V{"Edition de la balance âgée"});
  const TEditionBalanceAgee& e = f->Edition().Edition;
  EXPECT_EQ(e.Int1, 15);
  EXPECT_EQ(e.DateIntervalle1, EncodeDate(2023, 3, 16));
  EXPECT_EQ(e.RegDeb, "#");
  EXPECT_EQ(e.FourchetteCompte[0].Deb, "C");
  // The next opening of this dossier's window shows them again.
  f.reset();
  auto g = Fenetre();
  EXPECT_EQ(g->EditFinCol[0]->text(), "15");
  EXPECT_EQ(Libelles(*g), (V{"0", "16", "46", "76", "Plus de 105"}));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

TEST_P(FenetreBalanceAgee, ControlesDesIntervallesEtDesBornes) {
  auto f = Fenetre();
  struct TCas {
    std::array<const char*, 4> Valeurs;
    const char* Message;
    int Focus;
  } cas[] = {{{"30", "30", "90", "120"}, "L'intervalle est incohérent !", 1},
             {{"30", "60", "90", "90"}, "L'intervalle est incohérent !", 2},
             {{"30", "60", "90", ""}, "Veuillez saisir un nombre !", 3}};
  for (const TCas& c : cas) {
    for (int k = 0; k < 4; ++k) f->EditFinCol[k]->setText(c.Valeurs[static_cast<size_t>(k)]);
    Messages.clear();
    f->BitBtnAnnuler->setFocus();
    EXPECT_FALSE(f->Apercu());
    EXPECT_EQ(Messages, V{c.Message});
    EXPECT_TRUE(f->EditFinCol[c.Focus]->hasFocus()) << c.Focus;
  }
  EXPECT_TRUE(Sorties.empty());
  f->EditFinCol[3]->setText("120");
  // Bounds the wrong way round.
  Messages.clear();
  f->EditCompteDebC->setText("C500"), f->EditCompteFinC->setText("C100");
  Quitter(f->EditCompteDebC);
  EXPECT_EQ(Messages, V{"Borne de sélection inversée !"});
  // Today, the window's default end date, is taken even after the following exercise; a date after both is
  // refused.
  Messages.clear();
  const TDateTime aujourdhui = std::floor(Now());
  f->MaskEditDateFin->setText(QString::fromStdString(DateToStr(aujourdhui)));
  Quitter(f->MaskEditDateFin);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_TRUE(f->BitBtnApercu->isEnabled());
  f->MaskEditDateFin->setText(QString::fromStdString(DateToStr(std::max(DatePlusNAnnee(1, FinExercice()), aujourdhui) + 1)));
  Quitter(f->MaskEditDateFin);
  EXPECT_EQ(Messages, V{"Date hors exercice !"});
  EXPECT_FALSE(f->BitBtnApercu->isEnabled());
}

TEST_P(FenetreBalanceAgee, CategoriesListesEtCollaborateur) {
  auto f = Fenetre();
  QTest::mouseClick(f->CheckBoxC, Qt::LeftButton);
  QTest::mouseClick(f->CheckBoxF, Qt::LeftButton);
  EXPECT_FALSE(f->BitBtnApercu->isEnabled() || f->BoutonImprimer1->isEnabled());
  QTest::mouseClick(f->CheckBoxF, Qt::LeftButton);
  EXPECT_TRUE(f->BitBtnApercu->isEnabled() && f->BoutonImprimer1->isEnabled());
  QTest::mouseClick(f->CheckBoxC, Qt::LeftButton);
  // Customers by list, suppliers by bounds.
  QTest::mouseClick(f->RadioButtonListeC, Qt::LeftButton);
  f->ChoisirListe = [](int Categorie, std::string& Liste) {
    Liste = Categorie == 0 ? "CDUPONT; CMARTIN" : "";
    return true;
  };
  QTest::mouseClick(f->BitBtnCliListe, Qt::LeftButton);
  EXPECT_EQ(f->MemoCptClients->text(), "CDUPONT; CMARTIN");
  f->TransmettreParametres();
  const TEditionBalanceAgee& e = f->Edition().Edition;
  EXPECT_EQ(e.ListeCompte, (V{"CDUPONT", "CMARTIN"}));
  EXPECT_TRUE(e.FourchetteCompte[0].Deb.empty());
  EXPECT_EQ(e.FourchetteCompte[1].Fin, "Fzzzzzzzzzzzz");
  // A typed customer bound keeps its letter.
  QTest::mouseClick(f->RadioButtonBorneC, Qt::LeftButton);
  f->EditCompteDebC->setFocus(), f->EditCompteDebC->selectAll();
  QTest::keyClicks(f->EditCompteDebC, "12");
  EXPECT_EQ(f->EditCompteDebC->text(), "C12");

  // A collaborator level: the suppliers are left out, and back with no level.
  auto g = std::make_unique<TFormSelectEditionBalanceAgee>();
  g->PanneauCollaborateurs = [] { return true; };
  g->TerminologieCollaborateurs = [](TStringList& Niveaux) {
    Niveaux = {"Aucune sélection", "Associé", "Chef de mission", "Collaborateur", "Assistant"};
    return true;
  };
  g->CollaborateursNiveau = [](int) { return TStringList{"JD-Jean Durand"}; };
  g->CabinetsRattaches = [](const std::string&) { return TStringList{"CAB1-Cabinet Un"}; };
  g->Sortir = [this](TQuickRep& Rapport, bool) { Sorties.push_back(Rapport.ReportTitle); };
  g->show();
  ASSERT_FALSE(g->GroupBoxCollab->isHidden());
  g->ComboBoxTypeColl->setFocus();
  QTest::keyClick(g->ComboBoxTypeColl, Qt::Key_Down);
  EXPECT_EQ(g->ComboBoxTypeColl->currentIndex(), 1);
  EXPECT_FALSE(g->CheckBoxF->isChecked() || g->CheckBoxF->isEnabled());
  EXPECT_EQ(g->ComboBoxCabRatt->count(), 2);
  g->MaskEditDateDeb->setText("01/01/2023"), g->MaskEditDateFin->setText("31/03/2023");
  // Without the platform's portfolio nothing is found.
  g->TransmettreParametres();
  EXPECT_TRUE(g->Edition().Edition.GestionCollabQuib);
  EXPECT_EQ(g->Edition().Edition.CodeCollab, "JD");
  QTest::keyClick(g->ComboBoxTypeColl, Qt::Key_Up);
  EXPECT_TRUE(g->CheckBoxF->isChecked() && g->CheckBoxF->isEnabled());
}

TEST_P(FenetreBalanceAgee, RienATrouverEtEditionParNomDeClasse) {
  auto f = Fenetre();
  Sql("DELETE FROM LIGNE_ECRITURE");
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"Aucune édition pour la balance âgée !"});
  EXPECT_TRUE(Sorties.empty());
  // The intervals are kept only after a preview that found rows.
  EXPECT_TRUE(LignesRequete("SELECT IF_INFO FROM INFOS_FENETRE").empty());

  EnregistrerEditionBalanceAgee();
  auto e = CreerClasseIntegrationQR("TIQREditionBalanceAgee");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);
  e->Liberer();
}

TEST_P(FenetreBalanceAgee, NomDuDocumentALImpression) {
  TContexteEdition& contexte = ContexteEdition();
  const auto avant = contexte.NomDocument;
  V codes;
  contexte.NomDocument = [&codes](TMasqueDocument& Masque, const std::string& FctCode, const std::string& Titre) {
    codes = Masque.ListeCodeValeur();
    return FctCode + " " + Titre + " 2023";
  };
  auto f = Fenetre();
  // The preview keeps its title; the print takes the filing plan's name, built from the window's codes.
  const bool apercu = f->Apercu(), imprime = f->Imprimer();
  contexte.NomDocument = avant;
  EXPECT_TRUE(apercu && imprime);
  EXPECT_EQ(Sorties, (V{"Edition de la balance âgée", "CEBA Edition de la balance âgée 2023 imprimée"}));
  for (const char* c : {"[DATE_DEB]=01/01/2023", "[DATE_FIN]=31/03/2023"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), c), codes.end()) << c;
}

// The preview's computation runs in the wait window, and so does its spreadsheet file; a failed computation is
// shown there, and then nothing is previewed and the intervals of the last good preview stay saved.
TEST_P(FenetreBalanceAgee, CalculSousAttente) {
  V attentes;
  const test::TTextesAttenteNotes notees(attentes);
  auto f = Fenetre();
  ASSERT_TRUE(f->Apercu());
  EXPECT_EQ(attentes, V{"Patientez / Traitement en cours..."});
  // The preview's "Export au format CSV" carries a picture (the style's, the theme having no "Commun\CSV" here)
  // and writes its file under a wait window of its own.
  EXPECT_EQ(f->Edition().BoutonsPrev.HintBouton[0], "Export au format CSV");
  EXPECT_FALSE(f->Edition().BoutonsPrev.Images[0].isNull());
  const std::string fichier = TQRExportCSV::CheminFichier(f->Edition().Edition.QuickRep().ReportTitle);
  std::filesystem::remove(fichier);
  f->Edition().BoutonsPrev.SurClickBouton[0]();
  EXPECT_TRUE(std::filesystem::exists(fichier));
  std::filesystem::remove(fichier);
  EXPECT_EQ(attentes, (V{"Patientez / Traitement en cours...", "Patientez / Ouverture des documents Excel"}));
  attentes.resize(1);
  Sql("UPDATE ECRITURE SET ECR_MON = \"Z\"");
  Sql("INSERT INTO ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (1, 1, " +
      KELValSQLJet::Instance().LaDate(EncodeDate(2023, 3, 20)) + ", 120)");
  f->CheckBoxEcheances->setChecked(true);
  Saisir(f->EditFinCol[0], "20");
  Messages.clear();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"Monnaie \"Z\" non gérée !"});
  EXPECT_EQ(Sorties.size(), 1u);
  EXPECT_EQ(attentes.size(), 2u);
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_INFO LIKE 'EditFinCol1%'");
  EXPECT_EQ(q->FieldByName("IF_INFO").AsString(), "EditFinCol1 = 30");
}

}  // namespace

namespace {

// The minimum balance reads as an amount edit does: blanks between thousands are kept in the amount, and a text
// that is no amount is told and stops the edition.
TEST_P(FenetreBalanceAgee, SoldeMinimumLuCommeUnMontant) {
  auto f = Fenetre();
  f->CheckBoxSoldeMini->setFocus();
  QTest::keyClick(f->CheckBoxSoldeMini, Qt::Key_Space);
  ASSERT_TRUE(f->EditMonnaieSoldeMini->isEnabled());
  Saisir(f->EditMonnaieSoldeMini, "1 000,50");
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"Aucune édition pour la balance âgée !"});
  EXPECT_EQ(f->Edition().Edition.MontantSoldeMini, Currency::DepuisDouble(1000.5));
  Saisir(f->EditMonnaieSoldeMini, "100");
  Messages.clear();
  EXPECT_TRUE(f->Apercu());
  EXPECT_EQ(f->Edition().Edition.MontantSoldeMini, Currency::DepuisDouble(100));
  Saisir(f->EditMonnaieSoldeMini, "1x0");
  Messages.clear();
  f->BitBtnAnnuler->setFocus();
  EXPECT_FALSE(f->Apercu());
  EXPECT_EQ(Messages, V{"Attention: montant incorrect !"});
  EXPECT_TRUE(f->EditMonnaieSoldeMini->hasFocus());
  EXPECT_EQ(Sorties.size(), 1u);
}

}  // namespace
