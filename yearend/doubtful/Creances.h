// The doubtful receivables assistant's shared data, without windows: its six accounts, the lookups and amount rules
// the customer form, the prints and the generation use, the purge of the selections of vanished entry lines, and
// the work tables of DB_TEMP: the selected lines of a range of customer accounts (TMP_TABLEAU_CREANCE) and the list
// of doubtful customers. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/ori/LstCptCreance.h"

namespace kel {

class TField;

// A tick of the receivables' tables, whatever its storage: text ("Vrai", "True", "-1", "1", "O", "Oui", any case),
// a number (not 0) or a boolean; false when null.
bool CocheCreance(const TField& F);

// The six accounts, in the order of CREANCE_PARAM_COMPTE.
struct TParamCompteCreances {
  std::string CptDouteux, CptProvision, CptPerte, CptDotation, CptReprise, CptTVA;
};
inline constexpr std::array<const char*, 6> ChampsParamCompteCreance = {
    "CPC_CLIENT_DOUTEUX", "CPC_PROVISION", "CPC_PERTE", "CPC_DOTATION", "CPC_REPRISE", "CPC_TVA"};
// Each the dossier's value, else the firm's, padded to the dossier's account length.
TParamCompteCreances ChargerParamComptesCreance();

// The receivable's type in N-1: only 0 means doubtful in N-1 (1, 2 or anything else: none).
inline bool DouteuseNM1(int32_t CreTypeNM1) { return CreTypeNM1 == 0; }

// 0 for 0; else TTC x 100 / (100 + rate), rounded to the amounts.
Currency CalculMontantHT(Currency MontantTTC, Currency TauxTVA);
Currency SoldeLigneEcriture(int32_t LeCode);
std::string CompteDuTiers(int32_t TierCode);
std::string RaisonSocialeTiers(int32_t TierCode);
Currency VariationProvisionTiers(int32_t TierCode);
int32_t TypeCreanceTiers(int32_t TierCode);
// Some entry line or supplementary line of the third party is selected.
bool CreanceSaisieTiers(int32_t TierCode);
// LES_ORIGINE of every supplementary line: 1 before the start of the exercise, 0 from it on.
void MajOrigineLignesSuppl();

// The collected-VAT account of a line: the rows of the code and rate, else the row of the code valid at Date,
// else the dossier's CPC_TVA. EGestion "Erreur Informations TVA : date non renseignée !" for a zero date when the
// code and rate give nothing.
std::string CompteTVACollectee(const std::string& TvaCode, TDateTime Date, Currency Taux);

// The HT total of the selected lines of the receivables of that kind (TypeCreance: irrecoverable, else doubtful)
// at that VAT code and rate: the entry lines dated on or before the revision date and the supplementary lines
// dated on or before it.
Currency TotalHTCreancesParTVA(const std::string& CodeTVA, bool TypeCreance, Currency Taux);

// Deletes the selections (LE_CREANCE) whose entry line is no longer in the books.
void EpurerEcrituresCreance();
// Rebuilds TMP_TABLEAU_CREANCE with the selected lines of the customers whose account lies in CompteDebut..CompteFin
// (both included); the number of rows.
int32_t GenererTableTmpCreance(const std::string& CompteDebut, const std::string& CompteFin);
bool ExistenceCreances(const std::string& CompteDebut, const std::string& CompteFin);
// Rebuilds the list of doubtful customers under NomTable ("TMP_..."), and deletes, with their lines, the
// receivables of third parties no longer in the books as non-supplier accounts with a balance row.
void CreerListeTmpCreance(const std::string& NomTable);
// The first and last accounts of the list TMP_LISTE_CREANCE of the temporary base; both empty when it is empty.
void BornesListeTmpCreance(std::string& CompteDebut, std::string& CompteFin);

// The file of a print of the receivables (NomTable, "TMP_..."): for each third party of ListeTiers that has a
// receivable, a row per selected entry line (the line's date, piece, label and amounts when it is still in the
// books), one row when it has none, and a row per selected supplementary line; the selections of vanished lines
// purged first. True when the file has a row.
bool CreerFichierCreance(const std::string& NomTable, const std::vector<int32_t>& ListeTiers);

// Refills the list with the accounts of the third parties of CREANCE.
void RafraichirLstCptCreance(TLstCptCreance& Liste);

}  // namespace kel
