// "Déduction pour investissement/pour aléas" on Qt 6 Widgets (function "RDPI"): the tabs of the base, the
// ceilings, the deduction amount with its savings, the DPI stocks, the DPI allocated to company shares and the
// DEP follow-up, and "&Créer extra-cpt..."; the rules are yearend/deductions/assistant/'s. Values are stored as
// they are entered. Refused in a revision of N+1. Main thread, dossier open.
#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <utility>
#include <vector>

#include <functional>
#include <memory>

#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/deductions/assistant/DeductionDPIDPA.h"
#include "yearend/deductions/assistant/ExtraComptableDPIDPA.h"
#include "yearend/deductions/assistant/FormeDPIDPA.h"
#include "yearend/deductions/assistant/StocksDPI.h"
#include "yearend/deductions/assistant/SuiviDEP.h"

namespace kel {

class TBoutonGED;
class TPrevisualisation;

class TFormDPIDPA : public TKELForm {
  Q_OBJECT
public:
  explicit TFormDPIDPA(QWidget* Parent = nullptr);
  ~TFormDPIDPA() override;

  // The N+1 refusal (a warning, false), else PreparerAffichage and the window shown modally; a failure of the
  // preparation (a grouping missing from the booklet) is shown and opens nothing.
  bool AfficherFeuille();
  // Loads and computes everything, then shows it.
  void PreparerAffichage();
  // The figures shown again after a change.
  void Afficher();
  // The exit of the deduction and savings fields (a refusal shown).
  void ValiderDeduction();
  void ValiderPourcentage();
  // A new share, or the current one, in the shares entry window; the grid filled again on it.
  void SaisirPartSociale(bool Nouvelle);
  // The current shares line deleted after the question.
  void SupprimerPartSociale();
  // The allocations of the exercise selected in the upper stock grid; a cell typed in them (stocks, DPI amount,
  // allocated amount), an older exercise's after its question; the history amounts.
  void RemplirAffectation();
  void ValiderAffectation(int Ligne, int Colonne);
  void ValiderHistorique(bool VariationNm1);
  // A cell of the DEP grid typed: the row's rules, then the row stored or put back (the warning shown).
  void ValiderLigneDEP(int Ligne, int Colonne);
  // "La DEP %s ne peut plus être utilisée sur l'année %d" for a row of a DEP no longer usable.
  void AvertirDEPCloturee(int Ligne);
  // An edit of a DEP cell about to start: true when it is refused (a DEP no longer usable, or the amount or the
  // start balance it needs first), its message shown.
  bool RefuserEditionDEP(int Ligne, int Colonne);
  // Tab (or Shift+Tab) in the allocation grid: the next (previous) cell open to entry, else the next (previous)
  // control of the window.
  void TabulerAffectation(bool Arriere);
  void CreerExtraComptable();
  // "&Editions...": the entries of the menu, enabled by the DPI stocks and the current shares line; Editer previews
  // one (the DEP follow-up without rows: its information).
  enum TEdition { edDeduction, edDPIStock, edPlanEtalement, edSuiviParts, edSuiviDEP, edDPIExercice, edDPICinq, edDPIRecap };
  void PreparerMenuEditions();
  void Editer(TEdition Edition);
  QMenu* MenuEditions = nullptr;
  // The statements "AGB_DPI_EXERCICE.vre", "AGB_DPI_CINQ.vre" and "AGB_DPI.vre": the DPI stock values written in a
  // transaction of their own (a cancel stops), the statement's groupings computed over the periods into
  // TMP_REGROUP_DPISTOCK of the temporary base, then the preview (SortirEtat, the preview itself unless replaced),
  // its comments removed and its dynamic fields filled. A missing layout is refused with its message.
  void EditerEtatDPIStock(const TEtatDPIStock& Etat);
  std::function<void(TPrevisualisation&)> SortirEtat;
  // The document button: its menu prepared from the elements "GED" and "GEDD" (criteria "DPI-DPA" with the current
  // DPI stock row), its links stored as those elements.
  void PreparerMenuGED();
  TBoutonGED* BoutonGED = nullptr;
  QMenu* MenuGED = nullptr;
  QAction *MenuItemOuvrirDoc = nullptr, *MenuItemLierDoc = nullptr, *MenuItemSupprimerLien = nullptr, *MenuItemOuvrirGED = nullptr,
          *MenuItemAjouterDA = nullptr;
  // "&Paramètres...": the settings window, then everything recomputed.
  void Parametrer();

  QTabWidget *Onglets, *OngletsPlafond;
  QWidget *PageAssiette, *PagePlafond, *PageMontant, *PageStocks, *PageParts, *PageDPA, *PageDEP, *PageComplementDPA;
  QLabel *LblResultat1, *LblAssiette, *LblResultat2, *LblMontantAnnuel, *LblMarge, *LblPlafondExercice, *LblMessageExercice,
      *LblPlafondMajore, *LblMessageMajore, *LblCalcul, *LblCalculMajore, *LblMaximum, *LblEpargne, *LblBlocageDEP, *LblMessageDPIStock, *LblMessageDEP;
  // The DEP tab: "Année : " the closing year; "Cumul depuis 2019" (total, used, not yet reported); the detail
  // marker of the savings-level add-back beside the message, shown when it is due.
  QLabel *LblAnneeDEP, *LblTotalDEP, *LblTotalUtiliseDEP, *LblNonRapporteDEP;
  TContexte* ContexteDetailDEP;
  QLineEdit *EditDeduction, *EditPourcentage, *EditEpargneDEP;
  // "Montant": the base and the ceiling beside the maximum; "Epargne professionnelle": the savings figures of the
  // exercise and its comment. "Plafond majoré": its result, annual amount and what is left of its cumulative value.
  QLabel *LblAssietteMontant, *LblPlafondMontant, *LblResultatMajore, *LblMontantAnnuelMajore, *LblCumuleMajore;
  QLineEdit *EditSommeBancaire, *EditStockFourrage, *EditStockProdAnim, *EditCreances;
  QPlainTextEdit* MemoCommentaire;
  QSpinBox* SpinNbAssocies;
  QComboBox* ComboReintegration;  // "N", "N+1"
  QTableWidget *GrilleStocks = nullptr, *GrilleAffectation = nullptr, *GrilleParts = nullptr, *GrilleDEP = nullptr;
  QLineEdit *EditVarCumNm1, *EditDPIAcqNm6;
  QLabel *LblVarCumNm1, *LblDPIAcqNm6;
  QPushButton *BtnCreerExtra, *BtnParametres, *BtnEditions, *BtnFermer, *BtnSupprimerPart, *BtnAjouterPart, *BtnModifierPart;
  // The "..." of the elements lists: result 1, excluded and included elements, result 2, the cumulative amounts.
  QPushButton *BtnResultat1, *BtnExclure, *BtnInclure, *BtnResultat2, *BtnCumul, *BtnCumulMajore;

  TDeductionDPIDPA Deduction;
  TSuiviDPIStock Stocks;
  TSuiviDEP DEP;
  TOngletDEP Onglet;
  TReintegrationDPIStock ReintegrationStock;
  std::vector<TLignePartSocialeDPI> Parts;
  std::unique_ptr<TGenererEcritureAssistantTransactionel> GenExtraCpt;

protected:
  void hideEvent(QHideEvent* Event) override;
  // The window's record keys (F7 previous, Shift+F7 first, F8 next, Shift+F8 last) on the table the tab shows:
  // the DPI stock exercises on "DPI Stocks", the shares on "DPI Parts sociales".
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  QPushButton* Liste(QFormLayout* Forme, const char* Titre, TTypeElementDPIDPA Type);
  // Beside each list's button, the mark of a list holding elements ("%d éléments").
  std::vector<std::pair<QLabel*, TTypeElementDPIDPA>> FMarques;
  void RemplirParts(int32_t DpsCode);
  bool Periodes0Prets() const;
  bool FChargementDEP = false, FChargementStocks = false, FConfirme = false;
  // The N-1 DPI was never entered at the process's first opening: its "DPI Stocks Totale" stays open to entry.
  bool FDPIStockNm1Null = false;
  int32_t FIndiceSelection = 0;
  void ApresModificationStocks(const std::string& Message);
};

}  // namespace kel
