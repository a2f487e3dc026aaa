// The booklet controls as their windows and print show them (see U_ExplicationControle.h).
#include "booklet/engine/U_ExplicationControle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// Turns a control's comparison expression into amounts a window or a print can show. Grouping
// values come either from the temporary result table or straight from an engine's computed
// groupings, in one map of five periods per code. An expression is stripped of brackets and scope
// markers, split at its comparison sign, and both sides go through an evaluator that asks the map
// for the grouping tokens. The explanation of one control and the printed rows share this path but
// split differently, while the list window needs just the message and the anomaly flag.
constexpr const char* AucunControle = "Aucun contrôle ne correspond à ce code !";

// Counts without overlap, because the search resumes after the whole match. Motif must not be
// empty: the position would then stop advancing and the loop would not end.
size_t Occurrences(const std::string& Texte, const std::string& Motif) {
  size_t n = 0;
  for (size_t p = Texte.find(Motif); p != std::string::npos; p = Texte.find(Motif, p + Motif.size())) ++n;
  return n;
}

// Halves round away from zero: 12.34567 becomes 123456.7, then 123457, then 12.3457.
double QuatreDecimales(double Valeur) { return std::round(Valeur * 10000.0) / 10000.0; }

// "\r\n" goes first so that a Windows line break gives one space and not two.
std::string MessageSurUneLigne(const std::string& Texte) {
  std::string r = StringReplace(Texte, "\r\n", " ", rfReplaceAll);
  r = StringReplace(r, "\n", " ", rfReplaceAll);
  return StringReplace(r, "\r", " ", rfReplaceAll);
}

// The firm's control first, then the delivered one.
TKELTable* TableControle(const std::string& Code) { return DataModuleBDDPlaq().TrouverTableControle(Code); }

}  // namespace

TValeursRegroup LireValeursRegroup(const std::string& Table) {
  TValeursRegroup valeurs;
  if (!KELBdd::ExisteTable("DB_TEMP", Table)) return valeurs;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_TEMP", Format("SELECT REG_CODE, N, [N-1], [N-2], [N-3], [N-4] FROM %s", Table));
  static const char* const Colonnes[] = {"N", "N-1", "N-2", "N-3", "N-4"};
  for (; !q->Eof(); q->Next()) {
    std::array<double, 5>& v = valeurs[q->FieldByName("REG_CODE").AsString()];
    for (size_t k = 0; k < 5; ++k) v[k] = q->FieldByName(Colonnes[k]).AsFloat();
  }
  return valeurs;
}

// The engine stores a grouping's signed value in the debit column, so reading cdcDebit alone gives
// the whole amount.
TValeursRegroup ValeursRegroup(const TTableMemBalArc& RegroupCalc) {
  TValeursRegroup valeurs;
  for (int32_t i = 0; i < RegroupCalc.Count(); ++i) {
    std::array<double, 5>& v = valeurs[RegroupCalc.Strings(i)];
    for (int32_t k = 0; k < 5; ++k) v[static_cast<size_t>(k)] = RegroupCalc.Lire(i, k, cdcDebit).EnDouble();
  }
  return valeurs;
}

// «R[ABC]» is rewritten «R0[ABC]», so the period digit is at index 1 in both spellings; «R2[ABC]»
// then reads index 2 of ABC's row, the N-2 value.
double ValeurJetonControle(const std::string& Jeton, const TValeursRegroup& Valeurs) {
  std::string j = Jeton.rfind("R[", 0) == 0 ? "R0[" + Jeton.substr(2) : Jeton;
  if (j.size() < 2 || !std::isdigit(static_cast<unsigned char>(j[1])))
    throw EConvertError(Format("\"%s\" n'est pas une valeur entière correcte", j.substr(1, 1)));
  const int periode = j[1] - '0';
  std::string code = StringReplace(j, std::string("R") + j[1] + "[", "", 0);
  code = StringReplace(code, "]", "", 0);
  const auto it = Valeurs.find(code);
  if (it == Valeurs.end() || periode > 4) return 0;
  return it->second[static_cast<size_t>(periode)];
}

// Each marker is listed with and without the blank before its star. An "@" that survives this pass
// belongs to something else, such as «@VALIDE[...]», and makes both split functions give up.
std::string NettoyerExpressionControle(const std::string& Expression) {
  static const std::vector<std::string> Marques = {"(",     ")",     "@IS *", "@IS*",    "@RN *",   "@RN*",
                                                   "@IR *", "@IR*",  "@RS *", "@RS*",    "@SS *",   "@SS*",
                                                   "@FILLE *", "@FILLE*", "@MERE *", "@MERE*"};
  std::string r = Expression;
  for (const std::string& m : Marques) r = StringReplace(r, m, "", rfReplaceAll);
  return r;
}

TCotesControle DecouperExplication(const std::string& Nettoyee) {
  TCotesControle c;
  if (Nettoyee.find('@') != std::string::npos) return c;
  // "<>" is tried first because it contains both "<" and ">". Requiring a single occurrence leaves
  // a chained comparison unsplit: in «A<>B<>C» the three signs present each occur twice, so
  // Decoupee stays false.
  for (const char* signe : {"<>", "<", ">", "="}) {
    if (Occurrences(Nettoyee, signe) != 1) continue;
    const size_t p = Nettoyee.find(signe);
    c.Decoupee = true;
    c.Signe = signe;
    c.Gauche = Nettoyee.substr(0, p);
    c.Droite = Nettoyee.substr(p + c.Signe.size());
    break;
  }
  return c;
}

TCotesControle DecouperEdition(const std::string& Nettoyee) {
  TCotesControle c;
  if (Nettoyee.find('@') != std::string::npos) return c;
  const std::string t = StringReplace(Nettoyee, " ", "", rfReplaceAll);
  // Unlike DecouperExplication, this takes the first occurrence of the sign, however many there
  // are.
  for (const char* signe : {"<>", "<", ">", "="}) {
    const size_t p = t.find(signe);
    if (p == std::string::npos) continue;
    c.Decoupee = true;
    c.Signe = signe;
    // Cutting «(R0[A]=R0[B])» leaves «(R0[A]» and «R0[B])»; each loses its lone bracket. A side
    // that both opens and closes with one keeps the pair.
    const auto cote = [](std::string s) {
      s = Trim(s);
      const bool ouvre = !s.empty() && s.front() == '(', ferme = !s.empty() && s.back() == ')';
      if (ouvre && !ferme) s.erase(0, 1);
      else if (ferme && !ouvre) s.pop_back();
      return s;
    };
    c.Gauche = cote(t.substr(0, p));
    c.Droite = cote(t.substr(p + c.Signe.size()));
    break;
  }
  return c;
}

// Signe is filled in even when nothing was split; it is then empty and the three amounts stay at
// 0.
TMontantsControle EvaluerCotes(const TCotesControle& Cotes, const TValeursRegroup& Valeurs) {
  TMontantsControle m;
  m.Signe = Cotes.Signe;
  if (!Cotes.Decoupee) return m;
  TEvaluateur e;
  // The callback holds Valeurs by reference, which is sound because the evaluator does not outlive
  // this call.
  e.SurErreurConversion = [&Valeurs](const std::string& Jeton) { return ValeurJetonControle(Jeton, Valeurs); };
  const auto valeur = [&e](const std::string& Cote) {
    e.SetFormule(Cote);
    return QuatreDecimales(e.Calculer());
  };
  m.Gauche = valeur(Cotes.Gauche);
  m.Droite = valeur(Cotes.Droite);
  // Rounded again because subtracting two rounded doubles can leave binary noise: 0.3 - 0.1 gives
  // 0.19999999999999998, shown as 0.2.
  m.Ecart = QuatreDecimales(m.Gauche - m.Droite);
  return m;
}

// Works on a copy of the list, so the added "ECRNONVAL;1" entry does not reach the caller's.
std::vector<TLigneListeControle> LignesListeControles(const TStringList& Liste, bool EcrNonVal) {
  TStringList entrees = Liste;
  if (EcrNonVal) entrees.push_back("ECRNONVAL;1");
  std::vector<TLigneListeControle> lignes;
  for (size_t i = 0; i < entrees.size(); ++i) {
    std::string reste = entrees[i];
    TLigneListeControle l;
    l.Code = KELChaine::ExtraireEltSyntaxical(reste, ';');
    // Extracting the code has shortened reste to what follows the separator: "ABC;1" leaves "1".
    const bool anomalie = Trim(reste) == "1";
    // The added entry is the last one, so its index identifies it.
    l.Explicable = !(EcrNonVal && i + 1 == entrees.size());
    TKELTable* table = TableControle(l.Code);
    const std::string message =
        table == nullptr ? std::string(AucunControle)
                         : MessageSurUneLigne(KELMemo::Formater(table->FieldByName("CON_MSG").AsString()));
    // Here a control counts as blocking when it is in anomaly as well. An unknown code can
    // therefore show "*** ANOMALIE *** " but not "*** BLOQUANT *** ".
    l.Bloquant = anomalie && table != nullptr && table->FieldByName("CON_BLOQ").AsBoolean();
    l.Texte = (l.Bloquant ? "*** BLOQUANT *** " : anomalie ? "*** ANOMALIE *** " : "*** OK *** ") + message;
    lignes.push_back(std::move(l));
  }
  return lignes;
}

TExplicationControle ExpliquerControle(const std::string& Code, const TValeursRegroup& Valeurs,
                                       const std::map<std::string, std::string>& InfosVre,
                                       const std::map<std::string, TStringList>& VreDesControles) {
  TKELTable* table = TableControle(Code);
  if (table == nullptr) throw EGestion(AucunControle);
  TExplicationControle x;
  x.Code = table->FieldByName("CON_CODE").AsString();
  x.Message = KELMemo::Formater(table->FieldByName("CON_MSG").AsString());
  x.Expression = KELMemo::Formater(table->FieldByName("CON_EXPR").AsString());
  // The flag as the control table holds it, whether or not the control is in anomaly.
  x.Bloquant = table->FieldByName("CON_BLOQ").AsBoolean();
  // A statement with no entry in InfosVre is left out silently.
  if (const auto etats = VreDesControles.find(Code); etats != VreDesControles.end())
    for (const std::string& etat : etats->second)
      if (const auto info = InfosVre.find(etat); info != InfosVre.end()) x.Etats.push_back(info->second);
  TStringList codes;
  // Reads the raw expression, scope markers included; a "R[" without its "]" raises EGestion here.
  ListerRegroupementsFormule(x.Expression, codes);
  std::set<std::string> vus;
  // The lookup comes before the insertion in vus. A grouping used twice is listed once, at its
  // first place, and one without values is not listed although it counts as 0 in the amounts.
  for (const std::string& code : codes)
    if (const auto v = Valeurs.find(code); v != Valeurs.end() && vus.insert(code).second)
      x.Regroupements.emplace_back(code, v->second);
  x.Montants = EvaluerCotes(DecouperExplication(NettoyerExpressionControle(x.Expression)), Valeurs);
  return x;
}

std::vector<TLigneEditionControle> LignesEditionControles(const TStringList& Liste, const std::string& Filtre,
                                                          const std::map<std::string, std::string>& InfosVre,
                                                          const std::map<std::string, TStringList>& VreDesControles,
                                                          const TValeursRegroup& Valeurs) {
  std::vector<TLigneEditionControle> lignes;
  for (const std::string& entree : Liste) {
    std::string reste = entree;
    const std::string code = KELChaine::ExtraireEltSyntaxical(reste, ';');
    const auto etats = VreDesControles.find(code);
    std::string texteEtats;
    // The filter is tested before the table lookup, so an unknown code that the filter rejects
    // raises no error. With a filter, the statements' text stays empty, since the rows kept all
    // concern that statement.
    if (!Filtre.empty()) {
      if (etats == VreDesControles.end() ||
          std::find(etats->second.begin(), etats->second.end(), Filtre) == etats->second.end())
        continue;
    } else if (etats != VreDesControles.end() && !etats->second.empty()) {
      texteEtats = "Liste des états pris en compte dans le contrôle :";
      for (const std::string& etat : etats->second)
        if (const auto info = InfosVre.find(etat); info != InfosVre.end()) texteEtats += "\r\n" + info->second;
    }
    TKELTable* table = TableControle(code);
    if (table == nullptr) throw EGestion(AucunControle);
    TLigneEditionControle l;
    l.Code = code;
    l.Anomalie = Trim(reste) == "1";
    l.Bloquant = table->FieldByName("CON_BLOQ").AsBoolean();
    // The line break is added even when texteEtats is empty.
    l.Libelle = KELMemo::Formater(table->FieldByName("CON_MSG").AsString()) + "\r\n" + texteEtats;
    const std::string expression = KELMemo::Formater(table->FieldByName("CON_EXPR").AsString());
    // Same cleaning and valuation as ExpliquerControle, but with the print's split, so a repeated
    // sign can give amounts here and zeros in the explanation.
    l.Montants = EvaluerCotes(DecouperEdition(NettoyerExpressionControle(expression)), Valeurs);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace kel
