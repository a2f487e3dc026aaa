// The detail statements: the rows of each level over the computed groupings and the period balance they
// share, the entry lines of the dossier, the zero test over the years shown, the empty titles removed, the
// accounts listed once, the labels hidden or missing, the errors that end a run, a second run; and where a
// statement's detail file is found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class GenerationED : public TPlaquetteTest {
protected:
  GenerationED() {
    if (!Ouvert()) return;
    Regroupement("TITRE", "0", "", "Charges");
    Regroupement("SOUS", "R[ACHATS]", "", "Achats");
    Regroupement("VIDE", "0", "", "Rien");
    Regroupement("ACHATS", "F[601...] + F[606...]");
    Regroupement("PERSONNEL", "F[641...]");
    for (const char* c : {"601000", "601100", "606000"}) Compte(c);
    Compte("641000", "Salaires de Dupont");
    ES.SetPeriodes(Periodes(2));
    ES.FCalculBalance = false;
    Solde(ES, "601000", 0, 100, 0);
    Solde(ES, "601100", 1, 500, 0);  // nothing in N
    Solde(ES, "606000", 0, 40, 0);
    Solde(ES, "607000", 0, 7, 0);    // no account of that code
    Solde(ES, "641000", 0, 900, 0);
    ES.FListeRegroup = {"TITRE", "SOUS", "VIDE", "ACHATS", "PERSONNEL"};
    ES.Executer();
    EXPECT_EQ(ES.FListeErreurs, V{});
  }
  std::vector<std::string> Table() {
    return Lignes("SELECT VRE_NUM, VRE_TYPE, NIVEAU1, NIVEAU2, DETAIL, COMPTE, INTITULE, CODE_REG, N, [N-1], BASE_N "
                  "FROM TMP_ED ORDER BY VRE_NUM",
                  "DB_TEMP");
  }
  TGenerationES ES;
};

TEST_P(GenerationED, NiveauxTitresEtComptes) {
  TGenerationED ed("TMP_ED");
  ed.SetGenerationES(&ES);
  ed.FListeRegroup = {"0;;TITRE", "1;;VIDE", "1;;SOUS", "2;ACHATS;ACHATS", "1;;VIDE"};
  ed.Executer();
  // "VIDE" is removed when another title or nothing follows it; the accounts take the base's values.
  const V attendu = {"1000|A|Charges||False||Charges|TITRE|0|0|0", "3000|A|Charges|Achats|False||Achats|SOUS|140|500|0",
                     "4000|A|Charges|Achats|True|601000|Libellé 601000||100|0|140",
                     "5000|A|Charges|Achats|True|601100|Libellé 601100||0|500|140",
                     "6000|A|Charges|Achats|True|606000|Libellé 606000||40|0|140"};
  EXPECT_EQ(Table(), attendu);
  // A second run gives the same rows.
  ed.Executer();
  EXPECT_EQ(Table(), attendu);

  // One year shown: an account without N amount gives no row.
  ed.FNbAnnees = 1;
  ed.FListeRegroup = {"2;;ACHATS"};
  ed.Executer();
  EXPECT_EQ(Table(), (V{"1000|A|||True|601000|Libellé 601000||100|0|0", "2000|A|||True|606000|Libellé 606000||40|0|0"}));
  ed.FNbAnnees = 6;
  EXPECT_THROW(ed.Executer(), EGestion);
}

TEST_P(GenerationED, ComptesUneFoisLibellesCachesEtInexistants) {
  Regroupement("DEUX", "F[601000] + F[601...] + F[607...]");
  TGenerationED ed("TMP_ED");
  ed.SetGenerationES(&ES);
  ed.FNbAnnees = 2;
  ed.FListeRegroup = {"2;;DEUX", "2;;PERSONNEL"};
  ed.Executer();
  EXPECT_EQ(Lignes("SELECT COMPTE, INTITULE FROM TMP_ED ORDER BY VRE_NUM", "DB_TEMP"),
            (V{"601000|Libellé 601000", "601000|Libellé 601000", "601100|Libellé 601100",
               "607000|*** COMPTE \"607000\" INEXISTANT ***", "641000|Salaires de Dupont"}));
  ed.ComptesEnDouble = false;
  ed.FAnonymiser = true;
  ed.Executer();
  EXPECT_EQ(Lignes("SELECT COMPTE, INTITULE FROM TMP_ED ORDER BY VRE_NUM", "DB_TEMP"),
            (V{"601000|Libellé 601000", "601100|Libellé 601100", "607000|*** COMPTE \"607000\" INEXISTANT ***",
               "641000|COMPTE N°641000"}));
}

// «1;;A», «3;;A»: for A, each account of its ranges followed by its entry lines of N, no title row for A; a
// level 3 alone lists the entry lines.
TEST_P(GenerationED, LignesDEcritures) {
  Ligne("601000", 3, 15, "60", "0", "Achat mars");
  Ligne("601000", 5, 2, "40", "0", "Achat mai");
  Ligne("606000", 6, 30, "0", "5", "Avoir");
  Ligne("601000", 1, 1, "0", "0", "Ligne nulle");
  TGenerationED ed("TMP_ED");
  ed.SetGenerationES(&ES);
  ed.FListeRegroup = {"0;;TITRE", "1;;ACHATS", "3;;ACHATS"};
  ed.Executer();
  EXPECT_EQ(Lignes("SELECT NIVEAU1, NIVEAU2, DETAIL, COMPTE, INTITULE, N FROM TMP_ED ORDER BY VRE_NUM", "DB_TEMP"),
            (V{"Charges||False||Charges|0", "Charges|Libellé 601000|True|601000|Libellé 601000|100",
               "Charges|Libellé 601000|True|601000|Achat mars|60", "Charges|Libellé 601000|True|601000|Achat mai|40",
               "Charges|Libellé 601100|True|601100|Libellé 601100|0",
               "Charges|Libellé 606000|True|606000|Libellé 606000|40", "Charges|Libellé 606000|True|606000|Avoir|-5"}));
  ed.FListeRegroup = {"3;;ACHATS"};
  ed.Executer();
  EXPECT_EQ(Lignes("SELECT COMPTE, INTITULE, N FROM TMP_ED ORDER BY VRE_NUM", "DB_TEMP"),
            (V{"601000|Achat mars|60", "601000|Achat mai|40", "606000|Avoir|-5"}));
}

TEST_P(GenerationED, ErreursQuiArretentLeDetail) {
  TGenerationED ed("TMP_ED");
  ed.SetGenerationES(&ES);
  const std::pair<V, const char*> cas[] = {
      {{"2;;ACHATS", "2;AUTRE;ACHATS"}, "Regroupement utilisé pour calculer la base non trouvé dans la liste !"},
      {{"0;;CA"}, "Regroupement \"CA\" non trouvé !"},
      {{"1;;PERSONNEL", "0;;RESULTAT"}, "Regroupement \"RESULTAT\" non trouvé !"},
      {{"5;;ACHATS"}, "Niveau 5 non géré !"},
  };
  for (const auto& [liste, message] : cas) {
    ed.FListeRegroup = liste;
    try {
      ed.Executer();
      ADD_FAILURE() << message;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  // "CA" exists but was not computed: no title without its values.
  Regroupement("CA", "0");
  ed.FListeRegroup = {"0;;CA"};
  EXPECT_THROW(ed.Executer(), EGestion);
  // The rows written before a failure stay.
  ed.FListeRegroup = {"2;;ACHATS", "5;;ACHATS"};
  EXPECT_THROW(ed.Executer(), EGestion);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_ED", "DB_TEMP"), V{"3"});
}

TEST_P(GenerationED, CheminDuFichierDetail) {
  namespace fs = std::filesystem;
  const std::string dossier = RepDossierCompta();
  const std::string perso = DataModuleBDDPlaq().RepertoirePlaquettePerso();
  // The delivered template, whether it exists or not.
  EXPECT_EQ(CheminFichierDetail("AN#.vre", true, 2024, 2), Chemin("etats") + "/2024/AN#.det");
  EXPECT_EQ(CheminFichierDetail("sous/AN#.vre", false, 2024, 2), Chemin("etats") + "/AN#.det");
  Ecrire("etats/PERS/AN#.det", "(Libellé)LIBELLE TEXT (60)\r\n");
  EXPECT_EQ(CheminFichierDetail("AN#.vre", true, 2024, 2), perso + "/AN#.det");
  fs::create_directories(dossier);
  std::ofstream(dossier + "/AN°002_2024.det") << "(Libellé)LIBELLE TEXT (60)\r\n";
  EXPECT_EQ(CheminFichierDetail("AN#.vre", true, 2024, 2), dossier + "/AN°002_2024.det");
  EXPECT_EQ(CheminFichierDetail("AN#.vre", true, 2024, 3), perso + "/AN#.det");
  EXPECT_EQ(CheminFichierDetail("AN#.vre", true, 2023, 2), perso + "/AN#.det");

  EXPECT_EQ(IndiceRepetition("2033B°002"), 2);
  EXPECT_EQ(IndiceRepetition("2033B"), 0);
  EXPECT_EQ(IndiceRepetition("2033B°X"), 0);
  EXPECT_EQ(LibelleColonneDetail("Message#(Libellé)LIBELLE TEXT (60);(Montant)-MONTANT DOUBLE|(Calcul)TX", 2), "Montant");
  EXPECT_EQ(LibelleColonneDetail("(Libellé)LIBELLE TEXT (60)", 1), "Libellé");
  EXPECT_EQ(LibelleColonneDetail("(Libellé)LIBELLE TEXT (60)", 3), "");
}

KEL_INSTANCIER_MAGASINS(GenerationED);

}  // namespace
}  // namespace kel
