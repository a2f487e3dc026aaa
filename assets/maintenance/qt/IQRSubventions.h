// The three subsidy prints as registered editions, created by class name for the batch and annual-file prints:
// Preparer builds the print form through the edition's own form registry and prepares its whole selection
// silently (list: all subsidies by number; characteristics: all, with their comments; follow-up: every asset
// account and take-back start); Executer records the report's pages, none for an empty selection; Liberer
// destroys the form. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/ui/IntegrationPages.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormEditionSubventionBase;
class TFormEditionListeSubvention;
class TFormEditionCaracteristiqueSubvention;
class TFormEditionSuiviSubvention;
class TQuickRep;

// What the three share: the pages recorded from the form's report, its orientation and title.
class TIQRSubvention : public TIntegrationRapport {
public:
  explicit TIQRSubvention(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRSubvention() override;
  void Executer() override;
  void Liberer() override;
  // The form's report.
  TQuickRep& QuickRep() const;

protected:
  TQuickRep& RapportEdition() const override { return QuickRep(); }
  // The prepared form, null before Preparer.
  virtual TFormEditionSubventionBase* Fiche() const = 0;
  TKELCreerFiches FFiches;
};

class TIQRListeSubvention : public TIQRSubvention {
public:
  using TIQRSubvention::TIQRSubvention;
  ~TIQRListeSubvention() override;
  std::string ClassName() const override { return "TIQRListeSubvention"; }
  void Preparer() override;

protected:
  TFormEditionSubventionBase* Fiche() const override;

private:
  TFormEditionListeSubvention* FFiche = nullptr;
};

class TIQRCaracteristiqueSubvention : public TIQRSubvention {
public:
  using TIQRSubvention::TIQRSubvention;
  ~TIQRCaracteristiqueSubvention() override;
  std::string ClassName() const override { return "TIQRCaracteristiqueSubvention"; }
  void Preparer() override;

protected:
  TFormEditionSubventionBase* Fiche() const override;

private:
  TFormEditionCaracteristiqueSubvention* FFiche = nullptr;
};

class TIQRSuiviSubvention : public TIQRSubvention {
public:
  using TIQRSubvention::TIQRSubvention;
  ~TIQRSuiviSubvention() override;
  std::string ClassName() const override { return "TIQRSuiviSubvention"; }
  void Preparer() override;

protected:
  TFormEditionSubventionBase* Fiche() const override;

private:
  TFormEditionSuiviSubvention* FFiche = nullptr;
};

// Registers the three subsidy prints' classes by name; the program and the tests call it at start-up, once is
// enough.
void EnregistrerEditionsSubventions();

}  // namespace kel
