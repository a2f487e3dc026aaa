// The cheque rules: the number out of the label by the bank's rule, the cheque books read and written, the
// proposed books, and the list with the missing numbers of a book; the lines read from a real dossier.
#include <gtest/gtest.h>

#include "accounting/bank/ListeCheques.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

TEST(ListeCheques, NumeroParLaRegleDeLaBanque) {
  const std::vector<std::tuple<std::string, TReglageCheque, int64_t>> cas = {
      {"Chèque 5232101...", {"Chèque", 8, 7}, 5232101},  // the help's example: positions in characters
      {"Chèque 5232101...", {"Chèque", 9, 7}, -1},
      {"CHQ 5232101", {"CHQ", 5, 7}, 5232101},
      {"CHQ 52A2101", {"CHQ", 5, 7}, -1},
      {"CHQ 123", {"CHQ", 5, 7}, 123},
      {"CHQ 5232101", {"", 5, 7}, -1},
      {"0012 CHQ", {"CHQ", 0, 4}, 12},
      {"CHQ", {"CHQ", 10, 4}, -1},
  };
  for (const auto& [libelle, regle, attendu] : cas) EXPECT_EQ(NumeroCheque(libelle, regle), attendu) << libelle;
  EXPECT_TRUE(EstLibelleCheque("PAIEMENT CHEQUE 12", {"cheque", 0, 0}));
  EXPECT_TRUE(EstLibelleCheque("cheque 12", {"cheque", 0, 0}));
  EXPECT_FALSE(EstLibelleCheque("VIREMENT", {"cheque", 0, 0}));
  EXPECT_TRUE(EstLibelleCheque("VIREMENT", {"", 0, 0}));
}

TEST(ListeCheques, CarnetsEtManquants) {
  const std::vector<TCarnetCheques> c = LireCarnets("25;1001\r\nX;5\r\n10;2001\r\n");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].Fin(), 1025);
  EXPECT_EQ(EcrireCarnets(c), "25;1001\r\n10;2001\r\n");
  const std::vector<TCarnetCheques> p = ProposerCarnets({5232101, 5232150, 5239999, 5240003, 1}, 7);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].Debut, 1);
  EXPECT_EQ(p[1].Debut, 5232101);
  EXPECT_EQ(p[2].Debut, 5240003);
  EXPECT_EQ(p[1].Fin(), p[1].Debut - 1);
  EXPECT_TRUE(ProposerCarnets({5232101}, 4).empty());

  const TReglageCheque r{"CHQ", 5, 4};
  std::vector<TLigneCheque> lignes;
  for (int n : {1003, 1001, 1010, 3000}) {
    TLigneCheque l;
    l.Libelle = "CHQ " + std::to_string(n);
    l.Numero = n;
    l.Depense = Currency::DepuisEntier(n);
    lignes.push_back(l);
  }
  TLigneCheque autre;
  autre.Libelle = "PRLV EDF";
  lignes.push_back(autre);
  // A book of 25 from 1001: every number, present or missing, once; the cheque outside the book is left out.
  const std::vector<TLigneCheque> liste = ListeCheques(lignes, {{25, 1001}}, r);
  ASSERT_EQ(liste.size(), 25u);
  EXPECT_EQ(liste.front().Numero, 1001);
  EXPECT_FALSE(liste.front().Manquant);
  EXPECT_EQ(liste[1].Numero, 1002);
  EXPECT_EQ(liste[1].Etat, "Manquant");
  EXPECT_EQ(liste[1].Libelle, "CHQ");
  EXPECT_EQ(liste.back().Numero, 1025);
  // Without book every cheque line; a proposed book (count 0) adds nothing and lets nothing through.
  EXPECT_EQ(ListeCheques(lignes, {}, r).size(), 4u);
  EXPECT_TRUE(ListeCheques(lignes, {{0, 1001}}, r).empty());
}

class LignesCheques : public TDossierOuvertTest {};

TEST_F(LignesCheques, LignesDeDepenseDuCompte) {
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Sql("DELETE FROM KEL_BANQUE_LIGNE");
  for (const auto& [code, cpt, mois] : {std::tuple{1, "00012345678", 3}, std::tuple{2, "00099999999", 3}, std::tuple{3, "00012345678", 9}})
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_TRANSFERT) "
               "VALUES (%d, \"1\", \"D1\", \"30003\", \"01234\", \"%s\", DATESERIAL(2024, %d, 1), DATESERIAL(2024, %d, 28), 0)",
               code, cpt, mois, mois),
        "DB_C_COMPTA");
  int li = 0;
  for (const auto& [code, lib, deb, cre] : {std::tuple{1, "CHQ 1001", 10, 0}, std::tuple{1, "REMISE", 0, 50}, std::tuple{2, "CHQ 1002", 20, 0},
                                            std::tuple{3, "CHQ 1003", 30, 0}})
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIBM, KEL_LI_DEBM, KEL_LI_CREM) "
               "VALUES (%d, %d, %d, 0, \"%s\", %d, %d)",
               ++li, code, li, lib, deb, cre));
  const TReglageCheque r{"CHQ", 5, 4};
  std::vector<TLigneCheque> l = LireLignesCheques("30003", "01234", "00012345678", false, 0, 0, r);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].Numero, 1001);
  EXPECT_EQ(l[1].Numero, 1003);
  l = LireLignesCheques("30003", "01234", "00012345678", true, EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30), r);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Depense, Currency::DepuisEntier(10));
}

}  // namespace
}  // namespace kel
