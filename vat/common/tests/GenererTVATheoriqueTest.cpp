// The theoretical VAT control on a small dossier, on the stores of each program (the Jet files and SQLite, or
// the run's MariaDB server): the pre-tax, VAT-account and customer tables of the temporary database and both
// error lists, after one run and after a second one; the gap marks and the re-analysis of a corrected entry;
// a date limit, the sides analysed, and the opening entries carried from the archive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/common/GenererTVATheorique.h"

using namespace kel;

namespace {

struct TLigneTest {
  std::string Compte;
  double Debit = 0, Credit = 0;
  std::string Code = "";
  std::string Lettrage = "";
  bool Partiel = false;
  std::string DateTVA = "";  // a Jet date literal, or empty
  std::string Libelle = "";
  int Jour = 10;
};

class TVATheorique : public TDossierOuvertMagasinTest {
protected:
  TVATheorique() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const auto& [code, nature] : {std::pair{"VT", 2}, {"AC", 1}, {"BQ", 3}, {"OD", 4}, {"AN", 0}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", code, code, nature));
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES "
        "(\"T1\", 19.6, DATESERIAL(2023, 12, 31), \"445660\", \"445710\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T1\", 20, \"445660\", \"445710\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"R\", 5.5, \"445661\", \"445711\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE) VALUES (\"X9\", 7, DATESERIAL(2010, 12, 31))");
    const struct {
      const char *Code, *TVA, *Type, *Reference;
    } comptes[] = {{"706000", "T1", "E", ""}, {"707000", "R", "D", ""}, {"707900", "X9", "E", ""}, {"607000", "T1", "", ""},
                   {"641000", "", "", ""},    {"606000", "", "", ""},    {"445710", "", "", ""},     {"445711", "", "", ""},
                   {"445660", "", "", ""},    {"416000", "", "", ""},    {"512000", "", "", ""},     {"C1", "", "E", "706000"},
                   {"C2", "", "D", ""},       {"C4", "", "E", "706000"}, {"C5", "", "E", ""}};
    for (const auto& c : comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_COMPTE_REF, CPT_COL, CPT_INTRA_COMM) "
                 "VALUES (\"%s\", \"Compte\", \"%s\", \"%s\", \"%s\", FALSE, FALSE)",
                 c.Code, c.TVA, c.Type, c.Reference));
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES (\"C2\", 500, 100)");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES (\"C5\", 300, 300)");
    Rafraichir();
    Parametre("PAR_ECART_TVA", Currency::DepuisEntier(1));
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Rafraichir() {
    TDataModuleBDDCompta& c = DataModuleBDDCompta();
    KELBdd::RafraichirTables({c.TableJOURNAL(), c.TableTVA(), c.TableCOMPTE(), c.TableBALANCEBrute()});
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static std::string Jet(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }
  // One entry with its lines numbered Code * 10 + position.
  void Ecriture(int Code, const std::string& Journal, int Annee, int Mois, const std::vector<TLigneTest>& Lignes,
                const std::string& Reference = "") {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", %d, %d, %s)", Code,
               Journal, Annee, Mois, Reference.empty() ? std::string("NULL") : "\"" + Reference + "\""));
    int ordre = 0;
    for (const TLigneTest& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, TVA_CODE, LE_DEB_PIV, LE_CRE_PIV, "
                 "LE_DEB_ORG, LE_CRE_ORG, LE_LET, LE_LET_PARTIEL, LE_LETP1, LE_DATE_TVA, LE_LIB) VALUES (%d, %d, %d, %d, \"%s\", "
                 "\"%s\", %s, %s, %s, %s, \"%s\", %s, FALSE, %s, \"%s\")",
                 Code * 10 + ordre, Code, ordre, l.Jour, l.Compte, l.Code, Jet(l.Debit), Jet(l.Credit), Jet(l.Debit),
                 Jet(l.Credit), l.Lettrage, l.Partiel ? "TRUE" : "FALSE", l.DateTVA.empty() ? std::string("NULL") : l.DateTVA,
                 l.Libelle.empty() ? std::string("Ligne") : l.Libelle));
    }
  }
  // A table of the temporary database, one text a row, amounts with two decimals.
  static std::vector<std::string> Table(const std::string& Requete) {
    std::vector<std::string> lignes;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", Requete);
    for (q->First(); !q->Eof(); q->Next()) {
      std::string ligne;
      for (int i = 0; i < q->FieldCount(); ++i) {
        const TField& f = *q->Fields()[i];
        std::string valeur;
        if (f.IsNull()) valeur = "-";
        else if (f.DataType() == ftFloat || f.DataType() == ftCurrency) valeur = FloatToStrFixe(f.AsFloat(), 2);
        else if (f.DataType() == ftBoolean) valeur = f.AsBoolean() ? "V" : "F";
        else valeur = Trim(f.AsString());
        ligne += (i == 0 ? "" : "|") + valeur;
      }
      lignes.push_back(ligne);
    }
    return lignes;
  }
  static std::vector<std::string> TableHT() {
    return Table("SELECT ECR_CODE, TVA_CODE, CPT_CODE, COL_DED, MT, TAUX, TVA_THEORIQUE, ERREUR FROM TMP_HT ORDER BY ECR_CODE, "
                 "CPT_CODE, TVA_CODE");
  }
  static std::vector<std::string> TableTVA() {
    return Table("SELECT ECR_CODE, TVA_CODE, CPT_CODE, COL_DED, MT FROM TMP_TVA ORDER BY ECR_CODE, CPT_CODE");
  }
  static std::vector<std::string> TableClient() {
    return Table("SELECT ECR_CODE, TVA_CODE, CPT_CODE, ENCAISS, DEBIT, SOLDE_IGNORE, TRESORERIE, LE_LET, TVA_TAUX FROM "
                 "TMP_CLIENT ORDER BY ECR_CODE, CPT_CODE, TVA_CODE");
  }

  // The ledger of the main case.
  void GrandLivre() {
    Ecriture(1, "VT", 2024, 1, {{"C1", 1200}, {"706000", 0, 1000, "T1"}, {"445710", 0, 200}});
    // Each line's VAT rounded before it is added: 20.01 + 20.01, not 40.012.
    Ecriture(2, "VT", 2024, 1, {{"C1", 240.08}, {"706000", 0, 100.03, "T1"}, {"706000", 0, 100.03, "T1"}, {"445710", 0, 40.02}});
    // The VAT date before 01/01/2024 takes the 19.6 row; the customer's balance is settled: no customer row.
    Ecriture(3, "VT", 2024, 1,
             {{"C5", 1196}, {"706000", 0, 1000, "T1", "", false, "DATESERIAL(2023, 12, 15)"}, {"445710", 0, 196}});
    Ecriture(4, "VT", 2024, 2, {{"C5", 1199.5}, {"706000", 0, 1000, "T1"}, {"445710", 0, 199.5}});
    // The invoice of entry 1 moved to doubtful receivables.
    Ecriture(5, "OD", 2024, 2, {{"C1", 0, 1200}, {"416000", 1200}});
    Ecriture(6, "VT", 2024, 2, {{"C5", 1198}, {"706000", 0, 1000, "T1"}, {"445710", 0, 198}});
    // An account missing from the chart costs its own line only.
    Ecriture(7, "AC", 2024, 3, {{"708000", 0, 50}, {"706000", 0, 100, "T1"}, {"445710", 0, 20}});
    Ecriture(8, "AC", 2024, 3, {{"607000", 500, 0, "T1"}, {"445660", 100}});
    Ecriture(9, "AC", 2024, 3, {{"641000", 300}, {"606000", 80}});
    Ecriture(10, "VT", 2024, 4, {{"C5", 100}, {"707900", 0, 100}});
    Ecriture(11, "VT", 2024, 5, {{"C5", 100}, {"707900", 0, 100}});
    Ecriture(12, "VT", 2024, 5, {{"C1", 200}, {"707000", 0, 189.57, "R"}, {"445711", 0, 10.43}});
    // A receipt of 1,200 of which 1,000 split under T1: the 200 left settle the invoice of entry 12.
    Ecriture(13, "BQ", 2024, 6, {{"C1", 0, 1200}, {"512000", 1200}});
    Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (1, 131, \"T1\", 1000, \"A1\")");
    // A receipt of 700 of which 600 split: no invoice of 100, the rest under the reference account's code.
    Ecriture(14, "BQ", 2024, 6, {{"C1", 0, 700}, {"512000", 700}});
    Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (2, 141, \"T1\", 600, \"A1\")");
    // A partly lettered invoice and its lettered bank receipt.
    Ecriture(15, "VT", 2024, 7, {{"C4", 1200, 0, "", "L", true}, {"706000", 0, 1000, "T1"}, {"445710", 0, 200}});
    Ecriture(16, "BQ", 2024, 8, {{"C4", 0, 1200, "", "L", true}, {"512000", 1200}});
    // A customer on VAT on debits: one row with its balance, whatever its lines.
    Ecriture(17, "VT", 2024, 9, {{"C2", 600}, {"706000", 0, 500, "T1"}, {"445710", 0, 100}});
    Ecriture(18, "VT", 2024, 9, {{"C2", 120}, {"706000", 0, 100, "T1"}, {"445710", 0, 20}});
    // N+1 is analysed, N+2 is not.
    Ecriture(19, "VT", 2025, 2, {{"C5", 120}, {"706000", 0, 100, "T1"}, {"445710", 0, 20}});
    Ecriture(20, "VT", 2026, 1, {{"706000", 0, 100, "T1"}});
    // A return's transfer entry is left out of the gap control, the TTC one kept.
    Ecriture(21, "OD", 2024, 10, {{"706000", 0, 100, "T1"}}, "RTVA_DECL");
    Ecriture(22, "OD", 2024, 10, {{"706000", 0, 100, "T1"}, {"445710", 0, 20}}, "ORI_RTVA_TTC_1");
  }
};

const std::vector<std::string> HTAttendue = {
    "1|T1|706000|C|1000,00|20,00|200,00|N",   "2|T1|706000|C|200,06|20,00|40,02|N", "3|T1|706000|C|1000,00|19,60|196,00|N",
    "4|T1|706000|C|1000,00|20,00|200,00|N",   "6|T1|706000|C|1000,00|20,00|200,00|L", "7|T1|706000|C|100,00|20,00|20,00|N",
    "8|T1|607000|D|500,00|20,00|100,00|N",    "9|code absent|606000|D|80,00|0,00|0,00|Z",
    "12|R|707000|C|189,57|5,50|10,43|N",      "15|T1|706000|C|1000,00|20,00|200,00|N",
    "17|T1|706000|C|500,00|20,00|100,00|N",   "18|T1|706000|C|100,00|20,00|20,00|N",
    "19|T1|706000|C|100,00|20,00|20,00|N",    "22|T1|706000|C|100,00|20,00|20,00|N"};
const std::vector<std::string> TVAAttendue = {
    "1|T1|445710|C|200,00", "2|T1|445710|C|40,02",  "3|T1|445710|C|196,00", "4|T1|445710|C|199,50",
    "6|T1|445710|C|198,00", "7|T1|445710|C|20,00",  "8|T1|445660|D|100,00", "12|R|445711|C|10,43",
    "15|T1|445710|C|200,00", "17|T1|445710|C|100,00", "18|T1|445710|C|20,00", "19|T1|445710|C|20,00",
    "22|T1|445710|C|20,00"};
const std::vector<std::string> ClientAttendue = {
    "0|COMTPE_IGNORE|C2|0,00|0,00|400,00|F||0,00", "1|T1|416000|1200,00|0,00|0,00|F||20,00",
    "2|T1|C1|240,08|0,00|0,00|F||20,00",            "12|R|C1|0,00|200,00|0,00|F||5,50",
    "13|R|C1|0,00|-200,00|0,00|F||5,50",            "13|T1|C1|-1000,00|0,00|0,00|F||20,00",
    "14|T1|C1|-600,00|-100,00|0,00|F||20,00",       "15|T1|C4|1200,00|0,00|0,00|F|L|20,00",
    "16|T1|C4|-1200,00|0,00|0,00|F||20,00"};

TEST_P(TVATheorique, TablesDuControleEtSecondPassage) {
  GrandLivre();
  TGenererTVATheorique controle;
  controle.SetComptesTVA(true);
  controle.SetControlerEcart(true);
  controle.SetForcerRac6SansTVA(true);
  controle.Executer();
  EXPECT_EQ(TableHT(), HTAttendue);
  EXPECT_EQ(TableTVA(), TVAAttendue);
  EXPECT_EQ(TableClient(), ClientAttendue);
  const std::vector<std::string> erreursTVA = {
      "Paramétrage du code TVA \"X9\" non trouvé pour l'écriture en date du 10/04/2024 !",
      "Aucun code TVA n'a été défini pour le compte \"606000\"", "Aucun code TVA n'a été défini pour le compte \"641000\"",
      "Compte \"708000\" non trouvé !"};
  EXPECT_EQ(controle.ObtenirListeErreursTVA(), erreursTVA);
  const std::vector<std::string> erreursClients = {
      "Le compte 706000, lié au compte, a été pris comme référence pour l'affectation en code TVA sur le compte C1"};
  EXPECT_EQ(controle.ObtenirListeErreursSoldeClient(), erreursClients);
  EXPECT_EQ(Table("SELECT CODE_ERREUR, CPT_CODE, TVA_CODE FROM TMP_ERREURS_CONTROLE ORDER BY CODE_ERREUR, CPT_CODE"),
            (std::vector<std::string>{"0|707900|X9", "1|606000|", "1|641000|", "3|C1|", "4|708000|"}));

  // A second run on the same ledger gives the same tables.
  controle.Executer();
  EXPECT_EQ(TableHT(), HTAttendue);
  EXPECT_EQ(TableTVA(), TVAAttendue);
  EXPECT_EQ(TableClient(), ClientAttendue);
  EXPECT_EQ(controle.ObtenirListeErreursTVA(), erreursTVA);

  // The VAT of entry 6 corrected and the entry analysed again: the mark goes, the other rows stay.
  Sql("UPDATE LIGNE_ECRITURE SET LE_CRE_PIV = 200, LE_CRE_ORG = 200 WHERE LE_CODE = 63");
  controle.ControlerEcriture(6);
  std::vector<std::string> ht = HTAttendue;
  ht[4] = "6|T1|706000|C|1000,00|20,00|200,00|N";
  EXPECT_EQ(TableHT(), ht);
  std::vector<std::string> tva = TVAAttendue;
  tva[4] = "6|T1|445710|C|200,00";
  EXPECT_EQ(TableTVA(), tva);
}

// A date limit ends the analysis; only the sides asked are analysed.
TEST_P(TVATheorique, LimiteEtCotes) {
  GrandLivre();
  const struct {
    TColDed Cotes;
    size_t LignesHT;
  } cas[] = {{TColDed::cdCollecteeEtDeductible, 7}, {TColDed::cdCollectee, 6}, {TColDed::cdDeductible, 1}, {TColDed::cdAucun, 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(static_cast<int>(c.Cotes));
    TGenererTVATheorique controle;
    controle.SetColDed(c.Cotes);
    controle.SetDateLimite(EncodeDate(2024, 3, 31));
    controle.Executer();
    EXPECT_EQ(TableHT().size(), c.LignesHT);
    EXPECT_EQ(Table("SELECT COUNT(*) FROM TMP_HT WHERE ECR_CODE > 9").at(0), "0");
  }
  // The last day of the period is analysed, even the first of a month.
  Ecriture(40, "VT", 2024, 4, {{"706000", 0, 100, "T1"}}, "");
  Sql("UPDATE LIGNE_ECRITURE SET LE_JOUR = 1 WHERE ECR_CODE = 40");
  TGenererTVATheorique controle;
  controle.SetDateLimite(EncodeDate(2024, 4, 1));
  controle.Executer();
  EXPECT_EQ(Table("SELECT ECR_CODE FROM TMP_HT WHERE ECR_CODE = 40"), std::vector<std::string>{"40"});
}

// Opening lines: an archived entry found by the opening label is booked under its own code at its own date's
// rate; labels without a date give one error for the run.
TEST_P(TVATheorique, ANouveaux) {
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (500, \"VT\", 2023, 12)");
  const struct {
    int Code, Ordre;
    const char* Compte;
    double Debit, Credit;
    const char* TVA;
  } archives[] = {{5001, 1, "C1", 600, 0, ""}, {5002, 2, "706000", 0, 500, "T1"}, {5003, 3, "445710", 0, 100, ""}};
  for (const auto& a : archives)
    Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, TVA_CODE, HLE_DEB_ORG, "
               "HLE_CRE_ORG, HLE_LIB, HLE_LET, HLE_LET_PARTIEL, HLE_LETP1) VALUES (%d, 500, %d, 20, \"%s\", \"%s\", %s, %s, "
               "\"Facture 99\", \"\", FALSE, FALSE)",
               a.Code, a.Ordre, a.Compte, a.TVA, Jet(a.Debit), Jet(a.Credit)));
  Ecriture(30, "AN", 2024, 1, {{"C1", 600, 0, "", "", false, "", "20/12/2023 -VT- Facture 99", 1}, {"890000", 0, 600}});
  Ecriture(31, "AN", 2024, 1, {{"C1", 10, 0, "", "", false, "", "sans date", 1}, {"890000", 0, 10}});
  Ecriture(32, "AN", 2024, 1, {{"C1", 20, 0, "", "", false, "", "ni date", 1}, {"890000", 0, 20}});
  TGenererTVATheorique controle;
  controle.Executer();
  EXPECT_EQ(TableClient(), std::vector<std::string>{"500|T1|C1|600,00|0,00|0,00|F||19,60"});
  EXPECT_EQ(controle.ObtenirListeErreursSoldeClient(),
            std::vector<std::string>{"L'écriture d'à nouveau \"sans date£¤10£¤0\" n'a pas été prise en compte car le libellé "
                                     "ne contient pas les informations de l'écriture originale"});
  EXPECT_TRUE(TableHT().empty());  // opening journals bring nothing to the pre-tax table
}

KEL_INSTANCIER_MAGASINS(TVATheorique);

}  // namespace
