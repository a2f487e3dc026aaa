// The "Indicateurs financiers" view of the revision dashboard and of the accounting home page: the findings,
// turnover and its curve, margin, result, value added and EBE against N-1, equity, the charges and products
// charts of N and N-1, customers and suppliers, bank and cash balances. Every block waits behind its
// indicator until the gatherer announces its section; three one-second ticks fill them (what each shows comes
// from AffichageTableauDeBord). The labels and charts carry the names the print's pages 2 and 3 copy. Main
// thread.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "revision/dashboard/qt/OutilsTableauDeBordQt.h"

namespace kel {

class TFrameFinanciersSynthetiques : public QWidget, public IFrameFinanciersSynthetiques {
  Q_OBJECT
public:
  explicit TFrameFinanciersSynthetiques(QWidget* Parent = nullptr);

  // IFrameFinanciersSynthetiques
  void SetTableauBord(ITableauDeBordRevision* Valeur) override { FTableauBord = GathererDe(Valeur); }
  void SetDepuisMenuCompta(bool Valeur) override { DepuisMenuCompta = Valeur; }
  void Charger() override;
  void Rafraichir() override;
  void RafraichirPtSuspens() override;

  void SetGatherer(TTableauDeBordRevision* Valeur) { FTableauBord = Valeur; }
  TTableauDeBordRevision* TableauBord() const { return FTableauBord; }
  bool AfficherKiloEuro = false;
  bool DepuisMenuCompta = false;
  bool DepuisEdition = false;
  // Run after each pass of the first tick when DepuisEdition (pages 2 and 3 of the print take the figures).
  std::function<void()> PreparerEditions;

  void TimerEvoCATimer();
  void TimerExNTimer();
  void TimerTresorerieTimer();
  void VirtualImageExN1Click();
  // A section's fold icon: folded to its header or unfolded to its hint, the new height saved (not from the
  // header, Enregistrer false).
  void VirtualImageIndicateurClick(QToolButton* Image, bool Enregistrer = true);
  // The customers and suppliers' "Exercice N-1" toggle: the N-1 block shown or folded again.
  void VirtualImageClientFournisseursClick();
  // A product split's side panel (N or N-1) closed to its icon, its pie hidden behind the caption, or opened again.
  void VirtualImageDeplieProduitNClick(QToolButton* Image);
  void VirtualImageInfoGeneralClick();
  // The slice hover of the four pies (pointer moves in the pie's own coordinates) and its 10 ms steps.
  void SurvolPie(TWidgetGraphique* Pie, int32_t X, int32_t Y);
  void QuitterPie(TWidgetGraphique* Pie);
  void PasPie(TWidgetGraphique* Pie);
  TSurvolSecteurs Survol;
  std::map<TWidgetGraphique*, QTimer*> TimersPies;
  // The five sections: general, equity, charges and products, customers and suppliers, treasury.
  std::vector<QWidget*> Sections;
  QToolButton* VirtualImageInfoGeneral = nullptr;
  void LabelPointSuspensClick();
  void LabelCompteAttenteClick();

  // A label or chart by the name the print copies.
  QLabel* Label(const char* Nom) const;
  TWidgetGraphique* Chart(const char* Nom) const;

  // The waiting indicators.
  QLabel *ActivityIndicatorInfo, *ActivityIndicatorCA, *ActivityIndicatorStat, *ActivityIndicatorCapitaux, *ActivityIndicatorTresorerie,
      *ActivityIndicatorClients;
  QLabel* ActivityIndicatorsExN[8];  // EvoCaChPr N, N-1; Produits N, Charge N, Produits N-1, Charge N-1; EvoCharge N, N-1
  QWidget *PanelInfos, *PanelCA, *PanelStatistiques, *PanelCapitaux, *PanelChargesProduits, *PanelExN1, *PanelTresorerie,
      *PanelClientsFournisseurs, *PanelClientsNM1;
  QToolButton *VirtualImageExN1, *VirtualImageClientFournisseurs;
  QLabel *LabelExN1, *LabelUniteCA;
  QLabel *LabelVentes, *LabelResultatInfo, *LabelSoldeBancaire, *LabelCompteAttente, *LabelPointSuspens;
  QLabel *ImageTendanceCA, *ImageTendanceMarge, *ImageTendanceResultat, *ImageTendanceVA, *ImageTendanceEBE, *ImageTendanceCP;
  QLabel *LabelCPDiffPercent;
  QLabel *LabelAucunProduitsN, *LabelAucunProduitsN1, *LabelAucunChargeN, *LabelAucunChargeN1;
  QToolButton *VirtualImageDeplieProduitN = nullptr, *VirtualImageDeplieProduitN1 = nullptr;
  QLabel *LabelRepartitionProduitsN = nullptr, *LabelRepartitionProduitsN1 = nullptr;
  QWidget *PanelBanques, *PanelCaisses;
  QLabel *LabelTotalBanqueReel, *LabelTotalBanquePointe, *LabelTotalCaisseReel, *LabelTotalCaissePointe, *LabelTotalGeneralReel,
      *LabelTotalGeneralPointe;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  QLabel* L(const char* Nom, QWidget* Parent, const char* Texte = "");
  void Remplir(const TBlocIndicateur& B, const char* Valeur, const char* PartCA, const char* ValeurNM1, const char* PartCANM1,
               const char* Diff, const char* DiffPct, QLabel* Tendance);
  void RemplirPie(TWidgetGraphique* Pie, QLabel* Aucun, const std::shared_ptr<const std::vector<std::pair<std::string, Currency>>>& R,
                  QLabel* Indicateur);
  void RemplirTresorerie(QWidget* Liste, const std::vector<TDetailTresorerie>& Lignes, Currency& Reel, Currency& Pointe);
  // The icon and the vertical caption of a product split's side panel, in a row of Parent.
  QWidget* PanneauRepartitionProduits(QWidget* Parent, QToolButton*& Image, const char* NomImage, QLabel*& Legende,
                                      const char* NomLegende);

  TTableauDeBordRevision* FTableauBord = nullptr;
  bool MargesOK = false, VaOK = false, EBEoK = false, ResultatOK = false, ClientOK = false, FournisseurOK = false;
  bool AFficherNM1 = false;
  QTimer *TimerEvoCA, *TimerExN, *TimerTresorerie;
};

}  // namespace kel
