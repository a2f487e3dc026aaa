// "Taxe sur les véhicules à payer au ..." (TFormAsTvts), the window of the company-vehicle taxes assistant: the
// dossier's vehicles on two tabs (passenger vehicles, goods vehicles), the periods kept and the computation run at
// the opening, the computation screen, the account settings (right "RPGO"), the year-end entry "ORI_RTVT" (create,
// extra-accounting values only, reconcile, view, delete), the previews of the calculation forms 2857-2858 and 2856
// of year N or N+1, and the question on closing after the settings changed.
// Qt 6 Widgets, main thread, modal.
#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <functional>
#include <memory>

#include "ui/qt/TFicheBDD.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"
#include "yearend/vehicletaxes/CerfaTVTS.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"

namespace kel {

class TCBouton;
class TFormPrev;
class TModificationFDP;
class TPrevisualisation;

class TFormAsTvts : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsTvts(QWidget* Parent = nullptr);
  ~TFormAsTvts() override;
  int ShowModal();

  QTabBar* TabControl;
  // Columns: 0 "Immatriculation", 1 "Marque", 2 "Date début", 3 "Date Fin", 4 "Puissance", 5 "CO2", 6 "Essieu",
  // 7 "Poids", 8 "Organisme", 9 "Kms".
  QTableWidget* DBGridTVTS;
  QPushButton* BitBtnParametre;
  QPushButton* BitBtnCalculer;
  QPushButton* BitBtnVisuEcr;
  QPushButton* BitBtnSupprimerEcriture;
  QPushButton* CBoutonListeEcritures;
  QPushButton* BitBtnFermer;
  // "&Véhicule de tourisme..." or "&Véhicule de marchandises..." after the tab; the grid's double click and
  // "Gestion véhicules..." act as it.
  QPushButton* BitBtnVehicules;
  QAction* MenuItemGestionVehicules;
  QMenu* PopupMenuGeneration;
  QAction* MenuItemCreationEcr;
  QAction* MenuItemCreerExtraComptable;
  QAction* MenuItemRapprochementEcr;
  // "Filtres écran": each group's buttons have the ids of their items, 0 "Tous"; the passenger group shows on the
  // passenger tab, the goods group on the axle-tax tab, and every tab change sets the four back to "Tous".
  QButtonGroup *RadioGroupAffichage1, *RadioGroupAffichage2Tourisme, *RadioGroupAffichage2Marchandise,
      *RadioGroupAffichage3;
  QGroupBox *GroupBoxAffichage2Tourisme, *GroupBoxAffichage2Marchandise;
  // "Editions...": the vehicle lists and the statements of both taxes.
  QPushButton* BitBtnEdition;
  QMenu* PopupMenuEdition;
  QAction *Listedesvehicules, *Listedetaillee, *ListeVehMarch, *ListeDetailsVehMarch, *CalculTVTSpayer,
      *Detaildesvehicules, *CalculTaxeEssieuApayer, *DetailTaxeEssieuApayer;
  // The calculation forms of the year N of the exercise start or of N+1: "Fiche d'aide au calcul 2857-2858 / N" ...
  QAction *CERFATVTS, *CERFATVTN1, *EtatTaxeEssieuN, *EtatTaxeEssieuN1;
  QMenu* PopupMenuGrille;
  // "Accéder à la fiche de synthèse": the public preview of the taxes' summary sheet.
  QLabel* LabelAccesFicheTechnique;
  QAction* MenuItemParametres;
  QAction* MenuItemCalculer;

  // Vehicles or settings changed since the last entry creation.
  bool ModeModif = false;
  const TEtatTVTS& Etat() const { return FEtat; }

  void InitialiserPeriodes();
  // The grid rebuilt on the current tab's vehicles that pass the four filters.
  void AppliquerFiltres();
  TFiltresTVTS Filtres() const;
  // The make column takes the width the others leave, 50 pixels at least.
  void AjusterLargeurColonnes();
  void TabControlChange();
  void ActualiserBoutons();
  void Calculer();
  void Parametres();
  void CreerEcritures(bool Ecritures, bool Extra, bool Rapprochement);
  void SupprimerEcriture();
  void VisualiserEcriture();
  // The list of the register's vehicles (none when the register holds none of that sort).
  void ImprimerListe(bool Marchandise, bool Detaillee);
  // The statement after a fresh computation over every vehicle (none when there is nothing to print).
  void ImprimerCalcul(bool Essieu, bool Detail);
  static bool ExisteVehiculeMarchandise();
  // The record window of the current tab's vehicles on the current row.
  void GererVehicules();

  // ---- The calculation forms' previews ----
  // The form of year N (the exercise start's calendar year; the shifted year during an N+1 run): nothing without a
  // vehicle (the axle-tax form also without a goods vehicle); the filters to "Tous", the computation, the header
  // rows, the fill, then the pages previewed; the periods set back from the exercise afterwards.
  void CERFATVTSClick();
  void EtatTaxeEssieuNClick();
  // The same for the year after: the first period shifted to that year for the run.
  void CERFATVTN1Click();
  void EtatTaxeEssieuN1Click();
  // After a page of a form is loaded: its row codes numbered for the page, the totals off a page that is not its
  // list's last.
  void PrevisualisationSurApresChargementEtat(TFormPrev& Moniteur);
  void PrevisualisationEssieuxSurApresChargementEtat(TFormPrev& Moniteur);
  // A button of the page-edit window the previews share: its instructions run for the form's year and the
  // exercise end.
  void ModificationFDPSurClickBoutons(TCBouton& Composant);
  TModificationFDP& ModificationFDP() { return *FModificationFDP; }
  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  TPrevisualisation& PrevisualisationEssieux() { return *FPrevisualisationEssieux; }
  // Shows a filled preview: fit to the page's width, maximized. Tests replace it.
  std::function<void(TPrevisualisation&)> MontrerApercu;
  bool CerfaNp1 = false;
  const TPagesCerfaTVTS& PagesTVTS() const { return FPagesTVTS; }
  const TPagesCerfaTE& PagesTE() const { return FPagesTE; }

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void done(int Resultat) override;

private:
  void FiltresATous(bool Marchandise);
  void RemplirGrille();
  void ApercuCerfa(bool Essieu);
  void ApercuCerfaN1(bool Essieu);
  TEtatTVTS FEtat;
  TPagesCerfaTVTS FPagesTVTS;
  TPagesCerfaTE FPagesTE;
  int32_t FAnneeCerfa = 0;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::unique_ptr<TPrevisualisation> FPrevisualisation, FPrevisualisationEssieux;
};

}  // namespace kel
