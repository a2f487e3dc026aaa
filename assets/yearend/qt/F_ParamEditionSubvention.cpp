// The subsidy print window (see F_ParamEditionSubvention.h).
#include "assets/yearend/qt/F_ParamEditionSubvention.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/OutilsEditionsQt.h"
#include "assets/maintenance/qt/F_EditionSubventions.h"
#include "assets/yearend/qt/F_EditionPlanEtalementSubvention.h"
#include "assets/yearend/qt/OutilsClotureQt.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/Selection.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

namespace {

// Blank or its mask's blanks only.
bool DateVide(const QLineEdit* E) { return Trim(S(E->text())).find_first_not_of(" /") == std::string::npos; }

// Gives the chooser one "code=label" line per entry, in the list's order: code S01 with label
// Tracteur becomes "S01=Tracteur".
std::vector<std::string> CodesLibelles(const TChoixBornes& Liste) {
  std::vector<std::string> r;
  for (const auto& [code, libelle] : Liste) r.push_back(code + "=" + libelle);
  return r;
}

}  // namespace

// Builds the four print forms, one page per print and the shared buttons. Every range goes through
// ConstruireBornes, which wires its box and choosers. Preparer later picks the page and resets the
// choices, and LancerEditionChoisie copies them into the matching print form.
TFormParamEditionSubvention::TFormParamEditionSubvention(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamEditionSubvention");
  setWindowTitle(QString::fromUtf8("Paramètres éditions des subventions"));
  // EditionCourante and LancerEditionChoisie dereference these four pointers without testing them,
  // so the forms must exist before any button can be used.
  FFiches.CreerFiche(FormListe);
  FFiches.CreerFiche(FormCarac);
  FFiches.CreerFiche(FormSuivi);
  FFiches.CreerFiche(FormPlan);
  // The headers are read from EntetesChoix when the chooser opens, not when this is assigned, so
  // whoever calls ChoisirCode sets them first.
  ChoisirCode = [this](const TChoixBornes& Liste, std::string& Code) {
    return TFormChoixListe::AfficherFeuille(CodesLibelles(Liste), Code, "Sélection", false, EntetesChoix);
  };

  PageControlEdition = new QTabWidget(this);
  PageControlEdition->setObjectName("PageControlEdition");
  // With the bar hidden the user can't change page; Preparer alone selects it.
  PageControlEdition->tabBar()->hide();
  const auto page = [this](const char* Nom, const char* Titre) {
    auto* p = new QWidget(PageControlEdition);
    p->setObjectName(Nom);
    PageControlEdition->addTab(p, QString::fromUtf8(Titre));
    return p;
  };
  // The pages are added in the order of TChoixEditionSubvention, because Preparer compares tab
  // indexes with the enum's values.
  TabSheetListe = page("TabSheetListe", "Liste");
  TabSheetCarac = page("TabSheetCarac", "Caractéristiques");
  TabSheetSuivi = page("TabSheetSuivi", "Suivi");
  TabSheetPlan = page("TabSheetPlan", "Etalement");

  // The list.
  CheckBoxCedees = Case(TabSheetListe, "CheckBoxCedees", "Liste des subventions cédées", false);
  CheckBoxAcquises = Case(TabSheetListe, "CheckBoxAcquises", "Liste des subventions acquises", false);
  const auto info = [](QWidget* Parent, const char* Nom, const char* Aide) {
    auto* l = new QLabel(Parent);
    l->setObjectName(Nom);
    l->setPixmap(Parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    l->setToolTip(QString::fromUtf8(Aide));
    return l;
  };
  ImageInfoCedees = info(TabSheetListe, "ImageInfoCedees",
                         "La liste des subventions cédées comporte toutes les subventions dont la date de fin de "
                         "reprise/annulation est sur l'exercice en cours.");
  ImageInfoAcquises = info(TabSheetListe, "ImageInfoAcquises",
                           "La liste des subventions acquises comporte toutes les subventions dont la date de début de "
                           "reprise est sur l'exercice en cours.");
  // The choosers' columns: the subsidies by code and object, their accounts by code and label.
  const QStringList EntetesSubventions{"Code", "Objet"}, EntetesComptes{"Code", QString::fromUtf8("Libellé")};
  // The order matters: LancerEditionChoisie reads index 1 as the sort by account, for the list as
  // for the plan.
  const std::vector<std::string> triSubventions{"Par N° de subvention", "Par N° de compte de subvention"};
  RadioGroupTriListe = new TGroupeRadioImmo(TabSheetListe, "RadioGroupTriListe", "Tri", triSubventions, 0);
  ConstruireBornes(BornesCptListe, TabSheetListe, "CptListe", "Tous les comptes", ChoixComptesSubventions, EntetesComptes);
  ConstruireBornes(BornesSubListe, TabSheetListe, "SubListe", "Toutes les subventions", ChoixSubventions, EntetesSubventions);
  {
    auto* g = new QGridLayout(TabSheetListe);
    g->addWidget(CheckBoxCedees, 0, 0), g->addWidget(ImageInfoCedees, 0, 1);
    g->addWidget(CheckBoxAcquises, 1, 0), g->addWidget(ImageInfoAcquises, 1, 1);
    g->addWidget(RadioGroupTriListe, 2, 0, 1, 6);
    int ligne = 3;
    for (TBornesSubvention* b : {&BornesCptListe, &BornesSubListe}) {
      g->addWidget(b->Tous, ligne, 0), g->addWidget(b->Deb, ligne, 1), g->addWidget(b->ChoixDeb, ligne, 2);
      g->addWidget(b->Fin, ligne, 3), g->addWidget(b->ChoixFin, ligne, 4);
      ++ligne;
    }
  }
  // The characteristics.
  ConstruireBornes(BornesSubCarac, TabSheetCarac, "SubCarac", "Toutes les subventions", ChoixSubventions, EntetesSubventions);
  CheckBoxCommentaire = Case(TabSheetCarac, "CheckBoxCommentaire", "Imprimer commentaire", false);
  {
    auto* g = new QGridLayout(TabSheetCarac);
    g->addWidget(BornesSubCarac.Tous, 0, 0), g->addWidget(BornesSubCarac.Deb, 0, 1), g->addWidget(BornesSubCarac.ChoixDeb, 0, 2);
    g->addWidget(BornesSubCarac.Fin, 0, 3), g->addWidget(BornesSubCarac.ChoixFin, 0, 4);
    g->addWidget(CheckBoxCommentaire, 1, 0);
  }
  // The follow-up.
  RadioGroupTriSuivi = new TGroupeRadioImmo(TabSheetSuivi, "RadioGroupTriSuivi", "Tri",
                                            {"Par N° d'immobilisation", "Par N° de compte d'immobilisation"}, 0);
  ConstruireBornes(BornesCptSuivi, TabSheetSuivi, "CptSuivi", "Tous les comptes", ChoixComptesImmobilisations,
                   {QString::fromUtf8("Numéro"), QString::fromUtf8("Libellé")});
  CheckBoxToutesDates = Case(TabSheetSuivi, "CheckBoxToutesDates", "Toutes les dates de début de reprise", true);
  MaskEditDateDeb = EditDate(TabSheetSuivi, "MaskEditDateDeb");
  MaskEditDateFin = EditDate(TabSheetSuivi, "MaskEditDateFin");
  // Both dates are checked by eventFilter when they lose the focus.
  MaskEditDateDeb->installEventFilter(this);
  MaskEditDateFin->installEventFilter(this);
  {
    auto* g = new QGridLayout(TabSheetSuivi);
    g->addWidget(RadioGroupTriSuivi, 0, 0, 1, 6);
    g->addWidget(BornesCptSuivi.Tous, 1, 0), g->addWidget(BornesCptSuivi.Deb, 1, 1), g->addWidget(BornesCptSuivi.ChoixDeb, 1, 2);
    g->addWidget(BornesCptSuivi.Fin, 1, 3), g->addWidget(BornesCptSuivi.ChoixFin, 1, 4);
    g->addWidget(CheckBoxToutesDates, 2, 0);
    g->addWidget(new QLabel(QString::fromUtf8("Début"), TabSheetSuivi), 2, 1), g->addWidget(MaskEditDateDeb, 2, 2);
    g->addWidget(new QLabel("Fin", TabSheetSuivi), 2, 3), g->addWidget(MaskEditDateFin, 2, 4);
  }
  // The spreading plan.
  RadioGroupTriPlan = new TGroupeRadioImmo(TabSheetPlan, "RadioGroupTriPlan", "Tri", triSubventions, 0);
  ConstruireBornes(BornesSubPlan, TabSheetPlan, "SubPlan", "Toutes les subventions", ChoixSubventions, EntetesSubventions);
  ConstruireBornes(BornesCptPlan, TabSheetPlan, "CptPlan", "Tous les comptes", ChoixComptesSubventions, EntetesComptes);
  {
    auto* g = new QGridLayout(TabSheetPlan);
    g->addWidget(RadioGroupTriPlan, 0, 0, 1, 6);
    int ligne = 1;
    for (TBornesSubvention* b : {&BornesSubPlan, &BornesCptPlan}) {
      g->addWidget(b->Tous, ligne, 0), g->addWidget(b->Deb, ligne, 1), g->addWidget(b->ChoixDeb, ligne, 2);
      g->addWidget(b->Fin, ligne, 3), g->addWidget(b->ChoixFin, ligne, 4);
      ++ligne;
    }
  }
  // The take-back starts have no list: unticked, both dates are to be typed.
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    // Connected to clicked, this runs for the user's action only; Preparer's setChecked doesn't
    // trigger it.
    ActiverBornes();
    MaskEditDateDeb->clear(), MaskEditDateFin->clear();
  });

  // The three button pointers are filled here and dereferenced by the connection that follows, so
  // this call comes first.
  BoutonsCloture(*this, BitBtnApercu, BoutonImprimer, BitBtnFermer);
  // Nothing to print prints no empty sheet after saying so (the print's launch, 1, sends it to the printer).
  ConnecterLancementAvantImpression(*this, *BitBtnApercu, *BoutonImprimer,
                                    [this](int Mode) { return LancerEditionChoisie(Mode == 1); },
                                    [this] { return &EditionCourante().Rapport(); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnApercu), boutons->addWidget(BoutonImprimer), boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PageControlEdition);
  principal->addLayout(boutons);
  ApresCreation();
}

// The destructor's body runs before the members and the child widgets go, so the print forms are
// released while the window is still whole.
TFormParamEditionSubvention::~TFormParamEditionSubvention() { FFiches.DetruireFiches(); }

// Creates the widgets of one range, stores them in B with its list and headers, and connects them.
// The caller places them in the page's layout.
void TFormParamEditionSubvention::ConstruireBornes(TBornesSubvention& B, QWidget* Page, const char* Nom, const char* Tous,
                                                   std::function<TChoixBornes()> Liste, QStringList Entetes) {
  const std::string n = Nom;
  // Nom is the suffix of all five object names: SubListe gives CheckBoxTousSubListe,
  // EditDebSubListe and ToolButtonFinSubListe.
  B.Tous = Case(Page, ("CheckBoxTous" + n).c_str(), Tous, true);
  B.Deb = Edit(Page, ("EditDeb" + n).c_str(), 40, false);
  B.Fin = Edit(Page, ("EditFin" + n).c_str(), 40, false);
  B.ChoixDeb = Choix(Page, ("ToolButtonDeb" + n).c_str());
  B.ChoixFin = Choix(Page, ("ToolButtonFin" + n).c_str());
  B.Entetes = std::move(Entetes);
  B.Liste = std::move(Liste);
  // The connections keep this address for the window's lifetime, so B must be an object that
  // neither moves nor dies before it, as the window's own members are. The list is fetched again
  // at each use.
  TBornesSubvention* b = &B;
  // Unticked by hand, the range opens on the whole list, first to last.
  connect(B.Tous, &QCheckBox::clicked, this, [this, b](bool Coche) {
    // Runs first in both directions: ticking disables and clears the bounds, which leaves nothing
    // more to do, while unticking enables them before they are filled.
    ActiverBornes();
    if (Coche) return;
    ExecuterAction([b] {
      const TChoixBornes l = b->Liste();
      // With nothing to choose from, the range stays open with blank bounds; front and back would
      // be undefined on an empty list.
      if (l.empty()) return;
      // The bounds rely on the list's own order: entries 001, 005 and 014 prefill 001 and 014.
      b->Deb->setText(editionsqt::Q(l.front().first));
      b->Fin->setText(editionsqt::Q(l.back().first));
    });
  });
  for (QToolButton* bouton : {B.ChoixDeb, B.ChoixFin}) {
    // Each button writes to the bound it stands beside, so one connection body serves both ends.
    QLineEdit* champ = bouton == B.ChoixDeb ? B.Deb : B.Fin;
    connect(bouton, &QToolButton::clicked, this, [this, b, champ] {
      ExecuterAction([this, b, champ] {
        std::string code;
        // ChoisirCode receives only the list and the code, so the headers travel through this
        // member and must be set before the call.
        EntetesChoix = b->Entetes;
        // A false answer leaves the bound as it was.
        if (ChoisirCode(b->Liste(), code)) champ->setText(editionsqt::Q(code));
      });
    });
  }
}

// Brings the fields in line with their boxes, on the hidden pages as well. A closed range is
// disabled and emptied, so a print reading its bounds gets empty strings; an open one is enabled
// and keeps its text.
void TFormParamEditionSubvention::ActiverBornes() {
  for (TBornesSubvention* b : {&BornesSubListe, &BornesCptListe, &BornesSubCarac, &BornesCptSuivi, &BornesSubPlan, &BornesCptPlan}) {
    const bool ouvert = !b->Tous->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{b->Deb, b->Fin, b->ChoixDeb, b->ChoixFin}) w->setEnabled(ouvert);
    if (!ouvert) b->Deb->clear(), b->Fin->clear();
  }
  const bool dates = !CheckBoxToutesDates->isChecked();
  MaskEditDateDeb->setEnabled(dates), MaskEditDateFin->setEnabled(dates);
  // Old dates are dropped as well, so they can't restrict a follow-up asked for all dates.
  if (!dates) MaskEditDateDeb->clear(), MaskEditDateFin->clear();
}

// Resets the choices of all four pages, then applies the preselection. setChecked doesn't emit
// clicked, so the ranges are neither prefilled nor enabled by their own connections; the explicit
// ActiverBornes does the enabling.
void TFormParamEditionSubvention::Preparer(TChoixEditionSubvention TypeEdition) {
  FTypeEdition = TypeEdition;
  QWidget* pages[] = {TabSheetListe, TabSheetCarac, TabSheetSuivi, TabSheetPlan};
  const char* titres[] = {"Liste des subventions", "Caractéristiques des subventions", "Suivi des subventions",
                          "Plan d'étalement des subventions"};
  // The enum's value serves as the tab index: eSuiviSubvention is 2, which leaves only
  // TabSheetSuivi visible and picks the third title.
  for (int i = 0; i < 4; ++i) PageControlEdition->setTabVisible(i, i == TypeEdition);
  PageControlEdition->setCurrentWidget(pages[TypeEdition]);
  setWindowTitle(QString::fromUtf8(titres[TypeEdition]));
  RadioGroupTriListe->SetItemIndex(0), RadioGroupTriPlan->SetItemIndex(0), RadioGroupTriSuivi->SetItemIndex(0);
  BornesCptListe.Tous->setChecked(true), BornesSubListe.Tous->setChecked(true);
  CheckBoxCedees->setChecked(false), CheckBoxAcquises->setChecked(false);
  CheckBoxToutesDates->setChecked(true);
  CheckBoxCommentaire->setChecked(false);
  BornesCptPlan.Tous->setChecked(true);
  // The ranges a caller may preset; without a preselection, all.
  for (TBornesSubvention* b : {&BornesSubCarac, &BornesCptSuivi, &BornesSubPlan}) b->Tous->setChecked(FSubSel.empty());
  // Comes after the last box is set, since it derives the state of every field from the boxes.
  // Ranges opened by a preselection are enabled here and get their text just below.
  ActiverBornes();
  if (!FSubSel.empty())
    for (TBornesSubvention* b : {&BornesSubCarac, &BornesCptSuivi, &BornesSubPlan})
      b->Deb->setText(editionsqt::Q(FSubSel)), b->Fin->setText(editionsqt::Q(FSubSel));
  // The preselection serves once: the next call without a new one opens these ranges on
  // everything.
  FSubSel.clear();
}

// A caller that wants a preselection sets FSubSel beforehand, as Preparer uses it up before the
// window appears.
void TFormParamEditionSubvention::AfficherFeuille(TChoixEditionSubvention TypeEdition) {
  Preparer(TypeEdition);
  ExecuterModal(*this);
}

// Maps the current type to its print form. The plan leaves the switch and takes the final return,
// so every path yields a form. The result follows FTypeEdition, so it is asked for again at each
// use rather than kept.
TFormEditionSubventionBase& TFormParamEditionSubvention::EditionCourante() const {
  switch (FTypeEdition) {
    case eListeSubvention: return *FormListe;
    case eCaracSubvention: return *FormCarac;
    case eSuiviSubvention: return *FormSuivi;
    case ePlanSubvention: break;
  }
  return *FormPlan;
}

// Copies the visible page's choices into the print form of the current type, launches it and
// returns its answer. The other forms keep the selection of their last launch.
bool TFormParamEditionSubvention::LancerEditionChoisie(bool Imprimer) {
  const auto bornes = [](const TBornesSubvention& B, std::string& Deb, std::string& Fin) {
    // Bounds are trimmed but not compared here: a first code after the last one goes to the print
    // as typed. A range left on "all" gives two empty strings, because ActiverBornes cleared its
    // fields.
    Deb = Trim(S(B.Deb->text())), Fin = Trim(S(B.Fin->text()));
  };
  switch (FTypeEdition) {
    case eListeSubvention: {
      // A reference, not a copy: the assignments below write straight into the print form's own
      // selection.
      TSelectionListeSubventions& s = FormListe->Selection;
      s.TriParCompte = RadioGroupTriListe->ItemIndex() == 1;
      s.Cedees = CheckBoxCedees->isChecked(), s.Acquises = CheckBoxAcquises->isChecked();
      bornes(BornesSubListe, s.CodeDeb, s.CodeFin);
      bornes(BornesCptListe, s.CptDeb, s.CptFin);
      break;
    }
    case eCaracSubvention:
      bornes(BornesSubCarac, FormCarac->CodeDeb, FormCarac->CodeFin);
      FormCarac->Commentaire = CheckBoxCommentaire->isChecked();
      break;
    case eSuiviSubvention: {
      TSelectionSuiviSubventions& s = FormSuivi->Selection;
      s.TriParCompte = RadioGroupTriSuivi->ItemIndex() == 1;
      bornes(BornesCptSuivi, s.CptDeb, s.CptFin);
      // Read with the same DateSaisie that eventFilter uses, where 0 on a filled field means it
      // isn't a date.
      s.DateDeb = DateSaisie(MaskEditDateDeb), s.DateFin = DateSaisie(MaskEditDateFin);
      break;
    }
    case ePlanSubvention: {
      TSelectionListeSubventions& s = FormPlan->Selection;
      // The plan shares its selection type with the list, but its page has no boxes for Cedees and
      // Acquises. Starting from an empty selection puts such fields at their defaults before the
      // page's choices are written.
      s = {};
      s.TriParCompte = RadioGroupTriPlan->ItemIndex() == 1;
      bornes(BornesSubPlan, s.CodeDeb, s.CodeFin);
      bornes(BornesCptPlan, s.CptDeb, s.CptFin);
      break;
    }
  }
  // Must follow the switch, since the print works from the selection just filled in.
  return EditionCourante().LancerEdition(Imprimer);
}

// Checks a date when the focus leaves it. A blank field passes, including one that holds only the
// mask's slashes and spaces, and so does a disabled one, so clearing the dates raises no message.
bool TFormParamEditionSubvention::eventFilter(QObject* Objet, QEvent* Evenement) {
  auto* champ = qobject_cast<QLineEdit*>(Objet);
  if (Evenement->type() == QEvent::FocusOut && champ != nullptr && champ->isEnabled() && !DateVide(champ) &&
      DateSaisie(champ) == 0) {
    KelMessageDlg::Afficher("Date saisie invalide !", mtError, mbOKSeul);
    // The focus change is still under way at this point, so taking the focus back waits for the
    // event loop's next turn. Passing champ as context drops the call if the field is destroyed
    // first.
    QTimer::singleShot(0, champ, [champ] { champ->setFocus(); });
  }
  // The event goes on to the base even after the message, so the field still completes its own
  // loss of focus.
  return TFicheBDD::eventFilter(Objet, Evenement);
}

}  // namespace kel
