// The payroll module's start-up step (see DemarragePaie.h).
#include "yearend/payroll/DemarragePaie.h"

#include <memory>
#include <string>
#include <utility>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"

#include "dossier/MasqueDocument.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/startup/DemarrageModules.h"
#include "platformlink/U_Docora.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"

namespace kel {

// Plugs the payroll into the layers below it, which call payroll only through the function sets
// and interface installed here. DemarragePaie registers one step: its start action installs the
// document-management services, then the opening, title and document-name ones, and its end action
// takes them back. The lambdas capture nothing and fetch DataModuleBDDPaie() when they run, so
// they see the year and the connections of that moment.
void InstallerServicesPaieGED() {
  TServicesPaieGED s;
  s.MillesimePaie = [] { return MillesimePaie(); };
  // Each year by its own shift settings, not by those of the open year.
  s.AnneeSociale = [](int32_t Annee) { return TPeriodesDePaie::AnneeSociale(1, Annee); };
  s.DernierMillesimePaie = [](const std::string& Repertoire) { return DernierMillesimePaieDansRepertoire(Repertoire); };
  s.DefinirMillesimePaie = [](int32_t Annee) { DataModuleBDDPaie().FMillesime = Annee; };
  DefinirServicesPaieGED(std::move(s));
}

namespace {
// What the document names take from the payroll: its year and its periods' days.
class TServicesPaieMasqueModule : public IServicesPaieMasque {
public:
  // The kel:: prefix is required: unqualified, the name would resolve to this member, which would
  // call itself without end.
  int32_t MillesimePaie() override { return kel::MillesimePaie(); }
  void DatesPeriodePaie(int32_t Periode, TDateTime& Debut, TDateTime& Fin) override {
    kel::DatesPeriodePaie(Periode, Debut, Fin);
  }
};
}  // namespace

void InstallerOuverturePaie() {
  DefinirServicesPaieMasque(std::make_shared<TServicesPaieMasqueModule>());
  // Read, change, write back: starting from the set in force keeps the members other modules
  // installed. RetirerOuverturePaie works the same way.
  TServicesOuverture services = ServicesOuvertureEnCours();
  services.OuvrirDossierPaie = [](const std::string& CodeDossier, bool Script, bool VerifierReparerCompacterSiBesoin) {
    return DataModuleBDDPaie().OuvrirDossier(CodeDossier, Script, VerifierReparerCompacterSiBesoin);
  };
  services.FermerDossierPaie = [] { DataModuleBDDPaie().FermerDossier(); };
  services.FermerCommunPaie = [] { DataModuleBDDPaie().FermerCommun(); };
  services.MillesimePaie = [] {
    const int32_t annee = DataModuleBDDPaie().FMillesime;
    // No year chosen gives an empty text rather than "0": 2024 gives "2024", 0 gives "".
    return annee > 0 ? std::to_string(annee) : std::string();
  };
  DefinirServicesOuverture(std::move(services));
  TOuverturesCommuns communs = OuverturesCommunsEnCours();
  communs.OuvrirCommunPaie = [](TAttente& Attente) { DataModuleBDDPaie().OuvrirCommun(&Attente); };
  DefinirOuverturesCommuns(std::move(communs));
  // What the main window's title says of the payroll: its commons, the year's base and whether it is closed.
  DefinirEtatPaie([] {
    TDataModuleBDDPaie& paie = DataModuleBDDPaie();
    TEtatPaie etat;
    etat.CommunsConnectes = paie.DatabaseC_PAIE().Connected();
    etat.DossierConnecte = paie.DatabaseD_PAIE().Connected();
    etat.Millesime = std::to_string(paie.FMillesime);
    // The closing flag lies in the dossier's own base, so it is queried only while that base is
    // connected.
    if (etat.DossierConnecte) {
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_D_PAIE", "SELECT PAR_CLOTURE FROM " + NomTableParametre("DB_D_PAIE"));
      // A parameter table without a row counts as a year that is not closed.
      etat.MillesimeCloture = !q->Eof() && q->FieldByName("PAR_CLOTURE").AsBoolean();
    }
    return etat;
  });
}

// The payroll members of the openings and closings, taken back at the end of the run.
void RetirerOuverturePaie() {
  TServicesOuverture services = ServicesOuvertureEnCours();
  services.OuvrirDossierPaie = nullptr;
  services.FermerDossierPaie = nullptr;
  services.FermerCommunPaie = nullptr;
  services.MillesimePaie = nullptr;
  DefinirServicesOuverture(std::move(services));
  TOuverturesCommuns communs = OuverturesCommunsEnCours();
  communs.OuvrirCommunPaie = nullptr;
  DefinirOuverturesCommuns(std::move(communs));
  DefinirEtatPaie(nullptr);
  DefinirServicesPaieMasque(nullptr);
}

TDemarrageModules& DemarragePaie() {
  // The static's initialiser runs on the first call only, so step 32 is registered once however
  // often the runner is asked for.
  static TDemarrageModules& demarrage = []() -> TDemarrageModules& {
    TDemarrageModules& d = DemarrageGestion();
    d.Enregistrer({32, "DataModuleBDDPaie",
                   [] {
                     InstallerServicesPaieGED();
                     InstallerOuverturePaie();
                   },
                   [] {
                     // An empty set replaces the services, so no lambda of this module stays
                     // reachable from the document management after the end action.
                     DefinirServicesPaieGED({});
                     RetirerOuverturePaie();
                   }});
    return d;
  }();
  return demarrage;
}

}  // namespace kel
