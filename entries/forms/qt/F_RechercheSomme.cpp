/*
 * Shows the result of an amount search in a grid and lets the user act on the current line.
 * GestionAnteriorite fills FLignes with the whole result, AppliquerFiltres copies the lines that
 * pass the check boxes into FAffichees, and RemplirGrille draws that copy, so grid row r is always
 * FAffichees[r]. Sorting works on FLignes and then goes through the filters again. Viewing a line,
 * or completing a transfer or a label change, ends in Relancer, which repeats the search and
 * returns to the same line by its code. The caller sets Criteres and runs the search before
 * AfficherFeuille, which does not search by itself, then reads the public result fields.
 */
#include "entries/forms/qt/F_RechercheSomme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_TrfImputation.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {

// The function object is a local static, built on first use, so it exists whenever the installer
// runs, even during the start-up of other units. It stays empty until a viewer is installed.
std::function<void(int32_t, int32_t)>& VisuHistorique() {
  static std::function<void(int32_t, int32_t)> f;
  return f;
}

// One transfer and one label window at a time, whoever opened them.
bool TransfertOuvert = false;
bool LibelleOuvert = false;

// A zero amount gives an empty cell, so that a debit line does not show a zero in the credit
// column.
std::string MontantAfficheSomme(Currency c) { return c.Brut() == 0 ? std::string() : KELFormater::Nombre(c, ktcMonnetaire); }

}  // namespace

// A new call replaces the previous viewer, and an empty function removes it:
// VisuEcrHistoriqueInstallee then returns false again.
void TFormRechercheSomme::DefinirVisuEcrHistorique(std::function<void(int32_t, int32_t)> Visualiser) {
  VisuHistorique() = std::move(Visualiser);
}
bool TFormRechercheSomme::VisuEcrHistoriqueInstallee() { return static_cast<bool>(VisuHistorique()); }

TFormRechercheSomme::TFormRechercheSomme(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormRechercheSomme");
  setWindowTitle("Recherche écriture");
  auto* principal = new QVBoxLayout(this);
  auto* legende = new QHBoxLayout();
  LabelNMoins = new QLabel("N - x", this);
  LabelN = new QLabel("Ecritures N", this);
  LabelNPlus = new QLabel("N + 1", this);
  // The colour names are the ones RemplirGrille uses for the row backgrounds; the legend and the
  // grid must be changed together.
  const std::pair<QLabel*, const char*> fonds[] = {{LabelNMoins, "BLEU_VR"}, {LabelNPlus, "JAUNE_VR"}};
  for (const auto& [l, c] : fonds) {
    // A label does not paint its palette's Window colour unless it is told to fill its background.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, CouleurQt(TGestionCouleur::StringToColorVR(c)));
    l->setPalette(p);
  }
  for (QLabel* l : {LabelNMoins, LabelN, LabelNPlus}) legende->addWidget(l);
  legende->addStretch();
  CheckBoxLettrage = new QCheckBox("Affichage des écr. lettrées", this);
  CheckBoxPartiel = new QCheckBox("Uniquement partiel", this);
  CheckBoxPartiel->setVisible(LettragePartielAutorise());
  // Starts disabled because the lettering box starts unchecked; from then on the toggled handler
  // below keeps the two in step.
  CheckBoxPartiel->setEnabled(false);
  CheckBoxCentralisation = new QCheckBox("Affichage centralisation trésorerie", this);
  CheckBoxCentralisation->setToolTip("Permet d'afficher/masquer les écritures des comptes ayant un journal de trésorerie "
                                     "pour la centralisation.\nExemple : Compte 512; Compte 164");
  for (QCheckBox* c : {CheckBoxLettrage, CheckBoxPartiel, CheckBoxCentralisation}) legende->addWidget(c);
  principal->addLayout(legende);
  GrilleResultat = new QTableWidget(0, 11, this);
  GrilleResultat->setObjectName("GrilleResultat");
  GrilleResultat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrilleResultat->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrilleResultat->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int c = 0; c < 11; ++c) GrilleResultat->setHorizontalHeaderItem(c, new QTableWidgetItem(TitresRechercheSomme[c]));
  principal->addWidget(GrilleResultat);
  auto* boutons = new QHBoxLayout();
  BitBtnPrecedent = new QPushButton("&Précédent", this);
  BitBtnVisu = new QPushButton("&Visu. Ecr...", this);
  BitBtnTrf = new QPushButton("&Trf. imputation...", this);
  BitBtnModifLib = new QPushButton("Modif. li&b....", this);
  BitBtnSelection = new QPushButton("&Sélection", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  boutons->addStretch();
  for (QPushButton* b : {BitBtnTrf, BitBtnModifLib, BitBtnPrecedent, BitBtnVisu, BitBtnSelection, BitBtnFermer}) {
    // Keeps Enter from pressing whichever button the dialog would take as default; on the grid,
    // eventFilter decides what Enter does.
    b->setAutoDefault(false);
    boutons->addWidget(b);
  }
  principal->addLayout(boutons);
  connect(CheckBoxLettrage, &QCheckBox::toggled, this, [this](bool c) {
    CheckBoxPartiel->setEnabled(c);
    AppliquerFiltres();
  });
  connect(CheckBoxPartiel, &QCheckBox::toggled, this, [this] { AppliquerFiltres(); });
  connect(CheckBoxCentralisation, &QCheckBox::toggled, this, [this] { AppliquerFiltres(); });
  // The widget's own sorting stays off, since it would move grid rows without moving FAffichees
  // and LigneCourante would return the wrong line.
  connect(GrilleResultat->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ClicTitre(c); });
  connect(GrilleResultat, &QTableWidget::cellDoubleClicked, this, [this] { VisualiserEcriture(); });
  connect(GrilleResultat, &QTableWidget::currentCellChanged, this, [this] { ActualiserBoutons(); });
  connect(BitBtnVisu, &QPushButton::clicked, this, [this] { VisualiserEcriture(); });
  connect(BitBtnTrf, &QPushButton::clicked, this, [this] { TransfererImputation(); });
  connect(BitBtnModifLib, &QPushButton::clicked, this, [this] { ModifierLibelle(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { Quitter(QDialog::Accepted, false); });
  // The value 4 differs from QDialog's Accepted (1) and Rejected (0), which lets the caller tell a
  // return to the previous step from a normal close.
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Quitter(4, false); });
  connect(BitBtnSelection, &QPushButton::clicked, this, [this] { Quitter(QDialog::Accepted, true); });
  GrilleResultat->installEventFilter(this);
  resize(1000, 500);
}

int TFormRechercheSomme::AfficherFeuille(bool ModeSelection, std::string& CompteRetour) {
  FModeSelection = ModeSelection;
  BitBtnSelection->setVisible(ModeSelection);
  BitBtnTrf->setVisible(AutoriserFonction("CCOR"));
  // Cleared before each display, so that leaving without "&Sélection" returns an empty account and
  // not the one of an earlier visit.
  NumCompteRetour.clear();
  ActualiserBoutons();
  TFormeModaleQt forme(*this);
  const int r = KELModal::Executer(forme);
  CompteRetour = ModeSelection ? NumCompteRetour : std::string();
  return r;
}

void TFormRechercheSomme::GestionAnteriorite() {
  std::vector<TLigneRechercheSomme> l;
  // A search that returns false is treated as an empty result, even if it had begun to fill the
  // list.
  if (!RechercherSomme(Criteres, l)) l.clear();
  FLignes = std::move(l);
  // Each search comes back sorted on the date, in the direction last chosen.
  ColonneTri = 0;
  TrierLignesRechercheSomme(FLignes, ColonneTri, TriCroissant);
  AppliquerFiltres();
}

void TFormRechercheSomme::AppliquerFiltres() {
  const TLigneRechercheSomme* c = LigneCourante();
  // The code is noted before FAffichees is cleared, as the pointer from LigneCourante points into
  // that vector. With no current line, -1 is searched for and PositionnerSur falls back to the
  // first row unless a line has that code.
  const int32_t courant = c != nullptr ? c->LeCode : -1;
  TFiltresRechercheSomme f;
  f.Lettrees = CheckBoxLettrage->isChecked();
  // Read before the window shows too: the search runs, and filters, before the display.
  f.UniquementPartiel = f.Lettrees && !CheckBoxPartiel->isHidden() && CheckBoxPartiel->isChecked();
  f.Centralisation = CheckBoxCentralisation->isChecked();
  FAffichees.clear();
  for (const TLigneRechercheSomme& l : FLignes)
    if (LigneRechercheSommeAffichee(l, f)) FAffichees.push_back(l);
  RemplirGrille();
  PositionnerSur(courant);
}

void TFormRechercheSomme::RemplirGrille() {
  // Changing the row count can move the current cell and so call ActualiserBoutons in the middle
  // of the refill; the bounds test in LigneCourante covers this, and the last line of the method
  // sets the buttons again.
  GrilleResultat->setRowCount(static_cast<int>(FAffichees.size()));
  for (int r = 0; r < static_cast<int>(FAffichees.size()); ++r) {
    const TLigneRechercheSomme& l = FAffichees[static_cast<size_t>(r)];
    const std::string cellules[11] = {l.Date != 0 ? DateToStr(l.Date) : std::string(), l.Jnl, l.Piece, l.Facture,
                                      l.Compte, l.Libelle, l.Lettrage, MontantAfficheSomme(l.DebitPivot),
                                      MontantAfficheSomme(l.CreditPivot), MontantAfficheSomme(l.DebitOrigine),
                                      MontantAfficheSomme(l.CreditOrigine)};
    // Only the sign counts: negative gives the blue background, positive the yellow one, and 0
    // leaves the cell without a fill.
    const int32_t periode = PeriodeLigneRechercheSomme(l.Date);
    for (int c = 0; c < 11; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cellules[c]));
      // Columns 7 to 10 are the four amounts.
      if (c >= 7) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (periode != 0)
        item->setBackground(CouleurQt(TGestionCouleur::StringToColorVR(periode < 0 ? "BLEU_VR" : "JAUNE_VR")));
      if (c == ColonneLettrageSomme) item->setForeground(l.LetPartiel ? QColor(Qt::red) : QColor(0, 128, 0));
      // The table takes ownership of the item and deletes the one it replaces, so refilling does
      // not leak.
      GrilleResultat->setItem(r, c, item);
    }
  }
  for (int c = 0; c < 11; ++c) {
    QTableWidgetItem* h = GrilleResultat->horizontalHeaderItem(c);
    QFont f = h->font();
    f.setBold(c == ColonneTri);
    h->setFont(f);
    // The title is rebuilt from the constant each time; appending to the shown text would pile up
    // the marks. Ascending order on a column adds " >" to its title, descending adds " <".
    h->setText(QString::fromStdString(std::string(TitresRechercheSomme[c]) + (c == ColonneTri ? (TriCroissant ? " >" : " <") : "")));
  }
  ActualiserBoutons();
}

// The pointer leads into FAffichees and is dead once AppliquerFiltres runs. Code that refreshes
// the grid or opens another window must copy the line first, as the three actions below do.
const TLigneRechercheSomme* TFormRechercheSomme::LigneCourante() const {
  const int r = GrilleResultat->currentRow();
  if (r < 0 || r >= static_cast<int>(FAffichees.size())) return nullptr;
  return &FAffichees[static_cast<size_t>(r)];
}

void TFormRechercheSomme::PositionnerSur(int32_t LeCode) {
  if (FAffichees.empty()) return;
  // Row 0 is the fallback when the code is no longer shown, for example after a filter has hidden
  // the line. The loop does not stop at a match, so the last line with that code wins.
  int rang = 0;
  for (size_t i = 0; i < FAffichees.size(); ++i)
    if (FAffichees[i].LeCode == LeCode) rang = static_cast<int>(i);
  GrilleResultat->setCurrentCell(rang, 0);
  GrilleResultat->selectRow(rang);
}

void TFormRechercheSomme::ClicTitre(int32_t Colonne) {
  // The lettering column cannot be sorted; a click on its title changes nothing.
  if (Colonne == ColonneLettrageSomme || Colonne < 0 || Colonne > 10) return;
  // The comparison must come before ColonneTri is updated. Starting on column 0, a first click on
  // column 4 sorts it ascending, and a second click finds the same column and turns it descending.
  TriCroissant = Colonne == ColonneTri ? !TriCroissant : true;
  ColonneTri = Colonne;
  // The complete list is sorted, hidden lines included, so checking a box later brings them back
  // in the right place.
  TrierLignesRechercheSomme(FLignes, ColonneTri, TriCroissant);
  AppliquerFiltres();
}

void TFormRechercheSomme::ActualiserBoutons() {
  const TLigneRechercheSomme* l = LigneCourante();
  // A line marked Histo can be viewed but neither moved nor relabelled.
  const bool modifiable = l != nullptr && !l->Histo;
  BitBtnTrf->setEnabled(modifiable);
  BitBtnModifLib->setEnabled(modifiable);
}

// Records the current line in the result fields, then closes. A debit of 100 gives a balance of
// 100 and a credit of 40 gives -40; without a line the balance is zero and the account empty.
// ListeLeCodeSelect is added to, not replaced, so it grows with each exit through this method.
void TFormRechercheSomme::Quitter(int Resultat, bool Selection) {
  const TLigneRechercheSomme* l = LigneCourante();
  FSolde = l != nullptr ? l->DebitPivot - l->CreditPivot : Currency();
  FCptCode = l != nullptr ? l->Compte : std::string();
  if (l != nullptr) ListeLeCodeSelect.push_back(l->LeCode);
  if (Selection) NumCompteRetour = l != nullptr ? l->Compte : std::string();
  done(Resultat);
}

// The search itself positions on whatever row was current; the second positioning goes back to the
// line that was worked on, or to the first row if it no longer meets the criteria.
void TFormRechercheSomme::Relancer(int32_t LeCode) {
  GestionAnteriorite();
  PositionnerSur(LeCode);
}

void TFormRechercheSomme::VisualiserEcriture() {
  const TLigneRechercheSomme* l = LigneCourante();
  if (l == nullptr) return;
  const TLigneRechercheSomme ligne = *l;
  try {
    if (!ligne.Histo) {
      TFormVisuEcr& v = FormVisuEcr();
      // FormVisuEcr hands out a window that may already be on screen with another entry, so it is
      // not reloaded under the user. This exit also skips the new search.
      if (v.isVisible()) {
        KelMessageDlg::Afficher(
            "Une fenêtre de visualisation d'écriture est déjà ouverte, impossible d'en ouvrir une autre !", mtWarning,
            mbOKSeul);
        return;
      }
      // The mode is given before AfficherEcriture, which opens the entry.
      v.SetGestion(Revision);
      v.AfficherEcriture(ligne.EcrCode, ligne.LeCode);
    } else if (VisuHistorique()) {
      VisuHistorique()(ligne.EcrCode, ligne.LeCode);
    }
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  // Reached after an EGestion error too, and when no prior-year viewer is installed.
  Relancer(ligne.LeCode);
}

void TFormRechercheSomme::TransfererImputation() {
  const TLigneRechercheSomme* l = LigneCourante();
  if (l == nullptr) {
    KelMessageDlg::Afficher("Aucun compte à transférer !", mtWarning, mbOKSeul);
    return;
  }
  const TLigneRechercheSomme ligne = *l;
  if (ligne.EcrEIC != 0 &&
      KelMessageDlg::Afficher("Ceci est une écriture générée par un assistant de révision, êtes vous sûr ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // Lettering made only of spaces counts as none, so such a line can be transferred.
  if (!Trim(ligne.Lettrage).empty()) {
    KelMessageDlg::Afficher("Impossible de transférer une écriture lettrée !", mtWarning, mbOKSeul);
    return;
  }
  if (TransfertOuvert) {
    KelMessageDlg::Afficher(
        "Une fenêtre de transfert d'imputation est déjà ouverte, impossible d'en ouvrir une autre !", mtWarning, mbOKSeul);
    return;
  }
  TransfertOuvert = true;
  int r = QDialog::Rejected;
  // The flag must be lowered on the exception path as well; if it stayed raised, each later
  // transfer would be refused as already open.
  try {
    TFormTrfImputation f(this);
    f.SetLeCode(ligne.LeCode);
    r = f.ShowModal();
  } catch (...) {
    TransfertOuvert = false;
    throw;
  }
  TransfertOuvert = false;
  if (r != QDialog::Accepted) return;
  // Raised only by an accepted transfer, and a later cancelled one does not lower it, so the
  // caller learns that at least one line was moved.
  TransfertImputation = true;
  Relancer(ligne.LeCode);
}

void TFormRechercheSomme::ModifierLibelle() {
  const TLigneRechercheSomme* l = LigneCourante();
  if (l == nullptr) return;
  const TLigneRechercheSomme ligne = *l;
  if (LibelleOuvert) {
    KelMessageDlg::Afficher(
        "Une fenêtre de modification de libellé est déjà ouverte, impossible d'en ouvrir une autre !", mtWarning,
        mbOKSeul);
    return;
  }
  TKELTable& j = *DataModuleBDDCompta().TableJOURNAL();
  // The type is read only if FindKey has placed the table on the journal; rfind with position 0
  // tests the first character alone, so "B1" matches and "AB" does not. An unknown journal counts
  // as not being a slip journal, and the option set below then stays ticked.
  const bool bordereau = j.FindKey({Variant(ligne.Jnl)}) && j.FieldByName("JNL_TYPE").AsString().rfind('B', 0) == 0;
  LibelleOuvert = true;
  bool ok = false;
  try {
    TFormModifLibelle f(this);
    f.ListeLeCodeSelect = {ligne.LeCode};
    f.SetLibDefaut(ligne.Libelle);
    f.SetCocheToutesLgnEcrDispo(!bordereau);
    ok = f.AfficherFeuille();
  } catch (...) {
    LibelleOuvert = false;
    throw;
  }
  LibelleOuvert = false;
  if (ok) Relancer(ligne.LeCode);
}

// Installed on the grid, so these keys act only while it has the focus. Returning true consumes
// the key and keeps the table and the dialog from handling it a second time.
bool TFormRechercheSomme::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Space) {
      VisualiserEcriture();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // The selection button is hidden outside selection mode, which makes its visibility the test
      // for what Enter means: choose the line, or simply close.
      if (BitBtnSelection->isVisible())
        BitBtnSelection->click();
      else
        BitBtnFermer->click();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      // Escape does not pass through Quitter, so the balance, the account and the list of codes
      // stay as they were.
      reject();
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

void TFormRechercheSomme::resizeEvent(QResizeEvent* Event) {
  TKELForm::resizeEvent(Event);
  int autres = 0;
  for (int c = 0; c < 11; ++c)
    if (c != 5) autres += GrilleResultat->columnWidth(c);
  // The label column takes the width the ten others leave, less 46 pixels, but never under 150.
  // With a viewport of 1000 and 700 used by the others it gets 254; with a viewport of 800 the
  // result would be 54, so it gets 150 and the grid scrolls.
  GrilleResultat->setColumnWidth(5, std::max(150, GrilleResultat->viewport()->width() - autres - 46));
}

}  // namespace kel
