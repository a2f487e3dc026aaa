// The state selection window's rules (see U_SelectionEtat.h).
#include "booklet/screen/U_SelectionEtat.h"

#include <algorithm>
#include <memory>
#include <map>
#include <set>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {

// Values are trimmed so that padding in a stored column cannot defeat the exact comparisons made
// by the filters.
std::string ChampEtatSel(TMemTable& T, const char* Nom) { return Trim(T.FieldByName(Nom).AsString()); }

// A state's column fits the choice: "*" or one of the values.
bool ConvientEtat(const std::string& Valeur, const std::vector<std::string>& Valeurs) {
  // An empty column is no wildcard: it fits only if the empty text is among the values.
  return Valeur == "*" || std::find(Valeurs.begin(), Valeurs.end(), Valeur) != Valeurs.end();
}

// There is at least one field, even for an empty text, and a final ';' adds an empty one: "A;B;"
// gives A, B and an empty field. A ';' cannot be escaped, so one inside a value splits it.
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

// An empty flag counts as set, so an entry holding only a code and a label comes back ticked. "0"
// and any word not listed here give false.
bool DrapeauEntree(const std::string& Valeur) {
  const std::string v = UpperCase(Trim(Valeur));
  return v.empty() || v == "-1" || v == "1" || v == "TRUE" || v == "VRAI";
}

}  // namespace

namespace {

// What the filters compare, read once.
struct TCriteresEtat {
  // CodesPerso is filled only when the delivered base is listed; Liste is consulted only when
  // Presents is true.
  std::set<std::string> CodesPerso, Liste;
  bool Presents = false;
  std::vector<std::string> Types;
  std::string Texte;
};

// Filling CodesPerso walks the whole firm table and leaves its cursor at the end. Texte and the
// types are put in upper case here because EtatRetenu compares them with upper-cased columns.
TCriteresEtat LireCriteres(TMemTable& Perso, const TFiltreSelectionEtat& F) {
  TCriteresEtat c;
  if (!F.BasePerso)
    for (Perso.First(); !Perso.Eof(); Perso.Next()) c.CodesPerso.insert(ChampEtatSel(Perso, "ETA_CODE"));
  // Both "*" and a blank text leave Types empty, which EtatRetenu takes as no filter on the type.
  if (Trim(F.TypesDossier) != "*")
    for (const std::string& t : ChampsEntree(F.TypesDossier))
      if (!Trim(t).empty()) c.Types.push_back(UpperCase(Trim(t)));
  c.Texte = UpperCase(Trim(F.Texte));
  return c;
}

// The current row of T kept by the filters.
bool EtatRetenu(TMemTable& T, const TFiltreSelectionEtat& F, const TCriteresEtat& C, bool Standard) {
  static const std::vector<std::string> impositions[] = {{}, {"S"}, {"R"}}, regimes[] = {{}, {"RN"}, {"RS"}},
                                         integrations[] = {{}, {"O"}, {"N"}};
  // Index 0 of each table is a placeholder: a choice outside 1 to 2 gives a null pointer and its
  // filter is skipped. Imposition 1 keeps the states whose ETA_IMP is "S" or "*".
  const auto choix = [](const std::vector<std::string>* Liste, int32_t I) { return I >= 1 && I <= 2 ? &Liste[I] : nullptr; };
  const std::string code = ChampEtatSel(T, "ETA_CODE"), libelle = T.FieldByName("ETA_LIB").AsString();
  // Two delivered states are hidden here: one whose label starts with a lower-case x, and one
  // whose code the firm's base also has.
  if (Standard && (libelle.rfind('x', 0) == 0 || C.CodesPerso.count(code) != 0)) return false;
  if (!C.Texte.empty() && UpperCase(libelle).find(C.Texte) == std::string::npos) return false;
  if (const auto* v = choix(impositions, F.Imposition); v && !ConvientEtat(ChampEtatSel(T, "ETA_IMP"), *v)) return false;
  if (const auto* v = choix(regimes, F.Regime); v && !ConvientEtat(ChampEtatSel(T, "ETA_RF"), *v)) return false;
  if (const auto* v = choix(integrations, F.Integration); v && !ConvientEtat(ChampEtatSel(T, "ETA_IF"), *v)) return false;
  // This comparison is exact and, unlike the three above, does not accept "*": with 2 years
  // chosen, only "2" passes. Below 1 there is no filter.
  if (F.NbAnnees >= 1 && ChampEtatSel(T, "ETA_AN") != std::to_string(F.NbAnnees)) return false;
  if (C.Presents && C.Liste.count(code) == 0) return false;
  if (!C.Types.empty()) {
    const std::string pr = UpperCase(ChampEtatSel(T, "PR_CODE"));
    // A type fits when it appears anywhere inside PR_CODE, and one fitting type is enough: AB
    // keeps a PR_CODE of "XABY".
    return std::any_of(C.Types.begin(), C.Types.end(), [&](const std::string& t) { return pr.find(t) != std::string::npos; });
  }
  return true;
}

// The code is trimmed but the label is kept as stored, because the selection entries are matched
// on the exact label.
TEtatSelectionnable EtatLu(TMemTable& T) {
  return {ChampEtatSel(T, "ETA_CODE"), T.FieldByName("ETA_LIB").AsString(), T.FieldByName("ETA_COMMENTAIRE").AsString()};
}

}  // namespace

std::vector<TEtatSelectionnable> EtatsSelectionnables(TMemTable& Standard, TMemTable& Perso, const TFiltreSelectionEtat& F,
                                                      std::string& Avertissement) {
  Avertissement.clear();
  TCriteresEtat c = LireCriteres(Perso, F);
  // The present-states box: the codes of the model's list.
  if (F.Presents) {
    c.Presents = true;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT ETA_CODE FROM TMP_ETATS_SEL");
    for (; !q->Eof(); q->Next()) c.Liste.insert(Trim(q->FieldByName("ETA_CODE").AsString()));
    // Liste is a set, so a code selected several times counts once. Up to 30 codes filter the
    // list; from 31 the box is ignored with a warning, while the other filters still apply.
    if (c.Liste.size() > 30) {
      Avertissement = "Trop d'états ont été séléctionnés pour être affichés par cette coche";
      c.Presents = false;
    }
  }
  std::vector<TEtatSelectionnable> r;
  // The result follows the current order of the table read, whose cursor ends after the last row.
  TMemTable& t = F.BasePerso ? Perso : Standard;
  for (t.First(); !t.Eof(); t.Next())
    if (EtatRetenu(t, F, c, !F.BasePerso)) r.push_back(EtatLu(t));
  return r;
}

std::vector<TEtatSelectionnable> EtatsChoixUnique(TMemTable& Standard, TMemTable& Perso, bool BasePerso,
                                                  const std::string& Texte, bool ParLibelle) {
  TFiltreSelectionEtat f;
  f.BasePerso = BasePerso;
  f.Texte = Texte;
  std::string avertissement;
  std::vector<TEtatSelectionnable> r = EtatsSelectionnables(Standard, Perso, f, avertissement);
  // Equal keys keep the order of the table. The comparison is case-sensitive, unlike the search in
  // ChercherEtatChoixUnique.
  std::stable_sort(r.begin(), r.end(), [ParLibelle](const TEtatSelectionnable& A, const TEtatSelectionnable& B) {
    return ParLibelle ? A.Libelle < B.Libelle : A.Code < B.Code;
  });
  return r;
}

int32_t ChercherEtatChoixUnique(const std::vector<TEtatSelectionnable>& Etats, const std::string& Texte, bool ParLibelle) {
  const std::string t = UpperCase(Texte);
  // An empty text points to the first state. An empty list also gives 0, so a caller must check
  // that the list has rows before using the index.
  if (t.empty() || Etats.empty()) return 0;
  // The scan looks for a prefix and does not depend on the sort order; the first match wins.
  // ParLibelle should be the value used for the list, so that the search follows the sorted
  // column.
  for (size_t i = 0; i < Etats.size(); ++i)
    if (UpperCase(ParLibelle ? Etats[i].Libelle : Etats[i].Code).rfind(t, 0) == 0) return static_cast<int32_t>(i);
  return -1;
}

std::vector<TEnchainementSelection> EnchainementsSelectionnables(TMemTable& Standard, TMemTable& Perso,
                                                                 const TFiltreSelectionEtat& F) {
  // The tree does not hide a delivered state a firm's replaces.
  TCriteresEtat c = LireCriteres(Perso, F);
  // LireCriteres leaves Presents false, so the tree is not limited to the states already selected.
  c.CodesPerso.clear();
  TKELDataBase& base = F.BasePerso ? DataModuleBDDPlaq().DatabaseC_PLAQPERS() : DataModuleBDDPlaq().DatabaseC_PLAQVR();
  std::vector<TEnchainementSelection> liste;
  // The map gives a chain's position in the list, so the second query can file each line under its
  // chain without searching.
  std::map<std::string, size_t> index;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT ENC_CODE, ENC_LIB FROM ENCHAINEMENT ORDER BY ENC_CODE");
    for (; !q->Eof(); q->Next()) {
      const std::string lib = q->FieldByName("ENC_LIB").AsString();
      if (!F.BasePerso && lib.rfind('x', 0) == 0) continue;
      index[q->FieldByName("ENC_CODE").AsString()] = liste.size();
      liste.push_back({q->FieldByName("ENC_CODE").AsString(), lib, {}});
    }
  }
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(base, "SELECT ENC_CODE, ETA_CODE FROM ETAT_ENCHAINEMENT ORDER BY ENC_CODE, EE_ORDRE");
  for (; !q->Eof(); q->Next()) {
    const auto it = index.find(q->FieldByName("ENC_CODE").AsString());
    // This skips the lines of a chain hidden above for its x label, as well as those whose chain
    // does not exist.
    if (it == index.end()) continue;
    const Variant code(Trim(q->FieldByName("ETA_CODE").AsString()));
    // The delivered state's data when that base has it, else the firm's.
    const bool standard = Standard.Locate("ETA_CODE", {code}, 0);
    // A successful Locate leaves its table on the state's row, and EtatRetenu and EtatLu then read
    // that current row. A code neither base holds is dropped.
    TMemTable* t = standard ? &Standard : (Perso.Locate("ETA_CODE", {code}, 0) ? &Perso : nullptr);
    if (t == nullptr) continue;
    if (!F.BasePerso && t->FieldByName("ETA_EDI").IsNull()) continue;
    if (!EtatRetenu(*t, F, c, !F.BasePerso)) continue;
    TEtatSelectionnable e = EtatLu(*t);
    // A state found only in the firm's base is marked EDI without looking at its column; a
    // delivered one follows its flag, null counting as false.
    e.Edi = !standard || (!t->FieldByName("ETA_EDI").IsNull() && t->FieldByName("ETA_EDI").AsBoolean());
    liste[it->second].Etats.push_back(std::move(e));
  }
  // Empty chains are removed only after the last line is filed, since an earlier removal would
  // shift the positions held in the map.
  liste.erase(std::remove_if(liste.begin(), liste.end(), [](const TEnchainementSelection& e) { return e.Etats.empty(); }),
              liste.end());
  return liste;
}

// Only the code and the label are compared, both exactly, so an entry that also carries a comment
// and flags still matches.
bool EntreeContientEtat(const TStringList& Entrees, const std::string& Code, const std::string& Libelle) {
  return std::any_of(Entrees.begin(), Entrees.end(), [&](const std::string& e) {
    const std::vector<std::string> c = ChampsEntree(e);
    return c.size() >= 2 && c[0] == Code && c[1] == Libelle;
  });
}

void CocherEtatSelection(TStringList& Entrees, const std::string& Code, const std::string& Libelle, bool Coche) {
  if (Coche) {
    // Ticking a state already present adds nothing, so its place and its other fields are kept. A
    // new one goes last with two fields only.
    if (!EntreeContientEtat(Entrees, Code, Libelle)) Entrees.push_back(Code + ";" + Libelle);
    return;
  }
  // Unticking removes all the entries with that code and label, not just the first.
  Entrees.erase(std::remove_if(Entrees.begin(), Entrees.end(),
                               [&](const std::string& e) { return EntreeContientEtat({e}, Code, Libelle); }),
                Entrees.end());
}

TStringList ListeEtatsSelection(TKELTable& S) {
  TStringList l;
  // Flags are written as "-1" and "0", which DrapeauEntree reads back as true and false.
  const auto drapeau = [&](const char* Nom) { return std::string(S.FieldByName(Nom).AsBoolean() ? "-1" : "0"); };
  for (S.First(); !S.Eof(); S.Next())
    l.push_back(S.FieldByName("ETA_CODE").AsString() + ";" + S.FieldByName("TES_LIB").AsString() + ";" +
                S.FieldByName("TES_CMT").AsString() + ";" + drapeau("TES_SOMMAIRE") + ";" + drapeau("TES_SELECT"));
  return l;
}

void ReconstruireSelection(TKELTable& S, const TStringList& Entrees) {
  // Each Delete shortens the table, so the test on IsEmpty ends the loop without moving the
  // cursor.
  S.First();
  while (!S.IsEmpty()) S.Delete();
  int32_t ordre = 0;
  for (const std::string& e : Entrees) {
    std::vector<std::string> c = ChampsEntree(e);
    // Short entries are padded to five fields so that the reads below stay in range. "A;Bilan"
    // gets an empty comment and two empty flags, which DrapeauEntree reads as set; fields past the
    // fifth are ignored.
    c.resize(std::max<size_t>(c.size(), 5));
    S.Append();
    S.FieldByName("ETA_CODE").SetAsString(c[0]);
    S.FieldByName("TES_LIB").SetAsString(c[1]);
    S.FieldByName("TES_CMT").SetAsString(c[2]);
    S.FieldByName("TES_SOMMAIRE").SetAsBoolean(DrapeauEntree(c[3]));
    S.FieldByName("TES_SELECT").SetAsBoolean(DrapeauEntree(c[4]));
    // The entries carry neither pages nor the EDI flag, so rebuilding resets them instead of
    // keeping the deleted rows' values.
    S.FieldByName("TES_PAGE").SetAsInteger(-1);
    S.FieldByName("TES_NB_PAGES").SetAsInteger(-1);
    // The order is numbered again from 0 in the sequence of the entries, whatever the rows had
    // before.
    S.FieldByName("TES_ORDRE").SetAsInteger(ordre++);
    S.FieldByName("ETA_EDI").SetAsBoolean(false);
    S.Post();
  }
}

}  // namespace kel
