// The amount search over the work table and the check of a statement before printing, on a real dossier,
// once per store.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "accounting/reconciliation/RechercheSommeRapp.h"
#include "accounting/reconciliation/VerifRapp.h"
#include "accounting/reconciliation/tests/DossierRapprochementTest.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// Checks two readers of the same postings: the search for an amount among the lines still to
// reconcile, and the comparison of a statement balance with the books. The search is given no
// reconciliation object and reads the work table, so ChargerLignes has to run before it. The check
// needs no such step and is called straight after the entries are posted. Expected lists are
// compared in order, since Codes keeps the order of the result.
class RechercheVerifRapp : public TDossierRapprochement {
protected:
  static std::vector<std::string> Codes(const std::vector<TLigneRapp>& L) {
    std::vector<std::string> v;
    for (const TLigneRapp& l : L) v.push_back(l.Id);
    return v;
  }
};

TEST_P(RechercheVerifRapp, RechercheDUneSommeAvecTolerance) {
  // The four amounts sit on either side of the 0.07 tolerance around 100: 99.93 and 100.07 are
  // just in, 99.92 and 100.08 just out, so the bounds are inclusive.
  Ecriture(1, "VT", Jour(1, 3), {{"512000", 99.93, 0}, {"706000", 0, 99.93}});
  Ecriture(2, "VT", Jour(2, 3), {{"512000", 100.07, 0}, {"706000", 0, 100.07}});
  Ecriture(3, "VT", Jour(3, 3), {{"512000", 99.92, 0}, {"706000", 0, 99.92}});
  Ecriture(4, "VT", Jour(4, 3), {{"512000", 100.08, 0}, {"706000", 0, 100.08}});
  Ecriture(5, "BQ", Jour(5, 3), {{"401000", 100, 0}, {"512000", 0, 100}});
  // A line carrying both sides is not expected in any result, although its debit is exactly 100
  // and its net 99.99.
  Ecriture(6, "VT", Jour(6, 3), {{"512000", 100, 0.01}, {"706000", 0, 99.99}});
  TRapprochementBancaire r(TApprocheRapp::Compte, "512000", Jour(31, 3), E(0), true);
  r.ChargerLignes();
  const Currency tol = ToleranceRechercheSommeRapp();
  EXPECT_EQ(tol, E(0.07));
  std::set<std::string> cochees;
  EXPECT_EQ(Codes(RechercherSommeRapp(E(100), tol, &cochees)), (std::vector<std::string>{"E11", "E21", "E52"}));
  EXPECT_EQ(Codes(RechercherSommeRapp(E(100), E(0), &cochees)), std::vector<std::string>{"E52"});
  // Ticked lines are left out, so of the three matches only E11 remains.
  cochees = {"E21", "E52"};
  const std::vector<TLigneRapp> l = RechercherSommeRapp(E(100), tol, &cochees);
  ASSERT_EQ(Codes(l), std::vector<std::string>{"E11"});
  EXPECT_EQ(l[0].Debit, E(99.93));
  cochees.insert("E11");
  EXPECT_TRUE(RechercherSommeRapp(E(100), tol, &cochees).empty());
  // A null set yields nothing at all, unlike the empty set above, which excludes no line.
  EXPECT_TRUE(RechercherSommeRapp(E(100), tol, nullptr).empty());

  TChoixSommeRapp choix = TChoixSommeRapp::De(l[0]);
  EXPECT_EQ(choix.LeCode, 11);
  EXPECT_EQ(choix.EcrDate, Jour(1, 3));
  EXPECT_EQ(choix.SomRef, E(99.93));
  choix.Effacer();
  EXPECT_EQ(choix.LeCode, 0);
  EXPECT_TRUE(choix.CptCode.empty());
}

TEST_P(RechercheVerifRapp, VerificationParCompteEtParJournal) {
  Ecriture(1, "AN", Jour(1, 1), {{"512000", 800, 0}, {"411000", 0, 800}});
  Ecriture(2, "BQ", Jour(10, 3), {{"411000", 0, 200}, {"512000", 200, 0}});
  Ecriture(3, "BQ", Jour(11, 3), {{"411000", 0, 7}, {"512000", 7, 0}}, "SIMU_1");
  // Marking the opening line keeps its 800 in the book balance but out of the unreconciled total,
  // which would otherwise be 1000.
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 1, 31) WHERE LE_CODE = 11");
  // Account approach: 800 + 200 = 1000 agrees; 700 leaves a gap of -100.
  TVerificationRapp v = VerifierReleveRapp(TApprocheRapp::Compte, "512000", Jour(31, 3), E(800));
  EXPECT_EQ(v.SoldeCompt, E(1000));
  EXPECT_EQ(v.SoldeNonRapp, E(200));
  EXPECT_TRUE(v.Accord());
  v = VerifierReleveRapp(TApprocheRapp::Compte, "512000", Jour(31, 3), E(700));
  EXPECT_FALSE(v.Accord());
  EXPECT_EQ(v.Ecart(), E(-100));
  // Journal approach: the counterpart line (credit 200) seen from the journal.
  v = VerifierReleveRapp(TApprocheRapp::Journal, "BQ", Jour(31, 3), E(800));
  EXPECT_EQ(v.SoldeCompt, E(1000));
  // Seen from the counterpart the sign is reversed, so agreement here is 800 - (-200) = 1000,
  // where the account approach adds.
  EXPECT_EQ(v.SoldeNonRapp, E(-200));
  EXPECT_TRUE(v.Accord());
  // Reconciled by a later statement: still unreconciled at the date; at the date: no longer.
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 4, 30) WHERE LE_CODE IN (21, 22)");
  EXPECT_EQ(VerifierReleveRapp(TApprocheRapp::Compte, "512000", Jour(31, 3), E(0)).SoldeNonRapp, E(200));
  // A line reconciled on the statement date counts as reconciled; only a later date leaves it
  // outstanding.
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 3, 31) WHERE LE_CODE IN (21, 22)");
  EXPECT_EQ(VerifierReleveRapp(TApprocheRapp::Compte, "512000", Jour(31, 3), E(0)).SoldeNonRapp, Currency());
  EXPECT_THROW(VerifierReleveRapp(TApprocheRapp::Journal, "ZZ", Jour(31, 3), E(0)), EGestion);
}

TEST_P(RechercheVerifRapp, VerificationMixte) {
  Ecriture(1, "BQ", Jour(10, 3), {{"411000", 0, 200}, {"512000", 200, 0}});
  Ecriture(2, "VT", Jour(12, 3), {{"512000", 40, 0}, {"706000", 0, 40}});
  Ecriture(3, "VT", Jour(13, 3), {{"512000", 9, 0}, {"706000", 0, 9}}, "SIMU_2");
  // Dated after the statement and in a journal that is not type B, so its own line on the account
  // counts, as minus 15.
  Histo(4, "CA", Jour(14, 2, 2025), {{"512000", 0, 15}, {"401000", 15, 0}});
  const TVerificationRapp v = VerifierReleveRapp(TApprocheRapp::Mixte, "512000", Jour(31, 3), E(0));
  // BQ: its other line reversed (+200), its own line ignored; VT: its line on the account; the history line
  // whatever its date; the simulation never.
  EXPECT_EQ(v.SoldeNonRapp, E(200 + 40 - 15));
  // 200 + 40: the history line is in the unreconciled total but not in the book balance.
  EXPECT_EQ(v.SoldeCompt, E(240));
  // Statement balance of 0 plus the 225 unreconciled.
  EXPECT_EQ(v.SoldeRelNonRapp, E(225));
}

KEL_INSTANCIER_MAGASINS(RechercheVerifRapp);

}  // namespace
}  // namespace kel
