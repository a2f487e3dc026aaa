// The two small windows of the guide processing on Qt 6 Widgets, over revision/guide/ChapitresGuide.h:
// "Sélection des chapitres" (the chapters of a new or updated guide, in the order they are chosen, the
// collaborator level and whether the answers of N-1 are carried over) and "Réponse de N-k" (the answer a question
// received in the guide of an earlier exercise, read-only, with its documents). Main thread, dossier open.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include <string>

#include "revision/guide/ChapitresGuide.h"

namespace kel {

class TFormSelectionChapitre : public QDialog {
  Q_OBJECT
public:
  explicit TFormSelectionChapitre(QWidget* Parent = nullptr);

  // Filled by the caller (preselection) and kept from one use to the next.
  TSelectionChapitres FListeChapitre;
  int FNivCollab = 0;
  bool FRecuperationNM1 = false;

  // Rebuilds the chapters and shows the window modally: true when closed with "&Ok". Without any chapter:
  // "Aucun chapitre n'a été créé !" and false.
  bool AfficherFeuille();
  // Space or a double click: each marked row toggled when several are, else the current one; then the next row.
  void BasculerSelection();
  // "&Chercher...": the record chooser on the chapter codes, opened on the current chapter; the chapter chosen
  // becomes the grid's current row (Cancel leaves it where it was).
  void Chercher();

  QTableWidget* GridChapitres;
  QComboBox* ComboBoxNiveau;
  QCheckBox* CheckBoxRecuperation;
  QPushButton *BitBtnOk, *BitBtnAnnuler, *BitBtnChercher;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Remplir();
  void MajMarques();
};

class TFormVisuAnterieur : public QDialog {
  Q_OBJECT
public:
  explicit TFormVisuAnterieur(QWidget* Parent = nullptr);

  std::string FCodeChapitre, FCodeQuestion;
  int32_t GrCode = 0;
  bool Ouverture = true;

  // Shows the answer of N-k (k from 1): "#VIDE#" when the question was not in that guide, "#PAS DE REPONSE#"
  // when it was not answered, each with its message.
  void AfficherReponse(int k);

  QGroupBox* RadioGroupAnnees;
  QButtonGroup* GroupeAnnees;
  QTextEdit* RichEditReponse;
  QPushButton *BitBtnCopier, *BitBtnDocuments, *BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  int FExercice = 1;
};

}  // namespace kel
