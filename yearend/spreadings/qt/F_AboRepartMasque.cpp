// The entry template window of a due date (see F_AboRepartMasque.h).
#include "yearend/spreadings/qt/F_AboRepartMasque.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/ChoixEnreg.h"
#include "yearend/spreadings/AboRepartMasque.h"
#include "yearend/spreadings/qt/OutilsAboRepartQt.h"

namespace kel {

using namespace aborepartqt;

// Returns true when the account exists at the end, either found or created through the account
// window. Retenu is written only in that case, so the caller must deal with its own value after
// false.
bool aborepartqt::OuvrirCompteAbsent(const std::string& Compte, std::string* Retenu) {
  std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false, mcComplet);
  comptes->Open();
  if (comptes->FindKey({Variant(Compte)})) {
    if (Retenu) *Retenu = Compte;
    return true;
  }
  comptes->Append();
  comptes->FieldByName("CPT_CODE").SetAsString(Compte);
  // The category is the first character of the code: "606100" gives "6".
  comptes->FieldByName("CPT_CATEG").SetAsString(Compte.substr(0, 1));
  TModifCompte fenetre;
  // The window edits the row being appended through this raw pointer. The table keeps ownership
  // and is declared before the window, so it outlives it.
  fenetre.FTableCompte = comptes.get();
  const bool confirme = fenetre.Executer(TModifCompte::ongletCompte);
  // A window that did not store the row leaves nothing of it behind.
  if (comptes->State() == dsInsert || comptes->State() == dsEdit) {
    // A confirmed row still pending is posted, and a refused one is cancelled before the return
    // below, so the table is not left in the middle of an insert.
    if (confirme) comptes->Post();
    else comptes->Cancel();
  }
  if (!confirme) return false;
  // The user may have changed the code in the window, so the window's code wins over the one asked
  // for, unless it is empty.
  if (Retenu) *Retenu = fenetre.CptCode().empty() ? Compte : fenetre.CptCode();
  // The row was added through a separate table object; the data module's own COMPTE table, if
  // open, is refreshed to show it.
  if (TKELTable* module = DataModuleBDDCompta().TableCOMPTE(); module && module->Active()) KELBdd::RafraichirTables({module});
  return true;
}

bool aborepartqt::ChoisirDansEdit(const char* Base, const char* Sql, const std::vector<std::string>& Titres, QLineEdit& Edit,
                                  int NbCar) {
  TKELQuery requete;
  requete.SetDatabaseName(Base);
  requete.SetSQL(Sql);
  requete.Open();
  // Titles are matched to the SELECT columns by position, so Titres must not hold more entries
  // than the query has fields.
  for (size_t i = 0; i < Titres.size(); ++i) requete.Fields()[i]->SetDisplayLabel(Titres[i]);
  return ChoisirCodeDansEdit(requete, Edit, "Sélection", Titres.empty() ? "Code" : Titres[0], ecNormal, NbCar);
}

namespace {

// The amount cell's editor: figures, blanks and one decimal separator ("," or "."); a letter is not taken. Enter
// stores the amount, then SurEntree checks the line.
class TDelegueMontantMasque : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // May stay empty, in which case Enter just stores the amount as usual.
  std::function<void()> SurEntree;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // The cast skips editors that are not line edits. The validator is a child of the editor and
    // is destroyed with it. It takes "1 234,56" but not "12,3,4" or "-5".
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("^[0-9 ]*([.,][0-9]*)?$"), e));
    return w;
  }

protected:
  bool eventFilter(QObject* Editeur, QEvent* Event) override {
    const bool entree = Event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Return ||
                                                              static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Enter);
    // The base class handles the key first, because it is what commits the text and closes the
    // editor.
    const bool traite = QStyledItemDelegate::eventFilter(Editeur, Event);
    // The zero timer lets the commit finish, so the check reads the new amount. It is tied to the
    // editor's parent because the editor itself may be deleted before the timer fires.
    if (entree && SurEntree) QTimer::singleShot(0, Editeur->parent(), SurEntree);
    return traite;
  }
};

}  // namespace

// Builds the controls and connects them but loads no data; that is Preparer's work. FChargement is
// the flag shared by the grid handlers: while it is true, changes made by the program are neither
// treated as typing nor checked.
TFormAboRepartMasque::TFormAboRepartMasque(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAboRepartMasque");
  setWindowTitle(QString::fromUtf8("Paramétrage de l'écriture"));
  resize(560, 320);
  LabelMontant = new QLabel(this);
  LabelMontant->setObjectName("LabelMontant");
  LabelReste = new QLabel(this);
  LabelReste->setObjectName("LabelReste");
  DBAdvGridMasque = new QTableWidget(0, NbColonnes, this);
  DBAdvGridMasque->setObjectName("DBAdvGridMasque");
  auto* delegue = new TDelegueMontantMasque(DBAdvGridMasque);
  // Enter in the amount checks the line.
  delegue->SurEntree = [this] {
    const int r = DBAdvGridMasque->currentRow();
    if (r >= 0) Executer([this, r] { VerifierLigne(r); });
  };
  DBAdvGridMasque->setItemDelegateForColumn(colMontant, delegue);
  DBAdvGridMasque->verticalHeader()->setVisible(false);
  for (int c = 0; c < NbColonnes; ++c) DBAdvGridMasque->setColumnWidth(c, 120);
  BitBtnValider = Bouton(this, "BitBtnValider", "&Valider");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", " &Supprimer");
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter");
  DBAdvGridMasque->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* ajouter = new QAction("Ajouter", this);
  auto* supprimer = new QAction("Supprimer", this);
  DBAdvGridMasque->addAction(ajouter);
  DBAdvGridMasque->addAction(supprimer);

  // Shared by the button and the context menu. The remainder is tested before the current line, so
  // with nothing left to allocate the user gets that message and no line check.
  const auto ajout = [this] {
    Executer([this] {
      if (Reste() == Currency()) {
        Informer("Il est impossible de créer une nouvelle ligne si le montant à répartir est à zéro !");
        return;
      }
      const int r = DBAdvGridMasque->currentRow();
      // The current line must pass before another is added; this call also stores it.
      if (r >= 0 && !VerifierLigne(r)) return;
      AjouterLigne(true);
      DBAdvGridMasque->setCurrentCell(DBAdvGridMasque->rowCount() - 1, 0);
    });
  };
  connect(BitBtnAjouter, &QPushButton::clicked, this, ajout);
  connect(ajouter, &QAction::triggered, this, ajout);
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerLigne(); }); });
  connect(supprimer, &QAction::triggered, this, [this] { Executer([this] { SupprimerLigne(); }); });
  // Goes through reject, not accept: reject runs the closing checks and itself chooses between
  // mrOk and mrCancel.
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { reject(); });
  connect(DBAdvGridMasque, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // Setting a cell's text raises itemChanged again, so without this guard the corrections below
    // would call the handler from within itself.
    if (FChargement) return;
    FChargement = true;
    // Letters go upper case; in the amount "." is ",", no sign.
    QString t = Item->text();
    // "-1234.5" becomes "1234,5". The editor's validator already refuses signs, but text set in
    // another way also passes here.
    if (Item->column() == colMontant) t = t.replace('.', ',').remove('-').remove('+');
    else t = t.toUpper();
    if (t != Item->text()) Item->setText(t);
    // A subscription's account changed: its VAT code follows.
    if (FAppel == tarAbonnement && Item->column() == colCptDeb) {
      const std::string compte = Trim(t.toStdString());
      // Compared with the last stored account, so a rewrite of the same code does not replace a
      // VAT code the user chose by hand.
      if (Item->row() < static_cast<int>(Lignes.size()) && compte != Lignes[Item->row()].CptDeb)
        DBAdvGridMasque->item(Item->row(), colCodeTva)->setText(QString::fromStdString(TMasqueAboRepart::CodeTVAParDefaut(compte)));
    }
    FChargement = false;
    // Runs after both cells are settled, so the account and the VAT code that follows it are
    // stored in one write.
    Executer([this, Item] { EcrireLigne(Item->row()); });
  });
  connect(DBAdvGridMasque, &QTableWidget::cellDoubleClicked, this, [this](int Ligne, int Colonne) {
    Executer([this, Ligne, Colonne] { Choisir(Ligne, Colonne); });
  });
  // Lets eventFilter see the grid's keys, for Ctrl+Delete.
  DBAdvGridMasque->installEventFilter(this);
  connect(DBAdvGridMasque, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    // Nothing to check while the grid is being filled, when there was no previous line (Avant is
    // -1), when only the column changed, or when the previous line no longer exists.
    if (FChargement || Avant < 0 || Avant == Ligne || Avant >= DBAdvGridMasque->rowCount()) return;
    // Another line only once this one passes its checks.
    bool ok = true;
    // ok starts true, so if the check stops on an error the user is not held on the line.
    Executer([this, Avant, &ok] { ok = VerifierLigne(Avant); });
    if (!ok) {
      // The guard keeps the move back from starting another check.
      FChargement = true;
      DBAdvGridMasque->setCurrentCell(Avant, DBAdvGridMasque->currentColumn());
      FChargement = false;
    }
  });

  auto* entete = new QHBoxLayout;
  entete->addWidget(new QLabel(QString::fromUtf8("Montant de l'échéance "), this));
  entete->addWidget(LabelMontant);
  entete->addStretch();
  entete->addWidget(new QLabel(QString::fromUtf8("Reste à imputer"), this));
  entete->addWidget(LabelReste);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnAjouter);
  boutons->addWidget(BitBtnSupprimer);
  boutons->addStretch();
  boutons->addWidget(BitBtnValider);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(entete);
  principal->addWidget(DBAdvGridMasque, 1);
  principal->addLayout(boutons);
  ApresCreation();
}

// The caller is expected to have set FCode, FAppel and FCptCode beforehand, and FCpt488X for a
// spreading made from a posted line, since Preparer reads them.
int TFormAboRepartMasque::AfficherFeuille() {
  Preparer();
  return ExecuterModal(*this);
}

// Resets the result flags so the window can be shown again, then loads in a fixed order: the third
// party before the titles that depend on it, the due date before the prefill that uses its amount,
// and the lines before the remainder.
void TFormAboRepartMasque::Preparer() {
  Modification = false;
  FValiderEcheance = false;
  CptTiers.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        "SELECT A.AR_TIERS FROM ABO_REPART A INNER JOIN ABO_REPART_DET D ON D.AR_CODE = A.AR_CODE WHERE D.ARD_CODE = :CODE",
        false);
    q->ParamByName("CODE").SetAsInteger(FCode);
    q->Open();
    // The first letter is enough for the account rules. If the due date has no record, CptTiers
    // stays empty and counts as neither customer nor supplier.
    if (!q->Eof()) CptTiers = Trim(q->FieldByName("AR_TIERS").AsString()).substr(0, 1);
  }
  QStringList titres;
  for (int c = 0; c < NbColonnes; ++c) {
    titres << QString::fromStdString(TMasqueAboRepart::TitreColonne(c, FAppel, CptTiers));
    DBAdvGridMasque->setColumnHidden(c, !TMasqueAboRepart::ColonneVisible(c, FAppel));
  }
  DBAdvGridMasque->setHorizontalHeaderLabels(titres);
  setToolTip(QString::fromStdString(TMasqueAboRepart::Aide(FAppel)));

  TEcheanceAbo echeance;
  TAboRepart::LireEcheance(FCode, echeance);
  ArdMontant = echeance.Montant;
  FDateEcheance = echeance.Date;
  LabelMontant->setText(QString::fromStdString(TexteMontant(ArdMontant)));
  const std::vector<TLigneMasqueAbo> lignes = TAboRepart::LireMasque(FCode);
  // Decided on the lines as read, before the blank line is added and prefilled; afterwards the
  // template would no longer look new.
  Nouveau = TMasqueAboRepart::MasqueNouveau(lignes);
  if (lignes.empty()) {
    // The blank line is stored at once and sets Modification. A new template closed with OK
    // therefore has Nouveau and Modification both true and is applied to the following due dates
    // without a question.
    AjouterLigne(false);
    // A new template starts from the third party's reference account with the whole amount.
    if (!Lignes.empty()) {
      // Works on a copy: the prefilled line is written to storage, then Recharger reads it back
      // into Lignes and the grid.
      TLigneMasqueAbo l = Lignes[0];
      if (TMasqueAboRepart::PreremplirLigne(l, FAppel, FCptCode, ArdMontant)) {
        TAboRepart::ModifierLigneMasque(l);
        Recharger();
      }
    }
  } else {
    Recharger();
  }
  InitSolde();
  if (DBAdvGridMasque->rowCount() > 0) DBAdvGridMasque->setCurrentCell(0, 0);
}

// Rebuilds Lignes and the grid together so that row i of the grid is Lignes[i]; the other methods
// index both with the same number. The remainder is not refreshed here, which is left to the
// callers.
void TFormAboRepartMasque::Recharger() {
  Lignes = TAboRepart::LireMasque(FCode);
  // Filling cells raises the grid's change signals; the flag keeps the handlers from writing the
  // lines back while they load.
  FChargement = true;
  QTableWidget& g = *DBAdvGridMasque;
  g.setRowCount(0);
  for (const TLigneMasqueAbo& l : Lignes) {
    const int r = g.rowCount();
    g.insertRow(r);
    g.setItem(r, colCptDeb, new QTableWidgetItem(QString::fromStdString(l.CptDeb)));
    g.setItem(r, colCptCre, new QTableWidgetItem(QString::fromStdString(l.CptCre)));
    g.setItem(r, colCodeTva, new QTableWidgetItem(QString::fromStdString(l.CodeTva)));
    auto* montant = new QTableWidgetItem(QString::fromStdString(TexteMontant(l.Montant)));
    montant->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g.setItem(r, colMontant, montant);
  }
  FChargement = false;
}

// Reads a row as a line without storing it. The row must exist in Lignes; callers check the range
// first.
TLigneMasqueAbo TFormAboRepartMasque::LigneDeGrille(int Ligne) const {
  // Starts from the stored line so that what the grid does not show, such as ArmCode, is kept for
  // the update.
  TLigneMasqueAbo l = Lignes[Ligne];
  const auto texte = [this, Ligne](int c) {
    const QTableWidgetItem* i = DBAdvGridMasque->item(Ligne, c);
    return i ? Trim(i->text().toStdString()) : std::string();
  };
  l.CptDeb = texte(colCptDeb);
  l.CptCre = texte(colCptCre);
  l.CodeTva = texte(colCodeTva);
  std::string m = texte(colMontant);
  // The amount shown as the line holds it (to the cent) is the amount stored, to its last decimal.
  if (m == Trim(TexteMontant(l.Montant))) return l;
  // Thousands blanks are removed before the conversion: "1 234,50" is read as "1234,50".
  m.erase(std::remove(m.begin(), m.end(), ' '), m.end());
  double v = 0;
  // Empty is 0 (refused by the amount check); a text that is no amount keeps the amount stored.
  if (m.empty()) l.Montant = Currency();
  else if (TryStrToFloat(m, v)) l.Montant = KELFormater::ArrondiMonnetaire(v);
  return l;
}

// The common way for grid edits to reach storage. It may be called freely, since it compares
// before writing, and a row outside Lignes is ignored.
void TFormAboRepartMasque::EcrireLigne(int Ligne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(Lignes.size())) return;
  const TLigneMasqueAbo l = LigneDeGrille(Ligne);
  // A line shown as it is stored is not a change: leaving it, or closing the window, writes nothing.
  const TLigneMasqueAbo& avant = Lignes[Ligne];
  // Leaving here also keeps Modification false, on which the choice to copy the template forward
  // depends.
  if (l.CptDeb == avant.CptDeb && l.CptCre == avant.CptCre && l.CodeTva == avant.CodeTva && l.Montant == avant.Montant) return;
  // Storage comes first, then the copy in Lignes, then the remainder, which is computed from
  // stored lines. If the write fails with an exception, Lignes keeps the old values and the next
  // call sees the difference again.
  TAboRepart::ModifierLigneMasque(l);
  Lignes[Ligne] = l;
  Modification = true;
  InitSolde();
}

void TFormAboRepartMasque::AjouterLigne(bool Scroller) {
  // A subscription has no 4886 or 4887 account, so a value left by the caller is dropped.
  if (FAppel == tarAbonnement) FCpt488X.clear();
  // The line is stored before it is shown; Recharger then brings it back with the ArmCode that
  // later updates and deletions need.
  TAboRepart::AjouterLigneMasque(TMasqueAboRepart::NouvelleLigne(FCode, FAppel, FCpt488X));
  Modification = true;
  Recharger();
  if (Scroller && DBAdvGridMasque->rowCount() > 0) DBAdvGridMasque->setCurrentCell(DBAdvGridMasque->rowCount() - 1, 0);
}

void TFormAboRepartMasque::SupprimerLigne() {
  const int r = DBAdvGridMasque->currentRow();
  if (r < 0 || r >= static_cast<int>(Lignes.size())) return;
  // The last line cannot be deleted by hand. To give up a template the user blanks that line, and
  // Valider removes it at closing.
  if (Lignes.size() == 1) {
    Informer("Le paramétrage doit contenir au moins une ligne !");
    return;
  }
  if (!Demander("Etes vous sur de vouloir supprimer la ligne ?")) return;
  // Deleted from storage immediately, not when the window closes, so closing does not bring the
  // line back.
  TAboRepart::SupprimerLigneMasque(Lignes[r].ArmCode);
  Modification = true;
  Recharger();
  InitSolde();
}

// Sums the stored lines, not the text in the grid; a cell still being edited does not count.
Currency TFormAboRepartMasque::CalculerTotal() const { return TAboRepart::CalculerTotal(FCode); }

void TFormAboRepartMasque::InitSolde() { LabelReste->setText(QString::fromStdString(TexteMontant(Reste()))); }

// Applies the shared rules to one cell and turns the outcome into a message. On each failure the
// cell becomes current, so the user lands on what must be corrected.
bool TFormAboRepartMasque::VerifierCompte(int Ligne, int Colonne) {
  QTableWidgetItem* item = DBAdvGridMasque->item(Ligne, Colonne);
  const std::string compte = item ? Trim(item->text().toStdString()) : std::string();
  const auto echec = [this, Ligne, Colonne] {
    DBAdvGridMasque->setCurrentCell(Ligne, Colonne);
    return false;
  };
  std::string message;
  switch (TMasqueAboRepart::VerifierCompte(Colonne, FAppel, CptTiers, compte, message)) {
    case vcaOk: return true;
    case vcaTypeIncorrect: Avertir(message); return echec();
    case vcaVide:
    case vcaInterdit: Informer(message); return echec();
    case vcaInexistant: break;
  }
  // An account outside the chart goes to the account window; the line is checked again afterwards.
  std::string retenu;
  // If the account window is refused, the code is emptied and the cell is left blank to be filled
  // again.
  if (!OuvrirCompteAbsent(compte, &retenu)) retenu.clear();
  if (item) item->setText(QString::fromStdString(retenu));
  // Setting the text normally stores the line through itemChanged, and this call then finds no
  // difference. It does the write itself when FChargement has held that handler back.
  EcrireLigne(Ligne);
  // Fails even when the account was created, because the code kept may differ from the one typed
  // and has not passed the type and entry checks yet.
  return echec();
}

bool TFormAboRepartMasque::VerifierTVA(int Ligne) {
  QTableWidgetItem* item = DBAdvGridMasque->item(Ligne, colCodeTva);
  if (TMasqueAboRepart::VerifierTVA(item ? Trim(item->text().toStdString()) : std::string(), FDateEcheance)) return true;
  Informer("Le code TVA n'est pas valide !");
  DBAdvGridMasque->setCurrentCell(Ligne, colCodeTva);
  return false;
}

bool TFormAboRepartMasque::VerifierMontant(int Ligne) {
  // Uses the amount as it would be stored, so an empty cell counts as 0 and is refused, while text
  // that is no amount is judged on the stored value.
  if (LigneDeGrille(Ligne).Montant <= Currency()) {
    Informer("Le montant doit être supérieur à zéro !");
    DBAdvGridMasque->setCurrentCell(Ligne, colMontant);
    return false;
  }
  return true;
}

// Stops at the first failure, so the user gets one message at a time. True means the user may
// leave the line.
bool TFormAboRepartMasque::VerifierLigne(int Ligne) {
  // A row without a line has nothing to check, for example when the grid is empty.
  if (Ligne < 0 || Ligne >= static_cast<int>(Lignes.size())) return true;
  if (FAppel == tarRepartition) {
    if (!VerifierCompte(Ligne, colCptDeb) || !VerifierCompte(Ligne, colCptCre)) return false;
  } else if (FAppel == tarAbonnement) {
    if (!VerifierCompte(Ligne, colCptDeb) || !VerifierTVA(Ligne)) return false;
  }
  // Written before the amount is checked, so a line with valid accounts and a zero amount is
  // stored even though the user is kept on it.
  EcrireLigne(Ligne);
  return VerifierMontant(Ligne);
}

bool TFormAboRepartMasque::VerifierFermeture() {
  // The remainder must be exactly zero. For 1000.00 due, lines totalling 900.00 leave 100.00 and
  // lines totalling 1100.00 leave -100.00; both keep the window open.
  if (Reste() != Currency()) {
    Informer("La somme des montants doit correspondre au montant de l'échéance");
    // currentRow is -1 when no cell is current; the first row is used then.
    const int r = std::max(0, DBAdvGridMasque->currentRow());
    DBAdvGridMasque->setCurrentCell(r, colMontant);
    return false;
  }
  return true;
}

bool TFormAboRepartMasque::ControlerCoherence() {
  // Reads Lignes, not the grid, so the current line must have been stored first; in Valider,
  // VerifierLigne does that. Answering no keeps the window open.
  const std::string question = TMasqueAboRepart::ControlerCoherence(FAppel, CptTiers, Lignes);
  return question.empty() || Demander(question, mtWarning);
}

// True means the window may close, with Resultat as its result. Only the current line gets the
// full line check, since moving to another line has already checked the one left. The sum is
// tested after that, because the check may store a new amount.
bool TFormAboRepartMasque::Valider(int& Resultat) {
  const int courante = std::max(0, DBAdvGridMasque->currentRow());
  // A single blank line means no template was entered: it is removed from storage and the window
  // ends as cancelled. FValiderEcheance keeps the false set by Preparer.
  if (Lignes.size() == 1 && LigneDeGrille(0).Vide()) {
    TAboRepart::SupprimerLigneMasque(Lignes[0].ArmCode);
    Lignes.clear();
    Resultat = mrCancel;
    return true;
  }
  if (!VerifierLigne(courante)) return false;
  if (!VerifierFermeture()) return false;
  if (!ControlerCoherence()) return false;
  Resultat = mrOk;
  switch (TMasqueAboRepart::ApplicationSuivantes(FAppel, Nouveau, Modification)) {
    case tamNon: FValiderEcheance = false; break;
    case tamOui: FValiderEcheance = true; break;
    case tamDemander:
      // Reached only for an existing subscription template that was modified; the answer does not
      // affect closing, just whether the change is carried forward.
      FValiderEcheance = Demander("Voulez-vous appliquer la modification aux échéances suivantes ?", mtWarning);
      break;
  }
  return true;
}

// Opens the chooser that suits the column, limited to values that fit the kind, the third party
// and the due date.
void TFormAboRepartMasque::Choisir(int Ligne, int Colonne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(Lignes.size())) return;
  QTableWidgetItem* item = DBAdvGridMasque->item(Ligne, Colonne);
  if (item == nullptr) return;
  // Never shown: it carries the current code into the chooser and the chosen code back out.
  QLineEdit edit;
  edit.setText(item->text());
  bool choisi = false;
  const auto litteral = [](const std::string& T) { return KELValSQL::ValeurChamp(ftString, T); };
  if (Colonne == colCodeTva) {
    if (FAppel != tarAbonnement) return;
    std::string codes;
    for (const std::string& c : TMasqueAboRepart::CodesTVAValides(FDateEcheance)) codes += (codes.empty() ? "" : ", ") + litteral(c);
    // Without a valid code the IN list would be empty, which is not valid SQL, so no chooser
    // opens.
    if (codes.empty()) return;
    const std::string sql = "SELECT TVA_CODE, TVA_LIB, TVA_TAUX FROM TVA WHERE TVA_CODE IN (" + codes + ") ORDER BY TVA_CODE";
    choisi = ChoisirDansEdit("DB_D_COMPTA", sql.c_str(), {"Code T.V.A.", "Libellé", "Taux"}, edit, 0);
  } else {
    std::string debut, fin;
    // Also ends the double-click on the amount column, which has no range of accounts.
    if (!TMasqueAboRepart::BornesChoixCompte(Colonne, FAppel, CptTiers, debut, fin)) return;
    // Accounts closed to entry are left out, since VerifierCompte would refuse them afterwards.
    const std::string sql = "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE >= " + litteral(debut) + " AND CPT_CODE <= " +
                            litteral(fin) + " AND CPT_INTERDIT_SAISIE = 0 ORDER BY CPT_CODE";
    choisi = ChoisirDansEdit("DB_D_COMPTA", sql.c_str(), {"N° de compte", "Intitulé"}, edit, 13);
  }
  // Set through the cell so the change follows the same path as typing: the itemChanged handler
  // updates a subscription's VAT code and stores the line.
  if (choisi) item->setText(edit.text());
}

bool TFormAboRepartMasque::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBAdvGridMasque && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    // Ctrl+Delete deletes the line, as " &Supprimer".
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      Executer([this] { SupprimerLigne(); });
      // The key is consumed here so the grid does not handle it as well.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Replaces the plain cancel: closing always depends on Valider, which decides both whether the
// window closes and with what result.
void TFormAboRepartMasque::reject() {
  // A fault of the data, once shown, does not keep the window open.
  int resultat = mrCancel;
  // erreur starts true and is cleared only when Valider returns, so it stays true if an error
  // interrupts it.
  bool fermer = false, erreur = true;
  Executer([this, &resultat, &fermer, &erreur] {
    fermer = Valider(resultat);
    erreur = false;
  });
  // A failed check leaves both flags false and the window open. After an error the window closes
  // with the result reached so far, mrCancel if Valider had not set one.
  if (fermer || erreur) done(resultat);
}

}  // namespace kel
