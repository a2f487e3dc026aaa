// The dossier opened on the store of each program, with the accounting and revision applications, for the
// tests of the revision features' stored values (ValeursRevisionTest.cpp, and ValeursRevisionFichiersTest.cpp
// for the cases whose SQL is that of the files).
#pragma once

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"

namespace kel {

class ValeursRevision : public TDossierOuvertMagasinTest {
protected:
  ValeursRevision() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  static void Dossier(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void Cabinet(const std::string& Requete) { KELBdd::ExecuterSQL("DB_C_REVISION", Requete); }
  static std::vector<std::string> LignesDossier(const std::string& Requete) {
    return LignesRequete(Requete, "DB_D_REVISION");
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
};

}  // namespace kel
