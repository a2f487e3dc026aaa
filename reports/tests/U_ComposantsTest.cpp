#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/U_Composants.h"
#include "reports/tests/CanevasEnregistreur.h"
#include "reports/tests/EnregistreurCanevas.h"

using namespace kel;
using test::CanevasEnregistreur;
using test::EnregistreurCanevas;

namespace {

struct ImprimanteDouble : IImprimantePapier {
  TInfosMargesImp marges;
  TOrientationImpression o = poPortrait;
  int32_t dpi = 600;
  CanevasEnregistreur canevas;
  void BeginDoc(TOrientationImpression, const std::string&) override {}
  void NewPage() override {}
  bool Printing() const override { return true; }
  void Abort() override {}
  void EndDoc() override {}
  TOrientationImpression Orientation() const override { return o; }
  ICanevas& Canevas() override { return canevas; }
  TInfosMargesImp InfosMargesImp() const override { return marges; }
  int32_t PixelsParPouceX() const override { return dpi; }
};

struct PDFDouble : IImprimantePDF {
  CanevasEnregistreur canevas;
  int32_t marge = 23;
  void DebuterDocument() override {}
  void DefinirOrientation(TOrientationImpression) override {}
  TOrientationImpression Orientation() const override { return poPortrait; }
  void DebutPage() override {}
  void FinPage() override {}
  bool EnCours() const override { return true; }
  void Interrompre() override {}
  void FinirDocument() override {}
  std::string NomFichier() const override { return "x.pdf"; }
  ICanevas& Canevas() override { return canevas; }
  int32_t Marge() const override { return marge; }
};

struct DocumentDouble : IDocumentVRE {
  IImprimantePDF* pdf = nullptr;
  int32_t hauteur = 1078;
  IImprimantePDF* ImprimantePDF() const override { return pdf; }
  int32_t HauteurPage() const override { return hauteur; }
};

// The program-wide printers installed for the case, removed after it.
class Destinations : public ::testing::Test {
protected:
  ImprimanteDouble papier;
  EnregistreurCanevas prevu;
  EnregistreurCanevas pagination;
  PDFDouble pdf;
  DocumentDouble document;
  void SetUp() override {
    TImprimantesGlobales::ImprimanteGlobale = &papier;
    TImprimantesGlobales::PrinterPrevu = &prevu;
    TImprimantesGlobales::PrinterPagination = &pagination;
    TImprimantesGlobales::ImprimantePDFGlobale = &pdf;
  }
  void TearDown() override {
    TImprimantesGlobales::ImprimanteGlobale = nullptr;
    TImprimantesGlobales::PrinterPrevu = nullptr;
    TImprimantesGlobales::PrinterPagination = nullptr;
    TImprimantesGlobales::ImprimantePDFGlobale = nullptr;
  }
  // A label that does not size itself, at R, with the fixed-width metric of the recording canvas.
  static std::unique_ptr<TCLabel> Label(const std::string& texte, TRectVRE r, TAlignementTexte a = taGauche) {
    auto l = std::make_unique<TCLabel>();
    l->Caption = texte;
    l->AutoSize = false;
    l->Alignment = a;
    l->SetBounds(r);
    return l;
  }
};

}  // namespace

TEST(MulDiv, ArrondiAuPlusPresEtMoitiesLoinDeZero) {
  EXPECT_EQ(MulDiv(1077, 6900, 1078), 6894);
  EXPECT_EQ(MulDiv(1, 3, 2), 2);
  EXPECT_EQ(MulDiv(-1, 3, 2), -2);
  EXPECT_EQ(MulDiv(5, 1, 0), -1);
  EXPECT_EQ(MulDiv(INT32_MAX, 4, 2), -1);
  EXPECT_EQ(Arrondir(2.5), 2);
  EXPECT_EQ(Arrondir(3.5), 4);
}

TEST_F(Destinations, RectangleDeChaqueDestination) {
  papier.marges = {{100, 120, 4900, 7020}, 4800, 6900};
  TCShape s;
  s.SetBounds({0, 0, 748, 1078});
  TRectVRE r;
  s.TCComposant::Imprime(diImprimante, r);
  EXPECT_EQ(r, (TRectVRE{100, 120, 4894, 7014}));
  papier.o = poLandscape;
  papier.marges = {{0, 0, 7000, 4800}, 7000, 4800};
  s.SetBounds({0, 0, 1078, 748});
  s.TCComposant::Imprime(diImprimante, r);
  EXPECT_EQ(r, (TRectVRE{0, 0, MulDiv(1077, 7000, 1078), MulDiv(747, 4800, 748)}));
  // Recorders: page units, right and bottom less one.
  s.SetBounds({10, 20, 110, 50});
  s.TCComposant::Imprime(diPrevu, r);
  EXPECT_EQ(r, (TRectVRE{10, 20, 109, 49}));
  // PDF: shifted by the margin of the document's printer, else the program-wide one's; no document fails.
  EXPECT_THROW(s.TCComposant::Imprime(diPDF, r), EMoteurImpression);
  s.ImpressionVRE = &document;
  s.TCComposant::Imprime(diPDF, r);
  EXPECT_EQ(r, (TRectVRE{33, 43, 132, 72}));
  // A damaged file's extreme bounds stay within 32 bits.
  TCShape extreme;
  extreme.ImpressionVRE = &document;
  extreme.SetBounds({INT32_MAX - 3, INT32_MIN, INT32_MAX, INT32_MIN + 5});
  extreme.TCComposant::Imprime(diPDF, r);
  EXPECT_EQ(r.Right, INT32_MAX);
  PDFDouble propre;
  propre.marge = 5;
  document.pdf = &propre;
  s.TCComposant::Imprime(diPDF, r);
  EXPECT_EQ(r, (TRectVRE{15, 25, 114, 54}));
  EXPECT_EQ(&s.ObtenirCanevas(diPDF), &propre.canevas);
  EXPECT_EQ(&s.ObtenirCanevas(diNeant), &pagination.canevas);
  EXPECT_EQ(&s.ObtenirCanevas(diEMF), &prevu.canevas);
  try {
    s.ObtenirCanevas(diFichiers);
    FAIL();
  } catch (const EMoteurImpression& e) {
    EXPECT_EQ(e.Message(), "Erreur du moteur d'impression (Canvas non défini pour cette destination !) !");
  }
}

TEST_F(Destinations, LigneTropLargeCoupeeSelonLAlignement) {
  // 30 characters measure 300 units: 9 fit in 100 (Round(100 / 10) - 1); right keeps the last ones.
  const std::string texte = "abcdefghijklmnopqrstuvwxyz0123";
  struct Cas {
    TAlignementTexte a;
    std::string attendu;
  };
  for (const Cas& c : {Cas{taDroite, "texte 100,0 a1 'vwxyz0123'"}, Cas{taGauche, "texte 0,0 a0 'abcdefghi'"},
                       Cas{taCentre, "texte 50,0 a2 'abcdefghi'"}}) {
    auto l = Label(texte, {0, 0, 101, 40}, c.a);
    prevu.canevas.Appels.clear();
    TRectVRE r;
    l->Imprime(diPrevu, r);
    EXPECT_EQ(prevu.canevas.Filtrer("texte"), (std::vector<std::string>{c.attendu}));
  }
  // A label that sizes itself is never cut.
  auto l = Label(texte, {0, 0, 101, 40});
  l->AutoSize = true;
  prevu.canevas.Appels.clear();
  TRectVRE r;
  l->Imprime(diPrevu, r);
  EXPECT_EQ(prevu.canevas.Filtrer("texte"), (std::vector<std::string>{"texte 0,0 a0 '" + texte + "'"}));
}

TEST_F(Destinations, PlusieursLignesOpaquesEtTraitsEnPagination) {
  auto l = Label("un\r\n\r\ntrois", {10, 10, 211, 71}, taCentre);
  l->Transparent = false;
  l->SetColor(0x00CCCCCC);
  TRectVRE r;
  l->Imprime(diPrevu, r);
  EXPECT_EQ(prevu.canevas.Filtrer("texte"),
            (std::vector<std::string>{"texte 110,10 a2 'un' opaque 10,10,210,70", "texte 110,30 a2 ' '",
                                      "texte 110,50 a2 'trois'"}));
  // Pagination draws one stroke in place of the text.
  l->Imprime(diNeant, r);
  EXPECT_EQ(pagination.canevas.Appels, (std::vector<std::string>{"crayon 000000 1 0", "ligne 26,40 194,40"}));
  // White on white prints nothing.
  auto invisible = Label("x", {0, 0, 50, 20});
  invisible->Font.Couleur = clWhite;
  prevu.canevas.Appels.clear();
  invisible->Imprime(diPrevu, r);
  EXPECT_TRUE(prevu.canevas.Appels.empty());
}

TEST(TCLabel, RetourALaLigne) {
  CanevasEnregistreur c;  // 10 units a character
  struct Cas {
    std::string texte;
    int32_t largeur;
    std::string attendu;
  };
  const Cas cas[] = {
      // n = 5: the break goes after the last blank seen when the fifth column is reached.
      {"aa bb cc dd", 60, "aa \r\nbb \r\ncc \r\ndd"},
      // One word longer than the width stays whole.
      {"abcdefghijkl", 60, "abcdefghijkl"},
      {"abcdefghijkl mn", 60, "abcdefghijkl \r\nmn"},
      // Paragraphs, from CRLF or a typed "§", are wrapped each on its own and joined with CRLF.
      {"aa bb cc\r\ndd ee§ff", 60, "aa \r\nbb \r\ncc\r\ndd \r\nee\r\nff"},
      // Nothing fits: no wrap.
      {"a b c", 5, "a b c"},
  };
  for (const Cas& k : cas) EXPECT_EQ(TCLabel::CouperTexte(c, k.texte, k.largeur), k.attendu) << k.texte;
}

TEST_F(Destinations, PoliceAjusteeALaLargeurSurImprimante) {
  papier.marges = {{0, 0, 748, 1078}, 748, 1078};  // one printer pixel a unit
  papier.dpi = 96;
  // A self-sizing label is as wide as its text, whatever its stored bounds: 10 characters of h/2 units at the
  // font's own height of 20 make 100, and the largest height whose line stays under 100 + 2 is 20. Fitted to
  // its bounds, the wide one would print in a font of 60 and the narrow one in a font of 8.
  for (const int32_t droite : {101, 301, 41}) {
    auto l = Label("abcdefghij", {0, 0, droite, 30});
    l->AutoSize = true;
    papier.canevas.Appels.clear();
    TRectVRE r;
    l->Imprime(diImprimante, r);
    const auto polices = papier.canevas.Filtrer("police");
    EXPECT_EQ(polices.back(), "police Times New Roman 8 h20 000000") << droite;
  }
  TRectVRE r;
  // Three characters or fewer keep the font.
  auto court = Label("abc", {0, 0, 101, 30});
  court->AutoSize = true;
  papier.canevas.Appels.clear();
  court->Imprime(diImprimante, r);
  EXPECT_EQ(papier.canevas.Filtrer("police"), (std::vector<std::string>{"police Times New Roman 8 h0 000000"}));
}

TEST(TCXLabel, SetAngleEtTexteIncline) {
  TCXLabel x;
  struct Cas {
    int32_t v, attendu;
  };
  for (const Cas& c : {Cas{370, 10}, Cas{-190, 170}, Cas{270, -90}, Cas{-180, -180}, Cas{180, 180}, Cas{-720, 0}}) {
    x.SetAngle(c.v);
    EXPECT_EQ(x.Angle(), c.attendu) << c.v;
  }
  CanevasEnregistreur c;
  x.Caption = "abcd";  // 40 x 20
  x.SetAngle(-180);
  EXPECT_THROW(x.DessinerTexteIncline(c, 0, 0, false), EMathError);
  struct Tracé {
    int32_t angle;
    std::string trace;
    int32_t w, h;
  };
  const Tracé traces[] = {
      {0, "tourne 100,200 0 'abcd'", 40, 20},
      {90, "tourne 100,240 900 'abcd'", 20, 40},
      {-90, "tourne 120,200 -900 'abcd'", 20, 40},
      {180, "tourne 140,220 1800 'abcd'", 40, 20},
  };
  for (const Tracé& t : traces) {
    c.Appels.clear();
    x.SetAngle(t.angle);
    x.DessinerTexteIncline(c, 100, 200, true);
    EXPECT_EQ(c.Filtrer("tourne"), (std::vector<std::string>{t.trace})) << t.angle;
    EXPECT_EQ(x.Width(), t.w);
    EXPECT_EQ(x.Height(), t.h);
  }
  // Relief: the grey shadow one unit down and right first, one more unit of box.
  x.Relief = true;
  x.SetAngle(0);
  c.Appels.clear();
  x.DessinerTexteIncline(c, 0, 0, true);
  EXPECT_EQ(c.Filtrer("tourne"), (std::vector<std::string>{"tourne 1,1 0 'abcd'", "tourne 0,0 0 'abcd'"}));
  EXPECT_EQ(c.Filtrer("police").front(), "police Times New Roman 8 h0 808080");
  EXPECT_EQ(x.Width(), 41);
}

TEST_F(Destinations, FormesEtPointilles) {
  TCShape s;
  s.SetShape(cstVGLigne);
  EXPECT_EQ(s.Width(), 5);
  s.SetBounds({0, 0, 80, 80});
  s.SetShape(cstPoints);
  EXPECT_EQ(s.Height(), 5);

  CanevasEnregistreur c;
  s.SetContour(2);
  s.DessinerForme(c, {0, 0, 40, 5}, diFenModif);
  EXPECT_EQ(c.Filtrer("remplir"), (std::vector<std::string>{"remplir 0,3,2,5", "remplir 8,3,10,5", "remplir 16,3,18,5",
                                                            "remplir 24,3,26,5", "remplir 32,3,34,5"}));

  // Printer: k = 6468 / 1078 = 6; corners of 96, pen 1 stays on 300 dpi, becomes 2 on 600.
  papier.marges = {{0, 0, 4000, 6468}, 4000, 6468};
  s.SetShape(cstRoundRect);
  s.SetContour(1);
  struct Cas {
    int32_t dpi;
    int32_t contour;
    std::string crayon;
  };
  for (const Cas& k : {Cas{300, 1, "crayon 000000 1 6"}, Cas{600, 1, "crayon 000000 2 6"}, Cas{600, 3, "crayon 000000 9 6"}}) {
    papier.dpi = k.dpi;
    s.SetContour(k.contour);
    c.Appels.clear();
    s.DessinerForme(c, {0, 0, 100, 100}, diImprimante);
    EXPECT_EQ(c.Filtrer("crayon"), (std::vector<std::string>{k.crayon})) << k.dpi << " " << k.contour;
    EXPECT_EQ(c.Filtrer("arrondi"), (std::vector<std::string>{"arrondi 0,0,100,100 96 96"}));
  }
  // Pagination: inside-frame becomes solid, half width, black grey.
  s.SetContour(3);
  c.Appels.clear();
  s.DessinerForme(c, {0, 0, 10, 10}, diNeant);
  EXPECT_EQ(c.Filtrer("crayon"), (std::vector<std::string>{"crayon 808080 1 0"}));
  // Lines and arcs by shape.
  struct Trace {
    TCShapeType forme;
    TDestinationImpression dest;
    std::string appel;
  };
  const Trace traces[] = {
      {cstVDLigne, diFenModif, "ligne 9,0 9,20"},  {cstVDLigne, diPrevu, "ligne 10,0 10,20"},
      {cstHBLigne, diFenModif, "ligne 0,19 10,19"}, {cstDGLigne, diPrevu, "ligne 10,0 0,20"},
      {cstHGArc, diPrevu, "arc 0,0,10,20 1440 1440"}, {cstBDArc, diPrevu, "arc 0,0,10,20 4320 1440"},
  };
  for (const Trace& t : traces) {
    TCShape f;
    f.SetShape(t.forme);
    c.Appels.clear();
    f.DessinerForme(c, {0, 0, 10, 20}, t.dest);
    EXPECT_EQ(c.Appels.back(), t.appel) << static_cast<int>(t.forme);
  }
}

TEST_F(Destinations, BandesEtLigneDeFin) {
  TCBande b;
  EXPECT_EQ(b.BoundsRect(), (TRectVRE{20, 20, 768, 1098}));
  b.SetTypeBande(tbDetail);
  EXPECT_EQ(b.Height(), 64);
  b.SetTypeBande(tbComplementaire);
  EXPECT_EQ(b.Height(), 64);
  TRectVRE r;
  b.Imprime(diPrevu, r);
  EXPECT_TRUE(prevu.canevas.Filtrer("rectangle").empty());
  EXPECT_EQ(r, (TRectVRE{20, 20, 767, 83}));
  b.SetColor(0x00C0C0C0);
  b.Imprime(diPrevu, r);
  EXPECT_EQ(prevu.canevas.Filtrer("crayon"), (std::vector<std::string>{"crayon 000000 0 5"}));
  EXPECT_EQ(prevu.canevas.Filtrer("rectangle").size(), 1u);
  EXPECT_EQ(b.Contour(), 1);

  // 990 + 64 + 30 > 1078: the closing line prints; at 980 it does not.
  TCBande detail;
  detail.SetTypeBande(tbDetail);
  TCLigneDer l;
  l.SetBandeMere(&detail);
  l.HauteurBDP = 30;
  l.SetBounds({0, 985, 748, 990});
  prevu.canevas.Appels.clear();
  l.Imprime(diPrevu, r);
  EXPECT_EQ(prevu.canevas.Filtrer("ligne").size(), 1u);
  l.SetBounds({0, 975, 748, 980});
  l.Imprime(diPrevu, r);
  EXPECT_EQ(r, (TRectVRE{}));
  EXPECT_EQ(prevu.canevas.Filtrer("ligne").size(), 1u);
}

TEST(TListeComposants, ChampParIndexEtParParcours) {
  TListeComposants liste;
  auto* a = new TCChampDynamique;
  a->SetCode("Total");
  liste.Ajoute(a);
  auto* b = new TCChampDynamique;
  liste.Ajoute(b);
  // Through the index case does not matter.
  EXPECT_EQ(liste.Champ("TOTAL"), a);
  // A code set after adding is found by the scan only when written the same way.
  b->SetCode("Solde");
  EXPECT_EQ(liste.Champ("SOLDE"), nullptr);
  EXPECT_EQ(liste.Champ("Solde"), b);
  EXPECT_EQ(liste.Champ("SOLDE"), b);
  EXPECT_EQ(liste.RechercherComposant(b), 2);
  EXPECT_EQ(liste.Supprime(1), a);
  EXPECT_EQ(liste.Champ("Total"), nullptr);
  EXPECT_THROW(liste.LComposant(2), EListError);
  EXPECT_THROW(liste.Insere(3, a), EListError);
  liste.Insere(1, a);
  liste.Echange(1, 2);
  EXPECT_EQ(liste.LComposant(1), b);
  liste.DetruireComposants();
  EXPECT_EQ(liste.NbComposants(), 0);
}

TEST(TListeBandes, EmpilementEtBandeMere) {
  TListeBandes bandes;
  EXPECT_EQ(bandes.DebutX(), 20);
  const int32_t largeurs[] = {748, 500, 300};
  const TTypeBande types[] = {tbHautDePage, tbDetail, tbBasDePage};
  for (int i = 0; i < 3; ++i) {
    auto* b = new TCBande;
    b->SetTypeBande(types[i]);
    b->SetWidth(largeurs[i]);
    b->Nom = "B" + std::to_string(i + 1);
    bandes.Ajoute(b, true);
  }
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(bandes.LComposant(i)->Width(), 748);
  EXPECT_EQ(bandes.LComposant(2)->Top(), 148);
  EXPECT_EQ(bandes.LComposant(3)->Top(), 212);
  EXPECT_EQ(bandes.RechercherBande(tbDetail, 1), 2);
  EXPECT_EQ(bandes.RechercherBande(tbDebutRupture, 1), -1);
  EXPECT_EQ(bandes.RechercherBande(tbDetail, 3), -1);
  EXPECT_EQ(bandes.RechercherBande(tbDetail, 9), -1);
  EXPECT_EQ(bandes.TrouverBande("B3"), bandes.LComposant(3));
  EXPECT_EQ(bandes.TrouverBande("b3"), nullptr);

  TListeComposants composants;
  auto* surLeBord = new TCLabel;  // on the bottom edge of band 1: band 2
  surLeBord->SetBounds({20, 148, 60, 160});
  auto* dehors = new TCLabel;
  dehors->SetBounds({2000, 2000, 2010, 2010});
  auto* styleDehors = new TCLabel;
  styleDehors->SetBounds({2000, 2000, 2010, 2010});
  styleDehors->AncreStyle = esTitre;
  for (TCComposant* c : {static_cast<TCComposant*>(surLeBord), static_cast<TCComposant*>(dehors),
                         static_cast<TCComposant*>(styleDehors)})
    composants.Ajoute(c);
  bandes.TrouverComposantsEnfants(composants);
  EXPECT_EQ(surLeBord->GetBandeMere(), bandes.LComposant(2));
  EXPECT_EQ(dehors->GetBandeMere(), nullptr);
  EXPECT_EQ(styleDehors->GetBandeMere(), bandes.LComposant(1));
  EXPECT_EQ(bandes.LComposant(1)->ComposantsEnfants().NbComposants(), 1);
  // The bands free their children; the one outside every band is freed by its own list.
  bandes.DetruireComposants();
  delete dehors;
}

TEST(TCComposant, EnregistrementsDesComposants) {
  // Each component writes its record and reads it back into an equal component.
  TCXLabel x;
  x.Caption = "Tourné";
  x.SetAngle(45);
  x.AncreStyle = esTitre2;
  x.SetBounds({0, 0, 100, 30});
  TCRupture r;
  r.Champ = "COMPTE";
  r.Nom = std::string(80, 'n');
  TCShape s;
  s.SetShape(cstEllipse);
  s.SetContour(0);
  TCChampDynamique d;
  d.SetCode("X");
  d.TypeChamp = 12;
  EcrivainOctets E;
  for (const TCComposant* c : {static_cast<const TCComposant*>(&x), static_cast<const TCComposant*>(&r),
                               static_cast<const TCComposant*>(&s), static_cast<const TCComposant*>(&d)})
    c->Ecrire(E);
  LecteurOctets L(E.Donnees());
  TCXLabel x2;
  TCRupture r2;
  TCShape s2;
  TCChampDynamique d2;
  for (TCComposant* c : {static_cast<TCComposant*>(&x2), static_cast<TCComposant*>(&r2), static_cast<TCComposant*>(&s2),
                         static_cast<TCComposant*>(&d2)}) {
    ASSERT_EQ(L.Octet(), c->GetTypeEnreg());
    c->Lire(13, L);
  }
  EXPECT_EQ(x2.Caption, "Tourné");
  EXPECT_EQ(x2.Angle(), 45);
  EXPECT_EQ(x2.AncreStyle, esTitre2);
  EXPECT_EQ(r2.Champ, "COMPTE");
  EXPECT_EQ(r2.Nom, std::string(64, 'n'));
  EXPECT_EQ(r2.TypeBande(), tbDebutRupture);
  EXPECT_EQ(s2.Shape(), cstEllipse);
  EXPECT_EQ(s2.Pen.Style, psClear);
  EXPECT_EQ(d2.Code(), "X");
  EXPECT_EQ(d2.TypeChampOrg(), 12);
  EXPECT_EQ(LigneIndexVRE(d.Enregistrement()), "");
  EXPECT_EQ(TCComposant::EtiquetteAncreStyle(esNombre3), "(n3)");
  EXPECT_EQ(TCComposant::EtiquetteAncreStyle(esCommentaire), "(comm)");
}

TEST(TCBande, DessinSurLaFeuille) {
  TCRupture r;
  r.Champ = "COMPTE";
  r.Nom = "Groupe";
  r.SetColor(clSilver);
  r.Grille = true;
  r.Active = true;
  r.SetBounds({0, 0, 100, 96});
  CanevasEnregistreur c;
  r.DessinerConception(c, true);
  // Red outline for the active band, grey labels on a silver band.
  EXPECT_EQ(c.Filtrer("crayon").front(), "crayon 0000ff 1 0");
  EXPECT_EQ(c.Filtrer("police").front(), "police Arial 6 h0 808080");
  // Centimetres at 38, 76: lines of both directions while inside the band.
  const auto lignes = c.Filtrer("ligne");
  EXPECT_EQ(lignes, (std::vector<std::string>{"ligne 38,1 38,93", "ligne 1,38 97,38", "ligne 76,1 76,93", "ligne 1,76 97,76"}));
  EXPECT_EQ(c.Appels.back(), "texte 2,80 a0 'Début de rupture COMPTE (Groupe)'");
  // A fillable sheet draws no outline and no caption; the page background has no caption.
  CanevasEnregistreur d;
  TCBande fond;
  fond.DessinerConception(d, true);
  EXPECT_TRUE(d.Filtrer("texte").empty());
  CanevasEnregistreur e;
  r.DessinerConception(e, false);
  EXPECT_TRUE(e.Filtrer("rectangle").empty());
}

TEST(TCLabel, DessinALEcran) {
  TCLabel l;
  l.Caption = "Blanc";
  l.Font.Couleur = clWhite;  // white on white
  l.SetBounds({0, 0, 80, 20});
  CanevasEnregistreur c;
  l.DessinerConception(c);
  EXPECT_TRUE(c.Appels.empty());
  l.SetModeConception(true);
  l.AncreStyle = esTexte1;
  l.DessinerConception(c);
  EXPECT_EQ(c.Filtrer("police").front(), "police Times New Roman 8 h0 0000ff");
  EXPECT_EQ(c.Filtrer("texte"), (std::vector<std::string>{"texte 0,0 a0 'Blanc'", "texte 78,2 a1 '(tx1)'"}));
}
