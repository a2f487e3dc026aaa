// The receipts of a return being generated on a real dossier, on the stores of each program: the splits of
// January to March summed once into the March return (an intra-community line apart, April left out), a second
// load adding nothing, the recovery putting the books' figures back over a hand change, the checks of a row, the
// month's totals and the settlement lines with what is left unsplit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "vat/cashbasis/GestionEncDecTVA.h"

using namespace kel;

namespace {

// Builds a small 2024 ledger in a test dossier, four bank receipts with one split each, next to a
// March return. The tests then load, alter, recover and check that return's receipts rows, against
// figures that follow from the fixture. SetUp stores the return's code in FMars, which the tests
// pass to the load. The return has no rows until a test loads them with Nouvel true, so each test
// does that before relying on them.
class GestionEncDecTVA : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier no SQL is run; the ASSERT_TRUE(Ouvert()) that starts each test then
    // reports the failure.
    if (!Ouvert()) return;
    // N at 20 becomes the only VAT code, which is what makes "Q" unknown in the row checks.
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES ('N', 20)");
    // The codes were written by direct SQL, so the data module's table is refreshed before the
    // code under test uses it.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('BQ', 'Banque', 3)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES ('411E', 'C', 'E', "
        "'Client E', FALSE, FALSE)");
    // Differs from the first customer by the intra-community flag, which puts its splits in a row
    // of their own.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES ('411UE', 'C', 'E', "
        "'Client UE', FALSE, TRUE)");
    Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 3, FALSE, FALSE, 0)");
    // The base gives the code, so the highest one is read back straight after the insert.
    FMars = std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
    const struct {
      int Code, Mois, Jour;
      const char* Compte;
      double Credit, Reparti;
    } lignes[] = {{1, 1, 5, "411E", 1200, 1000}, {2, 2, 3, "411E", 600, 600}, {3, 3, 9, "411UE", 500, 500}, {4, 4, 2, "411E", 360, 360}};
    for (const auto& l : lignes) {
      Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, 'BQ', 2024, %d, 'E')", l.Code,
                 l.Mois));
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, "
                 "LE_LIB) VALUES (%d, %d, 1, %d, '%s', 0, %.2f, 'P', 'Reglement')",
                 l.Code * 10, l.Code, l.Jour, l.Compte, l.Credit));
      Sql(Format("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (%d, %d, 'N', %.2f, 'A1')",
                 l.Code, l.Code * 10, l.Reparti));
    }
  }
  // ENC_CODE only sorts and is not selected, so two snapshots can be equal even when the rows were
  // recreated under new codes.
  std::vector<std::string> Enc() const {
    return Lignes(Format("SELECT ENC_OPERATION, TVA_CODE, ENC_TAUX_TVA, ENC_MT_TTC, ENC_MT_TTC_CALC, ENC_INTRA_COMM FROM ENC_TVA "
                         "WHERE CT_CODE = %d ORDER BY ENC_CODE",
                         FMars));
  }
  int FMars = 0;
};

TEST_P(GestionEncDecTVA, ChargementUniqueEtRecuperation) {
  ASSERT_TRUE(Ouvert());
  const auto enc = TTypeTVAEncaissDecaiss::tedEncaissement;
  // With Nouvel false nothing is loaded, although the books hold splits for the period.
  EXPECT_EQ(ChargerEncDecDeclaration(enc, FMars, 2024, 3, false), 0);
  // Three splits make two rows: January and February share every grouping value, and the March one
  // differs by its intra-community flag.
  EXPECT_EQ(ChargerEncDecDeclaration(enc, FMars, 2024, 3, true), 2);
  const std::vector<std::string> charge = Enc();
  ASSERT_EQ(charge.size(), 2u);
  EXPECT_EQ(ChargerEncDecDeclaration(enc, FMars, 2024, 3, true), 0);
  EXPECT_EQ(Enc(), charge);
  std::vector<TLigneEncDecTVA> lignes = LireLignesEncDec(enc, FMars);
  // 1000 + 600, the amounts split, not the 1800 credited on the two lines.
  EXPECT_EQ(lignes[0].MtTTC, Currency::DepuisEntier(1600));
  EXPECT_FALSE(lignes[0].IntraCommunautaire);
  EXPECT_EQ(lignes[1].MtTTC, Currency::DepuisEntier(500));
  EXPECT_TRUE(lignes[1].IntraCommunautaire);

  const TTotauxEncDecTVA t = TotaliserEncDecMois(enc, 2024, 3);
  EXPECT_EQ(t.TTC, Currency::DepuisEntier(2100));
  // 1600 / 1.2 gives 1333.33, and the intra-community 500 counts whole as HT.
  EXPECT_EQ(t.HT, Currency::DepuisDouble(1833.33));

  // A hand change, then the books' figures back.
  lignes[0].MtTTC = Currency::DepuisEntier(999);
  // The row carries its code, so it is updated in place; its computed TTC stays at 1600, and 999
  // therefore reads as forced.
  EnregistrerLigneEncDec(enc, lignes[0]);
  EXPECT_TRUE(MontantForce(LireLignesEncDec(enc, FMars)[0]));
  EXPECT_EQ(RecupererEncDecDeclaration(enc, FMars, 2024, 3), 2);
  EXPECT_EQ(LireLignesEncDec(enc, FMars)[0].MtTTC, Currency::DepuisEntier(1600));
  // Counted over the whole table, so a row left behind by the deletion would show here.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ENC_TVA"), std::vector<std::string>{"2"});
}

// A recovery whose reload fails (the store refuses the new rows) leaves the return's rows as they were, the hand
// change included: the deletion and the reload are one block.
TEST_P(GestionEncDecTVA, RecuperationEchoueeGardeLesLignes) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "le refus d'écriture est un déclencheur SQLite";
  const auto enc = TTypeTVAEncaissDecaiss::tedEncaissement;
  ASSERT_EQ(ChargerEncDecDeclaration(enc, FMars, 2024, 3, true), 2);
  std::vector<TLigneEncDecTVA> lignes = LireLignesEncDec(enc, FMars);
  lignes[0].MtTTC = Currency::DepuisEntier(999);
  EnregistrerLigneEncDec(enc, lignes[0]);
  // Taken after the hand change, so the final comparison also proves that the 999 survived.
  const std::vector<std::string> avant = Enc();
  // The trigger refuses inserts only: the deletion itself goes through, and the rows can be found
  // again only if it is undone.
  Sql("CREATE TRIGGER REFUS_ENC BEFORE INSERT ON ENC_TVA BEGIN SELECT RAISE(ABORT, 'refus'); END");
  EXPECT_ANY_THROW(RecupererEncDecDeclaration(enc, FMars, 2024, 3));
  Sql("DROP TRIGGER REFUS_ENC");
  EXPECT_EQ(Enc(), avant);
}

TEST_P(GestionEncDecTVA, ControlesEtReglements) {
  ASSERT_TRUE(Ouvert());
  const auto enc = TTypeTVAEncaissDecaiss::tedEncaissement;
  ChargerEncDecDeclaration(enc, FMars, 2024, 3, true);
  const std::vector<TLigneEncDecTVA> copie = LireToutesLignesEncDec(enc);
  // Code stays 0, as on a row not yet stored, so the loaded rows count as other rows in the
  // duplicate check.
  TLigneEncDecTVA l;
  l.CtCode = FMars;
  // Each call overwrites the three fields of the shared row and keeps its return code.
  const auto verifier = [&](const char* Code, const char* Op, double Taux) {
    l.CodeTVA = Code, l.Operation = Op, l.Taux = Currency::DepuisDouble(Taux);
    return VerifierLigneEncDec(enc, l, copie, TTypeTVA::ttvaCA3);
  };
  EXPECT_EQ(verifier("", "A1", 20), "Le code de TVA est obligatoire !");
  EXPECT_EQ(verifier("Q", "A1", 20), "Le code de TVA saisi n'existe pas !");
  EXPECT_EQ(verifier("N", "", 20), "La désignation est obligatoire !");
  EXPECT_EQ(verifier("N", "A1", 20), "Il existe déjà une désignation avec le même code TVA !");
  EXPECT_EQ(verifier("N", "01", 20), "Il existe déjà une désignation avec le même code TVA !");  // former CA3 code
  // The rate is part of the duplicate key: 19.6 against the stored 20 is accepted.
  EXPECT_EQ(verifier("N", "A1", 19.6), "");

  const std::vector<TReglementTVA> r = LireReglementsTVA(enc);
  // Settlements are not limited to the return's period, so the April line is listed as well.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].Ligne.LeCode, 10);
  // 1200 credited less 1000 split.
  EXPECT_EQ(MontantReglementTVA(enc, r[0].Ligne) - r[0].TotalReparti, Currency::DepuisEntier(200));
  EXPECT_EQ(r[3].Ligne.Mois, 4);
  // A supplier code passes on the receipts side only with the intra-community flag; 411000 has
  // neither the customer letter nor the 4191 root.
  const struct {
    TTypeTVAEncaissDecaiss Cote;
    const char* Compte;
    bool Intra, Accepte;
  } comptes[] = {{enc, "CMARTIN", false, true}, {enc, "FDUPONT", false, false}, {enc, "FDUPONT", true, true},
                 {enc, "419100", false, true}, {enc, "411000", false, false},
                 {TTypeTVAEncaissDecaiss::tedDecaissement, "FDUPONT", false, true},
                 {TTypeTVAEncaissDecaiss::tedDecaissement, "CMARTIN", false, false},
                 {TTypeTVAEncaissDecaiss::tedDecaissement, "409100", false, true}};
  for (const auto& c : comptes) EXPECT_EQ(CompteReglementAccepte(c.Cote, c.Compte, c.Intra), c.Accepte) << c.Compte;
}

// Runs every test of the fixture once per store.
KEL_INSTANCIER_MAGASINS(GestionEncDecTVA);

}  // namespace
