// The quantity ledger as a registered edition (see IQRGLQuantites.h).
#include "accounting/ledgers/qt/IQRGLQuantites.h"

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

// Prints the quantity ledger from an edition object that Preparer creates and Liberer destroys.
// Preparer stores in FLignes whether there are lines, and Executer turns the report into pages if
// so. QuickRep and TitreEdition throw until Preparer has run.
void EnregistrerEditionGLQuantites() {
  EnregistrerClasseIntegrationQR(TIQRGLquantites::NomClasse, [] { return std::make_unique<TIQRGLquantites>(); });
}

TIQRGLquantites::TIQRGLquantites(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}

TIQRGLquantites::~TIQRGLquantites() = default;

void TIQRGLquantites::Preparer() {
  if (!FEdition) FEdition = std::make_unique<TEditionGLQuantite>();
  FLignes = FEdition->LancerEditionParDefaut();
}

TQuickRep& TIQRGLquantites::QuickRep() const {
  if (!FEdition) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FEdition->QuickRep();
}

void TIQRGLquantites::Executer() {
  // Cleared before the test, so a run without lines can't leave the previous pages behind.
  FPages.clear();
  if (!FEdition || !FLignes) return;
  FPages = PagesQuickRep(QuickRep());
}

void TIQRGLquantites::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

// Numero starts at 1; a number outside the recorded pages throws std::out_of_range.
std::shared_ptr<const IPageEnregistree> TIQRGLquantites::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

std::string TIQRGLquantites::TitreEdition() const { return QuickRep().ReportTitle; }

}  // namespace kel
