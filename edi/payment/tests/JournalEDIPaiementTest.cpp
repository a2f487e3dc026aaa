// The records of a sent EDI-Paiement file on an opened dossier: the send-log rows read back, a second filing
// of the same file no longer first, a file not sent leaving no row, and the instalment's module row.
#include "edi/payment/JournalEDIPaiement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

// Fixture for the two tests on the opened dossier: G describes a corporate-tax payment file for
// the period of 15 March 2026, and E says who sent it and that it was sent. Each test changes only
// the fields its case needs.
class JournalEDIPaiement : public TDossierOuvertTest {
protected:
  void SetUp() override {
    TDossierOuvertTest::SetUp();
    // Both tables are emptied first because the tests compare whole result sets, and AcompteIS
    // counts on its first call finding no instalment row.
    Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
    Sql("DELETE FROM MODULE_DECLARATIF_ACOMPTE_IS", "DB_C_COMPTA");
    G.TypGen = "IS";
    G.TDecl = "1";
    G.DateGen = "15/03/2026";
    G.NumeroDocument = "PAYE0001";
    G.EditRefFiscale = "IS1";
    G.DateEchange = EncodeDate(2026, 3, 10) + EncodeTime(14, 35, 20, 0);
    G.NomFic = "D1_150326_IS.PAY";
    G.NomFicFinal = "/envois/" + G.NomFic;
    G.AnPer = 2026;
    G.MoPer = 3;
    G.JoPer = 15;
    // Accounts 1 and 3 carry a bank and account 2 does not, so the logged total is 100 + 5 = 105,
    // not 125.
    G.EditIntBqe1 = 1;
    G.EditMonnaieRestantDu = Currency::DepuisEntier(100);
    G.EditMonnaiePrel2 = Currency::DepuisEntier(20);  // no bank on account 2: not counted
    G.EditIntBqe3 = 3;
    G.EditMonnaiePrel3 = Currency::DepuisEntier(5);
    E.Cabinet = "1";
    E.Dossier = "D1";
    E.Collaborateur = "COL";
    E.SirenNicOGA = "12345678900012";
    E.Envoye = true;
  }
  static std::vector<std::string> Journal() {
    // Each row comes back as one string with its columns joined by "|", in GET_CODE order, so the
    // tests can rely on positions.
    return Lignes("SELECT GET_IDENT_DEST, GET_NUM, GET_MILLESIME, GET_TYPE_ENVOI, GET_TYPE_DECL, GET_TYPE_EDI, GET_PREM_ENVOI, "
                  "GET_MTT_TELEREGLER, GET_COL_CODE FROM GEN_EDI_TDFC ORDER BY GET_CODE",
                  "DB_C_COMPTA");
  }
  TGenerationEDIPaiement G;
  TEnvoiEDIPaiement E;
};

TEST_F(JournalEDIPaiement, LignesDuJournal) {
  E.Envoye = false;
  EXPECT_EQ(EnregistrerEnvoiEDIPaiement(G, E), 0);
  EXPECT_TRUE(Journal().empty());
  E.Envoye = true;
  G.CheckBoxDestOGA = true;
  const int32_t code = EnregistrerEnvoiEDIPaiement(G, E);
  EXPECT_GT(code, 0);
  std::vector<std::string> j = Journal();
  ASSERT_EQ(j.size(), 2u);
  // The cut falls at the first "|1|", just after the sending type. Were that text absent, the
  // whole row would be compared and the check would fail.
  EXPECT_EQ(j[0].substr(0, j[0].find("|1|")), "DGI|PAYE0001|2026|R") << j[0];
  EXPECT_NE(j[0].find("|P|"), std::string::npos) << j[0];
  EXPECT_NE(j[0].find("|105|COL"), std::string::npos) << j[0];
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(j[1].rfind("OGA/12345678900012|", 0), 0u) << j[1];
  // The code returned is that of the DGI row, not of the OGA row written by the same call.
  EXPECT_EQ(Lignes("SELECT GET_CODE FROM GEN_EDI_TDFC WHERE GET_IDENT_DEST = 'DGI'", "DB_C_COMPTA"),
            std::vector<std::string>{std::to_string(code)});
  // The same file again is no first sending; a test exchange never is, and is typed "T".
  G.CheckBoxDestOGA = false;
  EnregistrerEnvoiEDIPaiement(G, E);
  G.CheckBoxESSAI = true;
  EnregistrerEnvoiEDIPaiement(G, E);
  EXPECT_EQ(Lignes("SELECT GET_TYPE_ENVOI || ':' || GET_PREM_ENVOI FROM GEN_EDI_TDFC WHERE GET_IDENT_DEST = 'DGI' ORDER BY "
                   "GET_CODE",
                   "DB_C_COMPTA"),
            (std::vector<std::string>{"R:1", "R:0", "T:0"}));
}

TEST_F(JournalEDIPaiement, AcompteIS) {
  // With no row for the period, the update reports false.
  EXPECT_FALSE(MettreAJourAcompteIS(G, "1", "D1", 7));
  Sql("INSERT INTO MODULE_DECLARATIF_ACOMPTE_IS (CAB_CODE, DOS_CODE, MD_AIS_ANNEE, MD_AIS_MOIS) VALUES ('1', 'D1', 2026, 3), "
      "('1', 'D1', 2026, 6)",
      "DB_C_COMPTA");
  EXPECT_TRUE(MettreAJourAcompteIS(G, "1", "D1", 7));
  // Only March, the month in G, is updated: it takes the 7 passed in and the amounts "100;5",
  // account 2 again left out. June keeps its null columns, read back as "6||".
  EXPECT_EQ(Lignes("SELECT MD_AIS_MOIS, MD_AIS_ENVOYE, MD_AIS_MT_PRELEVEMENT FROM MODULE_DECLARATIF_ACOMPTE_IS ORDER BY "
                   "MD_AIS_MOIS",
                   "DB_C_COMPTA"),
            (std::vector<std::string>{"3|7|" + CurrToStr(Currency::DepuisEntier(100)) + ";" + CurrToStr(Currency::DepuisEntier(5)),
                                      "6||"}));
}

}  // namespace
}  // namespace kel
