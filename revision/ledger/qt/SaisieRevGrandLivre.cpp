// New entries keyed from the revision ledger frame ("S&aisie ecr..."), the neighbour account the frame falls back
// on when the account shown leaves a balance that hides balanced accounts, shift-click ranges on the N grid and
// the clearing of both grids' selections.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <memory>
#include <string>

#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "foundation/KelMessageDlg.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/OutilsFrameRevGrandLivre.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

// Runs the entry windows from the ledger frame and puts the frame back on a shown account
// afterwards. BitBtnSaisieClick drives the sequence: refusal while an entry window is visible,
// validation of the card, the window itself, then the refresh and the fallback. The neighbour
// account has to be read before the window opens, because the entries keyed there can change what
// the balance lists. The shift-click filter and EffacerSelections share two row indexes of the
// frame, where -1 means no row clicked.
void SaisirEcrituresRevision(QWidget* Parent) {
  if (ModeSaisieDossier() == 1) {
    TFormSaisieEcrGrille grille(Parent);
    grille.AppelRevision = true;
    grille.SetJournal(JournalRevision());
    grille.AfficherFeuille();
  } else {
    TFormSaisieEcr saisie(Parent);
    saisie.SetJournal(JournalRevision());
    saisie.AfficherFeuille();
  }
}

void HebergerOutilsGrandLivre(TKELFormAbstraite& Fenetre, TFrameOutilsRevGrandLivre& Outils) {
  // The handler keeps a reference to the frame, so the frame must live as long as the form can be
  // closed. CanClose is written only to refuse; otherwise the caller's value stands.
  Fenetre.OnCloseQuery = [&Outils](TKELFormAbstraite&, bool& CanClose) {
    if (!Outils.TraitementEnCours()) return;
    KelMessageDlg::Afficher(Outils.MessageTraitementEnCours(), mtWarning, mbOKSeul);
    CanClose = false;
  };
  // The search is recursive but covers only the widgets that exist at this call; one created later
  // gets no filter.
  for (QWidget* w : Outils.findChildren<QWidget*>()) w->installEventFilter(&Fenetre);
}

namespace saisie_revision {

using TDrapeauSaisie = revision_gl::TEnCours;

// A window that exists but is hidden does not count as open.
bool FenetreSaisieOuverte() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if ((qobject_cast<TFormSaisieEcr*>(w) != nullptr || qobject_cast<TFormSaisieEcrGrille*>(w) != nullptr) && w->isVisible())
      return true;
  return false;
}

// Shift-clicks on the N grid: the range from the line clicked before to the one clicked, added to the selection
// with Ctrl, in place of it without; every click records its line.
class TPlageShiftClic : public QObject {
public:
  // The grid is the parent and deletes the filter with itself. The filter sits on the viewport,
  // which receives the mouse presses and whose coordinates rowAt and columnAt expect.
  TPlageShiftClic(TFrameOutilsRevGrandLivre& Frame, QTableWidget& Grille) : QObject(&Grille), FFrame(Frame), FGrille(Grille) {
    Grille.viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* Objet, QEvent* Evenement) override {
    if (Evenement->type() != QEvent::MouseButtonPress) return QObject::eventFilter(Objet, Evenement);
    auto* souris = static_cast<QMouseEvent*>(Evenement);
    const int rangee = FGrille.rowAt(souris->position().toPoint().y());
    if (souris->button() != Qt::LeftButton || rangee < 0) return QObject::eventFilter(Objet, Evenement);
    // Clicks on row 2 then row 5 leave 2 as previous and 5 as current. A press below the last row
    // has returned already and changes neither.
    FFrame.IndexGrillePrecedent = FFrame.IndexGrilleEnCours;
    FFrame.IndexGrilleEnCours = rangee;
    if (!(souris->modifiers() & Qt::ShiftModifier)) return QObject::eventFilter(Objet, Evenement);
    const int colonne = std::max(0, FGrille.columnAt(souris->position().toPoint().x()));
    if (!(souris->modifiers() & Qt::ControlModifier)) FGrille.clearSelection();
    const int precedent = FFrame.IndexGrillePrecedent;
    // The previous row can be -1 after a clearing, or past the end once the grid has fewer rows;
    // the range is then the clicked row alone.
    const int debut = precedent >= 0 && precedent < FGrille.rowCount() ? precedent : rangee;
    const int pas = rangee >= debut ? 1 : -1;
    // From row 5 to row 2 the step is -1 and rows 5, 4, 3, 2 are selected. The exit test comes
    // after the selection, so a range of one row is selected too.
    for (int r = debut;; r += pas) {
      FGrille.selectionModel()->select(FGrille.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
      if (r == rangee) break;
    }
    // NoUpdate moves the current cell without touching the range just built.
    FGrille.selectionModel()->setCurrentIndex(FGrille.model()->index(rangee, colonne), QItemSelectionModel::NoUpdate);
    // The press is consumed here and never reaches the grid, so its click signal is sent by hand.
    emit FGrille.cellClicked(rangee, colonne);
    return true;
  }

private:
  TFrameOutilsRevGrandLivre& FFrame;
  QTableWidget& FGrille;
};

}  // namespace saisie_revision

void TFrameOutilsRevGrandLivre::CreerSaisie() {
  BitBtnSaisie = new QPushButton(QString::fromUtf8("S&aisie ecr..."), PanelOutilsRevision);
  BitBtnSaisie->setObjectName("BitBtnSaisie");
  BitBtnSaisie->setToolTip(QString::fromUtf8("Saisie d'une nouvelle écriture (F10)"));
  BitBtnSaisie->setAutoDefault(false);
  PanelOutilsRevision->layout()->addWidget(BitBtnSaisie);
  connect(BitBtnSaisie, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnSaisieClick(); }); });
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  // The shortcut goes through the button's own click, so a hidden or disabled button makes F10 do
  // nothing.
  connect(f10, &QShortcut::activated, this, [this] {
    if (BitBtnSaisie->isVisibleTo(this) && BitBtnSaisie->isEnabled()) BitBtnSaisie->click();
  });
  new saisie_revision::TPlageShiftClic(*this, *DBGridLIGNE_ECRITURE);
}

// Takes the next account, or the previous one from the last row: with 401, 411 and 512, 411 gives
// 512 and 512 gives 411. A single row gives an empty string. The cursor ends on its starting row.
std::string TFrameOutilsRevGrandLivre::CompteVoisin() {
  TMemTable* c = Curseur();
  if (c == nullptr || c->IsEmpty()) return std::string();
  const TBookmark position = c->GetBookmark();
  std::string voisin;
  // The flag covers every cursor move, the return to the bookmark included, and is lowered on the
  // exception path as well.
  FDataChangeSuspendu = true;
  try {
    c->Next();
    if (c->Eof()) {
      c->GotoBookmark(position);
      c->Prior();
      if (!c->Bof()) voisin = c->FieldByName("CPT_CODE").AsString();
    } else {
      voisin = c->FieldByName("CPT_CODE").AsString();
    }
    c->GotoBookmark(position);
  } catch (...) {
    FDataChangeSuspendu = false;
    throw;
  }
  FDataChangeSuspendu = false;
  return voisin;
}

// The indexes are reset with the selections, otherwise the next shift-click would start its range
// from a row chosen before the clearing.
void TFrameOutilsRevGrandLivre::EffacerSelections() {
  DBGridLIGNE_ECRITURE->clearSelection();
  DBGridEcrNM1->clearSelection();
  IndexGrilleEnCours = -1;
  IndexGrillePrecedent = -1;
}

void TFrameOutilsRevGrandLivre::LocaliserCompteDeRepli(const std::string& CompteAvant, const std::string& Repli) {
  if (FRequeteBalance == nullptr || Repli.empty() || !FRequeteBalance->Active() || FRequeteBalance->IsEmpty()) return;
  // The balance still stands on the account, so there is nothing to fall back from.
  if (FRequeteBalance->FieldByName("CPT_CODE").AsString() == CompteAvant) return;
  FRequeteBalance->DisableControls();
  try {
    FRequeteBalance->Locate("CPT_CODE", {Variant(Repli)}, TLocateOptions(loPartialKey));
  } catch (...) {
    FRequeteBalance->EnableControls();
    throw;
  }
  FRequeteBalance->EnableControls();
}

void TFrameOutilsRevGrandLivre::BitBtnSaisieClick() {
  if (saisie_revision::FenetreSaisieOuverte()) {
    KelMessageDlg::Afficher("Une fenêtre de saisie est déjà ouverte, impossible d'en ouvrir une autre !", mtWarning, mbOKSeul);
    return;
  }
  ValiderFiche();
  // Copied before the window opens, since the refresh below may move the frame to another account.
  const std::string compte = FCptCode;
  // An account the entry balances leaves a balance that hides balanced accounts: the next one is shown then.
  const std::string repli = EviterCptSolde ? CompteVoisin() : std::string();
  {
    // The block ends the flag object's life before the refresh starts.
    saisie_revision::TDrapeauSaisie enCours(TraitementSaisieEnCours);
    SaisirEcrituresRevision(this);
  }
  if (CocherAvance()) RafraichirNotes();
  RafraichirAffichage(true);
  LocaliserCompteDeRepli(compte, repli);
  RafraichirAutresFenetresSiMultiFenetrage();
}

}  // namespace kel
