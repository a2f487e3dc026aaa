// The revision ledger frame's prints and asset creation offscreen on a real SQLite dossier: the general ledger
// opened on the account with the lettering display of "En N+1", its busy flag while it shows and the refusal of
// a second one; the asset card preset from a line of an entry without class-2 line (its label, date, amount,
// "AUCUN_CODE_TVA") and from a supplier invoice (supplier, asset label, VAT).
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/SelectionGrandLivre.h"
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "accounting/qt/F_Compte.h"
#include "assets/card/qt/F_AjoutImmo.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "revision/ledger/qt/F_RevGrandLivre.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Drives the ledger frame through its menu commands on a dossier whose accounting tables are
// emptied and refilled before each test. The commands open modal windows and return only once
// these close, so a test first arms a handler, then clicks, and checks afterwards what the handler
// copied into its locals. Messages go to Reponses, which records them and answers mrOk. Rights are
// rows of a second database, set through Fonction.
class EditionsRevGrandLivreQt : public TDossierOuvertMagasinTest {
protected:
  EditionsRevGrandLivreQt() : TDossierOuvertMagasinTest({aCompta, aImmo}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier the statements below would have no tables to work on.
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    InstallerGrandLivreRevision();
    // Emptied first, so that the row counts the tests expect depend only on the entries written
    // here.
    for (const char* t : {"JOURNAL", "COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AC\", \"Achats\", 1, \"A\")");
    // Each item is code and label around a bar: "FDUPONT|Dupont SA" gives code FDUPONT and label
    // Dupont SA. The first letter F makes it a category F account; the others get G.
    for (const char* c : {"218300|Materiel", "606300|Fournitures", "FDUPONT|Dupont SA", "445660|TVA deductible"}) {
      const std::string s = c;
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", FALSE)", s.substr(0, s.find('|')),
                 s.substr(s.find('|') + 1), s[0] == 'F' ? "F" : "G"));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", \"G\", \"K\", 0, 0)",
                 s.substr(0, s.find('|'))));
    }
    // The accounts were inserted by direct SQL, so the COMPTE table object is refreshed to see
    // them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    // No account of this entry starts with 2, which makes 606300 the case without an asset line.
    // FDUPONT still supplies the supplier.
    Ecriture(1, {{"606300", "Petit outillage", 90, 0, ""}, {"FDUPONT", "Facture Dupont", 0, 90, ""}});
    // The credit of 1200 is the asset's 1000 plus 200 of VAT; the second half of the asset test
    // expects these two amounts separately.
    Ecriture(2, {{"FDUPONT", "Facture Dupont", 0, 1200, ""}, {"218300", "Ordinateur", 1000, 0, "N20"}, {"445660", "TVA", 200, 0, ""}});
    for (const char* f : {"CLEA", "CLEM", "CPCC", "CREV"}) Fonction(f, true);
  }
  void TearDown() override {
    // The windows go first, while the dossier they read is still open; the base class closes it
    // last.
    test::RetirerFenetresQt();
    // Objects released with deleteLater wait for an event loop, and none runs here, so their
    // deletion is forced.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    // The dialogue and the modal executor are global, so they are removed to keep them from
    // reaching the next test.
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  // One entry line; Tva is the VAT code, empty for a line without one.
  struct TL {
    const char *Compte, *Lib;
    double Debit, Credit;
    const char* Tva;
  };
  // Writes an entry of March 2024 with its lines, all dated the 12th. The line code is the entry
  // code times ten plus the rank, so the third line of entry 2 is 23; an entry must therefore stay
  // under ten lines to keep the codes unique. The amounts go unchanged into both the PIV and ORG
  // columns.
  static void Ecriture(int Code, const std::vector<TL>& Lignes) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_STATUT, ECR_VERIF) VALUES "
               "(%d, \"AC\", 2024, 3, \"E\", \"\", 0, \"\")",
               Code));
    int ordre = 0;
    for (const TL& l : Lignes) {
      ++ordre;
      const std::string d = KELValSQL::Monnaie(Currency::DepuisDouble(l.Debit)), c = KELValSQL::Monnaie(Currency::DepuisDouble(l.Credit));
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_LET, LE_LETP1, LE_LET_PARTIEL, LE_QTE, TVA_CODE) VALUES (%d, %d, %d, 12, \"%s\", %s, %s, "
                 "%s, %s, \"P%d\", \"%s\", \"\", FALSE, FALSE, 0, \"%s\")",
                 Code * 10 + ordre, Code, ordre, l.Compte, d, c, d, c, Code, l.Lib, l.Tva));
    }
  }
  // The row is deleted in both cases, so granting a right twice makes no duplicate and Connue
  // false simply leaves it out. The reload makes the change count for the commands that follow.
  static void Fonction(const char* Code, bool Connue) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + Code + "'", "DB_C_COMMUN");
    if (Connue) Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + Code + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // The account is set before the form is shown. The reference returned points into the form, so
  // it is good only while the form exists.
  static TFrameOutilsRevGrandLivre& Ouvrir(const std::string& Compte) {
    TFormRevGrandLivre& f = FormRevGrandLivre();
    f.SetCptCode(Compte);
    f.show();
    return *f.Outils();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// The second print is asked from inside the first one's handler, the only moment when the busy
// flag is up by itself.
TEST_P(EditionsRevGrandLivreQt, GrandLivreSurLeCompteEtSaGarde) {
  TFrameOutilsRevGrandLivre& o = Ouvrir("606300");
  o.ComboBoxLettrage->setCurrentIndex(tlgExerciceSuivant);
  ASSERT_EQ(o.Donnees.IndexLettrage, tlgExerciceSuivant);
  // Filled by the handler and checked after the command, so a window of the wrong type leaves them
  // empty and fails the test.
  std::string lettrage, compte;
  bool enCours = false;
  size_t messages = 0;
  test::QuandModal([&](QWidget* w) {
    auto* s = dynamic_cast<TFormSelectionGrandLivre*>(w);
    if (s != nullptr) {
      lettrage = s->RadioGroupLettre->Bouton(s->RadioGroupLettre->ItemIndex())->text().toStdString();
      compte = s->EditRacineCptDebGeneraux->text().toStdString();
      enCours = o.TraitementEditionGLEnCours;
      // A second print while this one shows is refused.
      o.MenuItemGLGeneralClick();
      // Counted while the window is still up, which proves that the refusal came then and not
      // after the closing.
      messages = Reponses->Messages.size();
    }
    // Closes whatever window came up, even an unexpected one; left open, it would block the
    // command and the test.
    static_cast<QDialog*>(w)->done(0);
  });
  o.MenuItemGLGeneralClick();
  // The frame's choice of the following year is expected to arrive as the first item of the
  // print's lettering list.
  EXPECT_EQ(lettrage, ItemsLettrageGL[0]);
  EXPECT_EQ(compte, "606300");
  EXPECT_TRUE(enCours);
  // The flag must be down again once the window has closed, or later prints would be refused.
  EXPECT_FALSE(o.TraitementEditionGLEnCours);
  ASSERT_EQ(messages, 1u);
  EXPECT_EQ(Reponses->Messages.back(), "Une fenêtre d'édition de grand-livre est déjà ouverte, impossible d'en ouvrir une autre !");
}

TEST_P(EditionsRevGrandLivreQt, ImmobilisationDepuisUneLigne) {
  // The defaults differ from what is expected, Ajout being false for instance, so a card that was
  // never read cannot pass.
  struct TCarte {
    std::string Libelle, Fournisseur, Tva, Compte;
    TDateTime Date = 0;
    Currency Base, MontantTva;
    bool Ajout = false;
  } carte;
  // The card asks the new asset's number first: the card's presets read there, the creation given up.
  const auto attendre = [&carte] {
    // The card is already visible behind the number dialog, so it is found among the top-level
    // windows. The values are assigned in the order in which TCarte declares its fields; the two
    // lists must change together.
    test::QuandModalDe<TFormAjoutImmo>([&carte](TFormAjoutImmo& d) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TFormSaisieImmobilisations*>(w); f != nullptr && f->isVisible())
          carte = {f->LibelleImmo, f->LibelleFourImmo, f->CodeTVA, f->CompteImmo, f->DateImmo, f->BaseImmo, f->MontantTVAImmo, f->ModeAjouter};
      d.reject();
      // Refusing the number only ends the dialog. The card is closed on a later turn of the event
      // loop, once the dialog has returned, if it is still visible.
      QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* f = dynamic_cast<TFormSaisieImmobilisations*>(w); f != nullptr && f->isVisible()) f->done(0);
      });
    });
  };
  attendre();
  TFrameOutilsRevGrandLivre& o = Ouvrir("606300");
  ASSERT_EQ(o.DBGridLIGNE_ECRITURE->rowCount(), 1);
  // The command works on the grid's current line, so one has to be chosen before it.
  o.DBGridLIGNE_ECRITURE->setCurrentCell(0, 0);
  o.MenuItemCreerImmoClick();
  EXPECT_EQ(carte.Libelle, "Petit outillage");
  EXPECT_EQ(carte.Fournisseur, "Dupont SA");
  // The line has no VAT code, and the card carries this marker with a zero amount in its place.
  EXPECT_EQ(carte.Tva, "AUCUN_CODE_TVA");
  EXPECT_EQ(carte.MontantTva, Currency());
  EXPECT_EQ(carte.Compte, "606300");
  // The year and month come from the entry and the day from its line.
  EXPECT_EQ(carte.Date, EncodeDate(2024, 3, 12));
  EXPECT_EQ(carte.Base, Currency::DepuisDouble(90));
  EXPECT_TRUE(carte.Ajout);

  TFrameOutilsRevGrandLivre& a = Ouvrir("218300");
  ASSERT_EQ(a.DBGridLIGNE_ECRITURE->rowCount(), 1);
  a.DBGridLIGNE_ECRITURE->setCurrentCell(0, 0);
  // Armed again for the second command, with the same carte overwritten by the new reading.
  attendre();
  a.MenuItemCreerImmoClick();
  EXPECT_EQ(carte.Libelle, "Ordinateur");
  EXPECT_EQ(carte.Fournisseur, "Dupont SA");
  EXPECT_EQ(carte.Tva, "N20");
  // The 200 stands on the 445660 line of the same entry, not on the asset line, whose 1000 stays
  // the base.
  EXPECT_EQ(carte.MontantTva, Currency::DepuisDouble(200));
  EXPECT_EQ(carte.Base, Currency::DepuisDouble(1000));
}


// "Plan Comptable...": nothing without the host's balance, nothing without the rights (no message); with both,
// the chart of accounts on the account, then the balance on the account the chart was left on.
TEST_P(EditionsRevGrandLivreQt, PlanComptableDepuisLeGrandLivre) {
  // Declared before the frame, hence destroyed after it: the frame uses this query through a plain
  // pointer and does not own it.
  std::unique_ptr<TKELQuery> balance = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT CPT_CODE, CPT_CATEG, CYC_CODE, BAL_REV, BAL_REV_NP1, COL_CODE_REV, COL_CODE_SUP, COL_CODE_REV_NP1, "
      "COL_CODE_SUP_NP1, BAL_DEB_N AS BAL_DEBIT_N, BAL_CRE_N AS BAL_CREDIT_N, BAL_DEB_NP1 AS BAL_DEBIT_NP1, BAL_CRE_NP1 AS "
      "BAL_CREDIT_NP1, BAL_DEB_N_REV AS BAL_DEBIT_N_REV, BAL_CRE_N_REV AS BAL_CREDIT_N_REV, BAL_DEB_NP1_REV AS "
      "BAL_DEBIT_NP1_REV, BAL_CRE_NP1_REV AS BAL_CREDIT_NP1_REV FROM BALANCE ORDER BY CPT_CODE");
  TFrameOutilsRevGrandLivre frame;
  frame.SetRevision(true);
  frame.SetAffCocheAvance(false);
  frame.resize(1000, 700);
  frame.show();
  // Counts the frame's note callback, which must stay silent when the command is refused and run
  // once when the chart has been shown.
  int appels = 0;
  frame.SurAppelNote = [&appels](TFrameOutilsRevGrandLivre&) { ++appels; };
  std::string ouvertSur, courantPlan;
  int fenetres = 0;
  const auto attendre = [&] {
    test::QuandModalDe<TFormCompte>([&](TFormCompte& f) {
      ++fenetres;
      ouvertSur = f.CptCode;
      courantPlan = f.CodeComptePC();
      static_cast<QDialog&>(f).done(0);
    });
  };
  // No host query yet.
  frame.MenuItemPCClick();
  // The tables are closed while the date and the query change, then opened on the new ones.
  frame.FermerTables();
  frame.SetDateBalance(tdbCloture);
  frame.SetRequeteBalance(balance.get());
  frame.OuvrirTables();
  balance->Locate("CPT_CODE", {Variant(std::string("606300"))}, TLocateOptions());
  // The move made by Locate is passed on by hand, so that the frame takes 606300 as its account.
  frame.SimulerDataSourceBALANCEDataChange();
  ASSERT_EQ(frame.CptCode(), "606300");
  // Both codes are removed here and only CPLC comes back below, which shows that it is enough
  // without CPCC. No modal handler is armed yet, since no window is expected.
  for (const char* f : {"CPCC", "CPLC"}) Fonction(f, false);
  frame.MenuItemPCClick();
  EXPECT_EQ(appels, 0);
  EXPECT_TRUE(Reponses->Messages.empty());
  Fonction("CPLC", true);
  attendre();
  frame.MenuItemPCClick();
  EXPECT_EQ(fenetres, 1);
  EXPECT_EQ(ouvertSur, "606300");
  EXPECT_EQ(appels, 1);
  // An empty code would make the two comparisons below meaningless, so the test stops here in that
  // case.
  ASSERT_FALSE(courantPlan.empty());
  EXPECT_EQ(frame.CptCode(), courantPlan);
  EXPECT_EQ(balance->FieldByName("CPT_CODE").AsString(), courantPlan);
  // Detached before both objects are destroyed at the end of the test.
  frame.SetRequeteBalance(nullptr);
}

// Each print while its window is already up: its own refusal, nothing opened.
TEST_P(EditionsRevGrandLivreQt, ChaqueEditionRefuseUneSecondeFenetre) {
  TFrameOutilsRevGrandLivre& o = Ouvrir("606300");
  using Frame = TFrameOutilsRevGrandLivre;
  // Each case ties a busy flag to its command through member pointers, so one loop serves them all
  // and a new print needs only a new row.
  const struct {
    bool Frame::*Drapeau;
    void (Frame::*Commande)();
    const char* Message;
  } cas[] = {
      {&Frame::TraitementEditionGLAnaEnCours, &Frame::MenuItemGLAnalytiqueClick,
       "Une fenêtre d'édition de grand-livre analytique est déjà ouverte, impossible d'en ouvrir une autre !"},
      {&Frame::TraitementEditionGLQteEnCours, &Frame::MenuItemGLQuantiteClick,
       "Une fenêtre d'édition de grand-livre des quantités est déjà ouverte, impossible d'en ouvrir une autre !"},
      {&Frame::TraitementEditionGLMDEnCours, &Frame::MenuItemGLMultiDevisesClick,
       "Une fenêtre d'édition de grand-livre multidevise est déjà ouverte, impossible d'en ouvrir une autre !"},
      {&Frame::TraitementEditionEchEnCours, &Frame::MenuItemEcheancierClick,
       "Une fenêtre d'édition de l'échéancier est déjà ouverte, impossible d'en ouvrir une autre !"},
      {&Frame::TraitementEditionRelanceEnCours, &Frame::MenuItemRelanceClick,
       "Une fenêtre d'édition des relances est déjà ouverte, impossible d'en ouvrir une autre !"},
      {&Frame::TraitementTiersEnCours, &Frame::MenuItemTiersClick,
       "Une fenêtre de saisie tiers est déjà ouverte, impossible d'en ouvrir une autre !"},
  };
  int fenetres = 0;
  // Armed for windows that should never come: it counts them and closes them, so a failure shows
  // up as a count and not as a blocked test.
  test::QuandModal([&fenetres](QWidget* w) {
    ++fenetres;
    static_cast<QDialog*>(w)->done(0);
  });
  for (const auto& c : cas) {
    // The flag is raised by hand to stand for an open window, and lowered at the end of the turn
    // so that each case is tried with only its own flag.
    o.*c.Drapeau = true;
    Reponses->Messages.clear();
    (o.*c.Commande)();
    // The list was cleared just before, so this equality also requires that there be exactly one
    // message.
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{c.Message});
    o.*c.Drapeau = false;
  }
  EXPECT_EQ(fenetres, 0);
}

// Tests written with TEST_P run only for the parameters they are instantiated with, which this
// line supplies for the fixture.
KEL_INSTANCIER_MAGASINS(EditionsRevGrandLivreQt);

}  // namespace
}  // namespace kel
