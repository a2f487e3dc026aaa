// "Edition du dégrèvement de CFE pour réduction d'activité" (TFormCET_EditionDegrevAct, report QuickRepCETDegrevAct):
// the imposition and reference years, the base totals, the variations, assessments and formulas, and the box of each
// year with its relief, months, share (to four decimals) and accounts, recomputed from the tables; nothing for an empty
// CET_REDUC_ACT. TIQRCETDegrevAct places it in the combined prints. Reads only. Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "yearend/cet/qt/F_CET_EditionLignes.h"

namespace kel {

class TFormCET_EditionDegrevAct : public TFicheEditionLignesCET {
  Q_OBJECT
public:
  explicit TFormCET_EditionDegrevAct(QWidget* Parent = nullptr);
  ~TFormCET_EditionDegrevAct() override;

  // Whether CET_REDUC_ACT has a row; other than diNeant and diImprimante, the preview, or "Il n'y a aucune donnée à
  // imprimer." without row.
  bool LancerEdition(TDestinationImpression TypeLancement);
  bool Preparer() override;

  bool MillesimeN_1 = false, MillesimeN = false, AffichageProratiserN_1 = true;

  struct TRangee {
    std::string Libelle;
    std::array<std::string, 3> Valeurs;
    bool Titre = false;
  };
  const std::vector<TRangee>& Rangees() const { return FRangees; }

private:
  size_t NbRangees() const override { return FRangees.size(); }
  std::vector<TRangee> FRangees;
};

class TIQRCETDegrevAct : public TIQREditionTableCET<TFormCET_EditionDegrevAct> {
public:
  explicit TIQRCETDegrevAct(std::string Lib = "", bool IntegrerListe = false);
};

}  // namespace kel
