// The lists of the tax-package states: the booklet's states offered for the dossier and its recipients, each
// reduced to one entry (key, label, form code, group kind, recipients, index range), the transmitted ones
// chosen by the saved window state, the optional flags or the booklet chain screen, and the chain screen's
// codes.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/HistoriqueEDI.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"

namespace kel {

using namespace tdfc;

namespace {

// This text is both the label and the key of the balance entry, and saved selections are matched
// against it exactly, so rewording it would lose a saved choice.
const char* const CleBalance = "Balance du dossier (BALANC)";

// Drops the last N characters, and gives an empty string when the text has N characters or fewer:
// "2050_1.VRE" cut by 6 gives "2050".
std::string Couper(const std::string& Texte, size_t N) { return Texte.size() > N ? Texte.substr(0, Texte.size() - N) : std::string(); }

// A Boolean column that some bases keep as text.
bool Vrai(const TField& F) {
  if (F.IsNull()) return false;
  const std::string t = UpperCase(Trim(F.AsString()));
  return t == "1" || t == "-1" || t == "O" || t == "OUI" || t == "TRUE" || t == "VRAI" || t == "Y";
}

// Text that is not a number gives 0, which the index ranges below also read as "no index".
int32_t Entier(const std::string& Texte) {
  int32_t n = 0;
  return TryStrToInt(Trim(Texte), n) ? n : 0;
}

// The dossier's situation the filter and the withdrawals read.
struct TSituationDossier {
  std::string Plan, Regime, Pays;
  char Imposition = ' ';
  bool Tete = false, Membre = false, Etranger = false, Sortie = false;
};

// Plan, regime and tax kind come from the open dossier's record, the group and country flags from
// its DOSSIER row.
TSituationDossier LireSituation() {
  TSituationDossier s;
  const TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  s.Plan = d.PR_CODE;
  s.Regime = d.DOS_REG_FISC;
  s.Imposition = d.DOS_IMP;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", Format("SELECT DOS_GRP_TYPE, DOS_GRP_NON_INTEGRE_FISC, DOS_GRP_SORTIE, DOS_PAYS, DOS_IMPOSITION_FR, "
                            "DOS_ETRANGER FROM DOSSIER WHERE CAB_CODE = %s AND DOS_CODE = %s",
                            Litteraux().Texte(CodeCabinetEnCours()), Litteraux().Texte(CodeDossierEnCours())));
  // Without a row the flags stay false and the country empty, so the dossier counts as neither
  // grouped nor foreign.
  if (q->Eof()) return s;
  const std::string type = q->FieldByName("DOS_GRP_TYPE").AsString();
  const bool integre = !q->FieldByName("DOS_GRP_NON_INTEGRE_FISC").AsBoolean();
  // Type "M" makes a head and "F" a member, so a dossier is never both, and one marked as not
  // fiscally integrated is neither.
  s.Tete = type == "M" && integre;
  s.Membre = type == "F" && integre;
  s.Sortie = q->FieldByName("DOS_GRP_SORTIE").AsBoolean();
  s.Pays = Trim(q->FieldByName("DOS_PAYS").AsString());
  // DOS_ETRANGER is enough alone; otherwise the country must be outside France and
  // DOS_IMPOSITION_FR unset.
  s.Etranger = (!CodePaysFrance(s.Pays, 0) && !q->FieldByName("DOS_IMPOSITION_FR").AsBoolean()) ||
               q->FieldByName("DOS_ETRANGER").AsBoolean();
  return s;
}

// The upper-case names of the layout files of a folder.
void ListerLayouts(const std::filesystem::path& Dossier, std::set<std::string>& Noms) {
  // The error-code forms keep a missing or unreadable folder from throwing: the walk just stops,
  // and the names already in the set stay.
  std::error_code e;
  for (std::filesystem::directory_iterator i(Dossier, e), fin; !e && i != fin; i.increment(e)) {
    const std::string nom = UpperCase(i->path().filename().string());
    if (nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".VRE") == 0) Noms.insert(nom);
  }
}

// Keeps a list sorted by key, in byte order; upper_bound relies on the list being sorted already
// and puts an equal key after the existing ones.
void Inserer(TListeEtats& Liste, const std::string& Cle, const TRensEtat& E) {
  const auto p = std::upper_bound(Liste.begin(), Liste.end(), Cle, [](const std::string& c, const auto& x) { return c < x.first; });
  Liste.emplace(p, Cle, E);
}

}  // namespace

// Turns a code of the chain screen into the ETA_CODE compared in ConstruireListesEtats. One
// translation at most is applied, so a result is not passed through the other cases again.
std::string TGenerationTDFC::CodeEtatPlaquette(const std::string& Code) {
  if (Parmi(Code, {"C2058ABIS_1F", "C2058BBIS_1F", "C2058ERF_1F", "C2058ESF_1F", "C2058PAPF_1F", "C2058FC_1F",
                   "C2464F_1F", "C2065INTF_1F"}))
    return Code.substr(0, Code.size() - 1);
  if (Code.compare(0, 14, "C2040TICLCF_1F") == 0 && Code.size() >= 14) {
    // The part after "1F" becomes a numbered suffix: "C2040TICLCF_1F001" has "1F" at position 12,
    // so it keeps "C2040TICLCF_1" and gives "C2040TICLCF_1_001".
    const size_t p = Code.find("1F");
    return Code.substr(0, p + 1) + "_" + Code.substr(Code.size() - 3);
  }
  static const std::pair<const char*, const char*> Correspondances[] = {{"C2058ERM_1", "C2058ERF_1F"},
                                                                        {"C2058ESM_1", "C2058ESF_1F"},
                                                                        {"C2058PAPM_1", "C2058PAPF_1F"},
                                                                        {"C2058CG2_1", "C2058CG10_1"},
                                                                        {"C2058TS2_1", "C2058TS10_1"}};
  for (const auto& [de, vers] : Correspondances)
    if (Code == de) return vers;
  return Code;
}

// Codes are translated on entry because the rebuild compares them as they stand. They must be
// added before ConstruireListesEtats, where a non-empty list also switches off the choice by
// optional flags.
void TGenerationTDFC::AjouterListeEtatPlaquette(const std::string& EtatP) {
  ListeEtatPlaquette.push_back(CodeEtatPlaquette(EtatP));
}

// Rebuilds both lists in a fixed order: the balance, the ETAT rows merged by key, the index
// ranges, then the chain screen's choices. The saved selection is read throughout and cleared at
// the end, so it serves a single rebuild.
void TGenerationTDFC::ConstruireListesEtats() {
  const TSituationDossier s = LireSituation();
  std::set<std::string> layouts;
  // The common folder and the year's subfolder feed one set, so a layout present in either is
  // enough to offer its state.
  ListerLayouts(RepertoireEtats, layouts);
  ListerLayouts(std::filesystem::path(RepertoireEtats) / std::to_string(Millesime), layouts);
  ViderListeEtatTransmis();
  ViderListeEtatEnvoyable();
  // The optional flags decide only when there is neither a saved selection nor a chain list. This
  // is taken before the lists are cleared at the end.
  const bool parDefaut = ListeEtatEnvoye.empty() && ListeEtatPlaquette.empty();
  auto sauve = [&](const std::string& Cle) {
    return std::find(ListeEtatEnvoye.begin(), ListeEtatEnvoye.end(), Cle) != ListeEtatEnvoye.end();
  };

  // The balance has no row in ETAT, so its entry is made by hand, only for recipient 'O' and
  // outside the SCI and SCM plans.
  if (ListeTypeDest.find('O') != std::string::npos && s.Plan != "SCI" && s.Plan != "SCM") {
    TRensEtat b;
    b.LibelleEtat = CleBalance;
    b.CodeEtat = b.Vre = b.TDFC = "BALANC";
    b.TypeInt = "*";
    b.Dest = "O";
    b.TypeRepForm = 'N';
    b.MemoCommentaire = "Balance pour les OGA (BALANC)";
    // Transmitted when no selection was saved or the saved one holds it. With a chain list it
    // starts as merely offered, and moves only if that list holds "BALANC".
    const bool transmis = (ListeEtatEnvoye.empty() || sauve(CleBalance)) && ListeEtatPlaquette.empty();
    Inserer(transmis ? ListeEtatTransmis : ListeEtatEnvoyable, CleBalance, b);
  }

  // The order matters: the first row of a key creates the entry and fixes its code and form, and
  // the later ones only complete it.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT * FROM ETAT ORDER BY ETA_CODE");
  for (; !q->Eof(); q->Next()) {
    auto t = [&](const char* c) { return q->FieldByName(c).AsString(); };
    const std::string imp = Trim(t("ETA_IMP")), rf = Trim(t("ETA_RF")), si = Trim(t("ETA_IF")), plan = Trim(t("PR_CODE"));
    // The filter of the booklet's states.
    if (imp != "*" && imp != std::string(1, s.Imposition)) continue;
    const bool planSCI = Commence(plan, "SCI");
    // A row for every regime passes. An SCI row needs an SCI dossier and regime RN or RS, whatever
    // the dossier's own regime; other rows need the same regime, with RS also accepted for an SS
    // dossier.
    if (!(rf == "*" || (!planSCI && (rf == s.Regime || (rf == "RS" && s.Regime == "SS"))) ||
          (planSCI && s.Plan == "SCI" && (rf == "RN" || rf == "RS"))))
      continue;
    // "*" rows follow FiscaleNormale, "O" rows need a head and SocieteTete, and "N" rows need
    // SocieteMembre and either a member or a head. A head can thus receive both group kinds in one
    // run.
    if (!((si == "*" && FiscaleNormale) || (si == "O" && s.Tete && SocieteTete) ||
          (si == "N" && SocieteMembre && (s.Membre || s.Tete))))
      continue;
    // Containment rather than equality, because the column can name several plans.
    if (plan != "*" && !Contient(plan, s.Plan)) continue;
    if (!Vrai(q->FieldByName("ETA_EDI"))) continue;
    const std::string N = Trim(t("ETA_VRE"));
    if (s.Etranger && CommenceParUn(UpperCase(N), {"2065", "2058", "2059", "SUIV", "2033E", "2033F", "2033G"})) continue;
    if (layouts.count(UpperCase(N)) == 0) continue;

    // Key, label and form code.
    const std::string R = Couper(N, 6);
    const bool diese = Contient(N, "#");
    // Remembered now because tdfc is filled in below, while the root handling further down must
    // still know whether the table supplied the form code.
    const bool tdfcVide = Trim(t("ETA_TDFC")).empty();
    std::string cle, libelle, tdfc = Trim(t("ETA_TDFC"));
    // The first matching prefix wins. These names are tested before the group kinds, so they never
    // take a T or M key, even on an "O" or "N" row.
    static const char* const Annexes[] = {"SUIVPVSUIM", "SUIVPVSUIS", "CAZZ",       "ANNEXLIB00", "ATTESTATAA", "ATTESTAPEC",
                                          "CA17PROREC", "CA18CHAPAY", "CA19CHAREP", "CA20CHAAVA", "CA21PROAVA", "CALC219BF4",
                                          "LTENG219B4", "OPTANC219F", "AGB_RMC",    "BIC_RMC_1",  "BIC_RMC_2",  "*",
                                          "DRESZFUREC", "DRESZFUVER", "DEMAGREZFU"};
    const char* annexe = nullptr;
    for (const char* a : Annexes)
      if (Commence(N, a)) {
        annexe = a;
        break;
      }
    if (annexe) {
      const std::string u = UpperCase(N);
      // Only the extension is cut for these two: cutting six would turn both into "BIC_RMC" and
      // merge them into one entry.
      cle = (u == "BIC_RMC_1.VRE" || u == "BIC_RMC_2.VRE") ? Couper(N, 4) : Couper(N, 6);
      if (Commence(N, "LTENG219B4")) {
        cle = Couper(N, 8);
        libelle = "Taux réduit IS page 2-3-4";
      }
      if (Commence(cle, "SUIVPVSUIS")) cle = Couper(cle, 2);
      if (tdfcVide) {
        // Without a form code in the table, several annexes share ANNEXLIB01, star names use their
        // own shortened name, and the others take the listed prefix.
        if (Commence(N, "*")) tdfc = Couper(N, 6);
        else if (CommenceParUn(N, {"CAZZ", "ANNEXLIB00", "AGB_RMC", "BIC_RMC_1", "BIC_RMC_2"})) tdfc = "ANNEXLIB01";
        else tdfc = annexe;
      }
    } else if (si == "O" || si == "N") {
      // Number of trailing characters that separate R from the bare form number. For example, head
      // layout "2257M#_1.VRE" gives R "2257M#", two characters are cut, and the label becomes
      // "Décl. tête 2257".
      size_t coupe = 0;
      if (si == "O") {
        if (Parmi(R, {"2065M", "2065BISM", "2065TERM"}) || CommenceParUn(R, {"2058ER", "2058ES", "2058PAP", "2029F", "2069RCIM"}))
          coupe = 1;
        else if (CommenceParUn(R, {"2257M", "2066M", "2029H", "2260M", "2039M", "2069AM", "2079ARTM", "2069DM"}))
          coupe = 2;
        else if (CommenceParUn(R, {"2069A1M", "2069A2M"}))
          coupe = 3;
        else if (diese)
          coupe = 1;
      } else {
        if (Parmi(R, {"2065M", "2065BISM", "2065TERM"}) ||
            CommenceParUn(R, {"2058ER", "2058ES", "2058PAP", "2029F", "2464F", "2065INTF", "2065INT2F"}))
          coupe = 1;
        else if (CommenceParUn(R, {"2029H", "2040TICLCF"}))
          coupe = 2;
        else if (diese)
          coupe = 1;
      }
      const std::string forme = Couper(R, coupe);
      // The withdrawals below compare these labels letter for letter, so a change of wording here
      // must be made there too.
      libelle = std::string(si == "O" ? "Décl. tête " : "Décl. membre ") + forme;
      if (tdfcVide) tdfc = forme;
      cle = diese ? Couper(N, 7) : Couper(N, 6);
      // Taken before the key gets its group letter and loses its last one: "2257M#_1.VRE" gives
      // form "2257M" but key "T2257".
      if (diese && tdfcVide) tdfc = UpperCase(cle);
      // The letter keeps head and member versions of a form apart from each other and from the
      // ordinary form.
      cle = (si == "O" ? "T" : "M") + cle;
      if (!cle.empty() && (cle.back() == 'F' || cle.back() == 'M')) cle.pop_back();
    } else if (diese) {
      cle = N.substr(0, N.find('#'));
      // A leading A or N stays in the key but not in the form code: "A2050#_1.VRE" gives key
      // "A2050" and form "2050".
      if (tdfcVide) tdfc = (Commence(N, "A") || Commence(N, "N")) ? UpperCase(cle.substr(std::min<size_t>(1, cle.size()))) : UpperCase(cle);
    } else if ((Commence(N, "A") || Commence(N, "N")) && !Commence(N, "ANNEXLIB03")) {
      // Same rule for a name without an index: the key keeps the letter, so variants of one form
      // remain separate entries.
      cle = UpperCase(Couper(N, 6));
      if (tdfcVide) tdfc = UpperCase(Couper(N.substr(1), 6));
    } else {
      cle = Couper(N, 6);
      if (tdfcVide) tdfc = UpperCase(cle);
    }
    if (libelle.empty()) libelle = !Trim(t("ETA_LIB_TDFC")).empty() ? t("ETA_LIB_TDFC") : t("ETA_LIB");
    // Only the part before the first slash is kept; a label without one stays whole.
    libelle = libelle.substr(0, libelle.find('/'));

    // Offered to the recipients, then withdrawn.
    const std::string dest = Trim(t("ETA_TYPE_DEST"));
    // One recipient in common is enough.
    if (!ContientUnCaractere(ListeTypeDest, dest)) continue;
    const bool crm = tdfc == "CRMOGA" || Commence(tdfc, "3030");
    // These tests use the key before it is shortened and put in upper case, so they must stay
    // ahead of those steps. The ordinary 2464, 2065INT and 2040TICLC forms are withdrawn from
    // heads and members, and a 2058ES member form needs DOS_GRP_SORTIE.
    if ((libelle == "Décl. membre 2058ES" && !s.Sortie) ||
        Parmi(libelle, {"Décl. tête 2058FC", "Décl. tête 2058AB", "Décl. tête 2058BB", "Décl. tête 2464F",
                        "Décl. tête 2065INTF", "Décl. tête 2065INT2F", "Décl. tête 2040TICLCF"}) ||
        ((s.Tete || s.Membre) && Parmi(cle, {"2464", "2065INT", "2065INT2", "2040TICLC"})) ||
        ((Commence(tdfc, "2065") || Commence(tdfc, "2031")) && s.Etranger) || crm)
      continue;
    // Dropping the last character makes layouts that differ only by it share one entry. A form
    // code the table left empty is derived again from the shorter key, without its leading A, N or
    // head letter.
    if (EtatSurRacine(N)) {
      cle = Couper(cle, 1);
      if (tdfcVide)
        tdfc = (Commence(N, "A") || Commence(N, "N") || si == "O") ? UpperCase(cle.substr(std::min<size_t>(1, cle.size())))
                                                                  : UpperCase(cle);
    }
    cle = UpperCase(cle);

    const int32_t indice = Entier(t("ETA_INDICE"));
    const std::string repetition = t("ETA_TYPE_REPETABILITE");
    const std::string vre = UpperCase(N);
    // Both lists are searched, transmitted first, so a key has one entry overall whichever list
    // holds it.
    auto existant = [&](TListeEtats& L) -> TRensEtat* {
      const auto i = std::find_if(L.begin(), L.end(), [&](const auto& x) { return x.first == cle; });
      return i == L.end() ? nullptr : &i->second;
    };
    TRensEtat* e = existant(ListeEtatTransmis);
    if (!e) e = existant(ListeEtatEnvoyable);
    if (e) {
      // Another row of the same entry.
      if (e->LibelleEtat.empty()) e->LibelleEtat = libelle;
      if (e->MemoCommentaire.empty()) e->MemoCommentaire = t("ETA_COMMENTAIRE");
      if (diese) {
        // A minimum of 0 means not yet set. Rows with indexes 3, 1 and 5 start at 3..3, then give
        // 1..3 and 1..5.
        if (e->IndiceMin == 0 || e->IndiceMin > indice) e->IndiceMin = indice;
        if (e->IndiceMax < indice) e->IndiceMax = indice;
      }
      // The longer recipient string replaces the shorter; the two are not combined.
      if (dest.size() > e->Dest.size()) e->Dest = dest;
      if ((e->TypeRepForm == '\0' || e->TypeRepForm == ' ') && !repetition.empty()) e->TypeRepForm = repetition[0];
      // The added semicolons force a whole-name match; otherwise "2050_1.VRE" would be found
      // inside "A2050_1.VRE".
      const bool present = (";" + e->Vre + ";").find(";" + vre + ";") != std::string::npos;
      // A row without an index becomes the main one of an indexed entry: its code and comment
      // replace the earlier ones and its layout goes first. Other layouts are added at the end.
      if (e->IndiceMin > 0 && indice == 0) {
        e->CodeEtat = t("ETA_CODE");
        if (!Trim(t("ETA_COMMENTAIRE")).empty()) e->MemoCommentaire = t("ETA_COMMENTAIRE");
        if (!present) e->Vre = vre + (e->Vre.empty() ? "" : ";" + e->Vre);
      } else if (!present) {
        e->Vre += (e->Vre.empty() ? "" : ";") + vre;
      }
      // Merged rows do not touch the transmitted status, which the first row settled.
      continue;
    }
    TRensEtat n;
    n.MemoCommentaire = t("ETA_COMMENTAIRE");
    n.CodeEtat = t("ETA_CODE");
    n.LibelleEtat = libelle;
    n.Vre = vre;
    n.TDFC = tdfc;
    // "2257M" must be tested before "2257", which is its prefix: the former gives "O", the latter
    // "L".
    if (CommenceParUn(tdfc, {"2066M", "2029B", "2257M"})) n.TypeInt = "O";
    else if (Commence(tdfc, "2257")) n.TypeInt = "L";
    else if (Commence(tdfc, "2258")) n.TypeInt = s.Tete ? "O" : "L";
    else n.TypeInt = si;
    n.Dest = dest;
    n.TypeRepForm = repetition.empty() ? '\0' : repetition[0];
    n.IndiceMin = n.IndiceMax = diese ? indice : 0;
    n.EtatDetailModif = DataModuleBDDPlaq().EtatDetailModifiable(n.CodeEtat);
    n.EtatDetailNonModif = Vrai(q->FieldByName("ETA_DETAIL")) && !n.EtatDetailModif;
    n.EtatOptionnel = Vrai(q->FieldByName("ETA_OPTIONNEL"));
    // A saved selection decides by key alone. With only a chain list, every state starts as
    // offered and is moved further down.
    const bool transmis = (!ListeEtatEnvoye.empty() && sauve(cle)) || (parDefaut && !n.EtatOptionnel);
    Inserer(transmis ? ListeEtatTransmis : ListeEtatEnvoyable, cle, n);
  }
  q.reset();

  // The index ranges widened by the firm's own booklet.
  std::map<std::string, std::pair<int32_t, int32_t>> perso;
  TKELDataBase& basePerso = DataModuleBDDPlaq().DatabaseC_PLAQPERS();
  // The firm's booklet is optional: without a connection or an ETAT table, the ranges stay as
  // read.
  if (basePerso.Connected() && KELBdd::ExisteTable(basePerso, "ETAT")) {
    std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete(basePerso, "SELECT ETA_VRE, ETA_INDICE FROM ETAT");
    for (; !p->Eof(); p->Next()) {
      const std::string nom = UpperCase(Trim(p->FieldByName("ETA_VRE").AsString()));
      const int32_t i = Entier(p->FieldByName("ETA_INDICE").AsString());
      auto [it, nouveau] = perso.emplace(nom, std::make_pair(i, i));
      if (!nouveau) it->second = {std::min(it->second.first, i), std::max(it->second.second, i)};
    }
  }
  for (TListeEtats* l : {&ListeEtatTransmis, &ListeEtatEnvoyable})
    for (auto& [cle, e] : *l) {
      if (e.IndiceMin == 0) continue;
      size_t debut = 0;
      std::string nom;
      // Finds the first layout with a "#" among the names joined by semicolons; the firm's ranges
      // are looked up under that name.
      while (debut <= e.Vre.size()) {
        size_t fin = e.Vre.find(';', debut);
        if (fin == std::string::npos) fin = e.Vre.size();
        if (Contient(e.Vre.substr(debut, fin - debut), "#")) {
          nom = e.Vre.substr(debut, fin - debut);
          break;
        }
        debut = fin + 1;
      }
      const auto i = perso.find(nom);
      // A bound of 0 carries no index, so such a range is ignored. Otherwise the range can only
      // grow: 1..5 with 3..8 gives 1..8.
      if (nom.empty() || i == perso.end() || i->second.first == 0 || i->second.second == 0) continue;
      e.IndiceMin = std::min(e.IndiceMin, i->second.first);
      e.IndiceMax = std::max(e.IndiceMax, i->second.second);
    }

  // The chain screen's states.
  for (const std::string& code : ListeEtatPlaquette) {
    // Only offered states are searched, so a code already transmitted or filtered out is skipped
    // silently.
    const auto i = std::find_if(ListeEtatEnvoyable.begin(), ListeEtatEnvoyable.end(),
                                [&](const auto& x) { return x.second.CodeEtat == code; });
    if (i != ListeEtatEnvoyable.end()) DeplacerEtat(ListeEtatEnvoyable, ListeEtatTransmis, i - ListeEtatEnvoyable.begin());
  }
  // With Generation2258 the chain list survives and is applied again at the next rebuild, which
  // also keeps the optional flags out of play.
  if (!Generation2258) ListeEtatPlaquette.clear();
  // Later rebuilds start from the optional flags.
  ListeEtatEnvoye.clear();
}

bool TGenerationTDFC::FormulaireCVAE(const std::string& TDFC) {
  return Parmi(TDFC, {"1330CVAE", "2033E", "2035E", "2059E", "2072E"});
}

void TGenerationTDFC::AppliquerChoixAnterieurs() {
  // Goes backwards because moving an entry out shifts those after it, and the indexes still to
  // visit must stay valid.
  for (size_t i = ListeEtatTransmis.size(); i-- > 0;) {
    // A reference into the list, to be read only before the entry is moved.
    const std::string& f = ListeEtatTransmis[i].second.TDFC;
    if ((CVAEAnterieur && !FormulaireCVAE(f)) || (P2257Anterieur && f != "2257" && f != "2257M"))
      DeplacerEtat(ListeEtatTransmis, ListeEtatEnvoyable, i);
  }
}

bool TGenerationTDFC::EtatAffichable(const std::string& TDFC) const {
  // The earlier-choice flags take precedence over Generation2258, and CVAEAnterieur over
  // P2257Anterieur.
  if (CVAEAnterieur) return FormulaireCVAE(TDFC);
  if (P2257Anterieur) return TDFC == "2257" || TDFC == "2257M";
  return Generation2258 ? TDFC == "2258" : TDFC != "2258";
}

}  // namespace kel
