// The state selection window's rules (see U_SelectionEtat.h).
#include "booklet/screen/U_SelectionEtat.h"

#include <algorithm>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {

std::string ChampEtatSel(TMemTable& T, const char* Nom) { return Trim(T.FieldByName(Nom).AsString()); }

// A state's column fits the choice: "*" or one of the values.
bool ConvientEtat(const std::string& Valeur, const std::vector<std::string>& Valeurs) {
  return Valeur == "*" || std::find(Valeurs.begin(), Valeurs.end(), Valeur) != Valeurs.end();
}

std::vector<std::string> ChampsEntree(const std::string& Entree) {
  std::vector<std::string> l;
  size_t debut = 0;
  for (;;) {
    const size_t fin = Entree.find(';', debut);
    l.push_back(Entree.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) return l;
    debut = fin + 1;
  }
}

bool DrapeauEntree(const std::string& Valeur) {
  const std::string v = UpperCase(Trim(Valeur));
  return v.empty() || v == "-1" || v == "1" || v == "TRUE" || v == "VRAI";
}

}  // namespace

std::vector<TEtatSelectionnable> EtatsSelectionnables(TMemTable& Standard, TMemTable& Perso, const TFiltreSelectionEtat& F,
                                                      std::string& Avertissement) {
  Avertissement.clear();
  // The present-states box: the codes of the model's list.
  bool presents = F.Presents;
  std::set<std::string> liste;
  if (presents) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT ETA_CODE FROM TMP_ETATS_SEL");
    for (; !q->Eof(); q->Next()) liste.insert(Trim(q->FieldByName("ETA_CODE").AsString()));
    if (liste.size() > 30) {
      Avertissement = "Trop d'états ont été séléctionnés pour être affichés par cette coche";
      presents = false;
    }
  }
  std::set<std::string> codesPerso;
  if (!F.BasePerso)
    for (Perso.First(); !Perso.Eof(); Perso.Next()) codesPerso.insert(ChampEtatSel(Perso, "ETA_CODE"));
  std::vector<std::string> types;
  if (Trim(F.TypesDossier) != "*")
    for (const std::string& t : ChampsEntree(F.TypesDossier))
      if (!Trim(t).empty()) types.push_back(UpperCase(Trim(t)));
  const std::string texte = UpperCase(Trim(F.Texte));
  static const std::vector<std::string> impositions[] = {{}, {"S"}, {"R"}}, regimes[] = {{}, {"RN"}, {"RS"}},
                                         integrations[] = {{}, {"O"}, {"N"}};
  const auto choix = [](const std::vector<std::string>* Liste, int32_t I) { return I >= 1 && I <= 2 ? &Liste[I] : nullptr; };
  std::vector<TEtatSelectionnable> r;
  TMemTable& t = F.BasePerso ? Perso : Standard;
  for (t.First(); !t.Eof(); t.Next()) {
    const std::string code = ChampEtatSel(t, "ETA_CODE"), libelle = t.FieldByName("ETA_LIB").AsString();
    if (!F.BasePerso && (libelle.rfind('x', 0) == 0 || codesPerso.count(code) != 0)) continue;
    if (!texte.empty() && UpperCase(libelle).find(texte) == std::string::npos) continue;
    if (const auto* v = choix(impositions, F.Imposition); v && !ConvientEtat(ChampEtatSel(t, "ETA_IMP"), *v)) continue;
    if (const auto* v = choix(regimes, F.Regime); v && !ConvientEtat(ChampEtatSel(t, "ETA_RF"), *v)) continue;
    if (const auto* v = choix(integrations, F.Integration); v && !ConvientEtat(ChampEtatSel(t, "ETA_IF"), *v)) continue;
    if (F.NbAnnees >= 1 && ChampEtatSel(t, "ETA_AN") != std::to_string(F.NbAnnees)) continue;
    if (presents && liste.count(code) == 0) continue;
    if (!types.empty()) {
      const std::string pr = UpperCase(ChampEtatSel(t, "PR_CODE"));
      if (std::none_of(types.begin(), types.end(), [&](const std::string& c) { return pr.find(c) != std::string::npos; }))
        continue;
    }
    r.push_back({code, libelle, t.FieldByName("ETA_COMMENTAIRE").AsString()});
  }
  return r;
}

bool EntreeContientEtat(const TStringList& Entrees, const std::string& Code, const std::string& Libelle) {
  return std::any_of(Entrees.begin(), Entrees.end(), [&](const std::string& e) {
    const std::vector<std::string> c = ChampsEntree(e);
    return c.size() >= 2 && c[0] == Code && c[1] == Libelle;
  });
}

void CocherEtatSelection(TStringList& Entrees, const std::string& Code, const std::string& Libelle, bool Coche) {
  if (Coche) {
    if (!EntreeContientEtat(Entrees, Code, Libelle)) Entrees.push_back(Code + ";" + Libelle);
    return;
  }
  Entrees.erase(std::remove_if(Entrees.begin(), Entrees.end(),
                               [&](const std::string& e) { return EntreeContientEtat({e}, Code, Libelle); }),
                Entrees.end());
}

TStringList ListeEtatsSelection(TKELTable& S) {
  TStringList l;
  const auto drapeau = [&](const char* Nom) { return std::string(S.FieldByName(Nom).AsBoolean() ? "-1" : "0"); };
  for (S.First(); !S.Eof(); S.Next())
    l.push_back(S.FieldByName("ETA_CODE").AsString() + ";" + S.FieldByName("TES_LIB").AsString() + ";" +
                S.FieldByName("TES_CMT").AsString() + ";" + drapeau("TES_SOMMAIRE") + ";" + drapeau("TES_SELECT"));
  return l;
}

void ReconstruireSelection(TKELTable& S, const TStringList& Entrees) {
  S.First();
  while (!S.IsEmpty()) S.Delete();
  int32_t ordre = 0;
  for (const std::string& e : Entrees) {
    std::vector<std::string> c = ChampsEntree(e);
    c.resize(std::max<size_t>(c.size(), 5));
    S.Append();
    S.FieldByName("ETA_CODE").SetAsString(c[0]);
    S.FieldByName("TES_LIB").SetAsString(c[1]);
    S.FieldByName("TES_CMT").SetAsString(c[2]);
    S.FieldByName("TES_SOMMAIRE").SetAsBoolean(DrapeauEntree(c[3]));
    S.FieldByName("TES_SELECT").SetAsBoolean(DrapeauEntree(c[4]));
    S.FieldByName("TES_PAGE").SetAsInteger(-1);
    S.FieldByName("TES_NB_PAGES").SetAsInteger(-1);
    S.FieldByName("TES_ORDRE").SetAsInteger(ordre++);
    S.FieldByName("ETA_EDI").SetAsBoolean(false);
    S.Post();
  }
}

}  // namespace kel
