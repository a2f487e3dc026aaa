// What the farming deductions assistant writes for the tax forms, without windows: extra-accounting values
// through a transactional layer over the assistants' generator (values queued, then generated once, after a
// question when stored values would change), their codes, and the detail file of miscellaneous add-backs of the
// dossier's accounting folder, whose lines "DPIP", "DPIT", "DPIS", "DEPD", "DEPN", "DEPN1", "DEPNE" are the
// assistant's and whose other lines stay as they are. No accounting entry. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

class TSuiviDEP;

// A code of the DPI stock values: Modele holds "%0:d" for the exercise index k (removed for N, k = 0) and may
// hold "%1:d" for the allocation line a: ("DPI_AN%0:d", 0) "DPI_AN", ("DPI_MT%0:d_%1:d", 0, 1) "DPI_MT_1".
std::string CodeExtraComptableDPI(const std::string& Modele, int32_t k, int32_t a = 0);

class TGenererEcritureAssistantTransactionel : public TGenererEcritureAssistant {
public:
  TGenererEcritureAssistantTransactionel();
  // Queues values until FinTransaction.
  void DebutTransaction();
  // One value of period Periode: written when Ajouter and not 0 (or the label is a year), zeroed and deleted when
  // 0 (a row keeping a value of periods 1 .. 10 is only zeroed); not Ajouter: the code is left out.
  void MajExtraComptableLocal(const std::string& ECCode, int32_t Periode, Currency Valeur, const std::string& Libelle,
                              bool Ajouter);
  // Ends the transaction: generation at once when nothing is stored yet or with Previsu, after the question
  // when a stored value changes; the codes that fell to 0 are deleted unless the user cancels. False only on
  // Cancel (nothing deleted, nothing generated).
  bool FinTransaction(bool Previsu);
  bool EnTransaction() const { return FTransaction; }
  // The generation the transaction decided on, false when there was nothing to generate or the user said No.
  bool DerniereGeneration() const { return FGenere; }
  // " AND ((EC_V1 IS NULL) OR (EC_V1 = 0)) ..." up to EC_V10.
  const std::string& ClauseSQLSupprSuppl() const { return FClause; }

private:
  struct TValeurFile {
    std::string Code, Libelle;
    Currency Valeur;
  };
  bool FTransaction = false, FGenere = false;
  std::vector<std::string> FASupprimerSiZero, FPasAjouter;
  std::vector<TValeurFile> FValeurs;
  std::string FClause;
};

// The detail file of the regime ("\2151_DET1-1_<year>.det" for "RN", else "\2139B_DET1-1_<year>.det") and the
// first line of its model in the statements' year folder (empty when none).
std::string CheminDetailDPIDPA();
std::string EnteteDetailDPIDPA();

// Rewrites the file: the lines whose code prefix is in Remplaces dropped, the others kept in order, then the new
// lines whose amount is not 0; the total of every line but the title. An amount that cannot be read is an EGestion
// "Le montant de la ligne %d du fichier "%s" est incorrect !" and the file is left as it was.
Currency EcrireDetailDPIDPA(const std::string& Chemin, const std::string& Entete, const std::vector<std::string>& Remplaces,
                            const std::vector<std::pair<std::string, Currency>>& Nouvelles);

// The DPI stock mode: the N-5 line ("DPIT" total, "DPIP" partial, none when acquired) written, the total queued
// as "SWO" or "SFP" and generated at once; the line's amount returned.
Currency MajDetailDPIStock(TGenererEcritureAssistantTransactionel& Gen, int32_t AnneeNMoins5, Currency Totale,
                           Currency Partielle, Currency Acquise);
// The shares and DEP mode: "DPIS" with the shares' add-backs of the year, then for an exercise closing in 2020
// or later the DEP lines of the follow-up; the total queued.
void MajDetailPartsSocialesDEP(TGenererEcritureAssistantTransactionel& Gen, Currency PartsSociales, const TSuiviDEP* DEP);
// The shares' add-backs of that year (DPI_PARTS_SOC_DETAIL).
Currency ReintegrationPartsSociales(int32_t Annee);

}  // namespace kel
