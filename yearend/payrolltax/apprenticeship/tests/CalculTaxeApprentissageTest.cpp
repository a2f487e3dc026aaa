// The apprenticeship tax: a column's computation, the column read from the dossier with its rates (dossier over
// firm) and the amount already paid stored back on each store, the entry's pairs and the checks before an automatic
// generation.
#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/payrolltax/apprenticeship/CalculTaxeApprentissage.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

TEST(CalculTaxeApprentissage, Colonne) {
  struct Cas {
    const char* Nom;
    TColonneTA Entree;
    double Brut, Nette, Total, Reste, Tresor;
  };
  TColonneTA base;
  base.SalairesTs = Mt(100000);
  base.TauxTs = Mt(0.5);
  TColonneTA deduction = base;
  deduction.DeductionsTs = Mt(80);
  TColonneTA arrondi;
  arrondi.SalairesTs = Mt(12345.67);
  arrondi.TauxTs = Mt(0.5);
  TColonneTA saisi = deduction;
  saisi.MontantDuSaisi = Mt(500);
  saisi.DejaPaye = Mt(200);
  saisi.AutresOrganismes = Mt(50);
  TColonneTA payeSeul = deduction;
  payeSeul.DejaPaye = Mt(20);
  payeSeul.AutresOrganismes = Mt(450);
  // The exception base at its own rate adds to the total.
  TColonneTA exception = deduction;
  exception.SalairesExep = Mt(10000);
  exception.TauxExep = Mt(0.44);
  exception.DeductionsExep = Mt(4);
  for (const Cas& c : {Cas{"taux", base, 500, 500, 500, 500, 500}, Cas{"deduction", deduction, 500, 420, 420, 420, 420},
                       Cas{"arrondi", arrondi, 61.73, 61.73, 61.73, 61.73, 61.73}, Cas{"saisi", saisi, 500, 420, 420, 300, 250},
                       Cas{"paye seul, tresor negatif", payeSeul, 500, 420, 420, 400, -50},
                       Cas{"exception", exception, 500, 420, 460, 460, 460}}) {
    SCOPED_TRACE(c.Nom);
    const TResultatTA r = CalculerColonneTA(c.Entree);
    EXPECT_EQ(r.TaxeBrutTs, Mt(c.Brut));
    EXPECT_EQ(r.TaxeNetteTs, Mt(c.Nette));
    EXPECT_EQ(r.TotalMontantDu, Mt(c.Total));
    EXPECT_EQ(r.ResteAPayer, Mt(c.Reste));
    EXPECT_EQ(r.TresorPublic, Mt(c.Tresor));
  }
  // Nothing entered, no rate: all nil.
  const TResultatTA vide = CalculerColonneTA({});
  EXPECT_EQ(vide.TotalMontantDu, Currency());
  EXPECT_EQ(vide.TresorPublic, Currency());
}

TEST(CalculTaxeApprentissage, PairesDeLEcriture) {
  const TComptesTA comptes{"63120000", "43860000", "63130000", "43870000"};
  TColonneEcritureTA precedent{Currency(), Mt(250), 2024};
  TColonneEcritureTA enCours{Currency(), Currency(), 2025};
  std::vector<TPaireEcritureTA> p = PairesEcritureTA(comptes, precedent, enCours);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].CompteCharge, "63120000");
  EXPECT_EQ(p[0].CompteAPayer, "43860000");
  EXPECT_EQ(p[0].Montant, Mt(250));
  EXPECT_EQ(p[0].Libelle, "Taxe d'apprentissage 2024 à payer ");

  // Order: other bodies then Trésor public, previous column then current; a negative amount books nothing.
  precedent.AutresOrganismes = Mt(30);
  enCours = {Mt(40), Mt(60), 2025};
  p = PairesEcritureTA(comptes, precedent, enCours);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].CompteCharge + p[1].CompteCharge + p[2].CompteCharge + p[3].CompteCharge, "63130000631200006313000063120000");
  EXPECT_EQ(p[3].Libelle, "Taxe d'apprentissage 2025 à payer ");
  precedent.TresorPublic = Mt(-10);
  // A closed column's controls are never booked; a negative amount books nothing.
  enCours.AutresOrganismesActif = enCours.TresorPublicActif = false;
  p = PairesEcritureTA(comptes, precedent, enCours);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].Montant, Mt(30));
  precedent.AutresOrganismesActif = false;
  precedent.TresorPublic = Mt(5);
  p = PairesEcritureTA(comptes, precedent, enCours);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].CompteCharge, "63120000");
}

TEST(CalculTaxeApprentissage, VerificationAvantGeneration) {
  const TColonneEcritureTA rien{}, tresor{Currency(), Mt(1), 2024};
  EXPECT_EQ(VerificationGenerationTA(0, "OD", tresor, rien), "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  EXPECT_EQ(VerificationGenerationTA(45000, "", tresor, rien), "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  EXPECT_EQ(VerificationGenerationTA(45000, "OD", rien, rien), "Il n'y a pas d'écriture à générer !");
  EXPECT_EQ(VerificationGenerationTA(45000, "OD", rien, tresor), "");
}

class TaxeApprentissageDossier : public TDossierOuvertMagasinTest {
protected:
  TaxeApprentissageDossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* b : {"DB_C_REVISION", "DB_D_REVISION"}) KELBdd::ExecuterSQL(b, "DELETE FROM TA_PARAM");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TAXE_APPRENTISSAGE");
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  // The revision date, the dossier's 8-character accounts and the revision journal "OD" of nature 5.
  static void DateRev(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Comptes(std::initializer_list<const char*> Liste) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
    for (const char* c : Liste)
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte %s', FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  static std::vector<std::string> LignesEcriture(const char* Reference) {
    return LignesRequete(Format("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                                "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = '%s' ORDER BY LE_CODE",
                                Reference));
  }
};

TEST_P(TaxeApprentissageDossier, ColonneLueEtDejaPaye) {
  ASSERT_TRUE(Ouvert());
  // No row, no rate anywhere: nothing entered, rates 0.
  TColonneTA c = LireColonneTA("");
  EXPECT_FALSE(c.SalairesTs);
  EXPECT_EQ(c.TauxTs, Currency());

  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TA_PARAM (TAP_TX_DEP_N, TAP_TX_DEP_NP1, TAP_TX_EXECP_NP1, TAP_CHG_TP) VALUES (0.68, 0.59, 0.44, '6312')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TA_PARAM (TAP_TX_DEP_NP1) VALUES (0.5)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_APPRENTISSAGE (TA_SAL_VER_TS_N, TA_SAL_VER_TS_NP1, TA_AUT_ORG_NP1) VALUES (1000, 100000, 50)");
  // The dossier's rate over the firm's, the firm's where the dossier has none; each suffix reads its own columns.
  c = LireColonneTA("P1");
  EXPECT_EQ(c.TauxTs, Mt(0.5));
  EXPECT_EQ(c.TauxExep, Mt(0.44));
  EXPECT_EQ(c.SalairesTs, Mt(100000));
  EXPECT_EQ(c.AutresOrganismes, Mt(50));
  EXPECT_FALSE(c.DejaPaye);
  EXPECT_EQ(CalculerColonneTA(c).TresorPublic, Mt(450));
  EXPECT_EQ(LireColonneTA("").SalairesTs, Mt(1000));
  EXPECT_EQ(LireColonneTA("").TauxTs, Mt(0.68));
  EXPECT_FALSE(LireColonneTA("_1").SalairesTs);

  EnregistrerDejaPayeTA("P1", Mt(120.4));
  EXPECT_EQ(LireColonneTA("P1").DejaPaye, Mt(120.4));
  EXPECT_EQ(LireColonneTA("P1").SalairesTs, Mt(100000));
  EnregistrerDejaPayeTA("P1", std::nullopt);
  EXPECT_FALSE(LireColonneTA("P1").DejaPaye);

  // An amount left as the window shows it, to the cent, keeps its stored decimals; an empty one stays empty.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TAXE_APPRENTISSAGE SET TA_SAL_VER_TS_N = 10000.333333");
  EnregistrerMontantTA("TA_SAL_VER_TS_N", "", Mt(10000.33));
  EnregistrerMontantTA("TA_MT_DU_N", "", std::nullopt);
  EXPECT_EQ(LignesRequete("SELECT TA_SAL_VER_TS_N, TA_MT_DU_N FROM TAXE_APPRENTISSAGE", "DB_D_REVISION"), std::vector<std::string>{"10000,333333|"});
  EnregistrerMontantTA("TA_SAL_VER_TS_N", "", Mt(10000.34));
  EXPECT_EQ(LireColonneTA("").SalairesTs, Mt(10000.34));

  // The first amount paid of an empty table makes its row.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TAXE_APPRENTISSAGE");
  EnregistrerDejaPayeTA("_1", Mt(7));
  EXPECT_EQ(LignesRequete("SELECT TA_PAYER_N_1 FROM TAXE_APPRENTISSAGE", "DB_D_REVISION"), std::vector<std::string>{"7"});
}

// The automatic generation: nothing to book reports it and generates nothing; after the exercise end the previous
// column (N) is labelled with its year and the current one (N+1) with the revision date's, other bodies before the
// Trésor public; a second run replaces the entry.
TEST_P(TaxeApprentissageDossier, GenerationAutomatique) {
  ASSERT_TRUE(Ouvert());
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  DateRev(EncodeDate(2025, 3, 15));
  Comptes({"63120000", "43860000", "63130000", "43870000"});
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TA_PARAM (TAP_TX_DEP_N, TAP_TX_DEP_NP1, TAP_CHG_TP, TAP_CHG_PAY_TP, TAP_CHG_AUT_ORG, "
                                       "TAP_CHG_PAY_AUT_ORG) VALUES (0.5, 0.5, '6312', '4386', '6313', '4387')");
  std::unique_ptr<TORIGenRetour> vide = GenererEcritureTAAuto(false);
  EXPECT_FALSE(vide->Generee);
  EXPECT_EQ(*vide->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  EXPECT_TRUE(LignesEcriture(ReferenceEcrTA).empty());

  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_APPRENTISSAGE (TA_SAL_VER_TS_N, TA_SAL_VER_TS_NP1, TA_AUT_ORG_NP1) VALUES (100000, 20000, 30)");
  const TColonnesDossierTA colonnes = ColonnesDossierTA();
  EXPECT_EQ(colonnes.SufPrecedent + "|" + colonnes.SufEnCours, "|P1");
  EXPECT_EQ(colonnes.AnneePrecedent * 10000 + colonnes.AnneeEnCours, 20242025);
  for (int passe = 0; passe < 2; ++passe) EXPECT_TRUE(GenererEcritureTAAuto(false)->Generee) << passe;
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_RTXA'"), std::vector<std::string>{"1"});
  EXPECT_EQ(LignesEcriture(ReferenceEcrTA),
            (std::vector<std::string>{"63120000|500|0|Taxe d'apprentissage 2024 à payer", "43860000|0|500|Taxe d'apprentissage 2024 à payer",
                                      "63130000|30|0|Taxe d'apprentissage 2025 à payer", "43870000|0|30|Taxe d'apprentissage 2025 à payer",
                                      "63120000|70|0|Taxe d'apprentissage 2025 à payer", "43860000|0|70|Taxe d'apprentissage 2025 à payer"}));
}

// The parameter window's rates: above 100 % refused with the edit's message; stored as the dossier's only where
// they differ from the firm's; put back to the firm's.
TEST_P(TaxeApprentissageDossier, TauxDuParametrage) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(ControleTauxTA(false, false, Mt(100)), "");
  EXPECT_EQ(ControleTauxTA(false, true, Mt(100.0001)), "Le pourcentage saisie dans la case Ts dépt. de l'année précédante est supérieur à 100%");
  EXPECT_EQ(ControleTauxTA(true, false, Mt(100.0001)), "Le pourcentage saisie dans la case Exception de l'année en cours est supérieur à 100%");

  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TA_PARAM (TAP_TX_DEP_N, TAP_TX_EXECP_N) VALUES (0.68, 0.44)");
  EnregistrerTauxTA("", Mt(0.68), Mt(0.3));
  EXPECT_EQ(LignesRequete("SELECT ifnull(TAP_TX_DEP_N, 'vide'), TAP_TX_EXECP_N FROM TA_PARAM", "DB_D_REVISION"), std::vector<std::string>{"vide|0,3"});
  EXPECT_EQ(LireColonneTA("").TauxTs, Mt(0.68));
  EXPECT_EQ(LireColonneTA("").TauxExep, Mt(0.3));
  RetablirTauxCabinetTA("_1", "");
  EXPECT_EQ(LignesRequete("SELECT ifnull(TAP_TX_DEP_N, 'vide'), ifnull(TAP_TX_EXECP_N, 'vide') FROM TA_PARAM", "DB_D_REVISION"),
            std::vector<std::string>{"vide|vide"});
  EXPECT_EQ(LireColonneTA("").TauxExep, Mt(0.44));
}

KEL_INSTANCIER_MAGASINS(TaxeApprentissageDossier);

}  // namespace
}  // namespace kel
