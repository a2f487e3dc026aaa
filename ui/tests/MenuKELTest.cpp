// Rules of the ribbon buttons, the menu frame, the ribbon and the module selector.
#include <gtest/gtest.h>

#include "ui/MenuKEL.h"

using namespace kel;

TEST(MenuBouton, ClicSelonZonesEtMenu) {
  struct Cas {
    const char* nom;
    bool zones, menu;
    int y;
    bool action, ouvrir;
  };
  // With a height of 60 the menu band starts below 60 - 15 = 45, so y = 45 still runs the action
  // and y = 50 opens the menu. Zones only matter when there is a menu; without one the whole
  // button runs the action.
  const Cas cas[] = {
      {"zones, 10 pixels au-dessus du bas: le menu seul", true, true, 50, false, true},
      {"zones, mi-hauteur: l'action seule", true, true, 30, true, false},
      {"zones, limite de la bande (hauteur - 15): action", true, true, 45, true, false},
      {"sans zones: l'action puis le menu", false, true, 30, true, true},
      {"sans menu: l'action", false, false, 50, true, false},
      {"zones sans menu: l'action", true, false, 50, true, false},
  };
  for (const Cas& c : cas) {
    const TClicBoutonMenu r = DeciderClicBoutonMenu(c.zones, c.menu, c.y, 60);
    EXPECT_EQ(r.Action, c.action) << c.nom;
    EXPECT_EQ(r.OuvrirMenu, c.ouvrir) << c.nom;
  }
  // A press closes the menu while fewer than 100 ticks have passed: 99 does, 100 does not.
  EXPECT_TRUE(PressionFermantLeMenu(1099, 1000));
  EXPECT_FALSE(PressionFermantLeMenu(1100, 1000));
  // The difference of 50 is under 100, so a zero opening time needs its own test.
  EXPECT_FALSE(PressionFermantLeMenu(50, 0));           // never opened
  // Unsigned subtraction gives 20 - 0xFFFFFFF0 = 36 across the wrap, still under 100.
  EXPECT_TRUE(PressionFermantLeMenu(20, 0xFFFFFFF0u));  // the tick count wrapped
}

TEST(MenuBouton, FlecheZonesEtImage) {
  // Both arrows are 8 wide and 4 high and point down. The first is centred on x = 80 / 2 = 40 near
  // the bottom edge, the second on y = 60 / 2 = 30 near the right edge.
  EXPECT_EQ(FlecheBoutonMenu(tpfBas, 0, 0, 80, 60), (std::array<TPoint, 3>{TPoint{36, 50}, {44, 50}, {40, 54}}));
  EXPECT_EQ(FlecheBoutonMenu(tpfDroite, 0, 0, 80, 60), (std::array<TPoint, 3>{TPoint{70, 28}, {78, 28}, {74, 32}}));
  // With false the outer edges move in by one pixel, but the line at 45, shared by the two zones,
  // stays where it is, so they still meet without a gap.
  EXPECT_EQ(ZoneHautePeinte(80, 60, true), (TRectEntier{0, 0, 80, 45}));
  EXPECT_EQ(ZoneHautePeinte(80, 60, false), (TRectEntier{1, 1, 79, 45}));
  EXPECT_EQ(ZoneBassePeinte(80, 60, true), (TRectEntier{0, 45, 80, 60}));
  EXPECT_EQ(ZoneBassePeinte(80, 60, false), (TRectEntier{1, 45, 79, 59}));

  const TRectEntier client{0, 0, 100, 80};
  struct Cas {
    TAlignementImage a;
    int x, y;
    TRectEntier texte;
  };
  // On a side, the image takes 2 pixels plus its margin and the text gets the rest: on the left it
  // sits at 2 + 5 = 7 and the text starts at 7 + 32 = 39. At the top and bottom the first margin
  // shifts the centred x, 34 + 5 = 39, and the second moves y. Centred, the image ignores the
  // margins and the text keeps the whole client area.
  const Cas cas[] = {
      {taiGauche, 2 + 5, 24, {0 + 7 + 32, 0, 100, 80}},
      {taiDroite, 100 - 32 - 2 - 0 - 5, 24, {0, 0, 61, 80}},
      {taiHaut, 34 + 5, 2 + 10, {0, 12 + 32, 100, 80}},
      {taiBas, 39, 80 - 32 - 2 - 0 - 10, {0, 0, 100, 36}},
      {taiCentre, 34, 24, client},
  };
  for (const Cas& c : cas) {
    const std::array<int, 4> marges = c.a == taiHaut || c.a == taiBas ? std::array<int, 4>{5, 10, 0, 0}
                                                                      : std::array<int, 4>{5, 0, 0, 0};
    const TPlacementImage p = PlacerImageBouton(client, 32, 32, c.a, marges);
    EXPECT_EQ(p.X, c.x) << c.a;
    EXPECT_EQ(p.Y, c.y) << c.a;
    EXPECT_EQ(p.Texte, c.texte) << c.a;
  }
}

TEST(MenuCadre, BordsEtPopup) {
  struct Cas {
    int x, y;
    TBordMenu bord;
  };
  // A corner wins over the two edges that meet there. The middle of the bottom edge gives
  // tbmAucun, although both bottom corners are recognised.
  const Cas cas[] = {
      {797, 597, tbmBasDroite}, {2, 597, tbmBasGauche}, {797, 2, tbmHautDroite}, {2, 2, tbmHautGauche},
      {400, 3, tbmHaut},        {3, 300, tbmGauche},    {797, 300, tbmDroite},   {400, 597, tbmAucun},
      {400, 300, tbmAucun},
  };
  for (const Cas& c : cas) EXPECT_EQ(BordMenu(c.x, c.y, 800, 600), c.bord) << c.x << "," << c.y;

  EXPECT_EQ(TexteZoomMenu("110"), "(110 %)");
  struct CasSep {
    bool u, z, t;
    TSeparateursPopup attendu;
  };
  // Each result is false only when its own flag is the single one set; as soon as two flags are
  // set, all three results are true.
  const CasSep seps[] = {
      {false, false, true, {true, true, false}},
      {false, true, false, {true, false, true}},
      {true, false, false, {false, true, true}},
      {true, true, true, {true, true, true}},
      {true, false, true, {true, true, true}},
  };
  for (const CasSep& c : seps) {
    const TSeparateursPopup s = SeparateursPopup(c.u, c.z, c.t);
    EXPECT_EQ(s.Utilisateur, c.attendu.Utilisateur);
    EXPECT_EQ(s.Zoom, c.attendu.Zoom);
    EXPECT_EQ(s.Theme, c.attendu.Theme);
  }
}

TEST(MenuRuban, DefilementEtNoms) {
  EXPECT_EQ(TailleEchelle(125, 96), 125);
  // Sizes are scaled from 96 and rounded to the nearest: 125 * 106 / 96 = 138.02 gives 138, and 95
  // * 144 / 96 = 142.5 gives 143.
  EXPECT_EQ(TailleEchelle(125, 106), 138);
  EXPECT_EQ(TailleEchelle(95, 144), 143);
  // Three groups of 400 in a 1000-pixel ribbon: to the right while the left is above 180 - 1200.
  int left = 0, pas = 0;
  // Scrolls until a step changes nothing; avant starts at 1 only to enter the loop. The limit is
  // 180 - 1200 = -1020: at -950 one more step is allowed and lands on -1045, after which left
  // stays put. That makes 11 moves and a twelfth pass that finds no change.
  for (int avant = 1; avant != left; ++pas) {
    avant = left;
    left = DefilerDroite(left, 95, 180, 1200);
  }
  EXPECT_EQ(left, -1045);
  EXPECT_EQ(pas, 12);
  EXPECT_EQ(DefilerGauche(-1045, 95), -950);
  EXPECT_EQ(DefilerGauche(-10, 95), 85);  // no upper clamp
  EXPECT_EQ(DefilerGauche(0, 95), 0);

  // The bare name is tried first, then suffixes from 1, so with the bare name and 1 taken the
  // answer is 2.
  EXPECT_EQ(ObtenirNomLibre({"KELMenuSeparateur", "KELMenuSeparateur1"}, "KELMenuSeparateur"), "KELMenuSeparateur2");
  EXPECT_EQ(ObtenirNomLibre({"Autre"}, "KELMenuSeparateur"), "KELMenuSeparateur");
  EXPECT_EQ(NomBoutonPourAction("ActionKELBoutonSaisie"), "KELMenuBoutonSaisie");
  // The prefix is removed wherever it appears and whatever its case, which leaves "Bilan" to
  // follow the new prefix.
  EXPECT_EQ(NomBoutonPourAction("actionkelboutonBilanACTIONKELBOUTON"), "KELMenuBoutonBilan");
}

TEST(MenuSelecteur, BoutonsSelonLesActions) {
  EXPECT_FALSE(TitreModuleVisible(""));
  EXPECT_FALSE(TitreModuleVisible("LabelTitreModule"));
  EXPECT_TRUE(TitreModuleVisible("Saisie"));

  bool visible[5] = {true, true, true, true, true};
  TModeleSelecteur s;
  // The array is captured by reference so that each predicate sees later changes, and i by value
  // because the loop variable is gone by then.
  for (int i = 0; i < 5; ++i) s.Ajouter(i, "B" + std::to_string(i), [&visible, i] { return visible[i]; });
  // The result says whether the list changed. Adding already took the visible buttons in, so
  // nothing is new here.
  EXPECT_FALSE(s.Synchroniser());
  // Five buttons of 72 plus 2 pixels make 362; a selector without buttons answers -1.
  EXPECT_EQ(s.HauteurAuto(72), 362);
  visible[1] = false;
  EXPECT_TRUE(s.Synchroniser());
  ASSERT_EQ(s.Boutons().size(), 4u);
  EXPECT_EQ(s.Boutons()[1].Libelle, "B2");
  // One button comes back while another goes, so the count stays at 4 and comparing sizes would
  // miss the change. B1 must also return to its place between B0 and B2, not to the end.
  visible[1] = true;
  visible[4] = false;
  EXPECT_TRUE(s.Synchroniser());
  ASSERT_EQ(s.Boutons().size(), 4u);
  EXPECT_EQ(s.Boutons()[1].Libelle, "B1");
  EXPECT_EQ(s.Boutons()[3].Libelle, "B3");
  TModeleSelecteur vide;
  EXPECT_EQ(vide.HauteurAuto(72), -1);
}

TEST(MenuBouton, LienDeCommande) {
  // The note's top follows from the caption: 15 + 21 = 36. The glyph's area is 32 pixels square.
  const TDispositionLienCommande d = DispositionLienCommande(false, 21);
  EXPECT_EQ(d.Image, (TPoint{2, 15}));
  EXPECT_EQ(d.Legende, (TPoint{40, 15}));
  EXPECT_EQ(d.HautNote, 36);  // right under the caption
  EXPECT_EQ(d.Glyphe, (TRectEntier{3, 10, 35, 42}));
  EXPECT_EQ(DispositionLienCommande(true, 21).Image, (TPoint{15, 15}));
}

TEST(MenuRuban, Onglets) {
  const TRectEntier onglet{10, 0, 70, 25};
  struct Cas {
    TPositionOnglets position;
    bool selectionne;
    TRectEntier peint;
  };
  // A selected tab at the top or bottom grows by 2 pixels above and below. On the sides a selected
  // tab grows by 2 to the left, while the others lose 2 on the right.
  const Cas cas[] = {
      {tpoHaut, true, {10, -2, 70, 27}},  {tpoHaut, false, onglet},       {tpoBas, true, {10, -2, 70, 27}},
      {tpoGauche, true, {8, 0, 70, 25}},  {tpoGauche, false, {10, 0, 68, 25}},
      {tpoDroite, true, {8, 0, 70, 25}},  {tpoDroite, false, {10, 0, 68, 25}},
  };
  for (const Cas& c : cas) EXPECT_EQ(RectOngletPeint(onglet, c.position, c.selectionne), c.peint) << c.position;

  EXPECT_EQ(ElementOnglet(tpoHaut, teoSelectionne), "ttTabItemSelected");
  EXPECT_EQ(ElementOnglet(tpoHaut, teoNormal), "ttTabItemNormal");
  EXPECT_EQ(ElementOnglet(tpoBas, teoSurvol), "ttTabItemBothEdgeHot");
  EXPECT_EQ(ElementOnglet(tpoGauche, teoSelectionne), "ttTabItemLeftEdgeSelected");
  EXPECT_EQ(ElementOnglet(tpoDroite, teoNormal), "ttTabItemRightEdgeNormal");

  EXPECT_EQ(RemonteeLegendeOnglet(true), 3);
  EXPECT_EQ(RemonteeLegendeOnglet(false), 5);
  EXPECT_EQ(LigneOngletAcrylic(onglet), 22);
  // The image starts 3 pixels into the tab and is centred across it, rounding down: (25 - 16) / 2
  // = 4. On a side tab the axes swap: x = (30 - 16) / 2 = 7 and y = 10 + 3 = 13.
  EXPECT_EQ(PositionImageOnglet(onglet, tpoHaut, 16, 16), (TPoint{13, 4}));
  EXPECT_EQ(PositionImageOnglet({0, 10, 30, 90}, tpoGauche, 16, 16), (TPoint{7, 13}));

  // Side tabs: the rotated caption is centred in the tab whichever way it reads.
  const TRectEntier cote{0, 10, 30, 110};  // centre (15, 60)
  // A caption 40 long and 14 high reads upwards on the left, so it starts half a length below the
  // centre, at (15 - 7, 60 + 20). On the right it reads downwards from (15 + 7, 60 - 20).
  EXPECT_EQ(OrigineLegendeTournee(cote, tpoGauche, 40, 14), (TPoint{8, 80}));
  EXPECT_EQ(OrigineLegendeTournee(cote, tpoDroite, 40, 14), (TPoint{22, 40}));
}
