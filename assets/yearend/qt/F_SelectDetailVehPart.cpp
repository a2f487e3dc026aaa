// The private vehicles' window, form and registered edition (see F_SelectDetailVehPart.h).
#include "assets/yearend/qt/F_SelectDetailVehPart.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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

TFormDetailVehPart::TFormDetailVehPart(QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatDetailVehPart>()) {
  setObjectName("FormDetailVehPart");
  setWindowTitle(QString::fromUtf8("Détail pour les véhicules particuliers"));
  FctCode = "IDOT";
  EnteteAuto = false;
  // The base class receives the report held by FEtat, the same one QuickRepDetailVehPart returns,
  // so the lines loaded into Etat() are those it prints. FEtat is created in the initialiser list
  // and therefore exists here.
  DefinirQuickRep(FEtat->QuickRep());
}

TFormDetailVehPart::~TFormDetailVehPart() = default;

// FormDetail is not set here: the caller assigns it before any edition, and the print lambda reads
// it only when called.
TFormSelectDetailVehPart::TFormSelectDetailVehPart(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormSelectDetailVehPart");
  setWindowTitle(QString::fromUtf8("Edition du calcul des véhicules particuliers"));
  // ExecuterEdition calls this member in mode 4, so the preview can be replaced without touching
  // the selection.
  Previsualiser = [](TFormDetailVehPart& F) { F.PrevisualiserModal(); };
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlages, true, "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS");
  CheckBoxToutesDates = Case(this, "CheckBoxToutesDates", "Toutes les dates d'acquisition", true);
  MaskEditDateDeb = EditDate(this, "MaskEditDateDeb");
  MaskEditDateFin = EditDate(this, "MaskEditDateFin");
  g->addWidget(CheckBoxToutesDates, 4, 0);
  g->addWidget(new QLabel(QString::fromUtf8("Date de début."), this), 4, 1), g->addWidget(MaskEditDateDeb, 4, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Date de  fin."), this), 4, 4), g->addWidget(MaskEditDateFin, 4, 5);
  // Sets the three button pointers, which the layout and the print connection below use; it has to
  // come before both.
  BoutonsCloture(*this, BitBtnApercu, BoutonImprimer, BitBtnFermer);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnApercu), boutons->addWidget(BoutonImprimer), boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addLayout(boutons);
  // clicked answers the user only, not setChecked, so Initialiser has to set the state of the date
  // edits itself.
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    const bool toutes = CheckBoxToutesDates->isChecked();
    MaskEditDateDeb->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
    if (!toutes) MaskEditDateDeb->setFocus();
  });
  // The selection runs just before printing; nothing selected prints nothing.
  ConnecterLancementAvantImpression(
      *this, *BitBtnApercu, *BoutonImprimer, [this](int Mode) { return ExecuterEdition(Mode); },
      [this] { return &FormDetail->QuickRepDetailVehPart(); });
  ApresCreation();
}

TFormSelectDetailVehPart::~TFormSelectDetailVehPart() = default;

// The window is reused from one opening to the next, so this puts back the ranges and the choice
// of all dates. The edits already hold the limits of the accounting year for when the box is
// unticked.
void TFormSelectDetailVehPart::Initialiser() {
  InitialiserPlages();
  CheckBoxToutesDates->setChecked(true);
  MaskEditDateDeb->setText(editionsqt::Q(KELFormater::Date(DebutExercice())));
  MaskEditDateFin->setText(editionsqt::Q(KELFormater::Date(FinExercice())));
  MaskEditDateDeb->setEnabled(false), MaskEditDateFin->setEnabled(false);
  BitBtnApercu->setFocus();
}

// Reads the criteria, loads the lines into FormDetail, then reports an empty result or goes on. A
// false result keeps the print from starting.
bool TFormSelectDetailVehPart::ExecuterEdition(int Mode) {
  const bool messages = Mode != 0;
  TSelectionVehPart s;
  if (!CheckBoxToutesDates->isChecked()) {
    // The two dates count only as a pair: if either is missing, neither is copied into the
    // selection.
    const TDateTime deb = DateSaisie(MaskEditDateDeb), fin = DateSaisie(MaskEditDateFin);
    if (deb > 0 && fin > 0)
      s.AcquisitionDeb = deb, s.AcquisitionFin = fin;
    else if (messages)
      KelMessageDlg::Afficher("Vous devez renseigner des dates d'aquisition (début et fin) !", mtWarning, mbOKSeul);
  }
  LirePlagesImmo(*this, s);
  bool aucune = false;
  TEtatDetailVehPart& etat = FormDetail->Etat();
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SetTexte("Vérification des valeurs en cours... ");
  // Capturing by reference works because Executer runs the work while these locals are alive. The
  // lines go straight into the report's state and replace those of the previous edition.
  attente.SurTraitement = [&](TAttente* A) {
    if (A != nullptr) A->SetTexte("Ouverture de la table immobilisation... ");
    etat.Lignes = ChargerVehiculesParticuliers(s, aucune);
  };
  attente.Executer();
  // Two empty results are told apart: aucune gives the message that no asset is recorded, while an
  // empty list alone means that the criteria matched nothing.
  if (aucune || etat.Lignes.empty()) {
    if (messages) {
      KelMessageDlg::Afficher(aucune ? "Aucune immobilisation n'est enregistrée !\r\nImpossible d'éditer"
                                     : "Il n'existe aucun enregistrement correspondant à ces critères,\r\nveuillez "
                                       "essayer une autre sélection !",
                              mtWarning, mbOKSeul);
      // The window is closed only if it is on screen.
      if (isVisible()) done(mrCancel);
    }
    return false;
  }
  // Only the preview is opened here; for mode 1 the true result lets the caller go on to print.
  if (Mode == 4) Previsualiser(*FormDetail);
  return true;
}

void AfficherDetailVehPart() {
  // The static pointers keep both forms from one call to the next. The report form must be linked
  // to the selection before the modal run, since the buttons use it.
  static TFormSelectDetailVehPart* choix = nullptr;
  static TFormDetailVehPart* detail = nullptr;
  CreerFiches().CreerFiche(detail);
  CreerFiches().CreerFiche(choix);
  choix->FormDetail = detail;
  choix->Initialiser();
  ExecuterModal(*choix);
}

// Prepares the edition without showing the selection window: default criteria, then mode 0, which
// gives no message. The result is not read because ALignes looks at the loaded lines itself.
void TIQRDetailVehPart::Preparer() {
  FPages.clear();
  FFiches.CreerFiche(FEdition);
  FFiches.CreerFiche(FChoix);
  FChoix->FormDetail = FEdition;
  FChoix->Initialiser();
  FChoix->ExecuterEdition(0);
}

}  // namespace kel
