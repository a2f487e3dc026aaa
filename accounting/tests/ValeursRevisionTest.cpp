// The revision features' stored values on a real dossier and firm, on the Jet files and SQLite, and the
// cases whose SQL differs on the run's MariaDB server (built with KEL_STOCKAGE_MARIADB): the firm fallback of
// texts, integers, amounts and account codes, the not-set marker written back when the value equals the
// firm's, the firm rows told apart by a Boolean column, the datasets a caller already holds, and the
// extra-accounting values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "dossier/EGestion.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

using namespace kel;


namespace {

[[maybe_unused]] Currency C(double Valeur) { return Currency::DepuisDouble(Valeur); }

class ValeursRevision : public TDossierOuvertMagasinTest {
protected:
  ValeursRevision() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  static void Dossier(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void Cabinet(const std::string& Requete) { KELBdd::ExecuterSQL("DB_C_REVISION", Requete); }
  static std::vector<std::string> LignesDossier(const std::string& Requete) {
    return LignesRequete(Requete, "DB_D_REVISION");
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
};

TEST_P(ValeursRevision, TexteDuDossierSinonDuCabinet) {
  Cabinet("INSERT INTO VMP_PARAM (VP_PRODUIT) VALUES ('X')");
  EXPECT_EQ(LireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT"), "X");
  // Equal to the firm's: the dossier stays without a row.
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", " X ");
  EXPECT_TRUE(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM").empty());
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", "Y \"l'autre\"");
  EXPECT_EQ(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM"), std::vector<std::string>{"Y \"l'autre\""});
  EXPECT_EQ(LireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT"), "Y \"l'autre\"");
  // Back to the firm's value: the marker, and a later firm change reaches the dossier.
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", "X");
  EXPECT_EQ(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM"), std::vector<std::string>{""});
  Cabinet("UPDATE VMP_PARAM SET VP_PRODUIT = 'Z'");
  EXPECT_EQ(LireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT"), "Z");
}

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
TEST_P(ValeursRevision, EntierEtMontantNonRenseignes) {
  Cabinet("INSERT INTO CET_PARAM (NB_PAGE_1447C3, CET_FRAIS_GESTION) VALUES (3, 0)");
  Dossier("INSERT INTO CET_PARAM (NB_PAGE_1447C3, CET_FRAIS_GESTION) VALUES (5, 2.5)");
  EXPECT_EQ(LireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3"), 5);
  EXPECT_EQ(LireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION"), C(2.5));

  EcrireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3", 3);
  EcrireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION", C(0));
  EXPECT_EQ(LignesDossier("SELECT NB_PAGE_1447C3, CET_FRAIS_GESTION FROM CET_PARAM"), std::vector<std::string>{"-1|"});
  Cabinet("UPDATE CET_PARAM SET NB_PAGE_1447C3 = 4, CET_FRAIS_GESTION = 1.25");
  EXPECT_EQ(LireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3"), 4);
  EXPECT_EQ(LireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION"), C(1.25));

  EcrireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3", 7);
  EcrireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION", C(-12.3456));
  EXPECT_EQ(LireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3"), 7);
  EXPECT_EQ(LireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION"), C(-12.3456));
  EcrireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION", MontantNonRenseigne);
  EXPECT_EQ(LignesDossier("SELECT CET_FRAIS_GESTION FROM CET_PARAM"), std::vector<std::string>{""});

  // Nothing anywhere: the firm's empty answer.
  Cabinet("DELETE FROM CET_PARAM");
  EXPECT_EQ(LireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION"), C(0));
  EXPECT_EQ(LireValeurCabinetEntier("CET_PARAM", "NB_PAGE_1447C3"), 0);
}
#endif

TEST_P(ValeursRevision, LignesDuCabinetChoisiesParUnBooleen) {
  Cabinet("INSERT INTO TVVI_PARAM (TVVI_PARAM_APAYER, TVVI_UTIL_NPC) VALUES ('4286', FALSE)");
  Cabinet("INSERT INTO TVVI_PARAM (TVVI_PARAM_APAYER, TVVI_UTIL_NPC) VALUES ('4482', TRUE)");
  const TFiltreCabinet npc{"TVVI_UTIL_NPC", true, true};
  const TFiltreCabinet ancien{"TVVI_UTIL_NPC", false, true};
  EXPECT_EQ(LireValeurDossierTexte("TVVI_PARAM", "TVVI_PARAM_APAYER", nullptr, npc), "4482");
  EXPECT_EQ(LireValeurDossierTexte("TVVI_PARAM", "TVVI_PARAM_APAYER", nullptr, ancien), "4286");
  EXPECT_EQ(LireValeurCabinetTexte("TVVI_PARAM", "TVVI_PARAM_APAYER"), "4286");  // the first row

  // A firm dataset held by the caller: filtered for the reading only.
  std::unique_ptr<TKELQuery> cabinet = KELBdd::CreerRequete("DB_C_REVISION", "SELECT * FROM TVVI_PARAM");
  EXPECT_EQ(LireValeurCabinetTexte("TVVI_PARAM", "TVVI_PARAM_APAYER", cabinet.get(), npc), "4482");
  EXPECT_FALSE(cabinet->Filtered());
  EXPECT_EQ(cabinet->Filter(), "");
  EXPECT_EQ(cabinet->RecordCount(), 2);
  // A filter the dataset cannot apply still leaves it unfiltered.
  EXPECT_ANY_THROW(LireValeurCabinetTexte("TVVI_PARAM", "TVVI_PARAM_APAYER", cabinet.get(), {"INCONNU", true, true}));
  EXPECT_FALSE(cabinet->Filtered());
  EXPECT_EQ(cabinet->Filter(), "");

}

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
TEST_P(ValeursRevision, EcritureParLaTableDuDossierQueDetientLAppelant) {
  Cabinet("INSERT INTO PARAM_TVA (TP_CPT_A_PAYER) VALUES ('44551')");
  TKELTable& dossier = *DataModuleBDDGuideRev().TableD_PARAM_TVA();
  ASSERT_TRUE(dossier.IsEmpty());
  // Equal to the firm's on an empty table: still no row.
  EcrireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", "44551", {}, &dossier);
  EXPECT_TRUE(LignesDossier("SELECT TP_CPT_A_PAYER FROM PARAM_TVA").empty());
  EcrireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", "44558", {}, &dossier);
  EXPECT_EQ(LignesDossier("SELECT TP_CPT_A_PAYER FROM PARAM_TVA"), std::vector<std::string>{"44558"});
  EXPECT_EQ(LireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", &dossier), "44558");
  EcrireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", "44551", {}, &dossier);
  EXPECT_EQ(LignesDossier("SELECT TP_CPT_A_PAYER FROM PARAM_TVA"), std::vector<std::string>{""});
  EXPECT_EQ(LireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", &dossier), "44551");
}
#endif

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
TEST_P(ValeursRevision, ComptesALaLongueurDuDossier) {
  Parametre("PAR_LONG_CPT", 8);
  EXPECT_EQ(LireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2"), "");  // set nowhere: no account of zeros
  Cabinet("INSERT INTO PROVCP_CPT (PROVCP_CF_2) VALUES ('4282')");
  EXPECT_EQ(LireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2"), "42820000");
  EcrireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2", "42820000");
  EXPECT_TRUE(LignesDossier("SELECT PROVCP_CF_2 FROM PROVCP_CPT").empty());
  EcrireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2", "42860000");
  EXPECT_EQ(LignesDossier("SELECT PROVCP_CF_2 FROM PROVCP_CPT"), std::vector<std::string>{"4286"});
  EXPECT_EQ(LireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2"), "42860000");
}
#endif

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
TEST_P(ValeursRevision, ValeursExtraComptables) {
  const auto ligne = [](int Mois, const char* V1) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1) VALUES ('CA', %d, %s)",
                                              Mois, V1));
  };
  ligne(0, "10");
  ligne(3, "42.5");
  ligne(4, "NULL");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  const auto revision = [](TDateTime Date) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    t.Post();
  };
  revision(EncodeDate(2024, 3, 31));
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, -1), C(42.5));
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, 0), C(10));
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, 4), MontantNonRenseigne);  // empty value
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, 5), MontantNonRenseigne);  // no row
  EXPECT_EQ(LireValeurExtraComptable("CA", 2, 3), MontantNonRenseigne);
  revision(FinExercice());
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, -1), C(10));
  try {
    LireValeurExtraComptable("", 1, 0);
    ADD_FAILURE() << "code vide accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Code extra-comptable non renseigné !");
  }
}
#endif

KEL_INSTANCIER_MAGASINS(ValeursRevision);

}  // namespace
