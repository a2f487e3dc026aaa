// The chain prints' rows (see U_DescriptionEnchainements.h).
#include "booklet/engine/U_DescriptionEnchainements.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_EditionTableau.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Every text value placed in a query here goes through this quoting, so a quote inside a code
// cannot end the literal early. A new query must do the same.
std::string Litteral(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Trouve tells a missing state from one whose fields are empty. Callers test it before using the
// rest.
struct TEtatLu {
  bool Trouve = false;
  std::string Lib, Vre;
  bool Detail = false, Millesime = false;
};

TEtatLu LireEtat(TKELDataBase& Base, const std::string& Code) {
  TEtatLu e;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, "SELECT ETA_LIB, ETA_VRE, ETA_DETAIL, ETA_MIL FROM ETAT WHERE ETA_CODE = " + Litteral(Code));
  // No row leaves the defaults, with Trouve false. Only the first row is read when there are
  // several.
  if (q->Eof()) return e;
  e.Trouve = true;
  e.Lib = q->FieldByName("ETA_LIB").AsString();
  e.Vre = q->FieldByName("ETA_VRE").AsString();
  e.Detail = q->FieldByName("ETA_DETAIL").AsBoolean();
  e.Millesime = q->FieldByName("ETA_MIL").AsBoolean();
  return e;
}

// The chain's base (the firm's first), its label and its states in order; false when neither holds it.
bool LireEnchainement(const std::string& Ench, bool& Perso, std::string& Lib, std::vector<std::string>& Etats) {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  if (!p.TableEtatVR()->Active() && !p.TableEtatPERS()->Active()) p.OuvrirCommun(false);
  // The firm's base is asked first and the search stops at the first base holding the code, so a
  // firm's chain hides the standard one entirely, even when it has no states.
  for (const bool perso : {true, false}) {
    TKELDataBase& base = perso ? p.DatabaseC_PLAQPERS() : p.DatabaseC_PLAQVR();
    if (!base.Connected()) continue;
    // The label has its own query because the join below gives no row for a chain without states,
    // which must still count as found.
    std::unique_ptr<TKELQuery> c =
        KELBdd::CreerRequete(base, "SELECT ENC_LIB FROM ENCHAINEMENT WHERE ENC_CODE = " + Litteral(Ench));
    if (c->Eof()) continue;
    Perso = perso;
    Lib = c->FieldByName("ENC_LIB").AsString();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        base, "SELECT ETAT_ENCHAINEMENT.ENC_CODE, ETA_CODE, EE_ORDRE, ENC_LIB FROM ENCHAINEMENT INNER JOIN "
              "ETAT_ENCHAINEMENT ON ENCHAINEMENT.ENC_CODE = ETAT_ENCHAINEMENT.ENC_CODE WHERE "
              "ETAT_ENCHAINEMENT.ENC_CODE LIKE " +
                  Litteral(Ench) + " ORDER BY EE_ORDRE");
    // EE_ORDRE fixes the order of the states and therefore of the printed rows. Etats is only
    // appended to, so the caller passes it empty.
    for (; !q->Eof(); q->Next()) Etats.push_back(q->FieldByName("ETA_CODE").AsString());
    return true;
  }
  return false;
}

// The state in the current base, else in the other one, which becomes current.
TEtatLu EtatChaine(const std::string& Code, bool& Perso) {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  TEtatLu e = LireEtat(Perso ? p.DatabaseC_PLAQPERS() : p.DatabaseC_PLAQVR(), Code);
  if (e.Trouve) return e;
  // Perso belongs to the caller and keeps its new value. In a chain walk, once a state has been
  // found only in the standard base, the following ones are looked for there first. When neither
  // base has the state, Perso is left switched and Trouve is false.
  Perso = !Perso;
  return LireEtat(Perso ? p.DatabaseC_PLAQPERS() : p.DatabaseC_PLAQVR(), Code);
}

// The EDI zone codes of a form for a year, by grouping code and year column; the first row of a pair serves.
std::map<std::pair<std::string, std::string>, std::string> ZonesEDIFormulaire(const std::string& CodeEtat,
                                                                               int32_t Millesime) {
  std::map<std::pair<std::string, std::string>, std::string> zones;
  TKELDataBase& base = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  // Without the standard base the map is empty, and the rows are still produced with a blank zone
  // code.
  if (!base.Connected()) return zones;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      base, Format("SELECT REG_CODE, PT_NATURE, PT_CODE_TDFC, PT_MILLESIME, PT_ETAT_TDFC FROM PARAMETRE_TDFC WHERE "
                   "PT_MILLESIME = %d AND PT_ETAT_TDFC = %s",
                   Millesime, Litteral(CodeEtat).c_str()));
  for (; !q->Eof(); q->Next())
    zones.emplace(std::make_pair(q->FieldByName("REG_CODE").AsString(), q->FieldByName("PT_NATURE").AsString()),
                  q->FieldByName("PT_CODE_TDFC").AsString());
  return zones;
}

// The rows of one state: its groupings from ETAT_REGROUPEMENT (a detail state) or from its layout's fields.
void DecrireEtat(const std::string& Code, const TEtatLu& Etat, bool Perso, int32_t Millesime, bool SignalerVide,
                 std::vector<TLigneDescriptionEnch>& Lignes) {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  const std::string lib = Etat.Lib + " " + (Perso ? "(Personnel)" : "(Standard)");
  // Lignes accumulates the rows of several states, so the size on entry is what shows whether this
  // state added some.
  const size_t avant = Lignes.size();
  const auto ajouter = [&](const std::string& RegCode, const std::string& PtNat,
                           const std::string& CodeTDFC = std::string()) {
    // The lookup leaves a shared table on the grouping, and its fields are copied at once because
    // the next call moves it. A grouping that is not found gives no row.
    TKELTable* t = p.TrouverTableRegroupement(RegCode);
    if (t == nullptr) return;
    TLigneDescriptionEnch l;
    // Type says where the grouping comes from, whereas the suffix of lib says where the state
    // comes from. The two can differ: a standard state may use a firm's grouping.
    l.Type = t == p.TableRegroupementPERS() ? "P" : " ";
    l.RegCode = t->FieldByName("REG_CODE").AsString();
    l.RegLib = t->FieldByName("REG_LIB").AsString();
    l.RegStat = t->FieldByName("REG_STAT").AsString();
    l.Formule = KELMemo::Formater(t->FieldByName("REG_FORMULE").AsString());
    l.EtaCode = Code;
    l.EtaLib = lib;
    l.PtNat = PtNat;
    l.CodeTDFC = CodeTDFC;
    Lignes.push_back(std::move(l));
  };
  // A detail state takes its groupings from the base it was found in, not from a layout. It has no
  // column or zone code, so PtNat and CodeTDFC stay empty.
  if (Etat.Detail) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Perso ? p.DatabaseC_PLAQPERS() : p.DatabaseC_PLAQVR(),
        "SELECT DISTINCT REG_CODE FROM ETAT_REGROUPEMENT WHERE ETA_CODE = " + Litteral(Code));
    for (; !q->Eof(); q->Next()) ajouter(q->FieldByName("REG_CODE").AsString(), "");
    // The message takes the place of the grouping code in an ordinary row, so that the print shows
    // the state instead of nothing. A chain's description passes false and omits such a state.
    if (SignalerVide && Lignes.size() == avant) {
      TLigneDescriptionEnch l;
      l.RegCode = "Aucun code regroupement trouvé !";
      l.EtaCode = Code;
      l.EtaLib = lib;
      Lignes.push_back(std::move(l));
    }
    return;
  }
  const fs::path etats = ParametrageCommun().RepEtat;
  fs::path fichier;
  std::error_code ec;
  std::map<std::pair<std::string, std::string>, std::string> zones;
  if (Etat.Millesime) {
    // A form by year is looked for only in the folder of that year, under RepEtat. The error_code
    // version of exists does not throw: a path that cannot be read counts as absent.
    fichier = etats / std::to_string(Millesime) / Etat.Vre;
    // In a chain, a form missing for the year is passed over so that the other states still come
    // out. For a single state the path goes on to CodeEtatTDFC.
    if (!SignalerVide && !fs::exists(fichier, ec)) return;
    // The zones are filed under the code written in the layout's title, which need not be the
    // ETA_CODE, so the file has to be read first.
    zones = ZonesEDIFormulaire(CodeEtatTDFC(fichier.string()), Millesime);
  } else {
    // The firm's copy of a layout wins over the standard one, whichever base the state was found
    // in.
    fichier = fs::path(p.RepertoirePlaquettePerso()) / Etat.Vre;
    if (!fs::exists(fichier, ec)) fichier = etats / Etat.Vre;
  }
  TStringList rubriques;
  ListerRubriquesEtat(fichier.string(), rubriques, false);
  // Taken by value because the extraction shortens it: "N;70" gives colonne "N" and leaves "70" in
  // rubrique. The lookup must therefore come after it, with the grouping first in the key, as in
  // ZonesEDIFormulaire.
  for (std::string rubrique : rubriques) {
    const std::string colonne = KELChaine::ExtraireEltSyntaxical(rubrique, ';');
    const auto zone = zones.find({rubrique, colonne});
    ajouter(rubrique, colonne, zone == zones.end() ? std::string() : zone->second);
  }
}

}  // namespace

std::string CodeEtatTDFC(const std::string& Fichier) {
  TFeuilleLue lue(Fichier);
  // The title carries the form's code, then its version: "2050 (VERSION=07)".
  const std::string titre = lue.Entete.NomEtat();
  // In "2050 (VERSION=07)" the mark is at 5, which leaves "2050 " for Trim to finish. A title
  // without the mark is returned whole.
  const size_t version = titre.find("(VERSION=");
  return Trim(version == std::string::npos ? titre : titre.substr(0, version));
}

namespace {

// Each state of the chain with its label and base, in order; nothing for a chain neither base holds. A
// state neither base holds: EGestion with Erreur and its code.
void SignalerEtat(const TEtapeEnchainement& Etape, const std::string& Lib) {
  // Progress reporting is optional: an empty Etape is simply not called.
  if (Etape) Etape("Traitement de l'état : " + Lib);
}

// The shared walk of the two chain lists. Erreur must be a format with exactly one "%s", which
// receives the code. The step is reported before Etat runs, so the last label shown is the state
// being handled if a failure occurs.
template <typename Action>
void ParcourirEnchainement(const std::string& Ench, const char* Erreur, const TEtapeEnchainement& Etape,
                           Action&& Etat) {
  // LireEnchainement sets perso to the chain's base and EtatChaine may then switch it, which is
  // why it lives outside the loop.
  bool perso = true;
  std::string lib;
  std::vector<std::string> etats;
  if (!LireEnchainement(Ench, perso, lib, etats)) return;
  for (const std::string& code : etats) {
    const TEtatLu e = EtatChaine(code, perso);
    if (!e.Trouve) throw EGestion(Format(Erreur, code.c_str()));
    SignalerEtat(Etape, e.Lib);
    Etat(code, lib, e, perso);
  }
}

}  // namespace

std::vector<TLigneListeEnch> LignesListeEnchainement(const std::string& Ench, const TEtapeEnchainement& Etape) {
  std::vector<TLigneListeEnch> lignes;
  ParcourirEnchainement(Ench, "Code non trouvé ! (%s)", Etape,
                        [&](const std::string& Code, const std::string& Lib, const TEtatLu& E, bool Perso) {
                          // The origin is that of the state and not of the chain, so one list can
                          // mix both values. A state listed twice in the chain gives two rows.
                          lignes.push_back({Ench, Lib, Code, E.Lib, E.Vre, Perso ? "Personnel" : "Standard"});
                        });
  return lignes;
}

std::vector<TLigneDescriptionEnch> LignesDescriptionEnchainement(const std::string& Ench, int32_t Millesime,
                                                                 const TEtapeEnchainement& Etape) {
  // The rows are local: a state that is not found throws out of the walk, and the caller gets no
  // partial list.
  std::vector<TLigneDescriptionEnch> lignes;
  ParcourirEnchainement(Ench, "Etat \"%s\" non trouvé !", Etape,
                        [&](const std::string& Code, const std::string&, const TEtatLu& E, bool Perso) {
                          DecrireEtat(Code, E, Perso, Millesime, false, lignes);
                        });
  return lignes;
}


std::vector<TLigneDescriptionEnch> LignesDescriptionEtat(const std::string& CodeEtat, int32_t Millesime,
                                                         const TEtapeEnchainement& Etape) {
  std::vector<TLigneDescriptionEnch> lignes;
  // There is no chain to give a starting base, so the firm's is tried first. The true passed below
  // asks for the message row when a detail state has no grouping.
  bool perso = true;
  const TEtatLu e = EtatChaine(CodeEtat, perso);
  if (!e.Trouve) throw EGestion(Format("Etat \"%s\" non trouvé !", CodeEtat.c_str()));
  SignalerEtat(Etape, e.Lib);
  DecrireEtat(CodeEtat, e, perso, Millesime, true, lignes);
  return lignes;
}

namespace {

void EnteteEnchainement(TEditionTableau& E, const std::string& Titre) {
  E.Titre = Titre;
  E.Cabinet = RaisonSocialeCabinet();
  E.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  E.Pied = E.Cabinet;
  E.PiedDateHeure = true;
  // This assignment replaces the whole list, so a print must add its own headings after calling
  // this function.
  E.EnTetes = {"Du " + DateToStr(DebutExercice()) + " au " + DateToStr(FinExercice())};
}

}  // namespace

TEditionTableau EditionListeEnchainement(const std::vector<TLigneListeEnch>& Lignes) {
  TEditionTableau e;
  EnteteEnchainement(e, "Edition de la liste des états d'un enchainement");
  // The rows come from one chain, so the first one is enough to name it. An empty list keeps only
  // the period heading, as front() needs an element.
  if (!Lignes.empty()) e.EnTetes.push_back(Lignes.front().EncCod + " - " + Lignes.front().EncLib);
  e.Colonnes = {{"Nom de l'état", 40, false}, {"Libellé de l'état", 70, false}, {"Fichier VRE", 50, false},
                {"Origine de l'état", 30, false}};
  for (const TLigneListeEnch& l : Lignes) e.Lignes.push_back({l.EtaCod, l.EtaLib, l.Vre, l.Origine});
  return e;
}

TEditionTableau EditionDescriptionEnchainements(const std::vector<TLigneDescriptionEnch>& Lignes) {
  TEditionTableau e;
  EnteteEnchainement(e, "Edition de la description des enchainements");
  e.Colonnes = {{"Code regroupement", 35, false}, {"Libellé regroupement", 55, false}, {"Statistique", 25, false},
                {"Code TDFC", 20, false},         {"Année", 15, false},                {"Formule", 40, false}};
  std::string etat;
  // A group opens when the state code changes from the row before, so the rows of a state must be
  // adjacent; one that comes back later opens a second group. The empty() test opens the first
  // group even for an empty code.
  for (const TLigneDescriptionEnch& l : Lignes) {
    // Each state from a new page under its heading.
    if (e.GroupesLignes.empty() || l.EtaCode != etat) {
      etat = l.EtaCode;
      // The group stores the index of its first row, so it must be added before that row. If the
      // first state has two groupings, one with a formula, it fills rows 0 to 2 and the next group
      // starts at 3.
      e.GroupesLignes.push_back({{l.EtaCode, l.EtaLib}, e.Lignes.size()});
    }
    e.Lignes.push_back({l.RegCode, l.RegLib, l.RegStat, l.CodeTDFC, l.PtNat, l.Type});
    // "\r\n" goes first: replacing "\n" before it would leave stray "\r" characters in the text.
    // The formula then fits in a single cell.
    std::string formule = StringReplace(StringReplace(l.Formule, "\r\n", " ", rfReplaceAll), "\n", " ", rfReplaceAll);
    // The formula gets its own row under the grouping's label. These extra rows count in
    // e.Lignes.size(), so a group's start cannot be worked out from the index in Lignes.
    if (!formule.empty()) e.Lignes.push_back({"", formule, "", "", "", ""});
  }
  return e;
}

}  // namespace kel
