// The banded edition engine laid out on recording canvases: page breaks, stretching, the two events, the
// system data, and what an export filter receives.
#include "reports/U_QuickRep.h"

#include <gtest/gtest.h>

#include "reports/U_Matricielle.h"
#include "reports/tests/CanevasEnregistreur.h"

namespace kel {
namespace {

class PagesEnregistrees : public IPagesQuickRep {
public:
  std::vector<test::CanevasEnregistreur> Pages;
  std::vector<std::pair<int32_t, int32_t>> Tailles;
  ICanevas& DebuterPage(int32_t Largeur, int32_t Hauteur) override {
    Pages.emplace_back();
    Tailles.emplace_back(Largeur, Hauteur);
    return Pages.back();
  }
  void FinirPage() override {}
  std::vector<std::string> Textes(size_t Page) const {
    std::vector<std::string> t;
    for (const std::string& a : Pages[Page].Filtrer("texte ")) t.push_back(a.substr(a.find('\'')));
    return t;
  }
};

class FiltreEnregistreur : public TQRExportFilter {
public:
  std::vector<std::string> Appels;
  void Start(double L, double H, const TQRPolice&) override { Appels.push_back(Format("Start %d %d", int(L), int(H))); }
  void NewPage() override { Appels.push_back("NewPage"); }
  void TextOut(double X, double Y, const TQRPolice&, uint32_t, TQRAlignement, const std::string& T) override {
    Appels.push_back(Format("TextOut %d %d %s", int(X), int(Y), T));
  }
  void EndPage() override { Appels.push_back("EndPage"); }
  void Finish() override { Appels.push_back("Finish"); }
};

// Header, 10 details of 10 mm, footer with the page number: A4 with 10 mm margins.
struct RapportSimple {
  TQuickRep Rapport;
  TQRLabel* Titre;
  TQRExpr* Ligne;
  RapportSimple(int Lignes) {
    auto& entete = Rapport.AjouterBande(TQRBandType::rbPageHeader, "Entete");
    entete.Height = 20;
    Titre = &entete.Ajouter<TQRLabel>("Titre");
    Titre->Caption = "Edition";
    Titre->Width = 190;
    Titre->Height = 8;
    auto& detail = Rapport.AjouterBande(TQRBandType::rbDetail, "Detail");
    detail.Height = 10;
    Ligne = &detail.Ajouter<TQRExpr>("Ligne");
    Ligne->Width = 190;
    Ligne->Height = 5;
    Ligne->Expression = [this] { return "ligne " + std::to_string(Rapport.RecordNumber()); };
    auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, "Pied");
    pied.Height = 10;
    auto& page = pied.Ajouter<TQRSysData>("Page");
    page.Data = TQRSysDataType::qrsPageNumber;
    page.Text = "Page - ";
    page.Width = 50;
    page.Height = 5;
    Rapport.RecordCount = Lignes;
  }
};

TEST(QuickRep, PagesEnteteEtPiedAChaquePage) {
  // 297 - 20 margins - 20 header - 10 footer = 247 mm: 24 details of 10 mm on a page.
  RapportSimple r(30);
  PagesEnregistrees pages;
  ASSERT_EQ(r.Rapport.Preparer(pages), 2);
  ASSERT_EQ(pages.Pages.size(), 2u);
  EXPECT_EQ(pages.Tailles[0], std::make_pair(MmVersPixels(210), MmVersPixels(297)));
  const auto p1 = pages.Textes(0), p2 = pages.Textes(1);
  EXPECT_EQ(p1.front(), "'Edition'");
  EXPECT_EQ(p1[24], "'ligne 24'");
  EXPECT_EQ(p1.back(), "'Page - 1'");
  EXPECT_EQ(p1.size(), 26u);
  EXPECT_EQ(p2.front(), "'Edition'");
  EXPECT_EQ(p2[1], "'ligne 25'");
  EXPECT_EQ(p2.back(), "'Page - 2'");
  // The footer sits at the bottom of the page whatever the details above it.
  EXPECT_NE(pages.Pages[1].Appels.back().find(Format(",%d ", MmVersPixels(297 - 10 - 10))), std::string::npos)
      << pages.Pages[1].Appels.back();

  r.Rapport.Page.Orientation = TQROrientation::poLandscape;
  PagesEnregistrees paysage;
  r.Rapport.Preparer(paysage);
  EXPECT_EQ(paysage.Tailles[0], std::make_pair(MmVersPixels(297), MmVersPixels(210)));
}

TEST(QuickRep, SansDonneesUnePageEtLesOptionsDePremiereEtDernierePage) {
  RapportSimple r(0);
  PagesEnregistrees pages;
  EXPECT_EQ(r.Rapport.Preparer(pages), 1);
  EXPECT_EQ(pages.Textes(0), (std::vector<std::string>{"'Edition'", "'Page - 1'"}));
  r.Rapport.FirstPageHeader = false;
  r.Rapport.LastPageFooter = false;
  PagesEnregistrees sans;
  r.Rapport.Preparer(sans);
  EXPECT_TRUE(sans.Textes(0).empty());
}

TEST(QuickRep, EvenementsAvantLibelleEtApresBande) {
  RapportSimple r(3);
  std::vector<std::string> evenements;
  r.Ligne->OnPrint = [&](TQRCustomLabel& l, std::string& v) {
    evenements.push_back(l.Name + " " + v);
    if (v == "ligne 2") v = "deux";
  };
  for (const auto& b : r.Rapport.Bandes())
    b->AfterPrint = [&](TQRCustomBand& s, bool imprimee) { evenements.push_back("apres " + s.Name + (imprimee ? "" : " non")); };
  r.Rapport.Bandes()[1]->BeforePrint = [&](TQRCustomBand&, bool& imprimer) { imprimer = r.Rapport.RecordNumber() != 3; };
  PagesEnregistrees pages;
  r.Rapport.Preparer(pages);
  EXPECT_EQ(evenements, (std::vector<std::string>{"apres Entete", "Ligne ligne 1", "apres Detail", "Ligne ligne 2",
                                                  "apres Detail", "apres Detail non", "apres Pied"}));
  EXPECT_EQ(pages.Textes(0), (std::vector<std::string>{"'Edition'", "'ligne 1'", "'deux'", "'Page - 1'"}));
}

TEST(QuickRep, BandeDeChainesEtSautDePageDemande) {
  TQuickRep r;
  auto& b = r.AjouterBande<TQRStringsBand>(TQRBandType::rbDetail, "Lignes");
  b.Items = {"un", "deux", "trois"};
  auto& e = b.Ajouter<TQRExpr>();
  e.Width = 50, e.Height = 5;
  e.Expression = [&b] { return b.Item(); };
  // A page asked for while the first item prints: the next one starts it; asked after the last, none.
  b.BeforePrint = [&r](TQRCustomBand&, bool&) {
    if (r.RecordNumber() == 1 || r.RecordNumber() == 3) r.NewPage();
  };
  PagesEnregistrees pages;
  EXPECT_EQ(r.Preparer(pages), 2);
  EXPECT_EQ(pages.Textes(0), (std::vector<std::string>{"'un'"}));
  EXPECT_EQ(pages.Textes(1), (std::vector<std::string>{"'deux'", "'trois'"}));
}

TEST(QuickRep, LibelleEtireRepousseLaSuite) {
  RapportSimple r(2);
  r.Ligne->WordWrap = true;
  r.Ligne->AutoStretch = true;
  r.Ligne->Width = 30;  // 113 px: 11 characters of 10 px
  r.Ligne->Expression = [&r] {
    return r.Rapport.RecordNumber() == 1 ? std::string("un deux trois quatre cinq") : std::string("fin");
  };
  PagesEnregistrees pages;
  r.Rapport.Preparer(pages);
  const auto t = pages.Pages[0].Filtrer("texte ");
  ASSERT_EQ(t.size(), 6u);
  const int y0 = MmVersPixels(10) + MmVersPixels(20);  // margin, header
  EXPECT_EQ(t[1], Format("texte %d,%d a0 'un deux'", MmVersPixels(10), y0));
  EXPECT_EQ(t[2], Format("texte %d,%d a0 'trois'", MmVersPixels(10), y0 + 20));
  EXPECT_EQ(t[3], Format("texte %d,%d a0 'quatre cinq'", MmVersPixels(10), y0 + 40));
  // The band grew to the three lines (60 px) past its 10 mm (38 px).
  EXPECT_EQ(t[4], Format("texte %d,%d a0 'fin'", MmVersPixels(10), y0 + 60));
}

TEST(QuickRep, FormesEtDonneesSysteme) {
  TQuickRep r;
  r.ReportTitle = "Grand livre";
  auto& b = r.AjouterBande(TQRBandType::rbTitle);
  auto& trait = b.Ajouter<TQRShape>();
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.PenColor = RGB(227, 119, 33);
  trait.Left = 0, trait.Top = 10, trait.Width = 100, trait.Height = 2;
  auto& titre = b.Ajouter<TQRSysData>();
  titre.Data = TQRSysDataType::qrsReportTitle;
  auto& date = b.Ajouter<TQRSysData>();
  date.Data = TQRSysDataType::qrsDate;
  date.Alignment = taDroite;
  date.Width = 50;
  PagesEnregistrees pages;
  r.Preparer(pages);
  const auto& a = pages.Pages[0].Appels;
  EXPECT_NE(std::find(a.begin(), a.end(), Format("crayon %06x 1 0", static_cast<unsigned>(RGB(227, 119, 33)))), a.end());
  EXPECT_NE(std::find(a.begin(), a.end(), Format("ligne %d,%d %d,%d", MmVersPixels(10), (MmVersPixels(20) + MmVersPixels(22)) / 2,
                                                 MmVersPixels(110), (MmVersPixels(20) + MmVersPixels(22)) / 2)),
            a.end());
  const auto t = pages.Textes(0);
  EXPECT_EQ(t[0], "'Grand livre'");
  EXPECT_EQ(t[1], "'" + DateToStr(r.DateImpression()) + "'");
  EXPECT_EQ(pages.Pages[0].Filtrer("texte ")[1].find(Format("texte %d,", MmVersPixels(10) + MmVersPixels(50))), 0u);
}

TEST(QuickRep, LeFiltreDExportRecoitLesPagesDansLOrdre) {
  RapportSimple r(30);
  PagesEnregistrees pages;
  FiltreEnregistreur filtre;
  r.Rapport.Preparer(pages, &filtre);
  const auto& a = filtre.Appels;
  EXPECT_EQ(a.front(), Format("Start %d %d", MmVersPixels(210), MmVersPixels(297)));
  EXPECT_EQ(a[1], "NewPage");
  EXPECT_EQ(a[2], Format("TextOut %d %d Edition", MmVersPixels(10), MmVersPixels(10)));
  EXPECT_EQ(std::count(a.begin(), a.end(), "NewPage"), 2);
  EXPECT_EQ(std::count(a.begin(), a.end(), "EndPage"), 2);
  EXPECT_EQ(a[a.size() - 2], "EndPage");
  EXPECT_EQ(a.back(), "Finish");

  // Through the text filter: one file line per printed line.
  const std::string fichier = ::testing::TempDir() + "kel_quickrep.txt";
  RapportSimple petit(2);
  TTexteExportFilter texte(fichier);
  PagesEnregistrees p;
  petit.Rapport.Preparer(p, &texte);
  std::ifstream f(fichier, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_EQ(s.str(), "\"Edition\";\r\n\"ligne 1\";\r\n\"ligne 2\";\r\n\"Page - 1\";\r\n");
  std::remove(fichier.c_str());
}

}  // namespace
}  // namespace kel
