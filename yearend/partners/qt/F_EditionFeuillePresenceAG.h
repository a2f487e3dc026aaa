// The printed attendance sheet of an ordinary general meeting (TFormEditionFeuillePresenceAG): one line per row of
// TMP_PRESENCE with its number, name, address, shares held, mandates and shares represented, the totals, then the
// foot text with its placeholders written out in words. Qt 6 Widgets, main thread.
#pragma once

#include <string>
#include <vector>

#include "yearend/partners/qt/F_EditionAssocieBase.h"

namespace kel {

class TFormEditionFeuillePresenceAG : public TFormEditionAssocieBase {
  Q_OBJECT
public:
  explicit TFormEditionFeuillePresenceAG(QWidget* Parent = nullptr);
  // The decision date and the two counts typed (texts) the print shows; true.
  bool AfficherFeuille(TDateTime DateDeciAG, const std::string& NbPouv, const std::string& NbForm);
  // The shares headers "Nb Actions" for a company with shares.
  void ModifierLabelActionsParts();

private:
  struct TLignePresence {
    int32_t Numero = 0, Mandats = 0;
    std::string Rs, Adresse[3];
    Currency Detenues, Representees;
  };
  void AvantRapport() override;
  std::vector<TLignePresence> FLignes;
  TDateTime FDateDecision = 0;
  std::string FNbPouvoirs, FNbFormulaires, FTextePied;
  std::string FAdresseDossier[3];
  Currency FNbActionsTotal;
  bool FActions = false;
};

}  // namespace kel
