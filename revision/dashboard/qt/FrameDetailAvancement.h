// The "Avancement par cycle" view of the revision dashboard: one 60-pixel row per cycle (the all-cycles row
// apart above them) with its visas, notes, points in suspense, accounts and guide bars and amounts, the
// footers, two foldable column groups kept in the registry, and the cycle detail panel opened inside a row
// (TFrameDetailCycle: balances, visas, notes by category, documents and the cycle's year-end assistants, which
// it opens, generates and whose entries it shows). What each shows comes from AffichageTableauDeBord. Main
// thread.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

#include "revision/dashboard/qt/OutilsTableauDeBordQt.h"

namespace kel {

class TFrameDetailCycle : public QWidget {
  Q_OBJECT
public:
  explicit TFrameDetailCycle(QWidget* Parent = nullptr);
  void SetTableauBord(TTableauDeBordRevision* Valeur) { FTableauBord = Valeur; }
  // Fills the panel for one cycle; its assistants are read when the cycle's list is empty.
  void Charger(const TDetailAvancement& Detail);
  // The assistants' rows built again from the list.
  void ConstruireListeORI();
  // Generates (or regenerates) the assistant of row Index under the wait window, then rebuilds the rows; a
  // failure reaches the user as EGestion "une erreur est survenue durant le traitement : ..." and gives false.
  bool GenererORI(size_t Index);
  // Shows the entries of the assistant of row Index: the message when none, the entry itself when one.
  void VoirEcritures(size_t Index);
  const std::vector<TGenerationORI>& ListeCodeORICycle() const { return FListe; }

  QLabel* Solde[2][4][3];  // N, N-1 × Bilan, Charges, Produits, Gestion × débiteur, créditeur, net
  QWidget *PanelSolde, *PanelValNote, *PanelValidation, *PanelCatNoteCpt, *PanelCatNoteCal, *ScrollBoxORI;
  QLabel *LabelColVal, *LabelColSurval, *LabelNbNoteCompte, *LabelNbNoteCalcul, *LabelNbDocLies, *LabelNbDocPerma, *LabelNbDocDA;

private:
  void RemplirCategories(QWidget* Liste, const std::vector<TLigneCategorie>& Lignes);
  TTableauDeBordRevision* FTableauBord = nullptr;
  std::vector<TGenerationORI> FListe;
  char FCycle = ' ';
};

class TFrameDetailAvancement : public QWidget {
  Q_OBJECT
public:
  explicit TFrameDetailAvancement(QWidget* Parent = nullptr);
  TTableauDeBordRevision* TableauBord() const { return FTableauBord; }
  void SetTableauBord(TTableauDeBordRevision* Valeur) { FTableauBord = Valeur; }
  // The detail closed, the progress gathered again, the rows waiting.
  void Rafraichir();
  void TimerCycleTimer();
  // Opens the detail of row Index, or closes it when it is the open one.
  void OuvrirDetail(int Index);
  // The fold image of a column group ("VirtualImageDepliRev" or "VirtualImageDepliBilGest"); Ecrire: the new
  // state is kept in the registry.
  void Plier(QToolButton* Image, bool Ecrire = true);

  QWidget *PanelCycle, *PanelCycleTous, *PanelEntRevision, *PanelEntBilanGestion;
  QToolButton *VirtualImageDepliRev, *VirtualImageDepliBilGest;
  QLabel *ActivityIndicatorChargement, *LabelCompteVises, *LabelCompteSupervises, *LabelTotalCompte, *LabelQuestionVises,
      *LabelTotalQuestionVises;
  std::vector<QWidget*> Lignes;  // the rows, list order
  TFrameDetailCycle* FrameDetailCycle = nullptr;
  int AncCpt = -1;
  bool DetailOuvert = false;

private:
  QWidget* Ligne(int Index) const;
  TTableauDeBordRevision* FTableauBord = nullptr;
  std::vector<TDetailAvancement> FListe;
  QTimer* FTimer;
};

}  // namespace kel
