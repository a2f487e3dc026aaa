// The financial-charges add-back's windows (see F_AsFraisFinancier.h).
#include "yearend/financialcharges/qt/F_AsFraisFinancier.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "data/KELBdd.h"
#include "ui/TAttente.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/financialcharges/ReintegrationFraisFi.h"
#include "yearend/financialcharges/qt/EditionsFraisFi.h"

namespace kel {

namespace {

QString QFF(const std::string& S) { return QString::fromStdString(S); }
QString MontantFF(Currency C) { return QFF(KELFormater::Nombre(C, ktcMonnetaire)); }
// The "..." buttons get a narrow fixed width; the others keep the size of their text.
QPushButton* BoutonFF(const char* Texte, const char* Nom, QWidget* Parent) {
  QPushButton* b = BoutonFiche(Parent, Nom, Texte);
  if (std::string(Texte) == "...") b->setFixedWidth(28);
  return b;
}
QLabel* MontantLabel(const char* Nom, QWidget* Parent) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(110);
  return l;
}
void AvertirFF(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// 'F' has no case of its own and takes the default.
const char* LibelleCategorie(char Typ) {
  switch (Typ) {
    case 'E': return "(comptes de l'exploitant)";
    case 'B': return "(comptes de banques)";
    case 'P': return "(comptes d'emprunts)";
    default: return "(comptes de frais financiers)";
  }
}

// These positions must match the header labels set in the constructor and the order of the texts
// in RemplirDetail. The last column has no title and carries the check mark.
constexpr int ColDate = 0, ColLib = 1, ColDeb = 2, ColCre = 3, ColSel = 4;
// The manual rows' background, as the legend "Manuelle" says.
const QColor FondManuel(200, 240, 200);

}  // namespace

// ---- Detail of a category ------------------------------------------------------------------------------------------

TFormAsFraisFinancierSaisie::TFormAsFraisFinancierSaisie(QWidget* Parent, TCalculFraisFinanciers& Calcul)
    : TFicheBDD(Parent), FCalcul(Calcul) {
  setObjectName("FormAsFraisFinancierSaisie");
  GererTouchePoint = true;
  auto* colonne = new QVBoxLayout(this);
  LabelMethode = new QLabel(this);
  LabelMethode->setObjectName("LabelMethode");
  colonne->addWidget(LabelMethode);
  auto* milieu = new QHBoxLayout();
  GrilleComptes = new QTableWidget(0, 3, this);
  GrilleComptes->setObjectName("GrilleComptes");
  GrilleComptes->setHorizontalHeaderLabels({"Compte", QString::fromUtf8("Intitulé"), "Solde"});
  GrilleDetail = new QTableWidget(0, 5, this);
  GrilleDetail->setObjectName("GrilleDetail");
  GrilleDetail->setHorizontalHeaderLabels({"Date", QString::fromUtf8("Libellé"), QString::fromUtf8("Débit"), QString::fromUtf8("Crédit"), ""});
  for (QTableWidget* g : {GrilleComptes, GrilleDetail}) {
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The keys of both grids pass through eventFilter first, which decides what Space, Enter and
    // typing do on a row.
    g->installEventFilter(this);
  }
  GrilleComptes->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrilleComptes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // These triggers apply to the whole grid; the item flags set in RemplirDetail are what keep
  // accounting rows from opening an editor.
  GrilleDetail->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  milieu->addWidget(GrilleComptes, 2);
  milieu->addWidget(GrilleDetail, 3);
  colonne->addLayout(milieu);
  auto* legende = new QHBoxLayout();
  auto* manuelle = new QLabel("Manuelle", this);
  manuelle->setAutoFillBackground(true);
  manuelle->setStyleSheet(QString("background-color: %1").arg(FondManuel.name()));
  manuelle->setToolTip(QString::fromUtf8("Les lignes ajoutées manuellement apparaissent sur un fond vert"));
  auto* ecrituresN = new QLabel("Ecritures N", this);
  ecrituresN->setStyleSheet("background-color: white");
  ecrituresN->setToolTip(QString::fromUtf8("Les écritures de N apparaissent sur un fond blanc"));
  legende->addWidget(manuelle);
  legende->addWidget(ecrituresN);
  legende->addStretch();
  BtnDeselectTous = BoutonFF("&Désélect.Tous", "BtnDeselectTous", this);
  BtnSelectTous = BoutonFF("Sélect.&Tous", "BtnSelectTous", this);
  BtnAjouter = BoutonFF("&Ajouter", "BtnAjouter", this);
  BtnSupprimer = BoutonFF("&Supprimer", "BtnSupprimer", this);
  for (QPushButton* b : {BtnDeselectTous, BtnSelectTous, BtnAjouter, BtnSupprimer}) legende->addWidget(b);
  colonne->addLayout(legende);
  auto* totaux = new QGridLayout();
  totaux->addWidget(new QLabel("Solde des comptes", this), 0, 0);
  LabelSoldeComptes = MontantLabel("LabelSoldeComptes", this);
  totaux->addWidget(LabelSoldeComptes, 0, 1);
  LabelTitreMoyenne = new QLabel("Moyenne des comptes", this);
  totaux->addWidget(LabelTitreMoyenne, 1, 0);
  LabelMoyenne = MontantLabel("LabelMoyenne", this);
  totaux->addWidget(LabelMoyenne, 1, 1);
  BtnMoyenne = BoutonFF("...", "BtnMoyenne", this);
  totaux->addWidget(BtnMoyenne, 1, 2);
  LabelADeduire = new QLabel(QString::fromUtf8("Report A.N.négatif à déduire "), this);
  totaux->addWidget(LabelADeduire, 2, 0);
  EditADeduire = new TEditMonnaie(this);
  EditADeduire->setObjectName("EditADeduire");
  EditADeduire->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  EditADeduire->installEventFilter(this);
  totaux->addWidget(EditADeduire, 2, 1);
  BtnFermer = BoutonFF("&Fermer", "BtnFermer", this);
  totaux->addWidget(BtnFermer, 2, 3);
  totaux->setColumnStretch(2, 1);
  colonne->addLayout(totaux);

  // FRemplissage is set while the code itself fills a grid or moves its cursor, and a change of
  // column alone is no change of account. The detail grid still shows the account being left at
  // this point, so Poster can read the typed cells before ChoisirCompte replaces them.
  connect(GrilleComptes, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (FRemplissage || Ligne == Avant) return;
    if (!Poster()) {
      // The way back to the former account is made with signals blocked, otherwise it would run
      // this same handler again.
      const QSignalBlocker garde(GrilleComptes);
      GrilleComptes->setCurrentCell(Avant, 0);
      return;
    }
    ChoisirCompte(Ligne);
  });
  connect(GrilleDetail, &QTableWidget::currentCellChanged, this, [this](int Ligne, int Col, int Avant, int) {
    if (FRemplissage) return;
    // Moving between the cells of one row does not check it, so date, caption and amounts can be
    // typed in turn. When the row is refused, Poster has already put the cursor back on the faulty
    // cell.
    if (Ligne != Avant && FEnEdition != 0 && !Poster()) return;
    // The row is looked up after Poster, which may have erased a row or refilled the grid.
    TLigneFraisFi* l = LigneCourante();
    BtnSupprimer->setEnabled(l != nullptr && !l->DeLaCompta());
    // A row from the accounting is not typed into: the cursor stays in its first column.
    if (l != nullptr && l->DeLaCompta() && Col != ColDate) {
      FRemplissage = true;
      GrilleDetail->setCurrentCell(GrilleDetail->currentRow(), ColDate);
      FRemplissage = false;
    }
  });
  // The signal also comes when items are set by code, hence the FRemplissage test. Typing into a
  // new row clears FNouvelle, which makes Poster check that row instead of giving it up.
  connect(GrilleDetail, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* I) {
    if (FRemplissage || I->row() >= static_cast<int>(FCodes.size())) return;
    FEnEdition = FCodes[static_cast<size_t>(I->row())];
    if (FEnEdition == FNouvelle) FNouvelle = 0;
  });
  // A double click toggles an accounting row; on a manual row it opens the cell editor through the
  // grid's triggers.
  connect(GrilleDetail, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    TLigneFraisFi* l = LigneCourante();
    if (l != nullptr && l->DeLaCompta()) ExecuterActionFenetre([this] { Basculer(); });
  });
  connect(BtnDeselectTous, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { DeselectionnerTous(); }); });
  connect(BtnSelectTous, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SelectionnerTous(); }); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  // Qt sends textEdited for the user's typing but not for text set by code, so showing the stored
  // amount does not count as an entry.
  connect(EditADeduire, &QLineEdit::textEdited, this, [this] { FDeductionTapee = true; });
  connect(EditADeduire, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { SaisirDeduction(); }); });
  connect(BtnMoyenne, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { PrevisualiserDetailFraisFi(FCalcul, TCpt, this); }); });
  // Closing goes through done, where a row in edition can still hold the window open.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  resize(900, 520);
  ApresCreation();
}

// False means the category has no account: the warning has been shown and the window was not
// opened.
bool TFormAsFraisFinancierSaisie::AfficherFeuille(char TypCpt, int32_t Methode, bool ActifDossierNPC) {
  if (!Preparer(TypCpt, Methode, ActifDossierNPC)) return false;
  GrilleComptes->setFocus();
  ExecuterModal(*this);
  return true;
}

// Everything that depends on the category is set again here, so one window object can serve
// several. The accounts are loaded first, since the grids, the selection and the totals all rest
// on them.
bool TFormAsFraisFinancierSaisie::Preparer(char TypCpt, int32_t Methode, bool ActifDossierNPC) {
  TCpt = TypCpt;
  TMethode = Methode;
  DossierNPC = ActifDossierNPC;
  // 0 stands for no row in both fields: FEnEdition holds the code of the row awaiting its check,
  // FNouvelle that of an added row not yet typed into.
  FEnEdition = FNouvelle = 0;
  FComptes = ComptesDetailFraisFi(TCpt, DossierNPC);
  if (FComptes.empty()) {
    AvertirFF("Aucun compte pour ce detail !");
    return false;
  }
  setWindowTitle(QFF(std::string("Réintégrations des Frais Financiers ") + LibelleCategorie(TCpt)));
  LabelMethode->setText(QString::fromUtf8(TMethode != 0 ? "Mouvements mensuels extraits de la comptabilité"
                                                          : "Mouvements détaillés extraits de la comptabilité"));
  const bool expl = TCpt == 'E';
  // The deduction exists for 'E' alone; for the other categories the field is hidden and
  // SaisirDeduction returns at once.
  LabelADeduire->setVisible(expl);
  EditADeduire->setVisible(expl);
  if (expl) EditADeduire->SetMontant(ADeduire());
  FDeductionTapee = false;
  for (QWidget* w : {static_cast<QWidget*>(LabelTitreMoyenne), static_cast<QWidget*>(LabelMoyenne), static_cast<QWidget*>(BtnMoyenne)})
    w->setVisible(TCpt != 'F');
  RemplirComptes();
  GrilleComptes->setCurrentCell(0, 0);
  // Called directly as well, because the grid sends no signal when row 0 was already the current
  // one.
  ChoisirCompte(0);
  RafraichirTotaux();
  return true;
}

// Rows of GrilleComptes and entries of FComptes share their index. Without a current row the
// result is empty, which Ajouter takes as nothing to do.
std::string TFormAsFraisFinancierSaisie::CompteChoisi() const {
  const int r = GrilleComptes->currentRow();
  return r >= 0 && r < static_cast<int>(FComptes.size()) ? FComptes[static_cast<size_t>(r)].Code : std::string();
}

// The balances are computed again from the rows in memory, so this is called after each change to
// an amount or a selection. The current account is kept by its row number.
void TFormAsFraisFinancierSaisie::RemplirComptes() {
  const int courant = GrilleComptes->currentRow();
  FRemplissage = true;
  GrilleComptes->setRowCount(static_cast<int>(FComptes.size()));
  for (int r = 0; r < GrilleComptes->rowCount(); ++r) {
    const TCompteFraisFi& c = FComptes[static_cast<size_t>(r)];
    GrilleComptes->setItem(r, 0, new QTableWidgetItem(QFF(c.Code)));
    GrilleComptes->setItem(r, 1, new QTableWidgetItem(QFF(c.Libelle)));
    // The account is both ends of the range, which limits the balance to it; RafraichirTotaux uses
    // a wide range to take them all.
    auto* solde = new QTableWidgetItem(MontantFF(SoldeComptesFraisFi(FCalcul.Lignes, TCpt, c.Code, c.Code)));
    solde->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GrilleComptes->setItem(r, 2, solde);
  }
  if (courant >= 0 && courant < GrilleComptes->rowCount()) GrilleComptes->setCurrentCell(courant, 0);
  FRemplissage = false;
}

// The account comes from the current row of GrilleComptes, not from the argument, so that row must
// be current before the call.
void TFormAsFraisFinancierSaisie::ChoisirCompte(int Ligne) {
  (void)Ligne;
  RemplirDetail();
  if (GrilleDetail->rowCount() > 0) {
    // The cursor is placed with the handler silenced, so the state of the delete button is set
    // just below instead.
    FRemplissage = true;
    GrilleDetail->setCurrentCell(0, ColDate);
    FRemplissage = false;
  }
  TLigneFraisFi* l = LigneCourante();
  BtnSupprimer->setEnabled(l != nullptr && !l->DeLaCompta());
}

// The grid is rebuilt from the rows in memory, and FCodes with it: entry r is the code of grid row
// r, the one link back to the data. Text typed but not yet posted is lost here, which is why
// callers that could meet some call Poster first.
void TFormAsFraisFinancierSaisie::RemplirDetail() {
  const std::string cpt = CompteChoisi();
  const int courant = GrilleDetail->currentRow(), colonne = std::max(0, GrilleDetail->currentColumn());
  // These pointers into the vector hold only because no row is added or erased before the end of
  // the method.
  std::vector<const TLigneFraisFi*> rangs;
  for (const TLigneFraisFi& l : FCalcul.Lignes)
    if (l.Typ == TCpt && l.Cpt == cpt) rangs.push_back(&l);
  // The order of TMP_CLE: date, then account, then the row's identity.
  std::sort(rangs.begin(), rangs.end(), [](const TLigneFraisFi* a, const TLigneFraisFi* b) {
    return a->Date != b->Date ? a->Date < b->Date : a->Code < b->Code;
  });
  FRemplissage = true;
  FCodes.clear();
  GrilleDetail->setRowCount(static_cast<int>(rangs.size()));
  for (int r = 0; r < GrilleDetail->rowCount(); ++r) {
    const TLigneFraisFi& l = *rangs[static_cast<size_t>(r)];
    FCodes.push_back(l.Code);
    // A date of 0 and amounts of 0 show as blanks, and Poster reads a blank amount back as 0. The
    // check mark appears for any Sel other than "S".
    const QStringList textes = {l.Date == 0 ? QString() : QFF(DateToStr(l.Date)), QFF(l.Lib), l.Deb == Currency() ? QString() : MontantFF(l.Deb),
                                l.Cre == Currency() ? QString() : MontantFF(l.Cre), l.Sel == "S" ? QString() : QString(QChar(0x2714))};
    for (int c = 0; c < textes.size(); ++c) {
      auto* i = new QTableWidgetItem(textes[c]);
      if (c == ColDeb || c == ColCre) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      // Manual rows can be typed into except in the check mark column; accounting rows can only be
      // selected.
      if (!l.DeLaCompta() && c != ColSel) f |= Qt::ItemIsEditable;
      i->setFlags(f);
      i->setBackground(l.DeLaCompta() ? QColor(Qt::white) : FondManuel);
      GrilleDetail->setItem(r, c, i);
    }
  }
  if (courant >= 0 && courant < GrilleDetail->rowCount()) GrilleDetail->setCurrentCell(courant, colonne);
  FRemplissage = false;
}

// The pointer goes into FCalcul.Lignes and is good only until a row is added or erased, so callers
// that erase copy the code first. Null means no current row, or a code no longer in memory.
TLigneFraisFi* TFormAsFraisFinancierSaisie::LigneCourante() {
  const int r = GrilleDetail->currentRow();
  if (r < 0 || r >= static_cast<int>(FCodes.size())) return nullptr;
  for (TLigneFraisFi& l : FCalcul.Lignes)
    if (l.Code == FCodes[static_cast<size_t>(r)]) return &l;
  return nullptr;
}

// The balance covers all the category's accounts, and the average is worked out anew from the rows
// in memory. For 'E' the deduction comes off the average: 1000 with 200 to deduct shows 800.
void TFormAsFraisFinancierSaisie::RafraichirTotaux() {
  LabelSoldeComptes->setText(MontantFF(SoldeComptesFraisFi(FCalcul.Lignes, TCpt, "", "zzzzzzzzzzzzzz")));
  Currency moyenne;
  if (TCpt != 'F') {
    // This call comes before the average and uses the method set for the category now.
    FCalcul.CalNbrExpBanEmp(TCpt, MethodeFraisFi(TCpt, DossierNPC));
    moyenne = FCalcul.CalculMoyenne(TCpt);
    if (TCpt == 'E') moyenne -= ADeduire();
  } else {
    moyenne = FCalcul.CalculMoyenne('F');
  }
  LabelMoyenne->setText(MontantFF(moyenne));
}

// True means that nothing is pending any more and the caller may go on; false means the row stays
// in edition, with the cursor on the cell to correct. Callers that change row, account or
// selection, or close the window, must stop on false.
bool TFormAsFraisFinancierSaisie::Poster() {
  if (FEnEdition == 0) return true;
  // A row appended and left as it came is given up, as an insertion nothing was typed into.
  if (FEnEdition == FNouvelle) {
    const int32_t code = FNouvelle;
    FEnEdition = FNouvelle = 0;
    FCalcul.Lignes.erase(std::remove_if(FCalcul.Lignes.begin(), FCalcul.Lignes.end(), [code](const TLigneFraisFi& L) { return L.Code == code; }),
                         FCalcul.Lignes.end());
    RemplirDetail();
    return true;
  }
  const auto it = std::find(FCodes.begin(), FCodes.end(), FEnEdition);
  auto ligne = std::find_if(FCalcul.Lignes.begin(), FCalcul.Lignes.end(), [this](const TLigneFraisFi& L) { return L.Code == FEnEdition; });
  // If the row has left the grid or the memory, there is nothing to check and the edition is
  // simply ended.
  if (it == FCodes.end() || ligne == FCalcul.Lignes.end()) {
    FEnEdition = 0;
    return true;
  }
  const int r = static_cast<int>(it - FCodes.begin());
  // A cell without an item reads as empty text.
  const auto texte = [this, r](int C) {
    const QTableWidgetItem* i = GrilleDetail->item(r, C);
    return i == nullptr ? std::string() : Trim(i->text().toStdString());
  };
  // The cursor moves with the handler silenced, because the move would otherwise call Poster again
  // on the same row.
  const auto retour = [this, r](int C, const std::string& Message) {
    AvertirFF(Message);
    FRemplissage = true;
    GrilleDetail->setCurrentCell(r, C);
    FRemplissage = false;
    return false;
  };
  // The typed values go into a copy, and the stored row is replaced only once every check has
  // passed. A refusal on the credit thus leaves the stored date and debit unchanged.
  TLigneFraisFi l = *ligne;
  if (!TryStrToDate(texte(ColDate), l.Date)) return retour(ColDate, "Saisie de date non valide !");
  l.Lib = texte(ColLib);
  for (const auto& [c, m] : {std::pair{ColDeb, &l.Deb}, std::pair{ColCre, &l.Cre}}) {
    std::string t = texte(c);
    // Plain spaces between groups of digits are removed before reading, so "1 234" is read as
    // "1234".
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    *m = Currency();
    if (!t.empty() && !TryStrToCurr(t, *m)) return retour(c, "Montant non valide !");
  }
  std::string colonne;
  const std::string refus = ControlerLigneFraisFi(l, TMethode, &colonne);
  // A refusal names its column: "Date" sends the cursor to the date, any other name to the debit.
  if (!refus.empty()) return retour(colonne == "Date" ? ColDate : ColDeb, refus);
  // Changed after the control, which therefore sees the date as typed.
  if (TMethode != 0) l.Date = FinDeMoisFraisFi(l.Date);
  *ligne = l;
  // Cleared before the grids are refilled, so the accepted row is no longer pending when later
  // cursor moves are handled.
  FEnEdition = 0;
  RemplirComptes();
  RemplirDetail();
  RafraichirTotaux();
  return true;
}

// The pending row is posted first because FEnEdition can follow just one row at a time.
void TFormAsFraisFinancierSaisie::Ajouter() {
  if (!Poster() || CompteChoisi().empty()) return;
  TLigneFraisFi l;
  l.Typ = TCpt;
  l.Cpt = CompteChoisi();
  l.Date = 0;
  const int32_t code = FCalcul.AjouterLigne(l);
  RemplirDetail();
  // The grid is sorted, so the new row is found by its code rather than assumed to be last.
  const auto it = std::find(FCodes.begin(), FCodes.end(), code);
  FRemplissage = true;
  if (it != FCodes.end()) GrilleDetail->setCurrentCell(static_cast<int>(it - FCodes.begin()), ColDate);
  FRemplissage = false;
  // A row appended is a row in edition: it is checked when it is left.
  FEnEdition = FNouvelle = code;
  BtnSupprimer->setEnabled(true);
  GrilleDetail->setFocus();
}

// Accounting rows are not deleted, only unselected; the button is disabled for them and the test
// here holds for any other way in.
void TFormAsFraisFinancierSaisie::Supprimer() {
  TLigneFraisFi* l = LigneCourante();
  if (l == nullptr || l->DeLaCompta()) return;
  // Copied because erasing shifts the elements of the vector, after which l would no longer point
  // to this row.
  const int32_t code = l->Code;
  FCalcul.Lignes.erase(std::remove_if(FCalcul.Lignes.begin(), FCalcul.Lignes.end(), [code](const TLigneFraisFi& L) { return L.Code == code; }),
                       FCalcul.Lignes.end());
  // A deleted row must not stay marked as pending, or the next Poster would look for it.
  if (FEnEdition == code) FEnEdition = 0;
  if (FNouvelle == code) FNouvelle = 0;
  RemplirComptes();
  RemplirDetail();
  RafraichirTotaux();
}

void TFormAsFraisFinancierSaisie::Basculer() {
  TLigneFraisFi* l = LigneCourante();
  if (l == nullptr || !InverserSelectionFraisFi(FCalcul.Lignes, l->Code)) return;
  // The cursor then goes down one row, so repeated presses of Space work through the list; on the
  // last row it stays. That move is made with the handler active, which sets the delete button for
  // the new row.
  const int r = GrilleDetail->currentRow();
  RemplirComptes();
  RemplirDetail();
  RafraichirTotaux();
  if (r + 1 < GrilleDetail->rowCount()) GrilleDetail->setCurrentCell(r + 1, ColDate);
}

void TFormAsFraisFinancierSaisie::DeselectionnerTous() {
  // Typed text is posted before the refill below, which would otherwise replace it with the stored
  // values. The change then touches the chosen account alone, not the whole category.
  if (!Poster()) return;
  DeselectionnerTousFraisFi(FCalcul.Lignes, TCpt, CompteChoisi());
  RemplirComptes();
  RemplirDetail();
  RafraichirTotaux();
}

void TFormAsFraisFinancierSaisie::SelectionnerTous() {
  // Same order as for unselecting: post, change the chosen account's rows, then redraw balances,
  // rows and totals.
  if (!Poster()) return;
  SelectionnerTousFraisFi(FCalcul.Lignes, TCpt, CompteChoisi());
  RemplirComptes();
  RemplirDetail();
  RafraichirTotaux();
}

// Qt sends editingFinished whenever the field loses the focus, typed into or not. With 200 shown,
// typing 250 stores 250.
void TFormAsFraisFinancierSaisie::SaisirDeduction() {
  // Only a figure typed that differs from the one shown is stored: leaving the field as it was shown, or with the
  // figure typed back, stores nothing.
  if (TCpt != 'E' || !FDeductionTapee) return;
  FDeductionTapee = false;
  const Currency saisie = EditADeduire->MontantEnCoursSaisie();
  if (saisie == ADeduire()) return;
  EnregistrerDeductionFraisFi(saisie);
  // The average shown has the deduction taken off, so it follows the new figure at once.
  RafraichirTotaux();
}

// OK, Escape and the window's close box all end here in a Qt dialog, so each is held back by a row
// that fails its check. The category's rows are stored whatever the result code, there being no
// way to leave without saving.
void TFormAsFraisFinancierSaisie::done(int Resultat) {
  if (!Poster()) return;
  EnregistrerStockFraisFi(TCpt, FComptes, FCalcul.Lignes);
  TFicheBDD::done(Resultat);
}

// Returning true swallows the key, so neither the widget nor the dialog acts on it.
bool TFormAsFraisFinancierSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    if (Objet == EditADeduire && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
      // Moving the focus makes the field finish its edition, which is what leads to
      // SaisirDeduction.
      GrilleDetail->setFocus();
      return true;
    }
    if (Objet == GrilleDetail) {
      TLigneFraisFi* l = LigneCourante();
      // Space toggles an accounting row; on a manual row it goes on to the grid, where it can
      // start typing.
      if (k == Qt::Key_Space && l != nullptr && l->DeLaCompta()) {
        ExecuterActionFenetre([this] { Basculer(); });
        return true;
      }
      // Enter in the grid checks the row in place instead of reaching the dialog.
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        ExecuterActionFenetre([this] { Poster(); });
        return true;
      }
      // The rows from the accounting take no key of the grid's own.
      if (l != nullptr && l->DeLaCompta() && k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_PageUp && k != Qt::Key_PageDown &&
          k != Qt::Key_Tab && k != Qt::Key_Escape)
        return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- Settings ------------------------------------------------------------------------------------------------------

TFormAsFraisFinancierParam::TFormAsFraisFinancierParam(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsFraisFinancierParam");
  setWindowTitle(QString::fromUtf8("Paramétrage réintégrations des Frais Financiers"));
  auto* colonne = new QVBoxLayout(this);
  auto* groupes = new QGridLayout();
  // These titles follow the order of CategoriesParamFraisFi, and the same index i ties together
  // the title, the two lists of roots, the method group and the stored setting.
  const char* titres[] = {"Comptes de l'exploitant", "Comptes de banques", "Comptes d'emprunts", "Comptes de frais financiers"};
  for (size_t i = 0; i < CategoriesParamFraisFi.size(); ++i) {
    auto* g = new QGroupBox(QString::fromUtf8(titres[i]), this);
    auto* lg = new QVBoxLayout(g);
    auto* rac = new QGroupBox("Racines ", g);
    auto* lr = new QHBoxLayout(rac);
    RacinesCabinet[i] = new QLabel(rac);
    RacinesCabinet[i]->setObjectName(QString("RacinesCabinet%1").arg(i));
    RacinesCabinet[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Racines[i] = new QPlainTextEdit(rac);
    Racines[i]->setObjectName(QString("Racines%1").arg(i));
    lr->addWidget(RacinesCabinet[i]);
    lr->addWidget(Racines[i]);
    lg->addWidget(rac);
    // A category beyond the size of Methodes has no choice of method; the loops that load, reset
    // and save make the same test.
    if (i < Methodes.size()) {
      auto* m = new QGroupBox(QString::fromUtf8("Méthode"), g);
      auto* lm = new QVBoxLayout(m);
      Methodes[i] = new QButtonGroup(m);
      for (int k = 0; k < 2; ++k) {
        auto* r = new QRadioButton(QString::fromUtf8(k == 0 ? "Mouvements détaillés extraits de la comptabilité"
                                                            : "Mouvements mensuels extraits de la comptabilité"),
                                   m);
        // The button's id is the method's stored value: 0 for detailed movements, 1 for monthly
        // ones.
        Methodes[i]->addButton(r, k);
        lm->addWidget(r);
      }
      lg->addWidget(m);
    }
    // Two groups a row: index 3 goes to row 1, column 1.
    groupes->addWidget(g, static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  colonne->addLayout(groupes);
  auto* boutons = new QHBoxLayout();
  BtnRetablir = BoutonFF("&Rétablir les comptes par défaut", "BtnRetablir", this);
  BtnOK = BoutonFF("&OK", "BtnOK", this);
  BtnAnnuler = BoutonFF("&Annuler", "BtnAnnuler", this);
  boutons->addWidget(BtnRetablir);
  boutons->addStretch();
  boutons->addWidget(BtnOK);
  boutons->addWidget(BtnAnnuler);
  colonne->addLayout(boutons);
  connect(BtnRetablir, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Retablir(); }); });
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      // Saving comes before accept, so an exception while saving leaves the window open with what
      // was typed.
      Enregistrer();
      accept();
    });
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
  resize(760, 520);
  ApresCreation();
}

void TFormAsFraisFinancierParam::AfficherFeuille() {
  Preparer();
  ExecuterModal(*this);
}

// DossierNPC is read once here and used again when saving, so the settings go back under the same
// plan they were read for.
void TFormAsFraisFinancierParam::Preparer() {
  DossierNPC = DossierSousNPC();
  FParam = LireParamFraisFi(DossierNPC);
  for (size_t i = 0; i < FParam.size(); ++i) {
    // The stored roots are separated by CR LF; the memo shows one a line.
    QString cabinet = QFF(FParam[i].RacinesCabinet), dossier = QFF(FParam[i].Racines());
    cabinet.remove('\r');
    dossier.remove('\r');
    RacinesCabinet[i]->setText(cabinet);
    Racines[i]->setPlainText(dossier);
    // The stored method must be 0 or 1, the two ids given to the buttons; Qt returns null for
    // another id.
    if (i < Methodes.size()) Methodes[i]->button(FParam[i].Methode())->setChecked(true);
  }
}

// This changes the controls alone: nothing is stored until OK, and Annuler still leaves the
// settings as they were.
void TFormAsFraisFinancierParam::Retablir() {
  if (KelMessageDlg::Afficher("Etes vous sûr de vouloir rétablir les comptes par défaut ?", mtWarning, mbYesNo) != mrYes) return;
  for (size_t i = 0; i < FParam.size(); ++i) {
    QString cabinet = QFF(FParam[i].RacinesCabinet);
    cabinet.remove('\r');
    Racines[i]->setPlainText(cabinet);
    if (i < Methodes.size()) Methodes[i]->button(0)->setChecked(true);
  }
}

// The roots get back the CR LF form they are stored in. Any CR is removed first so that none is
// doubled: "64" and "65" on two lines become "64\r\n65".
void TFormAsFraisFinancierParam::Enregistrer() {
  std::array<std::string, 4> racines;
  std::array<int32_t, 4> methodes{0, 0, 0, 0};
  for (size_t i = 0; i < racines.size(); ++i) {
    QString t = Racines[i]->toPlainText();
    t.remove('\r');
    t.replace('\n', "\r\n");
    racines[i] = t.toStdString();
    // Qt gives -1 when no button is checked, which becomes method 0. A category without a method
    // group keeps the 0 it started with.
    if (i < Methodes.size()) methodes[i] = std::max(0, Methodes[i]->checkedId());
  }
  EnregistrerParamFraisFi(DossierNPC, racines, methodes);
}

// ---- Main window ---------------------------------------------------------------------------------------------------

TFormAsFraisFinancier::TFormAsFraisFinancier(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsFraisFinancier");
  setWindowTitle(QString::fromUtf8("Réintégrations des Frais Financiers"));
  auto* colonne = new QVBoxLayout(this);
  auto* grille = new QGridLayout();
  LabelMonnaieFrais = MontantLabel("LabelMonnaieFrais", this);
  LabelMonnaieExpl = MontantLabel("LabelMonnaieExpl", this);
  LabelMonnaieEmpr = MontantLabel("LabelMonnaieEmpr", this);
  LabelMonnaieBanq = MontantLabel("LabelMonnaieBanq", this);
  LabelMonnaieCalcul = MontantLabel("LabelMonnaieCalcul", this);
  LabelMonnaieReint = MontantLabel("LabelMonnaieReint", this);
  BtnDetailFrais = BoutonFF("...", "BtnDetailFrais", this);
  BtnDetailExpl = BoutonFF("...", "BtnDetailExpl", this);
  BtnDetailEmpr = BoutonFF("...", "BtnDetailEmpr", this);
  BtnDetailBanq = BoutonFF("...", "BtnDetailBanq", this);
  // One entry a line of the grid, from top to bottom; the two computed amounts have no detail to
  // open and so no button.
  const struct {
    const char* Titre;
    QLabel* Montant;
    QPushButton* Bouton;
  } lignes[] = {{"Montant des comptes de frais financiers", LabelMonnaieFrais, BtnDetailFrais},
                {"Moyenne des comptes de l'exploitant", LabelMonnaieExpl, BtnDetailExpl},
                {"Moyenne des comptes d'emprunts", LabelMonnaieEmpr, BtnDetailEmpr},
                {"Moyenne des comptes de banques", LabelMonnaieBanq, BtnDetailBanq},
                {"Montant calculé  :", LabelMonnaieCalcul, nullptr},
                {"Montant à réintégrer  :", LabelMonnaieReint, nullptr}};
  int r = 0;
  for (const auto& l : lignes) {
    grille->addWidget(new QLabel(QString::fromUtf8(l.Titre), this), r, 0);
    grille->addWidget(l.Montant, r, 1);
    if (l.Bouton != nullptr) grille->addWidget(l.Bouton, r, 2);
    ++r;
  }
  grille->setColumnStretch(3, 1);
  colonne->addLayout(grille);
  StaticTextExplication = new QLabel(this);
  StaticTextExplication->setObjectName("StaticTextExplication");
  colonne->addWidget(StaticTextExplication);
  auto* boutons = new QHBoxLayout();
  BtnParametres = BoutonFF("&Paramètres...", "BtnParametres", this);
  BtnEditions = BoutonFF("Editions...", "BtnEditions", this);
  BtnExtraCpt = BoutonFF("&Créer extra-cpt...", "BtnExtraCpt", this);
  BtnFermer = BoutonFF("&Fermer", "BtnFermer", this);
  auto* menu = new QMenu(BtnEditions);
  // The letter is the category passed to the detail print; the blank stands for the formula, which
  // has a print of its own.
  const std::pair<const char*, char> editions[] = {{"Edition de la formule", ' '},
                                                   {"Détail des frais financiers", 'F'},
                                                   {"Détail calcul moyenne des comptes de l'exploitant", 'E'},
                                                   {"Détail calcul moyenne des comptes de banques", 'B'},
                                                   {"Détail calcul moyenne des comptes d'emprunts", 'P'}};
  // The letter is copied into each action, since the loop's own variables are gone when the menu
  // is used. Without rows the actions do nothing.
  for (const auto& [texte, typ] : editions)
    menu->addAction(QString::fromUtf8(texte), this, [this, typ = typ] {
      ExecuterActionFenetre([this, typ] {
        if (Calcul.Lignes.empty()) return;
        if (typ == ' ')
          PrevisualiserFormuleFraisFi(Calcul, this);
        else
          PrevisualiserDetailFraisFi(Calcul, typ, this);
      });
    });
  menu->addAction(QString::fromUtf8("Ensemble des éditions"), this, [this] {
    ExecuterActionFenetre([this] {
      if (!Calcul.Lignes.empty()) PrevisualiserEnsembleFraisFi(Calcul, this);
    });
  });
  BtnEditions->setMenu(menu);
  for (QPushButton* b : {BtnParametres, BtnEditions, BtnExtraCpt}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnDetailFrais, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirDetail('F'); }); });
  connect(BtnDetailExpl, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirDetail('E'); }); });
  connect(BtnDetailEmpr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirDetail('P'); }); });
  connect(BtnDetailBanq, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirDetail('B'); }); });
  connect(BtnParametres, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Parametres(); }); });
  connect(BtnExtraCpt, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { CreerExtraComptable(); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { accept(); });
  resize(620, 360);
  ApresCreation();
}

void TFormAsFraisFinancier::AfficherFeuille() {
  Preparer();
  ExecuterModal(*this);
}

// The rows are rebuilt while the wait window runs, then the amounts are computed from them. It
// serves both the opening and the return from the settings.
void TFormAsFraisFinancier::Preparer() {
  TAttente attente("Attente");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SetValeurMax(KELBdd::CompterNbEnregTable("DB_D_REVISION", "FRAISFI"));
  // Set before Executer, which is what runs the work.
  attente.SurTraitement = [this](TAttente* Sender) { AttenteSurTraitement(Sender); };
  attente.Executer();
  setWindowTitle(QFF("Réintégrations des Frais Financiers au " + DateToStr(DateRevision())));
  Calculer();
}

void TFormAsFraisFinancier::AttenteSurTraitement(TAttente* Attente) {
  // The wait window follows the store's checks, one step a row.
  int pas = 0;
  // Each message moves the bar on by one, against a maximum set to the number of rows in FRAISFI.
  // The test on Attente lets the preparation go on without a window.
  Calcul.Preparer([Attente, &pas](const std::string& Texte) {
    if (Attente == nullptr) return;
    Attente->SetTexte(Texte);
    Attente->SetPosition(++pas);
  });
  // Read after the preparation, so that the detail windows use the same plan as the rows just
  // prepared.
  DossierNPC = Calcul.NPC;
}

// The result is kept in Resultat because the creation of the extra-accounting values takes its
// amount from there. Call this after any change to the rows, so that the labels and that amount
// stay in step.
void TFormAsFraisFinancier::Calculer() {
  Resultat = Calcul.CalculerReintegration();
  LabelMonnaieFrais->setText(MontantFF(Resultat.Frais));
  LabelMonnaieExpl->setText(MontantFF(Resultat.Expl));
  LabelMonnaieBanq->setText(MontantFF(Resultat.Banq));
  LabelMonnaieEmpr->setText(MontantFF(Resultat.Empr));
  LabelMonnaieCalcul->setText(MontantFF(Resultat.Calcul));
  LabelMonnaieReint->setText(MontantFF(Resultat.Reint));
  StaticTextExplication->setText(QFF(Resultat.Explication));
  // An owner's average of 0 or less leaves nothing to generate, so the button is greyed.
  BtnExtraCpt->setEnabled(Resultat.Expl > Currency());
}

// The detail window works on this window's Calcul by reference, so its changes are already in the
// rows when it closes. The charges have no choice of method and take 0, the detailed one.
void TFormAsFraisFinancier::OuvrirDetail(char Typ) {
  const int32_t methode = Typ == 'F' ? 0 : MethodeFraisFi(Typ, DossierNPC);
  {
    TFormAsFraisFinancierSaisie detail(this, Calcul);
    detail.AfficherFeuille(Typ, methode, DossierNPC);
  }
  // Run again after the window closes, as rows may have been added, deleted or toggled; then the
  // totals are computed again.
  if (Typ != 'F') Calcul.CalNbrExpBanEmp(Typ, methode);
  Calculer();
}

void TFormAsFraisFinancier::Parametres() {
  {
    TFormAsFraisFinancierParam p(this);
    p.AfficherFeuille();
  }
  // The roots and methods decide what is drawn from the accounting, so the whole preparation is
  // run again, after a cancel too.
  Preparer();
}

// The amount is that of the last Calculer. Passing false opens the preview, and the null pointer
// returned is dropped.
void TFormAsFraisFinancier::CreerExtraComptable() { GenererReintegrationFraisFi(Resultat.Reint, false); }

}  // namespace kel
