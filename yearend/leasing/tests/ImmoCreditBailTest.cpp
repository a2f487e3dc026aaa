// The leased asset on a real dossier: the duration proposed from the contract, the checks listed together, the
// row written (a declining-balance plan from the first of the month) and its number kept on the contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/leasing/ImmoCreditBail.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"

namespace kel {
namespace {

using namespace test_credit_bail;

// Input that passes the checks in declining-balance mode; the tests alter a copy of it, so a
// reported point comes from that alteration alone. The figures agree with each other: 5 years give
// a straight-line rate of 20 %, and 20 x 1.75 is the 35 entered as rate.
TSaisieImmoCreditBail SaisieValide() {
  TSaisieImmoCreditBail s;
  s.Numero = "1606AA";
  s.Designation = "Presse";
  s.Compte = "21540000";
  s.Date = "20/06/2016";
  s.Annees = "5";
  s.Mode = 'D';
  s.Valeur = C(9000);
  s.Coefficient = C(1.75);
  s.Taux = C(35);
  return s;
}

class ImmoCreditBail : public TDossierCreditBail {};

TEST_P(ImmoCreditBail, DureeProposee) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    TPeriodicite Periodicite;
    int32_t Duree, Annees, Mois;
  };
  // The contract counts its duration in periods, the asset in years and months: 30 monthly periods
  // give 2 years 6 months, 8 quarterly ones give 24 months, hence 2 years 0 months. A duration of
  // zero must give 0 and 0.
  for (const TCas& k : {TCas{tpMensuelle, 30, 2, 6}, TCas{tpTrimestrielle, 8, 2, 0}, TCas{tpMensuelle, 0, 0, 0}}) {
    TCreditBail c;
    c.Cb_Periodicite = k.Periodicite;
    c.Cb_Duree = k.Duree;
    // Starting from -1 shows that both results are written even when they are zero.
    int32_t a = -1, m = -1;
    DureeProposeeImmo(c, a, m);
    EXPECT_EQ(a, k.Annees);
    EXPECT_EQ(m, k.Mois);
  }
}

// The proposal follows the register's numbering of the month and steps over the numbers it holds.
TEST_P(ImmoCreditBail, NumeroPropose) {
  ASSERT_TRUE(Ouvert());
  const std::string premier = NumeroImmoProposeCreditBail(D(15, 3, 2024));
  ASSERT_EQ(premier.size(), 6u);
  EXPECT_EQ(premier.substr(2, 2), "03");
  // Takes the proposed number with an asset dated in the same month, so the next proposal must
  // keep its first four characters and change only what follows.
  KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI, IM_DATE) VALUES (" +
                                       KELValSQLJet::Instance().Texte(premier) + ", \"Bien\", \"21540000\", " +
                                       KELValSQLJet::Instance().LaDate(D(1, 3, 2024)) + ")");
  const std::string suivant = NumeroImmoProposeCreditBail(D(15, 3, 2024));
  EXPECT_EQ(suivant.substr(0, 4), premier.substr(0, 4));
  EXPECT_NE(suivant, premier);
  EXPECT_FALSE(KELBdd::ExisteValeur("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", suivant)) << suivant;
}

TEST_P(ImmoCreditBail, PointsManquantsEtCompte) {
  ASSERT_TRUE(Ouvert());
  TChampImmoCreditBail premier = ticAucun;
  EXPECT_EQ(ControlerSaisieImmoCreditBail(SaisieValide(), {}, premier), "");
  struct TCas {
    void (*Changer)(TSaisieImmoCreditBail&);
    std::string Liste;
    TChampImmoCreditBail Premier;
  };
  // Each list follows the order of the checks, not that of the assignments: the third case sets
  // the years before the date, yet the date comes first in the text and is the field returned.
  // 9001 is just above the value of 9000, and a zero rate is refused in mode D but accepted in
  // mode M.
  const TCas cas[] = {
      {[](TSaisieImmoCreditBail& s) { s.Compte = "40100000"; }, " - Le compte de l'immobilisation n'est pas valide.\r", ticCompte},
      {[](TSaisieImmoCreditBail& s) { s.Compte = "61220000"; }, "", ticAucun},
      {[](TSaisieImmoCreditBail& s) { s.Annees = "0"; s.Date = "31/02/2016"; s.Taux = C(0); },
       " - La date n'est pas valide.\r - La durée doit être renseignée.\r - Le taux ne doit pas être inférieur ou égal à 0.\r",
       ticDate},
      {[](TSaisieImmoCreditBail& s) { s.Numero = " "; s.Amortissements = C(9001); s.Mois = "x"; },
       " - Le numéro de l'immobilisation n'est pas renseigné.\r - Le montant des amortissements pratiqués ne doit pas être "
       "supérieur à la valeur immobilisée.\r - Le mois n'est pas valide.\r",
       ticNumero},
      {[](TSaisieImmoCreditBail& s) { s.Mode = 'M'; s.Taux = C(0); }, "", ticAucun},
  };
  // The same variable receives the first field of every case, so an input without error must set
  // it back to ticAucun after a case that left another value there.
  for (const TCas& k : cas) {
    TSaisieImmoCreditBail s = SaisieValide();
    k.Changer(s);
    EXPECT_EQ(ControlerSaisieImmoCreditBail(s, {}, premier), k.Liste);
    EXPECT_EQ(premier, k.Premier);
  }
}

// A new asset written and kept as the second asset of a two-asset contract; written again, the same row changes;
// a new number already used is refused and nothing is written.
TEST_P(ImmoCreditBail, LigneEcriteEtNumeroGardeParLeContrat) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Ech1 = D(1, 1, 2024);
  t.Type = tfLocationFinanciere;
  EcrireContrat(t);
  // The two-asset flag and the row naming both assets are written before the contract is loaded,
  // and the number of asset 2 is then expected in that row.
  Rev("UPDATE CREDIT_BAIL SET CB_DEUX_BIENS = TRUE WHERE CB_CODE = \"CB1\"");
  Rev("INSERT INTO CB_BIENS_DISTINCTS (CB_CODE, CBBD_LIBELLE_1, CBBD_LIBELLE_2) VALUES (\"CB1\", \"Presse\", \"Four\")");
  TCreditBail c;
  c.SetNumeroCreditBail("CB1");
  EnregistrerImmoCreditBail(c, 2, SaisieValide(), true);
  const std::string sql =
      "SELECT IM_NUM, IM_NPCI, IM_LIB, IM_VAL, IM_DATE, IM_ECO_DATE, IM_FIS_DATE, IM_ECO_MODE, IM_ECO_DUR, IM_FIS_TAUX, "
      "IM_INTIT_ORIG_INT, IM_STRUCT FROM IMMOBILISATIONS";
  const std::vector<std::string> ecrite = LignesRequete(sql, "DB_D_IMMO");
  ASSERT_EQ(ecrite.size(), 1u);
  EXPECT_EQ(LignesRequete("SELECT IM_NUM FROM CB_BIENS_DISTINCTS", "DB_D_REVISION"), std::vector<std::string>{"1606AA"});
  // The contract is read again so that the getters are compared with what was stored; the first
  // asset must still have no number.
  c.Rafraichir();
  EXPECT_EQ(c.NumImmoDeuxiemeBien(), "1606AA");
  EXPECT_EQ(c.NumImmoPremierBien(), "");
  const std::vector<std::string> champs = [&] {
    std::vector<std::string> r;
    std::string l = ecrite[0], morceau;
    // The added separator closes the last column, which would otherwise never be pushed; empty
    // columns are kept, so the positions follow the SELECT.
    for (char ch : l + "|") {
      if (ch == '|') { r.push_back(morceau); morceau.clear(); }
      else morceau += ch;
    }
    return r;
  }();
  ASSERT_EQ(champs.size(), 12u);
  EXPECT_EQ(champs[0], "1606AA");
  EXPECT_EQ(champs[1], "21540000");
  EXPECT_EQ(champs[7], "D");
  EXPECT_EQ(champs[10], "7");
  EXPECT_EQ(champs[11], "1606AA");
  EXPECT_NE(champs[4], champs[5]);  // the plan from the first of June
  EXPECT_EQ(champs[5], champs[6]);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_DATE, IM_ECO_DATE FROM IMMOBILISATIONS");
  EXPECT_EQ(q->Fields()[0]->AsDateTime(), D(20, 6, 2016));
  EXPECT_EQ(q->Fields()[1]->AsDateTime(), D(1, 6, 2016));

  TSaisieImmoCreditBail s = SaisieValide();
  s.Mode = 'L';
  s.Designation = "Presse neuve";
  // The number is already in the register and the input is flagged as new. Label and mode differ
  // from the stored row, so the comparison that follows would reveal a partial write.
  EXPECT_THROW(EnregistrerImmoCreditBail(c, 1, s, true), EGestion);
  EXPECT_EQ(LignesRequete(sql, "DB_D_IMMO"), ecrite);
  // Without the new flag the same number is accepted; a single line read back shows the row was
  // changed and not doubled.
  EnregistrerImmoCreditBail(c, 2, s, false);
  EXPECT_EQ(LignesRequete("SELECT IM_LIB, IM_ECO_MODE FROM IMMOBILISATIONS", "DB_D_IMMO"),
            std::vector<std::string>{"Presse neuve|L"});
  s.Compte = "4";
  try {
    EnregistrerImmoCreditBail(c, 2, s, false);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    // The message is the introduction followed by the list of points, here without the carriage
    // return that ends the list when the check is called directly.
    EXPECT_EQ(e.Message(), "Avant de continuer veuillez vérifier le ou les points suivants : \r\n"
                           " - Le compte de l'immobilisation n'est pas valide.");
  }
}

KEL_INSTANCIER_MAGASINS(ImmoCreditBail);

}  // namespace
}  // namespace kel
