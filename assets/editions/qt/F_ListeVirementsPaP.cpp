// The transfers list's form and report classes (see F_ListeVirementsPaP.h).
#include "assets/editions/qt/F_ListeVirementsPaP.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/ChoixRuptureImmo.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Lets the transfers list be printed as a registered report. Each registered name builds a report
// object holding its break number; its preparation creates the form on first need, resets the
// options, titles the report and filters the list's table, and its report accessor hands out the
// report of that same form. Preparation has to come before printing, because the accessor alone
// creates a form without filtering any rows into it.
TFormListeVirementsPaP::TFormListeVirementsPaP(QWidget* Parent)
    : TFicheBDDEdition(Parent), FListe(std::make_unique<TListeVirementsPaP>(Options)) {
  setObjectName("FormListeVirementsPaP");
  setWindowTitle(QString::fromUtf8("Edition de l'état des virements de postes à postes"));
  EnteteAuto = false;
  GestionMilliard = true;
  FctCode.clear();
  DefinirQuickRep(FListe->QuickRep());
}

TFormListeVirementsPaP::~TFormListeVirementsPaP() = default;

TIQRListeVirementsPaP::~TIQRListeVirementsPaP() = default;

void TIQRListeVirementsPaP::Preparer() {
  static constexpr const char* Titres[] = {
      "Virements de postes à postes par plan comptable (du %s au %s)", "Virements de postes à postes par numéro immo. (du %s au %s)",
      "Virements de postes à postes par code de regroupement (du %s au %s)", "Virements de postes à postes par code section (du %s au %s)"};
  FPages.clear();
  if (!FForm) FForm = std::make_unique<TFormListeVirementsPaP>();
  TOptionsVirementsPaP& o = FForm->Options;
  // The form is kept from one preparation to the next, so the options restart from their defaults
  // before the break and title are set.
  o = TOptionsVirementsPaP{};
  o.Rupture = FRupture;
  // The hidden window's date fields are blank and "every date" unticked.
  o.ToutesDates = false;
  o.Titre = TitreListeImmos(TTypeEdition::TeVirementsPaP, FRupture);
  FSelection = TSelectionListeImmos{};
  FSelection.DateDeb = EncodeDate(1900, 1, 1);
  FSelection.DateFin = DateRevision();
  // FRupture indexes the four titles without a check, so it must stay within 0 to 3; 2 gives the
  // grouping title.
  FForm->Rapport().ReportTitle =
      Format(Titres[FRupture], KELFormater::Date(DebutExercice()), KELFormater::Date(FinExercice()));
  FForm->RafraichirKbm();
  if (DataModuleBDDImmo().NBImmo() > 0) FForm->Liste().Filtrer(FSelection);
}

void TIQRListeVirementsPaP::Liberer() {
  TIQREditionImmo::Liberer();
  FForm.reset();
}

TQuickRep& TIQRListeVirementsPaP::QuickRep() {
  if (!FForm) FForm = std::make_unique<TFormListeVirementsPaP>();
  return FForm->Rapport();
}

void EnregistrerListesVirementsPaP() {
  const char* noms[] = {"TIQRListeVirementsPAPNPCI", "TIQRListeVirementsPAPIMNUM", "TIQRListeVirementsPAPCodeReg",
                        "TIQRListeVirementsPAPCodeSec"};
  for (int r = 0; r < 4; ++r) {
    const std::string nom = noms[r];
    // Name and break are captured by value, since the factory is called after the loop's variables
    // are gone.
    EnregistrerClasseIntegrationQR(nom, [nom, r] { return std::make_unique<TIQRListeVirementsPaP>(nom, r); });
  }
}

}  // namespace kel
