// The follow-up print of the 40 % extra deduction (see F_EditionSurAmortissement40Pct.h).
#include "assets/yearend/qt/F_EditionSurAmortissement40Pct.h"

#include "assets/engine/U_UtilsImmo.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

// Ties the "Suramortissement" report form to its rows and offers three ways in: a direct call for
// one asset, a handler that previews rows filled elsewhere, and the registered edition. The call
// and the handler share this one pointer, which the form registry fills; the edition fills a form
// of its own.
TFormEditionSurAmortissement40Pct* gFormSuivi = nullptr;

}  // namespace

TFormEditionSurAmortissement40Pct::TFormEditionSurAmortissement40Pct(QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatSurAmort40Pct>()) {
  setObjectName("FormEditionSurAmortissement40Pct");
  setWindowTitle("Suramortissement");
  FctCode = "IDOT";
  EnteteAuto = false;
  FEtat->SetTable(&kbmMemTable40PCT);
  DefinirQuickRep(FEtat->QuickRep());
}

TFormEditionSurAmortissement40Pct::~TFormEditionSurAmortissement40Pct() = default;

void AfficherSuiviSurAmort40Pct(const std::string& ImNum) {
  CreerFiches().CreerFiche(gFormSuivi);
  PreparerSuiviSurAmort40Pct(ImNum, 4, gFormSuivi->kbmMemTable40PCT);
}

void InstallerApercuSuiviSurAmort40Pct() {
  DefinirApercuSuiviSurAmort40Pct([](TMemTable& Table) {
    // Whoever filled the rows, their own form shows them.
    CreerFiches().CreerFiche(gFormSuivi);
    // The report reads the caller's table during the modal preview only, then goes back to the
    // form's table.
    if (&Table != &gFormSuivi->kbmMemTable40PCT) gFormSuivi->Etat().SetTable(&Table);
    gFormSuivi->PrevisualiserModal();
    gFormSuivi->Etat().SetTable(&gFormSuivi->kbmMemTable40PCT);
  });
}

void TIQREditionSurAmortissement::Preparer() {
  // Pages of an earlier preparation are dropped before the rows are filled again.
  FPages.clear();
  FFiches.CreerFiche(FEdition);
  PreparerSuiviSurAmort40Pct("", 0, FEdition->kbmMemTable40PCT);
}

}  // namespace kel
