// The building register's rules on a real dossier: the limit of 200 buildings, the reference of a new building,
// the checks before a building is stored (address, TVVI nature and surface, reference) and the deletion carried
// to the free-enjoyment holders and the entities' lists of references.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "structures/U_BaseLivree.h"
#include "yearend/partners/Immeubles.h"

namespace kel {
namespace {

// The tests seed the dossier with raw SQL, call one register function and compare the rows read
// back, each returned as one string with its fields joined by "|". This first test needs no
// dossier, since the function under it only turns one string into another. The others run on the
// fixture's open dossier and skip when none could be opened. The fixture's helpers write register
// rows and EXTRA_COMPTABLE cells, and supply a complete entry form that the control cases then
// spoil.
TEST(Immeubles, ListeDesReferencesDUneEntite) {
  EXPECT_EQ(RetirerReferenceImmeuble("1;5;12;", 5), "1;12;");
  EXPECT_EQ(RetirerReferenceImmeuble("1;5;12;", 1), "5;12;");
  // Entries are compared whole: removing 5 leaves 15 and 51, which only contain the digit. The
  // last entry also goes although no ";" closes it.
  EXPECT_EQ(RetirerReferenceImmeuble("15;51;5", 5), "15;51;");
  EXPECT_EQ(RetirerReferenceImmeuble("5;", 5), "");
  EXPECT_EQ(RetirerReferenceImmeuble("", 5), "");
}

class RegistreImmeubles : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // The address is the same for each row, so the tests tell buildings apart by code and reference
  // alone.
  static void Immeuble(int Code, int Reference) {
    Sql(Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV, IMM_CP, IMM_BUR) VALUES (%d, %d, \"rue X\", \"75001\", "
               "\"Paris\")",
               Code, Reference));
  }
  // A cell carries a text, a number or both. The number defaults to 0 and the month is fixed at 0,
  // so a test names only what it needs.
  static void Cellule(const std::string& Code, const std::string& Lib, double V0 = 0) {
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (" + KELValSQLJet::Instance().Texte(Code) + ", 0, " +
        KELValSQLJet::Instance().Texte(Lib) + ", " + KELValSQLJet::Instance().Reel(V0) + ")");
  }
  // A form that passes the controls. Reference equals ReferenceInitiale, so it counts as
  // unchanged; a case must alter Reference to reach the duplicate check.
  static TSaisieImmeuble Complet() {
    TSaisieImmeuble s;
    s.Code = 1;
    s.Reference = 1;
    s.ReferenceInitiale = 1;
    s.Voie = "rue X";
    s.CodePostal = "75001";
    s.Ville = "Paris";
    s.NatureTVVI = "1";
    s.NatureB = "B";
    s.UniteSurface = "m2";
    s.Surface = 80.5;
    return s;
  }
};

// The next reference is the highest one plus 1, whatever the insertion order or the number of
// rows: 6 then 5 gives 7, neither 6 nor 3. An empty register starts at 1.
TEST_P(RegistreImmeubles, ReferenceEtNombreMaximal) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(ProchaineReferenceImmeuble(), 1);
  Immeuble(1, 6);
  Immeuble(2, 5);
  EXPECT_EQ(ProchaineReferenceImmeuble(), 7);
  // Codes 1 and 2 exist already, so the loop stops with NbMaxImmeubles - 1 rows, 199 for a limit
  // of 200, and one place is left. The references start at 103 and stay clear of 5 and 6.
  for (int i = 3; i <= NbMaxImmeubles - 1; ++i) Immeuble(i, 100 + i);
  EXPECT_TRUE(AjoutImmeublePossible());
  // This row fills the last place. Its reference, 1000, lies above those of the loop, which end at
  // 100 + 199 = 299.
  Immeuble(NbMaxImmeubles, 1000);
  EXPECT_FALSE(AjoutImmeublePossible());
}

TEST_P(RegistreImmeubles, ControlesAvantEnregistrement) {
  if (!Ouvert()) GTEST_SKIP();
  // The form stands for building 1 with reference 1. With these two rows, reference 2 belongs to
  // another building and 3 is free.
  Immeuble(1, 1);
  Immeuble(2, 2);
  struct TCas {
    const char* Nom;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*Modifier)(TSaisieImmeuble&);
    // Passed as the second argument of the control. When false, only the address is checked: the
    // "2072 sans nature" case passes with no nature, no surface and a reference that building 2
    // already holds.
    bool TVVI;
    const char* Message;
    // The expected Restaurer flag is true for a taken or an empty reference, but false for a
    // reference of 0, although that one is refused too.
    bool Restaurer;
  };
  // The messages also fix the order of the checks. "sans voie" blanks both street and town and
  // expects the street message, so the street is tested first, and a text of one space counts as
  // empty.
  const std::vector<TCas> cas = {
      {"complet", [](TSaisieImmeuble&) {}, true, "", false},
      {"sans voie", [](TSaisieImmeuble& s) { s.Voie = " "; s.Ville.clear(); }, false, "Intitulé de la voie non renseigné !", false},
      {"sans code postal", [](TSaisieImmeuble& s) { s.CodePostal.clear(); }, false, "Code postal non renseigné !", false},
      {"sans ville", [](TSaisieImmeuble& s) { s.Ville.clear(); }, true, "Ville non renseignée !", false},
      // The 2072 context asks only the address.
      {"2072 sans nature", [](TSaisieImmeuble& s) { s.NatureTVVI = "0"; s.Surface = 0; s.Reference = 2; }, false, "", false},
      {"sans nature", [](TSaisieImmeuble& s) { s.NatureTVVI = "0"; }, true, "La nature n’est pas renseignée !", false},
      {"sans surface", [](TSaisieImmeuble& s) { s.Surface = 0; }, true, "La surface n'est pas renseignée !", false},
      {"non bâti sans unité", [](TSaisieImmeuble& s) { s.NatureB = "NB"; s.UniteSurface.clear(); }, true,
       "L’unité de surface n’est pas renseignée !", false},
      {"référence prise", [](TSaisieImmeuble& s) { s.Reference = 2; }, true, "Un immeuble avec cette référence existe déjà !", true},
      {"référence vide", [](TSaisieImmeuble& s) { s.Reference.reset(); }, true, "Référence non renseignée !", true},
      {"référence nulle", [](TSaisieImmeuble& s) { s.Reference = 0; }, true, "Un immeuble ne peut pas avoir 0 pour référence !", false},
      {"référence libre", [](TSaisieImmeuble& s) { s.Reference = 3; }, true, "", false},
      // A new building taking its own initial reference, or an unchanged one, passes.
      {"inchangée", [](TSaisieImmeuble& s) { s.Code = 0; s.Reference = 2; s.ReferenceInitiale = 2; }, true, "", false},
  };
  for (const TCas& c : cas) {
    // A fresh form for each case keeps one case's changes out of the next.
    TSaisieImmeuble s = Complet();
    c.Modifier(s);
    const TControleImmeuble r = ControlerSaisieImmeuble(s, c.TVVI);
    EXPECT_EQ(r.Message, c.Message) << c.Nom;
    EXPECT_EQ(r.Restaurer, c.Restaurer) << c.Nom;
  }
}

TEST_P(RegistreImmeubles, Suppression) {
  if (!Ouvert()) GTEST_SKIP();
  // References 5 and 15 share a digit, so a removal by substring would damage the "15;" entries
  // and show in the last comparison.
  Immeuble(1, 5);
  Immeuble(2, 15);
  // Both buildings get an A row and a T row. The deletion must take both natures of building 1 and
  // neither of building 2.
  for (const int imm : {1, 2})
    for (const char* nature : {"A", "T"})
      Sql(Format("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (%d, \"%s\", \"3\")", imm, nature));
  Sql("INSERT INTO ENTITE (ENT_CODE, ENT_REF_IMM) VALUES (1, \"5;15;\")");
  Sql("INSERT INTO ENTITE (ENT_CODE, ENT_REF_IMM) VALUES (2, \"15;\")");
  // This entity has no list at all. It must come through the deletion unharmed and reads back as
  // "3|".
  Sql("INSERT INTO ENTITE (ENT_CODE) VALUES (3)");
  // The argument is the building's code, 1, while the entities list its reference, 5. The link
  // between the two is held by the building's own row, which this call removes.
  SupprimerImmeuble(1);
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, IMM_REF FROM IMMEUBLE"), (std::vector<std::string>{"2|15"}));
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, LIE_NATURE FROM LISTE_IMMEUBLE_ENTITE ORDER BY LIE_NATURE"),
            (std::vector<std::string>{"2|A", "2|T"}));
  EXPECT_EQ(LignesRequete("SELECT ENT_CODE, ENT_REF_IMM FROM ENTITE ORDER BY ENT_CODE"),
            (std::vector<std::string>{"1|15;", "2|15;", "3|"}));
  // A building no longer there: nothing changes.
  SupprimerImmeuble(1);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM IMMEUBLE"), (std::vector<std::string>{"1"}));
}

TEST_P(RegistreImmeubles, RangsDansLes2072) {
  if (!Ouvert()) GTEST_SKIP();
  Immeuble(1, 4);
  Immeuble(2, 2);
  // With no annex cell written yet, a building's rank is its reference: code 1 gives 4 and code 2
  // gives 2.
  EXPECT_EQ(RangsImmeubles(), (std::map<int32_t, int32_t>{{1, 4}, {2, 2}}));
  // A building written in the annex keeps the index of its cells; a key no longer in the register is ignored.
  Cellule("72CA1°003IMMCOD", "1");
  Cellule("72CA1°005IMMCOD", "9");
  // The index in the cell code "72CA1°003IMMCOD" wins over the stored reference 4. Building 2 has
  // no such cell and falls back on its reference. Code 9 has a cell at index 5 but no register
  // row, hence -1.
  EXPECT_EQ(ObtenirRangImmeuble(1), 3);
  EXPECT_EQ(ObtenirRangImmeuble(2), 2);
  EXPECT_EQ(ObtenirRangImmeuble(9), -1);
}

TEST_P(RegistreImmeubles, RecuperationDepuisLesExtraComptables) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_FALSE(ExtrasImmeublesPresents());
  EXPECT_EQ(RecupererImmeublesDepuisExtras(), 0);
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  // The labels are turned into codes through this base, so it must be open under the name
  // "DB_C_PLAQVR" before EDI_RF2 is filled and the recovery runs.
  std::unique_ptr<TKELDataBase> plaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_RF2 (EDI_CODE, EDI_LIB) VALUES ('U', 'Urbain')");
  // The leading number is split off the street: IMM_NUMV becomes 12 and IMM_NATV "rue X", and the
  // letter B appears in neither.
  Cellule("72CA1°001ADR", "12B rue X");
  Cellule("72CA1°001NBLOC", "", 3);
  Cellule("72CA1°001CP", "75001");
  Cellule("72CA1°001VIL", "Paris");
  Cellule("72CA1°001IMMANNEE", "X");
  // The cell holds the label; the register stores its code, so "Urbain" becomes "U".
  Cellule("72CA1°001NATA", "Urbain");
  Cellule("72CA1°002ADR", "rue Y");
  Cellule("72CA1°002CPLT", "");
  // A label with no matching code leaves the column empty and does not stop the recovery.
  Cellule("72CA1°002DED", "Inconnue");
  Cellule("72CA1°003CPLT", " ");  // an index holding only empty texts makes no building
  EXPECT_TRUE(ExtrasImmeublesPresents());
  // Three indexes have cells, but the third holds only a blank, so two buildings are made.
  EXPECT_EQ(RecupererImmeublesDepuisExtras(), 2);
  EXPECT_EQ(LignesRequete("SELECT IMM_NUMV, IMM_NATV, IMM_NBLOC, IMM_CP, IMM_BUR, IMM_NATURE_A, IMM_CPLT, IMM_DEDUCTION_SPE FROM "
                          "IMMEUBLE ORDER BY IMM_CODE"),
            (std::vector<std::string>{"12|rue X|3|75001|Paris|U||", "0|rue Y|0|||||"}));
  // The "X" in the IMMANNEE cell becomes a true IMM_ANNEE. The second building has no such cell
  // and is not selected.
  EXPECT_EQ(LignesRequete("SELECT IMM_NUMV FROM IMMEUBLE WHERE IMM_ANNEE = " + KELValSQLJet::Instance().Booleen(true)),
            (std::vector<std::string>{"12"}));
  // A register that holds buildings is left as it is.
  EXPECT_EQ(RecupererImmeublesDepuisExtras(), 0);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM IMMEUBLE"), (std::vector<std::string>{"2"}));
  plaq->Close();
}

TEST_P(RegistreImmeubles, LiensDeJouissanceGratuite) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, \"A\", \"4\")");
  // The same holder and nature on another building: a deletion that forgot to filter on the
  // building would remove this row.
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (2, \"A\", \"4\")");
  // A holder kept as an older version stored it: its row stays as it is.
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, \"L1\", \"T\", \" 3\")");
  EnregistrerLiensImmeuble(1, {{'U', 7}, {'T', 3}, {'A', 5}});
  // LIE_CODE tells a kept row from a rewritten one. The T row still has "L1" and its blank before
  // 3, so " 3" was recognised as holder 3; under A, holder 4 has given way to 5.
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, LIE_CODE, LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE ORDER BY IMM_CODE, LIE_NATURE"),
            (std::vector<std::string>{"1||A|5", "1|L1|T| 3", "1||U|7", "2||A|4"}));
  // No tick left: the building has no holder any more; the other building keeps its own.
  EnregistrerLiensImmeuble(1, {});
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE"), (std::vector<std::string>{"2|A|4"}));
}

// The title typed on a card is looked up upper-cased and without its accents, in the legal forms for a legal person and
// in the civilities otherwise; the legal form's INSEE wording the same way.
TEST_P(RegistreImmeubles, TitreTapeSansAccents) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  std::unique_ptr<TKELDataBase> plaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  // "sté" is matched with the code "STE", not with the label, which is what comes back.
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB, EDI_LIB_INSEE) VALUES ('5499', 'STE', "
                                     "'Société', 'Société commerciale')");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TITRE (EDI_CODE, EDI_LIB) VALUES ('MEE', 'Madame')");
  EXPECT_EQ(LibelleTitreTiers("sté", true), "Société");
  EXPECT_EQ(LibelleInseeFormeJuridique("Sté"), "Société commerciale");
  EXPECT_EQ(LibelleTitreTiers("mée", false), "Madame");
  // The flag chooses the table: "MEE" exists only among the civilities, so asking for a legal
  // person finds nothing and returns an empty text.
  EXPECT_EQ(LibelleTitreTiers("mée", true), "");
  EXPECT_EQ(LibelleTitreTiers("  ", false), "");
  plaq->Close();
}

TEST_P(RegistreImmeubles, PremierImmeubleALAdresseDuDossier) {
  if (!Ouvert()) GTEST_SKIP();
  // The address comes from the dossier's own row in the common base, so the update is limited to
  // the current dossier.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_NUM_VOIE = '12', DOS_NAT_VOIE = 'rue Haute', DOS_CPLT = 'Bât. A', "
                                     "DOS_POSTAL = '69001', DOS_BUREAU = 'Lyon' WHERE DOS_CODE = " +
                                         KELValSQLJet::Instance().Texte(CodeDossierEnCours()));
  // The new building takes both code 1 and reference 1. A result of 0, as in the second call,
  // means that nothing was created.
  EXPECT_EQ(CreerPremierImmeuble(), 1);
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CPLT, IMM_CP, IMM_BUR FROM IMMEUBLE"),
            (std::vector<std::string>{"1|1|12|rue Haute|Bât. A|69001|Lyon"}));
  // A register that holds a building is left as it is.
  EXPECT_EQ(CreerPremierImmeuble(), 0);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM IMMEUBLE"), (std::vector<std::string>{"1"}));
}

KEL_INSTANCIER_MAGASINS(RegistreImmeubles);

}  // namespace
}  // namespace kel
