// The manual plan window (see F_GestionImmoManuelle.h).
#include "assets/maintenance/qt/F_GestionImmoManuelle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

namespace {

enum { ColAnnee, ColUnites, ColDotation };

std::string Deux(Currency C) { return FloatToStrFixe(C.EnDouble(), 2); }

Currency LireCellule(const QTableWidgetItem* Item) {
  Currency c;
  std::string t;
  for (char ch : Item ? Item->text().toStdString() : std::string())
    if (ch != ' ') t += ch;
  return TryStrToCurr(t, c) ? c : Currency();
}

// A "." typed in an amount becomes ",".
class TFiltrePoint : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(Event)->text() != ".") return false;
    static_cast<QLineEdit*>(Objet)->insert(",");
    return true;
  }
};

class TDeleguePlan : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* editeur = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* ligne = qobject_cast<QLineEdit*>(editeur)) ligne->installEventFilter(new TFiltrePoint(ligne));
    return editeur;
  }
};

}  // namespace

TFormGestionImmoManuelle::TFormGestionImmoManuelle(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionImmoManuelle");
  Grille = new QTableWidget(0, 3, this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels({QString::fromUtf8("Année"), "UO annuelle", "Dotation"});
  Grille->verticalHeader()->hide();
  Grille->setItemDelegate(new TDeleguePlan(Grille));
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  MenuAnteriorite = new QAction(QString::fromUtf8("Saisie de l'antériorité"), Grille);
  MenuAnteriorite->setCheckable(true);
  Grille->addAction(MenuAnteriorite);
  connect(MenuAnteriorite, &QAction::toggled, this, [this] { Executer([this] { ChargerPlan(); }); });
  connect(Grille, &QTableWidget::cellChanged, this, [this](int Ligne, int Colonne) {
    if (!FChargement) Executer([this, Ligne, Colonne] { EnregistrerCellule(Ligne, Colonne); });
  });
  CheckBoxToutesAnnees = new QCheckBox(this);
  connect(CheckBoxToutesAnnees, &QCheckBox::toggled, this, [this] { Executer([this] { ChargerPlan(); }); });
  CheckBoxDupliquer = new QCheckBox(QString::fromUtf8("Dupliquer unité d'oeuvre sur années suivantes"), this);
  LabelTotalDotations = new QLabel(this);
  LabelTotalUnites = new QLabel(this);
  LabelResteDotations = new QLabel(this);
  LabelResteDotations->setObjectName("LabelResteDotations");
  LabelResteUnites = new QLabel(this);
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer der.");
  BitBtnSupprimer->setToolTip(QString::fromUtf8("Supprime la dernière dotation"));
  BitBtnCalculer = Bouton(this, "BitBtnCalculer", "&Calculer");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer (+)");
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] {
    Executer([this] {
      bool ok = false;
      const QString annee = QInputDialog::getText(this, QString::fromUtf8("Année"), QString::fromUtf8("Saisir une année :"),
                                                  QLineEdit::Normal, QString::number(AnneeProposee(FImmo.ImNum, FFisEco)), &ok);
      if (ok) AjouterAnnee(annee.toStdString());
    });
  });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (!SupprimerDerniereAnnee(FImmo.ImNum, FFisEco, CheckBoxToutesAnnees->isChecked(), FAnneeEnCours)) return;
      ChargerPlan();
      if (Grille->rowCount() == 0) CheckBoxToutesAnnees->setChecked(true);
    });
  });
  connect(BitBtnCalculer, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (CalculerPlan(FImmo.ImNum, FFisEco, QuestionMessage)) ChargerPlan();
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    Fermer = true;
    Executer([&] { Fermer = ConfirmerFermeture(); });
  };
  auto* totaux = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(new QLabel("Total", this)), static_cast<QWidget*>(LabelTotalUnites),
                     static_cast<QWidget*>(LabelTotalDotations),
                     static_cast<QWidget*>(new QLabel(QString::fromUtf8("Reste à ventiler"), this)),
                     static_cast<QWidget*>(LabelResteUnites), static_cast<QWidget*>(LabelResteDotations)})
    totaux->addWidget(w);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnSupprimer, BitBtnCalculer}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(CheckBoxToutesAnnees);
  principal->addWidget(CheckBoxDupliquer);
  principal->addWidget(Grille, 1);
  principal->addLayout(totaux);
  principal->addLayout(boutons);
  resize(520, 420);
  ApresCreation();
}

void TFormGestionImmoManuelle::Preparer(const std::string& ImNum, TFisEco SaisieFisEco) {
  FFisEco = SaisieFisEco;
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  FAnneeEnCours = a;
  FModifPlanAmort = false;
  FImmo = LireImmoPlan(ImNum, SaisieFisEco);
  setWindowTitle(QString::fromUtf8(SaisieFisEco == feFis ? "Plan d'amortissement fiscal" : "Plan d'amortissement économique"));
  const bool unites = FImmo.Mode == tuoUnite;
  Grille->setColumnHidden(ColUnites, !unites);
  CheckBoxDupliquer->setVisible(unites);
  LabelTotalUnites->setVisible(unites);
  LabelResteUnites->setVisible(unites);
  CheckBoxDupliquer->setChecked(FImmo.Duplication);
  CheckBoxToutesAnnees->setText(QString::fromUtf8(FImmo.Mode == tuoAutres ? "Afficher toutes les dotations"
                                                                          : "Afficher toutes les annuités"));
  {
    const QSignalBlocker b1(CheckBoxToutesAnnees), b2(MenuAnteriorite);
    CheckBoxToutesAnnees->setChecked(false);
    MenuAnteriorite->setChecked(false);
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT IM_NUM FROM ") + (SaisieFisEco == feFis ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES") +
                       " WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  if (q->Eof()) CalculerPlan(ImNum, SaisieFisEco, QuestionMessage);
  ChargerPlan();
}

void TFormGestionImmoManuelle::AfficherFeuille(const std::string& ImNum, TFisEco SaisieFisEco) {
  Preparer(ImNum, SaisieFisEco);
  ExecuterModal(*this);
}

void TFormGestionImmoManuelle::ChargerPlan() {
  const int anneeCourante = Grille->currentRow() >= 0 && Grille->item(Grille->currentRow(), ColAnnee)
                                ? Grille->item(Grille->currentRow(), ColAnnee)->text().toInt()
                                : 0;
  FChargement = true;
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT IMM_AN, IMM_MT_UO, IMM_DOT FROM ") +
                       (FFisEco == feFis ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES") +
                       " WHERE IM_NUM = :NUM AND IMM_AN >= :AN ORDER BY IMM_AN", false);
  q->ParamByName("NUM").SetAsString(FImmo.ImNum);
  q->ParamByName("AN").SetAsInteger(CheckBoxToutesAnnees->isChecked() ? -1 : FAnneeEnCours);
  q->Open();
  int choisie = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    const int32_t annee = q->FieldByName("IMM_AN").AsInteger();
    Grille->insertRow(l);
    auto* itemAnnee = new QTableWidgetItem(QString::number(annee));
    itemAnnee->setFlags(itemAnnee->flags() & ~Qt::ItemIsEditable);
    Grille->setItem(l, ColAnnee, itemAnnee);
    const bool modifiable = LignePlanModifiable(annee, FAnneeEnCours, MenuAnteriorite->isChecked());
    for (const auto& [c, v] : {std::pair{ColUnites, q->FieldByName("IMM_MT_UO").AsCurrency()},
                               std::pair{ColDotation, q->FieldByName("IMM_DOT").AsCurrency()}}) {
      auto* item = new QTableWidgetItem(QString::fromStdString(Deux(v)));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (!modifiable) {
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setBackground(Qt::lightGray);
      }
      Grille->setItem(l, c, item);
    }
    if (annee == anneeCourante) choisie = l;
  }
  FChargement = false;
  if (Grille->rowCount() > 0) Grille->setCurrentCell(choisie, ColDotation);
  FTotaux = CalculerTotauxPlan(FImmo, FFisEco, FAnneeEnCours);
  LabelTotalDotations->setText(QString::fromStdString(Deux(FTotaux.Dotations)));
  LabelTotalUnites->setText(QString::fromStdString(Deux(FTotaux.Unites)));
  LabelResteDotations->setText(QString::fromStdString(Deux(FTotaux.ResteBase)));
  LabelResteUnites->setText(QString::fromStdString(Deux(FTotaux.ResteUnites)));
}

void TFormGestionImmoManuelle::EnregistrerCellule(int Ligne, int Colonne) {
  const int32_t annee = Grille->item(Ligne, ColAnnee)->text().toInt();
  if (annee > FAnneeEnCours) FModifPlanAmort = true;
  EnregistrerLignePlan(FImmo, FFisEco, annee, LireCellule(Grille->item(Ligne, ColUnites)),
                       LireCellule(Grille->item(Ligne, ColDotation)), Colonne == ColDotation);
  ChargerPlan();
}

void TFormGestionImmoManuelle::AjouterAnnee(const std::string& Texte) {
  if (AjouterAnneePlan(Texte, FImmo.ImNum, FFisEco)) ChargerPlan();
}

bool TFormGestionImmoManuelle::ConfirmerFermeture() {
  if (!FermeturePlanPossible(FTotaux, QuestionMessage)) return false;
  if (FImmo.Mode != tuoUnite) return true;
  const std::string c = FFisEco == feFis ? "FIS" : "ECO";
  for (int l = 0; l < Grille->rowCount(); ++l) {
    if (Grille->item(l, ColAnnee)->text().toInt() != FAnneeEnCours) continue;
    const Currency unites = LireCellule(Grille->item(l, ColUnites));
    if (unites != FImmo.AnnuelUO) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_IMMO", Format("UPDATE IMMOBILISATIONS SET IM_ANNUEL_UO_%s = :UO WHERE IM_NUM = :NUM", c), false);
      q->ParamByName("UO").SetAsCurrency(unites);
      q->ParamByName("NUM").SetAsString(FImmo.ImNum);
      q->ExecSQL();
    }
  }
  if (FModifPlanAmort && CheckBoxDupliquer->isChecked() &&
      QuestionMessage("Vous avez modifié le plan d'amortissement souhaitez-vous retirer la notion de duplication ?"))
    CheckBoxDupliquer->setChecked(false);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", Format("UPDATE IMMOBILISATIONS SET IM_UO_AUTO_%s = :AUTO WHERE IM_NUM = :NUM", c), false);
  q->ParamByName("AUTO").SetAsBoolean(CheckBoxDupliquer->isChecked());
  q->ParamByName("NUM").SetAsString(FImmo.ImNum);
  q->ExecSQL();
  return true;
}

void TFormGestionImmoManuelle::keyPressEvent(QKeyEvent* Event) {
  if (Event->text() == "+") {
    close();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

}  // namespace kel
