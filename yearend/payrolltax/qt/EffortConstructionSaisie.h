// "Participation des employeurs à l'effort de construction" (TFormPECP_PartEmpEffortConst): the construction effort
// of two exercises side by side (the columns of yearend/payrolltax/construction/), every entered amount written
// through to EFFORT_CONSTRUCTION as it is left, the amounts already paid compared with the lines ticked in the
// charge-account analysis, and the year-end entry previewed or reconciled from the menu "Ecriture". The amounts
// already paid take the calculator mode (F12), Enter moves to the next control, the charge-account work and the
// entry run inside the wait window. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <string>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/payrolltax/construction/CalculEffortConstruction.h"

namespace kel {

class TGestionClavier;

class TFormPECP_PartEmpEffortConst : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormPECP_PartEmpEffortConst(QWidget* Parent = nullptr);

  // Nothing when the revision settings are missing (the check says why); else the window, modal.
  void AfficherFeuille();
  // The opening work: PEC_TAUX's row, titles, column states, the stored amounts, the buttons, every amount computed.
  void PreparerFeuille();
  void RecalculerTout();
  void MAJBoutonsEcriture();
  bool ModeModif() const { return FModeModif; }

  // One column: 0 the previous exercise, 1 the current one; parts [0] 1/9, [1] 8/9.
  struct TColonne {
    QLineEdit *Base[2], *MontantDu;
    TEditMonnaie* DejaPaye;
    QLabel *TauxAbattement[2], *DeductionAbattement[2], *BaseAbattue[2], *Taux[2], *MontantDuPart[2], *TotalMontantDu, *ResteAPayer;
    QPushButton* Detail;
    std::string Suffixe, Date;
    TResultatPEC Resultat;
    TColonnePEC Stocke;
  };
  TColonne Colonnes[2];
  QLabel *LabelTaxePrecedent, *LabelTaxeEnCours;
  QPushButton *BitBtnParametre, *BitBtnEdition, *CBoutonListeEcriture, *BitBtnVisuEcr, *BitBtnSuppEcr, *BitBtnFermer;
  QMenu* PopupMenuEcriture;
  QAction *Creation, *Rapprochement;
  TGestionClavier* GestionClavier;

protected:
  void closeEvent(QCloseEvent* Event) override;

private:
  void EnregistrerDejaPaye(int Colonne);
  void DetailDejaPaye();
  void Ecrire(bool Creer);
  void EcrireSousAttente(bool Creer);
  bool FModeModif = false;
  TColonnesDossierPEC FEtat;
  std::string FRacines;
};

}  // namespace kel
