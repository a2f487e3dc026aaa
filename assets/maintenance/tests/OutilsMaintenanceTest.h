// The fixture of the maintenance rules' tests: a real dossier (exercise 2024 in euros, revision at its end,
// accounts of eight characters) opened for the accounting, the fixed assets and the year-end assistants on
// each store of the program, with the questions the rules ask answered from a list the test fills.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "assets/maintenance/OutilsMaintenance.h"
#include "data/KELBdd.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"

namespace kel::test_immo {

class TMaintenanceTest : public TDossierOuvertMagasinTest {
protected:
  TMaintenanceTest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }

  // The answers to the next questions, in order; a question beyond them fails the test and answers No.
  std::deque<bool> Reponses;
  std::vector<std::string> Questions;
  TQuestion Repondre() {
    return [this](const std::string& Message) {
      Questions.push_back(Message);
      if (Reponses.empty()) {
        ADD_FAILURE() << "question inattendue : " << Message;
        return false;
      }
      const bool r = Reponses.front();
      Reponses.pop_front();
      return r;
    };
  }

  // The journal "OD" of the dossier, made the revision journal the year-end entries go to.
  static void JournalDeRevision() {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }

  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_IMMO") {
    return LignesRequete(Requete, Alias);
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_IMMO", Requete); }

  // For its scope, the fixed-asset base's SQLite engine offers no store transaction, as an engine without one:
  // an operation's writes then auto-commit and only its own journal can take them back.
  class TSansTransaction {
  public:
    TSansTransaction() : FMoteur(dynamic_cast<TKELMoteurSQLite*>(DataModuleBDDImmo().DatabaseD_IMMO().Moteur())) {
      if (FMoteur != nullptr) FMoteur->SetConserverConnexion(false);
    }
    ~TSansTransaction() {
      if (FMoteur != nullptr) FMoteur->SetConserverConnexion(true);
    }
    TSansTransaction(const TSansTransaction&) = delete;
    TSansTransaction& operator=(const TSansTransaction&) = delete;
    bool Actif() const { return FMoteur != nullptr && !FMoteur->TransactionEcritureDisponible(); }

  private:
    TKELMoteurSQLite* FMoteur;
  };
  // The operation's result, run inside the store transaction or, Transaction false, without one.
  static bool Ecrire(bool Transaction, const std::function<bool()>& Operation) {
    std::optional<TSansTransaction> sans;
    if (!Transaction) {
      sans.emplace();
      EXPECT_TRUE(sans->Actif());
    }
    return Operation();
  }
};

}  // namespace kel::test_immo
