// Payroll variables information (see InfosVariables.h).
#include "yearend/payroll/InfosVariables.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/OutilsPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"

namespace kel {

namespace {

const char* const Suffixes[10] = {"BASE_SAL", "TX_SAL", "MT_SAL", "BASE_PAT", "TX_PAT",
                                  "MT_PAT",   "ELT_7",  "ELT_8",  "ELT_9",    "ELT_10"};

const KELValSQL& TexteJet() { return KELValSQLJet::Instance(); }

// ---- Values of a row ----------------------------------------------------------------------------------------

TValeurLue ValeurChamp(const TField& F) {
  TValeurLue v;
  v.Nul = F.IsNull();
  if (v.Nul) return v;
  switch (F.DataType()) {
    case ftBoolean: v.Texte = F.AsBoolean() ? "1" : "0"; break;
    case ftFloat:
    case ftCurrency:
    case ftBCD: v.Texte = KELValSQL::Double(F.AsFloat()); break;
    default: v.Texte = F.AsString(); break;
  }
  return v;
}

TLigneLue LigneCourante(TKELQuery& Q) {
  TLigneLue ligne;
  for (int i = 0; i < Q.FieldCount(); ++i) {
    const TField* f = Q.Fields()[i];
    ligne[UpperCase(f->FieldName())] = ValeurChamp(*f);
  }
  return ligne;
}

const TValeurLue& Valeur(const TLigneLue& L, const std::string& Colonne) {
  static const TValeurLue nulle;
  const auto it = L.find(Colonne);
  return it == L.end() ? nulle : it->second;
}
std::string Texte(const TLigneLue& L, const std::string& Colonne) { return Valeur(L, Colonne).Texte; }
bool Booleen(const TLigneLue& L, const std::string& Colonne) {
  const std::string t = UpperCase(Trim(Texte(L, Colonne)));
  return !t.empty() && t != "0" && t != "FALSE" && t != "FAUX";
}
int32_t Entier(const TLigneLue& L, const std::string& Colonne) {
  int32_t v = 0;
  return TryStrToInt(Trim(Texte(L, Colonne)), v) ? v : 0;
}
// A number written with a full stop; false when empty or not a number.
bool Nombre(const TLigneLue& L, const std::string& Colonne, double& V) {
  const TValeurLue& val = Valeur(L, Colonne);
  const std::string t = Trim(val.Texte);
  if (val.Nul || t.empty()) return false;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), V);
  return erreur == std::errc() && fin == t.data() + t.size();
}
// A text whose trailing NUL, when there is one, is dropped, then trimmed.
std::string TexteNettoye(const TLigneLue& L, const std::string& Colonne) {
  std::string t = Texte(L, Colonne);
  if (!t.empty() && t.back() == '\0') t.pop_back();
  return Trim(t);
}

// Elements 1 to 6 of Prefixe + suffix that hold a value.
void AppliquerElements(TInfosVariable& I, const TLigneLue& L, const std::string& Prefixe) {
  for (int e = 0; e < 6; ++e) {
    double v = 0;
    if (!Nombre(L, Prefixe + Suffixes[e], v)) continue;
    I.Montants[e] = Currency::DepuisDouble(v);
    I.ZeroNull[e] = false;
  }
}

// ---- Cache file --------------------------------------------------------------------------------------------

std::string Echapper(const std::string& T) {
  std::string r;
  for (char c : T) {
    switch (c) {
      case '\\': r += "\\\\"; break;
      case '\t': r += "\\t"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      default: r += c;
    }
  }
  return r;
}

std::vector<std::string> Decouper(const std::string& Ligne) {
  std::vector<std::string> valeurs(1);
  for (char c : Ligne) {
    if (c == '\t') valeurs.emplace_back();
    else valeurs.back() += c;
  }
  return valeurs;
}

TValeurLue Desechapper(const std::string& T) {
  TValeurLue v;
  if (T == "\\N") return v;
  v.Nul = false;
  for (size_t i = 0; i < T.size(); ++i) {
    if (T[i] != '\\' || i + 1 == T.size()) {
      v.Texte += T[i];
      continue;
    }
    const char c = T[++i];
    v.Texte += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return v;
}

// The key of an ordered read: the values in force are those of the latest (year, month) not after the one
// asked, per key.
template <typename Cle, typename FonctionCle>
std::map<Cle, TLigneLue> EnVigueur(const std::string& Alias, const std::string& Table, const char* ColAnnee,
                                    const char* ColMois, int32_t Annee, int32_t Mois, FonctionCle CleDe) {
  std::map<Cle, std::pair<int32_t, TLigneLue>> retenues;
  auto q = KELBdd::CreerRequete(Alias, "SELECT * FROM " + Table);
  for (; !q->Eof(); q->Next()) {
    TLigneLue ligne = LigneCourante(*q);
    const int32_t date = Entier(ligne, ColAnnee) * 100 + Entier(ligne, ColMois);
    if (date > Annee * 100 + Mois) continue;
    const Cle cle = CleDe(ligne);
    auto it = retenues.find(cle);
    if (it == retenues.end() || it->second.first < date) retenues[cle] = {date, std::move(ligne)};
  }
  std::map<Cle, TLigneLue> resultat;
  for (auto& [cle, ligne] : retenues) resultat.emplace(cle, std::move(ligne.second));
  return resultat;
}

std::unique_ptr<TModuleInfosVariables>& Instance() {
  static auto* const instance = new std::unique_ptr<TModuleInfosVariables>();
  return *instance;
}

}  // namespace

void EcrireCacheTable(const std::string& Fichier, TKELQuery& Requete) {
  std::ostringstream texte;
  for (int i = 0; i < Requete.FieldCount(); ++i) texte << (i ? "\t" : "") << UpperCase(Requete.Fields()[i]->FieldName());
  texte << "\n";
  for (; !Requete.Eof(); Requete.Next()) {
    for (int i = 0; i < Requete.FieldCount(); ++i) {
      const TValeurLue v = ValeurChamp(*Requete.Fields()[i]);
      texte << (i ? "\t" : "") << (v.Nul ? std::string("\\N") : Echapper(v.Texte));
    }
    texte << "\n";
  }
  std::ofstream sortie(Fichier, std::ios::binary | std::ios::trunc);
  sortie << texte.str();
  sortie.close();
  if (!sortie) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", Fichier));
}

std::vector<TLigneLue> LireCacheTable(const std::string& Fichier) {
  std::ifstream entree(Fichier, std::ios::binary);
  if (!entree) throw EGestion(Format("Impossible de lire le fichier \"%s\" !", Fichier));
  std::string ligne;
  std::vector<std::string> colonnes;
  std::vector<TLigneLue> lignes;
  int32_t numero = 0;
  while (std::getline(entree, ligne)) {
    ++numero;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (numero == 1) {
      colonnes = Decouper(ligne);
      continue;
    }
    if (ligne.empty()) continue;
    const std::vector<std::string> valeurs = Decouper(ligne);
    if (valeurs.size() != colonnes.size())
      throw EGestion(Format("Ligne %d du fichier \"%s\" incorrecte : %d valeurs pour %d colonnes !", numero, Fichier,
                            static_cast<int32_t>(valeurs.size()), static_cast<int32_t>(colonnes.size())));
    TLigneLue l;
    for (size_t i = 0; i < colonnes.size(); ++i) l[colonnes[i]] = Desechapper(valeurs[i]);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// ---- Period cache -------------------------------------------------------------------------------------------

struct TModuleInfosVariables::TPeriodeEnCache {
  std::map<int32_t, TLigneLue> Generales;
  std::map<std::pair<std::string, int32_t>, TLigneLue> Caisses;
  // Agreement, fund (empty for the agreement's own level), variable.
  using CleConv = std::tuple<std::string, std::string, int32_t>;
  std::map<CleConv, TLigneLue> ConvCommun, ConvPerso;
};

TModuleInfosVariables::TModuleInfosVariables() { ChargerRubriques(); }
TModuleInfosVariables::~TModuleInfosVariables() = default;

void TModuleInfosVariables::Init() { FPeriodes.clear(); }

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
    TLigneLue& rubrique = FRubriques[code];
    for (const auto& [colonne, valeur] : perso)
      if (colonne != "RUB_FORMULE") rubrique[colonne] = valeur;
    std::vector<TLigneLue> lignes;
    for (auto l = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT RUB_CODE, LR_ORDRE, LR_OPE, LR_F1, LR_R1, LR_E1, LR_F2, "
                                                           "LR_R2, LR_E2, LR_F3, LR_R3, LR_E3, LR_NOTE FROM LIGNE_RUBRIQUE "
                                                           "WHERE (RUB_CODE = %d) ORDER BY RUB_CODE, LR_ORDRE",
                                                           code));
         !l->Eof(); l->Next())
      lignes.push_back(LigneCourante(*l));
    if (!lignes.empty() || !Trim(Texte(perso, "RUB_FORMULE")).empty()) {
      rubrique["RUB_FORMULE"] = Valeur(perso, "RUB_FORMULE");
      FLignes[code] = std::move(lignes);
    }
    std::erase_if(FFamillesRubriques, [code](const auto& f) { return std::get<0>(f) == code; });
  }
  for (auto q = KELBdd::CreerRequete("DB_C_PAIE", "SELECT RUB_CODE, FAM_CODE, FR_VALEUR FROM FAMILLE_RUBRIQUE"); !q->Eof();
       q->Next())
    FFamillesRubriques.emplace_back(q->FieldByName("RUB_CODE").AsInteger(), q->FieldByName("FAM_CODE").AsString(),
                                    q->FieldByName("FR_VALEUR").AsString());
  for (auto q = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT FAM_CODE, FAM_VALEUR FROM FAMILLE"); !q->Eof(); q->Next())
    FFamilles.emplace(q->FieldByName("FAM_CODE").AsString(), q->FieldByName("FAM_VALEUR").AsString());
}

void TModuleInfosVariables::MoisDeLaPeriode(int32_t Millesime, int32_t Periode, int32_t& Annee, int32_t& Mois) {
  TPeriodesDePaie::PeriodeMillesimeToMoisAnnee(Periode, Millesime, Mois, Annee);
}

TModuleInfosVariables::TPeriodeEnCache& TModuleInfosVariables::Periode(int32_t Annee, int32_t Mois) {
  std::unique_ptr<TPeriodeEnCache>& p = FPeriodes[{Annee, Mois}];
  if (p) return *p;
  auto nouvelle = std::make_unique<TPeriodeEnCache>();
  nouvelle->Generales = EnVigueur<int32_t>("DB_C_PAIE", "VARIABLE", "VAR_ANNEE", "VAR_MOIS", Annee, Mois,
                                           [](const TLigneLue& L) { return Entier(L, "VAR_CODE"); });
  nouvelle->Caisses = EnVigueur<std::pair<std::string, int32_t>>(
      "DB_C_PAIE", "VAR_CAISSE", "VARC_ANNEE", "VARC_MOIS", Annee, Mois,
      [](const TLigneLue& L) { return std::make_pair(Texte(L, "TB_CODE"), Entier(L, "VARC_CODE")); });
  const auto cleConv = [](const TLigneLue& L) {
    return std::make_tuple(Texte(L, "PC_CODE"), Texte(L, "TB_CODE"), Entier(L, "VC_CODE"));
  };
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
  if (it == FRubriques.end()) return infos;
  const TLigneLue& r = it->second;
  const std::string charge = Trim(Texte(r, "RUB_TYPE_CHARGE"));
  infos.RegleDixieme = charge == "3" || charge == "1";
  infos.RegleMaintien = charge == "3" || charge == "2";
  if (infos.RegleDixieme || infos.RegleMaintien) {
    infos.Montants[7] = Currency::DepuisEntier(100);
    infos.ZeroNull[7] = false;
  }
  const std::string saisie = Trim(Texte(r, "RUB_SAI_TYPE"));
  if (!saisie.empty()) infos.VarNat = saisie[0];
  infos.VarLib = Trim(Texte(r, "RUB_LIB"));
  return infos;
}

void TModuleInfosVariables::AppliquerGenerale(TInfosVariable& Infos, int32_t CodeVar, TPeriodeEnCache& P) const {
  Infos = InfosRubrique(CodeVar);
  const auto it = P.Generales.find(CodeVar);
  if (it != P.Generales.end()) {
    const TLigneLue& v = it->second;
    if (!Trim(Texte(v, "VAR_EXCEDENT_RETPREV")).empty()) Infos.VarExcedentRetPrev = Entier(v, "VAR_EXCEDENT_RETPREV");
    if (!Trim(Texte(v, "VAR_LIB")).empty()) Infos.VarLib = Trim(Texte(v, "VAR_LIB"));
    if (!Trim(Texte(v, "VAR_NAT")).empty()) Infos.VarNat = Trim(Texte(v, "VAR_NAT"))[0];
    Infos.CRDS = Booleen(v, "VAR_CRDS");
    Infos.TCPP = Booleen(v, "VAR_TCPP");
    Infos.ForfaitSocial = Booleen(v, "VAR_FORF_SOC");
    Infos.ForfaitSocial16 = Booleen(v, "VAR_FORF_SOC16");
    AppliquerElements(Infos, v, "VAR_");
  }
  Infos.VarCode = CodeVar;
}

void TModuleInfosVariables::AppliquerCaisse(TInfosVariable& Infos, int32_t CodeVar, const std::string& TbCode,
                                            TPeriodeEnCache& P) const {
  if (!TbCode.empty() &&
      KELBdd::CompterNbEnregRequete("DB_C_PAIE", "SELECT TB_CODE FROM TYPE_BORDEREAU WHERE TB_CODE = " +
                                                     TexteJet().Texte(TbCode)) == 0)
    throw EGestion(Format("La caisse \"%s\" n'existe pas !", TbCode));
  AppliquerGenerale(Infos, CodeVar, P);
  if (TbCode.empty()) return;
  const auto it = P.Caisses.find({TbCode, CodeVar});
  if (it != P.Caisses.end()) {
    const TLigneLue& v = it->second;
    Infos.CRDS = Booleen(v, "VARC_CRDS");
    Infos.TCPP = Booleen(v, "VARC_TCPP");
    Infos.ForfaitSocial = Booleen(v, "VARC_FORF_SOC");
    if (!Trim(Texte(v, "VARC_EXCEDENT_RETPREV")).empty()) Infos.VarExcedentRetPrev = Entier(v, "VARC_EXCEDENT_RETPREV");
    AppliquerElements(Infos, v, "VARC_");
  }
  auto ligne = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT PODC_LIB FROM LIGNE_CAISSE WHERE TB_CODE = %s AND RUB_CODE "
                                                        "= %d",
                                                        TexteJet().Texte(TbCode), CodeVar));
  if (!ligne->Eof() && !Trim(ligne->FieldByName("PODC_LIB").AsString()).empty())
    Infos.VarLib = Trim(ligne->FieldByName("PODC_LIB").AsString());
}

TInfosVariable TModuleInfosVariables::InfosVariableGenerale(int32_t CodeVar, int32_t Millesime, int32_t Periode_) {
  int32_t annee = 0, mois = 0;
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
  if (KELBdd::CompterNbEnregRequete("DB_C_PAIE", cle) > 0) {
    agreement = niveauCaisse = &p.ConvPerso;
  } else if (KELBdd::CompterNbEnregRequete("DB_C_PAIEVR", cle) > 0) {
    agreement = &p.ConvCommun;
    niveauCaisse = TbCode.rfind('#', 0) == 0 ? &p.ConvCommun : &p.ConvPerso;
  } else {
    throw EGestion(Format("Le paramètre conventionnel \"%s\" n'existe pas !", ParamConv));
  }
  TInfosVariable infos;
  AppliquerCaisse(infos, CodeVar, TbCode, p);
  const auto appliquer = [&](const std::map<TPeriodeEnCache::CleConv, TLigneLue>& Table, const std::string& Caisse) {
    const auto it = Table.find({ParamConv, Caisse, CodeVar});
    if (it == Table.end()) return;
    infos.CRDS = Booleen(it->second, "VC_CRDS");
    AppliquerElements(infos, it->second, "VC_");
  };
  appliquer(*agreement, "");
  if (!TbCode.empty()) appliquer(*niveauCaisse, TbCode);
  return infos;
}

// ---- Rubrics ----------------------------------------------------------------------------------------------

bool TModuleInfosVariables::TrouverRubrique(int32_t RubCode) const { return FRubriques.count(RubCode) > 0; }

std::string TModuleInfosVariables::FormuleRubrique(int32_t RubCode) const {
  const auto it = FRubriques.find(RubCode);
  return it == FRubriques.end() ? std::string() : TexteNettoye(it->second, "RUB_FORMULE");
}

std::string TModuleInfosVariables::FamillesRubrique(int32_t RubCode) const {
  std::string texte;
  for (const auto& [code, famille, valeur] : FFamillesRubriques)
    if (code == RubCode) texte += (texte.empty() ? "\"" : ",\"") + Trim(famille) + "=" + Trim(valeur) + "\"";
  return texte;
}

bool TModuleInfosVariables::RubriqueEstDansFamilles(int32_t RubCode, const std::string& Familles) const {
  std::string conditions = Familles;
  std::erase(conditions, ' ');
  if (conditions.empty()) return true;
  std::string familles = FamillesRubrique(RubCode) + ",";
  size_t debut = 0;
  while (debut <= conditions.size()) {
    const size_t virgule = std::min(conditions.find(',', debut), conditions.size());
    const std::string condition = conditions.substr(debut, virgule - debut);
    debut = virgule + 1;
    if (condition.empty()) continue;
    const std::string cherche = !condition.empty() && condition.back() == '*'
                                    ? "\"" + condition.substr(0, condition.size() - 1)
                                    : "\"" + condition + "\",";
    const size_t trouve = familles.find(cherche);
    if (trouve == std::string::npos) return false;
    familles.erase(trouve, cherche.size());
  }
  return true;
}

std::string TModuleInfosVariables::ListeRubriquesFamilles(const std::string& Familles) const {
  std::string liste;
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
  for (size_t i = 0; i < it->second.size(); ++i) ordre.emplace_back(Entier(it->second[i], "LR_ORDRE"), i);
  std::sort(ordre.begin(), ordre.end());
  std::vector<TLigneLue> lignes;
  for (const auto& [numero, i] : ordre) lignes.push_back(it->second[i]);
  return lignes;
}

bool TModuleInfosVariables::EstRubriquePerso(int32_t RubCode) const { return FRubriquesPerso.count(RubCode) > 0; }
std::string TModuleInfosVariables::TrouverBDDRubrique(int32_t RubCode) const {
  return EstRubriquePerso(RubCode) ? "DB_C_PAIE" : "DB_C_PAIEVR";
}
bool TModuleInfosVariables::EstPlanPaiePerso(const std::string& PpCode) const { return FPlansPerso.count(PpCode) > 0; }
std::string TModuleInfosVariables::TrouverBDDPlanPaie(const std::string& PpCode) const {
  return EstPlanPaiePerso(PpCode) ? "DB_C_PAIE" : "DB_C_PAIEVR";
}

// ---- Shared module ----------------------------------------------------------------------------------------

TModuleInfosVariables& ModuleInfosVariables() {
  std::unique_ptr<TModuleInfosVariables>& instance = Instance();
  if (!instance) instance = std::make_unique<TModuleInfosVariables>();
  return *instance;
}

bool ModuleInfosVariablesExiste() { return Instance() != nullptr; }

void LibererModuleInfosVariables() { Instance().reset(); }

}  // namespace kel
