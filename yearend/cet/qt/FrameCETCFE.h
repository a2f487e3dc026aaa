// TFrameCETCFE, the CFE page of the CET host form: the establishments of CET_ETABLISSEMENT with the CFE charge to pay
// and paid in advance of the one civil year that counts (four decimals), their totals, the establishments window and
// deletion, the year-end entry "ORI_CFE" (preview, reconciliation, automatic generation for the host's generator),
// its viewing and deletion, and the declarations 1447-M and 1447-C of the current establishment with their page
// counts and preview. The rules are yearend/cet/EcrituresCFE.h's and Declarations1447CFE.h's. Ctrl+Delete in the
// grid deletes nothing. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/Declarations1447CFE.h"
#include "yearend/cet/EcrituresCFE.h"

namespace kel {

class TPrevisualisation;
class TModificationFDP;
class TFormPrev;
class TFormCET_Edition1447;
class TFormCFE_Detail;
class TFormCetSelectEtabEdition;
class TFormCET_RecupPaie;

class TFrameCETCFE : public TFrame {
  Q_OBJECT
public:
  explicit TFrameCETCFE(QWidget* Parent = nullptr);
  ~TFrameCETCFE() override;

  QTableWidget* DBGridCFE;  // Code, Raison sociale, Commune, Charge à payer, Charge constatée d'avance
  QLabel* LabelTotalAPayer;
  QLabel* LabelTotalConstAvance;
  QPushButton* XPBitBtnRecupPaie;  // "&Récup paie", shown when the exercise has a payroll base
  QPushButton *XPBitBtnDetail, *XPBitBtnGestionEtab, *XPBitBtnSupprimer, *XPBitBtnEcriture, *XPBitBtnVisuEcr, *XPBitBtnSuppEcr, *XPBitBtnEdition;
  QMenu *MenuEcriture, *MenuEdition;
  QAction *MenuItemCreation, *MenuItemRapprochement, *MenuItem1447M, *MenuItem1447C, *MenuItemRecapCFE;
  // The grid's context menu: "Détail établissement...", "Gestion établissement...", "Suppression établissement...",
  // "Récup Paie", "1447M", "1447C" (the entries of the buttons and lists of the same names).
  QMenu* PopupMenuGrille;
  QAction *MenuItemDetailEtab, *MenuItemGestionEtab, *MenuItemSuppressionEtab, *MenuItemRecupPaie, *MenuItemGrille1447M,
      *MenuItemGrille1447C;

  // Host protocol.
  void FrameEnter();
  void GererBoutonCFE();
  bool VerificationPourGenerationAutomatique();
  void AttenteEcritureSurTraitement();
  bool FGenAuto = false;
  bool Ecriture = true;
  std::unique_ptr<TORIGenRetour> FORIGenRetour;
  std::string FMessageVerification;
  std::string CodeEtab;  // of the last declaration, "#" made "$"
  const TInterrupteursCFE& Interrupteurs() const { return FInterrupteurs; }
  // The grid's rows again from the table, the totals recomputed.
  void ChargerGrille();
  // The code of the current row; empty without row.
  std::string CodeCourant() const;
  // The charges of row Ligne (4 decimals) as the grid holds them.
  Currency APayer(int Ligne) const;
  Currency ConstAvance(int Ligne) const;

  void MenuItemCreationClick();
  void MenuItemRapprochementClick();
  void XPBitBtnVisuEcrClick();
  void XPBitBtnSuppEcrClick();
  void XPBitBtnSupprimerClick();
  void XPBitBtnGestionEtabClick();
  // The detail window on the current establishment, then the grid again on the same code.
  void XPBitBtnDetailClick();
  void MenuItem1447MClick();
  void MenuItem1447CClick();
  // "Récapitulatif CFE": the selection window of the establishment prints, without range, on the summary.
  void MenuItemRecapCFEClick();
  // The mode window, then the recovery (its information message when the year has no payroll), the grid again.
  void XPBitBtnRecupPaieClick();
  std::function<int(TFormCET_RecupPaie& Mode)> DemanderModeRecupPaie;
  std::function<void(TFormCetSelectEtabEdition& Selection)> MontrerSelection;
  // The keys, values and preview of a declaration for an establishment.
  void Appel1447(char Type, const std::string& CodeEtablissement, int NbBiens, int NbArticles);

  // How the page-count dialogs, the 1447 pages and the establishments window are shown (the tests look at them).
  std::function<int(TFormCET_Edition1447& Dialogue)> DemanderPages;
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;
  std::function<void(TFormCFE_Detail& Detail)> MontrerDetail;
  TPrevisualisation& Previsualisation1447() { return *FPrevisualisation; }

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void PreparerPages1447(TFormPrev& Moniteur);

  TInterrupteursCFE FInterrupteurs;
  std::vector<std::string> FCodes;
  std::vector<TChargesCFE> FCharges;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
};

}  // namespace kel
