// The entry of one periodic item and the choice of the previous-year items (see F_AsChargePeriodiqueSaisie.h).
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/ValeursRevision.h"
#include "accounting/qt/F_Compte.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/periodic/ChargePeriodique.h"

namespace kel {

namespace {

QString Q8(const std::string& s) { return QString::fromStdString(s); }
std::string S8(const QString& s) { return s.toStdString(); }

// The dates are read back through displayText(), which keeps the mask's blanks in place; text()
// drops them and would give "//" for an empty field.
QLineEdit* EditDate(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setInputMask("99/99/9999;_");
  e->setMaximumWidth(100);
  return e;
}

// A date of 0 means none and empties the field instead of showing the calendar's origin.
void MontrerDate(QLineEdit* Edit, TDateTime D) { Edit->setText(D > 0 ? Q8(DateToStr(D)) : QString()); }

// These positions must match the header labels and the column count given in the constructor of
// TFormAsChoixCharge.
constexpr int ColCode = 0, ColLib = 1, ColPourc = 2, ColProrata = 3, ColProvNM1 = 4, ColDeb = 5, ColFin = 6;

}  // namespace

// ---- Entry of one item ------------------------------------------------------------------------------------------

TFormAsChargePeriodiqueSaisie::TFormAsChargePeriodiqueSaisie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsChargePeriodiqueSaisie");
  setWindowTitle(QString::fromUtf8("Saisie d'une charge périodique"));
  GroupBoxLibelle = new QGroupBox(QString::fromUtf8("Libellé écriture"), this);
  EditLibelle = new QLineEdit(GroupBoxLibelle);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(50);
  (new QVBoxLayout(GroupBoxLibelle))->addWidget(EditLibelle);

  GroupBoxRegul = new QGroupBox(this);
  GroupBoxRegul->setObjectName("GroupBoxRegul");
  EditCptRegul = new QLineEdit(GroupBoxRegul);
  EditCptRegul->setObjectName("EditCptRegul");
  // The account can only change through ChoisirCompteRegul, which updates its label at the same
  // time; typing here would separate the two.
  EditCptRegul->setReadOnly(true);
  LabelCptRegul = new QLabel(GroupBoxRegul);
  LabelCptRegul->setObjectName("LabelCptRegul");
  BtnChoixCompte = new QPushButton("...", GroupBoxRegul);
  BtnChoixCompte->setObjectName("BtnChoixCompte");
  BtnChoixCompte->setAutoDefault(false);
  auto* lr = new QHBoxLayout(GroupBoxRegul);
  lr->addWidget(EditCptRegul);
  lr->addWidget(BtnChoixCompte);
  lr->addWidget(LabelCptRegul, 1);

  GroupBoxMontants = new QGroupBox(QString::fromUtf8("Saisie des montants"), this);
  EditMontant = new TEditMonnaie(GroupBoxMontants);
  EditMontant->setObjectName("EditMontant");
  EditMontant->setMaxLength(12);
  EditMontant->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  EditDateDeb = EditDate(GroupBoxMontants, "EditDateDeb");
  EditDateFin = EditDate(GroupBoxMontants, "EditDateFin");
  LabelProrata = new QLabel(GroupBoxMontants);
  LabelProrata->setObjectName("LabelProrata");
  TitreMontantCalcule = new QLabel(GroupBoxMontants);
  LabelMontantCalcule = new TLabelMonnaie(GroupBoxMontants);
  LabelMontantCalcule->setObjectName("LabelMontantCalcule");
  auto* lm = new QHBoxLayout(GroupBoxMontants);
  lm->addWidget(new QLabel("Montant", GroupBoxMontants));
  lm->addWidget(EditMontant);
  lm->addWidget(new QLabel("Du", GroupBoxMontants));
  lm->addWidget(EditDateDeb);
  lm->addWidget(new QLabel("Au", GroupBoxMontants));
  lm->addWidget(EditDateFin);
  lm->addWidget(new QLabel("Prorata", GroupBoxMontants));
  lm->addWidget(LabelProrata);
  lm->addWidget(TitreMontantCalcule);
  lm->addWidget(LabelMontantCalcule);

  BtnOK = new QPushButton("&OK", this);
  BtnOK->setObjectName("BtnOK");
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  // Enter is used to move from field to field in eventFilter, so no button may take it as its own.
  for (QPushButton* b : {BtnOK, BtnAnnuler}) b->setAutoDefault(false);
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    if (Valider()) done(mrOk);
  });
  // The code is dropped so that a cancelled window does not keep that of the item it was opened
  // on.
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] {
    FEnreg.Cper_Code = -1;
    done(mrCancel);
  });
  connect(BtnChoixCompte, &QPushButton::clicked, this, [this] { ChoisirCompteRegul(); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnOK);
  boutons->addWidget(BtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addWidget(GroupBoxLibelle);
  l->addWidget(GroupBoxRegul);
  l->addWidget(GroupBoxMontants);
  l->addLayout(boutons);
  // All five fields need the filter for Enter; EditDateFin also needs it to notice that it loses
  // the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{EditLibelle, EditCptRegul, EditMontant, EditDateDeb, EditDateFin})
    w->installEventFilter(this);
  resize(640, 272);
  ApresCreation();
}

int TFormAsChargePeriodiqueSaisie::ShowModal() { return ExecuterModal(*this); }

// Fills the window from the record without computing anything: prorata and amount are shown as
// carried until Calculer runs. FDates is cleared because it holds the period checked for the
// previous record. A record of kind tcpAucun has no texts, hence the empty titles.
void TFormAsChargePeriodiqueSaisie::SetEnreg(const TypeEnregChargePeriodique& Enreg) {
  FEnreg = Enreg;
  FDates = {};
  const TTextesChargePeriodique* t = TextesChargePeriodique(Enreg.TypeCharge);
  TitreMontantCalcule->setText(t ? Q8(t->TitreMontant) : QString());
  GroupBoxRegul->setTitle(t ? Q8(t->TitreRegul) : QString());
  EditCptRegul->setText(Q8(Enreg.CptRegul));
  LabelCptRegul->setText(Enreg.CptRegul.empty() ? QString() : Q8(LibelleCompte(Enreg.CptRegul)));
  setWindowTitle(Q8(TitreSaisieChargePeriodique(Enreg)));
  EditLibelle->setText(Q8(LibelleSaisieChargePeriodique(Enreg)));
  EditMontant->SetMontant(Enreg.Montant);
  MontrerDate(EditDateDeb, Enreg.DateDebut);
  MontrerDate(EditDateFin, Enreg.DateFin);
  LabelProrata->setText(Q8(LibelleProrata(Enreg.Prorata)));
  LabelMontantCalcule->SetMontant(Enreg.MontantConstateAvance);
}

// Starts from FEnreg so that what has no control here, such as the codes, the account, the line
// and the kind, is kept. The computed amount also comes from FEnreg, so it is current only after
// Calculer.
TypeEnregChargePeriodique TFormAsChargePeriodiqueSaisie::Enreg() {
  TypeEnregChargePeriodique e = FEnreg;
  e.CptRegul = S8(EditCptRegul->text());
  e.LibelleEcriture = S8(EditLibelle->text());
  e.Montant = KELFormater::ArrondiMonnetaire(EditMontant->MontantEnCoursSaisie());
  e.MontantConstateAvance = KELFormater::ArrondiMonnetaire(FEnreg.MontantConstateAvance);
  const TDateTime deb = DateTexteCharge(S8(EditDateDeb->displayText()));
  const TDateTime fin = DateTexteCharge(S8(EditDateFin->displayText()));
  // The period is kept whole or not at all: a valid start with an empty or unreadable end gives 0
  // for both.
  e.DateDebut = deb > 0 && fin > 0 ? deb : 0;
  e.DateFin = deb > 0 && fin > 0 ? fin : 0;
  // Set whatever the record received held: an item that goes through this window comes out ticked
  // and not marked as generated.
  e.Cocher = true;
  e.Generer = false;
  return e;
}

void TFormAsChargePeriodiqueSaisie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Centralised entries take the account's regularisation account, not the item's.
  const bool centralise = TypeGenEcrPeriodique() == tgeCentralise;
  GroupBoxRegul->setVisible(!centralise);
  resize(width(), centralise ? 210 : 272);
  // The lock is derived again from the line code and replaces the value received. A record with
  // Le_Code 1250 has its amount locked, one with -1 leaves it free.
  FEnreg.MontantNonModifiable = FEnreg.Le_Code > 0;
  EditMontant->SetEnabled(!FEnreg.MontantNonModifiable);
  // Without a focus policy the locked field is also skipped by Tab and by the Enter navigation.
  EditMontant->setFocusPolicy(FEnreg.MontantNonModifiable ? Qt::NoFocus : Qt::StrongFocus);
  // With a free amount the entry starts there, and the dates are not checked at opening.
  if (!FEnreg.MontantNonModifiable) {
    EditMontant->setFocus();
    return;
  }
  // A linked item that already has a date is computed at once from its line. With both dates empty
  // the check is skipped, and the prorata and amount carried by the record stay shown.
  if (!DateChargeVide(S8(EditDateDeb->displayText())) || !DateChargeVide(S8(EditDateFin->displayText()))) {
    if (VerifierDates()) Calculer();
  }
  EditDateDeb->setFocus();
}

bool TFormAsChargePeriodiqueSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    // Enter acts like Tab in the filtered fields. The event is consumed, so neither the field nor
    // the dialog handles the key as well.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (Objet == EditDateFin) QuitterDateFin();
      focusNextChild();
      return true;
    }
  } else if (Event->type() == QEvent::FocusOut && Objet == EditDateFin && isVisible()) {
    QuitterDateFin();
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Unlike VerifierDates, an invalid period is passed over in silence and the figures shown stay as
// they were. A warning here would interrupt a user going back to the start date or to "A&nnuler";
// Valider checks again with its messages.
void TFormAsChargePeriodiqueSaisie::QuitterDateFin() {
  // Leaving the end date shows the prorata of a valid period.
  const TControleDatesCharge c = ControlerDatesChargePeriodique(FEnreg, S8(EditDateDeb->displayText()),
                                                                S8(EditDateFin->displayText()));
  if (!c.Valide) return;
  FDates = c;
  Calculer();
}

bool TFormAsChargePeriodiqueSaisie::VerifierDates() {
  // FDates is replaced even when the check fails, so Calculer may only follow a true result.
  FDates = ControlerDatesChargePeriodique(FEnreg, S8(EditDateDeb->displayText()), S8(EditDateFin->displayText()));
  if (FDates.Valide) return true;
  KelMessageDlg::Afficher(FDates.Message, mtWarning, mbOKSeul);
  (FDates.Champ == cdcFin ? EditDateFin : EditDateDeb)->setFocus();
  return false;
}

// Needs a valid period in FDates, which may be 0 and 0 for a linked item without dates. The
// computation runs on a copy taken from the controls; only the prorata and the amount go back to
// FEnreg, while the typed texts stay in the controls until Enreg() is called again.
void TFormAsChargePeriodiqueSaisie::Calculer() {
  TypeEnregChargePeriodique e = Enreg();
  CalculerChargePeriodique(e, FDates.Debut, FDates.Fin);
  FEnreg.Prorata = e.Prorata;
  FEnreg.MontantConstateAvance = e.MontantConstateAvance;
  LabelProrata->setText(Q8(LibelleProrata(e.Prorata)));
  LabelMontantCalcule->SetMontant(e.MontantConstateAvance);
}

bool TFormAsChargePeriodiqueSaisie::Valider() {
  // A label made of spaces only is refused, but an accepted one is not trimmed when Enreg() reads
  // it.
  if (Trim(S8(EditLibelle->text())).empty()) {
    KelMessageDlg::Afficher("Vous devez saisir un libellé !", mtWarning, mbOKSeul);
    EditLibelle->setFocus();
    return false;
  }
  if (!VerifierDates()) return false;
  // Computed again even if leaving the end date already did so, because the amount or the start
  // date may have changed since. EnregistrerChargePeriodique then gets figures that match the
  // fields.
  Calculer();
  return true;
}

void TFormAsChargePeriodiqueSaisie::ChoisirCompteRegul() {
  const TTextesChargePeriodique* t = TextesChargePeriodique(FEnreg.TypeCharge);
  if (t == nullptr) return;
  // The default account of the kind is read at each click, so a change made in the account
  // parameters counts from the next choice on.
  const std::string defaut = Trim(LireValeurDossierTexte("CHARGE_PARAM_COMPTE", t->ColonneDefaut, nullptr,
                                                        TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}));
  std::vector<std::string> filtre;
  // Each filter is a range written as the root, a semicolon and the end given by CompteFinRacine.
  // The accrued kinds get their third-party ranges first, then the default account's; the other
  // kinds get the latter alone.
  for (const std::string& r : FiltreComptesTiers(FEnreg.TypeCharge)) filtre.push_back(r + ";" + CompteFinRacine(r));
  filtre.push_back(defaut + ";" + CompteFinRacine(defaut));
  std::string code, libelle;
  // Giving up the choice leaves both the account and its label untouched.
  if (!AfficherPlanComptable(S8(EditCptRegul->text()), filtre, code, libelle)) return;
  EditCptRegul->setText(Q8(code));
  LabelCptRegul->setText(Q8(libelle));
}

// Runs the whole entry: fills the window, shows it, then stores. The result is the item's code, or
// -1 when the window was cancelled, so callers need no other sign of success.
int32_t TFormAsChargePeriodiqueSaisie::CreerAffectModifChargePeriodique(const TypeEnregChargePeriodique& Charge) {
  SetEnreg(Charge);
  if (ShowModal() != mrOk) return -1;
  // Valider accepts a linked item without dates, but such an item is not stored here. Its code
  // goes back as received, which is -1 for a new item and reads as nothing entered.
  if (DateChargeVide(S8(EditDateDeb->displayText())) || DateChargeVide(S8(EditDateFin->displayText())))
    return FEnreg.Cper_Code;
  // Enreg() must come before the storing, as it brings the typed texts and dates into FEnreg. The
  // code returned then replaces the -1 of an appended item; an existing item keeps its own.
  FEnreg = Enreg();
  FEnreg.Cper_Code = EnregistrerChargePeriodique(FEnreg);
  return FEnreg.Cper_Code;
}

// ---- Choice of the previous-year items --------------------------------------------------------------------------

TFormAsChoixCharge::TFormAsChoixCharge(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsChoixCharge");
  Grille = new QTableWidget(0, 7, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"CODE", QString::fromUtf8("Libellé"), "Pourcentage", "Prorata", "C. d'Avance N-1",
                                     QString::fromUtf8("Début"), "Fin"});
  Grille->setColumnHidden(ColCode, true);
  Grille->setColumnWidth(ColLib, 300);
  for (int c : {ColPourc, ColProrata, ColProvNM1, ColDeb, ColFin}) Grille->setColumnWidth(c, 80);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid's own handling of Space and Enter has to be preceded by eventFilter, which turns them
  // into a selection.
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Selectionner(); });
  BtnSelectionner = new QPushButton(QString::fromUtf8("Sé&lectionner..."), this);
  BtnSelectionner->setObjectName("BtnSelectionner");
  BtnAjouter = new QPushButton("&Ajouter", this);
  BtnAjouter->setObjectName("BtnAjouter");
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  for (QPushButton* b : {BtnSelectionner, BtnAjouter, BtnAnnuler}) b->setAutoDefault(false);
  connect(BtnSelectionner, &QPushButton::clicked, this, [this] { Selectionner(); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { Ajouter(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] {
    CperCode = -1;
    done(mrCancel);
  });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BtnSelectionner);
  boutons->addWidget(BtnAjouter);
  boutons->addStretch();
  boutons->addWidget(BtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Grille);
  l->addLayout(boutons);
  resize(760, 320);
  ApresCreation();
}

// ChargePerioEnCours or ChargeCCAEnCours, according to TpCh, must be set before the call: the
// title and the later choice read it. CperCode receives a code on the periodic path only, and
// stays -1 when the window is closed without a choice.
int32_t TFormAsChoixCharge::AfficherFeuille(const std::vector<TChoixCharge>& Choix, TTypeCharge TpCh) {
  TypeChargeEncours = TpCh;
  CperCode = -1;
  // Grid rows and FChoix keep the same order, and Selectionner uses the row number as an index
  // into it. Making the grid sortable would break that link.
  FChoix = Choix;
  Grille->setRowCount(0);
  for (const TChoixCharge& c : FChoix) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    const std::string prorata = LibelleProrata(TProrata{Currency::DepuisEntier(c.Divise), Currency::DepuisEntier(c.Diviseur)});
    const auto cellule = [&](int Col, const std::string& Texte, bool Droite) {
      auto* it = new QTableWidgetItem(Q8(Texte));
      if (Droite) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(r, Col, it);
    };
    cellule(ColCode, std::to_string(c.Code), false);
    cellule(ColLib, c.Libelle, false);
    cellule(ColPourc, KELFormater::Nombre(c.Pourcentage, ktcMonnetaire), true);
    // An item without a prorata shows an empty cell instead of "0/0".
    cellule(ColProrata, prorata == "0/0" ? "" : prorata, false);
    cellule(ColProvNM1, KELFormater::Nombre(c.ProvNM1, ktcMonnetaire), true);
    cellule(ColDeb, c.DateDeb > 0 ? DateToStr(c.DateDeb) : "", false);
    cellule(ColFin, c.DateFin > 0 ? DateToStr(c.DateFin) : "", false);
  }
  // Periodic items are told apart by their dates, prepaid ones by percentage and prorata, so the
  // columns of the other list are hidden.
  const bool per = TpCh == tcPeriodique;
  Grille->setColumnHidden(ColDeb, !per);
  Grille->setColumnHidden(ColFin, !per);
  Grille->setColumnHidden(ColPourc, per);
  Grille->setColumnHidden(ColProrata, per);
  setWindowTitle(Q8(TitreChoixCharge(per ? ChargePerioEnCours.Compte : ChargeCCAEnCours.Compte)));
  // Making the first row current lets Enter or Space select at once.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, ColLib);
  Grille->setFocus();
  ExecuterModal(*this);
  return CperCode;
}

void TFormAsChoixCharge::Selectionner() {
  const int r = Grille->currentRow();
  // The current row is -1 when the list is empty or nothing is current.
  if (r < 0 || r >= static_cast<int>(FChoix.size())) return;
  if (TypeChargeEncours == tcConstateAvance) {
    // The previous-year item takes the line; the record being entered stays as it was when the form is cancelled.
    if (!SaisirChargeCCA) return;
    TypeEnregChargeConstateAvance c = ChargeCCAEnCours;
    const TChoixCharge& choix = FChoix[static_cast<size_t>(r)];
    c.NumeroEnreg = choix.Code;
    c.LibelleEcriture = choix.Libelle;
    c.Pourcentage = choix.Pourcentage;
    c.Prorata = TProrata{Currency::DepuisEntier(choix.Divise), Currency::DepuisEntier(choix.Diviseur)};
    // The item keeps its previous exercise's amount, which the form stores again.
    c.MontantConstateAvanceNM1 = choix.ProvNM1;
    // The list closes only when the callback reports that the item was entered; otherwise it stays
    // open for another choice.
    if (SaisirChargeCCA(c)) done(mrOk);
    return;
  }
  TFormAsChargePeriodiqueSaisie saisie(this);
  // ChargeChoisie puts the code of the chosen item in the record, so the storing edits that
  // previous-year row instead of appending one. Without a code back, the list stays open.
  const int32_t code = saisie.CreerAffectModifChargePeriodique(ChargeChoisie(ChargePerioEnCours, FChoix[r]));
  if (code == -1) return;
  ChargePerioEnCours.Cper_Code = code;
  CperCode = code;
  done(mrOk);
}

// The record goes on as it was received, without anything from the list. A periodic one coming
// from SaisirChargePeriodique still has code -1, so it is appended and the previous-year items are
// left alone.
void TFormAsChoixCharge::Ajouter() {
  if (TypeChargeEncours == tcConstateAvance) {
    if (SaisirChargeCCA && SaisirChargeCCA(ChargeCCAEnCours)) done(mrOk);
    return;
  }
  TFormAsChargePeriodiqueSaisie saisie(this);
  // A cancelled entry puts -1 in CperCode, the value it had, and the list stays open.
  CperCode = saisie.CreerAffectModifChargePeriodique(ChargePerioEnCours);
  if (CperCode != -1) done(mrOk);
}

bool TFormAsChoixCharge::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) {
      // The key is consumed even when no row could be selected, so the grid does not react to it.
      Selectionner();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

int32_t SaisirChargePeriodique(const TypeEnregChargePeriodique& Charge) {
  // Only a new item can take over a previous-year one. An item that has a code, or an account with
  // nothing to take over, goes straight to the entry window.
  if (Charge.Cper_Code == -1) {
    const std::vector<TChoixCharge> choix = ChargesAChoisir(tcPeriodique, Charge.Compte);
    if (!choix.empty()) {
      TFormAsChoixCharge f;
      // Set before AfficherFeuille, which needs the account for its title and passes this record
      // on to the entry window.
      f.ChargePerioEnCours = Charge;
      return f.AfficherFeuille(choix, tcPeriodique);
    }
  }
  TFormAsChargePeriodiqueSaisie f;
  return f.CreerAffectModifChargePeriodique(Charge);
}

}  // namespace kel
