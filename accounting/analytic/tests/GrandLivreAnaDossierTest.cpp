// The analytic ledger's work table on a real dossier, on the stores of each program: the live and archived
// exercises read alike, the order by section or by account, the section labels and display text, the
// lettering choices, the section filter with its wildcards, and the checks of the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/analytic/GrandLivreAna.h"
#include "accounting/analytic/GrandLivreAnaRapport.h"
#include "accounting/analytic/tests/AnalytiqueDossierTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class GrandLivreAnaDossier : public AnalytiqueDossier {
protected:
  void SetUp() override {
    AnalytiqueDossier::SetUp();
    Parametre("PAR_NIV_ANA", 2);
    Section("A", "", "", "Agence");
    Section("A", "X", "", "Atelier");
    Section("B", "", "", "Bureau");
    Compte("601000", "");
    Compte("706000", "");
    Ligne(1, "601000", 2024, 2, 5, 100, 0);
    Ligne(2, "706000", 2024, 1, 9, 0, 40);
    Ligne(3, "601000", 2024, 3, 1, 12, 0);
    Sql("UPDATE LIGNE_ECRITURE SET LE_PIECE = 'P1', LE_LIB = 'Achat de papier' WHERE LE_CODE = 1");
    Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) "
        "VALUES (1, 'A', 'X', '', 60, 0, 60, 0)");
    Split(1, "B", 40, 0);
    Split(2, "A", 0, 40);
    Split(3, "B", 12, 0);
    // An archived line of 2023.
    Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (1, 'OD', 2023, 6)");
    Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, CPT_CODE, HLE_JOUR, HLE_PIECE, HLE_LIB) VALUES (1, 1, "
        "'601000', 30, 'H1', 'Ancien')");
    Sql("INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_N2, HANA_N3, HANA_DEB_PIV, HANA_CRE_PIV) VALUES (1, 'A', "
        "'', '', 7, 0)");
  }
  static TSelectionGrandLivreAna Selection() {
    TSelectionGrandLivreAna s;
    s.Groupes[2] = {true, false, "1", "899999999999", ""};
    s.Debut = EncodeDate(2023, 1, 1);
    s.Fin = EncodeDate(2024, 12, 31);
    s.Lettrage = lgaOui;
    return s;
  }
  // "account section day debit/credit" of the table in its sort order.
  static std::vector<std::string> Table(bool ParSection) {
    return LignesRequete(std::string("SELECT CPT_CODE, N1, N2, ANNEE, MOIS, JOUR, DEBIT, CREDIT FROM TMP_GL_ANA ORDER BY ") +
                      (ParSection ? "N1, N2, N3, CPT_CODE, ANNEE, MOIS, JOUR, CODE"
                                  : "CPT_CODE, N1, N2, N3, ANNEE, MOIS, JOUR, CODE"),
                  "DB_TEMP");
  }
};

TEST_P(GrandLivreAnaDossier, TableParSectionOuParCompte) {
  TSelectionGrandLivreAna s = Selection();
  EXPECT_EQ(ConstruireGrandLivreAna(s, nullptr), 5);
  EXPECT_EQ(Table(true), (std::vector<std::string>{"601000|A||2023|6|30|7|0", "706000|A||2024|1|9|0|40",
                                                   "601000|A|X|2024|2|5|60|0", "601000|B||2024|2|5|40|0",
                                                   "601000|B||2024|3|1|12|0"}));
  // The labels of each level and the section's display text, carried down as SECTIONS_BAS too.
  EXPECT_EQ(LignesRequete("SELECT N1, LIBN1, N2, LIBN2, LIBN3, SECTIONS, SECTIONS_BAS, PIECE FROM TMP_GL_ANA WHERE JOUR = 5 "
                   "ORDER BY N1",
                   "DB_TEMP"),
            (std::vector<std::string>{"A|Agence|X|Atelier||A/X - (Atelier)|A/X - (Atelier)|P1",
                                      "B|Bureau||||B - (Bureau)|B - (Bureau)|P1"}));
  // The label's blanks made non-breaking.
  EXPECT_EQ(LignesRequete("SELECT LIB FROM TMP_GL_ANA WHERE N2 = 'X'", "DB_TEMP"),
            std::vector<std::string>{"Achat\xC2\xA0" "de\xC2\xA0papier"});
  // By account, built again over the table already there.
  s.ParSection = false;
  s.Debut = EncodeDate(2024, 1, 1);
  EXPECT_EQ(ConstruireGrandLivreAna(s, nullptr), 4);
  EXPECT_EQ(Table(false).front(), "601000|A|X|2024|2|5|60|0");
  // A section filter with a wildcard, and a bound that tries to close its literal: a mere code, which only
  // 706000 follows.
  s.N1 = "B*";
  EXPECT_EQ(ConstruireGrandLivreAna(s, nullptr), 2);
  s.N1.clear();
  s.Groupes[2] = {true, false, "7' OR '1'='1", "7zzzzzzzzzzzz", ""};
  EXPECT_EQ(ConstruireGrandLivreAna(s, nullptr), 1);
  // A list of accounts cut at ";" and line breaks.
  s.Groupes[2] = {true, true, "", "", "706000;\n601000"};
  EXPECT_EQ(ConstruireGrandLivreAna(s, nullptr), 4);
  // No group ticked (a registered edition builds without the window's checks): nothing, and no failure.
  for (TGroupeGrandLivreAna& g : s.Groupes) g.Coche = false;
  EXPECT_EQ(ConstruireGrandLivreAna(s, nullptr), 0);
}

TEST_P(GrandLivreAnaDossier, EcrituresLettrees) {
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = 'AA', LE_LETP1 = TRUE WHERE LE_CODE = 1");
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = 'AB', LE_LET_PARTIEL = TRUE WHERE LE_CODE = 3");
  struct TCas {
    TLettrageGrandLivreAna Lettrage;
    TDateTime Fin;
    int Lignes;
  };
  const TCas cas[] = {
      {lgaOui, EncodeDate(2024, 12, 31), 5},
      {lgaNon, EncodeDate(2024, 12, 31), 2},
      // Kept only when lettered with a line of N+1, and only for a period ending before N+1.
      {lgaNonSaufSupPeriode, EncodeDate(2024, 12, 31), 4},
      {lgaNonSaufSupPeriode, EncodeDate(2025, 1, 31), 2},
      // The partly lettered line and the unlettered ones, whose code is empty or absent.
      {lgaNonSaufPartiel, EncodeDate(2024, 12, 31), 3},
  };
  for (const TCas& c : cas) {
    TSelectionGrandLivreAna s = Selection();
    s.Lettrage = c.Lettrage;
    s.Fin = c.Fin;
    EXPECT_EQ(ConstruireGrandLivreAna(s, nullptr), c.Lignes) << c.Lettrage << " " << DateToStr(c.Fin);
  }
}

TEST_P(GrandLivreAnaDossier, ControlesDeLaSelection) {
  struct TCas {
    void (*Changer)(TSelectionGrandLivreAna&);
    const char* Message;
    bool Confirmation;
  };
  const TCas cas[] = {
      {[](TSelectionGrandLivreAna&) {}, "", false},
      {[](TSelectionGrandLivreAna& s) { s.Fin = s.Debut - 1; }, "La date de début est supérieure à la date de fin !", false},
      {[](TSelectionGrandLivreAna& s) { s.Groupes[1] = {true, false, "FZ", "FA", ""}; },
       "Le compte fournisseur de début d'édition est plus grand que celui de fin !", false},
      {[](TSelectionGrandLivreAna& s) { s.Groupes[2].Coche = false; }, "Aucun compte n'a été sélectionné !", true},
      {[](TSelectionGrandLivreAna& s) { s.Groupes[0] = {true, true, "", "", " ;\n"}; },
       "Aucun compte client n'a été sélectionné !", false},
      {[](TSelectionGrandLivreAna& s) { s.Groupes[2].Debut = ""; }, "Aucun compte général n'a été sélectionné !", false},
  };
  for (const TCas& c : cas) {
    TSelectionGrandLivreAna s = Selection();
    c.Changer(s);
    bool confirmation = false;
    EXPECT_EQ(VerifierSelectionGrandLivreAna(s, confirmation), c.Message);
    EXPECT_EQ(confirmation, c.Confirmation) << c.Message;
  }
  // The exercise is 2024: three years on is the limit.
  EXPECT_FALSE(FinAuDelaDeNPlus3(EncodeDate(2027, 1, 1)));
  EXPECT_TRUE(FinAuDelaDeNPlus3(EncodeDate(2027, 1, 2)));
}

// The header's section line with the chosen section's label: on the same line up to 77 characters together,
// counted in characters, an accented label as long as a plain one; on a second line past them.
TEST_P(GrandLivreAnaDossier, LigneDesSectionsEnCaracteres) {
  // "Niveau 1 : C/Niveau 2 : Toutes sections": 39 characters.
  for (const auto& [libelle, suite] : {std::pair{"Dépôt général des pièces détachées été", false},
                                       std::pair{"Dépôt général des pièces détachées été2", true}}) {
    Sql("DELETE FROM SECTION_ANA WHERE SEC_N1 = 'C'");
    Section("C", "", "", libelle);
    TSelectionGrandLivreAna s = Selection();
    s.N1 = "C";
    std::string ligne, suiteLigne;
    LigneSectionsGrandLivreAna(s, ligne, suiteLigne);
    const std::string attendue = "Niveau 1 : C/Niveau 2 : Toutes sections";
    EXPECT_EQ(ligne, suite ? attendue : attendue + " (" + libelle + ")") << libelle;
    EXPECT_EQ(suiteLigne, suite ? "(" + std::string(libelle) + ")" : "") << libelle;
  }
}

KEL_INSTANCIER_MAGASINS(GrandLivreAnaDossier);

}  // namespace
}  // namespace kel
