// The employee selection and add windows (see F_SelectSalORI.h).
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/ProvisionsCP.h"

namespace kel {

namespace {

// Lets the user tick employees of the paid-leave table and hands their codes, with the two global
// rates, to the assistant that asked. Preparer fills the grid and remembers the target and the
// rates, and Valider uses them, so Preparer must have succeeded first. The grid holds no code: row
// l of the grid and SLCodeSal[l] are the same employee. A separate small dialog asks for the name
// of an employee to add.
QString Montant(Currency C) { return QString::fromStdString(KELFormater::Nombre(C, ktcMonnetaire)); }

}  // namespace

TFormSelectSalORI::TFormSelectSalORI(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormSelectSalORI");
  setWindowTitle(QStringLiteral("Sélection des salariés"));
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("GrilleSalaries");
  Grille->setHorizontalHeaderLabels({"", "Nom", "Prénom", "Salaire"});
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  // This stops text editing only; the tick boxes still respond, since they depend on the item
  // flags set in Preparer.
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->horizontalHeader()->setStretchLastSection(true);
  colonne->addWidget(Grille);
  auto* taux = new QFormLayout();
  TauxCS = new QLabel(this);
  TauxCF = new QLabel(this);
  for (QLabel* l : {TauxCS, TauxCF}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  taux->addRow(QStringLiteral("Taux de charges sociales"), TauxCS);
  taux->addRow(QStringLiteral("Taux de charges fiscales"), TauxCF);
  colonne->addLayout(taux);
  auto* boutons = new QHBoxLayout();
  BtnSelection = new QPushButton(QStringLiteral("Sélectionner tout"), this);
  BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  boutons->addWidget(BtnSelection);
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnSelection, &QPushButton::clicked, this, &TFormSelectSalORI::SelectionnerTout);
  connect(BtnOk, &QPushButton::clicked, this, &TFormSelectSalORI::Valider);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // A fixed border: the grid does not grow with the window.
  setFixedSize(480, 360);
}

// Returns before touching the grid, the codes or the target when there is no employee. Otherwise
// it rebuilds everything from zero rows, so it can be called again on the same window.
bool TFormSelectSalORI::Preparer(TAjoutSalarie OrigineAjout) {
  BtnSelection->setText(QStringLiteral("Sélectionner tout"));
  const std::vector<TSalarieCP> salaries = SalariesProvisionsCP();
  if (salaries.empty()) {
    KelMessageDlg::Afficher(MessageSansSalariesCP, mtInformation, mbOKSeul);
    return false;
  }
  ModeAjoutSal = OrigineAjout;
  Grille->setRowCount(0);
  SLCodeSal.clear();
  for (const TSalarieCP& s : salaries) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    auto* coche = new QTableWidgetItem();
    coche->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The state has to be set even though it is unchecked: an item without one is drawn with no
    // tick box.
    coche->setCheckState(Qt::Unchecked);
    Grille->setItem(l, 0, coche);
    Grille->setItem(l, 1, new QTableWidgetItem(QString::fromStdString(s.Nom)));
    Grille->setItem(l, 2, new QTableWidgetItem(QString::fromStdString(s.Prenom)));
    auto* salaire = new QTableWidgetItem(Montant(s.Salaire));
    salaire->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(l, 3, salaire);
    // Pushed once per inserted row, in the same order, which keeps the index equal to the row
    // number.
    SLCodeSal.push_back(s.Code);
  }
  FTauxCS = Currency::DepuisDouble(TauxGlobalCP(true));
  FTauxCF = Currency::DepuisDouble(TauxGlobalCP(false));
  TauxCS->setText(Montant(FTauxCS));
  TauxCF->setText(Montant(FTauxCF));
  return true;
}

// True means that the window was shown, not that employees were added: closing it with BtnFermer
// gives true as well.
bool TFormSelectSalORI::AfficherFeuille(TAjoutSalarie OrigineAjout) {
  if (!Preparer(OrigineAjout)) return false;
  ExecuterModal(*this);
  return true;
}

void TFormSelectSalORI::SelectionnerTout() {
  // The button's caption is the only record of what the next click does, so the literal must match
  // the one Preparer sets. Ticks made by hand do not change it: with two rows of three ticked by
  // hand, the first click ticks all three and the second clears them.
  const bool tout = BtnSelection->text() == QStringLiteral("Sélectionner tout");
  for (int l = 0; l < Grille->rowCount(); ++l) Grille->item(l, 0)->setCheckState(tout ? Qt::Checked : Qt::Unchecked);
  BtnSelection->setText(tout ? QStringLiteral("Désélectionner tout") : QStringLiteral("Sélectionner tout"));
}

void TFormSelectSalORI::Valider() {
  std::vector<std::string> codes;
  for (int l = 0; l < Grille->rowCount(); ++l)
    if (Grille->item(l, 0)->checkState() == Qt::Checked) codes.push_back(SLCodeSal[static_cast<size_t>(l)]);
  // Called even when nothing is ticked, with an empty list. The rates come from the members
  // because the labels hold rounded text.
  AjouterSalariesSelectionnes(ModeAjoutSal, codes, FTauxCS, FTauxCF);
  done(QDialog::Accepted);
}

TFormAjoutCodeSalarie::TFormAjoutCodeSalarie(const std::string& Libelle, int Longueur, QWidget* Parent) : TFormAjoutEnreg(Parent) {
  setObjectName("FormAjoutCodeSalarie");
  LabelClePrimaire->setText(QString::fromStdString(Libelle));
  MaskEditClePrimaire->setMaxLength(Longueur);
  // A fixed border, 262 pixels wide (the width without the chooser button).
  setFixedSize(262, sizeHint().height());
  // A name: every character kept, letters in upper case, accented ones included ("é" gives "É").
  SurTouche = [](char32_t&) {};
  Casse = ecUpperCase;
}

// The dialog lives on the stack until the return, so the name can still be read after it closes.
// OK needs a non-blank text, so an empty result can be taken as a cancel.
std::string AjouterSalarie(QWidget* Parent, const std::string& Libelle, int Longueur) {
  TFormAjoutCodeSalarie f(Libelle, Longueur, Parent);
  if (ExecuterModal(f) != QDialog::Accepted) return {};
  return f.CodeSaisi();
}

}  // namespace kel
