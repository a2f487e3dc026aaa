#include "entries/forms/OffresORI.h"

#include <algorithm>

namespace kel {

const std::array<TLigneTableORI, NbOffresORI>& TableOffresORI() {
  static const std::array<TLigneTableORI, NbOffresORI> table = {{
      {"MenuItemDAS2", "RDA2", "622", "1;3", coDAS2, "DAS2..."},
      {"MenuItemAgiopayer", "RAGI", "661;627", "3", coAgios, "Agios à payer..."},
      {"MenuItemVMP", "RVMP", "503;508", "3", coVMP, "VMP..."},
      {"MenuItemEmprunt", "REMP", "164", "3", coEmprunt, "Emprunts..."},
      {"MenuItemFNP", "RFAR", "6", "1", coFactureARecevoir, "Factures non parvenues..."},
      {"MenuItemImmobilisations", "ISAI", "2", "1;3;4", coImmobilisation, "Immobilisations..."},
      {"MenuItemANP", "RFAR", "6", "1", coAvoirARecevoir, "Avoirs non parvenus..."},
      {"MenuItemChargesPeriodiques", "RCHP", "6", "1;3;4", coChargePeriodique, "Charges périodiques..."},
      {"MenuItemChargesmixtes", "RCHM", "6;791", "1;3;4", coChargeMixte, "Charges mixtes..."},
      {"MenuItemCreditbail", "RCRB", "612", "1;3;4", coCreditBail, "Crédit-bail..."},
      {"MenuItemLocationsfinancieres", "RLOF", "613", "1;3;4", coLocationFinanciere, "Locations financières..."},
      {"MenuItemFAE", "RFAE", "7", "2", coFactureAEtablir, "Factures à établir..."},
      {"MenuItemAAE", "RFAE", "7", "2", coAvoirAEtablir, "Avoirs à établir..."},
      {"MenuItemProduitsperiodiques", "RPRP", "7", "2;3;4", coProduitPeriodique, "Produits périodiques..."},
      {"MenuitemRepartChargesProduits", "RABO", "4886;4887", "1;2", coAbonnementRepartition,
       "Abonnements / Répartitions de charges et produits..."},
      {"MenuItemSubventionEquipement", "RSUB", "131", "3;4", coSubventionEquipement, "Subvention d'équipement..."},
  }};
  return table;
}

const std::array<int32_t, NbOffresORI>& OrdreMenuORI() {
  static const std::array<int32_t, NbOffresORI> ordre = {
      oriImmobilisations, oriRepartition, oriAgios, oriVMP, oriEmprunt, oriFNP, oriANP, oriChargesPeriodiques,
      oriChargesMixtes, oriCreditBail, oriLocationsFinancieres, oriDAS2, oriFAE, oriAAE, oriProduitsPeriodiques,
      oriSubvention};
  return ordre;
}

std::vector<std::string> ValeursORI(const char* Liste) {
  std::vector<std::string> valeurs;
  std::string courant;
  for (const char* c = Liste; *c; ++c) {
    if (*c == ';') {
      if (!courant.empty()) valeurs.push_back(courant);
      courant.clear();
    } else {
      courant += *c;
    }
  }
  if (!courant.empty()) valeurs.push_back(courant);
  return valeurs;
}

void SousItemsORI(const std::vector<std::string>& ComptesLignes, TOffreORI& Offre) {
  Offre.Comptes.clear();
  Offre.Occurrences.clear();
  if (ComptesLignes.size() < 2) return;
  for (const std::string& compte : ComptesLignes) {
    if (Offre.Comptes.size() == 10) break;
    const auto deja = std::count(Offre.Comptes.begin(), Offre.Comptes.end(), compte);
    Offre.Comptes.push_back(compte);
    Offre.Occurrences.push_back(static_cast<int32_t>(deja) + 1);
  }
}

}  // namespace kel
