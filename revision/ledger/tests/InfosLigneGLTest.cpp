// The information tabs of the revision ledger's advanced mode on a small dossier, on the stores of each
// program: the entry information sentences by status and reference, the year-end assistant labels, the amount
// excluding VAT of receipts and payments, and the analytic rows of N and of one earlier exercise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "revision/ledger/InfosLigneGL.h"

namespace kel {
namespace {

// Fixture shared by the parameterized tests below. They fill the tables with fixed codes through
// Sql, set parameters through Parametres, then compare the text rendered from the loaded rows with
// literal expectations.
class InfosLigneGL : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    // Emptied before each test, so that fixed codes such as 1, 11 or 21 can be inserted again
    // without a clash and the loaders return the test's own rows. COMPTE and the common FONCTION
    // table are not in the list: the tests that use them first delete the codes they insert.
    for (const char* t : {"ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "ANALYTIQUE", "HISTO_ANALYTIQUE",
                          "LIGNE_TVA_ENCAISSEMENT", "LIGNE_TVA_DECAISSEMENT", "TVA"})
      Sql(std::string("DELETE FROM ") + t);
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  // Sets all the values in one Edit/Post on the parameter row; MAJParametres comes after Post,
  // once the row holds them all.
  static void Parametres(const std::vector<std::pair<std::string, Variant>>& Valeurs) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    for (const auto& [champ, valeur] : Valeurs) t.FieldByName(champ).SetValue(valeur);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  // Joins the sentences with a line break between them and none at the end, so an empty result
  // stands for an entry with nothing to say.
  static std::string Texte(const TInfosSaisie& I) {
    std::string s;
    for (const std::string& l : InfosSaisieValidation(I)) s += (s.empty() ? "" : "\n") + l;
    return s;
  }
};

// Who keyed and validated the entry, then its origin by status or reference; a status out of range reads as 0.
TEST_P(InfosLigneGL, InformationsDeSaisieEtDeValidation) {
  // The labels behind the ORI_CHQ and ORI_STOCK_2024 cases further down. SetUp leaves this table
  // alone, hence the delete before the two inserts.
  Sql("DELETE FROM FONCTION WHERE FONC_CODE IN ('CHQ', 'STOCK')", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('CHQ', 'chèques à encaisser')", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('STOCK', 'stocks')", "DB_C_COMMUN");
  TInfosSaisie i;
  i.DateSaisie = EncodeDate(2024, 3, 5);
  i.ColSaisie = "JD";
  i.Statut = 10;
  EXPECT_EQ(Texte(i), "Ecriture API intégrée le 05/03/2024 par \"JD\"");
  // The same object goes on with its keying date and collaborator: status 0 turns the API sentence
  // into the plain keyed one, and the validation adds a second sentence after it.
  i.Statut = 0;
  i.DateValidation = EncodeDate(2024, 4, 1);
  i.ColValidation = "AM";
  EXPECT_EQ(Texte(i), "Ecriture saisie le 05/03/2024 par \"JD\"\nEcriture validée le 01/04/2024 par \"AM\"");
  struct TCas {
    int32_t Statut;
    const char* Reference;
    const char* Origine;
  };
  // None of these cases has a keying or a validation, so the origin is the whole text. With status
  // 0 the reference decides: the code follows ORI_, and a further suffix is dropped,
  // ORI_STOCK_2024 being looked up as STOCK. FAR and FARI must stay distinct. An unknown code, or
  // another prefix as in DAZ_FARI, gives no sentence.
  const TCas cas[] = {
      {0, "@JAFO", "Ecriture importée depuis JAFO"},
      {2, "", "Ecriture importée depuis JAFO"},
      {5, "", "Ecriture saisie depuis i-Praxova (i-Capto, i-Volta, )"},
      {3, "", "Ecriture transférée depuis un relevé bancaire"},
      {6, "", "Ecriture saisie depuis la panière"},
      {4, "", "Ecriture importée depuis Praxova"},
      {1, "", "Ecriture importée"},
      {7, "", "Ecriture importée depuis le Robot"},
      {0, "ORI_FARI", "Ecriture générée depuis l'DAZ \"factures non parvenues immobilisations\""},
      {0, "ORI_CVAE", "Ecriture générée depuis l'DAZ \"contribution économique territoriale\""},
      {0, "ORI_CHQ", "Ecriture générée depuis l'DAZ \"chèques à encaisser\""},
      {0, "ORI_STOCK_2024", "Ecriture générée depuis l'DAZ \"stocks\""},
      {0, "ORI_FAR_12", "Ecriture générée depuis l'DAZ \"factures non parvenues\""},
      {0, "ORI_INCONNU", ""},
      {0, "DAZ_FARI", ""},
      {11, "", ""},
      {-1, "", ""},
  };
  for (const TCas& c : cas) {
    TInfosSaisie o;
    o.Statut = c.Statut;
    o.Reference = c.Reference;
    EXPECT_EQ(Texte(o), c.Origine) << c.Statut << " " << c.Reference;
  }
  // Status 10 out of the keying line reads as API only with a keying; a web date is the web's.
  TInfosSaisie web;
  // Status 3 alone gives the bank statement sentence in the table above, so this case checks that
  // the web date takes precedence over the status.
  web.DateWeb = EncodeDate(2024, 6, 1);
  web.Statut = 3;
  EXPECT_EQ(Texte(web), "Ecriture saisie depuis i-Praxova (i-Capto, i-Volta, )");
  TInfosSaisie hors;
  hors.Statut = 11;
  // A collaborator without a keying date is enough for the keying sentence; the unset date prints
  // as nothing, which leaves the two spaces in the expected text.
  hors.ColSaisie = "JD";
  EXPECT_EQ(Texte(hors), "Ecriture saisie le  par \"JD\"");
}

// The amount excluding VAT: divided by the rate, kept for an intra-community account or without a rate.
TEST_P(InfosLigneGL, MontantHorsTaxeDesEncaissements) {
  const auto c = [](double v) { return Currency::DepuisDouble(v); };
  EXPECT_EQ(MontantHTEncaissement(c(120), c(20), false), c(100));
  // The intra-community flag wins over the rate: 120 at 20 % stays 120 where the line above gives
  // 120 / 1.20 = 100.
  EXPECT_EQ(MontantHTEncaissement(c(120), c(20), true), c(120));
  EXPECT_EQ(MontantHTEncaissement(c(120), c(0), false), c(120));
  // 100 / 1.055 = 94.7867, so the result must be rounded to the cent.
  EXPECT_EQ(MontantHTEncaissement(c(100), c(5.5), false), c(94.79));
  EXPECT_EQ(MontantHTEncaissement(c(-120), c(20), false), c(-100));
}

// The receipts of a customer's lines with their rate and amount excluding VAT; the payments of an
// intra-community supplier kept whole; a code without rate at the date; nothing outside VAT on receipts.
TEST_P(InfosLigneGL, TVASurEncaissementDesLignes) {
  Parametres({{"PAR_SAISIE_ENC_CLIENT", Variant(true)}, {"PAR_SAISIE_ENC_FOURN", Variant(true)}});
  // C20 is the one rate in the emptied TVA table; X99, used below, has none and must read as rate
  // 0.
  std::unique_ptr<TKELTable> tva = KELBdd::CreerTable("DB_D_COMPTA", "TVA", "PrimaryKey", true, mcComplet);
  tva->Append();
  tva->FieldByName("TVA_CODE").SetValue(Variant(std::string("C20")));
  tva->FieldByName("TVA_TAUX").SetValue(Variant(20.0));
  tva->Post();
  tva->Close();
  for (const auto& [ecr, compte] : {std::pair{1, "C001"}, {2, "F001"}}) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"BQ\", 2024, 3)", ecr));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE) VALUES (%d, %d, 1, 5, \"%s\")",
               ecr * 10 + 1, ecr, compte));
  }
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, LTE_OP, TVA_CODE, LTE_MT) VALUES (1, 11, \"a1\", \"C20\", 120)");
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, LTE_OP, TVA_CODE, LTE_MT) VALUES (2, 11, \"\", \"X99\", 50)");
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_CODE, LE_CODE, LTD_OP, TVA_CODE, LTD_MT) VALUES (3, 21, \"\", \"C20\", 120)");
  const TGrandLivreRevision donnees;
  // One word per row: line, VAT row, code, rate, amount, amount excluding VAT. MT_HT is appended
  // as it stands because the loader already delivers it as formatted text.
  const auto lignes = [&donnees](const char* Compte, const char* Type, bool Intra) {
    std::string s;
    for (const TTVAEncaisGL& l : ChargerTVAEncaissementGL(donnees, Compte, Type, Intra))
      s += (s.empty() ? "" : " ") + std::to_string(l.LE_CODE) + "|" + std::to_string(l.LTE_CODE) + "|" + l.TVA_CODE + "|" +
           KELFormater::Nombre(l.TVA_TAUX, ktcMonnetaire) + "|" + KELFormater::Nombre(l.LTE_MT, ktcMonnetaire) + "|" + l.MT_HT;
    return s;
  };
  // Expected amounts pass through the same formatter as the rows, so the comparison does not
  // depend on how separators are written.
  const auto m = [](double v) { return KELFormater::Nombre(Currency::DepuisDouble(v), ktcMonnetaire); };
  EXPECT_EQ(lignes("C001", "E", false), "11|1|C20|" + m(20) + "|" + m(120) + "|" + m(100) + " 11|2|X99|" + m(0) + "|" + m(50) + "|" + m(50));
  // The payment's LTD_CODE 3 comes back in the LTE_CODE field, receipts and payments sharing one
  // row type.
  EXPECT_EQ(lignes("F001", "E", true), "21|3|C20|" + m(20) + "|" + m(120) + "|" + m(120));
  EXPECT_EQ(lignes("C001", "D", false), "");
  // Same type and same data for both calls: the account alone makes the difference.
  EXPECT_TRUE(TVAEncaissementApplicable(donnees, "41910000", "E"));
  EXPECT_FALSE(TVAEncaissementApplicable(donnees, "411000", "E"));
}

// The analytic rows of the account: N with its caption, an earlier exercise's rows within its dates captioned
// with its rank; nothing for an account without analytic splits.
TEST_P(InfosLigneGL, AnalytiqueDesLignesSelonLExercice) {
  const TDateTime debut = DebutExercice();
  // Two earlier exercises laid end to end before N. With a start on 01/01/2024, EX1 runs from
  // 01/01/2023 to 31/12/2023 and EX2 from 01/01/2022 to 31/12/2022; deriving them from
  // DebutExercice keeps the test independent of the dossier's own dates.
  Parametres({{"PAR_NIV_ANA", Variant(2)},
              {"PAR_ANA6", Variant(true)},
              {"PAR_DEB_EX1", Variant(VarDate{IncMonth(debut, -12)})},
              {"PAR_FIN_EX1", Variant(VarDate{debut - 1})},
              {"PAR_DEB_EX2", Variant(VarDate{IncMonth(debut, -24)})},
              {"PAR_FIN_EX2", Variant(VarDate{IncMonth(debut, -12) - 1})}});
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"606000\", \"607000\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ANA, CPT_COL) VALUES (\"606000\", \"Achats\", \"O\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ANA, CPT_COL) VALUES (\"607000\", \"Marchandises\", \"N\", FALSE)");
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // The accounts were inserted by SQL, past the table object: if it is already open it has to be
  // refreshed to see them.
  if (comptes.Active()) KELBdd::RafraichirTables({&comptes});
  else comptes.Open();
  int a = 0, mo = 0, j = 0;
  DecodeDate(debut, a, mo, j);
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"AC\", %d, %d)", a, mo));
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE) VALUES (11, 1, 1, 3, \"606000\")");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_DEB_ORG, ANA_CRE_ORG) VALUES (11, \"A\", \"A1\", 70, 0)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_DEB_ORG, ANA_CRE_ORG) VALUES (11, \"B\", \"\", 0, 30)");
  // One earlier line in N-1, one in N-2.
  for (const auto& [he, ans] : {std::pair{5, 1}, {6, 2}}) {
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (%d, \"AC\", %d, %d)", he, a - ans, mo));
    Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE) VALUES (%d, %d, 1, 3, \"606000\")",
               he * 10 + 1, he));
    Sql(Format("INSERT INTO HISTO_ANALYTIQUE (HANA_CODE, HLE_CODE, HANA_N1, HANA_DEB_ORG, HANA_CRE_ORG) VALUES (\"%d\", %d, \"C\", %d, 0)",
               he, he * 10 + 1, he * 10));
  }
  TGrandLivreRevision donnees;
  std::string titre;
  // ChargerAnalytiqueGL also fills titre, so each check of the caption has to follow a call of
  // this lambda.
  const auto lignes = [&] {
    std::string s;
    for (const TLigneAnalytiqueGL& l : ChargerAnalytiqueGL("606000", donnees, titre))
      s += (s.empty() ? "" : " ") + std::to_string(l.LE_CODE) + "|" + l.ANA_N1 + "|" + KELFormater::Nombre(l.MONTANT, ktcMonnetaire) +
           "|" + (l.PERIODE_N ? "N" : "A");
    return s;
  };
  const auto m = [](double v) { return KELFormater::Nombre(Currency::DepuisDouble(v), ktcMonnetaire); };
  // The 30 was stored as a credit and still reads as a positive amount, like the debit of 70.
  EXPECT_EQ(lignes(), "11|A|" + m(70) + "|N 11|B|" + m(30) + "|N");
  EXPECT_EQ(titre, "Analytique");
  donnees.IndexExercice = 3;
  EXPECT_EQ(lignes(), "61|C|" + m(60) + "|A");
  EXPECT_EQ(titre, "Analytique (N-2)");
  EXPECT_TRUE(ChargerAnalytiqueGL("607000", donnees, titre).empty());
}

// A TEST_P body runs only for the parameters of an instantiation; this one supplies the stores.
KEL_INSTANCIER_MAGASINS(InfosLigneGL);

}  // namespace
}  // namespace kel
