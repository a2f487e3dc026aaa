// The asset tables' selection window, forms and report classes (see F_TypeEdition2035.h).
#include "assets/editions/qt/F_TypeEdition2035.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

using namespace editionsqt;

namespace {
// The window collects a selection of assets, checks that an edition is possible, filters the
// chosen statement's table and then previews it or leaves its report to the print button. Both
// buttons name the document first, then run the checks, the filter and the options, all on the
// form that the radio group designates. The menu shares one window through the pointer below,
// while each report class owns a private window and fills its table with a fixed selection. The
// statement forms belong to their window and last as long as it does.
TFormTypeEdition2035* gFormTypeEdition2035 = nullptr;

// Reads the closing flag from the first record of the parameter table, opening the table if need
// be and moving its cursor. An empty table counts as not closed.
bool ClotureImmoFaite() {
  TKELTable& p = *DataModuleBDDImmo().TablePARAMS();
  if (!p.Active()) p.Open();
  p.First();
  return !p.Eof() && p.FieldByName("PA_CLOTURE").AsBoolean();
}
}  // namespace

// FEtat is built in the initialiser list because the title and PreparerFormeEdition both need its
// report.
TFormEtatImmobilisation2035::TFormEtatImmobilisation2035(bool Fiscal, QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtat2035>(Fiscal)) {
  setObjectName(Fiscal ? "FormEtatImmobilisation2035Fis" : "FormEtatImmobilisation2035");
  setWindowTitle(Q(FEtat->QuickRep().ReportTitle));
  PreparerFormeEdition(*this, "IEBN", FEtat->QuickRep());
}

TFormEtatImmobilisation2035::~TFormEtatImmobilisation2035() = default;

// The registry is handed the pointer itself and has to leave it set, as it is dereferenced
// straight after.
TFormTypeEdition2035& FormTypeEdition2035() {
  CreerFiches().CreerFiche(gFormTypeEdition2035);
  return *gFormTypeEdition2035;
}

void AfficherEdition2035() { FormTypeEdition2035().AfficherFeuille(); }

// The widget pointers have no initial value in the class, so each must be assigned here before the
// layouts and connections use it. ApresCreation comes last, once everything exists.
TFormTypeEdition2035::TFormTypeEdition2035(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormTypeEdition2035");
  setWindowTitle("Immobilisations et amortissements");
  Previsualiser = [](TFicheBDDEdition& Etat) { Etat.PrevisualiserModal(); };
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlagesPoint, true, "SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS");
  RadioGroupChoixTypeEdition2035 = new TGroupeRadioImmo(this, "RadioGroupChoixTypeEdition2035", "", {"Fiscal", "Economique"}, 0);
  CheckBoxDate = Case(this, "CheckBoxDate", "Toutes les dates d'acquisition", true);
  MaskEditDateDebut = EditDate(this, "MaskEditDateDebut");
  MaskEditDateFin = EditDate(this, "MaskEditDateFin");
  CheckBoxFichierEDITDFC = Case(this, "CheckBoxFichierEDITDFC", "Génération du fichier pour la télétransmission", false);
  LabelMillesime = new QLabel(QString::fromUtf8("Millésime"), this);
  EditMillesime = new QLineEdit(this);
  EditMillesime->setObjectName("EditMillesime");
  EditMillesime->setMaxLength(4);
  CheckBoxTrfTot2035Suite = Case(this, "CheckBoxTrfTot2035Suite", "Transfert des totaux sur la liasse 2035-suite", false);
  QHBoxLayout* boutons = ConstruireBoutons(BitBtnApercu, BitBtnFermer, BoutonImprimer);
  auto* dates = new QHBoxLayout;
  dates->addWidget(CheckBoxDate);
  dates->addWidget(new QLabel(QString::fromUtf8("Date de début."), this)), dates->addWidget(MaskEditDateDebut);
  dates->addWidget(new QLabel(QString::fromUtf8("Date de  fin."), this)), dates->addWidget(MaskEditDateFin);
  auto* options = new QHBoxLayout;
  options->addWidget(RadioGroupChoixTypeEdition2035), options->addWidget(CheckBoxFichierEDITDFC);
  options->addWidget(LabelMillesime), options->addWidget(EditMillesime), options->addWidget(CheckBoxTrfTot2035Suite);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addLayout(dates), principal->addLayout(options), principal->addLayout(boutons);
  // Hidden, but still live: ActiverFichier sets its state and PreparerEdition2035 reads it.
  CheckBoxTrfTot2035Suite->hide();

  // clicked fires on user action only, not on setChecked, so code that changes a box must itself
  // call the matching Activer method, as Preparer does for the dates.
  connect(CheckBoxDate, &QCheckBox::clicked, this, [this] { ActiverDates(); });
  connect(CheckBoxFichierEDITDFC, &QCheckBox::clicked, this, [this] { ActiverFichier(); });
  // The transfer needs the file, so ticking it ticks the file box too. ActiverFichier then has the
  // last word: without a matching year it unticks both.
  connect(CheckBoxTrfTot2035Suite, &QCheckBox::clicked, this, [this](bool Coche) {
    if (Coche && !CheckBoxFichierEDITDFC->isChecked()) {
      CheckBoxFichierEDITDFC->setChecked(true);
      ActiverFichier();
    }
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The name is set before the launch because a preview opens inside PreparerEdition2035. The
  // report is looked up only when asked for, so it follows the radio group's current choice.
  ConnecterBoutons(BitBtnApercu, BoutonImprimer, [this](TDestinationImpression Mode) {
    ChargerCodeMasque();
    return PreparerEdition2035(Mode);
  }, [this] { return &EtatChoisi().Rapport(); });
  ApresCreation();
}

TFormTypeEdition2035::~TFormTypeEdition2035() = default;

// Created on first request without a Qt parent, which leaves the unique_ptr as sole owner.
TFormEtatImmobilisation2035& TFormTypeEdition2035::EtatEco() {
  if (!FEco) FEco = std::make_unique<TFormEtatImmobilisation2035>(false);
  return *FEco;
}

TFormEtatImmobilisation2035Fis& TFormTypeEdition2035::EtatFis() {
  if (!FFis) FFis = std::make_unique<TFormEtatImmobilisation2035Fis>();
  return *FFis;
}

// Index 1 is "Economique"; 0 gives the fiscal form, and so would -1, no choice.
TFormEtatImmobilisation2035& TFormTypeEdition2035::EtatChoisi() {
  return RadioGroupChoixTypeEdition2035->ItemIndex() == 1 ? EtatEco() : EtatFis();
}

void TFormTypeEdition2035::ActiverDates() { ActiverDatesSaisies(CheckBoxDate, MaskEditDateDebut, MaskEditDateFin); }

// Ticking looks up the year for the exercise's end. If the lookup returns 0 with annee at 2023,
// the warning quotes 2023, both boxes end unticked and the year's label and edit are hidden.
void TFormTypeEdition2035::ActiverFichier() {
  const bool coche = CheckBoxFichierEDITDFC->isChecked();
  if (coche) {
    int32_t annee = 0;
    if (MillesimeEdition2035(FinExercice(), ParametrageCommun().RepEtat, annee) == 0) {
      KelMessageDlg::Afficher(Format("Génération impossible, millésime %d non trouvé !", annee), mtWarning, mbOKSeul);
      CheckBoxFichierEDITDFC->setChecked(false);
    }
    EditMillesime->setText(QString::number(annee));
  }
  // Read again rather than taken from coche, since a failed lookup has just unticked the box.
  const bool visible = CheckBoxFichierEDITDFC->isChecked();
  LabelMillesime->setVisible(visible), EditMillesime->setVisible(visible);
  CheckBoxTrfTot2035Suite->setChecked(visible);
}

// Must run before each showing, as the shared window keeps its previous state. The fiscal or
// economic choice is not reset and so carries over.
void TFormTypeEdition2035::Preparer() {
  InitialiserPlages();
  CheckBoxDate->setChecked(true);
  ActiverDates();
  CheckBoxFichierEDITDFC->setChecked(false);
  CheckBoxTrfTot2035Suite->setChecked(false);
  LabelMillesime->hide(), EditMillesime->hide();
  BitBtnApercu->setFocus();
}

void TFormTypeEdition2035::AfficherFeuille() {
  Preparer();
  exec();
}

TSelectionListeImmos TFormTypeEdition2035::Selection() const {
  TSelectionListeImmos s;
  LirePlages(s);
  // With the box ticked, both dates keep the defaults of TSelectionListeImmos.
  if (!CheckBoxDate->isChecked()) s.DateDeb = DateSaisie(MaskEditDateDebut), s.DateFin = DateSaisie(MaskEditDateFin);
  return s;
}

// The closing is tested before the register, so a closed exercise is reported even when there are
// no assets. In silent mode the method stops after these two checks and neither creates nor
// filters a statement form.
bool TFormTypeEdition2035::PreparerEdition2035(TDestinationImpression Destination) {
  const bool messages = Destination != diNeant;
  if (ClotureImmoFaite()) return Refuser(messages, "La clôture étant effectuée, il est impossible d'éditer.");
  if (DataModuleBDDImmo().NBImmo() == 0)
    return Refuser(messages, "Aucune immobilisation n'est enregistrée !\rImpossible d'éditer");
  if (!messages) return true;
  TFormEtatImmobilisation2035& etat = EtatChoisi();
  // The lambda refilters the table and reports its row count; a false result ends the launch
  // before any option is copied or preview opened.
  if (!PreparerLignesEdition(true, [&] {
        etat.Etat().Filtrer(Selection());
        return etat.Etat().Table().RecordCount();
      }))
    return false;
  // Copied at every launch, because the form outlives it and would otherwise keep the previous
  // launch's options.
  if (etat.Etat().Fiscal()) {
    etat.Etat().TrfTot2035Suite = CheckBoxTrfTot2035Suite->isChecked();
    etat.Etat().GenererInfosEDITDFC = CheckBoxFichierEDITDFC->isChecked();
    etat.Etat().Millesime = Trim(S(EditMillesime->text()));
  }
  if (Destination == diPrevu) Previsualiser(etat);
  return true;
}

// The report's current title serves as the fallback when the mask yields no name.
void TFormTypeEdition2035::ChargerCodeMasque() {
  TFormEtatImmobilisation2035& etat = EtatChoisi();
  TQuickRep& r = etat.Rapport();
  r.ReportTitle = NomDocumentEdition(etat.MasqueDocument(), KELFormater::Date(FinExercice()), MaskEditDateDebut,
                                     MaskEditDateFin, "IEBN", r.ReportTitle);
}

TIQREdition2035::~TIQREdition2035() = default;

void TIQREdition2035::Preparer() {
  FPages.clear();
  if (!FChoix) FChoix = std::make_unique<TFormTypeEdition2035>();
  FChoix->PreparerEdition2035(diNeant);
  TFormEtatImmobilisation2035& etat = FFiscal ? static_cast<TFormEtatImmobilisation2035&>(FChoix->EtatFis()) : FChoix->EtatEco();
  // The form survives between calls, so both options are forced off before filtering.
  etat.Etat().GenererInfosEDITDFC = etat.Etat().TrfTot2035Suite = false;
  TSelectionListeImmos s;
  // Only the dates are set, from 1 January 1900 to the exercise's end; the ranges keep the
  // selection's defaults.
  s.DateDeb = EncodeDate(1900, 1, 1);
  s.DateFin = FinExercice();
  etat.Etat().Filtrer(s);
}

// The base class releases first, while the report still exists; dropping the window then destroys
// its forms and their reports.
void TIQREdition2035::Liberer() {
  TIQREditionImmo::Liberer();
  FChoix.reset();
}

// Creates the window if needed but filters nothing: the rows come from Preparer. The reference
// dies with the window in Liberer.
TQuickRep& TIQREdition2035::QuickRep() {
  if (!FChoix) FChoix = std::make_unique<TFormTypeEdition2035>();
  return FFiscal ? FChoix->EtatFis().Rapport() : FChoix->EtatEco().Rapport();
}

}  // namespace kel
