// The periodic charges and products on a real dossier (exercise 2024 in euros, revision at its end in "OD",
// accounts of eight characters): the entry of an account by kind and layout, its annexes and notes, the product
// accounts among class 6, the firm's layout, a validated entry left alone, a second run replacing the first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "yearend/periodic/ChargePeriodique.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "platformlink/DocumentsJustificatifsGED.h"
#include "yearend/periodic/EditionChargePeriodique.h"

namespace kel {
namespace {

// Takes the day first, as the expected texts write their dates, and turns the order round for
// EncodeDate, which wants the year first.
TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }

// Prepares the parameters, journals, accounts and layout rows each TEST_P starts from. A test then
// lists an account with Compte, gives it items with Element, runs Generer and compares what Lignes
// and Annexes read back from the two databases. The account must be listed and the items stored
// before the run, since the generator takes its input from those tables.
class ChargesPeriodiques : public TDossierOuvertMagasinTest {
protected:
  ChargesPeriodiques() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // With no dossier open there are no tables to fill; the ASSERT_TRUE(Ouvert()) that opens each
    // test body then reports the failure.
    if (!Ouvert()) return;
    // Questions get Yes until a test changes Reponse. The object is kept because the tests compare
    // the messages it has collected.
    Dialogue = test::RepondreAuxQuestions(mrYes);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    // The date the amounts are split on. From 01/10/2024 to 30/09/2025 there are 365 days: 92 up
    // to and including 31/12/2024 and 273 after it. An amount of 1200 thus gives 1200 x 273 / 365
    // = 897,53 deferred, or 1200 x 92 / 365 = 302,47 accrued.
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    // Eight characters are what complete the short accounts of the parameters: CPC_CAP is stored
    // as 4081 and CompteRegulPeriodique gives back 40810000.
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
    // 64900000 belongs to class 6 yet is handled as a product; the 48 accounts, 40810000 and
    // 41810000 receive the regularisation side of the entries.
    for (const char* c : {"61300000", "62200000", "64900000", "48600000", "48700000", "40810000", "41810000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The rows above went in by SQL, past the data module's own tables, so both are refreshed
    // before code that looks journals or accounts up through them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    // The dossier's own row. Its last value is the layout: 1 writes a pair of lines per item, 0
    // one pair for the total, and -1 hands the choice to the firm's row.
    Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_CCA, CPC_CAP, CPC_PCA, CPC_PAR, CPC_CCA_LIB, CPC_TYPE_GEN_ECR) VALUES "
        "(1, \"486\", \"4081\", \"487\", \"4181\", \"CCA du dossier\", 1)");
    // The firm's two rows differ in CPC_UTIL_NPC but both hold layout 0, so a dossier that follows
    // the firm is centralised whichever row applies to its chart.
    Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_UTIL_NPC) VALUES (1, 0, FALSE)", "DB_C_REVISION");
    Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_UTIL_NPC) VALUES (2, 0, TRUE)", "DB_C_REVISION");
  }
  // The dialogue is installed globally and would outlive the fixture; clearing it keeps the next
  // test from being answered by this one.
  ~ChargesPeriodiques() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // The dossier's revision database by default; the firm's rows need DB_C_REVISION named
  // explicitly.
  static void Rev(const std::string& Sql, const std::string& Alias = "DB_D_REVISION") { KELBdd::ExecuterSQL(Alias, Sql); }
  // Lists the account, ticked. An empty label is stored as NULL, which leaves the account on the
  // dossier's label.
  static void Compte(const std::string& Compte, const std::string& LibCCA = "") {
    Rev(Format("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER, CPT_REGUL_CCA_LIB) VALUES (\"%s\", TRUE, %s)", Compte,
               LibCCA.empty() ? std::string("NULL") : KELValSQLJet::Instance().Texte(LibCCA)));
  }
  // Stores a ticked item labelled "Element" plus its code, which is how the expected lines tell
  // items apart. LeCode is the ledger line the item is tied to, -1 for none. A date of 0 stands
  // for no date.
  static void Element(int Code, const std::string& Compte, int Type, double Montant, TDateTime Deb, TDateTime Fin,
                      const std::string& Regul, int LeCode = -1) {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, "
               "CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (%d, \"%s\", %d, %d, \"Element %d\", %s, %s, "
               "%s, \"%s\", TRUE)",
               Code, Compte, Type, LeCode, Code, l.Reel(Montant), l.LaDate(Deb), l.LaDate(Fin), Regul));
  }
  // Gives account|debit|credit|label for the entry with that exact reference. Sorting on LE_CODE
  // makes the expected lists check the order of the lines as well as their amounts.
  static std::vector<std::string> Lignes(const std::string& Ref) {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"" + Ref + "\" ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
  static std::vector<std::string> Annexes() {
    return LignesRequete("SELECT CPT_CODE, CAO_ANNEXE, CAO_MT, CAO_DATE_DEB, CAO_DATE_FIN FROM CENTRAL_ANNEXE_ORI ORDER BY CAO_CODE",
                         "DB_D_REVISION");
  }
  // Generates for a single account by using it as both ends of the range, and picks the origin
  // from the account's side. The messages come back in the result instead of in a dialogue, so an
  // empty list means that nothing was reported.
  static std::vector<std::string> Generer(const std::string& Compte, std::vector<std::string>* Messages = nullptr) {
    // The third argument asks for the reconciliation instead of an entry. The fifth is true here
    // to collect messages; the interactive calls below pass false with an origin of -1 and get the
    // deletion question.
    std::unique_ptr<TORIGenRetour> r = GenererEcrituresChargePeriodique(Compte, Compte, false, true, true,
                                                                        ModeComptePeriodique(Compte) == tpCharge ? coChargePeriodique
                                                                                                                 : coProduitPeriodique);
    std::vector<std::string> m;
    // Either the result or its list may be null; both cases count as no message.
    if (r && r->ListMsgGen) m = *r->ListMsgGen;
    if (Messages) *Messages = m;
    return m;
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST(RoutinesChargesPeriodiques, ReferencesEtComptes) {
  EXPECT_EQ(ReferenceORIPeriodique(tpCharge), "ORI_RCHP");
  EXPECT_EQ(ReferenceORIPeriodique(tpProduit), "ORI_RPRP");
  // Inside class 6 the prefix decides: 649 and 699 are products and 613 is a charge. The bare "64"
  // is too short to match 649 and stays a charge.
  for (const auto& [compte, mode] : std::vector<std::pair<const char*, TTypePeriodique>>{
           {"613000", tpCharge}, {"649000", tpProduit}, {"699100", tpProduit}, {"706000", tpProduit}, {"64", tpCharge}})
    EXPECT_EQ(ModeComptePeriodique(compte), mode) << compte;
  // Two ways to defer part of 1200: a prorata of 3 over 12, or a percentage of 50. The
  // expectations below show that exactly one of them has to be given.
  const TProrata aucun{}, tiers{Currency::DepuisEntier(3), Currency::DepuisEntier(12)};
  const Currency base = Currency::DepuisEntier(1200), cinquante = Currency::DepuisEntier(50);
  // Percentage alone: 1200 x 50 / 100 = 600.
  EXPECT_EQ(CalculerMontantConstateAvance(aucun, cinquante, base), Currency::DepuisEntier(600));
  // Prorata alone: 1200 x 3 / 12 = 300.
  EXPECT_EQ(CalculerMontantConstateAvance(tiers, Currency(), base), Currency::DepuisEntier(300));
  // With both given the result is zero; they are neither added nor ranked.
  EXPECT_EQ(CalculerMontantConstateAvance(tiers, cinquante, base), Currency());
  EXPECT_EQ(CalculerMontantConstateAvance(aucun, Currency(), base), Currency());
  // A negative percentage yields zero, whereas the negative base below keeps its sign and gives
  // -300.
  EXPECT_EQ(CalculerMontantConstateAvance(aucun, -cinquante, base), Currency());
  EXPECT_EQ(CalculerMontantConstateAvance(tiers, Currency(), -base), Currency::DepuisEntier(-300));
}

TEST_P(ChargesPeriodiques, DetailleAvanceEtAPayer) {
  ASSERT_TRUE(Ouvert());
  Compte("61300000");
  // Paid in advance: the 273 days after the revision date are deferred, 897,53.
  Element(1, "61300000", tcpChargeConstateAvance, 1200, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  // Still to pay: the same period counts for its 92 days up to the revision date, 302,47.
  Element(2, "61300000", tcpChargeAPayer, 1200, D(1, 10, 2024), D(30, 9, 2025), "40810000");
  // Both dates 0: nothing; a period ending on the revision date defers nothing.
  Element(3, "61300000", tcpChargeConstateAvance, 500, 0, 0, "48600000");
  Element(4, "61300000", tcpChargeConstateAvance, 500, D(1, 1, 2024), D(31, 12, 2024), "48600000");
  EXPECT_TRUE(Generer("61300000").empty());
  // The two kinds mirror each other: a deferral debits the regularisation account and credits the
  // charge, an accrual debits the charge and credits the regularisation account. Each pair
  // balances by itself, and items 3 and 4 leave no zero lines behind.
  EXPECT_EQ(Lignes("ORI_RCHP_61300000"),
            (std::vector<std::string>{"48600000|897,53|0|Element 1", "61300000|0|897,53|Element 1",
                                      "61300000|302,47|0|Element 2", "40810000|0|302,47|Element 2"}));
  // The journal comes from PAR_REV_JNL, the month and year from the revision date.
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE, ECR_MOIS, ECR_ANNEE FROM ECRITURE WHERE ECR_REF = \"ORI_RCHP_61300000\"",
                          "DB_D_COMPTA"),
            std::vector<std::string>{"True|OD|12|2024"});
  // An annex keeps the part of the period its amount covers: from the day after the revision date
  // to the end for the deferral, from the start to the revision date for the accrual.
  EXPECT_EQ(Annexes(), (std::vector<std::string>{"48600000|0|897,53|01/01/2025|30/09/2025",
                                                 "40810000|2|302,47|01/10/2024|31/12/2024"}));
  const std::vector<std::string> note =
      LignesRequete("SELECT LE_NOTE FROM LIGNE_ECRITURE WHERE CPT_CODE = \"48600000\"", "DB_D_COMPTA");
  ASSERT_EQ(note.size(), 1u);
  // The note spells out the calculation behind the line: typed amount, full period and result.
  EXPECT_NE(note[0].find("Element 1 montant: 1 200,00 du 01/10/2024 au 30/09/2025 = 897,53"), std::string::npos) << note[0];

  // A second run replaces the entry.
  EXPECT_TRUE(Generer("61300000").empty());
  // The pattern covers the bare reference and any account suffix, so a duplicate under either form
  // would raise the count.
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF LIKE \"ORI_RCHP*\"", "DB_D_COMPTA").size(), 1u);
  EXPECT_EQ(Lignes("ORI_RCHP_61300000").size(), 4u);
  EXPECT_EQ(Annexes().size(), 2u);
}

TEST_P(ChargesPeriodiques, AvoirEtLigneApresLaRevision) {
  ASSERT_TRUE(Ouvert());
  Compte("61300000");
  // A credit note: the charge account debited first.
  Element(1, "61300000", tcpChargeConstateAvance, -1200, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  // Tied to a line posted after the revision date: defers nothing.
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (50, \"HA\", 2025, 1, \"FAC\")");
  // Year 2025, month 1, day 5: five days into the next exercise.
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (500, 50, \"61300000\", 5, 600, 0)");
  // The typed amount is 0 because a tied item takes its amount from its line, here 600. Its whole
  // period lies after 31/12/2024, so the line's own date is what keeps the amount from being
  // deferred.
  Element(2, "61300000", tcpChargeConstateAvance, 0, D(1, 1, 2025), D(31, 12, 2025), "48600000", 500);
  // Tied to a line of another account: nothing either.
  Element(3, "61300000", tcpChargeAPayer, 0, D(1, 10, 2024), D(30, 9, 2025), "40810000", 999);
  EXPECT_TRUE(Generer("61300000").empty());
  // A negative amount swaps the two sides and stays positive in the entry; the annex below keeps
  // the minus sign instead.
  EXPECT_EQ(Lignes("ORI_RCHP_61300000"), (std::vector<std::string>{"61300000|897,53|0|Element 1", "48600000|0|897,53|Element 1"}));
  EXPECT_EQ(Annexes(), std::vector<std::string>{"48600000|0|-897,53|01/01/2025|30/09/2025"});
}

TEST_P(ChargesPeriodiques, CentraliseAuNiveauDuCabinet) {
  ASSERT_TRUE(Ouvert());
  // "Niveau cabinet" in the dossier: the firm's layout (centralised) for the dossier's chart.
  Rev("UPDATE CHARGE_PARAM_COMPTE SET CPC_TYPE_GEN_ECR = -1");
  // The dossier's -1 resolves to the firm's layout 0, which is the centralised one.
  EXPECT_EQ(TypeGenEcrPeriodique(), tgeCentralise);
  Compte("61300000", "CCA du compte");
  // Over 365 days the amounts 365, 730 and 1095 are worth 1, 2 and 3 a day, so the 273 deferred
  // days give 273 + 546 + 819 = 1638.
  for (int i = 1; i <= 3; ++i) Element(i, "61300000", tcpChargeConstateAvance, 365 * i, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  EXPECT_TRUE(Generer("61300000").empty());
  // One pair for the total, with the account's label, and the dossier's regularisation account.
  EXPECT_EQ(Lignes("ORI_RCHP_61300000"),
            (std::vector<std::string>{"48600000|1638|0|CCA du compte", "61300000|0|1638|CCA du compte"}));
  // Centralising merges the entry's lines but not the annexes, which stay one per item.
  EXPECT_EQ(Annexes().size(), 3u);
  const std::vector<std::string> note =
      LignesRequete("SELECT LE_NOTE FROM LIGNE_ECRITURE WHERE CPT_CODE = \"61300000\"", "DB_D_COMPTA");
  ASSERT_EQ(note.size(), 1u);
  // Two line breaks separate three lines of text, one for each item merged into the total.
  EXPECT_EQ(std::count(note[0].begin(), note[0].end(), '\n'), 2) << note[0];
  // Without the account's own label: the dossier's.
  EXPECT_EQ(LibelleRegulPeriodique(tcpChargeConstateAvance, "61300000"), "CCA du compte");
  // Writing a label equal to the dossier's empties the account's own column rather than storing a
  // copy, so the account falls back on the dossier's label.
  EcrireLibelleRegulPeriodique(tcpChargeConstateAvance, "CCA du dossier", "61300000");
  EXPECT_EQ(LignesRequete("SELECT CPT_REGUL_CCA_LIB FROM CHARGE_LISTE", "DB_D_REVISION"), std::vector<std::string>{""});
  EXPECT_EQ(LibelleRegulPeriodique(tcpChargeConstateAvance, "61300000"), "CCA du dossier");
}

TEST_P(ChargesPeriodiques, CompteDeProduitEtEcritureValidee) {
  ASSERT_TRUE(Ouvert());
  Compte("64900000");
  Element(1, "64900000", tcpProduitRecevoir, 1200, D(1, 10, 2024), D(30, 9, 2025), "41810000");
  EXPECT_TRUE(Generer("64900000").empty());
  // A product: the credit line first, the regularisation account's debit second.
  EXPECT_EQ(Lignes("ORI_RPRP_64900000"),
            (std::vector<std::string>{"64900000|0|302,47|Element 1", "41810000|302,47|0|Element 1"}));
  // Validated, the entry is left as it is and the user told.
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = " + KELValSQLJet::Instance().LaDate(D(15, 1, 2025)) +
         " WHERE ECR_REF = \"ORI_RPRP_64900000\"");
  // Doubling the amount makes a rewrite visible: a regenerated entry would show 604,93 instead of
  // 302,47.
  Rev("UPDATE CHARGE_PERIODIQUE SET CPER_MT_SAISIE = 2400");
  std::vector<std::string> messages;
  Generer("64900000", &messages);
  EXPECT_EQ(Lignes("ORI_RPRP_64900000").front(), "64900000|0|302,47|Element 1");
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Des écritures validées ont été trouvées.\r\nVous ne pouvez plus les modifier."});
  // Besides the dialogue, the refused run returns the same message as an account with nothing to
  // generate.
  EXPECT_EQ(messages, std::vector<std::string>{"Il n'y a pas d’écriture à générer pour le compte 64900000!"});
}

TEST_P(ChargesPeriodiques, RienAGenerer) {
  ASSERT_TRUE(Ouvert());
  Compte("61300000");
  std::vector<std::string> messages;
  // The account is listed but has no item; the message comes back in the list and no question is
  // asked.
  Generer("61300000", &messages);
  EXPECT_EQ(messages, std::vector<std::string>{"Il n'y a pas d’écriture à générer pour le compte 61300000!"});
  // Interactively, the offer to delete the assistant's entry.
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (7, \"OD\", 2024, 12, \"ORI_RCHP\")");
  // This entry carries the side's bare reference, with no account suffix, and the deletion must
  // still find it.
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (70, 7, \"61300000\", 31, 1, 0)");
  GenererEcrituresChargePeriodique("61300000", "61300000", false, true, false, -1);
  // A single message, which also proves that the first, non-interactive run opened no dialogue.
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?"});
  EXPECT_TRUE(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RCHP\"", "DB_D_COMPTA").empty());
  // An empty range: nothing at all.
  EXPECT_TRUE(Generer("").empty());
}

// The wait window of a generation: its texts, one step per checked item of the range (an unchecked one counts
// nothing), and the questions only once it is closed.
class TAttenteSuivie : public IFormAttente {
public:
  // Keeps references to the wait and to the test's journal, so both have to outlive the window.
  TAttenteSuivie(TAttente& A, std::vector<std::string>& Journal) : FAttente(A), FJournal(Journal) {}
  void AppliquerTitre(const std::string&) override {}
  // The generator's own wait only (the entry engine's have their own names).
  void AppliquerTexte(const std::string& Texte) override {
    // The factory serves the wait windows of the entry engine too; without the name check their
    // texts would mix into the journal.
    if (FAttente.Name() == "AttenteGenererEcriture") FJournal.push_back(Texte);
  }
  void AppliquerPosition(int Position) override { FPosition = Position; }
  void AppliquerValeurMax(int Max) override { FMax = Max; }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  // Runs the work on the spot in place of a modal loop, then notes the position reached over the
  // maximum once the work has returned.
  void ExecuterModal() override {
    FOuverte = true;
    FErreur = FAttente.LancerTraitement(&FAttente);
    FOuverte = false;
    if (FAttente.Name() == "AttenteGenererEcriture") FJournal.push_back(Format("%d/%d", FPosition, FMax));
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }
  // Static so that the question dialogue, which has no access to the window instance, can tell
  // whether a wait is running.
  static inline bool FOuverte = false;

private:
  TAttente& FAttente;
  std::vector<std::string>& FJournal;
  int FPosition = 0, FMax = 0;
  bool FErreur = false;
};

TEST_P(ChargesPeriodiques, AttenteDeLaGeneration) {
  ASSERT_TRUE(Ouvert());
  Compte("61300000");
  Compte("62200000");
  Element(1, "61300000", tcpChargeConstateAvance, 1200, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  Element(2, "61300000", tcpChargeAPayer, 1200, D(1, 10, 2024), D(30, 9, 2025), "40810000");
  Element(3, "62200000", tcpChargeConstateAvance, 600, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  Element(4, "62200000", tcpChargeConstateAvance, 600, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  Rev("UPDATE CHARGE_PERIODIQUE SET CPER_COCHER = FALSE WHERE CPER_CODE = 4");
  std::vector<std::string> journal;
  // The factory is global and its lambda refers to the local journal. The guard declared after it
  // removes the factory on leaving the test, even through a failed assertion, and before the
  // journal is destroyed.
  TAttente::DefinirFabrique([&journal](TAttente& A) { return std::make_unique<TAttenteSuivie>(A, journal); });
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  EXPECT_TRUE(Generer("61300000").empty());
  // One text for the window, one for the account, then two steps for its two ticked items.
  EXPECT_EQ(journal, (std::vector<std::string>{"Traitement en cours...", "Génération de 61300000", "2/2"}));
  journal.clear();
  // Both accounts at once, as the account list runs them.
  GenererEcrituresChargePeriodique("61300000", "62200000", false, false, true, coChargePeriodique);
  // One window serves the whole range: two steps for the first account and one for the second,
  // whose unticked item is left out of the maximum as well.
  EXPECT_EQ(journal, (std::vector<std::string>{"Traitement en cours...", "Génération de 61300000", "Génération de 62200000",
                                               "3/3"}));
  // One pair for the single ticked item; two pairs would mean that item 4 had been generated.
  EXPECT_EQ(Lignes("ORI_RCHP_62200000").size(), 2u);
  // Nothing left: the question comes after the window closed.
  Rev("UPDATE CHARGE_PERIODIQUE SET CPER_COCHER = FALSE");
  // Starts at true so that the last expectation also fails if the question is never asked.
  bool ouverteALaQuestion = true;
  struct TQuestion : IDialogueStandard {
    bool* Ouverte;
    explicit TQuestion(bool* O) : Ouverte(O) {}
    int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override {
      *Ouverte = TAttenteSuivie::FOuverte;
      return mrNo;
    }
  };
  KelMessageDlg::DefinirDialogue(std::make_shared<TQuestion>(&ouverteALaQuestion));
  journal.clear();
  GenererEcrituresChargePeriodique("61300000", "62200000", false, true, false, -1);
  // With no ticked item the accounts get no text and the maximum stays at zero.
  EXPECT_EQ(journal, (std::vector<std::string>{"Traitement en cours...", "0/0"}));
  EXPECT_FALSE(ouverteALaQuestion);
}

// No item left on an account: the user's Yes deletes that account's entry and its annexes, no other account's nor
// the other side's; No deletes nothing.
TEST_P(ChargesPeriodiques, PlusDElementSupprimeLEcritureDuCompte) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"61300000", "62200000", "64900000"}) Compte(c);
  Element(1, "61300000", tcpChargeConstateAvance, 1200, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  // Shares 48600000 with item 1 on purpose: an annex deletion that went by regularisation account
  // would take this account's annex too.
  Element(2, "62200000", tcpChargeConstateAvance, 1200, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  Element(3, "64900000", tcpProduitRecevoir, 1200, D(1, 10, 2024), D(30, 9, 2025), "41810000");
  for (const char* c : {"61300000", "62200000", "64900000"}) EXPECT_TRUE(Generer(c).empty()) << c;
  const auto references = [] {
    return LignesRequete("SELECT DISTINCT ECR_REF FROM ECRITURE ORDER BY ECR_REF", "DB_D_COMPTA");
  };
  ASSERT_EQ(references(), (std::vector<std::string>{"ORI_RCHP_61300000", "ORI_RCHP_62200000", "ORI_RPRP_64900000"}));
  ASSERT_EQ(Annexes().size(), 3u);
  // Removes the items and leaves the account listed, so the run still covers it but finds nothing
  // to generate.
  Rev("DELETE FROM CHARGE_PERIODIQUE WHERE CPT_CODE = \"61300000\"");

  Dialogue->Reponse = mrNo;
  GenererEcrituresChargePeriodique("61300000", "61300000", false, true, false, -1);
  // One message in all, since the three generations before it asked nothing.
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?"});
  EXPECT_EQ(references().size(), 3u);
  EXPECT_EQ(Annexes().size(), 3u);

  Dialogue->Reponse = mrYes;
  GenererEcrituresChargePeriodique("61300000", "61300000", false, true, false, -1);
  EXPECT_EQ(references(), (std::vector<std::string>{"ORI_RCHP_62200000", "ORI_RPRP_64900000"}));
  EXPECT_TRUE(Lignes("ORI_RCHP_61300000").empty());
  EXPECT_EQ(Lignes("ORI_RCHP_62200000").size(), 2u);
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM CENTRAL_ANNEXE_ORI ORDER BY CPT_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"41810000", "48600000"}));
  // The annex left on 48600000 belongs to the other charge account, so the deletion followed the
  // entry's reference.
  EXPECT_EQ(LignesRequete("SELECT ECR_REF FROM CENTRAL_ANNEXE_ORI WHERE CPT_CODE = \"48600000\"", "DB_D_REVISION"),
            std::vector<std::string>{"ORI_RCHP_62200000"});

  // A validated entry whose reversal the user declines stays, with its annexes.
  Rev("DELETE FROM CHARGE_PERIODIQUE WHERE CPT_CODE = \"62200000\"");
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = " + KELValSQLJet::Instance().LaDate(D(15, 1, 2025)) +
         " WHERE ECR_REF = \"ORI_RCHP_62200000\"");
  // Answers in a fixed order: Yes to the deletion, No to the reversal, then mrOk for whatever
  // follows, here the closing notice.
  struct TReponsesSuccessives : IDialogueStandard {
    std::vector<int> Reponses{mrYes, mrNo};
    std::vector<std::string> Messages;
    int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
      Messages.push_back(Message);
      const int r = Reponses.empty() ? mrOk : Reponses.front();
      if (!Reponses.empty()) Reponses.erase(Reponses.begin());
      return r;
    }
  };
  auto successives = std::make_shared<TReponsesSuccessives>();
  KelMessageDlg::DefinirDialogue(successives);
  // The range spans both accounts, yet the deletion question is asked once, and 61300000, whose
  // entry is already gone, adds no message.
  GenererEcrituresChargePeriodique("61300000", "62200000", false, true, false, -1);
  EXPECT_EQ(successives->Messages,
            (std::vector<std::string>{"Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                      "Cette écriture a été validée, souhaitez-vous l'extourner ?", "Ecriture validée !"}));
  EXPECT_EQ(Lignes("ORI_RCHP_62200000").size(), 2u);
  EXPECT_EQ(Annexes().size(), 2u);
}

// The notes the prints show under a regularisation account: the exercise's only, then with those of N+1 once the
// revision date lies after the end of the exercise, in exercise order; another account's never; blank notes are
// not printed.
TEST_P(ChargesPeriodiques, NotesDesComptesDansLesEditions) {
  ASSERT_TRUE(Ouvert());
  // The next exercise's note (NC_EXE 10) is inserted before the current one's (0), so the expected
  // order below can only come from sorting. The note with 5 must not appear in either text.
  for (const char* v : {"1, '48600000', 10, 1, 'Suivante'", "2, '48600000', 0, 1, 'Courante'", "3, '48600000', 5, 1, 'Ancienne'",
                        "4, '48700000', 0, 1, 'Autre compte'", "5, '40810000', 0, 1, '   '"})
    Compta(std::string("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (") + v + ")");
  // Each note is preceded by a line break, the first one included.
  EXPECT_EQ(NotesCompteEdition("48600000"), "\nCourante");
  EXPECT_TRUE(NotesEditionAImprimer(NotesCompteEdition("48600000")));
  EXPECT_FALSE(NotesEditionAImprimer(NotesCompteEdition("40810000")));
  EXPECT_FALSE(NotesEditionAImprimer(NotesCompteEdition("41810000")));
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  // Three months past the end of exercise 2024, which brings in the notes of the next exercise.
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 3, 2025));
  p.Post();
  EXPECT_EQ(NotesCompteEdition("48600000"), "\nCourante\nSuivante");
}

// Without the client component the store cannot be reached: no file, nothing raised, the statement alone.
TEST_P(ChargesPeriodiques, DocumentsSansLeComposant) {
  ASSERT_TRUE(Ouvert());
  EXPECT_TRUE(FichiersDocumentsGED({12, 13}).empty());
  EXPECT_TRUE(FichiersDocumentsGED({}).empty());
}

// GoogleTest expands the parameters when the run starts, so the TEST_P written below this line is
// instantiated as well.
KEL_INSTANCIER_MAGASINS(ChargesPeriodiques);

// An entry left under the side's bare reference by an older run goes when the account's entry is generated; the
// reconciliation reads the account's items checked or not.
TEST_P(ChargesPeriodiques, AncienneEcritureEtRapprochement) {
  ASSERT_TRUE(Ouvert());
  Compte("61300000");
  Element(1, "61300000", tcpChargeConstateAvance, 1200, D(1, 10, 2024), D(30, 9, 2025), "48600000");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (7, \"OD\", 2024, 12, \"ORI_RCHP\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (70, 7, \"61300000\", 31, 1, 0)");
  EXPECT_TRUE(Generer("61300000").empty());
  EXPECT_EQ(LignesRequete("SELECT DISTINCT ECR_REF FROM ECRITURE ORDER BY ECR_REF", "DB_D_COMPTA"),
            std::vector<std::string>{"ORI_RCHP_61300000"});

  // With the item and then the account unticked, a generation would find nothing; the
  // reconciliation has to list the amount all the same.
  Rev("UPDATE CHARGE_PERIODIQUE SET CPER_COCHER = FALSE");
  Rev("UPDATE CHARGE_LISTE SET CLST_COCHER = FALSE");
  std::vector<std::string> vus;
  std::string titre;
  // The display is a replaceable function. It is swapped for one that records the title and lines,
  // and put back right after the call because the lambda refers to locals of this test.
  const auto ancien = AfficherRapprochementBalance;
  AfficherRapprochementBalance = [&](TRapprochementBalance& R, TNiveauRapprochementOri) {
    titre = R.Titre;
    for (const TLigneRapprochementBalance& l : R.Lignes()) vus.push_back(l.Compte + "|" + KELValSQL::Monnaie(l.OriSoldeN));
  };
  GenererEcrituresChargePeriodique("61300000", "61300000", true, true, false, -1);
  AfficherRapprochementBalance = ancien;
  // The account's own regularisation account serves the centralised layout only.
  Rev("UPDATE CHARGE_LISTE SET CPT_REGUL_CCA = \"48610000\"");
  // The fixture's detailed layout is in force here, so the account's own 48610000 is passed over
  // for the dossier's 486, completed to eight characters.
  EXPECT_EQ(CompteRegulPeriodique("61300000", tcpChargeConstateAvance), "48600000");
  EXPECT_EQ(CompteRegulPeriodique("61300000", tcpChargeAPayer), "40810000");
  Rev("UPDATE CHARGE_PARAM_COMPTE SET CPC_TYPE_GEN_ECR = 0");
  EXPECT_EQ(CompteRegulPeriodique("61300000", tcpChargeConstateAvance), "48610000");
  // The account's own value was set for prepaid charges alone; charges to pay still fall back on
  // the dossier's 4081.
  EXPECT_EQ(CompteRegulPeriodique("61300000", tcpChargeAPayer), "40810000");
  EXPECT_EQ(CompteRegulPeriodique("61300000", tcpAucun), "");
  EXPECT_EQ(titre, "Rapprochement Compta/Charges Périodiques");
  // The deferral of 897.53 is listed under the regularisation account, not under the charge
  // account that was asked for.
  EXPECT_EQ(vus, std::vector<std::string>{"48600000|897.53"});
  // The reconciliation reads without writing: the entry generated earlier is still there under its
  // reference.
  EXPECT_EQ(LignesRequete("SELECT DISTINCT ECR_REF FROM ECRITURE ORDER BY ECR_REF", "DB_D_COMPTA"),
            std::vector<std::string>{"ORI_RCHP_61300000"});
}

}  // namespace
}  // namespace kel
