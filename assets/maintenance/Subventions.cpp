// The selections and figures of the subsidy prints (see Subventions.h).
#include "assets/maintenance/Subventions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Builds the rows of the subsidy prints. Each selection fills a TRequeteSubventions with
// conditions, and its Lire runs the query on SUB_EQUIP, turns rows into TSubvention and adds the
// asset's label and account from the fixed-asset database. The follow-up print also loads the
// yearly spread of the subsidies and computes what was taken back before and during the period up
// to the revision date. The bounds of the exercise and the revision date come from the open file's
// context, so the same selection gives other rows when they change.
constexpr const char* AliasRevision = "DB_D_REVISION";

int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

// A missing column and an empty one both give 0, which stands for no date. The time of day is
// dropped so that dates compare by whole days.
TDateTime DateChamp(const TMemTable& Q, const char* Champ) {
  const TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? 0 : std::floor(f->AsDateTime());
}
std::string TexteChamp(const TMemTable& Q, const char* Champ) {
  const TField* f = Q.FindField(Champ);
  return f == nullptr ? std::string() : f->AsString();
}

// The prints select different columns, so each is looked up by name and an absent one leaves its
// field at the default. A column left out of a SELECT therefore raises no error here; the print
// just shows nothing for it.
TSubvention LireSubvention(const TMemTable& Q) {
  TSubvention s;
  // The texts, by their columns.
  const std::pair<std::string TSubvention::*, const char*> textes[] = {
      {&TSubvention::Code, "SUB_CODE"},           {&TSubvention::Objet, "SUB_OBJET"},
      {&TSubvention::Organisme, "SUB_ORGANISME"}, {&TSubvention::CptSubvention, "CPT_SUBVENTION"},
      {&TSubvention::CptCapitaux, "CPT_CAPITAUX"}, {&TSubvention::CptProduit, "CPT_PRODUIT"},
      {&TSubvention::ImNum, "IM_NUM"},            {&TSubvention::Mode, "SUB_AMORTISSEMENT"},
      {&TSubvention::Commentaire, "SUB_COMMENTAIRE"}};
  // Each pair ties a member to its column, so a new text field needs only one more entry in the
  // table above.
  for (const auto& [champ, colonne] : textes) s.*champ = TexteChamp(Q, colonne);
  if (const TField* f = Q.FindField("SUB_MONTANT")) s.Montant = f->AsCurrency();
  if (const TField* f = Q.FindField("SUB_COEFF")) s.Coeff = f->AsCurrency();
  if (const TField* f = Q.FindField("SUB_TAUX")) s.Taux = f->AsCurrency();
  if (const TField* f = Q.FindField("SUB_DUREE")) s.Duree = f->AsFloat();
  if (const TField* f = Q.FindField("SUB_IMMO_CB")) s.CreditBail = !f->IsNull() && f->AsBoolean();
  const std::pair<TDateTime TSubvention::*, const char*> dates[] = {
      {&TSubvention::Octroi, "SUB_DATE_OCTROI"},
      {&TSubvention::Versement, "SUB_DATE_VERSEMENT"},
      {&TSubvention::DebutReprise, "SUB_DATE_DEB_REPRISE"},
      {&TSubvention::FinReprise, "SUB_DATE_FIN_REPRISE"}};
  for (const auto& [champ, colonne] : dates) s.*champ = DateChamp(Q, colonne);
  return s;
}

// The assets' label and account, by number.
void CompleterImmos(std::vector<TSubvention*>& Subventions) {
  // The assets are under another database alias than the subsidies, so they are matched in memory
  // instead of by a join. The whole table is read once, whatever the number of subsidies.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS");
  std::map<std::string, std::pair<std::string, std::string>> immos;
  for (q->First(); !q->Eof(); q->Next())
    immos[q->FieldByName("IM_NUM").AsString()] = {q->FieldByName("IM_LIB").AsString(), q->FieldByName("IM_NPCI").AsString()};
  for (TSubvention* s : Subventions) {
    const auto it = immos.find(s->ImNum);
    // A subsidy without a stored asset keeps ImmoTrouvee unset, which SubventionsSuivi relies on
    // to let it through the account filter.
    if (it == immos.end()) continue;
    s->ImmoTrouvee = true;
    s->ImLib = it->second.first;
    s->ImNpci = it->second.second;
  }
}

// A query over SUB_EQUIP: the columns, the conditions joined by AND with their parameters, the order.
struct TRequeteSubventions {
  std::string Conditions;
  std::vector<std::pair<std::string, Variant>> Parametres;  // texts
  // The first condition opens the WHERE and later ones are joined by AND. A condition containing
  // OR must bring its own parentheses, or AND would bind tighter and change the selection.
  void Et(const std::string& Condition) { Conditions += (Conditions.empty() ? " WHERE " : " AND ") + Condition; }
  void Plage(const std::string& Colonne, const std::string& Nom, const std::string& Deb, const std::string& Fin) {
    // A range counts only with both bounds given; with one missing there is no filter at all, not
    // a half-open one.
    if (Deb.empty() || Fin.empty()) return;
    // Nom must differ between the ranges of one query, as it makes the parameter names: CODE gives
    // :CODEDEB and :CODEFIN, both bounds included.
    Et(Colonne + " >= :" + Nom + "DEB AND " + Colonne + " <= :" + Nom + "FIN");
    Parametres.emplace_back(Nom + "DEB", Deb);
    Parametres.emplace_back(Nom + "FIN", Fin);
  }
  std::vector<TSubvention> Lire(const std::string& Colonnes, const std::string& Ordre) const {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(AliasRevision, "SELECT " + Colonnes + " FROM SUB_EQUIP" + Conditions + " ORDER BY " + Ordre, false);
    for (const auto& [nom, valeur] : Parametres) {
      q->ParamByName(nom).SetAsString(valeur.Lire<std::string>());
    }
    q->Open();
    std::vector<TSubvention> r;
    for (q->First(); !q->Eof(); q->Next()) r.push_back(LireSubvention(*q));
    std::vector<TSubvention*> p;
    // Pointers are taken only once r has all its rows; taken while it was still growing, they
    // would dangle after a reallocation.
    for (TSubvention& s : r) p.push_back(&s);
    CompleterImmos(p);
    return r;
  }
  // Dates are the program's own (exercise bounds, the selection's dates): written as literals, which every
  // store compares with its stored dates alike.
  static std::string Date(TDateTime D) { return KELValSQLJet::Instance().LaDate(std::floor(D)); }
};

}  // namespace

// The ranges on code and account always apply; the two flags then choose one date condition. For
// the exercise 2023, Acquises keeps recoveries starting in 2023, Cedees those ending in 2023, both
// flags either of the two, and no flag everything started by the end of 2023, even if long
// finished.
std::vector<TSubvention> SubventionsListe(const TSelectionListeSubventions& S) {
  TRequeteSubventions r;
  r.Plage("SUB_CODE", "CODE", S.CodeDeb, S.CodeFin);
  r.Plage("CPT_SUBVENTION", "CPT", S.CptDeb, S.CptFin);
  const std::string d = TRequeteSubventions::Date(DebutExercice()), f = TRequeteSubventions::Date(FinExercice());
  const std::string debutDansEx = "(SUB_DATE_DEB_REPRISE >= " + d + " AND SUB_DATE_DEB_REPRISE <= " + f + ")";
  const std::string finDansEx = "(SUB_DATE_FIN_REPRISE >= " + d + " AND SUB_DATE_FIN_REPRISE <= " + f + ")";
  const std::string debutAvantFin = "SUB_DATE_DEB_REPRISE <= " + f;
  // The date condition is one whole, joined to the ranges.
  if (S.Acquises && S.Cedees)
    r.Et("(" + debutDansEx + " OR " + finDansEx + ")");
  else if (S.Acquises)
    r.Et(debutDansEx);
  else if (S.Cedees)
    r.Et("(" + debutAvantFin + " AND " + finDansEx + ")");
  else
    r.Et(debutAvantFin);
  return r.Lire("SUB_CODE, SUB_OBJET, CPT_SUBVENTION, SUB_MONTANT, SUB_DATE_DEB_REPRISE, SUB_DATE_FIN_REPRISE, "
                "SUB_AMORTISSEMENT, SUB_TAUX, IM_NUM, SUB_IMMO_CB, SUB_DUREE",
                S.TriParCompte ? "CPT_SUBVENTION, SUB_CODE" : "SUB_CODE");
}

std::vector<TSubvention> SubventionsCaracteristiques(const std::string& CodeDeb, const std::string& CodeFin) {
  TRequeteSubventions r;
  r.Plage("SUB_CODE", "CODE", CodeDeb, CodeFin);
  return r.Lire("SUB_CODE, SUB_OBJET, SUB_ORGANISME, SUB_MONTANT, SUB_DATE_OCTROI, SUB_DATE_VERSEMENT, "
                "SUB_DATE_DEB_REPRISE, SUB_DATE_FIN_REPRISE, SUB_DUREE, SUB_AMORTISSEMENT, SUB_COEFF, SUB_TAUX, "
                "CPT_SUBVENTION, CPT_CAPITAUX, CPT_PRODUIT, IM_NUM, SUB_COMMENTAIRE, SUB_IMMO_CB",
                "SUB_CODE");
}

// Dates are filtered by the query, accounts afterwards in memory, because the account belongs to
// the asset and is known only once Lire has completed the rows.
std::vector<TLigneSuiviSubvention> SubventionsSuivi(const TSelectionSuiviSubventions& S) {
  const TDateTime d = std::floor(DebutExercice()), f = std::floor(FinExercice());
  TRequeteSubventions r;
  // A recovery that ended before the exercise began drops out; one ending on its first day stays.
  r.Et("SUB_DATE_FIN_REPRISE >= " + TRequeteSubventions::Date(d));
  // The range on the start of recovery needs both dates, 0 meaning not given.
  if (S.DateDeb != 0 && S.DateFin != 0)
    r.Et("SUB_DATE_DEB_REPRISE >= " + TRequeteSubventions::Date(S.DateDeb) + " AND SUB_DATE_DEB_REPRISE <= " +
         TRequeteSubventions::Date(S.DateFin));
  const std::vector<TSubvention> subventions =
      r.Lire("SUB_CODE, SUB_OBJET, SUB_MONTANT, SUB_DATE_OCTROI, SUB_DATE_DEB_REPRISE, SUB_DUREE, SUB_AMORTISSEMENT, "
             "SUB_TAUX, IM_NUM, SUB_IMMO_CB, SUB_DATE_FIN_REPRISE",
             "SUB_CODE");
  std::map<std::string, std::vector<TEtalementSubvention>> etalements = EtalementsSubventions();
  std::vector<TLigneSuiviSubvention> lignes;
  const bool plage = !S.CptDeb.empty() && !S.CptFin.empty();
  for (const TSubvention& s : subventions) {
    // A subsidy whose asset is not stored stays whatever the account range.
    if (plage && s.ImmoTrouvee && (s.ImNpci < S.CptDeb || s.ImNpci > S.CptFin)) continue;
    // A subsidy without spread rows gets an empty list here, hence nothing taken back and a
    // remainder equal to its amount.
    lignes.push_back({s, CalculerSuiviSubvention(s.Montant, etalements[s.Code], d, f, DateRevision())});
  }
  std::stable_sort(lignes.begin(), lignes.end(), [&S](const TLigneSuiviSubvention& a, const TLigneSuiviSubvention& b) {
    const TSubvention &x = a.Subvention, &y = b.Subvention;
    // The code closes both keys, so that several subsidies of one asset come out in a fixed order.
    if (S.TriParCompte) return std::tie(x.ImNpci, x.ImNum, x.Code) < std::tie(y.ImNpci, y.ImNum, y.Code);
    return std::tie(x.ImNum, x.Code) < std::tie(y.ImNum, y.Code);
  });
  return lignes;
}

// Reads the whole spread in one query and groups it by subsidy code, which spares a query per
// subsidy. The rows arrive in no set order and are sorted by year afterwards; two rows of the same
// year are both kept, in the order read.
std::map<std::string, std::vector<TEtalementSubvention>> EtalementsSubventions() {
  std::map<std::string, std::vector<TEtalementSubvention>> etalements;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevision, "SELECT SUB_CODE, SUE_ANNEE, SUE_MONTANT FROM SUB_ETAL");
  for (q->First(); !q->Eof(); q->Next())
    etalements[q->FieldByName("SUB_CODE").AsString()].push_back(
        {q->FieldByName("SUE_ANNEE").AsInteger(), q->FieldByName("SUE_MONTANT").AsCurrency()});
  for (auto& [code, lignes] : etalements)
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const TEtalementSubvention& a, const TEtalementSubvention& b) { return a.Annee < b.Annee; });
  return etalements;
}

std::vector<TSubvention> SubventionsPlanEtalement(const TSelectionListeSubventions& S) {
  TRequeteSubventions r;
  // Plans whose recovery ended before the exercise are left out, unlike in SubventionsListe
  // without flags, which keeps them.
  r.Et("SUB_DATE_FIN_REPRISE >= " + TRequeteSubventions::Date(DebutExercice()));
  r.Plage("SUB_CODE", "CODE", S.CodeDeb, S.CodeFin);
  r.Plage("CPT_SUBVENTION", "CPT", S.CptDeb, S.CptFin);
  std::vector<TSubvention> v = r.Lire("SUB_CODE, SUB_OBJET, CPT_SUBVENTION, SUB_MONTANT, SUB_AMORTISSEMENT, SUB_TAUX, "
                                      "IM_NUM, SUB_IMMO_CB, SUB_DUREE, SUB_DATE_FIN_REPRISE",
                                      "SUB_CODE");
  // One order on every store, whatever its collation.
  std::stable_sort(v.begin(), v.end(), [&S](const TSubvention& a, const TSubvention& b) {
    if (S.TriParCompte) return std::tie(a.CptSubvention, a.Code) < std::tie(b.CptSubvention, b.Code);
    return a.Code < b.Code;
  });
  return v;
}

TDateTime DebutPeriodeSuivi(TDateTime DebutEx, TDateTime FinEx, TDateTime Revision) {
  // A revision date past the exercise belongs to the next one, whose first day is the day after
  // the end. For an exercise closing on 31 December 2023, a revision on 31 March 2024 counts from
  // 1 January 2024, and one on 30 June 2023 from 1 January 2023.
  return Revision > FinEx ? std::floor(FinEx) + 1 : std::floor(DebutEx);
}

// Compares each spread year with the revision's year R. Earlier years go whole to Anterieurs, the
// year R goes to Reprise in full or in proportion, and later years are ignored, so they remain in
// Reste. The order of the rows does not matter.
TSuiviSubvention CalculerSuiviSubvention(Currency Montant, const std::vector<TEtalementSubvention>& Etalement,
                                         TDateTime DebutEx, TDateTime FinEx, TDateTime Revision) {
  const int32_t R = AnneeDe(Revision), Y1 = AnneeDe(DebutEx), Y2 = AnneeDe(FinEx);
  const bool deuxAnnees = Y1 != Y2;
  // Shifts the test below by one year when the revision falls after the exercise, as the period
  // followed is then the next one.
  const int32_t k = Revision > FinEx ? 1 : 0;
  TSuiviSubvention s;
  for (const TEtalementSubvention& e : Etalement) {
    // For an exercise over two calendar years, a revision in the first of them counts the spread
    // of that year as earlier. With July 2023 to June 2024 and a revision on 31 December 2023, R
    // and Y1 are both 2023 and the 2023 amount goes to Anterieurs; on 31 March 2024, R is 2024,
    // the test fails and 2024 reaches the proportion below.
    if (deuxAnnees && e.Annee <= R && R == Y1 + k) {
      s.Anterieurs += e.Montant;
    } else if (e.Annee < R) {
      s.Anterieurs += e.Montant;
    } else if (e.Annee == R) {
      // At the very end of the exercise the yearly amount is taken as it stands, free of any day
      // count or rounding.
      if (std::floor(Revision) == std::floor(FinEx)) {
        s.Reprise = e.Montant;
      } else {
        const int32_t jours = NbJoursEntre(Revision, DebutPeriodeSuivi(DebutEx, FinEx, Revision));
        // The year counts as 360 days: an amount of 3600 with 180 days elapsed gives 3600 / 360 ×
        // 180 = 1800, kept to four decimals.
        s.Reprise = KELFormater::ArrondiDecimal(Currency::DepuisDouble(e.Montant.EnDouble() / 360 * jours), 4);
      }
    }
  }
  s.Cumul = s.Anterieurs + s.Reprise;
  // With an amount of 10000, 4000 from earlier years and 1800 for the period, Cumul is 5800 and
  // Reste 4200. Nothing bounds it at zero, so a spread above the amount shows as a negative
  // remainder.
  s.Reste = Montant - s.Cumul;
  return s;
}

}  // namespace kel
