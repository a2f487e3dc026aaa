// TFrameCETPlafondVA, the value-added cap page of the CET host form: the tax year or years of the exercise on tabs,
// for the year shown the CFE and CVAE with their reductions, the value added retained and brought back to 12 months,
// the rate of the year, the cap, the relief with its limits and the part of the exercise, recomputed at every
// change; its inputs (months, minimum contribution, accounts, reduction lines) stored in CET_PLAF_VA; the entries
// "ORI_PLVA" (preview, reconciliation, unattended run for the host's generator), their viewing and deletion; the
// recap print. The rules are yearend/cet/DonneesPlafondVACET.h's and EcrituresPlafondVACET.h's. Qt 6 Widgets, main
// thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/DonneesPlafondVACET.h"

namespace kel {

// The chooser of the accounts of COMPTE under the roots ("N° compte", "Libellé", title "Sélection"), opened on
// Compte; the chosen code in Compte; false when nothing is chosen. Each root is a bound pattern.
bool ChoisirCompteRacinesCET(const std::vector<std::string>& Racines, std::string& Compte);

class TFormCET_Justificatif;
class TFormCET_EditionPlafonVA;
class TPrevisualisation;
class TFormCET_PlafonVAEtab;
class TModificationFDP;
class TFormPrev;

class TFrameCETPlafondVA : public TFrame {
  Q_OBJECT
public:
  explicit TFrameCETPlafondVA(QWidget* Parent = nullptr);
  ~TFrameCETPlafondVA() override;

  QTabBar* TabControlPlafondVA;
  QLabel *LabelMonnaieCFE, *LabelMonnaieReductCFE, *LabelMonnaieTotalCFE, *LabelMonnaieCVAE, *LabelMonnaieReducCVAE,
      *LabelMonnaieTotalCVAE, *LabelMonnaieTotalCET, *LabelMonnaieVA, *LabelMonnaieVARetenue, *LabelMonnaieTaux, *LabelMonnaieTotal,
      *LabelMonnaieMtDegrevement, *LabelMonnaiePartExercice;
  QLabel *LabelMontantGlobal, *LabelMontantCotisMini, *LabelDegrevement, *LabelProratise, *LabelMois;
  QLineEdit *EditNbMois, *EditVARet;
  QSpinBox *UpDownNbMois, *UpDownVARet;
  TEditMonnaie* DBEditMonnaieCPV_COTIS_MINI;
  QLineEdit *EditChoixCompteCredit, *EditChoixCompteDebit;
  QPushButton* XPBitBtnSaisieCFE;  // the CFE per establishment
  QPushButton *XPBitBtnChoixCompteCredit, *XPBitBtnChoixCompteDebit, *XPBitBtnReducCFE, *XPBitBtnReducCVAE, *XPBitBtnEcriture,
      *XPBitBtnVisuEcr, *XPBitBtnSuppEcr, *XPBitBtnEdition;
  QMenu *MenuEcriture, *MenuEdition;
  QAction *MenuItemCreation, *MenuItemRapprochement, *MenuItemCerfa1327CET, *MenuItemCerfa1327SCET, *MenuItemRecapPlafondVA;

  // Host protocol.
  void FrameEnter();
  void AffichageChargement();
  void MAJTabControl();
  void MontantCFEGlobal();
  void MAJParametre();
  bool VerificationPourGenerationAutomatique();
  void AttenteEcritureSurTraitement();
  bool FGenAuto = false;
  bool Ecriture = true;
  std::unique_ptr<TORIGenRetour> FORIGenRetour;
  std::string FMessageVerification;
  std::string AnneeSelect;
  int ColonneMasquer = 0;
  TCET_PLAFOND_VA NbreOnglet = TPV_N;

  void TabControlPlafondVAChange();
  // Both month edits stored into the shown year, then recomputed.
  void EditNbMoisExit();
  void DBEditMonnaieCPV_COTIS_MINIExit();
  void XPBitBtnChoixCompteCreditClick();
  void XPBitBtnChoixCompteDebitClick();
  void XPBitBtnReducCFEClick();
  void XPBitBtnSaisieCFEClick();
  // How the establishments' grid is shown (the tests answer it): mode, column hidden, caption.
  std::function<void(TFormCET_PlafonVAEtab& Grille, int Masque, const std::string& Titre)> MontrerEtablissements;
  void XPBitBtnReducCVAEClick();
  void MenuItemCreationClick();
  void MenuItemRapprochementClick();
  void XPBitBtnVisuEcrClick();
  void XPBitBtnSuppEcrClick();
  void MenuItemRecapPlafondVAClick();
  // The 1327-CET and 1327-S-CET: the layout year (the previous one on a question), the question on stored data,
  // the loading into CFE_1327 and the preview.
  void MenuItemCerfa1327CETClick();
  void MenuItemCerfa1327SCETClick();
  bool Gestion1327 = true;
  bool ContinuerTrt1327 = false, Recharger1327 = false;
  int MillesimeLiasse1327 = 0, MillesimeLiasse1327S = 0;
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu1327;
  TPrevisualisation& Previsualisation1327() { return *FPrevisualisation1327; }
  void MajBoutonsEcriturePlafondVA();

  // Whether the tab shown is year N.
  bool AnneeNAffichee() const;
  Currency PartExercice() const { return FPart; }
  Currency Degrevement() const { return FCalcul.Degrevement.Montant; }

  // How the justification window, the account chooser and the recap print are shown (the tests answer them).
  std::function<void(TFormCET_Justificatif& Fenetre, const std::string& Colonne, const std::string& Titre)> MontrerJustificatif;
  // The accounts among the roots; the chosen one in Compte; false when nothing is chosen.
  std::function<bool(const std::vector<std::string>& Racines, std::string& Compte)> ChoisirCompte;
  std::function<void(TFormCET_EditionPlafonVA& Edition)> MontrerRecap;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void ChoisirComptePlafondVA(bool Credit);
  void Justifier(bool CFE);
  void Declaration1327(bool CET);
  void DemanderMiseAJour1327(const std::string& Declaration);
  void PreparerPages1327(TFormPrev& Moniteur);
  std::unique_ptr<TPrevisualisation> FPrevisualisation1327;
  std::unique_ptr<TModificationFDP> FModificationFDP1327;
  TCalculPlafondVA FCalcul;
  Currency FPart;
  bool FChargement = false;
};

}  // namespace kel
