// The windows of the business and land tax tool: the main window TFormTP_TaxePro ("Taxe professionnelle au " or
// "Taxe foncière au " + the revision date) listing the establishments of its mode with what is to pay and what was
// paid in advance, its entry "ORI_RTXP" or "ORI_RTXF" (preview, reconciliation), viewing and deleting it, adding and
// deleting an establishment, the closing question after a change; the detail of an establishment
// (TFormTP_DetailEtab) with the ticks of the charge-account analysis; the new establishment window
// (TFormTP_AjoutEtablissement); the settings of each tax (TFormTP_Parametrage, TFormTF_Parametrage). The rules are
// yearend/taxepro/TaxePro.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/taxepro/TaxePro.h"

namespace kel {

class TFormTP_TaxePro;
class TFormORI_AnaCptCharge;
class TGroupBoxChoixCptORI;
class TPrevisualisation;
class TModificationFDP;

// The months field of the detail: two digits with its up-down (0 to 99); left empty, it holds 0.
class TEditNbMois : public QSpinBox {
public:
  explicit TEditNbMois(QWidget* Parent = nullptr) : QSpinBox(Parent) {}
  void fixup(QString& Texte) const override;
};

class TFormTP_DetailEtab : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTP_DetailEtab(TFormTP_TaxePro& Principale);
  int ShowModal();

  QLabel *StaticTextEtaCode, *DBTextTP_ETA_RS, *LabelN, *LabelN_1, *LabelProratise, *Label2, *LabelAcAnt;
  QLabel *LabelMonnaiePartExo, *LabelMonnaieAPayerN, *LabelMonnaieAPayerN_1, *LabelMonnaieConsAvaN, *LabelMonnaieConsAvaN_1;
  TEditMonnaie *DBEditMonnaieTP_MT_N, *DBEditMonnaieTP_MT_N_1, *DBEditMonnaieTP_DEJ_PAY_N, *DBEditMonnaieTP_DEJ_PAY_N_1,
      *DBEditMonnaieTP_ACOMPTE;
  TEditNbMois* EditNbMois;
  QLineEdit* EditCompteChg;
  QPushButton *BitBtnDejPayN, *BitBtnDejPayN_1, *BitBtnCptChg, *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier,
      *BitBtnFermer, *BitBtnEdition;

  // The main window's current row shown: code, name, amounts, account (the default root padded when empty), months.
  void Afficher();
  // The figures of the edits as they are typed.
  void CalculeMontant();
  // The edits into the row; the main window notes the change when something was written.
  void Enregistrer();
  // Leaving the paid edit of N (N_1 false) or N-1: stored, then coloured when the ticked lines differ.
  void QuitterDejaPaye(bool N_1);
  // "...": the analysis shown on the lines of this establishment or of none, then each year's ticked total
  // against the typed amount.
  void DejaPayeClick();
  void CompteChargeClick();
  bool DejaPayeSurligne(bool N_1) const;
  // The N and N-1 controls, as the main window's show step sets them.
  void ActiverN(bool Oui);
  void ActiverN_1(bool Oui);

protected:
  void done(int Resultat) override;

private:
  TEtablissementTP Saisie() const;
  std::string RacinesDefaut() const;
  Currency TotalCoche(bool N_1) const;
  void Surligner(TEditMonnaie* Edit, bool Oui);
  TFormTP_TaxePro& FPrincipale;
  TEtablissementTP FEtab;
  bool FChargement = false;
  // An account was chosen with "..." since the row was shown.
  bool FCompteChoisi = false;
};

class TFormTP_AjoutEtablissement : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTP_AjoutEtablissement(const TModeTaxePro& Mode, QWidget* Parent = nullptr);
  int ShowModal();
  QLineEdit *EditCodeEtab, *EditRSEta;
  QPushButton *BitBtnOK, *BitBtnAnnuler;
  void OKClick();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  const TModeTaxePro& FMode;
};

// "Mode de récupération": update or overwrite the business tax rows, and the date whose year names the payroll file.
class TFormTP_RecupPaie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTP_RecupPaie(QWidget* Parent = nullptr);
  int ShowModal();
  QRadioButton *RadioMettreAJour, *RadioEcraser;
  QLineEdit* MaskEditDate;
  QPushButton *BitBtnOk, *BitBtnAnnuler;
  TDateTime DateRecup = 0;
  // "Ecraser" chosen and confirmed.
  bool Ecraser = false;
  void OkClick();
};

// "Paramétrage de la taxe professionnelle" (coTaxePro) or "Paramétrage de la taxe foncière" (coTaxeFonciere): the
// three accounts, and for the business tax the payroll dossier; saved on closing.
class TFormTP_Parametrage : public TFicheBDD {
  Q_OBJECT
public:
  TFormTP_Parametrage(TCodeORI Code, QWidget* Parent = nullptr);
  int ShowModal();
  TGroupBoxChoixCptORI *GroupBoxChoixCptCharge, *GroupBoxChoixCptChargeAva, *GroupBoxCompteCharge;
  QLineEdit* DBEditTPP_DOS_PAIE = nullptr;  // business tax only
  // "...": the payroll dossier among the firm's dossiers that have the payroll (business tax only).
  QPushButton* XPBitBtnChoixDossier = nullptr;
  void ChoixDossierClick();
  QPushButton *BitBtnCptDefaut, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  TCodeORI FCode;
};

class TFormTP_TaxePro : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTP_TaxePro(QWidget* Parent = nullptr);
  ~TFormTP_TaxePro() override;
  // Opens in the mode of TP (coTaxePro, coTaxeFonciere) once the revision settings are complete; false otherwise
  // (their check told what is missing).
  bool AfficherFeuille(TCodeORI TP);
  // The mode and the show step, without the modal loop.
  void Preparer(TCodeORI TP);
  const TModeTaxePro& Mode() const { return *FMode; }

  // The rows of the mode again, the current code kept.
  void ChargerGrille();
  std::string CodeCourant() const;
  // Moves the current row (the detail's navigator): first, prior, next, last.
  void Deplacer(int Vers);
  void GererBoutons();
  void DetailClick();
  void AjoutClick();
  void SupprimerClick();
  void CreationClick();
  void RapprochementClick();
  void VisuEcrClick();
  void SuppEcrClick();
  void ParametreClick();
  // "&Récup paie": the recovery window, then the establishments of the payroll file of the date's year.
  void RecupPaieClick();
  TDateTime FDateRecup = 0;
  // The print choice of every establishment of the mode (Code empty) or of that one only.
  void EditionClick(const std::string& Code = std::string());
  // The entry work (VerificationTP's warning, the lines, the list of the refused ones, then the preview or the
  // reconciliation), run by LancerAttenteEcriture in the wait window "Patientez".
  void AttenteEcritureSurTraitement();
  void LancerAttenteEcriture();
  // "Cerfa TP 1003" (Simplifie false) or "Cerfa TP 1003S": a form already prepared is updated or not as the user
  // answers, then its pages are shown.
  void Cerfa1003Click(bool Simplifie);
  // "Cerfa TP 1327": the same for the value-added form, whose pages 2 and 3 compute their groupings.
  void Cerfa1327Click();
  // How the form pages are shown (the tests look at them instead).
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;
  TPrevisualisation& PrevisualisationCerfa() { return *FPrevisualisation; }
  // The page-filling window of the form pages (its buttons run their field actions).
  TModificationFDP& ModificationFDP() { return *FModificationFDP; }

  bool Ecriture = true;
  bool ModificationFiche = false;
  std::string FDossierPaie;
  std::unique_ptr<TFormTP_DetailEtab> Detail;

  QTableWidget* DBGrid;  // "Raison sociale", "Taxe pro. à payer", "Taxe pro. const. av."
  QPushButton *BitBtnParametre, *BitBtnSuppEcr, *BitBtnVisuEcr, *BitBtnFermer, *BitBtnEdition, *CBoutonListe,
      *CBoutonListeEcriture, *BitBtnRecupPaie, *BitBtnDetail, *BitBtnAjout, *BitBtnSupprimer;
  QMenu *MenuEcriture, *MenuEdition, *PopupMenu;
  QAction *MenuItemCreation, *MenuItemRapprochement, *MenuItemCerfa1003, *MenuItemCerfa1003S, *MenuItemCerfa1327;

protected:
  void done(int Resultat) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  const TModeTaxePro* FMode;
  std::vector<TEtablissementTP> FLignes;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
};

}  // namespace kel
