// The per-employee windows ("Salarié") of the paid-leave and compensatory-rest provisions: the names and the
// current column set's values of one employee, the current provision recomputed when the salary or the days change
// (paid leave: round(salary / divisor x days), a salary of 0 leaving it; compensatory rest: salary x days /
// divisor at four decimals), the previous provision shown; "&Fermer" stores the row (paid leave: PROVCP_TX_PERS
// from the two rates); a navigator (first, previous, next, last) stores the row shown and moves in the main window's
// order, computing nothing on the way. Main thread, dossier open.
#pragma once

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormASSalariePaie : public TKELForm {
  Q_OBJECT
public:
  // False when the employee is not found.
  bool AfficherFeuille(const std::string& Code);
  bool Preparer(const std::string& Code);
  void Enregistrer();
  bool FModeModif = false;

  QLineEdit *Nom, *Prenom;
  QDoubleSpinBox *Salaire, *Droits, *Droits2, *TauxCS, *TauxCF, *Provision;
  QLabel *LibelleProvision, *LibellePrecedente, *Precedente;
  QPushButton* BtnFermer;
  // The navigator: first, previous, next, last.
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  const std::string& Code() const { return FCode; }
  // Stores the row shown and moves Pas rows (INT32_MIN: the first, INT32_MAX: the last).
  void Deplacer(int32_t Pas);

protected:
  TFormASSalariePaie(QWidget* Parent, const char* Nom, bool DeuxDroits);
  virtual void Charger() = 0;
  virtual void Ecrire() = 0;
  virtual void Recalculer() = 0;
  // The codes in the main window's order.
  virtual std::vector<std::string> Codes() const = 0;
  void done(int Resultat) override;
  std::string FCode;
  bool FChargement = false;
};

class TFormASProvCPSalarie : public TFormASSalariePaie {
  Q_OBJECT
public:
  explicit TFormASProvCPSalarie(QWidget* Parent = nullptr);

protected:
  void Charger() override;
  void Ecrire() override;
  void Recalculer() override;
  std::vector<std::string> Codes() const override;
};

class TFormASRTTCompSalarie : public TFormASSalariePaie {
  Q_OBJECT
public:
  explicit TFormASRTTCompSalarie(QWidget* Parent = nullptr);

protected:
  void Charger() override;
  void Ecrire() override;
  void Recalculer() override;
  std::vector<std::string> Codes() const override;
};

}  // namespace kel
