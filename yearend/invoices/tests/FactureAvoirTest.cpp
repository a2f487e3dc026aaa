// The invoices and credit notes on a real dossier (exercise 2024 in euros, revision at its end in "OD", accounts
// of eight characters): the natures, a line built from an entry line, stored and read back, the entry of a nature
// (credit notes, lines without VAT or amounts, the next exercise's lines apart, a second run), the reconciliation's
// rows and the HT total per VAT rate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/invoices/EditionFactureAvoir.h"
#include "yearend/invoices/FactureAvoir.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

class FacturesAvoirs : public TDossierOuvertMagasinTest {
protected:
  FacturesAvoirs() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Revision(EncodeDate(2024, 12, 31));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"60610000", "70600000", "44566000", "44571000", "40810000", "41810000", "44586000", "44587000", "F0001",
                          "21540000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, "
           "\"44566000\", \"44571000\")");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableTVA()});
    Rev("INSERT INTO FAC_PARAM_COMPTE (FPC_TTC_FA_NON_PARV, FPC_TVA_FA_NON_PARV, FPC_TTC_FA_ETABLIR, FPC_TVA_FA_ETABLIR, "
        "FPC_TTC_AV_ETABLIR, FPC_TVA_AV_ETABLIR) VALUES (\"4081\", \"44586\", \"4181\", \"44587\", \"4181\", \"44587\")");
    for (const char* n : {"FAR", "FAE", "AAE"})
      Rev(Format("INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES (\"%s\", 20)", n));
  }
  ~FacturesAvoirs() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // A stored line: nature, HT account, amounts, selected, next exercise, VAT code and rate.
  static void Ligne(const std::string& Nature, const std::string& Ht, double MtHT, double MtTVA, double MtTTC, bool Coche = true,
                    bool NP1 = false, const std::string& Tva = "", double Taux = 0) {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_CPT_HT, FAC_CPT_TVA, FAC_CPT_TTC, FAC_MT_HT, FAC_MT_TVA, FAC_MT_TTC, "
               "FAC_TX_TVA, FAC_LIB_ECR, FAC_TRANSFERT, FAC_REV_NP1, FAC_CODE_TVA, ECR_CODE, LE_CODE) VALUES (\"%s\", \"%s\", "
               "\"44586000\", \"40810000\", %s, %s, %s, %s, \"Facture\", %s, %s, \"%s\", 0, 0)",
               Nature, Ht, l.Reel(MtHT), l.Reel(MtTVA), l.Reel(MtTTC), l.Reel(Taux), l.Booleen(Coche), l.Booleen(NP1), Tva));
  }
  static std::vector<std::string> Lignes(const std::string& Ref) {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.TVA_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"" + Ref + "\" ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(FacturesAvoirs, NaturesEtFourchettes) {
  ASSERT_TRUE(Ouvert());
  const TParamAssistant fari = ObtenirParamAssistant("FARI");
  EXPECT_EQ(fari.CodeORI, coFactureARecevoirImmos);
  EXPECT_TRUE(fari.TTCAuCredit);
  EXPECT_TRUE(fari.Extourne);
  EXPECT_EQ(fari.CptTTC, "FPC_TTC_FA_NON_PARV_IMMO");
  EXPECT_EQ(fari.FiltreHT, 5);
  EXPECT_EQ(FourchetteFacture(fari.FiltreHT).Deb, "2");
  EXPECT_EQ(FourchetteFacture(fari.FiltreHT).Fin, "299999999999");
  EXPECT_EQ(fari.Titre, "Factures non parvenues - Immobilisations");
  EXPECT_EQ(fari.Fct, "RFAR");
  EXPECT_EQ(fari.NomTIQR, "*TIQRAsFactureEtAvoirFARI");
  // The codes are compared exactly.
  for (const char* inconnu : {"far", " FAR", "FAR ", ""}) EXPECT_TRUE(ObtenirParamAssistant(inconnu).Code.empty()) << inconnu;
  EXPECT_THROW(FourchetteFacture(0), EGestion);
  EXPECT_THROW(FourchetteFacture(6), EGestion);

  // Each nature: its side of the TTC amount, its rights, its annex kind.
  struct TCas {
    const char* Code;
    bool TTCAuCredit;
    const char* Fct;
    int Annexe;  // -1: none
  };
  for (const TCas& c : {TCas{"FAR", true, "RFAR", 2}, TCas{"AAR", false, "RFAR", 3}, TCas{"AARI", false, "RFAR", 3},
                        TCas{"SDAF", true, "RSDF", -1}, TCas{"SDPFI", false, "RSDF", -1}, TCas{"FAE", false, "RFAE", 3},
                        TCas{"AAE", true, "RFAE", 2}, TCas{"SDAC", true, "RSDC", -1}, TCas{"SDPC", false, "RSDC", -1}}) {
    const TParamAssistant p = ObtenirParamAssistant(c.Code);
    EXPECT_EQ(p.TTCAuCredit, c.TTCAuCredit) << c.Code;
    EXPECT_EQ(p.Fct, c.Fct) << c.Code;
    EXPECT_EQ(ReferenceFacture(p), std::string("ORI_") + c.Code);
    TAnnexeORI a = taoChargeConstateAvance;
    EXPECT_EQ(AnnexeNatureFacture(p.CodeORI, a) ? static_cast<int>(a) : -1, c.Annexe) << c.Code;
  }
}

TEST_P(FacturesAvoirs, EcritureDUneNature) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", -100, -20, -120);       // a credit note: every side swapped
  Ligne("FAR", "60610000", 50, 0, 50);             // no VAT: two lines
  Ligne("FAR", "60610000", 999, 0, 999, false);    // not selected
  Ligne("FAR", "60610000", 888, 0, 888, true, true);  // the next exercise's
  Ligne("FAE", "70600000", 777, 0, 777);           // another nature
  std::unique_ptr<TORIGenRetour> r = GenererEcritureFacture(ObtenirParamAssistant("FAR"), false, true, true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(Lignes("ORI_FAR"), (std::vector<std::string>{"60610000|0|100|", "44586000|0|20|", "40810000|120|0|",
                                                         "60610000|50|0|", "40810000|0|50|"}));
  // The annex amount is the TTC amount with its stored sign, of annex kind 2.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CAO_ANNEXE, CAO_MT FROM CENTRAL_ANNEXE_ORI ORDER BY CAO_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"40810000|2|-120", "40810000|2|50"}));
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE ECR_REF = \"ORI_FAR\"", "DB_D_COMPTA"),
            std::vector<std::string>{"True|OD|2024|12"});

  // A second run replaces the entry.
  r = GenererEcritureFacture(ObtenirParamAssistant("FAR"), false, true, true);
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_FAR\"", "DB_D_COMPTA").size(), 1u);
  EXPECT_EQ(Lignes("ORI_FAR").size(), 5u);

  // The reconciliation takes every row of the nature and mode, the entry only the selected ones.
  TGenererEcritureAssistant rapprochement, ecriture;
  EXPECT_EQ(PreparerEcritureFacture(rapprochement, ObtenirParamAssistant("FAR"), true), 3);
  EXPECT_EQ(PreparerEcritureFacture(ecriture, ObtenirParamAssistant("FAR"), false), 2);

  // In N+1 only the next exercise's line is seen.
  Revision(EncodeDate(2025, 3, 31));
  TGenererEcritureAssistant np1;
  EXPECT_EQ(PreparerEcritureFacture(np1, ObtenirParamAssistant("FAR"), false), 1);
  EXPECT_EQ(np1.NombreEcritureAGenerer(), 2);

  // Nothing of a nature without lines; an unknown nature generates nothing.
  EXPECT_EQ(GenererEcritureFacture(ObtenirParamAssistant("SDAC"), false, true, true), nullptr);
  EXPECT_EQ(GenererEcritureFacture(ObtenirParamAssistant("XYZ"), false, true, true), nullptr);
  EXPECT_TRUE(Lignes("ORI_SDAC").empty());
}

// An HT account the chart lacks, on a line carrying analytic data, is offered for creation when the collaborator
// may create it: kept when the account window is confirmed, left out when it is refused; a line without analytic
// data, or an account of a category the collaborator may not create, asks nothing.
TEST_P(FacturesAvoirs, CompteHTACreerAvecAnalytique) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CCCG')");
  ChargerSecuritesEnMemoire();
  std::vector<std::string> demandes;
  TModifCompte::DefinirFenetreCompte([&demandes](TModifCompte& M, TModifCompte::TOnglet) {
    const std::string code = M.FTableCompte->FieldByName("CPT_CODE").AsString();
    demandes.push_back(code + "|" + M.FTableCompte->FieldByName("CPT_CATEG").AsString());
    return code == "62600000";
  });
  Ligne("FAR", "62600000", 100, 20, 120);
  Ligne("FAR", "62700000", 100, 20, 120);
  Ligne("FAR", "62800000", 100, 20, 120);
  Ligne("FAR", "F0002", 100, 20, 120);
  Rev("UPDATE FAC_ECRITURE SET SEC_N1 = \"A\" WHERE FAC_CPT_HT IN (\"62600000\", \"F0002\")");
  Rev("UPDATE FAC_ECRITURE SET CR_CODE = \"R1\" WHERE FAC_CPT_HT = \"62800000\"");
  TGenererEcritureAssistant g;
  PreparerEcritureFacture(g, ObtenirParamAssistant("FAR"), false);
  TModifCompte::DefinirFenetreCompte(nullptr);
  EXPECT_EQ(demandes, (std::vector<std::string>{"62600000|G", "62800000|G"}));
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CPT_CATEG FROM COMPTE WHERE CPT_CODE IN (\"62600000\", \"62800000\", \"F0002\")",
                          "DB_D_COMPTA"),
            std::vector<std::string>{"62600000|G"});
}

TEST_P(FacturesAvoirs, LigneDUneEcritureEnregistreeEtRelue) {
  ASSERT_TRUE(Ouvert());
  // A sale of 1000 credit on 70600000 with the VAT code on its line.
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (5, \"OD\", 2025, 1, \"VTE\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB, TVA_CODE) VALUES "
         "(51, 5, \"70600000\", 15, 0, 1000, \"Vente janvier\", \"T20\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
         "(52, 5, \"70600000\", 15, 0, 1000, \"Sans code\")");
  const TypeEnregEcriture fae = PreparerEnreg(51, ObtenirParamAssistant("FAE"));
  EXPECT_EQ(fae.MtHT, C(1000));
  EXPECT_EQ(fae.TauxTVA, C(20));
  EXPECT_EQ(fae.MtTVA, C(200));
  EXPECT_EQ(fae.MtTTC, C(1200));
  EXPECT_EQ(fae.CodeTVA, "T20");
  EXPECT_EQ(fae.CptHT, "70600000");
  EXPECT_EQ(fae.CptTTC, "41810000");
  EXPECT_EQ(fae.CptTVA, "44587000");
  EXPECT_EQ(fae.LibelleEcr, "Vente janvier");
  EXPECT_EQ(fae.EcrCode, 5);
  EXPECT_EQ(fae.LeCode, 51);
  EXPECT_EQ(fae.NumeroEcr, -1);
  // The credit-note nature turns the sign; without a code anywhere no VAT.
  EXPECT_EQ(PreparerEnreg(51, ObtenirParamAssistant("AAE")).MtHT, C(-1000));
  const TypeEnregEcriture sansCode = PreparerEnreg(52, ObtenirParamAssistant("AAE"));
  EXPECT_EQ(sansCode.MtHT, C(-1000));
  EXPECT_EQ(sansCode.MtTTC, C(-1000));
  EXPECT_EQ(sansCode.MtTVA, Currency());
  EXPECT_THROW(PreparerEnreg(999, ObtenirParamAssistant("FAE")), EGestion);

  // Stored, read back; the nature's rate follows the line's.
  TypeEnregEcriture e = fae;
  e.TauxTVA = C(5.5);
  e.MtTVA = C(55.004);
  e.EcrGed = "GED;7";
  const int32_t code = EnregistrerLigne(e, true);
  EXPECT_EQ(LireTauxTVANature("FAE"), C(5.5));
  EXPECT_EQ(LireTauxTVANature("FAR"), C(20));
  EXPECT_EQ(LireTauxTVANature("SDAC"), Currency());
  TypeEnregEcriture lu = LireLigne(code, ObtenirParamAssistant("FAE"));
  EXPECT_EQ(lu.NumeroEcr, code);
  EXPECT_EQ(lu.MtTVA, C(55));
  EXPECT_EQ(lu.EcrGed, "GED;7");
  EXPECT_EQ(lu.LeCode, 51);
  EXPECT_TRUE(lu.Transferer);
  EXPECT_THROW(LireLigne(code + 100, ObtenirParamAssistant("FAE")), EGestion);
  // Stored again on the same row; a line without any amount is stored unselected and never generated.
  lu.MtHT = lu.MtTVA = lu.MtTTC = C(0.001);
  EXPECT_EQ(EnregistrerLigne(lu, false), code);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*), FAC_TRANSFERT FROM FAC_ECRITURE GROUP BY FAC_TRANSFERT", "DB_D_REVISION"),
            std::vector<std::string>{"1|False"});
  EXPECT_EQ(GenererEcritureFacture(ObtenirParamAssistant("FAE"), false, true, true), nullptr);
}

TEST_P(FacturesAvoirs, TotalHTParTauxDeTVA) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 100, 20, 120, true, false, "T20", 20);
  Ligne("FAR", "60610000", 40, 8, 48, false, false, "T20", 20);
  Ligne("FAR", "60610000", 70, 14, 84, true, false, "", 20);
  Ligne("FAR", "60610000", 30, 1.65, 31.65, true, false, "", 5.5);
  // A line stored without any VAT code at all counts with those of an empty one.
  Rev("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_CPT_HT, FAC_MT_HT, FAC_TX_TVA, FAC_TRANSFERT, FAC_REV_NP1) VALUES (\"FAR\", "
      "\"60610000\", 12, 5.5, TRUE, FALSE)");
  Ligne("FAR", "60610000", 500, 100, 600, true, true, "T20", 20);   // the next exercise's
  Ligne("FARI", "21540000", 900, 180, 1080, true, false, "T20", 20);  // fixed assets: not counted
  struct TCas {
    int32_t CodeORI;
    const char* Code;
    double Taux;
    double Attendu;
  };
  for (const TCas& c : {TCas{coFactureARecevoir, "T20", 20, 140},     // that code's lines, selected or not
                        TCas{coFactureARecevoir, "T10", 20, 70},      // no line of that code: the lines without code
                        TCas{coFactureARecevoir, "T55", 5.5, 42},
                        TCas{coFactureARecevoir, "T10", 10, 0},       // none at all
                        TCas{coAvoirARecevoir, "T20", 20, 0},
                        TCas{coFactureARecevoirImmos, "T20", 20, 0},
                        TCas{coCreancesDouteuses, "T20", 20, 0},     // no receivable
                        TCas{coChargePeriodique, "T20", 20, 0}})
    EXPECT_EQ(CalculerTotalHTORIParTVA(c.CodeORI, c.Code, false, C(c.Taux)), C(c.Attendu)) << c.CodeORI << " " << c.Code << " " << c.Taux;
  Revision(EncodeDate(2025, 3, 31));
  EXPECT_EQ(CalculerTotalHTORIParTVA(coFactureARecevoir, "T20", false, C(20)), C(500));
}

// The prepaid charges and products: the items of the code and rate; without any, those of the rate whose account
// carries the code at that rate.
TEST_P(FacturesAvoirs, TotalHTDesConstatesDAvance) {
  ASSERT_TRUE(Ouvert());
  Compta("UPDATE COMPTE SET TVA_CODE = \"T20\" WHERE CPT_CODE = \"70600000\"");
  const auto element = [](int Mode, const char* Compte, double Base, double Pct, const char* Tva, double Taux) {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_MODE, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, "
               "CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1, CCA_CODE_TVA, CCA_TAUX_TVA) VALUES (\"E\", \"%s\", %d, %s, %s, 0, 0, TRUE, FALSE, "
               "\"%s\", %s)",
               Compte, Mode, l.Reel(Base), l.Reel(Pct), Tva, l.Reel(Taux)));
  };
  element(1, "70600000", 1200, 50, "", 20);     // the account's code at that rate
  element(1, "60610000", 1000, 10, "", 20);     // an account without code
  element(0, "60610000", 800, 25, "T20", 20);
  EXPECT_EQ(CalculerTotalHTORIParTVA(coProduitConstateAvance, "T20", false, C(20)), C(600));
  EXPECT_EQ(CalculerTotalHTORIParTVA(coChargeConstateeAvance, "T20", false, C(20)), C(200));
  element(1, "70600000", 400, 100, "T20", 20);  // now the code's own items only
  EXPECT_EQ(CalculerTotalHTORIParTVA(coProduitConstateAvance, "T20", false, C(20)), C(400));
  EXPECT_EQ(CalculerTotalHTORIParTVA(coProduitConstateAvance, "T20", false, C(10)), Currency());
}

// The entries booked after the revision date copied into lines: a whole purchase entry gives one line, refused by
// a nature of products with the warning; an entry of four lines gives one line per line of the range; an entry of
// one line, or of two lines of no known profile, is skipped.
TEST_P(FacturesAvoirs, CopieDesEcrituresApresLaRevision) {
  ASSERT_TRUE(Ouvert());
  const auto ecriture = [](int Ecr, const std::vector<std::tuple<const char*, double, double, const char*>>& Lignes) {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_GED) VALUES (%d, \"OD\", 2025, 1, "
                  "\"ACH\", \"GED;3\")",
                  Ecr));
    int ordre = 0;
    for (const auto& [compte, deb, cre, tva] : Lignes) {
      ++ordre;
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_ORDRE, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, "
                    "LE_CRE_PIV, LE_LIB, TVA_CODE) VALUES (%d, %d, \"%s\", 10, %d, %s, %s, %s, %s, \"Achat\", \"%s\")",
                    Ecr * 10 + ordre, Ecr, compte, ordre, KELValSQL::Monnaie(C(deb)), KELValSQL::Monnaie(C(cre)),
                    KELValSQL::Monnaie(C(deb)), KELValSQL::Monnaie(C(cre)), tva));
    }
  };
  ecriture(1, {{"60610000", 100, 0, ""}, {"44566000", 20, 0, ""}, {"F0001", 0, 120, ""}});
  ecriture(2, {{"60610000", 100, 0, "T20"}, {"60610000", 50, 0, ""}, {"44566000", 20, 0, ""}, {"F0001", 0, 170, ""}});
  ecriture(3, {{"60610000", 10, 0, ""}});
  ecriture(4, {{"60610000", 10, 0, ""}, {"70600000", 0, 10, ""}});

  EXPECT_EQ(CopierEcrituresApresRevision(ObtenirParamAssistant("FAR"), {1, 2, 3, 4}, "40810000", "", ""), 3);
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_EQ(LignesRequete("SELECT FAC_CPT_HT, FAC_MT_HT, FAC_MT_TVA, FAC_TX_TVA, FAC_MT_TTC, FAC_CPT_TTC, FAC_LIB_TIERS, FAC_CODE_TVA, "
                          "ECR_CODE, LE_CODE, FAC_GED FROM FAC_ECRITURE ORDER BY FAC_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"60610000|100|20|20|120|40810000|Compte F0001||1|11|GED;3",
                                      "60610000|100|20|20|120|40810000||T20|2|21|",
                                      "60610000|50|0|0|50|40810000|||2|22|"}));

  // An entry without a third-party line keeps the window's caption as its label.
  Rev("DELETE FROM FAC_ECRITURE");
  ecriture(5, {{"60610000", 100, 0, ""}, {"44566000", 20, 0, ""}});
  EXPECT_EQ(CopierEcrituresApresRevision(ObtenirParamAssistant("FAR"), {5}, "40810000", "", ""), 1);
  EXPECT_EQ(LignesRequete("SELECT FAC_LIB_ECR, FAC_MT_HT, FAC_MT_TVA FROM FAC_ECRITURE", "DB_D_REVISION"),
            std::vector<std::string>{"Factures non parvenues au 31/12/2024|100|20"});

  // Into a nature of products: refused by the range, nothing stored, the warning once.
  Rev("DELETE FROM FAC_ECRITURE");
  EXPECT_EQ(CopierEcrituresApresRevision(ObtenirParamAssistant("FAE"), {1}, "41810000", "", ""), 0);
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Attention certaines écritures n'ont pu être copiées car leurs comptes ne correspondent pas à ceux "
                                     "attendus dans l'DAZ !\r\nLes comptes de hors taxe attendus sont: 7 à 799999999999."});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM FAC_ECRITURE", "DB_D_REVISION"), std::vector<std::string>{"0"});

  for (const auto& [compte, classe] : std::vector<std::pair<std::string, int>>{
           {"401", 1}, {"F12", 1}, {"411", 2}, {"C1", 2}, {"44566", 3}, {"4440", 0}, {"606", 4}, {"215", 4}, {"706", 5}, {"512", 0}})
    EXPECT_EQ(ClasseCompteLigne(compte), classe) << compte;
}

// The notes of a TTC account under its group: the internal ones (type 0) are left out for a company reaching its
// own dossier, not for a collaborator of the firm acting for it.
TEST_P(FacturesAvoirs, NotesDuCompteTTCEnAccesEntreprise) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 100, 20, 120);
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (1, \"40810000\", 0, 0, \"Interne\")");
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (2, \"40810000\", 0, 1, \"Partagee\")");
  const auto notes = [] {
    const TEditionFacture e = LireEditionFacture(ObtenirParamAssistant("FAR"));
    return e.Groupes.empty() ? std::string("?") : e.Groupes.front().Notes;
  };
  struct TRetablir {
    ~TRetablir() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      ConnexionCollaborateur().SetAccesCollabComptaEntWeb(false);
    }
  } retablir;
  for (const auto& [acces, collaborateur, attendu] : std::vector<std::tuple<bool, bool, std::string>>{
           {false, false, "\nInterne\nPartagee"}, {true, false, "\nPartagee"}, {true, true, "\nInterne\nPartagee"}}) {
    DataModuleBDDCommun().SetModeAccesClient(acces);
    ConnexionCollaborateur().SetAccesCollabComptaEntWeb(collaborateur);
    EXPECT_EQ(notes(), attendu) << acces << collaborateur;
  }
}

KEL_INSTANCIER_MAGASINS(FacturesAvoirs);

}  // namespace
}  // namespace kel
