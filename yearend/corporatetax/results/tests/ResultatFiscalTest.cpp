// The fiscal-result forms on each store over a real dossier, their computed lines given by groupings of constant
// formulas and their entered lines by extra-accounting values: the choice of the form, the accounting result's
// heading and lines shown or hidden, the totals and the result of each form, an entered line without value (0, not
// counted), a grouping missing from the engine's table, the print table (one row, rebuilt at each print) and the
// rows of the prints.
#include <gtest/gtest.h>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/results/ResultatFiscal.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class ResultatFiscal : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
  }
  // Every grouping of the form, 0 but for those given.
  static void Groupements(const TResultatFiscal& F, const std::map<std::string, std::string>& Formules) {
    for (const TLigneResultatFiscal& l : F.Lignes()) {
      Sql("DELETE FROM REGROUPEMENT WHERE REG_CODE = " + L(l.RegCode), "DB_C_PLAQVR");
      Regroupement(l.RegCode, Formules.count(l.RegCode) ? Formules.at(l.RegCode) : "0");
    }
  }
  static std::unique_ptr<TResultatFiscal> Forme(TFormeResultatFiscal F, const std::string& Plan = "BNC") {
    auto f = std::make_unique<TResultatFiscal>(F, Plan);
    f->GenerationES().SetPeriodes(TResultatFiscal::PeriodesEnCours());
    return f;
  }
  static Currency E(int64_t M) { return Currency::DepuisEntier(M); }
  static Currency M(const TResultatFiscal& F, const std::string& Ref) { return F.Etat(Ref)->Montant; }
  static void Vider() {
    Sql("DELETE FROM EXTRA_COMPTABLE");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  }
};

TEST(ChoixResultatFiscal, ParPlanLettreEtRegime) {
  using C = TChoixResultatFiscal;
  const std::tuple<const char*, char, const char*, C> cas[] = {
      {"SCM", 'R', "RS", C::cr2036},  {"BNC", 'R', "RN", C::cr2035},  {"NOT", 'R', "RS", C::cr2035},
      {"BNC", 'S', "RS", C::cr2033B}, {"AGR", 'R', "RS", C::cr2139B}, {"AGR", 'S', "RS", C::cr2033B},
      {"AGR", 'R', "RN", C::cr2151},  {"AGR", 'S', "RN", C::cr2058A}, {"PCG", 'R', "RN", C::cr2058A}};
  for (const auto& [plan, lettre, regime, attendu] : cas)
    EXPECT_EQ(ChoixResultatFiscal(plan, lettre, regime), attendu) << plan << lettre << regime;
}

TEST_P(ResultatFiscal, Forme2151) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Nom;
    const char *WA, *WQ, *WP, *XA, *WO;  // formulas; WO the entered value ("" none)
    int64_t XB, XC;
    bool WAVisible, WQVisible;
    const char *Entete, *DernierCode;
    int64_t DernierMontant;
  };
  const TCas cas[] = {
      {"bénéfice", "10000", "0", "12000", "3000", "2000", 9000, 0, true, false, "BENEFICE COMPTABLE DE L'EXERCICE", "XB", 9000},
      {"déficit", "0", "4000", "500", "4500", "", 0, 4000, false, true, "PERTE COMPTABLE DE L'EXERCICE", "XC", 4000},
      // Total I = Total II: both results 0; a result of 0 hides both lines and keeps the heading.
      {"égalité", "0", "0", "1000", "1000", "", 0, 0, false, false, "PERTE COMPTABLE DE L'EXERCICE", "XB", 0},
  };
  auto f = Forme(TFormeResultatFiscal::rf2151);
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Vider();
    Groupements(*f, {{"BENEFICE", c.WA}, {"PERTE", c.WQ}, {"AGB_WP", c.WP}, {"AGB_XA", c.XA}});
    if (*c.WO != '\0') ExtraComptable("AGB_WO", 0, c.WO);
    f->ChargementRegroupement(true);
    EXPECT_EQ(M(*f, "XB"), E(c.XB));
    EXPECT_EQ(M(*f, "XC"), E(c.XC));
    EXPECT_EQ(f->Etat("WA")->Visible, c.WAVisible);
    EXPECT_EQ(f->Etat("WQ")->Visible, c.WQVisible);
    EXPECT_EQ(f->Entete, c.Entete);
    // An entered line without value shows 0 in its own colour.
    EXPECT_EQ(f->Etat("WZ")->Couleur, TCouleurLigneResultat::clrSaisiAbsent);
    EXPECT_EQ(M(*f, "WZ"), Currency());
    EXPECT_EQ(f->Etat("WO")->Couleur, *c.WO ? TCouleurLigneResultat::clrSaisi : TCouleurLigneResultat::clrSaisiAbsent);
    f->RemplirTableEdition();
    const auto lignes = LignesEditionResultat(TFormeResultatFiscal::rf2151, LireTableEditionResultat(TFormeResultatFiscal::rf2151), {});
    ASSERT_EQ(lignes.size(), 11u);
    EXPECT_EQ(lignes.back().Code, c.DernierCode);
    EXPECT_EQ(lignes.back().Montant, E(c.DernierMontant));
  }
  // The last print table: one row, the result lines the form's, WO not written without value.
  EXPECT_EQ(Lignes("SELECT WA, WQ, WO, WP, WZ, XA, XB, XC FROM TMP_ED_2151", "DB_TEMP"), V{"0|0||1000||1000|0|0"});

  // A grouping missing from the booklet: its line keeps what it showed.
  Sql("DELETE FROM REGROUPEMENT WHERE REG_CODE = 'AGB_WP'", "DB_C_PLAQVR");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  f->ChargementRegroupement(true);
  EXPECT_EQ(M(*f, "WP"), E(1000));
  // ... and the print table cannot be built: what was written stays.
  EXPECT_THROW(f->RemplirTableEdition(), EGestion);
}

TEST_P(ResultatFiscal, Forme2139B) {
  ASSERT_TRUE(Ouvert());
  auto f = Forme(TFormeResultatFiscal::rf2139B);
  Groupements(*f, {{"BENEFICE", "1000"}, {"AGR_RS_FM", "200"}, {"AGR_RS_FQ", "50"}, {"AGR_RS_JS", "0"}});
  // Stored values: FP and FQ at the revision month; FN in another month only (counts 0); FM none (0).
  ExtraComptable("AGR_RS_FP", 0, "400");
  ExtraComptable("AGR_RS_FQ", 0, "300");
  ExtraComptable("AGR_RS_FN", 5, "700");
  f->ChargementRegroupement(true);
  EXPECT_EQ(f->Etat("FM"), nullptr);
  EXPECT_EQ(M(*f, "Tot1"), E(1400));  // FK 1 000 + FP 400
  EXPECT_EQ(M(*f, "Tot2"), E(300));   // FQ's stored 300, not its formula's 50
  EXPECT_EQ(M(*f, "FS"), E(1100));
  EXPECT_EQ(M(*f, "FT"), Currency());
  EXPECT_TRUE(f->Etat("FK")->Visible);
  EXPECT_FALSE(f->Etat("FL")->Visible);
  for (int passage = 1; passage <= 2; ++passage) {
    f->RemplirTableEdition();
    // The print takes what the engine gives for FM and FQ (FQ's stored value over its formula); FN, FO and JS at 0
    // are not written, FR without value neither.
    EXPECT_EQ(Lignes("SELECT FK, FL, FP, FR, FS, FT, FM, FN, FO, FQ, JS FROM TMP_ED_2139B", "DB_TEMP"),
              V{"1000|0|400||1100|0|200|||300|"});
  }
  const auto lignes = LignesEditionResultat(TFormeResultatFiscal::rf2139B, LireTableEditionResultat(TFormeResultatFiscal::rf2139B), {});
  EXPECT_EQ(lignes[1].Montant, E(200));   // Réintégrations: FM + FN + FO
  EXPECT_EQ(lignes[4].Montant, E(1600));  // Total 1
  EXPECT_EQ(lignes[9].Montant, E(300));   // Total 2: FQ + JS + FL + FR
  EXPECT_EQ(lignes.back().Code, "FS");
  std::string etat, regroupement;
  ASSERT_TRUE(f->DetailLigne("FR", etat, regroupement));
  EXPECT_EQ(etat + "|" + regroupement, "2139B_DET2-1|AGR_RS_FR");
  EXPECT_FALSE(f->DetailLigne("FK", etat, regroupement));
}

TEST_P(ResultatFiscal, Forme2035) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char *Nom, *Plan, *Resultat, *Fiscal, *Perte;  // Perte: BNA's loss grouping
    bool BenVisible;
    const char* Entete;
    int64_t CE, CN, CP, CR;
  };
  // CB 100 and CG 30 feed the totals, CC entered 50, CL without value.
  const TCas cas[] = {
      {"perte", "BNC", "-2000", "-500", "0", false, "PERTE COMPTABLE DE L'EXERCICE", 150, 2030, 0, -500},
      {"résultat nul", "BNC", "0", "300", "0", true, "BENEFICE COMPTABLE DE L'EXERCICE", 150, 30, 300, 0},
      {"BNA", "BNA", "1000", "800", "600", true, "BENEFICE COMPTABLE DE L'EXERCICE", 1150, 30, 800, 0},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Vider();
    auto f = Forme(TFormeResultatFiscal::rf2035, c.Plan);
    const bool bna = std::string(c.Plan) == "BNA";
    Groupements(*f, {{bna ? "BNA_33_RESULTAT" : "BNC_RESULTAT_EXPLOITATION", c.Resultat},
                     {bna ? "BNA_46_BENEFICE" : "BNC_RES_FISCAL", c.Fiscal},
                     {"BNA_47_PERTE", c.Perte},
                     {bna ? "BNA_34_PV_CT" : "BNC_PVCT", "100"},
                     {bna ? "BNA_39_FRAIS_ETAB" : "BNC_FRAIS_ETAB", "30"}});
    ExtraComptable(bna ? "BNA_35_DIV_REINTEGRER" : "BNC_DIV_PLUS", 0, "50");
    f->ChargementRegroupement(true);
    EXPECT_EQ(f->Etat("BEN")->Visible, c.BenVisible);
    EXPECT_EQ(f->Etat("DEF")->Visible, !c.BenVisible);
    EXPECT_EQ(f->Entete, c.Entete);
    EXPECT_EQ(M(*f, "CE"), E(c.CE));
    EXPECT_EQ(M(*f, "CN"), E(c.CN));
    EXPECT_EQ(M(*f, "CP"), E(c.CP));
    EXPECT_EQ(M(*f, "CR"), E(c.CR));
    EXPECT_EQ(f->Etat("CB"), nullptr);
  }
  // The print: TOTAL III = TOTAL IV gives the profit row; receipts below expenses an "Insuffisance" taken off the
  // deductions.
  const auto lignes = LignesEditionResultat(TFormeResultatFiscal::rf2035,
                                            {{"AG", E(1000)}, {"BR", E(1300)}, {"BEN", E(-300)}, {"CC", E(300)}, {"CP", E(0)}}, {});
  std::map<std::string, Currency> parLibelle;
  for (const TLigneEditionResultat& l : lignes) parLibelle[l.Libelle] = l.Montant;
  EXPECT_EQ(parLibelle.at("Excédent"), Currency());
  EXPECT_EQ(parLibelle.at("Insuffisance"), E(300));
  EXPECT_EQ(parLibelle.at("Déductions"), Currency());
  EXPECT_EQ(lignes.back().Code, "CP");
  EXPECT_EQ(lignes.back().Libelle, "Bénéfice fiscal (Total 3 - Total 4)");
}

TEST_P(ResultatFiscal, Forme2036) {
  ASSERT_TRUE(Ouvert());
  auto f = Forme(TFormeResultatFiscal::rf2036);
  Groupements(*f, {{"T3612", "900"}, {"36112", "100"}, {"T3613", "900"}});
  f->ChargementRegroupement(true);
  // No entries in the dossier: a result of 0 is a profit.
  EXPECT_EQ(f->Entete, "BENEFICE COMPTABLE DE L'EXERCICE");
  EXPECT_EQ(M(*f, "Resultat"), Currency());
  f->RemplirTableEdition();
  // Every line written, zero or not, the codes not beginning with "T" under "V".
  EXPECT_EQ(Lignes("SELECT T3612, V36112, T3611, T3613, V36208 FROM TMP_ED_2036", "DB_TEMP"), V{"900|100|0|900|0"});
  const auto lignes = LignesEditionResultat(TFormeResultatFiscal::rf2036, LireTableEditionResultat(TFormeResultatFiscal::rf2036),
                                            E(1000));
  EXPECT_EQ(lignes[0].Montant, Currency());  // a loss: no profit
  EXPECT_EQ(lignes[1].Montant, E(800));      // Produits BNC: T3612 - V36112
  EXPECT_EQ(lignes[4].Montant, E(1000));     // the loss
  EXPECT_EQ(lignes[8].Montant, E(900));
}

// The accounting-method boxes of 2035-A: set from the parameter when absent; stored ticks kept unless the dossier
// keeps receipts and expenses.
TEST_P(ResultatFiscal, MethodeComptable2035) {
  ASSERT_TRUE(Ouvert());
  const auto parametre = [](bool DepensesRecettes) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_DEPENSES_RECETTES").SetValue(Variant(DepensesRecettes));
    t.Post();
  };
  const auto marques = [] { return Lignes("SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 ORDER BY EC_CODE"); };
  parametre(false);
  MarquerMethodeComptable2035();
  EXPECT_EQ(marques(), (V{"S35CD|X", "S35RD|"}));
  // A stored tick stays while the parameter is false...
  Sql("UPDATE EXTRA_COMPTABLE SET EC_LIB = 'X' WHERE EC_CODE = 'S35RD'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  MarquerMethodeComptable2035();
  EXPECT_EQ(marques(), (V{"S35CD|X", "S35RD|X"}));
  // ... and is set again from it when it is true.
  parametre(true);
  MarquerMethodeComptable2035();
  EXPECT_EQ(marques(), (V{"S35CD|", "S35RD|X"}));
}

KEL_INSTANCIER_MAGASINS(ResultatFiscal);

}  // namespace
}  // namespace kel
