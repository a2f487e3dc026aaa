// The text-list report's page model: marker lines, the rule under the last line, full pages; and the
// choice between preview, printer and PDF made for the engine.
#include <gtest/gtest.h>

#include "ui/TQRTexteGestion.h"

using namespace kel;

namespace {

// Each page as its texts, a "_" after the line that gets the rule.
std::vector<std::vector<std::string>> Textes(const std::vector<TPageEtatTexte>& pages) {
  std::vector<std::vector<std::string>> r;
  for (const TPageEtatTexte& p : pages) {
    r.emplace_back();
    for (const TLigneEtatTexte& l : p) r.back().push_back(l.Texte + (l.TraitDessous ? "_" : ""));
  }
  return r;
}

using Pages = std::vector<std::vector<std::string>>;

TEST(TQRTexteGestion, PagesDUneListe) {
  const struct {
    TStringList Donnees;
    int ParPage;
    Pages Attendues;
  } cas[] = {
      {{"A", "#SDP", "B"}, 50, {{"A"}, {"B_"}}},
      {{"A", "  #SDP\t", "B"}, 50, {{"A"}, {"B_"}}},  // blanks around the marker
      {{}, 50, {{}}},                                 // the header alone
      {{"A", "B", "C"}, 2, {{"A", "B"}, {"C_"}}},
      {{"#SDP", "A", "#SDP", "#SDP", "B", "#SDP"}, 50, {{"A"}, {"B_"}}},  // nothing empty, no page after the end
      {{"#sdp", " "}, 50, {{"#sdp", " _"}}},                               // the marker is matched exactly
  };
  for (const auto& c : cas) EXPECT_EQ(Textes(PaginerEtatTexte(c.Donnees, c.ParPage)), c.Attendues);
}

class MoteurEssai : public IMoteurEtatTexte {
public:
  std::vector<std::string> Appels;
  TDocumentEtatTexte Dernier;
  void Apercu(const TDocumentEtatTexte& d) override { Noter("apercu", d); }
  void Imprimer(const TDocumentEtatTexte& d) override { Noter("imprimante", d); }
  void ExporterPDF(const TDocumentEtatTexte& d, const std::string& f) override { Noter("pdf " + f, d); }
  void Noter(const std::string& a, const TDocumentEtatTexte& d) {
    Appels.push_back(a);
    Dernier = d;
  }
};

TEST(TQRTexteGestion, ApercuImprimanteOuPDF) {
  TQRTexteGestion etat;
  etat.Imprimer();  // no engine: nothing, no failure
  auto moteur = std::make_shared<MoteurEssai>();
  TQRTexteGestion::DefinirMoteur(moteur);
  TQRTexteGestion::DefinirEntete([](std::string& c, std::string& d) {
    c = "Cabinet Durand";
    d = " DEMO - Démonstration";
  });
  etat.Titre = "Erreurs d'import";
  etat.FctCode = "IMP";
  etat.Donnees = {"ligne 1"};
  etat.Imprimer();
  etat.Apercu = false;
  etat.Imprimer();
  etat.ExportPDF("/tmp/x.pdf");
  EXPECT_EQ(moteur->Appels, (std::vector<std::string>{"apercu", "imprimante", "pdf /tmp/x.pdf"}));
  EXPECT_EQ(moteur->Dernier.Titre, "Erreurs d'import");
  EXPECT_EQ(moteur->Dernier.FctCode, "IMP");
  EXPECT_EQ(moteur->Dernier.Cabinet, "Cabinet Durand");
  EXPECT_EQ(moteur->Dernier.Dossier, " DEMO - Démonstration");
  EXPECT_EQ(moteur->Dernier.Donnees, TStringList{"ligne 1"});
  TQRTexteGestion::DefinirMoteur(nullptr);
  TQRTexteGestion::DefinirEntete(nullptr);
}

}  // namespace
