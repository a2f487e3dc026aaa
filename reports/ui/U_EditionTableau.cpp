// The table print's form on the report-edition base (see U_EditionTableau.h).
#include "reports/ui/U_EditionTableau.h"

#include "reports/qt/ImpressionVREQt.h"

namespace kel {

TFicheEditionTableau::TFicheEditionTableau(QWidget* Parent) : TFicheBDDEdition(Parent) {}

// The member keeps its own copy because the argument is moved into the builder, and the label step
// below still needs the dossier.
void TFicheEditionTableau::Preparer(TEditionTableau Edition) {
  FEdition = Edition;
  FRapport = CreerEditionTableau(std::move(Edition));
  DefinirQuickRep(*FRapport);
  // The base names the dossier by its title; the edition's own label (folder name and title) stays.
  if (FEdition.Dossier.empty()) return;
  for (const auto& bande : FRapport->Bandes())
    for (const auto& element : bande->Elements())
      if (auto* l = dynamic_cast<TQRLabel*>(element.get()); l && l->Name == "QRLabelNomDossier")
        l->Caption = FEdition.Dossier;
}

// FTitre stays unset, so the title and orientation are read from the edition and are right only
// once Preparer has built it.
TIQREditionTableau::TIQREditionTableau(std::string Classe, std::function<TEditionTableau()> Edition)
    : TIntegrationQR("", false), FClasse(std::move(Classe)), FConstruire(std::move(Edition)) {}

TIQREditionTableau::TIQREditionTableau(std::string Classe, std::string Lib, std::string Titre,
                                       std::function<TEditionTableau()> Edition, TApres Apres)
    : TIntegrationQR(std::move(Lib), false), FClasse(std::move(Classe)), FTitre(std::move(Titre)),
      FConstruire(std::move(Edition)), FApres(Apres) {}

void TIQREditionTableau::Preparer() { FEdition = FConstruire(); }

// The pages are cleared first, so an edition without rows leaves none from an earlier run. FApres
// must act before PagesQuickRep records the pages, since the report itself ends with this method.
void TIQREditionTableau::Executer() {
  FPages.clear();
  if (FEdition.Lignes.empty()) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  if (FApres != nullptr) FApres(*rapport, FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQREditionTableau::Liberer() {
  FPages.clear();
  FEdition = TEditionTableau();
}

// Pages count from 1: page 1 is index 0. Number 0 wraps to a huge index, and at() throws
// std::out_of_range.
std::shared_ptr<const IPageEnregistree> TIQREditionTableau::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

}  // namespace kel
