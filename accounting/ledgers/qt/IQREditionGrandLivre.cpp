// The general ledger as a registered edition (see IQREditionGrandLivre.h).
#include "accounting/ledgers/qt/IQREditionGrandLivre.h"

#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

// Runs the general ledger through one form shared by the whole process, reached through
// FormEditionGrandLivre. Preparer fills that form from the parameter text, and Executer copies its
// report's pages into the edition's own FPages. Title and orientation are read from the shared
// form at the time of the call, so they follow its latest preparation.
TFormEditionGrandLivre* gFormEditionGrandLivre = nullptr;

// Created by name: the preview's entry "*TIQREditionGrandLivre|<account>".
const bool Enregistree = [] {
  // Runs during static initialisation, so the name is registered without a start-up call.
  EnregistrerClasseIntegrationQR(TIQREditionGrandLivre::NomClasse, [] { return std::make_unique<TIQREditionGrandLivre>(); });
  return true;
}();

}  // namespace

TFormEditionGrandLivre& FormEditionGrandLivre() {
  CreerFiches().CreerFiche(gFormEditionGrandLivre);
  return *gFormEditionGrandLivre;
}

TIQREditionGrandLivre::TIQREditionGrandLivre(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}

void TIQREditionGrandLivre::Preparer() {
  (void)Enregistree;
  // Drops the pages of an earlier run, so the page count is 0 until Executer has run.
  FPages.clear();
  FormEditionGrandLivre().Edition.Preparer(Param());
}

// Should follow its own Preparer directly: the form is shared, and another preparation in between
// would be the one recorded.
void TIQREditionGrandLivre::Executer() { FPages = PagesQuickRep(QuickRep()); }

std::shared_ptr<const IPageEnregistree> TIQREditionGrandLivre::PageEdition(int Numero) const {
  // Pages count from 1: page 1 is index 0. Page 0 or one past the end makes at() throw
  // std::out_of_range.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

TOrientationImpression TIQREditionGrandLivre::OrientationEdition() const {
  return FormEditionGrandLivre().Edition.QuickRepGrandLivre().Page.Orientation == TQROrientation::poLandscape ? poLandscape
                                                                                                              : poPortrait;
}

std::string TIQREditionGrandLivre::TitreEdition() const { return FormEditionGrandLivre().Edition.QuickRepGrandLivre().ReportTitle; }

TQuickRep& TIQREditionGrandLivre::QuickRep() { return FormEditionGrandLivre().Edition.QuickRepGrandLivre(); }

}  // namespace kel
