// The tax package's detail files of the fixed assets on a real dossier on each store (exercise 2024, revision
// at its end), read back by their bytes: the disposal file and line layout by dossier type, regime and taxation,
// the totals carried into the extra-accounting values, the recovery step run by class name, the 2036 table of an
// "SCM" dossier, and the failures that keep the dossier's previous file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/DetailCessions.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using namespace test_immo;

class TDetailCessionsTest : public TDossierOuvertMagasinTest {
protected:
  TDetailCessionsTest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}), FRepEtat(ParametrageCommun().RepEtat) {
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
    ParametrageCommun().RepEtat = Chemin("etats");
    FDossier = Dossier();
    EnregistrerEtapesDetailImmo();
  }
  ~TDetailCessionsTest() override {
    ParametrageCommun().RepEtat = FRepEtat;
    if (Ouvert()) Dossier() = FDossier;
  }
  static TEnregDossier& Dossier() { return DataModuleBDDCommun().EnregDossier(); }
  static void Type(const std::string& Plan, const std::string& Regime, char Imposition) {
    Dossier().PR_CODE = Plan, Dossier().DOS_REG_FISC = Regime, Dossier().DOS_IMP = Imposition;
  }
  void Modele(const std::string& Nom) { Ecrire("etats/2024/" + Nom + ".det", "ENTETE " + Nom + "\r\n(ancienne)ligne\r\n"); }
  static std::string Sortie(const std::string& Nom) { return RepDossierCompta() + "/" + Nom + "_2024.det"; }
  // An asset of 10 000 bought on 01/01/2021, five years straight line, sold whole on 30/06/2024 for the price.
  static void Vendu(const std::string& Numero, const std::string& Libelle, double Prix, TChamps Autres = {}) {
    TChamps champs = {{"IM_LIB", Libelle},
                      {"IM_DATE", VarDate{EncodeDate(2021, 1, 1)}},
                      {"IM_FIS_DATE", VarDate{EncodeDate(2021, 1, 1)}},
                      {"IM_ECO_DATE", VarDate{EncodeDate(2021, 1, 1)}},
                      {"IM_ECO_AMPRA", 6000.0},
                      {"IM_FIS_AMPRA", 6000.0}};
    for (const auto& [c, v] : Autres) champs[c] = v;
    Actif(Numero, champs);
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", Numero}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0}, {"CE_VAL_VENT", Prix},
            {"CE_TYPE_CESSION", "V"}, {"CE_MON_CESSION", "E"}, {"CE_CODE_AMORT", true},
            {"CE_DATE", VarDate{EncodeDate(2024, 6, 30)}}});
  }
  static void Executer(const std::string& Classe, const std::string& Param) {
    std::unique_ptr<TExecuter> e = TExecuter::Creer(Classe);
    ASSERT_NE(e, nullptr) << Classe;
    e->Param = Param;
    e->Executer();
  }
  static std::vector<std::string> Extra(const std::string& Debut) {
    std::vector<std::string> r;
    TKELTable& t = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
    for (t.First(); !t.Eof(); t.Next()) {
      const std::string code = t.FieldByName("EC_CODE").AsString();
      if (code.compare(0, Debut.size(), Debut) == 0 && !t.FieldByName("EC_V0").IsNull())
        r.push_back(code + "|" + t.FieldByName("EC_V0").AsString() + "|" + t.FieldByName("EC_LIB").AsString());
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  static void Valeur(const std::string& Code, double Montant, const std::string& Libelle = "") {
    Poster(*DataModuleBDDCompta().TableEXTRA_COMPTABLE(),
           {{"EC_CODE", Code}, {"EC_MOIS", 0}, {"EC_V0", Montant}, {"EC_LIB", Libelle}});
  }

private:
  std::string FRepEtat;
  TEnregDossier FDossier;
};

TEST_P(TDetailCessionsTest, FichierEtDispositionParDossier) {
  // A gain of 3 000 (net book value 3 000 after 7 000 of depreciation), short term under income tax.
  Vendu("A1", "Presse; hydraulique", 6000);
  const struct {
    const char *Plan, *Regime;
    char Imposition;
    const char *Nom, *Ligne;
  } cas[] = {
      {"XYZ", "RN", 'R', "2035SUITE2_DET1-1", "Presse  hydraulique;01/01/2021;30/06/2024;10000,00;7000,00;6000,00;3000,00;0,00"},
      {"BNA", "RS", 'S', "A2035SUITE2_DET1-1", "Presse  hydraulique;01/01/2021;30/06/2024;10000,00;7000,00;6000,00;3000,00;0,00"},
      {"BIC", "RS", 'S', "2033C_DET1-1", "Presse  hydraulique;10000,00;7000,00;6000,00;0,00;0,00;0,00"},
      {"ASS", "RN", 'R', "2059A_DET1-1",
       "Presse  hydraulique;01/01/2021;10000,00;0,00;7000,00;0,00;6000,00;0,00;0,00;0,00"},
      {"AGR", "RS", 'R', "2139BIS_DET2-1", "Presse  hydraulique;30/06/2024;6000,00;3000,00;0,00;0,00;0,00"},
      {"AGR", "RN", 'R', "2152_DET2-1", "Presse  hydraulique;10000,00;0,00;7000,00;0,00;6000,00;0,00"},
      {"NOT", "RN", 'R', "N2035SUITE2_DET1-1", "Presse  hydraulique;01/01/2021;30/06/2024;10000,00;7000,00;6000,00;3000,00;0,00"},
      {"SCM", "RN", 'S', "2059A_DET1-1",
       "Presse  hydraulique;01/01/2021;10000,00;0,00;7000,00;0,00;6000,00;0,00;0,00;0,00"},
      // A file without any line layout: the header alone.
      {"AGR", "XX", 'R', "2152_DET2-1", nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Plan) + " " + c.Regime + " " + c.Imposition);
    Type(c.Plan, c.Regime, c.Imposition);
    Modele(c.Nom);
    fs::remove(Sortie(c.Nom));
    Executer("TRecupCessionsDetail", "2024;31/12/2024");
    const std::string attendu = "ENTETE " + std::string(c.Nom) + "\r\n" + (c.Ligne ? std::string(c.Ligne) + "\r\n" : "");
    EXPECT_EQ(Lire(Sortie(c.Nom)), attendu);
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_P(TDetailCessionsTest, TotauxVersLesValeursExtraComptables) {
  Vendu("A1", "Presse", 6000);
  // A2: 2 000 with 1 200 of former depreciation, 200 this year, sold 1 500: a gain of 900.
  Vendu("A2", "Tour", 1500,
        {{"IM_VAL", 2000.0}, {"IM_ECO_BASE", 2000.0}, {"IM_FIS_BASE", 2000.0}, {"IM_ECO_AMPRA", 1200.0},
         {"IM_FIS_AMPRA", 1200.0}});
  // The 2035 suite: a former value of the form is emptied, the totals written on their codes.
  Type("XYZ", "RN", 'R');
  Modele("2035SUITE2_DET1-1");
  Valeur("S35PV52", 99, "ancien");
  Valeur("S35PV36", 1);
  Valeur("SAUTRE", 5);
  Executer("TRecupCessionsDetail", "2024;31/12/2024");
  TransfererTotauxCessions(Sortie("2035SUITE2_DET1-1"), TDispositionDetail::E);
  EXPECT_EQ(Extra("S35PV"), (std::vector<std::string>{"S35PV31|0|Cf. état 2035 Suite-Détail cadre II", "S35PV33|7500|",
                                                      "S35PV34|3900|", "S35PV35|0|", "S35PV36|12000|", "S35PV37|8400|"}));
  EXPECT_EQ(Extra("SAUTRE"), (std::vector<std::string>{"SAUTRE|5|"}));
  // A commercial dossier in the simplified regime: the four codes of 2033-C.
  Type("BIC", "RS", 'S');
  Modele("2033C_DET1-1");
  Executer("TRecupCessionsDetail", "2024;31/12/2024");
  TransfererTotauxCessions(Sortie("2033C_DET1-1"), TDispositionDetail::A);
  EXPECT_EQ(Extra("SRS"), (std::vector<std::string>{"SRS57805|12000|Cf. état 2033C-Détail III", "SRS58005|8400|",
                                                    "SRS58405|7500|", "SRS58805|0|"}));
  // An agricultural dossier in the simplified regime under income tax: the sale prices on "S39E33".
  Type("AGR", "RS", 'R');
  Modele("2139BIS_DET2-1");
  Executer("TRecupCessionsDetail", "2024;31/12/2024");
  TransfererTotauxCessions(Sortie("2139BIS_DET2-1"), TDispositionDetail::B);
  EXPECT_EQ(Extra("S39E3"), (std::vector<std::string>{"S39E31|0|Cf. état 2139Bis-Détail cadre E", "S39E33|7500|",
                                                      "S39E34|3900|", "S39E35|0|", "S39E36|0|", "S39E37|0|"}));
}

TEST_P(TDetailCessionsTest, EchecsSansToucherAuFichier) {
  Vendu("A1", "Presse", 6000);
  Type("XYZ", "RN", 'R');
  const std::string sortie = Sortie("2035SUITE2_DET1-1");
  fs::create_directories(fs::path(sortie).parent_path());
  std::ofstream(sortie, std::ios::binary) << "ANCIEN\r\nligne saisie\r\n";
  // No template: the error names it, the dossier's file stays.
  try {
    Executer("TRecupCessionsDetail", "2024;31/12/2024");
    ADD_FAILURE();
  } catch (const EAbort&) {
  }
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Le fichier " + Chemin("etats") + "/2024/2035SUITE2_DET1-1.det n'existe pas !");
  EXPECT_EQ(Lire(sortie), "ANCIEN\r\nligne saisie\r\n");
  // A disposal the engine refuses (its kind left out) stops the run after A1's line: nothing of it written.
  Modele("2035SUITE2_DET1-1");
  Actif("A2");
  Poster(*DataModuleBDDImmo().TableCESSIONS(), {{"IM_NUM", "A2"}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0},
                                                {"CE_DATE", VarDate{EncodeDate(2024, 7, 1)}}});
  Messages.clear();
  EXPECT_THROW(Executer("TRecupCessionsDetail", "2024;31/12/2024"), EAbort);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Le type de sortie n'est pas indiqué !"}));
  EXPECT_EQ(Lire(sortie), "ANCIEN\r\nligne saisie\r\n");
  // A vintage that is no year and a missing date are refused; an SCM dossier in the simplified regime: its
  // message, nothing written.
  EXPECT_THROW(Executer("TRecupCessionsDetail", "../24;31/12/2024"), EAbort);
  EXPECT_THROW(Executer("TRecupCessionsDetail", "2024"), EGestion);
  Type("SCM", "RS", 'S');
  Messages.clear();
  Executer("TRecupCessionsDetail", "2024;31/12/2024");
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "Dans le cadre d'un dossier en SCM en RS, il n'y pas de récupération possible !"}));
  EXPECT_EQ(Lire(sortie), "ANCIEN\r\nligne saisie\r\n");
}

TEST_P(TDetailCessionsTest, Tableau2036DUneSCM) {
  Modele("20362_DET1-1");
  // Not an SCM dossier: the warning, nothing written.
  Type("BIC", "RN", 'S');
  Actif("A1", {{"IM_LIB", "Local; bureaux"}, {"IM_ECO_AMPRA", 500.0}});
  Executer("TRecupImmos2036", "2024;x");
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "Pour la récupération des données votre type de dossier doit être de type \"SCM\""}));
  EXPECT_FALSE(fs::exists(Sortie("20362_DET1-1")));
  // A1 with no disposal, A2 sold twice, once after the exercise: no date nor price, not in the total.
  Type("SCM", "RN", 'S');
  Actif("A2", {{"IM_LIB", "Ordinateur"}, {"IM_QTE", 2.0}});
  for (const auto& [date, prix] : {std::pair{EncodeDate(2024, 6, 30), 300.0}, std::pair{EncodeDate(2025, 2, 1), 400.0}})
    Poster(*DataModuleBDDImmo().TableCESSIONS(), {{"IM_NUM", "A2"}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0},
                                                  {"CE_TYPE_CESSION", "V"}, {"CE_VAL_VENT", prix},
                                                  {"CE_DATE", VarDate{date}}});
  Messages.clear();
  Executer("TRecupImmos2036", "2024");
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Lire(Sortie("20362_DET1-1")),
            "ENTETE 20362_DET1-1\r\nLocal bureaux;01/01/2024;10000;500;20;2000;;\r\n"
            "Ordinateur;01/01/2024;10000;;20;1000;30/06/2024;300\r\nOrdinateur;01/01/2024;10000;;20;1000;;\r\n");
  EXPECT_EQ(Extra("36°"), (std::vector<std::string>{"36°0012271|0|Cf. état 2036 - Détail cadre II",
                                                    "36°0012273|30000|", "36°0012274|500|", "36°0012276|4000|",
                                                    "36°0012278|300|"}));
}

TEST_P(TDetailCessionsTest, Tableau2036SansBase) {
  Type("SCM", "RN", 'S');
  Modele("20362_DET1-1");
  Actif("A1", {{"IM_ECO_BASE", 0.0}, {"IM_ECO_MODE", "N"}});
  Valeur("36°0012273", 7);
  Executer("TRecupImmos2036", "2024");
  EXPECT_TRUE(fs::exists(Sortie("20362_DET1-1")));
  EXPECT_EQ(Extra("36°"), (std::vector<std::string>{"36°0012273|7|"}));
}

TEST(DetailCessions, MillesimePropose) {
  EXPECT_EQ(MillesimePropose(EncodeDate(2023, 12, 31)), "2024");
  EXPECT_EQ(MillesimePropose(EncodeDate(2024, 6, 30)), "2024");
  EXPECT_EQ(MillesimePropose(EncodeDate(2024, 12, 30)), "2024");
}

KEL_INSTANCIER_MAGASINS(TDetailCessionsTest);

}  // namespace
}  // namespace kel
