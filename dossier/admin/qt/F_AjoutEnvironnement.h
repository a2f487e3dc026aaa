// "Ajout d'un environnement" (TFormAjoutEnvironnement) on Qt 6 Widgets: the name, the programs folder (or the
// program-specific one, shown locked) and the data root of a new environment, checked on "&Ok" by the
// environment window's rules (dossier/admin/GestionEnvironnements.h). Main thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace kel {

class TFormAjoutEnvironnement : public QDialog {
  Q_OBJECT
public:
  explicit TFormAjoutEnvironnement(QWidget* Parent = nullptr);

  // Set by the caller before showing.
  bool EstRepSpecProgrammesAffiche = false;
  std::string RepSpecProgrammes;

  // Empties the fields and applies the program-specific folder, then shows the dialog modally.
  int ShowModal();
  // The checks of "&Ok": the dialog closes with OK when they pass; otherwise the message and the focus.
  void Valider();

  std::string Nom() const { return EditNom->text().toStdString(); }
  std::string RepProgrammes() const { return EditProgrammes->text().toStdString(); }
  std::string RacineDonnees() const { return EditRacine->text().toStdString(); }

  QLabel* LabelProgrammes;
  QLineEdit* EditNom;
  QLineEdit* EditProgrammes;
  QLineEdit* EditRacine;
  QPushButton* BtnProgrammes;
  QPushButton* BtnRacine;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Preparer();
  void ChoisirRepertoire(QLineEdit* Edit, const QString& Titre);
};

}  // namespace kel
