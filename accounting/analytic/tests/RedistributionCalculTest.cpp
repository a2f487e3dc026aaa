// The redistribution's computations without a database: the shares and the remainder row per amount column,
// what is left to distribute and a key spread over it, the months read and the account conditions, the recap
// grid and the rows of the print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/analytic/RedistributionAnalytique.h"
#include "accounting/analytic/RedistributionRapport.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

Currency Mt(double Valeur) { return Currency::DepuisDouble(Valeur); }
std::string Txt(Currency Valeur) { return KELValSQL::Monnaie(Valeur); }

std::vector<TPartRedistribution> Parts(const std::vector<std::pair<const char*, double>>& Parts) {
  std::vector<TPartRedistribution> r;
  for (const auto& [n1, p] : Parts) r.push_back({n1, "", "", p});
  return r;
}

// "N1 debOrg/debPiv/creOrg/crePiv" of each new row, "R" marking the remainder row.
std::vector<std::string> Rangs(const std::vector<TLigneAnaNouvelle>& Nouvelles) {
  std::vector<std::string> r;
  for (const TLigneAnaNouvelle& n : Nouvelles)
    r.push_back((n.Reste ? "R:" : "") + n.N1 + " " + Txt(n.DebOrg) + "/" + Txt(n.DebPiv) + "/" + Txt(n.CreOrg) + "/" +
                Txt(n.CrePiv));
  return r;
}

TEST(RedistributionCalcul, PartsEtResteParColonne) {
  struct TCas {
    const char* Nom;
    Currency DebOrg, DebPiv, CreOrg, CrePiv;
    std::vector<std::pair<const char*, double>> Repartition;
    std::vector<std::string> Attendu;
  };
  const TCas cas[] = {
      {"tiers exacts", Mt(100), Mt(100), {}, {}, {{"A", 33.33}, {"B", 33.33}, {"C", 33.34}},
       {"A 33.33/33.33/0/0", "B 33.33/33.33/0/0", "C 33.34/33.34/0/0"}},
      {"moitiés de 0,05", Mt(0.05), Mt(0.05), {}, {}, {{"A", 50}, {"B", 50}},
       {"A 0.03/0.03/0/0", "B 0.03/0.03/0/0", "R:#RAR -0.01/-0.01/0/0"}},
      // A foreign-currency row: each column shared and balanced on its own.
      {"devise", Mt(10), Mt(6.55), {}, {}, {{"A", 50}, {"B", 50}},
       {"A 5/5/0/0", "B 5/5/0/0", "A 5/3.28/0/0", "B 5/3.28/0/0", "R:#RAR 0/-0.01/0/0"}},
      {"crédit", {}, {}, Mt(0.05), Mt(0.05), {{"A", 50}, {"B", 50}},
       {"A 0/0/0.03/0.03", "B 0/0/0.03/0.03", "R:#RAR 0/0/-0.01/-0.01"}},
  };
  for (const TCas& c : cas) {
    std::vector<TLigneAnaOrigine> origine(1);
    origine[0].LeCode = 7;
    origine[0].N1 = "X";
    origine[0].DebOrg = c.DebOrg;
    origine[0].DebPiv = c.DebPiv;
    origine[0].CreOrg = c.CreOrg;
    origine[0].CrePiv = c.CrePiv;
    if (std::string(c.Nom) == "devise") {
      // Two lines: one in euros whose shares fall right, then the foreign one.
      origine.insert(origine.begin(), origine[0]);
      origine[0].DebPiv = c.DebOrg;
    }
    int demandes = 0;
    const std::vector<TLigneAnaNouvelle> n = CalculerRedistribution(origine, Parts(c.Repartition), [&] {
      ++demandes;
      return TSectionReste{"#RAR", "", ""};
    });
    EXPECT_EQ(Rangs(n), c.Attendu) << c.Nom;
    // The remainder section is looked up (and made) only when a remainder is needed.
    EXPECT_EQ(demandes, c.Attendu.back().rfind("R:", 0) == 0 ? 1 : 0) << c.Nom;
    for (const TLigneAnaNouvelle& l : n) EXPECT_EQ(l.LeCode, 7);
  }
}

TEST(RedistributionCalcul, NiveauxDuResteSelonLaRepartition) {
  std::vector<TLigneAnaOrigine> origine(1);
  origine[0].DebOrg = origine[0].DebPiv = Mt(0.05);
  // The targets use two levels: the remainder's third level stays empty.
  const std::vector<TPartRedistribution> r = {{"A", "1", "", 50}, {"B", "2", "", 50}};
  const std::vector<TLigneAnaNouvelle> n =
      CalculerRedistribution(origine, r, [] { return TSectionReste{"#RAR", "#RAR", "#RAR"}; });
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[2].N1 + "/" + n[2].N2 + "/" + n[2].N3, "#RAR/#RAR/");
}

TEST(RedistributionCalcul, ResteEtCle) {
  EXPECT_EQ(ResteARepartir({}), 100);
  EXPECT_EQ(ResteARepartir(Parts({{"A", 33.33}, {"B", 33.33}, {"C", 33.34}})), 0);
  EXPECT_NE(ResteARepartir(Parts({{"A", 33.33}, {"B", 33.33}, {"C", 33.33}})), 0);
  EXPECT_LT(ResteARepartir(Parts({{"A", 60}, {"B", 50}})), 0);

  // 40 % left and a key of 50/50: 20 and 20.
  std::vector<TPartRedistribution> r = Parts({{"A", 60}});
  const std::vector<TPartCle> cle = {{"K", "", "", Mt(50)}, {"L", "", "", Mt(50)}};
  ASSERT_TRUE(AppliquerCleRedistribution(cle, r));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].N1 + " " + std::to_string(r[1].Pourcentage).substr(0, 5), "K 20.00");
  EXPECT_EQ(r[2].Pourcentage, 20);
  EXPECT_EQ(ResteARepartir(r), 0);
  // A key sharing a section with the distribution adds nothing.
  std::vector<TPartRedistribution> s = Parts({{"L", 10}});
  EXPECT_FALSE(AppliquerCleRedistribution(cle, s));
  EXPECT_EQ(s.size(), 1u);
}

TEST(RedistributionCalcul, UnMoisParRequete) {
  TCriteresRedistribution c;
  c.Niv1 = "A";
  c.Charges = {true, "6", "6zzzzzzzzzzzz"};
  c.FiltreDate = true;
  c.DateDebut = "15/12/2024";
  c.DateFin = "10/01/2027";
  const auto mois = MoisRedistribution(c);
  ASSERT_EQ(mois.size(), 26u);
  EXPECT_EQ(DateToStr(mois.front().first) + "-" + DateToStr(mois.front().second), "15/12/2024-31/12/2024");
  EXPECT_EQ(DateToStr(mois[2].first) + "-" + DateToStr(mois[2].second), "01/02/2025-28/02/2025");
  EXPECT_EQ(DateToStr(mois.back().first) + "-" + DateToStr(mois.back().second), "01/01/2027-10/01/2027");
  const std::string q = RequeteMoisRedistribution(c, mois.back().first, mois.back().second);
  EXPECT_NE(q.find("(ECR_ANNEE = 2027) AND (ECR_MOIS = 1) AND (LE_JOUR >= 1) AND (LE_JOUR <= 10)"), std::string::npos);
}

TEST(RedistributionCalcul, ConditionsDesComptes) {
  const KELValSQL& jet = KELValSQLJet::Instance();
  auto plage = [&](const char* d, const char* f) {
    return "((COMPTE.CPT_CODE >= " + jet.Texte(d) + ") AND (COMPTE.CPT_CODE <= " + jet.Texte(f) + "))";
  };
  TCriteresRedistribution c;
  c.Bilan = {true, "1", "Fzzzzzzzzzzzz"};
  // Classes 6 and 7 skipped between the balance-sheet bounds.
  EXPECT_EQ(ConditionComptesRedistribution(c),
            "((" + plage("1", "5999999999999") + " OR " + plage("8", "Fzzzzzzzzzzzz") + "))");
  c.Bilan = {true, "2", "4"};
  c.Charges = {true, "6'1", "6zzzzzzzzzzzz"};
  EXPECT_EQ(ConditionComptesRedistribution(c), "(" + plage("6'1", "6zzzzzzzzzzzz") + " OR " + plage("2", "4") + ")");
}

TEST(RedistributionCalcul, GrilleRecapEtLignesDeLEdition) {
  std::vector<TLigneAnaOrigine> origine(2);
  for (int i = 0; i < 2; ++i) {
    TLigneAnaOrigine& o = origine[i];
    o.AnaCode = 10 + i, o.LeCode = i + 1, o.N1 = "X", o.N2 = "Y";
    o.CptCode = i == 0 ? "601000" : "706000", o.CptLib = "Achats";
    o.LaDate = EncodeDate(2024, 1, 5 - i);
    o.LePiece = "P1", o.LeLib = "Facture";
    o.LeDebPiv = i == 0 ? Mt(100) : Currency(), o.LeCrePiv = i == 0 ? Currency() : Mt(0.05);
    o.DebPiv = o.DebOrg = o.LeDebPiv, o.CrePiv = o.CreOrg = o.LeCrePiv;
  }
  const std::vector<TPartRedistribution> r = {{"A", "1", "", 50}, {"B", "2", "", 50}};
  const std::vector<TLigneAnaNouvelle> n =
      CalculerRedistribution(origine, r, [] { return TSectionReste{"#RAR", "#RAR", ""}; });
  const TGrilleRecap g = GrilleRecapRedistribution(origine, n, 3, 2);
  EXPECT_EQ(g.HauteurEntete, 34);
  EXPECT_EQ(g.Entetes, (std::vector<std::string>{"-", "Date", "Pièce", "Libellé", "Débit", "Crédit", "X\nY\n",
                                                 "A\n1\n", "B\n2\n"}));
  ASSERT_EQ(g.Lignes.size(), 2u);
  EXPECT_EQ(g.Lignes[0].Compte, "601000 - Achats");
  auto textes = [](const TLigneRecapRedistribution& l) {
    std::vector<std::string> t;
    for (const TCelluleRecap& c : l.Cellules) t.push_back(c.Texte + (c.Verte ? "v" : c.Jaune ? "j" : ""));
    return t;
  };
  EXPECT_EQ(textes(g.Lignes[0]), (std::vector<std::string>{"05/01/2024", "P1", "Facture", "100,00", "0,00", "100,00v",
                                                           "50,00j", "50,00j"}));
  // A credit line shows its credit; its remainder row has no column.
  EXPECT_EQ(textes(g.Lignes[1]), (std::vector<std::string>{"04/01/2024", "P1", "Facture", "0,00", "0,05", "0,05v",
                                                           "0,03j", "0,03j"}));

  // The print: by account then date, the former row first in its line, the remainder row kept.
  const std::vector<TLigneEditionRedistribution> e = LignesEditionRedistribution(origine, n);
  std::vector<std::string> vues;
  for (const TLigneEditionRedistribution& l : e)
    vues.push_back(l.Ligne.CptCode + " " + l.Ligne.N1 + (l.Ancienne ? " ancienne " : " ") + l.Ligne.LePiece);
  EXPECT_EQ(vues, (std::vector<std::string>{"601000 X ancienne P1", "601000 A P1", "601000 B P1",
                                            "706000 X ancienne P1", "706000 A P1", "706000 B P1", "706000 #RAR P1"}));
}

}  // namespace
}  // namespace kel
