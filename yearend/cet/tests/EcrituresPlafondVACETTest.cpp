// The value-added cap on a real dossier: a year's cap recomputed from the establishments, the justifications, CET_CVAE
// and the rate of its tax year; the checks of the entries; one year booked to the whole amount on a "447" debit
// against a class-7 credit (no reversal, no annex, the XG line given the amount); two years of different debit kinds
// booked twice into the same two entries; the deletion taking the entries and the XG line.
#include <gtest/gtest.h>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/cet/DonneesPlafondVACET.h"
#include "yearend/cet/EcrituresPlafondVACET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class EcrituresPlafondVA : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    KelMessageDlg::DefinirDialogue(Dialogue);
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); },
                            GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite);
    DataModuleBDDPlaq().OuvrirCommun(false);
    TDataModuleBDDPlaq& b = DataModuleBDDPlaq();
    KELBdd::ExecuterSQL(b.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                              "VALUES ('BIC_2058A_XG', '0', 'XG2058A', 'Réintégrations diverses', FALSE)");
    KELBdd::RafraichirTables({b.TableRegroupementVR(), b.TableRegroupementPERS()});
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
    Rev("DELETE FROM CET_PLAF_VA");
    Rev("INSERT INTO CET_PLAF_VA (CPV_PRORATA_N) VALUES (12)");
    Compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'OD'");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
    for (const char* c : {"44710000", "46870000", "70800000", "63510000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte', FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_TAUX_PLAF_DEPUIS_2023, CET_TAUX_PLAF_DEPUIS_2024) VALUES (FALSE, 1.625, 1.5)");
    Exercice(D(1, 1, 2024), D(31, 12, 2024));
    Revision(D(31, 12, 2024));
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    LibererDataModuleBDDPlaq();
    TDossierCET::TearDown();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Revision(TDateTime Date, const char* Journal = "OD") {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    if (Date == 0)
      p.FieldByName("PAR_REV_DATE").Clear();
    else
      p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    p.Post();
  }
  static Liste Ecritures() {
    return LignesRequete("SELECT E.ECR_CODE, E.ECR_EXT, L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN "
                         "ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = 'ORI_PLVA' AND E.ECR_ANNEE < 2025 ORDER BY L.LE_CODE");
  }
  // The lines without the entry code, and the number of entries.
  static Liste SansCode(const Liste& L, size_t& Nombre) {
    Liste r;
    std::vector<std::string> codes;
    for (const std::string& l : L) {
      const std::string code = l.substr(0, l.find('|'));
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
      r.push_back(l.substr(l.find('|') + 1));
    }
    Nombre = codes.size();
    return r;
  }
  static TEcranEcriturePlafondVA Ecran(TCET_PLAFOND_VA Mode, const char* Debit, const char* Credit, double Part) {
    TEcranEcriturePlafondVA e;
    e.Mode = Mode;
    e.Onglet0 = Mode == TPV_LesDeux ? "2023" : "2024";
    e.Onglet1 = "2024";
    e.CompteDebit = Debit;
    e.CompteCredit = Credit;
    e.PartExercice = C(Part);
    return e;
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

// CFE 5,000 less 100.50 of reductions, CVAE 100,000, value added 7,000,000 on a turnover of 7,600,000 (6,080,000),
// over 6 months 12,160,000, at 1.5 % for 2024: cap 182,400, no relief; over 12 months the cap is 91,200 and the
// relief of 13,699.50 is limited to the total CFE. N-1 reads its own columns and the rate of 2023. Months never
// entered count 12.
TEST_P(EcrituresPlafondVA, CalculDUneAnneeSurLesDonnees) {
  ASSERT_TRUE(Ouvert());
  // The seeded row: the months never entered are 12, not 0 (which would cancel the cap).
  for (bool n : {true, false}) {
    const TSaisiesPlafondVA s = LireSaisiesPlafondVA(n);
    EXPECT_EQ(s.MoisVA, 12) << n;
    EXPECT_EQ(s.MoisExercice, 12) << n;
    EXPECT_EQ(s.CotisationMini, C(0)) << n;
  }
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_PVA_ROLE_N, CET_PVA_ROLE_N_1) VALUES ('A', 3000, 100), ('B', 2000, 200)");
  Rev("UPDATE CET_PLAF_VA SET CPV_REDUC_CFE_N = 'Taxe\t100,5\tAutre\tx', CPV_REDUC_CVAE_N_1 = 'C\t50'");
  Rev("INSERT INTO CET_CVAE (CVAE_CA_N1, CVAE_VA_N1, CVAE_COTIS_TOT_N1, CVAE_CA_N2, CVAE_VA_N2, CVAE_COTIS_TOT_N2) "
      "VALUES (7600000, 7000000, 100000, 1000000, 100000, 4000)");
  TCalculPlafondVA c = CalculerPlafondVA(true, 2024, 6, C(500));
  EXPECT_EQ(c.CFE, C(5000));
  EXPECT_EQ(c.ReducCFE, C(100.5));
  EXPECT_EQ(c.TotalCET, C(104899.5));
  EXPECT_EQ(c.VA, C(6080000));
  EXPECT_EQ(c.VADouzeMois, C(12160000));
  EXPECT_EQ(c.Taux, C(1.5));
  EXPECT_EQ(c.Plafond, C(182400));
  EXPECT_EQ(c.Degrevement.Montant, C(0));
  c = CalculerPlafondVA(true, 2024, 12, C(500));
  EXPECT_EQ(c.Plafond, C(91200));
  EXPECT_EQ(c.Degrevement.Montant, C(4899.5));
  EXPECT_NE(c.Degrevement.LibelleGlobal.find("Limité à Total CFE : "), std::string::npos) << c.Degrevement.LibelleGlobal;
  // N-1: CFE 300, CVAE 4,000 less 50, value added 100,000 at 1.625 %: cap 1,625, relief 2,625 limited to 300.
  c = CalculerPlafondVA(false, 2023, 12, C(0));
  EXPECT_EQ(c.TotalCET, C(4250));
  EXPECT_EQ(c.Plafond, C(1625));
  EXPECT_EQ(c.Degrevement.Montant, C(300));
  // Without a row of CET_CVAE: the value added given, no CVAE.
  Rev("DELETE FROM CET_CVAE");
  c = CalculerPlafondVA(true, 2024, 12, C(0), C(1000));
  EXPECT_FALSE(c.VAConnue);
  EXPECT_EQ(c.VA, C(1000));
  EXPECT_EQ(c.CVAE, C(0));
  // The stored part of both years: the months of the exercise apply to N-1 too, not rounded to the cent.
  Rev("UPDATE CET_PLAF_VA SET CPV_PRORATA_N_1 = 7, CPV_VA_PRO_N_1 = 12");
  Rev("INSERT INTO CET_CVAE (CVAE_CA_N2, CVAE_VA_N2, CVAE_COTIS_TOT_N2) VALUES (1000000, 100000, 4000)");
  EXPECT_EQ(CalculPartDegrevementCET(false, 2023).Part, C(175));
  // The account of a year: the stored one, else the default one, then stored.
  Cab("UPDATE CET_PARAM SET CET_PARAM_PROD_RECEV = '4687'");
  EXPECT_EQ(ComptePlafondVA(true, false), "46870000");
  EXPECT_EQ(LignesRev("SELECT CPV_CPT_DEB_N FROM CET_PLAF_VA"), Liste{"46870000"});
  EcrireComptePlafondVA(true, false, "44710000");
  EXPECT_EQ(ComptePlafondVA(true, false), "44710000");
}

// The refusals, in order, with nothing booked.
TEST_P(EcrituresPlafondVA, VerificationsAvantLesEcritures) {
  ASSERT_TRUE(Ouvert());
  const struct {
    TEcranEcriturePlafondVA Ecran;
    TDateTime Revision;
    const char* Journal;
    const char* Message;
  } cas[] = {
      {Ecran(TPV_N, "44710000", "", 100), D(31, 12, 2024), "OD", "Le compte à imputer n'est pas renseigné !"},
      {Ecran(TPV_N, "44710000", "70800000", 100), 0, "OD",
       "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !"},
      {Ecran(TPV_N, "44710000", "70800000", 100), D(31, 12, 2024), "",
       "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !"},
      {Ecran(TPV_N, "", "70800000", 100), D(31, 12, 2024), "OD", "Le compte à imputer sur N n'est pas renseigné !"},
      {Ecran(TPV_N_1, "", "70800000", 100), D(31, 12, 2024), "OD", "Le compte à imputer sur N-1 n'est pas renseigné !"},
      {Ecran(TPV_N, "44710000", "70800000", 0), D(31, 12, 2024), "OD", "Il n'y a pas d'écriture à générer !"},
      {Ecran(TPV_LesDeux, "", "70800000", 0), D(31, 12, 2024), "OD", "Il n'y a pas d'écriture à générer !"},
  };
  for (const auto& c : cas) {
    Revision(c.Revision, c.Journal);
    EXPECT_EQ(DemandeEcriturePlafondVA(c.Ecran).Message, c.Message);
  }
  Revision(D(31, 12, 2024));
  EXPECT_EQ(VerifierGenerationPlafondVA(Ecran(TPV_N, "", "70800000", 100)), "Le compte à imputer n'est pas renseigné !");
  EXPECT_EQ(VerifierGenerationPlafondVA(Ecran(TPV_N, "44710000", "70800000", 0)), "Il n'y a pas d'écriture à générer !");
  EXPECT_EQ(VerifierGenerationPlafondVA(Ecran(TPV_N, "44710000", "70800000", 1)), "");
  EXPECT_TRUE(Ecritures().empty());
}

// A part of 1,234.57 on a "447" debit against "708": one entry of 1,235, not reversed, no annex, a relief since the
// revision is on 31 December; the XG line "Plafonnement VA." holds 1,235. Then deleted: no entry, no XG line, an XG
// total of 0.
TEST_P(EcrituresPlafondVA, UneAnneeSur447EtLigneXG) {
  ASSERT_TRUE(Ouvert());
  const TDemandeEcriturePlafondVA d = DemandeEcriturePlafondVA(Ecran(TPV_N, "44710000", "70800000", 1234.57));
  ASSERT_EQ(d.Message, "");
  ASSERT_TRUE(d.N.Demandee);
  EXPECT_FALSE(d.N_1.Demandee);
  TOptionsEcriturePlafondVA o;
  o.GenAuto = true;
  std::unique_ptr<TORIGenRetour> r = GenererEcrituresPlafondVA(d.N_1, d.N, o);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  size_t n = 0;
  EXPECT_EQ(SansCode(Ecritures(), n), (Liste{"False|44710000|1235|0|Dégrèv. CFE 2024 plafond VA", "False|70800000|0|1235|Dégrèv. CFE 2024 plafond VA"}));
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), Liste{"0"});
  EXPECT_EQ(LignesRev("SELECT IS_LIB, IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_REF = 'XG'"), Liste{"Plafonnement VA.|1235"});
  EXPECT_TRUE(EcrituresPlafondVAExistent());

  SupprimerEcrituresPlafondVA();
  EXPECT_FALSE(EcrituresPlafondVAExistent());
  EXPECT_TRUE(LignesRev("SELECT IS_LIB FROM IMPOT_SOCIETE WHERE IS_REF = 'XG'").empty());
  // The last XG line gone: the XG total is 0 (the sum of no line read as 0, not a failure keeping 1,235).
  EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'XG2058A'"), Liste{"0"});

  // A provision otherwise, and a part of 0.49 books no line.
  Revision(D(30, 11, 2024));
  EXPECT_FALSE(DemandeEcriturePlafondVA(Ecran(TPV_N, "44710000", "70800000", 10)).N.Degrevement);
  EXPECT_TRUE(PlanEcrituresPlafondVA({}, DemandeEcriturePlafondVA(Ecran(TPV_N, "44710000", "70800000", 0.49)).N).Ecritures.empty());
}

// An exercise 01/07/2023-30/06/2024 revised at its end: both years from the stored data. N-1 on "447" (not
// reversed), N on "4687" (reversed, with its annex); the second run replaces both entries instead of adding to them.
TEST_P(EcrituresPlafondVA, DeuxAnneesDeuxEcrituresRemplacees) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 7, 2023), D(30, 6, 2024));
  Revision(D(30, 6, 2024));
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_PVA_ROLE_N, CET_PVA_ROLE_N_1) VALUES ('A', 1000, 800)");
  Rev("UPDATE CET_PLAF_VA SET CPV_PRORATA_N = 6, CPV_PRORATA_N_1 = 12, CPV_VA_PRO_N = 12, CPV_VA_PRO_N_1 = 12, CPV_COTIS_MINI_N = 0, "
      "CPV_COTIS_MINI_N_1 = 0, CPV_CPT_DEB_N_1 = '44710000', CPV_CPT_CRE_N_1 = '70800000', CPV_CPT_DEB_N = '46870000', "
      "CPV_CPT_CRE_N = '63510000'");
  ASSERT_EQ(OngletsDossierPlafondVA().Mode, TPV_LesDeux);
  for (int fois = 0; fois < 2; ++fois) {
    const TDemandeEcriturePlafondVA d = DemandeEcriturePlafondVA(Ecran(TPV_LesDeux, "", "70800000", 0));
    ASSERT_EQ(d.Message, "");
    TOptionsEcriturePlafondVA o;
    o.GenAuto = true;
    ASSERT_TRUE(GenererEcrituresPlafondVA(d.N_1, d.N, o));
    size_t n = 0;
    // No CVAE, no value added: the reliefs are the CFE, N over 6 months.
    EXPECT_EQ(SansCode(Ecritures(), n),
              (Liste{"False|44710000|800|0|Dégrèv. CFE 2023 plafond VA", "False|70800000|0|800|Dégrèv. CFE 2023 plafond VA",
                     "True|46870000|500|0|Provision CFE 2024 plafond VA", "True|63510000|0|500|Provision CFE 2024 plafond VA"}))
        << fois;
    EXPECT_EQ(n, 2u) << fois;
    EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI"), Liste{"1"}) << fois;
  }
  EXPECT_EQ(LignesRev("SELECT IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_LIB = 'Plafonnement VA.'"), Liste{"800"});
}

KEL_INSTANCIER_MAGASINS(EcrituresPlafondVA);

}  // namespace
}  // namespace kel
