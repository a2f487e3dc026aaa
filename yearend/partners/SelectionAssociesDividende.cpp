// The rows of the partner selection (see SelectionAssociesDividende.h).
#include "yearend/partners/SelectionAssociesDividende.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"

namespace kel {

// Reads the partners first, because the usufructuaries are then attached to them by code, and
// sorts both kinds together at the end.
std::vector<TLigneSelectionAssocie> AssociesASelectionner(const std::vector<int32_t>& AssExclus,
                                                          const std::vector<int32_t>& UsuExclus) {
  // A row with its sort keys: Tri and Proprietaire are the bare owner's name and code, which for a
  // partner are its own. Rs is the row's own name without the first name.
  struct TRang {
    std::string Tri;
    int32_t Proprietaire;
    std::string Rs;
    TLigneSelectionAssocie Ligne;
  };
  const auto nom = [](bool Morale, const std::string& Rs, const std::string& Prenom) {
    return Morale ? Rs : Trim(Rs) + " " + Trim(Prenom);
  };
  const auto texte = [](TKELQuery& Q, const char* C) {
    return Q.FieldByName(C).IsNull() ? std::string() : Q.FieldByName(C).AsString();
  };
  const auto exclu = [](const std::vector<int32_t>& L, int32_t C) { return std::find(L.begin(), L.end(), C) != L.end(); };
  std::map<int32_t, std::string> noms;
  std::vector<TRang> rangs;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM FROM ASSOCIE");
       !q->Eof(); q->Next()) {
    const int32_t code = q->FieldByName("ASS_CODE").AsInteger();
    const std::string rs = texte(*q, "ASS_RS");
    // Recorded before the exclusion test, so that an excluded partner still serves as bare owner
    // and its usufructuaries can be offered.
    noms[code] = rs;
    if (exclu(AssExclus, code)) continue;
    const bool morale = !q->FieldByName("ASS_MORALE").IsNull() && q->FieldByName("ASS_MORALE").AsBoolean();
    rangs.push_back({rs, code, rs, {nom(morale, rs, texte(*q, "ASS_PRENOM")), code, 0}});
  }
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA",
                                                           "SELECT USU_CODE, USU_CODE_NUPRO, USU_MORALE, USU_NOM, USU_PRENOM "
                                                           "FROM USUFRUITIER WHERE ((ASS_CODE = 0) OR (ASS_CODE IS "
                                                           "NULL)) AND ((USU_CODE_ORIG = 0) OR (USU_CODE_ORIG IS NULL))");
       !q->Eof(); q->Next()) {
    const int32_t usu = q->FieldByName("USU_CODE").AsInteger();
    // A null owner is looked up as code 0. A usufructuary whose bare owner is not among the
    // partners read is left out.
    const auto nu = noms.find(q->FieldByName("USU_CODE_NUPRO").IsNull() ? 0 : q->FieldByName("USU_CODE_NUPRO").AsInteger());
    if (nu == noms.end() || exclu(UsuExclus, usu)) continue;
    const bool morale = !q->FieldByName("USU_MORALE").IsNull() && q->FieldByName("USU_MORALE").AsBoolean();
    const std::string rs = texte(*q, "USU_NOM");
    rangs.push_back({nu->second, nu->first, rs, {nom(morale, rs, texte(*q, "USU_PRENOM")), usu, usu}});
  }
  // By the bare owner's name, each usufructuary right after its bare owner, then by the row's own name and code.
  std::sort(rangs.begin(), rangs.end(), [](const TRang& A, const TRang& B) {
    // The owner's code separates namesakes: with partners DUPONT (4) and DUPONT (9), and ALBERT as
    // usufructuary of 4, the order is DUPONT (4), ALBERT, DUPONT (9). The 0 or 1 key puts the
    // owner before its usufructuaries, whatever their names.
    return std::make_tuple(A.Tri, A.Proprietaire, A.Ligne.UsuCode != 0 ? 1 : 0, A.Rs, A.Ligne.Code) <
           std::make_tuple(B.Tri, B.Proprietaire, B.Ligne.UsuCode != 0 ? 1 : 0, B.Rs, B.Ligne.Code);
  });
  std::vector<TLigneSelectionAssocie> r;
  for (const TRang& g : rangs) r.push_back(g.Ligne);
  return r;
}

// Both lists are emptied first, so earlier contents are lost; the ticked order is kept within
// each.
void RepartirSelectionAssocies(const std::vector<TLigneSelectionAssocie>& Cochees, std::vector<int32_t>& Ass,
                               std::vector<int32_t>& Usu) {
  Ass.clear();
  Usu.clear();
  // UsuCode alone decides the list, as partner and usufructuary codes come from different tables
  // and may be equal.
  for (const TLigneSelectionAssocie& l : Cochees) (l.UsuCode != 0 ? Usu : Ass).push_back(l.Code);
}

}  // namespace kel
