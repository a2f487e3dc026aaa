// "Salariés par périodes" (TFormTSAsPeriodes) on Qt 6 Widgets: the monthly taxable salaries of the employees of one
// establishment-year, a tab per month (the declaration months coloured, a declared month and those before it
// locked), the month total, and its dialogs: " Ajout de salariés à la période" (TFormTSAsSalarie), "Gestion des
// salariés" (TFormTSAsGererSalarie), "Suppression de salariés" (TFormTSAsSupprSalaries) and the month carry-over
// "Report mensuel" (TFormTS_AsReportMensuel). Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include <cstdint>
#include <set>
#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormTSAsPeriodes : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSAsPeriodes(QWidget* Parent = nullptr);
  int ShowModal();

  int32_t FTte_Code = 0;
  int32_t FAnnee = 0;
  int32_t FSecteur = 0;
  int32_t FRythmeDeclaration = 0;
  std::string FEtablissement;
  std::string FCodeEtab;

  QTabBar* TabMois;
  QTableWidget* DBGridSalaries;
  QLabel* LabelTotal;
  QPushButton *BitBtnSelectionner, *BitBtnSupprimer, *BitBtnGerer, *BitBtnReprise, *BitBtnFermer;

  // The month of the tab (1 to 12).
  int32_t Mois() const { return TabMois->currentIndex() + 1; }
  // The grid and the total of the month.
  void Charger();
  void Selectionner();
  void Supprimer();
  void Gerer();
  void Reprise();
  void SalaireSaisi(int Ligne);

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  // The grid's keys: Enter to the next row (the first after the last), Ctrl+Tab and Ctrl+Shift+Tab to the next and
  // previous month (wrapping round), Ctrl+Del ignored.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  bool FChargement = false;
  // The lock's message shown; true when the month is locked.
  bool Verrouille();
};

class TFormTSAsSalarie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSAsSalarie(QWidget* Parent = nullptr);
  int ShowModal();

  std::string FEtablissement;  // the TTE_CODE as text
  int32_t FAnnee = 0;
  int32_t FMois = 0;
  std::set<std::string> LstAjout;
  std::string FSalarie;

  QTableWidget* DBGridSalaries;
  QPushButton *BitBtnChercher, *BitBtnSelectionner, *BitBtnAjouter, *BitBtnAjouterTous, *BitBtnAjouterAnnee, *BitBtnAjouterTousAnnee,
      *BitBtnFermer;

  void Charger();
  // The record chooser over the list: the employee picked joins the selection.
  void Chercher();
  // Toggles the current employee in the selection and moves to the next row.
  void Basculer();
  // Adds the selection (Tous: every employee) to the month, or to every month with Annee. The dialog closes after
  // "all".
  void Ajouter(bool Tous, bool Annee);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
};

class TFormTSAsGererSalarie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSAsGererSalarie(QWidget* Parent = nullptr);
  int ShowModal();

  QTableWidget* DBGridSalaries;
  // The current employee's fields: "Code salarié" (read-only), "Numéro de sécurité sociale", "Nom", "Prénom".
  QLineEdit *EditCode, *EditSecu, *EditNom, *EditPrenom;
  QPushButton *BitBtnAjouter, *BitBtnSupprimer, *BitBtnFermer;

  void Charger();
  // Asks a code and adds the employee; false when the dialog was cancelled.
  bool Ajouter(const char* Libelle);
  void Supprimer();

protected:
  void showEvent(QShowEvent* Event) override;
  // Every way out keeps what was typed in the fields.
  void closeEvent(QCloseEvent* Event) override;

private:
  bool FChargement = false;
  // The fields show the current row; a field changed goes to its cell, which stores it.
  void AfficherChamps();
  void GarderChamps(int Ligne);
};

class TFormTSAsSupprSalaries : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSAsSupprSalaries(QWidget* Parent = nullptr);
  int ShowModal();

  int32_t FAnnee = 0;
  int32_t FMois = 0;
  int32_t FTts_CodeSuppr = 0;
  std::string FSalarieSuppr;
  int32_t FTte_CodeSuppr = 0;
  QRadioButton *RadioSelectionne, *RadioMois, *RadioTous;
  QPushButton *BitBtnOk, *BitBtnAnnuler;

  void BitBtnOkClick();

protected:
  void showEvent(QShowEvent* Event) override;
};

class TFormTS_AsReportMensuel : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTS_AsReportMensuel(QWidget* Parent = nullptr);
  int ShowModal();

  int32_t FAnneeRep = 0;
  int32_t FPeriode = 0;
  std::string FEtab;
  int32_t FRythmeDeclaration = 0;
  QCheckBox* CheckBoxSalaires;
  QRadioButton *RadioTous, *RadioEnCours;
  QPushButton *BitBtnOk, *BitBtnAnnuler;

  // True when the carry-over ran.
  bool BitBtnOkClick();

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
