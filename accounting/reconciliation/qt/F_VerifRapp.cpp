// The check of a statement before printing (see F_VerifRapp.h).
#include "accounting/reconciliation/qt/F_VerifRapp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// Builds a four-row grid whose captions are fixed here and whose amounts stay blank until a check
// fails. AfficherFeuille works from the public input fields, so the caller sets the code, date and
// balance first. Only on disagreement does it have FormShow fill the amounts and run the window
// modally.
TFormVerifRapp::TFormVerifRapp(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVerifRapp");
  setWindowTitle(QStringLiteral("Vérification du relevé"));
  auto* l = new QVBoxLayout(this);
  StringGridVerifRapp = new QTableWidget(4, 2, this);
  StringGridVerifRapp->setObjectName("StringGridVerifRapp");
  StringGridVerifRapp->horizontalHeader()->hide();
  StringGridVerifRapp->verticalHeader()->hide();
  StringGridVerifRapp->setEnabled(false);
  const char* libelles[] = {"Solde du compte :", "Solde des non-Rappr. :", "Solde du relevé :", "Ecart"};
  for (int i = 0; i < 4; ++i) {
    StringGridVerifRapp->setItem(i, 0, new QTableWidgetItem(QString::fromUtf8(libelles[i])));
    auto* montant = new QTableWidgetItem();
    montant->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StringGridVerifRapp->setItem(i, 1, montant);
  }
  l->addWidget(StringGridVerifRapp);
  auto* boutons = new QHBoxLayout();
  BitBtnContinuer = new QPushButton(QStringLiteral("Continuer"), this);
  BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
  boutons->addStretch();
  boutons->addWidget(BitBtnContinuer);
  boutons->addWidget(BitBtnFermer);
  l->addLayout(boutons);
  // The buttons only set the dialog result, which AfficherFeuille turns into its return value.
  connect(BitBtnContinuer, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormVerifRapp::FormShow() {
  // Same order as the constructor's captions: row index alone ties a figure to its caption, so row
  // 2 is the statement balance and row 3 the gap.
  const Currency valeurs[] = {FVerif.SoldeCompt, FVerif.SoldeNonRapp, FSoldeReleve, FVerif.Ecart()};
  for (int i = 0; i < 4; ++i)
    StringGridVerifRapp->item(i, 1)->setText(QString::fromStdString(KELFormater::Nombre(valeurs[i], ktcMonnetaire)));
}

bool TFormVerifRapp::AfficherFeuille() {
  FVerif = VerifierReleveRapp(ApprocheRapprochement(), FJnlCptCode, StrToDate(FDateReleve), FSoldeReleve);
  // Copied before the early return, so the caller gets the book balance even when no window
  // appears.
  FSoldeCpt = FVerif.SoldeCompt;
  if (FVerif.Accord()) return true;
  FormShow();
  return ExecuterModal(*this) == QDialog::Accepted;
}

}  // namespace kel
