// The share-capital history of the interest computation (see F_ICCSaisieCapSoc.h).
#include "yearend/partners/qt/F_ICCSaisieCapSoc.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/interest/ICCParametres.h"
#include "yearend/partners/interest/ICCSaisie.h"
#include "yearend/partners/interest/U_ICC.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {

// Edits the share-capital history in a grid that writes to ICC_CAPSOC as each cell is validated;
// there is no separate save. Each row carries its ICC_CS_ORD key in the UserRole of its date cell,
// and 0 there marks a row that is not stored yet. Charger fills the grid from the table,
// CelluleModifiee turns an edit into an INSERT or UPDATE, and CalculerSoldesCapital then refreshes
// the two computed columns. FChargement is raised while the code itself changes cells, so that
// itemChanged does not treat those changes as typing.
const KELValSQL& ValCap() { return KELValSQLJet::Instance(); }

// Zero is shown as an empty cell, which LireMontantCap reads back as zero, so showing and
// rereading an amount agree.
std::string MtCap(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }

// Accepts a comma or a point as decimal separator and drops the spaces between groups: "1 234.50"
// becomes "1234,50" before conversion. A blank is a valid 0; false means the text is no amount.
bool LireMontantCap(const QString& Texte, Currency& Montant) {
  std::string t;
  for (char c : Trim(Texte.toStdString()))
    if (c != ' ') t += c == '.' ? ',' : c;
  if (t.empty()) {
    Montant = Currency();
    return true;
  }
  return TryStrToCurr(t, Montant);
}

// Gives the field behind an amount column, and null for the date and the two computed columns;
// CelluleModifiee relies on that null to leave computed cells alone. Here colLib is the paid-up
// amount, not a label.
const char* ChampCap(int Colonne) {
  switch (Colonne) {
    case TFormICCSaisieCapSoc::colAug:
      return "ICC_CS_AUG";
    case TFormICCSaisieCapSoc::colDim:
      return "ICC_CS_DIM";
    case TFormICCSaisieCapSoc::colLib:
      return "ICC_CS_LIB";
    default:
      return nullptr;
  }
}

}  // namespace

TFormICCSaisieCapSoc::TFormICCSaisieCapSoc(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormICCSaisieCapSoc");
  setWindowTitle("Saisie du capital social");
  // The date and amounts through the editors over the cell; Tab over the entry columns.
  Grille = new TGrilleSaisieICC(6, TGrilleSaisieICC::TColonnes{colDate, {colAug, colDim, colLib}, {colDate, colAug, colDim, colLib}, colPldDed}, this);
  Grille->SurAjouterLigne = [this] { ExecuterActionFenetre([this] { AjouterLigne(); }); };
  // Only a row without a key may go this way; a stored one has to pass through SupprimerLigne,
  // with its date check and question.
  Grille->SurAnnulerInsertion = [this](int Ligne) {
    if (Ligne >= 0 && Ligne < Grille->rowCount() && Ordre(Ligne) == 0) Grille->removeRow(Ligne);
  };
  Grille->setObjectName("DBGridCapSoc");
  Grille->setHorizontalHeaderLabels(
      {"Date", "Augmentation", "Diminution", "Solde", QString::fromUtf8("Mts Libéré"), QString::fromUtf8("Pld Déductibilité")});
  Grille->verticalHeader()->setVisible(false);
  // itemChanged is also emitted when the program sets a cell's text, hence the FChargement test at
  // the top of CelluleModifiee.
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
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjout, BitBtnSupp, BitBtnRecup}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Grille, 1);
  l->addLayout(boutons);
  resize(720, 400);
  ApresCreation();
}

TFormICCSaisieCapSoc::~TFormICCSaisieCapSoc() = default;

void TFormICCSaisieCapSoc::AffichageInitial() {
  Charger();
  Grille->setFocus();
}

// The key of a row in ICC_CAPSOC, or 0 when the row is not stored or has no date item.
int32_t TFormICCSaisieCapSoc::Ordre(int Ligne) const {
  const QTableWidgetItem* i = Grille->item(Ligne, colDate);
  return i == nullptr ? 0 : i->data(Qt::UserRole).toInt();
}

void TFormICCSaisieCapSoc::Charger() {
  FChargement = true;
  Grille->setRowCount(0);
  // Sorting by key after the date gives lines of the same day a fixed order.
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM ICC_CAPSOC ORDER BY ICC_CS_DATE, ICC_CS_ORD");
       !q->Eof(); q->Next()) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    auto* date = new QTableWidgetItem(QString::fromStdString(
        q->FieldByName("ICC_CS_DATE").IsNull() ? std::string() : DateToStr(q->FieldByName("ICC_CS_DATE").AsDateTime())));
    // Every later UPDATE, DELETE and balance lookup finds its line through this key, not through
    // the row's position.
    date->setData(Qt::UserRole, q->FieldByName("ICC_CS_ORD").AsInteger());
    Grille->setItem(r, colDate, date);
    for (int col : {colAug, colDim, colLib}) {
      const Currency m =
          q->FieldByName(ChampCap(col)).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(ChampCap(col)).AsFloat());
      auto* i = new QTableWidgetItem(QString::fromStdString(MtCap(m)));
      i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(r, col, i);
    }
    for (int col : {colSolde, colPldDed}) {
      auto* i = new QTableWidgetItem;
      // Without the editable flag, the computed cells can be selected but not typed in.
      i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(r, col, i);
    }
  }
  FChargement = false;
  CalculerSoldesCapital();
}

void TFormICCSaisieCapSoc::CalculerSoldesCapital() {
  // The :: qualification is required: inside the class the bare name means this method, which
  // would hide the function of the interest rules.
  const std::vector<TSoldeLigneICC> soldes = ::kel::CalculerSoldesCapital();
  FChargement = true;
  for (int r = 0; r < Grille->rowCount(); ++r) {
    QString solde, pld;
    // Results are matched by key, since grid rows and results need not line up. A row still
    // without a key matches nothing and gets blank cells.
    for (const TSoldeLigneICC& s : soldes)
      if (s.Ord == Ordre(r) && Ordre(r) != 0) {
        solde = QString::fromStdString(KELFormater::Nombre(s.Solde, ktcMonnetaire));
        pld = QString::fromStdString(KELFormater::Nombre(s.Second, ktcMonnetaire));
      }
    if (QTableWidgetItem* i = Grille->item(r, colSolde)) i->setText(solde);
    if (QTableWidgetItem* i = Grille->item(r, colPldDed)) i->setText(pld);
  }
  // The flag is cleared, not restored to its former state, so code that calls this method must not
  // count on it staying raised.
  FChargement = false;
}

// Adds an empty row in the grid only; the base gets it when its date is accepted. At most one such
// row can wait at a time: if one exists, the cursor goes back to its date and the call is refused.
void TFormICCSaisieCapSoc::AjouterLigne() {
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
  date->setData(Qt::UserRole, 0);
  Grille->setItem(r, colDate, date);
  // These items must exist even when empty, because CelluleModifiee reads their text without a
  // null test when it inserts the row.
  for (int col : {colAug, colDim, colLib}) Grille->setItem(r, col, new QTableWidgetItem);
  for (int col : {colSolde, colPldDed}) {
    auto* i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Grille->setItem(r, col, i);
  }
  FChargement = false;
  Grille->setCurrentCell(r, colDate);
  Grille->setFocus();
}

void TFormICCSaisieCapSoc::CelluleModifiee(QTableWidgetItem* Item) {
  if (FChargement || Item == nullptr) return;
  const int r = Item->row();
  const int32_t ord = Ordre(r);
  // Changes a cell from inside the handler with the flag raised; otherwise setText would emit
  // itemChanged and run the handler again.
  const auto remettre = [this](QTableWidgetItem* I, const QString& T) {
    FChargement = true;
    I->setText(T);
    FChargement = false;
  };
  if (Item->column() == colDate) {
    const TDateTime date = ChaineEnDate(Trim(Item->text().toStdString()));
    const std::string refus = RefusDateSaisieICC(date);
    if (!refus.empty()) {
      // The cell already holds the refused text, so the former date has to be reread from the
      // base. A row not stored yet goes back to blank.
      std::string ancienne;
      if (ord != 0) {
        std::unique_ptr<TKELQuery> q =
            KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT ICC_CS_DATE FROM ICC_CAPSOC WHERE ICC_CS_ORD = %d", ord));
        if (!q->Eof() && !q->FieldByName("ICC_CS_DATE").IsNull())
          ancienne = DateToStr(q->FieldByName("ICC_CS_DATE").AsDateTime());
      }
      remettre(Item, QString::fromStdString(ancienne));
      throw EGestion(refus);
    }
    remettre(Item, QString::fromStdString(DateToStr(date)));
    if (ord == 0) {
      Currency m[3];
      // An amount typed before the date is not stored, yet it stays in its cell, so it is picked
      // up here: 1000 typed as an increase, then a valid date, inserts 1000, 0 and 0.
      for (int k = 0; k < 3; ++k) LireMontantCap(Grille->item(r, k == 0 ? colAug : k == 1 ? colDim : colLib)->text(), m[k]);
      const int32_t nouveau = KELBdd::ExecuterSQLInsert(
          "DB_D_REVISION",
          Format("INSERT INTO ICC_CAPSOC (ICC_CS_DATE, ICC_CS_AUG, ICC_CS_DIM, ICC_CS_LIB) VALUES (%s, %s, %s, %s)",
                 ValCap().LaDate(date), KELValSQL::Monnaie(m[0]), KELValSQL::Monnaie(m[1]), KELValSQL::Monnaie(m[2])),
          true);
      // From here on the row counts as stored. Setting the role emits itemChanged again, but the
      // key is already in place, so that nested call goes to the UPDATE with the same date and
      // does not insert a second line.
      Item->setData(Qt::UserRole, nouveau);
    } else {
      KELBdd::ExecuterSQL("DB_D_REVISION",
                          Format("UPDATE ICC_CAPSOC SET ICC_CS_DATE = %s WHERE ICC_CS_ORD = %d", ValCap().LaDate(date), ord));
    }
  } else if (const char* champ = ChampCap(Item->column())) {
    // A row is stored once it has a date.
    if (ord == 0) {
      Grille->setCurrentCell(r, colDate);
      throw EGestion("Date incorrecte !");
    }
    Currency m;
    // An emptied cell passes this test and stores 0.
    if (!LireMontantCap(Item->text(), m)) {
      remettre(Item, QString::fromStdString(
                         MtCap(KELBdd::RecupererValeurChampCurr("DB_D_REVISION", "ICC_CAPSOC", "ICC_CS_ORD", ord, champ))));
      throw EGestion(Format("\"%s\" n'est pas un montant valide !", Item->text().toStdString()));
    }
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("UPDATE ICC_CAPSOC SET %s = %s WHERE ICC_CS_ORD = %d", champ, KELValSQL::Monnaie(m), ord));
    // Shows the amount in the common format after storing it; a typed 0 becomes a blank cell.
    remettre(Item, QString::fromStdString(MtCap(m)));
  } else {
    return;
  }
  // One changed line can alter the running capital of others, so all rows are refreshed. They keep
  // their places in the grid, and Charger is what puts them in date order.
  CalculerSoldesCapital();
}

// A row that was never stored is dropped at once, without a question. A stored one must first pass
// the date check, then the confirmation.
void TFormICCSaisieCapSoc::SupprimerLigne() {
  const int r = Grille->currentRow();
  if (r < 0) return;
  const int32_t ord = Ordre(r);
  if (ord == 0) {
    Grille->removeRow(r);
    return;
  }
  const std::string refus = RefusSuppressionICC(ChaineEnDate(Grille->item(r, colDate)->text().toStdString()));
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Voulez-vous réellement supprimer la ligne en cours!", mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM ICC_CAPSOC WHERE ICC_CS_ORD = %d", ord));
  Charger();
}

void TFormICCSaisieCapSoc::RecupererCompta() {
  if (KelMessageDlg::Afficher("ATTENTION ! l'ensemble de votre saisie sera effacée!\r\nConfirmez-vous votre demande",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // The settings row must exist before its capital roots are read on the next line.
  InitialiserParametresICC(false, false);
  RecupererCapitalICC(Trim(LireValeurDossierTexte("ICC_PARAM", "ICC_PARAM_CAP")));
  Charger();
}

}  // namespace kel
