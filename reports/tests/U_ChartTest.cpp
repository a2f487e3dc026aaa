#include <gtest/gtest.h>

#include <string>

#include "reports/U_Chart.h"
#include "reports/tests/CanevasEnregistreur.h"

using namespace kel;

namespace {
TCSerie Serie(const std::string& nom, uint8_t type, const std::string& champs, char marques = 'V') {
  return {nom, type, marques, 0x00336699, champs};
}
}  // namespace

TEST(TCChart, TexteDesSeries) {
  EXPECT_EQ(EcrireSerie(Serie("CA", 2, "A \"Jan\"", 'V')), "ÿCA;2;V;3368601;A \"Jan\"");
  EXPECT_EQ(LireSerie(EcrireSerie(Serie("CA", 2, "A \"Jan\";B \"Fév\""))), Serie("CA", 2, "A \"Jan\";B \"Fév\""));
  EXPECT_EQ(LireSerie("ÿ;7;V;1;x"), TCSerie{});  // an empty name: the rest at its defaults
  EXPECT_THROW(LireSerie("ÿS;x;V;1;"), EConvertError);

  struct Cas {
    std::string point, code, libelle;
  };
  for (const Cas& c : {Cas{"VENTES \"Ventes 2026\"", "VENTES", "Ventes 2026"}, Cas{"SANS", "SANS", "SAN"}}) {
    std::string code, libelle;
    DecouperChamp(c.point, code, libelle);
    EXPECT_EQ(code, c.code) << c.point;
    EXPECT_EQ(libelle, c.libelle) << c.point;
  }

  TCChart chart;
  chart.AjouterSerie(Serie("Un", 0, ""));
  chart.AjouterSerie(Serie("Deux", 1, ""));
  EXPECT_EQ(chart.NbSeries(), 2);
  EXPECT_EQ(chart.RechercherSerie("Deux"), 2);
  EXPECT_EQ(chart.RechercherSerie("deux"), -1);
  chart.ESeries(2, Serie("Trois", 2, ""));
  EXPECT_EQ(chart.LSeries(2).NomSerie, "Trois");
  chart.EffacerSerie(1);
  EXPECT_EQ(chart.NbSeries(), 1);
  EXPECT_EQ(chart.LSeries(1).NomSerie, "Trois");
  // A series text over the buffer's 4096 bytes is refused; the buffer stays.
  const std::string avant = chart.Buffer();
  EXPECT_THROW(chart.AjouterSerie(Serie(std::string(4100, 'x'), 0, "")), EMoteurImpression);
  EXPECT_EQ(chart.Buffer(), avant);
  // 3D off reads 0 whatever depth was set.
  chart.SetPourcentage3D(25);
  EXPECT_EQ(chart.Pourcentage3D(), 25);
  chart.SetPourcentage3D(0);
  EXPECT_EQ(chart.Pourcentage3D(), 0);
  // An unknown type stops the rebuild.
  chart.SetBuffer(EcrireSerie(Serie("X", 5, "")));
  EXPECT_THROW(chart.MAJSeries(), EMoteurImpression);
}

TEST(TCChart, PointsLusDansLaBandeEtDessin) {
  TCBande bande;
  auto ajouter = [&](const std::string& code, const std::string& valeur) {
    auto* d = new TCDyna;
    d->SetCode(code);
    d->TypeChamp = 0;
    d->SetEnChaine(valeur);
    bande.ComposantsEnfants().Ajoute(d);
  };
  ajouter("JAN", "10");
  ajouter("FEV", "30");
  ajouter("MAR", "abc");
  TCChart chart;
  chart.Titre = "Ventes";
  chart.SetBuffer(EcrireSerie(Serie("CA", 0, "JAN \"Janvier\"\\FEV \"Février\"\\MAR \"Mars\"\\AVR \"Avril\"")) +
                  EcrireSerie(Serie("Part", 1, "JAN \"J\"\\FEV \"F\"")));
  chart.MAJSeries();
  // Outside any band: series without points.
  ASSERT_EQ(chart.Series().size(), 2u);
  EXPECT_TRUE(chart.Series()[0].Points.empty());
  chart.SetBandeMere(&bande);
  ASSERT_EQ(chart.Series()[0].Points.size(), 4u);
  EXPECT_EQ(chart.Series()[0].Points[0], (std::pair<std::string, double>{"Janvier", 10}));
  EXPECT_EQ(chart.Series()[0].Points[1].second, 30);
  EXPECT_EQ(chart.Series()[0].Points[2].second, 0);  // not a number
  EXPECT_EQ(chart.Series()[0].Points[3].second, 0);  // no such field

  test::CanevasEnregistreur c;
  chart.Dessiner(c, {0, 0, 400, 300});
  EXPECT_NE(std::find(c.Appels.begin(), c.Appels.end(), "texte 200,2 a2 'Ventes'"), c.Appels.end());
  // Bars up to the largest value; the marks show the values; the pie shares the turn 1 to 3 in its colour.
  EXPECT_EQ(c.Filtrer("secteur").size(), 2u);
  EXPECT_NE(c.Filtrer("secteur")[0].find(" 1440 1440"), std::string::npos) << c.Filtrer("secteur")[0];
  EXPECT_NE(c.Filtrer("secteur")[1].find(" 2880 4320"), std::string::npos) << c.Filtrer("secteur")[1];
  EXPECT_NE(std::find(c.Appels.begin(), c.Appels.end(), "brosse 336699 0"), c.Appels.end());
  bool marque30 = false;
  for (const std::string& t : c.Filtrer("texte"))
    if (t.find("'30'") != std::string::npos) marque30 = true;
  EXPECT_TRUE(marque30);
  EXPECT_GE(c.Filtrer("rectangle").size(), 4u);  // legend frame and bars
  // On a device of 10 units a layout unit the spacings and strokes are in layout units too.
  test::CanevasEnregistreur fin;
  chart.Dessiner(fin, {0, 0, 4000, 3000}, 10);
  EXPECT_NE(std::find(fin.Appels.begin(), fin.Appels.end(), "texte 2000,20 a2 'Ventes'"), fin.Appels.end());
  EXPECT_NE(std::find(fin.Appels.begin(), fin.Appels.end(), "crayon 000000 10 0"), fin.Appels.end());
  bande.ComposantsEnfants().DetruireComposants();
}

// In 3D every bar gets darker layers behind it and the pie a darker edge under it; back to 0, flat again.
TEST(TCChart, Relief3D) {
  TCBande bande;
  for (const auto& [code, valeur] : {std::pair{"JAN", "10"}, std::pair{"FEV", "30"}}) {
    auto* d = new TCDyna;
    d->SetCode(code);
    d->TypeChamp = 0;
    d->SetEnChaine(valeur);
    bande.ComposantsEnfants().Ajoute(d);
  }
  TCChart chart;
  chart.SetBuffer(EcrireSerie(Serie("CA", 0, "JAN \"Janvier\"\\FEV \"Février\"")) +
                  EcrireSerie(Serie("Part", 1, "JAN \"J\"\\FEV \"F\"")));
  chart.SetBandeMere(&bande);
  auto dessiner = [&] {
    test::CanevasEnregistreur c;
    chart.Dessiner(c, {0, 0, 400, 300});
    return c;
  };
  const test::CanevasEnregistreur plat = dessiner();
  EXPECT_TRUE(plat.Filtrer("ellipse").empty());
  chart.SetPourcentage3D(20);
  const test::CanevasEnregistreur relief = dessiner();
  const size_t couches = relief.Filtrer("remplir").size() - plat.Filtrer("remplir").size();
  EXPECT_GT(couches, 0u);
  EXPECT_EQ(couches % 2, 0u);  // as many layers behind each of the two bars
  EXPECT_FALSE(relief.Filtrer("ellipse").empty());
  // The bars' scale leaves room for their depth: the tallest bar is lower than flat.
  EXPECT_NE(relief.Filtrer("rectangle"), plat.Filtrer("rectangle"));
  // A depth out of range (a damaged record) draws as at most 100.
  chart.SetPourcentage3D(100);
  const auto cent = dessiner().Appels;
  chart.SetPourcentage3D(5000);
  EXPECT_EQ(dessiner().Appels, cent);
  chart.SetPourcentage3D(0);
  EXPECT_EQ(dessiner().Appels, plat.Appels);
  bande.ComposantsEnfants().DetruireComposants();
}

TEST(TCChart, Enregistrement) {
  TCChart chart;
  chart.SetBounds({10, 20, 310, 220});
  chart.Titre = "Résultat";
  chart.SetPourcentage3D(20);
  chart.SetBuffer(EcrireSerie(Serie("S", 2, "A \"a\"")));
  EcrivainOctets E;
  chart.Ecrire(E);
  ASSERT_EQ(E.Donnees().size(), 1u + 4382u);
  EXPECT_EQ(E.Donnees()[1 + 286], 0xFF);  // the marker in the ANSI buffer
  LecteurOctets L(E.Donnees());
  L.Octet();
  TCChart relu;
  relu.Lire(13, L);
  EXPECT_EQ(relu.Buffer(), chart.Buffer());
  EXPECT_EQ(relu.Titre, "Résultat");
  EXPECT_EQ(relu.Pourcentage3D(), 20);
  EXPECT_EQ(relu.NbSeries(), 1);
}
