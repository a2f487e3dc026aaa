// The routines of the territorial economic contribution (CET) assistant that its CVAE, relief, instalment and
// value-added cap screens share: the effective CVAE rate of a year, the rates and switches of the settings table
// CET_PARAM (the dossier's row, else the firm's row of the dossier's chart), the entries carrying an assistant
// reference, and the upkeep of the corporate-tax line XG of form 2058-A that the reliefs feed.
//
// Stateless; main thread (the open dossier's databases). Values reach SQL as bound parameters; table and column
// names come from the calling code only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"
#include "ui/FormIntErreurs.h"

namespace kel {

class TGenererEcritureAssistant;
class TKELTable;
class TMemTable;
class TORIGenRetour;

// The effective CVAE rate, in percent, of tax year Annee for the turnover CA: 0 below 500,000 and from 2030,
// the year's tiers up to 50,000,000, its flat rate above; rounded half away from zero to two decimals, except
// the flat 0.375 of 2023, returned as is. Exact: no binary real is involved.
Currency CalculTauxCVAE(int32_t Annee, Currency CA);

// A provision entry of the CET: the settings' accounts of the charges to pay and of the prepaid charges, and the
// revision date's year, month and day.
struct TEcritureProvisionCET {
  std::string APayer, Avance;
  int32_t Annee = 0, Mois = 0, Jour = 0;
};
// Reads them and opens Gen's entry under Reference on the revision journal and date, reversed at the start of the
// next exercise, its annexes replaced by reference.
TEcritureProvisionCET OuvrirEcritureProvisionCET(TGenererEcritureAssistant& Gen, const std::string& Reference);

// The error-list window of a generation, without its continue button, emptied: the lines the generator refuses
// are listed in it, and Afficher shows it modally once every line is added, when it holds lines.
class TLignesRefuseesCET {
public:
  explicit TLignesRefuseesCET(TGenererEcritureAssistant& Gen);
  ~TLignesRefuseesCET();
  TLignesRefuseesCET(const TLignesRefuseesCET&) = delete;
  TLignesRefuseesCET& operator=(const TLignesRefuseesCET&) = delete;
  void Afficher();

private:
  TGenererEcritureAssistant& FGen;
  TFormIntErreurs FFenetre;
};
// The two lines of a provision under Libelle on the revision day, Montant positive: a charge to pay (Charge
// debited, the payable account credited and annexed as such) or, when ConstateeAvance, a prepaid charge (the
// prepaid account debited and annexed as such, Charge credited), the annexes under the CET assistant.
void AjouterLignesProvisionCET(TGenererEcritureAssistant& Gen, const TEcritureProvisionCET& Provision, const std::string& Libelle,
                               Currency Montant, bool ConstateeAvance, const std::string& Charge);

// The entry pending in Gen named for the posted entries of Reference it replaces (the first as the euro entry),
// under the sub-title SousTitre and the reconciliation title TitreRapprochement, rights code "RTXP".
void NommerEcritureCET(TGenererEcritureAssistant& Gen, const std::string& Reference, const std::string& SousTitre,
                       const std::string& TitreRapprochement);
// The pending entry generated without window (GenAuto; SaisieAnaAuto: the analytic entry made automatically),
// previewed (Ecriture) or reconciled under the assistant code Rapprochement; the generation's return when made.
std::unique_ptr<TORIGenRetour> LancerEcritureCET(TGenererEcritureAssistant& Gen, bool GenAuto, bool SaisieAnaAuto, bool Ecriture,
                                                 TCodeORI Rapprochement);

// A numeric column of CET_PARAM: the dossier's value when set (TableDossier read on its current row when given,
// else the dossier database), otherwise the firm's row whose CET_UTIL_NPC is DossierSousNPC (TableCommun
// searched without moving its filter when given); 0 when neither holds a value.
double LireTauxParametreCET(const std::string& Table, const std::string& Colonne, TKELTable* TableDossier = nullptr,
                            TMemTable* TableCommun = nullptr);

// A Boolean column of the dossier's CET_PARAM; False without a row.
bool LireBooleenParametreCET(const std::string& Colonne);
// CET_GESTION_TAXE_ADD and CET_LIMIT_VA of the dossier.
bool GestionTaxeAdditionnelleCET();
bool LimitationVACET();

// Empties Liste and appends the ECR_CODE of the entries of DB_D_COMPTA whose ECR_REF is Ref1 (or Ref2 when it is
// not empty), in the order the base returns them.
void ListerEcrituresReferenceCET(const std::string& Ref1, TListeEntier& Liste, const std::string& Ref2 = std::string());

// Whether the date is a 31 December.
bool TrenteEtUnDecembreCET(TDateTime Date);

// The ECR_CODE of every entry of Reference on the exercise-end side (after the exercise's end when it precedes the
// revision date, up to it otherwise), so that a second run of a relief replaces all the entries of the first.
std::vector<std::string> EcrituresCoteFinCET(const std::string& Reference);

// A relief of the CET booked on the revision date and fed into line XG of form 2058-A: its entries' reference,
// the reference of the CFE entries it replaces, its XG label, the generator's sub-title and reconciliation title,
// and the assistant code of the reconciliation.
struct TReliefCET {
  const char* Reference;
  const char* ReferenceCFE;
  const char* LibelleXG;
  const char* SousTitre;
  const char* TitreRapprochement;
  TCodeORI CodeRapprochement;
};
// The end of a relief's generation once its entries are pending in Gen: the posted entries of the reference are
// replaced (the one on the exercise-end side as the euro entry), then generated without window (GenAuto),
// previewed (Ecriture) or reconciled under "RTXP"; after a transfer the annexes and entries of the CFE reference go
// and the XG line takes TotalClasse7. The result of an unattended generation, null otherwise.
std::unique_ptr<TORIGenRetour> TerminerEcrituresReliefCET(TGenererEcritureAssistant& Gen, const TReliefCET& Relief,
                                                          bool GenAuto, bool Ecriture, Currency TotalClasse7);
// The annexes and entries of the CFE reference, then of the relief's, deleted, and its XG line with them.
void SupprimerEcrituresReliefCET(const TReliefCET& Relief);
// An entry of the relief's reference or of its CFE reference exists.
bool EcrituresReliefCETExistent(const TReliefCET& Relief);

// The theme colour of an amount that differs from the ticked lines of the charge-account analysis.
inline constexpr const char* CouleurEcartCocheCET = "JAUNE_VR";
// The ticked total of a year of the analysis (N, else N-1) against the amount typed: when they differ, the question
// "Le montant coché en N est différent du montant saisi, voulez-vous le mettre à jour ?" (N-1 likewise); Yes
// takes the ticked total, No keeps the typed amount highlighted.
struct TMontantCocheCET {
  Currency Montant;
  bool MisAJour = false;
  bool Surligne = false;
};
TMontantCocheCET ComparerMontantCocheCET(bool AnneeN, Currency Coche, Currency Saisi);

// The corporate-tax line XG of form 2058-A labelled Libelle ("Plafonnement VA.", "Dégrèv. Réduc. Act."): its old
// line always deleted; only for a dossier under regime "RN" with taxation letter "S", the new line added (unless
// Supprimer or a zero amount), the XG total written as the extra-accounting value "BIC_2058A_XG", and the detail
// file "2058A_DET2-1_<year>.det" of the accounting folder rewritten (the year that of layout "1327CET1"): its other
// labels kept in place, the line of Libelle in the place of its first old line or appended. A kept line whose
// amount does not read as an amount is kept as it was. File failures raise after the database steps.
void MajLigneXG2058A(const std::string& Libelle, bool Supprimer, Currency Montant);

// The detail file MajLigneXG2058A rewrites.
std::string FichierDetailXG2058A();

// The single-row tables of the CET in the dossier's revision base each given their row when they have none:
// CET_PLAF_VA and CET_DEGREV_TEMP with 12 months, CET_CVAE with 12 months of N-1, CET_PARAM with the additional tax
// managed. A table that already has a row is left as it is.
void CreerLignesUniquesCET();

}  // namespace kel
