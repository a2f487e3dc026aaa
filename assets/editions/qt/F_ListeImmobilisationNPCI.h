// "Liste des Immobilisation par numero de PCI": the report-edition form of the asset list by chart number
// (assets/editions/ListeImmosNPCI.h). The asset-list window loads and filters its table and sets its options
// before previewing or printing it. Main thread only.
#pragma once

#include <memory>

#include "assets/editions/ListeImmosNPCI.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormListeImmobilisationNPCI : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormListeImmobilisationNPCI(QWidget* Parent = nullptr);
  ~TFormListeImmobilisationNPCI() override;

  // What the window chose; read when the list prints.
  TOptionsListeImmos Options;
  TListeImmobilisationNPCI& Liste() { return *FListe; }
  TQuickRep& Rapport() { return FListe->QuickRep(); }
  void RafraichirKbm() { FListe->RafraichirKbm(); }
  // The function code of the kind of list ("ILIM" for the assets, none for the acquisitions), for the outputs.
  void AppliquerOptions();

private:
  std::unique_ptr<TListeImmobilisationNPCI> FListe;
};

// The list by chart number as registered editions, prepared without the choice window, with the selection that
// window gives while hidden: every range whole, forecast assets left out, every origin but 9, dates from
// 01/01/1900 to the revision date for the assets; for the acquisitions, from the exercise's start to the revision
// date (the exercise's end without one). An empty dossier prepares nothing and says nothing.
class TIQRListeImmosNPCI : public TIQREditionImmo {
public:
  explicit TIQRListeImmosNPCI(std::string Lib = "", bool IntegrerListe = false) : TIQREditionImmo(std::move(Lib), IntegrerListe) {}
  ~TIQRListeImmosNPCI() override;
  std::string ClassName() const override { return "TIQRListeImmosNPCI"; }
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() override;

protected:
  virtual bool Acquisitions() const { return false; }
  std::unique_ptr<TFormListeImmobilisationNPCI> FForm;
  TSelectionListeImmos FSelection;
};

class TIQRListeAcquisitionsNPCI : public TIQRListeImmosNPCI {
public:
  using TIQRListeImmosNPCI::TIQRListeImmosNPCI;
  std::string ClassName() const override { return "TIQRListeAcquisitionsNPCI"; }

protected:
  bool Acquisitions() const override { return true; }
};

// Registers the two classes by name; done when the program starts with the other asset editions.
void EnregistrerListesImmosNPCI();

}  // namespace kel
