// The analytic trial balance's work table on a real dossier, on the stores of each program: the month-end
// archive taken or refused, the fall back on the live and archived exercises, the comparison balances, the
// account groups' filters, and the two periods computed from the dates typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/analytic/BalanceAna.h"
#include "accounting/analytic/tests/AnalytiqueDossierTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class BalanceAnaDossier : public AnalytiqueDossier {
protected:
  void SetUp() override {
    AnalytiqueDossier::SetUp();
    Parametre("PAR_DEB_EX1", VarDate{EncodeDate(2023, 1, 1)});
    Parametre("PAR_FIN_EX1", VarDate{EncodeDate(2023, 12, 31)});
    Parametre("PAR_DEB_EX2", VarDate{EncodeDate(2022, 1, 1)});
    Parametre("PAR_FIN_EX2", VarDate{EncodeDate(2022, 12, 31)});
    Parametre("PAR_DEB_EX3", VarDate{EncodeDate(2021, 1, 1)});
    Parametre("PAR_FIN_EX3", VarDate{EncodeDate(2021, 12, 31)});
    Section("A", "", "", "Agence");
    Section("B", "", "", "Bureau");
    Compte("601000", "");
    Compte("706000", "");
    Ligne(1, "601000", 2024, 2, 5, 100, 0);
    Ligne(2, "706000", 2024, 1, 9, 0, 40);
    Split(1, "A", 60, 0);
    Split(1, "B", 40, 0);
    Split(2, "A", 0, 40);
    // The exercise before, archived: 706000 on B is only there.
    Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (1, 'OD', 2023, 6)");
    Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, CPT_CODE, HLE_JOUR) VALUES (1, 1, '601000', 30)");
    Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, CPT_CODE, HLE_JOUR) VALUES (2, 1, '706000', 30)");
    Sql("INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_N2, HANA_N3, HANA_DEB_PIV, HANA_CRE_PIV) VALUES (1, 'A', "
        "'', '', 7, 0)");
    Sql("INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_N2, HANA_N3, HANA_DEB_PIV, HANA_CRE_PIV) VALUES (2, 'B', "
        "'', '', 0, 5)");
  }
  static void Archive(int Mois, double Debit) {
    Sql(Format("INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_CODE, ARC_ANA_ANNEE, ARC_ANA_MOIS, ANA_N1, ANA_N2, ANA_N3, "
               "CPT_CODE, ARC_ANA_DEB, ARC_ANA_CRE) VALUES ('%d', 2024, %d, 'A', '', '', '601000', %s, 0)",
               Mois, Mois, KELValSQL::Double(Debit).c_str()));
  }
  static TSelectionBalanceAna Selection(TDateTime Debut, TDateTime Fin) {
    TSelectionBalanceAna s;
    s.Groupes[2] = {true, false, "1", "899999999999", ""};
    EXPECT_EQ(CalculerPeriodesBalanceAna(Debut, Fin, false, s.N, s.Comparaison), "");
    return s;
  }
  static std::vector<std::string> Table() {
    return LignesRequete("SELECT CPT_CODE, N1, DEBIT, CREDIT, SOLDE_NM1 FROM TMP_BAL_ANA ORDER BY CPT_CODE, N1",
                         "DB_TEMP");
  }
};

TEST_P(BalanceAnaDossier, ArchiveOuLignesEtComparaison) {
  Archive(6, 555);
  Archive(12, 999);
  const std::vector<std::string> lignes = {"601000|A|60|0|7", "601000|B|40|0|", "706000|A|0|40|", "706000|B|||-5"};
  int questions = 0;
  const auto non = [&](TDateTime, TDateTime) { return ++questions, false; };
  const auto oui = [&](TDateTime D, TDateTime F) {
    EXPECT_EQ(DateToStr(D) + " " + DateToStr(F), "01/01/2024 30/06/2024");
    return ++questions, true;
  };
  // The whole exercise takes its end month's archive without asking; the comparison comes from the archived
  // exercise, a pair only there with no figure of N.
  EXPECT_EQ(ConstruireBalanceAna(Selection(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)), nullptr, non), 2);
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(Table(), (std::vector<std::string>{"601000|A|999|0|7", "706000|B|||-5"}));
  // Mid-exercise asks; "No" reads the lines, "Yes" the archive of the end month.
  const TSelectionBalanceAna juin = Selection(EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30));
  EXPECT_EQ(ConstruireBalanceAna(juin, nullptr, non), 4);
  EXPECT_EQ(Table(), lignes);
  EXPECT_EQ(ConstruireBalanceAna(juin, nullptr, oui), 2);
  EXPECT_EQ(Table(), (std::vector<std::string>{"601000|A|555|0|7", "706000|B|||-5"}));
  EXPECT_EQ(questions, 2);
  EXPECT_TRUE(BalanceAnaAMouvements());
  // No archive row: the lines, built again over the table already there.
  Sql("DELETE FROM ARCHIVAGE_ANALYTIQUE WHERE ARC_ANA_MOIS = 12");
  EXPECT_EQ(ConstruireBalanceAna(Selection(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)), nullptr, non), 4);
  EXPECT_EQ(Table(), lignes);
  // A period of N+1 compares with the whole of N: only comparison balances, nothing to preview.
  Sql("INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_CODE, ARC_ANA_ANNEE, ARC_ANA_MOIS, ANA_N1, ANA_N2, ANA_N3, CPT_CODE, "
      "ARC_ANA_DEB, ARC_ANA_CRE) VALUES ('x', 2024, 12, 'B', '', '', '601000', 3, 1)");
  EXPECT_EQ(ConstruireBalanceAna(Selection(EncodeDate(2025, 1, 1), EncodeDate(2025, 3, 31)), nullptr, non), 1);
  EXPECT_EQ(Table(), std::vector<std::string>{"601000|B|||2"});
  EXPECT_FALSE(BalanceAnaAMouvements());
  // Mid-exercise without an archive of the end month: nothing was found, so nothing is asked.
  Sql("DELETE FROM ARCHIVAGE_ANALYTIQUE WHERE ARC_ANA_MOIS = 6");
  EXPECT_EQ(ConstruireBalanceAna(juin, nullptr, oui), 4);
  EXPECT_EQ(questions, 2);
}

TEST_P(BalanceAnaDossier, GroupesDeComptesEtSections) {
  TSelectionBalanceAna s = Selection(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  s.Comparaison = {};
  struct TCas {
    TGroupeGrandLivreAna Groupe;
    std::string N1;
    std::vector<std::string> Lignes;
  };
  const TCas cas[] = {
      {{true, true, "", "", "706000; 601000"}, "", {"601000|A|60|0|", "601000|B|40|0|", "706000|A|0|40|"}},
      // An empty list matches no account; a bound trying to close its literal is a mere code.
      {{true, true, "", "", " ;"}, "", {}},
      {{true, false, "7' OR '1'='1", "7zzzzzzzzzzzz", ""}, "", {"706000|A|0|40|"}},
      {{true, false, "1", "8", ""}, "B*", {"601000|B|40|0|"}},
      // No group ticked has no account filter.
      {{false, false, "", "", ""}, "A", {"601000|A|60|0|", "706000|A|0|40|"}},
  };
  for (const TCas& c : cas) {
    s.Groupes[2] = c.Groupe;
    s.N1 = c.N1;
    ConstruireBalanceAna(s, nullptr, {});
    EXPECT_EQ(Table(), c.Lignes) << c.Groupe.Debut << c.Groupe.Comptes << c.N1;
  }
  EXPECT_EQ(LignesRequete("SELECT SECTIONS, LIBN1, CPT_LIB FROM TMP_BAL_ANA WHERE CPT_CODE = '601000'", "DB_TEMP"),
            std::vector<std::string>{"A - (Agence)|Agence|Compte"});
}

TEST_P(BalanceAnaDossier, PeriodesCalculees) {
  const TDateTime deb1 = EncodeDate(2023, 1, 1), fin1 = EncodeDate(2023, 12, 31);
  struct TCas {
    TDateTime Debut, Fin;
    bool Entier;
    TPeriode Comparaison;
  };
  const TCas cas[] = {
      {EncodeDate(2025, 1, 1), EncodeDate(2025, 3, 31), true, {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)}},
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30), false, {deb1, fin1}},
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30), true, {deb1, EncodeDate(2023, 6, 30)}},
      {EncodeDate(2023, 2, 1), EncodeDate(2023, 5, 31), false, {EncodeDate(2022, 1, 1), EncodeDate(2022, 12, 31)}},
      // A period of N-2 compares with N-3 up to a year before its end (two years would end it before it starts).
      {EncodeDate(2022, 2, 1), EncodeDate(2022, 5, 31), true, {EncodeDate(2021, 1, 1), EncodeDate(2021, 5, 31)}},
  };
  for (const TCas& c : cas) {
    TPeriode n, comparaison;
    EXPECT_EQ(CalculerPeriodesBalanceAna(c.Debut, c.Fin, c.Entier, n, comparaison), "");
    EXPECT_EQ(n.Deb, c.Debut);
    EXPECT_EQ(DateToStr(comparaison.Deb) + " " + DateToStr(comparaison.Fin),
              DateToStr(c.Comparaison.Deb) + " " + DateToStr(c.Comparaison.Fin))
        << DateToStr(c.Debut);
  }
  TPeriode n, comparaison;
  EXPECT_EQ(CalculerPeriodesBalanceAna(EncodeDate(2010, 1, 1), EncodeDate(2010, 2, 1), false, n, comparaison),
            "La période saisie est en dehors des dates d'exercice !");
  EXPECT_EQ(n.Deb, 0);
}

KEL_INSTANCIER_MAGASINS(BalanceAnaDossier);

}  // namespace
}  // namespace kel
