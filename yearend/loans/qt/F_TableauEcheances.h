// TFormTableauEcheances: what a loan's amortisation table and a leasing contract's rent schedule share: the
// window's saved place, the header labels, the schedule grid whose cells the user changes (never while it loads)
// go to Modifier as a window action, "&Répercuter en cascade les modifications" (ticked), and "&Calculer",
// "&Edition" (the print, Imprimer) and "&Fermer" (closes with mrOk). Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include <initializer_list>
#include <utility>

#include "ui/qt/TFicheBDD.h"

namespace kel {

// The editor of a schedule's amount or rate cell: figures, blanks, a minus and one decimal comma or point; a letter
// is refused at the key, so the cell never shows what it does not store.
QWidget* EditeurValeurTableau(QWidget* Parent);

class TFormTableauEcheances : public TFicheBDD {
  Q_OBJECT
public:
  QCheckBox* CheckBoxCascade;
  QPushButton *BitBtnCalculer, *BitBtnEdition, *BitBtnFermer;
  // "&Edition": the print choice, then this schedule previewed.
  virtual void Imprimer() = 0;

protected:
  TFormTableauEcheances(const char* NomObjet, const char* Titre, QWidget* Parent);
  // The header's labels, each named as its member.
  void CreerTextes(std::initializer_list<std::pair<QLabel**, const char*>> Textes);
  QLabel* Texte(const char* Nom);
  QTableWidget* CreerGrille(const char* Nom, const QStringList& Entetes);
  void CreerCaseCascade();
  // The three buttons, "&Fermer" first or last as the window places it in its tab order.
  void CreerBoutons(bool FermerEnPremier);
  // The bottom row: the cascade box and the window's Options, then the three buttons on the right.
  QHBoxLayout* LigneBas(std::initializer_list<QWidget*> Options);
  // A cell the user changed.
  virtual void Modifier(int Ligne, int Colonne) = 0;

  bool FChargement = false;
};

}  // namespace kel
