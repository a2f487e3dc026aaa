// The amounts due and corrections of a return taxed on receipts, on a SQLite dossier: the amounts derived and
// stored, the checks before posting and the duplicate rule (rate date, former CA3 codes, a deleted row), the
// carried and already regularised amounts of a "REGU" correction with what is left, and the regularisations
// proposed again at each opening without a zero-base row staying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "vat/gross/DusRegulTVA.h"

namespace kel {
namespace {

class DusRegulTVA : public TDossierOuvertTest {
protected:
  DusRegulTVA() : TDossierOuvertTest(true) {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    // A code whose rate changed: 19.6 % until the end of 2013.
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE) VALUES (\"V\", 19.6, DATESERIAL(2013, 12, 31))");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"V\", 20)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  }
  static int Declaration(int Annee, int Mois) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, FALSE, 0)",
               Annee, Mois));
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  static TRegulTVA Regul(int CtCode, const char* Type, double HT, double TTC, bool Report = false) {
    TRegulTVA r;
    r.CtCode = CtCode, r.Type = Type, r.Operation = "A1", r.CodeTVA = "N", r.ReportEx = Report;
    r.MontantHT = Currency::DepuisDouble(HT), r.TTC = Currency::DepuisDouble(TTC);
    return r;
  }
  const TDateTime FFinJanvier = EncodeDate(2024, 1, 31);
};

TEST_F(DusRegulTVA, MontantsDerivesEtEnregistres) {
  const int janvier = Declaration(2024, 1);
  TDusTVA d;
  d.CtCode = janvier, d.Operation = "A1", d.CodeTVA = "N";
  d.Creance = Currency::DepuisEntier(1200), d.AvanceClient = Currency::DepuisEntier(200);
  EXPECT_EQ(d.TTC(), Currency::DepuisEntier(1000));
  EXPECT_EQ(d.TVA(Currency::DepuisEntier(20)), Currency::DepuisDouble(166.67));
  const TTotauxDusTVA t = TotaliserDusTVA({d}, FFinJanvier);
  EXPECT_EQ(t.General, Currency::DepuisEntier(1000));
  EXPECT_EQ(t.TVA, Currency::DepuisDouble(166.67));

  // Each type derives the amount not typed; a code without a rate derives at 0 %.
  const struct {
    const char *Type, *Code;
    double HT, TTC, HTStocke, TTCStocke, TVA;
  } cas[] = {{"REGU", "N", 100, 0, 100, 120, 20}, {"AAE", "N", 0, 120, 100, 120, 20}, {"FAV", "N", 0, 60, 50, 60, 10},
             {"FAE", "N", 0, 240, 200, 240, 40},  {"AAE", "X", 0, 120, 120, 120, 0}};
  for (const auto& c : cas) {
    TRegulTVA r = Regul(janvier, c.Type, c.HT, c.TTC);
    r.CodeTVA = c.Code;
    EnregistrerRegulTVA(r, FFinJanvier);
    ASSERT_NE(r.Code, 0);
    bool lu = false;
    for (const TRegulTVA& s : LireRegulTVA()) {
      if (s.Code != r.Code) continue;
      lu = true;
      EXPECT_EQ(s.MontantHT, Currency::DepuisDouble(c.HTStocke)) << c.Type << c.Code;
      EXPECT_EQ(s.TTC, Currency::DepuisDouble(c.TTCStocke)) << c.Type << c.Code;
      EXPECT_EQ(s.TVA(TauxLigneTVA(s.CodeTVA, s.DateTaux, FFinJanvier)), Currency::DepuisDouble(c.TVA)) << c.Type;
      EXPECT_EQ(s.Libelle, "Régularisation");
    }
    EXPECT_TRUE(lu) << c.Type;
  }
  // The version chosen keeps its rate: 19.6 % at its validity date, whatever the month.
  TRegulTVA v = Regul(janvier, "REGU", 100, 0);
  v.CodeTVA = "V", v.DateTaux = EncodeDate(2013, 12, 31);
  EnregistrerRegulTVA(v, FFinJanvier);
  EXPECT_EQ(v.TTC, Currency::DepuisDouble(119.6));
  // An amounts-due row stored and changed keeps its code.
  EnregistrerDusTVA(d);
  ASSERT_NE(d.Code, 0);
  d.Autres = Currency::DepuisEntier(50);
  EnregistrerDusTVA(d);
  const std::vector<TDusTVA> dus = LireDusTVA();
  ASSERT_EQ(dus.size(), 1u);
  EXPECT_EQ(dus[0].TTC(), Currency::DepuisEntier(1050));
}

TEST_F(DusRegulTVA, ControlesAvantEnregistrement) {
  const int janvier = Declaration(2024, 1);
  const struct {
    const char *Type, *Operation, *Code, *Libelle, *Message;
  } cas[] = {{"REGU", "A1", "", "L", "Le code de TVA est obligatoire !"},
             {"REGU", "A1", "Z", "L", "Le code de TVA saisi n'existe pas !"},
             {"REGU", " ", "N", "L", "La désignation est obligatoire !"},
             {"REGU", "A1", "N", "", "La saisie d'un libellé est obligatoire !"},
             {"", "A1", "N", "L", "Le type de correction est obligatoire !"},
             {"XYZ", "A1", "N", "L", "Le type saisi n'existe pas !"},
             {"REGU", "A1", "N", "L", ""}};
  for (const auto& c : cas) {
    TRegulTVA r = Regul(janvier, c.Type, 10, 0);
    r.Operation = c.Operation, r.CodeTVA = c.Code, r.Libelle = c.Libelle;
    EXPECT_EQ(VerifierRegulTVA(r, {}, TTypeTVA::ttvaCA3), c.Message) << c.Type << "|" << c.Code << "|" << c.Libelle;
  }

  // Duplicates: the same code, designation and rate date; another date, type, flag or return is accepted.
  TRegulTVA premiere = Regul(janvier, "REGU", 10, 0);
  EnregistrerRegulTVA(premiere, FFinJanvier);
  std::vector<TRegulTVA> copie = LireRegulTVA();
  const std::string doublon = "Il existe déjà une désignation avec le même code TVA !";
  TRegulTVA seconde = Regul(janvier, "REGU", 20, 0);
  EXPECT_EQ(VerifierRegulTVA(seconde, copie, TTypeTVA::ttvaCA3), doublon);
  // Stored with a former CA3 line code, it compares as its current box on the CA3 form only.
  seconde.Operation = "01";
  EXPECT_EQ(VerifierRegulTVA(seconde, copie, TTypeTVA::ttvaCA3), doublon);
  EXPECT_EQ(VerifierRegulTVA(seconde, copie, TTypeTVA::ttvaCA12), "");
  seconde.DateTaux = EncodeDate(2013, 12, 31);
  EXPECT_EQ(VerifierRegulTVA(seconde, copie, TTypeTVA::ttvaCA3), "");
  seconde.DateTaux = 0, seconde.Type = "AAE";
  EXPECT_EQ(VerifierRegulTVA(seconde, copie, TTypeTVA::ttvaCA3), "");
  seconde.Type = "REGU", seconde.ReportEx = true;
  EXPECT_EQ(VerifierRegulTVA(seconde, copie, TTypeTVA::ttvaCA3), "");
  // The row itself is no duplicate of itself; once deleted it may be entered again.
  EXPECT_EQ(VerifierRegulTVA(premiere, copie, TTypeTVA::ttvaCA3), "");
  SupprimerRegulTVA(premiere.Code);
  seconde.ReportEx = false;
  EXPECT_EQ(VerifierRegulTVA(seconde, LireRegulTVA(), TTypeTVA::ttvaCA3), "");

  // The amounts-due rows follow the same rule.
  TDusTVA d;
  d.CtCode = janvier, d.Operation = "A1", d.CodeTVA = "N";
  EXPECT_EQ(VerifierDusTVA(d, {}, TTypeTVA::ttvaCA3), "");
  EnregistrerDusTVA(d);
  TDusTVA e = d;
  e.Code = 0;
  EXPECT_EQ(VerifierDusTVA(e, LireDusTVA(), TTypeTVA::ttvaCA3), doublon);
  e.DateTaux = EncodeDate(2013, 12, 31);
  EXPECT_EQ(VerifierDusTVA(e, LireDusTVA(), TTypeTVA::ttvaCA3), "");
  e.CodeTVA = "";
  EXPECT_EQ(VerifierDusTVA(e, LireDusTVA(), TTypeTVA::ttvaCA3), "Le code de TVA est obligatoire !");
}

TEST_F(DusRegulTVA, RegularisationsReportees) {
  // A "REGU" of 1 000 carried on the opening return, 300 regularised in February.
  const int janvier = Declaration(2024, 1), fevrier = Declaration(2024, 2), mars = Declaration(2024, 3);
  TRegulTVA reportee = Regul(janvier, "REGU", 1000, 0, true);
  reportee.Libelle = "Regul reportee";
  EnregistrerRegulTVA(reportee, FFinJanvier);
  TRegulTVA aae = Regul(janvier, "AAE", 0, 120, true);
  EnregistrerRegulTVA(aae, FFinJanvier);
  TRegulTVA fev = Regul(fevrier, "REGU", 300, 0);
  EnregistrerRegulTVA(fev, FFinJanvier);

  // March's opening proposes the carried "REGU" again (not the "AAE"); 200 typed leaves 500.
  EXPECT_EQ(ProposerRegularisationsTVA(mars, 2024, 3), 1);
  std::vector<TRegulTVA> lignes = RegulsDeLaDeclaration(LireRegulTVA(), mars, false);
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].Libelle, "Regul reportee");
  EXPECT_EQ(lignes[0].MontantHT, Currency());
  lignes[0].MontantHT = Currency::DepuisEntier(200);
  EnregistrerRegulTVA(lignes[0], EncodeDate(2024, 3, 31));
  const std::vector<TRegulTVA> copie = LireRegulTVA();
  const TTotauxRegulTVA t = TotaliserRegulTVA(RegulsDeLaDeclaration(copie, mars, false), copie, LirePeriodesDeclarationsTVA(),
                                              EncodeDate(2024, 1, 1), 2024, 3);
  EXPECT_EQ(t.ReguExPcd, Currency::DepuisEntier(1000));
  EXPECT_EQ(t.ReguDejaEff, Currency::DepuisEntier(300));
  EXPECT_EQ(t.ReguHT, Currency::DepuisEntier(200));
  EXPECT_EQ(t.ReguTTC, Currency::DepuisEntier(240));
  EXPECT_EQ(t.ReguTVA, Currency::DepuisEntier(40));
  EXPECT_EQ(t.ResteARegulariser, Currency::DepuisEntier(500));

  // April opened twice with nothing typed: each closing leaves no zero-base row; the carried rows stay.
  const int avril = Declaration(2024, 4);
  for (int fois = 0; fois < 2; ++fois) {
    EXPECT_EQ(ProposerRegularisationsTVA(avril, 2024, 4), 1);
    SupprimerRegulSansBaseTVA(avril);
    EXPECT_TRUE(RegulsDeLaDeclaration(LireRegulTVA(), avril, false).empty()) << fois;
  }
  EXPECT_EQ(RegulsDeLaDeclaration(LireRegulTVA(), janvier, true).size(), 2u);
}

}  // namespace
}  // namespace kel
