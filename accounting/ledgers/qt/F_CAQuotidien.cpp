// The daily turnover's window (see F_CAQuotidien.h).
#include "accounting/ledgers/qt/F_CAQuotidien.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/ledgers/qt/OutilsSelectionEdition.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

// The report belongs to the form's own Edition, so it lives exactly as long as the form that
// previews it.
TFormEditionCAQuotidien::TFormEditionCAQuotidien(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionCAQuotidien");
  setWindowTitle("Edition du CA quotidien");
  FctCode = TEditionCAQuotidien::FctCode;
  DefinirQuickRep(Edition.QuickRep());
}

// The print form is created as a child of this window, so Qt deletes it with the window. It exists
// before the constructor's body runs, which the print button's setup below needs.
TFormCAQuotidien::TFormCAQuotidien(QWidget* Parent) : TFicheBDD(Parent), FormEdition(new TFormEditionCAQuotidien(this)) {
  setObjectName("FormCAQuotidien");
  setWindowTitle("C.A. Quotidien");
  auto* racine = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel("Mois/Année :", this));
  MaskEditMoisAnnee = new QLineEdit(this);
  MaskEditMoisAnnee->setObjectName("MaskEditMoisAnnee");
  // Both month digits are required and the year digits are optional, so the mask alone does not
  // guarantee a full year. An untouched field reads as "/", the text PreparerEdition tests for.
  MaskEditMoisAnnee->setInputMask("99/0000;_");
  haut->addWidget(MaskEditMoisAnnee);
  BitBtnCalculer = new QPushButton("&Calculer", this);
  BitBtnCalculer->setObjectName("BitBtnCalculer");
  haut->addWidget(BitBtnCalculer);
  CheckBoxCumule = new QCheckBox("C&umulé", this);
  CheckBoxCumule->setObjectName("CheckBoxCumule");
  haut->addWidget(CheckBoxCumule);
  racine->addLayout(haut);
  auto* grille = new QGridLayout;
  for (int moitie = 0; moitie < 2; ++moitie) {
    grille->addWidget(new QLabel("Jour", this), 0, moitie * 2);
    grille->addWidget(new QLabel("Montant", this), 0, moitie * 2 + 1);
  }
  for (int j = 0; j < 31; ++j) {
    StaticText[j] = new QLabel(QString::number(j + 1), this);
    StaticText[j]->setObjectName(Format("StaticText%d", j + 1).c_str());
    StaticTextMt[j] = new QLabel(this);
    StaticTextMt[j]->setObjectName(Format("StaticTextMt%d", j + 1).c_str());
    StaticTextMt[j]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Sixteen days in the left half, fifteen in the right: day 16 (j = 15) goes to row 16 on the
    // left, day 17 (j = 16) to row 1 on the right, day 31 to row 15. Row 17 is left for the total.
    const int ligne = j % 16 + 1, colonne = j < 16 ? 0 : 2;
    grille->addWidget(StaticText[j], ligne, colonne);
    grille->addWidget(StaticTextMt[j], ligne, colonne + 1);
  }
  grille->addWidget(new QLabel("Total", this), 17, 2);
  StaticTextMtTotal = new QLabel(this);
  StaticTextMtTotal->setObjectName("StaticTextMtTotal");
  StaticTextMtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grille->addWidget(StaticTextMtTotal, 17, 3);
  racine->addLayout(grille);
  // This sets the three button members, so it has to come before the lines that use them.
  racine->addLayout(ledgers::BoutonsSelectionEdition(*this, "&Aperçu...", false, BitBtnApercu, BitBtnFermer, BoutonImprimer, true));
  BoutonImprimer->QuickReport = &FormEdition->Edition.QuickRep();
  // The preparation runs before a direct print and its result decides whether anything is printed.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = PreparerEdition(true); };
  connect(BitBtnCalculer, &QPushButton::clicked, this, [this] { BitBtnCalculerClick(); });
  // Qt emits this signal only when the text satisfies the mask, so Enter does nothing while a
  // month digit is missing.
  connect(MaskEditMoisAnnee, &QLineEdit::returnPressed, this, [this] { BitBtnCalculerClick(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    ViderMontants();
    close();
  });
  setFixedSize(sizeHint());
  ViderMontants();
}

// The window can be shown again after being closed; the amounts of the previous use are cleared,
// while the month typed stays.
void TFormCAQuotidien::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ViderMontants();
  MaskEditMoisAnnee->setFocus();
}

void TFormCAQuotidien::ViderMontants() {
  // The colour is reset too, as a negative amount of the last calculation has left its label red.
  for (QLabel* l : StaticTextMt) l->setText("___________"), l->setStyleSheet("color: black");
  StaticTextMtTotal->setText("___________"), StaticTextMtTotal->setStyleSheet("color: black");
}

// The amounts are cleared before the month is read, so a refused month never stays beside the
// figures of another one.
bool TFormCAQuotidien::BitBtnCalculerClick() {
  ViderMontants();
  int m, a;
  if (!LireMoisCA(MaskEditMoisAnnee->text().toStdString(), m, a)) {
    KelMessageDlg::Afficher("Veuillez saisir une date correcte (MM/AAAA) !", mtInformation, mbOKSeul);
    MaskEditMoisAnnee->setFocus();
    return false;
  }
  const TCAQuotidien r = CalculerCAQuotidien(m, a, CheckBoxCumule->isChecked());
  auto montant = [](QLabel* l, Currency v) {
    l->setText(QString::fromStdString(KELFormater::Nombre(v, ktcMonnetaire)));
    l->setStyleSheet(v < Currency() ? "color: red" : "color: black");
  };
  for (int j = 0; j < 31; ++j) {
    StaticText[j]->setText(j < r.NbJours ? QString::number(j + 1) : QString());
    // A day beyond the month loses its number and its amount: in a 28-day month, j from 28 to 30.
    // A day of the month without an amount keeps its number and shows a blank, not a zero. The
    // length is tested before the entry is read.
    if (j < r.NbJours && r.Jours[static_cast<size_t>(j)]) montant(StaticTextMt[j], *r.Jours[static_cast<size_t>(j)]);
    else StaticTextMt[j]->clear();
  }
  montant(StaticTextMtTotal, r.Total);
  KelMessageDlg::Afficher("Le calcul du CA Quotidien est terminé !", mtInformation, mbOKSeul);
  return true;
}

// The edition is prepared from the month in the field, not from the figures on screen, so no
// calculation has to come first.
bool TFormCAQuotidien::PreparerEdition(bool Impression) {
  const std::string mois = MaskEditMoisAnnee->text().toStdString();
  if (Trim(mois) == "/") {
    KelMessageDlg::Afficher("Vous devez saisir un mois et une année !", mtInformation, mbOKSeul);
    MaskEditMoisAnnee->setFocus();
    return false;
  }
  // The month must be set before the edition's own PreparerEdition is called.
  FormEdition->Edition.MoisAnnee = mois;
  // Only a direct print supplies its own message for the case without data.
  return Impression ? FormEdition->Edition.PreparerEdition(true, "Aucune donnée à éditer !") : FormEdition->Edition.PreparerEdition(true);
}

bool TFormCAQuotidien::BitBtnApercuClick() {
  if (!PreparerEdition()) return false;
  FormEdition->Previsualiser();
  return true;
}

}  // namespace kel
