// "Confirmation de copie des répertoires" (TFormConfirmationCopieRepConfig) on Qt 6 Widgets: offered after an
// environment is saved with its programs or report-layout folder empty, it copies them from a reference
// environment of the installation with a progress bar, by the rules of dossier/admin/CopieRepertoires.h.
// Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <map>
#include <string>

namespace kel {

class TFormConfirmationCopieRepConfig : public QDialog {
  Q_OBJECT
public:
  explicit TFormConfirmationCopieRepConfig(QWidget* Parent = nullptr);

  // Set by the caller before showing.
  std::string LibelleEnvEnCours;
  bool EstRepExeACopier = false, EstRepEtatsACopier = false, EstConfigAccess = false;
  std::string RepProgrammeDest, RepEtatsDest, RepCommunsDest;

  int ShowModal();
  void Confirmer();

  QLabel* LabelEnvironnement;
  QLabel* LabelQuestion;
  QCheckBox* CheckProgrammes;
  QCheckBox* CheckEtats;
  QCheckBox* CheckEtatsPerso;
  QComboBox* ComboReference;
  QLabel* LabelMiseAJour;
  QLabel* LabelEtape;
  QProgressBar* Barre;
  QPushButton* BtnOui;
  QPushButton* BtnNon;

private:
  void Preparer();
  void ChoisirReference(int Numero);
  void Avancer(double Pas);

  std::map<std::string, int> FListeEnvDisponibles;
  std::string FRepProgrammeDefaut, FRepEtatsDefaut, FRepCommunsDefaut;
  double FPosition = 0, FMaximum = 0;
};

}  // namespace kel
