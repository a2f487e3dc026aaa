// The disposals statement's dialog and registered edition (see F_LimitEtatCessions.h).
#include "assets/editions/qt/F_LimitEtatCessions.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/DetailCessions.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

namespace {

// Turns the choices made in a dialog into a loaded disposals statement, which is then previewed,
// printed or left ready for a silent print. Two shared forms do the work: the dialog holds the
// controls, and the statement form holds the selection and the statement built on it. Initialiser
// puts dates and ranges in the controls and has to run before LancerEdition, which copies the
// controls into the selection, loads the rows and only then previews. The registered edition goes
// through the same two forms, so it and the dialog share one selection and one report.
TFormLimitEtatCessions* gFormLimitEtatCessions = nullptr;
TFormEtatDesCessions* gFormEtatDesCessions = nullptr;


}  // namespace

// The statement is built on this form's own Selection, which the class declares before FEtat and
// which is therefore constructed first and destroyed last. Swapping the two declarations would
// hand the statement a selection that does not exist yet.
TFormEtatDesCessions::TFormEtatDesCessions(QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatCessions>(Selection)) {
  setObjectName("FormEtatDesCessions");
  PreparerFormeEdition(*this, "IECE", FEtat->QuickRep());
}

TFormEtatDesCessions::~TFormEtatDesCessions() = default;

TFormLimitEtatCessions& FormLimitEtatCessions() {
  CreerFiches().CreerFiche(gFormLimitEtatCessions);
  return *gFormLimitEtatCessions;
}
TFormEtatDesCessions& FormEtatDesCessions() {
  CreerFiches().CreerFiche(gFormEtatDesCessions);
  return *gFormEtatDesCessions;
}

// An empty ImNum clears both bounds, so an asset preset by an earlier call does not linger in the
// shared dialog. With "12" both bounds become "12" and Initialiser narrows the range to that
// asset. The bounds must be set before Initialiser, which reads them.
void AfficherEtatSorties(const std::string& ImNum) {
  if (!ImNum.empty()) DataModuleBDDImmo().ToutValider();
  FormEtatDesCessions();
  TFormLimitEtatCessions& f = FormLimitEtatCessions();
  f.FImmoDeb = f.FImmoFin = ImNum;
  f.Initialiser();
  f.exec();
}

TFormLimitEtatCessions::TFormLimitEtatCessions(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormLimitEtatCessions");
  setWindowTitle(QString::fromUtf8("Edition de l'état des sorties"));
  Previsualiser = [](TFormEtatDesCessions& Etat) { Etat.PrevisualiserModal(); };
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlagesPoint, true, "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS");
  MaskEditDateDeb = EditDate(this, "MaskEditDateDeb");
  MaskEditDateFin = EditDate(this, "MaskEditDateFin");
  CheckBoxToutesDates = Case(this, "CheckBoxToutesDates", "Toutes les dates d'acquisition", true);
  g->addWidget(CheckBoxToutesDates, 4, 0);
  g->addWidget(new QLabel(QString::fromUtf8("Date de début."), this), 4, 1), g->addWidget(MaskEditDateDeb, 4, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Date de  fin."), this), 4, 4), g->addWidget(MaskEditDateFin, 4, 5);
  CheckBoxGenererEDI = Case(this, "CheckBoxGenererEDI", "Génération du fichier pour la télétransmission", false);
  EditMillesime = Edit(this, "EditMillesime", 4, false);
  EditMillesime->setVisible(false);
  CheckBoxTrfTot = Case(this, "CheckBoxTrfTot", "Transfert des totaux sur la liasse 2035-suite", false);
  CheckBoxTrfTot->setVisible(false);
  g->addWidget(CheckBoxGenererEDI, 5, 0, 1, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Millésime"), this), 5, 2), g->addWidget(EditMillesime, 5, 3);
  g->addWidget(CheckBoxTrfTot, 5, 4, 1, 2);
  auto* arrete = new QGroupBox(QString::fromUtf8("Date d'arrêté"), this);
  MaskEditDateArrete = EditDate(arrete, "MaskEditDateArrete");
  (new QHBoxLayout(arrete))->addWidget(MaskEditDateArrete);
  RadioGroupRupture = new TGroupeRadioImmo(
      this, "RadioGroupRupture", "", {"Par n° de plan comptable immo.", "Par structure", "Par section", "Par regroupement"}, 0);
  RadioGroupTypeEdition =
      new TGroupeRadioImmo(this, "RadioGroupTypeEdition", "", {"Economique seulement", "Economique et fiscal"}, 0);
  RadioGroupSousTotal = new TGroupeRadioImmo(this, "RadioGroupSousTotal", "Sous-totalisation interne",
                                             {"Aucune", "Section", "Regroupement", "N° de plan comptable immo."}, 0);
  QHBoxLayout* boutons = ConstruireBoutons(BitBtnApercu, BitBtnFermer, BoutonImprimer);
  auto* choix = new QHBoxLayout;
  choix->addWidget(arrete), choix->addWidget(RadioGroupRupture), choix->addWidget(RadioGroupTypeEdition),
      choix->addWidget(RadioGroupSousTotal);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addLayout(choix), principal->addLayout(boutons);

  // The totals transfer runs exactly when the detail file is generated.
  connect(CheckBoxGenererEDI, &QCheckBox::toggled, this, [this](bool Coche) {
    // Ticking proposes the vintage of the exercise's end again, replacing what was typed before;
    // unticking hides the field but keeps its text.
    EditMillesime->setVisible(Coche);
    if (Coche) EditMillesime->setText(Q(MillesimePropose(FinExercice())));
    CheckBoxTrfTot->setChecked(Coche);
  });
  // The two boxes tick each other without looping, because Qt emits toggled only on a change of
  // state: ticking the file box ticks this one, whose handler then finds the file box already
  // ticked.
  connect(CheckBoxTrfTot, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxGenererEDI->setChecked(true);
  });
  // Qt emits clicked for a user's action but not for setChecked, so Initialiser has to disable the
  // two date fields itself after ticking the box.
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    const bool toutes = CheckBoxToutesDates->isChecked();
    MaskEditDateDeb->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
    if (!toutes) MaskEditDateDeb->setFocus();
  });
  RadioGroupRupture->SurClic = [this] { ActiverSousTotaux(); };
  // The document is named before the launch because LancerEdition opens the preview itself, and a
  // title set afterwards would come too late for it.
  ConnecterBoutons(BitBtnApercu, BoutonImprimer, [this](TDestinationImpression Mode) {
    NommerDocument();
    return LancerEdition(Mode);
  }, [] { return &FormEtatDesCessions().Etat().QuickRep(); });
  BoutonImprimer->AvantImpression = [](TBoutonImprimer&, bool& Imprimer) {
    // Active is tested first, so the rows are counted only on an open table; a closed or empty one
    // cancels the print.
    Imprimer = FormEtatDesCessions().Etat().Table().Active() && FormEtatDesCessions().Etat().Table().RecordCount() > 0;
  };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

TFormLimitEtatCessions::~TFormLimitEtatCessions() = default;

void TFormLimitEtatCessions::Initialiser() {
  // The stop date is the revision date when there is one, otherwise the end of the exercise.
  MaskEditDateArrete->setText(Q(KELFormater::Date(DateRevision() > 0 ? DateRevision() : FinExercice())));
  MaskEditDateDeb->setText(Q(KELFormater::Date(DebutExercice())));
  MaskEditDateFin->setText(Q(KELFormater::Date(FinExercice())));
  InitialiserPlages();
  CheckBoxToutesDates->setChecked(true);
  MaskEditDateDeb->setEnabled(false), MaskEditDateFin->setEnabled(false);
  CheckBoxGenererEDI->setChecked(false), CheckBoxTrfTot->setChecked(false);
  EditMillesime->setVisible(false);
  // One bound is enough to apply the preset. It comes after InitialiserPlages so that the caller's
  // asset has the last word over the default ranges.
  if (!FImmoDeb.empty() || !FImmoFin.empty()) PoserBornesImmo(FImmoDeb, FImmoFin);
  BitBtnApercu->setFocus();
  ActiverSousTotaux();
}

// Everything is enabled again first, since the previous break may have greyed a button or the
// whole group. The sub-total is then brought back to one the break permits, and the choice equal
// to the break is greyed: a break by section leaves no Section sub-total. A break by structure
// allows none to be chosen.
void TFormLimitEtatCessions::ActiverSousTotaux() {
  RadioGroupSousTotal->setEnabled(true);
  for (int i = 0; i < 4; ++i) RadioGroupSousTotal->Bouton(i)->setEnabled(true);
  // A negative ItemIndex, meaning no button is chosen, counts as the first choice.
  const auto rupture = static_cast<TRuptureDotation>(std::max(0, RadioGroupRupture->ItemIndex()));
  RadioGroupSousTotal->SetItemIndex(
      SousTotalPermis(rupture, static_cast<TSousTotalDotation>(std::max(0, RadioGroupSousTotal->ItemIndex()))));
  switch (rupture) {
    case rdCompte: RadioGroupSousTotal->Bouton(stdCompte)->setEnabled(false); break;
    case rdStructure: RadioGroupSousTotal->setEnabled(false); break;
    case rdSection: RadioGroupSousTotal->Bouton(stdSection)->setEnabled(false); break;
    case rdRegroupement: RadioGroupSousTotal->Bouton(stdRegroupement)->setEnabled(false); break;
  }
}

// Returns true once rows are loaded, and false when the register cannot be edited or nothing
// matches. With diNeant no message is shown, so the result is the only sign of a refusal.
bool TFormLimitEtatCessions::LancerEdition(TDestinationImpression Mode) {
  const bool messages = Mode != diNeant;
  TFormEtatDesCessions& etat = FormEtatDesCessions();
  TSelectionCessions& s = etat.Selection;
  s.Rupture = static_cast<TRuptureDotation>(std::max(0, RadioGroupRupture->ItemIndex()));
  s.SousTotal = static_cast<TSousTotalDotation>(std::max(0, RadioGroupSousTotal->ItemIndex()));
  s.Fiscal = RadioGroupTypeEdition->ItemIndex() == 1;
  // A silent run stops at the end of the exercise even if Initialiser proposed an earlier revision
  // date. The field is changed before DateSaisie reads it below.
  if (Mode == diNeant) MaskEditDateArrete->setText(Q(KELFormater::Date(FinExercice())));
  if (!RegistreEditable(messages)) return false;
  s.DateArrete = DateSaisie(MaskEditDateArrete);
  s.ToutesImmos = CheckBoxToutesImmos->isChecked();
  s.ImmoDeb = Trim(S(EditImmoDeb->text())), s.ImmoFin = Trim(S(EditImmoFin->text()));
  s.TousComptes = CheckBoxTousComptes->isChecked();
  s.CompteDeb = Trim(S(EditCompteDeb->text())), s.CompteFin = Trim(S(EditCompteFin->text()));
  s.TousRegroupements = CheckBoxTousRegs->isChecked();
  s.RegroupementDeb = S(EditRegDeb->text()), s.RegroupementFin = S(EditRegFin->text());
  s.TousSections = CheckBoxTousSecs->isChecked();
  s.SectionDeb = S(EditSecDeb->text()), s.SectionFin = S(EditSecFin->text());
  // The disabled date fields still hold the exercise's dates, so they are read only when the box
  // is unticked; otherwise both bounds stay 0.
  s.AcquisitionDeb = s.AcquisitionFin = 0;
  if (!CheckBoxToutesDates->isChecked()) s.AcquisitionDeb = DateSaisie(MaskEditDateDeb), s.AcquisitionFin = DateSaisie(MaskEditDateFin);
  int32_t lignes = 0;
  // The row count comes back through the captured variable, which is read straight after, so the
  // loading must be finished when Patienter returns.
  Patienter("Traitement en cours...", [&](TAttente*) { lignes = etat.Etat().Charger(); });
  TestOk = true;
  if (lignes == 0) {
    if (messages)
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères,\r\nveuillez modifier votre "
                              "sélection !",
                              mtWarning, mbOKSeul);
    return false;
  }
  // These three are read while the statement prints, so they are set before the preview opens. A
  // refused or empty launch leaves them as they were.
  etat.Etat().GenererDetail = CheckBoxGenererEDI->isChecked();
  etat.Etat().TransfererTotaux = CheckBoxTrfTot->isChecked();
  etat.Etat().Millesime = Trim(S(EditMillesime->text()));
  // Only the preview is opened here; for the printer, the true result tells the caller that the
  // report is ready.
  if (Mode == diPrevu) Previsualiser(etat);
  return true;
}

void TFormLimitEtatCessions::NommerDocument() {
  TFormEtatDesCessions& etat = FormEtatDesCessions();
  const std::string arrete = Trim(S(MaskEditDateArrete->text()));
  // An untouched date mask holds only spaces and slashes, for example "/  /" once trimmed, and
  // then the end of the exercise names the document. A single digit is enough to keep the typed
  // text.
  const std::string fin = arrete.find_first_not_of(" /") == std::string::npos ? KELFormater::Date(FinExercice()) : arrete;
  TQuickRep& r = etat.Etat().QuickRep();
  r.ReportTitle = NomDocumentEdition(etat.MasqueDocument(), fin, MaskEditDateDeb, MaskEditDateFin, "IECE", r.ReportTitle);
}

// ---- The registered edition ------------------------------------------------------------------------------------

TIQREtatSorties::TIQREtatSorties(std::string Lib, bool IntegrerListe) : TIQREditionImmo(std::move(Lib), IntegrerListe) {}

void TIQREtatSorties::Preparer() {
  FPages.clear();
  FFiches.CreerFiche(gFormLimitEtatCessions);
  FFiches.CreerFiche(gFormEtatDesCessions);
  // A print of the edition covers every asset, whatever asset the card last opened the dialog on.
  gFormLimitEtatCessions->FImmoDeb.clear(), gFormLimitEtatCessions->FImmoFin.clear();
  // Comes after the bounds are cleared, because Initialiser would otherwise apply them again.
  gFormLimitEtatCessions->Initialiser();
  // The result is not used: when nothing matches, the statement stays loaded with no row and no
  // message appears.
  gFormLimitEtatCessions->LancerEdition(diNeant);
}

// This is the shared form's report, in the state left by whichever of the dialog or this class
// prepared it last.
TQuickRep& TIQREtatSorties::QuickRep() { return FormEtatDesCessions().Etat().QuickRep(); }

}  // namespace kel
