// The cash-control windows (see F_AsCtrlCaisse.h).
#include "yearend/cashcontrol/qt/F_AsCtrlCaisse.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/cashcontrol/ControleCaisse.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/GrilleLignesEnregistrees.h"
#include "yearend/framework/qt/MontantTexte.h"

namespace kel {

namespace {

// Shows the controlled cash rows in an editable grid, stores what the user changes and launches
// the print of one row. Synchroniser fills the grid from CTRL_CAISSE and remembers the texts it
// displayed; EnregistrerLigne compares the cells with them to choose the columns to update.
// Printing, opening the settings and closing all go through EnregistrerLigne first, and a refused
// transfer account stops them. The settings window writes the control type when it ends, after
// which the grid is rebuilt, since the type decides which codes the rows carry. FChargement marks
// the moments when the window itself, not the user, moves or fills the grid.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// The editor of the maximum amounts: figures, blanks and one decimal separator, the point typed as a comma; a
// letter is not taken.
class TDelegueMontantCaisse : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Keeps the standard editor and only adds to it; an editor that is not a line edit is returned
  // unchanged.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // The two escapes are the no-break space and the narrow no-break space, which may separate
      // thousands in a formatted amount. "1 234,56" and an empty text pass; a minus sign or a
      // second separator does not.
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("^[0-9 \\x{00A0}\\x{202F}]*([.,][0-9]*)?$"), e));
      // textEdited is emitted for the user's typing and not for setText, so the replacement does
      // not call this handler again.
      QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& Texte) {
        if (!Texte.contains('.')) return;
        // setText sends the cursor to the end, so its place is noted and put back. One character
        // replaces one character, hence the position stays right: "12.5" becomes "12,5" with the
        // cursor where it was.
        const int curseur = e->cursorPosition();
        e->setText(QString(Texte).replace('.', ','));
        e->setCursorPosition(curseur);
      });
    }
    return w;
  }
};

// The editor of the fund-movement account: the code typed, or chosen by its "..." button.
class TDelegueCompteMouvement : public QStyledItemDelegate {
public:
  // Choisir receives the row whose button was clicked; the grid is the delegate's parent and so
  // destroys it.
  TDelegueCompteMouvement(QTableWidget* Grille, std::function<void(int)> Choisir)
      : QStyledItemDelegate(Grille), FChoisir(std::move(Choisir)) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const override {
    auto* cadre = new QWidget(Parent);
    auto* l = new QHBoxLayout(cadre);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* e = new QLineEdit(cadre);
    e->setObjectName("EditCompteMouvement");
    e->setMaxLength(13);
    auto* b = new QToolButton(cadre);
    b->setObjectName("BoutonCompteMouvement");
    b->setText("...");
    l->addWidget(e, 1);
    l->addWidget(b);
    // The view gives focus to the frame; the proxy hands it to the line edit, so typing goes
    // straight into the code.
    cadre->setFocusProxy(e);
    // The row number is copied because a QModelIndex is not meant to be kept beyond the call that
    // receives it.
    const int ligne = Index.row();
    QObject::connect(b, &QToolButton::clicked, cadre, [this, cadre, ligne] {
      // What was typed goes into the cell first; the chooser then writes the code it gives.
      const_cast<TDelegueCompteMouvement*>(this)->commitData(cadre);
      // The editor is closed before the chooser opens, so that its old text cannot be written over
      // the chosen code later. Both signals are non-const while createEditor is const, hence the
      // casts.
      const_cast<TDelegueCompteMouvement*>(this)->closeEditor(cadre);
      FChoisir(ligne);
    });
    return cadre;
  }
  // The standard delegate works through the editor's own user property, which a plain QWidget
  // frame does not have. This method and setModelData therefore reach for the line edit inside;
  // without them the cell would neither show nor receive the code.
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    if (auto* e = Editeur->findChild<QLineEdit*>()) e->setText(Index.data().toString());
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    if (auto* e = Editeur->findChild<QLineEdit*>()) Modele->setData(Index, e->text());
  }

private:
  std::function<void(int)> FChoisir;
};

}  // namespace

// ---- Settings --------------------------------------------------------------------------------------------------

TFormAsCtrlCaisseParam::TFormAsCtrlCaisseParam(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAsCtrlCaisseParam");
  setWindowTitle(QStringLiteral("Contrôle de caisse"));
  auto* colonne = new QVBoxLayout(this);
  auto* groupe = new QGroupBox(QStringLiteral("Type de contrôle"), this);
  auto* g = new QVBoxLayout(groupe);
  RadioJournal = new QRadioButton(QStringLiteral("Par code journal "), groupe);
  RadioCompte = new QRadioButton(QStringLiteral("Par numéro de compte "), groupe);
  g->addWidget(RadioJournal);
  g->addWidget(RadioCompte);
  colonne->addWidget(groupe);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  colonne->addWidget(BtnFermer);
  // Goes through done, where the type is stored.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// The choice is set from the stored type at each showing, which done relies on: with neither
// button checked it would read type 0.
void TFormAsCtrlCaisseParam::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  (TypeControleCaisse() == 1 ? RadioCompte : RadioJournal)->setChecked(true);
}

// Resultat is not looked at, so the selected type is stored whatever way the window ends through
// here.
void TFormAsCtrlCaisseParam::done(int Resultat) {
  const int32_t type = RadioCompte->isChecked() ? 1 : 0;
  // Called only on a real change, because writing another type empties CTRL_CAISSE with the
  // accounts and maxima entered there.
  if (type != TypeControleCaisse()) EcrireTypeControleCaisse(type);
  TKELForm::done(Resultat);
}

// ---- Control window --------------------------------------------------------------------------------------------

TFormAsCtrlCaisse::TFormAsCtrlCaisse(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAsCtrlCaisse");
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("GrilleCtrlCaisse");
  // An item view does not take ownership of its delegates, so the grid is given as their parent.
  for (int c : {colMvtMax, colSldMax}) Grille->setItemDelegateForColumn(c, new TDelegueMontantCaisse(Grille));
  Grille->setItemDelegateForColumn(colVirement, new TDelegueCompteMouvement(Grille, [this](int Ligne) {
                                     ExecuterActionFenetre([this, Ligne] { ChoisirCompteMouvement(Ligne); });
                                   }));
  Grille->horizontalHeader()->setSectionResizeMode(colLibelle, QHeaderView::Stretch);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnParametres = new QPushButton(QStringLiteral("&Paramètres..."), this);
  BtnEdition = new QPushButton(QStringLiteral("&Edition"), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  boutons->addWidget(BtnParametres);
  boutons->addWidget(BtnEdition);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnParametres, &QPushButton::clicked, this, &TFormAsCtrlCaisse::Parametrer);
  connect(BtnEdition, &QPushButton::clicked, this, &TFormAsCtrlCaisse::Editer);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // The flag is passed by its address, so the helper can see its value at the moment a row is left
  // and not the one it has now.
  EnregistrerLigneQuittee(Grille, &FChargement, [this](int Ligne) { return EnregistrerLigne(Ligne); }, colVirement);
  resize(720, 360);
}

// Both conditions are required whatever the control type, so that either type has at least one row
// to offer. False means the window was not shown.
bool TFormAsCtrlCaisse::AfficherFeuille() {
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE (CPT_CODE LIKE \"53*\")") == 0) {
    KelMessageDlg::Afficher("Vous devez paramétrer un compte de caisse !", mtWarning, mbOKSeul);
    return false;
  }
  // The same selection as the one SynchroniserControles uses for journals: nature 3 and a first
  // frequent account beginning with 53.
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT JOURNAL.JNL_CODE, JOURNAL.JNL_LIB, JOURNAL.JNL_NATURE, JOURNAL.JNL_CF0 FROM JOURNAL "
                                                   "WHERE (JOURNAL.JNL_NATURE =3) AND (JOURNAL.JNL_CF0 LIKE \"53*\")") == 0) {
    KelMessageDlg::Afficher("Vous devez paramétrer un journal de trésorerie ayant pour compte fréquent zéro une racine 53 !", mtWarning, mbOKSeul);
    return false;
  }
  Synchroniser();
  ExecuterModal(*this);
  return true;
}

// Rebuilds the whole grid, so text not yet stored is lost; callers save first.
void TFormAsCtrlCaisse::Synchroniser() {
  setWindowTitle(QString::fromStdString("Contrôle de caisse au " + KELFormater::Date(DateRevision())));
  TypeControle = TypeControleCaisse();
  // Must come before LireControles below, which would otherwise show rows of vanished accounts and
  // miss the new ones. TypeControle is refreshed first because it selects the key column.
  SynchroniserControles(TypeControle);
  FChargement = true;
  Grille->setRowCount(0);
  // The two maxima under their common heading.
  Grille->setHorizontalHeaderLabels({TypeControle == 1 ? "Numéro  de compte" : "Numéro  de journal", "Intitulé", "Compte Mvt. de fonds",
                                     QString::fromUtf8("Contrôle de cohérence\nMouvement Maxi."),
                                     QString::fromUtf8("Contrôle de cohérence\nSolde Maxi.")});
  // Runs parallel to the grid: entry n holds the texts of row n, so both are emptied and filled
  // together.
  FTextesAffiches.clear();
  for (const TControleCaisse& c : LireControles(TypeControle)) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    const std::string code = TypeControle == 1 ? c.Compte : c.Journal;
    const std::string lib = Trim(TypeControle == 1 ? KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", code, "CPT_LIB")
                                                   : KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "JOURNAL", "JNL_CODE", code, "JNL_LIB"));
    const auto cellule = [this, l](int Col, const std::string& Texte, bool Modifiable) {
      auto* i = new QTableWidgetItem(QString::fromStdString(Texte));
      // Code and title come from the accounting base; the code also identifies the row in the
      // UPDATE and must not be edited.
      if (!Modifiable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      Grille->setItem(l, Col, i);
    };
    cellule(colCode, code, false);
    cellule(colLibelle, lib, false);
    cellule(colVirement, c.CompteVirement, true);
    cellule(colMvtMax, KELFormater::Nombre(c.MvtMax, ktcMonnetaire), true);
    cellule(colSldMax, KELFormater::Nombre(c.SldMax, ktcMonnetaire), true);
    // Taken from the cells and not from the stored values, so that a later comparison is between
    // texts formatted alike.
    FTextesAffiches.push_back({Grille->item(l, colVirement)->text(), Grille->item(l, colMvtMax)->text(), Grille->item(l, colSldMax)->text()});
  }
  FChargement = false;
}

// Checks the transfer account, then builds one UPDATE from the changed cells. False is returned
// for a refused account and nothing of the row is written in that case, not even its maxima.
bool TFormAsCtrlCaisse::EnregistrerLigne(int Ligne) {
  // No such row means nothing to store, which counts as success: on an empty grid, Editer passes
  // here and reaches its own message.
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return true;
  const std::string vir = Trim(Grille->item(Ligne, colVirement)->text().toStdString());
  if (!CompteMouvementValide(vir)) {
    // Raised while the cursor is put back on the faulty cell, so that this move is not taken for
    // the user leaving a row.
    FChargement = true;
    Grille->setCurrentCell(Ligne, colVirement);
    FChargement = false;
    KelMessageDlg::Afficher(MessageCompteMouvement, mtWarning, mbOKSeul);
    return false;
  }
  const char* colonne = TypeControle == 1 ? "CPT_CODE" : "JNL_CODE";
  // Only the cells the user changed are written: a cell left as shown keeps what is stored (an account nobody gave
  // stays empty, an amount keeps its decimals beyond the two the grid shows); an amount that is no amount keeps the
  // one stored.
  const TTextesAffiches* affiches =
      static_cast<size_t>(Ligne) < FTextesAffiches.size() ? &FTextesAffiches[static_cast<size_t>(Ligne)] : nullptr;
  std::string valeurs;
  // Separates the assignments with commas, the first one having none before it, whichever cells
  // changed.
  const auto ajouter = [&valeurs](const std::string& Affectation) { valeurs += (valeurs.empty() ? "" : ", ") + Affectation; };
  if (affiches == nullptr || Grille->item(Ligne, colVirement)->text() != affiches->Virement)
    ajouter("CTRL_CAIS_VIR = " + Jet().Texte(vir));
  for (const auto& [col, champ] : {std::pair{colMvtMax, "CTRL_CAIS_MVTMAX"}, {colSldMax, "CTRL_CAIS_SLDMAX"}}) {
    const QString texte = Grille->item(Ligne, col)->text();
    // Texts are compared, not amounts: a stored 12.345 shown with two decimals is left alone as
    // long as its cell is not touched.
    if (affiches != nullptr && texte == (col == colMvtMax ? affiches->MvtMax : affiches->SldMax)) continue;
    if (const std::optional<Currency> m = LireMontantSaisi(texte)) ajouter(std::string(champ) + " = " + KELValSQL::Monnaie(*m));
  }
  // An UPDATE with an empty SET list would be invalid SQL.
  if (valeurs.empty()) return true;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CTRL_CAISSE SET %s WHERE %s = %s", valeurs.c_str(), colonne,
                                              Jet().Texte(Grille->item(Ligne, colCode)->text().toStdString()).c_str()));
  return true;
}

void TFormAsCtrlCaisse::Editer() {
  // Without a current row, the first one is printed.
  const int l = Grille->currentRow() >= 0 ? Grille->currentRow() : 0;
  if (!EnregistrerLigne(l)) return;
  // Read again after the save, so the computation uses the stored maxima and account. The grid was
  // filled from the same ordered query, so position l designates the same row in both.
  const std::vector<TControleCaisse> controles = LireControles(TypeControle);
  if (l >= static_cast<int>(controles.size())) {
    KelMessageDlg::Afficher("Il n'y a aucun enregistrement à éditer !", mtWarning, mbOKSeul);
    return;
  }
  // Declared outside the treatment, which fills it by reference; it is read only after Executer
  // has returned.
  TResultatControleCaisse r;
  TAttente attente("AttenteCtrlCaisse");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente*) { r = CalculerControleCaisse(TypeControle, controles[static_cast<size_t>(l)]); };
  attente.Executer();
  // A refusal also leaves Jours empty, so it is tested first to show its own message and not the
  // general one.
  if (!r.Refus.empty()) {
    KelMessageDlg::Afficher(r.Refus, mtWarning, mbOKSeul);
    return;
  }
  if (r.Jours.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucun enregistrement à éditer !", mtWarning, mbOKSeul);
    return;
  }
  ApercuEditionTableau(this, "RCTC", EditionControleCaisse(TypeControle, controles[static_cast<size_t>(l)], r));
}

// Offers the accounts that CompteMouvementValide accepts, with the cell's present code passed to
// the chooser. Giving up the choice leaves cell and table as they were.
void TFormAsCtrlCaisse::ChoisirCompteMouvement(int Ligne) {
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE \"58*\") OR (CPT_CODE LIKE \"512*\")");
  q->FieldByName("CPT_CODE").SetDisplayLabel(QString::fromUtf8("N° de compte").toStdString());
  q->FieldByName("CPT_LIB").SetDisplayLabel(QString::fromUtf8("Intitulé").toStdString());
  QTableWidgetItem* cellule = Grille->item(Ligne, colVirement);
  if (!ChoisirDansLignes(*q, "Sélection comptes de mouvements de fonds", "N° de compte", "CPT_CODE",
                         Trim(cellule->text().toStdString())))
    return;
  // The chooser works on this same query, and the chosen code is read from its current record.
  cellule->setText(QString::fromStdString(Trim(q->FieldByName("CPT_CODE").AsString())));
  EnregistrerLigne(Ligne);
}

void TFormAsCtrlCaisse::Parametrer() {
  // The grid is rebuilt below, so what was typed in the current row is stored first; a refused
  // account keeps the settings from opening.
  if (Grille->currentRow() >= 0 && !EnregistrerLigne(Grille->currentRow())) return;
  TFormAsCtrlCaisseParam f(this);
  ExecuterModal(f);
  // Done even if the type stayed the same; after a change, CTRL_CAISSE is empty and this makes its
  // new rows.
  Synchroniser();
}

// Every row is saved again, not just the current one. The first refused account returns before the
// base class is called, so the window stays open on that cell; rows before it are already stored.
void TFormAsCtrlCaisse::done(int Resultat) {
  for (int l = 0; l < Grille->rowCount(); ++l)
    if (!EnregistrerLigne(l)) return;
  TKELForm::done(Resultat);
}

}  // namespace kel
