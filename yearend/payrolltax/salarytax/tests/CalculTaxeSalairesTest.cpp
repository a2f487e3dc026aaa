// The salary-tax computation on each store: a scale of recognisable amounts (annual bounds 8000, 16000 and, up
// to 2017, 150000; quarterly 2000, 4000, 37500; monthly 700, 1400, 12500; rates 4,25, 4,25, 9,35, 13,6 and the
// specific 5 and 2,55; softened percentage 3 × p, 60,5 for 20), amounts held as text with a decimal comma as the
// windows write them, salaries written straight into the dossier's tables.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/payrolltax/salarytax/CalculTaxeSalaires.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

class TaxeSalaires : public TDossierOuvertMagasinTest {
protected:
  TaxeSalaires() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    Cab("DELETE FROM TS_PARAM");
    for (const char* t : {"TS_PARAM", "TS_TAXE_SALARIE", "TS_SALARIE", "TS_TAXE_ETABLISSEMENT", "TS_ETABLISSEMENT", "TS_TAXE_DOSSIER"})
      Rev(Format("DELETE FROM %s", t));
    Parametres(2017);
    Parametres(2018);
    Reglages(0);
    Etablissement("E1", "");
    Etablissement("E5", "5");    // specific rate 1
    Etablissement("E7", "7");    // neither specific rate
    Salarie("S1");
  }
  ~TaxeSalaires() override {
    FCalcul.reset();
    Module.reset();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Cab(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }
  static std::string T(const std::string& V) { return "'" + V + "'"; }

  // The year's scale; Sans lists columns left empty.
  static void Parametres(int Annee, const std::vector<std::string>& Sans = {}) {
    std::map<std::string, std::string> v = {
        {"TS_PARAM_TRANCHE_1_ANNUEL", "8000"}, {"TS_PARAM_TRANCHE_2_ANNUEL", "16000"}, {"TS_PARAM_TRANCHE_1_TRIM", "2000"},
        {"TS_PARAM_TRANCHE_2_TRIM", "4000"},   {"TS_PARAM_TRANCHE_1_MENS", "700"},     {"TS_PARAM_TRANCHE_2_MENS", "1400"},
        {"TS_PARAM_DECOTE_BAS_ANNUEL", "1200"}, {"TS_PARAM_DECOTE_HAUT_ANNUEL", "2040"}, {"TS_PARAM_DECOTE_BAS_TRIM", "300"},
        {"TS_PARAM_DECOTE_HAUT_TRIM", "510"},   {"TS_PARAM_DECOTE_BAS_MENS", "100"},   {"TS_PARAM_DECOTE_HAUT_MENS", "170"},
        {"TS_PARAM_FRANCHISE", "1200"},        {"TS_PARAM_ABATTEMENT", "20000"}};
    if (Annee <= 2017) {
      v["TS_PARAM_TRANCHE_3_ANNUEL"] = "150000";
      v["TS_PARAM_TRANCHE_3_TRIM"] = "37500";
      v["TS_PARAM_TRANCHE_3_MENS"] = "12500";
    }
    for (int p = 10; p <= 19; ++p) v[Format("TS_PARAM_POURCENT_%d", p)] = std::to_string(3 * p);
    v["TS_PARAM_POURCENT_20"] = "60,5";
    for (const std::string& s : Sans) v.erase(s);
    std::string colonnes = "TS_PARAM_ANNEE, TS_PARAM_TAUX_NORMAL, TS_PARAM_TAUX_1, TS_PARAM_TAUX_2, TS_PARAM_TAUX_3, TS_PARAM_TAUX_SPEC_1, TS_PARAM_TAUX_SPEC_2";
    std::string valeurs = Format("%d, 4.25, 4.25, 9.35, 13.6, 5, 2.55", Annee);
    for (const auto& [c, x] : v) {
      colonnes += ", " + c;
      valeurs += ", " + T(x);
    }
    Cab("DELETE FROM TS_PARAM WHERE TS_PARAM_ANNEE = " + std::to_string(Annee));
    Cab("INSERT INTO TS_PARAM (" + colonnes + ") VALUES (" + valeurs + ")");
  }
  static void Reglages(int Rythme, bool Decote = false, bool Abattement = false, bool Prorata = false) {
    auto b = [](bool x) { return T(x ? "True" : "False"); };
    Rev("DELETE FROM TS_PARAM");
    Rev(Format("INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_RYTHME_DECL, TS_PARAM_IMPUTATION_DECOTE, TS_PARAM_SOUMIS_ABATTEMENT, TS_PARAM_IMPUTATION_ABAT) "
               "VALUES (0, '%d', %s, %s, %s)",
               Rythme, b(Decote).c_str(), b(Abattement).c_str(), b(Prorata).c_str()));
  }
  static void Etablissement(const std::string& Code, const std::string& Taux) {
    Rev(Format("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB, TSE_ETA_TAUX_SPECIF) VALUES (%s, %s, %s)", T(Code).c_str(),
               T("Etab " + Code).c_str(), Taux.empty() ? "NULL" : Taux.c_str()));
  }
  static void Salarie(const std::string& Code) {
    Rev(Format("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM) VALUES (%s, %s)", T(Code).c_str(), T("Nom " + Code).c_str()));
  }
  // The establishment's year, its code returned.
  static std::string AnneeEtab(const std::string& Etab, int Annee, int Secteur, const std::string& CA = "", const std::string& NonAss = "") {
    static int code = 0;
    const std::string tte = std::to_string(++code);
    Rev(Format("INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE, TTE_ANNEE, TTE_SECTEUR, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1) "
               "VALUES (%s, %s, %d, '%d', %s, %s)",
               T(tte).c_str(), T(Etab).c_str(), Annee, Secteur, CA.empty() ? "NULL" : T(CA).c_str(), NonAss.empty() ? "NULL" : T(NonAss).c_str()));
    return tte;
  }
  static void Salaire(const std::string& Tte, int Mois, const std::string& Montant, const std::string& Sal = "S1") {
    static int code = 0;
    Rev(Format("INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE) VALUES (%s, %s, %s, %d, %s)",
               T(std::to_string(++code)).c_str(), T(Sal).c_str(), T(Tte).c_str(), Mois, T(Montant).c_str()));
  }
  TCalculTaxeSalaires& Calcul() {
    FCalcul.reset();
    Module = std::make_unique<TDatamoduleTS>();
    FCalcul = std::make_unique<TCalculTaxeSalaires>(*Module);
    return *FCalcul;
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
  std::unique_ptr<TDatamoduleTS> Module;
  std::unique_ptr<TCalculTaxeSalaires> FCalcul;
};

TEST_P(TaxeSalaires, TranchesDuBaremeMensuel) {
  ASSERT_TRUE(Ouvert());
  struct TCas { int Annee; const char* Salaire; double Norm, Maj1, Maj2, Maj3, Taxe; };
  const TCas cas[] = {
      {2018, "700", 700, 0, 0, 0, 29.75},                   // equal to T1: nothing in slice 1
      {2018, "700,4", 700, 0, 0, 0, 29.75},                 // rounded to whole euros first
      {2018, "700,5", 701, 1, 0, 0, 29.835},
      {2018, "1400", 1400, 700, 0, 0, 89.25},               // equal to T2: the full slice 1, no slice 2
      {2018, "13000", 13000, 700, 11600, 0, 1666.85},       // from 2018 everything above T2 at rate 2
      {2017, "13000", 13000, 700, 11100, 500, 1688.1},   // 2017: slice 3 above T3
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(Format("%d %s", c.Annee, c.Salaire));
    Rev("DELETE FROM TS_TAXE_SALARIE");
    Rev("DELETE FROM TS_TAXE_ETABLISSEMENT");
    Salaire(AnneeEtab("E1", c.Annee, Sect2), 3, c.Salaire);
    const TRetourTaxeBrute g = Calcul().CalculTaxeBrute(c.Annee, 3, false);
    EXPECT_EQ(g.rBaseTauxNorm[Sect2], C(c.Norm));
    EXPECT_EQ(g.rBaseTauxNMaj1[Sect2], C(c.Maj1));
    EXPECT_EQ(g.rBaseTauxNMaj2[Sect2], C(c.Maj2));
    EXPECT_EQ(g.rBaseTauxNMaj3[Sect2], C(c.Maj3));
    EXPECT_EQ(g.rTaxeBruteSecteur2AvPcIDecl, C(c.Taxe));
    EXPECT_EQ(g.rTaxeTauxNorm[Sect2] + g.rTaxeTauxNMaj1[Sect2] + g.rTaxeTauxNMaj2[Sect2] + g.rTaxeTauxNMaj3[Sect2], C(c.Taxe));
    EXPECT_EQ(g.rTaxeBruteSecteur1AvPcIDecl + g.rTaxeBruteSecteur3AvPcIDecl + g.rTaxeBruteSecteurCAvPcIDecl, Currency());
  }
}

TEST_P(TaxeSalaires, PeriodesEtTauxSpecifiques) {
  ASSERT_TRUE(Ouvert());
  Reglages(rdTrimestrielle);
  const std::string e1 = AnneeEtab("E1", 2018, Sect1), e5 = AnneeEtab("E5", 2018, SectPc), e7 = AnneeEtab("E7", 2018, Sect1);
  for (int m = 1; m <= 12; ++m) Salaire(e1, m, "1000");
  Salaire(e5, 5, "2000");
  Salaire(e7, 5, "2000");
  // The second quarter at the quarterly bounds: 3000, of which 1000 in slice 1.
  TCalculTaxeSalaires& calcul = Calcul();
  TRetourTaxeBrute g = calcul.CalculTaxeBrute(2018, 5, false);
  EXPECT_EQ(g.rBaseTauxNorm[Sect1], C(3000));
  EXPECT_EQ(g.rBaseTauxNMaj1[Sect1], C(1000));
  EXPECT_EQ(g.rTaxeBruteSecteur1AvPcIDecl, C(170));
  // Specific rate 1 goes to its own base; a rate equal to neither adds nothing anywhere.
  EXPECT_EQ(g.rBaseTauxNormDOM1[SectPc], C(2000));
  EXPECT_EQ(g.rTaxeTauxNormDOM1[SectPc], C(100));
  EXPECT_EQ(g.rTaxeBruteSecteurCAvPcIDecl, C(100));
  EXPECT_EQ(g.rBaseTauxNormDOM2[Sect1] + g.rBaseTauxNormDOM1[Sect1], Currency());
  // The annual form of period 6 covers months 1 to 6 at the annual bounds: 6000, nothing in slice 1.
  g = calcul.CalculTaxeBrute(2018, 6, true);
  EXPECT_EQ(g.rBaseTauxNorm[Sect1], C(6000));
  EXPECT_EQ(g.rBaseTauxNMaj1[Sect1], Currency());
  EXPECT_EQ(calcul.RythmeDeclaration, rdAnnuelle);

  int d = -1, f = -1;
  TCalculTaxeSalaires::BornesPeriodes(11, rdTrimestrielle, d, f);
  EXPECT_EQ(d * 100 + f, 1012);
  TCalculTaxeSalaires::BornesPeriodes(13, rdTrimestrielle, d, f);
  EXPECT_EQ(d * 100 + f, 1012);
  TCalculTaxeSalaires::BornesPeriodes(7, rdAnnuelle, d, f);
  EXPECT_EQ(d * 100 + f, 112);
}

TEST_P(TaxeSalaires, PourcentagesDesSecteurs) {
  ASSERT_TRUE(Ouvert());
  struct TCas { const char* CA; const char* NonAss; double Resultat, Avant, Imposition; };
  const TCas cas[] = {
      {nullptr, nullptr, 100, 0, 100},   // no turnover: 100 %
      {"10000", "1999", 57, 20, 57},     // 0,1999: p 19 truncated, 20 before softening
      {"1000", "100", 30, 10, 30},       // p 10: the parameter, not 10
      {"100", "20", 60.5, 20, 60},       // p 20: the imposition keeps the parameter's whole part
      {"100", "21", 21, 21, 21},
      {"1000,5", "50", 5, 5, 5},         // 0,049975 kept as 0,05; below 10: p itself
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.CA ? c.CA : "aucun");
    Rev("DELETE FROM TS_TAXE_ETABLISSEMENT");
    if (c.CA) AnneeEtab("E1", 2018, Sect3, c.CA, c.NonAss);
    AnneeEtab("E5", 2018, Sect1, "100", "100");  // another sector: counted only for the common staff
    TCalculTaxeSalaires& calcul = Calcul();
    double avant = -1;
    EXPECT_EQ(calcul.PourcentageImpositionSecteur(Sect3, 2018, avant), C(c.Resultat));
    EXPECT_EQ(avant, c.Avant);
    EXPECT_EQ(calcul.RetourCalculTaxeNette.rPcImposition, C(c.Imposition));
  }
  // The common staff sums every establishment of the year: 1000,5 + 100 against 50 + 100.
  double avant = 0;
  EXPECT_EQ(Calcul().PourcentageImpositionSecteur(SectPc, 2018, avant), C(39));  // 0,1363: p 13 gives 39
  EXPECT_EQ(avant, 14);
}

TEST_P(TaxeSalaires, FranchiseDecoteEtAbattement) {
  ASSERT_TRUE(Ouvert());
  const std::string e5 = AnneeEtab("E5", 2018, SectPc);
  auto net = [&](const char* Montant, bool Form2502) {
    Rev("DELETE FROM TS_TAXE_SALARIE");
    Salaire(e5, 1, Montant);
    return Calcul().CalculTaxeNetteDueDeclaree(2018, 12, rdAnnuelle, Form2502, false);
  };
  Reglages(rdAnnuelle, true);
  // Annual form below the franchise: net 0, the whole gross waived, no décote.
  TRetourTaxeNetteDue r = net("20000", true);
  EXPECT_TRUE(FCalcul->Franchise);
  EXPECT_EQ(r.rRecordRetourcERFA2502.rFranchiseDecl, C(1000));
  EXPECT_EQ(r.rRecordRetourcERFA2502.rTaxeBruteL13Decl, C(1000));
  EXPECT_EQ(r.rRecordRetourcERFA2502.rDecote, Currency());
  EXPECT_EQ(r.rTaxeNetteDueDeclaree, Currency());
  EXPECT_EQ(r.rAnnee * 100 + r.rMois, 201812);
  // Gross at the high threshold: décote 0 with its threshold; inside: three quarters of the gap.
  r = net("40800", true);
  EXPECT_FALSE(FCalcul->Franchise);
  EXPECT_EQ(r.rRecordRetourcERFA2502.rDecote, Currency());
  EXPECT_EQ(r.rRecordRetourcERFA2502.rSeuilDecote, C(2040));
  EXPECT_EQ(r.rTaxeNetteDueDeclaree, C(2040));
  r = net("32800", true);
  EXPECT_EQ(r.rRecordRetourcERFA2502.rDecote, C(300));
  EXPECT_EQ(r.rTaxeNetteDueDeclaree, C(1340));
  // An instalment exactly at the low threshold (no franchise outside the annual form): no décote.
  r = net("24000", false);
  EXPECT_EQ(r.rRecordRetourcERFA2502.rSeuilDecote, Currency());
  EXPECT_EQ(r.rTaxeNetteDueDeclaree, C(1200));
  // Without the décote setting, an instalment has none.
  Reglages(rdAnnuelle, false);
  EXPECT_EQ(net("32800", false).rTaxeNetteDueDeclaree, C(1640));
  // An association under its abattement owes nothing; the abattement is what the tax used of it.
  Reglages(rdAnnuelle, false, true);
  r = net("32800", true);
  EXPECT_EQ(r.rRecordRetourcERFA2502.rSeuilAbattement, C(20000));
  EXPECT_EQ(r.rRecordRetourcERFA2502.rAbattement, C(1340));
  EXPECT_EQ(r.rTaxeNetteDueDeclaree, Currency());
  // Pro rata on a monthly instalment: a twelfth of the abattement is imputed.
  Reglages(rdMensuelle, false, true, true);
  Rev("DELETE FROM TS_TAXE_SALARIE");
  Salaire(e5, 2, "40800");
  r = Calcul().CalculTaxeNetteDueDeclaree(2018, 2, rdMensuelle, false, false);
  EXPECT_EQ(r.rRecordRetourcERFA2502.rAbattementImpute, C(1666.6667));
  EXPECT_EQ(r.rTaxeNetteDueDeclaree, C(2040 - 1666.6667));
}

TEST_P(TaxeSalaires, AnneeAbsenteEtParametresIncomplets) {
  ASSERT_TRUE(Ouvert());
  const std::string attendu = "Impossible de trouver l'année 2030 dans le paramétrage général !";
  TCalculTaxeSalaires& calcul = Calcul();
  double avant = 0;
  for (int etape = 0; etape < 3; ++etape) {
    try {
      if (etape == 0) calcul.CalculTaxeNetteDueDeclaree(2030, 1, rdMensuelle, false, false);
      if (etape == 1) calcul.PourcentageImpositionSecteur(Sect1, 2030, avant);
      if (etape == 2) calcul.CalculTaxeBrute(2030, 1, false);
      ADD_FAILURE() << "étape " << etape;
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), attendu);
    }
  }
  EXPECT_THROW(Module->VerifSaisieParametres(2030), EGestion);

  // 2018 needs no third slice; 2017 does.
  EXPECT_FALSE(Module->VerifSaisieParametres(2018));
  EXPECT_TRUE(Dialogue->Messages.empty());
  Parametres(2017, {"TS_PARAM_TRANCHE_3_MENS"});
  EXPECT_TRUE(Module->VerifSaisieParametres(2017));
  Parametres(2018, {"TS_PARAM_TRANCHE_2_TRIM", "TS_PARAM_POURCENT_15", "TS_PARAM_ABATTEMENT"});
  EXPECT_TRUE(Module->VerifSaisieParametres(2018));
  ASSERT_EQ(Dialogue->Messages.size(), 2u);
  EXPECT_EQ(Dialogue->Messages[1],
            "La fiche de paramètres pour cet exercice n'est pas saisie correctement.\r\nIl ne peut y avoir de calcul de taxes.\r\n"
            "Il manque les paramètres suivants : \r\ntranche 2 trimestrielle, pourcentage d'assouplissement \"15\", seuil d'abattement.");
  EXPECT_NE(Dialogue->Messages[0].find("tranche 3 mensuelle."), std::string::npos);
}

KEL_INSTANCIER_MAGASINS(TaxeSalaires);

}  // namespace
}  // namespace kel
