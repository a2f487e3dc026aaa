// Payroll variables information (see InfosVariables.h).
#include "yearend/payroll/InfosVariables.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/EntretienDossierPaie.h"
#include "yearend/payroll/OutilsPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"

namespace kel {

namespace {

// Works out a payroll variable by stacking levels, each laid over the one before: rubric, general,
// fund, agreement, agreement with fund, establishment, activity. The InfosVariable methods turn a
// period into year and month, take that month's rows from Periode and pass them to the Appliquer
// methods; the dossier's own rows are queried at each call. Rubrics are loaded when the module is
// built, and monthly rows are kept until Init clears them. The module also answers rubric and
// family lookups and builds formula texts per establishment. Callers share one instance, made by
// ModuleInfosVariables and freed by LibererModuleInfosVariables.
const char* const Suffixes[10] = {"BASE_SAL", "TX_SAL", "MT_SAL", "BASE_PAT", "TX_PAT",
                                  "MT_PAT",   "ELT_7",  "ELT_8",  "ELT_9",    "ELT_10"};

const KELValSQL& TexteJet() { return KELValSQLJet::Instance(); }

// ---- Values of a row ----------------------------------------------------------------------------------------

TLigneLue LigneCourante(TKELQuery& Q) {
  TLigneLue ligne;
  for (int i = 0; i < Q.FieldCount(); ++i) {
    const TField* f = Q.Fields()[i];
    // Keys are in upper case, as the lookups with literal column names need.
    ligne[UpperCase(f->FieldName())] = ValeurLue(*f);
  }
  return ligne;
}

const TValeurLue& Valeur(const TLigneLue& L, const std::string& Colonne) {
  // One shared default value stands for a missing column, so the readers below handle it without a
  // test and the reference returned stays valid.
  static const TValeurLue nulle;
  const auto it = L.find(Colonne);
  return it == L.end() ? nulle : it->second;
}
std::string Texte(const TLigneLue& L, const std::string& Colonne) { return Valeur(L, Colonne).Texte; }
bool Booleen(const TLigneLue& L, const std::string& Colonne) {
  // Empty, 0, FALSE and FAUX are false in any case of letters; any other text, such as "-1", is
  // true.
  const std::string t = UpperCase(Trim(Texte(L, Colonne)));
  return !t.empty() && t != "0" && t != "FALSE" && t != "FAUX";
}
int32_t Entier(const TLigneLue& L, const std::string& Colonne) {
  int32_t v = 0;
  // A missing, empty or non-integer text gives 0, so callers that must tell "not set" from zero
  // test the text first.
  return TryStrToInt(Trim(Texte(L, Colonne)), v) ? v : 0;
}
// A number written with a full stop; false when empty or not a number.
bool Nombre(const TLigneLue& L, const std::string& Colonne, double& V) {
  const TValeurLue& val = Valeur(L, Colonne);
  const std::string t = Trim(val.Texte);
  // Keeps "no value" apart from a stored 0, which is a value and replaces the inherited one.
  if (val.Nul || t.empty()) return false;
  // The whole text must be a number: "12.5" passes, while "12,5" stops at the comma and is
  // refused. V may have been changed even then, so callers use it only on true.
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), V);
  return erreur == std::errc() && fin == t.data() + t.size();
}
// A text whose trailing NUL, when there is one, is dropped, then trimmed.
std::string TexteNettoye(const TLigneLue& L, const std::string& Colonne) {
  std::string t = Texte(L, Colonne);
  // Done before the trim, so that blanks standing before the NUL are removed as well.
  if (!t.empty() && t.back() == '\0') t.pop_back();
  return Trim(t);
}

// Elements 1 to 6 of Prefixe + suffix that hold a value.
void AppliquerElements(TInfosVariable& I, const TLigneLue& L, const std::string& Prefixe) {
  for (int e = 0; e < 6; ++e) {
    double v = 0;
    // An element without a value keeps what the level below gave; a stored 0 goes on and is marked
    // as set.
    if (!Nombre(L, Prefixe + Suffixes[e], v)) continue;
    I.Montants[e] = Currency::DepuisDouble(v);
    I.ZeroNull[e] = false;
  }
}

// The key of an ordered read: the values in force are those of the latest (year, month) not after the one
// asked, per key.
template <typename Cle, typename FonctionCle>
std::map<Cle, TLigneLue> EnVigueur(const std::string& Alias, const std::string& Table, const char* ColAnnee,
                                    const char* ColMois, int32_t Annee, int32_t Mois, FonctionCle CleDe) {
  // The date is kept beside each row so that a later row for the same key can be compared with it.
  std::map<Cle, std::pair<int32_t, TLigneLue>> retenues;
  auto q = KELBdd::CreerRequete(Alias, "SELECT * FROM " + Table);
  for (; !q->Eof(); q->Next()) {
    TLigneLue ligne = LigneCourante(*q);
    // Year and month in one ordered number: March 2024 is 202403. Asked for that month, rows dated
    // 202312, 202401 and 202404 leave 202401, the third being too late and the first older.
    const int32_t date = Entier(ligne, ColAnnee) * 100 + Entier(ligne, ColMois);
    if (date > Annee * 100 + Mois) continue;
    const Cle cle = CleDe(ligne);
    auto it = retenues.find(cle);
    // The strict comparison keeps the first row read when two carry the same date. The key was
    // taken beforehand because the row is moved here.
    if (it == retenues.end() || it->second.first < date) retenues[cle] = {date, std::move(ligne)};
  }
  std::map<Cle, TLigneLue> resultat;
  for (auto& [cle, ligne] : retenues) resultat.emplace(cle, std::move(ligne.second));
  return resultat;
}

// The holder is allocated once and not deleted, so the module is not destroyed at program exit;
// only LibererModuleInfosVariables frees it.
std::unique_ptr<TModuleInfosVariables>& Instance() {
  static auto* const instance = new std::unique_ptr<TModuleInfosVariables>();
  return *instance;
}

}  // namespace

// ---- Period cache -------------------------------------------------------------------------------------------

struct TModuleInfosVariables::TPeriodeEnCache {
  // Rows in force for one month: the general ones by variable, the fund ones by fund and variable.
  std::map<int32_t, TLigneLue> Generales;
  std::map<std::pair<std::string, int32_t>, TLigneLue> Caisses;
  // Agreement, fund (empty for the agreement's own level), variable.
  using CleConv = std::tuple<std::string, std::string, int32_t>;
  // The same key in two tables: ConvCommun comes from the delivered base and ConvPerso from the
  // firm's.
  std::map<CleConv, TLigneLue> ConvCommun, ConvPerso;
};

// A missing rubric file makes this throw, so no half-loaded module is kept and the next
// ModuleInfosVariables call tries again.
TModuleInfosVariables::TModuleInfosVariables() {
  ChargerRubriques();
  ParamConvEnCache(true);
}

// Takes a snapshot of the agreement codes of the open dossier, or only empties it when B is false
// or the base is closed. Without the snapshot, the establishment and activity methods query the
// codes at each call. Codes changed later are seen only after another call.
void TModuleInfosVariables::ParamConvEnCache(bool B) {
  FListeInfosEta.clear();
  FListeInfosAct.clear();
  // The flag is true only when the lists really are filled, because readers then take a missing
  // entry as "no agreement" without a query.
  FParamConvEnCache = B && DataModuleBDDPaie().DatabaseD_PAIE().Connected();
  if (!FParamConvEnCache) return;
  for (auto q = KELBdd::CreerRequete("DB_D_PAIE", "SELECT ETA_CODE, PC_CODE FROM ETABLISSEMENT WHERE (PC_CODE <> " +
                                                      TexteJet().Texte("") + ")");
       !q->Eof(); q->Next())
    FListeInfosEta[q->FieldByName("ETA_CODE").AsString()] = Trim(q->FieldByName("PC_CODE").AsString());
  for (auto q = KELBdd::CreerRequete("DB_D_PAIE", "SELECT ACT_CODE, ETA_CODE, PC_CODE FROM ACTIVITE"); !q->Eof(); q->Next())
    FListeInfosAct[q->FieldByName("ACT_CODE").AsInteger()] = {q->FieldByName("ETA_CODE").AsString(), Trim(q->FieldByName("PC_CODE").AsString())};
}
// Defined where TPeriodeEnCache is complete, as the destruction of FPeriodes requires.
TModuleInfosVariables::~TModuleInfosVariables() = default;

// Makes the next request read the variable tables again. References returned by Periode are
// invalid afterwards; rubrics and agreement codes are not touched.
void TModuleInfosVariables::Init() { FPeriodes.clear(); }

// Loads the delivered rubrics, lines and families first, then lays the firm's over them. The order
// matters: each firm step replaces entries that must already be there.
void TModuleInfosVariables::ChargerRubriques() {
  FRubriques.clear();
  FLignes.clear();
  FFamillesRubriques.clear();
  FFamilles.clear();
  FRubriquesPerso.clear();
  FPlansPerso.clear();
  for (auto q = KELBdd::CreerRequete("DB_C_PAIE", "SELECT PP_CODE FROM PLAN_PAIE"); !q->Eof(); q->Next())
    FPlansPerso.insert(q->FieldByName("PP_CODE").AsString());

  const std::string& commun = ParametrageCommun().RepCommun;
  const std::string fichier = KELFichier::TrouverSansCasse(commun + "/CacheRUBRIQUE.KEL");
  if (!KELFichier::Existe(fichier))
    throw EGestion(Format("Le fichier contenant les rubriques \"%s\" est inexistant ou introuvable", fichier));
  for (TLigneLue& r : LireCacheTable(fichier)) {
    // The code is read before the row is moved into the map.
    const int32_t code = Entier(r, "RUB_CODE");
    FRubriques[code] = std::move(r);
  }
  for (TLigneLue& l : LireCacheTable(KELFichier::TrouverSansCasse(commun + "/CacheLIGNE_RUBRIQUE.KEL")))
    FLignes[Entier(l, "RUB_CODE")].push_back(std::move(l));

  for (auto q = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT RUB_CODE, FAM_CODE, FR_VALEUR FROM FAMILLE_RUBRIQUE");
       !q->Eof(); q->Next())
    FFamillesRubriques.emplace_back(q->FieldByName("RUB_CODE").AsInteger(), q->FieldByName("FAM_CODE").AsString(),
                                    q->FieldByName("FR_VALEUR").AsString());

  // The firm's rubrics over the delivered ones: the firm's formula and lines replace the delivered ones only
  // when it has some; its families replace the delivered families of the rubric.
  auto rubriques = KELBdd::CreerRequete(
      "DB_C_PAIE", "SELECT RUB_CODE, RUB_CONTEXTE, RUB_IMPRIMER, RUB_IMPRIMER_GRAS, RUB_LIB, RUB_MOTS_CLES, "
                   "RUB_TYPE_CHARGE, RUB_FORMULE, RUB_SAI_TYPE, RUB_SAI_BASE_SAL, RUB_SAI_TAUX_SAL, RUB_SAI_MT_SAL, "
                   "RUB_SAI_BASE_PAT, RUB_SAI_TAUX_PAT, RUB_SAI_MT_PAT FROM RUBRIQUE ORDER BY RUB_CODE");
  for (; !rubriques->Eof(); rubriques->Next()) {
    const TLigneLue perso = LigneCourante(*rubriques);
    const int32_t code = Entier(perso, "RUB_CODE");
    FRubriquesPerso.insert(code);
    // Creates the entry when the rubric exists only at the firm, so FRubriques holds the rubrics
    // of both sources.
    TLigneLue& rubrique = FRubriques[code];
    // The formula is left out here because it is replaced only together with the lines, below.
    for (const auto& [colonne, valeur] : perso)
      if (colonne != "RUB_FORMULE") rubrique[colonne] = valeur;
    std::vector<TLigneLue> lignes;
    for (auto l = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT RUB_CODE, LR_ORDRE, LR_OPE, LR_F1, LR_R1, LR_E1, LR_F2, "
                                                           "LR_R2, LR_E2, LR_F3, LR_R3, LR_E3, LR_NOTE FROM LIGNE_RUBRIQUE "
                                                           "WHERE (RUB_CODE = %d) ORDER BY RUB_CODE, LR_ORDRE",
                                                           code));
         !l->Eof(); l->Next())
      lignes.push_back(LigneCourante(*l));
    // Formula and lines change as a pair: a firm formula without lines also empties the delivered
    // lines, and firm lines without a formula also clear the delivered formula.
    if (!lignes.empty() || !Trim(Texte(perso, "RUB_FORMULE")).empty()) {
      rubrique["RUB_FORMULE"] = Valeur(perso, "RUB_FORMULE");
      FLignes[code] = std::move(lignes);
    }
    // Drops the delivered families of each rubric the firm has, even when it gives none itself.
    // This must come before the next query adds the firm's families, or they would be removed as
    // well.
    std::erase_if(FFamillesRubriques, [code](const auto& f) { return std::get<0>(f) == code; });
  }
  for (auto q = KELBdd::CreerRequete("DB_C_PAIE", "SELECT RUB_CODE, FAM_CODE, FR_VALEUR FROM FAMILLE_RUBRIQUE"); !q->Eof();
       q->Next())
    FFamillesRubriques.emplace_back(q->FieldByName("RUB_CODE").AsInteger(), q->FieldByName("FAM_CODE").AsString(),
                                    q->FieldByName("FR_VALEUR").AsString());
  // Family values come from the delivered base alone; for a repeated code, emplace keeps the first
  // one read.
  for (auto q = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT FAM_CODE, FAM_VALEUR FROM FAMILLE"); !q->Eof(); q->Next())
    FFamilles.emplace(q->FieldByName("FAM_CODE").AsString(), q->FieldByName("FAM_VALEUR").AsString());
}

void TModuleInfosVariables::MoisDeLaPeriode(int32_t Millesime, int32_t Periode, int32_t& Annee, int32_t& Mois) {
  // The called method takes the period before the year and gives the month before the year, the
  // reverse of this method's order.
  TPeriodesDePaie::PeriodeMillesimeToMoisAnnee(Periode, Millesime, Mois, Annee);
}

// Reads the variable tables once per month asked, then answers from memory. The reference stays
// valid until Init, since each entry is a separate object.
TModuleInfosVariables::TPeriodeEnCache& TModuleInfosVariables::Periode(int32_t Annee, int32_t Mois) {
  std::unique_ptr<TPeriodeEnCache>& p = FPeriodes[{Annee, Mois}];
  if (p) return *p;
  // Built apart and stored only when the reads have succeeded; if one throws, the entry stays
  // empty and the next call reads again.
  auto nouvelle = std::make_unique<TPeriodeEnCache>();
  nouvelle->Generales = EnVigueur<int32_t>("DB_C_PAIE", "VARIABLE", "VAR_ANNEE", "VAR_MOIS", Annee, Mois,
                                           [](const TLigneLue& L) { return Entier(L, "VAR_CODE"); });
  nouvelle->Caisses = EnVigueur<std::pair<std::string, int32_t>>(
      "DB_C_PAIE", "VAR_CAISSE", "VARC_ANNEE", "VARC_MOIS", Annee, Mois,
      [](const TLigneLue& L) { return std::make_pair(Texte(L, "TB_CODE"), Entier(L, "VARC_CODE")); });
  const auto cleConv = [](const TLigneLue& L) {
    return std::make_tuple(Texte(L, "PC_CODE"), Texte(L, "TB_CODE"), Entier(L, "VC_CODE"));
  };
  // The agreement tables of both bases are kept apart, because InfosVariableConventionnelle
  // chooses between them for each agreement.
  nouvelle->ConvCommun = EnVigueur<TPeriodeEnCache::CleConv>("DB_C_PAIEVR", "VARIABLE_CONVENTIONNELLE", "VC_ANNEE",
                                                             "VC_MOIS", Annee, Mois, cleConv);
  nouvelle->ConvPerso = EnVigueur<TPeriodeEnCache::CleConv>("DB_C_PAIE", "VARIABLE_CONVENTIONNELLE", "VC_ANNEE", "VC_MOIS",
                                                            Annee, Mois, cleConv);
  p = std::move(nouvelle);
  return *p;
}

// ---- Levels ---------------------------------------------------------------------------------------------------

TInfosVariable TModuleInfosVariables::InfosRubrique(int32_t CodeVar) const {
  TInfosVariable infos;
  const auto it = FRubriques.find(CodeVar);
  // An unknown rubric gives default values and no error; AppliquerGenerale can still fill them
  // from a variable row.
  if (it == FRubriques.end()) return infos;
  const TLigneLue& r = it->second;
  const std::string charge = Trim(Texte(r, "RUB_TYPE_CHARGE"));
  infos.RegleDixieme = charge == "3" || charge == "1";
  infos.RegleMaintien = charge == "3" || charge == "2";
  if (infos.RegleDixieme || infos.RegleMaintien) {
    // Index 7 is element 8. The general, fund and agreement levels touch only elements 1 to 6, so
    // this 100 holds unless a dossier row has its own VAR_ELT_8.
    infos.Montants[7] = Currency::DepuisEntier(100);
    infos.ZeroNull[7] = false;
  }
  const std::string saisie = Trim(Texte(r, "RUB_SAI_TYPE"));
  if (!saisie.empty()) infos.VarNat = saisie[0];
  infos.VarLib = Trim(Texte(r, "RUB_LIB"));
  return infos;
}

void TModuleInfosVariables::AppliquerGenerale(TInfosVariable& Infos, int32_t CodeVar, TPeriodeEnCache& P) const {
  // Replaces the whole of Infos, so this level must come first: whatever was set before the call
  // is lost.
  Infos = InfosRubrique(CodeVar);
  const auto it = P.Generales.find(CodeVar);
  if (it != P.Generales.end()) {
    const TLigneLue& v = it->second;
    // For number, label and nature, a blank column keeps the rubric's value. The flags below are
    // taken as they stand, and a blank flag becomes false.
    if (!Trim(Texte(v, "VAR_EXCEDENT_RETPREV")).empty()) Infos.VarExcedentRetPrev = Entier(v, "VAR_EXCEDENT_RETPREV");
    if (!Trim(Texte(v, "VAR_LIB")).empty()) Infos.VarLib = Trim(Texte(v, "VAR_LIB"));
    if (!Trim(Texte(v, "VAR_NAT")).empty()) Infos.VarNat = Trim(Texte(v, "VAR_NAT"))[0];
    Infos.CRDS = Booleen(v, "VAR_CRDS");
    Infos.TCPP = Booleen(v, "VAR_TCPP");
    Infos.ForfaitSocial = Booleen(v, "VAR_FORF_SOC");
    Infos.ForfaitSocial16 = Booleen(v, "VAR_FORF_SOC16");
    AppliquerElements(Infos, v, "VAR_");
  }
  // The firm's rubric label over the variable's.
  auto libelle = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT LIB_LIB FROM LIBELLE WHERE LIB_TYPE = %s AND LIB_CODE = %d",
                                                          TexteJet().Texte("B"), CodeVar));
  // The last of three labels at this level: rubric, variable, then this one, a blank one leaving
  // the previous in place. It is queried at each call, so a changed label shows without Init.
  if (!libelle->Eof() && !Trim(libelle->FieldByName("LIB_LIB").AsString()).empty())
    Infos.VarLib = Trim(libelle->FieldByName("LIB_LIB").AsString());
  // Set at the end and without condition, so the code is present even when neither the rubric nor
  // a variable row exists.
  Infos.VarCode = CodeVar;
}

void TModuleInfosVariables::AppliquerCaisse(TInfosVariable& Infos, int32_t CodeVar, const std::string& TbCode,
                                            TPeriodeEnCache& P) const {
  // An empty code means "no fund" and is accepted; a code absent from TYPE_BORDEREAU is an error.
  if (!TbCode.empty() &&
      KELBdd::CompterNbEnregRequete("DB_C_PAIE", "SELECT TB_CODE FROM TYPE_BORDEREAU WHERE TB_CODE = " +
                                                     TexteJet().Texte(TbCode)) == 0)
    throw EGestion(Format("La caisse \"%s\" n'existe pas !", TbCode));
  AppliquerGenerale(Infos, CodeVar, P);
  // Without a fund, the general level is the result.
  if (TbCode.empty()) return;
  const auto it = P.Caisses.find({TbCode, CodeVar});
  if (it != P.Caisses.end()) {
    const TLigneLue& v = it->second;
    // The fund's three flags replace the general ones even when blank, while ForfaitSocial16 keeps
    // its general value.
    Infos.CRDS = Booleen(v, "VARC_CRDS");
    Infos.TCPP = Booleen(v, "VARC_TCPP");
    Infos.ForfaitSocial = Booleen(v, "VARC_FORF_SOC");
    if (!Trim(Texte(v, "VARC_EXCEDENT_RETPREV")).empty()) Infos.VarExcedentRetPrev = Entier(v, "VARC_EXCEDENT_RETPREV");
    AppliquerElements(Infos, v, "VARC_");
  }
  auto ligne = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT PODC_LIB FROM LIGNE_CAISSE WHERE TB_CODE = %s AND RUB_CODE "
                                                        "= %d",
                                                        TexteJet().Texte(TbCode), CodeVar));
  // The label of the first fund line found wins over the general label, with no regard to the
  // establishment.
  if (!ligne->Eof() && !Trim(ligne->FieldByName("PODC_LIB").AsString()).empty())
    Infos.VarLib = Trim(ligne->FieldByName("PODC_LIB").AsString());
}

TInfosVariable TModuleInfosVariables::InfosVariableGenerale(int32_t CodeVar, int32_t Millesime, int32_t Periode_) {
  int32_t annee = 0, mois = 0;
  // Year and month can differ from Millesime and Periode_, so the cache is asked with the
  // converted pair.
  MoisDeLaPeriode(Millesime, Periode_, annee, mois);
  TInfosVariable infos;
  AppliquerGenerale(infos, CodeVar, Periode(annee, mois));
  return infos;
}

TInfosVariable TModuleInfosVariables::InfosVariableCaisse(int32_t CodeVar, int32_t Millesime, int32_t Periode_,
                                                          const std::string& TbCode) {
  int32_t annee = 0, mois = 0;
  MoisDeLaPeriode(Millesime, Periode_, annee, mois);
  TInfosVariable infos;
  AppliquerCaisse(infos, CodeVar, TbCode, Periode(annee, mois));
  return infos;
}

TInfosVariable TModuleInfosVariables::InfosVariableConventionnelle(int32_t CodeVar, int32_t Millesime, int32_t Periode_,
                                                                   const std::string& ParamConv,
                                                                   const std::string& TbCode) {
  int32_t annee = 0, mois = 0;
  MoisDeLaPeriode(Millesime, Periode_, annee, mois);
  TPeriodeEnCache& p = Periode(annee, mois);
  const std::string cle = "SELECT PC_CODE FROM PARAMETRE_CONVENTIONNEL WHERE PC_CODE = " + TexteJet().Texte(ParamConv);
  const std::map<TPeriodeEnCache::CleConv, TLigneLue>*agreement = nullptr, *niveauCaisse = nullptr;
  // The firm's base is asked first, so an agreement present in both bases is taken from the
  // firm's.
  if (KELBdd::CompterNbEnregRequete("DB_C_PAIE", cle) > 0) {
    agreement = niveauCaisse = &p.ConvPerso;
  } else if (KELBdd::CompterNbEnregRequete("DB_C_PAIEVR", cle) > 0) {
    agreement = &p.ConvCommun;
    // For a delivered agreement, the fund level comes from the delivered table only when the fund
    // code begins with '#'; otherwise it comes from the firm's table.
    niveauCaisse = TbCode.rfind('#', 0) == 0 ? &p.ConvCommun : &p.ConvPerso;
  } else {
    throw EGestion(Format("Le paramètre conventionnel \"%s\" n'existe pas !", ParamConv));
  }
  TInfosVariable infos;
  // The fund and the levels under it come first; the agreement rows are then laid over them.
  AppliquerCaisse(infos, CodeVar, TbCode, p);
  const auto appliquer = [&](const std::map<TPeriodeEnCache::CleConv, TLigneLue>& Table, const std::string& Caisse) {
    const auto it = Table.find({ParamConv, Caisse, CodeVar});
    // No row for this key leaves the lower level as it is. When there is one, CRDS is the only
    // flag it replaces.
    if (it == Table.end()) return;
    infos.CRDS = Booleen(it->second, "VC_CRDS");
    AppliquerElements(infos, it->second, "VC_");
  };
  // The agreement's own level has an empty fund in its key. With rates of 2 general, 3 for the
  // agreement and 4 for the agreement with the fund, the result is 4; if the last row has no rate,
  // it is 3.
  appliquer(*agreement, "");
  if (!TbCode.empty()) appliquer(*niveauCaisse, TbCode);
  return infos;
}

// ---- Dossier levels -----------------------------------------------------------------------------------------

namespace {

// The dossier's row of a variable for the establishment (activity 0) or the activity (empty establishment).
bool LigneDossier(const std::string& Alias, const std::string& EtaCode, int32_t ActCode, int32_t CodeVar, int32_t Periode,
                  TLigneLue& Ligne) {
  auto q = KELBdd::CreerRequete(Alias, Format("SELECT * FROM VARIABLE WHERE ETA_CODE = %s AND ACT_CODE = %d AND VAR_CODE = %d "
                                              "AND VAR_PERIODE = %d",
                                              TexteJet().Texte(EtaCode), ActCode, CodeVar, Periode));
  // Only the exact period counts, with no search for an earlier one. Ligne is left unchanged when
  // there is no row.
  if (q->Eof()) return false;
  Ligne = LigneCourante(*q);
  return true;
}

bool Vide(const TLigneLue& L, const std::string& Colonne) { return Trim(Texte(L, Colonne)).empty(); }

// What a dossier row sets: an amount wins over a grid, which wins over a rubric selection.
void RemplirDepuisDossier(TInfosVariable& I, const TLigneLue& L) {
  if (!Vide(L, "VAR_NAT")) I.VarNat = Trim(Texte(L, "VAR_NAT"))[0];
  const std::string lib = Texte(L, "VAR_LIB");
  // A label of exactly one blank is accepted and replaces the inherited one; an empty label or a
  // longer run of blanks is ignored.
  if (!Trim(lib).empty() || lib == " ") I.VarLib = lib;
  if (!TexteNettoye(L, "VAR_LIB_MEMO").empty()) I.VarLibMemo = TexteNettoye(L, "VAR_LIB_MEMO");
  // The flags and rules come from the row even when blank, so a dossier row overrides all of them
  // and not only those set to true.
  I.CRDS = Booleen(L, "VAR_CRDS");
  I.TCPP = Booleen(L, "VAR_TCPP");
  I.ForfaitSocial = Booleen(L, "VAR_FORF_SOC");
  I.ForfaitSocial16 = Booleen(L, "VAR_FORF_SOC16");
  if (!Vide(L, "VAR_EXCEDENT_RETPREV")) I.VarExcedentRetPrev = Entier(L, "VAR_EXCEDENT_RETPREV");
  I.RegleDixieme = Booleen(L, "VAR_REGLE_DIXIEME");
  I.RegleMaintien = Booleen(L, "VAR_REGLE_MAINTIEN");
  double date = 0;
  // A blank or unreadable date becomes 0 and does not keep a value from the level below.
  I.VarDateRatDeb = Nombre(L, "VAR_DATE_RAT_DEB", date) ? date : 0;
  I.VarDateRatFin = Nombre(L, "VAR_DATE_RAT_FIN", date) ? date : 0;
  I.VarDateVersOrigine = Nombre(L, "VAR_DATE_VERS_ORIGINE", date) ? date : 0;
  I.VarCodePopulation = Texte(L, "VAR_CODE_POPULATION");
  I.VarCodeOption = Texte(L, "VAR_CODE_OPTION");
  I.VarTypeBase = Texte(L, "VAR_TYPE_BASE");
  I.BaseCotis = Entier(L, "VAR_BASE_COTIS");
  I.VarNbrJoursPss = Entier(L, "VAR_NBR_JOURS_PSS");
  I.VarIdPas = Texte(L, "VAR_ID_PAS");
  const char* const selections[2] = {"VAR_BASE_SAL_RUB_SELECT", "VAR_TX_SAL_RUB_SELECT"};
  // Selections, then grids, then amounts: each pass clears what the earlier ones set for the same
  // element, and this order gives the priority. MAJVariable leaves at most one of the three per
  // element, so rows it wrote have no conflict.
  for (int e = 0; e < 2; ++e) {
    if (Vide(L, selections[e])) continue;
    I.RubsTot[e] = Texte(L, selections[e]);
    // Clears the inherited amount and grid, so the element has the selection as its only source.
    I.Montants[e] = Currency();
    I.ZeroNull[e] = true;
    I.GriCode[e].clear();
  }
  for (int e = 0; e < 6; ++e) {
    const std::string grille = std::string("GRI_") + Suffixes[e];
    if (Vide(L, grille)) continue;
    I.GriCode[e] = Texte(L, grille);
    I.Montants[e] = Currency();
    I.ZeroNull[e] = true;
    // Only the first two elements have a selection, hence the bound.
    if (e < 2) I.RubsTot[e].clear();
  }
  // All ten elements are read here, against six in AppliquerElements. A stored 0 also counts as an
  // amount and clears the grid and the selection.
  for (int e = 0; e < 10; ++e) {
    double v = 0;
    if (!Nombre(L, std::string("VAR_") + Suffixes[e], v)) continue;
    I.Montants[e] = Currency::DepuisDouble(v);
    I.ZeroNull[e] = false;
    if (e < 2) I.RubsTot[e].clear();
    if (e < 6) I.GriCode[e].clear();
  }
}

// No set at all means every variable is retained; an empty set retains none.
bool Retenue(const std::set<int32_t>* Liste, int32_t CodeVar) { return Liste == nullptr || Liste->count(CodeVar) > 0; }

// The alias of the year's base when it is connected, else empty.
std::string AliasAnnee(int32_t Millesime) {
  try {
    TKELDataBase& base = BaseMillesimePaie(Millesime, true);
    // An unconnected base and an EGestion both end as an empty alias, which the callers answer
    // with a code and a label only. Other exceptions go through.
    return base.Connected() ? base.DatabaseName() : std::string();
  } catch (const EGestion&) {
    return std::string();
  }
}

}  // namespace

// Settles which agreement applies, then leaves the levels to Etablissement. The order is the one
// given, the one in the snapshot, then a query. The agreement comes from the open dossier's base,
// while funds, rows and labels come from the base of Millesime.
TInfosVariable TModuleInfosVariables::InfosVariableEtablissement(int32_t CodeVar, int32_t Millesime, int32_t Periode_,
                                                                 const std::string& EtabCode,
                                                                 const std::string& ParamConv, const std::string& TbCode,
                                                                 const std::set<int32_t>* VariablesNivEtab,
                                                                 bool NiveauSuperieur) {
  (void)TbCode;
  if (!DataModuleBDDPaie().DatabaseD_PAIE().Connected())
    throw EGestion("Variables d'établissement indisponibles sans dossier ouvert !");
  const std::string alias = AliasAnnee(Millesime);
  if (alias.empty()) {
    TInfosVariable infos;
    infos.VarCode = CodeVar;
    infos.VarLib = LibelleVariablePaie(CodeVar, 'B', EtabCode, false);
    return infos;
  }
  std::string convention = ParamConv;
  if (convention.empty() && FParamConvEnCache) {
    // With the snapshot in use, an establishment missing from it has no agreement, because only
    // non-empty codes were loaded.
    const auto it = FListeInfosEta.find(EtabCode);
    if (it != FListeInfosEta.end()) convention = it->second;
  } else if (convention.empty()) {
    auto q = KELBdd::CreerRequete("DB_D_PAIE", "SELECT PC_CODE FROM ETABLISSEMENT WHERE (ETA_CODE = " +
                                                   TexteJet().Texte(EtabCode) + ")");
    if (!q->Eof()) convention = Trim(q->FieldByName("PC_CODE").AsString());
  }
  return Etablissement(alias, CodeVar, Millesime, Periode_, EtabCode, convention, VariablesNivEtab, NiveauSuperieur);
}

TInfosVariable TModuleInfosVariables::Etablissement(const std::string& Alias, int32_t CodeVar, int32_t Millesime,
                                                    int32_t Periode_, const std::string& EtabCode,
                                                    const std::string& Convention,
                                                    const std::set<int32_t>* VariablesNivEtab, bool NiveauSuperieur) {
  std::string caisse;
  // The establishment's own fund line first, then the line with an empty establishment as default.
  for (const std::string& eta : {EtabCode, std::string()}) {
    auto q = KELBdd::CreerRequete(Alias, Format("SELECT TB_CODE FROM LIGNE_CAISSE WHERE ETA_CODE = %s AND RUB_CODE = %d",
                                                TexteJet().Texte(eta), CodeVar));
    // The first line found ends the search even if its fund code is empty.
    if (!q->Eof()) {
      caisse = q->FieldByName("TB_CODE").AsString();
      break;
    }
  }
  // Starts from the highest level that applies; each of the three methods builds the levels below
  // it on its own.
  TInfosVariable infos = !Convention.empty() ? InfosVariableConventionnelle(CodeVar, Millesime, Periode_, Convention, caisse)
                         : !caisse.empty()   ? InfosVariableCaisse(CodeVar, Millesime, Periode_, caisse)
                                             : InfosVariableGenerale(CodeVar, Millesime, Periode_);
  // Leaves before anything of the dossier's own is applied, the labels included.
  if (NiveauSuperieur) return infos;
  TLigneLue ligne;
  // Activity 0 marks the establishment's own row. A variable outside VariablesNivEtab keeps its
  // inherited values.
  if (Retenue(VariablesNivEtab, CodeVar) && LigneDossier(Alias, EtabCode, 0, CodeVar, Periode_, ligne))
    RemplirDepuisDossier(infos, ligne);
  // The first label that is not blank wins, the establishment's before the default one, and
  // replaces even the label of the dossier row.
  for (const std::string& eta : {EtabCode, std::string()}) {
    auto q = KELBdd::CreerRequete(Alias, Format("SELECT LIB_LIB FROM LIBELLE WHERE ETA_CODE = %s AND LIB_TYPE = %s AND "
                                                "LIB_CODE = %d",
                                                TexteJet().Texte(eta), TexteJet().Texte("B"), CodeVar));
    if (!q->Eof() && !Trim(q->FieldByName("LIB_LIB").AsString()).empty()) {
      infos.VarLib = q->FieldByName("LIB_LIB").AsString();
      break;
    }
  }
  return infos;
}

// Takes the complete establishment level, dossier row included, and lays the activity's row over
// it. With NiveauSuperieur, the result is that establishment level.
TInfosVariable TModuleInfosVariables::InfosVariableActivite(int32_t CodeVar, int32_t Millesime, int32_t Periode_,
                                                            int32_t Activite, const std::set<int32_t>* VariablesNivEtab,
                                                            const std::set<int32_t>* VariablesNivAct,
                                                            bool NiveauSuperieur) {
  if (!DataModuleBDDPaie().DatabaseD_PAIE().Connected())
    throw EGestion("Variables d'activités indisponibles sans dossier ouvert !");
  const std::string alias = AliasAnnee(Millesime);
  if (alias.empty()) {
    TInfosVariable infos;
    infos.VarCode = CodeVar;
    infos.VarLib = LibelleVariablePaie(CodeVar, 'B', "", false);
    return infos;
  }
  std::string eta, convention;
  if (FParamConvEnCache) {
    const auto it = FListeInfosAct.find(Activite);
    // An unknown activity leaves both texts empty, the same result as the query below when it
    // finds no row.
    if (it != FListeInfosAct.end()) std::tie(eta, convention) = it->second;
  } else {
    auto act = KELBdd::CreerRequete("DB_D_PAIE", Format("SELECT ETA_CODE, PC_CODE FROM ACTIVITE WHERE (ACT_CODE = %d)", Activite));
    eta = act->Eof() ? std::string() : act->FieldByName("ETA_CODE").AsString();
    convention = act->Eof() ? std::string() : Trim(act->FieldByName("PC_CODE").AsString());
  }
  // The activity's agreement, even empty: the establishment's does not replace it.
  TInfosVariable infos = Etablissement(alias, CodeVar, Millesime, Periode_, eta, convention, VariablesNivEtab, false);
  if (NiveauSuperieur) return infos;
  TLigneLue ligne;
  // Activity rows carry an empty establishment code, as MAJVariable writes them. No label table is
  // read afterwards, so a label in this row is final.
  if (Retenue(VariablesNivAct, CodeVar) && LigneDossier(alias, "", Activite, CodeVar, Periode_, ligne))
    RemplirDepuisDossier(infos, ligne);
  return infos;
}

// Builds the three formula texts for one establishment and keeps them until another one is asked
// for or ReinitialiserVariableFormule is called.
void TModuleInfosVariables::CalculerFormules(const std::string& EtaCode) {
  // The flag is tested as well as the code, so that an empty code is not mistaken for one already
  // computed.
  if (FEtabConnu && EtaCode == FEtabCodeEnCours) return;
  FEtabConnu = true;
  FEtabCodeEnCours = EtaCode;
  // Starting from "0" lets each term begin with " + " and gives a complete formula when no rubric
  // applies. Rubrics 10 and 20 give "0 + F3[10] + F3[20]".
  FFormuleSalaireRetablit = FFormuleEltNonAffAbs = FFormuleBaseMinCot = "0";
  auto q = KELBdd::CreerRequete("DB_D_PAIE", "SELECT RUB_CODE, VBE_SAL_RET, VBE_ELEM_NON_AFFECT, VBE_BASE_MIN_COT FROM "
                                             "VARIABLE_BRUT_ETAB WHERE (ETA_CODE = " +
                                                 TexteJet().Texte(EtaCode) + ") ORDER BY RUB_CODE");
  for (; !q->Eof(); q->Next()) {
    const std::string terme = Format(" + F3[%d]", q->FieldByName("RUB_CODE").AsInteger());
    // The first two formulas exclude each other for a rubric, VBE_SAL_RET winning; the third has
    // its own test and can take the same rubric.
    if (q->FieldByName("VBE_SAL_RET").AsBoolean()) FFormuleSalaireRetablit += terme;
    else if (q->FieldByName("VBE_ELEM_NON_AFFECT").AsBoolean()) FFormuleEltNonAffAbs += terme;
    if (q->FieldByName("VBE_BASE_MIN_COT").AsBoolean()) FFormuleBaseMinCot += terme;
  }
}

std::string TModuleInfosVariables::RetournerFormuleSalaireRetablit(const std::string& EtaCode) {
  CalculerFormules(EtaCode);
  return FFormuleSalaireRetablit;
}
std::string TModuleInfosVariables::RetournerFormuleEltNonAffAbs(const std::string& EtaCode) {
  CalculerFormules(EtaCode);
  return FFormuleEltNonAffAbs;
}
std::string TModuleInfosVariables::RetournerFormuleBaseMinCot(const std::string& EtaCode) {
  CalculerFormules(EtaCode);
  return FFormuleBaseMinCot;
}
// Lowers only the flag; the texts are built again at the next request, as is needed when
// VARIABLE_BRUT_ETAB has changed.
void TModuleInfosVariables::ReinitialiserVariableFormule() { FEtabConnu = false; }
void TModuleInfosVariables::FermerDossier() {
  // Empties what was read from the dossier. Rubrics and monthly rows stay, as they come from the
  // shared payroll bases and files.
  ParamConvEnCache(false);
  FFormuleSalaireRetablit = FFormuleEltNonAffAbs = FFormuleBaseMinCot = "0";
  ReinitialiserVariableFormule();
}

// ---- Rubrics ----------------------------------------------------------------------------------------------

bool TModuleInfosVariables::TrouverRubrique(int32_t RubCode) const { return FRubriques.count(RubCode) > 0; }

std::string TModuleInfosVariables::FormuleRubrique(int32_t RubCode) const {
  const auto it = FRubriques.find(RubCode);
  return it == FRubriques.end() ? std::string() : TexteNettoye(it->second, "RUB_FORMULE");
}

std::string TModuleInfosVariables::FamillesRubrique(int32_t RubCode) const {
  std::string texte;
  // Gives a list such as "A=1","B=2", quotes included and no comma at the end.
  // RubriqueEstDansFamilles relies on these quotes to find where an entry begins and ends.
  for (const auto& [code, famille, valeur] : FFamillesRubriques)
    if (code == RubCode) texte += (texte.empty() ? "\"" : ",\"") + Trim(famille) + "=" + Trim(valeur) + "\"";
  return texte;
}

// True when every comma-separated condition finds a family of the rubric. A condition is an exact
// "family=value", or a beginning followed by '*'.
bool TModuleInfosVariables::RubriqueEstDansFamilles(int32_t RubCode, const std::string& Familles) const {
  std::string conditions = Familles;
  std::erase(conditions, ' ');
  // No condition accepts any rubric, even an unknown one.
  if (conditions.empty()) return true;
  // The added comma makes the last entry end like the others, so one search form fits all.
  std::string familles = FamillesRubrique(RubCode) + ",";
  size_t debut = 0;
  // The last condition has no comma, so its end is the text's size; debut then becomes size + 1
  // and ends the loop.
  while (debut <= conditions.size()) {
    const size_t virgule = std::min(conditions.find(',', debut), conditions.size());
    const std::string condition = conditions.substr(debut, virgule - debut);
    debut = virgule + 1;
    if (condition.empty()) continue;
    // The closing quote and comma make A=1 miss A=10, whereas A=1* finds both. The opening quote
    // ties the search to the start of an entry.
    const std::string cherche = !condition.empty() && condition.back() == '*'
                                    ? "\"" + condition.substr(0, condition.size() - 1)
                                    : "\"" + condition + "\",";
    const size_t trouve = familles.find(cherche);
    if (trouve == std::string::npos) return false;
    // A matched entry cannot serve twice: "A*,A*" needs two families beginning with A.
    familles.erase(trouve, cherche.size());
  }
  return true;
}

std::string TModuleInfosVariables::ListeRubriquesFamilles(const std::string& Familles) const {
  std::string liste;
  // The map gives the codes in ascending order. With an empty Familles, every rubric is listed.
  for (const auto& [code, rubrique] : FRubriques)
    if (RubriqueEstDansFamilles(code, Familles)) liste += (liste.empty() ? "" : ";") + std::to_string(code);
  return liste;
}

std::string TModuleInfosVariables::ValeursFamille(const std::string& Famille) const {
  const auto it = FFamilles.find(Famille);
  return it == FFamilles.end() ? std::string() : Trim(it->second);
}

TSAIVar TModuleInfosVariables::SAIRubrique(int32_t RubCode) const {
  TSAIVar s;
  const auto it = FRubriques.find(RubCode);
  // An unknown rubric gives a default TSAIVar and no error.
  if (it == FRubriques.end()) return s;
  const TLigneLue& r = it->second;
  s.FixeTemp = Texte(r, "RUB_SAI_TYPE");
  s.BaseSal = Booleen(r, "RUB_SAI_BASE_SAL");
  s.TxSal = Booleen(r, "RUB_SAI_TAUX_SAL");
  s.MtSal = Booleen(r, "RUB_SAI_MT_SAL");
  s.BasePat = Booleen(r, "RUB_SAI_BASE_PAT");
  s.TxPat = Booleen(r, "RUB_SAI_TAUX_PAT");
  s.MtPat = Booleen(r, "RUB_SAI_MT_PAT");
  return s;
}

std::vector<TLigneLue> TModuleInfosVariables::LignesRubrique(int32_t RubCode) const {
  const auto it = FLignes.find(RubCode);
  if (it == FLignes.end()) return {};
  // By line order, rows of one order kept as read.
  std::vector<std::pair<int32_t, size_t>> ordre;
  // Pairs each order number with the position read, so rows can be sorted without moving them.
  for (size_t i = 0; i < it->second.size(); ++i) ordre.emplace_back(Entier(it->second[i], "LR_ORDRE"), i);
  // std::sort does not keep the order of equals, but the position settles ties: orders 2, 1, 2
  // become (1,1), (2,0), (2,2).
  std::sort(ordre.begin(), ordre.end());
  std::vector<TLigneLue> lignes;
  for (const auto& [numero, i] : ordre) lignes.push_back(it->second[i]);
  return lignes;
}

bool TModuleInfosVariables::EstRubriquePerso(int32_t RubCode) const { return FRubriquesPerso.count(RubCode) > 0; }
std::string TModuleInfosVariables::TrouverBDDRubrique(int32_t RubCode) const {
  // A code unknown to both sources also gives the delivered base, so this does not prove that the
  // rubric exists; TrouverRubrique does.
  return EstRubriquePerso(RubCode) ? "DB_C_PAIE" : "DB_C_PAIEVR";
}
bool TModuleInfosVariables::EstPlanPaiePerso(const std::string& PpCode) const { return FPlansPerso.count(PpCode) > 0; }
std::string TModuleInfosVariables::TrouverBDDPlanPaie(const std::string& PpCode) const {
  // A plan that is not the firm's is taken as delivered, without a check that it exists there.
  return EstPlanPaiePerso(PpCode) ? "DB_C_PAIE" : "DB_C_PAIEVR";
}

// ---- Shared module ----------------------------------------------------------------------------------------

TModuleInfosVariables& ModuleInfosVariables() {
  std::unique_ptr<TModuleInfosVariables>& instance = Instance();
  // The first call loads all the rubrics. The holder is set only once the constructor has
  // succeeded, and the reference returned is valid until LibererModuleInfosVariables.
  if (!instance) instance = std::make_unique<TModuleInfosVariables>();
  return *instance;
}

// Asks without creating the module, unlike ModuleInfosVariables.
bool ModuleInfosVariablesExiste() { return Instance() != nullptr; }

// Does nothing when there is no module. References obtained earlier become invalid, and the next
// use loads everything again.
void LibererModuleInfosVariables() { Instance().reset(); }

std::string TModuleInfosVariables::ChampRubrique(int32_t RubCode, const std::string& Champ) const {
  const auto rubrique = FRubriques.find(RubCode);
  if (rubrique == FRubriques.end()) return "";
  // Champ is searched as given, with no change of case. A missing column and a null value both
  // give an empty text, as an unknown rubric does.
  const auto valeur = rubrique->second.find(Champ);
  return valeur == rubrique->second.end() || valeur->second.Nul ? std::string() : valeur->second.Texte;
}

}  // namespace kel
