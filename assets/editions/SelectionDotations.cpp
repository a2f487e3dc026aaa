// The selection of the allowance statements (see SelectionDotations.h).
#include "assets/editions/SelectionDotations.h"

#include <cmath>
#include <memory>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"

namespace kel {

namespace {

// Turns the user's criteria into a parameterised query on the assets and loads the result into a
// memory table in print order. OrdreDotations picks the break, the sub-total and the index name;
// that name then goes to ChargerSelectionDotations, which creates the indexes, removes the rows
// the query cannot judge and sorts. Both loading functions build their WHERE clause through
// Conditions, so they share the same criteria. ControlerDatesDotations checks the typed dates and
// touches no data.
const std::string Table = "kbmMemTableDotations.";

// Indexes of the print orders: name, fields, fields sorted downwards.
struct TIndexDotations {
  const char *Nom, *Champs, *Descendants;
};
// Each name OrdreDotations can return needs an entry here, because indexes are created from this
// list and then chosen by name. The break field comes first and the sub-total field second, so
// that the rows of a group stay together.
constexpr TIndexDotations IndexDotations[] = {
    {"IM_NORMAL", "IM_NPCI;IM_NUM", ""},
    {"IM_DATE", "IM_NPCI;IM_DATE;IM_NUM", ""},
    {"REG", "IM_NPCI;IM_REG;IM_NUM", ""},
    {"SEC", "IM_NPCI;IM_SEC;IM_NUM", ""},
    {"REG_DATE", "IM_NPCI;IM_REG;IM_DATE;IM_NUM", ""},
    {"SEC_DATE", "IM_NPCI;IM_SEC;IM_DATE;IM_NUM", ""},
    // The structure's head before its components.
    {"IM_STRUCT_NUM", "IM_STRUCT;IM_STRUCT_TYPE;IM_NUM", "IM_STRUCT_TYPE"},
    {"IM_STRUCT_DATE", "IM_STRUCT;IM_STRUCT_TYPE;IM_DATE", ""},
    {"IM_SEC_NUM", "IM_SEC;IM_NUM", ""},
    {"IM_SEC_DATE_NUM", "IM_SEC;IM_DATE;IM_NUM", ""},
    {"IM_SEC_REG_NUM", "IM_SEC;IM_REG;IM_NUM", ""},
    {"IM_SEC_REG_DATE", "IM_SEC;IM_REG;IM_DATE;IM_NUM", ""},
    {"IM_SEC_NPCI_NUM", "IM_SEC;IM_NPCI;IM_NUM", ""},
    {"IM_SEC_NPCI_DATE", "IM_SEC;IM_NPCI;IM_DATE;IM_NUM", ""},
    {"IM_REG_NUM", "IM_REG;IM_NUM", ""},
    {"IM_REG_DATE_NUM", "IM_REG;IM_DATE;IM_NUM", ""},
    {"IM_REG_SEC_NUM", "IM_REG;IM_SEC;IM_NUM", ""},
    {"IM_REG_SEC_DATE", "IM_REG;IM_SEC;IM_DATE;IM_NUM", ""},
    {"IM_REG_NPCI_NUM", "IM_REG;IM_NPCI;IM_NUM", ""},
    {"IM_REG_NPCI_DATE", "IM_REG;IM_NPCI;IM_DATE;IM_NUM", ""},
};

// The conditions of the selection and their parameters.
struct TRequeteDotations {
  // The text and its parameters grow together: each placeholder written into Conditions needs a
  // value in one of the two lists before Ouvrir runs.
  std::string Conditions;
  std::vector<std::pair<std::string, std::string>> Textes;
  std::vector<std::pair<std::string, int32_t>> Entiers;

  // The first condition brings WHERE and the next ones AND, so a condition containing OR must come
  // with its own brackets.
  void Et(const std::string& Condition) { Conditions += (Conditions.empty() ? " WHERE " : " AND ") + Condition; }
  // Both bounds are included. With Nom "CPT" the parameters are CPTDEB and CPTFIN, so each range
  // needs its own prefix. Once a range applies, an asset whose column is NULL drops out, as SQL
  // comparisons with NULL are not true.
  void Plage(bool Tous, const std::string& Colonne, const std::string& Nom, const std::string& Deb,
             const std::string& Fin) {
    if (Tous) return;
    Et("(" + Colonne + " >= :" + Nom + "DEB AND " + Colonne + " <= :" + Nom + "FIN)");
    Textes.emplace_back(Nom + "DEB", Deb);
    Textes.emplace_back(Nom + "FIN", Fin);
  }
  // A date as year, month and day parameters.
  std::string Date(const std::string& Nom, TDateTime D) {
    // Returns the SQL expression and, as a side effect, queues its three values; "ARR" gives
    // :ARRA, :ARRM and :ARRJ. The time of day is lost. Passing numbers avoids depending on a date
    // format.
    int32_t a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    Entiers.emplace_back(Nom + "A", a);
    Entiers.emplace_back(Nom + "M", m);
    Entiers.emplace_back(Nom + "J", j);
    return "DATESERIAL(:" + Nom + "A, :" + Nom + "M, :" + Nom + "J)";
  }
  // The parameters are set before Open, which needs them. Fin follows the conditions, so it holds
  // the ORDER BY or GROUP BY part.
  std::unique_ptr<TKELQuery> Ouvrir(const std::string& Debut, const std::string& Fin = "") const {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", Debut + Conditions + Fin, false);
    for (const auto& [nom, valeur] : Textes) q->ParamByName(nom).SetAsString(valeur);
    for (const auto& [nom, valeur] : Entiers) q->ParamByName(nom).SetAsInteger(valeur);
    q->Open();
    return q;
  }
};

TRequeteDotations Conditions(const TSelectionDotations& S) {
  TRequeteDotations r;
  // The stop date limits acquisitions only when all dates are asked for; with an explicit range,
  // the two given dates replace it.
  if (S.ToutesDatesAcquisition) {
    r.Et("IM_DATE <= " + r.Date("ARR", S.DateArrete));
  } else {
    const std::string deb = r.Date("ACQD", S.AcquisitionDeb);
    r.Et("(IM_DATE >= " + deb + " AND IM_DATE <= " + r.Date("ACQF", S.AcquisitionFin) + ")");
  }
  r.Plage(S.ToutesImmos, "IM_NUM", "IMMO", S.ImmoDeb, S.ImmoFin);
  r.Plage(S.TousComptes, "IM_NPCI", "CPT", S.CompteDeb, S.CompteFin);
  r.Plage(S.TousRegroupements, "IM_REG", "REG", S.RegroupementDeb, S.RegroupementFin);
  r.Plage(S.TousSections, "IM_SEC", "SEC", S.SectionDeb, S.SectionFin);
  // An asset whose flag or origin is not filled is neither forecast nor leasing.
  if (!S.Previsionnelles) r.Et("(IM_PREV IS NULL OR IM_PREV = FALSE)");
  // This is a choice between two sets, not an addition: with the flag on, only origins 3 and 7
  // come out.
  if (S.CreditBailLocations)
    r.Et("(IM_INTIT_ORIG_INT = 3 OR IM_INTIT_ORIG_INT = 7)");
  else
    r.Et("(IM_INTIT_ORIG_INT IS NULL OR (IM_INTIT_ORIG_INT <> 3 AND IM_INTIT_ORIG_INT <> 7))");
  return r;
}

// A text made only of blanks, slashes and zeros is an unfilled date, such as "  /  /    " or
// "00/00/0000"; so is an empty text. One other character, as in "01/02/2000", makes it filled.
bool DateVide(const std::string& Texte) {
  return Texte.find_first_not_of(" /0") == std::string::npos;
}

}  // namespace

// A sub-total on the break's own field would repeat the break's total, so it becomes none. The
// structure break accepts no sub-total at all.
TSousTotalDotation SousTotalPermis(TRuptureDotation Rupture, TSousTotalDotation SousTotal) {
  switch (Rupture) {
    case rdCompte: return SousTotal == stdCompte ? stdAucun : SousTotal;
    case rdStructure: return stdAucun;
    case rdSection: return SousTotal == stdSection ? stdAucun : SousTotal;
    case rdRegroupement: return SousTotal == stdRegroupement ? stdAucun : SousTotal;
  }
  return stdAucun;
}

// Example: a section break with a grouping sub-total, sorted by date, gives the break field
// IM_SEC, the sub-total field IM_REG, both with the table prefix, and the index IM_SEC_REG_DATE.
TOrdreDotations OrdreDotations(TRuptureDotation Rupture, TSousTotalDotation SousTotal, bool TriParDate) {
  TOrdreDotations o;
  // Reducing the sub-total first keeps the lookup below away from the empty entries of Index,
  // which stand for the refused pairs.
  o.SousTotal = SousTotalPermis(Rupture, SousTotal);
  // These arrays, like Index and ChampsRupture, are read by enum value, so a change in the order
  // of either enum must be repeated in them.
  static const char* const TypesSsTot[] = {"Aucun", "Section", "Regroupement", "Compte"};
  static const char* const ChampsSsTot[] = {"", "IM_SEC", "IM_REG", "IM_NPCI"};
  o.TypeSsTot = TypesSsTot[o.SousTotal];
  if (o.SousTotal != stdAucun) o.NomRegroupement = Table + ChampsSsTot[o.SousTotal];
  // Index names by break then sub-total (none, section, grouping, account), by number and by date.
  static const char* const Index[4][4][2] = {
      {{"IM_NORMAL", "IM_DATE"}, {"SEC", "SEC_DATE"}, {"REG", "REG_DATE"}, {"", ""}},
      {{"IM_STRUCT_NUM", "IM_STRUCT_DATE"}, {"", ""}, {"", ""}, {"", ""}},
      {{"IM_SEC_NUM", "IM_SEC_DATE_NUM"}, {"", ""}, {"IM_SEC_REG_NUM", "IM_SEC_REG_DATE"},
       {"IM_SEC_NPCI_NUM", "IM_SEC_NPCI_DATE"}},
      {{"IM_REG_NUM", "IM_REG_DATE_NUM"}, {"IM_REG_SEC_NUM", "IM_REG_SEC_DATE"}, {"", ""},
       {"IM_REG_NPCI_NUM", "IM_REG_NPCI_DATE"}},
  };
  static const char* const ChampsRupture[] = {"IM_NPCI", "IM_STRUCT", "IM_SEC", "IM_REG"};
  o.Rupture = Table + ChampsRupture[Rupture];
  o.NomIndex = Index[Rupture][o.SousTotal][TriParDate ? 1 : 0];
  return o;
}

TOrdreDotations OrdreDotationsIntegration() { return OrdreDotations(rdCompte, stdAucun, false); }

// Removes the table prefix OrdreDotations puts on: "kbmMemTableDotations.IM_SEC" gives "IM_SEC". A
// text without a dot comes back unchanged.
std::string ChampExpression(const std::string& Expression) {
  const size_t p = Expression.rfind('.');
  return p == std::string::npos ? Expression : Expression.substr(p + 1);
}

// Returns the message to show, or an empty text when the dates are accepted. Champ tells which
// input is at fault: 0 the stop date, 1 the start, 2 the end. It is also 0 on success, so the
// caller must test the text.
std::string ControlerDatesDotations(TDateTime DateArrete, const std::string& TexteArrete, bool ToutesDatesAcquisition,
                                    const std::string& TexteDebut, const std::string& TexteFin, int32_t& Champ) {
  Champ = 0;
  // The date value is compared only when its text is filled. Whole days are compared, and a stop
  // date equal to the first day of the exercise passes.
  if (!DateVide(TexteArrete) && std::floor(DateArrete) < std::floor(DebutExercice()))
    return "Opération impossible. La date d'arrêté doit être postérieure à la date de début d'exercice";
  if (DateVide(TexteArrete)) return "Vous devez saisir une date d'arrêté !";
  if (ToutesDatesAcquisition) return {};
  Champ = 1;
  if (DateVide(TexteDebut)) return "Vous devez saisir une date Date de début !";
  Champ = 2;
  if (DateVide(TexteFin)) return "Vous devez saisir une date de fin !";
  Champ = 0;
  return {};
}

int32_t ChargerSelectionDotations(const TSelectionDotations& S, const std::string& NomIndex, TMemTable& Table) {
  // Emptied before the early return, so a file without assets does not leave the rows of an
  // earlier selection.
  if (Table.Active()) Table.EmptyTable();
  if (DataModuleBDDImmo().NBImmo() == 0) return 0;
  const TRequeteDotations r = Conditions(S);
  std::unique_ptr<TKELQuery> q = r.Ouvrir("SELECT * FROM IMMOBILISATIONS", " ORDER BY IM_NUM");
  Table.SetIndexName("");
  Table.LoadFromDataSet(*q, mtcpoStructure);
  // A table that is loaded again may already have these indexes, so only the missing ones are
  // added.
  for (const TIndexDotations& i : IndexDotations)
    if (Table.IndexDefs().IndexOf(i.Nom) < 0) Table.AddIndex(i.Nom, i.Champs, TIndexOptions{}, i.Descendants);

  std::vector<std::string> structures;
  if (S.Rupture == rdStructure) {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_D_IMMO", "SELECT DISTINCT IM_STRUCT FROM IMMOBILISATIONS");
    for (d->First(); !d->Eof(); d->Next()) structures.push_back(d->FieldByName("IM_STRUCT").AsString());
  }
  const bool apresFin = RevisionApresFinExercice();
  const TDateTime fin = FinExercice();
  // The loop has no step of its own: Delete brings the following row into place, and calling Next
  // after it would skip that row.
  for (Table.First(); !Table.Eof();) {
    const std::string num = Table.FieldByName("IM_NUM").AsString();
    bool retirer = !S.InclureSorties && ImmobilisationTotalementCedee(num, S.DateArrete);
    // Applies even when InclureSorties is set: if the revision lies after the end of the exercise,
    // an asset entirely disposed of by that end is removed.
    retirer = retirer || (apresFin && ImmobilisationTotalementCedee(num, fin));
    if (!retirer && S.Rupture == rdStructure && Table.FieldByName("IM_STRUCT_TYPE").AsBoolean()) {
      const std::string st = Table.FieldByName("IM_STRUCT").AsString();
      retirer = std::find(structures.begin(), structures.end(), st) == structures.end();
    }
    retirer = retirer || (S.TotalementAmorties && QuantiteRestante(num) != Currency());
    if (retirer)
      Table.Delete();
    else
      Table.Next();
  }
  // The print order is set only once the rows are final, then the cursor returns to the first row
  // for the caller.
  Table.SetIndexName(NomIndex);
  Table.First();
  return Table.RecordCount();
}

// One row per IM_CPT_VIR with its three sums. They rest on the query's conditions alone; the
// row-by-row removals of ChargerSelectionDotations are not applied to them.
void ChargerTotauxVirementsDotations(const TSelectionDotations& S, TMemTable& Table) {
  const TRequeteDotations r = Conditions(S);
  std::unique_ptr<TKELQuery> q =
      r.Ouvrir("SELECT IM_CPT_VIR, SUM(IM_VAL) AS SOMME, SUM(IM_ECO_AMPRA) AS SOMMEECO_AMPRA, SUM(IM_FIS_AMPRA) AS "
               "SOMMEFIS_AMPRA FROM IMMOBILISATIONS",
               " GROUP BY IM_CPT_VIR");
  Table.LoadFromDataSet(*q, mtcpoStructure);
}

}  // namespace kel
