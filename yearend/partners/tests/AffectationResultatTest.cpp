// The result allocation: the amounts and totals of the rows, their loading by decision date, the checks, the lines
// of the allocation entry (the worked figure, the levies account by date, the reserves taken, the balancing line,
// a reference the entry cannot place), and on a real dossier the entered lines, their detail, the extra-accounting
// cells and the partners' lines of the distribution.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/partners/AffectationResultat.h"

namespace kel {
namespace {

Currency M(double V) { return Currency::DepuisDouble(V); }
const Currency Vide = MontantNonRenseigne;

// Profit 1000, legal reserve 50, optional reserves 100, dividends 400, no carry-forward.
TMontantsAR FigureType() {
  TMontantsAR m;
  m.Calcule[2] = M(1000);
  m.Saisi[PositionRefAR("AR4")] = M(50);
  m.Saisi[PositionRefAR("AR10")] = M(100);
  m.DividendesADistribuer = M(400);
  CalculerTotaux(m);
  return m;
}

TComptesAR Comptes() {
  TComptesAR c;
  c.ResultatBenefice = "120000";
  c.RanDebiteur = "119000";
  c.ResultatPerte = "129000";
  c.RanCrediteur = "110000";
  c.ImpotsAssocies = "442000";
  c.ImpotsAssocies2019 = "442100";
  c.EcartCre = "758000";
  c.EcartDeb = "658000";
  return c;
}

TLigneEcritureAR D(const std::string& C, double V) { return {C, M(V), Currency()}; }
TLigneEcritureAR Cr(const std::string& C, double V) { return {C, Currency(), M(V)}; }

TEST(AffectationResultat, RangsEtTotaux) {
  EXPECT_EQ(PositionRefAR("AR1"), 1);
  EXPECT_EQ(PositionRefAR("AR15"), 14);
  EXPECT_EQ(PositionRefAR("AR14"), 0);
  EXPECT_EQ(PositionRefAR("AR_DIVIDENDE_DISTRIB"), 0);

  const TMontantsAR f = FigureType();
  EXPECT_EQ(f.Calcule[3], M(1000));
  EXPECT_EQ(f.Calcule[7], M(950));
  EXPECT_EQ(f.Calcule[14], M(450));
  EXPECT_EQ(f.DividendesDistribues, M(400));

  // Nothing entered, no interim dividend, no dividend: AR15 is AR7; a reserve row shows its computed 0.
  TMontantsAR m;
  m.Calcule[1] = M(-200);
  m.Calcule[2] = M(700);
  m.Calcule[6] = M(30);
  CalculerTotaux(m);
  EXPECT_EQ(m.Calcule[3], M(500));
  EXPECT_EQ(m.Calcule[7], M(530));
  EXPECT_EQ(m.Calcule[14], m.Calcule[7]);
  EXPECT_EQ(MontantLigne(m, 4), Currency());

  // An amount taken from the reserves adds, the interim dividends entered subtract, row 12 never counts.
  m.Saisi[PositionRefAR("AR11")] = M(70);
  m.Saisi[PositionRefAR("AR13")] = M(20);
  m.Calcule[12] = M(5000);
  CalculerTotaux(m);
  EXPECT_EQ(m.Calcule[14], M(580));
  EXPECT_EQ(m.DividendesDistribues, M(20));
}

TEST(AffectationResultat, ChargementSelonDateDecision) {
  TChargementAR c;
  c.FinExercice = EncodeDate(2024, 12, 31);
  for (int i = 1; i <= NbLignesAR; ++i) {
    c.ValeursN[i] = M(100 * i);
    c.ValeursNM1[i] = M(10 * i);
  }
  // Within the exercise: AR1, AR2, AR6 read N-1, the year is the one before.
  c.DateDecision = EncodeDate(2024, 6, 30);
  TResultatChargementAR r = ChargerMontantsAR(c);
  EXPECT_EQ(r.Montants.Calcule[1], M(10));
  EXPECT_EQ(r.Montants.Calcule[2], M(20));
  EXPECT_EQ(r.Montants.Calcule[6], M(60));
  EXPECT_EQ(r.Montants.Calcule[13], M(1300));
  EXPECT_EQ(r.Montants.Calcule[4], Currency()) << "a reserve row takes only what is entered";
  EXPECT_EQ(r.Montants.Calcule[3], M(30));
  EXPECT_EQ(AnneeResultatAR(c.FinExercice, c.DateDecision), "2023");
  EXPECT_EQ(AnneeResultatAR(c.FinExercice, c.FinExercice), "2023");
  // After the end: N everywhere, the end's year.
  c.DateDecision = EncodeDate(2025, 3, 15);
  r = ChargerMontantsAR(c);
  EXPECT_EQ(r.Montants.Calcule[1], M(100));
  EXPECT_EQ(r.Montants.Calcule[2], M(200));
  EXPECT_EQ(r.Montants.Calcule[6], M(600));
  EXPECT_EQ(AnneeResultatAR(c.FinExercice, c.DateDecision), "2024");
  EXPECT_EQ(r.NbSomVerif, 0);
  EXPECT_EQ(MessageVerificationSommes(0), "");

  // Amounts to check: a reserve with nothing entered whose lines total 30 (not its computed 0); an entered reserve
  // whose lines disagree; AR9 (Tableau) and AR13 are not compared; lines equal to the entry are fine.
  c.TotauxLignes[PositionRefAR("AR5")] = M(30);
  c.Saisis[PositionRefAR("AR8")] = M(40);
  c.TotauxLignes[PositionRefAR("AR8")] = M(45);
  c.Saisis[PositionRefAR("AR9")] = M(1);
  c.TotauxLignes[PositionRefAR("AR9")] = M(2);
  c.Saisis[PositionRefAR("AR10")] = M(7);
  c.TotauxLignes[PositionRefAR("AR10")] = M(7);
  c.Saisis[PositionRefAR("AR13")] = M(3);
  c.TotauxLignes[PositionRefAR("AR13")] = M(4);
  c.TotauxLignes[PositionRefAR("AR4")] = M(0);  // lines of 0 equal the computed 0
  c.DividendesSaisis = Vide;
  r = ChargerMontantsAR(c);
  EXPECT_EQ(r.NbSomVerif, 2);
  EXPECT_TRUE(r.Rouge[5]);
  EXPECT_TRUE(r.Rouge[8]);
  EXPECT_FALSE(r.Rouge[4] || r.Rouge[9] || r.Rouge[10] || r.Rouge[13]);
  EXPECT_EQ(r.Montants.DividendesADistribuer, Currency()) << "empty dividends load as 0";
  EXPECT_EQ(MessageVerificationSommes(r.NbSomVerif), "Pensez à vérifier 2 somme(s) !");
}

TEST(AffectationResultat, Libelles) {
  EXPECT_EQ(LibBeneficePerteAR("2023", M(1)), "2023 (bénéfice)");
  EXPECT_EQ(LibBeneficePerteAR("2023", Currency()), "2023 (perte)");
  EXPECT_EQ(LibBeneficePerteAR("2023", M(-5)), "2023 (perte)");
  const TDateTime fin = EncodeDate(2024, 12, 31);
  EXPECT_EQ(ReferenceEcritureAR(EncodeDate(2025, 5, 1), fin), "ORI_RAFR2024");
  EXPECT_EQ(ReferenceEcritureAR(EncodeDate(2024, 12, 31), fin), "ORI_RAFR2025");
  EXPECT_EQ(ReferenceEcritureAR(0, fin, false), "ORI_RAFR0");
}

TEST(AffectationResultat, Controles) {
  const TDateTime debut = EncodeDate(2024, 1, 1), fin = EncodeDate(2024, 12, 31);
  struct TCas {
    TDateTime Date;
    bool Valide;
    const char* Attendu;
  } cas[] = {
      {EncodeDate(2024, 6, 30), true, ""},
      {EncodeDate(2025, 12, 31), true, ""},
      {EncodeDate(2026, 1, 1), true, "La date de décision saisie n'est pas comprise dans l'exercice ou sur N+1 !"},
      {EncodeDate(2023, 12, 31), true, "La date de décision saisie n'est pas comprise dans l'exercice ou sur N+1 !"},
      {0, false, "La date de décision saisie est incorrecte !"},
  };
  for (const TCas& c : cas) EXPECT_EQ(ControlerDateDecisionAR(c.Date, c.Valide, debut, fin), c.Attendu) << c.Attendu;

  const TDateTime d = EncodeDate(2025, 3, 1);
  EXPECT_EQ(VerificationGenerationAR(0, "OD", d, true, debut, fin),
            "La date de comptabilisation n'est pas renseignée : \"Date de décision\" !");
  EXPECT_EQ(VerificationGenerationAR(d, "", d, true, debut, fin),
            "Le journal d'OD n'est pas renseigné. Veuillez le renseigner dans le bouton \"Paramètres\" !");
  EXPECT_EQ(VerificationGenerationAR(d, "OD", 0, false, debut, fin), "La date de décision saisie est incorrecte !");
  EXPECT_EQ(VerificationGenerationAR(d, "OD", d, true, debut, fin), "");

  // Legal reserve entered as 0: a 1061 balance of 999.6 (1 000 in units) reaches 10 % of 10 004 (1 000): no question.
  EXPECT_EQ(MessageReserveLegaleAR(Currency(), M(999.6), M(10004)), "");
  const std::string q = MessageReserveLegaleAR(Currency(), M(400), M(10000));
  EXPECT_EQ(q.rfind("Le montant de la réserve légale n'est pas renseigné, \r\nalors que", 0), 0u) << q;
  EXPECT_NE(q.find(" > "), std::string::npos);
  EXPECT_NE(q.find("\r\n\r\nVoulez-vous continuer ?"), std::string::npos);
  EXPECT_EQ(MessageReserveLegaleAR(M(10), M(400), M(10000)), "") << "any reserve entered: no question";
}

TEST(AffectationResultat, EcritureFigureType) {
  const std::vector<TLigneAffectationAR> lignes = {{"AR4", "1061", M(50)}, {"AR10", "1068", M(100)}, {"AR12", "", M(400)}};
  const std::vector<TLigneDistribAR> distribution = {{1, 0, "4551MARTIN", M(280), M(120), "MARTIN"}};
  const std::vector<TLigneEcritureAR> e =
      LignesEcritureAR(FigureType(), lignes, distribution, {}, Comptes(), EncodeDate(2025, 4, 30));
  const std::vector<TLigneEcritureAR> attendu = {D("120000", 1000),      Cr("4551MARTIN", 280), Cr("442100", 120),
                                                 Cr("1061", 50),         Cr("1068", 100),       Cr("110000", 450)};
  EXPECT_EQ(e, attendu);

  // The levies account by the decision date.
  const auto prelevements = [&](TDateTime Date) {
    return LignesEcritureAR(FigureType(), lignes, distribution, {}, Comptes(), Date)[2].Compte;
  };
  EXPECT_EQ(prelevements(EncodeDate(2018, 12, 31)), "442000");
  EXPECT_EQ(prelevements(EncodeDate(2019, 1, 1)), "442100");
}

TEST(AffectationResultat, EcritureCas) {
  // A loss with a debit carry-forward, a credit carry-forward, a reserve taken and interim dividends, no distribution
  // for the dividends entered: the difference goes to the balancing account.
  TMontantsAR m;
  m.Calcule[1] = M(-100);
  m.Calcule[2] = M(-300);
  m.Calcule[6] = M(500);
  m.Saisi[PositionRefAR("AR11")] = M(200);
  m.DividendesADistribuer = M(60);
  m.Saisi[PositionRefAR("AR13")] = M(40);
  CalculerTotaux(m);
  ASSERT_EQ(m.Calcule[14], M(200));  // -400 + 500 + 200 - 40 - 60
  const std::vector<TDetailAcompteAR> acomptes = {{"4552", M(15)}, {"4551", M(99), M(25)}, {"4553", M(-4)}, {"4554", M(0)}};
  const std::vector<TLigneEcritureAR> e = LignesEcritureAR(
      m, {{"AR12", "", M(60)}, {"AR11", "1068", M(200)}, {"AR13", "4551", M(25)}}, {}, acomptes, Comptes(), EncodeDate(2025, 4, 30));
  const std::vector<TLigneEcritureAR> attendu = {Cr("119000", 100), Cr("129000", 300), D("110000", 500), D("1068", 200),
                                                 Cr("4551", 25),    Cr("4552", 15),    D("4553", 4),      Cr("110000", 200),
                                                 Cr("758000", 64)};
  EXPECT_EQ(e, attendu);

  // No allocation line at all: the credit carry-forward is still debited; a negative new carry-forward is a debit.
  TMontantsAR n;
  n.Calcule[2] = M(-800);
  n.Calcule[6] = M(300);
  CalculerTotaux(n);
  EXPECT_EQ(LignesEcritureAR(n, {}, {}, {}, Comptes(), EncodeDate(2025, 4, 30)),
            (std::vector<TLigneEcritureAR>{Cr("129000", 800), D("110000", 300), D("119000", 500)}));
}

// A partner with a net dividend and no account stops the entry naming him, before any line; his levies alone go to
// the levies account and need no account of his.
TEST(AffectationResultat, AssocieSansCompte) {
  const std::vector<TLigneAffectationAR> lignes = {{"AR4", "1061", M(50)}, {"AR12", "", M(400)}};
  for (const char* compte : {"", "  "}) {
    try {
      LignesEcritureAR(FigureType(), lignes, {{1, 0, "4551MARTIN", M(200), M(0), "MARTIN Anne"}, {2, 0, compte, M(80), M(120), "DUPONT"}},
                       {}, Comptes(), EncodeDate(2025, 4, 30));
      ADD_FAILURE() << "accepté";
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), "Le compte de l'associé \"DUPONT\" n'est pas renseigné : écriture non générée !");
    }
  }
  const std::vector<TLigneEcritureAR> e =
      LignesEcritureAR(FigureType(), lignes, {{2, 0, "", M(0), M(120), "DUPONT"}}, {}, Comptes(), EncodeDate(2025, 4, 30));
  EXPECT_EQ(e.at(1), Cr("442100", 120));
}

// A line reference without a number stops the entry naming it, instead of a conversion error half-way.
TEST(AffectationResultat, ReferenceSansNumero) {
  for (const char* ref : {"ARX", "AR", "XYZ1"}) {
    try {
      LignesEcritureAR(FigureType(), {{"AR4", "1061", M(50)}, {ref, "1068", M(10)}}, {}, {}, Comptes(), EncodeDate(2025, 4, 30));
      ADD_FAILURE() << ref << " accepté";
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()),
                Format("La ligne d'affectation de référence \"%s\" ne porte pas de numéro : écriture non générée !", ref));
    }
  }
}

TEST(AffectationResultat, DetailDuneLigne) {
  using V = std::vector<std::string>;
  EXPECT_EQ(PrefixesFormuleAR("F[1061...]+F[1063...]"), (V{"1061", "1063"}));
  EXPECT_EQ(PrefixesFormuleAR(" F[4551...,CD] ; F[4552...,CC];"), (V{"4551", "4552"}));
  EXPECT_EQ(PrefixesFormuleAR("F[1061...];;F[1068...]"), (V{"1061", "", "1068"}));
  const V prefixes = PrefixesFormuleAR("F[1061...]+F[1063...]");
  EXPECT_EQ(ControlerCompteAjouteAR("4011", prefixes, {}), "La saisie du compte \"4011\" n'est pas autorisée !");
  EXPECT_EQ(ControlerCompteAjouteAR(" 10631000 ", prefixes, {"10610000"}), "");
  EXPECT_EQ(ControlerCompteAjouteAR("10610000", prefixes, {"10610000"}), "Le compte \"10610000\" est déjà présent !");
  EXPECT_EQ(ControlerCompteAjouteAR("4011", {"1061", ""}, {}), "") << "the empty prefix accepts any account";

  // The interim dividends keep an entered value only when it differs from the computed total; the other rows
  // keep their entered total, empty included.
  EXPECT_EQ(MontantSaisiAConserverAR("AR_DIVIDENDE_ACOMPTE", M(30), M(30)), Vide);
  EXPECT_EQ(MontantSaisiAConserverAR("AR_DIVIDENDE_ACOMPTE", Vide, M(30)), Vide);
  EXPECT_EQ(MontantSaisiAConserverAR("AR_DIVIDENDE_ACOMPTE", M(25), M(30)), M(25));
  EXPECT_EQ(MontantSaisiAConserverAR("AR_RESERVE_LEGAL", Vide, Currency()), Vide);
  EXPECT_EQ(MontantSaisiAConserverAR("AR_RESERVE_LEGAL", M(30), M(30)), M(30));
}

// The routines on a real dossier: the entered lines of AFFECT_RESULTAT, their detail in the temporary database,
// the extra-accounting cells and the partners' lines of a distribution.
class AffectationDossier : public TDossierOuvertMagasinTest {
 protected:
  AffectationDossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"AFFECT_RESULTAT", "AFFECT_RESULTAT_DET"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    for (const char* t : {"LIGNE_DIVIDENDE", "DIVIDENDE", "ASSOCIE", "USUFRUITIER", "EXTRA_COMPTABLE"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("DELETE FROM ") + t);
    KELBdd::DetruireTableTemp("DB_TEMP", "TMP_AR_TEST");
    KELBdd::ExecuterSQL("DB_TEMP",
                        "CREATE TABLE TMP_AR_TEST (VRE_NUM INTEGER, COMPTE VARCHAR(64), INTITULE VARCHAR(64), N FLOAT, MT_SAISIE "
                        "FLOAT, AR_REF VARCHAR(32))");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  static std::vector<std::string> Revision(const std::string& Requete) { return LignesRequete(Requete, "DB_D_REVISION"); }
  static std::vector<std::string> Temp(const std::string& Requete) { return LignesRequete(Requete, "DB_TEMP"); }
};

TEST_P(AffectationDossier, LignesSaisies) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(TotalAffectResultat("AR4"), Vide);
  AjouterAffectResultat("AR4", "1061", "Réserve légale", Vide);
  AjouterAffectResultat("AR4", "", "Sans compte", Vide);
  EXPECT_EQ(TotalAffectResultat("AR4"), Currency()) << "rows with empty amounts total 0";
  AjouterAffectResultat("AR4", "1062", "", M(12.5));
  AjouterAffectResultat("AR40", "1062", "", M(1000));
  EXPECT_EQ(TotalAffectResultat("AR4"), M(12.5));

  // Dividends to distribute: the AR12 line rewritten, set back to 0 it goes.
  RemplacerLigneDividendesAR(M(400));
  RemplacerLigneDividendesAR(M(350));
  EXPECT_EQ(Revision("SELECT AR_REF, AR_CPT, AR_MT_SAIS FROM AFFECT_RESULTAT WHERE AR_REF = 'AR12'"),
            (std::vector<std::string>{"AR12||350"}));
  RemplacerLigneDividendesAR(Currency());
  EXPECT_EQ(TotalAffectResultat("AR12"), Vide);
  const std::vector<TLigneAffectationAR> l = LireLignesAffectationAR();
  EXPECT_EQ(l.size(), 4u);
}

TEST_P(AffectationDossier, DetailReporte) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(DernierNumeroDetailAR("TMP_AR_TEST"), 0);
  EXPECT_EQ(TotalCalculeDetailAR("TMP_AR_TEST"), Currency());
  EXPECT_EQ(TotalDetailAR("TMP_AR_TEST", true), Vide);
  KELBdd::ExecuterSQL(*TKELDataBase::ChercherDataBase("DB_TEMP"), "INSERT INTO TMP_AR_TEST (VRE_NUM, COMPTE, INTITULE, N) VALUES (7, '4551', 'Martin', 30)");
  KELBdd::ExecuterSQL(*TKELDataBase::ChercherDataBase("DB_TEMP"), "INSERT INTO TMP_AR_TEST (VRE_NUM, COMPTE, INTITULE, N) VALUES (3, '4552', 'Durand', 20)");
  EXPECT_EQ(TotalDetailAR("TMP_AR_TEST", false), Vide) << "computed amounts never count without AvecCalcule";
  EXPECT_EQ(TotalDetailAR("TMP_AR_TEST", true), M(50));

  AjouterAffectResultat("AR13", "4551", "Martin", M(30));  // equal to N: left empty
  AjouterAffectResultat("AR13", "4552", "Durand", M(25));
  AjouterAffectResultat("AR13", "", "Sans compte A", M(5));
  AjouterAffectResultat("AR13", "", "Sans compte B", Vide);
  AjouterAffectResultat("AR12", "", "", M(99));  // outside the bounds
  ReporterAffectResultat("AR13", "TMP_AR_TEST");
  EXPECT_EQ(Temp("SELECT VRE_NUM, COMPTE, INTITULE, N, MT_SAISIE, AR_REF FROM TMP_AR_TEST ORDER BY VRE_NUM"),
            (std::vector<std::string>{"3|4552|Durand|20|25|AR13", "7|4551|Martin|30||AR13", "1007||Sans compte A||5|AR13",
                                      "2007||Sans compte B|||AR13"}));
  EXPECT_EQ(TotalDetailAR("TMP_AR_TEST", true), M(60));
  EXPECT_EQ(TotalDetailAR("TMP_AR_TEST", false), M(30));
  // A second merge: the account rows updated, the lines without account appended again after the highest number.
  ReporterAffectResultat("AR13", "AR13", "TMP_AR_TEST");
  EXPECT_EQ(DernierNumeroDetailAR("TMP_AR_TEST"), 4007);
  EXPECT_EQ(Temp("SELECT COUNT(*) FROM TMP_AR_TEST WHERE COMPTE = '4552'"), (std::vector<std::string>{"1"}));
}

TEST_P(AffectationDossier, CellulesExtraComptables) {
  ASSERT_TRUE(Ouvert());
  EcrireExtraComptableAR("AR_RESERVE_LEGAL", 0, false, 0, M(50));
  EXPECT_EQ(LireValeurExtraComptable("AR_RESERVE_LEGAL", 0, 0), M(50));
  EXPECT_EQ(LireValeurExtraComptable("AR_RESERVE_LEGAL", 3, 0), Vide) << "the other cells of a new row are empty";
  EcrireExtraComptableAR("AR_RESERVE_LEGAL", 0, false, 0, Vide);
  EXPECT_EQ(LireValeurExtraComptable("AR_RESERVE_LEGAL", 0, 0), Vide) << "the empty amount blanks the cell";
  EcrireExtraComptableAR("AR_RESERVE_LEGAL", 2, false, 0, Currency());
  EXPECT_EQ(LireValeurExtraComptable("AR_RESERVE_LEGAL", 2, 0), Currency()) << "0 is a value, not empty";
  EXPECT_THROW(EcrireExtraComptableAR("X", 11, false, 0, M(1)), EGestion);
}

TEST_P(AffectationDossier, DistributionDeLaDecision) {
  ASSERT_TRUE(Ouvert());
  const auto sql = [](const std::string& R) { KELBdd::ExecuterSQL("DB_D_COMPTA", R); };
  const std::string decision = KELValSQLJet::Instance().LaDate(EncodeDate(2025, 4, 30));
  const std::string autre = KELValSQLJet::Instance().LaDate(EncodeDate(2025, 5, 30));
  for (int a : {1, 2, 3})
    sql(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_NUM_CPT, ASS_MORALE, ASS_NBPART, ASS_RETENU, ASS_RETENU_AUTRE, ASS_PFU, "
               "ASS_PFU_ICC, ASS_EXO_CSG_CRDS, ASS_INFO_RSI) VALUES (%d, 'A%d', '4551%d', %s, 10, 0, 0, %s, FALSE, FALSE, 0)",
               a, a, a, a == 2 ? "TRUE" : "FALSE", a == 2 ? "FALSE" : "TRUE"));
  sql(Format("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT, DIV_MONTANT, DIV_NBPART, DIV_PRVT_SOCIAUX) VALUES (1, %s, "
             "%s, 1000, 100, 17.2)",
             autre, autre));
  sql(Format("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT, DIV_MONTANT, DIV_NBPART, DIV_PRVT_SOCIAUX) VALUES (2, %s, "
             "%s, 1000, 100, 17.2)",
             decision, decision));
  const auto ligne = [&](int Ld, int Div, int Ass, double Parts) {
    sql(Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, LD_MT_ICC_SAISI, "
               "LD_MT_RSI, LD_MT_RSI_SAISI, LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, ASS_INFO_RSI) VALUES (%d, %d, %d, 0, %s, 0, 0, 0, 0, "
               "0, FALSE, FALSE, FALSE, 0)",
               Ld, Div, Ass, KELValSQL::Double(Parts)));
  };
  ligne(10, 1, 1, 50);  // another decision: not read
  ligne(20, 2, 3, 40);  // natural person: 12.8 + 17.2 % on 400
  ligne(21, 2, 2, 10);  // company: no levies
  ligne(22, 2, 1, 0);   // nothing: dropped
  const std::vector<TLigneDistribAR> d = PreparerDistributionAR(EncodeDate(2025, 4, 30));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].AssCode, 2);
  EXPECT_EQ(d[0].CptAss, "45512");
  EXPECT_EQ(d[0].MtRetenu, M(100));
  EXPECT_EQ(d[0].MtPreRetenu, Currency());
  EXPECT_EQ(d[1].AssCode, 3);
  EXPECT_EQ(d[1].MtRetenu, M(280));
  EXPECT_EQ(d[1].MtPreRetenu, M(120));
  EXPECT_TRUE(PreparerDistributionAR(EncodeDate(2025, 6, 1)).empty()) << "no distribution on that date";
  // The partner named by his name and first name.
  sql("UPDATE ASSOCIE SET ASS_PRENOM = 'Jean' WHERE ASS_CODE = 3");
  const std::vector<TLigneDistribAR> n = PreparerDistributionAR(EncodeDate(2025, 4, 30));
  ASSERT_EQ(n.size(), 2u);
  EXPECT_EQ(n[0].Nom, "A2");
  EXPECT_EQ(n[1].Nom, "A3 Jean");
}

// Closing the detail screen: only the rows with an entered amount become lines (an added account without amount is
// gone), the empty rows are dropped, the lines of the other references stay.
TEST_P(AffectationDossier, DetailEnregistre) {
  ASSERT_TRUE(Ouvert());
  AjouterAffectResultat("AR4", "10610000", "Ancienne", M(1));
  AjouterAffectResultat("AR5", "10630000", "Autre", M(2));
  TKELDataBase& temp = *TKELDataBase::ChercherDataBase("DB_TEMP");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_AR_TEST (VRE_NUM, COMPTE, INTITULE, N, MT_SAISIE) VALUES (1, '10610000', 'Légale', 0, 50)");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_AR_TEST (VRE_NUM, COMPTE, INTITULE, N) VALUES (2, '10611000', 'Ajouté', 0)");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_AR_TEST (VRE_NUM, COMPTE, INTITULE, MT_SAISIE) VALUES (1001, '', 'Sans compte', 0)");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_AR_TEST (VRE_NUM, COMPTE, INTITULE) VALUES (2001, '', '')");
  EnregistrerDetailAR("AR4", "TMP_AR_TEST");
  EXPECT_EQ(Revision("SELECT AR_REF, AR_CPT, AR_LIB, AR_MT_SAIS FROM AFFECT_RESULTAT ORDER BY AR_REF, AR_LIB"),
            (std::vector<std::string>{"AR4|10610000|Légale|50", "AR4||Sans compte|0", "AR5|10630000|Autre|2"}));
  EXPECT_EQ(Temp("SELECT COUNT(*) FROM TMP_AR_TEST"), (std::vector<std::string>{"3"}));
}

// The legal reserve's balance: credits minus debits of the 1061 accounts only, every journal and date.
TEST_P(AffectationDossier, SoldeReserveLegale) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM LIGNE_ECRITURE");
  EXPECT_EQ(SoldeReserveLegale(), Currency());
  int n = 0;
  for (const auto& [compte, debit, credit] : std::vector<std::tuple<const char*, double, double>>{
           {"10610000", 0, 700}, {"10611000", 50, 0}, {"10620000", 0, 9999}, {"1061", 0, 0.5}})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, "
                                              "LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, 1, %d, 1, '%s', 'R', %s, %s)",
                                              900 + n, n, compte, KELValSQL::Double(debit), KELValSQL::Double(credit))),
        ++n;
  EXPECT_EQ(SoldeReserveLegale(), M(650.5));
}

KEL_INSTANCIER_MAGASINS(AffectationDossier);

}  // namespace
}  // namespace kel
