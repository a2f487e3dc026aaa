// The integrity declarations of the firm's commons databases: the commons (C_COMMUN), the common accounting
// (C_COMPTA), the personal revision guide (C_GRPERS) and the personal booklet (C_PLAQPERS). The relations are
// data (the tables in U_RelationsCommuns.cpp) that TIntegritesBase reads; the keys come from each database's
// structure file. The data module of each database creates them after connecting it; the database owns them.
#pragma once

#include "data/relations/U_Relations.h"

// The declared tables of each kind of database, each kept under its name (see KEL_CHAMP_RELATION).
#define KEL_RELATIONS_C_COMMUN(X) X(CABINET, "CABINET") X(DOSSIER, "DOSSIER") X(LETTRE_MAIL, "LETTRE_MAIL") \
  X(SECURITE, "SECURITE") X(DOSSIER_COLLABORATEUR_SECURITE, "DOSSIER_COLLABORATEUR_SECURITE") \
  X(SECURITE_FONCTION, "SECURITE_FONCTION") X(DOSSIER_SECU_EVOLUTION, "DOSSIER_SECU_EVOLUTION") \
  X(DOSSIER_SECU_EVOLUTION2, "DOSSIER_SECU_EVOLUTION__2") X(COLLABORATEUR, "COLLABORATEUR") \
  X(FONCTION, "FONCTION") X(PLAN_REFERENCE, "PLAN_REFERENCE") X(RACINE_REFERENCE, "RACINE_REFERENCE") \
  X(PLAN_REFERENCE2, "PLAN_REFERENCE__2") X(RACINE_REFERENCE_NPC, "RACINE_REFERENCE_NPC") \
  X(MODELE_MULTI_TR, "MODELE_MULTI_TR") X(LIGNE_MODELE_MULTI_TR, "LIGNE_MODELE_MULTI_TR") \
  X(PARITES, "PARITES") X(PARITES_JOUR, "PARITES_JOUR")
#define KEL_RELATIONS_C_COMPTA(X) X(CYCLE, "CYCLE") X(RACINE_CYCLE, "RACINE_CYCLE") X(INT_IMMO, "INT_IMMO") \
  X(INT_IMMO_DETAIL, "INT_IMMO_DETAIL") X(ECRITURE_TYPE, "ECRITURE_TYPE") X(LIGNE_TYPE, "LIGNE_TYPE") \
  X(PLAN_ECHEANCIER, "PLAN_ECHEANCIER") X(LIGNE_PLAN_ECHEANCIER, "LIGNE_PLAN_ECHEANCIER") X(TIERS, "TIERS") \
  X(BANQUE_TIERS, "BANQUE_TIERS") X(RECO_TIERS, "RECO_TIERS") X(MODELE, "MODELE") \
  X(INFOS_MODELE, "INFOS_MODELE")
#define KEL_RELATIONS_C_GRPERS(X) X(QUESTION, "QUESTION") X(QUESTION_LETTRE, "QUESTION_LETTRE")
#define KEL_RELATIONS_C_PLAQPERS(X) X(ETAT, "ETAT") X(ETAT_ENCHAINEMENT, "ETAT_ENCHAINEMENT") \
  X(ETAT_REGROUPEMENT, "ETAT_REGROUPEMENT") X(ETAT_REGROUPEMENT_NPC, "ETAT_REGROUPEMENT_NPC") \
  X(ENCHAINEMENT, "ENCHAINEMENT") X(REGROUPEMENT, "REGROUPEMENT") X(REGROUPEMENT2, "REGROUPEMENT__2")

namespace kel {

class TIntegritesC_COMMUN final : public TIntegritesDeclarees<TIntegritesC_COMMUN> {
public:
  KEL_RELATIONS_C_COMMUN(KEL_CHAMP_RELATION)

private:
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
  void NommerRelations() { KEL_RELATIONS_C_COMMUN(KEL_NOMMER_RELATION) }
};

class TIntegritesC_COMPTA final : public TIntegritesDeclarees<TIntegritesC_COMPTA> {
public:
  KEL_RELATIONS_C_COMPTA(KEL_CHAMP_RELATION)

private:
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
  void NommerRelations() { KEL_RELATIONS_C_COMPTA(KEL_NOMMER_RELATION) }
};

class TIntegritesC_GRPERS final : public TIntegritesDeclarees<TIntegritesC_GRPERS> {
public:
  KEL_RELATIONS_C_GRPERS(KEL_CHAMP_RELATION)

private:
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
  void NommerRelations() { KEL_RELATIONS_C_GRPERS(KEL_NOMMER_RELATION) }
};

class TIntegritesC_PLAQPERS final : public TIntegritesDeclarees<TIntegritesC_PLAQPERS> {
public:
  KEL_RELATIONS_C_PLAQPERS(KEL_CHAMP_RELATION)

private:
  friend TIntegritesDeclarees;
  using TIntegritesDeclarees::TIntegritesDeclarees;
  static const std::vector<TRelationDeclaree>& Relations();
  void NommerRelations() { KEL_RELATIONS_C_PLAQPERS(KEL_NOMMER_RELATION) }
};

}  // namespace kel
