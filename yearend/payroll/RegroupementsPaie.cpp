// Payroll groupings (see RegroupementsPaie.h).
#include "yearend/payroll/RegroupementsPaie.h"

#include <cctype>
#include <cmath>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELValSQL.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/BulletinsPaie.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/EntretienDossierPaie.h"
#include "yearend/payroll/InfosVariables.h"
#include "yearend/payroll/OutilsPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"

namespace kel {

namespace {

// Evaluates payroll grouping formulas over the pay slip rows in LignesBulletin and the dates in
// PeriodeCalc, both of which the caller sets first. CalculerRegroupement looks a formula up by
// code and caches its value; CalculerFormule strips the period prefix, replaces field, variable
// and date tokens by plain numbers, and passes the text to Evaluer. Period by period work goes
// through ValeurPeriode, which evaluates on a filtered copy of the rows with a second calculator.
// References of the form R[code] also run in a calculator of their own, since each run overwrites
// the current period, activity and code map. ExecuterCalcul computes the whole list and can write
// the cache to a temporary table.
const KELValSQL& LitteralSQL() { return KELValSQLJet::Instance(); }

// Currency holds four decimals as an integer, so the value is scaled by 10000 and rounded:
// 12.34567 becomes 123457, that is 12.3457. Under the default rounding mode an exact half goes to
// the even neighbour.
Currency VersMonnaie(double Valeur) { return Currency::DepuisBrut(static_cast<int64_t>(std::nearbyint(Valeur * 10000.0))); }

// The search resumes after the inserted text, so a replacement that contains the token is not
// expanded again. Jeton must not be empty, since an empty token is found at every position and the
// loop would not end.
void RemplacerTout(std::string& Texte, const std::string& Jeton, const std::string& Par) {
  for (size_t p = Texte.find(Jeton); p != std::string::npos; p = Texte.find(Jeton, p + Par.size()))
    Texte.replace(p, Jeton.size(), Par);
}

// The record row of a field token's table for the activity in the year's base.
TLigneLue LigneEnregistrement(const std::string& Alias, const std::string& Table, int32_t Activite) {
  // The activity is read first whatever the table, because its row carries the SAL_CODE or
  // ETA_CODE that leads to the employee or establishment.
  auto act = KELBdd::CreerRequete(Alias, Format("SELECT * FROM ACTIVITE WHERE ACT_CODE = %d", Activite));
  if (act->Eof()) throw EGestion("Le code activité n'existe pas");
  if (Table == "ACTIVITE") {
    TLigneLue l;
    for (int i = 0; i < act->FieldCount(); ++i) {
      const TField* f = act->Fields()[i];
      // Names are stored in upper case to match the lookup made by ChampsRemplaces. Booleans
      // become "1" or "0" so that a numeric field token can use them.
      l[UpperCase(f->FieldName())] = TValeurLue{f->IsNull(), f->DataType() == ftBoolean ? (f->AsBoolean() ? "1" : "0")
                                                                                        : f->AsString()};
    }
    return l;
  }
  const bool salarie = Table == "SALARIE";
  const std::string cle = act->FieldByName(salarie ? "SAL_CODE" : "ETA_CODE").AsString();
  auto q = KELBdd::CreerRequete(Alias, Format("SELECT * FROM %s WHERE %s = %s", Table, salarie ? "SAL_CODE" : "ETA_CODE",
                                              LitteralSQL().Texte(cle)));
  if (q->Eof()) throw EGestion(salarie ? "Le code salarié n'existe pas " : "Le code établissement n'existe pas");
  TLigneLue l;
  for (int i = 0; i < q->FieldCount(); ++i) {
    const TField* f = q->Fields()[i];
    l[UpperCase(f->FieldName())] =
        TValeurLue{f->IsNull(), f->DataType() == ftBoolean ? (f->AsBoolean() ? "1" : "0") : f->AsString()};
  }
  return l;
}

}  // namespace

TCalculRegroupementPaie::TCalculRegroupementPaie() = default;
TCalculRegroupementPaie::~TCalculRegroupementPaie() = default;

// Translates an activity code into the one to read in the bases, using the optional map. With the
// map {12: 7, 15: 0}, 12 gives 7, while 15 (mapped to 0) and 20 (not in the map) stay as they are.
int32_t TCalculRegroupementPaie::CodeLu(int32_t Activite) const {
  if (FListeActAncCode == nullptr) return Activite;
  const auto it = FListeActAncCode->find(Activite);
  return it == FListeActAncCode->end() || it->second == 0 ? Activite : it->second;
}

// Turns the two dates of PeriodeCalc into payroll years and periods, which differ from calendar
// ones when payroll is shifted: 1 December 2023 then gives year 2024, period 1. The token
// replacement and the period loops count in these units.
TCalculRegroupementPaie::TBornes TCalculRegroupementPaie::Bornes() const {
  return {MillesimePaieDate(PeriodeCalc.Deb), PeriodePaieDate(PeriodeCalc.Deb), MillesimePaieDate(PeriodeCalc.Fin),
          PeriodePaieDate(PeriodeCalc.Fin)};
}

// Replaces field tokens by values read for one activity in the base of the year Annee. Jetons is
// set to true when a token is found and is never set back, so the caller can carry it through
// several calls. A bad table, an unavailable base or an unknown field all raise the same
// "introuvable" message.
std::string TCalculRegroupementPaie::ChampsRemplaces(const std::string& Fml, int32_t Activite, int32_t Annee,
                                                     bool GererNP1, bool& Jetons) const {
  std::string texte = Fml;
  // The record field of a token: its text, or why it cannot be read.
  const auto valeur = [&](const std::string& Table, const std::string& Champ) {
    const std::string table = UpperCase(Trim(Table)), champ = UpperCase(Trim(Champ));
    const std::string introuvable = Format("Champ \"%s\" introuvable dans la table \"%s\".", Trim(Champ), Trim(Table));
    if (table != "ACTIVITE" && table != "SALARIE" && table != "ETABLISSEMENT") throw EGestion(introuvable);
    TKELDataBase* base = nullptr;
    try {
      // BaseMillesimePaie's own message asks the user to reopen another year; it is replaced by
      // the one naming the field. GererNP1 decides whether the year after the open one is
      // accepted.
      base = &BaseMillesimePaie(Annee, GererNP1);
    } catch (const EGestion&) {
      throw EGestion(introuvable);
    }
    if (!base->Connected()) throw EGestion(introuvable);
    const TLigneLue ligne = LigneEnregistrement(base->DatabaseName(), table, CodeLu(Activite));
    const auto it = ligne.find(champ);
    if (it == ligne.end()) throw EGestion(introuvable);
    return it->second;
  };
  // Text fields: @CHAMPTEXTE[T:F] op "value".
  for (size_t p = texte.find("@CHAMPTEXTE["); p != std::string::npos; p = texte.find("@CHAMPTEXTE[", p)) {
    Jetons = true;
    const size_t ferme = texte.find(']', p);
    // Each search passes npos on when the one before it failed, so the single test on guillemet2
    // covers a missing bracket and either missing quote.
    const size_t guillemet1 = ferme == std::string::npos ? ferme : texte.find('"', ferme);
    const size_t guillemet2 = guillemet1 == std::string::npos ? guillemet1 : texte.find('"', guillemet1 + 1);
    if (guillemet2 == std::string::npos) throw EGestion(Format("Comparaison invalide %s", texte.substr(p)));
    // 12 is the length of "@CHAMPTEXTE[", which leaves the "table:field" part between the
    // brackets.
    const std::string reference = texte.substr(p + 12, ferme - p - 12);
    const std::string operateur = Trim(texte.substr(ferme + 1, guillemet1 - ferme - 1));
    const std::string attendu = texte.substr(guillemet1 + 1, guillemet2 - guillemet1 - 1);
    const size_t deuxPoints = reference.find(':');
    const std::string table = reference.substr(0, deuxPoints);
    const std::string champ = deuxPoints == std::string::npos ? std::string() : reference.substr(deuxPoints + 1);
    if (operateur != "=" && operateur != "<>")
      throw EGestion(Format("Comparaison invalide %s %s \"%s\"", reference, operateur, attendu));
    // The comparison ignores case. The test gives "(1)" when equality agrees with the operator: a
    // value "A02" compared by <> "A01" is not equal and the operator is not "=", so both sides are
    // false and the result is 1.
    const bool egal = UpperCase(valeur(table, champ).Texte) == UpperCase(attendu);
    texte.replace(p, guillemet2 + 1 - p, (egal == (operateur == "=")) ? "(1)" : "(0)");
  }
  // Numeric fields: @CHAMP[T:F], blanks ignored.
  for (size_t p = texte.find("@CHAMP["); p != std::string::npos; p = texte.find("@CHAMP[", p)) {
    Jetons = true;
    const size_t ferme = texte.find(']', p);
    if (ferme == std::string::npos) throw EGestion(Format("Champ \"%s\" introuvable dans la table \"%s\".", "", ""));
    std::string reference = texte.substr(p + 7, ferme - p - 7);
    std::erase(reference, ' ');
    const size_t deuxPoints = reference.find(':');
    const TValeurLue v = valeur(reference.substr(0, deuxPoints),
                                deuxPoints == std::string::npos ? std::string() : reference.substr(deuxPoints + 1));
    // A null or a text that is not a whole number counts as 0, so an unfilled field does not stop
    // the formula.
    int32_t nombre = 0;
    if (v.Nul || !TryStrToInt(Trim(v.Texte), nombre)) nombre = 0;
    texte.replace(p, ferme + 1 - p, std::to_string(nombre));
  }
  return texte;
}

// Replaces V, G and S tokens by the sum of one amount over the periods of the range, both ends
// included. In V3[12], 3 selects the amount and 12 is the code of the variable. As in
// ChampsRemplaces, Jetons is only ever set to true.
std::string TCalculRegroupementPaie::VariablesRemplacees(const std::string& Fml, int32_t Activite, int32_t AnneeDeb,
                                                         int32_t PeriodeDeb, int32_t AnneeFin, int32_t PeriodeFin,
                                                         bool& Jetons) const {
  std::string texte = Fml;
  struct TGenre {
    char Lettre;
    int32_t Max;
  };
  for (const TGenre genre : {TGenre{'V', 10}, TGenre{'G', 6}, TGenre{'S', 10}}) {
    for (int32_t n = 1; n <= genre.Max; ++n) {
      const std::string debut = std::string(1, genre.Lettre) + std::to_string(n) + "[";
      for (size_t p = texte.find(debut); p != std::string::npos; p = texte.find(debut, p)) {
        // "V1[" inside "V10[" or in a longer name is not this token.
        if (p > 0 && (std::isalnum(static_cast<unsigned char>(texte[p - 1])) || texte[p - 1] == '_')) {
          // Moves on by one character, otherwise the next search would find the same place again
          // and the loop would not end.
          ++p;
          continue;
        }
        const size_t ferme = texte.find(']', p);
        // A token without its closing bracket is left in the text for the evaluator to deal with.
        if (ferme == std::string::npos) break;
        Jetons = true;
        const std::string jeton = texte.substr(p, ferme + 1 - p);
        // A code that is not a number raises an exception here, outside the error handling of
        // Evaluer.
        const int32_t code = StrToInt(Trim(texte.substr(p + debut.size(), ferme - p - debut.size())));
        Currency somme;
        for (int32_t annee = AnneeDeb; annee <= AnneeFin; ++annee) {
          // The start period limits only the first year and the end period only the last. From
          // period 11 of 2023 to period 2 of 2024, the loop reads 11 and 12, then 1 and 2.
          const int32_t p1 = annee == AnneeDeb ? PeriodeDeb : 1, p2 = annee == AnneeFin ? PeriodeFin : 12;
          for (int32_t periode = p1; periode <= p2; ++periode) {
            const int32_t act = CodeLu(Activite);
            // V and S are read for the activity, through CodeLu; G is read with 0 in place of the
            // activity, so its amount is the same for each activity. Token numbers start at 1 and
            // Montants at 0, which is why n - 1 is used.
            const TInfosVariable i =
                genre.Lettre == 'V'   ? InfosVariablePaieCourte(code, act, periode, "", annee)
                : genre.Lettre == 'G' ? InfosVariablePaie(code, 0, periode, "", nullptr, nullptr, true, annee, false)
                                      : InfosVariablePaie(code, act, periode, "", nullptr, nullptr, false, annee, true);
            somme += i.Montants[n - 1];
          }
        }
        // The sum depends only on the token's text, so identical tokens are replaced at once and
        // the periods are not read again for them.
        RemplacerTout(texte, jeton, CurrToStr(somme));
      }
    }
  }
  return texte;
}

// Dates enter the formula as whole day numbers, so it can subtract or compare them. The start
// comes from the first period and the end from the last one; the other bound of each call is
// discarded.
std::string TCalculRegroupementPaie::DatesRemplacees(const std::string& Fml, int32_t AnneeDeb, int32_t PeriodeDeb,
                                                     int32_t AnneeFin, int32_t PeriodeFin) const {
  std::string texte = Fml;
  TDateTime debut = 0, fin = 0, inutile = 0;
  const bool decale = PaieDecaleeEnCours(false);
  DatesPeriode(PeriodeDeb, AnneeDeb, decale, debut, inutile);
  DatesPeriode(PeriodeFin, AnneeFin, decale, inutile, fin);
  RemplacerTout(texte, "@DATE_DEBUT_PERIODE_CALCUL", std::to_string(static_cast<int64_t>(std::floor(debut))));
  RemplacerTout(texte, "@DATE_FIN_PERIODE_CALCUL", std::to_string(static_cast<int64_t>(std::floor(fin))));
  return texte;
}

// A blank formula is worth 0. The evaluator handles the arithmetic and calls the function below
// for operands it cannot convert to a number. With AfficherErreur a failure shows a message and
// gives 0; without it the exception goes on to the caller.
Currency TCalculRegroupementPaie::Evaluer(const std::string& Texte, bool AfficherErreur) {
  if (Trim(Texte).empty()) return Currency();
  try {
    TEvaluateur evaluateur;
    evaluateur.SetFormule(Texte);
    evaluateur.SurErreurConversion = [this](const std::string& Operande) -> double {
      const std::string o = Trim(Operande);
      // "R[ABC]" has 6 characters, so substr(2, 3) gives "ABC". The referenced formula is computed
      // on the same rows, for the current activity and for FPeriodeEnCours, so inside a period by
      // period calculation it covers that one period and not the whole range.
      if (o.rfind("R[", 0) == 0 && o.back() == ']') {
        TCalculRegroupementPaie sous;
        sous.LignesBulletin = LignesBulletin;
        sous.PeriodeCalc = FPeriodeEnCours;
        const std::string code = o.substr(2, o.size() - 3);
        std::string formule;
        // The second base is consulted only when the first has no such code; a record found with
        // an empty formula still ends the search. A code found in neither leaves the formula
        // empty, hence 0, whereas CalculerRegroupement raises an error for an unknown code.
        for (const char* alias : {"DB_C_PAIE", "DB_C_PAIEVR"}) {
          auto q = KELBdd::CreerRequete(alias, "SELECT REG_FORMULE FROM REGROUPEMENT WHERE REG_CODE = " +
                                                   LitteralSQL().Texte(code));
          if (q->Eof()) continue;
          formule = q->FieldByName("REG_FORMULE").AsString();
          if (!formule.empty() && formule.back() == '\0') formule.pop_back();
          break;
        }
        return sous.CalculerFormule(formule, FActiviteEnCours, FListeActAncCode, true, false).EnDouble();
      }
      // An operand that is not a reference is worked out from the pay slip rows, and counts as 0
      // when there are none.
      if (LignesBulletin == nullptr) return 0;
      return ValeurFormulePaie(*LignesBulletin, o, -1).EnDouble();
    };
    return VersMonnaie(evaluateur.Calculer());
  } catch (const std::exception& e) {
    if (!AfficherErreur) throw;
    const std::string formule = Texte.size() >= 256 ? Texte.substr(0, 255) + "..." : Texte;
    AfficherMessage(Format("Erreur dans la formule \"%s\".\r", formule) + MessageException(e), mtWarning, mbOKSeul);
    return Currency();
  }
}

// Evaluates an already expanded text for one activity and one period. FPeriodeEnCours must hold
// that period's dates beforehand, because the second calculator takes them as its own range.
Currency TCalculRegroupementPaie::ValeurPeriode(const std::string& Texte, int32_t Activite, int32_t Annee,
                                                int32_t Periode, bool Jetons) {
  TCalculRegroupementPaie sous;
  sous.PeriodeCalc = FPeriodeEnCours;
  TMemTable filtrees;
  if (LignesBulletin != nullptr) {
    // The rows belong to the caller, so their filter and its state are saved, then restored both
    // after the copy and when the copy fails. The period condition is added to an active filter
    // instead of replacing it, which keeps the caller's selection in force.
    const std::string avant = LignesBulletin->Filter();
    const bool filtre = LignesBulletin->Filtered();
    const std::string condition = Format("(BUL_PERIODE = %d) AND (MILLESIME = %d) AND (ACT_CODE = %d)", Periode, Annee, Activite);
    LignesBulletin->SetFilter(filtre && !avant.empty() ? "(" + avant + ") AND " + condition : condition);
    LignesBulletin->SetFiltered(true);
    try {
      filtrees.LoadFromDataSet(*LignesBulletin, mtcpoStructure);
    } catch (...) {
      LignesBulletin->SetFilter(avant);
      LignesBulletin->SetFiltered(filtre);
      throw;
    }
    LignesBulletin->SetFilter(avant);
    LignesBulletin->SetFiltered(filtre);
    sous.LignesBulletin = &filtrees;
  }
  filtrees.First();
  // Without rows the result is 0, unless a token was replaced: those values come from the bases
  // and count even in a period with no pay slip.
  if ((sous.LignesBulletin == nullptr || filtrees.Eof()) && !Jetons) return Currency();
  return sous.CalculerFormule(Texte, Activite, FListeActAncCode, true, false);
}

// With neither prefix nor token, the formula is evaluated once over all the rows. Otherwise it is
// handled activity by activity, and with a prefix also period by period: "@PERIODE" adds up the
// periods, "@DERNIEREPERIODE" keeps the latest one whose value is not zero. The current period,
// activity and map are set first because Evaluer and CodeLu read them.
Currency TCalculRegroupementPaie::CalculerFormule(const std::string& Fml, int32_t ActiviteCode,
                                                  const std::map<int32_t, int32_t>* ListeActAncCode,
                                                  bool AfficherErreur, bool GererNP1) {
  FPeriodeEnCours = PeriodeCalc;
  FActiviteEnCours = ActiviteCode;
  FListeActAncCode = ListeActAncCode;
  std::string formule = Fml;
  enum { Aucun, ParPeriode, DernierePeriode } prefixe = Aucun;
  if (formule.rfind("@DERNIEREPERIODE", 0) == 0) {
    prefixe = DernierePeriode;
    formule.erase(0, 16);
  } else if (formule.rfind("@PERIODE", 0) == 0) {
    prefixe = ParPeriode;
    formule.erase(0, 8);
  }
  bool avecJetons = formule.find("@CHAMP[") != std::string::npos || formule.find("@CHAMPTEXTE[") != std::string::npos ||
                    formule.find("@DATE_DEBUT_PERIODE_CALCUL") != std::string::npos ||
                    formule.find("@DATE_FIN_PERIODE_CALCUL") != std::string::npos;
  for (const char lettre : {'V', 'G', 'S'})
    for (int n = 1; n <= 10 && !avecJetons; ++n) avecJetons = formule.find(lettre + std::to_string(n) + "[") != std::string::npos;
  Currency resultat;
  if (prefixe == Aucun && !avecJetons) {
    resultat = Evaluer(formule, AfficherErreur);
  } else {
    std::vector<int32_t> activites;
    // -1 asks for the activities present in the rows, each taken once in order of appearance. With
    // -1 and no rows the list stays empty and the result is 0.
    if (ActiviteCode != -1) {
      activites.push_back(ActiviteCode);
    } else if (LignesBulletin != nullptr) {
      std::set<int32_t> vues;
      for (LignesBulletin->First(); !LignesBulletin->Eof(); LignesBulletin->Next()) {
        const int32_t a = LignesBulletin->FieldByName("ACT_CODE").AsInteger();
        if (vues.insert(a).second) activites.push_back(a);
      }
    }
    const TBornes b = Bornes();
    for (const int32_t a : activites) {
      FActiviteEnCours = a;
      bool jetons = false;
      if (prefixe == Aucun) {
        // Fields have one value per year's base, so without a prefix they are read in the last
        // year of the range, while variables are summed over the whole range.
        std::string texte = ChampsRemplaces(formule, a, b.AnneeFin, GererNP1, jetons);
        texte = VariablesRemplacees(texte, a, b.AnneeDeb, b.PeriodeDeb, b.AnneeFin, b.PeriodeFin, jetons);
        texte = DatesRemplacees(texte, b.AnneeDeb, b.PeriodeDeb, b.AnneeFin, b.PeriodeFin);
        resultat = Evaluer(texte, AfficherErreur);
        continue;
      }
      const bool descendant = prefixe == DernierePeriode;
      Currency total;
      // One loop serves both directions: upwards from the first year for "@PERIODE", downwards
      // from the last for "@DERNIEREPERIODE". The period loop below follows the same direction.
      for (int32_t annee = descendant ? b.AnneeFin : b.AnneeDeb; descendant ? annee >= b.AnneeDeb : annee <= b.AnneeFin;
           annee += descendant ? -1 : 1) {
        // Field values change with the year and not with the period, so they are replaced once per
        // year, outside the period loop.
        const std::string champs = ChampsRemplaces(formule, a, annee, GererNP1, jetons);
        const int32_t p1 = annee == b.AnneeDeb ? b.PeriodeDeb : 1, p2 = annee == b.AnneeFin ? b.PeriodeFin : 12;
        bool trouve = false;
        for (int32_t periode = descendant ? p2 : p1; descendant ? periode >= p1 : periode <= p2;
             periode += descendant ? -1 : 1) {
          TPeriode dates;
          DatesPeriode(periode, annee, PaieDecaleeEnCours(false), dates.Deb, dates.Fin);
          FPeriodeEnCours = dates;
          // Starts again from the field tokens' flag for each period, then VariablesRemplacees may
          // raise it. ValeurPeriode uses it to decide whether a period without rows still counts.
          bool jetonsPeriode = jetons;
          std::string texte = VariablesRemplacees(champs, a, annee, periode, annee, periode, jetonsPeriode);
          texte = DatesRemplacees(texte, annee, periode, annee, periode);
          total += ValeurPeriode(texte, a, annee, periode, jetonsPeriode);
          FActiviteEnCours = a;
          // Going down, the total stays 0 until a period has a value, and that value is the
          // result. Over periods 1 to 4 with 0 in period 4 and 150 in period 3, it stops at 150
          // and never evaluates 2 and 1.
          if (descendant && total != Currency()) {
            trouve = true;
            break;
          }
        }
        // Ends the year loop as well. The next activity starts again from the last year and finds
        // its own latest period.
        if (trouve) break;
      }
      resultat += total;
    }
  }
  // The map belongs to the caller, so its pointer is dropped once the calculation is done.
  FActiviteEnCours = -1;
  FListeActAncCode = nullptr;
  return resultat;
}

// A value is computed once per code and then served from FCache, which is not cleared here.
// LignesBulletin and PeriodeCalc must therefore be set before the first call, as changing them
// later does not alter values already held. An unknown code raises EGestion; a formula that fails
// in Evaluer shows its message and is cached as 0.
Currency TCalculRegroupementPaie::CalculerRegroupement(const std::string& RegCode) {
  const auto it = FCache.find(RegCode);
  if (it != FCache.end()) return it->second;
  std::string formule;
  bool trouve = false;
  for (const char* alias : {"DB_C_PAIE", "DB_C_PAIEVR"}) {
    auto q = KELBdd::CreerRequete(alias, "SELECT REG_FORMULE FROM REGROUPEMENT WHERE REG_CODE = " + LitteralSQL().Texte(RegCode));
    if (q->Eof()) continue;
    formule = q->FieldByName("REG_FORMULE").AsString();
    if (!formule.empty() && formule.back() == '\0') formule.pop_back();
    trouve = true;
    break;
  }
  if (!trouve) throw EGestion(Format("Le code regroupement de paie \"%s\" n'existe pas !", RegCode));
  const Currency valeur = CalculerFormule(formule, -1, nullptr, true, false);
  FCache.emplace(RegCode, valeur);
  return valeur;
}

// A code listed twice is computed once, thanks to the cache. The table is filled from FCache and
// not from the list, so it also contains codes asked for earlier through CalculerRegroupement.
bool TCalculRegroupementPaie::ExecuterCalcul() {
  for (const std::string& code : ListeRegroupementPaie) CalculerRegroupement(code);
  if (CreerTablePhysique) {
    // Drops the table left by an earlier run, since creating one under an existing name would
    // fail.
    KELBdd::DetruireTableTemp("DB_TEMP", NomTable);
    TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
    if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
    KELBdd::ExecuterSQL(*temp, Format("CREATE TABLE %s (REG_CODE TEXT (32), VALEUR DOUBLE)", NomTable));
    // The primary key allows one row per code, which the cache guarantees because it is keyed by
    // code.
    KELBdd::ExecuterSQL(*temp, Format("CREATE INDEX PrimaryKey ON %s (REG_CODE) WITH PRIMARY", NomTable));
    DataModuleBDDCommun().RafraichirDBTemp();
    for (const auto& [code, valeur] : FCache)
      KELBdd::ExecuterSQL(*temp, Format("INSERT INTO %s (REG_CODE, VALEUR) VALUES (%s, %s)", NomTable,
                                        LitteralSQL().Texte(code), KELValSQL::Double(valeur.EnDouble())));
  }
  return true;
}

}  // namespace kel
