// The returns copied into the web copy on the test run's MariaDB server: nothing changed sends nothing, a
// changed return is replaced with its boxes (texts kept as typed, flags as set), a return created then
// deleted ends absent, and a web copy without the return key receives every return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/returns/PublicationWebTVA.h"

namespace kel {
namespace {

class PublicationWebTVA : public TCopieWebOuverteTest {
protected:
  static std::string Declaration(int Mois, const std::string& Texte) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_TRANSMIS, CT_DOS_REG) "
               "VALUES (2024, %d, FALSE, FALSE, 0, TRUE, \"RM\")",
               Mois));
    const std::string code = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
    Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA, LCT_TEXTE) VALUES (" + code +
        ", \"08\", 1000.5, 200.1, " + KELValSQLJet::Instance().Texte(Texte) + ")");
    return code;
  }
  TKELDataBase& Web() { return Compta().MySQLDataBaseDB_D_COMPTA(); }
};

TEST_F(PublicationWebTVA, DeclarationsModifiees) {
  const std::string mars = Declaration(3, "l'\"abc\\\\");
  const std::string avril = Declaration(4, "x");
  // Nothing changed: the web copy is left alone.
  KELBdd::ExecuterSQL(Web(), "INSERT INTO CERFA_TVA (ct_code, ct_annee, ct_mois) VALUES (99, 2023, 1)");
  SynchroniserCerfaModifies(Web(), {});
  EXPECT_EQ(LireWeb("SELECT ct_code FROM CERFA_TVA"), std::vector<std::string>{"99"});

  // The wait window follows: one step per return, then the sending of the buffered statements.
  std::vector<std::string> suivi;
  SynchroniserCerfaModifies(Web(), {mars},
                            {[&](int N) { suivi.push_back("max " + std::to_string(N)); },
                             [&](int P) { suivi.push_back("pos " + std::to_string(P)); },
                             [&](const std::string& T) { suivi.push_back(T); }});
  EXPECT_EQ(suivi, (std::vector<std::string>{"max 1", "pos 1", "pos 0", "Enregistrement des données sur le web..."}));
  EXPECT_EQ(LireWeb("SELECT ct_code FROM CERFA_TVA ORDER BY ct_code"), (std::vector<std::string>{mars, "99"}));
  EXPECT_EQ(LireWeb("SELECT ct_mois, ct_transmis, ct_edite, ct_dos_reg FROM CERFA_TVA WHERE ct_code = " + mars),
            std::vector<std::string>{"3|1|0|RM"});
  EXPECT_EQ(LireWeb("SELECT lct_ref, lct_ht, lct_tva, lct_texte FROM LIGNE_CERFA_TVA"),
            std::vector<std::string>{"08|1000.5|200.1|l'\"abc\\\\"});
  // April created then deleted while the window was open: listed twice, absent at the end.
  KELBdd::ExecuterSQL(Web(), "INSERT INTO CERFA_TVA (ct_code, ct_annee, ct_mois) VALUES (" + avril + ", 2024, 4)");
  Sql("DELETE FROM LIGNE_CERFA_TVA WHERE CT_CODE = " + avril);
  Sql("DELETE FROM CERFA_TVA WHERE CT_CODE = " + avril);
  SynchroniserCerfaModifies(Web(), {avril, avril});
  EXPECT_EQ(LireWeb("SELECT ct_code FROM CERFA_TVA ORDER BY ct_code"), (std::vector<std::string>{mars, "99"}));
}

TEST_F(PublicationWebTVA, ToutesLesDeclarations) {
  const std::string mars = Declaration(3, "a");
  const std::string avril = Declaration(4, "b");
  KELBdd::ExecuterSQL(Web(), "INSERT INTO CERFA_TVA (ct_code, ct_annee, ct_mois) VALUES (99, 2023, 1)");
  SynchroniserToutesCerfas(Web());
  EXPECT_EQ(LireWeb("SELECT ct_code FROM CERFA_TVA ORDER BY ct_code"), (std::vector<std::string>{mars, avril}));
  EXPECT_EQ(LireWeb("SELECT lct_texte FROM LIGNE_CERFA_TVA ORDER BY lct_texte"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace kel
