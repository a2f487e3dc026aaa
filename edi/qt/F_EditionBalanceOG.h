// "Balance OG", the balance by account root for the approved management centres (A4 portrait): the title
// "OG01 - Informations Comptables au <end of the exercise>" ("OG52 - ..." on the agricultural chart), the
// dossier, then per root of TMP_BAL_OG its label, movements and closing balance (amounts blank when zero);
// the firm, date, time and page at the foot. The table is built by edi/tdfc/BalanceOG.h; an empty one prints a
// placeholder row. TIQREditionBalanceOG is the same print registered by class name for the batch and
// annual-file prints. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/IntegrationFicheEdition.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

struct TLigneBalanceOG {
  std::string Racine, Intitule;
  Currency MvtDebit, MvtCredit, SoldeDebit, SoldeCredit;
};

class TFormEditionBalanceOG : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionBalanceOG(QWidget* Parent = nullptr);
  ~TFormEditionBalanceOG() override;

  // TMP_BAL_OG built anew and its rows read (a placeholder row when it has none).
  void ChargementBalanceTMP();
  // Loads, then the preview; "Il n'y a aucune balance à éditer !" when no root moved.
  bool AfficherFeuille();
  // The rows of the last load (the placeholder included) and whether TMP_BAL_OG had rows.
  const std::vector<TLigneBalanceOG>& Lignes() const { return FLignes; }
  bool BalanceVide() const { return FVide; }
  std::string Titre() const;
  TQuickRep& Rapport() { return FRapport; }

private:
  std::vector<TLigneBalanceOG> FLignes;
  bool FVide = true;
  int FLigne = -1;
  TQuickRep FRapport;
};

class TIQREditionBalanceOG : public TIntegrationFicheEdition {
public:
  explicit TIQREditionBalanceOG(std::string Lib = "", bool IntegrerListe = false);
  ~TIQREditionBalanceOG() override;
  TQuickRep& QuickRep() const;

protected:
  TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) override;
};

// Registers TIQREditionBalanceOG by name; the program calls it at start-up.
void EnregistrerEditionBalanceOG();

}  // namespace kel
