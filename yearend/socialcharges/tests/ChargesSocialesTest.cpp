// The social-charges control on a real dossier (revision date 31/12/2024): the line arithmetic as a table, the
// balances of an exact account or a 645 root with or without the inventory journals, the checks of a control,
// its storage and deletion with its lines, the statement lines' posts and the ratio.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/socialcharges/ChargesSociales.h"

namespace kel {
namespace {

// Amounts are written as plain doubles in the tables and converted here, so expected and computed
// values are compared as Currency and not as floating point.
Currency Mt(double V) { return Currency::DepuisDouble(V); }
std::optional<Currency> O(double V) { return Mt(V); }
// An absent value prints as "vide" and a stored zero as "0", which lets the expected strings tell
// a cell that was emptied from one that was set to 0.
std::string T(const std::optional<Currency>& V) { return V ? KELValSQL::Monnaie(*V) : std::string("vide"); }

// ---- Line arithmetic ----------------------------------------------------------------------------------------------
struct TCasLigne {
  const char* Nom;
  std::optional<Currency> Base, TauxG, TauxP, MontantG, MontantP;
  // The typed cells are marked through Frappe before the calculation. An empty list stands for
  // leaving a cell without having changed anything.
  std::vector<TCelluleCharge> Frappes;  // cells typed in before leaving
  // The cell being left, which need not be a typed one: three cases leave ccMontantG with no
  // typing at all.
  TCelluleCharge Quittee;
  const char* Attendu;  // base|tauxG|tauxP|montantG|montantP
};

TEST(LigneChargeSociale, Arithmetique) {
  const std::optional<Currency> v;
  // Rates are percentages: 333.33 at 13.33 gives 44.432889, kept as 44.4329. The cases at 1000 and
  // 13 expect 130. A global amount of 131.5 leaves the rate in place, while 133 sets both the rate
  // and the base to 0, so the accepted gap lies between those two. An absent employer rate leaves
  // ccBase with an employer amount of 0, but leaving ccTauxG does not touch that amount.
  const TCasLigne cas[] = {
      {"base sans taux", O(1000), v, v, v, v, {ccBase}, ccBase, "1000|vide|vide|1000|0"},
      {"taux global 13", O(1000), O(13), v, v, v, {ccTauxG}, ccTauxG, "1000|13|vide|130|vide"},
      {"131,50 garde le taux", O(1000), O(13), v, O(131.5), v, {}, ccMontantG, "1000|13|vide|131.5|vide"},
      {"133 efface le taux puis la base", O(1000), O(13), v, O(133), v, {}, ccMontantG, "0|0|vide|133|vide"},
      {"taux patronal", O(2000), v, O(4.5), O(2000), v, {ccTauxP}, ccTauxP, "2000|vide|4.5|2000|90"},
      {"montants sans taux: base effacée", O(500), v, v, O(100), O(40), {}, ccMontantG, "0|vide|vide|100|40"},
      {"base égale au montant: gardée", O(100), v, v, O(100), v, {}, ccMontantG, "100|vide|vide|100|vide"},
      {"arrondi à quatre décimales", O(333.33), O(13.33), v, v, v, {ccBase}, ccBase, "333.33|13.33|vide|44.4329|0"},
      {"sans frappe rien n'est calculé", O(1000), O(13), v, v, v, {}, ccBase, "1000|13|vide|vide|vide"},
      {"taux patronal 0: montant 0", O(1000), O(10), O(0), v, O(55), {ccBase}, ccBase, "1000|10|0|100|0"},
  };
  for (const TCasLigne& c : cas) {
    // The line and its flags are built anew for each case, so no typing mark carries over from the
    // previous one.
    TLigneCharge l;
    l.Base = c.Base;
    l.TauxG = c.TauxG;
    l.TauxP = c.TauxP;
    l.MontantG = c.MontantG;
    l.MontantP = c.MontantP;
    TDrapeauxCharge d;
    for (TCelluleCharge f : c.Frappes) d.Frappe(f);
    CalculerLigneCharge(l, c.Quittee, d);
    EXPECT_EQ(T(l.Base) + "|" + T(l.TauxG) + "|" + T(l.TauxP) + "|" + T(l.MontantG) + "|" + T(l.MontantP), c.Attendu) << c.Nom;
    // The calculation must consume the typing marks. A mark left standing would make the next cell
    // left recalculate amounts that nobody had changed.
    EXPECT_FALSE(d.CalculTauxG || d.CalculTauxP) << c.Nom;
  }
}

// ---- On the dossier -----------------------------------------------------------------------------------------------
class ChargesSociales : public TDossierOuvertTest {
protected:
  ChargesSociales() : TDossierOuvertTest(true) {
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    // The three tables are emptied so that the row counts asserted in the tests start from zero,
    // whatever the dossier already held.
    for (const char* t : {"CHARGES_SOCIALES", "PARAM_CHARG_SOCIALES", "PARAM_CHARGES_REM"}) Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
    // The date is stored before MAJParametres runs, so the parameters are refreshed with
    // 31/12/2024 already in place.
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 12, 31)}));
    DataModuleBDDCompta().MAJParametres();
    // Nature 5 makes IN the inventory journal. Its entries are the ones left out when a balance is
    // asked for with true, while OD entries always count.
    for (const auto& [jnl, nature] : {std::pair{"OD", 1}, {"IN", 5}}) Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", jnl, jnl, nature));
    for (const char* c : {"43100000", "43700000", "64100000", "64110000", "64510000", "64520000", "64600000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // Booked in 2024, one inventory entry on 64510000, and one line after the revision date.
    Ligne("OD", 2024, 3, "64510000", 800, 0);
    // With the inventory, root 645 totals 800 + 200 + 50 = 1050, and without it 1000. 64600000
    // carries 999 so that a root matched too widely shows up at once in the sum.
    Ligne("OD", 2024, 4, "64520000", 200, 0);
    Ligne("IN", 2024, 12, "64510000", 50, 0);
    Ligne("OD", 2024, 5, "64600000", 999, 0);
    Ligne("OD", 2024, 6, "43100000", 0, 1000);
    Ligne("OD", 2024, 7, "64100000", 4000, 0);
    Ligne("OD", 2025, 1, "64510000", 7777, 0);
    // Questions are answered Yes by default and the messages shown are recorded. A test changes
    // Reponse to go the other way.
    Dialogue = test::RepondreAuxQuestions(mrYes);
  }
  // The scripted dialogue is removed first, then the dossier and the common database are closed in
  // the reverse order of their opening.
  ~ChargesSociales() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  // Books one entry with a single line on the 15th of the month. The counter is static, so codes
  // keep rising from 9001 across the tests of the run, and the same number serves as the code of
  // the entry and of its line.
  static void Ligne(const char* Jnl, int A, int M, const char* Cpt, double Deb, double Cre) {
    static int32_t code = 9000;
    ++code;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", %d, %d, \"\")", code, Jnl, A, M));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
               "(%d, %d, 1, 15, \"%s\", \"L\", %s, %s)",
               code, code, Cpt, KELValSQL::Double(Deb).c_str(), KELValSQL::Double(Cre).c_str()));
  }
  // Code 0 asks for a creation, and the code given to the new control comes back in the output
  // record. A refusal fails the expectation without stopping the test, so callers also check the
  // code they receive.
  static int32_t Controle(const std::string& Cpt43, const std::string& Cpt645) {
    TControleCharge c;
    EXPECT_TRUE(EnregistrerControle({0, Cpt43, Cpt645, "Organisme " + Cpt43}, c));
    return c.Code;
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_F(ChargesSociales, SoldesRacineCompteExactEtInventaire) {
  TSoldesCharges s;
  s.ChargerSoldes();
  EXPECT_EQ(s.SoldeCompteOuRacine("645", false), Mt(1050));  // 64510000 and 64520000, not 64600000 nor 2025
  EXPECT_EQ(s.SoldeCompteOuRacine("645", true), Mt(1000));
  // 64510000 alone matches this root: 800 from OD plus 50 from IN.
  EXPECT_EQ(s.SoldeCompteOuRacine("6451", false), Mt(850));
  EXPECT_EQ(s.SoldeCompteOuRacine("64510000", true), Mt(800));
  // An organisation account is compared exactly: "431" is no root.
  EXPECT_EQ(s.SoldeCompteOuRacine("431", false), Currency());
  // Balances are debit minus credit, so the 1000 credited to the organisation account reads as
  // -1000.
  EXPECT_EQ(s.SoldeCompteOuRacine("43100000", false), Mt(-1000));
}

TEST_F(ChargesSociales, VerificationsDuControle) {
  // This control on 6451 has to exist first, because the last refusal of the table depends on it.
  ASSERT_NE(Controle("43100000", "6451"), 0);
  Dialogue->Messages.clear();
  struct TCas {
    const char* Cpt43;
    const char* Cpt645;
    const char* Message;
  };
  const TCas refus[] = {
      {"", "645", "Au moins un champ n'est pas renseigné !"},
      {"43100000", "", "Au moins un champ n'est pas renseigné !"},
      {"43100000", "646", "Ce compte de charges(ou racine) n'est pas valide (type 645 requis) !"},
      {"44100000", "6452", "Ce compte  d'organisme n'est pas valide (type 43 requis) !"},
      // 645 covers the 6451 of the control already there.
      {"43700000", "645", "Ce compte de charges(ou racine, ou compte(s) descendant(s))\r\nest déjà présent dans la liste des contrôles !"},
  };
  for (const TCas& c : refus) {
    // Messages are cleared for each case, so the comparison proves that a refusal shows exactly
    // one message and that the checks stop at the first failure.
    Dialogue->Messages.clear();
    TControleCharge r;
    EXPECT_FALSE(EnregistrerControle({0, c.Cpt43, c.Cpt645, "X"}, r)) << c.Cpt43 << " " << c.Cpt645;
    EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{c.Message}) << c.Cpt43 << " " << c.Cpt645;
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_CHARG_SOCIALES", "DB_D_REVISION"), std::vector<std::string>{"1"});
  // The same organisation account asks; No stores nothing, Yes stores.
  Dialogue->Reponse = mrNo;
  TControleCharge r;
  EXPECT_FALSE(EnregistrerControle({0, "43100000", "6452", "Bis"}, r));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_CHARG_SOCIALES", "DB_D_REVISION"), std::vector<std::string>{"1"});
  Dialogue->Reponse = mrYes;
  EXPECT_TRUE(EnregistrerControle({0, "43100000", "6452", "Bis"}, r));
  // Its balances count every journal, the inventory one included.
  EXPECT_EQ(r.Solde645, Mt(200));
  EXPECT_EQ(r.Solde43, Mt(-1000));
  // A modification does not clash with the control itself.
  TControleCharge m;
  // The code passed is that of the stored row, so this updates it. The 6452 it already holds must
  // not count as a duplicate of itself.
  EXPECT_TRUE(EnregistrerControle({r.Code, "43700000", "6452", "Modifié"}, m));
  EXPECT_EQ(Lignes("SELECT PAR_CHSOC_CPT43, PAR_CHSOC_LIB FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CODE = " + std::to_string(r.Code), "DB_D_REVISION"),
            std::vector<std::string>{"43700000|Modifié"});
  // A control gone meanwhile: the error, nothing stored.
  Dialogue->Messages.clear();
  bool disparu = false;
  // The call returns true even though the row no longer exists. Only the disparu flag tells this
  // outcome from a successful save, so a caller has to read it.
  EXPECT_TRUE(EnregistrerControle({999, "43800000", "6459", "Fantôme"}, m, &disparu));
  EXPECT_TRUE(disparu);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Erreur ! Impossible de modifier l'enregistrement"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_CHARG_SOCIALES", "DB_D_REVISION"), std::vector<std::string>{"2"});
}

TEST_F(ChargesSociales, RacinePlusLongueAccepteeAcoteDe645) {
  ASSERT_NE(Controle("43100000", "645"), 0);
  // The shorter root already covering 6451 is not detected: accepted, and an account under it too.
  EXPECT_NE(Controle("43700000", "6451"), 0);
  EXPECT_NE(Controle("43800000", "64510000"), 0);
}

TEST_F(ChargesSociales, LignesDuReleveListeEtRatio) {
  const int32_t id = Controle("43100000", "645");
  std::string refus;
  TDrapeauxCharge d;
  TLigneCharge vide;
  // A wholly blank line is refused with an empty reason, which lets the caller tell a line with
  // nothing to store from one that deserves a warning.
  EXPECT_FALSE(PosterLigneCharge(id, vide, ccCode, d, &refus));
  EXPECT_EQ(refus, "");
  TLigneCharge sansCode;
  sansCode.MontantG = Mt(5);
  EXPECT_FALSE(PosterLigneCharge(id, sansCode, ccCode, d, &refus));
  EXPECT_EQ(refus, "Le code ligne est obligatoire !");
  TLigneCharge sansMontant;
  sansMontant.Code = "100";
  sansMontant.Base = Mt(1000);
  // The base alone is not enough. Nothing was marked as typed, so no global amount is derived from
  // the 1000 and the line is refused.
  EXPECT_FALSE(PosterLigneCharge(id, sansMontant, ccCode, d, &refus));
  EXPECT_EQ(refus, "Vous devez au moins renseigner un montant global !");
  EXPECT_TRUE(ChargerLignesCharge(id).empty());

  TLigneCharge a;
  a.Code = "100";
  a.Libelle = "Maladie";
  a.Base = Mt(4000);
  a.TauxG = Mt(20);
  a.TauxP = Mt(13);
  a.MontantG = Mt(1);
  // Marking the base as typed makes the post recalculate before storing: 4000 at 20 gives 800 and
  // at 13 gives 520. The global amount of 1 set above is overwritten.
  d.Frappe(ccBase);
  ASSERT_TRUE(PosterLigneCharge(id, a, ccBase, d));
  // The post writes the new identifier back into the line. That is what turns a later post of the
  // same object into an update.
  EXPECT_NE(a.Id, 0);
  TLigneCharge b;
  b.Code = "200";
  b.MontantG = Mt(300);
  b.MontantP = Mt(300);
  ASSERT_TRUE(PosterLigneCharge(id, b, ccMontantG, d));
  // A second post of a stored line updates it, never adds one.
  b.Libelle = "Forfait";
  ASSERT_TRUE(PosterLigneCharge(id, b, ccLibelle, d));
  const std::vector<TLigneCharge> lues = ChargerLignesCharge(id);
  ASSERT_EQ(lues.size(), 2u);
  EXPECT_EQ(T(lues[0].MontantG) + "|" + T(lues[0].MontantP), "800|520");
  EXPECT_EQ(lues[1].Libelle, "Forfait");
  // Theoretical totals are 800 + 300 = 1100 and 520 + 300 = 820. The gap is the employer total
  // minus the booked balance: 820 - 1050 = -230.
  const TTotauxCharge t = TotauxLignesCharge(lues, Mt(1050));
  EXPECT_EQ(t.TheoriqueG, Mt(1100));
  EXPECT_EQ(t.TheoriqueP, Mt(820));
  EXPECT_EQ(t.Ecart, Mt(-230));

  TSoldesCharges s;
  s.ChargerSoldes();
  // The same lines are now compared with a balance loaded without the inventory journal, 1000
  // instead of 1050, so the gap becomes 820 - 1000 = -180.
  std::vector<TControleCharge> liste = CalculerControles(s, true);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].Solde645, Mt(1000));
  EXPECT_EQ(liste[0].MtBxGene, Mt(1100));
  EXPECT_EQ(liste[0].MtBxPat, Mt(820));
  EXPECT_EQ(liste[0].Ecart(), Mt(-180));
  // No remuneration account: no ratio; with 64100000: 1000 / 4000.
  EXPECT_EQ(CalculerRatio(s, true, TotalChargesPP(liste)), "");
  EnregistrerComptesRemuneration({"64100000", "64110000"});
  // Saving a list replaces the previous one. 64110000 disappears because the second call does not
  // name it.
  EnregistrerComptesRemuneration({"64100000"});
  EXPECT_EQ(ComptesRemuneration(), std::vector<std::string>{"64100000"});
  Currency rem;
  EXPECT_EQ(CalculerRatio(s, true, TotalChargesPP(liste), &rem), CurrToStr(Mt(25)) + " %");
  EXPECT_EQ(rem, Mt(4000));
  // A zero remuneration total: empty too.
  EnregistrerComptesRemuneration({"64110000"});
  EXPECT_EQ(CalculerRatio(s, true, TotalChargesPP(liste)), "");

  // Deleting a line, then the control with the other one.
  SupprimerLigneCharge(lues[0].Id);
  EXPECT_EQ(ChargerLignesCharge(id).size(), 1u);
  // One line is still attached at this point, so the zero count below shows that deleting a
  // control takes its remaining lines with it.
  SupprimerControle(id);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CHARGES_SOCIALES", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_TRUE(CalculerControles(s, true).empty());
}

}  // namespace
}  // namespace kel
