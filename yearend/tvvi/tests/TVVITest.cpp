// The tax on the market value of buildings: the years of the declaration list and of the provision boxes, the
// prorated provision, then on each store the provision rows, the declaration row and the cells a regeneration
// clears, and the entry "ORI_RTVV".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/tvvi/TVVI.h"

namespace kel {
namespace {

TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency Mt(double V) { return Currency::DepuisDouble(V); }

TEST(AnneesTVVI, ListeDesDeclarationsEtBoitesDeProvision) {
  struct TCas {
    TDateTime Debut, Fin, Rev;
    std::vector<int> Declarations;
    int Selection;
    std::vector<int> Provisions;
  };
  for (const TCas& c : {
           // Before the first year: only 2023 is offered, nothing selected, and no provision box.
           TCas{D(1, 1, 2022), D(31, 12, 2022), D(31, 12, 2022), {2023}, 0, {}},
           TCas{D(1, 1, 2025), D(31, 12, 2025), D(31, 12, 2025), {2024, 2025, 2026}, 2025, {2025}},
           // An exercise across two years revised at its end: two boxes.
           TCas{D(1, 7, 2023), D(30, 6, 2024), D(30, 6, 2024), {2023, 2024, 2025}, 2024, {2023, 2024}},
           // Revised after an exercise ending in June: the year before the revision and the revision year.
           TCas{D(1, 7, 2023), D(30, 6, 2024), D(31, 3, 2025), {2023, 2024, 2025, 2026}, 2025, {2024, 2025}},
           // Revised after a calendar exercise: the revision year alone.
           TCas{D(1, 1, 2024), D(31, 12, 2024), D(31, 3, 2025), {2024, 2025, 2026}, 2025, {2025}},
           // A long exercise: the years between its ends, each once, and at most three boxes.
           TCas{D(1, 10, 2023), D(31, 3, 2026), D(31, 3, 2026), {2023, 2024, 2025, 2026, 2027}, 2026, {2023, 2024, 2025}},
       }) {
    const TAnneesDeclarationTVVI a = AnneesDeclarationTVVI(c.Debut, c.Fin, c.Rev);
    EXPECT_EQ(a.Annees, c.Declarations) << DateToStr(c.Rev);
    EXPECT_EQ(a.Selection, c.Selection) << DateToStr(c.Rev);
    EXPECT_EQ(AnneesProvisionTVVI(c.Debut, c.Fin, c.Rev), c.Provisions) << DateToStr(c.Rev);
  }
}

TEST(ProrataTVVI, ArrondiALEntier) {
  struct TCas {
    double Total;
    int Mois;
    double Prorata;
  };
  for (const TCas& c : {TCas{1000, 5, 417}, {1000, 6, 500}, {30, 1, 3}, {1000, 7, 583}, {-30, 1, -3}, {1000, 0, 0}, {1234.56, 12, 1235}})
    EXPECT_EQ(ProrataProvisionTVVI(Mt(c.Total), c.Mois), Mt(c.Prorata)) << c.Total << " " << c.Mois;
}

class TVVI : public TDossierOuvertMagasinTest {
protected:
  TVVI() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Avant = DataModuleBDDCommun().EnregDossier();
    for (const char* t : {"TVVI_CERFA", "TVVI_DECLARATION", "TVVI_PROVISION", "TVVI_PARAM"}) Rev(Format("DELETE FROM %s", t));
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM TVVI_PARAM");
  }
  void TearDown() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier() = Avant;
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static std::vector<std::string> LignesRev(const std::string& Sql) { return LignesRequete(Sql, "DB_D_REVISION"); }
  // The codes sorted here: the stores do not order "_" alike.
  static std::vector<std::string> Codes() {
    std::vector<std::string> c = LignesRev("SELECT TVVI_CODE FROM TVVI_CERFA");
    std::sort(c.begin(), c.end());
    return c;
  }
  static void Cellule(const std::string& Code, const std::string& Texte = "", double Valeur = 0) {
    Rev(Format("INSERT INTO TVVI_CERFA (TVVI_CODE, TVVI_TEXTE, TVVI_VALEUR) VALUES (\"%s\", \"%s\", %s)", Code.c_str(), Texte.c_str(),
               KELValSQL::Double(Valeur).c_str()));
  }
  TEnregDossier Avant;
};

// A year without row, a row as a regeneration leaves it, a total of 0 never saved, a side kept when none is
// chosen, a second save updating the same row.
TEST_P(TVVI, LignesDeProvision) {
  if (!Ouvert()) GTEST_SKIP();
  TProvisionTVVI p = ChargerProvisionTVVI(2024, 7);
  EXPECT_EQ(p.Total, Currency());
  EXPECT_EQ(p.Choix, -1);
  EXPECT_EQ(p.Mois, 7);
  EXPECT_FALSE(p.ChoixPossible());
  EXPECT_EQ(p.Prorata(), Currency());
  EnregistrerProvisionTVVI(p);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM TVVI_PROVISION"), std::vector<std::string>{"0"});

  Rev("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE) VALUES (2024, 1200)");
  p = ChargerProvisionTVVI(2024, 7);
  EXPECT_EQ(p.Total, Mt(1200));
  EXPECT_EQ(p.Mois, 0);
  EXPECT_EQ(p.Choix, 0);
  EXPECT_EQ(p.Prorata(), Currency());
  EXPECT_TRUE(p.ChoixPossible());

  p.Mois = 5;
  p.Choix = 1;
  EnregistrerProvisionTVVI(p);
  p.Mois = 6;
  p.Choix = -1;
  EnregistrerProvisionTVVI(p);
  EnregistrerProvisionTVVI({2025, Mt(30), 1, -1});
  EXPECT_EQ(LignesRev("SELECT TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX FROM TVVI_PROVISION ORDER BY TVVI_PROV_ANNEE"),
            (std::vector<std::string>{"2024|1200|6|1", "2025|30|1|-1"}));
  p = ChargerProvisionTVVI(2025, 12);
  EXPECT_EQ(p.Choix, -1);
  EXPECT_EQ(p.Prorata(), Mt(3));
}

// A regeneration with and without the commitment (the 22-character codes of section IV kept whole, the other
// years untouched), the generation date, the commitment kept, and the total read back after a preview.
TEST_P(TVVI, DeclarationEtRegeneration) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_FALSE(DeclarationGenereeTVVI(2024));
  EXPECT_EQ(DateGenerationTVVI(2024), "--/--/----");
  const std::vector<std::string> codes{"2024_TVVI_ANNEE", "2024_ID_SIREN", "2024_IDREP_NOM", "2024IM001_IM01_REF", "2024TR001_TR01_NOM",
                                       "2024EJ001_EJ01_REFIM19", "2024_COMMENT1", "2024_TOTAL_TAXE", "2025IM001_IM01_REF"};
  const auto remplir = [&] {
    Rev("DELETE FROM TVVI_CERFA");
    for (const std::string& c : codes) Cellule(c, "x", c == "2024_TOTAL_TAXE" ? 1500 : 0);
    Rev("DELETE FROM TVVI_PROVISION");
    Rev("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX) VALUES (2024, 900, 4, 1)");
    Rev("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX) VALUES (2025, 800, 3, 0)");
  };
  remplir();
  EXPECT_EQ(LignesRev("SELECT TVVI_CODE FROM TVVI_CERFA WHERE TVVI_CODE = \"2024EJ001_EJ01_REFIM19\""),
            std::vector<std::string>{"2024EJ001_EJ01_REFIM19"});
  EffacerDeclarationTVVI(2024, false);
  EXPECT_EQ(Codes(),
            (std::vector<std::string>{"2024_COMMENT1", "2024_IDREP_NOM", "2024_ID_SIREN", "2024_TOTAL_TAXE", "2024_TVVI_ANNEE", "2025IM001_IM01_REF"}));
  EXPECT_EQ(LignesRev("SELECT TVVI_PROV_ANNEE FROM TVVI_PROVISION"), std::vector<std::string>{"2025"});

  remplir();
  EffacerDeclarationTVVI(2024, true);
  EXPECT_EQ(Codes(),
            (std::vector<std::string>{"2024_IDREP_NOM", "2024_ID_SIREN", "2025IM001_IM01_REF"}));

  // After the preview: the total makes the row again without month count or side.
  Cellule("2024_TVVI_ANNEE", "2024");
  Cellule("2024_TOTAL_TAXE", "", 1500);
  ReporterTotalTaxeTVVI(2024);
  ReporterTotalTaxeTVVI(2025);
  EXPECT_EQ(LignesRev("SELECT TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX FROM TVVI_PROVISION ORDER BY TVVI_PROV_ANNEE"),
            (std::vector<std::string>{"2024|1500||", "2025|800|3|0"}));
  // A total of 0 leaves the stored one.
  Rev("UPDATE TVVI_CERFA SET TVVI_VALEUR = 0 WHERE TVVI_CODE = \"2024_TOTAL_TAXE\"");
  ReporterTotalTaxeTVVI(2024);
  EXPECT_EQ(ChargerProvisionTVVI(2024, 12).Total, Mt(1500));

  EXPECT_TRUE(DeclarationGenereeTVVI(2024));
  EXPECT_EQ(DateGenerationTVVI(2024), "");
  MarquerGenerationTVVI(2024, true);
  EXPECT_EQ(DateGenerationTVVI(2024), "15/05/2024");
  EXPECT_TRUE(EngagementTVVI(2024));
  EnregistrerEngagementTVVI(2024, false);
  MarquerGenerationTVVI(2024, false);
  EXPECT_FALSE(EngagementTVVI(2024));
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM TVVI_DECLARATION"), std::vector<std::string>{"1"});
  EXPECT_FALSE(EngagementTVVI(2023));
}

class TVVIEcriture : public TVVI {
protected:
  void SetUp() override {
    TVVI::SetUp();
    if (!Ouvert()) return;
    Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"OD\"");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"63510000", "48600000", "44860000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    // An exercise from July to June revised at its end: the boxes of 2023 and 2024.
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = D(1, 7, 2023);
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = D(30, 6, 2024);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D(30, 6, 2024)}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                         "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"ORI_RTVV\" ORDER BY LE_CODE");
  }
};

// The unattended run: an empty account refuses (the last one named), boxes without prorated amount or side
// give nothing, then one reversed entry of both sides, replaced by a second run.
TEST_P(TVVIEcriture, GenerationAutomatique) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO TVVI_PARAM (TVVI_PARAM_APAYER, TVVI_PARAM_CONST_AVANCE) VALUES (\"486\", \"4486\")");
  std::unique_ptr<TORIGenRetour> r = GenererEcritureTVVIAuto(false);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Le compte de charge n'est pas renseigné !"});
  Rev("DELETE FROM TVVI_PARAM");
  Rev("INSERT INTO TVVI_PARAM (TVVI_PARAM_CHARGE) VALUES (\"6351\")");
  r = GenererEcritureTVVIAuto(false);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Le compte de charge constaté d'avance n'est pas renseigné !"});
  Rev("UPDATE TVVI_PARAM SET TVVI_PARAM_APAYER = \"4486\", TVVI_PARAM_CONST_AVANCE = \"486\"");

  // A total with 0 months, and a prorated amount without side: nothing to book.
  Rev("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX) VALUES (2023, 1200, 0, 0)");
  Rev("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX) VALUES (2024, 1000, 6, -1)");
  r = GenererEcritureTVVIAuto(false);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});

  Rev("UPDATE TVVI_PROVISION SET TVVI_PROV_NB_MOIS = 6 WHERE TVVI_PROV_ANNEE = 2023");
  Rev("UPDATE TVVI_PROVISION SET TVVI_PROV_CHOIX = 1 WHERE TVVI_PROV_ANNEE = 2024");
  // A year outside the revision period is not booked.
  Rev("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX) VALUES (2025, 999, 12, 0)");
  for (int passe = 0; passe < 2; ++passe) {
    r = GenererEcritureTVVIAuto(false);
    EXPECT_TRUE(r->Generee) << passe;
  }
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT FROM ECRITURE WHERE ECR_REF = \"ORI_RTVV\""), std::vector<std::string>{"True"});
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"63510000|600|0|TVVI 2023 à payer", "44860000|0|600|TVVI 2023 à payer",
                                                "48600000|500|0|TVVI 2024 constatée d'avance", "63510000|0|500|TVVI 2024 constatée d'avance"}));
}

KEL_INSTANCIER_MAGASINS(TVVI);
KEL_INSTANCIER_MAGASINS(TVVIEcriture);

}  // namespace
}  // namespace kel
