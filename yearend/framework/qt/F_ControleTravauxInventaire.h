// "Contrôles des travaux d'inventaire au <revision date>" (TFormControleTravauxInventaire) on Qt 6 Widgets: the
// year-end assistants of the revision period by tab ("Génération extra-comptables", "Génération CAP / CCA",
// "Génération PAR / PCA", "Autres assistants"), who generated and visaed each. A double click on "Gen." generates
// the assistant alone, on "Visu. Ecr." shows its entries of the period, elsewhere opens the assistant; "&Ecritures"
// generates the current one, the page's or all of them (after a question), inside the wait window, then shows the
// results; the space key or "Basculer le visa..." switches the visa and moves on. "Annexe CAP", "Annexe CCA" (second
// tab), "Annexe PAR", "Annexe PCA" (third tab) print the annexes of the "Millésime" year; "Saisie extra comptable"
// (first tab) and "Extrait liasse fiscale" the extra-accounting pages of the dossier's regime. Its rules are
// yearend/framework/qt/ControleTravauxInventaire.h's. Main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"
#include "yearend/framework/qt/ControleTravauxInventaire.h"
#include "yearend/framework/qt/EditionsControleTravauxInventaire.h"

namespace kel {

// The worksheets print of "Edition", whose window stands above this library: the program installs it; an empty
// function takes it back (the button is hidden without it).
void DefinirEditionFeuillesTravailORI(std::function<void()> Edition);
bool EditionFeuillesTravailORIInstallee();
// The choice among the several entries of one reference ("Choix de l'écriture à visualiser", a window above this
// library), for the current exercise (PeriodeN) or the next: the program installs it; without it each entry is
// shown in turn.
void DefinirChoixEcrituresORI(std::function<void(const std::string& EcrRef, bool PeriodeN)> Choix);

class TFormControleTravauxInventaire : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormControleTravauxInventaire(QWidget* Parent = nullptr);
  ~TFormControleTravauxInventaire() override;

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
  QPushButton* BitBtnEdition;
  QPushButton *BitBtnAnnexeCAP, *BitBtnAnnexeCCA, *BitBtnAnnexePAR, *BitBtnAnnexePCA, *BitBtnSaisieExtra, *BitBtnExtraitLiasse;
  QLineEdit* EditMillesime;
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
  void ImprimerAnnexe(TAnnexeCtrlInv Annexe);
  // Extrait: "Extrait liasse fiscale", else "Saisie extra comptable".
  void ImprimerSaisieExtraComptable(bool Extrait);

  // The year of the annex layouts ("Millésime").
  int32_t MillesimeEnCours = 0;
  // The tax-package extract of the dossier: available, and its type.
  bool EditionSaisieComp = false;
  int32_t EditionType = -1;
  // The prints' engine: their preview by default (tests route it).
  TEditionsControleTravauxInventaire& Editions() { return *FEditions; }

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
  void DisposerEditions();
  void AfficherResultats();
  void Patienter(const char* Nom, const std::function<void()>& Travail);

  TControleTravauxInventaire FControle;
  std::unique_ptr<TEditionsControleTravauxInventaire> FEditions;
  std::vector<TLigneControleORI> FAffichees;
  bool FLancementIS = false, FLancementCET = false;
};

}  // namespace kel
