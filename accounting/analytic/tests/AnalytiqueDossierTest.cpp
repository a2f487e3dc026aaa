// Analytic accounting on a real dossier, on the stores of each program (the Jet files and SQLite, or the
// run's MariaDB server): the level names, section labels and creation, the default account ranges, the
// conversion to non-hierarchical sections, the monthly archive of the totals and the automatic distribution
// by keys, each run twice where a second run must change nothing, and a failure that must leave nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/analytic/ArchivageAnalytique.h"
#include "accounting/analytic/VentilationAnaAuto.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "accounting/analytic/tests/AnalytiqueDossierTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

TEST_P(AnalytiqueDossier, NiveauxLibellesEtFourchettes) {
  Parametre("PAR_NIV_ANA", 2);
  Parametre("PAR_ANA_LIB_N2", "Activité");
  EXPECT_EQ(LibelleNiveauAna(2), "Activité");
  EXPECT_EQ(LibelleNiveauAna(1), "Niveau 1");  // never named
  EXPECT_EQ(NombreNiveauxAna("DB_D_COMPTA"), 2);
  EXPECT_TRUE(AnalytiqueHierarchique(""));
  Section("A", "", "", "Agence");
  Section("A", "B", "", "Atelier");
  Section("", "B", "", "Vente");
  EXPECT_EQ(LibelleSectionAna("A", "B", ""), "Atelier");
  EXPECT_EQ(LibelleCompletSectionAna("A", "B", "", true), "(Atelier)");
  EXPECT_EQ(LibelleCompletSectionAna("A", "Z", "", false), "Aucun libellé");
  Parametre("PAR_ANA_NON_HIERARCHIQUE", true);
  // Non-hierarchical: the deepest code alone names the section.
  EXPECT_EQ(LibelleSectionAna("A", "B", ""), "Vente");
  EXPECT_EQ(LibelleCompletSectionAna("A", "B", "", false), "A / B Agence/Vente");
  EXPECT_EQ(LibelleCompletSectionAna("A", "Z", "", true), "(A / Z) (Agence/Aucun libellé)");

  struct TCas {
    bool Ana12345, Ana6, Ana7;
    std::string Generaux, Clients;
  };
  const TCas cas[] = {{true, false, false, "1-899999999999", "C-Czzzzzzzzzzzz"},
                      {false, true, true, "6-799999999999", "-"},
                      {false, true, false, "6-699999999999", "-"},
                      {false, false, false, "7-799999999999", "-"}};
  for (const TCas& c : cas) {
    Parametre("PAR_ANA12345", c.Ana12345);
    Parametre("PAR_ANA6", c.Ana6);
    Parametre("PAR_ANA7", c.Ana7);
    TFourchettes f;
    FourchettesAnaParDefaut(f);
    EXPECT_EQ(f[2].Deb + "-" + f[2].Fin, c.Generaux);
    EXPECT_EQ(f[0].Deb + "-" + f[0].Fin, c.Clients);
  }
}

TEST_P(AnalytiqueDossier, CreationDemandeeDesSections) {
  std::vector<std::string> questions;
  std::vector<std::string> reponses;
  const TSaisieTexte saisir = [&](const std::string& Titre, const std::string& Invite, std::string& Valeur) {
    questions.push_back(Titre + "|" + Invite + "|" + Valeur);
    if (reponses.empty()) return false;
    Valeur = reponses.front();
    reponses.erase(reponses.begin());
    return true;
  };
  // Analytic accounting off: false, nothing asked.
  EXPECT_FALSE(DemanderCreationSectionsAna("A", "", "", saisir));
  Parametre("PAR_NIV_ANA", 3);
  Parametre("PAR_ANA_LIB_N2", "Activité");
  Section("A", "", "", "Agence");
  reponses = {"Atelier"};
  // Level 2 is created with the typed label; the cancel at level 3 stops there.
  EXPECT_FALSE(DemanderCreationSectionsAna("A", "B", "C", saisir));
  EXPECT_EQ(questions, (std::vector<std::string>{"Ajout dans Activité|Section A B |A B",
                                                 "Ajout dans Niveau 3|Section A B C|A B C"}));
  EXPECT_EQ(Sections(), (std::vector<std::string>{"A|||Agence", "A|B||Atelier"}));
  reponses = {"Pièce"};
  questions.clear();
  EXPECT_TRUE(DemanderCreationSectionsAna("A", "B", "C", saisir));
  EXPECT_EQ(questions.size(), 1u);
  // Everything there: nothing asked.
  EXPECT_TRUE(DemanderCreationSectionsAna("A", "B", "C", saisir));
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(Sections().back(), "A|B|C|Pièce");
}

TEST_P(AnalytiqueDossier, ConversionNonHierarchiqueUneFoisEtEntiere) {
  Parametre("PAR_NIV_ANA", 2);
  Section("A", "", "", "Agence A");
  Section("B", "", "", "Agence B");
  Section("A", "X", "", "Vente");
  Section("B", "X", "", "Vente B");
  Section("A", "X", "T", "Trois");
  Section("", "", "", "Vide");
  Sql("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) "
      "VALUES ('K1', 1, 'A', '', 'C', 100)");
  Split(1, "B", 10, 0);
  Sql("UPDATE ANALYTIQUE SET ANA_N2 = 'X' WHERE LE_CODE = 1");
  Split(2, "A", 10, 0);
  Sql("UPDATE ANALYTIQUE SET ANA_N3 = 'Z' WHERE LE_CODE = 2");

  ASSERT_TRUE(ConvertirAnalytiqueNonHierarchique(true));
  const std::vector<std::string> sections = {"|#ANA_MOD||Créée par la modification analytique", "|X||Vente",
                                             "||T|Trois", "A|||Agence A", "B|||Agence B"};
  const auto trie = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(trie(Sections()), trie(sections));
  EXPECT_EQ(Lignes("SELECT LR_N1, LR_N2, LR_N3 FROM LIGNE_REPARTITION"), std::vector<std::string>{"A|#ANA_MOD|"});
  const std::vector<std::string> splits = {"B|X|", "A|#ANA_MOD|"};
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_N2, ANA_N3 FROM ANALYTIQUE ORDER BY LE_CODE"), splits);
  EXPECT_FALSE(AnalytiqueHierarchique());
  // Forced again: no question, nothing changes.
  Messages.clear();
  ASSERT_TRUE(ConvertirAnalytiqueNonHierarchique(true));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(trie(Sections()), trie(sections));
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_N2, ANA_N3 FROM ANALYTIQUE ORDER BY LE_CODE"), splits);
}

TEST_P(AnalytiqueDossier, ConversionEnEchecNeLaisseRien) {
  Parametre("PAR_NIV_ANA", 2);
  Section("A", "X", "", "Vente");
  Section("B", "X", "", "Vente B");
  // The key lines cannot be read: the conversion fails after the sections were rewritten.
  Sql("DROP TABLE LIGNE_REPARTITION");
  EXPECT_ANY_THROW(ConvertirAnalytiqueNonHierarchique(true));
  EXPECT_EQ(Sections(), (std::vector<std::string>{"A|X||Vente", "B|X||Vente B"}));
  EXPECT_TRUE(AnalytiqueHierarchique());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAMETRE_COMPTA WHERE PAR_ANA_NON_HIERARCHIQUE = TRUE"),
            std::vector<std::string>{"0"});
}

TEST_P(AnalytiqueDossier, ArchivageDuMois) {
  // The exercise is 2024; a line before it, lines inside, the day after the end and later.
  Compte("601000", "");
  Compte("706000", "");
  Ligne(1, "601000", 2023, 12, 31, 5, 0);
  Ligne(2, "601000", 2024, 1, 1, 10, 0);
  Ligne(3, "601000", 2024, 3, 31, 20, 0);
  Ligne(4, "706000", 2024, 2, 10, 0, 7);
  Ligne(5, "601000", 2024, 4, 1, 40, 0);
  Ligne(6, "601000", 2025, 1, 1, 80, 0);
  Ligne(7, "601000", 2025, 2, 28, 1, 0);
  // Nothing in the period: nothing written.
  TArchivageAnalytique vide(EncodeDate(2024, 3, 31));
  EXPECT_EQ(vide.NombreEnreg(), 0);
  vide.MettreAJourTable(nullptr);
  for (int32_t le = 1; le <= 7; ++le) Split(le, "A", le == 4 ? 0 : 1.5 * le, le == 4 ? 7 : 0);
  Split(3, "B", 2, 0);
  const std::string archive =
      "SELECT ARC_ANA_MOIS, ARC_ANA_ANNEE, ANA_N1, ANA_N2, ANA_N3, CPT_CODE, ARC_ANA_DEB, ARC_ANA_CRE FROM "
      "ARCHIVAGE_ANALYTIQUE ORDER BY ARC_ANA_ANNEE, ARC_ANA_MOIS, ANA_N1, CPT_CODE";

  EXPECT_TRUE(Lignes(archive).empty());

  TAttente attente;
  {
    TArchivageAnalytique mars(EncodeDate(2024, 3, 31));
    // Lines 2 and 3 of A on 601000 in two months make one row.
    EXPECT_EQ(mars.NombreEnreg(), 3);
    mars.MettreAJourTable(&attente);
  }
  EXPECT_EQ(attente.Position(), 3);
  const std::vector<std::string> mars = {"3|2024|A|||601000|7,5|0", "3|2024|A|||706000|0|7",
                                         "3|2024|B|||601000|2|0"};
  EXPECT_EQ(Lignes(archive), mars);
  // The same month archived again, after a new line: the month's rows replaced, no duplicate refused.
  Split(2, "A", 1, 0);
  TArchivageAnalytique(EncodeDate(2024, 3, 31)).MettreAJourTable(nullptr);
  EXPECT_EQ(Lignes(archive), (std::vector<std::string>{"3|2024|A|||601000|8,5|0", "3|2024|A|||706000|0|7",
                                                       "3|2024|B|||601000|2|0"}));
  // After the exercise: from the day after its end.
  TArchivageAnalytique fevrier(EncodeDate(2025, 2, 28));
  EXPECT_EQ(fevrier.NombreEnreg(), 1);
  fevrier.MettreAJourTable(nullptr);
  EXPECT_EQ(Lignes(archive).back(), "2|2025|A|||601000|19,5|0");
}

TEST_P(AnalytiqueDossier, VentilationParCles) {
  Parametre("PAR_NIV_ANA", 1);
  Cle("TIERS", true, {{"A", 33.33}, {"B", 33.33}, {"C", 33.34}});
  Cle("NEUF", true, {{"A", 45}, {"B", 45}});
  Cle("MOITIE", false, {{"M", 50}, {"N", 50}});
  Cle("VIDE", true, {});
  Cle("MINI", true, {{"P", 30}, {"Q", 30}, {"R", 30}});
  Compte("601000", "TIERS");
  Compte("602000", "NEUF");
  Compte("603000", "");
  Compte("604000", "VIDE");
  Compte("605000", "MINI");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ANA, CPT_COL) VALUES ('606000', 'Hors analytique', 'N', FALSE)");
  Ligne(1, "601000", 2024, 3, 1, 100.01, 0);
  Ligne(2, "602000", 2024, 3, 2, 0, 200);
  Ligne(3, "603000", 2024, 3, 3, 100, 0, "D", 2);
  Ligne(4, "604000", 2024, 3, 4, 10, 0);
  Ligne(5, "605000", 2024, 3, 5, 0.01, 0);
  Ligne(6, "606000", 2024, 3, 6, 10, 0);
  Ligne(7, "601000", 2024, 3, 7, 0, 0);
  Split(1, "OLD", 100.01, 0);
  Split(6, "KEEP", 10, 0);
  TSelectionVentilation s;
  s.Cle = "MOITIE";
  s.Types[0] = {true, false, "6", "699999999999", ""};
  ASSERT_TRUE(ControlerSelectionVentilation(s).empty());
  const std::vector<std::string> attendu = {
      // The automatic key's last line takes the rest once the shares reach 100 %.
      "1|A|33,33||33,33|", "1|B|33,33||33,33|", "1|C|33,35||33,35|",
      // 90 %: the last 10 % on the last booked sections.
      "2|A||90||90", "2|B||90||90", "2|B||20||20",
      // No key of its own: the chosen key, its amounts converted.
      "3|M|50||100|", "3|N|50||100|",
      // A key without lines: the whole amount on one row without sections.
      "4||10||10|",
      // Every share rounded to 0: the rest on the key's first line, never on the line before's.
      "5|P|0,01||0,01|",
      "6|KEEP|10|0|10|0"};
  TAttente attente;
  VentilerAnalytique(s, &attente);
  EXPECT_EQ(Splits(), attendu);
  EXPECT_EQ(attente.Position(), attente.ValeurMax());
  // A second run over lines already split: the same rows.
  VentilerAnalytique(s, nullptr);
  EXPECT_EQ(Splits(), attendu);

  // A currency the conversion does not know fails the run before anything is deleted.
  Ligne(8, "603000", 2024, 3, 8, 10, 0, "Y", 0);
  try {
    VentilerAnalytique(s, nullptr);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Monnaie \"Y\" non gérée !");
  }
  EXPECT_EQ(Splits(), attendu);
}

TEST_P(AnalytiqueDossier, ControlesEtCriteresDeVentilation) {
  TSelectionVentilation s;
  EXPECT_EQ(ControlerSelectionVentilation(s), std::vector<std::string>{"Vous devez indiquer une clé de répartition !"});
  s.Cle = "K";
  EXPECT_EQ(ControlerSelectionVentilation(s),
            std::vector<std::string>{"Vous devez sélectionner au moins un type de compte !"});
  s.Types[0] = {true, false, "6", "", ""};
  s.Types[1] = {true, true, "", "", ""};
  s.Types[2] = {true, true, "", "", " ; "};
  EXPECT_EQ(ControlerSelectionVentilation(s),
            (std::vector<std::string>{"Vous devez indiquer un compte début et un compte fin !",
                                      "Vous devez indiquer au moins un compte dans la liste des comptes clients !",
                                      "Vous devez indiquer au moins un compte dans la liste des comptes fournisseurs !"}));

  // Bound ranges share one criterion; 120 listed accounts make criteria of 50, 50 and 20.
  s.Types[0] = {true, false, "6", "7'9", ""};
  s.Types[1] = {true, false, "C", "Czzzzzzzzzzzz", ""};
  std::string liste;
  for (int i = 0; i < 120; ++i) liste += Format("F%03d;", i);
  s.Types[2] = {true, true, "", "", liste};
  const std::vector<std::string> criteres = CriteresVentilation(s);
  ASSERT_EQ(criteres.size(), 4u);
  const KELValSQL& jet = KELValSQLJet::Instance();
  EXPECT_EQ(criteres[0], "((((LIGNE_ECRITURE.CPT_CODE >= " + jet.Texte("6") + ") AND (LIGNE_ECRITURE.CPT_CODE <= " +
                             jet.Texte("7'9") + "))) OR (((LIGNE_ECRITURE.CPT_CODE >= " + jet.Texte("C") +
                             ") AND (LIGNE_ECRITURE.CPT_CODE <= " + jet.Texte("Czzzzzzzzzzzz") + ")))");
  // Each criterion leaves one parenthesis for the statements to close.
  for (const std::string& c : criteres) EXPECT_EQ(Compter(c, "(") - Compter(c, ")"), 1u) << c;
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(criteres[i].rfind("( ", 0), 0u);
    EXPECT_EQ(Compter(criteres[i], "COMPTE.CPT_CODE = "), i < 3 ? 50u : 20u);
  }
}

KEL_INSTANCIER_MAGASINS(AnalytiqueDossier);

}  // namespace
}  // namespace kel
