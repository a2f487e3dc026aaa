// The asset history follow-up's window, form and registered edition (see F_SelectEditionSuiviHistoImmo.h).
#include "assets/yearend/qt/F_SelectEditionSuiviHistoImmo.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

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
#include "ui/qt/SaisieDatesQt.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

// Carries a print from the choices on screen to a report. The window's controls are read into a
// TSelectionHisto, ChargerSuiviHisto fills the form's QuerySuiviImmos from it, and the form's
// report prints that table. ExecuterEdition is the common path of the preview, the print button
// and the registered edition, told apart by its Mode. It works through FormEdition, so that
// pointer must be set before the first run, as AfficherSuiviHistoImmo and Preparer do.
TFormEditionSuiviHistoImmo::TFormEditionSuiviHistoImmo(QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatSuiviHisto>()) {
  setObjectName("FormEditionSuiviHistoImmo");
  FctCode = "IDOT";
  EnteteAuto = false;
  // The report reads the form's own table. QuerySuiviImmos is declared before FEtat, hence
  // destroyed after it, so the table outlives the report that points to it.
  FEtat->SetTable(&QuerySuiviImmos);
  DefinirQuickRep(FEtat->QuickRep());
}

TFormEditionSuiviHistoImmo::~TFormEditionSuiviHistoImmo() = default;

TFormSelectEditionSuiviHistoImmo::TFormSelectEditionSuiviHistoImmo(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormSelectEditionSuiviHistoImmo");
  setWindowTitle(QString::fromUtf8("Edition du suivi de l'historique"));
  // Held in a public std::function so that a caller can put another preview in its place without
  // changing ExecuterEdition.
  Previsualiser = [](TFormEditionSuiviHistoImmo& F) { F.PrevisualiserModal(); };
  // The order of the captions is part of the logic: the item index is cast straight to
  // TRuptureHisto, so the second button means value 1. The same holds for RadioGroupSousTotal and
  // TSousClassementHisto.
  RadioGroupRupture = new TGroupeRadioImmo(this, "RadioGroupRupture", "",
                                           {"Par n° de plan comptable immo.", "Par n° d'immobilisation", "Par structure",
                                            "Par code de regroupement", "Par code de section"},
                                           0, 2);
  RadioGroupSousTotal = new TGroupeRadioImmo(this, "RadioGroupSousTotal", "Sous-classement interne",
                                             {"Aucune", "Section", "Regroupement", "N° de plan comptable immo."}, 0, 2);
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlages, true, "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS");
  CheckBoxToutesDates = Case(this, "CheckBoxToutesDates", "Toutes les dates d'acquisition", true);
  MaskEditDateDeb = EditDate(this, "MaskEditDateDeb");
  MaskEditDateFin = EditDate(this, "MaskEditDateFin");
  MaskEditDateDeb->installEventFilter(this), MaskEditDateFin->installEventFilter(this);
  g->addWidget(CheckBoxToutesDates, 4, 0);
  LabelDateDeb = new QLabel(QString::fromUtf8("Date de début"), this);
  LabelDateFin = new QLabel(QString::fromUtf8("Date de  fin"), this);
  g->addWidget(LabelDateDeb, 4, 1), g->addWidget(MaskEditDateDeb, 4, 2);
  g->addWidget(LabelDateFin, 4, 4), g->addWidget(MaskEditDateFin, 4, 5);
  CheckBoxAmorties = Case(this, "CheckBoxAmorties", "Inclure les immobilisations complètement amorties", false);
  g->addWidget(CheckBoxAmorties, 5, 0, 1, 3);
  BoutonsCloture(*this, BitBtnApercu, BoutonImprimer, BitBtnFermer);
  auto* choix = new QHBoxLayout;
  choix->addWidget(RadioGroupRupture), choix->addWidget(RadioGroupSousTotal);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BoutonImprimer), boutons->addWidget(BitBtnApercu), boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(choix), principal->addLayout(g), principal->addLayout(boutons);
  // clicked fires on a user's click but not on setChecked, so Initialiser has to clear and disable
  // the dates itself. Unticking proposes the bounds of the exercise.
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    const bool toutes = CheckBoxToutesDates->isChecked();
    ActiverDates(!toutes);
    MaskEditDateDeb->setText(toutes ? QString() : editionsqt::Q(KELFormater::Date(DebutExercice())));
    MaskEditDateFin->setText(toutes ? QString() : editionsqt::Q(KELFormater::Date(FinExercice())));
  });
  RadioGroupRupture->SurClic = [this] { ActiverSousClassement(); };
  // The report is fetched through a lambda because FormEdition is still null while the constructor
  // runs.
  ConnecterLancementAvantImpression(
      *this, *BitBtnApercu, *BoutonImprimer, [this](int Mode) { return ExecuterEdition(Mode); },
      [this] { return &FormEdition->QuickReportSuiviImmos(); });
  ApresCreation();
}

TFormSelectEditionSuiviHistoImmo::~TFormSelectEditionSuiviHistoImmo() = default;

// Does not itself put either radio group back to its first item: the break stays as it was and the
// sub-classification is only realigned with it. Preparer relies on this to choose its break
// beforehand.
void TFormSelectEditionSuiviHistoImmo::Initialiser() {
  InitialiserPlages();
  CheckBoxToutesDates->setChecked(true);
  MaskEditDateDeb->clear(), MaskEditDateFin->clear();
  ActiverDates(false);
  CheckBoxAmorties->setChecked(false);
  ActiverSousClassement();
}

void TFormSelectEditionSuiviHistoImmo::ActiverDates(bool Actives) {
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEditDateDeb, MaskEditDateFin, LabelDateDeb, LabelDateFin})
    w->setEnabled(Actives);
}

void TFormSelectEditionSuiviHistoImmo::ActiverSousClassement() {
  const auto rupture = static_cast<TRuptureHisto>(std::max(0, RadioGroupRupture->ItemIndex()));
  bool ouvert = false;
  // Index 0, "Aucune", is left out of the loop and keeps its state; the whole group is usable once
  // one of items 1 to 3 is open for the break.
  for (int i = 1; i <= 3; ++i) {
    const bool permis = SousClassementHistoOuvert(rupture, static_cast<TSousClassementHisto>(i));
    RadioGroupSousTotal->Bouton(i)->setEnabled(permis);
    ouvert = ouvert || permis;
  }
  RadioGroupSousTotal->setEnabled(ouvert);
  // A choice made under the previous break may no longer be allowed, so it goes through
  // SousClassementHistoPermis; max turns an index of -1, no button checked, into 0.
  RadioGroupSousTotal->SetItemIndex(
      SousClassementHistoPermis(rupture, static_cast<TSousClassementHisto>(std::max(0, RadioGroupSousTotal->ItemIndex()))));
}

bool TFormSelectEditionSuiviHistoImmo::eventFilter(QObject* Objet, QEvent* Evenement) {
  auto* champ = qobject_cast<QLineEdit*>(Objet);
  if (Evenement->type() == QEvent::FocusOut && champ != nullptr && champ->isEnabled()) {
    // A field holding just blanks and slashes, such as "  /  /  ", counts as empty and raises no
    // message.
    if (Trim(S(champ->text())).find_first_not_of(" /") != std::string::npos && DateSaisie(champ) == 0) {
      KelMessageDlg::Afficher("Date incorrecte !", mtError, mbOKSeul);
      // Focus is still moving while FocusOut is handled, so taking it back waits for the event
      // loop. Passing champ as context drops the call if the field is destroyed meanwhile.
      QTimer::singleShot(0, champ, [champ] { champ->setFocus(); });
    } else if (champ == MaskEditDateFin) {
      MettreEnEvidenceDateRevision(champ, DateRevision(), FinExercice());
    }
  }
  return TFicheSelectionImmo::eventFilter(Objet, Evenement);
}

bool TFormSelectEditionSuiviHistoImmo::ExecuterEdition(int Mode) {
  const bool messages = Mode != 0;
  // The unattended run starts from the default ranges, dates and boxes, whatever was left in the
  // window.
  if (Mode == 0) Initialiser();
  TSelectionHisto s;
  s.Rupture = static_cast<TRuptureHisto>(std::max(0, RadioGroupRupture->ItemIndex()));
  s.SousClassement = SousClassementHistoPermis(s.Rupture, static_cast<TSousClassementHisto>(std::max(0, RadioGroupSousTotal->ItemIndex())));
  s.AvecImmosAmorties = CheckBoxAmorties->isChecked();
  s.ToutesDates = CheckBoxToutesDates->isChecked();
  if (!s.ToutesDates) s.AcquisitionDeb = DateSaisie(MaskEditDateDeb), s.AcquisitionFin = DateSaisie(MaskEditDateFin);
  LirePlagesImmo(*this, s);
  TChargementHisto c;
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // s and c are captured by reference and c is read just after Executer, so the load must be
  // finished when Executer returns.
  attente.SurTraitement = [&](TAttente*) { c = ChargerSuiviHisto(s, FormEdition->QuerySuiviImmos); };
  attente.Executer();
  // The report gets the same break and sub-classification as the load, before any preview, so that
  // its grouping matches the rows.
  FormEdition->Etat().Rupture = s.Rupture;
  FormEdition->Etat().SousClassement = s.SousClassement;
  if (c.AucunHistorique) {
    if (messages) KelMessageDlg::Afficher("Aucun historique n'est enregistré ! Impossible d'éditer.", mtWarning, mbOKSeul);
    return false;
  }
  // This is a warning and not a stop: the number of rows below decides whether the run succeeds.
  if (c.AucunComposant && messages)
    KelMessageDlg::Afficher("Il n'existe aucun composant, veuillez modifier votre sélection !", mtWarning, mbOKSeul);
  if (c.Lignes == 0) {
    if (messages)
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères, veuillez modifier votre "
                              "sélection !",
                              mtWarning, mbOKSeul);
    return false;
  }
  // Mode 1 opens nothing here; returning true is what lets the print button go on.
  if (Mode == 4) Previsualiser(*FormEdition);
  return true;
}

void AfficherSuiviHistoImmo() {
  // The pointers are static because both windows are handed to CreerFiches and must stay known
  // from one call to the next.
  static TFormSelectEditionSuiviHistoImmo* choix = nullptr;
  static TFormEditionSuiviHistoImmo* edition = nullptr;
  CreerFiches().CreerFiche(edition);
  CreerFiches().CreerFiche(choix);
  choix->FormEdition = edition;
  choix->Initialiser();
  ExecuterModal(*choix);
}

void TIQREditionSuiviHisto::Preparer() {
  FPages.clear();
  FFiches.CreerFiche(FEdition);
  FFiches.CreerFiche(FChoix);
  FChoix->FormEdition = FEdition;
  // Both indexes are set before ExecuterEdition(0), whose Initialiser then checks the
  // sub-classification against the break. The result is not used here, as ALignes looks at the
  // table itself.
  FChoix->RadioGroupSousTotal->SetItemIndex(0);
  FChoix->RadioGroupRupture->SetItemIndex(rhNumero);
  FChoix->ExecuterEdition(0);
}

}  // namespace kel
