// The corporate-tax line XG of form 2058-A that the CET reliefs keep, on a real dossier with its booklet bases:
// the label's line replaced in IMPOT_SOCIETE, the XG total as the extra-accounting value, the detail file read
// back (other labels kept in place, an unreadable amount kept as it was); a deletion; a dossier that is not "RN"
// with letter "S" only loses its old line.
#include <gtest/gtest.h>

#include <filesystem>

#include "booklet/FichierDetail.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {
namespace {

class LigneXG2058A : public TDossierOuvertMagasinTest {
protected:
  LigneXG2058A() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); },
                            GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite);
    DataModuleBDDPlaq().OuvrirCommun(false);
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                                              "VALUES ('BIC_2058A_XG', '0', 'XG2058A', 'Réintégrations diverses', FALSE)");
    KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
    Sql("DELETE FROM IMPOT_SOCIETE", "DB_D_REVISION");
    Sql("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_LIB, IS_MT_SAIS) VALUES ('XG', '2058-A', 'Autre', 100), "
        "('XG', '2058-A', 'Plafonnement VA.', 40), ('XG', '2033-B', 'Plafonnement VA.', 7)",
        "DB_D_REVISION");
  }
  ~LigneXG2058A() override { LibererDataModuleBDDPlaq(); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    return LignesRequete(Requete, Alias);
  }
  static std::vector<std::string> LignesIS() {
    return Lignes("SELECT IS_ETAT, IS_LIB, IS_MT_SAIS FROM IMPOT_SOCIETE ORDER BY IS_ETAT, IS_LIB", "DB_D_REVISION");
  }
  static std::vector<std::string> ValeurXG() { return Lignes("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'XG2058A'"); }
  static std::string Entete() {
    return "Merci d'utiliser le bouton XG, en interaction du cerfa 2058A#(Libellé) LIBELLE TEXT(120);(Montant) MONTANT DOUBLE;";
  }
};

TEST_P(LigneXG2058A, LigneTotalEtFichierDetail) {
  ASSERT_TRUE(Ouvert());
  TFichierDetail f;
  f.Lignes = {"ancien en-tête", "Autre;100", "Plafonnement VA.;40", "Sans montant;abc", "Plafonnement VA.;3", "Dernière;2.5"};
  EcrireFichierDetail(FichierDetailXG2058A(), f);
  MajLigneXG2058A("Plafonnement VA.", false, Currency::DepuisDouble(1234.5));
  EXPECT_EQ(LignesIS(), (std::vector<std::string>{"2033-B|Plafonnement VA.|7", "2058-A|Autre|100", "2058-A|Plafonnement VA.|1234,5"}));
  EXPECT_EQ(ValeurXG(), std::vector<std::string>{"0|1334,5"});
  EXPECT_EQ(LireFichierDetail(FichierDetailXG2058A()).Lignes,
            (std::vector<std::string>{Entete(), "Autre;100", "Plafonnement VA.;1234,5", "Sans montant;abc", "Dernière;2.5"}));

  // Deleted: the line, its detail line; the total of the others.
  MajLigneXG2058A("Plafonnement VA.", true, Currency());
  EXPECT_EQ(LignesIS(), (std::vector<std::string>{"2033-B|Plafonnement VA.|7", "2058-A|Autre|100"}));
  EXPECT_EQ(ValeurXG(), std::vector<std::string>{"0|100"});
  EXPECT_EQ(LireFichierDetail(FichierDetailXG2058A()).Lignes,
            (std::vector<std::string>{Entete(), "Autre;100", "Sans montant;abc", "Dernière;2.5"}));

  // A new label goes at the end; a file that did not exist is written.
  std::filesystem::remove(FichierDetailXG2058A());
  MajLigneXG2058A("Dégrèv. Réduc. Act.", false, Currency::DepuisEntier(-25));
  EXPECT_EQ(LireFichierDetail(FichierDetailXG2058A()).Lignes, (std::vector<std::string>{Entete(), "Dégrèv. Réduc. Act.;-25"}));
  EXPECT_EQ(ValeurXG(), std::vector<std::string>{"0|75"});
}

TEST_P(LigneXG2058A, HorsRegimeReelNormalSeuleLAncienneLignePart) {
  ASSERT_TRUE(Ouvert());
  for (const auto& [regime, lettre] : {std::pair<const char*, char>{"RS", 'S'}, {"RN", 'R'}}) {
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = regime;
    DataModuleBDDCommun().EnregDossier().DOS_IMP = lettre;
    MajLigneXG2058A("Plafonnement VA.", false, Currency::DepuisEntier(500));
    EXPECT_EQ(LignesIS(), (std::vector<std::string>{"2033-B|Plafonnement VA.|7", "2058-A|Autre|100"})) << regime;
    EXPECT_TRUE(ValeurXG().empty());
    EXPECT_FALSE(KELFichier::Existe(FichierDetailXG2058A()));
  }
}

KEL_INSTANCIER_MAGASINS(LigneXG2058A);

}  // namespace
}  // namespace kel
