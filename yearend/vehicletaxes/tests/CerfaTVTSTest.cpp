// The axle-tax form values of one year in TE_CERFA, from goods-vehicle rows put in TMP_TVTS: the lists, their
// pages of fifteen rows and amounts carried forward, the weight classes, the vehicles left out, the blanked rows of
// the last page, a second fill over a first one, and a year without goods vehicles.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/vehicletaxes/CalculTVTS.h"
#include "yearend/vehicletaxes/CerfaTVTS.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel {
namespace {

using namespace test_tvts;

class CerfaTVTS : public TDossierTVTS {
protected:
  void SetUp() override {
    TDossierTVTS::SetUp();
    if (!Ouvert()) return;
    Tarif(2024);
    CalculerTVTS(CalculerPeriodesTVTS(D(1, 1, 2024), D(31, 12, 2024)));
  }
  struct TLigne {
    std::string Immat, Genre = "I";
    double Poids = 20, Montant = 100;
    int Kms = 0;
    bool Exonere = false, Rail = false;
  };
  static void Ligne(const TLigne& L) {
    const KELValSQL& v = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL(
        DataModuleBDDCommun().DatabaseTEMP(),
        "INSERT INTO TMP_TVTS (TMP_TVTS_IMMAT, TMP_TVTS_GENRE, TMP_TVTS_POIDS, TMP_TVTS_MONTANT_TOTAL, TMP_TVTS_KMS, "
        "TMP_TVTS_DEB, TMP_TVTS_FIN, TMP_TVTS_MARCHANDISE, TMP_TVTS_EXONERE, TMP_TVTS_RAIL_ROUTE, TMP_TVTS_SAL, "
        "TMP_TVTS_PROP_AFF_ENT) VALUES (" +
            v.Texte(L.Immat) + ", " + v.Texte(L.Genre) + ", " + v.Reel(L.Poids) + ", " + v.Reel(L.Montant) + ", " +
            std::to_string(L.Kms) + ", " + v.LaDate(D(1, 1, 2024)) + ", " + v.LaDate(D(31, 12, 2024)) + ", " +
            v.Booleen(true) + ", " + v.Booleen(L.Exonere) + ", " + v.Booleen(L.Rail) + ", " + v.Booleen(false) + ", 1)");
  }
  // The text of a code, empty when the row is absent.
  static std::optional<std::string> Txt(const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TE_TXT FROM TE_CERFA WHERE TE_CODE = " + KELValSQLJet::Instance().Texte(Code));
    if (q->Eof()) return std::nullopt;
    return q->FieldByName("TE_TXT").IsNull() ? std::string() : q->FieldByName("TE_TXT").AsString();
  }
  static double Val(const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TE_VAL FROM TE_CERFA WHERE TE_CODE = " + KELValSQLJet::Instance().Texte(Code));
    EXPECT_FALSE(q->Eof()) << Code;
    return q->Eof() || q->FieldByName("TE_VAL").IsNull() ? -1 : q->FieldByName("TE_VAL").AsFloat();
  }
  // The numbered rows: codes that begin with a digit.
  static int NumerotTees() {
    int n = 0;
    for (const std::string& c : LignesRequete("SELECT TE_CODE FROM TE_CERFA", "DB_D_REVISION"))
      if (!c.empty() && c[0] >= '1' && c[0] <= '9') ++n;
    return n;
  }
};

TEST_P(CerfaTVTS, PagesReportsEtClassesDePoids) {
  ASSERT_TRUE(Ouvert());
  for (int i = 1; i <= 16; ++i) Ligne({Format("A%02d", i), "I", i == 16 ? 26.9 : 20});
  Ligne({"B27", "I", 27, 500, 0, false, true});
  Ligne({"C-KMS", "I", 20, 900, 1000});  // employee's kilometres with a nil coefficient: left out
  Ligne({"E1", "II", 40, 0, 0, true});
  Ligne({"X1", "IV", 40, 700});  // a kind of no list
  Ligne({"R1", "III", 16, 300});
  const TPagesCerfaTE p = RemplirCerfaTE(D(1, 1, 2024));
  EXPECT_EQ(p.NbPagesTeI, 2);
  EXPECT_EQ(p.NbPagesTeII, 0);
  EXPECT_EQ(p.NbPagesTeIII, 1);
  EXPECT_EQ(p.NbPagesTeExo, 1);
  EXPECT_EQ(p.MontantTotal, C(2400));
  EXPECT_EQ(Txt("1_TEMI_IMM"), "A01");
  EXPECT_EQ(Txt("16_TEMI_IMM"), "A16");
  EXPECT_EQ(Txt("17_TEMI_IMM"), "B27");
  EXPECT_EQ(Val("17_TEMI_RRR"), 75);
  EXPECT_EQ(Txt("18_TEMI_IMM"), "");
  EXPECT_EQ(Txt("30_TEMI_MTA"), "");
  EXPECT_FALSE(Txt("31_TEMI_IMM"));
  // Page 2 carries page 1 forward; 26.9 t is under 27 t.
  EXPECT_EQ(Val("1_TEMI_INF_TOTP"), 1500);
  EXPECT_EQ(Val("1_TEMI_INF_TOTR"), 0);
  EXPECT_EQ(Val("2_TEMI_INF_TOTP"), 100);
  EXPECT_EQ(Val("2_TEMI_INF_TOTR"), 1500);
  EXPECT_EQ(Val("2_TEMI_INF_TOTG"), 1600);
  EXPECT_EQ(Val("2_TEMI_SUP_TOTP"), 500);
  EXPECT_EQ(Txt("2_TEMI_SUP_NBRR"), "1");
  EXPECT_EQ(Txt("TEMI_INF_NBVEH"), "16");
  EXPECT_EQ(Txt("TEMI_SUP_NBVEH"), "1");
  EXPECT_EQ(Val("TEMI_SUP_TOTG"), 500);
  EXPECT_EQ(Txt("TERQ_NBVEH"), "1");
  EXPECT_EQ(Val("1_TERQ_TOTP"), 300);
  EXPECT_EQ(Val("TE_TOT_GEN"), 2400);
  // The exempt vehicle is in its own list only.
  EXPECT_EQ(Txt("1_TEEXO_IMM"), "E1");
  EXPECT_EQ(Txt("1_TEEXO_NBVEH"), "1");
  EXPECT_EQ(Val("1_TEEXO_DUR"), 366);
  EXPECT_EQ(Txt("2_TEEXO_IMM"), "");
  EXPECT_EQ(Txt("TEEN_INF_NBVEH"), "0");
  for (int n = 1; n <= 30; ++n) EXPECT_NE(Txt(Format("%d_TEMI_IMM", n)), "C-KMS");

  // A second fill with one vehicle leaves no row of the first.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS WHERE TMP_TVTS_IMMAT <> \"A01\"");
  const TPagesCerfaTE q = RemplirCerfaTE(D(1, 1, 2024));
  EXPECT_EQ(q.NbPagesTeI, 1);
  EXPECT_FALSE(Txt("16_TEMI_IMM"));
  EXPECT_FALSE(Txt("2_TEMI_INF_TOTR"));
  EXPECT_FALSE(Txt("1_TEEXO_IMM"));
  EXPECT_EQ(Txt("TEMI_SUP_NBVEH"), "0");
  EXPECT_EQ(Val("TE_TOT_GEN"), 100);
  EXPECT_EQ(NumerotTees(), 15 * 18 + 5 * 2);
}

TEST_P(CerfaTVTS, AnneeSansVehiculeDeMarchandises) {
  ASSERT_TRUE(Ouvert());
  // A first fill of ten exempt vehicles: the codes of row 9 sort after "999..." on a binary collation and
  // must go as well.
  for (int i = 1; i <= 10; ++i) Ligne({Format("E%02d", i), "I", 20, 0, 0, true});
  RemplirCerfaTE(D(1, 1, 2024));
  ASSERT_EQ(Txt("9_TEEXO_IMM"), "E09");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
  const TPagesCerfaTE p = RemplirCerfaTE(D(1, 1, 2024));
  EXPECT_EQ(p.NbPagesTeI + p.NbPagesTeII + p.NbPagesTeIII + p.NbPagesTeExo, 0);
  EXPECT_EQ(NumerotTees(), 0);
  EXPECT_FALSE(Txt("9_TEEXO_IMM"));
  for (const char* c : {"TEMI_INF_NBVEH", "TEMI_SUP_NBRR", "TEEN_SUP_NBVEH", "TERQ_NBVEH"}) EXPECT_EQ(Txt(c), "0") << c;
  EXPECT_EQ(Val("TE_TOT_GEN"), 0);
}

// The codes of a page's fields once loaded: the rows of page k numbered 15(k-1)+1 to 15k within their model, the
// page subtotals by page, the totals kept on the last page of their list only, other codes left alone.
TEST(CerfaTVTSPages, CodesDesChampsParPage) {
  TPagesCerfaTVTS p;
  p.NbPagesCO2 = 2;
  p.NbPagesCO2Exo = 1;
  p.NbPagesAir = 2;
  p.NbPagesAirExo = 1;
  struct TCas {
    const char* Code;
    int32_t Document;
    std::optional<std::string> Attendu;
  };
  for (const TCas& c : {TCas{"#01_TVDYC_IMM", 0, "1_TVDYC_IMM"}, TCas{"#01_TVDYC_IMM", 1, "16_TVDYC_IMM"},
                        TCas{"#15_TVDYC_IMM", 1, "30_TVDYC_IMM"}, TCas{"#01_STVDYC_TOTSP", 1, "2_STVDYC_TOTSP"},
                        TCas{"#03_TVNDYC_IMM", 2, "3_TVNDYC_IMM"}, TCas{"#02_TVEPA_IMM", 4, "17_TVEPA_IMM"},
                        TCas{"#01_STVEPA_TOTSP", 4, "2_STVEPA_TOTSP"}, TCas{"#01_AUTRE", 1, "#01_AUTRE"},
                        TCas{"TV_SS_RS", 1, "TV_SS_RS"}, TCas{"TV_TOT_GEN_DYC", 0, std::nullopt},
                        TCas{"TV_TOT_GEN_DYC", 1, "TV_TOT_GEN_DYC"}, TCas{"TV_TOT_SAL_EPA", 3, std::nullopt},
                        TCas{"TV_TOT_SAL_EPA", 4, "TV_TOT_SAL_EPA"}}) {
    SCOPED_TRACE(std::string(c.Code) + " " + std::to_string(c.Document));
    EXPECT_EQ(CodeChampCerfaTVTS(c.Code, c.Document, p), c.Attendu);
  }
  TPagesCerfaTE e;
  e.NbPagesTeI = 1;
  e.NbPagesTeII = 2;
  e.NbPagesTeExo = 2;
  for (const TCas& c : {TCas{"#01_TEMI_IMM", 0, "#01_TEMI_IMM"}, TCas{"#01_TEMI_IMM", 1, "1_TEMI_IMM"},
                        TCas{"#01_TEEN_IMM", 3, "16_TEEN_IMM"}, TCas{"#01_TEEN_INF_TOTR", 3, "2_TEEN_INF_TOTR"},
                        TCas{"#02_TEEXO_IMM", 5, "17_TEEXO_IMM"}, TCas{"TV_TOT_LI3", 2, std::nullopt},
                        TCas{"TV_TOT_LI3", 3, "TV_TOT_LI3"}, TCas{"TV_TOT_LI10", 4, std::nullopt},
                        TCas{"TV_TOT_LI10", 5, "TV_TOT_LI10"}}) {
    SCOPED_TRACE(std::string(c.Code) + " " + std::to_string(c.Document));
    EXPECT_EQ(CodeChampCerfaTE(c.Code, c.Document, e), c.Attendu);
  }
  // The documents: each model as many times as its list has pages, the axle-tax form's first page once.
  const std::vector<TDocumentCerfa> d = DocumentsCerfaTE(e, "/etats");
  ASSERT_EQ(d.size(), 6u);
  EXPECT_EQ(d[0].Texte, "/etats\\TE1-1.vre;DB_D_REVISION;TE_CERFA");
  EXPECT_EQ(d[0].Libelle, "TE (P1)");
  EXPECT_EQ(d[3].Libelle, "TE-II (P2)");
  EXPECT_EQ(d[5].Modele, "TE5-1");
  const std::vector<TDocumentCerfa> t = DocumentsCerfaTVTS(p, "/etats");
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[1].Libelle, "TVS-Co2. (P2)");
  EXPECT_EQ(t[5].Libelle, "TVS-Air Exo. (P1)");
}

// The header rows: created empty once, what the user entered kept by a second run.
TEST_P(CerfaTVTS, LignesDEnteteDesFormulaires) {
  ASSERT_TRUE(Ouvert());
  EcrireCerfaTE("TE_SIGN", "Le gérant", Currency());
  CreerEntetesCerfa(true);
  CreerEntetesCerfa(true);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TE_CERFA WHERE TE_CODE IN ('TE_SS_RS', 'TE_EMAIL', 'TE_SIGN')", "DB_D_REVISION"),
            std::vector<std::string>{"3"});
  EXPECT_EQ(LignesRequete("SELECT TE_TXT FROM TE_CERFA WHERE TE_CODE = 'TE_SIGN'", "DB_D_REVISION"),
            std::vector<std::string>{"Le gérant"});
  CreerEntetesCerfa(false);
  EXPECT_EQ(LignesRequete("SELECT TVTS_TXT FROM TVTS_CERFA WHERE TVTS_CODE = 'TV_FAIT_A'", "DB_D_REVISION"),
            std::vector<std::string>{""});
}

KEL_INSTANCIER_MAGASINS(CerfaTVTS);

// ---- The passenger-vehicle form ----

class CerfaTourismeTVTS : public CerfaTVTS {
protected:
  struct TTourisme {
    std::string Immat;
    double TarifCO2 = 1000, MontantCO2 = 1000;
    std::optional<double> TarifAir = 100;
    double MontantAir = 100;
    bool Salarie = false, Exonere = false;
    int Motif = 0;
  };
  static void Tourisme(const TTourisme& T) {
    const KELValSQL& v = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL(
        DataModuleBDDCommun().DatabaseTEMP(),
        "INSERT INTO TMP_TVTS (TMP_TVTS_IMMAT, TMP_TVTS_TARIF, TMP_TVTS_TARIF_JOUR_CO2, TMP_TVTS_TARIFAIR, "
        "TMP_TVTS_TARIF_AIR_TOTAL, TMP_TVTS_KMS, TMP_TVTS_DEB, TMP_TVTS_FIN, TMP_TVTS_MARCHANDISE, TMP_TVTS_EXONERE, "
        "TMP_TVTS_SAL, TMP_TVTS_MOTIF_EXONERATION, TMP_TVTS_CLASSE) VALUES (" +
            v.Texte(T.Immat) + ", " + v.Reel(T.TarifCO2) + ", " + v.Reel(T.MontantCO2) + ", " +
            (T.TarifAir ? v.Reel(*T.TarifAir) : std::string("NULL")) + ", " + v.Reel(T.MontantAir) + ", 0, " +
            v.LaDate(D(1, 1, 2025)) + ", " + v.LaDate(D(31, 12, 2025)) + ", " + v.Booleen(false) + ", " +
            v.Booleen(T.Exonere) + ", " + v.Booleen(T.Salarie) + ", " + std::to_string(T.Motif) + ", \"E\")");
  }
  static std::optional<std::string> TxtV(const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TVTS_TXT FROM TVTS_CERFA WHERE TVTS_CODE = " + KELValSQLJet::Instance().Texte(Code));
    if (q->Eof()) return std::nullopt;
    return q->FieldByName("TVTS_TXT").IsNull() ? std::string() : q->FieldByName("TVTS_TXT").AsString();
  }
  static double ValV(const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TVTS_VAL FROM TVTS_CERFA WHERE TVTS_CODE = " + KELValSQLJet::Instance().Texte(Code));
    EXPECT_FALSE(q->Eof()) << Code;
    return q->Eof() || q->FieldByName("TVTS_VAL").IsNull() ? -1 : q->FieldByName("TVTS_VAL").AsFloat();
  }
};

TEST_P(CerfaTourismeTVTS, ListesEtAbattementDesSalaries) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO MOTIF_EXONERATION_TOURISME (MET_ID, MET_LIBELLE) VALUES (3, \" Handicap \")");
  // Employees' CO2 12 000 and pollutants 5 000: the allowance covers the CO2, leaves 3 000 for the pollutants.
  Tourisme({"S1", 12000, 12000, 5000, 5000, true});
  Tourisme({"T1", 900, 900, 0, 0});  // a nil pollutant tariff: a taxed row from 2025
  Tourisme({"T2", 500, 500, std::nullopt, 0});  // no pollutant tariff at all: untaxed
  Tourisme({"X1", 800, 800, 80, 80, false, true, 3});
  const TPagesCerfaTVTS p = RemplirCerfaTVTS(D(1, 1, 2025));
  EXPECT_EQ(TxtV("TVTS_NBDYC"), "3");
  EXPECT_EQ(TxtV("TVTS_NBNDYC"), "1");
  EXPECT_EQ(TxtV("TVTS_NBEPA"), "2");
  EXPECT_EQ(TxtV("TVTS_NBNEPA"), "2");
  EXPECT_EQ(TxtV("1_TVEPA_IMM"), "S1");
  EXPECT_EQ(TxtV("2_TVEPA_IMM"), "T1");
  EXPECT_EQ(ValV("2_TVEPA_COL_D"), 0);
  EXPECT_EQ(TxtV("1_TVNEPA_IMM"), "T2");
  EXPECT_EQ(TxtV("2_TVNEPA_IMM"), "X1");
  EXPECT_EQ(TxtV("2_TVNEPA_EXO"), "Handicap");
  EXPECT_EQ(TxtV("1_TVNDYC_IMM"), "X1");
  EXPECT_EQ(TxtV("1_TVNDYC_EXO"), "Handicap");
  EXPECT_EQ(TxtV("1_TVDYC_CAT"), std::nullopt);  // an item of the pollutant lists only
  EXPECT_EQ(TxtV("1_TVEPA_CAT"), "E");
  EXPECT_EQ(TxtV("4_TVDYC_IMM"), "");
  EXPECT_EQ(ValV("1_STVDYC_TOTSP"), 12000);
  EXPECT_EQ(ValV("1_STVDYC_TOTEP"), 1400);
  EXPECT_EQ(ValV("1_STVDYC_TOTER"), 0);
  EXPECT_EQ(ValV("TV_TOT_SAL_DYC"), 0);
  EXPECT_EQ(ValV("TV_TOT_ABT_DYC"), 3000);
  EXPECT_EQ(ValV("TV_TOT_GEN_DYC"), 1400);
  EXPECT_EQ(ValV("TV_TOT_SAL_EPA"), 2000);
  EXPECT_EQ(ValV("TV_TOT_ABT_EPA"), 0);
  EXPECT_EQ(ValV("TV_TOT_GEN_EPA"), 2000);
  EXPECT_EQ(p.TotalCO2, C(1400));

  // Before 2025 the nil pollutant tariff is untaxed.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "UPDATE TMP_TVTS SET TMP_TVTS_DEB = DATESERIAL(2024, 1, 1), TMP_TVTS_FIN = DATESERIAL(2024, 12, 31)");
  RemplirCerfaTVTS(D(1, 1, 2024));
  EXPECT_EQ(TxtV("TVTS_NBEPA"), "1");
  EXPECT_EQ(TxtV("1_TVNEPA_IMM"), "T1");
}

TEST_P(CerfaTourismeTVTS, PagesPleinesEtAnneeVide) {
  ASSERT_TRUE(Ouvert());
  for (int i = 1; i <= 30; ++i) Tourisme({Format("V%02d", i), 100, 100, 10, 10, i <= 15});
  TPagesCerfaTVTS p = RemplirCerfaTVTS(D(1, 1, 2025));
  EXPECT_EQ(p.NbPagesCO2, 2);
  EXPECT_EQ(ValV("2_STVDYC_TOTSR"), 1500);
  EXPECT_EQ(ValV("2_STVDYC_TOTSP"), 0);
  EXPECT_EQ(ValV("2_STVDYC_TOTEP"), 1500);
  EXPECT_EQ(ValV("2_STVDYC_TOTEG"), 1500);
  EXPECT_FALSE(TxtV("3_STVDYC_TOTSP"));
  EXPECT_FALSE(TxtV("31_TVDYC_IMM"));
  // No passenger vehicle: one blank page a list, counts "0", totals 0, nothing left of the first fill.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
  p = RemplirCerfaTVTS(D(1, 1, 2025));
  EXPECT_EQ(p.NbPagesCO2 + p.NbPagesCO2Exo + p.NbPagesAir + p.NbPagesAirExo, 4);
  EXPECT_EQ(TxtV("TVTS_NBDYC"), "0");
  EXPECT_EQ(TxtV("15_TVNEPA_IMM"), "");
  EXPECT_FALSE(TxtV("16_TVDYC_IMM"));
  EXPECT_FALSE(TxtV("2_STVDYC_TOTSP"));
  EXPECT_EQ(ValV("1_STVEPA_TOTEG"), 0);
  EXPECT_EQ(ValV("TV_TOT_GEN_DYC"), 0);
  EXPECT_EQ(ValV("TV_TOT_ABT_DYC"), 15000);
}

KEL_INSTANCIER_MAGASINS(CerfaTourismeTVTS);

}  // namespace
}  // namespace kel
