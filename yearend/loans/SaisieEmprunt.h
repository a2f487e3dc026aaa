// The rules of the loan form, without its window: the loan row written from the form's values, the rates'
// check before a save, the loan's check before its schedule is built, the instalment and the calculation mode,
// the dossier's default loan account of a lender kind, and whether leaving a loan must build its schedule.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "yearend/loans/Emprunt.h"

namespace kel {

// The control a failed rule sends the focus to.
enum TChampEmprunt : uint8_t {
  tceAucun, tceDuree, tceJourEch, tceDateDebloc, tceDatePremVers, tceTauxInt, tceTauxAssur, tceTauxCom, tceMtDebloc,
  tceDeblocages, tceRemboursements
};

// The analytic settings and the document of a loan row, beside the TEmprunt fields.
struct TComplementEmprunt {
  std::string SecN1, SecN2, SecN3, CrCode;
  int32_t DaaId = -1;
};

// Writes the loan's fields to its EMPRUNT row (a new row when the number has none) in one post; on a stored row
// only the columns whose value differs from the one read back are written (an empty column left as it reads stays
// empty; an unchanged loan is not written), and the columns the form does not hold are kept.
void EnregistrerEmprunt(const TEmprunt& E, const TComplementEmprunt& Complement);
TComplementEmprunt LireComplementEmprunt(const std::string& Numero);
// The loan's linked document (EMP_DAA_ID; -1: none), stored alone.
void EnregistrerDocumentEmprunt(const std::string& Numero, int32_t DaaId);

// Before a save: the first rate outside 0 to 100 (inclusive), its warning and its control; empty when the
// three rates are right.
std::string ControlerTauxEmprunt(const TEmprunt& E, TChampEmprunt& Champ);

// Before the schedule is built: one line per failed rule, the focus on the first one's control.
struct TValidationEmprunt {
  std::vector<std::string> Lignes;
  TChampEmprunt Premier = tceAucun;
  bool Valide() const { return Lignes.empty(); }
  // "Avant de valider veuillez vérifier le ou les points suivant :" and the lines.
  std::string Message() const;
};
TValidationEmprunt ValiderEmprunt(const TEmprunt& E);

// The instalment of a constant-payment loan recomputed; the two other modes keep no instalment (0).
void RecalculerEcheanceEmprunt(TEmprunt& E);
// The instalment with the fixed insurance and commission, rounded.
Currency TotalEcheanceEmprunt(const TEmprunt& E);

// The firm's accounts of the dossier's chart, trimmed: loan for credit institutions, for other lenders, CCA,
// interest, insurance, fees, commissions.
std::array<std::string, 7> ComptesCabinetEmprunt();

// The dossier's loan account of the lender kind (the firm's when the dossier has none), padded with zeros to
// the dossier's account length; empty when none is set.
std::string CompteEmpruntParDefaut(TQualitePreteur Qualite);

// Leaving the loan builds its schedule: always when it has none; when it has one and its characteristics
// differ from Debut, only when Demander (the question) says Yes.
bool RecalculDemande(TEmprunt& E, TEmprunt& Debut, const std::function<bool()>& Demander);

// A value typed in the schedule: "." and "," are the decimal separator, one at most; no exponent, nothing but
// digits, a leading minus and the blanks that group thousands. False for anything else (the value is refused) and for an empty text.
bool LireValeurTableau(const std::string& Texte, double& Valeur);

// The schedule's totals over every line of the stored schedule: payments, interest, insurance, commission and
// the capital (payments less the three), rounded; each rate the share of its total in the payments, in percent
// to four decimals (0 when there is no payment).
struct TTotauxTableau {
  Currency Echeance, Interets, Assurance, Commission, Capital;
  double TxInt = 0, TxAssur = 0, TxCom = 0;
};
TTotauxTableau TotauxTableauEmprunt(const std::string& Numero);

}  // namespace kel
