// The synchronised generator's own line store and load on a real dossier (firm "1", dossier "D1", exercise 2024
// in euros): temporary codes and the current row, queued balance movements of each kind of change, the line
// checks through the error method, the analytic split by key in memory, the load of a stored entry (its
// conversion-gap line taken out, its lines in code order, a partial load completed), the removal of lines and
// the cancel of an entry that still holds some.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

// The synchronised generator as it is, its protected parts within reach.
class TLocaleReelle : public TGenererEcritureLocale {
public:
  using TGenererEcritureLocale::TGenererEcritureLocale;
  using TGenererEcritureLocale::AjouterMouvementBalance;
  using TGenererEcritureLocale::EcrireEnteteEcriture;

  // Only the year, the month and the journal vary between tests; the rest of the header is fixed,
  // with reference "REF". The result is a code, not an exception, so callers assert eeOk before
  // they add lines.
  TErreurEcriture Commencer(int32_t Annee, uint8_t Mois, const std::string& Jnl) {
    return EcrireEnteteEcriture(Annee, Mois, 'E', Jnl, false, "REF", "", false, TStatutEcriture::tseSaisie, true, 0, 0);
  }
  // Read after the header is opened and before the first line is added, because the expected
  // temporary codes are counted down from this value.
  int32_t CodeMinimum() const { return LeCodeMinimum; }
};

// Fixture for the real line store. Tests either open an entry with Commencer and add lines through
// LigneL, or write rows to the dossier by SQL, refresh the shared tables and load them.
class TLignesLocales : public TDossierGenerateur {
protected:
  // The web hooks are set through a free function and outlive the generator. One test hands over
  // lambdas that capture its own locals by reference, so the hooks are emptied before another test
  // can call them.
  ~TLignesLocales() override { DefinirCopieWebListes({}); }

  std::unique_ptr<TLocaleReelle> Locale(TModeGenerationEcriture Mode = TModeGenerationEcriture::tmgeMonoEcriture) {
    auto g = std::make_unique<TLocaleReelle>(Mode);
    // The callback captures the fixture, so a generator must not outlive its test. It receives the
    // code by reference: what it leaves in e is the answer the generator gets.
    g->SetMethodeErreurEcriture([this](TErreurEcriture& e) {
      Refus.push_back(e);
      // The refusal is recorded first, so eeSupN still shows in Refus although the generator is
      // told eeOk. The other codes are passed back unchanged and stay refusals.
      if (e == eeSupN) e = eeOk;
    });
    return g;
  }
  // Adds a plain line at rate 1.0 with fixed texts and payment mode 'R'. Callers give the amount
  // on one side and 0 on the other, except where the test wants the line refused.
  static TErreurEcriture LigneL(TGenererEcritureLocale& G, uint8_t Jour, const std::string& Compte, double Debit,
                                double Credit) {
    return G._AjouterLigne(Jour, "P1", "", "Libellé", Euros(Debit), Euros(Credit), Compte, "", 1.0, 0, 'R',
                           Currency(), "", "", "", false, Currency(), "", "");
  }
  // "account|debit|credit" of each queued movement.
  static std::vector<std::string> Mouvements(const TGenererEcritureLocale& G) {
    std::vector<std::string> texte;
    // The queue order is kept, so a comparison checks the sequence of movements as well as their
    // amounts. A withdrawn amount shows as a negative one, such as "607000|-130|0".
    for (const TInfoBalance& m : G.ListeBalanceASynchro)
      texte.push_back(m.CPT_CODE + "|" + KELValSQL::Monnaie(m.ECR_DEBIT) + "|" + KELValSQL::Monnaie(m.ECR_CREDIT));
    return texte;
  }
  // "N1|debit|credit" of each analytic split of a held line.
  static std::vector<std::string> Splits(const TGenererEcritureLocale& G, int32_t Index) {
    std::vector<std::string> texte;
    const TLigneEcriture l = G.LLignes(Index);
    // A line without splits may hold no list at all, so the pointer is tested before it is read;
    // such a line gives an empty result.
    if (!l.ListeAnalytique) return texte;
    for (int32_t i = 0; i < l.ListeAnalytique->GetCount(); ++i) {
      const TAnalytique a = l.ListeAnalytique->LAnalytique(i);
      texte.push_back(a.ANA_N1 + "|" + KELValSQL::Monnaie(a.ANA_DEB) + "|" + KELValSQL::Monnaie(a.ANA_CRE));
    }
    return texte;
  }
  static void Rafraichir() {
    // Called after rows are written by plain SQL and before the generator works on them, so that
    // the shared table objects show the new accounts, entries and lines.
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableECRITURE(), compta.TableLIGNE_ECRITURE()});
  }
};

// ---- Line storing -------------------------------------------------------------------------------------------

TEST_F(TLignesLocales, NouvellesLignesSousCodesTemporairesEtMouvementsDeChaqueChangement) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  const int32_t minimum = g->CodeMinimum();
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 6, "512000", 0, 100), eeOk);
  // Codes count down as lines are added: the first line takes minimum - 1, the second minimum - 2.
  // The same codes identify the rows of the local table.
  EXPECT_EQ(g->LLignes(0).LE_CODE, minimum - 1);
  EXPECT_EQ(g->LLignes(1).LE_CODE, minimum - 2);
  TMemTable& t = g->KbmMemTableLigneEcritureLocal();
  // The second line's row is the current one, with what the store writes.
  EXPECT_EQ(t.FieldByName("LE_CODE").AsInteger(), minimum - 2);
  EXPECT_EQ(t.FieldByName("ECR_CODE").AsInteger(), g->GetEcriture().ECR_CODE);
  // The line was entered as a credit of 100 at rate 1.0, so its pivot credit is also 100.
  EXPECT_EQ(t.FieldByName("LE_CRE_PIV").AsCurrency(), Euros(100));
  EXPECT_DOUBLE_EQ(t.FieldByName("LE_TAUX").AsFloat(), 1.0);
  EXPECT_FALSE(t.FieldByName("LE_CONV").AsBoolean());
  EXPECT_EQ(Mouvements(*g), (std::vector<std::string>{"607000|100|0", "512000|0|100"}));
  // The balance itself waits for the mapper.
  EXPECT_EQ(Solde("607000"), Currency());

  struct TCas {
    const char* Quoi;
    std::function<void(TLigneEcriture&)> Changer;
    std::vector<std::string> Attendus;
  };
  // The cases run in this order on the same line and build on each other. Raising the debit from
  // 100 to 130 queues only the difference, 30. The account case then finds 130 on the line, so it
  // queues -130 on 607000 and 130 on 706000. Another order would change the expected amounts.
  const std::vector<TCas> cas = {
      {"libellé seul", [](TLigneEcriture& l) { l.LE_LIB = "Autre"; }, {}},
      {"montant", [](TLigneEcriture& l) { l.LE_DEB_ORG = Euros(130); }, {"607000|30|0"}},
      {"compte", [](TLigneEcriture& l) { l.CPT_CODE = "706000"; }, {"607000|-130|0", "706000|130|0"}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // Without this the two movements queued when the lines were added, or those of the previous
    // case, would be counted with the ones under test.
    g->ListeBalanceASynchro.clear();
    TLigneEcriture l = g->LLignes(0);
    c.Changer(l);
    ASSERT_EQ(g->ModifierEnregLigne(0, l), eeOk);
    EXPECT_EQ(Mouvements(*g), c.Attendus);
    EXPECT_EQ(g->LLignes(0).LE_CODE, minimum - 1);
  }
  // Three changes later there are still two rows: a change rewrites the row of the line and adds
  // none.
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 2);
}

TEST_F(TLignesLocales, ControlesDeLigneParLaMethodeDErreur) {
  Journal("BQ", 3);
  // CPT_COL is TRUE for this account only to provoke eeColInterdit; the insert is followed by a
  // refresh so that the line checks see the account and the new journal.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"401\", \"Fournisseurs\", \"G\", TRUE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableCOLLECTIF(),
                            DataModuleBDDCompta().TableJOURNAL()});
  struct TCas {
    const char* Journal;
    const char* Compte;
    double Debit, Credit;
    TErreurEcriture Attendu;
  };
  // Each refusal depends on the journal, the account and the side together. In BQ a debit on C001
  // is refused while a credit of the same amount passes, as the last case shows; F001 is refused
  // there on the credit side. 999999 is not an account of the dossier.
  for (const TCas& c : std::vector<TCas>{{"BQ", "C001", 100, 0, eeJnlTCltCre0},
                                         {"BQ", "F001", 0, 100, eeJnlTFournDeb0},
                                         {"HA", "C001", 100, 0, eeJnlACptC},
                                         {"VT", "F001", 100, 0, eeJnlVCptF},
                                         {"VT", "C001", 0, 100, eeJnlVCltDeb0},
                                         {"OD", "401", 100, 0, eeColInterdit},
                                         {"OD", "999999", 100, 0, eeCptCodeNonTrouve},
                                         {"BQ", "C001", 0, 100, eeOk}}) {
    SCOPED_TRACE(std::string(c.Journal) + " " + c.Compte);
    Refus.clear();
    // A new generator for each case keeps the counts below to this case alone: one line when
    // accepted, none when refused. Refus belongs to the fixture and has to be cleared separately.
    auto g = Locale();
    ASSERT_EQ(g->Commencer(2024, 3, c.Journal), eeOk);
    EXPECT_EQ(LigneL(*g, 5, c.Compte, c.Debit, c.Credit), c.Attendu);
    if (c.Attendu == eeOk) {
      EXPECT_TRUE(Refus.empty());
      EXPECT_EQ(g->GetNbLignes(), 1);
    } else {
      // Refused once, through the error method; nothing stored or held.
      EXPECT_EQ(Refus, std::vector<TErreurEcriture>{c.Attendu});
      EXPECT_EQ(g->GetNbLignes(), 0);
      EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 0);
      EXPECT_TRUE(g->ListeBalanceASynchro.empty());
    }
  }
  // Without checks the line goes in as it is.
  auto g = Locale();
  // The line added below is the first case of the table, refused there with eeJnlTCltCre0; only
  // the switched-off checks make the difference.
  g->SetControles(false);
  ASSERT_EQ(g->Commencer(2024, 3, "BQ"), eeOk);
  EXPECT_EQ(LigneL(*g, 5, "C001", 100, 0), eeOk);
}

TEST_F(TLignesLocales, LignesRefuseesParLesVerifications) {
  auto g = Locale();
  // February 2024 has 29 days, so day 30 is the smallest one that the month lacks. Unlike the
  // refusals by code, these three come as an EGestion exception carrying the message.
  ASSERT_EQ(g->Commencer(2024, 2, "OD"), eeOk);
  EXPECT_EQ(MessageEGestion([&] { LigneL(*g, 30, "607000", 100, 0); }), "Date incorrecte (30/02/2024) !");
  EXPECT_EQ(MessageEGestion([&] { LigneL(*g, 5, "607000", 0, 0); }),
            "Impossible d'enregistrer une ligne sans débit ni crédit !");
  EXPECT_EQ(MessageEGestion([&] { LigneL(*g, 5, "607000", 1, 1); }),
            "Impossible d'enregistrer une ligne avec débit et crédit !");
  EXPECT_EQ(g->GetNbLignes(), 0);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 0);
  // A mask entry takes a line without amount.
  g->SetSaisieMasque(true);
  // The same call with 0 and 0 raised an exception a few lines above; the mask mode lifts that
  // check.
  EXPECT_EQ(LigneL(*g, 5, "607000", 0, 0), eeOk);
}

TEST_F(TLignesLocales, CompteManquantCreeOuRefuse) {
  // Declared before the generator, which is given its address, so that the list is destroyed after
  // its user.
  std::vector<std::string> messages;
  auto g = Locale();
  g->SetCreerCompte(true);
  g->SetGenCompteAuto(true);
  g->SetListMsgGen(&messages);
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  // The label is made of blanks only, so the created account is named after its code: "Compte
  // 401NOUV". The same label appears in the generation message.
  ASSERT_EQ(g->_AjouterLigne(5, "P1", "", "  ", Euros(10), Currency(), "401NOUV", "", 1.0, 0, 'R', Currency(), "",
                             "", "", false, Currency(), "", ""),
            eeOk);
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = '401NOUV'"),
            std::vector<std::string>{"Compte 401NOUV|O"});
  EXPECT_EQ(messages, std::vector<std::string>{"Compte Créé: [401NOUV] Compte 401NOUV"});

  // Without automatic creation nor anyone to confirm the account window, the account and the line are refused.
  g->SetGenCompteAuto(false);
  EXPECT_EQ(LigneL(*g, 5, "607999", 10, 0), eeCptInterdit);
  EXPECT_EQ(CompterLignes("SELECT * FROM COMPTE WHERE CPT_CODE = '607999'"), 0);
  // The one line left is that of 401NOUV; the refused line on 607999 added nothing.
  EXPECT_EQ(g->GetNbLignes(), 1);
}

TEST_F(TLignesLocales, RepartitionAnalytiqueParCleEnMemoire) {
  // Stores a key and its sections, numbered from 1 in the order given. The percentages need not
  // add up to 100, which the second key relies on.
  const auto cle = [](const char* Code, const std::vector<std::pair<const char*, double>>& Parts) {
    Sql(Format("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"%s\", \"Clé\", TRUE)", Code));
    int ordre = 0;
    for (const auto& [section, pourcentage] : Parts)
      Sql(Format("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES "
                 "(\"%s\", %d, \"%s\", \"\", \"\", %s)",
                 Code, ++ordre, section, KELValSQL::Double(pourcentage)));
  };
  // The three parts add up to exactly 100 %, so a debit of 100 splits into 33.33, 33.33 and 33.34
  // with nothing left over.
  cle("TIERS", {{"A", 33.33}, {"B", 33.33}, {"C", 33.34}});
  // Half of a credit of 100 goes to M by the key, and the missing 50 goes to M again as a second
  // split, since it is the only section.
  cle("MOITIE", {{"M", 50}});
  Sql("UPDATE COMPTE SET CR_CODE = \"TIERS\" WHERE CPT_CODE = \"607000\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL, CR_CODE) VALUES (\"609000\", \"Rabais\", "
      "\"G\", \"O\", FALSE, \"MOITIE\")");
  Rafraichir();
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "609000", 0, 100), eeOk);
  EXPECT_EQ(Splits(*g, 0), (std::vector<std::string>{"A|33.33|0", "B|33.33|0", "C|33.34|0"}));
  // The remainder of a key that does not reach 100 % goes to its last sections; the credit side stays.
  EXPECT_EQ(Splits(*g, 1), (std::vector<std::string>{"M|0|50", "M|0|50"}));
  // Nothing reaches the dossier before the mapper.
  EXPECT_EQ(CompterLignes("SELECT * FROM ANALYTIQUE"), 0);
}

// No header is opened: the pending amount comes from the queue alone. The last amount counts as
// plus and the one before it as minus, so 607000 gives 100 - 30 = 70. The movement of 512000 is
// left out of it, and an account without movement gives zero.
TEST_F(TLignesLocales, MontantEnAttenteDUnCompte) {
  auto g = Locale();
  g->AjouterMouvementBalance("607000", false, false, true, false, EncodeDate(2024, 3, 5), Currency(), Euros(100));
  g->AjouterMouvementBalance("607000", false, false, true, false, EncodeDate(2024, 3, 5), Euros(30), Currency());
  g->AjouterMouvementBalance("512000", false, false, true, false, EncodeDate(2024, 3, 5), Euros(5), Currency());
  EXPECT_EQ(g->ObtenirMontantBalanceASynchro("607000"), Euros(70));
  EXPECT_EQ(g->ObtenirMontantBalanceASynchro("706000"), Currency());
}

// ---- Removal and cancel --------------------------------------------------------------------------------------

TEST_F(TLignesLocales, AnnulerUneEcritureQuiTientEncoreSesLignes) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(LigneL(*g, 5, "512000", 0, 100), eeOk);
  // Cancelling has to clear three places together: the held lines, their local rows and the local
  // header.
  g->Annuler();
  EXPECT_EQ(g->GetNbLignes(), 0);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 0);
  EXPECT_EQ(g->KbmMemTableEcritureLocal().RecordCount(), 0);
  // The lines never reached the balance: their movements cancel out in the queue, the balance is untouched.
  EXPECT_EQ(g->ObtenirMontantBalanceASynchro("607000"), Currency());
  EXPECT_EQ(g->ObtenirMontantBalanceASynchro("512000"), Currency());
  EXPECT_EQ(Solde("607000"), Currency());
  EXPECT_EQ(g->GetDerNumEcrValidee(), -2);
}

TEST_F(TLignesLocales, SupprimerUneLigneStockeeLOteDuDossierEtDeLaBalance) {
  auto direct = Generateur();
  const int32_t code = Achat(*direct, 2024, 3, 15);
  direct.reset();
  Rafraichir();
  // Proves that the stored purchase did reach the balance; otherwise the zero expected after the
  // removal would show nothing.
  ASSERT_EQ(Solde("607000"), Euros(100));
  auto g = Locale();
  g->ChargerEcriture(code, false);
  ASSERT_EQ(g->GetNbLignes(), 3);
  // Taken before the removal, because index 0 then stands for the next line.
  const int32_t leCode = g->LLignes(0).LE_CODE;
  g->SupprimerEnregLigne(0);
  EXPECT_EQ(g->GetNbLignes(), 2);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM LIGNE_ECRITURE WHERE LE_CODE = %d", leCode)), 0);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 2);
  // A stored line leaves the balance at once.
  EXPECT_EQ(Solde("607000"), Currency());
  EXPECT_TRUE(g->ListeBalanceASynchro.empty());
}

// ---- Loading --------------------------------------------------------------------------------------------------

TEST_F(TLignesLocales, ChargerUneEcritureStockeeDansLesTablesLocales) {
  auto direct = Generateur();
  const int32_t code = Achat(*direct, 2024, 3, 15);
  // The due date goes on index 2, the line of F001. The other lines get none, so the test can tell
  // a line with a list from one without.
  direct->AjouterEcheance(2, EncodeDate(2024, 4, 30), Euros(120), 0, 0, 0, 'V', false);
  direct.reset();
  Sql(Format("UPDATE ECRITURE SET ECR_TYPE_FACT = 3 WHERE ECR_CODE = %d", code));
  Rafraichir();
  std::vector<int32_t> vus;
  auto g = Locale();
  // The callback stays set for the later loads too, so the number of codes it received is checked
  // right after the first one: one call for each of the three lines.
  g->SetSurChargerEcriture([&](int32_t LeCode) { vus.push_back(LeCode); });
  g->ChargerEcriture(code, false);
  EXPECT_EQ(g->GetEcriture().ECR_CODE, code);
  EXPECT_EQ(g->GetEcriture().JNL_CODE, "HA");
  EXPECT_EQ(g->GetEcriture().ECR_REF, "ACH");
  EXPECT_EQ(g->GetEcriture().ECR_MOIS, 3);
  // Held so that a later change of the header writes it back as it was.
  EXPECT_EQ(g->GetEcriture().ECR_TYPE_FACT, 3);
  ASSERT_EQ(g->GetNbLignes(), 3);
  EXPECT_EQ(vus.size(), 3u);
  EXPECT_EQ(g->KbmMemTableEcritureLocal().RecordCount(), 1);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 3);
  EXPECT_EQ(g->LLignes(2).CPT_CODE, "F001");
  // An unset unit reads here as one blank, not as an empty string, so a test for emptiness would
  // not recognise it.
  EXPECT_EQ(g->LLignes(2).UN_CODE, " ");
  EXPECT_FALSE(g->GetChargementPartiel());
  ASSERT_TRUE(g->LLignes(2).ListeEcheances);
  EXPECT_EQ(g->LLignes(2).ListeEcheances->GetCount(), 1);
  EXPECT_FALSE(g->LLignes(0).ListeEcheances);
  // Without a web copy both web flags read false.
  EXPECT_FALSE(g->GetEcrIVoltaExiste());
  EXPECT_FALSE(g->GetEcrIVoltaSupprime());

  // A partial load has no lists until it is completed; then they are the full load's.
  g->ChargerEcriturePartiel(code, false);
  EXPECT_TRUE(g->GetChargementPartiel());
  EXPECT_FALSE(g->LLignes(2).ListeEcheances);
  g->CplmtChgmtEcr();
  EXPECT_FALSE(g->GetChargementPartiel());
  ASSERT_TRUE(g->LLignes(2).ListeEcheances);
  EXPECT_EQ(g->LLignes(2).ListeEcheances->LEcheances(0).ECH_MONTANT, Euros(120));
  EXPECT_EQ(g->LLignes(2).ListeEcheances->LEcheances(0).ECH_REGL, 'V');

  // A second load of the same entry replaces what is held.
  g->ChargerEcriture(code, false);
  // Three lines again and not six: held lines and local rows are emptied before they are filled.
  EXPECT_EQ(g->GetNbLignes(), 3);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 3);
}

TEST_F(TLignesLocales, ChargerLitLEtatDeLaCopieWeb) {
  const int32_t code = Ecriture("OD", 2024, 3);
  TDossierListes::Ligne(code, "607000", 5);
  Rafraichir();
  // Stands for the code the web copy answers, 0 meaning that it has no such entry. The hook
  // captures it by reference, so the test can change the answer between two loads.
  int32_t codeWeb = 77;
  TCopieWebListes web;
  web.Connecte = [] { return true; };
  // Only the search of an entry by ECR_CODE_MDB gets a code back; other queries find no row, which
  // is why the deletion flag stays false.
  web.LireCodes = [&](const std::string& Requete) {
    if (Requete.find("FROM ECRITURE WHERE (ECR_CODE_MDB") != std::string::npos && codeWeb != 0)
      return std::vector<int32_t>{codeWeb};
    return std::vector<int32_t>{};
  };
  DefinirCopieWebListes(web);
  auto g = Locale();
  g->ChargerEcriture(code, false);
  EXPECT_TRUE(g->GetEcrIVoltaExiste());
  EXPECT_FALSE(g->GetEcrIVoltaSupprime());
  EXPECT_EQ(g->GetEcriture().ECR_CODE_MYSQL, 77);
  // A partial load of the same entry keeps what was read; a full one reads again.
  codeWeb = 0;
  g->ChargerEcriturePartiel(code, false);
  EXPECT_TRUE(g->GetEcrIVoltaExiste());
  EXPECT_EQ(g->GetEcriture().ECR_CODE_MYSQL, 77);
  g->ChargerEcriture(code, false);
  EXPECT_FALSE(g->GetEcrIVoltaExiste());
  EXPECT_EQ(g->GetEcriture().ECR_CODE_MYSQL, 0);
}

TEST_F(TLignesLocales, ChargerUnCodeAbsentOuArriveApresRafraichissement) {
  auto g = Locale();
  EXPECT_EQ(MessageEGestion([&] { g->ChargerEcriture(987654, false); }),
            "L'écriture 987654 n'a pas été trouvée sur le serveur");
  // A row another connection wrote is found once the tables are refreshed.
  const int32_t code = Ecriture("OD", 2024, 3);
  TDossierListes::Ligne(code, "607000", 5);
  // Rafraichir is deliberately not called after the insert, unlike in the other tests: the load
  // itself has to find the row.
  g->ChargerEcriture(code, false);
  EXPECT_EQ(g->GetNbLignes(), 1);
}

TEST_F(TLignesLocales, ChargerOteLaLigneDEcartDeConversion) {
  const int32_t code = Ecriture("OD", 2024, 3);
  TDossierListes::Ligne(code, "607000", 5, "100", "0");
  TDossierListes::Ligne(code, "512000", 5, "0", "99.5");
  // The third line closes the entry: 100 on the debit side against 99.5 + 0.5 on the credit side.
  // The update below marks it with LE_CONV, and that mark, not its account, is what the test
  // varies.
  const int32_t ecart = TDossierListes::Ligne(code, "476000", 7, "0", "0.5");
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_CONV = TRUE WHERE LE_CODE = %d", ecart));
  Rafraichir();
  auto g = Locale();
  g->ChargerEcriture(code, false);
  EXPECT_EQ(g->GetNbLignes(), 2);
  EXPECT_EQ(g->IndiceLigneParCode(ecart), -1);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM LIGNE_ECRITURE WHERE LE_CODE = %d", ecart)), 0);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)), 2);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 2);
  // The removed line leaves one movement that takes its credit back: 0.5 becomes -0.5, with no
  // debit. The date joins the entry's month and the line's own day, 7 March.
  ASSERT_EQ(g->ListeBalanceASynchro.size(), 1u);
  const TInfoBalance& m = g->ListeBalanceASynchro[0];
  EXPECT_EQ(m.CPT_CODE, "476000");
  EXPECT_EQ(m.ECR_CREDIT, Euros(-0.5));
  EXPECT_EQ(m.ECR_DEBIT, Currency());
  EXPECT_EQ(m.DATE_ECRITURE, EncodeDate(2024, 3, 7));
  EXPECT_TRUE(m.ACTIVER_COMPTE);
}

TEST_F(TLignesLocales, RechargementLocalDansLOrdreDesCodesEtFilesGardees) {
  auto g = Locale();
  ASSERT_EQ(g->Commencer(2024, 3, "OD"), eeOk);
  const int32_t code = g->GetEcriture().ECR_CODE;
  TMemTable& t = g->KbmMemTableLigneEcritureLocal();
  // The rows are posted out of order on purpose. Temporary codes come first, counting down as they
  // were given out (-2, then -3), followed by stored codes going up (10, then 12). A plain
  // ascending sort would put -3 before -2.
  for (const int32_t leCode : {10, -3, 12, -2}) {
    t.Append();
    t.FieldByName("LE_CODE").SetAsInteger(leCode);
    t.FieldByName("ECR_CODE").SetAsInteger(code);
    t.FieldByName("CPT_CODE").SetAsString("607000");
    t.FieldByName("LE_JOUR").SetAsInteger(5);
    t.FieldByName("LE_DEB_ORG").SetAsCurrency(Euros(1));
    t.Post();
  }
  g->AjouterMouvementBalance("607000", false, false, true, false, EncodeDate(2024, 3, 5), Currency(), Euros(4));
  // With true the load reads the local tables. The entry has only been opened in memory, and the
  // movement queued just before must survive the reload.
  g->ChargerEcriture(code, true);
  std::vector<int32_t> ordre;
  for (int32_t i = 0; i < g->GetNbLignes(); ++i) ordre.push_back(g->LLignes(i).LE_CODE);
  EXPECT_EQ(ordre, (std::vector<int32_t>{-2, -3, 10, 12}));
  EXPECT_EQ(g->GetEcriture().JNL_CODE, "OD");
  EXPECT_EQ(g->ListeBalanceASynchro.size(), 1u);
}

}  // namespace
}  // namespace kel
