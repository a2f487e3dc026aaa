// The balance by grouping code's forms and registered editions (see IQRBalanceRegroupement.h).
#include "accounting/ledgers/qt/IQRBalanceRegroupement.h"

#include "accounting/ledgers/qt/BoutonExportCSV.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Prints the balance by grouping code and its recap from a single computation. The main form owns
// the balance, and the recap form merely points to it. One edition class serves both prints:
// FRecap, fixed at construction, decides the class name and which report Rapport hands to the
// inherited Executer. Preparer creates both forms in either case, and Oublier drops them together.
TFormEditionBalanceRegroupement::TFormEditionBalanceRegroupement(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBalanceRegroupement");
  setWindowTitle("Edition de la balance par code regroupement");
  FctCode = TEditionBalanceRegroupement::FctCode;
  DefinirQuickRep(Edition.QuickRep());
  ledgers::AjouterExportCSV(*this);
}

TFormEditionBalanceRegroupement::~TFormEditionBalanceRegroupement() = default;

// Attaches no report here: the recap belongs to the other form's balance, so Preparer attaches it
// once that balance is computed.
TFormEditionBalanceRegroupementRecap::TFormEditionBalanceRegroupementRecap(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBalanceRegroupementRecap");
  setWindowTitle("Récapitulation de la balance par code regroupement");
  FctCode = TEditionBalanceRegroupement::FctCode;
}

void EnregistrerEditionsBalanceRegroupement() {
  EnregistrerClasseIntegrationQR(TIQREditionBalanceRegroup::NomClasse, [] { return std::make_unique<TIQREditionBalanceRegroup>(); });
  // The derived class's NomClasse hides the inherited one and has to stay equal to the text
  // ClassName returns when FRecap is true.
  EnregistrerClasseIntegrationQR(TIQREditionBalanceRegroupRecap::NomClasse,
                                 [] { return std::make_unique<TIQREditionBalanceRegroupRecap>(); });
}

TIQREditionBalanceRegroup::TIQREditionBalanceRegroup(std::string Lib, bool IntegrerListe, bool Recap)
    : TIQREditionFiche(std::move(Lib), IntegrerListe), FRecap(Recap) {}

// The form variables are this class's own: the registry frees the forms before they go.
TIQREditionBalanceRegroup::~TIQREditionBalanceRegroup() { FFiches.DetruireFiches(); }

void TIQREditionBalanceRegroup::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiches.CreerFiche(FFicheRecap);
  // A borrowed pointer into the main form, valid while that form lives; both forms sit in the same
  // registry and go together.
  FFicheRecap->Balance = &FFiche->Edition;
  FLignes = FFiche->Edition.ChargementTIQR();
  if (FRecap) FFicheRecap->DefinirQuickRep(FFiche->Edition.RecapBalance().QuickRep());
}

// Before Preparer there is no form, hence nullptr, which the inherited QuickRep turns into an
// exception.
TQuickRep* TIQREditionBalanceRegroup::Rapport() const {
  if (FFiche == nullptr) return nullptr;
  return FRecap ? &FFiche->Edition.RecapBalance().QuickRep() : &FFiche->Edition.QuickRep();
}

void TIQREditionBalanceRegroup::Oublier() {
  // The inherited call destroys the forms of the registry, the recap's included, but resets just
  // FFiche; the recap pointer is cleared below so that it doesn't outlive its form.
  TIQREditionFiche::Oublier();
  FFicheRecap = nullptr;
}

}  // namespace kel
