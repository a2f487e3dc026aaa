/*
 * Lets the user pick a text file, shows an analysis of it and imports it with a choice of data to
 * delete. Any change of the path runs EditFichierChange, which fills the label and decides whether
 * OK is enabled. OK turns the ticks into options for ImporterImmoASCIIOperateur, and the window
 * closes itself only when the result is Importe. ShowModal must run FormShow before the event
 * loop, because that sets AccesRevision, which governs both the visible boxes and the options
 * sent. Closing passes through done, which remembers the path.
 */
#include "integration/qt/F_ImportImmoASCII.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/U_KELDAL.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "integration/U_ImportImmoASCIIFenetre.h"

namespace kel {

namespace {

QString QImmo(const std::string& Texte) { return QString::fromStdString(Texte); }

}  // namespace

TFormImportImmoASCII::TFormImportImmoASCII(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormImportImmoASCII");
  setWindowTitle("Import format ASCII");
  auto* disposition = new QVBoxLayout(this);
  auto* ligneFichier = new QHBoxLayout;
  EditFichier = new QLineEdit(this);
  BitBtnChoix = new QPushButton("...", this);
  ligneFichier->addWidget(EditFichier, 1);
  ligneFichier->addWidget(BitBtnChoix);
  disposition->addLayout(ligneFichier);
  LabelAnalyse = new QLabel(this);
  LabelAnalyse->setWordWrap(true);
  disposition->addWidget(LabelAnalyse);
  CheckBoxSupprimerImmo = new QCheckBox("Supprimer les informations d'immobilisation", this);
  CheckBoxSupprimerEmprunt = new QCheckBox("Supprimer les informations d'emprunt", this);
  CheckBoxSupprimerCreditBail = new QCheckBox("Supprimer les informations de crédit-bail", this);
  CheckBoxSupprimerLocFi = new QCheckBox("Supprimer les informations de location financière", this);
  CheckBoxSupprimerFichier = new QCheckBox("Suppression du fichier après l'import", this);
  for (QCheckBox* c : {CheckBoxSupprimerImmo, CheckBoxSupprimerEmprunt, CheckBoxSupprimerCreditBail,
                       CheckBoxSupprimerLocFi, CheckBoxSupprimerFichier})
    disposition->addWidget(c);
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setDefault(true);
  // Stays disabled until an analysis allows the import; EditFichierChange is the only place that
  // enables it.
  BitBtnOK->setEnabled(false);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnOK);
  disposition->addLayout(bas);
  // textChanged also fires when code sets the text, so the proposed path and the one picked in the
  // file dialog are analysed like typed input.
  connect(EditFichier, &QLineEdit::textChanged, this, [this] { EditFichierChange(); });
  connect(BitBtnChoix, &QPushButton::clicked, this, [this] { BitBtnChoixClick(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  ApresCreation();
}

void TFormImportImmoASCII::FormShow() {
  // Read again at each showing. Without this connection the loan, leasing and financial rental
  // boxes are hidden.
  AccesRevision = DataModuleBDDGuideRev().DatabaseD_REVISION().Connected();
  for (QCheckBox* c : {CheckBoxSupprimerEmprunt, CheckBoxSupprimerCreditBail, CheckBoxSupprimerLocFi})
    c->setVisible(AccesRevision);
  const QString propose = QImmo(FichierProposeImmoASCII());
  // Qt emits no textChanged when the text stays the same, for example when both are empty or the
  // window is shown again on the same path, so the analysis is then started by hand.
  if (EditFichier->text() == propose) EditFichierChange();
  else EditFichier->setText(propose);  // analysed by the change
}

int TFormImportImmoASCII::ShowModal() {
  FormShow();
  return exec() == QDialog::Accepted ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
}

// Accepting and rejecting both end here, so the path is remembered after a cancel too.
void TFormImportImmoASCII::done(int Resultat) {
  try {
    MemoriserFichierImmoASCII(EditFichier->text().toStdString());
  } catch (const std::exception& e) {
    // The window closes all the same: only the remembered file is lost.
    AfficherMessage(e.what(), mtError, mbOKSeul);
  }
  TFicheBDD::done(Resultat);
}

void TFormImportImmoASCII::EditFichierChange() {
  const TAnalyseImmoASCII analyse =
      AnalyserFichierImmoASCII(EditFichier->text().toStdString(), [this](const std::string& Texte) {
        LabelAnalyse->setText(QImmo(Texte));
      });
  LabelAnalyse->setText(QImmo(analyse.Texte));
  BitBtnOK->setEnabled(analyse.OKActif);
}

void TFormImportImmoASCII::BitBtnChoixClick() {
  const QString choisi = QFileDialog::getOpenFileName(this, QString(), QImmo(RepertoireMemoriseImmoASCII()));
  // A cancelled choice returns an empty string and leaves the current path alone.
  if (!choisi.isEmpty()) EditFichier->setText(choisi);
}

void TFormImportImmoASCII::BitBtnOKClick() {
  TOptionsImportImmoASCII options;
  options.SupprimerImmo = CheckBoxSupprimerImmo->isChecked();
  // A hidden box keeps its tick, so AccesRevision is tested again: a box ticked during an earlier
  // showing must not ask for a deletion the user can no longer see.
  options.SupprimerEmprunt = AccesRevision && CheckBoxSupprimerEmprunt->isChecked();
  options.SupprimerCreditBail = AccesRevision && CheckBoxSupprimerCreditBail->isChecked();
  options.SupprimerLocFi = AccesRevision && CheckBoxSupprimerLocFi->isChecked();
  options.SupprimerFichier = CheckBoxSupprimerFichier->isChecked();
  TResultatImportImmoASCII resultat = TResultatImportImmoASCII::Refuse;
  try {
    resultat = ImporterImmoASCIIOperateur(EditFichier->text().toStdString(), options);
  } catch (const std::exception& e) {
    // The rows written before the failing line stay; the window stays open on the file.
    AfficherMessage(e.what(), mtError, mbOKSeul);
    return;
  }
  // Any other result leaves the window open with its path and ticks, ready for another try.
  if (resultat == TResultatImportImmoASCII::Importe) accept();
}

}  // namespace kel
