// The establishments' amounts grid (see F_CET_PlafonVAEtab.h).
#include "yearend/cet/qt/F_CET_PlafonVAEtab.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/DateHeureEdition.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/cet/EtablissementsCET.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Lists the rows of CET_ETABLISSEMENT in a grid, stores an amount once its edit is committed, and
// prints the same table. Preparer records the mode, then loads the rows, hides the amount columns
// foreign to the mode and computes the totals. A committed edit raises itemChanged, which leads to
// Poster: it updates the database, fills the row's empty amounts and sums again. FCodes holds the
// establishment code of each grid row, in row order, and FChargement tells the code's own cell
// changes from the user's. The print queries the table afresh instead of reading the grid.
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }

// The year of FinExercice() is the N of the column titles, which are built as e - 1 + i: with
// 2024, the three bases read "Base 2023", "Base 2024" and "Base 2025".
int32_t AnneeFinPVAE() {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  return a;
}

// Empty pieces are skipped together with their separator, so an address without some of its parts
// has no double or leading space: {"12", "", "", "Bat. B"} gives "12 Bat. B", and all pieces empty
// give "".
std::string Joindre(std::initializer_list<std::string> Morceaux) {
  std::string t;
  for (const std::string& m : Morceaux)
    if (!m.empty()) t += (t.empty() ? "" : " ") + m;
  return t;
}

// The amount edit: digits, backspace, Enter, "," and "-" pass, "." types ",".
class TEditMontantEtab : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void keyPressEvent(QKeyEvent* E) override {
    const QString t = E->text();
    // Keys that carry no text, such as Home or a lone Shift, must go to QLineEdit as well, or
    // moving about in the field would stop working.
    const bool controle = E->key() == Qt::Key_Backspace || E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter ||
                          E->key() == Qt::Key_Tab || E->key() == Qt::Key_Left || E->key() == Qt::Key_Right || t.isEmpty();
    if (controle) {
      QLineEdit::keyPressEvent(E);
      return;
    }
    // insert() puts the comma at the cursor and replaces a selection, as a typed character would;
    // the "." itself is not passed on.
    if (t == ".") {
      insert(",");
      return;
    }
    // The filter works key by key and does not check the whole: "1,,2" or "5-" can be typed, and
    // it is left to Poster to decide whether the text is a number.
    if (t.size() == 1 && (t[0].isDigit() || t == "," || t == "-")) QLineEdit::keyPressEvent(E);
  }
};

// Supplies the editor of the amount columns. Writing back is left to the base class, which puts
// the editor's text into the item; that raises itemChanged and so reaches Poster.
class TDelegueMontantEtab : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override { return new TEditMontantEtab(Parent); }
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    QString t = Index.data().toString();
    // The cell shows a formatted amount; its ordinary, narrow no-break and no-break spaces are
    // removed so that the user edits bare digits, "1 234,50" becoming "1234,50". The cast below
    // relies on createEditor returning a QLineEdit.
    t.remove(QChar(' ')).remove(QChar(0x202F)).remove(QChar(0xA0));
    static_cast<QLineEdit*>(Editeur)->setText(t);
  }
};

// The modes: the window caption, the grid columns shown, and the address reserve.
struct TModeCFE {
  TCFE Mode;
  const char* Titre;
  std::vector<int> Colonnes;
};
// Colonnes holds grid columns, three more than the index in ColonnesMontants: 5, 6, 7 are entries
// 2, 3, 4, the CET_DRA_ bases. Preparer looks the mode up here, so a new TCFE value needs an entry
// as well as a case in each switch.
const TModeCFE ModesCFE[] = {
    {CFEva, "Plafonnement en fonction de la valeur ajoutée - Avis CFE", {3, 4}},
    {CFEdra, "Dégrèvement de CFE pour réduction d'activité - Base imposition", {5, 6, 7}},
    {CFEdt, "Dégrévement transitoire", {8, 9}},
    {CFEdraAvis, "Dégrèvement de CFE pour réduction d'activité - Avis CFE", {10, 11}},
};

}  // namespace

// The order is binding: entry k fills grid column k + 3 in Charger, and Poster finds the column to
// update as Colonne - 3. Moving an entry means moving its header label and the numbers in ModesCFE
// too, or amounts would be stored in the wrong column.
const std::array<const char*, 9> TFormCET_PlafonVAEtab::ColonnesMontants = {
    "CET_PVA_ROLE_N_1", "CET_PVA_ROLE_N", "CET_DRA_N_1", "CET_DRA_N", "CET_DRA_N1", "CET_DT_CFE2010", "CET_DT_TP2010", "CET_DRA_AVIS_N_1", "CET_DRA_AVIS_N"};

TFormCET_PlafonVAEtab::TFormCET_PlafonVAEtab(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCET_PlafonVAEtab");
  setWindowTitle(U("Plafonnement en fonction de la valeur ajoutée - Rôle de CFE"));
  setMinimumSize(790, 590);
  auto* principal = new QVBoxLayout(this);
  DBGrid = new QTableWidget(0, 12, this);
  DBGrid->setObjectName("DBGrid");
  DBGrid->setHorizontalHeaderLabels({U("Etablissement"), U("Adresse"), U("Commune"), U("Montant"), U("Montant"), U("DRA_N_1"), U("DRA_N"),
                                     U("DRA_N1"), U("CFE 2010"), U("TP théo. 2010"), U("Avis N-1"), U("Avis N")});
  // The filter sees the keys sent to the grid itself; while a cell is being edited, the keys go to
  // the editor first.
  DBGrid->installEventFilter(this);
  // No cell is painted selected: the current row shows by its text columns alone (PeindreLigneCourante).
  DBGrid->setSelectionMode(QAbstractItemView::NoSelection);
  // The view does not take ownership of a delegate, so each one gets the grid as parent and is
  // deleted with it.
  for (int c = 3; c <= 11; ++c) DBGrid->setItemDelegateForColumn(c, new TDelegueMontantEtab(DBGrid));
  principal->addWidget(DBGrid, 1);
  auto* totaux = new QGridLayout;
  LabelSommeRoles = new QLabel(U("Somme des rôles"), this);
  LabelMontantSommeRoles = new QLabel(this);
  LabelMontantSommeRoles->setObjectName("LabelMontantSommeRoles");
  totaux->addWidget(LabelSommeRoles, 0, 0);
  totaux->addWidget(LabelMontantSommeRoles, 0, 1);
  // Each total takes two cells of the second line, caption then amount: total 1 sits in columns 2
  // and 3. Preparer and CalculerTotaux both address these slots by number.
  for (int i = 0; i < 3; ++i) {
    LabelTotal[static_cast<size_t>(i)] = new QLabel(this);
    LabelMontantTotal[static_cast<size_t>(i)] = new QLabel(this);
    LabelMontantTotal[static_cast<size_t>(i)]->setObjectName(QStringLiteral("LabelMontantTotal%1").arg(i));
    totaux->addWidget(LabelTotal[static_cast<size_t>(i)], 1, 2 * i);
    totaux->addWidget(LabelMontantTotal[static_cast<size_t>(i)], 1, 2 * i + 1);
  }
  principal->addLayout(totaux);
  XPBitBtnEdition = new QPushButton(U("&Edition"), this);
  XPBitBtnEdition->setObjectName("XPBitBtnEdition");
  // Without this, the button could act as the dialog's default button and Enter would start the
  // print.
  XPBitBtnEdition->setAutoDefault(false);
  principal->addWidget(XPBitBtnEdition, 0, Qt::AlignRight);
  connect(XPBitBtnEdition, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnEditionClick(); }); });
  // A replaceable step: another function can be set here to handle the print differently. The
  // mode, hidden column and title are read when it is called, so they are those of the last
  // Preparer.
  MontrerEdition = [this](TFormCET_EditionDegrevCFE_PlafVA& E) { E.LancerEdition(diPrevu, CodeCFE, LaColonneMasque, TitreDeLaColonne); };
  // Moving sideways within a row changes no colour, hence the test on the row alone.
  connect(DBGrid, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (Ligne != Avant) PeindreLigneCourante(Avant, Ligne);
  });
  connect(DBGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* I) {
    // itemChanged is also raised by changes made in code, including colours; the flag drops those
    // made while loading or repainting, and the column test drops the three text columns.
    if (FChargement || I->column() < 3) return;
    ExecuterActionFenetre([this, I] { Poster(I->row(), I->column(), I->text()); });
  });
}

void TFormCET_PlafonVAEtab::Charger() {
  // Stays set until the rows are complete; otherwise filling the amount cells would be taken for
  // typing and posted back to the database.
  FChargement = true;
  DBGrid->setRowCount(0);
  FCodes.clear();
  std::string colonnes;
  for (const char* c : ColonnesMontants) colonnes += std::string(", ") + c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT CET_CODE_ETAB, CET_RS_ETAB, CET_NUM_VOIE, CET_NAT_VOIE, CET_HAMEAU, CET_CPLT, CET_POSTAL, CET_BUREAU" + colonnes +
                           " FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  int ligne = 0;
  for (q->First(); !q->Eof(); q->Next(), ++ligne) {
    const auto t = [&](const char* C) { return Trim(q->FieldByName(C).AsString()); };
    DBGrid->insertRow(ligne);
    const std::string textes[] = {t("CET_RS_ETAB"), Joindre({t("CET_NUM_VOIE"), t("CET_NAT_VOIE"), t("CET_HAMEAU"), t("CET_CPLT")}),
                                  Joindre({t("CET_POSTAL"), t("CET_BUREAU")})};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(U(textes[c]));
      // The identity and address come from the table and are display only here; Poster has no
      // column for them.
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c == 0) item->setBackground(QColor(255, 255, 210));
      DBGrid->setItem(ligne, c, item);
    }
    for (size_t k = 0; k < ColonnesMontants.size(); ++k) {
      const TField& f = q->FieldByName(ColonnesMontants[k]);
      // A NULL amount is shown as an empty cell, distinct from a stored 0. Poster relies on this
      // to find the cells it has to show as 0.
      auto* item = new QTableWidgetItem(f.IsNull() ? QString() : U(KELFormater::Nombre(f.AsCurrency(), ktcMonnetaire)));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGrid->setItem(ligne, static_cast<int>(k) + 3, item);
    }
    // One code per inserted row, so FCodes[ligne] is the key of grid row ligne; Poster updates by
    // it. Sorting the grid or skipping a row here would break that link.
    FCodes.push_back(t("CET_CODE_ETAB"));
  }
  FChargement = false;
  // The new items carry no highlight yet. currentRow() is -1 when there is no current cell, and
  // the bounds tests then paint nothing.
  PeindreLigneCourante(-1, DBGrid->currentRow());
}

void TFormCET_PlafonVAEtab::PeindreLigneCourante(int Avant, int Ligne) {
  // The text columns of the current row in the highlight colours; the amounts keep the window's.
  const bool chargement = FChargement;
  // The previous value is put back at the end instead of false, because the current row can change
  // while Charger empties or fills the grid; clearing the flag then would let the rest of the load
  // reach Poster.
  FChargement = true;
  for (int c = 0; c < 3; ++c) {
    // Avant may be -1, or a row that has been removed since, for instance when a reload empties
    // the grid; both give a null item and are skipped.
    if (QTableWidgetItem* i = Avant >= 0 && Avant < DBGrid->rowCount() ? DBGrid->item(Avant, c) : nullptr) {
      // The first column goes back to the pale yellow set in Charger, the other two to the default
      // brush; the two places must agree on that colour.
      i->setBackground(c == 0 ? QBrush(QColor(255, 255, 210)) : QBrush());
      i->setForeground(QBrush());
    }
    if (QTableWidgetItem* i = Ligne >= 0 && Ligne < DBGrid->rowCount() ? DBGrid->item(Ligne, c) : nullptr) {
      i->setBackground(DBGrid->palette().brush(QPalette::Highlight));
      i->setForeground(DBGrid->palette().brush(QPalette::HighlightedText));
    }
  }
  FChargement = chargement;
}

// The order counts: the mode fields come first because CalculerTotaux reads them, and the address
// width is set once Taille_Libelle_Defaut is known. The window can be prepared again for another
// mode, so column and label visibility is set anew each time.
void TFormCET_PlafonVAEtab::Preparer(TCFE TypeCFE, int ColMasque, const std::string& TitreColonne) {
  CodeCFE = TypeCFE;
  LaColonneMasque = ColMasque;
  TitreDeLaColonne = TitreColonne;
  // With column 3 hidden, the amount in view is column 4, CET_PVA_ROLE_N; this flag makes
  // CalculerTotaux sum that column.
  PlafondVA_N = TypeCFE == CFEva && ColMasque == 3;
  Charger();
  const int32_t e = AnneeFinPVAE();
  for (const TModeCFE& m : ModesCFE) {
    if (m.Mode != TypeCFE) continue;
    setWindowTitle(U(m.Titre));
    // An amount column stays if the mode lists it and it is not ColMasque: CFEdra with ColMasque 5
    // shows 6 and 7. A ColMasque of 0 matches none of 3 to 11 and so hides nothing more.
    for (int c = 3; c <= 11; ++c)
      DBGrid->setColumnHidden(c, std::find(m.Colonnes.begin(), m.Colonnes.end(), c) == m.Colonnes.end() || c == ColMasque);
  }
  for (QLabel* l : LabelTotal) l->setVisible(false);
  for (QLabel* l : LabelMontantTotal) l->setVisible(false);
  LabelSommeRoles->setVisible(TypeCFE == CFEva);
  LabelMontantSommeRoles->setVisible(TypeCFE == CFEva);
  // Sets a caption and shows its pair of labels; the amount itself is written later by
  // CalculerTotaux into the same slot.
  const auto total = [&](int i, const std::string& Libelle, bool Visible) {
    LabelTotal[static_cast<size_t>(i)]->setText(U(Libelle));
    LabelTotal[static_cast<size_t>(i)]->setVisible(Visible);
    LabelMontantTotal[static_cast<size_t>(i)]->setVisible(Visible);
  };
  switch (TypeCFE) {
    case CFEva:
      LabelSommeRoles->setText(U("Avis " + TitreColonne));
      break;
    case CFEdra:
      // Total i belongs to grid column 5 + i, and title and caption share the same text. ColMasque
      // 5 also hides the first total, ColMasque 7 the last.
      for (int i = 0; i < 3; ++i) {
        const std::string titre = "Base " + std::to_string(e - 1 + i);
        DBGrid->horizontalHeaderItem(5 + i)->setText(U(titre));
        total(i, titre, !(i == 0 && ColMasque == 5) && !(i == 2 && ColMasque == 7));
      }
      break;
    case CFEdt:
      total(1, "CFE 2010", true);
      total(2, "TP théo. 2010", true);
      break;
    case CFEdraAvis:
      // Two columns use slots 1 and 2, hence i + 1; slot 0 stays hidden, as it does for CFEdt.
      for (int i = 0; i < 2; ++i) {
        const std::string titre = "Avis " + std::to_string(e - 1 + i);
        DBGrid->horizontalHeaderItem(10 + i)->setText(U(titre));
        total(i + 1, titre, !(i == 0 && ColMasque == 10) && !(i == 1 && ColMasque == 11));
      }
      break;
  }
  switch (TypeCFE) {
    case CFEva: Taille_Libelle_Defaut = 310; break;
    case CFEdra: Taille_Libelle_Defaut = 125; break;
    case CFEdt: Taille_Libelle_Defaut = 215; break;
    case CFEdraAvis: Taille_Libelle_Defaut = ColMasque != 0 ? 215 : 125; break;
  }
  AjusterColonneAdresse();
  CalculerTotaux();
}

void TFormCET_PlafonVAEtab::AjusterColonneAdresse() {
  // With a reserve of 310 and a grid 790 wide, the column gets 330; with 125 and a grid 600 wide
  // the sum is -45, raised to 0 since a width cannot be negative.
  DBGrid->setColumnWidth(1, std::max(0, Taille_Libelle_Defaut + DBGrid->width() - 770));
}

// Preparer computes the width before the window is shown, when the grid may not have its final
// size; recomputing on each resize gives the address column the extra room.
void TFormCET_PlafonVAEtab::resizeEvent(QResizeEvent* Evenement) {
  TFicheBDD::resizeEvent(Evenement);
  AjusterColonneAdresse();
}

void TFormCET_PlafonVAEtab::AfficherFeuille(TCFE TypeCFE, int ColMasque, const std::string& TitreColonne) {
  Preparer(TypeCFE, ColMasque, TitreColonne);
  ExecuterModal(*this);
}

// The sums come from the database, not from the cells, so an amount counts once it is stored; that
// is why Poster calls this last. The slots written must match those Preparer makes visible for the
// mode.
void TFormCET_PlafonVAEtab::CalculerTotaux() {
  const auto somme = [](const std::string& Colonne) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT SUM(" + Colonne + ") AS TOTAL FROM CET_ETABLISSEMENT");
    q->First();
    // SUM gives NULL when the table is empty or the column holds nothing but NULLs; this is shown
    // as 0.
    return q->Eof() || q->FieldByName("TOTAL").IsNull() ? Currency() : q->FieldByName("TOTAL").AsCurrency();
  };
  const auto montrer = [](QLabel* L, Currency M) { L->setText(U(KELFormater::Nombre(M, ktcMonnetaire))); };
  switch (CodeCFE) {
    case CFEva:
      montrer(LabelMontantSommeRoles, somme(PlafondVA_N ? "CET_PVA_ROLE_N" : "CET_PVA_ROLE_N_1"));
      break;
    case CFEdra:
      montrer(LabelMontantTotal[0], somme("CET_DRA_N_1"));
      montrer(LabelMontantTotal[1], somme("CET_DRA_N"));
      montrer(LabelMontantTotal[2], somme("CET_DRA_N1"));
      break;
    case CFEdt:
      montrer(LabelMontantTotal[1], somme("CET_DT_CFE2010"));
      montrer(LabelMontantTotal[2], somme("CET_DT_TP2010"));
      break;
    case CFEdraAvis:
      montrer(LabelMontantTotal[1], somme("CET_DRA_AVIS_N_1"));
      montrer(LabelMontantTotal[2], somme("CET_DRA_AVIS_N"));
      break;
  }
}

void TFormCET_PlafonVAEtab::Poster(int Ligne, int Colonne, const QString& Texte) {
  // Guards the two lookups below, FCodes[Ligne] and ColonnesMontants[Colonne - 3], which do not
  // check their index.
  if (Ligne < 0 || Ligne >= static_cast<int>(FCodes.size()) || Colonne < 3 || Colonne > 11) return;
  std::string t;
  // Brings the text to the form the conversion is given: spaces dropped and "." turned into ",",
  // so "1 234.5" becomes "1234,5".
  for (char c : Texte.toStdString())
    if (c != ' ') t += c == '.' ? ',' : c;
  Currency m;
  if (!t.empty() && !TryStrToCurr(t, m)) m = Currency();  // the keys let no other text through
  // A column name cannot be a parameter, so it is taken from the fixed table; the amount and the
  // code are bound as parameters.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", std::string("UPDATE CET_ETABLISSEMENT SET ") + ColonnesMontants[static_cast<size_t>(Colonne - 3)] + " = :M WHERE CET_CODE_ETAB = :C",
      false);
  q->ParamByName("M").SetAsCurrency(m);
  q->ParamByName("C").SetAsString(FCodes[static_cast<size_t>(Ligne)]);
  q->ExecSQL();
  // The empty amounts of the row posted become 0 (the cap's N-1 assessment excepted).
  for (const char* c : {"CET_PVA_ROLE_N", "CET_DRA_N_1", "CET_DRA_N", "CET_DRA_N1", "CET_DT_CFE2010", "CET_DT_TP2010", "CET_DRA_AVIS_N_1",
                        "CET_DRA_AVIS_N"}) {
    // The IS NULL condition leaves amounts already stored untouched. The columns hidden in the
    // present mode are filled too, so one entry settles the row for the other modes as well.
    std::unique_ptr<TKELQuery> z = KELBdd::CreerRequete(
        "DB_D_REVISION", std::string("UPDATE CET_ETABLISSEMENT SET ") + c + " = 0 WHERE CET_CODE_ETAB = :C AND " + c + " IS NULL", false);
    z->ParamByName("C").SetAsString(FCodes[static_cast<size_t>(Ligne)]);
    z->ExecSQL();
  }
  // setText raises itemChanged; without the flag each rewritten cell would call Poster again.
  FChargement = true;
  DBGrid->item(Ligne, Colonne)->setText(U(KELFormater::Nombre(m, ktcMonnetaire)));
  // Repeats in the grid what the updates did in the table, with column 3, CET_PVA_ROLE_N_1, left
  // empty in both. No reload is needed, so the current cell is kept.
  for (int c = 3; c <= 11; ++c)
    if (DBGrid->item(Ligne, c)->text().isEmpty() && c != 3) DBGrid->item(Ligne, c)->setText(U(KELFormater::Nombre(Currency(), ktcMonnetaire)));
  FChargement = false;
  CalculerTotaux();
}

// Returning true consumes the key, so neither the grid nor the window acts on it; other events go
// on to the base class.
bool TFormCET_PlafonVAEtab::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == DBGrid && Evenement->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Evenement);
    // No row is added or deleted from the grid.
    if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))) return true;
    // Enter with nothing being edited keeps the focus on the grid (an edit in progress is posted by its editor).
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      DBGrid->setFocus();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormCET_PlafonVAEtab::XPBitBtnEditionClick() {
  // The print window lives on the stack and is destroyed when this method returns, so a function
  // set in MontrerEdition must not keep a reference to it.
  TFormCET_EditionDegrevCFE_PlafVA e(this);
  MontrerEdition(e);
}

// ---- The grid's print ------------------------------------------------------------------------------------------

TFormCET_EditionDegrevCFE_PlafVA::TFormCET_EditionDegrevCFE_PlafVA(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormCET_EditionDegrevCFE_PlafVA");
  EnteteAuto = false;
  FRapport.Name = "QuickRepDegrevCFE_PlafVA";
  FRapport.PrintIfEmpty = true;
  // The counter moves before it is tested, hence the start at -1: with three rows, the calls give
  // 0, 1, 2 and then end at 3.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRangee;
    Encore = FRangee < static_cast<int>(Rangees.size());
  };
  FRapport.BeforePrint = [this](TQuickRep& R) {
    // Rewinds to before the first row, so that the same report can be run more than once.
    FRangee = -1;
    R.ReportTitle = Titre;
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 22;
  // The texts are given as functions, evaluated when needed; the title set later by LancerEdition
  // is therefore the one printed, although the bands are built here.
  qr::Expression(entete, "QRLabelNomDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre", [this] { return Titre; }, 0, 6, 190, taCentre, fsGras);
  titre.Font.Taille = 12;
  titre.Height = 6;
  qr::Expression(entete, "QRLabelDateDos", [] { return LibellePeriodeTraitement(); }, 0, 14, 190, taCentre);
  auto& bande = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  bande.Height = 5;
  const double gauches[] = {0, 50, 100, 130, 160, 190};
  for (int k = 0; k < 6; ++k)
    qr::Expression(bande, ("QRLabelCellule" + std::to_string(k)).c_str(), [this, k] {
      // Rows have three text cells and one to three amounts; a cell the mode does not use returns
      // an empty text, so the same six cells serve every mode.
      if (FRangee < 0 || FRangee >= static_cast<int>(Rangees.size())) return std::string();
      const std::vector<std::string>& r = Rangees[static_cast<size_t>(FRangee)];
      return static_cast<size_t>(k) < r.size() ? r[static_cast<size_t>(k)] : std::string();
    }, k < 3 ? gauches[k] : 100 + 30 * (k - 3), 0.5, k < 3 ? 48 : 28, k < 3 ? taGauche : taDroite);
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  qr::Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 90);
  qr::Expression(pied, "QRLabelDateImpression", [] { return DateHeureEdition("dd/mm/yyyy \"- \"hh:nn"); }, 90, 2, 50);
  AjouterNumeroPage(pied, 190).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormCET_EditionDegrevCFE_PlafVA::~TFormCET_EditionDegrevCFE_PlafVA() = default;

// Builds Rangees in three steps: titles, one row per establishment, totals. The detail band then
// prints them alike. As the data is read from the table, the print shows amounts that have been
// posted, not one still being typed.
bool TFormCET_EditionDegrevCFE_PlafVA::LancerEdition(TDestinationImpression TypeLancement, TCFE TypeCFE, int ColMasque,
                                                     const std::string& TitreColonne) {
  // Allows repeated calls on the same object; rows of an earlier run would otherwise be printed
  // again.
  Rangees.clear();
  const int32_t e = AnneeFinPVAE();
  // The mode's title, columns (title, column of CET_ETABLISSEMENT) and total caption.
  std::vector<std::pair<std::string, std::string>> colonnes;
  std::string total = "Total ";
  switch (TypeCFE) {
    case CFEva:
      Titre = "Plafonnement en fonction de la valeur ajoutée - Rôle de CFE";
      colonnes = {{"Montant", ColMasque == 4 ? "CET_PVA_ROLE_N_1" : "CET_PVA_ROLE_N"}};
      if (!TitreColonne.empty()) total = "Somme des rôles " + TitreColonne + "  ";
      break;
    case CFEdra:
      Titre = "Dégrèvement de CFE pour réduction d'activité";
      // The hidden column is left out of the print as in the grid: ColMasque 5 with a year of 2024
      // leaves "Base 2024" and "Base 2025".
      for (int i = 0; i < 3; ++i)
        if (ColMasque != 5 + i) colonnes.push_back({"Base " + std::to_string(e - 1 + i), i == 0 ? "CET_DRA_N_1" : i == 1 ? "CET_DRA_N" : "CET_DRA_N1"});
      total = "Totaux ";
      break;
    case CFEdt:
      Titre = "Dégrévement transitoire";
      colonnes = {{"CFE 2010", "CET_DT_CFE2010"}, {"TP théo. 2010", "CET_DT_TP2010"}};
      break;
    case CFEdraAvis:
      Titre = "Dégrèvement de CFE pour réduction d'activité - Avis CFE";
      for (int i = 0; i < 2; ++i)
        if (ColMasque != 10 + i) colonnes.push_back({"Avis  " + std::to_string(e - 1 + i), i == 0 ? "CET_DRA_AVIS_N_1" : "CET_DRA_AVIS_N"});
      break;
  }
  std::vector<std::string> tete = {"Etablissment", "Adresse", "Commune"};
  std::string sql = "SELECT CET_CODE_ETAB, CET_RS_ETAB, CET_NUM_VOIE, CET_NAT_VOIE, CET_HAMEAU, CET_CPLT, CET_POSTAL, CET_BUREAU";
  // Titles and SQL columns are added in the order of colonnes, the order in which the loop below
  // adds the amounts, so each amount falls under its title.
  for (const auto& [t, c] : colonnes) {
    tete.push_back(t);
    sql += ", " + c;
  }
  Rangees.push_back(tete);
  std::vector<Currency> totaux(colonnes.size());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", sql + " FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  // The titles and totals are put in Rangees even without establishments, so its size cannot tell
  // whether there is data; this flag does.
  bool lignes = false;
  for (q->First(); !q->Eof(); q->Next()) {
    lignes = true;
    const auto t = [&](const char* C) { return Trim(q->FieldByName(C).AsString()); };
    const std::string rs = t("CET_RS_ETAB");
    // An establishment without a name is printed as its code alone, without the " - ".
    std::vector<std::string> r = {CodeAffichageEtablissementCET(t("CET_CODE_ETAB")) + (rs.empty() ? std::string() : " - " + rs),
                                  Joindre({t("CET_NUM_VOIE"), t("CET_NAT_VOIE"), t("CET_HAMEAU"), t("CET_CPLT")}),
                                  Joindre({t("CET_POSTAL"), t("CET_BUREAU")})};
    for (size_t k = 0; k < colonnes.size(); ++k) {
      const TField& f = q->FieldByName(colonnes[k].second);
      // NULL is added and printed as 0 here, while the grid leaves the cell empty until its row is
      // posted.
      const Currency m = f.IsNull() ? Currency() : f.AsCurrency();
      totaux[k] += m;
      r.push_back(KELFormater::Nombre(m, ktcMonnetaire));
    }
    Rangees.push_back(r);
  }
  std::vector<std::string> fin = {total, "", ""};
  for (const Currency& m : totaux) fin.push_back(KELFormater::Nombre(m, ktcMonnetaire));
  Rangees.push_back(fin);
  // For these two destinations the rows are ready in Rangees and the caller gets the answer
  // without a message or preview.
  if (TypeLancement == diNeant || TypeLancement == diImprimante) return lignes;
  if (!lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    return false;
  }
  Previsualiser();
  return true;
}

}  // namespace kel
