// The building cells of the 2072 annex 1 on a real dossier: what a building writes (address forms, labels of its
// codes, unknown codes left empty), the accounts reference kept across a change of index, and the deletion of one
// building's cells that leaves its natures, its key and the other buildings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/KELBdd.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/KELFichier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "structures/U_BaseLivree.h"
#include "yearend/partners/Extras2072Immeubles.h"

namespace kel {
namespace {

// The index is padded to three digits between the prefix and the suffix, so 4 gives "004" while
// 123 already fills the field. The fixed width keeps the codes of successive buildings in numeric
// order when they are sorted as text.
TEST(Extras2072Immeubles, CodesEtAdresses) {
  EXPECT_EQ(CodeCelluleImmeuble(4, "ADR"), "72CA1°004ADR");
  EXPECT_EQ(CodeCelluleImmeuble(123, "NUM"), "72CA1°123NUM");
  // The street is trimmed on both sides and a number of 0 counts as no number, so neither "0" nor
  // a leading space reaches the cell.
  EXPECT_EQ(FormaterAdresse(12, " rue X "), "12 rue X");
  EXPECT_EQ(FormaterAdresse(0, " rue X "), "rue X");
}

// Each parameterised test here starts by checking Ouvert() and skips itself when it is false; keep
// that test first, since everything after it queries the dossier.
class Extras2072Immeubles : public TDossierOuvertMagasinTest {
protected:
  // Runs on the dossier's accounting base only. Rows of the shared label bases have to be inserted
  // by naming their base, as CellulesDUnImmeuble does.
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // Plants a cell directly in the table, without the generator, so that a test can start from rows
  // left by an earlier run or typed by hand. Month is 0 and no numeric value is given.
  static void Cellule(const std::string& Code, const std::string& Lib) {
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (" + KELValSQLJet::Instance().Texte(Code) + ", 0, " +
        KELValSQLJet::Instance().Texte(Lib) + ")");
  }
  // Sorted by code, so two calls can be compared as whole vectors whatever the order in which the
  // rows were written.
  static std::vector<std::string> Codes() { return LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE ORDER BY EC_CODE"); }
};

TEST_P(Extras2072Immeubles, CellulesDUnImmeuble) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  // Opened under the name DB_C_PLAQVR because the insert below addresses the base by that name;
  // the connection is held in a local variable so that it outlives the calls that look labels up.
  std::unique_ptr<TKELDataBase> plaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_RF2 (EDI_CODE, EDI_LIB) VALUES ('U', 'Urbain')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('ZZ', 'PAYS DE TEST')");
  // The code (10) and the reference (4) differ on purpose, so that a cell filled from the wrong
  // one shows. Nature A has a label in EDI_RF2, while nature B holds "?", which has none.
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CP, IMM_BUR, IMM_PAYS, IMM_ANNEE, IMM_NBLOC, IMM_NATURE_A, "
      "IMM_NATURE_B, IMM_REF_CPT) VALUES (10, 4, 12, \" rue X \", \"75001\", \"Paris\", \"ZZ\", TRUE, 3, \"U\", \"?\", 7)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV) VALUES (11, 5, \"rue Y\")");
  using C = TCelluleExtra;
  // Builds a text cell: numeric value 0 and its flag false. NBLOC is the one cell of the list
  // spelled out in full, because its 3 travels in the numeric field with the flag true and an
  // empty text.
  const auto c = [](const char* Suffixe, const char* Texte) { return C{CodeCelluleImmeuble(4, Suffixe), Texte, 0, false}; };
  // The comparison fixes the order of the cells as well as their content. "U" becomes "Urbain" and
  // "ZZ" the country's label, the unknown "?" gives an empty text rather than the raw code, the
  // TRUE year flag becomes "X", and accounts reference 7 is written on two digits as "07".
  EXPECT_EQ(CellulesImmeuble2072(10, 4),
            (std::vector<C>{c("NUM", "4"), c("ADR", "12 rue X"), c("CPLT", ""), c("CP", "75001"), c("VIL", "Paris"),
                            c("PAY", "PAYS DE TEST"), c("IMMANNEE", "X"), C{CodeCelluleImmeuble(4, "NBLOC"), "", 3, true},
                            c("DED", ""), c("NATA", "Urbain"), c("NATB", ""), c("DAM", ""), c("IMMCOD", "10"), c("RANG", "07")}));
  // A building with almost nothing filled in still gives its 14 cells, empty where there is no
  // data. Positions 1, 6 and last are ADR, IMMANNEE and RANG in the order checked above; with no
  // accounts reference, RANG reads "00".
  const std::vector<C> sans = CellulesImmeuble2072(11, 5);
  ASSERT_EQ(sans.size(), 14u);
  EXPECT_EQ(sans[1].Texte, "rue Y");
  EXPECT_EQ(sans[6].Texte, "");
  EXPECT_EQ(sans.back().Texte, "00");
  // A code absent from IMMEUBLE gives no cells at all, not a set of empty ones.
  EXPECT_TRUE(CellulesImmeuble2072(99, 1).empty());
  plaq->Close();
}

TEST_P(Extras2072Immeubles, ReferenceComptableApresUneCession) {
  if (!Ouvert()) GTEST_SKIP();
  // Three states of the accounts reference: 0 for none yet, 4 equal to the building's own code,
  // and 123 unrelated to either code or reference.
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_REF_CPT) VALUES (1, 1, 0)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_REF_CPT) VALUES (4, 4, 4)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_REF_CPT) VALUES (5, 5, 123)");
  Cellule("72CA1°004IMMCOD", "4");
  Cellule("72CA1°003IMMCOD", "3");  // the building sold
  // The map is built from the IMMCOD cells and not from the register: 3 is in it although IMMEUBLE
  // has no building 3, and buildings 1 and 5 are missing because they have no cells.
  EXPECT_EQ(IndexImmeublesExistants(), (std::map<int32_t, int32_t>{{3, 3}, {4, 4}}));
  // The former building 4 written at index 3 keeps 4; a building without reference takes its index.
  EXPECT_EQ(ReferenceComptableImmeuble(4, 3, 4), 4);
  // Building 1 has 0 stored, so it receives its index 1. Building 5 is asked for at index 2 but
  // its stored 123 wins over the index.
  EXPECT_EQ(ReferenceComptableImmeuble(1, 1, -1), 1);
  EXPECT_EQ(ReferenceComptableImmeuble(5, 2, -1), 123);
  // The call also stores what it assigns: row 1 went from 0 to 1, while the references 4 and 123
  // were left alone.
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, IMM_REF_CPT FROM IMMEUBLE ORDER BY IMM_CODE"),
            (std::vector<std::string>{"1|1", "4|4", "5|123"}));
  // Two digits are a minimum for RANG, not a limit: 123 comes out whole.
  EXPECT_EQ(CellulesImmeuble2072(5, 2).back().Texte, "123");
}

TEST_P(Extras2072Immeubles, SuppressionDesCellulesDUnImmeuble) {
  if (!Ouvert()) GTEST_SKIP();
  // Of these ten suffixes, five are expected to go (NUM, ADR, NBLOC, RANG, PRE) and five to stay
  // (DED, NATA, NATB, DAM, IMMCOD).
  for (const char* s : {"NUM", "ADR", "NBLOC", "RANG", "PRE", "DED", "NATA", "NATB", "DAM", "IMMCOD"}) Cellule(CodeCelluleImmeuble(2, s), "x");
  Cellule(CodeCelluleImmeuble(3, "ADR"), "y");
  // The page count belongs to no single building, yet it is missing from the expected list below:
  // deleting one building's cells removes it too.
  Cellule("72CA1NBPAGE", "");
  // A cell of the building list has a digit 1 where a building's own cell has the degree sign. The
  // deletion must tell the two prefixes apart, and this row proves that it does.
  Cellule("72CA11ADR01", "z");
  SupprimerExtrasImmeuble(2);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"72CA11ADR01", CodeCelluleImmeuble(2, "DAM"), CodeCelluleImmeuble(2, "DED"),
                                               CodeCelluleImmeuble(2, "IMMCOD"), CodeCelluleImmeuble(2, "NATA"),
                                               CodeCelluleImmeuble(2, "NATB"), CodeCelluleImmeuble(3, "ADR")}));
}

TEST_P(Extras2072Immeubles, AnnexesListeEtTitreGratuit) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_ANNEE, IMM_NBLOC) VALUES (10, 4, 12, \"rue X\", TRUE, 3)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV) VALUES (11, 5, \"rue Y\")");
  // Twelve cells per building, hence 24 for two; the second building starts at position 12, so its
  // ADR is 13 and its IN is 22.
  std::vector<TCelluleExtra> liste = CellulesListeImmeubles();
  ASSERT_EQ(liste.size(), 24u);
  // The list numbers its lines from 1 by position: the building with reference 4 comes out as line
  // "1" with suffix 01.
  EXPECT_EQ(liste[0], (TCelluleExtra{"72CA11NUM01", "1", 0, false}));
  EXPECT_EQ(liste[1], (TCelluleExtra{"72CA11ADR01", "12 rue X", 0, false}));
  EXPECT_EQ(liste[6], (TCelluleExtra{"72CA11NBLOC01", "", 3, true}));
  EXPECT_EQ(liste[10], (TCelluleExtra{"72CA11IN01", "X", 0, false}));
  EXPECT_EQ(liste[13], (TCelluleExtra{"72CA11ADR02", "rue Y", 0, false}));
  EXPECT_EQ(liste[22], (TCelluleExtra{"72CA11IN02", "", 0, false}));

  Sql("INSERT INTO TIERS_JG (TJG_RS, TJG_PRENOM, TJG_NUMV, TJG_NATV, TJG_DATN) VALUES (\"Durand\", \"Paul\", 3, \"rue Z\", "
      "DATESERIAL(1980, 1, 2))");
  Sql("INSERT INTO TIERS_JG (TJG_RS, TJG_TITRE) VALUES (\"SCI B\", \"SCI\")");
  // The codes are assigned by the base, so they are read back; with just two rows, the smallest
  // and the largest are the two holders.
  const std::string premier = LignesRequete("SELECT MIN(TJG_CODE) FROM TIERS_JG").at(0), second = LignesRequete("SELECT MAX(TJG_CODE) FROM TIERS_JG").at(0);
  // The links are inserted with building 11 before building 10, so the expected "4 5 " below
  // cannot come from insertion order.
  for (const char* imm : {"11", "10"})
    Sql(std::string("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (") + imm + ", \"T\", \"" + premier + "\")");
  // This link has nature "A" instead of "T". It must not count, which is why the second holder's
  // NIT is expected empty at the end of the list.
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (11, \"A\", \"" + second + "\")");
  const std::vector<TCelluleExtra> titres = CellulesTitreGratuit();
  // The first holder has a birth date (11 cells), the second none (10 cells, no "DTNAIT").
  ASSERT_EQ(titres.size(), 21u);
  EXPECT_EQ(titres[2], (TCelluleExtra{"72CNOMT01", "Durand Paul", 0, false}));
  // The date travels in the numeric field with the flag true and an empty text, like a number.
  EXPECT_EQ(titres[4], (TCelluleExtra{"72CDTNAIT01", "", EncodeDate(1980, 1, 2), true}));
  EXPECT_EQ(titres[5], (TCelluleExtra{"72CADRT01", "3 rue Z", 0, false}));
  // NIT lists the references of the linked buildings (4 and 5), each followed by a space, and not
  // their line numbers 1 and 2.
  EXPECT_EQ(titres[10], (TCelluleExtra{"72CNIT01", "4 5 ", 0, false}));
  EXPECT_EQ(titres[12], (TCelluleExtra{"72CFJT02", "SCI", 0, false}));
  for (const TCelluleExtra& c : titres) EXPECT_NE(c.Code, "72CDTNAIT02");
  EXPECT_EQ(titres.back(), (TCelluleExtra{"72CNIT02", "", 0, false}));

  // Six buildings still have cells; seven third parties, and then seven buildings, go to the detail files instead.
  for (int i = 12; i <= 15; ++i) Sql(Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV) VALUES (%d, %d, \"rue\")", i, i));
  // With the two holders above this makes seven, one more than the cells can take. The buildings
  // are at six, so their list still gives 6 x 12 = 72 cells while the holders' list is empty.
  for (int i = 0; i < 5; ++i) Sql("INSERT INTO TIERS_JG (TJG_RS) VALUES (\"T\")");
  EXPECT_EQ(CellulesListeImmeubles().size(), 72u);
  EXPECT_EQ(CellulesTitreGratuit().size(), 0u);
  // The seventh building empties the whole list; the first six are not kept as cells.
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV) VALUES (16, 16, \"rue\")");
  EXPECT_TRUE(CellulesListeImmeubles().empty());
}

KEL_INSTANCIER_MAGASINS(Extras2072Immeubles);

// The generation through the assistants' generator and its preview: the statements folder holds this year's forms
// and the annexes' detail templates; the preview either writes ("Oui" to its question) or is left.
class GenerationExtras2072 : public Extras2072Immeubles {
protected:
  // The base fixture opens the dossier first. When it is not open nothing below is changed, and
  // TearDown restores RepEtat under the same condition.
  void SetUp() override {
    Extras2072Immeubles::SetUp();
    if (!Ouvert()) return;
    // The settings are shared beyond this fixture, so the folder is saved here for TearDown to put
    // back.
    FRepEtat = ParametrageCommun().RepEtat;
    ParametrageCommun().RepEtat = Chemin("etats");
    // The year comes from the clock because the generator works on the current year and the one
    // before; a fixed year in the paths would stop matching.
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    Annee = a;
    std::filesystem::create_directories(Chemin("etats") + "/" + std::to_string(a));
    std::filesystem::create_directories(Chemin("etats") + "/" + std::to_string(a - 1));
    std::filesystem::create_directories(RepDossierCompta());
    std::ofstream(Chemin("etats") + "/" + std::to_string(a) + "/2050-1.vre") << "x";
    // Both years need their templates, since a detail file is produced for each. They are written
    // in binary so that the \xB0 byte and the \r\n reach the disk unchanged for the byte
    // comparison.
    for (int y : {a, a - 1}) {
      std::ofstream(Chemin("etats") + "/" + std::to_string(y) + "/2072C3_DET1-1.det", std::ios::binary)
          << "(N\xB0)NUM TEXT(3);(Adresse)ADR TEXT(75);(CP)CP TEXT(5);(Pays)PAY TEXT(3);(Locaux)NBL TEXT(5);(Acquis)VAL_IN TEXT(1)\r\n";
      std::ofstream(Chemin("etats") + "/" + std::to_string(y) + "/2072C3_DET2-1.det", std::ios::binary)
          << "(Nom)NOM TEXT(50);(Adresse)ADR TEXT(75);(Immeubles)NUM TEXT(20)\r\n";
    }
    Dialogue = test::RepondreAuxQuestions(mrYes);
    // Stands in for the preview window: it counts the openings and, when Confirmer is true, asks
    // for the generation as the user would. It captures this fixture, so it must not outlive the
    // test.
    AfficherEditionEcrituresAssistant = [this](TEditionEcrituresAssistant& E) {
      ++Apercus;
      if (Confirmer) E.ProposerGeneration();
    };
  }
  void TearDown() override {
    // Cleared before anything else, because the function holds a pointer to the fixture about to
    // be destroyed.
    AfficherEditionEcrituresAssistant = nullptr;
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Ouvert()) ParametrageCommun().RepEtat = FRepEtat;
    Extras2072Immeubles::TearDown();
  }
  // The street number is the building's code, so an address tells which building was written: code
  // 4 on "rue 4" gives "4 rue 4". The accounts reference starts at 0, which leaves the generator
  // to assign it.
  static void Immeuble(int Code, int Ref, const std::string& Voie) {
    Sql(Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CP, IMM_NBLOC, IMM_REF_CPT) VALUES (%d, %d, %d, ", Code, Ref,
               Code) +
        KELValSQLJet::Instance().Texte(Voie) + ", \"75001\", 2, 0)");
  }
  // Returns a marker for a missing row, so that a deleted cell is not confused with one whose
  // label is empty.
  static std::string Texte(const std::string& Code) {
    const std::vector<std::string> l = LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = " + KELValSQLJet::Instance().Texte(Code));
    return l.empty() ? "<absent>" : l.front();
  }
  // Binary mode keeps \r\n and the ANSI bytes as stored; a file that cannot be opened reads as an
  // empty string.
  static std::string Octets(const std::string& Fichier) {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::string Detail(const std::string& Nom, int Y) const { return RepDossierCompta() + "/" + Nom + "_" + std::to_string(Y) + ".det"; }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
  int Annee = 0, Apercus = 0;
  bool Confirmer = true;
  std::string FRepEtat;
};

TEST_P(GenerationExtras2072, TousLesImmeublesPuisUneCession) {
  if (!Ouvert()) GTEST_SKIP();
  for (int i = 1; i <= 4; ++i) Immeuble(i, i, "rue " + std::to_string(i));
  // Code 0 with rank -1 asks for all the buildings; a building's code asks for that one alone.
  ASSERT_TRUE(GenererExtras2072(0, -1));
  EXPECT_EQ(Texte("72CA1°004IMMCOD"), "4");
  // The reference was 0 in the register, so it took the index 4 during this run. That stored value
  // is what the sale below must not disturb.
  EXPECT_EQ(Texte("72CA1°004RANG"), "04");
  EXPECT_EQ(Texte("72CA11ADR04"), "4 rue 4");
  EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA1NBPAGE'"), (std::vector<std::string>{"4"}));
  const std::vector<std::string> premier = Codes();
  // A second run on the same register leaves the same rows.
  ASSERT_TRUE(GenererExtras2072(0, -1));
  EXPECT_EQ(Codes(), premier);

  // Building 3 sold: the former building 4 is written at index 3 and keeps "04" for its accounts.
  Sql("DELETE FROM IMMEUBLE WHERE IMM_CODE = 3");
  // Three buildings remain, so index 4 has to disappear from both the building cells and the list,
  // while building 4 moves down to index 3.
  ASSERT_TRUE(GenererExtras2072(0, -1));
  EXPECT_EQ(Texte("72CA1°003IMMCOD"), "4");
  EXPECT_EQ(Texte("72CA1°003ADR"), "4 rue 4");
  EXPECT_EQ(Texte("72CA1°003RANG"), "04");
  EXPECT_EQ(Texte("72CA1°004ADR"), "<absent>");
  EXPECT_EQ(Texte("72CA11ADR04"), "<absent>");
  EXPECT_EQ(LignesRequete("SELECT IMM_REF_CPT FROM IMMEUBLE WHERE IMM_CODE = 4"), (std::vector<std::string>{"4"}));
  // The rank now follows the index in the annex (3), whereas the accounts reference stays at 4:
  // the two are separate from here on.
  EXPECT_EQ(ObtenirRangImmeuble(4), 3);
}

TEST_P(GenerationExtras2072, UnImmeubleAvecOuSansRang) {
  if (!Ouvert()) GTEST_SKIP();
  Immeuble(1, 1, "rue A");
  // Code 7 and reference 4 differ, so the checks can tell the building written from the index it
  // is written at.
  Immeuble(7, 4, "rue B");
  Cellule("72CA1°001NUM", "1");
  Cellule("72CA1°001IMMCOD", "1");
  Cellule("72CA1°001BN", "saisi à la main");  // a value typed in the annex: one building's deletion removes it
  Cellule("72CA1°002NUM", "2");
  // Building 7 has its reference as rank and no cells: written alone at index 4.
  ASSERT_TRUE(GenererExtras2072(7, 4));
  EXPECT_EQ(Texte("72CA1°004ADR"), "7 rue B");
  EXPECT_EQ(Texte("72CA1°001BN"), "saisi à la main");
  // Without rank: asked first; "Non" changes nothing, "Oui" writes it after the highest index.
  const std::vector<std::string> avant = Codes();
  // Changes the answer of the dialogue installed in SetUp; the tests share that object with it
  // through the pointer.
  Dialogue->Reponse = mrNo;
  EXPECT_FALSE(GenererExtras2072(1, -1));
  EXPECT_EQ(Codes(), avant);
  // Still the one preview of the previous call: a refusal at the question stops the run before the
  // preview opens.
  EXPECT_EQ(Apercus, 1);
  Dialogue->Reponse = mrYes;
  ASSERT_TRUE(GenererExtras2072(1, -1));
  // The highest index was 4, taken by building 7, so building 1 goes to 5.
  EXPECT_EQ(Texte("72CA1°005IMMCOD"), "1");
}

TEST_P(GenerationExtras2072, SeptImmeublesEtTiersDansLesFichiersDeDetail) {
  if (!Ouvert()) GTEST_SKIP();
  for (int i = 1; i <= 7; ++i) Immeuble(i, i, "rue " + std::to_string(i));
  Sql("INSERT INTO TIERS_JG (TJG_RS, TJG_PRENOM, TJG_NUMV, TJG_NATV) VALUES (\"Durand\", \"Paul\", 3, \"rue Z\")");
  const std::string tiers = LignesRequete("SELECT MAX(TJG_CODE) FROM TIERS_JG").at(0);
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (7, \"T\", \"" + tiers + "\")");
  // A list cell left from a time with fewer buildings; the switch to the detail file must remove
  // it, or both forms of the list would coexist.
  Cellule("72CA11ADR01", "ancienne liste");
  ASSERT_TRUE(GenererExtras2072(0, -1));
  // The detail file of each year, to the byte: the template's header (ANSI) and one row per building.
  std::string attendu = "(N\xB0)NUM TEXT(3);(Adresse)ADR TEXT(75);(CP)CP TEXT(5);(Pays)PAY TEXT(3);(Locaux)NBL TEXT(5);(Acquis)VAL_IN TEXT(1)\r\n";
  // For building 1 the row is "1;1 rue 1;75001;;2;": the country is empty, NBL is 2, and VAL_IN is
  // empty because the year flag was not set.
  for (int i = 1; i <= 7; ++i) attendu += Format("%d;%d rue %d;75001;;2;\r\n", i, i, i);
  for (int y : {Annee, Annee - 1}) EXPECT_EQ(Octets(Detail("2072C3_DET1-1", y)), attendu);
  EXPECT_EQ(Texte("72CA11ADR01"), "<absent>");
  // The page count still covers all seven buildings; only the list moves to a file, not the
  // buildings' own cells.
  EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA1NBPAGE'"), (std::vector<std::string>{"7"}));
  // One holder: its cells, "NIT" with the rank of building 7, and no detail file (an old one goes).
  EXPECT_EQ(Texte("72CNIT01"), "7");  // the generator stores labels trimmed
  EXPECT_EQ(Texte("72CDTNAIT01"), "<absent>");
  EXPECT_FALSE(KELFichier::Existe(Detail("2072C3_DET2-1", Annee)));

  // Back to six buildings: the cells come back and the building list's detail file goes.
  Sql("DELETE FROM IMMEUBLE WHERE IMM_CODE = 2");
  // Building 7 is now the sixth of the list, so its address is expected under suffix 06 with its
  // own number 7.
  ASSERT_TRUE(GenererExtras2072(0, -1));
  EXPECT_EQ(Texte("72CA11ADR06"), "7 rue 7");
  EXPECT_FALSE(KELFichier::Existe(Detail("2072C3_DET1-1", Annee)));
}

TEST_P(GenerationExtras2072, ApercuSansGenerationRemetCeQuiEtait) {
  if (!Ouvert()) GTEST_SKIP();
  for (int i = 1; i <= 7; ++i) Immeuble(i, i, "rue " + std::to_string(i));
  ASSERT_TRUE(GenererExtras2072(0, -1));
  Cellule("72CA1°002BN", "saisi à la main");
  // A numeric value besides the label: putting back only the codes and texts would lose it, and
  // the snapshot taken next includes EC_V0 to catch that.
  Sql("UPDATE EXTRA_COMPTABLE SET EC_V0 = 1234.5 WHERE EC_CODE = '72CA1°002BN'");
  const std::vector<std::string> avant = LignesRequete("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE");
  const std::string detail = Octets(Detail("2072C3_DET1-1", Annee));
  // The user leaves the preview: the annex and its detail file stay as they were, the value typed by hand too.
  Sql("DELETE FROM IMMEUBLE WHERE IMM_CODE = 5");
  // With six buildings left, a confirmed run would bring back the list cells and delete the detail
  // file, so any leak of the abandoned run shows in the two comparisons below.
  Confirmer = false;
  EXPECT_FALSE(GenererExtras2072(0, -1));
  // One preview for the confirmed run and one for the abandoned run: the second call did reach the
  // preview before returning false.
  EXPECT_EQ(Apercus, 2);
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE"), avant);
  EXPECT_EQ(Octets(Detail("2072C3_DET1-1", Annee)), detail);
}

// The derived fixture is a test suite of its own; the instantiation of its base class does not
// cover the tests declared on it.
KEL_INSTANCIER_MAGASINS(GenerationExtras2072);

}  // namespace
}  // namespace kel
