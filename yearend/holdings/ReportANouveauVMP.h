// "DAZ : Valeurs mobilières de placement", the securities' step of the change of exercise: the latent gain
// recorded by the last transferred year-end entry (VMP_PLUS_VALUE_N) becomes the previous exercise's
// (VMP_PLUS_VALUE_N_1), the base of the next year-end entry's adjustment. A failure goes to the report channel
// and shows "Erreur lors du report à nouveau des valeurs mobilières de placement !"; false then. Main thread,
// dossier open.
#pragma once

#include "revision/ReportANouveau.h"

namespace kel {

class TReportANouveauVMP : public TReportANouveau {
public:
  using TReportANouveau::TReportANouveau;
  bool Verification() override { return true; }
  bool Executer() override;
};

}  // namespace kel
