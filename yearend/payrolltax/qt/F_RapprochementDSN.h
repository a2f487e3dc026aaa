// "Rapprochement DSN / COMPTABILITE" on Qt 6 Widgets: the main window (the balance of the salary accounts, the
// remuneration booked before the exercise and after the calendar year, the calendar-year balance, "Total DSN",
// the gap, its justification and what stays unexplained, the document button over RAP_DADS) and its companions:
// the accounting detail, the end-of-exercise lines (typed, deleted or extracted from the books; a line without
// account or dated outside the end part is refused and kept in edition), the justification lines and the
// settings (the account roots, the arrears of the payroll). The rules are yearend/payrolltax/dsn/'s. Main thread,
// dossier open.
#pragma once

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "yearend/payrolltax/dsn/RapprochementDSN.h"

namespace kel {

class TContexte;
class TMenuGEDFiche;
class TKELTable;

// An amount edit that tells its window when Enter is pressed (out of calculator mode) and when it is left.
class TEditMonnaieDSN : public TEditMonnaie {
  Q_OBJECT
public:
  using TEditMonnaie::TEditMonnaie;
  // Ctrl with the calculator key (F12, F2 in a remote session).
  std::function<void()> SurEntree, SurQuitter, SurCtrlCalculatrice;
  static bool ToucheCtrlCalculatrice(const QKeyEvent* Event);

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
};

// "Détail comptable": the accounts on the roots with their balance, and their total.
class TFormAsRapDadsTotExe : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsRapDadsTotExe(TRapprochementDSN& Rapprochement, QWidget* Parent = nullptr);
  void Charger();
  void AfficherFeuille();
  QTableWidget* Grille;
  TLabelMonnaie* LabelMonnaieTotal;
  QPushButton* BitBtnFermer;

private:
  TRapprochementDSN& FRap;
};

// The common grid of the end-of-exercise and justification lines: each line posted when the current row moves,
// on Enter, before "&Ajouter" and on closing; a refused line keeps the window on it.
class TFormAsRapDadsGrille : public TKELForm {
  Q_OBJECT
public:
  TFormAsRapDadsGrille(QWidget* Parent, const QString& Titre, const QStringList& Colonnes, int ColonneMontant);
  void AfficherFeuille();
  // The pending line checked, then every line written; false (the message shown) when it is refused.
  bool Valider();
  void Ajouter();
  void Supprimer();
  Currency Total() const { return FTotal; }

  QTableWidget* Grille;
  TLabelMonnaie* LabelMonnaieTotal;
  QPushButton *BitBtnAjouter, *BitBtnSupprimer, *BitBtnFermer;

protected:
  // The amount of a cell: "." taken as ","; false when it is no number.
  static bool LireMontant(const QTableWidgetItem* Item, Currency& Montant);
  void AjouterLigne(const std::vector<QString>& Cellules);
  QString Cellule(int Ligne, int Colonne) const;
  // A message when the line cannot be posted, with the column to go to.
  virtual std::string ControlerLigne(int Ligne, int& Colonne) const = 0;
  virtual void Charger() = 0;
  virtual void Enregistrer() = 0;
  void CalculerTotal();
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

  int FColonneMontant;
  bool FChargement = false;
  bool FModifie = false;
  Currency FTotal;
};

class TFormAsRapDadsFinExe : public TFormAsRapDadsGrille {
  Q_OBJECT
public:
  explicit TFormAsRapDadsFinExe(TRapprochementDSN& Rapprochement, QWidget* Parent = nullptr);
  // "&Extraire": the question, then the lines of the books.
  void Extraire();
  QPushButton* BitBtnExtraire;
  TDateTime FDatePerDeb1 = 0, FDatePerFin1 = 0;

protected:
  std::string ControlerLigne(int Ligne, int& Colonne) const override;
  void Charger() override;
  void Enregistrer() override;

private:
  TRapprochementDSN& FRap;
};

class TFormAsRapDadsJustif : public TFormAsRapDadsGrille {
  Q_OBJECT
public:
  explicit TFormAsRapDadsJustif(QWidget* Parent = nullptr);

protected:
  std::string ControlerLigne(int Ligne, int& Colonne) const override;
  void Charger() override;
  void Enregistrer() override;
};

// "Param. Rap. DSN": the roots loaded on show from the dossier's value, written back on closing.
class TFormAsRapDadsParam : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsRapDadsParam(QWidget* Parent = nullptr);
  QPlainTextEdit* MemoRacines;
  QCheckBox* DBCheckBoxRDADSP_DECALAGE;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
};

class TFormAsRapDads : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsRapDads(QWidget* Parent = nullptr);
  ~TFormAsRapDads() override;

  // The payroll year-end file imported when it is there, the reconciliation refreshed, the window shown modally.
  void AfficherFeuille();
  void ActualiserRapprochement();
  // The derived amounts computed again and shown.
  void CalculerEcarts();
  void BitBtnParametreClick();
  void BitBtnEditionClick();
  void BitBtnDetailComptaClick();
  void BitBtnDetailFinClick();
  void BitBtnDetailJustifClick();
  // Leaving "Total DSN": the amount stored and the extra-accounting values written.
  void DBEditMonnaieRDADS_TOT_DADSExit();
  // Leaving the beginning amount (or Enter in it): stored, the gaps computed again.
  void EditMonnaieDebExerciceExit();

  TRapprochementDSN& Rapprochement() { return *FRap; }

protected:
  void keyPressEvent(QKeyEvent* Event) override;

public:

  QLabel *LabelExercice, *LabelDebut, *LabelFin;
  TLabelMonnaie *LabelMonnaieTotExe, *LabelMonnaieFinExe, *LabelMonnaieSoldeCivil, *LabelMonnaieEcart, *LabelMonnaieJustif,
      *LabelMonnaieEcartNonJustifie;
  TEditMonnaieDSN *EditMonnaieDebExercice, *DBEditMonnaieRDADS_TOT_DADS;
  // The help marker of "Total DSN": a click shows where the amount goes.
  TContexte* LabelAideTotalDSN;
  QPushButton *BitBtnDetailCompta, *BitBtnDetailFin, *BitBtnDetailJustif, *BitBtnParametre, *BitBtnEdition, *BitBtnFermer;
  TMenuGEDFiche* DocumentGED;

private:
  void AfficherMontants();
  TKELTable* TableRapDads();
  void EnregistrerDocument();

  std::unique_ptr<TRapprochementDSN> FRap;
  std::unique_ptr<TKELTable> FTableRapDads;
};

}  // namespace kel
