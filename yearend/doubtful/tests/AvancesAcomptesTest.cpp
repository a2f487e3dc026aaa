// The advances and deposits on a real dossier (accounts of 8 characters, revision on 31/12/2024): the customer
// accounts in credit at the cent, the user's labels and ticks kept while an account stays in credit, the
// assistant's own entry left out of the balances, and the reversed entry to 4191 in the window's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/doubtful/AvancesAcomptes.h"

namespace kel {
namespace {

class AvancesAcomptes : public TDossierOuvertMagasinTest {
protected:
  AvancesAcomptes() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    for (const char* c : {"CZED", "CALPHA", "CCENT", "CMILLI", "CDEBIT", "51200000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Lib %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    struct TLigne {
      int Ecr, Mois;
      const char *Ref, *Compte;
      const char *Debit, *Credit;
    };
    int le = 100;
    for (const TLigne& l : std::vector<TLigne>{{1, 6, "R1", "CZED", "0", "300"},
                                               {1, 6, "R1", "CALPHA", "0", "100"},
                                               {1, 6, "R1", "CCENT", "0", "0.01"},
                                               {1, 6, "R1", "CMILLI", "0", "0.004"},
                                               {1, 6, "R1", "CDEBIT", "50", "0"},
                                               {1, 6, "R1", "51200000", "399.996", "0"},
                                               {2, 7, "SIMU_REP", "CDEBIT", "0", "500"}}) {
      Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) SELECT %d, \"BQ\", 2024, %d, \"%s\" FROM "
                    "JOURNAL WHERE JNL_CODE = \"BQ\" AND NOT EXISTS (SELECT 1 FROM ECRITURE WHERE ECR_CODE = %d)",
                    l.Ecr, l.Mois, l.Ref, l.Ecr));
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, \"%s\", 10, "
                    "%s, %s)",
                    le++, l.Ecr, l.Compte, l.Debit, l.Credit));
    }
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static std::vector<std::string> Table(TOrdreAvance Ordre = TOrdreAvance::Compte) {
    std::vector<std::string> r;
    for (const TLigneAvance& l : LireAvancesAcomptes(Ordre))
      r.push_back(Format("%s|%s|%s|%s", l.Compte, l.Libelle, FloatToStr(l.Solde.EnDouble()), l.Transfert ? "O" : "N"));
    return r;
  }
  static std::vector<std::string> Ecriture() {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_AVA\" ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
};

TEST_P(AvancesAcomptes, ComptesCrediteursEtEcriture) {
  ASSERT_TRUE(Ouvert());
  // -0.004 is 0 at the cent, -0.01 is in credit; the debit account and the simulation are left out.
  EXPECT_EQ(RafraichirAvancesAcomptes(), 3);
  EXPECT_EQ(Table(), (std::vector<std::string>{"CALPHA|Lib CALPHA|-100|O", "CCENT|Lib CCENT|-0,01|O", "CZED|Lib CZED|-300|O"}));
  ModifierAvanceAcompte("CCENT", "Acompte reçu", false);
  ModifierAvanceAcompte("CZED", "Avance Zed", true);
  EXPECT_EQ(TotalAvancesAcomptes(), Currency::DepuisDouble(-400.01));

  EXPECT_FALSE(CompteExiste("41910000"));
  std::unique_ptr<TORIGenRetour> r = GenererEcritureAvances(TOrdreAvance::Solde, true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_TRUE(CompteExiste("41910000"));
  // In the order of the balances; the unticked account left out; reversed, in the revision journal.
  const std::vector<std::string> attendu{"CZED|300|0|Avance Zed", "CALPHA|100|0|Lib CALPHA", "41910000|0|400|Avances et acomptes"};
  EXPECT_EQ(Ecriture(), attendu);
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE ECR_REF = \"ORI_AVA\"", "DB_D_COMPTA"),
            std::vector<std::string>{"True|OD|2024|12"});

  // Reopened after the entry: its lines do not count, the same accounts, labels and ticks; generated again,
  // it replaces the first.
  EXPECT_EQ(RafraichirAvancesAcomptes(), 3);
  EXPECT_EQ(Table(), (std::vector<std::string>{"CALPHA|Lib CALPHA|-100|O", "CCENT|Acompte reçu|-0,01|N", "CZED|Avance Zed|-300|O"}));
  r = GenererEcritureAvances(TOrdreAvance::Compte, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(Ecriture(), (std::vector<std::string>{"CALPHA|100|0|Lib CALPHA", "CZED|300|0|Avance Zed", "41910000|0|400|Avances et acomptes"}));

  // No longer in credit: gone with its label; back in credit: its chart label, ticked.
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (200, 1, \"CCENT\", 10, 0.01, 0)");
  EXPECT_EQ(RafraichirAvancesAcomptes(), 2);
  Compta("DELETE FROM LIGNE_ECRITURE WHERE LE_CODE = 200");
  EXPECT_EQ(RafraichirAvancesAcomptes(), 3);
  EXPECT_EQ(Table()[1], "CCENT|Lib CCENT|-0,01|O");
}

KEL_INSTANCIER_MAGASINS(AvancesAcomptes);

}  // namespace
}  // namespace kel
