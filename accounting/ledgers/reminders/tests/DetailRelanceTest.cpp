// The detail of a customer's reminder: the amount of the ticked lines as lines are unticked and ticked again,
// the work table written at each tick, and the note flags of an entry or of a line once its note was edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/reminders/DetailRelance.h"
#include "accounting/ledgers/reminders/Relances.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"

using namespace kel;

namespace {

class DetailRelance : public TRelanceTest {
protected:
  void SetUp() override {
    TRelanceTest::SetUp();
    if (!Ouvert()) return;
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VP\", \"VP\", 2, \"P\")");
    Client("CDUPONT", "Dupont");
    Client("CMARTIN", "Martin");
    Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0, "P1"}, {"CMARTIN", 10, 40, 0, "P1"}});
    Ecriture(2, "VP", 2024, 4, {{"CDUPONT", 10, 20, 0, "P2"}, {"CDUPONT", 10, 0.5, 0, "P2"}});
    Ecriture(3, "BQ", 2024, 5, {{"CDUPONT", 10, 0, 30, "P3"}});
    TSelectionRelance sel;
    sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
    sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
    sel.VerificationComptes();
  }
  static Currency M(double v) { return Currency::DepuisDouble(v); }
  static std::vector<bool> Coches(const TDetailRelance& D) {
    std::vector<bool> c;
    for (const TLigneDetailRelance& l : D.Lignes()) c.push_back(l.Selection);
    return c;
  }
};

KEL_INSTANCIER_MAGASINS(DetailRelance);

TEST_P(DetailRelance, CocherEtToutSelectionner) {
  TDetailRelance d;
  d.Charger(" CDUPONT");
  ASSERT_EQ(d.Lignes().size(), 4u);
  EXPECT_EQ(d.Montant(), M(90.5));
  // In date order, the credit last.
  EXPECT_EQ(d.Lignes().back().Credit, M(30));
  // Unticked one by one down to nothing: each tick is written, the balance of the whole account stays.
  for (const TLigneDetailRelance& l : std::vector<TLigneDetailRelance>(d.Lignes())) d.Cocher(l.Numero, false);
  EXPECT_EQ(d.Montant(), Currency());
  EXPECT_EQ(TRelances::TrouverSoldeReLance("CDUPONT"), Currency());
  const std::vector<TCompteDetailRelance> comptes = TDetailRelance::Comptes();
  ASSERT_EQ(comptes.size(), 2u);
  EXPECT_EQ(comptes[0].Compte, "CDUPONT");
  EXPECT_EQ(comptes[0].Solde, M(90.5));
  EXPECT_EQ(comptes[1].Solde, M(40));
  // A line ticked twice counts once; an unknown number changes nothing.
  const int premiere = d.Lignes().front().Numero;
  d.Cocher(premiere, true);
  d.Cocher(premiere, true);
  d.Cocher(-1, true);
  EXPECT_EQ(d.Montant(), M(100));
  EXPECT_EQ(TRelances::TrouverSoldeReLance("CDUPONT"), M(100));
  // A reload reads the same as the ticks left it.
  TDetailRelance relu;
  relu.Charger("CDUPONT");
  EXPECT_EQ(Coches(relu), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(relu.Montant(), M(100));

  d.SelectionnerTout(true);
  EXPECT_EQ(Coches(d), (std::vector<bool>(4, true)));
  EXPECT_EQ(d.Montant(), M(90.5));
  d.SelectionnerTout(false);
  EXPECT_EQ(Coches(d), (std::vector<bool>(4, false)));
  EXPECT_EQ(d.Montant(), Currency());
  // The other account is left as it was.
  EXPECT_EQ(TRelances::TrouverSoldeReLance("CMARTIN"), M(40));
}

TEST_P(DetailRelance, NotesDeLEcritureOuDeLaLigne) {
  // Entry 2 is in a journal of type "P": its note is the entry's and flags both its rows.
  const TCibleNoteRelance p = TDetailRelance::CibleNote(21);
  EXPECT_TRUE(p.Trouvee);
  EXPECT_TRUE(p.Ecriture);
  EXPECT_EQ(p.Code, 2);
  const TCibleNoteRelance o = TDetailRelance::CibleNote(11);
  EXPECT_FALSE(o.Ecriture);
  EXPECT_EQ(o.Code, 11);
  EXPECT_FALSE(TDetailRelance::CibleNote(999).Trouvee);

  auto notes = [] {
    TDetailRelance d;
    d.Charger("CDUPONT");
    std::vector<bool> n;
    for (const TLigneDetailRelance& l : d.Lignes()) n.push_back(l.Note);
    return n;
  };
  EXPECT_EQ(notes(), (std::vector<bool>(4, false)));
  Sql("UPDATE ECRITURE SET ECR_NOTE = 'Appel du client' WHERE ECR_CODE = 2");
  TDetailRelance::RafraichirNote(21);
  EXPECT_EQ(notes(), (std::vector<bool>{false, true, true, false}));
  Sql("UPDATE LIGNE_ECRITURE SET LE_NOTE = 'Litige' WHERE LE_CODE = 11");
  TDetailRelance::RafraichirNote(11);
  EXPECT_EQ(notes(), (std::vector<bool>{true, true, true, false}));
  // A note emptied clears its flag.
  Sql("UPDATE ECRITURE SET ECR_NOTE = '' WHERE ECR_CODE = 2");
  TDetailRelance::RafraichirNote(22);
  EXPECT_EQ(notes(), (std::vector<bool>{true, false, false, false}));
}

}  // namespace
