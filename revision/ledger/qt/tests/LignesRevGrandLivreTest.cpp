// The revision ledger frame's line commands offscreen on a real SQLite dossier (exercise 2024): new entries keyed
// from the frame, the neighbour account a host that hides balanced accounts falls back on, shift-click ranges,
// the documents of the lines and of the account, the advanced mode's notes and information tabs.
// The frame is hosted as the revision trial balance hosts it: its query over BALANCE without balanced accounts.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ParametresDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_TrfImputation.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/analytic/qt/F_SaisieAna.h"
#include "vat/qt/F_TVARepartEncais.h"
#include "entries/windows/qt/F_NoteTiers.h"
#include "entries/windows/qt/F_SaisieEcheance.h"
#include "revision/NotesCompte.h"
#include "revision/qt/F_NotesCompte.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_Paniere.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "platformlink/tests/NavigateurPaniereTest.h"
#include "revision/ledger/EditionsGrandLivre.h"
#include "revision/ledger/NotesClientFinal.h"
#include "revision/ledger/qt/F_NoteClientFinal.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "ui/KELShell.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using Frame = TFrameOutilsRevGrandLivre;

class LignesRevGrandLivre : public TDossierOuvertTest {
protected:
  LignesRevGrandLivre() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"JOURNAL", "COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE"})
      Sql(std::string("DELETE FROM ") + t);
    for (const auto& [code, nature, type] : {std::tuple{"VT", 2, "P"}, {"BQ", 3, "B"}, {"OD", 0, "P"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"%s\", \"%s\", %d, \"%s\")", code,
                 code, nature, type));
    for (int i = 1; i <= 9; ++i) {
      Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarNull{}));
      Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarNull{}));
    }
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 12, 31)}));
    Parametre("PAR_REV_JNL", Variant(std::string("OD")));
    Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'N', JNL_QTE = 'N', JNL_DUP_INT = 'N'");
    // The entry mode is a column of the dossier's own settings row, which this dossier's base does not have yet.
    Sql("INSERT INTO PARAMETRE (PAR_SAISIE) VALUES ('S')");
    Compta().MAJParametres();
    Compta().ResultatAJour = false;
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
    for (const char* c : {"401000", "411000", "512000"}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"G\", FALSE)", c, c));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", \"G\", \"K\", %s, 0)",
                 c, Jet(100)));
    }
    Rafraichir(Compta().TableCOMPTE());
    Ligne(1, "VT", 3, 5, "411000", 60);
    Ligne(2, "VT", 4, 6, "411000", 40);
    Ligne(3, "BQ", 5, 7, "411000", 10);
    Ligne(4, "BQ", 6, 8, "411000", -10);
    Ligne(5, "BQ", 6, 9, "512000", 100);
    for (const char* f : {"CPCC", "CREV", "CSAI", "CCOR"}) Fonction(f);
  }
  ~LignesRevGrandLivre() override {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static std::string Jet(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }
  static void Fonction(const char* Code) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + Code + "'", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + Code + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // One entry of one line (a debit, or a credit for a negative amount).
  static void Ligne(int Code, const std::string& Jnl, int Mois, int Jour, const std::string& Compte, double Montant) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_STATUT, ECR_VERIF) VALUES "
               "(%d, \"%s\", 2024, %d, \"E\", \"\", 0, \"\")",
               Code, Jnl, Mois));
    const double d = Montant > 0 ? Montant : 0, c = Montant < 0 ? -Montant : 0;
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
               "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_LET, LE_LETP1, LE_LET_PARTIEL, LE_QTE) VALUES (%d, %d, 1, %d, \"%s\", %s, %s, %s, "
               "%s, \"P%d\", \"Ligne %d\", \"\", FALSE, FALSE, 0)",
               Code * 10 + 1, Code, Jour, Compte, Jet(d), Jet(c), Jet(d), Jet(c), Code, Code));
  }
  // The host's balance as the revision trial balance keeps it: balanced accounts left out.
  struct THote {
    THote() {
      Requete = KELBdd::CreerRequete(
          "DB_D_COMPTA",
          "SELECT CPT_CODE, CPT_CATEG, CYC_CODE, BAL_REV, BAL_REV_NP1, COL_CODE_REV, COL_CODE_SUP, COL_CODE_REV_NP1, "
          "COL_CODE_SUP_NP1, BAL_DEB_N AS BAL_DEBIT_N, BAL_CRE_N AS BAL_CREDIT_N, BAL_DEB_NP1 AS BAL_DEBIT_NP1, BAL_CRE_NP1 AS "
          "BAL_CREDIT_NP1, BAL_DEB_N_REV AS BAL_DEBIT_N_REV, BAL_CRE_N_REV AS BAL_CREDIT_N_REV, BAL_DEB_NP1_REV AS "
          "BAL_DEBIT_NP1_REV, BAL_CRE_NP1_REV AS BAL_CREDIT_NP1_REV FROM BALANCE WHERE BAL_DEB_N <> BAL_CRE_N ORDER BY CPT_CODE");
      Frame.SetRevision(true);
      Frame.EviterCptSolde = true;
      Frame.SurTrfImputation = [this](TFrameOutilsRevGrandLivre&) { ++Transferts; };
      Frame.SetAffCocheAvance(false);
      Frame.resize(1000, 700);
      Frame.show();
      Frame.FermerTables();
      Frame.SetDateBalance(tdbCloture);
      Frame.SetRequeteBalance(Requete.get());
      Frame.OuvrirTables();
    }
    void Aller(const std::string& Compte) {
      Requete->Locate("CPT_CODE", {Variant(Compte)}, TLocateOptions());
      Frame.SimulerDataSourceBALANCEDataChange();
    }
    std::string Courant() const { return Requete->FieldByName("CPT_CODE").AsString(); }
    std::unique_ptr<TKELQuery> Requete;
    TFrameOutilsRevGrandLivre Frame;
    int Transferts = 0;
  };
  // The entries keyed meanwhile balance the account: the host's balance loses it.
  static void Solder(const std::string& Compte) {
    Sql(Format("UPDATE BALANCE SET BAL_CRE_N = BAL_DEB_N WHERE CPT_CODE = \"%s\"", Compte));
  }
  static std::string Liens(const std::string& Requete) {
    std::string s;
    for (const std::string& l : LignesRequete(Requete)) s += (s.empty() ? "" : " ") + l;
    return s;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// The column takes the grid's width less the other columns and the margin (and that width is a real one).
bool ColonneLibreAjustee(const QTableWidget& g, int Colonne) {
  int autres = 0;
  for (int i = 0; i < g.columnCount(); ++i)
    if (i != Colonne) autres += g.columnWidth(i);
  const int libre = g.width() - autres - Frame::MargeColonnesInfos;
  return libre > 50 && g.columnWidth(Colonne) == libre;
}

std::vector<int> Selection(const QTableWidget& g) {
  std::vector<int> v;
  for (const QModelIndex& i : g.selectionModel()->selectedRows()) v.push_back(i.row());
  std::sort(v.begin(), v.end());
  return v;
}

// The neighbour of the cursor's row: the next one, the previous one on the last row, nothing without cursor; the
// cursor and the account shown stay.
TEST_F(LignesRevGrandLivre, CompteVoisinDuCurseur) {
  THote h;
  for (const auto& [compte, voisin] : {std::pair{"401000", "411000"}, {"411000", "512000"}, {"512000", "411000"}}) {
    h.Aller(compte);
    EXPECT_EQ(h.Frame.CompteVoisin(), voisin) << compte;
    EXPECT_EQ(h.Courant(), compte);
    EXPECT_EQ(h.Frame.CptCode(), compte);
  }
  h.Frame.SetRequeteBalance(nullptr);
  EXPECT_EQ(h.Frame.CompteVoisin(), "");
}

// "S&aisie ecr...": the entry window on the revision journal with the flag up; an account balanced by the entry
// gives way to its neighbour in the host that hides balanced accounts; an entry window on screen refuses.
TEST_F(LignesRevGrandLivre, SaisieDEcrituresDepuisLeGrandLivre) {
  THote h;
  Frame& o = h.Frame;
  h.Aller("411000");
  EXPECT_EQ(o.BitBtnSaisie->text().toStdString(), "S&aisie ecr...");
  EXPECT_EQ(o.BitBtnSaisie->toolTip().toStdString(), "Saisie d'une nouvelle écriture (F10)");
  ASSERT_TRUE(o.BitBtnSaisie->isEnabled());
  std::string vu;
  test::QuandModalDe<TFormSaisieEcr>([&](TFormSaisieEcr& s) {
    vu = s.Journal() + "|" + (o.TraitementSaisieEnCours ? "1" : "0");
    Solder("411000");
    s.close();
  });
  o.BitBtnSaisie->click();
  EXPECT_EQ(vu, "OD|1");
  EXPECT_FALSE(o.TraitementSaisieEnCours);
  EXPECT_EQ(h.Courant(), "512000");
  EXPECT_EQ(o.CptCode(), "512000");

  // An account that stays: the ledger reloaded on it.
  vu.clear();
  test::QuandModalDe<TFormSaisieEcr>([&](TFormSaisieEcr& s) {
    vu = s.Journal();
    s.close();
  });
  o.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
  o.DBGridLIGNE_ECRITURE->setFocus();
  QTest::keyClick(o.DBGridLIGNE_ECRITURE, Qt::Key_F10);
  EXPECT_EQ(vu, "OD");
  EXPECT_EQ(o.CptCode(), "512000");

  // A dossier keyed in grids: the grid entry window on the same journal, on its month alone whatever the user
  // keeps for his own openings, which it leaves as they were.
  Sql("UPDATE PARAMETRE SET PAR_SAISIE = 'G' WHERE PAR_SAISIE = 'S'");
  ASSERT_EQ(ModeSaisieDossier(), 1);
  const auto moisEnregistre = [](std::optional<bool> Valeur) {
    TRegistre r;
    r.SetChemin("Software\\VELTA-ROMIS\\Global\\Fenetres\\ZOZIvedid\\SaisieEcrGrille");
    r.Charger();
    if (Valeur) {
      r.Champ("Mois", false).SetAsBoolean(*Valeur);
      r.Enregistrer();
    }
    return r.Champ("Mois", false).AsBoolean();
  };
  moisEnregistre(false);
  vu.clear();
  test::QuandModalDe<TFormSaisieEcrGrille>([&](TFormSaisieEcrGrille& g) {
    vu = g.EditJournal->Texte() + "|" + (o.TraitementSaisieEnCours ? "1" : "0") + "|" + (g.CheckBoxMois->isChecked() ? "1" : "0");
    g.close();
  });
  o.BitBtnSaisie->click();
  EXPECT_EQ(vu, "OD|1|1");
  EXPECT_FALSE(o.TraitementSaisieEnCours);
  EXPECT_FALSE(moisEnregistre(std::nullopt));

  TFormSaisieEcr autre;
  autre.show();
  Reponses->Messages.clear();
  const test::TVeilleModale veille;
  o.BitBtnSaisie->click();
  autre.hide();
  EXPECT_FALSE(veille.Vue());
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Une fenêtre de saisie est déjà ouverte, impossible d'en ouvrir une autre !"});
}

// Every line of the account transferred: the host's balance loses it and shows the next account, not its first
// one; a transfer that leaves lines keeps the account.
TEST_F(LignesRevGrandLivre, TransfertDeToutesLesLignesVersLeCompteVoisin) {
  THote h;
  Frame& o = h.Frame;
  h.Aller("411000");
  ASSERT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 4);
  ASSERT_TRUE(o.BitBtnTrfImputation->isEnabled());
  // One line moved: the account stays.
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, 0);
  test::QuandModalDe<TFormTrfImputation>([](TFormTrfImputation& t) {
    Sql("UPDATE LIGNE_ECRITURE SET CPT_CODE = \"401000\" WHERE LE_CODE = 11");
    t.done(mrOk);
  });
  o.BitBtnTrfImputation->click();
  EXPECT_EQ(o.CptCode(), "411000");
  EXPECT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 3);
  EXPECT_EQ(h.Transferts, 1);

  o.ToutSelectionnerGrille();
  ASSERT_EQ(Selection(*o.DBGridLIGNE_ECRITURE).size(), 3u);
  test::QuandModalDe<TFormTrfImputation>([](TFormTrfImputation& t) {
    Sql("UPDATE LIGNE_ECRITURE SET CPT_CODE = \"401000\" WHERE CPT_CODE = \"411000\"");
    Solder("411000");
    t.done(mrOk);
  });
  o.BitBtnTrfImputation->click();
  EXPECT_FALSE(o.TraitementTrfImputEnCours);
  EXPECT_EQ(h.Courant(), "512000");
  EXPECT_EQ(o.CptCode(), "512000");
  EXPECT_EQ(h.Transferts, 2);
}

// Shift-clicks select the range from the line clicked before, downwards and upwards, Ctrl adding it to the
// selection; after the selections are cleared the first shift-click selects its line alone.
TEST_F(LignesRevGrandLivre, SelectionDUnePlageParShiftClic) {
  THote h;
  Frame& o = h.Frame;
  h.Aller("411000");
  QTableWidget& g = *o.DBGridLIGNE_ECRITURE;
  ASSERT_EQ(g.rowCount(), 4);
  const auto clic = [&g](int Rangee, Qt::KeyboardModifiers Touches) {
    const QRect r = g.visualRect(g.model()->index(Rangee, Frame::colLibelle));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Touches, r.center());
  };
  clic(0, Qt::NoModifier);
  clic(2, Qt::ShiftModifier);
  EXPECT_EQ(Selection(g), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(o.NombreLigneSelectionneN, 3);
  clic(3, Qt::NoModifier);
  clic(1, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(Selection(g), (std::vector<int>{1, 2, 3}));
  // Ctrl+Shift adds the range to the lines already selected.
  clic(0, Qt::ControlModifier);
  EXPECT_EQ(Selection(g), (std::vector<int>{0, 1, 2, 3}));
  clic(0, Qt::NoModifier);
  EXPECT_EQ(Selection(g), (std::vector<int>{0}));
  // Cleared, the next shift-click has no line before it: the line clicked alone.
  o.EffacerSelections();
  EXPECT_TRUE(Selection(g).empty());
  clic(2, Qt::ShiftModifier);
  EXPECT_EQ(Selection(g), (std::vector<int>{2}));
  clic(3, Qt::ShiftModifier);
  EXPECT_EQ(Selection(g), (std::vector<int>{2, 3}));
  EXPECT_EQ(o.NombreLigneSelectionneN, 2);
  // A last click without keys: the keyboard state the later cases find is plain again.
  clic(0, Qt::NoModifier);
}

// The document store from the frame: three lines take one link (the piece journal's entries, the slip journal's
// line) with neither open nor delete offered; one line's document opened from the tools menu and by a double click
// on the document column; unlinking a piece journal's line after its question clears the entry's and the line's
// links; the viewer follows the lines (0 for a line without document); the linked address, the scanning
// program's refusal and the account's documents window.
TEST_F(LignesRevGrandLivre, DocumentsDesLignesDepuisLeGrandLivre) {
  std::vector<int32_t> ouverts;
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&ouverts](int32_t DaaId) { ouverts.push_back(DaaId); };
  DefinirServicesDocumentsGED(ged);
  struct TServicesRendus {
    ~TServicesRendus() { DefinirServicesDocumentsGED({}); }
  } rendus;
  TNavigateurPaniereTest navigateur;
  struct TShell : IShell {
    void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
    std::vector<std::string> Ouverts;
  };
  auto shell = std::make_shared<TShell>();
  KELShell::Definir(shell);
  struct TShellRendu {
    ~TShellRendu() { KELShell::Definir(nullptr); }
  } shellRendu;
  Sql("UPDATE ECRITURE SET ECR_GED = \"RUZ-SFT-F7\" WHERE ECR_CODE = 4");
  Sql("UPDATE ECRITURE SET ECR_URL = \"https://pieces/e3\" WHERE ECR_CODE = 3");
  Sql("UPDATE LIGNE_ECRITURE SET LE_URL = \"https://pieces/l31\" WHERE LE_CODE = 31");
  THote h;
  Frame& o = h.Frame;
  h.Aller("411000");
  QTableWidget& g = *o.DBGridLIGNE_ECRITURE;
  ASSERT_EQ(g.rowCount(), 4);
  EXPECT_TRUE(o.PanelDocuments->isVisibleTo(&o));
  // The first line has no document: no invoice to view.
  EXPECT_FALSE(o.XPSpeedButtonVoirFactures->isEnabled());
  for (int r : {0, 1, 2}) g.selectionModel()->select(g.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  o.BoutonGED->PopupMenuGEDPopup();
  EXPECT_EQ(o.BoutonGED->JnlType(), '\0');
  EXPECT_EQ(o.BoutonGED->Menus, (TMenus{lmLierDoc, lmSupprimerLien, lmCollerDoc}));
  o.BoutonGED->SurApresLierDoc(9);
  EXPECT_EQ(Liens("SELECT ECR_CODE, ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), "1|GED;9 2|GED;9 3| 4|RUZ-SFT-F7 5|");
  EXPECT_EQ(Liens("SELECT LE_CODE, LE_GED FROM LIGNE_ECRITURE ORDER BY LE_CODE"), "11| 21| 31|GED;9 41| 51|");
  EXPECT_EQ(g.rowCount(), 4);

  g.clearSelection();
  g.setCurrentCell(0, Frame::colLibelle);
  o.PreparerMenuOutils();
  ASSERT_TRUE(o.MenuItemOuvrirDocument->isVisible());
  ASSERT_TRUE(o.MenuItemOuvrirDocument->isEnabled());
  EXPECT_EQ(o.MenuItemOuvrirDocument->text(), o.BoutonGED->MenuItemOuvrirDoc->text());
  EXPECT_TRUE(o.MenuItemDocLierCpt->isEnabled());
  o.MenuItemOuvrirDocument->trigger();
  emit g.cellDoubleClicked(1, Frame::colGED);
  EXPECT_EQ(ouverts, (std::vector<int32_t>{9, 9}));
  // The line's document offered to the account: the button's account window on that document and account.
  g.setCurrentCell(1, Frame::colLibelle);
  std::string fenetre;
  test::QuandModal([&](QWidget* w) {
    fenetre = std::string(w->metaObject()->className()) + "|" + std::to_string(o.BoutonGED->DaaId()) + "|" + o.BoutonGED->Compte +
              "|" + (o.BoutonGED->DocumentExistant ? "1" : "0");
    w->close();
  });
  o.PreparerMenuOutils();
  ASSERT_TRUE(o.MenuItemDocLierCpt->isEnabled());
  o.MenuItemDocLierCpt->trigger();
  EXPECT_EQ(fenetre, "kel::TFormAjoutDocumentGED|9|411000|1");

  Reponses->Reponses = {mrNo, mrYes};
  for (int i = 0; i < 2; ++i) {
    g.setCurrentCell(0, Frame::colLibelle);
    o.BoutonGED->PopupMenuGEDPopup();
    o.BoutonGED->MenuItemSupprimerLien->trigger();
  }
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer le lien entre l'écriture et le document ?\r\rRemarque : "
                                       "Cela ne supprimera pas le document stocké dans KEL GED.");
  EXPECT_EQ(Liens("SELECT ECR_CODE, ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), "1| 2|GED;9 3| 4|RUZ-SFT-F7 5|");

  // The viewer on each line the grid goes to.
  g.setCurrentCell(1, Frame::colLibelle);
  ASSERT_TRUE(o.XPSpeedButtonVoirFactures->isEnabled());
  o.XPSpeedButtonVoirFactures->click();
  ASSERT_NE(o.VoirFactures, nullptr);
  g.setCurrentCell(0, Frame::colLibelle);
  g.setCurrentCell(1, Frame::colLibelle);
  std::vector<int32_t> vus;
  for (const auto& m : navigateur.Messages)
    if (m.Message == WM_PANIERE_COMMANDE && m.WParam == cpModeVisualisateur) vus.push_back(m.LParam);
  EXPECT_EQ(vus, (std::vector<int32_t>{9, 0, 9}));
  o.XPSpeedButtonVoirFactures->click();
  EXPECT_EQ(o.VoirFactures, nullptr);

  // The entry's address before the line's; the scanning program absent says so.
  g.setCurrentCell(2, Frame::colLibelle);
  o.PreparerMenuOutils();
  ASSERT_TRUE(o.MenuItemOutilLiaisonCheminURL->isVisible());
  o.MenuItemOutilLiaisonCheminURL->trigger();
  EXPECT_EQ(shell->Ouverts, std::vector<std::string>{"https://pieces/e3"});
  g.setCurrentCell(3, Frame::colLibelle);
  o.PreparerMenuOutils();
  ASSERT_TRUE(o.MenuItemVisualiserFacture->isVisible());
  EXPECT_FALSE(o.MenuItemDocLierCpt->isEnabled());
  Reponses->Messages.clear();
  o.MenuItemVisualiserFacture->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le programme TORVIK n'est pas installé sur ce poste. 1"});

  // The account's documents: its picture with the count, the window with the exercise shown, one at a time.
  EXPECT_FALSE(o.ImageDocCompte->isVisibleTo(&o));
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_PERMA) VALUES (\"411000\", 5, TRUE)");
  o.MAJImageDocCompte();
  EXPECT_TRUE(o.ImageDocCompte->isVisibleTo(&o));
  std::string vu;
  test::QuandModalDe<TFormListeDocuments>([&](TFormListeDocuments& d) {
    vu = std::to_string(d.ExerciceAffiche()) + "|" + (o.TraitementDocGedEnCours ? "1" : "0");
    d.close();
  });
  QTest::mouseClick(o.ImageDocCompte, Qt::LeftButton);
  EXPECT_EQ(vu, "0|1");
  EXPECT_FALSE(o.TraitementDocGedEnCours);
  TFormListeDocuments autre;
  autre.show();
  Reponses->Messages.clear();
  o.AfficherDocumentsCompte();
  autre.hide();
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Une fenêtre de documents GED par compte est déjà ouverte, impossible d'en ouvrir une autre !"});
}

// "Avancé" on a customer account: the note frames attached to the account on the exercise of notes (N-2 chosen
// renames the tabs and moves the frames), the VAT on receipts of the line at 20 % (120,00 shows 100,00 excluding
// VAT), the entry information in its memo and its menu; the line's windows refuse a second one; unticked, the
// panel goes and the frames are disconnected; the account's notes window in revision mode hides the inline note
// tabs until the host is active again; a note being typed when unticking is stored.
TEST_F(LignesRevGrandLivre, ModeAvanceEtOngletsDInformations) {
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
  Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
  Parametre("PAR_SAISIE_ENC_CLIENT", Variant(true));
  Compta().MAJParametres();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_TYPE_TVA) VALUES (\"C001\", \"Client\", \"C\", FALSE, \"E\")");
  Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"C001\", \"C\", \"K\", 0, %s)", Jet(120)));
  Rafraichir(Compta().TableCOMPTE());
  Ligne(6, "BQ", 7, 2, "C001", -120);
  Sql("UPDATE ECRITURE SET ECR_DATE_SAI = '2024-07-02', ECR_COL_SAI = \"JD\" WHERE ECR_CODE = 6");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"C20\", 20)");
  Sql(Format("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, LTE_OP, TVA_CODE, LTE_MT) VALUES (1, 61, \"a1\", \"C20\", %s)",
             Jet(120)));
  TNoteTexteCompte note;
  note.Texte = "A revoir";
  AjouterNoteCompte(false, "C001", 0, note);
  THote h;
  Frame& o = h.Frame;
  h.Aller("C001");
  ASSERT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 1);
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, Frame::colLibelle);
  EXPECT_FALSE(o.PanelNote->isVisibleTo(&o));
  o.SetCocherAvance(true);
  ASSERT_TRUE(o.PanelNote->isVisibleTo(&o));
  const QTabWidget& t = *o.PageControlNotes;
  const auto visible = [&t](QWidget* Page) { return t.isTabVisible(t.indexOf(Page)); };
  EXPECT_TRUE(o.FrameNoteCpt->Connecte());
  EXPECT_EQ(o.FrameNoteCpt->CptCode(), "C001");
  EXPECT_EQ(o.FrameNoteCpt->Exercice(), 0);
  EXPECT_TRUE(visible(o.TabSheetNoteTiers));
  EXPECT_EQ(t.tabText(t.indexOf(o.TabSheetNoteCpt)).toStdString(), "Note (N)");
  EXPECT_EQ(t.tabText(t.indexOf(o.TabSheetNoteCalcul)).toStdString(), "Note de calcul (N)");
  ASSERT_TRUE(visible(o.TabSheetTVAEncais));
  ASSERT_EQ(o.DBGridTVAEncais->rowCount(), 1);
  const auto m = [](double v) { return KELFormater::Nombre(Currency::DepuisDouble(v), ktcMonnetaire); };
  EXPECT_EQ(o.DBGridTVAEncais->item(0, 3)->text().toStdString(), m(120));
  EXPECT_EQ(o.DBGridTVAEncais->item(0, 4)->text().toStdString(), m(100));
  EXPECT_EQ(o.XPBitBtnTVAEncaiss->text().toStdString(), "Modifier");
  // "Code opération" takes what the other columns and the margin leave, as the tab is resized.
  o.PageControlNotes->setCurrentWidget(o.TabSheetTVAEncais);
  o.resize(1200, 700);
  QApplication::processEvents();
  EXPECT_TRUE(ColonneLibreAjustee(*o.DBGridTVAEncais, 0));
  // The VAT split window on the line; the tab read again after it.
  bool repartition = false;
  test::QuandModalDe<TFormTVARepartEncais>([&repartition](TFormTVARepartEncais& r) {
    repartition = true;
    r.close();
  });
  o.XPBitBtnTVAEncaiss->click();
  EXPECT_TRUE(repartition);
  EXPECT_EQ(o.DBGridTVAEncais->rowCount(), 1);
  // The text notes' tab carries the image of a tab with notes.
  EXPECT_FALSE(t.tabIcon(t.indexOf(o.TabSheetNoteCpt)).isNull());
  EXPECT_TRUE(t.tabIcon(t.indexOf(o.TabSheetNoteCalcul)).isNull());
  // Leaving the text notes: the notes' event.
  int appels = 0;
  o.SurAppelNote = [&appels](Frame&) { ++appels; };
  o.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
  o.PageControlNotes->setCurrentWidget(o.TabSheetNoteCpt);
  o.FrameNoteCpt->GridNotes->setFocus();
  QApplication::processEvents();
  o.DBGridLIGNE_ECRITURE->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(appels, 1);
  o.SurAppelNote = nullptr;
  EXPECT_FALSE(visible(o.TabSheetAnalytique));
  EXPECT_FALSE(o.BitBtnAnalytique->isEnabled());
  EXPECT_EQ(o.MemoInfo->toPlainText().toStdString(), "Ecriture saisie le 02/07/2024 par \"JD\"");
  Reponses->Messages.clear();
  o.PreparerMenuOutils();
  ASSERT_TRUE(o.MenuItemGrilleInfoSaisie->isEnabled());
  o.MenuItemGrilleInfoSaisie->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Ecriture saisie le 02/07/2024 par \"JD\""});

  // The exercise of notes N-2: the captions and the frames follow.
  ASSERT_EQ(o.ComboBoxExNote->count(), 4);
  o.ComboBoxExNote->setCurrentIndex(3);
  EXPECT_EQ(o.FrameNoteCpt->Exercice(), 2);
  EXPECT_EQ(o.FrameNoteCalcul->Exercice(), 2);
  EXPECT_EQ(o.IndexExNote, 3);
  EXPECT_EQ(t.tabText(t.indexOf(o.TabSheetNoteCpt)).toStdString(), "Note (N-2)");
  EXPECT_EQ(t.tabText(t.indexOf(o.TabSheetNoteCalcul)).toStdString(), "Note de calcul (N-2)");
  // The user's exercise choice carries the exercise of notes along: N-1 there, N-1 here.
  const int nm1 = o.ComboBoxChoixExercice->findText("N-1");
  ASSERT_GE(nm1, 0);
  o.ComboBoxChoixExercice->setCurrentIndex(nm1);
  EXPECT_EQ(o.ComboBoxExNote->currentText().toStdString(), "N-1");
  EXPECT_EQ(o.FrameNoteCpt->Exercice(), 1);
  EXPECT_EQ(t.tabText(t.indexOf(o.TabSheetNoteCpt)).toStdString(), "Note (N-1)");
  o.ComboBoxChoixExercice->setCurrentIndex(0);
  EXPECT_EQ(o.FrameNoteCpt->Exercice(), 0);
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, Frame::colLibelle);

  // The line's windows: one at a time.
  FormSaisieAna().show();
  Reponses->Messages.clear();
  o.BitBtnAnalytiqueClick();
  FormSaisieAna().hide();
  TFormSaisieEcheance echeance;
  echeance.show();
  o.XPBitBtnEcheanceClick();
  echeance.hide();
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Une fenêtre de saisie analytique est déjà ouverte, impossible d'en ouvrir une autre !",
                                      "Une fenêtre de saisie d'échéance est déjà ouverte, impossible d'en ouvrir une autre !"}));
  EXPECT_FALSE(o.TraitementEnCours());

  // The account's notes window in revision mode: the inline note tabs go until the host is active again.
  ASSERT_TRUE(visible(o.TabSheetNoteCpt));
  o.MenuItemNoteCompte->trigger();
  ASSERT_TRUE(NoteCompteOuverte("C001"));
  EXPECT_FALSE(visible(o.TabSheetNoteCpt));
  EXPECT_FALSE(visible(o.TabSheetNoteCalcul));
  FermerNoteCompte("C001");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  o.RafraichirAffichageNoteCompte();
  EXPECT_TRUE(visible(o.TabSheetNoteCpt));
  EXPECT_TRUE(o.FrameNoteCpt->Connecte());

  // A note being typed when "Avancé" is unticked is offered for storing (Yes stores it), not dropped with the
  // frame's edit.
  o.ComboBoxExNote->setCurrentIndex(0);
  o.FrameNoteCpt->AjouterNote();
  ASSERT_TRUE(o.FrameNoteCpt->EnEdition());
  o.FrameNoteCpt->MemoTexte->setPlainText("Relancer le client");
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  o.SetCocherAvance(false);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Une note de compte est déjà en cours de modification, voulez-vous "
                                                         "enregistrer cette note avant de continuer ?"});
  std::vector<std::string> textes;
  for (const TNoteTexteCompte& n : ListerNotesCompte(false, "C001", 0)) textes.push_back(n.Texte);
  std::sort(textes.begin(), textes.end());
  EXPECT_EQ(textes, (std::vector<std::string>{"A revoir", "Relancer le client"}));
  EXPECT_FALSE(o.PanelNote->isVisibleTo(&o));
  EXPECT_FALSE(o.FrameNoteCpt->Connecte());
  EXPECT_FALSE(o.FrameNoteCalcul->Connecte());
  EXPECT_FALSE(o.FrameNoteTiers->Connecte());
}

// The note frames connected in place (the frame's progress bar) while the frame has the focus, else in the wait
// window, and not at all when they are in the state asked already; a note edit kept after the validation question
// holds the account against the frame's navigator and the host's cursor alike, until it is stored.
TEST_F(LignesRevGrandLivre, ConnexionDesNotesEtNoteGardeeEnSuspens) {
  THote h;
  Frame& o = h.Frame;
  h.Aller("411000");
  std::vector<std::string> attentes;
  test::TTextesAttenteNotes noter(attentes);
  o.SetCocherAvance(true);
  ASSERT_TRUE(o.FrameNoteCpt->Connecte());
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  attentes.clear();
  o.ConnecterNotes(true);
  EXPECT_TRUE(attentes.empty());
  // The focus in the frame: in place, the bar hidden after.
  o.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
  o.DBGridLIGNE_ECRITURE->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(o.ModeGLActif);
  o.ConnecterNotes(false);
  EXPECT_FALSE(o.FrameNoteCpt->Connecte());
  EXPECT_FALSE(o.FrameNoteCalcul->Connecte());
  o.ConnecterNotes(true);
  EXPECT_TRUE(o.FrameNoteCpt->Connecte());
  EXPECT_TRUE(attentes.empty());
  EXPECT_FALSE(o.ProgressBarConnecteNote->isVisibleTo(&o));
  // The focus elsewhere: the wait window again.
  QLineEdit ailleurs;
  ailleurs.show();
  ailleurs.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ailleurs));
  ailleurs.setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(o.ModeGLActif);
  o.ConnecterNotes(false);
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  o.ConnecterNotes(true);
  ailleurs.hide();

  // A note typed, its question answered Cancel: neither the navigator nor the host's cursor leaves the account.
  o.PageControlNotes->setCurrentWidget(o.TabSheetNoteCpt);
  o.FrameNoteCpt->AjouterNote();
  o.FrameNoteCpt->MemoTexte->setPlainText("Lettrer les avoirs");
  const std::string question =
      "Une note de compte est déjà en cours de modification, voulez-vous enregistrer cette note avant de continuer ?";
  Reponses->Messages.clear();
  Reponses->Reponses = {mrCancel};
  o.Naviguer(Frame::navSuivant);
  EXPECT_EQ(h.Courant(), "411000");
  // The host's move, then its reload of the account shown: Cancel both times.
  Reponses->Reponses = {mrCancel, mrCancel};
  h.Aller("512000");
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{question, question, question}));
  EXPECT_EQ(h.Courant(), "411000");
  EXPECT_EQ(o.LabelCPT_CODE->text().left(6).toStdString(), "411000");
  ASSERT_TRUE(o.FrameNoteCpt->EnEdition());
  EXPECT_EQ(o.FrameNoteCpt->CptCode(), "411000");
  EXPECT_EQ(o.FrameNoteCpt->MemoTexte->toPlainText().toStdString(), "Lettrer les avoirs");
  EXPECT_TRUE(ListerNotesCompte(false, "411000", 0).empty());
  // Nor the exercise of notes: the choice goes back to N.
  Reponses->Reponses = {mrCancel};
  o.ComboBoxExNote->setCurrentIndex(1);
  EXPECT_EQ(o.ComboBoxExNote->currentText().toStdString(), "N");
  EXPECT_EQ(o.FrameNoteCpt->Exercice(), 0);
  ASSERT_TRUE(o.FrameNoteCpt->EnEdition());
  // Yes stores it on its account and the move goes on.
  Reponses->Reponses = {mrYes};
  o.Naviguer(Frame::navSuivant);
  EXPECT_EQ(h.Courant(), "512000");
  EXPECT_EQ(o.FrameNoteCpt->CptCode(), "512000");
  ASSERT_EQ(ListerNotesCompte(false, "411000", 0).size(), 1u);
  EXPECT_EQ(ListerNotesCompte(false, "411000", 0).front().Texte, "Lettrer les avoirs");
}

// "Echéances..." follows the N grid's current line as the keyboard moves it: enabled on one line of a customer
// account of a dossier with due dates, bold while that line has some; not with two lines selected, nor when the host
// withholds the button.
TEST_F(LignesRevGrandLivre, BoutonEcheancesSelonLaLigne) {
  Parametre("PAR_ECH", Variant(std::string("O")));
  Compta().MAJParametres();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"C001\", \"Client\", \"C\", FALSE)");
  Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"C001\", \"C\", \"K\", %s, 0)", Jet(100)));
  Rafraichir(Compta().TableCOMPTE());
  Ligne(6, "VT", 7, 2, "C001", 90);
  Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_REGL, ECH_VAL_ECR, ECH_BQE_DOSSIER, ECH_BQE_TIERS) VALUES "
             "(61, '2024-08-31', %s, \"V\", 0, 0, 0)",
             Jet(90)));
  Ligne(7, "VT", 8, 3, "C001", 10);
  THote h;
  Frame& o = h.Frame;
  o.SetEcheancier(true);
  h.Aller("C001");
  ASSERT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 2);
  ASSERT_TRUE(o.PanelEcheances->isVisibleTo(&o));
  QTableWidget& g = *o.DBGridLIGNE_ECRITURE;
  o.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
  g.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g.hasFocus(); }, 2000));
  g.setCurrentCell(0, Frame::colLibelle);
  g.selectRow(0);
  const auto etat = [&o] {
    return std::string(o.XPBitBtnEcheance->isEnabled() ? "E" : "-") + (o.XPBitBtnEcheance->font().bold() ? "G" : "-");
  };
  EXPECT_EQ(etat(), "EG");
  QTest::keyClick(&g, Qt::Key_Down);
  ASSERT_EQ(g.currentRow(), 1);
  EXPECT_EQ(etat(), "E-");
  QTest::keyClick(&g, Qt::Key_Up, Qt::ShiftModifier);
  ASSERT_EQ(g.selectionModel()->selectedRows().size(), 2);
  EXPECT_EQ(etat(), "--");
  QTest::keyClick(&g, Qt::Key_Down);
  ASSERT_EQ(g.selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(etat(), "E-");
  o.AffBtEcheancier = false;
  QTest::keyClick(&g, Qt::Key_Up);
  EXPECT_EQ(etat(), "--");
}

// The line's analytic split and due dates in advanced mode: one analytic level greys the level 2 and 3 columns;
// a due date paid through a dossier bank carries the mark; each line shows its own rows as the grid moves; the
// analytic and due-date windows open on the line with their flag up, dropped when they close.
TEST_F(LignesRevGrandLivre, AnalytiqueEtEcheancesDeLaLigne) {
  Parametre("PAR_NIV_ANA", Variant(1));
  Parametre("PAR_ANA12345", Variant(true));
  Parametre("PAR_ECH", Variant(std::string("O")));
  Compta().MAJParametres();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ANA) VALUES (\"C001\", \"Client\", \"C\", FALSE, \"O\")");
  Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"C001\", \"C\", \"K\", %s, 0)", Jet(90)));
  Rafraichir(Compta().TableCOMPTE());
  Ligne(6, "VT", 7, 2, "C001", 90);
  Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG) VALUES (61, \"A\", %s, 0)", Jet(90)));
  Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_REGL, ECH_VAL_ECR, ECH_BQE_DOSSIER, ECH_BQE_TIERS) VALUES "
             "(61, '2024-08-31', %s, \"V\", 0, 0, 0)",
             Jet(40)));
  Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_REGL, ECH_VAL_ECR, ECH_BQE_DOSSIER, ECH_BQE_TIERS) VALUES "
             "(61, '2024-09-30', %s, \"V\", 0, 1, 0)",
             Jet(50)));
  Ligne(7, "VT", 8, 3, "C001", 10);
  Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_REGL, ECH_VAL_ECR, ECH_BQE_DOSSIER, ECH_BQE_TIERS) VALUES "
             "(71, '2024-10-31', %s, \"V\", 0, 0, 0)",
             Jet(10)));
  // The entry generator reads the entry through the data module's tables.
  for (TKELTable* t : {Compta().TableECRITURE(), Compta().TableLIGNE_ECRITURE()})
    if (t != nullptr && t->Active()) Rafraichir(t);
  THote h;
  Frame& o = h.Frame;
  h.Aller("C001");
  ASSERT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 2);
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, Frame::colLibelle);
  o.SetCocherAvance(true);
  const QTabWidget& t = *o.PageControlNotes;
  // Each line its own rows as the grid moves.
  o.DBGridLIGNE_ECRITURE->setCurrentCell(1, Frame::colLibelle);
  ASSERT_EQ(o.DBGridEcheance->rowCount(), 1);
  EXPECT_EQ(o.DBGridEcheance->item(0, 0)->text().toStdString(), "31/10/2024");
  EXPECT_EQ(o.DBGridAnalytique->rowCount(), 0);
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, Frame::colLibelle);
  ASSERT_TRUE(t.isTabVisible(t.indexOf(o.TabSheetAnalytique)));
  EXPECT_TRUE(o.BitBtnAnalytique->isEnabled());
  ASSERT_EQ(o.DBGridAnalytique->rowCount(), 1);
  EXPECT_EQ(o.DBGridAnalytique->item(0, 0)->text().toStdString(), "A");
  EXPECT_EQ(o.DBGridAnalytique->item(0, 4)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(90), ktcMonnetaire));
  EXPECT_EQ(o.DBGridAnalytique->item(0, 1)->background().color(), QColor(192, 192, 192));
  EXPECT_EQ(o.DBGridAnalytique->item(0, 2)->background().color(), QColor(192, 192, 192));
  // "Libellé de la section" takes what the other columns and the margin leave.
  o.PageControlNotes->setCurrentWidget(o.TabSheetAnalytique);
  o.resize(1200, 700);
  QApplication::processEvents();
  EXPECT_TRUE(ColonneLibreAjustee(*o.DBGridAnalytique, 3));
  ASSERT_TRUE(t.isTabVisible(t.indexOf(o.TabSheetEcheance)));
  ASSERT_EQ(o.DBGridEcheance->rowCount(), 2);
  EXPECT_EQ(o.DBGridEcheance->item(0, 0)->text().toStdString(), "31/08/2024");
  EXPECT_TRUE(o.DBGridEcheance->item(0, 3)->icon().isNull());
  EXPECT_FALSE(o.DBGridEcheance->item(1, 3)->icon().isNull());

  std::string vu;
  test::QuandModalDe<TFormSaisieEcheance>([&](TFormSaisieEcheance& e) {
    vu = std::to_string(e.NumLgn) + "|" + (e.AfficherReglement ? "1" : "0") + "|" + (o.TraitementEchEnCours ? "1" : "0");
    e.reject();
  });
  o.XPBitBtnEcheanceClick();
  EXPECT_EQ(vu, "0|1|1");
  EXPECT_FALSE(o.TraitementEchEnCours);
  vu.clear();
  // The line is split whole: Escape, as a user leaves it, closes the window and asks nothing.
  Reponses->Messages.clear();
  test::QuandModalDe<TFormSaisieAna>([&](TFormSaisieAna& a) {
    vu = std::to_string(a.IndexLgnGE) + "|" + (o.TraitementAnaEnCours ? "1" : "0");
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &a, Qt::Key_Escape);
    if (a.isVisible()) {
      vu += "|ouverte";
      a.done(mrCancel);
    }
  });
  o.BitBtnAnalytiqueClick();
  EXPECT_EQ(vu, "0|1");
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_FALSE(o.TraitementAnaEnCours);
  EXPECT_EQ(o.DBGridAnalytique->rowCount(), 1);
  o.SetCocherAvance(false);
}

// The client note in advanced mode: only in client access, where it is the tab shown and the text and computed
// notes are not; it follows the account, is stored when the frame is left (blanks delete it) and before a print
// opens; its tab carries the image of a tab with a note.
TEST_F(LignesRevGrandLivre, NoteClientDuCompteEnModeAvance) {
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE) VALUES (1, \"411000\", 2, 0, \"Relancer\")");
  THote h;
  Frame& o = h.Frame;
  const QTabWidget& t = *o.PageControlNotes;
  const auto visible = [&t](QWidget* Page) { return t.isTabVisible(t.indexOf(Page)); };
  h.Aller("411000");
  o.SetCocherAvance(true);
  // A collaborator of the firm: no client note.
  EXPECT_FALSE(visible(o.TabSheetNoteCptClientFinal));
  EXPECT_FALSE(o.FrameNoteClientFinal->Connecte());
  EXPECT_TRUE(visible(o.TabSheetNoteCpt));
  o.SetCocherAvance(false);

  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retour;
  o.SetCocherAvance(true);
  ASSERT_TRUE(visible(o.TabSheetNoteCptClientFinal));
  EXPECT_FALSE(visible(o.TabSheetNoteCpt));
  EXPECT_FALSE(visible(o.TabSheetNoteCalcul));
  EXPECT_EQ(t.currentWidget(), o.TabSheetNoteCptClientFinal);
  EXPECT_EQ(t.tabText(t.indexOf(o.TabSheetNoteCptClientFinal)).toStdString(), "Note client");
  EXPECT_FALSE(o.CheckBoxImprimerGL->isVisibleTo(&o));
  TFrameNoteClientFinal& c = *o.FrameNoteClientFinal;
  ASSERT_TRUE(c.Connecte());
  EXPECT_EQ(c.CptCode(), "411000");
  EXPECT_EQ(c.Exercice(), 0);
  EXPECT_EQ(c.Memo->toPlainText().toStdString(), "Relancer");
  EXPECT_FALSE(t.tabIcon(t.indexOf(o.TabSheetNoteCptClientFinal)).isNull());
  h.Aller("512000");
  EXPECT_EQ(c.CptCode(), "512000");
  EXPECT_TRUE(c.Memo->toPlainText().isEmpty());
  EXPECT_TRUE(t.tabIcon(t.indexOf(o.TabSheetNoteCptClientFinal)).isNull());

  // Left: stored, then blanks delete it.
  o.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
  const auto saisir = [&](const char* Texte) {
    c.Memo->setFocus();
    QApplication::processEvents();
    c.Memo->setPlainText(Texte);
    o.DBGridLIGNE_ECRITURE->setFocus();
    QApplication::processEvents();
  };
  saisir("Justifier le solde");
  EXPECT_EQ(LireNoteClientFinal("512000").Texte, "Justifier le solde");
  EXPECT_FALSE(t.tabIcon(t.indexOf(o.TabSheetNoteCptClientFinal)).isNull());
  saisir("   ");
  EXPECT_FALSE(LireNoteClientFinal("512000").Presente);
  EXPECT_TRUE(t.tabIcon(t.indexOf(o.TabSheetNoteCptClientFinal)).isNull());

  // Typed and not left, then a print: the note is stored before the print's window opens.
  c.Memo->setPlainText("Vu avec le client");
  std::string avant;
  test::QuandModalDe<TFormSelectionGrandLivre>([&avant](TFormSelectionGrandLivre& s) {
    avant = LireNoteClientFinal("512000").Texte;
    s.close();
  });
  o.MenuItemGLGeneralClick();
  EXPECT_EQ(avant, "Vu avec le client");
  EXPECT_EQ(c.Memo->toPlainText().toStdString(), "Vu avec le client");
  EXPECT_FALSE(t.tabIcon(t.indexOf(o.TabSheetNoteCptClientFinal)).isNull());
  o.SetCocherAvance(false);
  EXPECT_FALSE(c.Connecte());
}

// The account's print-with-notes options beside the exercise of notes: off and disabled for an account without
// notes (ticking is refused and stores nothing on), enabled once it has a text note; each click stores its
// option, the unlettered-only box enabled for a letterable account and cleared with the first; hidden on N-2.
// The manage menu's "Documents GED du compte..." opens the account's documents.
TEST_F(LignesRevGrandLivre, OptionsDImpressionEtDocumentsDuCompte) {
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
  Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
  Compta().MAJParametres();
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"O\", CPT_NOTE_IMPGL = FALSE, CPT_NOTE_LET = FALSE WHERE CPT_CODE = \"411000\"");
  THote h;
  Frame& o = h.Frame;
  h.Aller("411000");
  o.SetCocherAvance(true);
  QCheckBox& imp = *o.CheckBoxImprimerGL;
  QCheckBox& let = *o.CheckBoxImpSeulEcrNonLettr;
  ASSERT_TRUE(imp.isVisibleTo(&o));
  EXPECT_FALSE(imp.isEnabled());
  EXPECT_FALSE(let.isEnabled());
  // Ticked without notes (the box reached by a key while disabled would not be: the handler's own refusal).
  imp.setChecked(true);
  Reponses->Messages.clear();
  o.CheckBoxImprimerGLClick();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas définir une note vide comme imprimable !"});
  EXPECT_FALSE(imp.isChecked());
  EXPECT_FALSE(LireOptionsImpressionGL("411000").ImpGL);
  // A note stored by the frame's own button: the click in the frame brings the boxes up to date.
  o.PageControlNotes->setCurrentWidget(o.TabSheetNoteCpt);
  o.FrameNoteCpt->AjouterNote();
  o.FrameNoteCpt->MemoTexte->setPlainText("A rapprocher");
  QTest::mouseClick(o.FrameNoteCpt->BitBtnValider, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(ListerNotesCompte(false, "411000", 0).size(), 1u);
  EXPECT_TRUE(imp.isEnabled());
  EXPECT_FALSE(imp.isChecked());

  TNoteTexteCompte note;
  note.Texte = "A justifier";
  AjouterNoteCompte(false, "411000", 0, note);
  o.RafraichirNotes();
  ASSERT_TRUE(imp.isEnabled());
  EXPECT_FALSE(imp.isChecked());
  imp.click();
  EXPECT_TRUE(LireOptionsImpressionGL("411000").ImpGL);
  ASSERT_TRUE(let.isEnabled());
  let.click();
  EXPECT_TRUE(LireOptionsImpressionGL("411000").SeulEcrNonLet);
  imp.click();
  const TOptionsImpressionGL apres = LireOptionsImpressionGL("411000");
  EXPECT_FALSE(apres.ImpGL);
  EXPECT_FALSE(apres.SeulEcrNonLet);
  EXPECT_FALSE(let.isChecked());
  EXPECT_FALSE(let.isEnabled());
  // The stored option read back on the account's return.
  imp.click();
  h.Aller("512000");
  EXPECT_FALSE(imp.isEnabled());
  EXPECT_FALSE(imp.isChecked());
  h.Aller("411000");
  EXPECT_TRUE(imp.isChecked());
  // N-2: not printed with the ledger, the boxes go.
  o.ComboBoxExNote->setCurrentIndex(3);
  EXPECT_FALSE(imp.isVisibleTo(&o));
  EXPECT_FALSE(let.isVisibleTo(&o));
  o.ComboBoxExNote->setCurrentIndex(0);
  EXPECT_TRUE(imp.isVisibleTo(&o));

  std::string vu;
  test::QuandModalDe<TFormListeDocuments>([&](TFormListeDocuments& d) {
    vu = std::to_string(d.ExerciceAffiche()) + "|" + (o.TraitementDocGedEnCours ? "1" : "0");
    d.close();
  });
  o.MenuItemDocGEDCompte->trigger();
  EXPECT_EQ(vu, "0|1");
  EXPECT_FALSE(o.TraitementDocGedEnCours);
  o.SetCocherAvance(false);
}

// What the frame offers by dossier, user and account: a partial lock takes the analytic and due-date panels and
// the transfer into notes away; a client company's user has no invoice viewer nor the deleting and pasting of
// documents; the print menu by account type (the due-date schedule for clients and suppliers, reminders for
// clients) and, with nothing else to offer, "&Editions" opening the general ledger at once; an empty account
// offers neither the entry view nor the transfer; leaving the frame for another control of its window closes the
// invoice viewer, coming back reads the account's documents again.
TEST_F(LignesRevGrandLivre, CommandesSelonLeDossierLUtilisateurEtLeCompte) {
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  DefinirServicesDocumentsGED(ged);
  struct TServicesRendus {
    ~TServicesRendus() { DefinirServicesDocumentsGED({}); }
  } rendus;
  TNavigateurPaniereTest navigateur;
  {
    DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 1;
    struct TLibere {
      ~TLibere() { DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 0; }
    } libere;
    Frame f;
    f.SetAnalytique(true);
    f.SetEcheancier(true);
    EXPECT_TRUE(f.PanelAnalytique->isHidden());
    EXPECT_TRUE(f.PanelEcheances->isHidden());
    EXPECT_TRUE(f.BitBtnTrfNotes->isHidden());
    // Nor does the tools popup offer the transfer, on an account with lines.
    THote h;
    h.Aller("411000");
    ASSERT_GT(h.Frame.DBGridLIGNE_ECRITURE->rowCount(), 0);
    emit h.Frame.DBGridLIGNE_ECRITURE->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(h.Frame.PopupMenuOutils->isVisible());
    EXPECT_FALSE(h.Frame.MenuItemTrfNotes->isVisible());
    EXPECT_FALSE(h.Frame.MenuItemTrfNotes->isEnabled());
    h.Frame.PopupMenuOutils->close();
  }
  {
    DataModuleBDDCommun().SetModeAccesClient(true);
    struct TRetour {
      ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
    } retour;
    Frame f;
    EXPECT_FALSE(f.PanelDocuments->isHidden());
    EXPECT_TRUE(f.XPSpeedButtonVoirFactures->isHidden());
  }

  Fonction("CEGL");
  for (const char* c : {"C0001", "F0001"}) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Tiers %s\", \"%c\", FALSE)", c, c, c[0]));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", \"%c\", \"K\", %s, 0)", c,
               c[0], Jet(100)));
  }
  Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"467000\", \"Divers\", \"G\", FALSE)"));
  Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"467000\", \"G\", \"K\", %s, 0)",
             Jet(5)));
  QWidget fenetre;
  auto* autre = new QLineEdit(&fenetre);
  THote h;
  Frame& o = h.Frame;
  auto* v = new QVBoxLayout(&fenetre);
  v->addWidget(autre);
  v->addWidget(&o);
  o.show();
  fenetre.resize(1000, 750);
  fenetre.show();
  struct TDetache {
    Frame& F;
    ~TDetache() { F.setParent(nullptr); }
  } detache{o};
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre, 5000));

  const auto menu = [&o] {
    std::string s;
    for (QAction* a : {o.MenuItemEcheancier, o.MenuItemRelance})
      if (a->isVisible()) s += (s.empty() ? "" : "|") + a->text().toStdString();
    return s;
  };
  h.Aller("C0001");
  EXPECT_EQ(menu(), "Echéancier...|Relance...");
  h.Aller("F0001");
  EXPECT_EQ(menu(), "Echéancier...");
  // A general account: nothing but the general ledger, whose selection opens at once.
  h.Aller("411000");
  EXPECT_EQ(menu(), "");
  std::string vu;
  test::QuandModalDe<TFormSelectionGrandLivre>([&](TFormSelectionGrandLivre& s) {
    vu = std::string(o.TraitementEditionGLEnCours ? "1" : "0");
    s.close();
  });
  o.CBoutonListeEdition->click();
  EXPECT_EQ(vu, "1");

  // An account without lines: nothing to view or to transfer.
  o.PanelVisuEcr->show();
  EXPECT_TRUE(o.BitBtnVisuEcr->isEnabled());
  EXPECT_TRUE(o.BitBtnTrfNotes->isEnabled());
  h.Aller("467000");
  ASSERT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 0);
  EXPECT_FALSE(o.BitBtnVisuEcr->isEnabled());
  EXPECT_FALSE(o.BitBtnTrfNotes->isEnabled());

  // The viewer closes when the focus leaves the frame for the window's other control; the document filed for
  // the account meanwhile shows once the focus is back.
  h.Aller("411000");
  fenetre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre, 5000));
  o.DBGridLIGNE_ECRITURE->setFocus();
  QApplication::processEvents();
  o.XPSpeedButtonVoirFactures->setEnabled(true);
  o.XPSpeedButtonVoirFactures->click();
  ASSERT_NE(o.VoirFactures, nullptr);
  autre->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(o.VoirFactures, nullptr);
  EXPECT_FALSE(o.XPSpeedButtonVoirFactures->isChecked());
  EXPECT_FALSE(o.ImageDocCompte->isVisibleTo(&o));
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_PERMA, DCPT_DATE) VALUES (\"411000\", 5, TRUE, " +
      KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 1)) + ")");
  o.DBGridLIGNE_ECRITURE->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(o.ImageDocCompte->isVisibleTo(&o));
  EXPECT_EQ(o.ImageDocCompte->toolTip().toStdString(), "1 doc. permanents ");
}

}  // namespace
}  // namespace kel
