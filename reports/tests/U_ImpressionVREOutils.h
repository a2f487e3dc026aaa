// The layout engine tests' common ground: printers that record what is drawn and where pages break, a layout
// built band by band, saved as a real layout file and loaded by the engine, and its data rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/tests/OutilsTest.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/tests/CanevasEnregistreur.h"

namespace kel::test {

// A page recorder whose page breaks and job steps go into its own canvas's calls.
struct EnregistreurPages : IEnregistreurPages {
  CanevasEnregistreur c;
  TOrientationImpression o = poPortrait;
  bool enCours = false;
  void DefinirOrientation(TOrientationImpression v) override { o = v; }
  TOrientationImpression Orientation() const override { return o; }
  void Debuter() override {
    enCours = true;
    c.Appels.push_back("=debut");
  }
  void NouvellePage() override { c.Appels.push_back("=page"); }
  bool EnCours() const override { return enCours; }
  void Annuler() override {
    enCours = false;
    c.Appels.push_back("=annuler");
  }
  void Terminer() override {
    enCours = false;
    c.Appels.push_back("=fin");
  }
  ICanevas& Canevas() override { return c; }
  // A document shown from a source: the page view's part is played by Montrer.
  const ISourcePages* source = nullptr;
  TSurChangementPageSource surChangement;
  void DebuterAvecSource(const ISourcePages& s, TSurChangementPageSource h) override {
    Debuter();
    source = &s;
    surChangement = std::move(h);
    c.Appels.push_back("=source " + std::to_string(s.NbPages()));
  }
  void OublierSource(const ISourcePages& s) override {
    if (source != &s) return;
    source = nullptr;
    surChangement = nullptr;
    c.Appels.push_back("=oubli");
  }
  // The page view showing page n: the source's page, then what the page change adds over it.
  void Montrer(int n) {
    source->DessinerPage(n, c, TRectVRE{0, 0, 748, 1078});
    if (surChangement) surChangement(n);
  }
};

struct ImprimantePDFEnregistreuse : IImprimantePDF {
  CanevasEnregistreur c;
  TOrientationImpression o = poPortrait;
  bool enCours = false;
  std::string fichier;
  int pages = 0;
  void DebuterDocument() override {
    enCours = true;
    pages = 0;
    c.Appels.push_back("=debut");
  }
  void DefinirOrientation(TOrientationImpression v) override { o = v; }
  TOrientationImpression Orientation() const override { return o; }
  // The first page is begun with the document: only the next ones are breaks.
  void DebutPage() override {
    if (pages++ > 0) c.Appels.push_back("=page");
  }
  void FinPage() override {}
  bool EnCours() const override { return enCours; }
  void Interrompre() override {
    enCours = false;
    c.Appels.push_back("=annuler");
  }
  void FinirDocument() override {
    enCours = false;
    c.Appels.push_back("=fin");
  }
  std::string NomFichier() const override { return fichier; }
  void DefinirNomFichier(const std::string& n) override { fichier = n; }
  ICanevas& Canevas() override { return c; }
  int32_t Marge() const override { return 23; }
};

// The recorders installed as the program's, for one test.
class ImprimantesTest : public ::testing::Test {
protected:
  EnregistreurPages prevu, pagination;
  ImprimantePDFEnregistreuse pdf;
  void SetUp() override {
    TImprimantesGlobales::PrinterPrevu = &prevu;
    TImprimantesGlobales::PrinterPagination = &pagination;
    TImprimantesGlobales::ImprimantePDFGlobale = &pdf;
  }
  void TearDown() override {
    TImprimantesGlobales::PrinterPrevu = nullptr;
    TImprimantesGlobales::PrinterPagination = nullptr;
    TImprimantesGlobales::ImprimantePDFGlobale = nullptr;
  }
};

// What was drawn, in order: "caption@y" per text line (y from the top of the layout page, the PDF margin
// taken off), "|" per page break, "#top-bottom" per filled band rectangle.
inline std::vector<std::string> Trace(const CanevasEnregistreur& c, int32_t Marge = 0) {
  std::vector<std::string> r;
  for (const std::string& a : c.Appels) {
    if (a == "=page") {
      r.push_back("|");
    } else if (a.rfind("texte ", 0) == 0 || a.rfind("tourne ", 0) == 0) {
      const size_t virgule = a.find(',');
      const size_t fin = a.find(' ', virgule);
      const int y = std::stoi(a.substr(virgule + 1, fin - virgule - 1)) - Marge;
      const size_t q = a.find('\'');
      r.push_back(a.substr(q + 1, a.rfind('\'') - q - 1) + "@" + std::to_string(y));
    } else if (a.rfind("rectangle ", 0) == 0) {
      int g, h, d, b;
      if (std::sscanf(a.c_str(), "rectangle %d,%d,%d,%d", &g, &h, &d, &b) == 4)
        r.push_back("#" + std::to_string(h - Marge) + "-" + std::to_string(b - Marge + 1));
    }
  }
  return r;
}

// One band of a layout under construction: kind, height, the caption of its label (a detail band shows the
// CODE column instead), colour; a start band's field and flags.
struct BandeTest {
  TTypeBande Type;
  int32_t Hauteur;
  std::string Nom;
  TColor Couleur = clWhite;
  std::string Champ = "";
  bool Lecture = false;
  bool NouvellePage = false;
};

// Builds the bands with their children on a sheet (page corner at 20, 20), saves them as a layout file and
// returns its name.
inline std::string EcrireEtat(const std::string& Fichier, const std::vector<BandeTest>& Plan,
                              TTypeAcces Acces = taNormal, const std::string& Table = "",
                              const std::vector<std::unique_ptr<TCComposant>>* Autres = nullptr) {
  TListeBandes bandes;
  std::vector<std::unique_ptr<TCComposant>> enfants;
  for (const BandeTest& p : Plan) {
    TCBande* b = nullptr;
    if (p.Type == tbDebutRupture) {
      auto* r = new TCRupture;
      r->Champ = p.Champ;
      r->Lecture = p.Lecture;
      r->NouvellePage = p.NouvellePage;
      b = r;
    } else {
      b = new TCBande;
    }
    b->SetTypeBande(p.Type);
    b->Nom = p.Nom;
    b->SetBounds({20, 20, 768, 20 + p.Hauteur});
    b->SetColor(p.Couleur);
    bandes.Ajoute(b, true);
  }
  for (int i = 1; i <= bandes.NbComposants(); ++i) {
    TCBande* b = bandes.LComposant(i);
    const BandeTest& p = Plan[static_cast<size_t>(i - 1)];
    TCComposant* c = nullptr;
    if (p.Type == tbDetail || (p.Type == tbDebutRupture && p.Lecture)) {
      auto* r = new TCRubrique;
      r->SetCode("CODE");
      r->TypeChamp = 0;
      c = r;
    } else {
      auto* l = new TCLabel;
      l->Caption = p.Nom;
      c = l;
    }
    c->SetBounds({40, b->Top(), 200, b->Top() + 10});
    b->ComposantsEnfants().Ajoute(c);
    enfants.emplace_back(c);
  }
  if (Autres)
    for (const auto& a : *Autres)
      if (TCBande* b = bandes.TrouverBandeMere(a.get())) b->ComposantsEnfants().Ajoute(a.get());
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(Acces);
  h.DefinirTable(Table);
  EnregistrerFeuilleVRE(Fichier, h, bandes, {});
  for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
  return Fichier;
}

// Rows of CODE and GROUPE (then SOUS), in this order.
inline void RemplirDonnees(TMemTable& t, const std::vector<std::vector<std::string>>& Lignes) {
  t.FieldDefs().Add("CODE", ftString, 20);
  t.FieldDefs().Add("GROUPE", ftString, 20);
  t.FieldDefs().Add("SOUS", ftString, 20);
  t.Open();
  for (const auto& l : Lignes) {
    t.Append();
    t.FieldByName("CODE").SetAsString(l.at(0));
    if (l.size() > 1) t.FieldByName("GROUPE").SetAsString(l[1]);
    if (l.size() > 2) t.FieldByName("SOUS").SetAsString(l[2]);
    t.Post();
  }
  t.First();
}

}  // namespace kel::test
