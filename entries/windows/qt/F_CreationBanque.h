// The bank dialog of the third party card on Qt 6 Widgets (TFormCreationBanque), over
// entries/windows/BanquesTiers.h: the bank's label, address and branch, its French identity (bank, branch,
// account, key), IBAN and BIC, the supplier's payment type or the customer's SEPA mandate (reference, signature
// date, first debit done), the foreign-bank flag. Typing a whole French identity fills the IBAN and the BIC;
// leaving a French IBAN fills the identity. The dialog edits the card's current bank row. TStaticTextCleRIB shows
// the RIB key of three parts. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "entries/windows/Tiers.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TStaticTextCleRIB : public QLabel {
  Q_OBJECT
public:
  explicit TStaticTextCleRIB(QWidget* Parent = nullptr);
  const std::string& Banque() const { return FBanque; }
  const std::string& Guichet() const { return FGuichet; }
  const std::string& Compte() const { return FCompte; }
  // A different value computes the key again; a part holding a character other than a digit or an upper-case
  // letter shows "Clé RIB : Caractère non autorisé dans le numéro de compte !" and empties the key.
  void SetBanque(const std::string& Valeur);
  void SetGuichet(const std::string& Valeur);
  void SetCompte(const std::string& Valeur);

private:
  void CalculerCle();
  std::string FBanque, FGuichet, FCompte;
};

class TFormCreationBanque : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormCreationBanque(TDataSource& SourceBanque, QWidget* Parent = nullptr);
  ~TFormCreationBanque() override;

  TTypeAccesTiers FModeAcces = tatDossier;
  // The third party's account, whose first letter tells a customer from a supplier.
  std::string CompteTiers;
  // Adapts the dialog to the account's side and shows it modally.
  int AfficherFeuille(const std::string& TypeCpt);

  TDBEdit *DBEditBQE_LIB, *DBEditBQE_NUM_VOIE, *DBEditBQE_NAT_VOIE, *DBEditBQE_CPLT, *DBEditBQE_HAMEAU,
      *DBEditBQE_POSTAL, *DBEditBQE_BUREAU, *DBEditBQE_DOM, *DBEditBQE_ETAB, *DBEditBQE_GUICHET, *DBEditBQE_CPT,
      *DBEditBQE_IBAN, *DBEditBQE_SWIFT, *DBEditBQE_RUM;
  TDBEditDate* DBEditDateBQE_DATE_RUM;
  TStaticTextCleRIB* StaticTextCleRIB1;
  TDBRadioGroup* DBRadioGroupTypReg;
  QGroupBox* GroupBoxMandat;
  QCheckBox *CheckBoxFRSTEffect, *CheckBoxBanqueEtrangere;
  QPushButton *XPBitBtnGenRUM, *BitBtnOK, *BitBtnAnnuler;
  QLabel* LabelAideRUM;

  void OK();
  void GenererRUM();
  void PremierPrelevementClique();
  void BanqueEtrangereCliquee();
  // The first-debit box checked or not without its click handler.
  void CocherPremierPrelevement(bool Coche);

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TKELTable& Banque() const;
  void SaisieRIB();
  void SortieIBAN();
  void EditerBanque();
  void LegendePremierPrelevement();
  TDataSource& FSource;
  bool FSansClic = false;
};

}  // namespace kel
