// The dividend computations: the amounts of a line by its parts, rates and beneficiary (a table of cases), the
// snapshot of the lines on a real dossier, the beneficiaries and their shares, the interest of an account on the
// interest date, the SSI parts of a distribution, the partner selection and the 2777 values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "yearend/partners/CalculDividende.h"
#include "yearend/partners/CalculDividende2777.h"
#include "yearend/partners/CalculDividendeSSI.h"
#include "yearend/partners/SelectionAssociesDividende.h"
#include "yearend/partners/tests/Mises2777Test.h"

namespace kel {
namespace {

Currency M(double V) { return Currency::DepuisDouble(V); }

// A line of 10 shares of a distribution of 1 000 over 100 shares paid in 2024, with 50 of interest, to a resident
// natural person with social levies of 17.2 %.
TLigneDividendeCalcul Ligne() {
  TLigneDividendeCalcul l;
  l.DivMontant = M(1000);
  l.DivNbPart = M(100);
  l.LdNbPart = 10;
  l.MtIcc = M(50);
  l.DivPaiement = EncodeDate(2024, 6, 15);
  l.DivPrvtSociaux = M(17.2);
  return l;
}

TEST(MontantsLigneDividende, TableDesCas) {
  struct TCas {
    const char* Nom;
    void (*Preparer)(TLigneDividendeCalcul&);
    bool Resultat;
    double Brut, Rsi, Sie, Liberat, Sociaux, Source, TxSource;
  };
  const TCas cas[] = {
      {"forcé à zéro sans ICC", [](TLigneDividendeCalcul& L) { L.MtZero = true, L.MtIcc = Currency(); }, true, 0, 0, 0, 0, 0, 0,
       0},
      {"saisi 0: calculé sur les parts", [](TLigneDividendeCalcul& L) { L.MtSaisi = Currency(); }, true, 150, 0, 0, 0, 25.8, 0,
       0},
      {"saisi: pris tel quel", [](TLigneDividendeCalcul& L) { L.MtSaisi = M(70); }, true, 120, 0, 0, 0, 20.64, 0, 0},
      {"brut nul non forcé", [](TLigneDividendeCalcul& L) { L.LdNbPart = 0, L.MtIcc = Currency(); }, false, 0, 0, 0, 0, 0, 0, 0},
      {"aucune part dans la distribution", [](TLigneDividendeCalcul& L) { L.DivNbPart = Currency(), L.IccZero = true; }, false, 0,
       0, 0, 0, 0, 0, 0},
      {"PFU résident 17,2", [](TLigneDividendeCalcul& L) { L.AssPfu = true; }, true, 150, 0, 0, 12.8, 25.8, 0, 0},
      {"PFU exonéré CSG-CRDS", [](TLigneDividendeCalcul& L) { L.AssPfu = true, L.AssExoCsgCrds = true; }, true, 150, 0, 0, 12.8,
       11.25, 0, 0},
      {"PFU au 31/12/2017", [](TLigneDividendeCalcul& L) { L.AssPfu = true, L.DivPaiement = EncodeDate(2017, 12, 31); }, true,
       150, 0, 0, 21, 25.8, 0, 0},
      {"retenue légale au 31/12/2017",
       [](TLigneDividendeCalcul& L) { L.AssRetenu = 1, L.DivPaiement = EncodeDate(2017, 12, 31); }, true, 150, 0, 0, 0, 0, 33,
       21},
      {"retenue légale au 01/01/2018", [](TLigneDividendeCalcul& L) { L.AssRetenu = 1, L.DivPaiement = EncodeDate(2018, 1, 1); },
       true, 150, 0, 0, 0, 0, 19.2, 12.8},
      {"retenue à 15 %", [](TLigneDividendeCalcul& L) { L.AssRetenu = 2, L.AssRetTx = M(15); }, true, 150, 0, 0, 0, 0, 21.4, 15},
      {"retenue sur l'ICC seulement", [](TLigneDividendeCalcul& L) { L.AssRetenu = 1, L.AssPfu = true; }, true, 150, 0, 0, 12.8,
       0, 6.4, 0},
      {"part SSI", [](TLigneDividendeCalcul& L) { L.MtRsi = M(50); }, true, 150, 50, 100, 0, 17.2, 0, 0},
      {"part SSI saisie au-delà du brut", [](TLigneDividendeCalcul& L) { L.MtRsiSaisi = M(200); }, true, 150, 200, 0, 0, 0, 0, 0},
      {"part SSI forcée à zéro", [](TLigneDividendeCalcul& L) { L.MtRsi = M(50), L.RsiZero = true; }, true, 150, 0, 0, 0, 25.8, 0,
       0},
      {"autre retenue: pas de prélèvements sociaux", [](TLigneDividendeCalcul& L) { L.AssRetenuAutre = 1; }, true, 150, 0, 0, 0,
       0, 0, 0},
      {"personne morale au PFU", [](TLigneDividendeCalcul& L) { L.AssMorale = true, L.AssPfu = true; }, true, 150, 0, 0, 12.8, 0,
       0, 0},
  };
  for (const TCas& c : cas) {
    TLigneDividendeCalcul l = Ligne();
    c.Preparer(l);
    TMontantsLigneDiv m;
    EXPECT_EQ(CalculerMontants(l, m), c.Resultat) << c.Nom;
    EXPECT_EQ(m.MtBrut, M(c.Brut)) << c.Nom;
    EXPECT_EQ(m.MtRSI, M(c.Rsi)) << c.Nom;
    EXPECT_EQ(m.MtSIE, M(c.Sie)) << c.Nom;
    EXPECT_EQ(m.MtLiberat, M(c.Liberat)) << c.Nom;
    EXPECT_EQ(m.MtSociaux, M(c.Sociaux)) << c.Nom;
    EXPECT_EQ(m.MtSource, M(c.Source)) << c.Nom;
    EXPECT_EQ(m.TxSource, M(c.TxSource)) << c.Nom;
  }
}

TEST(PartSSI, SeuilDeDixPourCent) {
  // Income 10 000, a fifth of a capital of 100 000, average 30 000: threshold 5 000.
  EXPECT_EQ(PartSSIBeneficiaire(M(10000), M(20), M(100), M(100000), Currency(), M(30000)), M(5000));
  EXPECT_EQ(PartSSIBeneficiaire(M(4000), M(20), M(100), M(100000), Currency(), M(30000)), Currency());
  EXPECT_EQ(PartSSIBeneficiaire(M(10000), M(20), M(100), M(100000), M(10000), M(30000)), M(4800));
  EXPECT_EQ(PartSSIBeneficiaire(M(10000), M(20), Currency(), M(100000), Currency(), Currency()), M(10000));
}

TEST(Pages2777, SelonLaDateDePaiement) {
  const auto codes = [](int A, int Mo, int J, bool Abrege) {
    std::string r;
    const std::vector<TInformationCERFA> p = PagesCERFA2777(EncodeDate(A, Mo, J), Abrege);
    for (const TInformationCERFA& i : p) r += i.CERFA_VRE + "/" + std::to_string(i.CERFA_MILLESIME) + " ";
    return r + p.front().CERFA_NOM;
  };
  EXPECT_EQ(codes(2018, 8, 31, true), "2777D_P1/2018 2777D_P2/2018 2777D_P3/2018 2777D page 1");
  EXPECT_EQ(codes(2018, 8, 31, false), "2777_P1/2018 2777_P2/2018 2777_P3/2018 2777_P4/2018 2777 page 1");
  EXPECT_EQ(codes(2018, 9, 1, true), "2777A_P1/2018 2777A_P2/2018 2777A_P3/2018 2777 page 1");
  EXPECT_EQ(codes(2018, 9, 1, false).substr(0, 13), "2777C_P1/2018");
  EXPECT_EQ(codes(2019, 1, 1, false), "2777C_P1/-1 2777C_P2/-1 2777C_P3/-1 2777C_P4/-1 2777C_P5/-1 2777C_P6/-1 2777 page 1");
  EXPECT_EQ(codes(2016, 1, 1, true), "2777D_P1/2017 2777D_P2/2017 2777D page 1");
  try {
    PagesCERFA2777(EncodeDate(2015, 12, 31), true);
    ADD_FAILURE() << "2015 accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Millésime 2015 non géré !");
  }
}

// A dossier with its partners, a usufructuary and distributions written by statement.
class Dividendes : public TDossierOuvertMagasinTest {
 protected:
  Dividendes() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_D_COMPTA"); }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"LIGNE_DIVIDENDE", "DIVIDENDE", "ASSOCIE", "USUFRUITIER", "RCM_CERFA", "EXTRA_COMPTABLE"})
      Sql(std::string("DELETE FROM ") + t);
  }
  static void Associe(int Code, const std::string& Rs, const std::string& Prenom, bool Morale, double NbPart,
                      const std::string& Autres = "") {
    Sql(
        Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_PRENOM, ASS_MORALE, ASS_NBPART, ASS_RETENU, ASS_RETENU_AUTRE, "
               "ASS_PFU, ASS_PFU_ICC, "
               "ASS_EXO_CSG_CRDS, ASS_INFO_RSI) VALUES (%d, \"%s\", \"%s\", %s, %s, 0, 0, FALSE, FALSE, FALSE, 0)",
               Code, Rs, Prenom, Morale ? "TRUE" : "FALSE", KELValSQL::Double(NbPart)));
    if (!Autres.empty()) Sql(Format("UPDATE ASSOCIE SET %s WHERE ASS_CODE = %d", Autres, Code));
  }
  static void Usufruitier(int Code, int NuPro, const std::string& Nom, double NbPart, const std::string& Autres = "") {
    Sql(
        Format("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, ASS_CODE, USU_CODE_ORIG, USU_NOM, USU_PRENOM, USU_MORALE, "
               "USU_NBPART, "
               "USU_RETENU, USU_RETENU_AUTRE, USU_PFU, USU_PFU_ICC, USU_EXO_CSG_CRDS, USU_INFO_RSI) VALUES (%d, %d, 0, 0, "
               "\"%s\", \"Usu\", FALSE, "
               "%s, 0, 0, FALSE, FALSE, FALSE, 0)",
               Code, NuPro, Nom, KELValSQL::Double(NbPart)));
    if (!Autres.empty()) Sql(Format("UPDATE USUFRUITIER SET %s WHERE USU_CODE = %d", Autres, Code));
  }
  static void Distribution(int Code, TDateTime Paiement, double Montant, double NbPart, const std::string& Autres = "") {
    Sql(
        Format("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT, DIV_MONTANT, DIV_NBPART, DIV_PRVT_SOCIAUX) VALUES "
               "(%d, %s, %s, %s, "
               "%s, 17.2)",
               Code, KELValSQLJet::Instance().LaDate(Paiement), KELValSQLJet::Instance().LaDate(Paiement),
               KELValSQL::Double(Montant), KELValSQL::Double(NbPart)));
    if (!Autres.empty()) Sql(Format("UPDATE DIVIDENDE SET %s WHERE DIV_CODE = %d", Autres, Code));
  }
  static void LigneDiv(int Ld, int Div, int Ass, int Usu, double NbPart, double Icc, const std::string& Autres = "") {
    Sql(
        Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, "
               "LD_MT_ICC_SAISI, LD_MT_RSI, "
               "LD_MT_RSI_SAISI, LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, ASS_INFO_RSI) VALUES (%d, %d, %d, %d, %s, 0, %s, 0, 0, 0, "
               "FALSE, FALSE, FALSE, "
               "0)",
               Ld, Div, Ass, Usu, KELValSQL::Double(NbPart), KELValSQL::Double(Icc)));
    if (!Autres.empty()) Sql(Format("UPDATE LIGNE_DIVIDENDE SET %s WHERE LD_CODE = %d", Autres, Ld));
  }
  // The layouts of the 2777 pages in this year's folder of the statement layouts, each holding the data fields
  // Codes; the folder given back at the end of the case.
  void Mises2777(const std::vector<std::string>& Pages, const std::vector<std::string>& Codes) {
    if (FRepEtat.empty()) FRepEtat = ParametrageCommun().RepEtat + "|";
    ParametrageCommun().RepEtat = Chemin("etats");
    test::EcrireMises2777(Chemin("etats"), Pages, Codes);
  }
  void TearDown() override {
    if (!FRepEtat.empty()) ParametrageCommun().RepEtat = FRepEtat.substr(0, FRepEtat.size() - 1);
    TDossierOuvertMagasinTest::TearDown();
  }
  std::string FRepEtat;
  static std::vector<std::string> RCM(const std::string& Prefixe) {
    return Lignes("SELECT RCM_CODE, RCM_VALEUR FROM RCM_CERFA WHERE RCM_CODE LIKE '" + Prefixe + "%' ORDER BY RCM_CODE");
  }
};

// The usufructuary's line is read with its own attributes under the partner's names and its bare owner's code; a
// line not found gives true and zeros; changes after the reading are not seen.
TEST_P(Dividendes, LignesLuesUneFois) {
  ASSERT_TRUE(Ouvert());
  Associe(1, "MARTIN", "Paul", false, 60);
  Usufruitier(7, 1, "DURAND", 0, "USU_PFU = TRUE");
  Distribution(1, EncodeDate(2024, 6, 15), 1000, 100);
  LigneDiv(11, 1, 1, 0, 60, 0);
  LigneDiv(12, 1, 1, 7, 40, 0);
  const TCalculDividende calcul;
  Sql("UPDATE DIVIDENDE SET DIV_MONTANT = 5000");
  Currency brut, rsi, sie, lib, soc, src, tx;
  EXPECT_TRUE(calcul.CalculerMontantLigneDiv(11, brut, rsi, sie, lib, soc, src, tx));
  EXPECT_EQ(brut, M(600));
  EXPECT_EQ(lib, Currency());
  EXPECT_EQ(soc, M(103.2));
  EXPECT_TRUE(calcul.CalculerMontantLigneDiv(12, brut, rsi, sie, lib, soc, src, tx));
  EXPECT_EQ(brut, M(400));
  EXPECT_EQ(lib, M(51.2));
  ASSERT_NE(calcul.Ligne(12), nullptr);
  EXPECT_EQ(calcul.Ligne(12)->AssCode, 1);
  EXPECT_TRUE(calcul.CalculerMontantLigneDiv(99, brut, rsi, sie, lib, soc, src, tx));
  EXPECT_EQ(brut, Currency());
}

// The shares of a usufruct: the bare owner's NbPartUsu, the usufructuary's own; the selection offers each
// usufructuary after its bare owner even when its name sorts first, a legal person by its name alone, and leaves
// out the beneficiaries already there.
TEST_P(Dividendes, BeneficiairesEtSelection) {
  ASSERT_TRUE(Ouvert());
  Associe(1, "MARTIN", "Paul", false, 60);
  Associe(2, "BETA SA", "", true, 40);
  Usufruitier(7, 1, "ALBERT", 25);
  const TBeneficiairesDividende b = ObtenirBeneficiairesDividende();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b.at({1, 0}).NbPartUsu, M(25));
  EXPECT_EQ(b.at({1, 7}).NbPart, M(25));
  std::vector<std::string> noms;
  for (const TLigneSelectionAssocie& l : AssociesASelectionner({}, {}))
    noms.push_back(Format("%s|%d|%d", l.Nom, l.Code, l.UsuCode));
  EXPECT_EQ(noms, (std::vector<std::string>{"BETA SA|2|0", "MARTIN Paul|1|0", "ALBERT Usu|7|7"}));
  EXPECT_EQ(AssociesASelectionner({1, 2}, {}).size(), 1u);
  EXPECT_TRUE(AssociesASelectionner({1, 2}, {7}).empty());
  std::vector<int32_t> ass{9}, usu;
  RepartirSelectionAssocies(AssociesASelectionner({}, {}), ass, usu);
  EXPECT_EQ(ass, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(usu, (std::vector<int32_t>{7}));
}

// The interest of an account on the interest date: only the "ORI_RICC" entry's lines of that day when it exists;
// otherwise the nature-4 credits of that day in entries with a "661" line.
TEST_P(Dividendes, InteretsDuCompteALaDateICC) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"BQ\", 3)");
  const auto ecriture = [](int Code, const char* Jnl, const char* Ref, int J, const char* Cpt, double Cre, const char* Contre) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", 2024, 12, \"%s\")",
               Code, Jnl, Ref));
    Sql(
        Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, %d, 1, %d, "
               "\"%s\", \"ICC\", 0, %s)",
               Code * 10, Code, J, Cpt, KELValSQL::Double(Cre)));
    Sql(
        Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, %d, 2, %d, "
               "\"%s\", \"ICC\", %s, 0)",
               Code * 10 + 1, Code, J, Contre, KELValSQL::Double(Cre)));
  };
  ecriture(801, "OD", "", 31, "45510000", 120, "66150000");
  ecriture(802, "OD", "", 31, "45510000", 7, "62000000");
  ecriture(803, "BQ", "", 31, "45510000", 9, "66150000");
  ecriture(804, "OD", "", 30, "45510000", 11, "66150000");
  const TDateTime le31 = EncodeDate(2024, 12, 31);
  EXPECT_EQ(MontantICCCompte("45510000", le31), M(120));
  EXPECT_EQ(MontantICCCompte("45520000", le31), Currency());
  ecriture(805, "OD", "ORI_RICC", 31, "45510000", 300, "66150000");
  EXPECT_EQ(MontantICCCompte("45510000", le31), M(300));
  EXPECT_EQ(MontantICCCompte("45510000", EncodeDate(2024, 12, 30)), Currency());
}

// Two beneficiaries under the SSI scheme: the one whose account has no average is marked, the other is computed
// and not marked; a part forced to zero stays 0 with its flag; a distribution without shares is refused.
TEST_P(Dividendes, PartsSSIDUneDistribution) {
  ASSERT_TRUE(Ouvert());
  Associe(1, "MARTIN", "Paul", false, 20, "ASS_INFO_RSI = 1, ASS_NUM_CPT_ICC = \"45510000\"");
  Associe(2, "DUPONT", "Jean", false, 20, "ASS_INFO_RSI = 1, ASS_NUM_CPT_ICC = \"45520000\"");
  Associe(3, "LEGRAND", "Luc", false, 20, "ASS_INFO_RSI = 1, ASS_NUM_CPT_ICC = \"45510000\"");
  Associe(4, "SANS", "Régime", false, 40);
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0, EC_V1) VALUES (\"SMA45510000\", 0, 99999, 30000)");
  Distribution(1, EncodeDate(2024, 6, 15), 45000, 100);
  LigneDiv(11, 1, 1, 0, 20, 1000);
  LigneDiv(12, 1, 2, 0, 20, 1000);
  LigneDiv(13, 1, 3, 0, 20, 1000, "LD_RSI_ZERO = TRUE, LD_MT_RSI = 77");
  LigneDiv(14, 1, 4, 0, 40, 0);
  bool marque = false;
  EXPECT_EQ(RecalculerSSI(1, {M(100000), Currency(), true, true}, marque), "");
  EXPECT_TRUE(marque);
  EXPECT_EQ(
      Lignes("SELECT LD_CODE, ASS_INFO_RSI, LD_MT_RSI, LD_ERR_CALC_RSI, LD_RSI_ZERO FROM LIGNE_DIVIDENDE ORDER BY LD_CODE"),
      (std::vector<std::string>{"11|1|5000|False|False", "12|1|8000|True|False", "13|1|0|False|True", "14|0|0|False|False"}));
  Sql("UPDATE DIVIDENDE SET DIV_NBPART = 0");
  EXPECT_EQ(RecalculerSSI(1, {M(100000), Currency(), true, true}, marque), "Veuillez renseigner le nombre de parts !");
}

// Legal persons at 30 %, 12.8 % and 20 % of the foreign-company withholding fill "_TL", "_TL2" and slot 01 of
// "_TC", the other slots 0; a resident on the flat-rate levy with an SSI part, a natural person exempt from
// CSG-CRDS paid in 2019 and legal persons at 25 % and 7 % fill their bases; a stale box of the date goes, a box
// typed under another code stays; every box of the pages' layouts gets its row, a box of the payment date under its
// prefix; a payment year not handled or a missing layout leaves the table as it was.
TEST_P(Dividendes, Valeurs2777) {
  ASSERT_TRUE(Ouvert());
  Associe(1, "MARTIN", "Paul", false, 20, "ASS_PFU = TRUE, ASS_PFU_ICC = TRUE");
  Associe(2, "EXO", "Eve", false, 20, "ASS_EXO_CSG_CRDS = TRUE");
  Associe(3, "ALPHA SA", "", true, 20, "ASS_RETENU = 2, ASS_RETTX = 25, ASS_RETTX_AUTRE = 30");
  Associe(4, "BETA SA", "", true, 20, "ASS_RETENU = 2, ASS_RETTX = 7, ASS_RETTX_AUTRE = 12.8");
  Associe(5, "GAMMA SA", "", true, 20, "ASS_RETTX_AUTRE = 20");
  Distribution(1, EncodeDate(2019, 3, 15), 10000, 100,
               "DIV_ASSIETTE_IS = 111, DIV_NONCOMPRIS_IS = 222, DIV_IS_DU = 333, DIV_COMPRIS_IS = 444");
  LigneDiv(11, 1, 1, 0, 20, 500, "LD_MT_RSI = 600");
  LigneDiv(12, 1, 2, 0, 20, 0);
  LigneDiv(13, 1, 3, 0, 20, 0);
  LigneDiv(14, 1, 4, 0, 20, 0);
  LigneDiv(15, 1, 5, 0, 20, 0);
  EcrireValeurRCM("15/03/2019_BASE_REV7", "", M(5));
  EcrireValeurRCM("15/03/2019_SAISIE", "texte", M(9));
  Mises2777({"2777A_P1", "2777A_P2", "2777A_P3"}, {"N;#_SAISIE", "N;#_CASE_P", "N;SIREN_DECLARANT", "N;#_BASE_REVENUS"});
  EXPECT_EQ(GenererEntete2777(1, false, EncodeDate(2027, 1, 2)), "");
  const std::vector<TInformationCERFA> pages = Calculer2777(1, true);
  ASSERT_EQ(pages.size(), 3u);
  const auto v = [](const std::string& Boite) {
    const std::vector<std::string> l = Lignes("SELECT RCM_VALEUR FROM RCM_CERFA WHERE RCM_CODE = '15/03/2019" + Boite + "'");
    return l.empty() ? std::string("absent") : l[0];
  };
  EXPECT_EQ(v("_MOIS"), "0");
  EXPECT_EQ(Lignes("SELECT RCM_TEXTE FROM RCM_CERFA WHERE RCM_CODE = '15/03/2019_MOIS'"), std::vector<std::string>{"03"});
  EXPECT_EQ(v("_BASE_REVENUS"), "2000");
  EXPECT_EQ(v("_BASE_INTERETS"), "500");
  EXPECT_EQ(v("_BASE_INTERET_IR"), "3900");  // 1 900 of "Base SIE" and the exempt person's 2 000
  EXPECT_EQ(v("_BASE_CSG2019"), "1900");
  EXPECT_EQ(v("_BASE_PVT_SOLID"), "3900");
  EXPECT_EQ(v("_BASE_REV1"), "2000");
  EXPECT_EQ(v("_BASE_REV13"), "2000");
  EXPECT_EQ(v("_BASE_REV7"), "absent");
  EXPECT_EQ(v("_SAISIE"), "9");
  EXPECT_EQ(Lignes("SELECT RCM_CODE, RCM_VALEUR, RCM_TEXTE FROM RCM_CERFA WHERE RCM_CODE IN ('15/03/2019_CASE_P', 'SIREN_DECLARANT')"
                   " ORDER BY RCM_CODE"),
            (std::vector<std::string>{"15/03/2019_CASE_P||", "SIREN_DECLARANT||"}));
  EXPECT_EQ(v("_BPVIS_TL"), "111");
  EXPECT_EQ(v("_BPVANT_TL2"), "444");
  EXPECT_EQ(v("_TC01"), "20");
  EXPECT_EQ(v("_IS_TC01"), "333");
  EXPECT_EQ(v("_TC02"), "0");
  EXPECT_EQ(v("_BPV_TC15"), "0");
  EXPECT_EQ(v("_TCP01"), "0");
  EXPECT_EQ(v("_TC16"), "absent");
  EXPECT_EQ(v("_2777_COMPLET"), "absent");
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SNBACTIONS'"), std::vector<std::string>{"100"});

  const std::vector<std::string> avant = Lignes("SELECT RCM_CODE, RCM_VALEUR FROM RCM_CERFA ORDER BY RCM_CODE");
  Sql("UPDATE DIVIDENDE SET DIV_PAIEMENT = " + KELValSQLJet::Instance().LaDate(EncodeDate(2015, 6, 1)));
  EXPECT_THROW(Calculer2777(1, false), EGestion);
  EXPECT_EQ(Lignes("SELECT RCM_CODE, RCM_VALEUR FROM RCM_CERFA ORDER BY RCM_CODE"), avant);
  // The full form's sixth page has no layout.
  Sql("UPDATE DIVIDENDE SET DIV_PAIEMENT = " + KELValSQLJet::Instance().LaDate(EncodeDate(2019, 3, 15)));
  Mises2777({"2777C_P1", "2777C_P2", "2777C_P3", "2777C_P4", "2777C_P5"}, {"N;#_NOUVELLE"});
  try {
    Calculer2777(1, false);
    ADD_FAILURE() << "page sans mise en page acceptée";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("2777C_P6.vre\" introuvable !"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Lignes("SELECT RCM_CODE, RCM_VALEUR FROM RCM_CERFA ORDER BY RCM_CODE"), avant);
}

KEL_INSTANCIER_MAGASINS(Dividendes);

// The capital and premium of the SSI threshold from the groupings over the exercise of the decision, on the booklet
// bases: an exercise the dossier lacks has neither; a premium not positive counts 0 but is found; a capital not
// positive or a grouping absent is missing.
class CapitauxDividendes : public Dividendes {
 protected:
  void SetUp() override {
    Dividendes::SetUp();
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
    DataModuleBDDPlaq().OuvrirCommun(false);
    FPlaquette = true;
    Reponses = test::RepondreAuxQuestions(mrOk);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_DEB_EX1").SetAsDateTime(EncodeDate(2023, 1, 1));
    p.FieldByName("PAR_FIN_EX1").SetAsDateTime(EncodeDate(2023, 12, 31));
    p.FieldByName("PAR_DEB_EX2").SetAsDateTime(0);
    p.FieldByName("PAR_FIN_EX2").SetAsDateTime(0);
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    Dividendes::TearDown();
  }
  ~CapitauxDividendes() override {
    if (FPlaquette) LibererDataModuleBDDPlaq();
  }
  static void Regroupement(const std::string& Code, const std::string& Formule) {
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = '" + Code + "'");
    if (!Formule.empty())
      KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                                       "REG_NON_CONVERT) VALUES ('%s', '%s', '', 'Capital', FALSE)",
                                                       Code, Formule));
    KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  }
  bool FPlaquette = false;
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(CapitauxDividendes, ExerciceDeReferenceEtRegroupements) {
  ASSERT_TRUE(Ouvert());
  const TDateTime debut = DebutExercice(), fin = FinExercice();
  ASSERT_EQ(debut, EncodeDate(2024, 1, 1));
  const struct {
    TDateTime Decision, Deb, Fin;
  } exercices[] = {{debut, 0, 0},
                   {debut + 1, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31)},
                   {fin, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31)},
                   {fin + 1, debut, fin}};
  for (const auto& e : exercices) {
    const TPeriode p = ExerciceReferenceSSI(e.Decision);
    EXPECT_EQ(p.Deb, e.Deb) << DateToStr(e.Decision);
    EXPECT_EQ(p.Fin, e.Fin) << DateToStr(e.Decision);
  }

  Regroupement("CAPITAL_SOCIAL", "50000");
  Regroupement("PRIME_EMIS_FUS", "0-100");
  // N-2 is not kept: nothing computed.
  TCapitauxSSI c = CapitauxSSI(debut, false);
  EXPECT_FALSE(c.CapitalTrouve);
  EXPECT_FALSE(c.PrimeTrouvee);
  c = CapitauxSSI(fin, false);
  EXPECT_TRUE(c.CapitalTrouve);
  EXPECT_EQ(c.Capital, M(50000));
  EXPECT_TRUE(c.PrimeTrouvee);
  EXPECT_EQ(c.Prime, Currency());
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TMP_RSI WHERE REG_CODE = 'CAPITAL_SOCIAL'", "DB_TEMP"), std::vector<std::string>{"1"});

  Regroupement("CAPITAL_SOCIAL", "0");
  Regroupement("PRIME_EMIS_FUS", "2500");
  c = CapitauxSSI(fin + 1, false);
  EXPECT_FALSE(c.CapitalTrouve);
  EXPECT_EQ(c.Capital, Currency());
  EXPECT_TRUE(c.PrimeTrouvee);
  EXPECT_EQ(c.Prime, M(2500));
  Regroupement("PRIME_EMIS_FUS", "");
  c = CapitauxSSI(fin + 1, false);
  EXPECT_FALSE(c.PrimeTrouvee);
  EXPECT_EQ(c.Prime, Currency());
}

KEL_INSTANCIER_MAGASINS(CapitauxDividendes);

}  // namespace
}  // namespace kel
