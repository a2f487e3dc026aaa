/*
 * Keeps the fixed table of assistant offers and turns a chosen row into the matching assistant
 * call. The row number is the shared key: it indexes the table, fills the menu order and selects
 * the case that opens the assistant. The text cells of a row are cut into values on demand, and
 * the sub-items of a row are rebuilt from the accounts of the entry's lines. Apart from the two
 * constant tables, state lives in the objects the caller passes in.
 */
#include "entries/forms/OffresORI.h"

#include <algorithm>

#include "entries/engine/GenererEcriture.h"

namespace kel {

// Rows must stay in the order of the ori enum: row 0 is oriDAS2, row 14 is oriRepartition. A row
// inserted here without its enum value shifts the rows after it.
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

// Holds row numbers, not rows: the first menu place is row 5, oriImmobilisations. Each row appears
// once; a row added without its place here would leave a trailing 0, which is oriDAS2 again.
const std::array<int32_t, NbOffresORI>& OrdreMenuORI() {
  static const std::array<int32_t, NbOffresORI> ordre = {
      oriImmobilisations, oriRepartition, oriAgios, oriVMP, oriEmprunt, oriFNP, oriANP, oriChargesPeriodiques,
      oriChargesMixtes, oriCreditBail, oriLocationsFinancieres, oriDAS2, oriFAE, oriAAE, oriProduitsPeriodiques,
      oriSubvention};
  return ordre;
}

// Empty pieces are dropped, so "1;3;4" gives three values and ";;" none. Liste must not be null.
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
  // Cleared before the size test, so that a row falling back to one line loses its former
  // sub-items.
  Offre.Comptes.clear();
  Offre.Occurrences.clear();
  if (ComptesLignes.size() < 2) return;
  for (const std::string& compte : ComptesLignes) {
    if (Offre.Comptes.size() == 10) break;
    // Counted before the account is added, hence the + 1: 6061, 6061, 613 give occurrences 1, 2,
    // 1.
    const auto deja = std::count(Offre.Comptes.begin(), Offre.Comptes.end(), compte);
    Offre.Comptes.push_back(compte);
    Offre.Occurrences.push_back(static_cast<int32_t>(deja) + 1);
  }
}

bool OuvrirAssistantLignesORI(TAppelORI& Appel, IGenererEcriture& G, int32_t Rang, const std::string& Compte,
                              int32_t Position, int32_t LigneVMP) {
  const bool avecCompte = !Compte.empty();
  const int32_t ligne = avecCompte ? G.NumLigneRacineCpt(Compte, Position) : ToutesLignesORI;
  // An account that no line of the entry carries yet (only keyed): no line to open the assistant on.
  if (avecCompte && ligne < 0) return false;
  switch (Rang) {
    case oriImmobilisations: Appel.Immobilisations(G, ligne); break;
    case oriRepartition:
      if (!avecCompte) {
        Appel.Repartition(G, ToutesLignesORI, ToutesLignesORI);
      } else {
        // This assistant needs a third-party line besides the account's: root "C" is tried first,
        // "F" only when "C" has none, and nothing opens without either.
        int32_t tiers = G.NumLigneRacineCpt("C", Position);
        if (tiers < 0) tiers = G.NumLigneRacineCpt("F", Position);
        if (tiers >= 0) Appel.Repartition(G, ligne, tiers);
      }
      break;
    case oriSubvention: Appel.Subvention(G, ligne); break;
    case oriEmprunt: Appel.Emprunt(G, ligne); break;
    case oriCreditBail: Appel.CreditBail(G, ligne); break;
    case oriLocationsFinancieres: Appel.LocFin(G, ligne); break;
    case oriAgios: Appel.Agio(G, ligne); break;
    case oriChargesMixtes: Appel.ChMixte(G, ligne); break;
    // The four accrual offers share one call and differ only by the code passed.
    case oriFNP: Appel.NonParv("FAR", G, ligne); break;
    case oriANP: Appel.NonParv("AAR", G, ligne); break;
    case oriFAE: Appel.NonParv("FAE", G, ligne); break;
    case oriAAE: Appel.NonParv("AAE", G, ligne); break;
    // Takes the caller's line instead of the one found above, though the account must still have
    // passed that test.
    case oriVMP: Appel.VMP(G, avecCompte ? LigneVMP : ToutesLignesORI); break;
    default: break;
  }
  return true;
}

}  // namespace kel
