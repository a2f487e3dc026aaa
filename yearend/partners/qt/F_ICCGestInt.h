// "Gestion des Intérêts", the current-account interest assistant (TFormICCGestInt): the accounts under the managed
// roots with their managing-partner flag and annual rate (a negative rate shows the month's maximum deductible
// rate on a silver ground), the recovery of every account's movements from the ledger, the three prints, the
// "ORI_RICC" entry (or the reconciliation) and its viewing and deletion. The rules are
// yearend/partners/interest/'s. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/interest/ICCGeneration.h"
#include "yearend/partners/interest/ICCParametres.h"

namespace kel {

class TGenererEcritureAssistant;

class TFormICCGestInt : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormICCGestInt(QWidget* Parent = nullptr);
  ~TFormICCGestInt() override;

  // Prepares the window as it shows (rates completed, accounts in step, the entry buttons); false, after "Aucun
  // compte à traiter !", when there is no account to manage.
  bool Preparer();
  // Shows the window modally when Preparer accepts.
  int AfficherFeuille();

  // The grid's columns.
  enum TColonne { colCompte = 0, colIntitule, colDirigeant, colTaux };
  QTableWidget* Grille = nullptr;
  QPushButton *BitBtnMouvements = nullptr, *BitBtnCapital = nullptr, *BitBtnRecupMvts = nullptr, *BitBtnParametres = nullptr,
              *BitBtnEdition = nullptr, *BitBtnEcritures = nullptr, *BitBtnVisuEcr = nullptr, *BitBtnSupprEcr = nullptr,
              *BitBtnFermer = nullptr;
  QAction *ActionComptesCourants = nullptr, *ActionPlafond = nullptr, *ActionCalcul = nullptr, *ActionCreer = nullptr,
          *ActionRapprochement = nullptr, *ActionTauxMaxi = nullptr;

  // "Créer écritures..." (true) or "Rapprochement..." (false): the generation through TraiterEcriture.
  void LancerTraitementEcritures(bool Creer);
  // What the generation does with the pending entry: the preview (Creer) or the reconciliation at balance level.
  std::function<void(bool Creer, TGenererEcritureAssistant&, const TEcritureICC&)> TraiterEcriture;
  // The previews of the prints; by default the forms' own.
  std::function<void(int Edition)> PrevisualiserEdition;

 private:
  std::vector<TCompteICC> FComptes;
  bool FChargement = false;
  void Charger();
  void ActiverBoutonsEcriture();
  void RecupererMouvements(bool Confirmer);
  void CelluleModifiee(QTableWidgetItem* Item);
  void Editer(int Edition);
  void SupprimerEcriture();
  void Mouvements();
};

}  // namespace kel
