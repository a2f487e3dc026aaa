// The booklet screen's chain library and selection list on an open dossier with both booklet bases: which
// chains and states show, their node indexes and images, the extra states of a master, and every gesture that
// adds, removes or orders rows of the list (none in a firm model).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Which states a dossier sees, one criterion at a time against a state that passes everything.
TEST(FiltreRegimePlaquette, ChaqueCritereEtSonSinon) {
  TCriteresPlaquette c;
  c.Imposition = 'S';
  c.RegimeFiscal = "SS";
  c.PlanReference = "BIC";
  c.MereIntegree = true;
  struct TCas {
    const char *Imp, *Rf, *If, *Pr;
    bool Attendu;
  } cas[] = {
      {"*", "*", "*", "*", true},    {"S", "SS", "O", "BIC;SCI", true}, {"I", "*", "*", "*", false},
      {"", "*", "*", "*", false},    {"*", "RS", "*", "*", true},       {"*", "RN", "*", "*", false},
      {"*", "", "*", "*", false},    {"*", "*", "N", "*", false},       {"*", "*", "", "*", false},
      {"*", "*", "*", "BNC", false}, {"*", "*", "*", "", false},
  };
  for (const TCas& k : cas) {
    TEtatEnchainement e;
    e.Imp = k.Imp;
    e.Rf = k.Rf;
    e.If = k.If;
    e.PrCode = k.Pr;
    EXPECT_EQ(EtatPasseFiltreRegime(e, c), k.Attendu) << k.Imp << "|" << k.Rf << "|" << k.If << "|" << k.Pr;
  }
  // "RS" is the simplified regime of an "SS" dossier only.
  c.RegimeFiscal = "RN";
  TEtatEnchainement rs;
  rs.Imp = rs.If = rs.PrCode = "*";
  rs.Rf = "RS";
  EXPECT_FALSE(EtatPasseFiltreRegime(rs, c));
  // A subsidiary of an integrated group sees the "N" states, not the parent's "O" ones.
  c.MereIntegree = false;
  c.FilleIntegree = true;
  rs.Rf = "*";
  rs.If = "N";
  EXPECT_TRUE(EtatPasseFiltreRegime(rs, c));
  rs.If = "O";
  EXPECT_FALSE(EtatPasseFiltreRegime(rs, c));
}

class BibliothequeEnch : public TPlaquetteTest {
protected:
  BibliothequeEnch() {
    if (!Ouvert()) return;
    // Delivered: C1 (hidden by the firm's C1), C2 with five states, a hidden "x" chain and a chain left empty.
    Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_EDI, ETA_COMMENTAIRE) VALUES "
       "('A', 'Actif', '*', '*', '*', '*', TRUE, 'Le bilan actif'), ('B', 'Sans groupe', '*', '*', '', '*', FALSE, ''), "
       "('M', 'Maître', '*', '*', '*', '*', FALSE, '')");
    Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_MIL, ETA_VRE) VALUES "
       "('FY', 'Formulaire', '*', '*', '*', '*', TRUE, 'fy.vre')");
    Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_MAITRE, ETA_INDICE, ETA_EDI) VALUES ('X2', 'Extra deux', 'M', '2', TRUE), "
       "('X1', 'Extra un', 'M', '1', FALSE)");
    Vr("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('C1', 'Standard un'), ('C2', 'Bilan'), ('C3', 'xCaché'), "
       "('C4', 'Vide')");
    int ee = 0;
    for (const auto& [enc, eta] : std::vector<std::pair<const char*, const char*>>{
             {"C1", "A"}, {"C2", "A"}, {"C2", "B"}, {"C2", "M"}, {"C2", "FANTOME"}, {"C2", "FY"}, {"C3", "A"}, {"C4", "B"}})
      Vr(Format("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (%d, %d, '%s', '%s')", ++ee,
                ee, enc, eta));
    // The firm's own: its C1 with one state, and an extra state of the delivered master.
    Pers("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_EDI) VALUES "
         "('P', 'Du cabinet', '*', '*', '*', '*', TRUE)");
    Pers("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_MAITRE, ETA_INDICE) VALUES ('X9', 'Extra cabinet', 'M', '9')");
    Pers("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('C1', 'Perso un')");
    Pers("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (1, 1, 'C1', 'P')");
    RafraichirPlaquette();
    Criteres.Imposition = 'S';
    Criteres.RegimeFiscal = "RN";
    Criteres.PlanReference = "BIC";
    Criteres.RepEtats = ParametrageCommun().RepEtat;
    Criteres.Millesime = "2024";
  }
  static void Vr(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), Sql); }
  static void Pers(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), Sql); }

  // The tree as "label" lines, indented by depth, with the node's index.
  static void Decrire(const std::vector<TNoeudEnch>& Noeuds, int Profondeur, V& Lignes) {
    for (const TNoeudEnch& n : Noeuds) {
      Lignes.push_back(std::string(static_cast<size_t>(Profondeur) * 2, ' ') + std::to_string(n.Indice) + " " + n.Libelle);
      Decrire(n.Enfants, Profondeur + 1, Lignes);
    }
  }
  V Arbre() const {
    V l;
    Decrire(Bib.Arbre(), 0, l);
    return l;
  }
  // The list's rows in position order: code and position.
  static V Selection() { return Lignes("SELECT ETA_CODE, TES_ORDRE, ETA_EDI FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"); }

  TCriteresPlaquette Criteres;
  TBibliothequeEnchainements Bib;
};

TEST_P(BibliothequeEnch, ArbreDesEnchainements) {
  Bib.Charger(Criteres);
  // The firm's C1 shows once with its own state; a state without group criterion, one no base knows and a
  // form-year state without its year's layout are hidden; the "x" chain and the emptied one are not listed.
  EXPECT_EQ(Arbre(), (V{"0 Perso un", "  1 Du cabinet", "2 Bilan", "  3 Actif", "  4 Maître", "    5 Etats supplémentaires"}));
  EXPECT_EQ(Bib.ListeEtaCode(), (V{"*C1", "P", "*C2", "A", "M", "£M"}));
  EXPECT_EQ(Bib.ListeIndexEnchPers(), (std::set<int32_t>{0}));
  // A firm state is never transmissible; the delivered one keeps its flag.
  EXPECT_FALSE(Bib.Noeud(1)->Edi);
  EXPECT_TRUE(Bib.Noeud(3)->Edi);
  EXPECT_EQ(Bib.Parent(3)->Indice, 2);

  // The year's layout made: the form shows; every regime asked: the unknown state shows under its label.
  std::filesystem::create_directories(Criteres.RepEtats + "/2024");
  std::ofstream(Criteres.RepEtats + "/2024/fy.vre") << "x";
  Criteres.TousRegimes = true;
  Bib.ConstruireArbre(Criteres);
  EXPECT_EQ(Arbre(), (V{"0 Perso un", "  1 Du cabinet", "2 Bilan", "  3 Actif", "  4 Sans groupe", "  5 Maître",
                        "    6 Etats supplémentaires", "  7 ETAT INTROUVABLE !", "  8 Formulaire", "9 Vide",
                        "  10 Sans groupe"}));
  Criteres.Millesime = "2023";
  Bib.ConstruireArbre(Criteres);
  EXPECT_EQ(Bib.ListeEtaCode().size(), 10u);

  // Only the firm's states: its chain alone; a model's delivered state is still found, one no base knows is not.
  Criteres.UniquementPerso = true;
  Bib.ConstruireArbre(Criteres);
  EXPECT_EQ(Arbre(), (V{"0 Perso un", "  1 Du cabinet"}));
  EXPECT_TRUE(Bib.ChercherEtat("A"));
  EXPECT_TRUE(Bib.ChercherEtat("P"));
  EXPECT_FALSE(Bib.ChercherEtat("FANTOME"));
}

TEST_P(BibliothequeEnch, EtatsSupplementaires) {
  Bib.Charger(Criteres);
  Bib.ChargerEtatsSupplementaires("M", "C2");
  // The firm's extra states first, then the delivered ones by their index.
  EXPECT_EQ(Bib.ListeIllimiteEtaCode(), (V{"X9", "X1", "X2"}));
  EXPECT_FALSE(Bib.ArbreSupplementaires()[0].Edi);
  EXPECT_TRUE(Bib.ArbreSupplementaires()[2].Edi);
  try {
    Bib.ChargerEtatsSupplementaires("AUCUN", "C2");
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Etat ayant le code \"AUCUN\" non trouvé !");
  }

  // A civil property company's 2072 details are not offered in its 2072 chain.
  Vr("UPDATE ETAT SET ETA_VRE = '2072CA8#2-1.vre' WHERE ETA_CODE = 'X2'");
  RafraichirPlaquette();
  Criteres.PlanReference = "SCI";
  Bib.Charger(Criteres);
  Bib.ChargerEtatsSupplementaires("M", "SCI_2072");
  EXPECT_EQ(Bib.ListeIllimiteEtaCode(), (V{"X9", "X1"}));
  Bib.ChargerEtatsSupplementaires("M", "C2");
  EXPECT_EQ(Bib.ListeIllimiteEtaCode(), (V{"X9", "X1", "X2"}));
}

TEST_P(BibliothequeEnch, GestesSurLaListe) {
  Bib.Charger(Criteres);
  CreerTableEtatsSel();
  TSelectionEtats s(Bib);
  s.ActualiserImagesArbre();
  EXPECT_EQ(s.ImageNoeud(2), inEnchainement);
  EXPECT_EQ(s.ImageNoeud(3), inEtatEDI);
  EXPECT_EQ(s.ImageNoeud(4), inEtat);

  // A chain: its states at the end of the list in tree order, from position 0.
  s.BasculerNoeud(2);
  EXPECT_EQ(Selection(), (V{"A|0|True", "M|1|False"}));
  EXPECT_EQ(s.ImageNoeud(2), inSelectionne);
  EXPECT_EQ(s.ImageNoeud(3), inEDISelectionne);
  EXPECT_TRUE(s.ModeleModifie);
  // "&Sélection" on a selected state adds it once more; a double-click on it then removes every row of it.
  s.MenuSelection(3);
  EXPECT_EQ(Selection(), (V{"A|0|True", "M|1|False", "A|2|True"}));
  s.BasculerNoeud(3);
  EXPECT_EQ(Selection(), (V{"M|1|False"}));
  EXPECT_EQ(s.ImageNoeud(3), inEtatEDI);
  EXPECT_EQ(s.ListeEtatsSelectionnes(), (std::set<std::string>{"M"}));

  // The search: a code already listed and one the table lacks are skipped, each taking its position; the
  // progress told once per row added.
  int avance = 0;
  EXPECT_EQ(s.AjouterEtatsRecherches({"M", "P", "A"}, false, [&] { ++avance; }), (V{"A"}));
  EXPECT_EQ(avance, 1);
  EXPECT_EQ(Selection(), (V{"M|1|False", "A|4|True"}));
  EXPECT_EQ(s.ImageNoeud(3), inEDISelectionne);
  EXPECT_EQ(s.AjouterEtatsRecherches({"P"}, true), (V{"P"}));
  // An extra state of the master.
  Bib.ChargerEtatsSupplementaires("M", "C2");
  s.ActualiserImagesArbre();
  s.BasculerSupplementaire(1);
  EXPECT_EQ(Selection(), (V{"M|1|False", "A|4|True", "P|5|True", "X1|6|False"}));
  EXPECT_EQ(s.ImageSupplementaire(1), inSelectionne);
  s.BasculerSupplementaire(1);
  EXPECT_EQ(s.ImageSupplementaire(1), inEnchainement);

  // Down then "&Retirer" on the first row.
  s.Table().First();
  s.Deplacer(1);
  EXPECT_EQ(Selection(), (V{"A|1|True", "M|4|False", "P|5|True"}));
  s.Table().First();
  s.RetirerEtatCourant();
  EXPECT_EQ(Selection(), (V{"M|4|False", "P|5|True"}));
  EXPECT_EQ(s.ImageNoeud(3), inEtatEDI);

  // A firm model's list is fixed.
  s.ModeleDossier = false;
  s.BasculerNoeud(3);
  s.MenuSelection(3);
  s.RetirerTout();
  EXPECT_TRUE(s.AjouterEtatsRecherches({"A"}, false).empty());
  s.Table().First();
  s.RetirerEtatCourant();
  EXPECT_EQ(Selection(), (V{"M|4|False", "P|5|True"}));
  s.ModeleDossier = true;
  s.RetirerTout();
  EXPECT_EQ(Selection(), V{});
  EXPECT_TRUE(s.ListeEtatsSelectionnes().empty());
}

KEL_INSTANCIER_MAGASINS(BibliothequeEnch);

}  // namespace
}  // namespace kel
