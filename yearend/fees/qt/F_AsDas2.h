// "DAS2 pour l'exercice ..." (TFormAsDas2), the year-end assistant of the fees return: the beneficiaries with their
// totals, their addition (among the cards offered, or through the third party card), removal and entry, their
// cards, the declared period and the filing address, the recap prints and the EDI-DAS2 generation, both refused
// while a beneficiary's nature sums below zero. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/fees/Das2.h"

namespace kel {

class TFormAsDas2 : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsDas2(QWidget* Parent = nullptr);

  // The opening pass in the wait window, the list, the buttons, then the window shown modally.
  int AfficherFeuille();

  // Columns: 0 "N° Compte", 1 "Nom / Raison sociale", 2 "Profession", 3 "Montant".
  QTableWidget* DBGridDas2;
  QPushButton *BitBtnFermer, *BitBtnTiers, *BitBtnAjouter, *BitBtnSaisir, *BitBtnSupprimer, *CBoutonEditions, *BitBtnParametres,
      *BitBtnGenEDI;
  QMenu* PopupMenuEditions;
  QAction *MenuItemRecapNature, *MenuItemRecap, *MenuItemCerfa;
  QMenu* PopupMenuGrille;
  QAction *MenuItemParametres, *MenuItemAjouter, *MenuItemSaisir, *MenuItemSupprimer, *MenuItemTiers;

  TDas2& Das2() { return FDas2; }
  const std::vector<TBeneficiaireDas2>& Liste() const { return FListe; }
  // The beneficiary of the current row; nullptr on an empty list.
  const TBeneficiaireDas2* Courant() const;

  void ChargerGrille();
  void MAJBoutons();
  void Ajouter();
  void Supprimer();
  void Saisir();
  void Parametres();
  // The third party card on a code (0 in forced add), then every card made there added as a beneficiary.
  void GererFicheTiers(int32_t Code, bool BoutonGestion, bool Commun, bool ForcerAjout);
  // The negative sums check before the prints' menu opens: the three entries enabled only when it passes.
  void PreparerEditions();
  void GenererEDI();
  // The name column takes the width the others leave, less 96 pixels, 40 at least.
  void AjusterLargeurColonnes();

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  TDas2 FDas2;
  std::vector<TBeneficiaireDas2> FListe;
  void Ouvrir();
  void Selectionner(int32_t Code, const std::string& Com);
};

}  // namespace kel
