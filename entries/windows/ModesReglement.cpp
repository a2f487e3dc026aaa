// The payment modes (see ModesReglement.h).
#include "entries/windows/ModesReglement.h"

#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Holds the payment mode letters and proposes one for an account. The fixed table feeds the two
// list builders, which walk it in the same order, so a position in the codes matches the same
// position in the labels. ModeReglementCompte picks the customer or supplier lookup from the
// account's category; both query the database at each call and fall back to 'R' when nothing
// usable is found.
const std::array<TListeRegl, 11> ListeReglements = {{
    {'R', "Aucun", true, true},
    {'A', "Acompte", true, true},
    {'B', "Carte bancaire", true, false},
    {'C', "Chèque", true, true},
    {'E', "Espèce", true, false},
    {'L', "LCR magnétique", true, false},
    {'O', "Ordre de virement (IBAN)", false, true},
    {'P', "Prélèvement", true, false},
    {'T', "Lettre-traite", true, true},
    {'V', "Virement", false, true},
    {'X', "Bordereau", false, true},
}};

std::vector<std::string> CodesReglements() {
  std::vector<std::string> codes;
  for (const TListeRegl& r : ListeReglements) codes.emplace_back(1, r.Code);
  return codes;
}

std::vector<std::string> LibellesReglements() {
  std::vector<std::string> libelles;
  for (const TListeRegl& r : ListeReglements) libelles.emplace_back(r.Libelle);
  return libelles;
}

bool ModeReglementValide(char Mode) {
  return std::string_view("ABCELNOPRTVX").find(Mode) != std::string_view::npos && Mode != '\0';
}

namespace {

// The first letter of the first row's text column; empty when no row or an empty text.
std::string PremiereValeur(const std::string& Base, const std::string& Requete, const char* Champ) {
  // Gives back the whole trimmed text, not one letter: callers test it for empty before they take
  // its first character.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
  if (q->Eof()) return std::string();
  return Trim(q->FieldByName(Champ).AsString());
}

char ModeClient(const std::string& Compte) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  // The client dossiers are used only if the settings table is open, has the field and holds true;
  // otherwise the account's third parties decide.
  const bool relanceDossiers = parametre != nullptr && parametre->Active() &&
                               parametre->FindField("PAR_REL_DOSSIER") != nullptr &&
                               parametre->FieldByName("PAR_REL_DOSSIER").AsBoolean();
  if (relanceDossiers) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DISTINCT TIER_REGL FROM DOSSIER WHERE (CAB_CODE = " + sql.Texte(CodeCabinetEnCours()) +
                           ") AND (CPT_CODE = " + sql.Texte(Compte) + ")");
    std::set<std::string> modes;
    int lignes = 0;
    for (; !q->Eof(); q->Next()) {
      ++lignes;
      modes.insert(Trim(q->FieldByName("TIER_REGL").AsString()));
    }
    // The dossiers must agree on one mode. A single row "C" gives 'C'; rows "A" and "C" give 'R'.
    // With no row the count test comes first, so begin() of the empty set is never dereferenced.
    if (lignes != 1 || modes.begin()->empty()) return 'R';
    return (*modes.begin())[0];
  }
  const std::string mode = PremiereValeur(
      "DB_D_COMPTA", "SELECT TIER_REGL FROM TIERS WHERE CPT_CODE = " + sql.Texte(Compte) + " ORDER BY TIER_CODE",
      "TIER_REGL");
  return mode.empty() ? 'R' : mode[0];
}

char ModeFournisseur(const std::string& Compte) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  // The default bank comes first, third parties taken in code order; a BQE_CODE of 0 means no
  // default bank.
  const std::string defaut = PremiereValeur(
      "DB_D_COMPTA",
      "SELECT BANQUE.BQE_REGL FROM TIERS INNER JOIN BANQUE ON TIERS.BQE_CODE = BANQUE.BQE_CODE WHERE (TIERS.CPT_CODE = " +
          sql.Texte(Compte) + ") AND (TIERS.BQE_CODE <> 0) ORDER BY TIERS.TIER_CODE",
      "BQE_REGL");
  if (defaut == "R") return DataModuleBDDCompta().ModeReglBqDossier();
  // A default bank with an empty mode does not end the search: the banks attached to the third
  // parties are tried next. An "R" found there is returned as it is, without going to the dossier
  // bank's mode.
  if (!defaut.empty()) return defaut[0];
  const std::string premiere = PremiereValeur(
      "DB_D_COMPTA",
      "SELECT BANQUE.BQE_REGL FROM TIERS INNER JOIN BANQUE ON TIERS.TIER_CODE = BANQUE.TIER_CODE WHERE (TIERS.CPT_CODE = " +
          sql.Texte(Compte) + ") ORDER BY BANQUE.TIER_CODE",
      "BQE_REGL");
  return premiere.empty() ? 'R' : premiere[0];
}

}  // namespace

char ModeReglementCompte(const std::string& CptCode) {
  switch (CategorieCompte(CptCode)) {
    case 'C':
      return ModeClient(CptCode);
    case 'F':
      return ModeFournisseur(CptCode);
    default:
      return 'R';
  }
}

}  // namespace kel
