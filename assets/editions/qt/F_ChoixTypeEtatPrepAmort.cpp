// The depreciation reconciliation's window, forms and report class (see F_ChoixTypeEtatPrepAmort.h).
#include "assets/editions/qt/F_ChoixTypeEtatPrepAmort.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

using namespace editionsqt;

namespace {
// Prepares the depreciation reconciliation from the choices in a window, then previews or prints
// it, and runs the same preparation silently for the report integration. The window turns its
// controls into the main form's options and a range selection, loads the balance, refreshes the
// rows, then lists the reports to send out. The unused-accounts statement is built on the main
// statement, so the main one has to exist and be prepared first. The menu goes through one global
// window, while the registered report class owns a private one that it never shows.
TFormChoixTypeEtatPrepAmort* gFormChoixTypeEtatPrepAmort = nullptr;
// The revision date, or the exercise's end while the dossier has none (a batch run would otherwise stop on it).
TDateTime DateArretParDefaut() {
  const TDateTime rev = DateRevision();
  return rev != 0 ? rev : FinExercice();
}
}  // namespace

TFormEtatPrepAmortFis::TFormEtatPrepAmortFis(QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatRappComptaAmort>(Options)) {
  setObjectName("FormEtatPrepAmortFis");
  setWindowTitle(QString::fromUtf8("Etat préparatoire des amortissements fiscal"));
  PreparerFormeEdition(*this, "IRCA", FEtat->QuickRep());
}

TFormEtatPrepAmortFis::~TFormEtatPrepAmortFis() = default;

TFormEtatPrepAmortFisCNU::TFormEtatPrepAmortFisCNU(TEtatRappComptaAmort& Principal, QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatRappComptaAmortCNU>(Principal)) {
  setObjectName("FormEtatPrepAmortFisCNU");
  setWindowTitle(QString::fromUtf8("Etat préparatoire des amortissements fiscal (comptes non utilisés)"));
  PreparerFormeEdition(*this, "IRCA", FEtat->QuickRep());
}

TFormEtatPrepAmortFisCNU::~TFormEtatPrepAmortFisCNU() = default;

TFormChoixTypeEtatPrepAmort& FormChoixTypeEtatPrepAmort() {
  CreerFiches().CreerFiche(gFormChoixTypeEtatPrepAmort);
  return *gFormChoixTypeEtatPrepAmort;
}

void AfficherRappComptaAmort() { FormChoixTypeEtatPrepAmort().Afficher(); }

TFormChoixTypeEtatPrepAmort::TFormChoixTypeEtatPrepAmort(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormChoixTypeEtatPrepAmort");
  setWindowTitle(QString::fromUtf8("Edition de l'état préparatoire des amortissements"));
  Previsualiser = [](const std::vector<TQuickRep*>& Etats) {
    TMultiQuickRep multi;
    multi.ListeQuickReports = Etats;
    multi.Previsualiser();
  };
  Imprimer = [](const std::vector<TQuickRep*>& Etats) {
    TMultiQuickRep multi;
    multi.ListeQuickReports = Etats;
    multi.Imprimer();
  };
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlagesPoint, true, "SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS");
  RadioGroupTypeEdition = new TGroupeRadioImmo(this, "RadioGroupTypeEdition", "Type d'édition", {"Détaillée", "Centralisée"}, 0);
  MaskEditDateArrete = EditDate(this, "MaskEditDateArrete");
  CheckBoxDate = Case(this, "CheckBoxDate", "Toutes les dates d'acquisition", true);
  MaskEditDateDebut = EditDate(this, "MaskEditDateDebut");
  MaskEditDateFin = EditDate(this, "MaskEditDateFin");
  CheckBoxCNU = Case(this, "CheckBoxCNU", "Editer les comptes sans correspondance dans les immobilisations", false);
  QHBoxLayout* boutons = ConstruireBoutons(BitBtnApercu, BitBtnFermer, BoutonImprimer);
  auto* dates = new QHBoxLayout;
  dates->addWidget(new QLabel(QString::fromUtf8("Date d'arrêté"), this)), dates->addWidget(MaskEditDateArrete);
  dates->addWidget(CheckBoxDate);
  dates->addWidget(new QLabel(QString::fromUtf8("Date de début."), this)), dates->addWidget(MaskEditDateDebut);
  dates->addWidget(new QLabel(QString::fromUtf8("Date de  fin."), this)), dates->addWidget(MaskEditDateFin);
  auto* options = new QHBoxLayout;
  options->addWidget(RadioGroupTypeEdition), options->addWidget(CheckBoxCNU);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addLayout(dates), principal->addLayout(options), principal->addLayout(boutons);

  connect(CheckBoxDate, &QCheckBox::clicked, this, [this] { ActiverDates(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The document is named before each launch, so the title is set by the time a preview opens. The
  // second function gives the button its report: with the unused accounts ticked, LancerEdition
  // has already printed both statements and null is returned; otherwise the main report is given.
  ConnecterBoutons(BitBtnApercu, BoutonImprimer, [this](TDestinationImpression Mode) {
    NommerDocument();
    return LancerEdition(Mode);
  }, [this] { return FImprimeEnListe ? nullptr : &Etat().Rapport(); });
  // The bool parameter hides the member function object of the same name; it lets the button print
  // when the register holds at least one asset.
  BoutonImprimer->AvantImpression = [](TBoutonImprimer&, bool& Imprimer) { Imprimer = DataModuleBDDImmo().NBImmo() > 0; };
  ApresCreation();
}

TFormChoixTypeEtatPrepAmort::~TFormChoixTypeEtatPrepAmort() = default;

TFormEtatPrepAmortFis& TFormChoixTypeEtatPrepAmort::Etat() {
  if (!FEtat) FEtat = std::make_unique<TFormEtatPrepAmortFis>();
  return *FEtat;
}

TFormEtatPrepAmortFisCNU& TFormChoixTypeEtatPrepAmort::EtatCNU() {
  // Etat() creates the main form first if needed. FEtatCNU is declared after FEtat, so it is
  // destroyed before the main statement it was built on.
  if (!FEtatCNU) FEtatCNU = std::make_unique<TFormEtatPrepAmortFisCNU>(Etat().Etat());
  return *FEtatCNU;
}

void TFormChoixTypeEtatPrepAmort::ActiverDates() { ActiverDatesSaisies(CheckBoxDate, MaskEditDateDebut, MaskEditDateFin); }

// Resets the statement type and the unused-accounts box as well, which Preparer leaves as they
// were. A silent run therefore starts from a detailed statement without unused accounts, whatever
// was chosen earlier.
void TFormChoixTypeEtatPrepAmort::InitialiserChoix() {
  RadioGroupTypeEdition->SetItemIndex(0);
  InitialiserPlages();
  CheckBoxDate->setChecked(true);
  // setChecked does not emit clicked, so the date fields must be brought into line by hand.
  ActiverDates();
  CheckBoxCNU->setChecked(false);
  MaskEditDateArrete->setText(Q(KELFormater::Date(DateArretParDefaut())));
}

void TFormChoixTypeEtatPrepAmort::Preparer() {
  InitialiserPlages();
  CheckBoxDate->setChecked(true);
  ActiverDates();
  MaskEditDateArrete->setText(Q(KELFormater::Date(DateArretParDefaut())));
  BitBtnApercu->setFocus();
}

void TFormChoixTypeEtatPrepAmort::Afficher() {
  Preparer();
  exec();
}

bool TFormChoixTypeEtatPrepAmort::LancerEdition(TDestinationImpression Mode) {
  const bool messages = Mode != diNeant;
  // Cleared before any exit, so a refused or failed launch leaves no report of the previous one in
  // Liste() and no stale print flag.
  FListe.clear();
  FImprimeEnListe = false;
  TFormEtatPrepAmortFis& etat = Etat();
  if (DataModuleBDDImmo().NBImmo() == 0)
    return Refuser(messages, "Aucune immobilisation n'est enregistrée !\rImpossible d'éditer.");
  if (!messages) InitialiserChoix();
  TOptionsRappComptaAmort& o = etat.Options;
  o.Centralise = RadioGroupTypeEdition->ItemIndex() == 1;
  TDateTime arret = 0;
  if (!TryStrToDate(Trim(S(MaskEditDateArrete->text())), arret))
    throw EGestion("'" + S(MaskEditDateArrete->text()) + "' n'est pas une date correcte");
  o.DateArret = arret;
  // Both dates stay at 0 when every acquisition date is wanted. With the box unticked and only
  // 30/06/2024 entered as the end, the range becomes 01/01/1900 to 30/06/2024.
  o.AcquiDeb = o.AcquiFin = 0;
  if (!CheckBoxDate->isChecked()) {
    o.AcquiDeb = DateSaisie(MaskEditDateDebut), o.AcquiFin = DateSaisie(MaskEditDateFin);
    // One date left blank leaves that side open.
    if (o.AcquiDeb == 0) o.AcquiDeb = EncodeDate(1900, 1, 1);
    if (o.AcquiFin == 0) o.AcquiFin = EncodeDate(3000, 12, 31);
  }
  etat.Etat().ChargerBalance();
  if (!PreparerLignesEdition(messages, [&] {
        etat.Etat().RafraichirKbm(Selection());
        return etat.Etat().Table().RecordCount();
      }))
    return false;
  // A silent run ends with FListe empty; TIQRRappComptaAmort reaches the report through Etat()
  // instead.
  if (!messages) return true;
  // The pointers are borrowed from forms this window owns, and the main statement goes first.
  FListe.push_back(&etat.Rapport());
  if (CheckBoxCNU->isChecked()) FListe.push_back(&EtatCNU().Rapport());
  if (Mode == diPrevu) Previsualiser(FListe);
  // With one statement nothing is printed here, since the print button prints that report itself.
  // With two, both go out together and the flag is raised once Imprimer has returned, which makes
  // the button's report null.
  if (Mode == diImprimante && FListe.size() > 1) {
    Imprimer(FListe);
    FImprimeEnListe = true;
  }
  return true;
}

// Gives a title to the main report alone, from the form's document mask, DatePassageRevision and
// the two acquisition date fields; the stop date plays no part.
void TFormChoixTypeEtatPrepAmort::NommerDocument() {
  TFormEtatPrepAmortFis& etat = Etat();
  TQuickRep& r = etat.Rapport();
  r.ReportTitle = NomDocumentEdition(etat.MasqueDocument(), KELFormater::Date(DatePassageRevision()), MaskEditDateDebut,
                                     MaskEditDateFin, "IRCA", "Rapprochement Comptabilité/Amortissements");
}

TIQRRappComptaAmort::~TIQRRappComptaAmort() = default;

void TIQRRappComptaAmort::Preparer() {
  FPages.clear();
  if (!FChoix) FChoix = std::make_unique<TFormChoixTypeEtatPrepAmort>();
  FChoix->InitialiserChoix();
  FChoix->LancerEdition(diNeant);
}

// Destroying the dialog destroys its forms too, so a report reference obtained from QuickRep()
// must not be used afterwards.
void TIQRRappComptaAmort::Liberer() {
  TIQREditionImmo::Liberer();
  FChoix.reset();
}

TQuickRep& TIQRRappComptaAmort::QuickRep() {
  if (!FChoix) FChoix = std::make_unique<TFormChoixTypeEtatPrepAmort>();
  return FChoix->Etat().Rapport();
}

}  // namespace kel
