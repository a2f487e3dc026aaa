// The lists of the register's vehicles: passenger vehicles (TFormEditionAsTvtsListe, "Liste des véhicules (TVS)")
// and goods vehicles (TFormEditionAsTsvrListe, "Liste des véhicules marchandises"), by reception or kind, employee
// flag and lessor, one line per rental period; the detailed list ("Liste détaillée ...") adds each vehicle's
// assignment. TIQRAsTvtsListe puts the passenger list into the revision prints. Function code "RTVT".
// Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormEditionAsTvtsListe : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsTvtsListe(QWidget* Parent = nullptr, bool Marchandise = false);
  ~TFormEditionAsTvtsListe() override;
  bool FListDetaillee = false;
  // Reads the register; true when there is a vehicle to print.
  bool Charger();
  TQuickRep& Rapport() { return FRapport; }
  std::string Titre() const;
  // A printed row: one text per column, the first in bold for a group's caption or a detailed list's registration.
  struct TRangee {
    std::vector<std::string> Cellules;
    bool Gras = false;
  };
  const std::vector<TRangee>& Rangees() const { return FRangees; }

private:
  bool FMarchandise;
  std::vector<TRangee> FRangees;
  int FRangee = -1;
  TQuickRep FRapport;
};

class TFormEditionAsTsvrListe : public TFormEditionAsTvtsListe {
  Q_OBJECT
public:
  explicit TFormEditionAsTsvrListe(QWidget* Parent = nullptr) : TFormEditionAsTvtsListe(Parent, true) {}
};

class TIQRAsTvtsListe : public TIntegrationQR {
public:
  explicit TIQRAsTvtsListe(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsTvtsListe() override;
  std::string ClassName() const override { return "TIQRAsTvtsListe"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  std::string TitreEdition() const override { return "Liste des véhicules (TVS)"; }

private:
  std::unique_ptr<TFormEditionAsTvtsListe> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
