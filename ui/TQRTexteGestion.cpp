// The text-list report's page model and its engine hook (see TQRTexteGestion.h).
#include "ui/TQRTexteGestion.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

struct TReglagesEtatTexte {
  std::shared_ptr<IMoteurEtatTexte> Moteur;
  std::function<void(std::string&, std::string&)> Entete;
};

TReglagesEtatTexte& ReglagesEtatTexte() {
  static TReglagesEtatTexte r;
  return r;
}

}  // namespace

std::vector<TPageEtatTexte> PaginerEtatTexte(const TStringList& Donnees, int LignesParPage) {
  LignesParPage = std::max(LignesParPage, 1);
  std::vector<TPageEtatTexte> pages(1);
  bool sautDemande = false;
  for (const std::string& ligne : Donnees) {
    if (Trim(ligne) == "#SDP") {
      sautDemande = true;
      continue;
    }
    if ((sautDemande && !pages.back().empty()) || static_cast<int>(pages.back().size()) >= LignesParPage)
      pages.emplace_back();
    sautDemande = false;
    pages.back().push_back({ligne, false});
  }
  for (auto p = pages.rbegin(); p != pages.rend(); ++p)
    if (!p->empty()) {
      p->back().TraitDessous = true;
      break;
    }
  return pages;
}

void TQRTexteGestion::DefinirMoteur(std::shared_ptr<IMoteurEtatTexte> Moteur) { ReglagesEtatTexte().Moteur = std::move(Moteur); }
bool TQRTexteGestion::MoteurInstalle() { return ReglagesEtatTexte().Moteur != nullptr; }

void TQRTexteGestion::DefinirEntete(std::function<void(std::string&, std::string&)> Entete) {
  ReglagesEtatTexte().Entete = std::move(Entete);
}

TDocumentEtatTexte TQRTexteGestion::Document() const {
  TDocumentEtatTexte d;
  d.Titre = Titre;
  d.FctCode = FctCode;
  d.Donnees = Donnees;
  if (ReglagesEtatTexte().Entete) ReglagesEtatTexte().Entete(d.Cabinet, d.Dossier);
  return d;
}

void TQRTexteGestion::Imprimer() const {
  const auto moteur = ReglagesEtatTexte().Moteur;
  if (!moteur) {
    KELLog::Ecrire("TQRTexteGestion.Imprimer", "aucun moteur d'état : " + Titre);
    return;
  }
  if (Apercu)
    moteur->Apercu(Document());
  else
    moteur->Imprimer(Document());
}

void TQRTexteGestion::ExportPDF(const std::string& Fichier) const {
  const auto moteur = ReglagesEtatTexte().Moteur;
  if (!moteur) {
    KELLog::Ecrire("TQRTexteGestion.ExportPDF", "aucun moteur d'état : " + Titre);
    return;
  }
  moteur->ExporterPDF(Document(), Fichier);
}

}  // namespace kel
