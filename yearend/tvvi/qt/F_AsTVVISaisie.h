// The windows of the tax on the market value of buildings: the provision box of one calendar year
// (TGroupBoxProvision: its total, the months of it in the revision period, the prorated amount and the side of the
// entry), the account settings (TFormAsTVVIParam, "Paramétrage des comptes") and the declaration window
// (TFormAsTVVISaisie, "Taxe sur la valeur vénale des immeubles (TVVI) au " + the revision date): the declaration
// year, the form 2746 generated and previewed, the provision boxes of the revision period, the entry "ORI_RTVV"
// (preview, reconciliation, view, deletion), the building and partner cards and the EDI payment of the year's tax.
// The rules are yearend/tvvi/'s. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/tvvi/CerfaTVVI.h"
#include "yearend/tvvi/TVVI.h"

namespace kel {

class TGroupBoxChoixCptORI;
class TPrevisualisation;
class TModificationFDP;
class TFormEDIPAYE;
class TKELTable;

class TGroupBoxProvision : public QGroupBox {
  Q_OBJECT
public:
  explicit TGroupBoxProvision(QWidget* Parent = nullptr);
  QLabel* LabelDate;
  QRadioButton *RadioButtonChAPayer, *RadioButtonChConstAvance;
  TEditMonnaie *EditMonnaieTotal, *EditMonnaieProrata;
  QSpinBox* NumBerBoxMois;

  int AnneeProvEnCours = 0;
  // The year's row loaded: its total, months and side (none without row, the months kept).
  void Charger();
  // The year's row saved when the total is not 0.
  void Enregistrer();
  void CalculerMontantProrata();
  // The box as the entry reads it.
  TProvisionTVVI Provision() const;
  int ChAPayerOuConstAvance() const { return FChoix; }
  // Raised after each click on a side.
  std::function<void(TGroupBoxProvision&)> SurClickChoixEcriture;

private:
  void ChoixEcritureClick();
  int FChoix = -1;
  Currency FTotal;
};

class TFormAsTVVIParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsTVVIParam(QWidget* Parent = nullptr);
  int ShowModal();
  std::array<TGroupBoxChoixCptORI*, 3> Comptes{};  // charge, to pay, prepaid
  QPushButton *BitBtnCptDefaut, *BitBtnOK, *BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
};

class TFormAsTVVISaisie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsTVVISaisie(QWidget* Parent = nullptr);
  ~TFormAsTVVISaisie() override;
  // Shown modally once the revision settings are accepted; false otherwise (their check told why).
  bool AfficherFeuille();
  // The show step without the modal loop.
  void Preparer();

  QComboBox* ComboBoxAnnee;
  QLabel *LabelDeclaration, *LabelPremAnnee;
  QGroupBox* GroupBoxProv;
  std::array<TGroupBoxProvision*, 3> GroupBoxProvision{};
  QCheckBox* CheckBoxEngagement;
  QPushButton *BitBtnGeneration, *BitBtnSupprimerEcriture, *CBoutonListeEcritures, *BitBtnVisuEcr, *XPBitBtnApercu,
      *CBoutonListeGestion, *XPBitBtnGenerationEDI, *BitBtnParametre, *BitBtnFermer;
  QAction *MenuItemCreationEcr, *MenuItemRapprochementEcr, *MenuItemImmeubles, *MenuItemAssocie, *MenuItemInterposees;

  int AnneeDeclaration = 0;
  bool DeclaGen = false;
  bool EcritureAGen = true;
  int MillesimeLiasse = 0;
  TPagesTVVI Pages;

  void ComboBoxAnneeChange();
  void AfficherDeclaration();
  void MajBoutons();
  // "Génération" (true) or "Aperçu" (false).
  void GenererDeclaration(bool Generation);
  void AttenteEcritureSurTraitement();
  // The entry work in the wait window "Patientez" (the menu commands).
  void LancerAttenteEcriture();
  void BitBtnVisuEcrClick();
  void BitBtnSupprimerEcritureClick();
  void XPBitBtnGenerationEDIClick();
  void BitBtnParametreClick();

  // How the layout pages and the EDI payment window are shown (the tests look at them instead).
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;
  std::function<void(TFormEDIPAYE& Paiement)> MontrerEDIPAYE;
  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }

protected:
  void done(int Resultat) override;

private:
  void InitAnnees();
  void InitProvisions();
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::unique_ptr<TKELTable> FTableCerfa;
  int FMillesimeCharge = 0;
};

}  // namespace kel
