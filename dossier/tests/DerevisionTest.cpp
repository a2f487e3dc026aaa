// The revision marks a movement takes away, recorded for the next balance rebuild, on a real dossier
// (exercise 2024): the marks of N and of N+1 by the movement's date and the revision date, the interim
// situation, the result accounts when a charge or a product moves, and what stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/MajBalance.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/ValeursTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

using namespace kel;

namespace {

using valeurs_test::C;

class Derevision : public TDossierOuvertTest {
protected:
  Derevision() {
    // Marked by the reviewer, by the supervisor, for N+1 only; and an account without marks.
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_REV, BAL_REV_NP1) VALUES ('706000', 'O', 'N')");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_REV, BAL_REV_NP1, COL_CODE_SUP) VALUES ('512000', 'N', 'N', 'SUP')");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_REV, BAL_REV_NP1) VALUES ('120000', 'N', 'O')");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_REV, BAL_REV_NP1) VALUES ('607000', 'N', 'N')");
  }
  static void DateRevision(TDateTime Date) {
    Sql("UPDATE PARAMETRE_COMPTA SET PAR_REV_DATE = " +
        (Date == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(Date)));
    Rafraichir(Compta().TablePARAMETRE());
  }
  static std::vector<std::string> Derevises() {
    return Lignes("SELECT CPT_CODE, CD_N, CD_NP1 FROM COMPTE_DEREVISE ORDER BY CPT_CODE");
  }
};

TEST_F(Derevision, LesVisasRetiresSelonLaDateDuMouvement) {
  struct TCas {
    const char* Nom;
    TDateTime Revision;
    const char* Compte;
    Currency Debit, Credit;
    TDateTime Date;
    bool IgnorerNp1;
    std::vector<std::string> Attendu;
  };
  const TDateTime mars24 = EncodeDate(2024, 3, 15), septembre24 = EncodeDate(2024, 9, 15);
  const TDateTime mars25 = EncodeDate(2025, 3, 15), revisionN1 = EncodeDate(2025, 6, 30);
  const TCas cas[] = {
      {"sans montant", 0, "706000", C(0), C(0), mars24, false, {}},
      {"dans N", 0, "706000", C(10), C(0), mars24, false, {"706000|True|False"}},
      {"après N sans révision au-delà", 0, "706000", C(0), C(10), mars25, false, {}},
      {"compte sans visa", 0, "607000", C(10), C(0), mars24, false, {}},
      {"bilan, révision au-delà de N", revisionN1, "512000", C(10), C(0), mars24, false, {"512000|True|True"}},
      {"bilan, N+1 ignoré", revisionN1, "512000", C(10), C(0), mars24, true, {"512000|True|False"}},
      {"produit dans N, révision au-delà de N", revisionN1, "706000", C(0), C(10), mars24, false,
       {"120000|True|True", "706000|True|False"}},
      {"produit dans N+1 avant la révision", revisionN1, "706000", C(0), C(10), mars25, false, {"706000|False|True"}},
      {"charge sans visa, révision au-delà de N", revisionN1, "607000", C(10), C(0), mars24, false,
       {"120000|True|True"}},
      {"charge, N+1 ignoré", revisionN1, "607000", C(10), C(0), mars24, true, {}},
      {"situation intermédiaire, avant la révision", EncodeDate(2024, 6, 30), "706000", C(10), C(0), mars24, false,
       {"706000|True|False"}},
      {"situation intermédiaire, après la révision", EncodeDate(2024, 6, 30), "706000", C(10), C(0), septembre24,
       false, {}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM COMPTE_DEREVISE");
    DateRevision(c.Revision);
    Compta().GererDerevision(c.Compte, c.Debit, c.Credit, c.Date, c.IgnorerNp1);
    EXPECT_EQ(Derevises(), c.Attendu);
  }
  // The balance itself is left to the rebuild.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, BAL_REV, BAL_REV_NP1, COL_CODE_SUP FROM BALANCE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"120000|N|O|", "512000|N|N|SUP", "607000|N|N|", "706000|O|N|"}));
}

// The movements of a group of entries given at once record what each one given in turn records.
TEST_F(Derevision, DesMouvementsDonnesEnsembleCommeUnAUn) {
  DateRevision(EncodeDate(2025, 6, 30));
  struct TMvt {
    const char* Compte;
    Currency Debit, Credit;
    TDateTime Date;
    bool IgnorerNp1;
  };
  const TMvt mvts[] = {{"706000", C(0), C(10), EncodeDate(2025, 3, 15), false},
                       {"512000", C(10), C(0), EncodeDate(2024, 3, 15), true},
                       {"607000", C(10), C(0), EncodeDate(2024, 4, 1), false},
                       {"706000", C(0), C(0), EncodeDate(2024, 3, 15), false},
                       {"512000", C(0), C(4), EncodeDate(2025, 1, 15), false}};
  std::vector<TMouvementBalance> mouvements;
  for (const TMvt& m : mvts) {
    Compta().GererDerevision(m.Compte, m.Debit, m.Credit, m.Date, m.IgnorerNp1);
    mouvements.emplace_back(m.Compte, m.Debit, m.Credit, m.Date, m.IgnorerNp1);
  }
  const std::vector<std::string> unAUn = Derevises();
  EXPECT_EQ(unAUn, (std::vector<std::string>{"120000|True|True", "512000|True|True", "706000|False|True"}));
  Sql("DELETE FROM COMPTE_DEREVISE");
  Compta().GererDerevisionMouvements(mouvements);
  EXPECT_EQ(Derevises(), unAUn);
}

// Inside a group of entries the marks read once at its start record what the movements given out of a group
// record, a row already there included; once the group forgets what it read (an entry undone with its rows),
// the next movement records its row again.
TEST_F(Derevision, DansUnGroupeDEcrituresCommeHorsGroupe) {
  DateRevision(EncodeDate(2025, 6, 30));
  const auto mouvements = [] {
    Compta().GererDerevision("706000", C(0), C(10), EncodeDate(2025, 3, 15), false);
    Compta().GererDerevision("512000", C(10), C(0), EncodeDate(2024, 3, 15), true);
    Compta().GererDerevision("607000", C(10), C(0), EncodeDate(2024, 4, 1), false);
    Compta().GererDerevision("512000", C(0), C(4), EncodeDate(2025, 1, 15), false);
  };
  const auto avant = [] {
    Sql("DELETE FROM COMPTE_DEREVISE");
    Sql("INSERT INTO COMPTE_DEREVISE (CPT_CODE, CD_N, CD_NP1) VALUES ('706000', TRUE, FALSE)");
  };
  avant();
  mouvements();
  const std::vector<std::string> horsGroupe = Derevises();
  EXPECT_EQ(horsGroupe, (std::vector<std::string>{"120000|True|True", "512000|True|True", "706000|True|True"}));

  avant();
  Compta().DebuterGroupeRevision();
  struct TFin {
    ~TFin() { Compta().TerminerGroupeRevision(); }
  } fin;
  mouvements();
  EXPECT_EQ(Derevises(), horsGroupe);
  Sql("DELETE FROM COMPTE_DEREVISE");
  Compta().OublierGroupeRevision();
  Compta().GererDerevision("706000", C(0), C(10), EncodeDate(2025, 3, 15), false);
  EXPECT_EQ(Derevises(), (std::vector<std::string>{"706000|False|True"}));
}

TEST_F(Derevision, UnDrapeauPoseLeReste) {
  DateRevision(EncodeDate(2025, 6, 30));
  Compta().GererDerevision("706000", C(10), C(0), EncodeDate(2025, 3, 15), false);
  Compta().GererDerevision("706000", C(10), C(0), EncodeDate(2024, 3, 15), true);
  Compta().GererDerevision("706000", C(10), C(0), EncodeDate(2025, 3, 15), true);
  EXPECT_EQ(Derevises(), (std::vector<std::string>{"706000|True|True"}));
}

}  // namespace
