// The split of a line being keyed, without window or database: the keys' shares and rests, the percentage
// asked for a share left to the user, the copy of another split, the quantities, a row modified or deleted,
// and the check of a section range typed in a selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/analytic/RepartitionAnalytique.h"
#include "accounting/analytic/SelectionSectionsAna.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

Currency C(double Valeur) { return Currency::DepuisDouble(Valeur); }

// "N1:amount:qte" of each row, in order.
std::vector<std::string> Rangs(const TRepartitionAna& R) {
  std::vector<std::string> r;
  for (const TLigneRepartie& l : R.Lignes())
    r.push_back(l.N1 + ":" + std::to_string(R.MontantRow(l).EnDouble()).substr(0, 7) + ":" +
                std::to_string(l.Qte.EnDouble()).substr(0, 6));
  return r;
}

std::vector<TPartCle> Cle(const std::vector<std::pair<const char*, double>>& Parts) {
  std::vector<TPartCle> cle;
  for (const auto& [n1, p] : Parts) cle.push_back({n1, "", "", C(p)});
  return cle;
}

TEST(RepartitionAna, ClesPartsEtReste) {
  struct TCas {
    double Montant, Quantite;
    bool Auto;
    std::vector<std::pair<const char*, double>> Cle;
    std::vector<std::string> Rangs;
    double Solde;
  };
  const TCas cas[] = {
      // The key line that brings the rest within a cent takes it.
      {100, 0, false, {{"A", 33.33}, {"B", 33.33}, {"C", 33.33}},
       {"A:33.3300:0.0000", "B:33.3300:0.0000", "C:33.3400:0.0000"}, 0},
      // A rest above a cent stays for the user.
      {1000, 0, false, {{"A", 33.33}, {"B", 33.33}, {"C", 33.33}},
       {"A:333.300:0.0000", "B:333.300:0.0000", "C:333.300:0.0000"}, 0.10},
      {10, 0, true, {{"A", 33.33}, {"B", 33.33}, {"C", 33.34}},
       {"A:3.33000:0.0000", "B:3.33000:0.0000", "C:3.34000:0.0000"}, 0},
      // Quantities follow the shares.
      {100, 10, false, {{"A", 60}, {"B", 40}}, {"A:60.0000:6.0000", "B:40.0000:4.0000"}, 0},
      // Four-decimal quantities add up to the line's.
      {100, 1, false, {{"A", 33.33}, {"B", 33.33}, {"C", 33.33}},
       {"A:33.3300:0.3333", "B:33.3300:0.3333", "C:33.3400:0.3334"}, 0},
  };
  for (const TCas& c : cas) {
    TRepartitionAna r(C(c.Montant), Currency(), C(c.Quantite), Currency());
    r.QuantitesGerees = true;
    r.AppliquerCle(c.Auto, Cle(c.Cle), nullptr, nullptr);
    EXPECT_EQ(Rangs(r), c.Rangs) << c.Montant;
    EXPECT_EQ(r.Solde(), C(c.Solde)) << c.Montant;
  }
}

TEST(RepartitionAna, CleAutomatiqueSurLeResteEtPartDemandee) {
  TRepartitionAna r(C(200), Currency(), Currency(), Currency());
  r.Stocker("X", "", "", C(100), Currency(), Currency());
  // An automatic key splits what is left, not the whole line.
  r.AppliquerCle(true, Cle({{"A", 50}, {"B", 50}}), nullptr, nullptr);
  EXPECT_EQ(Rangs(r), (std::vector<std::string>{"X:100.000:0.0000", "A:50.0000:0.0000", "B:50.0000:0.0000"}));

  // A share of 0 is asked: above the percentage left it is refused and asked again; a cancel leaves the key
  // line out and the next one goes on.
  TRepartitionAna d(C(100), Currency(), Currency(), Currency());
  std::vector<std::string> invites, refus;
  std::vector<double> reponses = {150, 25};
  bool annuler = false;
  const TDemanderPourcentage demander = [&](const std::string& Invite, Currency& P) {
    invites.push_back(Invite);
    if (annuler) return false;
    P = C(reponses.front());
    reponses.erase(reponses.begin());
    return true;
  };
  d.AppliquerCle(false, {{"A", "B1", "", C(0)}}, demander, [&](const std::string& m) { refus.push_back(m); });
  EXPECT_EQ(invites, (std::vector<std::string>{"% Section A/B1", "% Section A/B1"}));
  EXPECT_EQ(refus, std::vector<std::string>{"vous ne pouvez pas saisir plus de 100,00% !"});
  EXPECT_EQ(d.Solde(), C(75));
  annuler = true;
  d.AppliquerCle(false, Cle({{"Z", 0}, {"B", 10}}), demander, nullptr);
  EXPECT_EQ(Rangs(d), (std::vector<std::string>{"A:25.0000:0.0000", "B:10.0000:0.0000"}));
  EXPECT_EQ(TRepartitionAna::InvitePourcentage({"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ0123", C(0)}),
            "% Section ABCDEFGH/KLMNOPQR/UVWXYZ01");
}

TEST(RepartitionAna, LignesStockeesModifieesSupprimees) {
  TRepartitionAna r(C(100), Currency(), C(10), Currency());
  r.QuantitesGerees = true;
  r.Pivot = [](Currency M) { return C(M.EnDouble() * 2); };
  const int32_t id = r.Stocker("A", "", "", C(60), C(2), Currency());
  EXPECT_EQ(r.Solde(), C(40));
  EXPECT_EQ(r.PourcentageRestant(), C(40));
  EXPECT_EQ(r.QuantiteSelonMontant(C(20)), C(2));
  EXPECT_EQ(r.MontantSelonPourcentage(C(90)), C(40));  // capped at the rest
  EXPECT_EQ(r.Lignes()[0].DebPiv, C(120));
  // Modified from 60 to 50: the 60 comes back first; the old and new codes go to the revision lists.
  r.Reprendre(id);
  EXPECT_EQ(r.Solde(), C(100));
  r.Stocker("B", "", "", C(50), C(2), Currency(), id);
  EXPECT_EQ(r.Solde(), C(50));
  EXPECT_EQ(r.SectionsADereviser(), (std::set<std::string>{"A//", "B//"}));
  EXPECT_EQ(r.SectionsADereviserLocal(), std::set<std::string>{"A//"});
  EXPECT_THROW(r.Stocker("B", "", "", C(1), Currency(), Currency(), 99), EGestion);
  // The row that ends the split takes the whole quantity left, whatever was typed.
  r.Stocker("C", "", "", C(50), C(1), Currency());
  EXPECT_EQ(Rangs(r), (std::vector<std::string>{"B:50.0000:2.0000", "C:50.0000:8.0000"}));
  r.Supprimer(id);
  EXPECT_EQ(r.Solde(), C(50));
  EXPECT_EQ(r.SoldeQte(), C(2));

  // A credit line fills the credit columns; a loaded row on the other side counts against it.
  TRepartitionAna c(Currency(), C(80), Currency(), Currency());
  TLigneRepartie autreSens;
  autreSens.N1 = "X";
  autreSens.DebOrg = C(20);
  c.Charger(autreSens);
  EXPECT_EQ(c.Solde(), C(100));
  c.Stocker("A", "", "", C(30), Currency(), Currency());
  EXPECT_EQ(c.Lignes()[1].CreOrg, C(30));
  EXPECT_EQ(c.Lignes()[1].DebOrg, Currency());
  EXPECT_EQ(c.MontantRow(c.Lignes()[0]), C(-20));
}

TEST(RepartitionAna, CopieEtQuantitesRepandues) {
  // Whole percentages of the rest, no rest given: 1 % stays.
  TRepartitionAna r(C(100), Currency(), Currency(), Currency());
  std::vector<TLigneRepartie> origine(3);
  for (size_t i = 0; i < 3; ++i) {
    origine[i].N1 = std::string(1, static_cast<char>('A' + i));
    origine[i].CreOrg = C(10);
  }
  r.CopierRepartition(origine);
  EXPECT_EQ(Rangs(r), (std::vector<std::string>{"A:33.0000:0.0000", "B:33.0000:0.0000", "C:33.0000:0.0000"}));
  EXPECT_EQ(r.Solde(), C(1));

  struct TCas {
    double Montant, Quantite;
    std::vector<double> Rangs;
    std::vector<std::string> Attendu;
  };
  const TCas cas[] = {{100, 10, {60, 40}, {"A:60.0000:6.0000", "B:40.0000:4.0000"}},
                      {99.99, 1, {33.33, 33.33, 33.33},
                       {"A:33.3300:0.3333", "B:33.3300:0.3333", "C:33.3300:0.3334"}}};
  for (const TCas& c : cas) {
    TRepartitionAna q(C(c.Montant), Currency(), C(c.Quantite), Currency());
    for (size_t i = 0; i < c.Rangs.size(); ++i) {
      TLigneRepartie l;
      l.N1 = std::string(1, static_cast<char>('A' + i));
      l.DebOrg = C(c.Rangs[i]);
      q.Charger(l);
    }
    ASSERT_TRUE(q.QuantitesARepartir());
    q.RepartirQuantites();
    EXPECT_EQ(Rangs(q), c.Attendu);
    EXPECT_EQ(q.SoldeQte(), Currency());
    EXPECT_FALSE(q.QuantitesARepartir());
  }
}

TEST(SelectionSectionsAna, PlagesSaisies) {
  const std::pair<const char*, bool> cas[] = {{"[A-C]", true}, {"A*", true},   {"", true},      {"[C-A]", false},
                                              {"[A-*]", false}, {"[A-?]", false}, {"[A]", false}, {"X[A-C", true}};
  for (const auto& [texte, valide] : cas) EXPECT_EQ(ChoixSectionAnaValide(texte), valide) << texte;
}

}  // namespace
}  // namespace kel
