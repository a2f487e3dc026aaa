/*
 * Builds two modal windows: a grid of yearly rates and abatements, and the dossier's accounts,
 * roots and options for the same contribution. In the grid an edit only marks its row. That row is
 * written when the current cell moves to another row, when a row is added or when the window
 * closes, and a refusal stops the addition or the closing. The settings window fills its controls
 * each time it is shown and writes them in done(), whatever the result code, except the check box,
 * which is written on the click. The second window opens the first from a button and shares no
 * data with it directly.
 */
#include "yearend/payrolltax/qt/CSS_Parametrage.h"

#include "yearend/payrolltax/qt/AttenteTaxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "accounting/ValeursRevision.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/payrolltax/solidarity/ContribSolidarite.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

QString TexteNombre(double V) { return QString::fromStdString(FloatToStr(V)); }

// The rate is painted as a number and the abatement as an amount, right-aligned, zero shown; both are typed and read
// back as plain numbers.
class TDelegueNombreADroite : public QStyledItemDelegate {
public:
  TDelegueNombreADroite(TKELTypeChamp Format, QObject* Parent) : QStyledItemDelegate(Parent), FFormat(Format) {}
  // Formats for display alone: the item keeps its plain text, which ValiderLigne reads back, so
  // the formatting added here never reaches the parser. A blank cell, as in a new row, stays blank
  // instead of showing zero, and a text that is not a number is shown as typed so that it can be
  // corrected.
  QString displayText(const QVariant& Valeur, const QLocale& Langue) const override {
    double v = 0;
    const std::string texte = Valeur.toString().toStdString();
    if (Trim(texte).empty() || !LireNombreSaisi(texte, v)) return QStyledItemDelegate::displayText(Valeur, Langue);
    if (FFormat == ktcMonnetaire) return QString::fromStdString(KELFormater::Nombre(Currency::DepuisDouble(v), FFormat));
    return QString::fromStdString(KELFormater::Nombre(static_cast<long double>(v), FFormat));
  }

protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    // The base call comes first because it fills the option from the item, which would overwrite
    // an alignment set before it.
    QStyledItemDelegate::initStyleOption(Option, Index);
    Option->displayAlignment = Qt::AlignRight | Qt::AlignTop;
  }

private:
  // ktcMonnetaire makes displayText convert through Currency; another format goes through long
  // double.
  TKELTypeChamp FFormat;
};

}  // namespace

// ---- Rates ----

TFormCSS_Parametrage_Taux::TFormCSS_Parametrage_Taux(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCSS_Parametrage_Taux");
  setWindowTitle(QString::fromUtf8("Paramétrage taux/abattement CSS"));
  auto* principal = new QVBoxLayout(this);
  DBGridTauxCSS = new QTableWidget(0, 3, this);
  DBGridTauxCSS->setObjectName("DBGridTauxCSS");
  DBGridTauxCSS->setHorizontalHeaderLabels({QString::fromUtf8("Année"), "Taux contribution", "Montant abattement"});
  DBGridTauxCSS->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // The view does not take ownership of its delegates, so the grid is given as their parent to
  // delete them. Column 0, the year, keeps the default delegate.
  DBGridTauxCSS->setItemDelegateForColumn(1, new TDelegueNombreADroite(ktcNumerique, DBGridTauxCSS));
  DBGridTauxCSS->setItemDelegateForColumn(2, new TDelegueNombreADroite(ktcMonnetaire, DBGridTauxCSS));
  principal->addWidget(DBGridTauxCSS);
  XPBitBtnAjouter = new QPushButton("&Ajouter", this);
  XPBitBtnAjouter->setObjectName("XPBitBtnAjouter");
  XPBitBtnSupprimer = new QPushButton("&Supprimer", this);
  XPBitBtnSupprimer->setObjectName("XPBitBtnSupprimer");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(XPBitBtnAjouter);
  boutons->addWidget(XPBitBtnSupprimer);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  // itemChanged is also raised when code changes an item, so FChargement tells those changes from
  // the user's. A single row index is kept: one row at a time can be waiting to be written, and -1
  // means none.
  connect(DBGridTauxCSS, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* I) {
    if (!FChargement) FLigneModifiee = I->row();
  });
  // Moving between cells of the same row writes nothing, so the year, rate and abatement can be
  // typed in turn before they are checked together.
  connect(DBGridTauxCSS, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (Ligne != Avant && Avant == FLigneModifiee) ValiderLigne();
  });
  connect(XPBitBtnAjouter, &QPushButton::clicked, this, [this] {
    // The waiting row must be settled first, because FLigneModifiee is about to point at the new
    // one and would lose it.
    if (!ValiderLigne()) return;
    // An empty grid gives no year to propose: 0 leaves the cell blank for the user to fill.
    const int proposee = DBGridTauxCSS->rowCount() > 0 ? ProchainMillesimeCSS() : 0;
    FChargement = true;
    const int l = DBGridTauxCSS->rowCount();
    DBGridTauxCSS->insertRow(l);
    auto* annee = new QTableWidgetItem(proposee ? QString::number(proposee) : QString());
    annee->setData(Qt::UserRole, 0);
    DBGridTauxCSS->setItem(l, 0, annee);
    DBGridTauxCSS->setItem(l, 1, new QTableWidgetItem);
    DBGridTauxCSS->setItem(l, 2, new QTableWidgetItem);
    FChargement = false;
    // The new row is marked as waiting although nothing was typed, so leaving it or closing the
    // window validates it. The mark is set after the filling, during which FChargement kept the
    // handler from setting it.
    FLigneModifiee = l;
    DBGridTauxCSS->setCurrentCell(l, 0);
  });
  connect(XPBitBtnSupprimer, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      const int l = DBGridTauxCSS->currentRow();
      if (l < 0) {
        KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtWarning, mbOKSeul);
        return;
      }
      if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
      // The year as last read or written, not the text of the cell, which may have been retyped
      // since. 0 means that the row was never stored, so the reload alone removes it.
      const int annee = DBGridTauxCSS->item(l, 0)->data(Qt::UserRole).toInt();
      if (annee != 0) SupprimerTauxCSS(annee);
      // Must come before Charger(): emptying the grid moves the current cell, and a row still
      // marked would then be validated and could be written back.
      if (FLigneModifiee == l) FLigneModifiee = -1;
      Charger();
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  Charger();
  ApresCreation();
}

int TFormCSS_Parametrage_Taux::ShowModal() { return ExecuterModal(*this); }

// Rebuilds the grid from the stored rates. A row that was typed but not written is lost, so the
// waiting row has to be settled or dropped beforehand.
void TFormCSS_Parametrage_Taux::Charger() {
  FChargement = true;
  DBGridTauxCSS->setRowCount(0);
  for (const TLigneTauxCSS& t : LireTauxCSS()) {
    const int l = DBGridTauxCSS->rowCount();
    DBGridTauxCSS->insertRow(l);
    auto* annee = new QTableWidgetItem(QString::number(t.Millesime));
    annee->setData(Qt::UserRole, t.Millesime);
    DBGridTauxCSS->setItem(l, 0, annee);
    DBGridTauxCSS->setItem(l, 1, new QTableWidgetItem(TexteNombre(t.Taux)));
    DBGridTauxCSS->setItem(l, 2, new QTableWidgetItem(TexteNombre(t.Abattement)));
  }
  FChargement = false;
}

// Writes the waiting row if there is one; true also covers having nothing to write. On a refusal
// FLigneModifiee stays set and the cells keep their text, so the next attempt to leave the row,
// add another or close checks it again.
bool TFormCSS_Parametrage_Taux::ValiderLigne() {
  const int l = FLigneModifiee;
  if (l < 0 || l >= DBGridTauxCSS->rowCount()) return true;
  TLigneTauxCSS t;
  double annee = 0;
  // A cell can have no item, which is read as an empty text.
  const auto texte = [&](int C) { return DBGridTauxCSS->item(l, C) ? DBGridTauxCSS->item(l, C)->text().toStdString() : std::string(); };
  std::string message;
  if (!LireNombreSaisi(texte(0), annee) || !LireNombreSaisi(texte(1), t.Taux) || !LireNombreSaisi(texte(2), t.Abattement)) {
    message = "Valeur numérique incorrecte !";
  } else {
    t.Millesime = static_cast<int32_t>(annee);
    // Both years are passed on, so a changed year is told from a new row. For a row read as 2023
    // and retyped 2024, avant is 2023 and t.Millesime 2024; after success the cell data becomes
    // 2024, and a later edit starts from there. A new row passes 0.
    const int avant = DBGridTauxCSS->item(l, 0)->data(Qt::UserRole).toInt();
    if (EnregistrerTauxCSS(avant, t, message)) {
      FLigneModifiee = -1;
      // setData raises itemChanged too; without the flag the row just written would be marked as
      // waiting again.
      FChargement = true;
      DBGridTauxCSS->item(l, 0)->setData(Qt::UserRole, t.Millesime);
      FChargement = false;
      return true;
    }
  }
  KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
  // Going back to the refused row would raise currentCellChanged again while its handler may still
  // be running, so the grid's signals are blocked for the move.
  QSignalBlocker bloque(DBGridTauxCSS);
  DBGridTauxCSS->setCurrentCell(l, 0);
  return false;
}

void TFormCSS_Parametrage_Taux::done(int Resultat) {
  // Returning without calling the base keeps the window open. The Fermer button passes mrCancel,
  // yet the waiting row is still written: the result code does not discard an edit.
  if (!ValiderLigne()) return;
  TFicheBDD::done(Resultat);
}

// ---- Settings ----

TFormCSS_Parametrage::TFormCSS_Parametrage(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCSS_Parametrage");
  setWindowTitle(QString::fromUtf8("Paramétrage de la contribution sociale de solidarité"));
  auto* principal = new QVBoxLayout(this);
  // Each box is bound to its table and field by name; showEvent calls its Charger() and done() its
  // Enregistrer().
  GroupBoxChoixCptCharge = new TGroupBoxChoixCptORI("Compte de charges ", "CSS_PARAM", "CSSP_CPT_CHG", this);
  GroupBoxChoixCptCharge->setObjectName("GroupBoxChoixCptCharge");
  GroupBoxChoixCptChargPay = new TGroupBoxChoixCptORI("Compte de bilan ", "CSS_PARAM", "CSSP_CPT_BIL", this);
  GroupBoxChoixCptChargPay->setObjectName("GroupBoxChoixCptChargPay");
  principal->addWidget(GroupBoxChoixCptCharge);
  principal->addWidget(GroupBoxChoixCptChargPay);
  auto* deduc = new QGroupBox(QString::fromUtf8("Comptes à prendre en déduction "), this);
  auto* ld = new QVBoxLayout(deduc);
  MemoCptDeduc = new QPlainTextEdit(deduc);
  MemoCptDeduc->setObjectName("MemoCptDeduc");
  // Tab goes on to the next control, in both memos.
  MemoCptDeduc->setTabChangesFocus(true);
  ld->addWidget(MemoCptDeduc);
  principal->addWidget(deduc);
  auto* racines = new QGroupBox(QString::fromUtf8("Racines des comptes de charges "), this);
  auto* lr = new QHBoxLayout(racines);
  StaticTextRacineCharges = new QLabel(racines);
  StaticTextRacineCharges->setObjectName("StaticTextRacineCharges");
  MemoRacineCharges = new QPlainTextEdit(racines);
  MemoRacineCharges->setObjectName("MemoRacineCharges");
  MemoRacineCharges->setTabChangesFocus(true);
  // Only this memo has its keys filtered by eventFilter; the deduction memo takes free text.
  MemoRacineCharges->installEventFilter(this);
  lr->addWidget(StaticTextRacineCharges);
  lr->addWidget(MemoRacineCharges);
  principal->addWidget(racines);
  auto* ca = new QGroupBox(QString::fromUtf8("Gestion chiffre d'affaires "), this);
  auto* lc = new QVBoxLayout(ca);
  lc->addWidget(new QLabel(QString::fromUtf8("Ajouter des lignes au chiffre d'affaires"), ca));
  CheckBoxCSSP_AJOUT_CA = new QCheckBox(QString::fromUtf8("Sommes à ajouter (le cas échéant)"), ca);
  CheckBoxCSSP_AJOUT_CA->setObjectName("CheckBoxCSSP_AJOUT_CA");
  lc->addWidget(CheckBoxCSSP_AJOUT_CA);
  principal->addWidget(ca);
  XPBitBtnTaxeAdd = new QPushButton("Gestion taux et abattement", this);
  XPBitBtnTaxeAdd->setObjectName("XPBitBtnTaxeAdd");
  BitBtnCptDefaut = new QPushButton(QString::fromUtf8("Rétablir les comptes par défaut"), this);
  BitBtnCptDefaut->setObjectName("BitBtnCptDefaut");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(XPBitBtnTaxeAdd);
  boutons->addWidget(BitBtnCptDefaut);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  // clicked is raised by the user's action and not by setChecked, so showing the stored state does
  // not write it back.
  connect(CheckBoxCSSP_AJOUT_CA, &QCheckBox::clicked, this,
          [](bool Coche) { ExecuterActionAvertie([Coche] { EcrireAjoutCACSS(Coche); }); });
  connect(BitBtnCptDefaut, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      GroupBoxChoixCptCharge->RetablirCptDefaut();
      GroupBoxChoixCptChargPay->RetablirCptDefaut();
      // The memo takes the firm's value, the one shown in the label beside it. The dossier's roots
      // are written later, by done().
      MemoRacineCharges->setPlainText(QString::fromStdString(LireValeurCabinetTexte("CSS_PARAM", "CSSP_RAC_CHG")));
    });
  });
  connect(XPBitBtnTaxeAdd, &QPushButton::clicked, this, [this] {
    TFormCSS_Parametrage_Taux f(this);
    f.ShowModal();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormCSS_Parametrage::ShowModal() { return ExecuterModal(*this); }

void TFormCSS_Parametrage::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionAvertie([this] {
    {
      // The stored state is put into the box without raising its signals.
      QSignalBlocker bloque(CheckBoxCSSP_AJOUT_CA);
      CheckBoxCSSP_AJOUT_CA->setChecked(GestionLgnCA());
    }
    CheckBoxCSSP_AJOUT_CA->setToolTip(QString::fromUtf8(
        "Cochez si vous souhaitez ajouter au chiffre d'affaires les montants des lignes 02 en CA3, 13 en CA12E, 12 en CA12A."));
    GroupBoxChoixCptCharge->Charger();
    GroupBoxChoixCptChargPay->Charger();
    std::string deduc;
    // The line break goes before each root except the first, so roots "A" and "B" give "A\nB" with
    // no blank line at the end.
    for (const std::string& r : RacinesDeductionCSS()) deduc += (deduc.empty() ? "" : "\n") + r;
    MemoCptDeduc->setPlainText(QString::fromStdString(deduc));
    // The label shows the firm's roots for comparison, while the memo holds the dossier's own,
    // which are the ones edited and saved.
    StaticTextRacineCharges->setText(QString::fromStdString(LireValeurCabinetTexte("CSS_PARAM", "CSSP_RAC_CHG")));
    MemoRacineCharges->setPlainText(QString::fromStdString(KELMemo::Formater(LireValeurDossierTexte("CSS_PARAM", "CSSP_RAC_CHG"))));
    GroupBoxChoixCptCharge->setFocus();
  });
}

// Returning true swallows the key. Digits and the dot pass, so "7" is typed and "a" is dropped.
// Tab, Backspace, Enter and Delete are listed by code because their text is usually a control
// character, which the last test would reject; keys without text, such as Shift alone, pass
// through isEmpty().
bool TFormCSS_Parametrage::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == MemoRacineCharges && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    const QString t = k->text();
    const bool permis = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Backspace ||
                        k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                        k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                        k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || t.isEmpty() ||
                        (t.size() == 1 && (t[0].isDigit() || t[0] == '.'));
    if (!permis) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormCSS_Parametrage::done(int Resultat) {
  // The settings are saved under the wait window.
  const bool ok = ExecuterActionAvertie([this] {
    SousAttenteTaxes("Attente", [this] {
      GroupBoxChoixCptCharge->Enregistrer();
      GroupBoxChoixCptChargPay->Enregistrer();
      std::string racines = MemoRacineCharges->toPlainText().toStdString();
      std::string deduc = MemoCptDeduc->toPlainText().toStdString();
      // toPlainText separates lines with "\n" and the lists are handed over with "\r\n": "12\n13"
      // becomes "12\r\n13".
      racines = StringReplace(racines, "\n", "\r\n", rfReplaceAll);
      deduc = StringReplace(deduc, "\n", "\r\n", rfReplaceAll);
      // Both arguments are strings, so the order matters and the compiler cannot check it: charge
      // roots first, then deductions.
      EnregistrerRacinesCSS(racines, deduc);
    });
  });
  // A list that does not fit keeps the window open, its text still there.
  if (!ok) return;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
