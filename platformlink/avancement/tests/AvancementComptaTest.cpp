// The progress feed's run at dossier close and its counters, on real dossiers (Jet files and the SQLite
// store) with the progress table double: the run's traces and its ends (no address code, no component,
// connection refused, a step that fails), the entries per journal and origin, the invoice follow-up, the
// validated entries, the bank statements, the key figures and their periods, and the exercise dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/KELValSQL.h"
#include "foundation/U_Macro.h"
#include "integration/interchange/U_IntErreurs.h"
#include "platformlink/avancement/U_AvancementCompta.h"
#include "platformlink/avancement/tests/AvancementTest.h"
#include "platformlink/tests/OutilsQuibTest.h"
#include "ui/KELModal.h"

using namespace kel;
using namespace kel::test;

namespace {

// Runs the feed against a dossier and checks three records: Table->Appels holds the calls made on
// the link in order, Table->Valeurs the values sent as "code|period|..." texts, and Messages what
// was reported to the user. Tests either run the whole feed through MettreAJourTableauAvancement,
// or call one step on a TTraitementAvancementCompta with a link of their own. These records add up
// within a test, so a test with several cases clears those it is about to check again. Settings
// changed outside the dossier, such as services, macro lines or the modal executor, are put back
// at the end of the test.
class Avancement : public TAvancementDossierTest {
protected:
  // Lines of the trace that belong to the feed.
  static std::vector<std::string> TracesAvancement() {
    // Cuts the trace at each line feed and keeps a line only if it holds one of the three markers.
    // Text after the last line feed is dropped, so a trace line counts once it is ended.
    std::vector<std::string> r;
    std::string t = Traces(), ligne;
    for (char c : t) {
      if (c != '\n') {
        ligne += c;
        continue;
      }
      for (const char* m :
           {"Avancement : ", "Alimentation du tableau d'avancement", "Fin de dialogue avec QuibClient"}) {
        // The line is kept from the marker on, so whatever the trace writes before it does not
        // matter to the comparisons. The break keeps a line from being added twice when it holds
        // two markers.
        const size_t p = ligne.find(m);
        if (p != std::string::npos) {
          r.push_back(ligne.substr(p));
          break;
        }
      }
      ligne.clear();
    }
    return r;
  }
};

// One entry with two lines in March gives the expected "NBECR|202403|AC|2.00": the value counts
// the lines, not the entries.
TEST_P(Avancement, ExecutionCompleteEtSecondPassage) {
  Ecriture(1, "AC", 2024, 3, 0, {3, 4});
  MettreAJourTableauAvancement();
  // The end of the run (the trace keeps its last lines only).
  const std::vector<std::string> traces = TracesAvancement();
  // Fatal on purpose: with fewer than four lines, traces.end() - 4 below would point before the
  // start of the vector.
  ASSERT_GE(traces.size(), 4u);
  EXPECT_EQ(
      std::vector<std::string>(traces.end() - 4, traces.end()),
      (std::vector<std::string>{
          "Avancement : Enregistrement des données alimentées", "Alimentation du tableau d'avancement : Enregistrement",
          "Fin de dialogue avec QuibClient", "Avancement : Fin de l'alimentation du tableau d'avancement"}));
  // The order matters: connect, choose the dossier, send, and apply just before the disconnection.
  EXPECT_EQ(Table->Appels[0], "Connect");
  EXPECT_EQ(Table->Appels[1], "SetCodeDossier A1");
  EXPECT_EQ(Table->Appels[Table->Appels.size() - 2], "Applique");
  EXPECT_EQ(Table->Appels.back(), "Deconnect");
  // The exercise's former values are removed (forced ones kept) before any is sent.
  const auto suppression = std::find(Table->Appels.begin(), Table->Appels.end(),
                                     "SupprimerValeurs CE_EDI-TVA|TVA (3310-CA3)|202401|202412|forcées gardées");
  const auto valeur = std::find(Table->Appels.begin(), Table->Appels.end(), "V NBECR|202403|AC|2.00|-|-");
  // Only the removal needs this check. If the value were not found, its iterator would be end()
  // and the comparison below would still hold; the NBECR expectation after it proves that the
  // value was sent.
  ASSERT_NE(suppression, Table->Appels.end());
  EXPECT_LT(suppression, valeur);
  EXPECT_EQ(Table->ValeursDe("NBECR"), (std::vector<std::string>{"NBECR|202403|AC|2.00|-|-"}));
  EXPECT_EQ(Table->ValeursDe("DOS_MAJ_AV").size(), 1u);
  // The key figures without the booklet's engine: each 0, sent as a count of 0.
  EXPECT_EQ(Table->ValeursDe("CLE_CA").front().substr(0, 17), "CLE_CA|202412||n0");
  // The streamed Messages.front() is evaluated only when the assertion fails, hence only when
  // there is a message to read.
  EXPECT_TRUE(Messages.empty()) << Messages.front();

  // A second close on the same dossier sends the same values again, after the same removals.
  const std::vector<std::string> premiers = Table->Valeurs;
  Table->Valeurs.clear();
  MettreAJourTableauAvancement();
  // The DOS_MAJ_AV value may differ from one run to the next, so it is replaced by the first
  // run's. Taking premiers[0] also requires it to be the first value sent: at another position the
  // comparison below would fail.
  for (std::string& v : Table->Valeurs)
    if (v.rfind("DOS_MAJ_AV|", 0) == 0) v = premiers[0];
  EXPECT_EQ(Table->Valeurs, premiers);
}

// Goes through the early ends in the order the run meets them. Messages is not cleared before the
// refused connection, so the single message expected there also shows that the first two ends
// reported nothing.
TEST_P(Avancement, FinsDuTraitement) {
  // No address code: nothing traced, no link.
  DataModuleBDDCommun().EnregDossier().ADR_CODE = "  ";
  // The code is two spaces, not an empty text: a blank code must stop the run too.
  MettreAJourTableauAvancement();
  EXPECT_TRUE(TracesAvancement().empty());
  EXPECT_TRUE(Table->Appels.empty());

  // Replicated commons: the feed never starts.
  DataModuleBDDCommun().EnregDossier().ADR_CODE = "A1";
  const std::string repertoire = ParametrageCommun().RepCommun;
  ParametrageCommun().RepCommun = "/srv/Replicas/commun";
  MettreAJourTableauAvancement();
  // Put back before the next cases, which need the run to get as far as the connection.
  ParametrageCommun().RepCommun = repertoire;
  EXPECT_TRUE(TracesAvancement().empty());
  EXPECT_TRUE(Table->Appels.empty());

  // Connection refused: the link's error, nothing sent, the link freed.
  Table->ConnexionAcceptee = false;
  MettreAJourTableauAvancement();
  // After a refused connection the dossier is not selected, yet the link is still disconnected.
  EXPECT_EQ(Table->Appels, (std::vector<std::string>{"Connect", "Deconnect"}));
  const std::vector<std::string> traces = TracesAvancement();
  // Fatal because the lines are then read by index: start, connection, end of the dialogue, end of
  // the run.
  ASSERT_EQ(traces.size(), 4u);
  EXPECT_EQ(traces[0], "Alimentation du tableau d'avancement");
  // rfind with position 0 tests that the text starts with the given prefix; the database and user
  // names that follow are left free.
  EXPECT_EQ(traces[1].rfind("Avancement : Connexion à la base \"", 0), 0u);
  EXPECT_NE(traces[1].find("\" avec le collaborateur \""), std::string::npos);
  EXPECT_EQ(traces[2], "Fin de dialogue avec QuibClient");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Tableau d'avancement : impossible de se connecter à QuibClient !", 0), 0u);
  EXPECT_EQ(TracesAvancement().back(), "Avancement : Fin de l'alimentation du tableau d'avancement");

  // A dossier unknown to the client database.
  Table->Appels.clear();
  Messages.clear();
  Table->ConnexionAcceptee = true;
  Table->DossierConnu = false;
  MettreAJourTableauAvancement();
  // The dossier is refused after the connection: no removal, value or application may follow, only
  // the disconnection.
  EXPECT_EQ(Table->Appels, (std::vector<std::string>{"Connect", "SetCodeDossier A1", "Deconnect"}));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Tableau d'avancement : aucun dossier correspondant sous QuibClient !", 0), 0u);
}

// Three answers in turn: false before the dossier's setting is written, true once PAR_AVANCEMENT
// is set, false again while macro lines are loaded, although the setting has not changed.
TEST_P(Avancement, AlimenteSaufPendantUneMacro) {
  EXPECT_FALSE(AvancementAAlimenter());
  // The settings row is replaced rather than added to, so the flag is read from the one row
  // inserted next.
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE * FROM PARAMETRAGE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PARAMETRAGE (PAR_CODE, PAR_AVANCEMENT) VALUES (1, \"True\")");
  EXPECT_TRUE(AvancementAAlimenter());
  KELMacro::DefinirLignes({"ATTENDRE 1"});
  EXPECT_FALSE(AvancementAAlimenter());
  // Without this the macro lines would outlive the test and could make the same question answer
  // false elsewhere.
  KELMacro::Liberer();
}

// Combines two failures: one value refused while sending, which does not stop the run, and the
// final application refused. The refusal is reported first, then the title, then one line for the
// refused value.
TEST_P(Avancement, AnomaliesDuLienEtApplicationRefusee) {
  Table->Refuse = "NB_REV_CYC";
  Table->AppliqueAccepte = false;
  MettreAJourTableauAvancement();
  // Without an operator, the window's title and lines become report lines, after the refusal.
  ASSERT_EQ(Messages.size(), 3u);
  EXPECT_EQ(Messages[0].rfind("Tableau d'avancement : impossible de mettre à jour le tableau d'avancement", 0), 0u);
  EXPECT_EQ(Messages[1], "Anomalies rencontrées lors de la mise à jour du tableau d'avancement");
  EXPECT_EQ(Messages[2], "AjouterValeur: NB_REV_CYC | 189912");

  // With an operator, the list window carries the same title.
  struct TOperateur : IExecuteurModal {
    std::vector<std::string> Titres;
    // Stands in for the operator: notes the caption and first line of the list window, then
    // answers at once so that nothing waits for input. Other forms are accepted without being
    // noted.
    int Executer(IFormeModale& Forme) override {
      if (auto* f = dynamic_cast<TFormIntErreurs*>(&Forme)) Titres.push_back(f->Caption + " " + f->Liste().Lignes().at(0));
      return mrOk;
    }
    // This answer is what makes AfficherAnomalies open the window instead of writing report lines.
    bool AvecOperateur() const override { return true; }
  };
  auto operateur = std::make_shared<TOperateur>();
  KELModal::DefinirExecuteur(operateur);
  TTraitementAvancementCompta::AfficherAnomalies({"ligne"});
  // Removes the executor before the check. The local shared pointer still holds the object, so its
  // titles can be read afterwards.
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(operateur->Titres,
            std::vector<std::string>{"Anomalies rencontrées lors de la mise à jour du tableau d'avancement ligne"});
}

// The failure comes through the real close: the feed is installed as a service, the dossier's
// setting asks for it, and FermerDossier runs it. The error must not leave the close.
TEST_P(Avancement, UneEtapeEnEchecTermineLaFermetureSansPerte) {
  InstallerAvancementCompta();
  // An early value is refused so that an anomaly already exists when the later step breaks; it
  // must still be shown although the run does not reach its end.
  Table->Refuse = "DOS_MAJ_AV";
  // A database error in a step: the review guide's table is gone.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DROP TABLE GUIDE_REVISION");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE * FROM PARAMETRAGE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PARAMETRAGE (PAR_CODE, PAR_AVANCEMENT) VALUES (1, \"True\")");
  DataModuleBDDCompta().FermerDossier(true);
  const std::vector<std::string> traces = TracesAvancement();
  EXPECT_NE(std::find(traces.begin(), traces.end(), "Fin de dialogue avec QuibClient"), traces.end());
  EXPECT_EQ(std::find(traces.begin(), traces.end(), "Avancement : Fin de l'alimentation du tableau d'avancement"),
            traces.end());
  // A run cut short must not apply the values it had already sent.
  EXPECT_EQ(std::count(Table->Appels.begin(), Table->Appels.end(), "Applique"), 0);
  // The anomalies met so far, then the close's own message.
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "AjouterValeur: DOS_MAJ_AV | 189912"), Messages.end());
  EXPECT_EQ(Messages.back().rfind("Une erreur s'est produite lors de la mise à jour du tableau d'avancement : ", 0),
            0u);
  // Takes the feed out of the dossier services, so that later closes do not run it.
  DefinirServicesCompta({});
}

TEST_P(Avancement, UneQuestionEnEchecFermeQuandMemeLeDossier) {
  TServicesCompta services;
  // The return type is written out because the body only throws: it would otherwise be deduced as
  // void, which does not convert to a function returning bool.
  services.AvancementAlimente = []() -> bool { throw EGestion("Lecture impossible"); };
  services.MettreAJourAvancement = [] { ADD_FAILURE() << "no feed after a failed question"; };
  DefinirServicesCompta(services);
  DataModuleBDDCompta().FermerDossier(true);
  // The exception must be turned into a message, and the dossier must end up closed all the same.
  EXPECT_FALSE(DataModuleBDDCompta().DossierOuvert());
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(Messages.back().find("Lecture impossible"), std::string::npos);
  DefinirServicesCompta({});
}

// The fifth argument of Ecriture is the status that decides the origin, and the length of the list
// is the number of lines. For AC in January, 2 lines of status 0 and 1 of status 3 give a total of
// 3, split into NBECR_ECR 2 and NBECRBQE 1. Both VT entries of February add up in one row.
TEST_P(Avancement, EcrituresParJournalMoisEtOrigine) {
  TTraitementAvancementCompta feed;
  TAvancementQuibClient lien;
  Ecriture(1, "AC", 2024, 1, 0, {1, 2});
  Ecriture(2, "AC", 2024, 1, 3, {5});
  Ecriture(3, "AC", 2024, 2, 9, {5, 6, 7});
  Ecriture(4, "BQ", 2024, 1, 6, {1}, "O");
  Ecriture(5, "BQ", 2024, 2, 1, {1});
  Ecriture(6, "VT", 2024, 2, 6, {2}, "N");
  Ecriture(7, "VT", 2024, 2, 6, {2});
  feed.AlimenterEcritures(lien);
  EXPECT_EQ(Table->ValeursDe("NBECR"), (std::vector<std::string>{"NBECR|202401|AC|3.00|-|-", "NBECR|202402|AC|3.00|-|-",
                                                                 "NBECR|202401|BQ|1.00|-|-", "NBECR|202402|BQ|1.00|-|-",
                                                                 "NBECR|202402|VT|2.00|-|-"}));
  EXPECT_EQ(Table->ValeursDe("NBECR_ECR").front(), "NBECR_ECR|202401|AC|2.00|-|-");
  EXPECT_EQ(Table->ValeursDe("NBECRBQE"), (std::vector<std::string>{"NBECRBQE|202401|AC|1.00|-|-"}));
  EXPECT_EQ(Table->ValeursDe("NBECRKELFACT_ECR"),
            (std::vector<std::string>{"NBECRKELFACT_ECR|202401|BQ|1.00|-|-", "NBECRKELFACT_ECR|202402|VT|2.00|-|-"}));
  // Status 9 only counts in the totals.
  EXPECT_EQ(Table->Valeurs.size(), 5u * 2 + 4 * 2);
  EXPECT_EQ(Table->Codes.size(), 16u);

  Table->Valeurs.clear();
  // Only entries of status 6 are followed up. "O" counts as checked (BQ, January: 1); "N" and an
  // empty mark both count as not checked (VT, February: 2).
  feed.AlimenterSuiviKELFact(lien);
  EXPECT_EQ(Table->Valeurs,
            (std::vector<std::string>{"NbKELFact|202401|Vérifiées|1.00|-|-", "NbKELFact|202402|Non vérif.|2.00|-|-"}));
}

TEST_P(Avancement, EcrituresValideesReleveesEtCycles) {
  TTraitementAvancementCompta feed;
  TAvancementQuibClient lien;
  Ecriture(1, "AC", 2024, 12, 0, {31}, "", true);
  Ecriture(2, "AC", 2025, 1, 0, {1}, "", true);
  Ecriture(3, "AC", 2024, 5, 0, {1}, "", false);
  // Only the first entry counts: the second is validated but falls in January 2025, after the
  // exercise, and the third is within it but not validated.
  feed.AlimenterEcrituresValidees(lien);
  EXPECT_EQ(Table->ValeursDe("NB_ECR_VALID"), (std::vector<std::string>{"NB_ECR_VALID|189912||1.00|-|-"}));

  // No statement to transfer: both counters sent as 0.
  feed.AlimenterRelevesNonTraites(lien);
  EXPECT_EQ(Table->ValeursDe("NB_BQE_TRAIT"), (std::vector<std::string>{"NB_BQE_TRAIT|189912||n0|-|-"}));
  EXPECT_EQ(Table->ValeursDe("NB_LGN_BQE"), (std::vector<std::string>{"NB_LGN_BQE|189912||n0|-|-"}));

  // Expected counts are 1 validated and 1 supervised. B has both codes and counts as supervised
  // only, A counts as validated, and the "*" row counts in neither.
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV) VALUES (\"A\", \"X\", \"\")");
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV) VALUES (\"B\", \"X\", \"Y\")");
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV) VALUES (\"*\", \"X\", \"Y\")");
  // Account 411 is pending in both tables but counts once, 512 adds one, and 601 is left out
  // because it is settled: 2 in all.
  Sql("INSERT INTO NOTES_COMPTE (CPT_CODE, NC_SUS, NC_REG, NC_TYP, NC_EXE) VALUES (\"411\", TRUE, FALSE, 0, 10)");
  Sql("INSERT INTO NOTES_CAL_COMPTE (CPT_CODE, NCC_SUS, NCC_REG, NCC_EXE) VALUES (\"411\", TRUE, FALSE, 0)");
  Sql("INSERT INTO NOTES_CAL_COMPTE (CPT_CODE, NCC_SUS, NCC_REG, NCC_EXE) VALUES (\"512\", TRUE, FALSE, 0)");
  Sql("INSERT INTO NOTES_CAL_COMPTE (CPT_CODE, NCC_SUS, NCC_REG, NCC_EXE) VALUES (\"601\", TRUE, TRUE, 0)");
  // Balances are debit minus credit: 471000 gives 100, 80 gives -40, and 462 gives 5 - 5 = 0. The
  // zero balance is still sent, but its account is not counted, hence 2 accounts for 3 lines.
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (9, \"OD\", 2024, 6)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (91, 9, "
      "\"471000\", 1, 100, 0)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (92, 9, "
      "\"80\", 1, 0, 40)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (93, 9, "
      "\"462\", 1, 5, 5)");
  feed.AlimenterCompteursComptes(lien);
  EXPECT_EQ(Table->ValeursDe("NB_COMPTE_SUSP").front(), "NB_COMPTE_SUSP|189912||2.00|-|-");
  EXPECT_EQ(Table->ValeursDe("NB_CYCLE_VAL").front(), "NB_CYCLE_VAL|189912||1.00|-|-");
  EXPECT_EQ(Table->ValeursDe("NB_CYCLE_SUV").front(), "NB_CYCLE_SUV|189912||1.00|-|-");
  EXPECT_EQ(Table->ValeursDe("NB_COMPTE_ATT").front(), "NB_COMPTE_ATT|189912||2.00|-|-");
  EXPECT_EQ(Table->ValeursDe("SOLDE_COMPTE_47").front(), "SOLDE_COMPTE_47|189912||100.00|-|-");
  EXPECT_EQ(Table->ValeursDe("SOLDE_COMPTE_8").front(), "SOLDE_COMPTE_8|189912||-40.00|-|-");
  EXPECT_EQ(Table->ValeursDe("SOLDE_COMPTE_46").front(), "SOLDE_COMPTE_46|189912||n0|-|-");
  EXPECT_EQ(Table->ValeursDe("NB_LIGNE_ATT").front(), "NB_LIGNE_ATT|189912||3.00|-|-");
}

// Records the periods it was given and answers with the figures of a few groupings.
class TGenerationESTest : public IGenerationES {
public:
  // The vector belongs to the test and must outlive this object; the recording goes there because
  // the feed owns the generator and may destroy it before the checks.
  explicit TGenerationESTest(std::vector<std::string>* Periodes) : FPeriodes(Periodes) {}
  std::vector<TRegroupementES> Executer(const std::string& NomTable, const std::vector<std::string>& Regroupements,
                                        const TPeriodes& P, bool Ignorer) override {
    // One call adds the table name with its archive mark, one text per period, then the list of
    // groupings. Five periods therefore make 7 texts.
    FPeriodes->push_back(NomTable + (Ignorer ? " sans archives N" : ""));
    for (const TPeriode& p : P) FPeriodes->push_back(DateCourte(p.Deb) + "-" + DateCourte(p.Fin));
    std::string liste;
    for (const std::string& r : Regroupements) liste += r + ";";
    FPeriodes->push_back(liste);
    // The same three groupings are returned whatever was asked. Each holds the figure of N, then
    // that of N-1.
    return {{"CA", Currency::DepuisEntier(1000), Currency::DepuisEntier(900)},
            {"MARGES", Currency::DepuisEntier(300), Currency::DepuisEntier(200)},
            {"EBE2", Currency::DepuisEntier(50), Currency()}};
  }

private:
  std::vector<std::string>* FPeriodes;
};

TEST_P(Avancement, ChiffresClesEtLeursPeriodes) {
  std::vector<std::string> appels;
  DefinirFabriqueGenerationES([&] { return std::make_unique<TGenerationESTest>(&appels); });
  // Revision date after the exercise end, on 28 February: N-1 ends on 29 February 2024.
  Parametre("PAR_REV_DATE", EncodeDate(2025, 2, 28));
  // A sale in January 2025, inside the period under review. The monthly turnover CLE_CAM comes
  // from the entries themselves, as credit minus debit (250), not from the figures of the test
  // generator.
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (9, \"VT\", 2025, 1)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) VALUES (91, 9, "
      "\"706000\", 10, 0, 250)");
  TTraitementAvancementCompta feed;
  TAvancementQuibClient lien;
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  feed.AlimenterChiffresCles(lien);
  // Fatal because the texts are then read by index; the list of groupings is at 6, after the five
  // periods.
  ASSERT_EQ(appels.size(), 7u);
  EXPECT_EQ(appels[0], "TMP_AVANCEMENT sans archives N");
  EXPECT_EQ(appels[1], "20250101-20250228");
  EXPECT_EQ(appels[2], "20240101-20240229");
  // A period without dates: DateCourte writes "-" for no date, so two of them joined by "-" read
  // "---".
  EXPECT_EQ(appels[3], "---");
  EXPECT_EQ(appels[6], "CA;MARGE_BRUTE_PROD;MARGES;VAL_AJOUTEE;E.B.E.;RESULTAT;CAF_FIN;FINANC_BFR;");
  EXPECT_EQ(Table->ValeursDe("CLE_CA"),
            (std::vector<std::string>{"CLE_CA|202502||1000.00|-|-", "CLE_CA|202402||900.00|-|-"}));
  EXPECT_EQ(Table->ValeursDe("CLE_MG").front(), "CLE_MG|202502||300.00|-|-");
  EXPECT_EQ(Table->ValeursDe("CLE_CAM"), (std::vector<std::string>{"CLE_CAM|202501||250.00|-|-"}));

  // An agricultural dossier: no gross margin, the overall margin sent as 0, its own grouping codes.
  Table->Valeurs.clear();
  appels.clear();
  // The generator still returns MARGES with 300, yet the overall margin must be 0 here: a grouping
  // the plan does not ask for is ignored.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "AGR";
  feed.AlimenterChiffresCles(lien);
  EXPECT_EQ(appels[6], "CA;VAL_AJOU;EBE2;RESULTAT;AGB_CAF_FIN;AGB_FIN_BFR;");
  EXPECT_TRUE(Table->ValeursDe("CLE_MB").empty());
  EXPECT_EQ(Table->ValeursDe("CLE_MG").front(), "CLE_MG|202502||n0|-|-");
  EXPECT_EQ(Table->ValeursDe("CLE_EB").front(), "CLE_EB|202502||50.00|-|-");
}

// The start-up that installs the feed (windows program and batch alike) gives it the booklet's grouping engine:
// the key figures are the dossier's, not zeros that would replace the firm's figures of the exercise.
TEST_P(Avancement, ChiffresClesDuMoteurDeRegroupementsInstalleAvecLeSuivi) {
  // The real engine needs the booklet's databases, opened here on the same kind of store as the
  // dossier.
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
  DataModuleBDDPlaq().OuvrirCommun(false);
  // The minus sign turns credit balances into positive figures: sales of 0 - 800 become 800, and
  // the result over classes 6 and 7 is -(300 - 800) = 500.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('CA', '-F[70...]'), "
                      "('RESULTAT', '-F[6:7zzzzzzzzzzzz]')");
  // The rows were inserted by SQL, behind the table object's back; it must reload to see them.
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR()});
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('706000', 'Ventes', 'N'), ('601000', 'Achats', 'N')");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('706000', 'G', 0, 800), "
      "('601000', 'G', 300, 0)");
  Parametre("PAR_REV_DATE", EncodeDate(2024, 12, 31));
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  // The services in place are kept, since installing the feed replaces them, and are restored
  // after the step.
  const TServicesCompta avant = ServicesComptaEnCours();
  InstallerAvancementCompta();
  {
    // The inner block destroys the feed and the link before the services are restored and the
    // booklet's module is freed.
    TTraitementAvancementCompta feed;
    TAvancementQuibClient lien;
    feed.AlimenterChiffresCles(lien);
  }
  DefinirServicesCompta(avant);
  LibererDataModuleBDDPlaq();
  EXPECT_EQ(Table->ValeursDe("CLE_CA").front(), "CLE_CA|202412||800.00|-|-");
  EXPECT_EQ(Table->ValeursDe("CLE_RN").front(), "CLE_RN|202412||500.00|-|-");
}

TEST_P(Avancement, PeriodesDesChiffresClesSelonLaDateDeRevision) {
  std::vector<std::string> appels;
  DefinirFabriqueGenerationES([&] { return std::make_unique<TGenerationESTest>(&appels); });
  Parametre("PAR_DEB_EX1", EncodeDate(2023, 1, 1));
  Parametre("PAR_FIN_EX1", EncodeDate(2023, 12, 31));
  // Each case gives the revision date and the comparison choice, then the two periods asked of the
  // generator and the two months under which the figures are sent.
  struct {
    TDateTime Revision;
    bool Comparer;
    const char *Periode1, *Periode2, *MoisN, *MoisN1;
  } cas[] = {// Within the exercise: N from its start, N-1 from the start of N-1, a year earlier.
             {EncodeDate(2024, 6, 30), false, "20240101-20240630", "20230101-20230630", "202406", "202306"},
             {EncodeDate(2024, 6, 30), true, "20240101-20240630", "20230101-20230630", "202406", "202306"},
             // After it: N from the start of N+1; N-1 from the start of N, or of N-1 two years earlier.
             {EncodeDate(2025, 3, 31), false, "20250101-20250331", "20240101-20240331", "202503", "202403"},
             {EncodeDate(2025, 3, 31), true, "20250101-20250331", "20230101-20230331", "202503", "202403"}};
  for (const auto& c : cas) {
    // Both records are emptied for each case: the checks expect exactly 7 texts and 2 values.
    appels.clear();
    Table->Valeurs.clear();
    Parametre("PAR_REV_DATE", c.Revision);
    TTraitementAvancementCompta feed;
    // Matters only when the revision date is past the exercise: it then decides whether N-1 is
    // read from 2024 or from 2023.
    feed.FCompExAnterieur = c.Comparer;
    TAvancementQuibClient lien;
    feed.AlimenterChiffresCles(lien);
    ASSERT_EQ(appels.size(), 7u);
    EXPECT_EQ(appels[1] + " " + appels[2], std::string(c.Periode1) + " " + c.Periode2) << c.Periode1 << c.Comparer;
    const std::vector<std::string> ca = Table->ValeursDe("CLE_CA");
    ASSERT_EQ(ca.size(), 2u);
    // "CLE_CA|" is 7 characters long, so the next 6 are the month. In the last case the figures
    // come from early 2023 but are still sent under 202403: the month follows the revision date
    // less one year, not the period compared.
    EXPECT_EQ(ca[0].substr(7, 6) + " " + ca[1].substr(7, 6), std::string(c.MoisN) + " " + c.MoisN1);
  }
}

TEST_P(Avancement, RelevesBancairesATransferer) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  auto releve = [&](int Code, const char* Dossier, TDateTime Perf, int Transfert) {
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("INSERT INTO KEL_BANQUE (KEL_CODE, DOS_CODE, KEL_PERF, KEL_TRANSFERT) "
                                              "VALUES (%d, \"%s\", %s, %d)",
                                              Code, Dossier, sql.LaDate(Perf), Transfert));
  };
  // Only statements 1 and 2 qualify: 3 is already transferred and 4 belongs to another dossier.
  // Both of those are dated before 30 April, so the date expected below would be wrong if either
  // were let through.
  releve(1, "D1", EncodeDate(2024, 5, 31), 0);
  releve(2, "D1", EncodeDate(2024, 4, 30), 0);
  releve(3, "D1", EncodeDate(2024, 3, 31), 1);
  releve(4, "D2", EncodeDate(2024, 1, 31), 0);
  for (const auto& [code, compte] : std::vector<std::pair<int, const char*>>{{1, ""}, {1, "512"}, {2, ""}, {3, ""}})
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_CPT) VALUES (%d, \"%s\")", code, compte));
  TTraitementAvancementCompta feed;
  TAvancementQuibClient lien;
  feed.AlimenterRelevesNonTraites(lien);
  // Two statements of the dossier to transfer, the earliest first; their lines without an account.
  EXPECT_EQ(Table->ValeursDe("NB_BQE_TRAIT"), (std::vector<std::string>{"NB_BQE_TRAIT|189912||2.00|20240430|-"}));
  // Of the four lines, one already has account 512 and one belongs to the transferred statement,
  // which leaves 2.
  EXPECT_EQ(Table->ValeursDe("NB_LGN_BQE"), (std::vector<std::string>{"NB_LGN_BQE|189912||2.00|-|-"}));
}

TEST_P(Avancement, DatesDesExercicesAnterieurs) {
  // Former exercise i is the calendar year 2024 - i, so the seven slots run from 2023 back to
  // 2017.
  for (int i = 1; i <= 7; ++i) {
    Parametre("PAR_FIN_EX" + std::to_string(i), EncodeDate(2024 - i, 12, 31));
    Parametre("PAR_DEB_EX" + std::to_string(i), EncodeDate(2024 - i, 1, 1));
  }
  TTraitementAvancementCompta feed;
  TAvancementQuibClient lien;
  feed.AlimenterDatesCloture(lien);
  const std::vector<std::string> clotures = Table->ValeursDe("DATE_CLOTURE");
  // The current exercise and the seven former ones. The count sent with each is its rank: n0 for
  // 2024, n7 for 2017.
  ASSERT_EQ(clotures.size(), 8u);
  EXPECT_EQ(clotures[0], "DATE_CLOTURE|202412||n0|20241231|-");
  EXPECT_EQ(clotures[7], "DATE_CLOTURE|201712||n7|20171231|-");
  EXPECT_EQ(Table->ValeursDe("DATE_DEB_EX").size(), 8u);
}

TEST_P(Avancement, SansComposantSeulesLesTracesDeDebutEtDeFin) {
  // The factory then gives no component. Unlike a refused connection, there is no dialogue to end,
  // so that trace must be absent, as well as the connection's.
  Quib.Fabrique->Avancement = nullptr;
  MettreAJourTableauAvancement();
  EXPECT_EQ(TracesAvancement(),
            (std::vector<std::string>{"Alimentation du tableau d'avancement",
                                      "Avancement : Fin de l'alimentation du tableau d'avancement"}));
}

// Tests written with TEST_P run only once the suite is instantiated; this runs each of them on the
// stores the macro lists.
KEL_INSTANCIER_MAGASINS(Avancement);

}  // namespace
