// What the tests of the instalment windows share: a dossier on the annual simplified regime ("ST"), the firm's
// VAT settings open with it, on the store the case asks for; the regime put back when the case ends.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel::test {

class TDossierCA12Test : public TDossierOuvertMagasinTest {
protected:
  TDossierCA12Test() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
    KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_REG = \"ST\" WHERE DOS_CODE = \"D1\"");
    DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
    int m = 0, j = 0;
    DecodeDate(DebutExercice(), FAnnee, m, j);
  }
  ~TDossierCA12Test() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    RetirerFenetresQt();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // The year the exercise starts in.
  int FAnnee = 0;

private:
  std::string FRegime;
};

}  // namespace kel::test
