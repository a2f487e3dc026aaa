// "Détail des réintégrations de parts sociales pour cette immobilisation": the share of one financial asset (26, 27
// accounts) with its base of reintegration and its ten reintegrations on five rows of two year/amount pairs; a new
// share is made for an asset picked among those that have none. The base is stored and the reintegrations
// rebuilt (MAJPartsSocialesDPI) on leaving it; a navigator and "&Chercher..." move among the shares. Main thread,
// dossier open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormDPISaisiePartsSociales : public TKELForm {
  Q_OBJECT
public:
  explicit TFormDPISaisiePartsSociales(QWidget* Parent = nullptr);
  // The share DpsCode, or (0 or not found) a new one for an asset chosen; its DPS_CODE when the window closes
  // with OK, else 0. No asset available: the warning, 0.
  int32_t AfficherFeuille(int32_t DpsCode);
  // The base stored (empty: the asset's value), the reintegrations rebuilt and shown.
  void Recalculer();
  // The navigator over the shares in asset order (first, previous, next, last), the current one recomputed before
  // the move; "&Chercher...": recomputed, then the share chosen in the record chooser.
  enum TDeplacement { dpPremier, dpPrecedent, dpSuivant, dpDernier };
  void Deplacer(TDeplacement Deplacement);
  void Chercher();

  QLabel *LblImmo, *LblLibelle, *LblCompte, *LblDate, *LblMontant;
  QLineEdit* EditBase;
  QTableWidget* Grille;  // "Année", "Réintégration" twice
  QPushButton *BtnFermer, *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier, *BtnChercher;
  int32_t DpsCode = 0;
  std::string ImNum;

protected:
  // The cancel key and the title bar close as "&Fermer" does: recomputed, with OK.
  void reject() override;

private:
  void Afficher();
  void Positionner(int32_t Code);
};

}  // namespace kel
