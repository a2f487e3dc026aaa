// "Paramètres de connexion" (TFormParamComptaNomade) on Qt 6 Widgets: a directory set shown read-only (its
// folders, the firm-client server and base, the transfer path, the background picture, the document-management
// choice) with the configuration file the program was started with. Main thread only.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <string>

namespace kel {

class TConfigRep;

class TFormParamComptaNomade : public QDialog {
  Q_OBJECT
public:
  explicit TFormParamComptaNomade(const TConfigRep& Config, QWidget* Parent = nullptr);

  // The read-only edits by their captions ("Programmes", "Communs", ...).
  std::map<std::string, QLineEdit*> Champs;
  QComboBox* ComboGED;
  QLabel* LabelFichier;
  QLineEdit* EditFichier;
  QPushButton* BtnFermer;
};

// Shows the set in the read-only window, modally.
void AfficherInfoConfig(const TConfigRep& Config);

}  // namespace kel
