// The parent/child relations of a dossier's databases, as the program declares them: each parent with its
// dependents in the order a cascade visits them; "Par" names the column through which a dependent refers to
// its parent when it is not named as the parent's key. A key followed by "__2" is a second declaration of the
// same table.
#include "data/relations/U_RelationsLedgora.h"

namespace kel {

const std::vector<TRelationDeclaree>& TIntegritesIVOLTE::Relations() {
  static const std::vector<TRelationDeclaree> relations = {
      {"ECHEANCE", {{"BAP_BAE"}}},
      {"HISTO_LIGNE_ECRITURE", {{"HISTO_ANALYTIQUE"}}},
      {"LIGNE_ECRITURE", {{"ANALYTIQUE"}, {"ECHEANCE"}}},
      {"HISTO_ECRITURE", {{"HISTO_LIGNE_ECRITURE"}}},
      {"ECRITURE", {{"LIGNE_ECRITURE"}}},
      {"JOURNAL", {{"HISTO_ECRITURE"}, {"ECRITURE"}}},
      {"COMPTE",
       {{"BALANCE"}, {"ARCHIVAGE"}, {"LIGNE_ECRITURE"}, {"HISTO_LIGNE_ECRITURE"}, {"ARCHIVAGE_ANALYTIQUE"}}},
  };
  return relations;
}

const std::vector<TRelationDeclaree>& TIntegritesD_COMPTA::Relations() {
  static const std::vector<TRelationDeclaree> relations = {
      {"COMPTE",
       {{"PARAM_FEUILLE_SAISIE"},
        {"AUTRE_COMPTE_HT", "CPT_CODE"},
        {"AUTRE_COMPTE_HT__2", "ACH_CPT_CODE"},
        {"DOCUMENT_COMPTE"},
        {"BALANCE"},
        {"ARCHIVAGE"},
        {"ARCHIVAGE_NOTES"},
        {"LIGNE_BORDEREAU"},
        {"LIGNE_ECRITURE"},
        {"HISTO_LIGNE_ECRITURE"},
        {"TIERS"},
        {"ARCHIVAGE_ANALYTIQUE"},
        {"COMPTE_STOCK", "CPT_CODE"},
        {"NOTES_TIERS"},
        {"NOTES_COMPTE"},
        {"NOTES_CAL_COMPTE"}}},
      {"JOURNAL", {{"BORDEREAU"}, {"HISTO_ECRITURE"}, {"ECRITURE"}}},
      {"ECRITURE", {{"LIGNE_ECRITURE"}}},
      {"HISTO_ECRITURE", {{"HISTO_LIGNE_ECRITURE"}}},
      {"LIGNE_ECRITURE",
       {{"ANALYTIQUE"}, {"ECHEANCE"}, {"LIGNE_TVA_ENCAISSEMENT"}, {"LIGNE_TVA_DECAISSEMENT"}, {"BAP_BAE"}}},
      {"HISTO_LIGNE_ECRITURE", {{"HISTO_ANALYTIQUE"}}},
      {"ECHEANCE", {{"BAP_BAE"}}},
      {"TIERS", {{"BANQUE"}, {"RECO_TIERS"}}},
      {"BORDEREAU", {{"LIGNE_BORDEREAU"}}},
      {"LISTE_SOCIETE_MEMBRE", {{"DETAIL_SOC_MEMBRE"}}},
      {"MODELE", {{"INFOS_MODELE"}}},
      {"DIVIDENDE", {{"LIGNE_DIVIDENDE"}}},
      {"BUDGET_SECTION", {{"BUDGET"}}},
      {"CLE_REPARTITION", {{"LIGNE_REPARTITION"}}},
      {"ECRITURE_TYPE", {{"LIGNE_TYPE"}}},
      {"UNITE", {{"UNITE_COMPTE"}}},
      {"CLT_MT_FORCE", {{"CLT_MT_FORCE_ECHEANCE", "MFE_CPT"}}},
      {"FOURN_MT_FORCE", {{"FOURN_MT_FORCE_ECHEANCE", "FMFE_CPT"}}},
      {"ASSOCIE", {{"USUFRUITIER", "USU_CODE_NUPRO"}}},
      {"CERFA_TVA", {{"REGUL_TVA"}, {"DUS_TVA"}, {"ENC_TVA"}, {"DEC_TVA"}, {"LIGNE_CERFA_TVA"}}},
      {"LIGNE_CERFA_TVA", {{"SAISIE_HT"}}},
      // A building's free-enjoyment links refer to it by IMM_CODE and go with it; a link, deleted alone, leaves
      // its building in place.
      {"IMMEUBLE", {{"LISTE_IMMEUBLE_ENTITE"}}},
      // Registered under this key, with the accounts as its dependent, as the declarations always were: no table
      // bears the name, so it takes part in no cascade. Under PARAM_COMPTE_IMMO, deleting a fixed-asset account
      // setting would delete the accounts of its key with all that depends on them.
      {"PARAM_COMTE_IMMO", {{"COMPTE"}}},
  };
  return relations;
}

const std::vector<TRelationDeclaree>& TIntegritesD_IMMO::Relations() {
  static const std::vector<TRelationDeclaree> relations = {
      {"IMMOBILISATIONS", {{"IMMO_MANUELLES_FIS"}, {"IMMO_MANUELLES"}, {"CESSION"}, {"ARCHIVAGE_IMMO"}}},
  };
  return relations;
}

const std::vector<TRelationDeclaree>& TIntegritesD_REVISION::Relations() {
  static const std::vector<TRelationDeclaree> relations = {
      {"DPI_STOCK", {{"DPI_STOCK_UTIL", "DS_CODE"}, {"DPI_STOCK_UTIL__2", "DS_CODE_UTIL"}}},
      {"VMP", {{"LIGNE_VMP"}}},
      {"GENERATION", {{"GUIDE_REVISION"}}},
      {"PARAM_CHARG_SOCIALES", {{"CHARGES_SOCIALES"}}},
      {"CHARGE_LISTE", {{"CHARGE_PERIODIQUE"}}},
      {"ABO_REPART", {{"ABO_REPART_DET"}}},
      {"ABO_REPART_DET", {{"ABO_REPART_MASQUE"}}},
      {"EMPRUNT", {{"REMBOURSEMENT"}, {"DEBLOCAGE"}, {"AMORTISSEMENT"}, {"SUSPENSION"}}},
      {"CREANCE", {{"LE_SUPPL"}, {"LE_CREANCE"}}},
      {"POSTE_ANALYSE", {{"MARGE_ANALYSE"}}},
      {"SUB_EQUIP", {{"SUB_ETAL"}}},
      {"CREDIT_BAIL", {{"CB_ECHEANCIER"}}},
      {"TS_ETABLISSEMENT", {{"TS_TAXE_ETABLISSEMENT"}}},
      {"TS_TAXE_ETABLISSEMENT", {{"TS_TAXE_SALARIE"}}},
      {"TS_SALARIE", {{"TS_TAXE_SALARIE"}}},
      {"TRANSFERT_CHARGE", {{"TC_ARCHIVAGE"}}},
  };
  return relations;
}

}  // namespace kel
