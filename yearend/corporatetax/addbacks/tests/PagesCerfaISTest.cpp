// A field typed on a tax-form page of the add-back forms, on each store: the extra-accounting row it becomes by
// form and revision date (month 0 at the exercise end; three months later EC_V10 on 2058-A, EC_V0 on 2033-B, in
// the revision month), a text field into EC_LIB, a grouping without code storing nothing, an uncomputed grouping
// refused; the page periods and the "#EDITEUR" marker.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/addbacks/PagesCerfaIS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class PagesCerfaIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::DetruireTableTemp("DB_TEMP", "TMP_ETAT_PLAQ");
    Temp("CREATE TABLE TMP_ETAT_PLAQ (REG_CODE TEXT (32), EXTRA_COMPTABLE TEXT (32), N DOUBLE)");
    Temp("INSERT INTO TMP_ETAT_PLAQ (REG_CODE, EXTRA_COMPTABLE, N) VALUES ('2033D_PROV', 'EC_PROV', 0)");
    Temp("INSERT INTO TMP_ETAT_PLAQ (REG_CODE, EXTRA_COMPTABLE, N) VALUES ('2033D_TOTAL', '', 0)");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  static void Temp(const std::string& Requete) { KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), Requete); }
  static V Ligne() { return Lignes("SELECT EC_MOIS, EC_V0, EC_V10, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_PROV'"); }
};

TEST_P(PagesCerfaIS, ChampSaisi) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Nom;
    TDateTime Revision;
    bool Est2058A;
    const char *Champ, *Attendu;
  };
  const TCas cas[] = {
      {"fin d'exercice, 2058-A", EncodeDate(2024, 12, 31), true, "N", "0|1500||"},
      {"fin d'exercice, 2033-B", EncodeDate(2024, 12, 31), false, "N", "0|1500||"},
      {"trois mois après, 2058-A", EncodeDate(2025, 3, 31), true, "N", "3||1500|"},
      {"trois mois après, 2033-B", EncodeDate(2025, 3, 31), false, "N", "3|1500||"},
      {"un texte", EncodeDate(2024, 12, 31), false, "TEXTE", "0|||Provision litige"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM EXTRA_COMPTABLE");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
    Revision(c.Revision);
    EnregistrerChampPageCerfaIS("2033D_PROV", c.Champ, "Provision litige", Currency::DepuisEntier(1500), c.Est2058A, c.Revision);
    EXPECT_EQ(Ligne(), V{c.Attendu});
    // Typed again: the same row changed, none added.
    EnregistrerChampPageCerfaIS("2033D_PROV", c.Champ, "Provision litige", Currency::DepuisEntier(1500), c.Est2058A, c.Revision);
    EXPECT_EQ(Ligne(), V{c.Attendu});
  }
  Sql("DELETE FROM EXTRA_COMPTABLE");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EnregistrerChampPageCerfaIS("2033D_TOTAL", "N", "", Currency::DepuisEntier(10), false, 0);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE"), V{"0"});
  try {
    EnregistrerChampPageCerfaIS("2033D_AUTRE", "N", "", Currency(), false, 0);
    ADD_FAILURE() << "accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Regroupement \"2033D_AUTRE\" non calculé !");
  }
}

TEST_P(PagesCerfaIS, PeriodesEtMarque) {
  ASSERT_TRUE(Ouvert());
  Revision(EncodeDate(2024, 9, 30));
  const TPeriodes p = PeriodesPageCerfaIS(true);
  EXPECT_EQ(p[0].Deb, EncodeDate(2024, 1, 1));
  EXPECT_EQ(p[0].Fin, EncodeDate(2024, 9, 30));
  EXPECT_EQ(p[2].Fin, 0);
  EXPECT_EQ(RetirerMarqueEditeur("Déclarant #EDITEUR#EDITEUR"), "Déclarant ");
}

KEL_INSTANCIER_MAGASINS(PagesCerfaIS);

}  // namespace
}  // namespace kel
