// "Ecran de saisie XF" and "Ecran de saisie K7": the boxes XF (abatements and exemptions on the profit) and K7
// (shares of profits) of form 2058-A as the sum of their sub-boxes, each an extra-accounting value, with an
// entered box amount that overrides the total. On closing they store the sub-boxes (and XF's marks of the
// sub-boxes holding an amount) and the box value, which Resultat hands to the 2058-A form. Qt 6 Widgets, main
// thread.
#pragma once

#include <QPushButton>

#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

class TEditMonnaie;
class TLabelMonnaie;
class TGenerationES;

// The common part: a column of amount edits (and labels) named after their sub-box, a total, the entered box
// amount, and "&Fermer".
class TFormISEcranSaisieSomme : public TKELForm {
  Q_OBJECT
public:
  // The box value once closed (blank when nothing is held).
  Currency Resultat = MontantNonRenseigne;
  // The total of the sub-boxes (blank counting 0).
  Currency Total() const;
  void Initialiser();
  ~TFormISEcranSaisieSomme() override;

protected:
  TFormISEcranSaisieSomme(const char* Nom, const char* Titre, std::vector<TRefRegroup> Refs, std::string RefBoite,
                          QWidget* Parent);
  void showEvent(QShowEvent* Event) override;
  // The sub-boxes' amounts (the box's own entered amount apart).
  virtual std::vector<Currency> Montants() const;
  virtual void Enregistrer();
  void Recalculer();
  TEditMonnaie* Edit(const std::string& Ref) const;
  void AjouterEdit(QWidget* Parent, const TRefRegroup& R);

  const std::vector<TRefRegroup> FRefs;
  const std::string FRefBoite;  // the box's own entered amount ("XF", "K7")
  std::vector<TEditMonnaie*> FEdits;
  TLabelMonnaie* LabelMonnaieTotal = nullptr;
  QWidget* FCorps = nullptr;
  bool FInitialise = false;
};

class TFormISEcranSaisieXF : public TFormISEcranSaisieSomme {
  Q_OBJECT
public:
  explicit TFormISEcranSaisieXF(QWidget* Parent = nullptr);

protected:
  void Enregistrer() override;
};

class TFormISEcranSaisieWL : public TFormISEcranSaisieSomme {
  Q_OBJECT
public:
  explicit TFormISEcranSaisieWL(QWidget* Parent = nullptr);
  // The engine the detail entry of WL2 rebuilds its table with (the 2058-A form's); the button is refused
  // without it.
  TGenerationES* GenES = nullptr;
  TLabelMonnaie* LabelMonnaieSaisWL2 = nullptr;
  QPushButton* BitBtnWL2 = nullptr;
  void OuvrirDetailWL2();

protected:
  std::vector<Currency> Montants() const override;
  void Enregistrer() override;
};

}  // namespace kel
