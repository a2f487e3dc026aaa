// The detail entry screen of a corporate-tax box (see F_ISEcranSaisie.h).
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/qt/EcranIS.h"

namespace kel {

namespace {

// These values are the column indexes of DBGridISDetail. They must stay in the order of its six
// header labels, because the grid, the delegate and the event filter all address cells through
// them.
enum Colonne { cCompte = 0, cIntitule, cN, cSaisi, cCodeEC, cTaux };

// An amount that was not entered gives an empty text, so the cell differs from one holding zero.
// CelluleModifiee makes the reverse conversion when the user empties a cell.
std::string TexteMontant(Currency M) { return M == MontantNonRenseigne ? std::string() : CurrToStr(M); }

TLabelMonnaie* Montant(QWidget* Parent, const char* Nom) {
  auto* l = new TLabelMonnaie(Parent);
  l->setObjectName(Nom);
  l->GestionVide = true;
  return l;
}

// The grouping's formula on one line, each of its lines preceded by one blank.
std::string Formule(const std::string& Code) {
  // Throws EGestion when the grouping has no record. Otherwise the formula is cut at each line
  // feed and its pieces are joined: "A\nB" gives " A B", and an empty formula gives a single
  // blank.
  TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement(Code);
  if (t == nullptr) throw EGestion(Format("Paramétrage de regroupement non trouvé : (%s)", Code));
  const std::string f = t->FieldByName("REG_FORMULE").AsString();
  std::string texte;
  // The test is <= so that an empty formula, or an empty last line, still makes a pass. With
  // "A\nB" (size 3), debut takes the values 0 and 2, then 4, which ends the loop.
  for (size_t debut = 0; debut <= f.size();) {
    const size_t fin = std::min(f.find('\n', debut), f.size());
    texte += " " + Trim(f.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return texte;
}

}  // namespace

// Suivante is called after Enter has committed and closed a cell editor. The form passes its
// ColonneSuivante here, so the delegate needs no knowledge of the form.
TDelegueDetailIS::TDelegueDetailIS(QObject* Parent, std::function<void()> Suivante_)
    : QStyledItemDelegate(Parent), Suivante(std::move(Suivante_)) {}

// Gives the text of a cell as it is painted, amounts formatted, by running initStyleOption on a
// blank option. The item's own text stays unformatted.
QString TDelegueDetailIS::TexteAffiche(const QModelIndex& Index) const {
  QStyleOptionViewItem o;
  initStyleOption(&o, Index);
  return o.text;
}

// Formats the two amount columns for display only. The model keeps the plain text, which is what
// the cell editor opens with and what CelluleModifiee parses. A text that is not an amount, such
// as that of an unset one, is shown unchanged.
void TDelegueDetailIS::initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const {
  QStyledItemDelegate::initStyleOption(Option, Index);
  if (Index.column() != cN && Index.column() != cSaisi) return;
  Currency m;
  if (TryStrToCurr(Option->text.toStdString(), m)) Option->text = QString::fromStdString(KELFormater::Nombre(m, ktcMonnetaire));
}

// Qt installs the delegate as event filter on the editor it opens, so this sees Enter while a cell
// is being edited. The form's own eventFilter handles the key when the grid itself has the focus.
bool TDelegueDetailIS::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    auto* editeur = qobject_cast<QWidget*>(Objet);
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && editeur != nullptr) {
      // The order matters: the commit writes the text into the item, which runs CelluleModifiee,
      // and only then is the editor closed and the cursor moved. NoHint keeps the view from
      // choosing another cell itself, and returning true keeps the base class from handling the
      // same Enter again.
      emit commitData(editeur);
      emit closeEditor(editeur, QAbstractItemDelegate::NoHint);
      Suivante();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(Objet, Event);
}

// Builds the widgets for every kind of box, both optional panels included, and reads nothing from
// Saisie. Initialiser chooses what is visible and fills it in when the window is shown.
TFormISEcranSaisie::TFormISEcranSaisie(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormISEcranSaisie");
  setWindowTitle(QString::fromUtf8("IS écran de saisie"));
  auto* principal = new QVBoxLayout(this);
  auto* entete = new QHBoxLayout;
  StaticTextRegCode = new QLabel("REF", this);
  StaticTextRegCode->setObjectName("StaticTextRegCode");
  StaticTextRegLib = new QLabel(this);
  StaticTextRegLib->setObjectName("StaticTextRegLib");
  entete->addWidget(StaticTextRegCode);
  entete->addWidget(StaticTextRegLib, 1);
  principal->addLayout(entete);
  MemoFormule = new QPlainTextEdit(this);
  MemoFormule->setObjectName("MemoFormule");
  MemoFormule->setReadOnly(true);
  MemoFormule->setMaximumHeight(40);
  principal->addWidget(MemoFormule);

  DBGridISDetail = new QTableWidget(0, 6, this);
  DBGridISDetail->setObjectName("DBGridISDetail");
  DBGridISDetail->setHorizontalHeaderLabels({QString::fromUtf8("N° compte"), QString::fromUtf8("Libellé"),
                                             QString::fromUtf8("Montant calculé"), QString::fromUtf8("Montant saisi"),
                                             QString::fromUtf8("Réf CERFA"), QString::fromUtf8("Taux 2A")});
  // Pairs of column and width in pixels. The label column's 200 is only a start value, since
  // Remplir sets it again according to whether the account column is shown.
  for (const auto& [c, l] : {std::pair{cCompte, 95}, {cIntitule, 200}, {cN, 130}, {cSaisi, 130}, {cCodeEC, 65}, {cTaux, 45}})
    DBGridISDetail->setColumnWidth(c, l);
  DBGridISDetail->installEventFilter(this);
  // The view does not take ownership of a delegate, so the grid is given as its parent and deletes
  // it.
  DBGridISDetail->setItemDelegate(new TDelegueDetailIS(DBGridISDetail, [this] { ColonneSuivante(); }));
  PopupMenuGrille = new QMenu(this);
  PopupMenuGrille->setObjectName("PopupMenuGrille");
  MenuItemAjouterLigne = PopupMenuGrille->addAction(QString::fromUtf8("&Ajouter ligne"));
  MenuItemAjouterLigne->setObjectName("MenuItemAjouterLigne");
  MenuItemSupprimerLigne = PopupMenuGrille->addAction(QString::fromUtf8("&Supprimer ligne"));
  MenuItemSupprimerLigne->setObjectName("MenuItemSupprimerLigne");
  connect(MenuItemAjouterLigne, &QAction::triggered, this, [this] { AjouterLigne(); });
  connect(MenuItemSupprimerLigne, &QAction::triggered, this, [this] { SupprimerLigne(); });
  DBGridISDetail->setContextMenuPolicy(Qt::CustomContextMenu);
  // The grid reports the position in the coordinates of its viewport, not of the whole widget with
  // its headers, hence the mapping through viewport().
  connect(DBGridISDetail, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(DBGridISDetail->viewport()->mapToGlobal(P)); });
  principal->addWidget(DBGridISDetail, 1);

  auto* totaux = new QHBoxLayout;
  LabelLegendes = new QLabel(this);
  LabelLegendes->setObjectName("LabelLegendes");
  totaux->addWidget(LabelLegendes, 1);
  LabelMonnaieTotCalc = Montant(this, "LabelMonnaieTotCalc");
  LabelMonnaieTotSais = Montant(this, "LabelMonnaieTotSais");
  totaux->addWidget(LabelMonnaieTotCalc);
  totaux->addWidget(LabelMonnaieTotSais);
  principal->addLayout(totaux);

  PanelXA = new QWidget(this);
  PanelXA->setObjectName("PanelXA");
  auto* xa = new QGridLayout(PanelXA);
  LabelMonnaieTx1MtXA = Montant(PanelXA, "LabelMonnaieTx1MtXA");
  LabelMonnaieTx5MtXA = Montant(PanelXA, "LabelMonnaieTx5MtXA");
  LabelMonnaieMtXA = Montant(PanelXA, "LabelMonnaieMtXA");
  xa->addWidget(new QLabel(QString::fromUtf8("Taux à 1 %"), PanelXA), 0, 0);
  xa->addWidget(LabelMonnaieTx1MtXA, 0, 1);
  xa->addWidget(new QLabel(QString::fromUtf8("Taux à 5 %"), PanelXA), 1, 0);
  xa->addWidget(LabelMonnaieTx5MtXA, 1, 1);
  xa->addWidget(new QLabel(QString::fromUtf8("Montant XA"), PanelXA), 2, 0);
  xa->addWidget(LabelMonnaieMtXA, 2, 1);
  auto* bis = new QGroupBox(QString::fromUtf8("2058 A bis "), PanelXA);
  bis->setObjectName("GroupBox2058ABis");
  auto* bisLayout = new QGridLayout(bis);
  bisLayout->addWidget(new QLabel(QString::fromUtf8("  Réintégration de 4% "), bis), 0, 0, 1, 2);
  bisLayout->addWidget(new QLabel(QString::fromUtf8("Montant Z7"), bis), 1, 0);
  LabelMonnaieMtZ7 = Montant(bis, "LabelMonnaieMtZ7");
  bisLayout->addWidget(LabelMonnaieMtZ7, 1, 1);
  GroupBox2058ABis = bis;
  xa->addWidget(bis, 0, 2, 3, 1);
  principal->addWidget(PanelXA);

  Panel249_RB = new QWidget(this);
  Panel249_RB->setObjectName("Panel249_RB");
  auto* loyers = new QHBoxLayout(Panel249_RB);
  LabelCode249_RB = new QLabel(Panel249_RB);
  LabelCode249_RB->setObjectName("LabelCode249_RB");
  Label249_RB = new QLabel(Panel249_RB);
  Label249_RB->setObjectName("Label249_RB");
  EditMonnaie249_RB = new TEditMonnaie(Panel249_RB);
  EditMonnaie249_RB->setObjectName("EditMonnaie249_RB");
  EditMonnaie249_RB->GestionVide = true;
  loyers->addWidget(LabelCode249_RB);
  loyers->addWidget(Label249_RB, 1);
  loyers->addWidget(EditMonnaie249_RB);
  principal->addWidget(Panel249_RB);

  auto* boutons = new QHBoxLayout;
  BoutonAjouter = new QPushButton(QString::fromUtf8("&Ajouter ligne"), this);
  BoutonAjouter->setObjectName("XPBitBtnAjoutLgn");
  BoutonSupprimer = new QPushButton(QString::fromUtf8("&Supp. ligne"), this);
  BoutonSupprimer->setObjectName("BitBtnSuppLgn");
  BoutonRecupDeficit = new QPushButton(QString::fromUtf8("&Récup. Déficit"), this);
  BoutonRecupDeficit->setObjectName("XPBitBtnRecupDeficit");
  BoutonRecupDeficit->setToolTip(QString::fromUtf8("Récupération déficit antérieur"));
  BoutonFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BoutonFermer->setObjectName("BitBtnFermer");
  boutons->addWidget(BoutonAjouter);
  boutons->addWidget(BoutonSupprimer);
  boutons->addWidget(BoutonRecupDeficit);
  boutons->addStretch();
  boutons->addWidget(BoutonFermer);
  principal->addLayout(boutons);
  connect(BoutonAjouter, &QPushButton::clicked, this, [this] { AjouterLigne(); });
  connect(BoutonSupprimer, &QPushButton::clicked, this, [this] { SupprimerLigne(); });
  connect(BoutonRecupDeficit, &QPushButton::clicked, this, [this] { RecupererDeficits(); });
  connect(BoutonFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // cellChanged is also emitted when the program fills or rewrites an item. FRemplissage is what
  // lets CelluleModifiee tell those changes from the user's.
  connect(DBGridISDetail, &QTableWidget::cellChanged, this, [this](int L, int C) { CelluleModifiee(L, C); });
  // The entries are stored from Fermeture, which can also refuse the closing by setting CanClose
  // to false.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) { Fermeture(CanClose); };
  EntreeVersChampSuivant(*this);
}

// The grid is a child widget, deleted by the base class destructor once this class's part is
// already gone. Its signals and events are cut off first so that none reaches a half-destroyed
// form.
TFormISEcranSaisie::~TFormISEcranSaisie() {
  disconnect(DBGridISDetail, nullptr, this, nullptr);
  DBGridISDetail->removeEventFilter(this);
}

// The screen is loaded here and not in the constructor, so the caller must have set Saisie and
// AffColCERFA before showing the window. Showing it again reloads everything.
void TFormISEcranSaisie::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  Initialiser();
}

// Adapts the one window to the box in Saisie.Ref. Because the same form can be shown for another
// box, each visibility, caption and legend is set in both directions and not only switched on.
void TFormISEcranSaisie::Initialiser() {
  const std::string ref = Saisie.Ref;
  PanelXA->setVisible(Saisie.AffPanelXA);
  Panel249_RB->setVisible(Saisie.PanelLoyers());
  if (Saisie.AffPanel249) {
    Label249_RB->setText(QString::fromUtf8("Part de loyers dispensés de réintégration"));
    LabelCode249_RB->setText("249");
  } else {
    Label249_RB->setText(QString::fromUtf8("Part des loyers dispensés de réintégration (art. 239 sexies D)"));
    LabelCode249_RB->setText("RB");
  }
  BoutonRecupDeficit->setVisible(Saisie.AffBtnRecupDef);
  DBGridISDetail->setColumnHidden(cCodeEC, !AffColCERFA);
  // The rate column is for box XA alone, the same box for which Totaux shows the amounts split by
  // rate.
  DBGridISDetail->setColumnHidden(cTaux, ref != "XA");
  if (ref == "WQ")
    LabelLegendes->setText(QString::fromUtf8("SU : Intérêts excédentaires (art. 39-1-3e et 212 du C.G.I.)\nSW : Zones "
                                             "d'entreprises* (activité exonérée)\nM8 : Quote-part de 12% des plus-values à "
                                             "taux zéro"));
  else if (ref == "XG")
    LabelLegendes->setText(QString::fromUtf8(
        "ZI : dont créance dégagée par le report en arrière du déficit* (entreprise à l'IS)\nX9 : dont déduction "
        "exceptionnelle (art.39 decies)\nYA : dont déduction exceptionnelle (art.39 decies A)\nYB : dont déduction "
        "exceptionnelle (art.39 decies B)\nYC : dont déduction exceptionnelle (art.39 decies C)\nYD : dont déduction "
        "exceptionnelle (art.39 decies D)\nYH : dont déduction exceptionnelle simulateur de conduite\nYI : dont déduction "
        "exceptionnelle (art. 39 decies F)\nYL : dont déduction exceptionnelle (art. 39 decies G)"));
  else
    LabelLegendes->clear();
  // The lines, the rent amount and the totals are read from Saisie further down, so it is opened
  // before any of them.
  Saisie.Ouvrir();
  StaticTextRegCode->setText(QString::fromStdString(ref));
  StaticTextRegLib->setText(QString::fromStdString(LibelleRegroupement(Saisie.RegCode)));
  MemoFormule->setPlainText(QString::fromStdString(Formule(Saisie.RegCode)));
  GroupBox2058ABis->setVisible(Saisie.Groupe2058ABis());
  if (Saisie.PanelLoyers()) EditMonnaie249_RB->SetMontant(Saisie.MontantRB);
  Remplir();
  DBGridISDetail->setFocus();
  // The cursor starts on the label because the account column is read-only and may be hidden.
  if (DBGridISDetail->rowCount() > 0) DBGridISDetail->setCurrentCell(0, cIntitule);
}

// Rebuilds the whole grid from Saisie.Lignes(), then the totals. It is called after loading,
// adding, deleting and recovering deficits. A single edited cell is refreshed in place by
// CelluleModifiee instead.
void TFormISEcranSaisie::Remplir() {
  // Each setItem below emits cellChanged. Without this flag, CelluleModifiee would write every
  // cell back to Saisie as if the user had typed it.
  FRemplissage = true;
  const std::vector<TLigneDetailIS> lignes = Saisie.Lignes();
  DBGridISDetail->setRowCount(static_cast<int>(lignes.size()));
  const QColor gris = CouleurQt(15000804), saisi = CouleurQt(12571565);
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneDetailIS& l = lignes[i];
    const int r = static_cast<int>(i);
    const auto cellule = [&](int C, const std::string& Texte, bool Modifiable, const QColor* Fond, bool Droite) {
      auto* item = new QTableWidgetItem(QString::fromStdString(Texte));
      // Every cell carries the number of its line, so an edit or a deletion finds the line in
      // Saisie by that number and not by its position in the grid.
      item->setData(Qt::UserRole, l.VreNum);
      if (!Modifiable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (Fond != nullptr) item->setBackground(*Fond);
      if (Droite) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridISDetail->setItem(r, C, item);
    };
    cellule(cCompte, l.Compte, false, &gris, false);
    cellule(cIntitule, l.Intitule, true, nullptr, false);
    cellule(cN, TexteMontant(l.N), false, &gris, true);
    cellule(cSaisi, TexteMontant(l.MtSaisie), true, &saisi, true);
    cellule(cCodeEC, l.CodeEC, true, nullptr, false);
    // A negative rate means none and is shown empty, whereas 0 is shown as "0".
    cellule(cTaux, l.TauxXA < 0 ? std::string() : std::to_string(l.TauxXA), true, nullptr, false);
  }
  // The account column only when some line has an account.
  const bool comptes = std::any_of(lignes.begin(), lignes.end(), [](const TLigneDetailIS& L) { return !L.Compte.empty(); });
  DBGridISDetail->setColumnHidden(cCompte, !comptes);
  // When the account column is hidden, the label column takes over roughly the 95 pixels it frees,
  // going from 200 to 300.
  DBGridISDetail->setColumnWidth(cIntitule, comptes ? 200 : 300);
  FRemplissage = false;
  Totaux();
}

// The totals come from Saisie and not from the cells, so a change must be written there before
// this is called.
void TFormISEcranSaisie::Totaux() {
  LabelMonnaieTotCalc->SetMontant(Saisie.TotalCalcule());
  LabelMonnaieTotSais->SetMontant(Saisie.TotalSaisi());
  if (Saisie.Ref != "XA") return;
  const TPartsXA p = Saisie.PartsXA();
  LabelMonnaieTx1MtXA->SetMontant(p.Taux1);
  LabelMonnaieTx5MtXA->SetMontant(p.Taux5);
  LabelMonnaieMtXA->SetMontant(p.MontantXA);
  LabelMonnaieMtZ7->SetMontant(p.MontantZ7);
}

// Stores one user edit: the line is copied from Saisie, the edited field replaced, the line
// written back, then its cells are refreshed from what was stored, and the totals with them.
void TFormISEcranSaisie::CelluleModifiee(int Ligne, int Colonne) {
  if (FRemplissage) return;
  const QTableWidgetItem* item = DBGridISDetail->item(Ligne, Colonne);
  if (item == nullptr) return;
  const int32_t num = item->data(Qt::UserRole).toInt();
  TLigneDetailIS l;
  // Starting from the stored line keeps the fields of the other columns as they are when
  // EcrireLigne writes the whole line.
  for (const TLigneDetailIS& x : Saisie.Lignes())
    if (x.VreNum == num) l = x;
  const std::string texte = Trim(item->text().toStdString());
  switch (Colonne) {
    case cIntitule: l.Intitule = texte; break;
    case cSaisi: {
      std::string t = texte;
      // The full stop is turned into a comma before parsing, so "12.5" is read as "12,5". The
      // warning still quotes the text as typed.
      for (char& c : t)
        if (c == '.') c = ',';  // a full stop is the decimal separator
      Currency m;
      if (t.empty()) {
        // Emptying the cell removes the entered amount; it does not enter zero.
        l.MtSaisie = MontantNonRenseigne;
      } else if (TryStrToCurr(t, m)) {
        l.MtSaisie = m;
      } else {
        // l.MtSaisie keeps its stored value here. The line is still written, and the refresh below
        // replaces the rejected text with that earlier amount.
        KelMessageDlg::Afficher(Format("Montant invalide : %s", texte), mtWarning, mbOKSeul);
      }
      break;
    }
    case cCodeEC: l.CodeEC = texte; break;
    case cTaux: {
      int32_t t = 0;
      // A text that is not a whole number, an empty one included, is passed on as rate 0.
      l.TauxXA = TryStrToInt(texte, t) ? t : 0;
      break;
    }
    default: return;
  }
  Saisie.EcrireLigne(l);
  // The line as stored, in place: the item being committed stays the view's.
  for (const TLigneDetailIS& x : Saisie.Lignes()) {
    if (x.VreNum != num) continue;
    // setText emits cellChanged again, so the flag is needed here too, or each refreshed cell
    // would re-enter this method.
    FRemplissage = true;
    DBGridISDetail->item(Ligne, cIntitule)->setText(QString::fromStdString(x.Intitule));
    DBGridISDetail->item(Ligne, cSaisi)->setText(QString::fromStdString(TexteMontant(x.MtSaisie)));
    DBGridISDetail->item(Ligne, cCodeEC)->setText(QString::fromStdString(x.CodeEC));
    DBGridISDetail->item(Ligne, cTaux)->setText(x.TauxXA < 0 ? QString() : QString::number(x.TauxXA));
    FRemplissage = false;
  }
  Totaux();
}

// The rebuild loses nothing typed earlier, since each committed cell is already in Saisie. The
// cursor then goes to the label of the last row, ready for typing.
void TFormISEcranSaisie::AjouterLigne() {
  Saisie.AjouterLigne();
  Remplir();
  DBGridISDetail->setCurrentCell(DBGridISDetail->rowCount() - 1, cIntitule);
  DBGridISDetail->setFocus();
}

// Only a line without an account can be deleted, and only after confirmation. The button, the
// context menu and Ctrl+Delete all lead here.
void TFormISEcranSaisie::SupprimerLigne() {
  const int r = DBGridISDetail->currentRow();
  if (DBGridISDetail->rowCount() == 0 || r < 0) {
    KelMessageDlg::Afficher("Il n'y a aucune ligne à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  const std::string compte = DBGridISDetail->item(r, cCompte)->text().toStdString();
  if (!compte.empty()) {
    KelMessageDlg::Afficher("Impossible de supprimer cette ligne !", mtWarning, mbOKSeul);
    return;
  }
  const std::string question = "Etes-vous sûr de vouloir supprimer la ligne :  \"" +
                               DBGridISDetail->item(r, cIntitule)->text().toStdString() + "\" pour un montant de : " +
                               DBGridISDetail->item(r, cSaisi)->text().toStdString();
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  // The line number is read from the item before Remplir replaces the items of the grid.
  Saisie.SupprimerLigne(DBGridISDetail->item(r, cCompte)->data(Qt::UserRole).toInt());
  Remplir();
  // Selects the row above the deleted one, kept within the grid. Deleting row 2 of rows 0 to 2
  // selects row 1; deleting row 0 gives -1, raised to 0. With no row left, nothing is selected.
  if (DBGridISDetail->rowCount() > 0) DBGridISDetail->setCurrentCell(std::max(0, std::min(r - 1, DBGridISDetail->rowCount() - 1)), cIntitule);
}

// Asks once in general, and a second time when a deficit line is already present, since it would
// then be updated. Any answer other than OK leaves the lines untouched.
void TFormISEcranSaisie::RecupererDeficits() {
  constexpr TMsgDlgButtons okNon = Boutons({mbOK, mbNo});
  if (KelMessageDlg::Afficher("ATTENTION, Voulez-vous reprendre les déficits antérieurs ?", mtConfirmation, okNon) != mrOk) return;
  if (Saisie.LigneDeficitsPresente() &&
      KelMessageDlg::Afficher("ATTENTION, Voulez-vous mettre à jour les déficits antérieurs ?", mtConfirmation, okNon) != mrOk)
    return;
  Saisie.RecupererDeficits();
  Remplir();
}

// Moves from account to label and from label to entered amount, within the same row. In the other
// columns the cursor stays. c is read once before moving, so a start on the account stops at the
// label and does not run on to the amount.
void TFormISEcranSaisie::ColonneSuivante() {
  const int r = DBGridISDetail->currentRow(), c = DBGridISDetail->currentColumn();
  if (r < 0) return;
  if (c == cCompte) DBGridISDetail->setCurrentCell(r, cIntitule);
  if (c == cIntitule) DBGridISDetail->setCurrentCell(r, cSaisi);
}

// Handles the keys the grid receives itself, outside a cell editor. Returning true keeps the table
// from also applying its own action to the key.
bool TFormISEcranSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridISDetail && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
      ColonneSuivante();
      return true;
    }
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      const int r = DBGridISDetail->currentRow();
      // With no current row the test is skipped, and SupprimerLigne gives its own message that
      // there is nothing to delete.
      if (r >= 0 && !DBGridISDetail->item(r, cCompte)->text().isEmpty()) {
        KelMessageDlg::Afficher("Impossible de supprimer cette ligne !", mtWarning, mbOKSeul);
        return true;
      }
      SupprimerLigne();
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

// A non-empty question from Saisie must be answered Yes before anything is stored. Any other
// answer keeps the window open with the entries as they are.
void TFormISEcranSaisie::Fermeture(bool& CanClose) {
  const std::string question = Saisie.QuestionDeficits();
  if (!question.empty() && KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) {
    CanClose = false;
    return;
  }
  // MontantRB is taken from the field only when the rent panel applies to this box; otherwise the
  // value in Saisie is left alone.
  if (Saisie.PanelLoyers()) {
    EditMonnaie249_RB->Valider();
    Saisie.MontantRB = MontantEditIS(*EditMonnaie249_RB);
  }
  // Comes after MontantRB has been set, so that the saving has the amount on screen, and before
  // the panel flags are cleared.
  Saisie.Enregistrer();
  // Each caller sets the panel again.
  Saisie.AffPanel249 = Saisie.AffPanelRB = false;
}

}  // namespace kel
