// "Suppression de dossier" (TFormSuppressionDossier) on Qt 6 Widgets: the confirmation of a dossier's
// deletion, "OUI" typed (upper case) and, when the dossier also holds the other application's data, the
// choice of keeping or deleting them, before "Suppression" is enabled; and the deletion from the dossier
// window over dossier/admin/SuppressionDossier.h with this dialog and a masked password box. Main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>

#include "dossier/admin/SuppressionDossier.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormSuppressionDossier : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSuppressionDossier(QWidget* Parent = nullptr);

  // The dialog for the dossier of the open firm, run modally.
  static TSuppressionDossierRetour DemanderConfirmationSuppression(const std::string& CodeDos);
  // The deletion from the dossier window with this dialog as its confirmation and SaisirMotDePasse's box.
  static TIssueSuppressionDossier SupprimerDossier(const std::string& CodeCab, const std::string& CodeDos, bool DossierReference);
  // The masked input box of a dossier password (object name "SaisieMotDePasseDossier"); false when cancelled.
  static bool SaisirMotDePasse(const std::string& Titre, const std::string& Invite, std::string& MotDePasse);

  // Fills the dialog for the dossier (the other application's data from the dossier and the running program).
  void Preparer(const std::string& CodeDos);
  // The answer once the dialog closed with Resultat.
  TSuppressionDossierRetour Retour(int Resultat) const;

  std::string FCodeDos;
  std::optional<TTypeAppli> FDonneesAutreAppli;
  QLineEdit* EditConfirmation;
  QGroupBox* PanelPortee;
  QLabel* LabelPortee;
  QRadioButton *RadioConserver, *RadioSupprimer;
  QPushButton *BtnSuppression, *BtnAnnuler;

private:
  void Actualiser();
};

}  // namespace kel
