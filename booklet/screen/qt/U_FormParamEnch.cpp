// The chain parameters window (see U_FormParamEnch.h).
#include "booklet/screen/qt/U_FormParamEnch.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/screen/U_ParamEnchainements.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {
std::string Lt(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }
TKELDataBase& Base(bool Standard) {
  return Standard ? DataModuleBDDPlaq().DatabaseC_PLAQVR() : DataModuleBDDPlaq().DatabaseC_PLAQPERS();
}
bool Confirmer(const std::string& Texte) { return KelMessageDlg::Afficher(Texte, mtConfirmation, mbYesNo) == mrYes; }
}  // namespace

TFormParamEnch::TFormParamEnch(QWidget* Parent) : TFormParam(Parent) {
  setWindowTitle(QString::fromUtf8("Paramétrage des enchaînements"));
  ListeEnch = new QListWidget(this);
  EditCode = new QLineEdit(this);
  GridLignes = new QTableWidget(0, 3, this);
  GridLignes->setHorizontalHeaderLabels({QString::fromUtf8("Code état"), "Ordre", QString::fromUtf8("Libellé")});
  ListeEtats = new QListWidget(this);
  ComboImport = new QComboBox(this);
  BtnAjouterEnch = new QPushButton("&Ajouter ench...", this);
  BtnSupprEnch = new QPushButton("&Suppr ench...", this);
  BtnAjouterEtat = new QPushButton(QString::fromUtf8("Ajouter &état"), this);
  BtnEffacerLigne = new QPushButton("Effacer &ligne", this);
  BtnImport = new QPushButton("Import ench...", this);
  BtnImport->setToolTip("Importe les états d'un enchainement de la base standard");
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BtnAjouterEnch, BtnSupprEnch, BtnEffacerLigne, BtnAjouterEtat, BtnImport}) boutons->addWidget(b);
  boutons->addWidget(ComboImport);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(EditCode);
  gauche->addWidget(ListeEnch);
  auto* l = new QHBoxLayout(this);
  l->addLayout(gauche);
  l->addWidget(GridLignes);
  l->addLayout(boutons);
  l->addWidget(ListeEtats);
  connect(BtnAjouterEnch, &QPushButton::clicked, this, [this] { AjouterEnch(); });
  connect(BtnSupprEnch, &QPushButton::clicked, this, [this] { SupprimerEnch(); });
  connect(BtnAjouterEtat, &QPushButton::clicked, this, [this] { AjouterEtat(); });
  connect(BtnEffacerLigne, &QPushButton::clicked, this, [this] { EffacerLigne(); });
  connect(BtnImport, &QPushButton::clicked, this, [this] { ImporterEnch(); });
  connect(ListeEtats, &QListWidget::itemDoubleClicked, this, [this] { AjouterEtat(); });
  ListeEtats->installEventFilter(this);
  connect(ListeEnch, &QListWidget::currentRowChanged, this, [this] { RechargerLignes(); });
}

bool TFormParamEnch::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == ListeEtats && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    AjouterEtat();
    return true;
  }
  return TFormParam::eventFilter(Objet, Evenement);
}

void TFormParamEnch::SetVeltaRomis(bool Valeur) {
  FVeltaRomis = Valeur;
  for (QWidget* w : std::initializer_list<QWidget*>{BtnAjouterEnch, BtnSupprEnch, BtnAjouterEtat, BtnEffacerLigne, EditCode})
    w->setEnabled(!Valeur);
  BtnImport->setVisible(!Valeur);
  ComboImport->setVisible(!Valeur);
  Recharger(EnchainementCourant());
}

std::string TFormParamEnch::EnchainementCourant() const {
  return ListeEnch->currentItem() ? ListeEnch->currentItem()->data(Qt::UserRole).toString().toStdString() : std::string();
}

void TFormParamEnch::Recharger(const std::string& Courant) {
  ListeEnch->blockSignals(true);
  ListeEnch->clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base(FVeltaRomis), "SELECT ENC_CODE, ENC_LIB FROM ENCHAINEMENT ORDER BY ENC_CODE");
    for (; !q->Eof(); q->Next()) {
      const std::string lib = q->FieldByName("ENC_LIB").AsString();
      // The delivered base's chains labelled "x..." are withdrawn ones.
      if (FVeltaRomis && !lib.empty() && lib[0] == 'x') continue;
      auto* it = new QListWidgetItem(QString::fromStdString(q->FieldByName("ENC_CODE").AsString() + " - " + lib), ListeEnch);
      it->setData(Qt::UserRole, QString::fromStdString(q->FieldByName("ENC_CODE").AsString()));
      if (q->FieldByName("ENC_CODE").AsString() == Courant) ListeEnch->setCurrentItem(it);
    }
  }
  if (!ListeEnch->currentItem() && ListeEnch->count() > 0) ListeEnch->setCurrentRow(0);
  ListeEnch->blockSignals(false);
  ListeEtats->clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base(true), "SELECT ETA_CODE, ETA_LIB FROM ETAT ORDER BY ETA_LIB");
    for (; !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("ETA_CODE").AsString(), lib = q->FieldByName("ETA_LIB").AsString();
      if ((!lib.empty() && lib[0] == 'x') || code.find("#INTERCAL_") != std::string::npos) continue;
      auto* it = new QListWidgetItem(QString::fromStdString(code + " - " + lib), ListeEtats);
      it->setData(Qt::UserRole, QString::fromStdString(code));
    }
  }
  if (ListeEtats->count() > 0) ListeEtats->setCurrentRow(0);
  ComboImport->clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base(true), "SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE");
    for (; !q->Eof(); q->Next()) ComboImport->addItem(QString::fromStdString(q->FieldByName("ENC_CODE").AsString()));
  }
  RechargerLignes();
}

void TFormParamEnch::RechargerLignes() {
  GridLignes->setRowCount(0);
  const std::string enc = EnchainementCourant();
  if (enc.empty()) return;
  TMemTable perso, standard;
  DataModuleBDDPlaq().ChargerTablesEtats(perso, standard);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base(FVeltaRomis), "SELECT EE_CODE, ETA_CODE, EE_ORDRE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = " + Lt(enc) + " ORDER BY EE_ORDRE");
  for (; !q->Eof(); q->Next()) {
    const int r = GridLignes->rowCount();
    GridLignes->insertRow(r);
    const std::string code = q->FieldByName("ETA_CODE").AsString();
    auto* c = new QTableWidgetItem(QString::fromStdString(code));
    c->setData(Qt::UserRole, q->FieldByName("EE_CODE").AsInteger());
    GridLignes->setItem(r, 0, c);
    GridLignes->setItem(r, 1, new QTableWidgetItem(QString::number(q->FieldByName("EE_ORDRE").AsInteger())));
    GridLignes->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(LibelleLigneEnchainement(code, !FVeltaRomis, perso, standard))));
  }
  if (GridLignes->rowCount() > 0) GridLignes->setCurrentCell(0, 0);
}

bool TFormParamEnch::PositionnerEnchPerso(const std::string& CodeEnc) {
  SetVeltaRomis(false);
  for (int i = 0; i < ListeEnch->count(); ++i)
    if (ListeEnch->item(i)->data(Qt::UserRole).toString().toStdString() == CodeEnc) {
      ListeEnch->setCurrentRow(i);
      return true;
    }
  KelMessageDlg::Afficher("Enchaînement non trouvé !", mtError, mbOKSeul);
  return false;
}

void TFormParamEnch::AjouterEnch() {
  if (FVeltaRomis) return;
  const std::string code = EditCode->text().trimmed().toUpper().toStdString();
  if (code.empty()) return;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Base(false), "SELECT COUNT(*) AS NB FROM ENCHAINEMENT WHERE ENC_CODE = " + Lt(code));
  if (q->FieldByName("NB").AsInteger() > 0) {
    KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
    return;
  }
  if (EnchainementStandardExiste(code) &&
      !Confirmer("ATTENTION : le code \"" + code + "\" est déjà existant dans la base standard !\rSouhaitez-vous continuer ?"))
    return;
  KELBdd::ExecuterSQL(Base(false), "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES (" + Lt(code) + ", " + Lt(code) + ")");
  EditCode->clear();
  Recharger(code);
}

void TFormParamEnch::SupprimerEnch() {
  const std::string enc = EnchainementCourant();
  if (FVeltaRomis || enc.empty()) return;
  if (!Confirmer("ATTENTION : Vous allez supprimer l'enchaînement \"" + enc + "\"\rSouhaitez-vous continuer ?")) return;
  SupprimerEnchainementPerso(enc);
  Recharger(std::string());
  if (ListeEnch->count() == 0) reject();
}

void TFormParamEnch::AjouterEtat() {
  const std::string enc = EnchainementCourant();
  if (FVeltaRomis || enc.empty() || !ListeEtats->currentItem()) return;
  AjouterEtatEnchainement(enc, ListeEtats->currentItem()->data(Qt::UserRole).toString().toStdString());
  RechargerLignes();
}

void TFormParamEnch::EffacerLigne() {
  if (FVeltaRomis || GridLignes->currentRow() < 0) return;
  if (!Confirmer("Êtes-vous sûr de vouloir effacer l'enregistrement ?")) return;
  EffacerLigneEnchainement(GridLignes->item(GridLignes->currentRow(), 0)->data(Qt::UserRole).toInt());
  RechargerLignes();
}

void TFormParamEnch::ImporterEnch() {
  const std::string enc = EnchainementCourant();
  if (FVeltaRomis || enc.empty() || ComboImport->currentIndex() < 0) return;
  ImporterEtatsEnchainement(true, ComboImport->currentText().toStdString(), enc);
  RechargerLignes();
}

}  // namespace kel
