// The cash control on each store (revision date 31/12/2024): the control type of the dossier over the firm's and
// the rows it keeps, the fund-movement account, and the days rebuilt by account and by journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/cashcontrol/ControleCaisse.h"

namespace kel {
namespace {

// Checks the cash control without its window, on each store, from real entries to the computed
// days, the abnormal movements and the print lines. The fixture sets the revision date, four
// journals and four accounts; Ecriture then adds entries, and Jours flattens a result into strings
// that compare in one go. Type 1 controls by account and type 0 by journal, and the two read an
// entry from opposite sides: the cash line itself, or its counterpart lines.
Currency Mt(double V) { return Currency::DepuisDouble(V); }

class ControleCaisse : public TDossierOuvertMagasinTest {
protected:
  ControleCaisse() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Rev("DELETE FROM CTRL_CAISSE");
    Rev("DELETE FROM CTRL_CAISSE_PARAM");
    // Without this a type left at firm level would replace the expected default of 0.
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CTRL_CAISSE_PARAM");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 12, 31)}));
    t.Post();
    // The parameters are reloaded after the post so that the computation works with the new
    // revision date.
    DataModuleBDDCompta().MAJParametres();
    // Only CA is a cash journal here: BQ has the same nature 3 but a 512 frequent account, while
    // AN and VE have none.
    for (const auto& [jnl, nature, cf0] : {std::tuple{"AN", 0, ""}, {"CA", 3, "53000000"}, {"BQ", 3, "51200000"}, {"VE", 2, ""}})
      Compta(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"%s\", \"%s\", %d, \"%s\")", jnl, jnl, nature, cf0));
    for (const char* c : {"53000000", "53100000", "58000000", "70600000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // An entry of its lines (account, debit, credit), in order.
  static void Ecriture(const char* Jnl, int M, int J, std::vector<std::tuple<const char*, double, double>> Lignes) {
    // The counters are static so that codes stay unique across calls. They are not reset between
    // tests, so no test should rely on a code's value.
    static int32_t code = 0, ligne = 0;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", 2024, %d, \"\")", code, Jnl, M));
    int ordre = 0;
    // LE_ORDRE follows the order of the list, so the caller decides which line comes before which.
    // That matters for transfers, recognised from the preceding line.
    for (const auto& [cpt, deb, cre] : Lignes)
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                    "(%d, %d, %d, %d, \"%s\", \"P%d\", \"L%d\", %s, %s)",
                    ++ligne, code, ++ordre, J, cpt, code, ligne, KELValSQL::Double(deb).c_str(), KELValSQL::Double(cre).c_str()));
  }
  static std::string Jour(TDateTime D) {
    int a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    return Format("%02d/%02d/%d", j, m, a);
  }
  // Each string reads date|opening balance|cash movement|transfer|credit balance|excess over
  // SldMax. The closing balance is not printed: it is the sum of the second, third and fourth
  // fields.
  static std::vector<std::string> Jours(const TResultatControleCaisse& R, Currency SldMax) {
    std::vector<std::string> r;
    for (const TJourCaisse& j : R.Jours)
      r.push_back(Format("%s|%s|%s|%s|%s|%s", Jour(j.Date).c_str(), KELValSQL::Monnaie(j.Solde).c_str(), KELValSQL::Monnaie(j.Encaisse).c_str(),
                         KELValSQL::Monnaie(j.Virement).c_str(), KELValSQL::Monnaie(j.CaisseCreditrice()).c_str(),
                         KELValSQL::Monnaie(j.SoldeTropEleve(SldMax)).c_str()));
    return r;
  }
};

TEST_P(ControleCaisse, TypeEtLignes) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(TypeControleCaisse(), 0);
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CTRL_CAISSE_PARAM (CTRL_CAIS_PARAM_TYP) VALUES (1)");
  EXPECT_EQ(TypeControleCaisse(), 1);
  SynchroniserControles(1);
  // Of the four accounts only the two starting with 53 get a row.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM CTRL_CAISSE ORDER BY CPT_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"53000000", "53100000"}));
  // The firm's value written back is stored as -1; another type empties the rows.
  EXPECT_FALSE(EcrireTypeControleCaisse(1));
  // -1 stands for "same as the firm". The type in force stays 1, so the call returns false and the
  // two rows are kept.
  EXPECT_EQ(LignesRequete("SELECT CTRL_CAIS_PARAM_TYP FROM CTRL_CAISSE_PARAM", "DB_D_REVISION"), std::vector<std::string>{"-1"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CTRL_CAISSE", "DB_D_REVISION"), std::vector<std::string>{"2"});
  // 0 differs from the type in force, so the call returns true and the rows are emptied; they come
  // back only with SynchroniserControles.
  EXPECT_TRUE(EcrireTypeControleCaisse(0));
  EXPECT_EQ(TypeControleCaisse(), 0);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CTRL_CAISSE", "DB_D_REVISION"), std::vector<std::string>{"0"});
  SynchroniserControles(0);
  EXPECT_EQ(LignesRequete("SELECT JNL_CODE FROM CTRL_CAISSE", "DB_D_REVISION"), std::vector<std::string>{"CA"});
  // An empty or blank account is accepted, as the fund-movement account is optional.
  for (const auto& [compte, valide] : {std::pair{"", true}, {"  ", true}, {"58100000", true}, {"51200000", true}, {"51100000", false}})
    EXPECT_EQ(CompteMouvementValide(compte), valide) << compte;
}

// By account: the opening entry enters the balance and is never abnormal; a line after one on the fund-movement
// account is a transfer; a movement equal to the maximum is not listed, one cent more is; a day netting to 0
// still has its row.
TEST_P(ControleCaisse, ParCompte) {
  if (!Ouvert()) GTEST_SKIP();
  Ecriture("AN", 1, 1, {{"53000000", 500, 0}, {"70600000", 0, 500}});
  Ecriture("VE", 3, 2, {{"70600000", 0, 100}, {"53000000", 100, 0}});
  Ecriture("VE", 3, 2, {{"53000000", 0, 100.01}, {"70600000", 100.01, 0}});
  // The 58000000 line comes first on purpose: it makes the 1000 on the cash line a transfer, kept
  // out of the cash movement.
  Ecriture("CA", 3, 5, {{"58000000", 0, 1000}, {"53000000", 1000, 0}});
  Ecriture("VE", 3, 9, {{"70600000", 0, 2000}, {"53000000", 0, 2050}});
  // The two amounts are the movement maximum, 100, then the balance maximum, 1000.
  TControleCaisse c{"53000000", "", "58000000", Mt(100), Mt(1000)};
  const TResultatControleCaisse r = CalculerControleCaisse(1, c);
  // Each balance carries on from the day before: 500 + 100 - 100.01 gives 499.99, and the transfer
  // of 1000 brings it to 1499.99, which is 499.99 over the maximum of 1000. The last day ends at
  // 1499.99 - 2050 = -550.01, shown as a credit balance.
  EXPECT_EQ(Jours(r, c.SldMax), (std::vector<std::string>{"01/01/2024|0|500|0|0|0", "02/03/2024|500|-0.01|0|0|0",
                                                          "05/03/2024|499.99|0|1000|0|499.99", "09/03/2024|1499.99|-2050|0|-550.01|0"}));
  ASSERT_EQ(r.Anomalies.size(), 2u);
  EXPECT_EQ(r.Anomalies[0].Montant(1), Mt(-100.01));
  EXPECT_EQ(r.Anomalies[1].Montant(1), Mt(-2050));

  // With no maximum every movement is listed but the opening one.
  c.MvtMax = Currency();
  // The three are 100, -100.01 and -2050; the opening 500 and the transfer of 1000 stay out.
  EXPECT_EQ(CalculerControleCaisse(1, c).Anomalies.size(), 3u);
}

// By journal: the counterpart lines, the opening balance of its frequent account first; a journal gone stops it.
TEST_P(ControleCaisse, ParJournal) {
  if (!Ouvert()) GTEST_SKIP();
  Ecriture("AN", 1, 1, {{"53000000", 50, 0}, {"70600000", 0, 50}});
  Ecriture("CA", 2, 3, {{"53000000", 0, 100}, {"70600000", 100, 0}});
  Ecriture("CA", 2, 4, {{"53000000", 300, 0}, {"58000000", 0, 300}});
  // The movement maximum is 50 and the balance maximum is zero. A zero balance maximum does not
  // switch that check off: the closing 250 counts as excess in full.
  TControleCaisse c{"", "CA", "58000000", Mt(50), Currency()};
  const TResultatControleCaisse r = CalculerControleCaisse(0, c);
  // The opening 50 gets no day of its own, it is just the first balance: 50 - 100 = -50, then -50
  // + 300 = 250.
  EXPECT_EQ(Jours(r, c.SldMax), (std::vector<std::string>{"03/02/2024|50|-100|0|-50|0", "04/02/2024|-50|0|300|0|250"}));
  ASSERT_EQ(r.Anomalies.size(), 1u);
  // The line kept is the debit of 100 on 70600000; seen from the cash side it is an outflow, hence
  // the minus sign.
  EXPECT_EQ(r.Anomalies[0].Montant(0), Mt(-100));
  const TEditionTableau e = EditionControleCaisse(0, c, r);
  EXPECT_EQ(e.Titre, "Edition du contrôle de caisse");
  EXPECT_EQ(e.EnTetes.at(1), "Journal CA CA");
  // Two days and one abnormal movement make three lines, the movement placed right under its day.
  ASSERT_EQ(e.Lignes.size(), 3u);
  EXPECT_EQ(e.Lignes[0][5], "-50,00");
  EXPECT_EQ(e.Lignes[1][0], "Mvts anormaux");
  EXPECT_EQ(e.Lignes[1][1], "70600000");
  EXPECT_EQ(e.Lignes[1][4], "-100,00");
  EXPECT_EQ(e.Lignes[2][6], "250,00");
  c.Journal = "ZZ";
  // The print throws on an unknown journal, whereas the computation returns its message in Refus,
  // so callers must test Refus before printing.
  EXPECT_THROW(EditionControleCaisse(0, c, r), EGestion);
  EXPECT_EQ(CalculerControleCaisse(0, c).Refus,
            "Code journal introuvable !\r\nVeuillez retourner dans l'DAZ contrôle de caisse, afin de corriger l'anomalie.");
}

KEL_INSTANCIER_MAGASINS(ControleCaisse);

}  // namespace
}  // namespace kel
