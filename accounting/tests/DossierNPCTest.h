// The dossier opened on the store of each program, with the accounting, fixed-asset and revision
// applications, for the tests of the switch to the 2025 chart (DossierNPCTest.cpp, and
// DossierNPCFichiersTest.cpp for the cases whose SQL is that of the files).
#pragma once

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"

namespace kel {

class DossierNPC : public TDossierOuvertMagasinTest {
protected:
  DossierNPC() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    if (!Ouvert()) return;
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
    Parametre("PAR_LONG_CPT", 8);
  }
  ~DossierNPC() override { DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan; }

  static void Sql(const std::string& Alias, const std::string& Requete) { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Alias, const std::string& Requete) {
    return LignesRequete(Requete, Alias);
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Plan(const std::string& Code) { DataModuleBDDCommun().EnregDossier().PR_CODE = Code; }

private:
  std::string FPlan;
};

}  // namespace kel
