// The stocks assistant on each store (exercise 2024, revision date 31/12/2024 unless a case moves it past the
// exercise end): the amounts read from the balance and kept in step with the settings, the assistant's state row
// and the carry of N's detail into N+1, the account settings and their checks, the stock and depreciation
// entries replaced by a second run, the detail lines of an account and their save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ParametresDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/stocks/DetailStocks.h"
#include "yearend/stocks/EcrituresStocks.h"
#include "yearend/stocks/EditionsStocks.h"
#include "yearend/stocks/ParamStocks.h"
#include "yearend/stocks/Stocks.h"

namespace kel {
namespace {

Currency Mt(double V) { return Currency::DepuisDouble(V); }

class Stocks : public TDossierOuvertMagasinTest {
protected:
  Stocks() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"STOCK_PARAM", "STOCK_SAISIE", "STOCK_DETAIL", "STOCK_CONFIG"}) Rev(std::string("DELETE FROM ") + t);
    DateRev(EncodeDate(2024, 12, 31));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"31000000", "37000000", "39100000", "60310000", "60370000", "68173100", "78173100", "60100000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void DateRev(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> LignesRev(const std::string& Requete) { return LignesRequete(Requete, "DB_D_REVISION"); }
  static void Param(const char* Stock, const char* Var, const char* Prov) {
    Rev(Format("INSERT INTO STOCK_PARAM (CPT_CODE, STO_VAR, STO_PROV, STO_DOT, STO_REP, STO_TYPE_PROV) VALUES (\"%s\", \"%s\", \"%s\", "
               "\"68173100\", \"78173100\", \"A\")",
               Stock, Var, Prov));
  }
  static void Balance(const char* Compte, double Deb, double Cre) {
    Compta(Format("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", %s, %s)", Compte, KELValSQL::Double(Deb).c_str(),
                  KELValSQL::Double(Cre).c_str()));
  }
  static void Saisie(const char* Compte, double N, double NM1) {
    Rev(Format("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, MT_NM1, MT_NP1, SS_DETAIL_N, SS_DETAIL_NP1) VALUES (\"%s\", %s, %s, 0, FALSE, FALSE)",
               Compte, KELValSQL::Double(N).c_str(), KELValSQL::Double(NM1).c_str()));
  }
  static void Detail(const char* Compte, bool NP1, const char* Lib, double MtStock, double Qte1Rest = 0) {
    Rev(Format("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, SD_LIB, SD_MT, SD_MT_STOCK, SD_QTE1_RESTANTE, SD_DATE, SD_NP1) VALUES (\"%s\", 0, "
               "\"%s\", 1, %s, %s, DATESERIAL(2024, 6, 1), %s)",
               Compte, Lib, KELValSQL::Double(MtStock).c_str(), KELValSQL::Double(Qte1Rest).c_str(), NP1 ? "TRUE" : "FALSE"));
  }
  // The lines of the entry of the reference as "account|debit|credit|label".
  static std::vector<std::string> LignesReference(const char* Reference) {
    return LignesRequete(Format("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                                "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"%s\" ORDER BY LE_CODE",
                                Reference));
  }
  static int32_t NbEcritures(const char* Reference) {
    return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"%s\"", Reference));
  }
  static void Generer(TTypeEcrStocks Type = tEcrStocksProv) {
    TGenererEcritureAssistant gen;
    const TPreparationStocks p = PreparerEcrituresStocks(gen, Type, true, true);
    ASSERT_TRUE(p.AConstruire());
    gen.GenerationAuto = true;
    ASSERT_NE(gen.GenererSansPrevisualisation(false), nullptr);
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

// Stock accounts read debit − credit, depreciation accounts credit − debit; two stock accounts on one depreciation
// account give one row; a row the settings no longer name goes with its detail lines; a typed percentage base.
TEST_P(Stocks, MontantsEtSynchronisation) {
  if (!Ouvert()) GTEST_SKIP();
  Param("31000000", "60310000", "39100000");
  Param("37000000", "60370000", "39100000");
  Balance("31000000", 1500.255, 200);
  Balance("39100000", 100, 400);
  EXPECT_EQ(RecupBalance("31000000", tBalN, 1), Mt(1300.255));
  EXPECT_EQ(RecupBalance("39100000", tBalN, -1), Mt(300));
  EXPECT_EQ(RecupBalance("60100000", tBalN, 1), Currency());
  RecupererMontantsOrigine(false);
  RecupererMontantsOrigine(true);
  EXPECT_EQ(LignesRev("SELECT CPT_CODE, MT_N FROM STOCK_SAISIE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"31000000|1300,255", "37000000|0", "39100000|300"}));

  // An amount made of detail lines is kept by a reload; the others are read again.
  Rev("UPDATE STOCK_SAISIE SET MT_N = 55, SS_DETAIL_N = TRUE WHERE CPT_CODE = \"31000000\"");
  Rev("UPDATE STOCK_SAISIE SET MT_N = 55 WHERE CPT_CODE = \"39100000\"");
  RecupererMontantsOrigine(false);
  RecupererMontantsOrigine(true);
  EXPECT_EQ(LignesRev("SELECT CPT_CODE, MT_N FROM STOCK_SAISIE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"31000000|55", "37000000|0", "39100000|300"}));

  Detail("37000000", false, "Vis", 10);
  Rev("DELETE FROM STOCK_PARAM WHERE CPT_CODE = \"37000000\"");
  Param("32000000", "60310000", "39200000");
  SynchroniserParametrage();
  EXPECT_EQ(LignesRev("SELECT CPT_CODE FROM STOCK_SAISIE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"31000000", "32000000", "39100000", "39200000"}));
  EXPECT_TRUE(LignesRev("SELECT SD_LIB FROM STOCK_DETAIL").empty());

  for (const auto& [courant, precedent, pct] : {std::tuple{150.0, 100.0, 50.0}, {50.0, 0.0, 0.0}, {0.0, 300.0, -100.0}, {1.0, 3.0, -66.6667}})
    EXPECT_DOUBLE_EQ(PourcentageVariationStock(Mt(courant), Mt(precedent)), pct) << courant << "/" << precedent;
  EXPECT_EQ(LibelleCompteStock("31000000"), "Compte 31000000");
  EXPECT_EQ(LibelleCompteStock("35000000"), "Compte n° 35000000");
}

// A new revision date clears the recovery dates of its own side; the first opening on N+1 carries N's detail once.
TEST_P(Stocks, EtatEtReportDuDetail) {
  if (!Ouvert()) GTEST_SKIP();
  Saisie("31000000", 10, 0);
  Rev("UPDATE STOCK_SAISIE SET SS_DATE_RECUP_N = DATESERIAL(2024, 3, 1), SS_DATE_RECUP_NP1 = DATESERIAL(2025, 2, 1)");
  Detail("31000000", false, "Vis", 37.5, 3);
  SynchroniserConfigStocks();
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM STOCK_CONFIG"), std::vector<std::string>{"1"});
  DateRev(EncodeDate(2024, 11, 30));
  SynchroniserConfigStocks();
  EXPECT_EQ(LignesRev("SELECT SS_DATE_RECUP_N IS NULL, SS_DATE_RECUP_NP1 IS NULL FROM STOCK_SAISIE"), std::vector<std::string>{"1|0"});

  DateRev(EncodeDate(2025, 3, 31));
  SynchroniserConfigStocks();
  SynchroniserConfigStocks();
  EXPECT_EQ(LignesRev("SELECT SD_LIB, SD_MT, SD_QTE1, LE_CODE FROM STOCK_DETAIL WHERE SD_NP1 = TRUE"), std::vector<std::string>{"Vis|37,5|3|0"});
  EXPECT_EQ(LignesRev("SELECT SS_DATE_RECUP_NP1 IS NULL FROM STOCK_SAISIE"), std::vector<std::string>{"1"});
  EXPECT_TRUE(PeriodeStocks().NP1);
  EXPECT_EQ(PeriodeStocks().ColonneEnCours(), "MT_NP1");
  EXPECT_EQ(PeriodeStocks().ColonnePrecedente(), "MT_N");
}

TEST_P(Stocks, ComptesDerivesEtControles) {
  if (!Ouvert()) GTEST_SKIP();
  for (const auto& [prefixe, stock, attendu] : {std::tuple{"603", "31000000", "60310000"}, {"39", "31000000", "39100000"},
                                                 {"68173", "31000000", "68173100"}, {"78173", "31000000", "78173100"},
                                                 {"603", "30000000", "60300000"}, {"68173", "31234560", "68173123"}})
    EXPECT_EQ(ConstruireCompteAssocie(prefixe, stock, 8), attendu) << prefixe << stock;

  TModifsParamStock modifs;
  EXPECT_FALSE(RecupererComptesStock(modifs));
  EXPECT_TRUE(modifs.Stock && modifs.Provision);
  EXPECT_EQ(LignesRev("SELECT CPT_CODE, STO_VAR, STO_PROV, STO_DOT, STO_REP, STO_TYPE_PROV FROM STOCK_PARAM ORDER BY CPT_CODE"),
            (std::vector<std::string>{"31000000|60310000|39100000|68173100|78173100|A", "37000000|60370000|39700000|68173700|78173700|A"}));

  struct TCas {
    TParamStock P;
    const char* Message;
    const char* Colonne;
  };
  const TParamStock bon{"32", "603", "392", "68173", "78173", "", "A"};
  const auto avec = [&bon](auto Modifier) {
    TParamStock p = bon;
    Modifier(p);
    return p;
  };
  for (const TCas& c : std::vector<TCas>{
           {avec([](TParamStock& p) { p.Compte = "31"; }), "Ce compte de stock est déja utilisé!", "Stocks"},
           {avec([](TParamStock& p) { p.Compte = "391"; }), "Le compte de stock doit être de type 3...", "Stocks"},
           {avec([](TParamStock& p) { p.Compte = "320000001"; }), "La longueur du compte de stock ne doit pas être supérieure à 8 ...", "Stocks"},
           {avec([](TParamStock& p) { p.Variation = "601"; }), "Le compte de variation doit être de type 603... ou 713...", "Variation"},
           {avec([](TParamStock& p) { p.Provision = "49"; }), "Le compte de provision doit être de type 39...", "Dépréciation"},
           {avec([](TParamStock& p) { p.Dotation = "6817"; }), "Le compte de dotation doit être de type 68173...", "Dotation"},
           {avec([](TParamStock& p) { p.Reprise = "781730001"; }), "La longueur du compte de reprise ne doit pas être supérieure à 8 ...", "Reprise"},
           {avec([](TParamStock& p) { p.TypeProv = "C"; }), "Vous devez renseigner une méthode de calcul de provision correcte", ""},
           {avec([](TParamStock& p) { p.Variation = "7135"; }), "", ""}}) {
    TParamStock p = c.P;
    const TRefusParamStock r = ControlerParamStock(p, "");
    EXPECT_EQ(r.Message, c.Message) << c.P.Compte;
    EXPECT_EQ(r.Colonne, c.Colonne) << c.P.Compte;
  }

  // Deleting one of two stock accounts sharing a depreciation account keeps that account's row.
  TModifsParamStock m;
  ASSERT_FALSE(EnregistrerParamStock(TParamStock{"32", "603", "391", "68173", "78173", "", "A"}, "", "", m));
  Saisie("31000000", 1, 0);
  Saisie("32000000", 1, 0);
  Saisie("39100000", 1, 0);
  SupprimerParamStock("32000000");
  EXPECT_EQ(LignesRev("SELECT CPT_CODE FROM STOCK_SAISIE ORDER BY CPT_CODE"), (std::vector<std::string>{"31000000", "39100000"}));
  SupprimerParamStock("31000000");
  EXPECT_TRUE(LignesRev("SELECT CPT_CODE FROM STOCK_SAISIE").empty());
}

// A negative stock credits its account; a depreciation that fell is written back (and S6R), one that rose is an
// allowance; a second run leaves one entry per reference; a validated stock entry still lets the depreciation go.
TEST_P(Stocks, Ecritures) {
  if (!Ouvert()) GTEST_SKIP();
  Param("31000000", "60310000", "39100000");
  Param("37000000", "60370000", "39700000");
  Saisie("31000000", 800, 0);
  Saisie("37000000", -120, 0);
  Saisie("39100000", 400, 1000);
  Saisie("39700000", 1000, 400);
  Generer();
  EXPECT_EQ(LignesReference(ReferenceEcrStocks),
            (std::vector<std::string>{"31000000|800|0|Stocks", "60310000|0|800|Stocks", "37000000|0|120|Stocks", "60370000|120|0|Stocks"}));
  EXPECT_EQ(LignesReference(ReferenceEcrProv),
            (std::vector<std::string>{"78173100|0|600|Dépréciation (Reprise)", "39100000|600|0|Dépréciation",
                                      "68173100|600|0|Dépréciation (Dotation)", "39700000|0|600|Dépréciation"}));
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_V0 <> 0"), std::vector<std::string>{"S6R|600"});
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT FROM ECRITURE WHERE ECR_REF = \"ORI_RSTK_STOCKS\""), std::vector<std::string>{"True"});

  Rev("UPDATE STOCK_SAISIE SET MT_N = 900 WHERE CPT_CODE = \"31000000\"");
  Generer();
  EXPECT_EQ(NbEcritures(ReferenceEcrStocks), 1);
  EXPECT_EQ(NbEcritures(ReferenceEcrProv), 1);
  EXPECT_EQ(LignesReference(ReferenceEcrStocks).at(0), "31000000|900|0|Stocks");
  // No write-back any more: the earlier "S6R" does not stay behind.
  Rev("UPDATE STOCK_SAISIE SET MT_N = 1000 WHERE CPT_CODE = \"39100000\"");
  Generer();
  EXPECT_TRUE(LignesRequete("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_V0 <> 0").empty());
  Rev("UPDATE STOCK_SAISIE SET MT_N = 400 WHERE CPT_CODE = \"39100000\"");
  Generer();

  // The stock entry validated: the depreciation entry alone is built, and the message says why.
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2025, 1, 15) WHERE ECR_REF = \"ORI_RSTK_STOCKS\"");
  Rev("UPDATE STOCK_SAISIE SET MT_N = 500 WHERE CPT_CODE = \"39100000\"");
  TGenererEcritureAssistant gen;
  const TPreparationStocks p = PreparerEcrituresStocks(gen, tEcrStocksProv, true, true);
  EXPECT_EQ(p.Messages, std::vector<std::string>{"Les écritures de stock sont validées !"});
  EXPECT_EQ(gen.ListeNumEcr.size(), 1u);
  gen.GenerationAuto = true;
  ASSERT_NE(gen.GenererSansPrevisualisation(false), nullptr);
  EXPECT_EQ(NbEcritures(ReferenceEcrStocks), 1);
  EXPECT_EQ(LignesReference(ReferenceEcrStocks).at(0), "31000000|900|0|Stocks");
  EXPECT_EQ(LignesReference(ReferenceEcrProv).at(0), "78173100|0|500|Dépréciation (Reprise)");
}

// Detailed stock: one pair per detail line when the account's flag is set and the entry is detailed; the mass
// generation without rows says there is nothing to generate.
TEST_P(Stocks, EcritureDetailleeEtGenerationAuto) {
  if (!Ouvert()) GTEST_SKIP();
  std::unique_ptr<TORIGenRetour> vide = GenererEcrituresStocksAuto(false);
  ASSERT_NE(vide->ListMsgGen, nullptr);
  EXPECT_EQ(*vide->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  EXPECT_FALSE(vide->Generee);

  Param("31000000", "60310000", "39100000");
  Param("37000000", "60370000", "39100000");
  Saisie("31000000", 50, 0);
  Saisie("37000000", 70, 0);
  Rev("UPDATE STOCK_SAISIE SET SS_DETAIL_N = TRUE WHERE CPT_CODE = \"31000000\"");
  Detail("31000000", false, "Vis", 20);
  Detail("31000000", false, "", 30);
  Detail("37000000", false, "Clous", 70);
  Rev("INSERT INTO STOCK_CONFIG (SC_DETAIL_STOCK) VALUES (FALSE)");
  std::unique_ptr<TORIGenRetour> r = GenererEcrituresStocksAuto(false);
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(LignesReference(ReferenceEcrStocks),
            (std::vector<std::string>{"31000000|20|0|Stocks - Vis", "60310000|0|20|Stocks - Vis", "31000000|30|0|Stocks", "60310000|0|30|Stocks",
                                      "37000000|70|0|Stocks", "60370000|0|70|Stocks"}));
}

TEST_P(Stocks, LignesDeDetail) {
  if (!Ouvert()) GTEST_SKIP();
  for (const auto& [qte, pu, tape, attendu] : {std::tuple{3.0, 12.5, 0.0, 37.5}, {0.0, 12.5, 9.0, 9.0}, {3.0, 0.0, 9.0, 9.0}}) {
    TLigneDetailStock l;
    l.Qte1Restante = qte;
    l.Qte1PuStock = pu;
    l.MtStock = tape;
    CalculerMontantStock(l);
    EXPECT_DOUBLE_EQ(l.MtStock, attendu) << qte << "×" << pu;
  }

  TKELTable& par = *DataModuleBDDCompta().TablePARAMETRE();
  par.Edit();
  par.FieldByName("PAR_QTE").SetAsBoolean(true);
  par.Post();
  DataModuleBDDCompta().MAJParametres();
  Compta("INSERT INTO UNITE (UN_CODE, UN_LIB) VALUES (\"KG\", \"Kilos\")");
  Compta("INSERT INTO UNITE_COMPTE (CPT_CODE, UN_CODE, UC_NUM_QTE) VALUES (\"31000000\", \"KG\", 1)");
  Compta("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES (\"31000000\", \"60100000\")");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (900, \"OD\", 2024, 5, \"\")");
  // A purchase in the first unit; one whose quantity in the first unit is on its second quantity; one in no unit.
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_QTE, UN_CODE) "
         "VALUES (901, 900, 1, 3, \"60100000\", \"Achat 1\", 100, 0, 4, \"KG\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_QTE, UN_CODE, "
         "LE_QTE2, UN_CODE2) VALUES (902, 900, 2, 4, \"60100000\", \"Achat 2\", 0, 30, 7, \"L\", 3, \"KG\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_QTE, UN_CODE) "
         "VALUES (903, 900, 3, 5, \"60100000\", \"Achat 3\", 50, 2, \"L\")");
  Saisie("31000000", 999, 0);
  TCompteDetailStock c = ChargerCompteDetail("31000000");
  EXPECT_EQ(c.CodeUnite1, "KG");
  EXPECT_EQ(RecupererCompta(c, 0), "Vous devez saisir une date de début de récupération !");
  EXPECT_EQ(RecupererCompta(c, EncodeDate(2023, 12, 31)), "La date de récupération doit être supérieure à la date de début d'exercice !");
  EXPECT_EQ(RecupererCompta(c, EncodeDate(2024, 6, 1)), "Il n'y a aucune écriture a récupérer pour la période");
  EXPECT_EQ(RecupererCompta(c, EncodeDate(2024, 1, 1)), "");
  c = ChargerCompteDetail("31000000");
  // Only the line in the account's unit is recovered; one whose second unit is the account's first gives its
  // second quantity as quantity 1.
  std::vector<TLigneDetailStock> lignes = ChargerLignesDetail(c);
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_DOUBLE_EQ(lignes[0].Qte1, 4);
  EXPECT_DOUBLE_EQ(lignes[0].Qte1Pu, 25);
  EXPECT_FALSE(lignes[0].Selection);
  const TLigneDetailStock deux = LigneDepuisEcriture(c, 902);
  EXPECT_DOUBLE_EQ(deux.Mt, -30);
  EXPECT_DOUBLE_EQ(deux.Qte1, 3);
  EXPECT_DOUBLE_EQ(deux.Qte1Pu, -10);

  // None selected: amount 0 and flag cleared, nothing stored; then the line selected and valued.
  EnregistrerDetail("31000000", lignes);
  EXPECT_EQ(LignesRev("SELECT MT_N, SS_DETAIL_N FROM STOCK_SAISIE"), std::vector<std::string>{"0|False"});
  EXPECT_TRUE(LignesRev("SELECT LE_CODE FROM STOCK_DETAIL").empty());
  lignes[0].Selection = true;
  lignes[0].Qte1Restante = 3;
  lignes[0].Qte1PuStock = 12.5;
  CalculerMontantStock(lignes[0]);
  EnregistrerDetail("31000000", lignes);
  EXPECT_EQ(LignesRev("SELECT LE_CODE, SD_MT_STOCK FROM STOCK_DETAIL"), std::vector<std::string>{"901|37,5"});
  EXPECT_EQ(LignesRev("SELECT MT_N, SS_DETAIL_N FROM STOCK_SAISIE"), std::vector<std::string>{"37,5|True"});
  // A stored line whose entry line is gone is dropped at the next loading.
  Rev("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, SD_MT_STOCK, SD_NP1) VALUES (\"31000000\", 999, 8, FALSE)");
  lignes = ChargerLignesDetail(c);
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_TRUE(lignes[0].Selection);
  EXPECT_DOUBLE_EQ(lignes[0].MtStock, 37.5);
  EnregistrerDetail("31000000", lignes);

  // A hand line dated before the period counts in the opening stock.
  TLigneDetailStock main;
  main.Date = EncodeDate(2023, 10, 1);
  main.Mt = 15;
  main.MtStock = 5;
  main.Selection = true;
  lignes.push_back(main);
  EXPECT_EQ(CalculerTotauxDetail(lignes).Initial, Mt(15));
  EXPECT_EQ(CalculerTotauxDetail(lignes).Final, Mt(42.5));

  // An account without any line keeps the amount typed for it in the stocks window.
  Saisie("32000000", 5000, 0);
  EnregistrerDetail("32000000", {});
  EXPECT_EQ(LignesRev("SELECT MT_N, SS_DETAIL_N FROM STOCK_SAISIE WHERE CPT_CODE = \"32000000\""), std::vector<std::string>{"5000|False"});
  // A save that fails half-way keeps the lines stored before.
  Rev("DROP TABLE STOCK_SAISIE");
  EXPECT_ANY_THROW(EnregistrerDetail("31000000", lignes));
  EXPECT_EQ(LignesRev("SELECT LE_CODE, SD_MT_STOCK FROM STOCK_DETAIL"), std::vector<std::string>{"901|37,5"});
}

// The prints: a fall of a depreciation shows under "Reprise" and the closing equals the current amount; two stock
// accounts on one variation account give one line; a stock account without row prints 0; a detail line of the
// period leaves the previous side blank; no selected line, no print.
TEST_P(Stocks, Editions) {
  if (!Ouvert()) GTEST_SKIP();
  Param("31000000", "60310000", "39100000");
  Param("37000000", "60310000", "39700000");
  Saisie("31000000", 800, 0);
  Saisie("39100000", 400, 1000);
  Saisie("39700000", 300, 100);
  Balance("60310000", 0, 250);
  TEditionTableau e = EditionSuiviStocks();
  // The print jobs named apart from their titles where the names differ.
  EXPECT_EQ(e.TitreRapport, "Suivi de provisions pour dépréciation de stocks");
  EXPECT_EQ(EditionParamStocks().TitreRapport, "Paramétrages des comptes de stocks");
  ASSERT_EQ(e.Lignes.size(), 2u);
  EXPECT_EQ(e.Lignes[0], (std::vector<std::string>{"39100000", "Compte 31000000", "1 000,00", "0,00", "600,00", "400,00"}));
  EXPECT_EQ(e.Lignes[1][3], "200,00");
  EXPECT_EQ(e.Totaux, (std::vector<std::string>{"Total ", "", "1 100,00", "200,00", "600,00", "700,00"}));
  e = EditionStocksEtEnCours();
  EXPECT_EQ(e.Lignes, (std::vector<std::vector<std::string>>{{"60310000", "Compte 60310000", "-250,00", "0,00", "-250,00"}}));
  e = EditionInventaireStocks();
  ASSERT_EQ(e.Lignes.size(), 2u);
  EXPECT_EQ(e.Lignes[1], (std::vector<std::string>{"37000000", "Compte 37000000", "", "0,00", "300,00"}));
  EXPECT_EQ(e.Titre, "Inventaire des stocks de marchandises, matières et produits finis");

  EXPECT_FALSE(EditionStocks(esInventaireDetaille, e));
  TLigneDetailStock avant, pendant;
  avant.Lib = "Ancien";
  avant.Date = EncodeDate(2023, 11, 2);
  avant.Mt = 40, avant.Qte1 = 4, avant.MtStock = 30, avant.Selection = true;
  pendant = avant;
  pendant.Lib = "Nouveau";
  pendant.Date = EncodeDate(2024, 2, 1);
  ASSERT_TRUE(EditionInventaireDetaille("31000000", {avant, pendant}, e));
  ASSERT_EQ(e.Lignes.size(), 3u);
  EXPECT_EQ(e.Lignes[0][10], "40,00");
  EXPECT_EQ(e.Lignes[0][7], "10,00");
  EXPECT_EQ(e.Lignes[1][10], "");
  EXPECT_EQ(e.Lignes[1][6], "");
  EXPECT_EQ(e.Lignes[2][0], "Total :");
  EXPECT_EQ(e.Lignes[2][5], "60,00");
  EXPECT_EQ(e.GroupesLignes.at(0).EnTete.at(0), "Compte 31000000 - Compte 31000000");
  // The units head the group even in a dossier that does not manage quantities.
  ASSERT_FALSE(GestionQuantitesActive());
  Compta("INSERT INTO UNITE (UN_CODE, UN_LIB) VALUES (\"KG\", \"Kilos\")");
  Compta("INSERT INTO UNITE_COMPTE (CPT_CODE, UN_CODE, UC_NUM_QTE) VALUES (\"31000000\", \"KG\", 2)");
  ASSERT_TRUE(EditionInventaireDetaille("31000000", {avant}, e));
  EXPECT_EQ(e.GroupesLignes.at(0).EnTete, (std::vector<std::string>{"Compte 31000000 - Compte 31000000", "", "", "KG Kilos"}));
  // The window's lines in another order print in date order; the account's comment of the side follows the total.
  ASSERT_TRUE(EditionInventaireDetaille("31000000", {pendant, avant}, e));
  ASSERT_EQ(e.Lignes.size(), 3u);
  EXPECT_EQ(e.Lignes[0][0], "Ancien");
  EXPECT_EQ(e.Lignes[1][0], "Nouveau");
  Rev("UPDATE STOCK_SAISIE SET SS_COMMENTAIRE_N = \"Compté le 31\", SS_COMMENTAIRE_NP1 = \"Pas encore\" WHERE CPT_CODE = \"31000000\"");
  ASSERT_TRUE(EditionInventaireDetaille("31000000", {pendant, avant}, e));
  ASSERT_EQ(e.Lignes.size(), 4u);
  EXPECT_EQ(e.Lignes[3], (std::vector<std::string>{"Commentaires :", "Compté le 31", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(e.LignesEtendues, std::vector<size_t>{3});
  EXPECT_TRUE(e.Notes.empty());
  // On N+1 the comment of N+1 goes under the current side, that of N under the previous one.
  DateRev(EncodeDate(2025, 3, 31));
  ASSERT_TRUE(EditionInventaireDetaille("31000000", {avant}, e));
  EXPECT_EQ(e.Lignes.back(), (std::vector<std::string>{"Commentaires :", "Pas encore", "", "", "", "", "Compté le 31", "", "", "", ""}));
  DateRev(EncodeDate(2024, 12, 31));
  pendant.Selection = avant.Selection = false;
  EXPECT_FALSE(EditionInventaireDetaille("31000000", {avant, pendant}, e));
}

KEL_INSTANCIER_MAGASINS(Stocks);

}  // namespace
}  // namespace kel
