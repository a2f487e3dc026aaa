// The interest entry grids' rules (see ICCSaisie.h).
#include "yearend/partners/interest/ICCSaisie.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {

namespace {

// An empty cell counts as 0, so a row with just a debit or just a credit can be added up.
Currency MontantSaisie(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
}

}  // namespace

// One pass in date order, carrying the balance and the previous date. A credit of 1000 on 1 March
// then a debit of 300 on 31 March give 1000 with 0 days, then 700 with 30 days.
std::vector<TSoldeLigneICC> CalculerSoldesMouvements(const std::string& Compte) {
  std::vector<TSoldeLigneICC> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION",
                                                      "SELECT ICC_MVT_ORD, ICC_MVT_DATE, ICC_MVT_DEB, ICC_MVT_CRE FROM ICC_MVTS "
                                                      "WHERE ICC_GI_CPT = :CPT ORDER BY ICC_MVT_DATE, ICC_MVT_ORD",
                                                      false);
  q->ParamByName("CPT").SetAsString(Compte);
  q->Open();
  Currency solde;
  double precedente = 0;
  for (bool premier = true; !q->Eof(); q->Next(), premier = false) {
    const double date = q->FieldByName("ICC_MVT_DATE").IsNull() ? 0 : std::floor(q->FieldByName("ICC_MVT_DATE").AsDateTime());
    solde += MontantSaisie(*q, "ICC_MVT_CRE") - MontantSaisie(*q, "ICC_MVT_DEB");
    // The first row has no predecessor: subtracting the initial 0 would give the whole date number
    // as days.
    const int64_t jours = premier ? 0 : static_cast<int64_t>(date - precedente);
    r.push_back({q->FieldByName("ICC_MVT_ORD").AsInteger(), solde, Currency::DepuisEntier(jours)});
    precedente = date;
  }
  return r;
}

// Applies the paid-up rule of CalculerTableICC row by row. An increase of 10000 with 5000 paid
// gives a deductible capital of 0; a later row paying the other 5000 brings it to 10000.
std::vector<TSoldeLigneICC> CalculerSoldesCapital() {
  std::vector<TSoldeLigneICC> r;
  Currency capital, libere;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM ICC_CAPSOC ORDER BY ICC_CS_DATE, ICC_CS_ORD");
       !q->Eof(); q->Next()) {
    capital += MontantSaisie(*q, "ICC_CS_AUG") - MontantSaisie(*q, "ICC_CS_DIM");
    libere += MontantSaisie(*q, "ICC_CS_LIB");
    r.push_back({q->FieldByName("ICC_CS_ORD").AsInteger(), capital, capital <= libere ? capital : Currency()});
  }
  return r;
}

std::string RefusDateSaisieICC(TDateTime Date) {
  if (Date == 0) return "Date incorrecte !";
  const double jour = std::floor(Date);
  // Both sides are floored so that a time part cannot turn a date away on the first day or let one
  // through on the last.
  if (jour < std::floor(DebutExercice())) return "Date non comprise dans un exercice !";
  // The end day itself is closed: for an exercise ending 31/12/2023 and a later revision,
  // 31/12/2023 is refused and 01/01/2024 accepted. No upper limit is checked.
  if (RevisionApresFinExercice() && jour <= std::floor(FinExercice())) return "Impossible de saisir sur l'exercice N !";
  return {};
}

// Uses the same closing test as the entry, without the test on the start of the exercise.
std::string RefusSuppressionICC(TDateTime Date) {
  if (RevisionApresFinExercice() && std::floor(Date) <= std::floor(FinExercice()))
    return "Impossible de supprimer une ligne sur l'exercice N !";
  return {};
}

}  // namespace kel
