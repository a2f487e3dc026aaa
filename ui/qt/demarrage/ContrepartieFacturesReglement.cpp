// The counterpart entry window of the invoice selection (see ContrepartieFacturesReglement.h).
#include "ui/qt/demarrage/ContrepartieFacturesReglement.h"

#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "vat/qt/F_TVAEcritureEncais.h"

namespace kel {

// Sets the callback through which the invoice selection asks for a counterpart entry. Each call
// fills a new window with the account, amount and date, and returns its EcrCode, or 0 if
// AfficherFeuille reports false.
void InstallerContrepartieFacturesReglement() {
  TFormTVAEcritureEncais::SaisirContrepartie = [](const std::string& CptCode, Currency Montant, TDateTime Date) {
    TFormSaisieContrepartie contrepartie;
    contrepartie.Revision = false;
    contrepartie.Reinitialisation = false;
    contrepartie.FCompte = CptCode;
    contrepartie.SetMontant(Montant);
    contrepartie.SetDateContr(Date);
    return contrepartie.AfficherFeuille(tacAucun) ? contrepartie.EcrCode : 0;
  };
}

}  // namespace kel
