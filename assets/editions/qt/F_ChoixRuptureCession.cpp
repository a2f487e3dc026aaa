// The disposals list's dialog, form and registered edition (see F_ChoixRuptureCession.h).
#include "assets/editions/qt/F_ChoixRuptureCession.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

namespace {

// Lets the user choose which disposals to list, then loads, previews or prints them. LancerEdition
// copies the dialog's controls into the Selection held by the list form, has the list load its
// table from it, and opens the preview when asked; the print button works on that same list. The
// two forms are reached through the pointers below, so the menu and the registered edition share
// them and whatever state they hold. The registered edition runs the dialog silently, then
// replaces the selection with its own and loads again.
TFormChoixRuptureCession* gFormChoixRuptureCession = nullptr;
TFormListeCession* gFormListeCession = nullptr;


}  // namespace

// The list is built on the form's own Selection. That member is declared before FListe, so it
// exists when the list is created and outlives it on destruction; keep this order.
TFormListeCession::TFormListeCession(QWidget* Parent)
    : TFicheBDDEdition(Parent), FListe(std::make_unique<TListeCessions>(Selection)) {
  setObjectName("FormListeCession");
  PreparerFormeEdition(*this, "ILCE", FListe->QuickRep());
}

TFormListeCession::~TFormListeCession() = default;

TFormChoixRuptureCession& FormChoixRuptureCession() {
  CreerFiches().CreerFiche(gFormChoixRuptureCession);
  return *gFormChoixRuptureCession;
}
TFormListeCession& FormListeCession() {
  CreerFiches().CreerFiche(gFormListeCession);
  return *gFormListeCession;
}

void AfficherListeSorties() {
  FormListeCession();
  TFormChoixRuptureCession& f = FormChoixRuptureCession();
  // The dialog is shared and may still hold an earlier range, so both ends are emptied before
  // Initialiser reads them.
  f.FImmoDeb.clear(), f.FImmoFin.clear();
  f.Initialiser();
  f.exec();
}

TFormChoixRuptureCession::TFormChoixRuptureCession(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormChoixRuptureCession");
  setWindowTitle(QString::fromUtf8("Edition des sorties"));
  // A caller may replace this hook but must leave it callable, because LancerEdition invokes it
  // without a test.
  Previsualiser = [](TFormListeCession& Liste) { Liste.PrevisualiserModal(); };
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlages, true, "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS");
  QGroupBox* dates = GroupeDates(this, CheckBoxToutesDates, MaskEditDateDeb, MaskEditDateFin,
                                 {"CheckBoxToutesDates", "Toutes dates de sorties", "MaskEditDateDeb", "Sorties entre le",
                                  "MaskEditDateFin", "et le "});
  // The position of a label is its break number: ActiverSousTotaux switches on it, LancerEdition
  // stores it in the selection and the registered edition sets 1 for the asset number. Reordering
  // the labels means changing those places too.
  RadioGroupRupture = new TGroupeRadioImmo(this, "RadioGroupRupture", "",
                                           {"Par n° de plan comptable immo.", "Par n° d'immobilisation", "Par structure",
                                            "Par code regroupement", "Par code section", "Par date d'entrée"},
                                           0, 2);
  RadioGroupSousTotal = new TGroupeRadioImmo(this, "RadioGroupSousTotal", "Sous-totalisation interne",
                                             {"Aucune", "Section", "Regroupement", "N° de plan comptable immo."}, 0);
  QHBoxLayout* boutons = ConstruireBoutons(BitBtnApercu, BitBtnFermer, BoutonImprimer);
  auto* choix = new QHBoxLayout;
  choix->addWidget(RadioGroupRupture), choix->addWidget(RadioGroupSousTotal);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addWidget(dates), principal->addLayout(choix), principal->addLayout(boutons);

  // The clicked signal comes from the user's action and not from setChecked, which is why
  // Initialiser fills and disables the date fields itself.
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    const bool toutes = CheckBoxToutesDates->isChecked();
    if (toutes) {
      MaskEditDateDeb->setText(Q(KELFormater::Date(DebutExercice())));
      MaskEditDateFin->setText(Q(KELFormater::Date(FinExercice())));
    }
    MaskEditDateDeb->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
    if (!toutes) MaskEditDateDeb->setFocus();
  });
  RadioGroupRupture->SurClic = [this] { ActiverSousTotaux(); };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The document is named before the run, so the title is already set when the preview opens.
  ConnecterBoutons(BitBtnApercu, BoutonImprimer, [this](TDestinationImpression Mode) {
    NommerDocument();
    return LancerEdition(Mode);
  }, [] { return &FormListeCession().Liste().QuickRep(); });
  BoutonImprimer->AvantImpression = [](TBoutonImprimer&, bool& Imprimer) {
    TMemTable& t = FormListeCession().Liste().Table();
    // Active is tested first, so the record count is not asked of a closed table.
    Imprimer = t.Active() && t.RecordCount() > 0;
  };
  ApresCreation();
}

TFormChoixRuptureCession::~TFormChoixRuptureCession() = default;

void TFormChoixRuptureCession::Initialiser() {
  InitialiserPlages();
  CheckBoxToutesDates->setChecked(true);
  MaskEditDateDeb->setText(Q(KELFormater::Date(DebutExercice())));
  MaskEditDateFin->setText(Q(KELFormater::Date(FinExercice())));
  MaskEditDateDeb->setEnabled(false), MaskEditDateFin->setEnabled(false);
  // Applied after InitialiserPlages, which would otherwise come after the preset. One end alone is
  // ignored: both must be filled.
  if (!FImmoDeb.empty() && !FImmoFin.empty()) PoserBornesImmo(FImmoDeb, FImmoFin);
  BitBtnApercu->setFocus();
  // The break is not reset in this method, so the sub-totals are brought back in line with
  // whichever break is selected.
  ActiverSousTotaux();
}

// Everything is enabled first and then narrowed, otherwise a button switched off for the previous
// break would stay off. A break on account, grouping or section loses the sub-total on that same
// field; the other three breaks lose the whole group. For example, break 3 (grouping) disables
// button 2 (grouping).
void TFormChoixRuptureCession::ActiverSousTotaux() {
  RadioGroupSousTotal->setEnabled(true);
  for (int i = 0; i < 4; ++i) RadioGroupSousTotal->Bouton(i)->setEnabled(true);
  // No selected button gives a negative index, which is read as the first entry.
  const int rupture = std::max(0, RadioGroupRupture->ItemIndex());
  RadioGroupSousTotal->SetItemIndex(SousTotalListePermis(rupture, std::max(0, RadioGroupSousTotal->ItemIndex())));
  switch (rupture) {
    case 0: RadioGroupSousTotal->Bouton(3)->setEnabled(false); break;
    case 3: RadioGroupSousTotal->Bouton(2)->setEnabled(false); break;
    case 4: RadioGroupSousTotal->Bouton(1)->setEnabled(false); break;
    default: RadioGroupSousTotal->setEnabled(false); break;
  }
}

void TFormChoixRuptureCession::NommerDocument() {
  TFormListeCession& liste = FormListeCession();
  TQuickRep& r = liste.Liste().QuickRep();
  // The current title goes in as the last argument and the result replaces it, so a later run
  // starts from the title this one leaves.
  r.ReportTitle = NomDocumentEdition(liste.MasqueDocument(), KELFormater::Date(FinExercice()), MaskEditDateDeb,
                                     MaskEditDateFin, "ILCE", r.ReportTitle);
}

bool TFormChoixRuptureCession::LancerEdition(TDestinationImpression Mode) {
  const bool messages = Mode != diNeant;
  TFormListeCession& liste = FormListeCession();
  TSelectionListeCessions& s = liste.Selection;
  // The break, the sub-total and the date texts are stored before the register check, so they
  // change even when the launch is refused there.
  s.Rupture = std::max(0, RadioGroupRupture->ItemIndex());
  s.SousTotal = std::max(0, RadioGroupSousTotal->ItemIndex());
  s.TexteDateDeb = S(MaskEditDateDeb->text()), s.TexteDateFin = S(MaskEditDateFin->text());
  if (!RegistreEditable(messages)) return false;
  s.ToutesImmos = CheckBoxToutesImmos->isChecked();
  s.ImmoDeb = Trim(S(EditImmoDeb->text())), s.ImmoFin = Trim(S(EditImmoFin->text()));
  s.TousComptes = CheckBoxTousComptes->isChecked();
  s.CompteDeb = Trim(S(EditCompteDeb->text())), s.CompteFin = Trim(S(EditCompteFin->text()));
  s.TousRegroupements = CheckBoxTousRegs->isChecked();
  s.RegroupementDeb = Trim(S(EditRegDeb->text())), s.RegroupementFin = Trim(S(EditRegFin->text()));
  s.TousSections = CheckBoxTousSecs->isChecked();
  s.SectionDeb = Trim(S(EditSecDeb->text())), s.SectionFin = Trim(S(EditSecFin->text()));
  s.ToutesDates = CheckBoxToutesDates->isChecked();
  s.DateDeb = DateSaisie(MaskEditDateDeb), s.DateFin = DateSaisie(MaskEditDateFin);
  // Filled by the lambda through a reference and read right after Patienter returns.
  int32_t lignes = 0;
  Patienter("Traitement en cours...", [&](TAttente*) { lignes = liste.Liste().Charger(); });
  if (lignes == 0) {
    if (messages)
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères !", mtWarning, mbOKSeul);
    return false;
  }
  // For the print button the method stops at a loaded table and returns true; the preview belongs
  // to diPrevu alone.
  if (Mode == diPrevu) Previsualiser(liste);
  return true;
}

// ---- The registered edition ------------------------------------------------------------------------------------

TIQREditionListeSorties::TIQREditionListeSorties(std::string Lib, bool IntegrerListe)
    : TIQREditionImmo(std::move(Lib), IntegrerListe) {}

void TIQREditionListeSorties::Preparer() {
  FPages.clear();
  FFiches.CreerFiche(gFormChoixRuptureCession);
  FFiches.CreerFiche(gFormListeCession);
  gFormChoixRuptureCession->Initialiser();
  // The result is ignored on purpose of the reload below: whether or not the dialog's run found
  // rows, the table is loaded again from the new selection.
  gFormChoixRuptureCession->LancerEdition(diNeant);
  // By asset number over the whole register and exercise, whatever the dialog holds.
  TSelectionListeCessions& s = gFormListeCession->Selection;
  // Assigned in place, because the list was built on this very object; options left by the
  // dialog's run are dropped with it.
  s = TSelectionListeCessions();
  s.Rupture = 1;
  s.TexteDateDeb = KELFormater::Date(DebutExercice()), s.TexteDateFin = KELFormater::Date(FinExercice());
  gFormListeCession->Liste().Charger();
}

TQuickRep& TIQREditionListeSorties::QuickRep() { return FormListeCession().Liste().QuickRep(); }

}  // namespace kel
