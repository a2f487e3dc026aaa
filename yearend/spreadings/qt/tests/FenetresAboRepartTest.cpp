// The subscriptions and spreadings windows offscreen on a real dossier (exercise 2024, revision at its end) kept by
// the SQLite engine, driven through their widgets: the recap (its columns and paint rules, the caption with the
// revision date, the filter and the commands it enables, the generation menu, the deletion refused on a validated
// entry and the entries kept or deleted on request, a new record and a changed one through the entry form); the
// period window (its caption, the dates given back, inverted dates, an end in N+2 brought back, nothing to show,
// the generation window opened); the entry form's checks in order with their messages, the schedule built on
// posting with the template asked for the first due date, a change refused when entries are validated; the
// template window's closing checks; the generation through its window, the entries read back from the books and
// the lines linked; the list print and the follow-up print read back from their PDF; the record's document.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <QWheelEvent>

#include <filesystem>
#include <unistd.h>

#include "accounting/PlanComptable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/spreadings/AboRepartGeneration.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_AboRepart_Recap.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"
#include "yearend/spreadings/tests/AboRepartTest.h"

namespace kel {
namespace {

using namespace test_abo;

class FenetresAboRepart : public TAboRepartTest {
protected:
  void SetUp() override {
    TAboRepartTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    DataModuleBDDCommun().SetCollaborateur("JD");
    Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, "
           "\"44566000\", \"44571000\")");
    for (const char* c : {"F0001", "F0002", "C0001"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"%s\", \"Tiers %s\", FALSE, \"%c\")", c,
                    c, c[0]));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA(), DataModuleBDDCompta().TableCOMPTE()});
  }
  void TearDown() override {
    DataModuleBDDCommun().SetCollaborateur("");
    TModifCompte::DefinirFenetreCompte(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TAboRepartTest::TearDown();
  }
  // The entry preview as the user's transfer does it.
  static void Transferer(TGenererEcritureAssistant& Gen) { ASSERT_NE(Gen.GenererSansPrevisualisation(false), nullptr); }
  static TLigneMasqueAbo Masque(const std::string& Deb, const std::string& Cre, const std::string& Tva, double Montant) {
    TLigneMasqueAbo l;
    l.CptDeb = Deb, l.CptCre = Cre, l.CodeTva = Tva, l.Montant = C(Montant);
    return l;
  }
  // A record with its schedule and the template of its first due date copied to the others.
  static std::vector<TEcheanceAbo> AvecMasque(const TFicheAboRepart& F, const std::vector<TLigneMasqueAbo>& Lignes) {
    TAboRepart::AttenteCreationDetailSurTraitement(F.Code);
    std::vector<TEcheanceAbo> e = TAboRepart::LireEcheances(F.Code);
    for (TLigneMasqueAbo l : Lignes) {
      l.ArdCode = e.front().ArdCode;
      TAboRepart::AjouterLigneMasque(l);
    }
    TAboRepart::AppliquerMasqueSuivantes(e.front().ArdCode);
    return TAboRepart::LireEcheances(F.Code);
  }
  // The entries of the due dates of a record up to the revision date generated as the generation window does it.
  static void Generer(const std::string& Code, bool Abonnement) {
    TAboRepartGeneration g;
    g.FAppel = Abonnement;
    g.ChargerLignesAGenerer(Code);
    ASSERT_TRUE(g.CommandeGenerer(Transferer));
  }
  static std::vector<std::string> Grille(const QTableWidget& G, int DeColonne = 0, int AColonne = -1) {
    std::vector<std::string> t;
    const int fin = AColonne < 0 ? G.columnCount() - 1 : AColonne;
    for (int r = 0; r < G.rowCount(); ++r) {
      std::string l;
      for (int c = DeColonne; c <= fin; ++c)
        l += (c > DeColonne ? "|" : "") + (G.item(r, c) ? G.item(r, c)->text().toStdString() : std::string());
      t.push_back(l);
    }
    return t;
  }
  // The code the entry form asks for a new record.
  static void CodeNouveau(TFormSaisieAboRepart& F, std::string Code) {
    F.DemanderCode = [Code](std::string& Saisi) {
      Saisi = Code;
      return true;
    };
  }
  // An opening-balances journal, refused by the records.
  static void JournalANouveaux() {
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  // The template window, at its next opening, validated as it stands; Vues receives its grid.
  static void ValiderMasqueQuandOuvert(std::vector<std::string>& Vues) {
    test::QuandModal([&Vues](QWidget* w) {
      auto* m = qobject_cast<TFormAboRepartMasque*>(w);
      if (m == nullptr) {
        ADD_FAILURE() << w->objectName().toStdString();
        static_cast<QDialog*>(w)->done(mrCancel);
        return;
      }
      Vues = Grille(*m->DBAdvGridMasque);
      m->BitBtnValider->click();
      if (m->isVisible()) {
        ADD_FAILURE() << "template kept open";
        m->done(mrOk);
      }
    });
  }
  static int NombreEcritures(const std::string& Reference) {
    return static_cast<int>(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = '" + Reference + "'", "DB_D_COMPTA").size());
  }
  // The text of a report's PDF, its runs of blanks as one.
  static std::string TexteRapport(TQuickRep& Rapport) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("abo" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    std::string texte;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    std::filesystem::remove(pdf);
    return texte;
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_P(FenetresAboRepart, RecapGrilleFiltreEtCommandes) {
  if (!Ouvert()) return;
  TFormAboRepart_Recap r;
  r.Preparer();
  EXPECT_EQ(r.windowTitle().toStdString(), "Abonnements et répartitions de charges/produits au 31/12/2024");
  // No record: the label in place of the grid, only "&Ajouter..." and "&Fermer".
  EXPECT_TRUE(r.LabelAucun->isVisibleTo(&r));
  EXPECT_FALSE(r.AdvStringGrid->isVisibleTo(&r));
  EXPECT_EQ(r.LabelAucun->text().toStdString(), "Aucun abonnement ou répartition disponible.");
  for (QWidget* w : std::initializer_list<QWidget*>{r.BitBtnModifier, r.BitBtnSupprimer, r.BitBtnEditions, r.BitBtnGenerer})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(r.MenuItemSupprimer->isEnabled());
  EXPECT_TRUE(r.BitBtnAjouter->isEnabled() && r.BitBtnFermer->isEnabled());

  Fiche("REP", tarRepartition, 1000, D(1, 6, 2024), D(30, 6, 2025), tpaSemestrielle);
  // Only a spreading: the subscriptions' filter leaves the commands disabled.
  QTest::mouseClick(r.RadioAbonnements, Qt::LeftButton);
  EXPECT_TRUE(r.LabelAucun->isVisibleTo(&r));
  EXPECT_FALSE(r.BitBtnModifier->isEnabled());
  QTest::mouseClick(r.RadioTous, Qt::LeftButton);
  EXPECT_TRUE(r.BitBtnModifier->isEnabled());

  Fiche("ABO", tarAbonnement, 149.2, D(1, 10, 2024), 0, tpaMensuelle);
  r.Preparer();
  // A record without end shows a blank end date; the kind as "Abon." or "Rep."; the amount as an amount.
  EXPECT_EQ(Grille(*r.AdvStringGrid), (std::vector<std::string>{"|ABO|Fiche ABO|F0002|149,20|01/10/2024||Abon.",
                                                                "|REP|Fiche REP|F0001|1000,00|01/06/2024|30/06/2025|Rep."}));
  EXPECT_EQ(r.AdvStringGrid->item(0, TFormAboRepart_Recap::colMontant)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(r.AdvStringGrid->horizontalHeaderItem(TFormAboRepart_Recap::colType)->text().toStdString(), "A/R");
  r.show();
  r.resize(1000, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(r.AdvStringGrid->columnWidth(TFormAboRepart_Recap::colLibelle), 1000 - 660);
  QTest::mouseClick(r.RadioRepartitions, Qt::LeftButton);
  EXPECT_EQ(Grille(*r.AdvStringGrid, 1, 1), (std::vector<std::string>{"REP"}));
  QTest::mouseClick(r.RadioAbonnements, Qt::LeftButton);
  EXPECT_EQ(Grille(*r.AdvStringGrid, 1, 1), (std::vector<std::string>{"ABO"}));
  r.PosSurLgn(" ABO ");
  EXPECT_EQ(r.CodeSelectionne(), "ABO");

  // The generation menu: the year-end item waits for a spreading line with an entry.
  TFicheAboRepart avecEcriture;
  avecEcriture.Code = "REP";
  AvecMasque(avecEcriture, {});
  r.ActiverMenuGeneration();
  EXPECT_TRUE(r.MenuItemGenAbonnements->isEnabled());
  EXPECT_TRUE(r.MenuItemGenRepartitions->isEnabled());
  EXPECT_FALSE(r.MenuItemGenInventaire->isEnabled());
  Revision("UPDATE ABO_REPART_DET SET ECR_CODE = 7 WHERE AR_CODE = 'ABO'");
  r.ActiverMenuGeneration();
  EXPECT_FALSE(r.MenuItemGenInventaire->isEnabled());
  Revision("UPDATE ABO_REPART_DET SET ECR_CODE = 7 WHERE AR_CODE = 'REP'");
  r.ActiverMenuGeneration();
  EXPECT_TRUE(r.MenuItemGenInventaire->isEnabled());
  Revision("DELETE FROM ABO_REPART WHERE AR_TYPE = 0");
  r.ActiverMenuGeneration();
  EXPECT_FALSE(r.MenuItemGenAbonnements->isEnabled());
}

TEST_P(FenetresAboRepart, RecapSuppression) {
  if (!Ouvert()) return;
  const TFicheAboRepart a = Fiche("A", tarRepartition, 300, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  AvecMasque(a, {Masque("61300000", "48860000", "", 100)});
  const TFicheAboRepart b = Fiche("B", tarRepartition, 90, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  AvecMasque(b, {Masque("62600000", "48860000", "", 30)});
  Generer("A", false);
  Generer("B", false);
  ASSERT_EQ(NombreEcritures("A_20240131"), 1);
  TFormAboRepart_Recap r;
  r.Preparer();

  // A validated entry: nothing deleted, no question.
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2025, 1, 15), ECR_COL_VAL = 'JD' WHERE ECR_REF = 'A_20240229'");
  r.PosSurLgn("A");
  Operateur->Messages.clear();
  QTest::mouseClick(r.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Suppression impossible ! Au moins une écriture est validée."}));
  EXPECT_EQ(Lignes("SELECT AR_CODE FROM ABO_REPART ORDER BY AR_CODE"), (std::vector<std::string>{"A", "B"}));

  // The confirmation refused: the record and its entries stay.
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = NULL, ECR_COL_VAL = '' WHERE ECR_REF = 'A_20240229'");
  Operateur->Reponses = {mrNo};
  Operateur->Messages.clear();
  QTest::mouseClick(r.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Êtes-vous sûr de vouloir supprimer la ligne A?"}));
  EXPECT_EQ(Lignes("SELECT AR_CODE FROM ABO_REPART ORDER BY AR_CODE"), (std::vector<std::string>{"A", "B"}));

  // Deleted, its entries kept in the books: its lines and templates go.
  Operateur->Reponses = {mrYes, mrNo};
  Operateur->Messages.clear();
  QTest::mouseClick(r.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Êtes-vous sûr de vouloir supprimer la ligne A?",
                                                           "Voulez-vous également supprimer les écritures liées à "
                                                           "l'abonnement/répartition A?"}));
  EXPECT_EQ(Lignes("SELECT AR_CODE FROM ABO_REPART"), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(Lignes("SELECT ARD_CODE FROM ABO_REPART_DET WHERE AR_CODE = 'A'").empty());
  EXPECT_EQ(Lignes("SELECT ARM_CODE FROM ABO_REPART_MASQUE").size(), 3u);
  EXPECT_EQ(NombreEcritures("A_20240131") + NombreEcritures("A_20240229") + NombreEcritures("A_20240331"), 3);
  EXPECT_EQ(Grille(*r.AdvStringGrid, 1, 1), (std::vector<std::string>{"B"}));

  // Deleted with its entries.
  Operateur->Reponses = {mrYes, mrYes};
  r.PosSurLgn("B");
  QTest::mouseClick(r.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_TRUE(Lignes("SELECT AR_CODE FROM ABO_REPART").empty());
  EXPECT_EQ(NombreEcritures("B_20240131") + NombreEcritures("B_20240229") + NombreEcritures("B_20240331"), 0);
  EXPECT_TRUE(r.LabelAucun->isVisibleTo(&r));
  EXPECT_FALSE(r.BitBtnSupprimer->isEnabled());
}

TEST_P(FenetresAboRepart, FenetrePeriode) {
  if (!Ouvert()) return;
  const TFicheAboRepart a = Fiche("A", tarRepartition, 300, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  AvecMasque(a, {Masque("61300000", "48860000", "", 100)});
  TFormAboRepart_Recap r;
  TFormAboSelectDate& p = *r.FormAboSelectDate;
  p.FAppel = true;
  p.Preparer();
  EXPECT_EQ(p.windowTitle().toStdString(), "Ecriture d'abonnement");
  p.FAppel = false;
  p.Preparer();
  EXPECT_EQ(p.windowTitle().toStdString(), "Ecritures de répartition charges/produits");
  EXPECT_EQ(p.MaskEditDu->text().toStdString(), "01/01/2024");
  EXPECT_EQ(p.MaskEditAu->text().toStdString(), "31/12/2024");
  EXPECT_FALSE(p.MaskEditDu->isEnabled() || p.MaskEditAu->isEnabled());
  p.CheckBoxPeriode->click();
  EXPECT_TRUE(p.MaskEditDu->isEnabled() && p.MaskEditAu->isEnabled());
  // Inverted dates: the error and nothing else.
  p.MaskEditDu->setText("01/03/2024");
  p.MaskEditAu->setText("01/02/2024");
  Operateur->Messages.clear();
  {
    test::TVeilleModale veille;
    QTest::mouseClick(p.BitBtnOk, Qt::LeftButton);
    EXPECT_FALSE(veille.Vue());
  }
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Dates inversées !"}));
  // Unticking gives the dates back.
  p.CheckBoxPeriode->click();
  EXPECT_EQ(p.MaskEditDu->text().toStdString(), "01/01/2024");
  EXPECT_EQ(p.MaskEditAu->text().toStdString(), "31/12/2024");
  p.CheckBoxPeriode->click();
  // An unreadable date.
  p.MaskEditDu->setText("31/02/2024");
  Operateur->Messages.clear();
  QTest::mouseClick(p.BitBtnOk, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Veuillez saisir une date correcte (JJ/MM/AAAA) !"}));
  // Nothing in the period.
  p.MaskEditDu->setText("01/06/2024");
  p.MaskEditAu->setText("30/06/2024");
  Operateur->Messages.clear();
  QTest::mouseClick(p.BitBtnOk, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Aucune donnée à afficher !"}));
  // An end in N+2 brought back to the end of N+1 before the lines are selected; the generation window shows them.
  p.MaskEditDu->setText("01/02/2024");
  p.MaskEditAu->setText("15/03/2026");
  Operateur->Messages.clear();
  p.show();
  std::vector<std::string> vues;
  test::QuandModal([&vues](QWidget* w) {
    auto* g = qobject_cast<TFormAboRepart_GenEcr*>(w);
    ASSERT_NE(g, nullptr);
    vues.push_back(g->windowTitle().toStdString());
    for (const TLigneAGenererAbo& l : g->LignesGrille()) vues.push_back(DateToStr(l.Date));
    g->XPBitBtnFermer->click();
  });
  QTest::mouseClick(p.BitBtnOk, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Attention : La génération concerne les écritures comprises entre N et N+1 !"}));
  EXPECT_EQ(r.FormAboRepart_GenEcr->FDateFin, D(31, 12, 2025));
  EXPECT_EQ(vues, (std::vector<std::string>{"Ecritures de répartition charges/produits du 01/02/2024 au 31/12/2025",
                                            "29/02/2024", "31/03/2024"}));
  EXPECT_TRUE(p.isVisible());  // "&Ok" does not close the window
}

// The entry form's checks in order, each with its message and nothing stored.
TEST_P(FenetresAboRepart, SaisieControles) {
  if (!Ouvert()) return;
  JournalANouveaux();
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  CodeNouveau(f, "NOUV");
  struct TCas {
    const char *Lib, *Tiers, *Montant, *Deb, *Fin, *Jnl, *Jour;
    int Type;
    const char* Message;
  };
  const TCas cas[] = {
      {"", "F0001", "100", "01/01/2024", "", "HA", "", 0, "Le libellé doit être renseigné !"},
      {"Loyer", "", "100", "01/01/2024", "", "HA", "", 0, "Vous devez renseigner un compte tiers !"},
      {"Loyer", "40100000", "100", "01/01/2024", "", "HA", "", 0,
       "Type de compte incorrect, seuls les comptes tiers sont autorisés !"},
      {"Loyer", "F0001", "0", "01/01/2024", "", "HA", "", 0, "Le montant doit être renseigné !"},
      {"Loyer", "F0001", "100", "", "", "HA", "", 0, "La date de début doit être renseignée !"},
      {"Loyer", "F0001", "100", "15/12/2023", "", "HA", "", 0, "La date de début ne peut être antérieure à l'exercice !"},
      {"Loyer", "F0001", "100", "01/01/2026", "", "HA", "", 0, "La date de début ne peut être postérieur à l'exercice N+1 !"},
      {"Loyer", "F0001", "100", "01/01/2024", "30/01/2024", "HA", "", 0,
       "Il ne peut y avoir moins de 30 jours entre la date de début et la date de fin !"},
      {"Loyer", "F0001", "100", "01/01/2024", "31/02/2025", "HA", "", 0, "Veuillez saisir une date correcte (JJ/MM/AAAA) !"},
      {"Loyer", "F0001", "100", "01/03/2024", "01/02/2024", "HA", "", 0,
       "La date de fin ne peut être antérieure à la date de début !"},
      {"Loyer", "F0001", "100", "01/01/2024", "01/01/2030", "HA", "", 0,
       "La date de fin ne peut être postérieure au 31/12/2029 (fin d'exercice N + 5) !"},
      {"Loyer", "F0001", "100", "01/01/2024", "", "HA", "", 1, "La date de fin est obligatoire pour une répartition !"},
      {"Loyer", "F0001", "100", "01/01/2024", "", "", "", 0, "Le journal doit être renseigné !"},
      {"Loyer", "F0001", "100", "01/01/2024", "", "AN", "", 0, "Nature de journal incorrecte !"},
      {"Loyer", "F0001", "100", "01/01/2024", "", "HA", "32", 0, "Le jour doit être compris entre 1 et 31 !"},
  };
  for (const TCas& c : cas) {
    ASSERT_TRUE(f.Preparer("", true));
    f.DBEditLib->setText(QString::fromUtf8(c.Lib));
    f.EditTiers->setText(c.Tiers);
    f.DBEditMontant->setText(c.Montant);
    f.MaskEditDeb->setText(c.Deb);
    f.MaskEditFin->setText(c.Fin);
    f.DBEditJnl->setText(c.Jnl);
    f.DBEditJour->setText(c.Jour);
    (c.Type == 1 ? f.RadioRepartition : f.RadioAbonnement)->setChecked(true);
    Operateur->Messages.clear();
    EXPECT_FALSE(f.Enregistrer()) << c.Message;
    EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{c.Message}));
    EXPECT_TRUE(Lignes("SELECT AR_CODE FROM ABO_REPART").empty()) << c.Message;
  }

  // February of a year that is not a leap year holds 28 days: accepted; an unknown journal created on request;
  // a day above the end's asks.
  ASSERT_TRUE(f.Preparer("", false));
  EXPECT_EQ(f.FicheSaisie().Type, tarRepartition);
  f.DBEditLib->setText("Assurance");
  f.EditTiers->setText("F0001");
  f.DBEditMontant->setText("1 280,00");
  f.MaskEditDeb->setText("01/02/2025");
  f.MaskEditFin->setText("28/02/2025");
  f.DBEditJnl->setText("NV");
  f.DBEditJour->setText("30");
  Operateur->Messages.clear();
  Operateur->Reponses = {mrYes, mrNo};
  EXPECT_FALSE(f.Enregistrer());
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Ce journal n'existe pas. Souhaitez-vous le créer ?",
                                      "Le jour de passage d'écriture indiqué est supérieur au jour de fin, êtes-vous sûr ?"}));
  EXPECT_EQ(Lignes("SELECT JNL_LIB, JNL_NATURE, JNL_TYPE FROM JOURNAL WHERE JNL_CODE = 'NV'", "DB_D_COMPTA"),
            (std::vector<std::string>{"Journal :NV|4|B"}));
  f.DBEditJour->setText("");
  Operateur->Messages.clear();
  ASSERT_TRUE(f.Enregistrer());
  EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages.front();
  EXPECT_EQ(Lignes("SELECT AR_CODE, AR_LIB, AR_LIB_ECR, AR_TYPE, AR_JNL FROM ABO_REPART"),
            (std::vector<std::string>{"NOUV|Assurance|Assurance|1|NV"}));
  EXPECT_EQ(Echeances("NOUV"), (std::vector<std::string>{"28/02/2025|1280"}));
}

// The amount as typed at the keys: a letter is refused at once, so that what the edit shows is what is stored;
// either decimal separator; the calculator mode's sum.
TEST_P(FenetresAboRepart, SaisieDuMontant) {
  if (!Ouvert()) return;
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  struct TCas {
    const char *Frappe, *Affiche, *Stocke;
  };
  const TCas cas[] = {{"15OO", "15", "15"},          {"1a500", "1500", "1500"}, {"1500,50", "1500,50", "1500,5"},
                      {"1500.50", "1500,50", "1500,5"}, {"-250", "250", "250"}};
  int n = 0;
  // The same under the C and the French settings of the widgets, the program's own given back however the test ends.
  struct TGardeLocale {
    QLocale Avant;
    ~TGardeLocale() { QLocale::setDefault(Avant); }
  } garde;
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
    for (const TCas& c : cas) {
      QLocale::setDefault(locale);
      SCOPED_TRACE(locale.name().toStdString());
      const std::string code = "M" + std::to_string(++n);
      CodeNouveau(f, code);
      ASSERT_TRUE(f.Preparer("", false));
      f.DBEditLib->setText("Assurance");
      f.EditTiers->setText("F0001");
      f.MaskEditDeb->setText("01/02/2025");
      f.MaskEditFin->setText("31/03/2025");
      f.DBEditJnl->setText("HA");
      f.DBEditMontant->selectAll();
      QTest::keyClicks(f.DBEditMontant, c.Frappe);
      EXPECT_EQ(f.DBEditMontant->text().toStdString(), c.Affiche) << c.Frappe;
      Operateur->Messages.clear();
      ASSERT_TRUE(f.Enregistrer()) << c.Frappe << ": " << (Operateur->Messages.empty() ? "" : Operateur->Messages.front());
      EXPECT_EQ(Lignes("SELECT AR_MONTANT FROM ABO_REPART WHERE AR_CODE = '" + code + "'"), std::vector<std::string>{c.Stocke})
          << c.Frappe;
    }
  }
  QLocale::setDefault(garde.Avant);
  // F12 (F2 in a remote session) and a sum, computed on Enter.
  CodeNouveau(f, "CALC");
  ASSERT_TRUE(f.Preparer("", false));
  f.DBEditLib->setText("Assurance");
  f.EditTiers->setText("F0001");
  f.MaskEditDeb->setText("01/02/2025");
  f.MaskEditFin->setText("31/03/2025");
  f.DBEditJnl->setText("HA");
  QTest::keyClick(f.DBEditMontant, EstToucheCalculatrice(Qt::Key_F12) ? Qt::Key_F12 : Qt::Key_F2);
  f.DBEditMontant->clear();
  QTest::keyClicks(f.DBEditMontant, "1000+250");
  QTest::keyClick(f.DBEditMontant, Qt::Key_Return);
  ASSERT_TRUE(f.Enregistrer());
  EXPECT_EQ(Lignes("SELECT AR_MONTANT FROM ABO_REPART WHERE AR_CODE = 'CALC'"), std::vector<std::string>{"1250"});
  f.close();
}

// Leaving the third party or the journal checks it at once: a refused one is cleared, an unknown journal is
// created only on request.
TEST_P(FenetresAboRepart, SaisieSortieDesChamps) {
  if (!Ouvert()) return;
  JournalANouveaux();
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  CodeNouveau(f, "NOUV");
  ASSERT_TRUE(f.Preparer("", true));
  const auto sortir = [](QLineEdit* Edit, const char* Texte) {
    Edit->setText(Texte);
    Q_EMIT Edit->editingFinished();
  };
  Operateur->Messages.clear();
  sortir(f.EditTiers, "40100000");
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Type de compte incorrect, seuls les comptes tiers sont autorisés !"}));
  EXPECT_TRUE(f.EditTiers->text().isEmpty());
  Operateur->Messages.clear();
  sortir(f.EditTiers, "F0001");
  EXPECT_TRUE(Operateur->Messages.empty());
  EXPECT_EQ(f.EditTiers->text().toStdString(), "F0001");

  Operateur->Messages.clear();
  sortir(f.DBEditJnl, "AN");
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Nature de journal incorrecte !"}));
  EXPECT_TRUE(f.DBEditJnl->text().isEmpty());
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  sortir(f.DBEditJnl, "zz");
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Ce journal n'existe pas. Souhaitez-vous le créer ?"}));
  EXPECT_TRUE(f.DBEditJnl->text().isEmpty());
  EXPECT_TRUE(Lignes("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = 'ZZ'", "DB_D_COMPTA").empty());
  Operateur->Messages.clear();
  Operateur->Reponses = {mrYes};
  sortir(f.DBEditJnl, "ZZ");
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Ce journal n'existe pas. Souhaitez-vous le créer ?"}));
  EXPECT_EQ(f.DBEditJnl->text().toStdString(), "ZZ");
  EXPECT_EQ(Lignes("SELECT JNL_LIB, JNL_NATURE FROM JOURNAL WHERE JNL_CODE = 'ZZ'", "DB_D_COMPTA"),
            (std::vector<std::string>{"Journal :ZZ|4"}));
  f.close();
}

// A record closed on a past exercise keeps every field but its comment; a comment kept as rich text shows its text
// and is stored back as it was while it is not changed.
TEST_P(FenetresAboRepart, SaisieFicheClotureeEtCommentaire) {
  if (!Ouvert()) return;
  Fiche("OLD", tarRepartition, 100, D(1, 1, 2023), D(31, 3, 2023), tpaMensuelle);
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  ASSERT_TRUE(f.Preparer("OLD", true));
  EXPECT_TRUE(f.ModificationImpossible);
  f.DBEditMontant->setText("900");
  f.MaskEditFin->setText("30/06/2023");
  f.DBRichEditCommentaire->setPlainText("Contrat clos");
  Operateur->Messages.clear();
  EXPECT_TRUE(f.Enregistrer());
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il est impossible de modifier les paramètres d'un abonnement ou "
                                                           "une répartition portant sur N-X !"}));
  EXPECT_EQ(f.DBEditMontant->text().toStdString(), "100,00");
  EXPECT_EQ(f.MaskEditFin->text().toStdString(), "31/03/2023");
  TFicheAboRepart lue;
  ASSERT_TRUE(TAboRepart::LireFiche("OLD", lue));
  EXPECT_EQ(KELValSQL::Monnaie(lue.Montant) + "|" + DateToStr(lue.Fin) + "|" + lue.Commentaire, "100|31/03/2023|Contrat clos");

  const std::string rtf = "{\\rtf1\\ansi Contrat {\\b reconduit}\\par}";
  TFicheAboRepart riche = Fiche("RTF", tarAbonnement, 50, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  riche.Commentaire = rtf;
  TAboRepart::EcrireFiche(riche);
  ASSERT_TRUE(f.Preparer("RTF", true));
  EXPECT_EQ(f.DBRichEditCommentaire->toPlainText().toStdString(), "Contrat reconduit");
  f.DBEditLib->setText("Autre libellé");
  ASSERT_TRUE(f.Enregistrer());
  ASSERT_TRUE(TAboRepart::LireFiche("RTF", lue));
  EXPECT_EQ(lue.Commentaire, rtf);
  EXPECT_EQ(lue.Lib, "Autre libellé");
}

// The record's document: without the store no button; with it, the button asks for the record's criteria, links
// a document only while none is linked and opens or unlinks it once linked; the link is stored with the record, the
// unlink after "Etes-vous sûr ?" (kept on No).
TEST_P(FenetresAboRepart, SaisieDocumentDeLaFiche) {
  if (!Ouvert()) return;
  Fiche("DOC", tarRepartition, 100, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  {
    TFormAboRepart_Recap r;
    EXPECT_FALSE(r.FormSaisieAboRepart->BoutonGED->isVisibleTo(r.FormSaisieAboRepart.get()));
  }
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  DefinirServicesDocumentsGED(ged);
  struct TRetour {
    ~TRetour() { DefinirServicesDocumentsGED({}); }
  } retour;
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  EXPECT_TRUE(f.BoutonGED->isVisibleTo(&f));
  ASSERT_TRUE(f.Preparer("DOC", true));
  const auto etats = [&f] {
    f.PreparerMenuGED();
    return std::vector<bool>{f.BoutonGED->MenuItemOuvrirDoc->isEnabled(), f.BoutonGED->MenuItemLierDoc->isEnabled(),
                             f.BoutonGED->MenuItemSupprimerLien->isEnabled()};
  };
  EXPECT_EQ(etats(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(f.BoutonGED->Criteres, "Appli=Comptabilité;Origine=DAZ-AboRepart;Valeur=DOC");
  EXPECT_FALSE(f.BoutonGED->MenuItemSupprimerDoc->isVisible());
  f.BoutonGED->SurApresLierDoc(12);
  ASSERT_TRUE(f.Enregistrer());
  TFicheAboRepart lue;
  ASSERT_TRUE(TAboRepart::LireFiche("DOC", lue));
  EXPECT_EQ(lue.DaaId, 12);
  EXPECT_EQ(etats(), (std::vector<bool>{true, false, true}));
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  f.BoutonGED->MenuItemSupprimerLien->trigger();
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  EXPECT_EQ(f.BoutonGED->DaaId(), 12);
  Operateur->Reponses = {mrYes};
  f.BoutonGED->MenuItemSupprimerLien->trigger();
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);
  ASSERT_TRUE(f.Enregistrer());
  ASSERT_TRUE(TAboRepart::LireFiche("DOC", lue));
  EXPECT_EQ(lue.DaaId, -1);
  EXPECT_EQ(etats(), (std::vector<bool>{false, true, false}));
}

// A new spreading prefilled from a posted 4886 line: its fields from the prefill, its first template line with the
// 4886 account in credit and the supplier's reference account in debit; the prefill cleared on closing but the label
// and the account, which the callers clear.
TEST_P(FenetresAboRepart, SaisiePreremplie) {
  if (!Ouvert()) return;
  Compta("UPDATE COMPTE SET CPT_COMPTE_REF = \"61300000\" WHERE CPT_CODE = \"F0001\"");
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  CodeNouveau(f, "ASSU");
  f.FJournal = "HA", f.FTiers = "F0001", f.FLibEcr = "Assurance", f.FCpt488X = "48860000";
  f.FMtAboRepart = C(1200), f.FDateAboRepart = D(1, 4, 2024);
  ASSERT_TRUE(f.Preparer("", false));
  EXPECT_EQ(f.windowTitle().toStdString(), "Répartition de charge : Assurance");
  EXPECT_EQ(f.DBEditJnl->text() + "|" + f.EditTiers->text() + "|" + f.DBEditMontant->text() + "|" + f.MaskEditDeb->text() + "|" +
                f.DBEditLib->text(),
            "HA|F0001|1 200,00|01/04/2024|Assurance");
  EXPECT_TRUE(f.RadioRepartition->isChecked());
  EXPECT_TRUE(f.BitBtnParam->isVisibleTo(&f));
  f.MaskEditFin->setText("31/03/2025");
  f.ComboBoxPeriodicite->setCurrentIndex(tpaTrimestrielle);
  std::vector<std::string> vues;
  ValiderMasqueQuandOuvert(vues);
  ASSERT_TRUE(f.Fermer());
  EXPECT_EQ(vues, (std::vector<std::string>{"61300000|48860000||300,00"}));
  EXPECT_EQ(Echeances("ASSU"), (std::vector<std::string>{"30/06/2024|300", "30/09/2024|300", "31/12/2024|300", "31/03/2025|300"}));
  // The template copied to the following due dates.
  for (const TEcheanceAbo& e : TAboRepart::LireEcheances("ASSU")) EXPECT_EQ(TAboRepart::LireMasque(e.ArdCode).size(), 1u);
  EXPECT_TRUE(f.FJournal.empty() && f.FTiers.empty());
  EXPECT_EQ(f.FMtAboRepart, Currency());
  EXPECT_EQ(f.FLibEcr, "Assurance");
}

// "Paramétrage de l'écriture ..." on a record whose entries exist: refused while one is validated; else the question,
// then the entries deleted, the lines unlinked and the template of the first due date opened.
TEST_P(FenetresAboRepart, SaisieParametrageAvecEcritures) {
  if (!Ouvert()) return;
  const TFicheAboRepart a = Fiche("REP", tarRepartition, 300, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  AvecMasque(a, {Masque("61300000", "48860000", "", 100)});
  Generer("REP", false);
  ASSERT_EQ(NombreEcritures("REP_20240131"), 1);
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  ASSERT_TRUE(f.Preparer("REP", true));
  EXPECT_TRUE(f.BitBtnParam->isVisibleTo(&f));
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2025, 1, 15), ECR_COL_VAL = 'JD' WHERE ECR_REF = 'REP_20240229'");
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnParam, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Modification impossible, des écritures ont été validées sur cette période."}));
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = NULL WHERE ECR_REF = 'REP_20240229'");
  // No: nothing changes.
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  QTest::mouseClick(f.BitBtnParam, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Des écritures ont été comptabilisées sur cette période. \r\nCette "
                                                           "opération va les supprimer. Etes-vous sûr ?"}));
  EXPECT_EQ(NombreEcritures("REP_20240131"), 1);
  std::vector<std::string> vues;
  ValiderMasqueQuandOuvert(vues);
  QTest::mouseClick(f.BitBtnParam, Qt::LeftButton);
  EXPECT_EQ(vues, (std::vector<std::string>{"61300000|48860000||100,00"}));
  EXPECT_EQ(NombreEcritures("REP_20240131") + NombreEcritures("REP_20240229") + NombreEcritures("REP_20240331"), 0);
  for (const TEcheanceAbo& e : TAboRepart::LireEcheances("REP")) EXPECT_EQ(e.EcrCode, 0);
}

// A subscription created through the recap's "&Ajouter...": its schedule built on posting and the template of its
// first due date entered on closing, copied to the others; then its amount changed once entries exist.
TEST_P(FenetresAboRepart, SaisieCreationEtModification) {
  if (!Ouvert()) return;
  Compta("UPDATE COMPTE SET CPT_COMPTE_REF = \"61300000\" WHERE CPT_CODE = \"F0002\"");
  TFormAboRepart_Recap r;
  r.Preparer();
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  CodeNouveau(f, "LOC");
  std::vector<std::string> vues;
  // The entry form, then the template window of the first due date, answered in turn. A window its checks keep
  // open is closed all the same, so that a failing case ends.
  test::QuandModal([&](QWidget* w) {
    if (w != &f) {
      ADD_FAILURE() << w->objectName().toStdString();
      static_cast<QDialog*>(w)->done(mrCancel);
      return;
    }
    vues.push_back(f.windowTitle().toStdString());
    f.DBEditLib->setText("Location");
    f.EditTiers->setText("F0002");
    f.DBEditMontant->setText("149,20");
    f.MaskEditDeb->setText("01/10/2024");
    f.DBEditJnl->setText("HA");
    f.RadioAbonnement->setChecked(true);
    EXPECT_TRUE(f.Enregistrer());
    vues.push_back(std::to_string(f.DBAdvGridDetail->rowCount()) + " lignes");
    test::QuandModal([&](QWidget* m) {
      auto* masque = qobject_cast<TFormAboRepartMasque*>(m);
      if (masque == nullptr) {
        ADD_FAILURE() << m->objectName().toStdString();
        static_cast<QDialog*>(m)->done(mrCancel);
        return;
      }
      vues.push_back(masque->DBAdvGridMasque->horizontalHeaderItem(0)->text().toStdString());
      vues.push_back(masque->LabelMontant->text().toStdString() + " / " + masque->LabelReste->text().toStdString());
      // The supplier's reference account with the whole amount; another account takes its VAT code.
      vues.push_back(masque->DBAdvGridMasque->item(0, TFormAboRepartMasque::colCptDeb)->text().toStdString());
      masque->DBAdvGridMasque->item(0, TFormAboRepartMasque::colCptDeb)->setText("62600000");
      vues.push_back(masque->DBAdvGridMasque->item(0, TFormAboRepartMasque::colCodeTva)->text().toStdString());
      masque->DBAdvGridMasque->item(0, TFormAboRepartMasque::colCodeTva)->setText("T20");
      vues.push_back(masque->LabelReste->text().toStdString());
      masque->BitBtnValider->click();
      if (masque->isVisible()) {
        ADD_FAILURE() << "template kept open";
        masque->done(mrOk);
      }
    });
    f.BitBtnFermer->click();
    if (f.isVisible()) {
      ADD_FAILURE() << "entry form kept open";
      f.done(mrCancel);
    }
  });
  QTest::mouseClick(r.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(vues, (std::vector<std::string>{"Abonnement : ", "15 lignes", "Compte de charge", "149,20 / 0,00", "61300000",
                                            "NON_AFFECTE", "0,00"}));
  // Every due date from October N to December N+1 has the template.
  const std::vector<TEcheanceAbo> e = TAboRepart::LireEcheances("LOC");
  ASSERT_EQ(e.size(), 15u);
  for (const TEcheanceAbo& l : e) {
    const std::vector<TLigneMasqueAbo> m = TAboRepart::LireMasque(l.ArdCode);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].CptDeb + "|" + m[0].CodeTva + "|" + KELValSQL::Monnaie(m[0].Montant), "62600000|T20|149.2");
  }
  EXPECT_EQ(Grille(*r.AdvStringGrid, 1, 1), (std::vector<std::string>{"LOC"}));
  EXPECT_EQ(r.CodeSelectionne(), "LOC");

  // Entries generated for N, one validated: the amount can no longer change, and the form puts it back.
  Generer("LOC", true);
  ASSERT_EQ(NombreEcritures("LOC_20241031"), 1);
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2025, 1, 15), ECR_COL_VAL = 'JD' WHERE ECR_REF = 'LOC_20241130'");
  ASSERT_TRUE(f.Preparer("LOC", true));
  EXPECT_EQ(f.windowTitle().toStdString(), "Abonnement : Location");
  // Generated lines are frozen (grey), the validated one orange.
  EXPECT_EQ(f.DBAdvGridDetail->item(0, TFormSaisieAboRepart::colDate)->background().color(), TFormSaisieAboRepart::CouleurFigee());
  EXPECT_EQ(f.DBAdvGridDetail->item(1, TFormSaisieAboRepart::colDate)->background().color(), TFormSaisieAboRepart::CouleurValidee());
  EXPECT_EQ(f.DBAdvGridDetail->item(14, TFormSaisieAboRepart::colDateGen)->text().toStdString(), "");
  f.DBEditMontant->setText("200");
  Operateur->Messages.clear();
  EXPECT_FALSE(f.Enregistrer());
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Modification impossible, des écritures ont été validées sur cette période."}));
  EXPECT_EQ(f.DBEditMontant->text().toStdString(), "149,20");
  // Not validated any more: the question, then the entries deleted and the schedule rebuilt.
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = NULL WHERE ECR_REF = 'LOC_20241130'");
  f.DBEditMontant->setText("200");
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(f.Enregistrer());
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Des écritures ont été comptabilisées sur cette période. \r\nCette "
                                                           "opération va les supprimer. Etes-vous sûr ?"}));
  EXPECT_EQ(NombreEcritures("LOC_20241031"), 1);
  f.DBEditMontant->setText("200");
  ASSERT_TRUE(f.Enregistrer());
  EXPECT_EQ(NombreEcritures("LOC_20241031") + NombreEcritures("LOC_20241130"), 0);
  const std::vector<TEcheanceAbo> apres = TAboRepart::LireEcheances("LOC");
  ASSERT_EQ(apres.size(), 15u);
  EXPECT_EQ(KELValSQL::Monnaie(apres[3].Montant), "200");
  EXPECT_TRUE(TAboRepart::LireMasque(apres[0].ArdCode).empty());
}

TEST_P(FenetresAboRepart, MasqueFermeture) {
  if (!Ouvert()) return;
  const TFicheAboRepart a = Fiche("A", tarRepartition, 300, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  TAboRepart::AttenteCreationDetailSurTraitement("A");
  const std::vector<TEcheanceAbo> e = TAboRepart::LireEcheances("A");
  ASSERT_EQ(e.size(), 3u);
  TFormAboRepartMasque m;
  m.FAppel = tarRepartition;
  m.FCode = e[0].ArdCode;
  m.FCpt488X = "48860000";
  m.FCptCode = "";
  m.Preparer();
  EXPECT_EQ(m.DBAdvGridMasque->horizontalHeaderItem(0)->text().toStdString(), "Compte débit");
  EXPECT_FALSE(m.DBAdvGridMasque->isColumnHidden(TFormAboRepartMasque::colCptCre));
  EXPECT_TRUE(m.DBAdvGridMasque->isColumnHidden(TFormAboRepartMasque::colCodeTva));
  // The 4886 account of the posted line in the credit column.
  EXPECT_EQ(Grille(*m.DBAdvGridMasque), (std::vector<std::string>{"|48860000||0,00"}));
  int resultat = -1;
  // A blank debit account, then a wrong kind, then an amount that does not add up.
  Operateur->Messages.clear();
  EXPECT_FALSE(m.Valider(resultat));
  m.DBAdvGridMasque->item(0, TFormAboRepartMasque::colCptDeb)->setText("40100000");
  EXPECT_FALSE(m.Valider(resultat));
  m.DBAdvGridMasque->item(0, TFormAboRepartMasque::colCptDeb)->setText("61300000");
  EXPECT_FALSE(m.Valider(resultat));
  m.DBAdvGridMasque->item(0, TFormAboRepartMasque::colMontant)->setText("60");
  EXPECT_FALSE(m.Valider(resultat));
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Le compte de débit n'est pas renseigné !", "Le type de compte de débit est incorrect !",
                                      "Le montant doit être supérieur à zéro !",
                                      "La somme des montants doit correspondre au montant de l'échéance"}));
  // Enter in the amount typed checks the line at once.
  Operateur->Messages.clear();
  m.show();
  m.DBAdvGridMasque->setCurrentCell(0, TFormAboRepartMasque::colMontant);
  m.DBAdvGridMasque->editItem(m.DBAdvGridMasque->item(0, TFormAboRepartMasque::colMontant));
  QLineEdit* editeur = nullptr;
  for (QLineEdit* l : m.DBAdvGridMasque->findChildren<QLineEdit*>())
    if (l->isVisible()) editeur = l;
  ASSERT_NE(editeur, nullptr);
  editeur->selectAll();
  QTest::keyClicks(editeur, "0");
  QTest::keyClick(editeur, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Le montant doit être supérieur à zéro !"}));
  m.DBAdvGridMasque->item(0, TFormAboRepartMasque::colMontant)->setText("60");
  m.hide();
  EXPECT_EQ(m.LabelReste->text().toStdString(), "40,00");
  // A second line takes the rest.
  m.DBAdvGridMasque->setCurrentCell(0, 0);
  QTest::mouseClick(m.BitBtnAjouter, Qt::LeftButton);
  ASSERT_EQ(m.DBAdvGridMasque->rowCount(), 2);
  m.DBAdvGridMasque->item(1, TFormAboRepartMasque::colCptDeb)->setText("62600000");
  m.DBAdvGridMasque->item(1, TFormAboRepartMasque::colMontant)->setText("40");
  Operateur->Messages.clear();
  ASSERT_TRUE(m.Valider(resultat));
  EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages.front();
  EXPECT_EQ(resultat, mrOk);
  EXPECT_TRUE(m.FValiderEcheance);
  EXPECT_EQ(TAboRepart::CalculerTotal(e[0].ArdCode), C(100));

  // A template left as one blank line is deleted and closes with Cancel.
  m.FCode = e[1].ArdCode;
  m.FCpt488X.clear();
  m.Preparer();
  ASSERT_EQ(m.DBAdvGridMasque->rowCount(), 1);
  ASSERT_TRUE(m.Valider(resultat));
  EXPECT_EQ(resultat, mrCancel);
  EXPECT_TRUE(TAboRepart::LireMasque(e[1].ArdCode).empty());

  // A spreading of a supplier without a 4886 credit account asks; No keeps the window open.
  Revision("UPDATE ABO_REPART SET AR_TIERS = 'F0001'");
  m.Preparer();
  m.DBAdvGridMasque->item(0, TFormAboRepartMasque::colCptDeb)->setText("61300000");
  m.DBAdvGridMasque->item(0, TFormAboRepartMasque::colCptCre)->setText("48700000");
  m.DBAdvGridMasque->item(0, TFormAboRepartMasque::colMontant)->setText("100");
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(m.Valider(resultat));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Vous avez saisi une répartition sans compte 4886*. Vous ne pourrez "
                                                           "pas générer les écritures d'inventaire.\r\nVoulez vous valider le "
                                                           "paramétrage ?"}));
}

// The generation window on one subscription: the lines of N ticked, the entries generated through its command and
// read back from the books, the lines linked and hidden until the box shows the generated ones.
TEST_P(FenetresAboRepart, GenerationParLaFenetre) {
  if (!Ouvert()) return;
  TFicheAboRepart f = Fiche("LOC", tarAbonnement, 150, D(1, 11, 2024), D(28, 2, 2025), tpaMensuelle);
  f.LibEcr = "Location";
  f.PerLib = true;
  TAboRepart::EcrireFiche(f);
  AvecMasque(f, {Masque("61300000", "", "T20", 100), Masque("70600000", "", "T20", 50)});
  TFormAboRepart_Recap r;
  TFormAboRepart_GenEcr& g = *r.FormAboRepart_GenEcr;
  g.FSituation = false;
  g.FAppel = true;
  g.Previsualisation = Transferer;
  ASSERT_TRUE(g.Preparer("LOC"));
  EXPECT_EQ(g.windowTitle().toStdString(), "Ecritures d'abonnement");
  EXPECT_FALSE(g.XPBitBtnEcriture->isVisibleTo(&g));
  EXPECT_TRUE(g.BitBtnEcriture->isVisibleTo(&g) && g.BitBtnEcriture->isEnabled());
  // The lines up to the revision date ticked, the later ones not.
  EXPECT_EQ(Grille(*g.DBAdvGridGenEcr, TFormAboRepart_GenEcr::colCode, TFormAboRepart_GenEcr::colMontant),
            (std::vector<std::string>{"LOC|Location - 11/2024|30/11/2024|150,00", "LOC|Location - 12/2024|31/12/2024|150,00",
                                      "LOC|Location - 01/2025|31/01/2025|150,00", "LOC|Location - 02/2025|28/02/2025|150,00"}));
  std::vector<bool> coches;
  for (int i = 0; i < g.DBAdvGridGenEcr->rowCount(); ++i)
    coches.push_back(g.DBAdvGridGenEcr->item(i, TFormAboRepart_GenEcr::colGen)->checkState() == Qt::Checked);
  EXPECT_EQ(coches, (std::vector<bool>{true, true, false, false}));
  // Space unticks the current line and moves on.
  g.DBAdvGridGenEcr->setCurrentCell(1, TFormAboRepart_GenEcr::colCode);
  QTest::keyClick(g.DBAdvGridGenEcr, Qt::Key_Space);
  EXPECT_EQ(g.DBAdvGridGenEcr->currentRow(), 2);
  EXPECT_EQ(g.DBAdvGridGenEcr->item(1, TFormAboRepart_GenEcr::colGen)->checkState(), Qt::Unchecked);
  Operateur->Messages.clear();
  QTest::mouseClick(g.BitBtnEcriture, Qt::LeftButton);
  EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages.front();
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                   "L.ECR_CODE = E.ECR_CODE WHERE E.ECR_REF = 'LOC_20241130' ORDER BY L.LE_ORDRE",
                   "DB_D_COMPTA"),
            (std::vector<std::string>{"F0002|0|60|Location", "61300000|100|0|Location - 11/2024",
                                      "44566000|20|0|Location - 11/2024", "70600000|0|50|Location - 11/2024",
                                      "44571000|0|10|Location - 11/2024"}));
  EXPECT_EQ(NombreEcritures("LOC_20241231"), 0);
  EXPECT_GT(TAboRepart::LireEcheances("LOC")[0].EcrCode, 0);
  // The line unticked before the command stays so.
  for (const TLigneAGenererAbo& l : TAboRepartGeneration::LignesTravail()) EXPECT_FALSE(l.Gen) << DateToStr(l.Date);
  // The generated line leaves the grid until the box shows it again, unticked, with its entry's mark.
  EXPECT_EQ(g.DBAdvGridGenEcr->rowCount(), 3);
  g.CheckBoxEcrTrans->click();
  ASSERT_EQ(g.DBAdvGridGenEcr->rowCount(), 4);
  EXPECT_EQ(g.DBAdvGridGenEcr->item(0, TFormAboRepart_GenEcr::colEcr)->text().toStdString(), "Ecr");
  EXPECT_EQ(g.DBAdvGridGenEcr->item(0, TFormAboRepart_GenEcr::colGen)->checkState(), Qt::Unchecked);
  // A click on the due date's title sorts descending, a second one ascending.
  g.Trier(TFormAboRepart_GenEcr::colDate);
  EXPECT_EQ(Grille(*g.DBAdvGridGenEcr, TFormAboRepart_GenEcr::colDate, TFormAboRepart_GenEcr::colDate),
            (std::vector<std::string>{"28/02/2025", "31/01/2025", "31/12/2024", "30/11/2024"}));
  g.Trier(TFormAboRepart_GenEcr::colDate);
  EXPECT_EQ(Grille(*g.DBAdvGridGenEcr, TFormAboRepart_GenEcr::colDate, TFormAboRepart_GenEcr::colDate).front(), "30/11/2024");
  // Nothing ticked: the warning.
  QTest::mouseClick(g.XPBitBtnDeselectTous, Qt::LeftButton);
  Operateur->Messages.clear();
  QTest::mouseClick(g.BitBtnEcriture, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Veuillez cocher au moins une ligne d'écriture !"}));
  // A tick in the grid's box reaches the working table; the warning kept the ticks as they were.
  g.DBAdvGridGenEcr->item(3, TFormAboRepart_GenEcr::colGen)->setCheckState(Qt::Checked);
  QCoreApplication::processEvents();
  std::vector<std::string> cochees;
  for (const TLigneAGenererAbo& l : TAboRepartGeneration::LignesTravail())
    if (l.Gen) cochees.push_back(DateToStr(l.Date));
  EXPECT_EQ(cochees, std::vector<std::string>{"28/02/2025"});
  EXPECT_EQ(g.DBAdvGridGenEcr->item(3, TFormAboRepart_GenEcr::colGen)->checkState(), Qt::Checked);
  // A line without entry shown.
  g.DBAdvGridGenEcr->setCurrentCell(1, TFormAboRepart_GenEcr::colCode);
  Operateur->Messages.clear();
  g.VisuEcritureLigne();
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"La ligne sélectionnée n'a pas d'écriture générée !"}));
  // A record without line in N and N+1: nothing shows.
  Fiche("VIDE", tarAbonnement, 10, D(1, 1, 2024), D(31, 12, 2024), tpaMensuelle);
  Operateur->Messages.clear();
  EXPECT_FALSE(g.Preparer("VIDE"));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Aucune écriture n'est présente sur N et N+1 !"}));
}

// A click on the "Code" title orders the lines by their due-date line, the first click descending: a record created
// later comes first whatever its code.
TEST_P(FenetresAboRepart, TriDesLignesParLeTitreCode) {
  if (!Ouvert()) return;
  for (const char* code : {"BBB", "AAA"}) {
    const TFicheAboRepart f = Fiche(code, tarAbonnement, 10, D(1, 12, 2024), D(31, 12, 2024), tpaMensuelle);
    AvecMasque(f, {Masque("61300000", "", "T20", 10)});
  }
  TFormAboRepart_Recap r;
  TFormAboRepart_GenEcr& g = *r.FormAboRepart_GenEcr;
  g.FSituation = false;
  g.FAppel = true;
  g.FDateDeb = D(1, 1, 2024);
  g.FDateFin = D(31, 12, 2024);
  ASSERT_TRUE(g.GenererEcr());
  ASSERT_TRUE(g.Preparer(""));
  QHeaderView& titres = *g.DBAdvGridGenEcr->horizontalHeader();
  const auto cliquer = [&titres] {
    const int x = titres.sectionViewportPosition(TFormAboRepart_GenEcr::colCode) + titres.sectionSize(TFormAboRepart_GenEcr::colCode) / 2;
    QTest::mouseClick(titres.viewport(), Qt::LeftButton, {}, QPoint(x, titres.height() / 2));
  };
  g.resize(900, 400);
  cliquer();
  EXPECT_EQ(Grille(*g.DBAdvGridGenEcr, TFormAboRepart_GenEcr::colCode, TFormAboRepart_GenEcr::colCode),
            (std::vector<std::string>{"AAA", "BBB"}));
  cliquer();
  EXPECT_EQ(Grille(*g.DBAdvGridGenEcr, TFormAboRepart_GenEcr::colCode, TFormAboRepart_GenEcr::colCode),
            (std::vector<std::string>{"BBB", "AAA"}));
}

// The recap's "Génération des écritures d'inventaire...": the window in year-end mode on the spreading lines
// already generated, its year-end entry made by "E&criture...", then shown and deleted.
TEST_P(FenetresAboRepart, GenerationInventaire) {
  if (!Ouvert()) return;
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CHARGE_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_CCA, CPC_CAP, CPC_PAR, CPC_PCA, "
                                       "CPC_UTIL_NPC) VALUES (1, \"486\", \"4081\", \"4181\", \"487\", FALSE)");
  const TFicheAboRepart a = Fiche("REP", tarRepartition, 1200, D(1, 7, 2024), D(30, 6, 2025), tpaTrimestrielle);
  AvecMasque(a, {Masque("61300000", "48860000", "", 300)});
  Generer("REP", false);
  ASSERT_EQ(NombreEcritures("REP_20240930") + NombreEcritures("REP_20241231"), 2);
  TFormAboRepart_Recap r;
  r.Preparer();
  r.ActiverMenuGeneration();
  ASSERT_TRUE(r.MenuItemGenInventaire->isEnabled());
  TFormAboRepart_GenEcr& g = *r.FormAboRepart_GenEcr;
  g.Previsualisation = Transferer;
  std::vector<std::string> vues;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &g);
    vues.push_back(g.windowTitle().toStdString());
    vues.push_back(std::to_string(g.XPBitBtnEcriture->isVisibleTo(&g)) + std::to_string(g.BitBtnEcriture->isVisibleTo(&g)) +
                   std::to_string(g.XPBitBtnSelectTous->isVisibleTo(&g)) + std::to_string(g.BitBtnSupprimerEcriture->isEnabled()));
    for (const std::string& l : Grille(*g.DBAdvGridGenEcr, TFormAboRepart_GenEcr::colCode, TFormAboRepart_GenEcr::colDate)) vues.push_back(l);
    g.XPBitBtnEcriture->click();
  });
  r.MenuItemGenInventaire->trigger();
  EXPECT_EQ(vues, (std::vector<std::string>{"Ecritures d'inventaire du 01/01/2024 au 31/12/2024", "1000",
                                            "REP|Fiche REP|30/09/2024", "REP|Fiche REP|31/12/2024"}));
  EXPECT_FALSE(g.isVisible());
  // The 4886 balance of 600 carried to the prepaid charges, reversed at the next exercise.
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                   "L.ECR_CODE = E.ECR_CODE WHERE E.ECR_REF = 'ORI_RABO_20241231' ORDER BY L.LE_ORDRE",
                   "DB_D_COMPTA"),
            (std::vector<std::string>{"48860000|600|0|Répart.périod.", "40810000|0|600|Répart.périod."}));
  // Shown again, its entry can be deleted.
  g.FSituation = true;
  g.FAppel = false;
  ASSERT_TRUE(g.Preparer(""));
  EXPECT_TRUE(g.BitBtnSupprimerEcriture->isEnabled() && g.BitBtnVisuEcr->isEnabled());
  Operateur->Messages.clear();
  QTest::mouseClick(g.BitBtnSupprimerEcriture, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Etes-vous sûr de vouloir supprimer cette écriture ?",
                                      "Confirmez-vous la suppression de toutes les écritures comptables de cet assistant ?",
                                      "L'écriture a été supprimée !"}));
  EXPECT_EQ(NombreEcritures("ORI_RABO_20241231"), 0);
  EXPECT_FALSE(g.BitBtnSupprimerEcriture->isEnabled());
}

// The entry form's commands on a stored subscription: the follow-up print of its record, and a line whose entry
// exists refusing its amount and its template.
// The lines' labels follow the entry label left and the period box as typed, each line made again in the wait
// window; nothing stored before the record is; not while the schedule's own data wait for their post.
TEST_P(FenetresAboRepart, LibellesDesLignesSuiventLaSaisie) {
  if (!Ouvert()) return;
  TFicheAboRepart a = Fiche("ABO", tarAbonnement, 100, D(1, 11, 2024), D(31, 1, 2025), tpaMensuelle);
  a.LibEcr = "Location";
  TAboRepart::EcrireFiche(a);
  AvecMasque(a, {Masque("61300000", "", "T20", 100)});
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  ASSERT_TRUE(f.Preparer("ABO", true));
  const auto libelles = [&f] {
    std::vector<std::string> l;
    for (int i = 0; i < f.DBAdvGridDetail->rowCount(); ++i)
      l.push_back(f.DBAdvGridDetail->item(i, TFormSaisieAboRepart::colLib)->text().toStdString());
    return l;
  };
  ASSERT_EQ(libelles(), (std::vector<std::string>{"Location", "Location", "Location"}));
  std::vector<std::string> attentes;
  {
    test::TTextesAttenteNotes notes(attentes);
    f.DBEditLibEcr->setFocus();
    f.DBEditLibEcr->setText("Loyer");
    QTest::keyClick(f.DBEditLibEcr, Qt::Key_Return);
    EXPECT_EQ(libelles(), (std::vector<std::string>{"Loyer", "Loyer", "Loyer"}));
    f.CheckBoxPerLib->click();
    EXPECT_EQ(libelles(), (std::vector<std::string>{"Loyer - 11/2024", "Loyer - 12/2024", "Loyer - 01/2025"}));
  }
  // Each line named in turn, once for the label and once for the box.
  std::vector<std::string> lignes;
  for (const std::string& t : attentes)
    if (t.find("Ecriture du ") != std::string::npos) lignes.push_back(t.substr(t.find("Ecriture du ")));
  const std::vector<std::string> tour{"Ecriture du 30/11/2024, mise à jour du libellé", "Ecriture du 31/12/2024, mise à jour du libellé",
                                      "Ecriture du 31/01/2025, mise à jour du libellé"};
  std::vector<std::string> deuxTours = tour;
  deuxTours.insert(deuxTours.end(), tour.begin(), tour.end());
  EXPECT_EQ(lignes, deuxTours);
  EXPECT_EQ(Lignes("SELECT AR_LIB_ECR FROM ABO_REPART WHERE AR_CODE = 'ABO'"), std::vector<std::string>{"Location"});
  // A start date changed waits for its post: the lines stay as they are.
  attentes.clear();
  {
    test::TTextesAttenteNotes notes(attentes);
    f.MaskEditDeb->setText("01/12/2024");
    f.CheckBoxPerLib->click();
  }
  EXPECT_TRUE(attentes.empty());
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Loyer - 11/2024", "Loyer - 12/2024", "Loyer - 01/2025"}));
}

TEST_P(FenetresAboRepart, SaisieCommandesDesLignes) {
  if (!Ouvert()) return;
  TFicheAboRepart a = Fiche("ABO", tarAbonnement, 100, D(1, 11, 2024), D(31, 1, 2025), tpaMensuelle);
  AvecMasque(a, {Masque("61300000", "", "T20", 100)});
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  ASSERT_TRUE(f.Preparer("ABO", true));
  ASSERT_EQ(f.DBAdvGridDetail->rowCount(), 3);
  EXPECT_FALSE(f.DBAdvGridDetail->isColumnHidden(TFormSaisieAboRepart::colMasque));
  // The wheel over the lines goes to the next or the previous line.
  const auto molette = [&f](int Delta) {
    QWheelEvent e(QPointF(5, 5), f.DBAdvGridDetail->viewport()->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, Delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.DBAdvGridDetail->viewport(), &e);
  };
  f.DBAdvGridDetail->setCurrentCell(0, 1);
  molette(-120);
  EXPECT_EQ(f.DBAdvGridDetail->currentRow(), 1);
  molette(-120);
  molette(-120);
  EXPECT_EQ(f.DBAdvGridDetail->currentRow(), 2);
  molette(120);
  EXPECT_EQ(f.DBAdvGridDetail->currentRow(), 1);
  // A letter typed in the periodicity list changes nothing.
  QTest::keyClick(f.ComboBoxPeriodicite, Qt::Key_A);
  QTest::keyClick(f.ComboBoxPeriodicite, Qt::Key_T);
  EXPECT_EQ(f.ComboBoxPeriodicite->currentIndex(), static_cast<int>(tpaMensuelle));
  // Nothing generated yet: no follow-up.
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'y a aucune donnée à imprimer !"}));
  Generer("ABO", true);
  f.RafraichirLignes();
  bool vu = false;
  test::QuandModal([&vu](QWidget* w) {
    vu = true;
    static_cast<QDialog*>(w)->reject();
  });
  QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
  EXPECT_TRUE(vu);
  // November and December, each the supplier, the charge and its VAT.
  EXPECT_EQ(r.FormEditionAboSuiviEcr->Lignes().size(), 6u);
  // A generated line: its amount and its template stay as they are.
  Operateur->Messages.clear();
  f.DBAdvGridDetail->item(0, TFormSaisieAboRepart::colMontant)->setText("120");
  QCoreApplication::processEvents();
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Opération impossible. Certaines lignes comportent des écritures ! Veuillez les supprimer."}));
  EXPECT_EQ(f.DBAdvGridDetail->item(0, TFormSaisieAboRepart::colMontant)->text().toStdString(), "100,00");
  Operateur->Messages.clear();
  f.MasqueLigne(0);
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Modification du paramétrage impossible. Veuillez supprimer l'écriture."}));
  // The last line's amount changed: its template no longer adds up and its window opens.
  std::vector<std::string> vues;
  test::QuandModal([&vues](QWidget* w) {
    auto* m = qobject_cast<TFormAboRepartMasque*>(w);
    if (m == nullptr) {
      ADD_FAILURE() << w->objectName().toStdString();
      static_cast<QDialog*>(w)->done(mrCancel);
      return;
    }
    vues.push_back(m->LabelMontant->text().toStdString() + " / " + m->LabelReste->text().toStdString());
    m->DBAdvGridMasque->item(0, TFormAboRepartMasque::colMontant)->setText("120");
    m->BitBtnValider->click();
    if (m->isVisible()) {
      ADD_FAILURE() << "template kept open";
      m->done(mrOk);
    }
  });
  f.DBAdvGridDetail->item(2, TFormSaisieAboRepart::colMontant)->setText("120");
  QCoreApplication::processEvents();
  EXPECT_EQ(vues, (std::vector<std::string>{"120,00 / 20,00"}));
  EXPECT_EQ(TAboRepart::CalculerTotal(TAboRepart::LireEcheances("ABO")[2].ArdCode), C(120));
  // The navigator moves in code order, the label typed stored first.
  Fiche("BBB", tarAbonnement, 50, D(1, 1, 2024), D(31, 1, 2024), tpaMensuelle);
  f.DBEditLib->setText("Abonnement revu");
  QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
  EXPECT_EQ(f.CodeCourant(), "BBB");
  EXPECT_EQ(Lignes("SELECT AR_LIB FROM ABO_REPART WHERE AR_CODE = 'ABO'"), (std::vector<std::string>{"Abonnement revu"}));
  QTest::mouseClick(f.BitBtnPremier, Qt::LeftButton);
  EXPECT_EQ(f.CodeCourant(), "ABO");
}

// A template opened and closed without a change, by "&Valider" or Escape, is no change: a later due date's own
// template stays as it is and a subscription asks nothing about the following due dates.
TEST_P(FenetresAboRepart, MasqueInchangeNeRecopieRien) {
  if (!Ouvert()) return;
  const TFicheAboRepart a = Fiche("REP", tarRepartition, 300, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  std::vector<TEcheanceAbo> e = AvecMasque(a, {Masque("61300000", "48860000", "", 100)});
  ASSERT_EQ(e.size(), 3u);
  for (const TLigneMasqueAbo& l : TAboRepart::LireMasque(e[2].ArdCode)) TAboRepart::SupprimerLigneMasque(l.ArmCode);
  for (double m : {60.0, 40.0}) {
    TLigneMasqueAbo l = Masque("62600000", "48860000", "", m);
    l.ArdCode = e[2].ArdCode;
    TAboRepart::AjouterLigneMasque(l);
  }
  TFormAboRepart_Recap r;
  TFormSaisieAboRepart& f = *r.FormSaisieAboRepart;
  ASSERT_TRUE(f.Preparer("REP", true));
  for (bool echap : {false, true}) {
    bool vu = false;
    test::QuandModal([&vu, echap](QWidget* w) {
      auto* m = qobject_cast<TFormAboRepartMasque*>(w);
      if (m == nullptr) {
        ADD_FAILURE() << w->objectName().toStdString();
        static_cast<QDialog*>(w)->done(mrCancel);
        return;
      }
      vu = true;
      if (echap) QTest::keyClick(m, Qt::Key_Escape);
      else m->BitBtnValider->click();
      if (m->isVisible()) {
        ADD_FAILURE() << "template kept open";
        m->done(mrOk);
      }
    });
    f.MasqueLigne(0);
    EXPECT_TRUE(vu);
    const std::vector<TLigneMasqueAbo> troisieme = TAboRepart::LireMasque(e[2].ArdCode);
    ASSERT_EQ(troisieme.size(), 2u) << echap;
    EXPECT_EQ(troisieme[0].Montant + troisieme[1].Montant, C(100));
    EXPECT_EQ(troisieme[0].CptDeb, "62600000");
  }

  TFicheAboRepart abo = Fiche("ABO", tarAbonnement, 100, D(1, 11, 2024), D(31, 1, 2025), tpaMensuelle);
  AvecMasque(abo, {Masque("61300000", "", "T20", 100)});
  ASSERT_TRUE(f.Preparer("ABO", true));
  Operateur->Messages.clear();
  std::vector<std::string> vues;
  ValiderMasqueQuandOuvert(vues);
  f.MasqueLigne(0);
  EXPECT_EQ(vues, (std::vector<std::string>{"61300000||T20|100,00"}));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{});
}

TEST_P(FenetresAboRepart, EditionsRelues) {
  if (!Ouvert()) return;
  TFicheAboRepart a = Fiche("ABO", tarAbonnement, 150, D(1, 11, 2024), 0, tpaMensuelle, "5");
  a.Commentaire = "Contrat de location";
  a.LibEcr = "Location";
  TAboRepart::EcrireFiche(a);
  AvecMasque(a, {Masque("61300000", "", "T20", 150)});
  Fiche("ANC", tarRepartition, 100, D(1, 1, 2023), D(31, 3, 2023), tpaMensuelle);
  TFormAboRepart_Recap r;
  TFormSelEditionAboRepart& s = *r.FormSelEditionAboRepart;
  s.FEcriture = false;
  s.Preparer();
  EXPECT_EQ(s.windowTitle().toStdString(), "Liste des abonnements et répartitions");
  EXPECT_EQ(s.EditCodeDeb->text().toStdString() + "-" + s.EditCodeFin->text().toStdString(), "ABO-ANC");
  EXPECT_EQ(s.RadioType1->text().toStdString(), "Détaillée");
  // The checks of the dates.
  s.MaskEditDateDeb->setText("32/01/2024");
  Operateur->Messages.clear();
  QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
  s.MaskEditDateDeb->setText("01/06/2024");
  s.MaskEditDateFin->setText("01/01/2024");
  QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Veuillez saisir une date correcte (JJ/MM/AAAA) !",
                                                           "La date de fin est inférieure à la date de début !"}));
  // The detailed list through "&Aperçu...": the record ended before the period is left out.
  s.MaskEditDateDeb->setText("01/01/2024");
  s.MaskEditDateFin->setText("31/12/2024");
  s.RadioType1->setChecked(true);
  bool vu = false;
  test::QuandModal([&vu](QWidget* w) {
    vu = true;
    static_cast<QDialog*>(w)->reject();
  });
  QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
  EXPECT_TRUE(vu);
  TFormEditionListeAboRepart& liste = *r.FormEditionListeAboRepart;
  ASSERT_EQ(liste.Lignes().size(), 14u);
  const std::string texte = TexteRapport(liste.Rapport());
  for (const char* attendu : {"Liste détaillée des abonnements et répartitions charges/produits", "Du 01/01/2024 au 31/12/2024",
                              "Abonnements", "05 ABO Fiche ABO F0002 01/11/2024 150,00 Men", "Contrat de location",
                              "05/11/2024 Location 150,00", "Collab. saisie"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  EXPECT_EQ(texte.find("ANC"), std::string::npos) << texte;

  // The follow-up of the entries: nothing generated, nothing to print; generated, its lines.
  s.FEcriture = true;
  s.Preparer();
  EXPECT_EQ(s.windowTitle().toStdString(), "Suivi des écritures");
  Operateur->Messages.clear();
  QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'y a aucune donnée à imprimer !"}));
  Generer("ABO", true);
  TFormEditionAboSuiviEcr& suivi = *r.FormEditionAboSuiviEcr;
  suivi.Parametres = {D(1, 1, 2024), D(31, 12, 2024), "ABO", "ABO", -1, 0};
  ASSERT_TRUE(suivi.LancerEdition());
  const std::string s2 = TexteRapport(suivi.Rapport());
  for (const char* attendu : {"Suivi des écritures d'abonnements", "DU 01/01/2024 AU 31/12/2024", "ABO Fiche ABO",
                              "05/11/2024 Location F0002 Tiers F0002 180,00", "05/12/2024 Location 61300000 Compte 61300000 150,00"})
    EXPECT_NE(s2.find(attendu), std::string::npos) << attendu << "\n" << s2;
  // Another periodicity keeps nothing.
  suivi.Parametres.FPeriodicite = tpaTrimestrielle;
  EXPECT_FALSE(suivi.LancerEdition());
  // Through the window: "Mensuelle" keeps the periodicity 0, the monthly record's lines; "Trimestrielle" nothing.
  s.MaskEditDateDeb->setText("01/01/2024");
  s.MaskEditDateFin->setText("31/12/2024");
  s.RadioType1->setChecked(false);
  Operateur->Messages.clear();
  s.ComboBoxPeriodicite->setCurrentText("Mensuelle");
  bool apercu = false;
  test::QuandModal([&apercu](QWidget* w) {
    apercu = true;
    static_cast<QDialog*>(w)->reject();
  });
  QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
  EXPECT_TRUE(apercu);
  EXPECT_EQ(suivi.Parametres.FPeriodicite, 0);
  EXPECT_TRUE(Operateur->Messages.empty());
  s.ComboBoxPeriodicite->setCurrentText("Trimestrielle");
  QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'y a aucune donnée à imprimer !"}));
}

// An amount of a billion in the follow-up's debit and credit columns prints in a smaller font than their captions.
TEST_P(FenetresAboRepart, SuiviMontantsDUnMilliard) {
  if (!Ouvert()) return;
  TFicheAboRepart a = Fiche("ABO", tarAbonnement, 1234567890, D(1, 11, 2024), 0, tpaMensuelle, "5");
  a.LibEcr = "Location";
  TAboRepart::EcrireFiche(a);
  AvecMasque(a, {Masque("61300000", "", "T20", 1234567890)});
  Generer("ABO", true);
  TFormEditionAboSuiviEcr suivi;
  suivi.Parametres = {D(1, 1, 2024), D(31, 12, 2024), "ABO", "ABO", -1, 0};
  ASSERT_TRUE(suivi.LancerEdition());
  const std::string pdf = (std::filesystem::temp_directory_path() / ("abom" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(suivi.Rapport(), pdf);
  const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
  std::filesystem::remove(pdf);
  const auto hauteur = [&mots](const std::string& Texte) {
    for (const test::TMotPDF& m : mots)
      if (m.Texte == Texte) return m.Y1 - m.Y0;
    ADD_FAILURE() << Texte << " absent";
    return 0.0;
  };
  // The third party's TTC and the charge's HT.
  for (const char* montant : {"468,00", "890,00"}) EXPECT_LT(hauteur(montant), hauteur("Débit") - 0.5) << montant;
}

INSTANTIATE_TEST_SUITE_P(SQLite, FenetresAboRepart, ::testing::Values(TMagasin::SQLite), NomMagasin);

}  // namespace
}  // namespace kel
