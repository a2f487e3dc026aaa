// The DPI stock follow-up (see StocksDPI.h).
#include "yearend/deductions/assistant/StocksDPI.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"

namespace kel {

namespace {

// Keeps eleven exercises, index 0 for the current one up to 10 for the oldest, in DPI_STOCK, and
// in DPI_STOCK_UTIL the amounts by which a stock variation (DS_CODE) covers the DPI of an older
// exercise (DS_CODE_UTIL). Ouvrir must run first: it cleans the tables and makes sure each index
// has its row, which the other methods look up. Each edit method parses the typed text, checks it
// against the allocations, then writes; it returns a message on refusal and an empty string on
// success. CalculerReintegration derives the fate of the N-5 DPI and is run again after edits that
// feed it. Amounts are read back from the base at each call.
constexpr const char* BaseStocks = "DB_D_REVISION";

// Expects the columns of ColonnesStock; a column added to one must be added to the other. A NULL
// year or month becomes 0.
TExerciceDPIStock LireExercice(TKELQuery& q) {
  TExerciceDPIStock e;
  e.Code = q.FieldByName("DS_CODE").AsInteger();
  e.Annee = q.FieldByName("DS_ANNEE").IsNull() ? 0 : q.FieldByName("DS_ANNEE").AsInteger();
  e.Mois = q.FieldByName("DS_MOIS").IsNull() ? 0 : q.FieldByName("DS_MOIS").AsInteger();
  e.Indice = q.FieldByName("DS_INDICE_EXERCICE").AsInteger();
  e.StockDebut = q.FieldByName("DS_MT_STK_DEB").AsCurrency();
  e.StockFin = q.FieldByName("DS_MT_STK_FIN").AsCurrency();
  // DPIStock stays empty on NULL, which keeps "not entered" apart from an entered 0;
  // ModifierDPIStock relies on the difference.
  if (!q.FieldByName("DS_PART_DPI_STOCK").IsNull()) e.DPIStock = q.FieldByName("DS_PART_DPI_STOCK").AsCurrency();
  e.VariationCumulee = q.FieldByName("DS_MT_VAR_CUM").AsCurrency();
  e.DPIAcquise = q.FieldByName("DS_MT_DPI_ACQ").AsCurrency();
  e.ReintegrationPartielle = q.FieldByName("DS_MT_DPI_REINT_PAR").AsCurrency();
  e.ReintegrationTotale = q.FieldByName("DS_MT_DPI_REINT_TOT").AsCurrency();
  return e;
}

// Ends without a clause, since the callers append their own WHERE or ORDER BY.
constexpr const char* ColonnesStock =
    "SELECT DS_CODE, DS_ANNEE, DS_MOIS, DS_INDICE_EXERCICE, DS_MT_STK_DEB, DS_MT_STK_FIN, DS_PART_DPI_STOCK, "
    "DS_MT_VAR_CUM, DS_MT_DPI_ACQ, DS_MT_DPI_REINT_PAR, DS_MT_DPI_REINT_TOT FROM DPI_STOCK";

// Allocations name exercises by row code, whereas age and distance are measured on the index; this
// map makes the passage. A code absent from it has no exercise row, and the totals leave such
// allocations out.
std::map<int32_t, int32_t> IndicesParCode() {
  std::map<int32_t, int32_t> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseStocks, "SELECT DS_CODE, DS_INDICE_EXERCICE FROM DPI_STOCK");
  for (q->First(); !q->Eof(); q->Next()) r[q->FieldByName("DS_CODE").AsInteger()] = q->FieldByName("DS_INDICE_EXERCICE").AsInteger();
  return r;
}

// The day is dropped because exercise rows are identified by year and month alone.
void AnneeMois(TDateTime D, int32_t& Annee, int32_t& Mois) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  Annee = a;
  Mois = m;
}

}  // namespace

std::vector<TSuiviDPIStock::TAffectation> TSuiviDPIStock::Affectations() const {
  std::vector<TAffectation> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseStocks, "SELECT DSU_CODE, DS_CODE, DS_CODE_UTIL, DSU_UTIL FROM DPI_STOCK_UTIL");
  for (q->First(); !q->Eof(); q->Next())
    r.push_back({q->FieldByName("DSU_CODE").AsInteger(), q->FieldByName("DS_CODE").AsInteger(),
                 q->FieldByName("DS_CODE_UTIL").AsInteger(), q->FieldByName("DSU_UTIL").AsCurrency()});
  return r;
}

// Makes the row of this index carry the year and month of Date. A row with the same month under
// another index is in conflict: it is deleted when no allocation uses it, otherwise the call
// throws, since deleting it would lose entered amounts.
void TSuiviDPIStock::AssurerLigneExercice(int32_t Indice, TDateTime Date) {
  int32_t annee = 0, mois = 0;
  AnneeMois(Date, annee, mois);
  // Finds a row of that month under another index, keeping the last one met. It is a lambda
  // because the search is run twice, before and after the attempted deletion.
  const auto ligneDate = [&] {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseStocks, "SELECT DS_CODE, DS_INDICE_EXERCICE FROM DPI_STOCK WHERE DS_ANNEE = :A AND DS_MOIS = :M", false);
    q->ParamByName("A").SetAsInteger(annee);
    q->ParamByName("M").SetAsInteger(mois);
    q->Open();
    std::optional<std::pair<int32_t, int32_t>> r;
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName("DS_INDICE_EXERCICE").AsInteger() != Indice)
        r = std::make_pair(q->FieldByName("DS_CODE").AsInteger(), q->FieldByName("DS_INDICE_EXERCICE").AsInteger());
    return r;
  };
  if (const auto autre = ligneDate()) {
    bool utilisee = false;
    // Either side counts as use: the row may cover an older exercise or be covered by a more
    // recent one.
    for (const TAffectation& a : Affectations()) utilisee |= a.DsCode == autre->first || a.DsCodeUtil == autre->first;
    if (!utilisee) KELBdd::ExecuterSQL(BaseStocks, Format("DELETE FROM DPI_STOCK WHERE DS_CODE = %d", autre->first));
  }
  // Searched again rather than inferred: the row may have been kept because it is used, or a
  // second one may share the month.
  if (const auto autre = ligneDate())
    throw EGestion(Format("Un problème de non correspondance entre les informations année/mois et l'indice d'exercice a été "
                          "rencontré. (%d -> %d)",
                          Indice, autre->second));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseStocks, Format("SELECT DS_CODE, DS_ANNEE, DS_MOIS FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = %d", Indice));
  // A missing index gets a new row; an existing one is updated only when its date differs or is
  // empty, so its stocks and its code, which allocations refer to, are kept.
  if (q->Eof()) {
    KELBdd::ExecuterSQL(BaseStocks, Format("INSERT INTO DPI_STOCK (DS_ANNEE, DS_MOIS, DS_INDICE_EXERCICE) VALUES (%d, %d, %d)",
                                           annee, mois, Indice));
  } else if (q->FieldByName("DS_ANNEE").IsNull() || q->FieldByName("DS_MOIS").IsNull() ||
             q->FieldByName("DS_ANNEE").AsInteger() != annee || q->FieldByName("DS_MOIS").AsInteger() != mois) {
    KELBdd::ExecuterSQL(BaseStocks, Format("UPDATE DPI_STOCK SET DS_ANNEE = %d, DS_MOIS = %d WHERE DS_CODE = %d", annee, mois,
                                           q->FieldByName("DS_CODE").AsInteger()));
  }
}

void TSuiviDPIStock::Ouvrir(const TPeriodes& Periodes) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(BaseStocks);
  if (base == nullptr) throw EGestion("La base de révision du dossier n'est pas ouverte.");
  {
    TTransactionEcriture niveau(*base);
    // Zero allocations carry no information; ModifierMontantAffecte leaves such rows behind when
    // an amount is brought back to 0.
    KELBdd::ExecuterSQL(BaseStocks, "DELETE FROM DPI_STOCK_UTIL WHERE (DSU_UTIL = 0)");
    // The allocations whose covered exercise is not more recent than the covering one.
    const std::map<int32_t, int32_t> indices = IndicesParCode();
    for (const TAffectation& a : Affectations()) {
      const auto c = indices.find(a.DsCode), u = indices.find(a.DsCodeUtil);
      // The index grows with age, so a valid allocation has a smaller index on the covering side:
      // 1 covering 4 stays, 4 covering 1 or 2 covering 2 goes.
      if (c != indices.end() && u != indices.end() && c->second >= u->second)
        KELBdd::ExecuterSQL(BaseStocks, Format("DELETE FROM DPI_STOCK_UTIL WHERE DSU_CODE = %d", a.DsuCode));
    }
    // The allocations of the undated rows go with them, through either column (as the base's integrity rules
    // would take them).
    for (const char* colonne : {"DS_CODE", "DS_CODE_UTIL"})
      KELBdd::ExecuterSQL(BaseStocks, Format("DELETE FROM DPI_STOCK_UTIL WHERE %s IN (SELECT DS_CODE FROM DPI_STOCK WHERE "
                                             "(DS_INDICE_EXERCICE <> 0) AND (DS_ANNEE IS NULL) AND (DS_MOIS IS NULL))",
                                             colonne));
    // Comes after the allocations, whose subquery still needs these rows to find what to delete.
    // Index 0 is spared even when undated, and is given its date in the loop below.
    KELBdd::ExecuterSQL(BaseStocks, "DELETE FROM DPI_STOCK WHERE (DS_INDICE_EXERCICE <> 0) AND (DS_ANNEE IS NULL) AND (DS_MOIS IS NULL)");
    int32_t anneePrec = 0, moisPrec = 0;
    // Indexes 0 to 4 take their end from Periodes, 5 to 9 from FinExerciceNMoins, and 10 has no
    // source, so it is deduced from 9.
    for (int32_t i = 0; i <= 10; ++i) {
      TDateTime date = 0;
      if (i <= 4)
        date = Periodes[static_cast<size_t>(i)].Fin;
      else if (i <= 9)
        date = FinExerciceNMoins(i);
      // An unknown end is placed one year before the previous exercise, in the same month: after 9
      // ending in December 2015, 10 gets December 2014. The day 1 is arbitrary, as only year and
      // month are stored. Index 0 has no predecessor, hence the exception below.
      if (date == 0 && i > 0) date = EncodeDate(anneePrec - 1, moisPrec, 1);
      if (date == 0) throw EGestion("La fin de l'exercice n'est pas renseignée.");
      AssurerLigneExercice(i, date);
      AnneeMois(date, anneePrec, moisPrec);
      if (i == 0) AnneeN = anneePrec;
    }
    niveau.Valider();
  }
  // Needs the rows 0, 1, 5 and 6 that the loop has just ensured, and so cannot run earlier.
  CalculerReintegration();
}

std::vector<TExerciceDPIStock> TSuiviDPIStock::Exercices() const {
  std::vector<TExerciceDPIStock> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseStocks, std::string(ColonnesStock) + " ORDER BY DS_INDICE_EXERCICE");
  for (q->First(); !q->Eof(); q->Next()) r.push_back(LireExercice(*q));
  return r;
}

// Throws when the index has no row, so callers need not test the result but must stay within 0 to
// 10.
TExerciceDPIStock TSuiviDPIStock::Exercice(int32_t Indice) const {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseStocks, std::string(ColonnesStock) + Format(" WHERE DS_INDICE_EXERCICE = %d", Indice));
  if (q->Eof()) throw EGestion("Exercice introuvable.");
  return LireExercice(*q);
}

// Totals what this exercise's variation already covers in older ones. Allocations more than five
// exercises apart are ignored.
Currency TSuiviDPIStock::MontantAffecte(int32_t DsCode) const {
  const std::map<int32_t, int32_t> indices = IndicesParCode();
  Currency total;
  for (const TAffectation& a : Affectations()) {
    const auto c = indices.find(a.DsCode), u = indices.find(a.DsCodeUtil);
    if (a.DsCode == DsCode && c != indices.end() && u != indices.end() && std::abs(c->second - u->second) <= 5) total += a.Montant;
  }
  return total;
}

// The opposite direction: totals what other exercises take from this one's DPI. Only covering
// exercises of an index above Limite count: -1 takes them all, 0 leaves out the current exercise.
Currency TSuiviDPIStock::MontantUtilise(int32_t DsCode, int32_t Limite) const {
  const std::map<int32_t, int32_t> indices = IndicesParCode();
  const auto propre = indices.find(DsCode);
  if (propre == indices.end()) return Currency();
  Currency total;
  for (const TAffectation& a : Affectations()) {
    const auto c = indices.find(a.DsCode);
    if (a.DsCodeUtil == DsCode && c != indices.end() && c->second > Limite && std::abs(propre->second - c->second) <= 5)
      total += a.Montant;
  }
  return total;
}

std::vector<std::pair<int32_t, Currency>> TSuiviDPIStock::AffectationsDe(int32_t DsCode) const {
  std::vector<std::pair<int32_t, Currency>> r;
  for (const TAffectation& a : Affectations())
    if (a.DsCode == DsCode) r.emplace_back(a.DsCodeUtil, a.Montant);
  return r;
}

// Any one amount is enough: a stock in exercises 0 to 5, a DPI entered for a past exercise, the
// N-1 cumulated variation or the N-6 acquired DPI. A DPI entered on exercise 0 alone does not
// count.
bool TSuiviDPIStock::DossierComporteDPIStock() const {
  Currency varNm1, acqNm6;
  for (const TExerciceDPIStock& e : Exercices()) {
    if (e.Indice == 1) varNm1 = e.VariationCumulee;
    if (e.Indice == 6) acqNm6 = e.DPIAcquise;
    if (e.Indice <= 5 && (e.StockDebut != Currency() || e.StockFin != Currency())) return true;
    if (e.Indice > 0 && e.DPIStock && *e.DPIStock != Currency()) return true;
  }
  return varNm1 != Currency() || acqNm6 != Currency();
}

// The column name goes into the statement's text, as a parameter cannot carry it, so it must come
// from the code's own literals and not from input. The amount is bound as a parameter.
void TSuiviDPIStock::Ecrire(int32_t DsCode, const char* Colonne, Currency Valeur) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseStocks, Format("UPDATE DPI_STOCK SET %s = :V WHERE DS_CODE = %d", Colonne, DsCode), false);
  q->ParamByName("V").SetAsFloat(Valeur.EnDouble());
  q->ExecSQL();
}

TReintegrationDPIStock TSuiviDPIStock::CalculerReintegration() {
  TReintegrationDPIStock r;
  const TExerciceDPIStock n = Exercice(0), n1 = Exercice(1), n5 = Exercice(5), n6 = Exercice(6);
  // The variation of N adds to the total carried from N-1, less the DPI acquired at N-6, which has
  // already used its share. With 3 000, 4 000 and 2 000 the result is 5 000.
  r.VariationCumulee = n.Variation() + n1.VariationCumulee - n6.DPIAcquise;
  if (r.VariationCumulee != n.VariationCumulee) Ecrire(n.Code, "DS_MT_VAR_CUM", r.VariationCumulee);
  r.AnneeNMoins5 = n5.Annee;
  r.DPI = n5.DPIStock.value_or(Currency());
  Currency montant;
  const char* format = nullptr;
  // Compares the cumulated variation with the N-5 DPI. For a DPI of 8 000, a variation of 0 or
  // less adds back all 8 000, 5 000 adds back 3 000, and 8 000 or more acquires it all. Exactly
  // one branch runs, so the other two amounts stay 0.
  if (r.VariationCumulee <= Currency()) {
    r.Totale = montant = r.DPI;
    format = "La DPI de l'exercice N-5 (%d) est à réintégrer en totalité pour son montant de %s €.";
  } else if (r.VariationCumulee < r.DPI) {
    r.Partielle = montant = r.DPI - r.VariationCumulee;
    format = "La DPI de l'exercice N-5 (%d) est à réintégrer partiellement pour un montant de %s €.";
  } else {
    r.Acquise = montant = r.DPI;
    format = "La DPI de l'exercice N-5 (%d) est acquise en totalité pour son montant de %s €.";
  }
  r.Message = Format(format, r.AnneeNMoins5, MontantTexteDPIDPA(montant));
  // The three columns are written together, so that an outcome that has changed clears the amount
  // of the former one.
  if (r.Acquise != n5.DPIAcquise || r.Partielle != n5.ReintegrationPartielle || r.Totale != n5.ReintegrationTotale) {
    Ecrire(n5.Code, "DS_MT_DPI_ACQ", r.Acquise);
    Ecrire(n5.Code, "DS_MT_DPI_REINT_PAR", r.Partielle);
    Ecrire(n5.Code, "DS_MT_DPI_REINT_TOT", r.Totale);
  }
  return r;
}

// Parses whole amounts after removing the spaces used as thousands separators: "12 500" gives
// 12500. Empty text, or text that is not entirely an integer, counts as 0. Valeur is set only on
// acceptance.
std::string TSuiviDPIStock::ControlerMontantSaisi(const std::string& Texte, bool NegatifRefuse, Currency& Valeur) {
  std::string t;
  for (char c : Texte)
    if (c != ' ') t += c;
  int64_t n = 0;
  char* fin = nullptr;
  errno = 0;
  const long long lu = t.empty() ? 0 : std::strtoll(t.c_str(), &fin, 10);
  if (!t.empty() && fin != nullptr && *fin == '\0' && errno == 0) n = lu;
  constexpr int64_t maximum = 184467440737095;
  // A positive overflow leaves n at 0, so errno is tested as well; otherwise a huge number would
  // pass for 0.
  if (n > maximum || (errno == ERANGE && lu > 0))
    return Format("Le montant saisi ne peut excéder %s.", MontantTexteDPIDPA(Currency::DepuisEntier(maximum)));
  if (NegatifRefuse && n < 0) return "Le montant saisi ne peut être négatif.";
  Valeur = Currency::DepuisEntier(n);
  return std::string();
}

// One exercise's opening stock is the closing stock of the exercise before it, so an edit touches
// two rows. Both variations are checked against their allocations before either row is written, so
// a refusal changes nothing.
std::string TSuiviDPIStock::ModifierStock(int32_t Indice, bool Debut, const std::string& Texte) {
  Currency v;
  if (std::string m = ControlerMontantSaisi(Texte, true, v); !m.empty()) return m;
  const TExerciceDPIStock e = Exercice(Indice);
  const Currency variation = Debut ? e.StockFin - v : v - e.StockDebut;
  const Currency affecte = MontantAffecte(e.Code);
  // Without allocations any variation is accepted, even a negative one. With 3 000 allocated and a
  // closing stock of 5 000, an opening stock of 2 500 leaves 2 500 and is refused.
  if (affecte > Currency() && variation < affecte)
    return Format("La nouvelle variation (%s) ne peut être inférieure au montant affecté (%s).", MontantTexteDPIDPA(variation),
                  MontantTexteDPIDPA(affecte));
  std::optional<TExerciceDPIStock> voisin;
  // The opening stock is shared with the older exercise (index + 1), the closing one with the more
  // recent (index - 1). The closing stock of index 0 and the opening stock of index 10 have no
  // neighbour.
  const int32_t iv = Debut ? Indice + 1 : Indice - 1;
  if (iv >= 0 && iv <= 10) voisin = Exercice(iv);
  if (voisin) {
    const Currency vv = Debut ? v - voisin->StockDebut : voisin->StockFin - v;
    const Currency av = MontantAffecte(voisin->Code);
    if (av > Currency() && vv < av)
      return Format("La nouvelle variation de l'exercice %d (%s) ne peut être inférieure à son montant affecté (%s).",
                    voisin->Annee, MontantTexteDPIDPA(vv), MontantTexteDPIDPA(av));
  }
  if ((Debut ? e.StockDebut : e.StockFin) != v) Ecrire(e.Code, Debut ? "DS_MT_STK_DEB" : "DS_MT_STK_FIN", v);
  if (voisin && (Debut ? voisin->StockFin : voisin->StockDebut) != v)
    Ecrire(voisin->Code, Debut ? "DS_MT_STK_FIN" : "DS_MT_STK_DEB", v);
  CalculerReintegration();
  return std::string();
}

// Sets what exercise Indice covers of the DPI of IndiceAncien, which must be one to five exercises
// older. Two limits apply: the variation of the covering exercise and the DPI remaining on the
// older one.
std::string TSuiviDPIStock::ModifierMontantAffecte(int32_t Indice, int32_t IndiceAncien, const std::string& Texte) {
  if (IndiceAncien <= Indice || IndiceAncien - Indice > 5) throw EGestion("Exercice introuvable.");
  Currency v;
  if (std::string m = ControlerMontantSaisi(Texte, true, v); !m.empty()) return m;
  const TExerciceDPIStock e = Exercice(Indice), ancien = Exercice(IndiceAncien);
  std::optional<TAffectation> existante;
  for (const TAffectation& a : Affectations())
    if (a.DsCode == e.Code && a.DsCodeUtil == ancien.Code) existante = a;
  const Currency avant = existante ? existante->Montant : Currency();
  if (avant == v) return std::string();
  // The old amount is taken out before the new one is added, so that an edit is not counted twice.
  const Currency total = MontantAffecte(e.Code) - avant + v;
  if (total > e.Variation())
    return Format("Le nouveau montant affecté (%s) ne peut excéder le montant de la variation (%s).", MontantTexteDPIDPA(total),
                  MontantTexteDPIDPA(e.Variation()));
  // MontantUtilise already contains the old amount, hence it is given back. With a DPI of 10 000,
  // 7 000 used of which 2 000 here, a new amount of 5 000 leaves 0 and passes; 5 001 leaves -1 and
  // is refused.
  const Currency solde = ancien.DPIStock.value_or(Currency()) - MontantUtilise(ancien.Code, -1) + avant - v;
  if (solde < Currency())
    return Format("Le montant saisi conduit à un solde négatif de la DPI au titre de l'exercice %4.4d (%s) à la fin de "
                  "l'exercice en cours (fin %4.4d). Veuillez modifier votre saisie.",
                  ancien.Annee, MontantTexteDPIDPA(solde), AnneeN);
  if (existante) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseStocks, Format("UPDATE DPI_STOCK_UTIL SET DSU_UTIL = :V WHERE DSU_CODE = %d", existante->DsuCode), false);
    q->ParamByName("V").SetAsFloat(v.EnDouble());
    q->ExecSQL();
  } else {
    int32_t code = 0;
    // The new key is the highest existing one plus 1, starting at 1 in an empty table.
    for (const TAffectation& a : Affectations()) code = std::max(code, a.DsuCode);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseStocks,
        Format("INSERT INTO DPI_STOCK_UTIL (DSU_CODE, DS_CODE, DS_CODE_UTIL, DSU_UTIL) VALUES (%d, %d, %d, :V)", code + 1, e.Code, ancien.Code),
        false);
    q->ParamByName("V").SetAsFloat(v.EnDouble());
    q->ExecSQL();
  }
  return std::string();
}

// The DPI of an exercise cannot fall below what more recent exercises already take from it, the
// current one included.
std::string TSuiviDPIStock::ModifierDPIStock(int32_t Indice, const std::string& Texte) {
  Currency v;
  if (std::string m = ControlerMontantSaisi(Texte, true, v); !m.empty()) return m;
  const TExerciceDPIStock e = Exercice(Indice);
  const Currency utilise = MontantUtilise(e.Code, -1);
  if (v < utilise)
    return Format("Le montant saisi dépasse le total des utisations ultérieures de DPI pour l'exercice %4.4d (%s).", e.Annee,
                  MontantTexteDPIDPA(v - utilise));
  // A first entry of 0 is written too, which turns the empty value into an entered one.
  if (!e.DPIStock || *e.DPIStock != v) Ecrire(e.Code, "DS_PART_DPI_STOCK", v);
  // CalculerReintegration reads the entered DPI of exercise 5 alone, so other indexes leave its
  // result unchanged.
  if (Indice == 5) CalculerReintegration();
  return std::string();
}

// Unlike the other amounts, this carried total may be negative, hence the false argument. It
// enters directly into the cumulated variation of N, which is recomputed at once.
std::string TSuiviDPIStock::ModifierVariationCumuleeNm1(const std::string& Texte) {
  Currency v;
  if (std::string m = ControlerMontantSaisi(Texte, false, v); !m.empty()) return m;
  const TExerciceDPIStock e = Exercice(1);
  if (e.VariationCumulee != v) Ecrire(e.Code, "DS_MT_VAR_CUM", v);
  CalculerReintegration();
  return std::string();
}

// This amount is subtracted from the cumulated variation of N, so raising it can turn an acquired
// N-5 DPI into one to add back.
std::string TSuiviDPIStock::ModifierDPIAcquiseNm6(const std::string& Texte) {
  Currency v;
  if (std::string m = ControlerMontantSaisi(Texte, true, v); !m.empty()) return m;
  const TExerciceDPIStock e = Exercice(6);
  if (e.DPIAcquise != v) Ecrire(e.Code, "DS_MT_DPI_ACQ", v);
  CalculerReintegration();
  return std::string();
}

// Returns a reference to one flag shared by the whole program, which lets the caller clear it
// after the first opening.
bool& PremiereOuvertureDPIStock() {
  static bool premiere = true;
  return premiere;
}

bool CelluleAffectationModifiable(int Ligne, int Colonne, int32_t IndiceSelection, bool DPIStockNm1Null) {
  if (Colonne == 7) return true;
  if (Ligne != 0) return false;
  if (Colonne == 1 || Colonne == 2) return true;
  if (Colonne == 5) return IndiceSelection != 0 || DPIStockNm1Null;
  return false;
}

}  // namespace kel
