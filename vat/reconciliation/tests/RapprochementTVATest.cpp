// The year-end VAT reconciliation's figures on a dossier of exercise 2024 (revision date 30/09/2024) on each
// store: codes N (20 %) and R (5.5 %) on their own VAT accounts, a control table with sales, charges, an
// inventory row, an intra-community row and a pair outside the columns; the firm's correction lines of both
// natures and sides with the dossier's rows; a stored return. Then the customer balances split of TMP_CLIENT.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "vat/reconciliation/RapprochementTVA.h"
#include "vat/reconciliation/TVASoldesClients.h"
#include "vat/reconciliation/TableauOGTVA.h"
#include "booklet/FichierDetail.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }
std::string Txt(Currency c) { return CurrToStr(c); }

class RapprochementTVA : public TDossierOuvertMagasinTest {
protected:
  RapprochementTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CPT_DEDUCTIBLE) VALUES ('N', 20, '44571000', '44566000')");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CPT_DEDUCTIBLE) VALUES ('R', 5.5, '44571100', '44566100')");
    for (const char* j : {"'VT', 'Ventes', 2", "'AN', 'A nouveaux', 0", "'OD', 'Divers', 4"})
      Sql(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (") + j + ")");
    for (const char* c : {"'70600000', 'Ventes', 'N'", "'60100000', 'Achats', 'N'", "'44571000', 'TVA N', ''",
                          "'44571100', 'TVA R', ''", "'44566000', 'TVA D', ''", "'44578000', 'TVA attente', ''",
                          "'44520000', 'TVA intra', ''", "'C0001', 'Client', 'R'", "'41600000', 'Douteux', ''"})
      Sql(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_COL) VALUES (") + c + ", FALSE)");
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE(), Compta().TableTVA()});
    Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 9, 30)});
    Parametre("PAR_FIN_EX1", VarDate{EncodeDate(2023, 12, 31)});

    TKELDataBase& t = DataModuleBDDCommun().DatabaseTEMP();
    KELBdd::DetruireTableTemp(t, "TMP_HT");
    KELBdd::ExecuterSQL(t, "CREATE TABLE TMP_HT (TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, COL_DED CHAR(1), "
                           "MT DOUBLE, TAUX DOUBLE, TVA_THEORIQUE DOUBLE, ERREUR CHAR(1), JNL_NATURE INTEGER, EXCLURE BIT)");
    for (const char* r : {"'N', '70600000', 1, 'C', 1000, 20, FALSE", "'N', '70600000', 2, 'C', 500, 20, FALSE",
                          "'R', '70600000', 3, 'C', 200, 5.5, FALSE", "'N', '70700000', 4, 'C', 300, 20, TRUE",
                          "'N', '70800000', 5, 'C', 999, 7, FALSE",   // a rate the code does not carry
                          "'N', '60100000', 6, 'D', 400, 20, FALSE", "'N', '61300000', 7, 'D', 100, 20, FALSE",
                          "'N', '63500000', 8, 'D', 50, 20, FALSE",  "'R', '24500000', 9, 'D', 1000, 5.5, FALSE",
                          "'N', '60700000', 10, '*', 40, 20, FALSE", "'N', '60200000', 11, 'D', 60, 20, TRUE"})
      KELBdd::ExecuterSQL(t, std::string("INSERT INTO TMP_HT (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT, TAUX, EXCLURE) VALUES (") +
                                 r + ")");
    DataModuleBDDCommun().RafraichirDBTemp();

    // The firm's lines: code, label, source, sign, nature, start/end/various, side.
    Sql("DELETE FROM RAPPROCHEMENT_TVA", "DB_C_REVISION");
    Sql("DELETE FROM RAPPROCHEMENT_TVA", "DB_D_REVISION");
    for (const char* l : {"1, 'Début +', '', '+', 'D', 'D', 'C'", "2, 'Fin -', 'RFAE', '-', 'D', 'F', 'C'",
                          "3, 'Divers', '', '+', 'D', 'R', 'C'", "4, 'Créances', '#A', '+', 'E', 'F', 'C'",
                          "5, 'Avances', '#B', '-', 'E', 'F', 'C'", "6, 'Début ded', '', '-', 'D', 'D', 'D'",
                          "7, 'Fin ded', 'RFAR', '+', 'D', 'F', 'D'", "8, 'PNR', '#F', '+', 'E', 'F', 'D'",
                          "9, 'Avances F', '#G', '-', 'E', 'F', 'D'"})
      Sql(std::string("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_LIB, RT_ASSISTANT, RT_SIGNE, RT_TYPE_RAPP, RT_DEB_FIN, "
                      "RT_COL_DED) VALUES (") + l + ")",
          "DB_C_REVISION");
    Rang(1, 2023, 12, 31, 100, 0);
    Rang(1, 2024, 9, 30, 7777, 0);  // a start row at another date: not shown
    Rang(2, 2024, 9, 30, 50, 10);
    Rang(3, 2024, 9, 30, 25, 0);
    Rang(4, 2024, 9, 30, 600, 0);
    Rang(5, 2024, 9, 30, 100, 0);
    Rang(6, 2023, 12, 31, 40, 0);
    Rang(7, 2024, 9, 30, 10, 0);
    Rang(8, 2024, 9, 30, 200, 0);
    Rang(9, 2024, 9, 30, 50, 0);
    Rang(99, 2024, 9, 30, 1, 1);  // no firm line

    // A return of March: collected base N 20 % 1400, R 5.5 % 210; deductible VAT 90.
    Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 3, FALSE, FALSE, 0)");
    const int ct = std::stoi(LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
    Base(ct, "A1", "N", 20, 1400);
    Base(ct, "A1", "R", 5.5, 210);
    Base(ct, "20", "N", 20, 90);
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    return LignesRequete(Requete, Alias);
  }
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Rang(int Code, int A, int M, int J, double Tx1, double Tx2) {
    Sql(Format("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX1, RT_TX2) VALUES (%d, DATESERIAL(%d, %d, %d), %s, "
               "%s)",
               Code, A, M, J, KELValSQL::Monnaie(Mt(Tx1)), KELValSQL::Monnaie(Mt(Tx2))),
        "DB_D_REVISION");
  }
  static void Base(int Ct, const std::string& Ref, const std::string& Code, double Taux, double Montant) {
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%d, \"%s\", 0)", Ct, Ref));
    const int lct = std::stoi(LignesRequete("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0));
    Sql(Format("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC, SH_MT_SAISIE) VALUES (%d, \"%s\", %s, %s, %s)", lct,
               Code, KELValSQL::Monnaie(Mt(Taux)), KELValSQL::Monnaie(Mt(Montant)), KELValSQL::Monnaie(Mt(Montant))));
  }
  void Ligne(int Code, const std::string& Journal, int Mois, const std::string& Compte, double Debit, double Credit) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"%s\", 2024, %d)", Code, Journal, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE) VALUES "
               "(%d, %d, 1, 5, \"%s\", %s, %s, \"P%d\")",
               Code, Code, Compte, KELValSQL::Monnaie(Mt(Debit)), KELValSQL::Monnaie(Mt(Credit)), Code));
  }
  static std::vector<std::string> Comptes(const TRapprochementTVA& R) {
    std::vector<std::string> v;
    for (const auto& c : R.Comptes) v.push_back(c.Compte + ":" + Txt(c.Montants[1]) + "/" + Txt(c.Montants[2]));
    return v;
  }
};

// Booked sales by column, the inventory rows and the pair outside the columns, the correction blocks with their
// signs and dates, the declared turnover matched on code and rate, the VAT per column; a typed amount stored
// rounded and counted at once.
TEST_P(RapprochementTVA, TVACollecteeSurLesDebits) {
  if (!Ouvert()) GTEST_SKIP();
  TRapprochementTVACollectee r;
  r.Charger(TNatureTVA::ntDebit, false);
  EXPECT_EQ(r.CodesTVA[1].Code, "N");
  EXPECT_EQ(r.CodesTVA[2].Code, "R");
  EXPECT_FALSE(r.ColonneUtilisee(3));
  EXPECT_EQ(r.TitreColonne(2), KELFormater::Nombre(Mt(5.5), ktcPourcentage));
  // 70800000 (a rate outside the columns) is counted nowhere; the inventory row is in.
  EXPECT_EQ(Comptes(r), (std::vector<std::string>{"60700000:40/0", "70600000:1500/200", "70700000:300/0"}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TOTAL, TAUX1, TAUX2 FROM TMP_TVA_COL_DEB ORDER BY CPT_CODE", "DB_TEMP"),
            (std::vector<std::string>{"60700000|40|40|0", "70600000|1700|1500|200", "70700000|300|300|0"}));
  ASSERT_EQ(r.Lignes(TBlocRapprochementTVA::brDebut).size(), 1u);
  EXPECT_EQ(Txt(r.Lignes(TBlocRapprochementTVA::brDebut)[0].Montants[1]), "100");
  ASSERT_EQ(r.Lignes(TBlocRapprochementTVA::brFin).size(), 1u);
  EXPECT_EQ(Txt(r.Lignes(TBlocRapprochementTVA::brFin)[0].Total()), "60");  // unsigned
  EXPECT_EQ(r.Lignes(TBlocRapprochementTVA::brDivers).size(), 1u);
  // Column 1: 1840 + 100 - 50 + 25 = 1915 against 1400 declared; column 2: 200 - 10 against 210.
  EXPECT_EQ(Txt(r.Total[1]), "1915");
  EXPECT_EQ(Txt(r.Total[2]), "190");
  EXPECT_EQ(Txt(r.Declare[1]) + "/" + Txt(r.Declare[2]), "1400/210");
  EXPECT_EQ(Txt(r.Ecart[1]) + "/" + Txt(r.Ecart[2]), "515/-20");
  EXPECT_EQ(Txt(r.TVA[1]) + "/" + Txt(r.TVA[2]), "383/10,45");
  EXPECT_EQ(Txt(r.TVADeclaree[2]), "11,55");
  EXPECT_EQ(Txt(r.TotalEcartTVA), Txt(Mt(383 + 10.45 - 280 - 11.55)));
  EXPECT_EQ(Txt(r.TotalEcart), "495");
  EXPECT_TRUE(r.TVADus.empty());  // no dues on debits

  // Leaving the inventory entries out.
  r.Charger(TNatureTVA::ntDebit, true);
  EXPECT_EQ(Comptes(r), (std::vector<std::string>{"60700000:40/0", "70600000:1500/200"}));

  // A typed amount of the end row: rounded, stored, counted.
  r.ModifierMontant(TBlocRapprochementTVA::brFin, 0, 2, Mt(12.3456));
  EXPECT_EQ(Lignes("SELECT RT_TX2 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2", "DB_D_REVISION"), std::vector<std::string>{"12,35"});
  EXPECT_EQ(Txt(r.Total[2]), "187,65");
}

// On receipts: the dues lines' VAT, the collected accounts' balance from the opening entries on (the waiting
// account left out), one balance per account; two codes on one account give 0 under every column.
TEST_P(RapprochementTVA, TVACollecteeSurLesEncaissements) {
  if (!Ouvert()) GTEST_SKIP();
  Ligne(1, "AN", 1, "44571000", 0, 30);
  Ligne(2, "VT", 3, "44571000", 0, 200);
  Ligne(3, "VT", 3, "44571100", 0, 11);
  Ligne(4, "OD", 3, "44578000", 0, 1000);
  Ligne(5, "VT", 3, "44520000", 0, 5);
  Ligne(6, "VT", 11, "44571000", 0, 999);  // after the revision date
  TRapprochementTVACollectee r;
  r.Charger(TNatureTVA::ntEncaissement, false);
  EXPECT_TRUE(r.Lignes(TBlocRapprochementTVA::brDebut).empty());  // no start line on receipts
  ASSERT_EQ(r.Lignes(TBlocRapprochementTVA::brFin).size(), 2u);
  EXPECT_EQ(Txt(r.TVADus["#A"][1]) + "/" + Txt(r.TotalTVADus["#A"]), "120/120");
  EXPECT_EQ(Txt(r.TVADus["#B"][1]), "20");
  // Total column 1 = 1840 + 600 - 100 = 2340; VAT 468 - declared 280 = 188; dues: - 120 (+) + 20 (-).
  EXPECT_EQ(Txt(r.EcartTVA[1]), "188");
  EXPECT_EQ(Txt(r.DusClt[1]), "88");
  EXPECT_EQ(Txt(r.TotalSoldeTVA), "246");
  EXPECT_EQ(Txt(r.SoldeTVA[1]) + "/" + Txt(r.SoldeTVA[2]), "230/11");
  EXPECT_EQ(Txt(r.EcartDusTVA[1]), "-142");
  EXPECT_EQ(Txt(r.TotalEcartDusTVA), Txt(r.TotalDusClt - Mt(246)));

  Sql("UPDATE TVA SET TVA_CPT_COLLECTEE = '44571000'");
  KELBdd::RafraichirTables({Compta().TableTVA()});
  r.Charger(TNatureTVA::ntEncaissement, false);
  EXPECT_TRUE(r.CompteEnDoublons);
  EXPECT_EQ(Txt(r.SoldeTVA[1]) + "/" + Txt(r.SoldeTVA[2]), "0/0");
}

// Goods and services, an account of neither kind counted in the totals all the same, the start and end blocks,
// the declared VAT; on payments the adjustments and the deductible balance, shared accounts shown once.
TEST_P(RapprochementTVA, TVADeductible) {
  if (!Ouvert()) GTEST_SKIP();
  TRapprochementTVADeductible r;
  r.Charger(TNatureTVA::ntDebit, false);
  EXPECT_EQ(Comptes(r), (std::vector<std::string>{"24500000:0/1000", "60100000:400/0", "60200000:60/0", "60700000:40/0",
                                                  "61300000:100/0", "63500000:50/0"}));
  std::vector<std::string> genres;
  for (const auto& c : r.Comptes)
    genres.push_back(TRapprochementTVADeductible::EstCompteAchats(c.Compte)     ? "A"
                     : TRapprochementTVADeductible::EstCompteServices(c.Compte) ? "S"
                                                                                 : "-");
  EXPECT_EQ(genres, (std::vector<std::string>{"A", "A", "A", "A", "S", "-"}));
  // Column 1: 650 - 40 (start, "-") + 10 = 620 -> 124; column 2: 1000 -> 55.
  EXPECT_EQ(Txt(r.Base[1]) + "/" + Txt(r.Base[2]), "620/1000");
  EXPECT_EQ(Txt(r.TotalTVA), "179");
  EXPECT_EQ(Txt(r.TVARecupereeDeclaree), "90");
  EXPECT_EQ(Txt(r.EcartTVA), "89");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_RECUP_BS", "DB_TEMP"), std::vector<std::string>{"6"});

  Ligne(1, "OD", 3, "44566000", 100, 0);
  Ligne(2, "OD", 3, "44566100", 7, 0);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('44567000', 'Crédit', FALSE)");
  Ligne(3, "OD", 3, "44567000", 500, 0);  // the credit to carry forward: left out
  r.Charger(TNatureTVA::ntEncaissement, true);
  // "#F" (+) 200 at 20 % and "#G" (-) 50 at 20 %: 40 and 10.
  EXPECT_EQ(Txt(r.TotalAjustements["#F"]) + "/" + Txt(r.TotalAjustements["#G"]), "40/10");
  EXPECT_EQ(Txt(r.EcartTotal), Txt(r.EcartTVA - Mt(40) + Mt(10)));
  EXPECT_EQ(Txt(r.TotalSoldeTVADed), "107");
  EXPECT_EQ(Txt(r.SoldeTVADed[1]) + "/" + Txt(r.SoldeTVADed[2]), "100/7");
  // One code, two rates, one account: the balance under the first column only.
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_COLLECTEE, TVA_CPT_DEDUCTIBLE) VALUES ('N', 19.6, "
      "DATESERIAL(2013, 12, 31), '44571000', '44566000')");
  KELBdd::RafraichirTables({Compta().TableTVA()});
  r.Charger(TNatureTVA::ntEncaissement, false);
  ASSERT_EQ(r.CodesTVA[2].Code, "N");
  EXPECT_EQ(Txt(r.SoldeTVADed[1]) + "/" + Txt(r.SoldeTVADed[2]) + "/" + Txt(r.SoldeTVADed[3]), "100/0/7");
}

// The lines of the year-end assistants take their amounts per rate from the assistants' items: the invoices to
// issue on the collected side, the invoices to receive on the deductible side; a typed line keeps its amounts.
TEST_P(RapprochementTVA, LignesDesAssistants) {
  if (!Ouvert()) GTEST_SKIP();
  for (const char* l : {"'FAE', 300, 20, 'N'", "'FAE', 80, 5.5, ''", "'FAR', 120, 20, 'N'"})
    Sql(std::string("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_MT_HT, FAC_TX_TVA, FAC_CODE_TVA, FAC_TRANSFERT, FAC_REV_NP1) "
                    "VALUES (") + l + ", TRUE, FALSE)",
        "DB_D_REVISION");
  TRapprochementTVACollectee c;
  c.Charger(TNatureTVA::ntDebit, false);
  c.RecupererMontants(true);
  ASSERT_EQ(c.Lignes(TBlocRapprochementTVA::brFin).size(), 1u);
  EXPECT_EQ(Txt(c.Lignes(TBlocRapprochementTVA::brFin)[0].Montants[1]) + "/" + Txt(c.Lignes(TBlocRapprochementTVA::brFin)[0].Montants[2]),
            "300/80");
  EXPECT_EQ(Lignes("SELECT RT_TX1, RT_TX2 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2", "DB_D_REVISION"), std::vector<std::string>{"300|80"});
  // The typed various line stays.
  EXPECT_EQ(Lignes("SELECT RT_TX1 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 3", "DB_D_REVISION"), std::vector<std::string>{"25"});
  TRapprochementTVADeductible d;
  d.Charger(TNatureTVA::ntDebit, false);
  d.RecupererMontants(true);
  EXPECT_EQ(Lignes("SELECT RT_TX1, RT_TX2 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 7", "DB_D_REVISION"), std::vector<std::string>{"120|0"});
}

// A revision date after the exercise end: the returns from the month the next exercise starts in, the start rows
// at the previous exercise's end, or at this one's once simulated carry-forward entries exist, the end rows at
// the revision date, the balances from the next exercise on.
TEST_P(RapprochementTVA, RevisionApresLaFinDExercice) {
  if (!Ouvert()) GTEST_SKIP();
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2025, 3, 31)});
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2025, 1, FALSE, FALSE, 0)");
  Base(std::stoi(LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0)), "A1", "N", 20, 77);
  Rang(1, 2024, 12, 31, 11, 0);
  Rang(2, 2025, 3, 31, 22, 0);
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, 'VT', 2024, 6)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, 1, 0, 1, "
      "'44571000', 0, 500)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (2, 'VT', 2025, 2)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES (2, 2, 0, 1, "
      "'44571000', 0, 30)");
  TRapprochementTVACollectee r;
  r.Charger(TNatureTVA::ntDebit, false);
  EXPECT_EQ(Txt(r.Declare[1]), "77");
  ASSERT_EQ(r.Lignes(TBlocRapprochementTVA::brDebut).size(), 1u);
  EXPECT_EQ(Txt(r.Lignes(TBlocRapprochementTVA::brDebut)[0].Montants[1]), "100");  // dated 31/12/2023
  ASSERT_EQ(r.Lignes(TBlocRapprochementTVA::brFin).size(), 1u);
  EXPECT_EQ(Txt(r.Lignes(TBlocRapprochementTVA::brFin)[0].Montants[1]), "22");
  Sql("UPDATE ECRITURE SET ECR_REF = 'SIMU_AN' WHERE ECR_CODE = 1");
  r.Charger(TNatureTVA::ntDebit, false);
  EXPECT_TRUE(r.SimulationANEnCours);
  ASSERT_EQ(r.Lignes(TBlocRapprochementTVA::brDebut).size(), 1u);
  EXPECT_EQ(Txt(r.Lignes(TBlocRapprochementTVA::brDebut)[0].Montants[1]), "11");  // dated 31/12/2024
  // The receivables block reads the balance of the next exercise only.
  r.Charger(TNatureTVA::ntEncaissement, false);
  EXPECT_EQ(Txt(r.SoldeTVA[1]), "30");
}

// The extra-accounting value's month key and a write only into a row that exists.
TEST_P(RapprochementTVA, ExtraComptable) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(MoisExtraComptableRapprochement(), 9);
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 12, 31)});
  EXPECT_EQ(MoisExtraComptableRapprochement(), 0);
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SCX', 0, 5)");
  KELBdd::RafraichirTables({Compta().TableEXTRA_COMPTABLE()});
  EXPECT_TRUE(EcrireExtraComptableRapprochement("SCX", 0, Mt(42)));
  EXPECT_FALSE(EcrireExtraComptableRapprochement("SCX", 9, Mt(43)));
  EXPECT_FALSE(EcrireExtraComptableRapprochement("", 0, Mt(44)));
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SCX'"), std::vector<std::string>{"0|42"});
}

// The customer balances: a code at 20 % on receipts, a partly ignored account, a doubtful account, an ignored
// account and entries (one found, one nowhere); an empty table.
TEST_P(RapprochementTVA, TVASoldesClients) {
  if (!Ouvert()) GTEST_SKIP();
  TKELDataBase& t = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(t, "TMP_CLIENT");
  KELBdd::ExecuterSQL(t, "CREATE TABLE TMP_CLIENT (TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, ENCAISS DOUBLE DEFAULT 0, "
                         "DEBIT DOUBLE DEFAULT 0, SOLDE_IGNORE DOUBLE DEFAULT 0, TVA_TAUX DOUBLE DEFAULT 0)");
  DataModuleBDDCommun().RafraichirDBTemp();
  TTVASoldesClients s;
  s.Remplir();
  EXPECT_TRUE(s.Colonnes.empty());
  EXPECT_EQ(Txt(s.TotalTTC) + "/" + Txt(s.TVATheorique), "0/0");
  EXPECT_TRUE(s.EcrituresIgnorees.empty());

  for (const char* r : {"'N', 'C0001', 1, 1000, 300, 0, 20", "'N', 'C0001', 2, 200, 0, 0, 20",
                        "'ECRITURE_IGNOREE', 'C0001', 7, 0, 0, 55, 0", "'ECRITURE_IGNOREE', 'C0001', 8, 0, 0, 66, 0",
                        "'COMTPE_IGNORE', 'C0002', 0, 0, 0, 80, 0", "'N', '41600000', 3, 120, 0, 0, 20",
                        "'ECRITURE_ANOUV', '', 9, 5, 5, 0, 0"})
    KELBdd::ExecuterSQL(t, std::string("INSERT INTO TMP_CLIENT (TVA_CODE, CPT_CODE, ECR_CODE, ENCAISS, DEBIT, SOLDE_IGNORE, TVA_TAUX) "
                                       "VALUES (") + r + ")");
  DataModuleBDDCommun().RafraichirDBTemp();
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES ('C0001', 1555, 0)");
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES ('44571000', 0, 224)");
  Ligne(7, "VT", 3, "C0001", 55, 0);
  s.Remplir();
  ASSERT_EQ(s.Colonnes.size(), 1u);
  EXPECT_EQ(s.Colonnes[0].Code, "N");
  ASSERT_EQ(s.ComptesClients.size(), 2u);
  EXPECT_EQ(s.ComptesClients[0].Compte + "|" + s.ComptesClients[0].Libelle + "|" + Txt(s.ComptesClients[0].SoldeRevision) + "|" +
                Txt(s.ComptesClients[0].Encaiss[1]) + "|" + Txt(s.ComptesClients[0].EcrituresIgnorees),
            "C0001|Client|1555|1200|121");
  ASSERT_EQ(s.AutresComptes.size(), 1u);
  // Receipts 1200 + 120 = 1320 at 20 %: base 1100, VAT 220 against a credit of 224.
  EXPECT_EQ(Txt(s.TotalEncaiss[0]) + "/" + Txt(s.HTEncaiss[0]) + "/" + Txt(s.TVAEncaiss[0]) + "/" + Txt(s.Ecart[0]), "1320/1100/220/4");
  EXPECT_EQ(Txt(s.HTDebit[0]) + "/" + Txt(s.TotalHT), "250/1350");
  EXPECT_EQ(Txt(s.TotalTTC) + "/" + Txt(s.TotalIgnorees), "1555/201");
  EXPECT_EQ(s.EcrituresIgnorees,
            (std::vector<std::string>{"Liste des comptes ayant été ignorés :", "- Le compte C0002 a été ignoré, sa codification est Débit",
                                      std::string(59, '-'), "Liste des écritures ayant été ignorées : ",
                                      "- L'écriture du 05/03/2024 sur le compte C0001, journal VT avec la pièce \"P7\" pour 55 a été "
                                      "ignorée"}));

  // A second code whose collected-VAT account comes first in the chart: the VAT accounts are listed in account
  // order, each with its column's balance.
  Sql("UPDATE TVA SET TVA_CPT_COLLECTEE = '44570500' WHERE TVA_CODE = 'R'");
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES ('44570500', 0, 11)");
  KELBdd::RafraichirTables({Compta().TableTVA()});
  KELBdd::ExecuterSQL(t, "INSERT INTO TMP_CLIENT (TVA_CODE, CPT_CODE, ECR_CODE, ENCAISS, DEBIT, SOLDE_IGNORE, TVA_TAUX) VALUES "
                         "('R', 'C0001', 4, 211, 0, 0, 5.5)");
  DataModuleBDDCommun().RafraichirDBTemp();
  s.Remplir();
  ASSERT_EQ(s.Colonnes.size(), 2u);
  ASSERT_EQ(s.ComptesTVA.size(), 2u);
  EXPECT_EQ(s.ComptesTVA[0].Compte + "|" + Txt(s.ComptesTVA[0].TVA[2]) + "/" + s.ComptesTVA[1].Compte + "|" + Txt(s.ComptesTVA[1].TVA[1]),
            "44570500|11/44571000|224");
}

// The OG table: the cells of the lines from the booked sales, the corrections and the declared turnover, the
// rate headings, a purchase account missing from the chart, the detail file read back, a rerun that overwrites.
TEST_P(RapprochementTVA, TableauOG) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_FALSE(ExisteParametrageOGTVA());
  Sql("UPDATE TVA SET TVA_COL_OGBIC03 = '[1] Taux normal' WHERE TVA_CODE = 'N'");
  Sql("UPDATE TVA SET TVA_COL_OGBIC03 = '[2]' WHERE TVA_CODE = 'R'");
  KELBdd::RafraichirTables({Compta().TableTVA()});
  ASSERT_TRUE(ExisteParametrageOGTVA());
  TRapprochementTVACollectee r;
  r.Charger(TNatureTVA::ntDebit, false);
  const auto colonnes = ColonnesOGTVA(r);
  EXPECT_EQ(colonnes[0], std::vector<int>{1});
  EXPECT_EQ(colonnes[1], std::vector<int>{2});
  // The purchase 60700000 of the booked sales is not in the chart.
  try {
    GenererTableauOGTVA(r);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Rapprochement TVA : compte \"60700000\" non trouvé !");
  }
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CA3, CPT_CA12) VALUES ('60700000', 'Achats UE', FALSE, '03', '14')");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  DataModuleBDDCommun().EnregDossier().DOS_REG = "RN";
  for (int passe = 0; passe < 2; ++passe) {
    GenererTableauOGTVA(r);
    EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE LIKE 'OG9%' AND EC_V0 <> 0 ORDER BY EC_CODE"),
              (std::vector<std::string>{"OG910402|200", "OG910412|10", "OG910422|210", "OG910502|1800", "OG910512|50", "OG910522|1400",
                                        "OG910528|40"}))
        << passe;
  }
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'OG91Q3'"), std::vector<std::string>{"OG91Q3|1 - Débits"});
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'OGBIC03TX%' ORDER BY EC_CODE"),
            (std::vector<std::string>{"OGBIC03TX1|20", "OGBIC03TX2|5,5"}));
  EXPECT_TRUE(Lignes("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('OG910505', 'OG910602', 'OG910526')").empty());
  const TFichierDetail f = LireFichierDetail(FichierDetailOGTVA("_DET1-1"));
  ASSERT_EQ(f.Lignes.size(), 3u);
  EXPECT_EQ(f.Lignes[0].rfind("Merci d'utiliser le bouton Détail Détail des comptes 70, dans l'interaction du tableau OG - TVA "
                               "collectée#(Numéro de compte) NUM TEXT(15);", 0),
            0u);
  EXPECT_EQ(f.Lignes[1], "70600000;Ventes;1500;200;;;;;;");
  EXPECT_EQ(f.Lignes[2], "70700000;;300;;;;;;;");
  // The bytes: the ANSI code page and CRLF.
  std::ifstream brut(FichierDetailOGTVA("_DET1-1"), std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(brut)), std::istreambuf_iterator<char>());
  EXPECT_NE(octets.find("bouton D\xE9tail D\xE9tail"), std::string::npos);
  EXPECT_NE(octets.find("EXO DOUBLE;\r\n70600000;Ventes;1500;200;;;;;;\r\n"), std::string::npos);
  EXPECT_EQ(LireFichierDetail(FichierDetailOGTVA("_DET10-1")).Lignes.at(1), "60700000;Achats UE;40;;;;;;;");
  // An end row typed negative: its amount without the sign.
  Sql("UPDATE RAPPROCHEMENT_TVA SET RT_TX1 = -50 WHERE RT_CODE = 2", "DB_D_REVISION");
  r.Charger(TNatureTVA::ntDebit, false);
  GenererTableauOGTVA(r);
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'OG910512' AND EC_MOIS = 0"), std::vector<std::string>{"50"});
}

// On receipts line "26" takes the collected VAT balance of OG columns 1 to 7; column 8 keeps what was typed there.
TEST_P(RapprochementTVA, TableauOGSurLesEncaissements) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("UPDATE TVA SET TVA_COL_OGBIC03 = '[1]' WHERE TVA_CODE = 'N'");
  Sql("UPDATE TVA SET TVA_COL_OGBIC03 = '[8]' WHERE TVA_CODE = 'R'");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CA3, CPT_CA12) VALUES ('60700000', 'Achats UE', FALSE, '03', '14')");
  KELBdd::RafraichirTables({Compta().TableTVA(), Compta().TableCOMPTE()});
  DataModuleBDDCommun().EnregDossier().DOS_REG = "RN";
  Ligne(2, "VT", 3, "44571000", 0, 200);
  Ligne(3, "VT", 3, "44571100", 0, 11);
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('OG910726', 0, 'saisi', 123)");
  TRapprochementTVACollectee r;
  r.Charger(TNatureTVA::ntEncaissement, false);
  ASSERT_EQ(Txt(r.SoldeTVA[1]) + "/" + Txt(r.SoldeTVA[2]), "200/11");
  GenererTableauOGTVA(r);
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'OG91??26' ORDER BY EC_CODE"),
            (std::vector<std::string>{"OG910526||200", "OG910726|saisi|123"}));
  EXPECT_EQ(Lignes("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'OG91Q3'"), std::vector<std::string>{"2 - Encaissements"});
}

// The print columns: data in columns 1, 3 and 4 print as 1, 2 and 3, then "ONI" at 0 and the other codes
// without data; a thirteenth column with data is not printed.
TEST(ColonnesEditionTVA, Allocation) {
  TListeCodeTVA codes;
  const char* noms[] = {"A1", "B1", "C1", "D1", "ONI"};
  const double taux[] = {20, 10, 5.5, 2.1, 0};
  for (int i = 0; i < 5; ++i) codes[i + 1] = TCodeTauxTVA{noms[i], Mt(taux[i])};
  std::array<bool, NbColonnesRapprochementTVA + 1> donnees{};
  donnees[1] = donnees[3] = donnees[4] = true;
  TColonnesEditionTVA c = AllouerColonnesEditionTVA(codes, donnees);
  std::vector<std::string> entetes;
  for (int p = 1; p <= 6; ++p) entetes.push_back(c.Entetes[static_cast<size_t>(p)].Code + " " + c.TitresTaux[static_cast<size_t>(p)]);
  EXPECT_EQ(entetes, (std::vector<std::string>{"A1 20,00 %", "C1 5,50 %", "D1 2,10 %", "ONI 0 %", "B1 10,00 %", " "}));
  EXPECT_EQ(c.Place[3], 2);
  EXPECT_EQ(c.Place[2], 0);
  for (int i = 1; i <= 13; ++i) {
    codes[i] = TCodeTauxTVA{"T" + std::to_string(i), Mt(i)};
    donnees[static_cast<size_t>(i)] = true;
  }
  c = AllouerColonnesEditionTVA(codes, donnees);
  EXPECT_EQ(c.Place[12], 12);
  EXPECT_EQ(c.Place[13], 0);
}

// The answers of the questions in turn (Yes when none is left), and the messages shown.
class TReponses : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    if (Reponses.empty()) return mrYes;
    const int r = Reponses.front();
    Reponses.erase(Reponses.begin());
    return r;
  }
  std::vector<int> Reponses;
  std::vector<std::string> Messages;
};

// The books on VAT on receipts: a customer with two sales (N and R) and a receipt estimated through its pre-tax
// account (120 at 20 % gives 100), a start row; an intra-community supplier's purchase and payment; the
// recovery asking once per row, No keeping the typed amounts but filling the zeros, Yes and the forced run
// overwriting. Then a receipt with a VAT distribution, which puts the estimate aside, and a pre-tax account
// missing from the chart.
class RapprochementTVALivres : public RapprochementTVA {
protected:
  void SetUp() override {
    RapprochementTVA::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('BQ', 'Banque', 3)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
    Sql("UPDATE COMPTE SET CPT_ACT = 'O'");
    Sql("UPDATE COMPTE SET CPT_TYPE_TVA = 'E', CPT_COMPTE_REF = '70600000' WHERE CPT_CODE = 'C0001'");
    Sql("UPDATE COMPTE SET CPT_TYPE_TVA = 'E' WHERE CPT_CODE = '70600000'");
    for (const char* c : {"'F0001', 'Fournisseur UE', '', 'E', TRUE, '60100000'", "'51200000', 'Banque', '', '', FALSE, ''",
                          "'61300000', 'Services', 'N', 'E', FALSE, ''", "'F0002', 'Fournisseur', '', 'E', FALSE, '61300000'"})
      Sql(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_INTRA_COMM, CPT_COMPTE_REF, CPT_COL, CPT_ACT) "
                      "VALUES (") + c + ", FALSE, 'O')");
    Sql("UPDATE COMPTE SET CPT_TYPE_TVA = 'E', CPT_INTRA_COMM = TRUE WHERE CPT_CODE = '60100000'");
    KelBddRafraichir();
    Ecriture(20, "VT", 3, {{"C0001", 1411, 0, ""}, {"70600000", 0, 1000, ""}, {"70600000", 0, 200, "R"}, {"44571000", 0, 211, ""}});
    Ecriture(21, "BQ", 4, {{"51200000", 120, 0, ""}, {"C0001", 0, 120, ""}});
    Ecriture(22, "AC", 4, {{"60100000", 500, 0, ""}, {"F0001", 0, 500, ""}});
    Ecriture(23, "BQ", 5, {{"F0001", 240, 0, ""}, {"51200000", 0, 240, ""}});
    Ecriture(24, "AC", 5, {{"61300000", 100, 0, ""}, {"F0002", 0, 120, ""}});
    Ecriture(25, "BQ", 6, {{"F0002", 120, 0, ""}, {"51200000", 0, 120, ""}});
    // A start line "#A" of the receipts nature, 50 at N.
    Sql("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_LIB, RT_ASSISTANT, RT_SIGNE, RT_TYPE_RAPP, RT_DEB_FIN, RT_COL_DED) VALUES (10, "
        "'Créances début', '#A', '+', 'E', 'D', 'C')",
        "DB_C_REVISION");
    Rang(10, 2023, 12, 31, 50, 0);
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void KelBddRafraichir() { KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()}); }
  struct TL {
    const char* Compte;
    double Debit, Credit;
    const char* Code;
  };
  void Ecriture(int Code, const std::string& Journal, int Mois, const std::vector<TL>& Lignes) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"%s\", 2024, %d)", Code, Journal, Mois));
    int n = 0;
    for (const TL& l : Lignes) {
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, TVA_CODE, LE_DEB_PIV, LE_CRE_PIV, "
                 "LE_LIB) VALUES (%d, %d, %d, 10, \"%s\", \"%s\", %s, %s, \"Ligne\")",
                 Code * 10 + n, Code, n, l.Compte, l.Code, KELValSQL::Monnaie(Mt(l.Debit)), KELValSQL::Monnaie(Mt(l.Credit))));
      ++n;
    }
  }
  static std::string Elements(const TElementsRapprochementTVA& E) {
    std::string r;
    for (const auto& e : E.Elements)
      r += Format("%s%s %s %s %s%s", r.empty() ? "" : "; ", e.Type, e.TVACode, Txt(e.MtHT), e.CptCode, e.RecupSaisie ? "" : " ~");
    return r;
  }
  static std::string Fin(const TRapprochementTVA& R) {
    std::string r;
    for (const auto& l : R.Lignes(TBlocRapprochementTVA::brFin)) r += (r.empty() ? "" : " ") + l.Assistant + ":" + Txt(l.Montants[1]) + "/" + Txt(l.Montants[2]);
    return r;
  }
  std::shared_ptr<TReponses> Dialogue = std::make_shared<TReponses>();
};

TEST_P(RapprochementTVALivres, CreancesEtRecuperation) {
  if (!Ouvert()) GTEST_SKIP();
  TRapprochementTVACollectee r;
  r.Charger(TNatureTVA::ntEncaissement, false);
  // Payments lower the supplier's self-assessed debt: 240 at 20 % is a DENC of 200.
  EXPECT_EQ(Elements(r.Elements), "CECR N 1000 70600000; CECR R 200 70600000; CENC N 100 C0001 ~; CCDE N 50  ~; DECR N 500 60100000; DENC N 200 F0001 ~");
  EXPECT_EQ(Txt(r.Elements.Montant("#A", "N", Mt(20))), "950");
  EXPECT_EQ(Txt(r.Elements.Montant("#A", "R", Mt(5.5))), "200");
  EXPECT_EQ(Txt(r.Elements.Montant("#J", "N", Mt(20))), "300");
  EXPECT_EQ(Lignes("SELECT TYPE, TVA_CODE, MT_HT FROM TMP_CREANCES_AVANCES WHERE TYPE = 'CENC'", "DB_TEMP"),
            std::vector<std::string>{"CENC|N|100"});

  // No to the question of each row: the typed amounts stay, the zeros are filled.
  Dialogue->Reponses = {mrNo, mrNo};
  r.RecupererMontants(false);
  EXPECT_EQ(Dialogue->Messages, (std::vector<std::string>{QuestionRecuperationMontants, QuestionRecuperationMontants}));
  EXPECT_EQ(Fin(r), "#A:600/200 #B:100/0");
  EXPECT_EQ(Lignes("SELECT RT_TX1, RT_TX2 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 4", "DB_D_REVISION"), std::vector<std::string>{"600|200"});
  // Yes once: that row and the next overwritten without another question.
  Dialogue->Messages.clear();
  Dialogue->Reponses = {mrYes};
  r.RecupererMontants(false);
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Fin(r), "#A:950/200 #B:0/0");
  EXPECT_FALSE(r.ForcerRecuperation);
  // The forced run asks nothing.
  r.ModifierMontant(TBlocRapprochementTVA::brFin, 0, 1, Mt(1));
  Dialogue->Messages.clear();
  r.RecupererMontants(true);
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_EQ(Fin(r), "#A:950/200 #B:0/0");
  // A start row changed: the items follow.
  r.ModifierMontant(TBlocRapprochementTVA::brDebut, 0, 1, Mt(80));
  EXPECT_EQ(Txt(r.Elements.Montant("#A", "N", Mt(20))), "980");

  // A receipt with a distribution: the estimates of the pass are put aside.
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_OP, TVA_CODE, LTE_MT, LE_CODE) VALUES ('+', 'N', 60, 211)");
  r.Charger(TNatureTVA::ntEncaissement, false);
  EXPECT_EQ(Lignes("SELECT TYPE, MT_HT FROM TMP_CREANCES_AVANCES WHERE TYPE = 'CENC'", "DB_TEMP"), std::vector<std::string>{"CENC|50"});
  EXPECT_NE(Elements(r.Elements).find("CENC N 50 C0001; "), std::string::npos);  // read from the distribution
  // A pre-tax account missing from the chart stops the estimate with the warning.
  Sql("DELETE FROM LIGNE_TVA_ENCAISSEMENT");
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = '70999999' WHERE CPT_CODE = 'C0001'");
  KelBddRafraichir();
  Dialogue->Messages.clear();
  r.Charger(TNatureTVA::ntEncaissement, false);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{
                                    "Rapprochement TVA : le compte HT associé \"70999999\" paramétré pour le compte \"C0001\" n'existe pas !"});
  EXPECT_EQ(Txt(r.Elements.Somme("CENC", "N", Mt(20))), "0");
}

// The payment-basis detail: services booked on accounts on payments (the intra-community purchase too), the
// payments' distributions (an intra-community supplier keeps its amount), or their estimate.
TEST_P(RapprochementTVALivres, PrestationsAvances) {
  if (!Ouvert()) GTEST_SKIP();
  TRapprochementTVADeductible r;
  r.Charger(TNatureTVA::ntEncaissement, false);
  // Estimated: F0001 (intra, 240 kept) and F0002 (120 / 1.2).
  EXPECT_EQ(Elements(r.Elements), "PECR N 500 60100000; PECR N 100 61300000; PDEC N 240 F0001 ~; PDEC N 100 F0002 ~");
  EXPECT_EQ(Txt(r.Elements.Montant("#F", "N", Mt(20))), "260");
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_OP, TVA_CODE, LTD_MT, LE_CODE) VALUES ('+', 'N', 60, 230)");
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_OP, TVA_CODE, LTD_MT, LE_CODE) VALUES ('+', 'N', 60, 250)");
  r.Charger(TNatureTVA::ntEncaissement, false);
  EXPECT_EQ(Elements(r.Elements), "PECR N 500 60100000; PECR N 100 61300000; PDEC N 60 F0001; PDEC N 50 F0002");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_PRESTATIONS_AVANCES", "DB_TEMP"), std::vector<std::string>{"4"});
  // The end line "#F" takes 600 - 110 (it held 200: the question, Yes by default).
  r.RecupererMontants(false);
  EXPECT_EQ(Fin(r).substr(0, 7), "#F:490/");
}

KEL_INSTANCIER_MAGASINS(RapprochementTVA);
KEL_INSTANCIER_MAGASINS(RapprochementTVALivres);

}  // namespace
}  // namespace kel
