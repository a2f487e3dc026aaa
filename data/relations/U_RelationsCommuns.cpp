// The parent/child relations of the firm's commons databases, as the program declares them (same form as the
// dossier's: dependents in cascade order, "Par" for a reference column named otherwise than the parent's key,
// "__2" for a second declaration of a table).
#include "data/relations/U_RelationsCommuns.h"

namespace kel {

const std::vector<TRelationDeclaree>& TIntegritesC_COMMUN::Relations() {
  static const std::vector<TRelationDeclaree> relations = {
      {"CABINET", {{"DOSSIER"}, {"LETTRE_MAIL"}}},
      {"SECURITE",
       {{"DOSSIER_COLLABORATEUR_SECURITE"},
        {"SECURITE_FONCTION"},
        {"DOSSIER_SECU_EVOLUTION", "SECU_CODE"},
        {"DOSSIER_SECU_EVOLUTION__2", "DSE_SECU_EVO"}}},
      {"COLLABORATEUR", {{"DOSSIER_COLLABORATEUR_SECURITE"}}},
      {"FONCTION", {{"SECURITE_FONCTION"}}},
      {"PLAN_REFERENCE", {{"RACINE_REFERENCE"}}},
      {"PLAN_REFERENCE__2", {{"RACINE_REFERENCE_NPC"}}},
      {"MODELE_MULTI_TR", {{"LIGNE_MODELE_MULTI_TR"}}},
      {"PARITES", {{"PARITES_JOUR"}}},
  };
  return relations;
}

const std::vector<TRelationDeclaree>& TIntegritesC_COMPTA::Relations() {
  static const std::vector<TRelationDeclaree> relations = {
      {"CYCLE", {{"RACINE_CYCLE"}}},
      {"INT_IMMO", {{"INT_IMMO_DETAIL"}}},
      {"ECRITURE_TYPE", {{"LIGNE_TYPE"}}},
      {"PLAN_ECHEANCIER", {{"LIGNE_PLAN_ECHEANCIER"}}},
      {"TIERS", {{"BANQUE_TIERS"}, {"RECO_TIERS"}}},
      {"MODELE", {{"INFOS_MODELE"}}},
  };
  return relations;
}

const std::vector<TRelationDeclaree>& TIntegritesC_GRPERS::Relations() {
  static const std::vector<TRelationDeclaree> relations = {
      {"QUESTION", {{"QUESTION_LETTRE"}}},
  };
  return relations;
}

const std::vector<TRelationDeclaree>& TIntegritesC_PLAQPERS::Relations() {
  static const std::vector<TRelationDeclaree> relations = {
      {"ETAT", {{"ETAT_ENCHAINEMENT"}, {"ETAT_REGROUPEMENT"}, {"ETAT_REGROUPEMENT_NPC"}}},
      {"ENCHAINEMENT", {{"ETAT_ENCHAINEMENT"}}},
      {"REGROUPEMENT", {{"ETAT_REGROUPEMENT"}}},
      {"REGROUPEMENT__2", {{"ETAT_REGROUPEMENT_NPC"}}},
  };
  return relations;
}

}  // namespace kel
