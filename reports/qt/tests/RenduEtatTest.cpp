// The drawing of a band document to PDF against reference pictures kept in reports/qt/tests/references: the
// PDF is rasterised by pdftoppm and each page compared within a tolerance (antialiasing and font hinting move
// a few pixels between machines). A mismatch leaves the page and a difference image (differing pixels in red)
// in the build folder. The references are renewed only by scripts/renouveler-references-etats.sh, which runs
// this test with KEL_RENOUVELER_REFERENCES=1.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "reports/U_Chart.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/tests/U_ImpressionVREOutils.h"

using namespace kel;

namespace {

// Returns how many pixels differ and paints them red on white in Difference. Both images must have
// the same size, because the loops follow a and read b at the same coordinates; the caller asserts
// this first.
int PixelsDifferents(const QImage& a, const QImage& b, QImage& Difference) {
  // Converting both to one format makes the comparison independent of how each PNG was stored.
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  Difference = QImage(x.size(), QImage::Format_RGB32);
  Difference.fill(Qt::white);
  int n = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      // One channel is enough to count the pixel, and the limit is strict: 200 against 240 passes,
      // 200 against 241 counts.
      if (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40 || std::abs(qBlue(p) - qBlue(q)) > 40) {
        ++n;
        Difference.setPixel(i, j, qRgb(255, 0, 0));
      }
    }
  return n;
}

TPoliceCanevas Police(const std::string& Nom, int32_t Taille, uint8_t Style = 0, TColor Couleur = clBlack) {
  TPoliceCanevas p;
  p.Nom = Nom;
  p.Taille = Taille;
  p.Style = Style;
  p.Couleur = Couleur;
  return p;
}

// A band document with a header, a break on the group with its total chart, hatched detail rows, a rotated
// label, a picture and a footer; sheet coordinates (page corner at 20, 20).
std::string EcrireDocument(const std::string& Dossier) {
  QImage logo(60, 40, QImage::Format_RGB32);
  logo.fill(QColor(0x33, 0x66, 0x99));
  // A diagonal scaled to the 60 by 40 image: column 59 gives row 59 * 40 / 60 = 39, the last one,
  // so no pixel falls outside. It makes a flipped or badly scaled picture show up in the
  // comparison.
  for (int i = 0; i < 60; ++i) logo.setPixel(i, i * 40 / 60, qRgb(255, 204, 0));
  // The logo goes through a file because the image component below loads it by name.
  const std::string image = Dossier + "/logo.png";
  logo.save(QString::fromStdString(image));

  TListeBandes bandes;
  // Creates a band, hands it to the list and returns a pointer for adding children. A group header
  // has to be a TCRupture, the type that carries the break field; for other types Champ is
  // ignored.
  auto bande = [&](TTypeBande Type, int32_t Hauteur, TColor Couleur, const std::string& Champ = "") {
    TCBande* b = Type == tbDebutRupture ? new TCRupture : new TCBande;
    if (auto* r = dynamic_cast<TCRupture*>(b)) r->Champ = Champ;
    b->SetTypeBande(Type);
    b->SetBounds({20, 20, 768, 20 + Hauteur});
    b->SetColor(Couleur);
    bandes.Ajoute(b, true);
    return b;
  };
  TCBande* entete = bande(tbHautDePage, 110, clWhite);
  TCBande* groupe = bande(tbDebutRupture, 40, 0xE8E8E8, "GROUPE");
  TCBande* detail = bande(tbDetail, 30, clWhite);
  TCBande* fin = bande(tbFinRupture, 170, clWhite);
  TCBande* pied = bande(tbBasDePage, 50, clWhite);
  // Horizontal positions are those of the sheet, while vertical ones count from the top of the
  // band: with a top of T, {40, 10, 500, 40} becomes {40, T + 10, 500, T + 40}. The five bands are
  // all added before the first child is placed, so Top() is read after the last Ajoute.
  auto enfant = [](TCBande* b, TCComposant* c, TRectVRE r) {
    c->SetBounds({r.Left, b->Top() + r.Top, r.Right, b->Top() + r.Bottom});
    b->ComposantsEnfants().Ajoute(c);
  };
  auto label = [&](TCBande* b, const std::string& t, TRectVRE r, TPoliceCanevas p) {
    auto* l = new TCLabel;
    l->Caption = t;
    l->Font = p;
    l->AutoSize = false;
    enfant(b, l, r);
  };
  label(entete, "Grand livre par groupe", {40, 10, 500, 40}, Police("Liberation Serif", 18, fsGras));
  label(entete, "Éditions comptables — été 2024", {40, 50, 500, 70}, Police("Liberation Sans", 10, fsItalique, 0x666666));
  auto* incline = new TCXLabel;
  incline->Caption = "Brouillon";
  incline->Font = Police("Liberation Sans", 14, fsGras, 0x0000C0);
  incline->SetAngle(30);
  enfant(entete, incline, {560, 10, 700, 100});
  auto* img = new TCImage;
  img->ChargerFichier(image, false);
  enfant(entete, img, {680, 20, 740, 60});
  auto* rubriqueGroupe = new TCRubrique;
  rubriqueGroupe->SetCode("GROUPE");
  rubriqueGroupe->TypeChamp = 0;
  rubriqueGroupe->Font = Police("Liberation Sans", 11, fsGras);
  enfant(groupe, rubriqueGroupe, {40, 10, 300, 30});
  auto* code = new TCRubrique;
  code->SetCode("CODE");
  code->TypeChamp = 0;
  code->Font = Police("Liberation Mono", 10);
  enfant(detail, code, {60, 6, 260, 24});
  auto* hachure = new TCShape;
  hachure->Brush = {0x008000, bsDiagCross};
  hachure->Pen.Couleur = 0x008000;
  enfant(detail, hachure, {300, 4, 500, 26});
  auto* ligne = new TCHBLigne;
  enfant(detail, ligne, {40, 28, 740, 30});
  // The three fields share one rectangle and are written in white on a white band, so their
  // figures do not show on the page. They are there to feed the chart, which finds them by code.
  for (const char* c : {"JAN", "FEV", "MAR"}) {
    auto* d = new TCDyna;
    d->SetCode(c);
    d->TypeChamp = 0;
    d->Font = Police("Liberation Sans", 8, 0, clWhite);
    enfant(fin, d, {40, 4, 80, 14});
  }
  auto* chart = new TCChart;
  chart->Titre = "Mouvements";
  // The series text pairs each field code with a quoted label, the pairs being separated by one
  // backslash (doubled here by C++ escaping). The codes must match those of the dynamic fields
  // above.
  chart->SetBuffer(EcrireSerie({"Montant", 0, 'V', 0x336699, "JAN \"Janvier\"\\FEV \"Février\"\\MAR \"Mars\""}));
  enfant(fin, chart, {100, 10, 500, 160});
  label(pied, "Velta Romis — page de test", {40, 15, 400, 35}, Police("Liberation Sans", 9));
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(taNormal);
  const std::string fichier = Dossier + "/rendu.vre";
  // The document is saved before its components are destroyed; the caller receives just the path
  // and reloads everything from the file.
  EnregistrerFeuilleVRE(fichier, h, bandes, {});
  (void)pied;
  bandes.DetruireComposants();
  return fichier;
}

}  // namespace

// Prints the document over 34 rows in two groups, turns the PDF into pictures and then either
// renews the references or compares against them.
TEST(RenduEtat, DocumentABandesEnPDF) {
  InstallerRessourcesQt();
  InstallerImpressionVREQt();
  TRepertoireTemporaire repertoire;
  int proprietaire = 0;
  TImpressionVRE e(&proprietaire);
  e.SetFichierSource(EcrireDocument(repertoire.Chemin()));
  // Supplies the figures drawn by the chart: 120 for JAN, 80 for FEV, and 150 for any other code,
  // which here means MAR.
  e.SurEvaluerDynas = [](TCChampDynamique& d) {
    d.SetEnChaine(d.Code() == "JAN" ? "120" : d.Code() == "FEV" ? "80" : "150");
  };
  e.Charger();
  // The stamp is not part of the .vre file; it is attached to the engine once the document is
  // loaded.
  auto* tampon = new TCTampon;
  tampon->Caption = "COPIE";
  tampon->Font = Police("Liberation Sans", 28, fsGras, 0xC0C0C0);
  tampon->SetAngle(45);
  tampon->SetBounds({250, 400, 500, 650});
  e.AffilierTampon(tampon, false);
  TMemTable donnees;
  std::vector<std::vector<std::string>> lignes;
  // Rows 1 to 20 are "Clients" and 21 to 34 "Fournisseurs". Each group is contiguous, so there is
  // a single change of group and the footer with its chart comes out twice.
  for (int i = 1; i <= 34; ++i) lignes.push_back({"Compte 4110" + std::to_string(i), i <= 20 ? "Clients" : "Fournisseurs"});
  test::RemplirDonnees(donnees, lignes);
  e.SetDonnees(&donnees);
  e.InitialiserSourceDeDonnees();
  e.DestImp = diPDF;
  e.FichierDestination = repertoire.Chemin() + "/rendu.pdf";
  e.Imprimer(nullptr, "");
  // The loop below reads exactly two page pictures, so another count must stop the test here.
  ASSERT_EQ(e.NbPagesReel(), 2);

  const std::string prefixe = repertoire.Chemin() + "/page";
  // pdftoppm adds the page number to the prefix, giving page-1.png and page-2.png. It pads that
  // number with zeros once a document reaches ten pages, which the names built below do not allow
  // for.
  ASSERT_EQ(std::system(("pdftoppm -r 40 -png '" + e.FichierDestination + "' '" + prefixe + "'").c_str()), 0);
  // Only the exact value "1" asks for a renewal. The pointer is tested first because building a
  // std::string from null is undefined.
  const bool renouveler = std::getenv("KEL_RENOUVELER_REFERENCES") && std::string(std::getenv("KEL_RENOUVELER_REFERENCES")) == "1";
  QDir().mkpath(KEL_DOSSIER_IMAGES_ETATS);
  for (int p = 1; p <= 2; ++p) {
    const QImage page(QString::fromStdString(prefixe + "-" + std::to_string(p) + ".png"));
    ASSERT_FALSE(page.isNull()) << p;
    const QString nom = QString("etat_bandes-%1.png").arg(p);
    const QString reference = QString(KEL_DOSSIER_REFERENCES_ETATS) + "/" + nom;
    // In renewal mode the new page replaces the reference and nothing is compared, so such a run
    // says nothing about the drawing.
    if (renouveler) {
      QDir().mkpath(KEL_DOSSIER_REFERENCES_ETATS);
      page.save(reference);
      continue;
    }
    // Saved before the reference is loaded, so the page remains available for inspection when the
    // reference is absent or has another size.
    page.save(QString(KEL_DOSSIER_IMAGES_ETATS) + "/" + nom);
    const QImage attendue(reference);
    ASSERT_FALSE(attendue.isNull()) << "pas de référence " << reference.toStdString()
                                    << " (scripts/renouveler-references-etats.sh)";
    ASSERT_EQ(page.size(), attendue.size()) << p;
    QImage difference;
    const int n = PixelsDifferents(page, attendue, difference);
    const QString chemin = QString(KEL_DOSSIER_IMAGES_ETATS) + "/etat_bandes-" + QString::number(p) + "-difference.png";
    // Written for each compared page, even one within the tolerance; it is plain white when
    // nothing differs.
    difference.save(chemin);
    // One pixel in a hundred may differ, rounded down. An A4 page at 40 dots per inch is about 331
    // by 468 pixels, which allows 1549.
    EXPECT_LE(n, page.width() * page.height() / 100) << "page " << p << " : " << n << " pixels différents, voir "
                                                     << chemin.toStdString();
  }
}
