// The balance archiving and revision initialisation windows offscreen on real file dossiers with the revision
// base: the boxes following the typed date, a refused date keeping the window open, the move into N+1 confirmed
// and stored; the journal master on the revision journal; the archive offer on leaving the date field; June
// archived from its window, which then opens the initialisation on the current date.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/FenetresSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "revision/controls/qt/F_ArchivageEnCoursExercice.h"
#include "revision/controls/qt/F_GestionArchivage.h"
#include "revision/controls/qt/F_InitialisationRevision.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Runs the archiving and revision initialisation windows against each store the suite is
// instantiated for. SetUp replaces the dossier's contents with one situation journal, two accounts
// and one balanced entry, sets the revision journal and date, and swaps the accounting services;
// TearDown restores them. A test usually registers a callback with QuandModal, then opens the
// window, which the callback fills in and closes. Outcomes are checked in the stored parameters
// and tables as well as in the messages recorded by Reponses.
class FenetresInitialisationRevision : public TDossierOuvertMagasinTest {
protected:
  FenetresInitialisationRevision() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier nothing below can run. TearDown makes the same check, because Avant
    // has not been filled in that case.
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"JOURNAL", "ECRITURE", "LIGNE_ECRITURE", "COMPTE", "BALANCE", "ARCHIVAGE", "ARCHIVAGE_ANALYTIQUE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Situation\", 5)");
    for (const char* c : {"401000", "606000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES (\"%s\", \"G\", \"Compte %s\", FALSE)", c, c));
    // The journal and accounts were inserted by direct SQL, so the module's already open tables
    // are refreshed to show them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    // One entry dated March 2024, before the revision date of 30 June, so its amounts count in the
    // June balance archived by the last test.
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, ECR_COL_BLOQUE) VALUES (1, \"OD\", 2024, "
        "3, \"E\", FALSE, \"\", \"\")");
    // The line order is the line code less 10, giving 1 and 2. The entry balances: 100 debit on
    // 606000 and 100 credit on 401000.
    for (const auto& [le, cpt, d, c] : {std::tuple{11, "606000", 100, 0}, std::tuple{12, "401000", 0, 100}})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, "
                 "LE_CRE_PIV, LE_CONV) VALUES (%d, 1, %d, 10, \"%s\", \"Achat\", %d, %d, %d, %d, FALSE)",
                 le, le - 10, cpt, d, c, d, c));
    Parametre("PAR_REV_JNL", Variant(std::string("OD")));
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 6, 30)}));
    // The current services are kept for TearDown; the copy differs by CreerBalance alone, which
    // becomes a call that does nothing.
    Avant = ServicesComptaEnCours();
    TServicesCompta s = Avant;
    s.CreerBalance = [] {};
    DefinirServicesCompta(s);
  }
  void TearDown() override {
    if (Ouvert()) DefinirServicesCompta(Avant);
    // Delivers the deferred deletions still pending, so those widgets are gone before the base
    // class tears the dossier down.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  // Writes one field of the parameter record and then runs MAJParametres, so a test can change a
  // setting in a single call before building its window.
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  TServicesCompta Avant;
};

TEST_P(FenetresInitialisationRevision, CasesSelonLaDatePuisPassageEnNp1) {
  TFormInitialisationRevision f;
  bool vu = false;
  test::QuandModal([&](QWidget*) {
    vu = true;
    EXPECT_EQ(f.LabelDateActuelle->text().toStdString(), "30/06/2024");
    EXPECT_EQ(f.EditNouvelleDate->text().toStdString(), "30/06/2024");
    EXPECT_EQ(f.LabelJournal->text().toStdString(), "OD");
    EXPECT_EQ(f.CheckBoxExtournes->text().toStdString(), "Extournes du 31/12/2024");
    // The last day of the current exercise: still inside N, so the account notes box is available
    // and the one for the opening entry is not.
    f.EditNouvelleDate->setText("31/12/2024");
    EXPECT_TRUE(f.CheckBoxNotesCompte->isEnabled());
    EXPECT_FALSE(f.CheckBoxEcritureANouveau->isEnabled());
    EXPECT_FALSE(f.CheckBoxEcritureANouveau->isChecked());
    EXPECT_TRUE(f.CheckBoxDAZ->isEnabled());
    EXPECT_EQ(f.CheckBoxDAZ->text().toStdString(), "Initialisation des montants des DAZ au 31/12/2024");
    // Ticked on purpose, so that the next date has something to clear: the box must be unticked as
    // well as disabled.
    f.CheckBoxNotesCompte->setChecked(true);
    // Past 31/12/2024 the date falls in N+1, which ticks both the opening entry and the reversals.
    f.EditNouvelleDate->setText("31/03/2025");
    EXPECT_FALSE(f.CheckBoxNotesCompte->isEnabled());
    EXPECT_FALSE(f.CheckBoxNotesCompte->isChecked());
    EXPECT_TRUE(f.CheckBoxEcritureANouveau->isChecked());
    EXPECT_TRUE(f.CheckBoxExtournes->isChecked());
    // A date after N+1: refused, the window stays.
    f.EditNouvelleDate->setText("15/01/2026");
    // Emptied so that the count below covers the refusal alone.
    Reponses->Messages.clear();
    f.BitBtnOk->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.size(), 1u);
    f.EditNouvelleDate->setText("31/03/2025");
    // With the reversals unticked, the confirmation must list the opening entry simulation and
    // nothing else.
    f.CheckBoxExtournes->setChecked(false);
    Reponses->Messages.clear();
    f.BitBtnOk->click();
  });
  f.AfficherFeuille();
  ASSERT_TRUE(vu);
  EXPECT_EQ(Reponses->Messages.back(),
            "Attention, vous allez déclencher : \r\n\r\n     - La simulation de l'écriture d'à-nouveau\r\n\r\nVoulez-vous continuer ?");
  // The default answer is mrOk, so the confirmed move is carried out and the typed date becomes
  // the revision date.
  EXPECT_EQ(DateRevision(), EncodeDate(2025, 3, 31));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"SIMU_REP\"", "DB_D_COMPTA"), V{"0"});  // nothing to carry
}

// A dossier whose client keeps its books in the web product: the lock of its entries, ticked when it stands at
// the current date, follows the new date; outside that product the box is not shown and the lock stays.
TEST_P(FenetresInitialisationRevision, BlocageDesEcrituresDuClient) {
  // The flag is set on the shared data module, so a destructor puts it back however the test body
  // is left.
  struct TRetour {
    ~TRetour() { DataModuleBDDCompta().SetParIVolta(false); }
  } retour;
  // The lock equals the current revision date, the condition for the box to open ticked.
  Parametre("PAR_DATE_BLOC_ENT", Variant(VarDate{EncodeDate(2024, 6, 30)}));
  DataModuleBDDCompta().SetParIVolta(true);
  {
    TFormInitialisationRevision f;
    test::QuandModal([&](QWidget*) {
      EXPECT_TRUE(f.GroupBoxIVolta->isVisible());
      EXPECT_TRUE(f.CheckBoxBloquerClient->isChecked());
      f.EditNouvelleDate->setText("30/09/2024");
      EXPECT_EQ(f.LabelDateBloquage->text().toStdString(), "écritures antérieures au 30/09/2024");
      f.BitBtnOk->click();
    });
    f.AfficherFeuille();
  }
  // The box stayed ticked, so the lock moved with the revision date from 30/06 to 30/09/2024.
  EXPECT_EQ(DateBlocageEntreprise(), EncodeDate(2024, 9, 30));
  {
    TFormInitialisationRevision f;
    test::QuandModal([&](QWidget*) {
      // Unticking removes the lock instead of moving it: the stored date then reads as 0.
      f.CheckBoxBloquerClient->setChecked(false);
      f.EditNouvelleDate->setText("31/10/2024");
      f.BitBtnOk->click();
    });
    f.AfficherFeuille();
  }
  EXPECT_EQ(DateBlocageEntreprise(), 0);
  // The lock is put back at 31/10/2024, the revision date just stored. Outside the web product the
  // revision date then moves on to 30/11 while the lock keeps this value.
  Parametre("PAR_DATE_BLOC_ENT", Variant(VarDate{EncodeDate(2024, 10, 31)}));
  DataModuleBDDCompta().SetParIVolta(false);
  TFormInitialisationRevision f;
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.GroupBoxIVolta->isVisible());
    f.EditNouvelleDate->setText("30/11/2024");
    f.BitBtnOk->click();
  });
  f.AfficherFeuille();
  EXPECT_EQ(DateRevision(), EncodeDate(2024, 11, 30));
  EXPECT_EQ(DateBlocageEntreprise(), EncodeDate(2024, 10, 31));
}

// "Gestion des journaux" opens the journal master on the revision journal, where the program installed it.
struct TJournauxDouble : TFenetresSaisieAbsentes {
  // Declares the journal window as the single one available, which is what enables the button
  // under test.
  bool Disponible(TFenetre F) const override { return F == fsJournal; }
  void AfficherJournal(const std::string& Jnl) override { Journaux.push_back(Jnl); }
  std::vector<std::string> Journaux;
};

TEST_P(FenetresInitialisationRevision, GestionDesJournaux) {
  {
    // Built before the double is installed, so the button is disabled. The second window is built
    // after the installation and finds it enabled.
    TFormInitialisationRevision sans;
    EXPECT_FALSE(sans.BitBtnGestionJournaux->isEnabled());
  }
  auto journaux = std::make_shared<TJournauxDouble>();
  DefinirFenetresSaisie(journaux);
  // Declared before the window, so it is destroyed after it: the entry windows stay installed for
  // the whole life of f.
  struct TRetrait {
    ~TRetrait() { DefinirFenetresSaisie(nullptr); }
  } retrait;
  TFormInitialisationRevision f;
  ASSERT_TRUE(f.BitBtnGestionJournaux->isEnabled());
  f.BitBtnGestionJournaux->click();
  EXPECT_EQ(journaux->Journaux, V{"OD"});
}

// The revision journal searched among the situation journals: the one chosen is stored and shown; a cancel keeps it.
TEST_P(FenetresInitialisationRevision, ChoixDuJournalDeRevision) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"SI\", \"Simulation\", 5)");
  // A journal of nature 2, there to be filtered out: the list must offer OD and SI, both of nature
  // 5, and not AC.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 2)");
  TFormInitialisationRevision f;
  V proposes;
  test::QuandModal([&](QWidget* c) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(c);
    // A fatal assertion inside the lambda leaves the lambda alone; here it prevents a null pointer
    // from being used below.
    ASSERT_NE(choix, nullptr);
    EXPECT_EQ(choix->windowTitle().toStdString(), "Sélection");
    // The columns under their headings, the searched one's in the search box.
    EXPECT_EQ(choix->GroupBoxNomChamp->title().toStdString(), "Code journal");
    QStringList titres;
    for (int i = 0; i < choix->DBGrid->model()->columnCount(); ++i)
      titres << choix->DBGrid->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titres.join("|").toStdString(), "Code journal >|Libellé");
    TMemTable& t = *choix->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) proposes.push_back(t.FieldByName("JNL_CODE").AsString());
    // Puts the grid's cursor on SI, the row that OK then takes.
    ASSERT_TRUE(t.Locate("JNL_CODE", {Variant(std::string("SI"))}, TLocateOptions()));
    choix->BitBtnOK->click();
  });
  f.BitBtnRechercheJournal->click();
  EXPECT_EQ(proposes, (V{"OD", "SI"}));
  EXPECT_EQ(JournalRevision(), "SI");
  EXPECT_EQ(f.LabelJournal->text().toStdString(), "SI");
  // The second search is cancelled, so SI must remain the stored journal.
  test::QuandModal([](QWidget* c) { qobject_cast<TFormChoixEnreg*>(c)->BitBtnAnnuler->click(); });
  f.BitBtnRechercheJournal->click();
  EXPECT_EQ(JournalRevision(), "SI");
}

// Leaving the date field with no archive of June: without the archiving right a warning, with it the offer,
// declined here.
TEST_P(FenetresInitialisationRevision, OffreDArchivageEnQuittantLaDate) {
  // Grants or withdraws the archiving right. The row is deleted first, so granting twice leaves no
  // duplicate, and the rights are then reloaded because they are held in memory.
  const auto droit = [](bool Accorde) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CARB'", "DB_C_COMMUN");
    if (Accorde) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CARB')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  };
  TFormInitialisationRevision f;
  f.EditNouvelleDate->setText("30/06/2024");
  Reponses->Messages.clear();
  f.QuitterDate();  // the current date: nothing
  EXPECT_TRUE(Reponses->Messages.empty());
  f.EditNouvelleDate->setText("31/12/2024");
  droit(false);
  f.QuitterDate();
  droit(true);
  // Declines the archive offer that appears now that the right is granted.
  Reponses->Reponses = {mrNo};
  f.QuitterDate();
  // Withdraws the right again, as it is stored in the common base, which SetUp does not empty.
  droit(false);
  // Both messages quote 30/06/2024, the current revision date whose archive is missing, and not
  // the typed 31/12/2024. The exact list also shows that the first QuitterDate added nothing.
  EXPECT_EQ(Reponses->Messages,
            (V{"Aucune balance archivée à la date de révision actuelle du 30/06/2024 n'a été trouvée !",
               "Aucune balance archivée à la date de révision du 30/06/2024 n'a été trouvée !\r\n\r\nVoulez-vous archiver la balance "
               "au dernier jour du mois ?"}));
}

TEST_P(FenetresInitialisationRevision, ArchivageDeJuinPuisInitialisation) {
  // The archiving window is built on this list window, which is declared first so that it outlives
  // it.
  TFormGestionArchivage liste;
  TFormArchivageEnCoursExercice f(liste);
  bool vu = false, init = false;
  test::QuandModal([&](QWidget*) {
    vu = true;
    // The proposals come from the revision date of 30/06/2024: June 2024 to archive, and the
    // following month, July, for the carry-forward.
    EXPECT_EQ(f.ComboBoxMois->currentText().toStdString(), "Juin");
    EXPECT_EQ(f.ComboBoxAnnee->currentText().toStdString(), "2024");
    EXPECT_EQ(f.ComboBoxMoisReport->currentText().toStdString(), "Juillet");
    EXPECT_FALSE(f.GroupBoxReport->isEnabled());
    f.RadioSupprimer->click();
    EXPECT_TRUE(f.LabelImportant->isVisibleTo(&f));
    // Goes back to the choice that deletes nothing, which hides the warning and is the one in
    // force when OK is clicked.
    f.RadioRienFaire->click();
    EXPECT_FALSE(f.LabelImportant->isVisibleTo(&f));
    // Registered before the click on OK, since the initialisation window opens during that click,
    // while this callback is still running.
    test::QuandModalDe<TFormInitialisationRevision>([&](TFormInitialisationRevision& i) {
      init = true;
      EXPECT_EQ(i.EditNouvelleDate->text().toStdString(), "30/06/2024");
      i.BitBtnAnnuler->click();
    });
    f.BitBtnOK->click();
  });
  f.AfficherFeuille();
  EXPECT_TRUE(vu);
  EXPECT_TRUE(init);
  // The March entry shows up in the June archive because the amounts are cumulative: 100 credit on
  // 401000 and 100 debit on 606000.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM FROM ARCHIVAGE WHERE ARC_MOIS = 6 ORDER BY CPT_CODE", "DB_D_COMPTA"),
            (V{"401000|0|100", "606000|100|0"}));
  // The initialisation was cancelled, so archiving alone leaves the revision date where it was.
  EXPECT_EQ(DateRevision(), EncodeDate(2024, 6, 30));
}

// The TEST_P bodies above run through this instantiation; without it they would be defined but not
// executed.
KEL_INSTANCIER_MAGASINS(FenetresInitialisationRevision);

}  // namespace
}  // namespace kel
