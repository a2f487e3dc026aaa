// The third-party checks on each store (the Jet files and the SQLite engine, and the MariaDB server of the
// test run in the program on the server), whose grouped queries take each engine's form:
// the four uniqueness lists, the placeholder SIRENs, the list shown only with lines; and the side check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/ControleTiers.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "ui/AffichageListeErreurs.h"

namespace kel {
namespace {

class ControleTiers : public TDossierOuvertMagasinTest {
protected:
  ~ControleTiers() override { DefinirAffichageListeErreurs(nullptr); }
  static void Tiers(const std::string& Compte, const std::string& Siren, const std::string& Nic, const std::string& Cee,
                    const std::string& Rs, const std::string& Prenom) {
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO TIERS (CPT_CODE, TIER_SIREN, TIER_NIC, TIER_CEE, TIER_RS, TIER_PRENOM) "
                               "VALUES (\"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\")",
                               Compte, Siren, Nic, Cee, Rs, Prenom));
  }
};

TEST_P(ControleTiers, QuatreCriteresDeDoublons) {
  Tiers("C001", "123456789", "00012", "", "ALPHA", "");
  Tiers("C002", "123456789", "00012", "", "ALPHA SA", "");
  Tiers("C003", "999999999", "00001", "DE123", "BETA GMBH", "");
  Tiers("C004", "999999999", "00001", "DE123", "BETA AG", "");
  Tiers("C005", "999999999", "00002", "FR", "GAMMA", "");
  Tiers("C006", "999999999", "00003", "FR", "DELTA", "");
  Tiers("F001", "", "", "", "DUPONT", "");
  Tiers("F002", "", "", "", "DUPONT", "");
  Tiers("F003", "", "", "", "DUPONT", "Jean");
  Tiers("F004", "", "", "", "DUPONT", "Jean");
  Tiers("F005", "", "", "", "MARTIN", "Paul");
  EXPECT_EQ(ListerTiersNonUniques().Lignes(),
            (TStringList{"", "Liste des Tiers avec un numéro de siret en doublon :",
                         "   - Tiers C001 avec le SIRET 12345678900012", "   - Tiers C002 avec le SIRET 12345678900012",
                         "", "Liste des Tiers avec un numéro de CEE Intracommunautaire en doublon :",
                         "   - Tiers C003 avec le numéro de CEE Intracommunautaire DE123",
                         "   - Tiers C004 avec le numéro de CEE Intracommunautaire DE123",
                         "", "Liste des Tiers morale avec une raison sociale en doublon :",
                         "   - Tiers F001 avec la raison sociale DUPONT", "   - Tiers F002 avec la raison sociale DUPONT",
                         "", "Liste des Tiers physique avec un nom et prénom en doublon :",
                         "   - Tiers F003 avec le nom et prenom DUPONT Jean",
                         "   - Tiers F004 avec le nom et prenom DUPONT Jean"}));
}

// The lines of a duplicated value are taken among the third parties its criterion counts: a person or a
// company with a SIRET under the same name, a French company under the same VAT number, read first, are not
// listed in place of the duplicates.
TEST_P(ControleTiers, LignesPrisesParmiLesTiersDuCritere) {
  Tiers("A001", "", "", "", "DUPONT", "Jean");
  Tiers("A002", "123456789", "00012", "DE123", "DUPONT", "");
  Tiers("F001", "", "", "", "DUPONT", "");
  Tiers("F002", "", "", "", "DUPONT", "");
  Tiers("F003", "999999999", "00001", "DE123", "BETA GMBH", "");
  Tiers("F004", "999999999", "00002", "DE123", "BETA AG", "");
  EXPECT_EQ(ListerTiersNonUniques().Lignes(),
            (TStringList{"", "Liste des Tiers avec un numéro de CEE Intracommunautaire en doublon :",
                         "   - Tiers F003 avec le numéro de CEE Intracommunautaire DE123",
                         "   - Tiers F004 avec le numéro de CEE Intracommunautaire DE123",
                         "", "Liste des Tiers morale avec une raison sociale en doublon :",
                         "   - Tiers F001 avec la raison sociale DUPONT", "   - Tiers F002 avec la raison sociale DUPONT"}));
}

// A SIREN or NIC left null counts as empty, as an empty text does: the third party is still checked with or
// without its SIRET.
TEST_P(ControleTiers, SirenOuNicNulsCommeVides) {
  for (const char* valeurs : {"\"C001\", \"123456789\", NULL, \"ALPHA\", NULL", "\"C002\", \"123456789\", \"\", \"ALPHA SA\", NULL",
                              "\"F001\", NULL, NULL, \"DUPONT\", NULL", "\"F002\", \"\", NULL, \"DUPONT\", \"\"",
                              "\"F003\", NULL, \"\", \"MARTIN\", \"Paul\"", "\"F004\", NULL, NULL, \"MARTIN\", \"Paul\""})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO TIERS (CPT_CODE, TIER_SIREN, TIER_NIC, TIER_RS, TIER_PRENOM) "
                                                   "VALUES (") + valeurs + ")");
  EXPECT_EQ(ListerTiersNonUniques().Lignes(),
            (TStringList{"", "Liste des Tiers avec un numéro de siret en doublon :",
                         "   - Tiers C001 avec le SIRET 123456789", "   - Tiers C002 avec le SIRET 123456789",
                         "", "Liste des Tiers morale avec une raison sociale en doublon :",
                         "   - Tiers F001 avec la raison sociale DUPONT", "   - Tiers F002 avec la raison sociale DUPONT",
                         "", "Liste des Tiers physique avec un nom et prénom en doublon :",
                         "   - Tiers F003 avec le nom et prenom MARTIN Paul",
                         "   - Tiers F004 avec le nom et prenom MARTIN Paul"}));
}

TEST_P(ControleTiers, ListeMontreeSeulementAvecDesLignes) {
  std::vector<TStringList> montrees;
  DefinirAffichageListeErreurs([&](const std::string& Titre, const TListeErreurs& Liste) {
    EXPECT_EQ(Titre, "Liste des Tiers qui ne sont pas uniques");
    montrees.push_back(Liste.Lignes());
  });
  Tiers("C001", "999999999", "00001", "", "A", "");
  Tiers("C002", "888888888", "00001", "", "B", "");
  ControlerTiersUniques();
  EXPECT_TRUE(montrees.empty());
  // Two placeholder SIRENs alike: the SIRET heading comes, no third party under it.
  Tiers("C003", "999999999", "00001", "", "C", "");
  ControlerTiersUniques();
  EXPECT_EQ(montrees, (std::vector<TStringList>{{"", "Liste des Tiers avec un numéro de siret en doublon :"}}));
}

KEL_INSTANCIER_MAGASINS(ControleTiers);

TEST(SensCompteTiers, TableDesCas) {
  // A line's credit, then its debit, as the callers give them.
  struct TCas {
    const char* Compte;
    int Nature;
    int Credit;
    int Debit;
    bool Attendu;
  };
  const std::vector<TCas> cas = {
      {"F001", 1, 0, 100, true},  {"F001", 1, 100, 0, false}, {"C001", 2, 100, 0, true},  {"C001", 2, 0, 100, false},
      {"401000", 3, 100, 0, true}, {"401000", 1, 100, 0, false}, {"401000", 1, 0, 100, false},
      {"411000", 3, 0, 100, true}, {"411000", 3, 100, 0, false}, {"F001", 3, 100, 0, true},
      {"C001", 3, 0, 100, true},  {"C001", 1, 0, 100, false}, {"601000", 3, 100, 0, false}, {"F001", 2, 0, 100, false},
  };
  for (const TCas& c : cas) {
    EXPECT_EQ(ControlerSensCompteTiers(c.Compte, c.Nature, Currency::DepuisEntier(c.Credit), Currency::DepuisEntier(c.Debit)),
              c.Attendu)
        << c.Compte << " " << c.Nature << " " << c.Credit << " " << c.Debit;
  }
}

}  // namespace
}  // namespace kel
