// "Edition du dégrèvement transitoire" (TFormCET_EditionDegrevTemp, report QuickRepCET_DegrevTemp): the 2010 taxes of
// CET_DEGREV_TEMP against the theoretical business tax, the two conditions, the relief and, for the year columns the
// exercise touches, the rate, amount, share and accounts. TIQRCETDegrevTemp places it in the combined prints. Reads
// only. Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormCET_EditionDegrevTemp : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormCET_EditionDegrevTemp(QWidget* Parent = nullptr);
  ~TFormCET_EditionDegrevTemp() override;

  // Whether CET_DEGREV_TEMP has a row; other than diNeant and diImprimante, the preview, or "Il n'y a aucune donnée à
  // imprimer." without row.
  bool LancerEdition(TDestinationImpression TypeLancement);
  bool Preparer();
  TQuickRep& Rapport() { return FRapport; }

  // A printed row: up to four cells (label, amount, label, amount), or a title.
  struct TRangee {
    std::array<std::string, 4> Cellules;
    bool Titre = false;
  };
  const std::vector<TRangee>& Rangees() const { return FRangees; }

private:
  std::vector<TRangee> FRangees;
  int FRangee = -1;
  TQuickRep FRapport;
};

class TIQRCETDegrevTemp : public TIntegrationQR {
public:
  explicit TIQRCETDegrevTemp(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRCETDegrevTemp() override;
  std::string ClassName() const override { return "TIQRCETDegrevTemp"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Edition du dégrèvement transitoire"; }

private:
  std::unique_ptr<TFormCET_EditionDegrevTemp> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
