// "Edition de l'état des virements de postes à postes": the report-edition form of the account-to-account
// transfers list (assets/editions/ListeVirementsPaP.h) and its registered report classes. The asset-list window
// sets the break, loads and filters its table and sets its options before previewing or printing it. Main
// thread only.
#pragma once

#include <memory>

#include "assets/editions/ListeVirementsPaP.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormListeVirementsPaP : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormListeVirementsPaP(QWidget* Parent = nullptr);
  ~TFormListeVirementsPaP() override;

  // What the window chose; read when the list prints.
  TOptionsVirementsPaP Options;
  TListeVirementsPaP& Liste() { return *FListe; }
  TQuickRep& Rapport() { return FListe->QuickRep(); }
  void RafraichirKbm() { FListe->RafraichirKbm(); }
  // The breaks 0 to 3: by account of origin, asset, grouping, section.
  void ChargementPlanComptable() { Options.Rupture = 0; }
  void ChargementNumImmo() { Options.Rupture = 1; }
  void ChargementCodeReg() { Options.Rupture = 2; }
  void ChargementCodeSec() { Options.Rupture = 3; }

private:
  std::unique_ptr<TListeVirementsPaP> FListe;
};

// The transfers list by one break as a registered edition, prepared without the choice window: every range
// whole, forecast assets left out, every origin but 9, acquisitions from 01/01/1900 to the revision date, the
// date fields blank. An empty dossier prepares nothing and says nothing.
class TIQRListeVirementsPaP : public TIQREditionImmoNommee {
public:
  TIQRListeVirementsPaP(std::string Classe, int Rupture) : TIQREditionImmoNommee(std::move(Classe)), FRupture(Rupture) {}
  ~TIQRListeVirementsPaP() override;
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() override;

private:
  int FRupture;
  std::unique_ptr<TFormListeVirementsPaP> FForm;
  TSelectionListeImmos FSelection;
};

// Registers the four classes by name; done when the program starts with the other asset editions.
void EnregistrerListesVirementsPaP();

}  // namespace kel
