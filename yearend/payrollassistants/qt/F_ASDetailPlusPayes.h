// The person window of the best-paid persons statement ("Détail des rémunérations et dépenses"): the four
// remuneration amounts, the three expense amounts, the identity (name in upper case, birth name, first name, job)
// with a navigator over the persons in the main window's order, and the address. Moving or closing, by any way
// out, stores what was changed of the row shown, its total the sum of the seven amounts once one changed; closing
// also includes the person. FModeModif is set once a stored row differs from what was shown. Main thread, dossier
// open.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TEditMonnaie;

class TFormASDetailPlusPayes : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASDetailPlusPayes(QWidget* Parent = nullptr);
  // The person EppCode in add or change mode; false when he is not found.
  bool Preparer(int32_t EppCode, bool Ajout);
  bool AfficherFeuille(int32_t EppCode, bool Ajout);
  // Stores the values changed since the row was shown.
  void Enregistrer();
  // Stores, then moves Pas persons (INT32_MIN: the first, INT32_MAX: the last).
  void Deplacer(int32_t Pas);
  int32_t Code() const { return FCode; }

  bool FModeModif = false;
  // Nom, Nom de naissance, Prénom, Emploi, N° et rue, Complément, Code postal, Bureau.
  std::array<QLineEdit*, 8> Textes{};
  // Rémunérations, Indemnités, Avant. nature, Remb. de dépenses, Frais de voyages, Dépenses véhicules, Dépenses
  // immeubles.
  std::array<TEditMonnaie*, 7> Montants{};
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier, *BtnFermer;

protected:
  void done(int Resultat) override;

private:
  void Charger();
  int32_t FCode = 0;
  // The row as shown: the texts and the amounts.
  std::array<QString, 8> FTextesLus;
  std::array<Currency, 7> FMontantsLus;
  bool FInstantaneVide = true;
  void Instantane();
};

}  // namespace kel
