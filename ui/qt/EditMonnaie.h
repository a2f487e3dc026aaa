// The amount controls on Qt: the keyed amount edit with its calculator mode (F12, F2 in a remote session: a formula computed on
// Enter or on leaving), the framed amount label and the data-bound amount edit. Their rules (key filter,
// lenient reading, paste check, commit, texts) are ui/SaisieMontant.h's; paste is caught from the paste
// shortcut and from the context menu, since QLineEdit::paste is not virtual. Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include <functional>

#include "foundation/KELTypes.h"
#include "ui/Couleurs.h"
#include "ui/qt/ControlesDonnees.h"

namespace kel {

// The calculator key of the amount edits: F12, or F2 in a remote session (where F12 may not reach the program).
bool EstToucheCalculatrice(int Touche);

class TEditMonnaie : public QLineEdit {
  Q_OBJECT
public:
  explicit TEditMonnaie(QWidget* Parent = nullptr);

  Currency Montant() const { return FMontant; }
  // Stores the amount, leaves calculator mode, colours and shows it.
  void SetMontant(Currency Valeur);
  // Whether the amount committed differs from the one the program last gave (SetMontant) and from the text it showed
  // for it: what the user typed back as shown is no change, so that a caller writes back only what was changed.
  bool MontantChange() const;
  // The amount committed, once the caller has stored it, counts as given.
  void MontantEnregistre();
  // The amount the program last gave (SetMontant), or the one last stored (MontantEnregistre).
  Currency MontantDonne() const { return FMontantDonne; }
  // The text trimmed, without its blanks.
  std::string TexteSansFormat() const;
  bool VideAZero() const { return FVideAZero; }
  void SetVideAZero(bool Valeur);
  bool GestionVide = false;
  bool QuatreDecimales = false;
  // The characters an amount may take out of calculator mode (15 by default).
  int LongueurMax() const { return FLongueurMax; }
  void SetLongueurMax(int Valeur);
  bool AffCentimes() const { return FAffCentimes; }
  void SetAffCentimes(bool Valeur);
  bool ModeOp() const { return FModeOp; }
  void SetModeOp(bool Valeur);
  Currency MontantEnCoursSaisie();
  std::string TexteNumeriqueEnCoursSaisie();
  // Commits the text as the amount (a refused text shows its warning).
  void Valider();
  // The clipboard's text pasted under the amount rules.
  void Coller();
  void SetEnabled(bool Valeur);

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void Colorer();
  void Afficher(Currency Valeur);
  Currency FMontant;
  Currency FMontantDonne;
  std::string FTexteDonne;
  bool FVideAZero = false;
  bool FAffCentimes = true;
  bool FModeOp = false;
  int FLongueurMax = 15;
  std::string FTexteNumerique;
};

class TLabelMonnaie : public QLabel {
  Q_OBJECT
public:
  explicit TLabelMonnaie(QWidget* Parent = nullptr);
  Currency Montant() const { return FMontant; }
  void SetMontant(Currency Valeur);
  bool AffZero = true;
  bool AffCentimes = true;
  bool QuatreDecimales = false;
  bool GestionVide = false;
  bool Bords = true;
  TColor CouleurBords = 0;

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  Currency FMontant;
};

// The amount edit bound to a field: the key filter with decimals always allowed, the field's amount
// formatted and coloured by its sign while the edit has not the focus.
class TDBEditMonnaie : public TDBEdit {
  Q_OBJECT
public:
  explicit TDBEditMonnaie(QWidget* Parent = nullptr);
  bool QuatreDecimales = false;
  void Afficher() override;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
};

// The calculator over a data-bound amount edit: a hidden child that covers its parent when shown. Enter in
// calculator mode hands the amount computed to SurValider; leaving it otherwise drops the formula.
class TEditMonnaieCalc : public TEditMonnaie {
  Q_OBJECT
public:
  explicit TEditMonnaieCalc(QWidget* Parent);
  std::function<void(Currency Montant)> SurValider;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
};

// The data-bound amount edit whose F12 opens the calculator over it; the amount computed is written to the
// field, a negative one refused while NegInterdit is on.
class TDBEditMonnaieCalc : public TDBEditMonnaie {
  Q_OBJECT
public:
  explicit TDBEditMonnaieCalc(QWidget* Parent = nullptr);
  bool NegInterdit = true;
  TEditMonnaieCalc* EditCalc() const { return FCalc; }

protected:
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void SurValider(Currency Montant);
  TEditMonnaieCalc* FCalc;
};

}  // namespace kel
