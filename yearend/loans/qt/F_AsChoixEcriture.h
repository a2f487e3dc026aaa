// "Choix des écritures à générer" (TFormAsChoixEcriture): the months of the due dates of a loans or leasing run
// with the action chosen for each ("Rien", "Créer", "Supprimer"), the journal of the due-date entries, and the
// year-end entry and extra-accounting values with their own boxes and buttons. The work is its TChoixEcriture's:
// the host sets its table names and callbacks there, then calls AfficherFeuille. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <string>

#include "ui/qt/TFicheBDD.h"
#include "yearend/loans/ChoixEcriture.h"

namespace kel {

class TFormAsChoixEcriture : public TFicheBDD {
  Q_OBJECT
public:
  TFormAsChoixEcriture(const std::string& TableTmpChoixEcriture, const std::string& TableParamJournal,
                       QWidget* Parent = nullptr);

  // Loads the months and shows the dialog modally; true when it closed with "&OK".
  bool AfficherFeuille();
  int ShowModal();
  // The months of the table into the grid, the current row kept when it is still there.
  void Remplir();
  // The action of the current row; of every row, the current month found again after.
  void ChoisirAction(TActionChoisie Action);
  void ChoisirActionPourTous(TActionChoisie Action);

  TChoixEcriture Choix;

  QTableWidget* DBGridChoixEcriture;
  QMenu* PopupMenuGrille;
  QAction* MenuRien;
  QAction* MenuCreer;
  QAction* MenuSupprimer;
  QAction* MenuVisuEcriture;
  QPushButton* BitBtnRienPourTous;
  QPushButton* BitBtnCreerPourTous;
  QPushButton* BitBtnSupPourTous;
  QPushButton* BitBtnCreerEcriture;
  QPushButton* BitBtnAnnuler;
  QLineEdit* EditJournal;
  QPushButton* BitBtnJournal;
  QLabel* LabelLibelleJnl;
  QCheckBox* CheckBoxInclureNP1;
  QGroupBox* GroupBoxFinAnnee;
  QCheckBox* CheckBoxEcritureFinAnnee;
  QToolButton* BoutonVisuEcriture;
  QToolButton* BoutonSupEcriture;
  QGroupBox* GroupBoxExtraComptable;
  QCheckBox* CheckBoxExtraComptable;
  QToolButton* BoutonVisuExtra;
  QToolButton* BoutonSupExtra;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  // The year and month of the current row; false without one.
  bool PeriodeCourante(int32_t& Annee, int32_t& Mois, int32_t& EcrCode) const;
  void RafraichirBoutons();
  void OuvrirMenuGrille(const QPoint& Position);
  std::string ChoisirJournal();
};

}  // namespace kel
