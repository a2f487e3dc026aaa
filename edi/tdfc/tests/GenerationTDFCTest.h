// A tax-package run on a dossier of an installed firm (exercise 2024) with the delivered booklet base: rows
// of the zone mapping, layouts of the forms year 2025 written for the test, rows of the zone-values table.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "edi/tests/OutilsEDITest.h"
#include "structures/U_BaseLivree.h"

namespace kel {

class TRunTDFCTest : public TDossierOuvertTest {
protected:
  TRunTDFCTest() {
    test::OuvrirBaseLivreeEDI(FPlaq, "DB_C_PLAQVR", Chemin("prog/Base"), Chemin("commun/C_PLAQVR.MDB"));
    G.Millesime = 2025;
    G.RepertoireEtats = Chemin("etats");
    TGenerationTDFC::CreerTableValeursEDI();
  }
  // The engine opens the booklet data module on its first grouping: it is freed with the test.
  ~TRunTDFCTest() override {
    LibererDataModuleBDDPlaq();
    FPlaq.Close();
  }

  // The generation messages, each "E " (an error) or "A " (a warning), then zone, value and text joined by "|".
  std::vector<std::string> MessagesGeneration() const {
    std::vector<std::string> r;
    for (const auto& m : G.ListeErreursEDI)
      r.push_back(std::string(m->TypeMessageEDI == tmErreur ? "E " : "A ") + m->CodeZone + "|" + m->Valeur + "|" +
                  m->LibelleErreur1);
    return r;
  }
  // Rows of the zone mapping of a year: state, zone, grouping, nature, parameters.
  static void Zones(int Annee, std::initializer_list<std::array<const char*, 5>> Lignes_) {
    for (const auto& z : Lignes_)
      Sql(Format("INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, PT_NATURE, PT_PARAM, "
                 "PT_CONTROLE, PT_SUITE) VALUES (%d, '%s', '%s', '%s', '%s', '%s', '', '')",
                 Annee, z[0], z[1], z[2], z[3], z[4]),
          "DB_C_PLAQVR");
  }
  // A layout of the forms year: its calculations (code, rule) and its data fields (code, custom format).
  void Layout(const std::string& Nom, std::initializer_list<std::pair<const char*, const char*>> Calculs,
              std::initializer_list<std::pair<const char*, const char*>> Rubriques = {}) {
    std::filesystem::create_directories(Chemin("etats/2025"));
    test::EcrireLayoutEDI(Chemin("etats/2025/" + Nom + "-1.VRE"), Nom, 600, Calculs, Rubriques);
  }
  static void Valeur(const std::string& Cle, const std::string& Formule, double N, double N1 = 0,
                     const std::string& Texte = "") {
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        Format("INSERT INTO TMP_EDI_TDFC (REG_CODE, FORMULE, TEXTE, N, [N-1]) VALUES (\"%s\", \"%s\", "
                               "\"%s\", %s, %s)",
                               Cle, Formule, Texte, KELValSQL::Double(N), KELValSQL::Double(N1)));
  }
  // A transmitted entry: form code, state code, label, layouts, repeat kind, index range.
  static std::pair<std::string, TRensEtat> Etat(const char* TDFC, const char* Code, const char* Libelle, const char* Vre,
                                                char Repetition, int32_t Min, int32_t Max) {
    TRensEtat e;
    e.TDFC = TDFC;
    e.CodeEtat = Code;
    e.LibelleEtat = Libelle;
    e.Vre = Vre;
    e.TypeRepForm = Repetition;
    e.IndiceMin = Min;
    e.IndiceMax = Max;
    return {Code, e};
  }
  std::vector<std::string> Cles() const {
    std::vector<std::string> r;
    for (const auto& [cle, z] : G.ListeRegGen) r.push_back(cle + "|" + z.RegCode + "|" + z.Nature);
    return r;
  }

  TKELDataBase FPlaq;
  TGenerationTDFC G;
};

}  // namespace kel
