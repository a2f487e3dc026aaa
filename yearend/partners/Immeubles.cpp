#include "yearend/partners/Immeubles.h"

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

const char* const BaseImmeubles = "DB_D_COMPTA";

bool ReferencePrise(int32_t Reference, int32_t SaufCode) {
  return KELBdd::CompterNbEnregRequete(
             BaseImmeubles, Format("SELECT IMM_CODE FROM IMMEUBLE WHERE IMM_REF = %d AND IMM_CODE <> %d", Reference, SaufCode)) > 0;
}

}  // namespace

bool AjoutImmeublePossible() { return KELBdd::CompterNbEnregTable(BaseImmeubles, "IMMEUBLE") < NbMaxImmeubles; }

int32_t ProchaineReferenceImmeuble() {
  int32_t reference = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseImmeubles, "SELECT IMM_REF FROM IMMEUBLE ORDER BY IMM_CODE DESC");
    if (!q->Eof()) reference = q->FieldByName("IMM_REF").AsInteger();
  }
  // A register without a building, or whose last building has no reference yet, starts at 1: 0 is never valid.
  if (reference < 1) reference = 1;
  while (ReferencePrise(reference, 0)) ++reference;
  return reference;
}

TControleImmeuble ControlerReferenceImmeuble(const TSaisieImmeuble& s) {
  if (s.Reference && *s.Reference == s.ReferenceInitiale) return {};
  if (s.Reference && ReferencePrise(*s.Reference, s.Code))
    return {"Un immeuble avec cette référence existe déjà !", "IMM_REF", true};
  if (!s.Reference) return {"Référence non renseignée !", "IMM_REF", true};
  if (*s.Reference == 0) return {"Un immeuble ne peut pas avoir 0 pour référence !", "IMM_REF", false};
  return {};
}

TControleImmeuble ControlerSaisieImmeuble(const TSaisieImmeuble& s, bool AppelTVVI) {
  if (Trim(s.Voie).empty()) return {"Intitulé de la voie non renseigné !", "IMM_NATV"};
  if (Trim(s.CodePostal).empty()) return {"Code postal non renseigné !", "IMM_CP"};
  if (Trim(s.Ville).empty()) return {"Ville non renseignée !", "IMM_BUR"};
  if (!AppelTVVI) return {};
  if (s.NatureTVVI == "0") return {"La nature n’est pas renseignée !", "IMM_NATURE_TVVI"};
  if (s.Surface == 0) return {"La surface n'est pas renseignée !", "IMM_SUR"};
  if (s.NatureB == "NB" && s.UniteSurface.empty()) return {"L’unité de surface n’est pas renseignée !", "IMM_UNI_SUR"};
  return ControlerReferenceImmeuble(s);
}

std::string RetirerReferenceImmeuble(const std::string& Liste, int32_t Reference) {
  const std::string retiree = std::to_string(Reference);
  std::string resultat;
  size_t debut = 0;
  while (debut < Liste.size()) {
    size_t fin = Liste.find(';', debut);
    if (fin == std::string::npos) fin = Liste.size();
    const std::string element = Liste.substr(debut, fin - debut);
    if (!element.empty() && element != retiree) resultat += element + ";";
    debut = fin + 1;
  }
  return resultat;
}

void SupprimerImmeuble(int32_t CodeImmeuble) {
  int32_t reference = 0;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseImmeubles, Format("SELECT IMM_REF FROM IMMEUBLE WHERE IMM_CODE = %d", CodeImmeuble));
    if (q->Eof()) return;
    reference = q->FieldByName("IMM_REF").AsInteger();
  }
  std::vector<std::pair<int32_t, std::string>> listes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseImmeubles, "SELECT ENT_CODE, ENT_REF_IMM FROM ENTITE WHERE ENT_REF_IMM IS NOT NULL");
    for (; !q->Eof(); q->Next()) {
      const std::string liste = q->FieldByName("ENT_REF_IMM").AsString();
      const std::string nouvelle = RetirerReferenceImmeuble(liste, reference);
      if (nouvelle != liste) listes.emplace_back(q->FieldByName("ENT_CODE").AsInteger(), nouvelle);
    }
  }
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseImmeubles));
  KELBdd::ExecuterSQL(BaseImmeubles, Format("DELETE FROM LISTE_IMMEUBLE_ENTITE WHERE IMM_CODE = %d", CodeImmeuble));
  for (const auto& [code, liste] : listes)
    KELBdd::ExecuterSQL(BaseImmeubles, Format("UPDATE ENTITE SET ENT_REF_IMM = %s WHERE ENT_CODE = %d",
                                              KELValSQLJet::Instance().Texte(liste).c_str(), code));
  KELBdd::ExecuterSQL(BaseImmeubles, Format("DELETE FROM IMMEUBLE WHERE IMM_CODE = %d", CodeImmeuble));
  transaction.Valider();
}

}  // namespace kel
