// The reconciliation of the doubtful receivables with the books on a real dossier (exercise 2024): booked
// entries leave no difference, the customers outside "C" and "416" and those no longer doubtful stay out of the
// receivables, the opening provision comes from the archived last month of N-1, and an empty parameter account
// matches no account of the books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "yearend/doubtful/RapprochementCreances.h"

namespace kel {
namespace {

// The receivables and the books are filled separately with amounts chosen to agree, so a customer
// wrongly counted or left out shows up as a difference in the grid.
class RapprochementCreances : public TDossierOuvertMagasinTest {
protected:
  RapprochementCreances() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    // Ending N-1 on 31/12/2023 makes December 2023 the archived month that holds the opening
    // provision.
    p.FieldByName("PAR_FIN_EX1").SetAsDateTime(EncodeDate(2023, 12, 31));
    p.Post();
    // These are roots, while the books below use accounts of 8 characters: "491" has to find
    // "49100000".
    Rev("INSERT INTO CREANCE_PARAM_COMPTE (CPC_CLIENT_DOUTEUX, CPC_PROVISION, CPC_PERTE, CPC_DOTATION, CPC_REPRISE) VALUES "
        "(\"416\", \"491\", \"654\", \"6817\", \"7817\")");
    struct TTiers {
      int Code;
      const char* Compte;
      int Type;
      bool ExtrDout;
      double Ouv, Clot;
    };
    // Customer 1 goes from 300 to 700, an allowance of 400; customer 3 goes from 200 to 50, a
    // reversal of 150. Customer 3 thus still counts in the provisions although its receivables are
    // left out. Customer 5, of type 1, feeds the irrecoverable part.
    for (const TTiers& t : std::vector<TTiers>{{1, "41600001", 0, false, 300, 700},
                                               {2, "41100002", 0, false, 0, 0},   // neither "C" nor "416"
                                               {3, "C0003", 0, true, 200, 50},    // no longer doubtful
                                               {4, "C0004", 0, false, 0, 0},
                                               {5, "41600005", 1, false, 0, 0}}) {
      Compta(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"%s\", \"Client %d\")", t.Code, t.Compte, t.Code));
      // The provisions are written with %d, so the amounts in the table above must be whole
      // numbers.
      Rev(Format("INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1, CRE_EXTR_DOUT, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_COCHER) "
                 "VALUES (%d, %d, 2, %s, %d, %d, 1)",
                 t.Code, t.Type, t.ExtrDout ? "TRUE" : "FALSE", static_cast<int>(t.Ouv), static_cast<int>(t.Clot)));
    }
    Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"VT\", 2024, 3, \"F1\")");
    for (const char* l : {"(10, 1, \"41600001\", 15, 1200, 0)", "(20, 1, \"41100002\", 15, 600, 0)", "(50, 1, \"41600005\", 15, 600, 0)"})
      Compta(std::string("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES ") + l);
    for (const char* l : {"(10, 1, TRUE, 1000)", "(20, 2, TRUE, 500)", "(50, 5, TRUE, 500)"})
      Rev(std::string("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT) VALUES ") + l);
    // Both "Vrai" and "1" mark a row that counts. The "0" row of customer 4 carries 999 so that
    // counting it would upset the totals.
    for (const char* l : {"(1, 240, 200, \"Vrai\")", "(3, 100, 80, \"Vrai\")", "(4, 60, 50, \"1\")", "(4, 999, 999, \"0\")",
                          "(5, 60, 50, \"Vrai\")"})
      Rev(std::string("INSERT INTO LE_SUPPL (TIER_CODE, LES_MTT_TTC, LES_MTT_HT, LES_CREANCE) VALUES ") + l);
    // The books as the assistant's entries left them; N-1 closed on 31/12/2023 with the opening provision.
    for (const char* b : {"(\"41600000\", 1500, 0)", "(\"49100000\", 0, 750)", "(\"68170000\", 400, 0)", "(\"78170000\", 0, 150)",
                          "(\"65400000\", 550, 0)", "(\"41100002\", 600, 0)"})
      Compta(std::string("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ") + b);
    Compta("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (\"49100000\", 12, 2023, 0, 500)");
    // November's 9000 must not be read: taking the wrong month, or adding the months, would break
    // the expected opening of 500.
    Compta("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (\"49100000\", 11, 2023, 0, 9000)");
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static std::vector<std::string> Grille() {
    std::vector<std::string> r;
    // Title lines have no figures and are reduced to their label, which keeps them in the list and
    // fixes the indexes of the others.
    for (const TLigneRappCreance& l : CalculerRapprochementCreances())
      r.push_back(l.Chiffres ? Format("%s|%s|%s|%s", l.Libelle, CurrToStr(l.Compta), CurrToStr(l.Douteux), CurrToStr(l.Ecart))
                             : l.Libelle);
    return r;
  }
  // The text is cut two digits after the point, not rounded: "1500.000000" becomes "1500.00".
  static std::string CurrToStr(Currency M) { return std::to_string(M.EnDouble()).substr(0, std::to_string(M.EnDouble()).find('.') + 3); }
};

TEST_P(RapprochementCreances, ComptaEtClientsDouteux) {
  ASSERT_TRUE(Ouvert());
  // Doubtful customers: 1200 + 240 for customer 1 and 60 for customer 4 make 1500. Opening
  // provisions are 300 + 200 = 500 and closing ones 700 + 50 = 750. The loss is customer 5 without
  // tax, 500 + 50 = 550.
  EXPECT_EQ(Grille(), (std::vector<std::string>{"", "CREANCES DOUTEUSES", "      Clients douteux 416|1500.00|1500.00|0.00",
                                                "PROVISIONS SUR CREANCES DOUTEUSES", "      A l'ouverture 491|500.00|500.00|0.00",
                                                "      Dotation de l'exercice 6817|400.00|400.00|0.00",
                                                "      Reprise de l'exercice 7817|150.00|150.00|0.00",
                                                "      A la clôture 491|750.00|750.00|0.00", "CREANCES IRRECOUVRABLES",
                                                "      654|550.00|550.00|0.00"}));
  EXPECT_TRUE(CreancesEnregistrees());
  // The fixture ticks every receivable, so clearing CRE_COCHER on all of them must turn the answer
  // to false.
  Rev("UPDATE CREANCE SET CRE_COCHER = 0");
  EXPECT_FALSE(CreancesEnregistrees());

  // A loss account set nowhere matches no account: 0 in the books, never the balance of every account.
  Rev("UPDATE CREANCE_PARAM_COMPTE SET CPC_PERTE = \"\"");
  // Index 9 is the loss line. Its label keeps the indent with no account after it, and the
  // difference is books less receivables: 0 - 550 = -550.
  EXPECT_EQ(Grille()[9], "      |0.00|550.00|-550.00");
}

KEL_INSTANCIER_MAGASINS(RapprochementCreances);

}  // namespace
}  // namespace kel
