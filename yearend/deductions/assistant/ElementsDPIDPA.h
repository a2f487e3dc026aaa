// The elements the user types beside the farming deductions assistant's amounts (DPI_DPA of the dossier's
// revision base, DB_D_REVISION): forced results, elements added to or taken off the base and the ceilings,
// numbers of employees and partners, the linked document. A kind with a code keeps its elements as rows of that
// code; a "single" kind holds one row (labelled with its code) written directly; kinds without a code live on the
// N row of DPI_STOCK (see DeductionDPIDPA.h). Also the farming-dossier test and the whole-number entry rule.
// Values reach SQL as parameters. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

enum TTypeElementDPIDPA {
  tedNil,
  tedResultat1,
  tedResultat2,
  tedAssInclure,
  tedAssExclure,
  tedPlafCommMtCum,
  tedPlafCompNbSal,
  tedPlafCompResultatNm1,
  tedPlafCompResultatNm2,
  tedPlafCompResultatNm3,
  tedPlafMajNbAssoc,
  tedPlafMajMtCum,
  tedMtDeduction,
  tedMtPartDPIStock,
  tedMtPartDPIPartSoc,
  tedMtPartDPA,
  tedGED,
  tedGEDDocInclus,
  tedDPAAutresElem,
  tedDPAInteretADed,
  tedDPAMemo,
  tedMtEpargne,
  tedSommeBancaire,
  tedCreances,
  tedMtCommentaire,
  tedCtStockFourrage,
  tedCtStockProdAnim
};

// "RES1", "PCNS", ...; empty for the kinds without a code.
std::string CodeElementDPIDPA(TTypeElementDPIDPA Type);
// "PCNS", "PMNA", "GED", "GEDD", "DPAI", "DPAM".
bool ElementUniqueDPIDPA(TTypeElementDPIDPA Type);

// The elements of the kinds, read straight from the store.
class TElementsDPIDPA {
public:
  // Total of the kind's rows; NbElements() their number (0 and 0 for tedNil or a kind without a code).
  Currency ValeurElements(TTypeElementDPIDPA Type);
  // The memos of the kind's rows joined with no separator.
  std::string ValeurElementsMemo(TTypeElementDPIDPA Type);
  // A single kind: its row edited, or added labelled with its code, to Valeur (and Memo when given); true when
  // the kind's total or number of rows changed. Any other kind raises EGestion (its rows are edited in the
  // element list).
  bool ModifierElementUnique(TTypeElementDPIDPA Type, Currency Valeur, const std::string* Memo = nullptr);
  int32_t NbElements() const { return FNbElements; }

private:
  int32_t FNbElements = 0;
};

// The rows of a list kind, in their order, and their upkeep (the element list window).
struct TElementDPIDPA {
  int32_t Code = 0;
  std::string Libelle;
  Currency Montant;
};
std::vector<TElementDPIDPA> ListeElementsDPIDPA(TTypeElementDPIDPA Type);
// The row added under the kind's code (its DPI_DPA_CODE returned), changed, deleted.
int32_t AjouterElementDPIDPA(TTypeElementDPIDPA Type, const std::string& Libelle, Currency Montant);
void ModifierElementDPIDPA(int32_t Code, const std::string& Libelle, Currency Montant);
void SupprimerElementDPIDPA(int32_t Code);
// The check before a row is posted: "" when it may be; a blank label with an amount of 0 is refused silently
// (Silencieux true, the text empty too); otherwise the refusal's text.
std::string RefusLigneElementDPIDPA(const std::string& Libelle, Currency Montant, bool& Silencieux);

// The linked document's id (truncated total of "GED"); EGestion beyond the 32-bit range.
int32_t ValeurElementGEDDPIDPA();
// The total of "GEDD" is not 0.
bool GEDDocInclusDPIDPA();
// The dossier's reference chart is "AGR".
bool DossierAgricole();

// The whole number an amount edit used for one keeps: the whole part of the typed text (a "," or "." decimal
// mark), or of Actuel when the text cannot be read, held within Min .. Max.
int64_t EntierAjuste(const std::string& Texte, Currency Actuel, int64_t Min, int64_t Max);

// An amount as the assistant's messages write it ("%m"): thousands grouped, two decimals, the currency string
// placed as the settings say.
std::string MontantTexteDPIDPA(Currency Montant);

}  // namespace kel
