// The margin analysis prints as registered editions (see IQREditionMarges.h).
#include "accounting/margins/qt/IQREditionMarges.h"

#include <memory>

#include "accounting/margins/AnalyseMarges.h"
#include "accounting/margins/E_EditionMarges.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// The factory passes no arguments, so an edition created by name takes its class's default label
// and IntegrerListe false.
template <typename T> void EnregistrerMarges() {
  EnregistrerClasseIntegrationQR(T::NomClasse, [] { return std::make_unique<T>(); });
}

// Initialising this constant runs the registrations at program start-up; its value carries no
// information.
const bool EnregistreesMarges = [] {
  EnregistrerMarges<TIQRMargePoste>();
  EnregistrerMarges<TIQRMargeDetail>();
  return true;
}();

}  // namespace

TAnalyseMarges& AnalyseMargesEditions() {
  static TAnalyseMarges instance;
  return instance;
}

TFormEditionMargePoste& FormEditionMargePoste() {
  // Building the form first builds the analysis, which is therefore destroyed after the form that
  // refers to it.
  static TFormEditionMargePoste instance(AnalyseMargesEditions());
  return instance;
}

TFormEditionMargeDetail& FormEditionMargeDetail() {
  static TFormEditionMargeDetail instance(AnalyseMargesEditions());
  return instance;
}

TIQRMarges::TIQRMarges(std::string Lib, bool IntegrerListe, bool Detail)
    : TIQRBalance(std::move(Lib), IntegrerListe), FDetail(Detail) {}

void TIQRMarges::Preparer() {
  (void)EnregistreesMarges;
  OublierPages();
  TAnalyseMarges& analyse = AnalyseMargesEditions();
  std::string debut, fin;
  TAnalyseMarges::BornesPostes(debut, fin);
  analyse.CreerFichierBalance();
  // The work table must be built before LancerEdition, whose form was constructed on this same
  // analysis; its result becomes DonneesPresentes.
  if (FDetail) {
    analyse.PreparerEditionDetail(debut, fin);
    FDonnees = FormEditionMargeDetail().LancerEdition();
  } else {
    analyse.PreparerEditionPostes(debut, fin);
    FDonnees = FormEditionMargePoste().LancerEdition();
  }
}

// The report belongs to the process-wide form, so two editions of the same kind share it.
TQuickRep& TIQRMarges::QuickRep() const {
  return FDetail ? FormEditionMargeDetail().QuickRepMargeDetail() : FormEditionMargePoste().QuickRepMargePoste();
}

}  // namespace kel
