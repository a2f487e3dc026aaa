// The passenger-vehicle tax statement (TFormEditionAsTvtsCalcul): "TVS à payer", one line per category, or
// "Détail TVS à payer", one line per vehicle row, per yearly period with its sub-totals and the employees'
// allowance, then the total, the amount already paid and the remainder; the axle-tax statement
// (TFormEditionAsTsvrCalcul, "Taxe à l'essieu à payer") likewise, without allowance. TIQRAsTvts and TIQRAsTvtsDetail put the two
// into the revision prints after a fresh computation. Function code "RTVT". Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/vehicletaxes/EditionTVTS.h"

namespace kel {

class TFormEditionAsTvtsCalcul : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsTvtsCalcul(QWidget* Parent = nullptr, bool Essieu = false);
  ~TFormEditionAsTvtsCalcul() override;
  bool FAffDetail = false;
  Currency FDejaPayer;
  // Reads TMP_TVTS in the mode set; true when there is something to print.
  bool Charger();
  TQuickRep& Rapport() { return FRapport; }
  std::string Titre() const;

  // One printed row: the caption (bold or not), the characteristics, the count, the CO2 tariff, the air tariff,
  // the air days and the amount, as printed.
  struct TRangee {
    std::string Libelle, Caracteristiques, Nombre, TaxeCO2, TaxeAir, JoursAir, Montant;
    bool Gras = false;
  };
  const std::vector<TRangee>& Rangees() const { return FRangees; }

private:
  bool FEssieu;
  std::vector<TRangee> FRangees;
  int FRangee = -1;
  TQuickRep FRapport;
};

class TFormEditionAsTsvrCalcul : public TFormEditionAsTvtsCalcul {
  Q_OBJECT
public:
  explicit TFormEditionAsTsvrCalcul(QWidget* Parent = nullptr) : TFormEditionAsTvtsCalcul(Parent, true) {}
};

// The statement in the revision prints: summary (TIQRAsTvts) or detailed (TIQRAsTvtsDetail), the amount already
// paid from the charge-account analysis over every account.
class TIQRAsTvts : public TIntegrationQR {
public:
  explicit TIQRAsTvts(std::string Lib = "", bool IntegrerListe = false, bool Detail = false);
  ~TIQRAsTvts() override;
  std::string ClassName() const override { return FDetail ? "TIQRAsTvtsDetail" : "TIQRAsTvts"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return FDetail ? "Détail TVS à payer" : "TVS à payer"; }

private:
  bool FDetail;
  std::unique_ptr<TFormEditionAsTvtsCalcul> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// TIQRAsTvtsListe, TIQRAsTvts and TIQRAsTvtsDetail in the program's list of integrated prints.
void EnregistrerEditionsTVTS();

}  // namespace kel
