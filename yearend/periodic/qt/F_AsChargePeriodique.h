// "Charges périodiques" (TFormAsChargePeriodique): the periodic items of one account at a time, its prepaid frame
// above and its accrued frame below (hidden while it has no row), for the side of the account: charges, or
// products (649, 699 and the accounts outside class 6). A navigator walks the accounts of the list that opened
// it; leaving an account saves its two frames before the next one is loaded, and closing saves them too. From
// here the account's entry is generated or reconciled. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "yearend/periodic/ChargePeriodique.h"
#include "yearend/periodic/qt/FrameAsChargePeriodique.h"

namespace kel {

// The revision ledger copies a posted line into it by its class name (IFormAsChargePeriodique).
class TFormAsChargePeriodique : public TFicheBDD, public IFormAsChargePeriodique {
  Q_OBJECT
public:
  explicit TFormAsChargePeriodique(QWidget* Parent = nullptr);
  // The accounts the navigator walks, and the one shown first.
  void AfficherFeuille(const std::vector<std::string>& Comptes, size_t Courant);
  TTypePeriodique TypePeriodique = tpCharge;
  bool ModificationFiche() const;
  const std::string& CompteCourant() const { return FCompte; }

  QLabel* LabelCompte;
  QLabel* LabelLibelle;
  QPushButton* BtnPremier;
  QPushButton* BtnPrecedent;
  QPushButton* BtnSuivant;
  QPushButton* BtnDernier;
  QGroupBox* PanelAvance;
  QGroupBox* PanelAPayer;
  TFrameAsFrameChargePeriodique* FrameAvance;
  TFrameAsFrameChargePeriodique* FrameAPayer;
  QPushButton* BtnAPayer;
  // "E&criture" and its menu: "Créer les écritures...", "Rapprochement...".
  QPushButton* BtnEcriture;
  QAction* ActionCreer;
  QAction* ActionRapprochement;
  // The accrued panel's close control.
  QPushButton* BtnFermerAPayer;
  QPushButton* BtnFermer;
  // "&Visu. Ecr." shows the entry generated for the account, "S&uppr. Ecr." deletes it with its annexes after
  // its question; both enabled while that entry exists.
  QPushButton* BtnVisuEcr;
  QPushButton* BtnSupprEcr;

  void AllerA(size_t Index);
  void VisualiserEcriture();
  void SupprimerEcriture();
  // Saves the account, then generates or reconciles its entry; false when the save failed (shown, nothing
  // generated). Errors of the generation are raised.
  bool Generer(bool Rapprochement);

  // The item entry of the posted line LeCode of the entry EcrCode, its amount locked: 1 when an item was stored,
  // 0 when the entry was given up or the line offers none (neither a class 6 nor a class 7 account, or a zero net).
  int32_t Periodique(int32_t EcrCode, int32_t LeCode) override;
  // Generates the entries of the accounts Premier to Dernier, as "Créer les écritures..." does for one.
  void GenererEcritures(const std::string& Premier, const std::string& Dernier) override;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void ChargerCompte();
  // The account's entry reference ("ORI_RCHP_<account>" or "ORI_RPRP_<account>").
  std::string ReferenceCompte() const;
  void ActiverEcriture();
  // Saves the two frames; a failure is shown and gives false.
  bool Enregistrer();
  void GenererAvecMessage(bool Rapprochement);
  std::vector<std::string> FComptes;
  size_t FIndex = 0;
  std::string FCompte;
};

}  // namespace kel
