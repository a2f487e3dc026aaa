// "Avances et acomptes", the print of the advances and deposits as the window last stored them (A4 portrait): per
// account "Compte", "Intitulé", "Libellé", "Solde" and a tick when it goes into the entry, then "Total" of every
// account, ticked or not. TIQREditionAVA is its item of the revision prints. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/doubtful/AvancesAcomptes.h"
#include "yearend/framework/IQRFeuilleAssistant.h"

namespace kel {

class TFormEditionAsAvanceEtAcompte : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsAvanceEtAcompte(QWidget* Parent = nullptr);
  ~TFormEditionAsAvanceEtAcompte() override;
  // Reads the table; true when it has a row.
  bool Charger();
  TQuickRep& Rapport() { return FRapport; }

private:
  std::vector<TLigneAvance> FLignes;
  Currency FTotal;
  int FLigne = -1;
  TQuickRep FRapport;
};

class TIQREditionAVA : public TIQRFeuilleAssistant<TFormEditionAsAvanceEtAcompte, PagesQuickRep> {
public:
  explicit TIQREditionAVA(std::string Lib = "", bool IntegrerListe = false);
  ~TIQREditionAVA() override;
  std::string ClassName() const override { return "TIQREditionAVA"; }
  void Preparer() override;
  std::string TitreEdition() const override { return "Avances et acomptes"; }

};

void EnregistrerEditionsAvancesAcomptes();

}  // namespace kel
