// The vehicle-tax assistant on a real dossier (exercise 2024, journal "OD"): the periods kept in TVTS_CALCULE and
// its manual amounts, the period amounts with the employees' allowance, the settings against the firm rows of the
// dossier's chart, the entry "ORI_RTVT" (lines per period, manual amounts, amount already posted, limit date, a
// second run), the extra-accounting values of N and N+1 and the VAT return reading them, the automatic check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/log/EGestion.h"
#include "vat/returns/RubriquesDeclarationTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel {
namespace {

using namespace test_tvts;

class AssistantTVTS : public TDossierTVTS {
protected:
  void SetUp() override {
    TDossierTVTS::SetUp();
    if (!Ouvert()) return;
    Tarif(2024);
    for (const char* c : {"63510000", "63540000", "44860000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    Rev("INSERT INTO TVTS_PARAM (TVTS_PARAM_CHARGE, TVTS_PARAM_CHARGE_MARCHANDISE, TVTS_PARAM_APAYER) VALUES "
        "(\"6351\", \"6354\", \"4486\")");
  }
  // Rows of TMP_TVTS written straight: (start, end, employee, goods, exempt, total, CO2 part, air part).
  static void Rang(TDateTime Deb, TDateTime Fin, bool Sal, bool Marchandise, bool Exonere, double Total, double CO2 = 0,
                   double Air = 0, const char* Genre = "", double Poids = 0) {
    static int code = 0;
    const KELValSQL& l = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        Format("INSERT INTO TMP_TVTS (TMP_TVTS_CODE, TMP_TVTS_DEB, TMP_TVTS_FIN, TMP_TVTS_SAL, TMP_TVTS_MARCHANDISE, "
                               "TMP_TVTS_EXONERE, TMP_TVTS_MONTANT_TOTAL, TMP_TVTS_TARIF_JOUR_CO2, TMP_TVTS_TARIF_AIR_TOTAL, "
                               "TMP_TVTS_TARIF, TMP_TVTS_GENRE, TMP_TVTS_POIDS, TMP_TVTS_COM, TMP_TVTS_WLTP, TMP_TVTS_BI, "
                               "TMP_TVTS_RAIL_ROUTE, TMP_TVTS_KMS, TMP_TVTS_CO2) VALUES (%d, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
                               "%s, %s, FALSE, FALSE, FALSE, FALSE, 0, 150)",
                               ++code, l.LaDate(Deb), l.LaDate(Fin), l.Booleen(Sal), l.Booleen(Marchandise),
                               l.Booleen(Exonere), l.Reel(Total), l.Reel(CO2), l.Reel(Air), l.Reel(CO2 + Air), l.Texte(Genre),
                               l.Reel(Poids)));
  }
  static void TableVide() { CalculerTVTS(PeriodesTVTSDossier()); }
  static std::vector<std::string> LignesEcriture() {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_RTVT\" ORDER BY L.LE_CODE");
  }
  static std::unique_ptr<TORIGenRetour> Generer(bool Ecritures = true, bool Extra = false) {
    TOptionsGenerationTVTS o;
    o.Ecritures = Ecritures;
    o.ExtraComptables = Extra;
    o.GenAuto = true;
    return GenererEcrituresTVTS(o);
  }
  static std::string Extra(const char* Code, const char* Colonne = "EC_V0") {
    const std::vector<std::string> v =
        LignesRequete(Format("SELECT %s FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = \"%s\"", Colonne, Code));
    return v.empty() ? "absent" : v.front();
  }
  // A passenger vehicle of 16 hp and class "A": 1530 a full year.
  static void Vehicule16CV(const char* Immat, bool Salarie = false) {
    Vehicule(TVeh().Texte("TVTS_IMMAT", Immat).Entier("TVTS_PUISSANCE", 16).Texte("TVTS_CLASSE", "A").Bool("TVTS_SALARIE", Salarie)
                 .Entier("TVTS_KMS", Salarie ? 50000 : 0));
  }
};

TEST_P(AssistantTVTS, PeriodesEtMontantsManuelsGardesTantQueLesDatesDemeurent) {
  ASSERT_TRUE(Ouvert());
  Revision(D(31, 3, 2025));
  EnregistrerPeriodesTVTS(PeriodesTVTSDossier());
  TCalculeTVTS c = LireCalculeTVTS();
  EXPECT_EQ(c.Deb[1], D(1, 1, 2025));
  EXPECT_EQ(c.Fin[1], D(31, 3, 2025));
  EXPECT_EQ(c.Fin[2], 0);
  EXPECT_FALSE(c.Mod[0]);
  c.Mod[0] = C(0);
  c.Mod[1] = C(120.5);
  c.ModDeja = C(10);
  c.EsMod[0] = C(7);
  c.EsModDeja = C(3);
  EcrireMontantsManuelsTVTS(c);
  // The same dates: nothing written; a typed 0 stays a manual amount.
  EnregistrerPeriodesTVTS(PeriodesTVTSDossier());
  c = LireCalculeTVTS();
  ASSERT_TRUE(c.Mod[0]);
  EXPECT_EQ(*c.Mod[0], C(0));
  EXPECT_EQ(c.Mod[1], C(120.5));
  EXPECT_FALSE(c.Mod[2]);
  // A new revision date empties the passenger-tax manual amounts only.
  Revision(D(30, 4, 2025));
  EnregistrerPeriodesTVTS(PeriodesTVTSDossier());
  c = LireCalculeTVTS();
  EXPECT_EQ(c.Fin[1], D(30, 4, 2025));
  EXPECT_FALSE(c.Mod[0]);
  EXPECT_FALSE(c.Mod[1]);
  EXPECT_FALSE(c.ModDeja);
  EXPECT_EQ(c.EsMod[0], C(7));
  EXPECT_EQ(c.EsModDeja, C(3));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TVTS_CALCULE", "DB_D_REVISION"), std::vector<std::string>{"1"});
}

TEST_P(AssistantTVTS, AbattementDesVehiculesDesSalaries) {
  ASSERT_TRUE(Ouvert());
  TableVide();
  const TDateTime d = D(1, 1, 2024), f = D(31, 12, 2024);
  Rang(d, f, false, false, false, 500);
  Rang(d, f, false, false, true, 999);   // exempt: counts nowhere
  Rang(d, f, true, true, false, 70);     // goods: the axle tax
  Rang(d, f, false, true, false, 30);
  Rang(D(1, 1, 2025), D(31, 12, 2025), false, false, false, 44);  // another period
  for (const auto& [salaries, attendu] : std::vector<std::pair<double, double>>{{15000, 500}, {15000.50, 500}, {16000, 1500}}) {
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS WHERE TMP_TVTS_SAL = TRUE AND TMP_TVTS_MARCHANDISE = FALSE");
    Rang(d, f, true, false, false, salaries);
    EXPECT_EQ(MontantTaxePeriode(false, d, f), C(attendu)) << salaries;
  }
  EXPECT_EQ(MontantTaxePeriode(true, d, f), C(100));
  EXPECT_EQ(MontantTaxePeriode(false, 0, 0), C(0));
}

TEST_P(AssistantTVTS, ParametresDuPlanDuDossier) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM TVTS_PARAM");
  Cab("INSERT INTO TVTS_PARAM (TVTS_UTIL_NPC, TVTS_RAC_CHARGE) VALUES (FALSE, \"6351\"), (TRUE, \"6358\")");
  // The firm row of the dossier's chart: the former chart's, then the new chart's once the dossier is under it.
  ASSERT_FALSE(DossierSousNPC());
  EXPECT_EQ(LireParametreCabinetTVTS("TVTS_RAC_CHARGE"), "6351");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_UTIL_NPC").SetAsBoolean(true);
  p.Post();
  ASSERT_TRUE(DossierSousNPC());
  const std::string defaut = LireParametreCabinetTVTS("TVTS_RAC_CHARGE");
  EXPECT_EQ(defaut, "6358");
  EXPECT_EQ(LireParametreTVTS("TVTS_RAC_CHARGE"), defaut);
  // The firm default typed again (with blanks): the dossier column stays empty and follows the default.
  EcrireParametreTVTS("TVTS_RAC_CHARGE", "  " + defaut + " ");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TVTS_PARAM WHERE TVTS_RAC_CHARGE <> ''", "DB_D_REVISION"),
            std::vector<std::string>{"0"});
  Cab("UPDATE TVTS_PARAM SET TVTS_RAC_CHARGE = \"6359\"");
  EXPECT_EQ(LireParametreTVTS("TVTS_RAC_CHARGE"), "6359");
  EcrireParametreTVTS("TVTS_RAC_CHARGE", "6351;6352");
  EXPECT_EQ(LireParametreTVTS("TVTS_RAC_CHARGE"), "6351;6352");
  // A list longer than its column is refused, the stored one kept.
  EXPECT_THROW(EcrireParametreTVTS("TVTS_RAC_CHARGE", "6351;6352;6353;6354"), EGestion);
  EXPECT_EQ(LireParametreTVTS("TVTS_RAC_CHARGE"), "6351;6352");
}

TEST_P(AssistantTVTS, EcritureDesPeriodesRemplaceeAuSecondPassage) {
  ASSERT_TRUE(Ouvert());
  // An exercise across two calendar years, the revision at its end: periods 2024 and 2025 up to 30 June.
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = D(1, 7, 2024);
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = D(30, 6, 2025);
  Revision(D(30, 6, 2025));
  Tarif(2025);
  Vehicule16CV("V1");
  Vehicule(TVeh().Texte("TVTS_IMMAT", "CAMION").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "III").Reel("TVTS_POIDS", 20));
  EnregistrerPeriodesTVTS(PeriodesTVTSDossier());
  TCalculeTVTS c = LireCalculeTVTS();
  c.ModDeja = C(130);
  EcrireMontantsManuelsTVTS(c);
  const std::vector<std::string> attendu = {
      "63510000|1400|0|TVS. 2024 à payer",      "44860000|0|1400|TVS. 2024 à payer",
      "63510000|759|0|TVS. 2025 à payer",       "44860000|0|759|TVS. 2025 à payer",
      "63540000|1005|0|Taxe à l'essieu 2024 à payer", "44860000|0|1005|Taxe à l'essieu 2024 à payer",
      "63540000|498|0|Taxe à l'essieu 2025 à payer",  "44860000|0|498|Taxe à l'essieu 2025 à payer"};
  for (int passage = 0; passage < 2; ++passage) {
    std::unique_ptr<TORIGenRetour> r = Generer();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Generee) << passage;
    EXPECT_EQ(LignesEcriture(), attendu) << passage;
    EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE ECR_REF = \"ORI_RTVT\""),
              std::vector<std::string>{"True|OD|2025|6"});
  }
  EXPECT_GT(EcritureTVTS(), 0);

  // A typed 0 for period 1 with nothing posted: no passenger line of 2024.
  c = LireCalculeTVTS();
  c.Mod[0] = C(0);
  c.ModDeja.reset();
  EcrireMontantsManuelsTVTS(c);
  Generer();
  const std::vector<std::string> lignes = LignesEcriture();
  ASSERT_EQ(lignes.size(), 6u);
  EXPECT_EQ(lignes[0], "63510000|759|0|TVS. 2025 à payer");
}

TEST_P(AssistantTVTS, RevisionApresLaFinDeLExercice) {
  ASSERT_TRUE(Ouvert());
  Revision(D(31, 3, 2025));
  Tarif(2025);
  Vehicule16CV("V1");
  EnregistrerPeriodesTVTS(PeriodesTVTSDossier());
  std::unique_ptr<TORIGenRetour> r = Generer(true, true);
  ASSERT_TRUE(r);
  // Period 1 ends before the day after the exercise end: only the 2025 lines (90/365 of 1530).
  EXPECT_EQ(LignesEcriture(), (std::vector<std::string>{"63510000|377|0|TVS. 2025 à payer", "44860000|0|377|TVS. 2025 à payer"}));
  // Only the N+1 values: those of the whole year 2025.
  EXPECT_EQ(Extra("TVSVEPF", "EC_V10"), "1");
  EXPECT_EQ(Extra("TVSMTEDC", "EC_V10"), "1500");
  EXPECT_EQ(Extra("TVSMTEPA", "EC_V10"), "30");
  const std::vector<std::string> v0 = LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = \"TVSVEPF\" AND EC_V0 <> 0");
  EXPECT_TRUE(v0.empty());
  // The periods are set back from the exercise after the run.
  EXPECT_EQ(LireCalculeTVTS().Fin[1], D(31, 3, 2025));
}

TEST_P(AssistantTVTS, ValeursExtraComptablesLuesParLaDeclarationDeTVA) {
  ASSERT_TRUE(Ouvert());
  Revision(D(30, 6, 2024));
  Tarif(2025);
  Vehicule16CV("SOC");
  // Employees' CO2 of 15 000.50: under one unit above the allowance, nothing due.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "SAL").Bool("TVTS_SALARIE", true).Entier("TVTS_KMS", 50000).Entier("TVTS_PUISSANCE", 16)
               .Texte("TVTS_CLASSE", "A"));
  Cab("UPDATE PARAM_TARIF_TVTS SET TARIF_BAR3_5 = 14000.50");
  Vehicule(TVeh().Texte("TVTS_IMMAT", "EXO").Entier("TVTS_PUISSANCE", 5).Bool("TVTS_EXONERE", true).Texte("TVTS_CLASSE", "E"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "TRACT").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "I").Texte("TVTS_ESSIEUX", "2")
               .Reel("TVTS_POIDS", 26.6).Bool("TVTS_RAIL_ROUTE", true));
  EnregistrerPeriodesTVTS(PeriodesTVTSDossier());
  std::unique_ptr<TORIGenRetour> r = Generer(false, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(LignesEcriture(), std::vector<std::string>{});
  // N: the whole year 2024, whatever the revision date.
  EXPECT_EQ(Extra("TVSMTEDC"), "15000,5");  // the company's CO2 part only
  // No allowance left for the employees' pollutant part: both parts untouched.
  EXPECT_EQ(Extra("TVSMTEPA"), "60");
  EXPECT_EQ(Extra("TVSVEPF"), "2");
  EXPECT_EQ(Extra("TVSVEEXO"), "1");
  EXPECT_EQ(Extra("TVSVEEH"), "1");
  EXPECT_EQ(Extra("TVSVEEXOEDC"), "0");
  EXPECT_EQ(Extra("TEVESUMI"), "1");  // 26.6 t rounds to 27
  EXPECT_EQ(Extra("TERRSUMI"), "1");
  EXPECT_EQ(Extra("TEVEINMI"), "0");
  EXPECT_EQ(Extra("TVSVEPF", "EC_V10"), "2");

  CreerTablesTravailDeclarationTVA();
  TRegroupTVA::AjouterSiAbsente("117");
  TContexteDeclarationTVA contexte;
  contexte.Annee = 2024;
  contexte.Mois = 12;
  contexte.TypeTVA = TTypeTVA::ttvaCA3;
  TRubriquesDeclarationTVA(contexte).ChargerTaxesVehiculesTIC();
  // The return's box in whole euros.
  EXPECT_EQ(TRegroupTVA::TVA("117"), C(15001));
}

TEST_P(AssistantTVTS, VerificationDeLaGenerationAutomatique) {
  ASSERT_TRUE(Ouvert());
  TableVide();
  std::string message;
  EnregistrerPeriodesTVTS(PeriodesTVTSDossier());
  EXPECT_FALSE(VerificationPourGenerationAutomatique({}, message));
  EXPECT_EQ(message, "Il n'y a pas d'écriture à générer !");
  Vehicule16CV("V1");
  TableVide();
  EXPECT_TRUE(VerificationPourGenerationAutomatique({}, message));
  Revision(D(31, 12, 2024), "");
  EXPECT_FALSE(VerificationPourGenerationAutomatique({}, message));
  EXPECT_EQ(message, "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  // The generation stops with the same kind of message, nothing generated.
  std::unique_ptr<TORIGenRetour> r = Generer();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Generee);
  ASSERT_TRUE(r->ListMsgGen);
  EXPECT_EQ(r->ListMsgGen->front(), "Avant d'utiliser cette fonction, vous devez renseigner le journal de révision !");
  EXPECT_EQ(LignesEcriture(), std::vector<std::string>{});
  Revision(0);
  EXPECT_FALSE(VerificationPourGenerationAutomatique({}, message));
  EXPECT_EQ(message, "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !");
}

KEL_INSTANCIER_MAGASINS(AssistantTVTS);

}  // namespace
}  // namespace kel
