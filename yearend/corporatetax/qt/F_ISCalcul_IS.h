// "Calcul de l'impôt sur les sociétés": the corporate income tax of the exercise from the fiscal result its caller
// sets (the 2058-A window, or the generator in generation mode): the five tax rows of the scale in force, the gross
// tax and the social contribution (yearend/corporatetax/tax/CalculIS.h), last year's figures, the reduced-rate
// screen, the year-end entry "ORI_RGIS" with its preview, reconciliation, view and deletion, the group forms, the
// tax-credit forms, the balance statement 2572 with its recap and EDI payment check, and the print of the
// computation. What it stores when it closes: the last result and revision date, the base at
// rate 4 and this year's figures as extra-accounting values. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/MontantsIS.h"
#include "yearend/corporatetax/tax/CalculIS.h"

namespace kel {

class TApercuCreditsIS;
class TApercuPageCerfaIS;
class TApercuReleve2572IS;
class TFormEditionISCalcul_IS;
class TEditMonnaie;
class TLabelMonnaie;

// What the EDI payment window of the tax office receives for the balance of the corporate tax ("ISS"); the
// windows' start-up installs the window that shows it (without it the button does nothing but its checks).
// An instalment ("IS") carries its number in NumAc.
struct TPaiementEDIIS {
  Currency APayer;
  std::string TypGen = "ISS", DateGen, DateDeb, DateFin, NumAc;
  int32_t Millesime = 0;
};
using TOuvrirPaiementEDIIS = std::function<void(QWidget* Parent, const TPaiementEDIIS& Paiement)>;
void DefinirOuvrirPaiementEDIIS(TOuvrirPaiementEDIIS Ouvrir);
// Opens the installed payment window; nothing without one.
void OuvrirPaiementEDIIS(QWidget* Parent, const TPaiementEDIIS& Paiement);

class TFormISCalcul_IS : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISCalcul_IS(QWidget* Parent = nullptr);
  ~TFormISCalcul_IS() override;

  // Set by the caller before showing.
  Currency FMontantXN;
  std::string TableTMP_REGROUP_IS = "TMP_REGROUP_IS";
  // The reduced-rate window's line a, line c and profit after deficits, from the add-back form that gave
  // FMontantXN. Unset, or once the window takes the group's or the 2058-A bis result instead, that result stands
  // for line a and for the profit, and line c is 0.
  std::optional<TMontantsTauxReduit> FMontantsTauxReduit;

  // Generation mode (the generator's unattended road): "Continuer" instead of "Fermer", the entry controls hidden.
  bool FGenAuto = false;
  void DefinirModeGeneration(bool Actif);
  std::unique_ptr<TORIGenRetour> FORIGenRetour;
  std::string FMessageVerification;
  // The checks of an unattended generation (FMessageVerification keeps the failure).
  bool VerificationPourGenerationAutomatique();
  // Makes the entry: generation mode generates it (FORIGenRetour), else Ecriture previews or reconciles it.
  void TraiterEcriture(bool Ecriture);
  void SupprimerEcriture();
  void ActualiserBoutons();
  // Recomputes from the rows on screen (each edit triggers it on leaving).
  // Everything shown again; Bases: rows 3 and 4 split anew from the result and stored, else read as stored.
  void Recalculer(bool Bases = false);
  // "EDI-Paiement...": the checks of the statement, then the payment window with its amount and dates.
  void PaiementEDI();

  // The tax-credit and reduction forms, which the add-back and fiscal-result screens call from their menus: each
  // previews its pages, then books and reports the credit.
  void CreditImpotDirigeant2079FCE();
  void CreditImpotFamille2079FA();
  void CreditImpotRecherche2069A();
  void CreditImpotRecherche2069AAnnexes();
  void CreditImpotMetierART2079ART();
  void CreditImpotInvCorse2069D();
  void ReductionImpotMecenat2069M();
  void CreditImpotCompetEmploi2079CICE();
  void CreditImpotValeurMobiliere2066();
  void ReportArriereDeficits2039SD();
  void ReductionCreditImpot2069RCI();
  TApercuCreditsIS& ApercuCredits();
  // "2058RG" (a group parent on the group's result) and "2058ABis" (a member computing on its 2058-A bis): the
  // group form previewed for completion, then the result reloaded and the tax recomputed.
  void Gestion2058Groupe(bool RG);
  TApercuPageCerfaIS& ApercuGroupe();
  // "Relevé solde IS 2572" (computed from this window's figures) and its recap.
  void ReleveSoldeIS2572();
  void RecapitulatifIS2572R();
  TApercuReleve2572IS& ApercuReleve();
  // "Calcul IS": the row stored, the print of the computation previewed with this window's bases.
  void EditionCalculIS();
  TFormEditionISCalcul_IS& FormEditionCalculIS();
  // The statement is offered at the exercise end, or at a 31 December inside an exercise running past the next one.
  bool ReleveSoldeISPossible() const;

  TBaremeCalculIS BaremeISEnCours = TBaremeCalculIS::tbcAPartir2022;
  // A group parent computes on the group's result (it answered Yes at the opening).
  bool GestionGroupe = false;
  Currency MontantPlafReduit;
  const TResultatIS& Resultat() const { return FResultat; }

  TLabelMonnaie *LabelResultatFiscal, *LabelChiffreAffaires, *LabelMontant1, *LabelBase2, *LabelMontant2, *LabelBase3,
      *LabelMontant3, *LabelBase4, *LabelMontant4, *LabelMontantSPE, *LabelTotalISBrut, *LabelAssiette,
      *LabelAssietteApres, *LabelContribution, *LabelRFComparaison, *LabelISBrutComparaison;
  TEditMonnaie *EditMonnaieBase1, *EditMonnaieBaseSPE, *EditMonnaieAbattement;
  QLineEdit *DBEditCALC_TAUX1, *DBEditCALC_TAUX2, *DBEditCALC_TAUX3, *DBEditCALC_TAUX4, *DBEditCALC_TAUX_SPE, *DBEditCALC_TAUX;
  QLabel *LabelTaux3, *LabelTaux4, *LabelPourcent3, *LabelPourcent4, *LabelAttention, *LabelTotalNegatif, *LabelAlerteExo;
  QCheckBox *DBCheckBoxCALC_EXO_CS, *CheckBoxCALC_TX31_2020_CA250M, *CheckBoxCALC_TX27_2021_CA250M;
  QGroupBox* GroupBoxComparaison;
  QPushButton *XPBitBtnGestion2058RG, *XPBitBtnGestion2058ABis;
  QPushButton *BitBtnTaux2, *BitBtnFermer, *BitBtnParamCompte, *BitBtnSupprEcr, *BitBtnVisuEcr, *BitBtnEDI, *BitBtnContribExcep;
  QToolButton *BitBtnEdition, *BitBtnEcriture;
  QAction *MenuItemCreerEcritures, *MenuItemRapprochement, *MenuItemReleveSoldeIS, *MenuItemAcompteIS,
      *MenuItemDemandeRemboursementCI2573;
  QAction *MenuItemRecapitulatifIS2572R, *MenuItemCalculIS1;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Initialiser();
  // The group's fiscal result, long-term gains base and turnover from its groupings (TMP_IS_MERE).
  void ChargerResultatGroupe();
  // The member's fiscal result from its 2058-A bis (TMP_IS_FILLE).
  void ChargerResultat2058ABis();
  void AfficherLignesBareme(bool Stocker);
  void OuvrirTauxReduit();
  // The long-term gains base, rounded to a euro, where the next opening reads it back.
  void EnregistrerBasePlusValues();
  void Enregistrer();
  void EnregistrerFermeture();
  void EnregistrerTaux(QLineEdit* Edit, const char* Colonne);
  void AlerteExoneration();
  TDonneesIS Donnees() const;

  std::unique_ptr<TApercuCreditsIS> FApercuCredits;
  std::unique_ptr<TApercuPageCerfaIS> FApercuGroupe;
  std::unique_ptr<TApercuReleve2572IS> FApercuReleve;
  std::unique_ptr<TFormEditionISCalcul_IS> FEditionCalcul;
  TResultatIS FResultat;
  Currency FChiffreAffaires = MontantNonRenseigne;
  bool FInitialise = false;
  bool FOuvertureInterrompue = false;
};

}  // namespace kel
