/*
 * Builds the rows of two building prints: one row per building of IMMEUBLE, and one per link
 * between a building and the person who enjoys it. Both readers load the ranks from RangsImmeubles
 * once at the start and give -1 to a building that has none there. List codes are turned into
 * labels with one small query each, whereas the links' addresses and names are loaded into maps
 * first and then looked up row by row.
 */
#include "yearend/partners/EditionImmeubleListe.h"

#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/Immeubles.h"
#include "yearend/partners/LectureAssocies.h"

namespace kel {

const char* const MsgAucuneDonneeSelection = "Il n'y a aucune donnée à afficher pour cette sélection.";

namespace {

// Table goes into the SQL as it stands, so callers pass fixed list names; only Code goes through
// Texte. An empty code skips the query, and a code missing from the list also gives an empty
// label.
std::string LibelleListeImmeuble(const std::string& Table, const std::string& Code) {
  if (Code.empty()) return {};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_LIB FROM " + Table + " WHERE EDI_CODE = " + KELValSQLJet::Instance().Texte(Code));
  return q->Eof() ? std::string() : q->FieldByName("EDI_LIB").AsString();
}

std::string AdresseDe(const TEnregAssocie2072& I) {
  return AdresseEditionImmeuble(I.E("IMM_NUMV"), I.T("IMM_NATV"), I.T("IMM_CPLT"), I.T("IMM_CP"), I.T("IMM_BUR"));
}

}  // namespace

std::string AdresseEditionImmeuble(int32_t Numero, const std::string& Voie, const std::string& Complement,
                                   const std::string& CodePostal, const std::string& Ville) {
  std::string r;
  // For 12, "rue Haute", "", "75001", "Paris" the result is "12 rue Haute 75001 Paris": the blank
  // is added only before a part that follows another, so a missing part leaves no double blank.
  for (const std::string& p : {Numero == 0 ? std::string() : std::to_string(Numero), Trim(Voie), Trim(Complement), Trim(CodePostal), Trim(Ville)})
    if (!p.empty()) r += (r.empty() ? "" : " ") + p;
  return r;
}

std::vector<TLigneEditionImmeuble> LireEditionImmeubleListe() {
  std::vector<TLigneEditionImmeuble> v;
  const std::map<int32_t, int32_t> rangs = RangsImmeubles();
  for (const TEnregAssocie2072& i : LireEnregs2072("SELECT * FROM IMMEUBLE ORDER BY IMM_CODE")) {
    TLigneEditionImmeuble l;
    l.ImmCode = i.E("IMM_CODE");
    const auto r = rangs.find(l.ImmCode);
    l.Rang = r == rangs.end() ? -1 : r->second;
    l.Adresse = AdresseDe(i);
    l.Annee = i.E("IMM_ANN_ACQ") == 0 ? std::string() : std::to_string(i.E("IMM_ANN_ACQ"));
    l.DeductionSpe = LibelleListeImmeuble("EDI_RF5", i.T("IMM_DEDUCTION_SPE"));
    l.DeductionAm = LibelleListeImmeuble("EDI_RF4", i.T("IMM_DEDUCTION_AMORT"));
    // The separator is written even when one of the two labels is empty.
    l.NatureImm = LibelleListeImmeuble("EDI_RF2", i.T("IMM_NATURE_A")) + " - " + LibelleListeImmeuble("EDI_RF3", i.T("IMM_NATURE_B"));
    v.push_back(std::move(l));
  }
  return v;
}

std::vector<TLigneEditionImmeubleEntite> LireEditionImmeubleEntites() {
  std::vector<TLigneEditionImmeubleEntite> v;
  const std::map<int32_t, int32_t> rangs = RangsImmeubles();
  // Addresses by building key, built in one pass because several links can point to the same
  // building.
  std::map<int32_t, std::string> adresses;
  for (const TEnregAssocie2072& i : LireEnregs2072("SELECT * FROM IMMEUBLE")) adresses[i.E("IMM_CODE")] = AdresseDe(i);
  using TNoms = std::map<int32_t, std::pair<std::string, std::string>>;
  const auto noms = [](const char* Requete, const char* Code, const char* Nom, const char* Prenom) {
    TNoms r;
    for (const TEnregAssocie2072& e : LireEnregs2072(Requete)) r[e.E(Code)] = {e.T(Nom), e.T(Prenom)};
    return r;
  };
  const TNoms associes = noms("SELECT ASS_CODE, ASS_RS, ASS_PRENOM FROM ASSOCIE", "ASS_CODE", "ASS_RS", "ASS_PRENOM");
  const TNoms usufruitiers = noms("SELECT USU_CODE, USU_NOM, USU_PRENOM FROM USUFRUITIER", "USU_CODE", "USU_NOM", "USU_PRENOM");
  const TNoms tiers = noms("SELECT TJG_CODE, TJG_RS, TJG_PRENOM FROM TIERS_JG", "TJG_CODE", "TJG_RS", "TJG_PRENOM");
  for (const TEnregAssocie2072& lien : LireEnregs2072("SELECT LIE_CODE, IMM_CODE, LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE ORDER BY IMM_CODE;")) {
    TLigneEditionImmeubleEntite l;
    l.ImmCode = lien.E("IMM_CODE");
    const auto r = rangs.find(l.ImmCode);
    l.Rang = r == rangs.end() ? -1 : r->second;
    if (const auto a = adresses.find(l.ImmCode); a != adresses.end()) l.Adresse = a->second;
    const std::string nature = lien.T("LIE_NATURE");
    // The nature decides which table LIE_ENT_CODE refers to, since the same number can exist in
    // all three. With another nature the pointer stays null and the row is kept with its nature
    // and names empty.
    const TNoms* table = nature == "A" ? &associes : nature == "U" ? &usufruitiers : nature == "T" ? &tiers : nullptr;
    if (table) {
      l.Nature = nature == "A" ? "Associé" : nature == "U" ? "Usufruitier" : "Tiers";
      int32_t code = 0;
      // The link holds the person's code as text while the maps are keyed by integer. Text that
      // does not convert leaves the names empty but keeps the nature label.
      if (TryStrToInt(Trim(lien.T("LIE_ENT_CODE")), code))
        if (const auto n = table->find(code); n != table->end()) {
          l.Nom = n->second.first;
          l.Prenom = n->second.second;
        }
    }
    v.push_back(std::move(l));
  }
  return v;
}

}  // namespace kel
