// The partner lists of the result returns and annexes on a real dossier: where the entries of the later pages go,
// the shifted exercise's two passes, the ten-per-cent threshold and its page count, and a second run.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "structures/U_BaseLivree.h"
#include "yearend/partners/ListesAssocies.h"

namespace kel {
namespace {

// Each generator reads the partners of the dossier and puts its values in the temporary table of a
// TGenererEcritureAssistant; GenererSansPrevisualisation then writes them to EXTRA_COMPTABLE. The
// tests mostly check the buffered values, and query the stored ones where replacement or a second
// run matters. This first test covers the arithmetic that sends a partner's rank to a page suffix
// and a line. The later ones show it through cell codes, where entries past the first page carry a
// "°002"-style suffix.
TEST(ListesAssocies, PagesDesListes) {
  const struct {
    int32_t Rang, ParPage;
    const char* Suffixe;
    int32_t Ligne;
  } cas[] = {{1, 5, "", 1}, {5, 5, "", 5}, {6, 5, "°002", 1}, {13, 12, "°002", 1}, {25, 12, "°003", 1}, {9, 8, "°002", 1}};
  for (const auto& c : cas) {
    const TPageListe p = PageListeAssocies(c.Rang, c.ParPage);
    EXPECT_EQ(p.Suffixe, c.Suffixe) << c.Rang;
    EXPECT_EQ(p.Ligne, c.Ligne) << c.Rang;
  }
}

// Adds to the open dossier the reference base that supplies title labels, kept in FPlaq for the
// length of a test.
class ListesAssocies : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without a dossier FPlaq stays null, which is why TearDown tests it before closing.
    if (!Ouvert()) return;
    const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
    FPlaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
    KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('M', 'M', 'Monsieur')");
    // The common base may hold this country already, so the row is added only when it is missing.
    if (LignesRequete("SELECT EDI_CODE FROM EDI_PAYS WHERE EDI_CODE = 'FR'", "DB_C_COMMUN").empty())
      KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('FR', 'FRANCE')");
  }
  void TearDown() override {
    // Takes away the scripted dialogue that a test may have installed, so that it does not answer
    // for the next one.
    KelMessageDlg::DefinirDialogue(nullptr);
    if (FPlaq) FPlaq->Close();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // A partner (natural person unless Morale), marked "31/65" unless told otherwise.
  static void Associe(int32_t Code, bool Morale, double Parts, bool Marque = true, const std::string& Nom = std::string()) {
    // Without a name, code 1 becomes "A01" with first name "P1"; the padding makes names sort in
    // code order. The street has blanks around it and the number is 0, so the expected addresses
    // show how each list trims and joins them.
    Sql(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_TITRE, ASS_NBPART, ASS_REP3165, ASS_NUMV, ASS_NATV) "
               "VALUES (%d, %s, '%s', 'P%d', 'M', %.2f, %s, 0, ' rue X ')",
               Code, Morale ? "TRUE" : "FALSE", Nom.empty() ? Format("A%02d", Code) : Nom, Code, Parts, Marque ? "TRUE" : "FALSE"));
  }
  // The total number of shares, against which the percentages are computed.
  static void Parts(double Total) { Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SNBACTIONS', 0, %.2f)", Total)); }
  // Reads the generator's buffer, not the stored cells, into a map from cell code to value.
  static std::map<std::string, std::string> Valeurs(const TGenererEcritureAssistant& G) {
    std::map<std::string, std::string> v;
    for (const std::string& l : LignesRequete("SELECT EC_CODE, EC_LIB, EC_V0 FROM " + G.NomTableTmp() + " WHERE EC_CODE <> ''", "DB_TEMP")) {
      // A row comes as "code|text|number". Only the first two bars are looked for, and an empty
      // text gives way to the number: "S65NBPAG||4" is read as "4".
      const size_t a = l.find('|'), b = l.find('|', a + 1);
      const std::string lib = l.substr(a + 1, b - a - 1);
      v[l.substr(0, a)] = lib.empty() ? l.substr(b + 1) : lib;
    }
    return v;
  }
  // Gives "absent" for a code that was not buffered, which keeps it distinct from one buffered
  // with an empty value.
  static std::string Val(const std::map<std::string, std::string>& V, const std::string& Code) {
    const auto i = V.find(Code);
    return i == V.end() ? "absent" : i->second;
  }

  std::unique_ptr<TKELDataBase> FPlaq;
};

TEST_P(ListesAssocies, Liste2031BisEt2139) {
  if (!Ouvert()) GTEST_SKIP();
  Associe(50, false, 1, false);  // not marked: in no list
  // Six partners for a list of five a page, so the last one has to open a second page.
  for (int32_t c = 1; c <= 6; ++c) Associe(c, false, 1);
  // An old value at a code that the new list does not fill. It can disappear only if the whole
  // former list is removed, not just overwritten.
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('S31B991', 0, 'ancien')");
  TGenererEcritureAssistant g;
  GenererListeAssocies(g, TContexteAssocies{"BIC", 'R', "RS", 0, 0}, 0);
  const auto v = Valeurs(g);
  EXPECT_EQ(Val(v, "S31B011"), "A01 P1");
  EXPECT_EQ(Val(v, "S31B021"), "rue X");  // no street number: the trimmed street alone
  EXPECT_EQ(Val(v, "S31B041"), "A02 P2");
  EXPECT_EQ(Val(v, "S31B151"), "A05 P5");
  EXPECT_EQ(Val(v, "S31B161"), "rue X");
  // On a later page the leading S is dropped and the suffix comes before the line number:
  // "S31B011" becomes "31B°002011".
  EXPECT_EQ(Val(v, "31B°002011"), "A06 P6");
  for (const auto& [code, valeur] : v) EXPECT_EQ(valeur.find("A50"), std::string::npos) << code;
  // The stored list goes when the new one is written, not before: a preview left without generating keeps it.
  EXPECT_EQ(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S31B991'").size(), 1u);
  ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  EXPECT_TRUE(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S31B991'").empty());
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S31B011'"), std::vector<std::string>{"A01 P1"});

  TGenererEcritureAssistant g39;
  GenererListeAssocies(g39, TContexteAssocies{"GEN", 'S', "RS", 0, 0}, 1);
  const auto v39 = Valeurs(g39);
  EXPECT_EQ(Val(v39, "S39F11"), "A01 P1");
  EXPECT_EQ(Val(v39, "S39F1ADR"), "rue X");
  // This list takes four a page, so the fifth partner opens the second one. In the address code
  // the suffix falls before "_ADR".
  EXPECT_EQ(Val(v39, "39F11°002"), "A05 P5");
  EXPECT_EQ(Val(v39, "39F1°002_ADR"), "rue X");
  TGenererEcritureAssistant g43;
  // Only the third context field changes, from "RS" to "RN", and the list moves from the S39F
  // codes to the S43D codes.
  GenererListeAssocies(g43, TContexteAssocies{"GEN", 'S', "RN", 0, 0}, 1);
  EXPECT_EQ(Val(Valeurs(g43), "S43D011"), "A01 P1");
}

// Nothing buffered in their place (no partner left in the list): the stored values go at once, as before a preview
// with nothing to show.
TEST_P(ListesAssocies, ListeVideSupprimeLAncienne) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('S31B011', 0, 'ancien')");
  // Contains the list's prefix, but not at the start. It must survive, so the deletion has to be
  // anchored on the beginning of the code.
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('XS31B011', 0, 'autre')");
  TGenererEcritureAssistant g;
  GenererListeAssocies(g, TContexteAssocies{"BIC", 'R', "RS", 0, 0}, 0);
  EXPECT_EQ(g.NombreExtraComptable(), 0);
  EXPECT_EQ(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE ORDER BY EC_CODE"), std::vector<std::string>{"XS31B011"});
}

TEST_P(ListesAssocies, Liste2065BisEtExerciceDecale) {
  if (!Ouvert()) GTEST_SKIP();
  // Twelve fit on a page, so the thirteenth partner, the only legal person, lands on the second.
  for (int32_t c = 1; c <= 13; ++c) Associe(c, c == 13, 10);
  // The exercise runs over two calendar years, 2026 and 2027, which makes it a shifted one.
  const TContexteAssocies decale{"BIC", 'S', "RN", EncodeDate(2026, 7, 1), EncodeDate(2027, 6, 30)};
  // The number of passes: asked only for a shifted exercise under corporate tax.
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  // The first two calls answer without a question: 0 when the second field is 'R', and 1 for an
  // exercise equal to the calendar year.
  EXPECT_EQ(NbAnneesListeAssocies(TContexteAssocies{"BIC", 'R', "", decale.Debut, decale.Fin}), 0);
  EXPECT_EQ(NbAnneesListeAssocies(TContexteAssocies{"BIC", 'S', "", EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)}), 1);
  EXPECT_TRUE(dialogue->Messages.empty());
  EXPECT_EQ(NbAnneesListeAssocies(decale), 1);
  dialogue->Reponse = mrYes;
  EXPECT_EQ(NbAnneesListeAssocies(decale), 2);
  // Exactly two messages prove that only the shifted calls asked; "no" gave one pass and "yes"
  // two.
  EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{MsgExerciceDecale2065, MsgExerciceDecale2065}));

  TGenererEcritureAssistant g;
  GenererListeAssocies(g, decale, 1);
  const auto v = Valeurs(g);
  EXPECT_EQ(Val(v, "S65G10"), "A01 P1");
  // With a single pass the year written is that of the start of the exercise.
  EXPECT_EQ(Val(v, "S65G13"), "2026");
  EXPECT_EQ(Val(v, "S65G12"), "10");
  EXPECT_EQ(Val(v, "S65G1COMPL"), "rue X");
  EXPECT_EQ(Val(v, "S65G1PAYS"), "FRANCE");
  EXPECT_EQ(Val(v, "S65GC0"), "A12 P12");
  EXPECT_EQ(Val(v, "65G10°002"), "A13");  // the legal entity after the natural persons
  EXPECT_EQ(v.count("65G1°002_QUA"), 1u);
  // Two passes: every partner twice, on consecutive lines, the start year then the end year.
  TGenererEcritureAssistant deux;
  GenererListeAssocies(deux, decale, 2);
  const auto v2 = Valeurs(deux);
  EXPECT_EQ(Val(v2, "S65G10"), "A01 P1");
  EXPECT_EQ(Val(v2, "S65G20"), "A01 P1");
  EXPECT_EQ(Val(v2, "S65G13"), "2026");
  EXPECT_EQ(Val(v2, "S65G23"), "2027");
  EXPECT_EQ(Val(v2, "S65G30"), "A02 P2");
  EXPECT_EQ(Val(v2, "65G10°003"), "A13");
}

TEST_P(ListesAssocies, BlocsDeDetail) {
  if (!Ouvert()) GTEST_SKIP();
  // The shares handed out below, 6 × 5 + 10, add up to this total.
  Parts(40);
  for (int32_t c = 1; c <= 6; ++c) Associe(c, false, 5);
  Associe(7, true, 10);
  // Both marks go to one natural and one legal person, so each kind of block can be checked with
  // them.
  Sql("UPDATE ASSOCIE SET ASS_GERANT = TRUE, ASS_SIRET = '12345678900011' WHERE ASS_CODE IN (1, 7)");
  TGenererEcritureAssistant g;
  GenererDetailAssocies(g, TContexteAssocies{"BIC", 'S', "RN", 0, 0});
  const auto v = Valeurs(g);
  EXPECT_EQ(Val(v, "PP0101"), "A01");
  EXPECT_EQ(Val(v, "PP0102"), "P1");
  EXPECT_EQ(Val(v, "PP0112"), "FRANCE");
  // 5 shares out of 40 make 12.5 %, read back with a decimal comma.
  EXPECT_EQ(Val(v, "PP0113"), "12,5");
  EXPECT_EQ(Val(v, "PP0120"), "X");
  EXPECT_EQ(Val(v, "PP0220"), "absent");
  EXPECT_EQ(Val(v, "PP°0020101"), "A06");  // the sixth block: PP°00201
  // The sixth natural person is not also written as a sixth block of the first page.
  EXPECT_EQ(Val(v, "PP0601"), "absent");
  // Legal persons have their own numbering: the seventh partner starts at block 01.
  EXPECT_EQ(Val(v, "PM0101"), "A07");
  EXPECT_EQ(Val(v, "PM0108"), "123456789");
  // The first name stored on the partner's row is left out for a legal person.
  EXPECT_EQ(Val(v, "PM0102"), "absent");
  // Four a page for a non-commercial chart under income tax.
  TGenererEcritureAssistant bnc;
  GenererDetailAssocies(bnc, TContexteAssocies{"BNC", 'R', "", 0, 0});
  EXPECT_EQ(Val(Valeurs(bnc), "PP°0020101"), "A05");
}

TEST_P(ListesAssocies, DixPourCentEtSecondPassage) {
  if (!Ouvert()) GTEST_SKIP();
  Parts(1000);
  // 100 shares out of 1000 are exactly 10 %: the threshold itself is included.
  for (int32_t c = 1; c <= 7; ++c) Associe(c, false, 100);
  Associe(8, false, 99.9);  // 9.99 %: counted only
  Associe(9, false, 0);     // no shares: not counted
  // Not marked, yet listed with its 10.01 %: the mark used by the other lists does not count here.
  Associe(10, true, 100.1, false);
  TGenererEcritureAssistant g;
  GenererAssocies10Pourcent(g);
  const auto v = Valeurs(g);
  EXPECT_EQ(Val(v, "S65PP01NOM"), "A01");
  EXPECT_EQ(Val(v, "S65PP06PAR"), "100");
  // Six natural persons fit under the S65PP codes; the seventh moves to the code with the suffix
  // "°004".
  EXPECT_EQ(Val(v, "65PP1°004NOM"), "A07");
  EXPECT_EQ(Val(v, "65PP2°004NOM"), "absent");
  for (const auto& [code, valeur] : v) EXPECT_NE(valeur, "A08") << code;
  EXPECT_EQ(Val(v, "S65PM01DEN"), "A10");
  // The seven listed partners plus partner 8, who is under the threshold. Their shares are 7 × 100
  // + 99.9 = 799.9.
  EXPECT_EQ(Val(v, "65NBASSPP"), "8");
  EXPECT_EQ(Val(v, "65NBPARPP"), "799,9");
  EXPECT_EQ(Val(v, "S65NBASS"), "1");
  // All partners holding shares, 8 natural and 1 legal; partner 9, with none, is left out.
  EXPECT_EQ(Val(v, "CRM_NBASS"), "9");
  EXPECT_EQ(Val(v, "S65NBPAG"), "4");
  ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  // The stored rows are kept for comparison. The second run starts with the first run's totals
  // already stored, and must neither add to them nor leave extra rows.
  const std::vector<std::string> ecrites = LignesRequete("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE");
  TGenererEcritureAssistant encore;
  GenererAssocies10Pourcent(encore);
  EXPECT_EQ(Valeurs(encore), v);
  ASSERT_NE(encore.GenererSansPrevisualisation(false), nullptr);
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE"), ecrites);
}

TEST_P(ListesAssocies, Listes2035Et2036) {
  if (!Ouvert()) GTEST_SKIP();
  Parts(90);
  for (int32_t c = 1; c <= 9; ++c) Associe(c, c == 9, 10, c != 2);  // the lists take the unmarked too
  Sql("UPDATE ASSOCIE SET ASS_SIRET = '98765432100011' WHERE ASS_CODE = 9");
  TGenererEcritureAssistant g35;
  GenererAssocies2035(g35);
  const auto v35 = Valeurs(g35);
  // The title code "M" is replaced by its label from EDI_TFJ, here "Monsieur".
  EXPECT_EQ(Val(v35, "35AS011"), "Monsieur A01 P1");
  EXPECT_EQ(Val(v35, "35AS01_COMPL"), "0 rue X");
  EXPECT_EQ(Val(v35, "35AS021"), "Monsieur A02 P2");
  // Eight a page: the ninth partner, a legal person, opens the second and is written without its
  // first name.
  EXPECT_EQ(Val(v35, "35AS011°002"), "Monsieur A09");
  TGenererEcritureAssistant g36;
  GenererAssocies2036(g36);
  const auto v36 = Valeurs(g36);
  EXPECT_EQ(Val(v36, "36°0012311"), "A01 P1");
  EXPECT_EQ(Val(v36, "36°001N1"), "1");
  EXPECT_EQ(Val(v36, "36°0022311"), "A09");
  EXPECT_EQ(Val(v36, "36°00223110"), "987654321");
  // The number runs on across pages: the first entry of page 2 is 9, not 1.
  EXPECT_EQ(Val(v36, "36°002N1"), "9");
  EXPECT_EQ(Val(v36, "365NBPAGE"), "2");
  EXPECT_EQ(Val(v36, "SCMNBPARTS"), "90");
}

KEL_INSTANCIER_MAGASINS(ListesAssocies);

}  // namespace
}  // namespace kel
