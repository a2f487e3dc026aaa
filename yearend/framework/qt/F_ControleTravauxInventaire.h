// "Contrôles des travaux d'inventaire au <revision date>" (TFormControleTravauxInventaire) on Qt 6 Widgets: the
// year-end assistants of the revision period by tab ("Génération extra-comptables", "Génération CAP / CCA",
// "Génération PAR / PCA", "Autres assistants"), who generated and visaed each. A double click on "Gen." generates
// the assistant alone, on "Visu. Ecr." shows its entries of the period, elsewhere opens the assistant; "&Ecritures"
// generates the current one, the page's or all of them (after a question), inside the wait window, then shows the
// results; the space key or "Basculer le visa..." switches the visa and moves on. Its rules are
// yearend/framework/qt/ControleTravauxInventaire.h's. Main thread.
#pragma once

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"
#include "yearend/framework/qt/ControleTravauxInventaire.h"

namespace kel {

class TFormControleTravauxInventaire : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormControleTravauxInventaire(QWidget* Parent = nullptr);

  // Fills the list and shows the window modally.
  int AfficherFeuille();

  // The grid's columns.
  enum : int { ColCycle, ColAssistant, ColGen, ColVisu, ColCollabGen, ColDateGen, ColCollabVisa, ColDateVisa, NbColonnes };

  QTabBar* Onglets;
  QTableWidget* Grille;
  QCheckBox* CheckBoxMasquer;
  QCheckBox* CheckBoxAnaAuto;
  QPushButton* BitBtnEcritures;
  QPushButton* BitBtnFermer;
  QMenu* MenuEcritures;
  QAction *ActionGenererCourant, *ActionGenererPage, *ActionGenererTout;
  QMenu* MenuGrille;
  QAction *ActionVisa, *ActionOuvrir;

  // The double click on a cell of the grid, as the user makes it.
  void DoubleClic(int Ligne, int Colonne);
  void GenererCourant();
  // Page: the current tab only.
  void GenererTous(bool Page);
  void BasculerVisaCourant();
  void OuvrirAssistantCourant();
  void Recharger();

  // The assistant opened from here was the corporate tax / the territorial contribution.
  bool LancementIS() const { return FLancementIS; }
  bool LancementCET() const { return FLancementCET; }

  TControleTravauxInventaire& Controle() { return FControle; }
  // The row shown on grid line Ligne, null when none.
  const TLigneControleORI* LigneGrille(int Ligne) const;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void RemplirGrille(TCodeORI Courant);
  void AfficherResultats();
  void Patienter(const char* Nom, const std::function<void()>& Travail);

  TControleTravauxInventaire FControle;
  std::vector<TLigneControleORI> FAffichees;
  bool FLancementIS = false, FLancementCET = false;
};

}  // namespace kel
