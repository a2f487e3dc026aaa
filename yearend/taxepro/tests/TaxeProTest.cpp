// The business and land tax tool: the part of the exercise and the grid's columns, then on each store the
// settings of both modes, the deletion of an establishment, and the entries "ORI_RTXP" and "ORI_RTXF".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "data/U_KELQuery.h"
#include <map>
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/taxepro/TaxePro.h"

namespace kel {
namespace {

TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency Mt(double V) { return Currency::DepuisDouble(V); }

TEST(ColonnesTP, PartDeLExerciceEtCote) {
  struct TCas {
    double MtN;
    int Prorata;
    double DejPay, Part, APayer, ConstAva;
  };
  for (const TCas& c : {TCas{1200, 12, 900, 1200, 300, 0}, {1200, 12, 1500, 1200, 0, 300},
                        // Rounded to 2 decimals before what was paid is subtracted.
                        {1000, 7, 0, 583.33, 583.33, 0}, {1000, 7, 583.33, 583.33, 0, 0}, {1000, 7, 583.335, 583.33, 0, 0.005},
                        {1000, 0, 0, 0, 0, 0}, {1.01, 6, 0, 0.51, 0.51, 0}}) {
    TEtablissementTP e;
    e.MtN = Mt(c.MtN);
    e.Prorata = c.Prorata;
    e.DejPayN = Mt(c.DejPay);
    EXPECT_EQ(PartExerciceTP(e.MtN, e.Prorata), Mt(c.Part)) << c.MtN << " " << c.Prorata;
    const TColonnesTP col = ColonnesTP(e);
    EXPECT_EQ(col.APayer, Mt(c.APayer)) << c.MtN << " " << c.DejPay;
    EXPECT_EQ(col.ConstAva, Mt(c.ConstAva)) << c.MtN << " " << c.DejPay;
  }
  TEtablissementTP e;
  e.MtN_1 = Mt(1000);
  e.Acompte = Mt(400);
  e.DejPayN_1 = Mt(600);
  EXPECT_EQ(SoldeN_1TP(e), Currency());
  e.DejPayN_1 = Mt(700);
  EXPECT_EQ(SoldeN_1TP(e), Mt(-100));
}

// The print's figures keep the four decimals the entry rounds away; the N-1 split; the range check.
TEST(ColonnesTP, MontantsAffichesEtPlage) {
  TEtablissementTP e;
  e.MtN = Mt(1000);
  e.Prorata = 7;
  e.DejPayN = Mt(583.33);
  e.MtN_1 = Mt(500);
  e.DejPayN_1 = Mt(800);
  TMontantsTP m = MontantsAffichesTP(e);
  EXPECT_EQ(m.PartExercice, Currency::DepuisBrut(5833333));
  EXPECT_EQ(m.APayerN, Currency::DepuisBrut(33));
  EXPECT_EQ(m.ConstAvaN, Currency());
  EXPECT_EQ(m.APayerN_1, Currency());
  EXPECT_EQ(m.ConstAvaN_1, Mt(300));
  e.DejPayN = Currency::DepuisBrut(5833333);
  m = MontantsAffichesTP(e);
  EXPECT_EQ(m.APayerN, Currency());
  EXPECT_EQ(m.ConstAvaN, Currency());
  EXPECT_EQ(VerifierPlageTP("B", "A"), "L'établissement début est supérieur à l'établissement fin !");
  EXPECT_EQ(VerifierPlageTP("#DOS", "ZZ"), "");
  EXPECT_EQ(VerifierPlageTP("A", "A"), "");
}

class TaxePro : public TDossierOuvertMagasinTest {
protected:
  TaxePro() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Avant = DataModuleBDDCommun().EnregDossier();
    for (const char* t : {"TAXE_PRO", "TP_PARAM", "TF_PARAM", "ORI_ANA_CPT_CHG", "TP_BDX"}) Rev(Format("DELETE FROM %s", t));
    for (const char* t : {"TP_PARAM", "TF_PARAM"}) KELBdd::ExecuterSQL("DB_C_REVISION", Format("DELETE FROM %s", t));
    Compta("DELETE FROM JOURNAL WHERE JNL_CODE IN (\"OD\", \"AC\")");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"63510000", "63512000", "63520000", "44860000", "48600000", "44861000", "48610000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Exercice(D(1, 1, 2024), D(31, 12, 2024), D(31, 12, 2024), "OD");
  }
  void TearDown() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier() = Avant;
  }
  static void Exercice(TDateTime Debut, TDateTime Fin, TDateTime Rev, const std::string& Journal) {
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = Debut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = Fin;
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    if (Rev == 0) t.FieldByName("PAR_REV_DATE").Clear();
    else t.FieldByName("PAR_REV_DATE").SetAsDateTime(Rev);
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    t.Post();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Etab(const std::string& Code, const std::string& Type, const std::string& Compte, int Prorata, double MtN, double DejN,
                   double MtN1 = 0, double Acompte = 0, double DejN1 = 0) {
    Rev(Format("INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS, TP_CPT_CHG, TP_PRORATA, TP_MT_N, TP_DEJ_PAY_N, TP_MT_N_1, "
               "TP_ACOMPTE, TP_DEJ_PAY_N_1) VALUES (\"%s\", \"%s\", \"Etab %s\", \"%s\", %d, %s, %s, %s, %s, %s)",
               Code.c_str(), Type.c_str(), Code.c_str(), Compte.c_str(), Prorata, KELValSQL::Double(MtN).c_str(),
               KELValSQL::Double(DejN).c_str(), KELValSQL::Double(MtN1).c_str(), KELValSQL::Double(Acompte).c_str(),
               KELValSQL::Double(DejN1).c_str()));
  }
  static std::vector<std::string> Lignes(const std::string& Ref) {
    return LignesRequete("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                         "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"" + Ref + "\" ORDER BY LE_CODE");
  }
  TEnregDossier Avant;
};

// The dossier's value first, else the firm's: for the land tax the firm row of the dossier's chart; the roots one
// a line, the first padded as default charge account.
TEST_P(TaxePro, Parametres) {
  if (!Ouvert()) GTEST_SKIP();
  const TModeTaxePro& tp = ModeTaxePro(coTaxePro);
  const TModeTaxePro& tf = ModeTaxePro(coTaxeFonciere);
  EXPECT_EQ(ParametresTP(tp).CompteChargeDefaut(), "");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TP_PARAM (TPP_CHG_PAY, TPP_CHG_AVA, TPP_RAC_CHG) VALUES (\"4486\", \"486\", \"6351\")");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TF_PARAM (TFP_CHG_PAY, TFP_RAC_CHG, TFP_UTIL_NPC) VALUES (\"4400\", \"9999\", TRUE)");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TF_PARAM (TFP_CHG_PAY, TFP_RAC_CHG, TFP_UTIL_NPC) VALUES (\"44861\", \"6352\", FALSE)");
  TParametresTP p = ParametresTP(tp);
  EXPECT_EQ(p.ChargesAPayer, "44860000");
  EXPECT_EQ(p.ChargesAvance, "48600000");
  EXPECT_EQ(p.CompteChargeDefaut(), "63510000");
  p = ParametresTP(tf);
  EXPECT_EQ(p.ChargesAPayer, "44861000");
  EXPECT_EQ(p.ListeRacines(), "6352");

  // The dossier's row wins; a memo of several lines, longer than the old 13 characters, with its trailing NUL.
  Rev(std::string("INSERT INTO TP_PARAM (TPP_CHG_PAY, TPP_RAC_CHG) VALUES (\"44861\", \"63512\r\n 6352 \r\n\r\n6353\r\n6354") + "\")");
  p = ParametresTP(tp);
  EXPECT_EQ(p.ChargesAPayer, "44861000");
  EXPECT_EQ(p.ChargesAvance, "48600000");
  EXPECT_EQ(p.ListeRacines(), "63512;6352;6353;6354");
  EXPECT_EQ(p.CompteChargeDefaut(), "63512000");
  EXPECT_THROW(ModeTaxePro(coTVVI), EGestion);
}

// Deleting an establishment takes its analysis rows of the mode's reference only; the same code of the other tax
// and an unknown code are left.
TEST_P(TaxePro, SuppressionEtablissement) {
  if (!Ouvert()) GTEST_SKIP();
  Etab("A1", "P", "", 12, 100, 0);
  Etab("A1", "F", "", 12, 100, 0);
  Etab("B'2", "P", "", 12, 100, 0);
  for (const auto& [ref, code, le] : std::vector<std::tuple<std::string, std::string, int>>{
           {"ORI_RTXP", "A1", 1}, {"ORI_RTXP", "B'2", 2}, {"ORI_RTXF", "A1", 3}})
    Rev(Format("INSERT INTO ORI_ANA_CPT_CHG (ORC_CODE_ORI, ORC_LE_CODE, ORC_AUTRE_INFO) VALUES (\"%s\", %d, %s)", ref.c_str(), le,
               KELValSQLJet::Instance().Texte(code).c_str()));
  const TModeTaxePro& tp = ModeTaxePro(coTaxePro);
  EXPECT_FALSE(SupprimerEtablissementTP(tp, "ZZ"));
  EXPECT_TRUE(SupprimerEtablissementTP(tp, "A1"));
  EXPECT_TRUE(SupprimerEtablissementTP(tp, "B'2"));
  EXPECT_EQ(LignesRequete("SELECT TP_ETA_CODE, TP_TYPE FROM TAXE_PRO", "DB_D_REVISION"), std::vector<std::string>{"A1|F"});
  EXPECT_EQ(LignesRequete("SELECT ORC_CODE_ORI, ORC_AUTRE_INFO FROM ORI_ANA_CPT_CHG", "DB_D_REVISION"),
            std::vector<std::string>{"ORI_RTXF|A1"});
}

// A new establishment: empty code refused, its code as name, the same code once per tax; the payroll recovery
// replacing a business tax row's name only, adding the code known only as land tax, and "Ecraser" deleting the
// business tax rows only.
TEST_P(TaxePro, EtablissementsEtRecuperationPaie) {
  if (!Ouvert()) GTEST_SKIP();
  const TModeTaxePro& tp = ModeTaxePro(coTaxePro);
  const TModeTaxePro& tf = ModeTaxePro(coTaxeFonciere);
  EXPECT_EQ(AjouterEtablissementTP(tp, "  ", "Nom"), "Veuillez renseigner un code dossier !");
  EXPECT_EQ(AjouterEtablissementTP(tp, "ab", ""), "");
  EXPECT_EQ(AjouterEtablissementTP(tp, "AB", "Autre"), "Le code établissement existe déjà !");
  EXPECT_EQ(AjouterEtablissementTP(tf, "AB", "Foncier"), "");
  EXPECT_EQ(AjouterEtablissementTP(tf, "C'D", "L'usine"), "");
  // Cut at 4 and 30 characters, an accented letter kept whole.
  EXPECT_EQ(AjouterEtablissementTP(tf, "EFGHI", "Société générale des entrepôts réunis"), "");
  EXPECT_EQ(LignesRequete("SELECT TP_ETA_CODE, TP_TYPE, TP_ETA_RS FROM TAXE_PRO ORDER BY TP_TYPE, TP_ETA_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"AB|F|Foncier", "C'D|F|L'usine", "EFGH|F|Société générale des entrepôts", "AB|P|AB"}));

  Rev("UPDATE TAXE_PRO SET TP_MT_N = 1200 WHERE TP_TYPE = 'P'");
  EXPECT_EQ(RecupererEtablissementsPaieTP({{"AB", "Siège"}, {"C'D", "Usine"}}, false), 2);
  EXPECT_EQ(LignesRequete("SELECT TP_ETA_CODE, TP_TYPE, TP_ETA_RS, TP_MT_N FROM TAXE_PRO ORDER BY TP_TYPE, TP_ETA_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"AB|F|Foncier|", "C'D|F|L'usine|", "EFGH|F|Société générale des entrepôts|", "AB|P|Siège|1200", "C'D|P|Usine|"}));
  EXPECT_EQ(RecupererEtablissementsPaieTP({{"ZZ", "Nouveau"}}, true), 1);
  EXPECT_EQ(LignesRequete("SELECT TP_ETA_CODE, TP_TYPE FROM TAXE_PRO ORDER BY TP_TYPE, TP_ETA_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"AB|F", "C'D|F", "EFGH|F", "ZZ|P"}));

  // The print's range: its ends included, the mode's rows only, "#DOS" first.
  AjouterEtablissementTP(tf, "#DOS", "");
  std::vector<std::string> plage;
  for (const TEtablissementTP& e : EtablissementsPlageTP(tf, "#DOS", "C'D")) plage.push_back(e.Code);
  EXPECT_EQ(plage, (std::vector<std::string>{"#DOS", "AB", "C'D"}));
  EXPECT_TRUE(EtablissementsPlageTP(tp, "A", "Y").empty());

  // Blank payroll dossier: the open one.
  EXPECT_EQ(DossierPaieTP(), CodeDossierEnCours());
  Rev("INSERT INTO TP_PARAM (TPP_DOS_PAIE) VALUES ('   ')");
  EXPECT_EQ(DossierPaieTP(), CodeDossierEnCours());
  Rev("UPDATE TP_PARAM SET TPP_DOS_PAIE = ' paie2 '");
  EXPECT_EQ(DossierPaieTP(), "PAIE2");
}

// The business tax entry of both years: to pay on the default root, prepaid on the establishment's own account, a
// part equal to what was paid and an N-1 balance of 0 giving nothing, a rounded prorata; the land tax rows apart.
TEST_P(TaxePro, EcritureTaxePro) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO TP_PARAM (TPP_CHG_PAY, TPP_CHG_AVA, TPP_RAC_CHG) VALUES (\"4486\", \"486\", \"6351\")");
  Etab("A", "P", "", 12, 1200, 900, 1000, 400, 600);
  Etab("B", "P", "63512000", 12, 1200, 1500, 500, 0, 200);
  Etab("C", "P", "", 7, 1000, 0);
  Etab("D", "P", "", 12, 600, 600, 300, 0, 400);
  Etab("A", "F", "", 12, 5000, 0);
  const TModeTaxePro& tp = ModeTaxePro(coTaxePro);
  for (int passe = 0; passe < 2; ++passe) {
    TGenererEcritureAssistant gen;
    PreparerEcritureTP(gen, tp, true, true);
    EXPECT_TRUE(gen.GenererAutoOuMessage(true, false, "")->Generee) << passe;
  }
  EXPECT_EQ(Lignes("ORI_RTXP"), (std::vector<std::string>{
                                    "63510000|300|0|Taxe pro. 2024 A à payer", "44860000|0|300|Taxe pro. 2024 A à payer",
                                    "48600000|300|0|TP const. d'avance 2024 B à payer", "63512000|0|300|TP const. d'avance 2024 B à payer",
                                    "63512000|300|0|Taxe pro. 2023 B à payer", "44860000|0|300|Taxe pro. 2023 B à payer",
                                    "63510000|583,33|0|Taxe pro. 2024 C à payer", "44860000|0|583,33|Taxe pro. 2024 C à payer",
                                    "48600000|100|0|TP const. d'avance 2023 D à payer", "63510000|0|100|TP const. d'avance 2023 D à payer"}));
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT FROM ECRITURE WHERE ECR_REF = \"ORI_RTXP\"", "DB_D_COMPTA"), std::vector<std::string>{"True"});
  EXPECT_TRUE(Lignes("ORI_RTXF").empty());
}

// The mass generation of the land tax: the checks first, then the "F" rows only with annexes of the land tax;
// with the revision before the exercise's last year, the analysis has no N column and the N part is not booked.
TEST_P(TaxePro, GenerationAutomatiqueTaxeFonciere) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO TF_PARAM (TFP_CHG_PAY, TFP_CHG_AVA, TFP_RAC_CHG) VALUES (\"44861\", \"48610\", \"6352\")");
  Etab("A", "F", "", 12, 1200, 900, 800, 0, 500);
  Etab("A", "P", "", 12, 9000, 0);

  Exercice(D(1, 1, 2024), D(31, 12, 2024), 0, "OD");
  ASSERT_EQ(DateRevision(), 0);
  std::unique_ptr<TORIGenRetour> r = GenererEcritureTFAuto(false);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !"});
  Exercice(D(1, 1, 2024), D(31, 12, 2024), D(31, 12, 2024), "");
  r = GenererEcritureTFAuto(false);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !"});

  // A journal of another nature than the reversing one: refused with the generator's reason, nothing booked.
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 2)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  Exercice(D(1, 1, 2024), D(31, 12, 2024), D(31, 12, 2024), "AC");
  r = GenererEcritureTFAuto(false);
  EXPECT_FALSE(r->Generee);
  ASSERT_EQ(r->ListMsgGen->size(), 1u);
  EXPECT_NE(r->ListMsgGen->front().find("doit être : \"Op. diverses (Situ/Inv)\""), std::string::npos) << r->ListMsgGen->front();
  EXPECT_TRUE(Lignes("ORI_RTXF").empty());

  Exercice(D(1, 1, 2024), D(31, 12, 2024), D(31, 12, 2024), "OD");
  EXPECT_TRUE(GenererEcritureTFAuto(false)->Generee);
  EXPECT_EQ(Lignes("ORI_RTXF"), (std::vector<std::string>{"63520000|300|0|Taxe Fon. 2024 A à payer", "44861000|0|300|Taxe Fon. 2024 A à payer",
                                                         "63520000|300|0|Taxe Fon. 2023 A à payer", "44861000|0|300|Taxe Fon. 2023 A à payer"}));
  EXPECT_TRUE(Lignes("ORI_RTXP").empty());
  EXPECT_EQ(LignesRequete(Format("SELECT CPT_CODE, CODE_ORI FROM CENTRAL_ANNEXE_ORI WHERE ECR_REF = \"ORI_RTXF\""), "DB_D_REVISION"),
            (std::vector<std::string>{Format("44861000|%d", static_cast<int>(coTaxeFonciere)), Format("44861000|%d", static_cast<int>(coTaxeFonciere))}));

  // The next dossier state starts without the entry of the calendar exercise.
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE IN (SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RTXF\")");
  Compta("DELETE FROM ECRITURE WHERE ECR_REF = \"ORI_RTXF\"");
  Exercice(D(1, 7, 2023), D(30, 6, 2024), D(31, 12, 2023), "OD");
  EXPECT_FALSE(PartNAutoriseeTP(ModeTaxePro(coTaxeFonciere)));
  EXPECT_TRUE(GenererEcritureTFAuto(false)->Generee);
  EXPECT_EQ(Lignes("ORI_RTXF"), (std::vector<std::string>{"63520000|300|0|Taxe Fon. 2022 A à payer", "44861000|0|300|Taxe Fon. 2022 A à payer"}));
}

// The amounts of form 1003 from the fixed-asset register: a leased 2182 asset of column 2 in PL_EQPT5, its relief
// after 23/10/2008 at half its value in VL_DGVT_PER; an owned asset of column 1 bought in 2007 with a revision in
// 2009 at 0.16 of its value in VL_DGVT2; a disposed asset, a 2185 one, one not flagged and one of 30 years
// nowhere; an asset in francs converted. The keys written only where their row exists; the texts of the forms.
class Cerfa1003TP : public TDossierOuvertMagasinTest {
protected:
  Cerfa1003TP() : TDossierOuvertMagasinTest({aCompta, aORI, aImmo}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Avant = DataModuleBDDCommun().EnregDossier();
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TP_BDX");
    for (const char* t : {"CESSION", "IMMOBILISATIONS"}) KELBdd::ExecuterSQL("DB_D_IMMO", Format("DELETE FROM %s", t));
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = D(1, 1, 2009);
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = D(31, 12, 2009);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2009));
    t.Post();
  }
  void TearDown() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier() = Avant;
  }
  static void Immo(const char* Num, const char* Compte, const char* Colonne, double Valeur, int Origine, TDateTime Date, bool Degrev,
                   bool CodeTP = true, double Duree = 5, const char* Monnaie = "E") {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_IMMO",
        "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_NPCI, IM_COL_TP_1003, IM_VAL_OR, IM_INTIT_ORIG_INT, IM_ECO_DUR, IM_MONNAIE, IM_DATE, "
        "IM_DEGREV_INVEST, IM_CODETP, IM_QTE) VALUES (:NUM, :CPT, :COL, :VAL, :ORI, :DUR, :MON, :DAT, :DEG, :TP, 1)",
        false);
    q->ParamByName("NUM").SetAsString(Num);
    q->ParamByName("CPT").SetAsString(Compte);
    q->ParamByName("COL").SetAsString(Colonne);
    q->ParamByName("VAL").SetAsFloat(Valeur);
    q->ParamByName("ORI").SetAsInteger(Origine);
    q->ParamByName("DUR").SetAsFloat(Duree);
    q->ParamByName("MON").SetAsString(Monnaie);
    q->ParamByName("DAT").SetAsDateTime(Date);
    q->ParamByName("DEG").SetAsBoolean(Degrev);
    q->ParamByName("TP").SetAsBoolean(CodeTP);
    q->ExecSQL();
  }
  TEnregDossier Avant;
};

TEST_P(Cerfa1003TP, MontantsDuRegistreDesImmobilisations) {
  if (!Ouvert()) GTEST_SKIP();
  Immo("000001", "21820000", "2", 1000, 7, D(1, 12, 2008), true);
  Immo("000002", "21540000", "1", 2000, 1, D(15, 3, 2007), true);
  Immo("000003", "21810000", "1", 500, 1, D(1, 2, 2009), false);
  {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_IMMO", "INSERT INTO CESSION (IM_NUM, CE_DATE, CE_DEJ_CED) VALUES ('000003', :DAT, 1)", false);
    c->ParamByName("DAT").SetAsDateTime(D(1, 6, 2009));
    c->ExecSQL();
  }
  Immo("000004", "21850000", "1", 700, 1, D(1, 2, 2009), false);
  Immo("000005", "21830000", "3", 800, 1, D(1, 2, 2009), false, false);
  Immo("000006", "21860000", "1", 900, 1, D(1, 2, 2009), false, true, 30);
  Immo("000007", "21860000", "1", 100, 1, D(2, 1, 2010), false);
  Immo("000008", "21860000", "3", 6559.57, 1, D(1, 2, 2001), false, true, 5, "F");
  DataModuleBDDImmo().TableCESSIONS()->Refresh();
  std::map<std::string, Currency> m;
  for (const auto& [cle, valeur] : Montants1003TP()) m[cle] = valeur;
  EXPECT_EQ(m.size(), 34u);
  EXPECT_EQ(m["PL_EQPT5"], Mt(1000));
  EXPECT_EQ(m["VL_DGVT_PER"], Mt(500));
  EXPECT_EQ(m["PR_GB3"], Mt(2000));
  EXPECT_EQ(m["VL_DGVT2"], Mt(320));
  EXPECT_EQ(m["PR_USINES7"], Mt(1000));
  Currency autres;
  for (const auto& [cle, valeur] : m)
    if (cle != "PL_EQPT5" && cle != "VL_DGVT_PER" && cle != "PR_GB3" && cle != "VL_DGVT2" && cle != "PR_USINES7") autres += valeur;
  EXPECT_EQ(autres, Currency());

  // Keys written only where their row exists.
  CreerClesTP(ClesRubriquesTP({"TP_VALEUR;PL_EQPT5", "TP_TEXTE;NB_COM", "TP_TEXTE;DATE", "TP_TEXTE;DPT", "SANSCLE", "TP_VALEUR;PL_EQPT5"}));
  EXPECT_EQ(LignesRequete("SELECT TP_CODE FROM TP_BDX ORDER BY TP_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"DATE", "DPT", "NB_COM", "PL_EQPT5"}));
  for (const auto& [cle, valeur] : m) EcrireValeurTP(cle, valeur);
  EXPECT_EQ(LignesRequete("SELECT TP_CODE, TP_VALEUR FROM TP_BDX WHERE TP_VALEUR IS NOT NULL", "DB_D_REVISION"),
            std::vector<std::string>{"PL_EQPT5|1000"});
}

KEL_INSTANCIER_MAGASINS(TaxePro);
KEL_INSTANCIER_MAGASINS(Cerfa1003TP);

}  // namespace
}  // namespace kel
