// The revision ledger window offscreen on a real SQLite dossier (exercise 2024, N+1 2025, one earlier exercise
// 2023): the frame's widgets on an account with lines of N, N+1 and N-1 (grid rows and cells, colours, balances
// grid, captions, sorting, selection totals), selection mode through the service record (the chosen LE_CODE, -1
// with the earlier grid active, Escape), an unknown account, the second showing starting plain, the lettering
// right, the processing flags' messages and the column choice kept in the per-user registry.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "accounting/lettering/qt/F_LettrageAuto.h"
#include "accounting/qt/F_Compte.h"
#include "accounting/lettering/qt/F_LettrageManu.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_TrfImputation.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "revision/NotesCompte.h"
#include "revision/ledger/qt/F_ChoixColonnesRevision.h"
#include "revision/ledger/qt/F_RevGrandLivre.h"
#include "entries/windows/qt/F_ChoixOrigineFiltre.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using Frame = TFrameOutilsRevGrandLivre;

struct TL {
  int Jour = 10;
  double Debit = 0, Credit = 0;
  std::string Piece = "P1";
  std::string Let = "";
};

class GrandLivreRevisionQt : public TDossierOuvertTest {
protected:
  GrandLivreRevisionQt() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    InstallerGrandLivreRevision();
    for (const char* t : {"JOURNAL", "COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE",
                          "HISTO_LIGNE_ECRITURE", "ARCHIVAGE"})
      Sql(std::string("DELETE FROM ") + t);
    for (const auto& [code, nature, type] : {std::tuple{"VT", 2, "V"}, {"BQ", 3, "B"}, {"AN", 0, "O"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"%s\", \"%s\", %d, \"%s\")", code,
                 code, nature, type));
    for (int i = 1; i <= 9; ++i) {
      Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarNull{}));
      Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarNull{}));
    }
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 12, 31)}));
    Compta().MAJParametres();
    Compta().ResultatAJour = false;
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"411000\", \"Clients\", \"G\", FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"512000\", \"Banque\", \"G\", FALSE)");
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES "
               "(\"411000\", \"G\", \"K\", %s, %s, %s, %s)",
               Jet(1200), Jet(200), Jet(50), Jet(0)));
    Ecriture(1, "VT", 2024, 3, {{5, 1000, 0, "F001"}});
    Ecriture(2, "BQ", 2024, 6, {{20, 0, 200, "R001", "AA"}});
    Ecriture(3, "VT", 2024, 9, {{15, 200, 0, "F002"}});
    Ecriture(4, "VT", 2025, 2, {{3, 50, 0, "F101"}});
    Histo(11, "VT", 2023, 4, {{8, 300, 0, "F900"}});
    Histo(12, "BQ", 2023, 11, {{30, 0, 300, "R900"}});
    ViderColonnes();
    for (const char* f : {"CLEA", "CLEM", "CPCC", "CREV"}) Fonction(f, true);
  }
  ~GrandLivreRevisionQt() override {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    DefinirGrandLivreRevision({});
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    ViderColonnes();
  }
  static std::string Jet(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Fonction(const char* Code, bool Connue) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + Code + "'", "DB_C_COMMUN");
    if (Connue) Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + Code + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  static void Ecriture(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TL>& Lignes) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_STATUT, ECR_VERIF) VALUES "
               "(%d, \"%s\", %d, %d, \"E\", \"\", 0, \"\")",
               Code, Jnl, Annee, Mois));
    int ordre = 0;
    for (const TL& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_LET, LE_LETP1, LE_LET_PARTIEL, LE_QTE) VALUES (%d, %d, %d, %d, \"411000\", %s, "
                 "%s, %s, %s, \"%s\", \"Ligne %d\", \"%s\", FALSE, FALSE, 0)",
                 Code * 10 + ordre, Code, ordre, l.Jour, Jet(l.Debit), Jet(l.Credit), Jet(l.Debit), Jet(l.Credit), l.Piece,
                 Code, l.Let));
    }
  }
  static void Histo(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TL>& Lignes) {
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_MON, HE_STATUT) VALUES (%d, \"%s\", %d, %d, "
               "\"E\", 0)",
               Code, Jnl, Annee, Mois));
    int ordre = 0;
    for (const TL& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, JNL_CODE, HLE_DEB_PIV, "
                 "HLE_CRE_PIV, HLE_PIECE, HLE_LIB, HLE_LET, HLE_LETP1, HLE_LET_PARTIEL, HLE_QTE) VALUES (%d, %d, %d, %d, "
                 "\"411000\", \"%s\", %s, %s, \"%s\", \"Ancienne %d\", \"\", FALSE, FALSE, 0)",
                 Code * 10 + ordre, Code, ordre, l.Jour, Jnl, Jet(l.Debit), Jet(l.Credit), l.Piece, Code));
    }
  }
  static void ViderColonnes() {
    TRegistre r;
    r.SetChemin(Frame::CleRegistreColonnes());
    r.Charger();
    r.Champ("Colonnes", "").SetAsString("");
    r.Champ("ColonnesID", "").SetAsString("");
    r.Enregistrer();
  }
  static std::string LireColonnes(const char* Nom) {
    TRegistre r;
    r.SetChemin(Frame::CleRegistreColonnes());
    r.Charger();
    return r.Champ(Nom, "").AsString();
  }
  // The texts of a grid row in the given column identities, joined by "|".
  static std::string Rangee(const QTableWidget& g, int r, std::initializer_list<int> Colonnes) {
    std::string s;
    bool premier = true;
    for (int c : Colonnes) {
      s += (premier ? "" : "|") + (g.item(r, c) ? g.item(r, c)->text().toStdString() : std::string("?"));
      premier = false;
    }
    return s;
  }
  static std::vector<std::string> Lignes(const QTableWidget& g, std::initializer_list<int> Colonnes) {
    std::vector<std::string> v;
    for (int r = 0; r < g.rowCount(); ++r) v.push_back(Rangee(g, r, Colonnes));
    return v;
  }
  static std::string Soldes(const QTableWidget& g, int r) {
    std::string s;
    for (int c = 0; c < 6; ++c) s += (c ? "|" : "") + (g.item(r, c) ? g.item(r, c)->text().toStdString() : std::string());
    return s;
  }
  // The window on the account, shown without a modal loop.
  static TFormRevGrandLivre& Ouvrir(const std::string& Compte = "411000") {
    TFormRevGrandLivre& f = FormRevGrandLivre();
    f.SetCptCode(Compte);
    f.show();
    return f;
  }
  // Selects whole rows as a click and shift-clicks would, whatever the keyboard state left by earlier cases.
  static void Selectionner(QTableWidget& g, std::initializer_list<int> Rangees) {
    g.clearSelection();
    for (int r : Rangees)
      g.selectionModel()->select(g.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    g.selectionModel()->setCurrentIndex(g.model()->index(*Rangees.begin(), 0), QItemSelectionModel::NoUpdate);
  }
  static void ChoisirExercice(TFormRevGrandLivre& f, const char* Texte) {
    const int i = f.Outils()->ComboBoxChoixExercice->findText(QString::fromUtf8(Texte));
    ASSERT_GE(i, 0) << Texte;
    f.Outils()->ComboBoxChoixExercice->setCurrentIndex(i);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(GrandLivreRevisionQt, LaFenetreMontreLeCompteSesSoldesEtSesLignes) {
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  EXPECT_EQ(f.windowTitle().toStdString(), "Grand-livre");
  EXPECT_EQ(f.size(), QSize(795, 550));
  EXPECT_EQ(f.CptCode(), "411000");
  EXPECT_EQ(o.LabelCPT_CODE->text().toStdString(), "411000 - Clients");
  EXPECT_EQ(o.LabelCPT_CODE->palette().color(QPalette::Window), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  // Closing-date view of the ledger window: the choice of exercises, N/N+1 first, its period.
  std::vector<std::string> choix;
  for (int i = 0; i < o.ComboBoxChoixExercice->count(); ++i) choix.push_back(o.ComboBoxChoixExercice->itemText(i).toStdString());
  EXPECT_EQ(choix, (std::vector<std::string>{"N/N+1", "N+1", "N-1", "Comparatif N/N-x"}));
  EXPECT_EQ(o.ComboBoxChoixExercice->currentIndex(), 0);
  EXPECT_EQ(o.MaskEditDateDebut->text().toStdString() + " " + o.MaskEditDateFin->text().toStdString(), "01/01/2024 31/12/2025");
  EXPECT_FALSE(o.ComboBoxAnneeComparaison->isVisibleTo(&o));
  EXPECT_EQ(o.ComboBoxLettrage->itemText(2).toStdString(), "En N+1");
  EXPECT_EQ(o.LabelOrigine->text().toStdString(), "(Tous)");

  // The balances grid: titles, N+1 and N from the balance row, N-1 from the earlier balances.
  EXPECT_EQ(Soldes(*o.StringGridSoldes, 0), "Période|Débit|Crédit|Solde|Variation|Variation en %");
  EXPECT_EQ(o.StringGridSoldes->item(1, 0)->text().toStdString(), "N+1");
  EXPECT_EQ(o.StringGridSoldes->item(2, 0)->text().toStdString(), "N");
  EXPECT_TRUE(o.StringGridSoldes->item(2, 0)->font().bold());
  EXPECT_EQ(o.StringGridSoldes->item(2, 1)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(1200), ktcMonnetaire));
  EXPECT_EQ(o.StringGridSoldes->item(2, 3)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(1000), ktcMonnetaire));
  EXPECT_EQ(o.StringGridSoldes->item(3, 0)->text().toStdString(), "N-1");
  // N+1 (50) against N (1000): the variation and its percentage, both painted as amounts.
  EXPECT_EQ(o.StringGridSoldes->item(1, 4)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(-950), ktcMonnetaire));
  EXPECT_EQ(o.StringGridSoldes->item(1, 5)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(-95), ktcMonnetaire));
  EXPECT_TRUE(o.StringGridSoldes->item(1, 5)->textAlignment() & Qt::AlignRight);

  // The N grid: N and N+1 lines in date order with their running balance; the N+1 line on the yellow of the
  // lines past the exercise; the lettering in green.
  const QTableWidget& n = *o.DBGridLIGNE_ECRITURE;
  EXPECT_TRUE(o.PanelEcrN->isVisibleTo(&o));
  EXPECT_FALSE(o.PanelEcrNM1->isVisibleTo(&o));
  const auto m = [](double v) { return KELFormater::Nombre(Currency::DepuisDouble(v), ktcMonnetaireSansZero); };
  const auto s = [](double v) { return KELFormater::Nombre(Currency::DepuisDouble(v), ktcMonnetaire); };
  EXPECT_EQ(Lignes(n, {Frame::colDate, Frame::colJnl, Frame::colPiece, Frame::colLibelle, Frame::colDebit, Frame::colCredit,
                       Frame::colLettrage, Frame::colSoldeCum}),
            (std::vector<std::string>{"05/03/2024|VT|F001|Ligne 1|" + m(1000) + "|||" + s(1000),
                                      "20/06/2024|BQ|R001|Ligne 2||" + m(200) + "|AA|" + s(800),
                                      "15/09/2024|VT|F002|Ligne 3|" + m(200) + "|||" + s(1000),
                                      "03/02/2025|VT|F101|Ligne 4|" + m(50) + "|||" + s(1050)}));
  // Record 4, even: the darker yellow.
  EXPECT_EQ(n.item(3, Frame::colDate)->background().color(),
            CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_FONCE_LIGNE_VR")));
  EXPECT_NE(n.item(0, Frame::colDate)->background().color(), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  EXPECT_EQ(n.item(1, Frame::colLettrage)->foreground().color(), CouleurQt(clGreen));
  EXPECT_EQ(n.horizontalHeaderItem(Frame::colDate)->text().toStdString(), "Date>");
  EXPECT_EQ(o.SoldeSelect(), Currency::DepuisEntier(1000));

  // Two lines selected: the totals panel with their sums; SoldeSelect is their balance.
  Selectionner(*o.DBGridLIGNE_ECRITURE, {0, 1});
  EXPECT_TRUE(o.PanelTotalSel->isVisibleTo(&o));
  EXPECT_EQ(o.LabelTotalDebit->text().toStdString(), s(1000));
  EXPECT_EQ(o.LabelTotalCredit->text().toStdString(), s(200));
  EXPECT_EQ(o.LabelTotalSolde->text().toStdString(), s(800));
  EXPECT_EQ(o.SoldeSelect(), Currency::DepuisEntier(800));
  EXPECT_EQ(o.ListeLeCodeSelect(), (std::vector<int32_t>{11, 21}));
  EXPECT_EQ(o.LabelLignesSel->text().toStdString().substr(0, 2), "2 ");
  EXPECT_EQ(o.PanelCompte->height(), 224);
  // Another pair of lines: its own totals.
  Selectionner(*o.DBGridLIGNE_ECRITURE, {0, 2});
  EXPECT_EQ(o.LabelTotalSolde->text().toStdString(), s(1200));
  EXPECT_EQ(o.ListeLeCodeSelect(), (std::vector<int32_t>{11, 31}));
  Selectionner(*o.DBGridLIGNE_ECRITURE, {2});
  EXPECT_FALSE(o.PanelTotalSel->isVisibleTo(&o));
  EXPECT_EQ(o.PanelCompte->height(), 154);

  // Sorting by a title: "Débit" ascending then descending, the date's marker removed; "Solde cumulé" sorts nothing.
  o.DBGridLIGNE_ECRITURE->horizontalHeader()->sectionClicked(Frame::colDebit);
  EXPECT_EQ(n.horizontalHeaderItem(Frame::colDebit)->text().toStdString(), "Débit >");
  EXPECT_TRUE(n.horizontalHeaderItem(Frame::colDebit)->font().bold());
  EXPECT_EQ(n.horizontalHeaderItem(Frame::colDate)->text().toStdString(), "Date");
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"R001", "F101", "F002", "F001"}));
  o.DBGridLIGNE_ECRITURE->horizontalHeader()->sectionClicked(Frame::colDebit);
  EXPECT_EQ(n.horizontalHeaderItem(Frame::colDebit)->text().toStdString(), "Débit <");
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F001", "F002", "F101", "R001"}));
  o.DBGridLIGNE_ECRITURE->horizontalHeader()->sectionClicked(Frame::colSoldeCum);
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F001", "F002", "F101", "R001"}));
  o.DBGridLIGNE_ECRITURE->horizontalHeader()->sectionClicked(Frame::colDate);
  EXPECT_EQ(n.horizontalHeaderItem(Frame::colDate)->text().toStdString(), "Date >");

  // N+1 alone, then the earlier exercise alone in the earlier grid, then the comparison with both grids.
  ChoisirExercice(f, "N+1");
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F101"}));
  EXPECT_TRUE(o.CheckBoxArreterDateRev->isVisibleTo(&o));
  ChoisirExercice(f, "N-1");
  // One earlier exercise at the closing date: no stop at the revision date.
  EXPECT_FALSE(o.CheckBoxArreterDateRev->isVisibleTo(&o));
  EXPECT_FALSE(o.PanelEcrN->isVisibleTo(&o));
  EXPECT_TRUE(o.PanelEcrNM1->isVisibleTo(&o));
  EXPECT_EQ(o.MaskEditDateDebut->text().toStdString() + " " + o.MaskEditDateFin->text().toStdString(), "01/01/2023 31/12/2023");
  const QTableWidget& a = *o.DBGridEcrNM1;
  EXPECT_EQ(Lignes(a, {Frame::colDate, Frame::colPiece, Frame::colLibelle, Frame::colDebit, Frame::colCredit, Frame::colSoldeCum}),
            (std::vector<std::string>{"08/04/2023|F900|Ancienne 11|" + m(300) + "||" + s(300),
                                      "30/11/2023|R900|Ancienne 12||" + m(300) + "|" + s(0)}));
  EXPECT_EQ(a.item(0, Frame::colDate)->background().color(), QColor(226, 226, 226));
  EXPECT_EQ(a.item(1, Frame::colDate)->background().color(), QColor(217, 217, 217));
  ChoisirExercice(f, "Comparatif N/N-x");
  EXPECT_TRUE(o.PanelEcrN->isVisibleTo(&o));
  EXPECT_TRUE(o.PanelEcrNM1->isVisibleTo(&o));
  EXPECT_TRUE(o.ComboBoxAnneeComparaison->isVisibleTo(&o));
  EXPECT_EQ(n.rowCount(), 4);
  EXPECT_EQ(a.rowCount(), 2);
  EXPECT_TRUE(o.GrilleNActive());
  o.ActiverGrille(false);
  EXPECT_FALSE(o.GrilleNActive());
  EXPECT_EQ(n.selectionModel()->selectedRows().size(), 0);
  // Back to N/N+1: the N grid selects again.
  ChoisirExercice(f, "N/N+1");
  EXPECT_TRUE(o.GrilleNActive());
  o.DBGridLIGNE_ECRITURE->selectRow(1);
  EXPECT_EQ(o.ListeLeCodeSelect(), (std::vector<int32_t>{21}));
  f.close();
}

// The options reload the lines: lettering "Sans" leaves the lettered line out, a bad period date is refused with
// nothing reloaded, Ctrl+A selects every line, F5 reads the lines written since; the revision-date mark sits on the
// first line past the revision date.
TEST_F(GrandLivreRevisionQt, FiltresPeriodeSelectionEtRafraichissement) {
  // The bank entry held by a collaborator, its line partly lettered and noted (journal of type "B").
  Sql("UPDATE ECRITURE SET ECR_COL_BLOQUE = \"JD\" WHERE ECR_CODE = 2");
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET_PARTIEL = TRUE, LE_NOTE = \"Relance\" WHERE LE_CODE = 21");
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  const QTableWidget& n = *o.DBGridLIGNE_ECRITURE;
  EXPECT_EQ(n.item(1, Frame::colDate)->background().color(), CouleurQt(TGestionCouleur::StringToColorVR("ROUGE_VR")));
  EXPECT_EQ(n.item(1, Frame::colLettrage)->foreground().color(), CouleurQt(TGestionCouleur::StringToColorVR("ORANGE_VR")));
  EXPECT_EQ(n.item(1, Frame::colNote)->data(Qt::UserRole + 2).toString().toStdString(), "OK_Selectionner");
  EXPECT_FALSE(n.item(0, Frame::colNote)->data(Qt::UserRole + 2).isValid());
  EXPECT_EQ(n.item(1, Frame::colLibelle)->toolTip().toStdString(), "Note de ligne d'écriture : Relance");
  EXPECT_EQ(n.item(0, Frame::colLibelle)->toolTip().toStdString(), "");
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F001", "R001", "F002", "F101"}));
  std::vector<bool> marques;
  for (int r = 0; r < n.rowCount(); ++r) marques.push_back(n.item(r, Frame::colDate)->data(Qt::UserRole + 1).toBool());
  EXPECT_EQ(marques, (std::vector<bool>{false, false, false, true}));

  // Stopped at the revision date (31/12/2024): the N+1 line goes.
  EXPECT_EQ(o.CheckBoxArreterDateRev->text().toStdString(), "Arrêter à la date de révision");
  EXPECT_EQ(o.CheckBoxArreterDateRev->toolTip().toStdString(), "Arrêter les écritures à la date de révision");
  o.CheckBoxArreterDateRev->setChecked(true);
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F001", "R001", "F002"}));
  o.CheckBoxArreterDateRev->setChecked(false);
  EXPECT_EQ(n.rowCount(), 4);

  o.ComboBoxLettrage->setCurrentIndex(tlgSans);
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F001", "F002", "F101"}));
  EXPECT_FALSE(o.Lettrage());
  o.SetLettrage(true);
  EXPECT_EQ(o.ComboBoxLettrage->currentIndex(), tlgAvec);

  o.MaskEditDateFin->setText("31/13/2024");
  QTest::keyClick(o.MaskEditDateFin, Qt::Key_Return);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Date invalide !"});
  EXPECT_EQ(n.rowCount(), 3);
  o.MaskEditDateFin->setText("30/06/2024");
  QTest::keyClick(o.MaskEditDateFin, Qt::Key_Return);
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F001", "R001"}));

  // Another exercise and back: the period of the choice again.
  ChoisirExercice(f, "N+1");
  ChoisirExercice(f, "N/N+1");
  o.DBGridLIGNE_ECRITURE->setFocus();
  QTest::keyClick(o.DBGridLIGNE_ECRITURE, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(o.ListeLeCodeSelect(), (std::vector<int32_t>{11, 21, 31, 41}));
  EXPECT_EQ(o.SoldeSelect(), Currency::DepuisEntier(1050));

  // The tools popup clears the multi-selection first; it offers the column choice and the refresh.
  emit o.DBGridLIGNE_ECRITURE->customContextMenuRequested(QPoint(5, 5));
  EXPECT_TRUE(o.PopupMenuOutils->isVisible());
  EXPECT_LE(o.DBGridLIGNE_ECRITURE->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(o.MenuItemChoixColonnes->isEnabled());
  o.PopupMenuOutils->close();

  Ecriture(5, "VT", 2024, 12, {{1, 75, 0, "F003"}});
  // F5 in the grid of the active window.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 5000));
  o.DBGridLIGNE_ECRITURE->setFocus();
  QTest::keyClick(o.DBGridLIGNE_ECRITURE, Qt::Key_F5);
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F001", "R001", "F002", "F003", "F101"}));

  // The revision-date view checks the stop box without its handler; the closing-date view at the next showing.
  o.SetDateBalance(tdbRevision);
  EXPECT_TRUE(o.ArreterDateRev());
  EXPECT_EQ(n.rowCount(), 5);
  f.close();
}

// An account with a balance row and no line: empty grids, SoldeSelect 0. The panels of the hosts' modes.
TEST_F(GrandLivreRevisionQt, CompteSansLigneEtModesDesHotes) {
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", 0, 0)");
  TFormRevGrandLivre& f = Ouvrir("512000");
  Frame& o = *f.Outils();
  EXPECT_EQ(o.LabelCPT_CODE->text().toStdString(), "512000 - Banque");
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 0);
  EXPECT_EQ(o.SoldeSelect(), Currency());
  EXPECT_EQ(o.LeCode(), -1);

  // Consultation: search and close panels shown, revision panels hidden; the multi-window mode never hides the
  // first two, and its "&Fermer" tells the host instead of closing.
  EXPECT_FALSE(o.Revision());
  EXPECT_TRUE(o.PanelChercher->isVisibleTo(&o));
  EXPECT_TRUE(o.PanelFermer->isVisibleTo(&o));
  o.SetModeMultiFenetrage(false);
  EXPECT_TRUE(o.PanelChercher->isVisibleTo(&o));
  EXPECT_TRUE(o.PanelFermer->isVisibleTo(&o));
  EXPECT_FALSE(o.PanelNavigateur->isVisibleTo(&o));
  o.SetRevision(true);
  EXPECT_TRUE(o.Revision());
  EXPECT_EQ(o.CptCode(), "");
  o.SetModeMultiFenetrage(true);
  EXPECT_TRUE(o.PanelNavigateur->isVisibleTo(&o));
  EXPECT_FALSE(o.PanelGerer->isVisibleTo(&o));
  int fermetures = 0, rafraichissements = 0;
  o.SurFermetureMultiFenetrage = [&](Frame&) { ++fermetures; };
  o.SurRafraichirAutreFenetres = [&](Frame&) { ++rafraichissements; };
  o.BitBtnFermer->click();
  o.RafraichirAutresFenetresSiMultiFenetrage();
  EXPECT_EQ(fermetures, 1);
  EXPECT_EQ(rafraichissements, 1);
  EXPECT_TRUE(f.isVisible());
  o.SetModeMultiFenetrage(false);
  o.RafraichirAutresFenetresSiMultiFenetrage();
  EXPECT_EQ(rafraichissements, 1);
  o.BitBtnFermer->click();
  QApplication::processEvents();
  EXPECT_FALSE(f.isVisible());
}

// Every earlier exercise in the earlier grid: the exercises told apart by their shades and the break mark on the
// first line after the cut; a title click re-sorts the earlier lines and drops the marks.
TEST_F(GrandLivreRevisionQt, TousLesExercicesAnterieursRupturesEtTri) {
  Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
  Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
  Compta().MAJParametres();
  Histo(21, "VT", 2022, 5, {{12, 80, 0, "F800"}});
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  ChoisirExercice(f, "Tous les ex. ant.");
  const QTableWidget& a = *o.DBGridEcrNM1;
  EXPECT_FALSE(o.PanelEcrN->isVisibleTo(&o));
  EXPECT_EQ(Lignes(a, {Frame::colPiece}), (std::vector<std::string>{"F800", "F900", "R900"}));
  std::vector<bool> marques;
  for (int r = 0; r < a.rowCount(); ++r) marques.push_back(a.item(r, Frame::colDate)->data(Qt::UserRole + 1).toBool());
  EXPECT_EQ(marques, (std::vector<bool>{false, true, false}));
  // N-2 (even) on the darker shades, N-1 (odd) on the light ones.
  EXPECT_EQ(a.item(0, Frame::colDate)->background().color(), QColor(210, 210, 210));
  EXPECT_EQ(a.item(1, Frame::colDate)->background().color(), QColor(217, 217, 217));

  a.horizontalHeader()->sectionClicked(Frame::colPiece);
  EXPECT_EQ(Lignes(a, {Frame::colPiece}), (std::vector<std::string>{"F800", "F900", "R900"}));
  EXPECT_EQ(a.horizontalHeaderItem(Frame::colPiece)->text().toStdString(), "Pièce >");
  EXPECT_TRUE(a.horizontalHeaderItem(Frame::colPiece)->font().bold());
  EXPECT_EQ(a.horizontalHeaderItem(Frame::colDate)->text().toStdString(), "Date");
  // The re-sort stays on the line the user is on.
  o.DBGridEcrNM1->setCurrentCell(0, Frame::colPiece);
  a.horizontalHeader()->sectionClicked(Frame::colPiece);
  EXPECT_EQ(Lignes(a, {Frame::colPiece}), (std::vector<std::string>{"R900", "F900", "F800"}));
  EXPECT_EQ(a.currentRow(), 2);
  EXPECT_EQ(a.horizontalHeaderItem(Frame::colPiece)->text().toStdString(), "Pièce <");
  for (int r = 0; r < a.rowCount(); ++r) EXPECT_FALSE(a.item(r, Frame::colDate)->data(Qt::UserRole + 1).toBool()) << r;
  f.close();
}

// The piece column counts its widest text from 52 pixels and adds 4 (a sort by title, none); the earlier grid widens
// to its longest number; side by side with N both grids take that width.
TEST_F(GrandLivreRevisionQt, LargeurDesPiecesDesExercicesAnterieurs) {
  Histo(13, "VT", 2023, 5, {{12, 80, 0, "FACTURE-TRES-LONGUE-2023"}});
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  // Short pieces: the column keeps its 52 pixels, with the 4 pixels of margin.
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->columnWidth(Frame::colPiece), 56);
  ChoisirExercice(f, "N-1");
  const QTableWidget& a = *o.DBGridEcrNM1;
  const int attendue = QFontMetrics(a.font()).horizontalAdvance(QString("FACTURE-TRES-LONGUE-2023")) + 4;
  EXPECT_EQ(a.columnWidth(Frame::colPiece), attendue);
  // Sorted by its title, the column takes exactly its widest text.
  QHeaderView& titres = *a.horizontalHeader();
  QTest::mouseClick(titres.viewport(), Qt::LeftButton, {}, QPoint(titres.sectionViewportPosition(Frame::colPiece) + 5, 5));
  EXPECT_EQ(a.horizontalHeaderItem(Frame::colPiece)->text().toStdString(), "Pièce >");
  EXPECT_EQ(a.columnWidth(Frame::colPiece), attendue - 4);
  ChoisirExercice(f, "Comparatif N/N-x");
  EXPECT_EQ(a.columnWidth(Frame::colPiece), attendue);
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->columnWidth(Frame::colPiece), attendue);
  f.close();
}

// Each showing fills the exercises of notes again from the dossier's exercises.
TEST_F(GrandLivreRevisionQt, ExercicesDesNotesAChaqueAffichage) {
  const auto items = [](const QComboBox& c) {
    std::string s;
    for (int i = 0; i < c.count(); ++i) s += (i ? "|" : "") + c.itemText(i).toStdString();
    return s;
  };
  TFormRevGrandLivre& f = Ouvrir();
  EXPECT_EQ(items(*f.Outils()->ComboBoxExNote), "N|N+1|N-1");
  f.close();
  Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
  Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
  Compta().MAJParametres();
  TFormRevGrandLivre& g = Ouvrir();
  EXPECT_EQ(items(*g.Outils()->ComboBoxExNote), "N|N+1|N-1|N-2");
  g.close();
}

// Each load counts its lines on the progress panel under the exercise choice's text, hidden once done.
TEST_F(GrandLivreRevisionQt, ProgressionDuChargementDesLignes) {
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  EXPECT_EQ(o.LabelProgression->text().toStdString(), "Chargement des écritures N/N+1...");
  EXPECT_EQ(o.ProgressBar->maximum(), 4);
  EXPECT_EQ(o.ProgressBar->value(), 4);
  EXPECT_FALSE(o.PanelProgression->isVisibleTo(&o));
  ChoisirExercice(f, "N-1");
  EXPECT_EQ(o.LabelProgression->text().toStdString(), "Chargement des écritures N-1...");
  EXPECT_EQ(o.ProgressBar->maximum(), 2);
  EXPECT_EQ(o.ProgressBar->value(), 2);
  EXPECT_FALSE(o.PanelProgression->isVisibleTo(&o));
  f.close();
}

// Quantities: their columns and the quantity detail for an account that carries them in a dossier that manages
// them; hidden for the same account once it carries none.
TEST_F(GrandLivreRevisionQt, QuantitesDuCompte) {
  Parametre("PAR_QTE", Variant(true));
  Compta().MAJParametres();
  Sql("UPDATE COMPTE SET CPT_QTE = \"O\" WHERE CPT_CODE = \"411000\"");
  Sql("UPDATE LIGNE_ECRITURE SET LE_QTE = 4, UN_CODE = \"KG\" WHERE LE_CODE = 11");
  Sql("UPDATE LIGNE_ECRITURE SET LE_QTE = 2, UN_CODE = \"KG\" WHERE LE_CODE = 31");
  Sql("UPDATE LIGNE_ECRITURE SET LE_QTE = 3, UN_CODE = \"L\" WHERE LE_CODE = 21");
  Sql("DELETE FROM UNITE");
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"KG\", \"Kilogramme\", \"0\")");
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  const QTableWidget& n = *o.DBGridLIGNE_ECRITURE;
  EXPECT_FALSE(n.isColumnHidden(Frame::colQte));
  EXPECT_FALSE(n.isColumnHidden(Frame::colUnite));
  EXPECT_EQ(n.item(0, Frame::colQte)->text().toStdString(), "4");
  EXPECT_EQ(n.item(0, Frame::colQte)->foreground().color(), CouleurQt(clBlue));
  // One line: its detail, the totals panel hidden.
  EXPECT_TRUE(o.PanelDetailQte->isVisibleTo(&o));
  EXPECT_FALSE(o.PanelTotalSel->isVisibleTo(&o));
  EXPECT_EQ(o.LabelUnite1->text().toStdString(), "KG - Kilogramme");
  EXPECT_EQ(o.LabelQte1->text().toStdString(), "4");
  // A unit UNITE does not hold: its code, the quantity with cents.
  Selectionner(*o.DBGridLIGNE_ECRITURE, {1});
  EXPECT_EQ(o.LabelUnite1->text().toStdString(), "L");
  EXPECT_EQ(o.LabelQte1->text().toStdString(), "3,00");
  Selectionner(*o.DBGridLIGNE_ECRITURE, {0});
  EXPECT_EQ(o.LabelPrix1->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(250), ktcMonnetaire));
  // Lines 1 and 3 selected: quantity 6 for 1200, unit price 200; with line 2 too, "Quantité" sums the three
  // quantities while the unit-1 detail keeps the lines of the first unit met.
  Selectionner(*o.DBGridLIGNE_ECRITURE, {0, 1, 2});
  EXPECT_EQ(o.LabelTotalQte->text().toStdString(), "9");
  EXPECT_EQ(o.LabelQte1->text().toStdString(), "6");
  Selectionner(*o.DBGridLIGNE_ECRITURE, {0, 2});
  EXPECT_TRUE(o.PanelTotalSel->isVisibleTo(&o));
  EXPECT_TRUE(o.LabelTotalQte->isVisibleTo(&o));
  EXPECT_EQ(o.LabelTotalQte->text().toStdString(), "6");
  EXPECT_EQ(o.LabelTotalPrixUnit->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(200), ktcMonnetaire));
  // The switch picture swaps the totals for the quantity table of the selection, and back.
  ASSERT_TRUE(o.ImageBasculeTableau->isVisibleTo(&o));
  EXPECT_EQ(o.ImageBasculeTableau->toolTip().toStdString(), "Basculer vers l'affichage du tableau des quantités");
  QTest::mouseClick(o.ImageBasculeTableau, Qt::LeftButton);
  EXPECT_FALSE(o.PanelTotalSel->isVisibleTo(&o));
  EXPECT_TRUE(o.PanelDetailQte->isVisibleTo(&o));
  EXPECT_EQ(o.LabelQte1->text().toStdString(), "6");
  EXPECT_EQ(o.ImageBasculeTableau->toolTip().toStdString(), "Basculer vers l'affichage du tableau de solde multi-ligne");
  QTest::mouseClick(o.ImageBasculeTableau, Qt::LeftButton);
  EXPECT_TRUE(o.PanelTotalSel->isVisibleTo(&o));
  EXPECT_FALSE(o.PanelDetailQte->isVisibleTo(&o));
  Selectionner(*o.DBGridLIGNE_ECRITURE, {1});
  EXPECT_FALSE(o.ImageBasculeTableau->isVisibleTo(&o));
  f.close();

  Sql("UPDATE COMPTE SET CPT_QTE = \"N\" WHERE CPT_CODE = \"411000\"");
  TFormRevGrandLivre& g = Ouvrir();
  EXPECT_TRUE(g.Outils()->DBGridLIGNE_ECRITURE->isColumnHidden(Frame::colQte));
  EXPECT_FALSE(g.Outils()->PanelDetailQte->isVisibleTo(g.Outils()));
  g.close();
  Parametre("PAR_QTE", Variant(false));
  Compta().MAJParametres();
}

// Selection mode through the service record: "&Sélection" on an N line gives its LE_CODE; with the earlier grid
// active -1; Escape closes only with FermerEchap; each showing starts from the caller's options.
TEST_F(GrandLivreRevisionQt, SelectionDUneLigneParLeServiceEtSecondAffichageNeutre) {
  ASSERT_TRUE(GrandLivreRevisionInstalle());
  EXPECT_FALSE(GrandLivreRevisionOuvert());
  TOptionsGrandLivreRevision options;
  options.SelectionLigne = true;
  bool ouvert = false;
  std::string bouton;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormRevGrandLivre*>(w);
    ASSERT_NE(f, nullptr);
    ouvert = GrandLivreRevisionOuvert();
    bouton = f->Outils()->BitBtnFermer->text().toStdString();
    // A second call while it is shown opens nothing and leaves it on its account.
    Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", 0, 0)");
    EXPECT_EQ(ServicesGrandLivreRevision().Afficher("512000", {}), -1);
    EXPECT_EQ(f->CptCode(), "411000");
    f->Outils()->DBGridLIGNE_ECRITURE->setCurrentCell(2, 0);
    f->Outils()->BitBtnFermer->click();
  });
  EXPECT_EQ(ServicesGrandLivreRevision().Afficher("411000", options), 31);
  EXPECT_TRUE(ouvert);
  EXPECT_EQ(bouton, "&Sélection");
  EXPECT_FALSE(GrandLivreRevisionOuvert());
  EXPECT_FALSE(FormRevGrandLivre().SelectionLigne);

  // The earlier grid active on the comparison: no line chosen.
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormRevGrandLivre*>(w);
    ASSERT_NE(f, nullptr);
    ChoisirExercice(*f, "Comparatif N/N-x");
    f->Outils()->ActiverGrille(false);
    EXPECT_EQ(f->LeCode(), -1);
    f->Outils()->BitBtnFermer->click();
  });
  EXPECT_EQ(ServicesGrandLivreRevision().Afficher("411000", options), -1);

  // Escape in selection mode: ignored without FermerEchap, closes with it (nothing chosen).
  options.FermerEchap = true;
  bool resteOuvert = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormRevGrandLivre*>(w);
    ASSERT_NE(f, nullptr);
    f->FermerEchap = false;
    QTest::keyClick(f->Outils()->DBGridLIGNE_ECRITURE, Qt::Key_Escape);
    resteOuvert = f->isVisible();
    f->FermerEchap = true;
    QTest::keyClick(f->Outils()->DBGridLIGNE_ECRITURE, Qt::Key_Escape);
  });
  EXPECT_EQ(ServicesGrandLivreRevision().Afficher("411000", options), -1);
  EXPECT_TRUE(resteOuvert);

  // Shown again without options: "&Fermer", which Escape presses, and no line returned.
  std::string texte;
  bool echap = true;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormRevGrandLivre*>(w);
    ASSERT_NE(f, nullptr);
    texte = f->Outils()->BitBtnFermer->text().toStdString();
    echap = f->FermerEchap;
    QTest::keyClick(f->Outils()->DBGridLIGNE_ECRITURE, Qt::Key_Escape);
  });
  EXPECT_EQ(ServicesGrandLivreRevision().Afficher("411000", {}), -1);
  EXPECT_EQ(texte, "&Fermer");
  EXPECT_FALSE(echap);
}

TEST_F(GrandLivreRevisionQt, CompteSansMouvementRefuseAvantLAffichage) {
  test::TVeilleModale veille;
  try {
    ServicesGrandLivreRevision().Afficher("999999", {});
    ADD_FAILURE() << "aucune erreur";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Aucun mouvement pour le compte \"999999\" !");
  }
  EXPECT_FALSE(veille.Vue());
  EXPECT_EQ(FormRevGrandLivre().CptCode(), "");
  EXPECT_FALSE(FormRevGrandLivre().isVisible());
}

// Lettering is offered when asked and the user has "CLEA" or "CLEM"; "CPCC" and "CREV" show the result.
TEST_F(GrandLivreRevisionQt, LettrageEtResultatSelonLesDroits) {
  {
    TFormRevGrandLivre& f = Ouvrir();
    EXPECT_TRUE(f.Outils()->LettrageDispo());
    EXPECT_TRUE(f.Outils()->LabelResultat->isVisibleTo(f.Outils()));
    // No income or expense account: a nil result shows as a profit.
    EXPECT_EQ(f.Outils()->LabelResultatTitre->text().toStdString(), "Bénéfice");
    EXPECT_EQ(f.Outils()->LabelResultat->text().toStdString(), KELFormater::Nombre(Currency(), ktcMonnetaire));
    EXPECT_EQ(f.Outils()->LabelResultat->palette().color(QPalette::WindowText), QColor(Qt::blue));
    f.close();
  }
  // Charges of 500: a loss, in red.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"601000\", \"Achats\", \"G\", FALSE)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (\"601000\", \"G\", 500, 0)");
  Compta().ResultatAJour = false;
  {
    TFormRevGrandLivre& f = Ouvrir();
    EXPECT_EQ(f.Outils()->LabelResultatTitre->text().toStdString(), "Perte");
    EXPECT_EQ(f.Outils()->LabelResultat->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(500), ktcMonnetaire));
    EXPECT_EQ(f.Outils()->LabelResultat->palette().color(QPalette::WindowText), QColor(Qt::red));
    f.close();
  }
  Compta().ResultatAJour = false;
  Fonction("CLEA", false);
  {
    TFormRevGrandLivre& f = Ouvrir();
    EXPECT_TRUE(f.Outils()->LettrageDispo());
    f.close();
  }
  Fonction("CLEM", false);
  Fonction("CREV", false);
  {
    TFormRevGrandLivre& f = FormRevGrandLivre();
    f.SetCptCode("411000");
    f.LettrageDispo = true;
    f.show();
    EXPECT_FALSE(f.Outils()->LettrageDispo());
    f.Outils()->SetRevision(false);
    EXPECT_FALSE(f.Outils()->LabelResultat->isVisibleTo(f.Outils()));
    f.close();
  }
  Fonction("CLEA", true);
  {
    TFormRevGrandLivre& f = FormRevGrandLivre();
    f.SetCptCode("411000");
    f.LettrageDispo = false;
    f.show();
    EXPECT_FALSE(f.Outils()->LettrageDispo());
    f.close();
  }
}

// A running action keeps the window open with the first message of the flags set, in their order.
TEST_F(GrandLivreRevisionQt, TraitementEnCoursEmpecheLaFermeture) {
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  EXPECT_FALSE(o.TraitementEnCours());
  EXPECT_EQ(o.MessageTraitementEnCours(), "");
  o.TraitementDeletEnCours = true;
  o.TraitementLetManuEnCours = true;
  EXPECT_TRUE(o.TraitementEnCours());
  EXPECT_EQ(o.MessageTraitementEnCours(), "Impossible de fermer la fenêtre, le lettrage manuel est en cours.");
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de fermer la fenêtre, le lettrage manuel est en cours."});
  o.TraitementLetManuEnCours = false;
  EXPECT_EQ(o.MessageTraitementEnCours(), "Impossible de fermer la fenêtre, le delettrage est en cours.");
  o.TraitementDeletEnCours = false;
  f.close();
  EXPECT_FALSE(f.isVisible());
}

// The stored columns: defaults written at the first account, an 18-letter text widened, the chooser's order and
// hidden columns applied to both grids and kept.
TEST_F(GrandLivreRevisionQt, ColonnesChoisiesEtConservees) {
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  EXPECT_EQ(LireColonnes("Colonnes"), std::string(22, 'O'));
  EXPECT_EQ(LireColonnes("ColonnesID"), "5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;");
  EXPECT_FALSE(o.DBGridLIGNE_ECRITURE->isColumnHidden(Frame::colDebit));
  // Quantities are not managed by the dossier: their columns stay hidden whatever the letters say.
  EXPECT_TRUE(o.DBGridLIGNE_ECRITURE->isColumnHidden(Frame::colQte));

  // The chooser: credit moved before debit, the running balance unchecked.
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormChoixColonnesRevision*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle().toStdString(), "Choix des colonnes");
    std::vector<std::string> titres;
    for (int i = 0; i < c->CheckListBox->count(); ++i) titres.push_back(c->CheckListBox->item(i)->text().toStdString());
    EXPECT_EQ(std::find(titres.begin(), titres.end(), "Quantité 1"), titres.end());
    ASSERT_GE(titres.size(), 6u);
    EXPECT_EQ(titres[0], "Nte.");
    EXPECT_EQ(titres[1], "Débit");
    c->CheckListBox->setCurrentRow(1);
    c->BitBtnDescendre->click();
    c->BitBtnDescendre->click();
    EXPECT_EQ(c->CheckListBox->currentRow(), 3);
    c->BitBtnMonter->click();
    c->BitBtnDescendre->click();
    for (int i = 0; i < c->CheckListBox->count(); ++i)
      if (c->CheckListBox->item(i)->text() == QString::fromUtf8("Solde cumulé")) c->CheckListBox->item(i)->setCheckState(Qt::Unchecked);
    c->BitBtnOK->click();
  });
  o.MenuItemChoixColonnes->trigger();
  // The document column is offered too, in its place.
  EXPECT_EQ(LireColonnes("ColonnesID").substr(0, 10), "5;7;8;6;9;");
  EXPECT_LT(o.PositionColonne(Frame::colCredit), o.PositionColonne(Frame::colDebit));
  EXPECT_TRUE(o.DBGridLIGNE_ECRITURE->isColumnHidden(Frame::colSoldeCum));
  EXPECT_TRUE(o.DBGridEcrNM1->isColumnHidden(Frame::colSoldeCum));
  const QHeaderView* hp = o.DBGridEcrNM1->horizontalHeader();
  EXPECT_LT(hp->visualIndex(Frame::colCredit), hp->visualIndex(Frame::colDebit));
  f.close();

  // "&Annuler" writes nothing; an 18-letter text of an earlier version is widened at the next account.
  const std::string ids = LireColonnes("ColonnesID");
  {
    TRegistre r;
    r.SetChemin(Frame::CleRegistreColonnes());
    r.Charger();
    r.Champ("Colonnes", "").SetAsString("OOOOONOOOOOOOOOOOO");
    r.Enregistrer();
  }
  std::vector<std::string> ordre, initial;
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormChoixColonnesRevision*>(w);
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < 4; ++i) ordre.push_back(c->CheckListBox->item(i)->text().toStdString());
    // The default order again, each column checked as shown: the sixth letter hides the sixth place, which the
    // stored order gives to "Solde cumulé"; the document column is hidden without the document store.
    c->MenuItemReinitialiser->trigger();
    for (int i = 0; i < 6; ++i)
      initial.push_back(c->CheckListBox->item(i)->text().toStdString() +
                        (c->CheckListBox->item(i)->checkState() == Qt::Checked ? "+" : "-"));
    c->BitBtnAnnuler->click();
  });
  TFormRevGrandLivre& g = Ouvrir();
  EXPECT_EQ(LireColonnes("Colonnes"), "OOOOONOOOOOOOOOOOOOOOO");
  g.Outils()->MenuItemChoixColonnes->trigger();
  EXPECT_EQ(ordre, (std::vector<std::string>{"Nte.", "Lettrage", "Crédit", "Débit"}));
  EXPECT_EQ(initial, (std::vector<std::string>{"Nte.+", "Débit+", "Lettrage+", "Crédit+", "G.-", "Solde cumulé-"}));
  EXPECT_EQ(LireColonnes("ColonnesID"), ids);
  EXPECT_EQ(LireColonnes("Colonnes"), "OOOOONOOOOOOOOOOOOOOOO");
  g.close();
}

// The revision trial balance as the frame's host: its balance query (movements named BAL_DEBIT_N ...) over the
// dossier's BALANCE, the six revision events counted, its doubtful-receivable list; the frame in revision mode.
class THoteBalance {
public:
  THoteBalance() {
    Requete = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT CPT_CODE, CPT_CATEG, CYC_CODE, BAL_REV, BAL_REV_NP1, COL_CODE_REV, COL_CODE_SUP, COL_CODE_REV_NP1, "
        "COL_CODE_SUP_NP1, BAL_DEB_N AS BAL_DEBIT_N, BAL_CRE_N AS BAL_CREDIT_N, BAL_DEB_NP1 AS BAL_DEBIT_NP1, BAL_CRE_NP1 AS "
        "BAL_CREDIT_NP1, BAL_DEB_N_REV AS BAL_DEBIT_N_REV, BAL_CRE_N_REV AS BAL_CREDIT_N_REV, BAL_DEB_NP1_REV AS "
        "BAL_DEBIT_NP1_REV, BAL_CRE_NP1_REV AS BAL_CREDIT_NP1_REV FROM BALANCE ORDER BY CPT_CODE");
    Frame.SetRevision(true);
    Frame.SurReviserEvnt = [this](TFrameOutilsRevGrandLivre&) { ++Revisions; };
    Frame.SurSuperviserEvnt = [this](TFrameOutilsRevGrandLivre&) { ++Supervisions; };
    Frame.SurChangementResultat = [this](TFrameOutilsRevGrandLivre&) { ++Resultats; };
    Frame.SurMajVisaCycle = [this](TFrameOutilsRevGrandLivre&) { ++Visas; };
    Frame.SurTrfImputation = [this](TFrameOutilsRevGrandLivre&) { ++Autres; };
    Frame.SurAppelNote = [this](TFrameOutilsRevGrandLivre&) { ++Autres; };
    Frame.SetAffCocheAvance(false);
    Creances.Ajouter("512000");
    Frame.LstCptCreance = &Creances;
    Frame.resize(1000, 700);
    Frame.show();
  }
  // Entering the ledger tab.
  void Entrer() {
    Frame.FermerTables();
    Frame.SetDateBalance(tdbCloture);
    Frame.SetRequeteBalance(Requete.get());
    Frame.OuvrirTables();
    Frame.SimulerDataSourceBALANCEDataChange();
  }
  std::string Compte() const { return Frame.LabelCPT_CODE->text().toStdString(); }
  std::unique_ptr<TKELQuery> Requete;
  TLstCptCreance Creances;
  TFrameOutilsRevGrandLivre Frame;
  int Revisions = 0, Supervisions = 0, Resultats = 0, Visas = 0, Autres = 0;
};

// "Plan comptable..." follows the right to the chart; the popup's keys work from the focused grid, on the state the
// popup gives its item; "Rafraîchir" reads the chart table again.
TEST_F(GrandLivreRevisionQt, PlanComptableEtTouchesDuMenuOutils) {
  Fonction("CPCC", false);
  Fonction("CPLC", false);
  THoteBalance h;
  h.Entrer();
  Frame& o = h.Frame;
  ASSERT_TRUE(o.PanelGerer->isVisibleTo(&o));
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, 0);
  o.PreparerMenuOutils();
  EXPECT_TRUE(o.MenuItemPlanComptable->isVisible());
  EXPECT_FALSE(o.MenuItemPlanComptable->isEnabled());
  EXPECT_TRUE(o.MenuItemGrilleIntitule->isEnabled());
  Fonction("CPLC", true);
  o.PreparerMenuOutils();
  EXPECT_TRUE(o.MenuItemPlanComptable->isEnabled());

  Fonction("CPLC", false);
  QSignalSpy plan(o.MenuItemPlanComptable, &QAction::triggered), coller(o.MenuItemCollerEcriture, &QAction::triggered);
  o.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
  o.DBGridLIGNE_ECRITURE->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return o.DBGridLIGNE_ECRITURE->hasFocus(); }, 2000));
  QTest::keyClick(o.DBGridLIGNE_ECRITURE, Qt::Key_F4);
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(o.DBGridLIGNE_ECRITURE, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(plan.count() + coller.count(), 0);
  Reponses->Messages.clear();
  QTest::keyClick(o.DBGridLIGNE_ECRITURE, Qt::Key_I, Qt::AltModifier);
  // The label's handler ran: the account card is looked up in the chart table, which has not seen this
  // fixture's accounts.
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Compte \"411000\" non trouvé !"});
  // "Rafraîchir" reads the chart table again.
  QTest::keyClick(o.DBGridLIGNE_ECRITURE, Qt::Key_F5);
  EXPECT_TRUE(DataModuleBDDCompta().TableCOMPTE()->FindKey({Variant(std::string("411000"))}));
}

// The host's query drives the frame: its current row is the account, the navigator and the keys move over its
// rows, a filtered query is filtered again and stays on its account, no query in revision mode detaches the
// cursor and outside revision mode the frame's own table takes it; the doubtful accounts show in red.
TEST_F(GrandLivreRevisionQt, LaRequeteDeLHoteMeneLeCompteEtLeNavigateur) {
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", \"B\", 0, 0)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"606000\", \"Achats\", \"G\", FALSE)");
  Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"606000\", \"G\", \"E\", %s, 0)",
             Jet(75)));
  THoteBalance h;
  h.Entrer();
  Frame& o = h.Frame;
  EXPECT_EQ(o.DataSourceBALANCE.DataSet(), h.Requete.get());
  EXPECT_EQ(h.Compte(), "411000 - Clients");
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 4);
  EXPECT_EQ(o.LabelCPT_CODE->palette().color(QPalette::Window), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  const int visas = h.Visas;
  EXPECT_GE(visas, 1);
  // The navigator and its keys over the host's rows; each account change raises SurMajVisaCycle.
  o.BitBtnSuivant->click();
  EXPECT_EQ(h.Compte(), "512000 - Banque");
  EXPECT_EQ(o.LabelCPT_CODE->palette().color(QPalette::Window), CouleurQt(TGestionCouleur::StringToColorVR("ROUGE_VR")));
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 0);
  EXPECT_EQ(h.Visas, visas + 1);
  o.Naviguer(Frame::navDernier);
  EXPECT_EQ(h.Compte(), "606000 - Achats");
  EXPECT_EQ(o.StringGridSoldes->item(2, 1)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(75), ktcMonnetaire));
  o.Naviguer(Frame::navSuivant);
  EXPECT_EQ(h.Compte(), "606000 - Achats");
  o.BitBtnPrecedent->click();
  EXPECT_EQ(h.Compte(), "512000 - Banque");
  o.BitBtnPremier->click();
  EXPECT_EQ(h.Compte(), "411000 - Clients");
  EXPECT_EQ(o.BitBtnPremier->toolTip().toStdString(), "Premier (Shift + F7)");
  EXPECT_EQ(o.BitBtnDernier->toolTip().toStdString(), "Dernier (Shift + F8)");

  // A filtered query handed again: filtered anew and still on its account.
  h.Requete->Locate("CPT_CODE", {Variant("606000")}, TLocateOptions());
  h.Requete->SetFilter("CPT_CODE <> '512000'");
  h.Requete->SetFiltered(true);
  h.Requete->Locate("CPT_CODE", {Variant("606000")}, TLocateOptions());
  o.SetRequeteBalance(h.Requete.get());
  EXPECT_EQ(h.Requete->FieldByName("CPT_CODE").AsString(), "606000");
  o.SimulerDataSourceBALANCEDataChange();
  EXPECT_EQ(h.Compte(), "606000 - Achats");
  o.BitBtnPrecedent->click();
  EXPECT_EQ(h.Compte(), "411000 - Clients");

  // F5 reads the host's query again and stays on the account.
  Sql(Format("UPDATE BALANCE SET BAL_DEB_N = %s WHERE CPT_CODE = \"411000\"", Jet(1300)));
  o.Rafraichir();
  EXPECT_EQ(h.Compte(), "411000 - Clients");
  EXPECT_EQ(o.StringGridSoldes->item(2, 1)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(1300), ktcMonnetaire));
  o.RafraichirAffichage(false);
  EXPECT_EQ(h.Resultats, 1);

  // Back to the balance tab: no query in revision mode detaches the cursor; outside revision mode the frame's own
  // table takes it, and the navigator moves over it.
  o.SetRequeteBalance(nullptr);
  EXPECT_EQ(o.DataSourceBALANCE.DataSet(), nullptr);
  o.Naviguer(Frame::navSuivant);
  EXPECT_EQ(h.Compte(), "411000 - Clients");
  o.SetRevision(false);
  EXPECT_EQ(o.DataSourceBALANCE.DataSet(), o.TableBALANCE.get());
  o.SetCptCode("411000");
  o.Naviguer(Frame::navSuivant);
  EXPECT_EQ(h.Compte(), "512000 - Banque");
  EXPECT_EQ(h.Autres, 0);
}

// "&Réviser" and "&Superviser" from the frame: the marks written for the cursor's account, the pictures and their
// hints, the move to the next account and the host's events; a note in suspense refuses and writes nothing.
TEST_F(GrandLivreRevisionQt, ReviserEtSuperviserDepuisLeGrandLivre) {
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", \"B\", 0, 0)");
  Sql("UPDATE BALANCE SET BAL_REV = \"N\", COL_CODE_REV = \"\", COL_CODE_SUP = \"\"");
  Fonction("RSUP", true);
  DataModuleBDDCommun().SetCollaborateur("JD");
  THoteBalance h;
  h.Entrer();
  Frame& o = h.Frame;
  EXPECT_TRUE(o.PanelRevision->isVisibleTo(&o));
  EXPECT_FALSE(o.ImageRevise->isVisibleTo(&o));
  o.BitBtnReviser->click();
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, BAL_REV, COL_CODE_REV FROM BALANCE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411000|O|JD", "512000|N|"}));
  EXPECT_EQ(h.Revisions, 1);
  // On to the next account, whose pictures show its own marks (none).
  EXPECT_EQ(h.Compte(), "512000 - Banque");
  EXPECT_FALSE(o.ImageRevise->isVisibleTo(&o));
  o.BitBtnPremier->click();
  EXPECT_TRUE(o.ImageRevise->isVisibleTo(&o));
  EXPECT_EQ(o.ImageRevise->toolTip().toStdString(), "Ce compte a été révisé sur N par \"JD\". Il n'est pas supervisé.");
  EXPECT_EQ(o.LabelCPT_CODE->toolTip(), o.ImageRevise->toolTip());
  o.XPBitBtnSuperviser->click();
  EXPECT_EQ(h.Supervisions, 1);
  o.BitBtnPremier->click();
  EXPECT_TRUE(o.ImageSup->isVisibleTo(&o));
  EXPECT_FALSE(o.ImageRevise->isVisibleTo(&o));
  EXPECT_EQ(o.ImageSup->toolTip().toStdString(), "Ce compte a été révisé sur N par \"JD\" et supervisé par \"JD\".");

  // A point in suspense under the lock: the error, nothing written, no move, no event.
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("O"));
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(1, \"512000\", 0, 0, \"A voir\", TRUE, FALSE, FALSE)");
  o.BitBtnSuivant->click();
  Reponses->Messages.clear();
  o.BitBtnReviser->click();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas réviser un compte ayant une note en suspens non réglée !"});
  o.XPBitBtnSuperviser->click();
  EXPECT_EQ(Reponses->Messages.back(), "Vous ne pouvez pas superviser un compte ayant une note en suspens non réglée !");
  EXPECT_EQ(LignesRequete("SELECT BAL_REV, COL_CODE_REV, COL_CODE_SUP FROM BALANCE WHERE CPT_CODE = '512000'"),
            std::vector<std::string>{"N||"});
  EXPECT_EQ(h.Compte(), "512000 - Banque");
  EXPECT_EQ(h.Revisions, 1);
  EXPECT_EQ(h.Supervisions, 1);
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("N"));
  Sql("DELETE FROM NOTES_COMPTE");
  DataModuleBDDCommun().SetCollaborateur("");
}

// "&Vérifier" on the N grid: the current line's entry decides for the whole selection, the caption and the
// mark follow; with "Vérifiées" shown the lines reload at once; the whole account after a Yes only.
TEST_F(GrandLivreRevisionQt, VerificationDesEcrituresEtFiltreVerifiees) {
  Fonction("CSAI", true);
  Sql("UPDATE ECRITURE SET ECR_VERIF = \"O\" WHERE ECR_CODE = 2");
  THoteBalance h;
  h.Entrer();
  Frame& o = h.Frame;
  QTableWidget& n = *o.DBGridLIGNE_ECRITURE;
  ASSERT_EQ(n.rowCount(), 4);
  EXPECT_FALSE(n.isColumnHidden(Frame::colVerif));
  EXPECT_FALSE(n.item(1, Frame::colVerif)->icon().isNull());
  EXPECT_TRUE(n.item(0, Frame::colVerif)->icon().isNull());
  // Lines 1 (unverified, current) and 2 (verified) selected: both become verified.
  Selectionner(n, {0, 1});
  EXPECT_EQ(o.BitBtnVerifDeverif->text().toStdString(), "&Vérifier");
  EXPECT_EQ(o.BitBtnVerifDeverif->toolTip().toStdString(), "Marquer comme vérifiées les écritures sélectionnées");
  o.BitBtnVerifDeverif->click();
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE, ECR_VERIF FROM ECRITURE ORDER BY ECR_CODE"),
            (std::vector<std::string>{"1|O", "2|O", "3|", "4|"}));
  EXPECT_LE(n.selectionModel()->selectedRows().size(), 1);
  EXPECT_FALSE(n.item(0, Frame::colVerif)->icon().isNull());
  // Taken back from line 2: the empty text; "Non vérifées" shows it again.
  n.setCurrentCell(1, 0);
  EXPECT_EQ(o.BitBtnVerifDeverif->text().toStdString(), "Retirer &vérif");
  o.BitBtnVerifDeverif->click();
  EXPECT_EQ(LignesRequete("SELECT ECR_VERIF FROM ECRITURE WHERE ECR_CODE = 2"), std::vector<std::string>{""});
  o.ComboBoxEcrVerif->setCurrentIndex(tvgNonVerifiees);
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"R001", "F002", "F101"}));
  // With "Vérifiées" the verification of a line reloads the grid at once.
  o.ComboBoxEcrVerif->setCurrentIndex(tvgVerifiees);
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"F001"}));
  n.setCurrentCell(0, 0);
  o.BitBtnVerifDeverif->click();
  EXPECT_EQ(n.rowCount(), 0);
  // The whole account: No writes nothing, Yes marks every entry with a line on it.
  o.ComboBoxEcrVerif->setCurrentIndex(tvgToutes);
  Reponses->Reponses = {mrNo};
  o.VerifierCompte(true);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_VERIF = 'O'"), std::vector<std::string>{"0"});
  Reponses->Reponses = {mrYes};
  o.VerifierCompte(true);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir marquer comme vérifié l'ensemble des écritures du compte 411000 ?");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_VERIF = 'O'"), std::vector<std::string>{"4"});
  EXPECT_EQ(o.BitBtnVerifDeverif->text().toStdString(), "Retirer &vérif");
}


// The verification filter concerns the N lines alone: with an earlier exercise shown alone it reloads nothing;
// in the comparison it reloads the N lines and makes the N grid the active one, the earlier lines left as shown.
TEST_F(GrandLivreRevisionQt, FiltreVerifieesSurLesSeulesLignesDeN) {
  Sql("UPDATE ECRITURE SET ECR_VERIF = \"O\" WHERE ECR_CODE = 1");
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  const QTableWidget& n = *o.DBGridLIGNE_ECRITURE;
  const QTableWidget& a = *o.DBGridEcrNM1;
  ChoisirExercice(f, "N-1");
  ASSERT_EQ(Lignes(a, {Frame::colLibelle}), (std::vector<std::string>{"Ancienne 11", "Ancienne 12"}));
  // Written behind the grids: only a reload of the earlier lines would show it.
  Sql("UPDATE HISTO_LIGNE_ECRITURE SET HLE_LIB = \"Relue\" WHERE HLE_CODE = 111");
  o.ComboBoxEcrVerif->setCurrentIndex(tvgVerifiees);
  EXPECT_EQ(Lignes(a, {Frame::colLibelle}), (std::vector<std::string>{"Ancienne 11", "Ancienne 12"}));
  ChoisirExercice(f, "Comparatif N/N-x");
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), std::vector<std::string>{"F001"});
  EXPECT_EQ(Lignes(a, {Frame::colLibelle}), (std::vector<std::string>{"Relue", "Ancienne 12"}));
  o.ActiverGrille(false);
  Sql("UPDATE HISTO_LIGNE_ECRITURE SET HLE_LIB = \"Relue encore\" WHERE HLE_CODE = 111");
  o.ComboBoxEcrVerif->setCurrentIndex(tvgNonVerifiees);
  EXPECT_EQ(Lignes(n, {Frame::colPiece}), (std::vector<std::string>{"R001", "F002", "F101"}));
  EXPECT_TRUE(o.GrilleNActive());
  EXPECT_EQ(Lignes(a, {Frame::colLibelle}), (std::vector<std::string>{"Relue", "Ancienne 12"}));
  f.close();
}


// The year-end assistants a line is copied into, as their libraries register them: each call noted.
class TAssistantsCopieDouble : public QDialog, public IFormAsFactureEtAvoir, public IFormAsChargeConstateeAvance {
public:
  std::string TitreNature(const std::string& Nature) override { return "Titre " + Nature; }
  bool SaisirLigne(const std::string& Nature, int32_t NumeroEnreg, int32_t LeCode, int32_t EcrCode, const std::string&) override {
    Appels.push_back(Format("saisie %s %d %d %d", Nature, NumeroEnreg, LeCode, EcrCode));
    return true;
  }
  void GenererEcriture(const std::string& Nature) override { Appels.push_back("generer " + Nature); }
  void SaisirChargeConstateeAvance(int32_t Mode, int32_t NumeroEnreg, int32_t LeCode, const std::string&) override {
    Appels.push_back(Format("cca %d %d %d", Mode, NumeroEnreg, LeCode));
  }
  static inline std::vector<std::string> Appels;
};

// The periodic-items assistant: the count it answers and the rows its window would record for the line.
class TPeriodiqueDouble : public QDialog, public IFormAsChargePeriodique {
public:
  int32_t Periodique(int32_t EcrCode, int32_t LeCode) override {
    Appels.push_back(Format("periodique %d %d", EcrCode, LeCode));
    if (Enregistrer)
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, LE_CODE, CPT_CODE) VALUES (%d, %d, "
                                                  "\"606000\")",
                                                  LeCode * 10 + static_cast<int>(Appels.size()), LeCode));
    return Nombre;
  }
  void GenererEcritures(const std::string& Premier, const std::string& Dernier) override {
    Appels.push_back("generer " + Premier + "-" + Dernier);
  }
  static inline std::vector<std::string> Appels;
  static inline int32_t Nombre = 0;
  static inline bool Enregistrer = false;
};

// The copy items of the tools popup on a class 6 line past the revision date in revision mode: "Factures non
// parvenues" and "Charges à payer" for the user's rights and the registered assistants; none without a cycle;
// the revision journal checked before anything is copied.
TEST_F(GrandLivreRevisionQt, CopieDUneLigneDansLesAssistantsDeFinDExercice) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"606000\", \"Achats\", \"G\", FALSE)");
  Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_NP1, BAL_CRE_NP1) VALUES (\"606000\", \"G\", \"E\", %s, 0)",
             Jet(120)));
  Sql("DELETE FROM BALANCE WHERE CPT_CODE = \"411000\"");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_STATUT, ECR_VERIF) VALUES "
      "(9, \"VT\", 2025, 1, \"E\", \"\", 0, \"\")");
  Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
             "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_LET, LE_LETP1, LE_LET_PARTIEL, LE_QTE) VALUES (91, 9, 1, 15, \"606000\", %s, 0, "
             "%s, 0, \"A1\", \"Achat\", \"\", FALSE, FALSE, 0)",
             Jet(120), Jet(120)));
  for (const char* f : {"RFAR", "RCAP"}) Fonction(f, true);
  // The assistants' records live in the revision database; it and the doubles go when the case ends, however.
  struct TAssistantsOuverts {
    TAssistantsOuverts() {
      DataModuleBDDGuideRev().OuvrirCommun();
      DataModuleBDDGuideRev().OuvrirDossier(false);
      EnregistrerClasseFenetre("TFormAsFactureEtAvoir", [] { return new TAssistantsCopieDouble; });
      EnregistrerClasseFenetre("TFormAsChargeConstateeAvance", [] { return new TAssistantsCopieDouble; });
    }
    ~TAssistantsOuverts() {
      EnregistrerClasseFenetre("TFormAsFactureEtAvoir", {});
      EnregistrerClasseFenetre("TFormAsChargeConstateeAvance", {});
      DataModuleBDDGuideRev().FermerDossier();
      DataModuleBDDGuideRev().FermerCommun();
    }
  } assistants;
  Sql("DELETE FROM FAC_ECRITURE", "DB_D_REVISION");
  Sql("DELETE FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION");
  Sql("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, LE_CODE, ECR_CODE, CCA_MODE) VALUES (4, 91, 9, 2)", "DB_D_REVISION");
  TAssistantsCopieDouble::Appels.clear();
  THoteBalance h;
  h.Entrer();
  Frame& o = h.Frame;
  ASSERT_EQ(h.Compte(), "606000 - Achats");
  ASSERT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 1);
  const auto copies = [&o] {
    o.PreparerMenuOutils();
    std::vector<std::string> v;
    for (QAction* a : o.PopupMenuOutils->actions())
      if (a->objectName().startsWith("MenuItemORI")) v.push_back(a->objectName().toStdString() + " " + a->text().toStdString());
    return v;
  };
  EXPECT_EQ(copies(), (std::vector<std::string>{"MenuItemORIFAR Copier cette écriture dans l'DAZ Factures non parvenues",
                                               "MenuItemORICAP Copier cette écriture dans l'DAZ Charges à payer"}));
  // Opened again: the items of the previous opening are replaced, not added to.
  EXPECT_EQ(copies().size(), 2u);

  // Without a revision journal nothing is copied.
  Parametre("PAR_REV_JNL", Variant(""));
  o.CopierEcritureDansORI(0);
  EXPECT_EQ(Reponses->Messages.back(), "Le journal de révision n'est pas renseigné !");
  EXPECT_TRUE(TAssistantsCopieDouble::Appels.empty());
  // With it: the invoice assistant on a new record, then its entries after a Yes; the charges payable on theirs.
  Parametre("PAR_REV_JNL", Variant("OD"));
  Reponses->Reponses = {mrYes};
  o.CopierEcritureDansORI(0);
  EXPECT_EQ(Reponses->Messages.back(), "Voulez-vous générer l'écriture de l'DAZ: Titre FAR ?");
  o.CopierEcritureDansORI(10);
  EXPECT_EQ(TAssistantsCopieDouble::Appels, (std::vector<std::string>{"saisie FAR -1 91 9", "generer FAR", "cca 2 4 91"}));

  // The periodic charges of a line dated on or before the revision date, on an account listed as periodic: the
  // question only when the window recorded the line (a new one) or, for a line already followed, answered a count.
  Fonction("RCHP", true);
  Fonction("RGUI", true);
  Sql("DELETE FROM CHARGE_LISTE", "DB_D_REVISION");
  Sql("DELETE FROM CHARGE_PERIODIQUE", "DB_D_REVISION");
  Sql("INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES (\"606000\")", "DB_D_REVISION");
  Sql("UPDATE ECRITURE SET ECR_ANNEE = 2024, ECR_MOIS = 11 WHERE ECR_CODE = 9");
  EnregistrerClasseFenetre("TFormAsChargePeriodique", [] { return new TPeriodiqueDouble; });
  struct TRetrait {
    ~TRetrait() { EnregistrerClasseFenetre("TFormAsChargePeriodique", {}); }
  } retrait;
  o.Rafraichir();
  EXPECT_EQ(copies(), std::vector<std::string>{"MenuItemORICP Copier cette écriture dans l'DAZ Charges périodiques"});
  const size_t nb = Reponses->Messages.size();
  TPeriodiqueDouble::Appels.clear();
  TPeriodiqueDouble::Nombre = 0;
  TPeriodiqueDouble::Enregistrer = false;
  o.CopierEcritureDansORI(6);
  EXPECT_EQ(Reponses->Messages.size(), nb);
  TPeriodiqueDouble::Enregistrer = true;
  Reponses->Reponses = {mrYes};
  o.CopierEcritureDansORI(6);
  EXPECT_EQ(Reponses->Messages.back(), "Voulez-vous générer l'écriture de l'DAZ: charges périodiques ?");
  // Followed now: a count of 0 asks nothing.
  TPeriodiqueDouble::Enregistrer = false;
  TPeriodiqueDouble::Nombre = 0;
  o.CopierEcritureDansORI(6);
  EXPECT_EQ(TPeriodiqueDouble::Appels,
            (std::vector<std::string>{"periodique 9 91", "periodique 9 91", "generer 606000-606000", "periodique 9 91"}));
  Fonction("RGUI", false);

  // An account without a cycle offers none; nor does the consultation mode.
  Sql("UPDATE BALANCE SET CYC_CODE = \"\"");
  o.Rafraichir();
  EXPECT_TRUE(copies().empty());
  Parametre("PAR_REV_JNL", Variant(""));
}


// The tools popup's show and enable rules on either grid: the verification items on N only (their caption by
// the current entry), the items of the N grid hidden on the earlier one, the line's document address, the
// fixed-asset item only for a class 2 account; every item disabled but those the ledger offers.
TEST_F(GrandLivreRevisionQt, MenuOutilsSelonLaGrilleEtLaLigne) {
  Sql("UPDATE ECRITURE SET ECR_VERIF = \"O\" WHERE ECR_CODE = 1");
  Sql("UPDATE LIGNE_ECRITURE SET LE_URL = \"http://pieces/1\" WHERE LE_CODE = 11");
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  const auto etat = [](QAction* a) { return std::string(a->isVisible() ? "V" : "-") + (a->isEnabled() ? "E" : "-"); };
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, 0);
  o.PreparerMenuOutils();
  EXPECT_EQ(etat(o.MenuItemVerif) + etat(o.MenuItemVerifCompte) + etat(o.MenuItemAnnulerVerifCompte), "VEVEVE");
  EXPECT_EQ(o.MenuItemVerif->text().toStdString(), "Retirer la vérification de l'écriture");
  EXPECT_EQ(etat(o.MenuItemCollerEcriture) + etat(o.MenuItemControleTVA) + etat(o.MenuItemLettrerJusquaLigne), "V-V-V-");
  EXPECT_EQ(etat(o.MenuItemOutilLiaisonCheminURL) + etat(o.MenuItemVisualiserFacture) + etat(o.MenuItemOuvrirDocument), "VE----");
  EXPECT_EQ(etat(o.MenuItemCreerImmo) + etat(o.MenuItemRafraichir) + etat(o.MenuItemChoixColonnes), "--VEVE");
  o.DBGridLIGNE_ECRITURE->setCurrentCell(1, 0);
  o.PreparerMenuOutils();
  EXPECT_EQ(o.MenuItemVerif->text().toStdString(), "Marquer comme vérifié l'écriture");
  EXPECT_FALSE(o.MenuItemOutilLiaisonCheminURL->isVisible());
  // The earlier grid: the N grid's own items hidden, no verification, columns still chosen.
  ChoisirExercice(f, "N-1");
  o.PreparerMenuOutils();
  EXPECT_EQ(etat(o.MenuItemCollerEcriture) + etat(o.MenuItemControleTVA) + etat(o.MenuItemLettrerJusquaLigne), "------");
  EXPECT_EQ(etat(o.MenuItemVerif) + etat(o.MenuItemVerifCompte), "----");
  EXPECT_EQ(etat(o.MenuItemChoixColonnes) + etat(o.MenuItemRafraichir), "VEVE");
  EXPECT_EQ(etat(o.MenuItemTrfNotes), "VE");
  f.close();
}


// The tools menu's entry note takes the notes menu's caption for the current line: a piece in a "P" journal, the
// line otherwise.
TEST_F(GrandLivreRevisionQt, NoteDeLEcritureSelonLeJournalDeLaLigne) {
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\" WHERE JNL_CODE = \"VT\"");
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, 0);
  o.PreparerMenuOutils();
  EXPECT_EQ(o.MenuItemNoteEcriture->text().toStdString(), "Note de pièce...");
  o.DBGridLIGNE_ECRITURE->setCurrentCell(1, 0);
  o.PreparerMenuOutils();
  EXPECT_EQ(o.MenuItemNoteEcriture->text().toStdString(), "Note de ligne d'écriture...");
  f.close();
}

// The multi-window ledger's manager as its library installs it: the calls noted.
class TGestionnaireMultiFenetrageDouble : public IGestionnaireMultiFenetrageGL {
public:
  void DefinirParametres(const TParametresMultiFenetrageGL& P) override {
    Appels.push_back(Format("parametres %d %d %d %d", static_cast<int>(P.DateBalance), P.IndexExNote, P.ComparerFinExAnt ? 1 : 0,
                            P.LstCptCreance != nullptr ? 1 : 0));
  }
  void AfficherGLMultiFenetrage(const std::string& Compte, bool AutoriserDoublon) override {
    Appels.push_back("afficher " + Compte + (AutoriserDoublon ? " doublon" : ""));
  }
  std::vector<std::string> Appels;
};

// The multi-window button in revision mode: absent while no manager is installed; with one, the frame's view
// settings handed over and the current account's window asked for.
TEST_F(GrandLivreRevisionQt, BoutonMultiFenetrageVersLeGestionnaire) {
  {
    THoteBalance h;
    EXPECT_FALSE(h.Frame.PanelMultiFenetrage->isVisibleTo(&h.Frame));
  }
  auto gestionnaire = std::make_shared<TGestionnaireMultiFenetrageDouble>();
  DefinirGestionnaireMultiFenetrageGL(gestionnaire);
  struct TRetrait {
    ~TRetrait() { DefinirGestionnaireMultiFenetrageGL(nullptr); }
  } retrait;
  THoteBalance h;
  h.Entrer();
  Frame& o = h.Frame;
  o.IndexExNote = 2;
  ASSERT_TRUE(o.PanelMultiFenetrage->isVisibleTo(&o));
  EXPECT_EQ(o.BitBtnMultiFenetrage->toolTip().toStdString(), "Afficher le mode grand-livre dans une fenêtre indépendante");
  o.BitBtnMultiFenetrage->click();
  EXPECT_EQ(gestionnaire->Appels, (std::vector<std::string>{"parametres 1 2 0 1", "afficher 411000"}));

  // In multi-window mode the chooser opens on the account after the current one, the search flag set meanwhile;
  // the chosen account gets a window of its own, a cancel none.
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", \"B\", 0, 0)");
  o.SetModeMultiFenetrage(true);
  gestionnaire->Appels.clear();
  std::string propose;
  bool recherche = false;
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    propose = c->DataSetGrille()->FieldByName("CPT_CODE").AsString();
    recherche = o.TraitementChercherEnCours;
    c->BitBtnOK->click();
  });
  o.BitBtnMultiFenetrage->click();
  EXPECT_EQ(propose, "512000");
  EXPECT_TRUE(recherche);
  EXPECT_FALSE(o.TraitementChercherEnCours);
  EXPECT_EQ(gestionnaire->Appels, (std::vector<std::string>{"parametres 1 2 0 1", "afficher 512000 doublon"}));
  test::QuandModal([](QWidget* w) { qobject_cast<TFormChoixEnreg*>(w)->BitBtnAnnuler->click(); });
  o.BitBtnMultiFenetrage->click();
  EXPECT_EQ(gestionnaire->Appels.size(), 3u);
}


// The navigator's keys in multi-window mode (F8, Shift+F8, F7, Shift+F7 over the cursor's rows); a company user
// without the web accounting revises from a frame without supervision nor verification, and "&Réviser" there
// writes nothing.
TEST_F(GrandLivreRevisionQt, TouchesDuNavigateurEtUtilisateurDeLEntreprise) {
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", \"B\", 0, 0)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"606000\", \"Achats\", \"G\", FALSE)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"606000\", \"G\", \"E\", 0, 0)");
  {
    THoteBalance h;
    h.Frame.SetModeMultiFenetrage(true);
    h.Entrer();
    Frame& o = h.Frame;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o, 5000));
    o.DBGridLIGNE_ECRITURE->setFocus();
    const struct {
      QKeyCombination Touche;
      const char* Compte;
    } cas[] = {{Qt::Key_F8, "512000 - Banque"},
               {Qt::SHIFT | Qt::Key_F8, "606000 - Achats"},
               {Qt::Key_F7, "512000 - Banque"},
               {Qt::SHIFT | Qt::Key_F7, "411000 - Clients"}};
    for (const auto& c : cas) {
      QTest::keyClick(o.DBGridLIGNE_ECRITURE, c.Touche.key(), c.Touche.keyboardModifiers());
      EXPECT_EQ(h.Compte(), c.Compte);
    }
    // Shift let go, so that no later case selects as if it were held.
    QTest::keyRelease(o.DBGridLIGNE_ECRITURE, Qt::Key_Shift);
  }
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retour;
  ASSERT_TRUE(ConnexionCollaborateur().AccesClientComptaEntWeb());
  THoteBalance h;
  h.Entrer();
  Frame& o = h.Frame;
  EXPECT_TRUE(o.PanelRevision->isVisibleTo(&o));
  EXPECT_FALSE(o.PanelSuperviser->isVisibleTo(&o));
  EXPECT_TRUE(o.BitBtnVerifDeverif->isHidden());
  EXPECT_TRUE(o.DBGridLIGNE_ECRITURE->isColumnHidden(Frame::colVerif));
  o.BitBtnReviser->click();
  EXPECT_EQ(LignesRequete("SELECT BAL_REV, COL_CODE_REV FROM BALANCE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"|"});
  EXPECT_EQ(h.Compte(), "411000 - Clients");
  EXPECT_EQ(h.Revisions, 0);
}


// The origin filter through its window: the chosen origins label and filter the N lines; a choice left as it
// was reloads nothing.
TEST_F(GrandLivreRevisionQt, FiltreDOrigineParSaFenetre) {
  Sql("UPDATE ECRITURE SET ECR_STATUT = 7 WHERE ECR_CODE = 3");
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  ASSERT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 4);
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixOrigineFiltre*>(w);
    ASSERT_NE(c, nullptr);
    c->CheckBoxes[toeRobot]->setChecked(true);
    c->CheckBoxes[toeReleve]->setChecked(true);
    c->BitBtnOK->click();
  });
  o.BitBtnListeORIAff->click();
  EXPECT_EQ(o.LabelOrigine->text().toStdString(), "(relevé, Robot)");
  EXPECT_EQ(Lignes(*o.DBGridLIGNE_ECRITURE, {Frame::colPiece}), std::vector<std::string>{"F002"});
  test::QuandModal([](QWidget* w) { qobject_cast<TFormChoixOrigineFiltre*>(w)->BitBtnAnnuler->click(); });
  o.BitBtnListeORIAff->click();
  EXPECT_EQ(o.LabelOrigine->text().toStdString(), "(relevé, Robot)");
  f.close();
}


// The colour of an N line, first rule that holds: validated, held, web-integrated, past the exercise (alternating),
// normal (alternating); the earlier grid by exercise parity in the all-earlier view sorted by date.

// Letter codes of lines, joined by "|" ("-" unlettered).
std::string Lettres(std::initializer_list<int32_t> Codes) {
  std::string s;
  for (int32_t c : Codes) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = :LE_CODE", false);
    q->ParamByName("LE_CODE").SetValue(Variant(c));
    q->Open();
    const std::string l = q->Eof() ? "?" : Trim(q->FieldByName("LE_LET").AsString());
    s += (s.empty() ? "" : "|") + (l.empty() ? std::string("-") : l);
  }
  return s;
}

int Rang(const Frame& o, int32_t LeCode) {
  for (size_t i = 0; i < o.Donnees.LignesN().size(); ++i)
    if (o.Donnees.LignesN()[i].LE_CODE == LeCode) return static_cast<int>(i);
  return -1;
}

void SelectionnerCodes(Frame& o, std::initializer_list<int32_t> Codes) {
  QTableWidget& g = *o.DBGridLIGNE_ECRITURE;
  g.clearSelection();
  for (int32_t c : Codes)
    g.selectionModel()->select(g.model()->index(Rang(o, c), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  g.selectionModel()->setCurrentIndex(g.model()->index(Rang(o, *Codes.begin()), 0), QItemSelectionModel::NoUpdate);
}

// The entries of the lettering menu shown after its opening.
std::vector<std::string> EntreesLettrage(Frame& o) {
  o.PopupMenuLettragePopup();
  std::vector<std::string> v;
  for (QAction* a : {o.MenuItemLettrerSelec, o.MenuItemDelettrerSelec, o.MenuItemDelettrerGroupe, o.MenuItemLettrerPartielSelec,
                     o.MenuItemDelettrerPartielSelec})
    if (a->isVisible()) v.push_back(a->text().toStdString());
  return v;
}

// From the ledger on a real dossier: a balanced pair lettered then offered only for unlettering; a group
// unlettered after its question; under "Sans" the grid goes on to the next open line; lettering up to the
// current line leaves the simulation entries and the lines after it.
TEST_F(GrandLivreRevisionQt, LettrageDesLignesDepuisLeGrandLivre) {
  Ecriture(5, "BQ", 2024, 10, {{1, 0, 1200, "R002"}});
  Ecriture(6, "BQ", 2024, 10, {{15, 0, 300, "R003"}});
  Sql("UPDATE ECRITURE SET ECR_REF = \"SIMU_REP\" WHERE ECR_CODE = 6");
  Ecriture(7, "BQ", 2024, 11, {{2, 0, 200, "R004"}});
  // The lettering engine finds the account in the data module's chart.
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"O\" WHERE CPT_CODE = \"411000\"");
  Rafraichir(Compta().TableCOMPTE());
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  ASSERT_TRUE(o.CBoutonListeLettrage->isVisibleTo(&o));
  EXPECT_EQ(o.CBoutonListeLettrage->text().toStdString(), "&Lettrage...");
  EXPECT_EQ(o.CBoutonListeLettrage->toolTip().toStdString(), "Lettrage du compte (Alt+L)");

  SelectionnerCodes(o, {31, 71});
  EXPECT_EQ(EntreesLettrage(o), std::vector<std::string>{"Lettrer les lignes sélectionnées"});
  o.MenuItemLettrerSelec->trigger();
  const std::string code = Lettres({31});
  EXPECT_NE(code, "-");
  EXPECT_EQ(Lettres({71}), code);
  EXPECT_EQ(Lettres({11, 51}), "-|-");
  // The grid is back on the line it was on.
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->currentRow(), Rang(o, 31));
  SelectionnerCodes(o, {31, 71});
  EXPECT_EQ(EntreesLettrage(o), std::vector<std::string>{"Délettrer les lignes sélectionnées"});
  o.MenuItemDelettrerSelec->trigger();
  EXPECT_EQ(Lettres({31, 71}), "-|-");

  // One lettered line: its group, unlettered only after a Yes.
  SelectionnerCodes(o, {21});
  EXPECT_EQ(EntreesLettrage(o), std::vector<std::string>{"Délettrer le groupe AA"});
  Reponses->Reponses = {mrNo, mrYes};
  o.MenuItemDelettrerGroupe->trigger();
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir délettrer le groupe \"AA\" ");
  EXPECT_EQ(Lettres({21}), "AA");
  EXPECT_FALSE(o.TraitementDeletEnCours);
  o.MenuItemDelettrerGroupe->trigger();
  EXPECT_EQ(Lettres({21}), "-");
  EXPECT_FALSE(o.TraitementDeletEnCours);

  // Up to the current line (1000 + 200 - 1200): the simulation line and the lines after it stay open.
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = \"AA\" WHERE LE_CODE = 21");
  o.RafraichirAffichage(false);
  SelectionnerCodes(o, {51});
  o.PreparerMenuOutils();
  EXPECT_TRUE(o.MenuItemLettrerJusquaLigne->isEnabled());
  o.MenuItemLettrerJusquaLigne->trigger();
  const std::string jusqua = Lettres({11});
  EXPECT_NE(jusqua, "-");
  EXPECT_EQ(Lettres({31, 51, 61, 71, 41}), jusqua + "|" + jusqua + "|-|-|-");
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->currentRow(), Rang(o, 51));
  // Not within the tolerance: the item is disabled.
  SelectionnerCodes(o, {71});
  o.PreparerMenuOutils();
  EXPECT_FALSE(o.MenuItemLettrerJusquaLigne->isEnabled());

  // Under "Sans", the lettered lines leave the grid and it goes on to the next open line.
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = \"\" WHERE LE_CODE IN (11, 31, 51)");
  o.ComboBoxLettrage->setCurrentIndex(tlgSans);
  SelectionnerCodes(o, {31, 71});
  ASSERT_EQ(EntreesLettrage(o), std::vector<std::string>{"Lettrer les lignes sélectionnées"});
  o.MenuItemLettrerSelec->trigger();
  EXPECT_EQ(Rang(o, 31), -1);
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->currentRow(), Rang(o, 51));

  // An account the chart does not letter: the button is disabled and its actions write nothing.
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"N\" WHERE CPT_CODE = \"411000\"");
  o.RafraichirAffichage(false);
  EXPECT_FALSE(o.CBoutonListeLettrage->isEnabled());
  SelectionnerCodes(o, {11, 51});
  o.ExecuterLettrage('S', -1, 0, "");
  EXPECT_EQ(Lettres({11, 51}), "-|-");
  f.close();
}

// A 0,50 balance within a 1,00 tolerance goes through the counterpart window at the revision date; its line
// letters the selection when it matches, and is refused otherwise. Each window already open is refused.
TEST_F(GrandLivreRevisionQt, ContrepartieEtFenetresDeLettrageDejaOuvertes) {
  // The tolerance lives in the dossier's older settings table.
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_SEUIL_LET) VALUES (\"1.00\")");
  Ecriture(7, "BQ", 2024, 11, {{2, 0, 199.5, "R004"}});
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"O\" WHERE CPT_CODE = \"411000\"");
  Rafraichir(Compta().TableCOMPTE());
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  for (const double credit : {0.49, 0.5}) {
    SelectionnerCodes(o, {31, 71});
    ASSERT_EQ(EntreesLettrage(o), std::vector<std::string>{"Lettrer les lignes sélectionnées"});
    std::string vu;
    const int32_t contrepartie = credit == 0.5 ? 92 : 91;
    test::QuandModalDe<TFormSaisieContrepartie>([&](TFormSaisieContrepartie& s) {
      vu = Format("%s %s %s %d", KELFormater::Nombre(s.Montant(), ktcMonnetaire).c_str(), DateToStr(s.DateContr()).c_str(),
                  s.FCompte.c_str(), o.TraitementContrepartieEnCours ? 1 : 0);
      Ecriture(contrepartie, "BQ", 2024, 12, {});
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_LET, LE_LETP1, LE_LET_PARTIEL, LE_QTE) VALUES (%d, %d, 1, 31, \"411000\", 0, %s, "
                 "0, %s, \"C\", \"Contrepartie\", \"\", FALSE, FALSE, 0)",
                 contrepartie, contrepartie, Jet(credit), Jet(credit)));
      s.LECode = contrepartie;
      s.done(mrOk);
    });
    Reponses->Messages.clear();
    o.MenuItemLettrerSelec->trigger();
    EXPECT_EQ(vu, KELFormater::Nombre(Currency::DepuisDouble(0.5), ktcMonnetaire) + " 31/12/2024 411000 1");
    EXPECT_FALSE(o.TraitementContrepartieEnCours);
    if (credit == 0.5) {
      EXPECT_TRUE(Reponses->Messages.empty());
      const std::string code = Lettres({31});
      EXPECT_NE(code, "-");
      EXPECT_EQ(Lettres({71, 92, 91}), code + "|" + code + "|-");
    } else {
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de lettrer des lignes non équilibrées !"});
      EXPECT_EQ(Lettres({31, 71, 91}), "-|-|-");
    }
  }

  // Windows already open: a warning, nothing run, the flags down.
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = \"\"");
  o.RafraichirAffichage(false);
  FormSaisieContrepartie().show();
  SelectionnerCodes(o, {31, 71});
  o.PopupMenuLettragePopup();
  Reponses->Messages.clear();
  o.MenuItemLettrerSelec->trigger();
  FormSaisieContrepartie().hide();
  FormLettrageManu().show();
  o.MenuItemLettrerManu->trigger();
  FormLettrageManu().hide();
  FormLettrageAuto().show();
  o.MenuItemLettrerAuto->trigger();
  FormLettrageAuto().hide();
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{
                "Une fenêtre de saisie de contrepartie est déjà ouverte, impossible d'en ouvrir une autre !",
                "Une fenêtre de lettrage manuel est déjà ouverte, impossible d'en ouvrir une autre !",
                "Une fenêtre de lettrage automatique est déjà ouverte, impossible d'en ouvrir une autre !"}));
  EXPECT_EQ(Lettres({31, 71}), "-|-");
  EXPECT_FALSE(o.TraitementEnCours());
  f.close();
}


std::string Colonne(const char* Nom, std::initializer_list<int32_t> Codes) {
  std::string s;
  for (int32_t c : Codes) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", std::string("SELECT ") + Nom + " AS V FROM LIGNE_ECRITURE WHERE LE_CODE = :LE_CODE", false);
    q->ParamByName("LE_CODE").SetValue(Variant(c));
    q->Open();
    s += (s.empty() ? "" : "|") + (q->Eof() ? std::string("?") : q->FieldByName("V").IsNull() ? std::string("null")
                                                                                               : q->FieldByName("V").AsString());
  }
  return s;
}

// The piece number of a line changes its whole entry outside a slip journal and that line only in one; the
// invoice number is refused on a journal without invoice numbers; the VAT exclusion leaves the lines without
// code; the transfer refuses a lettered line; the counterpart proposes the common label only.
TEST_F(GrandLivreRevisionQt, ActionsDEcritureDepuisLeGrandLivre) {
  Fonction("CSAI", true);
  Fonction("CCOR", true);
  Ecriture(8, "VT", 2024, 4, {{1, 100, 0, "X1"}, {1, 0, 100, "X1"}});
  Ecriture(9, "BQ", 2024, 4, {{2, 100, 0, "Y1"}, {2, 0, 100, "Y1"}});
  Sql("UPDATE LIGNE_ECRITURE SET TVA_CODE = \"C20\" WHERE LE_CODE = 81");
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  ASSERT_TRUE(o.BitBtnModifPiece->isEnabled());
  EXPECT_TRUE(o.BitBtnTrfImputation->isEnabled());
  for (const auto& [ligne, attendu] : {std::pair{81, "N8|N8|Y1|Y1"}, std::pair{91, "N8|N8|N9|Y1"}}) {
    SelectionnerCodes(o, {ligne});
    std::string vu;
    test::QuandModalDe<QInputDialog>([&, ligne = ligne](QInputDialog& d) {
      vu = d.windowTitle().toStdString() + "|" + d.labelText().toStdString() + "|" + d.textValue().toStdString() + "|" +
           (o.TraitementModifPieceEnCours ? "1" : "0");
      d.setTextValue(ligne == 81 ? "N8" : "N9");
      d.accept();
    });
    o.BitBtnModifPiece->click();
    EXPECT_EQ(vu, std::string("Modification|Nouveau numéro de pièce :|") + (ligne == 81 ? "X1" : "Y1") + "|1");
    EXPECT_EQ(Colonne("LE_PIECE", {81, 82, 91, 92}), attendu);
    EXPECT_FALSE(o.TraitementModifPieceEnCours);
  }
  // The reloaded grid shows the new numbers.
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->item(Rang(o, 82), Frame::colPiece)->text().toStdString(), "N8");
  Reponses->Messages.clear();
  SelectionnerCodes(o, {81});
  o.BitBtnModifPieceClick(true);
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Modification impossible ! La gestion du numéro de facture n'est pas activée sur le journal."});

  // A validated entry among the selection refuses the change, whichever line is the current one.
  Sql("UPDATE ECRITURE SET ECR_DATE_VAL = '2024-05-02', ECR_COL_VAL = \"JD\" WHERE ECR_CODE = 9");
  Reponses->Messages.clear();
  bool saisie = false;
  test::QuandModalDe<QInputDialog>([&saisie](QInputDialog& d) {
    saisie = true;
    d.reject();
  });
  SelectionnerCodes(o, {81, 91});
  o.BitBtnModifPiece->click();
  EXPECT_FALSE(saisie);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été "
                                                         "validée par le collaborateur JD !"});
  EXPECT_EQ(Colonne("LE_PIECE", {81, 91}), "N8|N9");

  // VAT control: offered on an entry with a VAT code, the line without one left.
  SelectionnerCodes(o, {81});
  o.PreparerMenuOutils();
  ASSERT_TRUE(o.MenuItemControleTVA->isEnabled());
  o.MenuItemControleTVA->trigger();
  EXPECT_EQ(Colonne("TVA_CODE", {81, 82}), "NON_AFFECTE|null");
  SelectionnerCodes(o, {81});
  o.PreparerMenuOutils();
  EXPECT_FALSE(o.MenuItemControleTVA->isEnabled());

  // A transfer of several lines, one lettered: refused before the window.
  Reponses->Messages.clear();
  SelectionnerCodes(o, {11, 21, 31});
  o.BitBtnTrfImputation->click();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de transférer une ligne lettrée !"});
  EXPECT_FALSE(o.TraitementTrfImputEnCours);

  // Counterpart: the common label of the selection, none for two different labels.
  for (const auto& [a, b, libelle, montant] : {std::tuple{81, 82, "Ligne 8", 0.0}, std::tuple{11, 31, "", 1200.0}}) {
    SelectionnerCodes(o, {a, b});
    std::string vu;
    test::QuandModalDe<TFormSaisieContrepartie>([&](TFormSaisieContrepartie& s) {
      vu = s.LibelleContrepartie + "|" + KELFormater::Nombre(s.Montant(), ktcMonnetaire) + "|" +
           std::to_string(s.ListeLE_CODEContre.size()) + "|" + (o.TraitementContrepartieEnCours ? "1" : "0");
      s.done(mrCancel);
    });
    o.BitBtnContrepartie->click();
    EXPECT_EQ(vu, std::string(libelle) + "|" + KELFormater::Nombre(Currency::DepuisDouble(montant), ktcMonnetaire) + "|2|1");
    EXPECT_FALSE(o.TraitementContrepartieEnCours);
  }
  f.close();
}

// Each entry action's window already open: its warning, nothing else, the flags down.
TEST_F(GrandLivreRevisionQt, FenetresDesActionsDEcritureDejaOuvertes) {
  Fonction("CSAI", true);
  Fonction("CCOR", true);
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  SelectionnerCodes(o, {11});
  // The ledger window does not let its frame paste; a host that does.
  o.SetAutoriserCollerEcr(true);
  o.FormTrfImputation = std::make_unique<TFormTrfImputation>(&o);
  o.FormModifLibelle = std::make_unique<TFormModifLibelle>(&o);
  const std::vector<std::pair<QWidget*, std::function<void()>>> cas = {
      {o.FormTrfImputation.get(), [&o] { o.BitBtnTrfImputationClick(); }},
      {o.FormModifLibelle.get(), [&o] { o.BitBtnModifLibClick(); }},
      {&FormSaisieContrepartie(), [&o] { o.BitBtnContrepartieClick(); }},
      {&FormCollerEcriture(), [&o] { o.MenuItemCollerEcritureClick(); }},
  };
  for (const auto& [fenetre, action] : cas) {
    fenetre->show();
    action();
    fenetre->hide();
  }
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{
                "Une fenêtre de transfert d'imputation est déjà ouverte, impossible d'en ouvrir une autre !",
                "Une fenêtre de modification de libellé est déjà ouverte, impossible d'en ouvrir une autre !",
                "Une fenêtre de saisie de contrepartie est déjà ouverte, impossible d'en ouvrir une autre !",
                "Une fenêtre de collage d'écriture est déjà ouverte, impossible d'en ouvrir une autre !"}));
  EXPECT_FALSE(o.TraitementEnCours());
  f.close();
}


// "&Chercher..." outside revision: the chosen account shown, the search flag up meanwhile; an account the
// frame's balance does not hold is reported, the account shown kept.
TEST_F(GrandLivreRevisionQt, RechercheDUnCompte) {
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", \"B\", 0, 0)");
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  ASSERT_TRUE(o.BitBtnChercher->isVisibleTo(&o));
  EXPECT_EQ(o.BitBtnChercher->toolTip().toStdString(), "Recherche d'un compte (Alt+C)");
  const auto choisir = [&o](const char* Compte, bool* Recherche) {
    test::QuandModal([&o, Compte, Recherche](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      c->DataSetGrille()->Locate("CPT_CODE", {Variant(std::string(Compte))}, TLocateOptions());
      if (Recherche != nullptr) *Recherche = o.TraitementChercherEnCours;
      c->BitBtnOK->click();
    });
  };
  bool recherche = false;
  choisir("512000", &recherche);
  o.BitBtnChercher->click();
  EXPECT_TRUE(recherche);
  EXPECT_FALSE(o.TraitementChercherEnCours);
  EXPECT_EQ(o.CptCode(), "512000");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"530000\", \"Caisse\", \"G\", FALSE)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"530000\", \"G\", \"B\", 0, 0)");
  choisir("530000", nullptr);
  Reponses->Messages.clear();
  o.BitBtnChercher->click();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Compte \"530000\" non trouvé !"});
  EXPECT_EQ(o.CptCode(), "512000");
  EXPECT_FALSE(o.TraitementChercherEnCours);
  f.close();
}


// The header counts the text and computed notes of N; three lines carried into computed notes are counted at
// once and the end told; the account's notes window outside revision fires the notes event.
TEST_F(GrandLivreRevisionQt, NotesDuCompteDepuisLeGrandLivre) {
  for (const char* t : {"Une", "Deux"}) {
    TNoteTexteCompte n;
    n.Texte = t;
    AjouterNoteCompte(false, "411000", 0, n);
  }
  TNoteTexteCompte c;
  c.Texte = "Calcul";
  c.Formule = "10";
  AjouterNoteCompte(true, "411000", 0, c);
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  EXPECT_TRUE(o.ImageNote->isVisibleTo(&o));
  EXPECT_EQ(o.LabelNbNoteCompte->text().toStdString(), "3");
  EXPECT_TRUE(o.CBoutonListeNotes->font().bold());

  SelectionnerCodes(o, {11, 21, 31});
  Reponses->Messages.clear();
  o.PreparerMenuOutils();
  ASSERT_TRUE(o.MenuItemTrfNotes->isEnabled());
  SelectionnerCodes(o, {11, 21, 31});
  o.MenuItemTrfNotes->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Transfert terminé !"});
  EXPECT_FALSE(o.TraitementTrfNoteEnCours);
  EXPECT_EQ(ListerNotesCompte(true, "411000", 0).size(), 4u);
  EXPECT_EQ(o.LabelNbNoteCompte->text().toStdString(), "6");

  int appels = 0;
  o.SurAppelNote = [&appels](Frame&) { ++appels; };
  test::QuandModal([](QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  o.MenuItemNoteCompte->trigger();
  EXPECT_EQ(appels, 1);
  // The header's note picture and its count open the account's notes too.
  for (QLabel* l : {o.ImageNote, o.LabelNbNoteCompte}) {
    std::string vu;
    test::QuandModal([&vu](QWidget* w) {
      vu = w->metaObject()->className();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    QTest::mouseClick(l, Qt::LeftButton);
    EXPECT_EQ(vu, "kel::TFormNotesCompte") << l->objectName().toStdString();
  }
  EXPECT_EQ(appels, 3);
  f.close();
}


// "Vis&u. ecr...": the line's entry in the view, the view flag up meanwhile; a view already on screen, also one
// another window opened, is refused.
TEST_F(GrandLivreRevisionQt, VisualisationDeLEcriture) {
  TFormRevGrandLivre& f = Ouvrir();
  Frame& o = *f.Outils();
  o.PanelVisuEcr->show();
  EXPECT_EQ(o.BitBtnVisuEcr->text().toStdString(), "Vis&u. ecr...");
  SelectionnerCodes(o, {31});
  std::string vu;
  test::QuandModalDe<TFormVisuEcr>([&](TFormVisuEcr& v) {
    vu = std::to_string(v.NumEcr()) + "|" + std::to_string(v.LeCode()) + "|" + (o.TraitementVisuEnCours ? "1" : "0");
    v.close();
  });
  o.BitBtnVisuEcr->click();
  EXPECT_EQ(vu, "3|31|1");
  EXPECT_FALSE(o.TraitementVisuEnCours);
  // Changes are offered in the view only from the revision, the dashboard or with the chart of accounts on
  // screen, with the entry rights.
  Fonction("CSAI", true);
  Fonction("CCOR", true);
  for (bool plan : {false, true}) {
    TFormCompte compte;
    if (plan) compte.show();
    bool gestion = !plan;
    test::QuandModalDe<TFormVisuEcr>([&](TFormVisuEcr& v) {
      gestion = v.Gestion();
      v.close();
    });
    o.BitBtnVisuEcr->click();
    EXPECT_EQ(gestion, plan);
  }
  Fonction("CSAI", false);
  Fonction("CCOR", false);
  // Space or Enter on a line views its entry too.
  for (Qt::Key touche : {Qt::Key_Space, Qt::Key_Return}) {
    vu.clear();
    test::QuandModalDe<TFormVisuEcr>([&](TFormVisuEcr& v) {
      vu = std::to_string(v.NumEcr());
      v.close();
    });
    QTest::keyClick(o.DBGridLIGNE_ECRITURE, touche);
    EXPECT_EQ(vu, "3") << touche;
  }
  // Without the right to view entries (the host says so), the button and the keys do nothing.
  o.SetVisuEcr(false);
  EXPECT_FALSE(o.BitBtnVisuEcr->isEnabled());
  {
    test::TVeilleModale veille;
    QTest::keyClick(o.DBGridLIGNE_ECRITURE, Qt::Key_Space);
    EXPECT_FALSE(veille.Vue());
  }
  o.SetVisuEcr(true);
  EXPECT_TRUE(o.BitBtnVisuEcr->isEnabled());
  // A double click on a line's label shows its entry too; on the note column it opens the line's note instead.
  vu.clear();
  test::QuandModalDe<TFormVisuEcr>([&](TFormVisuEcr& v) {
    vu = std::to_string(v.NumEcr());
    v.close();
  });
  emit o.DBGridLIGNE_ECRITURE->cellDoubleClicked(Rang(o, 11), Frame::colLibelle);
  EXPECT_EQ(vu, "1");
  std::string note;
  test::QuandModal([&note](QWidget* w) {
    note = w->metaObject()->className();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  emit o.DBGridLIGNE_ECRITURE->cellDoubleClicked(Rang(o, 11), Frame::colNote);
  EXPECT_EQ(note, "kel::TFormNoteEcriture");
  TFormVisuEcr autre;
  autre.show();
  Reponses->Messages.clear();
  o.BitBtnVisuEcr->click();
  autre.hide();
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Une fenêtre de visualisation d'écriture est déjà ouverte, impossible d'en ouvrir une autre !"});
  f.close();
}


// "Rec&h. ecr...": the selection's amount proposed, 0 on an empty grid; the line kept when no other account is
// chosen; a search window already open refused.
TEST_F(GrandLivreRevisionQt, RechercheDEcrituresParMontant) {
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"512000\", \"G\", \"B\", 0, 0)");
  for (const auto& [compte, codes, attendu] :
       {std::tuple{"411000", std::vector<int32_t>{11, 21}, 800.0}, std::tuple{"512000", std::vector<int32_t>{}, 0.0}}) {
    TFormRevGrandLivre& f = Ouvrir(compte);
    Frame& o = *f.Outils();
    if (codes.size() == 2) SelectionnerCodes(o, {codes[0], codes[1]});
    std::string vu;
    test::QuandModalDe<TFormSelectionSomme>([&](TFormSelectionSomme& s) {
      vu = KELFormater::Nombre(s.EditSomme->Montant(), ktcMonnetaire) + "|" + (o.TraitementRechercheEcrEnCours ? "1" : "0");
      s.reject();
    });
    o.BitBtnRechSommeClick();
    EXPECT_EQ(vu, KELFormater::Nombre(Currency::DepuisDouble(attendu), ktcMonnetaire) + "|1") << compte;
    EXPECT_FALSE(o.TraitementRechercheEcrEnCours);
    if (codes.size() == 2) EXPECT_EQ(o.DBGridLIGNE_ECRITURE->currentRow(), Rang(o, 11));
    f.close();
  }
  TFormRevGrandLivre& f = Ouvrir();
  // An account chosen there that the frame's balance lacks: told, the former account and line kept.
  SelectionnerCodes(*f.Outils(), {31});
  test::QuandModalDe<TFormSelectionSomme>([](TFormSelectionSomme& s) {
    s.CodeCompteRech = "999999";
    s.reject();
  });
  Reponses->Messages.clear();
  f.Outils()->BitBtnRechSommeClick();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Compte non présent dans la sélection en cours ! "});
  EXPECT_EQ(f.Outils()->CptCode(), "411000");
  EXPECT_EQ(f.Outils()->DBGridLIGNE_ECRITURE->currentRow(), Rang(*f.Outils(), 31));
  TFormSelectionSomme autre;
  autre.show();
  Reponses->Messages.clear();
  f.Outils()->BitBtnRechSommeClick();
  autre.hide();
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Une fenêtre de recherche d'écriture est déjà ouverte, impossible d'en ouvrir une autre !"});
  f.close();
}

TEST(GrandLivreRevisionPeinture, CouleursDesLignesEtQuantites) {
  const TDateTime fin = EncodeDate(2024, 12, 31);
  const auto vr = [](const char* n) { return TGestionCouleur::StringToColorVR(n); };
  struct TCas {
    const char* Nom;
    bool Validee, Bloquee, Web, NP1;
    int Numero;
    TColor Attendue;
  };
  const TCas cas[] = {
      {"validée et bloquée", true, true, false, false, 1, vr("ORANGE_VR")},
      {"bloquée", false, true, true, false, 1, vr("ROUGE_VR")},
      {"N+1 intégrée du web", false, false, true, true, 2, vr("VIOLET_VR")},
      {"N+1 impaire", false, false, false, true, 3, vr("JAUNE_VR")},
      {"N+1 paire", false, false, false, true, 4, vr("JAUNE_FONCE_LIGNE_VR")},
      {"normale impaire", false, false, false, false, 1, KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clWindow)},
      {"normale paire", false, false, false, false, 2,
       KELUtilsTheme::ObtenirCouleurFondCellule(ktcAlternatif, vr("GRIS_LIGNE_VR"))},
  };
  for (const TCas& c : cas) {
    TLigneGLN l;
    if (c.Validee) l.ECR_DATE_VAL = EncodeDate(2025, 1, 5);
    if (c.Bloquee) l.ECR_COL_BLOQUE = "JD";
    if (c.Web) l.ECR_IVOLTA = EncodeDate(2025, 1, 6);
    l.LE_DATE = c.NP1 ? EncodeDate(2025, 2, 1) : EncodeDate(2024, 6, 1);
    EXPECT_EQ(CouleurFondLigneN(l, c.Numero, fin), c.Attendue) << c.Nom;
  }
  TLigneGLNM1 a;
  a.NUM_EXERCICE = 1;
  EXPECT_EQ(CouleurFondLigneNM1(a, 1, true), RGB(226, 226, 226));
  EXPECT_EQ(CouleurFondLigneNM1(a, 2, true), RGB(217, 217, 217));
  a.NUM_EXERCICE = 2;
  EXPECT_EQ(CouleurFondLigneNM1(a, 1, true), RGB(210, 210, 210));
  EXPECT_EQ(CouleurFondLigneNM1(a, 2, true), RGB(201, 201, 201));
  EXPECT_EQ(CouleurFondLigneNM1(a, 1, false), RGB(226, 226, 226));
  // A whole quantity takes its unit's decimals; another one shows as stored.
  EXPECT_EQ(TexteQuantite(3, 2), "3,00");
  EXPECT_EQ(TexteQuantite(2.5, 2), "2,5");
  EXPECT_EQ(TexteQuantite(3, 0), "3");
  EXPECT_EQ(TexteQuantite(-4, 0), "-4");
  EXPECT_EQ(TexteQuantite(0, 2), "");
}

}  // namespace
}  // namespace kel
