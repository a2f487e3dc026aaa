// The per-employee windows ("Salarié") of the paid-leave and compensatory-rest provisions: the names and the
// current column set's values of one employee, the current provision recomputed when the salary or the days change
// (paid leave: round(salary / divisor x days) as they are typed, a salary of 0 leaving it; compensatory rest: salary x
// days / divisor at four decimals, on leaving the salary, a day count or a rate), and back to the stored one when
// they are typed back as stored; the previous provision shown. Closing, by any way out, stores what was changed
// (paid leave: PROVCP_TX_PERS from the two rates then), and nothing else; a navigator (first, previous, next, last)
// stores the row shown the same way and moves in the main window's order, computing nothing on the way. Main
// thread, dossier open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TEditMonnaie;

class TFormASSalariePaie : public TKELForm {
  Q_OBJECT
public:
  // False when the employee is not found.
  bool AfficherFeuille(const std::string& Code);
  bool Preparer(const std::string& Code);
  // The values changed since the row was shown written (nothing when none was).
  void Enregistrer();
  // Something of the employee was written since the window opened.
  bool FModeModif = false;

  QLineEdit *Nom, *Prenom;
  TEditMonnaie *Salaire, *Droits, *Droits2, *TauxCS, *TauxCF, *Provision;
  QLabel *LibelleProvision, *LibellePrecedente, *Precedente;
  QPushButton* BtnFermer;
  // The navigator: first, previous, next, last.
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  const std::string& Code() const { return FCode; }
  // Stores the row shown and moves Pas rows (INT32_MIN: the first, INT32_MAX: the last).
  void Deplacer(int32_t Pas);

protected:
  // An edit and its column, without the column set's suffix.
  struct TColonnePaie {
    TEditMonnaie* Edit;
    const char* Colonne;
  };
  TFormASSalariePaie(QWidget* Parent, const char* Nom, bool DeuxDroits);
  // The row's values put in the edits (FCode emptied when the employee is not found).
  virtual void Charger() = 0;
  // The provision from the values shown.
  virtual void Recalculer() = 0;
  // The codes in the main window's order.
  virtual std::vector<std::string> Codes() const = 0;
  // The table, its key, name and first-name columns and the edits' columns.
  virtual const char* Table() const = 0;
  virtual const char* Prefixe() const = 0;
  virtual std::vector<TColonnePaie> Colonnes() const = 0;
  // After a change of the row was written.
  virtual void ApresEcriture() {}
  void done(int Resultat) override;
  // The value an edit shows, the text being typed included.
  static Currency Courant(TEditMonnaie* Edit);
  // The value the edit held when the row was shown.
  Currency Lu(TEditMonnaie* Edit) const;
  std::string FCode;
  bool FChargement = false;

private:
  void ChargerLigne();
  std::map<const TEditMonnaie*, Currency> FLus;
  QString FNomLu, FPrenomLu;
};

class TFormASProvCPSalarie : public TFormASSalariePaie {
  Q_OBJECT
public:
  explicit TFormASProvCPSalarie(QWidget* Parent = nullptr);

protected:
  void Charger() override;
  void Recalculer() override;
  std::vector<std::string> Codes() const override;
  const char* Table() const override { return "PROVCP_SAL"; }
  const char* Prefixe() const override { return "PROVCP_"; }
  std::vector<TColonnePaie> Colonnes() const override;
  void ApresEcriture() override;
};

class TFormASRTTCompSalarie : public TFormASSalariePaie {
  Q_OBJECT
public:
  explicit TFormASRTTCompSalarie(QWidget* Parent = nullptr);

protected:
  void Charger() override;
  void Recalculer() override;
  std::vector<std::string> Codes() const override;
  const char* Table() const override { return "RTTCOMP_SAL"; }
  const char* Prefixe() const override { return "RTTCOMP_"; }
  std::vector<TColonnePaie> Colonnes() const override;

private:
  // The salary and the days the provision shown was computed from (as stored once the row is shown).
  Currency FSalaireCalcul, FJoursCalcul;
};

}  // namespace kel
