/*
 * Lets the user choose up to five periods and turns the typed dates into FTabPeriode. Ticked
 * periods always form an unbroken run from the first: Cocher() hides and unticks what follows an
 * unticked one, and RazPeriodes() brings all five back. FTabPeriode is filled only through
 * ControlerPeriodes(), which runs on OK and on reset, so it holds its initial values until one of
 * them has happened.
 */
#include "yearend/loans/qt/F_AsEmpruntSelectionPeriode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ElementsDialogue.h"

namespace kel {

TFormAsEmpruntSelectionPeriode::TFormAsEmpruntSelectionPeriode(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAsEmpruntSelectionPeriode");
  setWindowTitle(QString::fromUtf8("Etat prévisionnel des emprunts"));
  auto* groupe = new QGroupBox(QString::fromUtf8("Choix des périodes"), this);
  auto* grille = new QGridLayout(groupe);
  grille->addWidget(new QLabel(QString::fromUtf8("Début de période"), groupe), 0, 1);
  grille->addWidget(new QLabel(QString::fromUtf8("Fin de période"), groupe), 0, 2);
  for (int n = 0; n < 5; ++n) {
    // Arrays count from 0, while labels and object names count from 1: CheckBoxPeriode[1] is
    // "CheckBoxPeriode2".
    const std::string suffixe = std::to_string(n + 1);
    CheckBoxPeriode[n] = new QCheckBox(QString::fromStdString("Période " + suffixe), groupe);
    CheckBoxPeriode[n]->setObjectName(QString::fromStdString("CheckBoxPeriode" + suffixe));
    CheckBoxPeriode[n]->setChecked(true);
    const auto date = [groupe](const std::string& Nom) {
      auto* e = new QLineEdit(groupe);
      e->setObjectName(QString::fromStdString(Nom));
      // The mask restricts input to digits in date positions but does not check the calendar:
      // 99/99/9999 fits it. ControlerPeriodes() is therefore still needed.
      e->setInputMask("99/99/0000; ");
      return e;
    };
    MaskEditDebutPeriode[n] = date("MaskEditDebutPeriode" + suffixe);
    MaskEditFinPeriode[n] = date("MaskEditFinPeriode" + suffixe);
    grille->addWidget(CheckBoxPeriode[n], n + 1, 0);
    grille->addWidget(MaskEditDebutPeriode[n], n + 1, 1);
    grille->addWidget(MaskEditFinPeriode[n], n + 1, 2);
    // clicked is emitted for the user's clicks and not for setChecked(), so code that changes a
    // box must update the visibility itself. The first box is left out because it is disabled just
    // below.
    if (n > 0) connect(CheckBoxPeriode[n], &QCheckBox::clicked, this, [this, n] { Cocher(n); });
  }
  CheckBoxPeriode[0]->setEnabled(false);
  BitBtnRazPeriodes = new QPushButton(QString::fromUtf8("RAZ Périodes"), this);
  BitBtnRazPeriodes->setObjectName("BitBtnRazPeriodes");
  BitBtnRazPeriodes->setToolTip(QString::fromUtf8("Réinitialise les périodes de N à N+4"));
  QHBoxLayout* boutons = LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler", "BitBtnOK", "BitBtnAnnuler");
  boutons->insertWidget(0, BitBtnRazPeriodes);
  auto* page = new QVBoxLayout(this);
  page->addWidget(groupe);
  page->addLayout(boutons);
  connect(BitBtnRazPeriodes, &QPushButton::clicked, this, [this] { RazPeriodes(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    if (ControlerPeriodes()) accept();
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
  InitialiserPeriodes();
}

int TFormAsEmpruntSelectionPeriode::ShowModal() { return ExecuterModal(*this); }

void TFormAsEmpruntSelectionPeriode::InitialiserPeriodes() {
  const TTabPeriodeEtatPrevisionnel p = InitialiserPeriodesPrevisionnel();
  for (int n = 0; n < 5; ++n) {
    MaskEditDebutPeriode[n]->setText(QString::fromStdString(DateToStr(p[n].Deb)));
    MaskEditFinPeriode[n]->setText(QString::fromStdString(DateToStr(p[n].Fin)));
  }
}

// Applies one box's state to its row and to the box after it. Unticking period 2 (index 1) hides
// its dates and box 3, unticks box 3 and recurses, down to period 5. Ticking period 2 again shows
// box 3 still unticked, so periods come back one at a time.
void TFormAsEmpruntSelectionPeriode::Cocher(int Periode) {
  const bool coche = CheckBoxPeriode[Periode]->isChecked();
  MaskEditDebutPeriode[Periode]->setVisible(coche);
  MaskEditFinPeriode[Periode]->setVisible(coche);
  // The last period has no successor; going on would index past the five-element arrays.
  if (Periode == 4) return;
  CheckBoxPeriode[Periode + 1]->setVisible(coche);
  if (!coche && CheckBoxPeriode[Periode + 1]->isChecked()) {
    CheckBoxPeriode[Periode + 1]->setChecked(false);
    Cocher(Periode + 1);
  }
}

void TFormAsEmpruntSelectionPeriode::RazPeriodes() {
  // Starts at 1 because the first period cannot be unticked or hidden.
  for (int n = 1; n < 5; ++n) {
    CheckBoxPeriode[n]->setChecked(true);
    CheckBoxPeriode[n]->setVisible(true);
    MaskEditDebutPeriode[n]->setVisible(true);
    MaskEditFinPeriode[n]->setVisible(true);
  }
  InitialiserPeriodes();
  // Run here so that TabPeriode() matches the reset dates without waiting for OK.
  ControlerPeriodes();
}

bool TFormAsEmpruntSelectionPeriode::ControlerPeriodes() {
  TSaisiePeriodes s;
  for (int n = 0; n < 5; ++n) {
    // Hidden rows still hand over their text; the Cochee flag is what marks them as not chosen.
    s.Cochee[n] = n == 0 || CheckBoxPeriode[n]->isChecked();
    s.Debut[n] = MaskEditDebutPeriode[n]->text().toStdString();
    s.Fin[n] = MaskEditFinPeriode[n]->text().toStdString();
  }
  int periode = 0;
  bool debut = false;
  // On an invalid date, periode and debut tell which edit is at fault, and that edit gets the
  // focus: periode 2 with debut false is the end date of period 3.
  if (PeriodeInvalide(s, periode, debut, FTabPeriode)) {
    KelMessageDlg::Afficher("La date n'est pas valide !", mtWarning, mbOKSeul);
    (debut ? MaskEditDebutPeriode : MaskEditFinPeriode)[periode]->setFocus();
    return false;
  }
  return true;
}

}  // namespace kel
