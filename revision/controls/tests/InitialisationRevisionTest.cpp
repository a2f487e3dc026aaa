// The move of the revision date on each store with the revision base open: the options offered for a date, the
// new date refused or taken, the confirmation texts, and the initialisation read back from the stores: into N+1
// (the assistants' rows copied once, the simulations made, then made again in place of the first), back into N
// (the N+1 visas cleared, the securities' gains untouched) and within N (the assistants' amounts reset).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "revision/controls/InitialisationRevision.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Records the text of a dialog instead of showing it and answers mrOk, so nothing waits for a
// user. An empty list at the end of a test shows that the initialisation raised no message.
class TMessagesInit : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

class InitialisationRevision : public TDossierOuvertMagasinTest {
protected:
  InitialisationRevision() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    // The base SetUp runs first; the rest needs the open bases, so it is skipped when Ouvert() is
    // false.
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirDialogue(Messages);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // The tables are emptied because the tests compare whole contents and absolute row counts; a
    // row left over would change them.
    for (const char* t : {"JOURNAL", "ECRITURE", "LIGNE_ECRITURE", "COMPTE", "BALANCE", "CYCLE_VAL_SURV"}) Sql(std::string("DELETE FROM ") + t);
    for (const char* t : {"TRANSFERT_CHARGE", "FAC_ECRITURE", "AGIOS", "CHARGE_CONSTATE_AVANCE"})
      Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
    // A single journal of nature 5 is what lets JournalRevisionPropose answer "OD"; the first test
    // adds a second one to lose that answer.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Situation\", 5)");
    for (const char* c : {"101000", "512000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES (\"%s\", \"G\", \"Compte %s\", FALSE)", c, c));
    // The rows above went in by SQL rather than through the table components, hence the refresh of
    // both components before the code under test uses them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    // The two balance rows offset each other, 300 debit against 300 credit, and neither is a
    // charge or product account. The simulated opening entry therefore has two lines and no result
    // line. Their N+1 visas, "O" and "JD", are there for the return into N to clear.
    Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N, BAL_REV_NP1, COL_CODE_REV_NP1) VALUES (\"512000\", \"G\", 300, 0, "
        "\"O\", \"JD\")");
    Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N, BAL_REV_NP1, COL_CODE_REV_NP1) VALUES (\"101000\", \"G\", 0, 300, "
        "\"O\", \"JD\")");
    Parametre("PAR_REV_JNL", Variant(std::string("OD")));
    // The tests start from a revision date inside N. The 29/02/2024 stored next in PAR_ED_DEF is
    // the lower limit that makes 15/02/2024 a refused date.
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 6, 30)}));
    Parametre("PAR_ED_DEF", Variant(VarDate{EncodeDate(2024, 2, 29)}));
    // Saved before the counter is installed, since TearDown puts this copy back; the installed
    // lambda points at the fixture and must go with it.
    Avant = ServicesComptaEnCours();
    TServicesCompta s = Avant;
    s.CreerBalance = [this] { ++Reconstructions; };
    DefinirServicesCompta(s);
  }
  void TearDown() override {
    // Avant is filled only when the dossier opened, so restoring it otherwise would install empty
    // services.
    if (Ouvert()) DefinirServicesCompta(Avant);
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static V Lignes(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { return LignesRequete(Requete, Alias); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  // Sets the date alone and leaves the other options at their defaults; a test then switches on
  // just what it is about.
  static TOptionsInitialisation Options(TDateTime D) {
    TOptionsInitialisation o;
    o.NouvelleDate = D;
    return o;
  }
  std::shared_ptr<TMessagesInit> Messages = std::make_shared<TMessagesInit>();
  TServicesCompta Avant;
  int Reconstructions = 0;
};

TEST_P(InitialisationRevision, OptionsSelonLesDates) {
  const TDateTime juin = EncodeDate(2024, 6, 30), fin = EncodeDate(2024, 12, 31), mars = EncodeDate(2025, 3, 31),
                  avril = EncodeDate(2025, 4, 30);
  // The first two lines of fields are the inputs, with R the current revision date and D the new
  // one; the last line holds the expected options. For example, June 2024 to March 2025 enters N+1
  // and offers the simulation and the reset but neither the clearing nor the supervision visa,
  // while March to April 2025 stays in N+1 and offers all of them. Going back into N, or a zero
  // date, offers nothing.
  const struct {
    TDateTime R, D;
    bool AccesEntreprise, RSUP, Simulations, DeuxVisas;
    bool Effacement, Supervision, Simulation, Avertissement, DAZ;
  } cas[] = {
      {juin, fin, false, true, false, false, true, true, false, false, true},
      {juin, fin, false, false, false, false, true, false, false, false, true},
      {juin, fin, true, true, false, false, false, false, false, false, true},
      {juin, mars, false, true, true, false, false, false, true, false, true},
      {mars, avril, false, true, true, false, true, true, true, true, true},
      {mars, avril, false, true, true, true, true, true, true, false, true},
      {mars, avril, true, true, true, false, true, true, false, true, true},
      {mars, juin, false, true, false, false, false, false, false, false, false},
      {juin, 0, false, true, true, false, false, false, false, false, false},
  };
  for (const auto& c : cas) {
    const TEtatOptionsInitialisation e = EtatOptionsInitialisation(c.R, c.D, c.AccesEntreprise, c.RSUP, c.Simulations, c.DeuxVisas);
    // Names the pair of dates in a failure message, since the checks below are shared by all the
    // cases.
    SCOPED_TRACE(DateToStr(c.R) + " -> " + DateToStr(c.D));
    EXPECT_EQ(e.Effacement, c.Effacement);
    EXPECT_EQ(e.VisaSupervision, c.Supervision);
    EXPECT_EQ(e.Simulation, c.Simulation);
    EXPECT_EQ(e.AvertissementSimulation, c.Avertissement);
    EXPECT_EQ(e.DAZ, c.DAZ);
  }
  EXPECT_EQ(JournalRevisionPropose(), "OD");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OS\", \"Situation bis\", 5)");
  // With two journals of nature 5 there is no single candidate, so nothing is proposed.
  EXPECT_EQ(JournalRevisionPropose(), "");
  EXPECT_TRUE(ArchiveManquanteDateRevision());
  // The archive looked for is that of the month of the current revision date, June 2024; one
  // account's row is enough for it to count as present.
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (6, 2024, \"512000\", 1, 0)");
  EXPECT_FALSE(ArchiveManquanteDateRevision());

  TOptionsInitialisation o = Options(mars);
  EXPECT_EQ(MessageConfirmationInitialisation(o), "Confirmez-vous le changement de date de révision ?");
  // Two options add two lines to the text, and the plain question of the case above gives way to a
  // warning that lists them.
  o.NotesCycle = o.SimulationExtournes = true;
  EXPECT_EQ(MessageConfirmationInitialisation(o), "Attention, vous allez déclencher : \r\n\r\n     - L'initialisation des notes de cycle\r\n"
                                                  "     - La simulation des extournes\r\n\r\nVoulez-vous continuer ?");
  // The flag adds the mixed charges between the charges to pay and the invoices; with false, that
  // entry disappears from the list.
  EXPECT_NE(MessageInitialisationDAZ(true).find("    - Charges à payer (C/D)\r\n    - Charges mixtes (C/D)\r\n    - Factures à établir"),
            std::string::npos);
  EXPECT_EQ(MessageInitialisationDAZ(false).find("Charges mixtes"), std::string::npos);
}

TEST_P(InitialisationRevision, NouvelleDateRefuseeOuAcceptee) {
  const struct {
    const char* Texte;
    TRefusNouvelleDate Refus;
  } cas[] = {{"31/02/2024", TRefusNouvelleDate::Date}, {"15/02/2024", TRefusNouvelleDate::Date},  // before the definitive editions
             {"15/12/2023", TRefusNouvelleDate::Date}, {"15/01/2026", TRefusNouvelleDate::Date},  // before N, after N+1
             {"31/03/2025", TRefusNouvelleDate::Aucun}, {"30/09/2024", TRefusNouvelleDate::Aucun}};
  for (const auto& c : cas) {
    // Cleared for each case so that the check below ties the message to this date alone: one is
    // shown exactly when the date is refused.
    Messages->Messages.clear();
    TDateTime d = 0;
    EXPECT_EQ(ControlerNouvelleDate(c.Texte, d), c.Refus) << c.Texte;
    EXPECT_EQ(Messages->Messages.empty(), c.Refus == TRefusNouvelleDate::Aucun) << c.Texte;
  }
  EXPECT_EQ(Messages->Messages, V{});
  // The same 31/03/2025 was accepted in the loop, so the refusal can come only from the empty
  // journal code.
  Parametre("PAR_REV_JNL", Variant(std::string("")));
  TDateTime d = 0;
  EXPECT_EQ(ControlerNouvelleDate("31/03/2025", d), TRefusNouvelleDate::Journal);
  EXPECT_EQ(Messages->Messages, V{"Veuillez renseigner un code journal de révision !"});
}

TEST_P(InitialisationRevision, VersNp1PuisSecondPassageEtRetourEnN) {
  // The codes 7 and 3 let the copies be traced: the N+1 rows take the next codes, 8 and 4, and
  // keep 7 and 3 in their origin columns.
  Sql("INSERT INTO TRANSFERT_CHARGE (TC_CODE, TC_LIB, TC_MT_FORCE, TC_NP1) VALUES (7, \"Mixte\", 120, FALSE)", "DB_D_REVISION");
  Sql("INSERT INTO AGIOS (AG_CODE, AG_CPT_BQ, AG_MT_HT, AG_REV_NP1) VALUES (3, \"512000\", 80, FALSE)", "DB_D_REVISION");
  Sql("INSERT INTO FAC_ECRITURE (FAC_CPT_HT, FAC_MT_HT, FAC_REV_NP1, LE_CODE) VALUES (\"604000\", 50, FALSE, 0)", "DB_D_REVISION");
  TOptionsInitialisation o = Options(EncodeDate(2025, 3, 31));
  o.SimulationReport = o.SimulationExtournes = true;
  std::vector<TDateTime> publications;
  // Collects the dates handed to the web publication, to check that one initialisation publishes
  // once and with the new date.
  o.PublierDossierWeb = [&](TDateTime D) { publications.push_back(D); };
  InitialiserRevision(o);
  EXPECT_EQ(DateRevision(), EncodeDate(2025, 3, 31));
  EXPECT_EQ(publications, std::vector<TDateTime>{EncodeDate(2025, 3, 31)});
  // One rebuild is expected even though both simulations were asked for.
  EXPECT_EQ(Reconstructions, 1);
  // The mixed charge keeps its amount, the bank charges and invoices start again from zero.
  EXPECT_EQ(Lignes("SELECT TC_CODE, TC_LIB, TC_MT_FORCE, TC_ORIGINE FROM TRANSFERT_CHARGE WHERE TC_NP1 = TRUE", "DB_D_REVISION"),
            V{"8|Mixte|120|7"});
  EXPECT_EQ(Lignes("SELECT AG_CODE, AG_CPT_BQ, AG_MT_HT, AG_ORIGINE FROM AGIOS WHERE AG_REV_NP1 = TRUE", "DB_D_REVISION"), V{"4|512000|0|3"});
  EXPECT_EQ(Lignes("SELECT FAC_CPT_HT, FAC_MT_HT FROM FAC_ECRITURE WHERE FAC_REV_NP1 = TRUE", "DB_D_REVISION"), V{"604000|0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"SIMU_REP\""), V{"1"});

  // Again in N+1: the rows are not copied twice, the simulation replaces the first one.
  o.NouvelleDate = EncodeDate(2025, 4, 30);
  InitialiserRevision(o);
  // Two rows are the N row and its single N+1 copy; a second copy would make three.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TRANSFERT_CHARGE", "DB_D_REVISION"), V{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM AGIOS", "DB_D_REVISION"), V{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"SIMU_REP\""), V{"1"});
  // The two lines are those of 101000 and 512000. Four would mean that the lines of the first
  // simulation outlived their entry.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), V{"2"});

  // Back into N once the simulations are gone: the N+1 visas cleared.
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  InitialiserRevision(Options(EncodeDate(2024, 9, 30)));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, BAL_REV_NP1, COL_CODE_REV_NP1 FROM BALANCE ORDER BY CPT_CODE"), (V{"101000|N|", "512000|N|"}));
  EXPECT_EQ(DateRevision(), EncodeDate(2024, 9, 30));
  // GoogleTest evaluates the streamed part only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages.front();
}

// Moving the revision date into N+1, again within N+1 and back into N leaves the securities' previous gain, the
// base of the year-end entry of N, as it was: only the exercise's roll-over carries it.
TEST_P(InitialisationRevision, LesPlusValuesDesTitresNeSuiventPasLaDate) {
  Sql("DELETE FROM LIGNE_VMP", "DB_D_REVISION");
  Sql("DELETE FROM VMP", "DB_D_REVISION");
  // The two gains differ on purpose: if a date change carried N over to N-1, the 100 would become
  // 250.
  Sql("INSERT INTO VMP (VMP_CATEG, VMP_LIB, VMP_SELECT, VMP_CPT, VMP_PLUS_VALUE_N, VMP_PLUS_VALUE_N_1) VALUES (\"ACTIONS\", \"Actions\", "
      "TRUE, \"50300000\", 250, 100)",
      "DB_D_REVISION");
  const auto plusValues = [] { return Lignes("SELECT VMP_PLUS_VALUE_N, VMP_PLUS_VALUE_N_1 FROM VMP", "DB_D_REVISION"); };
  InitialiserRevision(Options(EncodeDate(2025, 3, 31)));
  EXPECT_EQ(plusValues(), V{"250|100"});
  // A new gain for N is set before the second move, so that a carry-over inside N+1 or on the way
  // back would show as 400 in the second column.
  Sql("UPDATE VMP SET VMP_PLUS_VALUE_N = 400", "DB_D_REVISION");
  InitialiserRevision(Options(EncodeDate(2025, 6, 30)));
  EXPECT_EQ(plusValues(), V{"400|100"});
  InitialiserRevision(Options(EncodeDate(2024, 9, 30)));
  EXPECT_EQ(plusValues(), V{"400|100"});
  EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages.front();
}

TEST_P(InitialisationRevision, DansLExerciceLesAssistantsSontInitialises) {
  Sql("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, CCA_LIB, CCA_MT_SAISIE, CCA_REV_NP1, LE_CODE) VALUES (5, \"Loyer\", 90, FALSE, 12)",
      "DB_D_REVISION");
  Sql("INSERT INTO AGIOS (AG_CODE, AG_CPT_BQ, AG_MT_HT, AG_REV_NP1) VALUES (3, \"512000\", 80, FALSE)", "DB_D_REVISION");
  Sql("INSERT INTO FAC_ECRITURE (FAC_CPT_HT, FAC_MT_HT, FAC_REV_NP1, LE_CODE) VALUES (\"604000\", 50, FALSE, 0)", "DB_D_REVISION");
  Sql("DELETE FROM STOCK_SAISIE", "DB_D_REVISION");
  Sql("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N) VALUES (\"310000\", 700)", "DB_D_REVISION");
  // Gathers the amounts of the four assistants in one list to compare in a single check. The first
  // element joins two columns, as in "90|12". at(0) throws if a table came back empty, rather than
  // reading past the end.
  const auto montants = [] {
    V m = Lignes("SELECT CCA_MT_SAISIE, LE_CODE FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION");
    for (const char* r : {"SELECT AG_MT_HT FROM AGIOS", "SELECT FAC_MT_HT FROM FAC_ECRITURE", "SELECT MT_N FROM STOCK_SAISIE"})
      m.push_back(Lignes(r, "DB_D_REVISION").at(0));
    return m;
  };
  TOptionsInitialisation o = Options(EncodeDate(2024, 12, 31));
  InitialiserRevision(o);
  // Without DAZ the move to the end of N leaves the four amounts as they were.
  EXPECT_EQ(montants(), (V{"90|12", "80", "50", "700"}));
  o.DAZ = true;
  o.BloquerClient = true;
  // This is the date already in force: the reset does its work even when the revision date does
  // not move.
  o.NouvelleDate = EncodeDate(2024, 12, 31);
  InitialiserRevision(o);
  // The prepaid charge gets a zero amount and -1 as its entry line, where 12 stood before.
  EXPECT_EQ(montants(), (V{"0|-1", "0", "0", "0"}));
  EXPECT_EQ(DateBlocageEntreprise(), EncodeDate(2024, 12, 31));
  // Not asked about: the lock stays.
  o.BloquerClient.reset();
  o.NouvelleDate = EncodeDate(2024, 11, 30);
  InitialiserRevision(o);
  // The revision date went back to 30/11/2024 while the lock kept 31/12/2024, so the two dates
  // move independently.
  EXPECT_EQ(DateBlocageEntreprise(), EncodeDate(2024, 12, 31));
  // The moves stayed within N, so no N+1 row was created for the mixed charges.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TRANSFERT_CHARGE", "DB_D_REVISION"), V{"0"});
  EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages.front();
}

KEL_INSTANCIER_MAGASINS(InitialisationRevision);

}  // namespace
}  // namespace kel
