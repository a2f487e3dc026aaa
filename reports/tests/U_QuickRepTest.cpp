// The banded edition engine laid out on recording canvases: page breaks, stretching, the two events, the
// system data, and what an export filter receives.
#include "reports/U_QuickRep.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "data/memtable/MemTable.h"
#include "reports/U_Matricielle.h"
#include "foundation/KELFormater.h"
#include "reports/U_QRLabelMonnaie.h"
#include "reports/U_QRRichText.h"
#include "reports/tests/CanevasEnregistreur.h"
#include "reports/tests/PagesEnregistrees.h"

namespace kel {
namespace {

using test::PagesEnregistrees;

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

// The report's own event runs before each layout, so what it changes (data, captions) is what prints, on
// every output.
TEST(QuickRep, AvantImpressionDuRapportAChaquePreparation) {
  RapportSimple r(5);
  int appels = 0;
  r.Rapport.BeforePrint = [&](TQuickRep& Rapport) {
    ++appels;
    Rapport.RecordCount = appels;
    r.Titre->Caption = "Edition " + std::to_string(appels);
  };
  r.Rapport.PrintIfEmpty = false;
  for (int n = 1; n <= 2; ++n) {
    PagesEnregistrees pages;
    EXPECT_EQ(r.Rapport.Preparer(pages), 1);
    std::vector<std::string> attendu{"'Edition " + std::to_string(n) + "'"};
    for (int l = 1; l <= n; ++l) attendu.push_back("'ligne " + std::to_string(l) + "'");
    attendu.push_back("'Page - 1'");
    EXPECT_EQ(pages.Textes(0), attendu);
  }
  EXPECT_EQ(appels, 2);
  // Asked before the empty-report check: the data it gives decides.
  r.Rapport.BeforePrint = [](TQuickRep& Rapport) { Rapport.RecordCount = 0; };
  PagesEnregistrees vide;
  EXPECT_EQ(r.Rapport.Preparer(vide), 0);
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

// Accounts with their lines: CODE, LIB, in account order.
void RemplirComptes(TMemTable& t, std::initializer_list<std::pair<const char*, const char*>> Lignes) {
  t.FieldDefs().Add("CODE", ftString, 10);
  t.FieldDefs().Add("LIB", ftString, 30);
  t.Open();
  for (const auto& [code, lib] : Lignes) {
    t.Append();
    t.FieldByName("CODE").SetAsString(code);
    t.FieldByName("LIB").SetAsString(lib);
    t.Post();
  }
}

// A label of 5 mm printing a fixed text, a dataset field or a computed text.
TQRLabel& Libelle(TQRCustomBand& Bande, const std::string& Texte) {
  auto& l = Bande.Ajouter<TQRLabel>(Texte);
  l.Caption = Texte;
  l.Width = 100, l.Height = 5;
  return l;
}

// A report over the accounts grouped by class (first character) and by account, with a detail of
// CODE and LIB, each footer with its count of lines.
struct RapportGroupes {
  TMemTable Table;
  TQuickRep Rapport;
  TQRGroup* Classe;
  TQRGroup* Compte;
  TQRBand* PiedClasse;
  int LignesCompte = 0, LignesClasse = 0;
  RapportGroupes() {
    RemplirComptes(Table, {{"401A", "un"}, {"401A", "deux"}, {"411B", "trois"}, {"601", "quatre"}, {"601", "cinq"}});
    Rapport.DataSet = &Table;
    auto code = [this] { return Table.FieldByName("CODE").AsString(); };
    Classe = &Rapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "Classe");
    Classe->Height = 5;
    Classe->Expression = [code] { return code().substr(0, 1); };
    auto& ec = Classe->Ajouter<TQRExpr>();
    ec.Width = 100, ec.Height = 5;
    ec.Expression = [code] { return "Classe " + code().substr(0, 1); };
    Compte = &Rapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "Compte");
    Compte->Height = 5;
    Compte->Expression = code;
    auto& e = Compte->Ajouter<TQRDBText>();
    e.DataSet = &Table, e.DataField = "CODE", e.Width = 100, e.Height = 5;
    auto& detail = Rapport.AjouterBande(TQRBandType::rbDetail, "Detail");
    detail.Height = 5;
    auto& lib = detail.Ajouter<TQRDBText>();
    lib.DataSet = &Table, lib.DataField = "LIB", lib.Width = 100, lib.Height = 5;
    detail.AfterPrint = [this](TQRCustomBand&, bool) { ++LignesCompte, ++LignesClasse; };
    auto& piedCompte = Rapport.AjouterBande(TQRBandType::rbGroupFooter, "PiedCompte");
    piedCompte.Height = 5;
    auto& tc = piedCompte.Ajouter<TQRExpr>();
    tc.Width = 100, tc.Height = 5;
    tc.Expression = [this] { return "total compte " + std::to_string(LignesCompte); };
    piedCompte.AfterPrint = [this](TQRCustomBand&, bool) { LignesCompte = 0; };
    Compte->FooterBand = &piedCompte;
    PiedClasse = &Rapport.AjouterBande(TQRBandType::rbGroupFooter, "PiedClasse");
    PiedClasse->Height = 5;
    auto& tcl = PiedClasse->Ajouter<TQRExpr>();
    tcl.Width = 100, tcl.Height = 5;
    tcl.Expression = [this] { return "total classe " + std::to_string(LignesClasse); };
    PiedClasse->AfterPrint = [this](TQRCustomBand&, bool) { LignesClasse = 0; };
    Classe->FooterBand = PiedClasse;
  }
};

TEST(QuickRep, GroupesSurLeJeuDeDonnees) {
  RapportGroupes r;
  const std::vector<std::string> attendu{
      "'Classe 4'", "'401A'", "'un'", "'deux'", "'total compte 2'", "'411B'", "'trois'", "'total compte 1'",
      "'total classe 3'", "'Classe 6'", "'601'", "'quatre'", "'cinq'", "'total compte 2'", "'total classe 2'"};
  PagesEnregistrees pages;
  ASSERT_EQ(r.Rapport.Preparer(pages), 1);
  EXPECT_EQ(pages.Textes(0), attendu);
  // A second run over the same report and dataset starts its groups afresh.
  PagesEnregistrees encore;
  r.Rapport.Preparer(encore);
  EXPECT_EQ(encore.Textes(0), attendu);

  // A class per page: the first group starts where the body starts, the next on a new page.
  r.Classe->ForceNewPage = true;
  PagesEnregistrees parClasse;
  ASSERT_EQ(r.Rapport.Preparer(parClasse), 2);
  EXPECT_EQ(parClasse.Textes(0).front(), "'Classe 4'");
  EXPECT_EQ(parClasse.Textes(0).back(), "'total classe 3'");
  EXPECT_EQ(parClasse.Textes(1).front(), "'Classe 6'");
}

// Headers printed again at the top of the pages their groups go on to, telling their events so; a group
// that opens its own page prints its header once.
TEST(QuickRep, EntetesDeGroupeReimprimesEnHautDePage) {
  RapportGroupes r;
  // Six bands of 5 mm a page.
  r.Rapport.Page.Length = 51;
  for (TQRGroup* g : {r.Classe, r.Compte}) {
    g->ReprintOnNewPage = true;
    auto& l = static_cast<TQRCustomLabel&>(*g->Elements().front());
    l.OnPrint = [g](TQRCustomLabel&, std::string& Texte) {
      if (g->Reimpression()) Texte += " (Suite)";
    };
  }
  PagesEnregistrees pages;
  ASSERT_EQ(r.Rapport.Preparer(pages), 3);
  EXPECT_EQ(pages.Textes(0), (std::vector<std::string>{"'Classe 4'", "'401A'", "'un'", "'deux'", "'total compte 2'",
                                                       "'411B'"}));
  EXPECT_EQ(pages.Textes(1), (std::vector<std::string>{"'Classe 4 (Suite)'", "'411B (Suite)'", "'trois'",
                                                       "'total compte 1'", "'total classe 3'", "'Classe 6'"}));
  // The account that opens the page is new there: only its class goes on.
  EXPECT_EQ(pages.Textes(2), (std::vector<std::string>{"'Classe 6 (Suite)'", "'601'", "'quatre'", "'cinq'",
                                                       "'total compte 2'", "'total classe 2'"}));
  EXPECT_FALSE(r.Classe->Reimpression());

  // A class that starts its own page: its header once, without "(Suite)".
  r.Classe->ForceNewPage = true;
  PagesEnregistrees parClasse;
  ASSERT_EQ(r.Rapport.Preparer(parClasse), 3);
  EXPECT_EQ(parClasse.Textes(1), (std::vector<std::string>{"'Classe 4 (Suite)'", "'411B (Suite)'", "'trois'",
                                                           "'total compte 1'", "'total classe 3'"}));
  EXPECT_EQ(parClasse.Textes(2), (std::vector<std::string>{"'Classe 6'", "'601'", "'quatre'", "'cinq'",
                                                           "'total compte 2'", "'total classe 2'"}));
  // An account on its own pages, three bands a page: printed again, it keeps to the page it tops.
  r.Classe->ForceNewPage = false, r.Compte->ForceNewPage = true;
  r.Rapport.Page.Length = 36;
  PagesEnregistrees parCompte;
  r.Rapport.Preparer(parCompte);
  EXPECT_EQ(parCompte.Textes(1), (std::vector<std::string>{"'Classe 4 (Suite)'", "'401A'", "'un'"}));
  EXPECT_EQ(parCompte.Textes(2), (std::vector<std::string>{"'Classe 4 (Suite)'", "'401A (Suite)'", "'deux'"}));
  r.Compte->ForceNewPage = false;
  r.Rapport.Page.Length = 51;
  // Off, as by default: each header once per value.
  r.Classe->ForceNewPage = false;
  r.Classe->ReprintOnNewPage = r.Compte->ReprintOnNewPage = false;
  PagesEnregistrees sans;
  r.Rapport.Preparer(sans);
  EXPECT_EQ(sans.Textes(1).front(), "'trois'");
}

TEST(QuickRep, JeuDeDonneesVideEtImpressionSiVide) {
  TMemTable vide;
  RemplirComptes(vide, {});
  TQuickRep r;
  r.DataSet = &vide;
  Libelle(r.AjouterBande(TQRBandType::rbPageHeader), "Entete");
  auto& g = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader);
  Libelle(g, "groupe");
  g.FooterBand = &r.AjouterBande(TQRBandType::rbGroupFooter);
  Libelle(*g.FooterBand, "pied de groupe");
  Libelle(r.AjouterBande(TQRBandType::rbDetail), "ligne");
  Libelle(r.AjouterBande(TQRBandType::rbSummary), "Resume");
  // Printed when empty: headers and summary, no group; a closed dataset is opened.
  vide.Close();
  PagesEnregistrees pages;
  EXPECT_EQ(r.Preparer(pages), 1);
  EXPECT_TRUE(vide.Active());
  EXPECT_EQ(pages.Textes(0), (std::vector<std::string>{"'Entete'", "'Resume'"}));
  r.PrintIfEmpty = false;
  PagesEnregistrees rien;
  EXPECT_EQ(r.Preparer(rien), 0);
  EXPECT_TRUE(rien.Pages.empty());
  // Not empty: printed whatever PrintIfEmpty.
  vide.Open();
  vide.Append();
  vide.FieldByName("CODE").SetAsString("512");
  vide.Post();
  PagesEnregistrees une;
  EXPECT_EQ(r.Preparer(une), 1);
  EXPECT_EQ(une.Textes(0), (std::vector<std::string>{"'Entete'", "'groupe'", "'ligne'", "'pied de groupe'", "'Resume'"}));
}

TEST(QuickRep, BandesEnfantsApresLeurParent) {
  RapportSimple r(3);
  TQRCustomBand& detail = *r.Rapport.Bande(TQRBandType::rbDetail);
  auto& enfant = r.Rapport.AjouterEnfant(detail, "Note");
  enfant.Height = 5;
  Libelle(enfant, "note");
  auto& petitEnfant = r.Rapport.AjouterEnfant(detail, "Espace");  // goes after "Note"
  petitEnfant.Height = 1;
  EXPECT_EQ(enfant.ChildBand, &petitEnfant);
  EXPECT_EQ(petitEnfant.ParentBand, &enfant);
  std::vector<std::string> ordre;
  detail.BeforePrint = [&](TQRCustomBand&, bool& imprimer) { imprimer = r.Rapport.RecordNumber() != 2; };
  enfant.BeforePrint = [&](TQRCustomBand&, bool& imprimer) { imprimer = r.Rapport.RecordNumber() != 3; };
  for (TQRCustomBand* b : {&detail, static_cast<TQRCustomBand*>(&enfant), static_cast<TQRCustomBand*>(&petitEnfant)})
    b->AfterPrint = [&](TQRCustomBand& s, bool imprimee) { ordre.push_back(s.Name + (imprimee ? "" : "-")); };
  // The footer's child is at the bottom of the page with its parent above it.
  auto& sousPied = r.Rapport.AjouterEnfant(*r.Rapport.Bande(TQRBandType::rbPageFooter), "SousPied");
  sousPied.Height = 6;
  Libelle(sousPied, "bas");
  PagesEnregistrees pages;
  r.Rapport.Preparer(pages);
  // The child of a band left out is still processed, and decides for itself.
  EXPECT_EQ(ordre, (std::vector<std::string>{"Detail", "Note", "Espace", "Detail-", "Note", "Espace", "Detail", "Note-",
                                             "Espace"}));
  EXPECT_EQ(pages.Textes(0), (std::vector<std::string>{"'Edition'", "'ligne 1'", "'note'", "'note'", "'ligne 3'",
                                                       "'Page - 1'", "'bas'"}));
  const auto t = pages.Pages[0].Filtrer("texte ");
  EXPECT_EQ(t.back().find(Format("texte %d,%d ", MmVersPixels(10), MmVersPixels(297) - MmVersPixels(10) - MmVersPixels(6))), 0u)
      << t.back();
  // A child band of a disabled parent is still processed.
  detail.Enabled = false;
  ordre.clear();
  r.Rapport.Preparer(pages);
  EXPECT_EQ(std::count(ordre.begin(), ordre.end(), "Note"), 2);
}

TEST(QuickRep, SousDetailsEtBandesEnBoucle) {
  TMemTable comptes, lignes;
  RemplirComptes(comptes, {{"401", "Fournisseur"}, {"411", "Client"}});
  RemplirComptes(lignes, {{"401", "facture 1"}, {"401", "facture 2"}, {"411", "avoir"}});
  TQuickRep r;
  r.DataSet = &comptes;
  auto& detail = r.AjouterBande(TQRBandType::rbDetail);
  auto& compte = detail.Ajouter<TQRDBText>();
  compte.DataSet = &comptes, compte.DataField = "LIB", compte.Width = 100, compte.Height = 5;
  // The lines of the current account: the sub-detail walks its own dataset, filtered by hand here.
  auto& sd = r.AjouterBande<TQRSubDetail>(TQRBandType::rbSubDetail, "Lignes");
  sd.DataSet = &lignes;
  sd.Height = 5;
  auto& ligne = sd.Ajouter<TQRDBText>();
  ligne.DataSet = &lignes, ligne.DataField = "LIB", ligne.Width = 100, ligne.Height = 5;
  sd.BeforePrint = [&](TQRCustomBand&, bool& imprimer) {
    imprimer = lignes.FieldByName("CODE").AsString() == comptes.FieldByName("CODE").AsString();
  };
  sd.HeaderBand = &r.AjouterBande(TQRBandType::rbGroupHeader, "EnteteLignes");
  Libelle(*sd.HeaderBand, "lignes :");
  sd.FooterBand = &r.AjouterBande(TQRBandType::rbGroupFooter, "PiedLignes");
  auto& nb = sd.FooterBand->Ajouter<TQRExpr>();
  nb.Width = 100, nb.Height = 5;
  nb.Expression = [&sd] { return std::to_string(sd.RecordNumber()) + " lus"; };
  auto& boucle = r.AjouterBande<TQRLoopBand>(TQRBandType::rbSubDetail, "Etoiles");
  boucle.Height = 5;
  auto& etoile = boucle.Ajouter<TQRExpr>();
  etoile.Width = 100, etoile.Height = 5;
  etoile.Expression = [&boucle] { return std::string(static_cast<size_t>(boucle.RecordNumber()), '*'); };
  boucle.PrintCount = 2;
  PagesEnregistrees pages;
  r.Preparer(pages);
  EXPECT_EQ(pages.Textes(0), (std::vector<std::string>{"'Fournisseur'", "'lignes :'", "'facture 1'", "'facture 2'",
                                                       "'3 lus'", "'*'", "'**'", "'Client'", "'lignes :'", "'avoir'",
                                                       "'3 lus'", "'*'", "'**'"}));
  // Without records the header and footer print only with PrintIfEmpty.
  TMemTable aucune;
  RemplirComptes(aucune, {});
  sd.DataSet = &aucune;
  boucle.PrintCount = 0;
  PagesEnregistrees vides;
  r.Preparer(vides);
  EXPECT_EQ(vides.Textes(0), (std::vector<std::string>{"'Fournisseur'", "'lignes :'", "'0 lus'", "'Client'", "'lignes :'", "'0 lus'"}));
  sd.PrintIfEmpty = false;
  PagesEnregistrees sans;
  r.Preparer(sans);
  EXPECT_EQ(sans.Textes(0), (std::vector<std::string>{"'Fournisseur'", "'Client'"}));
}

TEST(QuickRep, TailleAutomatiqueSurUneLigneEtProgression) {
  RapportSimple r(30);
  r.Ligne->WordWrap = true;
  r.Ligne->AutoStretch = true;
  r.Ligne->Width = 30;
  r.Ligne->Expression = [] { return std::string("un deux trois quatre cinq"); };
  r.Ligne->AutoSize = true;
  std::vector<std::string> progression;
  r.Rapport.SurProgression = [&](TQuickRep&, int Page, int Pourcentage) {
    progression.push_back(Format("%d:%d", Page, Pourcentage));
  };
  PagesEnregistrees pages;
  ASSERT_EQ(r.Rapport.Preparer(pages), 2);
  EXPECT_EQ(pages.Textes(0)[1], "'un deux trois quatre cinq'");
  // 24 details of 30 on the first page, when the 25th asked for the next one.
  EXPECT_EQ(progression, (std::vector<std::string>{"1:83", "2:100"}));
  // Stops auto-sizing: wraps again.
  r.Ligne->AutoSize = false;
  PagesEnregistrees enroule;
  r.Rapport.Preparer(enroule);
  EXPECT_EQ(enroule.Textes(0)[1], "'un deux'");
}

// Where the detail's data comes from: the dataset, else the data event, else the strings, else the count.
TEST(QuickRep, SourceDesDonneesParOrdreDePriorite) {
  TMemTable table;
  RemplirComptes(table, {{"401", "de la table"}});
  struct Cas {
    const char* Nom;
    bool Table, Evenement, Chaines;
    std::vector<std::string> Attendu;
  } cas[] = {
      {"table avant tout", true, true, true, {"'de la table'"}},
      {"table avant le compte", true, false, false, {"'de la table'"}},
      {"evenement avant les chaines", false, true, true, {"'evenement 1'", "'evenement 2'"}},
      {"chaines avant le compte", false, false, true, {"'chaine a'", "'chaine b'", "'chaine c'"}},
      {"compte", false, false, false, {"'numero 1'", "'numero 2'"}},
  };
  for (const Cas& c : cas) {
    TQuickRep r;
    // A strings band always prints its own items: a plain band stands for the count.
    TQRStringsBand* chaines = nullptr;
    TQRCustomBand* b = nullptr;
    if (c.Chaines) {
      chaines = &r.AjouterBande<TQRStringsBand>(TQRBandType::rbDetail);
      chaines->Items = {"a", "b", "c"};
      b = chaines;
    } else {
      b = &r.AjouterBande(TQRBandType::rbDetail);
    }
    auto& e = b->Ajouter<TQRExpr>();
    e.Width = 100, e.Height = 5;
    e.Expression = [&] {
      if (c.Table) return table.FieldByName("LIB").AsString();
      if (c.Evenement) return "evenement " + std::to_string(r.RecordNumber());
      if (chaines) return "chaine " + chaines->Item();
      return "numero " + std::to_string(r.RecordNumber());
    };
    if (c.Table) r.DataSet = &table;
    int demandes = 0;
    if (c.Evenement) r.OnNeedData = [&](TQuickRep&, bool& encore) { encore = ++demandes <= 2; };
    r.RecordCount = 2;
    PagesEnregistrees pages;
    r.Preparer(pages);
    EXPECT_EQ(pages.Textes(0), c.Attendu) << c.Nom;
    if (c.Table) {
      EXPECT_EQ(demandes, 0) << c.Nom;
    }
  }
}

// A sub-detail may hang under another sub-detail: it runs in full for each record of its master.
TEST(QuickRep, SousDetailDUnSousDetail) {
  TQuickRep r;
  r.RecordCount = 2;
  Libelle(r.AjouterBande(TQRBandType::rbDetail), "maitre");
  auto& sd = r.AjouterBande<TQRLoopBand>(TQRBandType::rbSubDetail);
  sd.PrintCount = 2;
  Libelle(sd, "sous");
  auto& sous = r.AjouterBande<TQRLoopBand>(TQRBandType::rbSubDetail);
  sous.Master = &sd;
  sous.PrintCount = 1;
  Libelle(sous, "sous-sous");
  PagesEnregistrees pages;
  r.Preparer(pages);
  EXPECT_EQ(pages.Textes(0), (std::vector<std::string>{"'maitre'", "'sous'", "'sous-sous'", "'sous'", "'sous-sous'",
                                                       "'maitre'", "'sous'", "'sous-sous'", "'sous'", "'sous-sous'"}));
}

// The amount label's caption follows its switches; QuatreDecimales waits for the next amount, and the label
// prints its caption right-aligned.
TEST(QuickRep, LibelleMontant) {
  TQuickRep r;
  r.RecordCount = 1;
  auto& l = r.AjouterBande(TQRBandType::rbDetail).Ajouter<TQRLabelMonnaie>("Total");
  l.Width = 50, l.Height = 5;
  EXPECT_EQ(l.Alignment, taDroite);
  EXPECT_TRUE(l.AffZero());
  EXPECT_EQ(l.Caption(), KELFormater::Nombre(Currency(), ktcMonnetaire));
  const Currency montant = Currency::DepuisBrut(-12345678);  // -1 234,5678
  l.SetMontant(montant);
  EXPECT_EQ(l.Caption(), "-1 234,57");
  l.SetQuatreDecimales(true);
  EXPECT_EQ(l.Caption(), "-1 234,57");  // shown at the next amount only
  l.SetMontant(montant);
  EXPECT_EQ(l.Caption(), "-1 234,5678");
  l.SetAffCentimes(false);  // also drops the four decimals
  EXPECT_FALSE(l.QuatreDecimales());
  EXPECT_EQ(l.Caption(), "-1 235");
  l.SetQuatreDecimales(true);
  EXPECT_TRUE(l.AffCentimes());
  l.SetMontant(Currency());
  l.SetAffZero(false);
  EXPECT_EQ(l.Caption(), "");
  l.SetAffZero(true);
  EXPECT_EQ(l.Caption(), KELFormater::Nombre(Currency(), ktc4Decimales));

  l.SetQuatreDecimales(false);
  l.SetMontant(Currency::DepuisEntier(42));
  PagesEnregistrees pages;
  r.Preparer(pages);
  ASSERT_EQ(pages.Pages[0].Filtrer("texte ").size(), 1u);
  EXPECT_NE(pages.Pages[0].Filtrer("texte ")[0].find(Format("a%d '42,00'", static_cast<int>(taDroite))), std::string::npos)
      << pages.Pages[0].Filtrer("texte ")[0];
}

// A band taller than a page's body goes on over the next pages, a slice a page between the header and the footer:
// each line of its text once, none cut by the bottom of a page, its vertical rule over each slice, the reprinted
// group header and the page footer on every page, and the next band after its last line. The export filter gets
// the same texts.
TEST(QuickRep, BandePlusHauteQueLaPageSurPlusieursPages) {
  TQuickRep r;
  r.Page.Length = 100;  // 80 mm of body between 10 mm margins, less header and footer
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "Entete");
  entete.Height = 10;
  entete.Ajouter<TQRLabel>("Titre").Caption = "Edition";
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "Groupe");
  groupe.Height = 6;
  groupe.ReprintOnNewPage = true;
  groupe.Expression = [] { return std::string("G"); };
  groupe.Ajouter<TQRLabel>("Code").Caption = "Groupe";
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "Detail");
  detail.Height = 6;
  auto& texte = detail.Ajouter<TQRRichText>("Texte");
  texte.Width = 100;
  texte.Height = 5;
  std::string lignes;
  for (int i = 1; i <= 40; ++i) lignes += Format("L%02d\n", i);
  texte.Texte = [lignes] { return lignes; };
  struct TRegle : TQRPrintable {
    int32_t HauteurNecessaire(TQRContexte&) override { return 0; }
    void Imprimer(TQRContexte& C, int32_t X, int32_t Y) override { C.Canevas->Ligne(X + 500, Y, X + 500, Y + Parent->HauteurNecessaire(C)); }
  };
  detail.Ajouter<TRegle>("Regle");
  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "Pied");
  pied.Height = 10;
  pied.Ajouter<TQRLabel>("Bas").Caption = "Pied";
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "Resume");
  resume.Height = 6;
  resume.Ajouter<TQRLabel>("Fin").Caption = "Fin";
  r.RecordCount = 1;
  PagesEnregistrees pages;
  FiltreEnregistreur filtre;
  const int n = r.Preparer(pages, &filtre);
  ASSERT_GE(n, 3);
  std::vector<std::string> vus;
  const int32_t bas = r.HauteurPage() - MmVersPixels(r.Page.BottomMargin) - MmVersPixels(pied.Height);
  for (int p = 0; p < n; ++p) {
    const std::vector<std::string> t = pages.Textes(static_cast<size_t>(p));
    ASSERT_GE(t.size(), 3u) << p;
    EXPECT_EQ(t[0], "'Edition'") << p;
    EXPECT_EQ(t.back(), "'Pied'") << p;
    // The band starts on the first page, under its group header.
    if (p == 0) EXPECT_EQ(t[2], "'L01'");
    const size_t avant = vus.size();
    for (const std::string& x : t)
      if (x.size() == 5 && x[1] == 'L') vus.push_back(x.substr(1, 3));
    if (vus.size() == avant) continue;  // the summary's page
    EXPECT_EQ(t[1], "'Groupe'") << p;  // printed again at the top of each page the band goes on to
    // Nothing of the band below the body's bottom.
    for (const std::string& a : pages.Pages[static_cast<size_t>(p)].Filtrer("texte "))
      if (a.find("'L") != std::string::npos) {
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(a.c_str(), "texte %d,%d", &x, &y), 2) << a;
        EXPECT_LT(y, bas) << a;
      }
    EXPECT_FALSE(pages.Pages[static_cast<size_t>(p)].Filtrer("ligne ").empty()) << p;
  }
  std::vector<std::string> attendus;
  for (int i = 1; i <= 40; ++i) attendus.push_back(Format("L%02d", i));
  EXPECT_EQ(vus, attendus);
  EXPECT_NE(pages.Textes(static_cast<size_t>(n - 1)).end(),
            std::find(pages.Textes(static_cast<size_t>(n - 1)).begin(), pages.Textes(static_cast<size_t>(n - 1)).end(), std::string("'Fin'")));
  int lignesFiltre = 0;
  for (const std::string& a : filtre.Appels)
    if (a.find(" L") != std::string::npos) ++lignesFiltre;
  EXPECT_EQ(lignesFiltre, 40);
}

}  // namespace
}  // namespace kel
