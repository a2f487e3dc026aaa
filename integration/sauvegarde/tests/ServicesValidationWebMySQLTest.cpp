// The validation's check of a connected web copy, as the program installs it: client work left on the copy
// stops the validation; outside publication mode the balance control runs, shows its window on a difference
// and stops the validation; in a publication mode nothing is compared.
#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/web/ControleRecupWeb.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "entries/validation/ValidationEcritures.h"
#include "integration/sauvegarde/ServicesValidation.h"

namespace kel {
namespace {

class ValidationCopieWeb : public TCopieWebOuverteTest {
protected:
  ValidationCopieWeb() {
    InstallerServicesValidation();
    DefinirFenetreControleRecupWeb([this](TControleRecupWeb&) { ++Fenetres; });
  }
  ~ValidationCopieWeb() override {
    DefinirFenetreControleRecupWeb(nullptr);
    DefinirServicesValidation({});
  }
  // One entry of 100,00 on 41100000 against 70600000, locally or on the web copy (linked to the local one).
  void Ecriture(bool Web) {
    const std::string requetes[] = {
        Web ? "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_CODE_MDB) VALUES (1, 2024, 3, 1)"
            : "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, 2024, 3)",
        "INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) VALUES (1, '41100000', 10, 100, 0)",
        "INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) VALUES (1, '70600000', 10, 0, 100)",
        "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('41100000', 'Client')",
        "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('70600000', 'Ventes')"};
    for (const std::string& q : requetes) {
      if (Web)
        ConnexionBrute("d_d1")->Executer(q);
      else
        Sql(q);
    }
  }
  int Fenetres = 0;
};

TEST_F(ValidationCopieWeb, LeControleDesSoldesArreteLaValidation) {
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN ('41100000', '70600000')");
  Compta().SetParIVolta(true);
  Ecriture(false);
  const auto controle = ServicesValidationEnCours().ControlerCopieWeb;
  ASSERT_TRUE(controle);

  // The web copy holds nothing yet: a difference, shown, and the validation stops.
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 0);
  EXPECT_FALSE(controle());
  EXPECT_EQ(Fenetres, 1);
  // In a publication mode the copy is not compared.
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 3);
  EXPECT_TRUE(controle());
  EXPECT_EQ(Fenetres, 1);
  // The same balances on both sides: the validation goes on, nothing shown.
  Ecriture(true);
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 0);
  EXPECT_TRUE(controle());
  EXPECT_EQ(Fenetres, 1);
}

TEST_F(ValidationCopieWeb, LeTravailClientNonRecupereArreteLaValidation) {
  Compta().SetParIVolta(true);
  const auto controle = ServicesValidationEnCours().ControlerCopieWeb;
  ASSERT_TRUE(controle);
  // A lettering made on the web and not yet brought back, in a publication mode as outside it: refused with the
  // guard's message, before any balance is compared.
  ConnexionBrute("d_d1")->Executer("INSERT INTO SYNCHRO_ENREG (SE_FONC_CODE) VALUES ('CLET')");
  for (int mode : {3, 0}) {
    Parametre("PAR_MODE_PUBLICATION_IVOLTE", mode);
    Messages.clear();
    EXPECT_FALSE(controle()) << mode;
    ASSERT_FALSE(Messages.empty()) << mode;
    EXPECT_EQ(Messages.back(), "Opération impossible !\r\nToutes les écritures/opérations client n'ont pas été récupérées.");
  }
  EXPECT_EQ(Fenetres, 0);
  ConnexionBrute("d_d1")->Executer("DELETE FROM SYNCHRO_ENREG");
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 3);
  EXPECT_TRUE(controle());
}

TEST_F(ValidationCopieWeb, UnEcartNeValidePasLesEcritures) {
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN ('41100000', '70600000')");
  Compta().SetParIVolta(true);
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", 0);
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('VT', 'Ventes', 2)");
  Ecriture(false);
  Sql("UPDATE ECRITURE SET JNL_CODE = 'VT', ECR_MON = 'E', ECR_REF = 'R', ECR_EXT = FALSE WHERE ECR_CODE = 1");
  Sql("UPDATE LIGNE_ECRITURE SET LE_DEB_PIV = LE_DEB_ORG, LE_CRE_PIV = LE_CRE_ORG, LE_TAUX = 1 WHERE ECR_CODE = 1");
  const auto dialogue = test::RepondreAuxQuestions(mrYes);
  TOptionsValidation options;
  options.Annee = 2024;
  options.Mois = 3;
  EXPECT_EQ(TValidationEcritures(options).Executer(), TResultatValidation::Refuse);
  EXPECT_EQ(Fenetres, 1);
  EXPECT_EQ(Lignes("SELECT ECR_DATE_VAL FROM ECRITURE WHERE ECR_CODE = 1"), std::vector<std::string>{""});
  KelMessageDlg::DefinirDialogue(nullptr);
}

}  // namespace
}  // namespace kel
