/*
 * Checks stamps from their geometry to their storage. The size and place calculations run on plain
 * numbers, without a report. The other tests load a small three-band report, put stamps on it and
 * count them by kind, lasting or temporary. The last one reads a stamp definition from a database
 * table and then deposits it, so the flags that were read decide how many stamps appear.
 */
#include <gtest/gtest.h>

#include "data/engines/tests/SQLiteBaseTest.h"
#include "reports/U_Tampons.h"
#include "reports/tests/BaseTamponsTest.h"
#include "reports/tests/U_ImpressionVREOutils.h"

namespace kel {
namespace {

TEST(Tampons, GeometrieDesPlaces) {
  struct CasTampon {
    int32_t Largeur, Hauteur, Angle;
    bool Relief;
    TPlaceTampon Place;
    TRectVRE Attendu;
  };
  // On a 748 x 1078 page a 200 x 30 stamp is centred at (748 - 200) / 2 = 274 and (1078 - 30) / 2
  // = 524, starts at 748 - 200 = 548 on the right and at 1078 - 30 = 1048 at the bottom. A half
  // turn keeps its size.
  const CasTampon cas[] = {
      // Turned a quarter with relief: 21 x 101, its corner at (727, 977) on a portrait page.
      {100, 20, 90, true, ptBD, {727, 977, 748, 1078}},
      {200, 30, 0, false, ptMilieu, {274, 524, 474, 554}},
      {200, 30, 0, false, ptHG, {0, 0, 200, 30}},
      {200, 30, 0, false, ptHD, {548, 0, 748, 30}},
      {200, 30, -180, false, ptBG, {0, 1048, 200, 1078}},
      // 45 degrees: |sin| x 30 + |cos| x 200 = 162.6 both ways.
      {200, 30, 45, false, ptHG, {0, 0, 163, 163}},
  };
  for (const CasTampon& c : cas) {
    int32_t w = 0, h = 0;
    // Angle and relief are settled here; PlacerTampon sees only the resulting box.
    TailleTampon(c.Largeur, c.Hauteur, c.Angle, c.Relief, w, h);
    EXPECT_EQ(PlacerTampon(c.Place, w, h, 748, 1078), c.Attendu) << c.Angle << " " << static_cast<int>(c.Place);
  }
}

class TamponsDocument : public test::ImprimantesTest {
protected:
  // Declared before the report, so the folder is destroyed after it.
  TRepertoireTemporaire Repertoire;
  TImpressionVRE Etat;
  test::CanevasEnregistreur Mesure;
  void SetUp() override {
    test::ImprimantesTest::SetUp();
    Etat.SetFichierSource(test::EcrireEtat(Repertoire.Chemin() + "/e.vre",
                                           {{tbHautDePage, 78, "E"}, {tbDetail, 100, "D"}, {tbBasDePage, 100, "P"}}));
    Etat.Charger();
  }
  // The list counts from 1 and also holds other components, which the cast leaves out.
  int Tampons(bool Temporaire) {
    int n = 0;
    for (int i = 1; i <= Etat.Composants().NbComposants(); ++i)
      if (auto* t = dynamic_cast<TCTampon*>(Etat.Composants().LComposant(i)); t && t->Temporaire == Temporaire) ++n;
    return n;
  }
};

TEST_F(TamponsDocument, DeposerEtRetirerParGenre) {
  TDefinitionTampon d;
  d.Libelle = "COPIE";
  d.Fonte = "Arial";
  d.Taille = 20;
  d.Style = "BI";
  d.Angle = 30;
  // Text and font alone deposit nothing: one stamp is made per position flag, and none is set yet.
  EXPECT_EQ(DeposerTampon(Etat, d, false, Mesure), 0);
  d.HG = d.HD = d.BG = d.BD = d.Milieu = true;
  EXPECT_EQ(DeposerTampon(Etat, d, false, Mesure), 5);
  // HG stays set, hence the single temporary stamp.
  d.HD = d.BG = d.BD = d.Milieu = false;
  EXPECT_EQ(DeposerTampon(Etat, d, true, Mesure), 1);
  // A new stamp goes to the end of the component list.
  auto* t = dynamic_cast<TCTampon*>(Etat.Composants().LComposant(Etat.Composants().NbComposants()));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Font.Style, fsGras | fsItalique);
  EXPECT_EQ(t->Angle(), 30);
  EXPECT_EQ(t->Caption, "COPIE");
  // The lasting ones go, the temporary one stays; and the reverse.
  EXPECT_TRUE(RetirerTampons(Etat, false));
  EXPECT_EQ(Tampons(false), 0);
  EXPECT_EQ(Tampons(true), 1);
  // The answer tells whether anything was removed, so a second call says no.
  EXPECT_FALSE(RetirerTampons(Etat, false));
  EXPECT_TRUE(RetirerTampons(Etat, true));
  EXPECT_EQ(Tampons(true), 0);
  // The bands no longer hold them.
  for (int i = 1; i <= Etat.Bandes().NbComposants(); ++i) {
    // Each band has its own list of children, apart from the report's component list that Tampons
    // counts, so a removal has to clear both.
    TListeComposants& e = Etat.Bandes().LComposant(i)->ComposantsEnfants();
    for (int k = 1; k <= e.NbComposants(); ++k) EXPECT_EQ(dynamic_cast<TCTampon*>(e.LComposant(k)), nullptr);
  }
}

TEST_F(TamponsDocument, LigneDesCommunsParLitteral) {
  const std::string fichier = Repertoire.Chemin() + "/COMMUN.DB";
  Repertoire.Ecrire("DB_C_COMMUN.STRUCT", "#STRUCTURE VERSION: 1\n#INDEX\n#TABLES\n");
  TKELDataBase base;
  base.SetName("BaseCommun");
  // LireTampon is given this name below and finds the open database by it.
  base.SetDatabaseName("DB_TAMPONS_TEST");
  base.SetRepertoireStructure(Repertoire.Chemin());
  base.SetNomFichierStruct("DB_C_COMMUN.STRUCT");
  base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(fichier), fichier, "");
  base.Open();
  test::CreerTableTamponsTest(fichier);
  // The doubled quote stores the code D'ABORD, so LireTampon has to cope with a quote inside the
  // code it looks up.
  EcrireBrut(fichier, "INSERT INTO TAMPON VALUES ('D''ABORD', 'Duplicata', 45, 'Arial', 255, 'U', 30, 1, 0, 0, 0, 1, 1, 0)");
  TDefinitionTampon d;
  ASSERT_TRUE(LireTampon("D'ABORD", d, "DB_TAMPONS_TEST"));
  EXPECT_EQ(d.Libelle, "Duplicata");
  EXPECT_EQ(d.Angle, 45);
  EXPECT_EQ(d.Couleur, 255);
  EXPECT_TRUE(d.HG);
  EXPECT_FALSE(d.HD);
  EXPECT_TRUE(d.Milieu);
  EXPECT_TRUE(d.Relief);
  // HG and Milieu are the two positions set in the row.
  EXPECT_EQ(DeposerTampon(Etat, d, true, Mesure), 2);
  // An absent code, or one that tries to widen the statement, reads nothing.
  EXPECT_FALSE(LireTampon("ABSENT", d, "DB_TAMPONS_TEST"));
  EXPECT_FALSE(LireTampon("X' OR '1'='1", d, "DB_TAMPONS_TEST"));
}

}  // namespace
}  // namespace kel
