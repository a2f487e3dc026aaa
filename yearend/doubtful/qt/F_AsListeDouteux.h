// "Liste des tiers douteux et irrécouvrables au <date>" (TFormAsListeDouteux), the main window of the doubtful
// receivables assistant: the followed customers (the work table TMP_LISTE_CREANCE, rebuilt at each opening and
// after every change made in another window), their addition and removal, the receivable of a customer
// (TFormGestionCreancesClients), the account parameters, the motives, the third party card, the reconciliation
// with the books and the assistant's entry "ORI_RCDO" (created, shown, deleted). Opened for an account, it offers
// to follow a customer account not yet listed. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

class QAction;

namespace kel {

// The third party card as the list opens it, filled by the program: on NumTiers (0 with ForcerAjout: a new one),
// the management buttons shown or not; the codes of the third parties created in it. Empty: no card.
using TFicheTiersDouteux = std::function<std::vector<int32_t>(int32_t NumTiers, bool AfficherBoutonGestion, bool ForcerAjout)>;
void DefinirFicheTiersDouteux(TFicheTiersDouteux Fiche);

class TFormAsListeDouteux : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsListeDouteux(QWidget* Parent = nullptr);
  // Shows the window modally for the account (empty: none); nothing when the revision settings are not valid.
  void AfficherFeuille(const std::string& CptCode, bool EviterCompteRevise);
  bool ModificationFiche() const { return FModificationFiche; }
  // The TIER_CODE of the current row, 0 without one.
  int32_t TiersCourant() const;

  // Columns: TIER_CODE (hidden), "Compte comptable", "Raison sociale", "Rv", "Dotation / Reprise", "Saisie", "T.".
  QTableWidget* Grille;
  QLineEdit* EditChercher;
  QLineEdit* EditCompteChercher;
  QCheckBox* CheckEviter;
  QCheckBox* CheckRegroupement;
  QLineEdit* EditRegroupement;
  QPushButton* BtnRegroupement;
  QLabel* LabelRegroupement;
  QPushButton *BtnSaisir, *BtnAjouter, *BtnSupprimer, *BtnTiers, *BtnParametres, *BtnMotifs, *BtnSupprEcr, *BtnVisuEcr, *BtnEditions,
      *BtnEcriture, *BtnFermer;
  QAction *ActionFiches, *ActionIncidence, *ActionIrrecouvrables, *ActionRecap, *ActionTableau;
  QAction* ActionCreerEcritures;
  QAction* ActionRapprochement;

  void SaisirCreance();
  void AjouterDouteux();
  void SupprimerDouteux();
  void CreerEcritures();

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ReconstruireListe();
  void RafraichirListe();
  void Trier(int Colonne);
  void PositionnerTiers(int32_t TierCode);
  void AjouterTiers(int32_t TierCode);
  void AfficherFicheTiers(int32_t NumTiers, bool AfficherBoutonGestion, bool ForcerAjout);
  void ChoisirRegroupement();
  void Chercher(const QString& Texte, int Colonne);
  void SupprimerEcriture();
  void ActualiserBoutons();
  void Garder(const std::function<void()>& Action);
  std::string Regroupement() const;

  std::string FCptCode;
  int FTri = 1;  // column of the order: 1 account, 2 name
  bool FModificationFiche = false;
  bool FEviterAuDepart = true;
};

}  // namespace kel
