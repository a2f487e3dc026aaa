// The bank complement to reverse on a real dossier (exercise 2024 in euros, accounts of six characters, revision
// journal "OD"): the side of the rows, the recap's balances with a booked complement, the checks of the entry
// line, the generated entry (padding, auxiliary counterparts, a second run), the import of a booked line, and
// nothing to generate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/bank/ComplementBanque.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

// Each TEST_P here runs once for each store the fixture is instantiated with. SetUp gives up early
// when the dossier could not be opened, so a test that touches the dossier starts with
// ASSERT_TRUE(Ouvert()), else it would run on missing accounts and journals.
class ComplementBanque : public TDossierOuvertMagasinTest {
protected:
  ComplementBanque() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Revision(EncodeDate(2024, 12, 31));
    for (const auto& [jnl, nature] : {std::tuple{"OD", 5}, {"BQ", 3}})
      Compta(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", jnl, jnl, nature));
    // 512900 is a collective account under the same root as the bank accounts, there to show that
    // the recap leaves it out.
    for (const auto& [c, col] : {std::tuple{"512000", false}, {"514000", false}, {"512900", true}, {"627000", false}, {"401000", true}})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", %s)", c, c,
                    KELValSQLJet::Instance().Booleen(col)));
    // The two suppliers have five characters although the dossier's accounts have six. They show
    // that an auxiliary code reaches the entry unpadded, while "627" becomes "627000".
    Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"F0012\", \"Fournisseur\", FALSE, \"F\")");
    Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"F0001\", \"Fournisseur\", FALSE, \"F\")");
    // The rows above were inserted by plain SQL, behind the back of the data module's tables,
    // which are refreshed before the code under test looks up a journal or an account.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  // The dialogue set up for the test is global, so it is taken away again here, or its prepared
  // answers would outlive the fixture.
  ~ComplementBanque() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // Moves the revision date, which selects the side of the complement: 31/12/2024 is inside the
  // exercise, 31/01/2025 after it. Tests call it in mid-course to change side. MAJParametres comes
  // after the Post so that it finds the new values in the table.
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // A booked entry of its lines (account, debit, credit); the code of its first line.
  static int32_t Ecriture(const char* Jnl, int A, int M, int J, const std::string& Ref,
                          std::vector<std::tuple<const char*, double, double>> Lignes) {
    // The counters are static and go on from one test to the next, so codes never collide within a
    // run. A test must use the returned code and not a fixed number. The lines of an entry are
    // numbered in sequence: the second one is the returned code plus 1.
    static int32_t code = 1000, ligne = 1000;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_MON) VALUES (%d, \"%s\", %d, %d, \"%s\", \"E\")", code,
                  Jnl, A, M, Ref));
    // Taken before the loop moves the counter on.
    const int32_t premiere = ligne + 1;
    int ordre = 0;
    for (const auto& [cpt, deb, cre] : Lignes)
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                    "LE_CRE_ORG) VALUES (%d, %d, %d, %d, \"%s\", \"Ligne %d\", %s, %s, %s, %s)",
                    ++ligne, code, ordre++, J, cpt, ligne, KELValSQL::Double(deb), KELValSQL::Double(cre), KELValSQL::Double(deb),
                    KELValSQL::Double(cre)));
    return premiere;
  }
  static TEnregDetailCBC Ligne(const std::string& Cp, double Deb, double Cre, const std::string& Lib = "Complément") {
    TEnregDetailCBC e;
    e.CompteContrepartie = Cp;
    e.Libelle = Lib;
    e.MtDeb = C(Deb);
    e.MtCre = C(Cre);
    return e;
  }
  // The lines of the generated entry, recognised by its reference ORI_RCBC and given in the order
  // they were written. Each is one string of account, debit, credit and day, such as
  // "512000|100|0|31". An empty result means that no entry was generated.
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_JOUR FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_RCBC\" ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
  // Kept by the fixture so that a test can read the messages shown to the user.
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

// The balance before the complement leaves out what an earlier run booked: 850 + 150 are booked up
// to the revision date, less the 150 of ORI_RCBC, which gives 850. The rows typed add 200 - 50 =
// 150, hence a new balance of 1000.
TEST_P(ComplementBanque, SoldesAvantEtApresComplement) {
  ASSERT_TRUE(Ouvert());
  Ecriture("BQ", 2024, 6, 10, "", {{"512000", 850, 0}, {"627000", 0, 850}});
  Ecriture("OD", 2024, 12, 31, "ORI_RCBC", {{"512000", 150, 0}, {"627000", 0, 150}});
  Ecriture("BQ", 2025, 1, 5, "", {{"512000", 999, 0}, {"627000", 0, 999}});  // after the revision date
  EnregistrerLigneCBC(0, "512000", Ligne("627000", 200, 0));
  EnregistrerLigneCBC(0, "512000", Ligne("627000", 0, 50));
  const std::vector<TSoldeBanqueCBC> s = ChargerSoldesCBC();
  ASSERT_EQ(s.size(), 2u);  // the collective 512900 is not a bank account of the recap
  EXPECT_EQ(s[0].Compte, "512000");
  EXPECT_EQ(s[0].Solde, C(1000) - C(150));
  EXPECT_EQ(s[0].NouveauSolde, C(1000));
  // Saisi tells an account with typed rows from one without: 514000 has none and stays at zero.
  EXPECT_TRUE(s[0].Saisi);
  EXPECT_EQ(s[1].Compte, "514000");
  EXPECT_EQ(s[1].NouveauSolde, Currency());
  EXPECT_FALSE(s[1].Saisi);
  EXPECT_EQ(CalculNouveauSoldeCBC("512000"), s[0].NouveauSolde);

  // Revision in the next exercise: its start bounds the balances, so the last day of 2024 is outside.
  Ecriture("BQ", 2024, 12, 31, "", {{"512000", 7, 0}, {"627000", 0, 7}});
  Revision(EncodeDate(2025, 1, 31));
  // Only the January entry is left: neither the 850 and 150 of 2024 nor the 7 of its last day are
  // carried in.
  EXPECT_EQ(SoldeAvantComplementCBC("512000"), C(999));
  EXPECT_EQ(CalculNouveauSoldeCBC("512000"), C(999));  // the 2024 side's rows are not seen
}

// A row belongs to the side of the revision date it was typed under, stored in CBC_REV_NP1, and
// the other side neither sees nor changes it.
TEST_P(ComplementBanque, CoteDesLignes) {
  ASSERT_TRUE(Ouvert());
  // Number 0 asks for a new row, and the number given to it is returned.
  const int32_t n = EnregistrerLigneCBC(0, "512000", Ligne("627000", 100, 0));
  EXPECT_EQ(LignesRequete("SELECT CBC_REV_NP1 FROM CBC_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"False"});
  Revision(EncodeDate(2025, 1, 31));
  EXPECT_TRUE(LignesCBC("512000").empty());
  // Writing or deleting that number from the other side leaves the first row alone.
  EnregistrerLigneCBC(n, "512000", Ligne("627000", 5, 0));
  SupprimerLigneCBC(n);
  // The write under n did not find n on this side and made a new row of 5 with another number,
  // which the deletion of n then left in place.
  ASSERT_EQ(LignesCBC("512000").size(), 1u);
  EXPECT_EQ(LignesCBC("512000")[0].Deb, C(5));
  Revision(EncodeDate(2024, 12, 31));
  const std::vector<TLigneCBC> l = LignesCBC("512000");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Num, n);
  EXPECT_EQ(l[0].Deb, C(100));
  // A change of the row keeps its number.
  EXPECT_EQ(EnregistrerLigneCBC(n, "512000", Ligne("627000", 0, 30, "Changé")), n);
  EXPECT_EQ(LignesCBC("512000")[0].Cre, C(30));
  EXPECT_EQ(LignesCBC("512000")[0].Libelle, "Changé");
}

// The check takes its values as arguments and needs no open dossier, hence no test of Ouvert()
// here.
TEST_P(ComplementBanque, ControlesDeLaSaisie) {
  struct Cas {
    double Deb, Cre;
    const char* Cp;
    const char* Message;
    const char* Champ;
  };
  // The cases cover both amounts, no amount, a counterpart made of spaces only, which counts as
  // empty, and a valid line. A valid line gives an empty message.
  for (const Cas& c : {Cas{100, 50, "627", "Vous ne pouvez saisir à la fois un débit et un crédit !", "Debit"},
                       Cas{0, 0, "627", "La saisie d'un montant est obligatoire !", "Debit"},
                       Cas{10, 0, "   ", "La saisie d'un compte de contrepartie est obligatoire !", "Contrepartie"},
                       Cas{0, 10, "627", "", ""}}) {
    // Starts from a value no case expects, so the last case proves that the field name is emptied
    // on success and not just left alone.
    std::string champ = "?";
    EXPECT_EQ(VerifierSaisieCBC(C(c.Deb), C(c.Cre), c.Cp, &champ), c.Message);
    EXPECT_EQ(champ, c.Champ);
  }
}

// Accounts are typed as roots and padded only in the entry. A debit row of 100 debits the bank and
// credits the counterpart; a credit row of 40 does the reverse. The row with 10 and 30 gives 30 on
// the credit side, and the 777 of the other side does not appear.
TEST_P(ComplementBanque, EcritureGenereeEtRemplacee) {
  ASSERT_TRUE(Ouvert());
  EnregistrerLigneCBC(0, "512", Ligne("627", 100, 0));
  EnregistrerLigneCBC(0, "514", Ligne("F0012", 0, 40));
  EnregistrerLigneCBC(0, "512", Ligne("627", 10, 30, "Les deux"));  // only the credit counts
  Revision(EncodeDate(2025, 1, 31));
  EnregistrerLigneCBC(0, "512", Ligne("627", 777, 0));  // the other side's
  Revision(EncodeDate(2024, 12, 31));
  std::unique_ptr<TORIGenRetour> r = GenererEcritureCBC(true, true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  // Two lines a row, the bank first, in the order of the rows. The day 31 is that of the revision
  // date.
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"512000|100|0|31", "627000|0|100|31", "514000|0|40|31", "F0012|40|0|31",
                                                "512000|0|30|31", "627000|30|0|31"}));
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE ECR_REF = \"ORI_RCBC\"", "DB_D_COMPTA"),
            std::vector<std::string>{"True|OD|2024|12"});
  // The rows stay; a second run replaces the entry.
  EXPECT_EQ(LignesCBC("512").size(), 2u);
  r = GenererEcritureCBC(true, true);
  ASSERT_TRUE(r);
  // One entry code and six lines, not two entries with twelve: the first entry is gone after the
  // second run.
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RCBC\"", "DB_D_COMPTA").size(), 1u);
  EXPECT_EQ(Lignes().size(), 6u);
}

// The only row is typed on the 2025 side, so the 2024 side has nothing to generate. The automatic
// run reports this in the returned object, with Generee false and a message; the interactive one
// returns null and tells the user through the dialogue.
TEST_P(ComplementBanque, RienAGenerer) {
  ASSERT_TRUE(Ouvert());
  Revision(EncodeDate(2025, 1, 31));
  EnregistrerLigneCBC(0, "512000", Ligne("627000", 100, 0));
  Revision(EncodeDate(2024, 12, 31));
  std::unique_ptr<TORIGenRetour> r = GenererEcritureCBC(true, true);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Generee);
  // Must hold before the list is dereferenced below.
  ASSERT_TRUE(r->ListMsgGen);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  EXPECT_TRUE(Lignes().empty());
  // Interactively: the information, no entry.
  EXPECT_FALSE(GenererEcritureCBC(false, true));
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages.back(), "Il n'existe aucune écriture à créer !");
}

// The supplier's line is debited 120, and the imported row carries 120 on the credit side, as rows
// are seen from the bank account. The row keeps the code of its source line in LeCode. An unknown
// line code is refused with false.
TEST_P(ComplementBanque, ImportDUneLigneReservee) {
  ASSERT_TRUE(Ouvert());
  // A cheque of January: bank credited, supplier debited.
  const int32_t premiere = Ecriture("BQ", 2025, 1, 12, "", {{"512000", 0, 120}, {"F0001", 120, 0}});
  const int32_t fournisseur = premiere + 1;
  EXPECT_FALSE(ImporterLigneCBC("512000", 999999));
  EXPECT_TRUE(ImporterLigneCBC("512000", fournisseur));
  EXPECT_TRUE(ImporterLigneCBC("512000", fournisseur));  // twice: one row
  const std::vector<TLigneCBC> l = LignesCBC("512000");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Contrepartie, "F0001");
  EXPECT_EQ(l[0].Deb, Currency());
  EXPECT_EQ(l[0].Cre, C(120));
  EXPECT_EQ(l[0].LeCode, fournisseur);
  std::unique_ptr<TORIGenRetour> r = GenererEcritureCBC(true, true);
  ASSERT_TRUE(r);
  // The January payment is booked again with the same sides, but on the day of the revision date.
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"512000|0|120|31", "F0001|120|0|31"}));
}

KEL_INSTANCIER_MAGASINS(ComplementBanque);

}  // namespace
}  // namespace kel
