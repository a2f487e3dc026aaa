// The month of a VAT instalment (see F_ChoixDateAcompteTVA.h).
#include "vat/qt/F_ChoixDateAcompteTVA.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "vat/qt/ApercusAcompteTVA.h"
#include "vat/qt/F_AvertGenTVA.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/GenerationAcompteTVA.h"
#include "vat/returns/PeriodeAcompteTVA.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

// Takes the month and options of an instalment and runs its generation. GenererAcompte sets the
// mode and shows the window; showEvent calls Preparer, which works out the form, resets the
// options and proposes a month; BitBtnOKClick checks the period, fills a generator and runs it.
// LeTypeTVADossier links the two steps: Preparer must have set it before OK reads it. The window
// closes by OK only when the generator reports the instalment stored. The destructor is defined
// here because the header only forward-declares the class held by FApercus, and unique_ptr needs
// it complete to delete it.
TFormChoixDateAcompteTVA::~TFormChoixDateAcompteTVA() = default;

TFormChoixDateAcompteTVA::TFormChoixDateAcompteTVA(QWidget* Parent)
    : TFicheBDD(Parent), FApercus(std::make_unique<TApercusAcompteTVA>(this)) {
  setObjectName("FormChoixDateAcompteTVA");
  setWindowTitle(QString::fromUtf8("Génération d'un acompte"));
  MaskEditDate = ZoneMoisAnneeEditionTVA(this, "MaskEditDate");
  LabelAcompte = new QLabel(this);
  LabelAcompte->setObjectName("LabelAcompte");
  const auto Case = [this](const char* Nom, const char* Texte) { return CaseEditionTVA(this, Nom, Texte); };
  CheckBoxDispensePaiement = Case("CheckBoxDispensePaiement", "Génération d'un acompte en dispense de paiement");
  CheckBoxAnnexe3519 = Case("CheckBoxAnnexe3519", "Demande de remboursement 3519");
  CheckBoxDeclaNeant = Case("CheckBoxDeclaNeant", "Génération d'une déclaration à néant");
  BoutonsOKAnnulerEditionTVA(this, BitBtnOK, BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(LabelAcompte);
  principal->addWidget(MaskEditDate);
  principal->addWidget(CheckBoxDispensePaiement);
  principal->addWidget(CheckBoxAnnexe3519);
  principal->addWidget(CheckBoxDeclaNeant);
  principal->addLayout(RangeeValidationEditionTVA(*this, BitBtnOK, BitBtnAnnuler, [this] { BitBtnOKClick(); }));
  ApresCreation();
}

bool TFormChoixDateAcompteTVA::GenererAcompte() {
  ModeOuvertureAcompte = TModeOuvertureAcompte::moAcompteGeneration;
  return ExecuterModal(*this) == mrOk;
}

void TFormChoixDateAcompteTVA::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Preparer();
}

void TFormChoixDateAcompteTVA::Preparer() {
  // Cleared as well as hidden: OK hands over all three boxes without looking at their visibility,
  // so a tick left from an earlier display under another form would still count.
  for (QCheckBox* c : {CheckBoxDispensePaiement, CheckBoxAnnexe3519, CheckBoxDeclaNeant}) {
    c->setChecked(false);
    c->hide();
  }
  BitBtnOK->setEnabled(true);
  LeTypeTVADossier = CTDosReg.empty() ? TypeTVADossier() : TypeTVARegime(CTDosReg);
  const bool ca12 = LeTypeTVADossier == TTypeTVA::ttvaCA12, ca12a = LeTypeTVADossier == TTypeTVA::ttvaCA12A;
  // With a form that is neither of the two, the title ends without a number and the three options
  // stay hidden.
  LabelAcompte->setText(QString::fromUtf8("Génération de l'acompte ") + (ca12 ? "3514" : ca12a ? "3525-Bis" : ""));
  int32_t annee = 0, mois = 0;
  // The return value tells whether an instalment exists; the proposal receives it beside the year
  // and month, with the exercise's starting year as a further base.
  const bool aucun = !DernierAcompteTVA(annee, mois);
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  MaskEditDate->setText(QString::fromStdString(ProposerPeriodeAcompteTVA(LeTypeTVADossier, aucun, annee, mois, a)));
  CheckBoxDispensePaiement->setVisible(ca12);
  CheckBoxAnnexe3519->setVisible(ca12a);
  CheckBoxDeclaNeant->setVisible(ca12a);
  adjustSize();
  if (ModeOuvertureAcompte == TModeOuvertureAcompte::moAcompteGeneration) {
    MaskEditDate->setFocus();
    MaskEditDate->selectAll();
    // The window's activation puts the cursor of the masked date at its first blank: the whole date is
    // selected again once the date has the focus, so that the month typed replaces the one proposed.
    FSelectionDate = true;
    // Qt keeps a filter once per object however often it is installed, so repeated displays do not
    // pile up calls.
    MaskEditDate->installEventFilter(this);
    QTimer::singleShot(0, MaskEditDate, [this] { SelectionnerDate(); });
  }
}

void TFormChoixDateAcompteTVA::SelectionnerDate() {
  // Works once per opening. Without the focus the flag stays set and the next FocusIn tries again;
  // once the selection is made, later calls leave the cursor where the user puts it.
  if (!FSelectionDate || !MaskEditDate->hasFocus()) return;
  FSelectionDate = false;
  MaskEditDate->selectAll();
}

bool TFormChoixDateAcompteTVA::eventFilter(QObject* Objet, QEvent* Event) {
  // Deferred to the next pass of the event loop, so that the field handles the focus first and
  // does not undo the selection. The event itself is passed on.
  if (Objet == MaskEditDate && Event->type() == QEvent::FocusIn && FSelectionDate)
    QTimer::singleShot(0, MaskEditDate, [this] { SelectionnerDate(); });
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormChoixDateAcompteTVA::BitBtnOKClick() {
  const std::string date = MaskEditDate->text().toStdString();
  int32_t mois = 0, annee = 0;
  // The text is read by position: "03/2024" gives "03" from offset 0 and "2024" from offset 3. The
  // length test before the year keeps substr from throwing on a text shorter than its offset.
  TryStrToInt(Trim(date.substr(0, 2)), mois);
  TryStrToInt(date.size() >= 7 ? Trim(date.substr(3, 4)) : std::string(), annee);
  MoisEnCours = static_cast<uint16_t>(mois);
  AnneeEnCours = static_cast<uint16_t>(annee);
  if (ModeOuvertureAcompte == TModeOuvertureAcompte::moAcompteGeneration) {
    // The first check uses ttvaCA12A whatever the dossier's form, so the lock is tested only on a
    // period that check accepts. The dossier's own form is checked last: for a CA12 this adds its
    // own rules. A locked period leaves the window open with no message from here.
    std::string refus = ControlerPeriodeAcompteTVA(TTypeTVA::ttvaCA12A, date);
    if (refus.empty() && EstDeclarationTVAVerrouillee(mois, annee, true, true)) return;
    if (refus.empty()) refus = ControlerPeriodeAcompteTVA(LeTypeTVADossier, date);
    if (!refus.empty()) {
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      MaskEditDate->setFocus();
      return;
    }
  }
  // A new generator for each OK, so a failed attempt leaves nothing behind for the next one.
  TGenerationAcompteTVA generation;
  // A month that holds an instalment already: computed again only on the warning's "Regénérer".
  generation.DemanderRegeneration = [this] { return TFormAvertGenTVA::Demander(this); };
  // Connected before the run, because the pages are shown during it, ahead of the storage.
  FApercus->Brancher(generation);
  generation.EstDispensePaiement = CheckBoxDispensePaiement->isChecked();
  generation.EstAnnexe3519 = CheckBoxAnnexe3519->isChecked();
  generation.EstDeclaNeant = CheckBoxDeclaNeant->isChecked();
  generation.DateAcompte = date;
  generation.EstGenerationAuto = false;
  generation.ImpressionAuto = ImpressionAuto;
  generation.PrevisualisationAuto = PrevisualisationAuto;
  generation.DepuisCompta = true;
  generation.TypeTVADossier = LeTypeTVADossier;
  generation.ModeOuverture = ModeOuvertureAcompte;
  try {
    // Read inside the try, so that unreadable settings are reported like a failed run instead of
    // escaping the click handler.
    generation.EnregParamTVACommun = LireParamTVACommun();
    generation.EnregParamTVADossier = LireParamTVADossier();
    generation.TraitementGenerationTVA();
  } catch (const std::exception& E) {
    // The settings unread or the run failed (an instalment stored before the firm refused its follow-up row stays
    // stored): no success, the window stays open on the month.
    KelMessageDlg::Afficher(MessageException(E), mtError, mbOKSeul);
    return;
  }
  // OK only for an instalment stored; a run that stopped (its lock's wait cancelled) is no success.
  done(generation.Enregistre() ? mrOk : mrCancel);
}

}  // namespace kel
