// The stocks assistant's account settings window (see F_ASParamStocks.h).
#include "yearend/stocks/qt/F_ASParamStocks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/qt/ChoixEnreg.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/framework/qt/GrilleLignesEnregistrees.h"
#include "yearend/stocks/EditionsStocks.h"

namespace kel {

namespace {

// The columns' names as the checks name them.
int ColonneNommee(const std::string& Nom) {
  // Same order as colStock to colReprise, so the index found is the grid column: "Dotation" gives
  // 3, colDotation. The spelling must match, accents included, the column names carried by a
  // refusal.
  const char* noms[] = {"Stocks", "Variation", "Dépréciation", "Dotation", "Reprise"};
  for (int i = 0; i < 5; ++i)
    if (Nom == noms[i]) return i;
  // A name not in the list, an empty one included, sends the cursor to the first column, "Stocks".
  return 0;
}

// The account cells' editor: the code and its "..." chooser.
class TDelegueCompteStock : public QStyledItemDelegate {
public:
  // The window is also the delegate's Qt parent, so it deletes the delegate and FFiche stays valid
  // as long as the delegate lives.
  explicit TDelegueCompteStock(TFormASParamStocks* Fiche) : QStyledItemDelegate(Fiche), FFiche(Fiche) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const override {
    // The editor the view handles is this frame, not the line edit; the two data methods below
    // find the line edit by its object name, which must therefore stay the same in all three
    // places.
    auto* cadre = new QWidget(Parent);
    auto* h = new QHBoxLayout(cadre);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* edit = new QLineEdit(cadre);
    edit->setObjectName("EditeurCompte");
    h->addWidget(edit, 1);
    auto* bouton = new QToolButton(cadre);
    bouton->setObjectName("BoutonEllipse");
    bouton->setText("...");
    // Without focus of its own, the button leaves the keyboard in the line edit when it is
    // clicked.
    bouton->setFocusPolicy(Qt::NoFocus);
    h->addWidget(bouton);
    // The view gives the focus to the frame; the proxy hands it on to the line edit, so that
    // typing works as soon as the cell opens.
    cadre->setFocusProxy(edit);
    // The lambda runs long after this method has returned, so it takes copies of the window
    // pointer and the column number; the Index reference could not be kept.
    TFormASParamStocks* fiche = FFiche;
    const int colonne = Index.column();
    QObject::connect(bouton, &QToolButton::clicked, fiche, [fiche, colonne, edit] {
      std::string code;
      // ChoisirCompte already writes the code into the grid cell; the open editor must show it
      // too, or its old text would overwrite the cell when the editor is committed.
      if (fiche->ChoisirCompte(colonne, code)) edit->setText(QString::fromStdString(code));
    });
    return cadre;
  }
  // The base version would address the frame itself, which holds no text, so loading and storing
  // are both redirected to the inner line edit.
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    if (auto* e = Editeur->findChild<QLineEdit*>("EditeurCompte")) e->setText(Index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    if (auto* e = Editeur->findChild<QLineEdit*>("EditeurCompte")) Modele->setData(Index, e->text(), Qt::EditRole);
  }

private:
  TFormASParamStocks* FFiche;
};

}  // namespace

// Builds the empty grid, its buttons and its menu, and wires the row-saving hook. No row is read
// here: that is left to Charger, which AfficherFeuille calls.
TFormASParamStocks::TFormASParamStocks(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASParamStocks");
  setWindowTitle(QStringLiteral("Paramétrage des comptes"));
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("GrilleParam");
  Grille->setHorizontalHeaderLabels({"Stocks", "Variation", "Dépréciation", "Dotation", "Reprise", "Valorisation"});
  Grille->horizontalHeader()->setSectionResizeMode(colValorisation, QHeaderView::Stretch);
  // The five account columns get the code editor with its chooser. "Valorisation" is left out
  // because AjouterLigne puts a combo box in each of its cells.
  for (int c = colStock; c <= colReprise; ++c) Grille->setItemDelegateForColumn(c, new TDelegueCompteStock(this));
  // Lets eventFilter see the grid's key presses before the grid does, which F7 relies on.
  Grille->installEventFilter(this);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnAjouter = AjouterBouton(this, boutons, "BtnAjouter", "&Ajouter");
  BtnEdition = AjouterBouton(this, boutons, "BtnEdition", "&Edition");
  BtnSupprimer = AjouterBouton(this, boutons, "BtnSupprimer", "&Supprimer");
  BtnRecup = AjouterBouton(this, boutons, "BtnRecup", "&Recup. Cpts");
  boutons->addStretch();
  BtnFermer = AjouterBouton(this, boutons, "BtnFermer", "&Fermer");
  colonne->addLayout(boutons);
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormASParamStocks::Ajouter);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormASParamStocks::Supprimer);
  connect(BtnRecup, &QPushButton::clicked, this, &TFormASParamStocks::RecupererComptes);
  connect(BtnEdition, &QPushButton::clicked, this, &TFormASParamStocks::Editer);
  // Closing goes through done, which saves the current row first and keeps the window open on a
  // refusal.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  PopupMenuGrille = new QMenu(Grille);
  PopupMenuGrille->addAction("&Ajouter", this, &TFormASParamStocks::Ajouter);
  PopupMenuGrille->addAction("&Supprimer", this, &TFormASParamStocks::Supprimer);
  PopupMenuGrille->addAction("&Edition", this, &TFormASParamStocks::Editer);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  // The point received is relative to the grid's viewport, below the headers, so it is mapped from
  // there and not from the grid.
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(Grille->viewport()->mapToGlobal(P)); });
  // Leaving a row saves it; a refused row takes the cursor back.
  EnregistrerLigneQuittee(Grille, &FChargement, [this](int Ligne) { return EnregistrerLigne(Ligne); });
  resize(760, 360);
}

bool TFormASParamStocks::ChoisirCompte(int Colonne, std::string& Code) {
  // The chart's accounts of the column's kinds.
  const std::vector<std::string> racines = Colonne == colStock       ? std::vector<std::string>{"3"}
                                           : Colonne == colVariation ? std::vector<std::string>{"603", "713"}
                                           : Colonne == colDepreciation ? std::vector<std::string>{"39"}
                                           : Colonne == colDotation  ? std::vector<std::string>{"68173"}
                                           : Colonne == colReprise   ? std::vector<std::string>{"78173"}
                                                                     : std::vector<std::string>{};
  // The valuation column has no account prefix: false is returned with Code and the cell
  // untouched.
  if (racines.empty()) return false;
  // Noted before the modal chooser opens, so that the code goes to the row the request came from.
  const int ligne = Grille->currentRow();
  // The chooser works on a memory table filled with the accepted accounts, not on the chart
  // itself.
  TMemTable t;
  t.FieldDefs().Add("CPT_CODE", ftString, 13);
  t.FieldDefs().Add("CPT_LIB", ftString, 64);
  t.Open();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName("CPT_CODE").AsString());
    // An account is kept when it starts with one of the column's prefixes. For example 603100
    // passes for "Variation"; 391000 starts with 3 but is refused for "Stocks" by the second test,
    // and passes for "Dépréciation".
    const bool garde = std::any_of(racines.begin(), racines.end(), [&code](const std::string& R) { return code.rfind(R, 0) == 0; }) &&
                       !(Colonne == colStock && code.rfind("39", 0) == 0);
    if (!garde) continue;
    t.Append();
    t.FieldByName("CPT_CODE").SetAsString(code);
    t.FieldByName("CPT_LIB").SetAsString(q->FieldByName("CPT_LIB").AsString());
    t.Post();
  }
  // The chart query is released before the chooser starts waiting for the user.
  q.reset();
  t.FieldByName("CPT_CODE").SetDisplayLabel("Compte");
  t.FieldByName("CPT_LIB").SetDisplayLabel("Intitulé");
  t.First();
  TDataSource source;
  source.SetDataSet(&t);
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection";
  choix.NomChamp = "Compte";
  choix.ChampRech = "CPT_CODE";
  // Cancelling, or accepting an empty list, changes nothing; past this test the table's current
  // record is the account chosen.
  if (!choix.Executer() || t.IsEmpty()) return false;
  Code = Trim(t.FieldByName("CPT_CODE").AsString());
  // Fills the cell without saving: the row goes through the checks later, when it is left or at
  // closing. With no current row the code is still returned to the caller.
  if (ligne >= 0 && Grille->item(ligne, Colonne)) Grille->item(ligne, Colonne)->setText(QString::fromStdString(Code));
  return true;
}

void TFormASParamStocks::RecopierLigneDessus() {
  const int ligne = Grille->currentRow(), colonne = Grille->currentColumn();
  // "Stocks" is excluded because its account is the key the row is saved under.
  if (ligne < 0 || colonne <= colStock || colonne >= NbColonnes) return;
  // The first row has none above and is its own source: its value stays as it is and the row is
  // simply saved.
  const int source = ligne > 0 ? ligne - 1 : ligne;
  if (colonne == colValorisation) {
    // The valuation lives in a cell widget, not in a table item, so it is copied from combo box to
    // combo box.
    auto* de = qobject_cast<QComboBox*>(Grille->cellWidget(source, colValorisation));
    auto* vers = qobject_cast<QComboBox*>(Grille->cellWidget(ligne, colValorisation));
    if (de && vers) vers->setCurrentText(de->currentText());
  } else if (Grille->item(source, colonne) && Grille->item(ligne, colonne)) {
    Grille->item(ligne, colonne)->setText(Grille->item(source, colonne)->text());
  }
  // The result can be dropped: on a refusal EnregistrerLigne has already shown the message and
  // placed the cursor.
  EnregistrerLigne(ligne);
}

bool TFormASParamStocks::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F7) {
    RecopierLigneDessus();
    // The key press is consumed here; everything else goes on to the base class.
    return true;
  }
  return TKELForm::eventFilter(Objet, Event);
}

void TFormASParamStocks::AjouterLigne(const TParamStock& P, bool Stockee) {
  const int l = Grille->rowCount();
  Grille->insertRow(l);
  // Listed in column order, as the loop uses the index as the column number.
  const std::string valeurs[] = {P.Compte, P.Variation, P.Provision, P.Dotation, P.Reprise};
  for (int c = 0; c < 5; ++c) Grille->setItem(l, c, new QTableWidgetItem(QString::fromStdString(valeurs[c])));
  // The accounts the row had when its edit began; the valuation type kept.
  Grille->item(l, colStock)->setData(Qt::UserRole, QString::fromStdString(Stockee ? P.Compte : ""));
  // Together with the role on "Stocks", this records what the database holds for the row, whatever
  // is typed afterwards. Both are empty for an added row, and an empty stock account is how the
  // other methods recognise a row not yet stored.
  Grille->item(l, colDepreciation)->setData(Qt::UserRole, QString::fromStdString(Stockee ? P.Provision : ""));
  // The type has no column of its own; it travels in this role so that EnregistrerLigne can write
  // it back, with "A" when the row had none.
  Grille->item(l, colVariation)->setData(Qt::UserRole, QString::fromStdString(P.TypeProv.empty() ? "A" : P.TypeProv));
  auto* choix = new QComboBox(Grille);
  choix->setObjectName("ComboValorisation");
  for (const char* m : ModesValorisation) choix->addItem(QString::fromUtf8(m));
  // A text missing from the list leaves the first mode selected, so a row stored without a
  // valuation shows that mode. The signature is therefore taken after this step, with the mode as
  // displayed.
  choix->setCurrentText(QString::fromStdString(P.Valorisation));
  Grille->setCellWidget(l, colValorisation, choix);
  // The row as shown: a stored row left so is not written again (an empty valuation stays NULL).
  if (Stockee) Grille->item(l, colStock)->setData(RoleLigneAffichee, SignatureLigne(l));
}

QString TFormASParamStocks::SignatureLigne(int Ligne) const {
  QString s;
  // Each cell is closed by a separator, so the same text moved to the next column gives another
  // signature. Trimming keeps added spaces from counting as a change.
  for (int c = 0; c < 5; ++c) s += (Grille->item(Ligne, c) ? Grille->item(Ligne, c)->text().trimmed() : QString()) + '\x1f';
  if (auto* choix = qobject_cast<QComboBox*>(Grille->cellWidget(Ligne, colValorisation))) s += choix->currentText();
  return s;
}

void TFormASParamStocks::Charger() {
  // Raised while rows are removed and added, so that the cursor moves this causes are not taken
  // for the user leaving a row. Typing not yet saved is lost by the reload.
  FChargement = true;
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM STOCK_PARAM ORDER BY CPT_CODE");
  // A NULL column is read as an empty text.
  const auto texte = [&q](const char* C) { return q->FieldByName(C).IsNull() ? std::string() : Trim(q->FieldByName(C).AsString()); };
  for (q->First(); !q->Eof(); q->Next())
    AjouterLigne({texte("CPT_CODE"), texte("STO_VAR"), texte("STO_PROV"), texte("STO_DOT"), texte("STO_REP"), texte("STO_VAL"), texte("STO_TYPE_PROV")},
                 true);
  FChargement = false;
}

void TFormASParamStocks::AfficherFeuille() {
  Charger();
  // Asked before the window appears and when no row was loaded; RecupererComptes reloads the grid
  // itself, so the window opens on the result.
  if (Grille->rowCount() == 0 &&
      KelMessageDlg::Afficher("Souhaitez-vous récupérer les comptes de dépréciation depuis la compta ?", mtConfirmation, mbYesNo) == mrYes)
    RecupererComptes();
  ExecuterModal(*this);
}

bool TFormASParamStocks::EnregistrerLigne(int Ligne) {
  // A row number outside the grid counts as nothing to save, so the caller may go on.
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return true;
  const auto cellule = [this, Ligne](int C) { return Grille->item(Ligne, C) ? Trim(Grille->item(Ligne, C)->text().toStdString()) : std::string(); };
  TParamStock p{cellule(colStock), cellule(colVariation), cellule(colDepreciation), cellule(colDotation), cellule(colReprise), "", ""};
  // An added row left empty goes without a word.
  const std::string enCours = Grille->item(Ligne, colStock)->data(Qt::UserRole).toString().toStdString();
  if (enCours.empty() && p.Compte.empty() && p.Variation.empty() && p.Provision.empty() && p.Dotation.empty() && p.Reprise.empty()) return true;
  // A stored row still reading as it was last shown is not checked or written. An added row does
  // not take this way out, having no stored account.
  if (!enCours.empty() && Grille->item(Ligne, colStock)->data(RoleLigneAffichee).toString() == SignatureLigne(Ligne)) return true;
  if (auto* choix = qobject_cast<QComboBox*>(Grille->cellWidget(Ligne, colValorisation))) p.Valorisation = choix->currentText().toStdString();
  p.TypeProv = Grille->item(Ligne, colVariation)->data(Qt::UserRole).toString().toStdString();
  const std::string provEnCours = Grille->item(Ligne, colDepreciation)->data(Qt::UserRole).toString().toStdString();
  // A separate copy kept for the second check below, which brings the accounts to the form shown
  // after the save.
  TParamStock controle = p;
  // The accounts from before the edit go along with the new values, so the stored row can be found
  // even when its stock account was retyped. Modifs gathers what changed for the stocks window.
  const TRefusParamStock r = EnregistrerParamStock(p, enCours, provEnCours, Modifs);
  if (r) {
    KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
    // Moving the cursor back would otherwise count as leaving a row and start another save.
    FChargement = true;
    Grille->setCurrentCell(Ligne, ColonneNommee(r.Colonne));
    FChargement = false;
    return false;
  }
  // The row as stored (padded) and its accounts as they now are.
  ControlerParamStock(controle, enCours);
  FChargement = true;
  const std::string valeurs[] = {controle.Compte, controle.Variation, controle.Provision, controle.Dotation, controle.Reprise};
  for (int c = 0; c < 5; ++c) Grille->item(Ligne, c)->setText(QString::fromStdString(valeurs[c]));
  // The saved account becomes the row's new key. If 310000 was changed to 311000, the next save or
  // deletion must look for 311000.
  Grille->item(Ligne, colStock)->setData(Qt::UserRole, QString::fromStdString(controle.Compte));
  Grille->item(Ligne, colDepreciation)->setData(Qt::UserRole, QString::fromStdString(controle.Provision));
  // Taken after the texts are rewritten, so that leaving the row again finds it unchanged.
  Grille->item(Ligne, colStock)->setData(RoleLigneAffichee, SignatureLigne(Ligne));
  FChargement = false;
  return true;
}

void TFormASParamStocks::Ajouter() {
  // The current row is settled first; if it is refused, no row is added and the cursor stays on
  // the error.
  if (Grille->currentRow() >= 0 && !EnregistrerLigne(Grille->currentRow())) return;
  FChargement = true;
  AjouterLigne(TParamStock{}, false);
  // Done with FChargement raised, since the row being left was saved just above.
  Grille->setCurrentCell(Grille->rowCount() - 1, colStock);
  FChargement = false;
}

void TFormASParamStocks::Supprimer() {
  if (Grille->rowCount() == 0 || Grille->currentRow() < 0) {
    KelMessageDlg::Afficher("Aucun enregistrement à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher(QuestionSuppressionParamStock(), mtConfirmation, mbYesNo) != mrYes) return;
  // Deletes by the stored account: the cell may hold a code typed but not saved.
  const std::string compte = Grille->item(Grille->currentRow(), colStock)->data(Qt::UserRole).toString().toStdString();
  // A row never stored has nothing to delete in the database; the reload below is enough to remove
  // it.
  if (!compte.empty()) {
    SupprimerParamStock(compte);
    // Tells the stocks window that its lines may need bringing into step with the settings.
    Modifs.Stock = true;
  }
  Charger();
}

void TFormASParamStocks::RecupererComptes() {
  // The grid is reloaded after a refusal as well, so it shows what the table really holds.
  if (const TRefusParamStock r = RecupererComptesStock(Modifs)) KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
  Charger();
}

void TFormASParamStocks::Editer() {
  if (Grille->currentRow() >= 0 && !EnregistrerLigne(Grille->currentRow())) return;
  // Counts the stored rows, not those in the grid: an added row left empty does not make the
  // settings printable. The pending row was saved just before so that it is counted.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "STOCK_PARAM") == 0) {
    KelMessageDlg::Afficher("Aucune donnée à éditer!", mtInformation, mbOKSeul);
    return;
  }
  ApercuEditionTableau(this, "RSTK", EditionParamStocks());
}

void TFormASParamStocks::done(int Resultat) {
  // Returning without calling the base class keeps the window open on the refused row.
  if (Grille->currentRow() >= 0 && !EnregistrerLigne(Grille->currentRow())) return;
  TKELForm::done(Resultat);
}

}  // namespace kel
