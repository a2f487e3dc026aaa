// A step of the carry-forward (see ReportANouveau.h).
#include "revision/ReportANouveau.h"

#include <algorithm>

namespace kel {

namespace {
// Being local to the function, the list is built on first use, so a step constructed during static
// initialisation can already register. It holds plain pointers and owns no step.
std::vector<TReportANouveau*>& Liste() {
  static std::vector<TReportANouveau*> liste;
  return liste;
}
}  // namespace

TReportANouveau::TReportANouveau(std::string Lib, bool AjouterListe) : FLibelle(std::move(Lib)), FListe(AjouterListe) {
  if (FListe) Liste().push_back(this);
}

TReportANouveau::~TReportANouveau() {
  if (FListe) Liste().erase(std::remove(Liste().begin(), Liste().end(), this), Liste().end());
}

const std::vector<TReportANouveau*>& ReportsANouveau() { return Liste(); }

}  // namespace kel
