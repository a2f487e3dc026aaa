// The transfer of analytic postings between sections on a real dossier, on the stores of each program: the
// postings of one entry line or of the whole section, the closed exercises' postings left, the revision
// marks of both sections removed, a transfer that fails leaving marks and postings; and the destination's
// completeness by number of levels.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/analytic/TransfertAna.h"
#include "accounting/analytic/tests/AnalytiqueDossierTest.h"

namespace kel {
namespace {

class TransfertAnaDossier : public AnalytiqueDossier {
protected:
  void SetUp() override {
    AnalytiqueDossier::SetUp();
    Parametre("PAR_NIV_ANA", 1);
    for (const auto& [s, lib] : {std::pair{"A", "Agence"}, {"B", "Bureau"}, {"C", "Chantier"}}) Section(s, "", "", lib);
    Compte("601000", "");
    Ligne(1, "601000", 2024, 1, 5, 100, 0);
    Ligne(2, "601000", 2024, 12, 31, 30, 0);
    Split(1, "A", 60, 0);
    Split(1, "B", 40, 0);
    Split(2, "A", 30, 0);
    Sql("INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_N2, HANA_N3, HANA_DEB_PIV, HANA_CRE_PIV) VALUES (7, 'A', "
        "'', '', 5, 0)");
    for (const char* s : {"A", "C"})
      Sql(Format("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_COLL) VALUES ('%s', '', '', 'JD')", s));
  }
  static std::vector<std::string> Postes() {
    return Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_PIV FROM ANALYTIQUE ORDER BY LE_CODE, ANA_N1");
  }
  static std::vector<std::string> Revisions() { return Lignes("SELECT SECR_N1 FROM SECTION_ANA_REV ORDER BY SECR_N1"); }
};

TEST_P(TransfertAnaDossier, LigneDEcritureOuSectionEntiere) {
  // One entry line: its posting on A goes to C, its posting on B and the other line's on A stay.
  EXPECT_EQ(TransfererAnalytique(mtMouvement, 1, {"A", "", ""}, {"C", "", ""}), 1);
  EXPECT_EQ(Postes(), (std::vector<std::string>{"1|B|40", "1|C|60", "2|A|30"}));
  EXPECT_TRUE(Revisions().empty());
  // The whole section: every live posting of A, whatever its date; the closed exercise's stays on A.
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3, SECR_COLL) VALUES ('B', '', '', 'JD')");
  EXPECT_EQ(TransfererAnalytique(mtSection, 0, {"A", "", ""}, {"B", "", ""}), 1);
  EXPECT_EQ(Postes(), (std::vector<std::string>{"1|B|40", "1|C|60", "2|B|30"}));
  EXPECT_EQ(Lignes("SELECT HANA_N1 FROM HISTO_ANALYTIQUE"), std::vector<std::string>{"A"});
  EXPECT_TRUE(Revisions().empty());
  // A code reaches SQL as a literal: an origin made to match everything matches nothing.
  EXPECT_EQ(TransfererAnalytique(mtSection, 0, {"x' OR '1'='1", "", ""}, {"A", "", ""}), 0);
  EXPECT_EQ(Postes(), (std::vector<std::string>{"1|B|40", "1|C|60", "2|B|30"}));
}

TEST_P(TransfertAnaDossier, EchecNeRetireAucuneMarque) {
  // The postings' table gone, the move fails after the marks were removed: both come back.
  Sql("DROP TABLE ANALYTIQUE");
  EXPECT_ANY_THROW(TransfererAnalytique(mtSection, 0, {"A", "", ""}, {"C", "", ""}));
  EXPECT_EQ(Revisions(), (std::vector<std::string>{"A", "C"}));
}

KEL_INSTANCIER_MAGASINS(TransfertAnaDossier);

TEST(TransfertAna, DestinationComplete) {
  const TCodesSectionAna libelles = {"Agence", "Service", "Poste"};
  for (const auto& [niveaux, destination, message, niveau] :
       {std::tuple{1, TCodesSectionAna{"", "", ""}, "La section doit être renseignée.", 0},
        std::tuple{1, TCodesSectionAna{"A", "", ""}, "", 0},
        std::tuple{2, TCodesSectionAna{"A", "", ""}, "La section Service doit être renseignée.", 1},
        std::tuple{2, TCodesSectionAna{"", "X", ""}, "La section Agence doit être renseignée.", 0},
        std::tuple{2, TCodesSectionAna{"A", "X", ""}, "", 0},
        std::tuple{3, TCodesSectionAna{"A", "X", ""}, "La section Poste doit être renseignée.", 2},
        std::tuple{3, TCodesSectionAna{"A", "", "Y"}, "La section Service doit être renseignée.", 1},
        std::tuple{3, TCodesSectionAna{"", "X", "Y"}, "La section Agence doit être renseignée.", 0},
        std::tuple{3, TCodesSectionAna{"A", "X", "Y"}, "", 0}}) {
    int champ = 0;
    EXPECT_EQ(ControlerDestinationTransfertAna(niveaux, destination, libelles, champ), message) << niveaux;
    EXPECT_EQ(champ, niveau) << niveaux << " " << message;
  }
}

}  // namespace
}  // namespace kel
