// The chart-of-accounts window offscreen on a real dossier (Jet files): the picker's ranges in text order,
// its cycle, its rights, the choice returned or nothing on cancel; the filters of settled and deactivated
// accounts; the sort by label with its search; the balances, variations and totals of a selection; the
// deletion refused for an account in the dossier's history; the third parties made from the chart; the
// commands behind their services (the documents moving the list to the account they ended on); the third party
// button after the account window; the window's picture.
#include <QApplication>
#include <QColor>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DroitsCollaborateur.h"
#include "entries/windows/qt/F_Tiers.h"
#include "entries/windows/qt/FicheTiersCompteQt.h"
#include "platformlink/U_Docora.h"
#include "accounting/qt/F_ModifCompte.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/EditCompte.h"
#include "accounting/qt/F_Compte.h"
#include "accounting/qt/F_ModificationPCGrille.h"
#include "accounting/qt/F_OutilsComptes.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class PlanComptable : public TDossierOuvertTest {
protected:
  PlanComptable() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    Droits({"CPLC", "CPCC", "CTIE", "CTIM", "CCOR"});
  }
  ~PlanComptable() override {
    LibererFormCompte();
    DefinirServicesPlanComptable({});
    DefinirFicheTiersCompte({});
    TModifCompte::DefinirFenetreCompte(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static void Droits(const std::vector<std::string>& Codes) {
    for (const std::string& c : Codes) {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = '" + c + "'", "DB_C_COMMUN");
      Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + c + "')", "DB_C_COMMUN");
    }
    ChargerSecuritesEnMemoire();
  }
  static void Retirer(const std::string& Code) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = '" + Code + "'", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  static void Compte(const std::string& Code, const std::string& Libelle, const std::string& Act = "O") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"%s\", \"%s\", \"%c\", FALSE, \"%s\")", Code,
               Libelle, TypeCompte(Code), Act));
  }
  static void Solde(const std::string& Code, double Debit, double Credit) {
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES (\"%s\", %s, %s, 0, 0)", Code,
               FloatToStr(Debit), FloatToStr(Credit)));
  }
  static std::vector<std::string> Codes(const TFormCompte& f) {
    std::vector<std::string> r;
    for (int i = 0; i < f.NbLignes(); ++i) r.push_back(f.CodeLigne(i));
    return r;
  }
  // The window as the picker or browse mode shows it, without its modal loop.
  TFormCompte& Ouvrir() {
    TFormCompte& f = FormCompte();
    test::FixerApparence(f);
    f.Preparer();
    f.show();
    return f;
  }
  std::string Total(int Ligne, int Colonne) {
    return FormCompte().StringGridSoldes->item(Ligne, Colonne)->text().toStdString();
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

// ---- The picker ------------------------------------------------------------------------------------------------

// The picker shown again on a chart that lost accounts meanwhile (the window is kept from one showing to the
// next): its former rows, left on the last account, never read past the shorter list.
TEST_F(PlanComptable, ReouvertSurUnPlanRaccourci) {
  for (const char* c : {"401000", "411000", "512000", "606000", "706000"}) Compte(c, std::string("Compte ") + c);
  TFormCompte& f = Ouvrir();
  const int avant = f.NbLignes();
  ASSERT_GE(avant, 5);
  f.DBGridCOMPTE->setCurrentIndex(f.DBGridCOMPTE->model()->index(avant - 1, 0));
  ASSERT_EQ(f.CodeComptePC(), f.CodeLigne(avant - 1));
  f.hide();
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"411000\", \"512000\", \"606000\", \"706000\")");
  f.Preparer();
  EXPECT_EQ(f.NbLignes(), avant - 4);
  const std::vector<std::string> codes = Codes(f);
  EXPECT_NE(std::find(codes.begin(), codes.end(), "401000"), codes.end());
  EXPECT_EQ(std::find(codes.begin(), codes.end(), "706000"), codes.end());
}

// The bulk tools of the "&Outils" menu: the chart is reloaded after them.
TEST_F(PlanComptable, OutilsDuPlanRechargentLaListe) {
  Compte("401000", "Fournisseur", "N");
  Compte("606000", "Électricité");
  TFormCompte& f = Ouvrir();
  QAction* intitules = nullptr;
  QAction* inactifs = nullptr;
  for (QAction* a : f.MenuOutils->actions()) {
    if (a->text() == QString::fromUtf8("&Intitulés...")) intitules = a;
    if (a->text() == QString::fromUtf8("&Suppression des comptes inactifs...")) inactifs = a;
  }
  ASSERT_NE(intitules, nullptr);
  ASSERT_NE(inactifs, nullptr);
  test::QuandModal([](QWidget* w) {
    auto* o = qobject_cast<TFormOutilsComptes*>(w);
    ASSERT_NE(o, nullptr);
    o->RadioMinuscules->setChecked(true);
    QTest::mouseClick(o->BitBtnOk, Qt::LeftButton);
  });
  intitules->trigger();
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = \"401000\""), std::vector<std::string>{"Fournisseur"});
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = \"606000\""), std::vector<std::string>{"Électricité"});
  test::QuandModal([](QWidget* w) {
    auto* o = qobject_cast<TFormSupCompteInact*>(w);
    ASSERT_NE(o, nullptr);
    QTest::mouseClick(o->XPBitBtnSelectionTous, Qt::LeftButton);
    QTest::mouseClick(o->BitBtnSupprimer, Qt::LeftButton);
  });
  QTest::mouseClick(f.CheckInactifs, Qt::LeftButton, {}, QPoint(6, f.CheckInactifs->height() / 2));
  EXPECT_EQ(Codes(f), (std::vector<std::string>{"401000", "606000"}));
  Operateur->Reponses = {mrOk};
  inactifs->trigger();
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = \"401000\"").empty());
  EXPECT_EQ(Codes(f), std::vector<std::string>{"606000"});
  // The grid editor: a label changed there reaches the list once it closes.
  QAction* grille = nullptr;
  for (QAction* a : f.MenuOutils->actions())
    if (a->text() == QString::fromUtf8("Modification plan comptable en grille...")) grille = a;
  ASSERT_NE(grille, nullptr);
  test::QuandModal([](QWidget* w) {
    auto* g = qobject_cast<TFormModificationPCGrille*>(w);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->NombreLignes(), 1);
    g->CheckBoxAutorModifCpt->setChecked(true);
    g->DBAdvGridPlanComptable->model()->setData(g->DBAdvGridPlanComptable->model()->index(0, gpcLibelle), "Gaz", Qt::EditRole);
    QTest::mouseClick(g->BitBtnFermer, Qt::LeftButton);
  });
  grille->trigger();
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = \"606000\""), std::vector<std::string>{"Gaz"});
  ASSERT_EQ(f.NbLignes(), 1);
  EXPECT_EQ(f.DBGridCOMPTE->model()->index(0, 1).data().toString(), "Gaz");
  f.close();
}

TEST_F(PlanComptable, ChoixDansUneFourchette) {
  for (const char* c : {"401", "4010000", "409", "4090", "41", "512000", "CDUPONT"}) Compte(c, std::string("Compte ") + c);
  std::vector<std::string> listes;
  std::string bouton;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormCompte*>(w);
    ASSERT_NE(f, nullptr);
    listes.push_back(Format("%d", f->NbLignes()));
    for (int i = 0; i < f->NbLignes(); ++i) listes.push_back(f->CodeLigne(i));
    bouton = f->BitBtnFermer->text().toStdString();
    f->AllerA("4010000");
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  std::string code = "x", libelle = "x";
  EXPECT_TRUE(AfficherPlanComptable("401", "401", "409", code, libelle));
  EXPECT_EQ(listes, (std::vector<std::string>{"3", "401", "4010000", "409"}));
  EXPECT_EQ(bouton, "&Sélection");
  EXPECT_EQ(code, "4010000");
  EXPECT_EQ(libelle, "Compte 4010000");
  EXPECT_FALSE(FormCompte().Selection());  // every call ends in browse mode

  // Cancelled: nothing comes back.
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(AfficherPlanComptable("", std::vector<std::string>{"401;401", "CA;CZ"}, code, libelle));
  EXPECT_EQ(code, "");
  EXPECT_EQ(libelle, "");

  // The list form with two ranges; positioned on the account asked for.
  std::string courant;
  listes.clear();
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormCompte*>(w);
    for (int i = 0; i < f->NbLignes(); ++i) listes.push_back(f->CodeLigne(i));
    courant = f->CodeComptePC();
    f->accept();
  });
  EXPECT_TRUE(AfficherPlanComptable("401", std::vector<std::string>{"401;401", "CA;CZ"}, code, libelle));
  // Customers come before general accounts in the number order.
  EXPECT_EQ(listes, (std::vector<std::string>{"CDUPONT", "401"}));
  EXPECT_EQ(courant, "401");
  EXPECT_EQ(code, "401");
}

TEST_F(PlanComptable, CycleEtDroits) {
  for (const char* c : {"401000", "411000", "512000", "FDUPONT"}) Compte(c, std::string("Compte ") + c);
  Sql("INSERT INTO RACINE_CYCLE (CYC_CODE, RC_RACINE) VALUES (\"F\", \"401\")", "DB_C_COMPTA");
  std::vector<std::string> listes;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormCompte*>(w);
    listes = Codes(*f);
    f->reject();
  });
  std::string code, libelle;
  EXPECT_FALSE(AfficherPlanComptable("", "0", "ZZZZZZZZZZZZ", code, libelle, 'F'));
  EXPECT_EQ(listes, std::vector<std::string>{"401000"});

  // Without "CPCC" only customers and suppliers are listed.
  Retirer("CPCC");
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormCompte*>(w);
    listes = Codes(*f);
    f->reject();
  });
  EXPECT_FALSE(AfficherPlanComptable("", code, libelle));
  EXPECT_EQ(listes, std::vector<std::string>{"FDUPONT"});

  // Without "CPLC" every overload refuses and leaves the answers as they were.
  Retirer("CPLC");
  code = "avant";
  libelle = "avant";
  TFiltreCompte tableau = FiltreUneFourchette("0", "Z");
  EXPECT_FALSE(AfficherPlanComptable("", code, libelle));
  EXPECT_FALSE(AfficherPlanComptable("", "0", "Z", code, libelle));
  EXPECT_FALSE(AfficherPlanComptable("", tableau, code, libelle));
  EXPECT_FALSE(AfficherPlanComptable("", std::vector<std::string>{"0;Z"}, code, libelle));
  EXPECT_EQ(code, "avant");
  EXPECT_EQ(libelle, "avant");
  EXPECT_EQ(Operateur->Messages.back(), "Vous n'avez pas les droits pour utiliser cette fonction sur le dossier D1 !");
}

// ---- Filters, sort, search -------------------------------------------------------------------------------------

TEST_F(PlanComptable, ComptesSoldesEtDesactives) {
  Compte("401000", "Soldé");
  Compte("411000", "Ouvert");
  Compte("512000", "Sans balance");
  Compte("606000", "Désactivé", "N");
  Solde("401000", 100, 100);
  Solde("411000", 100, 40);
  TFormCompte& f = Ouvrir();
  EXPECT_EQ(Codes(f), (std::vector<std::string>{"401000", "411000", "512000"}));
  QTest::mouseClick(f.CheckSoldes, Qt::LeftButton, {}, QPoint(6, f.CheckSoldes->height() / 2));
  EXPECT_EQ(Codes(f), std::vector<std::string>{"411000"});
  // The two boxes exclude each other.
  QTest::mouseClick(f.CheckInactifs, Qt::LeftButton, {}, QPoint(6, f.CheckInactifs->height() / 2));
  EXPECT_FALSE(f.CheckSoldes->isChecked());
  EXPECT_EQ(Codes(f), (std::vector<std::string>{"401000", "411000", "512000", "606000"}));
  f.close();
}

TEST_F(PlanComptable, TriParIntituleEtRecherche) {
  Compte("512000", "Banque populaire");
  Compte("512100", "banque du Nord");
  Compte("530000", "Caisse");
  Compte("401000", "Achats");
  TFormCompte& f = Ouvrir();
  f.Trier(1);
  EXPECT_EQ(Codes(f), (std::vector<std::string>{"401000", "512100", "512000", "530000"}));
  EXPECT_TRUE(f.EditLibelle->isVisible());
  EXPECT_FALSE(f.EditRacine->isVisible());
  QTest::keyClicks(f.EditLibelle, "banq");
  EXPECT_EQ(f.CodeComptePC(), "512100");
  QTest::keyClick(f.EditLibelle, Qt::Key_Down);
  EXPECT_EQ(f.CodeComptePC(), "512000");
  // Back to the number order, the current account kept; the nearest code when typed.
  f.Trier(0);
  EXPECT_EQ(f.CodeComptePC(), "512000");
  QTest::keyClicks(f.EditRacine, "52");
  EXPECT_EQ(f.CodeComptePC(), "530000");
  f.close();
}

TEST_F(PlanComptable, MarqueursDeNotesEtReglagesGardes) {
  for (const char* c : {"401000", "411000", "512000", "530000"}) Compte(c, std::string("Compte ") + c);
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_SUS, NC_REG, NC_NOTE) VALUES (1, \"401000\", 0, 0, TRUE, FALSE, "
      "\"A voir\")");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_SUS, NC_REG, NC_NOTE) VALUES (2, \"411000\", 10, 0, TRUE, TRUE, "
      "\"Réglé\")");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_SUS, NC_REG, NC_NOTE) VALUES (3, \"512000\", 0, 0, TRUE, FALSE, "
      "\"\")");
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_SUS, NCC_REG, NCC_TXT) VALUES (1, \"530000\", 1, FALSE, FALSE, "
      "\"Autre exercice\")");
  TFormCompte& f = Ouvrir();
  const auto note = [&](int Ligne, int Role) { return f.DBGridCOMPTE->model()->index(Ligne, 7).data(Role); };
  EXPECT_EQ(note(0, Qt::DisplayRole).toString().toStdString(), "✓");
  EXPECT_EQ(note(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(note(1, Qt::DisplayRole).toString().toStdString(), "✓");
  EXPECT_EQ(note(1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
  EXPECT_EQ(note(2, Qt::DisplayRole).toString().toStdString(), "");  // an empty note
  EXPECT_EQ(note(3, Qt::DisplayRole).toString().toStdString(), "");  // another exercise

  // The boxes are kept from one showing to the next.
  EXPECT_TRUE(f.DBGridCOMPTE->isColumnHidden(8));
  QTest::mouseClick(f.CheckAvance, Qt::LeftButton, {}, QPoint(6, f.CheckAvance->height() / 2));
  QTest::mouseClick(f.CheckInactifs, Qt::LeftButton, {}, QPoint(6, f.CheckInactifs->height() / 2));
  f.close();
  LibererFormCompte();
  TFormCompte& g = Ouvrir();
  EXPECT_TRUE(g.CheckAvance->isChecked());
  EXPECT_TRUE(g.CheckInactifs->isChecked());
  EXPECT_FALSE(g.CheckSoldes->isChecked());
  EXPECT_FALSE(g.DBGridCOMPTE->isColumnHidden(8));
  g.close();
}

// ---- Balances and totals ---------------------------------------------------------------------------------------

TEST_F(PlanComptable, SoldesEtTotauxDUneSelection) {
  Compte("401000", "Fournisseurs");
  Compte("411000", "Clients");
  Compte("512000", "Banque");
  Compte("606000", "Désactivé", "N");
  Solde("401000", 10, 110);   // -100
  Solde("411000", 300, 50);   // 250
  Solde("512000", 20, 0);     // 20
  TFormCompte& f = Ouvrir();
  f.CheckInactifs->click();
  f.AllerA("411000");
  f.AfficherSoldes(true);
  EXPECT_EQ(Total(1, 1), "300,00");
  EXPECT_EQ(Total(1, 3), "250,00");
  EXPECT_TRUE(f.StringGridSoldes->isColumnHidden(5));
  EXPECT_EQ(f.LabelNbComptesSel->text().toStdString(), "");
  // Three accounts selected with Ctrl: the sum runs behind the progress bar, the list disabled meanwhile.
  struct TPas {
    bool Visible, ListeActive;
    int Maximum, Position;
  };
  std::vector<TPas> pas;
  QObject::connect(f.ProgressBar, &QProgressBar::valueChanged, &f, [&](int v) {
    if (v >= 0) pas.push_back({f.ProgressBar->isVisible(), f.DBGridCOMPTE->isEnabled(), f.ProgressBar->maximum(), v});
  });
  EXPECT_EQ(f.StringGridSoldes->width(), 5 * 117 + 2);
  for (int i = 0; i < 3; ++i)
    f.DBGridCOMPTE->selectionModel()->select(f.DBGridCOMPTE->model()->index(i, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(f.LabelNbComptesSel->text().toStdString(), "3 comptes sélectionnés");
  EXPECT_FALSE(f.StringGridSoldes->isColumnHidden(5));
  EXPECT_EQ(Total(1, 1), "330,00");
  EXPECT_EQ(Total(1, 3), "270,00");
  EXPECT_EQ(Total(1, 4), "100,00");
  EXPECT_EQ(Total(1, 5), "170,00");
  ASSERT_FALSE(pas.empty());
  EXPECT_TRUE(pas.back().Visible);
  EXPECT_FALSE(pas.back().ListeActive);
  EXPECT_EQ(pas.back().Maximum, 2);
  EXPECT_EQ(pas.back().Position, 2);
  EXPECT_FALSE(f.ProgressBar->isVisible());
  EXPECT_TRUE(f.DBGridCOMPTE->isEnabled());
  EXPECT_EQ(f.StringGridSoldes->width(), 6 * 117 + 2);
  // Ctrl+A sums every row; the deactivated account adds nothing.
  pas.clear();
  f.DBGridCOMPTE->setFocus();
  QTest::keyClick(f.DBGridCOMPTE, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(f.LabelNbComptesSel->text().toStdString(), "4 comptes sélectionnés");
  EXPECT_EQ(Total(1, 5), "170,00");
  ASSERT_FALSE(pas.empty());
  EXPECT_EQ(pas.back().Maximum, 3);
  EXPECT_EQ(pas.back().Position, 3);
  EXPECT_FALSE(f.ProgressBar->isVisible());
  EXPECT_EQ(f.DBGridCOMPTE->model()->index(1, 2).data().toString().toStdString(), "250,00");
  EXPECT_EQ(f.DBGridCOMPTE->model()->index(3, 3).data().toString().toStdString(), "");
  EXPECT_TRUE(test::ConformeALaReference(f, "FormCompte"));
  f.close();
}

// The label column takes the width the others leave, less 50 (at least 80), also when "Avancé" adds columns;
// the totals' columns share their grid.
TEST_F(PlanComptable, LargeurDesColonnes) {
  Compte("401000", "Fournisseurs");
  TFormCompte& f = Ouvrir();
  const auto attendue = [&f] {
    int autres = 0;
    for (int c = 0; c < f.DBGridCOMPTE->model()->columnCount(); ++c)
      if (c != 1 && !f.DBGridCOMPTE->isColumnHidden(c)) autres += f.DBGridCOMPTE->columnWidth(c);
    return std::max(80, f.DBGridCOMPTE->viewport()->width() - autres - 50);
  };
  for (const bool avance : {false, true}) {
    if (f.CheckAvance->isChecked() != avance) QTest::mouseClick(f.CheckAvance, Qt::LeftButton, {}, QPoint(6, f.CheckAvance->height() / 2));
    f.resize(1200, 600);
    QApplication::processEvents();
    EXPECT_EQ(f.DBGridCOMPTE->columnWidth(1), attendue()) << avance;
    if (!avance) EXPECT_GT(f.DBGridCOMPTE->columnWidth(1), 220);
  }
  EXPECT_EQ(f.StringGridSoldes->columnWidth(0), f.StringGridSoldes->viewport()->width() / 5 - 1);
  f.close();
}

// The number column in bold on the firm's yellow, the centralisation journal in bold green.
TEST_F(PlanComptable, CouleursDesColonnes) {
  Compte("401000", "Fournisseurs");
  TFormCompte& f = Ouvrir();
  const QAbstractItemModel& m = *f.DBGridCOMPTE->model();
  ASSERT_EQ(m.rowCount(), 1);
  EXPECT_EQ(m.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), CouleurQt(CouleurJaune()));
  EXPECT_TRUE(m.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(m.index(0, 9).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
  EXPECT_TRUE(m.index(0, 9).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(m.index(0, 1).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(m.index(0, 1).data(Qt::FontRole).value<QFont>().bold());
  f.close();
}

// ---- Commands --------------------------------------------------------------------------------------------------

TEST_F(PlanComptable, SuppressionEtTiers) {
  Compte("606000", "Historique");
  Compte("606100", "Libre");
  Compte("CMARTIN", "Martin et compagnie, négociants en vins de Bourgogne");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (CPT_CODE) VALUES (\"606000\")");
  Sql("INSERT INTO BUDGET (BU_CPT, BS_CODE) VALUES (\"606100\", \"S1\")");
  TFormCompte& f = Ouvrir();
  f.AllerA("606000");
  f.Supprimer();
  EXPECT_EQ(Operateur->Messages.back(), "Suppression impossible, ce compte est présent dans le dossier !");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = \"606000\""), std::vector<std::string>{"1"});
  f.AllerA("606100");
  Operateur->Reponses = {mrYes};
  f.Supprimer();
  EXPECT_EQ(Operateur->Messages.back(), "Êtes-vous sûr de vouloir supprimer le compte \"606100\" ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = \"606100\""), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM BUDGET WHERE BU_CPT = \"606100\""), std::vector<std::string>{"0"});
  EXPECT_EQ(Codes(f), (std::vector<std::string>{"CMARTIN", "606000"}));

  // The third party button follows the account; the missing third parties are made from the chart.
  f.AllerA("CMARTIN");
  f.AfficherSoldes(true);
  EXPECT_TRUE(f.XPBitBtnTiers->isEnabled());
  EXPECT_FALSE(f.XPBitBtnTiers->font().bold());
  f.AllerA("606000");
  f.AfficherSoldes(true);
  EXPECT_FALSE(f.XPBitBtnTiers->isEnabled());
  f.ActionCreationTiers->trigger();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TIER_RS FROM TIERS"), std::vector<std::string>{"CMARTIN|Martin et compagnie, négociant"});
  f.close();
}

TEST_F(PlanComptable, CommandesParLeursServices) {
  Compte("401000", "Fournisseurs");
  Compte("411000", "Clients");
  Compte("CDUPONT", "Dupont");
  Solde("401000", 1, 0);
  std::vector<std::string> appels;
  TServicesPlanComptable s;
  s.GrandLivre = [&](const std::string& c, bool Ligne, bool) {
    appels.push_back("GL " + c);
    return Ligne ? 77 : -1;
  };
  s.EditionBalance = [&](const std::vector<std::string>& C, const std::vector<std::string>& F, const std::vector<std::string>& G) {
    appels.push_back(Format("BAL %d %d %d", static_cast<int>(C.size()), static_cast<int>(F.size()), static_cast<int>(G.size())));
  };
  DefinirServicesPlanComptable(s);
  Droits({"CEB1"});
  TFormCompte& f = Ouvrir();
  EXPECT_TRUE(f.BitBtnGrandLivre->isVisible());
  EXPECT_FALSE(f.BitBtnNotes->isVisible());
  EXPECT_FALSE(f.BitBtnSaisie->isVisible());
  f.AllerA("411000");
  QTest::mouseClick(f.BitBtnGrandLivre, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "Il n'y a aucun mouvement pour ce compte.");
  f.AllerA("401000");
  QTest::mouseClick(f.BitBtnGrandLivre, Qt::LeftButton);
  f.DBGridCOMPTE->selectAll();
  // The selection is split behind the progress bar.
  std::vector<std::pair<int, int>> pas;
  const QMetaObject::Connection sonde = QObject::connect(f.ProgressBar, &QProgressBar::valueChanged, &f, [&](int v) {
    if (v >= 0 && f.ProgressBar->isVisible()) pas.emplace_back(f.ProgressBar->maximum(), v);
  });
  QTest::mouseClick(f.XPBitBtnEditionBalance, Qt::LeftButton);
  QObject::disconnect(sonde);
  EXPECT_EQ(pas, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
  EXPECT_FALSE(f.ProgressBar->isVisible());
  EXPECT_EQ(appels, (std::vector<std::string>{"GL 401000", "BAL 1 0 2"}));
  f.close();
  // A caller choosing an entry line through the ledger: the window closes with it; without the ledger button
  // asked, none shows, and both settings end with the window.
  f.SelectionLigne = true;
  Ouvrir();
  f.AllerA("401000");
  QTest::mouseClick(f.BitBtnGrandLivre, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.LeCode(), 77);
  EXPECT_FALSE(f.SelectionLigne);
  f.AfficherBtnGrandLivre = false;
  Ouvrir();
  EXPECT_FALSE(f.BitBtnGrandLivre->isVisible());
  f.close();
  EXPECT_TRUE(f.AfficherBtnGrandLivre);
}

// "&Outils" holds the chart tools in the order of the menu, with its separators.
TEST_F(PlanComptable, MenuOutils) {
  TFormCompte& f = Ouvrir();
  std::vector<std::string> items;
  for (QAction* a : f.MenuOutils->actions()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"&Intitulés...", "&Suppression des comptes inactifs...", "&Création des tiers...", "-",
                                             "Gestion des regroupements...", "Affectation des regroupements...",
                                             "Gestion des unités...", "-", "Radical de substitution...",
                                             "Affectation plan d'échéance...", "Affectation des masques de saisie...",
                                             "Modification plan comptable en grille..."}));
  f.close();
}

// The balances are read under their wait window, and so are the third parties the chart creates.
TEST_F(PlanComptable, AttentesDesSoldesEtDesTiers) {
  Compte("CDUPONT", "Dupont");
  Solde("CDUPONT", 1, 0);
  std::vector<std::string> attentes;
  const test::TTextesAttenteNotes notees(attentes);
  TFormCompte& f = Ouvrir();
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  attentes.clear();
  Operateur->Reponses = {mrYes};
  f.ActionCreationTiers->trigger();
  EXPECT_EQ(attentes, std::vector<std::string>{"Création des Tiers / Traitement en cours..."});
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = \"CDUPONT\""), std::vector<std::string>{"Dupont"});
  f.close();
}

// Space in the list does what a double click does: the choice in picker mode.
TEST_F(PlanComptable, EspaceCommeUnDoubleClic) {
  Compte("401000", "Fournisseurs");
  Compte("411000", "Clients");
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormCompte*>(w);
    ASSERT_NE(f, nullptr);
    f->DBGridCOMPTE->setFocus();
    f->AllerA("411000");
    QTest::keyClick(f->DBGridCOMPTE, Qt::Key_Space);
    if (f->isVisible()) f->reject();  // the key did not choose
  });
  std::string code, libelle;
  EXPECT_TRUE(AfficherPlanComptable("", "0", "ZZZZZZZZZZZZ", code, libelle));
  EXPECT_EQ(code, "411000");
  EXPECT_EQ(libelle, "Clients");
}

// With the revision window shown, the ledger opens beside it among the multi-window ledgers (not the modal one),
// whose changes read the chart's balances again; while a revision ledger is shown the button is hidden.
TEST_F(PlanComptable, GrandLivreMultiFenetres) {
  Compte("401000", "Fournisseurs");
  Solde("401000", 1, 0);
  std::vector<std::string> appels;
  TServicesPlanComptable s;
  s.GrandLivre = [&](const std::string& c, bool, bool) {
    appels.push_back("modal " + c);
    return -1;
  };
  DefinirServicesPlanComptable(s);
  bool ouvert = false;
  std::function<void()> rafraichir;
  TServicesGrandLivreRevision gl;
  gl.Afficher = [](const std::string&, const TOptionsGrandLivreRevision&) { return -1; };
  gl.Ouvert = [&ouvert] { return ouvert; };
  gl.AfficherMultiFenetrage = [&](const std::string& c) {
    appels.push_back("multi " + c);
    return true;
  };
  gl.AbonnerMultiFenetrage = [&](const std::string& Code, std::function<void()> R) {
    appels.push_back("abonne " + Code);
    rafraichir = std::move(R);
    return true;
  };
  gl.DesabonnerMultiFenetrage = [&](const std::string& Code) {
    appels.push_back("desabonne " + Code);
    rafraichir = nullptr;
  };
  DefinirGrandLivreRevision(gl);
  TFormCompte& f = Ouvrir();
  f.AllerA("401000");
  QTest::mouseClick(f.BitBtnGrandLivre, Qt::LeftButton);
  // A ledger beside changed the account's entries: the chart reads its balances again.
  Sql("UPDATE BALANCE SET BAL_DEB_N = 250 WHERE CPT_CODE = \"401000\"");
  ASSERT_TRUE(rafraichir);
  rafraichir();
  f.AllerA("401000");
  EXPECT_EQ(Total(1, 1), "250,00");
  f.close();
  EXPECT_EQ(appels, (std::vector<std::string>{"abonne FormCompte", "multi 401000", "desabonne FormCompte"}));
  ouvert = true;
  Ouvrir();
  EXPECT_FALSE(f.BitBtnGrandLivre->isVisible());
  f.close();
  DefinirGrandLivreRevision({});
}

// The account window opened from the chart chooses masks in the standard entries' chooser, for a collaborator
// holding "CETY"; without the right it keeps its own list.
TEST_F(PlanComptable, ChoixDesMasquesDuCompte) {
  Compte("CDUPONT", "Dupont");
  int appels = 0;
  DefinirChoixMasqueSaisie([&appels](QWidget*, std::string& Code) {
    ++appels;
    Code = "M1";
    return true;
  });
  Droits({"CETY"});
  TFormCompte& f = Ouvrir();
  ASSERT_TRUE(f.ModifCompte.FicheModifMasques());
  std::string code;
  EXPECT_TRUE(f.ModifCompte.FicheModifMasques()(code));
  EXPECT_EQ(code, "M1");
  EXPECT_EQ(appels, 1);
  f.close();
  Retirer("CETY");
  Ouvrir();
  EXPECT_FALSE(f.ModifCompte.FicheModifMasques());
  f.close();
  DefinirChoixMasqueSaisie(nullptr);
}

// The documents of the account: shown with the document management; the list moves to the account that
// window ended on, and an account that is not listed is an error.
TEST_F(PlanComptable, DocumentsDuCompte) {
  Compte("401000", "Fournisseurs");
  Compte("606000", "Fournitures");
  std::string fin = "606000", vu;
  TServicesPlanComptable s;
  s.Documents = [&](const std::string& c) {
    vu = c;
    return fin;
  };
  DefinirServicesPlanComptable(s);
  const uint8_t type = TypeProgrammeGED(false);
  DefinirTypeProgrammeGED(0);
  TFormCompte& f = Ouvrir();
  EXPECT_FALSE(f.BitBtnDoc->isVisible());
  f.close();
  DefinirTypeProgrammeGED(2);
  Droits({"TGED"});
  Ouvrir();
  ASSERT_TRUE(f.BitBtnDoc->isVisible());
  f.AllerA("401000");
  QTest::mouseClick(f.BitBtnDoc, Qt::LeftButton);
  EXPECT_EQ(vu, "401000");
  EXPECT_EQ(f.CodeComptePC(), "606000");
  fin = "999999";
  QTest::mouseClick(f.BitBtnDoc, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "Le compte n'est pas présent dans la base !");
  f.close();
  DefinirTypeProgrammeGED(type);
}

// In an income-and-expense dossier the third party button of an expense account follows its DAS2 flag, also
// right after the account window changed it.
TEST_F(PlanComptable, BoutonTiersApresLaFenetreDuCompte) {
  Parametre("PAR_DEPENSES_RECETTES", true);
  Compte("622600", "Honoraires");
  InstallerFenetreCompteQt();
  TFormCompte& f = Ouvrir();
  f.AllerA("622600");
  f.AfficherSoldes(true);
  EXPECT_FALSE(f.XPBitBtnTiers->isEnabled());
  test::QuandModal([](QWidget* w) {
    auto* m = qobject_cast<TFormModifCompte*>(w);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->CheckDAS2->isVisible());
    QTest::mouseClick(m->CheckDAS2, Qt::LeftButton, {}, QPoint(6, m->CheckDAS2->height() / 2));
    m->CliquerOK();
  });
  f.Modifier();
  EXPECT_EQ(f.CodeComptePC(), "622600");
  EXPECT_TRUE(f.XPBitBtnTiers->isEnabled());
  f.close();
}

// The third party button opens the entry windows' card: asked first, it makes the account's third party.
TEST_F(PlanComptable, FicheTiersDuCompte) {
  Compte("CDUPONT", "Dupont et fils");
  TFormCompte& f = Ouvrir();
  EXPECT_FALSE(f.XPBitBtnTiers->isVisible());  // no card registered
  f.close();
  InstallerFicheTiersCompteQt();
  Ouvrir();
  ASSERT_TRUE(f.XPBitBtnTiers->isVisible());
  f.AllerA("CDUPONT");
  f.AfficherSoldes(true);
  bool carte = false;
  test::QuandModal([&](QWidget* w) {
    carte = qobject_cast<TFormTiers*>(w) != nullptr;
    qobject_cast<QDialog*>(w)->reject();
  });
  QTest::mouseClick(f.XPBitBtnTiers, Qt::LeftButton);
  EXPECT_TRUE(carte);
  EXPECT_EQ(Operateur->Messages.back(), "Voulez-vous créer un tiers pour le compte \"CDUPONT\" ?");
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TIER_RS FROM TIERS"), std::vector<std::string>{"CDUPONT|Dupont et fils"});
  EXPECT_TRUE(f.XPBitBtnTiers->font().bold());
  f.close();
}

// The budget rows follow every account the account window stored: moving on with its navigator then
// renaming the second account leaves the first one's rows where they are.
TEST_F(PlanComptable, BudgetDesComptesEnregistres) {
  Compte("606100", "Fournitures");
  Compte("606200", "Petit matériel");
  Sql("UPDATE COMPTE SET BS_CODE = \"S1\"");
  Sql("INSERT INTO BUDGET (BS_CODE, BU_ANNEE, BU_CPT, BU_MOIS, BU_MT) VALUES (\"S1\", 2026, \"606100\", 1, 10)");
  Sql("INSERT INTO BUDGET (BS_CODE, BU_ANNEE, BU_CPT, BU_MOIS, BU_MT) VALUES (\"S1\", 2026, \"606200\", 1, 20)");
  InstallerFenetreCompteQt();
  TFormCompte& f = Ouvrir();
  f.AllerA("606100");
  test::QuandModal([](QWidget* w) {
    auto* m = qobject_cast<TFormModifCompte*>(w);
    ASSERT_NE(m, nullptr);
    QTest::mouseClick(m->BtnSuivant, Qt::LeftButton);
    ASSERT_EQ(m->EditCode->Texte(), "606200");
    m->EditCode->setFocus();
    m->EntreeCode();
    m->EditCode->SetTexte("606210");
    m->SortieCode();
    m->CliquerOK();
  });
  f.Modifier();
  EXPECT_EQ(Lignes("SELECT BU_CPT, BU_MT FROM BUDGET ORDER BY BU_MT"), (std::vector<std::string>{"606100|10", "606210|20"}));
  EXPECT_EQ(f.CodeComptePC(), "606210");
  f.close();
}

// Adding through the account window registered for TModifCompte: the list moves to the new account.
TEST_F(PlanComptable, AjoutParLaFenetreDuCompte) {
  Compte("401000", "Fournisseurs");
  TModifCompte::DefinirFenetreCompte([](TModifCompte& m, TModifCompte::TOnglet) {
    m.FTableCompte->FieldByName("CPT_CODE").SetAsString("606500");
    m.FTableCompte->FieldByName("CPT_LIB").SetAsString("Nouveau");
    m.FTableCompte->FieldByName("CPT_COL").SetAsBoolean(false);
    m.FTableCompte->FieldByName("CPT_CATEG").SetAsString("G");
    m.FTableCompte->Post();
    return true;
  });
  TFormCompte& f = Ouvrir();
  f.Ajouter();
  EXPECT_EQ(Codes(f), (std::vector<std::string>{"401000", "606500"}));
  EXPECT_EQ(f.CodeComptePC(), "606500");
  f.close();
}

}  // namespace
}  // namespace kel
