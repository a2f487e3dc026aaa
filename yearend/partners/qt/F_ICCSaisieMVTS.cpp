// The movements of a current account (see F_ICCSaisieMVTS.h).
#include "yearend/partners/qt/F_ICCSaisieMVTS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/interest/ICCSaisie.h"
#include "yearend/partners/interest/U_ICC.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {

// Edits the movements of one current account, FCptAss, in a grid that writes to ICC_MVTS as each
// cell is validated. The date cell's UserRole holds the movement's ICC_MVT_ORD key, with 0 for a
// row not stored yet, and this key decides between INSERT and UPDATE. Charger reads the account's
// lines, CelluleModifiee stores an edit, and CalculerSoldesMouvements then refreshes the balance
// and the days. FChargement keeps cell changes made by the code from being taken for typing. The
// four arrow buttons validate any open editor, then hand over to the Naviguer callback.
const KELValSQL& ValMvts() { return KELValSQLJet::Instance(); }

// A zero debit or credit is left blank, and LireMontant turns that blank back into 0.
std::string MtMvts(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }

// An amount typed with a comma or a point; false when it is no amount (a blank is 0).
bool LireMontant(const QString& Texte, Currency& Montant) {
  // The text is normalised before conversion: "12 500.75" becomes "12 500,75", then "12500,75"
  // once the spaces are gone.
  std::string t = Trim(Texte.toStdString());
  for (char& c : t)
    if (c == '.') c = ',';
  std::string sans;
  for (char c : t)
    if (c != ' ') sans += c;
  if (sans.empty()) {
    Montant = Currency();
    return true;
  }
  return TryStrToCurr(sans, Montant);
}

}  // namespace

TFormICCSaisieMVTS::TFormICCSaisieMVTS(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormICCSaisieMVTS");
  setWindowTitle("Saisie des mouvements");
  EditCompte = new QLineEdit(this);
  EditCompte->setObjectName("EditCompte");
  EditCompte->setReadOnly(true);
  EditIntitule = new QLineEdit(this);
  EditIntitule->setObjectName("EditIntitule");
  EditIntitule->setReadOnly(true);
  // The date and amounts through the editors over the cell; Tab over the entry columns.
  Grille = new TGrilleSaisieICC(6, TGrilleSaisieICC::TColonnes{colDate, {colDeb, colCre}, {colDate, colLib, colDeb, colCre}, colCre}, this);
  Grille->SurAjouterLigne = [this] { ExecuterActionFenetre([this] { AjouterLigne(); }); };
  // Limited to a row still without a key, so that cancelling an insertion cannot take a stored
  // movement off the grid; the bounds are tested before Ordre reads the row.
  Grille->SurAnnulerInsertion = [this](int Ligne) {
    if (Ligne >= 0 && Ligne < Grille->rowCount() && Ordre(Ligne) == 0) Grille->removeRow(Ligne);
  };
  Grille->setObjectName("DBGridMvts");
  Grille->setHorizontalHeaderLabels({QString::fromUtf8("Date Opé."), QString::fromUtf8("Libellé du mouvement"),
                                     QString::fromUtf8("Débit"), QString::fromUtf8("Crédit"), "Solde", "Nbre Jours"});
  Grille->verticalHeader()->setVisible(false);
  Grille->horizontalHeader()->setSectionResizeMode(colLib, QHeaderView::Stretch);
  connect(Grille, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* Item) { ExecuterActionFenetre([this, Item] { CelluleModifiee(Item); }); });
  BitBtnAjout = associesqt::Bouton(this, "BitBtnAjout", "&Ajout ligne");
  connect(BitBtnAjout, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AjouterLigne(); }); });
  BitBtnSupp = associesqt::Bouton(this, "BitBtnSupp", "&Supp. ligne");
  connect(BitBtnSupp, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerLigne(); }); });
  BitBtnRecup = associesqt::Bouton(this, "BitBtnRecup", "&Récup. Compta");
  connect(BitBtnRecup, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { RecupererCompta(); }); });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* haut = new QHBoxLayout;
  haut->addWidget(EditCompte);
  haut->addWidget(EditIntitule, 1);
  // The order matters: each button's position is converted directly to a TSens value further down,
  // so this table, the one below and that enum must agree.
  const std::pair<const char*, const char*> navigation[] = {
      {"BtnPremier", "|<"}, {"BtnPrecedent", "<"}, {"BtnSuivant", ">"}, {"BtnDernier", ">|"}};
  QPushButton** boutonsNavigation[] = {&BtnPremier, &BtnPrecedent, &BtnSuivant, &BtnDernier};
  for (int i = 0; i < 4; ++i) {
    QPushButton* b = associesqt::Bouton(this, navigation[i].first, navigation[i].second);
    b->setFixedWidth(30);
    // The arrows stay disabled until ActiverNavigation is called with the position of the account.
    b->setEnabled(false);
    *boutonsNavigation[i] = b;
    const TSens sens = static_cast<TSens>(i);
    // The direction is captured by value, since the loop variable is gone by the time of the
    // click.
    connect(b, &QPushButton::clicked, this, [this, sens] {
      ExecuterActionFenetre([this, sens] {
        // What is being typed is validated first: a refused date keeps the window on its account.
        if (Grille->EditDate->isVisible() && !Grille->ValiderDateSaisie()) return;
        // An open amount is treated like the date: if it is refused, the account does not change.
        if (Grille->EditMontant->isVisible() && !Grille->ValiderMontantSaisi()) return;
        if (Naviguer) Naviguer(sens);
      });
    });
    haut->addWidget(b);
  }
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjout, BitBtnSupp, BitBtnRecup}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addLayout(haut);
  l->addWidget(Grille, 1);
  l->addLayout(boutons);
  resize(760, 420);
  ApresCreation();
}

TFormICCSaisieMVTS::~TFormICCSaisieMVTS() = default;

// Expects FCptAss and FIntAss to be set beforehand, because the heading and the query both take
// the account from them.
void TFormICCSaisieMVTS::AffichageInitial() {
  EditCompte->setText(QString::fromStdString(FCptAss));
  EditIntitule->setText(QString::fromStdString(FIntAss));
  Charger();
  Grille->setFocus();
}

// Premier and Dernier say whether the account shown is the first or the last. With a single
// account both are true and all four buttons are disabled; without a Naviguer callback they are
// disabled whatever the position.
void TFormICCSaisieMVTS::ActiverNavigation(bool Premier, bool Dernier) {
  BtnPremier->setEnabled(Naviguer && !Premier);
  BtnPrecedent->setEnabled(Naviguer && !Premier);
  BtnSuivant->setEnabled(Naviguer && !Dernier);
  BtnDernier->setEnabled(Naviguer && !Dernier);
}

// Gives 0 both for a row waiting for its date and for a row without a date item, so callers need a
// single test for "not stored".
int32_t TFormICCSaisieMVTS::Ordre(int Ligne) const {
  const QTableWidgetItem* i = Grille->item(Ligne, colDate);
  return i == nullptr ? 0 : i->data(Qt::UserRole).toInt();
}

// Rebuilds the whole grid from the base. Rows not stored yet are lost, and the lines come back in
// date order, then by key within a day.
void TFormICCSaisieMVTS::Charger() {
  FChargement = true;
  Grille->setRowCount(0);
  // The query is created without being opened, so that the account can be bound to :CPT before it
  // runs.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "SELECT ICC_MVT_ORD, ICC_MVT_DATE, ICC_MVT_LIB, ICC_MVT_DEB, ICC_MVT_CRE FROM ICC_MVTS WHERE ICC_GI_CPT = :CPT ORDER BY "
      "ICC_MVT_DATE, ICC_MVT_ORD",
      false);
  q->ParamByName("CPT").SetAsString(FCptAss);
  q->Open();
  for (; !q->Eof(); q->Next()) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    auto* date = new QTableWidgetItem(QString::fromStdString(
        q->FieldByName("ICC_MVT_DATE").IsNull() ? std::string() : DateToStr(q->FieldByName("ICC_MVT_DATE").AsDateTime())));
    // The key travels with the date cell, so a row keeps its link to the movement wherever it
    // stands in the grid.
    date->setData(Qt::UserRole, q->FieldByName("ICC_MVT_ORD").AsInteger());
    Grille->setItem(r, colDate, date);
    Grille->setItem(r, colLib,
                    new QTableWidgetItem(QString::fromStdString(
                        q->FieldByName("ICC_MVT_LIB").IsNull() ? std::string() : q->FieldByName("ICC_MVT_LIB").AsString())));
    // A NULL debit or credit is read as 0 and so appears blank, like a stored zero.
    for (const auto& [col, champ] : {std::pair{colDeb, "ICC_MVT_DEB"}, {colCre, "ICC_MVT_CRE"}}) {
      const Currency m = q->FieldByName(champ).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(champ).AsFloat());
      auto* i = new QTableWidgetItem(QString::fromStdString(MtMvts(m)));
      i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(r, col, i);
    }
    for (int col : {colSolde, colNbj}) {
      auto* i = new QTableWidgetItem;
      i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(r, col, i);
    }
  }
  // The flag is lowered before the balances are computed, as that method raises and lowers it
  // itself.
  FChargement = false;
  CalculerSoldesMouvements();
}

void TFormICCSaisieMVTS::CalculerSoldesMouvements() {
  // The leading :: calls the function of the interest rules; without it the name would resolve to
  // this method, which takes no argument, and the call would not compile.
  const std::vector<TSoldeLigneICC> soldes = ::kel::CalculerSoldesMouvements(FCptAss);
  FChargement = true;
  for (int r = 0; r < Grille->rowCount(); ++r) {
    QString solde, nbj;
    // The result is searched by key for each row. A row with key 0 is excluded explicitly and
    // shows neither balance nor days.
    for (const TSoldeLigneICC& s : soldes)
      if (s.Ord == Ordre(r) && Ordre(r) != 0) {
        solde = QString::fromStdString(KELFormater::Nombre(s.Solde, ktcMonnetaire));
        // Second holds a number of days here, carried in an amount type, so only its whole part is
        // shown: 31,00 appears as 31.
        nbj = QString::number(s.Second.PartieEntiere());
      }
    if (QTableWidgetItem* i = Grille->item(r, colSolde)) i->setText(solde);
    if (QTableWidgetItem* i = Grille->item(r, colNbj)) i->setText(nbj);
  }
  FChargement = false;
}

// The new row lives only in the grid until its date is accepted. The loop keeps a second one from
// being opened meanwhile, by sending the cursor back to the waiting date and throwing.
void TFormICCSaisieMVTS::AjouterLigne() {
  // A row still without a date is stored first, which its date must allow.
  for (int l = 0; l < Grille->rowCount(); ++l)
    if (Ordre(l) == 0) {
      Grille->setCurrentCell(l, colDate);
      Grille->setFocus();
      throw EGestion("Date incorrecte !");
    }
  FChargement = true;
  const int r = Grille->rowCount();
  Grille->insertRow(r);
  auto* date = new QTableWidgetItem;
  // Key 0 is what sends the first accepted date to the INSERT.
  date->setData(Qt::UserRole, 0);
  Grille->setItem(r, colDate, date);
  // Empty items are created at once because the insert reads the label and both amounts through
  // them without testing for null.
  for (int col : {colLib, colDeb, colCre}) Grille->setItem(r, col, new QTableWidgetItem);
  for (int col : {colSolde, colNbj}) {
    auto* i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Grille->setItem(r, col, i);
  }
  FChargement = false;
  Grille->setCurrentCell(r, colDate);
  Grille->setFocus();
}

// Stores one edited cell. The date column creates the line or moves its date, the label and amount
// columns update a line that exists, and the computed columns are ignored. A refusal is thrown as
// EGestion, and the connection made in the constructor runs the handler inside
// ExecuterActionFenetre.
void TFormICCSaisieMVTS::CelluleModifiee(QTableWidgetItem* Item) {
  if (FChargement || Item == nullptr) return;
  const int r = Item->row();
  const int32_t ord = Ordre(r);
  // Used to rewrite a cell from within its own change handler; the raised flag makes the nested
  // itemChanged return at once.
  const auto remettre = [this](QTableWidgetItem* I, const QString& T) {
    FChargement = true;
    I->setText(T);
    FChargement = false;
  };
  if (Item->column() == colDate) {
    const TDateTime date = ChaineEnDate(Trim(Item->text().toStdString()));
    const std::string refus = RefusDateSaisieICC(date);
    if (!refus.empty()) {
      // Stays empty for a row without a key, so a refused first date leaves a blank cell and the
      // row goes on waiting.
      std::string ancienne;
      if (ord != 0) {
        std::unique_ptr<TKELQuery> q =
            KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT ICC_MVT_DATE FROM ICC_MVTS WHERE ICC_MVT_ORD = %d", ord));
        if (!q->Eof() && !q->FieldByName("ICC_MVT_DATE").IsNull())
          ancienne = DateToStr(q->FieldByName("ICC_MVT_DATE").AsDateTime());
      }
      // The cell is put right before the exception, so the grid shows the stored date again when
      // the message appears.
      remettre(Item, QString::fromStdString(ancienne));
      throw EGestion(refus);
    }
    // The date is rewritten in the standard form, so different ways of typing the same day look
    // alike.
    remettre(Item, QString::fromStdString(DateToStr(date)));
    if (ord == 0) {
      // A label or amount typed ahead of the date stays in its cell unstored, and goes into the
      // base with this insert. For example, 250 typed as a debit, then a valid date, gives a line
      // with debit 250 and credit 0.
      Currency deb, cre;
      LireMontant(Grille->item(r, colDeb)->text(), deb);
      LireMontant(Grille->item(r, colCre)->text(), cre);
      const int32_t nouveau =
          KELBdd::ExecuterSQLInsert("DB_D_REVISION",
                                    Format("INSERT INTO ICC_MVTS (ICC_GI_CPT, ICC_MVT_DATE, ICC_MVT_LIB, ICC_MVT_DEB, "
                                           "ICC_MVT_CRE) VALUES (%s, %s, %s, %s, %s)",
                                           ValMvts().Texte(FCptAss), ValMvts().LaDate(date),
                                           ValMvts().Texte(Grille->item(r, colLib)->text().toStdString().substr(0, 40)),
                                           KELValSQL::Monnaie(deb), KELValSQL::Monnaie(cre)),
                                    true);
      // The key is set after the insert has succeeded. This change emits itemChanged once more;
      // since the key is no longer 0, the nested call updates the same line with the same date and
      // cannot insert it twice.
      Item->setData(Qt::UserRole, nouveau);
    } else {
      KELBdd::ExecuterSQL("DB_D_REVISION",
                          Format("UPDATE ICC_MVTS SET ICC_MVT_DATE = %s WHERE ICC_MVT_ORD = %d", ValMvts().LaDate(date), ord));
    }
  } else if (Item->column() == colLib || Item->column() == colDeb || Item->column() == colCre) {
    // A row is stored once it has a date.
    if (ord == 0) {
      // The typed text is kept in its cell and the cursor moves to the date, which is what the row
      // lacks.
      Grille->setCurrentCell(r, colDate);
      throw EGestion("Date incorrecte !");
    }
    if (Item->column() == colLib) {
      // The label is cut to 40 bytes, the same limit as in the insert. The cell itself keeps the
      // full typing until the next Charger.
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE ICC_MVTS SET ICC_MVT_LIB = %s WHERE ICC_MVT_ORD = %d",
                                                  ValMvts().Texte(Item->text().toStdString().substr(0, 40)), ord));
    } else {
      Currency m;
      // The field name comes from these two constants, never from the typed text.
      const char* champ = Item->column() == colDeb ? "ICC_MVT_DEB" : "ICC_MVT_CRE";
      if (!LireMontant(Item->text(), m)) {
        remettre(Item, QString::fromStdString(
                           MtMvts(KELBdd::RecupererValeurChampCurr("DB_D_REVISION", "ICC_MVTS", "ICC_MVT_ORD", ord, champ))));
        throw EGestion(Format("\"%s\" n'est pas un montant valide !", Item->text().toStdString()));
      }
      KELBdd::ExecuterSQL("DB_D_REVISION",
                          Format("UPDATE ICC_MVTS SET %s = %s WHERE ICC_MVT_ORD = %d", champ, KELValSQL::Monnaie(m), ord));
      // The amount is shown again in the common format once stored, and a zero turns blank.
      remettre(Item, QString::fromStdString(MtMvts(m)));
    }
  } else {
    // A change in the balance or days column stores nothing and needs no recalculation.
    return;
  }
  // Runs after every stored edit, labels included, and covers the whole account, because a new
  // date or amount can change the balances and days of other lines.
  CalculerSoldesMouvements();
}

void TFormICCSaisieMVTS::SupprimerLigne() {
  const int r = Grille->currentRow();
  if (r < 0) return;
  const int32_t ord = Ordre(r);
  if (ord == 0) {
    Grille->removeRow(r);
    return;
  }
  // The check uses the date displayed in the row, which matches the stored one because a refused
  // entry is put back. An empty answer means the deletion is allowed.
  const std::string refus = RefusSuppressionICC(ChaineEnDate(Grille->item(r, colDate)->text().toStdString()));
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Voulez-vous réellement supprimer la ligne en cours!", mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM ICC_MVTS WHERE ICC_MVT_ORD = %d", ord));
  // The reload drops the deleted row and recomputes the balances of the remaining ones.
  Charger();
}

void TFormICCSaisieMVTS::RecupererCompta() {
  if (KelMessageDlg::Afficher("ATTENTION ! l'ensemble de votre saisie sera effacée!\r\nConfirmez-vous votre demande",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // Only this window's account is passed on; the grid is then read again from the base, which also
  // discards a row that was waiting for its date.
  RecupererMouvementsICC(FCptAss);
  Charger();
}

}  // namespace kel
