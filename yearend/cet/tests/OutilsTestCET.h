// The fixture of the CET tests: a real dossier (exercise 2024 in euros, accounts of eight characters) on the
// store of the run, with the CET tables emptied in both revision bases and the dossier record's exercise, chart
// and group values put back after the case.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel::test_cet {

inline TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
inline Currency C(double M) { return Currency::DepuisDouble(M); }

class TDossierCET : public TDossierOuvertMagasinTest {
protected:
  TDossierCET() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Avant = DataModuleBDDCommun().EnregDossier();
    for (const char* t : {"CET_PARAM", "CET_CVAE", "CET_ETABLISSEMENT", "CFE_1447", "CFE_1332", "CFE_1329", "CFE_1329DEF", "ORI_ANA_CPT_CHG",
                          "IMPOT_SOCIETE"})
      Rev(Format("DELETE FROM %s", t));
    for (const char* t : {"CET_PARAM", "CET_TAXE_ADD"}) Cab(Format("DELETE FROM %s", t));
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  void TearDown() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier() = Avant;
    if (!RepEtatAvant.empty()) ParametrageCommun().RepEtat = RepEtatAvant;
  }

  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Cab(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }
  static std::vector<std::string> LignesRev(const std::string& Sql) { return LignesRequete(Sql, "DB_D_REVISION"); }
  static std::vector<std::string> LignesCab(const std::string& Sql) { return LignesRequete(Sql, "DB_C_REVISION"); }
  static void Exercice(TDateTime Debut, TDateTime Fin) {
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = Debut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = Fin;
  }
  static void Groupe(char Type) { DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = Type; }
  // A page layout of the year folder of the reports directory (which the case points at a folder of its own),
  // its field codes listed in its index.
  void Page(int Annee, const std::string& Nom, const std::vector<std::string>& Codes) {
    PageEtats(std::to_string(Annee) + "/" + Nom, Codes);
  }
  // The same in the reports directory itself (Chemin: "1447M1", or "2025/1329AC1").
  void PageEtats(const std::string& CheminPage, const std::vector<std::string>& Codes) {
    if (RepEtatAvant.empty()) {
      RepEtatAvant = ParametrageCommun().RepEtat;
      ParametrageCommun().RepEtat = Chemin("etats");
    }
    const std::string base = ParametrageCommun().RepEtat + "/" + CheminPage;
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    std::ofstream(base + ".VRE", std::ios::binary) << "VRE";
    std::string index;
    for (const std::string& c : Codes) index += "TCRUBRIQUE=" + c + "\r\n";
    std::ofstream(base + ".idx", std::ios::binary) << index;
  }

private:
  TEnregDossier Avant;
  std::string RepEtatAvant;
};

}  // namespace kel::test_cet
