// The reconciliation mode of a published dossier checked against its web copy ("d_d1" on the test run's
// MariaDB server): with "CRBQ" operations pending only the copy's own mode is accepted; the mixed approach is
// refused while the copy's FONCTION knows "CRBQ", and accepted once it does not.
#include <gtest/gtest.h>

#include "dossier/admin/ParamDossier.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"

namespace kel {
namespace {

class ParamDossierWeb : public TCopieWebOuverteTest {
protected:
  static void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
};

const char* const RefusEnCours =
    "Le dossier est publié sur le web avec des rapprochements en cours le changement d'un mode de rapprochement différent de "
    "celui de IVolta est impossible !";
const char* const RefusMixte = "Le dossier est publié sur le web, le rapprochement avec une approche mixte est interdit !";

TEST_F(ParamDossierWeb, ModeRapprochementSelonLaCopieWeb) {
  Web("DELETE FROM PARAMETRE");
  Web("INSERT INTO PARAMETRE (PAR_RAPP_BQ) VALUES ('J')");
  Web("INSERT INTO FONCTION (FONC_CODE) VALUES ('CRBQ')");
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochementWeb(0), "");
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochementWeb(1), "");
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochementWeb(2), RefusMixte);

  Web("INSERT INTO SYNCHRO_ENREG (SE_FONC_CODE) VALUES ('CRBQ')");
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochementWeb(0), "");
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochementWeb(1), RefusEnCours);

  Web("DELETE FROM SYNCHRO_ENREG");
  Web("DELETE FROM FONCTION");
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochementWeb(2), "");
}

}  // namespace
}  // namespace kel
