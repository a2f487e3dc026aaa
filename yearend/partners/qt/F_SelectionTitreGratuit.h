// "Entités bénéficiant de la jouissance gratuite de l'immeuble" (TFormSelectionTitreGratuit): every partner,
// usufructuary of its own and third party of the dossier, ticked when it enjoys the building free of charge; two
// filters (ticked or not, nature), "&Sélect. Tout", "&Désélect. Tout", "&Fermer". The ticks become the building's
// links whenever the window closes, the rows hidden by a filter included. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <cstdint>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/Immeubles.h"

namespace kel {

class TFormSelectionTitreGratuit : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelectionTitreGratuit(QWidget* Parent = nullptr);

  // IMM_CODE of the building.
  int32_t Immeuble = 0;
  // Reloads the entities and shows the window modally.
  int AfficherFeuille();

  // Columns of the grid: the tick, "Nature", "Nom / Raison Sociale", "Prénom", the code (hidden).
  enum TColonne { colStatut, colNature, colNom, colPrenom, colCode };
  QTableWidget* Grille;
  QLabel* LabelAucunResultat;
  // First filter: "Tous", "Sélectionné", "Non sélectionné"; second: "Tous", "Associés", "Usufruitiers", "Tiers".
  std::array<QRadioButton*, 3> FiltreSelection{};
  std::array<QRadioButton*, 4> FiltreNature{};
  QPushButton *BitBtnSelectTout, *BitBtnDeselectTout, *BitBtnGestion, *BitBtnFermer;
  // "&Gestion..." menu: the partner card and the third parties' card; the entities are read again when either
  // closes (ticks not yet stored are lost, as the stored links are read).
  QAction *ActionAssocies, *ActionTiers;

  void ChargerSelection();
  void AppliquerFiltres();
  void CocherTout(bool Coche);
  void GestionAssocies();
  void GestionTiers();
  // The ticked rows written as the building's links.
  void Enregistrer();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::vector<TEntiteImmeuble> FEntites;
};

}  // namespace kel
