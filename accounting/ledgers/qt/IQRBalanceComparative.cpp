// The comparative balance's form and registered edition (see IQRBalanceComparative.h).
#include "accounting/ledgers/qt/IQRBalanceComparative.h"

#include "accounting/ledgers/qt/BoutonExportCSV.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Prints the yearly and the monthly comparative balance from a form that owns the edition object.
// A form's constructor attaches the edition's report to itself. An edition's Preparer creates the
// form, silences its messages, computes the balance and leaves the result in FLignes. The
// inherited Executer then reads FLiges and the report to record the pages, so Preparer has to run
// first. Liberer destroys the form, after which Rapport gives nullptr until the next Preparer.
TFormEditionBalanceComparative::TFormEditionBalanceComparative(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBalanceComparative");
  setWindowTitle("Edition de la balance comparative");
  FctCode = TEditionBalanceComparative::FctCode;
  GestionMilliard = true;
  DefinirQuickRep(Edition.QuickRep());
  ledgers::AjouterExportCSV(*this);
}

TFormEditionBalanceComparative::~TFormEditionBalanceComparative() = default;

// Ties a class name to a factory, so an edition made by name gets its constructor's default label
// and stays out of the form work until Preparer.
void EnregistrerEditionBalanceComparative() {
  EnregistrerClasseIntegrationQR(TIQREditionBalanceComparative::NomClasse, [] { return std::make_unique<TIQREditionBalanceComparative>(); });
  EnregistrerClasseIntegrationQR(TIQREditionBalanceComparativeMensuelle::NomClasse,
                                 [] { return std::make_unique<TIQREditionBalanceComparativeMensuelle>(); });
}

TIQREditionBalanceComparative::TIQREditionBalanceComparative(std::string Lib, bool IntegrerListe) : TIQREditionFiche(std::move(Lib), IntegrerListe) {}

void TIQREditionBalanceComparative::Preparer() {
  // Must come first: FFiche is nullptr until the registry fills it, and the lines below
  // dereference it.
  FFiches.CreerFiche(FFiche);
  // The editions list prints without asking: an empty balance gives no page, not a message.
  FFiche->Edition.AfficherMessage = false;
  // When this is false, Executer records no page, although the report exists and Rapport returns
  // it.
  FLignes = FFiche->Edition.ChargementTIQR();
}

TFormEditionBalanceComparativeMensuelle::TFormEditionBalanceComparativeMensuelle(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBalanceComparativeMensuelle");
  setWindowTitle("Edition de la balance comparative");
  FctCode = TEditionBalanceComparativeMensuelle::FctCode;
  GestionMilliard = true;
  DefinirQuickRep(Edition.QuickRep());
  ledgers::AjouterExportCSV(*this);
}

TFormEditionBalanceComparativeMensuelle::~TFormEditionBalanceComparativeMensuelle() = default;

TIQREditionBalanceComparativeMensuelle::TIQREditionBalanceComparativeMensuelle(std::string Lib, bool IntegrerListe)
    : TIQREditionFiche(std::move(Lib), IntegrerListe) {}

// Same sequence as the yearly edition, on its own form type; the landscape pages come from the
// OrientationEdition override, not from here.
void TIQREditionBalanceComparativeMensuelle::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiche->Edition.AfficherMessage = false;
  FLignes = FFiche->Edition.ChargementTIQR();
}

}  // namespace kel
