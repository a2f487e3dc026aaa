// The corporate-tax extra-accounting values (see ValeursExtraComptablesIS.h).
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

#include <algorithm>
#include <cmath>

#include "accounting/ValeursRevision.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableExtraComptable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"

namespace kel {

namespace {

// The whole part of a date is its day, so 45000.25 and 45000.75 are the same day.
bool MemeJour(TDateTime A, TDateTime B) { return std::floor(A) == std::floor(B); }

// Row (CodeEC, Mois), appended with its values empty when missing, in edition.
TKELTable& EditerLigne(const std::string& CodeEC, int32_t Mois) {
  // The row is returned still open in edition on the shared table: the caller sets its fields and
  // must call Post.
  if (CodeEC.empty()) throw EGestion("Code extra-comptable non renseigné !");
  TKELTable& t = TableExtraComptableComplete();
  if (t.FindKey({Variant(CodeEC), Variant(Mois)})) {
    t.Edit();
  } else {
    t.Append();
    t.FieldByName("EC_CODE").SetAsString(CodeEC);
    t.FieldByName("EC_MOIS").SetAsInteger(Mois);
    // Clears EC_V0 to EC_V10, so that the columns the caller does not write read as blank and not
    // as 0.
    for (int i = 0; i <= 10; ++i) t.FieldByName("EC_V" + std::to_string(i)).Clear();
  }
  return t;
}

// The month and column of the revision period; VersN1: column 10 for a revision date after the exercise end.
void PeriodeRevision(bool VersN1, int32_t& Mois, int32_t& Colonne) {
  Mois = MoisRevisionIS();
  Colonne = 0;
  // Month 0 keeps column 0 whatever VersN1 says.
  if (Mois == 0) return;
  // For an exercise ending 31 December, a revision on 31 January after it gives month 1, as does
  // 31 January inside it; column 10 keeps the two apart.
  if (VersN1 && std::floor(DateRevision()) > std::floor(FinExercice())) Colonne = 10;
}

}  // namespace

// Entry 0 is the current exercise, cut at the revision date when there is one. Entries 1 to 4 are
// the prior exercises, nearest first; those the dossier does not have stay zero.
TPeriodes PeriodesRevisionIS() {
  TPeriodes p{};
  const TDateTime r = DateRevision();
  p[0] = {DebutExercice(), r == 0 ? FinExercice() : r};
  const int32_t n = std::min<int32_t>(DataModuleBDDCompta().NbAnneesAnterieures(), 4);
  for (int32_t i = 1; i <= n; ++i) p[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  return p;
}

// Month 0 stands for the whole exercise: no revision date, or one falling on the day the exercise
// ends. Otherwise it is the calendar month of the revision date.
int32_t MoisRevisionIS() {
  const TDateTime revision = DateRevision();
  return revision == 0 || MemeJour(revision, FinExercice()) ? 0 : KELDateHeure::Mois(revision);
}

void EcrireValeurExtraComptableMois(const std::string& CodeEC, int32_t Colonne, bool Vide, int32_t Mois,
                                    Currency Montant) {
  if (CodeEC.empty()) throw EGestion("Code extra-comptable non renseigné !");
  // Checked before EditerLigne, so that a bad column does not leave a row appended and open in
  // edition.
  if (Colonne < 0 || Colonne > 10) throw EGestion(Format("Colonne extra-comptable invalide : %d", Colonne));
  TKELTable& t = EditerLigne(CodeEC, Mois);
  TField& cellule = t.FieldByName("EC_V" + std::to_string(Colonne));
  // Vide takes precedence: Montant is then ignored and the cell is emptied.
  if (Vide)
    cellule.Clear();
  else
    cellule.SetAsFloat(Montant.EnDouble());
  t.Post();
}

void EcrireValeurExtraComptable(const std::string& CodeRegroupement, bool VersN1, Currency Montant) {
  const std::string code = CodeStatRegroupement(CodeRegroupement);
  int32_t mois = 0, colonne = 0;
  PeriodeRevision(VersN1, mois, colonne);
  // The blank marker is passed on as Vide, which empties the cell instead of storing the marker as
  // a number.
  EcrireValeurExtraComptableMois(code, colonne, Montant == MontantNonRenseigne, mois, Montant);
}

// CodeEC is used as given, without the conversion by CodeStatRegroupement that the grouping
// functions apply. A missing row is created with blank values.
void EcrireLibelleExtraComptable(const std::string& CodeEC, const std::string& Libelle, int32_t Mois) {
  TKELTable& t = EditerLigne(CodeEC, Mois);
  t.FieldByName("EC_LIB").SetAsString(Libelle);
  t.Post();
}

// Goes through the same PeriodeRevision as EcrireValeurExtraComptable, so the same VersN1 reads
// back the cell written. A blank comes out as 0, and the caller cannot tell the two apart.
Currency LireValeurExtraComptableIS(const std::string& CodeRegroupement, bool VersN1) {
  int32_t mois = 0, colonne = 0;
  PeriodeRevision(VersN1, mois, colonne);
  const Currency v = LireValeurExtraComptable(CodeStatRegroupement(CodeRegroupement), colonne, mois);
  return v == MontantNonRenseigne ? Currency() : v;
}

void EcrireAnneeExercicePrecedent2039() {
  const TDateTime debut = DebutExerciceNMoins(1);
  // Without a previous exercise nothing is written, and a year stored earlier stays in place.
  if (debut == 0) return;
  int a = 0, m = 0, j = 0;
  DecodeDate(debut, a, m, j);
  // The year is that of the start date: an exercise from 1 July 2022 to 30 June 2023 stores 2022,
  // in column 0 of month 0 whatever the revision date.
  EcrireValeurExtraComptableMois("2039_EXN1", 0, false, 0, Currency::DepuisEntier(a));
}

}  // namespace kel
