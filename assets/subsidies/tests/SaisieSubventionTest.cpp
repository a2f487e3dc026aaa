// The subsidy card's rules on a real dossier on each store (exercise 2024): the account roots of an ordinary
// dossier and of an association (the dossier's settings mended once), the completeness checks in their order, the
// end of release of an asset held or wholly disposed of, what a subsidy takes from assets of class 27, not
// depreciated, leased or depreciated over time, and the changes that make the release plan stale.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/subsidies/SaisieSubvention.h"
#include "dossier/DataModuleBDDCommun.h"

namespace kel {
namespace {

using namespace test_immo;

// The dossier record returned by EnregDossier() is overwritten in place by the account-roots test,
// so the fixture keeps the plan code found at the start and puts it back. Without that, a later
// test could read "ASS" or "BIC" as the dossier's plan.
class TSaisieSubventionTest : public TMaintenanceTest {
protected:
  // Restoring here rather than at the end of a test also covers a body left early by a failed
  // ASSERT. The Ouvert() condition matches the one in SetUp: when the dossier did not open, FPlan
  // was never filled and must not be written.
  ~TSaisieSubventionTest() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
  }
  void SetUp() override {
    TMaintenanceTest::SetUp();
    if (Ouvert()) FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  }
  // Targets the dossier's own DB_D_REVISION. SUB_PARAM_COMPTE exists there and also in
  // DB_C_REVISION, so the base chosen decides which of the two tables is changed.
  static void Revision(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  std::string FPlan;
};

TEST_P(TSaisieSubventionTest, RacinesDesComptes) {
  ASSERT_TRUE(Ouvert());
  // Emptied first, so that the two rows inserted below are the only common settings whatever the
  // base held before.
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM SUB_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) "
                                       "VALUES ('19', '789', FALSE)");
  // The 777 expected further down for an ordinary dossier is in neither common row, nor in the
  // dossier's row, so it cannot be read from these settings.
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) "
                                       "VALUES ('139', '747', TRUE)");
  // The dossier starts with the single row 19/789, which the association must leave alone and the
  // ordinary dossier must see changed.
  Revision("DELETE FROM SUB_PARAM_COMPTE");
  Revision("INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) VALUES ('19', '789', FALSE)");
  // An association keeps the firm's roots and also takes 19 and 789.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "ASS";
  // The roots depend on PR_CODE at the moment of the call, so the code has to be set before
  // loading.
  TRacinesSubvention a = ChargerRacinesComptes();
  EXPECT_TRUE(a.Association);
  // The three positions are subsidy, capital and product, the same order as the accounts given to
  // VerifierRacinesComptes and the index given to the message functions.
  EXPECT_EQ(a.Racines, (std::array<std::string, 3>{"131", "19", "789"}));
  EXPECT_EQ(IndiceCompteSubvention(a, 0), "Compte subvention (131 ou 19)");
  EXPECT_EQ(IndiceCompteSubvention(a, 2), "Compte produit (789 ou 789)");
  // -1 means that all three accounts are accepted. 19100000 passes in first position although the
  // loaded root there is 131, because an association may use 19 as well.
  EXPECT_EQ(VerifierRacinesComptes(a, {"19100000", "19500000", "78900000"}), -1);
  // The result is the position of the refused account: 13900000 does not start with 19, hence 1.
  EXPECT_EQ(VerifierRacinesComptes(a, {"13100000", "13900000", "74700000"}), 1);
  EXPECT_EQ(Lignes("SELECT SPC_SUB_INSCRITE, SPC_QUOTE_PART FROM SUB_PARAM_COMPTE", "DB_D_REVISION"),
            std::vector<std::string>{"19|789"});
  // An ordinary dossier: its settings mended to 139 and 777, and a subsidy account of class 19 refused.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  // Loading has a side effect: it rewrites the dossier's settings row, as the query below shows.
  // The roots held in the earlier result are those of the association and cannot serve here.
  TRacinesSubvention o = ChargerRacinesComptes();
  EXPECT_FALSE(o.Association);
  EXPECT_EQ(o.Racines, (std::array<std::string, 3>{"131", "139", "777"}));
  EXPECT_EQ(Lignes("SELECT SPC_SUB_INSCRITE, SPC_QUOTE_PART FROM SUB_PARAM_COMPTE", "DB_D_REVISION"),
            std::vector<std::string>{"139|777"});
  EXPECT_EQ(VerifierRacinesComptes(o, {"19100000", "13900000", "77700000"}), 0);
  EXPECT_EQ(MessageRacineInvalide(o, 0), "Compte subvention (131). Racine de compte invalide !");
  // 789, accepted for the association, is refused here in third position, where only 777 fits.
  EXPECT_EQ(VerifierRacinesComptes(o, {"13100000", "13900000", "78900000"}), 2);
  EXPECT_EQ(VerifierRacinesComptes(o, {"13100000", "13900000", "77700000"}), -1);
}

TEST_P(TSaisieSubventionTest, ControlesDeLaSaisie) {
  ASSERT_TRUE(Ouvert());
  // A record that passes every check, from which each case spoils one thing. Its mode is "D"
  // because that mode has both the rate and the coefficient checked. The dates agree with the
  // duration: five years from 01/01/2024 end on 31/12/2028, after the start of exercise 2024.
  TSaisieSubvention bon;
  bon.Code = "S1";
  bon.Comptes = {"13100000", "13900000", "77700000"};
  bon.Montant = C(1000);
  bon.ImNum = "A1";
  bon.DebutReprise = EncodeDate(2024, 1, 1);
  bon.FinReprise = EncodeDate(2028, 12, 31);
  bon.Annees = "05";
  bon.Mois = "00";
  bon.Mode = "D";
  bon.Taux = C(35);
  bon.Coeff = C(1.75);
  // Champ is the field the check must name as being at fault. A null Message leaves the text
  // unchecked in the loop; those two texts end with a common suffix and are compared after it.
  struct TCas {
    const char* Nom;
    std::function<void(TSaisieSubvention&)> Changer;
    const char *Champ, *Message;
  };
  const std::string tx = "\r\nAppuyer sur le bouton \"Tx\" pour le calculer";
  // The number is replaced by a space, not by an empty text: a blank number counts as missing. The
  // duration case sets both years and months to "00", since either one alone could still give a
  // duration.
  const std::vector<TCas> cas = {
      {"numéro", [](TSaisieSubvention& s) { s.Code = " "; }, "SUB_CODE", "La saisie d'un numéro de subvention est obligatoire !"},
      {"subvention", [](TSaisieSubvention& s) { s.Comptes[0] = ""; }, "CPT_SUBVENTION", "La saisie d'un compte de subvention est obligatoire !"},
      {"capitaux", [](TSaisieSubvention& s) { s.Comptes[1] = ""; }, "CPT_CAPITAUX", "La saisie d'un compte de capitaux est obligatoire !"},
      {"produit", [](TSaisieSubvention& s) { s.Comptes[2] = ""; }, "CPT_PRODUIT", "La saisie d'un compte de produit est obligatoire !"},
      {"montant", [](TSaisieSubvention& s) { s.Montant = C(0); }, "SUB_MONTANT", "Le montant de la subvention doit être supérieur à zéro !"},
      {"immobilisation", [](TSaisieSubvention& s) { s.ImNum = ""; }, "IM_NUM", "La subvention doit être liée à une immobilisation !"},
      {"début", [](TSaisieSubvention& s) { s.DebutReprise = 0; }, "SUB_DATE_DEB_REPRISE", "Il faut saisir une date de début de reprise !"},
      {"durée", [](TSaisieSubvention& s) { s.Annees = s.Mois = "00"; }, "ANNEES", "La durée doit être supérieure à zéro !"},
      {"taux", [](TSaisieSubvention& s) { s.Taux = C(0); }, "SUB_TAUX", nullptr},
      {"coefficient", [](TSaisieSubvention& s) { s.Coeff = C(0); }, "SUB_COEFF", nullptr},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TSaisieSubvention s = bon;
    c.Changer(s);
    // A fresh flag for each case, because the check both reads and sets it to silence the warning
    // on a past end of release.
    bool deja = false;
    std::string champ;
    const std::string m = ControlerSaisieSubvention(s, true, deja, champ);
    EXPECT_EQ(champ, c.Champ);
    if (c.Message) EXPECT_EQ(m, c.Message);
  }
  bool deja = false;
  std::string champ;
  TSaisieSubvention s = bon;
  s.Taux = C(0);
  EXPECT_EQ(ControlerSaisieSubvention(s, true, deja, champ), "Le taux doit être supérieur à zéro !" + tx);
  s = bon;
  s.Coeff = C(0);
  EXPECT_EQ(ControlerSaisieSubvention(s, true, deja, champ), "Le coefficient doit être supérieur à zéro !" + tx);
  // A leasing subsidy has no rate nor coefficient to check; a straight-line one no coefficient.
  s.CreditBail = true;
  // The coefficient is still zero from the check just above, so this leasing record passes with
  // both values at zero.
  s.Taux = C(0);
  EXPECT_EQ(ControlerSaisieSubvention(s, true, deja, champ), "");
  s = bon;
  s.Mode = "L";
  s.Coeff = C(0);
  EXPECT_EQ(ControlerSaisieSubvention(s, true, deja, champ), "");
  // An end of release in a past exercise: told once for the record, for an asset still held.
  s = bon;
  s.FinReprise = EncodeDate(2023, 6, 30);
  // The second argument tells whether the asset is still held. With false the past end is not
  // reported and the flag stays down, otherwise the next call would return nothing.
  EXPECT_EQ(ControlerSaisieSubvention(s, false, deja, champ), "");
  EXPECT_EQ(ControlerSaisieSubvention(s, true, deja, champ), "La date de fin de reprise est sur un exercice antérieur !");
  EXPECT_TRUE(deja);
  // Same record, same arguments: only the raised flag makes the answer empty, so a caller must
  // keep it for as long as the record is being entered.
  EXPECT_EQ(ControlerSaisieSubvention(s, true, deja, champ), "");
}

TEST_P(TSaisieSubventionTest, FinDeRepriseEtReprisesDeLImmobilisation) {
  ASSERT_TRUE(Ouvert());
  // The end is the start plus the duration, less one day: 15/03/2024 plus five years is
  // 15/03/2029, so the release ends on 14/03/2029.
  EXPECT_EQ(FinRepriseSubvention(EncodeDate(2024, 3, 15), "05", "00", true, 0), EncodeDate(2029, 3, 14));
  // The month is added before the day is taken off: 31/01/2024 plus one month is held to
  // 29/02/2024, then one day less gives 28/02/2024.
  EXPECT_EQ(FinRepriseSubvention(EncodeDate(2024, 1, 31), "00", "01", true, 0), EncodeDate(2024, 2, 28));
  // Empty years and months make no duration, and the result is 0, meaning no date; a missing start
  // gives the same.
  EXPECT_EQ(FinRepriseSubvention(EncodeDate(2024, 3, 15), "", "", true, 0), 0.0);
  EXPECT_EQ(FinRepriseSubvention(0, "05", "00", true, 0), 0.0);
  // For an asset no longer held the disposal date replaces the computed end, which would have been
  // 14/03/2029.
  EXPECT_EQ(FinRepriseSubvention(EncodeDate(2024, 3, 15), "05", "00", false, EncodeDate(2024, 9, 30)), EncodeDate(2024, 9, 30));
  // An asset wholly disposed of: its latest disposal date, and it is no longer held.
  Actif("A1", {{"IM_QTE", 2.0}});
  // Two disposals of 1 against a quantity of 2, on different dates so that the latest can be told
  // from the first.
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_DATE, CE_DEJ_CED) VALUES ('A1', 'Q', DATESERIAL(2024, 3, 31), 1)");
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_DATE, CE_DEJ_CED) VALUES ('A1', 'Q', DATESERIAL(2024, 8, 31), 1)");
  EXPECT_FALSE(ImmoDetenue("A1"));
  EXPECT_EQ(DerniereCessionImmo("A1"), EncodeDate(2024, 8, 31));
  Actif("A2");
  EXPECT_TRUE(ImmoDetenue("A2"));
  EXPECT_EQ(DerniereCessionImmo("A2"), 0.0);
  // What a subsidy takes from its asset, by the asset's kind.
  Actif("F1", {{"IM_NPCI", "27100000"}});
  // Acquired on 15/06/2020 and not depreciated: the release is expected over ten years from
  // 01/01/2021, the first day of the following year.
  Actif("N1", {{"IM_FIS_MODE", "N"}, {"IM_DATE", VarDate{EncodeDate(2020, 6, 15)}}});
  // The duration is a decimal number of years: 5.5 must come out as "05" years and "06" months.
  Actif("L1", {{"IM_FIS_DUR", 5.5}, {"IM_FIS_DATE", VarDate{EncodeDate(2024, 2, 1)}}});
  Actif("M1", {{"IM_FIS_MODE", "M"}, {"IM_FIS_DATE", VarDate{EncodeDate(2024, 4, 1)}}});
  Actif("B1", {{"IM_INTIT_ORIG_INT", 3}});
  Actif("B2", {{"IM_INTIT_ORIG_INT", 3}});
  // Only B1 gets a contract. Its 20 periods at periodicity 1 are expected as five years, thus
  // three months each, while the start expected is 01/01/2024 and not the contract's 01/04/2024.
  Revision("INSERT INTO CREDIT_BAIL (CB_CODE, IM_NUM, CB_DATE_ORG, CB_DUREE, CB_PERIODICITE) VALUES "
           "('CB1', 'B1', DATESERIAL(2024, 4, 1), 20, 1)");
  struct TCas {
    const char* Num;
    const char *Annees, *Mois, *Mode;
    TDateTime Debut;
    bool CreditBail, Cache;
  };
  // Only B2, leased without a contract, takes this date as its start; the other assets give their
  // own, which shows the grant date is a last resort.
  const TDateTime octroi = EncodeDate(2024, 5, 10);
  for (const TCas& c : {TCas{"F1", "01", "00", "", EncodeDate(2024, 1, 1), false, true},
                        TCas{"N1", "10", "00", "", EncodeDate(2021, 1, 1), false, false},
                        TCas{"L1", "05", "06", "L", EncodeDate(2024, 2, 1), false, false},
                        TCas{"M1", "00", "00", "", EncodeDate(2024, 4, 1), false, false},
                        TCas{"B1", "05", "00", "L", EncodeDate(2024, 1, 1), true, false},
                        TCas{"B2", "00", "00", "L", octroi, true, false}}) {
    SCOPED_TRACE(c.Num);
    // Declared inside the loop so that a value left by the previous asset cannot pass for one
    // taken from this one.
    TRepriseImmo r;
    ASSERT_TRUE(ReprendreImmobilisation(c.Num, octroi, r));
    EXPECT_EQ(r.Annees + "|" + r.Mois + "|" + r.Mode, std::string(c.Annees) + "|" + c.Mois + "|" + c.Mode);
    EXPECT_EQ(r.Debut, c.Debut);
    EXPECT_EQ(r.CreditBail, c.CreditBail);
    EXPECT_EQ(r.AmortissementCache, c.Cache);
  }
  TRepriseImmo r;
  // An unknown asset number is reported by the return value.
  EXPECT_FALSE(ReprendreImmobilisation("ZZ", octroi, r));
  // Ten years from 01/01/2021 end on 31/12/2030.
  EXPECT_EQ(FinRepriseSubvention(EncodeDate(2021, 1, 1), "10", "00", true, 0), EncodeDate(2030, 12, 31));
}

// The grant date warns on a release starting before it, then on a grant in another exercise than the asset's
// acquisition; nothing without both dates.
TEST_P(TSaisieSubventionTest, AvertissementsDeLaDateDOctroi) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    TDateTime Octroi, Debut, Immo;
    const char* Message;
  };
  const TDateTime acquisition = EncodeDate(2024, 3, 1);
  // The third case starts its release after the grant, otherwise the first warning would hide the
  // one expected. In the fourth, the grant of 05/01/2024 precedes the acquisition of 01/03/2024
  // but falls in the same exercise, so nothing is said.
  for (const TCas& c : {TCas{EncodeDate(2024, 6, 1), EncodeDate(2024, 5, 1), acquisition,
                             "Attention ! La date d'octroi est supérieure à la date de début de reprise."},
                        TCas{EncodeDate(2023, 6, 1), EncodeDate(2024, 5, 1), acquisition,
                             "Attention ! L'octroi de la subvention est antérieur à la date de l'immobilisation."},
                        TCas{EncodeDate(2025, 2, 1), EncodeDate(2025, 3, 1), acquisition,
                             "Attention ! L'octroi de la subvention est supérieur à la date de l'immobilisation."},
                        TCas{EncodeDate(2024, 1, 5), EncodeDate(2024, 5, 1), acquisition, ""},
                        TCas{0, EncodeDate(2024, 5, 1), acquisition, ""},
                        TCas{EncodeDate(2024, 6, 1), 0, acquisition, ""}})
    EXPECT_EQ(AvertissementDateOctroi(c.Octroi, c.Debut, c.Immo), c.Message) << c.Octroi << " " << c.Debut;
}

// A plain TEST, since the comparison works on two sets of values and needs no dossier or store.
TEST(SaisieSubvention, ChangementsDeLEtalement) {
  TValeursEtalement v;
  v.Duree = 5;
  v.Montant = C(1000);
  v.Mode = "L";
  v.Taux = C(20);
  v.Coeff = C(0);
  v.ImNum = "A1";
  v.Debut = EncodeDate(2024, 1, 1);
  struct TCas {
    const char* Nom;
    std::function<void(TValeursEtalement&)> Changer;
    bool Modifie;
  };
  // A coefficient changed in straight line does not count. In the last case the rate itself is
  // untouched: passing to leasing is enough to make the plan stale.
  const std::vector<TCas> cas = {
      {"rien", [](TValeursEtalement&) {}, false},
      {"montant", [](TValeursEtalement& e) { e.Montant = C(1200); }, true},
      {"durée", [](TValeursEtalement& e) { e.Duree = 6; }, true},
      {"début", [](TValeursEtalement& e) { e.Debut = EncodeDate(2024, 2, 1); }, true},
      {"immobilisation", [](TValeursEtalement& e) { e.ImNum = "A2"; }, true},
      {"coefficient en linéaire", [](TValeursEtalement& e) { e.Coeff = C(1.25); }, false},
      {"taux", [](TValeursEtalement& e) { e.Taux = C(25); }, true},
      {"taux en crédit-bail", [](TValeursEtalement& e) { e.CreditBail = true; }, true},
  };
  for (const TCas& c : cas) {
    TValeursEtalement apres = v;
    c.Changer(apres);
    EXPECT_EQ(EtalementModifie(v, apres), c.Modifie) << c.Nom;
  }
  // With leasing on both sides the rate is left out of the comparison: 20 against 0 is no change.
  TValeursEtalement cb = v;
  cb.CreditBail = true;
  TValeursEtalement cbTaux = cb;
  cbTaux.Taux = C(0);
  EXPECT_FALSE(EtalementModifie(cb, cbTaux));
  // In declining mode the coefficient counts, unlike the straight-line case in the table: 0
  // against 1.75 makes the plan stale.
  TValeursEtalement d = v;
  d.Mode = "D";
  TValeursEtalement dCoeff = d;
  dCoeff.Coeff = C(1.75);
  EXPECT_TRUE(EtalementModifie(d, dCoeff));
}

// The TEST_P bodies above run only through this instantiation; the plain TEST does not depend on
// it.
KEL_INSTANCIER_MAGASINS(TSaisieSubventionTest);

}  // namespace
}  // namespace kel
