// The comparative balance's form and registered edition (see IQRBalanceComparative.h).
#include "accounting/ledgers/qt/IQRBalanceComparative.h"

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

TFormEditionBalanceComparative::TFormEditionBalanceComparative(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBalanceComparative");
  setWindowTitle("Edition de la balance comparative");
  FctCode = TEditionBalanceComparative::FctCode;
  GestionMilliard = true;
  DefinirQuickRep(Edition.QuickRep());
  BoutonsPrev.HintBouton[0] = "Export au format CSV";
  BoutonsPrev.SurClickBouton[0] = [this] { Edition.ExporterCSV(); };
  GestionBoutonPrev = &BoutonsPrev;
}

TFormEditionBalanceComparative::~TFormEditionBalanceComparative() = default;

void EnregistrerEditionBalanceComparative() {
  EnregistrerClasseIntegrationQR(TIQREditionBalanceComparative::NomClasse, [] { return std::make_unique<TIQREditionBalanceComparative>(); });
}

TIQREditionBalanceComparative::TIQREditionBalanceComparative(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}

// The form variable is this class's own: the registry frees the form before it goes.
TIQREditionBalanceComparative::~TIQREditionBalanceComparative() { FFiches.DetruireFiches(); }

void TIQREditionBalanceComparative::Preparer() {
  FFiches.CreerFiche(FFiche);
  // The editions list prints without asking: an empty balance gives no page, not a message.
  FFiche->Edition.AfficherMessage = false;
  FLignes = FFiche->Edition.ChargementTIQR();
}

TQuickRep& TIQREditionBalanceComparative::QuickRep() const {
  if (FFiche == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FFiche->Edition.QuickRep();
}

void TIQREditionBalanceComparative::Executer() {
  FPages.clear();
  if (FFiche == nullptr || !FLignes) return;
  FPages = PagesQuickRep(QuickRep());
}

void TIQREditionBalanceComparative::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiches.DetruireFiches();
  FFiche = nullptr;
}

std::string TIQREditionBalanceComparative::TitreEdition() const { return QuickRep().ReportTitle; }

}  // namespace kel
