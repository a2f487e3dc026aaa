// The rules of the investment-subsidy card without windows (SUB_EQUIP, SUB_ETAL and SUB_PARAM_COMPTE of the
// dossier's revision base DB_D_REVISION, the roots' model row in the firm's DB_C_REVISION): the account roots and
// their check, the completeness check of a subsidy, its end of release, what it takes from the asset it finances
// and the test that its release plan must be rebuilt. Values reach SQL as parameters. Main thread only.
#pragma once

#include <array>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The roots of the subsidy, capital and income accounts; an association (reference chart "AES", "ASS" or
// "CE") also takes "19" for the first two and "789" for the third.
struct TRacinesSubvention {
  std::array<std::string, 3> Racines{"131", "", ""};
  bool Association = false;
};
// Root 1 "131", roots 2 and 3 from the firm's row for the dossier's chart (2025 chart or not). A dossier that is
// no association has its own SUB_PARAM_COMPTE mended where the firm's roots begin with "19" (to 139) or "789" (to
// 747 under the 2025 chart, else 777).
TRacinesSubvention ChargerRacinesComptes();
// The hint of an account field (0 subsidy, 1 capital, 2 income): "Compte subvention (131)", " ou 19" before the
// parenthesis for an association.
std::string IndiceCompteSubvention(const TRacinesSubvention& Racines, int Indice);
// The text of the information icon beside that field: "Compte subvention racine " and the root ("Compte capitaux
// racine ", "Compte produit racine "), with " ou 19" / " ou 789" for an association.
std::string InfoRacineCompteSubvention(const TRacinesSubvention& Racines, int Indice);
// The first account (0 to 2) outside its root, -1 when all fit.
int VerifierRacinesComptes(const TRacinesSubvention& Racines, const std::array<std::string, 3>& Comptes);
// The message of a refused account: its hint followed by ". Racine de compte invalide !".
std::string MessageRacineInvalide(const TRacinesSubvention& Racines, int Indice);

// What the card holds of a subsidy for its checks.
struct TSaisieSubvention {
  std::string Code, Annees, Mois, ImNum, Mode;
  std::array<std::string, 3> Comptes;
  Currency Montant, Taux, Coeff;
  TDateTime DebutReprise = 0, FinReprise = 0;
  bool CreditBail = false;
};
// The first missing data in the card's order, its message and the field to focus ("SUB_CODE", "CPT_SUBVENTION",
// "CPT_CAPITAUX", "CPT_PRODUIT", "SUB_MONTANT", "IM_NUM", "SUB_DATE_DEB_REPRISE", "ANNEES", "SUB_TAUX",
// "SUB_COEFF"); an empty message when nothing is missing. The warning on an end of release in a past exercise
// is given once per record (DejaControle), for an asset still held.
std::string ControlerSaisieSubvention(const TSaisieSubvention& S, bool ImmoDetenue, bool& DejaControle,
                                      std::string& Champ);

// The end of release: for an asset still held, the start plus the years and months less one day (never before
// the start; 0 without a start or a duration); for an asset wholly disposed of, its latest disposal date.
TDateTime FinRepriseSubvention(TDateTime Debut, const std::string& Annees, const std::string& Mois, bool ImmoDetenue,
                               TDateTime DerniereCession);
// The latest disposal date of an asset (0 without one) and whether some of it is still held.
TDateTime DerniereCessionImmo(const std::string& ImNum);
bool ImmoDetenue(const std::string& ImNum);

// What a subsidy takes from its asset.
struct TRepriseImmo {
  std::string Annees = "00", Mois = "00", Mode;
  TDateTime Debut = 0, Fin = 0;
  bool CreditBail = false;
  // The release group hides for an asset account of class 26 or 27.
  bool AmortissementCache = false;
};
// The first rule that fits the asset: an account beginning "26" or "27" (the current exercise, one year); not
// depreciated (from the day after the end of its acquisition's exercise, ten years); a leasing origin (the
// contract's exercises from the start of the first, or the grant date without contract, straight line); a
// straight-line or declining fiscal plan (its start, its duration, its mode); units of production (its start).
// False for an asset not found.
bool ReprendreImmobilisation(const std::string& ImNum, TDateTime Octroi, TRepriseImmo& Reprise);

// The warning on the grant date of a subsidy (nothing is refused), empty when there is none or a date is missing:
// a release starting before the grant; otherwise a grant in an earlier or a later exercise than the asset's
// acquisition (DateImmo).
std::string AvertissementDateOctroi(TDateTime Octroi, TDateTime DebutReprise, TDateTime DateImmo);

// The data the release plan depends on.
struct TValeursEtalement {
  double Duree = 0;
  Currency Montant, Coeff, Taux;
  bool CreditBail = false;
  TDateTime Debut = 0, Fin = 0;
  std::string Mode, ImNum;
};
// A difference that makes the plan stale: the coefficient counts only for a declining subsidy that is no leasing
// one, the rate only for one that is no leasing one.
bool EtalementModifie(const TValeursEtalement& Avant, const TValeursEtalement& Apres);

}  // namespace kel
