// Module semaphores: two holders standing for two processes (two semaphore objects with different session
// codes) on one dossier, re-entry within one holder, the heartbeat, the wait and its cancellation, and the
// take-over of a row not refreshed for 31.5 seconds, on a test clock (no real waiting).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>

#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/tests/OutilsSessionsTest.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

using namespace kel;

namespace {

// The clock of the tests: the waits advance it instead of sleeping.
class THorlogeTest {
public:
  THorlogeTest() : FMaintenant(EncodeDate(2026, 3, 2) + EncodeTime(10, 0, 0, 0)) {}
  TDateTime Maintenant() const { return FMaintenant.load(); }
  void Avancer(double Millisecondes) { FMaintenant.store(FMaintenant.load() + Millisecondes / 86400000.0); }
  int64_t Patiente() const { return FPatiente.load(); }

  THorlogeSemaphore Pour(const std::string& Code, int32_t PeriodeMs) {
    THorlogeSemaphore h;
    h.Maintenant = [this] { return Maintenant(); };
    h.Patienter = [this](int32_t ms) {
      FPatiente += ms;
      Avancer(ms);
    };
    h.PeriodeMAJ = PeriodeMs;
    h.CodeSession = [Code] { return Code; };
    return h;
  }

private:
  std::atomic<double> FMaintenant;
  std::atomic<int64_t> FPatiente{0};
};

// Two date-times within the same second (SE_DATE keeps whole seconds).
::testing::AssertionResult MemeSeconde(TDateTime Lue, TDateTime Attendue) {
  if (std::abs(Lue - Attendue) * 86400.0 < 1.0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", Lue) << " au lieu de "
                                       << FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", Attendue);
}

class Semaphores : public TBasesSessionsTest {
protected:
  Semaphores() {
    OuvrirDossier();
  }
  ~Semaphores() override { TAttente::DefinirFabrique(nullptr); }

  void AnnulerLesAttentes() {
    TAttente::DefinirFabrique([this](TAttente& proprietaire) {
      return std::make_unique<TFormAttenteAnnulee>(proprietaire, &FenetreAffichee);
    });
  }
  static std::vector<std::string> Rangees() {
    return Lignes("DB_D_COMPTA", "SELECT SE_CODE, SE_VAL FROM SEMAPHORE ORDER BY SE_CODE");
  }
  void EcrireDate(const std::string& Nom, const std::string& Litteral) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE SEMAPHORE SET SE_DATE = " + Litteral + " WHERE SE_CODE = " + QuotedStr(Nom));
  }

  THorlogeTest Horloge;
  bool FenetreAffichee = false;
  static constexpr int32_t Jamais = 3600 * 1000;  // a heartbeat that never beats during a test
};

TEST_F(Semaphores, ReentrantDansUnMemeDetenteur) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", Jamais));
  EXPECT_EQ(a.Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  EXPECT_EQ(a.Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  EXPECT_EQ(a.Compteur("MAJBALANCE"), 2);
  EXPECT_EQ(Rangees(), (std::vector<std::string>{"MAJBALANCE|PC1@a¤1"}));
  EXPECT_TRUE(MemeSeconde(a.ObtenirDate("MAJBALANCE"), Horloge.Maintenant()));
  // Available to its own holder, without any wait.
  EXPECT_TRUE(a.EstDisponible("MAJBALANCE", true));
  EXPECT_EQ(Horloge.Patiente(), 0);

  a.Desactiver("MAJBALANCE");
  EXPECT_EQ(a.Compteur("MAJBALANCE"), 1);
  EXPECT_EQ(Rangees().size(), 1u);
  a.Desactiver("MAJBALANCE");
  EXPECT_EQ(a.Compteur("MAJBALANCE"), 0);
  EXPECT_TRUE(Rangees().empty());
  EXPECT_EQ(a.ObtenirDate("MAJBALANCE"), 0);
  // Releasing what is not held does nothing.
  EXPECT_NO_THROW(a.Desactiver("MAJBALANCE"));
  EXPECT_TRUE(Messages.empty());
}

TEST_F(Semaphores, LeBattementRafraichitLaDate) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", 5));
  ASSERT_EQ(a.Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  Horloge.Avancer(100000);
  const TDateTime attendue = Horloge.Maintenant();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!MemeSeconde(a.ObtenirDate("MAJBALANCE"), attendue) && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(MemeSeconde(a.ObtenirDate("MAJBALANCE"), attendue));
  // The heartbeat refreshes only the row of its own holder.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE SEMAPHORE SET SE_VAL = 'AUTRE@b¤1'");
  Horloge.Avancer(100000);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(MemeSeconde(a.ObtenirDate("MAJBALANCE"), attendue));
  a.Desactiver("MAJBALANCE");
  EXPECT_EQ(Rangees(), (std::vector<std::string>{"MAJBALANCE|AUTRE@b¤1"}));
}

// A released semaphore's heartbeat is parked, not ended: it refreshes nothing any more, holds no connection,
// and serves the next taking with that taking's name.
TEST_F(Semaphores, LeBattementAuReposNeRafraichitPlusEtSertLaPriseSuivante) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", 5));
  const auto rafraichi = [&](const std::string& Nom) {
    const TDateTime attendue = Horloge.Maintenant();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!MemeSeconde(a.ObtenirDate(Nom), attendue) && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return MemeSeconde(a.ObtenirDate(Nom), attendue);
  };
  ASSERT_EQ(a.Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  Horloge.Avancer(100000);
  EXPECT_TRUE(rafraichi("MAJBALANCE"));
  a.Desactiver("MAJBALANCE");

  // The same holder's row put back by hand ages: nothing refreshes it.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO SEMAPHORE (SE_CODE, SE_VAL, SE_DATE) VALUES ('MAJBALANCE', 'PC1@a¤1', 0)");
  EcrireDate("MAJBALANCE", "'2026-03-02 10:00:00'");
  const TDateTime ecrite = a.ObtenirDate("MAJBALANCE");
  Horloge.Avancer(100000);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(a.ObtenirDate("MAJBALANCE"), ecrite);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE * FROM SEMAPHORE");

  ASSERT_EQ(a.Activer("TVA", false), TResultatSemaphore::Succes);
  Horloge.Avancer(100000);
  EXPECT_TRUE(rafraichi("TVA"));
  a.Desactiver("TVA");
  EXPECT_TRUE(Rangees().empty());
}

TEST_F(Semaphores, LeBattementOuvreSaConnexionAuPremierRafraichissementEtLaFermeAuRepos) {
  TThreadMAJSemaphore::TParametres parametres;
  parametres.Nom = "MAJBALANCE";
  parametres.CodeSession = "PC1@a¤1";
  parametres.Fichier = FichierDossier("1D1");
  parametres.Periode = 5;
  TThreadMAJSemaphore battement(parametres);
  EXPECT_FALSE(battement.Connecte());
  battement.Start();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (battement.NbRafraichissements() < 2 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GE(battement.NbRafraichissements(), 2);
  EXPECT_TRUE(battement.Connecte());

  battement.Suspendre();
  EXPECT_FALSE(battement.Connecte());
  const int32_t faits = battement.NbRafraichissements();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(battement.NbRafraichissements(), faits);

  battement.Reprendre(parametres);
  while (battement.NbRafraichissements() == faits && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(battement.NbRafraichissements(), faits);
  battement.Stop();
  EXPECT_FALSE(battement.Connecte());
}

TEST_F(Semaphores, UnSecondDetenteurEstRefuseTantQueLePremierEstFrais) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", Jamais));
  TKELSemaphoreCompta b(Horloge.Pour("PC2@b¤1", Jamais));
  ASSERT_EQ(a.Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  AnnulerLesAttentes();
  Horloge.Avancer(20000);
  EXPECT_EQ(b.Activer("MAJBALANCE", true), TResultatSemaphore::Abandon);
  EXPECT_TRUE(FenetreAffichee);
  EXPECT_NE(Rapport().find("Le semaphore \"MAJBALANCE\" existe déjà : on attend"), std::string::npos);
  EXPECT_EQ(b.Compteur("MAJBALANCE"), 0);

  EXPECT_FALSE(b.EstDisponible("MAJBALANCE", false));
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(b.EstDisponible("MAJBALANCE", true));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Le collaborateur \"PC1@a¤1\" est en cours de traitement sur ce module !");
  EXPECT_EQ(Rangees(), (std::vector<std::string>{"MAJBALANCE|PC1@a¤1"}));

  // A holder working in the company's web access is named as such.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE SEMAPHORE SET SE_VAL = '#ACCES_CLI'");
  EXPECT_FALSE(b.EstDisponible("MAJBALANCE", true));
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[1], "Un utilisateur i-Praxova est en cours de traitement sur ce module !");
}

TEST_F(Semaphores, ReprisApresUnBattementExpire) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", Jamais));
  TKELSemaphoreCompta b(Horloge.Pour("PC2@b¤1", Jamais));
  ASSERT_EQ(a.Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  const TDateTime depart = Horloge.Maintenant();
  // The holder stopped refreshing: the waiter takes the semaphore over 31.5 seconds after its last refresh.
  EXPECT_EQ(b.Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  EXPECT_EQ(Rangees(), (std::vector<std::string>{"MAJBALANCE|PC2@b¤1"}));
  const double attente = (Horloge.Maintenant() - depart) * 86400000.0;
  EXPECT_GE(attente, 31500 - 1);
  EXPECT_LT(attente, 31500 + 20);
  EXPECT_TRUE(MemeSeconde(b.ObtenirDate("MAJBALANCE"), Horloge.Maintenant()));

  // The former holder's release does not delete the new holder's row.
  a.Desactiver("MAJBALANCE");
  EXPECT_EQ(Rangees(), (std::vector<std::string>{"MAJBALANCE|PC2@b¤1"}));
  b.Desactiver("MAJBALANCE");
  EXPECT_TRUE(Rangees().empty());
}

TEST_F(Semaphores, UnDetenteurPerimeDepuisQuaranteSecondesEstRemplaceAussitot) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", Jamais));
  TKELSemaphoreCompta b(Horloge.Pour("PC2@b¤1", Jamais));
  ASSERT_EQ(a.Activer("PARAMETRAGE_EDITION_DA", false), TResultatSemaphore::Succes);
  Horloge.Avancer(40000);
  EXPECT_EQ(b.Activer("PARAMETRAGE_EDITION_DA", true), TResultatSemaphore::Succes);
  EXPECT_EQ(Horloge.Patiente(), 0);
  EXPECT_EQ(Rangees(), (std::vector<std::string>{"PARAMETRAGE_EDITION_DA|PC2@b¤1"}));
  b.Desactiver("PARAMETRAGE_EDITION_DA");
}

TEST_F(Semaphores, UneLigneSansDateEstLibreAussitot) {
  TKELSemaphoreCompta b(Horloge.Pour("PC2@b¤1", Jamais));
  for (const char* date : {"0", "NULL"}) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO SEMAPHORE (SE_CODE, SE_VAL, SE_DATE) VALUES ('TVA', 'PC1@a¤1', 0)");
    EcrireDate("TVA", date);
    EXPECT_EQ(b.ObtenirDate("TVA"), 0) << date;
    EXPECT_EQ(b.Activer("TVA", false), TResultatSemaphore::Succes) << date;
    EXPECT_EQ(Horloge.Patiente(), 0) << date;
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"TVA|PC2@b¤1"})) << date;
    b.Desactiver("TVA");
  }
}

TEST_F(Semaphores, UneInsertionImpossibleSansLigneEstUneErreur) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", Jamais));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DROP TABLE SEMAPHORE");
  EXPECT_ANY_THROW(a.Activer("MAJBALANCE", false));
  EXPECT_EQ(a.Compteur("MAJBALANCE"), 0);
}

// What the heartbeat needs is read before the row is written: when it cannot be (the dossier's server out of
// reach), no row is left naming a holder that nothing refreshes.
TEST_F(Semaphores, UnePriseQuiEchoueNeLaissePasDeLigne) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", Jamais));
  TServicesCompta services = ServicesComptaEnCours();
  services.TypeMoteurDossier = []() -> TTypeMoteurKEL { throw EGestion("Serveur des dossiers injoignable"); };
  DefinirServicesCompta(services);
  EXPECT_THROW(a.Activer("MAJBALANCE", false), EGestion);
  DefinirServicesCompta({});
  EXPECT_EQ(a.Compteur("MAJBALANCE"), 0);
  EXPECT_TRUE(Rangees().empty());
}

// The release runs where a treatment ends, failure included (a holder's destructor among them): a row it cannot
// delete is traced and left to age, as a stopped process's is, instead of the release raising.
TEST_F(Semaphores, UneLiberationImpossibleEstTraceeSansErreur) {
  TKELSemaphoreCompta a(Horloge.Pour("PC1@a¤1", Jamais));
  ASSERT_EQ(a.Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DROP TABLE SEMAPHORE");
  EXPECT_NO_THROW(a.Desactiver("MAJBALANCE"));
  EXPECT_EQ(a.Compteur("MAJBALANCE"), 0);
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& ligne) {
    return ligne.find("TKELSemaphoreCompta.Desactiver -> ") != std::string::npos;
  }));
}

TEST_F(Semaphores, LeSemaphoreDuProcessusUtiliseSaSessionDeDossier) {
  CodeSessionDossier() = "PC9@z¤3";
  EXPECT_EQ(&SemaphoreCompta(), &SemaphoreCompta());
  ASSERT_EQ(SemaphoreCompta().Activer("MAJBALANCE", false), TResultatSemaphore::Succes);
  EXPECT_EQ(Rangees(), (std::vector<std::string>{"MAJBALANCE|PC9@z¤3"}));
  SemaphoreCompta().Desactiver("MAJBALANCE");
  EXPECT_TRUE(Rangees().empty());
}

}  // namespace
