// "Liste des Immobilisation par numero de PCI": the report-edition form of the asset list by chart number
// (assets/editions/ListeImmosNPCI.h). The asset-list window loads and filters its table and sets its options
// before previewing or printing it. Main thread only.
#pragma once

#include <memory>

#include "assets/editions/ListeImmosNPCI.h"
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

}  // namespace kel
