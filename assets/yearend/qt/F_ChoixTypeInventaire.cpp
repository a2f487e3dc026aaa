// The fixed-asset inventory's window, forms and report classes (see F_ChoixTypeInventaire.h).
#include "assets/yearend/qt/F_ChoixTypeInventaire.h"
#include "assets/yearend/qt/F_ChoixPlanAmortXAnnees.h"
#include "assets/yearend/qt/F_SelectDetailVehPart.h"
#include "assets/yearend/qt/F_SelectEditionSuiviHistoImmo.h"
#include "assets/yearend/qt/F_EditionSurAmortissement40Pct.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/SelectionDotations.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/OutilsEditionsQt.h"
#include "assets/yearend/qt/OutilsClotureQt.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

// ---- The forms ---------------------------------------------------------------------------------------------------

TFormEditionInventairePortrait::TFormEditionInventairePortrait(bool Paysage, QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatInventaire>(Options, Paysage)) {
  // The base class and FEtat are ready at this point. Options is declared before FEtat in the
  // class, so it already exists when the state is built on it; keep that order of declaration.
  setObjectName(Paysage ? "FormEditionInventairePaysage" : "FormEditionInventairePortrait");
  FctCode = "IDOT";
  EnteteAuto = false;
  GestionMilliard = true;
  DefinirQuickRep(FEtat->QuickRep());
}

TFormEditionInventairePortrait::~TFormEditionInventairePortrait() = default;

TQuickRep& TFormEditionInventairePortrait::Rapport() { return FEtat->QuickRep(); }

// ---- The choice window -------------------------------------------------------------------------------------------

TFormChoixTypeInventaire::TFormChoixTypeInventaire(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormChoixTypeInventaire");
  setWindowTitle(QString::fromUtf8("Edition de l'inventaire"));
  // Replaceable like a setting: PreparerInventaire calls it in mode 4 with the form that Edition()
  // picked.
  Previsualiser = [](TFormEditionInventairePortrait& F) { F.PrevisualiserModal(); };
  auto* g = new QGridLayout;
  ConstruirePlages(this, g,
                   {{"Immobilisation début.", "Compte début.", "Code reg. début.", "Code sec. début."},
                    {"Immobilisation fin.", "Compte fin.", "Code reg. fin.", "Code sec. fin."},
                    {"Toutes les immobilisations", "Tous n° de PC Immo.", "Tous codes Reg.", "Tous codes Sec."}},
                   true, "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS");
  MaskEditDateDeb = EditDate(this, "MaskEditDateDeb");
  MaskEditDateFin = EditDate(this, "MaskEditDateFin");
  CheckBoxToutesDates = Case(this, "CheckBoxToutesDates", "Toutes les dates d'acquisition", true);
  g->addWidget(CheckBoxToutesDates, 4, 0);
  g->addWidget(new QLabel(QString::fromUtf8("Date de début."), this), 4, 1), g->addWidget(MaskEditDateDeb, 4, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Date de  fin."), this), 4, 4), g->addWidget(MaskEditDateFin, 4, 5);
  // The item's index is cast straight to TRuptureInventaire when the options are read, and
  // PreparerVariante sets the index from that type. The captions must therefore stay in the order
  // of the enumeration.
  RadioGroupRupture = new TGroupeRadioImmo(this, "RadioGroupRupture", "",
                                           {"Par n° de plan comptable", "Par n° d'immobilisation", "Par structure",
                                            "Par code de regroupement", "Par code de section", "Par date d'entrée"},
                                           0, 2);
  auto* arrete = new QGroupBox(QString::fromUtf8("Date d'arrêté"), this);
  MaskEditDateArrete = EditDate(arrete, "MaskEditDateArrete");
  (new QHBoxLayout(arrete))->addWidget(MaskEditDateArrete);
  // Index 1, "Fiscal et économique", is what turns FiscalEco on; index 0 leaves it off.
  RadioGroupTypeEdition =
      new TGroupeRadioImmo(this, "RadioGroupTypeEdition", "", {"Fiscal seulement", "Fiscal et économique"}, 0);
  CheckBoxCumulQte = Case(this, "CheckBoxCumulQte", "Cumul des quantités", false);
  RadioGroupOrientation = new TGroupeRadioImmo(this, "RadioGroupOrientation", "", {"Portrait", "Paysage"}, 0);
  RadioGroupNotes =
      new TGroupeRadioImmo(this, "RadioGroupNotes", "", {"Annotations d'inventaire", "Notes d'immobilisation"}, 0);
  // Same rule as for the break: the index is cast to TSousTotalInventaire, with "Aucune" at 0 and
  // the three real sub-totals at 1 to 3, the range that ActiverSousTotalisation loops over.
  RadioGroupSousTotal = new TGroupeRadioImmo(this, "RadioGroupSousTotal", "Sous-totalisation interne",
                                             {"Aucune", "Section", "Regroupement", "N° de plan comptable immo."}, 0);
  BoutonsCloture(*this, BitBtnApercu, BoutonImprimer, BitBtnFermer);
  auto* choix = new QGridLayout;
  choix->addWidget(RadioGroupRupture, 0, 0, 2, 1), choix->addWidget(arrete, 0, 1), choix->addWidget(RadioGroupTypeEdition, 1, 1);
  choix->addWidget(CheckBoxCumulQte, 2, 1), choix->addWidget(RadioGroupOrientation, 0, 2), choix->addWidget(RadioGroupNotes, 1, 2);
  choix->addWidget(RadioGroupSousTotal, 2, 0);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnApercu), boutons->addWidget(BoutonImprimer), boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addLayout(choix), principal->addLayout(boutons);

  // Runs on the user's clicks only. InitialiserChoix ticks the box by code, which does not emit
  // clicked, and so it clears and disables the two dates itself.
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    const bool toutes = CheckBoxToutesDates->isChecked();
    MaskEditDateDeb->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
    if (toutes) MaskEditDateDeb->clear(), MaskEditDateFin->clear();
    else MaskEditDateDeb->setFocus();
  });
  // The sub-totals on offer depend on the break, so they are worked out again at each click on it.
  RadioGroupRupture->SurClic = [this] { ActiverSousTotalisation(); };
  // The report is looked up at launch through Edition(), so a change of orientation is taken into
  // account. The last test lets the print go on only with an open table that holds at least one
  // record.
  ConnecterLancementAuClic(
      *this, *BitBtnApercu, *BoutonImprimer, [this](int Mode) { return PreparerInventaire(Mode); },
      [this] { return &Edition().Rapport(); },
      [this] { return kbmMemTableDotations.Active() && kbmMemTableDotations.RecordCount() > 0; });
  ApresCreation();
}

TFormChoixTypeInventaire::~TFormChoixTypeInventaire() = default;

// Landscape needs both the choice and the form. A registered portrait edition never makes the
// landscape form, and then portrait is returned whatever the orientation says. FormPortrait must
// always be set, as it is dereferenced without a test.
TFormEditionInventairePortrait& TFormChoixTypeInventaire::Edition() const {
  if (RadioGroupOrientation->ItemIndex() == 1 && FormPaysage != nullptr) return *FormPaysage;
  return *FormPortrait;
}

// Puts the window back to its starting choices. The break and the notes are not touched and keep
// what the window already holds; for that reason the sub-totals are worked out last, from the
// current break.
void TFormChoixTypeInventaire::InitialiserChoix() {
  const TDateTime revision = DateRevision();
  // A revision date of 0 counts as none, and the exercise end is then proposed. PreparerBase
  // writes its own date over this one for registered editions.
  MaskEditDateArrete->setText(editionsqt::Q(KELFormater::Date(revision > 0 ? revision : FinExercice())));
  RadioGroupTypeEdition->SetItemIndex(0);
  RadioGroupSousTotal->SetItemIndex(0);
  InitialiserPlages();
  CheckBoxToutesDates->setChecked(true);
  // Emptied and disabled by hand, since ticking the box by code does not run its click handler.
  MaskEditDateDeb->clear(), MaskEditDateFin->clear();
  MaskEditDateDeb->setEnabled(false), MaskEditDateFin->setEnabled(false);
  CheckBoxCumulQte->setChecked(false);
  RadioGroupOrientation->SetItemIndex(OrientationDotationsPaysage() ? 1 : 0);
  BitBtnApercu->setFocus();
  ActiverSousTotalisation();
}

void TFormChoixTypeInventaire::ActiverSousTotalisation() {
  // The max turns a negative index, meaning no item chosen, into 0 so that the cast stays within
  // the enumeration.
  const auto rupture = static_cast<TRuptureInventaire>(std::max(0, RadioGroupRupture->ItemIndex()));
  const auto choisi = static_cast<TSousTotalInventaire>(std::max(0, RadioGroupSousTotal->ItemIndex()));
  bool ouvert = false;
  // Starts at 1: "Aucune" is never disabled on its own. If none of the three others is open for
  // this break, the whole group is disabled below.
  for (int i = 1; i <= 3; ++i) {
    const bool permis = SousTotalInventaireOuvert(rupture, static_cast<TSousTotalInventaire>(i));
    RadioGroupSousTotal->Bouton(i)->setEnabled(permis);
    ouvert = ouvert || permis;
  }
  RadioGroupSousTotal->setEnabled(ouvert);
  // The current choice goes through SousTotalInventairePermis, so a sub-total picked under another
  // break does not stay selected when the new break does not allow it.
  RadioGroupSousTotal->SetItemIndex(SousTotalInventairePermis(rupture, choisi));
}

// Checks the dates, loads the table, then hands options, table and title to the chosen form. The
// order matters: nothing is changed in the form until the load has found rows, so a refused or
// empty run leaves its options and title as they were.
bool TFormChoixTypeInventaire::PreparerInventaire(int Mode) {
  const bool messages = Mode != 0;
  const TDateTime arrete = DateSaisie(MaskEditDateArrete);
  int32_t champ = 0;
  const std::string erreur =
      ControlerDatesDotations(arrete, S(MaskEditDateArrete->text()), CheckBoxToutesDates->isChecked(),
                              S(MaskEditDateDeb->text()), S(MaskEditDateFin->text()), champ);
  if (!erreur.empty()) {
    if (messages) {
      KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
      // The order follows the number that ControlerDatesDotations puts in champ: 0 is the closing
      // date, 1 the first acquisition date and 2 the last.
      QLineEdit* champs[] = {MaskEditDateArrete, MaskEditDateDeb, MaskEditDateFin};
      // rfind from position 0 is a test on the start of the text. Only messages beginning with
      // "Vous devez" move the focus to a field, so rewording them in the control function would
      // lose this.
      if (erreur.rfind("Vous devez", 0) == 0) champs[champ]->setFocus();
    }
    return false;
  }
  TOptionsInventaire o;
  o.DateArrete = arrete;
  o.Rupture = static_cast<TRuptureInventaire>(std::max(0, RadioGroupRupture->ItemIndex()));
  // Checked again here because code can set either group without going through
  // ActiverSousTotalisation. The options and the index used for loading thus get the same
  // permitted pair.
  o.SousTotal = SousTotalInventairePermis(o.Rupture, static_cast<TSousTotalInventaire>(std::max(0, RadioGroupSousTotal->ItemIndex())));
  o.FiscalEco = RadioGroupTypeEdition->ItemIndex() == 1;
  o.CumulQuantites = CheckBoxCumulQte->isChecked();
  o.TypeNote = RadioGroupNotes->ItemIndex() == 1 ? tnNotesImmo : tnAnnotations;
  TSelectionInventaire s;
  s.DateArrete = arrete;
  s.ToutesDates = CheckBoxToutesDates->isChecked();
  // The two acquisition dates are read only when they limit the selection; otherwise they keep the
  // defaults of TSelectionInventaire.
  if (!s.ToutesDates) s.AcquisitionDeb = DateSaisie(MaskEditDateDeb), s.AcquisitionFin = DateSaisie(MaskEditDateFin);
  LirePlagesImmo(*this, s);
  int32_t lignes = 0;
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SetTexte("Chargement de l'édition... ");
  attente.SurTraitement = [&](TAttente*) {
    // The index is derived from the same break and sub-total that the form receives in its
    // options, so the loaded table and the printed breaks agree. Changing one without the other
    // would split the groups.
    lignes = ChargerSelectionInventaire(s, IndexInventaire(o.Rupture, o.SousTotal), kbmMemTableDotations);
  };
  attente.Executer();
  // Zero rows is a failure in every mode, but mode 0 says nothing. The window closes only if it is
  // showing, which leaves batch runs unaffected.
  if (lignes == 0) {
    if (messages) KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères !", mtWarning, mbOKSeul);
    if (isVisible()) done(mrCancel);
    return false;
  }
  TFormEditionInventairePortrait& f = Edition();
  f.Options = o;
  // The form gets a pointer, not a copy: the table belongs to this window, which must stay alive
  // and loaded until the pages are made.
  f.Etat().SetTable(&kbmMemTableDotations);
  f.Rapport().ReportTitle = TitreInventaire(o.Rupture, o.DateArrete);
  // For mode 1 the work ends here with true, and the print button fetches the report from
  // Edition().
  if (Mode == 4) Previsualiser(f);
  return true;
}

void AfficherInventaire() {
  TKELCreerFiches& fiches = CreerFiches();
  // Static because the registry writes to these variables, including when it frees the forms,
  // which may be long after this function has returned.
  static TFormChoixTypeInventaire* choix = nullptr;
  static TFormEditionInventairePortrait* portrait = nullptr;
  static TFormEditionInventairePaysage* paysage = nullptr;
  fiches.CreerFiche(choix);
  fiches.CreerFiche(portrait);
  // Both forms are made up front, since the user can change the orientation while the window is
  // open.
  fiches.CreerFiche(paysage);
  choix->FormPortrait = portrait;
  choix->FormPaysage = paysage;
  choix->InitialiserChoix();
  ExecuterModal(*choix);
}

// ---- The report classes --------------------------------------------------------------------------------------------

namespace {

// One row per registered variant: the name it is created by, then the three settings passed to
// TIQREditionInventaireVariante.
struct TVarianteInventaire {
  const char* Classe;
  bool Paysage;
  TRuptureInventaire Rupture;
  bool FiscalEco;
};
// Five portrait rows, then the same five in landscape. For instance
// "TIQREditionInventairePaysageFisEcoIMNUM" gives landscape, a break by number, and both fiscal
// and economic figures. A row added here is registered with no other change.
constexpr TVarianteInventaire VariantesInventaire[] = {
    {"TIQREditionInventaireNPCI", false, riCompte, false},
    {"TIQREditionInventaireIMNUM", false, riNumero, false},
    {"TIQREditionInventaireFisEcoIMNUM", false, riNumero, true},
    {"TIQREditionInventaireCodeReg", false, riRegroupement, false},
    {"TIQREditionInventaireCodeSec", false, riSection, false},
    {"TIQREditionInventairePaysageNPCI", true, riCompte, false},
    {"TIQREditionInventairePaysageIMNUM", true, riNumero, false},
    {"TIQREditionInventairePaysageFisEcoIMNUM", true, riNumero, true},
    {"TIQREditionInventairePaysageCodeReg", true, riRegroupement, false},
    {"TIQREditionInventairePaysageCodeSec", true, riSection, false},
};

}  // namespace

void EnregistrerEditionsInventaire() {
  EnregistrerClasseIntegrationQR("TIQREditionSuiviHisto", [] { return std::make_unique<TIQREditionSuiviHisto>(); });
  EnregistrerClasseIntegrationQR("TIQREditionSurAmortissement",
                                 [] { return std::make_unique<TIQREditionSurAmortissement>(); });
  EnregistrerClasseIntegrationQR("TIQRDetailVehPart", [] { return std::make_unique<TIQRDetailVehPart>(); });
  // The registered name is spelled "XAnnees", as ClassName() returns it, while the C++ class is
  // written "Xannees". Creation by name depends on the string.
  EnregistrerClasseIntegrationQR("TIQREditionPlanAmortXAnnees", [] { return std::make_unique<TIQREditionPlanAmortXannees>(); });
  EnregistrerClasseIntegrationQR("TIQREditionInventaire", [] { return std::make_unique<TIQREditionInventaire>(); });
  EnregistrerClasseIntegrationQR("TIQREditionInventairePaysage",
                                 [] { return std::make_unique<TIQREditionInventairePaysage>(); });
  // Each factory captures its row by value, so it does not depend on the loop variable, and it
  // makes a new object at every call.
  for (const TVarianteInventaire& v : VariantesInventaire)
    EnregistrerClasseIntegrationQR(v.Classe, [v] {
      return std::make_unique<TIQREditionInventaireVariante>(v.Classe, v.Paysage, v.Rupture, v.FiscalEco);
    });
}

// Common start of all the inventory editions. InitialiserChoix takes its orientation and closing
// date from the settings and the dossier, so it has to run before the lines that impose this
// edition's own values.
void TIQREditionInventaire::PreparerBase(bool Paysage) {
  FPages.clear();
  FFiches.CreerFiche(FChoix);
  // Made only for landscape editions. FPaysage otherwise stays null, which Edition() accepts by
  // falling back on portrait.
  if (Paysage) FFiches.CreerFiche(FPaysage);
  FFiches.CreerFiche(FPortrait);
  FChoix->FormPaysage = FPaysage;
  FChoix->FormPortrait = FPortrait;
  FChoix->InitialiserChoix();
  FChoix->RadioGroupOrientation->SetItemIndex(Paysage ? 1 : 0);
  FChoix->RadioGroupSousTotal->SetItemIndex(siAucun);
  if (Paysage) FChoix->RadioGroupNotes->SetItemIndex(0);
  // The revision date when it lies inside the exercise, before its end; else the exercise's end.
  const TDateTime revision = std::floor(DateRevision());
  // The floor drops the time of day so that whole days are compared. With an exercise from 1
  // January to 31 December, a revision on 30 June is kept; one on the preceding 31 December, or a
  // date of 0, gives the exercise end.
  const bool dedans = revision >= std::floor(DebutExercice()) && revision < std::floor(FinExercice());
  FChoix->MaskEditDateArrete->setText(editionsqt::Q(KELFormater::Date(dedans ? revision : FinExercice())));
}

// Needs PreparerBase first, as FChoix is used without a test.
void TIQREditionInventaire::PreparerVariante(TRuptureInventaire Rupture, bool FiscalEco) {
  FChoix->RadioGroupRupture->SetItemIndex(Rupture);
  FChoix->RadioGroupTypeEdition->SetItemIndex(FiscalEco ? 1 : 0);
  // Called directly so that the sub-totals follow the break just set by code, without relying on a
  // click.
  FChoix->ActiverSousTotalisation();
  // With no asset in the dossier the load is skipped altogether, and Executer then finds no
  // records and produces no page.
  if (DataModuleBDDImmo().NBImmo() > 0) FChoix->PreparerInventaire(0);
}

TIQREditionInventaire::~TIQREditionInventaire() { FFiches.DetruireFiches(); }

// Sets up the choices but loads nothing, unlike the variants, which go on to PreparerVariante.
void TIQREditionInventaire::Preparer() { PreparerBase(false); }

void TIQREditionInventaire::Executer() {
  FPages.clear();
  // The three tests run in this order because the table can be asked for its count only once the
  // window exists and the table is open. Pages from an earlier run are already cleared, so
  // returning here leaves none.
  if (FChoix == nullptr || !FChoix->kbmMemTableDotations.Active() || FChoix->kbmMemTableDotations.RecordCount() == 0)
    return;
  FPages = PagesQuickRep(QuickRep());
}

TQuickRep& TIQREditionInventaire::QuickRep() {
  // The report belongs to a form that exists only after Preparer, so an early call raises an
  // exception instead of following a null pointer.
  if (FChoix == nullptr) throw Exception(ClassName() + " : édition non préparée !");
  return FChoix->Edition().Rapport();
}

void TIQREditionInventairePaysage::Preparer() { PreparerBase(true); }

TIQREditionInventaireVariante::TIQREditionInventaireVariante(std::string Classe, bool Paysage,
                                                             TRuptureInventaire Rupture, bool FiscalEco)
    : FClasse(std::move(Classe)), FPaysage(Paysage), FRupture(Rupture), FFiscalEco(FiscalEco) {}

void TIQREditionInventaireVariante::Preparer() {
  PreparerBase(FPaysage);
  // PreparerBase resets the sub-total, dates and orientation, so the variant's break and
  // allowances can only be applied after it.
  PreparerVariante(FRupture, FFiscalEco);
}

}  // namespace kel
