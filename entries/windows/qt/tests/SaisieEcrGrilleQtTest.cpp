// The grid entry window offscreen on a real dossier, driven by keys: journal, Enter, month "03" moving on, year,
// Enter; a purchase entry typed line by line and read back from the base; "*" balancing a line; Down refused on
// an unbalanced entry; "+" starting a new entry; Insert; Ctrl+Del; Escape; closing an unbalanced entry answered Yes.
#include <gtest/gtest.h>

#include <QTimer>
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/windows/qt/F_ChoixOrigineFiltre.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "ui/qt/tests/GrandLivreRevisionDouble.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "yearend/ori/AppelORI.h"
#include "dossier/ModulesAnnexes.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/NavigateurPaniereTest.h"
#include "platformlink/qt/TFormVisuPanierePDF.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/PressePapier.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormAttente.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_ChoixDateEcrTVA.h"
#include "ui/U_GestionCouleurs.h"
#include "vat/InformationsTVA.h"
#include "ui/qt/IconesTheme.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/TFormHintFenetre.h"
#include <QWheelEvent>

namespace kel {
namespace {

class TReponsesGrille : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return Reponse;
  }
  std::vector<std::string> Messages;
  int Reponse = mrYes;
};

// The document store allowed for the test's length.
struct TGEDAutorisee {
  TGEDAutorisee() {
    TServicesDocumentsGED services;
    services.Autorisee = [] { return true; };
    DefinirServicesDocumentsGED(services);
  }
  ~TGEDAutorisee() { DefinirServicesDocumentsGED({}); }
};

class FenetreSaisieGrille : public TDossierOuvertTest {
protected:
  FenetreSaisieGrille() {
    // The window's options go to a settings file of the test's own.
    if (const char* c = std::getenv("XDG_CONFIG_HOME")) FAncienneConfig = c;
    ::setenv("XDG_CONFIG_HOME", Chemin("config").c_str(), 1);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    // A modal window answers Cancel at once unless the case installs the windows' runner.
    KELModal::DefinirExecuteur(nullptr);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_GESTION_TVA, JNL_QTE, "
        "JNL_RAZ_LIB, JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES ('AC', 'Achats', 1, 'P', 'FA12', 'N', 'N', "
        "'O', 'O', 'N', 'N')");
    for (const char* c : {"F001|F|Fournisseur Un", "606100|G|Fournitures", "445660|G|TVA déductible", "471|G|Attente"}) {
      const std::vector<std::string> v = [&] {
        std::vector<std::string> r(1);
        for (const char* p = c; *p; ++p)
          if (*p == '|') r.emplace_back(); else r.back() += *p;
        return r;
      }();
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('%s', '%s', "
                 "'%s', FALSE, FALSE)",
                 v[0].c_str(), v[1].c_str(), v[2].c_str()));
    }
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
    OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  }
  // The window made and shown: docked, the form is shown in place and the test drives it.
  void OuvrirFenetre(const TReglagesSaisieGrille& Reglages) {
    Fenetre = std::make_unique<TFormSaisieEcrGrille>(nullptr, std::make_unique<TGenererEcriture>(), Reglages);
    Fenetre->SetFenetreAncree(true);
    Fenetre->AfficherFeuille();
    Fenetre->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
  }
  ~FenetreSaisieGrille() override {
    if (Fenetre) Fenetre->Logique().Fermer();
    Fenetre.reset();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    KELModal::ViderReponses();
    DefinirFenetresSaisie(nullptr);
    if (FAncienneConfig)
      ::setenv("XDG_CONFIG_HOME", FAncienneConfig->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  std::optional<std::string> FAncienneConfig;
  TMemTable& Feuille() { return Fenetre->Logique().Feuille(); }
  TGrilleSaisieEcr* Grille() { return Fenetre->DbGridSaisie; }
  QWidget* Focus() { return QApplication::focusWidget(); }

  // The header keyed: journal, Enter, month (moves on by itself), year, Enter.
  void OuvrirMois(const char* Journal = "AC") {
    QTest::keyClicks(Fenetre->EditJournal, Journal);
    QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
    ASSERT_EQ(Focus(), Fenetre->ComboBoxMois);
    Fenetre->ComboBoxMois->setEditText("");
    QTest::keyClicks(Fenetre->ComboBoxMois, "03");
    ASSERT_EQ(Focus(), Fenetre->ComboBoxAnnee);
    Fenetre->ComboBoxAnnee->setEditText("");
    QTest::keyClicks(Fenetre->ComboBoxAnnee, "2024");
    QTest::keyClick(Fenetre->ComboBoxAnnee, Qt::Key_Return);
  }
  // A value keyed in the grid's current column: its first character opens the column's editor, which takes the rest.
  void Taper(const std::string& Texte) {
    QTest::keyClicks(Grille(), QString::fromStdString(Texte.substr(0, 1)));
    QTest::keyClicks(Focus(), QString::fromStdString(Texte.substr(1)));
  }
  // The field of the grid's current column.
  std::string ColonneCourante() {
    TField* c = Grille()->Modele()->ChampColonne(Grille()->currentIndex().column());
    return c != nullptr ? c->FieldName() : std::string();
  }
  // One line keyed in the grid from its account column: account, Enter, then the debit and its Enter (which
  // completes the line), or Tab to the credit and its Enter.
  void Ligne(const char* Compte, const char* Debit, const char* Credit) {
    Taper(Compte);
    QTest::keyClick(Focus(), Qt::Key_Return);
    Grille()->SelectionnerChamp("LE_DEB_ORG", true);
    if (*Debit) {
      Taper(Debit);
      QTest::keyClick(Focus(), Qt::Key_Return);
      if (*Credit) {
        Taper(Credit);
        QTest::keyClick(Focus(), Qt::Key_Return);
      }
      return;
    } else {
      QTest::keyClick(Grille(), Qt::Key_Tab);
    }
    if (*Credit) {
      Taper(Credit);
      QTest::keyClick(Focus(), Qt::Key_Return);
    } else {
      QTest::keyClick(Grille(), Qt::Key_Return);
    }
  }
  // The window made again for a collaborator holding the right to correct entries.
  void RouvrirAvecCorrection() {
    Fenetre.reset();
    TReglagesSaisieGrille reglages = TReglagesSaisieGrille::LireDossier();
    reglages.DroitCorrection = true;
    OuvrirFenetre(reglages);
  }
  // The window made again once the document store is allowed (its basket toggle then shown).
  void RouvrirAvecGED() {
    Fenetre->Logique().Fermer();
    Fenetre.reset();
    OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  }
  // The basket's viewer the window makes, a bare T (deleted on closing) kept in Visu.
  template <class T> void FournirVisuPaniere(QPointer<T>& Visu) {
    Fenetre->CreerVisuPaniere = [&Visu](std::function<void()>) {
      Visu = new T;
      Visu->setAttribute(Qt::WA_DeleteOnClose);
      return Visu.data();
    };
  }
  // Deletes at the case's end the viewer still shown.
  template <class T> struct TSupprimerVisu {
    QPointer<T>& Visu;
    ~TSupprimerVisu() { delete Visu.data(); }
  };
  // The journal box focused, emptied, the code typed, Enter.
  void SaisirJournal(const char* Code) {
    Fenetre->EditJournal->setFocus();
    Fenetre->EditJournal->clear();
    QTest::keyClicks(Fenetre->EditJournal, Code);
    QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
  }
  // A purchase of 30 stored on the day of March 2024 (piece "FA14"): its entry code, 0 when refused.
  static int32_t StockerAchat(int Jour) {
    TGenererEcriture g;
    if (g.InitEcriture(2024, 3, 'E', "AC", false, "REF", "", TStatutEcriture::tseSaisie, 0, 0) != eeOk) return 0;
    for (const auto& [compte, debit, credit] : {std::tuple{"606100", 30, 0}, std::tuple{"F001", 0, 30}})
      if (g._AjouterLigne(static_cast<uint8_t>(Jour), "FA14", "", "Libellé", Currency::DepuisEntier(debit),
                          Currency::DepuisEntier(credit), compte, "", 1.0, 0, 'R', Currency(), "", "", "", false,
                          Currency(), "", "") != eeOk)
        return 0;
    return g.Valider(false) == eeOk ? g.GetEcriture().ECR_CODE : 0;
  }
  std::vector<std::string> Stockees() {
    return Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_PIECE FROM LIGNE_ECRITURE ORDER BY ECR_CODE, LE_ORDRE");
  }

  // The journal chooser answered when it comes (OK on the journal its list stands on, else Escape), its title noted
  // in Choix; Attendre waits, 10 s at most, until N have been answered and closed, then makes the window active again.
  void RepondreChoixJournal(bool Ok) {
    test::QuandModal([this, Ok](QWidget* w) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(choix, nullptr) << w->metaObject()->className();
      Choix.push_back(choix->windowTitle().toStdString());
      if (Ok)
        choix->BitBtnOK->click();
      else
        QTest::keyClick(choix, Qt::Key_Escape);
    });
  }
  bool AttendreChoixJournal(size_t N) {
    if (!QTest::qWaitFor([&] { return Choix.size() >= N && QApplication::activeModalWidget() == nullptr; }, 10000))
      return false;
    Fenetre->activateWindow();
    return QTest::qWaitForWindowActive(Fenetre.get());
  }
  std::vector<std::string> Choix;

  std::shared_ptr<TReponsesGrille> Reponses = std::make_shared<TReponsesGrille>();
  std::unique_ptr<TFormSaisieEcrGrille> Fenetre;
};

TEST_F(FenetreSaisieGrille, EnTeteEtAchatSaisiLigneParLigne) {
  OuvrirMois();
  ASSERT_TRUE(Feuille().Active());
  EXPECT_EQ(Feuille().State(), dsInsert);
  EXPECT_EQ(Focus(), Grille());
  EXPECT_EQ(Feuille().FieldByName("LE_PIECE").AsString(), "FA13");
  Ligne("606100", "100", "");
  // The totals follow the amount while it is typed, before it is validated.
  Taper("445660");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_DEB_ORG", true);
  Taper("20");
  EXPECT_EQ(Fenetre->StaticTextSommeDeb->text().toStdString().find("120"), 0u)
      << Fenetre->StaticTextSommeDeb->text().toStdString();
  // Enter on the debit being typed completes the line.
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(ColonneCourante(), "CPT_CODE");
  EXPECT_EQ(Fenetre->StaticTextSommeDeb->text().toStdString().find("120"), 0u);
  // Down on the unbalanced entry: refused.
  // The supplier line balanced with "*".
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Asterisk);
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA13", "445660|20|0|FA13", "F001|0|120|FA13"}));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
  // A new row of a new entry is waiting.
  EXPECT_EQ(Feuille().State(), dsInsert);
  EXPECT_EQ(Feuille().FieldByName("ECR_CODE").AsInteger(), -1);
  EXPECT_EQ(Feuille().FieldByName("LE_PIECE").AsString(), "FA14");
}

// A purchase keyed with Enter alone: the label's Enter takes the cursor to the debit, where Enter completes the line;
// an Enter on an empty debit goes on to the credit, whose Enter completes the line.
TEST_F(FenetreSaisieGrille, LigneCompleteeParEntreeSurLeDebit) {
  OuvrirMois();
  ASSERT_EQ(Focus(), Grille());
  const auto colonne = [this] { return Fenetre->Logique().Feuille().Active() ? Grille()->Modele()->ChampColonne(Grille()->currentIndex().column())->FieldName() : std::string(); };
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(colonne(), "LE_LIB");
  Taper("Achat");
  QTest::keyClick(Focus(), Qt::Key_Return);
  ASSERT_EQ(colonne(), "LE_DEB_ORG");
  Taper("100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA13"}));
  EXPECT_EQ(colonne(), "CPT_CODE");
  // A second charge line: Enter on its empty debit goes on to the credit.
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  QTest::keyClick(Focus(), Qt::Key_Return);
  ASSERT_EQ(colonne(), "LE_DEB_ORG");
  QTest::keyClick(Grille(), Qt::Key_Return);
  ASSERT_EQ(colonne(), "LE_CRE_ORG");
  Taper("10");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA13", "606100|0|10|FA13"}));
  // The supplier's usual side is the credit, where the cursor goes and Enter completes the line.
  EXPECT_EQ(colonne(), "CPT_CODE");
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  QTest::keyClick(Focus(), Qt::Key_Return);
  ASSERT_EQ(colonne(), "LE_CRE_ORG");
  Taper("90");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA13", "606100|0|10|FA13", "F001|0|90|FA13"}));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

// On a new entry's first line the VAT code's column opens its editor as the cursor enters it.
TEST_F(FenetreSaisieGrille, EditeurOuvertEnEntrantDansLaColonneTVA) {
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'O', JNL_PAR_SAISIE = "
      "'LE_JOUR;LE_PIECE;CPT_CODE;TVA_CODE;LE_LIB;LE_DEB_ORG;LE_CRE_ORG' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  OuvrirMois();
  ASSERT_EQ(Focus(), Grille());
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  ASSERT_GE(Grille()->ChercherColonneParChamp("TVA_CODE"), 0);
  EXPECT_FALSE(Grille()->EditionEnCours());
  Grille()->SelectionnerChamp("TVA_CODE", true);
  EXPECT_TRUE(Grille()->EditionEnCours());
  // The form closed with the editor's list open: the list goes with the window.
}

// F9 on a charge line: the VAT list gives the code and its end date to the row and the VAT column is selected; the
// date stays with the stored line. The command is off on a supplier line, and entering the VAT column forgets it.
// The header's validation button: the year's four figures move to it, its click loads the month and the grid
// takes the new line; "M&ois" and the sort choice are told by their hint and caption.
TEST_F(FenetreSaisieGrille, BoutonDeValidationDeLEnTete) {
  EXPECT_EQ(Fenetre->BitBtnValiderJnl->toolTip().toStdString(), "Saisie d'une écriture");
  EXPECT_EQ(Fenetre->CheckBoxMois->toolTip().toStdString(), "Limiter l'affichage des écritures au mois en cours");
  // A journal whose settings were never given is refused with its message, the form going on; a cash journal with
  // its frequent account shows the cash panel.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0) VALUES ('CA', 'Caisse', 3, 'P', '531000')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  SaisirJournal("CA");
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_NE(Reponses->Messages.front().find("JNL_GESTION_TVA"), std::string::npos) << Reponses->Messages.front();
  Reponses->Messages.clear();
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'N', JNL_QTE = 'N', JNL_RAZ_LIB = 'O', JNL_RAZ_NUM_CPT = 'O', JNL_DUP_INT = 'N', "
      "JNL_AUTO_DUP_LIB = 'N' WHERE JNL_CODE = 'CA'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  SaisirJournal("CA");
  EXPECT_TRUE(Fenetre->PanelTresorerie->isVisibleTo(Fenetre.get()));
  Fenetre->EditJournal->setFocus();
  Fenetre->EditJournal->clear();
  QTest::keyClicks(Fenetre->EditJournal, "AC");
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
  Fenetre->ComboBoxMois->setEditText("");
  QTest::keyClicks(Fenetre->ComboBoxMois, "03");
  Fenetre->ComboBoxAnnee->setEditText("");
  QTest::keyClicks(Fenetre->ComboBoxAnnee, "2024");
  EXPECT_EQ(Focus(), Fenetre->BitBtnValiderJnl);
  EXPECT_FALSE(Feuille().Active());
  QTest::mouseClick(Fenetre->BitBtnValiderJnl, Qt::LeftButton);
  ASSERT_TRUE(Feuille().Active());
  EXPECT_EQ(Feuille().State(), dsInsert);
  EXPECT_EQ(Focus(), Grille());
  // F2 from the header takes the focus to the grid of the sheet loaded.
  Fenetre->ComboBoxMois->setFocus();
  QTest::keyClick(Fenetre->ComboBoxMois, Qt::Key_F2);
  EXPECT_EQ(Focus(), Grille());
  // A purchases journal shows no cash panel; the box of the current account has its caption.
  EXPECT_FALSE(Fenetre->PanelTresorerie->isVisibleTo(Fenetre.get()));
  EXPECT_EQ(Fenetre->GroupBoxCpt->title().toStdString(), "Libellé et solde du compte en cours (N et N+1)");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

TEST_F(FenetreSaisieGrille, CodeTVAChoisiParF9) {
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'O' WHERE JNL_CODE = 'AC'");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE) VALUES ('T20', 'Normal', 20, '2024-12-31')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableTVA()});
  OuvrirMois();
  ASSERT_TRUE(Feuille().Active());
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_LIB", true);
  InstallerExecuteurModalQt();
  bool choisi = false;
  test::QuandModalDe<TFormChoixDateEcrTVA>([&](TFormChoixDateEcrTVA& c) {
    choisi = true;
    c.BitBtnOK->click();
  });
  QTest::keyClick(Grille(), Qt::Key_F9);
  ASSERT_TRUE(choisi);
  Fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
  EXPECT_EQ(Trim(Feuille().FieldByName("TVA_CODE").AsString()), "T20");
  EXPECT_EQ(Feuille().FieldByName("LE_DATE_TVA").AsDateTime(), EncodeDate(2024, 12, 31));
  ASSERT_NE(Grille()->SelectedField(), nullptr);
  EXPECT_EQ(Grille()->SelectedField()->FieldName(), "TVA_CODE");
  EXPECT_TRUE(Fenetre->Logique().CodeTVAF9);
  Grille()->SelectionnerChamp("LE_DEB_ORG", true);
  Taper("100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  QTest::keyClick(Grille(), Qt::Key_Return);
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = '606100'"), std::vector<std::string>{"T20"});
  const std::vector<std::string> date = Lignes("SELECT LE_DATE_TVA FROM LIGNE_ECRITURE WHERE CPT_CODE = '606100'");
  ASSERT_EQ(date.size(), 1u);
  EXPECT_EQ(date[0].substr(0, 10), "31/12/2024");
  // Entering the VAT column by hand forgets the choice.
  Grille()->SelectionnerChamp("TVA_CODE", true);
  EXPECT_FALSE(Fenetre->Logique().CodeTVAF9);
  // A supplier line takes no VAT code: the command is off and F9 opens nothing.
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  QMenu* menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  for (QAction* a : menu->actions())
    if (a->text() == "Code TVA...") EXPECT_FALSE(a->isEnabled());
  {
    test::TVeilleModale veille;
    QTest::keyClick(Grille(), Qt::Key_F9);
    QApplication::processEvents();
    EXPECT_FALSE(veille.Vue());
  }
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
  KELModal::DefinirExecuteur(nullptr);
}

// The journal box left with Tab: an unknown code is refused and the box emptied; a known one is taken with its last
// period proposed.
TEST_F(FenetreSaisieGrille, JournalQuitteAuClavier) {
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024 WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  Fenetre->EditJournal->setFocus();
  QTest::keyClicks(Fenetre->EditJournal, "ZZ");
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Tab);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Code journal incorrect !"});
  EXPECT_EQ(Fenetre->EditJournal->text(), "");
  EXPECT_EQ(Focus(), Fenetre->EditJournal);
  QTest::keyClicks(Fenetre->EditJournal, "AC");
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Tab);
  EXPECT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_NE(Focus(), Fenetre->EditJournal);
  EXPECT_EQ(Fenetre->LabelJournal->text().toStdString().rfind("AC", 0), 0u) << Fenetre->LabelJournal->text().toStdString();
  EXPECT_EQ(Fenetre->ComboBoxMois->currentIndex(), 2);
  // "...": the chooser lists the journals; the one chosen is taken as if typed.
  Fenetre->EditJournal->clear();
  InstallerExecuteurModalQt();
  std::string titre;
  test::QuandModal([&titre](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr);
    titre = choix->windowTitle().toStdString();
    choix->BitBtnOK->click();
  });
  Fenetre->XPBitBtnChoixJnl->click();
  EXPECT_EQ(titre, "Sélection d'un journal");
  EXPECT_EQ(Fenetre->EditJournal->text(), "AC");
  EXPECT_EQ(Fenetre->focusWidget(), Fenetre->ComboBoxMois);
}

// The journal box left empty closes the sheet: the caption names the dossier alone, the journal label and both period
// lists are emptied and "N+1" is hidden. The journal typed again takes back its caption and proposes its last period,
// which loads as before; another journal with no last period leaves both lists empty.
TEST_F(FenetreSaisieGrille, JournalVideRendLaLegendeDuDossier) {
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024 WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  const TReglagesSaisieGrille r = TReglagesSaisieGrille::LireDossier();
  const std::string dossier = r.DossierRep + " " + r.NomDossier + " - Exercice du " + DateToStr(r.DebutExercice) +
                              " au " + DateToStr(r.FinExercice);
  const auto titre = [this] { return Fenetre->windowTitle().toStdString(); };
  // Opened, the form says what it is.
  EXPECT_EQ(titre(), "Saisie d'écriture - " + dossier);
  Fenetre->EditJournal->setFocus();
  OuvrirMois();
  ASSERT_TRUE(Feuille().Active());
  EXPECT_EQ(titre(), "Saisie en mode pièce - " + dossier);
  // A month of the next exercise shows "N+1".
  Fenetre->ComboBoxMois->setEditText("01");
  Fenetre->ComboBoxAnnee->setEditText("2025");
  EXPECT_FALSE(Fenetre->LabelNP1->isHidden());

  Fenetre->EditJournal->setFocus();
  Fenetre->EditJournal->clear();
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Tab);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_FALSE(Feuille().Active());
  EXPECT_EQ(Fenetre->Logique().Journal(), "");
  EXPECT_EQ(titre(), dossier);
  EXPECT_EQ(Fenetre->LabelJournal->text(), "");
  for (QComboBox* c : {Fenetre->ComboBoxMois, Fenetre->ComboBoxAnnee}) {
    EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    EXPECT_EQ(c->currentText(), "") << c->objectName().toStdString();
  }
  EXPECT_EQ(Fenetre->ComboBoxMois->count(), 12);
  EXPECT_TRUE(Fenetre->LabelNP1->isHidden());
  EXPECT_FALSE(Fenetre->Logique().SaisieNP1());

  Fenetre->EditJournal->setFocus();
  QTest::keyClicks(Fenetre->EditJournal, "AC");
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
  EXPECT_EQ(Focus(), Fenetre->ComboBoxMois);
  EXPECT_EQ(titre(), "Saisie en mode pièce - " + dossier);
  EXPECT_EQ(Fenetre->LabelJournal->text().toStdString().rfind("AC", 0), 0u) << Fenetre->LabelJournal->text().toStdString();
  EXPECT_EQ(Fenetre->ComboBoxMois->currentText(), "03");
  EXPECT_EQ(Fenetre->ComboBoxAnnee->currentText(), "2024");
  Fenetre->ComboBoxAnnee->setFocus();
  QTest::keyClick(Fenetre->ComboBoxAnnee, Qt::Key_Return);
  EXPECT_TRUE(Feuille().Active());
  EXPECT_EQ(Fenetre->Logique().Mois(), 3);
  // A journal with no last period is not offered the period of the one left.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_QTE, JNL_RAZ_LIB, "
      "JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES ('VE', 'Ventes', 2, 'P', 'N', 'N', 'O', 'O', 'N', 'N')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  Fenetre->EditJournal->setFocus();
  Fenetre->EditJournal->clear();
  QTest::keyClicks(Fenetre->EditJournal, "VE");
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
  EXPECT_EQ(Fenetre->Logique().Journal(), "VE");
  EXPECT_FALSE(Feuille().Active());
  for (QComboBox* c : {Fenetre->ComboBoxMois, Fenetre->ComboBoxAnnee}) {
    EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    EXPECT_EQ(c->currentText(), "") << c->objectName().toStdString();
  }
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// The journal box entered empty, or Down in it, opens the list of the journals with their last period; Down and
// Up walk it writing the code, Enter takes the journal highlighted and moves to the month; a code typed narrows the list, one that no
// journal begins with shows none and is refused as before; a journal added meanwhile is listed at the next entry.
TEST_F(FenetreSaisieGrille, ListeDesJournauxSousLaToucheBas) {
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024 WHERE JNL_CODE = 'AC'");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_QTE, JNL_RAZ_LIB, "
      "JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES ('BQ', 'Banque', 3, 'B', 'N', 'N', 'O', 'O', 'N', 'N')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  TEditListe* edit = Fenetre->EditJournal;
  QListWidget* liste = edit->ListBox();
  // The empty box entered shows the list at once.
  Fenetre->ComboBoxMois->setFocus();
  edit->setFocus();
  ASSERT_TRUE(liste->isVisible());
  ASSERT_EQ(liste->count(), 2);
  EXPECT_NE(liste->item(0)->text().indexOf("Achats (03/2024)"), -1) << liste->item(0)->text().toStdString();
  EXPECT_NE(liste->item(1)->text().indexOf("Banque"), -1) << liste->item(1)->text().toStdString();
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text(), "BQ");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "AC");
  QTest::keyClick(edit, Qt::Key_Down);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(liste->isVisible());
  EXPECT_EQ(Focus(), Fenetre->ComboBoxMois);
  EXPECT_EQ(Fenetre->Logique().Journal(), "BQ");
  EXPECT_EQ(Fenetre->LabelJournal->text().toStdString().rfind("BQ", 0), 0u) << Fenetre->LabelJournal->text().toStdString();
  // The journal table stands on it, for the frequent accounts the abbreviations window shows.
  EXPECT_EQ(Compta().TableJOURNAL()->FieldByName("JNL_CODE").AsString(), "BQ");

  // A journal in the box: Down opens the whole list, Enter at once takes its first journal, with its last period.
  edit->setFocus();
  EXPECT_FALSE(liste->isVisible());
  QTest::keyClick(edit, Qt::Key_Down);
  ASSERT_TRUE(liste->isVisible());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Fenetre->Logique().Journal(), "AC");
  EXPECT_EQ(Focus(), Fenetre->ComboBoxMois);
  EXPECT_EQ(Fenetre->ComboBoxMois->currentIndex(), 2);
  EXPECT_EQ(Compta().TableJOURNAL()->FieldByName("JNL_CODE").AsString(), "AC");

  // Typed: "B" lists the bank journal alone; "Z" lists nothing and is refused on Enter.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('BQ2', 'Banque deux', 3, 'B')");
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "B");
  ASSERT_TRUE(liste->isVisible());
  EXPECT_EQ(liste->count(), 2);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, "Z");
  EXPECT_FALSE(liste->isVisible());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Code journal incorrect !"});
  EXPECT_EQ(Focus(), edit);
  EXPECT_TRUE(Fenetre->Logique().Journal().empty());
}

// The journal master stands in for the user creating a journal there.
class TMaitreJournaux : public TFenetresSaisieAbsentes {
public:
  void AfficherJournal(const std::string& JnlCode) override {
    Ouverts.push_back(JnlCode);
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, "
                                       "JNL_QTE, JNL_RAZ_LIB, JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES "
                                       "('VT', 'Ventes', 2, 'P', 'N', 'N', 'O', 'O', 'N', 'N')");
  }
  std::vector<std::string> Ouverts;
};

// A journal created from "Journaux" (right "CJNX") is in the box's list at its next entry and taken by Enter.
TEST_F(FenetreSaisieGrille, JournalCreeDepuisLaGestionDesJournaux) {
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CJNX')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  auto maitre = std::make_shared<TMaitreJournaux>();
  DefinirFenetresSaisie(maitre);
  RouvrirAvecCorrection();
  ASSERT_TRUE(Fenetre->BitBtnJournaux->isEnabled());
  Fenetre->ComboBoxMois->setFocus();
  Fenetre->BitBtnJournaux->click();
  EXPECT_EQ(maitre->Ouverts, std::vector<std::string>{""});
  Fenetre->EditJournal->setFocus();
  QListWidget* liste = Fenetre->EditJournal->ListBox();
  ASSERT_TRUE(liste->isVisible());
  ASSERT_EQ(liste->count(), 2);
  EXPECT_NE(liste->item(1)->text().indexOf("Ventes"), -1) << liste->item(1)->text().toStdString();
  QTest::keyClicks(Fenetre->EditJournal, "VT");
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
  EXPECT_EQ(Fenetre->Logique().Journal(), "VT");
  EXPECT_EQ(Focus(), Fenetre->ComboBoxMois);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// The search results' buttons walk the results and follow their place.
TEST_F(FenetreSaisieGrille, BoutonsDesResultatsDeRecherche) {
  OuvrirMois();
  Ligne("606100", "100", "");
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Asterisk);
  const std::vector<std::string> codes = Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE ORDER BY LE_ORDRE");
  ASSERT_EQ(codes.size(), 2u);
  Fenetre->Logique().AnnulerLigne();
  Fenetre->Logique().LstRecherche = {std::stoi(codes[0]), std::stoi(codes[1])};
  Fenetre->Logique().AfficherResultatRecherche(0);
  EXPECT_EQ(Fenetre->LabelResultatRecherche->text(), "1/2");
  EXPECT_FALSE(Fenetre->BtnResultatPrecedent->isEnabled());
  ASSERT_TRUE(Fenetre->BtnResultatSuivant->isEnabled());
  QTest::mouseClick(Fenetre->BtnResultatSuivant, Qt::LeftButton);
  EXPECT_EQ(Fenetre->LabelResultatRecherche->text(), "2/2");
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "F001");
  EXPECT_TRUE(Fenetre->BtnResultatPrecedent->isEnabled());
  EXPECT_FALSE(Fenetre->BtnResultatSuivant->isEnabled());
}

// Counterpart rule "O": after the first line the counterpart goes in with the entry; a new entry's row follows.
TEST_F(FenetreSaisieGrille, ContrepartieAutomatiqueAuClavier) {
  Sql("UPDATE JOURNAL SET JNL_CONTR_AUTO = 'O', JNL_CF0 = 'F001' WHERE JNL_CODE = 'AC'");
  OuvrirMois();
  Ligne("606100", "100", "");
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA13", "F001|0|100|FA13"}));
  EXPECT_EQ(Feuille().State(), dsInsert);
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "");
  EXPECT_EQ(Feuille().FieldByName("LE_PIECE").AsString(), "FA14");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

TEST_F(FenetreSaisieGrille, ClavierDeLaGrille) {
  // A stored entry of the month comes first in the sheet.
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "AC", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(2, "FA10", "", "x", Currency::DepuisEntier(9), Currency(), "606100", "", 1.0, 0, 'R',
                            Currency(), "", "", "", false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(2, "FA10", "", "x", Currency(), Currency::DepuisEntier(9), "F001", "", 1.0, 0, 'R',
                            Currency(), "", "", "", false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  OuvrirMois();
  ASSERT_EQ(Feuille().RecordCount(), 2);  // the row being typed is not counted yet
  Ligne("606100", "50", "");
  // Escape abandons the new row; Insert starts one again.
  QTest::keyClick(Grille(), Qt::Key_Escape);
  EXPECT_EQ(Feuille().State(), dsBrowse);
  QTest::keyClick(Grille(), Qt::Key_Insert);
  EXPECT_EQ(Feuille().State(), dsInsert);
  QTest::keyClick(Grille(), Qt::Key_Escape);
  // Up into the stored entry: refused while the new entry is not balanced, the grid stays on it.
  Reponses->Messages.clear();
  Feuille().Last();
  QTest::keyClick(Grille(), Qt::Key_Up);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous devez équilibrer l'écriture en cours avant de continuer !"});
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "606100");
  EXPECT_EQ(Feuille().FieldByName("LE_DEB_ORG").AsCurrency(), Currency::DepuisEntier(50));
  // "+" on the unbalanced entry starts nothing.
  Reponses->Messages.clear();
  QTest::keyClick(Grille(), Qt::Key_Plus);
  EXPECT_EQ(Feuille().State(), dsBrowse);
  EXPECT_EQ(Feuille().RecordCount(), 3);
  // Ctrl+Del deletes the only line: nothing stays stored.
  Reponses->Reponse = mrYes;
  QTest::keyClick(Grille(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Etes-vous sûr de vouloir supprimer cette ligne d'écriture ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Feuille().RecordCount(), 2);
  // Now balanced: "+" appends the first row of a new entry.
  QTest::keyClick(Grille(), Qt::Key_Plus);
  EXPECT_EQ(Feuille().State(), dsInsert);
  EXPECT_EQ(Feuille().FieldByName("ECR_CODE").AsInteger(), -1);
  // "05" typed in the day is written and moves on; "5" alone stays in the cell.
  Grille()->SelectionnerChamp("LE_JOUR", true);
  QTest::keyClicks(Grille(), "0");
  QTest::keyClicks(Focus(), "5");
  EXPECT_EQ(Feuille().FieldByName("LE_JOUR").AsInteger(), 5);
  EXPECT_EQ(Grille()->currentIndex().column(), Grille()->ChercherColonneParChamp("LE_PIECE"));
  Grille()->SelectionnerChamp("LE_JOUR", true);
  QTest::keyClicks(Grille(), "7");
  EXPECT_EQ(Grille()->currentIndex().column(), Grille()->ChercherColonneParChamp("LE_JOUR"));
  QTest::keyClick(Focus(), Qt::Key_Escape);
}

// In "Saisie au Km" the period columns are editable; a line inserted into a stored entry keeps the entry's period:
// Enter on its day passes the month and the year by.
TEST_F(FenetreSaisieGrille, JourDUneLigneInsereeSansLaPeriode) {
  Sql("UPDATE JOURNAL SET JNL_PAR_SAISIE = 'JNL_CODE;LE_JOUR;ECR_MOIS;ECR_ANNEE;LE_PIECE;CPT_CODE;LE_LIB;LE_DEB_ORG;"
      "LE_CRE_ORG' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "AC", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  for (const auto& [compte, deb, cre] : {std::tuple{"606100", 100.0, 0.0}, std::tuple{"F001", 0.0, 100.0}})
    ASSERT_EQ(g._AjouterLigne(2, "FA10", "", "x", Currency::DepuisDouble(deb), Currency::DepuisDouble(cre), compte, "",
                              1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  ASSERT_NO_FATAL_FAILURE(RouvrirAvecCorrection());
  OuvrirMois();
  Fenetre->CheckBoxKm->click();
  ASSERT_TRUE(Fenetre->CheckBoxKm->isChecked());
  ASSERT_FALSE(Grille()->ColonneLectureSeule(Grille()->ChercherColonneParChamp("ECR_MOIS")));
  Fenetre->Logique().AnnulerLigne();
  ASSERT_TRUE(Feuille().Locate("CPT_CODE", {Variant(std::string("F001"))}, 0));
  QTest::keyClick(Grille(), Qt::Key_Insert);
  ASSERT_EQ(Feuille().State(), dsInsert);
  ASSERT_EQ(Feuille().FieldByName("ECR_CODE").AsInteger(), g.GetEcriture().ECR_CODE);
  Grille()->SelectionnerChamp("LE_JOUR", true);
  Taper("5");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(ColonneCourante(), "LE_PIECE");
}

// Insert on a stored entry's second line: the line keyed there takes its place, the next row follows the
// unbalanced entry in place, and the balancing line stores it.
TEST_F(FenetreSaisieGrille, InsertionDansUneEcritureStockee) {
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "AC", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  for (const auto& [compte, deb, cre] : {std::tuple{"606100", 100.0, 0.0}, std::tuple{"F001", 0.0, 100.0}})
    ASSERT_EQ(g._AjouterLigne(2, "FA10", "", "x", Currency::DepuisDouble(deb), Currency::DepuisDouble(cre), compte, "",
                              1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  // A collaborator with the right to correct entries.
  ASSERT_NO_FATAL_FAILURE(RouvrirAvecCorrection());
  OuvrirMois();
  Fenetre->Logique().AnnulerLigne();
  Feuille().First();
  Feuille().Next();
  ASSERT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "F001");
  QTest::keyClick(Grille(), Qt::Key_Insert);
  ASSERT_EQ(Feuille().State(), dsInsert);
  EXPECT_EQ(Feuille().FieldByName("LE_ORDRE").AsInteger(), 1);
  Ligne("445660", "20", "");
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA10", "445660|20|0|FA10", "F001|0|100|FA10"}));
  // The next row belongs to the entry; no warning on the way.
  EXPECT_EQ(Feuille().State(), dsInsert);
  EXPECT_EQ(Feuille().FieldByName("ECR_CODE").AsInteger(), g.GetEcriture().ECR_CODE);
  Ligne("F001", "", "20");
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA10", "445660|20|0|FA10", "F001|0|100|FA10",
                                                   "F001|0|20|FA10"}));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

TEST_F(FenetreSaisieGrille, FermetureDUneEcritureDesequilibree) {
  OuvrirMois();
  Ligne("606100", "80", "");
  Reponses->Reponse = mrYes;
  EXPECT_TRUE(Fenetre->close());
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|80|0|FA13", "471|0|80|********"}));
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"FA13"});
}

// A dossier opened out of balance: leaving the grid starts the balance's check against the entries, as every
// entry module's closing does.
TEST_F(FenetreSaisieGrille, FermetureLanceLeControleDeLaBalance) {
  Compta().DesequilibreBalanceOuverture = true;
  EXPECT_TRUE(Fenetre->close());
  EXPECT_TRUE(KELControleBalanceGL::ControleEnCours());
  KELControleBalanceGL::AttendreControle();
  Compta().DesequilibreBalanceOuverture = false;
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

// The balancing account goes through the entry account check: one the chart lacks is not posted as typed.
TEST_F(FenetreSaisieGrille, FermetureDesequilibreeSansLeCompteDAttente) {
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = '471'");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  OuvrirMois();
  Ligne("606100", "80", "");
  Reponses->Reponse = mrYes;
  Reponses->Messages.clear();
  EXPECT_FALSE(Fenetre->close());
  ASSERT_EQ(Reponses->Messages.size(), 1u) << ::testing::PrintToString(Reponses->Messages);
  EXPECT_EQ(Reponses->Messages.front().rfind("L'écriture doit être équilibrée pour pouvoir quitter la saisie !", 0), 0u);
  EXPECT_EQ(Stockees(), std::vector<std::string>{"606100|80|0|FA13"});
  EXPECT_NE(Feuille().State(), dsInsert);
}

// Escape in the header: in the month box the close check runs and the journal box takes the focus; in the journal
// box the form closes with its closing steps, the journal keeping the last piece used.
TEST_F(FenetreSaisieGrille, EchapDansLEnTete) {
  OuvrirMois();
  Ligne("606100", "30", "");
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Asterisk);
  ASSERT_EQ(Stockees(), (std::vector<std::string>{"606100|30|0|FA13", "F001|0|30|FA13"}));
  Fenetre->ComboBoxMois->setFocus();
  QTest::keyClick(Fenetre->ComboBoxMois, Qt::Key_Escape);
  EXPECT_TRUE(Fenetre->isVisible());
  EXPECT_EQ(Focus(), Fenetre->EditJournal);
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Escape);
  EXPECT_FALSE(Fenetre->isVisible());
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"FA13"});
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  OuvrirMois();
  EXPECT_EQ(Feuille().FieldByName("LE_PIECE").AsString(), "FA14");
  // The dialog's own rejection closes it the same way.
  Ligne("606100", "10", "");
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Asterisk);
  Fenetre->reject();
  EXPECT_FALSE(Fenetre->isVisible());
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"FA14"});
}

// A supplier with an entry mask says so beside the simple entry's button, until the account column is entered again
// or the simple entry has run.
TEST_F(FenetreSaisieGrille, MasqueDuCompteJusquALaSaisieSimple) {
  int appels = 0;
  DefinirSaisieSimpleSaisie([&appels](const TSaisieEcrStandard::TEnteteSaisieSimple&) {
    ++appels;
    return std::string("AC");
  });
  Sql("UPDATE COMPTE SET CPT_ECR_TYPE = '#00001' WHERE CPT_CODE = 'F001'");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  Fenetre->Logique().Fermer();
  Fenetre.reset();
  OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  OuvrirMois();
  const auto compte = [this](const char* Compte) {
    Grille()->SelectionnerChamp("CPT_CODE", true);
    Taper(Compte);
    QTest::keyClick(Focus(), Qt::Key_Return);
  };
  compte("F001");
  EXPECT_TRUE(Fenetre->LabelMasque->isVisible());
  EXPECT_EQ(Fenetre->LabelMasque->text().toStdString(),
            "Le compte \"F001\" possède un masque de saisie, vous pouvez appeler la saisie simplifiée.");
  Grille()->SelectionnerChamp("CPT_CODE", true);
  EXPECT_FALSE(Fenetre->LabelMasque->isVisible());
  compte("606100");
  EXPECT_FALSE(Fenetre->LabelMasque->isVisible());
  compte("F001");
  ASSERT_TRUE(Fenetre->LabelMasque->isVisible());
  // The row given up, the simple entry may run.
  QTest::keyClick(Grille(), Qt::Key_Escape);
  ASSERT_TRUE(Fenetre->LabelMasque->isVisible());
  ASSERT_TRUE(Fenetre->XPBitBtnSaisieSimple->isEnabled());
  Fenetre->XPBitBtnSaisieSimple->click();
  EXPECT_EQ(appels, 1);
  EXPECT_FALSE(Fenetre->LabelMasque->isVisible());
  DefinirSaisieSimpleSaisie(nullptr);
}

// Beside the revision window: the form subscribes its refresh to the ledger windows while it shows; a stored entry
// has the ledger windows of its accounts refreshed; a notice reloads the month with what another window stored,
// but leaves an unbalanced entry being typed as it is; the closing takes the subscription off.
TEST_F(FenetreSaisieGrille, LesFenetresDuGrandLivreSuiventLaSaisie) {
  std::vector<std::string> abonnes, desabonnes;
  std::vector<std::vector<std::string>> rafraichis;
  std::function<void()> notice;
  TServicesGrandLivreRevision s;
  s.RafraichirMultiFenetrage = [&](const std::vector<std::string>& C) { rafraichis.push_back(C); };
  s.AbonnerMultiFenetrage = [&](const std::string& Code, std::function<void()> R) {
    abonnes.push_back(Code);
    notice = std::move(R);
    return true;
  };
  s.DesabonnerMultiFenetrage = [&](const std::string& Code) { desabonnes.push_back(Code); };
  DefinirGrandLivreRevision(s);
  struct TRetour {
    ~TRetour() { DefinirGrandLivreRevision({}); }
  } retour;
  Fenetre->Logique().Fermer();
  Fenetre.reset();
  OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  EXPECT_EQ(abonnes, std::vector<std::string>{"FormSaisieEcrGrille"});
  ASSERT_TRUE(notice);

  OuvrirMois();
  Ligne("606100", "100", "");
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Asterisk);
  ASSERT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA13", "F001|0|100|FA13"}));
  EXPECT_EQ(rafraichis, (std::vector<std::vector<std::string>>{{"606100", "F001"}}));
  EXPECT_TRUE(Fenetre->Logique().ListeCptModif.empty());

  // An unbalanced entry being typed: a notice reloads nothing and its line stays.
  Ligne("606100", "40", "");
  ASSERT_EQ(Fenetre->Logique().Generateur().GetNbLignes(), 1);
  const int avant = Feuille().RecordCount();
  ASSERT_NE(StockerAchat(8), 0);
  notice();
  EXPECT_EQ(Fenetre->Logique().Generateur().GetNbLignes(), 1);
  EXPECT_EQ(Feuille().RecordCount(), avant);
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Asterisk);
  EXPECT_EQ(rafraichis.size(), 2u);
  // Stored from a ledger window: a notice shows it with the rest of the month.
  ASSERT_NE(StockerAchat(7), 0);
  notice();
  EXPECT_EQ(Feuille().RecordCount(), 8);
  EXPECT_TRUE(Fenetre->close());
  EXPECT_EQ(desabonnes, std::vector<std::string>{"FormSaisieEcrGrille"});
}

// Docked, entering the grid sets the account editor's incremental search from the journal's JNL_RECH_CPT: "O"
// on, "D" the dossier's PAR_RECH_CPT, anything else off; on, it searches by label with its list.
TEST_F(FenetreSaisieGrille, RechercheDeCompteDeLaFenetreAncree) {
  const struct {
    const char* Journal;
    bool Dossier, Incrementale;
  } cas[] = {{"O", false, true}, {"N", true, false}, {"D", true, true}, {"D", false, false}};
  for (const auto& c : cas) {
    Sql(Format("UPDATE JOURNAL SET JNL_RECH_CPT = '%s' WHERE JNL_CODE = 'AC'", c.Journal));
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
    Sql("DELETE FROM PARAMETRE");
    Sql(std::string("INSERT INTO PARAMETRE (PAR_RECH_CPT) VALUES (") + (c.Dossier ? "TRUE" : "FALSE") + ")");
    Fenetre->Logique().Fermer();
    Fenetre.reset();
    OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
    // The account search of the firm's default, the other way round, until the grid is entered.
    Grille()->EditCompte()->SetRechercheInc(!c.Incrementale);
    Grille()->EditCompte()->SetRechercheParLib(false);
    OuvrirMois();
    ASSERT_EQ(Focus(), Grille());
    TEditCompte* e = Grille()->EditCompte();
    EXPECT_EQ(e->RechercheInc(), c.Incrementale) << c.Journal << c.Dossier;
    EXPECT_EQ(e->RechercheParLib(), c.Incrementale) << c.Journal << c.Dossier;
    if (c.Incrementale) EXPECT_TRUE(e->AffListeDeroulante());
  }
}

// The journal's own layout orders the grid; "Saisie au Km" shows the journal column, editable, and sorts by
// creation; "M&ois" hides the period columns and reloads the month; the options come back at the next opening,
// a sort index beyond the list as "Date". The VAT editor lists the codes of the dossier.
TEST_F(FenetreSaisieGrille, ColonnesEtOptionsDAffichage) {
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'O', JNL_PAR_SAISIE = "
      "'JNL_CODE;LE_JOUR;ECR_MOIS;ECR_ANNEE;LE_PIECE;CPT_CODE;TVA_CODE;LE_LIB;LE_DEB_ORG;LE_CRE_ORG;LE_REGL' "
      "WHERE JNL_CODE = 'AC'");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES ('T20', 'Normal', 20)");
  KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableTVA()});
  auto visibles = [&] {
    std::vector<std::string> r;
    for (const TColumn& c : Grille()->Modele()->ColonnesAffichees()) r.push_back(c.FieldName);
    return r;
  };
  EXPECT_FALSE(Fenetre->CheckBoxMois->isChecked());
  EXPECT_EQ(Fenetre->ComboBoxOrdreTri->currentText().toStdString(), "Date");
  OuvrirMois();
  using L = std::vector<std::string>;
  EXPECT_EQ(visibles(), (L{"LE_JOUR", "ECR_MOIS", "ECR_ANNEE", "LE_PIECE", "CPT_CODE", "TVA_CODE", "LE_LIB",
                           "LE_DEB_ORG", "LE_CRE_ORG", "LE_REGL"}));
  // The columns' titles.
  std::vector<std::string> titres;
  for (int i = 0; i < Grille()->Modele()->columnCount(); ++i)
    titres.push_back(Grille()->Modele()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
  EXPECT_EQ(titres, (L{"Jour", "Mois", "Année", "Pièce", "Compte", "Code TVA", "Libellé", "Débit", "Crédit", "R."}));
  EXPECT_FALSE(Fenetre->LabelMonnaieFixe->isVisibleTo(Fenetre.get()));
  EXPECT_TRUE(Grille()->ColonneLectureSeule(Grille()->ChercherColonneParChamp("ECR_MOIS")));
  // The VAT editor's list.
  Grille()->SelectionnerChamp("TVA_CODE", true);
  Grille()->AfficherEdit(Qt::Key_Return);
  EXPECT_EQ(Grille()->EditListe()->ListeCode(), L{"T20"});
  Grille()->MasquerEdit(Qt::Key_Escape, false);

  Fenetre->CheckBoxKm->click();
  ASSERT_TRUE(Fenetre->CheckBoxKm->isChecked());
  EXPECT_EQ(visibles().front(), "JNL_CODE");
  EXPECT_FALSE(Grille()->ColonneLectureSeule(Grille()->ChercherColonneParChamp("JNL_CODE")));
  EXPECT_FALSE(Grille()->ColonneLectureSeule(Grille()->ChercherColonneParChamp("ECR_MOIS")));
  EXPECT_EQ(Fenetre->ComboBoxOrdreTri->currentText().toStdString(), QString::fromUtf8("Création").toStdString());
  EXPECT_FALSE(Fenetre->ComboBoxOrdreTri->isEnabled());
  Fenetre->CheckBoxKm->click();
  Fenetre->CheckBoxMois->click();
  ASSERT_TRUE(Fenetre->CheckBoxMois->isChecked());
  EXPECT_TRUE(Fenetre->Logique().LimiterAuMois);
  EXPECT_EQ(visibles(), (L{"LE_JOUR", "LE_PIECE", "CPT_CODE", "TVA_CODE", "LE_LIB", "LE_DEB_ORG", "LE_CRE_ORG",
                           "LE_REGL"}));
  EXPECT_TRUE(Feuille().Active());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});

  // Closed and opened again: "M&ois" kept; a sort index beyond the list gives "Date".
  EXPECT_TRUE(Fenetre->close());
  Fenetre.reset();
  auto autre = std::make_unique<TFormSaisieEcrGrille>(nullptr, std::make_unique<TGenererEcriture>(),
                                                       TReglagesSaisieGrille::LireDossier());
  autre->SetFenetreAncree(true);
  autre->AfficherFeuille();
  EXPECT_TRUE(autre->CheckBoxMois->isChecked());
  EXPECT_FALSE(autre->CheckBoxKm->isChecked());
  autre->close();
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\ZOZIvedid\\SaisieEcritureGrille",
                      "OrdreTri", "7");
  Fenetre = std::make_unique<TFormSaisieEcrGrille>(nullptr, std::make_unique<TGenererEcriture>(),
                                                   TReglagesSaisieGrille::LireDossier());
  Fenetre->SetFenetreAncree(true);
  Fenetre->AfficherFeuille();
  EXPECT_EQ(Fenetre->ComboBoxOrdreTri->currentText().toStdString(), "Date");
  EXPECT_EQ(Fenetre->Logique().OrdreTri, otgDate);
}

// Docked, the form is shown in place under the module header; standing alone it has "&Fermer" and the caller
// waits until it is closed. The journal management follows the right "CJNX"; a journal proposed by the caller is
// taken as if typed.
TEST_F(FenetreSaisieGrille, AncrageEtDroitDesJournaux) {
  Fenetre->Logique().Fermer();
  Fenetre.reset();
  InstallerExecuteurModalQt();
  const struct {
    bool Ancree, Jnx;
  } cas[] = {{true, true}, {false, false}, {false, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(Format("ancree %d, CJNX %d", c.Ancree ? 1 : 0, c.Jnx ? 1 : 0));
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CJNX'", "DB_C_COMMUN");
    if (c.Jnx) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CJNX')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    TFormSaisieEcrGrille f(nullptr, std::make_unique<TGenererEcriture>(), TReglagesSaisieGrille::LireDossier());
    f.SetFenetreAncree(c.Ancree);
    f.SetJournal("AC");
    bool modale = false, fermer = false, entete = true;
    if (!c.Ancree)
      test::QuandModal([&](QWidget* w) {
        modale = w == &f && f.isVisible();
        fermer = f.BtnFermer->isVisible();
        entete = f.LabelModule->isVisible();
        f.BtnFermer->click();
      });
    EXPECT_TRUE(f.AfficherFeuille());
    EXPECT_EQ(f.LabelJournal->text().toStdString().rfind("AC", 0), 0u) << f.LabelJournal->text().toStdString();
    EXPECT_EQ(f.BitBtnJournaux->isEnabled(), c.Jnx);
    if (c.Ancree) {
      EXPECT_TRUE(f.isVisible());
      EXPECT_FALSE(f.BtnFermer->isVisible());
      EXPECT_TRUE(f.LabelModule->isVisible());
      EXPECT_EQ(f.LabelModule->text().toStdString(), "Saisie comptable");
      EXPECT_TRUE(f.close());
    } else {
      EXPECT_TRUE(modale);
      EXPECT_TRUE(fermer);
      EXPECT_FALSE(entete);
      EXPECT_FALSE(f.isVisible());
    }
    f.Logique().Fermer();
  }
  KELModal::DefinirExecuteur(nullptr);
}

// Opened by another window on a stored entry's second line: the header shows its journal and period, the grid has
// the focus on that line and the entry is the generator's; an entry the dossier does not hold is said so.
TEST_F(FenetreSaisieGrille, OuvertureSurUneEcriture) {
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "AC", false, "REF", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  for (const auto& [compte, deb, cre] : {std::tuple{"606100", 70.0, 0.0}, std::tuple{"F001", 0.0, 70.0}})
    ASSERT_EQ(g._AjouterLigne(12, "FA20", "", "Libellé", Currency::DepuisDouble(deb), Currency::DepuisDouble(cre),
                              compte, "", 1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  const int32_t e = g.GetEcriture().ECR_CODE;
  const int32_t le = std::stoi(Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_ORDRE = 1", e))[0]);
  EXPECT_TRUE(Fenetre->AfficherFeuille(e, le));
  EXPECT_EQ(Fenetre->EditJournal->text().toStdString(), "AC");
  EXPECT_EQ(Fenetre->ComboBoxMois->currentText().toStdString(), "03");
  EXPECT_EQ(Fenetre->ComboBoxAnnee->currentText().toStdString(), "2024");
  EXPECT_EQ(Focus(), Grille());
  EXPECT_EQ(Feuille().FieldByName("LE_CODE").AsInteger(), le);
  EXPECT_EQ(Fenetre->Logique().Generateur().GetNbLignes(), 2);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
  EXPECT_FALSE(Fenetre->LabelEcritureEnCours->isVisibleTo(Fenetre.get()));
  // Held by another session: its holder is told on the form.
  Fenetre->Logique().Fermer();
  Sql(Format("UPDATE ECRITURE SET ECR_ENCOURS = 'AUTRE' WHERE ECR_CODE = %d", e));
  EXPECT_TRUE(Fenetre->AfficherFeuille(e, le));
  EXPECT_TRUE(Fenetre->LabelEcritureEnCours->isVisibleTo(Fenetre.get()));
  EXPECT_EQ(Fenetre->LabelEcritureEnCours->text().toStdString(), "L'écriture est déjà en cours de modification par AUTRE");
  Sql(Format("UPDATE ECRITURE SET ECR_ENCOURS = NULL WHERE ECR_CODE = %d", e));

  EXPECT_TRUE(Fenetre->AfficherFeuille(987654, -1));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Ecriture 987654 introuvable !"});
  EXPECT_EQ(Focus(), Fenetre->EditJournal);
}

// A digit opening the label is the firm's abbreviation; a digit without one is typed; the account's title comes
// into the row with the account; the label cell shows its hint.
TEST_F(FenetreSaisieGrille, AbreviationsEtTitreDuCompte) {
  TKELTable& cab = *Compta().TableCABINET_PARAMETRE();
  cab.Edit();
  cab.FieldByName("CAB_LA3").SetAsString("Règlement ");
  cab.FieldByName("CAB_LA4").SetAsString("");
  cab.Post();
  OuvrirMois();
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Feuille().FieldByName("CPT_LIB").AsString(), "Fournitures");
  Grille()->SelectionnerChamp("LE_LIB", true);
  QTest::keyClick(Grille(), Qt::Key_Right);
  QTest::keyClick(Grille(), Qt::Key_Left);
  EXPECT_EQ(Grille()->toolTip().toStdString().rfind("* en début ou fin de libellé", 0), 0u);
  Taper("3Dupont");
  auto* edit = qobject_cast<QLineEdit*>(Focus());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().toStdString(), "Règlement Dupont");
  edit->clear();
  QTest::keyClicks(edit, "4x");
  EXPECT_EQ(edit->text().toStdString(), "4x");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Feuille().FieldByName("LE_LIB").AsString(), "4x");
  // A label ending in "*" takes the account's title: the line is stored with it.
  Grille()->SelectionnerChamp("LE_LIB", true);
  Taper("Achat *");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_DEB_ORG", true);
  Taper("10");
  QTest::keyClick(Focus(), Qt::Key_Return);
  QTest::keyClick(Grille(), Qt::Key_Return);
  EXPECT_EQ(Lignes("SELECT LE_LIB FROM LIGNE_ECRITURE"), std::vector<std::string>{"Achat Fournitures"});
}

// The abbreviations window's double: shown or not, over which form.
class TAbregesGrille : public IAbregesSaisie {
public:
  bool Visible() const override { return FVisible; }
  void Afficher(QWidget* Form) override {
    FVisible = true;
    Sur = Form;
  }
  void Masquer() override { FVisible = false; }
  bool FVisible = false;
  QWidget* Sur = nullptr;
};

// "&Abrév." and F5 show and hide the abbreviations window; the form closed hides it and remembers it: shown at the
// next opening when it was left shown, not when it was left hidden.
TEST_F(FenetreSaisieGrille, FenetreDesAbreviationsRetrouveeALOuverture) {
  auto abreges = std::make_shared<TAbregesGrille>();
  DefinirAbregesSaisie(abreges);
  struct TRetirer {
    ~TRetirer() { DefinirAbregesSaisie(nullptr); }
  } retirer;
  const auto rouvrir = [this] {
    EXPECT_TRUE(Fenetre->close());
    Fenetre.reset();
    OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  };
  rouvrir();
  EXPECT_FALSE(abreges->Visible());
  ASSERT_TRUE(Fenetre->BitBtnAbrev->isEnabled());
  QTest::mouseClick(Fenetre->BitBtnAbrev, Qt::LeftButton);
  EXPECT_TRUE(abreges->Visible());
  rouvrir();
  EXPECT_TRUE(abreges->Visible());
  EXPECT_EQ(abreges->Sur, Fenetre.get());
  // Hidden by F5 in the grid, it stays hidden at the next opening.
  OuvrirMois();
  QTest::keyClick(Grille(), Qt::Key_F5);
  EXPECT_FALSE(abreges->Visible());
  rouvrir();
  EXPECT_FALSE(abreges->Visible());
  // Shown when the form closes: hidden with it.
  QTest::mouseClick(Fenetre->BitBtnAbrev, Qt::LeftButton);
  EXPECT_TRUE(Fenetre->close());
  EXPECT_FALSE(abreges->Visible());
}

// "&Notes" and F4 in the grid: disabled without the notes window; with it, the current account's notes of N;
// "Aucun compte en cours !" before any account.
TEST_F(FenetreSaisieGrille, F4OuvreLesNotesDuCompteEnCours) {
  std::vector<std::string> notes;
  DefinirNotesCompteSaisie([&](const std::string& Compte, int Exercice) {
    notes.push_back(Compte + "|" + std::to_string(Exercice));
  });
  struct TRetirer {
    ~TRetirer() { DefinirNotesCompteSaisie(nullptr); }
  } retirer;
  EXPECT_FALSE(Fenetre->BitBtnNotes->isEnabled());
  EXPECT_TRUE(Fenetre->close());
  Fenetre.reset();
  OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  ASSERT_TRUE(Fenetre->BitBtnNotes->isEnabled());
  OuvrirMois();
  Reponses->Messages.clear();
  QTest::keyClick(Grille(), Qt::Key_F4);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun compte en cours !"});
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  QTest::keyClick(Focus(), Qt::Key_F4);
  QTest::mouseClick(Fenetre->BitBtnNotes, Qt::LeftButton);
  EXPECT_EQ(notes, (std::vector<std::string>{"606100|0", "606100|0"}));
}

// The chart chooser and the account window of the line windows, answering one account each.
class TChoixCompteGrille : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre F) const override { return F == fsChoixCompte || F == fsSaisieCompte; }
  bool ChoisirCompte(const std::string&, const std::string&, std::string& C) override {
    C = "F001";
    return true;
  }
  bool SaisirCompte(std::string& C) override {
    C = "F001";
    return true;
  }
};

// F3 chooses a standard entry in the list and writes its lines as each row is accepted: an amount on the automatic
// side, the journal's VAT account, the account asked for "?"; the caption says it is followed and "Ecr. &tp." is
// off. F8 then writes the counterpart: on a second entry its row on the frequent account 0 goes with the entry.
TEST_F(FenetreSaisieGrille, EcritureTypeEtContrepartieAuClavier) {
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('ACH', 'Achat courant', FALSE)");
  int ordre = 0;
  for (const char* l : {"'606100', 'A', '100'", "'CPT_TVA', 'D', 'N°1*TAUX_TVA/100'", "'?', 'A', 'SOLDE'"})
    Sql(Format("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_CPT, LT_COL, LT_MONTANT) VALUES ('ACH', %d, %s)", ordre++,
               l));
  Sql("UPDATE JOURNAL SET JNL_CPT_TVA = '445660', JNL_TVA = 20, JNL_CF0 = 'F001' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  DefinirFenetresSaisie(std::make_shared<TChoixCompteGrille>());
  OuvrirMois();
  ASSERT_EQ(Feuille().State(), dsInsert);
  InstallerExecuteurModalQt();
  test::QuandModal([this](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr);
    Fenetre->Logique().ListeEcrituresTypes().Locate("ET_CODE", {Variant(std::string("ACH"))}, 0);
    choix->BitBtnOK->click();
  });
  QTest::keyClick(Grille(), Qt::Key_F3);
  Fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "606100");
  EXPECT_EQ(Feuille().FieldByName("LE_DEB_ORG").AsCurrency(), Currency::DepuisDouble(100));
  EXPECT_NE(Fenetre->windowTitle().toStdString().find("(Saisie assistée: Achat courant)"), std::string::npos)
      << Fenetre->windowTitle().toStdString();
  EXPECT_FALSE(Fenetre->BitBtnEcrType->isEnabled());
  for (int i = 0; i < 6 && Stockees().size() < 3; ++i) QTest::keyClick(Focus() ? Focus() : Grille(), Qt::Key_Return);
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA13", "445660|20|0|FA13", "F001|0|120|FA13"}));
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_TRUE(Fenetre->BitBtnEcrType->isEnabled());
  EXPECT_EQ(Fenetre->windowTitle().toStdString().find("Saisie assistée"), std::string::npos);

  // F8 on a second entry: its typed line goes in first, then the counterpart on the frequent account.
  ASSERT_EQ(Feuille().State(), dsInsert);
  Feuille().FieldByName("CPT_CODE").SetAsString("606100");
  Feuille().FieldByName("LE_DEB_ORG").SetAsCurrency(Currency::DepuisDouble(30));
  QTest::keyClick(Grille(), Qt::Key_F8);
  const std::vector<std::string> s = Stockees();
  ASSERT_EQ(s.size(), 5u) << ::testing::PrintToString(Reponses->Messages) << ::testing::PrintToString(s);
  EXPECT_EQ(s[3], "606100|30|0|FA14");
  EXPECT_EQ(s[4], "F001|0|30|FA14");
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// F6 writes the account chosen in the chart into the row being typed, with its title as label; "L&ettrage" letters
// the current account on its line, then the sheet stands on a new row.
TEST_F(FenetreSaisieGrille, PlanComptableEtLettrage) {
  DefinirFenetresSaisie(std::make_shared<TChoixCompteGrille>());
  std::vector<std::string> lettrages;
  DefinirLettrageSaisie([&](const std::string& Compte, int32_t LeCode, IGenererEcriture*) {
    lettrages.push_back(Compte + Format("|%d", LeCode > 0 ? 1 : LeCode));
  });
  struct TRetirer {
    ~TRetirer() { DefinirLettrageSaisie(nullptr); }
  } retirer;
  OuvrirMois();
  ASSERT_EQ(Feuille().State(), dsInsert);
  QTest::keyClick(Grille(), Qt::Key_F6);
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "F001");
  EXPECT_EQ(Feuille().FieldByName("LE_LIB").AsString(), "Fournisseur Un");
  Feuille().FieldByName("CPT_CODE").SetAsString("606100");
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "40", "");
  Ligne("F001", "", "40");
  ASSERT_EQ(Stockees().size(), 2u) << ::testing::PrintToString(Reponses->Messages);
  Feuille().Cancel();
  ASSERT_TRUE(Feuille().Locate("CPT_CODE", {Variant(std::string("F001"))}, 0));
  ASSERT_TRUE(Fenetre->Logique().ApresDefilement());
  Fenetre->BitBtnLettrage->click();
  EXPECT_EQ(lettrages, std::vector<std::string>{"F001|1"});
  EXPECT_EQ(Feuille().State(), dsInsert);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// With the document store allowed, the grid menu removes a link at the level that holds it: on a piece journal's
// row that carries only its line's link, that link goes once confirmed; the button keeps its level.
TEST_F(FenetreSaisieGrille, LienDeDocumentRetireDepuisLeMenu) {
  const TGEDAutorisee ged;
  Fenetre->Logique().Fermer();
  Fenetre = std::make_unique<TFormSaisieEcrGrille>(nullptr, std::make_unique<TGenererEcriture>(),
                                                   TReglagesSaisieGrille::LireDossier());
  Fenetre->SetFenetreAncree(true);
  Fenetre->AfficherFeuille();
  Fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
  ASSERT_TRUE(Fenetre->BoutonGED->GedAutorisee());
  OuvrirMois();
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "40", "");
  Ligne("F001", "", "40");
  ASSERT_EQ(Stockees().size(), 2u) << ::testing::PrintToString(Reponses->Messages);
  Sql("UPDATE LIGNE_ECRITURE SET LE_GED = 'GED;8' WHERE CPT_CODE = 'F001'");
  Fenetre->Logique().ChargerFeuille(true, -1, false);
  TMemTable& f = Feuille();
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("F001"))}, 0));
  ASSERT_TRUE(Fenetre->Logique().ApresDefilement());
  QMenu* menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  QAction* retirerLien = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == QString::fromUtf8("Supprimer le lien avec le document...")) retirerLien = a;
  ASSERT_NE(retirerLien, nullptr);
  Reponses->Reponse = mrYes;
  retirerLien->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Etes-vous sûr de vouloir supprimer ce lien ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001' AND (LE_GED IS NULL OR LE_GED = '')"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Fenetre->BoutonGED->JnlType(), 'P');
  EXPECT_EQ(Fenetre->BoutonGED->DaaId(), -1);
}

class TAppelORIFenetre : public TAppelORI {
public:
  std::vector<std::string> Appels;
  void LancerAssistant(TCodeORI Code) override { Appels.push_back("code " + std::to_string(Code)); }
  void ChMixte(IGenererEcriture&, int32_t Ligne) override { Appels.push_back("ChMixte " + std::to_string(Ligne)); }
};

// The assistants' button follows the entry keyed: "&DAZ" with the rows its lines concern (an item per account
// when two lines share the row), the item working on its line; the stored entry gives back "Liste des DAZ", where
// an item opens its assistant by code.
TEST_F(FenetreSaisieGrille, BoutonDesAssistantsDeFinDExercice) {
  auto appel = std::make_shared<TAppelORIFenetre>();
  DefinirAppelORI(appel);
  struct TRestaurer {
    ~TRestaurer() {
      DefinirAppelORI(nullptr);
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'RCHM'");
      ChargerSecuritesEnMemoire();
    }
  } restaurer;
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RCHM')");
  ChargerSecuritesEnMemoire();
  QPushButton* bouton = Fenetre->CBoutonListeORI;
  ASSERT_TRUE(bouton->isVisibleTo(Fenetre.get()));
  QAction* mixtes = Fenetre->MenuItemsORI[oriChargesMixtes];
  OuvrirMois();
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "40", "");
  EXPECT_EQ(bouton->text(), "&DAZ");
  EXPECT_EQ(bouton->property("Tag").toInt(), 1);
  EXPECT_TRUE(bouton->isEnabled());
  EXPECT_TRUE(mixtes->isVisible());
  EXPECT_EQ(mixtes->menu(), nullptr);
  EXPECT_FALSE(Fenetre->MenuItemsORI[oriFNP]->isVisible());
  Ligne("606100", "10", "");
  ASSERT_NE(mixtes->menu(), nullptr);
  const QList<QAction*> comptes = mixtes->menu()->actions();
  ASSERT_EQ(comptes.size(), 2);
  EXPECT_EQ(comptes[1]->text(), "606100");
  EXPECT_EQ(comptes[1]->data().toInt(), 2);
  comptes[1]->trigger();
  EXPECT_EQ(appel->Appels, std::vector<std::string>{"ChMixte 1"});
  Ligne("F001", "", "50");
  ASSERT_EQ(Stockees().size(), 3u) << ::testing::PrintToString(Reponses->Messages);
  EXPECT_EQ(bouton->text(), "Liste des DAZ");
  EXPECT_EQ(bouton->property("Tag").toInt(), 0);
  EXPECT_TRUE(mixtes->isVisible());
  mixtes->trigger();
  EXPECT_EQ(appel->Appels.back(), "code " + std::to_string(coChargeMixte));
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// "Immobilisations..." as the form binds it opens the fixed-asset menu on the current fixed-asset account; once
// the form is shown its menu is rebuilt and the item opens the assistant by its code, as every other item.
TEST_F(FenetreSaisieGrille, ImmobilisationsDuMenuDesAssistants) {
  auto appel = std::make_shared<TAppelORIFenetre>();
  DefinirAppelORI(appel);
  std::vector<std::string> ouverts;
  DefinirMenuImmobilisationsGrille([&ouverts](const std::string& Compte) { ouverts.push_back("[" + Compte + "]"); });
  struct TRestaurer {
    ~TRestaurer() {
      DefinirAppelORI(nullptr);
      DefinirMenuImmobilisationsGrille(nullptr);
    }
  } restaurer;
  for (const char* compte : {"218300", "606100"}) {
    TFormSaisieEcrGrille f(nullptr, std::make_unique<TGenererEcriture>(), TReglagesSaisieGrille::LireDossier());
    f.Logique().SetCompteCourant(compte);
    f.MenuItemsORI.at(oriImmobilisations)->trigger();
  }
  EXPECT_EQ(ouverts, (std::vector<std::string>{"[218300]", "[]"}));
  EXPECT_TRUE(appel->Appels.empty());
  ASSERT_TRUE(Fenetre->Logique().MenuORIReconstruit());
  Fenetre->MenuItemsORI.at(oriImmobilisations)->trigger();
  EXPECT_EQ(appel->Appels, std::vector<std::string>{"code " + std::to_string(coImmobilisation)});
  EXPECT_EQ(ouverts.size(), 2u);
}

// "Abonnements / Répartitions de charges et produits..." as the form binds it shows the recap with the spreading
// form's prefill cleared, whatever the account; once the menu is rebuilt the item opens the assistant by its code.
TEST_F(FenetreSaisieGrille, RecapAbonnementsDuMenuDesAssistants) {
  auto appel = std::make_shared<TAppelORIFenetre>();
  DefinirAppelORI(appel);
  std::vector<std::string> recaps;
  DefinirRecapAboRepartGrille([&recaps](const TPreRemplissageAboRepart& P) {
    recaps.push_back(P.Journal + "|" + P.Tiers + "|" + P.Libelle + "|" + P.Compte488X + "|" +
                     std::to_string(P.Montant.EnDouble()) + "|" + std::to_string(P.Date) + "|" + std::to_string(P.DaaId));
  });
  struct TRestaurer {
    ~TRestaurer() {
      DefinirAppelORI(nullptr);
      DefinirRecapAboRepartGrille(nullptr);
    }
  } restaurer;
  TFormSaisieEcrGrille f(nullptr, std::make_unique<TGenererEcriture>(), TReglagesSaisieGrille::LireDossier());
  f.Logique().SetCompteCourant("488600");
  f.MenuItemsORI.at(oriRepartition)->trigger();
  EXPECT_EQ(recaps, (std::vector<std::string>{"||||0.000000|0.000000|-1"}));
  EXPECT_TRUE(appel->Appels.empty());
  ASSERT_TRUE(Fenetre->Logique().MenuORIReconstruit());
  Fenetre->MenuItemsORI.at(oriRepartition)->trigger();
  EXPECT_EQ(appel->Appels, std::vector<std::string>{"code " + std::to_string(coAbonnementRepartition)});
  EXPECT_EQ(recaps.size(), 1u);
  // Without the window the bound item opens nothing.
  DefinirRecapAboRepartGrille(nullptr);
  TFormSaisieEcrGrille g(nullptr, std::make_unique<TGenererEcriture>(), TReglagesSaisieGrille::LireDossier());
  g.MenuItemsORI.at(oriRepartition)->trigger();
  EXPECT_EQ(appel->Appels.size(), 1u);
}

// Outside an entry the account typed marks "Charges périodiques..." when the assistant follows it (image 16), the
// other marked items cleared; leaving the column rebuilds the menu, whose offers take their own image.
TEST_F(FenetreSaisieGrille, MarquesDesAssistantsSurLeCompte) {
  for (const char* d : {"RCHP", "RGUI"}) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + d + "'");
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + d + "')");
  }
  ChargerSecuritesEnMemoire();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TRestaurer {
    ~TRestaurer() {
      DataModuleBDDGuideRev().FermerDossier();
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE IN ('RCHP', 'RGUI')");
      ChargerSecuritesEnMemoire();
    }
  } restaurer;
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES ('606100')");
  const auto image = [&](int32_t Rang) { return Fenetre->MenuItemsORI.at(Rang)->property("ImageIndex").toInt(); };
  OuvrirMois();
  ASSERT_EQ(Fenetre->Logique().NumEcr(), -1);
  Fenetre->Logique().SetCompteCourant("606100");
  EXPECT_EQ(image(oriChargesPeriodiques), 16);
  EXPECT_FALSE(Fenetre->MenuItemsORI.at(oriChargesPeriodiques)->icon().isNull());
  for (const int32_t rang : {oriVMP, oriDAS2, oriProduitsPeriodiques}) EXPECT_EQ(image(rang), -1) << rang;
  Fenetre->Logique().SetCompteCourant("471");
  EXPECT_EQ(image(oriChargesPeriodiques), -1);
  EXPECT_TRUE(Fenetre->MenuItemsORI.at(oriChargesPeriodiques)->icon().isNull());
  Fenetre->Logique().SetCompteCourant("606100");
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Fenetre->CBoutonListeORI->text(), "&DAZ");
  EXPECT_EQ(image(oriChargesPeriodiques), -1);
}

// On a journal of nature 5 the reversal box follows the row and its click flags the stored entry; the grid menu's
// invoice payment runs on the supplier line and the sheet stays on it.
TEST_F(FenetreSaisieGrille, ExtournableEtReglementDepuisLeMenu) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_QTE, JNL_RAZ_LIB, "
      "JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES ('EX', 'Extournes', 5, 'P', 'N', 'N', 'O', 'O', 'N', 'N')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  std::vector<int32_t> reglees;
  DefinirReglementFactureSaisie([&](int32_t LeCode) {
    reglees.push_back(LeCode);
    return true;
  });
  struct TRetirer {
    ~TRetirer() { DefinirReglementFactureSaisie(nullptr); }
  } retirer;
  OuvrirMois("EX");
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "40", "");
  Ligne("F001", "", "40");
  ASSERT_EQ(Stockees().size(), 2u) << ::testing::PrintToString(Reponses->Messages);
  const auto surFournisseur = [this] {
    if (Feuille().State() != dsBrowse) Feuille().Cancel();
    ASSERT_TRUE(Feuille().Locate("CPT_CODE", {Variant(std::string("F001"))}, 0));
    ASSERT_TRUE(Fenetre->Logique().ApresDefilement());
    Fenetre->MenuGrille();
  };
  // Without the right to correct entries the stored entry's reversal mark stays as it is, by the box or Ctrl+T.
  surFournisseur();
  ASSERT_TRUE(Fenetre->CheckBoxExtournable->isVisibleTo(Fenetre.get()));
  EXPECT_FALSE(Fenetre->CheckBoxExtournable->isEnabled());
  QTest::keyClick(Grille(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'EX' AND ECR_EXT = TRUE"), std::vector<std::string>{"0"});
  RouvrirAvecCorrection();
  OuvrirMois("EX");
  surFournisseur();
  TMemTable& f = Feuille();
  const int32_t le = f.FieldByName("LE_CODE").AsInteger();
  QMenu* menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  const auto action = [&](const char* Texte) -> QAction* {
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8(Texte)) return a;
    ADD_FAILURE() << Texte;
    return nullptr;
  };
  QAction* ext = action("Ecriture extournable");
  ASSERT_NE(ext, nullptr);
  EXPECT_FALSE(ext->isChecked());
  ASSERT_TRUE(Fenetre->CheckBoxExtournable->isVisibleTo(Fenetre.get()));
  EXPECT_EQ(ext->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  Fenetre->CheckBoxExtournable->click();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'EX' AND ECR_EXT = TRUE"), std::vector<std::string>{"1"});
  EXPECT_TRUE(Fenetre->CheckBoxExtournable->isChecked());
  // Through the menu's item the mark goes off again.
  surFournisseur();
  menu = Fenetre->MenuGrille();
  ext = action("Ecriture extournable");
  ASSERT_NE(ext, nullptr);
  EXPECT_TRUE(ext->isEnabled());
  ext->trigger();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'EX' AND ECR_EXT = TRUE"), std::vector<std::string>{"0"});
  surFournisseur();

  ASSERT_TRUE(f.Locate("LE_CODE", {Variant(static_cast<int64_t>(le))}, 0));
  ASSERT_TRUE(Fenetre->Logique().ApresDefilement());
  menu = Fenetre->MenuGrille();
  QAction* regler = action("Réglement facture");
  ASSERT_NE(regler, nullptr);
  ASSERT_TRUE(regler->isEnabled());
  regler->trigger();
  EXPECT_EQ(reglees, std::vector<int32_t>{le});
  EXPECT_EQ(f.FieldByName("LE_CODE").AsInteger(), le);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// The basket mode hides exactly the program's other visible windows and shows them again when it ends, whether
// by the toggle or by the form's closing; "Lier le document" stands in for the document button meanwhile.
TEST_F(FenetreSaisieGrille, ModePaniereCacheEtRendLesFenetres) {
  const TGEDAutorisee ged;
  const auto nouvelleFenetre = [this] {
    Fenetre->Logique().Fermer();
    Fenetre = std::make_unique<TFormSaisieEcrGrille>(nullptr, std::make_unique<TGenererEcriture>(),
                                                     TReglagesSaisieGrille::LireDossier());
    Fenetre->SetFenetreAncree(true);
    Fenetre->CreerVisuPaniere = [](std::function<void()>) {
      auto* visu = new QWidget;
      visu->setAttribute(Qt::WA_DeleteOnClose);
      return visu;
    };
    Fenetre->AfficherFeuille();
  };
  nouvelleFenetre();
  QWidget ouverte1, ouverte2, cachee;
  ouverte1.show();
  ouverte2.show();
  ASSERT_TRUE(Fenetre->XPSpeedButtonPaniere->isVisibleTo(Fenetre.get()));
  for (int tour = 0; tour < 2; ++tour) {
    Fenetre->XPSpeedButtonPaniere->click();
    EXPECT_FALSE(ouverte1.isVisible());
    EXPECT_FALSE(ouverte2.isVisible());
    EXPECT_TRUE(Fenetre->PaniereVisible());
    EXPECT_TRUE(Fenetre->CheckBoxArchiverGed->isVisible());
    EXPECT_FALSE(Fenetre->BoutonGED->isVisible());
    if (tour == 0) {
      Fenetre->XPSpeedButtonPaniere->click();
    } else {
      Fenetre->close();
    }
    EXPECT_TRUE(ouverte1.isVisible()) << tour;
    EXPECT_TRUE(ouverte2.isVisible()) << tour;
    EXPECT_FALSE(cachee.isVisible()) << tour;
    EXPECT_FALSE(Fenetre->CheckBoxArchiverGed->isVisible()) << tour;
  }
  EXPECT_FALSE(Fenetre->PaniereVisible());
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// The document store of the component: the dossier set and its classification plan.
class TGedPlansGrille : public KELQuibClientCOM::KELGed {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string& Code) override {
    Dossiers.push_back(Code);
    return true;
  }
  std::shared_ptr<KELQuibClientCOM::Int64Array> RecupererPlanDeClassementDossier() override {
    return std::make_shared<KELQuibClientCOM::Int64Array>(KELQuibClientCOM::Int64Array{12, 7});
  }
  std::vector<std::string> Dossiers;
};

// Entering the basket mode reads the dossier's classification plan and puts the grid in the basket's keys; the
// viewer takes the node of the first journal typed meanwhile, none when the plan does not hold it; leaving gives
// the grid its keys back. In client access the toggle only opens the viewer: no plan is read.
TEST_F(FenetreSaisieGrille, PlanDeClassementDeLaPaniere) {
  const TGEDAutorisee ged;
  test::TComposantQuibTest quib;
  auto stockage = std::make_shared<TGedPlansGrille>();
  quib.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(stockage));
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 12, ARBOGED_CH = 'Achats fournisseurs' WHERE JNL_CODE = 'AC'");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_QTE, JNL_RAZ_LIB, "
      "JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB, ARBOGED_ID, ARBOGED_CH) VALUES ('VE', 'Ventes', 2, 'P', 'N', "
      "'N', 'O', 'O', 'N', 'N', 99, 'Ventes')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  QPointer<TFormVisuPanierePDF> visu;
  const TSupprimerVisu<TFormVisuPanierePDF> supprimer{visu};
  const auto nouvelleFenetre = [&] {
    Fenetre->Logique().Fermer();
    Fenetre = std::make_unique<TFormSaisieEcrGrille>(nullptr, std::make_unique<TGenererEcriture>(),
                                                     TReglagesSaisieGrille::LireDossier());
    Fenetre->SetFenetreAncree(true);
    FournirVisuPaniere(visu);
    Fenetre->AfficherFeuille();
  };
  const auto journal = [this](const char* Code) {
    Fenetre->EditJournal->clear();
    QTest::keyClicks(Fenetre->EditJournal, Code);
    QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
  };
  nouvelleFenetre();
  EXPECT_FALSE(Grille()->GestionPaniere);
  Fenetre->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(visu);
  ASSERT_TRUE(Fenetre->PaniereVisible());
  EXPECT_EQ(stockage->Dossiers, std::vector<std::string>{IdentifiantDossierGED()});
  EXPECT_EQ(Fenetre->LstArbogedIDAutorises, (std::vector<int32_t>{12, 7}));
  EXPECT_TRUE(Grille()->GestionPaniere);
  EXPECT_EQ(visu->IdPlanClassement(), -1);
  journal("AC");
  EXPECT_EQ(visu->IdPlanClassement(), 12);
  EXPECT_NE(visu->LabelClassement->text().toStdString().find("Achats fournisseurs"), std::string::npos)
      << visu->LabelClassement->text().toStdString();
  EXPECT_TRUE(Fenetre->ArbogedIdJournal);
  // The node was given: another journal leaves the one in the viewer.
  journal("VE");
  EXPECT_EQ(visu->IdPlanClassement(), 12);
  Fenetre->ArbogedIdJournal = false;
  journal("VE");
  EXPECT_EQ(visu->IdPlanClassement(), -1);
  EXPECT_EQ(visu->LabelClassement->text().toStdString(), "Aucun plan de classement sélectionné");
  Fenetre->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(Grille()->GestionPaniere);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  Fenetre->close();
  delete visu.data();

  stockage->Dossiers.clear();
  nouvelleFenetre();
  DataModuleBDDCommun().SetModeAccesClient(true);
  Fenetre->XPSpeedButtonPaniere->click();
  const bool ouverte = Fenetre->PaniereVisible();
  const bool grillePaniere = Grille()->GestionPaniere;
  const bool plansLus = !stockage->Dossiers.empty() || !Fenetre->LstArbogedIDAutorises.empty();
  Fenetre->XPSpeedButtonPaniere->click();
  const bool fermee = !Fenetre->PaniereVisible();
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_TRUE(ouverte);
  EXPECT_FALSE(grillePaniere);
  EXPECT_FALSE(plansLus);
  EXPECT_TRUE(fermee);
}

// Entering the basket mode leaves the journal typed before, its sheet closed and its stored entries kept, and the
// first journal typed in the basket gives the viewer its classification, at each entry; an unbalanced entry keeps
// its journal and the basket is not entered. In client access the toggle only opens the viewer: the journal stays.
TEST_F(FenetreSaisieGrille, JournalLaisseEnEntrantDansLaPaniere) {
  const TGEDAutorisee ged;
  test::TComposantQuibTest quib;
  quib.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(std::make_shared<TGedPlansGrille>()));
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 12, ARBOGED_CH = 'Achats' WHERE JNL_CODE = 'AC'");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_QTE, JNL_RAZ_LIB, "
      "JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB, ARBOGED_ID, ARBOGED_CH) VALUES ('VE', 'Ventes', 2, 'P', 'N', "
      "'N', 'O', 'O', 'N', 'N', 7, 'Ventes')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  RouvrirAvecGED();
  QPointer<TFormVisuPanierePDF> visu;
  const TSupprimerVisu<TFormVisuPanierePDF> supprimer{visu};
  FournirVisuPaniere(visu);
  const auto nombreLignes = [] { return Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE").at(0); };
  OuvrirMois();
  ASSERT_TRUE(Feuille().Active());
  // Client access: the viewer opens over the journal loaded.
  DataModuleBDDCommun().SetModeAccesClient(true);
  Fenetre->XPSpeedButtonPaniere->click();
  const bool ouverte = Fenetre->PaniereVisible();
  const std::string journalAccesClient = Fenetre->Logique().Journal();
  const bool feuilleAccesClient = Feuille().Active();
  Fenetre->XPSpeedButtonPaniere->click();
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(journalAccesClient, "AC");
  EXPECT_TRUE(feuilleAccesClient);
  EXPECT_FALSE(Fenetre->PaniereVisible());

  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("F001", "", "120");
  ASSERT_EQ(nombreLignes(), "1");
  Fenetre->XPSpeedButtonPaniere->click();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous devez équilibrer l'écriture en cours avant de continuer !"});
  EXPECT_FALSE(Fenetre->PaniereVisible());
  EXPECT_FALSE(Fenetre->XPSpeedButtonPaniere->isChecked());
  EXPECT_FALSE(Grille()->GestionPaniere);
  EXPECT_EQ(Fenetre->Logique().Journal(), "AC");
  EXPECT_EQ(Fenetre->EditJournal->text(), "AC");
  EXPECT_TRUE(Feuille().Active());
  Reponses->Messages.clear();

  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "120", "");
  ASSERT_EQ(nombreLignes(), "2");
  Fenetre->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(Fenetre->PaniereVisible());
  EXPECT_TRUE(Grille()->GestionPaniere);
  EXPECT_EQ(Fenetre->Logique().Journal(), "");
  EXPECT_EQ(Fenetre->EditJournal->text(), "");
  EXPECT_EQ(Fenetre->LabelJournal->text(), "");
  EXPECT_EQ(Fenetre->ComboBoxMois->currentText(), "");
  EXPECT_EQ(Fenetre->ComboBoxAnnee->currentText(), "");
  EXPECT_FALSE(Feuille().Active());
  EXPECT_EQ(nombreLignes(), "2");
  SaisirJournal("AC");
  ASSERT_TRUE(visu);
  EXPECT_EQ(visu->IdPlanClassement(), 12);
  // Left and entered again, the viewer still shown: the journal is left again and the next one gives its node.
  Fenetre->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(Grille()->GestionPaniere);
  Fenetre->XPSpeedButtonPaniere->click();
  EXPECT_TRUE(Grille()->GestionPaniere);
  EXPECT_EQ(Fenetre->Logique().Journal(), "");
  EXPECT_EQ(Fenetre->EditJournal->text(), "");
  SaisirJournal("VE");
  ASSERT_TRUE(visu);
  EXPECT_EQ(visu->IdPlanClassement(), 7);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  Fenetre->XPSpeedButtonPaniere->click();
}

// While the basket viewer shows, a slip journal is refused in the journal box (emptied and focused, the journal and
// its sheet left) and in the grid's journal column of "Saisie au Km" (the cell emptied, its journal editor open); a
// piece journal is taken. Without the viewer the slip journal is taken in both, the column's becoming the form's.
TEST_F(FenetreSaisieGrille, JournalDeBordereauRefuseSousLaPaniere) {
  const TGEDAutorisee ged;
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_GESTION_TVA, JNL_QTE, "
      "JNL_RAZ_LIB, JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES ('OD', 'Opérations diverses', 4, 'B', "
      "'OD1', 'N', 'N', 'O', 'O', 'N', 'N')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  test::TComposantQuibTest quib;
  quib.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(std::make_shared<TGedPlansGrille>()));
  const std::string refus = "Le journal sélectionné doit être de type \"Pièce\" pour exécuter la Panière !";
  RouvrirAvecGED();
  QPointer<QWidget> visu;
  const TSupprimerVisu<QWidget> supprimer{visu};
  FournirVisuPaniere(visu);
  // The journal column of the new row: the code typed, Enter.
  const auto cellule = [this](const char* Code) {
    ASSERT_TRUE(Grille()->SelectionnerChamp("JNL_CODE", true));
    Taper(Code);
    ASSERT_EQ(Focus(), Grille()->EditJournal());
    QTest::keyClick(Focus(), Qt::Key_Return);
  };
  SaisirJournal("OD");
  EXPECT_EQ(Fenetre->Logique().Journal(), "OD");
  EXPECT_EQ(Focus(), Fenetre->ComboBoxMois);
  Fenetre->EditJournal->clear();
  OuvrirMois();
  ASSERT_EQ(Feuille().State(), dsInsert);
  Fenetre->CheckBoxKm->click();
  ASSERT_TRUE(Fenetre->CheckBoxKm->isChecked());
  cellule("OD");
  EXPECT_EQ(Feuille().FieldByName("JNL_CODE").AsString(), "OD");
  EXPECT_EQ(Fenetre->Logique().Journal(), "OD");
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  Fenetre->Logique().AnnulerLigne();

  Fenetre->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(Fenetre->PaniereVisible());
  SaisirJournal("OD");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{refus});
  EXPECT_EQ(Fenetre->EditJournal->text(), "");
  EXPECT_EQ(Focus(), Fenetre->EditJournal);
  EXPECT_EQ(Fenetre->Logique().Journal(), "");
  Reponses->Messages.clear();
  // After a piece journal loaded, the slip journal leaves it too.
  OuvrirMois();
  ASSERT_EQ(Fenetre->Logique().Journal(), "AC");
  ASSERT_TRUE(Feuille().Active());
  SaisirJournal("OD");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{refus});
  EXPECT_EQ(Fenetre->Logique().Journal(), "");
  EXPECT_FALSE(Feuille().Active());
  Reponses->Messages.clear();

  OuvrirMois();
  ASSERT_EQ(Feuille().State(), dsInsert);
  ASSERT_TRUE(Fenetre->CheckBoxKm->isChecked());
  cellule("OD");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{refus});
  EXPECT_EQ(Feuille().FieldByName("JNL_CODE").AsString(), "");
  EXPECT_EQ(Fenetre->Logique().Journal(), "AC");
  auto* editeur = qobject_cast<QLineEdit*>(Focus());
  ASSERT_NE(editeur, nullptr);
  EXPECT_EQ(editeur->text(), "");
  Reponses->Messages.clear();
  QTest::keyClicks(editeur, "AC");
  QTest::keyClick(editeur, Qt::Key_Return);
  EXPECT_EQ(Feuille().FieldByName("JNL_CODE").AsString(), "AC");
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  Fenetre->Logique().AnnulerLigne();
  Fenetre->XPSpeedButtonPaniere->click();
}

// The grid form whose basket viewer is a stand-in: the document selected in it, and the filings it was asked for
// with the id the store gives back.
class TFormGrillePaniere : public TFormSaisieEcrGrille {
public:
  using TFormSaisieEcrGrille::TFormSaisieEcrGrille;
  int64_t DocumentPaniere(std::string& Nom) const override {
    Nom = DocumentSelectionne >= 0 ? "facture.pdf" : "";
    return PaniereVisible() ? DocumentSelectionne : -1;
  }
  int32_t ArchiverDocumentPaniere(int32_t ArbogedID, TDateTime Date, const std::string& Nom) override {
    Classements.push_back(Format("%d %s %s", ArbogedID, FormatDateTime("yyyymmdd", Date).c_str(), Nom.c_str()));
    return IdGED;
  }
  int32_t PlanClassementPaniere() const override { return Plan; }
  int64_t DocumentSelectionne = 77;
  int32_t IdGED = 501, Plan = -1;
  std::vector<std::string> Classements;
};

// The window made again over that form, its viewer a plain window that goes with the case.
class FenetreGrillePaniere : public FenetreSaisieGrille {
protected:
  FenetreGrillePaniere() {
    Fenetre->Logique().Fermer();
    Paniere = new TFormGrillePaniere(nullptr, std::make_unique<TGenererEcriture>(), TReglagesSaisieGrille::LireDossier());
    Fenetre.reset(Paniere);
    Fenetre->SetFenetreAncree(true);
    Fenetre->CreerVisuPaniere = [this](std::function<void()>) {
      Visu = new QWidget;
      Visu->setAttribute(Qt::WA_DeleteOnClose);
      return Visu.data();
    };
    Fenetre->AfficherFeuille();
    Fenetre->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
  }
  ~FenetreGrillePaniere() override { delete Visu.data(); }
  const TGEDAutorisee Ged;
  TFormGrillePaniere* Paniere = nullptr;
  QPointer<QWidget> Visu;
};

// Client access: the line that balances an entry keyed while the basket viewer shows a document files that document
// under the journal's classification, named by the journal's masks, and links it to the whole entry, the entry
// keyed from the basket; a refusal of the store says so and links nothing; without "Lier le document" nothing is
// filed. The grid's menu then files the document for a stored entry that has none.
TEST_F(FenetreGrillePaniere, DocumentDeLaPaniereClasseEnAccesClient) {
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 12, JNL_MASQ_PIECE = '[JNL]-[PIECE]-[CPT_LIB]-[TTC]-[DATE]-[NOM_DOC]', "
      "JNL_MASQ_DATE = 'AAAAMMJJ' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  const int64_t stockee = StockerAchat(10);
  ASSERT_GT(stockee, 0);
  TFormGrillePaniere* fenetre = Paniere;
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetablir {
    ~TRetablir() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retablir;
  Fenetre->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(Fenetre->PaniereVisible());
  ASSERT_TRUE(Fenetre->CheckBoxArchiverGed->isVisible());
  EXPECT_TRUE(Fenetre->CheckBoxArchiverGed->isChecked());
  OuvrirMois();
  ASSERT_EQ(Feuille().State(), dsInsert);
  Grille()->SelectionnerChamp("CPT_CODE", true);

  fenetre->IdGED = 501;
  Ligne("F001", "", "120");
  EXPECT_TRUE(fenetre->Classements.empty());
  Ligne("606100", "120", "");
  ASSERT_EQ(fenetre->Classements.size(), 1u) << ::testing::PrintToString(Reponses->Messages);
  const std::string ligne = Lignes(Format("SELECT LE_JOUR, LE_PIECE FROM LIGNE_ECRITURE WHERE ECR_CODE <> %d AND "
                                          "CPT_CODE = 'F001'", static_cast<int32_t>(stockee))).at(0);
  const int jour = std::stoi(ligne);
  const std::string piece = ligne.substr(ligne.find('|') + 1);
  EXPECT_EQ(fenetre->Classements[0], Format("12 202403%.2d AC-%s-Fournisseur Un-120,00 E-202403%.2d-facture.pdf", jour,
                                            piece.c_str(), jour));
  EXPECT_EQ(Lignes(Format("SELECT ECR_GED, ECR_STATUT FROM ECRITURE WHERE ECR_CODE <> %d", static_cast<int32_t>(stockee))),
            std::vector<std::string>{"GED;501|6"});
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();

  // The menu's item on the stored entry without a link.
  TMemTable& f = Feuille();
  if (f.State() != dsBrowse) f.Cancel();
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(stockee)}, 0));
  ASSERT_TRUE(Fenetre->Logique().ApresDefilement());
  const auto item = [this](bool& Actif) -> QAction* {
    QMenu* menu = Fenetre->MenuGrille();
    for (QAction* a : menu ? menu->actions() : QList<QAction*>())
      if (a->text() == QString::fromUtf8("Lier le document iVarko à l'écriture")) {
        Actif = a->isEnabled();
        return a;
      }
    return nullptr;
  };
  bool actif = false;
  QAction* lier = item(actif);
  ASSERT_NE(lier, nullptr);
  EXPECT_TRUE(actif);
  // The store refuses: the message and no link.
  fenetre->IdGED = 0;
  lier->trigger();
  ASSERT_EQ(fenetre->Classements.size(), 2u);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Erreur lors du transfert du document dans la GED (DocID = 77)"});
  Reponses->Messages.clear();
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"", "GED;501"}));
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(stockee)}, 0));
  ASSERT_TRUE(Fenetre->Logique().ApresDefilement());
  lier = item(actif);
  ASSERT_NE(lier, nullptr);
  fenetre->IdGED = 502;
  lier->trigger();
  ASSERT_EQ(fenetre->Classements.size(), 3u);
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"GED;502", "GED;501"}));
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(stockee)}, 0));
  ASSERT_TRUE(Fenetre->Logique().ApresDefilement());
  ASSERT_NE(item(actif), nullptr);
  EXPECT_FALSE(actif);
  // Every row of each entry holds its entry's link.
  std::vector<std::string> liens;
  if (f.State() != dsBrowse) f.Cancel();
  for (f.First(); !f.Eof(); f.Next())
    liens.push_back(std::to_string(f.FieldByName("ECR_CODE").AsInteger() == stockee) + f.FieldByName("ECR_GED").AsString());
  std::sort(liens.begin(), liens.end());
  EXPECT_EQ(liens, (std::vector<std::string>{"0GED;501", "0GED;501", "1GED;502", "1GED;502"}));
  // No document selected in the viewer: no item.
  fenetre->DocumentSelectionne = -1;
  EXPECT_EQ(item(actif), nullptr);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// Outside client access the basket mode files the document under the classification chosen in the viewer: none
// chosen, a line is refused with the warning; once chosen, the line that balances the entry files the document
// (its own name kept) and links the entry, keyed from the basket.
TEST_F(FenetreGrillePaniere, DocumentDeLaPaniereClasseSousLePlanDuVisualiseur) {
  Sql("UPDATE JOURNAL SET JNL_MASQ_PIECE = '[JNL]-[PIECE]-[CPT_LIB]-[NOM_DOC]' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  TFormGrillePaniere* fenetre = Paniere;
  Fenetre->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(Fenetre->PaniereVisible());
  ASSERT_TRUE(Fenetre->CheckBoxArchiverGed->isChecked());
  Fenetre->activateWindow();
  OuvrirMois();
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("F001", "", "120");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Pour permettre d'envoyer le document dans la GED, veuillez "
                                                         "sélectionner un plan de classement !"});
  EXPECT_TRUE(Feuille().State() == dsInsert || Feuille().State() == dsEdit);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"0"});
  Reponses->Messages.clear();
  // The line validated again once a classification is chosen.
  fenetre->Plan = 40;
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Return);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_TRUE(fenetre->Classements.empty());
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "120", "");
  ASSERT_EQ(fenetre->Classements.size(), 1u) << ::testing::PrintToString(Reponses->Messages) << ::testing::PrintToString(Stockees());
  const std::string ligne = Lignes("SELECT LE_JOUR, LE_PIECE FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001'").at(0);
  const int jour = std::stoi(ligne);
  EXPECT_EQ(fenetre->Classements[0],
            Format("40 202403%.2d AC-%s-Fournisseur Un-[NOM_DOC]", jour, ligne.substr(ligne.find('|') + 1).c_str()));
  EXPECT_EQ(Lignes("SELECT ECR_GED, ECR_STATUT FROM ECRITURE"), std::vector<std::string>{"GED;501|6"});
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  Fenetre->XPSpeedButtonPaniere->click();
}

// The deposit basket of the client component: document 8 came from the e-invoicing platform, the others did not.
class TDepotPlateformeGrille : public KELQuibClientCOM::KELiVarko {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string&) override { return true; }
  std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko> getInfoDocument(const std::string& Id) override {
    auto i = std::make_shared<KELQuibClientCOM::KELInfoDociVarko>();
    i->id = Id;
    if (Id == "8") i->picId = "pic-8";
    i->statutErreurPIC = 205;
    i->dateMiseADisposition = EncodeDate(2024, 3, 2);
    return i;
  }
  bool SupprimerDocumentPanierePDP(const std::string& Pic,
                                   const std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko>& Doc) override {
    Retires.push_back(Pic + " " + (Doc ? Doc->id : std::string()));
    return true;
  }
  std::vector<std::string> Retires;
};

// An invoice of the e-invoicing platform whose entry is balanced in the grid with its document filed gets its status
// row, naming the entry and the filed document, so that its payment can be reported; the invoice leaves the
// platform's basket.
TEST_F(FenetreGrillePaniere, FactureDeLaPlateformeSuivieAuClassement) {
  test::TComposantQuibTest quib;
  auto depot = std::make_shared<TDepotPlateformeGrille>();
  quib.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KELQuibClientCOM::KELiVarko>(depot));
  TFormGrillePaniere* fenetre = Paniere;
  fenetre->Plan = 40;
  Fenetre->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(Fenetre->PaniereVisible());
  ASSERT_TRUE(Fenetre->CheckBoxArchiverGed->isChecked());
  Fenetre->activateWindow();
  OuvrirMois();
  Grille()->SelectionnerChamp("CPT_CODE", true);
  fenetre->DocumentSelectionne = 8;
  Ligne("F001", "", "120");
  Ligne("606100", "120", "");
  ASSERT_EQ(fenetre->Classements.size(), 1u) << ::testing::PrintToString(Reponses->Messages);
  const std::vector<std::string> ecritures = Lignes("SELECT ECR_CODE FROM ECRITURE");
  ASSERT_EQ(ecritures.size(), 1u);
  EXPECT_EQ(Lignes("SELECT SP_DOC_PIC, SP_DAA_ID, SP_STATUT, ECR_CODE FROM STATUT_PA"),
            std::vector<std::string>{"pic-8|501|205|" + ecritures[0]});
  EXPECT_EQ(depot->Retires, std::vector<std::string>{"pic-8 8"});
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  // The next entries of the same window: a basket document not from the platform, then none.
  for (const int64_t doc : {9, -1}) {
    SCOPED_TRACE(doc);
    fenetre->DocumentSelectionne = doc;
    ASSERT_EQ(Feuille().State(), dsInsert);
    Grille()->SelectionnerChamp("CPT_CODE", true);
    Ligne("F001", "", "30");
    Ligne("606100", "30", "");
    EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*), SUM(LE_DEB_ORG) FROM LIGNE_ECRITURE"), std::vector<std::string>{"6|180"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"3"});
  EXPECT_EQ(Lignes("SELECT SP_DOC_PIC, ECR_CODE FROM STATUT_PA"), std::vector<std::string>{"pic-8|" + ecritures[0]});
  EXPECT_EQ(depot->Retires, std::vector<std::string>{"pic-8 8"});
  Fenetre->XPSpeedButtonPaniere->click();
}

// F11 in the piece column moves the journal's last piece on; in an amount column the amount changes sides. The
// context menu offers the line commands on a typed row and none on the empty row below the last entry.
TEST_F(FenetreSaisieGrille, ToucheF11EtMenuDeLaGrille) {
  OuvrirMois();
  ASSERT_EQ(Feuille().State(), dsInsert);
  Feuille().FieldByName("LE_PIECE").SetAsString("X");
  Grille()->SelectionnerChamp("LE_PIECE", true);
  QTest::keyClick(Grille(), Qt::Key_F11);
  EXPECT_EQ(Feuille().FieldByName("LE_PIECE").AsString(), "FA13");
  QMenu* menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  const auto actif = [&](const char* Texte) {
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8(Texte)) return a->isEnabled();
    ADD_FAILURE() << Texte;
    return false;
  };
  EXPECT_FALSE(actif("Duplication"));
  EXPECT_FALSE(actif("Chercher pièce suivante / Inverser débit crédit de la ligne"));
  Feuille().FieldByName("CPT_CODE").SetAsString("606100");
  Feuille().FieldByName("LE_CRE_ORG").SetAsCurrency(Currency::DepuisEntier(50));
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_F11);
  EXPECT_EQ(Feuille().FieldByName("LE_DEB_ORG").AsCurrency(), Currency::DepuisEntier(50));
  EXPECT_EQ(Feuille().FieldByName("LE_CRE_ORG").AsCurrency(), Currency());
  menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(actif("Duplication"));
  EXPECT_TRUE(actif("Chercher pièce suivante / Inverser débit crédit de la ligne"));
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// The grid menu's third-party items are marked for the account typed: to add the third party while it has none,
// to open it once the dossier holds one; "Commun..." by the firm's own third parties.
TEST_F(FenetreSaisieGrille, MarquesDuMenuTiers) {
  OuvrirMois();
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  ASSERT_EQ(Fenetre->Logique().CompteCourant(), "F001");
  const auto marques = [&] {
    std::vector<std::string> r;
    QMenu* menu = Fenetre->MenuGrille();
    if (menu == nullptr) return r;
    for (QAction* a : menu->actions())
      if (a->menu() != nullptr && a->text() == QString::fromUtf8("T&iers..."))
        for (QAction* t : a->menu()->actions())
          r.push_back(t->text().toStdString() + "=" + t->property("Marque").toString().toStdString() +
                      (t->icon().isNull() ? "" : "+"));
    return r;
  };
  EXPECT_EQ(marques(), (std::vector<std::string>{"Dossier...=Ajouter_tiers+", "Commun...=Ajouter_tiers+"}));
  KELBdd::ExecuterSQLInsert("DB_D_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_COM, BQE_CODE) VALUES ('F001', 'Un', 'N', 0)",
                            true);
  Fenetre->Logique().ChargerTiers();
  EXPECT_EQ(marques(), (std::vector<std::string>{"Dossier...=Tiers...+", "Commun...=Ajouter_tiers+"}));
}

// "Voir factures" starts the document navigator in the viewer mode on the row's entry document and follows the
// rows (0 on an entry without one); unchecked, or the header entered, the navigator is asked to close; one that
// cannot start leaves the box unchecked with its error said.
TEST_F(FenetreSaisieGrille, VoirFacturesSuitLesLignes) {
  const TGEDAutorisee ged;
  TNavigateurPaniereTest navigateur;
  const int32_t avecDocument = StockerAchat(5);
  ASSERT_GT(StockerAchat(6), 0);
  Sql(Format("UPDATE ECRITURE SET ECR_GED = 'GED;7' WHERE ECR_CODE = %d", avecDocument));
  RouvrirAvecCorrection();
  ASSERT_TRUE(Fenetre->CheckBoxVoirFactures->isVisible());
  OuvrirMois();
  TMemTable& f = Feuille();
  const auto vus = [&] {
    std::vector<int32_t> r;
    for (const auto& m : navigateur.Messages)
      if (m.Message == WM_PANIERE_COMMANDE && m.WParam == cpModeVisualisateur) r.push_back(m.LParam);
    return r;
  };
  // On the new row after the two entries: no document.
  Fenetre->CheckBoxVoirFactures->click();
  ASSERT_TRUE(Fenetre->VoirFacturesOuvert());
  EXPECT_EQ(vus(), std::vector<int32_t>{0});
  Fenetre->Logique().AnnulerLigne();
  if (f.State() != dsBrowse) f.Cancel();
  f.First();
  EXPECT_EQ(vus(), (std::vector<int32_t>{0, 7}));
  f.Last();
  EXPECT_EQ(vus(), (std::vector<int32_t>{0, 7, 0}));
  const auto fermetures = [&] {
    const std::vector<uint32_t> c = navigateur.Codes();
    return std::count(c.begin(), c.end(), static_cast<uint32_t>(cpFermer));
  };
  EXPECT_EQ(fermetures(), 0);
  Fenetre->CheckBoxVoirFactures->click();
  EXPECT_FALSE(Fenetre->VoirFacturesOuvert());
  EXPECT_EQ(fermetures(), 1);
  f.First();
  EXPECT_EQ(vus().size(), 3u);
  // Started again (its new window published), then the header entered: unchecked.
  navigateur.Handle = "4343";
  Fenetre->CheckBoxVoirFactures->click();
  EXPECT_EQ(vus().back(), 7);
  Fenetre->EditJournal->setFocus();
  EXPECT_FALSE(Fenetre->CheckBoxVoirFactures->isChecked());
  EXPECT_FALSE(Fenetre->VoirFacturesOuvert());
  EXPECT_EQ(fermetures(), 2);
  // Entering the grid keeps it, but not while the basket's viewer is shown.
  navigateur.Handle = "4444";
  Fenetre->CheckBoxVoirFactures->click();
  Grille()->setFocus();
  EXPECT_TRUE(Fenetre->VoirFacturesOuvert());
  QPointer<QWidget> visu;
  Fenetre->CreerVisuPaniere = [&visu](std::function<void()>) {
    visu = new QWidget;
    visu->setAttribute(Qt::WA_DeleteOnClose);
    return visu.data();
  };
  Fenetre->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(Fenetre->PaniereVisible());
  Fenetre->EditRecherche->setFocus();
  Grille()->setFocus();
  EXPECT_FALSE(Fenetre->VoirFacturesOuvert());
  Fenetre->XPSpeedButtonPaniere->click();
  delete visu.data();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  navigateur.Demarre = false;
  Fenetre->CheckBoxVoirFactures->click();
  EXPECT_FALSE(Fenetre->CheckBoxVoirFactures->isChecked());
  EXPECT_FALSE(Fenetre->VoirFacturesOuvert());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de dialoguer avec la panière !"});
}

// Copy, paste and change of entries, by the row and by the mouse: Ctrl+click picks entries (twice leaves one),
// the menu then works on them all; a validated entry among them forbids their deletion and their change; the
// paste asks for a journal first.
TEST_F(FenetreSaisieGrille, CopieCollageEtSelectionALaSouris) {
  KELPressePapier::Definir(nullptr);
  // A collaborator with the right to correct entries (the mouse selection's menu needs it).
  Fenetre->Logique().Fermer();
  ASSERT_NO_FATAL_FAILURE(RouvrirAvecCorrection());
  OuvrirMois();
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "40", "");
  Ligne("F001", "", "40");
  ASSERT_GT(StockerAchat(20), 0);
  ASSERT_EQ(Stockees().size(), 4u) << ::testing::PrintToString(Reponses->Messages);
  const std::vector<std::string> ecritures = Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE");
  ASSERT_EQ(ecritures.size(), 2u);
  // Tall enough for the four rows to be clicked.
  Grille()->setMinimumHeight(300);
  Fenetre->window()->resize(1000, 900);
  QApplication::processEvents();
  Fenetre->Logique().ChargerFeuille(true, -1, false);
  TMemTable& f = Feuille();
  std::vector<std::pair<int32_t, std::vector<int32_t>>> modifs;
  std::vector<std::string> collages;
  Fenetre->FenetreModifDteJnl = [&](int32_t Ecr, const std::vector<int32_t>& Codes) {
    modifs.emplace_back(Ecr, Codes);
    return true;
  };
  Fenetre->FenetreCollerEcriture = [&](const std::string& Journal) {
    collages.push_back(Journal);
    return true;
  };
  const auto action = [&](QMenu* Menu, const char* Texte) -> QAction* {
    for (QAction* a : Menu->actions()) {
      if (a->text() == QString::fromUtf8(Texte)) return a;
      if (a->menu() != nullptr)
        for (QAction* b : a->menu()->actions())
          if (b->text() == QString::fromUtf8(Texte)) return b;
    }
    ADD_FAILURE() << Texte;
    return nullptr;
  };
  const auto cliquer = [&](int Ligne, Qt::KeyboardModifiers Touches) {
    const QRect r = Grille()->visualRect(Grille()->model()->index(Ligne, 1));
    QTest::mouseClick(Grille()->viewport(), Qt::LeftButton, Touches, r.center());
  };
  const auto lignesPressePapier = [] {
    const std::string t = KELPressePapier::Texte();
    return std::count(t.begin(), t.end(), '\n');
  };

  // The row's entry alone: two lines copied, its code handed to the change window.
  cliquer(0, Qt::NoModifier);
  ASSERT_EQ(f.FieldByName("ECR_CODE").AsString(), ecritures[0]);
  QMenu* menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  action(menu, "Co&pier l'écriture")->trigger();
  EXPECT_EQ(lignesPressePapier(), 2);
  EXPECT_NE(KELPressePapier::Texte().find("606100\t"), std::string::npos);
  action(Fenetre->MenuGrille(), "&Modifier / Copier écriture...")->trigger();
  ASSERT_EQ(modifs.size(), 1u);
  EXPECT_EQ(modifs[0].first, std::stoi(ecritures[0]));
  EXPECT_EQ(Stockees().size(), 4u);

  // Ctrl+click on both entries, then again on the second: the selection follows.
  cliquer(0, Qt::ControlModifier);
  cliquer(2, Qt::ControlModifier);
  EXPECT_TRUE(Grille()->MultiSelectSouris);
  EXPECT_EQ(Grille()->LstEcrCodeSelect.size(), 2u);
  cliquer(3, Qt::ControlModifier);
  EXPECT_EQ(Grille()->LstEcrCodeSelect.size(), 1u);
  cliquer(2, Qt::ControlModifier);
  ASSERT_EQ(Grille()->LstEcrCodeSelect.size(), 2u);
  // While entries are picked the grid takes no typing: an amount, a label or Delete change nothing.
  for (const char* champ : {"LE_DEB_ORG", "LE_LIB", "CPT_CODE"}) {
    Grille()->SelectionnerChamp(champ, true);
    QTest::keyClicks(Grille(), "7");
    QTest::keyClick(Grille(), Qt::Key_Delete);
    EXPECT_FALSE(Grille()->EditionEnCours()) << champ;
    EXPECT_NE(f.State(), dsEdit) << champ;
  }
  menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  action(menu, "Co&pier les écritures")->trigger();
  EXPECT_EQ(lignesPressePapier(), 4);
  EXPECT_TRUE(action(menu, "&Supprimer les écritures")->isEnabled());
  action(menu, "&Modifier/Copier les écritures...")->trigger();
  ASSERT_EQ(modifs.size(), 2u);
  EXPECT_EQ(modifs[1].first, -1);
  std::sort(modifs[1].second.begin(), modifs[1].second.end());
  EXPECT_EQ(modifs[1].second, (std::vector<int32_t>{std::stoi(ecritures[0]), std::stoi(ecritures[1])}));
  EXPECT_FALSE(Grille()->MultiSelectSouris);
  EXPECT_TRUE(Grille()->LstEcrCodeSelect.empty());

  // A validated entry picked: neither deleted nor changed with the others.
  Sql("UPDATE ECRITURE SET ECR_DATE_VAL = 45000 WHERE ECR_CODE = " + ecritures[1]);
  Fenetre->Logique().ChargerFeuille(true, -1, false);
  cliquer(0, Qt::ControlModifier);
  cliquer(2, Qt::ControlModifier);
  ASSERT_EQ(Grille()->LstEcrCodeSelect.size(), 2u);
  menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(action(menu, "&Supprimer les écritures")->isEnabled());
  EXPECT_FALSE(action(menu, "&Modifier/Copier les écritures...")->isEnabled());
  EXPECT_TRUE(action(menu, "Co&pier les écritures")->isEnabled());
  cliquer(1, Qt::NoModifier);
  EXPECT_FALSE(Grille()->MultiSelectSouris);

  // The paste: with the journal, on it; Ctrl+V from the grid too; without one, the warning and the journal edit.
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  action(Fenetre->MenuGrille(), "Coller...")->trigger();
  QTest::keyClick(Grille(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(collages, (std::vector<std::string>{"AC", "AC"}));
  EXPECT_EQ(Stockees().size(), 4u);
  Fenetre->Logique().Fermer();
  Fenetre = std::make_unique<TFormSaisieEcrGrille>(nullptr, std::make_unique<TGenererEcriture>(),
                                                   TReglagesSaisieGrille::LireDossier());
  Fenetre->FenetreCollerEcriture = [&](const std::string& Journal) {
    collages.push_back(Journal);
    return true;
  };
  Fenetre->SetFenetreAncree(true);
  Fenetre->AfficherFeuille();
  Fenetre->CollerEcrituresClic();
  EXPECT_EQ(collages.size(), 2u);
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"ATTENTION !\r\nVous n'avez pas renseigner de code journal pour coller votre "
                                     "écriture.\r\nMerci d'en saisir un avant de continuer."});
}

// Ctrl+F searches the current cell's value at once and Ctrl+Down walks the results; typing in the box searches
// once the pause is over; "." is a comma for an amount; Enter takes the grid to the kind's column; Ctrl+I swaps
// the whole entry; another sort order empties the search.
TEST_F(FenetreSaisieGrille, RechercheAuClavier) {
  for (double m : {9.0, 5.0}) {
    TGenererEcriture g;
    ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "AC", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    ASSERT_EQ(g._AjouterLigne(2, "FA10", "", "x", Currency::DepuisDouble(m), Currency(), "606100", "", 1.0, 0, 'R',
                              Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
    ASSERT_EQ(g._AjouterLigne(2, "FA10", "", "x", Currency(), Currency::DepuisDouble(m), "F001", "", 1.0, 0, 'R',
                              Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
    ASSERT_EQ(g.Valider(false), eeOk);
  }
  OuvrirMois();
  // A key first: the new row the opening asked for is made, then given up.
  QTest::keyClick(Grille(), Qt::Key_Control);
  Fenetre->Logique().AnnulerLigne();
  ASSERT_EQ(Feuille().State(), dsBrowse);
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Feuille().First();
  ASSERT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "606100");
  QTest::keyClick(Grille(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Fenetre->EditRecherche->text(), "606100");
  EXPECT_TRUE(Fenetre->RadioRecherche[TSaisieEcrGrille::trCompte]->isChecked());
  EXPECT_EQ(Fenetre->LabelResultatRecherche->text(), "1/2");
  QTest::keyClick(Grille(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Fenetre->LabelResultatRecherche->text(), "2/2");
  EXPECT_EQ(Feuille().FieldByName("LE_DEB_ORG").AsCurrency(), Currency::DepuisDouble(5));

  // An amount typed with a point: searched after the pause.
  Fenetre->RadioRecherche[TSaisieEcrGrille::trSomme]->setChecked(true);
  Fenetre->TimerRecherche->setInterval(0);
  Fenetre->EditRecherche->clear();
  EXPECT_EQ(Fenetre->LabelResultatRecherche->text(), "");
  Fenetre->EditRecherche->setFocus();
  QTest::keyClicks(Fenetre->EditRecherche, "9.00");
  EXPECT_EQ(Fenetre->EditRecherche->text(), "9,00");
  QTRY_COMPARE(Fenetre->LabelResultatRecherche->text(), QString("1/2"));
  QTest::keyClick(Fenetre->EditRecherche, Qt::Key_Return);
  EXPECT_EQ(Focus(), Grille());
  EXPECT_EQ(Grille()->Modele()->ColonnesAffichees()[static_cast<size_t>(Grille()->currentIndex().column())].FieldName,
            "LE_DEB_ORG");

  // Ctrl+I on that line: its whole entry changes sides.
  QTest::keyClick(Grille(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE LE_DEB_ORG = 9 OR LE_CRE_ORG = 9 "
                   "ORDER BY LE_ORDRE"),
            (std::vector<std::string>{"606100|0|9", "F001|9|0"}));
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  // Another sort order empties the search.
  EXPECT_FALSE(Fenetre->EditRecherche->text().isEmpty());
  emit Fenetre->ComboBoxOrdreTri->activated(1);
  EXPECT_TRUE(Fenetre->EditRecherche->text().isEmpty());
  EXPECT_EQ(Fenetre->LabelResultatRecherche->text(), "");
  EXPECT_TRUE(Fenetre->Logique().LstRecherche.empty());
}

// The origin choice: the set given shows its boxes; "Toutes" and the others exclude each other; "&OK" with
// nothing checked is refused; "A&nnuler" keeps the set. The grid's menu offers no entry for the API origin.
TEST_F(FenetreSaisieGrille, ChoixDeLOrigine) {
  TFormChoixOrigineFiltre choix;
  choix.FChoixOrigine = OrigineDans(toeSaisie) | OrigineDans(toeImport);
  InstallerExecuteurModalQt();
  std::vector<bool> cochees;
  QTimer::singleShot(0, [&] {
    for (QCheckBox* c : choix.CheckBoxes) cochees.push_back(c->isChecked());
    choix.CheckBoxes[toeToutes]->click();
    for (int i = toeSaisie; i <= toeAPI; ++i) EXPECT_FALSE(choix.CheckBoxes[i]->isChecked()) << i;
    choix.CheckBoxes[toeToutes]->click();  // nothing checked
    choix.BitBtnOK->click();
    EXPECT_TRUE(choix.isVisible());
    choix.CheckBoxes[toeAPI]->click();
    choix.CheckBoxes[toeReleve]->click();
    choix.BitBtnOK->click();
  });
  EXPECT_EQ(choix.AfficherFeuille(), QDialog::Accepted);
  EXPECT_EQ(cochees, (std::vector<bool>{false, true, false, false, false, false, false, true, false, false}));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun choix sélectionné !"});
  EXPECT_EQ(choix.FChoixOrigine, OrigineDans(toeAPI) | OrigineDans(toeReleve));
  QTimer::singleShot(0, [&] {
    choix.CheckBoxes[toeToutes]->click();
    choix.BitBtnAnnuler->click();
  });
  choix.AfficherFeuille();
  EXPECT_EQ(choix.FChoixOrigine, OrigineDans(toeAPI) | OrigineDans(toeReleve));

  Fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
  OuvrirMois();
  QMenu* menu = Fenetre->MenuGrille();
  ASSERT_NE(menu, nullptr);
  QMenu* origines = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == QString::fromUtf8("Filtrer l'origine des écritures")) origines = a->menu();
  ASSERT_NE(origines, nullptr);
  ASSERT_EQ(origines->actions().size(), 9);
  EXPECT_TRUE(origines->actions()[0]->isChecked());
  EXPECT_EQ(origines->actions().back()->text().toStdString(), "Assistant virtuel");
}

// A piece number already used with the same supplier is told above the grid once the worker answers.
TEST_F(FenetreSaisieGrille, DoublonDePieceSignale) {
  OuvrirMois();
  Ligne("606100", "100", "");
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Asterisk);
  ASSERT_EQ(Stockees().size(), 2u);
  EXPECT_FALSE(Fenetre->LabelDoublonPiece->isVisible());
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  // The piece is typed in the view's own editor: Enter must hand the typed value to the row before the column's
  // exit rules (quote removal, duplicate check) read it.
  Grille()->SelectionnerChamp("LE_PIECE", true);
  Taper("FA\"13");
  ASSERT_NE(Focus(), Grille());
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Feuille().FieldByName("LE_PIECE").AsString(), "FA13");
  EXPECT_EQ(Focus(), Grille());
  QTRY_VERIFY_WITH_TIMEOUT(Fenetre->Logique().ControlesDoublonEnCours() == 0, 20000);
  EXPECT_TRUE(Feuille().FieldByName("TMP_PIECE_VALIDE").AsBoolean());
  EXPECT_TRUE(Fenetre->LabelDoublonPiece->isVisible());
  EXPECT_EQ(Fenetre->LabelDoublonPiece->text().toStdString(),
            "Cette pièce est déjà présente  dans un journal d'achat pour le tiers \"F001\" !");
}

// The journal box left empty for another control opens the journal chooser, once the sheet is closed: Escape leaves
// no journal; Enter on the year without journal opens it again; OK takes the journal its list stands on, with its
// last period, and moves to the month. A code refused empties the box without it.
TEST_F(FenetreSaisieGrille, JournalVideOuvreLeChoixDesJournaux) {
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024 WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  OuvrirMois();
  ASSERT_TRUE(Feuille().Active());
  InstallerExecuteurModalQt();
  const std::string titre = "Sélection d'un journal";
  RepondreChoixJournal(false);
  Fenetre->EditJournal->setFocus();
  Fenetre->EditJournal->clear();
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Tab);
  ASSERT_TRUE(AttendreChoixJournal(1));
  EXPECT_EQ(Choix, std::vector<std::string>{titre});
  EXPECT_FALSE(Feuille().Active());
  EXPECT_EQ(Fenetre->Logique().Journal(), "");
  EXPECT_EQ(Fenetre->EditJournal->text(), "");
  // The year list entered, then Enter on it: the chooser each time, no sheet.
  RepondreChoixJournal(false);
  Fenetre->ComboBoxAnnee->setFocus();
  ASSERT_TRUE(AttendreChoixJournal(2));
  RepondreChoixJournal(false);
  Fenetre->ComboBoxAnnee->setFocus();
  QTest::keyClick(Fenetre->ComboBoxAnnee, Qt::Key_Return);
  ASSERT_TRUE(AttendreChoixJournal(3));
  EXPECT_FALSE(Feuille().Active());
  EXPECT_EQ(Fenetre->Logique().Journal(), "");
  {
    const test::TVeilleModale veille;
    Fenetre->EditJournal->setFocus();
    QTest::keyClicks(Fenetre->EditJournal, "ZZ");
    QTest::keyClick(Fenetre->EditJournal, Qt::Key_Tab);
    QTest::qWait(100);
    EXPECT_FALSE(veille.Vue());
  }
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Code journal incorrect !"});
  EXPECT_EQ(Fenetre->EditJournal->text(), "");
  RepondreChoixJournal(true);
  Fenetre->EditJournal->setFocus();
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Tab);
  ASSERT_TRUE(AttendreChoixJournal(4));
  EXPECT_EQ(Fenetre->Logique().Journal(), "AC");
  EXPECT_EQ(Fenetre->EditJournal->text(), "AC");
  EXPECT_EQ(Fenetre->ComboBoxMois->currentText(), "03");
  EXPECT_EQ(Fenetre->ComboBoxAnnee->currentText(), "2024");
  EXPECT_EQ(Fenetre->focusWidget(), Fenetre->ComboBoxMois);
  EXPECT_EQ(Choix, std::vector<std::string>(4, titre));
  EXPECT_EQ(Reponses->Messages.size(), 1u);
}

// Entering the basket mode clears the journal and then opens the journal chooser, the viewer shown: the journal chosen
// is the basket's.
TEST_F(FenetreSaisieGrille, ChoixDuJournalEnEntrantDansLaPaniere) {
  const TGEDAutorisee ged;
  test::TComposantQuibTest quib;
  quib.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(std::make_shared<TGedPlansGrille>()));
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 12, ARBOGED_CH = 'Achats' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  RouvrirAvecGED();
  QPointer<TFormVisuPanierePDF> visu;
  const TSupprimerVisu<TFormVisuPanierePDF> supprimer{visu};
  FournirVisuPaniere(visu);
  OuvrirMois();
  ASSERT_TRUE(Feuille().Active());
  InstallerExecuteurModalQt();
  bool visuAffichee = false;
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr) << w->metaObject()->className();
    visuAffichee = Fenetre->PaniereVisible();
    Choix.push_back(choix->windowTitle().toStdString());
    choix->BitBtnOK->click();
  });
  Fenetre->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(AttendreChoixJournal(1));
  EXPECT_TRUE(visuAffichee);
  EXPECT_EQ(Fenetre->Logique().Journal(), "AC");
  EXPECT_EQ(Fenetre->EditJournal->text(), "AC");
  ASSERT_TRUE(visu);
  EXPECT_EQ(visu->IdPlanClassement(), 12);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  KELModal::DefinirExecuteur(nullptr);
  Fenetre->XPSpeedButtonPaniere->click();
}

// "&Grand livre", its menu item and Ctrl+F6: not offered without the revision ledger; with it, refused without
// account, for an account the balance lacks even read again and while a ledger window is shown; then the ledger of
// the row's account under "Chargement du Grand livre...", the sheet still on its row.
TEST_F(FenetreSaisieGrille, GrandLivreDuCompteEnCours) {
  const auto itemGrandLivre = [&]() -> QAction* {
    QMenu* menu = Fenetre->MenuGrille();
    if (menu == nullptr) return nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8("&Grand livre...")) return a;
    return nullptr;
  };
  OuvrirMois();
  EXPECT_FALSE(Fenetre->BitBtnGrandLivre->isVisibleTo(Fenetre.get()));
  EXPECT_EQ(itemGrandLivre(), nullptr);
  Reponses->Messages.clear();
  QTest::keyClick(Grille(), Qt::Key_F6, Qt::ControlModifier);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();

  test::TGrandLivreRevisionDouble grandLivre;
  InstallerFormAttenteQt();
  struct TRetirer {
    ~TRetirer() { TAttente::DefinirFabrique(nullptr); }
  } retirer;
  std::vector<std::string> attentes;
  grandLivre.Pendant = [&] {
    if (auto* a = qobject_cast<TFormAttente*>(QApplication::activeModalWidget()))
      attentes.push_back(a->windowTitle().toStdString() + "|" + a->LabelAttente->text().toStdString());
  };
  Fenetre->Logique().Fermer();
  Fenetre.reset();
  OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  EXPECT_TRUE(Fenetre->BitBtnGrandLivre->isVisibleTo(Fenetre.get()));
  OuvrirMois();
  ASSERT_EQ(Feuille().State(), dsInsert);
  QAction* item = itemGrandLivre();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));
  Reponses->Messages.clear();
  QTest::keyClick(Grille(), Qt::Key_F6, Qt::ControlModifier);
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  ASSERT_EQ(Fenetre->Logique().CompteCourant(), "606100");
  QTest::keyClick(Focus(), Qt::Key_F6, Qt::ControlModifier);
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES ('606100')");
  grandLivre.Ouvert = true;
  Fenetre->BitBtnGrandLivre->click();
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Aucun compte en cours !", "Aucun mouvement pour le compte \"606100\" !",
                                      "Une fenêtre de grand-livre est déjà ouverte, impossible d'en ouvrir une autre !"}));
  EXPECT_TRUE(grandLivre.Comptes.empty());
  grandLivre.Ouvert = false;
  Reponses->Messages.clear();
  QTest::keyClick(Focus(), Qt::Key_F6, Qt::ControlModifier);
  Fenetre->BitBtnGrandLivre->click();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(grandLivre.Comptes, (std::vector<std::string>{"606100", "606100"}));
  for (const TOptionsGrandLivreRevision& o : grandLivre.Options)
    EXPECT_FALSE(o.SelectionLigne || o.FermerEchap || o.TableauBord || o.AccesZoneSaisie);
  EXPECT_EQ(attentes, std::vector<std::string>(2, "Patientez|Chargement du Grand livre..."));
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "606100");
}

// The month's rows drawn from the grid's description lines: a blocked entry red, a validated one orange, one
// from the web violet, the verified and noted ones with their icons, the others white; the read-only label of
// the account grey; Ctrl+clicked entries in the selection colour; the wheel moves the current row as well.
TEST_F(FenetreSaisieGrille, DessinDesEcrituresDuMois) {
  InstallerIconesTheme();
  std::vector<int32_t> e;
  for (int jour : {5, 6, 7, 8, 9, 10}) e.push_back(StockerAchat(jour));
  ASSERT_EQ(std::count(e.begin(), e.end(), 0), 0);
  Sql(Format("UPDATE ECRITURE SET ECR_COL_BLOQUE = 'JD' WHERE ECR_CODE = %d", e[0]));
  Sql(Format("UPDATE ECRITURE SET ECR_COL_VAL = 'JD' WHERE ECR_CODE = %d", e[1]));
  Sql(Format("UPDATE ECRITURE SET ECR_IVOLTA = DATESERIAL(2024, 3, 20) WHERE ECR_CODE = %d", e[2]));
  Sql(Format("UPDATE ECRITURE SET ECR_VERIF = 'O' WHERE ECR_CODE = %d", e[3]));
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_NOTE = 'A revoir' WHERE ECR_CODE = %d", e[4]));
  OuvrirMois();
  for (TColumn& c : Grille()->Columns())
    if (c.FieldName == "TMP_NOTE" || c.FieldName == "CPT_LIB") c.Visible = true;
  Grille()->AppliquerColonnes();
  Grille()->setMinimumHeight(400);
  Fenetre->window()->resize(1200, 900);
  QApplication::processEvents();
  Fenetre->Logique().ChargerFeuille(true, -1, false);
  ASSERT_EQ(Feuille().RecordCount(), 12);
  const auto image = [&] { return Grille()->viewport()->grab().toImage(); };
  const auto cellule = [&](int Ligne, const char* Champ) {
    return Grille()->visualRect(Grille()->model()->index(Ligne, Grille()->ChercherColonneParChamp(Champ)));
  };
  // The background: a pixel at the right of the cell, where no short text reaches.
  const auto fond = [&](const QImage& I, int Ligne, const char* Champ) {
    const QRect r = cellule(Ligne, Champ);
    return QColor(I.pixel(r.right() - 3, r.center().y())).name().toStdString();
  };
  const auto nommee = [](const char* Nom) {
    return CouleurQt(TGestionCouleur::AdapterCouleurTheme(TGestionCouleur::StringToColorVR(Nom))).name().toStdString();
  };
  const auto dessine = [&](const QImage& I, int Ligne, const char* Champ) {
    const QRect r = cellule(Ligne, Champ).adjusted(1, 1, -1, -2);
    const QRgb f = I.pixel(r.right() - 1, r.center().y());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += I.pixel(x, y) != f;
    return n;
  };
  const std::string blanc = QColor(Qt::white).name().toStdString();
  QImage i = image();
  EXPECT_EQ(fond(i, 0, "LE_LIB"), nommee("ROUGE_VR"));
  EXPECT_EQ(fond(i, 1, "LE_DEB_ORG"), nommee("ROUGE_VR"));
  EXPECT_EQ(fond(i, 2, "LE_LIB"), nommee("ORANGE_VR"));
  EXPECT_EQ(fond(i, 4, "LE_LIB"), nommee("VIOLET_VR"));
  for (int ligne : {6, 8, 10}) EXPECT_EQ(fond(i, ligne, "LE_LIB"), blanc) << ligne;
  EXPECT_EQ(fond(i, 10, "CPT_LIB"), nommee("GRISE_CLAIR_VR"));
  EXPECT_GT(dessine(i, 6, "ECR_VERIF"), 10);
  EXPECT_EQ(dessine(i, 8, "ECR_VERIF"), 0);
  EXPECT_GT(dessine(i, 8, "TMP_NOTE"), 10);
  EXPECT_EQ(dessine(i, 10, "TMP_NOTE"), 0);

  // The wheel: the view and the current row one record up.
  const auto cliquer = [&](int Ligne, Qt::KeyboardModifiers Touches) {
    const QRect r = Grille()->visualRect(Grille()->model()->index(Ligne, 1));
    QTest::mouseClick(Grille()->viewport(), Qt::LeftButton, Touches, r.center());
  };
  cliquer(9, Qt::NoModifier);
  ASSERT_EQ(Feuille().IndexLigneCourante(), 9) << Feuille().State();
  QWheelEvent roue(cellule(9, "LE_LIB").center(), Grille()->viewport()->mapToGlobal(cellule(9, "LE_LIB").center()),
                   QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Grille()->viewport(), &roue);
  EXPECT_EQ(Feuille().IndexLigneCourante(), 8);

  // Two entries picked with Ctrl: their rows in the selection colour, over their own colours.
  cliquer(8, Qt::ControlModifier);
  cliquer(0, Qt::ControlModifier);
  ASSERT_TRUE(Grille()->MultiSelectSouris);
  ASSERT_EQ(Grille()->LstEcrCodeSelect.size(), 2u);
  i = image();
  const std::string selection = CouleurQt(TGestionCouleur::AdapterCouleurTheme(clHighlight)).name().toStdString();
  for (int ligne : {0, 1, 8, 9}) EXPECT_EQ(fond(i, ligne, "LE_LIB"), selection) << ligne;
  EXPECT_EQ(fond(i, 2, "LE_LIB"), nommee("ORANGE_VR"));
  EXPECT_EQ(fond(i, 6, "LE_LIB"), blanc);
}

// Several excluding-VAT accounts per third party: after the supplier's line the row proposes its most used
// alternative account, "/" gives the next ones in turn (back to the first); the stored entry counts the account
// used and the counter is let go.
TEST_F(FenetreSaisieGrille, ComptesHTAlternatifsDuTiers) {
  Parametre("PAR_GESTION_MULTI_HT", true);
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'O' WHERE JNL_CODE = 'AC'");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('607000', 'G', "
      "'Marchandises', FALSE, FALSE)");
  for (const auto& [id, compte, frequence] : std::vector<std::tuple<int, const char*, int>>{{1, "607000", 5}, {2, "606100", 2}})
    Sql(Format("INSERT INTO AUTRE_COMPTE_HT (ACH_ID, CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (%d, "
               "'F001', '%s', %d, %d)",
               id, compte, frequence, id));
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  OuvrirMois();
  Grille()->SelectionnerChamp("CPT_CODE", true);
  // "/" with no line yet: nothing.
  QTest::keyClick(Grille(), Qt::Key_Slash);
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "");
  Ligne("F001", "", "120");
  ASSERT_EQ(Fenetre->Logique().CompteurHT().CptCode(), "F001") << ::testing::PrintToString(Reponses->Messages);
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "607000");
  std::vector<std::string> proposes;
  for (int i = 0; i < 3; ++i) {
    Grille()->SelectionnerChamp("CPT_CODE", true);
    QTest::keyClick(Grille(), Qt::Key_Slash);
    proposes.push_back(Feuille().FieldByName("CPT_CODE").AsString());
  }
  EXPECT_EQ(proposes, (std::vector<std::string>{"606100", "607000", "606100"}));
  // Nothing written while the entry is keyed; its storing counts the base account.
  EXPECT_EQ(Lignes("SELECT ACH_CPT_CODE, ACH_FREQUENCE FROM AUTRE_COMPTE_HT ORDER BY ACH_CPT_CODE"),
            (std::vector<std::string>{"606100|2", "607000|5"}));
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "120", "");
  ASSERT_EQ(Stockees().size(), 2u) << ::testing::PrintToString(Reponses->Messages);
  EXPECT_EQ(Lignes("SELECT ACH_CPT_CODE, ACH_FREQUENCE FROM AUTRE_COMPTE_HT ORDER BY ACH_CPT_CODE"),
            (std::vector<std::string>{"606100|3", "607000|5"}));
  EXPECT_FALSE(Fenetre->Logique().CompteurHT().Actif());
}

// A slip entry whose lines are of several days: the warning and its help mark when the day is left, gone when
// the days agree again; never on a journal breaking by day.
TEST_F(FenetreSaisieGrille, PlusieursJoursDansUnBordereau) {
  for (const char* j : {"'BO', 'Opérations', 4, 'B', 0", "'BJ', 'Opérations par jour', 4, 'B', -1"})
    Sql(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_RUPT_JOUR, JNL_GESTION_TVA, "
                    "JNL_QTE, JNL_RAZ_LIB, JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES (") +
        j + ", 'N', 'N', 'O', 'O', 'N', 'N')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  for (const char* journal : {"BO", "BJ"}) {
    if (std::string(journal) == "BJ") {
      Fenetre->Logique().Fermer();
      Fenetre.reset();
      OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
    }
    OuvrirMois(journal);
    Grille()->SelectionnerChamp("CPT_CODE", true);
    Ligne("606100", "50", "");
    ASSERT_EQ(Fenetre->Logique().Generateur().GetNbLignes(), 1) << ::testing::PrintToString(Reponses->Messages);
    const int jour = Fenetre->Logique().Generateur().LLignes(0).LE_JOUR;
    for (const int autre : {jour + 1, jour}) {
      Feuille().FieldByName("LE_JOUR").SetAsInteger(autre);
      Fenetre->Logique().SortieColonne("LE_JOUR");
      EXPECT_EQ(!Fenetre->LabelBorJourDif->isHidden(), autre != jour && std::string(journal) == "BO") << journal << autre;
      EXPECT_EQ(Fenetre->LabelBorJourDif->isHidden(), Fenetre->ContexteBorJourDif->isHidden());
    }
  }
}

// Once an entry balances and is stored, the row of the next one takes the keys as they come: the first character
// typed in its account column opens the account's editor and stays in the account.
TEST_F(FenetreSaisieGrille, EcrituresALaSuite) {
  OuvrirMois();
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "40", "");
  Ligne("F001", "", "40");
  ASSERT_EQ(Stockees().size(), 2u) << ::testing::PrintToString(Reponses->Messages);
  ASSERT_EQ(Feuille().State(), dsInsert);
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("F001", "", "25");
  Ligne("606100", "25", "");
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(Lignes("SELECT COUNT(DISTINCT ECR_CODE), COUNT(*), SUM(LE_CRE_ORG) FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001'"),
            std::vector<std::string>{"2|2|65"});
}

// Going from the grid to the header leaves the row: an unbalanced entry is said and the grid keeps the focus; a
// balanced one lets the header take it, the search box emptied.
TEST_F(FenetreSaisieGrille, QuitterLaLigneVersLEnTete) {
  OuvrirMois();
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("606100", "100", "");
  ASSERT_EQ(Focus(), Grille());
  Reponses->Messages.clear();
  Fenetre->EditJournal->setFocus();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous devez équilibrer l'écriture en cours avant de continuer !"});
  EXPECT_EQ(Focus(), Grille());
  // The empty new row went; Down brings one for the rest of the entry.
  EXPECT_EQ(Fenetre->Logique().Generateur().GetNbLignes(), 1);
  QTest::keyClick(Grille(), Qt::Key_Down);
  ASSERT_EQ(Feuille().State(), dsInsert);
  Grille()->SelectionnerChamp("CPT_CODE", true);
  Ligne("F001", "", "100");
  ASSERT_EQ(Stockees().size(), 2u) << ::testing::PrintToString(Reponses->Messages);
  Reponses->Messages.clear();
  Fenetre->EditRecherche->setText("FA");
  Grille()->setFocus();
  Fenetre->ComboBoxMois->setFocus();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
  EXPECT_NE(Focus(), Grille());
  EXPECT_EQ(Fenetre->EditRecherche->text().toStdString(), "");
  EXPECT_NE(Feuille().State(), dsInsert);
}

// The dossier header: code, name, exercise and revision date; a click on the name opens the dossier's record
// when one is installed, and the header is read again.
TEST_F(FenetreSaisieGrille, EnTeteDuDossier) {
  const TSaisieEcrStandard::TEnteteDossier e = TSaisieEcrStandard::EnteteDossier();
  EXPECT_EQ(Fenetre->LabelCodeDossier->text().toStdString(), CodeDossierEnCours());
  EXPECT_EQ(Fenetre->LabelDateDossier->text().toStdString(), DateToStr(DebutExercice()) + " - " + DateToStr(FinExercice()));
  EXPECT_EQ(Fenetre->LabelDateRevision->text().toStdString().rfind("(Révision au ", 0), 0u);
  EXPECT_EQ(Fenetre->LabelRS->text().toStdString(), e.RaisonSociale);
  std::vector<std::string> ouverts;
  DefinirFicheDossierSaisie([&](const std::string& Code) { ouverts.push_back(Code); });
  struct TRetirer {
    ~TRetirer() { DefinirFicheDossierSaisie(nullptr); }
  } retirer;
  Fenetre->LabelRS->setText("");
  QTest::mouseClick(Fenetre->LabelRS, Qt::LeftButton);
  EXPECT_EQ(ouverts, std::vector<std::string>{CodeDossierEnCours()});
  EXPECT_EQ(Fenetre->LabelRS->text().toStdString(), e.RaisonSociale);
  EXPECT_EQ(Fenetre->LabelCodeDossier->cursor().shape(), Qt::PointingHandCursor);
}

// The month is loaded under its wait window, which then says the entries are being loaded.
TEST_F(FenetreSaisieGrille, ChargementSousFenetreDAttente) {
  ASSERT_GT(StockerAchat(5), 0);
  std::vector<std::string> textes;
  test::TTextesAttenteNotes notes(textes);
  OuvrirMois();
  EXPECT_EQ(textes, (std::vector<std::string>{"Patientez / Chargement en cours", "Patientez / Chargement des écritures"}));
  EXPECT_EQ(Feuille().RecordCount(), 2);
}

// A month whose loading fails is said and leaves no sheet; the next loading gets the sheet's handlers back, so a
// line typed afterwards is still checked and handed to the entry.
TEST_F(FenetreSaisieGrille, ChargementEnEchecPuisRepris) {
  Sql("ALTER TABLE LIGNE_ECRITURE RENAME TO LIGNE_ECRITURE_X");
  Reponses->Messages.clear();
  QTest::keyClicks(Fenetre->EditJournal, "AC");
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
  Fenetre->ComboBoxMois->setEditText("");
  QTest::keyClicks(Fenetre->ComboBoxMois, "03");
  Fenetre->ComboBoxAnnee->setEditText("");
  QTest::keyClicks(Fenetre->ComboBoxAnnee, "2024");
  QTest::keyClick(Fenetre->ComboBoxAnnee, Qt::Key_Return);
  EXPECT_FALSE(Reponses->Messages.empty());
  EXPECT_FALSE(Feuille().Active());
  Sql("ALTER TABLE LIGNE_ECRITURE_X RENAME TO LIGNE_ECRITURE");
  Fenetre->Logique().SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(Fenetre->Logique().ChargerFeuille(true, -1, false));
  ASSERT_TRUE(Feuille().Active());
  // The handlers are back: a bare row is refused by the row's checks, not posted unchecked.
  Feuille().Append();
  Feuille().FieldByName("LE_DEB_ORG").SetAsCurrency(Currency::DepuisEntier(10));
  Reponses->Messages.clear();
  EXPECT_FALSE(Fenetre->Logique().PosterLigne());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Code journal incorrect !"});
  EXPECT_LE(Fenetre->Logique().Generateur().GetNbLignes(), 0);
}

// "*" on an amount being typed on a new line balances the entry: the amount typed is replaced, not added to.
TEST_F(FenetreSaisieGrille, SoldeParEtoileSurUnMontantEnCoursDeSaisie) {
  OuvrirMois();
  Ligne("606100", "100", "");
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  Taper("40");
  QTest::keyClick(Focus(), Qt::Key_Asterisk);
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|100|0|FA13", "F001|0|100|FA13"}));
}

// A line without any amount: Enter on its empty credit takes the cursor back to the debit, whose Enter then completes
// the line (and Enter on the empty debit to the credit, whose Enter completes it).
TEST_F(FenetreSaisieGrille, LigneSansMontantRenvoieALAutreColonne) {
  OuvrirMois();
  const auto colonne = [this] { return ColonneCourante(); };
  Taper("606100");
  QTest::keyClick(Focus(), Qt::Key_Return);
  QTest::keyClick(Focus(), Qt::Key_Return);
  ASSERT_EQ(colonne(), "LE_DEB_ORG");
  QTest::keyClick(Grille(), Qt::Key_Return);
  ASSERT_EQ(colonne(), "LE_CRE_ORG");
  QTest::keyClick(Grille(), Qt::Key_Return);
  EXPECT_EQ(colonne(), "LE_DEB_ORG");
  EXPECT_TRUE(Stockees().empty());
  Taper("25");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"606100|25|0|FA13"}));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

// The label column takes the grid's width the other visible columns leave, less 55, and never less than 100.
TEST_F(FenetreSaisieGrille, LargeurDeLaColonneDesLibelles) {
  OuvrirMois();
  const auto attendue = [this] {
    const int libelle = Grille()->ChercherColonneParChamp("LE_LIB");
    int autres = 0;
    for (int c = 0; c < Grille()->Modele()->columnCount(); ++c)
      if (c != libelle && !Grille()->isColumnHidden(c)) autres += Grille()->columnWidth(c);
    return std::max(100, Grille()->width() - autres - 55);
  };
  const auto largeur = [this] { return Grille()->columnWidth(Grille()->ChercherColonneParChamp("LE_LIB")); };
  ASSERT_GE(Grille()->ChercherColonneParChamp("LE_LIB"), 0);
  Fenetre->resize(1200, 560);
  EXPECT_TRUE(QTest::qWaitFor([&] { return largeur() == attendue(); }, 5000)) << largeur() << " " << attendue();
  EXPECT_GT(largeur(), 100);
  // Other columns wider than the grid: the label keeps 100.
  Grille()->setColumnWidth(Grille()->ChercherColonneParChamp("CPT_CODE"), 3000);
  Fenetre->resize(1180, 560);
  EXPECT_TRUE(QTest::qWaitFor([&] { return largeur() == 100; }, 5000)) << largeur();
}

// The menu's "Résultat suivant" (Alt+Down) and "Résultat précédent" (Alt+Up) work from the grid with the menu closed.
TEST_F(FenetreSaisieGrille, ResultatsDeRechercheParAltFleches) {
  OuvrirMois();
  Ligne("606100", "100", "");
  Taper("F001");
  QTest::keyClick(Focus(), Qt::Key_Return);
  Grille()->SelectionnerChamp("LE_CRE_ORG", true);
  QTest::keyClick(Grille(), Qt::Key_Asterisk);
  const std::vector<std::string> codes = Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE ORDER BY LE_ORDRE");
  ASSERT_EQ(codes.size(), 2u);
  Fenetre->Logique().AnnulerLigne();
  Fenetre->Logique().LstRecherche = {std::stoi(codes[0]), std::stoi(codes[1])};
  Fenetre->Logique().AfficherResultatRecherche(0);
  Grille()->setFocus();
  QTest::keyClick(Grille(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(Fenetre->LabelResultatRecherche->text(), "2/2");
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "F001");
  QTest::keyClick(Grille(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(Fenetre->LabelResultatRecherche->text(), "1/2");
  EXPECT_EQ(Feuille().FieldByName("CPT_CODE").AsString(), "606100");
}

// The period lists take digits, the full stop and backspace only; "1" stays in the month list, "12" moves on to the
// year; Enter in the year list on the period already loaded keeps the sheet (and the row being typed) as it is.
TEST_F(FenetreSaisieGrille, ClavierDesListesDePeriode) {
  QTest::keyClicks(Fenetre->EditJournal, "AC");
  QTest::keyClick(Fenetre->EditJournal, Qt::Key_Return);
  ASSERT_EQ(Focus(), Fenetre->ComboBoxMois);
  Fenetre->ComboBoxMois->setEditText("");
  QTest::keyClicks(Fenetre->ComboBoxMois, "a1");
  EXPECT_EQ(Fenetre->ComboBoxMois->currentText().toStdString(), "1");
  EXPECT_EQ(Focus(), Fenetre->ComboBoxMois);
  Fenetre->ComboBoxMois->setEditText("");
  QTest::keyClicks(Fenetre->ComboBoxMois, "03");
  ASSERT_EQ(Focus(), Fenetre->ComboBoxAnnee);
  Fenetre->ComboBoxAnnee->setEditText("");
  // Typed where the focus is, key by key: the year's first digit does not complete it and move on.
  QTest::keyClicks(Focus(), "2");
  EXPECT_EQ(Focus(), Fenetre->ComboBoxAnnee);
  for (const char* c : {"x", "0", "2", "5"}) QTest::keyClicks(Focus(), c);
  EXPECT_EQ(Fenetre->ComboBoxAnnee->currentText().toStdString(), "2025");
  Fenetre->ComboBoxAnnee->setEditText("2024");
  Fenetre->ComboBoxAnnee->setFocus();
  QTest::keyClick(Fenetre->ComboBoxAnnee, Qt::Key_Return);
  ASSERT_TRUE(Feuille().Active());
  Taper("606100");
  const int lignes = Feuille().RecordCount();
  Fenetre->ComboBoxAnnee->setFocus();
  QTest::keyClick(Fenetre->ComboBoxAnnee, Qt::Key_Return);
  EXPECT_EQ(Feuille().RecordCount(), lignes);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

// "Saisie au Km": an unknown journal typed in the row's journal cell is offered for creation; not created, it is
// refused without a message; created, the row takes the created journal.
TEST_F(FenetreSaisieGrille, JournalInconnuDeLaCelluleProposeALaCreation) {
  Sql("UPDATE JOURNAL SET JNL_PAR_SAISIE = 'JNL_CODE;LE_JOUR;LE_PIECE;CPT_CODE;LE_LIB;LE_DEB_ORG;LE_CRE_ORG' WHERE "
      "JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  OuvrirFenetre(TReglagesSaisieGrille::LireDossier());
  OuvrirMois();
  Fenetre->CheckBoxKm->click();
  ASSERT_TRUE(Fenetre->CheckBoxKm->isChecked());
  std::vector<std::string> proposes;
  bool creer = false;
  Fenetre->ProposerCreationJournal = [&](std::string& Code) {
    proposes.push_back(Code);
    if (!creer) return false;
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_QTE, JNL_RAZ_LIB, "
        "JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES ('ZZ', 'Nouveau', 1, 'P', 'N', 'N', 'O', 'O', 'N', 'N')");
    return true;
  };
  for (bool c : {false, true}) {
    creer = c;
    Reponses->Messages.clear();
    Grille()->SelectionnerChamp("JNL_CODE", true);
    Taper("ZZ");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{}) << c;
    EXPECT_EQ(ColonneCourante() == "JNL_CODE", !c) << ColonneCourante();
    if (!c) QTest::keyClick(Focus(), Qt::Key_Escape);
  }
  EXPECT_EQ(proposes, (std::vector<std::string>{"ZZ", "ZZ"}));
  EXPECT_EQ(Feuille().FieldByName("JNL_CODE").AsString(), "ZZ");
}

}  // namespace
}  // namespace kel
