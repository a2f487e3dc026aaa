// The paragraph and tabs dialogs of the editor (Qt has none): they show the first paragraph of the selection
// and apply what is chosen to every paragraph of the selection. Distances are in centimetres, the editor's
// unit for its dialogs.
#pragma once

#include <QCheckBox>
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

// The paragraph-border dialog ("Bordures et trames"): the sides of the first paragraph of the selection shown,
// the sides chosen (each, none, the four round the text, all with the lines between paragraphs), the width in
// points and the distance from the text in centimetres applied to every paragraph of the selection; a
// paragraph's colour is kept.
class TDialogueBordures : public QDialog {
  Q_OBJECT
public:
  TDialogueBordures(QWidget* Parent, const QTextBlockFormat& Format);
  void Appliquer(QTextCursor Curseur) const;

  QCheckBox* CaseHaut;
  QCheckBox* CaseBas;
  QCheckBox* CaseGauche;
  QCheckBox* CaseDroite;
  QCheckBox* CaseEntre;  // between the paragraphs of the selection
  QPushButton* BoutonAucune;
  QPushButton* BoutonEncadre;
  QPushButton* BoutonToutes;
  QDoubleSpinBox* EditLargeur;     // points
  QDoubleSpinBox* EditEspacement;  // cm
};

// The border sides of a toolbar command over each paragraph of the selection (1 top, 2 bottom, 4 left, 8 right,
// 16 between): added to those a paragraph has, taken from them, or in their place (0 in their place: none).
enum class TModeBordures { Ajouter, Retirer, Remplacer };
void ChangerBordures(QTextCursor Curseur, int Cotes, TModeBordures Mode);

// Runs a change over each block that the cursor's selection touches (the cursor's block without selection),
// as one undo step.
void PourChaqueParagraphe(QTextCursor Curseur, const std::function<void(QTextBlockFormat&)>& Changer);

}  // namespace kel
