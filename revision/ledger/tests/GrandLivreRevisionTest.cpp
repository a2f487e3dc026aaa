// The revision ledger's model on a small dossier (exercise 2024, N+1 2025, earlier exercises 2023 and 2022), on
// the stores of each program: the exercise choices and periods, the balance row and its grid, and the entry lines
// of N and of the earlier exercises read back from the real database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "revision/ledger/GrandLivreRevision.h"

namespace kel {
namespace {

class GrandLivreRevision : public TDossierOuvertMagasinTest {
protected:
  GrandLivreRevision() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"JOURNAL", "COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE",
                          "HISTO_LIGNE_ECRITURE", "ARCHIVAGE"})
      Sql(std::string("DELETE FROM ") + t);
    for (int i = 1; i <= 9; ++i) {
      Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarNull{}));
      Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarNull{}));
    }
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 12, 31)}));
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Anterieurs(int Nombre) {
    for (int i = 1; i <= Nombre; ++i) {
      Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarDate{EncodeDate(2024 - i, 1, 1)}));
      Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarDate{EncodeDate(2024 - i, 12, 31)}));
    }
  }
};

KEL_INSTANCIER_MAGASINS(GrandLivreRevision);

TEST_P(GrandLivreRevision, ChoixExerciceSelonLesExercicesAnterieurs) {
  if (!Ouvert()) GTEST_SKIP();
  TGrandLivreRevision g;
  g.ChargerChoixExercice(false);
  EXPECT_EQ(g.ChoixExercice(), (std::vector<std::string>{"N/N+1", "N+1"}));
  EXPECT_EQ(g.IndexTsExAnt(), -1);
  EXPECT_EQ(g.IndexTsEx(), -1);
  EXPECT_EQ(DateToStr(g.DateDebut), "01/01/2024");
  EXPECT_EQ(DateToStr(g.DateFin), "31/12/2025");

  Anterieurs(1);
  g.ChargerChoixExercice(false);
  EXPECT_EQ(g.ChoixExercice(), (std::vector<std::string>{"N/N+1", "N+1", "N-1", "Comparatif N/N-x"}));
  EXPECT_EQ(g.IndexTsExAnt(), -1);
  EXPECT_EQ(g.IndexTsEx(), 3);
  g.IndexExercice = 3;
  g.InitialiserPeriode();
  EXPECT_EQ(DateToStr(g.DateDebut), "01/01/2023");
  EXPECT_EQ(DateToStr(g.DateFin), "31/12/2025");
}

}  // namespace
}  // namespace kel
