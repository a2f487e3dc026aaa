// The recovery of the payroll establishments on a real dossier and a payroll base of its own: "Mettre à jour"
// rewrites the identity of an establishment of the same code and keeps its amounts, appends the others and leaves
// the rest; "Ecraser" leaves the payroll establishments alone, without "#DOS"; a year without payroll base changes
// nothing and names the year and dossier; a payroll base that does not open, or holds an empty or doubled code, leaves every
// establishment in place, "Ecraser" included.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/EGestion.h"
#include "yearend/cet/RecupPaieCET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class RecupPaie : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    RepPaieAvant = ParametrageCommun().RepPaie;
    ParametrageCommun().RepPaie = Chemin("paie");
    Exercice(D(1, 1, 2024), D(31, 12, 2024));
    Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU, CET_CFE_ROLE_N) VALUES ('#DOS', 'Siège', 'PARIS', 10), "
        "('E1', 'Ancien', 'LYON', 1500), ('E9', 'Seul', 'NICE', 7)");
  }
  void TearDown() override {
    if (Ouvert()) ParametrageCommun().RepPaie = RepPaieAvant;
    TDossierCET::TearDown();
  }
  // A payroll base of the year with its establishments (code, name, town).
  std::string BasePaie(int Annee, const std::vector<std::array<std::string, 3>>& Etablissements) {
    const std::string fichier = RepDossierPaie(CodeCabinetEnCours(), CodeDossierPaie()) + "/D_PAIE" + std::to_string(Annee) + ".MDB";
    std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
    std::filesystem::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), fichier, std::filesystem::copy_options::overwrite_existing);
    TKELDataBase base;
    base.SetName("DB_TEST_PAIE");
    base.SetDatabaseName("DB_TEST_PAIE");
    base.SetNomFichierStruct("DB_D_PAIE.STRUCT");
    InitBDD(&base, fichier, false);
    KELBdd::ExecuterSQL(base, "CREATE TABLE ETABLISSEMENT (ETA_CODE TEXT(4), ETA_RS TEXT(50), ETA_NUM_VOIE TEXT(10), ETA_NAT_VOIE TEXT(10), "
                              "ETA_HAMEAU TEXT(50), ETA_CPLT TEXT(50), ETA_POSTAL TEXT(5), ETA_BUREAU TEXT(50), ETA_SIREN TEXT(9), "
                              "ETA_NIC TEXT(5), ETA_APE TEXT(5))");
    for (const auto& e : Etablissements)
      KELBdd::ExecuterSQL(base, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_RS, ETA_BUREAU, ETA_NIC) VALUES ('" + e[0] + "', '" + e[1] + "', '" +
                                    e[2] + "', '00012')");
    base.Close();
    return fichier;
  }
  static Liste Etablissements() {
    return LignesRev("SELECT CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU, CET_NIC, CET_CFE_ROLE_N FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  }
  std::string RepPaieAvant;
};

TEST_P(RecupPaie, MettreAJourPuisEcraser) {
  ASSERT_TRUE(Ouvert());
  BasePaie(2024, {{"E1", "Usine", "LILLE"}, {"E2", "Dépôt", "METZ"}});
  EXPECT_TRUE(PaieExerciceCET());
  EXPECT_EQ(RecupererEtablissementsPaie(D(31, 12, 2024), false), "");
  EXPECT_EQ(Etablissements(), (Liste{"#DOS|Siège|PARIS||10", "E1|Usine|LILLE|00012|1500", "E2|Dépôt|METZ|00012|", "E9|Seul|NICE||7"}));
  EXPECT_EQ(RecupererEtablissementsPaie(D(31, 12, 2024), true), "");
  EXPECT_EQ(Etablissements(), (Liste{"E1|Usine|LILLE|00012|", "E2|Dépôt|METZ|00012|"}));
}

TEST_P(RecupPaie, SansPaieOuPaieIllisibleRienNeChange) {
  ASSERT_TRUE(Ouvert());
  const Liste avant = Etablissements();
  EXPECT_FALSE(PaieExerciceCET());
  EXPECT_EQ(RecupererEtablissementsPaie(D(31, 12, 2023), true), MessageSansPaieCET(2023, CodeDossierPaie()));
  EXPECT_EQ(MessageSansPaieCET(2023, "D7"), "Il n'existe aucune donnée de paie pour le millésime 2023 et le dossier D7");
  EXPECT_EQ(Etablissements(), avant);
  // A file that is no base: "Ecraser" deletes nothing.
  const std::string fichier = BasePaie(2024, {});
  std::filesystem::resize_file(fichier, 10);
  try {
    RecupererEtablissementsPaie(D(31, 12, 2024), true);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Erreur de connexion à la base " + fichier + " !");
  }
  EXPECT_EQ(Etablissements(), avant);
  // A code the establishments cannot hold: refused before anything is deleted.
  for (const char* code : {"", "E1"}) {
    BasePaie(2024, {{"E1", "Usine", "LILLE"}, {code, "Autre", "METZ"}});
    EXPECT_THROW(RecupererEtablissementsPaie(D(31, 12, 2024), true), EGestion) << code;
    EXPECT_EQ(Etablissements(), avant);
  }
}

KEL_INSTANCIER_MAGASINS(RecupPaie);

}  // namespace
}  // namespace kel
