// Year-end assistants in use (see ORIUtilise.h).
#include "dossier/ORIUtilise.h"

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/Format.h"

namespace kel {

namespace {

constexpr const char* R = "DB_D_REVISION";

const std::array<TOriUtilise, NbOriUtilises> OrisUtilises = {{
    {coLiaisonExcel, "coLiaisonExcel", "", "", ""},
    {coCompteReciproque, "coCompteReciproque", "DB_D_COMPTA", "COMPTE_RECIPROQUE", ""},
    {coAbonnementRepartition, "coAbonnementRepartition", R, "ABO_REPART", ""},
    {coImmobilisation, "coImmobilisation", "DB_D_IMMO", "IMMOBILISATIONS", ""},
    {coFactureARecevoir, "coFactureARecevoir", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"FAR\""},
    {coFactureARecevoirImmos, "coFactureARecevoirImmos", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"FARI\""},
    {coAvoirARecevoir, "coAvoirARecevoir", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"AAR\""},
    {coAvoirARecevoirImmos, "coAvoirARecevoirImmos", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"AARI\""},
    {coSommesDuesAuxFourn, "coSommesDuesAuxFourn", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"SDAF\""},
    {coSommesDuesAuxFournImmos, "coSommesDuesAuxFournImmos", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"SDAFI\""},
    {coSommesDuesParFourn, "coSommesDuesParFourn", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"SDPF\""},
    {coSommesDuesParFournImmos, "coSommesDuesParFournImmos", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"SDPFI\""},
    {coChargePeriodique, "coChargePeriodique", R, "CHARGE_LISTE", "CPT_CODE LIKE \"6*\""},
    {coChargeConstateeAvance, "coChargeConstateeAvance", R, "CHARGE_CONSTATE_AVANCE", "CCA_MODE = 0"},
    {coChargeAPayer, "coChargeAPayer", R, "CHARGE_CONSTATE_AVANCE", "CCA_MODE = 2"},
    {coChargeMixte, "coChargeMixte", R, "TRANSFERT_CHARGE", ""},
    {coRappBanque, "coRappBanque", "DB_D_COMPTA", "RELEVE_BQ", ""},
    {coAgios, "coAgios", R, "AGIOS", ""},
    {coVMP, "coVMP", R, "VMP", ""},
    {coRappComptaVMP, "coRappComptaVMP", R, "VMP", ""},
    {coInteretCompteCourant, "coInteretCompteCourant", R, "ICC_GESINT", ""},
    {coEmprunt, "coEmprunt", R, "EMPRUNT", ""},
    {coCaisse, "coCaisse", R, "CTRL_CAISSE", ""},
    {coComplBanqueContr, "coComplBanqueContr", R, "CBC_SAISIE", ""},
    {coCreditBail, "coCreditBail", R, "CREDIT_BAIL", "CB_TYPE_FINANCEMENT = 0"},
    {coLocationFinanciere, "coLocationFinanciere", R, "CREDIT_BAIL", "CB_TYPE_FINANCEMENT = 1"},
    {coDAS2, "coDas2", R, "DAS2", ""},
    {coFactureAEtablir, "coFactureAEtablir", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"FAE\""},
    {coAvanceEtAcompte, "coAvanceEtAcompte", R, "AVANCE_ET_ACOMPTE", ""},
    {coAvoirAEtablir, "coAvoirAEtablir", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"AAE\""},
    {coSommeDuesAuxClients, "coSommeDuesAuxClients", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"SDAC\""},
    {coSommeDuesParLesClients, "coSommeDuesParLesClients", R, "FAC_ECRITURE", "TRIM(EA_CODE_NATURE) = \"SDPC\""},
    {coCreancesDouteuses, "coCreancesDouteuses", R, "CREANCE", ""},
    {coProduitPeriodique, "coProduitPeriodique", R, "CHARGE_LISTE", "CPT_CODE LIKE \"7*\""},
    {coProduitARecevoir, "coProduitARecevoir", R, "CHARGE_CONSTATE_AVANCE", "CCA_MODE = 3"},
    {coProduitConstateAvance, "coProduitConstateAvance", R, "CHARGE_CONSTATE_AVANCE", "CCA_MODE = 1"},
    {coAnalyseMarges, "coAnalyseMarges", R, "POSTE_ANALYSE", ""},
    {coStocks, "coStocks", R, "STOCK_SAISIE", ""},
    {coProvisionsCP, "coProvisionsCP", R, "PROVCP_SAL", ""},
    {coRemunAPayer, "coRemunAPayer", R, "REM_A_PAYER_SAL", ""},
    {coProvisionsRTT, "coProvisionsRTT", R, "RTTCOMP_SAL", ""},
    {coRapprochementDADS, "coRapprochementDADS", R, "RAP_DADS", ""},
    {coPersMieuxRemun, "coPersMieuxRemun", R, "ED_PLUS_PAYES", ""},
    {coControleChargesSociales, "coControleChargesSociales", R, "CHARGES_SOCIALES", ""},
    {coTVA, "coTVA", R, "PARAM_TVA", ""},
    {coContributionSocialeSolidarite, "coContributionSocialeSolidarite", R, "CONTRIB_SOC_SOLID", ""},
    {coEffortConstruction, "coEffortConstruction", R, "EFFORT_CONSTRUCTION", ""},
    {coFormationContinue, "coFormationContinue", R, "FORMATION_CONTINUE", ""},
    {coTravauxEnCours, "coTravauxEnCours", R, "TEC_SAISIE", ""},
    {coTVTS, "coTVTS", R, "TVTS", ""},
    {coFraisFinanciers, "coFraisFinanciers", R, "FRAISFI", ""},
    {coTaxeApprentissage, "coTaxeApprentissage", R, "TAXE_APPRENTISSAGE", ""},
    {coTaxeFonciere, "coTaxeFonciere", R, "TAXE_PRO", "TP_TYPE = \"F\""},
    {coCET, "coCET", "DB_D_REVISION;DB_D_REVISION", "CET_ETABLISSEMENT;CET_CVAE",
     "(CET_CODE_ETAB = \"#DOS\" AND (CET_CFE_ROLE_N <> 0 OR CET_CFE_ACOMPTE_N <> 0 OR CET_PVA_ROLE_N <> 0 OR "
     "CET_DRA_N <> 0 OR CET_DRA_AVIS_N <> 0)) OR CET_CODE_ETAB <> \"#DOS\";CVAE_VA_N1 <> 0 OR CVAE_CA_N1 <> 0"},
    {coTGAP, "coTGAP", R, "TGAP_PROVISION", ""},
    {coGestionIS, "coGestionIS", "DB_D_REVISION;DB_D_REVISION", "IS_BDX;IMPOT_SOCIETE", "IB_CODE LIKE \"BEN_TAUX*\";"},
    {coAcomptesIS, "coAcomptesIS", R, "IS_BDX", "IB_CODE LIKE \"AIS*\""},
    {coRTSA, "coRTSA", "DB_D_REVISION;DB_D_REVISION", "TS_2501;TS_2502",
     "TS_2501_CODE LIKE \"*_MT_TAXE_DUE\";TS_2502_CODE LIKE \"*_TAXE_VRST\""},
    {coDPIDPA, "coDPIDPA", "", "", ""},
    {coTVVI, "coTVVI", R, "TVVI_PROVISION", ""},
    {coTIC, "coTIC", R, "TIC_GEN", ""},
    {coCapitalSocial, "coCapitalSocial", "DB_D_COMPTA", "EXTRA_COMPTABLE", "EC_CODE = \"SNBACTIONS\""},
    {coAffectationResultat, "coAffectationResultat", R, "AFFECT_RESULTAT;AFFECT_RESULTAT_DET", ""},
    {coSubventionEquipement, "coSubventionEquipement", R, "SUB_EQUIP", ""},
}};

// The text before the first ";" and the text after it, both trimmed.
void Separer(const std::string& Texte, std::string& Premier, std::string& Second) {
  const size_t pv = Texte.find(';');
  Premier = Trim(Texte.substr(0, pv));
  Second = pv == std::string::npos ? std::string() : Trim(Texte.substr(pv + 1));
}

int32_t Compter(const std::string& Base, const std::string& Table, const std::string& Filtre) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      Base, Format("SELECT COUNT(*) AS NBENREG FROM %s%s", Table, Filtre.empty() ? std::string() : " WHERE " + Filtre));
  requete->First();
  return requete->Eof() ? 0 : requete->FieldByName("NBENREG").AsInteger();
}

}  // namespace

const std::array<TOriUtilise, NbOriUtilises>& TableOriUtilises() { return OrisUtilises; }

bool ORIInutilise(TCodeORI Code) {
  const TOriUtilise* ligne = nullptr;
  for (const TOriUtilise& o : OrisUtilises) {
    if (o.Code == Code) ligne = &o;
  }
  if (ligne == nullptr) return false;
  std::string base1, base2, table1, table2, filtre1, filtre2;
  Separer(ligne->NomBase, base1, base2);
  Separer(ligne->NomTable, table1, table2);
  Separer(ligne->ClauseWhere, filtre1, filtre2);
  if (base1.empty() || table1.empty()) return false;
  int32_t n = Compter(base1, table1, filtre1);
  if (!base2.empty() && !table2.empty()) n += Compter(base2, table2, filtre2);
  if (n > 0) return false;

  const std::string affiches =
      KELMemo::Formater(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ORI_AFF").AsString());
  size_t debut = 0;
  while (debut <= affiches.size()) {
    const size_t fin = affiches.find(';', debut);
    if (Trim(affiches.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut)) == ligne->CodeTexte)
      return false;
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return true;
}

}  // namespace kel
