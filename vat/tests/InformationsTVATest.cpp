// The rate and accounts of a VAT code at a date, the intra-community flag and the usage counters of the
// alternative base accounts, on a real dossier.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "vat/InformationsTVA.h"
#include "vat/common/OutilsTVA.h"

using namespace kel;

namespace {

class InformationsTVA : public TDossierOuvertTest {
protected:
  InformationsTVA() {
    Sql("DELETE FROM TVA");
    // Code N: 19.6 % until 31/12/2013, then 20 % without end.
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_DATE_VALIDITE) "
        "VALUES (\"N\", 19.6, \"445660\", \"445710\", DATESERIAL(2013, 12, 31))");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445661\", \"445711\")");
  }
};

TEST_F(InformationsTVA, Intracommunautaire) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_INTRA_COMM) VALUES (\"FINTRA\", TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_INTRA_COMM) VALUES (\"FLOCAL\", FALSE)");
  EXPECT_TRUE(EstCompteIntraCommunautaire("FINTRA"));
  EXPECT_FALSE(EstCompteIntraCommunautaire("FLOCAL"));
  EXPECT_FALSE(EstCompteIntraCommunautaire("FABSENT"));
}

// The alternative excluding-VAT accounts of FDUPONT: 622 used 3 times, 606 once, 607 never, 611 once but
// ordered last by the user.
class CompteursHT : public InformationsTVA {
protected:
  CompteursHT() {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_HT_AUTO) VALUES (\"FDUPONT\", TRUE)");
    for (const auto& [compte, frequence, ordre] : {std::tuple{"606", 1, 1}, std::tuple{"607", 0, 2},
                                                   std::tuple{"622", 3, 3}, std::tuple{"611", 1, 4}})
      Sql(Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"FDUPONT\", "
                 "\"%s\", %d, %d)",
                 compte, frequence, ordre));
  }
  static std::string Parcours(TGestionCompteurHT& c) {
    std::string r;
    for (c.First(); !c.Eof(); c.AllerAuSuivant()) r += c.AchCptCode() + " ";
    return r;
  }
  static std::vector<std::string> Stockes() {
    return Lignes("SELECT ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = \"FDUPONT\" "
                  "ORDER BY ACH_CPT_CODE");
  }
};

TEST_F(CompteursHT, ParcoursParFrequenceOuDansLOrdreDeLUtilisateur) {
  TGestionCompteurHTJet c;
  EXPECT_FALSE(c.Actif());
  EXPECT_TRUE(c.Eof());
  EXPECT_EQ(c.AchCptCode(), "");
  c.Charger(" FDUPONT ");
  ASSERT_TRUE(c.Actif());
  EXPECT_EQ(c.CptCode(), "FDUPONT");
  EXPECT_TRUE(c.CptHtAuto());
  EXPECT_EQ(Parcours(c), "622 606 611 ");  // most used first, the unused one skipped
  Sql("UPDATE COMPTE SET CPT_HT_AUTO = FALSE WHERE CPT_CODE = \"FDUPONT\"");
  c.Charger("FDUPONT");
  EXPECT_FALSE(c.CptHtAuto());
  EXPECT_EQ(Parcours(c), "606 607 622 611 ");
  // A first row never used is still offered first, then the walk skips the unused.
  Sql("UPDATE AUTRE_COMPTE_HT SET ACH_FREQUENCE = 0");
  Sql("UPDATE COMPTE SET CPT_HT_AUTO = TRUE WHERE CPT_CODE = \"FDUPONT\"");
  c.Charger("FDUPONT");
  EXPECT_EQ(Parcours(c), "606 ");
  c.Raz();
  EXPECT_FALSE(c.Actif());
  // An account with no list, or missing from the chart.
  c.Charger("FAUTRE");
  EXPECT_TRUE(c.Actif());
  EXPECT_FALSE(c.CptHtAuto());
  EXPECT_TRUE(c.Eof());
}

TEST_F(CompteursHT, SeulsLesCompteursChangesSontEcrits) {
  TGestionCompteurHTJet c;
  c.Charger("FDUPONT");
  c.Incrementer("606");
  c.Incrementer("606");
  c.Decrementer("606");  // +1
  c.Incrementer("622");
  c.Decrementer("622");  // 0: not written
  c.Decrementer("611");
  c.Decrementer("611");  // -2: a frequency never goes below 0
  c.Incrementer(" 628 ");
  c.Incrementer("628");  // new, 2 uses
  c.Decrementer("635");  // unknown, a use less: nothing
  c.First();
  c.AllerAuSuivant();
  EXPECT_EQ(c.AchCptCode(), "606");
  c.Enregistrer();
  EXPECT_EQ(Stockes(), (std::vector<std::string>{"606|2|1", "607|0|2", "611|0|4", "622|3|3", "628|2|999999"}));
  EXPECT_EQ(c.AchCptCode(), "606");  // the walk stays on its account
  // The counters are in the frequencies now: a second write adds nothing.
  c.Enregistrer();
  EXPECT_EQ(Stockes(), (std::vector<std::string>{"606|2|1", "607|0|2", "611|0|4", "622|3|3", "628|2|999999"}));

  // Counted at the end of the walk, the walk stays at its end.
  for (c.First(); !c.Eof(); c.AllerAuSuivant()) {
  }
  c.Incrementer("607");
  EXPECT_TRUE(c.Eof());
  c.Enregistrer();
  EXPECT_EQ(Lignes("SELECT ACH_FREQUENCE FROM AUTRE_COMPTE_HT WHERE ACH_CPT_CODE = \"607\""),
            std::vector<std::string>{"1"});
}

TEST_F(CompteursHT, EchecDEcritureSignaleEtRendu) {
  TGestionCompteurHTJet c;
  c.Charger("FDUPONT");
  c.Incrementer("606");
  Sql("DROP TABLE AUTRE_COMPTE_HT");
  EXPECT_ANY_THROW(c.Enregistrer());
}

}  // namespace
