// The windows of the year-end assistants' entry generator on Qt 6 Widgets: the preview "Edition des
// journaux" (its model shown as a table until the report engine prints it) and the three reconciliation
// levels. The decisions and the figures are those of entries/assistants; these windows only show them and
// pass the user's choices back.
#pragma once

#include <QDialog>

#include <string>

#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kel {

// Installs the windows into the generator: preview, reconciliation, and the file-save window of an export
// asked without a path.
void InstallerFenetresAssistants();
void RetirerFenetresAssistants();

class TFormEditionAsEcritureGenere : public QDialog {
  Q_OBJECT
public:
  TFormEditionAsEcritureGenere(TEditionEcrituresAssistant& Edition, TGenererEcritureAssistant& Generateur,
                               QWidget* Parent = nullptr);
  QTableWidget* Grille;
  QPushButton* BoutonGenerer;   // hint "Génération d'écritures"
  QPushButton* BoutonExporter;  // hint "Exportation du fichier format IN"

protected:
  // Closing without a generation offers it.
  void closeEvent(QCloseEvent* Evenement) override;

private:
  void Remplir();
  TEditionEcrituresAssistant& FEdition;
  TGenererEcritureAssistant& FGenerateur;
};

class TFormAsRapprochementBalance : public QDialog {
  Q_OBJECT
public:
  TFormAsRapprochementBalance(TRapprochementBalance& Rapprochement, TNiveauRapprochementOri Niveau,
                              QWidget* Parent = nullptr);
  QTableWidget* Grille;
  QCheckBox* CaseBilan;
  QCheckBox* CaseIgnorer;
  QPushButton* BoutonDetail;
  QPushButton* BoutonNotes;
  QPushButton* BoutonCommentaire;
  // The account of the current row, empty without row.
  std::string CompteCourant() const;
  void Remplir();

private:
  void OuvrirDetail();
  void EditerCommentaire();
  TRapprochementBalance& FRapprochement;
  TNiveauRapprochementOri FNiveau;
};

class TFormAsRapprochementGrandLivre : public QDialog {
  Q_OBJECT
public:
  TFormAsRapprochementGrandLivre(TRapprochementGrandLivre& Livre, TNiveauRapprochementOri Niveau,
                                 const std::string& TableTmp, QWidget* Parent = nullptr);
  QTableWidget* Grille;
  QLabel* LabelCompte;
  QPushButton* BoutonVisu;

private:
  void OuvrirEcritures();
  TRapprochementGrandLivre& FLivre;
  std::string FTableTmp;
};

class TFormAsRapprochementEcriture : public QDialog {
  Q_OBJECT
public:
  TFormAsRapprochementEcriture(TRapprochementEcriture& Ecritures, QWidget* Parent = nullptr);
  QTableWidget* Grille;
};

}  // namespace kel
