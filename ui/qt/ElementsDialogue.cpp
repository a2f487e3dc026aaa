#include "ui/qt/ElementsDialogue.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kel {

QHBoxLayout* LigneOkAnnuler(QWidget* Parent, QPushButton*& Ok, QPushButton*& Annuler, const char* TexteAnnuler,
                            const char* NomOk, const char* NomAnnuler) {
  Ok = new QPushButton("&OK", Parent);
  if (NomOk != nullptr) Ok->setObjectName(NomOk);
  Ok->setDefault(true);
  Annuler = new QPushButton(QString::fromUtf8(TexteAnnuler), Parent);
  if (NomAnnuler != nullptr) Annuler->setObjectName(NomAnnuler);
  auto* ligne = new QHBoxLayout;
  ligne->addStretch();
  ligne->addWidget(Ok);
  ligne->addWidget(Annuler);
  return ligne;
}

QDialogButtonBox* BoutonsDialogue(QDialog* Fenetre, const char* TexteAnnuler) {
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Fenetre);
  if (TexteAnnuler != nullptr) boutons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(TexteAnnuler));
  QObject::connect(boutons, &QDialogButtonBox::accepted, Fenetre, &QDialog::accept);
  QObject::connect(boutons, &QDialogButtonBox::rejected, Fenetre, &QDialog::reject);
  return boutons;
}

QWidget* PanneauFiltreMots(QWidget* Parent, QPlainTextEdit*& Memo, int Hauteur) {
  auto* panneau = new QWidget(Parent);
  auto* filtre = new QVBoxLayout(panneau);
  filtre->addWidget(new QLabel("Contenant les mots :", panneau));
  Memo = new QPlainTextEdit(panneau);
  Memo->setObjectName("MemoFiltre");
  Memo->setFixedHeight(Hauteur);
  filtre->addWidget(Memo);
  return panneau;
}

}  // namespace kel
