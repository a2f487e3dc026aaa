// The aged balance's form and registered edition (see IQRBalanceAgee.h).
#include "accounting/ledgers/qt/IQRBalanceAgee.h"

#include "accounting/ledgers/qt/BoutonExportCSV.h"
#include "reports/U_QuickRep.h"

namespace kel {

TFormBalanceAgee::TFormBalanceAgee(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormBalanceAgee");
  setWindowTitle("Edition de la balance âgée");
  FctCode = TEditionBalanceAgee::FctCode;
  // Done in the body because Edition is a member, built only after the base class constructor has
  // returned.
  DefinirQuickRep(Edition.QuickRep());
  ledgers::AjouterExportCSV(*this);
}

TFormBalanceAgee::~TFormBalanceAgee() = default;

void EnregistrerEditionBalanceAgee() {
  // The factory captures nothing and passes no arguments, so an edition made by name gets the
  // default label and IntegrerListe false.
  EnregistrerClasseIntegrationQR(TIQREditionBalanceAgee::NomClasse, [] { return std::make_unique<TIQREditionBalanceAgee>(); });
}

TIQREditionBalanceAgee::TIQREditionBalanceAgee(std::string Lib, bool IntegrerListe) : TIQREditionFiche(std::move(Lib), IntegrerListe) {}

void TIQREditionBalanceAgee::Preparer() {
  // Must come first: the next line dereferences FFiche to reach its Edition.
  FFiches.CreerFiche(FFiche);
  FLignes = FFiche->Edition.Preparer();
}

}  // namespace kel
