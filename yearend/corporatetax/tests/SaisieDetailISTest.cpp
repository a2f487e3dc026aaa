// The detail entry behind a box on each store, over a balance given by hand: box XA's default rate, its rate
// shares and what the close writes; an entered total equal to the computed one stored blank; the sub-box and
// rate rules of a line; a line with an account never deleted; box XG's detail file with its label prefixes and
// its sub-box totals; the deficit check and the imputable profit.
#include <gtest/gtest.h>

#include "booklet/FichierDetail.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/context/ContexteDossier.h"
#include "yearend/corporatetax/SaisieDetailIS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class SaisieDetailIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    for (const char* c : {"BIC_2058A_AE", "C58AB20", "BIC_2058A_RB", "BIC_2058A_ZI", "SURAMORT", "BIC_2058A_YA",
                          "BIC_2058A_YB", "BIC_2058A_YC", "BIC_2058A_YD", "BIC_2058A_YH", "BIC_2058A_YI", "BIC_2058A_YL",
                          "BIC_2058A_SU", "BIC_2058A_SW", "BIC_2058A_M8", "BIC_2058A_SX"})
      Regroupement(c, "0");
    Regroupement("BIC_2058A_XA", "F[761...]");
    Regroupement("BIC_2058A_WB", "F[644...]");
    Regroupement("BIC_2058A_XG", "F[477...] + F[6990...]");
    for (const char* c : {"761000", "644000", "477000", "699000"}) Compte(c);
    PreparerSansBalance(ES);
    Solde(ES, "644000", 0, 2000, 0);
    Solde(ES, "477000", 0, 900, 0);
    Solde(ES, "477000", 1, 60, 0);
    Solde(ES, "699000", 0, 7, 0);
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
  }
  TSaisieDetailIS Saisie(const std::string& Ref, const std::string& RegCode) {
    TSaisieDetailIS s;
    s.GenES = &ES;
    s.Ref = Ref;
    s.RegCode = RegCode;
    s.Etat = "2058-A";
    return s;
  }
  static TLigneDetailIS Ligne(int32_t Num, const std::string& Lib, int64_t Montant, const std::string& Code = "", int32_t Taux = -1) {
    TLigneDetailIS l;
    l.VreNum = Num;
    l.Intitule = Lib;
    l.MtSaisie = Currency::DepuisEntier(Montant);
    l.CodeEC = Code;
    l.TauxXA = Taux;
    return l;
  }
  static V Valeur(const std::string& Code) {
    return Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = '" + Code + "'");
  }
  TGenerationES ES;
};

TEST_P(SaisieDetailIS, CaseXA) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO CALCUL_IMPOT (CALC_TAUX_XA) VALUES (5)", "DB_D_REVISION");
  LigneIS("XA", "", "Sans taux choisi", "2000", "", "-1");
  TSaisieDetailIS s = Saisie("XA", "BIC_2058A_XA");
  s.AffPanelXA = true;
  s.Ouvrir();
  // The rate not chosen yet takes the dossier's default.
  ASSERT_EQ(s.Lignes().size(), 1U);
  EXPECT_EQ(s.Lignes()[0].TauxXA, 5);
  const int32_t a = s.AjouterLigne(), b = s.AjouterLigne(), c = s.AjouterLigne();
  s.EcrireLigne(Ligne(a, "A 1 %", 1000, "SU", 1));
  s.EcrireLigne(Ligne(b, "A 0 %", 500, "", 0));
  s.EcrireLigne(Ligne(c, "Taux 3", 0, "", 3));
  const TPartsXA p = s.PartsXA();
  EXPECT_EQ(p.Taux1, Currency::DepuisEntier(10));
  EXPECT_EQ(p.Taux5, Currency::DepuisEntier(100));
  EXPECT_EQ(p.MontantXA, Currency::DepuisEntier(3390));
  EXPECT_EQ(p.MontantZ7, Currency());  // the dossier is in no tax group
  EXPECT_EQ(s.Resultat(), Currency::DepuisEntier(3390));
  s.Enregistrer();
  // A sub-box is kept for WQ and XG only; a rate of 3 is stored as 0.
  EXPECT_EQ(Lignes("SELECT IS_LIB, IS_MT_SAIS, IS_CODE_EC, IS_TX_XA FROM IMPOT_SOCIETE ORDER BY IS_LIB", "DB_D_REVISION"),
            (V{"A 0 %|500||0", "A 1 %|1000||1", "Sans taux choisi|2000||5", "Taux 3|0||0"}));
  EXPECT_EQ(Valeur("BIC_2058A_AE"), V{"110"});
  EXPECT_EQ(Valeur("BIC_2058A_XA"), V{"3390"});
}

TEST_P(SaisieDetailIS, RèglesDesLignes) {
  ASSERT_TRUE(Ouvert());
  for (const auto& [ref, tape, garde] : {std::tuple{"WQ", "su", "SU"}, {"WQ", "ZZ", ""}, {"WQ", "m8", "M8"}, {"XG", "yl", "YL"},
                                         {"XG", "SU", ""}, {"WB", "SU", ""}})
    EXPECT_EQ(TSaisieDetailIS::NormaliserCodeEC(ref, tape), garde) << ref << " " << tape;
  for (const auto& [tape, garde] : {std::pair{0, 0}, {1, 1}, {5, 5}, {3, 0}, {-1, 0}})
    EXPECT_EQ(TSaisieDetailIS::NormaliserTaux(tape), garde);
  EXPECT_EQ(TSaisieDetailIS::BeneficeImputable(Currency::DepuisEntier(3000000)), Currency::DepuisEntier(2000000));
  EXPECT_EQ(TSaisieDetailIS::BeneficeImputable(Currency::DepuisEntier(800000)), Currency::DepuisEntier(800000));

  // The computed 2 000 entered again is no entry of its own: the box value stays blank.
  TSaisieDetailIS s = Saisie("XY", "BIC_2058A_WB");
  s.Ouvrir();
  const std::vector<TLigneDetailIS> l = s.Lignes();
  ASSERT_EQ(l.size(), 1U);
  EXPECT_EQ(l[0].Compte, "644000");
  TLigneDetailIS saisie = l[0];
  saisie.MtSaisie = Currency::DepuisEntier(2000);
  s.EcrireLigne(saisie);
  EXPECT_FALSE(s.SupprimerLigne(l[0].VreNum));
  EXPECT_EQ(s.Lignes().size(), 1U);
  s.Enregistrer();
  EXPECT_EQ(Valeur("BIC_2058A_WB"), V{""});
  EXPECT_EQ(Lignes("SELECT IS_CPT, IS_MT_SAIS FROM IMPOT_SOCIETE", "DB_D_REVISION"), V{"644000|2000"});
  // Another amount is the box value; an entered line goes with its button.
  s.Ouvrir();
  EXPECT_EQ(s.Lignes()[0].MtSaisie, Currency::DepuisEntier(2000));
  const int32_t n = s.AjouterLigne("Complément");
  s.EcrireLigne(Ligne(n, "Complément", 300));
  EXPECT_EQ(s.TotalSaisi(), Currency::DepuisEntier(2300));
  s.Enregistrer();
  EXPECT_EQ(Valeur("BIC_2058A_WB"), V{"2300"});
  s.Ouvrir();
  EXPECT_TRUE(s.SupprimerLigne(n));
  s.Enregistrer();
  EXPECT_EQ(Lignes("SELECT IS_LIB FROM IMPOT_SOCIETE", "DB_D_REVISION"), V{"Libellé 644000"});

  // Box WB: the generator's detail lines go, its stored lines (none here) only remain.
  TSaisieDetailIS wb = Saisie("WB", "BIC_2058A_WB");
  wb.Ouvrir();
  EXPECT_TRUE(wb.Lignes().empty());

  // The deficit check of box XL.
  TSaisieDetailIS xl = Saisie("XL", "BIC_2058A_WB");
  Sql("DELETE FROM IMPOT_SOCIETE", "DB_D_REVISION");
  xl.AffBtnRecupDef = true;
  xl.BeneficeN = Currency::DepuisEntier(1000);
  xl.Ouvrir();
  ExtraComptable("SK4", 0, "500");
  const int32_t d = xl.AjouterLigne();
  xl.EcrireLigne(Ligne(d, "Déficit", 600));
  EXPECT_NE(xl.QuestionDeficits().find("déficits restants à reporter"), std::string::npos);
  xl.EcrireLigne(Ligne(d, "Déficit", -1600));  // with the computed 2 000: 400
  EXPECT_EQ(xl.QuestionDeficits(), "");
}

// The earlier deficits taken from grouping BIC_2058B_K4 (here its extra-accounting value), their line replaced
// at a second recovery.
TEST_P(SaisieDetailIS, RecuperationDesDeficits) {
  ASSERT_TRUE(Ouvert());
  Regroupement("BIC_2058B_K4", "0", "SK4B");
  ExtraComptable("SK4B", 0, "1200");
  TSaisieDetailIS s = Saisie("XL", "BIC_2058A_WB");
  s.Ouvrir();
  EXPECT_FALSE(s.LigneDeficitsPresente());
  s.RecupererDeficits();
  EXPECT_TRUE(s.LigneDeficitsPresente());
  s.RecupererDeficits();
  std::vector<std::string> deficits;
  for (const TLigneDetailIS& l : s.Lignes())
    if (l.Intitule == "Déficits antérieurs imputés") deficits.push_back(CurrToStr(l.MtSaisie));
  EXPECT_EQ(deficits, V{CurrToStr(Currency::DepuisEntier(1200))});
}

TEST_P(SaisieDetailIS, CaseXGEtSonFichier) {
  ASSERT_TRUE(Ouvert());
  LigneIS("XG", "", "AMO-Suramortissement", "40");
  TSaisieDetailIS s = Saisie("XG", "BIC_2058A_XG");
  s.Ouvrir();
  std::vector<TLigneDetailIS> l = s.Lignes();
  ASSERT_EQ(l.size(), 3U);
  // 477: its N-1; 6990: sub-box ZI; the stored "AMO-" line: X9.
  EXPECT_EQ(l[0].Compte, "477000");
  EXPECT_EQ(l[0].N, Currency::DepuisEntier(60));
  EXPECT_EQ(l[1].CodeEC, "ZI");
  EXPECT_EQ(l[2].CodeEC, "X9");
  const int32_t n = s.AjouterLigne();
  s.EcrireLigne(Ligne(n, "Sans préfixe", 25, "x9"));
  s.Enregistrer();
  EXPECT_EQ(Valeur("SURAMORT"), V{"65"});
  EXPECT_EQ(Valeur("BIC_2058A_ZI"), V{""});  // the 6990 line has no entered amount
  EXPECT_EQ(Valeur("BIC_2058A_YA"), V{""});
  const TFichierDetail f = LireFichierDetail(RepDossierCompta() + "/2058A_DET2-1_" + MillesimeCerfaIS() + ".det");
  EXPECT_EQ(f.Lignes, (V{"Merci d'utiliser le bouton XG, en interaction du cerfa 2058A#(Libellé) LIBELLE TEXT(120);(Montant) "
                         "MONTANT DOUBLE;",
                         "Libellé 477000;60", "RAD-Libellé 699000;7", "AMO-Suramortissement;40", "AMO-Sans préfixe;25"}));
}

// Closing the screen stores the lines it read as they were: a label as long as the column holds, a line without
// sub-box without one (NULL, not an empty text).
TEST_P(SaisieDetailIS, LignesRangeesTellesQuelles) {
  ASSERT_TRUE(Ouvert());
  const std::string long128 = "Réintégration " + std::string(114, 'x');
  LigneIS("WQ", "", long128, "12.5");
  LigneIS("WQ", "", "Intérêts", "30", "SU");
  TSaisieDetailIS s = Saisie("WQ", "BIC_2058A_XG");
  s.Ouvrir();
  s.Enregistrer();
  EXPECT_EQ(Lignes("SELECT IS_LIB, IS_MT_SAIS, IIF(IS_CODE_EC IS NULL, 'NULL', IS_CODE_EC) FROM IMPOT_SOCIETE ORDER BY IS_MT_SAIS",
                   "DB_D_REVISION"),
            (V{long128 + "|12,5|NULL", "Intérêts|30|SU"}));
}

KEL_INSTANCIER_MAGASINS(SaisieDetailIS);

}  // namespace
}  // namespace kel
