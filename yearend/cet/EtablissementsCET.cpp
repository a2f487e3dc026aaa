// The establishments (see EtablissementsCET.h).
#include "yearend/cet/EtablissementsCET.h"

#include <cctype>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"

namespace kel {

namespace {

// Decides which rows belong to an establishment and deletes them with it.
// SupprimerEtablissementCET removes the analysis lines, then the keys of the two declaration
// tables through SupprimerCles, and the establishment's own row last. CleDeclarationEtablissement
// tells the keys of one establishment from those of another by parsing them here, after a plain
// read of the table, rather than in the SQL condition.
const char* const AliasDossierEtab = "DB_D_REVISION";

std::vector<std::string> CodesEtablissements() {
  std::vector<std::string> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossierEtab, "SELECT CET_CODE_ETAB FROM CET_ETABLISSEMENT");
  for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->FieldByName("CET_CODE_ETAB").AsString());
  return codes;
}

// Works in two passes: the keys to delete are collected first, and the inner block releases the
// reading query before the first DELETE runs on the same table.
void SupprimerCles(const std::string& Table, const std::string& CodeEtab, const std::vector<std::string>& Autres) {
  std::vector<std::string> cles;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossierEtab, "SELECT CFE_CODE FROM " + Table);
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string cle = q->FieldByName("CFE_CODE").AsString();
      if (!CleDeclarationEtablissement(cle, CodeEtab)) continue;
      // A longer code of the dossier that reads the key as its own keeps it.
      bool autre = false;
      // With codes "A" and "A123", the key "KELA123_X" parses for "A" (page 123) and for "A123"
      // (directly followed by "_"). The longer code wins, so deleting "A" leaves that key in
      // place.
      for (const std::string& a : Autres)
        if (a.size() > CodeEtab.size() && CleDeclarationEtablissement(cle, a)) autre = true;
      if (!autre) cles.push_back(cle);
    }
  }
  for (const std::string& cle : cles) {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(AliasDossierEtab, "DELETE FROM " + Table + " WHERE CFE_CODE = :CLE", false);
    d->ParamByName("CLE").SetAsString(cle);
    d->ExecSQL();
  }
}

}  // namespace

std::string CodeAffichageEtablissementCET(const std::string& CodeEtab) {
  return CodeEtab == MarqueEtablissementPrincipal ? CodeDossierEnCours() : CodeEtab;
}

bool EtablissementExisteCET(const std::string& CodeEtab) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossierEtab, "SELECT COUNT(*) AS NB FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = :CODE", false);
  q->ParamByName("CODE").SetAsString(CodeEtab);
  q->Open();
  q->First();
  // COUNT(*) gives one row even when nothing matches, so no Eof test is needed.
  return q->FieldByName("NB").AsInteger() > 0;
}

bool CleDeclarationEtablissement(const std::string& Cle, const std::string& CodeEtab) {
  const std::string prefixe = "KEL" + CodeEtab;
  // An empty code is refused because its prefix would be the bare "KEL", which keys of other
  // establishments also begin with.
  if (CodeEtab.empty() || Cle.compare(0, prefixe.size(), prefixe) != 0) return false;
  const std::string reste = Cle.substr(prefixe.size());
  if (!reste.empty() && reste[0] == '_') return true;
  // Guards the reads of reste[0] to reste[3] below.
  if (reste.size() < 4) return false;
  for (int i = 0; i < 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(reste[i]))) return false;
  return reste[3] == '_';
}

std::string QuestionSuppressionEtablissementCET(const std::string& CodeEtab, bool& Supprimable) {
  // Set on both paths, so the caller knows whether the text returned is a question to ask or a
  // refusal to show.
  Supprimable = CodeEtab != MarqueEtablissementPrincipal;
  if (!Supprimable) return "Vous ne pouvez pas supprimer l'établissement principal !";
  return Format("Voulez-vous supprimer l'établissement \"%s\" ?", CodeAffichageEtablissementCET(CodeEtab).c_str());
}

bool SupprimerEtablissementCET(const std::string& CodeEtab) {
  if (CodeEtab == MarqueEtablissementPrincipal) return false;
  std::unique_ptr<TKELQuery> a = KELBdd::CreerRequete(
      AliasDossierEtab, "DELETE FROM ORI_ANA_CPT_CHG WHERE ORC_CODE_ORI = 'ORI_CET' AND ORC_AUTRE_INFO = :CODE", false);
  a->ParamByName("CODE").SetAsString(CodeEtab);
  a->ExecSQL();
  // CodeEtab is still in this list, its own row being deleted last. SupprimerCles passes over it
  // because it compares only with strictly longer codes.
  const std::vector<std::string> autres = CodesEtablissements();
  SupprimerCles("CFE_1447", CodeEtab, autres);
  SupprimerCles("CFE_1332", CodeEtab, autres);
  std::unique_ptr<TKELQuery> e =
      KELBdd::CreerRequete(AliasDossierEtab, "DELETE FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = :CODE", false);
  e->ParamByName("CODE").SetAsString(CodeEtab);
  e->ExecSQL();
  // True means that the deletions ran, not that a row was found for the code.
  return true;
}

}  // namespace kel
