// The creation of a security and the register's settings (see AjoutVMP.h).
#include "yearend/holdings/AjoutVMP.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Adds a security to the VMP table and stores the account settings in VMP_PARAM, both by SQL text
// whose values go through this one formatter. The check comes first: it trims the caller's
// category and label in place, and those trimmed texts are what the creation should receive, since
// the creation itself checks and trims nothing. The settings are independent of that path and
// depend on the dossier's chart.
const KELValSQL& SqlAjout() { return KELValSQLJet::Instance(); }

// Drops spaces only, and only at the end; a text made of nothing but spaces becomes empty, so it
// is refused like a missing one.
std::string SansBlancsFinaux(const std::string& Texte) {
  const size_t fin = Texte.find_last_not_of(' ');
  return fin == std::string::npos ? std::string() : Texte.substr(0, fin + 1);
}

}  // namespace

TControleAjoutVMP ControlerAjoutVMP(std::string& Categorie, std::string& Libelle) {
  Categorie = SansBlancsFinaux(Categorie);
  Libelle = SansBlancsFinaux(Libelle);
  if (Categorie.empty()) return TControleAjoutVMP::CategorieVide;
  if (Libelle.empty()) return TControleAjoutVMP::LibelleVide;
  // Reached only with both texts filled, so the blank cases cost no query and are reported first.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT VMP_CODE FROM VMP WHERE VMP_CATEG = " + SqlAjout().Texte(Categorie));
  q->First();
  return q->Eof() ? TControleAjoutVMP::Accepte : TControleAjoutVMP::CategorieExistante;
}

std::string MessageAjoutVMP(TControleAjoutVMP Controle) {
  switch (Controle) {
    case TControleAjoutVMP::CategorieVide: return "La catégorie n'est pas renseigné !";
    case TControleAjoutVMP::LibelleVide: return "Le libellé n'est pas renseigné !";
    case TControleAjoutVMP::CategorieExistante: return "La catégorie existe déjà, voulez-vous vraiment quitter !";
    case TControleAjoutVMP::Accepte: break;
  }
  return {};
}

int32_t CreerVMP(const std::string& Categorie, const std::string& Libelle, const std::string& Compte) {
  std::string colonnes = "VMP_CATEG, VMP_LIB, VMP_DATE, VMP_SELECT, DAA_ID";
  std::string valeurs = SqlAjout().Texte(Categorie) + ", " + SqlAjout().Texte(Libelle) + ", " +
                        SqlAjout().LaDate(std::floor(DateRevision())) + ", TRUE, -1";
  // Without an account the column is left out of the INSERT rather than written as an empty text.
  if (!Compte.empty()) {
    colonnes += ", VMP_CPT";
    valeurs += ", " + SqlAjout().Texte(Compte);
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP (" + colonnes + ") VALUES (" + valeurs + ")");
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT Max(VMP_CODE) FROM VMP WHERE VMP_CATEG = " + SqlAjout().Texte(Categorie));
  q->First();
  // Max without grouping returns a row even when nothing matches, so the null test is what turns
  // "none" into 0.
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

void EcrireParamVMP(const TParamVMP& Param) {
  const KELValSQL& v = SqlAjout();
  // The row of the dossier's chart, found as the reading finds it.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT VP_UTIL_NPC FROM VMP_PARAM");
  const bool npc = DossierSousNPC();
  std::string cle;
  for (q->First(); !q->Eof() && cle.empty(); q->Next()) {
    const bool nul = q->Fields()[0]->IsNull();
    const std::string d = nul ? std::string() : q->Fields()[0]->AsString();
    // The key repeats the flag exactly as stored, so the WHERE finds that spelling again. A null
    // needs IS NULL, because "=" never matches it in SQL.
    if (TexteDrapeauVrai(d) == npc) cle = nul ? "VP_UTIL_NPC IS NULL" : "VP_UTIL_NPC = " + v.Texte(d);
  }
  q.reset();
  const std::string valeurs = "VP_PROVISION = " + v.Texte(Param.Provision) + ", VP_DOTATION = " + v.Texte(Param.Dotation) +
                              ", VP_REPRISE = " + v.Texte(Param.Reprise) + ", VP_PRODUIT = " + v.Texte(Param.Produit) +
                              ", VP_CHARGE = " + v.Texte(Param.Charge);
  // The new row receives only its flag; the UPDATE below then fills the accounts in both cases.
  if (cle.empty()) {
    const std::string drapeau = v.Texte(npc ? "True" : "False");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP_PARAM (VP_UTIL_NPC) VALUES (" + drapeau + ")");
    cle = "VP_UTIL_NPC = " + drapeau;
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE VMP_PARAM SET " + valeurs + " WHERE " + cle);
}

}  // namespace kel
