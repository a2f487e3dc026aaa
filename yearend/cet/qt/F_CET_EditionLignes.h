// What the CET statement prints share: a form whose report walks a list of prepared rows under the page header
// (dossier, bold title, period) and over the page footer (firm, print date, page number), and the integrated print
// of such a form whose rows come from one table. Each print adds its detail band's cells and fills its rows. Reads
// only. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/IntegrationFicheEdition.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

// An amount as the statement prints show it (the currency format).
std::string MontantEditionCET(Currency C);

class TFicheEditionLignesCET : public TFicheBDDEdition {
  Q_OBJECT
public:
  ~TFicheEditionLignesCET() override;
  TQuickRep& Rapport() { return FRapport; }
  // Loads the rows of the print; false when its table is empty.
  virtual bool Preparer() = 0;

protected:
  // The report NomRapport titled Titre; FormatDossier places the dossier's folder and name (two %s) in the header.
  TFicheEditionLignesCET(QWidget* Parent, const char* NomFiche, const char* NomRapport, std::string Titre, const char* FormatDossier);
  // The number of rows the report walks.
  virtual size_t NbRangees() const = 0;
  // The row the report is on, or nullptr outside the walk.
  template <typename R> const R* RangeeCourante(const std::vector<R>& Rangees) const {
    return FRangee >= 0 && FRangee < static_cast<int>(Rangees.size()) ? &Rangees[static_cast<size_t>(FRangee)] : nullptr;
  }
  // The detail band, once the cells are in: adds the page footer and hands the report to the preview.
  TQRCustomBand& Detail() { return *FDetail; }
  void Terminer();
  // Whether Table (DB_D_REVISION) has a row; other than diNeant and diImprimante, the preview, or "Il n'y a aucune
  // donnée à imprimer." without row.
  bool LancerEditionTable(TDestinationImpression TypeLancement, const char* Table);

  TQuickRep FRapport;

private:
  int FRangee = -1;
  TQRCustomBand* FDetail = nullptr;
};

// The integrated print of a form whose rows come from one table: nothing to print when LancerEdition(diNeant) or
// Preparer says the table is empty.
template <typename TForm> class TIQREditionTableCET : public TIntegrationFicheEdition {
protected:
  using TIntegrationFicheEdition::TIntegrationFicheEdition;

private:
  TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) override {
    auto e = std::make_unique<TForm>();
    TQuickRep* r = e->LancerEdition(diNeant) && e->Preparer() ? &e->Rapport() : nullptr;
    Edition = std::move(e);
    return r;
  }
};

}  // namespace kel
