// The accrued bank charges assistant (TFormAsAgiosAPayer, "Agios à payer au <revision date>"): the rows of the
// current side in two tabs ("Intérêts de découvert", "Services bancaires") with their totals, checked or not;
// adding, changing, deleting and checking a row; the entry "ORI_RAGI" of the checked rows (preview) or of every
// row (reconciliation), its view and deletion; the prints of each kind; the account settings
// (TFormAsAgiosAPayerParam, "Paramétrage des comptes"). Closing after a change offers the entry. The rules are
// yearend/bankcharges/AgiosAPayer.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <array>

#include "ui/qt/TFicheBDD.h"
#include "yearend/bankcharges/AgiosAPayer.h"

namespace kel {

class TGroupBoxChoixCptORI;

class TFormAsAgiosAPayer : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsAgiosAPayer(QWidget* Parent = nullptr);
  // Shown modally once the revision settings are complete; false otherwise (they told what is missing).
  bool AfficherFeuille();
  // What showing does without the modal loop.
  void Preparer();

  TTypeAgio TypeEnCours() const { return Onglets->currentIndex() == 1 ? taService : taInteret; }
  void ChargerListe();
  void RafraichirListe();
  void CalculerTotaux();
  void MajBoutons();
  void Ajouter();
  void Modifier();
  void Supprimer();
  void Selectionner();
  // "Créer les écritures..." (Ecriture) or "Rapprochement...".
  void GenererEcritures(bool Ecriture);
  void VisualiserEcriture();
  void SupprimerEcriture();
  void Editer(TTypeAgio Type);
  void Parametres();
  int32_t CodeEnCours() const;

  bool ModificationFiche = false;
  QTabBar* Onglets;
  QTableWidget* Grille;
  std::array<QLabel*, 3> Totaux{};
  QPushButton *BtnAjouter, *BtnModifier, *BtnSupprimer, *BtnEcriture, *BtnSelection, *BtnEditions, *BtnVisuEcr, *BtnSupprEcr,
      *BtnParametres, *BtnFermer;
  QAction *ActionCreer, *ActionRapprochement;
  QMenu* MenuGrille;

protected:
  void done(int Resultat) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::vector<TAgio> FLignes;
};

class TFormAsAgiosAPayerParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsAgiosAPayerParam(QWidget* Parent = nullptr);
  TGroupBoxChoixCptORI *BoxTVA, *BoxAPayer;
  QPushButton *BtnRetablir, *BtnOK, *BtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
