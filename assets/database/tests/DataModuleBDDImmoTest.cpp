// The fixed-asset data module on a real dossier (firm "1", dossier "D1", accounts of eight characters) opened as
// the batch run opens it, on each store of the program: the tables and the settings' row, the selection bounds
// following posts and deletes, the cascade of an asset's delete, and the disposal accounts of the 2025 chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

class TModuleImmo : public TDossierOuvertMagasinTest {
protected:
  TModuleImmo() : TDossierOuvertMagasinTest({aCompta, aImmo}) {
    if (!Ouvert()) return;
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.Post();
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  }
  ~TModuleImmo() override {
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.PR_CODE = FPlan;
  }
  static TDataModuleBDDImmo& Immo() { return DataModuleBDDImmo(); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_D_IMMO"); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_IMMO", Requete); }

  // An asset posted through the module's table.
  static void Poster(const std::string& Numero, const std::string& Compte, TDateTime Date) {
    TKELTable& t = *Immo().TableIMMOBILISATIONS();
    KELBdd::AjouterEnreg(t);
    t.FieldByName("IM_NUM").SetAsString(Numero);
    t.FieldByName("IM_NPCI").SetAsString(Compte);
    t.FieldByName("IM_DATE").SetAsDateTime(Date);
    KELBdd::ValiderEnreg(t);
  }
  static void Supprimer(const std::string& Numero) {
    TKELTable& t = *Immo().TableIMMOBILISATIONS();
    ASSERT_TRUE(t.FindKey({Variant(Numero)})) << Numero;
    t.Delete();
  }
  // Opens the dossier's fixed assets again, as the next dossier opening does.
  static void Rouvrir() {
    Immo().FermerDossier();
    ASSERT_TRUE(Immo().OuvrirDossier(false));
  }

  std::string FPlan;
};

TEST_P(TModuleImmo, OuvertureTablesEtParametres) {
  TDataModuleBDDImmo& m = Immo();
  ASSERT_TRUE(m.DatabaseD_IMMO().Connected());
  for (TKELTable* t : {m.TableIMMOBILISATIONS(), m.TableCESSIONS(), m.TableIMMO_MANUELLES(), m.TableIMMO_MANUELLES_FIS(),
                       m.TableARCHIVAGE_IMMO(), m.TablePARAMS(), m.TablePLAFOND_VEH_PART(), m.TableSECTION(),
                       m.TableREGROUPEMENT_IMMO()})
    EXPECT_TRUE(t->Active()) << t->TableName();
  // An empty base gets the settings' single row, once, and empty bounds.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAMS"), std::vector<std::string>{"1"});
  Rouvrir();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAMS"), std::vector<std::string>{"1"});
  const TMasquesImmo& b = m.MasquesImmo();
  for (const std::string* s : {&b.NumMin, &b.NumMax, &b.NpciMin, &b.NpciMax, &b.DateMin, &b.DateMax})
    EXPECT_EQ(*s, "");
  EXPECT_EQ(m.NBImmo(), 0);
  // Generic grids show the number, label, account and structure only.
  EXPECT_TRUE(m.TableIMMOBILISATIONS()->FieldByName("IM_NUM").Visible());
  EXPECT_EQ(m.TableIMMOBILISATIONS()->FieldByName("IM_LIB").DisplayLabel(), "Libellé");
  EXPECT_FALSE(m.TableIMMOBILISATIONS()->FieldByName("IM_VAL").Visible());
  // The class-2 accounts of the accounting database, in their memory copy.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('21540000', 'Matériel')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('60640000', 'Fournitures')");
  Rouvrir();
  TMemTable& comptes = m.kbmMemTableCOMPTE_IMMO();
  EXPECT_TRUE(comptes.FindKey({Variant(std::string("21540000"))}));
  EXPECT_FALSE(comptes.FindKey({Variant(std::string("60640000"))}));
  EXPECT_EQ(comptes.FieldByName("CPT_CODE").DisplayLabel(), "Numéro");
}

TEST_P(TModuleImmo, SansDossierOuvert) {
  FermerDossierGeneral({aCompta, aImmo}, false);
  EXPECT_THROW(
      {
        try {
          DataModuleBDDImmo().OuvrirDossier(false);
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "Dossier de comptabilité non ouvert !");
          throw;
        }
      },
      EGestion);
}

TEST_P(TModuleImmo, BornesSuiventLesEnregistrements) {
  TDataModuleBDDImmo& m = Immo();
  Poster("C40300", "21540000", EncodeDate(2024, 3, 15));
  Poster("C40500", "21830000", EncodeDate(2024, 5, 2));
  Poster("C40400", "21820000", EncodeDate(2024, 4, 1));
  m.ChargementMasque();
  EXPECT_EQ(m.MasquesImmo().NumMin, "C40300");
  EXPECT_EQ(m.MasquesImmo().NumMax, "C40500");
  EXPECT_EQ(m.MasquesImmo().NpciMax, "21830000");
  EXPECT_EQ(m.MasquesImmo().DateMin, "15/03/2024");
  EXPECT_EQ(m.MasquesImmo().DateMax, "02/05/2024");
  // Below every other number: NumMin alone moves.
  Poster("B90100", "21540000", EncodeDate(2019, 1, 10));
  EXPECT_EQ(m.MasquesImmo().NumMin, "B90100");
  EXPECT_EQ(m.MasquesImmo().NumMax, "C40500");
  EXPECT_EQ(m.MasquesImmo().DateMin, "15/03/2024");
  // A number in the middle leaves the bounds; the highest one reloads them.
  Supprimer("C40400");
  EXPECT_FALSE(m.RechargerMasque());
  EXPECT_EQ(m.MasquesImmo().NumMax, "C40500");
  Supprimer("C40500");
  EXPECT_EQ(m.MasquesImmo().NumMax, "C40300");
  EXPECT_EQ(m.MasquesImmo().DateMin, "10/01/2019");
  EXPECT_EQ(m.NBImmo(), 2);
  // A window that replaced the handlers gives them back.
  m.TableIMMOBILISATIONS()->AfterPost = nullptr;
  m.BrancherEvenementImmo();
  Poster("D00100", "21540000", EncodeDate(2030, 1, 1));
  EXPECT_EQ(m.MasquesImmo().NumMax, "D00100");
}

TEST_P(TModuleImmo, SuppressionEmporteSortiesPlansEtHistorique) {
  for (const char* num : {"A1", "A2"}) {
    Sql(std::string("INSERT INTO IMMOBILISATIONS (IM_NUM) VALUES ('") + num + "')");
    Sql(std::string("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_TYPE_CESSION) VALUES ('") + num + "', 'Q', 'V')");
    Sql(std::string("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT) VALUES ('") + num + "', 2024, 100)");
    Sql(std::string("INSERT INTO IMMO_MANUELLES_FIS (IM_NUM, IMM_AN, IMM_DOT) VALUES ('") + num + "', 2024, 100)");
    Sql(std::string("INSERT INTO ARCHIVAGE_IMMO (IM_NUM, AI_DATE) VALUES ('") + num + "', '2023-12-31')");
  }
  Immo().Rafraichir();
  EXPECT_EQ(Immo().NBManuelle(), 2);
  Supprimer("A1");
  for (const char* table : {"IMMOBILISATIONS", "CESSION", "IMMO_MANUELLES", "IMMO_MANUELLES_FIS", "ARCHIVAGE_IMMO"})
    EXPECT_EQ(Lignes(std::string("SELECT IM_NUM FROM ") + table), std::vector<std::string>{"A2"}) << table;
}

// The disposal accounts follow the 2025 chart from an exercise starting on 01/01/2025, once, by their leading root.
TEST_P(TModuleImmo, ComptesDeSortieDuPlan2025) {
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  const struct {
    const char* Plan;
    TDateTime Debut;
    const char *CI, *CC, *CF;
    const char* Attendu;
  } cas[] = {
      {"BIC", EncodeDate(2025, 1, 1), "675100", "6752", "6756", "65710000|65720000|66710000"},
      {"ASS", EncodeDate(2025, 1, 1), "675", "", "6756000", "65200000||66710000"},
      // Already on the new roots: nothing changes (the spacing of what is stored included).
      {"BIC", EncodeDate(2025, 1, 1), "657100", "657200", "6671", "657100|657200|6671"},
      // An exercise that started before keeps its accounts.
      {"BIC", EncodeDate(2024, 12, 31), "675100", "6752", "6756", "675100|6752|6756"},
  };
  for (const auto& c : cas) {
    d.PR_CODE = c.Plan;
    d.DOS_DEB_EX0 = c.Debut;
    Sql(std::string("UPDATE PARAMS SET PA_CI = '") + c.CI + "', PA_CC = '" + c.CC + "', PA_CF = '" + c.CF + "'");
    Rouvrir();
    EXPECT_EQ(Lignes("SELECT PA_CI, PA_CC, PA_CF FROM PARAMS"), std::vector<std::string>{c.Attendu}) << c.Plan << c.CI;
    // A second opening finds the roots in place.
    Rouvrir();
    EXPECT_EQ(Lignes("SELECT PA_CI, PA_CC, PA_CF FROM PARAMS"), std::vector<std::string>{c.Attendu}) << c.Plan << c.CI;
  }
  EXPECT_EQ(Immo().TablePARAMS()->FieldByName("PA_CI").AsString(), "675100");
}

KEL_INSTANCIER_MAGASINS(TModuleImmo);

}  // namespace
}  // namespace kel
