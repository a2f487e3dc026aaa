// The review of the web work on an open dossier (Jet files) and its web copy on the test run's MariaDB
// server: what is loaded (entries not integrated, tasks, balance, order of the lines, preselection), the
// selection rules, the client tasks, the chart-of-accounts operations, the bank table, the refusal codes of
// the deletions, and the checks and question of "&Intégrer".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/web/RecupEcrWeb.h"
#include "dossier/web/NoteEcr.h"
#include "dossier/web/tests/RecupEcrWebTestOutils.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

// The constructor seeds one shared set of entries, each made for one rule of the loading, and the
// tests count their expected lists from it: 1, 5 and 6 can be integrated, 2 and 7 are loaded but
// refused, 3 and 4 stay out. Changing an entry here shifts those lists in several tests.
class RecupEcrWeb : public TRecupEcrWebTest {
 protected:
  RecupEcrWeb() {
    // With Brute null nothing is seeded; the return only ends the constructor body, so the fixture
    // object still exists and its destructor runs.
    if (!Brute) return;
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('WT', 'Tâches web', 1, 'A')");
    Web("INSERT INTO JOURNAL (JNL_CODE, JNL_TYPE) VALUES ('WT', 'A')");
    // WA (by month, then code): 2 (February, one cent off), 1, 7 (a code of wrong length); 3 is integrated.
    Ecriture(1, "WA", 3, 20, {{"60100000", 100, 0}, {"40100000", 0, 100}});
    Ecriture(2, "WA", 2, 25, {{"60100000", 10, 0}, {"40100000", 0, 9.99}});
    // The sixth argument, 55, is what marks the entry as integrated. Entry 5 passes 0 in the same
    // place, only to reach the document reference after it.
    Ecriture(3, "WA", 3, 1, {{"60100000", 5, 0}, {"40100000", 0, 5}}, 55);
    Ecriture(7, "WA", 3, 2, {{"6011", 5, 0}, {"CDUPONT", 0, 5}});
    // WT: its only entry carries an open client task.
    Ecriture(4, "WT", 3, 2, {{"60100000", 5, 0}, {"40100000", 0, 5}});
    // TA_TERMINE decides here: the open task 90 takes entry 4, and with it the tab of WT, out of
    // the review, while the finished task 91 must leave entry 1 selectable.
    Web("INSERT INTO TACHE (TA_CODE, ECR_CODE, TA_TERMINE, TA_SUJET) VALUES (90, 4, 0, 'ouverte')");
    Web("INSERT INTO TACHE (TA_CODE, ECR_CODE, TA_TERMINE, TA_SUJET) VALUES (91, 1, 1, 'terminée')");
    // WP (by full date): 6 (5 March) before 5 (20 March).
    Ecriture(5, "WP", 3, 20, {{"60100000", 1, 0}, {"40100000", 0, 1}}, 0, "PANIERE;77");
    // Entry 6 has the higher code but the earlier date, so an order by code would give 5, 5, 6, 6
    // and fail the WP check.
    Ecriture(6, "WP", 3, 5, {{"60100000", 1, 0}, {"40100000", 0, 1}});
  }
  // The handler is set through a free function and outlives the test body; without this reset the
  // window of one test would answer in the next.
  ~RecupEcrWeb() override { DefinirFenetreNoteEcr(nullptr); }
  // Gives one code per line in the loaded order, so an entry with two lines shows up twice in a
  // row.
  std::vector<int32_t> EcrituresLignes(const TRecupEcrWeb& R) {
    std::vector<int32_t> e;
    for (const TLigneEcrWeb& l : R.Lignes()) e.push_back(l.ECR_CODE);
    return e;
  }
  // Builds a new object on each call and runs the two steps in the order they need. Tests call it
  // after their own inserts and parameters, because the lists are filled at loading.
  std::unique_ptr<TRecupEcrWeb> Charge() {
    auto r = std::make_unique<TRecupEcrWeb>();
    r->PreparerChargement();
    r->Charger();
    return r;
  }
};

TEST_F(RecupEcrWeb, ChargementJournauxTachesEquilibreEtPreselection) {
  auto r = Charge();
  // WT is absent although its journal exists on both sides, because its one entry has an open
  // task.
  EXPECT_EQ(r->Journaux(), (std::vector<std::pair<std::string, std::string>>{{"WA", "A"}, {"WP", "P"}}));
  EXPECT_EQ(r->ListeTache(), std::set<int32_t>{4});
  EXPECT_EQ(r->ListeEcrDesequilibree(), std::set<int32_t>{2});
  // Every integrable entry starts selected: not the unbalanced one, not the one with a wrong-length account.
  EXPECT_EQ(r->ListeEcr, (std::set<int32_t>{1, 5, 6}));
  // The first journal is current: by month, then entry code.
  EXPECT_EQ(r->JournalCourant(), "WA");
  // Entry 2 is of February and comes first. Entry 7 is dated 2 March and entry 1 20 March, yet 1
  // precedes 7: within a month the code decides, not the day.
  EXPECT_EQ(EcrituresLignes(*r), (std::vector<int32_t>{2, 2, 1, 1, 7, 7}));
  // Index 2 is the first line of entry 1, after the two lines of entry 2.
  EXPECT_EQ(r->Lignes()[2].LE_DATE_AFF(), "20/03/2024");
  EXPECT_EQ(r->Lignes()[2].TMP_GED, 0);
  r->ChargerEcrituresJournal("WP");
  EXPECT_EQ(EcrituresLignes(*r), (std::vector<int32_t>{6, 6, 5, 5}));
  // Index 2 is now the first line of entry 5, the one seeded with a document reference; entry 1,
  // which has none, gave 0.
  EXPECT_EQ(r->Lignes()[2].TMP_GED, 2);
  EXPECT_TRUE(r->ListeRuptureTrait().count(601) && r->ListeRuptureTrait().count(501) &&
              r->ListeRuptureTrait().count(201));
  EXPECT_FALSE(r->ListeRuptureTrait().count(502));
  EXPECT_THROW(r->ChargerEcrituresJournal("WT"), EGestion);  // no tab: every entry has a task
  EXPECT_NE(r->TexteAutresOperations().find(" - A l'intégration, une synchronisation du lettrage"), std::string::npos);

  // A second loading of the same dossier starts again from the data, not from the lists of the first.
  r->DeselectionnerTout();
  r->PreparerChargement();
  r->Charger();
  EXPECT_EQ(r->ListeEcr, (std::set<int32_t>{1, 5, 6}));
  EXPECT_EQ(r->ListeEcrDesequilibree(), std::set<int32_t>{2});

  // A journal made on the web that the dossier lacks stops the loading when its tab is loaded.
  Web("INSERT INTO JOURNAL (JNL_CODE, JNL_TYPE) VALUES ('WX', 'A')");
  Ecriture(8, "WX", 3, 2, {{"60100000", 5, 0}, {"40100000", 0, 5}});
  r->PreparerChargement();
  // Only Charger stands in the try, so an error from PreparerChargement cannot pass for the
  // expected one. ADD_FAILURE is reached only when Charger returns without throwing.
  try {
    r->Charger();
    ADD_FAILURE() << "chargement sans erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Journal \"WX\" non trouvé !");
  }
}

TEST_F(RecupEcrWeb, AnalytiqueDesLignesAvecLeLibelleCompletDeLaSection) {
  Sql("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ('A1', '', '', 'Atelier')");
  Web("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV) VALUES "
      "(101, 'A1', '', '', 60, 0), (101, 'Z9', '', '', 40, 0)");
  struct Cas {
    bool NonHierarchique;
    std::vector<std::pair<std::string, double>> Attendu;
  } cas[] = {{false, {{"Atelier", 60}, {"Aucun libellé", 40}}}, {true, {{"A1 Atelier", 60}, {"Z9 Aucun libellé", 40}}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.NonHierarchique);
    // The parameter is written before Charge builds its object, so each case is loaded under its
    // own setting; when true, the section code goes in front of the label.
    Parametre("PAR_ANA_NON_HIERARCHIQUE", c.NonHierarchique);
    auto r = Charge();
    std::vector<std::pair<std::string, double>> lignes;
    for (const TLigneAnalytiqueWeb& a : r->AnalytiqueLigne(101)) lignes.emplace_back(a.SEC_LIB, a.ANA_MONTANT.EnDouble());
    EXPECT_EQ(lignes, c.Attendu);
    // A line without analytic rows gives an empty list, not an error.
    EXPECT_TRUE(r->AnalytiqueLigne(102).empty());
  }
}

TEST_F(RecupEcrWeb, IntegrabiliteSelonLaLongueurDesComptes) {
  struct Cas {
    const char* Compte;
    bool Integrable;
  };
  int code = 20;
  // The rows fit one rule: an account with a letter in it passes at any length, even "60A", while
  // one of digits needs eight characters. "4010 0000" has nine with its space and is refused.
  for (const Cas& c : std::vector<Cas>{{"CDUPONT", true},
                                       {"F12", true},
                                       {"60A", true},
                                       {"6011", false},
                                       {"4010 0000", false},
                                       {"60100000", true}}) {
    // The second account is always a valid one, so the result hangs on the tested account alone.
    // Each case has its own entry code and a new object, which keeps LstLongCpt from holding
    // accounts of an earlier case.
    Ecriture(code, "WA", 3, 1, {{c.Compte, 1, 0}, {"40100000", 0, 1}});
    TRecupEcrWeb r;
    EXPECT_EQ(r.EcritureIntegrable(code), c.Integrable) << c.Compte;
    EXPECT_EQ(r.LstLongCpt().empty(), c.Integrable) << c.Compte;
    ++code;
  }
  // Every line is examined, each code once, in order in the message.
  Ecriture(40, "WA", 3, 1, {{"7061", 1, 0}, {"6011", 1, 0}, {"6011", 0, 2}});
  TRecupEcrWeb r;
  EXPECT_FALSE(r.EcritureIntegrable(40));
  EXPECT_EQ(r.MessageLongueurComptes(), "La longueur des comptes suivants est incorrecte ! \n6011\n7061\n");
  // Without a length for the dossier's accounts, every entry passes.
  Parametre("PAR_LONG_CPT", 0);
  // The length is cleared in the cabinet's parameters as well as in the dossier's, so that neither
  // can supply one, and a new object is used to read the change.
  ParametreCabinet("CAB_LONG_CPT", 0);
  TRecupEcrWeb sansLongueur;
  EXPECT_TRUE(sansLongueur.EcritureIntegrable(40));
}

TEST_F(RecupEcrWeb, SelectionTachesEtMessages) {
  auto r = Charge();
  // Unbalanced: refused whatever the accounts; two rows of one entry: toggled twice.
  r->BasculerSelectionEcriture({2, 1, 1});
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Cette écriture est déséquilibrée, elle n'est pas intégrable."});
  // Entry 1 started selected, was taken out by its first row and put back by the second; entry 2
  // never got in. The set is therefore the one from the loading.
  EXPECT_EQ(r->ListeEcr, (std::set<int32_t>{1, 5, 6}));
  Dialogue->Messages.clear();
  r->BasculerSelectionEcriture({7});
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{
                "Cette écriture n'est pas intégrable. La longueur du comptes \"6011\" est incorrecte !"});
  r->SelectionnerJournalAvecMessage();
  EXPECT_EQ(Dialogue->Messages.back(),
            "Toutes les écritures du journal ne sont pas intégrables. La longueur du comptes "
            "\"6011\" est incorrecte !");
  // Only the current journal, WA, is cleared: entry 1 leaves the list, while 5 and 6 of WP stay
  // selected.
  r->DeselectionnerJournal();
  EXPECT_EQ(r->ListeEcr, (std::set<int32_t>{5, 6}));
  // At this point entry 1 is balanced and unselected, 5 is still selected and 2 is unbalanced; of
  // these three, only entry 1 is offered a client task.
  EXPECT_TRUE(r->TacheClientVisible(1));
  EXPECT_FALSE(r->TacheClientVisible(5));
  EXPECT_FALSE(r->TacheClientVisible(2));

  // A task written on entry 1: it can no longer be selected, until the task is deleted.
  DefinirFenetreNoteEcr([](TNoteEcr& n) {
    EXPECT_EQ(n.Caption, "Note concernant l'écriture");
    EXPECT_EQ(n.CodeEcr, 1);
    n.Note = "Pièce manquante";
    n.EnregistrerTache();
    return static_cast<int>(mrOk);
  });
  EXPECT_TRUE(r->TacheClient(TPageRecupEcrWeb::Journaux, 1));
  EXPECT_EQ(r->ListeEcrTache(), std::set<int32_t>{1});
  // The filter on ta_termine leaves out task 91, the finished one already on entry 1, so the row
  // found is the task just written.
  EXPECT_EQ(LireWeb("SELECT ecr_code, ta_note FROM TACHE WHERE ta_termine = 0 AND ecr_code = 1"),
            std::vector<std::string>{"1|Pièce manquante"});
  Dialogue->Messages.clear();
  r->BasculerSelectionEcriture({1});
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Une tâche est associée à cette écriture !"});
  EXPECT_FALSE(r->ListeEcr.count(1));

  // The deletion asks first: after a No the entry stays blocked, and only the Yes below removes
  // the task.
  Dialogue->Reponse = mrNo;
  r->SupprimerTache(1);
  EXPECT_EQ(r->ListeEcrTache(), std::set<int32_t>{1});
  Dialogue->Reponse = mrYes;
  r->SupprimerTache(1);
  EXPECT_TRUE(r->ListeEcrTache().empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TACHE WHERE ECR_CODE = 1"), std::vector<std::string>{"0"});
  // This count has no filter on ta_termine, so the finished task 91 of entry 1 has to be gone from
  // the web copy too, not just the new one.
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM TACHE WHERE ecr_code = 1"), std::vector<std::string>{"0"});
  r->BasculerSelectionEcriture({1});
  EXPECT_TRUE(r->ListeEcr.count(1));

  // A task of the dossier from the account page: entry 0, nothing blocked.
  DefinirFenetreNoteEcr([](TNoteEcr& n) {
    EXPECT_EQ(n.Caption, "Note concernant les opérations de synchronisation");
    EXPECT_EQ(n.CodeEcr, 0);
    n.EnregistrerTache();
    return static_cast<int>(mrOk);
  });
  // The 6 passed from the account page is not taken as an entry: the window receives code 0, so no
  // entry becomes blocked.
  EXPECT_TRUE(r->TacheClient(TPageRecupEcrWeb::Comptes, 6));
  EXPECT_TRUE(r->ListeEcrTache().empty());

  // Document links: the reference of entry 5 read, an invalid one refused with its warning.
  r->ChargerEcrituresJournal("WP");
  // A copy of the first line of entry 5, so the reference can be altered below without touching
  // the loaded lines.
  const TLigneEcrWeb doc = r->Lignes()[2];
  EXPECT_EQ(r->DocumentIVarkoEcriture(doc), 77);
  TLigneEcrWeb invalide = doc;
  invalide.ECR_GED = "PANIERE;x";
  // The part after the semicolon must be a number: "77" was read as 77, "x" gives -1 and a
  // warning.
  EXPECT_EQ(r->DocumentIVarkoEcriture(invalide), -1);
  EXPECT_EQ(Dialogue->Messages.back(), "La référence I-Varko de cette écriture n'est pas valide ! \"PANIERE;x\"");
  // Removing a link puts the entry code in ListeSupIVarko, and restoring it takes the code out
  // again.
  r->SupprimerLienIVarko(5);
  EXPECT_EQ(r->ListeSupIVarko, std::set<int32_t>{5});
  r->RetablirLienIVarko(5);
  EXPECT_TRUE(r->ListeSupIVarko.empty());
}

TEST(RecupEcrWebRegles, EcritureVoisineEtNote) {
  struct Cas {
    int32_t Ligne;
    bool Avant;
    int32_t Attendue;
  };
  const std::vector<int32_t> ecritures = {4, 4, 9, 9, 9, 2};
  for (const Cas& c : std::vector<Cas>{{0, false, 2},
                                       {1, false, 2},
                                       {2, false, 5},
                                       {5, false, 5},
                                       {4, true, 1},
                                       {2, true, 1},
                                       {5, true, 4},
                                       {1, true, 0},
                                       {0, true, 0}})
    EXPECT_EQ(TRecupEcrWeb::EcritureVoisine(ecritures, c.Ligne, c.Avant), c.Attendue) << c.Ligne << c.Avant;
  EXPECT_EQ(TRecupEcrWeb::EcritureVoisine({}, 0, false), -1);
  // Each line is trimmed on both sides and the trailing line break dropped, but the empty line in
  // the middle is kept.
  EXPECT_EQ(TRecupEcrWeb::TexteNote("  Première ligne \n\n deuxième  \n"), "Première ligne\n\ndeuxième");
  // The string has a length of one, yet a lone null character counts as no note; a test on the
  // length alone would get this wrong.
  EXPECT_FALSE(TRecupEcrWeb::NoteNonVide(std::string(1, '\0')));
  EXPECT_TRUE(TRecupEcrWeb::NoteNonVide("x"));
  EXPECT_EQ(TRecupEcrWeb::LibelleErreurSuppression(11), "Ecriture validée par l'édition définitive !");
  EXPECT_EQ(TRecupEcrWeb::LibelleErreurSuppression(20), "Journal bloqué !");
  EXPECT_EQ(TRecupEcrWeb::LibelleErreurSuppression(14), "Date incorrecte !");
}

TEST_F(RecupEcrWeb, OperationsDuPlanComptableEtCompteCompare) {
  // The three references are inserted out of order on purpose of the checks below: they come back
  // sorted by reference, and the indexes passed to ExclureUne and RecupererUne follow that sorted
  // order.
  Operation("CPLC", "UPDATE COMPTE SET CPT_LIB = 'x'", "C§41100000");
  Operation("CPLC", "UPDATE COMPTE SET CPT_LIB = 'y'", "Xsans separateur");
  Operation("CPLC", "UPDATE COMPTE SET CPT_LIB = 'z'", "A§60100000");
  Web("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_LETTRABLE, CPT_JNL_CENTR, CPT_NIV_REL) VALUES ('41100000', "
      "'Clients web', 'O', 'V', 2)");
  // The local account is replaced so that it differs from the web one in exactly two columns, the
  // label and CPT_JNL_CENTR. The two other Modifie flags must then stay false.
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = '41100000'");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_LETTRABLE, CPT_JNL_CENTR, CPT_NIV_REL) VALUES ('41100000', "
      "'Clients', 'O', 'A', 2)");
  auto r = Charge();
  ASSERT_EQ(r->Operations().size(), 1u);
  const TGroupeOperationsSynchro& g = r->Operations()[0];
  EXPECT_EQ(g.Caption, "Opérations de modifications sur le plan comptable");
  ASSERT_EQ(g.Operations.size(), 3u);
  EXPECT_EQ(g.Operations[0].Caption, "Compte : \"60100000\"");
  EXPECT_EQ(g.Operations[1].Caption, "Compte : \"41100000\"");
  // The account is the text after the "§"; a reference without that separator is still listed,
  // with an empty account.
  EXPECT_EQ(g.Operations[2].Caption, "Compte : \"\"");
  EXPECT_EQ(r->ListeRef.size(), 3u);

  r->ExclureUne(0, 1);
  EXPECT_FALSE(r->ListeRef.count("C§41100000"));
  // A group counts as included while at least one of its operations is; it turns false only when
  // the last one is excluded.
  EXPECT_TRUE(r->Operations()[0].Inclus);
  Dialogue->Reponse = mrNo;
  r->ExclureTout(0);
  // After the No the two remaining references are untouched, so ExclureTout acts only on a Yes.
  EXPECT_EQ(r->ListeRef.size(), 2u);
  Dialogue->Reponse = mrYes;
  r->ExclureTout(0);
  EXPECT_TRUE(r->ListeRef.empty());
  EXPECT_FALSE(r->Operations()[0].Inclus);
  r->RecupererUne(0, 2);
  EXPECT_EQ(r->ListeRef, std::set<std::string>{"Xsans separateur"});
  r->RecupererTout(0);
  EXPECT_EQ(r->ListeRef.size(), 3u);

  const TCompteWebCompare c = r->AfficherCompteWeb("C§41100000");
  ASSERT_TRUE(c.Trouve && c.LocalTrouve);
  EXPECT_EQ(c.CPT_LIB, "Clients web");
  EXPECT_EQ(c.Centralisation, "Vente");
  EXPECT_EQ(c.Lettrable, "Oui");
  EXPECT_TRUE(c.NiveauRelanceVisible == false);  // a general account
  EXPECT_TRUE(c.LibModifie);
  EXPECT_TRUE(c.CentralisationModifie);
  EXPECT_FALSE(c.LettrableModifie);
  EXPECT_FALSE(c.NiveauRelanceModifie);
  EXPECT_FALSE(r->AfficherCompteWeb("Csans").Trouve);
  EXPECT_TRUE(TRecupEcrWeb::OperationSurCompte("C§1"));
  EXPECT_FALSE(TRecupEcrWeb::OperationSurCompte("A§1"));
}

TEST_F(RecupEcrWeb, RelevesBancairesEtRetransmission) {
  Operation("CIRB", "31", "Relevé de mars");
  Operation("CIRB", "x", "illisible");
  Web("INSERT INTO KEL_BANQUE_INFO (KEL_CODE, KEL_LI_CODE, KEL_LIB, KEL_CPT, KEL_DEB, KEL_LI_GED, KEL_DATE) VALUES "
      "(31, "
      "1, 'Loyer', '61100000', 500, '123', '2024-03-02')");
  Web("INSERT INTO KEL_BANQUE_INFO (KEL_CODE, KEL_LI_CODE, KEL_LIB, KEL_CRE, KEL_LI_GED, KEL_DATE) VALUES (31, 2, "
      "'Vir. \"Dupont\"', 300, 'GED;5', '2024-03-03')");
  Web("INSERT INTO KEL_BANQUE_INFO (KEL_CODE, KEL_LI_CODE, KEL_LIB) VALUES (32, 3, 'Autre relevé')");
  Web("INSERT INTO KEL_BANQUE_VENTILE (KEL_CODE, KEL_LI_CODE, KEL_LIB, KEL_CPT, KEL_CRE) VALUES (31, 2, 'partie 1', "
      "'41100000', 100)");
  Web("INSERT INTO KEL_BANQUE_VENTILE (KEL_CODE, KEL_LI_CODE, KEL_LIB, KEL_CPT, KEL_CRE) VALUES (31, 2, 'partie 2', "
      "'41100001', 200)");
  Web("INSERT INTO TACHE (TA_CODE, KEL_CODE, TA_TERMINE, TA_SUJET) VALUES (92, 31, 1, 'relevé')");
  Sql("INSERT INTO TACHE (KEL_CODE, TA_TERMINE, TA_SUJET) VALUES (31, True, 'relevé')");
  auto r = Charge();
  EXPECT_EQ(r->OperationsBanque().size(), 2u);  // the unreadable code counts as statement 0
  const std::vector<TLigneBanqueRecup> lignes = r->LignesBanque();
  std::vector<std::string> vues;
  for (const TLigneBanqueRecup& l : lignes)
    vues.push_back(Format("%d|%s|%s|%s|%d|%s", l.KEL_LI_CODE, l.KEL_LIB, l.KEL_CPT, l.KEL_LI_GED, l.KEL_VENTILE ? 1 : 0,
                          l.KEL_DATE > 0 ? DateToStr(l.KEL_DATE) : ""));
  EXPECT_EQ(vues, (std::vector<std::string>{"0|Relevé de mars|||0|", "1|Loyer|61100000|PANIERE;123|0|02/03/2024",
                                            "2|Vir. \"Dupont\"||GED;5|1|03/03/2024", "2|partie 1|41100000|GED;5|0|",
                                            "2|partie 2|41100001|GED;5|0|"}));

  // The account of a split line cannot be changed; an account the dossier lacks is refused.
  EXPECT_FALSE(r->ValiderCompteBanque(lignes[2].TMP_KEL_CODE, "51200000"));
  // This account is added after the loading and still accepted below, so the check looks at the
  // dossier at the time of the call, not at a list read earlier.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('61300000', 'Loyers')");
  EXPECT_FALSE(r->ValiderCompteBanque(lignes[1].TMP_KEL_CODE, "99999999"));
  EXPECT_EQ(Dialogue->Messages.back(), "Compte \"99999999\" non trouvé !");
  EXPECT_TRUE(r->ValiderCompteBanque(lignes[1].TMP_KEL_CODE, "61300000"));
  // The vector above is a copy and keeps the old account; the lines must be fetched again to see
  // the change.
  EXPECT_EQ(r->LignesBanque()[1].KEL_CPT, "61300000");

  EXPECT_NE(r->TexteConfirmation().find("- récupérer l'affectation des relevés de banques\n"), std::string::npos);
  // Sending back drops both operations, the unreadable one included, and reopens the finished task
  // of statement 31 on both sides, so the client has it to do again.
  r->Retransmettre();
  EXPECT_TRUE(r->OperationsBanque().empty());
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM SYNCHRO_ENREG WHERE SE_FONC_CODE = 'CIRB'"), std::vector<std::string>{"0"});
  EXPECT_EQ(LireWeb("SELECT ta_termine FROM TACHE WHERE kel_code = 31"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT TA_TERMINE FROM TACHE WHERE KEL_CODE = 31"), std::vector<std::string>{"False"});
}

TEST_F(RecupEcrWeb, SuppressionsEtCodesDeRefus) {
  // One local entry per rule (entry date: 2024, month, the latest line day).
  struct Cas {
    int Code;
    int Mois;
    const char* Jnl;
    const char* ColBloque;
    bool Validee;
    int Attendu;
  };
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DATE_BLOQ) VALUES ('JB', 'Bloqué', 1, 'A', "
      "DATESERIAL(2024, 5, 10))");
  Parametre("PAR_ED_DEF", EncodeDate(2024, 2, 10));
  // Entry 901 falls on 10 February, the PAR_ED_DEF date itself, and 902 on 10 May, the block date
  // of JB: a date equal to the limit is already refused (11 and 20). Month 13 makes no date (14).
  // 903 has a name in ECR_COL_BLOQUE (19), 904 a validation date (22). 906 breaks no rule and gets
  // 0.
  const std::vector<Cas> cas = {{901, 2, "WA", "", false, 11},      {902, 5, "JB", "", false, 20},
                                {903, 6, "WA", "ADMIN", false, 19}, {904, 6, "WA", "", true, 22},
                                {905, 13, "WA", "", false, 14},     {906, 6, "WA", "", false, 0},
                                {907, 6, "WA", "", false, 23}};
  // Entry 907's account is supervised by a collaborator.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('60199999', 'Supervisé')");
  Sql("INSERT INTO BALANCE (CPT_CODE, COL_CODE_SUP) VALUES ('60199999', 'SUP')");
  for (const Cas& c : cas) {
    Sql(
        Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_COL_BLOQUE, ECR_DATE_VAL) VALUES "
               "(%d, '%s', 2024, %d, '%s', %s)",
               c.Code, c.Jnl, c.Mois, c.ColBloque, c.Validee ? "DATESERIAL(2024, 7, 1)" : "NULL"));
    // Each entry has a line on day 3 and one on day 10. For 907 only the second uses the
    // supervised account, so one such line is enough to refuse the whole entry.
    for (int jour : {3, 10})
      Sql(Format(
          "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, "
          "%d, '%s', %d, 1, 0)",
          c.Code, jour, c.Code == 907 && jour == 10 ? "60199999" : "60100000", jour));
    // The spaces around the code must not keep the entry from being found.
    Operation("CCOR", "", " " + std::to_string(c.Code) + " ");
  }
  Operation("CCOR", "", "999999");  // no longer in the dossier
  Operation("CCOR", "", "906");     // asked twice: listed once
  Operation("CCOR", "", "abc");
  auto r = Charge();
  EXPECT_TRUE(r->OngletSuppressionVisible());
  // Seven entries of two lines each: the missing 999999, the repeated 906 and the unreadable "abc"
  // add no row.
  ASSERT_EQ(r->Suppressions().size(), 14u);
  for (size_t i = 0; i < cas.size(); ++i) {
    EXPECT_EQ(r->Suppressions()[2 * i].ECR_CODE, cas[i].Code);
    EXPECT_TRUE(r->Suppressions()[2 * i].DebutEcr);
    EXPECT_FALSE(r->Suppressions()[2 * i + 1].DebutEcr);
    // The refusal code is read on the second line of the entry, so it is not carried by the first
    // line alone.
    EXPECT_EQ(r->Suppressions()[2 * i + 1].ErreurEcriture, cas[i].Attendu) << cas[i].Code;
  }
  // Only the entry without a refusal code starts ticked.
  EXPECT_EQ(r->ListeSupEcrCoche, std::set<int32_t>{906});

  // Space on a refused deletion: nothing, nothing shown; the double click shows the refusal.
  EXPECT_FALSE(r->BasculerSuppression(902, false));
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_FALSE(r->BasculerSuppression(902, true));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Vous ne pouvez pas selectionner cette écriture car sa "
                                                         "suppression est interdite.\nJournal bloqué !"});
  EXPECT_EQ(r->AfficherEtatSuppression(901),
            "Ecriture non supprimable. Ecriture validée par l'édition définitive !\nLa suppression sera annulée dans "
            "i-Praxova.");
  EXPECT_EQ(r->AfficherEtatSuppression(906), "Cette écriture sera supprimée de Ledgora.");
  EXPECT_TRUE(r->BasculerSuppression(906, false));
  EXPECT_EQ(r->AfficherEtatSuppression(906), "La suppression sera annulée dans i-Praxova.");
  // The second toggle ticks 906 again; the question checked below counts on that one deletion.
  EXPECT_TRUE(r->BasculerSuppression(906, false));

  // OK: the refused ones are sent back, counted in the question.
  Dialogue->Reponse = mrNo;
  Dialogue->Messages.clear();
  EXPECT_FALSE(r->Valider());
  // The list is filled before the answer counts: Valider returned false after the No, yet the six
  // refused codes are already there.
  EXPECT_EQ(r->ListeSupEcrNonCoche, (std::set<int32_t>{901, 902, 903, 904, 905, 907}));
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_NE(Dialogue->Messages[0].find("\n- supprimer 1 écriture\n- annulation de 6 suppressions d'écritures dans "
                                       "i-Praxova\nEtes-vous sûr de vouloir continuer ?"),
            std::string::npos)
      << Dialogue->Messages[0];
}

TEST_F(RecupEcrWeb, ValidationQuestionTacheDeDesequilibreEtJournauxBloques) {
  auto r = Charge();
  // Refused: no task even though an entry is unbalanced.
  Dialogue->Reponse = mrNo;
  EXPECT_FALSE(r->Valider());
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(
      Dialogue->Messages[0],
      "Cette opération va : \n- récupérer 3 écriture(s) sélectionnée(s)\n- récupérer les éventuelles opérations de "
      "rapprochement bancaire et de lettrage\nEtes-vous sûr de vouloir continuer ?");
  // The task about the imbalance must not be written before the user has agreed.
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM TACHE WHERE ta_sujet = 'Dossier i-Praxova déséquilibré'"),
            std::vector<std::string>{"0"});
  Dialogue->Reponse = mrYes;
  r->SetRecupTextRelance(true);
  EXPECT_TRUE(r->PanneauRelanceVisible());
  EXPECT_TRUE(r->Valider());
  EXPECT_NE(Dialogue->Messages.back().find("lettrage\n- récupérer les textes de relances\nEtes"), std::string::npos);
  // Entry 2 is not selected, but its imbalance alone brings a task for the whole dossier, with
  // entry code 0. The creation date is compared on the server, which gives a fixed 1 to expect
  // whatever the day of the run.
  EXPECT_EQ(LireWeb("SELECT ecr_code, ta_termine, ta_categorie, ta_note, DATE(ta_date_creation) = CURDATE() FROM TACHE "
                    "WHERE ta_sujet = 'Dossier i-Praxova déséquilibré'"),
            std::vector<std::string>{"0|0|Client|Une analyse du dossier doit être effectuée.|1"});

  // Nothing selected: the question still has its synchronisation line.
  r->DeselectionnerTout();
  // Switched off again, or the line on reminder texts would still be in the expected question.
  r->SetRecupTextRelance(false);
  EXPECT_EQ(r->TexteConfirmation(),
            "Cette opération va : \n- récupérer les éventuelles opérations de rapprochement "
            "bancaire et de lettrage\nEtes-vous sûr de vouloir continuer ?");

  // A selected entry dated on its journal's block date stops OK, the journal named once.
  Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = DATESERIAL(2024, 3, 5) WHERE JNL_CODE = 'WP'");
  // The selection was emptied above and is set again by hand. Entry 6 is dated 5 March, the block
  // date itself, and is enough to block WP; entry 5, of 20 March, is later.
  r->ListeEcr = {1, 5, 6};
  Dialogue->Messages.clear();
  // The dialogue still answers Yes, so the false comes from the blocked journal, and the single
  // message shows that the question was not asked. The block date was changed after the loading,
  // so it is read at validation.
  EXPECT_FALSE(r->Valider());
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Une ou plusieurs écritures ne peuvent pas etre intégrées sur le journal WP ."});
  Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = DATESERIAL(2024, 3, 31) WHERE JNL_CODE = 'WA'");
  Dialogue->Messages.clear();
  // Entry 1, of 20 March, now falls before the block date of WA while WP stays blocked; with two
  // journals the message takes its plural form.
  EXPECT_FALSE(r->Valider());
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Une ou plusieurs écritures ne peuvent pas etre intégrées sur "
                                                         "les journaux suivant: WA WP ."});
}

}  // namespace
}  // namespace kel
