// "Cohérence de TVA" (TFormCoherenceTVA): for the collected or the deductible side up to the revision date, the
// invoiced VAT per code (base, theoretical VAT, posted VAT, difference) and the VAT accounts' balances against
// the returns with the gap to justify (vat/controls/CoherenceTVA.h), on the VAT control given; it refreshes the
// control and opens the accounts in error for every code, for the side or for one code; opened by the year-end
// reconciliation assistant, it offers that assistant's reconciliation prints. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include "ui/qt/TFicheBDD.h"
#include "vat/controls/ControleTVA.h"

namespace kel {

class TFormControleTVA;

class TFormCoherenceTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCoherenceTVA(QWidget* Parent = nullptr);
  ~TFormCoherenceTVA() override;

  // Tab 1 for the deductible side, else tab 0; modal. Fiche: the year-end reconciliation assistant that opened it
  // (its reconciliation prints offered, its tabs' tables read again after a refresh), or none.
  void AfficherFeuille(TControleTVA& Controle, bool Deductible, TFormControleTVA* Fiche = nullptr);
  // The computation of the active tab.
  void Calculer();

  enum : int { ccCode, ccTaux, ccCompte, ccHT, ccTVATheorique, ccTVA, ccDifference };

  QTabBar* TabControl;
  QTableWidget* DBGridTMP_HT;
  QTableWidget* DBGridComptesTVA;
  QCheckBox *CheckBoxComptesTVA, *CheckBoxEviterEcrInv;
  QLabel *LabelMonnaieTVATheorique, *LabelMonnaieTVA, *LabelMonnaieTVADifference, *LabelMonnaieTVAIC;
  QLabel *LabelMonnaieSommeTVATheorique, *LabelMonnaieSommeTVA, *LabelMonnaieSommeDiff;
  QLabel *LabelMonnaieSoldeInitial, *LabelMonnaieSoldeFinal, *LabelMonnaieTVADeclaration, *LabelTotalTVACollectees,
      *LabelMonnaieTotalTVACompta, *LabelMonnaieEcart;
  QLabel* LabelEcrErreurs;
  QPushButton *BitBtnRafraichir, *BitBtnFermer, *XPBitBtnDetail;
  // The help markers: their text as a hint.
  QLabel *ContexteEviterEcrInv, *ContexteCoherenceHT, *ContexteCoherenceTVA;
  QPushButton *XPBitBtnCom, *BitBtnDeclarations, *CBoutonListeParam, *BoutonGED, *CBoutonListeImprimer;
  QAction *MenuItemParametrageTVA, *MenuItemParametrageComptes, *MenuItemOuvrirLaGed;
  QAction *MenuItemEdRecapHT, *MenuItemEdCoherenceTVA, *MenuItemEdTVAColSurEncaisst, *MenuItemEdTVARecup;
  QAction* MenuItemDetail;

private:
  // The justification comment of the active side, in the rich-text editor; stored when the editor accepts it.
  void EditerCommentaire();
  // A settings window shown modally; settings changed run the refresh.
  void Parametrer(bool ComptesHT);
  // The pre-tax recap or the consistency print, through the selection window on the active side.
  void LancerEdition(bool Recap);
  // The accounts in error of the current row's code.
  void DetailLigne();
  // The accounts-in-error window on a code (empty: all) and a side (empty: both).
  void OuvrirErreurs(const std::string& Code, const std::string& ColDed);
  void Rafraichir();
  void AfficherComptes(bool Afficher);

  TControleTVA* ControleTVA = nullptr;
  TFormControleTVA* FicheControleTVA = nullptr;
};

extern TFormCoherenceTVA* FormCoherenceTVA;

// The dossier's folder of the VAT reconciliation's classification entry (function code "RTVA") in the document store.
void OuvrirGEDRapprochementTVA();

}  // namespace kel
