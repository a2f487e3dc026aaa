#include "ui/qt/demarrage/DemarrageFenetresCompta.h"

#include "accounting/balances/qt/F_SelectEditionBalance.h"
#include "accounting/lettering/InstallationLettrage.h"
#include "accounting/lettering/qt/F_LibAbrgCptFrq.h"
#include "accounting/reconciliation/qt/E_EditionRappBanque.h"
#include "assets/card/qt/CadreCompteImmoQt.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "assets/maintenance/qt/IQRSubventions.h"
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "entries/windows/qt/FicheTiersCompteQt.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/comptes/F_Compte.h"
#include "ui/qt/ged/F_ListeDocuments.h"

namespace kel {

void InstallerFenetresCompta() {
  InstallerFenetresQt();

  TServicesPlanComptable plan;
  plan.EditionBalance = [](const std::vector<std::string>& Clients, const std::vector<std::string>& Fournisseurs,
                           const std::vector<std::string>& Generaux) {
    TFormSelectEditionBalance f;
    f.AfficherFeuille(&Clients, &Fournisseurs, &Generaux);
  };
  plan.Documents = [](const std::string& Compte) {
    TFormListeDocuments f;
    f.AfficherFeuille(Compte, tdCompte);
    return f.Code();
  };
  DefinirServicesPlanComptable(std::move(plan));

  InstallerCadreCompteImmoQt();
  InstallerFicheTiersCompteQt();
  InstallerAbregesSaisieQt();
  InstallerLettrage();
  EnregistrerEditionsImmo();
  EnregistrerEditionsSubventions();
  InstallerClotureImmoQt();
  EnregistrerEditionsRapprochement();
}

}  // namespace kel
