// The margin analysis without its windows: the analysis items (POSTE_ANALYSE) with their sales and cost
// accounts (MARGE_ANALYSE) of the dossier's revision base, the period balance of classes 6 and 7 over the year
// to the revision date and the two before it (TMP_BAL_ANA_MARGE), the margin, rate and coefficient of an
// item, and the work tables of the two prints: one row per item (TMP_MARGE) with the accounting totals of the
// booklet's groupings (TMP_REG_MARGE), one row per account (TMP_MARGE_DET). Every code a user types reaches
// SQL as a literal. Main thread, an open dossier.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The account categories of an item.
inline constexpr const char* CategorieVentes = "VE";  // "Ventes / Production"
inline constexpr const char* CategorieCouts = "CA";   // "Coût d'achat / de Production"

// An account of an item as stored.
struct TCompteMarge {
  int32_t Code = 0;  // MARGE_CODE
  bool Actif = true;
  std::string Categorie, Compte, Poste;
};

// The sums of an item over N, N-1 and N-2.
struct TSommesPoste {
  std::array<Currency, 3> Ventes{}, Couts{};
  bool Imprimable = false;  // at least one active account
};

class TAnalyseMarges {
public:
  // margin = sales - costs.
  static Currency CalculMarge(Currency MtVE, Currency MtCA);
  // 100 - costs x 100 / sales, to the nearest 1/10000; 0 without sales.
  static Currency CalculPour(Currency MtVE, Currency MtCA);
  // sales / costs, to the nearest 1/10000; 0 without costs.
  static Currency CalculCoeff(Currency MtVE, Currency MtCA);
  // The sales amount of a balance: its opposite (a credit balance is a positive sale).
  static Currency VerifSoldeVE(Currency MtVerif);

  // The ends of N-1 and N-2: the earlier exercises' ends when the revision is at the end of N, otherwise the
  // revision date one and two years earlier (a month's last day staying its month's last day).
  static void DatesComparaison(TDateTime& DateN_1, TDateTime& DateN_2);

  TDateTime DateN_1 = 0, DateN_2 = 0;

  // Rebuilds TMP_BAL_ANA_MARGE (accounts "6" to "7999999999999", the three years, the dossier's currency, no
  // general collective) and the two dates.
  void CreerFichierBalance();
  // The amount of an account for year I (0 N, 1 N-1, 2 N-2): the balance for a cost, its opposite for a sale;
  // 0 when the period balance has no row for it.
  Currency MontantCompte(const std::string& Compte, const std::string& Categorie, int32_t I) const;

  // The first and last item codes (both empty without item).
  static void BornesPostes(std::string& Premier, std::string& Dernier);
  // The items whose code lies between Debut and Fin (as texts), in code order, with their label.
  static std::vector<std::pair<std::string, std::string>> Postes(const std::string& Debut, const std::string& Fin);
  // The active accounts of an item, the sales first, then by code.
  static std::vector<TCompteMarge> ComptesActifs(const std::string& Poste);
  // The sums of an item's active accounts.
  TSommesPoste SommesPoste(const std::string& Poste) const;

  // Fills TMP_MARGE with one row per printable item of the range, then the accounting totals; false when no
  // item was printable.
  bool PreparerEditionPostes(const std::string& Debut, const std::string& Fin);
  // The booklet's sales ("CA", "PROD_STOCKEE", "PROD_IMMOBIL") and margin ("PRODUCTION_MARGE") of N to the
  // revision date, through the grouping engine into TMP_REG_MARGE; a grouping without row counts 0.
  Currency FTotalComptaCA, FTotalComptaMarge;
  // Fills TMP_MARGE_DET with one row per active account of the items of the range; false when none.
  bool PreparerEditionDetail(const std::string& Debut, const std::string& Fin);

  // Items and accounts, each change posted at once. An item code is upper case, 6 characters at most.
  static void AjouterPoste(const std::string& Code, const std::string& Libelle);
  // The item's accounts go with it.
  static void SupprimerPoste(const std::string& Code);
  // Every account of an item in one category, active or not, by code.
  static std::vector<TCompteMarge> ComptesPoste(const std::string& Poste, const std::string& Categorie);
  // Writes the row Compte.Code, or appends it when it has no code or has vanished (Compte.Code then takes the new
  // row's code).
  static void EcrireCompte(TCompteMarge& Compte);
  static void SupprimerCompte(int32_t Code);
  static void RenommerPoste(const std::string& Code, const std::string& Libelle);
  // The account Compte of category Categorie already in the item, the row Exclu (being changed) left out.
  static bool CompteDejaAffecte(const std::string& Compte, const std::string& Categorie, const std::string& Poste,
                                int32_t Exclu = 0);

private:
  void CalculerTotauxComptables();
  // Per account code: the balance of each year.
  std::map<std::string, std::array<Currency, 3>> FSoldes;
};

}  // namespace kel
