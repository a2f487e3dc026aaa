// The background balance worker: on a real dossier, many movements handed over one after the other must
// leave exactly the balance a rebuild from the same lines gives (nothing lost, nothing applied twice), with
// the semaphore given back and the thread joined; with a stand-in update, the order of service, the idle flag,
// a failure raised on the owner's side and a request in flight at destruction.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dossier/MajBalance.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/ThreadBalanceCpt.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

using namespace kel;

namespace {

using namespace std::chrono_literals;

class ThreadBalanceDossier : public TDossierOuvertTest {};

TEST_F(ThreadBalanceDossier, LesMouvementsEnFileDonnentLaBalanceReconstruite) {
  const std::vector<std::string> comptes = {"401000", "411000", "512000", "606100", "706000"};
  for (const std::string& c : comptes)
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_COL) VALUES (\"" + c + "\", \"O\", FALSE)");
  std::mt19937 alea(20240517);
  struct TMouvement {
    std::string Compte;
    TDateTime Date;
    Currency Debit, Credit;
  };
  std::vector<TMouvement> mouvements;
  for (int i = 1; i <= 240; ++i) {
    TMouvement m;
    m.Compte = comptes[alea() % comptes.size()];
    // Both exercises: N (2024) and the months after its end.
    m.Date = EncodeDate(2024 + static_cast<int>(alea() % 2), 1 + static_cast<int>(alea() % 12), 1 + alea() % 28);
    const Currency montant = Currency::DepuisBrut(static_cast<int64_t>(alea() % 200000) * 100 - 50000 * 100);
    (i % 2 == 0 ? m.Debit : m.Credit) = montant;
    mouvements.push_back(m);
    int a, mo, j;
    DecodeDate(m.Date, a, mo, j);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", %d, %d, \"\")",
               i, a, mo));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, %d, 1, \"%s\", %d, %s, %s)",
               i, i, m.Compte.c_str(), j, KELValSQL::Monnaie(m.Debit).c_str(), KELValSQL::Monnaie(m.Credit).c_str()));
  }

  {
    TThreadBalanceCpt worker(Compta().TableBALANCEBrute(), Compta().TableCOMPTE());
    EXPECT_TRUE(worker.ThreadSuspendu());
    Compta().RafraichirTableauAccueil = false;
    for (const TMouvement& m : mouvements) worker.Resume(m.Compte, m.Debit, m.Credit, m.Date, true, false, false);
    worker.AttendreFinPassage();
    EXPECT_TRUE(worker.ThreadSuspendu());
    // The home dashboard's figures are read again.
    EXPECT_TRUE(Compta().RafraichirTableauAccueil);
    // Idle: the semaphore taken for the hand-overs is given back.
    EXPECT_EQ(SemaphoreCompta().Compteur(SemaphoreMAJBalance), 0);
    EXPECT_TRUE(Lignes("SELECT SE_CODE FROM SEMAPHORE").empty());
  }

  const std::string colonnes =
      "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, BAL_CRE_N_REV, "
      "BAL_DEB_NP1_REV, BAL_CRE_NP1_REV FROM BALANCE WHERE CPT_CODE IN (\"401000\", \"411000\", \"512000\", "
      "\"606100\", \"706000\") ORDER BY CPT_CODE";
  const std::vector<std::string> parLeThread = Lignes(colonnes);
  ASSERT_EQ(parLeThread.size(), comptes.size());
  TMajBalance("DB_D_COMPTA").CreerBalance();
  EXPECT_EQ(parLeThread, Lignes(colonnes));
}

// ---- With a stand-in update ------------------------------------------------------------------------------------

TEST(ThreadBalanceCpt, ServiParOrdreUnAUnAvecLIndicateurDAttente) {
  std::vector<std::string> servis;  // written by the worker only, read once it is idle
  std::atomic<int> enCours{0};
  std::atomic<bool> chevauchement{false};
  std::atomic<bool> dernierLibere{false};
  TThreadBalanceCpt worker(nullptr, nullptr, [&](const TDemandeBalance& d) {
    if (++enCours > 1) chevauchement = true;
    std::this_thread::sleep_for(1ms);
    // The last request is held until the idle flag has been read: the owner may be kept off the processor
    // for longer than any fixed time of the update.
    if (d.CptCode == "C49")
      while (!dernierLibere) std::this_thread::sleep_for(1ms);
    servis.push_back(d.CptCode + ":" + CurrToStr(d.Debit) + ":" + CurrToStr(d.Credit));
    --enCours;
  });
  EXPECT_TRUE(worker.ThreadSuspendu());
  std::vector<std::string> attendus;
  for (int i = 0; i < 50; ++i) {
    worker.Resume("C" + std::to_string(i), Currency::DepuisEntier(i), Currency::DepuisEntier(-i), 45000, false, false,
                  false);
    attendus.push_back("C" + std::to_string(i) + ":" + CurrToStr(Currency::DepuisEntier(i)) + ":" +
                       CurrToStr(Currency::DepuisEntier(-i)));
  }
  EXPECT_FALSE(worker.ThreadSuspendu());  // the last request is still being served
  dernierLibere = true;
  worker.AttendreFinPassage();
  EXPECT_TRUE(worker.ThreadSuspendu());
  EXPECT_EQ(servis, attendus);
  EXPECT_FALSE(chevauchement);
}

TEST(ThreadBalanceCpt, UneErreurEstLeveeChezLeProprietaireEtLeTravailContinue) {
  std::vector<std::string> servis;
  TThreadBalanceCpt worker(nullptr, nullptr, [&](const TDemandeBalance& d) {
    if (d.CptCode == "X") throw EGestion("Compte \"X\" non trouvé !");
    servis.push_back(d.CptCode);
  });
  worker.Resume("X", Currency(), Currency(), 0, false, false, false);
  try {
    worker.AttendreFinPassage();
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Compte \"X\" non trouvé !");
  }
  worker.AttendreFinPassage();  // raised once only
  // A failure still pending when the next request comes is raised there, and that request is not handed over.
  worker.Resume("X", Currency(), Currency(), 0, false, false, false);
  EXPECT_THROW(worker.Resume("A", Currency(), Currency(), 0, false, false, false), EGestion);
  worker.Resume("B", Currency(), Currency(), 0, false, false, false);
  worker.AttendreFinPassage();
  EXPECT_EQ(servis, std::vector<std::string>{"B"});
}

TEST(ThreadBalanceCpt, LaDestructionServitLaDemandeEnCoursPuisJoint) {
  std::atomic<int> servis{0};
  {
    TThreadBalanceCpt worker(nullptr, nullptr, [&](const TDemandeBalance&) {
      std::this_thread::sleep_for(20ms);
      ++servis;
    });
    worker.Resume("A", Currency(), Currency(), 0, false, false, false);
  }
  EXPECT_EQ(servis, 1);
  // Never used: nothing to join.
  { TThreadBalanceCpt inutilise(nullptr, nullptr, [](const TDemandeBalance&) {}); }
}

}  // namespace
