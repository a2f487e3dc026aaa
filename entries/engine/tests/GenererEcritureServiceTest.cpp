// The direct generator on a dossier behind the tests' accounting service (a MySQL server behind it), over gRPC
// and over JSON: an entry's writes, its balance movements included, reach the service in write blocks, and an
// entry whose block the service refuses is reported in error, nothing of it claimed stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationServiceTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"

namespace kel {
namespace {

constexpr const char* Base = "DB_D_COMPTA";

class TGenererEcritureServiceTest : public TDossierOuvertMagasinTest {
protected:
  TGenererEcritureServiceTest() : TDossierOuvertMagasinTest({aCompta}) {
    if (!Ouvert()) return;
    for (const auto& [code, lib, categ, collectif] : std::vector<std::tuple<const char*, const char*, const char*, int>>{
             {"607000", "Achats", "G", 0}, {"445660", "TVA déductible", "G", 0}, {"401000", "Fournisseurs", "G", 1},
             {"F001", "Fournisseur Un", "F", 0}})
      KELBdd::ExecuterSQL(Base, Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', "
                                       "'%s', '%s', %s)",
                                       code, lib, categ, collectif ? "TRUE" : "FALSE"));
    KELBdd::ExecuterSQL(Base, "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('HA', "
                              "'Achats', 1, 'A')");
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});
  }

  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    ASSERT_NE(ServiceDuMagasin(), nullptr);
  }

  TServiceComptabiliteTest& Service() { return *ServiceDuMagasin(); }

  // A supplier invoice of three lines with a due date on the supplier's; its Valider's code, or the message of
  // what it raised.
  static std::string Poster(TGenererEcriture& G, double HT) {
    try {
      if (G.InitEcriture(2024, 3, 'E', "HA", false, "REF", "", TStatutEcriture::tseImport, 0, 0) != eeOk)
        return "en-tête refusé";
      const auto ligne = [&](const char* Compte, double Debit, double Credit) {
        return G._AjouterLigne(12, "P1", "", "Facture", Currency::DepuisDouble(Debit), Currency::DepuisDouble(Credit),
                               Compte, "", 1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", "");
      };
      if (ligne("607000", HT, 0) != eeOk || ligne("445660", HT / 5, 0) != eeOk || ligne("F001", 0, HT * 1.2) != eeOk)
        return "ligne refusée";
      G.AjouterEcheance(2, EncodeDate(2024, 4, 12), Currency::DepuisDouble(HT * 1.2), 0, 0, 0, 'R', false);
      return std::to_string(static_cast<int>(G.Valider(false)));
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  static std::string Compter(const std::string& Requete) {
    const std::vector<std::string> l = LignesRequete(Requete);
    return l.empty() ? "" : l.front();
  }
  // The dossier's entries, lines, due dates and the balance's debits and credits.
  static std::string Etat() {
    return Compter("SELECT COUNT(*) FROM ECRITURE") + " " + Compter("SELECT COUNT(*) FROM LIGNE_ECRITURE") + " " +
           Compter("SELECT COUNT(*) FROM ECHEANCE") + " " +
           Compter("SELECT SUM(BAL_DEB_N) FROM BALANCE") + " " + Compter("SELECT SUM(BAL_CRE_N) FROM BALANCE");
  }
};

// The first entry teaches the engine the tables' codes; from the second on, every write of an entry (header,
// lines, due date, balance) goes in the entry's write block, which its reads cut into a few calls at most.
TEST_P(TGenererEcritureServiceTest, LesEcrituresDUneEcritureVontEnBlocs) {
  TGenererEcriture g;
  ASSERT_EQ(Poster(g, 100), "0");
  Service().ViderJournal();
  ASSERT_EQ(Poster(g, 200), "0");
  const std::vector<TAppelRecu> journal = Service().Journal();
  int blocs = 0, ordres = 0;
  for (const TAppelRecu& a : journal) {
    if (a.Methode == "BlocTransactionnel") {
      ++blocs;
      ordres += static_cast<int>(a.Requetes.size());
    }
    // Only reads, and the balance semaphore taken before the block and given back after it, go outside.
    for (const std::string& r : a.Requetes)
      if (a.Methode != "BlocTransactionnel" && r.find("SEMAPHORE") == std::string::npos)
        EXPECT_EQ(r.rfind("SELECT", 0), 0u) << a.Methode << " : " << r;
  }
  EXPECT_GE(blocs, 1);
  // Header, three lines, the due date, the balance rows of the three accounts.
  EXPECT_GE(ordres, 8);
  EXPECT_EQ(Etat(), "2 6 2 360 360");
}

// The server refuses the entry's block (a trigger refuses its lines; the service takes a block whole or not at
// all): the entry is reported in error (Valider raises the failed call) and nothing of it is on the server; the next
// entry, the server taking lines again, is stored whole and the balance holds the two stored entries only.
TEST_P(TGenererEcritureServiceTest, UnBlocRefuseLaisseLEcritureEnErreur) {
  TGenererEcriture g;
  ASSERT_EQ(Poster(g, 100), "0");
  Service().ExecuterLocalement("d_1_D1_COMPTA",
                               "CREATE TRIGGER REFUS_TEST BEFORE INSERT ON LIGNE_ECRITURE FOR EACH ROW SIGNAL "
                               "SQLSTATE '45000' SET MESSAGE_TEXT = 'ligne refusée par le test'");
  const std::string refus = Poster(g, 200);
  Service().ExecuterLocalement("d_1_D1_COMPTA", "DROP TRIGGER REFUS_TEST");
  EXPECT_NE(refus.find("envoi au serveur"), std::string::npos) << refus;
  EXPECT_EQ(Etat(), "1 3 1 120 120");
  ASSERT_EQ(Poster(g, 50), "0");
  EXPECT_EQ(Etat(), "2 6 2 180 180");
}

KEL_INSTANCIER_MAGASINS(TGenererEcritureServiceTest);

}  // namespace
}  // namespace kel
