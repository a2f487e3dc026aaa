// The receipts and payments rows of a return on a real dossier: the amounts derived from a row, the code shown,
// the hand-forced TTC, the rate date read, both twins written and read back, and their deletion with the return,
// on the stores of each program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/relations/KELRelationsCompta.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "vat/cashbasis/TVAEncaissements.h"

using namespace kel;

namespace {

// Checks the row functions in two stages: amounts and flags on rows built in memory, then writing,
// reading and cascade deletion of both tables in an open dossier. The dossier test spreads its
// rows over two March returns and one April return, so that reading by return and reading by month
// give different results. Its last steps need those rows: the first March return is deleted and
// the April rows must remain. Expected amounts are turned into Currency first, so equality is
// tested on currency values and not on doubles.
Currency M(double v) { return Currency::DepuisDouble(v); }

TEST(TVAEncaissements, MontantsDUneLigne) {
  // The last three cases are the edges: 99.99 x 20 / 100 = 19.998 rounds to 20, a negative TTC
  // keeps its sign in both amounts, and a rate of -100 gives a zero divisor, hence HT 0 and VAT
  // 100.
  const struct {
    double TTC, Taux;
    bool Intra;
    double HT, TVA;
  } cas[] = {{1000, 20, true, 1000, 200},   {1200, 20, false, 1000, 200}, {500, 0, false, 500, 0},
             {100, 5.5, false, 94.79, 5.21}, {99.99, 20, true, 99.99, 20}, {-1200, 20, false, -1000, -200},
             {100, -100, false, 0, 100}};
  for (const auto& c : cas) {
    const TMontantsEncDec m = CalculerMontantsEncDec(M(c.TTC), M(c.Taux), c.Intra);
    EXPECT_EQ(m.HT, M(c.HT)) << c.TTC << " " << c.Taux;
    EXPECT_EQ(m.TVA, M(c.TVA)) << c.TTC << " " << c.Taux;
  }
  TLigneEncDecTVA l;
  l.MtTTC = M(120);
  EXPECT_TRUE(MontantForce(l));  // added by hand with an amount
  l.MtTTC = Currency();
  EXPECT_FALSE(MontantForce(l));
  // With a computed TTC of 120, an amount of 0 now counts as forced, whereas it did not on a row
  // added by hand.
  l.MtTTCCalc = M(120);
  EXPECT_TRUE(MontantForce(l));
  l.MtTTC = M(120);
  EXPECT_FALSE(MontantForce(l));
  // The row has no rate date yet, so the month's end is used, the 29th in a leap year.
  EXPECT_EQ(DateTauxRetenue(l, 2024, 2), EncodeDate(2024, 2, 29));
  // The row's own date wins even when it lies years outside the return's month.
  l.DateTaux = EncodeDate(2013, 12, 31);
  EXPECT_EQ(DateTauxRetenue(l, 2024, 2), EncodeDate(2013, 12, 31));
}

class TVAEncaissementsDossier : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  static int Declaration(int Annee, int Mois, bool Groupe = false) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, %s, 0)",
               Annee, Mois, Groupe ? "TRUE" : "FALSE"));
    // Must directly follow the insert: the highest code is that of the return just added.
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
};

TEST_P(TVAEncaissementsDossier, LesDeuxTablesSoeurs) {
  const int mars = Declaration(2024, 3);
  // Same year and month as the first return, so only the return code tells their rows apart.
  const int groupe = Declaration(2024, 3, true);
  const int avril = Declaration(2024, 4);
  for (const auto cote : {TTypeTVAEncaissDecaiss::tedEncaissement, TTypeTVAEncaissDecaiss::tedDecaissement}) {
    TLigneEncDecTVA l;
    l.CtCode = mars;
    l.Operation = cote == TTypeTVAEncaissDecaiss::tedEncaissement ? "01" : "20";
    l.CodeTVA = "N";
    l.Taux = M(20);
    l.MtTTC = M(1200);
    l.MtTTCCalc = M(1200);
    l.DateTaux = EncodeDate(2024, 3, 15);
    const int premier = AjouterLigneEncDec(cote, l);
    // The same record is reused: operation, VAT code, rate and TTC carry over to the second row,
    // while the flag, computed TTC and rate date change to cover the empty values.
    l.CtCode = groupe;
    l.IntraCommunautaire = true;
    l.MtTTCCalc.reset();
    l.DateTaux = 0;
    const int second = AjouterLigneEncDec(cote, l);
    EXPECT_GT(second, premier);
    l.CtCode = avril;
    AjouterLigneEncDec(cote, l);

    const std::vector<TLigneEncDecTVA> lues = LireLignesEncDec(cote, mars);
    // The other March return's row must not appear when reading by return code.
    ASSERT_EQ(lues.size(), 1u);
    EXPECT_EQ(lues[0].Code, premier);
    EXPECT_EQ(lues[0].Operation, l.Operation);
    EXPECT_EQ(lues[0].MtTTC, M(1200));
    ASSERT_TRUE(lues[0].MtTTCCalc.has_value());
    EXPECT_EQ(lues[0].DateTaux, EncodeDate(2024, 3, 15));
    EXPECT_FALSE(lues[0].IntraCommunautaire);
    const std::vector<TLigneEncDecTVA> mois = LireLignesEncDecMois(cote, 2024, 3);
    // Both March returns count here and April does not; code order puts the row inserted second at
    // index 1.
    ASSERT_EQ(mois.size(), 2u);
    EXPECT_TRUE(mois[1].IntraCommunautaire);
    EXPECT_FALSE(mois[1].MtTTCCalc.has_value());
    // The date was stored as NULL and comes back as 0.
    EXPECT_EQ(mois[1].DateTaux, 0);
  }
  // A former CA3 line code of a receipt shows under its current code on the monthly form; a payment as stored.
  EXPECT_EQ(OperationAffichee(TTypeTVAEncaissDecaiss::tedEncaissement, "01"), "A1");
  EXPECT_EQ(OperationAffichee(TTypeTVAEncaissDecaiss::tedDecaissement, "01"), "01");
  // Takes the dossier off the CA3 form, so the same receipts code is no longer converted. The
  // setting is not put back, so checks that need CA3 must come before it.
  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  EXPECT_EQ(OperationAffichee(TTypeTVAEncaissDecaiss::tedEncaissement, "01"), "01");

  // The return goes with its receipts and payments.
  KELRelationsCompta::SuppressionEnCascade("DB_D_COMPTA", "CERFA_TVA", {std::to_string(mars)});
  for (const auto cote : {TTypeTVAEncaissDecaiss::tedEncaissement, TTypeTVAEncaissDecaiss::tedDecaissement}) {
    EXPECT_TRUE(LireLignesEncDec(cote, mars).empty());
    // The April row shows that the cascade removed only the deleted return's rows.
    EXPECT_EQ(LireLignesEncDec(cote, avril).size(), 1u);
  }
  // An unknown return code gives an empty list, not an error.
  EXPECT_TRUE(LireLignesEncDec(TTypeTVAEncaissDecaiss::tedEncaissement, 9999).empty());
}

KEL_INSTANCIER_MAGASINS(TVAEncaissementsDossier);

}  // namespace
