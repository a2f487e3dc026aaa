// "Contribution sociale de solidarité au ..." (TFormCSS_ContribSocialeSolidarite), the window of the solidarity
// contribution assistant: for the previous and the current column, the year's turnover and deductions (their "..."
// buttons open the monthly window), the base, the abatement over the months of its prorata, the rate of the year,
// the computed and the entered contribution, the amount paid and still to pay; the year-end entry "ORI_RCSS" (create,
// reconcile, view, delete) and the question on closing after a recomputation. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include <array>
#include <string>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/payrolltax/solidarity/ContribSolidarite.h"

namespace kel {

class TFormCSS_CA_Deduction;

class TFormCSS_ContribSocialeSolidarite : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCSS_ContribSocialeSolidarite(QWidget* Parent = nullptr);
  ~TFormCSS_ContribSocialeSolidarite() override;
  // Shows the window modally when the revision settings are complete.
  int AfficherFeuille();

  // The controls of one column.
  struct TColonne {
    QLabel* LabelTaxe;
    QPushButton *BitBtnCA, *BitBtnDeduction;
    TLabelMonnaie *LabelMonnaieCA, *LabelMonnaieDEDUC, *LabelMonnaieAssiette, *LabelMonnaieMTAbatt,
        *LabelMonnaieAssietteApAbatt, *LabelMonnaieTx, *LabelMonnaieTotMtDu, *LabelMonnaieResteAPaye;
    QLineEdit* EditMtAbat;
    // The arrows of the prorata (0 to 99): they follow the edit, step it and store the prorata.
    QSpinBox* UpDownMtAbat;
    TEditMonnaie* CSS_MT_CONT;
    TEditMonnaie* EditMonnaieDejPay;
    // "..." beside "Déjà payé": the charge-account analysis (BitBtnDetail1 and BitBtnDetail2).
    QPushButton* BitBtnDetail;
  };
  TColonne Precedent{}, EnCours{};
  // "&Paramètres...", shown to the collaborators holding the right "RPGO".
  QPushButton* BitBtnParametre;
  // "&Edition": the contribution, then the monthly turnover and deductions of each column (their years in the items).
  QPushButton* CBoutonListe;
  QMenu* PopupMenu;
  QAction *ContribSocSolid, *MenuItemCA_EnCours, *MenuItemCA_Precedent, *MenuItemDeductionEnCours, *MenuItemDeductionPrecedent;
  QPushButton* CBoutonListeEcriture;
  QMenu* PopupMenuEcriture;
  QAction* Creation;
  QAction* Rapprochement;
  QPushButton* BitBtnVisuEcr;
  QPushButton* BitBtnSuppEcr;
  QPushButton* BitBtnFermer;
  TFormCSS_CA_Deduction* FormCA_Deduction;

  std::string SufPrecedent, SufEnCours;
  bool FModeModif = false;

  // Recomputes one column from what is stored.
  void CalculerColonne(bool EnCours);
  void MAJBoutonsEcriture();
  // Creates (Ecriture) or reconciles the entry, then recomputes.
  void AttenteEcritureSurTraitement(bool Ecriture);

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Charger();
  void OuvrirMois(bool EnCours, bool CA);
  void EnregistrerProrata();
  void DetailDejaPaye();
  // The amount paid has the window colour when it equals the total ticked for its column, else the warning yellow.
  void TeinterDejaPaye(bool EnCours);
  // A turnover or deduction label white when it equals the reference total of its cell (1 to 4), else yellow.
  void ColorerSelonVerification(int Cellule);
  std::array<Currency, 4> FCellules{};
  TColonne& Col(bool EnCours) { return EnCours ? this->EnCours : Precedent; }
  TEtatAssistantCSS FEtat;
};

}  // namespace kel
