/*
 * Edits a table of yearly rates directly in a grid, with at most one row pending at a time. FLigne
 * names that row, FInsertion tells whether it is new, and MillesimModif keeps the year under which
 * it is stored. A change in a cell or Ajouter makes a row pending; leaving it, adding another or
 * closing sends it through ControlerAnneeTaxeAdd, which stores it or keeps it pending. FChargement
 * marks the changes made by the code itself, which must not count as edits. Column 0 carries the
 * stored year in its UserRole data, apart from the text the user can alter.
 */
#include "yearend/cet/qt/F_ParamCetTaxeAdd.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/RangeeSaisie.h"
#include "yearend/cet/TaxeAddCET.h"

namespace kel {

namespace {

const char* const AliasTaxeAdd = "DB_C_REVISION";

QTableWidgetItem* Cellule(const QString& Texte) {
  auto* i = new QTableWidgetItem(Texte);
  i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}

// A cell without an item reads as empty text, so callers need no null test.
std::string TexteCellule(QTableWidget* G, int L, int C) {
  QTableWidgetItem* i = G->item(L, C);
  return i == nullptr ? std::string() : Trim(i->text().toStdString());
}

}  // namespace

TFormParamCetTaxeAdd::TFormParamCetTaxeAdd(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamCetTaxeAdd");
  setWindowTitle(QString::fromUtf8("Paramètrage des taux pour la taxe additionnelle sur la valeur ajoutée"));
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel(QString::fromUtf8("Taux en fonction de l'année :"), this));
  DBGridTaux = new QTableWidget(0, 2, this);
  DBGridTaux->setObjectName("DBGridTaux");
  DBGridTaux->setHorizontalHeaderLabels({QString::fromUtf8("Année"), QString::fromUtf8("Taux de la taxe add. CVAE")});
  DBGridTaux->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  DBGridTaux->setColumnWidth(0, 63);
  DBGridTaux->setColumnWidth(1, 152);
  DBGridTaux->verticalHeader()->setVisible(false);
  principal->addWidget(DBGridTaux, 1);
  BitBtnAjouter = BoutonFiche(this, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = BoutonFiche(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnFermer = BoutonFiche(this, "BitBtnFermer", "&Fermer");
  principal->addLayout(RangeeBoutons({BitBtnAjouter, BitBtnSupprimer}, {BitBtnFermer}));
  resize(300, 320);

  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // itemChanged also fires when the code fills the grid, hence the flag. The first change makes
  // the row pending, and its key comes from UserRole because the text of the year may be the very
  // thing that changed.
  connect(DBGridTaux, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (FChargement || FLigne == Item->row()) return;
    if (FLigne >= 0) return;  // another row is pending; it is checked when left
    FLigne = Item->row();
    FInsertion = false;
    MillesimModif = Item->row() < DBGridTaux->rowCount() ? DBGridTaux->item(Item->row(), 0)->data(Qt::UserRole).toInt() : 0;
  });
  connect(DBGridTaux, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Precedente, int) {
    // Acts only when the pending row is the one being left. Moves within it are ignored, and so is
    // the setCurrentCell by which the check itself comes back to it.
    if (FLigne < 0 || Ligne == FLigne || Precedente != FLigne) return;
    bool ok = false;
    ExecuterActionFenetre([&] { ok = ControlerAnneeTaxeAdd(); });
    if (!ok && FLigne >= 0) {
      const int l = FLigne;
      // The return is queued so that it runs after the view has finished the move being signalled.
      // The row is copied because FLigne may have changed by then.
      QMetaObject::invokeMethod(this, [this, l] { DBGridTaux->setCurrentCell(l, 0); }, Qt::QueuedConnection);
    }
  });
  ApresCreation();
}

int TFormParamCetTaxeAdd::ShowModal() { return ExecuterModal(*this); }

void TFormParamCetTaxeAdd::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] { Charger(); });
}

// Drops any pending row and reads the table again. The flag stays raised until the last cell is
// set, otherwise the first one would make its row pending.
void TFormParamCetTaxeAdd::Charger() {
  FChargement = true;
  FLigne = -1;
  FInsertion = false;
  MillesimModif = 0;
  DBGridTaux->setRowCount(0);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasTaxeAdd, "SELECT CTA_MILLESIME, CTA_TAXE FROM CET_TAXE_ADD ORDER BY CTA_MILLESIME");
  for (q->First(); !q->Eof(); q->Next()) {
    const int l = DBGridTaux->rowCount();
    DBGridTaux->insertRow(l);
    auto* annee = Cellule(QString::number(q->FieldByName("CTA_MILLESIME").AsInteger()));
    annee->setData(Qt::UserRole, q->FieldByName("CTA_MILLESIME").AsInteger());
    DBGridTaux->setItem(l, 0, annee);
    DBGridTaux->setItem(
        l, 1, Cellule(QString::fromStdString(KELFormater::Nombre(Currency::DepuisDouble(q->FieldByName("CTA_TAXE").AsFloat()), ktcMonnetaire))));
  }
  FChargement = false;
}

bool TFormParamCetTaxeAdd::ControlerAnneeTaxeAdd() {
  if (FLigne < 0) return true;
  int32_t annee = 0;
  TryStrToInt(TexteCellule(DBGridTaux, FLigne, 0), annee);
  // The kel:: prefix is needed: inside the class, the bare name finds this method and hides the
  // free function. A year that cannot be read is passed on for it to judge.
  const std::string message = kel::ControlerAnneeTaxeAdd(annee, MillesimModif);
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    DBGridTaux->setCurrentCell(FLigne, 0);
    return false;
  }
  // Accepts a rate as displayed or typed with a point: "1 234.5" becomes "1234,5".
  std::string texte = StringReplace(TexteCellule(DBGridTaux, FLigne, 1), " ", "", rfReplaceAll);
  texte = StringReplace(texte, ".", ",", rfReplaceAll);
  Currency taux;
  if (!texte.empty() && !TryStrToCurr(texte, taux)) {
    KelMessageDlg::Afficher(Format("Le taux \"%s\" n'est pas un nombre !", texte.c_str()), mtWarning, mbOKSeul);
    DBGridTaux->setCurrentCell(FLigne, 1);
    return false;
  }
  // The UPDATE looks for the former year, so the year itself can be edited: 2020 changed to 2021
  // sets 2021 where the row holds 2020.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasTaxeAdd,
      FInsertion ? "INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (:ANNEE, :TAUX)"
                 : "UPDATE CET_TAXE_ADD SET CTA_MILLESIME = :ANNEE, CTA_TAXE = :TAUX WHERE CTA_MILLESIME = :AVANT",
      false);
  q->ParamByName("ANNEE").SetAsInteger(annee);
  // An empty rate is stored as NULL, not 0; the type is given because a null value carries none.
  if (texte.empty()) {
    q->ParamByName("TAUX").SetDataType(ftFloat);
    q->ParamByName("TAUX").SetValue(Variant::Null());
  }
  else
    q->ParamByName("TAUX").SetAsFloat(taux.EnDouble());
  if (!FInsertion) q->ParamByName("AVANT").SetAsInteger(MillesimModif);
  q->ExecSQL();
  FChargement = true;
  // The key must follow the stored year, or the next update or deletion of this row would look for
  // the old one.
  DBGridTaux->item(FLigne, 0)->setData(Qt::UserRole, annee);
  FChargement = false;
  FLigne = -1;
  FInsertion = false;
  MillesimModif = 0;
  return true;
}

// A pending row must first be accepted, otherwise nothing is added. The new row is pending at
// once, even untouched, and exists only in the grid until it passes the check.
void TFormParamCetTaxeAdd::Ajouter() {
  if (!ControlerAnneeTaxeAdd()) return;
  const int32_t annee = AnneeProposeeTaxeAdd();
  FChargement = true;
  const int l = DBGridTaux->rowCount();
  DBGridTaux->insertRow(l);
  DBGridTaux->setItem(l, 0, Cellule(annee == 0 ? QString() : QString::number(annee)));
  DBGridTaux->setItem(l, 1, Cellule(QString()));
  FChargement = false;
  FLigne = l;
  FInsertion = true;
  MillesimModif = 0;
  DBGridTaux->setCurrentCell(l, 0);
}

void TFormParamCetTaxeAdd::Supprimer() {
  const int l = DBGridTaux->currentRow();
  if (l < 0) {
    KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  // A row not yet inserted has no record to delete. For the others the UserRole year is used, so a
  // year typed but not stored does not send the DELETE to another record.
  const bool insertion = FInsertion && FLigne == l;
  if (!insertion) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasTaxeAdd, "DELETE FROM CET_TAXE_ADD WHERE CTA_MILLESIME = :ANNEE", false);
    q->ParamByName("ANNEE").SetAsInteger(DBGridTaux->item(l, 0)->data(Qt::UserRole).toInt());
    q->ExecSQL();
  }
  // Cleared before removeRow, which moves the current cell: the handler would otherwise check a
  // row that is being removed.
  if (FLigne == l) {
    FLigne = -1;
    FInsertion = false;
    MillesimModif = 0;
  }
  FChargement = true;
  DBGridTaux->removeRow(l);
  FChargement = false;
}

// The Close button and Escape both end here, so a refused row keeps the window open whichever way
// it is left.
void TFormParamCetTaxeAdd::done(int Resultat) {
  bool ok = true;
  ExecuterActionFenetre([&] { ok = ControlerAnneeTaxeAdd(); });
  if (!ok) return;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
