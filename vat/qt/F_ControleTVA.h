// "Contrôle de TVA jusqu'au ..." (TFormControleTVA): the year-end VAT reconciliation assistant. Opening it
// prepares the dossier's reconciliation rows for the revision date, runs the VAT control and, when the control
// goes on, shows three tabs: collected VAT (on debits or on receipts, after the customer accounts), deductible
// VAT (after the supplier accounts) and collected VAT on customer balances. It offers the VAT returns, the
// settings of the pre-tax and VAT accounts (the control run again when they changed), the VAT consistency, the
// accounts in error, the reconciliation, consistency and pre-tax prints, and writes back at closing the
// extra-accounting amounts changed on the first two tabs.
// TOGECTVA is its generator for the mass generation: the two VAT values booked, without window.
// Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "reports/ui/U_ORIGenerationEcr.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/controls/ControleTVA.h"

namespace kel {

class TFrameTVACollecteeSurDebit;
class TFrameTVARecupSurBienServ;
class TFrameTVASoldesClients;
class TORIGenRetour;

class TFormControleTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormControleTVA(QWidget* Parent = nullptr);
  ~TFormControleTVA() override;

  // The whole assistant; returns when the window closes (or at once when the control stops).
  void AfficherFeuille();
  void ChargerFrames();
  void RafraichirControleTVA();
  void RafraichirTablesTemporaires();
  // The window's own steps around a control already made (AfficherFeuille calls them).
  void Montrer();
  void Fermer();

  QTabWidget* PageControlTVA;
  QWidget *TabSheetCollecte, *TabSheetDebit, *TabSheetSoldeClient;
  QLabel* LabelEcrErreurs;
  QPushButton *BitBtnFermer, *BitBtnDeclarations, *CBoutonListeParam, *XPBitBtnCoherenceTVA, *XPBitBtnDifferences;
  QCheckBox *DBCheckBoxTP_RECUP_ORI_AUTO, *CheckBoxEviterEcrInv;
  QAction *MenuItemParametrageTVA, *MenuItemParametrageComptes;
  QAction *MenuItemEdRecapHT, *MenuItemEdCoherenceTVA, *MenuItemEdTVAColSurEncaisst, *MenuItemEdTVARecup;
  QPushButton *CBoutonListeImprimer, *BoutonGED;
  QAction* MenuItemOuvrirLaGed;
  // The print of the collected (deductible) side previewed; the tabs' temporary tables read again.
  void LancerEditionRapprochement();
  void LancerEditionRecupTVA();
  // The selection window of the pre-tax recap (Recap) or of the consistency print, on the active tab's side.
  void LancerEditionRecapHT(bool Recap);

  TFrameTVACollecteeSurDebit* FrameCollecteeSurDebit = nullptr;
  TFrameTVARecupSurBienServ* FrameRecupSurBienServ = nullptr;
  TFrameTVASoldesClients* FrameSoldesClients = nullptr;
  TControleTVA* ControleTVA = nullptr;

  void done(int Resultat) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void AfficherComptesEnErreur();
  void MettreAJourDifferences();
  bool RecuperationAuto() const;
};

// The generator of the mass generation: the reconciliation rows dated, the collected and deductible VAT
// booked written as extra-accounting values; "Il n'y a pas d'extra-comptable à générer !" when nothing was.
class TOGECTVA : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
