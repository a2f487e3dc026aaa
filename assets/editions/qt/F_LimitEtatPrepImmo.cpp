// The gross values reconciliation's window, form and report class (see F_LimitEtatPrepImmo.h).
#include "assets/editions/qt/F_LimitEtatPrepImmo.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

using namespace editionsqt;

namespace {
// Prepares the gross values reconciliation either from a shared choice window or from a registered
// report class. Each of the two owns its own statement form, created on first need, so the options
// and rows of one do not disturb the other. Both follow the same order: write the form's Options,
// call RafraichirKbm, filter with a selection, then hand out the report.
TFormLimitEtatPrepImmo* gFormLimitEtatPrepImmo = nullptr;
}  // namespace

// Options is declared before FEtat, so it exists when the statement is built on it. Later choices
// are written into this same object and not passed again, so it must be changed in place.
TFormEtatImmobilisation::TFormEtatImmobilisation(QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatRappComptaImmo>(Options)) {
  setObjectName("FormEtatImmobilisation");
  setWindowTitle("Etat des immobilisations");
  PreparerFormeEdition(*this, "IRCI", FEtat->QuickRep());
}

TFormEtatImmobilisation::~TFormEtatImmobilisation() = default;

TFormLimitEtatPrepImmo& FormLimitEtatPrepImmo() {
  CreerFiches().CreerFiche(gFormLimitEtatPrepImmo);
  return *gFormLimitEtatPrepImmo;
}

void AfficherRappComptaImmo() { FormLimitEtatPrepImmo().Afficher(); }

TFormLimitEtatPrepImmo::TFormLimitEtatPrepImmo(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormLimitEtatPrepImmo");
  setWindowTitle(QString::fromUtf8("Edition de l'état préparatoire des immobilisations"));
  Previsualiser = [](TFicheBDDEdition& Etat) { Etat.PrevisualiserModal(); };
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlagesPoint, true, "SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS");
  RadioGroupTypeEdition = new TGroupeRadioImmo(this, "RadioGroupTypeEdition", "Type d'édition", {"Détaillée", "Centralisée"}, 0);
  CheckBoxFinancieres = Case(this, "CheckBoxFinancieres", "Immobilisations financières", true);
  CheckBoxEnCours = Case(this, "CheckBoxEnCours", "Immobilisations en cours", true);
  QHBoxLayout* boutons = ConstruireBoutons(BitBtnApercu, BitBtnFermer, BoutonImprimer);
  auto* options = new QHBoxLayout;
  options->addWidget(RadioGroupTypeEdition), options->addWidget(CheckBoxFinancieres), options->addWidget(CheckBoxEnCours);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addLayout(options), principal->addLayout(boutons);

  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ConnecterBoutons(BitBtnApercu, BoutonImprimer, [this](TDestinationImpression Mode) {
    NommerDocument();
    return LancerEdition(Mode);
  }, [this] { return &Etat().Rapport(); });
  // This looks at the whole register, not at the chosen ranges; a selection without rows is dealt
  // with by LancerEdition.
  BoutonImprimer->AvantImpression = [](TBoutonImprimer&, bool& Imprimer) { Imprimer = DataModuleBDDImmo().NBImmo() > 0; };
  ApresCreation();
}

TFormLimitEtatPrepImmo::~TFormLimitEtatPrepImmo() = default;

// The form is created without a parent, so FEtat is its only owner and the reference stays valid
// as long as the window lives.
TFormEtatImmobilisation& TFormLimitEtatPrepImmo::Etat() {
  if (!FEtat) FEtat = std::make_unique<TFormEtatImmobilisation>();
  return *FEtat;
}

void TFormLimitEtatPrepImmo::Preparer() {
  InitialiserPlages();
  BitBtnApercu->setFocus();
}

void TFormLimitEtatPrepImmo::Afficher() {
  Preparer();
  exec();
}

bool TFormLimitEtatPrepImmo::LancerEdition(TDestinationImpression Mode) {
  const bool messages = Mode != diNeant;
  TFormEtatImmobilisation& etat = Etat();
  // An empty register is refused before any option is written. Refuser receives messages, so a
  // silent call gets the refusal without the text.
  if (DataModuleBDDImmo().NBImmo() == 0)
    return Refuser(messages, "Aucune immobilisation n'est enregistrée !\rImpossible d'éditer");
  if (!messages) {
    InitialiserPlages();
    CheckBoxFinancieres->setChecked(true);
    RadioGroupTypeEdition->SetItemIndex(0);
  }
  TOptionsRappComptaImmo& o = etat.Options;
  o.Centralise = RadioGroupTypeEdition->ItemIndex() == 1;
  o.Financieres = CheckBoxFinancieres->isChecked();
  o.EnCours = CheckBoxEnCours->isChecked();
  // The lambda filters on the window's ranges and gives back the number of rows left. When the
  // preparation fails, the launch stops here and no preview opens.
  if (!PreparerLignesEdition(messages, [&] {
        etat.Etat().RafraichirKbm();
        etat.Etat().Filtrer(Selection());
        return etat.Etat().Table().RecordCount();
      }))
    return false;
  if (Mode == diPrevu) Previsualiser(etat);
  return true;
}

void TFormLimitEtatPrepImmo::NommerDocument() {
  TFormEtatImmobilisation& etat = Etat();
  TQuickRep& r = etat.Rapport();
  // The two null arguments stand where the disposals dialog passes its date fields, as this window
  // has none. The title given is a fixed text, so a name set for an earlier print does not carry
  // over.
  r.ReportTitle = NomDocumentEdition(etat.MasqueDocument(), KELFormater::Date(DatePassageRevision()), nullptr, nullptr,
                                     "IRCI", "Rapprochement Comptabilité/Immobilisations");
}

TIQRRappComptaImmo::~TIQRRappComptaImmo() = default;

void TIQRRappComptaImmo::Preparer() {
  FPages.clear();
  if (!FForm) FForm = std::make_unique<TFormEtatImmobilisation>();
  // Options and selection start afresh at each preparation, so neither the window's choices nor an
  // earlier run affects the registered print.
  FForm->Options = TOptionsRappComptaImmo{};
  FSelection = TSelectionListeImmos{};
  FForm->Etat().RafraichirKbm();
  // An empty register prepares an empty statement, which prints nothing.
  if (DataModuleBDDImmo().NBImmo() > 0) FForm->Etat().Filtrer(FSelection);
}

void TIQRRappComptaImmo::Liberer() {
  // The base class releases its part while the report still exists; the form goes afterwards, and
  // any reference obtained from QuickRep ends with it.
  TIQREditionImmo::Liberer();
  FForm.reset();
}

TQuickRep& TIQRRappComptaImmo::QuickRep() {
  // Covers a call made before Preparer or after Liberer: the caller gets a valid report, though
  // nothing has been filtered into it.
  if (!FForm) FForm = std::make_unique<TFormEtatImmobilisation>();
  return FForm->Rapport();
}

}  // namespace kel
