// "Formation continue au ..." (TFormFC_FormationContinue), the window of the continuing-training assistant: for the
// previous and the current column, the FPC and CPF bases, the abatement, the rates, the amounts due, the entered
// total and VAT, the amount paid and still to pay, the training body and the VAT of payments to other bodies; the
// year-end entry "ORI_RFCP" (create, reconcile, view, delete) and the question on closing after a recomputation.
// Qt 6 Widgets, main thread, modal.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/payrolltax/training/FormationContinue.h"

namespace kel {

class TFormFC_FormationContinue : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormFC_FormationContinue(QWidget* Parent = nullptr);
  // Shows the window modally when the revision settings are complete.
  int AfficherFeuille();

  struct TColonne {
    QLabel* LabelTaxe;
    TEditMonnaie *FC_FPC, *FC_CIF, *FC_DEP_LIB, *FC_MT_DU, *FC_MT_TVA, *EditMonnaieDejPay;
    QLineEdit* DBEditFC_ORGANISME;
    // "..." beside "Déjà payé HT": the charge-account analysis.
    QPushButton* BitBtnDetail;
    TLabelMonnaie *LabelMonnaieTxAbat, *LabelMonnaieMtDedAbat, *LabelMonnaieBaseAbat, *LabelMonnaieTxFCP, *LabelMonnaieTxCIF,
        *LabelMonnaieMtBrute, *LabelMonnaieMtDuFCP, *LabelMonnaieMtDuCIF, *LabelMonnaieTotMtDuCalc, *LabelMonnaieResteAPaye,
        *LabelMonnaieTxTVAFCP, *LabelMonnaieTxTVACIF, *LabelMonnaieTVADuFCP, *LabelMonnaieTVADuCIF,
        *LabelMonnaieResteAPayerTTC;
    // The "%" after the VAT rates, enabled with them.
    QLabel *PourcentTxTVAFCP, *PourcentTxTVACIF;
  };
  TColonne Precedent{}, EnCours{};
  // "&Paramètres...", shown to the collaborators holding the right "RPGO".
  QPushButton* BitBtnParametre;
  QPushButton* BitBtnEdition;
  QPushButton* CBoutonListeEcriture;
  QMenu* PopupMenuEcriture;
  QAction* Creation;
  QAction* Rapprochement;
  QPushButton* BitBtnVisuEcr;
  QPushButton* BitBtnSuppEcr;
  QPushButton* BitBtnFermer;

  std::string SufPrecedent, SufEnCours;
  bool FModeModif = false;

  void RecalculerTout();
  void MAJBoutonsEcriture();
  void AttenteEcritureSurTraitement(bool Ecriture);

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Charger();
  void DetailDejaPaye();
  void TeinterDejaPaye(bool EnCours);
  std::string DatePrecedente, DateEnCours;
  TColonne& Col(bool EnCours) { return EnCours ? this->EnCours : Precedent; }
  TEtatAssistantFC FEtat;
};

}  // namespace kel
