// The fixed texts of a layout as the engine prints them to PDF, read back by pdftotext.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "reports/qt/ImpressionVREQt.h"
#include "reports/tests/CommandesTest.h"
#include "reports/tests/U_ImpressionVREOutils.h"

using namespace kel;
using test::SortieCommande;

namespace {

TPoliceCanevas PoliceTexte(const std::string& Nom, int32_t Taille, TColor Couleur = clBlack) {
  TPoliceCanevas p;
  p.Nom = Nom;
  p.Taille = Taille;
  p.Couleur = Couleur;
  return p;
}

template <typename T> T* Texte(std::vector<std::unique_ptr<TCComposant>>& Autres, const std::string& Caption,
                               TRectVRE R, TPoliceCanevas P) {
  auto* l = new T;
  l->Caption = Caption;
  l->Font = P;
  l->AutoSize = false;
  l->SetBounds(R);
  Autres.emplace_back(l);
  return l;
}

struct MotPDF {
  std::string Texte;
  double X, Y;
};

// The words of the first page with their top-left corners, in points.
std::vector<MotPDF> MotsDuPDF(const std::string& Fichier) {
  std::istringstream in(SortieCommande("pdftotext -bbox -f 1 -l 1 '" + Fichier + "' - 2>/dev/null"));
  std::vector<MotPDF> mots;
  for (std::string l; std::getline(in, l);) {
    const size_t x = l.find("xMin=\""), y = l.find("yMin=\""), d = l.find("\">"), f = l.find("</word>");
    if (l.find("<word") == std::string::npos || x == std::string::npos || d == std::string::npos || f == std::string::npos) continue;
    mots.push_back({l.substr(d + 2, f - d - 2), std::stod(l.substr(x + 6)), std::stod(l.substr(y + 6))});
  }
  return mots;
}

std::vector<std::string> Textes(const std::vector<MotPDF>& Mots) {
  std::vector<std::string> t;
  for (const MotPDF& m : Mots) t.push_back(m.Texte);
  return t;
}

// A header band of fixed texts over one detail row, printed to PDF; Avant runs on the loaded engine.
std::string ImprimerEnTete(TRepertoireTemporaire& Repertoire, std::vector<std::unique_ptr<TCComposant>>& Autres,
                           const std::function<void(TImpressionVRE&)>& Avant = nullptr) {
  const std::string etat = test::EcrireEtat(Repertoire.Chemin() + "/etat.vre",
                                            {{tbHautDePage, 300, "Entete"}, {tbDetail, 30, "D"}}, taNormal, "", &Autres);
  Autres.clear();
  int proprietaire = 0;
  TImpressionVRE e(&proprietaire);
  e.SetFichierSource(etat);
  e.Charger();
  if (Avant) Avant(e);
  TMemTable donnees;
  test::RemplirDonnees(donnees, {{"Ligne1"}});
  e.SetDonnees(&donnees);
  e.InitialiserSourceDeDonnees();
  e.DestImp = diPDF;
  e.FichierDestination = Repertoire.Chemin() + "/textes.pdf";
  e.Imprimer(nullptr, "");
  return e.FichierDestination;
}

}  // namespace

// Each kind of fixed text through the engine: a line too wide cut to the characters that fit (the last ones
// when right-aligned), a wrapped label broken after its blanks, a short label's caption cut to 64 characters
// by its record, an invisible label absent, a rotated label, and a watermark's relief drawn twice, the grey
// shadow one unit down and right.
TEST(TextesEnPDF, ChaqueTexteDuHautDePage) {
  InstallerImpressionVREQt();
  TRepertoireTemporaire repertoire;
  std::vector<std::unique_ptr<TCComposant>> autres;
  // Liberation Mono 10 measures 30 characters about 234 units: Round(80 / 7.8) - 1 = 9 characters fit in 80,
  // and Round(104 / 7.8) - 1 = 12 columns a wrapped line.
  Texte<TCLabel>(autres, "DEBUTxxxxxxxxxxxxxxxxFIN123456", {40, 60, 121, 80}, PoliceTexte("Liberation Mono", 10))
      ->Alignment = taDroite;
  Texte<TCLabel>(autres, "GAUCHExxxxxxxxxxxxxxxxxxxxfin1", {200, 60, 281, 80}, PoliceTexte("Liberation Mono", 10));
  Texte<TCLabel>(autres, "INVISIBLE", {40, 90, 300, 110}, PoliceTexte("Liberation Sans", 10, clWhite));
  Texte<TCLabel>(autres, "alpha beta gamma delta epsilon", {40, 120, 145, 200}, PoliceTexte("Liberation Mono", 10));
  Texte<TCLabelCourt>(autres, std::string(60, 'c') + "COUPE6789", {40, 210, 740, 230}, PoliceTexte("Liberation Sans", 8));
  Texte<TCXLabel>(autres, "Vertical", {400, 60, 500, 200}, PoliceTexte("Liberation Sans", 12))->SetAngle(90);
  const std::string pdf = ImprimerEnTete(repertoire, autres, [](TImpressionVRE& e) {
    TListeComposants& enfants = e.Bandes().LComposant(1)->ComposantsEnfants();
    for (int i = 1; i <= enfants.NbComposants(); ++i)
      if (auto* l = dynamic_cast<TCLabel*>(enfants.LComposant(i)); l && l->Caption.starts_with("alpha")) l->RetourALaLigne = true;
    auto* tampon = new TCTampon;
    tampon->Caption = "COPIE";
    tampon->Font = PoliceTexte("Liberation Sans", 28, 0xC0C0C0);
    tampon->Relief = true;
    tampon->SetBounds({250, 600, 500, 650});
    e.AffilierTampon(tampon, false);
  });
  const std::vector<MotPDF> mots = MotsDuPDF(pdf);
  const std::vector<std::string> textes = Textes(mots);
  auto present = [&](const std::string& t) { return std::count(textes.begin(), textes.end(), t); };
  EXPECT_EQ(present("FIN123456"), 1);
  EXPECT_EQ(present("GAUCHExxx"), 1);
  EXPECT_EQ(present("INVISIBLE"), 0);
  EXPECT_EQ(present(std::string(60, 'c') + "COUP"), 1);
  EXPECT_EQ(present("Vertical"), 1);
  // "alpha beta " / "gamma delta " / "epsilon": three lines, one line height apart.
  std::vector<MotPDF> coupes;
  for (const MotPDF& m : mots)
    if (m.Texte == "alpha" || m.Texte == "beta" || m.Texte == "gamma" || m.Texte == "delta" || m.Texte == "epsilon")
      coupes.push_back(m);
  ASSERT_EQ(coupes.size(), 5u);
  EXPECT_EQ(coupes[0].Y, coupes[1].Y);
  EXPECT_EQ(coupes[2].Y, coupes[3].Y);
  EXPECT_GT(coupes[2].Y, coupes[0].Y);
  EXPECT_NEAR(coupes[4].Y - coupes[2].Y, coupes[2].Y - coupes[0].Y, 0.01);
  EXPECT_EQ(coupes[0].X, coupes[2].X);
  EXPECT_EQ(coupes[0].X, coupes[4].X);
  // The watermark in light grey over its relief's darker grey shadow (the PDF's text reader merges the two).
  EXPECT_EQ(present("COPIE"), 1);
  const std::string prefixe = repertoire.Chemin() + "/page";
  ASSERT_EQ(std::system(("pdftoppm -r 96 -f 1 -l 1 -png '" + pdf + "' '" + prefixe + "'").c_str()), 0);
  const QImage page(QString::fromStdString(prefixe + "-1.png"));
  ASSERT_FALSE(page.isNull());
  int ombre = 0, texte = 0;
  for (int y = 560; y < 720; ++y)
    for (int x = 250; x < 560; ++x) {
      const QColor c = page.pixelColor(x, y);
      if (std::abs(c.red() - 0x80) < 16 && c.red() == c.blue()) ++ombre;
      if (std::abs(c.red() - 0xC0) < 8 && c.red() == c.blue()) ++texte;
    }
  EXPECT_GT(ombre, 20);
  EXPECT_GT(texte, 20);
}

// A rotated label of -180 degrees cannot be drawn: the print fails with its reason, and says so.
TEST(TextesEnPDF, AngleImpossible) {
  InstallerImpressionVREQt();
  TRepertoireTemporaire repertoire;
  std::vector<std::unique_ptr<TCComposant>> autres;
  Texte<TCXLabel>(autres, "Renversé", {400, 60, 500, 200}, PoliceTexte("Liberation Sans", 12))->SetAngle(-180);
  try {
    ImprimerEnTete(repertoire, autres);
    FAIL() << "impression réussie";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("XLabel : angle impossible à calculer !"), std::string::npos) << e.Message();
  }
}
