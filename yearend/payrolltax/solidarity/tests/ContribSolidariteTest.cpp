// The solidarity contribution assistant on a real dossier (exercise 2024, journal "OD"): the years of both columns
// and the split between archived and current entries, the turnover from the VAT returns of each return type or from
// class 7, the deductions of the roots, the rates by year, the monthly amounts and their reference figures, the
// computation of a column and the entry "ORI_RCSS" with its extra-accounting value.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "yearend/payrolltax/solidarity/ContribSolidarite.h"

namespace kel {
namespace {

TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency C(double M) { return Currency::DepuisDouble(M); }
std::string R(double V) { return KELValSQL::Double(V); }

class ContribSolidarite : public TDossierOuvertMagasinTest {
protected:
  ContribSolidarite() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Revision(D(31, 12, 2024));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"63780000", "44860000", "70600000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  ~ContribSolidarite() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void Revision(TDateTime Date, const std::string& Journal = "OD") {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    p.Post();
  }
  static void Exercice(TDateTime Debut, TDateTime Fin) {
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = Debut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = Fin;
  }
  static void ExerciceNm1(TDateTime Debut, TDateTime Fin) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_DEB_EX1").SetAsDateTime(Debut);
    p.FieldByName("PAR_FIN_EX1").SetAsDateTime(Fin);
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Cab(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }
  // A current entry of one month with its lines (account, debit, credit).
  static void Ecriture(int Annee, int Mois, const std::vector<std::tuple<const char*, double, double>>& Lignes) {
    static int code = 0, ligne = 0;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", %d, %d, \"\")", code,
                  Annee, Mois));
    for (const auto& [cpt, deb, cre] : Lignes)
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                    "VALUES (%d, %d, 1, 1, \"%s\", \"L\", %s, %s)",
                    ++ligne, code, cpt, R(deb), R(cre)));
  }
  static void Archive(int Annee, int Mois, const char* Compte, double Debit, double Credit) {
    static int code = 0;
    ++code;
    Compta(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_MON, HE_STATUT) VALUES (%d, \"OD\", %d, %d, "
                  "\"E\", 0)",
                  code, Annee, Mois));
    Compta(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, JNL_CODE, HLE_DEB_PIV, "
                  "HLE_CRE_PIV) VALUES (%d, %d, 1, 1, \"%s\", \"OD\", %s, %s)",
                  code, code, Compte, R(Debit), R(Credit)));
  }
  // A VAT return of the month with its boxes (box, amount excluding tax).
  static void Declaration(int Annee, int Mois, const std::vector<std::pair<const char*, double>>& Cases, bool Acompte = false) {
    static int code = 0;
    ++code;
    Compta(Format("INSERT INTO CERFA_TVA (CT_CODE, CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, %d, %s, "
                  "FALSE, 0)",
                  code, Annee, Mois, Acompte ? "TRUE" : "FALSE"));
    for (const auto& [c, m] : Cases)
      Compta(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT) VALUES (%d, \"%s\", %s)", code, c, R(m)));
  }
  static void Parametres(const std::string& AjoutCA, const std::string& Deduc) {
    Rev("DELETE FROM CSS_PARAM");
    Rev(Format("INSERT INTO CSS_PARAM (CSSP_CPT_CHG, CSSP_CPT_BIL, CSSP_AJOUT_CA, CSSP_CPT_DEDUC) VALUES (\"6378\", \"4486\", %s, %s)",
               KELValSQLJet::Instance().Texte(AjoutCA), KELValSQLJet::Instance().Texte(Deduc)));
  }
  static std::vector<std::string> Temp(const std::string& Sql) { return LignesRequete(Sql, "DB_TEMP"); }
  static std::vector<std::string> LignesEcriture() {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_RCSS\" ORDER BY L.LE_CODE");
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

// The years of both columns and the months read from the archive, for the three layouts of the Part's examples.
TEST_P(ContribSolidarite, AnneesDesColonnesEtMoisArchives) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    TDateTime Debut, Fin, Revision;
    TPeriodeCSS Precedent, EnCours;
    int AnneePrec, AnneeCours, DernierMoisCours, ArchivePrec, ArchiveCours;
  };
  const std::vector<TCas> cas{
      {D(1, 1, 2024), D(31, 12, 2024), D(31, 12, 2024), tpcssNm1, tpcssN, 2023, 2024, 12, 12, 0},
      {D(1, 1, 2024), D(31, 12, 2024), D(15, 3, 2025), tpcssN, tpcssNp1, 2024, 2025, 3, 0, 0},
      {D(1, 7, 2024), D(30, 6, 2025), D(30, 6, 2025), tpcssNm1, tpcssN, 2024, 2025, 6, 6, 0},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(DateToStr(c.Revision));
    Exercice(c.Debut, c.Fin);
    Revision(c.Revision);
    EXPECT_EQ(ChercherPeriode(false), c.Precedent);
    EXPECT_EQ(ChercherPeriode(true), c.EnCours);
    EXPECT_EQ(AnneePeriodeCSS(c.Precedent).Annee, c.AnneePrec);
    EXPECT_EQ(AnneePeriodeCSS(c.Precedent).DernierMois, 12);
    EXPECT_EQ(AnneePeriodeCSS(c.EnCours).Annee, c.AnneeCours);
    EXPECT_EQ(AnneePeriodeCSS(c.EnCours).DernierMois, c.DernierMoisCours);
    EXPECT_EQ(DernierMoisArchiveCSS(c.AnneePrec, 12), c.ArchivePrec);
    EXPECT_EQ(DernierMoisArchiveCSS(c.AnneeCours, c.DernierMoisCours), c.ArchiveCours);
  }
  EXPECT_EQ(AnneeColonneCSS("01/01/2024 au 31/12/2024"), 2024);
  EXPECT_EQ(AnneeColonneCSS(""), 0);
  EXPECT_EQ(AnneeColonneCSS("31/12/2024"), 0);
}

// The turnover of a month from the boxes of each return type, the optional box only when the dossier asks for it; a
// down payment counts nowhere, another box neither.
TEST_P(ContribSolidarite, ChiffreAffairesDesDeclarationsParType) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Regime;
    std::vector<std::pair<const char*, double>> Cases;
    const char* Optionnelle;
  };
  const std::vector<TCas> cas{
      {"RM", {{"01", 1000}, {"F2", 20}, {"E1", 3}}, "02"},
      {"ST", {{"02", 1000}, {"4D", 20}, {"10", 3}}, "13"},
      {"AST", {{"01", 1000}, {"3B", 20}, {"09", 3}}, "12"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Regime);
    Compta("DELETE FROM LIGNE_CERFA_TVA");
    Compta("DELETE FROM CERFA_TVA");
    DataModuleBDDCommun().EnregDossier().DOS_REG = c.Regime;
    std::vector<std::pair<const char*, double>> cases = c.Cases;
    cases.push_back({c.Optionnelle, 400});
    cases.push_back({"ZZ", 50000});
    Declaration(2024, 3, cases);
    Declaration(2024, 3, {{c.Cases.front().first, 7777}}, true);
    for (const char* ajout : {"", "True"}) {
      Parametres(ajout, "");
      const std::map<int32_t, Currency> m = FiguresMoisCSS(true, 2024, 1, 12, false);
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m.at(3), C(*ajout ? 1423 : 1023)) << ajout;
    }
  }
}

// No VAT return of the year: the turnover is minus the class 7 balance, archived months from the archive; the
// reference rows of the period and the four cells follow, with the optional box counted in both.
TEST_P(ContribSolidarite, ReferencesMensuellesEtCellulesDepuisLaComptabilite) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 7, 2024), D(30, 6, 2025));
  Revision(D(30, 6, 2025));
  Parametres("1", "6037\r\n609");
  Archive(2024, 3, "70600000", 0, 500);
  Ecriture(2024, 3, {{"70600000", 0, 99999}});  // a current entry of an archived month counts nowhere
  Ecriture(2024, 9, {{"70600000", 0, 1000}, {"60370000", 40, 0}, {"60900000", 0, 10}, {"61000000", 5, 0}});
  Ecriture(2025, 2, {{"70600000", 100, 300}});
  Ecriture(2025, 8, {{"70600000", 0, 5000}});  // after the revision month
  const std::map<int32_t, Currency> ca = RemplirTMP(true, tpcssNm1);
  EXPECT_EQ(ca, (std::map<int32_t, Currency>{{3, C(500)}, {9, C(1000)}}));
  EXPECT_EQ(Temp("SELECT TMP_MOIS, TMP_MONTANT FROM TMP_CA_DEDUC ORDER BY TMP_MOIS"),
            (std::vector<std::string>{"3|500", "9|1000"}));
  EXPECT_EQ(RemplirTMP(false, tpcssNm1), (std::map<int32_t, Currency>{{9, C(30)}}));
  const std::array<Currency, 4> cellules = RemplirVerificationCADE();
  EXPECT_EQ(cellules, (std::array<Currency, 4>{C(1500), C(30), C(200), C(0)}));
  EXPECT_EQ(Temp("SELECT TMP_CADE, TMP_MONTANT FROM TMP_VERIF_CADE ORDER BY TMP_CADE"),
            (std::vector<std::string>{"1|1500", "2|30", "3|200", "4|0"}));
  // A VAT return of 2025 replaces the ledger for that year, its optional box added in the cell too.
  Declaration(2025, 1, {{"01", 800}, {"02", 50}});
  EXPECT_EQ(RemplirVerificationCADE()[2], C(850));
  // Without deduction roots there is no deduction figure at all.
  Parametres("", "");
  EXPECT_TRUE(RemplirTMP(false, tpcssNm1).empty());
  EXPECT_TRUE(Temp("SELECT TMP_MOIS FROM TMP_CA_DEDUC").empty());
  EXPECT_EQ(RemplirVerificationCADE()[1], C(0));
}

// The rates and abatements by year: none before the first year, the nearest earlier year's row, the last one's after.
TEST_P(ContribSolidarite, TauxEtAbattementParAnnee) {
  ASSERT_TRUE(Ouvert());
  Cab("DELETE FROM CSS_TAUX");
  EXPECT_EQ(TrouverTauxCSS_MtAbattement(true, 2020), C(0));
  Cab("INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2016, 0.16, 19000000), (2020, 0.13, 19000000.5)");
  const std::vector<std::tuple<int, double, double>> cas{
      {2015, 0, 0}, {2016, 0.16, 19000000}, {2018, 0.16, 19000000}, {2020, 0.13, 19000000.5}, {2023, 0.13, 19000000.5}};
  for (const auto& [annee, taux, abattement] : cas) {
    EXPECT_EQ(TrouverTauxCSS_MtAbattement(true, annee), C(taux)) << annee;
    EXPECT_EQ(TrouverTauxCSS_MtAbattement(false, annee), C(abattement)) << annee;
  }
}

// The computation of a column, with the Part's figures.
TEST_P(ContribSolidarite, CalculDUneColonne) {
  struct TCas {
    const char* Nom;
    TColonneCSS Colonne;
    double Abattement, Taux;
    double Assiette, MtAbat, ApAbat, Contribution, Reste;
  };
  const auto col = [](std::optional<double> CA, std::optional<double> Deduc, std::optional<int> Pro, std::optional<double> Cont,
                      std::optional<double> Paye) {
    TColonneCSS c;
    if (CA) c.CA = C(*CA);
    if (Deduc) c.Deduc = C(*Deduc);
    c.ProAbat = Pro;
    if (Cont) c.MtCont = C(*Cont);
    if (Paye) c.Payer = C(*Paye);
    return c;
  };
  const std::vector<TCas> cas{
      {"douze mois", col(30000000, 2000000, 12, {}, {}), 10000000, 0.2, 28000000, 10000000, 18000000, 36000, 36000},
      {"six mois", col(30000000, 2000000, 6, {}, {}), 10000000, 0.2, 28000000, 5000000, 23000000, 46000, 46000},
      {"sept mois", col(30000000, 0, 7, {}, {}), 1000000, 0.2, 30000000, 583333, 29416667, 58833.334, 58833},
      {"sous l'abattement", col(500000, {}, 12, {}, 150), 1000000, 0.2, 500000, 1000000, 0, 0, -150},
      {"sans chiffre d'affaires", col({}, 1000, 12, {}, {}), 0, 0.2, -1000, 0, 0, 0, 0},
      {"contribution saisie", col(0, {}, {}, 12345.50, {}), 0, 0.2, 0, 0, 0, 0, 12346},
      {"sans prorata", col(1000000, {}, {}, {}, {}), 500000, 0.5, 1000000, 0, 1000000, 5000, 5000},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const TResultatColonneCSS r = CalculerColonneCSS(c.Colonne, C(c.Taux), C(c.Abattement), true);
    EXPECT_EQ(r.Assiette, C(c.Assiette));
    EXPECT_EQ(r.Abattement, C(c.MtAbat));
    EXPECT_EQ(r.AssietteApAbatt, C(c.ApAbat));
    EXPECT_EQ(r.Contribution, C(c.Contribution));
    EXPECT_EQ(r.ResteAPayer, C(c.Reste));
  }
  // A column without year: no rate and no abatement, the entered contribution less the amount paid.
  const TResultatColonneCSS r = CalculerColonneCSS(col(30000000, 0, 12, 900, 100), C(0.2), C(10000000), false);
  EXPECT_EQ(r.Abattement, C(0));
  EXPECT_EQ(r.Contribution, C(0));
  EXPECT_EQ(r.ResteAPayer, C(800));
}

// The amount paid is stored in whole euros, a row created when the table is empty.
TEST_P(ContribSolidarite, DejaPayeEnEurosEntiers) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(EnregistrerDejaPayeCSS("", C(2000.49)), C(2000));
  EXPECT_EQ(LireColonneCSS("").Payer, C(2000));
  EXPECT_EQ(EnregistrerDejaPayeCSS("P1", C(-10.5)), C(-11));
  EXPECT_EQ(EnregistrerDejaPayeCSS("", std::nullopt), std::nullopt);
  EXPECT_FALSE(LireColonneCSS("").Payer);
  EXPECT_EQ(LireColonneCSS("P1").Payer, C(-11));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CONTRIB_SOC_SOLID", "DB_D_REVISION"), std::vector<std::string>{"1"});
}

// The monthly window's rules: the first opening seeds every month with its reference figure, an amount different from
// it is stored at once and tinted, emptied it comes back; a second opening keeps what was entered; a revision in June
// hides July to December of the current period.
TEST_P(ContribSolidarite, MoisSaisisEtReferences) {
  ASSERT_TRUE(Ouvert());
  Parametres("", "");
  for (int m = 1; m <= 12; ++m) Declaration(2024, m, {{"01", 1000.0 + 100 * m}});
  {
    TMoisCADeductionCSS mois(true, tpcssN);
    mois.Ouvrir();
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(mois.Mois()[m - 1].Montant, C(1000.0 + 100 * m)) << m;
      EXPECT_FALSE(mois.Mois()[m - 1].Different) << m;
    }
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CSS_CA_DEDUCTION WHERE CADE_PERIODE = 1 AND CADE_CA = TRUE", "DB_D_REVISION"),
              std::vector<std::string>{"12"});
    const std::string mars = "SELECT CADE_MONTANT FROM CSS_CA_DEDUCTION WHERE CADE_MOIS = 3 AND CADE_CA = TRUE AND CADE_PERIODE = 1";
    EXPECT_EQ(LignesRequete(mars, "DB_D_REVISION"), std::vector<std::string>{"1300"});
    mois.Saisir(3, C(1500));
    EXPECT_EQ(LignesRequete(mars, "DB_D_REVISION"), std::vector<std::string>{"1500"});
    EXPECT_TRUE(mois.Mois()[2].Different);
    mois.Saisir(3, std::nullopt);
    EXPECT_EQ(LignesRequete(mars, "DB_D_REVISION"), std::vector<std::string>{"1300"});
    EXPECT_FALSE(mois.Mois()[2].Different);
    mois.Saisir(4, C(10));
    EXPECT_EQ(mois.Total(), C(1000 * 12 + 100 * 78 - 1400 + 10));
    // A month typed back as the window shows it, to the cent, keeps the decimals it is stored with.
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CSS_CA_DEDUCTION SET CADE_MONTANT = 1500.333333 WHERE CADE_MOIS = 3 AND CADE_CA = TRUE AND "
                                         "CADE_PERIODE = 1");
    TMoisCADeductionCSS relu(true, tpcssN);
    relu.Ouvrir();
    relu.Saisir(3, C(1500.33));
    relu.EnregistrerMois();
    EXPECT_EQ(LignesRequete(mars, "DB_D_REVISION"), std::vector<std::string>{"1500,333333"});
    EXPECT_TRUE(relu.Mois()[2].Different);
  }
  {
    TMoisCADeductionCSS mois(true, tpcssN);
    mois.Ouvrir();
    EXPECT_EQ(mois.Mois()[3].Montant, C(10));
    EXPECT_TRUE(mois.Mois()[3].Different);
    mois.RecupererCompta();
    EXPECT_EQ(mois.Mois()[3].Montant, C(1400));
  }
  // Deductions of the current period with a revision in June: the months after June hidden and left out of the total.
  Revision(D(30, 6, 2024));
  Parametres("", "609");
  Ecriture(2024, 2, {{"60900000", 70, 0}});
  Ecriture(2024, 9, {{"60900000", 30, 0}});
  TMoisCADeductionCSS deduc(false, tpcssN);
  deduc.Ouvrir();
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(deduc.Mois()[m - 1].Visible, m <= 6) << m;
  deduc.Saisir(5, C(5));
  EXPECT_EQ(deduc.Total(), C(75));
  deduc.Reinitialiser();
  EXPECT_EQ(deduc.Total(), C(70));
  EXPECT_EQ(deduc.Mois()[8].Montant, C(30));
}

// The assistant's opening: the exercise's totals from the monthly amounts up to the revision month, both columns
// computed with the rate and abatement of their caption's year.
TEST_P(ContribSolidarite, OuvertureDeLAssistant) {
  ASSERT_TRUE(Ouvert());
  Cab("INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2016, 0.2, 1000000)");
  Revision(D(30, 11, 2024));
  Rev("INSERT INTO CSS_CA_DEDUCTION (CADE_MOIS, CADE_CA, CADE_PERIODE, CADE_MONTANT) VALUES (1, TRUE, 1, 3000000), "
      "(11, TRUE, 1, 2000000), (12, TRUE, 1, 9999999), (2, FALSE, 1, 500000), (2, TRUE, 0, 7)");
  EcrireProrataCSS("", 12);
  EcrireChampCSS("CSS_CA_N_1", C(1000000));
  const TEtatAssistantCSS e = ChargerAssistantCSS(false);
  EXPECT_EQ(e.Suffixes.Precedent, "_1");
  EXPECT_EQ(e.AnneeEnCours, 2024);
  EXPECT_EQ(e.AnneePrecedent, 2023);
  EXPECT_EQ(e.EnCours.CA, C(5000000));
  EXPECT_EQ(e.EnCours.Deduc, C(500000));
  EXPECT_EQ(e.ResultatEnCours.AssietteApAbatt, C(3500000));
  EXPECT_EQ(e.ResultatEnCours.ResteAPayer, C(7000));
  // The previous column's prorata is empty: no abatement.
  EXPECT_EQ(e.ResultatPrecedent.ResteAPayer, C(2000));
}

// The entry of both columns after an exercise ending 31/12/2024 with the revision on 15/03/2025: four lines dated on
// the revision day, the years of N and N+1 in the labels, "S9M" in period 10; a second generation replaces the first.
TEST_P(ContribSolidarite, EcritureDesDeuxColonnes) {
  ASSERT_TRUE(Ouvert());
  Parametres("", "");
  Revision(D(15, 3, 2025));
  TColonnesEcritureCSS c;
  c.ResteAPayePrecedent = C(1200);
  c.ResteAPayeEnCours = C(300.4);
  TOptionsGenerationCSS o;
  o.GenAuto = true;
  for (int passage = 0; passage < 2; ++passage) {
    std::unique_ptr<TORIGenRetour> r = GenererEcritureCSS(c, o);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Generee);
    EXPECT_EQ(LignesEcriture(), (std::vector<std::string>{"63780000|1200|0|Cont. soc. solid. 2024 à payer",
                                                          "44860000|0|1200|Cont. soc. solid. 2024 à payer",
                                                          "63780000|300|0|Cont. soc. solid. 2025 à payer",
                                                          "44860000|0|300|Cont. soc. solid. 2025 à payer"}));
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RCSS\""), std::vector<std::string>{"1"});
  }
  EXPECT_EQ(LignesRequete("SELECT ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE ECR_REF = \"ORI_RCSS\""), std::vector<std::string>{"2025|3"});
  EXPECT_EQ(LignesRequete("SELECT DISTINCT LE_JOUR FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE "
                          "E.ECR_REF = \"ORI_RCSS\""),
            std::vector<std::string>{"15"});
  EXPECT_EQ(LignesRequete("SELECT EC_LIB, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = \"S9M\""), std::vector<std::string>{"ORGANIC|300"});
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CAO_MT, CAO_ANNEXE, CODE_ORI FROM CENTRAL_ANNEXE_ORI ORDER BY CAO_MT", "DB_D_REVISION"),
            (std::vector<std::string>{Format("44860000|300|2|%d", static_cast<int>(coContributionSocialeSolidarite)),
                                      Format("44860000|1200|2|%d", static_cast<int>(coContributionSocialeSolidarite))}));
  EXPECT_GT(EcritureCSS(), 0);
}

// Inside the exercise the value goes to period 0 and the previous year is that of the end of N-1 (else of the start of
// N); a closed current column books neither its lines nor the value; overpaid and zero book nothing; each failed
// check is the message of the automatic result.
TEST_P(ContribSolidarite, PeriodesRefusEtColonneFermee) {
  ASSERT_TRUE(Ouvert());
  Parametres("", "");
  ExerciceNm1(D(1, 10, 2022), D(30, 9, 2023));
  TOptionsGenerationCSS o;
  o.GenAuto = true;
  TColonnesEcritureCSS c;
  c.ResteAPayePrecedent = C(100);
  c.ResteAPayeEnCours = C(50);
  ASSERT_TRUE(GenererEcritureCSS(c, o)->Generee);
  EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = \"S9M\""), std::vector<std::string>{"50"});
  const std::vector<std::string> lignes = LignesEcriture();
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(lignes[0], "63780000|100|0|Cont. soc. solid. 2023 à payer");
  EXPECT_EQ(lignes[2], "63780000|50|0|Cont. soc. solid. 2024 à payer");
  // Without exercise N-1 the previous year is that of the start of N.
  ExerciceNm1(0, 0);
  ASSERT_TRUE(GenererEcritureCSS(c, o)->Generee);
  EXPECT_EQ(LignesEcriture()[0], "63780000|100|0|Cont. soc. solid. 2024 à payer");

  c.EnCoursActif = false;
  c.ResteAPayeEnCours = C(80);
  Compta("DELETE FROM EXTRA_COMPTABLE");
  ASSERT_TRUE(GenererEcritureCSS(c, o)->Generee);
  EXPECT_EQ(LignesEcriture().size(), 2u);
  EXPECT_TRUE(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = \"S9M\"").empty());

  std::string message;
  c = TColonnesEcritureCSS{};
  c.ResteAPayePrecedent = C(-150);
  EXPECT_TRUE(VerificationPourGenerationAutomatiqueCSS(c, message));
  std::unique_ptr<TORIGenRetour> r = GenererEcritureCSS(c, o);
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_FALSE(r->Generee);
  c.ResteAPayePrecedent = C(0.4);
  EXPECT_FALSE(VerificationPourGenerationAutomatiqueCSS(c, message));
  EXPECT_EQ(message, "Il n'y a pas d'écriture à générer !");

  c.ResteAPayePrecedent = C(10);
  Revision(D(31, 12, 2024), "");
  EXPECT_FALSE(VerificationPourGenerationAutomatiqueCSS(c, message));
  EXPECT_EQ(message, "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  r = GenererEcritureCSS(c, o);
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{message});
}

// The rate rows: a new row proposes the year after the last; years before 2012 and a year another row has are
// refused, nothing written; a row keeps its own year when edited; "." is a decimal separator.
TEST_P(ContribSolidarite, LignesDeTauxEtLeursAnnees) {
  ASSERT_TRUE(Ouvert());
  Cab("DELETE FROM CSS_TAUX");
  EXPECT_EQ(ProchainMillesimeCSS(), 0);
  std::string message;
  EXPECT_FALSE(EnregistrerTauxCSS(0, {0, 0.16, 0}, message));
  EXPECT_EQ(message, "Vous ne pouvez pas saisir une date inférieure à 2012 !");
  EXPECT_FALSE(EnregistrerTauxCSS(0, {2011, 0.16, 0}, message));
  for (int a = 2016; a <= 2020; ++a) ASSERT_TRUE(EnregistrerTauxCSS(0, {a, 0.16, 19000000}, message)) << a;
  EXPECT_EQ(ProchainMillesimeCSS(), 2021);
  EXPECT_TRUE(EnregistrerTauxCSS(2018, {2018, 0.2, 19000000}, message));
  EXPECT_FALSE(EnregistrerTauxCSS(2018, {2019, 0.2, 19000000}, message));
  EXPECT_EQ(message, "Il existe déjà un enregistrement pour cette année !");
  EXPECT_FALSE(EnregistrerTauxCSS(0, {2017, 0.2, 0}, message));
  EXPECT_EQ(LignesRequete("SELECT CT_MILLESIME, CT_TAUX FROM CSS_TAUX ORDER BY CT_MILLESIME", "DB_C_REVISION"),
            (std::vector<std::string>{"2016|0,16", "2017|0,16", "2018|0,2", "2019|0,16", "2020|0,16"}));
  SupprimerTauxCSS(2020);
  EXPECT_EQ(ProchainMillesimeCSS(), 2020);
  double v = 0;
  EXPECT_TRUE(LireNombreSaisi("0.16", v));
  EXPECT_DOUBLE_EQ(v, 0.16);
  EXPECT_TRUE(LireNombreSaisi("19 000 000,5", v));
  EXPECT_DOUBLE_EQ(v, 19000000.5);
  EXPECT_FALSE(LireNombreSaisi("abc", v));
}

// The optional box is written at once; the deduction accounts are stored cleaned; a root list longer than its
// column is refused whole.
TEST_P(ContribSolidarite, ParametresDuDossier) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CSS_PARAM");
  EXPECT_FALSE(GestionLgnCA());
  EcrireAjoutCACSS(true);
  EXPECT_TRUE(GestionLgnCA());
  EcrireAjoutCACSS(false);
  EXPECT_FALSE(GestionLgnCA());
  EnregistrerRacinesCSS("6378", std::string("6037\r\n609") + '\0');
  EXPECT_EQ(RacinesDeductionCSS(), (std::vector<std::string>{"6037", "609"}));
  EXPECT_THROW(EnregistrerRacinesCSS("6378", "6037\r\n609\r\n6091"), EGestion);
  EXPECT_EQ(RacinesDeductionCSS(), (std::vector<std::string>{"6037", "609"}));
}

KEL_INSTANCIER_MAGASINS(ContribSolidarite);

}  // namespace
}  // namespace kel
