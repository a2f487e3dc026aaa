// The financial-charges add-back's prints (see EditionsFraisFi.h).
#include "yearend/financialcharges/qt/EditionsFraisFi.h"

#include <memory>
#include <string>

#include "dossier/MasqueDocument.h"
#include "reports/ui/U_EditionTableau.h"
#include "yearend/financialcharges/EditionFraisFi.h"
#include "yearend/financialcharges/ReintegrationFraisFi.h"

namespace kel {

namespace {

constexpr const char* FctCodeFraisFi = "RFRF";

// The table is taken by value and moved into the form, so the temporaries passed by the callers
// below are not copied.
void Previsualiser(TEditionTableau E, QWidget* Parent) {
  TFicheEditionTableau f(Parent);
  f.FctCode = FctCodeFraisFi;
  f.Preparer(std::move(E));
  f.PrevisualiserModal();
}

}  // namespace

void PrevisualiserFormuleFraisFi(const TCalculFraisFinanciers& Calcul, QWidget* Parent) { Previsualiser(EditionFormuleFraisFi(Calcul), Parent); }

void PrevisualiserDetailFraisFi(const TCalculFraisFinanciers& Calcul, char Typ, QWidget* Parent) {
  Previsualiser(EditionDetailFraisFi(Calcul, Typ), Parent);
}

// The detail of 'E' lends its columns and layout, then its rows are cleared and each part's rows
// are laid into those columns. Without rows in Calcul, the table comes back titled but empty.
TEditionTableau EditionEnsembleFraisFi(const TCalculFraisFinanciers& Calcul) {
  TEditionTableau e = EditionDetailFraisFi(Calcul, 'E');
  e.Titre = "Réintégrations des Frais Financiers";
  e.Lignes.clear();
  if (Calcul.Lignes.empty()) return e;
  // Colonnes gives the target column of each source cell. The group records the row count before
  // its rows are added, so after a formula of 5 rows the next group starts at index 5.
  const auto ajouter = [&e](const TEditionTableau& Partie, const std::vector<size_t>& Colonnes) {
    // Each part under the document name the filing plan gives the function, its own title by default.
    e.GroupesLignes.push_back({{TMasqueDocument().NomDocument(FctCodeFraisFi, Partie.Titre, false)}, e.Lignes.size()});
    for (const std::vector<std::string>& l : Partie.Lignes) {
      std::vector<std::string> ligne(e.Colonnes.size());
      // With {0, 2, 7}, a formula row's third cell lands in column 7 and the columns between stay
      // blank. Cells beyond the map are dropped.
      for (size_t i = 0; i < l.size() && i < Colonnes.size(); ++i) ligne[Colonnes[i]] = l[i];
      e.Lignes.push_back(std::move(ligne));
    }
  };
  // The formula's operator, caption and amount under "Date", "Libellé" and "Montant"; the charges' columns as
  // the detail's first six.
  ajouter(EditionFormuleFraisFi(Calcul), {0, 2, 7});
  ajouter(EditionDetailFraisFi(Calcul, 'F'), {0, 1, 2, 3, 4, 5});
  for (char typ : {'E', 'B', 'P'}) ajouter(EditionDetailFraisFi(Calcul, typ), {0, 1, 2, 3, 4, 5, 6, 7});
  return e;
}

void PrevisualiserEnsembleFraisFi(const TCalculFraisFinanciers& Calcul, QWidget* Parent) {
  if (Calcul.Lignes.empty()) return;
  Previsualiser(EditionEnsembleFraisFi(Calcul), Parent);
}

void EnregistrerEditionsFraisFi() {
  // The inner function reads the working table when it is called, not at registration.
  EnregistrerClasseIntegrationQR("TIQRAsFraisFiFormule", [] {
    return std::make_unique<TIQREditionTableau>("TIQRAsFraisFiFormule", [] { return EditionFormuleFraisFi(TableTravailFraisFi()); });
  });
  for (const auto& [classe, type] : {std::pair{"TIQRAsFraisFiFrais", 'F'}, std::pair{"TIQRAsFraisFiExpl", 'E'},
                                     std::pair{"TIQRAsFraisFiEmpr", 'P'}, std::pair{"TIQRAsFraisFiBanq", 'B'}}) {
    // The name and letter are copied into locals captured by value, because the registered
    // function outlives this loop.
    const std::string nom = classe;
    const char t = type;
    EnregistrerClasseIntegrationQR(nom, [nom, t] {
      return std::make_unique<TIQREditionTableau>(nom, [t] { return EditionDetailFraisFi(TableTravailFraisFi(), t); });
    });
  }
}

}  // namespace kel
