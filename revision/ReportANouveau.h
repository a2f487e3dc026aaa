// A step of the carry-forward to the next exercise: its label, its check, then its run; a step made with
// AjouterListe is in the list of steps (ReportsANouveau) for as long as it lives. Main thread.
#pragma once

#include <string>
#include <vector>

namespace kel {

class TReportANouveau {
public:
  TReportANouveau(std::string Lib, bool AjouterListe);
  virtual ~TReportANouveau();
  TReportANouveau(const TReportANouveau&) = delete;
  TReportANouveau& operator=(const TReportANouveau&) = delete;

  const std::string& Libelle() const { return FLibelle; }
  // Whether the step can run; then the step itself. False after a failure the step reported.
  virtual bool Verification() = 0;
  virtual bool Executer() = 0;

private:
  std::string FLibelle;
  bool FListe;
};

// The steps made with AjouterListe, in the order they were made.
const std::vector<TReportANouveau*>& ReportsANouveau();

}  // namespace kel
