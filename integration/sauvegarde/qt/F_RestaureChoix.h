// The two small dialogs of the dossier restore: the choice of the receiving dossier code
// (TFormRestaureChoixCodeDossier) and the choice of the applications to restore (TFormRestaureChoixAppli).
// Their rules are those of integration/sauvegarde/F_RestaureLogique.h; these classes only show them and
// carry the user's input to them. Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

#include "integration/sauvegarde/F_RestaureLogique.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormRestaureChoixCodeDossier : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormRestaureChoixCodeDossier(QWidget* Parent = nullptr);

  // Reads the archive given (when it exists), then shows the dialog; the modal result.
  int ShowModal(const std::string& CheminFichierVRS);
  // Reads an archive and fills the emitter, receiver and code.
  void LireArchive(const std::string& Chemin);

  const std::string& CheminVrs() const { return Logique.CheminVrs; }
  const std::string& CabDosEmetteur() const { return Logique.CabDosEmetteur; }
  const std::string& CabDosRecepteur() const { return Logique.CabDosRecepteur; }
  std::string CheminRestauration;

  TChoixCodeDossierRestauration Logique;
  QLabel* LabelChemin;
  QPushButton* ButtonChoix;
  QLabel* LabelCabEmet;
  QLabel* LabelDosEmet;
  QLabel* LabelCabRecep;
  QLineEdit* EditNumDosRecep;
  QPushButton* ButtonOK;
  QPushButton* ButtonAnnuler;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Valider();
  void ChoisirFichier();
};

class TFormRestaureChoixAppli : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormRestaureChoixAppli(QWidget* Parent = nullptr);

  // Lays the choices out from Logique (flags and years set by the caller), then shows the dialog.
  int ShowModal();

  TChoixAppliRestauration Logique;
  QPlainTextEdit* MemoApplisDansVRS;
  QCheckBox* CheckBoxCompta;
  QCheckBox* CheckBoxORI;
  QCheckBox* CheckBoxImmo;
  QCheckBox* CheckBoxPaie;
  QRadioButton* RadioTousMillesimes;
  QRadioButton* RadioDernierMillesime;
  QLabel* StaticTextDerMillesime;
  QWidget* RadioGroupPaie;
  QPushButton* ButtonOK;
  QPushButton* ButtonFermer;

  // Lays the controls out from the logic's state.
  void Afficher();

private:
  void ReporterCases();
  void MajMillesimes();
  void Valider();
};

}  // namespace kel
