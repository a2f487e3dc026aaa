/*
 * Names each store for the parameterised cases and flattens a query's rows into strings that
 * checks can compare.
 */
#include "dossier/tests/InstallationMagasinTest.h"

namespace kel {

std::string NomMagasin(const ::testing::TestParamInfo<TMagasin>& Info) {
  switch (Info.param) {
    case TMagasin::Jet: return "Jet";
    case TMagasin::SQLite: return "SQLite";
    case TMagasin::MariaDB: return "MariaDB";
    case TMagasin::ServiceGRPC: return "ServiceGRPC";
    case TMagasin::ServiceJSON: return "ServiceJSON";
  }
  return "";
}

std::vector<std::string> LignesRequete(const std::string& Requete, const std::string& Alias) {
  std::vector<std::string> lignes;
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Alias, Requete);
  for (requete->First(); !requete->Eof(); requete->Next()) {
    std::string ligne;
    // The separator goes before each column but the first, so a row holding 1 and Dupont becomes
    // "1|Dupont".
    for (int i = 0; i < requete->FieldCount(); ++i) ligne += (i == 0 ? "" : "|") + requete->Fields()[i]->AsString();
    lignes.push_back(ligne);
  }
  return lignes;
}

}  // namespace kel
