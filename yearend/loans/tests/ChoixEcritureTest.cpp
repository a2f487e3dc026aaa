// The entry choice without its window, on a real dossier (exercise 2024 reviewed on 31/12/2024): the months
// offered, the actions chosen, the journal checked and kept, the reconciled entries' question, the callbacks run
// by what is chosen, and the stored year-end values shown and deleted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/ChoixEcriture.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;
using test_emprunt::D;

// Drives TChoixEcriture as its window would, with no window. SetUp writes two reconciled entries
// to the accounting database, Charger installs the callback that supplies dates, and Lignes turns
// the resulting months into strings a test can compare. The usual path is ChargerPeriode, then the
// choice of actions, then Valider, which runs the work callbacks synchronously so that their
// effects can be asserted right after. Questions go to the scripted Dialogue, whose Reponse is set
// before the call that asks and whose Messages keep what was said.
class ChoixEcriture : public TDossierOuvertMagasinTest {
protected:
  ChoixEcriture() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here leaves SetUp but does not stop the test body, which is why each test starts
    // by asserting Ouvert() before it touches the dossier.
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    p.Post();
    // Entry 77 of the leasing rents, one of its lines reconciled on 15/02/2024; entry 78 of the loans.
    const KELValSQL& v = KELValSQLJet::Instance();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"FA\", \"Fin d'année\")");
    Compta("INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (77, \"ORI_RCRB0001\", "
           "\"FA\", 2024, 12, \"E\")");
    Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"61220000\", \"Crédit-bail\", FALSE)");
    // One line of entry 77 carries a reconciliation date and the next one has none. The month's
    // row still shows 15/02/2024, so a single reconciled line is enough to mark the entry.
    Compta("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_RAPP) "
           "VALUES (77, 31, \"61220000\", 0, 0, 0, 0, " + v.LaDate(D(15, 2, 2024)) + ")");
    Compta("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV) VALUES "
           "(77, 31, \"61220000\", 0, 0, 0, 0)");
    Compta("INSERT INTO ECRITURE (ECR_CODE, ECR_REF) VALUES (78, \"ORI_REMP0001\")");
    Compta("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_RAPP) VALUES (78, " + v.LaDate(D(20, 3, 2024)) + ")");
  }
  // The dialog handler is set globally, outside the fixture, so it is cleared here, even after a
  // failed assertion, to keep it from answering questions in a later test.
  ~ChoixEcriture() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // The rows as "month/year:action:entry:break:reconciled".
  static std::vector<std::string> Lignes(const TChoixEcriture& Choix) {
    std::vector<std::string> r;
    // For example, "2/2024:0:77:-:15/02/2024" reads as February 2024, action 0, entry 77, no
    // break, reconciled on that date. A LeRapp of 0 stands for no reconciliation and prints as
    // "-". The action shows as its number: the expectations below have tacRien as 0, tacCreer as 1
    // and tacSupprimer as 2.
    for (const TPeriodeChoix& p : Choix.Periodes())
      r.push_back(std::to_string(p.Mois) + "/" + std::to_string(p.Annee) + ":" + std::to_string(p.Action) + ":" +
                  std::to_string(p.EcrCode) + ":" + (p.RuptureExercice ? "R" : "-") + ":" +
                  (p.LeRapp == 0 ? std::string("-") : DateToStr(p.LeRapp)));
    return r;
  }
  // A crédit-bail choice loaded with: January without entry, February's entry 77 (reconciled), March twice
  // (the first date's entry and break kept), January of N+1 with the break.
  static void Charger(TChoixEcriture& Choix) {
    // This installs the callback without running it; the dates arrive when ChargerPeriode is
    // called. Choix is captured by reference, so it must outlive the callback.
    Choix.AttenteChargement.SurTraitement = [&Choix](TAttente*) {
      Choix.AjouterDate(0, false, D(15, 1, 2024));
      Choix.AjouterDate(77, false, D(1, 2, 2024));
      Choix.AjouterDate(5, true, D(10, 3, 2024));
      Choix.AjouterDate(9, false, D(25, 3, 2024));
      Choix.AjouterDate(0, true, D(1, 1, 2025));
    };
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(ChoixEcriture, MoisProposesEtActions) {
  ASSERT_TRUE(Ouvert());
  TChoixEcriture choix("TMP_CB_CHOIX_ECR", "CB_PARAM_ECR");
  // No loading callback: no month; without the year-end entry there is nothing to show.
  EXPECT_FALSE(choix.ChargerPeriode());
  // The display is accepted with no month loaded because the year-end entry is on by default;
  // turning FGenererFinAnnee off removes that last reason to show anything and brings the message.
  EXPECT_TRUE(choix.PreparerAffichage());
  choix.FGenererFinAnnee = false;
  EXPECT_FALSE(choix.PreparerAffichage());
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Il n'y a aucune donnée à traiter pour cette sélection !"});

  Charger(choix);
  for (int passage = 0; passage < 2; ++passage) {  // a second load starts from nothing
    ASSERT_TRUE(choix.ChargerPeriode());
    EXPECT_EQ(Lignes(choix), (std::vector<std::string>{"1/2024:0:0:-:-", "2/2024:0:77:-:15/02/2024", "3/2024:0:5:R:-",
                                                       "1/2025:0:0:R:-"}));
  }
  // The wait text keeps the last date handed over, 1/1/2025, written with a two-digit month,
  // unlike the keys built by Lignes.
  EXPECT_EQ(choix.AttenteChargement.Texte(), "Chargement en cour 01/2025");
  // Deletion needs an entry to delete: February (77) and March (5) move to 2, while January 2024
  // and January 2025, whose entry is 0, stay at 0.
  choix.ChoisirActionPourTous(tacSupprimer);
  EXPECT_EQ(Lignes(choix), (std::vector<std::string>{"1/2024:0:0:-:-", "2/2024:2:77:-:15/02/2024", "3/2024:2:5:R:-",
                                                     "1/2025:0:0:R:-"}));
  // Creation applies to the four months, including those that already have an entry. The single
  // choice that follows then puts March back to 0 without touching its neighbours.
  choix.ChoisirActionPourTous(tacCreer);
  choix.ChoisirAction(2024, 3, tacRien);
  EXPECT_EQ(Lignes(choix), (std::vector<std::string>{"1/2024:1:0:-:-", "2/2024:1:77:-:15/02/2024", "3/2024:0:5:R:-",
                                                     "1/2025:1:0:R:-"}));
  try {
    // July was not among the loaded dates, so the choice raises an exception instead of adding a
    // month.
    choix.ChoisirAction(2024, 7, tacCreer);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Impossible de trouver le mois et l'année !");
  }
  EXPECT_EQ(choix.DateFinPeriode(), D(31, 12, 2024));
  // The end date is worked out from the checkbox at each call: ticking it moves the end by one
  // exercise, from 31/12/2024 to 31/12/2025, with no reload.
  choix.CocheInclureNP1 = true;
  EXPECT_EQ(choix.DateFinPeriode(), D(31, 12, 2025));

  // Entries of another assistant's reference, or a table of no assistant, are not reconciled ones.
  TChoixEcriture emprunts("TMP_EMPRUNT_RAPPROCHEMENT", "EMPRUNT_PARAM_ECR");
  // SetUp reconciled entry 78 on 20/03/2024, yet the row must end in "-": this table name is tied
  // to no reference prefix.
  emprunts.AttenteChargement.SurTraitement = [&emprunts](TAttente*) { emprunts.AjouterDate(78, false, D(5, 3, 2024)); };
  ASSERT_TRUE(emprunts.ChargerPeriode());
  EXPECT_EQ(Lignes(emprunts), std::vector<std::string>{"3/2024:0:78:-:-"});
  // Here the table name is a known one, but entry 78 has an ORI_REMP reference where entry 77,
  // recognised above, has ORI_RCRB. The reconciliation is ignored again.
  TChoixEcriture cb("TMP_CB_CHOIX_ECR", "CB_PARAM_ECR");
  cb.AttenteChargement.SurTraitement = [&cb](TAttente*) { cb.AjouterDate(78, false, D(5, 3, 2024)); };
  ASSERT_TRUE(cb.ChargerPeriode());
  EXPECT_EQ(Lignes(cb), std::vector<std::string>{"3/2024:0:78:-:-"});
}

TEST_P(ChoixEcriture, JournalQuestionEtGeneration) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"CB\", \"Crédit-bail\")");
  TChoixEcriture choix("TMP_CB_CHOIX_ECR", "CB_PARAM_ECR");
  Charger(choix);
  std::vector<std::string> appels;
  // Starting at -1 tells a callback that did not run from one that was given a maximum of 0.
  int maximum = -1;
  choix.AttenteEcheance.SurTraitement = [&](TAttente* A) {
    appels.push_back("échéances");
    maximum = A->ValeurMax();
  };
  choix.AttenteFinAnnee.SurTraitement = [&](TAttente*) { appels.push_back("fin d'année"); };
  choix.AttenteExtraComptable.SurTraitement = [&](TAttente*) { appels.push_back("extra-comptables"); };
  ASSERT_TRUE(choix.ChargerPeriode());
  choix.ChoisirAction(2024, 1, tacCreer);

  // No journal and none chosen: the dialog stays open, nothing runs, nothing is kept.
  std::string choisi;
  // The callback reads choisi by reference, so assigning "cb" further down changes its answer
  // without installing another callback.
  choix.ChoisirJournal = [&choisi] { return choisi; };
  EXPECT_FALSE(choix.Valider());
  EXPECT_EQ(Dialogue->Messages.back(), "Avant de continuer vous devez renseigner un journal pour les écritures "
                                       "d'échéances !\rVeuillez en saisir un dans la liste suivante.");
  // No JOURNAL row has this code, so the refusal changes from a missing journal to an unknown one.
  choix.SetJnlCodeEch("zz");
  EXPECT_FALSE(choix.Valider());
  EXPECT_EQ(Dialogue->Messages.back(), "Le journal spécifié pour les écritures d'échéances n'existe pas !\rVeuillez en "
                                       "saisir un dans la liste suivante.");
  EXPECT_TRUE(appels.empty());
  EXPECT_TRUE(LignesRequete("SELECT JNL_CODE FROM CB_PARAM_ECR", "DB_D_REVISION").empty());

  // The journal chosen is kept, then each callback runs once, the due dates' with the months as maximum.
  choisi = "cb";
  EXPECT_TRUE(choix.Valider());
  // The chosen "cb" replaces the rejected "zz" and comes back as "CB", the code of the row
  // inserted at the start of the test.
  EXPECT_EQ(choix.JnlCodeEch(), "CB");
  EXPECT_EQ(LignesRequete("SELECT JNL_CODE FROM CB_PARAM_ECR", "DB_D_REVISION"), std::vector<std::string>{"CB"});
  EXPECT_EQ(appels, (std::vector<std::string>{"échéances", "fin d'année", "extra-comptables"}));
  // Four months are loaded and just January is set to be created, so the maximum counts the months
  // offered and not the actions chosen.
  EXPECT_EQ(maximum, 4);

  // A reconciled entry set to be recreated: declining the question generates nothing but closes the dialog.
  appels.clear();
  choix.CocheExtraComptable = false;
  // February holds entry 77, reconciled on 15/02/2024, so recreating it would lose that
  // reconciliation and Valider has to ask first.
  choix.ChoisirAction(2024, 2, tacCreer);
  Dialogue->Reponse = mrNo;
  // The result says whether the dialog may close, not whether something was generated: a refused
  // journal gives false, a declined question gives true with no callback run.
  EXPECT_TRUE(choix.Valider());
  EXPECT_TRUE(appels.empty());
  EXPECT_EQ(Dialogue->Messages.back(), "Les écritures suivantes sont déjà rapprochées. Continuer vous fera perdre ce "
                                       "rapprochement.\r\nL'écriture datée du 2/2024 est rapprochée en date du "
                                       "15/02/2024.\r\n\r\nEtes-vous sûrs de vouloir continuer ?");
  Dialogue->Reponse = mrOk;
  EXPECT_TRUE(choix.Valider());
  // The third callback is absent because CocheExtraComptable was unticked above.
  EXPECT_EQ(appels, (std::vector<std::string>{"échéances", "fin d'année"}));

  // Preparing: OK records the choice only; nothing pending then is no message.
  appels.clear();
  choix.FPreparationGeneration = true;
  EXPECT_TRUE(choix.Valider());
  EXPECT_TRUE(appels.empty());
  // Counted after Valider, so a question asked during validation does not disturb the comparisons
  // that follow.
  const size_t messages = Dialogue->Messages.size();
  choix.SignalerRienAGenerer();
  EXPECT_EQ(Dialogue->Messages.size(), messages);
  choix.FPreparationGeneration = false;
  choix.SignalerRienAGenerer();
  EXPECT_EQ(Dialogue->Messages.back(), "Il n'y a aucune donnée à générer pour cette sélection !");
  choix.ChoisirActionPourTous(tacSupprimer);
  choix.SignalerRienAGenerer();
  // The total stays at one more than the count taken earlier: that one came from the previous
  // call, and with deletions chosen this call is silent.
  EXPECT_EQ(Dialogue->Messages.size(), messages + 1);
}

// The reconciliation: the journal neither checked nor kept, the choice made by "Créer pour tous".
TEST_P(ChoixEcriture, RapprochementSansJournal) {
  ASSERT_TRUE(Ouvert());
  TChoixEcriture choix("TMP_CB_CHOIX_ECR", "CB_PARAM_ECR");
  // With the check off, Valider succeeds although no journal is set and no ChoisirJournal callback
  // is installed, and the parameter table stays empty.
  choix.FControlerJournal = false;
  choix.CocheEcritureFinAnnee = false;
  Charger(choix);
  int echeances = 0;
  choix.AttenteEcheance.SurTraitement = [&](TAttente*) { ++echeances; };
  bool finAnnee = false;
  choix.AttenteFinAnnee.SurTraitement = [&](TAttente*) { finAnnee = true; };
  ASSERT_TRUE(choix.ChargerPeriode());
  choix.ChoisirActionPourTous(tacCreer);
  Dialogue->Reponse = mrOk;
  EXPECT_TRUE(choix.Valider());
  choix.Fermer();
  // Still 1 after Fermer: closing does not run the generation a second time.
  EXPECT_EQ(echeances, 1);
  EXPECT_FALSE(finAnnee);
  EXPECT_TRUE(LignesRequete("SELECT JNL_CODE FROM CB_PARAM_ECR", "DB_D_REVISION").empty());
}

TEST_P(ChoixEcriture, EcritureFinAnneeEtExtraComptablesEnregistres) {
  ASSERT_TRUE(Ouvert());
  // The counts and lists below cover the whole table, so rows already in the dossier must go
  // first.
  Compta("DELETE FROM EXTRA_COMPTABLE");
  Compta("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (\"SJ7\", 0, \"Prix de revient\", 1250.5)");
  Compta("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (\"SYQ\", 0, 0)");
  Compta("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (\"AUTRE\", 0, 3)");
  TChoixEcriture choix("TMP_CB_CHOIX_ECR", "CB_PARAM_ECR");
  // Entry 77 is already in the database, but the choice does not look for it: existence is tested
  // through FNumEcrFinAnnee, set below.
  EXPECT_FALSE(choix.EcritureFinAnneeExiste());
  EXPECT_FALSE(choix.ExtraComptablesExistent());
  choix.FNumEcrFinAnnee = 77;
  // The three codes differ on purpose: SYR has no row, SJ7 has a label and a value, SYQ has a row
  // with no label and a value of 0. The text skips SYR but shows SYQ, so a zero value counts as
  // stored.
  choix.FListeExtraComptable = {"SYR", "SJ7", "SYQ"};
  EXPECT_TRUE(choix.EcritureFinAnneeExiste());
  EXPECT_TRUE(choix.ExtraComptablesExistent());
  EXPECT_EQ(choix.TexteExtraComptables(), "EXTRA-COMPTABLES\r\n\r\nPrix de revient: SJ7 = " +
                                              KELFormater::Nombre(C(1250.5), ktcMonnetaire) + "\r\nSYQ = " +
                                              KELFormater::Nombre(Currency(), ktcMonnetaire));
  Dialogue->Reponse = mrNo;
  EXPECT_FALSE(choix.SupprimerExtraComptables());
  // The question names the codes of the list, SYR included, whether or not a row exists for them.
  EXPECT_EQ(Dialogue->Messages.back(), "Etes-vous sûr de vouloir supprimer les extra-comptables suivants : \r\nSYR, SJ7, SYQ ?");
  EXPECT_EQ(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE ORDER BY EC_CODE").size(), 3u);
  Dialogue->Reponse = mrYes;
  EXPECT_TRUE(choix.SupprimerExtraComptables());
  // AUTRE is not in FListeExtraComptable, so its row survives the deletion.
  EXPECT_EQ(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE ORDER BY EC_CODE"), std::vector<std::string>{"AUTRE"});
  EXPECT_FALSE(choix.ExtraComptablesExistent());

  // The year-end entry: kept when the question is declined, deleted on Yes.
  Dialogue->Reponse = mrNo;
  EXPECT_FALSE(choix.SupprimerEcritureFinAnnee());
  EXPECT_EQ(Dialogue->Messages.back(), "Etes-vous sûr de vouloir supprimer cette écriture ?");
  EXPECT_TRUE(choix.EcritureFinAnneeExiste());
  // Refused (dated before the definitive edition): the reason is said and the entry stays.
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  // Entry 77 belongs to December 2024, so this edition date makes the deletion refused even though
  // the answer is Yes.
  p.FieldByName("PAR_ED_DEF").SetAsDateTime(D(31, 12, 2024));
  p.Post();
  Dialogue->Reponse = mrYes;
  EXPECT_FALSE(choix.SupprimerEcritureFinAnnee());
  EXPECT_EQ(Dialogue->Messages.back(), "La date de l'écriture ne peut être inférieure à la date d'édition définitive !");
  EXPECT_TRUE(choix.EcritureFinAnneeExiste());
  p.Edit();
  // Emptying the field lifts the refusal; the Yes set above still stands, so the next call deletes
  // the entry.
  p.FieldByName("PAR_ED_DEF").Clear();
  p.Post();
  EXPECT_TRUE(choix.SupprimerEcritureFinAnnee());
  EXPECT_FALSE(choix.EcritureFinAnneeExiste());
  // The entry's lines go with it, the reconciled one included, leaving no orphan rows in
  // LIGNE_ECRITURE.
  EXPECT_TRUE(LignesRequete("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = 77").empty());
}

// TEST_P bodies do not run until their suite is instantiated, so the name given here must be that
// of the fixture.
KEL_INSTANCIER_MAGASINS(ChoixEcriture);

}  // namespace
}  // namespace kel
