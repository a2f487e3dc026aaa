/*
 * Shows one establishment's employees month by month with their salaries, and opens the dialogs
 * that add, remove, manage or carry them over. The caller fills a window's public fields before
 * ShowModal, because the data is loaded in showEvent and not in the constructor. The main window
 * hands its establishment, year and month to a dialog, waits for it to close, then reads the table
 * again from the database. Button actions that reach the database go through Executer, so an error
 * ends as a message instead of crossing Qt's event loop. FChargement separates cells filled by a
 * load from cells typed by the user, since both raise the same table signal.
 */
#include "yearend/payrolltax/qt/F_TSAsPeriodes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/SalariesTS.h"

namespace kel {

using namespace ts_qt;

namespace {

// Column positions of the main table, in the order of its header labels. NbColonnesSal comes last
// and so equals the number of columns, 5; a new column goes before it.
enum { colSalCode, colSalNom, colSalPrenom, colSalSecu, colSalSalaire, NbColonnesSal };

// A table item is editable by default in Qt, so the flag is removed unless asked for. The item
// belongs to nobody until setItem gives it to a table.
QTableWidgetItem* Cellule(const std::string& Texte, bool Editable = false) {
  auto* i = new QTableWidgetItem(Q(Texte));
  if (!Editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

// The stretch comes first, which pushes the buttons to the right. The layout has no parent yet, so
// the caller must add it to another layout, which then owns it.
QHBoxLayout* LigneBoutons(std::initializer_list<QPushButton*> Boutons) {
  auto* l = new QHBoxLayout;
  l->addStretch();
  for (QPushButton* b : Boutons) l->addWidget(b);
  return l;
}

}  // namespace

// ---- Salariés par périodes ----------------------------------------------------------------------------------------

TFormTSAsPeriodes::TFormTSAsPeriodes(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTSAsPeriodes");
  setWindowTitle(QString::fromUtf8("Salariés par périodes"));
  setMinimumSize(1024, 400);
  auto* principal = new QVBoxLayout(this);
  TabMois = new QTabBar(this);
  TabMois->setObjectName("TabMois");
  for (const char* m : NomsMois) TabMois->addTab(QString::fromUtf8(" ") + QString::fromUtf8(m));
  TabMois->setStyleSheet("QTabBar::tab:selected { font-weight: bold; }");
  principal->addWidget(TabMois);
  DBGridSalaries = new QTableWidget(0, NbColonnesSal, this);
  DBGridSalaries->setObjectName("DBGridSalaries");
  DBGridSalaries->setHorizontalHeaderLabels({"Code", QString::fromUtf8("Nom salarié"), QString::fromUtf8("Prénom salarié"),
                                             QString::fromUtf8("N° sécu. sociale"), "Base imposable"});
  DBGridSalaries->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridSalaries->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridSalaries->installEventFilter(this);
  principal->addWidget(DBGridSalaries, 1);
  auto* info = new QHBoxLayout;
  info->addWidget(new QLabel(QString::fromUtf8("Le mois en gras représente la période où vous êtes positionné,\r\nLe mois en couleur verte "
                                               "représente la ou les période(s) de déclaration"),
                             this),
                  1);
  LabelTotal = new QLabel(this);
  LabelTotal->setObjectName("LabelTotal");
  info->addWidget(LabelTotal);
  principal->addLayout(info);
  BitBtnSelectionner = Bouton("&Sélectionner salarié...", "BitBtnSelectionner", this);
  BitBtnSupprimer = Bouton("S&upprimer salarié...", "BitBtnSupprimer", this);
  BitBtnGerer = Bouton("&Gérer salariés...", "BitBtnGerer", this);
  BitBtnReprise = Bouton("&Reprise salaires...", "BitBtnReprise", this);
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this);
  principal->addLayout(LigneBoutons({BitBtnSelectionner, BitBtnSupprimer, BitBtnGerer, BitBtnReprise, BitBtnFermer}));
  // Connected after the tabs are added: the first addTab already makes a tab current and emits
  // this signal, at a time when the caller has not yet set the establishment and year that Charger
  // needs.
  connect(TabMois, &QTabBar::currentChanged, this, [this](int) { Executer([this] { Charger(); }); });
  connect(DBGridSalaries, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // Filling the table raises itemChanged too; without the FChargement test each loaded salary
    // would be saved again and start another load. The row is passed as a number because
    // SalaireSaisi reloads the table, which destroys the item.
    if (!FChargement && Item->column() == colSalSalaire) Executer([this, Item] { SalaireSaisi(Item->row()); });
  });
  connect(BitBtnSelectionner, &QPushButton::clicked, this, [this] { Executer([this] { Selectionner(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnGerer, &QPushButton::clicked, this, [this] { Executer([this] { Gerer(); }); });
  connect(BitBtnReprise, &QPushButton::clicked, this, [this] { Executer([this] { Reprise(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  ApresCreation();
}

int TFormTSAsPeriodes::ShowModal() { return ExecuterModal(*this); }

// The fields set by the caller are known only now, hence the title, tab colours and first load
// here. Months run from 1 to 12 and tabs from 0 to 11, so month m colours tab m - 1.
void TFormTSAsPeriodes::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  setWindowTitle(Q("Détail des salariés pour l'établissement : " + FEtablissement));
  Executer([this] {
    const QColor declaration = QApplication::palette().color(QPalette::Highlight);
    for (int m = 1; m <= 12; ++m)
      TabMois->setTabTextColor(m - 1, MoisDeclarationTS(FRythmeDeclaration, m) ? declaration : QApplication::palette().color(QPalette::WindowText));
    // Without the blocker, moving to the initial tab would load once through currentChanged and
    // again through the call below. The explicit call is needed anyway, as no signal comes when
    // that tab is already current.
    const QSignalBlocker bloque(TabMois);
    TabMois->setCurrentIndex(OngletInitialTS(FAnnee));
    Charger();
    // The user types the salaries at once: the focus on the salary column.
    if (DBGridSalaries->rowCount() > 0) DBGridSalaries->setCurrentCell(0, colSalSalaire);
    DBGridSalaries->setFocus();
  });
}

void TFormTSAsPeriodes::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  // The name column takes what is left after 780 pixels, with a floor of 60. At the window's
  // minimum width of 1024 it gets 244.
  DBGridSalaries->setColumnWidth(colSalNom, std::max(width() - 780, 60));
}

// Handles keys before the table does; returning true consumes the key. Ctrl+Tab changes month,
// Enter goes down one row, and Ctrl+Delete is swallowed so that it never reaches the table.
bool TFormTSAsPeriodes::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet != DBGridSalaries || Evenement->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Evenement);
  auto* touche = static_cast<QKeyEvent*>(Evenement);
  const bool ctrl = touche->modifiers() & Qt::ControlModifier;
  if (ctrl && touche->key() == Qt::Key_Delete) return true;
  if (ctrl && (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab)) {
    const int sens = touche->key() == Qt::Key_Backtab || (touche->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    // Adding 12 keeps the left side positive, since % keeps the sign of a negative number in C++.
    // From January, going back gives (0 - 1 + 12) % 12 = 11, December; from December, going on
    // gives 24 - 12 - 12 = 0 after the modulo, January. Changing the tab triggers the reload.
    TabMois->setCurrentIndex((TabMois->currentIndex() + sens + 12) % 12);
    return true;
  }
  if ((touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) &&
      DBGridSalaries->rowCount() > 0) {
    const int colonne = std::max(DBGridSalaries->currentColumn(), 0);
    // Enter keeps the column and wraps from the last row to the first: with 3 rows, row 2 goes to
    // (2 + 1) % 3 = 0. With no current cell the row is -1, which also leads to row 0. The modulo
    // needs at least one row, hence the rowCount test above.
    DBGridSalaries->setCurrentCell((DBGridSalaries->currentRow() + 1) % DBGridSalaries->rowCount(), colonne);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// True means that the month is locked and that the user has already been told, so callers just
// return.
bool TFormTSAsPeriodes::Verrouille() {
  if (!MoisVerrouilleTS(FAnnee, Mois())) return false;
  Avertir(MessageMoisVerrouilleTS);
  return true;
}

// Rebuilds the table for the current month and establishment, dropping the current row; a caller
// that wants to keep its place must restore it. FChargement stays true during the filling so that
// itemChanged saves nothing.
void TFormTSAsPeriodes::Charger() {
  FChargement = true;
  DBGridSalaries->setRowCount(0);
  // The left join keeps a salary line whose employee has no record in TS_SALARIE: it shows with
  // its code and empty names. That is why the code is taken from TS_TAXE_SALARIE.
  auto q = KELBdd::CreerRequete("DB_D_REVISION",
                                "SELECT TTS_CODE, TS_TAXE_SALARIE.TSS_SAL_CODE AS CODE, TSS_SAL_NOM, TSS_SAL_PRENOM, TSS_SAL_SS, TTS_HIST_SAL_SALAIRE "
                                "FROM TS_TAXE_SALARIE LEFT JOIN TS_SALARIE ON TS_SALARIE.TSS_SAL_CODE = TS_TAXE_SALARIE.TSS_SAL_CODE WHERE "
                                "TTE_CODE = :TTE AND TTS_HIST_SAL_MOIS = :MOIS ORDER BY TS_TAXE_SALARIE.TSS_SAL_CODE",
                                false);
  q->ParamByName("TTE").SetAsString(std::to_string(FTte_Code));
  q->ParamByName("MOIS").SetAsInteger(Mois());
  q->Open();
  for (int r = 0; !q->Eof(); q->Next(), ++r) {
    DBGridSalaries->insertRow(r);
    QTableWidgetItem* code = Cellule(q->FieldByName("CODE").AsString());
    // The identifier of the salary line travels hidden in the code cell; SalaireSaisi and
    // Supprimer read it back from there. The leading "0" keeps stoi from throwing on an empty
    // text: "" gives 0, and "42" becomes "042", still 42 in base ten.
    code->setData(Qt::UserRole, std::stoi("0" + q->FieldByName("TTS_CODE").AsString()));
    QFont gras = code->font();
    gras.setBold(true);
    code->setFont(gras);
    code->setBackground(Qt::yellow);
    DBGridSalaries->setItem(r, colSalCode, code);
    DBGridSalaries->setItem(r, colSalNom, Cellule(q->FieldByName("TSS_SAL_NOM").AsString()));
    DBGridSalaries->setItem(r, colSalPrenom, Cellule(q->FieldByName("TSS_SAL_PRENOM").AsString()));
    DBGridSalaries->setItem(r, colSalSecu, Cellule(q->FieldByName("TSS_SAL_SS").AsString()));
    // The only editable cell of the row, which is why itemChanged needs to care about this column
    // alone.
    auto* salaire = Cellule(KELFormater::Nombre(ts::MontantTexte(q->FieldByName("TTS_HIST_SAL_SALAIRE").AsString()), ktcMonnetaire), true);
    salaire->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGridSalaries->setItem(r, colSalSalaire, salaire);
  }
  FChargement = false;
  // Asked again at each load, so the total follows a salary just typed, added or removed.
  LabelTotal->setText(Q(KELFormater::Nombre(TotalMoisTS(FSecteur, FAnnee, Mois(), FTte_Code), ktcMonnetaire)));
}

// Saves the amount typed in a row, then reloads the month. The reload also runs after a refusal,
// so the cell goes back to the stored amount instead of keeping the refused text.
void TFormTSAsPeriodes::SalaireSaisi(int Ligne) {
  std::string texte;
  // Drops the spaces used to group thousands: "1 234,50" is sent as "1234,50".
  for (char c : DBGridSalaries->item(Ligne, colSalSalaire)->text().toStdString())
    if (c != ' ') texte += c;
  // The returned text is the reason for a refusal; when it is empty, Avertir shows nothing.
  const std::string refus = EnregistrerSalaireTS(FAnnee, Mois(), DBGridSalaries->item(Ligne, colSalCode)->data(Qt::UserRole).toInt(), texte);
  Avertir(refus);
  const int ligne = Ligne;
  Charger();
  // The reload cleared the current cell, so the cursor is put back on the same row, provided the
  // new table still has that many rows.
  if (ligne < DBGridSalaries->rowCount()) DBGridSalaries->setCurrentCell(ligne, colSalSalaire);
}

// Adds employees to the month on show. The dialog can add several times before it closes, so the
// table is reloaded whatever its result.
void TFormTSAsPeriodes::Selectionner() {
  if (Verrouille()) return;
  TFormTSAsSalarie d(this);
  // The two windows use FEtablissement differently: here it receives the establishment's number as
  // digits, which the dialog converts back, while this window shows its own in the title.
  d.FEtablissement = std::to_string(FTte_Code);
  d.FAnnee = FAnnee;
  d.FMois = Mois();
  d.ShowModal();
  Charger();
}

// Passes the current row to the dialog, where the user chooses how much to delete. Without a
// current row the line and employee fields keep their initial values; the dialog's two wider
// choices do not read them.
void TFormTSAsPeriodes::Supprimer() {
  if (Verrouille()) return;
  const int r = DBGridSalaries->currentRow();
  TFormTSAsSupprSalaries d(this);
  d.FAnnee = FAnnee;
  d.FMois = Mois();
  d.FTte_CodeSuppr = FTte_Code;
  if (r >= 0 && r < DBGridSalaries->rowCount()) {
    d.FTts_CodeSuppr = DBGridSalaries->item(r, colSalCode)->data(Qt::UserRole).toInt();
    d.FSalarieSuppr = DBGridSalaries->item(r, colSalCode)->text().toStdString();
  }
  d.ShowModal();
  Charger();
}

// No lock test here: the dialog works on the employee records, not on the salaries of a month. The
// reload picks up changed names.
void TFormTSAsPeriodes::Gerer() {
  TFormTSAsGererSalarie d(this);
  d.ShowModal();
  Charger();
}

// Carries the previous month into the one on show. The checks go from the plain refusal to the
// questions: January has no earlier month in the year, a locked month cannot be filled, then the
// user confirms.
void TFormTSAsPeriodes::Reprise() {
  if (Mois() == 1) {
    Avertir("Vous ne pouvez reporter qu'à partir du mois de février !");
    return;
  }
  if (Verrouille()) return;
  // Looks at the month before: in March, February's total. The function receives only the year and
  // month, so the figure is not limited to this establishment. A zero total asks an extra
  // question, and the && skips that question otherwise.
  if (TotalMoisAnneeTS(FAnnee, Mois() - 1) == Currency() &&
      KelMessageDlg::Afficher("Aucun salaire n'a été saisi pour cette période, voulez-vous continuer ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  if (KelMessageDlg::Afficher("Voulez-vous reprendre le mois précédent ?", mtConfirmation, mbYesNo) != mrYes) return;
  TFormTS_AsReportMensuel d(this);
  d.FAnneeRep = FAnnee;
  // The month to fill, not the one copied from. The establishment goes as FCodeEtab, not as the
  // FTte_Code number used by the other dialogs.
  d.FPeriode = Mois();
  d.FEtab = FCodeEtab;
  d.FRythmeDeclaration = FRythmeDeclaration;
  d.ShowModal();
  Charger();
}

// ---- Ajout de salariés à la période -------------------------------------------------------------------------------

TFormTSAsSalarie::TFormTSAsSalarie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTSAsSalarie");
  setWindowTitle(QString::fromUtf8(" Ajout de salariés à la période"));
  auto* principal = new QVBoxLayout(this);
  DBGridSalaries = new QTableWidget(0, 5, this);
  DBGridSalaries->setObjectName("DBGridSalaries");
  DBGridSalaries->setHorizontalHeaderLabels({"Code", "Nom", QString::fromUtf8("Prénom"), QString::fromUtf8("N° de sécu. sociale"), QString::fromUtf8("Sélectionner")});
  DBGridSalaries->setSelectionBehavior(QAbstractItemView::SelectRows);
  // With no editing, a double click and the space bar are free to mark a row.
  DBGridSalaries->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridSalaries->installEventFilter(this);
  principal->addWidget(DBGridSalaries, 1);
  BitBtnChercher = Bouton("&Chercher...", "BitBtnChercher", this);
  BitBtnSelectionner = Bouton("&Sélectionner", "BitBtnSelectionner", this);
  auto* periode = new QGroupBox(QString::fromUtf8("Sur la période... "), this);
  BitBtnAjouter = Bouton("&Ajouter", "BitBtnAjouter", periode);
  BitBtnAjouterTous = Bouton("Ajouter &tous", "BitBtnAjouterTous", periode);
  auto* lp = new QHBoxLayout(periode);
  lp->addWidget(BitBtnAjouter);
  lp->addWidget(BitBtnAjouterTous);
  auto* annee = new QGroupBox(QString::fromUtf8("Sur toutes les périodes..."), this);
  BitBtnAjouterAnnee = Bouton("Ajouter", "BitBtnAjouterAnnee", annee);
  BitBtnAjouterTousAnnee = Bouton("Ajouter tous", "BitBtnAjouterTousAnnee", annee);
  auto* la = new QHBoxLayout(annee);
  la->addWidget(BitBtnAjouterAnnee);
  la->addWidget(BitBtnAjouterTousAnnee);
  for (QPushButton* b : {BitBtnAjouter, BitBtnAjouterAnnee}) b->setToolTip(QString::fromUtf8("Ajout uniquement des salariés sélectionnés"));
  for (QPushButton* b : {BitBtnAjouterTous, BitBtnAjouterTousAnnee}) b->setToolTip(QString::fromUtf8("Ajout de tous les salariés"));
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this);
  auto* bas = new QHBoxLayout;
  bas->addWidget(BitBtnChercher);
  bas->addWidget(BitBtnSelectionner);
  bas->addWidget(periode);
  bas->addWidget(annee);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(DBGridSalaries, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Basculer(); });
  connect(BitBtnSelectionner, &QPushButton::clicked, this, [this] { Basculer(); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(false, false); }); });
  connect(BitBtnAjouterTous, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(true, false); }); });
  connect(BitBtnAjouterAnnee, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(false, true); }); });
  connect(BitBtnAjouterTousAnnee, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(true, true); }); });
  // Closing drops the marks not yet added, so none is left in LstAjout for whoever reads it
  // afterwards.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    LstAjout.clear();
    done(mrOk);
  });
  resize(720, 420);
  ApresCreation();
}

int TFormTSAsSalarie::ShowModal() { return ExecuterModal(*this); }

void TFormTSAsSalarie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] { Charger(); });
}

// Space marks or unmarks the current row like the button and the double click. The key is consumed
// so that the table does not also act on it.
bool TFormTSAsSalarie::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == DBGridSalaries && Evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    Basculer();
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// Lists the employees who have no line in the month. LstAjout holds the selection and the "X"
// column only displays it, so the marks are drawn again from the list after a reload.
void TFormTSAsSalarie::Charger() {
  DBGridSalaries->setRowCount(0);
  const std::vector<TSalarieTS> absents = SalariesAbsentsTS(std::stoi("0" + FEtablissement), FMois);
  for (int r = 0; r < static_cast<int>(absents.size()); ++r) {
    const TSalarieTS& s = absents[static_cast<size_t>(r)];
    DBGridSalaries->insertRow(r);
    DBGridSalaries->setItem(r, 0, Cellule(s.Code));
    DBGridSalaries->setItem(r, 1, Cellule(s.Nom));
    DBGridSalaries->setItem(r, 2, Cellule(s.Prenom));
    DBGridSalaries->setItem(r, 3, Cellule(s.Secu));
    DBGridSalaries->setItem(r, 4, Cellule(LstAjout.count(s.Code) ? "X" : ""));
  }
  if (DBGridSalaries->rowCount() > 0) DBGridSalaries->setCurrentCell(0, 0);
}

// Finds an employee by a search list and marks the matching row. Unlike Basculer, finding a code
// that is already marked leaves it marked.
void TFormTSAsSalarie::Chercher() {
  // The IS NOT NULL test is essential: in SQL, NOT IN against a list holding a null is never true,
  // so a single line without an employee code would empty the search.
  auto q = KELBdd::CreerRequete("DB_D_REVISION",
                                "SELECT TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM FROM TS_SALARIE WHERE TSS_SAL_CODE NOT IN (SELECT TSS_SAL_CODE "
                                "FROM TS_TAXE_SALARIE WHERE TTE_CODE = :TTE AND TTS_HIST_SAL_MOIS = :MOIS AND TSS_SAL_CODE IS NOT NULL) ORDER BY "
                                "TSS_SAL_CODE",
                                false);
  q->ParamByName("TTE").SetAsString(FEtablissement);
  q->ParamByName("MOIS").SetAsInteger(FMois);
  q->Open();
  // Never displayed; it only receives the code chosen in the search.
  QLineEdit choix;
  if (!ChoisirCodeDansEdit(*q, choix, "Sélection", "Code", ecUpperCase, 6, {{"TSS_SAL_NOM", "Nom"}, {"TSS_SAL_PRENOM", "Prénom"}}))
    return;
  const std::string code = choix.text().toStdString();
  // FSalarie changes only when the code was not yet in the list, so it holds the last one newly
  // marked.
  if (LstAjout.insert(code).second) FSalarie = code;
  for (int r = 0; r < DBGridSalaries->rowCount(); ++r)
    if (DBGridSalaries->item(r, 0)->text().toStdString() == code) {
      DBGridSalaries->item(r, 4)->setText("X");
      DBGridSalaries->setCurrentCell(r, 0);
    }
}

// Reverses the mark of the current row, then moves down one row, so that repeated presses of the
// space bar mark a run of employees. On the last row the cursor stays put.
void TFormTSAsSalarie::Basculer() {
  const int r = DBGridSalaries->currentRow();
  if (r < 0 || r >= DBGridSalaries->rowCount()) return;
  const std::string code = DBGridSalaries->item(r, 0)->text().toStdString();
  // erase returns 0 when the code was not marked, and only then is it added; otherwise the erase
  // itself has removed the mark.
  if (LstAjout.erase(code) == 0) {
    LstAjout.insert(code);
    FSalarie = code;
  }
  DBGridSalaries->item(r, 4)->setText(LstAjout.count(code) ? "X" : "");
  if (r + 1 < DBGridSalaries->rowCount()) DBGridSalaries->setCurrentCell(r + 1, 0);
}

// Serves the four add buttons: Tous takes everyone instead of the marked employees, Annee takes
// months 1 to 12 instead of FMois alone. Adding everyone closes the window; adding a selection
// keeps it open for more.
void TFormTSAsSalarie::Ajouter(bool Tous, bool Annee) {
  const int32_t tte = std::stoi("0" + FEtablissement);
  std::vector<int32_t> mois;
  if (Annee)
    for (int m = 1; m <= 12; ++m) mois.push_back(m);
  else
    mois.push_back(FMois);
  if (Tous) {
    // An empty table means nobody is missing from this month, so there is nothing to add for it.
    // Other months may still lack employees, so the whole-year choice goes ahead regardless. The
    // empty code list here stands for everyone.
    if (Annee || DBGridSalaries->rowCount() > 0) AjouterSalariesTS(tte, {}, mois);
    LstAjout.clear();
    done(mrOk);
    return;
  }
  // This test must precede the call below: an empty list passed to AjouterSalariesTS is how the
  // branch above asks for everyone.
  if (LstAjout.empty()) {
    Avertir("Veuillez sélectionner un salarié !");
    return;
  }
  AjouterSalariesTS(tte, std::vector<std::string>(LstAjout.begin(), LstAjout.end()), mois);
  LstAjout.clear();
  // The employees just added are no longer absent from the month, so they leave the table.
  Charger();
}

// ---- Gestion des salariés -----------------------------------------------------------------------------------------

TFormTSAsGererSalarie::TFormTSAsGererSalarie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTSAsGererSalarie");
  setWindowTitle(QString::fromUtf8("Gestion des salariés"));
  auto* principal = new QVBoxLayout(this);
  DBGridSalaries = new QTableWidget(0, 4, this);
  DBGridSalaries->setObjectName("DBGridSalaries");
  DBGridSalaries->setHorizontalHeaderLabels({"Code", "Nom", QString::fromUtf8("Prénom"), QString::fromUtf8("N° sécu. sociale")});
  DBGridSalaries->setSelectionBehavior(QAbstractItemView::SelectRows);
  principal->addWidget(DBGridSalaries, 1);
  auto* champs = new QGridLayout;
  // Makes a label and its field side by side, the field one column to the right, which is why the
  // second pair of a line starts at column 2. Longueur limits what can be typed.
  const auto champ = [this, champs](const char* Libelle, const char* Nom, int Longueur, int Ligne, int Colonne) {
    champs->addWidget(new QLabel(QString::fromUtf8(Libelle), this), Ligne, Colonne);
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    e->setMaxLength(Longueur);
    champs->addWidget(e, Ligne, Colonne + 1);
    return e;
  };
  EditCode = champ("Code salarié", "EditCode", 6, 0, 0);
  // The code identifies the employee and cannot be changed here. GarderChamps also relies on it to
  // know which row the fields describe.
  EditCode->setReadOnly(true);
  EditSecu = champ("Numéro de sécurité sociale", "EditSecu", 15, 0, 2);
  EditNom = champ("Nom", "EditNom", 30, 1, 0);
  EditPrenom = champ("Prénom", "EditPrenom", 30, 1, 2);
  principal->addLayout(champs);
  for (QLineEdit* e : {EditSecu, EditNom, EditPrenom})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      if (!FChargement) GarderChamps(DBGridSalaries->currentRow());
    });
  // The order matters: the fields still hold the row being left, so they are kept first and
  // refilled afterwards. Reversed, the text typed would be overwritten before being saved.
  connect(DBGridSalaries, &QTableWidget::currentCellChanged, this, [this](int, int, int Precedente, int) {
    GarderChamps(Precedente);
    AfficherChamps();
  });
  BitBtnAjouter = Bouton("&Ajouter", "BitBtnAjouter", this);
  BitBtnSupprimer = Bouton("&Supprimer", "BitBtnSupprimer", this);
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this);
  principal->addLayout(LigneBoutons({BitBtnAjouter, BitBtnSupprimer, BitBtnFermer}));
  // The one place that writes a changed employee: a cell typed in the table and a field copied by
  // GarderChamps both arrive here. The whole row is sent, its code telling which employee to
  // change. The early return also protects rows that a load has only partly filled.
  connect(DBGridSalaries, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (FChargement) return;
    const int r = Item->row();
    Executer([this, r] {
      ModifierSalarieTS({DBGridSalaries->item(r, 0)->text().toStdString(), DBGridSalaries->item(r, 1)->text().toStdString(),
                         DBGridSalaries->item(r, 2)->text().toStdString(), DBGridSalaries->item(r, 3)->text().toStdString()});
    });
    // Copies a change made in the table into the fields below, when it concerns the row they show.
    if (r == DBGridSalaries->currentRow()) AfficherChamps();
  });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter("Code du salarié"); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  resize(620, 400);
  ApresCreation();
}

int TFormTSAsGererSalarie::ShowModal() { return ExecuterModal(*this); }

// With no employee at all, the window asks for a first code at once and closes if that is
// cancelled or left empty.
void TFormTSAsGererSalarie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] {
    Charger();
    if (DBGridSalaries->rowCount() == 0 && !Ajouter("Veuillez entrer un code salarié :")) done(mrCancel);
  });
}

// Keeps the text of the fields before the window closes, since the cursor may still be in one of
// them.
void TFormTSAsGererSalarie::closeEvent(QCloseEvent* Event) {
  GarderChamps(DBGridSalaries->currentRow());
  TFicheBDD::closeEvent(Event);
}

// Copies the current row into the fields, or empties and disables them when there is no row.
void TFormTSAsGererSalarie::AfficherChamps() {
  const int r = DBGridSalaries->currentRow();
  const bool ligne = r >= 0 && r < DBGridSalaries->rowCount();
  // The former value is put back at the end, rather than false: a load moves the current cell and
  // so calls this method while FChargement is true, and it must stay true until that load is over.
  const bool chargement = FChargement;
  FChargement = true;
  // Each field as its cell shows it, cut to the field's length only on screen.
  EditCode->setText(ligne ? DBGridSalaries->item(r, 0)->text() : QString());
  EditNom->setText(ligne ? DBGridSalaries->item(r, 1)->text() : QString());
  EditPrenom->setText(ligne ? DBGridSalaries->item(r, 2)->text() : QString());
  EditSecu->setText(ligne ? DBGridSalaries->item(r, 3)->text() : QString());
  for (QLineEdit* e : {EditSecu, EditNom, EditPrenom}) e->setEnabled(ligne);
  FChargement = chargement;
}

// Copies the edited fields into the cells of a row; the cell change then saves the employee
// through itemChanged. Nothing is done during a load, for a row that does not exist, or when its
// code differs from EditCode, which means the fields describe another employee.
void TFormTSAsGererSalarie::GarderChamps(int Ligne) {
  const int r = Ligne;
  if (FChargement || r < 0 || r >= DBGridSalaries->rowCount() || DBGridSalaries->item(r, 0)->text() != EditCode->text()) return;
  const std::pair<int, QLineEdit*> zones[] = {{1, EditNom}, {2, EditPrenom}, {3, EditSecu}};
  for (const auto& [colonne, e] : zones) {
    // For a stored name of 35 characters the field shows 30; left untouched, those 30 equal the
    // first 30 of the cell, which keeps its full text.
    QTableWidgetItem* cellule = DBGridSalaries->item(r, colonne);
    // A field left as shown changes nothing, even where the stored text is longer than the field.
    if (e->text() != cellule->text().left(e->maxLength())) cellule->setText(e->text());
  }
}

// Rebuilds the list with the first employee current. The final AfficherChamps runs with an empty
// list too, and then clears the fields.
void TFormTSAsGererSalarie::Charger() {
  FChargement = true;
  DBGridSalaries->setRowCount(0);
  const std::vector<TSalarieTS> tous = SalariesTS();
  for (int r = 0; r < static_cast<int>(tous.size()); ++r) {
    const TSalarieTS& s = tous[static_cast<size_t>(r)];
    DBGridSalaries->insertRow(r);
    DBGridSalaries->setItem(r, 0, Cellule(s.Code));
    DBGridSalaries->setItem(r, 1, Cellule(s.Nom, true));
    DBGridSalaries->setItem(r, 2, Cellule(s.Prenom, true));
    DBGridSalaries->setItem(r, 3, Cellule(s.Secu, true));
  }
  if (DBGridSalaries->rowCount() > 0) DBGridSalaries->setCurrentCell(0, 0);
  FChargement = false;
  AfficherChamps();
}

// False only when the dialog is cancelled or the code is empty. A text returned by
// AjouterSalarieTS is shown but still gives true, so the first opening does not close the window
// over it. After the reload the first row is current, not necessarily the new employee.
bool TFormTSAsGererSalarie::Ajouter(const char* Libelle) {
  TFormAjoutEnreg d(this);
  d.LabelClePrimaire->setText(QString::fromUtf8(Libelle));
  d.MaskEditClePrimaire->setMaxLength(6);
  if (ExecuterModal(d) != mrOk || d.CodeSaisi().empty()) return false;
  Avertir(AjouterSalarieTS(d.CodeSaisi()));
  Charger();
  return true;
}

// Deletes the employee record itself, by its code. The similarly named SupprimerSalaireTS, used by
// the deletion dialog, takes the identifier of one salary line.
void TFormTSAsGererSalarie::Supprimer() {
  const int r = DBGridSalaries->currentRow();
  if (r < 0 || r >= DBGridSalaries->rowCount()) return;
  const std::string code = DBGridSalaries->item(r, 0)->text().toStdString();
  if (KelMessageDlg::Afficher("Voulez-vous réellement supprimer le salarié " + code + " / " + DBGridSalaries->item(r, 1)->text().toStdString() +
                                  " ?",
                              mtConfirmation, (1u << mbOK) | (1u << mbNo)) != mrOk)
    return;
  // Any text returned is shown as a warning, and the list is read again in either case.
  Avertir(SupprimerSalarieTS(code));
  Charger();
}

// ---- Suppression de salariés --------------------------------------------------------------------------------------

TFormTSAsSupprSalaries::TFormTSAsSupprSalaries(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTSAsSupprSalaries");
  setWindowTitle(QString::fromUtf8("Suppression de salariés"));
  auto* principal = new QVBoxLayout(this);
  auto* groupe = new QGroupBox(this);
  auto* lg = new QVBoxLayout(groupe);
  RadioSelectionne = new QRadioButton(QString::fromUtf8("Suppression du salarié sélectionné"), groupe);
  RadioMois = new QRadioButton(QString::fromUtf8("Suppression des salariés du mois en cours"), groupe);
  RadioTous = new QRadioButton(QString::fromUtf8("Suppression de tous les salariés de tous les mois"), groupe);
  for (QRadioButton* b : {RadioSelectionne, RadioMois, RadioTous}) lg->addWidget(b);
  principal->addWidget(groupe);
  BitBtnOk = Bouton("&OK", "BitBtnOk", this);
  BitBtnAnnuler = Bouton("Annuler", "BitBtnAnnuler", this);
  principal->addLayout(LigneBoutons({BitBtnOk, BitBtnAnnuler}));
  // OK closes the window even when the user declines the confirmation or the action reports an
  // error; the report window further down closes only on success.
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    Executer([this] { BitBtnOkClick(); });
    done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormTSAsSupprSalaries::ShowModal() { return ExecuterModal(*this); }

void TFormTSAsSupprSalaries::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Starts from the narrowest deletion each time the window is shown. The three buttons share one
  // parent, so Qt keeps a single one checked.
  RadioSelectionne->setChecked(true);
}

// Deletes one line, one month or everything for the establishment, according to the button
// checked. The lock of the current month is tested first and stops all three choices.
void TFormTSAsSupprSalaries::BitBtnOkClick() {
  if (MoisVerrouilleTS(FAnnee, FMois)) {
    Avertir(MessageMoisVerrouilleTS);
    return;
  }
  const TMsgDlgButtons ouiAnnuler = (1u << mbYes) | (1u << mbCancel);
  if (RadioSelectionne->isChecked()) {
    // 0 means that no salary line was handed over, so there is nothing to delete.
    if (FTts_CodeSuppr == 0) return;
    if (KelMessageDlg::Afficher("Voulez-vous réellement supprimer le salarié " + FSalarieSuppr + " sur ce mois ?", mtConfirmation, ouiAnnuler) == mrYes)
      SupprimerSalaireTS(FTts_CodeSuppr);
  } else if (RadioMois->isChecked()) {
    if (KelMessageDlg::Afficher("Voulez-vous réellement supprimer tous les salaries sur le mois en cours?", mtConfirmation, ouiAnnuler) == mrYes)
      SupprimerSalairesMoisTS(FAnnee, FMois, FTte_CodeSuppr);
  } else if (DernierMoisDeclareTS(FAnnee) > 0) {
    // Deleting every month asks for more than an unlocked current month: one declared month in the
    // year, for instance a last declared month of 3, is enough to refuse.
    Avertir("Une déclaration au moins existe sur l'année, elle est donc verrouillée.\r\nVeuillez la/les supprimer si vous voulez ressaisir sur "
            "cette/ces période(s)");
  } else if (KelMessageDlg::Afficher("VOULEZ-VOUS REELLEMENT SUPPRIMER TOUS LES SALARIES SUR L'ANNEE COMPLETE ?", mtConfirmation, ouiAnnuler) ==
             mrYes) {
    // Takes only the establishment's number, with no month, unlike the call for the current month.
    SupprimerSalairesEtablissementTS(FTte_CodeSuppr);
  }
}

// ---- Report mensuel -----------------------------------------------------------------------------------------------

TFormTS_AsReportMensuel::TFormTS_AsReportMensuel(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTS_AsReportMensuel");
  setWindowTitle("Report mensuel");
  auto* principal = new QVBoxLayout(this);
  CheckBoxSalaires = new QCheckBox("Avec reprise des salaires", this);
  CheckBoxSalaires->setObjectName("CheckBoxSalaires");
  principal->addWidget(CheckBoxSalaires);
  auto* groupe = new QGroupBox(this);
  auto* lg = new QVBoxLayout(groupe);
  RadioTous = new QRadioButton(QString::fromUtf8("Tous les établissements"), groupe);
  RadioEnCours = new QRadioButton(QString::fromUtf8("Etablissement en cours"), groupe);
  lg->addWidget(RadioTous);
  lg->addWidget(RadioEnCours);
  principal->addWidget(groupe);
  BitBtnOk = Bouton("&OK", "BitBtnOk", this);
  BitBtnAnnuler = Bouton("Annuler", "BitBtnAnnuler", this);
  principal->addLayout(LigneBoutons({BitBtnOk, BitBtnAnnuler}));
  // fait stays false when the user declines or when an error interrupts the action, so the window
  // remains open and the choices can be changed.
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    bool fait = false;
    Executer([&] { fait = BitBtnOkClick(); });
    if (fait) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

int TFormTS_AsReportMensuel::ShowModal() { return ExecuterModal(*this); }

void TFormTS_AsReportMensuel::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  RadioEnCours->setChecked(true);
}

// Asks for confirmation, since the month's existing data is overwritten, then runs the carry-over.
// True only when it ran to the end.
bool TFormTS_AsReportMensuel::BitBtnOkClick() {
  if (KelMessageDlg::Afficher("Attention ! Vos données du mois actuel seront écrasées ! Voulez-vous continuer ?", mtWarning, mbOKCancel) != mrOk)
    return false;
  // The establishment's code limits the carry-over to the current one; an empty code is passed for
  // all of them. The check box decides whether the salaries come along.
  ReporterMoisTS(FAnneeRep, FPeriode, RadioEnCours->isChecked() ? FEtab : std::string(), CheckBoxSalaires->isChecked());
  return true;
}

}  // namespace kel
