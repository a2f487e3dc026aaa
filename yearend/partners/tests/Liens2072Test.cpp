// The partner card's links with the 2072 values on a real dossier: the occurrence of a natural person (birth
// date, usufruct holder skipped, blanks around the texts) and of a legal person (first nine SIRET digits, SIRET
// cells only), the professional addresses recovered for the empty groups only, and the pages of a partner.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/partners/Liens2072.h"

namespace kel {
namespace {

// Page names are computed from plain arguments, so this test needs no dossier. The others write
// EXTRA_COMPTABLE cells whose codes carry a three-digit occurrence index. A search returns that
// index from a person's identity, and the address recovery uses the index found from the SIRET to
// read the cells of another group. The last test goes the opposite way, from a temporary table in
// DB_TEMP back to the dossier's cells.
TEST(Liens2072, PagesDUnAssocie) {
  using V = std::vector<std::string>;
  // The third argument is written on at least two digits: 3 gives A03 and 120 gives A120.
  EXPECT_EQ(PagesAssocie2072(false, false, 3, 4), (V{"C2072SCA2_A03_P1"}));
  EXPECT_EQ(PagesAssocie2072(false, false, 3, 5), (V{"C2072SCA2_A03_P1", "C2072SCA2_A03_P2"}));
  EXPECT_EQ(PagesAssocie2072(false, false, 3, 24), (V{"C2072SCA2_A03_P1", "C2072SCA2_A03_P2"}));
  // The first page takes 4 and each further page 20, so 24 still fits on two pages and 25 opens
  // P21. For 45, 4 + 20 + 20 = 44 leaves one over, hence the four pages expected below.
  EXPECT_EQ(PagesAssocie2072(false, false, 3, 25), (V{"C2072SCA2_A03_P1", "C2072SCA2_A03_P2", "C2072SCA2_A03_P21"}));
  EXPECT_EQ(PagesAssocie2072(false, false, 12, 45).size(), 4u);
  EXPECT_EQ(PagesAssocie2072(true, true, 7, 5), (V{"C2072SCA2_A07_P1", "C2072SCA2_A07_P2", "C2072C4"}));
  // With the first flag alone the result is a single page, even for 45.
  EXPECT_EQ(PagesAssocie2072(true, false, 7, 45), (V{"C2072CA8_A07_P1"}));
  // A count of 0 still gives the first page.
  EXPECT_EQ(PagesAssocie2072(false, false, 120, 0), (V{"C2072SCA2_A120_P1"}));
}

class Liens2072Dossier : public TDossierOuvertMagasinTest {
protected:
  static void Cellule(const std::string& Code, const std::string& Lib, double V0 = 0) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (" +
                                           KELValSQLJet::Instance().Texte(Code) + ", 0, " +
                                           KELValSQLJet::Instance().Texte(Lib) + ", " + KELValSQLJet::Instance().Reel(V0) + ")");
  }
  // Writes one occurrence: index 2 gives cells starting with "72CA21°002". The birth date goes
  // into the number column with an empty text, and the USU cell exists only for a usufruct holder.
  static void Personne(int N, const char* Nom, const char* Prenom, TDateTime Naissance, bool Usufruit = false) {
    const std::string r = Format("72CA21°%.3d", N);
    Cellule(r + "NOM", Nom);
    Cellule(r + "PRE", Prenom);
    Cellule(r + "NAI", "", Naissance);
    if (Usufruit) Cellule(r + "USU", "X");
  }
};

TEST_P(Liens2072Dossier, OccurrenceDUnePersonne) {
  if (!Ouvert()) GTEST_SKIP();
  const TDateTime n1970 = EncodeDate(1970, 5, 4), n1980 = EncodeDate(1980, 1, 2);
  Personne(1, "Martin", "Anne", n1970, true);  // holds a usufruct: never a partner's
  // Index 2 differs from index 1 only by the blanks around its texts and the missing usufruct. The
  // search must pass over the first and trim the second to return 2.
  Personne(2, " Martin ", "Anne ", n1970);
  Personne(3, "Martin", "Anne", n1980);
  Personne(4, "Durand", "Julie", n1980);
  Cellule("72CA21°005SIRET", "123456789");
  Cellule("72CA21°006NOM", "987654321");
  EXPECT_EQ(ChercherPersonnePhysique("Martin", "Anne", n1970), 2);
  EXPECT_EQ(ChercherPersonnePhysique("Martin", "Anne", n1980), 3);
  // Name, first name and date must all agree: a known name with another date is not a match.
  EXPECT_EQ(ChercherPersonnePhysique("Martin", "Anne", EncodeDate(1990, 1, 1)), -1);
  EXPECT_EQ(ChercherPersonnePhysique("Martin", "Paul", n1970), -1);
  EXPECT_EQ(ChercherPersonnePhysique("Durand", "Julie", n1980), 4);
  // The comparison of names is case-sensitive.
  EXPECT_EQ(ChercherPersonnePhysique("martin", "Anne", n1970), -1);

  // The leading blank is dropped and the number cut to "123456789", which is what the cell at
  // index 5 holds.
  EXPECT_EQ(ChercherPersonneMorale(" 12345678900011"), 5);
  EXPECT_EQ(ChercherPersonneMorale("98765432100011"), -1);  // found only in a name cell
  EXPECT_EQ(ChercherPersonneMorale(""), -1);
  // A text holding both kinds of quote must end as "not found", not as an SQL error.
  EXPECT_EQ(ChercherPersonneMorale("12'\"45"), -1);

  EXPECT_EQ(NbLignesAnnexe1(), 0);
  // The figure is read from the number column as it stands; without the cell the result is 0.
  Cellule("72CA1NBPAGE", "", 25);
  EXPECT_EQ(NbLignesAnnexe1(), 25);
}

TEST_P(Liens2072Dossier, AdressesProfessionnelles) {
  if (!Ouvert()) GTEST_SKIP();
  // The cells hold country labels while the partner's fields take codes: "PAYS DE TEST" comes back
  // as "ZZ". "Pays inconnu" has no code, so its field is still returned, but empty.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('ZZ', 'PAYS DE TEST')");
  Cellule("72CA21°005SIRET", "123456789");
  const std::pair<const char*, const char*> cellules[] = {
      {"COMPNOM", "Cabinet Expert"}, {"COMPVOI", "1 rue A"}, {"COMPCP", "75001"}, {"COMPVIL", "Paris"}, {"COMPPAY", "PAYS DE TEST"},
      {"GERNOM", "M. Gérant"},      {"ADMNOM", "Mme Admin"}, {"ADMPAY", "Pays inconnu"}};
  // The index 005 is the one where the SIRET cell was written, which ties these addresses to the
  // partner.
  for (const auto& [cellule, valeur] : cellules) Cellule(std::string("72CA81°005") + cellule, valeur);

  using V = std::vector<std::pair<std::string, std::string>>;
  // The manager is filled already: only the accountant and the administrator are recovered.
  EXPECT_EQ(RecupComptableGerantAdmin(true, false, "12345678900011", {"", "Déjà", ""}),
            (V{{"ASS_NOM_COMP", "Cabinet Expert"}, {"ASS_ADR_COMP", "1 rue A"}, {"ASS_CP_COMP", "75001"},
               {"ASS_VILLE_COMP", "Paris"}, {"ASS_PAYS_COMP", "ZZ"}, {"ASS_NOM_ADMIN", "Mme Admin"}, {"ASS_PAYS_ADMIN", ""}}));
  // Each of these four calls breaks one condition: the three groups are already filled, the second
  // flag is set, the first flag is clear, or the SIRET matches no occurrence. One is enough for
  // nothing to be recovered.
  EXPECT_TRUE(RecupComptableGerantAdmin(true, false, "12345678900011", {"a", "b", "c"}).empty());
  EXPECT_TRUE(RecupComptableGerantAdmin(true, true, "12345678900011", {}).empty());
  EXPECT_TRUE(RecupComptableGerantAdmin(false, false, "12345678900011", {}).empty());
  EXPECT_TRUE(RecupComptableGerantAdmin(true, false, "99999999900011", {}).empty());
}

// A previewed page's modified fields written back: an existing value updated, a missing one made, a key whose row
// carries no value skipped; a key not computed stops the run with the earlier keys kept.
TEST_P(Liens2072Dossier, ChampsModifiesDUnePageAppercue) {
  if (!Ouvert()) GTEST_SKIP();
  // Removes any table left by an earlier run, since the creation that follows needs the name free.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP");
  KELBdd::ExecuterSQL(KELBdd::ObtenirBase("DB_TEMP"), "CREATE TABLE TMP_REGROUP (REG_CODE VARCHAR(50), EXTRA_COMPTABLE VARCHAR(50), TEXTE VARCHAR(255), N FLOAT)");
  KELBdd::ExecuterSQL(KELBdd::ObtenirBase("DB_TEMP"), "INSERT INTO TMP_REGROUP (REG_CODE, EXTRA_COMPTABLE, TEXTE, N) VALUES ('R1', '72CA21°001NOM', 'Durand', 0)");
  // R2 has a number and no text, and its cell does not exist yet, so a row must be created with
  // 12.5.
  KELBdd::ExecuterSQL(KELBdd::ObtenirBase("DB_TEMP"), "INSERT INTO TMP_REGROUP (REG_CODE, EXTRA_COMPTABLE, TEXTE, N) VALUES ('R2', '72CA21°001NBP', '', 12.5)");
  // R3 names no EXTRA_COMPTABLE cell, so its text and number have nowhere to go and no third row
  // appears.
  KELBdd::ExecuterSQL(KELBdd::ObtenirBase("DB_TEMP"), "INSERT INTO TMP_REGROUP (REG_CODE, EXTRA_COMPTABLE, TEXTE, N) VALUES ('R3', '', 'calculé', 3)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('72CA21°001NOM', 0, 'Dupont', 0)");
  EnregistrerChampsModifies2072({"R1", "R2", "R3"});
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE"),
            (std::vector<std::string>{"72CA21°001NBP||12,5", "72CA21°001NOM|Durand|0"}));
  KELBdd::ExecuterSQL(KELBdd::ObtenirBase("DB_TEMP"), "UPDATE TMP_REGROUP SET TEXTE = 'Martin' WHERE REG_CODE = 'R1'");
  try {
    // Keys are handled in the order given. R1 is already written when R9 stops the run, and the
    // final query shows "Martin" kept, so nothing is rolled back.
    EnregistrerChampsModifies2072({"R1", "R9", "R2"});
    // ADD_FAILURE records the failure without leaving the test, so the temporary table is still
    // dropped at the end.
    ADD_FAILURE() << "un regroupement non calculé passe";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Regroupement \"R9\" non calculé !");
  }
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA21°001NOM'"), (std::vector<std::string>{"Martin"}));
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP");
}

KEL_INSTANCIER_MAGASINS(Liens2072Dossier);

}  // namespace
}  // namespace kel
