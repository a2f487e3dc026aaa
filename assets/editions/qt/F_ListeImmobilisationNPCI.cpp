// The asset list by chart number's form (see F_ListeImmobilisationNPCI.h).
#include "assets/editions/qt/F_ListeImmobilisationNPCI.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/ChoixRuptureImmo.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Builds the asset list form that suits a family and prints it through registered report classes,
// without a choice window. Registration ties each class name to a family and to an asset or
// acquisition list. Preparer then creates the form, fills its Options, applies them, sets the
// title and filters the list, in that order, because the later steps depend on the options. The
// number and entry date families share a form name and a form class and differ only by the family
// passed on.
const char* NomFormListeImmos(TFamilleListeImmos F) {
  switch (F) {
    case TFamilleListeImmos::flCompte: return "FormListeImmobilisationNPCI";
    case TFamilleListeImmos::flNumero:
    case TFamilleListeImmos::flDateEntree: return "FormListeImmobilisationIM_NUM";
    case TFamilleListeImmos::flStructure: return "FormListeImmobilisationIM_STRUCT";
    case TFamilleListeImmos::flRegroupement: return "FormListeImmobilisation_Code_Reg";
    case TFamilleListeImmos::flSection: return "FormListeImmobilisation_Code_Sec";
  }
  return "";
}

}  // namespace

TFormListeImmobilisations::TFormListeImmobilisations(TFamilleListeImmos Famille, QWidget* Parent)
    : TFicheBDDEdition(Parent), FListe(std::make_unique<TListeImmobilisations>(Options, Famille)) {
  setObjectName(NomFormListeImmos(Famille));
  setWindowTitle(QString::fromStdString(FListe->QuickRep().ReportTitle));
  EnteteAuto = false;
  // Amounts too wide for their label shrink.
  GestionMilliard = true;
  // Sets the function code from the options as they stand at creation; Preparer calls it again
  // once it has filled them.
  AppliquerOptions();
  DefinirQuickRep(FListe->QuickRep());
}

TFormListeImmobilisations::~TFormListeImmobilisations() = default;

std::unique_ptr<TFormListeImmobilisations> CreerFormListeImmos(TFamilleListeImmos Famille) {
  switch (Famille) {
    case TFamilleListeImmos::flCompte: return std::make_unique<TFormListeImmobilisationNPCI>();
    case TFamilleListeImmos::flStructure: return std::make_unique<TFormListeImmobilisationIM_STRUCT>();
    case TFamilleListeImmos::flRegroupement: return std::make_unique<TFormListeImmobilisation_Code_Reg>();
    case TFamilleListeImmos::flSection: return std::make_unique<TFormListeImmobilisation_Code_Sec>();
    // Reached by the number and entry date families. Their common class must be told which one it
    // serves, while the other classes take no family.
    default: return std::make_unique<TFormListeImmobilisationIM_NUM>(Famille);
  }
}

// An acquisition list carries no function code. The code is stored, not worked out on demand, so
// this must be called again whenever Acquisitions changes.
void TFormListeImmobilisations::AppliquerOptions() { FctCode = Options.Acquisitions ? std::string() : std::string("ILIM"); }

TIQRListeImmos::~TIQRListeImmos() = default;

namespace {

// The break of the choice window a family prints.
int RuptureListeImmos(TFamilleListeImmos F) {
  // These numbers go to TitreListeImmos as the break, so they must agree with its numbering: the
  // section family gives 4 and the entry date family 5. A new family needs its own case, or it
  // would take the 0 of the chart number.
  switch (F) {
    case TFamilleListeImmos::flCompte: return 0;
    case TFamilleListeImmos::flNumero: return 1;
    case TFamilleListeImmos::flStructure: return 2;
    case TFamilleListeImmos::flRegroupement: return 3;
    case TFamilleListeImmos::flSection: return 4;
    case TFamilleListeImmos::flDateEntree: return 5;
  }
  return 0;
}

// The report title of the asset classes; "%s" the exercise's start and the revision date.
const char* TitreClasseListeImmos(TFamilleListeImmos F) {
  // Used for the asset lists only; for acquisitions, Preparer leaves TitreRapport at its default.
  switch (F) {
    case TFamilleListeImmos::flCompte: return "Liste des immobilisations par plan compta";
    case TFamilleListeImmos::flNumero: return "Liste des immobilisations par numéro immo. (du %s au %s)";
    case TFamilleListeImmos::flDateEntree: return "Liste des immobilisations par date d'entrée (du %s au %s)";
    case TFamilleListeImmos::flStructure: return "Liste des immobilisations par structure (du %s au %s)";
    case TFamilleListeImmos::flRegroupement: return "Liste des immobilisations par code de regroupement (du %s au %s)";
    case TFamilleListeImmos::flSection: return "Liste des immobilisations par code section (du %s au %s)";
  }
  return "";
}

}  // namespace

void TIQRListeImmos::Preparer() {
  FPages.clear();
  if (!FForm) FForm = CreerFormListeImmos(FFamille);
  TOptionsListeImmos& o = FForm->Options;
  // The reference points at the form's own Options, so this resets them in place. Since the form
  // is kept between runs, a title from the previous run would otherwise remain.
  o = TOptionsListeImmos{};
  o.Acquisitions = FAcquisitions;
  FSelection = TSelectionListeImmos{};
  const int rupture = RuptureListeImmos(FFamille);
  if (o.Acquisitions) {
    FSelection.DateDeb = DebutExercice();
    // Acquisitions run from the start of the exercise to the revision date or, when there is none,
    // to the end of the exercise.
    FSelection.DateFin = DateRevision() > 0 ? DateRevision() : FinExercice();
    o.Titre = TitreListeImmos(TTypeEdition::teAcquisitions, rupture);
  } else {
    // The early date acts as an open lower bound, so that assets entered long before the exercise
    // are listed too.
    FSelection.DateDeb = EncodeDate(1900, 1, 1);
    FSelection.DateFin = DateRevision();
    o.Titre = TitreListeImmos(TTypeEdition::teImmobilisations, rupture);
    // The title shows the start of the exercise, although the filter itself begins in 1900.
    o.TitreRapport = Format(TitreClasseListeImmos(FFamille), KELFormater::Date(DebutExercice()), KELFormater::Date(DateRevision()));
  }
  o.DateDebut = KELFormater::Date(FSelection.DateDeb), o.DateFin = KELFormater::Date(FSelection.DateFin);
  // Needs Acquisitions already set, since the function code follows from it.
  FForm->AppliquerOptions();
  // The title is read from the list only after the options are complete.
  FForm->Rapport().ReportTitle = FForm->Liste().TitreRapport();
  // An empty register loads an empty list, which prints nothing.
  FForm->RafraichirKbm();
  if (DataModuleBDDImmo().NBImmo() > 0) FForm->Liste().Filtrer(FSelection);
}

void TIQRListeImmos::Liberer() {
  // The base class goes first, while the form's report is still alive; the next Preparer or
  // QuickRep creates a new form.
  TIQREditionImmo::Liberer();
  FForm.reset();
}

TQuickRep& TIQRListeImmos::QuickRep() {
  // Lets the report be asked for before Preparer; it then belongs to a new form whose list has not
  // been filtered.
  if (!FForm) FForm = CreerFormListeImmos(FFamille);
  return FForm->Rapport();
}

void EnregistrerListesImmosNPCI() {
  const struct {
    const char* Suffixe;
    TFamilleListeImmos Famille;
  } classes[] = {{"NPCI", TFamilleListeImmos::flCompte},        {"IMNUM", TFamilleListeImmos::flNumero},
                 {"DateEntree", TFamilleListeImmos::flDateEntree}, {"IMSTRUCT", TFamilleListeImmos::flStructure},
                 {"REG", TFamilleListeImmos::flRegroupement},    {"SEC", TFamilleListeImmos::flSection}};
  // Six families times two kinds give twelve names: "SEC" yields TIQRListeImmosSEC, then
  // TIQRListeAcquisitionsSEC.
  for (const auto& c : classes)
    for (const bool acquisitions : {false, true}) {
      const std::string nom = std::string(acquisitions ? "TIQRListeAcquisitions" : "TIQRListeImmos") + c.Suffixe;
      const TFamilleListeImmos f = c.Famille;
      // The factory is kept after this function returns, so it captures copies and not a reference
      // into the local table. Each call builds a new edition.
      EnregistrerClasseIntegrationQR(nom, [nom, f, acquisitions] { return std::make_unique<TIQRListeImmos>(nom, f, acquisitions); });
    }
}

}  // namespace kel
