// The DEP computation: the schedule values (band limits, prorata beyond twelve months, the partners' rates of the
// majored schedule before and after 2024) as a table; then, on a real dossier (Jet files and SQLite engine), the
// ceilings and the deduction from given results: a loss, a GAEC under corporate tax, the cumulative margin, a
// stored deduction kept until edited and a stored 0 following the maximum, the refusals, and a failing store.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/EGestion.h"
#include "yearend/deductions/assistant/DeductionDPIDPA.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

TEST(BaremeDEP, MontantsAnnuels) {
  const TDateTime fin2025 = EncodeDate(2025, 12, 31), fin2023 = EncodeDate(2023, 12, 31), fin2024 = EncodeDate(2024, 12, 31);
  const TBaremeDEP b = BaremeDEP(fin2025);
  EXPECT_EQ(b.Palier[0], 32990);
  EXPECT_EQ(BaremeDEP(EncodeDate(2022, 12, 31)).Montant[3], 41400);
  EXPECT_EQ(BaremeDEP(fin2023).Montant[3], 43872);
  EXPECT_EQ(BaremeDEP(fin2024).Montant[3], 50000);
  const Currency douze = Currency::DepuisEntier(12);
  const struct {
    double Benefice, Mois, Attendu;
  } simples[] = {
      {20000, 12, 20000},                       // below P1: the profit
      {32990, 12, 32990},                       // exactly P1: M1 + 0
      {42990, 12, 32990 + 3000},                // 30 % band
      {71092, 12, 41421 + 2000},                // 20 % band
      {101639, 12, 47529 + 1000},               // 10 % band
      {122184, 12, 50585},                      // exactly P4: M4
      {200000, 18, 75877.5},                    // 18 months above P4: not capped at M4
      {20000, 6, 10000},                        // prorata below P1
  };
  for (const auto& c : simples)
    EXPECT_EQ(CalculerMontantAnnuel(b, Mt(c.Mois), Mt(c.Benefice)), Mt(c.Attendu)) << c.Benefice << " / " << c.Mois;
  const struct {
    int32_t Associes;
    double Benefice;
    TDateTime Fin;
    double Attendu;
  } majores[] = {
      {2, 71092, fin2025, 2 * 41421 + 4000},     // two partners in the P2-P3 band from 2024 on
      {2, 65000, fin2023, 65000},                // before 2024: the profit itself
      {1, 71092, fin2025, 41421 + 2000},         // one partner: the plain schedule
      {3, 71092, fin2025, 71092},                // more partners in the P2-P3 band: the profit
      {2, 101639, fin2025, 2 * 47529 + 2000},    // two partners in the P3-P4 band
      {3, 200000, fin2025, 3 * 50585},           // at or above P4: M4 for each
      {0, 71092, fin2025, 0},                    // no partner: 0 ...
      {0, 20000, fin2025, 20000},                // ... but in the first band
      {2, -8000, fin2025, -8000},                // a loss passes unchanged
  };
  for (const auto& c : majores)
    EXPECT_EQ(CalculerMontantAnnuelMajore(BaremeDEP(c.Fin), c.Associes, douze, Mt(c.Benefice), c.Fin), Mt(c.Attendu))
        << c.Associes << " / " << c.Benefice;
}

// The calculation labels and the minimum's hint (amounts as the settings write them: no currency string here).
TEST(BaremeDEP, TextesDuCalcul) {
  const TBaremeDEP b = BaremeDEP(EncodeDate(2025, 12, 31));
  const Currency douze = Currency::DepuisEntier(12);
  EXPECT_EQ(TexteCalculMontantAnnuel(b, douze, Mt(20000)), "");
  EXPECT_EQ(TexteCalculMontantAnnuel(b, douze, Mt(200000)), "");
  EXPECT_EQ(TexteCalculMontantAnnuel(b, douze, Mt(42990)), "32 990 + [0.3 x (42 990,00 - 32 990)]");
  EXPECT_EQ(TexteCalculMontantAnnuel(b, Mt(18), Mt(101639)), "47 529 + [0.1 x (101 639,00 - 91 639)]x 18,00/12");
  EXPECT_EQ(TexteCalculMontantAnnuelMajore(b, 2, douze, Mt(71092)), "(41 421 x 2) + [0.4 x (71 092,00 - 61 092)]");
  EXPECT_EQ(TexteCalculMontantAnnuelMajore(b, 3, Mt(6), Mt(200000)), "50 585 * 3 x 6,00/12");
  EXPECT_EQ(TexteCalculMontantAnnuelMajore(b, 3, douze, Mt(71092)), "");
  EXPECT_EQ(TexteValeurLaPlusFaible({Mt(1), Mt(2), Mt(3)}), "Valeur la plus faible entre 1,00 €, 2,00 € et 3,00 €");
  EXPECT_EQ(TexteValeurLaPlusFaible({Mt(1), Mt(2)}), "Valeur la plus faible entre 1,00 € et 2,00 €");
}

class TDeductionDPIDPATest : public TDossierOuvertMagasinTest {
protected:
  TDeductionDPIDPATest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM DPI_DPA_PARAM", "DB_C_REVISION");
    Sql("INSERT INTO DPI_DPA_PARAM (DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX) VALUES (150000, 4)", "DB_C_REVISION");
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
    d.Periodes[0] = TPeriode{EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)};
    d.Bareme = BaremeDEP(d.Periodes[0].Fin);
  }
  ~TDeductionDPIDPATest() override { DataModuleBDDCommun().EnregDossier().DOS_IMP = ' '; }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_REVISION") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_REVISION") {
    return LignesRequete(Requete, Alias);
  }
  // The result of N (both groupings give result 2 as their difference).
  void Resultat(double N, double Moins = 0) {
    d.Resultats[0] = Mt(N);
    d.ResultatsMoins[0] = Mt(Moins);
    d.Recalculer();
  }
  static std::vector<std::string> Stocke() {
    return Lignes("SELECT DI_MT_DEP FROM DEP_INFO");
  }
  TDeductionDPIDPA d;
};

TEST_P(TDeductionDPIDPATest, PerteEtFormesJuridiques) {
  ASSERT_TRUE(Ouvert());
  // A loss: no exercise ceiling (profit taken as 0) and, for a GAEC, a negative majored schedule value; both 0.
  d.FormeJuridique = "gaec";
  d.ModifierNbAssocies(2);
  Resultat(-5000);
  EXPECT_TRUE(d.MajoreEligible);
  EXPECT_EQ(d.PlafondExercice.MontantAnnuel, Currency());
  EXPECT_EQ(d.PlafondExercice.Plafond, Currency());
  EXPECT_EQ(d.PlafondExercice.Message, "Le résultat fiscal est une perte, pas de déduction possible, pas de calcul de plafond");
  EXPECT_EQ(d.PlafondMajore.MontantAnnuel, Mt(-5000));
  EXPECT_EQ(d.PlafondMajore.Plafond, Currency());
  EXPECT_EQ(d.PlafondMajore.Message, "Le résultat fiscal est une perte, pas de calcul de plafond majoré");
  EXPECT_EQ(d.Maximum, Currency());
  EXPECT_EQ(d.Assiette, Currency());
  // A profit in the P2-P3 band: the majored ceiling (two partners, 2025) is the one used.
  Resultat(71092);
  EXPECT_EQ(d.PlafondExercice.Plafond, Mt(43421));
  EXPECT_EQ(d.PlafondMajore.Plafond, Mt(71092));
  EXPECT_EQ(d.PlafondMajore.Cumule, Mt(300000));
  EXPECT_EQ(d.Plafond, Mt(71092));
  EXPECT_EQ(d.Maximum, Mt(71092));
  // The same GAEC under corporate tax: no majored ceiling, the exercise one used.
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  d.Recalculer();
  EXPECT_FALSE(d.MajoreEligible);
  EXPECT_EQ(d.PlafondMajore.Plafond, Currency());
  EXPECT_EQ(d.NbAssocies, 0);
  EXPECT_EQ(d.Plafond, Mt(43421));
  // A company that is no partnership, and a partnership without partners retained.
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  d.FormeJuridique = "SARL";
  d.Recalculer();
  EXPECT_FALSE(d.MajoreEligible);
  d.FormeJuridique = "EARL";
  d.ModifierNbAssocies(0);
  EXPECT_EQ(d.PlafondMajore.Message, "Pour calculer le montant majoré, veuillez renseigner le nombre d'associés à retenir");
  EXPECT_EQ(d.Plafond, Mt(43421));
  // More partners stored than the setting allows: the setting's number.
  d.ModifierNbAssocies(9);
  EXPECT_EQ(d.NbAssocies, 4);
}

TEST_P(TDeductionDPIDPATest, MargeCumuleeEtResultatsForces) {
  ASSERT_TRUE(Ouvert());
  d.FormeJuridique = "SARL";
  // Deductions already counted beyond the cumulative amount: no ceiling.
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('PCMC', 'DEP 2021', 160000)");
  Resultat(50000);
  EXPECT_EQ(d.PlafondExercice.Marge, Mt(-10000));
  EXPECT_EQ(d.PlafondExercice.Plafond, Currency());
  EXPECT_EQ(d.PlafondExercice.Message,
            "Le montant cumulé amène une différence négative, pas de déduction possible, pas de calcul de plafond");
  // Some margin left: the smallest of the three.
  Sql("UPDATE DPI_DPA SET DPI_DPA_MT = 145000 WHERE DPI_DPA_TYPE = 'PCMC'");
  d.Recalculer();
  EXPECT_EQ(d.PlafondExercice.Plafond, Mt(5000));
  EXPECT_EQ(d.PlafondExercice.Message, "");
  // The base: result 1 less the excluded, plus the included elements; a forced result of 0 replaces result 1.
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('ASSE', 'Plus-value', 8000), "
      "('ASSI', 'Subvention', 1000)");
  d.Recalculer();
  EXPECT_EQ(d.Assiette, Mt(43000));
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('RES1', 'Forcé', 0)");
  d.Recalculer();
  EXPECT_EQ(d.Assiette, Currency());
  // A forced result 2 replaces the difference of the two groupings for the ceilings.
  Sql("DELETE FROM DPI_DPA WHERE DPI_DPA_TYPE IN ('RES1', 'PCMC')");
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('RES2', 'Forcé', 20000)");
  Resultat(50000, 45000);
  EXPECT_EQ(d.PlafondExercice.Resultat, Mt(20000));
  EXPECT_EQ(d.PlafondExercice.Plafond, Mt(20000));
}

TEST_P(TDeductionDPIDPATest, DeductionStockeeEtSaisies) {
  ASSERT_TRUE(Ouvert());
  d.FormeJuridique = "SARL";
  // Nothing stored: the maximum, written to DEP_INFO and the N row (made for the exercise's end).
  Resultat(30000);
  EXPECT_EQ(d.Maximum, Mt(30000));
  EXPECT_EQ(d.Deduction, Mt(30000));
  EXPECT_EQ(Stocke(), std::vector<std::string>{"30000"});
  EXPECT_EQ(Lignes("SELECT DS_ANNEE, DS_MOIS, DS_MT_DEDUC FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0"),
            std::vector<std::string>{"2025|12|30000"});
  // The ceilings move: the stored deduction stays, even above the new maximum.
  Resultat(20000);
  EXPECT_EQ(d.Maximum, Mt(20000));
  EXPECT_EQ(d.Deduction, Mt(30000));
  EXPECT_EQ(Stocke(), std::vector<std::string>{"30000"});
  // Edited above the maximum: refused, nothing stored, the field back to the maximum.
  // (The currency string placed as the settings say.)
  EXPECT_EQ(d.ModifierDeduction(Mt(25000)).rfind("Le montant de la déduction saisi ne peut excéder 20 000,00", 0), 0u);
  EXPECT_EQ(d.Deduction, Mt(20000));
  EXPECT_EQ(Stocke(), std::vector<std::string>{"30000"});
  // Accepted: stored, the savings applied again (none yet: the percentage is refused and stored 0).
  EXPECT_EQ(d.ModifierDeduction(Mt(15000)), "Veuillez saisir un pourcentage entre 50% et 100%");
  EXPECT_EQ(Stocke(), std::vector<std::string>{"15000"});
  EXPECT_EQ(Lignes("SELECT DS_MT_DEDUC, DS_MT_EPARGNE FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0"),
            std::vector<std::string>{"15000|0"});
  // The savings percentage: out of 50 .. 100 refused, else applied and stored.
  for (double refuse : {49.0, 100.5}) {
    EXPECT_EQ(d.ModifierPourcentageEpargne(refuse), "Veuillez saisir un pourcentage entre 50% et 100%");
    EXPECT_EQ(d.Epargne, Currency());
  }
  EXPECT_EQ(d.ModifierPourcentageEpargne(62.5), "");
  EXPECT_EQ(d.Epargne, Mt(9375));
  EXPECT_EQ(d.ValeurLigneN(tedMtEpargne), Mt(62.5));
  d.Recalculer();
  EXPECT_EQ(d.Epargne, Mt(9375));
  // A stored 0 follows the maximum.
  Sql("UPDATE DEP_INFO SET DI_MT_DEP = 0");
  Resultat(25000);
  EXPECT_EQ(d.Deduction, Mt(25000));
  EXPECT_EQ(Stocke(), std::vector<std::string>{"25000"});
  // The other figures of the N row and its comment.
  d.ModifierLigneN(tedCtStockFourrage, 1234.5);
  d.ModifierCommentaireLigneN("Stocks de fourrage à la clôture");
  EXPECT_EQ(d.ValeurLigneN(tedCtStockFourrage), Mt(1234.5));
  EXPECT_EQ(d.CommentaireLigneN(), "Stocks de fourrage à la clôture");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_STOCK"), std::vector<std::string>{"1"});
  EXPECT_THROW(d.ModifierLigneN(tedResultat1, 1), EGestion);
}

// The deduction's store failing: raised, the figures of that step as they were (the ceilings recomputed).
TEST_P(TDeductionDPIDPATest, EchecDuMontantSignale) {
  ASSERT_TRUE(Ouvert());
  d.FormeJuridique = "SARL";
  Resultat(30000);
  ASSERT_EQ(d.Deduction, Mt(30000));
  Sql("DROP TABLE DEP_INFO");
  d.Resultats[0] = Mt(10000);
  EXPECT_ANY_THROW(d.Recalculer());
  EXPECT_EQ(d.PlafondExercice.Plafond, Mt(10000));
  EXPECT_EQ(d.Maximum, Mt(30000));
  EXPECT_EQ(d.Deduction, Mt(30000));
}

// The legal form read from the commons, and the farming-dossier test.
TEST_P(TDeductionDPIDPATest, FormeJuridiqueEtDossierAgricole) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(LireFormeJuridique(), "");
  Sql("INSERT INTO STATUT (STA_CODE, STA_LIB, STA_ABRG) VALUES ('6533', 'Groupement agricole', 'GAEC')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET STA_CODE = '6533'", "DB_C_COMMUN");
  EXPECT_EQ(LireFormeJuridique(), "GAEC");
  const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  DataModuleBDDCommun().EnregDossier().PR_CODE = "AGR";
  EXPECT_TRUE(DossierAgricole());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "PCG";
  EXPECT_FALSE(DossierAgricole());
  DataModuleBDDCommun().EnregDossier().PR_CODE = plan;
}

KEL_INSTANCIER_MAGASINS(TDeductionDPIDPATest);

// The fiscal results from the groupings of the dossier's regime, on the booklet bases: "RN" and another regime,
// N and the earlier periods that exist; result 2 as the difference of the two.
class TResultatsDPIDPATest : public TDeductionDPIDPATest {
protected:
  void SetUp() override {
    TDeductionDPIDPATest::SetUp();
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
    DataModuleBDDPlaq().OuvrirCommun(false);
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    for (const auto& [code, formule] : {std::pair<const char*, const char*>{"RES_FISC_AV", "52000"}, {"AGB_XJ", "2000"},
                                        {"AGR_RS_RESFIS_AV", "31000"}, {"39CE", "1000"}})
      KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                                       "REG_NON_CONVERT) VALUES ('%s', '%s', '', 'Résultat', FALSE)",
                                                       code, formule));
    KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
    FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
  }
  ~TResultatsDPIDPATest() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = FRegime;
    LibererDataModuleBDDPlaq();
  }
  std::string FRegime;
};

TEST_P(TResultatsDPIDPATest, RegroupementsDuRegime) {
  ASSERT_TRUE(Ouvert());
  d.Periodes[1] = TPeriode{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};
  for (const auto& [regime, r1, r2] : {std::tuple<const char*, double, double>{"RN", 52000, 2000}, {"RS", 31000, 1000}}) {
    SCOPED_TRACE(regime);
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = regime;
    d.CalculerResultats();
    EXPECT_EQ(d.Resultats[0], Mt(r1));
    EXPECT_EQ(d.Resultats[1], Mt(r1));
    // Periods without an end are left at 0.
    EXPECT_EQ(d.Resultats[2], Currency());
    EXPECT_EQ(d.ResultatsMoins[0], Mt(r2));
    EXPECT_EQ(d.Resultat2(), Mt(r1 - r2));
  }
}

KEL_INSTANCIER_MAGASINS(TResultatsDPIDPATest);

}  // namespace
}  // namespace kel
