// The allowance statements' choice window and statement forms (see F_TypeDotation.h).
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

namespace {

// Asks the user which depreciation statement to print, loads its rows and hands them to one of
// four report forms. The window's controls feed a selection; the launch checks the dates, fills
// the window's memory table, copies the print choices into one options object shared by the
// statement forms, then attaches the table to the form that matches the choices. The window and
// the forms are reached through these pointers, filled by the form registry. A launch without
// destination takes the same path with fixed choices and serves every form already created.
TFormTypeDotation* gFormTypeDotation = nullptr;
TFormEditionDotationsFis* gFormEditionDotationsFis = nullptr;
TFormEditionDotationFisEco* gFormEditionDotationFisEco = nullptr;
TFormEditionDotationsListe* gFormEditionDotationsListe = nullptr;
TFormEditionDotationsFisEcoPaysage* gFormEditionDotationsFisEcoPaysage = nullptr;

}  // namespace

// ---- Radio groups ----------------------------------------------------------------------------------------------

TGroupeRadioImmo::TGroupeRadioImmo(QWidget* Parent, const std::string& Nom, const std::string& Titre,
                                   const std::vector<std::string>& Items, int Choisi, int Colonnes)
    : QGroupBox(Q(Titre), Parent) {
  setObjectName(Q(Nom));
  auto* g = new QGridLayout(this);
  for (size_t i = 0; i < Items.size(); ++i) {
    auto* b = new QRadioButton(Q(Items[i]), this);
    b->setObjectName(Q(Nom + "_" + std::to_string(i)));
    b->setChecked(static_cast<int>(i) == Choisi);
    // Items fill the grid row by row: with 2 columns, item 3 lands in row 1, column 1.
    g->addWidget(b, static_cast<int>(i) / Colonnes, static_cast<int>(i) % Colonnes);
    // Qt emits clicked for a user's click but not for setChecked, so SetItemIndex never runs
    // SurClic; code that changes a choice has to call the matching rule itself.
    connect(b, &QRadioButton::clicked, this, [this] {
      if (SurClic) SurClic();
    });
    // A button's position in FBoutons is its item index, which the callers compare with numbers
    // and cast to enums.
    FBoutons.push_back(b);
  }
}

// Gives -1 when no button is checked; callers that cast the result to an enum first raise it to 0.
int TGroupeRadioImmo::ItemIndex() const {
  for (size_t i = 0; i < FBoutons.size(); ++i)
    if (FBoutons[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

// An index out of range, -1 included, leaves the current choice as it is. Checking one button
// unchecks its neighbours, as Qt makes radio buttons of one parent exclusive.
void TGroupeRadioImmo::SetItemIndex(int Index) {
  if (Index >= 0 && Index < static_cast<int>(FBoutons.size())) FBoutons[static_cast<size_t>(Index)]->setChecked(true);
}

// ---- Statement forms -------------------------------------------------------------------------------------------

TOptionsEtatDotations& OptionsEtatDotations() {
  // One object for the whole program: each statement form receives it at construction and
  // LancerEdition rewrites it at each launch, so the choices of the last launch apply to whichever
  // form prints.
  static TOptionsEtatDotations options;
  return options;
}

TFormEditionDotations::TFormEditionDotations(TVarianteDotation Variante, QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatDotations>(Variante, OptionsEtatDotations())) {
  setObjectName(Variante == vdFiscal      ? "FormEditionDotationsFis"
                : Variante == vdFiscalEco ? "FormEditionDotationFisEco"
                : Variante == vdPaysage   ? "FormEditionDotationsFisEcoPaysage"
                                          : "FormEditionDotationsListe");
  // "IDOT" is also the code under which PreparerNomDocument asks for the document name; keep the
  // two the same.
  PreparerFormeEdition(*this, "IDOT", FEtat->QuickRep());
}

TFormEditionDotations::~TFormEditionDotations() = default;

TQuickRep& TFormEditionDotations::Rapport() { return FEtat->QuickRep(); }

// Goes through the registry at each call and then dereferences the pointer, so it relies on
// CreerFiche leaving it non-null. The four accessors below work the same way.
TFormTypeDotation& FormTypeDotation() {
  CreerFiches().CreerFiche(gFormTypeDotation);
  return *gFormTypeDotation;
}
TFormEditionDotationsFis& FormEditionDotationsFis() {
  CreerFiches().CreerFiche(gFormEditionDotationsFis);
  return *gFormEditionDotationsFis;
}
TFormEditionDotationFisEco& FormEditionDotationFisEco() {
  CreerFiches().CreerFiche(gFormEditionDotationFisEco);
  return *gFormEditionDotationFisEco;
}
TFormEditionDotationsListe& FormEditionDotationsListe() {
  CreerFiches().CreerFiche(gFormEditionDotationsListe);
  return *gFormEditionDotationsListe;
}
TFormEditionDotationsFisEcoPaysage& FormEditionDotationsFisEcoPaysage() {
  CreerFiches().CreerFiche(gFormEditionDotationsFisEcoPaysage);
  return *gFormEditionDotationsFisEcoPaysage;
}

// Hands the registry the same pointers the accessors use, so both ways of creating a form end in
// one shared instance.
void CreerFichesDotations(TKELCreerFiches& Registre) {
  Registre.CreerFiche(gFormEditionDotationsFis);
  Registre.CreerFiche(gFormEditionDotationFisEco);
  Registre.CreerFiche(gFormEditionDotationsListe);
  Registre.CreerFiche(gFormEditionDotationsFisEcoPaysage);
  Registre.CreerFiche(gFormTypeDotation);
}

void AfficherEditionDotations(bool CreditBail) {
  FormEditionDotationsFis(), FormEditionDotationFisEco(), FormEditionDotationsListe();
  TFormTypeDotation& f = FormTypeDotation();
  // Clears the bounds a previous call for a single asset may have left; otherwise Initialiser
  // would put that asset back into the ranges.
  f.FImmoDeb.clear(), f.FImmoFin.clear();
  f.AfficherFeuille(CreditBail);
}

// Opens the window limited to one asset: both bounds take its number and Initialiser writes them
// into the range fields. An empty number sets no bounds, and the window then opens as it does for
// the whole list.
void AfficherEditionDotationsImmo(const std::string& ImNum, bool CreditBail) {
  DataModuleBDDImmo().ToutValider();
  FormEditionDotationsFis(), FormEditionDotationFisEco(), FormEditionDotationsListe();
  TFormTypeDotation& f = FormTypeDotation();
  f.FImmoDeb = f.FImmoFin = ImNum;
  f.AfficherFeuille(CreditBail);
}

// ---- The choice window ----------------------------------------------------------------------------------------

TFormTypeDotation::TFormTypeDotation(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormTypeDotation");
  setWindowTitle("Edition des dotations");
  kbmMemTableDotations.SetName("kbmMemTableDotations");
  // The preview is held in a replaceable function, which LancerEdition calls only for diPrevu; by
  // default it opens a modal preview.
  Previsualiser = [](TFormEditionDotations& Etat) { Etat.PrevisualiserModal(); };

  RadioGroupTypeEtat = new TGroupeRadioImmo(this, "RadioGroupTypeEtat", "", {"Fiscal seulement", "Fiscal et économique"}, 0, 2);
  auto* plages = new QGroupBox(this);
  ConstruirePlages(plages, new QGridLayout(plages),
                   {{"Immobilisation début", "Compte début", "Code regroupemement début", "Code section début"},
                    {"Immobilisation fin", "Compte fin", "Code regroupemement fin", "Code section fin"},
                    {"Toutes les immobilisations", "Tous les comptes Immo.", "Tous codes regroupemement",
                     "Tous codes section"}},
                   false, "SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS");

  auto* arrete = new QGroupBox(QString::fromUtf8("Date d'arrêté"), this);
  MaskEditDateArrete = EditDate(arrete, "MaskEditDateArrete");
  (new QHBoxLayout(arrete))->addWidget(MaskEditDateArrete);
  auto* acquisition = new QGroupBox(this);
  auto* ga = new QHBoxLayout(acquisition);
  MaskEditDateDeb = EditDate(acquisition, "MaskEditDateDeb");
  MaskEditDateFin = EditDate(acquisition, "MaskEditDateFin");
  CheckBoxToutesDates = Case(acquisition, "CheckBoxToutesDates", "Toutes les dates d'acquisition", true);
  ga->addWidget(new QLabel(QString::fromUtf8("Date de début"), acquisition));
  ga->addWidget(MaskEditDateDeb);
  ga->addWidget(new QLabel(QString::fromUtf8("Date de  fin."), acquisition));
  ga->addWidget(MaskEditDateFin);
  ga->addWidget(CheckBoxToutesDates);

  // The order of these items is a contract: 0 detailed, 1 centralised and 2 list are tested as
  // plain numbers in ChangerTypeEdition, EtatChoisi and LancerEdition.
  RadioGroupTypeEdition = new TGroupeRadioImmo(this, "RadioGroupTypeEdition", "Type d'édition",
                                               {"Détaillée", "Centralisée", "Liste"}, 0);
  RadioGroupPrevisionnelles = new TGroupeRadioImmo(this, "RadioGroupPrevisionnelles", "Prévisionnelles", {"Oui", "Non"}, 1);
  // The item index is cast to TSousTotalDotation, and that enum's values also pick the button to
  // grey out, so labels and enum must stay in the same order.
  RadioGroupSousTotal = new TGroupeRadioImmo(this, "RadioGroupSousTotal", "Sous-totalisation interne",
                                             {"Aucune", "Section", "Regroupement", "N° de plan comptable immo."}, 0, 2);
  // Likewise cast to TRuptureDotation: reordering these labels would silently print by another
  // break.
  RadioGroupChoixRupture = new TGroupeRadioImmo(
      this, "RadioGroupChoixRupture", "",
      {"Par n° de plan comptable immo.", "Par structure", "Par section", "Par regroupement"}, 0);
  RadioGroupOrientation = new TGroupeRadioImmo(this, "RadioGroupOrientation", "", {"Portrait", "Paysage"}, 0, 2);
  // In a Qt button text, a doubled ampersand shows as one, where a single one would mark a
  // shortcut key.
  CheckBoxCreditBail = Case(this, "CheckBoxCreditBail", "Uniquement CB && locations ", false);
  CheckBoxSorties = Case(this, "CheckBoxSorties", "Incluant les sorties", true);
  CheckBoxTriDate = Case(this, "CheckBoxTriDate", "Triées par date d'entrée", false);
  CheckBoxDetailSorties = Case(this, "CheckBoxDetailSorties", "Dotations sorties détaillées", true);
  CheckBoxTotalementAmortie = Case(this, "CheckBoxTotalementAmortie", "Uniquement total. amortie ", false);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnApercu = new QPushButton(QString::fromUtf8("&Aperçu"), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnApercu->setDefault(true);
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");

  auto* options = new QGridLayout;
  options->addWidget(RadioGroupTypeEdition, 0, 0);
  options->addWidget(RadioGroupPrevisionnelles, 0, 1);
  options->addWidget(RadioGroupSousTotal, 0, 2);
  options->addWidget(RadioGroupChoixRupture, 1, 0);
  auto* cases = new QVBoxLayout;
  for (QCheckBox* c : {CheckBoxCreditBail, CheckBoxSorties, CheckBoxTriDate, CheckBoxDetailSorties, CheckBoxTotalementAmortie})
    cases->addWidget(c);
  options->addLayout(cases, 1, 1);
  options->addWidget(RadioGroupOrientation, 1, 2);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer), boutons->addWidget(BitBtnApercu), boutons->addWidget(BoutonImprimer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(RadioGroupTypeEtat);
  principal->addWidget(plages);
  auto* dates = new QHBoxLayout;
  dates->addWidget(arrete), dates->addWidget(acquisition);
  principal->addLayout(dates);
  principal->addLayout(options);
  principal->addLayout(boutons);

  // The acquisition dates.
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    const bool toutes = CheckBoxToutesDates->isChecked();
    // Ticking "every date" empties and locks both fields; unticking frees them and moves to the
    // start date, since Selection then needs two real dates.
    if (toutes) MaskEditDateDeb->clear(), MaskEditDateFin->clear();
    MaskEditDateDeb->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
    if (!toutes) MaskEditDateDeb->setFocus();
  });

  // Enabling rules.
  RadioGroupChoixRupture->SurClic = [this] { ActiverSousTotaux(); };
  RadioGroupTypeEdition->SurClic = [this] { ChangerTypeEdition(); };
  // Asking for fully depreciated assets only also ticks the disposals box. Unticking it does not
  // restore the earlier state of that box.
  connect(CheckBoxTotalementAmortie, &QCheckBox::clicked, this, [this] {
    if (CheckBoxTotalementAmortie->isChecked()) CheckBoxSorties->setChecked(true);
  });
  connect(MaskEditDateArrete, &QLineEdit::textChanged, this, [this](const QString& T) {
    TDateTime d = 0;
    // Printing is refused for a stop date before the exercise starts, compared by whole days: with
    // a start on 01/01/2024, 31/12/2023 disables the button and 01/01/2024 enables it. While the
    // text typed is not yet a date, the button keeps its state. The preview button is not
    // affected.
    if (TryStrToDate(S(T), d)) BoutonImprimer->setEnabled(std::floor(d) >= std::floor(DebutExercice()));
  });

  // Buttons.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] {
    ExecuterAction([this] {
      // The name is set before the launch because LancerEdition itself opens the preview, which
      // would otherwise show the previous title.
      PreparerNomDocument();
      LancerEdition(diPrevu);
    });
  });
  BoutonImprimer->OnClick = [this](TBoutonImprimer& B) {
    // Emptied first, so that a launch that is refused or throws leaves the button no report from
    // an earlier print.
    B.QuickReport = nullptr;
    ExecuterAction([this, &B] {
      PreparerNomDocument();
      if (LancerEdition(diImprimante)) B.QuickReport = &EtatChoisi().Rapport();
    });
  };
  // Last check before printing: the print is cancelled when the table is closed or has no rows.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    Imprimer = kbmMemTableDotations.Active() && kbmMemTableDotations.RecordCount() > 0;
  };
  ApresCreation();
}

TFormTypeDotation::~TFormTypeDotation() = default;

TDateTime TFormTypeDotation::DateEdit(const QLineEdit* Edit) const {
  // A text that is not a date stops the launch with the conversion error.
  return StrToDate(Trim(S(Edit->text())));
}

// Shows the window modally and returns once it is closed. When opened for leasing, the leasing box
// is ticked and locked so the user cannot widen the list; otherwise it starts unticked and free.
void TFormTypeDotation::AfficherFeuille(bool CreditBail) {
  CheckBoxCreditBail->setChecked(CreditBail);
  CheckBoxCreditBail->setEnabled(!CreditBail);
  Initialiser();
  exec();
}

// Restores the starting state at each opening. The order counts: the type of edition is reset and
// its rule run before the type of statement and orientation are set, because that rule can force
// both. The break, the forecast choice and the option boxes other than leasing are not reset here.
void TFormTypeDotation::Initialiser() {
  // Without a revision date, the stop date proposed is the exercise's end.
  const TDateTime arrete = DateRevision() > 0 ? DateRevision() : FinExercice();
  MaskEditDateArrete->setText(Q(KELFormater::Date(arrete)));
  BitBtnApercu->setFocus();
  RadioGroupTypeEdition->SetItemIndex(0);
  // Back on "Détaillée", what a list had locked is free again.
  ChangerTypeEdition();
  InitialiserPlages();
  CheckBoxToutesDates->setChecked(true);
  MaskEditDateDeb->clear(), MaskEditDateFin->clear();
  MaskEditDateDeb->setEnabled(false), MaskEditDateFin->setEnabled(false);
  RadioGroupTypeEtat->SetItemIndex(FiscalSeul() ? 0 : 1);
  // Comes after InitialiserPlages so that the asset asked for is not overwritten by the reset of
  // the ranges.
  if (!FImmoDeb.empty() && !FImmoFin.empty()) PoserBornesImmo(FImmoDeb, FImmoFin);
  RadioGroupOrientation->SetItemIndex(OrientationDotationsPaysage() ? 1 : 0);
  // Run last because ChangerTypeEdition may have enabled the sub-total group as a whole; this
  // applies the finer locks of the current break.
  ActiverSousTotaux();
}

// Here -1 means "not set". A dossier value of 0 is a real choice of portrait and stops the search;
// a missing or null one passes on to the firm's setting, where the text " 1 " gives landscape. Any
// final value other than 1 means portrait.
bool OrientationDotationsPaysage() {
  // The asset settings' orientation, else the firm's.
  int32_t orientation = -1;
  // The tests run from pointer to open table to row to field, each one making the next legal; a
  // dossier without settings falls through to the firm's.
  if (TKELTable* p = DataModuleBDDImmo().TablePARAMS(); p && p->Active() && !p->IsEmpty() && p->FindField("PA_ORIENT") &&
                                                       !p->FieldByName("PA_ORIENT").IsNull())
    orientation = p->FieldByName("PA_ORIENT").AsInteger();
  if (orientation == -1) {
    TMemTable* cabinet = TablesDossier().CABINET_PARAMETRE;
    orientation = 0;
    if (cabinet && cabinet->Active() && !cabinet->IsEmpty() && cabinet->FindField("CAB_ORIENT_DOTATIONS"))
      TryStrToInt(Trim(cabinet->FieldByName("CAB_ORIENT_DOTATIONS").AsString()), orientation);
  }
  return orientation == 1;
}

// Fits the sub-totals to the break. Everything is enabled first so that locks from the previous
// break do not pile up, the current choice goes through SousTotalPermis, then the sub-total equal
// to the break is greyed: by section, the "Section" button is locked, as it would only repeat the
// break's own total.
void TFormTypeDotation::ActiverSousTotaux() {
  RadioGroupSousTotal->setEnabled(true);
  // Starts at 1 because button 0, "Aucune", is never locked by itself. Enabling the group alone
  // would not be enough, as Qt keeps a child disabled when it was disabled explicitly.
  for (int i = 1; i <= 3; ++i) RadioGroupSousTotal->Bouton(i)->setEnabled(true);
  const auto rupture = static_cast<TRuptureDotation>(std::max(0, RadioGroupChoixRupture->ItemIndex()));
  const auto choisi = static_cast<TSousTotalDotation>(std::max(0, RadioGroupSousTotal->ItemIndex()));
  RadioGroupSousTotal->SetItemIndex(SousTotalPermis(rupture, choisi));
  switch (rupture) {
    case rdCompte: RadioGroupSousTotal->Bouton(stdCompte)->setEnabled(false); break;
    // The break by structure takes no inner sub-total, so the whole group is locked rather than
    // one button.
    case rdStructure: RadioGroupSousTotal->setEnabled(false); break;
    case rdSection: RadioGroupSousTotal->Bouton(stdSection)->setEnabled(false); break;
    case rdRegroupement: RadioGroupSousTotal->Bouton(stdRegroupement)->setEnabled(false); break;
  }
  if (RadioGroupTypeEdition->ItemIndex() == 2) RadioGroupSousTotal->setEnabled(RadioGroupSousTotal->isEnabled());
}

// Applies the rule of the type of edition. A list exists only in portrait and fiscal form, so both
// are forced before being locked. Forcing portrait matters to EtatChoisi, which tests the
// orientation first and would otherwise return the landscape form for a list.
void TFormTypeDotation::ChangerTypeEdition() {
  if (RadioGroupTypeEdition->ItemIndex() == 2) {
    RadioGroupOrientation->SetItemIndex(0);
    RadioGroupTypeEtat->SetItemIndex(0);
    RadioGroupOrientation->setEnabled(false);
    RadioGroupTypeEtat->setEnabled(false);
    return;
  }
  RadioGroupOrientation->setEnabled(true);
  RadioGroupChoixRupture->setEnabled(true);
  RadioGroupTypeEtat->setEnabled(true);
  if (RadioGroupChoixRupture->ItemIndex() == rdStructure) {
    RadioGroupSousTotal->SetItemIndex(0);
    RadioGroupSousTotal->setEnabled(false);
  } else {
    // Enables the group only; buttons that ActiverSousTotaux locked one by one stay locked.
    RadioGroupSousTotal->setEnabled(true);
  }
}

// Copies the controls into a selection without checking them. A stop date that cannot be read
// raises no error here, because LancerEdition replaces it with the one it has checked.
TSelectionDotations TFormTypeDotation::Selection() const {
  TSelectionDotations s;
  TDateTime arrete = 0;
  TryStrToDate(Trim(S(MaskEditDateArrete->text())), arrete);
  s.DateArrete = arrete;
  s.ToutesDatesAcquisition = CheckBoxToutesDates->isChecked();
  // The dates are read only when they count: DateEdit throws on text that is not a date, and these
  // fields are blank while "every date" is ticked.
  if (!s.ToutesDatesAcquisition) {
    s.AcquisitionDeb = DateEdit(MaskEditDateDeb);
    s.AcquisitionFin = DateEdit(MaskEditDateFin);
  }
  s.ToutesImmos = CheckBoxToutesImmos->isChecked();
  s.ImmoDeb = S(EditImmoDeb->text()), s.ImmoFin = S(EditImmoFin->text());
  s.TousComptes = CheckBoxTousComptes->isChecked();
  s.CompteDeb = S(EditCompteDeb->text()), s.CompteFin = S(EditCompteFin->text());
  s.TousRegroupements = CheckBoxTousRegs->isChecked();
  s.RegroupementDeb = S(EditRegDeb->text()), s.RegroupementFin = S(EditRegFin->text());
  s.TousSections = CheckBoxTousSecs->isChecked();
  s.SectionDeb = S(EditSecDeb->text()), s.SectionFin = S(EditSecFin->text());
  // Item 0 is "Oui", so forecast assets are included only when the first button is checked.
  s.Previsionnelles = RadioGroupPrevisionnelles->ItemIndex() == 0;
  s.CreditBailLocations = CheckBoxCreditBail->isChecked();
  s.InclureSorties = CheckBoxSorties->isChecked();
  s.TotalementAmorties = CheckBoxTotalementAmortie->isChecked();
  s.Rupture = static_cast<TRuptureDotation>(std::max(0, RadioGroupChoixRupture->ItemIndex()));
  return s;
}

// The first match wins, so orientation outranks the rest: landscape with "Fiscal seulement" still
// gives the landscape form, and the Economique option tells it which figures were asked for. The
// print button calls this again after the launch, so the choices must not change in between.
TFormEditionDotations& TFormTypeDotation::EtatChoisi() {
  if (RadioGroupOrientation->ItemIndex() == 1) return FormEditionDotationsFisEcoPaysage();
  if (RadioGroupTypeEdition->ItemIndex() == 2) return FormEditionDotationsListe();
  if (RadioGroupTypeEtat->ItemIndex() == 1) return FormEditionDotationFisEco();
  return FormEditionDotationsFis();
}

// Fills the name mask of the form chosen at this moment, then replaces the report's title with the
// name obtained. The stop date goes in as typed, since it is checked only afterwards, in
// LancerEdition.
void TFormTypeDotation::PreparerNomDocument() {
  TFormEditionDotations& etat = EtatChoisi();
  TMasqueDocument& m = etat.MasqueDocument();
  m.AjouterCodeValeur("DATE_DEB", KELFormater::Date(DebutExercice()));
  m.AjouterCodeValeur("DATE_ARRETE", S(MaskEditDateArrete->text()));
  AjouterBornesMasque(m, MaskEditDateDeb, MaskEditDateFin);
  TQuickRep& r = etat.Rapport();
  r.ReportTitle = ContexteEdition().NomDocument(m, "IDOT", r.ReportTitle);
}

// Returns true when rows are loaded and ready. diPrevu also shows the preview; for diImprimante
// the button prints afterwards; diNeant only prepares the data, with fixed choices, and gives no
// message when there are no rows.
bool TFormTypeDotation::LancerEdition(TDestinationImpression TypeLancement) {
  TDateTime arrete = 0;
  // Spaces, slashes and zeros count as blank, so "00/00/0000" goes on to the date check below,
  // while "31/02/2024" throws here.
  const std::string texteArrete = S(MaskEditDateArrete->text());
  // A stop date typed that is no date stops the print (a blank one is asked for below).
  if (!TryStrToDate(Trim(texteArrete), arrete) && TypeLancement != diNeant &&
      Trim(texteArrete).find_first_not_of(" /0") != std::string::npos)
    throw EGestion("'" + texteArrete + "' n'est pas une date correcte");
  TOptionsEtatDotations& o = OptionsEtatDotations();
  // The stop date, break and order in the window are overridden here; the ranges and the other
  // boxes still come from the controls through Selection.
  if (TypeLancement == diNeant) {
    arrete = DateRevision();
    MaskEditDateArrete->setText(Q(KELFormater::Date(arrete)));
    Ordre = OrdreDotationsIntegration();
    RadioGroupChoixRupture->SetItemIndex(rdCompte);
    Centralise = false;
    ModeTIQR = true;
  } else {
    ModeTIQR = false;
    const auto rupture = static_cast<TRuptureDotation>(std::max(0, RadioGroupChoixRupture->ItemIndex()));
    Ordre = OrdreDotations(rupture, static_cast<TSousTotalDotation>(std::max(0, RadioGroupSousTotal->ItemIndex())),
                           CheckBoxTriDate->isChecked());
    if (RadioGroupTypeEdition->ItemIndex() == 0) Centralise = false;
    if (RadioGroupTypeEdition->ItemIndex() == 1) Centralise = true;
  }
  int32_t champ = 0;
  // An empty text means the dates are accepted. Otherwise champ tells which field to return to: 0
  // the stop date, 1 the first acquisition date, any other value the last one.
  const std::string erreur = ControlerDatesDotations(arrete, texteArrete, CheckBoxToutesDates->isChecked(),
                                                     S(MaskEditDateDeb->text()), S(MaskEditDateFin->text()), champ);
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
    (champ == 0 ? MaskEditDateArrete : champ == 1 ? MaskEditDateDeb : MaskEditDateFin)->setFocus();
    return false;
  }
  TSelectionDotations s = Selection();
  // Keeps the date that was checked above rather than the one Selection read again from the text.
  s.DateArrete = arrete;
  if (TypeLancement == diNeant) s.Rupture = rdCompte;
  Patienter("Chargement de l'édition... ", [&](TAttente*) {
    ChargerSelectionDotations(s, Ordre.NomIndex, kbmMemTableDotations);
    // Transfer totals are loaded for the landscape statement, and also without destination, since
    // the data is then attached to every existing form, the landscape one included.
    if (RadioGroupOrientation->ItemIndex() == 1 || TypeLancement == diNeant)
      ChargerTotauxVirementsDotations(s, QueryVirements);
  });
  // The shared options are written after loading and before any preview, so a launch stopped by
  // the date check leaves those of the previous one untouched.
  o.DateArrete = arrete;
  o.Rupture = s.Rupture;
  o.SousTotal = Ordre.SousTotal;
  o.TypeSsTot = Ordre.TypeSsTot;
  o.Centralise = Centralise;
  o.CreditBailLocations = CheckBoxCreditBail->isChecked();
  o.DetailSorties = CheckBoxDetailSorties->isChecked();
  o.Economique = RadioGroupTypeEtat->ItemIndex() == 1;
  if (TypeLancement == diNeant) {
    // The list's type is spelled out because the four pointers have different classes and no
    // common type could be deduced. Forms not created yet are null and skipped.
    for (TFormEditionDotations* f : std::initializer_list<TFormEditionDotations*>{
             gFormEditionDotationsFis, gFormEditionDotationFisEco, gFormEditionDotationsListe,
             gFormEditionDotationsFisEcoPaysage})
      if (f != nullptr) f->Etat().SetTable(&kbmMemTableDotations), f->Etat().SetVirements(&QueryVirements);
    return kbmMemTableDotations.Active() && kbmMemTableDotations.RecordCount() > 0;
  }
  // Nothing matches: the user is told and the window closes as cancelled. Returning false also
  // leaves the print button without a report.
  if (!kbmMemTableDotations.Active() || kbmMemTableDotations.RecordCount() == 0) {
    KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères !", mtWarning, mbOKSeul);
    done(mrCancel);
    return false;
  }
  TFormEditionDotations& etat = EtatChoisi();
  // The form receives pointers to the window's own table and query, so the window must outlive any
  // preview or print made from them.
  etat.Etat().SetTable(&kbmMemTableDotations);
  etat.Etat().SetVirements(&QueryVirements);
  if (TypeLancement == diPrevu) Previsualiser(etat);
  return true;
}

}  // namespace kel
