// The CO2 caps' row check on a real firm base on each store: a missing rate or cap, the same date and rate on the
// same scale refused but allowed on the other one, a stored row not counted against itself; the protected legal
// row and the filter of each scale.
#include <gtest/gtest.h>

#include "assets/card/PlafondCO2.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class TPlafondCO2Test : public TDossierOuvertMagasinTest {
protected:
  TPlafondCO2Test() : TDossierOuvertMagasinTest({aCompta}) {}
};

TEST_P(TPlafondCO2Test, ControleDeLaLigne) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAFOND_CO2");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES "
                                     "(DATESERIAL(2021, 1, 1), 150, 9900, TRUE)");
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_C_COMPTA", "PLAFOND_CO2", "PrimaryKey", true, mcComplet);
  // The stored row edited keeps its own date and rate.
  ASSERT_FALSE(t->IsEmpty());
  t->Edit();
  t->FieldByName("PLC_MONTANT").SetAsInteger(9000);
  EXPECT_EQ(ControlerLignePlafondCO2(*t, true), cpcValide);
  t->Cancel();
  struct TCas {
    int Taux, Montant;
    bool WLTP;
    TControlePlafondCO2 Attendu;
  };
  const TCas cas[] = {{150, 5000, true, cpcDoublon},       {150, 5000, false, cpcValide},
                      {151, 5000, true, cpcValide},        {0, 5000, true, cpcTauxManquant},
                      {0, 0, false, cpcTauxManquant},      {150, 0, true, cpcMontantManquant}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(Format("%d %d %d", c.Taux, c.Montant, c.WLTP ? 1 : 0));
    t->Append();
    t->FieldByName("PLC_DATE").SetAsDateTime(EncodeDate(2021, 1, 1));
    t->FieldByName("PLC_TX_CO2").SetAsInteger(c.Taux);
    t->FieldByName("PLC_MONTANT").SetAsInteger(c.Montant);
    EXPECT_EQ(ControlerLignePlafondCO2(*t, c.WLTP), c.Attendu);
    t->Cancel();
  }
  EXPECT_EQ(MessageControlePlafondCO2(cpcMontantManquant), "Impossible d'ajouter un enregistrement vide ou incomplet !");
  EXPECT_EQ(MessageControlePlafondCO2(cpcDoublon), "Un enregistrement existant utilise déjà cette date et ce taux de CO2 !");
}

TEST(PlafondCO2, LigneProtegeeEtFiltres) {
  EXPECT_TRUE(LignePlafondCO2Protegee(EncodeDate(2004, 6, 1), 200, 9900));
  EXPECT_FALSE(LignePlafondCO2Protegee(EncodeDate(2004, 6, 1), 150, 9900));
  EXPECT_FALSE(LignePlafondCO2Protegee(EncodeDate(2004, 6, 1), 200, 18300));
  EXPECT_FALSE(LignePlafondCO2Protegee(EncodeDate(2004, 6, 2), 200, 9900));
  EXPECT_EQ(FiltrePlafondCO2(true), "PLC_WLTP = 'True'");
  EXPECT_EQ(FiltrePlafondCO2(false), "PLC_WLTP = 'False'");
}

KEL_INSTANCIER_MAGASINS(TPlafondCO2Test);

}  // namespace
}  // namespace kel
