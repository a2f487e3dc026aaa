// The year-end assistants as the rest of the program names them: their codes (TCodeORI, whose ordinal is
// what tables such as CONTROLE_ORI_GEN.COG_CODE_ORI store) and the built-in catalogue of the 64 assistants
// that generate or check something (label, review cycles, the right that opens them, the reference their
// generated entries carry).
//
// The catalogue is built in; the process works on a copy of it whose cycles the opening of the accounting
// commons assigns (TDataModuleBDDCompta::AffectationORICycles). Nothing here reads the database. The copy is
// written on the main thread only, at the commons opening.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// Annex kinds of the year-end assistants' lists (CENTRAL_ANNEXE_ORI), stored as their ordinal.
enum TAnnexeORI : uint8_t {
  taoChargeConstateAvance = 0,
  taoProduitConstateAvance = 1,
  taoChargeAPayer = 2,
  taoProduitARecevoir = 3,
};

// The 66 assistant codes, in their stored order.
enum TCodeORI : uint8_t {
  coImmobilisation = 0,
  coFactureARecevoir,
  coFactureARecevoirImmos,
  coAvoirARecevoir,
  coAvoirARecevoirImmos,
  coSommesDuesAuxFourn,
  coSommesDuesAuxFournImmos,
  coSommesDuesParFourn,
  coSommesDuesParFournImmos,
  coFactureAEtablir,
  coAvoirAEtablir,
  coSommeDuesAuxClients,
  coSommeDuesParLesClients,
  coCreancesDouteuses,
  coTVA,
  coGuideRev,
  coRemunAPayer,
  coAnalyseMarges,
  coProvisionsCP,
  coProvisionsRTT,
  coRappBanque,
  coInteretCompteCourant,
  coGestionIS,
  coChargePeriodique,
  coChargeConstateeAvance,
  coLiaisonExcel,
  coProduitConstateAvance,
  coChargeAPayer,
  coEmprunt,
  coProduitARecevoir,
  coChargeMixte,
  coCreditBail,
  coLocationFinanciere,
  coRapprochementDADS,
  coStocks,
  coCaisse,
  coTaxeApprentissage,
  coEffortConstruction,
  coPersMieuxRemun,
  coContributionSocialeSolidarite,
  coFormationContinue,
  coTravauxEnCours,
  coTaxePro,
  coTVTS,
  coCapitalSocial,
  coDAS2,
  coComplBanqueContr,
  coAgios,
  coFraisFinanciers,
  coTaxeFonciere,
  coVMP,
  coAcomptesIS,
  coProduitPeriodique,
  coControleChargesSociales,
  coCET,
  coRTSA,
  coCompteReciproque,
  coAffectationResultat,
  coAbonnementRepartition,
  coSubventionEquipement,
  coDPIDPA,
  coAvanceEtAcompte,
  coRappComptaVMP,
  coTGAP,
  coTVVI,
  coTIC,
};
inline constexpr int32_t NbCodesORI = 66;

// One assistant of the catalogue. RefEcr is the reference of its generated entries: exact, or a prefix
// followed by "*", "*" alone or empty when it generates none.
struct TEnregORI {
  TCodeORI Code = coImmobilisation;
  std::string Lib;
  std::string Cycles;
  std::string FctCode;
  std::string RefEcr;
};

inline constexpr int32_t NbAssistantsORI = 64;

// The process's table of the assistants, in display order (coGuideRev and coTaxePro have no row), with the
// cycles assigned by the last opening of the commons (the built-in ones before).
const std::array<TEnregORI, NbAssistantsORI>& TableORI();
// Puts the built-in catalogue back into the process's table.
void ReinitialiserTableORI();
// Sets the cycles of every assistant / of the assistant whose code's ordinal is Ordinal (none: nothing).
void DefinirCyclesTousORI(const std::string& Cycles);
void DefinirCyclesORI(int32_t Ordinal, const std::string& Cycles);

// Copies Code, Lib, Cycles and FctCode of the assistant's row into DAZ, RefEcr left as the caller had it; a
// code without a row gives coImmobilisation and empty texts.
void ObtenirORI(TCodeORI Code, TEnregORI& DAZ);

// One edition of the assistants: its report class, its label, its assistant.
struct TEnregEditionORIDA {
  const char* NomClasse;
  const char* Lib;
  TCodeORI Code;
};
// The worksheet editions of the assistants (198), in table order: each a report class the program registers by name.
const std::vector<TEnregEditionORIDA>& TableEditionsORI();
// The edition of report class NomClasse (letter case ignored): its label, its assistant and that assistant's
// cycles in the process's table; true only when the assistant has a row there. Lib and Cycles are emptied
// first, Code is left alone when no edition matches.
bool TrouverEditionORI(const std::string& NomClasse, std::string& Lib, TCodeORI& Code, std::string& Cycles);
// The built-in cycles of the first assistant of function FctCode; empty when none.
std::string CyclesFonctionORI(const std::string& FctCode);
// The cycles of the first assistant of function FctCode in the process's table (as the commons assigned them);
// empty when none.
std::string CyclesAssistantORI(const std::string& FctCode);

}  // namespace kel
