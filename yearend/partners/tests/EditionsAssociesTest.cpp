// The rows of the partner and building prints on a real dossier of each store: the distribution of shares between
// bare owners and usufructuaries (both prints, one fixture), the partner list's variants and address lines, the
// building lists, and the partners statement's amounts, gaps and wording.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "structures/U_BaseLivree.h"
#include "yearend/partners/EditionAsEtatAssocies.h"
#include "yearend/partners/EditionAssocieListe.h"
#include "yearend/partners/EditionAssocieParts.h"
#include "yearend/partners/EditionAssocieUsufruitiersPart.h"
#include "yearend/partners/EditionImmeubleListe.h"
#include "yearend/partners/FeuillePresenceAG.h"
#include "yearend/partners/Liens2072.h"
#include "yearend/partners/PagesApercu2072.h"

namespace kel {
namespace {

// Compares the rows behind the partner and building prints with expected values. The plain tests
// call functions that need no dossier: ratios, address lines, wording, page names. The
// parameterised ones open a dossier, insert people, buildings or cells by SQL, then call the
// function that builds the print's rows; labels come from the DB_C_PLAQVR base connected in SetUp
// and from DB_C_COMMUN. Both share prints start from the same Repartition rows, so their different
// treatment of the same people can be compared. Rows accumulate inside a test, which makes the
// order of its statements part of the scenario. E builds the whole amounts expected.
Currency E(int64_t N) { return Currency::DepuisEntier(N); }

TEST(EditionsAssocies, ValeurNominaleEtPourcentage) {
  EXPECT_EQ(ValeurNominalePart(E(1500), E(100)), E(15));
  // 1000 / 3 is kept as 333.3333: the raw value counts ten-thousandths, so 3333333.
  EXPECT_EQ(ValeurNominalePart(E(1000), E(3)), Currency::DepuisBrut(3333333));
  // No shares gives zero instead of a division by zero; the percentage below follows the same
  // rule.
  EXPECT_EQ(ValeurNominalePart(E(1000), Currency()), Currency());
  // 1 of 3 is 33.3333 %, raw 333333.
  EXPECT_EQ(PourcentagePartsTotal(E(1), E(3)), Currency::DepuisBrut(333333));
  EXPECT_EQ(PourcentagePartsTotal(E(10), Currency()), Currency());
}

// The filled parts are trimmed and packed upwards, in the order complement, street, town. Without
// a town the address is printed when both the complement and the street are there; one of them
// alone gives three empty lines. A town made of a space counts as missing.
TEST(EditionsAssocies, LignesAdresseDeLEtat) {
  const struct {
    const char *Cplt, *Voie, *Ville;
    std::array<std::string, 3> Lignes;
  } cas[] = {
      {"", "", "75001 Paris", {"75001 Paris", "", ""}},
      {"", "3 rue A", "75001 Paris", {"3 rue A", "75001 Paris", ""}},
      {" Bât B ", "", "75001 Paris", {"Bât B", "75001 Paris", ""}},
      {"Bât B", "3 rue A", "75001 Paris", {"Bât B", "3 rue A", "75001 Paris"}},
      {"Bât B", "3 rue A", "", {"Bât B", "3 rue A", ""}},
      {"Bât B", "", "", {"", "", ""}},
      {"", "3 rue A", " ", {"", "", ""}},
  };
  for (const auto& c : cas) EXPECT_EQ(LignesAdresseEtatAssocie(c.Cplt, c.Voie, c.Ville), c.Lignes) << c.Cplt << "|" << c.Voie;
}

// The number is trimmed before it is put into words. An empty text stays empty, and a text that is
// not a number comes back unchanged, so free typing in the field is not lost.
TEST(EditionsAssocies, ChampsDeLaFeuilleDePresence) {
  const struct {
    const char* Nombre;
    const char* Lettres;
  } cas[] = {{"0", "aucun"}, {"3", "trois"}, {" 21 ", "vingt et un"}, {"180", "cent quatre-vingt"}, {"", ""}, {"x", "x"}};
  for (const auto& c : cas) EXPECT_EQ(NombreEnLettresPresence(c.Nombre), c.Lettres) << c.Nombre;
  // The totals differ in pairs on purpose, 5 mandates for 4 lines and 120 shares represented for
  // 100 held, so a mix-up between placeholders shows in the text and both difference checks below
  // are true.
  TTotauxPresence t;
  t.Lignes = 4;
  t.Mandats = 5;
  t.Representees = E(120);
  t.Detenues = E(100);
  // Every occurrence of each placeholder; the counts typed in words, "0" as "aucun".
  EXPECT_EQ(RemplacerChampsPresence("[NbPouvoirs]/[NbFormulaires]/[NbTotalMandats]/[NbActionnaires]/[NbTotalActionsRepresentes]/"
                                    "[NbTotalActionsDetenues]/[NbPouvoirs]",
                                    "3", "0", t),
            "trois/aucun/cinq/quatre/cent vingt/cent/trois");
  EXPECT_TRUE(t.MandatsDifferents());
  EXPECT_TRUE(t.ActionsDifferentes());
  // All eight combinations are listed. A part that is present moves what follows by 16: with the
  // name and L2 but no L1 the positions are 2, 18, 18, 34. Without a name, L1 alone gives the same
  // 2, 2, 18, 34 as L1 and L2 together, so the positions cannot be deduced from a plain count of
  // the parts.
  const struct {
    bool Nom, L1, L2;
    std::array<int32_t, 4> Positions;
  } lignes[] = {{true, true, true, {2, 18, 34, 50}},  {true, true, false, {2, 18, 34, 34}},   {true, false, true, {2, 18, 18, 34}},
                {true, false, false, {2, 18, 18, 18}}, {false, true, true, {2, 2, 18, 34}},   {false, true, false, {2, 2, 18, 34}},
                {false, false, true, {2, 2, 2, 18}},   {false, false, false, {2, 2, 2, 2}}};
  for (const auto& l : lignes) EXPECT_EQ(PositionsLignePresence(l.Nom, l.L1, l.L2), l.Positions) << l.Nom << l.L1 << l.L2;
  // A value that holds the placeholder's own text is not replaced again.
  EXPECT_EQ(RemplacerChampsPresence("[NbPouvoirs]", "[NbPouvoirs]", "0", t), "[NbPouvoirs]");
}

TEST(EditionsAssocies, PagesDes2072) {
  using V = std::vector<std::string>;
  // A building's rank on two digits (three for 123) and on three in the detail pages.
  EXPECT_EQ(PagesImmeuble2072(7), (V{"C2072CA1_I07_P1", "C2072CA1_I°007_P1_DET1", "C2072CA1_I07_P3", "C2072CA1_I07_P4", "C2072CA1_I°007_P4_DET1"}));
  // At 123 both rank formats have three digits, and the degree sign is what still tells the detail
  // pages apart.
  EXPECT_EQ(PagesImmeuble2072(123),
            (V{"C2072CA1_I123_P1", "C2072CA1_I°123_P1_DET1", "C2072CA1_I123_P3", "C2072CA1_I123_P4", "C2072CA1_I°123_P4_DET1"}));
  // A usufructuary's pages by the number of buildings; a legal person not assimilated: its own page only.
  const struct {
    // NbPage carries the number of buildings. 4 stay on P1, 5 bring P2, and 25 bring P21 as well;
    // with 0 the first page is still listed. Morale alone switches to the C2072CA8 page whatever
    // the count, while Morale with Particulier goes back to the usufructuary's pages and adds
    // C2072C4.
    bool Morale, Particulier;
    int32_t Occurrence, NbPage;
    V Pages;
  } cas[] = {
      {false, false, 7, 4, {"C2072SCA2_A07_P1"}},
      {false, false, 7, 5, {"C2072SCA2_A07_P1", "C2072SCA2_A07_P2"}},
      {false, false, 7, 25, {"C2072SCA2_A07_P1", "C2072SCA2_A07_P2", "C2072SCA2_A07_P21"}},
      {false, false, 12, 0, {"C2072SCA2_A12_P1"}},
      {true, false, 7, 25, {"C2072CA8_A07_P1"}},
      {true, true, 7, 5, {"C2072SCA2_A07_P1", "C2072SCA2_A07_P2", "C2072C4"}},
  };
  for (const auto& c : cas) EXPECT_EQ(PagesAssocie2072(c.Morale, c.Particulier, c.Occurrence, c.NbPage), c.Pages) << c.NbPage;
}

// Adds to the open dossier a DB_C_PLAQVR base built for the test, which holds the labels of
// titles, legal forms and building natures. The static helpers insert partners and usufructuaries
// with just the columns these prints need. FPlaq owns the connection for the length of one test.
class EditionsAssocies : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // FPlaq then stays null, which TearDown allows for.
    if (!Ouvert()) return;
    // The base is built from its structure file in the test's own folder, so the labels found in
    // it later are those the tests insert.
    const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
    // The connection must exist before the next statement, which addresses the base by the name
    // DB_C_PLAQVR.
    FPlaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
    // This label gives the "Monsieur" in front of the names expected by the share prints.
    KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('M', 'M', 'Monsieur')");
    // The common base may already hold France, so the row is added only when absent, which avoids
    // a duplicate.
    if (LignesRequete("SELECT EDI_CODE FROM EDI_PAYS WHERE EDI_CODE = 'FR'", "DB_C_COMMUN").empty())
      KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('FR', 'FRANCE')");
  }
  void TearDown() override {
    if (FPlaq) FPlaq->Close();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // The first name is built from the code: Associe(1, "Alpha", 100) is printed as "Monsieur Alpha
  // P1". NonAssocie marks a person recorded in the table without being a partner.
  static void Associe(int32_t Code, const char* Nom, double Parts, bool NonAssocie = false) {
    Sql(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_TITRE, ASS_NBPART, ASS_NON_ASSOCIE) "
               "VALUES (%d, FALSE, '%s', 'P%d', 'M', %.2f, %s)",
               Code, Nom, Code, Parts, NonAssocie ? "TRUE" : "FALSE"));
  }
  // NuPro is the partner who is the bare owner. The usufructuary's identity comes from one of
  // three places: its own Nom when Orig and Associe are 0, the usufructuary row Orig, or the
  // partner Associe. In the last two cases Nom is passed empty, and the first name is then left
  // empty too.
  static void Usufruit(int32_t Code, int32_t NuPro, int32_t Orig, int32_t Associe, const char* Nom, double Parts) {
    Sql(Format("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_MORALE, USU_NOM, USU_PRENOM, USU_NBPART) "
               "VALUES (%d, %d, %d, %d, FALSE, '%s', '%s', %.2f)",
               Code, NuPro, Orig, Associe, Nom, *Nom ? "J" : "", Parts));
  }
  // Alpha holds 100 shares, 30 and 20 of them in usufruct of two own usufructuaries; Beta 60, of which 20 in usufruct
  // of Alpha's first usufructuary (a common one) and 10 of the partner Gamma; Zorro is not a partner.
  static void Repartition() {
    Associe(1, "Alpha", 100);
    Associe(2, "Beta", 60);
    Associe(3, "Gamma", 40);
    // Zorro and its usufructuary separate the two prints: the distribution keeps them, the list of
    // shares leaves them out.
    Associe(4, "Zorro", 10, true);
    Usufruit(10, 1, 0, 0, "Usu", 30);
    Usufruit(11, 1, 0, 0, "Autre", 20);
    Usufruit(12, 2, 10, 0, "", 20);
    Usufruit(13, 2, 0, 3, "", 10);
    Usufruit(14, 4, 0, 0, "Cache", 5);
  }
  std::unique_ptr<TKELDataBase> FPlaq;
};

TEST_P(EditionsAssocies, RepartitionEntreAssociesEtUsufruitiers) {
  ASSERT_TRUE(Ouvert());
  Repartition();
  const TRepartitionParts r = CalculerRepartitionParts(E(15));
  // The search goes by name because the order of the lines is not part of what this test checks.
  // The pointer leads into r, which outlives the loop below.
  const auto ligne = [&r](const std::string& Nom) -> const TLigneRepartitionParts* {
    for (const TLigneRepartitionParts& l : r.Lignes)
      if (l.Nom == Nom) return &l;
    return nullptr;
  };
  // 100 + 60 + 40 + 10: the person who is not a partner counts here.
  EXPECT_EQ(r.NbPartsTotal, E(210));
  // PP and NP add up to the shares held: Alpha's 100 less 30 and 20 in usufruct leave 50 and 50. U
  // counts shares held in usufruct on someone else, so Gamma has 40 + 0 of its own and 10 from
  // Beta. Usu's 50 is 30 from Alpha and 20 from Beta.
  const struct {
    const char* Nom;
    bool Associe;
    int64_t PP, NP, U, Capital;
  } cas[] = {
      {"Monsieur Alpha P1", true, 50, 50, 0, 1500},  // 100 shares at 15
      {"Monsieur Beta P2", true, 30, 30, 0, 900},
      {"Monsieur Gamma P3", true, 40, 0, 10, 600},  // the usufruct of Beta's 10 shares
      {"Monsieur Zorro P4", true, 5, 5, 0, 150},
      {" Usu J", false, 0, 0, 50, 0},  // one line for the usufructuary of Alpha and Beta
      {" Autre J", false, 0, 0, 20, 0},
      {" Cache J", false, 0, 0, 5, 0},
  };
  // The loop looks up expected names and would miss an extra line; the size check catches it.
  ASSERT_EQ(r.Lignes.size(), std::size(cas));
  for (const auto& c : cas) {
    const TLigneRepartitionParts* l = ligne(c.Nom);
    // Stops the test before a missing line is dereferenced.
    ASSERT_NE(l, nullptr) << c.Nom;
    EXPECT_EQ(l->Associe, c.Associe) << c.Nom;
    // The number of shares is set for the partners and left without a value for the
    // usufructuaries.
    EXPECT_EQ(l->NbPart.has_value(), c.Associe) << c.Nom;
    EXPECT_EQ(std::make_tuple(l->PP1, l->NP1, l->U1), std::make_tuple(E(c.PP), E(c.NP), E(c.U))) << c.Nom;
    // The amounts are the counts times 15. The capital follows the shares held, so a usufructuary
    // has 0 here and Gamma's 10 shares in usufruct add nothing to its 600.
    EXPECT_EQ(std::make_tuple(l->PP2, l->NP2, l->U2, l->MontantCapital),
              std::make_tuple(E(c.PP * 15), E(c.NP * 15), E(c.U * 15), E(c.Capital)))
        << c.Nom;
  }
  // No value of the capital: the counts alone.
  for (const TLigneRepartitionParts& l : CalculerRepartitionParts(Currency()).Lignes)
    EXPECT_EQ(std::make_tuple(l.PP2, l.NP2, l.U2, l.MontantCapital), std::make_tuple(Currency(), Currency(), Currency(), Currency())) << l.Nom;
}

TEST_P(EditionsAssocies, PartsDesAssociesEtDeLeursUsufruitiers) {
  ASSERT_TRUE(Ouvert());
  Repartition();
  const TPartsAssocies p = RemplirPartsAssocies(E(15));
  // Each line becomes one text, so a single comparison checks the values and the order of the
  // lines. Cutting to whole numbers loses nothing, as every figure here is whole.
  std::vector<std::string> lignes;
  for (const TLignePartsAssocie& l : p.Lignes)
    lignes.push_back(Format("%s|%s|%lld|%s|%s|%s|%s|%s|%s|%s", l.Usufruitier() ? "U" : "A", l.Nom.c_str(), static_cast<long long>(l.NbPart),
                            std::to_string(l.PP1.PartieEntiere()).c_str(), std::to_string(l.NP1.PartieEntiere()).c_str(),
                            std::to_string(l.U1.PartieEntiere()).c_str(), std::to_string(l.MontantCapital.PartieEntiere()).c_str(),
                            std::to_string(l.PP2.PartieEntiere()).c_str(), std::to_string(l.NP2.PartieEntiere()).c_str(),
                            std::to_string(l.U2.PartieEntiere()).c_str()));
  // By name; a common usufructuary under its origin's name, a partner usufructuary under the partner's; the person who
  // is not a partner left out with its usufructuaries.
  EXPECT_EQ(lignes, (std::vector<std::string>{
                        "A|Monsieur Alpha P1|100|50|50|0|1500|750|750|0",
                        "U| Autre J|20|0|0|20|300|0|0|300",
                        "U| Usu J|30|0|0|30|450|0|0|450",
                        "A|Monsieur Beta P2|60|30|30|0|900|450|450|0",
                        "U|Monsieur Gamma P3|10|0|0|10|150|0|0|150",
                        "U| Usu J|20|0|0|20|300|0|0|300",
                        "A|Monsieur Gamma P3|40|40|0|0|600|600|0|0",
                    }));
  // 100 + 60 + 40, without Zorro's 10.
  EXPECT_EQ(p.NbPartsTotal, E(200));
  // PP1 is 50 + 30 + 40 and NP1 is 50 + 30. U1 comes from the usufructuaries' lines, 20 + 30 + 10
  // + 20, and equals NP1 because every share held bare has its usufructuary listed. The capital is
  // 200 * 15: the usufructuaries' own amounts, 1200 in all, are not added a second time.
  EXPECT_EQ(std::make_tuple(p.PP1, p.NP1, p.U1, p.MontantCapital), std::make_tuple(E(120), E(80), E(80), E(3000)));
  EXPECT_EQ(std::make_tuple(p.PP2, p.NP2, p.U2), std::make_tuple(E(1800), E(1200), E(1200)));
  // Without a value per share the amounts fall to zero and the counts remain.
  const TPartsAssocies sansValeur = RemplirPartsAssocies(Currency());
  EXPECT_EQ(std::make_tuple(sansValeur.MontantCapital, sansValeur.PP2, sansValeur.U2), std::make_tuple(Currency(), Currency(), Currency()));
  EXPECT_EQ(sansValeur.PP1, E(120));
}

TEST_P(EditionsAssocies, ListeDesAssociesSesVariantesEtSesAdresses) {
  ASSERT_TRUE(Ouvert());
  EXPECT_TRUE(LireEditionAssocieListe(true).empty());
  // The spaces around the name and street must be gone from the result. The country of the address
  // is unknown while the country of birth is valid, so a swap of the two would show.
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_NUMV, ASS_NATV, ASS_CPLT, ASS_CP, ASS_BUR, ASS_PAYS, "
      "ASS_PAYSN, ASS_NON_ASSOCIE) VALUES (1, FALSE, ' Durand ', ' Paul ', 10, 0, ' rue Haute ', '', '75001', 'Paris', 'ZZ', 'FR', FALSE)");
  // A partner with no shares, present in one variant of the list and absent from the other.
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_NUMV, ASS_NATV, ASS_CPLT, ASS_CP, ASS_BUR, ASS_PAYS, "
      "ASS_NON_ASSOCIE) VALUES (2, FALSE, 'Martin', 'Léa', 0, 12, 'av. X', 'Bât B', '69000', 'Lyon', 'FR', FALSE)");
  // 'QQ' has no label: the print shows the code with a message in place of the legal form.
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_TITRE, ASS_NBPART, ASS_CPLT, ASS_CP, ASS_BUR, ASS_SIRET, ASS_NON_ASSOCIE) "
      "VALUES (3, TRUE, 'Alpha', 'QQ', 5, 'ZA Nord', '13000', 'Marseille', '12345678900011', FALSE)");
  // "Aaron" would come first by name, so its absence is due to the flag and not to its place.
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_NBPART, ASS_NON_ASSOCIE) VALUES (4, FALSE, 'Aaron', 5, TRUE)");
  // Avec asks for the partners without shares to be included.
  const auto noms = [](bool Avec) {
    std::vector<std::string> v;
    for (const TBlocEditionAssocie& b : LireEditionAssocieListe(Avec)) v.push_back(b.LigneNom);
    return v;
  };
  // Natural persons first although the legal person's name comes first; never the "non associé".
  EXPECT_EQ(noms(true), (std::vector<std::string>{"Nom, prénom Durand Paul", "Nom, prénom Martin Léa",
                                                  "Forme Juridique et Raison sociale QQ : Le code juridique n'existe pas ! Alpha"}));
  // Martin, with 0 shares, is the one who drops out.
  EXPECT_EQ(noms(false), (std::vector<std::string>{"Nom, prénom Durand Paul",
                                                   "Forme Juridique et Raison sociale QQ : Le code juridique n'existe pas ! Alpha"}));
  const std::vector<TBlocEditionAssocie> b = LireEditionAssocieListe(true);
  // Number 0: the street alone; the empty complement's line taken by the town; an unknown country named so.
  EXPECT_EQ(b[0].Adresse, (std::vector<std::string>{"rue Haute", "75001 Paris", "ZZ : Le code pays n'existe pas !"}));
  // Read from ASS_PAYSN, apart from the address's country.
  EXPECT_EQ(b[0].PaysNaissance, "FRANCE");
  // A complete address takes four lines, and 'FR' is replaced by its label from EDI_PAYS.
  EXPECT_EQ(b[1].Adresse, (std::vector<std::string>{"12 av. X", "Bât B", "69000 Lyon", "FRANCE"}));
  // No number and no street: the complement on the first line.
  EXPECT_EQ(b[2].Adresse, (std::vector<std::string>{"ZA Nord", "13000 Marseille", ""}));
  EXPECT_EQ(b[2].Siret, "12345678900011");
  EXPECT_EQ(b[2].NbPart, E(5));
  EXPECT_EQ(VarianteEditionAssocieListe(true), "AVEC les associés sans parts");
  EXPECT_EQ(VarianteEditionAssocieListe(false), "SANS les associés sans parts");
}

TEST_P(EditionsAssocies, ListesDesImmeubles) {
  ASSERT_TRUE(Ouvert());
  EXPECT_TRUE(LireEditionImmeubleListe().empty());
  EXPECT_TRUE(LireEditionImmeubleEntites().empty());
  // EDI_RF2 labels the building's nature and EDI_RF4 the amortisation deduction.
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_RF2 (EDI_CODE, EDI_LIB) VALUES ('U', 'Urbain')");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_RF4 (EDI_CODE, EDI_LIB) VALUES ('L', 'Linéaire')");
  // 'ZZ' has no label, so the second half of the nature stays empty after the separator. Number 0
  // is left out of the address.
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CP, IMM_BUR, IMM_ANN_ACQ, IMM_NATURE_A, IMM_NATURE_B, "
      "IMM_DEDUCTION_AMORT) VALUES (1, 3, 0, 'rue Y', '69000', 'Lyon', 2010, 'U', 'ZZ', 'L')");
  // The sparse case: no nature, no deduction, no town, and a year of 0 that must print as blank.
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CPLT, IMM_ANN_ACQ) VALUES (2, 5, 4, 'quai Z', 'Bât 2', 0)");
  std::vector<std::string> v;
  for (const TLigneEditionImmeuble& l : LireEditionImmeubleListe())
    v.push_back(Format("%d|%s|%s|%s|%s|%s", l.Rang, l.Adresse.c_str(), l.DeductionSpe.c_str(), l.DeductionAm.c_str(), l.NatureImm.c_str(),
                       l.Annee.c_str()));
  // The first field is IMM_REF, not IMM_CODE. The " - " between the two natures is printed even
  // when both are empty.
  EXPECT_EQ(v, (std::vector<std::string>{"3|rue Y 69000 Lyon||Linéaire|Urbain - |2010", "5|4 quai Z Bât 2||| - |"}));
  // No link yet: nothing for the second print.
  EXPECT_TRUE(LireEditionImmeubleEntites().empty());
  Associe(1, "Alpha", 10);
  Sql("INSERT INTO TIERS_JG (TJG_CODE, TJG_RS, TJG_PRENOM) VALUES (7, 'Tiers', 'Tom')");
  // Partner 99 does not exist, which stands for a link whose partner was deleted.
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (LIE_CODE, IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES ('1', 2, 'A', '99')");
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (LIE_CODE, IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES ('2', 1, 'A', '1')");
  // With nature 'T' the code is looked up in TIERS_JG instead of ASSOCIE.
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (LIE_CODE, IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES ('3', 1, 'T', '7')");
  // The code 7 does exist among the third parties, yet the nature 'X' keeps it from being looked
  // up.
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (LIE_CODE, IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES ('4', 1, 'X', '7')");
  // The vector still holds the lines of the first print.
  v.clear();
  for (const TLigneEditionImmeubleEntite& l : LireEditionImmeubleEntites())
    v.push_back(Format("%d|%d|%s|%s|%s|%s", l.ImmCode, l.Rang, l.Adresse.c_str(), l.Nature.c_str(), l.Nom.c_str(), l.Prenom.c_str()));
  // The bar sorts after the letters, so the line with an empty nature comes last among those of
  // building 1.
  std::sort(v.begin(), v.end());  // the links of one building in no stated order
  // A link to a deleted partner: its nature with empty names; an unknown nature: nothing.
  EXPECT_EQ(v, (std::vector<std::string>{"1|3|rue Y 69000 Lyon|Associé|Alpha|P1", "1|3|rue Y 69000 Lyon|Tiers|Tiers|Tom", "1|3|rue Y 69000 Lyon|||",
                                         "2|5|4 quai Z Bât 2|Associé||"}));
}

TEST_P(EditionsAssocies, EtatDesAssocies) {
  ASSERT_TRUE(Ouvert());
  EXPECT_TRUE(CalculerEtatAssocies(E(100), E(10000)).Lignes.empty());
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_NUMV, ASS_NATV, ASS_CP, ASS_BUR) "
      "VALUES (1, FALSE, ' Durand ', 'Paul', 60, 0, 'rue A', '75001', 'Paris')");
  // A complement, a numbered street and a town fill the three lines. The first name 'X' is there
  // to check that it is ignored for a legal person.
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_NUMV, ASS_NATV, ASS_CPLT, ASS_CP, ASS_BUR) "
      "VALUES (2, TRUE, 'Holding', 'X', 40, 3, 'rue B', 'Bât 1', '69000', 'Lyon')");
  TEtatAssocies e = CalculerEtatAssocies(E(100), E(10000));
  ASSERT_EQ(e.Lignes.size(), 2u);
  EXPECT_EQ(e.Lignes[0].Nom, "Durand Paul");
  EXPECT_EQ(e.Lignes[0].Adresse, (std::array<std::string, 3>{"rue A", "75001 Paris", ""}));
  EXPECT_EQ(e.Lignes[1].Nom, "Holding");  // a legal person without first name
  EXPECT_EQ(e.Lignes[1].Adresse, (std::array<std::string, 3>{"Bât 1", "3 rue B", "69000 Lyon"}));
  // 60 of 100 shares is 60 % and 6000 of the 10000 of capital; the other partner has the remaining
  // 40 % and 4000.
  EXPECT_EQ(std::make_tuple(*e.Lignes[0].Montant, *e.Lignes[0].Pourcentage, *e.Lignes[1].Montant, *e.Lignes[1].Pourcentage),
            std::make_tuple(E(6000), E(60), E(4000), E(40)));
  EXPECT_TRUE(e.SansEcart());
  // A capital of 0: no amounts, the percentages kept; no shares at the end: neither.
  e = CalculerEtatAssocies(E(100), Currency());
  // Amounts and percentages are optional values: one that cannot be computed is absent, which is
  // not the same as a zero.
  EXPECT_FALSE(e.Lignes[0].Montant.has_value());
  EXPECT_EQ(e.CumMAss, Currency());
  EXPECT_EQ(e.CumCAss, E(100));
  // The number of shares is the divisor of both figures, so at zero neither can be computed.
  e = CalculerEtatAssocies(Currency(), E(10000));
  EXPECT_FALSE(e.Lignes[0].Montant.has_value() || e.Lignes[0].Pourcentage.has_value());
  // 90 shares in the register against 100: a gap of 10 shares and of their amount.
  Sql("UPDATE ASSOCIE SET ASS_NBPART = 30 WHERE ASS_CODE = 2");
  e = CalculerEtatAssocies(E(100), E(10000));
  EXPECT_FALSE(e.SansEcart());
  // The register now holds 60 + 30 = 90. The gap is 100 - 90 = 10 shares, and at 10000 / 100 = 100
  // a share that makes 1000.
  EXPECT_EQ(std::make_tuple(e.EcartParts(), e.EcartMontant()), std::make_tuple(E(10), E(1000)));
}

TEST_P(EditionsAssocies, SocieteParActions) {
  ASSERT_TRUE(Ouvert());
  // The codes accepted start with 1222, but 12225 and what follows it are excluded. "122251"
  // checks that the exclusion applies to the longer codes as well, and the empty status that a
  // dossier without one is not a company with shares.
  const struct {
    const char* Statut;
    bool Actions;
  } cas[] = {{"1222", true}, {"12221", true}, {"12225", false}, {"122251", false}, {"5499", false}, {"", false}};
  for (const auto& c : cas) {
    // The status is changed under the open dossier, so the function must see the new value at each
    // turn; an answer kept from the first call would fail at "12225".
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET STA_CODE = '%s' WHERE DOS_CODE = '%s'", c.Statut, CodeDossierEnCours().c_str()));
    EXPECT_EQ(DossierSocieteParActions(), c.Actions) << c.Statut;
  }
}

TEST_P(EditionsAssocies, TableDePresenceEtDateDeDecision) {
  ASSERT_TRUE(Ouvert());
  // The presence sheet takes the title of a natural person from EDI_TITRE and that of a legal
  // person from EDI_TFJ. The partner below has 'mme' in lower case, so the code must be found
  // whatever its case.
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TITRE (EDI_CODE, EDI_LIB) VALUES ('MME', 'Madame')");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('S', 'SA', 'Société anonyme')");
  // With no partner the table is empty, and the totals are zeros.
  EXPECT_EQ(RemplirTablePresence(), 0);
  EXPECT_EQ(TotauxPresence().Lignes, 0);
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_TITRE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_NUMV, ASS_NATV, ASS_CPLT, ASS_CP, ASS_BUR) "
      "VALUES (1, FALSE, 'mme', 'Durand', 'Léa', 60, 0, 'rue A', '', '75001', 'Paris')");
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_TITRE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_NUMV, ASS_NATV, ASS_CPLT, ASS_CP, ASS_BUR) "
      "VALUES (2, TRUE, 'SA', 'Holding', 'X', 40, 3, 'rue B', 'Bât 1', '69000', 'Lyon')");
  // An unknown title, no address and no shares: the person still gets a line.
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_TITRE, ASS_RS, ASS_NBPART) VALUES (3, FALSE, 'ZZ', 'Sans', 0)");
  // Made again on a second opening: the lines of a previous meeting are not kept.
  RemplirTablePresence();
  // Marks the lines of the first filling; if the next call kept them, the 2 would still be in
  // PRE_NBMANDAT below.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_PRESENCE SET PRE_NBMANDAT = 2");
  EXPECT_EQ(RemplirTablePresence(), 3);
  // A new line starts with one mandate and as many shares represented as held. The unknown title
  // of the third person is dropped without a message, and its third address line is a single
  // space, left from joining an empty postcode and town. The number follows the order of the lines
  // from 1.
  EXPECT_EQ(LignesRequete("SELECT PRE_RS, PRE_ADRESSE1, PRE_ADRESSE2, PRE_ADRESSE3, PRE_NBACTION_DETENU, PRE_NBACTION_REPRESENTE, "
                          "PRE_NBMANDAT, PRE_NUMERO FROM TMP_PRESENCE ORDER BY PRE_NUMERO",
                          "DB_TEMP"),
            (std::vector<std::string>{"Madame Durand Léa|rue A||75001 Paris|60|60|1|1", "Société anonyme Holding|3 rue B|Bât 1|69000 Lyon|40|40|1|2",
                                      "Sans||| |0|0|1|3"}));
  const TTotauxPresence t = TotauxPresence();
  // One mandate for each of the 3 lines, and 60 + 40 + 0 shares on both sides, hence no difference
  // below.
  EXPECT_EQ(std::make_tuple(t.Lignes, t.Mandats, t.Detenues, t.Representees), std::make_tuple(3, 3, E(100), E(100)));
  EXPECT_FALSE(t.MandatsDifferents() || t.ActionsDifferentes());
  // The decision date lives in the first dividend row; without one nothing is written.
  EXPECT_EQ(LireDateDecisionPresence(), 0);
  EXPECT_FALSE(EcrireDateDecisionPresence(EncodeDate(2025, 6, 30)));
  Sql("INSERT INTO DIVIDENDE (DIV_CODE, DIV_NBPART) VALUES (4, 100)");
  // A second row shows that the date is written in one distribution and not in all of them.
  Sql("INSERT INTO DIVIDENDE (DIV_CODE, DIV_NBPART) VALUES (9, 100)");
  EXPECT_TRUE(EcrireDateDecisionPresence(EncodeDate(2025, 6, 30)));
  EXPECT_EQ(LireDateDecisionPresence(), EncodeDate(2025, 6, 30));
  // 9 alone is still without a date, so the date went to the row with the lowest code, 4.
  EXPECT_EQ(LignesRequete("SELECT DIV_CODE FROM DIVIDENDE WHERE DIV_DECISION IS NULL"), (std::vector<std::string>{"9"}));
}

TEST_P(EditionsAssocies, UsufruitierParmiLesValeurs2072) {
  ASSERT_TRUE(Ouvert());
  // Writes one cell of EXTRA_COMPTABLE: a text in EC_LIB or a number in EC_V0. A V0 of 0 stands
  // for no number and is stored as NULL. The cast to int is harmless for the birth dates, which
  // are whole days.
  const auto cellule = [](const char* Code, const char* Lib, double V0) {
    Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('%s', 0, '%s', %s)", Code, Lib,
               V0 == 0 ? "NULL" : std::to_string(static_cast<int>(V0)).c_str()));
  };
  // The date is handled as its number of days, the form in which the cell holds it.
  const double naissance = EncodeDate(1980, 1, 2);
  // -1 is the answer when nobody matches.
  EXPECT_EQ(ChercherUsufruitierPhysique("Durand", "Léa", naissance), -1);
  // The partner of the same identity (no "USU" cell), then a usufructuary born another day, then the one sought.
  cellule("72CA21°001UNOM", "Durand", 0);
  cellule("72CA21°001UPRE", "Léa", 0);
  // Name, first name and birth date all agree at rank 001, so the missing "USU" cell is the sole
  // reason for the -1 below.
  cellule("72CA21°001UNAIDT", "", naissance);
  cellule("72CA21°002UNOM", "Durand", 0);
  cellule("72CA21°002UPRE", "Léa", 0);
  // One day off: rank 002 has its "USU" cell but fails on the date.
  cellule("72CA21°002UNAIDT", "", naissance + 1);
  cellule("72CA21°002USU", "1", 0);
  EXPECT_EQ(ChercherUsufruitierPhysique("Durand", "Léa", naissance), -1);
  cellule("72CA21°007UNOM", "Durand", 0);
  cellule("72CA21°007UPRE", "Léa", 0);
  cellule("72CA21°007UNAIDT", "", naissance);
  cellule("72CA21°007USU", "1", 0);
  // The result is the rank taken from the cell's code, 007 read as 7. The name sought is trimmed
  // first.
  EXPECT_EQ(ChercherUsufruitierPhysique(" Durand ", "Léa", naissance), 7);
  // The first name must match too, even when the name and the date do.
  EXPECT_EQ(ChercherUsufruitierPhysique("Durand", "Paul", naissance), -1);
  // A legal person by its SIREN, the first nine characters of its SIRET.
  EXPECT_EQ(ChercherUsufruitierMorale("12345678900011"), -1);
  // Rank 012 is given no "USU" cell: the SIREN cell is enough to find a legal person.
  cellule("72CA21°012USIR", "123456789", 0);
  EXPECT_EQ(ChercherUsufruitierMorale("12345678900011"), 12);
  // An empty SIRET finds nobody, although a cell with a SIREN now exists.
  EXPECT_EQ(ChercherUsufruitierMorale(""), -1);
}

// The TEST_P bodies above run only through an instantiation of their suite, which this line
// provides; the plain tests run once without it.
KEL_INSTANCIER_MAGASINS(EditionsAssocies);

}  // namespace
}  // namespace kel
