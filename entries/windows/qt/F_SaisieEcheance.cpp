// The due-date window (see F_SaisieEcheance.h).
#include "entries/windows/qt/F_SaisieEcheance.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/windows/ModesReglement.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "entries/windows/qt/OutilsFenetresQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormErreurs.h"

namespace kel {

using fenetresqt::Bouton;
using fenetresqt::Champ;
using fenetresqt::Executer;
using fenetresqt::Q8;

// Builds the widgets, connections and layouts once. No schedule data is read here, because
// showEvent loads it at each opening, so the same window object can be shown again for another
// line.
TFormSaisieEcheance::TFormSaisieEcheance(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieEcheance");
  setWindowTitle(QString::fromUtf8("Saisie des échéances"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  MaskEditDate = new QLineEdit(this);
  MaskEditDate->setObjectName("MaskEditDate");
  // In a Qt mask, 9 requires a digit and 0 merely permits one. The separators belong to the text,
  // so an untouched field reads "//" and not an empty string, which is why the Enter handling
  // strips the slashes before testing for emptiness.
  MaskEditDate->setInputMask("99/99/0000;_");
  EditMonnaie = new TEditMonnaie(this);
  EditMonnaie->setObjectName("EditMonnaie");
  EditMonnaie->setMaxLength(12);
  EditMonnaie->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  EditListeRegl = new TEditListe(this);
  EditListeRegl->setObjectName("EditListeRegl");
  EditListeRegl->SetMaxCarCode(1);
  EditListeRegl->setToolTip(QString::fromUtf8("Mode de réglement. F4 pour ouvrir ou fermer la liste"));
  LabelModeRegl = new QLabel(QString::fromUtf8("Régl."), this);
  StringGridEcheance = new QTableWidget(this);
  StringGridEcheance->setObjectName("StringGridEcheance");
  StringGridEcheance->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridEcheance->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGridEcheance->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGridEcheance->verticalHeader()->hide();
  StringGridEcheance->setToolTip(QString::fromUtf8(
      "Les coches vertes indiquent les lignes validées dans les réglements fournisseurs ou dans les prélèvements clients. "));
  StaticTextReste = new QLabel(this);
  StaticTextReste->setObjectName("StaticTextReste");
  StaticTextReste->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont gras = StaticTextReste->font();
  gras.setBold(true);
  StaticTextReste->setFont(gras);
  BitBtnSupprLgn = Bouton(this, "BitBtnSupprLgn", "&Suppr. lgn");
  BitBtnModifier = Bouton(this, "BitBtnModifier", "&Modifier. lgn");
  XPBitBtnPlanEch = Bouton(this, "XPBitBtnPlanEch", "&Plan ech ...");
  BitBtnValider = Bouton(this, "BitBtnValider", "&Valider (+)");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(BitBtnSupprLgn, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerLigne(); }); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { Executer([this] { ModifierLigne(); }); });
  connect(XPBitBtnPlanEch, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirPlan(); }); });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { Executer([this] { ValiderClick(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(StringGridEcheance, &QTableWidget::cellDoubleClicked, this, [this] { Executer([this] { ModifierLigne(); }); });
  auto* supprimer = new QAction(QString::fromUtf8("&Supprimer"), StringGridEcheance);
  // Ctrl+Delete belongs to this action. The plain Delete key is handled in eventFilter, which
  // insists on no modifier so that the two do not overlap.
  supprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  connect(supprimer, &QAction::triggered, this, [this] { Executer([this] { SupprimerLigne(); }); });
  StringGridEcheance->addAction(supprimer);
  StringGridEcheance->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* saisie = new QGridLayout;
  saisie->addWidget(new QLabel("Date", this), 0, 0);
  saisie->addWidget(new QLabel("Montant", this), 0, 1);
  saisie->addWidget(LabelModeRegl, 0, 2);
  saisie->addWidget(MaskEditDate, 1, 0);
  saisie->addWidget(EditMonnaie, 1, 1);
  saisie->addWidget(EditListeRegl, 1, 2);
  auto* reste = new QHBoxLayout;
  reste->addWidget(new QLabel("Reste", this));
  reste->addWidget(StaticTextReste, 1);
  auto* gauche = new QVBoxLayout;
  gauche->addLayout(saisie);
  gauche->addWidget(StringGridEcheance, 1);
  gauche->addLayout(reste);
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnSupprLgn, BitBtnModifier, XPBitBtnPlanEch}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnValider);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(boutons);
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEditDate, EditMonnaie, EditListeRegl, StringGridEcheance}) w->installEventFilter(this);
  installEventFilter(this);
  ApresCreation();
}

int TFormSaisieEcheance::ShowModal() { return ExecuterModal(*this); }

// AfficherReglement, NumLgn, GenererEcriture and DateEcheance have to be set before the window is
// shown, since the layout and the loading both depend on them here. Clearing FStockee stops a
// validation from an earlier opening from counting for this one.
void TFormSaisieEcheance::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  LabelModeRegl->setVisible(AfficherReglement);
  EditListeRegl->setVisible(AfficherReglement);
  resize(AfficherReglement ? 329 : 304, 324);
  FStockee = false;
  Charger();
  FocaliserDate();
}

// Without a generator the fields and the grid keep their content. Otherwise the schedule is loaded
// first, because the proposed mode, the starting date and the remainder are all read from it. A
// starting date of 0 means none and leaves the field blank.
void TFormSaisieEcheance::Charger() {
  if (GenererEcriture == nullptr) return;
  FEcheancier.Charger(*GenererEcriture, NumLgn, AfficherReglement, DateEcheance);
  RemplirListeReglements(*EditListeRegl);
  EditListeRegl->setText(QString(QChar(FEcheancier.ModePropose())));
  const TDateTime date = FEcheancier.DateDepart();
  MaskEditDate->setText(date == 0 ? QString() : Q8(FormatDateTime("dd/mm/yyyy", date)));
  EditMonnaie->SetMontant(FEcheancier.Reste());
  AfficherGrille();
}

// Rebuilds the whole grid from FEcheancier, which holds the real data, so each change to the
// schedule must be followed by a call. Row r shows Lignes()[r], and the edit and delete actions
// rely on that match when they pass currentRow() as a line index.
void TFormSaisieEcheance::AfficherGrille(int Selection) {
  const int colonnes = AfficherReglement ? 6 : 5;
  StringGridEcheance->clear();
  StringGridEcheance->setColumnCount(colonnes);
  QStringList titres{"Date", "Montant"};
  if (AfficherReglement) titres << QString::fromUtf8("Régl.");
  titres << "" << "" << "";
  StringGridEcheance->setHorizontalHeaderLabels(titres);
  // The mark column comes after the optional mode column: index 3 when modes are shown, 2
  // otherwise. The two bank values take the next two indexes, 4 and 5 or 3 and 4.
  const int marque = AfficherReglement ? 3 : 2;
  StringGridEcheance->setColumnWidth(marque, 16);
  StringGridEcheance->setColumnHidden(marque + 1, true);
  StringGridEcheance->setColumnHidden(marque + 2, true);
  const std::vector<TLigneEcheancier>& lignes = FEcheancier.Lignes();
  // An empty schedule still gets one blank row. The row count therefore cannot tell whether lines
  // exist, and the key handling tests Lignes().empty() instead.
  StringGridEcheance->setRowCount(std::max<int>(1, static_cast<int>(lignes.size())));
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneEcheancier& l = lignes[i];
    const int r = static_cast<int>(i);
    StringGridEcheance->setItem(r, 0, new QTableWidgetItem(Q8(DateToStr(l.Date))));
    auto* montant = new QTableWidgetItem(Q8(KELFormater::Nombre(l.Montant, ktcMonnetaire)));
    montant->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StringGridEcheance->setItem(r, 1, montant);
    if (AfficherReglement) {
      auto* mode = new QTableWidgetItem(QString(QChar(l.Regl)));
      mode->setTextAlignment(Qt::AlignCenter);
      StringGridEcheance->setItem(r, 2, mode);
    }
    // One nonzero value among the three is enough for the mark: ValEcr 0, BqeDossier 4, BqeTiers 0
    // shows it. This only affects the display; whether a line may be changed is decided by
    // RefusModification.
    const bool bloquee = l.ValEcr != 0 || l.BqeDossier != 0 || l.BqeTiers != 0;
    StringGridEcheance->setItem(r, marque, new QTableWidgetItem(bloquee ? QString::fromUtf8("⛔") : QString()));
    StringGridEcheance->setItem(r, marque + 1, new QTableWidgetItem(QString::number(l.BqeDossier)));
    StringGridEcheance->setItem(r, marque + 2, new QTableWidgetItem(QString::number(l.BqeTiers)));
  }
  // Callers may pass -1 to select nothing, as happens after the last remaining line is deleted.
  if (Selection >= 0 && Selection < StringGridEcheance->rowCount()) StringGridEcheance->selectRow(Selection);
  AfficherReste();
}

// Besides showing the remainder (red below zero, blue from zero up), this sets the state of the
// validate button. Stocker uses that state as its test, so a schedule change that skipped this
// call would leave the test out of date.
void TFormSaisieEcheance::AfficherReste() {
  const Currency reste = FEcheancier.Reste();
  StaticTextReste->setText(Q8(KELFormater::Nombre(reste, ktcMonnetaire)));
  QPalette p = StaticTextReste->palette();
  p.setColor(QPalette::WindowText, reste < Currency() ? QColor(Qt::red) : QColor(Qt::blue));
  StaticTextReste->setPalette(p);
  BitBtnValider->setEnabled(FEcheancier.ValidationPossible());
}

// Date is zeroed before parsing, and the result tells whether the text was a date. Callers need
// the result because the date alone does not show why parsing failed.
bool TFormSaisieEcheance::DateSaisie(TDateTime& Date) const {
  Date = 0;
  return TryStrToDate(MaskEditDate->text().toStdString(), Date);
}

void TFormSaisieEcheance::FocaliserDate() {
  MaskEditDate->setFocus();
  MaskEditDate->selectAll();
}

// Adds the typed date, amount and mode as one line. The date is checked first and a refusal
// returns the focus to it; a refusal from Ajouter sends the focus to the mode field. In both cases
// the typed values stay in place for correction.
void TFormSaisieEcheance::AjouterEcheance() {
  EditMonnaie->Valider();
  TDateTime date = 0;
  const bool valide = DateSaisie(date);
  if (const std::string refus = TEcheancier::RefusDate(valide, date); !refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    FocaliserDate();
    return;
  }
  std::string refus;
  // With the mode field hidden, "R" is passed whatever text that field still holds.
  const std::string mode = AfficherReglement ? EditListeRegl->text().toStdString() : std::string("R");
  const int ligne = FEcheancier.Ajouter(date, EditMonnaie->Montant(), mode, refus);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    EditListeRegl->setFocus();
    return;
  }
  // A negative index with no refusal text means that no line was added, and the fields are left
  // untouched without a message.
  if (ligne < 0) return;
  AfficherGrille(ligne);
  EditMonnaie->SetMontant(FEcheancier.Reste());
  MaskEditDate->clear();
  MaskEditDate->setFocus();
}

// The true passed to RefusModification asks about a deletion; ModifierLigne passes false. A
// refusal can be flagged silent, in which case nothing is done and nothing is said.
void TFormSaisieEcheance::SupprimerLigne() {
  const int ligne = StringGridEcheance->currentRow();
  bool silencieux = false;
  const std::string refus = FEcheancier.RefusModification(ligne, true, silencieux);
  if (!refus.empty()) {
    if (!silencieux) KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  FEcheancier.Supprimer(ligne);
  // The line that moves up is selected, or the new last one. With three lines, deleting index 2
  // gives min(2, 1) = 1, and deleting the only line gives min(0, -1) = -1, so no selection. The
  // cast to int comes before the subtraction because an unsigned size of 0 would wrap around.
  AfficherGrille(std::min(ligne, static_cast<int>(FEcheancier.Lignes().size()) - 1));
  EditMonnaie->SetMontant(FEcheancier.Reste());
  FocaliserDate();
}

// Editing moves the line out of the schedule and into the entry fields. It comes back only through
// AjouterEcheance, and until then the remainder is computed without it.
void TFormSaisieEcheance::ModifierLigne() {
  const int ligne = StringGridEcheance->currentRow();
  bool silencieux = false;
  const std::string refus = FEcheancier.RefusModification(ligne, false, silencieux);
  if (!refus.empty()) {
    if (!silencieux) KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  // Taken by value: Supprimer removes the element below, and a reference into Lignes() could not
  // be relied on after that.
  const TLigneEcheancier l = FEcheancier.Lignes()[static_cast<size_t>(ligne)];
  MaskEditDate->setText(Q8(FormatDateTime("dd/mm/yyyy", l.Date)));
  EditMonnaie->SetMontant(l.Montant);
  if (AfficherReglement) EditListeRegl->setText(QString(QChar(l.Regl)));
  FEcheancier.Supprimer(ligne);
  AfficherGrille();
  FocaliserDate();
}

// Cancelling the chooser leaves the current schedule alone. The code is read from the same table
// object that was given to the chooser, so that object must outlive the choice.
void TFormSaisieEcheance::ChoisirPlan() {
  std::unique_ptr<TKELTable> plans = KELBdd::CreerTable("DB_C_COMPTA", "PLAN_ECHEANCIER", "", true);
  if (!ChoisirLigne(*plans, "PEC_CODE",
                    {.NomChamp = "Code", .Majuscule = ecUpperCase, .Titres = {{"PEC_CODE", "Code"}, {"PEC_LIB", "Libellé"}}}))
    return;
  GenererPlan(plans->FieldByName("PEC_CODE").AsString());
}

void TFormSaisieEcheance::GenererPlan(const std::string& CodePlan) {
  // The schedule is reset before the plan is generated, so choosing a plan starts over and does
  // not append to the lines already typed.
  FEcheancier.Reinitialiser();
  const std::string mode = Trim(EditListeRegl->text().toStdString());
  // Only the first character of the mode is used, and a blank field gives 'R'.
  FEcheancier.GenererDepuisPlan(CodePlan, mode.empty() ? 'R' : mode[0]);
  AfficherGrille();
  EditMonnaie->SetMontant(FEcheancier.Reste());
}

// GenererEcriture must be set here. FStockee is raised only once Stocker has returned, and before
// done(), because the closing check reads it. If storing throws, the window stays open and
// unvalidated.
void TFormSaisieEcheance::ValiderClick() {
  FEcheancier.Stocker(*GenererEcriture, NumLgn, AfficherReglement);
  FStockee = true;
  done(mrOk);
}

// Keyboard route to validation, used by "+" and by Enter on an empty date. A click on a disabled
// button does nothing, so that case is tested first and explained to the user.
void TFormSaisieEcheance::Stocker() {
  if (!BitBtnValider->isEnabled()) {
    KelMessageDlg::Afficher(MessageResteNonNul, mtWarning, mbOKSeul);
    return;
  }
  BitBtnValider->click();
  MaskEditDate->setText("30/12/1899");
}

// Returning false keeps the window open. The check on dates earlier than the entry runs for a
// cancel as well as for OK, and the user may choose to continue past it; the check on the
// remaining gap offers no such choice.
bool TFormSaisieEcheance::ControleFermeture(int Resultat) {
  const std::vector<std::string> avant = FEcheancier.EcheancesAvantDateEcriture();
  if (!avant.empty()) {
    TFormErreurs erreurs(this);
    erreurs.SetBoutonContinuer(true);
    for (const std::string& l : avant) erreurs.Liste().Ajouter(l);
    if (!erreurs.AfficherFeuille()) {
      FocaliserDate();
      return false;
    }
  }
  // Both conditions are needed: a cancel, or an OK that did not come through ValiderClick, is
  // reported to the schedule as not stored.
  if (!FEcheancier.FermetureAutorisee(Resultat == mrOk && FStockee)) {
    KelMessageDlg::Afficher("Attention: Il y a un écart entre le ou les montants de l'échéancier et le montant de l'écriture !"
                            "\nVous devez corriger cet écart et valider pour pouvoir sortir.",
                            mtWarning, mbOKSeul);
    FocaliserDate();
    return false;
  }
  return true;
}

// The closing checks apply only while the window is visible. AfficherReglement is reset once
// closing is accepted, so a refused close keeps the mode column, and a caller wanting it must set
// it again before each opening.
void TFormSaisieEcheance::done(int Resultat) {
  if (isVisible() && !ControleFermeture(Resultat)) return;
  AfficherReglement = false;
  TFicheBDD::done(Resultat);
}

bool TFormSaisieEcheance::eventFilter(QObject* Objet, QEvent* Event) {
  // The mode field: entered, its list drops down; left with a mode that is none, "R" again and the focus kept.
  if (Objet == EditListeRegl && Event->type() == QEvent::FocusIn && !EditListeRegl->ListBox()->isVisible() &&
      static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason)
    EditListeRegl->AfficherListe();
  // Losing the focus to the dropped list or to another window does not count as leaving the field,
  // hence the two excluded reasons. isVisible() keeps the correction from running while the window
  // is closing.
  if (Objet == EditListeRegl && Event->type() == QEvent::FocusOut && isVisible() &&
      static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason &&
      static_cast<QFocusEvent*>(Event)->reason() != Qt::ActiveWindowFocusReason) {
    const std::string mode = Trim(EditListeRegl->text().toStdString());
    if (mode.empty() || !ModeReglementValide(mode[0])) {
      EditListeRegl->setText("R");
      // The focus change is still under way inside FocusOut, so taking the focus back is queued
      // until the event loop runs again.
      QMetaObject::invokeMethod(EditListeRegl, [e = EditListeRegl] { e->setFocus(); }, Qt::QueuedConnection);
    }
  }
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* k = static_cast<QKeyEvent*>(Event);
  const int key = k->key();
  // Assumed handled: only the final else clears it. After an exception it is still true, so the
  // key that caused the failure is not passed on to the control.
  bool traite = true;
  try {
    // On the window itself: the key of a control that leaves it, a button's.
    if (key == Qt::Key_Plus) {
      // Tested before the branches for each field, so "+" validates from any filtered control and
      // is never typed into the amount or the mode.
      Stocker();
    } else if (key == Qt::Key_Escape) {
      // Goes through the button and so through done(), which means that Escape is subject to the
      // same closing checks.
      BitBtnAnnuler->click();
    } else if (Objet == MaskEditDate && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      TDateTime d = 0;
      // Enter on the date has three outcomes. "//" becomes empty once the slashes are removed and
      // validates the schedule; a readable date moves on to the amount; anything else goes to
      // AjouterEcheance, whose date check comes first.
      if (Trim(StringReplace(MaskEditDate->text().toStdString(), "/", "", rfReplaceAll)).empty()) Stocker();
      else if (DateSaisie(d)) EditMonnaie->setFocus();
      else AjouterEcheance();
    } else if (Objet == EditMonnaie && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      if (AfficherReglement) {
        EditMonnaie->Valider();
        EditListeRegl->setFocus();
        EditListeRegl->AfficherListe();
      } else {
        AjouterEcheance();
      }
    } else if (Objet == EditListeRegl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      EditListeRegl->FermerListe();
      // A blank field is passed as '\0', which avoids indexing an empty string. After a wrong mode
      // "R" is put back but no line is added, so the user has to confirm with Enter again.
      if (!ModeReglementValide(Trim(EditListeRegl->text().toStdString()).empty() ? '\0' : EditListeRegl->text().toStdString()[0])) {
        EditListeRegl->setText("R");
        KelMessageDlg::Afficher(MessageModeReglIncorrect, mtWarning, mbOKSeul);
      } else {
        AjouterEcheance();
      }
    } else if (Objet == StringGridEcheance && !FEcheancier.Lignes().empty() &&
               (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
      ModifierLigne();
    } else if (Objet == StringGridEcheance && !FEcheancier.Lignes().empty() && key == Qt::Key_Delete &&
               k->modifiers() == Qt::NoModifier) {
      SupprimerLigne();
    } else if (Objet == StringGridEcheance && key == Qt::Key_Up && StringGridEcheance->currentRow() <= 0) {
      // Reached from the first row (0) and also when no row is current (-1), so Up always leads
      // from the top of the grid back to the date.
      FocaliserDate();
    } else if ((Objet == MaskEditDate || Objet == EditMonnaie) && key == Qt::Key_Down && !FEcheancier.Lignes().empty()) {
      StringGridEcheance->setFocus();
      if (StringGridEcheance->currentRow() < 0) StringGridEcheance->selectRow(0);
    } else {
      traite = false;
    }
  } catch (const EGestion& e) {
    // Refusals raised as EGestion are shown as warnings, while EAbort below ends the action
    // without a message.
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    // Nothing leaves a key handler: the failure is said, the window stays as it was.
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  return traite || TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
