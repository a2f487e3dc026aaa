// The quantity window of one entry line ("Saisie des quantités") on Qt 6 Widgets, over
// entries/windows/Quantites.h: a first quantity with its unit and an optional second one, among the units the
// line's account allows, the unit price shown against the unit's bounds (red outside them), a calculator on
// F12; "&Valider (+)" checks and writes the quantities into the line of the entry being built. A unit code that
// does not exist opens the units' window to make it, the unit then attached to the account for the quantity
// whose field named it. Main thread, dossier open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "entries/windows/Quantites.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class IGenererEcriture;

class TFormSaisieQuantite : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormSaisieQuantite(QWidget* Parent = nullptr);

  IGenererEcriture* GenererEcriture = nullptr;
  int32_t NumLgn = 0;
  std::string CompteEnCours;
  int ShowModal();

  TEditMonnaie *EditMonnaieQte, *EditMonnaieQte2;
  TEditListe *EditListeUn, *EditListeUn2;
  TLabelMonnaie *LabelMonnaieMin, *LabelMonnaieMax, *LabelMonnaieMtUnitaire;
  TLabelMonnaie *LabelMonnaieMin2, *LabelMonnaieMax2, *LabelMonnaieMtUnitaire2;
  QLineEdit *EditCalculatrice, *EditCalculatriceQte2;
  QPushButton* BitBtnValider;
  const TListesUnites& Listes() const { return FListes; }

  // "&Valider (+)": the checks, then the line written and the window closed with OK.
  void Valider();
  // Leaving a unit field: its decimals, or the creation of an unknown unit.
  void SortirUnite(int Numero, bool ProposerCreation = true);
  void AfficherPrixUnitaires();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ChargerListes();
  void AfficherCalculatrice();
  void Calculer(QLineEdit* Calculatrice, TEditMonnaie* Quantite);
  Currency MontantLigne() const;

  TListesUnites FListes;
  TEvaluateur FEvaluateur;
};

}  // namespace kel
