// The collective tabs (see the header).
#include "revision/workspace/OngletsCollectifs.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "revision/workspace/SQLEspace.h"

namespace kel {

using espace::AliasDossier;

namespace {

// Reads the collectives the dossier's balance uses and turns them into tabs, sub-tabs and a
// selection. ChargerOngletsCollectifs builds the structure that SelectionnerCollectif later
// searches, and both class a code by its first two characters. ChargerComptesCollectifs gives
// accounts without collective the codes "41" and "40", the same texts as the sub-tabs made for
// them. Nothing is cached here, so each loading function queries the dossier again.
std::string Texte(TKELQuery& Q, const char* Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}

bool EstOnglet(const std::string& Nom) {
  return Nom == OngletTous || Nom == OngletClients || Nom == OngletFournisseurs || Nom == OngletAutres;
}

}  // namespace

TOngletsCollectifs ChargerOngletsCollectifs() {
  TOngletsCollectifs o;
  // These three tabs exist even when nothing falls under them; the fourth is added on the first
  // collective outside 40 and 41.
  o.Onglets = {OngletTous, OngletClients, OngletFournisseurs};
  bool clientsSansCol = false, fournisseursSansCol = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, "SELECT DISTINCT COMPTE.CPT_CATEG FROM COMPTE INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE "
                      "WHERE COMPTE.CPT_CPT_COL = \"\" OR COMPTE.CPT_CPT_COL IS NULL");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string c = Texte(*q, "CPT_CATEG");
      clientsSansCol = clientsSansCol || c == "C";
      fournisseursSansCol = fournisseursSansCol || c == "F";
    }
  }
  // A collective needs both its own CPT_COL flag and an attached account in BALANCE. The sort by
  // code fixes the order of the sub-tabs.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT COMPTE.CPT_CODE FROM COMPTE WHERE COMPTE.CPT_COL = TRUE AND COMPTE.CPT_CODE IN (SELECT C.CPT_CPT_COL FROM "
      "COMPTE AS C INNER JOIN BALANCE ON C.CPT_CODE = BALANCE.CPT_CODE) ORDER BY COMPTE.CPT_CODE");
  bool sous41 = false, sous40 = false;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = Texte(*q, "CPT_CODE");
    std::string onglet;
    if (code.rfind("41", 0) == 0) {
      onglet = OngletClients;
      // "41" is put in once, just before the first 41 collective: 411000 and 416000 give "41",
      // "411000", "416000". With no 41 collective there is no sub-tab at all, and the selection
      // falls back on the tab's own name.
      if (!sous41 && clientsSansCol) o.SousOnglets.push_back({"41", onglet});
      sous41 = true;
    } else if (code.rfind("40", 0) == 0) {
      onglet = OngletFournisseurs;
      if (!sous40 && fournisseursSansCol) o.SousOnglets.push_back({"40", onglet});
      sous40 = true;
    } else {
      onglet = OngletAutres;
      if (std::find(o.Onglets.begin(), o.Onglets.end(), onglet) == o.Onglets.end()) o.Onglets.push_back(onglet);
    }
    o.SousOnglets.push_back({code, onglet});
  }
  return o;
}

std::string OngletDuCollectif(const std::string& Nom) {
  if (Nom.empty()) return OngletTous;
  if (EstOnglet(Nom)) return Nom;
  if (Nom.rfind("41", 0) == 0) return OngletClients;
  if (Nom.rfind("40", 0) == 0) return OngletFournisseurs;
  return OngletAutres;
}

TSelectionCollectif SelectionnerCollectif(const TOngletsCollectifs& O, const std::string& Nom) {
  TSelectionCollectif s;
  const std::string onglet = OngletDuCollectif(Nom);
  // Left empty for a tab name, so the search further down finds nothing and the first sub-tab is
  // taken.
  const std::string voulu = Nom.empty() || EstOnglet(Nom) ? std::string() : Nom;
  const auto it = std::find(O.Onglets.begin(), O.Onglets.end(), onglet);
  // "451000" without an "Autres collectifs" tab gives 0, hence "Tous", and the sub-tabs are then
  // those of the tab really chosen.
  s.Onglet = it == O.Onglets.end() ? 0 : static_cast<int32_t>(it - O.Onglets.begin());
  const std::string choisi = O.Onglets.empty() ? std::string(OngletTous) : O.Onglets[static_cast<size_t>(s.Onglet)];
  for (const TSousOnglet& so : O.SousOnglets)
    if (so.Onglet == choisi) s.SousOnglets.push_back(so.SousOnglet);
  // Returning here leaves SousOnglet at -1, which tells a tab without sub-tabs from one whose
  // first sub-tab is selected.
  if (s.SousOnglets.empty()) {
    s.CollectifEnCours = choisi;
    return s;
  }
  const auto v = std::find(s.SousOnglets.begin(), s.SousOnglets.end(), voulu);
  s.SousOnglet = v == s.SousOnglets.end() ? 0 : static_cast<int32_t>(v - s.SousOnglets.begin());
  s.CollectifEnCours = s.SousOnglets[static_cast<size_t>(s.SousOnglet)];
  return s;
}

std::map<std::string, TCompteCollectif> ChargerComptesCollectifs() {
  std::map<std::string, TCompteCollectif> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT BALANCE.CPT_CODE, COMPTE.CPT_CPT_COL, COMPTE.CPT_CATEG, BALANCE.COL_CODE_SUP, BALANCE.COL_CODE_SUP_NP1 "
      "FROM BALANCE INNER JOIN COMPTE ON BALANCE.CPT_CODE = COMPTE.CPT_CODE WHERE COMPTE.CPT_COL = FALSE");
  for (q->First(); !q->Eof(); q->Next()) {
    TCompteCollectif c;
    c.Collectif = Texte(*q, "CPT_CPT_COL");
    if (c.Collectif.empty()) {
      const std::string categ = Texte(*q, "CPT_CATEG");
      c.Collectif = categ == "C" ? "41" : categ == "F" ? "40" : OngletTous;
    }
    c.Superv = !Texte(*q, "COL_CODE_SUP").empty();
    c.SupervNP1 = !Texte(*q, "COL_CODE_SUP_NP1").empty();
    r[Texte(*q, "CPT_CODE")] = c;
  }
  return r;
}

}  // namespace kel
