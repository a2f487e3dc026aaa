// The lettering repeated in the web copy of a published dossier (the dossier in Jet files, its copy on the
// test run's MariaDB server): lines found there by LE_CODE_MDB, Booleans as 0 and 1, the account's last code;
// the unlettering of groups and the removal of partial letterings likewise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class LettrageCopieWeb : public TCopieWebOuverteTest {
protected:
  void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
  // A line in the dossier and its copy in the web copy (another LE_CODE there, the dossier's in LE_CODE_MDB).
  void Ligne(int32_t Code, double Montant) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, 'OD', 2024, 3)", Code));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, "
               "%d, 'C001', 1, %s, %s)",
               Code, Code, Montant > 0 ? Format("%g", Montant) : "0", Montant < 0 ? Format("%g", -Montant) : "0"));
    Web(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, LE_CODE_MDB, CPT_CODE, LE_LET, LE_LET_PARTIEL, LE_LETP1) VALUES "
               "(%d, %d, 'C001', '', 0, 0)",
               Code + 1000, Code));
  }
};

TEST_F(LettrageCopieWeb, LettrageEtDelettrageRepetesDansLaCopie) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_LETTRABLE, CPT_COL) VALUES ('C001', 'Client', 'C', 'O', FALSE)");
  Web("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('C001', 'Client')");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  TDictionnaireLeCodeDateLet lignes;
  for (int32_t i = 1; i <= 60; ++i) {
    Ligne(i, i % 2 ? 10 : -10);
    lignes[i] = EncodeDate(2024, 3, 1);
  }
  TLettrage lettrage("C001");
  EXPECT_EQ(lettrage.LettrerLignes(lignes), "A");
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET = 'A' AND LE_LET_PARTIEL = 0"),
            std::vector<std::string>{"60"});
  EXPECT_EQ(LireWeb("SELECT CPT_DER_LET FROM COMPTE"), std::vector<std::string>{"A"});

  lettrage.LettrerLignesPartiel({{1, 0}}, "");
  EXPECT_EQ(LireWeb("SELECT LE_LET, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = 1"),
            std::vector<std::string>{"B|1"});
  EXPECT_EQ(LireWeb("SELECT CPT_DER_LET FROM COMPTE"), std::vector<std::string>{"B"});

  lettrage.DelettrerGroupe("A", true);
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET = 'A'"), std::vector<std::string>{"0"});
  EXPECT_EQ(LireWeb("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = 1"), std::vector<std::string>{"B"});

  // The partial letterings go from the copy too.
  SupprimerLettragesPartielsDossier();
  EXPECT_EQ(LireWeb("SELECT LE_LET, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = 1"),
            std::vector<std::string>{"|0"});
  EXPECT_EQ(Lignes("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = 1"), std::vector<std::string>{""});
}

}  // namespace
}  // namespace kel
