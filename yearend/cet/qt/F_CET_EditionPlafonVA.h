// "Edition du plafonnement en fonction de la valeur ajoutée" (TFormCET_EditionPlafonVA, report QuickRepCET_PlafonVA):
// the cap of each tax year of the exercise recomputed from the stored data (the frame's rules, the print's captions),
// then the justification lines of the CFE and CVAE reductions by year; with both years the justifications start on
// a new page. TIQRCETPlafonVA places it in the combined prints under its class name. Reads only. Qt 6 Widgets, main
// thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "yearend/cet/qt/F_CET_EditionLignes.h"
#include "yearend/cet/DonneesPlafondVACET.h"

namespace kel {

class TFormCET_EditionPlafonVA : public TFicheEditionLignesCET {
  Q_OBJECT
public:
  explicit TFormCET_EditionPlafonVA(QWidget* Parent = nullptr);
  ~TFormCET_EditionPlafonVA() override;

  // True, for diNeant and diImprimante, when CET_PLAF_VA holds a row (nothing else). Otherwise an empty table gives
  // "Il n'y a aucune donnée à imprimer.", a table with a row opens the preview; False.
  bool LancerEdition(TDestinationImpression TypeLancement);
  // Loads the rows of the print; false when CET_PLAF_VA is empty.
  bool Preparer() override;

  TCET_PLAFOND_VA NbreOnglet = TPV_N;
  std::string AnneeSelectN, AnneeSelectN_1;

  // One printed row: a caption and its amount or text; a title (bold), a group header of justifications (ID_JUST
  // 1 to 4), a justification line, or the closing rule under the last line.
  struct TRangee {
    std::string Libelle, Valeur;
    bool Titre = false;
    int GroupeJustif = 0;
    bool Justification = false;
    bool SautDePage = false;
    // The last justification line of the print: the closing rule drawn under it.
    bool DernierJustif = false;
  };
  const std::vector<TRangee>& Rangees() const { return FRangees; }

private:
  void RemplirAnnee(bool AnneeN);
  size_t NbRangees() const override { return FRangees.size(); }
  std::vector<TRangee> FRangees;
};

class TIQRCETPlafonVA : public TIQREditionTableCET<TFormCET_EditionPlafonVA> {
public:
  explicit TIQRCETPlafonVA(std::string Lib = "", bool IntegrerListe = false);
};

}  // namespace kel
