// "Taxe d'apprentissage" (TFormTASaisieTaxeApprentissage): the apprenticeship tax of two exercises side by side (the
// columns of yearend/payrolltax/apprenticeship/), every entered amount written through to TAXE_APPRENTISSAGE as it
// is left, the amounts already paid compared with the lines ticked in the charge-account analysis, and the
// year-end entry previewed or reconciled from the menu "Ecriture". The amounts already paid take the calculator mode
// (F12), Enter moves to the next control, the charge-account work and the entry run inside the wait window. Qt 6
// Widgets, main thread, modal.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <string>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/payrolltax/apprenticeship/CalculTaxeApprentissage.h"

namespace kel {

class TGestionClavier;

class TFormTASaisieTaxeApprentissage : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTASaisieTaxeApprentissage(QWidget* Parent = nullptr);

  // Nothing when the revision settings are missing (the check says why); else the window, modal.
  void AfficherFeuille();
  // The opening work: titles, column states, the stored amounts, the buttons, every amount computed.
  void PreparerFeuille();
  void RecalculerTout();
  void MAJBoutonsEcriture();
  bool ModeModif() const { return FModeModif; }

  // One column of the grid: 0 the previous exercise, 1 the current one.
  struct TColonne {
    QLineEdit *SalairesTs, *SalairesExep, *DeductionsTs, *DeductionsExep, *MontantDu, *AutresOrganismes;
    TEditMonnaie* DejaPaye;
    QLabel *TauxTs, *TauxExep, *BrutTs, *BrutExep, *NetteTs, *NetteExep, *TotalMontantDu, *ResteAPayer, *TresorPublic;
    QPushButton* Detail;
    std::string Suffixe, Date;
    TResultatTA Resultat;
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
  void SortieMontant(int Colonne, QLineEdit* Edit, const char* Base);
  void EnregistrerDejaPaye(int Colonne);
  void DetailDejaPaye();
  void Ecrire(bool Creer);
  void EcrireSousAttente(bool Creer);
  TColonneEcritureTA ColonneEcriture(int Colonne) const;
  bool FModeModif = false;
  bool FPrecedentOuvert = true, FEnCoursOuvert = true;
  int32_t FAnnees[2] = {0, 0};
  std::string FRacines;
};

}  // namespace kel
