// "Edition du dégrèvement transitoire" (TFormCET_EditionDegrevTemp, report QuickRepCET_DegrevTemp): the 2010 taxes of
// CET_DEGREV_TEMP against the theoretical business tax, the two conditions, the relief and, for the year columns the
// exercise touches, the rate, amount, share and accounts. TIQRCETDegrevTemp places it in the combined prints. Reads
// only. Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "yearend/cet/qt/F_CET_EditionLignes.h"

namespace kel {

class TFormCET_EditionDegrevTemp : public TFicheEditionLignesCET {
  Q_OBJECT
public:
  explicit TFormCET_EditionDegrevTemp(QWidget* Parent = nullptr);
  ~TFormCET_EditionDegrevTemp() override;

  // Whether CET_DEGREV_TEMP has a row; other than diNeant and diImprimante, the preview, or "Il n'y a aucune donnée à
  // imprimer." without row.
  bool LancerEdition(TDestinationImpression TypeLancement);
  bool Preparer() override;

  // A printed row: up to four cells (label, amount, label, amount), or a title.
  struct TRangee {
    std::array<std::string, 4> Cellules;
    bool Titre = false;
  };
  const std::vector<TRangee>& Rangees() const { return FRangees; }

private:
  size_t NbRangees() const override { return FRangees.size(); }
  std::vector<TRangee> FRangees;
};

class TIQRCETDegrevTemp : public TIQREditionTableCET<TFormCET_EditionDegrevTemp> {
public:
  explicit TIQRCETDegrevTemp(std::string Lib = "", bool IntegrerListe = false);
};

}  // namespace kel
