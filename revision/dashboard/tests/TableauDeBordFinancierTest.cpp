// The dashboard's financial side on an open dossier with the booklet bases, on each store: the groupings asked
// per reference chart, the periods (28 February against the 29th), the breakdown entries, the indicators' rules,
// then the booklet computation of a few groupings over real entries read back through the workers' sections:
// sales by month against the history, the indicators, products minus charges, customers and suppliers with their
// outstanding amounts (due dates up to the revision date), equity, the monthly charges and the charts, and the
// treasury with its reconciled balances. The workers are joined before anything is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "dossier/MajBalance.h"
#include "revision/dashboard/TableauDeBordRevision.h"

namespace kel {
namespace {

using V = std::vector<std::string>;
using T = TTableauDeBordRevision;

bool Contient(const V& Liste, const std::string& Code) { return std::find(Liste.begin(), Liste.end(), Code) != Liste.end(); }

TEST(TableauDeBordFinancier, RegroupementsPeriodesEtIndicateurs) {
  const V bnc = T::CodesRegroupements("BNC"), aucun = T::CodesRegroupements(""), ass = T::CodesRegroupements("ASS");
  for (const char* c : {"BNC_RECETTES_TOTAL", "BNC_DEPENSES_TOTAL", "BNC_RES_FISCAL", "BI_SOLDE_TRESORERIE", "CRE_CL_CPT_RAT_NE"})
    EXPECT_TRUE(Contient(bnc, c)) << c;
  EXPECT_FALSE(Contient(bnc, "TOT_PROD_EXPL_BIC"));
  EXPECT_TRUE(Contient(aucun, "TOT_PROD_EXPL_BIC") && Contient(aucun, "ACH_MARCH_BIC") && !Contient(aucun, "VTS_MARCH"));
  EXPECT_TRUE(Contient(ass, "ASS_TOT_PROD_EXPL") && Contient(ass, "OSBL_TOT_FONDS_PROPRES"));
  EXPECT_TRUE(std::is_sorted(bnc.begin(), bnc.end()));

  const TPeriodes p = T::PeriodesRegroupements(EncodeDate(2025, 2, 28), EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31),
                                               EncodeDate(2024, 1, 1), false);
  EXPECT_EQ(p[1].Fin, EncodeDate(2024, 2, 29));
  EXPECT_EQ(p[0].Deb, EncodeDate(2025, 1, 1));
  const TPeriodes np1 = T::PeriodesRegroupements(EncodeDate(2025, 3, 31), EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31),
                                                 EncodeDate(2023, 1, 1), true);
  EXPECT_EQ(np1[0].Deb, EncodeDate(2025, 1, 1));
  EXPECT_EQ(np1[1].Deb, EncodeDate(2023, 1, 1));
  EXPECT_EQ(np1[1].Fin, EncodeDate(2023, 3, 31));
  EXPECT_EQ(np1[2].Deb, 0);

  const std::vector<TChampRepartition> bic = T::ChampsCharges("BIC");
  ASSERT_EQ(bic.size(), 10u);
  EXPECT_EQ(bic[0].Libelle, "Achats & Var. Stock March.");
  EXPECT_EQ(bic[0].Codes, (V{"ACH_MARCH_BIC", "VAR_STO_MARCH_BIC"}));
  EXPECT_EQ(T::ChampsCharges("BNC").size(), 9u);
  EXPECT_TRUE(T::ChampsProduits("CE").empty());
  EXPECT_EQ(T::ChampsProduits("").size(), 9u);

  const TResultatsRegroupements r{{"A", {Currency::DepuisEntier(300), Currency()}},
                                  {"B", {Currency::DepuisEntier(80), Currency::DepuisEntier(100)}}};
  const TIndicateurFinancier a = T::CalculerIndicateur(r, "A", 1000, 0);
  EXPECT_EQ(a.DifferencePourcentage, Currency());  // nothing to compare with
  EXPECT_EQ(a.PourcentCAN, Currency::DepuisEntier(30));
  EXPECT_TRUE(a.Tendance);
  const TIndicateurFinancier b = T::CalculerIndicateur(r, "B", 1000, 800);
  EXPECT_FALSE(b.Tendance);
  EXPECT_EQ(b.DifferencePourcentage, Currency::DepuisEntier(20));  // a decrease, made positive
  EXPECT_EQ(b.PourcentCANM1, Currency::DepuisDouble(12));          // 12.5 to the even
  const TIndicateurFinancier absent = T::CalculerIndicateur(r, "Z", 1000, 800);
  EXPECT_EQ(absent.MontantN, 0);
  EXPECT_EQ(absent.PourcentCAN, Currency());
}

class TableauDeBordFinancierDossier : public TPlaquetteTest {
protected:
  TableauDeBordFinancierDossier() {
    if (!Ouvert()) return;
    for (const char* t : {"JOURNAL", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "COMPTE", "BALANCE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('VT', 'Ventes', 2)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AN', 'A nouveaux', 0)");
    for (const char* c : {"101000", "411000", "467000", "512000", "512100", "530000", "603700", "607000", "611000", "622000", "706000",
                          "C001", "C002", "F001"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES ('%s', '%c', 'Compte %s', FALSE)", c,
                 c[0] == 'C' || c[0] == 'F' ? c[0] : 'G', c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 6, 30)}));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  int Numero = 0;
  // One entry of two lines, on the 10th of the month, both reconciled at Rapp when given.
  void Ecriture(const char* Jnl, int Mois, const char* Debit, const char* Credit, int Montant, TDateTime Rapp = 0) {
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_COL_BLOQUE) VALUES (%d, '%s', 2024, "
               "%d, 'E', '', '')",
               Numero, Jnl, Mois));
    const std::string rapp = Rapp == 0 ? "NULL" : KELValSQLJet::Instance().LaDate(Rapp);
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_RAPP) VALUES (%d, %d, 1, 10, '%s', %d, 0, %d, 0, %s)",
               Numero * 10 + 1, Numero, Debit, Montant, Montant, rapp));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_RAPP) VALUES (%d, %d, 2, 10, '%s', 0, %d, 0, %d, %s)",
               Numero * 10 + 2, Numero, Credit, Montant, Montant, rapp));
  }
  void Histo(int Mois, int Credit706) {
    ++Numero;
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (%d, 'VT', 2023, %d)", Numero, Mois));
    Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HE_CODE, HLE_JOUR, CPT_CODE, HLE_DEB_ORG, HLE_CRE_ORG, HLE_DEB_PIV, HLE_CRE_PIV) VALUES "
               "(%d, 5, '706000', 0, %d, 0, %d)",
               Numero, Credit706, Credit706));
  }
};

TEST_P(TableauDeBordFinancierDossier, CalculDesRegroupementsEtSections) {
  Regroupement("RESULTAT", "-F0[7:7zzzzzzzzzzzz] - F0[6:6zzzzzzzzzzzz]");
  Regroupement("MARGE_COM", "-F0[70:70zzzzzzzzzzzz] - F0[607:607zzzzzzzzzz]");
  Regroupement("TOT_PROD_EXPL_BIC", "-F0[70:70zzzzzzzzzzzz]");
  Regroupement("TOT_CHARG_EXPL_BIC", "F0[6:6zzzzzzzzzzzz]");
  Regroupement("ACH_MARCH_BIC", "F0[607:607zzzzzzzzzz]");
  Regroupement("VAR_STO_MARCH_BIC", "F0[6037:6037zzzzzzzzz]");
  Regroupement("CA_TTC", "-F0[70:70zzzzzzzzzzzz]");
  Regroupement("CRE_CL_CPT_RAT_NE", "F0[411:411zzzzzzzzzz]");
  Regroupement("CAPITAL_SOCIAL", "-F0[101:101zzzzzzzzzz]");
  Regroupement("TOT10_PAS", "-F0[1:1zzzzzzzzzzzz]");
  Ecriture("VT", 3, "411000", "706000", 1000);
  Ecriture("VT", 4, "607000", "512000", 300, EncodeDate(2024, 5, 31));
  Ecriture("VT", 4, "603700", "512000", 50);
  Ecriture("VT", 5, "611000", "530000", 20);
  Ecriture("VT", 5, "622000", "530000", 30);
  Ecriture("AN", 1, "512100", "411000", 70);
  Ecriture("AN", 1, "467000", "101000", 1000);
  // Customers and a supplier: a line with a due date before R and one after, a line without due date each.
  Ecriture("VT", 5, "C001", "467000", 500);
  for (const auto& [jour, montant] : {std::pair{EncodeDate(2024, 5, 15), 300}, {EncodeDate(2024, 8, 15), 200}})
    Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (%d, %s, %d)", Numero * 10 + 1,
               KELValSQLJet::Instance().LaDate(jour), montant));
  Ecriture("VT", 5, "C002", "467000", 120);
  Ecriture("VT", 5, "467000", "F001", 80);
  Histo(3, 400);
  Histo(5, 150);
  TMajBalance().CreerBalance();

  T tb;
  tb.LancerRecuperationFrameFinanciere();
  tb.AttendreThreads();
  // The computation ran on a worker of its own, with its own connection, before the workers it started.
  const V alias = tb.AliasConnexions();
  ASSERT_FALSE(alias.empty());
  EXPECT_EQ(alias[0].rfind("DB_D_Regroupements_", 0), 0u) << alias[0];
  const TResultatsRegroupements r = tb.ResultatsRegroupements();
  ASSERT_TRUE(r.count("RESULTAT"));
  EXPECT_EQ(r.at("RESULTAT").N, Currency::DepuisEntier(600));
  EXPECT_FALSE(r.count("VAL_AJOUTEE"));  // not in the booklet: not found, the others computed

  EXPECT_TRUE(tb.VariableDisponible(ttbrChiffreAffaire));
  EXPECT_FALSE(tb.VariableDisponible(ttbrChiffreAffaire));
  // The points in suspense too: the home panel's information line waits for them.
  EXPECT_TRUE(tb.VariableDisponible(ttbrPointEnSuspens));
  const TChiffreAffaire ca = tb.ChiffreAffaire();
  EXPECT_EQ(ca.ChiffreAffaireN, 1000);
  EXPECT_EQ(ca.ChiffreAffaireNM1, 550);
  ASSERT_TRUE(ca.DictEvolutionCA);
  ASSERT_EQ(ca.DictEvolutionCA->size(), 2u);
  EXPECT_EQ(ca.DictEvolutionCA->at(EncodeDate(2024, 3, 1)).ChiffreAffaireNM1, 400);
  EXPECT_EQ(ca.DictEvolutionCA->at(EncodeDate(2024, 5, 1)).ChiffreAffaireN, 0);  // the comparison month only
  EXPECT_EQ(ca.DictEvolutionCA->at(EncodeDate(2024, 5, 1)).ChiffreAffaireNM1, 150);
  EXPECT_EQ(ca.ChiffreAffaireDiffPourcentage, Currency::DepuisDouble(81.82));
  EXPECT_EQ(tb.MargeProduction().MontantN, 700);
  EXPECT_EQ(tb.MargeProduction().PourcentCAN, Currency::DepuisEntier(70));
  EXPECT_EQ(tb.Resultat().MontantN, 600);
  EXPECT_EQ(tb.DiffVentesCharge().DifferenceVenteCharge, Currency::DepuisEntier(600));
  EXPECT_EQ(tb.InfoResultat().DifferenceNetNM1, Currency::DepuisEntier(600));

  const TEvolutionChargeProduit e = tb.EvolutionChargeProduit();
  EXPECT_EQ(e.DictEvolutionChargeN->at(EncodeDate(2024, 5, 1)).CompteChargesExternes, 50);
  EXPECT_EQ(e.DictCAChargeProduitN->at(EncodeDate(2024, 4, 1)).MontantCharge, 350);
  EXPECT_EQ(e.DictCAChargeProduitN->at(EncodeDate(2024, 3, 1)).MontantCA, 1000);
  EXPECT_EQ(e.DictRepartitionChargeN->at(0), (std::pair<std::string, Currency>{"Achats & Var. Stock March.", Currency::DepuisEntier(350)}));

  const TClient c = tb.Client();
  EXPECT_EQ(c.MontantCreanceN, 930);
  EXPECT_EQ(c.NombreJoursN, 167);  // 930 / 1000 x 30 x 6 months
  EXPECT_EQ(c.MontantClient, Currency::DepuisEntier(620));
  EXPECT_EQ(c.NombreEnCours, 2);
  EXPECT_EQ(c.MontantARelancer, Currency::DepuisEntier(420));  // 300 due before R, and 120 without due date
  EXPECT_EQ(tb.Fournisseur().NombreEnCours, 1);
  EXPECT_EQ(tb.Fournisseur().MontantARegler, 80);
  EXPECT_EQ(tb.Fournisseur().MontantFournisseur, Currency::DepuisEntier(80));
  // A dossier without reference chart reads only the result and the issue premiums of its equity.
  EXPECT_EQ(tb.CapitauxPropre().MontantCapitalN, 0);
  EXPECT_EQ(tb.CapitauxPropre().MontantTotalN, 0);
  EXPECT_EQ(tb.CapitauxPropre().MontantResultatN, 600);

  const TTresorerie t = tb.Tresorerie();
  ASSERT_TRUE(t.ListeTresorerieBancaire);
  ASSERT_EQ(t.ListeTresorerieBancaire->size(), 2u);
  const TDetailTresorerie& b = t.ListeTresorerieBancaire->at(0);
  EXPECT_EQ(b.Compte, "512000");
  EXPECT_EQ(b.Solde, Currency::DepuisEntier(-350));
  EXPECT_EQ(b.SoldeReleve, Currency::DepuisEntier(-300));
  EXPECT_EQ(b.DernierRapprochement, EncodeDate(2024, 5, 31));
  EXPECT_EQ(t.ListeTresorerieBancaire->at(1).SoldeReleve, Currency::DepuisEntier(70));  // an opening entry counts as reconciled
  ASSERT_EQ(t.ListeTresorerieCaisse->size(), 1u);
  EXPECT_EQ(t.ListeTresorerieCaisse->at(0).SoldeReleve, Currency());  // nothing reconciled
}

// The full launch starts the grouping computation too, on its worker: its result, the sales and the customers
// read back; once its sales ended, the next full launch computes again.
TEST_P(TableauDeBordFinancierDossier, RecuperationCompleteCalculeLesRegroupements) {
  Regroupement("RESULTAT", "-F0[7:7zzzzzzzzzzzz] - F0[6:6zzzzzzzzzzzz]");
  Regroupement("TOT_PROD_EXPL_BIC", "-F0[70:70zzzzzzzzzzzz]");
  Regroupement("TOT_CHARG_EXPL_BIC", "F0[6:6zzzzzzzzzzzz]");
  Ecriture("VT", 3, "411000", "706000", 1000);
  Ecriture("VT", 4, "607000", "512000", 300);
  TMajBalance().CreerBalance();
  T tb;
  tb.LancerRecuperationComplete();
  tb.AttendreThreads();
  const TResultatsRegroupements r = tb.ResultatsRegroupements();
  ASSERT_TRUE(r.count("RESULTAT"));
  EXPECT_EQ(r.at("RESULTAT").N, Currency::DepuisEntier(700));
  EXPECT_TRUE(tb.VariableDisponible(ttbrChiffreAffaire));
  EXPECT_EQ(tb.ChiffreAffaire().ChiffreAffaireN, 1000);
  EXPECT_TRUE(tb.VariableDisponible(ttbrClient));
  EXPECT_EQ(tb.DiffVentesCharge().DifferenceVenteCharge, Currency::DepuisEntier(700));
  const V alias = tb.AliasConnexions();
  EXPECT_EQ(std::count_if(alias.begin(), alias.end(), [](const std::string& A) { return A.rfind("DB_D_Regroupements_", 0) == 0; }), 1);
  for (TTypeTableauBordRevision s : {ttbrCycleCompte, ttbrEcritureValidee, ttbrAcquisition, ttbrInformation, ttbrTresorerie, ttbrAvancement,
                                     ttbrBalanceCycle})
    tb.VariableDisponible(s);
  tb.LancerRecuperationComplete();
  tb.AttendreThreads();
  const V encore = tb.AliasConnexions();
  EXPECT_EQ(std::count_if(encore.begin(), encore.end(), [](const std::string& A) { return A.rfind("DB_D_Regroupements_", 0) == 0; }), 2);
}

// Without the result grouping the sales gathering stops after the indicators: the later figures are not made, the
// sales stay running, and no new computation starts until a section is asked for again.
TEST_P(TableauDeBordFinancierDossier, SansRegroupementResultat) {
  Regroupement("TOT_PROD_EXPL_BIC", "-F0[70:70zzzzzzzzzzzz]");
  Regroupement("TOT_CHARG_EXPL_BIC", "F0[6:6zzzzzzzzzzzz]");
  Ecriture("VT", 3, "411000", "706000", 1000);
  Ecriture("VT", 4, "607000", "512000", 300);
  TMajBalance().CreerBalance();
  T tb;
  tb.LancerRecuperationFrameFinanciere();
  tb.AttendreThreads();
  EXPECT_TRUE(tb.VariableDisponible(ttbrMargeProduction));
  EXPECT_EQ(tb.DiffVentesCharge().DifferenceVenteCharge, Currency::DepuisEntier(700));
  EXPECT_FALSE(tb.VariableDisponible(ttbrChiffreAffaire));
  EXPECT_TRUE(tb.ChiffreAffaire().TraitementEnCours);
  EXPECT_FALSE(tb.VariableDisponible(ttbrEvolutionChargeProduit));
  EXPECT_EQ(tb.InfoResultat().DerniereModification, 0);
  const int32_t threads = tb.NombreThreads();
  tb.LancerRecuperationFrameFinanciere();
  tb.AttendreThreads();
  EXPECT_EQ(tb.NombreThreads(), threads);  // the treasury's result not read yet: nothing new either
}

KEL_INSTANCIER_MAGASINS(TableauDeBordFinancierDossier);

}  // namespace
}  // namespace kel
