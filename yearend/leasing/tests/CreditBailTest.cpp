// The leasing contract and its schedule on a real dossier (exercise 2024 reviewed on 31/12/2024): the schedule
// built, stored and read back, the due day capped month by month, amounts typed by hand, and what the contract
// answers about the exercise (rents by maturity, prepaid and payable rents, residual value, implicit rate).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "yearend/leasing/CreditBail.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class CreditBail : public TDossierCreditBail {
protected:
  static std::vector<Currency> Loyers(const TCalculCreditBail& E) {
    std::vector<Currency> r;
    for (int32_t i = 0; i < E.NbEcheance(); ++i) r.push_back(E.LireEchance(i).Cbe_Mt_Loyer);
    return r;
  }
  static std::set<int32_t> Codes(const std::string& Contrat) {
    std::set<int32_t> r;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             "DB_D_REVISION", "SELECT CBE_CODE FROM CB_ECHEANCIER WHERE CB_CODE = \"" + Contrat + "\"");
         !q->Eof(); q->Next())
      r.insert(q->Fields()[0]->AsInteger());
    return r;
  }
};

// The rents of a build: the first, the regular ones, the last taking the rounding; stored with the head line
// and read back the same; a second build stores new rows only.
TEST_P(CreditBail, LoyersConstruitsEnregistresEtRelus) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    double Redevance, Loyer;
    int32_t Duree;
    double Regulier;
    std::vector<double> Attendus;
  };
  const TCas cas[] = {{1000, 100, 4, 300, {0, 100, 300, 300, 300}},
                      {1000.01, 100, 4, 300, {0, 100, 300, 300, 300.01}},
                      {1000, 100, 1, 0, {0, 100}},
                      {1000, 100, 2, 900, {0, 100, 900}},
                      {1000, 100, 0, 0, {0}}};
  int n = 0;
  for (const TCas& k : cas) {
    const std::string code = "L" + std::to_string(++n);
    SCOPED_TRACE(code);
    TContratTest t;
    t.Code = code;
    t.Redevance = k.Redevance;
    t.Loyer = k.Loyer;
    t.Duree = k.Duree;
    t.Ech1 = D(1, 1, 2024);
    t.TvaRecup = true;
    EcrireContrat(t);
    TCreditBail c;
    c.SetNumeroCreditBail(code);
    EXPECT_EQ(c.Echeancier().CalculerMontantEcheance(), C(k.Regulier));
    c.Echeancier().Calculer();
    EXPECT_EQ(c.Echeancier().AttenteCalculer.Texte(), "Calcul en cours");
    EXPECT_EQ(c.Echeancier().AttenteCalculer.ValeurMax(), k.Duree);
    EXPECT_EQ(c.Echeancier().AttenteEnregistrer.Texte(), "Enregistrement en cours...");
    EXPECT_EQ(c.Echeancier().AttenteEnregistrer.ValeurMax(), k.Duree);
    std::vector<Currency> attendus;
    for (double a : k.Attendus) attendus.push_back(C(a));
    EXPECT_EQ(Loyers(c.Echeancier()), attendus);
    const std::set<int32_t> avant = Codes(code);
    EXPECT_EQ(avant.size(), k.Attendus.size());

    TCreditBail relu;
    relu.SetNumeroCreditBail(code);
    relu.Echeancier().ChargerTout();
    EXPECT_EQ(Loyers(relu.Echeancier()), attendus);
    const TLigneEcheance tete = relu.Echeancier().LireEchance(0);
    EXPECT_EQ(tete.Cbe_Numero, 0);
    EXPECT_EQ(tete.Cbe_Date, 0);
    EXPECT_EQ(tete.Millesime, -99);
    if (k.Duree >= 2) {
      const TLigneEcheance l1 = relu.Echeancier().LireEchance(1), l2 = relu.Echeancier().LireEchance(2);
      EXPECT_EQ(l1.Cbe_Mt_Assur, C(7));
      EXPECT_EQ(l2.Cbe_Mt_Assur, C(5));
      EXPECT_EQ(l2.Cbe_Mt_TVA_Loyer, C(k.Attendus[2] * 0.2));
      EXPECT_EQ(l2.TotalLigne, C(k.Attendus[2] * 1.2 + 5));
      EXPECT_EQ(l2.Cbe_Date, D(1, 2, 2024));
      EXPECT_EQ(l2.Millesime, 0);
    }
    EXPECT_EQ(relu.Echeancier().CalculerTotaux().Cbe_Mt_Loyer, k.Duree == 0 ? Currency() : C(k.Duree == 1 ? 100 : k.Redevance));

    // A single rent is plausible (the head line is no rent to compare it with); 900 after 100 is not.
    EXPECT_EQ(DernierLoyerPlausible(tfCreditBail, code), k.Duree != 2);
    relu.Echeancier().Calculer();
    const std::set<int32_t> apres = Codes(code);
    EXPECT_EQ(apres.size(), avant.size());
    for (int32_t c2 : apres) EXPECT_EQ(avant.count(c2), 0u) << c2;
  }
  // Another contract's schedule is left alone.
  EXPECT_EQ(Codes("L1").size(), 5u);
}

// A save that fails leaves the stored schedule as it was: the rows and their codes; the failure is reported and
// the build ends in the silent abort.
TEST_P(CreditBail, EchecDEnregistrementSansPerte) {
  ASSERT_TRUE(Ouvert());
  const auto dialogue = test::RepondreAuxQuestions(mrOk);
  TContratTest t;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "CB1");
  const std::set<int32_t> avant = Codes("CB1");
  ASSERT_EQ(avant.size(), 5u);
  // The schedule's table lost a column: the first new row cannot be written.
  KELBdd::ExecuterSQL(DataModuleBDDGuideRev().DatabaseD_REVISION(), "ALTER TABLE CB_ECHEANCIER DROP COLUMN CBE_MT_TVA_ELEM_MOD");
  EXPECT_THROW(c.Echeancier().Calculer(), EAbort);
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_EQ(dialogue->Messages.size(), 1u);
  EXPECT_EQ(Codes("CB1"), avant);
}

// A due day of 31 gives the last day of the shorter months from the third rent on, the second due date as
// stored; the periods follow the first period's end and stay contiguous.
TEST_P(CreditBail, JourDEcheanceAuDernierJourDuMois) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Jour = 31;
  t.Duree = 6;
  t.Redevance = 600;
  t.Ech1 = D(31, 12, 2023);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "CB1");
  const std::vector<TDateTime> dates = {D(31, 12, 2023), D(31, 1, 2024), D(29, 2, 2024),
                                        D(31, 3, 2024),  D(30, 4, 2024), D(31, 5, 2024)};
  ASSERT_EQ(c.Echeancier().NbEcheance(), 7);
  for (int32_t i = 1; i <= 6; ++i) {
    const TLigneEcheance l = c.Echeancier().LireEchance(i);
    EXPECT_EQ(l.Cbe_Date, dates[static_cast<size_t>(i - 1)]) << i;
    if (i > 1) EXPECT_EQ(l.Cbe_Per_Deb, c.Echeancier().LireEchance(i - 1).Cbe_Per_Fin + 1) << i;
  }
  EXPECT_EQ(c.Echeancier().LireEchance(1).Cbe_Per_Fin, D(30, 1, 2024));
  EXPECT_EQ(c.Echeancier().LireEchance(2).Cbe_Per_Fin, D(29, 2, 2024));
  EXPECT_EQ(c.Echeancier().LireEchance(3).Cbe_Per_Fin, D(30, 3, 2024));
  EXPECT_EQ(c.Echeancier().LireEchance(1).Millesime, -1);
}

// An amount typed on line 3 with the cascade changes lines 3 to the end (rent VAT recomputed), not 1 and 2;
// without it, only the line; what is typed is stored; a column that is not an amount changes nothing.
TEST_P(CreditBail, MontantSaisiEtReportSurLesLignesSuivantes) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Duree = 5;
  t.Redevance = 1300;
  t.Ech1 = D(1, 1, 2024);
  t.TvaRecup = true;
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "CB1");
  TCalculCreditBail& e = c.Echeancier();
  e.ModifierValeurChamp(3, TCalculCreditBail::ChampToEnum("CBE_MT_LOYER"), C(250), true);
  e.ModifierValeurChamp(5, tce_Cbe_Mt_Assur, C(9), false);
  e.ModifierValeurChamp(2, tce_Cbe_Date, C(1), true);
  TCreditBail relu;
  relu.SetNumeroCreditBail("CB1");
  relu.Echeancier().ChargerTout();
  EXPECT_EQ(Loyers(relu.Echeancier()), (std::vector<Currency>{C(0), C(100), C(300), C(250), C(250), C(250)}));
  for (int32_t i = 1; i <= 5; ++i) {
    const TLigneEcheance l = relu.Echeancier().LireEchance(i);
    EXPECT_EQ(l.Cbe_Mt_Loyer_Mod, i >= 3) << i;
    EXPECT_EQ(l.Cbe_Mt_TVA_Loyer_Mod, i >= 3) << i;
    EXPECT_EQ(l.Cbe_Mt_TVA_Loyer, C(l.Cbe_Mt_Loyer.EnDouble() * 0.2)) << i;
    EXPECT_EQ(l.Cbe_Mt_Assur, C(i == 1 ? 7 : i == 5 ? 9 : 5)) << i;
    EXPECT_EQ(l.Cbe_Mt_Assur_Mod, i == 5) << i;
    EXPECT_EQ(l.Cbe_Date, D(1, i, 2024)) << i;
  }
  // The last rent three times the one before it is not plausible; equal rents are.
  EXPECT_TRUE(DernierLoyerPlausible(tfCreditBail, "CB1"));
  e.ModifierValeurChamp(5, tce_Cbe_Mt_loyer, C(750), false);
  EXPECT_FALSE(DernierLoyerPlausible(tfCreditBail, "CB1"));
  EXPECT_TRUE(DernierLoyerPlausible(tfLocationFinanciere, "CB1"));  // no such contract of that type
  EXPECT_TRUE(EcheancierExiste("CB1"));
  EXPECT_FALSE(EcheancierExiste("CB2"));

  try {
    TCalculCreditBail::ChampToEnum("CBE_MONTANT");
    ADD_FAILURE();
  } catch (const EGestion& ex) {
    EXPECT_STREQ(ex.what(), "Champ calcul crédit bail \"CBE_MONTANT\" invalide!");
  }
  EXPECT_EQ(TCalculCreditBail::ChampToEnum("CB_CODE"), tce_Cb_Code);
  EXPECT_THROW(e.ModifierValeurChamp(9, tce_Cbe_Mt_loyer, C(1), false), EGestion);
}

// Yearly rents due on the last day of each year from 31/12/2023: the rent due on the revision date belongs to N,
// the earlier one is prepaid at the start of N, each maturity gets its rents, and the purchase option its slot.
TEST_P(CreditBail, LoyersEtValeurResiduelleParMaturite) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Periodicite = tpAnnuelle;
  t.Jour = 31;
  t.Duree = 8;
  t.Ech1 = D(31, 12, 2023);
  t.Loyer = 2000;
  t.Redevance = 9000;
  t.MtRachat = 500;
  t.DateRachat = D(31, 12, 2030);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "CB1");
  EXPECT_EQ(c.RedevanceExerciceAnterieur(), C(2000));
  EXPECT_EQ(c.RedevancePayerDansN(), C(1000));
  EXPECT_EQ(c.RedevanceAPayer1AnAuPlus(), C(1000));
  EXPECT_EQ(c.RedevanceAPayer1A5AnsAuPlus(), C(4000));
  EXPECT_EQ(c.RedevanceAPayerPlusDe5Ans(), C(1000));
  EXPECT_EQ(c.RedevanceAPayerFinN(), C(6000));
  EXPECT_EQ(c.Engagement(), C(6500));
  EXPECT_EQ(c.RedevanceAPayerDebutN(), C(7000));
  EXPECT_EQ(c.SouscriptionN(), Currency());
  EXPECT_EQ(c.DerniereEcheanceN().Cbe_Date, D(31, 12, 2024));
  EXPECT_EQ(c.PremiereEcheanceNP1().Cbe_Date, D(31, 12, 2025));
  EXPECT_EQ(c.DerniereEcheanceNM1().Cbe_Date, D(31, 12, 2023));
  EXPECT_EQ(c.PremiereEcheanceN().Cbe_Date, D(31, 12, 2024));
  // Due the day before N, its period 31/12/2023 - 30/12/2024 (366 days): the 365 days of N are prepaid.
  EXPECT_EQ(c.ConstateAvanceDebutN().Cbe_Mt_Loyer, C(1994.54));
  // Due on the revision date: the days after it up to the period's end.
  EXPECT_EQ(c.ConstateAvanceFinN().Cbe_Mt_Loyer, C(997.26));
  EXPECT_EQ(c.ChargeAPayerFinN().Cbe_Mt_Loyer, Currency());
  TListeEcheance lignes;
  EXPECT_EQ(c.ChercherEcheanceCharge(lignes, true), tcpChargeConstateAvance);
  ASSERT_EQ(lignes.Count(), 1);
  EXPECT_EQ(lignes.Lire(0).Cbe_Numero, 2);
  c.ChercherEcheanceEcritureFinAnnee(lignes);
  ASSERT_EQ(lignes.Count(), 1);
  EXPECT_EQ(lignes.Lire(0).Cbe_Date, D(31, 12, 2024));

  struct TCas {
    TDateTime Rachat;
    int Case;  // 0 within a year, 1 one to five, 2 beyond five, -1 none
  };
  for (const TCas& k : {TCas{D(30, 6, 2025), 0}, TCas{D(31, 12, 2027), 1}, TCas{D(31, 12, 2030), 2},
                        TCas{D(30, 6, 2024), -1}, TCas{D(31, 12, 2029), 1}}) {
    SCOPED_TRACE(k.Rachat);
    c.Cb_Date_Rachat = k.Rachat;
    Currency v[3];
    c.ValeurResiduelle(v[0], v[1], v[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], i == k.Case ? C(500) : Currency()) << i;
  }
}

// Monthly rents from the first day of N: nothing was payable before N and the whole total is subscribed in N;
// the rent due the day after the revision date opens N+1; the other elements by rent.
TEST_P(CreditBail, PremiereEcheanceAuPremierJourDeN) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Duree = 24;
  t.Loyer = 100;
  t.Redevance = 2400;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  Rev("INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CBAE_TX_TVA, CBAE_MT_1, CBAE_MT_2) VALUES "
      "(\"CB1\", \"Entretien\", 20, 10, 5)");
  Rev("INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CBAE_TX_TVA, CBAE_MT_1, CBAE_MT_2) VALUES "
      "(\"CB1\", \"Sans TVA\", 0, 3, 3)");
  TCreditBail c;
  Construire(c, "CB1");
  EXPECT_EQ(c.RedevanceAPayerDebutN(), Currency());
  EXPECT_EQ(c.SouscriptionN(), C(2400));
  EXPECT_EQ(c.DerniereEcheanceN().Cbe_Date, D(1, 12, 2024));
  EXPECT_EQ(c.PremiereEcheanceNP1().Cbe_Date, D(1, 1, 2025));
  EXPECT_EQ(c.PremiereEcheanceNP1().Millesime, 1);
  EXPECT_EQ(c.DerniereEcheanceNM1().Cbe_Date, 0);
  EXPECT_EQ(c.ConstateAvanceFinN().TotalLigne, Currency());

  ASSERT_EQ(c.ListeAutreElement.Count(), 2);
  const TLigneAutreElement entretien = c.ListeAutreElement.Lire(0), sans = c.ListeAutreElement.Lire(1);
  EXPECT_EQ(entretien.Mt_TVA_1, C(2));
  EXPECT_EQ(entretien.Mt_TVA_2, C(1));
  EXPECT_EQ(sans.Mt_TVA_1, Currency());
  EXPECT_EQ(sans.Mt_TVA_2, Currency());
  EXPECT_EQ(c.ListeAutreElement.Total().Cbae_Mt_2, C(8));
  EXPECT_EQ(c.Echeancier().LireEchance(1).Cbe_Mt_Elem, C(13));
  EXPECT_EQ(c.Echeancier().LireEchance(2).Cbe_Mt_TVA_Elem, C(1));
  EXPECT_EQ(c.AutreElemEchuDansExerciceN(entretien), C(10 + 11 * 5));
  const TLigneEcheance echu = c.EchuDansExerciceN();
  EXPECT_EQ(echu.Cbe_Mt_Loyer, C(1200));
  EXPECT_EQ(echu.Cbe_Mt_Elem, C(13 + 11 * 8));
  EXPECT_EQ(echu.TotalLigne, C(1200 + 7 + 11 * 5 + 13 + 11 * 8 + 2 + 11 * 1));

  // The contract as stored equals itself; a changed rent does not.
  TCreditBail autre;
  autre.SetNumeroCreditBail("CB1");
  EXPECT_TRUE(c.Egale(autre));
  autre.Cb_Loyer = C(101);
  EXPECT_FALSE(c.Egale(autre));
  autre.Rafraichir();
  autre.ListeAutreElement.Modifier(1, entretien);
  EXPECT_FALSE(c.Egale(autre));
}

// Rents due on the 10th for the month before: the rent of January of N was payable at the start of N, the one
// of January of N+1 is payable at the revision date; the element billed with it prorated the same way.
TEST_P(CreditBail, LoyersAPayerEnDebutEtFinDExercice) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Jour = 10;
  t.Duree = 24;
  t.Redevance = 2400;
  t.Ech1 = D(10, 1, 2024);
  t.Ech2 = D(10, 2, 2024);
  t.PerDeb = D(1, 12, 2023);
  t.PerFin = D(31, 12, 2023);
  EcrireContrat(t);
  Rev("INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CBAE_TX_TVA, CBAE_MT_1, CBAE_MT_2) VALUES "
      "(\"CB1\", \"Entretien\", 20, 31, 62)");
  TCreditBail c;
  Construire(c, "CB1");
  EXPECT_EQ(c.ChargeAPayerDebutN().Cbe_Mt_Loyer, C(100));
  const TLigneEcheance fin = c.ChargeAPayerFinN();
  EXPECT_EQ(fin.Cbe_Date, D(10, 1, 2025));
  EXPECT_EQ(fin.Cbe_Per_Deb, D(1, 12, 2024));
  EXPECT_EQ(fin.Cbe_Mt_Loyer, C(100));
  EXPECT_EQ(c.AutreElemAPayerFinN(c.ListeAutreElement.Lire(0)), C(62));
  EXPECT_EQ(c.AutreElemAPayerDebutN(c.ListeAutreElement.Lire(0)), C(31));
  EXPECT_EQ(c.AutreElemConstateAvanceFinN(c.ListeAutreElement.Lire(0)), Currency());
  TListeEcheance lignes;
  EXPECT_EQ(c.ChercherEcheanceCharge(lignes, false), tcpChargeAPayer);
  ASSERT_EQ(lignes.Count(), 1);
  EXPECT_EQ(lignes.Lire(0).Cbe_Date, D(10, 1, 2024));
}

// The implicit rate of rents paid in advance: a known rate found again, no interest or no figures give 0.
TEST_P(CreditBail, TauxImplicite) {
  ASSERT_TRUE(Ouvert());
  EXPECT_NEAR(TCreditBail::CalculerTauxAnnuel(C(10000), C(879.69), 12, 12), 0.12, 0.0005);
  // The rents add up to the amount financed (or less): no interest, whatever the rents per year.
  EXPECT_EQ(TCreditBail::CalculerTauxAnnuel(C(1200), C(100), 12, 12), 0);
  EXPECT_EQ(TCreditBail::CalculerTauxAnnuel(C(1300), C(100), 12, 12), 0);
  EXPECT_EQ(TCreditBail::CalculerTauxAnnuel(C(1200), C(100), 12, 0), 0);
  EXPECT_EQ(TCreditBail::CalculerTauxAnnuel(C(1200), C(0), 12, 12), 0);
  // A rent far too high for any rate up to 100 %.
  EXPECT_EQ(TCreditBail::CalculerTauxAnnuel(C(1000), C(999), 12, 12), 0);
  TContratTest t;
  t.Duree = 12;
  t.Loyer = 879.69;
  t.Redevance = 879.69 * 12;
  t.Org = 10000;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  TCreditBail c;
  c.SetNumeroCreditBail("CB1");
  EXPECT_NEAR(c.CalculerTauxAnnuel(), 0.12, 0.0005);
}

// The contract's own supplier and insurance accounts win; else the settings of its financing type.
TEST_P(CreditBail, ComptesDuContratOuDesParametres) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CB_PARAM_COMPTE (CBP_FOUR_CB, CBP_ASSUR, CBP_CCA) VALUES (\"401CB\", \"616CB\", \"486CB\")");
  Rev("INSERT INTO LOC_FI_PARAM_COMPTE (LFP_FOUR_LF, LFP_ASSUR) VALUES (\"401LF\", \"616LF\")");
  TContratTest t;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  t.Code = "LF1";
  t.Type = tfLocationFinanciere;
  EcrireContrat(t);
  Rev("UPDATE CREDIT_BAIL SET CB_FOUR_CPT_CODE = \" 401PROPRE \" WHERE CB_CODE = \"LF1\"");
  TCreditBail cb, lf;
  cb.SetNumeroCreditBail("CB1");
  lf.SetNumeroCreditBail("LF1");
  EXPECT_EQ(cb.CompteFournisseur().substr(0, 5), "401CB");
  EXPECT_EQ(cb.CompteAssur().substr(0, 5), "616CB");
  EXPECT_EQ(lf.CompteFournisseur(), "401PROPRE");
  EXPECT_EQ(lf.CompteAssur().substr(0, 5), "616LF");
  creditbail::TParamCompte p;
  ChargerParamCompteCreditBail(tfCreditBail, p);
  EXPECT_EQ(p.Cbp_Cca.substr(0, 5), "486CB");
  ChargerParamCompteCreditBail(tfLocationFinanciere, p);
  EXPECT_EQ(p.Cbp_Cca, "");
  // An unknown number loads an empty contract.
  cb.SetNumeroCreditBail("ABSENT");
  EXPECT_EQ(cb.Cb_Duree, 0);
  EXPECT_EQ(cb.Cb_Mt_Org, Currency());
}

// A two-asset contract: the second asset's row and option join the first's, each asset number checked against
// the open register and written back on its own row; the vehicle data from the contract's own row, or from the
// linked vehicle-tax vehicle.
TEST_P(CreditBail, DeuxBiensEtVehicule) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Ech1 = D(1, 1, 2024);
  t.ImNum = "I1";
  EcrireContrat(t);
  Rev("UPDATE CREDIT_BAIL SET CB_DEUX_BIENS = TRUE, CB_VOIT_TOUR = TRUE WHERE CB_CODE = \"CB1\"");
  Rev("INSERT INTO CB_BIENS_DISTINCTS (CB_CODE, CBBD_LIBELLE_1, CBBD_LIBELLE_2, CBBD_MT_ORG_2, CBBD_MT_RACHAT_2, IM_NUM) "
      "VALUES (\"CB1\", \"Tracteur\", \"Remorque\", 300, 25, \"I2\")");
  Rev("INSERT INTO CB_VEHICULE_TOURISME (CB_CODE, CBVT_IMMAT, CBVT_MARQUE, CBVT_PUISSANCE, CBVT_DATE_CIRCUL, CBVT_DUREE_BAIL) "
      "VALUES (\"CB1\", \"AB-123-CD\", \"Marque\", \"6\", " + KELValSQLJet::Instance().LaDate(D(3, 2, 2022)) + ", 36)");
  KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI) VALUES (\"I2\", \"Remorque\", \"21540000\")");
  TCreditBail c;
  c.SetNumeroCreditBail("CB1");
  EXPECT_EQ(c.NumImmoPremierBien(), "");  // no longer in the register
  EXPECT_EQ(c.NumImmoDeuxiemeBien(), "I2");
  EXPECT_EQ(c.TypeImmoPremierBien(), ticbAutre);
  EXPECT_EQ(c.TypeImmoDeuxiemeBien(), ticbMateriel);
  EXPECT_EQ(c.DeuxBiens.Cbbd_Libelle_2, "Remorque");
  EXPECT_EQ(c.TotalRachat(), C(75));
  EXPECT_EQ(c.TypeCreditBail(), tcbMobilier);
  EXPECT_EQ(c.FInfoVehiculeTourisme.Cbvt_Immat, "AB-123-CD");
  EXPECT_EQ(c.FInfoVehiculeTourisme.Cbvt_Date_Circul, D(3, 2, 2022));
  EXPECT_EQ(c.FInfoVehiculeTourisme.Cbvt_Duree_Bail, 36);
  c.SetNumImmoPremierBien("I2");
  c.SetNumImmoDeuxiemeBien("I3");
  EXPECT_EQ(LignesRequete("SELECT CREDIT_BAIL.IM_NUM AS PREMIER, CB_BIENS_DISTINCTS.IM_NUM AS SECOND FROM CREDIT_BAIL INNER JOIN CB_BIENS_DISTINCTS "
                          "ON CREDIT_BAIL.CB_CODE = CB_BIENS_DISTINCTS.CB_CODE",
                          "DB_D_REVISION"),
            std::vector<std::string>{"I2|I3"});

  Rev("INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_MARQUE, TVTS_PUISSANCE, TVTS_DATE_PREMIER) VALUES (4, \"ZZ-999-ZZ\", "
      "\"Autre\", 7, " + KELValSQLJet::Instance().LaDate(D(1, 6, 2023)) + ")");
  Rev("UPDATE CREDIT_BAIL SET TVTS_CODE = 4, CB_DEUX_BIENS = FALSE WHERE CB_CODE = \"CB1\"");
  c.Rafraichir();
  EXPECT_EQ(c.FInfoVehiculeTourisme.Cbvt_Immat, "ZZ-999-ZZ");
  EXPECT_EQ(c.FInfoVehiculeTourisme.Cbvt_Puissance, "7");
  EXPECT_EQ(c.FInfoVehiculeTourisme.Cbvt_Date_Circul, D(1, 6, 2023));
  EXPECT_EQ(c.FInfoVehiculeTourisme.Cbvt_Duree_Bail, 0);
  EXPECT_EQ(c.TotalRachat(), C(50));
  c.SetNumImmoDeuxiemeBien("I4");  // one asset only: nothing written
  EXPECT_EQ(LignesRequete("SELECT IM_NUM FROM CB_BIENS_DISTINCTS", "DB_D_REVISION"), std::vector<std::string>{"I3"});
}

KEL_INSTANCIER_MAGASINS(CreditBail);

}  // namespace
}  // namespace kel
