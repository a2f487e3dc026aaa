// The payroll module's start-up step (see DemarragePaie.h).
#include "yearend/payroll/DemarragePaie.h"

#include "dossier/U_UtilsGestion.h"
#include "foundation/startup/DemarrageModules.h"
#include "platformlink/U_Docora.h"
#include "yearend/payroll/DataModuleBDDPaie.h"

namespace kel {

void InstallerServicesPaieGED() {
  TServicesPaieGED s;
  s.MillesimePaie = [] { return MillesimePaie(); };
  s.AnneeSociale = [](int32_t Annee) {
    TPeriode p;
    DatesAnneePaie(Annee, p.Deb, p.Fin);
    return p;
  };
  s.DernierMillesimePaie = [](const std::string& Repertoire) { return DernierMillesimePaieDansRepertoire(Repertoire); };
  s.DefinirMillesimePaie = [](int32_t Annee) { DataModuleBDDPaie().FMillesime = Annee; };
  DefinirServicesPaieGED(std::move(s));
}

TDemarrageModules& DemarragePaie() {
  static TDemarrageModules& demarrage = []() -> TDemarrageModules& {
    TDemarrageModules& d = DemarrageGestion();
    d.Enregistrer({32, "DataModuleBDDPaie", [] { InstallerServicesPaieGED(); }, [] { DefinirServicesPaieGED({}); }});
    return d;
  }();
  return demarrage;
}

}  // namespace kel
