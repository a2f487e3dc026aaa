// The chain prints' rows: a firm's chain using a delivered state marked "Standard" until a state only the
// firm's base holds, a state neither base holds, the groupings of detail states (one in both bases described
// from the firm's with "P", one in neither left out), a detail state without grouping in a chain and alone,
// a year-of-forms state whose layout is missing or whose groupings carry their EDI zone codes, and the prints'
// columns and headings.
#include "booklet/engine/U_DescriptionEnchainements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "reports/U_EditionTableau.h"

namespace kel {
namespace {

class DescriptionEnchainements : public TPlaquetteTest {
protected:
  static TKELDataBase& Base(bool Perso) {
    return Perso ? DataModuleBDDPlaq().DatabaseC_PLAQPERS() : DataModuleBDDPlaq().DatabaseC_PLAQVR();
  }
  static void Etat(bool Perso, const std::string& Code, bool Detail, bool Millesime = false) {
    KELBdd::ExecuterSQL(Base(Perso), Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL, ETA_MIL) VALUES "
                                            "(%s, %s, %s, %s, %s)",
                                            L(Code), L("Libellé " + Code), L(Code + ".vre"), Detail ? "TRUE" : "FALSE",
                                            Millesime ? "TRUE" : "FALSE"));
  }
  static void Chaine(bool Perso, const std::string& Code, const std::vector<std::string>& Etats) {
    KELBdd::ExecuterSQL(Base(Perso), Format("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES (%s, %s)", L(Code),
                                            L("Chaîne " + Code)));
    for (size_t i = 0; i < Etats.size(); ++i)
      KELBdd::ExecuterSQL(Base(Perso), Format("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) "
                                              "VALUES (%d, %s, %s, %d)",
                                              static_cast<int>(i + 1), L(Code), L(Etats[i]), static_cast<int>(i + 1)));
  }
  static void Utilise(bool Perso, const std::string& Etat, const std::string& Reg) {
    KELBdd::ExecuterSQL(Base(Perso), Format("INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_ORDRE) "
                                            "VALUES (%s, %s, 2, 1)",
                                            L(Etat), L(Reg)));
  }
};

TEST_P(DescriptionEnchainements, ListeEtOrigines) {
  Etat(true, "P1", true);
  Etat(false, "S1", true);
  Etat(false, "S2", true);
  Etat(true, "P2", true);
  Chaine(true, "CH", {"P1", "S1", "S2", "P2"});
  const std::vector<TLigneListeEnch> l = LignesListeEnchainement("CH");
  ASSERT_EQ(l.size(), 4u);
  const std::vector<std::string> origines = {l[0].Origine, l[1].Origine, l[2].Origine, l[3].Origine};
  EXPECT_EQ(origines, (std::vector<std::string>{"Personnel", "Standard", "Standard", "Personnel"}));
  EXPECT_EQ(l[1].EtaLib, "Libellé S1");
  EXPECT_EQ(l[1].Vre, "S1.vre");
  EXPECT_EQ(l[0].EncLib, "Chaîne CH");
  EXPECT_TRUE(LignesListeEnchainement("ABSENTE").empty());
  const TEditionTableau e = EditionListeEnchainement(l);
  EXPECT_EQ(e.Titre, "Edition de la liste des états d'un enchainement");
  EXPECT_EQ(e.EnTetes.back(), "CH - Chaîne CH");
  EXPECT_EQ(e.Colonnes[3].Titre, "Origine de l'état");
  EXPECT_EQ(e.Lignes[1], (std::vector<std::string>{"S1", "Libellé S1", "S1.vre", "Standard"}));

  Chaine(false, "CH2", {"S1", "X"});
  try {
    LignesListeEnchainement("CH2");
    FAIL();
  } catch (const EGestion& x) {
    EXPECT_STREQ(x.what(), "Code non trouvé ! (X)");
  }
  try {
    LignesDescriptionEnchainement("CH2", 2024);
    FAIL();
  } catch (const EGestion& x) {
    EXPECT_STREQ(x.what(), "Etat \"X\" non trouvé !");
  }
}

TEST_P(DescriptionEnchainements, RegroupementsDesEtats) {
  Regroupement("CA", "F[70...]", "CA_STAT", "Ventes livrées");
  Regroupement("CA", "F[70...]\r\n+F[71...]", "CA_STAT", "Ventes du cabinet", true);
  Regroupement("RES", "", "", "Résultat");
  Etat(false, "D1", true);
  Etat(false, "D2", true);  // no grouping
  Etat(false, "M1", false, true);  // its layout of the year is missing
  Utilise(false, "D1", "CA");
  Utilise(false, "D1", "RES");
  Utilise(false, "D1", "ABSENT");
  Chaine(false, "CH", {"D1", "D2", "M1"});
  std::vector<TLigneDescriptionEnch> l = LignesDescriptionEnchainement("CH", 2024);
  ASSERT_EQ(l.size(), 2u);
  const TLigneDescriptionEnch& ca = l[0].RegCode == "CA" ? l[0] : l[1];
  EXPECT_EQ(ca.Type, "P");
  EXPECT_EQ(ca.RegLib, "Ventes du cabinet");
  EXPECT_EQ(ca.RegStat, "CA_STAT");
  EXPECT_EQ(ca.EtaLib, "Libellé D1 (Standard)");
  const TLigneDescriptionEnch& res = l[0].RegCode == "CA" ? l[1] : l[0];
  EXPECT_EQ(res.Type, " ");
  // The print: the state's heading over its groupings, each formula on one line under its grouping.
  const TEditionTableau e = EditionDescriptionEnchainements(l);
  EXPECT_EQ(e.Titre, "Edition de la description des enchainements");
  EXPECT_EQ(e.Colonnes[0].Titre, "Code regroupement");
  ASSERT_EQ(e.Lignes.size(), 3u);
  ASSERT_EQ(e.GroupesLignes.size(), 1u);
  EXPECT_EQ(e.GroupesLignes[0].EnTete, (std::vector<std::string>{"D1", "Libellé D1 (Standard)"}));
  EXPECT_EQ(e.GroupesLignes[0].Premiere, 0u);
  const auto formule = std::find_if(e.Lignes.begin(), e.Lignes.end(),
                                    [](const std::vector<std::string>& r) { return r[1] == "F[70...] +F[71...]"; });
  EXPECT_NE(formule, e.Lignes.end());

  // The detail state alone says it has no grouping.
  l = LignesDescriptionEtat("D2", 2024);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].RegCode, "Aucun code regroupement trouvé !");
  EXPECT_EQ(l[0].EtaLib, "Libellé D2 (Standard)");
  EXPECT_THROW(LignesDescriptionEtat("ABSENT", 2024), EGestion);
}

// A year-of-forms state: each grouping of its layout carries the EDI zone code of its year column for the
// form's code and the year, in a chain and alone; a state that does not follow the year of forms carries none.
TEST_P(DescriptionEnchainements, CodesTDFCDuMillesime) {
  Regroupement("CA", "F[70...]");
  Regroupement("RES", "F[7...]");
  Etat(false, "M1", false, true);
  Etat(false, "M2", false);
  const std::string etats = ParametrageCommun().RepEtat;
  std::filesystem::create_directories(etats + "/2024");
  const std::vector<std::string> rubriques = {"N;CA", "N-1;CA", "N;RES", "N-1;RES", "N;ABSENT"};
  EcrireFond(etats + "/2024/M1.vre", {}, {}, rubriques, "2050 (VERSION=07)");
  EcrireFond(etats + "/M2.vre", {}, {}, rubriques, "2050");
  for (const char* z : {"(2024, '2050', 'FL', 'CA', 'N', '', '')", "(2024, '2050', 'FM', 'CA', 'N-1', '', '')",
                        "(2023, '2050', 'HN', 'RES', 'N', '', '')",    // another year
                        "(2024, '2051', 'GA', 'RES', 'N', '', '')",    // another form
                        "(2024, '2050', 'HA', 'ABSENT', 'N', '', '')"})
    KELBdd::ExecuterSQL(Base(false), std::string("INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, "
                                                 "REG_CODE, PT_NATURE, PT_PARAM, PT_CONTROLE) VALUES ") + z);
  EXPECT_EQ(CodeEtatTDFC(etats + "/2024/M1.vre"), "2050");
  EXPECT_EQ(CodeEtatTDFC(etats + "/M2.vre"), "2050");
  Chaine(false, "CH", {"M1", "M2"});
  const auto zones = [](const std::vector<TLigneDescriptionEnch>& L) {
    std::vector<std::string> r;
    for (const TLigneDescriptionEnch& l : L) r.push_back(l.EtaCode + " " + l.RegCode + " " + l.PtNat + " [" + l.CodeTDFC + "]");
    std::sort(r.begin(), r.end());  // a layout's fields come in the layout's order
    return r;
  };
  const std::vector<std::string> m1 = {"M1 CA N [FL]", "M1 CA N-1 [FM]", "M1 RES N []", "M1 RES N-1 []"};
  const std::vector<std::string> m2 = {"M2 CA N []", "M2 CA N-1 []", "M2 RES N []", "M2 RES N-1 []"};
  std::vector<std::string> chaine = m1;
  chaine.insert(chaine.end(), m2.begin(), m2.end());
  const std::vector<TLigneDescriptionEnch> l = LignesDescriptionEnchainement("CH", 2024);
  EXPECT_EQ(zones(l), chaine);
  EXPECT_EQ(zones(LignesDescriptionEtat("M1", 2024)), m1);
  EXPECT_EQ(zones(LignesDescriptionEtat("M2", 2024)), m2);
  // Another year of forms: no layout, nothing in the chain; the state alone fails on its missing layout.
  EXPECT_EQ(zones(LignesDescriptionEnchainement("CH", 2025)), m2);
  EXPECT_ANY_THROW(LignesDescriptionEtat("M1", 2025));
  // The print's "Code TDFC" column; each state its group.
  const TEditionTableau e = EditionDescriptionEnchainements(l);
  ASSERT_EQ(e.GroupesLignes.size(), 2u);
  EXPECT_EQ(e.GroupesLignes[1].EnTete[0], "M2");
  EXPECT_EQ(e.Lignes[e.GroupesLignes[1].Premiere][0], l[4].RegCode);
  ASSERT_EQ(e.Colonnes[3].Titre, "Code TDFC");
  for (const std::vector<std::string>& ligne : {std::vector<std::string>{"CA", "Libellé CA", "", "FL", "N", " "},
                                                 std::vector<std::string>{"CA", "Libellé CA", "", "FM", "N-1", " "}})
    EXPECT_NE(std::find(e.Lignes.begin(), e.Lignes.end(), ligne), e.Lignes.end()) << ligne[3];
}

KEL_INSTANCIER_MAGASINS(DescriptionEnchainements);

}  // namespace
}  // namespace kel
