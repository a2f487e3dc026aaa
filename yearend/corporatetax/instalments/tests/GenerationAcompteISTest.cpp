// The corporate-tax instalments on a dossier: the store's readers and their missing keys, the statement's tax
// brought to twelve months, an instalment's bases computed from the statement (or from the bases entered for the
// previous exercises) under each scale, its regularisation, and the firm rows of the declarative module.
#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/instalments/GenerationAcompteIS.h"
#include "yearend/corporatetax/instalments/tests/PagesAcompteISTest.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class GenerationAcompteIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Debut = DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0;
    Fin = DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0;
    Messages = test::RepondreAuxQuestions(mrOk);
    for (const char* t : {"CALCUL_IMPOT", "IS_BDX"}) Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
    Sql("DELETE FROM MODULE_DECLARATIF_ACOMPTE_IS", "DB_C_COMPTA");
    Sql("DELETE FROM CALCUL_IMPOT", "DB_C_REVISION");
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TX_CONTRIB, CALC_TX_REDUIT, CALC_TX_NORMAL, CALC_TX_NORMAL_2019, CALC_TX_NORMAL_2020, "
        "CALC_TX_NORMAL_2021, CALC_TX_NORMAL_2022, CALC_TAUX_AMP_2021) VALUES ('3,3', '15', '33,3333', '31', '28', '26,5', '25', 27.5)",
        "DB_C_REVISION");
    Revision(EncodeDate(2024, 12, 31));
    Regroupement("65C12", "0");
    Regroupement("BIC_2058C_XV", "0");
  }
  void TearDown() override {
    if (Debut != 0) Exercice(Debut, Fin);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Exercice(TDateTime D, TDateTime F) {
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = D;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = F;
  }
  // The dossier's rates (reduced, higher, normal) and the 28 % option.
  static void Taux(double T2, double T3, double T4, bool Option28 = false) {
    const KELValSQL& j = KELValSQLJet::Instance();
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TAUX, CALC_TAUX2, CALC_TAUX3, CALC_TAUX4, CALC_DROIT_TAUX_28_2017) VALUES (3.3, " + j.Reel(T2) +
            ", " + j.Reel(T3) + ", " + j.Reel(T4) + ", " + (Option28 ? "1" : "0") + ")",
        "DB_D_REVISION");
  }
  static void Cle(const std::string& Code, const std::string& Valeur) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_VALEUR) VALUES (%s, %s)", L(Code), Valeur), "DB_D_REVISION");
  }
  static void Texte(const std::string& Code, const std::string& T) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_TEXTE) VALUES (%s, %s)", L(Code), L(T)), "DB_D_REVISION");
  }
  static std::string Val(const std::string& Code) {
    const V v = Lignes("SELECT IB_VALEUR FROM IS_BDX WHERE IB_CODE = " + L(Code), "DB_D_REVISION");
    return v.empty() ? "absent" : v.front();
  }
  // A statement: reduced-rate base, normal-rate base, and its dates.
  static void Releve(const std::string& R, const std::string& P, const std::string& Deb, const std::string& Fin) {
    Cle("BEN_TAUX2", R);
    Cle("TAUX_2", "15");
    Cle("BEN_TAUX4", P);
    Cle("TAUX_4", "25");
    Texte("DATE_DEB", Deb);
    Texte("DATE_FIN", Fin);
    Texte("DATE_RENVOIT", "15/04/2025");
  }

  static Currency E(int64_t Euros) { return Currency::DepuisEntier(Euros); }
  static Currency M(double V) { return Currency::DepuisDouble(V); }

  TDateTime Debut = 0, Fin = 0;
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST(GenerationAcompteISRegles, NumerosEtMois) {
  EXPECT_EQ(NumeroAcompteIS(0, 0), 1);
  EXPECT_EQ(NumeroAcompteIS(0, 3), 4);
  EXPECT_EQ(NumeroAcompteIS(1, 0), 5);
  EXPECT_EQ(NumeroAcompteIS(1, 3), 8);
  EXPECT_DOUBLE_EQ(MoisPeriodeIS(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)), 12);
  EXPECT_DOUBLE_EQ(MoisPeriodeIS(EncodeDate(2023, 1, 1), EncodeDate(2024, 6, 30)), 18);
  EXPECT_DOUBLE_EQ(MoisPeriodeIS(EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30)), 6);
  EXPECT_DOUBLE_EQ(MoisPeriodeIS(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30)), 12);
}

// The readers: a missing total refuses the payment's amount, other keys read as nothing; an empty computation
// row is created once.
TEST_P(GenerationAcompteIS, LecteursDuMagasin) {
  ASSERT_TRUE(Ouvert());
  TGenerationAcompteIS g(false);
  TGenerationAcompteIS(false);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"1"});
  try {
    g.ObtenirInfosEnvoiEDI(1, 0);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Clé de fusion AIS_TOTAL_5 non trouvé !");
  }
  EXPECT_EQ(g.ObtenirMontantAcompte(5), Currency());
  EXPECT_EQ(g.ObtenirDateGeneration(5), "--/--/----");
  EXPECT_EQ(g.ObtenirDateReleveIS(), "");
  EXPECT_FALSE(g.ReleveISExiste());
  Cle("AIS_TOTAL_5", "1234.5");
  Texte("AIS_DATE_ACOMPTE_5", "15/03/2025");
  Texte("AIS_DATE_DEB_5", "01/01/2025");
  Texte("AIS_DATE_FIN_5", "31/12/2025");
  const TInfosEDIAcompteIS i = g.ObtenirInfosEnvoiEDI(1, 0);
  EXPECT_EQ(i.NumeroAcompte, "5");
  EXPECT_EQ(i.MontantAPayer, M(1234.5));
  EXPECT_EQ(i.DateGenerationAcompte + i.DateDebut + i.DateFin, "15/03/202501/01/202531/12/2025");
  EXPECT_FALSE(g.TauxIS28());
  g.MettreAJourTaux28(true);
  EXPECT_TRUE(g.TauxIS28());
}

// The statement's tax at the four profit rates, brought to twelve months by its own dates.
TEST_P(GenerationAcompteIS, MontantISSurDouzeMois) {
  ASSERT_TRUE(Ouvert());
  Cle("BEN_TAUX1", "1000");
  Cle("TAUX_1", "10");
  Releve("10000", "100000", "01/01/2024", "31/12/2024");
  TGenerationAcompteIS g(false);
  EXPECT_EQ(g.ObtenirMontantIS(), E(26600));
  EXPECT_EQ(g.CalculerMontantIS(), E(26500));
  struct {
    const char *Deb, *Fin;
    int64_t Attendu;
  } cas[] = {{"01/01/2023", "30/06/2024", 17667}, {"01/07/2024", "31/12/2024", 53000}, {"pas une date", "31/12/2024", 26500}};
  for (const auto& c : cas) {
    Sql("UPDATE IS_BDX SET IB_TEXTE = " + L(c.Deb) + " WHERE IB_CODE = 'DATE_DEB'", "DB_D_REVISION");
    Sql("UPDATE IS_BDX SET IB_TEXTE = " + L(c.Fin) + " WHERE IB_CODE = 'DATE_FIN'", "DB_D_REVISION");
    EXPECT_EQ(g.CalculerMontantIS(), E(c.Attendu)) << c.Deb;
  }
}

// The bases of an instalment from the statement: the reduced-rate ceiling and its move to 42,500, the split of
// each scale, the twelve-month scaling of a short exercise.
TEST_P(GenerationAcompteIS, BasesParBareme) {
  ASSERT_TRUE(Ouvert());
  struct {
    const char* Nom;
    TDateTime Deb, Fin;
    double T3, T4;
    bool Option28;
    const char *R, *P;
    const char *Base2, *Base1, *Base4, *Taux4;
  } cas[] = {
      {"2023 relevé au plafond", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 0, 25, false, "38120", "61880", "42500", "0", "57500", "6,25"},
      {"2023 petit bénéfice", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 0, 25, false, "38120", "1880", "40000", "0", "0", "6,25"},
      {"2022 et après", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 0, 25, false, "42500", "157500", "42500", "0", "157500", "6,25"},
      {"2021 plafond 38 120", EncodeDate(2021, 1, 1), EncodeDate(2021, 12, 31), 27.5, 26.5, false, "40000", "10000", "38120", "0", "11880", "6,625"},
      {"2017 option 28 %", EncodeDate(2017, 1, 1), EncodeDate(2017, 12, 31), 33.3333, 28, true, "38120", "61880", "38120", "25000", "36880", "7"},
      {"2017 sans option", EncodeDate(2017, 1, 1), EncodeDate(2017, 12, 31), 33.3333, 28, false, "38120", "61880", "38120", "61880", "0", "7"},
      {"six mois", EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30), 0, 25, false, "10000", "5000", "20000", "0", "10000", "6,25"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    Exercice(c.Deb, c.Fin);
    Revision(c.Fin);
    Taux(15, c.T3, c.T4, c.Option28);
    Releve(c.R, c.P, FormatDateTime("dd/mm/yyyy", c.Deb), FormatDateTime("dd/mm/yyyy", c.Fin));
    TGenerationAcompteIS g(false);
    ASSERT_TRUE(g.GestionAcompte(0, 2, true, false, true));
    EXPECT_EQ(Val("AIS_BASE_2_3"), c.Base2);
    EXPECT_EQ(Val("AIS_BASE_1_3"), c.Base1);
    EXPECT_EQ(Val("AIS_BASE_4_3"), c.Base4);
    EXPECT_EQ(Val("AIS_TAUX_4_3"), c.Taux4);
    EXPECT_EQ(Val("AIS_TAUX_2_3"), "3,75");
    EXPECT_EQ(Val("AIS_REGUL_3"), "absent");
  }
}

// The regularisation of the year's first instalment, carried by the second only: 0 on an unchanged statement,
// the difference once the statement grew; instalment 6 regularises instalment 5 the same way.
TEST_P(GenerationAcompteIS, Regularisation) {
  ASSERT_TRUE(Ouvert());
  Taux(15, 0, 25);
  Releve("42500", "100000", "01/01/2024", "31/12/2024");
  TGenerationAcompteIS g(false);
  for (const int32_t millesime : {0, 1}) {
    SCOPED_TRACE(millesime);
    Sql("UPDATE IS_BDX SET IB_VALEUR = 100000 WHERE IB_CODE = 'BEN_TAUX4'", "DB_D_REVISION");
    const int32_t n = NumeroAcompteIS(millesime, 1);
    ASSERT_TRUE(g.GestionAcompte(millesime, 0, true, false, true));
    EXPECT_EQ(Val("AIS_REGUL_" + std::to_string(n - 1)), "absent");
    ASSERT_TRUE(g.GestionAcompte(millesime, 1, true, false, true));
    EXPECT_EQ(Val("AIS_REGUL_" + std::to_string(n)), "0");
    // (140,000 × 25 % + 42,500 × 15 %) / 4 = 10,344 against 7,844 paid on the first.
    Sql("UPDATE IS_BDX SET IB_VALEUR = 140000 WHERE IB_CODE = 'BEN_TAUX4'", "DB_D_REVISION");
    ASSERT_TRUE(g.GestionAcompte(millesime, 1, true, false, true));
    EXPECT_EQ(Val("AIS_REGUL_" + std::to_string(n)), "2500");
  }
  EXPECT_EQ(LireTexteIS_BDX("AIS_DATE_ACOMPTE_6"), "15/06/2025");
  EXPECT_EQ(LireTexteIS_BDX("AIS_DATE_DEB_6") + LireTexteIS_BDX("AIS_DATE_FIN_6"), "01/01/202531/12/2025");
  EXPECT_EQ(LireTexteIS_BDX("AIS_DATE_DEB_2") + LireTexteIS_BDX("AIS_DATE_FIN_2"), "01/01/202431/12/2024");
}

// Checks and questions: a statement not computed, the re-generation warning and its Cancel (the firm row still
// refreshed), the question below 3,000 euros.
// Rates that differ from the firm's: the generator asks, on a line of its own, whether to update them, with OK and
// No; No keeps the dossier's, OK copies the firm's.
TEST_P(GenerationAcompteIS, TauxDuCabinet) {
  ASSERT_TRUE(Ouvert());
  Taux(15, 0, 24);
  struct TBoutons : IDialogueStandard {
    int Executer(const std::string& M, TMsgDlgType, TMsgDlgButtons B, int) override {
      Messages.push_back(M);
      Boutons.push_back(B);
      return Reponse;
    }
    std::vector<std::string> Messages;
    std::vector<TMsgDlgButtons> Boutons;
    int Reponse = mrNo;
  };
  auto d = std::make_shared<TBoutons>();
  KelMessageDlg::DefinirDialogue(d);
  TGenerationAcompteIS(true);
  ASSERT_EQ(d->Messages.size(), 1U);
  EXPECT_NE(d->Messages[0].find("Taux normal 25 : 24% (paramètrage commun : 25%)\n\nVoulez-vous les mettre à jour ?"), std::string::npos)
      << d->Messages[0];
  EXPECT_EQ(d->Boutons[0], Boutons({mbOK, mbNo}));
  EXPECT_EQ(Lignes("SELECT CALC_TAUX4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"24"});
  d->Reponse = mrOk;
  TGenerationAcompteIS(true);
  EXPECT_EQ(Lignes("SELECT CALC_TAUX4 FROM CALCUL_IMPOT", "DB_D_REVISION"), V{"25"});
}

TEST_P(GenerationAcompteIS, RefusEtQuestions) {
  ASSERT_TRUE(Ouvert());
  Taux(15, 0, 25);
  Texte("DATE_RENVOIT", "15/04/2025");
  Texte("DATE_DEB", "");
  TGenerationAcompteIS g(false);
  EXPECT_FALSE(g.CreerAcompteIS(0, 0, false, true));
  ASSERT_EQ(g.ListeErreur().size(), 1U);
  EXPECT_EQ(g.ListeErreur()[0], "[D1] Il est nécessaire de lancer l'édition du relevé de solde IS 2572 avant de générer un acompte");
  EXPECT_EQ(Val("AIS_DATE_ACOMPTE_1"), "absent");

  Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
  Releve("1000", "2000", "01/01/2024", "31/12/2024");
  TGenerationAcompteIS h(false);
  Messages->Reponse = mrCancel;
  EXPECT_FALSE(h.CreerAcompteIS(0, 0, false, false));
  ASSERT_EQ(Messages->Messages.size(), 1U);
  EXPECT_NE(Messages->Messages[0].find("inférieur à 3000 euros"), std::string::npos);
  EXPECT_EQ(Val("AIS_BASE_2_1"), "absent");
  Messages->Reponse = mrOk;
  EXPECT_TRUE(h.CreerAcompteIS(0, 0, false, false));
  EXPECT_EQ(Val("AIS_BASE_2_1"), "1000");
  // The same statement again: no warning. A changed one: the warning, Cancelled.
  Messages->Messages.clear();
  EXPECT_TRUE(h.GestionAcompte(0, 0, true, false, false));
  EXPECT_TRUE(Messages->Messages.empty());
  Sql("UPDATE IS_BDX SET IB_VALEUR = 3000 WHERE IB_CODE = 'BEN_TAUX4'", "DB_D_REVISION");
  Sql("DELETE FROM MODULE_DECLARATIF_ACOMPTE_IS", "DB_C_COMPTA");
  Messages->Reponse = mrCancel;
  EXPECT_FALSE(h.GestionAcompte(0, 0, true, false, false));
  ASSERT_EQ(Messages->Messages.size(), 1U);
  EXPECT_EQ(Messages->Messages[0],
            "ATTENTION vous allez re-générer l'acompte du 15/03/2024 ! L'acompte sera généré avec le dernier relevé de solde IS connu !");
  EXPECT_EQ(Val("AIS_BASE_4_1"), "2000");
  EXPECT_EQ(Lignes("SELECT MD_AIS_ANNEE, MD_AIS_MOIS FROM MODULE_DECLARATIF_ACOMPTE_IS", "DB_C_COMPTA"), V{"2024|3"});
}

// Without a statement, the bases entered for N-2 (year N's first instalment) or N-1 (the others and next year's
// first) make the statement; a missing date refuses.
TEST_P(GenerationAcompteIS, BasesSaisies) {
  ASSERT_TRUE(Ouvert());
  Taux(15, 0, 25);
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1, EC_V2) VALUES ('ORIISTR', 0, 30000, 20000)");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1, EC_V2) VALUES ('ORIISTN', 0, 100000, 50000)");
  for (const char* c : {"ORIISDATEDEBNM1", "ORIISDATEFINNM1", "ORIISDATEDEBNM2"})
    Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('%s', 0, '%s')", c,
               std::string(c).find("DEB") != std::string::npos ? (c[14] == '1' ? "01/01/2023" : "01/01/2022") : "31/12/2023"));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  TGenerationAcompteIS g(false);
  EXPECT_FALSE(g.CreerAcompteIS(0, 0, false, true));
  ASSERT_EQ(g.ListeErreur().size(), 1U);
  EXPECT_EQ(g.ListeErreur()[0], "[D1] ATTENTION la date de l'année N-2 n'a pas été renseignée dans \"Bases Acomptes\"");
  // 20,000 × 15 % + 50,000 × 25 %, whatever the dates.
  EXPECT_EQ(Lignes("SELECT EC_V2 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISBRUT'"), V{"15500"});
  struct {
    int32_t Millesime, Acompte;
    const char* Base;
  } cas[] = {{0, 1, "30000"}, {1, 0, "30000"}, {0, 3, "30000"}};
  for (const auto& c : cas) {
    TGenerationAcompteIS h(false);
    EXPECT_TRUE(h.CreerAcompteIS(c.Millesime, c.Acompte, false, true)) << c.Millesime << c.Acompte;
    EXPECT_EQ(Val("BEN_TAUX2"), c.Base);
    EXPECT_EQ(LireTexteIS_BDX("DATE_DEB"), "01/01/2023");
    EXPECT_EQ(Val("DATE_RENVOIT"), "absent");
  }
}

// The firm row of an instalment: what is due, imputed and to pay, rewritten by a second run; a row the same
// object's initialisation found is left alone.
TEST_P(GenerationAcompteIS, LignesDuModuleDeclaratif) {
  ASSERT_TRUE(Ouvert());
  TGenerationAcompteIS vide(false);
  vide.InitialiserModuleDecla("D1");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODULE_DECLARATIF_ACOMPTE_IS", "DB_C_COMPTA"), V{"0"});

  Cle("AIS_BASE_4_1", "40000");
  Cle("AIS_TAUX_4_1", "25");
  Cle("AIS_TOTAL_1", "777");
  const std::string ligne = "SELECT MD_AIS_MT_IS_DU, MD_AIS_IMPUTATIONS, MD_AIS_MT_IS_APAYER, MD_AIS_MT_APRES_IMPUTATION "
                            "FROM MODULE_DECLARATIF_ACOMPTE_IS WHERE MD_AIS_ANNEE = 2024 AND MD_AIS_MOIS = 3";
  TGenerationAcompteIS g(false);
  g.MettreAJourLigneModuleDecla(1, 2024, 3);
  EXPECT_EQ(Lignes(ligne, "DB_C_COMPTA"), V{"10000|0|0|0"});
  Cle("AIS_REPORT_1", "1500");
  Cle("AIS_PAYER_1", "0");
  for (const auto& [payer, attendu] : std::vector<std::pair<const char*, const char*>>{
           {"0", "10000|1500|8500|777"}, {"5000", "10000|1500|5000|777"}, {"9000", "10000|1500|0|777"}}) {
    Sql(std::string("UPDATE IS_BDX SET IB_VALEUR = ") + payer + " WHERE IB_CODE = 'AIS_PAYER_1'", "DB_D_REVISION");
    g.MettreAJourLigneModuleDecla(1, 2024, 3);
    EXPECT_EQ(Lignes(ligne, "DB_C_COMPTA"), V{attendu}) << payer;
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODULE_DECLARATIF_ACOMPTE_IS", "DB_C_COMPTA"), V{"1"});

  // With a statement, the eight rows of this year and the next; the row already there is kept by this object.
  Texte("DATE_RENVOIT", "15/04/2024");
  Cle("BEN_TAUX2", "42500");
  TGenerationAcompteIS h(false);
  h.InitialiserModuleDecla("D1");
  EXPECT_EQ(Lignes("SELECT MD_AIS_ANNEE, MD_AIS_MOIS, MD_AIS_BENEFICE_NM1 FROM MODULE_DECLARATIF_ACOMPTE_IS "
                   "ORDER BY MD_AIS_ANNEE, MD_AIS_MOIS",
                   "DB_C_COMPTA"),
            (V{"2024|3|0", "2024|6|42500", "2024|9|42500", "2024|12|42500", "2025|3|42500", "2025|6|42500", "2025|9|42500",
               "2025|12|42500"}));
  Sql("UPDATE IS_BDX SET IB_VALEUR = 1 WHERE IB_CODE = 'AIS_PAYER_1'", "DB_D_REVISION");
  h.MettreAJourLigneModuleDecla(1, 2024, 3);
  EXPECT_EQ(Lignes(ligne, "DB_C_COMPTA"), V{"10000|1500|0|777"});
  g.MettreAJourLigneModuleDecla(1, 2024, 3);
  EXPECT_EQ(Lignes(ligne, "DB_C_COMPTA"), V{"10000|1500|1|777"});
}

// The turnover of the firm rows: exercise N-1's for an instalment (0 without exercise N-1), exercise N's for the
// rows of the next exercise after a balance statement; a missing grouping "CA" gives 0.
TEST_P(GenerationAcompteIS, ChiffreAffairesDesLignes) {
  ASSERT_TRUE(Ouvert());
  TGenerationAcompteIS g(false);
  EXPECT_EQ(g.RecupererCA(true), Currency());
  Regroupement("CA", "1250000");
  TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
  const auto n1 = [&t](TDateTime D, TDateTime F) {
    t.Edit();
    t.FieldByName("PAR_DEB_EX1").SetValue(D == 0 ? Variant() : Variant(VarDate{D}));
    t.FieldByName("PAR_FIN_EX1").SetValue(F == 0 ? Variant() : Variant(VarDate{F}));
    t.Post();
  };
  n1(0, 0);
  g.MettreAJourLigneModuleDecla(1, 2024, 3);
  g.GenererLigne2572ModuleDecla();
  EXPECT_EQ(Lignes("SELECT MD_AIS_ANNEE, MD_AIS_MOIS, MD_AIS_CAHT_NM1 FROM MODULE_DECLARATIF_ACOMPTE_IS ORDER BY MD_AIS_ANNEE, MD_AIS_MOIS",
                   "DB_C_COMPTA"),
            (V{"2024|3|0", "2025|3|1250000", "2025|6|1250000", "2025|9|1250000", "2025|12|1250000"}));
  n1(EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31));
  g.MettreAJourLigneModuleDecla(1, 2024, 3);
  EXPECT_EQ(Lignes("SELECT MD_AIS_CAHT_NM1 FROM MODULE_DECLARATIF_ACOMPTE_IS WHERE MD_AIS_ANNEE = 2024", "DB_C_COMPTA"), V{"1250000"});
  EXPECT_EQ(Lignes("SELECT N FROM TMP_MODULE_DECLARATIF WHERE REG_CODE = 'CA'", "DB_TEMP"), V{"1250000"});
  // A form year that is no number: the turnover computed for the form year the program was built for.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE REGROUPEMENT SET REG_FORMULE = '@MILLESIMECERFAS' WHERE REG_CODE = 'CA'");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  MillesimeCerfaIS() = "";
  g.MettreAJourLigneModuleDecla(1, 2024, 3);
  EXPECT_EQ(Lignes("SELECT MD_AIS_CAHT_NM1 FROM MODULE_DECLARATIF_ACOMPTE_IS WHERE MD_AIS_ANNEE = 2024", "DB_C_COMPTA"),
            V{std::to_string(MillesimeCerfaISCompile)});
}

// The pages of the forms year: every merge key of both pages gets its row for the instalment generated (n = 6),
// those of the statement kept; computed without preview, a "REPORT=" cell stores its value (whole euros) and the
// next one reads it, a plain cell is stored under its code, a cell whose value did not change leaves its row.
TEST_P(GenerationAcompteIS, PagesEtCellulesCalculees) {
  ASSERT_TRUE(Ouvert());
  const std::string repEtat = ParametrageCommun().RepEtat;
  struct TRetour {
    std::string Rep;
    ~TRetour() { ParametrageCommun().RepEtat = Rep; }
  } retour{repEtat};
  ParametrageCommun().RepEtat = Chemin("etats");
  Taux(15, 0, 25);
  Releve("42500", "100000", "01/01/2024", "31/12/2024");
  TGenerationAcompteIS g(false);
  const std::string annee = Chemin("etats") + "/" + std::to_string(g.MillesimeLiasse());
  test::EcrirePage2571(annee + "/2571_P1.VRE", {"IB_VALEUR;AIS_IS_#", "IB_VALEUR;AIS_TOTAL_#", "IB_TEXTE;DECL_ADR1"},
                       {{"REPORT=IB_VALEUR;AIS_IS_#", "[IB_VALEUR;AIS_BASE_2_#]*[IB_VALEUR;AIS_TAUX_2_#]/100+"
                                                      "[IB_VALEUR;AIS_BASE_4_#]*[IB_VALEUR;AIS_TAUX_4_#]/100"},
                        {"REPORT=IB_VALEUR;AIS_TOTAL_#", "[IB_VALEUR;AIS_IS_#]-[IMPUT]"}});
  test::EcrirePage2571(annee + "/2571_P2.VRE", {"IB_VALEUR;AIS_REPORT_#", "IB_TEXTE;AIS_COCHE_IS_#"},
                       {{"IMPUT", "[IB_VALEUR;AIS_REPORT_#]+0.4"}});
  Cle("AIS_REPORT_6", "100");
  Texte("DECL_ADR1", "SIE Paris");
  ASSERT_TRUE(g.GestionAcompte(1, 1, true, false, true));
  for (const char* c : {"AIS_COCHE_IS_6", "AIS_TOTAL_6", "AIS_IS_6"}) EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IS_BDX WHERE IB_CODE = " + L(c), "DB_D_REVISION"), V{"1"}) << c;
  EXPECT_EQ(Val("AIS_COCHE_IS_2"), "absent");
  EXPECT_EQ(LireTexteIS_BDX("DECL_ADR1"), "SIE Paris");
  // 42,500 × 3.75 % + 100,000 × 6.25 % = 7,843.75, stored 7,844; minus the 100.4 imputed.
  EXPECT_EQ(Val("AIS_IS_6"), "7844");
  EXPECT_EQ(Val("AIS_TOTAL_6"), "7744");
  EXPECT_EQ(Val("IMPUT"), "100");
  EXPECT_EQ(g.ObtenirMontant2571(6), E(7744));
  // The imputation typed again moves the total on the next computation.
  Sql("UPDATE IS_BDX SET IB_VALEUR = 1100 WHERE IB_CODE = 'AIS_REPORT_6'", "DB_D_REVISION");
  g.CalculerCellules(6);
  EXPECT_EQ(Val("AIS_TOTAL_6"), "6744");
  EXPECT_EQ(Val("AIS_IS_6"), "7844");
}

KEL_INSTANCIER_MAGASINS(GenerationAcompteIS);

}  // namespace
}  // namespace kel
