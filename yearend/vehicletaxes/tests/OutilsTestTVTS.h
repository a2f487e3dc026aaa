// The fixture of the vehicle-tax tests: a real dossier (exercise 2024 in euros, revision journal "OD", accounts of
// eight characters) whose revision date the case sets, a tariff row of recognisable amounts (scale 1: n for band n,
// scale 2: the percentages 0, 50, 75, 100, 100, scale 3: 100 × n, scale 4: 10 × n petrol and 20 × n diesel,
// scale 5: 1000 + n and 2000 + n with suspension), and vehicles written straight into TVTS.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"

namespace kel::test_tvts {

inline TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
inline Currency C(double M) { return Currency::DepuisDouble(M); }

// The amounts of the tariff row described above.
inline std::map<std::string, double> MontantsTarif() {
  std::map<std::string, double> m;
  for (int n = 1; n <= 8; ++n) m[Format("TARIF_BAR1_%d", n)] = n;
  const double pct[5] = {0, 50, 75, 100, 100};
  for (int n = 1; n <= 5; ++n) m[Format("TARIF_BAR2_%d", n)] = pct[n - 1];
  for (int n = 1; n <= 5; ++n) m[Format("TARIF_BAR3_%d", n)] = 100 * n;
  for (int n = 1; n <= 5; ++n) {
    m[Format("TARIF_BAR4_%dE", n)] = 10 * n;
    m[Format("TARIF_BAR4_%dD", n)] = 20 * n;
  }
  for (int n = 1; n <= 13; ++n) {
    m[Format("TARIF_BAR5_%d", n)] = 1000 + n;
    m[Format("TARIF_BAR5_%dS", n)] = 2000 + n;
  }
  return m;
}

inline TTarifTVTS TarifMemoire(int Millesime = 2023) {
  TTarifTVTS t;
  t.Millesime = Millesime;
  for (const auto& [c, v] : MontantsTarif()) t.Montants[c] = C(v);
  return t;
}

// A vehicle of TVTS: the columns given, the others empty.
struct TVeh {
  std::map<std::string, std::string> Colonnes;  // column -> SQL literal
  TVeh& Texte(const std::string& C, const std::string& V) { Colonnes[C] = KELValSQLJet::Instance().Texte(V); return *this; }
  TVeh& Entier(const std::string& C, int V) { Colonnes[C] = std::to_string(V); return *this; }
  TVeh& Reel(const std::string& C, double V) { Colonnes[C] = KELValSQLJet::Instance().Reel(V); return *this; }
  TVeh& Bool(const std::string& C, bool V) { Colonnes[C] = KELValSQLJet::Instance().Booleen(V); return *this; }
  TVeh& Date(const std::string& C, TDateTime V) { Colonnes[C] = KELValSQLJet::Instance().LaDate(V); return *this; }
};

class TDossierTVTS : public TDossierOuvertMagasinTest {
protected:
  TDossierTVTS() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Revision(D(31, 12, 2024));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  ~TDossierTVTS() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void Revision(TDateTime Date, const std::string& Journal = "OD") {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Cab(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }

  // The tariff row of the vintage, with the amounts of MontantsTarif changed by Autres.
  static void Tarif(int Millesime, const std::map<std::string, double>& Autres = {}) {
    std::map<std::string, double> m = MontantsTarif();
    for (const auto& [c, v] : Autres) m[c] = v;
    std::string colonnes = "TARIF_MIL, TARIF_PER_DEB, TARIF_PER_FIN", valeurs = Format("%d, %d, %d", Millesime, Millesime, Millesime);
    for (const auto& [c, v] : m) {
      colonnes += ", " + c;
      valeurs += ", " + KELValSQLJet::Instance().Reel(v);
    }
    Cab("INSERT INTO PARAM_TARIF_TVTS (" + colonnes + ") VALUES (" + valeurs + ")");
  }

  static void Vehicule(const TVeh& V) {
    static int code = 0;
    std::string colonnes = "TVTS_CODE", valeurs = std::to_string(++code);
    std::map<std::string, std::string> c = V.Colonnes;
    for (const char* b : {"TVTS_BICARBURANT", "TVTS_SALARIE", "TVTS_COMMUNAUTAIRE", "TVTS_NONTVS", "TVTS_WLTP",
                          "TVTS_MARCHANDISE", "TVTS_EXONERE", "TVTS_SYS_SUSP_PNEU", "TVTS_RAIL_ROUTE",
                          "TVTS_EST_PERIODE_USAGE", "TVTS_SUPERETHANOL", "TVTS_AFF_DIR", "TVTS_NONPOL"})
      c.emplace(b, KELValSQLJet::Instance().Booleen(false));
    for (const auto& [k, v] : c) {
      colonnes += ", " + k;
      valeurs += ", " + v;
    }
    Rev("INSERT INTO TVTS (" + colonnes + ") VALUES (" + valeurs + ")");
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

}  // namespace kel::test_tvts
