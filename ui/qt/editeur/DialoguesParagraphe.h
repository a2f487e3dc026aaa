// The paragraph and tabs dialogs of the editor (Qt has none): they show the first paragraph of the selection
// and apply what is chosen to every paragraph of the selection. Distances are in centimetres, the editor's
// unit for its dialogs.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <functional>

namespace kel {

class TDialogueParagraphe : public QDialog {
  Q_OBJECT
public:
  TDialogueParagraphe(QWidget* Parent, const QTextBlockFormat& Format);
  // Alignment, indents, spacing and line spacing chosen, over each paragraph of the cursor's selection.
  void Appliquer(QTextCursor Curseur) const;

  QComboBox* ComboAlignement;  // "Gauche", "Centré", "Droite", "Justifié"
  QDoubleSpinBox* EditRetraitGauche;
  QDoubleSpinBox* EditRetraitDroit;
  QDoubleSpinBox* EditPremiereLigne;
  QDoubleSpinBox* EditEspaceAvant;
  QDoubleSpinBox* EditEspaceApres;
  QComboBox* ComboInterligne;  // "Simple", "Au moins", "Exactement"
  QDoubleSpinBox* EditInterligne;
};

class TDialogueTabulations : public QDialog {
  Q_OBJECT
public:
  TDialogueTabulations(QWidget* Parent, const QList<QTextOption::Tab>& Tabulations);
  QList<QTextOption::Tab> Tabulations() const { return FTabulations; }
  // The stops chosen replace those of each paragraph of the cursor's selection.
  void Appliquer(QTextCursor Curseur) const;

  QListWidget* ListeTabulations;
  QDoubleSpinBox* EditPosition;
  QComboBox* ComboType;  // "Gauche", "Centrée", "Droite", "Décimale"
  QPushButton* BoutonDefinir;
  QPushButton* BoutonSupprimer;
  QPushButton* BoutonToutSupprimer;

private:
  QList<QTextOption::Tab> FTabulations;
  void Afficher();
};

// Runs a change over each block that the cursor's selection touches (the cursor's block without selection),
// as one undo step.
void PourChaqueParagraphe(QTextCursor Curseur, const std::function<void(QTextBlockFormat&)>& Changer);

}  // namespace kel
