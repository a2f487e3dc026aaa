// The gross VAT position of a month on a SQLite dossier: the receipts entered (an intra-community one taxed on its
// base, one on a group return left out), the position's lines from the carried and month's rows with the receipts
// on their own line, nothing left to declare for cents, and a correction whose return is gone.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "vat/cashbasis/TVAEncaissements.h"
#include "vat/gross/PositionTVABrute.h"

namespace kel {
namespace {

// Test fixture around a dossier whose TVA table holds the single code "N" at 20 %. The helpers
// write rows with SQL, Entree reads them back into the input of CalculerPositionTVABrute, and
// Texte turns a result into one comparable string. With one rate, an expected amount can be
// checked by hand: 1200 with VAT is 1000 before VAT and 200 of VAT.
class PositionTVABrute : public TDossierOuvertTest {
protected:
  PositionTVABrute() : TDossierOuvertTest(true) {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    // The rate is written by SQL and not through the table object, so the refresh has to follow
    // the insert.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  }
  // Inserts a 2024 return and gives its CT_CODE. Colonnes and Valeurs are spliced after the last
  // fixed column, so both start with a comma and list their items in the same order; left empty,
  // they add nothing.
  static int Declaration(int Mois, const std::string& Colonnes = "", const std::string& Valeurs = "", bool Groupe = false) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI%s) VALUES (2024, %d, FALSE, %s, 0%s)",
               Colonnes, Mois, Groupe ? "TRUE" : "FALSE", Valeurs));
    // The highest code is that of the row just inserted, as long as codes grow with each insert.
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  // Attaches one receipt at 20 % to a return. The meaning of the amount depends on IntraCom: 1000
  // intra-community is a base of 1000 with 200 of VAT on top, while an ordinary 1200 contains its
  // 200 of VAT.
  static void Encaissement(int CtCode, double TTC, bool IntraCom) {
    TLigneEncDecTVA l;
    l.CtCode = CtCode, l.Operation = "A1", l.CodeTVA = "N", l.Taux = Currency::DepuisEntier(20);
    l.MtTTC = Currency::DepuisDouble(TTC), l.IntraCommunautaire = IntraCom;
    AjouterLigneEncDec(TTypeTVAEncaissDecaiss::tedEncaissement, l);
  }
  // Puts the amount with VAT, the base and the VAT in that order, to the cent, so that one
  // comparison checks the three and a failure shows them together.
  static std::string Texte(const TMontantsTVABrute& M) {
    return Format("%.2f|%.2f|%.2f", M.TTC.EnDouble(), M.HT.EnDouble(), M.TVA.EnDouble());
  }
  // Reads the dossier as it stands at the call, so a test inserts its returns and rows first.
  // Ouverture is the CT_CODE of the return that holds the carried rows; the test without carried
  // rows passes 0.
  static TEntreePositionTVABrute Entree(int Mois, int Ouverture) {
    TEntreePositionTVABrute e;
    e.Annee = 2024, e.Mois = Mois;
    // An ASSERT macro needs a function returning void, so a return that cannot be read is reported
    // here and the helper goes on.
    EXPECT_TRUE(LireDeclarationPositionTVA(2024, Mois, e.Declaration));
    e.Dus = LireDusTVA();
    e.Reguls = LireRegulTVA();
    e.Declarations = LirePeriodesDeclarationsTVA();
    e.CtCodeOuverture = Ouverture;
    e.DateReport = EncodeDate(2024, 1, 1);
    return e;
  }
};

TEST_F(PositionTVABrute, EncaissementsDuMois) {
  // Two returns share March; the second is the group return, whose 5000 must not reach the totals.
  const int mars = Declaration(3), groupe = Declaration(3, "", "", true);
  Encaissement(mars, 1000, true);
  Encaissement(mars, 1200, false);
  Encaissement(groupe, 5000, false);
  const TTotauxEncaissementsTVA t =
      TotaliserEncaissementsTVA(TTypeTVAEncaissDecaiss::tedEncaissement, 2024, 3, LirePeriodesDeclarationsTVA());
  // The base is 1000 + 1200 / 1.20 = 2000 and the VAT 200 + 200 = 400, of which 200 is
  // intra-community. The group receipt would have added 4166.67 to the base.
  EXPECT_EQ(t.HT, Currency::DepuisEntier(2000));
  EXPECT_EQ(t.TVA, Currency::DepuisEntier(400));
  EXPECT_EQ(t.TVAIntraCom, Currency::DepuisEntier(200));
  // April has no return, which gives zero totals and not an error.
  EXPECT_EQ(TotaliserEncaissementsTVA(TTypeTVAEncaissDecaiss::tedEncaissement, 2024, 4, LirePeriodesDeclarationsTVA()).HT,
            Currency());
}

// Gives each line of the position its own source row and amount, so that a row counted on the
// wrong line changes a figure. January holds the carried rows, February a correction of the year,
// March the month's return and its amount due.
TEST_F(PositionTVABrute, LignesDeLaPosition) {
  const int janvier = Declaration(1), fevrier = Declaration(2);
  // The customer advance is deducted from the amount due: 1200 - 200 = 1000 with VAT, so 833.33
  // before VAT and 166.67 of VAT.
  Sql(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_AVANCE_CLT, DUT_REPORT_EX) "
             "VALUES (1, %d, \"N\", \"A1\", 1200, 200, TRUE)",
             janvier));
  // Two carried corrections of different types. The AAE one gives the 120 of CorrectionsHorsRegul;
  // the carried REGU one, 1200 with VAT, appears in none of the expected lines.
  for (const auto& [code, type, ht, ttc] : {std::tuple{1, "AAE", 100, 120}, std::tuple{2, "REGU", 1000, 1200}})
    Sql(Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, TVA_CODE, RGT_OPERATION, RGT_TYPE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
               "RGT_REPORT_EX) VALUES (%d, %d, \"N\", \"A1\", \"%s\", \"L\", %d, %d, TRUE)",
               code, janvier, type, ht, ttc));
  // Not carried and dated February, this correction is the one expected in CumulCorrections.
  Sql(Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, TVA_CODE, RGT_OPERATION, RGT_TYPE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
             "RGT_REPORT_EX) VALUES (3, %d, \"N\", \"A1\", \"REGU\", \"L\", 500, 600, FALSE)",
             fevrier));
  const int mars = Declaration(3,
                               ", CT_CUM_CA_HT, CT_CUM_CA_TVA, CT_CUM_CA_HT_ENC_SAISIE, CT_CUM_CA_TVA_ENC_SAISIE, "
                               "CT_CUM_CA_TVA_IC_ENC_SAISIE, CT_DEJA_DECL_HT, CT_DEJA_DECL_TVA, CT_CUM_F_HT, CT_CUM_F_TVA",
                               ", 10000, 2000, 2000, 400, 200, 9000, 1800, 500, 100");
  Sql(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_REPORT_EX) VALUES (2, %d, \"N\", "
             "\"A1\", 1200, FALSE)",
             mars));
  TEntreePositionTVABrute e = Entree(3, janvier);
  e.EncaissementsAPart = e.SaisieEncaissements = true;
  const TPositionTVABrute p = CalculerPositionTVABrute(e);
  EXPECT_EQ(Texte(p.ReportDus), "1000.00|833.33|166.67");
  EXPECT_EQ(Texte(p.CorrectionsHorsRegul), "120.00|100.00|20.00");
  // Comes from the cumulative columns stored on the March return: 10000 + 2000.
  EXPECT_EQ(Texte(p.CADebits), "12000.00|10000.00|2000.00");
  // The intra-community VAT is no part of what the customers paid.
  EXPECT_EQ(Texte(p.CAEncaissements), "2200.00|2000.00|400.00");
  EXPECT_EQ(Texte(p.DusFinMois), "1200.00|1000.00|200.00");
  EXPECT_EQ(Texte(p.CumulCorrections), "600.00|500.00|100.00");
  // With VAT: 1000 + 120 + 12000 + 2200 - 1200 + 600 = 14720. The base and the VAT follow the same
  // signs, and their sum, 14920, exceeds the first figure by the 200 of intra-community VAT.
  EXPECT_EQ(Texte(p.Total), "14720.00|12433.33|2486.67");
  // What was already declared comes off and the rest is rounded to whole units: 12433.33 - 9000
  // gives 3433, and 2486.67 - 1800 gives 687. The amount with VAT is 3433 + 687 - 200 = 3920,
  // again without the intra-community VAT.
  EXPECT_EQ(Texte(p.ADeclarer), "3920.00|3433.00|687.00");
  EXPECT_EQ(Texte(p.TotalAchats), "600.00|500.00|100.00");

  // Without the receipts entered, the turnover holds the receipts of the detail and no receipts line counts.
  e.EncaissementsAPart = e.SaisieEncaissements = false;
  // The return still stores 2000, 400 and 200 for the receipts; the two flags decide whether they
  // count.
  EXPECT_EQ(Texte(CalculerPositionTVABrute(e).CAEncaissements), "0.00|0.00|0.00");

  // A correction whose return is gone.
  e.Reguls.push_back(e.Reguls.back());
  // The copy was added last, so this changes it alone. No return of the dossier has the code 999.
  e.Reguls.back().CtCode = 999;
  try {
    CalculerPositionTVABrute(e);
    // Reached when no exception came. It records the failure without throwing, so the catch below
    // cannot hide it.
    ADD_FAILURE();
  } catch (const EGestion& x) {
    EXPECT_EQ(x.Message(), "Une erreur est survenue, le CERFA déclaré dans la régularisation de la TVA est introuvable !");
  }
}

TEST_F(PositionTVABrute, RienADeclarerPourDesCentimes) {
  // Base and VAT both exceed what was declared by 0.20, which rounds to 0 in whole units.
  Declaration(1, ", CT_CUM_CA_HT, CT_CUM_CA_TVA, CT_DEJA_DECL_HT, CT_DEJA_DECL_TVA", ", 10000.20, 2000.20, 10000, 2000");
  for (const bool saisie : {false, true}) {
    TEntreePositionTVABrute e = Entree(1, 0);
    e.SaisieEncaissements = saisie;
    // The streamed flag tells which of the two passes failed.
    EXPECT_EQ(Texte(CalculerPositionTVABrute(e).ADeclarer), "0.00|0.00|0.00") << saisie;
  }
}

// A new return gets the detail's cumulative turnover and purchases, apart on receipts and payments when the dossier
// enters them, with their entered totals; without its return, nothing is written.
TEST_F(PositionTVABrute, CumulsDUneNouvelleDeclaration) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The table may remain in the temporary database from an earlier use, and CREATE TABLE would
  // then fail.
  if (KELBdd::ExisteTable("DB_TEMP", "TMP_DETAIL_GEN_TVA")) KELBdd::ExecuterSQL(temp, "DROP TABLE TMP_DETAIL_GEN_TVA");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_DETAIL_GEN_TVA (CODE COUNTER, REF_HT TEXT(4), MONTANT DOUBLE, DETAIL_TVA DOUBLE, "
                            "TYPE_TVA TEXT(1), COLL_DEDUC TEXT(1), TYPE_TVA_FOUR TEXT(1))");
  // The three sales rows have COLL_DEDUC 'C'; the one with an empty REF_HT must stay out of the
  // turnover. The purchases have a null REF_HT and do count. The last one has 'E' in TYPE_TVA but
  // 'D' in TYPE_TVA_FOUR, which shows that the latter splits the purchases.
  for (const char* l : {"'A1', 10000, 2000, 'D', 'C', NULL", "'A1', 1000, 200, 'E', 'C', NULL", "'', 77, 7, 'D', 'C', NULL",
                        "NULL, 400, 80, 'D', 'D', 'D'", "NULL, 100, 20, 'E', 'D', 'E'", "NULL, 50, 10, 'E', 'D', 'D'"})
    KELBdd::ExecuterSQL(temp, std::string("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, MONTANT, DETAIL_TVA, TYPE_TVA, COLL_DEDUC, "
                                          "TYPE_TVA_FOUR) VALUES (") + l + ")");
  const TTotauxEncaissementsTVA enc{Currency::DepuisEntier(700), Currency::DepuisEntier(140), Currency::DepuisEntier(40)};
  const TTotauxEncaissementsTVA dec{Currency::DepuisEntier(60), Currency::DepuisEntier(12), Currency()};
  // Called before any return exists, so the refusal is checked first; the return is created after
  // it.
  try {
    EnregistrerCumulsDeclarationTVABrute(2024, 1, true, true, enc, dec);
    ADD_FAILURE();
  } catch (const EGestion& x) {
    EXPECT_EQ(x.Message(), "Une erreur est survenue, le cerfa n'a pas été retrouvé !");
  }
  const int janvier = Declaration(1);
  // Joins the columns into one text, so a single comparison covers the nine values in their order.
  const std::string colonnes = Format(
      "SELECT CT_CUM_CA_HT & '|' & CT_CUM_CA_TVA & '|' & CT_CUM_CA_HT_ENC & '|' & CT_CUM_CA_HT_ENC_SAISIE & '|' & "
      "CT_CUM_CA_TVA_IC_ENC_SAISIE & '|' & CT_CUM_F_HT & '|' & CT_CUM_F_HT_DEC & '|' & CT_CUM_F_HT_DEC_SAISIE & '|' & "
      "CT_DEJA_DECL_HT FROM CERFA_TVA WHERE CT_CODE = %d",
      janvier);
  EnregistrerCumulsDeclarationTVABrute(2024, 1, true, true, enc, dec);
  // Turnover is 10000 on debits and 1000 on receipts, the row of 77 left out. Purchases are 400 +
  // 50 = 450 on one side and 100 on the other. The entered columns repeat the arguments: 700, 40
  // and 60.
  EXPECT_EQ(Lignes(colonnes), std::vector<std::string>{"10000.0|2000.0|1000.0|700.0|40.0|450.0|100.0|60.0|0.0"});
  // Without entries, the receipts and payments go with the debits and the entered columns stay 0.
  EnregistrerCumulsDeclarationTVABrute(2024, 1, false, false, enc, dec);
  // Same return, written again: 10000 + 1000 = 11000, 2000 + 200 = 2200 and 400 + 50 + 100 = 550.
  // The second call replaces the first one's values, and the entered totals become 0 although enc
  // and dec are still passed.
  EXPECT_EQ(Lignes(colonnes), std::vector<std::string>{"11000.0|2200.0|0.0|0.0|0.0|550.0|0.0|0.0|0.0"});
}

}  // namespace
}  // namespace kel
