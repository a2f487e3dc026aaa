// The data source of a layout with breaks, on a real database: the scope query built on the header's alias
// and table, its order and restrictions, and the names from the layout that are refused. Shared by the SQLite
// and the MariaDB tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/U_KELQuery.h"
#include "reports/U_DonneesEtat.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/tests/U_ImpressionVREOutils.h"

namespace kel::test {

// The detail codes printed, in order (S1, the summary row a server table may hold, only when asked).
inline std::vector<std::string> CodesImprimes(EnregistreurPages& Prevu, bool AvecS1 = false) {
  std::set<std::string> codes = {"A1", "A2", "B1", "Q1"};
  if (AvecS1) codes.insert("S1");
  std::vector<std::string> r;
  for (const std::string& t : Trace(Prevu.c)) {
    const std::string code = t.substr(0, t.find('@'));
    if (codes.count(code)) r.push_back(code);
  }
  Prevu.c.Appels.clear();
  return r;
}

// Rows of one break group (a code's first letter) come in whatever order the server gives rows of equal
// keys: each group's run sorted, so that only the order of the groups is compared.
inline std::vector<std::string> GroupesTries(std::vector<std::string> Codes) {
  for (size_t i = 0; i < Codes.size();) {
    size_t j = i;
    while (j < Codes.size() && Codes[j][0] == Codes[i][0]) ++j;
    std::sort(Codes.begin() + static_cast<std::ptrdiff_t>(i), Codes.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
  }
  return Codes;
}

inline int NombreLignes(const std::string& Alias, const std::string& Table) {
  TKELQuery q;
  q.SetDatabaseName(Alias);
  q.SetSQL("SELECT * FROM " + Table);
  q.Open();
  return q.RecordCount();
}

// The layout index table TMP_ETAT the scenario reads, as the detail statements' data files make it.
inline void ImporterTableEtat(TKELDataBase& Base, const std::string& Dossier) {
  std::ofstream(Dossier + "/donnees.txt", std::ios::binary)
      << "#(1)CODE TEXT(10);(2)GROUPE TEXT(10)\r\nB1;B\r\nA1;A\r\nA2;A\r\nQ1;x'y\r\n";
  std::string structure;
  ImporterDonneesEtat(Base, Dossier + "/donnees.txt", "TMP_ETAT", structure);
}

inline void ScenarioPortee(TKELDataBase& Base, const std::string& Dossier, EnregistreurPages& Prevu) {
  const std::string alias = Base.DatabaseName();
  auto plan = [](const std::string& Champ) {
    return std::vector<BandeTest>{{tbHautDePage, 50, "E"},
                                  {tbDebutRupture, 20, "G", clWhite, Champ},
                                  {tbDetail, 30, "D"},
                                  {tbFinRupture, 20, "F"},
                                  {tbBasDePage, 50, "P"}};
  };
  auto charger = [&](TImpressionVRE& e, const std::string& Champ, const std::string& Table) {
    e.SetFichierSource(EcrireEtat(Dossier + "/portee.vre", plan(Champ)));
    e.Charger();
    e.ModifierAccesBDD(alias, Table);
    e.DestImp = diPrevu;
  };

  {
    TImpressionVRE e;
    charger(e, "GROUPE", "TMP_ETAT");
    e.InitialiserSourceDeDonnees();
    TMemTable* donnees = e.Donnees();
    ASSERT_NE(dynamic_cast<TKELQuery*>(donnees), nullptr);
    EXPECT_EQ(donnees->Name(), "TImpressionVRE_Donnees");
    e.Imprimer(nullptr, "");
    // Ordered by the break field.
    EXPECT_EQ(GroupesTries(CodesImprimes(Prevu)), (std::vector<std::string>{"A1", "A2", "B1", "Q1"}));
    // The scope restricts the first level; its value is a literal, quote included.
    struct Cas {
      std::string Portee;
      std::vector<std::string> Codes;
    };
    for (const Cas& c : {Cas{"B", {"B1"}}, Cas{"x'y", {"Q1"}}, Cas{"A' OR 'a'='a", {}}, Cas{"A\" OR \"a\"=\"a", {}},
                         Cas{"", {"A1", "A2", "B1", "Q1"}}}) {
      e.SetPortee(c.Portee);
      e.Imprimer(nullptr, "");
      EXPECT_EQ(GroupesTries(CodesImprimes(Prevu)), c.Codes) << c.Portee;
    }
    // Set up again: the same data source, bound again.
    e.InitialiserSourceDeDonnees();
    EXPECT_EQ(e.Donnees(), donnees);
  }
  {
    // A layout index table keeps its own order.
    TImpressionVRE e;
    charger(e, "GROUPE", "TMP_ETAT");
    e.UtiliseVREIndex = true;
    e.InitialiserSourceDeDonnees();
    e.Imprimer(nullptr, "");
    // Summary rows ("S") are left out.
    EXPECT_EQ(CodesImprimes(Prevu, true), (std::vector<std::string>{"B1", "A1", "A2", "Q1"}));
  }
  // Names from the layout that are not columns of the table, or not names at all, are refused before any
  // statement is built from them; the table is untouched.
  const int lignes = NombreLignes(alias, "TMP_ETAT");
  struct Refus {
    std::string Champ, Table;
  };
  for (const Refus& r : {Refus{"INCONNU", "TMP_ETAT"}, Refus{"GROUPE] FROM TMP_ETAT; DROP TABLE TMP_ETAT; --", "TMP_ETAT"},
                         Refus{"GROUPE", "TMP_ETAT]; DROP TABLE TMP_ETAT; --"}, Refus{"GROUPE", "ABSENTE"}}) {
    SCOPED_TRACE(r.Champ + " / " + r.Table);
    TImpressionVRE e;
    charger(e, r.Champ, r.Table);
    try {
      e.InitialiserSourceDeDonnees();
      FAIL();
    } catch (const EMoteurImpression& ex) {
      EXPECT_EQ(ex.CodeErreur(), ceMauvaisFormat);
    } catch (const std::exception& ex) {
      // A table that does not exist is the database's own error.
      EXPECT_EQ(r.Table, "ABSENTE") << ex.what();
    }
  }
  EXPECT_EQ(NombreLignes(alias, "TMP_ETAT"), lignes);
  EXPECT_GE(lignes, 4);
}

}  // namespace kel::test
