// "Eclatement immobilisation" / "Duplication immobilisation" on Qt 6 Widgets: the new number proposed, the
// label preset, the amount and, in split mode, its kind; OK splits off a part (the window stays for a further
// part until the source is split off completely) or duplicates the asset. The rules are
// assets/maintenance/Eclatement.h's. Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>

#include <string>

#include "assets/maintenance/Eclatement.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

enum TTypeAffichage { taEclatement, taDuplication };

class TFormEclatementImmo : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormEclatementImmo(QWidget* Parent = nullptr);

  // Fills the window for the asset and shows it modally; true when something was written.
  bool AfficherFeuille(const std::string& NumImmo, TTypeAffichage ModeAffichage);
  // Fills the window without showing it.
  void Preparer(const std::string& NumImmo, TTypeAffichage ModeAffichage);

  QLineEdit* EditNumero;
  QLineEdit* EditLibelle;
  QLineEdit* EditMontant;
  QLabel* LabelMontant;
  QGroupBox* RadioGroupType;
  QRadioButton* RadioQuantite;
  QRadioButton* RadioValeur;
  QRadioButton* RadioPourcentage;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnFermer;

  // OK: the operation; true when the window is to close.
  bool Valider();

private:
  void ChoisirType();
  void Proposer();
  Currency Montant() const;

  std::string FNumOrigine;
  TTypeAffichage FTypeAffichage = taEclatement;
  bool FEcrit = false;
};

}  // namespace kel
