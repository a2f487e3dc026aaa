// The periodic charges and products assistant without windows: the items of CHARGE_PERIODIQUE on the accounts of
// CHARGE_LISTE, the regularisation accounts and labels (account level, then the dossier's, then the firm's
// CHARGE_PARAM_COMPTE), the day prorata of an item seen from the revision date, and the generation of one reversing
// entry per account ("ORI_RCHP_" or "ORI_RPRP_" and the account) in the revision journal. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

class TAttente;

enum TTypePeriodique : uint8_t { tpCharge, tpProduit };
enum TTypeGenEcr : uint8_t { tgeCentralise, tgeDetaille, tgeIndefinie };
// The modes of the prepaid and accrued items assistant (stored in CHARGE_CONSTATE_AVANCE.CCA_MODE).
enum TTypeConstateAvance : uint8_t {
  tcaChargeConstateAvance = 0,
  tcaProduitConstateAvance = 1,
  tcaChargeAPayer = 2,
  tcaProduitRecevoir = 3,
  tcaIndefinie = 4,
};

// One row of CHARGE_PARAM_COMPTE.
struct TypeEnregChargeParamCompte {
  int32_t Cpc_Code = 0;
  std::string Cpc_CAP, Cpc_CCA, Cpc_PAR, Cpc_PCA;
  std::string Cpc_CAP_lib, Cpc_CCA_Lib, Cpc_PAR_lib, Cpc_PCA_Lib;
  TTypeGenEcr Cpc_Type_Gen_Ecr = tgeIndefinie;
};

// "ORI_RPRP" for products, "ORI_RCHP" for charges.
std::string ReferenceORIPeriodique(TTypePeriodique Mode);
// A product account: not beginning with "6", or beginning with "649" or "699".
TTypePeriodique ModeComptePeriodique(const std::string& Compte);
// The dossier's entry layout, the firm's (for the dossier's chart) when the dossier's is -1, 2 or empty.
TTypeGenEcr TypeGenEcrPeriodique();
void EcrireTypeGenEcrPeriodique(TTypeGenEcr Valeur);
// The regularisation account of the account for the kind: centralised, the account's own one first; then the
// dossier's (the firm's) of the kind. Empty for tcpAucun.
std::string CompteRegulPeriodique(const std::string& Compte, TTypeChargePeriodique Type);
// The label of the centralised entries: the account's own (when an account is given), the dossier's, the firm's.
std::string LibelleRegulPeriodique(TTypeChargePeriodique Type, const std::string& Compte);
// Stores the label at the account's level (an account given) or the dossier's; a value equal to the one
// inherited is stored as NULL.
void EcrireLibelleRegulPeriodique(TTypeChargePeriodique Type, const std::string& Valeur, const std::string& Compte);
// One CHARGE_PARAM_COMPTE row: the dossier's (DB_D_REVISION) or the firm's for the dossier's chart (DB_C_REVISION).
TypeEnregChargeParamCompte LireParamComptePeriodique(const std::string& Base);
// The pivot amount (debit minus credit) of an entry line, 0 when none; its date (year and month of the entry, day
// of the line) when exactly one row is found, else 0.
Currency MontantLigneEcriture(int32_t LeCode);
TDateTime DateLigneEcriture(int32_t LeCode);
// The amount rule of the prepaid and accrued items: a percentage without prorata, or a prorata without
// percentage; 0 otherwise.
Currency CalculerMontantConstateAvance(const TProrata& Prorata, Currency Pourcentage, Currency Montant);

// Runs one generation of the accounts CptDeb..CptFin (or their reconciliation with the books) and returns its
// result, which belongs to the caller. GenAuto: no question and no preview, the messages in the result.
std::unique_ptr<TORIGenRetour> GenererEcrituresChargePeriodique(const std::string& CptDeb, const std::string& CptFin,
                                                                bool Rapprochement, bool SupAnnexeParRef, bool GenAuto,
                                                                int32_t CodeORI);

class TGenererEcritureChargePeriodique {
public:
  TGenererEcritureChargePeriodique();
  ~TGenererEcritureChargePeriodique();
  TGenererEcritureChargePeriodique(const TGenererEcritureChargePeriodique&) = delete;
  TGenererEcritureChargePeriodique& operator=(const TGenererEcritureChargePeriodique&) = delete;
  TTypePeriodique Mode = tpCharge;
  std::string CptDeb, CptFin;
  bool Transfert = false;
  bool Rapprochement = false;
  bool SupAnnexeParRef = false;
  bool GenAuto = false;
  int32_t CodeORI = -1;
  std::unique_ptr<TORIGenRetour> ORIGenRetour;
  // The accounts' lines are gathered under it ("Traitement en cours...", then "Génération de <account>", one step
  // per checked item of the range).
  std::unique_ptr<TAttente> AttenteGenererEcriture;
  void Executer();

private:
  // The range's accounts (sorted, once each) and, when there are some, their entries' lines in Gen; the validated
  // entries skipped; Derniere the stored entry of the last account handled.
  void Preparer(TGenererEcritureAssistant& Gen, std::vector<std::string>& Comptes, bool& Validees, int32_t& Derniere);
  TAttente* FAttente = nullptr;  // while Preparer runs in the wait window
  // With no item left in the range, on the user's Yes: the stored entries of the range's accounts on that side and
  // their annexes (an entry under the bare reference too), each through the checked deletion.
  void SupprimerEcrituresDeLaPlage(const std::string& Base);
  void LignesDuType(TGenererEcritureAssistant& Gen, const std::string& Compte, TTypeChargePeriodique Type);
};

}  // namespace kel
