// The cycle notes print, its chooser and its registered edition (see F_EditionNoteCycle.h).
#include "revision/dashboard/qt/F_EditionNoteCycle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QRRichText.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "revision/dashboard/NotesCycle.h"
#include "revision/qt/BandesRevision.h"
#include "revision/qt/BoutonsSelectionRevision.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

// One constant feeds both the report set-up and the page header label, so the two texts cannot
// drift apart.
constexpr const char* TitreNoteCycle = "Edition des notes de cycle";

}  // namespace

TFormEditionNoteCycle::TFormEditionNoteCycle(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionNoteCycle");
  FctCode = "CENY";
  // The bands must exist before the report is handed to the base form, so Construire comes before
  // DefinirQuickRep.
  Construire();
  DefinirQuickRep(QuickRepNoteCycle);
}

TFormEditionNoteCycle::~TFormEditionNoteCycle() = default;

void TFormEditionNoteCycle::Construire() {
  TQuickRep& r = QuickRepNoteCycle;
  // Both lambdas run later, on the form's state at that time. FPeriode is still null on this line
  // and is set a few lines down, so the caption lambda must not be called before Construire has
  // ended. FNotes is empty until ChargementDonnee fills it.
  PreparerRapportLignesRevision(r, "QuickRepNoteCycle", TitreNoteCycle, FIndex, FDossier, FCabinet,
                                [this] { return FNotes.size(); },
                                [this] { FPeriode->Caption = PeriodeNoteCycle(PeriodeDeExercice); });
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 24;
  LibelleRevision(entete, "QRLabelTitre", 0, 2, 190, 14, taCentre, true).Caption = TitreNoteCycle;
  FPeriode = &LibelleRevision(entete, "QRLabelDateDos", 0, 10, 190, 10, taCentre);
  FDossier = &LibelleRevision(entete, "QRLabelNomDossier", 0, 16, 190, 10);

  FCabinet = &PiedPageRevision(r, "QRLabelNomCabinet");

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 12;
  auto& cadre = detail.Ajouter<TQRShape>("QRShapeCadre");
  cadre.Shape = TQRShapeType::qrsHorLine;
  cadre.Left = 0, cadre.Top = 0, cadre.Width = 190, cadre.Height = 0.5;
  auto& cycle = LibelleRevision(detail, "QRLabelCycle", 0, 1, 190, 8, taGauche, true);
  auto& note = detail.Ajouter<TQRRichText>("QRMemoCycleNote");
  note.Left = 0, note.Top = 6, note.Width = 190, note.Height = 5;
  note.Font.Taille = 8;
  // FIndex is -1 between a load and the first row, so the index is checked at both ends. With
  // three notes, indexes 0 to 2 give their text, and -1 or 3 gives an empty string instead of a
  // read outside the vector.
  note.Texte = [this] {
    return FIndex >= 0 && static_cast<size_t>(FIndex) < FNotes.size() ? FNotes[static_cast<size_t>(FIndex)].second : std::string();
  };
  // cadre and cycle are captured by reference and used long after Construire has returned, so both
  // must stay in the band as long as this handler can run.
  detail.BeforePrint = [this, &cadre, &cycle](TQRCustomBand&, bool&) {
    // The rule is drawn above the first note only; the following ones print without a separator.
    cadre.Enabled = FIndex == 0;
    if (FIndex >= 0 && static_cast<size_t>(FIndex) < FNotes.size())
      cycle.Caption = LigneCycleNoteCycle(FNotes[static_cast<size_t>(FIndex)].first);
  };
}

// Fills the work table for the exercise and the two bounds, then reads it back into FNotes: the
// cycle first, its note text second. The fill must come first, or FNotes would hold the rows of
// the previous selection. FIndex goes back to "before the first row". The value returned is the
// count given by the fill, not the size of FNotes.
int TFormEditionNoteCycle::ChargementDonnee() {
  const int n = ChargerNotesCycle(PeriodeDeExercice, DebutCycle, FinCycle);
  FNotes = LireTMPNoteCycle();
  FIndex = -1;
  return n;
}

// The load takes place whatever the destination. diNeant leaves before the message and the
// preview, which lets TIQRNoteCycle::Preparer call this without opening a window. All other
// destinations end in the modal preview.
bool TFormEditionNoteCycle::LancerEdition(TDestinationImpression TypeLancement) {
  const bool lignes = ChargementDonnee() > 0;
  if (TypeLancement == diNeant) return lignes;
  if (!lignes) {
    KelMessageDlg::Afficher("Il n'y aucune note de cycle à éditer.", mtInformation, mbOKSeul);
    return false;
  }
  PrevisualiserModal();
  return true;
}

TFormChoixNoteCycle::TFormChoixNoteCycle(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormChoixNoteCycle");
  setWindowTitle("Edition de la liste des notes de cycle");
  auto* racine = new QVBoxLayout(this);
  auto* cycles = new QGroupBox("Cycles ", this);
  auto* g = new QGridLayout(cycles);
  // Edit and Bouton are references to the member pointers, and BorneCycleRevision has to set them
  // before the connect uses Bouton. The slot's capture of Edit refers to the member itself, not to
  // a local of this lambda, so it still finds the field when the button is clicked later.
  auto borne = [this, g, cycles](int Ligne, const char* Titre, QLineEdit*& Edit, QPushButton*& Bouton, const char* Nom) {
    BorneCycleRevision(g, cycles, Ligne, Titre, Edit, Bouton, Nom);
    connect(Bouton, &QPushButton::clicked, this, [this, &Edit] { ChoisirCycle(*Edit); });
  };
  borne(0, "Début", MaskEditDebut, BitBtnDebut, "MaskEditDebut");
  borne(1, "Fin", MaskEditFin, BitBtnFin, "MaskEditFin");
  racine->addWidget(cycles);
  auto* exercice = new QGroupBox("Exercice ", this);
  auto* le = new QVBoxLayout(exercice);
  ComboBoxExercice = new QComboBox(exercice);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  le->addWidget(ComboBoxExercice);
  racine->addWidget(exercice);
  racine->addLayout(BoutonsSelectionRevision(*this, "&Aperçu...", BitBtnApercu, BitBtnImprimer, BitBtnFermer,
                                             [this] { Apercu(); }, [this] { Imprimer(); }));
}

TFormChoixNoteCycle::~TFormChoixNoteCycle() { FFiches.DetruireFiches(); }

// Charger loads the notes into this form, then Apercu and Imprimer call Edition again to show or
// print them. Repeated calls must therefore give back the same form with its notes.
TFormEditionNoteCycle& TFormChoixNoteCycle::Edition() {
  FFiches.CreerFiche(FEdition);
  return *FEdition;
}

// Runs at each display, so an earlier choice is not kept: the bounds return to "1" and "Z" and the
// first exercise is selected. Without the clear, a second display would list the exercises twice.
// Their order matters, because Charger passes only the position in the list to
// CodeExerciceNoteCycle.
void TFormChoixNoteCycle::showEvent(QShowEvent* Event) {
  ComboBoxExercice->clear();
  for (const std::string& e : ExercicesNoteCycle()) ComboBoxExercice->addItem(QString::fromStdString(e));
  ComboBoxExercice->setCurrentIndex(0);
  MaskEditDebut->setText("1");
  MaskEditFin->setText("Z");
  TFicheBDD::showEvent(Event);
}

void TFormChoixNoteCycle::ChoisirCycle(QLineEdit& Edit) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE ORDER BY CYC_CODE");
  q->FieldByName("CYC_CODE").SetDisplayLabel("Code cycle     ");
  q->FieldByName("CYC_LIB").SetDisplayLabel("Libellé du cycle");
  ChoisirCodeDansEdit(*q, Edit, "Sélection", "Code cycle", ecUpperCase, 1);
}

// Common to the preview and the print: copies the choices into the edition form, then loads. The
// fields must be set before ChargementDonnee, which reads them. The warning is shown here, so a
// caller that gets false just stops.
bool TFormChoixNoteCycle::Charger() {
  TFormEditionNoteCycle& e = Edition();
  e.PeriodeDeExercice = CodeExerciceNoteCycle(ComboBoxExercice->currentIndex());
  e.DebutCycle = MaskEditDebut->text().trimmed().toStdString();
  e.FinCycle = MaskEditFin->text().trimmed().toStdString();
  if (e.ChargementDonnee() > 0) return true;
  KelMessageDlg::Afficher("Il n'y aucune note de cycle à éditer !", mtWarning, mbOKSeul);
  return false;
}

bool TFormChoixNoteCycle::Apercu() {
  // The bounds are compared as text, by character code and not by numeric value. "1" to "Z" passes
  // because digits come before capitals, "10" to "2" passes too, and "a" to "Z" is refused because
  // small letters come after capitals. Equal bounds are accepted.
  if (MaskEditDebut->text().trimmed() > MaskEditFin->text().trimmed()) {
    KelMessageDlg::Afficher("Le cycle de début est supérieur au cycle de fin !", mtWarning, mbOKSeul);
    MaskEditDebut->setFocus();
    return false;
  }
  if (!Charger()) return false;
  Edition().PrevisualiserModal();
  return true;
}

bool TFormChoixNoteCycle::Imprimer() {
  if (!Charger()) return false;
  TMultiQuickRep multi;
  // The list holds a pointer to the report inside the edition form, which must therefore stay
  // alive until Imprimer returns.
  multi.ListeQuickReports = {&Edition().QuickRep()};
  multi.Imprimer();
  return true;
}

TIQRNoteCycle::TIQRNoteCycle(std::string Lib, bool IntegrerListe) : TIQRFicheRevision(std::move(Lib), IntegrerListe) {}

// The whole selection is set again at each call, before LancerEdition reads it for its load.
// FLignes then tells whether there is at least one note to print.
void TIQRNoteCycle::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiche->DebutCycle = "1";
  FFiche->FinCycle = "Z";
  FFiche->PeriodeDeExercice = 0;
  FLignes = FFiche->LancerEdition(diNeant);
}

}  // namespace kel
