// The balance by grouping code's forms and registered editions (see IQRBalanceRegroupement.h).
#include "accounting/ledgers/qt/IQRBalanceRegroupement.h"

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

TFormEditionBalanceRegroupement::TFormEditionBalanceRegroupement(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBalanceRegroupement");
  setWindowTitle("Edition de la balance par code regroupement");
  FctCode = TEditionBalanceRegroupement::FctCode;
  DefinirQuickRep(Edition.QuickRep());
  BoutonsPrev.HintBouton[0] = "Export au format CSV";
  BoutonsPrev.SurClickBouton[0] = [this] { Edition.ExporterCSV(); };
  GestionBoutonPrev = &BoutonsPrev;
}

TFormEditionBalanceRegroupement::~TFormEditionBalanceRegroupement() = default;

TFormEditionBalanceRegroupementRecap::TFormEditionBalanceRegroupementRecap(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionBalanceRegroupementRecap");
  setWindowTitle("Récapitulation de la balance par code regroupement");
  FctCode = TEditionBalanceRegroupement::FctCode;
}

void EnregistrerEditionsBalanceRegroupement() {
  EnregistrerClasseIntegrationQR(TIQREditionBalanceRegroup::NomClasse, [] { return std::make_unique<TIQREditionBalanceRegroup>(); });
  EnregistrerClasseIntegrationQR(TIQREditionBalanceRegroupRecap::NomClasse,
                                 [] { return std::make_unique<TIQREditionBalanceRegroupRecap>(); });
}

TIQREditionBalanceRegroup::TIQREditionBalanceRegroup(std::string Lib, bool IntegrerListe, bool Recap)
    : TIntegrationQR(std::move(Lib), IntegrerListe), FRecap(Recap) {}

// The form variables are this class's own: the registry frees the forms before they go.
TIQREditionBalanceRegroup::~TIQREditionBalanceRegroup() { FFiches.DetruireFiches(); }

void TIQREditionBalanceRegroup::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiches.CreerFiche(FFicheRecap);
  FFicheRecap->Balance = &FFiche->Edition;
  FLignes = FFiche->Edition.ChargementTIQR();
  if (FRecap) FFicheRecap->DefinirQuickRep(FFiche->Edition.RecapBalance().QuickRep());
}

TQuickRep& TIQREditionBalanceRegroup::QuickRep() const {
  if (FFiche == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return FRecap ? FFiche->Edition.RecapBalance().QuickRep() : FFiche->Edition.QuickRep();
}

void TIQREditionBalanceRegroup::Executer() {
  FPages.clear();
  // An empty balance gives no page: the print engine then says there is nothing to print.
  if (FFiche == nullptr || !FLignes) return;
  FPages = PagesQuickRep(QuickRep());
}

void TIQREditionBalanceRegroup::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiches.DetruireFiches();
  FFiche = nullptr, FFicheRecap = nullptr;
}

std::shared_ptr<const IPageEnregistree> TIQREditionBalanceRegroup::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::string TIQREditionBalanceRegroup::TitreEdition() const { return QuickRep().ReportTitle; }

}  // namespace kel
