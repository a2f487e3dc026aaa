// The synchronised generator on a real dossier (firm "1", dossier "D1", exercise 2024 in euros): entries built
// in the local tables under temporary codes, the children of a line in memory, the header changes with their
// queued balance movements, the renumbering, the cancel wherever the entry lives, the lettering removal, the
// statements queued for the web copy and the waits on a mapper. The storing of a line into the local table
// is played by the test generator below (the simplest store: a new row under the next temporary code, no
// check); the removal of lines is the generator's own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

// The synchronised generator with a plain store of its lines, and its protected parts within reach.
class TGenererLocaleEssai : public TGenererEcritureLocale {
public:
  using TGenererEcritureLocale::TGenererEcritureLocale;
  using TGenererEcritureLocale::EcrireEnteteEcriture;
  using TGenererEcritureLocale::AjouterMouvementBalance;

  // A new header without date control, as the start of an entry builds it.
  TErreurEcriture Commencer(int32_t Annee, uint8_t Mois, const std::string& Jnl, const std::string& Ref = "REF") {
    // Forget the entry held so far, its lines, its web copy flags and its header, so that the
    // write below builds a new header instead of changing the last one. The rows already in the
    // local tables are left alone: in multi-entry mode a second call leaves two headers there, -4
    // and -5.
    ListeLigneEcr.clear();
    FInitIVolta = false;
    FEcrIVoltaExiste = false;
    FEcrIVoltaSupprime = false;
    FEcriture = TEcriture();
    // The last two numbers, 7 and 3, come back as ECR_EIC and ECR_TYPE_FACT, and tseImport as the
    // status 1. The tests read these back from the local row and look for them again after a
    // header change.
    return EcrireEnteteEcriture(Annee, Mois, 'E', Jnl, false, Ref, "", false, TStatutEcriture::tseImport, true, 7, 3);
  }
  // Plays an entry already validated under its temporary code, without going through the
  // validation.
  void DefinirDerNumEcrValide(int32_t Code) { DerNumEcrValideLocal = Code; }
  // Swaps the held header alone. Neither the local header row nor the held lines follow, which
  // lets a test hold an entry that was never started here.
  void DefinirEcriture(const TEcriture& E) { FEcriture = E; }

  // Accounts beginning with "REFUS" are refused like an unknown account.
  TErreurEcriture EnregistrerLigneLocale(TLigneEcriture& Ligne) override {
    // A search from the end limited to position 0 can match nowhere but at the start, so this is a
    // plain prefix test. It comes before the table is touched, and a refused line uses up no
    // temporary code.
    if (Ligne.CPT_CODE.rfind("REFUS", 0) == 0) {
      // The code travels in a variable because an error method receives it by reference and may
      // rewrite it; what is returned is whatever the variable holds after the call.
      TErreurEcriture e = eeCptCodeNonTrouve;
      SignalerErreurEcriture(e);
      return e;
    }
    TMemTable& t = KbmMemTableLigneEcritureLocal();
    // -1 marks a line that has no row yet. The counter goes down before it is used, so the first
    // line stored gets -4, the next -5, and no code serves twice. Another code means the line is
    // already stored and its row is edited in place.
    if (Ligne.LE_CODE == -1) {
      --LeCodeMinimum;
      t.Append();
      t.FieldByName("LE_CODE").SetAsInteger(LeCodeMinimum);
    } else {
      // FindKey also places the table on the row found, and Edit then works on that row; editing
      // without a successful search would change whichever row was current.
      if (!t.FindKey({Variant(Ligne.LE_CODE)})) return eeCptCodeNonTrouve;
      t.Edit();
    }
    t.FieldByName("ECR_CODE").SetAsInteger(FEcriture.ECR_CODE);
    t.FieldByName("LE_JOUR").SetAsInteger(Ligne.LE_JOUR);
    t.FieldByName("LE_ORDRE").SetAsInteger(Ligne.LE_ORDRE);
    t.FieldByName("CPT_CODE").SetAsString(Ligne.CPT_CODE);
    t.FieldByName("LE_LIB").SetAsString(Ligne.LE_LIB);
    t.FieldByName("LE_LET").SetAsString(Ligne.LE_LET);
    t.FieldByName("LE_DEB_ORG").SetAsCurrency(Ligne.LE_DEB_ORG);
    t.FieldByName("LE_CRE_ORG").SetAsCurrency(Ligne.LE_CRE_ORG);
    // No rate is applied: the pivot amounts equal the original ones, which is enough for entries
    // in euros at a rate of 1.
    t.FieldByName("LE_DEB_PIV").SetAsCurrency(Ligne.LE_DEB_ORG);
    t.FieldByName("LE_CRE_PIV").SetAsCurrency(Ligne.LE_CRE_ORG);
    t.Post();
    // The web statement is queued after the Post, so a refused line or one whose row is missing
    // queues nothing. With no web copy of the entry the step is skipped.
    if (GetEcrIVoltaExiste()) AjouterLigneWeb(Ligne, Ligne.LE_DEB_ORG, Ligne.LE_CRE_ORG);
    return eeOk;
  }
  // Accepts every line, which leaves the account prefix as the one way to get a line refused in
  // these tests.
  TErreurEcriture ControlerLigne(const TLigneEcriture&) override { return eeOk; }
};

// A mapper that works for a while on its own thread, then answers its codes.
class TSynchroEssai : public ISynchroEcritureLocale {
public:
  // The end flag is shared so that a test can still read it once the generator has destroyed the
  // mapper. The thread starts in the body, after the flag is set, and keeps the address of this
  // object, which therefore must stay where it was built; the tests hand it over by pointer.
  TSynchroEssai(std::map<int32_t, int32_t> Codes, std::chrono::milliseconds Duree,
                std::shared_ptr<std::atomic<bool>> Fini = std::make_shared<std::atomic<bool>>(false))
      : FCodes(std::move(Codes)), FFini(std::move(Fini)) {
    FThread = std::thread([this, Duree] {
      std::this_thread::sleep_for(Duree);
      FFini->store(true);
    });
  }
  // Destroying a std::thread that is still joinable ends the program, and the thread writes
  // through this object, so it has to be over before the members go. After AttendreFin there is
  // nothing left to join and the test skips it.
  ~TSynchroEssai() override {
    if (FThread.joinable()) FThread.join();
  }
  TTypeEtatSynchro Etat() const override {
    // The state follows the flag set by the thread after its pause, not the join: a mapper can be
    // finished before anyone has waited for it.
    return FFini->load() ? TTypeEtatSynchro::ttesTermine : TTypeEtatSynchro::ttesEnCours;
  }
  TAvancementSynchro Avancement() const override { return {Etat(), "Lignes", 1, 3}; }
  void AttendreFin() override {
    // Each call is counted, even one that finds the thread already joined and returns at once. The
    // cancel test relies on the count to see that it waited exactly once.
    ++Attentes;
    if (FThread.joinable()) FThread.join();
  }
  int32_t ObtenirEcrCodeDistant(int32_t EcrCode) override {
    // A code read before the end would be a temporary one.
    EXPECT_TRUE(FFini->load());
    // A code without an entry in the map is answered unchanged.
    auto trouve = FCodes.find(EcrCode);
    return trouve == FCodes.end() ? EcrCode : trouve->second;
  }
  std::atomic<int> Attentes{0};

private:
  std::map<int32_t, int32_t> FCodes;
  std::shared_ptr<std::atomic<bool>> FFini;
  std::thread FThread;
};

// Common ground of the tests: a generator whose refusals are recorded, a short way to add a line,
// the reading of a local row, and a web copy that keeps its statements in Envoyees. A test that
// wants the web copy must install it before starting the entry, as the header already queues a
// statement.
class TGenererEcritureLocaleTest : public TDossierGenerateur {
protected:
  // The web copy installed by a test is global to the lists and its functions point at this
  // fixture, so it is taken out before the fixture dies; otherwise the next test would write into
  // a dead object.
  ~TGenererEcritureLocaleTest() override { DefinirCopieWebListes({}); }

  // The code is recorded in Refus before it is altered, so an accepted eeSupN is listed as well.
  // Other refusals keep their code and stand. The method points at the fixture, so the generator
  // must not outlive it.
  std::unique_ptr<TGenererLocaleEssai> Locale(TModeGenerationEcriture Mode = TModeGenerationEcriture::tmgeMonoEcriture) {
    auto g = std::make_unique<TGenererLocaleEssai>(Mode);
    g->SetMethodeErreurEcriture([this](TErreurEcriture& e) {
      Refus.push_back(e);
      if (e == eeSupN) e = eeOk;
    });
    return g;
  }

  // Day, account, amounts and label vary from test to test; the rest is fixed, with the rate at 1.
  // An amount of 0 leaves its side empty, so a usual line has either a debit or a credit.
  static TErreurEcriture LigneL(TGenererEcritureLocale& G, uint8_t Jour, const std::string& Compte, double Debit,
                                double Credit, const std::string& Lib = "Libellé") {
    return G._AjouterLigne(Jour, "P1", "", Lib, Euros(Debit), Euros(Credit), Compte, "", 1.0, 0, 'R', Currency(), "",
                           "", "", false, Currency(), "", "");
  }

  // The value of a column of the local line row of a code.
  static std::string Colonne(TGenererEcritureLocale& G, int32_t LeCode, const std::string& Nom) {
    // A missing row gives a text no column holds, so it cannot be taken for an empty column.
    TMemTable& t = G.KbmMemTableLigneEcritureLocal();
    if (!t.FindKey({Variant(LeCode)})) return "<absente>";
    return t.FieldByName(Nom).AsString();
  }

  // A web copy that records what it is sent.
  void CopieWebEnregistree(int32_t CodeWebEcriture = 0) {
    // With the default code of 0 the copy is connected but knows no entry. With another code, a
    // search of ECRITURE by ECR_CODE_MDB finds that code, while other readings come back empty.
    // Envoyees receives what is executed at once, as opposed to the statements the generator keeps
    // in its own queues.
    TCopieWebListes web;
    web.Connecte = [] { return true; };
    web.LireCodes = [CodeWebEcriture](const std::string& Requete) {
      if (Requete.find("FROM ECRITURE WHERE (ECR_CODE_MDB") != std::string::npos && CodeWebEcriture != 0)
        return std::vector<int32_t>{CodeWebEcriture};
      return std::vector<int32_t>{};
    };
    web.Executer = [this](const std::string& Requete) { Envoyees.push_back(Requete); };
    DefinirCopieWebListes(web);
  }

  std::vector<std::string> Envoyees;
};

// ---- Model and lifecycle ------------------------------------------------------------------------------------------

TEST_F(TGenererEcritureLocaleTest, NouveauGenerateurVideEtCodesTemporairesDansLOrdreDeCreation) {
  auto g = Locale(TModeGenerationEcriture::tmgeMultiEcriture);
  // -1 tells a generator without an entry from one whose entry has no line yet, which answers 0
  // further down.
  EXPECT_EQ(g->GetNbLignes(), -1);
  EXPECT_EQ(g->GetSolde(), Currency());
  EXPECT_EQ(g->GetDerNumEcrValidee(), -1);
  const TAvancementSynchro vide = g->ObtenirAvancementSynchro(-4);
  EXPECT_EQ(vide.Etat, TTypeEtatSynchro::ttesTermine);
  EXPECT_EQ(vide.Libelle, "");
  EXPECT_EQ(vide.Max, 0);
  // The local tables carry the dossier tables' columns.
  EXPECT_NE(g->KbmMemTableEcritureLocal().FindField("ECR_EIC"), nullptr);
  EXPECT_NE(g->KbmMemTableLigneEcritureLocal().FindField("LE_DEB_PIV"), nullptr);

  ASSERT_EQ(g->Commencer(2024, 3, "HA"), eeOk);
  EXPECT_EQ(g->GetEcriture().ECR_CODE, -4);
  EXPECT_EQ(g->GetNbLignes(), 0);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "F001", 0, 100), eeOk);
  // Headers, lines and due dates each have their own counter, all starting at -4. The same number
  // therefore means nothing without its table: header -4, line -4 and due date -4 live side by
  // side here.
  EXPECT_EQ(g->LLignes(0).LE_CODE, -4);
  EXPECT_EQ(g->LLignes(1).LE_CODE, -5);
  g->_AjouterEcheance(1, EncodeDate(2024, 4, 5), Euros(60));
  g->_AjouterEcheance(1, EncodeDate(2024, 5, 5), Euros(40));
  ASSERT_EQ(g->LLignes(1).ListeEcheances->GetCount(), 2);
  EXPECT_EQ(g->LLignes(1).ListeEcheances->LEcheances(0).ECH_CODE, -4);
  EXPECT_EQ(g->LLignes(1).ListeEcheances->LEcheances(1).ECH_CODE, -5);
  // The due date was added to the line of index 1 and must carry that line's code, -5; its own
  // code is also -5, by coincidence of the two counters.
  EXPECT_EQ(g->LLignes(1).ListeEcheances->LEcheances(1).LE_CODE, -5);
  EXPECT_EQ(g->GetSolde(), Currency());
  EXPECT_EQ(g->GetSommeDebit(), Euros(100));

  ASSERT_EQ(g->Commencer(2024, 4, "VT"), eeOk);
  EXPECT_EQ(g->GetEcriture().ECR_CODE, -5);
  ASSERT_EQ(LigneL(*g, 1, "C001", 50, 0), eeOk);
  // The line counter runs on from the first entry, which used -4 and -5. Starting again at -4
  // would collide with the rows that entry still has in the local table.
  EXPECT_EQ(g->LLignes(0).LE_CODE, -6);
  // Both headers stay in the local table, with what the builder writes.
  TMemTable& entetes = g->KbmMemTableEcritureLocal();
  EXPECT_EQ(entetes.RecordCount(), 2);
  ASSERT_TRUE(entetes.FindKey({Variant(-4)}));
  EXPECT_EQ(entetes.FieldByName("JNL_CODE").AsString(), "HA");
  EXPECT_EQ(entetes.FieldByName("ECR_STATUT").AsInteger(), 1);
  EXPECT_EQ(entetes.FieldByName("ECR_EIC").AsInteger(), 7);
  EXPECT_EQ(entetes.FieldByName("ECR_TYPE_FACT").AsInteger(), 3);
  // Nothing reached the dossier.
  EXPECT_EQ(CompterLignes("SELECT * FROM ECRITURE"), 0);
  EXPECT_EQ(CompterLignes("SELECT * FROM LIGNE_ECRITURE"), 0);
}

TEST_F(TGenererEcritureLocaleTest, ReinitialiserCacheNeVideLesFilesQuEnModeMonoEcriture) {
  // Each queue below receives exactly one item, so one expected size per mode serves for them all:
  // 0 when the cache is emptied, 1 when the queues are kept for the entries still to be written.
  for (const auto& [mode, gardees] : std::vector<std::pair<TModeGenerationEcriture, size_t>>{
           {TModeGenerationEcriture::tmgeMonoEcriture, 0}, {TModeGenerationEcriture::tmgeMultiEcriture, 1}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto g = Locale(mode);
    ASSERT_EQ(g->Commencer(2024, 3, "HA"), eeOk);
    ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
    g->AjouterAnalytique(0, "S1", "", "", "", Euros(100), Currency(), false, Currency(), Currency());
    // Added by hand because the test store queues no balance movement for its lines; this is the
    // single movement counted afterwards.
    g->AjouterMouvementBalance("607000", false, false, true, false, EncodeDate(2024, 3, 5), Currency(), Euros(100));
    g->ListeLettrageASynchro.push_back(TLigneLettrage{});
    g->ListeEcheancesASynchro.push_back(TEcheance{});
    g->ListeEcritureIVolteASynchro.emplace_back(-4, "INSERT");
    g->DictionnaireCompteIVolte["607000"] = "INSERT IGNORE";

    g->ReinitialiserCache(true);
    // In both modes the held entry is gone and the count is back to -1, as in a new generator.
    // What differs between the modes is the fate of the queues.
    EXPECT_EQ(g->GetNbLignes(), -1);
    EXPECT_EQ(g->GetSolde(), Currency());
    EXPECT_EQ(g->ListeBalanceASynchro.size(), gardees);
    EXPECT_EQ(g->ListeLettrageASynchro.size(), gardees);
    EXPECT_EQ(g->ListeEcheancesASynchro.size(), gardees);
    EXPECT_EQ(g->ListeEcritureIVolteASynchro.size(), gardees);
    EXPECT_EQ(g->DictionnaireCompteIVolte.size(), gardees);
    // The section met stays in the section table in multi-entry mode only.
    EXPECT_EQ(g->KbmMemTableSectionDerevASynchro()->RecordCount(), static_cast<int>(gardees));
  }
}

TEST_F(TGenererEcritureLocaleTest, ListesEnfantsRefusentSansRienChanger) {
  TListeAnalytiqueLocale analytique(-4, false);
  // Amounts missing on both sides and amounts present on both sides are refused with the same
  // message: a split row needs exactly one side. Either way the list must stay empty.
  EXPECT_EQ(MessageEGestion([&] {
              analytique.Ajouter("S1", "", "", Currency(), Currency(), Currency(), Currency(), false, Currency(),
                                 Currency());
            }),
            "Analytique : impossible de renseigner le débit et le crédit !");
  EXPECT_EQ(MessageEGestion([&] {
              analytique.Ajouter("S1", "", "", Euros(1), Euros(1), Euros(1), Euros(1), false, Currency(), Currency());
            }),
            "Analytique : impossible de renseigner le débit et le crédit !");
  EXPECT_EQ(analytique.GetCount(), 0);
  // The pivot debit of 11 differs from the original 10 on purpose, to show that it is kept as
  // given and not worked out again. The row takes its line code, -4, from the list, and no
  // temporary code of its own.
  analytique.Ajouter("S1", "S2", "", Euros(10), Currency(), Euros(11), Currency(), true, Euros(2), Currency());
  ASSERT_EQ(analytique.GetCount(), 1);
  EXPECT_EQ(analytique.LAnalytique(0).ANA_CODE, 0);
  EXPECT_EQ(analytique.LAnalytique(0).LE_CODE, -4);
  EXPECT_EQ(analytique.LAnalytique(0).ANA_DEB_PIV, Euros(11));
  // Memory only: removing writes nothing anywhere.
  analytique.ToutSupprimer();
  EXPECT_EQ(analytique.GetCount(), 0);

  // The second argument puts the list in export mode, where one due date is the limit. The refusal
  // must leave the first one in place; the ordinary list below takes two.
  TListeEcheancesLocale export_(-3, true);
  export_.Ajouter(EncodeDate(2024, 4, 1), Euros(10), 0, 0, 0, 'R', false, -4);
  EXPECT_EQ(MessageEGestion([&] { export_.Ajouter(EncodeDate(2024, 5, 1), Euros(5), 0, 0, 0, 'R', false, -5); }),
            "Dans un export IN il est impossible d'avoir plusieurs échéances !");
  EXPECT_EQ(export_.GetCount(), 1);
  TListeEcheancesLocale normale(-4, false);
  normale.Ajouter(EncodeDate(2024, 4, 1), Euros(10), 0, 0, 0, 'R', false, -4);
  normale.Ajouter(EncodeDate(2024, 5, 1), Euros(5), 0, 0, 0, 'C', false, -5);
  EXPECT_EQ(normale.GetCount(), 2);
  EXPECT_EQ(CompterLignes("SELECT * FROM ECHEANCE"), 0);
}

// ---- Checks and the error method ----------------------------------------------------------------------------------

TEST_F(TGenererEcritureLocaleTest, ControlerEcritureParLaMethodeDErreur) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  // A header without lines is refused as empty before any question of balance. With one debit of
  // 100 and no credit the refusal becomes the imbalance.
  EXPECT_EQ(g->ControlerEcriture(), eeEcritureVierge);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  EXPECT_EQ(g->ControlerEcriture(), eeDebDifCre);
  EXPECT_EQ(Refus, (std::vector<TErreurEcriture>{eeEcritureVierge, eeDebDifCre}));
  // A method that accepts turns the refusal into eeOk; without checks nothing is asked.
  g->SetMethodeErreurEcriture([](TErreurEcriture& e) { e = eeOk; });
  EXPECT_EQ(g->ControlerEcriture(), eeOk);
  // FAIL inside the method turns any call to it into a test failure, which proves that with the
  // checks off the method is not consulted, although the entry is still out of balance.
  g->SetMethodeErreurEcriture([](TErreurEcriture&) { FAIL() << "aucune question sans contrôles"; });
  g->SetControles(false);
  EXPECT_EQ(g->ControlerEcriture(), eeOk);
  g->SetControles(true);
  // A journal missing from the dossier is not a refusal but an error.
  ASSERT_EQ(LigneL(*g, 5, "F001", 0, 100), eeOk);
  // The credit of 100 has just balanced the entry, so the journal is the one thing left to object
  // to. It raises an exception, which an error method has no way to accept.
  TEcriture e = g->GetEcriture();
  e.JNL_CODE = "ZZ";
  g->DefinirEcriture(e);
  EXPECT_EQ(MessageEGestion([&] { g->ControlerEcriture(); }), "Journal \"ZZ\" non trouvée !");
}

// InitEcriture is used here in place of Commencer, which asks for no date control and so would
// never see the blocking date.
TEST_F(TGenererEcritureLocaleTest, DateDeBlocageDuJournalRelueAChaqueEcriture) {
  // Read once per entry for its header and lines, and again for the next entry, whatever code the last had.
  auto g = Locale(TModeGenerationEcriture::tmgeMultiEcriture);
  const auto commencer = [&](uint8_t Mois) {
    return g->InitEcriture(2024, Mois, 'E', "HA", false, "", "", TStatutEcriture::tseSaisie, 0, 0);
  };
  // The date is inserted as an expression and not as text, so that NULL can lift the blocking. The
  // table is refreshed after the statement because the change is made outside the tables the
  // dossier holds open.
  const auto bloquer = [](const std::string& Date) {
    Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = " + Date + " WHERE JNL_CODE = \"HA\"");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  };
  ASSERT_EQ(commencer(5), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "F001", 0, 100), eeOk);
  // The validation closes the first entry; the next start has to read the journal again, and with
  // 31 May now blocked an entry of May is refused.
  ASSERT_EQ(g->Valider(false), eeOk);
  bloquer("DATESERIAL(2024, 5, 31)");
  EXPECT_EQ(commencer(5), eeJournalBloque);
  // A refused start leaves no code of its own: the next start still reads the date again.
  bloquer("NULL");
  ASSERT_EQ(commencer(5), eeOk);
  EXPECT_EQ(LigneL(*g, 6, "607000", 100, 0), eeOk);
  // One refusal in all: the start made while the journal was blocked. Had the old date been kept,
  // the last start or its line would have added another.
  EXPECT_EQ(Refus, std::vector<TErreurEcriture>{eeJournalBloque});
}

// The refused line must leave both places untouched: the list held in memory and the local table
// each still have the first line alone, and the error method hears of the refusal once.
TEST_F(TGenererEcritureLocaleTest, LigneRefuseeNiStockeeNiGardee) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  EXPECT_EQ(LigneL(*g, 5, "REFUS1", 0, 100), eeCptCodeNonTrouve);
  EXPECT_EQ(Refus, std::vector<TErreurEcriture>{eeCptCodeNonTrouve});
  EXPECT_EQ(g->GetNbLignes(), 1);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 1);
}

// ---- Header changes -------------------------------------------------------------------------------------------------

TEST_F(TGenererEcritureLocaleTest, ChangementDEnteteDeplaceLesMouvementsSeulementAuPassageDeLaFinDExercice) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  ASSERT_EQ(LigneL(*g, 31, "607000", 100, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 31, "512000", 0, 100), eeOk);

  // March to April of the same exercise: no movement, the row's day unchanged, the journal before noted.
  ASSERT_EQ(g->ModifierEcriture(2024, 4, "HA", false, "REF2", 5), eeOk);
  // Both dates fall in the 2024 exercise, so the balances are not concerned.
  EXPECT_TRUE(g->ListeBalanceASynchro.empty());
  // The stored day remains 31 although April has 30 days. The movements queued by the next change
  // therefore have to bring it to 30 April when they take the amounts back.
  EXPECT_EQ(Colonne(*g, -4, "LE_JOUR"), "31");
  EXPECT_EQ(g->GetEcriture().ECR_CODE, -4);
  // Status and ECR_EIC are not among the arguments of the change and must survive it, while
  // ECR_TYPE_FACT goes from 3 to the 5 passed.
  EXPECT_EQ(g->GetEcriture().ECR_STATUT, TStatutEcriture::tseImport);
  EXPECT_EQ(g->GetEcriture().ECR_EIC, 7);
  EXPECT_EQ(g->GetEcriture().ECR_TYPE_FACT, 5);
  ASSERT_TRUE(g->KbmMemTableEcritureLocal().FindKey({Variant(-4)}));
  EXPECT_EQ(g->KbmMemTableEcritureLocal().FieldByName("ECR_MOIS").AsInteger(), 4);
  EXPECT_EQ(g->KbmMemTableEcritureLocal().FieldByName("ECR_REF").AsString(), "REF2");

  // Across the end of the exercise into February: the old amounts taken back at the old date, given back at
  // the new one, the day of the 31st brought to the 28th first.
  ASSERT_EQ(g->ModifierEcriture(2025, 2, "OD", false, "REF2", 5), eeOk);
  // Two lines, each taken back once and given back once. Both withdrawals come first, then both
  // returns.
  ASSERT_EQ(g->ListeBalanceASynchro.size(), 4u);
  // The old date is the last day of April, since day 31 does not exist there, and the new one is
  // 28 February, 2025 not being a leap year. For 607000 that gives -100 of debit at 30 April 2024,
  // then +100 at 28 February 2025.
  const std::vector<std::tuple<std::string, double, double, TDateTime>> attendus = {
      {"607000", -100, 0, EncodeDate(2024, 4, 30)},
      {"512000", 0, -100, EncodeDate(2024, 4, 30)},
      {"607000", 100, 0, EncodeDate(2025, 2, 28)},
      {"512000", 0, 100, EncodeDate(2025, 2, 28)}};
  for (size_t i = 0; i < attendus.size(); ++i) {
    const TInfoBalance& m = g->ListeBalanceASynchro[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(m.CPT_CODE, std::get<0>(attendus[i]));
    EXPECT_EQ(m.ECR_DEBIT, Euros(std::get<1>(attendus[i])));
    EXPECT_EQ(m.ECR_CREDIT, Euros(std::get<2>(attendus[i])));
    EXPECT_EQ(m.DATE_ECRITURE, std::get<3>(attendus[i]));
    EXPECT_TRUE(m.ACTIVER_COMPTE);
    EXPECT_TRUE(m.IGNORER_SYNCHRO_MYSQL);  // no web copy
    EXPECT_EQ(m.TypeActionBalance, TTypeMajBalance::ttmbBalance);
  }
  EXPECT_EQ(Colonne(*g, -4, "LE_JOUR"), "28");
}

// A held line whose local row is gone: with balance maintenance the change is refused by the second pass
// (the first one's error is only shown); without it the line is skipped.
TEST_F(TGenererEcritureLocaleTest, LigneLocaleManquanteAuChangementDePeriode) {
  // The change goes from December 2024 to January 2025, across the end of the exercise, since
  // otherwise no line would have to be moved and the missing row would go unnoticed.
  for (const bool majBalance : {true, false}) {
    SCOPED_TRACE(majBalance);
    auto g = Locale();
    g->SetMAJBalance(majBalance);
    ASSERT_EQ(g->Commencer(2024, 12, "OD"), eeOk);
    ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
    ASSERT_EQ(LigneL(*g, 5, "512000", 0, 100), eeOk);
    ASSERT_TRUE(g->KbmMemTableLigneEcritureLocal().FindKey({Variant(-4)}));
    // The row goes, but the line stays in the held list: the two are separate, and this is the gap
    // the header change runs into.
    g->KbmMemTableLigneEcritureLocal().Delete();
    if (majBalance) {
      EXPECT_EQ(MessageEGestion([&] { g->ModifierEcriture(2025, 1, "OD", false, "REF", 0); }),
                "Ligne écriture -4 non trouvée !");
    } else {
      EXPECT_EQ(g->ModifierEcriture(2025, 1, "OD", false, "REF", 0), eeOk);
      // Only the line still stored moves, out of N and into N+1.
      ASSERT_EQ(g->ListeBalanceASynchro.size(), 2u);
      EXPECT_EQ(g->ListeBalanceASynchro[0].CPT_CODE, "512000");
      EXPECT_EQ(g->ListeBalanceASynchro[1].DATE_ECRITURE, EncodeDate(2025, 1, 5));
    }
    // The header changed all the same.
    EXPECT_EQ(g->GetEcriture().ECR_ANNEE, 2025);
    ASSERT_TRUE(g->KbmMemTableEcritureLocal().FindKey({Variant(-4)}));
    // With balance maintenance the exception comes before the header row is written, so the row
    // keeps 2024 while the held header already says 2025. Without it the change runs to its end
    // and both agree.
    EXPECT_EQ(g->KbmMemTableEcritureLocal().FieldByName("ECR_ANNEE").AsInteger(), majBalance ? 2024 : 2025);
  }
}

// With balance maintenance off the movement is still queued, but as ttmbDerev where the header
// change above gives ttmbBalance, and it does not activate the account. A queue that is not empty
// thus does not mean that balances will change.
TEST_F(TGenererEcritureLocaleTest, MouvementsSansMiseAJourDeBalanceNeDerevisentQue) {
  auto g = Locale();
  g->SetMAJBalance(false);
  g->AjouterMouvementBalance("607000", false, false, true, true, EncodeDate(2024, 3, 5), Currency(), Euros(10));
  ASSERT_EQ(g->ListeBalanceASynchro.size(), 1u);
  EXPECT_EQ(g->ListeBalanceASynchro[0].TypeActionBalance, TTypeMajBalance::ttmbDerev);
  EXPECT_FALSE(g->ListeBalanceASynchro[0].ACTIVER_COMPTE);
  EXPECT_TRUE(g->ListeBalanceASynchro[0].IGNORER_RAZ_VISAS_REV_NP1);
}

// ---- Lines ----------------------------------------------------------------------------------------------------------

TEST_F(TGenererEcritureLocaleTest, InsertionEnTeteDecaleLOrdreDansLaListeEtLesLignesLocales) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "445660", 20, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "F001", 0, 120), eeOk);
  TLigneEcriture nouvelle = g->LLignes(0);
  nouvelle.LE_CODE = -1;
  nouvelle.LE_ORDRE = 0;
  nouvelle.CPT_CODE = "512000";
  ASSERT_EQ(g->InsererEnregLigne(0, nouvelle), eeOk);
  ASSERT_EQ(g->GetNbLignes(), 4);
  EXPECT_EQ(g->LLignes(0).LE_CODE, -7);
  // The three lines pushed back are checked in both places, the held list and the local row found
  // by its code, as an order changed on one side alone would make them disagree.
  for (int32_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g->LLignes(i).LE_ORDRE, i);
    EXPECT_EQ(Colonne(*g, g->LLignes(i).LE_CODE, "LE_ORDRE"), std::to_string(i));
  }
  // An index past the end keeps the stored line, at the end.
  nouvelle.CPT_CODE = "706000";
  ASSERT_EQ(g->InsererEnregLigne(9, nouvelle), eeOk);
  // Index 9 is beyond the four lines present, so the line lands at index 4, the end of the list.
  EXPECT_EQ(g->LLignes(4).CPT_CODE, "706000");
}

// The lines have days 5, 3 and 5 and orders 0, 1 and 2. Day 3 goes first, so -5 gets 0; the two
// lines of day 5 keep their earlier order, so -4 gets 1 and -6 gets 2.
TEST_F(TGenererEcritureLocaleTest, RenumeroterLignesParJourPuisOrdre) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  for (const uint8_t jour : {5, 3, 5}) ASSERT_EQ(LigneL(*g, jour, "607000", 10, 0), eeOk);
  g->RenumeroterLignes();
  EXPECT_EQ(Colonne(*g, -4, "LE_ORDRE"), "1");
  EXPECT_EQ(Colonne(*g, -5, "LE_ORDRE"), "0");
  EXPECT_EQ(Colonne(*g, -6, "LE_ORDRE"), "2");
  // The lines held keep their values.
  EXPECT_EQ(g->LLignes(0).LE_ORDRE, 0);
  EXPECT_EQ(g->LLignes(1).LE_ORDRE, 1);
}

TEST_F(TGenererEcritureLocaleTest, ModifierLigneNeDelettreQueSiMontantOuCompteChange) {
  struct TCas {
    const char* Nom;
    double Debit;
    const char* Compte;
    bool Garde;
  };
  // The label changes in each case, so the first one shows that a new label alone keeps the
  // lettering. The other two add a single change each, the amount from 100 to 90 or the account.
  for (const TCas& cas : std::vector<TCas>{{"libellé", 100, "607000", true},
                                          {"montant", 90, "607000", false},
                                          {"compte", 100, "445660", false}}) {
    SCOPED_TRACE(cas.Nom);
    auto g = Locale();
    ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
    ASSERT_EQ(g->AjouterLigne(5, "P1", "", "Lib", "AA", false, 0, 0, Euros(100), Currency(), "607000", 0, 0, 0, 0,
                              'R', "", Currency(), "", "", "", 1.0, 0, "", false, "", "", Currency(), "", 0, "", -1),
              eeOk);
    // A lettering still waiting to be written for the same account and code. Removing the code
    // from the line and leaving this in the queue would letter the line again later.
    TLigneLettrage queued;
    queued.CPT_CODE = "607000";
    queued.LET_CODE = "AA";
    g->ListeLettrageASynchro.push_back(queued);
    TLigneEcriture l = g->LLignes(0);
    l.LE_LIB = "Nouveau \"libellé\"";
    l.LE_DEB_ORG = Euros(cas.Debit);
    l.CPT_CODE = cas.Compte;
    ASSERT_EQ(g->ModifierEnregLigne(0, l), eeOk);
    // Each double quote becomes a space, hence two spaces before the word and one after it.
    EXPECT_EQ(g->LLignes(0).LE_LIB, "Nouveau  libellé ");
    EXPECT_EQ(g->LLignes(0).LE_LET, cas.Garde ? "AA" : "");
    EXPECT_EQ(Colonne(*g, -4, "LE_LET"), cas.Garde ? "AA" : "");
    // Held line, local row and queue move together: either all three keep AA or none does.
    EXPECT_EQ(g->ListeLettrageASynchro.size(), cas.Garde ? 1u : 0u);
  }
}

TEST_F(TGenererEcritureLocaleTest, AnalytiqueEtEcheancesDUneLigne) {
  // A section of the dossier marked revised, never met in a split: its mark is not the mapper's to take.
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3) VALUES (\"AUT\", \"\", \"\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableSECTION_ANA_REV()});
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "HA"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 150, 0), eeOk);
  // A negative debit is turned round: -150 of debit becomes 150 of credit, in the original amount
  // as in the pivot one, and the debit is left at zero.
  g->_AjouterAnalytique(0, "S1", "S2", "", Euros(-150), Currency(), Currency());
  TLigneEcriture l = g->LLignes(0);
  ASSERT_TRUE(l.ListeAnalytique);
  ASSERT_EQ(l.ListeAnalytique->GetCount(), 1);
  EXPECT_EQ(l.ListeAnalytique->LAnalytique(0).ANA_CRE, Euros(150));
  EXPECT_EQ(l.ListeAnalytique->LAnalytique(0).ANA_CRE_PIV, Euros(150));
  EXPECT_EQ(l.ListeAnalytique->LAnalytique(0).ANA_DEB, Currency());
  EXPECT_EQ(MessageEGestion([&] { g->_AjouterAnalytique(0, "S1", "", "", Currency(), Currency(), Currency()); }),
            "Analytique : impossible de renseigner le débit et le crédit !");
  EXPECT_EQ(g->LLignes(0).ListeAnalytique->GetCount(), 1);
  // The section triple met is noted once for the mapper; the line's account once.
  g->_AjouterAnalytique(0, "S1", "S2", "", Euros(10), Currency(), Currency());
  // The section table is keyed by the triple, so the second split on S1, S2 and an empty third
  // level adds no row. The single row also shows that AUT, present in the dossier, was not picked
  // up.
  TMemTable& sections = *g->KbmMemTableSectionDerevASynchro();
  EXPECT_EQ(sections.RecordCount(), 1);
  EXPECT_TRUE(sections.FindKey({Variant("S1"), Variant("S2"), Variant("")}));
  EXPECT_EQ(g->ListeCompteLigneAna, (std::map<int32_t, std::string>{{-4, "607000"}}));

  // A line approved by hand loses its own approval when it gets due dates.
  g->AjouterBAPLigneEcriture(0, EncodeDate(2024, 3, 5), "JD", false);
  ASSERT_TRUE(g->LLignes(0).BAPs);
  g->AjouterEcheance(0, EncodeDate(2024, 4, 30), Euros(150.004), 0, 0, 0, 'C', false);
  EXPECT_FALSE(g->LLignes(0).BAPs);
  ASSERT_EQ(g->LLignes(0).ListeEcheances->GetCount(), 1);
  // The amount is rounded to the cent on its way in: 150.004 is kept as 150.00.
  EXPECT_EQ(g->LLignes(0).ListeEcheances->LEcheances(0).ECH_MONTANT, Euros(150));
  EXPECT_EQ(g->LLignes(0).ListeEcheances->LEcheances(0).ECH_REGL, 'C');
  g->AjouterBAPEcheance(0, 0, EncodeDate(2024, 4, 1), "JD", false);
  ASSERT_TRUE(g->LLignes(0).ListeEcheances->LEcheances(0).BAPs);
  EXPECT_EQ(g->LLignes(0).ListeEcheances->LEcheances(0).BAPs->LBAPs(0).BAP_VALIDATEUR, "JD");
  // The list itself is dropped and not just emptied, and the approval given to its due date goes
  // with it. A caller must test the pointer before reading due dates.
  g->SupprimerEcheances(0);
  EXPECT_FALSE(g->LLignes(0).ListeEcheances);
  EXPECT_EQ(CompterLignes("SELECT * FROM BAP_BAE"), 0);
  EXPECT_EQ(CompterLignes("SELECT * FROM ANALYTIQUE"), 0);
}

// ---- Cancel, mappers ------------------------------------------------------------------------------------------------

TEST_F(TGenererEcritureLocaleTest, AnnulerUneEcritureJamaisSynchronisee) {
  CopieWebEnregistree();
  // Another entry of the same journal and month, already in the dossier. The cancel must not touch
  // it, which is why one entry and one line are still counted at the end.
  const int32_t autre = Ecriture("OD", 2024, 3);
  TDossierListes::Ligne(autre, "607000", 5);
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "512000", 0, 100), eeOk);
  // Empties the record so that the comparison at the end sees the statements of the cancel alone.
  Envoyees.clear();
  g->Annuler();
  EXPECT_EQ(g->GetNbLignes(), 0);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 0);
  EXPECT_EQ(g->KbmMemTableEcritureLocal().RecordCount(), 0);
  EXPECT_EQ(g->GetEcriture().JNL_CODE, "OD");
  // A cancel leaves -2 here, where a new generator answers -1, so the two cases can be told apart.
  EXPECT_EQ(g->GetDerNumEcrValidee(), -2);
  EXPECT_EQ(CompterLignes("SELECT * FROM ECRITURE"), 1);
  EXPECT_EQ(CompterLignes("SELECT * FROM LIGNE_ECRITURE"), 1);
  // No mapper ever took this entry, so there is no server code to translate to and the web copy is
  // asked to delete the temporary one.
  EXPECT_EQ(Envoyees, std::vector<std::string>{"DELETE FROM ECRITURE WHERE (ECR_CODE_MDB = -4)"});
}

TEST_F(TGenererEcritureLocaleTest, AnnulerUneEcritureDontLeMappeurAFiniSupprimeSesLignesServeur) {
  CopieWebEnregistree();
  // Plays what the mapper will have written: the entry in the dossier under its server code, with
  // two lines.
  const int32_t serveur = Ecriture("OD", 2024, 3);
  TDossierListes::Ligne(serveur, "607000", 5);
  TDossierListes::Ligne(serveur, "512000", 5, "0", "100");
  // Its reference is that of the cancelled entry, REF, with > in front. The cancel has to find it
  // this way and empty the reference, or it would go on pointing at an entry that no longer
  // exists.
  const int32_t pointant = Inserer(
      "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF) VALUES (2024, 3, \"E\", \"OD\", \">REF\")");
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD", "REF"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  auto fini = std::make_shared<std::atomic<bool>>(false);
  auto synchro = std::make_unique<TSynchroEssai>(std::map<int32_t, int32_t>{{-4, serveur}},
                                                 std::chrono::milliseconds(150), fini);
  // The address is kept before the ownership passes to the generator. It is read after the cancel,
  // so it is valid only as long as the generator keeps its finished mapper.
  TSynchroEssai* mappeur = synchro.get();
  g->EnregistrerSynchro(-4, std::move(synchro));
  EXPECT_EQ(g->ObtenirAvancementSynchro(-4).Max, 3);
  Envoyees.clear();
  g->Annuler();
  // The cancel starts well within the mapper's 150 ms. It has to wait for the end, since before
  // that the server code is unknown and the rows to delete could still be on their way.
  EXPECT_TRUE(fini->load());
  EXPECT_EQ(mappeur->Attentes.load(), 1);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM ECRITURE WHERE ECR_CODE = %d", serveur)), 0);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", serveur)), 0);
  EXPECT_EQ(Lignes(Format("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = %d", pointant)),
            std::vector<std::string>{""});
  // The same statement as for an entry never handed over, but with the server code in place of -4,
  // obtained from the mapper once it has finished.
  EXPECT_EQ(Envoyees, std::vector<std::string>{Format("DELETE FROM ECRITURE WHERE (ECR_CODE_MDB = %d)", serveur)});
  EXPECT_EQ(g->KbmMemTableEcritureLocal().RecordCount(), 0);
}

TEST_F(TGenererEcritureLocaleTest, CodesDUneEcritureRemiseAttendentLeMappeur) {
  auto fini = std::make_shared<std::atomic<bool>>(false);
  {
    auto g = Locale(TModeGenerationEcriture::tmgeMultiEcriture);
    ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
    g->DefinirDerNumEcrValide(-4);
    g->EnregistrerSynchro(-4, std::make_unique<TSynchroEssai>(std::map<int32_t, int32_t>{{-4, 812}},
                                                              std::chrono::milliseconds(100), fini));
    // Asking for the last validated code is enough to wait for the mapper: the answer is 812 and
    // not -4, and the flag is set when the call returns. Such a read can therefore block for as
    // long as the mapper works.
    EXPECT_EQ(g->GetDerNumEcrValidee(), 812);
    EXPECT_TRUE(fini->load());
    // The held entry and its local row take the server code.
    g->ResoudreEcrCodeDistant();
    EXPECT_EQ(g->GetEcriture().ECR_CODE, 812);
    // The row is re-keyed and not copied: 812 is found and -4 no longer is.
    EXPECT_TRUE(g->KbmMemTableEcritureLocal().FindKey({Variant(812)}));
    EXPECT_FALSE(g->KbmMemTableEcritureLocal().FindKey({Variant(-4)}));
    // A code never handed over answers itself.
    EXPECT_EQ(g->ObtenirEcrCodeDistant(-9), -9);
  }
  // A generator destroyed while its mapper writes waits for it.
  auto encore = std::make_shared<std::atomic<bool>>(false);
  {
    // Nothing asks this mapper for a code, so the wait can come from nowhere but the destruction
    // at the end of the block. The flag belongs to the test as well and can be read afterwards.
    auto g = Locale();
    g->EnregistrerSynchro(-4, std::make_unique<TSynchroEssai>(std::map<int32_t, int32_t>{},
                                                              std::chrono::milliseconds(150), encore));
  }
  EXPECT_TRUE(encore->load());
}

// ---- Lettering removal --------------------------------------------------------------------------------------------

TEST_F(TGenererEcritureLocaleTest, SupprimerLettrageNeRetireQueLeGroupeDuCompte) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  for (const char* compte : {"F001", "F001", "C001"})
    ASSERT_EQ(g->AjouterLigne(5, "P1", "", "Lib", "AB", true, 0, 0, Euros(10), Currency(), compte, 0, 0, 0, 0, 'R',
                              "", Currency(), "", "", "", 1.0, 0, "", false, "", "", Currency(), "", 0, "", -1),
              eeOk);
  // Three letterings waiting, each differing from the first by the code or by the account, so that
  // a removal matching on one of the two alone would take too much.
  for (const auto& [compte, code] : std::vector<std::pair<const char*, const char*>>{
           {"F001", "AB"}, {"F001", "AC"}, {"C001", "AB"}}) {
    TLigneLettrage l;
    l.CPT_CODE = compte;
    l.LET_CODE = code;
    g->ListeLettrageASynchro.push_back(l);
  }
  g->SupprimerLettrage("F001", "AB");
  // The group AC of the same account and the group AB of another account are still to be written.
  ASSERT_EQ(g->ListeLettrageASynchro.size(), 2u);
  EXPECT_EQ(g->ListeLettrageASynchro[0].CPT_CODE, "F001");
  EXPECT_EQ(g->ListeLettrageASynchro[0].LET_CODE, "AC");
  EXPECT_EQ(g->ListeLettrageASynchro[1].CPT_CODE, "C001");
  // The removal clears the code and the LE_LETP1 mark on the held lines as well as the code in
  // their local rows; the third line has the same code AB on another account and keeps it.
  EXPECT_EQ(g->LLignes(0).LE_LET, "");
  EXPECT_FALSE(g->LLignes(1).LE_LETP1);
  EXPECT_EQ(Colonne(*g, -5, "LE_LET"), "");
  EXPECT_EQ(g->LLignes(2).LE_LET, "AB");
  EXPECT_EQ(Colonne(*g, -6, "LE_LET"), "AB");

  // This works from the letterings carried by the held lines. The third line still has AB on C001,
  // so that group goes, from the line and from the queue.
  g->SupprimerTousLesLettrages();
  EXPECT_EQ(g->LLignes(2).LE_LET, "");
  // No held line carries AC: its pending lettering is not the entry's to drop.
  ASSERT_EQ(g->ListeLettrageASynchro.size(), 1u);
  EXPECT_EQ(g->ListeLettrageASynchro[0].LET_CODE, "AC");
}

// ---- Web statements -------------------------------------------------------------------------------------------------

TEST_F(TGenererEcritureLocaleTest, InstructionsWebDUneNouvelleEcritureSousSesMarqueurs) {
  CopieWebEnregistree();
  auto g = Locale();
  // The reference contains a backslash, a double quote and a semicolon. In the statement the quote
  // is doubled while the other two characters are left as they are.
  ASSERT_EQ(g->Commencer(2024, 3, "OD", "R\\\"x;"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0, "a\\b\"c;d"), eeOk);
  EXPECT_FALSE(g->IgnorerSynchroMySQL());
  ASSERT_EQ(g->ListeEcritureIVolteASynchro.size(), 1u);
  EXPECT_EQ(g->ListeEcritureIVolteASynchro[0].ECR_CODE, -4);
  // The temporary code is put between markers as the value of ECR_CODE_MDB and is plain in
  // ECR_CODE_TEMP.
  EXPECT_EQ(g->ListeEcritureIVolteASynchro[0].Requete,
            "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, JNL_CODE, ECR_GED, ECR_CODE_MDB, "
            "ECR_CODE_TEMP, ECR_THREADID) VALUES (2024, 3, \"E\", 0, \"R\\\"\"x;\", \"OD\", \"\", ;°£;-4;°£;, -4, "
            ";§§;)");
  ASSERT_EQ(g->ListeLigneEcritureIVolteASynchro.size(), 1u);
  const TLigneEcritureIVolte& ligne = g->ListeLigneEcritureIVolteASynchro[0];
  EXPECT_EQ(ligne.ECR_CODE, -4);
  // The label lost its double quote when the line was cleaned; the backslash stays as it is.
  EXPECT_NE(ligne.Requete.find("LE_LIB = \"a\\b c;d\""), std::string::npos) << ligne.Requete;
  EXPECT_NE(ligne.Requete.find("WHERE (LE_CODE_MDB = ;µ%;-4;µ%;);INSERT INTO LIGNE_ECRITURE ("), std::string::npos);
  // The insertion adds the line only if no row has its code, and the part before it assigns the
  // values of an existing one, so the pair serves whether the line is already copied or not. Line
  // and entry are both -4 here: the two kinds of marker are what keeps them apart.
  EXPECT_NE(ligne.Requete.find(", ;µ%;-4;µ%;, ;°£;-4;°£; FROM DUAL WHERE NOT EXISTS (SELECT LE_CODE FROM "
                               "LIGNE_ECRITURE WHERE (LE_CODE_MDB = ;µ%;-4;µ%;) LIMIT 1)"),
            std::string::npos)
      << ligne.Requete;
  EXPECT_EQ(ligne.Requete.find("LE_DATE_LET"), std::string::npos);
  EXPECT_NE(ligne.Requete.find("UN_CODE2 = "), std::string::npos);
  // The search starts at the INSERT, because the part before it does name UN_CODE2; searching the
  // whole text would find it there.
  EXPECT_EQ(ligne.Requete.substr(ligne.Requete.find("INSERT")).find("UN_CODE2"), std::string::npos);

  // A header change of an entry whose copy exists updates it.
  ASSERT_EQ(g->ModifierEcriture(2024, 4, "OD", true, "R2", 0), eeOk);
  // The update is added behind the insertion and does not replace it, so the two have to be run in
  // the order of the queue.
  ASSERT_EQ(g->ListeEcritureIVolteASynchro.size(), 2u);
  EXPECT_EQ(g->ListeEcritureIVolteASynchro[1].Requete,
            "UPDATE ECRITURE SET ECR_ANNEE = 2024, ECR_MOIS = 4, ECR_MON = \"E\", ECR_EXT = 1, ECR_REF = \"R2\", "
            "JNL_CODE = \"OD\", ECR_GED = \"\" WHERE (ECR_CODE_MDB = ;°£;-4;°£;)");
  // Nothing has gone out yet: statements holding temporary codes wait in the queues, and the web
  // copy receives none of them directly.
  EXPECT_TRUE(Envoyees.empty());
}

// The entry is 40 in the dossier and 812 in the web copy. As its web code is known, the queued
// statement holds 812 as a plain number, and the markers surround the line code 77 alone.
TEST_F(TGenererEcritureLocaleTest, InstructionsWebDUneEcritureDejaCopiee) {
  CopieWebEnregistree(812);
  auto g = Locale();
  TEcriture chargee;
  chargee.ECR_CODE = 40;
  chargee.ECR_CODE_MYSQL = 812;
  chargee.ECR_ANNEE = 2024;
  chargee.ECR_MOIS = 3;
  chargee.ECR_MON = 'E';
  chargee.JNL_CODE = "OD";
  g->DefinirEcriture(chargee);
  TLigneEcriture l;
  l.LE_CODE = 77;
  l.LE_JOUR = 5;
  l.CPT_CODE = "607000";
  g->AjouterLigneWeb(l, Euros(1), Currency());
  ASSERT_EQ(g->ListeLigneEcritureIVolteASynchro.size(), 1u);
  EXPECT_EQ(g->ListeLigneEcritureIVolteASynchro[0].ECR_CODE, 812);
  EXPECT_NE(g->ListeLigneEcritureIVolteASynchro[0].Requete.find(", ;µ%;77;µ%;, 812 FROM DUAL"), std::string::npos);
  EXPECT_FALSE(g->IgnorerSynchroMySQL());
}

// No web copy is installed here, so starting an entry queues no statement and the generator tells
// its movements to leave the copy out.
TEST_F(TGenererEcritureLocaleTest, SansCopieWebLesMouvementsNeLaTouchentPas) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  EXPECT_TRUE(g->IgnorerSynchroMySQL());
  EXPECT_TRUE(g->ListeEcritureIVolteASynchro.empty());
}

TEST_F(TGenererEcritureLocaleTest, InstructionCompteWebLaDerniereGagne) {
  Sql("UPDATE COMPTE SET CPT_LIB = 'Achats \"x\"', CPT_HT_AUTO = TRUE WHERE CPT_CODE = '607000'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  auto g = Locale();
  g->PreparerCompteWeb("607000");
  // An account the dossier does not have is passed over without an error and adds no entry, as the
  // size of 1 checked below confirms.
  g->PreparerCompteWeb("INCONNU");
  Sql("UPDATE COMPTE SET CPT_LIB = \"Achats 2\" WHERE CPT_CODE = \"607000\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // Taken as a copy, since the second preparation replaces the text in the dictionary. It still
  // holds the first label although the account has changed since: the statement is built when it
  // is prepared, not when it is read.
  const std::string premiere = g->DictionnaireCompteIVolte.at("607000");
  EXPECT_NE(premiere.find("\"Achats \"\"x\"\"\", "), std::string::npos) << premiere;
  EXPECT_NE(premiere.find(", 1, "), std::string::npos) << premiere;
  g->PreparerCompteWeb("607000");
  ASSERT_EQ(g->DictionnaireCompteIVolte.size(), 1u);
  // One statement per account, keyed by its code: the second preparation overwrote the first, and
  // the label is now Achats 2.
  const std::string& r = g->DictionnaireCompteIVolte.at("607000");
  // The account window's copy of an account, with the collective carrying it.
  EXPECT_EQ(r.rfind("INSERT IGNORE INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_LETTRABLE, CPT_JNL_CENTR, CPT_COL, "
                    "CPT_ACT, CPT_CPT_COL, TVA_CODE, CPT_COMPTE_REF, CPT_ECR_TYPE, CPT_HT_AUTO, CPT_ANA, CR_CODE, "
                    "CPT_INTRA_COMM, CPT_POSTE_LIB, CPT_POSTE_NOTE) VALUES (\"607000\", \"G\", \"Achats 2\", ",
                    0),
            0u)
      << r;
  EXPECT_NE(r.find(", 0, \"N\", "), std::string::npos);
}

// ---- Interchange export ------------------------------------------------------------------------------------------

TEST_F(TGenererEcritureLocaleTest, ExportINEcritLEcritureSansRienStocker) {
  const std::string fichier = Chemin("export/LOCAL.IN");
  Ecrire("export/.garde", "");
  auto g = Locale();
  // Naming an interchange file puts the generator in export mode, where lines are kept in memory
  // under the fixed code -3 and do not go through the local table.
  g->SetFichierIN(fichier);
  TEcriture e;
  e.ECR_CODE = -3;
  e.ECR_ANNEE = 2024;
  e.ECR_MOIS = 3;
  e.ECR_MON = 'E';
  e.JNL_CODE = "VT";
  g->DefinirEcriture(e);
  ASSERT_EQ(LigneL(*g, 5, "C001", 120, 0, "Vente"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "706000", 0, 120, "Vente"), eeOk);
  EXPECT_EQ(g->LLignes(1).LE_CODE, -3);
  g->_AjouterEcheance(0, EncodeDate(2024, 4, 5), Euros(120));
  EXPECT_EQ(MessageEGestion([&] { g->_AjouterEcheance(0, EncodeDate(2024, 5, 5), Euros(1)); }),
            "Dans un export IN il est impossible d'avoir plusieurs échéances !");
  g->EcrireEcritureIN();
  // Read in binary so that the line ends are compared as written, carriage return included, on
  // every platform.
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(octets.substr(0, 3), "1\r\n");
  EXPECT_EQ(octets.substr(octets.size() - 3), "3\r\n");
  EXPECT_NE(octets.find("\r\n200240305     Vente"), std::string::npos);
  // The due date of 5 April 2024, written with two digits each for the year, the month and the
  // day. The refused second one, of 5 May, did not disturb it.
  EXPECT_NE(octets.find("240405"), std::string::npos);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 0);
}

}  // namespace
}  // namespace kel
