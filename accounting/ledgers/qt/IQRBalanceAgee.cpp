// The aged balance's form and registered edition (see IQRBalanceAgee.h).
#include "accounting/ledgers/qt/IQRBalanceAgee.h"

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

TFormBalanceAgee::TFormBalanceAgee(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormBalanceAgee");
  setWindowTitle("Edition de la balance âgée");
  FctCode = TEditionBalanceAgee::FctCode;
  DefinirQuickRep(Edition.QuickRep());
  BoutonsPrev.HintBouton[0] = "Export au format CSV";
  BoutonsPrev.SurClickBouton[0] = [this] { Edition.ExporterCSV(); };
  GestionBoutonPrev = &BoutonsPrev;
}

TFormBalanceAgee::~TFormBalanceAgee() = default;

void EnregistrerEditionBalanceAgee() {
  EnregistrerClasseIntegrationQR(TIQREditionBalanceAgee::NomClasse, [] { return std::make_unique<TIQREditionBalanceAgee>(); });
}

TIQREditionBalanceAgee::TIQREditionBalanceAgee(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}

// The form variable is this class's own: the registry frees the form before it goes.
TIQREditionBalanceAgee::~TIQREditionBalanceAgee() { FFiches.DetruireFiches(); }

void TIQREditionBalanceAgee::Preparer() {
  FFiches.CreerFiche(FFiche);
  FLignes = FFiche->Edition.Preparer();
}

TQuickRep& TIQREditionBalanceAgee::QuickRep() const {
  if (FFiche == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FFiche->Edition.QuickRep();
}

void TIQREditionBalanceAgee::Executer() {
  FPages.clear();
  // An empty balance gives no page: the print engine then says there is nothing to print.
  if (FFiche == nullptr || !FLignes) return;
  FPages = PagesQuickRep(QuickRep());
}

void TIQREditionBalanceAgee::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiches.DetruireFiches();
  FFiche = nullptr;
}

std::shared_ptr<const IPageEnregistree> TIQREditionBalanceAgee::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::string TIQREditionBalanceAgee::TitreEdition() const { return QuickRep().ReportTitle; }

}  // namespace kel
