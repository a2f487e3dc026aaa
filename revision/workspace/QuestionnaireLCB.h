// The anti-money-laundering questionnaire of the revision window without its preview: the statements of the
// booklet chain "A_EXEMPLE" it previews (the two-page questionnaires, the twenty beneficiary pages, the single
// pages), the number each beneficiary page takes, the answers of a filled page stored as the dossier's
// extra-accounting values of month 0, and the birth dates copied to the twelve months. Values reach the
// statements as parameters. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kel {

struct TEtatLCB {
  std::string Code, Libelle, Vre;
  int32_t Indice = 0;  // the beneficiary page's number, 0 for the others
};
struct TQuestionnaireLCB {
  std::vector<TEtatLCB> Etats;
  std::vector<std::string> ListeBeneficiaire;  // "1" to "20", in the order added
};

// The statements of the chain's codes, each found by Etat (its label and layout, none when the statement table
// lacks it): "LCB_QTR1" and "LCB_AMM1" add their two pages, "LCB_BEN01" the twenty beneficiary pages found,
// the single pages themselves; any other code nothing.
using TChercherEtatLCB = std::function<std::optional<TEtatLCB>(const std::string& Code)>;
TQuestionnaireLCB EtatsQuestionnaireLCB(const std::vector<std::string>& CodesChaine, const TChercherEtatLCB& Etat);

// The number of the next beneficiary page loaded (Indice moves on); empty once every number listed was given,
// so that a page the list does not hold takes none.
std::string NumeroBeneficiaireSuivant(const std::vector<std::string>& Liste, int32_t& Indice);

// The answers of the modified fields, by their merge keys in order: the grouping's row of TMP_REGROUP (temporary
// database) gives the extra-accounting code, its text and amount, written on month 0 (the row made when
// missing). EGestion "Regroupement "%s" non calculé !" at the first key without a row; the keys before it stay
// stored.
void EnregistrerReponsesLCB(const std::vector<std::string>& ClesModifiees);

// The birth dates ("LCB_PP_DTNAISS", "LCB_BEN…DTNAISS") of month 0 copied to months 1 to 12, each marked carried
// over; a month already there keeps its text and takes the value.
void CopierDatesNaissanceLCB();

}  // namespace kel
