// The due-date schedule's form and registered editions (see IQREcheancier.h).
#include "accounting/ledgers/qt/IQREcheancier.h"

#include "accounting/ledgers/qt/BoutonExportCSV.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Prints customers' or suppliers' due-date schedules, by line or by ageing columns. One edition
// class covers the four cases with two flags set at construction, and the derived classes do no
// more than choose them. Preparer creates the form that matches FColonnes and passes FClients to
// its schedule. Rapport then finds the report through whichever form pointer is set, and the
// inherited Executer records its pages if FLignes is true.
TFormEditionEcheancier::TFormEditionEcheancier(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionEcheancier");
  setWindowTitle("Edition de l'échéancier");
  FctCode = TEditionEcheancier::FctCode;
  GestionMilliard = true;
  DefinirQuickRep(Edition.QuickRep());
  ledgers::AjouterExportCSV(*this);
}

TFormEditionEcheancier::~TFormEditionEcheancier() = default;

// Uses the same FctCode as the schedule by line, so both layouts go under one function code.
TFormEditionEcheancierCol::TFormEditionEcheancierCol(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionEcheancierCol");
  setWindowTitle("Edition de l'échéancier");
  FctCode = TEditionEcheancier::FctCode;
  GestionMilliard = true;
  DefinirQuickRep(Edition.QuickRep());
  ledgers::AjouterExportCSV(*this);
}

TFormEditionEcheancierCol::~TFormEditionEcheancierCol() = default;

void EnregistrerEditionsEcheancier() {
  EnregistrerClasseIntegrationQR(TIQREditionEcheancierClient::NomClasse, [] { return std::make_unique<TIQREditionEcheancierClient>(); });
  EnregistrerClasseIntegrationQR(TIQREditionEcheancierFournisseur::NomClasse,
                                 [] { return std::make_unique<TIQREditionEcheancierFournisseur>(); });
  EnregistrerClasseIntegrationQR(TIQREditionEcheancierColClient::NomClasse, [] { return std::make_unique<TIQREditionEcheancierColClient>(); });
  EnregistrerClasseIntegrationQR(TIQREditionEcheancierColFournisseur::NomClasse,
                                 [] { return std::make_unique<TIQREditionEcheancierColFournisseur>(); });
}

// The default flags, true and false, give the customers' schedule by line; the suppliers' by
// columns is false, true.
TIQREditionEcheancierClient::TIQREditionEcheancierClient(std::string Lib, bool IntegrerListe, bool Clients, bool Colonnes)
    : TIQREditionPreparee(std::move(Lib), IntegrerListe), FClients(Clients), FColonnes(Colonnes) {}

// The derived classes don't override this, so the flags must lead back to the name each was
// registered under: FClients false with FColonnes true gives
// "TIQREditionEcheancierColFournisseur".
std::string TIQREditionEcheancierClient::ClassName() const {
  if (FColonnes) return FClients ? TIQREditionEcheancierColClient::NomClasse : TIQREditionEcheancierColFournisseur::NomClasse;
  return FClients ? NomClasse : TIQREditionEcheancierFournisseur::NomClasse;
}

// The form variable is this class's own: the registry frees the form before it goes.
TIQREditionEcheancierClient::~TIQREditionEcheancierClient() { FFiches.DetruireFiches(); }

void TIQREditionEcheancierClient::Preparer() {
  if (FColonnes) {
    FFiches.CreerFiche(FFicheCol);
    FLignes = FFicheCol->Edition.Preparer(FClients);
    // Leaves before the form by line is created, so one edition never holds both forms.
    return;
  }
  FFiches.CreerFiche(FFiche);
  FLignes = FFiche->Edition.Preparer(FClients);
}

TQuickRep* TIQREditionEcheancierClient::Rapport() const {
  // Tests the pointers rather than FColonnes, so an edition that isn't prepared, with both at
  // nullptr, gives nullptr instead of dereferencing a form.
  if (FFicheCol != nullptr) return &FFicheCol->Edition.QuickRep();
  return FFiche != nullptr ? &FFiche->Edition.QuickRep() : nullptr;
}

void TIQREditionEcheancierClient::Oublier() {
  // Both pointers are reset after the forms are destroyed, since Rapport relies on them to tell
  // whether a report exists.
  FFiches.DetruireFiches();
  FFiche = nullptr, FFicheCol = nullptr;
}

}  // namespace kel
